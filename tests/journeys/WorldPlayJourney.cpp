// The world map played by taps alone: the world button leads to the map, and a tap on a mine near the city opens
// its panel beside it, offering to gather.
#include "support/Journey.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNumberText.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "controller/world/WorldTypes.h"
#include "event/schema/RequestOperations.h"
#include "model/MarchInfo.h"
#include "model/ShortageInfo.h"
#include "model/WorldCityInfo.h"
#include "model/WorldData.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/NewBaseTileInfo.h"
#include "scene/world/ResourceTilePanel.h"

#include "sandbox/Player.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"

#include "DcePlayerModify.pb.h"
#include "DceWorldOpt.pb.h"

#include "engine/scene/Director.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace journey {
namespace {

constexpr double kUntilIntakeSeconds = 60;
constexpr double kSceneSeconds = 10;
constexpr double kReplySeconds = 5;
constexpr double kMarchSeconds = 600;
constexpr double kGatherSeconds = 7200;
constexpr int32_t kWoodMine = 0;
constexpr int32_t kSilverMine = 3;

class WorldPlayJourney : public Journey {
protected:
    void SetUp() override
    {
        options.start = "veteran";
        options.player = "Veteran";
        Journey::SetUp();
    }

    void signIn()
    {
        // The sign-in of this run has come through once the sandbox has seen its first request of the player.
        ASSERT_TRUE(player().runUntil([&] { return server().count<DcePlayerModify>() > 0; }, kUntilIntakeSeconds));
        ASSERT_TRUE(player().runUntil([] { return WorldData::shared()->isInitFinished; }, kUntilIntakeSeconds));
        ASSERT_TRUE(player().runUntil([&] { return player().find("RVLoadScene") == nullptr; }, kUntilIntakeSeconds));
        player().wait(3);
    }

    void closeGuide()
    {
        for (int page = 0; page < 6 && player().find("PopupGuideWindow"); ++page) {
            player().tapAt({320, 300});
            player().wait(3);
        }
        ASSERT_EQ(player().find("PopupGuideWindow"), nullptr);
    }

    void enterWorld()
    {
        signIn();
        ASSERT_TRUE(player().tap("m_homeBG"));
        ASSERT_TRUE(player().runUntil([] { return GlobalPlatScene::instance() != nullptr; }, kSceneSeconds));
        ASSERT_TRUE(player().runUntil(
            [] {
                for (const auto& [index, tile] : WorldNewManager::getInstance()->tileRecords) {
                    if (tile.type == WORLD_CITY_RESOURCE) {
                        return true;
                    }
                }
                return false;
            },
            kSceneSeconds));
        closeGuide();
        player().wait(2);
    }

    /// Taps the free mine nearest the city and waits until its panel offers to gather; the mine's index.
    uint32_t openMinePanel()
    {
        GlobalPlatScene* scene = GlobalPlatScene::instance();
        EXPECT_NE(scene, nullptr);
        if (!scene) {
            return 0;
        }
        const uint32_t mine = mineOnScreen(scene);
        EXPECT_NE(mine, 0U) << "a mine is on the screen around the city";
        player().tapAt(screenPointOf(scene, mine));
        EXPECT_TRUE(player().waitFor("ResourceTilePanel")) << "the mine's panel opens";
        auto* panel = dynamic_cast<ResourceTilePanel*>(player().find("ResourceTilePanel"));
        EXPECT_NE(panel, nullptr);
        if (panel) {
            EXPECT_TRUE(
                player().runUntil([&] { return panel->getButtonState(1) == TILE_BTN_STATE::kOccupy; }, kReplySeconds))
                << "a free mine offers to gather";
        }
        // The panel has grown to its size and heard the mine's details.
        player().wait(1);
        return mine;
    }

    static int64_t resourceTotal()
    {
        const ShortageInfo& r = WorldData::shared()->resources;
        return int64_t{r.wood} + r.food + r.iron + r.silver;
    }

    /// The own march bound for that tile; empty when there is none.
    static std::string ownMarchTo(uint32_t index)
    {
        for (const auto& [id, march] : WorldNewManager::getInstance()->marches) {
            if (march.targetIndex == static_cast<int32_t>(index) && march.ownerType == MarchInfo::kOwnMarch) {
                return id;
            }
        }
        return {};
    }

    static int marchState(const std::string& id)
    {
        const auto& marches = WorldNewManager::getInstance()->marches;
        const auto found = marches.find(id);
        return found == marches.end() ? -1 : static_cast<int>(found->second.state);
    }

