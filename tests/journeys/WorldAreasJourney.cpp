// The world map's own shows: a relocated city leaves its place and lands on the new one in the teleport, a
// refreshed resource position bursts, an alliance area is outlined with its labels showing while a finger is on
// the map, and the large cities' claims are drawn as conflict zones. The landmarks stand near the city on entering.
#include "support/Journey.h"

#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "controller/world/WorldTypes.h"
#include "event/schema/RequestOperations.h"
#include "model/WorldCityInfo.h"
#include "model/WorldData.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/GlobalPlatScene.h"

#include "sandbox/Server.h"
#include "sandbox/Terrain.h"
#include "sandbox/World.h"

#include <nlohmann/json.hpp>

#include "DcePlayerModify.pb.h"
#include "DceWorldOpt.pb.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "engine/effects/TileMap.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <filesystem>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace journey {
namespace {

// These limits are passed to runUntil, which polls a condition, so a journey moves on as soon as
// the condition holds. Only the plain wait() calls cost their full time.
constexpr double kUntilIntakeSeconds = 60;
constexpr double kSceneSeconds = 10;
constexpr double kReplySeconds = 5;
// Tiles of one map row. A tile index is row * kRow + column, so 901240 is column 901240 % 1501 =
// 640 and row 901240 / 1501 = 600. Adding or taking away kRow moves one row down or up.
constexpr int kRow = 1501;

class WorldAreasJourney : public Journey {
protected:
    void SetUp() override
    {
        // The options are written before the base set-up runs, so that it finds them filled.
        options.start = "veteran";
        options.player = "Veteran";
        Journey::SetUp();
    }

    // Takes the game from its start to a world map that is filled and has no guide over it. The
    // checks are EXPECTs because an ASSERT cannot be used in a function that returns a value. A
    // missed step therefore does not stop it, and each test has to check the returned scene for
    // null.
    GlobalPlatScene* enterWorld()
    {
        EXPECT_TRUE(player().runUntil([] { return WorldData::shared()->isInitFinished; }, kUntilIntakeSeconds));
        EXPECT_TRUE(player().runUntil([&] { return player().find("RVLoadScene") == nullptr; }, kUntilIntakeSeconds));
        player().wait(3);
        EXPECT_TRUE(player().tap("m_homeBG"));
        EXPECT_TRUE(player().runUntil([] { return GlobalPlatScene::instance() != nullptr; }, kSceneSeconds));
        // An empty queue alone would also describe a map that has received nothing yet, so at
        // least one resource tile has to be known too.
        EXPECT_TRUE(player().runUntil(
            [] {
                const GlobalPlatScene* scene = GlobalPlatScene::instance();
                return scene && scene->pendingTileCount() == 0 && tilesOfType(WORLD_CITY_RESOURCE) > 0;
            },
            kSceneSeconds));
        // Turns the guide's pages by tapping a fixed point, with three seconds for each page to
        // change. The limit of six keeps a guide that never closes from holding the journey for
        // ever.
        for (int page = 0; page < 6 && player().find("PopupGuideWindow"); ++page) {
            player().tapAt({320, 300});
            player().wait(3);
        }
        return GlobalPlatScene::instance();
    }

    // Counts tile records, not buildings: a landmark that covers sixteen tiles adds sixteen. It is
    // static so that the waiting lambda in enterWorld can call it without capturing the fixture.
    static size_t tilesOfType(int type)
    {
        size_t n = 0;
        for (const auto& [index, tile] : WorldNewManager::getInstance()->tileRecords) {
            n += tile.type == type ? 1 : 0;
        }
        return n;
    }

    // Worked out anew from the player's current point at each call, so a test that moves the city
    // has to keep the old index itself.
    static uint32_t ownCityIndex()
    {
        return WorldNewManager::getCityIndexByCityPos(WorldNewManager::getInstance()->selfPoint);
    }

    // Looks at direct children only and asks each for its own visibility. The parent must not be
    // null.
    static size_t visibleChildren(const engine::Node* parent)
    {
        size_t n = 0;
        for (const engine::Node* child : parent->getChildren()) {
            n += child->isVisible() ? 1 : 0;
        }
        return n;
    }

