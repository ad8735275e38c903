// The event controllers: the event list's order and merge, typed activities, the store-offer rules, the last-wishes
// tasks, the repay levels, the operation events' days, the recharge boxes, rewards and pushed awards.
#include "ControllerFixture.h"

#include "controller/city/ToolNewManager.h"
#include "controller/event/ActivityController.h"
#include "controller/event/AwardForRechargeControl.h"
#include "controller/event/GCMAwardController.h"
#include "controller/event/MovementController.h"
#include "controller/event/RewardNewManager.h"
#include "model/DictRead.h"
#include "model/GoldSwapItem.h"
#include "model/MovementEventObj.h"
#include "model/ThreeDaysRewardInfo.h"
#include "receive/ActivityThreeDaysReceive.h"
#include "receive/SimpleRankReceive.h"

#include "DseActivityThreeDays.pb.h"
#include "DseCharge.pb.h"
#include "DseSimpleRank.pb.h"

#include "engine/base/Integer.h"
#include "engine/io/UserDefault.h"

#include <fmt/format.h>

#include <memory>

namespace {

using controller_testing::PostRecorder;
using model_testing::dict;
using model_testing::list;
using model_testing::with;

// Exercises the event controllers with the server clock fixed at kNow, so that every start, end
// and day boundary can be placed to the second. Tests build server data with the dict, list and
// with helpers or protobuf replies, hand it to a controller or receiver, and compare the
// controller's state, WorldData and the notifications posted. Most controllers are singletons that
// keep state between calls; TearDown drops several of them, and some tests clear the rest
// themselves. Units differ between inputs: the event list takes seconds, typed activities and the
// repay event take milliseconds.
class EventControllersTest : public controller_testing::ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        WorldData::shared()->setsWorldsTime(kNow, 0);
    }
    void TearDown() override
    {
        // Destroying the instances makes the next test's getInstance() start without events,
        // levels or boxes; the award controller is kept and just loses its pending awards.
        MovementController::destroyInstance();
        ReBuyController::destroyInstance();
        AwardForRechargeControl::destroyInstance();
        GCMAwardController::getInstance()->pendingAwards.clear();
        ControllerTest::TearDown();
    }

    static constexpr int64_t kNow = 1'000'000;

    // An event as the server describes it, with both times in seconds and written as text.
    static engine::Dictionary* event(const std::string& id, int64_t start, int64_t end)
    {
        return dict({{"id", id}, {"startTime", std::to_string(start)}, {"endTime", std::to_string(end)}});
    }

    // The ids in the order the controller keeps them, which is the order the tests are about.
    static std::vector<std::string> eventIds()
    {
        std::vector<std::string> ids;
        for (const auto& element : *MovementController::getInstance()->getMovementArray()) {
            ids.push_back(dynamic_cast<MovementEventObj*>(element.get())->id);
        }
        return ids;
    }

    // Stores an offer under its id; a second call with the same id replaces the first and frees
    // it. Tests use this to change an offer's type or code without clearing the store.
    static void addOffer(const std::string& id, const std::string& type, int end, int canBuy,
                         const std::string& before = "", bool bought = false)
    {
        auto offer = std::make_unique<GoldSwapItem>();
        offer->id = id;
        offer->type = type;
        offer->end = end;
        offer->canBuyCode = canBuy;
        offer->beforePayId = before;
        offer->bought = bought;
        WorldData::shared()->storeOffers[id] = std::move(offer);
    }
};

TEST_F(EventControllersTest, EventListRunsThenUpcomingThenEndedAndMergesById)
{
    MovementController* events = MovementController::getInstance();
    // A, B and F are running, C and D are still to come, and E ended a second ago. F starts and
    // ends at the current second and still counts as running, so both ends are inclusive.
    events->paraseMovementEventObj(
        list({event("A", kNow - 10, kNow + 500), event("B", kNow - 10, kNow + 300), event("C", kNow + 900, kNow + 2000),
              event("D", kNow + 700, kNow + 2000), event("E", kNow - 100, kNow - 1), event("F", kNow, kNow)}));
    // Running events are ordered by their end (F at +0, B at +300, A at +500), upcoming ones by
    // their start (D at +700, C at +900), and ended ones come last.
    EXPECT_EQ(eventIds(), (std::vector<std::string>{"F", "B", "A", "D", "C", "E"}));

    events->addMovementEventObjToArray(
        list({with(event("A", kNow - 10, kNow + 900), "score", engine::String::create("7")),
              event("G", kNow - 10, kNow + 1)}));
    // The merge updates A in its place and appends G. It does not sort again: G is running with
    // one second left, yet stands behind the ended E.
    EXPECT_EQ(eventIds(), (std::vector<std::string>{"F", "B", "A", "D", "C", "E", "G"}));
    EXPECT_EQ(events->getMovementEventObjFromArray("A")->endTime, kNow + 900);
    EXPECT_EQ(events->getMovementEventObjFromArray("Z"), nullptr);

    // No list at all empties the events, just as an empty list would.
    events->paraseMovementEventObj(nullptr);
    EXPECT_TRUE(eventIds().empty());
}

