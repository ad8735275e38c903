// The list of payment channels, one row each with the channel's icon, its name and an arrow.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>

class GoldSwapItem;

namespace engine {
class Scale9Sprite;
}

// One object is the popup, the table's data source and its delegate, so the table calls back into
// the window itself for sizes, rows and touches.
class RechargeWindow : public engine::Creatable<RechargeWindow, BasePopWindow>,
                       public engine::TableViewDataSource,
                       public engine::TableViewDelegate {
public:
    // Both size callbacks answer with this value whatever the index, so ten rows take 10 * 159 =
    // 1590 units of height.
    static constexpr engine::Size kRowSize{604, 159};

    RechargeWindow();
    ~RechargeWindow() override;

    /// The offer and the text are kept; the list does not read them.
    bool init(GoldSwapItem* offer, const std::string& text);

    engine::Size cellSizeForTable(engine::TableView* table) override { return kRowSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override { return kRowSize; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    // Scrolling and zooming need no reaction here, so both callbacks are empty.
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    engine::TableView* getTableView() const { return m_tableView; }

private:
    void bindLayout(LayoutBindings& bind) override;

    // A plain pointer, unlike the SafeObject members: this field by itself does not keep the offer
    // alive.
    GoldSwapItem* m_offer = nullptr;
    std::string m_text;
    SafeObject<engine::TableView> m_tableView;
    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::Scale9Sprite> m_bg1;
};

/// One payment channel: its icon, its name and an arrow.
class Recharge : public engine::Creatable<Recharge, engine::TableViewCell> {
public:
    // This is wider than the 604 that RechargeWindow reports to its table; only the height of 159
    // is the same in both.
    static constexpr engine::Size kSize{640, 159};

    bool init();
    void setData(const std::string& channel, const std::string& text);
    void refreshView();
    // The channel comes back as a copy, but getText returns a reference into the cell, so a caller
    // that needs the text after the cell is gone must copy it.
    std::string getChannel() const { return m_channel; }
    const std::string& getText() const { return m_text; }

private:
    std::string m_channel;
    std::string m_text;
};
