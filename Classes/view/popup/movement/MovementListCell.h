// One row of the event list: the event's picture, name, state and count-down, and up to five stage icons over a bar
// that fills as the stages pass. A tap on a points-and-rank event opens its first-show window before it starts, and
// afterwards asks for its detail and opens its points window.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"

#include <array>
#include <string>
#include <string_view>

class CutNode;
class MovementEventObj;
class RVLabel;
class WaitingPanel;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

class MovementListCell : public engine::Creatable<MovementListCell, engine::Node>,
                         public LayoutBinder,
                         public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "MovementKing";
    static constexpr int kStageIcons = 5;
    static constexpr int kGlowTag = -10;
    static constexpr const char* kGlowFrame = "huodong_icon_jihuo.png";
    /// Only this kind of event reacts to taps.
    static constexpr int kRankedPanel = 1;
    static constexpr int kMonthCardPanel = 2;
    static constexpr int kNoCountDownPanel = 5;
    /// A touch that ends farther than this from where it began is a drag.
    static constexpr float kTapSlop = 10;
    static constexpr int kTouchPriority = 1;

    MovementListCell();
    ~MovementListCell() override;

    bool init(MovementEventObj* event, engine::Node* listArea);
    void onEnter() override;
    void onExit() override;

    /// Shows an event in the row; also rebuilds it.
    void setData(MovementEventObj* event);
    /// The once-a-second refresh against the world time.
    void onUpdate(float elapsed);
    /// Redraws the stage icons and the bar for a stage number.
    void refreshProgress(int stage);

    void payOk(engine::Ref* object);
    void rewardSpe(engine::Ref* object);
    void refreshData(engine::Ref* object = nullptr);
    void clickSpe() {}
    void clickTip();
    void PayError(engine::Ref* object);
    void showErrorMsg(float elapsed);

    // Taps.
    void requestDetail();
    void dealGetDetailInfo(engine::Ref* object);
    void onCommonClick();
    void clickQuickButton(engine::Ref* sender, engine::ControlEvent event);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    MovementEventObj* getEvent() const { return m_event; }
    bool isWaitingForDetail() const { return m_waitingPanel != nullptr; }
    const std::string& getStageText() const { return m_stageText; }
    float getShownLevel() const { return m_shownLevel; }
    RVLabel* getStateLabel() const { return m_state; }
    RVLabel* getTimeLabel() const { return m_time; }
    RVLabel* getTitleLabel() const { return m_title_name; }
    engine::Sprite* getStageIcon(int stage) const;
    CutNode* getBarClip() const { return m_barClip; }
    engine::Scale9Sprite* getBar() const { return m_progrossBar; }
    engine::Node* getTouchNode() const { return m_touchNode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void removeWaitingPanel();
    /// The text of the running stage's name, empty when the event has no such stage.
    std::string currentStageName() const;

    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Node> m_totalNode;
    SafeObject<RVLabel> m_title_name;
    SafeObject<RVLabel> m_time;
    SafeObject<RVLabel> m_detailTF;
    SafeObject<RVLabel> m_state;
    SafeObject<engine::Sprite> m_actBG;
    SafeObject<engine::Scale9Sprite> m_progrossBar;
    std::array<SafeObject<engine::Sprite>, kStageIcons> m_act_icon;
    SafeObject<engine::Sprite> m_act_icon6;

    SafeObject<CutNode> m_barClip;
    SafeObject<MovementEventObj> m_event;
    WaitingPanel* m_waitingPanel = nullptr;
    engine::Node* m_listArea = nullptr;
    bool m_hasData = false;
    std::string m_stageText;
    float m_shownLevel = 0;
    bool m_touchRegistered = false;
    /// The month card's line, built each second for a month-card event.
    std::string m_monthCardText;
};
