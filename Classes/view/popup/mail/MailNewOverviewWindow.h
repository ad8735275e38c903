// The entry page of the record-based mailbox: three mail-group rows, a separator, and the monster reports, kept
// mails and shared reports, each with its icon, caption and unread count; a row opens its group's list.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>

class RVLabel;

namespace engine {
class LabelTTF;
class Scale9Sprite;
} // namespace engine

// A row that handles its own taps as a touch delegate, which is why the window's tableCellTouched
// is empty. It takes touches and list notices between onEnter and onExit.
class MailNewOverviewCell : public engine::Creatable<MailNewOverviewCell, engine::TableViewCell>,
                            public engine::TouchDelegate,
                            public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "MailNewOverviewCell";
    static constexpr int kTouchPriority = 3;
    // The greatest width an icon is drawn at, in layout units.
    static constexpr float kIconWidth = 94;
    // Compared with the squared finger travel, which spares a square root; the limit is a move of
    // about 5.5 units.
    static constexpr float kTapDistanceSquared = 30;
    /// The count that the kept and shared rows show.
    static constexpr int kFixedCount = 666;

    MailNewOverviewCell();
    ~MailNewOverviewCell() override;

    bool init();
    void onEnter() override;
    void onExit() override;

    // Picks background, icon and caption, and leaves the count label to updateUnreadCount.
    void setData(int index);
    void updateUnreadCount();
    void openMailWindowForGroup();
    /// The count a row shows once the list has come.
    static int unreadCountOf(int index);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getIndex() const { return m_index; }
    RVLabel* getCountText() const { return m_countText; }
    engine::LabelTTF* getNameText() const { return m_nameText; }
    engine::Node* getPicNode() const { return m_picNode; }

private:
    void bindLayout(LayoutBindings& bind) override;

    // The table row, counted with the separator, so the first report row is 4 and not 3.
    int m_index = 0;
    // True while the cell is registered with the touch dispatcher.
    bool m_touchRegistered = false;
    // Shown for rows 0 to 2, with m_bg2 taking over for rows 4 to 6.
    SafeObject<engine::Node> m_bg1;
    SafeObject<engine::Node> m_bg2;
    SafeObject<RVLabel> m_countText;
    SafeObject<engine::Node> m_picNode;
    SafeObject<engine::LabelTTF> m_nameText;
    SafeObject<engine::Node> m_touchNode;
};

// Serves as data source and delegate of its own table. The number of rows is fixed, so an arriving
// list changes only the counts in the cells and the table needs no reload.
class MailNewOverviewWindow : public engine::Creatable<MailNewOverviewWindow, BasePopWindow>,
                              public engine::TableViewDataSource,
                              public engine::TableViewDelegate {
public:
    static constexpr std::string_view kLayout = "MailNewOverviewWindow";
    static constexpr int kShowType = 5;
    // Includes the separator and also sizes kRowsOf, so a new row needs an entry there and a look
    // at the index tests.
    static constexpr int kRows = 7;
    static constexpr unsigned kSeparatorRow = 3;
    static constexpr float kRowWidth = 604;

    MailNewOverviewWindow();
    ~MailNewOverviewWindow() override;

    bool init();
    void onEnter() override;
    void onListBack();

    engine::Size cellSizeForTable(engine::TableView* table) override { return {kRowWidth, 136}; }
    // The separator is lower than the other rows, so the full list is 6 * 136 + 20 = 836 high.
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override
    {
        return {kRowWidth, idx == kSeparatorRow ? 20.0F : 136.0F};
    }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override { return kRows; }
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}

    engine::TableView* getTableView() const { return m_tableView; }

private:
    void bindLayout(LayoutBindings& bind) override;

    // Parent of the table; if the layout does not bind it, init makes no table and m_tableView
    // stays null.
    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::Scale9Sprite> m_darkFrameMask;
    /// A plain pointer: the table is owned by `m_listContainer` as its child.
    engine::TableView* m_tableView = nullptr;
};
