// The best outcome of the troop levy: the items and soldiers of the last levy reply's reward, as a list. Its row
// also lists the reward preview.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

class RVLabel;

namespace engine {
class Array;
class ControlButton;
class Dictionary;
enum class ControlEvent : uint32_t;
} // namespace engine

/// One reward row: a dictionary of integer objects "type" (1 an item, 2 soldiers), "id" and "cnt" (a negative
/// count is not shown).
class Levy3CrownCell : public engine::Creatable<Levy3CrownCell, engine::TableViewCell>, public LayoutBinder {
public:
    Levy3CrownCell();
    ~Levy3CrownCell() override;
    static constexpr std::string_view kLayout = "LevyResultItem";
    static constexpr float kIconScale = 0.5F;

    virtual bool init();
    void setData(engine::Dictionary* row);
    void onEnter() override {}
    void onExit() override {}

    RVLabel* getItemName() const { return m_itemName01; }
    RVLabel* getItemNum() const { return m_itemNum01; }
    engine::Node* getIconNode() const { return iconNode01; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<RVLabel> m_itemName01;
    SafeObject<RVLabel> m_itemNum01;
    SafeObject<engine::Node> iconNode01;
};

namespace levy_rows {
/// A reward row dictionary.
engine::Dictionary* make(int type, int id, int count);
/// The row at an index of a list of rows, reused or new, filled; null past the end.
engine::TableViewCell* cellAt(engine::TableView* table, engine::Array* rows, unsigned idx);
/// Gives a dialog body its pop-in: from nothing to full size with a slight overshoot.
void popIn(engine::Node* body);
/// A vertical list filled top down inside an area, with the window as its source.
engine::TableView* makeList(engine::TableViewDataSource* source, DefaultTableViewDelegate* delegate,
                            engine::Node* area);

/// A vertical list of reward rows, for a window that fills the rows and shows them.
class RowList : public engine::TableViewDataSource, public DefaultTableViewDelegate {
public:
    explicit RowList(engine::Size rowSize) : m_rowSize(rowSize) {}

    engine::Size cellSizeForTable(engine::TableView* /*table*/) override { return m_rowSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* /*table*/, unsigned /*idx*/) override { return m_rowSize; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    engine::Array* getRows() const { return m_rows; }
    engine::TableView* getTableView() const { return m_tableView; }

protected:
    /// Shows the rows in a list that fills the area.
    void showRows(engine::Node* area);

    SafeObject<engine::Array> m_rows;
    SafeObject<engine::TableView> m_tableView;

private:
    engine::Size m_rowSize;
};
} // namespace levy_rows

class Levy3CrownWindow : public engine::Creatable<Levy3CrownWindow, BasePopWindow>, public levy_rows::RowList {
public:
    static constexpr std::string_view kLayout = "LevyResult03";
    static constexpr engine::Size kRowSize{400, 70};

    Levy3CrownWindow();
    ~Levy3CrownWindow() override;

    /// The dictionary is accepted and not read: the rows come from the last levy reply.
    virtual bool init(engine::Dictionary* row);
    void onCloseClick(engine::Ref* sender, engine::ControlEvent event);

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::ControlButton> m_closeButton;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<engine::Node> m_scrollArea;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Node> m_effectContainer;
};
