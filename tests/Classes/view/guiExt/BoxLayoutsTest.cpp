// The column and block boxes: where children go by index, and how the rest move up when one leaves.
#include "view/guiExt/BoxBase.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Adds new nodes without a z-order or tag and returns them in insertion order. The pointers own
// nothing, so use them only while the box holds the nodes.
std::vector<engine::Node*> fill(BoxBase* box, int count)
{
    std::vector<engine::Node*> children;
    for (int i = 0; i < count; ++i) {
        children.push_back(engine::Node::create());
        box->addChild(children.back());
    }
    return children;
}

TEST(BoxLayouts, AColumnStartsOneStepAboveItsOriginAndClosesGapsOnRemoval)
{
    const engine::RefPtr<VBox> box(VBox::create(5));
    // A height of 120 and a gap of 5 make a step of 125, and child i stands at 125 * (1 - i): 125,
    // 0 and -125.
    box->setDimension(150, 120);
    const std::vector<engine::Node*> children = fill(box, 3);
    EXPECT_EQ(children[0]->getPosition(), engine::Vec2(0, 125));
    EXPECT_EQ(children[1]->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(children[2]->getPosition(), engine::Vec2(0, -125));

    box->removeChild(children[1]);
    EXPECT_EQ(box->getChildrenCount(), 2U);
    EXPECT_EQ(children[2]->getPosition(), engine::Vec2(0, 0));
    // The z-order doubles as the index in the column, so it has to drop from 2 to 1 together with
    // the move.
    EXPECT_EQ(children[2]->getZOrder(), 1);
    EXPECT_EQ(children[0]->getZOrder(), 0);
}

TEST(BoxLayouts, TheGivenZOrderIsIgnoredAndRemovalByTagRelaysToo)
{
    const engine::RefPtr<VBox> box(VBox::create(0));
    box->setDimension(10, 10);
    fill(box, 2);
    auto* third = engine::Node::create();
    box->addChild(third, 50, 1002);
    EXPECT_EQ(third->getZOrder(), 2);
    EXPECT_EQ(third->getTag(), 1002);

    auto* fourth = engine::Node::create();
    box->addChild(fourth);
    // The fourth child takes over index 2, which with a step of 10 lies at 10 * (1 - 2) = -10.
    box->removeChildByTag(1002);
    EXPECT_EQ(fourth->getZOrder(), 2);
    EXPECT_EQ(fourth->getPosition(), box->getChildPositionAt(2));
}

TEST(BoxLayouts, BlocksFillInEachOfTheirFourOrders)
{
    struct Case {
        BlockNodeType kind;
        int index;
        engine::Vec2 at;
    };
    // A block holds 2 columns and 10 rows, so child 20 opens the second one. Blocks measure 600 by
    // 1200, and the gap of 5 puts the next at x 605 or y -1205. Child 21 is one place further: one
    // column right when filling by rows, one row down when filling by columns.
    const std::vector<Case> cases{
        {kBlockRowsSideBySide, 3, {300, -120}},   {kBlockRowsSideBySide, 20, {605, 0}},
        {kBlockColumnsStacked, 2, {0, -240}},     {kBlockColumnsStacked, 10, {300, 0}},
        {kBlockColumnsStacked, 20, {0, -1205}},   {kBlockColumnsSideBySide, 10, {300, 0}},
        {kBlockColumnsSideBySide, 21, {605, -120}}, {kBlockRowsStacked, 3, {300, -120}},
        {kBlockRowsStacked, 21, {300, -1205}},
    };
    for (const Case& c : cases) {
        const engine::RefPtr<BlockBox> box(BlockBox::create(2, 10, 0, 5, c.kind));
        box->setDimension(300, 120);
        EXPECT_EQ(box->getChildPositionAt(c.index), c.at) << "kind " << c.kind << " child " << c.index;
    }
    const engine::RefPtr<BlockBox> unknown(BlockBox::create(2, 10, 0, 5, static_cast<BlockNodeType>(7)));
    unknown->setDimension(300, 120);
    // A kind outside the four orders puts the child at the origin.
    EXPECT_EQ(unknown->getChildPositionAt(3), engine::Vec2(0, 0));
}

TEST(BoxLayouts, SpacingWidensTheStepsButNotTheBlocks)
{
    const engine::RefPtr<BlockBox> box(BlockBox::create(2, 2, 10, 5, kBlockRowsSideBySide));
    box->setDimension(100, 50);
    EXPECT_EQ(box->getChildPositionAt(1), engine::Vec2(110, 0));
    EXPECT_EQ(box->getChildPositionAt(2), engine::Vec2(0, -60));
    // Steps include the spacing of 10, giving 110 and 60, but the next block starts at 2 * 100 + 5
    // = 205 without it.
    EXPECT_EQ(box->getChildPositionAt(4), engine::Vec2(205, 0));
}

} // namespace
