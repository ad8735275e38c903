// The world map played by the veteran: the world button leads to a map centred on the player's own city, with the
// mines and monsters around it; a pan asks the server for the area it reaches; the home arrow brings the camera
// back; the same button leads home to the city again.
#include "support/Journey.h"

#include <gmock/gmock.h>

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "controller/guide/InstructController.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/JXSightDock.h"
#include "controller/world/WorldNewManager.h"
#include "controller/world/WorldTypes.h"
#include "event/schema/RequestOperations.h"
#include "model/WorldCityInfo.h"
#include "model/WorldData.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/guide/PopupGuideWindow.h"

#include "sandbox/Server.h"
#include "sandbox/World.h"

#include <nlohmann/json.hpp>

#include "DcePlayerModify.pb.h"
#include "DceWorldOpt.pb.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace journey {
namespace {

constexpr double kUntilIntakeSeconds = 60;
constexpr double kSceneSeconds = 10;
constexpr double kReplySeconds = 5;

class WorldSceneJourney : public Journey {
protected:
    void SetUp() override
    {
        options.start = "veteran";
        options.player = "Veteran";
        Journey::SetUp();
    }

    void signIn()
    {
        ASSERT_TRUE(player().runUntil([] { return WorldData::shared()->isInitFinished; }, kUntilIntakeSeconds));
        ASSERT_TRUE(player().runUntil([&] { return server().count<DcePlayerModify>() > 0; }, kReplySeconds));
        ASSERT_TRUE(player().runUntil([&] { return player().find("RVLoadScene") == nullptr; }, kUntilIntakeSeconds));
        player().wait(3);
    }

    static int sceneId() { return SceneNewManager::getInstance()->getCurrentSceneId(); }

    /// Taps through the guide pages that the first visit to the world shows.
    void closeGuide()
    {
        for (int page = 0; page < 6 && player().find("PopupGuideWindow"); ++page) {
            player().tapAt({320, 300});
            player().wait(3);
        }
        ASSERT_EQ(player().find("PopupGuideWindow"), nullptr);
    }

    /// The distance in world positions between the camera's centre and a position.
    static float offCentre(GlobalPlatScene* scene, const engine::Vec2& position)
    {
        const engine::Vec2 centre = scene->getWinCenterTilePoint();
        return std::hypot(centre.x - position.x, centre.y - position.y);
    }

    static size_t tilesOfType(int type)
    {
        size_t n = 0;
        for (const auto& [index, tile] : WorldNewManager::getInstance()->tileRecords) {
            n += tile.type == type ? 1 : 0;
        }
        return n;
    }

    /// The tile that the map file holds on its layer of forests, lakes and mountains; 0 for none.
    static uint32_t fileFeatureAt(GlobalPlatScene* scene, const engine::Vec2& tile)
    {
        for (const engine::TileLayerInfo& layer : scene->getTileMap()->getMapInfo().getLayers()) {
            const int column = static_cast<int>(tile.x);
            const int row = static_cast<int>(tile.y);
            if (layer.name == "tile" && column >= 0 && row >= 0 && column < layer.width && row < layer.height) {
                return layer.gids[static_cast<size_t>(row) * static_cast<size_t>(layer.width) +
                                  static_cast<size_t>(column)] &
                       ~engine::tile_flags::kAll;
            }
        }
        return 0;
    }

    /// Whether the world scene takes a touch on the middle of a node of the HUD for its own buttons.
    static bool sceneTakes(GlobalPlatScene* scene, engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        engine::Touch touch(0, node->convertToWorldSpace({size.width / 2, size.height / 2}));
        return scene->onTouchBegan(&touch, nullptr);
    }

