// The queue registry: its writes, searches, the one-second tick on a stepped clock, the speed-up, cancel and march
// entries, with the server's clock a day away from the device's.
#include "../net/NetTestSupport.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/city/QueueNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"

#include "DceBaseModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/MessageThread.h"
#include "engine/base/String.h"

#include <arpa/inet.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

/// The server's clock runs a day ahead of the device's.
constexpr int64_t kDayAhead = 86'400;

// Values are strings, so numbers are passed as text, the way the replies in these tests carry
// them. Nested dictionaries are added afterwards with setObject.
engine::Dictionary* dict(std::initializer_list<std::pair<const char*, std::string>> entries)
{
    auto* result = engine::Dictionary::create();
    for (const auto& [key, value] : entries) {
        result->setObject(engine::String::create(value), key);
    }
    return result;
}

/// The requests waiting in the connection's send buffer, as city-operation requests.
std::vector<DceBaseModify> sentOperations()
{
    // Copies the bytes without taking them out of the buffer. A second call therefore returns the
    // earlier requests again, which is why the tests look at back() or compare sizes.
    Buffer* buffer = NetManager::getInstance()->getSocket().GetWriteBuffer();
    const std::string bytes(buffer->GetBufferOffset(), static_cast<size_t>(buffer->GetSize()));
    std::vector<DceBaseModify> sent;
    // A frame has an 8-byte header: two bytes of length, two of id and four more, then the body.
    // The condition stops the loop when fewer than 8 bytes are left, so a header is not read past
    // the end.
    for (size_t at = 0; at + 8 <= bytes.size();) {
        uint16_t length = 0;
        uint16_t id = 0;
        // Copied out with memcpy because a frame can start at an odd offset; both fields are in
        // network byte order and are converted with ntohs.
        std::memcpy(&length, bytes.data() + at, 2);
        std::memcpy(&id, bytes.data() + at + 2, 2);
        // The length counts neither itself nor anything before it, so it holds the body plus the
        // other 6 header bytes. A body of 10 bytes has length 16, and the next frame starts 18
        // bytes on.
        const size_t body = ntohs(length) - 6u;
        // Other messages share the buffer. They are not parsed, but the step below still has to
        // pass over them by their length.
        if (ntohs(id) == kMessageId<DceBaseModify>) {
            DceBaseModify request;
            request.ParseFromString(bytes.substr(at + 8, body));
            sent.push_back(request);
        }
        at += 8 + body;
    }
    return sent;
}

// Each test writes records straight into world->queues with job, calls the manager or steps the
// clock, and then checks the records, the notifications gathered in posts and the requests in the
// send buffer. End times are on the server's clock, a day ahead, so code that compared them with
// the device's clock would see a job end a day late.
class QueueRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The main thread has to be named before the march test hands work over from another
        // thread. The world's clock is set before any job is written, because end times are
        // computed from it.
        engine::setMainThread();
        NetManager::getInstance();
        WorldData::clearData();
        world = WorldData::shared();
        world->setsWorldsTime(static_cast<int64_t>(engine::Clock::get().wallSeconds()) + kDayAhead, 0);
        queues = QueueNewManager::getInstance();
        for (const char* name : {"msg_queue_remove", "msg_queue_add", "REFRESH_QUEUE_DATA", "guide_index_change",
                                 "city_resources_update", "msg_queue_time_update"}) {
            bus()->addObserver(
                this,
                [this, name](engine::Ref* object) {
                    // A notification with a string payload is recorded as "name:text", others by
                    // name alone, so count must be given the full form.
                    const auto* text = dynamic_cast<engine::String*>(object);
                    posts.push_back(std::string(name) + (text ? ":" + text->getString() : ""));
                },
                name);
        }
    }
    void TearDown() override
    {
        // The observers capture this fixture, so they have to go before it is destroyed. The names
        // must match the list in SetUp.
        for (const char* name : {"msg_queue_remove", "msg_queue_add", "REFRESH_QUEUE_DATA", "guide_index_change",
                                 "city_resources_update", "msg_queue_time_update"}) {
            bus()->removeObserver(this, name);
        }
        // The manager, the world and the marches outlive a single test, so each is emptied here to
        // keep records from reaching the next one.
        QueueNewManager::purgeData();
        WorldData::clearData();
        WorldNewManager::getInstance()->marches.clear();
    }

    static RVNotificationObserverManager* bus()
    {
        return RVNotificationObserverManager::sharedNotificationObserverManager();
    }

    // Server time in seconds, the base for the end times in these tests.
    int now() const { return world->getWorldTime(); }

    /// A queue record as the login intake stores it.
    stackInfo& job(int id, int type, int itemId, int endsIn, const std::string& uuid = "")
    {
        // Makes the record or reuses the one with this id; a reused record keeps the fields not
        // written here, such as endTime.
        stackInfo& queue = world->queues[id];
        queue.qid = id;
        queue.type = type;
        queue.itemId = itemId;
        // An empty key marks an idle record, so a job without an item needs its key set by hand to
        // count as busy.
        queue.key = itemId == 0 ? "" : QueueNewManager::getListKey(itemId, type);
        // An endsIn of 0 is stored as 0, meaning no end time, and not as a job ending now.
        queue.updateTime = endsIn == 0 ? 0 : now() + endsIn;
        queue.uuid = uuid.empty() ? std::to_string(id) : uuid;
        return queue;
    }

    int count(const std::string& post) const { return static_cast<int>(std::count(posts.begin(), posts.end(), post)); }

    // Constructed with the fixture, so it is in place before SetUp reads the clock.
    nettest::FrameLoop loop;
    WorldData* world = nullptr;
    QueueNewManager* queues = nullptr;
    std::vector<std::string> posts;
};