    // The tests here share one folder, so each picture needs a name of its own. The extension is
    // added here, and creating a folder that already exists does no harm.
    void saveShot(const std::string& name)
    {
        const std::filesystem::path folder = buildDir() / "shots";
        std::filesystem::create_directories(folder);
        std::string why;
        EXPECT_TRUE(player().saveScreenshot((folder / (name + ".png")).string(), &why)) << why;
    }
};

TEST_F(WorldAreasJourney, TheThroneAndFortressesStandNearTheCityAndNoCityOnImpassableLand)
{
    GlobalPlatScene* scene = enterWorld();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(tilesOfType(WORLD_CITY_THRONE), 16U) << "the throne's sixteen tiles are in the first area";
    EXPECT_GE(tilesOfType(WORLD_CITY_SMALL_NPC), 10U) << "two small fortresses of five tiles each";
    // The forts' pictures share their node with the throne's status, which the throne renews when it is drawn.
    const engine::Node* forts = nullptr;
    // Goes through all the children without stopping, so if several have z-order 4 the last one is
    // taken.
    for (const engine::Node* child : scene->getMapItemLayer()->getChildren()) {
        forts = child->getZOrder() == 4 ? child : forts;
    }
    ASSERT_NE(forts, nullptr);
    size_t fortPictures = 0;
    // Only children with a tag of zero or more count as fort pictures; whatever else shares the
    // node with a negative tag is left out.
    for (const engine::Node* child : forts->getChildren()) {
        fortPictures += child->getTag() >= 0 ? 1 : 0;
    }
    EXPECT_GE(fortPictures, 1U) << "the fortresses in view keep their pictures once the throne is drawn";
    saveShot("world-landmarks");

    const sandbox::Terrain& land = sandbox::Terrain::forTables(std::filesystem::path(contentDir()) / "xmlData");
    // The land is checked against the server's own state, which covers cities outside the area
    // that the client has loaded. The checks run inside the callback, where the world is at hand.
    server().withWorld([&](sandbox::World& world) {
        for (const auto& [uid, held] : world.players) {
            EXPECT_FALSE(land.cityBlockedAt(held.cityGrid % kRow, held.cityGrid / kRow)) << uid;
        }
        // The cities kept as plain points are JSON, so a missing type or index reads as 0 instead
        // of throwing.
        for (const nlohmann::json& point : world.features["world"]["points"]) {
            if (point.value("type", 0) == WORLD_CITY_BIG) {
                const int index = point.value("index", 0);
                EXPECT_FALSE(land.cityBlockedAt(index % kRow, index / kRow)) << point.dump();
            }
        }
    });
}

// Sends the move through the scene's own callback, then follows the landing at set moments:
// hanging and unseen, reloaded but still in the air, faded in and dropped, and at last replaced by
// the city on its tiles.
TEST_F(WorldAreasJourney, ARelocatedCityLeavesAndLandsInTheTeleport)
{
    GlobalPlatScene* scene = enterWorld();
    ASSERT_NE(scene, nullptr);
    const uint32_t from = ownCityIndex();
    const sandbox::Terrain& land = sandbox::Terrain::forTables(std::filesystem::path(contentDir()) / "xmlData");
    // A free corner up and to the left, on open land.
    uint32_t to = 0;
    // Each candidate lies two rows up, the nearer columns first. From 901240 (column 640, row
    // 600), dx = -2 gives 901240 - 2 - 3002 = 898236, which is column 638, row 598. The cast of a
    // negative dx wraps, and the unsigned sum wraps back to the right index. If all four are
    // blocked, "to" stays 0 and the assertion below ends the test.
    for (const int dx : {-2, 2, -3, 3}) {
        const uint32_t candidate = from + static_cast<uint32_t>(dx) - 2 * kRow;
        if (!land.cityBlockedAt(static_cast<int>(candidate % kRow), static_cast<int>(candidate / kRow))) {
            to = candidate;
            break;
        }
    }
    ASSERT_NE(to, 0U);
    // The landing city's four tiles get the map file's own ground back, whatever was drawn there.
    engine::TileMapLayer* ground = scene->getTileMap()->getLayer("ground");
    ASSERT_NE(ground, nullptr);
    std::vector<std::pair<engine::Vec2, uint32_t>> grounds;
    // The four tiles lie below, left of, above and right of the index. For 898236 they are 899737,
    // 898235, 896735 and 898237.
    for (const int offset : {kRow, -1, -kRow, 1}) {
        const auto tile =
            WorldNewManager::getInstance()->tileRecords.find(static_cast<uint32_t>(static_cast<int>(to) + offset));
        ASSERT_NE(tile, WorldNewManager::getInstance()->tileRecords.end()) << offset;
        const engine::Vec2 point = tile->second.tilePoint;
        const uint32_t own = ground->getTileGIDAt(point);
        // A GID of 0 means an empty cell, which would leave no ground to compare with later.
        ASSERT_NE(own, 0U) << offset;
        // The ground is changed on purpose and read back. Without that, the later comparison would
        // pass even if the move never touched these tiles.
        ground->setTileGID(own + 1, point);
        ASSERT_EQ(ground->getTileGIDAt(point), own + 1) << offset;
        grounds.emplace_back(point, own);
    }

    // The landing city is drawn on its tiles only once it has landed: the reload that the arrival asks for would
    // otherwise draw it there at once, under the picture that still hangs above its place.
    const auto drawnOnItsTiles = [&] {
        const std::list<uint32_t>& drawn = scene->getCreatedTiles();
        // The city's bottom tile, one row below its index, stands for the whole city in this
        // search.
        return std::find(drawn.begin(), drawn.end(), to + kRow) != drawn.end();
    };
    ASSERT_FALSE(drawnOnItsTiles()) << "open land";
    // Entering the map may already have loaded areas, so the later check looks for growth over
    // this count.
    const size_t loadsBefore = server().count<DceWorldOpt>(WorldOp::LoadArea);

    // Both values travel as strings, the tile index included.
    auto* request = engine::Dictionary::create();
    request->setObject(engine::String::create(std::to_string(to)), "point");
    request->setObject(engine::String::create("200002"), "goodsId");
    scene->doAfterCityMove(request);
    // The arriving picture is tagged with the index of its new place and the leaving one with the
    // old index, which is how both are found here and found gone at the end.
    ASSERT_TRUE(player().runUntil(
        [&] { return scene->getMapItemLayer()->getChildByTag(static_cast<int>(to)) != nullptr; }, kReplySeconds))
        << "the move is announced and the arriving city is drawn";
    ASSERT_EQ(server().last<DceWorldOpt>(WorldOp::RelocateWithItem)->gridid(), static_cast<int>(to));
    engine::Node* leaving = scene->getMapItemLayer()->getChildByTag(static_cast<int>(from));
    // Held over the waits below, in which the reloaded area comes: a city remade meanwhile would not fade in.
    const engine::RefPtr<engine::Node> arriving = scene->getMapItemLayer()->getChildByTag(static_cast<int>(to));
    ASSERT_NE(leaving, nullptr) << "the old place shows the city leaving";
    ASSERT_TRUE(arriving);
    // Checked first because front() on an empty list is undefined.
    ASSERT_FALSE(arriving->getChildren().empty());
    // Held by reference as well, since its opacity is read again after the waits.
    const engine::RefPtr<engine::Sprite> firstPiece = dynamic_cast<engine::Sprite*>(arriving->getChildren().front());
    ASSERT_TRUE(firstPiece);
    EXPECT_EQ(firstPiece->getOpacity(), 0) << "the arriving city is not seen before it fades in";
    for (const auto& [point, own] : grounds) {
        EXPECT_EQ(ground->getTileGIDAt(point), own) << "the map's own ground is back under the landing city";
    }
    // The height before the drop, kept for the comparison after the landing.
    const float hanging = arriving->getPositionY();
    const auto& tiles = WorldNewManager::getInstance()->tileRecords;
    for (const int offset : {kRow, -1, -kRow, 1}) {
        const auto tile = tiles.find(static_cast<uint32_t>(static_cast<int>(to) + offset));
        ASSERT_NE(tile, tiles.end());
        EXPECT_EQ(tile->second.type, WORLD_CITY_BIG);
        EXPECT_EQ(tile->second.ownerName, WorldData::shared()->playerInfo.name);
    }

    // The waits add up: 2.6 seconds is shortly before the landing, 0.4 more makes 3.0 with the
    // city down, and 2 more makes 5.0, when the picture has gone.
    player().wait(2.6);
    ASSERT_GT(server().count<DceWorldOpt>(WorldOp::LoadArea), loadsBefore) << "the arrival reloads the map";
    // With nothing left to draw, the next check means that the city was held back, not merely that
    // its tile was still queued.
    ASSERT_EQ(scene->pendingTileCount(), 0U) << "the reloaded area is drawn";
    EXPECT_FALSE(drawnOnItsTiles()) << "not drawn twice while it lands";
    saveShot("world-teleport-arriving");
    player().wait(0.4);
    EXPECT_EQ(firstPiece->getOpacity(), 255) << "faded in";
    EXPECT_NEAR(arriving->getPositionY(), hanging - 50, 1) << "dropped onto its place";
    saveShot("world-teleport-landed");
    player().wait(2);
    EXPECT_EQ(scene->getMapItemLayer()->getChildByTag(static_cast<int>(to)), nullptr)
        << "the teleport's picture goes once the city is drawn on its tiles";
    EXPECT_TRUE(drawnOnItsTiles());
    EXPECT_EQ(scene->getMapItemLayer()->getChildByTag(static_cast<int>(from)), nullptr);
}

TEST_F(WorldAreasJourney, AReloadForAMarchsTileAsksForTheAreaAroundThatTile)
{
    GlobalPlatScene* scene = enterWorld();
    ASSERT_NE(scene, nullptr);
    // The bottom tile of the own city, a little way off, so that the area asked for is not the one shown.
    const uint32_t tile = ownCityIndex() + kRow + 4;
    // Entering the map may have asked for areas already, so the wait below needs a request beyond
    // this count before the last one is read.
    const size_t loadsBefore = server().count<DceWorldOpt>(WorldOp::LoadArea);
    auto* info = engine::Dictionary::create();
    info->setObject(engine::String::create(std::to_string(tile)), "point");
    scene->getMarchInfoCallback(info);
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::LoadArea) > loadsBefore; }, kReplySeconds));
    EXPECT_EQ(server().last<DceWorldOpt>(WorldOp::LoadArea)->gridid(), static_cast<int>(tile));
}

