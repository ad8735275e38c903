// The event replies: ranked events into the event list, the operation and sign-in copies, and the three-day goals.
#include "../controller/ControllerFixture.h"

#include "controller/event/ActivityController.h"
#include "controller/event/MovementController.h"
#include "model/DictRead.h"
#include "model/MovementEventObj.h"
#include "receive/ActivityRankReceive.h"
#include "receive/ActivityReceive.h"
#include "receive/ActivityThreeDaysReceive.h"

#include "DseActivityRank.pb.h"
#include "DseActivityThreeDays.pb.h"
#include "DseOperation.pb.h"
#include "DseWeekSign.pb.h"

#include <cstdint>
#include <utility>

namespace {

using controller_testing::PostRecorder;

class EventRepliesTest : public controller_testing::ControllerTest {
protected:
    // Events live in a shared controller, and the tests compare exact counts such as three events
    // or two claimable goals, so what one test leaves behind would spoil the next one's totals.
    void TearDown() override
    {
        MovementController::destroyInstance();
        ControllerTest::TearDown();
    }
};

TEST_F(EventRepliesTest, RankedEventRepliesFillTheEventList)
{
    PostRecorder posts({"activityListGetRefresh", "activityDetailInfoRefresh", "activityHistoryDataGet"});
    DseActivityRank reply;
    // Type 2 is silent here only because the reply has no events yet; the same type posts below
    // once three are added.
    for (int type : {0, 4, 1, 2}) {
        reply.set_type(type);
        ActivityRankReceive::handleResponse(reply, 0);
    }
    EXPECT_TRUE(posts.posts.empty()) << "unknown types and replies without events post nothing";

    reply.set_type(2);
    for (int id : {11, 12, 13}) {
        reply.add_activity()->set_id(id);
    }
    // One post goes out for the whole reply, not one for each event, and its object is the last
    // event's id as a text: 11, 12 and 13 give "13".
    ActivityRankReceive::handleResponse(reply, 0);
    ASSERT_EQ(posts.names(), (std::vector<std::string>{"activityDetailInfoRefresh"}));
    EXPECT_EQ(dynamic_cast<engine::String*>(posts.posts[0].object)->getString(), "13");
    EXPECT_EQ(MovementController::getInstance()->getMovementArray()->count(), 3U);

    // The reply object is reused, so the old events must be cleared: with none in the message, a
    // count that stays at 3 shows that the history added no entry. The id in `back` picks the
    // event the history belongs to, here 12.
    reply.set_type(3);
    reply.mutable_back()->set_id(12);
    reply.clear_activity();
    ExActHistoryOne& run = *reply.mutable_acthistory()->add_lst();
    run.set_rewardtime(1700);
    run.add_ranklst()->set_id(77);
    ActivityRankReceive::handleResponse(reply, 0);
    EXPECT_EQ(posts.names().back(), "activityHistoryDataGet");
    EXPECT_EQ(MovementController::getInstance()->getMovementArray()->count(), 3U) << "history lands in its event";
    const MovementEventObj* event = MovementController::getInstance()->getMovementEventObjFromArray("12");
    ASSERT_NE(event, nullptr);
    ASSERT_NE(event->getRankLstData(), nullptr);
    ASSERT_EQ(event->getRankLstData()->count(), 1U) << "one past run";
    // A past run is stored as a flat array, with its time at index 0 and its ranked rows from
    // index 1, so a run with one row has two entries.
    const auto* runs = event->getRankLstData()->objectAt<engine::Array>(0);
    ASSERT_NE(runs, nullptr);
    ASSERT_EQ(runs->count(), 2U) << "the run's time, then its one ranked row";
    EXPECT_EQ(dict_read::text(runs->objectAt<engine::Dictionary>(0), "time"), "1700");
    EXPECT_EQ(dict_read::text(runs->objectAt<engine::Dictionary>(1), "id"), "77");
}

TEST_F(EventRepliesTest, ActivityDictionaryKeepsRanksAndNestedStages)
{
    // The reward and score lists are uneven on purpose: there are two stage rewards but a single
    // score, so an index taken from the stages would run past the scores at 1.
    ExActivity activity;
    activity.set_id(5);
    activity.add_rewardlstrank(1);
    activity.add_rewardlstrank(3);
    activity.add_rewardlstrank(10);
    activity.add_rewardlst();
    activity.add_rewardstg();
    activity.add_rewardstg();
    activity.add_rewardstgscore(100);
    ExRankData& row = *activity.add_ranklst();
    // Above the 32-bit limit of 2,147,483,647, so the text comes out right only if the id is never
    // narrowed on its way into the dictionary.
    row.set_id(3'000'000'000LL);
    activity.add_listact()->set_id(6);
    engine::Dictionary* dict = engine::Dictionary::create();
    ActivityRankReceive::parseActivityMsg(activity, dict, 0);
    // The separator follows each rank, the last one too, so whoever splits this text has to expect
    // an empty piece at its end.
    EXPECT_EQ(dict_read::text(dict, "rewardRank"), "1|3|10|");
    ASSERT_EQ(dict->objectAs<engine::Array>("reward")->count(), 2U) << "a short score list reads no further";
    const auto* rank = dict->objectAs<engine::Array>("rankLst")->objectAt<engine::Dictionary>(0);
    EXPECT_EQ(dict_read::text(rank, "id"), "3000000000");
    EXPECT_EQ(dict_read::text(rank, "name"), "");
    // A nested activity takes the same form as its parent, down to a `listAct` of its own, which
    // is present but empty when nothing is nested further.
    const auto* nested = dict->objectAs<engine::Array>("listAct")->objectAt<engine::Dictionary>(0);
    EXPECT_EQ(dict_read::text(nested, "id"), "6");
    EXPECT_TRUE(nested->objectAs<engine::Array>("listAct")->empty());
    // There is nothing to compare after this call: with no dictionary to fill it has to return
    // without writing, and getting past it is the check.
    ActivityRankReceive::parseActivityMsg(activity, nullptr, 0);
}

TEST_F(EventRepliesTest, OperationAndSignInRepliesAreKeptWhateverTheirResult)
{
    PostRecorder posts({"msgActivityBack", "msgActSignBack"});
    DseOperation operations;
    operations.add_itemlist()->set_type(7);
    ActivityReceive::handleResponseActivity(operations);
    EXPECT_TRUE(ActivityController::getInstance()->loaded);
    // The lookup matches the item's type, 7, and gives its position in the list, 0 for the only
    // item.
    EXPECT_EQ(ActivityController::getInstance()->getDataIndexByID(7), 0);

    DseWeekSign sign;
    // A result other than 0 does not stop the copy: the days are still stored and the screens
    // still told.
    sign.set_ret(5);
    sign.set_days(3);
    ActivityReceive::handleResponseSign(sign);
    EXPECT_EQ(ActivityController::getInstance()->weekSign.days(), 3);
    EXPECT_EQ(posts.names(), (std::vector<std::string>{"msgActivityBack", "msgActSignBack"}));
    // The copy sits in a shared controller, so the item is taken out by hand to keep it from later
    // tests.
    ActivityController::getInstance()->operations.Clear();
}

TEST_F(EventRepliesTest, ThreeDayGoalsOpenTheEventAndAGrantedClaimRaisesResources)
{
    // The goals sent below carry the ids of these two rows.
    loadTable("<Group name=\"threedays\"><r id=\"1\"/><r id=\"2\"/></Group>");
    DseActivityThreeDays reply;
    // The end times differ so that the checks can tell which goal supplies the event's end: 900
    // from the first, not 1200 from the later one.
    for (auto [id, end] : {std::pair{1, 900}, {2, 1200}}) {
        ExThreeDays& goal = *reply.add_threedays();
        goal.set_id(id);
        goal.set_endtm(end);
        goal.set_finished(true);
        goal.set_progress(3'000'000'000LL);
    }
    engine::Dictionary* state = ActivityThreeDaysReceive::makeStateDictionary(reply);
    EXPECT_EQ(dict_read::text(state, "open"), "1");
    EXPECT_EQ(dict_read::text(state, "endtime"), "900") << "the first goal's end time";
    const auto* goal = state->objectAs<engine::Array>("quest")->objectAt<engine::Dictionary>(0);
    EXPECT_EQ(dict_read::text(goal, "progress"), "3000000000");

    PostRecorder posts(
        {"msg_activity_lastwishes_update", "msg_activity_lastwishes_get_reward", "city_resources_update"});
    // No result has been set, so it reads as 0: the event opens and both finished goals count as
    // claimable, but no reward is paid.
    ActivityThreeDaysReceive::handleResponse(reply, 0);
    MovementController* events = MovementController::getInstance();
    EXPECT_TRUE(events->isLastWishesOpen());
    EXPECT_EQ(events->getLastWishesEndTime(), 900) << "the first goal's end time";
    EXPECT_EQ(events->getClaimableLastWishes(), 2);
    EXPECT_EQ(posts.names(), (std::vector<std::string>{"msg_activity_lastwishes_update"})) << "ret 0 grants nothing";

    WorldData::shared()->resources.food = 100;
    reply.set_ret(ActivityThreeDaysReceive::kClaimGranted);
    reply.set_id(2);
    // Resources are told apart by their place in the list, and food is at index 1, so 100 in stock
    // plus 500 gives 600.
    for (int64_t amount : {0, 500, 0, 0, 0}) {
        reply.mutable_reward()->add_res(amount);
    }
    posts.posts.clear();
    ActivityThreeDaysReceive::handleResponse(reply, 0);
    EXPECT_EQ(WorldData::shared()->resources.food, 600);
    EXPECT_EQ(posts.names().back(), "msg_activity_lastwishes_get_reward");
    EXPECT_EQ(events->getLastWishesEndTime(), 900) << "the open event's end time, again from the first goal";

    // Food is at 600 by now, so a plain 64-bit sum with this amount would overflow before it could
    // be compared with any limit.
    reply.mutable_reward()->set_res(1, INT64_MAX); // as a peer may send it: the total holds at the largest
    ActivityThreeDaysReceive::handleResponse(reply, 0);
    EXPECT_EQ(WorldData::shared()->resources.food, INT32_MAX);
}

} // namespace
