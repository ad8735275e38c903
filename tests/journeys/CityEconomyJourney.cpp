// The city economy against the sandbox over the real socket: upgrades and their build slots, the building-data
// refresh after a refusal, and count-downs when the server's clock is a day off. The end of an upgrade is the city
// scene's tick.
#include "support/Journey.h"

#include "controller/city/CommanderControl.h"
#include "controller/city/EffectStatusControl.h"
#include "controller/city/EquipController.h"
#include "controller/city/ForcesController.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ScienceNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/city/VipControl.h"
#include "controller/main/MainManagerController.h"
#include "host/JavaSide.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "sandbox/Player.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"

#include "DceBaseModify.pb.h"
#include "DceEquipGain.pb.h"
#include "DceEquipUp.pb.h"
#include "DceEquipWear.pb.h"
#include "DcePlayerModify.pb.h"
#include "DseArmyList.pb.h"
#include "DseHeartbeat.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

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
/// A job's end is seen at the next of the client's ticks after it.
constexpr double kTickSlackSeconds = 3;

/// The last marker of `settle` that reached the game; written on the main thread, where frames are handled.
int g_markerSeen = 0;

/// The six amounts in the order of the wire's resource list: wood, food, iron, silver, steel, gold.
using Amounts = std::array<int64_t, 6>;
constexpr size_t kFood = 1;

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
        // The loading scene hands over to the city once its bar has filled.
        ASSERT_TRUE(player().runUntil([&] { return player().find("RVLoadScene") == nullptr; }, kUntilIntakeSeconds));
        settle();
        // The city scene loads the kept building data at its first tick.
        FunctionBuildingController::getInstance()->loadAndRefreshBuildingData();
        ASSERT_NE(building(kFirstFarm), nullptr);
    }

    static BuildDataInfoFun* building(int id)
    {
        return FunctionBuildingController::getInstance()->getFuncBuildingById(id);
    }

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

    /// Client and sandbox hold the same amounts.
    ::testing::AssertionResult agree() { return same(clientAmounts(), serverAmounts()); }

    /// The same amounts, but that the army eats its upkeep by the second, on both sides from starts a frame apart:
    /// over a few seconds, or between the two sides, the food may lie one apart.
    static ::testing::AssertionResult same(const Amounts& a, const Amounts& b)
    {
        Amounts withoutFood = a;
        withoutFood.at(kFood) = b.at(kFood);
        if (withoutFood == b && std::abs(a.at(kFood) - b.at(kFood)) <= 1) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << ::testing::PrintToString(a) << " and " << ::testing::PrintToString(b);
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

    /// The sandbox's running job of a building, or null.
    static const sandbox::Queue* serverJobOf(const sandbox::Player& p, int buildingId)
    {
        for (const sandbox::Queue& q : p.queues) {
            if (q.updateTime != 0 && q.bldType * 1000 + q.bldPos == buildingId) {
                return &q;
            }
        }
        return nullptr;
    }

    /// What the client's clock has left of a job that ends at `end`. The client counts down on its own clock, which
    /// it set from the intake's reply and which may trail the sandbox's by the frames of that reply: a wait for a
    /// job's end is what the client has left.
    static double clientLeft(int32_t end) { return end - WorldData::shared()->getWorldTime(); }

    /// The sandbox's clock: the stepped clock that the game's frames move, read between frames.
    static int64_t sandboxNow() { return static_cast<int64_t>(std::floor(engine::Clock::get().wallSeconds())); }

    /// Waits until the sandbox has answered everything the client sent so far, and the client has taken in the
    /// answers and sent whatever they led to: the sandbox handles a link's requests in order, and a marker pushed
    /// after them arrives after their replies.
    void settle()
    {
        NetManager* net = NetManager::getInstance();
        net->RegisterHandle(kMarkerId, [](int, int index, unsigned int, std::string&) { g_markerSeen = index; });
        const std::string uid = WorldData::shared()->playerInfo.uid;
        int32_t lastSent = -1;
        while (lastSent != net->getNextSequence() - 1) {
            lastSent = net->getNextSequence() - 1;
            ASSERT_TRUE(player().runUntil(
                [&] {
                    const std::vector<sandbox::WireEvent> wire = server().wire();
                    return std::any_of(wire.begin(), wire.end(), [&](const sandbox::WireEvent& e) {
                        return e.kind == sandbox::WireEvent::Kind::Request &&
                               static_cast<int32_t>(e.sequence) >= lastSent;
                    });
                },
                kReplySeconds))
                << "the sandbox never saw request #" << lastSent;
            const int marker = ++m_marker;
            server().pushRaw(kMarkerId, static_cast<uint32_t>(marker), DseHeartbeat{}, uid);
            ASSERT_TRUE(player().runUntil([&] { return g_markerSeen == marker; }, kReplySeconds))
                << "the marker pushed after the replies never came";
        }
    }

    /// Long waits in the longest frames that the game still counts whole. Every few seconds the answers are let in
    /// at the usual frame rate, as real time would, so that the link stays alive.
    void waitLong(double seconds)
    {
        constexpr double kChunk = 10;
        engine::Director& director = engine::Director::getInstance();
        const double interval = director.getAnimationInterval();
        const double until = engine::Clock::get().wallSeconds() + seconds;
        for (double left = seconds; left > 0 && !HasFatalFailure(); left = until - engine::Clock::get().wallSeconds()) {
            director.setAnimationInterval(engine::Director::kMaxFrameDelta);
            player().wait(std::min(kChunk, std::floor(left)));
            director.setAnimationInterval(interval);
            settle();
        }
    }

    /// Until the city scene's tick has ended an upgrade whose time has passed: applied, and reported done.
    void finishedByTheCity(int id)
    {
        FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
        ASSERT_NE(buildings->getFuncBuildingById(id), nullptr);
        ASSERT_LE(buildings->getFuncBuildingById(id)->updateTime, WorldData::shared()->getWorldTime());
        ASSERT_TRUE(player().runUntil(
            [&] {
                const BuildDataInfoFun* record = buildings->getFuncBuildingById(id);
                return record && record->state == building_state::kIdle;
            },
            kReplySeconds));
    }

    /// A message id that neither side uses, for the marker of `settle`.
    static constexpr uint16_t kMarkerId = 9999;
    int m_marker = 0;
};

