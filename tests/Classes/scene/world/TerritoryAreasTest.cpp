// The conflict area's rules: which claim holds a contested spot, and how an owner's spots become outlined cells.
#include "scene/world/CellPlat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

CellPlat claim(int level, double time, int city, bool core = false)
{
    CellPlat c;
    c.level = level;
    c.ownerKey = "owner-" + std::to_string(city);
    c.claimTime = time;
    c.cityIndex = city;
    c.core = core;
    return c;
}

TEST(ConflictClaims, TheStrongerClaimHoldsASpot)
{
    struct Case {
        const char* what;
        CellPlat held;
        CellPlat fresh;
        bool replaced;
    };
    const Case cases[] = {
        {"a city's own spot stays its own", claim(6, 0, 900, true), claim(20, 0, 100, true), false},
        {"a city's own spot takes over a claim", claim(20, 0, 100), claim(6, 0, 900, true), true},
        {"the higher level wins", claim(6, 0, 100), claim(7, 0, 900), true},
        {"a lower level never wins, not even with the smaller index", claim(9, 0, 900), claim(7, 0, 100), false},
        {"a lower level never wins, not even with the earlier time", claim(9, 50, 900), claim(7, 40, 100), false},
        {"no times: the smaller city index wins", claim(6, 0, 900), claim(6, 0, 100), true},
        {"no times: a larger index loses", claim(6, 0, 100), claim(6, 0, 900), false},
        {"both timed: the earlier claim wins", claim(6, 50, 100), claim(6, 40, 900), true},
        {"both timed: a later claim loses", claim(6, 40, 900), claim(6, 50, 100), false},
        {"only the new claim timed wins", claim(6, 0, 100), claim(6, 40, 900), true},
        {"only the old claim timed stays", claim(6, 40, 900), claim(6, 0, 100), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.held.losesTo(c.fresh), c.replaced) << c.what;
    }
}

TEST(ConflictClaims, TheOwnerOfAContestedSpotDoesNotDependOnTheOrderOfTheClaims)
{
    // A lower-level city with the smaller index or the earlier time still loses to the higher level, whichever of the
    // two is counted first; a tie-break that let it take the spot from an older higher-level claim would hand the
    // spot to the later of the two.
    const std::pair<CellPlat, CellPlat> pairs[] = {
        {claim(9, 0, 900), claim(7, 0, 100)},  {claim(9, 50, 100), claim(7, 40, 900)},
        {claim(9, 0, 100), claim(7, 40, 900)}, {claim(9, 40, 900), claim(7, 0, 100)},
        {claim(6, 0, 900), claim(6, 0, 100)},  {claim(6, 50, 100), claim(6, 40, 900)},
        {claim(6, 0, 100), claim(6, 40, 900)},
    };
    for (const auto& [a, b] : pairs) {
        CellPlat aFirst = a;
        if (aFirst.losesTo(b)) {
            aFirst.takeFrom(b);
        }
        CellPlat bFirst = b;
        if (bFirst.losesTo(a)) {
            bFirst.takeFrom(a);
        }
        EXPECT_EQ(aFirst.cityIndex, bFirst.cityIndex)
            << a.level << "/" << a.claimTime << " against " << b.level << "/" << b.claimTime;
        if (a.level != b.level) {
            EXPECT_EQ(aFirst.level, std::max(a.level, b.level)) << "the higher level holds the spot";
        }
    }
}

TEST(ConflictClaims, ATakenSpotKeepsItsCoreFlagUnlessTheNewClaimIsCore)
{
    CellPlat held = claim(6, 0, 900);
    held.takeFrom(claim(8, 12, 100));
    EXPECT_EQ(held.level, 8);
    EXPECT_EQ(held.ownerKey, "owner-100");
    EXPECT_EQ(held.cityIndex, 100);
    EXPECT_EQ(held.claimTime, 12);
    EXPECT_FALSE(held.core);
    held.takeFrom(claim(6, 0, 300, true));
    EXPECT_TRUE(held.core);
}

size_t outlined(const std::map<int64_t, int>& masks)
{
    return static_cast<size_t>(std::count_if(masks.begin(), masks.end(), [](const auto& m) { return m.second != 15; }));
}

TEST(ConflictCells, ALoneSpotIsOutlinedByTwelveCells)
{
    const int64_t spot = 500 + 400 * conflict_area::kRow;
    const auto masks = conflict_area::cellMasks({spot});
    EXPECT_EQ(masks.size(), 16U) << "its 3 x 3 sub-points touch 4 x 4 cells";
    EXPECT_EQ(outlined(masks), 12U) << "the four inner cells lie wholly inside";
    // Row by row from the spot's first sub-point: each cell sums the corners its marked neighbours fill (top right
    // 1, top left 2, bottom right 4, bottom left 8).
    constexpr int kExpected[4][4] = {{4, 12, 12, 8}, {5, 15, 15, 10}, {5, 15, 15, 10}, {1, 3, 3, 2}};
    const int64_t subRow = conflict_area::kRow * conflict_area::kSub;
    const int64_t first = 400 * conflict_area::kSub * subRow + 500 * conflict_area::kSub;
    for (int64_t row = 0; row < 4; ++row) {
        for (int64_t column = 0; column < 4; ++column) {
            const auto found = masks.find(first + row * subRow + column);
            ASSERT_NE(found, masks.end()) << row << "," << column;
            EXPECT_EQ(found->second, kExpected[row][column]) << row << "," << column;
        }
    }
}

TEST(ConflictCells, NeighbouringSpotsJoinWithoutAGap)
{
    const int64_t spot = 500 + 400 * conflict_area::kRow;
    const auto pair = conflict_area::cellMasks({spot, spot + 1});
    const auto block =
        conflict_area::cellMasks({spot, spot + 1, spot + conflict_area::kRow, spot + conflict_area::kRow + 1});
    // Joined, two spots make one 7 x 3 run of sub-points: 8 x 4 cells, the 6 x 2 inner ones wholly inside.
    EXPECT_EQ(pair.size(), 32U);
    EXPECT_EQ(outlined(pair), 20U);
    // A 2 x 2 block: 7 x 7 sub-points, 8 x 8 cells, of which the border ring of 28 is outlined.
    EXPECT_EQ(block.size(), 64U);
    EXPECT_EQ(outlined(block), 28U);
}

} // namespace
