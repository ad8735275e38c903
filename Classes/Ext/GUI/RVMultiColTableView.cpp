/*
 * Presents a grid of equal cells as the rows an engine table works with. The engine asks this view
 * for counts, sizes and rows, and the view answers by asking the window's source for grids and
 * laying them along each row. Grids from a recycled row wait in a queue, from which the window
 * takes them through dequeueGrid while the next row is being built. The touch is stored before the
 * engine handles its end, so that a touched row can be narrowed down to the grid under the finger.
 */
#include "Ext/GUI/RVMultiColTableView.h"

#include "Ext/GUI/RVModelLayer.h"

RVMultiColTableView* RVMultiColTableView::create(RVMultiColTableViewDataSource* dataSource, engine::Size viewSize,
                                                 engine::Node* container)
{
    auto* view = new RVMultiColTableView();
    // The engine's initialiser asks for rows at once, so the window's source must be in place first.
    view->setMultiTableViewDataSource(dataSource);
    view->init(view, viewSize, container);
    view->autorelease();
    view->setDataSource(view);
    view->setDelegate(static_cast<engine::TableViewDelegate*>(view));
    return view;
}

engine::TableViewCell* RVMultiColTableView::dequeueGrid()
{
    if (m_gridQueue.empty()) {
        return nullptr;
    }
    engine::TableViewCell* grid = m_gridQueue.front();
    // Retained before the pop, so the grid survives even if the queue's entry held the last
    // reference to it; the autorelease then balances this retain.
    grid->retain();
    m_gridQueue.pop_front();
    grid->autorelease();
    return grid;
}

engine::Size RVMultiColTableView::tableCellSizeForIndex(engine::TableView* table, unsigned /*index*/)
{
    return cellSizeForTable(table);
}

engine::Size RVMultiColTableView::cellSizeForTable(engine::TableView* /*table*/)
{
    if (!m_multiDataSource) {
        return {};
    }
    const engine::Size grid = m_multiDataSource->gridSizeForTable(this);
    const auto perRow = static_cast<float>(m_multiDataSource->numberOfGridsInCell(this));
    // Grids line up across the scroll direction, so only that side is multiplied. Four grids of
    // 100 by 80 make a row of 400 by 80 in a vertical table and 100 by 320 in a horizontal one.
    if (getDirection() == Direction::Horizontal) {
        return {grid.width, grid.height * perRow};
    }
    return {grid.width * perRow, grid.height};
}

unsigned RVMultiColTableView::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return m_multiDataSource ? m_multiDataSource->numberOfCellsInTableView(this) : 0;
}

engine::TableViewCell* RVMultiColTableView::tableCellAtIndex(engine::TableView* table, unsigned index)
{
    if (!m_multiDataSource) {
        return nullptr;
    }
    const unsigned rows = m_multiDataSource->numberOfCellsInTableView(this);
    const unsigned perRow = m_multiDataSource->numberOfGridsInCell(this);

    engine::TableViewCell* row = table->dequeueCell("");
    if (row) {
        // The old grids must be queued before the row drops its children, or there would be
        // nothing left to reuse when gridAtIndex calls dequeueGrid below.
        for (engine::Node* child : row->getChildren()) {
            if (auto* grid = dynamic_cast<engine::TableViewCell*>(child)) {
                m_gridQueue.emplace_back(grid);
            }
        }
        row->removeAllChildrenWithCleanup(true);
    } else {
        row = engine::TableViewCell::create();
    }

    // Any order but left-to-right mirrors the row number: with 5 rows of 3 grids, engine index 0
    // becomes row 4, whose grids start at 12. The order of the grids within the row stays as it
    // is.
    const unsigned rowNumber = m_horizontalFillOrder == kTableViewFillLeftRight ? index : rows - index - 1;
    const unsigned first = rowNumber * perRow;
    const engine::Size grid = m_multiDataSource->gridSizeForTable(this);
    row->setContentSize(cellSizeForTable(table));

    const bool horizontal = getDirection() == Direction::Horizontal;
    const bool bottomUp = getVerticalFillOrder() != VerticalFillOrder::TopDown;
    for (unsigned k = 0; k < perRow; ++k) {
        const unsigned gridIndex = first + k;
        // The source is asked for every place, even beyond its last item. With 7 items at 3 per
        // row, the third row asks for 6, 7 and 8, and the source should answer null for the last
        // two.
        engine::TableViewCell* cell = m_multiDataSource->gridAtIndex(this, gridIndex);
        if (!cell) {
            continue;
        }
        // The grid carries its flat index, not the row's, so whoever receives it can find the item
        // directly.
        cell->setIdx(gridIndex);
        cell->setObjectID(gridIndex);
        cell->setAnchorPoint({0, 0});
        const auto place = static_cast<float>(k);
        if (!horizontal) {
            cell->setPosition(grid.width * place, 0);
        } else if (bottomUp) {
            cell->setPosition(0, grid.height * place);
        } else {
            // Since y grows upwards, the first grid needs the highest place: three grids 80 high
            // go to y 160, 80 and 0.
            cell->setPosition(0, grid.height * static_cast<float>(perRow - k - 1));
        }
        // A grid still in another row leaves it without clean-up: the window keeps using it.
        if (cell->getEngineParent() != nullptr) {
            cell->removeFromParentAndCleanup(false);
        }
        row->addChild(cell);
    }
    return row;
}

void RVMultiColTableView::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell)
{
    if (!m_multiDelegate || !cell || cell->getChildrenCount() == 0) {
        return;
    }
    // Keeps the table alive through the loop, in case the delegate releases it while handling a
    // grid.
    const engine::RefPtr<RVMultiColTableView> hold(this);
    // Copied: the delegate may change the row.
    const std::vector<engine::Node*> children = cell->getChildren();
    for (engine::Node* child : children) {
        auto* grid = dynamic_cast<engine::TableViewCell*>(child);
        // The engine names only the row, so the stored touch is tested against each grid's box. A
        // touch that hits no grid, such as one on an empty place, reports nothing.
        if (grid && isNodeContainTouch(grid, m_lastTouch)) {
            m_multiDelegate->gridTouched(this, grid);
        }
    }
}

template <class Handling>
void RVMultiColTableView::withMultiDelegate(Handling handling)
{
    setDelegate(m_multiDelegate);
    handling();
    // The table must become its own delegate again, or later row touches would no longer reach its
    // tableCellTouched.
    setDelegate(static_cast<engine::TableViewDelegate*>(this));
}

void RVMultiColTableView::scrollViewDidScroll(engine::ScrollView* view)
{
    withMultiDelegate([this, view] { engine::TableView::scrollViewDidScroll(view); });
}

void RVMultiColTableView::scrollViewDidZoom(engine::ScrollView* view)
{
    withMultiDelegate([this, view] { engine::TableView::scrollViewDidZoom(view); });
}

void RVMultiColTableView::onTouchEnded(engine::Touch* touch, engine::TouchEvent* event)
{
    m_lastTouch = touch;
    engine::TableView::onTouchEnded(touch, event);
}
