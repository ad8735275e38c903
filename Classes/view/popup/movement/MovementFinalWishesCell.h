// One goal of the last-wishes event: its picture, description, first tip line, progress and reward, the action
// button that leads to the goal or claims its reward, and the button of its tips. It refreshes itself when the event
// data change.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

#include <string_view>

class RVLabel;
class RVLabelTTF;
class ThreeDaysRewardInfo;

namespace engine {
class ControlButton;
class Scale9Sprite;
class Sprite;
} // namespace engine

class MovementFinalWishesCell : public engine::Creatable<MovementFinalWishesCell, engine::Node>,
                                public LayoutBinder,
                                public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "MovementLastWishesCell";
    static constexpr int kTouchPriority = -3;
    static constexpr float kBarWidth = 255;
    /// Below this ratio the bar does not show.
    static constexpr double kSmallestShownRatio = 0.01;
    static constexpr int kRewardIconSize = 50;
    static constexpr int kPictureSize = 103;

    MovementFinalWishesCell();
    ~MovementFinalWishesCell() override;

    virtual bool init(ThreeDaysRewardInfo* goal);
    void onEnter() override;
    void onExit() override;

    void updateInfo(ThreeDaysRewardInfo* goal);
    void refreshCallBack(engine::Ref* object);
    void onClickRewardButton(engine::Ref* sender, engine::ControlEvent event);
    void onClickDescription(engine::Ref* sender, engine::ControlEvent event);
    void setCellLeftOrRight(bool left);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }

    ThreeDaysRewardInfo* getGoal() const { return m_goal; }
    engine::ControlButton* getRewardButton() const { return m_btnReward; }
    engine::Sprite* getFinishMark() const { return m_questFinishSpr; }

    /// The description of a goal by its "lang_num".
    static std::string descriptionOf(const ThreeDaysRewardInfo& goal);

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<ThreeDaysRewardInfo> m_goal;

    SafeObject<RVLabelTTF> m_questTxt;
    SafeObject<engine::Node> m_picHead;
    SafeObject<engine::Node> m_rewardNode;
    SafeObject<RVLabel> m_rewardNum0;
    SafeObject<engine::ControlButton> m_btnReward;
    SafeObject<engine::Node> m_proNode;
    SafeObject<engine::Scale9Sprite> m_progress;
    SafeObject<RVLabel> m_progressTxt;
    SafeObject<RVLabel> m_progressTxtAim;
    SafeObject<engine::Node> m_leftNode;
    SafeObject<engine::Node> m_rightNode;
    SafeObject<engine::Sprite> m_questFinishSpr;
    SafeObject<RVLabel> m_questContentTxt;
};
