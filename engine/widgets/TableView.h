// A scroll view of rows: each row sized by the data source, made on demand and reused once out of sight.
#pragma once

#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableViewCell.h"

#include <deque>
#include <vector>

namespace engine {

class TableView;

/// What the table shows. Every row may have a size of its own; by default all take `cellSizeForTable`.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size tableCellSizeForIndex(TableView* table, unsigned idx)
    {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual Size cellSizeForTable(TableView* table)
    {
        (void)table;
        return {};
    }
    /// The row for an index; take a reused one with `dequeueCell` first.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
};

/// Told of taps on rows, besides the scroll notices.
class TableViewDelegate : public ScrollViewDelegate {
public:
    /// A finger went down on the row and lifted on it without dragging.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell)
    {
        (void)table;
        (void)cell;
    }
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell)
    {
        (void)table;
        (void)cell;
    }
    /// The row scrolled out of sight and waits for reuse.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell)
    {
        (void)table;
        (void)cell;
    }
};

/// Rows run along the direction: left to right when horizontal; top down or bottom up when vertical, as the fill
/// order says. Only the rows in sight exist; the others wait in a queue for `dequeueCell`, which holds no more
/// rows of an identifier than have been in sight at once.
class TableView : public Creatable<TableView, ScrollView>, public ScrollViewDelegate {
public:
    enum class VerticalFillOrder { TopDown = 0, BottomUp = 1 };

    TableView();
    ~TableView() override;
    using ScrollView::init;
    bool init(TableViewDataSource* dataSource, Size viewSize, Node* container = nullptr);

    void setDataSource(TableViewDataSource* source) { m_dataSource = source; }
    TableViewDataSource* getDataSource() const { return m_dataSource; }
    /// The table's delegate; the scroll view's own delegate stays the table.
    void setDelegate(ScrollViewDelegate* delegate) override;
    ScrollViewDelegate* getDelegate() const override { return m_tableDelegate; }
    TableViewDelegate* getTableViewDelegate() const { return dynamic_cast<TableViewDelegate*>(m_tableDelegate); }

    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }

    /// Asks the data source again for every row.
    void reloadData();
    /// A row waiting for reuse under the identifier, or null.
    TableViewCell* dequeueCell(std::string_view identifier = "");
    /// The row on show for an index, or null.
    TableViewCell* cellAtIndex(unsigned idx) const;
    /// Asks the data source again for one row on show.
    void updateCellAtIndex(unsigned idx);
    /// The data source gained a row at the index; later rows move on.
    void insertCellAtIndex(unsigned idx);
    /// The data source lost the row at the index; later rows move back.
    void removeCellAtIndex(unsigned idx);

    /// The scroll notice: lays out the rows in sight, then tells the table's delegate.
    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView* view) override;
    void scrollViewWillBeginScroll(ScrollView* view) override;
    void scrollViewDidEndScroll(ScrollView* view) override;
    void scrollViewDidChangeContentSize(ScrollView* view) override;

    bool onTouchBegan(Touch* touch, TouchEvent* event) override;
    void onTouchMoved(Touch* touch, TouchEvent* event) override;
    void onTouchEnded(Touch* touch, TouchEvent* event) override;
    void onTouchCancelled(Touch* touch, TouchEvent* event) override;

    /// The row under a point of the container, or kInvalidIndex.
    unsigned indexFromOffset(Vec2 offset);
    /// Where a row sits in the container.
    Vec2 offsetFromIndex(unsigned idx);

private:
    void updateCellPositions();
    void updateContentSize();
    void setIndexForCell(unsigned idx, TableViewCell* cell);
    void moveCellOutOfSight(TableViewCell* cell);
    /// Queues a row for `dequeueCell`, letting the oldest of its identifier go past what reuse could need.
    void keepForReuse(const RefPtr<TableViewCell>& cell);
    unsigned rawIndexFromOffset(Vec2 offset);
    Size sizeOfCell(unsigned idx);

    TableViewDataSource* m_dataSource = nullptr;
    ScrollViewDelegate* m_tableDelegate = nullptr;
    VerticalFillOrder m_fillOrder = VerticalFillOrder::BottomUp;
    Direction m_oldDirection = Direction::None;
    /// The start of each row along the direction, and the end of the last.
    std::vector<float> m_positions;
    std::vector<RefPtr<TableViewCell>> m_cellsUsed;
    std::deque<RefPtr<TableViewCell>> m_cellsFreed;
    /// The most rows that have been on show at once: the bound of freed rows per identifier.
    size_t m_mostInSight = 0;
    RefPtr<TableViewCell> m_touchedCell;
};

} // namespace engine