    /// Where a tile's centre stands on the screen.
    static engine::Vec2 screenPointOf(GlobalPlatScene* scene, uint32_t index)
    {
        return scene->getTileMap()->convertToWorldSpace(GlobalPlatScene::mapPointOfIndex(index));
    }

    /// The tile on the open middle of the screen nearest the own city that passes `wanted`; 0 when none is shown.
    template <class Wanted>
    static uint32_t tileOnScreen(GlobalPlatScene* scene, Wanted wanted)
    {
        const engine::Size screen = engine::Director::getInstance().getWinSize();
        const engine::Vec2 home = WorldNewManager::getInstance()->selfPoint;
        uint32_t best = 0;
        float bestDistance = std::numeric_limits<float>::max();
        for (const auto& [index, tile] : WorldNewManager::getInstance()->tileRecords) {
            if (!wanted(tile)) {
                continue;
            }
            const engine::Vec2 at = screenPointOf(scene, index);
            // Clear of the HUD's bars at the top and bottom, and of the screen's edges.
            if (at.x < 80 || at.x > screen.width - 80 || at.y < 250 || at.y > screen.height - 250) {
                continue;
            }
            const engine::Vec2 p = WorldNewManager::getCityPosByCityIndex(index);
            const float d = std::hypot(p.x - home.x, p.y - home.y);
            if (d < bestDistance) {
                bestDistance = d;
                best = index;
            }
        }
        return best;
    }

    /// The wood, food, iron or silver mine nearest the own city on the screen.
    static uint32_t mineOnScreen(GlobalPlatScene* scene)
    {
        return tileOnScreen(scene, [](const WorldCityInfo& tile) {
            return tile.type == WORLD_CITY_RESOURCE && tile.resourceKind >= kWoodMine &&
                   tile.resourceKind <= kSilverMine;
        });
    }

    /// The sandbox's record of the veteran.
    template <class Change>
    void changeVeteran(Change change)
    {
        server().withWorld([&](sandbox::World& world) {
            for (auto& [uid, p] : world.players) {
                if (p.name == "Veteran") {
                    change(p);
                }
            }
        });
    }

    std::string text(std::string_view name)
    {
        auto* label = dynamic_cast<RVLabel*>(player().find(name));
        return label ? label->getString() : std::string();
    }

    /// Sends the troops that the dispatch window chose and waits until the window has gone.
    void dispatchFromWindow(uint32_t target)
    {
        ASSERT_TRUE(player().waitFor("FightWindow/m_marchBtn", kSceneSeconds)) << "the dispatch window opens";
        const size_t sent = server().count<DceWorldOpt>(WorldOp::SendMarch);
        ASSERT_TRUE(player().tap("FightWindow/m_marchBtn"));
        ASSERT_TRUE(
            player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::SendMarch) > sent; }, kReplySeconds));
        const auto request = server().last<DceWorldOpt>(WorldOp::SendMarch);
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->gridid(), static_cast<int32_t>(target));
        ASSERT_TRUE(player().runUntil([&] { return player().find("FightWindow") == nullptr; }, kReplySeconds))
            << "an accepted march closes the window";
    }
};

TEST_F(WorldPlayJourney, ATapOnAMineOpensItsPanelWithGatheringOffered)
{
    enterWorld();
    openMinePanel();
    EXPECT_NE(player().find("ResourceTilePanel/m_btnNode1"), nullptr);
}

