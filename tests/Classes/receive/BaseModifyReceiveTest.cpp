// The city-operation replies (521) and the resource push (555), delivered as the connection hands them over.
#include "../net/NetTestSupport.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/city/ForcesController.h"
#include "controller/city/QueueNewManager.h"
#include "event/DataManager.h"
#include "model/WorldData.h"

#include "DcePower.pb.h"
#include "DseBaseModify.pb.h"
#include "DseUserData.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <arpa/inet.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Hands a message to the dispatcher as if it had just been read, with no socket involved. Partial
// serialization lets a test leave fields unset without the library objecting.
template <class M>
void deliver(const M& message, int index = 0)
{
    std::string body = message.SerializePartialAsString();
    // The length passed counts six bytes besides the body, the same convention sentIds undoes when
    // it walks the send buffer.
    DataManager::HandleMessage(kMessageId<M>, index, static_cast<unsigned int>(body.size() + 6), body);
}

// Builds the part common to the replies; tests add the building, queue or army themselves. An
// empty res list stands for a reply that carries no amounts.
DseBaseModify reply(int type, int ret = 0, std::initializer_list<int64_t> res = {})
{
    DseBaseModify message;
    message.set_type(type);
    message.set_ret(ret);
    for (int64_t amount : res) {
        message.add_res(amount);
    }
    return message;
}

/// Request ids waiting in the connection's send buffer.
std::vector<uint16_t> sentIds()
{
    // Walks the unsent bytes frame by frame without consuming them, so it can be called repeatedly
    // and its results compared.
    Buffer* buffer = NetManager::getInstance()->getSocket().GetWriteBuffer();
    const std::string bytes(buffer->GetBufferOffset(), static_cast<size_t>(buffer->GetSize()));
    std::vector<uint16_t> ids;
    // An empty buffer, or a tail shorter than an eight-byte header, ends the walk.
    for (size_t at = 0; at + 8 <= bytes.size();) {
        uint16_t length = 0;
        uint16_t id = 0;
        // Copied out because a frame may start at an unaligned offset; both fields are in network
        // byte order.
        std::memcpy(&length, bytes.data() + at, 2);
        std::memcpy(&id, bytes.data() + at + 2, 2);
        ids.push_back(ntohs(id));
        // The length covers six of the eight header bytes plus the body. A body of 10 bytes is
        // written as 16, and the step is 8 + 10 = 18.
        at += 8 + (ntohs(length) - 6u);
    }
    return ids;
}

// SetUp and TearDown both run over this list, so each name added is also removed. A notice outside
// it leaves no trace in posts, and an empty posts speaks for these names alone.
constexpr const char* kWatched[] = {
    "city_resources_update", "rv_notify_show_clock", "msg_build_function_effect", "ARMY_NUM_CHANGE",
    "msg_update_army_data",  "msg_troops_change",    "msg_quick_troops_harvest",  "msg_soldier_normal_creat",
    "msg_soldier_goldcreat", "REFRESH_QUEUE_DATA",   "GO_TO_HEALTHING",           "msg_collect_soldier_add_power",
    "get_Pray_List",         "deal_Pray_Buy"};

// Each test prepares the world records, delivers a reply and then checks two things: the records,
// and the notices gathered in posts in the order they were sent. Records are wiped before and
// after, because the handlers write to process-wide objects.
class CityReplies : public ::testing::Test {
protected:
    void SetUp() override
    {
        NetManager::getInstance();
        WorldData::clearData();
        // Taken after the clear, so that it points at the records the handlers will write to.
        world = WorldData::shared();
        // Sets the game's time to the present, so that ends such as getWorldTime() + 600 lie in
        // the future.
        world->setsWorldsTime(static_cast<int64_t>(engine::Clock::get().wallSeconds()), 0);
        for (const char* name : kWatched) {
            bus()->addObserver(
                this,
                [this, name](engine::Ref* object) {
                    std::string seen = name;
                    // A notice is stored as its name, followed by a colon and its payload where
                    // that is a number or a dictionary with a hint: city_resources_update stays
                    // bare, while the clock notice for building 415000 becomes
                    // rv_notify_show_clock:415000. A null object fails both casts and leaves the
                    // bare name.
                    if (const auto* number = dynamic_cast<engine::Integer*>(object)) {
                        seen += ":" + std::to_string(number->getValue());
                    }
                    if (const auto* outcome = dynamic_cast<engine::Dictionary*>(object)) {
                        seen += ":" + outcome->valueForKey("hint").getString();
                    }
                    posts.push_back(seen);
                },
                name);
        }
    }
    void TearDown() override
    {
        // The handlers capture this fixture, so they must be off the bus before it is destroyed.
        for (const char* name : kWatched) {
            bus()->removeObserver(this, name);
        }
        QueueNewManager::purgeData();
        WorldData::clearData();
    }

