// Production and harvests, land areas and the building-data refresh, moves, removals and the advisor's tips.
#include "BuildingControllerFixture.h"

#include "model/BuildDataInfoFun.h"

#include "engine/base/Array.h"

#include <algorithm>

namespace building_testing {
namespace {

using Economy = BuildingControllerTest;

// The expected amounts are store + elapsed seconds x hourly rate / 3600, so each case sets
// refreshTime back from kNow and reads the result without waiting. The second argument of
// getSpring decides whether the amount stops at the building's capacity.
TEST_F(Economy, StoresGrowWithTimeAndTheHarvestSignFollowsThem)
{
    BuildDataInfoFun& farm = place(415000, 100, 1); // 360 an hour, room for 720
    farm.refreshTime = kNow - 3600;
    farm.store = 10;
    // One hour at 360 on top of the 10 in store gives 370, still below the 720 the farm can hold.
    EXPECT_EQ(controller().getSpring(415000100, true), 370);
    farm.refreshTime = kNow - 3 * 3600;
    EXPECT_EQ(controller().getSpring(415000100, true), 720) << "capped at the capacity";
    // 10 + 3 x 360 = 1090. The same record gives 720 in the capped call above, so the cap applies
    // to the answer and not to the stored data.
    EXPECT_EQ(controller().getSpring(415000100, false), 1090) << "uncapped it keeps growing";
    EXPECT_DOUBLE_EQ(controller().getSpringPercent(415000100), 1.0);
    // A full building has nothing left to wait for, so its remaining time is 0 and not a negative
    // number.
    EXPECT_EQ(controller().getTotalConsumeTime(415000100), 0);

    controller().boostPercent = 50;
    farm.refreshTime = kNow - 3600;
    farm.store = 0;
    // effectTime is the moment the boost ends, here halfway through the hour. The first 1800
    // seconds earn 180 + 50 percent, which is the extra 90, and the rest runs at the plain rate.
    farm.effectTime = kNow - 1800;
    EXPECT_EQ(controller().getSpring(415000100, true), 360 + 90) << "half an hour boosted by half";
    // With no boost end set, boostPercent has no effect although it is still 50. The store is then
    // at 360 of 720, and the missing 360 come in at 0.1 a second.
    farm.effectTime = 0;
    EXPECT_NEAR(controller().getTotalConsumeTime(415000100), 3600, 1) << "360 more at a tenth a second";

    // Stamps and stores as a peer may send them: the amounts hold at the limits.
    farm.refreshTime = -1e12;
    // The elapsed time times 0.1 a second comes to about 1e11, far above what an int holds, so the
    // result has to be clamped before it is converted.
    EXPECT_EQ(controller().getSpring(415000100, false), INT32_MAX);
    farm.refreshTime = kNow;
    farm.store = INT32_MIN;
    EXPECT_EQ(controller().getSpring(415000100, false), INT32_MIN);
    // The room still to fill is 720 - INT32_MIN, which does not fit into 32 bits. A positive time
    // shows that the difference has not wrapped.
    EXPECT_GT(controller().getTotalConsumeTime(415000100), 0);
    farm.store = 0;

    BuildDataInfoFun& mint = place(412000, 101, 1); // 100 an hour
    const struct {
        int seconds;
        bool shows;
    } mints[] = {{1800, false}, {1837, true}};
    for (const auto& c : mints) {
        mint.refreshTime = kNow - c.seconds;
        EXPECT_EQ(controller().canShowSpring(412000101), c.shows) << c.seconds;
    }
    EXPECT_DOUBLE_EQ(controller().getSpringPercent(999), 1.0) << "an unknown building has no room";
    // The key belongs to type 400000 at position 0, which this test never places, so the amount
    // for a missing record is 0.
    EXPECT_EQ(controller().getSpring(400000000, true), 0);
}

// Each call of refreshResPreSed stands for one second here. Fractions of a unit gather in
// foodUpkeepCarry until a whole unit can be taken from the food.
TEST_F(Economy, UpkeepEatsFoodInWholeUnitsAndIsAnnouncedAtMostOnceAMinute)
{
    setResources(0, 1000, 0, 0);
    controller().foodUpkeepPerSec = -0.5;
    for (int tick = 1; tick <= 4; ++tick) {
        controller().refreshResPreSed(1);
    }
    // Four ticks at half a unit use 2 of the 1000.
    EXPECT_EQ(world().resources.food, 998);
    EXPECT_TRUE(notices.empty());
    for (int tick = 5; tick <= 61; ++tick) {
        controller().refreshResPreSed(1);
    }
    // One notice after 61 ticks means that the food dropped many times while listeners were told
    // once.
    EXPECT_EQ(notices.size(), 1u) << "the 61st tick";

    place(404000, 10, 1); // protects 500
    // The 61 ticks before used 30.5 units, so half a unit is still carried when this part starts.
    // Food now sits exactly at the protected 500, and the upkeep has nothing it may take.
    setResources(0, 500, 0, 0);
    controller().foodUpkeepPerSec = -1.5;
    controller().refreshResPreSed(1);
    controller().refreshResPreSed(1);
    EXPECT_EQ(world().resources.food, 500) << "the storehouse keeps its share";
    // Upkeep that could not be paid is dropped together with the old half unit. If it were kept,
    // the debt would be taken in one go as soon as food rose above the protected share.
    EXPECT_EQ(controller().foodUpkeepCarry, 0);
}

// The uuids are set by hand because a harvest request names the building by its uuid, not by its
// registry key.
TEST_F(Economy, HarvestsGoOutForEveryResourceBuildingAndTheirRepliesStoreTheAmounts)
{
    place(415000, 100, 1).uuid = "900";
    place(413000, 101, 1).uuid = "901";
    place(400000, 0, 1);
    // No building has the key 1, so the harvest is refused.
    EXPECT_FALSE(controller().startGetFuncBuildingSpring(1));
    controller().collectAllResources();
    const std::vector<DceBaseModify> requests = sent();
    std::vector<int> harvested;
    for (const DceBaseModify& r : requests) {
        // Only requests of type 21 are counted, so other traffic caused by the collection does not
        // disturb the check.
        if (r.type() == 21) {
            harvested.push_back(r.bldid());
            EXPECT_FALSE(r.has_pos());
        }
    }
    // Key 413000101 comes before 415000100, so uuid 901 goes out before 900. The building of type
    // 400000 yields nothing and is not asked.
    EXPECT_EQ(harvested, (std::vector<int>{901, 900})) << "in key order, empty stores too";

    controller().endGetFuncBuildingSpring(dict({{"wood", "123"}, {"food", "456"}}));
    // The reply gives type and position apart, and together they lead to the record: 415000 and
    // 100 become key 415000100.
    controller().setBuildingResDataAfterGather(
        dict({{"itemId", "415000"}, {"pos", "100"}, {"store", "0"}, {"refreshTime", std::to_string(kNow)}}));
    EXPECT_EQ(world().resources.wood, 123);
    EXPECT_EQ(world().resources.food, 456);
    EXPECT_EQ(world().buildings.at(415000100).refreshTime, kNow);

    // Adding nothing must leave the food as the reply set it.
    controller().addSpring(0);
    EXPECT_EQ(world().resources.food, 456);
    EXPECT_EQ(controller().orderSpringBuilding(""), "");
    place(400000, 0, 1);
    EXPECT_EQ(controller().orderSpringBuilding("415000;413000"), "413000;415000") << "buildable first";
}

// A big tile opens only when all of its positions are open. The cases here cover the login list, a
// refused unlock and an accepted one.
TEST_F(Economy, LandOpensFromTheLoginAndFromAnUnlockReply)
{
    ASSERT_EQ(controller().bigTileMap.at(730003).state, 1) << "closed in the configuration";
    // The list holds 3 but not 4, and 730002 needs both. Tile 3 therefore stays at state 1
    // although the login names it.
    controller().initUncoverTile(engine::Array::create({engine::String::create("3"), engine::String::create("5"),
                                                        engine::String::create("6"), engine::String::create("7")}));
    EXPECT_EQ(controller().bigTileMap.at(730001).state, 2) << "opened by the configuration";
    EXPECT_EQ(controller().smallTileMap.at(2).unlock, 1);
    EXPECT_EQ(controller().bigTileMap.at(730003).state, 2) << "opened by all its positions";
    EXPECT_EQ(controller().bigTileMap.at(730003).opened, 1);
    EXPECT_EQ(controller().smallTileMap.at(6).state, 2);
    EXPECT_EQ(controller().smallTileMap.at(6).unlock, 1);
    EXPECT_EQ(controller().bigTileMap.at(730002).state, 1) << "one of its positions is missing";
    EXPECT_EQ(controller().smallTileMap.at(3).state, 1);

    // The food price is 200, so 199 is one short and 200 is just enough. The pair pins the
    // comparison at its edge.
    setResources(100, 199, 30, 40);
    EXPECT_FALSE(controller().startUncoverTile(730002, 0));
    EXPECT_EQ(refusal(), "Resources");
    setResources(100, 200, 30, 40);
    ASSERT_TRUE(controller().startUncoverTile(730002, 0));
    // The price is taken when the request goes out, before any reply has come.
    EXPECT_EQ(world().resources.food, 0);
    const std::vector<DceBaseModify> requests = sent();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].type(), 23);
    EXPECT_EQ(requests[0].posid(), 730002);
    EXPECT_EQ(requests[0].gold(), 0);