TEST_F(CityEconomyJourney, AnUpgradeChargesItsCostRunsItsTimerAndRaisesTheLevel)
{
    signIn();
    const Amounts before = clientAmounts();
    ASSERT_TRUE(same(before, serverAmounts()));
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
    EXPECT_EQ(std::to_string(request->bldid()), building(kFirstFarm)->uuid);
    EXPECT_EQ(request->pos(), 100);
    EXPECT_TRUE(agree()) << "the reply's absolute amounts";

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
    // The job runs on the sandbox's clock, to the second.
    const sandbox::Queue* slot = serverJobOf(atStart, kFirstFarm);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->updateTime - slot->startTime, kFarmUpgradeSeconds);
    EXPECT_EQ(slot->updateTime, serverEnd);
    EXPECT_EQ(building(kFirstFarm)->state, building_state::kUpgrading);

    const int32_t end = job->updateTime;
    waitLong(clientLeft(end) - 10);
    EXPECT_EQ(building(kFirstFarm)->level, 12) << "not before its time";
    waitLong(clientLeft(end) + kTickSlackSeconds);
    finishedByTheCity(kFirstFarm);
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
    EXPECT_TRUE(same(clientAmounts(), before)) << "nothing was charged";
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
    EXPECT_TRUE(same(serverAmounts(), before));
    for (const sandbox::Building& b : serverPlayer().buildings) {
        if (b.id() == kThirdFarm) {
            EXPECT_EQ(b.level, 11);
            EXPECT_EQ(b.updateTime, 0);
        }
    }
    EXPECT_TRUE(agree());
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
    const int settled = building(kFirstFarm)->state;
    EXPECT_TRUE(settled == building_state::kIdleSettled || settled == building_state::kIdle)
        << "settled idle, which the city's tick then shows as idle: " << settled;
    EXPECT_EQ(building(kFirstFarm)->updateTime, 0);
    EXPECT_TRUE(same(clientAmounts(), before)) << "the refresh restored the resources";
    EXPECT_TRUE(agree());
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
    // The sandbox's clock, a day ahead of the device's, before anything was signed in.
    const auto serverNow = [] { return static_cast<int64_t>(std::floor(engine::Clock::get().wallSeconds())) + kDay; };
    const int64_t beforeSignIn = serverNow();
    signIn();
    ASSERT_TRUE(FunctionBuildingController::getInstance()->startUpgradeFuncBuilding(kFirstFarm, 0, false));
    settle();
    const stackInfo* job = jobOf(kFirstFarm);
    ASSERT_NE(job, nullptr);
    const sandbox::Player atStart = serverPlayer();
    const sandbox::Queue* slot = serverJobOf(atStart, kFirstFarm);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->updateTime - slot->startTime, kFarmUpgradeSeconds);
    EXPECT_EQ(job->updateTime, slot->updateTime);
    EXPECT_EQ(building(kFirstFarm)->updateTime, slot->updateTime);
    // The client's clock is the sandbox's from the intake on, trailing it by what the intake's reply took: never
    // ahead of it, and never behind where it stood before the sign-in. The device's clock is a day behind both.
    const int64_t clientNow = WorldData::shared()->getWorldTime();
    EXPECT_GE(clientNow, beforeSignIn) << "counted on the server's clock, not the device's";
    EXPECT_LE(clientNow, serverNow());
    waitLong(clientLeft(job->updateTime) + kTickSlackSeconds);
    finishedByTheCity(kFirstFarm);
    settle();
    EXPECT_EQ(building(kFirstFarm)->level, 13);
    for (const sandbox::Building& b : serverPlayer().buildings) {
        if (b.id() == kFirstFarm) {
            EXPECT_EQ(b.level, 13) << "the server agrees the time was up";
        }
    }
}

