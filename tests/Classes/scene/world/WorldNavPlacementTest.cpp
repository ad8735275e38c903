// Where the world map puts the blink of a tapped tile and the panel beside it, when a fight plays its film, and how
// the cloud layer follows the map.
#include "controller/world/WorldNewManager.h"
#include "controller/world/WorldTypes.h"
#include "model/WorldCityInfo.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/Sunshine.h"
#include "scene/world/WarMovieWindow.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Step between two rows of a map index: index = column + row * kRow, so 2 + 1 * kRow is column 2
// of row 1. The placement tests build their indexes with it and call static functions on plain
// values; the tile search is the exception, as it reads the tile records shared through
// WorldNewManager.
constexpr uint32_t kRow = 1501;

// A mainIndex of -1 marks a tile that stands alone. For a part of a larger building it holds the
// index of the main tile, which the placement functions start from instead of the tapped one.
WorldCityInfo tileOf(uint32_t index, int32_t type, int32_t mainIndex)
{
    WorldCityInfo tile;
    tile.cityIndex = index;
    tile.type = type;
    tile.mainIndex = mainIndex;
    return tile;
}

TEST(TilePanelPlacement, TheTouchEffectCoversTheWholeBuilding)
{
    constexpr uint32_t kMain = 700 + 1500 * kRow;
    struct Case {
        const char* what;
        WorldCityInfo tile;
        uint32_t target;
        float width;
        engine::Vec2 offset;
    };
    // Each x offset is minus half of what the width has beyond one 256-point tile: (512 - 256) / 2
    // = 128 and (1024 - 256) / 2 = 384. The tapped tile differs from the main one in every
    // building case, so a function that ignored mainIndex would return the wrong target.
    const Case cases[] = {
        {"a single tile", tileOf(kMain + 1, WORLD_CITY_RESOURCE, -1), kMain + 1, 256, {0, 0}},
        {"a four-tile city: its bottom tile", tileOf(kMain - 1, WORLD_CITY_BIG, kMain), kMain + kRow, 512, {-128, 0}},
        {"the throne", tileOf(kMain + 2, WORLD_CITY_THRONE, kMain), kMain, 1024, {-384, -216}},
        {"a fortress", tileOf(kMain + 1, WORLD_CITY_SMALL_NPC, kMain), kMain, 512, {-128, -72}},
        {"another part of a building", tileOf(kMain + 1, WORLD_CITY_SMALL, kMain), kMain, 512, {-128, 0}},
    };
    for (const Case& c : cases) {
        const GlobalPlatScene::TouchEffectPlace place = GlobalPlatScene::touchEffectPlaceOf(c.tile);
        EXPECT_EQ(place.target, c.target) << c.what;
        EXPECT_EQ(place.width, c.width) << c.what;
        EXPECT_EQ(place.offset, c.offset) << c.what;
    }
}

TEST(TilePanelPlacement, APanelIsCentredOnItsTileAndAFourTileCityRaisesIt)
{
    // Column 2 gives x = 2 * 128 = 256. Rows count downwards from 216144, which is 1501 * 144, by
    // 72 points each, so row 1 lies at 216072.
    EXPECT_EQ(GlobalPlatScene::mapPointOfIndex(2 + 1 * kRow), engine::Vec2(256, 216144 - 72));

    const engine::Size size(300, 200);
    constexpr uint32_t kMain = 702 + 1500 * kRow;
    // The panel's position is its lower left corner: half of 300 by 200, that is (150, 100), is
    // taken off the point it is centred on.
    const engine::Vec2 single = GlobalPlatScene::panelPositionOf(tileOf(kMain, WORLD_CITY_RESOURCE, -1), size);
    EXPECT_EQ(single, GlobalPlatScene::mapPointOfIndex(kMain) - engine::Vec2(150, 100));
    // The tapped tile is kMain + 1, yet the panel hangs on the bottom tile, one row below the main
    // one, and is then raised by 72. The fortress below gets the same 72 but starts from the main
    // tile itself.
    const engine::Vec2 city = GlobalPlatScene::panelPositionOf(tileOf(kMain + 1, WORLD_CITY_BIG, kMain), size);
    EXPECT_EQ(city, GlobalPlatScene::mapPointOfIndex(kMain + kRow) + engine::Vec2(0, 72) - engine::Vec2(150, 100));
    const engine::Vec2 fort = GlobalPlatScene::panelPositionOf(tileOf(kMain + 1, WORLD_CITY_SMALL_NPC, kMain), size);
    EXPECT_EQ(fort, GlobalPlatScene::mapPointOfIndex(kMain) + engine::Vec2(0, 72) - engine::Vec2(150, 100));
}

