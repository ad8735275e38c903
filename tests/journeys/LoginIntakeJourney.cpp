// The login intake against the sandbox over the real socket: what the veteran's snapshot and pushes leave in the
// game's state, and the world clock when the server's clock differs from the device's.
#include "support/Journey.h"

#include "Ext/RVUsualMeths.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"

#include "DceInit.pb.h"
#include "DcePlayerModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Clock.h"

#include <cmath>
#include <cstdlib>

namespace journey {
namespace {

/// The logos, the opening story and the loading gate, with room for the sign-in and the intake.
constexpr double kUntilIntakeSeconds = 60;
constexpr int64_t kDay = 86400;

class LoginIntakeJourney : public Journey {
protected:
    void SetUp() override
    {
        options.start = "veteran";
        options.player = "Veteran";
        Journey::SetUp();
    }

    bool untilIntake()
    {
        return player().runUntil([] { return WorldData::shared()->isInitFinished; }, kUntilIntakeSeconds);
    }
};

TEST_F(LoginIntakeJourney, TheVeteransSnapshotFillsThePlayerAndTheCity)
{
    ASSERT_TRUE(untilIntake());
    const WorldData& world = *WorldData::shared();
    const PlayerDataInfo& me = world.playerInfo;
    EXPECT_EQ(me.name, "Veteran");
    EXPECT_EQ(me.level, 22);
    EXPECT_EQ(me.vipScore, 5000);
    EXPECT_FALSE(me.uid.empty());
    EXPECT_EQ(me.serverId, 1);
    EXPECT_EQ(me.viewServerId, 1);
    EXPECT_GT(me.protectEndTime, world.getWorldTime()) << "the shield of the snapshot's states";
    EXPECT_EQ(world.worldConfig.staminaMax, 100);
    EXPECT_GT(world.worldConfig.cityDefenceValue, 0);
    EXPECT_EQ(world.pushSettings.size(), 4U);
    EXPECT_EQ(world.chatBlockList.entries.size(), 1U);
    EXPECT_TRUE(world.chatBlockList.loaded);
    EXPECT_FALSE(world.worldConfig.marchValues == decltype(world.worldConfig.marchValues){})
        << "the server's configuration groups reached the world values";

    // One frame a step after the completion, then the follow-up requests.
    ASSERT_TRUE(player().runUntil([&] { return server().count<DcePlayerModify>() > 0; }, 5));
    EXPECT_EQ(server().last<DcePlayerModify>()->type(), PlayerOp::ActiveEffects);
}

class ServerClockAhead : public LoginIntakeJourney {
protected:
    void SetUp() override
    {
        options.sandboxClockOffset = kDay;
        LoginIntakeJourney::SetUp();
    }
};

TEST_F(ServerClockAhead, TheWorldTimeIsTheServersNotTheDevices)
{
    // The device's clock in whole seconds; the sandbox's is a day ahead of it.
    const auto deviceNow = [] { return static_cast<int64_t>(std::floor(engine::Clock::get().wallSeconds())); };
    const int64_t beforeIntake = deviceNow();
    ASSERT_TRUE(untilIntake());
    const int64_t device = deviceNow();
    const int64_t world = WorldData::shared()->getWorldTime();
    // The intake's reply carries the sandbox's time when it answered: after the sign-in began and no later than now,
    // on the sandbox's clock. The client takes it in within the settled frame of the answer.
    EXPECT_GE(world, beforeIntake + kDay) << "the server's clock, not the device's";
    EXPECT_LE(world, device + kDay);
    player().wait(30);
    EXPECT_EQ(WorldData::shared()->getWorldTime() - world, deviceNow() - device)
        << "the world clock runs on from the sync";
}

} // namespace
} // namespace journey