// --- harvest, research, training with a bought speed-up, healing ------------------------------------------------

constexpr int kResearchLine = 750100;
/// The veteran knows the line at level 3; level 4 takes this long, in the research queue.
constexpr int kResearchSeconds = 4800;
constexpr int kResearchQueue = 30009;
constexpr int kInfantryCamp = 423000004;
constexpr int kInfantryQueue = 30001;
constexpr int kHealingQueue = 30006;
constexpr int kFootman = 107000;
constexpr int kHourSpeedUp = 200403;
constexpr int kHourSpeedUpGoods = 800003;

int32_t serverTroop(const sandbox::Player& p, int id, int32_t sandbox::Troop::*field)
{
    for (const sandbox::Troop& t : p.troops) {
        if (t.id == id) {
            return t.*field;
        }
    }
    return 0;
}

int32_t serverItem(const sandbox::Player& p, int id)
{
    for (const sandbox::BagItem& item : p.bag) {
        if (item.id == id) {
            return item.count;
        }
    }
    return 0;
}

int32_t clientFree(int id)
{
    const auto& kinds = WorldData::shared()->soldierKinds;
    const auto found = kinds.find(std::to_string(id));
    return found == kinds.end() ? -1 : found->second.freeCount;
}

TEST_F(CityEconomyJourney, AHarvestAfterAnHourLeavesClientAndServerOnTheSameAmounts)
{
    signIn();
    const Amounts before = clientAmounts();
    waitLong(3600);
    ASSERT_TRUE(FunctionBuildingController::getInstance()->startGetFuncBuildingSpring(kFirstFarm));
    settle();
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::CollectProduction), 1U);
    EXPECT_GT(clientAmounts().at(1), before.at(1)) << "the farm's food came in";
    EXPECT_TRUE(agree());
}

