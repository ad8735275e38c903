// The outcome of a won stage: the army sent, the losses, the kills and the troops left in the challenge, the rewards
// as a list of icon rows, and on demand the battle report of both sides.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"

#include "DseExperiment.pb.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RewardInfo;

/// One reward row: its frame and icon with the item's number badge, its name and its count.
class ChallengeWinCell : public engine::Creatable<ChallengeWinCell, engine::TableViewCell>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "ChallengeRewardI01GoodV2";
    static constexpr float kIconSize = 100;

    bool init();
    void setData(int id, const std::string& name, const std::string& icon, const std::string& background, int count);

    int32_t getShownId() const { return m_shownId; }
    RVLabel* getNumTxt() const { return m_numTxt; }
    RVLabel* getNameTxt() const { return m_nameTxt; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int32_t m_shownId = -1;
    SafeObject<engine::Node> iconNode;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<RVLabel> m_numTxt;
};

/// The summary page and the report page that the victory and defeat windows share.
class ChallengeOutcomeWindow : public BasePopWindow {
public:
    void onShowReport();
    bool isReportShown() const;
    RVLabel* getArmyNumLabel() const { return m_armyNumLabel; }
    RVLabel* getLoseNumLabel() const { return m_loseNumLabel; }
    RVLabel* getKillNumLabel() const { return m_killNumLabel; }
    RVLabel* getLeftNumLabel() const { return m_leftNumLabel; }
    engine::Node* getInfoList() const { return m_infoList; }

protected:
    void bindLayout(LayoutBindings& bind) override;
    /// Fills the summary's numbers and captions and the report page from the controller's reply.
    void fillOutcome(const DseExperiment& data);

    SafeObject<engine::Node> m_mainNode;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<engine::Node> m_infoNode;
    SafeObject<RVLabel> m_recordLabel;
    SafeObject<RVLabel> m_armyLabel;
    SafeObject<RVLabel> m_armyNumLabel;
    SafeObject<RVLabel> m_loseLabel;
    SafeObject<RVLabel> m_loseNumLabel;
    SafeObject<RVLabel> m_killLabel;
    SafeObject<RVLabel> m_killNumLabel;
    SafeObject<RVLabel> m_leftLabel;
    SafeObject<RVLabel> m_leftNumLabel;
    SafeObject<RVLabel> m_reportLabel;
    SafeObject<RVLabel> m_rewardLabel;
    SafeObject<engine::Node> m_scrollArea;
    SafeObject<engine::Node> m_reportNode;
    SafeObject<RVLabel> m_reportTitleLabel;
    SafeObject<RVLabel> m_backLabel;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::ControlButton> m_reportButton;
    SafeObject<engine::ControlButton> m_closeButton;
};

class ChallengeWinWindow : public engine::Creatable<ChallengeWinWindow, ChallengeOutcomeWindow>,
                           public engine::TableViewDataSource,
                           public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "ChallengeReward01V2";
    static constexpr engine::Size kRowSize{508, 108};

    ChallengeWinWindow();
    ~ChallengeWinWindow() override;

    bool init();
    void onClose();
    engine::Node* getGuideNode(std::string name);

    engine::Size cellSizeForTable(engine::TableView* table) override { return kRowSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override { return kRowSize; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    const std::vector<std::unique_ptr<RewardInfo>>& getRewards() const { return m_rewards; }
    engine::TableView* getTable() const { return m_table; }

private:
    void bindLayout(LayoutBindings& bind) override;

    std::vector<std::unique_ptr<RewardInfo>> m_rewards;
    SafeObject<engine::TableView> m_table;
};
