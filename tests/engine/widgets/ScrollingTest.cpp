/*
 * Tests the slider, the scroll view and the table view by dragging, tapping and stepping frames,
 * then reading offsets, cells and pixels. The y axis points up, and a container offset is zero or
 * negative within the limits: content 1000 high in a view 200 high moves between -800 and 0. Table
 * tests get their rows from a data source that counts the cells it builds, so reuse can be
 * measured. Animated movement and spring-back need frames to pass before a check, while offsets
 * set without animation hold at once.
 */
#include "WidgetFixture.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlSlider.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableView.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::colorNear;

// Makes a one-colour sprite from 0xRRGGBBAA. Each shift is cut to its lowest byte, so 0x40C040FF
// yields 40, C0, 40, FF for every pixel.
Sprite* solid(uint32_t rgba, int width, int height)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)});
    auto* texture = new Texture2D();
    EXPECT_TRUE(texture->initWithData(pixels, width, height, true));
    Sprite* sprite = Sprite::createWithTexture(texture);
    // The sprite keeps its own reference to the texture, so the one from new is released.
    texture->release();
    return sprite;
}

class ScrollingTest : public test::WidgetFixture {
protected:
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            step();
    }
};

TEST_F(ScrollingTest, ASliderRaisesValueChangedAtOnceWhenCodeSetsItAndFollowsTheFinger)
{
    // The three sprites are the track, the progress drawn over it and the thumb. Centred on x 320,
    // the 200-wide track runs from 220 to 420.
    ControlSlider* slider =
        ControlSlider::create(solid(0x404040FF, 200, 20), solid(0x40C040FF, 200, 20), solid(0xFFFFFFFF, 20, 30));
    ASSERT_NE(slider, nullptr);
    slider->setPosition(320, 300);
    scene()->addChild(slider);
    std::vector<float> seen;
    slider->addTargetWithActionForControlEvents(
        slider, [&](Ref* sender, ControlEvent) { seen.push_back(static_cast<ControlSlider*>(sender)->getValue()); },
        ControlEvent::ValueChanged);
    slider->setMaximumValue(100);
    // Drops whatever the change of range raised, so that only setValue is counted below.
    seen.clear();
    slider->setValue(25);
    EXPECT_EQ(seen, (std::vector<float>{25})) << "before any frame";
    slider->setValue(250);
    EXPECT_FLOAT_EQ(slider->getValue(), 100) << "held inside its range";

    // A press at the track's three-quarter mark and a drag to its start.
    seen.clear();
    // x is 370, which is 150 of 200 points along the track, or 75 in the range 0 to 100.
    press(Vec2(320 - 100 + 150, 300));
    EXPECT_NEAR(slider->getValue(), 75, 0.5);
    // x 100 is well left of the track's start at 220; the value stops at the minimum.
    move(Vec2(100, 300));
    lift(Vec2(100, 300));
    EXPECT_FLOAT_EQ(slider->getValue(), 0);
    EXPECT_GE(seen.size(), 2u);
    render();
    // With the thumb at the far left, x 370 shows the bare track colour and not the green of the
    // progress.
    EXPECT_TRUE(colorNear(pixel(320 + 50, 300), 0x404040FF)) << "no progress drawn at zero";

    // A range of one value divides by nothing.
    slider->setMinimumValue(5);
    slider->setMaximumValue(5);
    // The slider keeps its maximum above its minimum even when asked for equal ones.
    EXPECT_LT(slider->getMinimumValue(), slider->getMaximumValue());
    slider->setValue(5);
    // The thumb's place comes from the value's share of the range; with a range of zero, 0 / 0
    // would give NaN.
    EXPECT_FALSE(std::isnan(slider->getThumbSprite()->getPosition().x));
}

