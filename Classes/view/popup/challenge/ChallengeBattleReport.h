// The troop lines of both sides of a challenge battle: the record of one line, the records of a challenge reply, the
// panel that lists one side and its row, and the placement of the two panels that every report page uses.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Sprite.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include "DseExperiment.pb.h"

#include <cstdint>
#include <string>
#include <vector>

class DseExperiment;

class ChallengeBattleReportDetail {
public:
    struct DetailData {
        std::string icon;
        std::string name;
        int32_t level = 0;
        int32_t leftcnt = 0;
        int32_t killcnt = 0;
        int32_t woundedcnt = 0;
    };

    /// One new record per army line of each side, in message order; the records go to the panels that show them.
    static void createDetails(const DseExperiment& data, std::vector<DetailData*>* own,
                              std::vector<DetailData*>* other);
    /// The two panels of a report page in the list node: the own side on the left, the other side on the right.
    static void placePanels(const DseExperiment& data, engine::Node* list);
};

class ChallengeBattleReportDetailCell
    : public engine::Creatable<ChallengeBattleReportDetailCell, engine::TableViewCell>,
      public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "ChallengeReward01ReportV2";

    virtual bool init();
    void setData(const std::string& icon, const std::string& name, int level, int left, int killed, int wounded);

    RVLabel* getLeftLabel() const { return m_leftLabel; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::Node> m_levelNode;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_leftLabel;
    SafeObject<RVLabel> m_killLabel;
    SafeObject<RVLabel> m_hurtLabel;
};

class ChallengeBattleReportDetailPanel : public engine::Creatable<ChallengeBattleReportDetailPanel, engine::Node>,
                                         public LayoutBinder,
                                         public engine::TableViewDataSource,
                                         public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "ChallengeDetaIte01";
    static constexpr engine::Size kRowSize{260, 160};
    static constexpr int kOwnSide = 0;

    ~ChallengeBattleReportDetailPanel() override;

    /// Takes over the records of the list; side 0 is the own side, any other the other side.
    virtual bool init(std::vector<ChallengeBattleReportDetail::DetailData*> list, float height, int side);

    engine::Size cellSizeForTable(engine::TableView* table) override { return kRowSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override { return kRowSize; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    size_t getCount() const { return m_list.size(); }
    engine::TableView* getTable() const { return m_table; }
    engine::Node* getBg() const { return m_bg; }

private:
    void bindLayout(LayoutBindings& bind) override;

    std::vector<ChallengeBattleReportDetail::DetailData*> m_list;
    SafeObject<engine::TableView> m_table;
    SafeObject<engine::Node> m_baseNode;
    SafeObject<engine::Node> m_bg;
    SafeObject<engine::Node> m_bgRed;
    SafeObject<engine::Node> m_bgBlue;
    SafeObject<engine::Sprite> m_iconAttSpr;
    SafeObject<engine::Sprite> m_iconDefSpr;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<engine::Node> m_scrollArea;
};