TEST_F(EventControllersTest, TypedActivitiesExpireAndReplaceTheirType)
{
    PostRecorder posts({"activityNumChange"});
    MovementController* events = MovementController::getInstance();
    // The end time is in milliseconds. This activity ended a second ago and is refused before it
    // is stored, so nothing is announced.
    events->addMovement(dict({{"t", "3"}, {"id", "a"}, {"et", std::to_string((kNow - 1) * 1000)}}));
    EXPECT_TRUE(posts.posts.empty());

    // Ending at the current second passes the check on entry but not the expiry that follows,
    // hence one post for storing and one for removing.
    events->addMovement(dict({{"t", "3"}, {"id", "b"}, {"et", std::to_string((kNow)*1000)}}));
    EXPECT_EQ(posts.posts.size(), 2U) << "stored, then expired at once";
    EXPECT_TRUE(events->getMovements().empty());

    events->addMovement(dict({{"t", "4"}, {"id", "c"}, {"et", std::to_string((kNow + 50) * 1000)}}));
    // There is one activity per type: "d" takes the place of "c" under key 4, although their ids
    // differ.
    events->addMovement(dict({{"t", "4"}, {"id", "d"}, {"et", std::to_string((kNow + 60) * 1000)}}));
    ASSERT_EQ(events->getMovements().size(), 1U);
    EXPECT_EQ(events->getMovements().at(4)->id, "d");
}

TEST_F(EventControllersTest, EventPopupOfferAndPurchaseRule)
{
    MovementController* events = MovementController::getInstance();
    WorldData::shared()->payPopupId = "30";
    // The code 1 blocks the purchase of this gift; 0 in the next offer allows it.
    addOffer("30", "3", kNow + 100, 1);
    EXPECT_EQ(events->getPayIdToPopWindow(), "") << "a gift that cannot be bought is not offered";
    addOffer("30", "3", kNow + 100, 0);
    EXPECT_EQ(events->getPayIdToPopWindow(), "30");
    // An offer of type 4 is returned even with an end of 0, and it is also what the month card
    // lookup below finds.
    addOffer("30", "4", 0, 0);
    EXPECT_EQ(events->getPayIdToPopWindow(), "30");
    EXPECT_EQ(events->getMovementMonthCardId(), "30");

    addOffer("40", "1", 0, 0, "");
    // The fifth argument names the offer that has to be bought first.
    addOffer("41", "1", 0, 0, "40");
    addOffer("42", "1", 0, 0, "99");
    EXPECT_TRUE(events->canExchangeMoney("40"));
    EXPECT_FALSE(events->canExchangeMoney("41"));
    // Buying 40 opens 41. Offer 42 stays closed, since its predecessor 99 is not in the store and
    // so cannot count as bought.
    WorldData::shared()->storeOffers["40"]->bought = true;
    EXPECT_TRUE(events->canExchangeMoney("41"));
    EXPECT_FALSE(events->canExchangeMoney("42"));
}

TEST_F(EventControllersTest, MonthCardShowsOnTheFirstRunOrTheSecondLoadOfADay)
{
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setStringForKey(MovementController::kMarkKey, "");
    WorldData* world = WorldData::shared();
    world->monthCardResetTime = kNow + 100;
    // The server id decides the rule by its parity: even ones show the card on the second load of
    // a day, odd ones on the first.
    world->playerInfo.serverId = 2;
    MovementController* events = MovementController::getInstance();
    EXPECT_FALSE(events->showMovementMonthCard()) << "even kingdom, a new day";
    EXPECT_EQ(store.getIntegerForKey(MovementController::kLoadCountKey), 1);
    // The load count is written directly to stand for later loads of the same day: at 2 the card
    // shows, at 3 it does not.
    store.setIntegerForKey(MovementController::kLoadCountKey, 2);
    EXPECT_TRUE(events->showMovementMonthCard());
    store.setIntegerForKey(MovementController::kLoadCountKey, 3);
    EXPECT_FALSE(events->showMovementMonthCard());

    world->playerInfo.serverId = 3;
    // The reset time lies almost two days back, so moving it on by one day leaves it in the past
    // still.
    world->monthCardResetTime = kNow - 2 * 86400 + 10;
    EXPECT_TRUE(events->showMovementMonthCard()) << "odd kingdom, a new day";
    EXPECT_DOUBLE_EQ(world->monthCardResetTime, kNow - 86400 + 10) << "one day on per call";
    // The answer given at the first call holds in this instance, which is why the instance is
    // destroyed before the next case.
    EXPECT_TRUE(events->showMovementMonthCard()) << "and for the rest of the run";
    MovementController::destroyInstance();
    world->monthCardResetTime = kNow + 10;
    // The mark stored for a day is the reset time as whole seconds. With it equal to the current
    // reset time, a new instance takes the day as already seen.
    store.setStringForKey(MovementController::kMarkKey, fmt::format("{}", kNow + 10));
    EXPECT_FALSE(MovementController::getInstance()->showMovementMonthCard()) << "a restart on the same day";
}

