// The destroyed city in the running game: the world push that reports it puts the notice over the city, and its
// button asks the sandbox, once, to rebuild the city elsewhere and takes the player there.
#include "support/Journey.h"

#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"

#include "DceWorldOpt.pb.h"
#include "DseWorldPush.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

namespace journey {
namespace {

constexpr double kUntilIntakeSeconds = 60;
/// The world push of a destroyed city.
constexpr int kCityDestroyed = 43;

class CityCrashJourney : public Journey {
protected:
    void SetUp() override
    {
        options.start = "veteran";
        options.player = "Ruined";
        Journey::SetUp();
    }
};

TEST_F(CityCrashJourney, ADestroyedCityIsRebuiltWithTheNoticesButton)
{
    ASSERT_TRUE(player().runUntil([] { return WorldData::shared()->isInitFinished; }, kUntilIntakeSeconds));
    // The city is not shown: setting its scene id stands for the switch, which the notice waits for.
    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kCity);

    DseWorldPush destroyed;
    destroyed.set_type(kCityDestroyed);
    server().push(destroyed);
    ASSERT_TRUE(player().waitFor("CityCrashView/m_buttonRebuild", 5));

    // The sandbox rebuilds the city where it stood; the client believes it elsewhere, so that a map opened on the
    // place the client held, and not on the one the server names, would show.
    WorldNewManager::getInstance()->selfPoint = WorldNewManager::getCityPosByCityIndex(1);
    ASSERT_TRUE(player().tap("CityCrashView/m_buttonRebuild"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::RebuildCity) == 1; }, 5));
    ASSERT_TRUE(player().runUntil([&] { return !player().find("CityCrashView"); }, 5)) << "the notice goes";
    EXPECT_EQ(server().count<DceWorldOpt>(WorldOp::RebuildCity), 1) << "one request for one tap";
    int32_t rebuilt = -1;
    server().withWorld([&](sandbox::World& world) {
        if (const sandbox::Player* own = world.player(WorldData::shared()->playerInfo.uid)) {
            rebuilt = own->cityGrid;
        }
    });
    ASSERT_NE(rebuilt, 1);
    EXPECT_EQ(WorldNewManager::getInstance()->pendingMoveIndex, rebuilt) << "the world map is to open on the new city";
    EXPECT_EQ(WorldNewManager::getInstance()->selfPoint, WorldNewManager::getCityPosByCityIndex(rebuilt))
        << "the own city stands where the server rebuilt it";
}

} // namespace
} // namespace journey
