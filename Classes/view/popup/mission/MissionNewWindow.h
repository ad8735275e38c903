// The mission page: the recommended main quest with its icon, texts, progress, rewards and one button that goes to
// the quest's target or claims it, and under it the first three achievements by state and rank, one row each. A
// resource bar shows the player's wood, food and iron. The tutorial finds the buttons and the first row through
// `getGuideNode`.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Ref.h"
#include "engine/widgets/TableView.h"

#include <string>
#include <string_view>

class AchievementNewTaskTableCell;
class QuestionInfo;
class RVLabel;
class WaitingPanel;

namespace engine {
class Array;
class ControlButton;
class Scale9Sprite;
class Sprite;
} // namespace engine

class MissionNewWindow : public engine::Creatable<MissionNewWindow, BasePopWindow>,
                         public engine::TableViewDataSource,
                         public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "MissionWindow";
    static constexpr int kListedTasks = 3;
    static constexpr float kRowWidth = 580;
    static constexpr float kRowHeight = 195;

    MissionNewWindow();
    ~MissionNewWindow() override;

    bool init();
    void onEnter() override;
    void onExit() override;

    /// Rebuilds the resource bar, the recommended quest and the list.
    void refreshView(engine::Ref* object = nullptr);
    void updateResBar(engine::Ref* object = nullptr);
    /// Bounces the amount of the resource the posted integer names.
    void onPlayResGet(engine::Ref* object);
    void onGoInfoBtnClick(engine::Ref* sender, engine::ControlEvent event);
    void onRewardBtnClick(engine::Ref* sender, engine::ControlEvent event);
    /// Chooses the recommended quest; the argument is not used.
    void setRecommendTaskInfo(float unused);
    /// Fills the panel from the current recommended quest.
    void updateRecommendTask();
    /// The list's order: true when a's key is smaller than b's (done quests first, then the higher rank).
    static bool shortTasklist(const QuestionInfo* a, const QuestionInfo* b);
    /// The node the tutorial points at for the key, or null.
    engine::Node* getGuideNode(const std::string& key);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

    engine::Array* getTaskList() const { return m_taskList; }
    QuestionInfo* getRecommendTask() const { return m_recommendTask; }
    engine::TableView* getTable() const { return m_table; }
    bool isWaitingForClaim() const { return m_claimPanel != nullptr; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void showPanelParts(bool shown);
    /// After a claim: when the quest book's guard has run out with no refresh, the claim was refused.
    void recheckClaim(float);
    void dropClaimPanel();

    SafeObject<engine::Array> m_taskList;
    SafeObject<engine::Array> m_createdRows;
    SafeObject<engine::TableView> m_table;
    SafeObject<QuestionInfo> m_recommendTask;
    SafeObject<WaitingPanel> m_claimPanel;
    /// The rows the table was last told of.
    unsigned m_shownRows = 0;

    SafeObject<engine::Scale9Sprite> m_viewBg;
    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::Scale9Sprite> m_contentbg;
    SafeObject<RVLabel> m_noQuestText;
    SafeObject<engine::Node> m_recommandBG;
    SafeObject<engine::Sprite> m_flag;
    SafeObject<RVLabel> m_notaskLable;
    SafeObject<engine::Node> m_headNode;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<RVLabel> m_descTxt;
    SafeObject<RVLabel> m_labelMain;
    SafeObject<RVLabel> m_rewardStringLabel;
    SafeObject<engine::Scale9Sprite> m_progress;
    SafeObject<RVLabel> m_progressTxt;
    SafeObject<engine::Sprite> m_rewardIcon0;
    SafeObject<engine::Sprite> m_rewardIcon1;
    SafeObject<engine::Sprite> m_rewardIcon2;
    SafeObject<RVLabel> m_rewardNum0;
    SafeObject<RVLabel> m_rewardNum1;
    SafeObject<RVLabel> m_rewardNum2;
    SafeObject<engine::ControlButton> m_goInfoBtn;
    SafeObject<engine::ControlButton> m_btnReward;
    SafeObject<engine::Node> m_woodBar;
    SafeObject<engine::Node> m_foodBar;
    SafeObject<engine::Node> m_ironBar;
    SafeObject<RVLabel> m_wood;
    SafeObject<RVLabel> m_food;
    SafeObject<RVLabel> m_iron;
    SafeObject<engine::Scale9Sprite> m_mainQuestBg;
    SafeObject<engine::Node> m_dropNode;
    SafeObject<engine::Node> m_resBar;
    SafeObject<engine::Sprite> m_woodIcon;
    SafeObject<engine::Sprite> m_foodIcon;
    SafeObject<engine::Sprite> m_ironIcon;
};