TEST_F(EventControllersTest, ChristmasPhasesSockTiersAndThePortCargo)
{
    ChristmasMovementController* christmas = ChristmasMovementController::getInstance();
    EXPECT_EQ(christmas->checkMovementState(), 7) << "no stage times: over";
    // The names get start times one second apart, from kNow - 3 on, so the fourth falls on kNow. A
    // stage therefore begins in its start second, not the one after.
    int64_t time = kNow - 3;
    for (const char* name : ChristmasMovementController::kStageNames) {
        christmas->stageTimes[name] = static_cast<int32_t>(time++);
    }
    EXPECT_EQ(christmas->checkMovementState(), 5) << "now is the snowball start";
    // The reply below carries no history, and the old text must not survive it.
    christmas->exchangeHistory = "old";
    auto tier = [](const char* level, const char* need) { return dict({{"level", level}, {"needNum", need}}); };
    // Both tiers have level 1, so they meet under one key and the second overwrites the first.
    christmas->endGetMovementExcData(
        with(dict({}), "sock", with(dict({{"level", "2"}}), "rewards", list({tier("1", "5"), tier("1", "9")}))), 0);
    ASSERT_EQ(christmas->sockRewards.size(), 1U);
    EXPECT_EQ(christmas->sockRewards.at(1).needNum, 9) << "the later tier of a level holds";
    EXPECT_EQ(christmas->sockLevel, 2);
    EXPECT_EQ(christmas->exchangeHistory, "");
    ChristmasMovementController::purgeChristMovementData();
    // After the purge getInstance() builds a new controller, and the stage times set above are
    // gone.
    EXPECT_TRUE(ChristmasMovementController::getInstance()->stageTimes.empty());

    PortMovementController* port = PortMovementController::getInstance();
    // k3 is missing, and the time under k4 does not get into the online times.
    port->parseTimeData(dict({{"k1", "60"}, {"k2", "120"}, {"k4", "240"}}));
    EXPECT_EQ(port->onlineTimes, (std::vector<int32_t>{60, 120}));
    port->functionOnK4 = true;
    // A cargo is due from its award time on: the same second is enough, one second later is too
    // early. The switch must be on as well.
    port->awardTime = static_cast<int32_t>(kNow);
    EXPECT_TRUE(port->canGetAwd());
    port->awardTime = static_cast<int32_t>(kNow + 1);
    EXPECT_FALSE(port->canGetAwd());
    port->functionOnK4 = false;
    port->awardTime = static_cast<int32_t>(kNow);
    EXPECT_FALSE(port->canGetAwd()) << "the switch is off";
    PortMovementController::purgeMovementData();
}