    void saveShot(const std::string& name)
    {
        const std::filesystem::path folder = buildDir() / "shots";
        std::filesystem::create_directories(folder);
        std::string why;
        EXPECT_TRUE(player().saveScreenshot((folder / (name + ".png")).string(), &why)) << why;
    }
};

TEST_F(WorldSceneJourney, EntersCentredOnTheOwnCityPansHomeAndLeaves)
{
    signIn();
    ASSERT_EQ(sceneId(), scene_id::kCity);
    const size_t areasBefore = server().count<DceWorldOpt>(WorldOp::LoadArea);

    // The world button: through the clouds to the map, centred on the own city.
    ASSERT_TRUE(player().tap("m_homeBG"));
    ASSERT_TRUE(player().runUntil([] { return GlobalPlatScene::instance() != nullptr; }, kSceneSeconds));
    EXPECT_EQ(sceneId(), scene_id::kWorld);
    EXPECT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::LoadArea) > areasBefore; }, kReplySeconds));
    const auto entered = server().last<DceWorldOpt>(WorldOp::LoadArea);
    ASSERT_TRUE(entered.has_value());
    const engine::Vec2 home = WorldNewManager::getInstance()->selfPoint;
    // The area is asked for by the diamond under the city, whose position may lie one to the side.
    const engine::Vec2 asked = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(entered->gridid()));
    EXPECT_LE(std::hypot(asked.x - home.x, asked.y - home.y), 1.0F)
        << "the first area asked for is the one around the own city";
    // The area's mines, monsters and cities are on the map.
    ASSERT_TRUE(player().runUntil([] { return tilesOfType(WORLD_CITY_RESOURCE) > 0; }, kReplySeconds));
    EXPECT_GT(tilesOfType(WORLD_CITY_MONSTER), 0U);
    EXPECT_GT(tilesOfType(WORLD_CITY_BIG), 4U) << "the own city and the neighbours', four tiles each";
    closeGuide();
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    ASSERT_NE(scene, nullptr);
    EXPECT_LT(offCentre(scene, home), 2.0F);
    EXPECT_EQ(scene->pendingTileCount(), 0U) << "every tile of the area is drawn";
    // The ground keeps the map's own trees, water or rocks, whatever stands on the tile.
    {
        WorldCityInfo* wooded = nullptr;
        const WorldCityInfo* mine = nullptr;
        uint32_t own = 0;
        for (const auto& [index, tile] : WorldNewManager::getInstance()->tileRecords) {
            if (tile.type == WORLD_CITY_RESOURCE) {
                mine = &tile;
            }
        }
        ASSERT_NE(mine, nullptr);
        for (auto& [index, tile] : WorldNewManager::getInstance()->tileRecords) {
            own = tile.type == WORLD_CITY_BLANK && tile.tilePoint != engine::Vec2(0, 0)
                      ? fileFeatureAt(scene, tile.tilePoint)
                      : 0;
            if (own != 0) {
                wooded = &tile;
                break;
            }
        }
        ASSERT_NE(wooded, nullptr) << "the area holds land with trees, water or rocks";
        // Every empty spot knows its land from the map: the tile id of what stands on the open ground (0 where
        // nothing does) and a terrain's name, which the trees, water or rocks give where there are any and the
        // ground gives elsewhere.
        bool bare = false;
        for (const auto& [index, tile] : WorldNewManager::getInstance()->tileRecords) {
            if (tile.type == WORLD_CITY_BLANK && tile.tilePoint != engine::Vec2(0, 0)) {
                const uint32_t feature = fileFeatureAt(scene, tile.tilePoint);
                EXPECT_EQ(tile.tileGid, static_cast<int32_t>(feature)) << index;
                EXPECT_FALSE(tile.terrainName.empty()) << index;
                EXPECT_FALSE(tile.terrainType.empty()) << index;
                bare = bare || feature == 0;
            }
        }
        EXPECT_TRUE(bare) << "the area holds bare ground too";
        EXPECT_EQ(wooded->tileGid, static_cast<int32_t>(own));
        EXPECT_THAT(wooded->terrainName, ::testing::AnyOf("200090", "200092", "200093"));
        engine::TileMapLayer* features = scene->getTileMap()->getLayer("tile");
        ASSERT_NE(features, nullptr);
        EXPECT_EQ(features->getTileGIDAt(wooded->tilePoint), own) << "empty land shows the map's own";
        const WorldCityInfo land = *wooded;
        *wooded = *mine;
        wooded->setCityIndex(land.cityIndex);
        scene->onCreateCity(*wooded);
        EXPECT_EQ(features->getTileGIDAt(wooded->tilePoint), own) << "a mine leaves the map's own ground";
        *wooded = land;
        scene->onCreateCity(*wooded);
        EXPECT_EQ(features->getTileGIDAt(wooded->tilePoint), own) << "empty land again shows the map's own";
    }
    saveShot("world-home");

    // A long pan to the north-west: the scene asks for the area it reaches, and the home arrow shows.
    const size_t areasAtHome = server().count<DceWorldOpt>(WorldOp::LoadArea);
    for (int i = 0; i < 4; ++i) {
        player().drag({150, 300}, {550, 900});
        player().wait(1);
    }
    player().wait(2);
    EXPECT_GT(offCentre(scene, home), 10.0F);
    EXPECT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::LoadArea) > areasAtHome; }, kReplySeconds))
        << "a pan asks for new areas";
    UIMainScence* hud = UIMainScence::getInstance();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->m_directionNode);
    EXPECT_TRUE(hud->m_directionNode->isVisible()) << "the arrow points home once the city is off the screen";
    ASSERT_TRUE(hud->m_directionLabel);
    // The distance, in hundreds of map points, of the camera from the city.
    const auto leagues = [&] {
        const std::string shown = hud->m_directionLabel->getString();
        EXPECT_THAT(shown, ::testing::EndsWith(langText("200114")));
        return std::atoi(shown.c_str());
    };
    const int away = leagues();
    EXPECT_GE(away, 7) << "more than ten tiles from the city";
    ASSERT_TRUE(hud->m_goHomeBtn);
    EXPECT_EQ(player().find("m_goHomeBtn"), hud->m_goHomeBtn.getObject())
        << "the scene leaves the button to the layout";
    EXPECT_FALSE(sceneTakes(scene, hud->m_goHomeBtn)) << "in the own kingdom it answers no touch: the map gets it";
    EXPECT_TRUE(sceneTakes(scene, hud->m_directionBg)) << "the home arrow does";
    saveShot("world-away");

    // The home arrow brings the camera back over the city.
    ASSERT_TRUE(player().tap("m_directionBg"));
    player().wait(3);
    EXPECT_LT(offCentre(scene, home), 2.0F);
    EXPECT_FALSE(hud->m_directionNode->isVisible());
    EXPECT_LE(leagues(), 2) << "the distance follows the camera home";
    EXPECT_EQ(player().find("m_directionLabel"), hud->m_directionLabel.getObject()) << "it shows without the arrow";

    // A pinch far in settles back into the comfortable range: at most 0.8 of the deepest zoom.
    const float before = scene->getTileMap()->getScale();
    for (int times = 0; times < 6; ++times) {
        player().pinch({320, 426}, 1.6F);
        player().wait(0.3);
    }
    player().wait(3);
    const float settled = scene->getTileMap()->getScale();
    EXPECT_GT(settled, before);
    EXPECT_LE(settled, 0.8F * scene->getSightDock()->getZoomLimitationMax() + 0.01F);

    // The HUD slid away while the map scrolled; its switch brings it back. Its home button leads to the city, and
    // the scene is gone.
    ASSERT_TRUE(player().tap("m_switchWorldMapUI"));
    player().wait(1);
    std::string why;
    ASSERT_TRUE(player().tap("m_homeBG", &why)) << why;
    ASSERT_TRUE(player().runUntil([] { return sceneId() == scene_id::kCity; }, kSceneSeconds));
    player().wait(2);
    EXPECT_EQ(GlobalPlatScene::instance(), nullptr);
    EXPECT_FALSE(WorldNewManager::getInstance()->sceneActive);
}

