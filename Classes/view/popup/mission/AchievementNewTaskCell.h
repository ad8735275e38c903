// One achievement row of the mission page: the quest's icon, name, progress and rewards, and one button that goes to
// the target, claims the reward or, for the three special quests, performs their own action. The table cell holds
// one inner row, which loads the layout and does the work; the table recycles the cells.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>

class QuestionInfo;
class RVLabel;
class WaitingPanel;

namespace engine {
class ControlButton;
class Scale9Sprite;
class Sprite;
} // namespace engine

class AchievementNewTaskCell : public engine::Creatable<AchievementNewTaskCell, RvAnimNode> {
public:
    static constexpr std::string_view kLayout = "MissionItemTask";
    static constexpr float kBarWidth = 234;

    AchievementNewTaskCell();
    ~AchievementNewTaskCell() override;

    bool init(QuestionInfo* quest, int index);
    /// Takes the quest (the index given at creation stays) and refreshes the row.
    void setData(QuestionInfo* quest, int index);
    /// Refreshes the whole row from its quest.
    void animationCallBack();
    void onRewardBtnClick(engine::Ref* sender, engine::ControlEvent event);
    void onGoToBtnClick(engine::Ref* sender, engine::ControlEvent event);
    engine::Node* getGuideNode(const std::string& key) const;

    QuestionInfo* getQuest() const { return m_quest; }
    engine::ControlButton* getRewardButton() const { return m_btnReward; }
    bool isClaiming() const { return m_claiming; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void dropClaimPanel();
    void recheckClaim(float);

    SafeObject<QuestionInfo> m_quest;
    int m_index = 0;
    bool m_claiming = false;
    SafeObject<WaitingPanel> m_claimPanel;

    SafeObject<RVLabel> m_titleTxt;
    SafeObject<engine::ControlButton> m_btnReward;
    SafeObject<engine::Node> m_cellBG;
    SafeObject<engine::Node> m_picHead;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Scale9Sprite> m_progress;
    SafeObject<RVLabel> m_progressTxt;
    SafeObject<engine::Sprite> m_rewardIcon0;
    SafeObject<engine::Sprite> m_rewardIcon1;
    SafeObject<engine::Sprite> m_rewardIcon2;
    SafeObject<RVLabel> m_rewardNum0;
    SafeObject<RVLabel> m_rewardNum1;
    SafeObject<RVLabel> m_rewardNum2;
};

class AchievementNewTaskTableCell : public engine::Creatable<AchievementNewTaskTableCell, engine::TableViewCell> {
public:
    AchievementNewTaskTableCell();
    ~AchievementNewTaskTableCell() override;

    bool init(QuestionInfo* quest, int index);
    void setData(QuestionInfo* quest, int index);
    engine::Node* getGuideNode(const std::string& key) const;
    AchievementNewTaskCell* getRow() const { return m_row; }

private:
    SafeObject<AchievementNewTaskCell> m_row;
};
