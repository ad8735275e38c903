// The city economy against the sandbox over the real socket: upgrades and their build slots, the building-data
// refresh after a refusal, and count-downs when the server's clock is a day off. Where only the city scene would act
// (the end of an upgrade), the journey does what its tick does.
#include "support/Journey.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "sandbox/Player.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"

#include "DceBaseModify.pb.h"
#include "DcePlayerModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/scene/Director.h"

#include <array>
#include <cstdint>
#include <string>

namespace journey {
namespace {

constexpr double kUntilIntakeSeconds = 60;
constexpr double kReplySeconds = 5;
constexpr int64_t kDay = 86400;
/// The veteran's farms: levels 12, 12 and 11 at the first three resource positions.
constexpr int kFirstFarm = 415000100;
constexpr int kSecondFarm = 415000101;
constexpr int kThirdFarm = 415000102;
/// What the farm's step from level 12 to 13 takes, by the building table.
constexpr int kFarmUpgradeSeconds = 4320;
constexpr std::array<int32_t, 4> kFarmUpgradeCost = {28800, 21600, 14400, 11520}; // wood, food, iron, silver

/// The six amounts in the order of the wire's resource list: wood, food, iron, silver, steel, gold.
using Amounts = std::array<int64_t, 6>;

class CityEconomyJourney : public Journey {
protected:
    void SetUp() override
    {
        options.start = "veteran";
        options.player = "Veteran";
        Journey::SetUp();
    }

    /// Until the intake is done, its follow-up requests are answered and the city's buildings are loaded.
    void signIn()
    {
        ASSERT_TRUE(player().runUntil([] { return WorldData::shared()->isInitFinished; }, kUntilIntakeSeconds));
        ASSERT_TRUE(player().runUntil([&] { return server().count<DcePlayerModify>() > 0; }, kReplySeconds));
        player().wait(1);
        // The city scene loads the kept building data at its first tick.
        FunctionBuildingController::getInstance()->loadAndRefreshBuildingData();
        ASSERT_NE(building(kFirstFarm), nullptr);
    }

    static BuildDataInfoFun* building(int id) { return FunctionBuildingController::getInstance()->getFuncBuildingById(id); }

    static Amounts clientAmounts()
    {
        const WorldData& world = *WorldData::shared();
        const ShortageInfo& r = world.resources;
        return {r.wood, r.food, r.iron, r.silver, r.steel, world.playerInfo.gold};
    }

    sandbox::Player serverPlayer()
    {
        sandbox::Player copy;
        const std::string uid = WorldData::shared()->playerInfo.uid;
        server().withWorld([&](sandbox::World& world) {
            if (const sandbox::Player* p = world.player(uid)) {
                copy = *p;
            }
        });
        return copy;
    }

    Amounts serverAmounts()
    {
        const sandbox::Player p = serverPlayer();
        Amounts out{};
        std::copy(p.resources.begin(), p.resources.end(), out.begin());
        return out;
    }

    /// The client's job of a building, or null.
    static const stackInfo* jobOf(int buildingId)
    {
        for (const auto& [qid, queue] : WorldData::shared()->queues) {
            if (queue.key == std::to_string(buildingId)) {
                return &queue;
            }
        }
        return nullptr;
    }

    /// Waits until the sandbox has answered everything the client sent so far.
    void settle()
    {
        const size_t sent = server().requestCount();
        player().wait(1);
        ASSERT_TRUE(player().runUntil([&] { return server().requestCount() == sent; }, kReplySeconds));
        player().wait(1);
    }

    /// Long waits in steps of a second, as the one-second ticks of the game count them.
    void waitLong(double seconds)
    {
        engine::Director& director = engine::Director::getInstance();
        const double interval = director.getAnimationInterval();
        director.setAnimationInterval(1.0);
        player().wait(seconds);
        director.setAnimationInterval(interval);
    }

    /// What the city scene's tick does for an upgrade whose time has passed: apply it, then report it done.
    static void finishUpgradeAsTheCityDoes(int id)
    {
        FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
        BuildDataInfoFun* record = buildings->getFuncBuildingById(id);
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->state, building_state::kUpgrading);
        ASSERT_LE(record->updateTime, WorldData::shared()->getWorldTime());
        record->state = building_state::kUpgraded;
        ASSERT_TRUE(buildings->finishUpgradeOrCreate(id, false));
        buildings->startComplete(id);
    }
};

TEST_F(CityEconomyJourney, AnUpgradeChargesItsCostRunsItsTimerAndRaisesTheLevel)
{
    signIn();
    const Amounts before = clientAmounts();
    ASSERT_EQ(before, serverAmounts());
    ASSERT_EQ(building(kFirstFarm)->level, 12);

    ASSERT_TRUE(FunctionBuildingController::getInstance()->startUpgradeFuncBuilding(kFirstFarm, 0, false));
    const Amounts charged = clientAmounts();
    for (size_t i = 0; i < kFarmUpgradeCost.size(); ++i) {
        EXPECT_EQ(before.at(i) - charged.at(i), kFarmUpgradeCost.at(i)) << "resource " << i;
    }
    settle();
    const auto request = server().last<DceBaseModify>(BaseOp::Upgrade);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->type(), 14);
    EXPECT_EQ(request->bldtype(), 415000);
    EXPECT_EQ(request->pos(), 100);
    EXPECT_EQ(clientAmounts(), serverAmounts()) << "the reply's absolute amounts";