TEST_F(EventControllersTest, LastWishesTasksCountClaimsAndCloseWhenAllAreTaken)
{
    // The table decides which tasks exist; the server's list only adds progress to them.
    loadTable("<Group name=\"threedays\"><r id=\"1\"/><r id=\"2\"/><r id=\"3\"/><r id=\"4\"/><r id=\"5\"/>"
              "<r id=\"6\"/><r id=\"7\"/></Group>");
    MovementController* events = MovementController::getInstance();
    auto state = [](int id, bool finished, bool received) {
        return dict({{"id", std::to_string(id)}, {"finish", finished ? "1" : "0"}, {"receive", received ? "1" : "0"}});
    };
    events->setLastWishesOpen(true);
    // Despite its name the array ends up with eight entries: 1 to 6 taken, 7 finished but not
    // taken, and 99, which has no table row.
    engine::Array* six = engine::Array::create();
    for (int id = 1; id <= 6; ++id) {
        six->addObject(state(id, true, true));
    }
    six->addObject(state(7, true, false));
    six->addObject(state(99, true, false));
    events->InitLastWillsArray(six);
    // The entry for 99 makes no task and does not count as claimable.
    EXPECT_EQ(events->getLastWishesTasks().size(), 7U);
    EXPECT_EQ(events->getClaimableLastWishes(), 1);
    EXPECT_TRUE(events->isLastWishesOpen());

    // A rebuild starts again from the table: the records of the last one go, and with them their progress.
    ThreeDaysRewardInfo* before = events->getLastWishesTasks().at("7");
    // The extra reference keeps the old record alive through the rebuild. Without it the pointer
    // would dangle, and a new record might get the same address, which would make the comparison
    // below meaningless.
    before->retain();
    const uint32_t held = before->getReferenceCount();
    loadTable("<Group name=\"threedays\"><r id=\"1\"/><r id=\"2\"/><r id=\"3\"/><r id=\"4\"/><r id=\"5\"/>"
              "<r id=\"7\"/></Group>");
    // An empty progress list still builds the tasks, all of them unfinished.
    events->InitLastWillsArray(engine::Array::create());
    EXPECT_EQ(events->getLastWishesTasks().size(), 6U) << "a row gone from the table leaves no task";
    EXPECT_FALSE(events->getLastWishesTasks().contains("6"));
    const ThreeDaysRewardInfo* after = events->getLastWishesTasks().at("7");
    EXPECT_NE(after, before);
    EXPECT_FALSE(after->finished) << "no progress is carried over";
    // The count taken above includes the map's reference and the test's own, so exactly one must
    // be gone after the rebuild.
    EXPECT_EQ(before->getReferenceCount(), held - 1) << "the map let go of the old record";
    // Gives back the test's own reference; the old record must not be used after this.
    before->release();
    EXPECT_EQ(events->getClaimableLastWishes(), 0);

    loadTable("<Group name=\"threedays\"><r id=\"1\"/><r id=\"2\"/><r id=\"3\"/><r id=\"4\"/><r id=\"5\"/>"
              "<r id=\"6\"/><r id=\"7\"/></Group>");
    events->InitLastWillsArray(six);
    // Index 6 holds task 7, the one reward not yet taken.
    six->replaceObjectAtIndex(6, state(7, true, true));
    events->refreshLastWills(six);
    // Now all seven tasks are taken and the refresh closes the event. Entry 99 is still marked as
    // not taken, but without a task it cannot hold the event open.
    EXPECT_FALSE(events->isLastWishesOpen());
}

TEST_F(EventControllersTest, ThreeDayReplyClosesAnOpenEventWithoutGoals)
{
    PostRecorder posts({"msg_activity_lastwishes_update", "msg_activity_lastwishes_get_reward"});
    MovementController* events = MovementController::getInstance();
    DseActivityThreeDays empty;
    // The event is closed already, and a reply without goals leaves it so, though it is still
    // announced.
    ActivityThreeDaysReceive::handleResponse(empty, 0);
    EXPECT_FALSE(events->isLastWishesOpen());

    events->setLastWishesOpen(true);
    // The end time is set to see it reset together with the open flag.
    events->setLastWishesEndTime(500);
    ActivityThreeDaysReceive::handleResponse(empty, 0);
    EXPECT_FALSE(events->isLastWishesOpen());
    EXPECT_EQ(events->getLastWishesEndTime(), 0);
    // One update for each of the two replies, and no message about a reward.
    EXPECT_EQ(posts.names(),
              (std::vector<std::string>{"msg_activity_lastwishes_update", "msg_activity_lastwishes_update"}));
}

TEST_F(EventControllersTest, RepayLevelsSortOnlyWhileTheEventRuns)
{
    auto level = [](const char* point) { return with(dict({{"point", point}}), "reward", list({})); };
    // Takes seconds and writes milliseconds, as the repay event expects. The levels are out of
    // order, and one of the two with 200 points has a dictionary where a list belongs.
    auto config = [&](int64_t start, int64_t end) {
        engine::Dictionary* d =
            dict({{"startTime", std::to_string(start * 1000)}, {"endTime", std::to_string(end * 1000)}});
        return with(
            d, "payRewards",
            list({level("300"), level("100"), with(dict({{"point", "200"}}), "reward", dict({})), level("200")}));
    };
    ReBuyController* repay = ReBuyController::getInstance();
    repay->initRebuyData(config(kNow + 10, kNow + 100));
    ASSERT_EQ(repay->getLevels().size(), 3U) << "a level whose reward is no list is dropped";
    // The event has not started, so the levels stay in the order in which they arrived.
    EXPECT_EQ(repay->getLevels()[0].payPoint, 300);

    repay->initRebuyData(config(kNow, kNow + 100));
    EXPECT_FALSE(repay->checkStart()) << "the start second itself is not inside";

    // Set up after the first two configurations, so that it sees just the one for the running
    // event.
    PostRecorder posts({"repay.info.init"});
    repay->initRebuyData(config(kNow - 10, kNow + 100));
    std::vector<int> points;
    for (const auto& l : repay->getLevels()) {
        points.push_back(l.payPoint);
    }
    // While the event runs the levels are sorted by points, and a level of 0 points is put in
    // front of them. Indexes from getlvIndxByPot count that extra level.
    EXPECT_EQ(points, (std::vector<int>{0, 100, 200, 300}));
    EXPECT_EQ(posts.posts.size(), 1U);
    // The result is the first level above the given points: 50 leads to the 100 at index 1, and
    // exactly 100 already leads on to the 200 at index 2.
    EXPECT_EQ(repay->getlvIndxByPot(50), 1);
    EXPECT_EQ(repay->getlvIndxByPot(100), 2);
    // Beyond the highest level the index stays at the last one, so it can be used without a range
    // check.
    EXPECT_EQ(repay->getlvIndxByPot(400), 3);
}

