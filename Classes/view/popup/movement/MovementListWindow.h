// The event list: one row per timed event that the server offers, running events first, then coming, then ended
// ones. It asks for the list when it opens, shows what the event controller holds at once, and reloads on the reply.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string_view>

class MovementEventObj;

/// The table cell of the list: it holds exactly one row, the `MovementListCell` of its event.
class MovementListNewCell : public engine::Creatable<MovementListNewCell, engine::TableViewCell> {
public:
    bool init(MovementEventObj* event, engine::Node* listArea);
    /// Replaces the cell's row by a new one for the event.
    void setData(MovementEventObj* event, engine::Node* listArea);
};

class MovementListWindow : public engine::Creatable<MovementListWindow, BasePopWindow>,
                           public engine::TableViewDataSource,
                           public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "MovementListWindow";
    static constexpr const char* kListRefresh = "activityListGetRefresh";
    static constexpr int kSheet = 517;
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 340;
    static constexpr int kPageShowType = 5;
    static constexpr int kTableTouchPriority = 1;

    MovementListWindow();
    ~MovementListWindow() override;

    bool init();
    void onEnter() override;

    /// Re-sorts the controller's list and reloads the rows.
    void onRefreshData(engine::Ref* object = nullptr);
    /// Names the current event from a dictionary's "name" and asks every row to rebuild its stage text.
    void onGetDataFromServer(engine::Ref* object);

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    engine::TableView* getTableView() const { return m_tableView; }
    engine::Array* getWindowList() const { return m_windowList; }
    engine::Node* getListArea() const { return m_infoList; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::TableView> m_tableView;
    SafeObject<engine::Array> m_windowList;
};