TEST_F(WorldSceneJourney, AMonsterWhoseTimeIsOverLeavesTheMap)
{
    signIn();
    ASSERT_TRUE(player().tap("m_homeBG"));
    ASSERT_TRUE(player().runUntil([] { return tilesOfType(WORLD_CITY_MONSTER) > 0; }, kSceneSeconds));
    closeGuide();
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->pendingTileCount(), 0U);

    // The monster nearest the city lies in the window the frame looks after.
    const engine::Vec2 home = WorldNewManager::getInstance()->selfPoint;
    auto& tiles = WorldNewManager::getInstance()->tileRecords;
    WorldCityInfo* nearest = nullptr;
    float best = 0;
    for (auto& [index, tile] : tiles) {
        if (tile.type != WORLD_CITY_MONSTER) {
            continue;
        }
        const engine::Vec2 at = WorldNewManager::getCityPosByCityIndex(index);
        const float distance = std::hypot(at.x - home.x, at.y - home.y);
        if (!nearest || distance < best) {
            nearest = &tile;
            best = distance;
        }
    }
    ASSERT_NE(nearest, nullptr);
    const uint32_t index = nearest->cityIndex;
    const size_t monsters = tilesOfType(WORLD_CITY_MONSTER);
    player().wait(1);
    EXPECT_EQ(tiles[index].type, WORLD_CITY_MONSTER) << "a monster with time left stays";

    tiles[index].monsterEndTime = static_cast<int32_t>(WorldNewManager::getTime()) - 1;
    player().wait(0.5);
    EXPECT_EQ(tiles[index].type, WORLD_CITY_BLANK) << "its time is over: the spot is open ground again";
    EXPECT_EQ(tiles[index].subType, -1);
    EXPECT_EQ(tilesOfType(WORLD_CITY_MONSTER), monsters - 1) << "the other monsters stay";
}