TEST_F(QueueRegistry, KeysJoinTheItemAndTheType)
{
    // The type fills the last two digits: 731000 * 100 + 9 gives 73100009, and reading the item
    // back drops those two digits. An empty key gives item 0.
    EXPECT_EQ(QueueNewManager::getListKey(731000, 9), "73100009");
    EXPECT_EQ(QueueNewManager::getListItemId("73100009"), 731000);
    EXPECT_EQ(QueueNewManager::getListItemId(""), 0);
}

// Three kinds of job end in three ways: training waits to be collected, while a march entry and
// healing clear themselves. Each automatic finish posts one removal.
TEST_F(QueueRegistry, TheTickCountsAgainstTheServersClockNotTheDevices)
{
    job(30001, kQueueTrainingFirst, 107000, 10);
    job(30006, kQueueHealing, 107000, 20);
    // With item 0 the key would be empty and the entry idle, so it is filled in through the
    // returned reference.
    job(7, kQueueMarch, 0, 5).key = "Returning";
    queues->onEnterFrame(1);
    EXPECT_EQ(queues->getQueListNumByType(kQueueTrainingFirst), 1) << "a day ahead, the job still runs";
    EXPECT_TRUE(posts.empty());

    // After 11 seconds the training (10) and the march (5) are over and the healing (20) still
    // runs. Only the march posts a removal, hence a count of 1.
    loop.advance(11);
    queues->onEnterFrame(1);
    EXPECT_EQ(queues->getQueListNumByType(kQueueTrainingFirst), 0);
    EXPECT_EQ(queues->getMinTimeListQidByType(kQueueTrainingFirst, ""), 30001) << "its key stays until collected";
    EXPECT_EQ(queues->getCanRecListQidByType(kQueueTrainingFirst), 30001);
    EXPECT_TRUE(world->queues[7].key.empty()) << "an ended march entry drops out";
    EXPECT_EQ(count("msg_queue_remove"), 1);
    EXPECT_FALSE(world->queues[30006].key.empty());

    // Now 21 seconds have passed, so the healing ends as well. Its key and end time are cleared
    // and help may be asked for again, which leaves the slot ready for a new job.
    loop.advance(10);
    queues->onEnterFrame(1);
    const stackInfo& healing = world->queues[30006];
    EXPECT_TRUE(healing.key.empty()) << "healing finishes on the client";
    EXPECT_EQ(healing.updateTime, 0);
    EXPECT_TRUE(healing.canAskHelp);
    queues->onEnterFrame(1);
    EXPECT_EQ(count("msg_queue_remove"), 2) << "a finished job is not finished again";
}