TEST(LoadedTileSearch, FindsTheNearestMatchAndTheLowerIndexOnATie)
{
    auto& tiles = WorldNewManager::getInstance()->tileRecords;
    // The records belong to a singleton, so they are moved out here and put back on the last line.
    // The checks between are EXPECTs, which carry on after a failure; an ASSERT would return early
    // and leave this test's tiles behind for later tests.
    const auto held = std::exchange(tiles, {});
    const auto put = [&tiles](int x, int y, int32_t type, int32_t kind, int32_t level) {
        const uint32_t index =
            WorldNewManager::getCityIndexByCityPos(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
        WorldCityInfo& tile = tiles[index];
        tile.cityIndex = index;
        tile.type = type;
        tile.resourceKind = kind;
        tile.level = level;
        // The level goes into both the tile and its monster, so a resource tile also carries a
        // monster level. A monster search must therefore look at the type too: asking for level 3
        // below finds nothing, although the resource at (101, 100) has that level in both fields.
        tile.monster.level = level;
    };
    const engine::Vec2 from(100, 100);
    // (0, 0) is the answer for "nothing found", here with no tiles loaded, so callers have to tell
    // it apart from a real position.
    EXPECT_EQ(GlobalPlatScene::findResPos(GlobalPlatScene::GLOBAL_RES_FOOD, 2, from), engine::Vec2(0, 0));
    put(104, 100, WORLD_CITY_RESOURCE, GlobalPlatScene::GLOBAL_RES_FOOD, 2); // 4 tiles away, higher index
    put(96, 100, WORLD_CITY_RESOURCE, GlobalPlatScene::GLOBAL_RES_FOOD, 2);  // 4 tiles away, lower index
    put(101, 100, WORLD_CITY_RESOURCE, GlobalPlatScene::GLOBAL_RES_FOOD, 3); // nearer, other level
    put(100, 101, WORLD_CITY_RESOURCE, GlobalPlatScene::GLOBAL_RES_WOOD, 2); // nearer, other kind
    put(100, 102, WORLD_CITY_MONSTER, 0, 2);
    // (104, 100) was added first and is just as far away, so the lower index decides the tie and
    // not the order of insertion. The two nearer tiles drop out by level and by kind.
    EXPECT_EQ(GlobalPlatScene::findResPos(GlobalPlatScene::GLOBAL_RES_FOOD, 2, from), engine::Vec2(96, 100));
    EXPECT_EQ(GlobalPlatScene::findMonsterPos(2, from), engine::Vec2(100, 102));
    EXPECT_EQ(GlobalPlatScene::findMonsterPos(3, from), engine::Vec2(0, 0));
    EXPECT_EQ(GlobalPlatScene::getResNameByType(GlobalPlatScene::GLOBAL_RES_SILVER), "");
    tiles = held;
}

TEST(BattleFilm, PlaysOnlyForFightsNearTheCentreWithTheSoundOfItsTroops)
{
    const engine::Vec2 centre(5000, 5000);
    // The limit is exclusive: 1099 points from the centre still plays, 1100 does not.
    EXPECT_TRUE(WarMovieWindow::isNearCentre(centre + engine::Vec2(1099, 0), centre));
    EXPECT_FALSE(WarMovieWindow::isNearCentre(centre + engine::Vec2(1100, 0), centre));

    struct Case {
        const char* name;
        const char* sound;
        float delay;
    };
    // The first ten characters pick the sound, and whatever follows them, such as "_big" or "x",
    // is ignored. A name too short to hold the final digit, or an empty one, yields no sound and
    // no delay.
    const Case cases[] = {
        {"worldAni01", "world_barrack", 0.3F},
        {"worldAni02_big", "world_stable", 0.3F},
        {"worldAni03", "world_rifleman", 0.3F},
        {"worldAni04x", "world_artillery", 0.4F},
        {"worldAni0", "", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        const auto [sound, delay] = WarMovieWindow::soundOf(c.name);
        EXPECT_EQ(sound, c.sound) << c.name;
        EXPECT_FLOAT_EQ(delay, c.delay) << c.name;
    }
}

TEST(CloudLayer, AChildFollowsTheMapAtItsRatioWithItsOffsetCountedTwice)
{
    const engine::Size screen(640, 852);
    // The distance from the middle of the screen is scaled by the third argument over the second:
    // (1000 - 320) * 0.5 = 340 and (700 - 426) * 0.5 = 137.
    EXPECT_EQ(RVCloudLayer::placeOf({1000, 700}, {1, 1}, {0.5F, 0.5F}, {0, 0}, screen), engine::Vec2(340, 137));
    // The factor is 1 / 2, so the base is (340, 137) again. The offset of (10, -10) then adds (20,
    // -20), twice its own value.
    EXPECT_EQ(RVCloudLayer::placeOf({1000, 700}, {2, 2}, {1, 1}, {10, -10}, screen), engine::Vec2(360, 117));
}

} // namespace
