// The last-wishes event's page: the final goal's big reward with its collect button at the top, the time left, and
// the six other goals one cell each in a scrolling list. The tutorial reaches a goal's button through
// `getGuideNode`.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ScrollView.h"

#include <string>
#include <string_view>

class RVLabel;
class ThreeDaysRewardInfo;

namespace engine {
class ControlButton;
class Layer;
class Scale9Sprite;
} // namespace engine

class MovementFinalWishes : public engine::Creatable<MovementFinalWishes, BasePopWindow>,
                            public engine::ScrollViewDelegate {
public:
    static constexpr std::string_view kLayout = "MovementLastWishes";
    static constexpr const char* kUpdateNotice = "msg_activity_lastwishes_update";
    static constexpr const char* kRewardNotice = "msg_activity_lastwishes_get_reward";
    /// The final goal and the six goals of the list.
    static constexpr const char* kFinalGoal = "1";
    static constexpr int kFirstListedGoal = 2;
    static constexpr int kListedGoals = 6;
    static constexpr float kListHeight = 870;
    static constexpr int kTouchPriority = -2;
    static constexpr int kPageShowType = 5;

    MovementFinalWishes();
    ~MovementFinalWishes() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;

    void updateMissionInfo(ThreeDaysRewardInfo* goal);
    void addMissionCell();
    void updateCallBack(engine::Ref* object);
    void getRewardCallBack(engine::Ref* object) {}
    void onEnterFrame(float elapsed);
    void onClickReward(engine::Ref* sender, engine::ControlEvent event);
    void onClickDescription(engine::Ref* sender, engine::ControlEvent event);
    void onClickCollectBtn(engine::Ref* sender, engine::ControlEvent event);
    /// The button of the cell of the goal the key names ("3"), or null.
    engine::ControlButton* getGuideNode(const std::string& key) const;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    engine::ScrollView* getScrollView() const { return m_scrollView; }
    engine::Node* getCellNode() const { return m_cellNode; }

    /// Sends the claim of a goal's reward.
    static void sendClaim(int goalId);
    /// The controller's goal of that id, or null.
    static ThreeDaysRewardInfo* goalOf(const std::string& id);

private:
    void bindLayout(LayoutBindings& bind) override;
    void openFinalReward();

    SafeObject<engine::Layer> m_listLayer;
    SafeObject<engine::ScrollView> m_scrollView;
    SafeObject<engine::Node> m_cellNode;

    SafeObject<RVLabel> m_miaoshuTXT;
    SafeObject<RVLabel> m_taskTXT;
    SafeObject<engine::Scale9Sprite> m_progress;
    SafeObject<RVLabel> m_progressTxt;
    SafeObject<RVLabel> m_progressTxtAim;
    SafeObject<engine::Node> m_picHead;
    SafeObject<engine::Node> m_proNode;
    SafeObject<engine::ControlButton> m_btnReward;
    SafeObject<RVLabel> m_time;
    SafeObject<RVLabel> m_time_num;
    SafeObject<RVLabel> m_rewardNum0;
    SafeObject<engine::Node> m_rewardNode;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Node> m_totalNode;
    SafeObject<engine::Node> m_boxTouchNode;
    SafeObject<engine::ControlButton> m_collectBtn;
};