TEST_F(WorldPlayJourney, AMineIsGatheredByTapsAndTheResourcesRise)
{
    enterWorld();
    const uint32_t mine = openMinePanel();
    const int64_t before = resourceTotal();

    // Gather opens the dispatch window over the map; its march button sends the troops it has chosen.
    ASSERT_TRUE(player().tap("ResourceTilePanel/m_btnNode1"));
    dispatchFromWindow(mine);
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_EQ(server().last<DceWorldOpt>(WorldOp::SendMarch)->marchuse().marchtype(), MarchType::Gather);

    // The march is on the map, walks to the mine, gathers there and comes home.
    std::string id;
    ASSERT_TRUE(player().runUntil([&] { return !(id = ownMarchTo(mine)).empty(); }, kReplySeconds));
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(player().runUntil(
        [&] {
            const auto& marches = WorldNewManager::getInstance()->marches;
            const auto found = marches.find(id);
            return found != marches.end() && scene->getMarchInfoPoint(found->second).x != -1;
        },
        kReplySeconds))
        << "the march is drawn on its line";

    // Its panel makes the camera follow it: the whole map moves, so the march stays on its line at the centre.
    scene->onTroopInfoShow(id, true);
    ASSERT_TRUE(scene->isFollowingMarch());
    player().wait(0.5);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);
    const engine::Vec2 onScreen = scene->getEffectLayer()->convertToWorldSpace(
        scene->getMarchInfoPoint(WorldNewManager::getInstance()->marches[id]));
    EXPECT_NEAR(onScreen.x, centre.x, 4);
    EXPECT_NEAR(onScreen.y, centre.y, 4);
    EXPECT_EQ(scene->getEffectLayer()->getPosition(), engine::Vec2()) << "the marches stay on the map";
    scene->cancelMarchFollow(false);

    ASSERT_TRUE(player().runUntil([&] { return marchState(id) == march_state::kAtTarget; }, kMarchSeconds))
        << "the march arrives and gathers";
    ASSERT_TRUE(player().runUntil([&] { return marchState(id) == march_state::kReturning; }, kGatherSeconds))
        << "a full load turns it home";
    ASSERT_TRUE(player().runUntil([&] { return !WorldNewManager::getInstance()->marches.contains(id); }, kMarchSeconds))
        << "the march reaches the city";

    // What it brought is in the store, and the bar at the top says so.
    ASSERT_TRUE(player().runUntil([&] { return resourceTotal() > before; }, kReplySeconds)) << "the resources rise";
    player().wait(1);
    const ShortageInfo& shown = WorldData::shared()->resources;
    for (const auto& [name, amount] : {std::pair{"m_wood", shown.wood}, std::pair{"m_food", shown.food},
                                       std::pair{"m_iron", shown.iron}, std::pair{"m_stone", shown.silver}}) {
        auto* label = dynamic_cast<RVLabel*>(player().find(std::string("UIMainScence/") + name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->getString(), RV_ITOA_K(amount)) << name;
    }
}

TEST_F(WorldPlayJourney, DISABLED_AMonsterIsAttackedByTapsAndPaysItsReward)
{
    enterWorld();
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    ASSERT_NE(scene, nullptr);
    // The weakest monster on the screen, nearest the city.
    uint32_t monster = 0;
    for (int32_t level = 1; level <= 10 && monster == 0; ++level) {
        monster = tileOnScreen(scene, [level](const WorldCityInfo& tile) {
            return tile.type == WORLD_CITY_MONSTER && tile.monster.level == level && tile.monster.lifeCount > 0;
        });
    }
    ASSERT_NE(monster, 0U) << "a monster is on the screen around the city";
    const int32_t level = WorldNewManager::getInstance()->tileRecords[monster].monster.level;
    const int32_t lives = WorldNewManager::getInstance()->tileRecords[monster].monster.lifeCount;
    const int32_t stamina = WorldNewManager::getInstance()->stamina;
    const int32_t food = WorldData::shared()->resources.food;

    player().tapAt(screenPointOf(scene, monster));
    ASSERT_TRUE(player().waitFor("MonsterInfoShowWindow/m_attackBtn")) << "the monster's window opens";
    ASSERT_TRUE(player().tap("MonsterInfoShowWindow/m_attackBtn"));
    dispatchFromWindow(monster);
    if (HasFatalFailure()) {
        return;
    }
    const int32_t cost = WorldData::shared()->worldConfig.monsterStaminaCost;
    ASSERT_GT(cost, 0);
    EXPECT_TRUE(
        player().runUntil([&] { return WorldNewManager::getInstance()->stamina == stamina - cost; }, kReplySeconds))
        << "the attack costs the stamina the window named";

    // The march fights the monster, which loses a life, and the reward is the player's.
    ASSERT_TRUE(player().runUntil([&] { return WorldData::shared()->resources.food > food; }, kMarchSeconds))
        << "the won fight pays its reward";
    EXPECT_EQ(WorldData::shared()->resources.food, food + 500 * level);
    int64_t stored = 0;
    changeVeteran([&](sandbox::Player& p) { stored = p.resource(sandbox::Resource::Food); });
    EXPECT_EQ(stored, WorldData::shared()->resources.food) << "the server keeps the reward too";
    player().wait(1);
    EXPECT_EQ(text("UIMainScence/m_food"), RV_ITOA_K(WorldData::shared()->resources.food));
    const auto& tiles = WorldNewManager::getInstance()->tileRecords;
    const auto tile = tiles.find(monster);
    if (tile != tiles.end() && tile->second.type == WORLD_CITY_MONSTER) {
        EXPECT_EQ(tile->second.monster.lifeCount, lives - 1);
    }
}

