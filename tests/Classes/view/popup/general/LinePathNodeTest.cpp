// The talent and research trees' path segments, generation by generation, and the one-decimal number text.
#include "view/popup/general/LinePathNode.h"
#include "Ext/RVNumberText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Seg {
    float x0, y0, x1, y1;
    bool lit;
    bool operator==(const Seg&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seg& s)
{
    return out << "(" << s.x0 << "," << s.y0 << ")->(" << s.x1 << "," << s.y1 << ")" << (s.lit ? " lit" : "");
}

/// Every generation of the path until it reports finished (at most 50, so a path that never ends fails).
std::vector<std::vector<Seg>> walk(LinePathNode& path)
{
    std::vector<std::vector<Seg>> generations;
    for (int guard = 0; !path.finished && guard < 50; ++guard) {
        path.next();
        std::vector<Seg> generation;
        for (const auto& held : *path.getCurrentPathLineNode()) {
            const auto* s = static_cast<const PathLineNode*>(held.get());
            generation.push_back({s->startPoint.x, s->startPoint.y, s->endPoint.x, s->endPoint.y, s->lit});
        }
        generations.push_back(generation);
    }
    EXPECT_TRUE(path.finished) << "the walk never ended";
    return generations;
}

TEST(LinePathNode, RefusedOrEmptyLinksFinishAtOnce)
{
    const std::vector<engine::Point> two{{1, 0}, {2, 0}};
    const std::vector<engine::Point> none;
    const std::vector<engine::Point> one{{1, 0}};
    const struct {
        const char* what;
        std::vector<engine::Point> starts, ends;
    } cases[] = {
        {"no ends", one, none},
        {"no source", none, one},
        {"many to many", two, {{1, 1}, {2, 1}}},
        // Nothing leaves the source: the start list stays empty and the path must not loop for ever.
        {"a link to itself", one, one},
    };
    for (const auto& c : cases) {
        LinePathNode* path = LinePathNode::create(c.starts, c.ends, std::vector<bool>(c.ends.size(), false));
        ASSERT_NE(path, nullptr) << c.what;
        EXPECT_TRUE(path->finished) << c.what;
    }
}

TEST(LinePathNode, AStepDownAndTwoRightComesOutInGenerations)
{
    LinePathNode* path = LinePathNode::create(std::vector<engine::Point>{{1, 2}}, std::vector<engine::Point>{{3, 3}},
                                              std::vector<bool>{true});
    ASSERT_NE(path, nullptr);
    EXPECT_FALSE(path->finished);
    const std::vector<std::vector<Seg>> expected{
        {{1, 0, 1, 1, true}}, {{1, 1, 2, 1, true}}, {{2, 1, 3, 1, true}}, {{3, 1, 3, 2, true}}, {}};
    EXPECT_EQ(walk(*path), expected);
}

TEST(LinePathNode, SharedUnitsAreDrawnOnceAndLitByEitherLink)
{
    // Two targets on the next row, both to the right: the drop and the first unit are shared.
    LinePathNode* path = LinePathNode::create(
        std::vector<engine::Point>{{0, 0}}, std::vector<engine::Point>{{2, 1}, {1, 1}}, std::vector<bool>{false, true});
    const auto generations = walk(*path);
    ASSERT_GE(generations.size(), 4u);
    EXPECT_EQ(generations[0], (std::vector<Seg>{{0, 0, 0, 1, true}}));
    // From (0,1): the shared unit to (1,1). From (1,1): the unit on to (2,1) and the drop into the nearer target.
    EXPECT_EQ(generations[1], (std::vector<Seg>{{0, 1, 1, 1, true}}));
    EXPECT_EQ(generations[2], (std::vector<Seg>{{1, 1, 2, 1, false}, {1, 1, 1, 2, true}}));
    EXPECT_EQ(generations[3], (std::vector<Seg>{{2, 1, 2, 2, false}}));
}

TEST(LinePathNode, SameRowLinksRunAcrossAndStraightDownLinksOnlyDrop)
{
    LinePathNode* across = LinePathNode::create(std::vector<engine::Point>{{1, 4}}, std::vector<engine::Point>{{3, 4}},
                                                std::vector<bool>{false});
    const std::vector<std::vector<Seg>> acrossExpected{{{1, 0, 2, 0, false}}, {{2, 0, 3, 0, false}}, {}};
    EXPECT_EQ(walk(*across), acrossExpected);

    LinePathNode* down = LinePathNode::create(std::vector<engine::Point>{{2, 0}}, std::vector<engine::Point>{{2, 1}},
                                              std::vector<bool>{false});
    const std::vector<std::vector<Seg>> downExpected{{{2, 0, 2, 1, false}}, {{2, 1, 2, 2, false}}, {}};
    EXPECT_EQ(walk(*down), downExpected);
}

TEST(LinePathNode, ManyToOneHandsOutOneStartSegmentPerSource)
{
    LinePathNode* path = LinePathNode::create(std::vector<engine::Point>{{0, 0}, {2, 0}},
                                              std::vector<engine::Point>{{1, 1}}, std::vector<bool>{false});
    const auto generations = walk(*path);
    ASSERT_FALSE(generations.empty());
    EXPECT_EQ(generations[0], (std::vector<Seg>{{0, 0, 0, 1, false}, {2, 0, 2, 1, false}}));
}

TEST(LinePathNode, ARunOfSevenColumnsAcrossARowEndsThoughItComesBackToItsSource)
{
    // From (7, 0) to (0, 1): the run ends at (0, 1), whose key (14) is also that of the source (7, 0), so its drop
    // follows the run again. The walk hands out the drop, the run and the target's drop, and then ends.
    LinePathNode* path = LinePathNode::create(std::vector<engine::Point>{{7, 0}}, std::vector<engine::Point>{{0, 1}},
                                              std::vector<bool>{false});
    ASSERT_NE(path, nullptr);
    std::vector<std::vector<Seg>> expected{{{7, 0, 7, 1, false}}};
    for (float x = 7; x > 0; --x) {
        expected.push_back({{x, 1, x - 1, 1, false}});
    }
    expected.push_back({{7, 0, 7, 1, false}, {0, 1, 0, 2, false}});
    expected.push_back({});
    EXPECT_EQ(walk(*path), expected);

    // Longer runs, and several targets along the row, end as well.
    for (float x : {8.0F, 9.0F, 13.0F}) {
        LinePathNode* wide = LinePathNode::create(std::vector<engine::Point>{{x, 0}},
                                                  std::vector<engine::Point>{{0, 1}, {1, 1}, {x - 7, 2}},
                                                  std::vector<bool>{false, true, false});
        walk(*wide);
    }
}

TEST(RV_ITOA_V1, KeepsExactlyOneDecimal)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{5, "5.0"}, {12.34, "12.3"}, {0.96, "1.0"}, {12, "12.0"}, {0.04, "0.0"}, {-2.25, "-2.2"}};
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(RV_ITOA_V1(c.value)), c.text) << c.value;
    }
}

} // namespace
