// The invitation to share to the social feed for a reward: a title, the reward as a row of reward cells, a reward
// button and a close button. A finished share closes it.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/Control.h"
#include "engine/widgets/ControlButton.h"

#include <string>

class ShareWindow : public engine::Creatable<ShareWindow, BasePopWindow> {
public:
    static constexpr const char* kLayout = "ShareView";
    static constexpr const char* kFeedResult = "MFBFeedDialogResult";
    /// Entries "kind,id,amount", separated by "|".
    static constexpr const char* kRewards = "money,0,1000";
    static constexpr float kCellStep = 120;
    /// The feed dialog's answer for a posted share.
    static constexpr int kPosted = 1;

    bool init();
    void onEnter() override;

    /// Rebuilds the title, the content line and the reward cells of the list; the object is not used.
    void updateShareInfo(engine::Ref* object);
    /// Lays out the cells of a reward list and centres them.
    void showRewards(const std::string& rewards);
    void onCloseShareView(engine::Ref* sender, engine::ControlEvent event);
    /// What the reward button should start is not settled yet: it does nothing.
    void onShareRewardClick(engine::Ref* sender, engine::ControlEvent event);
    void sendShareRequest() {}
    void onFeedBackRecall(engine::Ref* object);
    void sendRewardRequest();
    void onShowFlyReward();

    engine::Node* rewardNode() const { return m_rewardNode; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<engine::ControlButton> m_closeBtn;
    SafeObject<engine::ControlButton> m_rewardBtn;
    SafeObject<RVLabel> m_rewardTitle;
    SafeObject<RVLabel> m_rewardContent;
    SafeObject<engine::Node> m_rewardNode;
    SafeObject<engine::Node> m_flyNode;
};