    // A refusal leaves the tile closed, so the same tile can still be opened by the reply that
    // follows.
    controller().endUncoverTile(dict({{"errorCode", "2108"}}));
    EXPECT_EQ(refusal(), "Cannot remove");
    EXPECT_EQ(controller().bigTileMap.at(730002).state, 1);

    notices.clear();
    // The reply carries no tile id. The controller has to remember which tile it asked for, and it
    // must still know it after the refusal above.
    controller().endUncoverTile(dict({{"wood", "7"}}));
    EXPECT_EQ(controller().bigTileMap.at(730002).opened, 1);
    EXPECT_EQ(controller().smallTileMap.at(4).state, 2);
    // The order matters to listeners: resources first, then the small tiles 3 and 4, and the big
    // tile last, when its parts are already open.
    EXPECT_EQ(notices, (std::vector<Notice>{{"city_resources_update", ""},
                                            {"rv_notify_tile_unlock", "3"},
                                            {"rv_notify_tile_unlock", "4"},
                                            {"rv_notify_tile_unlock", "730002"}}));
}

// needSync marks a record whose local state must be checked against the server. Three records
// cover a marked one in the list, a marked one missing from it and an unmarked one.
TEST_F(Economy, TheBuildingDataSettleOnlyTheMarkedRecords)
{
    BuildDataInfoFun& upgrading = place(413000, 101, 2, building_state::kUpgrading);
    BuildDataInfoFun& refused = place(413000, 102, 1, building_state::kIdle);
    BuildDataInfoFun& untouched = place(413000, 103, 1, building_state::kUpgrading);
    upgrading.needSync = 1;
    refused.needSync = 1;
    auto* reply = engine::Dictionary::create();
    reply->setObject(dict({{"food", "5"}}), "resource");
    reply->setObject(
        engine::Array::create(
            {dict({{"itemId", "413000"}, {"pos", "101"}, {"level", "1"}, {"uuid", "x"}, {"updateTime", "0"}}),
             dict({{"itemId", "413000"}, {"pos", "103"}, {"level", "3"}})}),
        "building");
    // The flag is cleared first so that the last check proves the reply sets it again.
    controller().refreshAfterRequest = false;
    controller().retsetTileData(reply);
    EXPECT_EQ(upgrading.state, building_state::kUpgradeSettled);
    EXPECT_EQ(upgrading.level, 1) << "the server's level is back";
    EXPECT_EQ(upgrading.needSync, 0);
    EXPECT_EQ(refused.state, building_state::kRefused) << "a marked level-1 building the server does not list";
    EXPECT_EQ(refused.level, 0);
    // The list gives level 3 for this building, yet the record keeps 1, because without the mark
    // the server's row is not applied.
    EXPECT_EQ(untouched.level, 1) << "an unmarked record is left alone";
    EXPECT_EQ(world().resources.food, 5);
    EXPECT_TRUE(controller().refreshAfterRequest);
}