TEST_F(EventControllersTest, RechargeBoxesPageAndProgress)
{
    std::string rows;
    // Twelve boxes at 100, 200 and so on up to 1200 points, each with one of item 200001 and two
    // of 200002.
    for (int i = 0; i < 12; ++i) {
        rows += "<r id=\"" + std::to_string(610001 + i) + "\" point=\"" + std::to_string((i + 1) * 100) +
                "\" reward=\"200001|200002\" num=\"1|2\"/>";
    }
    loadTable("<Group name=\"cumulative\">" + rows + "</Group>");
    // Only the first of the two items is described; the second must still appear in a box's reward
    // list, with its number.
    loadTable("<Group name=\"items\"><r id=\"200001\" icon=\"item001\" name=\"3200001\"/></Group>");
    AwardForRechargeControl* boxes = AwardForRechargeControl::getInstance();
    ASSERT_EQ(boxes->dataCount(), 12);
    // The joined reward text is turned into rewardList, a list with one dictionary per item, and
    // is no longer found under its old key.
    EXPECT_EQ(dict_read::text(boxes->getDataByIndex(0), "reward"), "");
    const engine::Array* items = boxes->getDataByIndex(0)->objectAs<engine::Array>("rewardList");
    ASSERT_EQ(items->count(), 2U);
    EXPECT_EQ(dict_read::text(items->objectAt<engine::Dictionary>(0), "icon"), "item001");
    EXPECT_EQ(dict_read::text(items->objectAt<engine::Dictionary>(1), "num"), "2");
    // One past the last box gives null, not an out-of-range access.
    EXPECT_EQ(boxes->getDataByIndex(12), nullptr);

    DseCharge reply;
    reply.set_point(40);
    boxes->update(reply);
    engine::Array* shown = boxes->getShowBoxState();
    // The first element is no box but a text with the points of the box before the page, 0 for the
    // first page. The boxes follow from index 1, which shifts all indexes below by one.
    EXPECT_EQ(dynamic_cast<engine::String*>(shown->objectAtIndex(0))->getString(), "0");
    EXPECT_EQ(dict_read::text(shown->objectAt<engine::Dictionary>(1), "state"), "2");
    // 40 of the 100 points that the first box asks for.
    EXPECT_EQ(dict_read::text(shown->objectAt<engine::Dictionary>(1), "nextPercent"), "40");

    reply.set_point(350);
    // Three boxes have a state now, which makes box index 3 with 400 points the next one.
    for (int state : {1, 1, 1}) {
        reply.add_statelist(state);
    }
    boxes->update(reply);
    EXPECT_EQ(boxes->getNextIndex(), 3);
    // 400 - 350 = 50 points are still missing.
    EXPECT_EQ(boxes->getNextTargetPoint(), 50);
    shown = boxes->getShowBoxState();
    // Progress runs from the box before to the next one: (350 - 300) / (400 - 300) is 50 percent.
    // Measured from zero it would be 87.
    EXPECT_EQ(dict_read::text(shown->objectAt<engine::Dictionary>(4), "nextPercent"), "50");

    DseCharge other;
    // A reply of another type is ignored, so its 9999 points do not replace the 350.
    other.set_type(1);
    other.set_point(9999);
    boxes->update(other);
    EXPECT_EQ(boxes->getRechargePoints(), 350);

    // Arguments are the number of boxes, the page size and the box to show. Box 7 is on the page
    // that starts at 5.
    EXPECT_EQ(AwardForRechargeControl::getPageIndexByPage(12, 5, 7), 5);
    // The page of box 11 would start at 10 and hold two boxes, so it is moved back to 12 - 5 = 7
    // to stay full.
    EXPECT_EQ(AwardForRechargeControl::getPageIndexByPage(12, 5, 11), 7);
    EXPECT_EQ(AwardForRechargeControl::getPageIndexByPage(3, 5, 2), 0) << "a short table starts at its first box";
}