    const stackInfo* job = jobOf(kFirstFarm);
    ASSERT_NE(job, nullptr);
    const sandbox::Player atStart = serverPlayer();
    const int32_t serverEnd = [&] {
        for (const sandbox::Building& b : atStart.buildings) {
            if (b.id() == kFirstFarm) {
                return b.updateTime;
            }
        }
        return 0;
    }();
    EXPECT_EQ(job->updateTime, serverEnd);
    EXPECT_NEAR(job->updateTime - WorldData::shared()->getWorldTime(), kFarmUpgradeSeconds, 3);
    EXPECT_EQ(building(kFirstFarm)->state, building_state::kUpgrading);

    waitLong(kFarmUpgradeSeconds - 10);
    EXPECT_EQ(building(kFirstFarm)->level, 12) << "not before its time";
    waitLong(12);
    finishUpgradeAsTheCityDoes(kFirstFarm);
    settle();
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::FinishBuilding), 1U);
    EXPECT_EQ(building(kFirstFarm)->level, 13);
    EXPECT_EQ(building(kFirstFarm)->state, building_state::kIdle);
    for (const sandbox::Building& b : serverPlayer().buildings) {
        if (b.id() == kFirstFarm) {
            EXPECT_EQ(b.level, 13);
            EXPECT_EQ(b.updateTime, 0);
        }
    }
    const stackInfo* after = jobOf(kFirstFarm);
    EXPECT_TRUE(after == nullptr) << "the slot is free again";
}

TEST_F(CityEconomyJourney, WithEveryBuildSlotBusyTheNextUpgradeIsRefused)
{
    signIn();
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    ASSERT_TRUE(buildings->startUpgradeFuncBuilding(kFirstFarm, 0, false));
    settle();
    ASSERT_TRUE(buildings->startUpgradeFuncBuilding(kSecondFarm, 0, false));
    settle();
    ASSERT_EQ(server().count<DceBaseModify>(BaseOp::Upgrade), 2U);
    const Amounts before = clientAmounts();

    EXPECT_FALSE(buildings->startUpgradeFuncBuilding(kThirdFarm, 0, false));
    settle();
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::Upgrade), 2U) << "nothing was sent";
    EXPECT_EQ(clientAmounts(), before) << "nothing was charged";
    EXPECT_EQ(building(kThirdFarm)->state, building_state::kIdle);
    EXPECT_EQ(building(kThirdFarm)->level, 11);

    // Asked all the same, the server refuses it too and charges nothing.
    DceBaseModify request;
    request.set_type(BaseOp::Upgrade);
    request.set_bldtype(415000);
    request.set_pos(102);
    request.set_queueid(FunctionBuildingController::kNoQueue);
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request);
    settle();
    EXPECT_EQ(serverAmounts(), before);
    for (const sandbox::Building& b : serverPlayer().buildings) {
        if (b.id() == kThirdFarm) {
            EXPECT_EQ(b.level, 11);
            EXPECT_EQ(b.updateTime, 0);
        }
    }
    EXPECT_EQ(clientAmounts(), serverAmounts());
}

TEST_F(CityEconomyJourney, ARefusedUpgradeIsSettledByTheBuildingDataRefresh)
{
    signIn();
    const Amounts before = clientAmounts();
    constexpr int kRefusal = 1001;
    server().refuse<DceBaseModify>(kRefusal, BaseOp::Upgrade);
    ASSERT_TRUE(FunctionBuildingController::getInstance()->startUpgradeFuncBuilding(kFirstFarm, 0, false));
    EXPECT_NE(clientAmounts(), before) << "the client charged at once";
    settle();
    settle();
    EXPECT_GE(server().count<DceBaseModify>(BaseOp::RefreshBuildings), 1U) << "the refusal asked for the building data";
    EXPECT_EQ(building(kFirstFarm)->level, 12);
    EXPECT_EQ(building(kFirstFarm)->state, building_state::kIdle);
    EXPECT_EQ(building(kFirstFarm)->updateTime, 0);
    EXPECT_EQ(clientAmounts(), before) << "the refresh restored the resources";
    EXPECT_EQ(clientAmounts(), serverAmounts());
    EXPECT_EQ(jobOf(kFirstFarm), nullptr) << "the slot is free";
}

class ServerClockADayAhead : public CityEconomyJourney {
protected:
    void SetUp() override
    {
        options.sandboxClockOffset = kDay;
        CityEconomyJourney::SetUp();
    }
};

TEST_F(ServerClockADayAhead, AnUpgradesCountDownIsItsBuildTime)
{
    signIn();
    ASSERT_TRUE(FunctionBuildingController::getInstance()->startUpgradeFuncBuilding(kFirstFarm, 0, false));
    settle();
    const stackInfo* job = jobOf(kFirstFarm);
    ASSERT_NE(job, nullptr);
    const int32_t left = job->updateTime - WorldData::shared()->getWorldTime();
    EXPECT_NEAR(left, kFarmUpgradeSeconds, 3) << "counted on the server's clock, not the device's";
    EXPECT_NEAR(building(kFirstFarm)->updateTime - WorldData::shared()->getWorldTime(), kFarmUpgradeSeconds, 3);
    waitLong(kFarmUpgradeSeconds + 2);
    finishUpgradeAsTheCityDoes(kFirstFarm);
    settle();
    EXPECT_EQ(building(kFirstFarm)->level, 13);
    for (const sandbox::Building& b : serverPlayer().buildings) {
        if (b.id() == kFirstFarm) {
            EXPECT_EQ(b.level, 13) << "the server agrees the time was up";
        }
    }
}

} // namespace
} // namespace journey
