// A table whose every row shows several same-sized grids side by side, asking its window for grids rather than rows
// and reusing grids across rows.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/widgets/TableView.h"

#include <cstdint>
#include <deque>

class RVMultiColTableView;

/// What a grid list shows; the window that owns the list implements it.
class RVMultiColTableViewDataSource {
public:
    /// The number of rows: the item count divided by the grids per row, rounded up.
    virtual unsigned numberOfCellsInTableView(RVMultiColTableView* table) = 0;
    /// The grid of a flat index (row × grids per row + place); null leaves the place empty. Take a reused grid with
    /// `dequeueGrid` first.
    virtual engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) = 0;
    /// The size of every grid.
    virtual engine::Size gridSizeForTable(RVMultiColTableView* table) = 0;
    virtual unsigned numberOfGridsInCell(RVMultiColTableView* table) = 0;

protected:
    ~RVMultiColTableViewDataSource() = default;
};

/// Told of the grid a tap lands on, besides the scroll notices.
class RVMultiColTableViewDelegate : public engine::TableViewDelegate {
public:
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override {}
    virtual void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) = 0;
};

/// 0 keeps the data's row order; any other value shows the last row first.
enum TableViewHorizontalFillOrder : int32_t {
    kTableViewFillLeftRight = 0,
    kTableViewFillRightLeft = 1,
};

/// The table is its own engine data source and delegate. Set the window as multi delegate after `create`.
class RVMultiColTableView : public engine::TableView,
                            public engine::TableViewDataSource,
                            public engine::TableViewDelegate {
public:
    /// Always answers the view, even when the engine's initialiser fails.
    static RVMultiColTableView* create(RVMultiColTableViewDataSource* dataSource, engine::Size viewSize,
                                       engine::Node* container);

    /// The oldest grid given up by a recycled row, autoreleased; null when none waits.
    engine::TableViewCell* dequeueGrid();
    /// The touch of the last touch-ended event; grids may read it while that event is handled.
    engine::Touch* getLastTouch() const { return m_lastTouch; }

    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    /// The window's delegate receives these and whatever the engine tells its delegate while handling them.
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // Towards the engine's table.
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned index) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned index) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    virtual RVMultiColTableViewDataSource* getMultiTableViewDataSource() const { return m_multiDataSource; }
    virtual void setMultiTableViewDataSource(RVMultiColTableViewDataSource* source) { m_multiDataSource = source; }
    virtual RVMultiColTableViewDelegate* getMultiColTableViewDelegate() const { return m_multiDelegate; }
    virtual void setMultiColTableViewDelegate(RVMultiColTableViewDelegate* delegate) { m_multiDelegate = delegate; }
    virtual TableViewHorizontalFillOrder getHorizontalFillOrder() const { return m_horizontalFillOrder; }
    virtual void setHorizontalFillOrder(TableViewHorizontalFillOrder order) { m_horizontalFillOrder = order; }

    /// Grids waiting in the queue.
    size_t getQueuedGridCount() const { return m_gridQueue.size(); }

private:
    /// Runs the engine's handling with the window's delegate in the table's place.
    template <class Handling>
    void withMultiDelegate(Handling handling);

    engine::Touch* m_lastTouch = nullptr;
    std::deque<SafeObject<engine::TableViewCell>> m_gridQueue;
    RVMultiColTableViewDataSource* m_multiDataSource = nullptr;
    RVMultiColTableViewDelegate* m_multiDelegate = nullptr;
    TableViewHorizontalFillOrder m_horizontalFillOrder = kTableViewFillLeftRight;
};