TEST_F(EventControllersTest, RechargeBoxesWithoutPointsDivideByNothing)
{
    // With all targets at 0 the distance from one box to the next is 0 as well, the divisor of the
    // percentage.
    loadTable("<Group name=\"cumulative\"><r id=\"1\" point=\"0\"/><r id=\"2\" point=\"0\"/>"
              "<r id=\"3\" point=\"0\"/></Group>");
    AwardForRechargeControl* boxes = AwardForRechargeControl::getInstance();
    DseCharge reply;
    reply.set_point(10);
    reply.add_statelist(1);
    boxes->update(reply);
    engine::Array* shown = boxes->getShowBoxState();
    ASSERT_EQ(shown->count(), 4U) << "the points before the page, then the three boxes";
    // The first box has a state, so the second, at index 2 behind the leading points, is the next
    // one.
    EXPECT_EQ(dict_read::text(shown->objectAt<engine::Dictionary>(2), "state"), "2");
    EXPECT_EQ(dict_read::text(shown->objectAt<engine::Dictionary>(2), "nextPercent"), "0");
    AwardForRechargeControl::destroyInstance();
    reply.clear_statelist();
    // A new instance has had no reply. The next box is now the first one, whose distance from zero
    // is 0 too, so the other branch of the percentage is covered.
    shown = AwardForRechargeControl::getInstance()->getShowBoxState();
    EXPECT_EQ(dict_read::text(shown->objectAt<engine::Dictionary>(1), "nextPercent"), "0");
}

TEST_F(EventControllersTest, OperationEventsRunOnTheirDays)
{
    ActivityController* activities = ActivityController::getInstance();
    activities->operations.Clear();
    // An unknown type gives -1, and the check by type must handle that instead of using it as an
    // index.
    EXPECT_EQ(activities->getDataIndexByID(1), -1);
    EXPECT_FALSE(activities->isActValidByActID(1));
    const int day = RVUsualMeths::timeStampToServerLocalDayOfWeek(kNow);
    // Appends one operation; the order of the calls matters, because isActValid takes the position
    // and isActValidByActID the type.
    auto add = [&](int type, const std::string& sign, int64_t start, int64_t end) {
        ExOperItem& item = *activities->operations.add_itemlist();
        item.set_type(type);
        item.set_sign(sign);
        item.set_starttime(static_cast<int32_t>(start));
        item.set_endtime(static_cast<int32_t>(end));
    };
    // Starts and ends at the current second, which shows that both ends belong to the event.
    add(1, std::to_string(day), kNow, kNow);
    // Running by its times but set for another weekday; the remainder wraps the day after 6 round
    // to 0.
    add(2, std::to_string((day + 1) % 7), kNow - 5, kNow + 5);
    // The sign -1 stands for no fixed weekday, so the times alone decide.
    add(3, "-1", kNow - 5, kNow + 5);
    // A second operation of type 3 that is not valid today; were it the one looked up, the check
    // by type would fail.
    add(3, std::to_string((day + 1) % 7), kNow - 5, kNow + 5);
    add(4, "-1", kNow + 1, kNow + 5);
    EXPECT_TRUE(activities->isActValid(0));
    EXPECT_FALSE(activities->isActValid(1));
    EXPECT_TRUE(activities->isActValidByActID(3)) << "the first of a type counts";
    EXPECT_FALSE(activities->isActValid(4));
    // A position beyond the five operations answers no.
    EXPECT_FALSE(activities->isActValid(9));
    // The controller is not destroyed in TearDown, so the operations are removed here.
    activities->operations.Clear();
}