// A key is type x 1000 + position, so a building that moves needs a new key, and whatever refers
// to the old key has to follow: 413000004 at position 5 becomes 413000005.
TEST_F(Economy, AMoveRekeysTheBuildingsAndTheirQueues)
{
    struct Case {
        const char* what;
        int secondType; // 0: the target position is empty
        int newFirst;
        int newSecond;
    };
    const Case cases[] = {
        {"to an empty position", 0, 413000005, 0},
        {"a swap of one kind", 413000, 413000005, 413000004},
        {"a swap of two kinds", 415000, 413000005, 415000004},
    };
    for (const Case& c : cases) {
        world().buildings.clear();
        world().queues.clear();
        // Level 7 identifies the moved record. In a swap of one kind the same two keys exist
        // before and after, and only the contents show that the records changed places.
        place(413000, 4, 1).level = 7;
        if (c.secondType != 0) {
            place(c.secondType, 5, 2);
        }
        buildJob(20000, 413000004, kNow + 100);
        // Without arguments this call enters the move mode. The two picks follow, source first and
        // target second, and the call with arguments sends them.
        controller().startMoveBuilding();
        controller().setMoveBuildingPosition(4);
        controller().setMoveBuildingPosition(5);
        controller().startMoveBuilding(200032, 0);
        const std::vector<DceBaseModify> requests = sent();
        ASSERT_EQ(requests.size(), 1u) << c.what;
        EXPECT_EQ(requests[0].type(), 17);
        EXPECT_EQ(requests[0].bldid(), 413000004);
        EXPECT_EQ(requests[0].pos(), 5);
        EXPECT_EQ(requests[0].itemcount(), 1);
        EXPECT_TRUE(requests[0].has_queueid()) << "every field goes out, zeros too";

        notices.clear();
        controller().endMoveBuilding(dict({{"remainGold", "3"}}));
        ASSERT_TRUE(world().buildings.contains(c.newFirst)) << c.what;
        EXPECT_EQ(world().buildings.at(c.newFirst).level, 7) << c.what;
        EXPECT_EQ(world().buildings.at(c.newFirst).pos, 5) << c.what;
        EXPECT_EQ(world().buildings.at(c.newFirst).itemId, c.newFirst) << c.what;
        if (c.newSecond != 0) {
            EXPECT_EQ(world().buildings.at(c.newSecond).pos, 4) << c.what;
        }
        EXPECT_EQ(world().buildings.size(), c.secondType != 0 ? 2u : 1u) << c.what;
        EXPECT_EQ(world().queues.at(20000).key, std::to_string(c.newFirst)) << "the job follows its building";
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].name, "rv_notify_change_structure_pos_finish");
        // Clearing the picks lets the next case start with an empty selection.
        controller().cancelMoveBuilding();
    }
    controller().setMoveBuildingPosition(8);
    notices.clear();
    controller().cancelLastSetingPos();
    EXPECT_TRUE(notices.empty()) << "one pick: nothing to take back";
    // The only pick is 8, so the earlier cancel has emptied the selection, and taking back a
    // single pick leaves it in place.
    EXPECT_EQ(controller().moveSelection, std::vector<int>{8});
}