TEST_F(CityEconomyJourney, AResearchRunsToItsEndOnBothSides)
{
    signIn();
    ScienceNewManager* science = ScienceNewManager::getInstance();
    ASSERT_EQ(science->getScienceLevelHandle(kResearchLine), 3);
    ASSERT_TRUE(science->dealResearchScience(kResearchLine, 0));
    settle();
    EXPECT_TRUE(agree());
    const auto job = WorldData::shared()->queues.find(kResearchQueue);
    ASSERT_NE(job, WorldData::shared()->queues.end());
    const int32_t end = job->second.updateTime;
    // The job runs on the sandbox's clock, to the second.
    sandbox::Player atStart = serverPlayer();
    const sandbox::Queue* slot = atStart.queue(kResearchQueue);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->updateTime - slot->startTime, kResearchSeconds);
    EXPECT_EQ(end, slot->updateTime);

    // The queue manager's own tick ends the job and tells the server.
    waitLong(clientLeft(end) + kTickSlackSeconds);
    settle();
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::FinishResearch), 1U);
    EXPECT_EQ(science->getScienceLevelHandle(kResearchLine), 4);
    // The finish touches no amount; the client's own tick has eaten the upkeep meanwhile, and the building-data
    // refresh brings the server's amounts.
    FunctionBuildingController::getInstance()->getTileData();
    settle();
    const nlohmann::json levels = serverPlayer().features["research"]["levels"];
    ASSERT_TRUE(levels.is_object()) << "the sandbox keeps the levels once one changes";
    EXPECT_EQ(levels.value(std::to_string(kResearchLine), 0), 4);
    EXPECT_TRUE(agree());
}

TEST_F(CityEconomyJourney, TrainingSpedUpWithABoughtItemIsCollectedOnBothSides)
{
    signIn();
    const int32_t freeBefore = clientFree(kFootman);
    ASSERT_EQ(freeBefore, serverTroop(serverPlayer(), kFootman, &sandbox::Troop::free));
    ToolNewManager* tools = ToolNewManager::getInstance();
    const int32_t heldBefore = tools->getToolInfoByIdHandle(kHourSpeedUp)->getCNT();
    ASSERT_EQ(heldBefore, serverItem(serverPlayer(), kHourSpeedUp));

    // What the training window sends.
    constexpr int kCount = 100;
    DceBaseModify train;
    train.set_type(BaseOp::TrainTroops);
    train.set_bldid(kInfantryCamp);
    train.set_armytype(kFootman);
    train.set_count(kCount);
    train.set_queueid(kInfantryQueue);
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, train, true);
    settle();
    EXPECT_TRUE(agree());
    const auto job = WorldData::shared()->queues.find(kInfantryQueue);
    ASSERT_NE(job, WorldData::shared()->queues.end());
    ASSERT_FALSE(job->second.key.empty());
    // The training runs on the sandbox's clock, and an hour covers it.
    sandbox::Player atStart = serverPlayer();
    const sandbox::Queue* training = atStart.queue(kInfantryQueue);
    ASSERT_NE(training, nullptr);
    const sandbox::Queue trained = *training;
    EXPECT_EQ(job->second.updateTime, trained.updateTime);
    ASSERT_GT(trained.updateTime - trained.startTime, 0);
    const ToolDataInfo* hour = tools->getToolInfoByIdHandle(kHourSpeedUp);
    ASSERT_GE(hour->paraValues.size(), 3U);
    ASSERT_LE(trained.updateTime - trained.startTime, hour->paraValues[2]) << "an hour covers the training";

    ASSERT_TRUE(tools->buyItems(0, kHourSpeedUpGoods, 1, nullptr, 0, false, false, ""));
    settle();
    EXPECT_EQ(tools->getToolInfoByIdHandle(kHourSpeedUp)->getCNT(), heldBefore + 1);
    EXPECT_EQ(serverItem(serverPlayer(), kHourSpeedUp), heldBefore + 1);
    EXPECT_TRUE(agree()) << "the gold of the purchase";

    const int64_t spedUpFrom = sandboxNow();
    ASSERT_TRUE(ForcesController::getInstance()->consumCD(std::stoi(job->second.key), std::to_string(kHourSpeedUp)));
    settle();
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::SpeedUpWithItem), 1U);
    EXPECT_EQ(tools->getToolInfoByIdHandle(kHourSpeedUp)->getCNT(), heldBefore);
    EXPECT_EQ(serverItem(serverPlayer(), kHourSpeedUp), heldBefore);
    // The sandbox ended the job at its present when it took the speed-up, and the client holds that end.
    sandbox::Player afterSpeedUp = serverPlayer();
    const sandbox::Queue* spedUp = afterSpeedUp.queue(kInfantryQueue);
    ASSERT_NE(spedUp, nullptr);
    EXPECT_GE(spedUp->updateTime, spedUpFrom);
    EXPECT_LE(spedUp->updateTime, sandboxNow());
    EXPECT_EQ(job->second.updateTime, spedUp->updateTime);

    QueueNewManager::getInstance()->collectListSolider(kInfantryQueue, kInfantryCamp);
    settle();
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::CollectTroops), 1U);
    const sandbox::Player after = serverPlayer();
    EXPECT_EQ(serverTroop(after, kFootman, &sandbox::Troop::free), freeBefore + kCount);
    EXPECT_EQ(clientFree(kFootman), freeBefore + kCount);
    EXPECT_TRUE(agree());
}

