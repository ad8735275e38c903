// The rewards of a ranked event by rank: one row per rank band, the first band at the top, each headed by its ranks
// and showing its rewards; a help button explains the rules and a touch outside the frame closes the window.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"

#include <string>
#include <string_view>

class RVLabel;

namespace engine {
class ControlButton;
class ScrollView;
} // namespace engine

class MovementAwardWindow : public engine::Creatable<MovementAwardWindow, BasePopWindow>,
                            public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "MovementKingIntegralAward";
    static constexpr int kFromHistory = 0;
    static constexpr int kFromPoints = 1;
    static constexpr int kButtonTouchPriority = -1;
    static constexpr int kTouchPriority = 0;
    static constexpr int kHelpShadeTouchPriority = -99;
    /// The bands shown by a single rank; the later ones show a range.
    static constexpr int kSingleRankBands = 3;
    static constexpr float kRowX = 6;

    MovementAwardWindow();
    ~MovementAwardWindow() override;

    virtual bool init(engine::Array* rewardBands, int mode, const std::string& rankBounds);
    void onEnter() override;

    void onHelpClick(engine::Ref* sender, engine::ControlEvent event);
    void onCloseClick(engine::Ref* sender, engine::ControlEvent event);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    /// The caption of band `index`: its own rank for the first three, else the range from the rank after the
    /// previous band's; empty when the bounds have no part for it.
    static std::string captionOf(const std::vector<std::string>& bounds, size_t index);
    engine::ScrollView* getScrollView() const { return m_scrollView; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Array> m_rewardBands;
    int m_mode = kFromHistory;
    std::string m_rankBounds;
    SafeObject<engine::ScrollView> m_scrollView;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<RVLabel> m_titleText;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<engine::ControlButton> m_helpBtn;
};
