// The world grid: positions and indexes, big cities, the placement rules and the black earth.
#include "WorldFixture.h"

namespace {

using world_testing::WorldTest;

engine::Vec2 at(float x, float y)
{
    return {x, y};
}

uint32_t indexAt(int x, int y)
{
    return WorldNewManager::getCityIndexByCityPos(at(static_cast<float>(x), static_cast<float>(y)));
}

class WorldGrid : public WorldTest {};

TEST_F(WorldGrid, PositionsAndIndexesConvertAtTheEdgesOfTheMap)
{
    // (1, 1) gives 1 * 1501 + 1 = 1502. Columns run from 1 to 1501, and an x outside them gives
    // index 0.
    EXPECT_EQ(indexAt(1, 1), 1502u);
    EXPECT_EQ(indexAt(0, 5), 0u);
    EXPECT_EQ(indexAt(1502, 1), 0u);
    // 10 * 1501 + 1501 = 16511 is also 11 * 1501 + 0, so the way back ends in column 0 of the next
    // row. Code must not count on a round trip for x = 1501.
    EXPECT_EQ(indexAt(1501, 10), 16511u);
    EXPECT_EQ(WorldNewManager::getCityPosByCityIndex(16511), at(0, 11)) << "the last column does not round-trip";
    // The far corner gives 3001 * 1501 + 1501 = 4506002, past the largest index that the way back
    // accepts. An index outside the range falls back to (1, 1).
    EXPECT_GT(indexAt(1501, 3001), 4504501u);
    EXPECT_EQ(WorldNewManager::getCityPosByCityIndex(indexAt(1501, 3001)), at(1, 1));
    EXPECT_EQ(WorldNewManager::getCityPosByCityIndex(0), at(1, 1));
    EXPECT_EQ(WorldNewManager::getCityPosByCityIndex(4504502), at(1, 1));
    EXPECT_EQ(WorldNewManager::getCityPosByCityIndex(4504501), at(0, 3001));
}

TEST_F(WorldGrid, ABigCitySettlesOnFourFreeTilesWithoutStoppingTerrain)
{
    engine::Vec2 left;
    engine::Vec2 down;
    engine::Vec2 right;
    engine::Vec2 up;
    WorldNewManager::getBigFourTilePointByCityPos(at(100, 101), left, down, right, up);
    EXPECT_EQ(left, at(99, 101));
    EXPECT_EQ(down, at(100, 100));
    EXPECT_EQ(right, at(101, 101));
    EXPECT_EQ(up, at(100, 102));

    EXPECT_TRUE(store.checkCityCanSettle(at(100, 101))) << "unloaded tiles count as free";
    // The tile above the city holds the only obstacle, so the array below can point to it. That
    // array starts with up, unlike getBigFourTilePointByCityPos, which hands out left, down,
    // right, up.
    store.tileAt(indexAt(100, 102)).terrainType = "stop";
    EXPECT_FALSE(store.checkCityCanSettle(at(100, 101)));
    const std::array<bool, 4> free = store.checkCityCanSettleFourPos(at(100, 101));
    EXPECT_EQ(free, (std::array<bool, 4>{false, true, true, true})) << "up, left, down, right";
    store.tileAt(indexAt(100, 102)).terrainType.clear();
    store.tileAt(indexAt(99, 101)).type = WORLD_CITY_RESOURCE;
    EXPECT_FALSE(store.checkCityCanSettle(at(100, 101)));
    EXPECT_FALSE(store.checkCityCanSettle(at(1, 50))) << "a tile off the map";
}

TEST_F(WorldGrid, TheNewcomerAreaComesFromTheConfigurationAndFailsClosed)
{
    // The pair before the bar sets the area. Measured from column 751, the middle of the map, 801
    // is 50 away and still inside, while 802 is 51 away and outside.
    WorldData::shared()->worldConfig.worldCityText = "50;100|7;7";
    EXPECT_TRUE(store.checkInNewerForbidenMap(indexAt(801, 1600)));
    EXPECT_FALSE(store.checkInNewerForbidenMap(indexAt(802, 1600)));
    // Without a usable first pair the check answers true even for (10, 10), so a broken
    // configuration blocks a tile instead of opening it.
    for (const char* broken : {"", "50", "|50;100"}) {
        WorldData::shared()->worldConfig.worldCityText = broken;
        EXPECT_TRUE(store.checkInNewerForbidenMap(indexAt(10, 10))) << '"' << broken << '"';
    }
}

TEST_F(WorldGrid, TheRelicAreaIsADiamondAroundItsCentre)
{
    // Measured from (501, 1000), the steps in x and y add up to 0, 52, 52 and 53 for these
    // positions, so the edge lies at 52 for slanting and straight directions alike.
    for (const auto& [position, inside] : std::vector<std::pair<engine::Vec2, bool>>{
             {at(501, 1000), true}, {at(500, 949), true}, {at(526, 1027), true}, {at(500, 948), false}}) {
        EXPECT_EQ(WorldNewManager::checkInRelicHandleRect(position), inside) << position.x << "," << position.y;
    }
}

TEST_F(WorldGrid, BlackEarthMembership)
{
    // A path that starts and ends on one position is inside exactly when that position is.
    const auto inside = [this](int x, int y) {
        uint32_t from = 0;
        uint32_t to = 0;
        return store.checkInBlackEarth(indexAt(x, y), indexAt(x, y), from, to);
    };
    // Measured from (751, 1500), the steps in x and y add up to at most 52 here, as for (751,
    // 1448). The positions outside begin at 53 with (698, 1500).
    for (const auto& [x, y] : {std::pair{751, 1500}, {725, 1475}, {751, 1448}, {699, 1500}, {720, 1515}}) {
        EXPECT_TRUE(inside(x, y)) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{700, 1552}, {720, 1530}, {698, 1500}}) {
        EXPECT_FALSE(inside(x, y)) << x << "," << y;
    }
}