// The picks on screen and the pair already sent are kept apart, so leaving the move mode does not
// affect a move that awaits its reply.
TEST_F(Economy, AMoveSendsNothingWithoutTwoPicksAndItsReplyKeepsTheSentPair)
{
    place(413000, 4, 1);
    controller().startMoveBuilding();
    controller().setMoveBuildingPosition(4);
    controller().startMoveBuilding(200032, 0);
    EXPECT_TRUE(sent().empty()) << "one pick is no move";

    // The first pick survived the attempt above, so one more completes the pair.
    controller().setMoveBuildingPosition(6);
    controller().startMoveBuilding(200032, 0);
    ASSERT_EQ(sent().size(), 1u);
    // The player leaves the move mode before the reply comes.
    controller().cancelMoveBuilding();
    controller().startMoveBuilding(200032, 0);
    EXPECT_TRUE(sent().empty()) << "the cleared picks send nothing";
    // The reply is empty and names no positions, so the controller must use the pair it stored
    // when sending.
    controller().endMoveBuilding(dict({}));
    EXPECT_TRUE(world().buildings.contains(413000006)) << "the reply moves the pair that was sent";
    EXPECT_FALSE(world().buildings.contains(413000004));

    notices.clear();
    // The first reply used up the stored pair. A repeated one must not move the building again.
    controller().endMoveBuilding(dict({}));
    EXPECT_TRUE(notices.empty()) << "a second reply finds no pair on its way";
}