TEST_F(CityEconomyJourney, WoundedAreHealedOnBothSides)
{
    signIn();
    constexpr int kWounded = 200;
    const std::string uid = WorldData::shared()->playerInfo.uid;
    // A fight left wounded; the server pushes the army as it stands.
    DseArmyList list;
    server().withWorld([&](sandbox::World& world) {
        sandbox::Player* p = world.player(uid);
        for (sandbox::Troop& t : p->troops) {
            if (t.id == kFootman) {
                t.free -= kWounded;
                t.hurt += kWounded;
            }
            ExArmy& e = *list.add_army();
            e.set_id(t.id);
            e.set_level(t.level);
            e.set_free(t.free);
            e.set_march(t.march);
            e.set_train(t.train);
            e.set_hurt(t.hurt);
            e.set_cure(t.cure);
        }
    });
    server().pushTo(uid, list);
    const auto waiting = [] {
        const auto& wounded = WorldData::shared()->woundedSoldiers;
        const auto found = wounded.find(std::to_string(kFootman));
        return found == wounded.end() ? 0 : found->second.dead;
    };
    ASSERT_TRUE(player().runUntil([&] { return waiting() == kWounded; }, kReplySeconds));
    const int32_t freeBefore = clientFree(kFootman);

    // What the hospital window sends.
    DceBaseModify heal;
    heal.set_type(BaseOp::Heal);
    heal.set_queueid(kHealingQueue);
    ExOptArmy& line = *heal.add_optarmy();
    line.set_id(kFootman);
    line.set_count(kWounded);
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, heal, true);
    settle();
    EXPECT_TRUE(agree()) << "the cost of the healing";
    const auto job = WorldData::shared()->queues.find(kHealingQueue);
    ASSERT_NE(job, WorldData::shared()->queues.end());
    const int32_t left = job->second.updateTime - WorldData::shared()->getWorldTime();
    ASSERT_GT(left, 0);

    waitLong(left + 3);
    settle();
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::FinishHealing), 1U);
    const sandbox::Player after = serverPlayer();
    EXPECT_EQ(serverTroop(after, kFootman, &sandbox::Troop::hurt), 0);
    EXPECT_EQ(serverTroop(after, kFootman, &sandbox::Troop::cure), 0);
    EXPECT_EQ(serverTroop(after, kFootman, &sandbox::Troop::free), freeBefore + kWounded);
    EXPECT_EQ(clientFree(kFootman), freeBefore + kWounded);
    EXPECT_EQ(ForcesController::getInstance()->getEntireTreat(), 0) << "none in treatment";
    EXPECT_EQ(waiting(), 0);
    EXPECT_TRUE(agree());
}

