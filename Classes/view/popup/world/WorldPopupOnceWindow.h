// The introduction to the world map: a title, a line of welcome and four illustrated sections in a scrolling list.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"

#include <array>
#include <string_view>

class RVLabel;

namespace engine {
class ScrollView;
} // namespace engine

class WorldPopupOnceWindow : public engine::Creatable<WorldPopupOnceWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "WorldPopupOnceView";
    static constexpr size_t kLabels = 14;
    static constexpr size_t kSections = 4;

    WorldPopupOnceWindow();
    ~WorldPopupOnceWindow() override;

    virtual bool init();
    void dealCloseClick();

    /// Its own touches are never claimed: the list scrolls by itself, and the close button is the only way out.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) override {}

    /// A label's text height as drawn, in whole points.
    static int textHeight(RVLabel* label);
    float getListHeight() const { return m_listHeight; }

private:
    void bindLayout(LayoutBindings& bind) override;

    float m_listHeight = 0;
    SafeObject<engine::ScrollView> m_scroll;
    std::array<SafeObject<RVLabel>, kLabels> m_infoLabels;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<engine::Node> m_buildBG;
    std::array<SafeObject<engine::Node>, kSections> m_spriteNodes;
    std::array<SafeObject<engine::Node>, kSections> m_infoNodes;
};
