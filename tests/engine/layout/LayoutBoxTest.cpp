/*
 * Builds trees of Box values, runs solve on the root and compares the frames it writes back with
 * numbers worked out by hand. A frame is relative to the parent box and y grows upwards, so the
 * first child of a column has the largest y. Boxes are copied into their parent's children, so
 * results have to be read from the solved tree and not from the local box that was pushed in.
 */
#include "engine/layout/LayoutBox.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::layout;

namespace {

Length points(float value)
{
    return {Length::Kind::Points, value};
}
// Takes a figure on the 0 to 100 scale and stores the fraction, so percent(50) holds 0.5.
Length percent(float value)
{
    return {Length::Kind::Percent, value / 100};
}
constexpr Length kAuto{Length::Kind::Auto, 0};
constexpr Length kFill{Length::Kind::Fill, 0};

// The content size stands for what a node would measure for itself. An Auto length falls back on
// it, as the 200 x 60 buttons below do.
Box leaf(Length w, Length h, Size content = {})
{
    Box box;
    box.width = w;
    box.height = h;
    box.contentSize = content;
    return box;
}

} // namespace

// The dialog of the design page: a 560-wide panel of auto height around a padded column of a title, a list and a row
// of two buttons.
TEST(LayoutBox, DialogColumnSizesThePanelAndStacksFromTheTop)
{
    Box root = leaf(percent(100), percent(100));
    Box panel = leaf(points(560), kAuto);
    // A Coordinate is a fraction of the parent plus an offset in points. Half of 640 is 320, and
    // the anchor then moves the box left by half its own width, 280, which gives the frame x of
    // 40.
    panel.atX = Coordinate{0.5f, 0};
    panel.atY = Coordinate{0.5f, 0};
    panel.anchor = Vec2(0.5f, 0.5f);

    // The panel is Auto in height while its child fills it. The panel therefore has to take its
    // height from what the column needs before the column can fill it, and both end up 508 high.
    Box column = leaf(kFill, kFill);
    column.flow = Flow::Column;
    column.gap = 16;
    column.pad = Padding{28, 28, 28, 28};
    column.children.push_back(leaf(percent(100), points(40)));  // title
    column.children.push_back(leaf(percent(100), points(320))); // list
    Box row = leaf(kAuto, kAuto);
    row.flow = Flow::Row;
    row.gap = 24;
    row.children.push_back(leaf(kAuto, kAuto, Size(200, 60)));
    row.children.push_back(leaf(kAuto, kAuto, Size(200, 60)));
    column.children.push_back(row);
    panel.children.push_back(column);
    root.children.push_back(panel);

    solve(root, Size(640, 852));

    const Box& p = root.children[0];
    const float height = 28 + 40 + 16 + 320 + 16 + 60 + 28;
    EXPECT_EQ(p.frame, Rect(40, (852 - height) / 2, 560, height));
    // The position is the anchor point in the parent, not the corner of the frame: 40 + 560 / 2 =
    // 320 and 172 + 508 / 2 = 426.
    EXPECT_EQ(p.position(), Vec2(320, 426));

    const Box& c = p.children[0];
    EXPECT_EQ(c.frame, Rect(0, 0, 560, height));
    // Stacking runs down from the top padding: 508 - 28 - 40 = 440 for the title, then 440 - 16 -
    // 320 = 104 for the list. The width is 560 less 28 of padding on both sides.
    EXPECT_EQ(c.children[0].frame, Rect(28, height - 28 - 40, 504, 40));
    EXPECT_EQ(c.children[1].frame, Rect(28, height - 28 - 40 - 16 - 320, 504, 320));
    // The row is as wide as its buttons and centred in the column.
    const Box& r = c.children[2];
    EXPECT_EQ(r.frame, Rect(28 + (504 - 424) / 2.0f, 28, 424, 60));
    EXPECT_EQ(r.children[0].frame, Rect(0, 0, 200, 60));
    EXPECT_EQ(r.children[1].frame, Rect(224, 0, 200, 60));
}

TEST(LayoutBox, FillSharesWhatIsLeftAndJustifySpreadsTheRest)
{
    Box root = leaf(points(300), points(50));
    root.flow = Flow::Row;
    root.gap = 10;
    // The fixed 50 and two gaps of 10 leave 230 of the 300, so the two fills get 115 each. Across
    // the row, children shorter than 50 are centred: (50 - 25) / 2 = 12.5 and (50 - 20) / 2 = 15.
    root.children = {leaf(points(50), kFill), leaf(kFill, percent(50)), leaf(kFill, points(20))};
    solve(root, Size(640, 852));
    EXPECT_EQ(root.children[0].frame, Rect(0, 0, 50, 50));
    EXPECT_EQ(root.children[1].frame, Rect(60, 12.5f, 115, 25));
    EXPECT_EQ(root.children[2].frame, Rect(185, 15, 115, 20));

    struct Case {
        Justify justify;
        float first;
        float second;
    };
    // Two boxes of 60 leave 180 spare. Center puts 90 of it in front, End puts all 180 there, and
    // Between puts it between the boxes, so the second starts at 60 + 180 = 240.
    for (const Case& c : {Case{Justify::Start, 0, 60}, Case{Justify::Center, 90, 150}, Case{Justify::End, 180, 240},
                          Case{Justify::Between, 0, 240}}) {
        Box line = leaf(points(300), points(50));
        line.flow = Flow::Row;
        line.justify = c.justify;
        line.children = {leaf(points(60), points(10)), leaf(points(60), points(10))};
        solve(line, Size(640, 852));
        EXPECT_EQ(line.children[0].frame.origin.x, c.first) << static_cast<int>(c.justify);
        EXPECT_EQ(line.children[1].frame.origin.x, c.second) << static_cast<int>(c.justify);
    }
}