TEST_F(QueueRegistry, TheTickRunsEverySecondThroughTheScheduler)
{
    job(30009, kQueueResearch, 731000, 2);
    // The tick is reached through the frame loop here, not by a direct call; the frames are enough
    // to outlast the job's two seconds and reach a tick after them.
    loop.frames(48 * 3 + 2);
    EXPECT_TRUE(world->queues[30009].key.empty());
    // The same job and the same number of frames follow, with the manager gone. A tick still
    // scheduled would clear the key as it did above.
    QueueNewManager::purgeData();
    job(30009, kQueueResearch, 731000, 2);
    loop.frames(48 * 3 + 2);
    EXPECT_FALSE(world->queues[30009].key.empty()) << "a purged manager ticks no more";
    // The fixture's pointer went stale with the purge and has to be fetched again.
    queues = QueueNewManager::getInstance();
}

TEST_F(QueueRegistry, SearchesWalkInIdOrder)
{
    job(30001, kQueueTrainingFirst, 107000, 50);
    job(30002, kQueueTrainingFirst, 107100, 50);
    job(30003, kQueueTrainingFirst, 107200, 1);
    // The third job has 1 second left against 50, so it wins in spite of its higher id. Once the
    // times are equal, the first one met in id order is kept.
    EXPECT_EQ(queues->getMinTimeListQidByType(kQueueTrainingFirst, ""), 30003);
    world->queues[30003].updateTime = now() + 50;
    EXPECT_EQ(queues->getMinTimeListQidByType(kQueueTrainingFirst, ""), 30001) << "a tie keeps the lower id";
    // A key narrows the search to its own job, so 30002 is found although 30001 ties with it and
    // comes first.
    EXPECT_EQ(queues->getMinTimeListQidByType(kQueueTrainingFirst, QueueNewManager::getListKey(107100, 1)), 30002);
    // The two searches report a miss differently: the search by type gives queue_id::kNone, the
    // one by uuid gives 0.
    EXPECT_EQ(queues->getMinTimeListQidByType(kQueueTraps, ""), queue_id::kNone);
    EXPECT_EQ(queues->getQueListQidByKey(QueueNewManager::getListKey(107200, 1)), 30003);
    EXPECT_EQ(queues->getQueListQidByUuid("30002"), 30002);
    EXPECT_EQ(queues->getQueListQidByUuid("4"), 0);
    EXPECT_EQ(queues->getFinishListTimeByKey(QueueNewManager::getListKey(107000, 1)), now() + 50);

    // In its last second a job is both collectable and running, so a caller must not treat the two
    // answers as exclusive.
    world->queues[30003].updateTime = now() + 1;
    EXPECT_EQ(queues->getCanRecListQidByType(kQueueTrainingFirst), 30003) << "one second left is collectable";
    EXPECT_EQ(queues->getQueListNumByType(kQueueTrainingFirst), 3) << "and still running";
}

// Open and free are separate questions: checkQueListOpen tells whether a slot may be used, and
// checkMakeItemByType looks for one that is open and also idle.
TEST_F(QueueRegistry, BuildSlotsAreOpenByTheirIdsAndEndTimes)
{
    job(queue_id::kAlwaysOpen, kQueueBuilding, 0, 0);
    job(queue_id::kFirstBuildSlot, kQueueBuilding, 0, 0);
    // An end time still ahead keeps the first slot closed; setting it to 0 further down opens it.
    // The second and VIP slots have no record and count as closed.
    world->queues[queue_id::kFirstBuildSlot].endTime = now() + 100;
    struct Case {
        int id;
        int type;
        bool open;
    };
    for (const Case c :
         {Case{queue_id::kAlwaysOpen, kQueueBuilding, true}, Case{queue_id::kFirstBuildSlot, kQueueBuilding, false},
          Case{queue_id::kSecondBuildSlot, kQueueBuilding, false}, Case{queue_id::kVipBuildSlot, kQueueBuilding, false},
          Case{40000, kQueueBuilding, false}, Case{40000, kQueueTrainingFirst, true}}) {
        EXPECT_EQ(queues->checkQueListOpen(c.id, c.type), c.open) << c.id << " of type " << c.type;
    }
    EXPECT_EQ(queues->checkMakeItemByType(kQueueBuilding), queue_id::kAlwaysOpen);
    // A key together with an end time ahead makes the slot busy. As it was the only open one, the
    // search comes back empty-handed until the first slot opens.
    world->queues[queue_id::kAlwaysOpen].key = "400000000";
    world->queues[queue_id::kAlwaysOpen].updateTime = now() + 60;
    EXPECT_EQ(queues->checkMakeItemByType(kQueueBuilding), queue_id::kNone) << "every slot busy or closed";
    world->queues[queue_id::kFirstBuildSlot].endTime = 0;
    EXPECT_EQ(queues->checkMakeItemByType(kQueueBuilding), queue_id::kFirstBuildSlot);
}