TEST_F(WorldSceneJourney, NamesWithQuotesKeepTheirAreaOnTheNextTrip)
{
    signIn();
    ASSERT_TRUE(player().tap("m_homeBG"));
    ASSERT_TRUE(player().runUntil([] { return tilesOfType(WORLD_CITY_BIG) > 4; }, kSceneSeconds));
    closeGuide();
    ASSERT_TRUE(player().tap("m_homeBG"));
    ASSERT_TRUE(player().runUntil([] { return sceneId() == scene_id::kCity; }, kSceneSeconds));
    player().wait(2);

    // The neighbours take names that a quoting mistake would break the whole area on.
    const std::string quoted = R"(O'Brien "the Bold")";
    const std::string slashed = R"(Back\slash)";
    server().withWorld([&](sandbox::World& world) {
        nlohmann::json& points = world.features["world"]["points"];
        int renamed = 0;
        for (nlohmann::json& point : points) {
            if (!point.value("owner", std::string()).empty() && renamed < 2) {
                point["owner"] = renamed++ == 0 ? quoted : slashed;
            }
        }
        ASSERT_GE(renamed, 2);
    });

    ASSERT_TRUE(player().tap("m_homeBG"));
    ASSERT_TRUE(player().runUntil([] { return GlobalPlatScene::instance() != nullptr; }, kSceneSeconds));
    ASSERT_TRUE(player().runUntil([] { return tilesOfType(WORLD_CITY_RESOURCE) > 0; }, kSceneSeconds))
        << "the area around the quoted names is not lost";
    std::map<std::string, int> owners;
    for (const auto& [index, tile] : WorldNewManager::getInstance()->tileRecords) {
        if (tile.type == WORLD_CITY_BIG) {
            ++owners[tile.ownerName];
        }
    }
    EXPECT_EQ(owners[quoted], 4) << "all four tiles of the city carry the name as it stands";
    EXPECT_EQ(owners[slashed], 4);
    saveShot("world-quoted");
    // The clouds of the passage have parted before the game ends.
    player().wait(3);
}