TEST(LayoutBox, CrossAlignmentOfColumnsAndRows)
{
    Box column = leaf(points(100), points(100));
    column.flow = Flow::Column;
    column.align = Align::Start;
    column.children = {leaf(points(20), points(10)), leaf(points(20), points(10)), leaf(points(20), points(10))};
    // A child's selfAlign overrides the align of its parent. Across 100 points a box of 20 lands
    // at 80 for End and at 40 for Center.
    column.children[1].selfAlign = Align::End;
    column.children[2].selfAlign = Align::Center;
    solve(column, Size(640, 852));
    EXPECT_EQ(column.children[0].frame, Rect(0, 90, 20, 10));
    EXPECT_EQ(column.children[1].frame, Rect(80, 80, 20, 10));
    EXPECT_EQ(column.children[2].frame, Rect(40, 70, 20, 10));

    // The cross axis of a row is vertical. Start means the top there, which with y growing upwards
    // is 100 - 10 = 90.
    Box row = leaf(points(100), points(100));
    row.flow = Flow::Row;
    row.align = Align::Start; // the top
    row.children = {leaf(points(20), points(10))};
    solve(row, Size(640, 852));
    EXPECT_EQ(row.children[0].frame, Rect(0, 90, 20, 10));
}

TEST(LayoutBox, FreeChildrenAreCentredOrPutByTheirAnchorInsideThePadding)
{
    Box root = leaf(points(200), points(100));
    root.pad = Padding{10, 10, 10, 10};
    // Without coordinates a free child is centred in the area inside the padding: 10 + (180 - 20)
    // / 2 = 90 and 10 + (80 - 20) / 2 = 40.
    Box centred = leaf(points(20), points(20));
    Box corner = leaf(points(30), points(30));
    // Fractions are taken inside the padding: 10 + 180 - 5 = 185 across and 10 + 80 = 90 up. The
    // anchor (1, 1) places the box's upper right corner there, so its frame starts at (155, 60).
    corner.atX = Coordinate{1, -5};
    corner.atY = Coordinate{1, 0};
    corner.anchor = Vec2(1, 1);
    Box quarter = leaf(percent(50), percent(50));
    quarter.atX = Coordinate{0, 0};
    quarter.atY = Coordinate{0, 0};
    root.children = {centred, corner, quarter};
    solve(root, Size(640, 852));
    EXPECT_EQ(root.children[0].frame, Rect(90, 40, 20, 20));
    EXPECT_EQ(root.children[1].frame, Rect(155, 60, 30, 30));
    EXPECT_EQ(root.children[1].position(), Vec2(185, 90));
    EXPECT_EQ(root.children[2].frame, Rect(10, 10, 90, 40));
}

TEST(LayoutBox, AutoSizeTakesTheLargerOfOwnContentAndChildren)
{
    Box sprite = leaf(kAuto, kAuto, Size(80, 80));
    sprite.children = {leaf(points(10), points(10))};
    Box frame = leaf(kAuto, kAuto);
    frame.pad = Padding{5, 5, 5, 5};
    // Free children overlap, so their sizes do not add up. The widest (40) and the tallest (50)
    // set the size separately, and the padding makes that 50 x 60.
    frame.children = {leaf(points(40), points(30)), leaf(points(20), points(50))};
    Box root = leaf(points(300), points(300));
    root.children = {sprite, frame};
    solve(root, Size(640, 852));
    EXPECT_EQ(root.children[0].frame.size, Size(80, 80));
    EXPECT_EQ(root.children[1].frame.size, Size(50, 60));
}

TEST(LayoutBox, OverfullLinesDoNotGiveFillANegativeSize)
{
    Box row = leaf(points(100), points(20));
    row.flow = Flow::Row;
    // The fixed child alone is 50 wider than the row. The share left for the fill would be -50 and
    // is held at 0.
    row.children = {leaf(points(150), points(20)), leaf(kFill, points(20))};
    solve(row, Size(640, 852));
    EXPECT_EQ(row.children[1].frame.size.width, 0);
}