TEST_F(ScrollingTest, TheCursorAnchorLowersTheThumbOnTheTrackAndKeepsItsPlaceAlong)
{
    ControlSlider* slider =
        ControlSlider::create(solid(0x404040FF, 200, 20), solid(0x40C040FF, 200, 20), solid(0xFFFFFFFF, 20, 30));
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->getCursorAnchor(), 0.5f);
    slider->setValue(0.5f);
    const Vec2 before = slider->getThumbSprite()->getPosition();
    slider->setCursorAnchor(0.6f);
    EXPECT_FLOAT_EQ(slider->getCursorAnchor(), 0.6f);
    EXPECT_FLOAT_EQ(slider->getThumbSprite()->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(slider->getThumbSprite()->getPosition(), before) << "only the anchor moves";
    slider->setPosition(320, 300);
    scene()->addChild(slider);
    render();
    // 30 points high, anchored at 0.6 on the middle line (y 300): the thumb spans 282 to 312.
    EXPECT_TRUE(colorNear(pixel(320, 284), 0xFFFFFFFF)) << "the thumb reaches further down";
    EXPECT_FALSE(colorNear(pixel(320, 313), 0xFFFFFFFF));
}

/// A 200 x 200 view at (100, 100) on a 200 x 1000 column of bands, with the view's notices counted.
class ScrollViewTest : public ScrollingTest, public ScrollViewDelegate {
protected:
    void SetUp() override
    {
        ScrollingTest::SetUp();
        view = ScrollView::create(Size(200, 200));
        view->setPosition(100, 100);
        view->setDirection(ScrollView::Direction::Vertical);
        view->setContentSize(Size(200, 1000));
        // Even bands are blue and odd ones red, stacked upwards from the container's bottom: band
        // i covers y 100 * i to 100 * i + 100.
        for (int i = 0; i < 10; ++i)
            view->addChild(LayerColor::create(i % 2 ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 255), 200, 100));
        for (size_t i = 0; i < view->getContainer()->getChildren().size(); ++i)
            view->getContainer()->getChildren()[i]->setPosition(0, 100 * float(i));
        // The delegate is set last, so notices raised while the view is being built are not
        // counted.
        view->setDelegate(this);
        scene()->addChild(view);
    }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(ScrollView*) override {}
    void scrollViewDidEndScroll(ScrollView*) override { ++ends; }

    ScrollView* view = nullptr;
    int scrolls = 0;
    int ends = 0;
};

TEST_F(ScrollViewTest, ADragPastTheEndBouncesBackAndTheLimitsHoldWithoutBounce)
{
    // The lower limit is view height less content height: 200 - 1000 = -800.
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -800));
    // Dragging down from the start pulls the container past its top limit by at most a fifth of the view.
    drag(Vec2(200, 150), Vec2(200, 290));
    EXPECT_GT(view->getContentOffset().y, 0);
    // The finger travels 140 points, but the pull past the limit is held to 40, a fifth of 200.
    EXPECT_LE(view->getContentOffset().y, 40);
    // Enough frames for the spring-back to come to rest.
    frames(200);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0)) << "it springs back";
    EXPECT_GT(ends, 0);

    view->setBounceable(false);
    drag(Vec2(200, 150), Vec2(200, 290));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    frames(5);
    view->setContentOffset(Vec2(0, -5000));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -800)) << "code is held inside the limits too";

    view->setLimitEnabled(false);
    view->setContentOffset(Vec2(0, -5000));
    frames(50);
    // The frames give a spring-back time to show itself; the offset far below -800 must survive
    // them.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -5000)) << "without limits nothing moves it back";
}

TEST_F(ScrollViewTest, AChildGoesIntoTheContainerKeepingTheTagItWasGiven)
{
    Node* tagged = Node::create();
    tagged->setTag(9);
    tagged->setZOrder(4);
    // The three addChild forms differ in what they override: this one keeps both tag and z-order,
    // the next sets only the z-order, and the last sets both.
    view->addChild(tagged);
    Node* ordered = Node::create();
    ordered->setTag(10);
    view->addChild(ordered, 2);
    Node* retagged = Node::create();
    retagged->setTag(11);
    view->addChild(retagged, 1, 12);

    EXPECT_EQ(view->getContainer()->getChildByTag(9), tagged);
    EXPECT_EQ(tagged->getZOrder(), 4);
    EXPECT_EQ(view->getContainer()->getChildByTag(10), ordered);
    EXPECT_EQ(ordered->getZOrder(), 2);
    EXPECT_EQ(view->getContainer()->getChildByTag(12), retagged) << "a tag given with the call wins";
}

