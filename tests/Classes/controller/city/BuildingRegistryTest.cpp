// The building registry: its queries, the login intake, the application of a finished job and the life of the
// controller.
#include "BuildingControllerFixture.h"

#include "model/BuildDataInfoFun.h"

#include "engine/base/Array.h"
#include "engine/scene/Director.h"

namespace building_testing {
namespace {

using Registry = BuildingControllerTest;

// The same registry answers many queries, so the placed buildings differ in level, state and
// running times, and each query has one that it must pass over.
TEST_F(Registry, QueriesWalkTheRegistryInKeyOrder)
{
    EXPECT_EQ(FunctionBuildingController::getBuildingKey(400000, 0), 400000000);
    EXPECT_EQ(FunctionBuildingController::getBuildingKey(419000, 1), 419000001);
    // A key is type x 1000 + position. These types would overflow an int, and clamping keeps the
    // result from wrapping round to some other building's key.
    EXPECT_EQ(FunctionBuildingController::getBuildingKey(INT32_MAX, 46000), INT32_MAX) << "a peer's type saturates";
    EXPECT_EQ(FunctionBuildingController::getBuildingKey(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(controller().getMainBuildingLv(), 1) << "no main building";
    // Nothing is placed yet. A missing type gives level -1 but id 0, so callers have to test the
    // two results differently.
    EXPECT_EQ(controller().getMaxLvByBuildingType(413000), -1);
    EXPECT_EQ(controller().getMaxLvBuildingByType(413000), 0);

    place(400000, 0, 4);
    place(415000, 101, 2);
    // Position 100 is placed after 101 at the same level, so the tie below is settled by the key
    // and not by the order of placing.
    place(415000, 100, 2);
    place(413000, 102, 3, building_state::kBuilding);
    place(413000, 103, 1, building_state::kUpgrading).updateTime = kNow + 50;
    place(414000, 104, 5, building_state::kRemoving);
    place(412000, 105, 2).effectTime = kNow + 100;
    place(412000, 106, 1);

    EXPECT_EQ(controller().getMainBuildingLv(), 4);
    EXPECT_EQ(controller().getMaxLvBuildingByType(415000), 415000100) << "a tie keeps the lower id";
    EXPECT_EQ(controller().getMinLvMineBuilding(), 412000106);
    EXPECT_EQ(controller().getBuildingCountByType(415000), 2);
    EXPECT_EQ(controller().getBuildingIdByPosition(103), 413000103);
    EXPECT_EQ(controller().getBuildingIdByPosition(99), 0);
    // The last three digits of the type are ignored: 415123 is treated as 415000, and the first
    // building of that type is returned.
    EXPECT_EQ(controller().getBuildingDataByType(415123)->itemId, 415000100);
    EXPECT_EQ(controller().getFuncBuildingById(1), nullptr);

    // The yard at 102 has level 3 but is still being built, and the one at 103 has only level 1,
    // so no yard reaches level 2.
    EXPECT_FALSE(controller().checkExistBuildByTypeLv(413000, 2)) << "a building being built does not count";
    EXPECT_TRUE(controller().checkExistBuildByTypeLv(413000, 1)) << "one being upgraded does";
    EXPECT_FALSE(controller().checkExistBuildByTypeLv(414000, 1)) << "nor one being removed";
    // The yard at 102 has the lower key, but only the one at 103 was given an end time in the
    // future.
    EXPECT_EQ(controller().getCurrentOccupyBuildingByType(413000), 413000103) << "the one with a running job";
    EXPECT_EQ(controller().canPopBuilding(412000), 412000106) << "the boosted mint is skipped";
    // One yard is being built and the other upgraded, so neither can be offered.
    EXPECT_EQ(controller().canPopBuilding(413000), 0) << "no idle lumber yard";
}

// The server sends type and position as separate strings. The intake joins them into the key,
// fills in the configuration values for the level and keeps the snapshot for one further reading.
TEST_F(Registry, TheIntakeReadsTheBuildingsTwiceAndAnnouncesThem)
{
    auto* snapshot = engine::Dictionary::create();
    snapshot->setObject(engine::Array::create({dict({{"type", "413000"},
                                                     {"pos", "101"},
                                                     {"level", "2"},
                                                     {"uuid", "77"},
                                                     {"store", "40"},
                                                     {"updateTime", "0"}}),
                                               dict({{"type", "400000"}, {"pos", "0"}, {"level", "3"}, {"uuid", "78"}}),
                                               engine::String::create("not a building")}),
                        "building");
    controller().retTileServerData(snapshot);

    ASSERT_EQ(world().buildings.size(), 2u);
    const BuildDataInfoFun& yard = world().buildings.at(413000101);
    EXPECT_EQ(yard.itemId, 413000101);
    EXPECT_EQ(yard.level, 2);
    EXPECT_EQ(yard.uuid, "77");
    EXPECT_EQ(yard.store, 40);
    EXPECT_EQ(yard.wood, 200) << "the costs come from the row of its level";
    EXPECT_EQ(yard.state, building_state::kIdle) << "no queue job";
    EXPECT_EQ(world().nextLevelBuildings.at(413000101).level, 3) << "the next level is made ready";
    EXPECT_EQ(notices, (std::vector<Notice>{{"_msg_transition_finished", ""}}));
    EXPECT_TRUE(controller().buildingDataLoaded);

    // This call returns true because the snapshot is still there, and it uses it up, so the next
    // call has nothing to read.
    EXPECT_TRUE(controller().loadAndRefreshBuildingData());
    EXPECT_FALSE(controller().loadAndRefreshBuildingData()) << "the kept snapshot is read once more, then dropped";
}

// The server sends no state word. It follows from three things: whether a queue job exists for the
// key, the level, and opType.
TEST_F(Registry, TheIntakeTakesEachStateWordFromTheQueueRegistry)
{
    struct Case {
        const char* what;
        int level;
        int opType;
        bool job;
        int state;
    };
    const Case cases[] = {
        {"being built", 0, 0, true, building_state::kBuilding},
        {"being removed", 2, 2, true, building_state::kRemoving},
        {"being upgraded", 2, 0, true, building_state::kUpgrading},
        {"no job", 2, 2, false, building_state::kIdle},
    };
    for (const Case& c : cases) {
        // The cases share one key, so a job left over from the case before would change the state
        // of the next.
        world().queues.clear();
        if (c.job) {
            buildJob(20000, 413000101, kNow + 100);
        }
        auto* snapshot = engine::Dictionary::create();
        snapshot->setObject(engine::Array::create({dict({{"type", "413000"},
                                                         {"pos", "101"},
                                                         {"level", std::to_string(c.level)},
                                                         {"opType", std::to_string(c.opType)}})}),
                            "building");
        controller().retTileServerData(snapshot);
        EXPECT_EQ(world().buildings.at(413000101).state, c.state) << c.what;
    }
}

// postBuildingQueue prepares the next level's record and finishUpgradeOrCreate copies it into the
// building, so they have to run in this order.
TEST_F(Registry, AFinishedUpgradeCopiesTheNextLevelAndTheWallSetsTheDefence)
{
    BuildDataInfoFun& yard = place(413000, 101, 1, building_state::kUpgraded);
    controller().postBuildingQueue(dict({{"itemId", "413000"}, {"pos", "101"}}));
    ASSERT_TRUE(controller().finishUpgradeOrCreate(413000101, false));
    EXPECT_EQ(yard.level, 2);
    EXPECT_EQ(yard.wood, 200);
    EXPECT_EQ(yard.iron, 50);
    EXPECT_EQ(yard.paras.at(1), "200");
    EXPECT_EQ(yard.state, building_state::kIdle);
    EXPECT_EQ(yard.updateTime, 0);
    // Both records now stand at level 2, so a repeated finish raises nothing.
    EXPECT_FALSE(controller().finishUpgradeOrCreate(413000101, false)) << "equal levels: nothing to apply";
    yard.level = INT32_MAX; // as a peer may send it: no level above, and no wrap round to the first level's row
    // The prepared record is removed first. Otherwise the one from the earlier call would still be
    // found and hide whether a new one was made.
    world().nextLevelBuildings.erase(413000101);
    controller().postBuildingQueue(dict({{"itemId", "413000"}, {"pos", "101"}}));
    EXPECT_FALSE(world().nextLevelBuildings.contains(413000101));
    yard.level = 2;

    // The wall goes from level 2 to 3 and so reaches the shield level. Its defence becomes the
    // 3000 of level 3, and the protection that had 999 seconds left is ended.
    world().shieldBaseLevel = 3;
    world().playerInfo.protectEndTime = kNow + 999;
    place(419000, 1, 2, building_state::kUpgraded);
    controller().postBuildingQueue(dict({{"itemId", "419000"}, {"pos", "1"}}));
    ASSERT_TRUE(controller().finishUpgradeOrCreate(419000001, false));
    EXPECT_EQ(world().worldConfig.cityDefenceValue, 3000);
    EXPECT_EQ(world().playerInfo.protectEndTime, 0) << "the shield level ends the protection";

    // Research raises the wall by a share (345, in percent) and then by an amount (344).
    world().scienceEffects[345] = 5000;
    world().scienceEffects[344] = 25000;
    // The wall is placed again at level 1, so this upgrade ends at level 2 with a base of 2000.
    BuildDataInfoFun& wall = place(419000, 1, 1, building_state::kUpgraded);
    controller().postBuildingQueue(dict({{"itemId", "419000"}, {"pos", "1"}}));
    ASSERT_TRUE(controller().finishUpgradeOrCreate(wall.itemId, false));
    // The order counts: adding the amount before the share would give (2000 + 250) x 1.5 = 3375.
    EXPECT_EQ(world().worldConfig.cityDefenceValue, 3250) << "2000 x (1 + 50 / 100) + 250";
}

// When the next level was not prepared, its values are unknown here. The finish still succeeds,
// but it sets needSync and asks for the building data, whose reply settles marked records.
TEST_F(Registry, WithoutANextLevelTheRecordIsMarkedAndTheBuildingDataAsked)
{
    struct Case {
        int type;
        int pos;
        int expectedLevel;
    };
    for (const Case& c : {Case{413000, 101, 4}, Case{400000, 0, 3}}) {
        BuildDataInfoFun& record = place(c.type, c.pos, 3, building_state::kUpgraded);
        const int id = record.itemId;
        // Removing the prepared record forces the path without a next level, even if placing the
        // building made one.
        world().nextLevelBuildings.erase(id);
        EXPECT_TRUE(controller().finishUpgradeOrCreate(id, false));
        // The yard is raised from 3 to 4 by counting up alone, while type 400000 stays at 3 until
        // the server's data arrive.
        EXPECT_EQ(record.level, c.expectedLevel) << "the main building keeps its level";
        EXPECT_EQ(record.needSync, 1);
        EXPECT_EQ(record.state, building_state::kIdle);
        EXPECT_EQ(sentTypes(), std::vector<int>{81});
    }
}

// The first getInstance call creates the controller, loads its tables and registers the tick.
// purgeBuildingData ends that life.
TEST_F(Registry, TheControllerLivesFromItsFirstUseToTheLogoutWithItsTick)
{
    FunctionBuildingController* first = FunctionBuildingController::getInstance();
    auto& scheduler = engine::Director::getInstance().getScheduler();
    EXPECT_TRUE(scheduler.isScheduled(first, &FunctionBuildingController::refreshResPreSed));
    EXPECT_EQ(first->smallTileMap.size(), 4u);
    EXPECT_EQ(first->bigTileMap.size(), 3u);
    EXPECT_EQ(first->talkTipLists.at(0).size(), 1u) << "a row of an unknown type is left out";
    ASSERT_EQ(first->troopSquarePoints.size(), 8u);
    EXPECT_EQ(first->troopSquarePoints.at(7).x, 1398);
    // The value 5 marks this controller. Comparing addresses would prove little, since a new
    // object may be given the same memory.
    first->pendingBuildingId = 5;
    FunctionBuildingController::purgeBuildingData();
    // The instance is fetched anew because the pointer in first must not be used after the purge.
    EXPECT_EQ(FunctionBuildingController::getInstance()->pendingBuildingId, 0) << "a new controller after the logout";
}

} // namespace
} // namespace building_testing
