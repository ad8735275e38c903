/*
 * Shows a long list while only the rows in sight exist as nodes. The data source's sizes are
 * summed into m_positions, from which offsets, indices and the content size follow, so the sum
 * must be rebuilt before the size is set or rows are placed. A scroll notice turns the view's span
 * into a range of indices, sends rows outside it to m_cellsFreed and asks the data source for the
 * missing ones. A touch holds its row in m_touchedCell until it drags, ends or is cancelled.
 */
#include "engine/widgets/TableView.h"

#include "engine/input/Touch.h"

#include <algorithm>

namespace engine {

TableView::TableView() = default;
TableView::~TableView() = default;

bool TableView::init(TableViewDataSource* dataSource, Size viewSize, Node* container)
{
    if (!ScrollView::init(viewSize, container))
        return false;
    m_dataSource = dataSource;
    // Qualified on purpose: the override below would store the table as its own m_tableDelegate,
    // and scrollViewDidScroll would then call itself without end.
    ScrollView::setDelegate(this);
    setDirection(Direction::Vertical);
    updateCellPositions();
    updateContentSize();
    return true;
}

void TableView::setDelegate(ScrollViewDelegate* delegate)
{
    m_tableDelegate = delegate;
}

void TableView::setVerticalFillOrder(VerticalFillOrder order)
{
    if (m_fillOrder == order)
        return;
    m_fillOrder = order;
    if (!m_cellsUsed.empty())
        reloadData();
}

Size TableView::sizeOfCell(unsigned idx)
{
    return m_dataSource ? m_dataSource->tableCellSizeForIndex(this, idx) : Size();
}

// Builds the running sum of row lengths: count + 1 entries, the last being the total. Heights 40,
// 60 and 50 give 0, 40, 100, 150; no rows or no data source give a single 0.
void TableView::updateCellPositions()
{
    const unsigned count = m_dataSource ? m_dataSource->numberOfCellsInTableView(this) : 0;
    m_positions.assign(count + 1, 0);
    float position = 0;
    for (unsigned i = 0; i < count; ++i) {
        m_positions[i] = position;
        const Size size = sizeOfCell(i);
        position += getDirection() == Direction::Horizontal ? size.width : size.height;
    }
    m_positions[count] = position;
}

void TableView::updateContentSize()
{
    const float length = m_positions.empty() ? 0 : m_positions.back();
    const Size view = getViewSize();
    if (getDirection() == Direction::Horizontal)
        setContentSize(Size(length, view.height));
    else
        setContentSize(Size(view.width, length));
    // None marks a table not yet laid out, and reloadData puts it back, so both cases start at the
    // first row. An insert or removal finds the direction unchanged and does not set the offset
    // here.
    if (m_oldDirection != getDirection()) {
        // A new table shows its first row.
        if (getDirection() == Direction::Horizontal)
            setContentOffset({0, 0});
        else
            setContentOffset({0, m_fillOrder == VerticalFillOrder::TopDown ? minContainerOffset().y : 0});
        m_oldDirection = getDirection();
    }
}

Vec2 TableView::offsetFromIndex(unsigned idx)
{
    if (idx + 1 >= m_positions.size())
        return {};
    if (getDirection() == Direction::Horizontal)
        return {m_positions[idx], 0};
    Vec2 offset(0, m_positions[idx]);
    // Heights count from the bottom, rows from the top: in a container 150 high, a row that starts
    // at 40 and is 60 high gets its lower edge at 150 - 40 - 60 = 50.
    if (m_fillOrder == VerticalFillOrder::TopDown)
        offset.y = getContainer()->getContentSize().height - offset.y - sizeOfCell(idx).height;
    return offset;
}

// Clamps below to row 0 but returns the row count for a point at or past the end, so callers must
// bound the result themselves.
unsigned TableView::rawIndexFromOffset(Vec2 offset)
{
    if (m_positions.size() < 2)
        return TableViewCell::kInvalidIndex;
    const size_t count = m_positions.size() - 1;
    float along = getDirection() == Direction::Horizontal ? offset.x : offset.y;
    if (getDirection() != Direction::Horizontal && m_fillOrder == VerticalFillOrder::TopDown)
        along = getContainer()->getContentSize().height - along;
    if (along < m_positions.front())
        return 0;
    if (along >= m_positions[count])
        return static_cast<unsigned>(count);
    // The first start beyond the point is one row too far, hence the step back: with starts 0, 40,
    // 100 a point at 70 finds 100 and gives row 1, and one at 40 is already row 1.
    auto it = std::upper_bound(m_positions.begin(), m_positions.begin() + static_cast<long>(count), along);
    return static_cast<unsigned>((it - m_positions.begin()) - 1);
}

unsigned TableView::indexFromOffset(Vec2 offset)
{
    const Size content = getContainer()->getContentSize();
    if (offset.x < 0 || offset.y < 0 || offset.x > content.width || offset.y > content.height)
        return TableViewCell::kInvalidIndex;
    const unsigned count = m_dataSource ? m_dataSource->numberOfCellsInTableView(this) : 0;
    const unsigned idx = rawIndexFromOffset(offset);
    // A point right on the far edge passes the check above yet comes back as the count; it and
    // kInvalidIndex, the largest unsigned, both fail the comparison.
    return idx < count ? idx : TableViewCell::kInvalidIndex;
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const
{
    for (const auto& cell : m_cellsUsed) {
        if (cell->getIdx() == idx)
            return cell.get();
    }
    return nullptr;
}

TableViewCell* TableView::dequeueCell(std::string_view identifier)
{
    auto it = std::find_if(m_cellsFreed.begin(), m_cellsFreed.end(), [identifier](const RefPtr<TableViewCell>& c) {
        return c->getReuseIdentifier() == identifier;
    });
    if (it == m_cellsFreed.end())
        return nullptr;
    // The reference keeps the row alive through the erase; retain with autorelease then lets the
    // raw pointer outlive this call until the pool drains or the caller takes a hold of its own.
    RefPtr<TableViewCell> cell = *it;
    m_cellsFreed.erase(it);
    cell->retain();
    cell->autorelease();
    return cell.get();
}

void TableView::setIndexForCell(unsigned idx, TableViewCell* cell)
{
    cell->setAnchorPoint({0, 0});
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
}

// Takes a row off the table and queues it. The delegate is told first, while the row still has its
// index; the queue gets it last, reset and out of the container.
void TableView::moveCellOutOfSight(TableViewCell* cell)
{
    RefPtr<TableViewCell> keep(cell);
    if (TableViewDelegate* delegate = getTableViewDelegate())
        delegate->tableCellWillRecycle(this, cell);
    // A row recycled under a finger must not report a tap later, when it may show another index.
    if (m_touchedCell.get() == cell)
        m_touchedCell.reset();
    std::erase_if(m_cellsUsed, [cell](const RefPtr<TableViewCell>& c) { return c.get() == cell; });
    cell->reset();
    if (cell->getEngineParent() == getContainer())
        getContainer()->removeChild(cell, true);
    keepForReuse(keep);
}

void TableView::keepForReuse(const RefPtr<TableViewCell>& cell)
{
    // A data source that builds every row anew never takes rows back: hold no more under one identifier than have
    // been in sight at once, which is all that one that reuses can ask for, and let the oldest go.
    const auto same = [&identifier = cell->getReuseIdentifier()](const RefPtr<TableViewCell>& c) {
        return c->getReuseIdentifier() == identifier;
    };
    m_cellsFreed.push_back(cell);
    const auto held = static_cast<size_t>(std::count_if(m_cellsFreed.begin(), m_cellsFreed.end(), same));
    // The new row is counted in: when at most five were in sight, the sixth held under one
    // identifier pushes out the first found from the front, the oldest.
    if (held > std::max<size_t>(m_mostInSight, 1))
        m_cellsFreed.erase(std::find_if(m_cellsFreed.begin(), m_cellsFreed.end(), same));
}

void TableView::reloadData()
{
    m_oldDirection = Direction::None;
    while (!m_cellsUsed.empty())
        moveCellOutOfSight(m_cellsUsed.front().get());
    updateCellPositions();
    updateContentSize();
    if (m_dataSource && m_dataSource->numberOfCellsInTableView(this) > 0)
        scrollViewDidScroll(this);
}

void TableView::updateCellAtIndex(unsigned idx)
{
    if (!m_dataSource || idx >= m_dataSource->numberOfCellsInTableView(this))
        return;
    // Queued before the data source is asked, so that it can get this very row back from
    // dequeueCell.
    if (TableViewCell* old = cellAtIndex(idx))
        moveCellOutOfSight(old);
    TableViewCell* cell = m_dataSource->tableCellAtIndex(this, idx);
    if (!cell)
        return;
    setIndexForCell(idx, cell);
    if (cell->getEngineParent() != getContainer()) {
        cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell);
    }
    m_cellsUsed.emplace_back(cell);
    m_mostInSight = std::max(m_mostInSight, m_cellsUsed.size());
}

void TableView::insertCellAtIndex(unsigned idx)
{
    if (!m_dataSource)
        return;
    // The data source must count the new row already: to append to three rows, idx 3 needs a count
    // of 4.
    const unsigned count = m_dataSource->numberOfCellsInTableView(this);
    if (idx >= count)
        return;
    for (const auto& cell : m_cellsUsed) {
        if (cell->getIdx() >= idx)
            cell->setIdx(cell->getIdx() + 1);
    }
    updateCellPositions();
    updateContentSize();
    // Rows before the index move too when filling top-down, as their place is measured from a
    // content height that has changed.
    for (const auto& cell : m_cellsUsed)
        setIndexForCell(cell->getIdx(), cell.get());
    // Made even if out of sight; the scroll pass after it recycles whatever falls outside the
    // view.
    updateCellAtIndex(idx);
    scrollViewDidScroll(this);
}

void TableView::removeCellAtIndex(unsigned idx)
{
    if (!m_dataSource || idx + 1 >= m_positions.size())
        return;
    if (TableViewCell* cell = cellAtIndex(idx))
        moveCellOutOfSight(cell);
    for (const auto& cell : m_cellsUsed) {
        if (cell->getIdx() > idx)
            cell->setIdx(cell->getIdx() - 1);
    }
    updateCellPositions();
    updateContentSize();
    for (const auto& cell : m_cellsUsed)
        setIndexForCell(cell->getIdx(), cell.get());
    scrollViewDidScroll(this);
}

void TableView::scrollViewDidScroll(ScrollView*)
{
    const unsigned count = m_dataSource ? m_dataSource->numberOfCellsInTableView(this) : 0;
    // If the count changed without a reload, insert or removal, the positions no longer match and
    // the layout is skipped; the delegate is told all the same.
    if (count > 0 && m_positions.size() == count + 1) {
        const float scale = getContainer()->getScaleX();
        // The content offset is the container's place, so its negative is what has been scrolled
        // past. Divided by the scale it is in the rows' own units: -200 at scale 2 becomes 100.
        Vec2 offset = getContentOffset() * -1;
        offset = offset / scale;
        const Size view = getViewSize() / scale;
        // The first and last rows in sight; with top-down filling the container's top is row 0.
        Vec2 startPoint = offset;
        Vec2 endPoint = offset + Vec2(view.width, view.height);
        // Row 0 has the largest y here, so the view's upper edge must give the first index.
        if (getDirection() != Direction::Horizontal && m_fillOrder == VerticalFillOrder::TopDown)
            std::swap(startPoint.y, endPoint.y);
        const unsigned start = std::min(rawIndexFromOffset(startPoint), count - 1);
        const unsigned end = std::min(rawIndexFromOffset(endPoint), count - 1);

        // Rows that left the sight, or whose index the data source no longer has, wait for reuse.
        std::vector<TableViewCell*> gone;
        // Collected first: recycling erases from m_cellsUsed and would upset this loop.
        for (const auto& cell : m_cellsUsed) {
            if (cell->getIdx() < start || cell->getIdx() > end)
                gone.push_back(cell.get());
        }
        for (TableViewCell* cell : gone)
            moveCellOutOfSight(cell);
        for (unsigned i = start; i <= end; ++i) {
            if (!cellAtIndex(i))
                updateCellAtIndex(i);
        }
    }
    if (m_tableDelegate)
        m_tableDelegate->scrollViewDidScroll(this);
}

void TableView::scrollViewDidZoom(ScrollView*)
{
    if (m_tableDelegate)
        m_tableDelegate->scrollViewDidZoom(this);
}

void TableView::scrollViewWillBeginScroll(ScrollView*)
{
    if (m_tableDelegate)
        m_tableDelegate->scrollViewWillBeginScroll(this);
}

void TableView::scrollViewDidEndScroll(ScrollView*)
{
    if (m_tableDelegate)
        m_tableDelegate->scrollViewDidEndScroll(this);
}

void TableView::scrollViewDidChangeContentSize(ScrollView*)
{
    if (m_tableDelegate)
        m_tableDelegate->scrollViewDidChangeContentSize(this);
}

bool TableView::onTouchBegan(Touch* touch, TouchEvent* event)
{
    if (!ScrollView::onTouchBegan(touch, event))
        return false;
    const unsigned idx = indexFromOffset(getContainer()->convertToNodeSpace(touch->getLocation()));
    m_touchedCell = idx == TableViewCell::kInvalidIndex ? nullptr : cellAtIndex(idx);
    if (m_touchedCell)
        if (TableViewDelegate* delegate = getTableViewDelegate())
            delegate->tableCellHighlight(this, m_touchedCell.get());
    return true;
}

void TableView::onTouchMoved(Touch* touch, TouchEvent* event)
{
    ScrollView::onTouchMoved(touch, event);
    if (m_touchedCell && isTouchMoved()) {
        // Moved out of the member, so the unhighlight comes once and the lift reports no tap.
        RefPtr<TableViewCell> cell = std::move(m_touchedCell);
        if (TableViewDelegate* delegate = getTableViewDelegate())
            delegate->tableCellUnhighlight(this, cell.get());
    }
}

void TableView::onTouchEnded(Touch* touch, TouchEvent* event)
{
    if (RefPtr<TableViewCell> cell = std::move(m_touchedCell)) {
        RefPtr<TableView> self(this);
        // Measured before the unhighlight, in which the delegate may move or scale the row.
        const Rect box = transformRect(Rect(Vec2(), cell->getContentSize()), cell->nodeToWorldTransform());
        if (TableViewDelegate* delegate = getTableViewDelegate())
            delegate->tableCellUnhighlight(this, cell.get());
        // Asked again: the unhighlight may have changed the delegate. A table hidden meanwhile was not tapped.
        if (TableViewDelegate* delegate = getTableViewDelegate();
            delegate && isVisible() && box.containsPoint(touch->getLocation()))
            delegate->tableCellTouched(this, cell.get());
    }
    // Always: a drag left unended would keep the view from taking any later touch.
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, TouchEvent* event)
{
    if (RefPtr<TableViewCell> cell = std::move(m_touchedCell))
        if (TableViewDelegate* delegate = getTableViewDelegate())
            delegate->tableCellUnhighlight(this, cell.get());
    ScrollView::onTouchCancelled(touch, event);
}

} // namespace engine
