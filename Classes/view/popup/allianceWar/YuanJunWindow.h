// The alliance's members to reinforce: one row per member with the member's power and a button that offers to send
// troops to the member's city.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "model/PlayerDataInfo.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string_view>
#include <vector>

class RVLabel;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

// One member's row. The table reuses rows as it scrolls, so a row must not be tied to one member
// beyond the next setData.
class YuanJunCell : public engine::Creatable<YuanJunCell, engine::TableViewCell>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "AllianceMarketCell";

    YuanJunCell();
    ~YuanJunCell() override;

    bool init(PlayerDataInfo* record);
    void setData(PlayerDataInfo* record);
    void onClickBtnHelp();

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_powerTxt;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<engine::Node> m_head;
    SafeObject<engine::ControlButton> m_btnHelp;
    // Not counted: the record is kept alive by the window's m_memberArray, and setData must
    // replace this pointer once the record leaves that array.
    PlayerDataInfo* m_playerInfo = nullptr;
};

// Is both data source and delegate of its table, with m_memberArray as the single source of the
// row count and row content.
class YuanJunWindow : public engine::Creatable<YuanJunWindow, BasePopWindow>,
                      public engine::TableViewDataSource,
                      public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "AllianceMarket";
    static constexpr engine::Size kRowSize{604, 145};

    YuanJunWindow();
    ~YuanJunWindow() override;

    bool init();
    void onEnter() override;

    /// Lists the alliance's members by rank, without the player.
    void updateInfo();
    // Call this before the members are requested; updateInfo takes the spinner away again.
    void addLoadAni();
    void onClickClose();
    void openJoinUnion();

    // Gives an empty size because the row size comes from tableCellSizeForIndex, which answers
    // kRowSize for all rows.
    engine::Size cellSizeForTable(engine::TableView* table) override { return {}; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override { return kRowSize; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    // A reference to the live array, not a copy: updateInfo clears and refills it, so do not keep
    // iterators or elements by reference across that call.
    const std::vector<engine::RefPtr<PlayerDataInfo>>& getMembers() const { return m_memberArray; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Scale9Sprite> m_viewBg;
    SafeObject<RVLabel> m_infoTxt;
    SafeObject<engine::Node> m_noAllianeNode;
    SafeObject<RVLabel> m_noAllianceTip;
    SafeObject<engine::ControlButton> m_btnJoin;
    SafeObject<engine::Sprite> m_loadingSpr;
    SafeObject<engine::TableView> m_tableView;
    // Holds one temporary record from init until updateInfo runs, so a size of 1 before then does
    // not mean that a member was found.
    std::vector<engine::RefPtr<PlayerDataInfo>> m_memberArray;
};