TEST_F(WorldGrid, APathAcrossTheBlackEarthYieldsItsStretchInTheOrderOfTravel)
{
    uint32_t from = 0;
    uint32_t to = 0;
    ASSERT_TRUE(store.checkInBlackEarth(indexAt(600, 1500), indexAt(900, 1500), from, to));
    EXPECT_EQ(from, indexAt(699, 1500));
    EXPECT_EQ(to, indexAt(803, 1500));
    ASSERT_TRUE(store.checkInBlackEarth(indexAt(900, 1500), indexAt(600, 1500), from, to));
    EXPECT_EQ(from, indexAt(803, 1500));
    EXPECT_EQ(to, indexAt(699, 1500));

    ASSERT_TRUE(store.checkInBlackEarth(indexAt(751, 1500), indexAt(900, 1500), from, to)) << "starts inside";
    EXPECT_EQ(from, indexAt(751, 1500));
    EXPECT_EQ(to, indexAt(803, 1500));

    // Every position on this path has x + y = 2196, which is 55 less than the centre's 2251 and so
    // past the limit of 52. The start index left by the call before is set back to 0.
    EXPECT_FALSE(store.checkInBlackEarth(indexAt(700, 1496), indexAt(746, 1450), from, to))
        << "both ends lower left of the centre never touch it, though the path cuts the central square";
    EXPECT_EQ(from, 0u);
}

TEST_F(WorldGrid, LineCrossings)
{
    int px = 0;
    int py = 0;
    EXPECT_TRUE(WorldNewManager::getTowLineCrossHandle(0, 0, 10, 10, 0, 10, 10, 0, px, py));
    EXPECT_EQ(std::pair(px, py), std::pair(5, 5));
    EXPECT_FALSE(WorldNewManager::getTowLineCrossHandle(3, 0, 3, 9, 5, 0, 5, 9, px, py)) << "parallel verticals";
    // The first line rises 5 over 100, a slope of 0.05, and would meet y = 1500 only at x = 30000,
    // so the two are treated as never meeting.
    EXPECT_FALSE(WorldNewManager::getTowLineCrossHandle(0, 0, 100, 5, 0, 1500, 500, 1500, px, py))
        << "a slope below 0.1 counts as parallel";
    EXPECT_FALSE(WorldNewManager::getTowLineCrossHandle(0, 0, 2, 2, 0, 10, 10, 0, px, py)) << "outside the segment";
    EXPECT_EQ(std::pair(px, py), std::pair(5, 5)) << "the crossing is still set";
}

TEST_F(WorldGrid, SpecialCitiesComeFromTheirTable)
{
    // Rows 2 and 3 share a position and the type of row 2 is the answer, so the earlier row wins.
    // A position without a row gives -1.
    loadTable(R"(<Group name="special_city"><r id="1" posx="750" posy="1500" type="1"/>
        <r id="2" posx="500" posy="1000" type="2"/><r id="3" posx="500" posy="1000" type="9"/></Group>)");
    EXPECT_EQ(WorldNewManager::getSpecialCityTypeByCityIndex(static_cast<int32_t>(indexAt(750, 1500))), 1);
    EXPECT_EQ(WorldNewManager::getSpecialCityTypeByCityIndex(static_cast<int32_t>(indexAt(500, 1000))), 2);
    EXPECT_EQ(WorldNewManager::getSpecialCityTypeByCityIndex(static_cast<int32_t>(indexAt(5, 5))), -1);
}

} // namespace