// The checks run from no queue, through a building that may not go and an unknown one, to a
// removal that starts and is then refused by the server.
TEST_F(Economy, ARemovalNeedsAQueueAndARefusedOneLeavesTheBuildingStanding)
{
    const BuildDataInfoFun& keep = place(400000, 0, 1);
    BuildDataInfoFun& yard = place(413000, 101, 1);
    EXPECT_FALSE(controller().startRemoveBuilding(413000101));
    EXPECT_EQ(refusal(), "No queue");
    EXPECT_EQ(yard.state, building_state::kIdle);

    // With a free build queue, a building the city has only one of is refused without a word.
    stackInfo& queue = world().queues[20000];
    queue.qid = 20000;
    queue.type = 0;
    ASSERT_EQ(keep.num, 1);
    EXPECT_FALSE(controller().startRemoveBuilding(400000000));
    EXPECT_EQ(refusal(), "");
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(keep.state, building_state::kIdle);
    EXPECT_TRUE(queue.key.empty());

    EXPECT_FALSE(controller().startRemoveBuilding(413000102));
    // Looking up a missing id must not create an empty record for it, which would then count as a
    // building.
    EXPECT_FALSE(world().buildings.contains(413000102)) << "an unknown building enters no record";
    const std::vector<DceBaseModify> asked = sent();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].type(), 81) << "the building data are asked for instead";

    // A yard, of which the city may have eight, goes on the free queue for its removal time.
    yard.removeTime = 60;
    notices.clear();
    ASSERT_TRUE(controller().startRemoveBuilding(413000101));
    const std::vector<DceBaseModify> removal = sent();
    ASSERT_FALSE(removal.empty());
    EXPECT_EQ(removal[0].type(), 16);
    EXPECT_EQ(removal.size(), controller().refreshAfterRequest ? 2u : 1u) << "then the building data, when asked for";
    EXPECT_EQ(removal[0].queueid(), 20000);
    EXPECT_EQ(yard.state, building_state::kRemoving);
    // The end time is the current time plus the 60 seconds of removeTime.
    EXPECT_EQ(yard.updateTime, kNow + 60);
    EXPECT_EQ(queue.key, "413000101");
    EXPECT_EQ(controller().pendingBuildingId, 413000101);
    EXPECT_NE(std::find(notices.begin(), notices.end(), Notice{"rv_notify_show_clock", "413000101"}), notices.end());

    // The server refuses it.
    controller().endRemoveBuilding(dict({{"errorCode", "2108"}}));
    EXPECT_EQ(refusal(), "Cannot remove");
    EXPECT_EQ(yard.state, building_state::kIdle);
    EXPECT_EQ(yard.updateTime, 0);
    EXPECT_EQ(world().queues.at(20000).key, "") << "its build queue is free again";
    // Asking the queue manager confirms that the queue can be handed out again, beyond its key
    // being empty.
    EXPECT_EQ(QueueNewManager::getInstance()->checkMakeItemByType(0, 60), 20000);
    EXPECT_EQ(controller().pendingBuildingId, 0);

    EXPECT_TRUE(controller().startComplete(413000101));
    const std::vector<DceBaseModify> requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type(), 13);
    EXPECT_EQ(requests[0].bldtype(), 413000101);
    // The refused removal gave the queue back, so there is no job left to name.
    EXPECT_EQ(requests[0].queueid(), 0) << "no queue job";

    yard.state = building_state::kBuilding;
    // Undoing depends on the state: a building under construction ends as kBuildCancelled, a
    // running upgrade as kJobCancelled with its end time cleared.
    EXPECT_EQ(controller().undoBuildingState(413000101)->state, building_state::kBuildCancelled);
    yard.state = building_state::kUpgrading;
    yard.updateTime = kNow;
    EXPECT_EQ(controller().undoBuildingState(413000101)->state, building_state::kJobCancelled);
    EXPECT_EQ(yard.updateTime, 0);
}

TEST_F(Economy, TheAdvisorFallsBackToAGeneralTipAndIsSilentWithoutTips)
{
    EXPECT_EQ(controller().getAdviceTips(), "General advice");
    // List 0 holds the general tips. It is emptied but stays in the map, so the advisor meets an
    // empty list and must not pick from it.
    controller().talkTipLists.at(0).clear();
    EXPECT_EQ(controller().getAdviceTips(), "");
}

} // namespace
} // namespace building_testing
