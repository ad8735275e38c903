// The world map played by taps alone: the world button leads to the map, and a tap on a mine near the city opens
// its panel beside it, offering to gather.
#include "support/Journey.h"

#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "controller/world/WorldTypes.h"
#include "event/schema/RequestOperations.h"
#include "model/WorldCityInfo.h"
#include "model/WorldData.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/ResourceTilePanel.h"

#include "sandbox/Server.h"

#include "DcePlayerModify.pb.h"
#include "DceWorldOpt.pb.h"

#include "engine/scene/Director.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace journey {
namespace {

constexpr double kUntilIntakeSeconds = 60;
constexpr double kSceneSeconds = 10;
constexpr double kReplySeconds = 5;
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
        ASSERT_TRUE(player().runUntil([] { return WorldData::shared()->isInitFinished; }, kUntilIntakeSeconds));
        ASSERT_TRUE(player().runUntil([&] { return server().count<DcePlayerModify>() > 0; }, kReplySeconds));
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

    /// Where a tile's centre stands on the screen.
    static engine::Vec2 screenPointOf(GlobalPlatScene* scene, uint32_t index)
    {
        return scene->getTileMap()->convertToWorldSpace(GlobalPlatScene::mapPointOfIndex(index));
    }

    /// The wood, food, iron or silver mine on the open middle of the screen nearest the own city; 0 when none is shown.
    static uint32_t mineOnScreen(GlobalPlatScene* scene)
    {
        const engine::Size screen = engine::Director::getInstance().getWinSize();
        const engine::Vec2 home = WorldNewManager::getInstance()->selfPoint;
        uint32_t best = 0;
        float bestDistance = std::numeric_limits<float>::max();
        for (const auto& [index, tile] : WorldNewManager::getInstance()->tileRecords) {
            if (tile.type != WORLD_CITY_RESOURCE || tile.resourceKind < kWoodMine || tile.resourceKind > kSilverMine) {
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
};

TEST_F(WorldPlayJourney, ATapOnAMineOpensItsPanelWithGatheringOffered)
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
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    ASSERT_NE(scene, nullptr);

    const uint32_t mine = mineOnScreen(scene);
    ASSERT_NE(mine, 0U) << "a mine is on the screen around the city";

    // The tap on the mine opens its panel beside it; its first button gathers.
    player().tapAt(screenPointOf(scene, mine));
    ASSERT_TRUE(player().waitFor("ResourceTilePanel")) << "the mine's panel opens";
    auto* panel = dynamic_cast<ResourceTilePanel*>(player().find("ResourceTilePanel"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(player().runUntil([&] { return panel->getButtonState(1) == TILE_BTN_STATE::kOccupy; }, kReplySeconds))
        << "a free mine offers to gather";
    EXPECT_NE(player().find("ResourceTilePanel/m_btnNode1"), nullptr);
}

} // namespace
} // namespace journey