TEST_F(ScrollViewTest, AnAnimatedOffsetArrivesAndTheViewClipsItsContent)
{
    view->setContentOffset(Vec2(0, -300), true);
    // An animated change has not moved anything before the first frame.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    frames(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
    // The delegate hears the movement along the way, yet the end is reported once.
    EXPECT_GT(scrolls, 2);
    EXPECT_EQ(ends, 1);

    render();
    keepPicture("scrollview");
    // The band at container y 300..400 shows at the view's bottom half: red (odd index 3).
    EXPECT_TRUE(colorNear(pixel(200, 150), 0xFF0000FF));
    EXPECT_TRUE(colorNear(pixel(200, 250), 0x0000FFFF));
    EXPECT_TRUE(colorNear(pixel(200, 320), 0x000000FF)) << "nothing drawn above the view";
    EXPECT_TRUE(colorNear(pixel(90, 150), 0x000000FF)) << "nor beside it";
}

TEST_F(ScrollViewTest, ANestedViewTakesOnlyTouchesInsideTheOuterOne)
{
    // A horizontal strip inside the container, half of it below the outer view.
    ScrollView* inner = ScrollView::create(Size(200, 100));
    inner->setDirection(ScrollView::Direction::Horizontal);
    inner->setContentSize(Size(600, 100));
    // The outer view starts at screen y 100, so the inner one covers y 50 to 150 and only its
    // upper half can be seen.
    inner->setPosition(0, -50);
    view->addChild(inner);

    // y 60 lies in the inner view's own box but below the outer view, so the touch must be
    // refused.
    drag(Vec2(200, 60), Vec2(100, 60));
    EXPECT_EQ(inner->getContentOffset(), Vec2(0, 0)) << "below the outer view: not the inner's";
    drag(Vec2(200, 120), Vec2(100, 120));
    frames(200);
    EXPECT_LT(inner->getContentOffset().x, -50) << "inside both: the inner one scrolls sideways";
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0)) << "the outer one does not move across";

    inner->setVisible(false);
    const Vec2 before = inner->getContentOffset();
    // The same kind of sideways drag that scrolled the view above, now with the view hidden.
    drag(Vec2(200, 120), Vec2(50, 120));
    EXPECT_EQ(inner->getContentOffset(), before) << "a hidden view takes no touch";
}

/// Rows of a table: each shows its index; the sizes come from a function.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    Size tableCellSizeForIndex(TableView*, unsigned idx) override { return size(idx); }
    // Takes a cell from the table's returned ones if there is one and builds a new one otherwise.
    // A reused cell still carries the size and text of its former row, so both are set on every
    // call.
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override
    {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            cell->addChild(LabelTTF::create("", "", 14), 0, kLabelTag);
            ++made;
        }
        cell->setContentSize(size(idx));
        static_cast<LabelTTF*>(cell->getChildByTag(kLabelTag))->setString(std::to_string(idx));
        return cell;
    }
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void scrollViewDidScroll(ScrollView*) override {}
    void scrollViewDidZoom(ScrollView*) override {}

    static constexpr int kLabelTag = 1;
    unsigned count = 0;
    // Tests replace this before makeTable, because reloadData reads the row sizes.
    std::function<Size(unsigned)> size = [](unsigned) { return Size(200, 40); };
    int made = 0;
    std::vector<unsigned> touched;
};

class TableViewTest : public ScrollingTest {
protected:
    TableView* makeTable(unsigned count, TableView::VerticalFillOrder order)
    {
        // All tables of a test share this one source, so a second call changes the count for an
        // earlier table too.
        rows.count = count;
        TableView* table = TableView::create(&rows, Size(200, 400));
        table->setDelegate(&rows);
        // The order is set before reloadData so that the first layout already uses it.
        table->setVerticalFillOrder(order);
        table->setPosition(100, 100);
        table->reloadData();
        scene()->addChild(table);
        return table;
    }
    /// Every row on show is where its index puts it and shows its own index.
    static void expectFresh(TableView* table, const std::set<unsigned>& shown)
    {
        for (unsigned idx : shown) {
            TableViewCell* cell = table->cellAtIndex(idx);
            ASSERT_NE(cell, nullptr) << idx;
            EXPECT_EQ(static_cast<LabelTTF*>(cell->getChildByTag(Rows::kLabelTag))->getString(), std::to_string(idx));
            EXPECT_EQ(cell->getPosition(), table->offsetFromIndex(idx));
        }
    }
    Rows rows;
};