// --- equipment ----------------------------------------------------------------------------------------------

TEST_F(CityEconomyJourney, EquipmentDrawnWornLevelledAndSoldAgreesWithTheServer)
{
    // The veteran holds the first four rows of the equipment table as pieces 1 to 4, at level 1.
    constexpr int kHelm = 1;    // infantry, slot 1, quality 2: effect 14, 300 and 60 a level
    constexpr int kShield = 2;  // infantry, slot 2, quality 3: effects 15 and 223, 450 and 300
    constexpr int kSaddle = 3;  // quality 4, worth 250 as a material
    constexpr int kBarding = 4; // quality 1, worth 100
    constexpr int kHelmEffect = 14;
    constexpr int kShieldSecondEffect = 223;
    signIn();
    EquipController* equip = EquipController::getInstance();
    ASSERT_EQ(equip->equipMap->count(), 4U);
    NetManager* net = NetManager::getInstance();

    DceEquipGain draw;
    draw.set_type(EquipGainOp::Draw);
    draw.set_index(1);
    draw.set_count(1);
    net->SendMessage(kMessageId<DceEquipGain>, draw, true);
    settle();
    ASSERT_EQ(equip->gainInfo.rewardlist_size(), 1) << "the first draw of the first box is free";
    EXPECT_EQ(equip->equipMap->count(), 5U);
    EXPECT_EQ(serverPlayer().equipment.size(), 5U);
    EXPECT_TRUE(agree());

    DceEquipWear wear;
    wear.set_type(EquipWearOp::Wear);
    wear.set_soldier(1);
    for (int id : {kHelm, kShield, 0, 0, 0, 0}) {
        wear.add_equipid(id);
    }
    net->SendMessage(kMessageId<DceEquipWear>, wear, true);
    settle();
    EXPECT_FLOAT_EQ(equip->getEquipEffect(kHelmEffect), 3.0F);
    EXPECT_FLOAT_EQ(equip->getEquipEffect(kShieldSecondEffect), 3.0F);

    // 250 and 100 take the helm past its 200 for level 2, with 150 left.
    DceEquipUp levelUp;
    levelUp.set_equipid(kHelm);
    levelUp.add_equiplist(kSaddle);
    levelUp.add_equiplist(kBarding);
    net->SendMessage(kMessageId<DceEquipUp>, levelUp, true);
    settle();
    const EquipStructure* helm = equip->getEquipById(kHelm);
    ASSERT_NE(helm, nullptr);
    EXPECT_EQ(helm->equip.level(), 2);
    EXPECT_EQ(helm->equip.exp(), 150);
    EXPECT_EQ(equip->getEquipById(kSaddle), nullptr) << "the materials are gone";
    EXPECT_FLOAT_EQ(equip->getEquipEffect(kHelmEffect), 3.6F) << "the worn helm's bonus rose with its level";

    // The drawn piece is sold for its silver.
    DceEquipUp sale;
    sale.set_equipid(EquipUpOp::Sell);
    sale.add_equiplist(5);
    net->SendMessage(kMessageId<DceEquipUp>, sale, true);
    settle();
    EXPECT_EQ(equip->getEquipById(5), nullptr);
    EXPECT_EQ(equip->equipMap->count(), 2U);
    EXPECT_TRUE(agree()) << "the silver of the sale";
}

