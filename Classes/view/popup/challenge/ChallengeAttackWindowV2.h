// The set-up of one stage: its name, description and task, its rewards and enemy troops, and by the player's
// progress a hint (ahead), the attack (current) or the replay text with the battle report (passed).
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/ControlButton.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RewardInfo;

// The window is the data source of its own troop table, so the row callbacks read m_troops
// directly. init returns false when the layout or the stage's row can't be found.
class ChallengeAttackWindowV2 : public engine::Creatable<ChallengeAttackWindowV2, BasePopWindow>,
                                public engine::TableViewDataSource {
public:
    static constexpr std::string_view kLayout = "ChallengeAttackV2";
    static constexpr engine::Size kRowSize{585, 120};
    /// The march kind of a stage fight.
    static constexpr int kFightMarch = 1001;
    // Slots are numbered from 1, as in the keys soldier1 to soldier5 of a stage's row.
    static constexpr int kSoldierSlots = 5;

    // One enemy row, ready to display: init looks up the name, picture and description once, so
    // scrolling only copies them into cells.
    struct UnitData {
        std::string name;
        std::string icon;
        std::string description;
        int32_t count = 0;
    };

    ChallengeAttackWindowV2();
    // Defined in the source file, where RewardInfo is complete; m_rewards can't delete its entries
    // with only the forward declaration above.
    ~ChallengeAttackWindowV2() override;

    virtual bool init(int stageId);

    void onClose();
    void onOK();
    void onReport();
    engine::Node* getGuideNode(const std::string& key);

    // Rows share one size, so neither size method looks at its arguments.
    engine::Size cellSizeForTable(engine::TableView* table) override { return kRowSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override { return kRowSize; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    int getStagePosition() const { return m_stagePosition; }
    int getSoldierCap() const { return m_soldierCap; }
    const std::vector<std::unique_ptr<UnitData>>& getTroops() const { return m_troops; }
    const std::vector<std::unique_ptr<RewardInfo>>& getRewards() const { return m_rewards; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_stageId = 0;
    // Counted from 0 at the line's first stage; the report request uses it.
    int m_stagePosition = 0;
    // The stage's maxSoldier, which onOK passes to the deployment.
    int m_soldierCap = 0;
    std::vector<std::unique_ptr<RewardInfo>> m_rewards;
    std::vector<std::unique_ptr<UnitData>> m_troops;
    SafeObject<engine::TableView> m_table;
    // makeList is given its address, so it is kept here and not as a local of init.
    DefaultTableViewDelegate m_tableDelegate;

    SafeObject<RVLabel> m_titleLabel;
    SafeObject<RVLabel> m_NameTxt;
    SafeObject<RVLabel> m_IntroduceTxt;
    SafeObject<RVLabel> m_nameChangeMsg;
    SafeObject<engine::Node> m_rewardNode;
    SafeObject<RVLabel> m_armyTxt;
    SafeObject<engine::Node> m_scrollArea;
    SafeObject<engine::ControlButton> m_btnAttack;
    SafeObject<RVLabel> m_restartTxt;
    SafeObject<engine::ControlButton> m_btnReport;
    SafeObject<RVLabel> m_tipsTxt;
};