TEST_F(QueueRegistry, AReplyReplacesAnIdleRecordAndRefreshesARunningOne)
{
    auto* item = dict({{"itemId", "107000"}});
    auto* reply = dict({{"qid", "30001"},
                        {"type", "1"},
                        {"uuid", "30001"},
                        {"updateTime", std::to_string(now() + 90)},
                        {"startTime", std::to_string(now())},
                        {"itemId", "107000"},
                        {"isHelped", "0"}});
    reply->setObject(item, "itemObj");
    // With 0 as the second argument the key is built from the item and the type, and the result is
    // empty; with 42 below, that number becomes the key and is returned.
    EXPECT_EQ(queues->addQueListInfo(reply, 0), "");
    const stackInfo& written = world->queues[30001];
    EXPECT_EQ(written.key, QueueNewManager::getListKey(107000, 1));
    EXPECT_EQ(written.updateTime, now() + 90);
    EXPECT_TRUE(written.canAskHelp) << "not helped yet";
    EXPECT_EQ(count("REFRESH_QUEUE_DATA"), 1);
    EXPECT_EQ(count("msg_queue_add"), 1);

    world->queues[30001].bldType = 77;       // survives only when the record is kept
    world->queues[30001].canAskHelp = false; // as a help asked for since would leave it
    // This reply leaves out the uuid, the item and "isHelped". Fields it lacks keep their values
    // in a running record, while the end time and the key are overwritten.
    auto* later = dict({{"qid", "30001"}, {"type", "1"}, {"updateTime", std::to_string(now() + 30)}, {"endTime", "0"}});
    EXPECT_EQ(queues->addQueListInfo(later, 42), "42");
    EXPECT_EQ(world->queues[30001].bldType, 77) << "a running job with a uuid keeps its record";
    EXPECT_EQ(world->queues[30001].updateTime, now() + 30);
    EXPECT_EQ(world->queues[30001].key, "42");
    EXPECT_FALSE(world->queues[30001].canAskHelp) << "no \"isHelped\": the flag stays";

    // An affair cool-down never replaces a record: for an id without one the writes make a blank record.
    ASSERT_FALSE(world->queues.contains(7001));
    queues->addQueListInfo(dict({{"qid", "7001"}, {"type", "7"}, {"updateTime", "5"}}), 0);
    ASSERT_TRUE(world->queues.contains(7001));
    // Only the end time of 5 arrives; the id and type from the reply are not stored.
    EXPECT_EQ(world->queues.at(7001).type, kQueueEmpty);
    EXPECT_EQ(world->queues.at(7001).qid, 0) << "the blank record's id, not the cool-down's";
    EXPECT_EQ(world->queues.at(7001).updateTime, 5);
}

