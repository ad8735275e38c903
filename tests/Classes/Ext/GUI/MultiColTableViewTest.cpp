// The grid list: rows built from grids, grids reused across rows, taps reported per grid, and the fill orders.
#include "Ext/GUI/RVMultiColTableView.h"

#include "WidgetFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

/// A grid that remembers the item it shows.
class ItemGrid : public engine::TableViewCell {
public:
    // The grid is returned autoreleased, so it lives on only if the table or another owner retains
    // it.
    static ItemGrid* create()
    {
        auto* grid = new ItemGrid();
        grid->init();
        grid->autorelease();
        return grid;
    }
    int item = -1;
};

/// A window's side of the list: `items` items, `perRow` grids of 100 x 50 to a row.
class GridWindow : public RVMultiColTableViewDataSource, public RVMultiColTableViewDelegate {
public:
    // Rounds up, so 10 items in rows of 4 give 13 / 4 = 3 rows, and no items give 3 / 4 = 0.
    unsigned numberOfCellsInTableView(RVMultiColTableView*) override { return (items + perRow - 1) / perRow; }
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override
    {
        // Recorded before the range check, so the tests can also see requests past the last item.
        asked.push_back(index);
        if (index >= items) {
            return nullptr;
        }
        // An empty queue gives null, and the cast keeps it null, so a new grid is made only when
        // none is waiting.
        auto* grid = dynamic_cast<ItemGrid*>(table->dequeueGrid());
        if (!grid) {
            grid = ItemGrid::create();
            made.insert(grid);
        }
        // Set on reused grids too; otherwise they would go on showing their former item, which
        // countStale looks for.
        grid->item = static_cast<int>(index);
        grid->setContentSize(kGrid);
        return grid;
    }
    engine::Size gridSizeForTable(RVMultiColTableView*) override { return kGrid; }
    unsigned numberOfGridsInCell(RVMultiColTableView*) override { return perRow; }
    void gridTouched(RVMultiColTableView*, engine::TableViewCell* grid) override
    {
        touched.push_back(dynamic_cast<ItemGrid*>(grid)->item);
    }
    void scrollViewDidScroll(engine::ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(engine::ScrollView*) override {}

    static constexpr engine::Size kGrid{100, 50};
    unsigned items = 0;
    unsigned perRow = 4;
    std::vector<unsigned> asked;
    std::set<engine::TableViewCell*> made;
    std::vector<int> touched;
    int scrolls = 0;
};

class MultiColTableViewTest : public testing_widgets::WidgetTest {
protected:
    RVMultiColTableView* makeTable(unsigned items, engine::Size view = {400, 200},
                                   engine::ScrollView::Direction direction = engine::ScrollView::Direction::Vertical)
    {
        window.items = items;
        RVMultiColTableView* table = RVMultiColTableView::create(&window, view, nullptr);
        // Direction and fill order are set before reloadData, because the rows are laid out there.
        table->setDirection(direction);
        table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        table->setMultiColTableViewDelegate(&window);
        table->setTouchPriority(3);
        scene->addChild(table);
        table->reloadData();
        return table;
    }

    /// The grids of every row on show, checked against the item each should show.
    static int countStale(RVMultiColTableView* table, std::set<int>& shown)
    {
        int stale = 0;
        for (engine::Node* row : table->getContainer()->getChildren()) {
            const auto* cell = dynamic_cast<engine::TableViewCell*>(row);
            // Hidden rows and rows without an index are not on show, and what their grids hold is
            // of no interest.
            if (!cell || !cell->isVisible() || cell->getIdx() == engine::TableViewCell::kInvalidIndex) {
                continue;
            }
            for (engine::Node* child : row->getChildren()) {
                const auto* grid = dynamic_cast<ItemGrid*>(child);
                // The item must match the grid's index, and that index must belong to this row:
                // item 13 is in row 13 / 4 = 3. The 4 is fixed here, so the check fits tables with
                // the default perRow.
                if (grid->item != static_cast<int>(grid->getIdx()) || grid->getIdx() / 4 != cell->getIdx()) {
                    ++stale;
                }
                // The set is the caller's and grows over several calls, which is how a whole
                // scroll can be shown to reach all items.
                shown.insert(grid->item);
            }
        }
        return stale;
    }