TEST_F(TableViewTest, TheFillOrderPutsTheFirstRowAtTheTopOrTheBottom)
{
    TableView* down = makeTable(20, TableView::VerticalFillOrder::TopDown);
    // 20 rows of 40 make 800 points; top-down, row 0 takes the highest 40 and starts at 760.
    EXPECT_EQ(down->offsetFromIndex(0), Vec2(0, 760));
    // View height less content height, 400 - 800 = -400, brings the top of the content to the top
    // of the view.
    EXPECT_EQ(down->getContentOffset(), Vec2(0, -400)) << "a new top-down table shows its first row";
    const Vec2 top = down->getContainer()->convertToWorldSpace(down->cellAtIndex(0)->getPosition());
    // Table position, offset and row place add up: 100 - 400 + 760 = 460.
    EXPECT_EQ(top, Vec2(100, 460));
    expectFresh(down, {0, 1, 2, 9});
    // Ten rows fill the view, so row 11 is out of sight and has no cell.
    EXPECT_EQ(down->cellAtIndex(11), nullptr);

    rows.touched.clear();
    // Row 0 covers screen y 460 to 500 and row 9 covers 100 to 140, so these taps hit the first
    // and last rows in view.
    tap(Vec2(150, 480));
    tap(Vec2(150, 130));
    EXPECT_EQ(rows.touched, (std::vector<unsigned>{0, 9}));
    // The second table takes the same place, so the first must go or it could catch the tap.
    down->removeFromParent();

    TableView* up = makeTable(20, TableView::VerticalFillOrder::BottomUp);
    EXPECT_EQ(up->offsetFromIndex(0), Vec2(0, 0));
    expectFresh(up, {0, 9});
    tap(Vec2(150, 110));
    EXPECT_EQ(rows.touched.back(), 0u);
}

TEST_F(TableViewTest, EachRowHasItsOwnSizeAndADragIsNoTap)
{
    // Heights repeat as 30, 40, 50, so 30 rows add up to 10 * 120 = 1200.
    rows.size = [](unsigned idx) { return Size(200, 30 + 10 * float(idx % 3)); };
    TableView* table = makeTable(30, TableView::VerticalFillOrder::TopDown);
    float length = 0;
    for (unsigned i = 0; i < 30; ++i)
        length += 30 + 10 * float(i % 3);
    EXPECT_EQ(table->getContentSize(), Size(200, length));
    // Rows hang from the top, so a row's bottom edge lies below its own height as well: 1200 - 30
    // - 40 - 50 = 1080.
    EXPECT_EQ(table->offsetFromIndex(2).y, length - 30 - 40 - 50);
    EXPECT_EQ(table->cellAtIndex(1)->getContentSize(), Size(200, 40));

    rows.touched.clear();
    drag(Vec2(150, 300), Vec2(150, 420));
    // A finger that travelled 120 points has scrolled the table and must not also choose a row.
    EXPECT_TRUE(rows.touched.empty());

    // A table hidden while a finger is on it takes touches again once shown.
    frames(200);
    press(Vec2(150, 480));
    table->setVisible(false);
    lift(Vec2(150, 480));
    table->setVisible(true);
    rows.touched.clear();
    tap(Vec2(150, 480));
    EXPECT_EQ(rows.touched.size(), 1u);
}