TEST_F(EventControllersTest, RewardNamesKeywordsAndBossText)
{
    RewardNewManager* rewards = RewardNewManager::getInstance();
    EXPECT_EQ(rewards->getNameByTypeHandle(8, 1), "");
    EXPECT_EQ(rewards->getPicByTypeHandle(12, 1), "");
    EXPECT_EQ(rewards->getPicByTypeHandle(6, -1), "item_068.png");
    EXPECT_EQ(rewards->getSmallPicByTypeHandle(6, -1), "item505.png");
    EXPECT_EQ(rewards->getBgPicByType(5, 0), "daoju_di0.png");
    // Keywords are matched with their case, so "Wood" is not the resource "wood". Whatever is not
    // known falls back to type 4.
    for (const char* other : {"Wood", "", "steel"}) {
        EXPECT_EQ(rewards->getTypeByNameHandle(other), 4) << other;
    }
    EXPECT_EQ(rewards->getTypeByNameHandle("alliance_point"), 11);

    // Entries are split by | and have three parts: keyword, a middle part and amount. The chip
    // entry gives no reward, and the food entry is dropped for having two parts, which leaves
    // power and wood.
    engine::Array* boss = rewards->getBossRewardHandle("power,0,900|chip,0,3|wood,0,200|food,7");
    ASSERT_EQ(boss->count(), 2U);
    EXPECT_EQ(dict_read::text(boss->objectAt<engine::Dictionary>(0), "t"), "9");
    EXPECT_EQ(dict_read::text(boss->objectAt<engine::Dictionary>(0), "v"), "900");
    EXPECT_EQ(dict_read::text(boss->objectAt<engine::Dictionary>(1), "t"), "0");
    EXPECT_TRUE(rewards->getBossRewardHandle("")->empty());

    // An amount that was not collected belongs to its resource's entry as "notCollect" and does
    // not make an entry of its own.
    engine::Array* scout = rewards->getRewardArrHandle(dict({{"wood", "500"}, {"wood_not_collected", "120"}}));
    ASSERT_EQ(scout->count(), 1U);
    EXPECT_EQ(dict_read::text(scout->objectAt<engine::Dictionary>(0), "notCollect"), "120");
}

TEST_F(EventControllersTest, RewardListAppliesTotalsInOrderAndEmptiesTheList)
{
    WorldData* world = WorldData::shared();
    world->resources.wood = 5;
    auto entry = [](const char* type, const char* value, const char* total) {
        return dict({{"type", type}, {"value", value}, {"total", total}});
    };
    // The local variable hides the imported helper of the same name, so the helper is called with
    // its namespace.
    engine::Array* list =
        model_testing::list({entry("0", "12000", "800"), entry("9", "10", "12345.5"), entry("5", "3", "70"),
                             entry("6", "4", "40"), dict({{"type", "8"}, {"value", "1"}})});
    PostRecorder posts({"city_resources_update"});
    const std::string text = RewardNewManager::getInstance()->retRewardHandle(list, true);
    // The call uses up its input: a caller that needs the entries afterwards must copy them first.
    EXPECT_TRUE(list->empty());
    // The total is written, not the value added: wood goes from 5 to 800, while the 12000 appears
    // in the text alone.
    EXPECT_EQ(world->resources.wood, 800);
    // Power keeps its fraction, so the total must not pass through an integer.
    EXPECT_DOUBLE_EQ(world->playerInfo.power, 12345.5);
    EXPECT_EQ(world->playerInfo.gold, 70);
    EXPECT_EQ(world->playerInfo.exp, 40);
    EXPECT_EQ(posts.posts.size(), 1U);
    // Experience, power, then the others in their order; the commander adds nothing.
    EXPECT_EQ(text.find(RewardNewManager::getInstance()->getNameByTypeHandle(6, 4) + " + 4  "), 0U);
    // Amounts are grouped by thousands, and each part ends in two blanks, the last one included.
    EXPECT_NE(text.find(" + 12,000  "), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "  ");

    EXPECT_EQ(RewardNewManager::getInstance()->retRewardHandle(model_testing::list({dict({{"type", "10"}})}), true),
              "");
    EXPECT_EQ(posts.posts.size(), 2U) << "a list of nothing that applies still reports";

    // No list or an empty one: nothing to tell.
    EXPECT_EQ(RewardNewManager::getInstance()->retRewardHandle(nullptr, true), "");
    EXPECT_EQ(RewardNewManager::getInstance()->retRewardHandle(engine::Array::create(), true), "");
    EXPECT_EQ(posts.posts.size(), 2U);
}

TEST_F(EventControllersTest, AnEquipmentRewardCountsOnePiece)
{
    // An equipment entry has no total, and its value is a dictionary with the item id instead of
    // an amount.
    engine::Array* list = model_testing::list({dict({{"type", "14"}})});
    engine::Dictionary* value = dict({{"itemId", "600123"}});
    list->objectAt<engine::Dictionary>(0)->setObject(value, "value");
    const std::string text = RewardNewManager::getInstance()->retRewardHandle(list, true);
    // The id serves to find the name; the amount shown is always one piece, not 600123.
    EXPECT_EQ(text, RewardNewManager::getInstance()->getNameByTypeHandle(14, 600123) + " + 1  ");
}