    static RVNotificationObserverManager* bus()
    {
        return RVNotificationObserverManager::sharedNotificationObserverManager();
    }

    // Matches the whole entry, payload included: asking for deal_Pray_Buy does not count
    // deal_Pray_Buy:5.
    int count(const std::string& name) const { return static_cast<int>(std::count(posts.begin(), posts.end(), name)); }

    nettest::FrameLoop loop;
    WorldData* world = nullptr;
    // Tests clear it between deliveries when they want the notices of one reply alone.
    std::vector<std::string> posts;
};

// Covers three named operations together with zero, a negative and an unknown type, each as a
// success and as a refusal.
TEST_F(CityReplies, TypesWithoutASubHandlerChangeNothing)
{
    world->resources.wood = 5;
    world->playerInfo.gold = 9;
    for (int type : {BaseOp::FinishBuilding, BaseOp::SaveGuideStep, BaseOp::AskHelp, 0, -3, 99}) {
        for (int ret : {0, 7}) {
            // All six amounts are filled and differ from the stored 5 and 9, so a resource step
            // run by mistake would show.
            deliver(reply(type, ret, {1, 2, 3, 4, 5, 6}), 4);
        }
    }
    EXPECT_EQ(world->resources.wood, 5);
    EXPECT_EQ(world->playerInfo.gold, 9);
    EXPECT_TRUE(posts.empty());
}