TEST_F(WorldSceneJourney, TheTutorialsTargetOnTheMapMovesTheCameraOnceAndHoldsTheDrag)
{
    signIn();
    ASSERT_TRUE(player().tap("m_homeBG"));
    ASSERT_TRUE(player().runUntil([] { return GlobalPlatScene::instance() != nullptr; }, kSceneSeconds));
    ASSERT_TRUE(player().runUntil([] { return tilesOfType(WORLD_CITY_RESOURCE) > 0; }, kSceneSeconds));
    closeGuide();
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(player().runUntil([&] { return scene->pendingTileCount() == 0; }, kReplySeconds));
    JXSightDock* camera = scene->getSightDock();
    ASSERT_NE(camera, nullptr);

    // The mine and the monster farthest from the city, so that the camera has a way to go.
    const engine::Vec2 home = WorldNewManager::getInstance()->selfPoint;
    auto farthest = [&home](int type) {
        uint32_t found = 0;
        float best = 0;
        for (const auto& [index, tile] : WorldNewManager::getInstance()->tileRecords) {
            const engine::Vec2 at = WorldNewManager::getCityPosByCityIndex(index);
            const float distance = std::hypot(at.x - home.x, at.y - home.y);
            if (tile.type == type && distance > best) {
                found = index;
                best = distance;
            }
        }
        return found;
    };
    const uint32_t mine = farthest(WORLD_CITY_RESOURCE);
    const uint32_t monster = farthest(WORLD_CITY_MONSTER);
    ASSERT_NE(monster, 0U);
    const engine::Vec2 minePosition = WorldNewManager::getCityPosByCityIndex(mine);
    ASSERT_GT(offCentre(scene, minePosition), 3.0F);

    InstructController* guide = InstructController::share();
    EXPECT_TRUE(guide->moveWorldCamera) << "the tutorial has not steered the world's camera yet";
    EXPECT_FALSE(guide->cameraMovePending);
    camera->movesLocked = false;
    guide->foodTileIndex = -1;
    EXPECT_EQ(scene->getGuideNodeByType("food"), nullptr);
    EXPECT_FALSE(camera->movesLocked) << "no target named: the drag stays as it was";
    EXPECT_TRUE(guide->moveWorldCamera);

    // The first look-up that finds its target slides the camera there and holds the drag; the map asks for no area
    // on the way.
    const size_t areas = server().count<DceWorldOpt>(WorldOp::LoadArea);
    guide->foodTileIndex = static_cast<int32_t>(mine);
    engine::Node* target = scene->getGuideNodeByType("food");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getTag(), static_cast<int>(mine));
    EXPECT_TRUE(camera->movesLocked);
    EXPECT_FALSE(guide->moveWorldCamera);
    player().wait(2);
    EXPECT_LT(offCentre(scene, minePosition), 2.0F) << "the camera slid to the mine";
    EXPECT_EQ(server().count<DceWorldOpt>(WorldOp::LoadArea), areas);

    // The same look-up again finds the mine but leaves the camera where it is.
    scene->gotoTilePtInPlat(home, false, 1.0F, false);
    player().wait(1);
    EXPECT_EQ(scene->getGuideNodeByType("food"), target);
    player().wait(2);
    EXPECT_LT(offCentre(scene, home), 2.0F) << "only the first target found moves the camera";
    EXPECT_EQ(scene->getGuideNodeByType("attack"), nullptr) << "no mine's panel is open";
    EXPECT_TRUE(camera->movesLocked);

    // A monster target draws the pretend enemy's red line to the city, until the tutorial takes it away.
    guide->monsterTileIndex = static_cast<int32_t>(monster);
    scene->getGuideNodeByType("monster");
    ASSERT_NE(scene->getEffectLayer(), nullptr);
    EXPECT_NE(scene->getEffectLayer()->getChildByTag(10086), nullptr);
    scene->makeFakeEnemyPathForGuide(false);
    EXPECT_EQ(scene->getEffectLayer()->getChildByTag(10086), nullptr);

    // Leaving the map lets the next target move the camera again, and asks nothing of the city's camera.
    SceneNewManager::getInstance()->gotoSceneById(scene_id::kCity, false, true, -1);
    ASSERT_TRUE(player().runUntil([] { return sceneId() == scene_id::kCity; }, kSceneSeconds));
    player().wait(2);
    EXPECT_TRUE(guide->moveWorldCamera);
    EXPECT_FALSE(guide->cameraMovePending);
}

} // namespace
} // namespace journey