    GridWindow window;
};

TEST_F(MultiColTableViewTest, APartialLastRowKeepsItsWidthWithItsGridsAtTheStart)
{
    // Ten items make three rows of 50, so a view 150 high shows them all and the partial row 2
    // exists to be read.
    RVMultiColTableView* table = makeTable(10, {400, 150});
    EXPECT_EQ(table->cellSizeForTable(table), engine::Size(400, 50));
    engine::TableViewCell* last = table->cellAtIndex(2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getContentSize(), engine::Size(400, 50));
    ASSERT_EQ(last->getChildrenCount(), 2U);
    EXPECT_EQ(last->getChildren()[0]->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(last->getChildren()[1]->getPosition(), engine::Vec2(100, 0));
    // The table asks for the full row, indices 8 to 11, and the source answers null for the last
    // two; a data source must be ready for that.
    EXPECT_NE(std::find(window.asked.begin(), window.asked.end(), 11U), window.asked.end());
}

TEST_F(MultiColTableViewTest, AnEmptySourceAsksForNoGrid)
{
    RVMultiColTableView* table = makeTable(0);
    EXPECT_TRUE(window.asked.empty());
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
}

TEST_F(MultiColTableViewTest, TenThousandItemsScrollWithReusedGridsAndNoneStale)
{
    RVMultiColTableView* table = makeTable(10'000);
    const float far = table->minContainerOffset().y;
    std::set<int> shown;
    // Down the whole list, and some jumps back.
    for (float y = far; y <= 0; y += 37) {
        table->setContentOffset({0, y});
        ASSERT_EQ(countStale(table, shown), 0) << "offset " << y;
    }
    for (const float y : {far / 2, far, 0.0F, far / 3}) {
        table->setContentOffset({0, y});
        ASSERT_EQ(countStale(table, shown), 0) << "offset " << y;
    }
    EXPECT_EQ(shown.size(), 10'000U);
    // A few rows' worth of grids serve the whole list.
    EXPECT_LT(window.made.size(), 40U);
    EXPECT_GT(window.scrolls, 0);
}

TEST_F(MultiColTableViewTest, ARecycledRowHandsItsGridsToTheNextRowInTheirOrder)
{
    RVMultiColTableView* table = makeTable(40);
    // After the first fill every grid is placed in a row, so the queue has none to give.
    EXPECT_EQ(table->dequeueGrid(), nullptr);
    const float top = table->getContentOffset().y;
    // A copy of the child pointers, in order, to compare with after row 0 has gone.
    const std::vector<engine::Node*> firstRow = table->cellAtIndex(0)->getChildren();
    ASSERT_EQ(firstRow.size(), 4U);

    // One row further down: row 0 leaves, and the row that comes in takes its cell and its grids, in order.
    table->setContentOffset({0, top + 50});
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    engine::TableViewCell* entering = nullptr;
    for (engine::Node* node : table->getContainer()->getChildren()) {
        auto* row = dynamic_cast<engine::TableViewCell*>(node);
        if (row && row->getChildren() == firstRow) {
            entering = row;
        }
    }
    ASSERT_NE(entering, nullptr);
    // Rows 0 to 3 filled the view before the scroll, so a row holding the old grids must have a
    // higher index.
    EXPECT_GT(entering->getIdx(), 3U);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(dynamic_cast<ItemGrid*>(entering->getChildren()[k])->item,
                  static_cast<int>(entering->getIdx() * 4 + k));
    }
    // The entering row took all four grids back, so none is left over in the queue.
    EXPECT_EQ(table->getQueuedGridCount(), 0U);
}

TEST_F(MultiColTableViewTest, ATapReportsTheGridUnderItOnceAndAnEmptyPlaceNothing)
{
    makeTable(6, {400, 100});
    // Top-down: row 0 on top (y 50 to 100), row 1 below, with grids 4 and 5 only.
    tap({150, 75});
    // x 150 is the second column of row 0, hence grid 1. The next tap hits the first column of row
    // 1, grid 4, and the last one its fourth column, where no grid stands.
    EXPECT_EQ(window.touched, std::vector<int>{1});
    tap({50, 25});
    EXPECT_EQ(window.touched, (std::vector<int>{1, 4}));
    tap({350, 25});
    EXPECT_EQ(window.touched, (std::vector<int>{1, 4}));
}

TEST_F(MultiColTableViewTest, WithoutADelegateTapsReportNothing)
{
    RVMultiColTableView* table = makeTable(4, {400, 100});
    // The data source stays in place, so the grids are still there to be tapped; only the
    // reporting is gone.
    table->setMultiColTableViewDelegate(nullptr);
    tap({150, 75});
    EXPECT_TRUE(window.touched.empty());
}

TEST_F(MultiColTableViewTest, AReversedFillOrderShowsTheLastRowFirst)
{
    window.items = 12;
    RVMultiColTableView* table = RVMultiColTableView::create(&window, {400, 150}, nullptr);
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    table->setHorizontalFillOrder(kTableViewFillRightLeft);
    scene->addChild(table);
    table->reloadData();
    const auto* first = dynamic_cast<ItemGrid*>(table->cellAtIndex(0)->getChildren()[0]);
    // Twelve items make three rows, and in reverse the first cell shows row 2, whose first grid is
    // 2 * 4 = 8.
    EXPECT_EQ(first->item, 8);
}

TEST_F(MultiColTableViewTest, AHorizontalTableStacksAColumnFromTheTopWhenFilledTopDown)
{
    RVMultiColTableView* table = makeTable(8, {400, 200}, engine::ScrollView::Direction::Horizontal);
    // A cell is now a column: one grid wide and four grids of 50 high.
    EXPECT_EQ(table->cellSizeForTable(table), engine::Size(100, 200));
    engine::TableViewCell* column = table->cellAtIndex(0);
    ASSERT_NE(column, nullptr);
    // Filled from the top, the first of four grids sits at 200 - 50 = 150 and the fourth at 0.
    EXPECT_EQ(column->getChildren()[0]->getPosition(), engine::Vec2(0, 150));
    EXPECT_EQ(column->getChildren()[3]->getPosition(), engine::Vec2(0, 0));
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::BottomUp);
    // The positions are checked after another reload, which lays the column out in the new order.
    table->reloadData();
    EXPECT_EQ(table->cellAtIndex(0)->getChildren()[0]->getPosition(), engine::Vec2(0, 0));
}

} // namespace