TEST_F(WorldAreasJourney, AnAllianceAreaAndTheConflictZonesAreDrawn)
{
    GlobalPlatScene* scene = enterWorld();
    ASSERT_NE(scene, nullptr);
    const uint32_t home = ownCityIndex() + kRow;
    // A reference into the live records, so the names set here are what the scene finds when it
    // draws the area. The server is not told of them.
    WorldCityInfo& centre = WorldNewManager::getInstance()->tileRecords[home];
    centre.territory.areaName = "Iron Wolves";
    centre.territory.areaTag = "IW";

    // The outline and the labels go into separate layers, each under a node tagged with the centre
    // tile's index.
    scene->doAddAllianceArea(home, true);
    engine::Node* border = scene->getAreaBatch()->getChildByTag(static_cast<int>(home));
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->getChildren().size(), 44U) << "eleven edge pieces on each of the four sides";
    engine::Node* labels = scene->getAreaLabelLayer()->getChildByTag(static_cast<int>(home));
    ASSERT_NE(labels, nullptr);
    // Along a side of eleven, every second position gives 6 (0, 2, 4, 6, 8, 10), and 6 * 6 = 36.
    EXPECT_EQ(labels->getChildren().size(), 36U) << "a label on every second position of the square";
    EXPECT_FALSE(labels->isVisible()) << "the labels wait for a finger on the map";

    // A finger on the map shows the labels near the screen; lifting it hides them again.
    const engine::Size screen = player().screenSize();
    // The touch handler is called directly with the middle of the screen, converted into the tile
    // map's own space.
    scene->onSingleTouchBegin(scene->getTileMap()->convertToNodeSpace({screen.width / 2, screen.height / 2}));
    EXPECT_TRUE(labels->isVisible());
    player().frame();
    saveShot("world-alliance-area");
    scene->onEndScroll({});
    EXPECT_FALSE(labels->isVisible());
    // Covers the whole label layer, not just the area added here.
    EXPECT_EQ(visibleChildren(scene->getAreaLabelLayer()), 0U);

    // The large cities around claim their land; the player's own zone is green, the others red.
    scene->doAddConflictArea();
    size_t green = 0;
    size_t red = 0;
    for (const engine::Node* cell : scene->getAreaBatch()->getChildren()) {
        green += cell->getColor() == engine::Color3B(0, 255, 0) ? 1 : 0;
        red += cell->getColor() == engine::Color3B(255, 0, 0) ? 1 : 0;
    }
    EXPECT_GT(green, 0U) << "the player's own zone";
    EXPECT_GT(red, 0U) << "the neighbours' zones";
    // The total takes in every direct child of the batch, so the alliance outline drawn earlier
    // may not remain there in a colour of its own.
    EXPECT_EQ(green + red, scene->getAreaBatch()->getChildrenCount()) << "every outline is one of the two";
    player().frame();
    saveShot("world-conflict-area");
}

TEST_F(WorldAreasJourney, ARefreshedResourceBurstsBriefly)
{
    GlobalPlatScene* scene = enterWorld();
    ASSERT_NE(scene, nullptr);
    // The layer may hold other effects, so the burst is judged by one more child than before and,
    // two seconds in all after it starts, by a return to this count.
    const size_t before = scene->getEffectLayer()->getChildrenCount();
    scene->showFreshResAni(ownCityIndex() + 2 * kRow);
    EXPECT_EQ(scene->getEffectLayer()->getChildrenCount(), before + 1);
    player().wait(0.5);
    saveShot("world-resource-burst");
    player().wait(1.5);
    EXPECT_EQ(scene->getEffectLayer()->getChildrenCount(), before) << "the burst takes itself away";
}

} // namespace
} // namespace journey