TEST_F(EventControllersTest, PushedAwardsAreReplacedAtLoginAndTheShownOneIsClaimed)
{
    GCMAwardController* awards = GCMAwardController::getInstance();
    engine::Dictionary* login =
        with(dict({}), "pushActivity", list({dict({{"actId", "a"}}), dict({{"actId", "b"}}), dict({{"actId", "c"}})}));
    awards->initGCMAwardData(login);
    // The same login data is handed over twice, as after a reconnect: the list is replaced, not
    // extended.
    awards->initGCMAwardData(login);
    ASSERT_EQ(awards->pendingAwards.size(), 3U) << "a second login does not double the list";

    PostRecorder posts({"city_gcmreward_update"});
    EXPECT_TRUE(awards->sendAwarRequest("b"));
    ASSERT_EQ(awards->pendingAwards.size(), 2U);
    // Claiming takes out the award named, here the middle one, and keeps the others in order.
    EXPECT_EQ(awards->pendingAwards[0].actId, "a");
    EXPECT_EQ(awards->pendingAwards[1].actId, "c");
    awards->pendingAwards.clear();
    // With nothing pending the call still posts its update, which makes two posts in all.
    awards->sendAwarRequest("x");
    EXPECT_EQ(posts.posts.size(), 2U);
}

TEST_F(EventControllersTest, PushedRewardDictionaryWritesNewAmounts)
{
    WorldData* world = WorldData::shared();
    world->resources.wood = 1000;
    PostRecorder posts({"city_resources_update"});
    engine::Array* pairs =
        GCMAwardController::getInstance()->retAwardRequest(dict({{"wood", "900"}, {"stone", "50"}, {"money", "60"}}));
    // The amounts are new balances and not gains, so wood drops from 1000 to 900.
    EXPECT_EQ(world->resources.wood, 900);
    EXPECT_EQ(world->resources.silver, 50);
    EXPECT_EQ(world->resources.steel, 60);
    // The result is flat: a name followed by its change, for three resources.
    ASSERT_EQ(pairs->count(), 6U);
    EXPECT_EQ(pairs->objectAt<engine::String>(2)->getString(), "wood");
    // The change is the new balance less the old one, 900 - 1000 = -100, and may be negative.
    EXPECT_EQ(pairs->objectAt<engine::Integer>(3)->getValue(), -100);
    EXPECT_EQ(posts.posts.size(), 1U);

    // A reply with an error code is rejected before anything is written, even though it names an
    // amount.
    EXPECT_TRUE(
        GCMAwardController::getInstance()->retAwardRequest(dict({{"errorCode", "E1"}, {"wood", "1"}}))->empty());
    EXPECT_EQ(world->resources.wood, 900);
}

TEST_F(EventControllersTest, LeaderboardsReplaceTheirKindsRows)
{
    DseSimpleRank reply;
    reply.set_type(6);
    ExRankData& row = *reply.add_rank();
    row.mutable_user()->set_userid("42");
    // For type 6 the score packs two numbers: the upper part is score / 65536 = 3, the lower one
    // the remainder 5.
    row.set_score(3 * 65536 + 5);
    engine::Dictionary* ranking = SimpleRankReceive::makeRankingDictionary(reply);
    const auto* params = ranking->objectAs<engine::Dictionary>("params");
    const auto* first = params->objectAs<engine::Array>("ranking")->objectAt<engine::Dictionary>(0);
    EXPECT_EQ(dict_read::text(first, "bigStage"), "3");
    EXPECT_EQ(dict_read::text(first, "maxSmallStage"), "5");
    EXPECT_EQ(dict_read::text(params, "selfRanking"), "0");

    PostRecorder posts({"PLAYER_RANK", "ALLIANCE_RANK", "PLAYER_POWER_SELFRANK"});
    // Building the dictionary above stored and posted nothing; this call does both.
    SimpleRankReceive::handleResponse(reply, 0);
    EXPECT_EQ(WorldData::shared()->rankLists.playerEntries.size(), 1U);
    reply.clear_rank();
    // Types 6 and 2 share the player list, so a reply of type 2 without rows also clears the row
    // that type 6 left.
    reply.set_type(2);
    reply.set_selfrank(9);
    SimpleRankReceive::handleResponse(reply, 0);
    EXPECT_TRUE(WorldData::shared()->rankLists.playerEntries.empty());
    EXPECT_EQ(WorldData::shared()->rankLists.selfRanking, 9);
    reply.set_type(7);
    SimpleRankReceive::handleResponse(reply, 0);
    reply.set_type(8);
    SimpleRankReceive::handleResponse(reply, 0);
    // Four replies, three posts: type 7 without rows posts none of the watched names. The
    // assertion also guards the access to the third post below.
    ASSERT_EQ(posts.names(), (std::vector<std::string>{"PLAYER_RANK", "PLAYER_RANK", "PLAYER_POWER_SELFRANK"}));
    EXPECT_EQ(posts.posts[2].object, nullptr) << "no rows, no own place";
}

} // namespace