TEST_F(QueueRegistry, SpeedUpsPickTheirTypeAndAFreeOneFinishesAtOnce)
{
    // The uuid differs from the queue's id, so the request shows which of the two it carries:
    // 9001, not 30001.
    job(30001, kQueueTrainingFirst, 107000, 300, "9001");
    struct Case {
        std::string item;
        bool free;
        int gold;
        int type;
    };
    // The item and the gold decide the type, not the free flag: free with 50 gold is still a gold
    // speed-up, and with neither item nor gold it counts as free even when the flag is false.
    for (const Case& c : {Case{"", true, 0, BaseOp::SpeedUpFree}, Case{"", true, 50, BaseOp::SpeedUpWithGold},
                          Case{"200010", false, 0, BaseOp::SpeedUpWithItem}, Case{"", false, 0, BaseOp::SpeedUpFree}}) {
        queues->startCCDQueList(30001, c.item, c.free, c.gold, "", 0, true);
        // The buffer keeps the requests of the earlier cases, so the newest is the last one. The
        // record is not refilled between cases.
        const DceBaseModify sent = sentOperations().back();
        EXPECT_EQ(sent.type(), c.type);
        EXPECT_EQ(sent.gold(), c.gold);
        EXPECT_EQ(sent.itemid(), c.item.empty() ? 0 : 200010);
        EXPECT_EQ(sent.itemcount(), 1);
        EXPECT_EQ(sent.queueid(), 9001) << "the queue's uuid";
        EXPECT_TRUE(sent.has_bldid() && sent.has_scienceid()) << "the unused fields travel as 0";
    }
    EXPECT_TRUE(world->queues[30001].key.empty()) << "the free speed-up finished the job locally";

    const size_t before = sentOperations().size();
    job(30002, kQueueTrainingFirst, 107100, 300);
    // The last argument turns sending off: the job finishes locally and the server is not told.
    queues->startCCDQueList(30002, "", true, 0, "", 0, false);
    EXPECT_EQ(sentOperations().size(), before) << "nothing sent";
    EXPECT_TRUE(world->queues[30002].key.empty());
    queues->startCCDQueList(55555, "", true, 0, "", 0, true);
    EXPECT_EQ(sentOperations().size(), before) << "no record, no request";
}

TEST_F(QueueRegistry, AGoldSpeedUpReplyFinishesByTheKindOfJob)
{
    job(30001, kQueueTrainingFirst, 107000, 300);
    stackInfo& building = job(20000, kQueueBuilding, 0, 300);
    // A building's key leaves three digits after the item, not two: 403000 * 1000 + 5 is
    // 403000005. The guide notification BU_403000_cd is made from the item part.
    building.key = std::to_string(403000 * 1000 + 5);
    for (const char* id : {"30001", "20000"}) {
        const std::string type = std::string(id) == "30001" ? "1" : "0";
        queues->endCCDQueList(dict({{"qid", id}, {"type", type}, {"updateTime", "0"}, {"finished", "1"}}));
    }
    // Finished training keeps its key with an end time of 0, which makes it collectable; a
    // finished building is cleared at once and moves the guide on.
    EXPECT_EQ(world->queues[30001].key, QueueNewManager::getListKey(107000, 1)) << "the soldiers wait";
    EXPECT_EQ(world->queues[30001].updateTime, 0);
    EXPECT_EQ(queues->getCanRecListQidByType(kQueueTrainingFirst), 30001);
    EXPECT_TRUE(world->queues[20000].key.empty());
    EXPECT_EQ(count("guide_index_change:BU_403000_cd"), 1);
    EXPECT_EQ(count("REFRESH_QUEUE_DATA"), 2);

    // The error code is looked at before anything is written; otherwise the end time would now be
    // 9.
    queues->endCCDQueList(dict({{"qid", "30001"}, {"type", "1"}, {"errorCode", "7"}, {"updateTime", "9"}}));
    EXPECT_EQ(world->queues[30001].updateTime, 0) << "a refusal changes nothing";
}

TEST_F(QueueRegistry, AnItemSpeedUpMovesTheEndAndGoldReachesTheWorldState)
{
    job(30009, kQueueResearch, 731000, 900);
    // The reply has no "finished", so the job goes on with its end moved from 900 to 300 seconds
    // away and its key unchanged.
    const int newEnd = now() + 300;
    queues->endCCDQueList(dict({{"qid", "30009"},
                                {"type", "9"},
                                {"updateTime", std::to_string(newEnd)},
                                {"startTime", std::to_string(now())},
                                {"remainGold", "4321"}}));
    EXPECT_EQ(world->queues[30009].updateTime, newEnd);
    EXPECT_EQ(world->queues[30009].key, QueueNewManager::getListKey(731000, 9));
    // The gold left after the speed-up comes in the same reply and replaces the player's amount.
    EXPECT_EQ(world->playerInfo.gold, 4321);
    EXPECT_EQ(count("msg_queue_time_update"), 1);
}