TEST_F(TableViewTest, TenThousandRowsScrollWithReusedCellsAndNoneStale)
{
    TableView* table = makeTable(10000, TableView::VerticalFillOrder::TopDown);
    // 10000 rows of 40 make 400000 points, so this is 400 - 400000 = -399600, the offset that
    // shows row 0 at the top.
    const float end = table->minContainerOffset().y;
    // Through the whole table in uneven jumps, and back by drags.
    for (float offset = end; offset < 0; offset += 397) {
        table->setContentOffset(Vec2(0, offset));
        // The view shows container y from -offset to -offset + 400; one point under its top edge
        // finds the first row in sight. At the starting offset that is 399600 + 399 = 399999, in
        // row 0.
        const unsigned first = table->indexFromOffset(Vec2(0, -offset + 399));
        // Ten rows fill 400 points and eleven can show when both edges cut a row, so 12 leaves
        // room for one more.
        EXPECT_LE(table->getContainer()->getChildrenCount(), 12u);
        expectFresh(table, {first, first + 5});
        // Stops at the first bad offset, since expectFresh cannot end this loop itself.
        if (HasFailure())
            break;
    }
    table->setContentOffset(Vec2(0, 0));
    for (int i = 0; i < 5; ++i)
        drag(Vec2(150, 150), Vec2(150, 450));
    frames(300);
    const unsigned first = table->indexFromOffset(Vec2(0, -table->getContentOffset().y + 399));
    // With the table at rest at offset 0, y 399 falls in row 9990, and nine further is 9999, the
    // last row.
    expectFresh(table, {first, first + 9});
    EXPECT_LE(rows.made, 13) << "cells are reused, not made for every row";
    render();
    keepPicture("tableview");
}

/// A row that counts how many of its kind are alive.
class CountedCell : public Creatable<CountedCell, TableViewCell> {
public:
    CountedCell() { ++live; }
    ~CountedCell() override { --live; }
    // Shared by all cells of this class, and brought back to 0 by each round of the test before
    // the next begins.
    static inline int live = 0;
};

/// Rows built anew for every index, or taken back under one of two identifiers by the parity of the index.
class FreshRows : public TableViewDataSource {
public:
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override
    {
        const std::string identifier = idx % 2 ? "odd" : "even";
        // Without reuse, cells handed back to the table are never asked for, which is the case
        // where they could pile up.
        TableViewCell* cell = reuse ? table->dequeueCell(identifier) : nullptr;
        if (!cell) {
            cell = CountedCell::create();
            // The identifier files the cell under its kind, so a later dequeue for "odd" or "even"
            // can find it.
            cell->setReuseIdentifier(identifier);
            ++made;
        }
        return cell;
    }
    // One size for all rows: 300 rows of 40 make a content 12000 points high.
    Size cellSizeForTable(TableView*) override { return Size(200, 40); }
    unsigned numberOfCellsInTableView(TableView*) override { return 300; }

    bool reuse = false;
    int made = 0;
};

TEST_F(TableViewTest, RowsGivenBackAreHeldOnlyAsFarAsReuseCanNeedThem)
{
    for (const bool reuse : {false, true}) {
        SCOPED_TRACE(reuse ? "a source that reuses" : "a source that builds every row");
        // The table works through a pointer to this source, so it is taken off the scene before
        // the round ends and the source goes out of scope.
        FreshRows source;
        source.reuse = reuse;
        TableView* table = TableView::create(&source, Size(200, 400));
        table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
        table->reloadData();
        scene()->addChild(table);
        const float end = table->minContainerOffset().y;
        // Each pass runs from the first row to the last and back in jumps of 170, a little over
        // four rows, and then reloads.
        for (int pass = 0; pass < 10; ++pass) {
            for (float offset = end; offset < 0; offset += 170)
                table->setContentOffset(Vec2(0, offset));
            for (float offset = 0; offset > end; offset -= 170)
                table->setContentOffset(Vec2(0, offset));
            table->reloadData();
        }
        step();
        const int inSight = static_cast<int>(table->getContainer()->getChildrenCount());
        // The allowance is 12 cells for each of the two identifiers, on top of the rows in the
        // container; it does not grow with the number of passes.
        EXPECT_LE(CountedCell::live, inSight + 2 * 12) << "rows on show and at most a sight's worth of each kind";
        if (reuse)
            EXPECT_LE(source.made, 2 * 12) << "a source that reuses still finds its rows";
        else
            EXPECT_GT(source.made, 3000);
        table->removeFromParent();
        step();
        EXPECT_EQ(CountedCell::live, 0) << "a table that goes lets every row go";
    }
}

} // namespace
} // namespace engine
