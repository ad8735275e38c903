// The dialog of an event that is not running: its name and description, the count-down to its start or end, and up
// to three of its rewards beside a fixed fourth.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"

#include <array>
#include <string_view>

class MovementEventObj;
class RVLabel;

class MovementTipWindow : public engine::Creatable<MovementTipWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "ActivityReadyView";
    static constexpr int kShadeOpacity = 160;
    // Slots filled from the event. The icon and name arrays hold one more, so index 3 is the fixed
    // fourth slot, while the counts stop at three.
    static constexpr int kRewardSlots = 3;
    static constexpr int kIconSize = 94;
    static constexpr int kTouchPriority = 0;

    MovementTipWindow();
    ~MovementTipWindow() override;

    virtual bool init(MovementEventObj* event);
    void onEnter() override;

    void initAward();
    void updateTime(float elapsed);
    void clickCloseButton(engine::Ref* sender, engine::ControlEvent event);

    // Accepting the touch is what brings its end to onTouchEnded, where the window decides whether
    // to close.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    RVLabel* getCountDown() const { return m_txt3; }
    // Slots count from 1 here and in the two getters below, so slot 1 reads index 0. The index is
    // not checked: names and icons take 1 to 4, counts 1 to 3. The result is null if the layout
    // did not bind that slot.
    RVLabel* getRewardName(int slot) const { return m_rewardTxt[static_cast<size_t>(slot - 1)]; }
    RVLabel* getRewardCount(int slot) const { return m_numTxt[static_cast<size_t>(slot - 1)]; }
    engine::Node* getRewardIcon(int slot) const { return m_rewardIcon[static_cast<size_t>(slot - 1)]; }

private:
    void bindLayout(LayoutBindings& bind) override;

    // Set by init and read again at each tick of updateTime, so it must stay set while the timer
    // runs.
    SafeObject<MovementEventObj> m_event;
    SafeObject<RVLabel> m_txt1;
    SafeObject<RVLabel> m_txt2;
    SafeObject<RVLabel> m_txt3;
    SafeObject<RVLabel> m_txt4;
    SafeObject<RVLabel> m_txt5;
    SafeObject<engine::Node> m_clickArea;
    SafeObject<engine::Node> m_fireNode1;
    SafeObject<engine::Node> m_fireNode2;
    /// Slots 1 to 3 and the fixed fourth.
    std::array<SafeObject<engine::Node>, kRewardSlots + 1> m_rewardIcon;
    std::array<SafeObject<RVLabel>, kRewardSlots + 1> m_rewardTxt;
    std::array<SafeObject<RVLabel>, kRewardSlots> m_numTxt;
};