// --- another player on the same device ----------------------------------------------------------------------

TEST_F(CityEconomyJourney, AfterALogoutTheNextPlayerSeesOnlyTheirOwnCity)
{
    constexpr int kFirstsPortrait = 9;
    constexpr int kFirstsVipLevel = 9;
    constexpr int kFirstsDraws = 3;
    constexpr int kFirstsEffect = 9999;
    // The second player's city differs from the first's in every part the client keeps.
    constexpr int kSecondsFarmLevel = 7;
    constexpr int32_t kSecondsFootmen = 321;
    constexpr int32_t kSecondsSpeedUps = 3;
    constexpr int32_t kSecondsVipScore = 300; // VIP level 2
    constexpr int kSecondsVipLevel = 2;
    constexpr int32_t kSecondsDraws = 2;
    constexpr int kSecondsEffect = 211;
    constexpr int32_t kSecondsEffectValue = 15;
    constexpr int kSecondsBuff = 100001;
    constexpr int kExtraBuildQueue = 21000;
    const std::vector<int> kSecondsPortraits = {4, 6};

    signIn();
    const std::string firstUid = WorldData::shared()->playerInfo.uid;
    const auto worldTime = static_cast<int32_t>(WorldData::shared()->getWorldTime());
    // The second account is the first's city as it was at sign-in, changed everywhere.
    sandbox::Player second = serverPlayer();
    ASSERT_FALSE(second.equipment.empty());
    second.openId = "Second";
    second.name = "Second";
    second.cityGrid += 8;
    second.vipScore = kSecondsVipScore;
    std::erase_if(second.buildings, [](const sandbox::Building& b) { return b.id() == kSecondFarm; });
    for (sandbox::Building& b : second.buildings) {
        if (b.id() == kFirstFarm) {
            b.level = kSecondsFarmLevel;
        }
    }
    std::erase_if(second.queues, [](const sandbox::Queue& q) { return q.id == kExtraBuildQueue; });
    for (sandbox::Troop& t : second.troops) {
        if (t.id == kFootman) {
            t.free = kSecondsFootmen;
        }
    }
    std::erase_if(second.bag, [](const sandbox::BagItem& item) { return item.id == kHourSpeedUp; });
    second.bag.push_back({kHourSpeedUp, kSecondsSpeedUps});
    second.equipment.resize(1);
    second.features["portraits"]["owned"] = kSecondsPortraits;
    second.features["equipment"] = {
        {"freetime", {0, 0, 0}}, {"todaycnt", {kSecondsDraws, 0, 0}}, {"day", worldTime / kDay}};
    second.features["items"]["boosts"] = nlohmann::json::array({{{"effect", kSecondsEffect},
                                                                 {"value", kSecondsEffectValue},
                                                                 {"buff", kSecondsBuff},
                                                                 {"start", worldTime - 60},
                                                                 {"end", worldTime + 10 * 3600}}});
    server().withWorld([&](sandbox::World& world) {
        world.lastUid = std::max<int64_t>(world.lastUid, 1'000'000) + 1;
        second.uid = std::to_string(world.lastUid);
        world.accounts[second.openId] = second.uid;
        world.players[second.uid] = second;
    });

    // The first player leaves marks everywhere: an upgrade under way, a bought item, a portrait of their own.
    ASSERT_TRUE(FunctionBuildingController::getInstance()->startUpgradeFuncBuilding(kFirstFarm, 0, false));
    ASSERT_TRUE(ToolNewManager::getInstance()->buyItems(0, kHourSpeedUpGoods, 1, nullptr, 0, false, false, ""));
    settle();
    CommanderControl::getInstance()->dealAddHeadPicId(kFirstsPortrait);
    ASSERT_EQ(building(kFirstFarm)->state, building_state::kUpgrading);
    // What the first player's replies left in the controllers that live for the whole run.
    VipControl::getInstance()->vipData.set_level(kFirstsVipLevel);
    EquipController::getInstance()->gainInfo.add_todaycnt(kFirstsDraws);
    EffectStatusControl* effects = EffectStatusControl::getInstance();
    effects->effectValues = engine::Dictionary::create();
    effects->effectValues->setObject(engine::String::create("25"), kFirstsEffect);
    ASSERT_EQ(effects->getTotalEffectValue(kFirstsEffect), 25);

    player().javaSide().setPlayerName("Second");
    MainManagerController::getInstance()->logout(nullptr);
    // Back on the loading scene, the next player signs in with its button.
    std::string why;
    ASSERT_TRUE(tapLogin(&why)) << why;
    ASSERT_TRUE(player().runUntil(
        [&] {
            const WorldData* world = WorldData::shared();
            return world->isInitFinished && !world->playerInfo.uid.empty() && world->playerInfo.uid != firstUid;
        },
        kUntilIntakeSeconds));
    signIn();
    ASSERT_EQ(WorldData::shared()->playerInfo.uid, second.uid);
    EXPECT_EQ(WorldData::shared()->playerInfo.name, "Second");

    // Nothing of the first player is left, before the second's own state is asked for.
    const std::vector<int>& portraits = CommanderControl::getInstance()->headPicIds;
    EXPECT_EQ(std::count(portraits.begin(), portraits.end(), kFirstsPortrait), 0)
        << "the first player's portrait stayed behind";
    EXPECT_NE(VipControl::getInstance()->getRealVipLevel(), kFirstsVipLevel);
    // The city's workshop may already have asked for the second player's draw state: nothing, or theirs.
    const DseEquipGain& gain = EquipController::getInstance()->gainInfo;
    EXPECT_TRUE(gain.todaycnt_size() == 0 || (gain.todaycnt_size() == 3 && gain.todaycnt(0) == kSecondsDraws))
        << "the first player's draws stayed behind";
    EXPECT_EQ(effects->getTotalEffectValue(kFirstsEffect), -1) << "no effect of the first player";

    // Buildings, queues, army, bag and equipment are the second player's.
    EXPECT_EQ(building(kFirstFarm)->level, kSecondsFarmLevel);
    EXPECT_EQ(building(kFirstFarm)->state, building_state::kIdle);
    EXPECT_EQ(building(kSecondFarm), nullptr) << "the second player has no second farm";
    EXPECT_EQ(jobOf(kFirstFarm), nullptr) << "no queue of the first player";
    EXPECT_EQ(WorldData::shared()->queues.count(kExtraBuildQueue), 0U) << "the first player's extra build slot";
    EXPECT_EQ(WorldData::shared()->queues.size(), second.queues.size());
    EXPECT_TRUE(agree());
    EXPECT_EQ(clientFree(kFootman), kSecondsFootmen);
    EXPECT_EQ(ToolNewManager::getInstance()->getToolInfoByIdHandle(kHourSpeedUp)->getCNT(), kSecondsSpeedUps);
    EXPECT_EQ(EquipController::getInstance()->equipMap->count(), 1U);
    EXPECT_EQ(WorldData::shared()->playerInfo.vipScore, kSecondsVipScore);
    EXPECT_EQ(portraits, kSecondsPortraits);

    // The VIP, the draw state and the effects come with the second player's own answers.
    VipControl::getInstance()->requestVip();
    EquipController::getInstance()->init();
    effects->request();
    settle();
    EXPECT_EQ(VipControl::getInstance()->getRealVipLevel(), kSecondsVipLevel);
    ASSERT_EQ(EquipController::getInstance()->gainInfo.todaycnt_size(), 3);
    EXPECT_EQ(EquipController::getInstance()->gainInfo.todaycnt(0), kSecondsDraws);
    EXPECT_EQ(effects->getTotalEffectValue(kSecondsEffect), kSecondsEffectValue);
}

} // namespace
} // namespace journey
