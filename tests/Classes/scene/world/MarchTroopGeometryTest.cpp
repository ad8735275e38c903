/*
 * Checks the pure calculations behind marching troops: formation sizes, soldier places, facing
 * words, losses, path corners, shots and where each arm stands in an attack. They take plain
 * numbers and points and need no scene, so each test is a table or a few direct calls with worked
 * results. The attack places are offsets from the troop's begin point, which is why a troop moved
 * elsewhere with its finish and crossing gets the same ones. The outline of the throne, whose
 * edges decide the places there, is checked last.
 */
#include "controller/world/WorldTypes.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/MarchTroopAni.h"

#include <gtest/gtest.h>

namespace {

using troop_geometry::formationSize;

TEST(MarchTroopGeometry, FormationSizesFollowTheSoldierCount)
{
    struct Case {
        int type;
        int total;
        int rows;
        int cols;
        int spacing;
    };
    // The pairs 9999 and 10000, 50000 and 50001 pin both limits for type 1: the lower one already
    // belongs to the larger formation, the upper one still to the smaller. Type 9 stands for a
    // type without a rule of its own and gets a single row of three.
    for (const Case& c :
         {Case{1, 9999, 1, 4, 40}, Case{1, 10000, 2, 5, 40}, Case{1, 50000, 2, 5, 40}, Case{1, 50001, 3, 6, 40},
          Case{2, 60000, 2, 5, 40}, Case{4, 20000, 1, 2, 50}, Case{9, 5, 1, 3, 40}}) {
        const auto size = formationSize(c.type, c.total);
        EXPECT_EQ(size.rows, c.rows) << c.type << " " << c.total;
        EXPECT_EQ(size.cols, c.cols) << c.type << " " << c.total;
        EXPECT_EQ(size.spacing, c.spacing) << c.type;
    }
}

TEST(MarchTroopGeometry, SideOffsetsOfARowAreSpreadEvenly)
{
    // Facing 90 degrees turns the side axis onto -x, so the x coordinates show the side offsets negated.
    const engine::Vec2 origin(5, 0);
    std::vector<float> five;
    for (int j = 0; j < 5; ++j) {
        five.push_back(troop_geometry::soldierPosByColAndRow(0, j, 0, 5, origin, 80, 40).y);
    }
    // The outer soldiers stand at -32 and 32, a span of 64, or 0.8 of the width of 80. Five
    // soldiers leave four gaps of 16.
    EXPECT_EQ(five, (std::vector<float>{-32, -16, 0, 16, 32}));
    std::vector<float> six;
    for (int j = 0; j < 6; ++j) {
        six.push_back(troop_geometry::soldierPosByColAndRow(0, j, 0, 6, origin, 80, 40).y);
    }
    // Six soldiers leave gaps of 12.8, and the places come out as whole numbers: -19.2 becomes -19
    // and 6.4 becomes 6.
    EXPECT_EQ(six, (std::vector<float>{-32, -19, -6, 6, 19, 32}));
    // The second row stands one spacing deeper along the facing.
    EXPECT_EQ(troop_geometry::soldierPosByColAndRow(1, 2, 0, 5, origin, 80, 40), engine::Vec2(45, 0));
    const engine::Vec2 turned = troop_geometry::soldierPosition(40, 0, 90, origin);
    // The origin's depth is turned together with the soldier's: 40 + 5 along the facing ends up
    // wholly on y.
    EXPECT_EQ(turned, engine::Vec2(0, 45));
}

TEST(MarchTroopGeometry, DirectionWordsAndMirroring)
{
    struct Case {
        float angle;
        const char* word;
        bool mirrored;
    };
    // The pictures cover one side, and the other side reuses them mirrored: 180 is W turned over.
    // The sectors are not quite even, as W starts at 22.5 degrees from one side but only after
    // 337.9 from the other. A negative angle is wrapped, so -90 reads as 270.
    for (const Case& c : {Case{22, "W", false}, Case{22.5F, "SW", false}, Case{338, "W", false},
                          Case{337.9F, "NW", false}, Case{180, "W", true}, Case{270, "N", false}, Case{90, "S", false},
                          Case{130, "SW", true}, Case{230, "NW", true}, Case{-90, "N", false}}) {
        const auto facing = troop_geometry::facingOf(c.angle);
        EXPECT_EQ(facing.word, c.word) << c.angle;
        EXPECT_EQ(facing.mirrored, c.mirrored) << c.angle;
    }
    // NaN falls into no sector, and the empty word tells the caller that there is no direction.
    EXPECT_EQ(troop_geometry::facingOf(std::nanf("")).word, "");
}

TEST(MarchTroopGeometry, DyingShareFollowsTheLosses)
{
    // The dead's share of the total, applied to the sprites: 250 * 4 / 1000 = 1.
    EXPECT_EQ(troop_geometry::dyingSprites(250, 4, 1000), 1);
    EXPECT_EQ(troop_geometry::dyingSprites(1000, 4, 1000), 4);
    EXPECT_EQ(troop_geometry::dyingSprites(0, 4, 1000), 0);
    EXPECT_EQ(troop_geometry::dyingSprites(-3, 4, 1000), 0);
    // A formation without soldiers has nothing to lose, whatever the count of dead says.
    EXPECT_EQ(troop_geometry::dyingSprites(5, 4, 0), 0);
    // Counts that would overflow 32 bits still give a share within the formation.
    EXPECT_EQ(troop_geometry::dyingSprites(2000000000, 18, 2100000000), 17);
}

TEST(MarchTroopGeometry, LegCornersMakeOneStraightAndOneDiagonalStretch)
{
    // A wide leg: the corner lies on the end's or the start's row.
    EXPECT_EQ(troop_geometry::legCorner({0, 0}, {100, 30}, 0), engine::Vec2(70, 0));
    // The diagonal stretch covers the shorter difference, here 30 on both axes, and the other 70
    // are straight. The last argument picks which comes first: 0 goes straight to (70, 0), 1 goes
    // diagonally to (30, 30).
    EXPECT_EQ(troop_geometry::legCorner({0, 0}, {100, 30}, 1), engine::Vec2(30, 30));
    EXPECT_EQ(troop_geometry::legCorner({100, 0}, {0, 30}, 1), engine::Vec2(70, 30));
    // A tall leg always takes the same corner.
    EXPECT_EQ(troop_geometry::legCorner({0, 0}, {20, 100}, 0), engine::Vec2(0, 80));
    EXPECT_EQ(troop_geometry::legCorner({0, 0}, {20, 100}, 1), engine::Vec2(0, 80));
    EXPECT_EQ(troop_geometry::wholeText(10.4), "10");
    // Rounded to the nearest whole number, not cut, which would give -3.
    EXPECT_EQ(troop_geometry::wholeText(-3.6), "-4");
}

TEST(MarchTroopGeometry, ShotsFlyForTheirDistance)
{
    EXPECT_FLOAT_EQ(shot_flight::flightTime(shot_flight::kArrow, {0, 0}, {90, 30}), 0.5F);
    // The time does not shrink in proportion to the distance: this shot is a ninth as wide as the
    // one before, yet takes 0.2 and not about 0.06.
    EXPECT_FLOAT_EQ(shot_flight::flightTime(shot_flight::kArrow, {0, 0}, {10, 0}), 0.2F);
    EXPECT_FLOAT_EQ(shot_flight::flightTime(shot_flight::kStone, {0, 0}, {600, 0}), 1.2F);
    // The two control points lie straight above the start and the end at the same height, so the
    // arc is symmetric.
    const auto [c1, c2] = shot_flight::controlPoints(shot_flight::kArrow, {0, 0}, {100, 0});
    EXPECT_NEAR(c1.x, 0, 1e-4);
    EXPECT_NEAR(c1.y, 80, 1e-4);
    EXPECT_NEAR(c2.x, 100, 1e-4);
    EXPECT_NEAR(c2.y, 80, 1e-4);
    EXPECT_EQ(StoneAni::impactItemType(4), 21);
    EXPECT_EQ(StoneAni::impactItemType(1), 18);
}

TEST(MarchTroopGeometry, AttackParticleNames)
{
    using Names = std::vector<std::string>;
    EXPECT_EQ(GlobalPlatScene::attackParticleNames("boom_", 3), (Names{"boom_1", "boom_2", "boom_3"}));
    // Without a count the text itself lists the names: groups parted by "|", each a prefix, a ";"
    // and numbers parted by commas. A group with a second ";" does not fit this form and yields
    // nothing.
    EXPECT_EQ(GlobalPlatScene::attackParticleNames("a;1,2|b;3", 0), (Names{"a1", "a2", "b3"}));
    EXPECT_EQ(GlobalPlatScene::attackParticleNames("a;1;2", 0), Names{});
    EXPECT_EQ(GlobalPlatScene::attackParticleNames("", 0), Names{});
}

// The reason text is printed with each failure, since a failed check in here reports this
// function's line and not the case it came from. The tolerance absorbs float error and the
// shortened decimals of the expected facings.
void expectPlace(const troop_geometry::SpreadPlace& place, engine::Vec2 point, float facing, const std::string& why)
{
    EXPECT_NEAR(place.point.x, point.x, 1e-3) << why;
    EXPECT_NEAR(place.point.y, point.y, 1e-3) << why;
    EXPECT_NEAR(place.facing, facing, 1e-3) << why;
}

TEST(MarchTroopGeometry, TheFootAndHorseTakeTheCornersOnTheSideTheTroopComesFrom)
{
    // The crossing point at the begin point puts the corners at the troop sprite itself.
    struct Case {
        const char* why;
        int32_t target;
        engine::Vec2 finish;
        engine::Vec2 nearCorner;
        float nearFacing;
        engine::Vec2 farCorner;
        float farFacing;
    };
    const engine::Vec2 begin(1000, 500);
    // For the big city the far corner is (64, 36) with changing signs and the near one lies at 0.8
    // of that, (51.2, 28.8). The side switches where the finish lies half as far down as across:
    // 99 down on 200 across still counts as west, 101 already as below.
    for (const Case& c : {
             Case{"finish due east (A 180)", WORLD_CITY_BIG, {1100, 500}, {51.2F, 28.8F}, 50, {64, -36}, 310},
             Case{"finish due west (A 0)", WORLD_CITY_BIG, {900, 500}, {-51.2F, -28.8F}, 235, {-64, 36}, 130},
             Case{"finish below (A 90)", WORLD_CITY_BIG, {1000, 400}, {51.2F, -28.8F}, 310, {-64, -36}, 235},
             Case{"finish above (A 270)", WORLD_CITY_BIG, {1000, 600}, {-51.2F, 28.8F}, 130, {64, 36}, 50},
             Case{"just under the diagonal", WORLD_CITY_BIG, {800, 401}, {-51.2F, -28.8F}, 235, {-64, 36}, 130},
             Case{"just over the diagonal", WORLD_CITY_BIG, {800, 399}, {51.2F, -28.8F}, 310, {-64, -36}, 235},
             Case{"a monster's smaller corners", WORLD_CITY_MONSTER, {1100, 500}, {30.72F, 17.28F}, 50, {32, -18}, 310},
         }) {
        const auto places = troop_geometry::attackPlaces(c.target, begin, c.finish, begin, {1, 0});
        expectPlace(places.melee[0], c.nearCorner, c.nearFacing, c.why);
        expectPlace(places.melee[1], c.farCorner, c.farFacing, c.why);
    }
    // Away from the crossing point the corners move with it.
    const auto shifted = troop_geometry::attackPlaces(WORLD_CITY_BIG, begin, {1100, 500}, {980, 510}, {1, 0});
    // The shift is the begin point less the crossing point: (1000 - 980, 500 - 510) = (20, -10).
    expectPlace(shifted.melee[0], engine::Vec2(20, -10) + engine::Vec2(51.2F, 28.8F), 50, "shifted");
}

TEST(MarchTroopGeometry, AtTheThroneTheFootAndHorseStandOnTheTwoEdgesNearestTheCrossing)
{
    struct Case {
        const char* why;
        engine::Vec2 begin;
        engine::Vec2 cross;
        engine::Vec2 first;
        float firstFacing;
        engine::Vec2 second;
        float secondFacing;
    };
    // Each place is an edge's midpoint less the crossing point, nearest edge first: (118 - 15, -86
    // + 33) is (103, -53), the very midpoint the last case stands on. The facing belongs to the
    // edge, so -20.32314 comes back there for the same edge.
    for (const Case& c : {
             Case{"at the east corner", {0, 0}, {118, -86}, {-15, 33}, 24.44395F, {-15, -40.5F}, -20.32314F},
             Case{"the same, elsewhere", {1000, 500}, {1118, 414}, {-15, 33}, 24.44395F, {-15, -40.5F}, -20.32314F},
             // A distance of 0 counts as none, so the edge under the crossing point is passed over.
             Case{"on an edge's midpoint", {0, 0}, {103, -53}, {0, -73.5F}, -20.32314F, {-41.5F, -136.5F}, -49.66686F},
         }) {
        const auto places =
            troop_geometry::attackPlaces(WORLD_CITY_THRONE, c.begin, c.begin + engine::Vec2(0, -300), c.cross, {0, 1});
        expectPlace(places.melee[0], c.first, c.firstFacing, c.why);
        expectPlace(places.melee[1], c.second, c.secondFacing, c.why);
    }
}

TEST(MarchTroopGeometry, TheArchersStayAndTheWagonsFallBackAgainstTheMarch)
{
    const engine::Vec2 begin(1000, 500);
    const engine::Vec2 finish(1100, 600);
    const auto places = troop_geometry::attackPlaces(WORLD_CITY_RESOURCE, begin, finish, {1040, 520}, {3, -4});
    expectPlace(places.archers, {0, 0}, 45, "the archers at the troop, facing the finish");
    // The direction (3, -4) has length 5 and is first brought to length 1, so only where it points
    // matters: -115.2 * (0.6, -0.8) = (-69.12, 92.16).
    expectPlace(places.wagons, {-69.12F, 92.16F}, 45, "115.2 points behind the direction of travel");
    // A zero direction has no length to divide by, so it must give no offset rather than NaN.
    const auto still = troop_geometry::attackPlaces(WORLD_CITY_RESOURCE, begin, finish, {1040, 520}, {0, 0});
    expectPlace(still.wagons, {0, 0}, 45, "a troop standing still keeps its wagons");
}

TEST(MarchTroopGeometry, TheThroneOutlineHoldsBothEndsOfItsTwentyEdges)
{
    const auto outline = MarchTroopAni::throneOutline();
    // Each edge brings its own two points, 20 * 2 = 40, so the list has to be read in pairs and
    // not as one running line.
    ASSERT_EQ(outline.size(), 40u);
    EXPECT_EQ(outline.front(), engine::Vec2(16 - 552, 529 - 327 - 288));
}

} // namespace