TEST_F(WorldPlayJourney, DISABLED_WithTooLittleStaminaTheAttackIsRefused)
{
    signIn();
    changeVeteran([&](sandbox::Player& p) {
        p.stamina = 0;
        p.lastStaminaTime = static_cast<int32_t>(WorldNewManager::getTime());
    });
    restart();
    enterWorld();
    ASSERT_EQ(WorldNewManager::getInstance()->stamina, 0);
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    ASSERT_NE(scene, nullptr);
    const uint32_t monster =
        tileOnScreen(scene, [](const WorldCityInfo& tile) { return tile.type == WORLD_CITY_MONSTER; });
    ASSERT_NE(monster, 0U);

    const size_t sent = server().count<DceWorldOpt>(WorldOp::SendMarch);
    player().tapAt(screenPointOf(scene, monster));
    ASSERT_TRUE(player().waitFor("MonsterInfoShowWindow/m_attackBtn"));
    ASSERT_TRUE(player().tap("MonsterInfoShowWindow/m_attackBtn"));
    player().wait(1);
    EXPECT_EQ(player().find("FightWindow"), nullptr) << "no dispatch window opens";
    EXPECT_EQ(server().count<DceWorldOpt>(WorldOp::SendMarch), sent) << "nothing is sent";
    EXPECT_NE(player().find("MonsterInfoShowWindow"), nullptr) << "the window stays for another choice";
}

TEST_F(WorldPlayJourney, DISABLED_ACityIsScoutedByTapsForTheCostShown)
{
    enterWorld();
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    ASSERT_NE(scene, nullptr);
    const std::string own = WorldData::shared()->playerInfo.name;
    const uint32_t city = tileOnScreen(scene, [&](const WorldCityInfo& tile) {
        return tile.type == WORLD_CITY_BIG && !tile.ownerName.empty() && tile.ownerName != own;
    });
    ASSERT_NE(city, 0U) << "a neighbour's city is on the screen";

    player().tapAt(screenPointOf(scene, city));
    ASSERT_TRUE(player().waitFor("CityTilePanel")) << "the city's panel opens";
    auto* panel = dynamic_cast<NewBaseTileInfo*>(player().find("CityTilePanel"));
    ASSERT_NE(panel, nullptr);
    unsigned scout = 0;
    ASSERT_TRUE(player().runUntil(
        [&] {
            for (unsigned slot = 1; slot <= 6; ++slot) {
                if (panel->getButtonState(slot) == TILE_BTN_STATE::kScout) {
                    scout = slot;
                }
            }
            return scout != 0;
        },
        kReplySeconds))
        << "a rival's city offers scouting";
    ASSERT_TRUE(player().tap("CityTilePanel/m_btnNode" + std::to_string(scout)));

    ASSERT_TRUE(player().waitFor("ScoutPanel/m_cost")) << "the scout window shows its cost";
    ASSERT_TRUE(player().runUntil([&] { return !text("ScoutPanel/m_cost").empty(); }, kReplySeconds));
    player().wait(1);
    const int cost = std::stoi(text("ScoutPanel/m_cost"));
    ASSERT_GT(cost, 0);
    const int32_t silver = WorldData::shared()->resources.silver;
    const size_t sent = server().count<DceWorldOpt>(WorldOp::SendMarch);
    ASSERT_TRUE(player().tap("ScoutPanel/m_btnScout"));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::SendMarch) > sent; }, kReplySeconds));
    EXPECT_EQ(server().last<DceWorldOpt>(WorldOp::SendMarch)->marchuse().marchtype(), MarchType::Scout);
    ASSERT_TRUE(
        player().runUntil([&] { return WorldData::shared()->resources.silver == silver - cost; }, kReplySeconds))
        << "the scouts cost what the window showed";
    int64_t stored = 0;
    changeVeteran([&](sandbox::Player& p) { stored = p.resource(sandbox::Resource::Silver); });
    EXPECT_EQ(stored, silver - cost);
}

TEST_F(WorldPlayJourney, TheMinimapButtonOpensTheMinimapOverTheMap)
{
    enterWorld();
    ASSERT_TRUE(player().tap("m_miniBG"));
    ASSERT_TRUE(player().waitFor("MinimapView")) << "the minimap opens as a page";
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->isMiniPlatModel());
    ASSERT_NE(scene->getSightDock(), nullptr);
    EXPECT_TRUE(scene->getSightDock()->movesLocked) << "the map under the page does not pan";
}

} // namespace
} // namespace journey