// Fixes the order of the amounts in a reply: wood first, food second, steel fifth and gold sixth.
TEST_F(CityReplies, TheCommonTailTakesTheAmountsAndAGoldThatIsNotZero)
{
    world->playerInfo.gold = 77;
    deliver(reply(BaseOp::TrainTroopsAtOnce, 0, {10, 20, 30, 40, 50, 0}));
    EXPECT_EQ(world->resources.wood, 10);
    EXPECT_EQ(world->resources.food, 20);
    EXPECT_EQ(world->resources.steel, 50);
    EXPECT_EQ(world->playerInfo.gold, 77) << "0 leaves the gold";
    deliver(reply(BaseOp::TrainTroopsAtOnce, 0, {11, 21, 31, 41, 51, 600}));
    EXPECT_EQ(world->playerInfo.gold, 600);
    EXPECT_EQ(world->resources.wood, 11);

    // Three amounts fall short of the full six, and then none is taken: wood stays 11 rather than
    // becoming 1.
    deliver(reply(BaseOp::TrainTroopsAtOnce, 0, {1, 2, 3}));
    EXPECT_EQ(world->playerInfo.gold, 600) << "a short list carries no gold";
    EXPECT_EQ(world->resources.wood, 11) << "nor amounts the converter could trust";
    // The list is complete this time, so only the non-zero ret can keep the wood at 11.
    deliver(reply(BaseOp::TrainTroopsAtOnce, 5, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(world->resources.wood, 11) << "a refusal runs no tail";
}

// The push follows other rules than the tail of a reply: it accepts a gold of 0 and applies a
// short list as far as it goes.
TEST_F(CityReplies, TheResourcePushTakesEveryAmountAsA32BitValue)
{
    world->playerInfo.gold = 500;
    DseUserData push;
    // The first amount is 4294967303, one more than 32 bits can hold by 7 and a full turn; cut to
    // its low half it leaves 7.
    for (int64_t amount : {(int64_t{1} << 32) + 7, int64_t{2}, int64_t{3}, int64_t{4}, int64_t{5}, int64_t{0}}) {
        push.add_res(amount);
    }
    deliver(push);
    EXPECT_EQ(world->playerInfo.gold, 0) << "the push's 0 is a real 0";
    EXPECT_EQ(world->resources.wood, 7) << "the low 32 bits";
    EXPECT_EQ(world->resources.steel, 5);
    EXPECT_EQ(count("city_resources_update"), 1);

    // One amount only: wood becomes 9, while food keeps the 2 from the push before.
    DseUserData shortPush;
    shortPush.add_res(9);
    deliver(shortPush);
    EXPECT_EQ(world->resources.wood, 9);
    EXPECT_EQ(world->resources.food, 2) << "what the list lacks stays";
    EXPECT_EQ(world->playerInfo.gold, 0);
}

// The clock notice needs four things at once: an upgrade type, a ret of 0, a queue of the building
// kind and a queue id other than 0.
TEST_F(CityReplies, AnUpgradeWithABuildQueueShowsTheClockOnlyOnSuccess)
{
    struct Case {
        int type;
        int ret;
        int queueType;
        int queueId;
        bool clock;
    };
    // The first two rows satisfy every condition; each later row breaks just one, so a failure
    // points at the condition concerned.
    for (const Case& c :
         {Case{BaseOp::Upgrade, 0, kQueueBuilding, 20000, true},
          Case{BaseOp::UpgradeToLevel, 0, kQueueBuilding, 20000, true},
          Case{BaseOp::Upgrade, 0, kQueueResearch, 20000, false}, Case{BaseOp::Upgrade, 0, kQueueBuilding, 0, false},
          Case{BaseOp::Upgrade, 7, kQueueBuilding, 20000, false},
          Case{BaseOp::Remove, 0, kQueueBuilding, 20000, false}}) {
        // The count is per case, so notices of the case before must go.
        posts.clear();
        DseBaseModify message = reply(c.type, c.ret, {1, 2, 3, 4, 5, 6});
        message.mutable_queue()->set_id(c.queueId);
        message.mutable_queue()->set_type(c.queueType);
        // The notice carries this building type as its number, which is why the expected entry
        // ends in 415000.
        message.mutable_queue()->set_bldtype(415000);
        deliver(message);
        EXPECT_EQ(count("rv_notify_show_clock:415000"), c.clock ? 1 : 0) << c.type << " " << c.ret;
        // The resource notice follows ret alone: it comes even for the successful rows that show
        // no clock.
        EXPECT_EQ(count("city_resources_update"), c.ret == 0 ? 1 : 0);
    }
}

TEST_F(CityReplies, ABoostSetsTheBuildingsEndAndStillPostsForZero)
{
    // The record's key joins type and position, 415000 and 100 giving 415000100. The 99 makes the
    // later 0 a visible change rather than a default.
    world->buildings[415000100].effectTime = 99;
    DseBaseModify boost = reply(BaseOp::BoostProduction, 0, {1, 2, 3, 4, 5, 6});
    boost.mutable_building()->set_type(415000);
    boost.mutable_building()->set_pos(100);
    boost.mutable_building()->set_effecttime(0);
    deliver(boost);
    EXPECT_EQ(world->buildings[415000100].effectTime, 0);
    EXPECT_EQ(count("msg_build_function_effect:415000100"), 1);
    posts.clear();
    // The same operation without a building in it: comparing the whole list shows that the boost
    // notice is absent and the resource notice comes once.
    deliver(reply(BaseOp::BoostProduction, 0, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(posts, std::vector<std::string>{"city_resources_update"}) << "without a building, only the tail";
}

// The refusal carries amounts of 900, so taking any of them would move the wood away from 100.
TEST_F(CityReplies, ARefusedHarvestLeavesTheStoresAsTheyWere)
{
    world->resources.wood = 100;
    DseBaseModify refused = reply(BaseOp::CollectProduction, 3, {900, 900, 900, 900, 900, 900});
    refused.mutable_building()->set_type(413000);
    deliver(refused);
    EXPECT_EQ(world->resources.wood, 100);
    EXPECT_TRUE(posts.empty());
}

// The reply tells how many soldiers remain, not how many left, so the loss has to come from the
// difference with the stored count.
TEST_F(CityReplies, DismissingSoldiersLowersTheirPowerAndTheTotal)
{
    troopsInfo& kind = world->soldierKinds["107000"];
    kind.freeCount = 50;
    // Going from 50 to 40 loses 10 soldiers at 2.5 each, so 25 comes off both powers: 1000 to 975
    // and 5000 to 4975.
    kind.power = 2.5f;
    world->playerInfo.armyPower = 1000;
    world->playerInfo.totalPower = 5000;
    DseBaseModify dismissal = reply(BaseOp::DismissTroops);
    dismissal.set_armytype(107000);
    dismissal.mutable_army()->set_free(40);
    deliver(dismissal);
    EXPECT_EQ(kind.freeCount, 40);
    EXPECT_EQ(world->playerInfo.armyPower, 975);
    EXPECT_EQ(world->playerInfo.totalPower, 4975);
    EXPECT_EQ(count("msg_update_army_data"), 1);

    // The count now goes up from 40 to 60; it is stored, but the power is neither lowered nor
    // raised.
    dismissal.mutable_army()->set_free(60);
    deliver(dismissal);
    EXPECT_EQ(kind.freeCount, 60);
    EXPECT_EQ(world->playerInfo.armyPower, 975) << "a rise loses nothing";

    // Traps take their remaining count from the wall part of the reply and have a power of their
    // own. From 10 to 4 is a fall of 6, and 100 becomes 94 while the army's power stays.
    troopsInfo& traps = world->trapKinds["108000"];
    traps.freeCount = 10;
    world->playerInfo.trapPower = 100;
    DseBaseModify trapDismissal = reply(BaseOp::DismissTraps);
    trapDismissal.set_armytype(108000);
    trapDismissal.mutable_wall()->set_count(4);
    deliver(trapDismissal);
    EXPECT_EQ(traps.freeCount, 4);
    EXPECT_EQ(world->playerInfo.trapPower, 94);
    EXPECT_EQ(world->playerInfo.armyPower, 975);
    EXPECT_EQ(count("msg_update_army_data"), 2) << "traps do not post it";
}

TEST_F(CityReplies, AHarvestSetsTheCountAndARefusalTakesBackWhatTheButtonAdded)
{
    PlayerDataInfo& player = world->playerInfo;
    // A leftover end time, so the test can tell that the harvest resets it.
    world->soldierKinds["107000"].trainEndTime = 12345;
    DseBaseModify harvest = reply(BaseOp::CollectTroops);
    harvest.set_armytype(107000);
    harvest.mutable_army()->set_free(300);
    // This field holds power that was added to the totals before the reply came. A success only
    // clears it; a refusal subtracts it first.
    player.powerBeforeHarvest = 40;
    deliver(harvest);
    EXPECT_EQ(world->soldierKinds["107000"].freeCount, 300);
    EXPECT_EQ(world->soldierKinds["107000"].trainEndTime, 0);
    // An exact comparison, so the order of the four notices matters as well as their presence.
    // With no amounts in the reply there is no resource notice among them.
    EXPECT_EQ(posts, (std::vector<std::string>{"ARMY_NUM_CHANGE", "msg_update_army_data", "msg_troops_change",
                                               "msg_quick_troops_harvest"}));
    EXPECT_EQ(player.powerBeforeHarvest, 0);

    // A refusal takes the 60 back from both: 500 becomes 440 and 2000 becomes 1940.
    player.trapPower = 500;
    player.totalPower = 2000;
    player.powerBeforeHarvest = 60;
    DseBaseModify refused = reply(BaseOp::CollectTraps, 9);
    refused.set_armytype(108000);
    deliver(refused);
    EXPECT_EQ(player.trapPower, 440);
    EXPECT_EQ(player.totalPower, 1940) << "the total was raised in advance too";
    EXPECT_EQ(player.powerBeforeHarvest, 0);
    // The first refusal left the advance at 0, so delivering the same reply again subtracts
    // nothing.
    deliver(refused);
    EXPECT_EQ(player.trapPower, 440) << "a second refusal takes nothing more";
}

// One reply feeds two records: the army part sets the count and end time of the soldier kind, the
// queue part sets up the entry under its queue id.
TEST_F(CityReplies, ATrainingReplyStartsTheKindsTimerAndItsQueue)
{
    world->playerInfo.gold = 50;
    DseBaseModify training = reply(BaseOp::TrainTroops, 0, {1, 2, 3, 4, 5, 0});
    training.set_armytype(107000);
    training.mutable_army()->set_id(107000);
    training.mutable_army()->set_train(20);
    training.mutable_army()->set_updatetime(world->getWorldTime() + 600);
    training.mutable_queue()->set_id(30001);
    training.mutable_queue()->set_type(kQueueTrainingFirst);
    training.mutable_queue()->set_updatetm(world->getWorldTime() + 600);
    deliver(training);
    EXPECT_EQ(world->playerInfo.gold, 50) << "a gold of 0 is not told";
    EXPECT_EQ(world->soldierKinds["107000"].trainCount, 20);
    EXPECT_EQ(world->soldierKinds["107000"].trainEndTime, world->getWorldTime() + 600);
    // The entry's key is built from both the soldier kind and the queue type, so the test asks the
    // manager for it instead of spelling it out.
    EXPECT_EQ(world->queues[30001].key, QueueNewManager::getListKey(107000, kQueueTrainingFirst));
    // Only the last notice is checked here; the ones before it are left open.
    EXPECT_EQ(posts.back(), "REFRESH_QUEUE_DATA");
}

TEST_F(CityReplies, ARefusedTrainingFreesTheWaitingWindowAndChangesNothing)
{
    // A refusal answers none of the notices a training window waits for; only this one lets it go.
    std::vector<std::string> refusals;
    // This name is not in kWatched, so the fixture will not remove it. The handler also writes to
    // a local vector by reference, so it has to come off the bus before the test returns.
    bus()->addObserver(
        this,
        [&refusals](engine::Ref* object) {
            const auto* code = dynamic_cast<engine::String*>(object);
            refusals.push_back(code ? code->getString() : "<no code>");
        },
        "msg_soldier_creat_refused");
    world->resources.wood = 5;
    for (int type : {BaseOp::TrainTroops, BaseOp::TrainTroopsAtOnce, BaseOp::BuildTraps, BaseOp::BuildTrapsAtOnce}) {
        refusals.clear();
        posts.clear();
        // Everything a successful training would carry is filled in, so that any part used despite
        // the refusal would show in the checks below.
        DseBaseModify refused = reply(type, 1101, {1, 2, 3, 4, 5, 6});
        refused.set_armytype(107000);
        refused.mutable_army()->set_id(107000);
        refused.mutable_army()->set_train(20);
        refused.mutable_queue()->set_id(30001);
        refused.mutable_queue()->set_type(kQueueTrainingFirst);
        deliver(refused);
        // Exactly one notice per refusal, with the reply's ret as text in its payload.
        EXPECT_EQ(refusals, (std::vector<std::string>{"1101"})) << "type " << type;
        EXPECT_TRUE(posts.empty()) << "type " << type << ": no success notice";
        EXPECT_EQ(world->resources.wood, 5) << "type " << type;
        EXPECT_TRUE(world->queues.empty()) << "type " << type;
        EXPECT_EQ(world->soldierKinds["107000"].trainCount, 0) << "type " << type;
    }
    bus()->removeObserver(this, "msg_soldier_creat_refused");
}

// Checks the whole chain of a healing reply: wounded counts, the finish time, the queue, the
// request for the new power and the notices.
TEST_F(CityReplies, HealingMovesTheWoundedIntoTreatmentAndAsksForThePower)
{
    world->woundedSoldiers["107000"].dead = 30;
    world->woundedSoldiers["107100"].dead = 8;
    DseBaseModify healing = reply(BaseOp::Heal, 0, {1, 2, 3, 4, 5, 6});
    // Cured soldiers leave the dead count for the heal count: 30 with a cure of 10 leaves 20, and
    // 8 with a cure of 5 leaves 3.
    for (auto [id, hurt, cure] : {std::tuple{107000, 30, 10}, std::tuple{107100, 8, 5}}) {
        ExArmy& entry = *healing.add_curearmy();
        entry.set_id(id);
        entry.set_hurt(hurt);
        entry.set_cure(cure);
    }
    // A finish time from an earlier healing shows what the reply does to it.
    constexpr int32_t kEarlierFinish = 4242;
    ForcesController::getInstance()->setHandleFinishTime(kEarlierFinish);
    // Checks compare against this starting size, so requests already in the buffer do not matter.
    const size_t before = sentIds().size();
    deliver(healing);
    EXPECT_EQ(world->woundedSoldiers["107000"].heal, 10);
    EXPECT_EQ(world->woundedSoldiers["107000"].dead, 20);
    EXPECT_EQ(world->woundedSoldiers["107100"].heal, 5);
    EXPECT_EQ(world->woundedSoldiers["107100"].dead, 3);
    EXPECT_EQ(ForcesController::getInstance()->getHandleFinishTime(), 0)
        << "the hospital result carries the finish time, none here";
    EXPECT_EQ(world->queues.size(), 0u);
    // Must be fatal, because the next line reads the last element and a vector may be empty.
    ASSERT_EQ(sentIds().size(), before + 1);
    EXPECT_EQ(sentIds().back(), kMessageId<DcePower>);
    EXPECT_EQ(count("msg_collect_soldier_add_power"), 1);
    EXPECT_EQ(count("GO_TO_HEALTHING"), 3) << "one from the end of healing of each kind in the result, one of its own";

    DseBaseModify atOnce = reply(BaseOp::HealAtOnce, 0, {1, 2, 3, 4, 5, 6});
    deliver(atOnce);
    EXPECT_EQ(sentIds().size(), before + 2) << "an empty list still asks for the power";

    // Without soldiers in the result the finish time is the queue's alone.
    ForcesController::getInstance()->setHandleFinishTime(kEarlierFinish);
    // With no soldiers and no queue in the reply, nothing touches the time set just above; the
    // earlier reply, which did list soldiers, reset it to 0.
    deliver(reply(BaseOp::Heal, 0, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ForcesController::getInstance()->getHandleFinishTime(), kEarlierFinish) << "no queue, no finish time";
    EXPECT_EQ(world->queues.size(), 0u);
    // Only the queue is given here, and its end time becomes the finish time.
    DseBaseModify queued = reply(BaseOp::Heal, 0, {1, 2, 3, 4, 5, 6});
    queued.mutable_queue()->set_id(30002);
    queued.mutable_queue()->set_endtm(world->getWorldTime() + 900);
    deliver(queued);
    EXPECT_EQ(ForcesController::getInstance()->getHandleFinishTime(), world->getWorldTime() + 900);
    EXPECT_TRUE(world->queues.contains(30002)) << "the healing queue is added";
    // The fixture's TearDown does not reset this controller, so the value is put back by hand for
    // the tests that follow.
    ForcesController::getInstance()->setHandleFinishTime(0);
}

TEST_F(CityReplies, APrayerStateTellsWhetherTheNextPrayerIsFree)
{
    struct Case {
        int made;
        int free;
        int firstFree;
    };
    // With no prayer made the next is free even when the free number is 9. After two, a free
    // number of 3 is the next prayer and so free, while 5 is not. The last pair would match only
    // if INT32_MAX + 1 wrapped round to INT32_MIN, so its 0 demands a sum that does not wrap.
    for (const Case& c : {Case{0, 9, 1}, Case{2, 3, 1}, Case{2, 5, 0}, Case{INT32_MAX, INT32_MIN, 0}}) {
        DseBaseModify state = reply(BaseOp::PrayerState);
        state.mutable_pray()->set_praycount(c.made);
        state.mutable_pray()->set_praycountfree(c.free);
        deliver(state);
        EXPECT_EQ(world->prayInfo.isFirstFree, c.firstFree) << c.made << " of " << c.free;
        EXPECT_EQ(world->prayInfo.ct, 100);
    }
    // The state replies so far had no yield list; this amount shows that such a reply does not
    // blank the stored ones.
    world->prayInfo.wood = 1234;
    deliver(reply(BaseOp::PrayerState));
    EXPECT_EQ(world->prayInfo.wood, 1234) << "an empty yield list keeps the amounts";
    // Four cases and the last delivery make five, one notice for each reply.
    EXPECT_EQ(count("get_Pray_List"), 5);
}

TEST_F(CityReplies, APrayerTakesTheYieldAndTellsTheOutcome)
{
    DseBaseModify prayer = reply(BaseOp::Pray, 0, {1, 2, 3, 4, 5, 6});
    ExPray& pray = *prayer.mutable_pray();
    // The yield has its own five amounts, wood first and steel last, apart from the six of the
    // reply's resources: hence 500 in prayInfo but 1 in the stores.
    for (int64_t amount : {500, 400, 300, 200, 100}) {
        pray.add_res(amount);
    }
    pray.set_restype(4);
    // This value comes out as the hint of the outcome notice, recorded as deal_Pray_Buy:5.
    pray.set_hit(5);
    pray.set_num(1000);
    deliver(prayer);
    EXPECT_EQ(world->prayInfo.wood, 500) << "the five amounts of the next prayer";
    EXPECT_EQ(world->prayInfo.steel, 100);
    EXPECT_EQ(count("deal_Pray_Buy:5"), 1);
    EXPECT_EQ(world->resources.wood, 1) << "the common tail";
    posts.clear();
    // Set to false by hand so that the check at the end can see the refusal turn it back to true.
    world->prayInfo.ready = false;
    // Refused, with a whole prayer record beside: nothing of it is taken.
    DseBaseModify refused = reply(BaseOp::Pray, 4, {7, 7, 7, 7, 7, 7});
    *refused.mutable_pray() = pray;
    // Changed from 500 so that a yield wrongly taken from the refusal would differ from the one
    // already stored.
    refused.mutable_pray()->set_res(0, 900);
    deliver(refused);
    // Searches by prefix because count() compares whole entries and would miss an outcome with any
    // other hint.
    EXPECT_EQ(std::ranges::count_if(posts, [](const std::string& seen) { return seen.starts_with("deal_Pray_Buy"); }),
              0)
        << "a refusal tells no outcome";
    EXPECT_EQ(world->prayInfo.wood, 500) << "nor takes the yield";
    EXPECT_EQ(world->resources.wood, 1) << "nor the resources";
    EXPECT_TRUE(world->prayInfo.ready) << "but gives the cells their touches back";
}

// This success does not run the common resource step: the reply offers 900 of everything and the
// wood stays 3.
TEST_F(CityReplies, TheFinishOfAResearchLeavesTheResources)
{
    world->resources.wood = 3;
    DseBaseModify finish = reply(BaseOp::FinishResearch, 0, {900, 900, 900, 900, 900, 900});
    finish.mutable_science()->set_id(731000);
    finish.mutable_science()->set_level(3);
    deliver(finish);
    EXPECT_EQ(world->resources.wood, 3);
}

TEST_F(CityReplies, ASpeedUpAndACancelReachTheQueues)
{
    // A reference to the map entry, used again further down to start the same research a second
    // time.
    stackInfo& research = world->queues[30009];
    research.qid = 30009;
    research.type = kQueueResearch;
    research.key = QueueNewManager::getListKey(731000, kQueueResearch);
    research.updateTime = world->getWorldTime() + 900;
    // The gold sits sixth in the list, so 66 is what the player should have afterwards.
    DseBaseModify speedUp = reply(BaseOp::SpeedUpWithGold, 0, {1, 2, 3, 4, 5, 66});
    speedUp.mutable_queue()->set_id(30009);
    speedUp.mutable_queue()->set_type(kQueueResearch);
    speedUp.mutable_science()->set_id(731000);
    speedUp.mutable_science()->set_level(4);
    deliver(speedUp);
    // A finished job keeps its queue entry; the empty key is what marks the queue as idle.
    EXPECT_TRUE(world->queues[30009].key.empty()) << "finished with gold";
    EXPECT_EQ(world->playerInfo.gold, 66);

    // The speed-up emptied the key, so the job is set running again; otherwise the cancel would
    // have nothing to clear and the check would pass by itself.
    research.key = QueueNewManager::getListKey(731000, kQueueResearch);
    research.updateTime = world->getWorldTime() + 900;
    // The amounts are the new totals, not sums to add: wood becomes 700 and food 800.
    DseBaseModify cancel = reply(BaseOp::CancelQueue, 0, {700, 800, 3, 4, 5, 6});
    cancel.mutable_queue()->set_id(30009);
    cancel.mutable_queue()->set_type(kQueueResearch);
    deliver(cancel);
    EXPECT_TRUE(world->queues[30009].key.empty());
    EXPECT_EQ(world->resources.wood, 700);
    EXPECT_EQ(world->resources.food, 800);

    // Refused with amounts of 1, so the wood staying at 700 shows that neither the cancel nor its
    // amounts were applied.
    DseBaseModify refused = reply(BaseOp::CancelQueue, 4, {1, 1, 1, 1, 1, 1});
    deliver(refused);
    EXPECT_EQ(world->resources.wood, 700);
}

} // namespace