TEST_F(QueueRegistry, ACancelReplyStoresTheRefundAndFinishesTheJob)
{
    job(30005, kQueueTraps, 108000, 600);
    // A trap's end time is also kept with its kind, under the item's number as text, so cancelling
    // has to clear both places or the trap would still look in production.
    world->trapKinds["108000"].trainEndTime = now() + 600;
    world->resources.food = 100;
    world->resources.wood = 5000;
    auto* reply = engine::Dictionary::create();
    reply->setObject(dict({{"qid", "30005"}, {"type", "5"}}), "queue");
    // The amounts are new totals, not additions: food goes from 100 to 700, not 800, and wood
    // drops from 5000 to 4000.
    reply->setObject(dict({{"food", "700"}, {"wood", "4000"}}), "resource");
    queues->endCancelQueList(reply);
    EXPECT_EQ(world->resources.food, 700);
    EXPECT_EQ(world->resources.wood, 4000) << "the server's amount, also when it fell";
    EXPECT_EQ(world->trapKinds["108000"].trainEndTime, 0);
    EXPECT_TRUE(world->queues[30005].key.empty());
    EXPECT_EQ(count("city_resources_update"), 1);
}

TEST_F(QueueRegistry, MarchEntriesFollowTheMarchAndAWorkerWritesThemOnTheMainThread)
{
    // The other two marches are copies of this one, so each differs only in the fields set after
    // the copy. The parade tag becomes the queue's id: 3, 4 and 5.
    MarchInfo gather;
    gather.uuid = "m1";
    gather.ownerType = MarchInfo::kOwnMarch;
    gather.paradeTag = 3;
    gather.state = march_state::kAtTarget;
    gather.marchType = 1;
    gather.targetType = 3;
    gather.digStartTime = now() - 10;
    MarchInfo foreign = gather;
    foreign.uuid = "m2";
    foreign.ownerType = 1;
    foreign.paradeTag = 4;
    MarchInfo lost = gather;
    lost.uuid = "m3";
    lost.paradeTag = 5;
    lost.state = march_state::kReturning;
    lost.lostBattle = true;
    auto& marches = WorldNewManager::getInstance()->marches;
    marches = {{"m1", gather}, {"m2", foreign}, {"m3", lost}};

    // Cleared first so that the worker's call is what sets it, and cleared again before the
    // hand-over is served.
    WorldNewManager::getInstance()->queueRefreshDue = false;
    std::thread worker([&] { queues->addMarchQueListInfo("m1"); });
    // Joining before the checks avoids a race and shows that the missing entry was put off, not
    // merely late.
    worker.join();
    EXPECT_EQ(world->queues.count(3), 0u) << "nothing is written off the main thread";
    EXPECT_EQ(count("msg_queue_remove"), 0);
    EXPECT_TRUE(WorldNewManager::getInstance()->queueRefreshDue) << "the map's next hand-over announces it";
    WorldNewManager::getInstance()->queueRefreshDue = false;
    // Runs the handed-over work on this thread, the main one; the entry and its single
    // notification appear only now.
    loop.serve();
    ASSERT_EQ(world->queues.count(3), 1u);
    EXPECT_EQ(world->queues[3].type, kQueueMarchGathering);
    // A march at its target gathering counts from when the digging started, 10 seconds ago, not
    // from when the entry was written.
    EXPECT_EQ(world->queues[3].startTime, gather.digStartTime);
    EXPECT_EQ(count("msg_queue_remove"), 1);

    queues->addMarchQueListInfo("m2");
    // Looked up with count because operator[] would create the very entry that must be missing.
    EXPECT_EQ(world->queues.count(4), 0u) << "another player's march";
    queues->addMarchQueListInfo("m3");
    // An end time of 1 lies far in the past, so the next tick finishes the entry. It cannot be 0,
    // which stands for no end time.
    EXPECT_EQ(world->queues[5].updateTime, 1) << "a lost march ends at the next tick";
    queues->onEnterFrame(1);
    EXPECT_TRUE(world->queues[5].key.empty());
}

} // namespace
