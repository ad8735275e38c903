// Soldiers, traps and wounded: costs and times, counts and capacities, the server's updates and the three requests
// that close a finished job.
#include "ControllerFixture.h"

#include "controller/city/ForcesController.h"
#include "controller/city/TroopsNewManager.h"

#include "DceBaseModify.pb.h"
#include "RequestOperations.h"

namespace {

using controller_testing::ControllerTest;
using controller_testing::PostRecorder;
using controller_testing::queued;
using model_testing::dict;

// Each test works on the one shared WorldData: SetUp puts troop kinds into it, a test adjusts
// counts, buildings and effects, and the controller is then asked for results worked out from that
// state. A number expected below therefore depends on both the table here and what the test
// changed first.
class Forces : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        // Type 9 lies outside the four soldier classes, and 107100 has no costs or upkeep of its
        // own. In the healing sums, resources_ratio 50 acts as 50 %, but time_ratio 500 acts as
        // one half, so it counts in thousandths.
        loadTable(R"(<Group name="soldier">
            <r id="107000" type="1" time="10" wood="5" food="8" iron="2" copper="1" resources_ratio="50"
               time_ratio="500" consume="0.5" load="12" speed="35" power="3"/>
            <r id="107100" type="2" time="20" load="10" speed="40" power="2"/>
            <r id="107900" type="9" time="10"/>
            <r id="108000" type="101" time="30" power="2.5"/>
        </Group>)");
        WorldData* world = WorldData::shared();
        for (const char* id : {"107000", "107100", "107900"}) {
            // The kinds are built from the rows just loaded, so the table has to be in place
            // before this loop.
            world->soldierKinds[id] = troopsInfo(RVConfigAnalyzer::getInstance()->getDictByKey(id));
        }
        troopsInfo trap(RVConfigAnalyzer::getInstance()->getDictByKey("108000"));
        // The flag must change before the assignment below, because the map keeps its own copy of
        // the trap.
        trap.isSoldier = false;
        world->trapKinds["108000"] = trap;
    }

    // An id that was not set up throws here, where operator[] would quietly add an empty kind and
    // alter the totals.
    static troopsInfo& kind(const char* id) { return WorldData::shared()->soldierKinds.at(id); }

    static BuildDataInfoFun& building(int key, int para1, int para2 = 0, int para3 = 0)
    {
        // Creates the building on first use and overwrites it later. The reference lets a caller
        // set more fields, as the request test does with the level.
        BuildDataInfoFun& b = WorldData::shared()->buildings[key];
        // The type is the key without its last three digits: 404000001 gives 404000.
        b.type = key / 1000;
        b.para1 = para1;
        b.para2 = para2;
        b.para3 = para3;
        return b;
    }

    ForcesController* forces = ForcesController::getInstance();
};

TEST_F(Forces, TrainingTimeFollowsTheBuildingAndTheEffectsOfTheClass)
{
    // Of these values 25 speeds up soldiers and 50 speeds up traps. The soldier sum is 1000 s ÷
    // 1.5 = 666.67, cut to 666.
    building(404000001, 0, 25, 50);
    setEffect(310, 10);
    setEffect(311, 15);
    setEffect(330, 50);
    // 100 × 10 s ÷ (1 + (25 + 15 + 10) / 100)
    EXPECT_EQ(forces->getProduceTime(100, kind("107000"), 404000001), 666);
    // Only the two effects remain, so 1000 ÷ 1.25 = 800.
    EXPECT_EQ(forces->getProduceTime(100, kind("107000"), 999000001), 800) << "no such building: no building bonus";
    // Effect 311 drops out and leaves 25 + 10, so 1000 ÷ 1.35 = 740.7, cut to 740.
    EXPECT_EQ(forces->getProduceTime(100, kind("107900"), 404000001), 740) << "a class outside 1 to 4: no class bonus";
    // 10 × 30 s ÷ (1 + 0.5 + 0.5)
    EXPECT_EQ(forces->getProduceTime(10, WorldData::shared()->trapKinds.at("108000"), 404000001), 150);
    EXPECT_EQ(forces->getProduceWood(7, kind("107000")), 35);
    EXPECT_EQ(forces->getProduceStone(7, kind("107000")), 7);
}

TEST_F(Forces, HealingCostsAShareOfTrainingAndTakesLessTime)
{
    cureInfo wounded;
    wounded.id = "107000";
    // Effect 324 lowers the cost and 323 shortens the time. At 100 the time is divided by 2, not
    // brought to zero.
    setEffect(324, 20);
    setEffect(323, 100);
    // 100 × 8 food × 50 % × (1 - 20 %)
    EXPECT_EQ(forces->getHandleFood(100, wounded), 320);
    EXPECT_EQ(forces->getHandleWood(100, wounded), 200);
    // 3 × 1 × 0.5 × 0.8 is 1.2, and the cost is cut to 1. Time goes the other way: one unit needs
    // 2.5 s and is charged 3.
    EXPECT_EQ(forces->getHandleStone(3, wounded), 1);
    // ceil(100 × 10 × 0.5 ÷ 2)
    EXPECT_EQ(forces->getHandleTime(100, wounded), 250);
    EXPECT_EQ(forces->getHandleTime(1, wounded), 3) << "rounded up";
}

TEST_F(Forces, CapacitiesRoundUpForTheHospitalAndDownForTheWall)
{
    building(411000001, 10);
    building(419000001, 10);
    building(404000001, 1000);
    EXPECT_EQ(forces->getMaxCountByType(ForcesController::kHospitalCapacity, true), 10);
    // Effects 320 and 60 add a flat amount before 321 and 61 add their percentage. Both buildings
    // reach (10 + 5) × 1.1 = 16.5, which the hospital rounds to 17 and the wall to 16.
    setEffect(320, 5);
    setEffect(321, 10);
    setEffect(60, 5);
    setEffect(61, 10);
    EXPECT_EQ(forces->getMaxCountByType(ForcesController::kHospitalCapacity, false), 17);
    EXPECT_EQ(forces->getMaxCountByType(ForcesController::kTrapCapacity, false), 16);
    // A type without a capacity gives 0, even with para1 of 1000 on the 404 building.
    EXPECT_EQ(forces->getMaxCountByType(3, false), 0);
}

TEST_F(Forces, CountsUpkeepAndTheParadeGround)
{
    kind("107000").freeCount = 9000;
    kind("107000").marchCount = 1000;
    kind("107100").freeCount = 100;
    kind("107100").trainCount = 500;
    WorldData::shared()->trapKinds.at("108000").freeCount = 7;
    // 9000 + 1000 + 100: the 500 in training and the 7 traps are left out.
    EXPECT_EQ(forces->getEntireArmy(), 10100);
    EXPECT_EQ(forces->getEntireFree(), 9100);
    EXPECT_EQ(forces->getTotalTrapCount(), 7);
    // 10000 units of 107000 eat 0.5 each. The 107100 row names no consume and adds nothing.
    EXPECT_EQ(forces->getEntireUpKeep(), 5000) << "home and away eat; training does not";
    setEffect(316, 100);
    EXPECT_EQ(forces->getEntireUpKeep(), 0);
    // The last four entries are free counts and the first four go with them place by place. The
    // 9000 leaves out the 1000 on the march, and places without troops still hold 1 in the first
    // half.
    EXPECT_EQ(forces->getSoldierSqerCount(), (std::vector<int32_t>{1, 2, 1, 1, 100, 9000, 0, 0}));
    kind("107000").freeCount = 40000;
    EXPECT_EQ(forces->getSoldierSqerCount()[1], 2);

    // Counts as a peer may send them: the totals hold at the largest.
    kind("107000").freeCount = INT32_MAX;
    // Adding the 1000 marching and 100 other units would pass the 32-bit limit, so the sum has to
    // stop at the largest value instead of wrapping to a negative one.
    EXPECT_EQ(forces->getEntireArmy(), INT32_MAX);
    EXPECT_EQ(forces->getEntireFree(), INT32_MAX);
    setEffect(316, 0);
    EXPECT_GT(forces->getEntireUpKeep(), 0);
    WorldData::shared()->woundedSoldiers["107000"].dead = INT32_MAX;
    WorldData::shared()->woundedSoldiers["107100"].dead = 5;
    EXPECT_EQ(forces->getEntireDead(), INT32_MAX);
}

TEST_F(Forces, OfferedKindsComeHighestUnlockFirstAndUnknownIdsAreSkipped)
{
    // An entry in the map is enough for a kind to be offered; this one has no row in the table.
    WorldData::shared()->soldierKinds["107001"] = troopsInfo();
    // Entries are "level;id" joined by "|". Id 555 has the highest level, 9, but is no known kind,
    // so levels 5, 3 and 1 set the order. The level is also stored on the kind.
    const auto ids = forces->getProduceSoldierIds("3;107000|1;107100|9;555|5;107001", false);
    EXPECT_EQ(ids, (std::vector<std::string>{"107001", "107000", "107100"}));
    EXPECT_EQ(kind("107000").unlockLevel, 3);
    // The flag chooses which map is searched, so a trap id finds nothing among the soldiers.
    EXPECT_TRUE(forces->getProduceSoldierIds("1;108000", false).empty());
    EXPECT_EQ(forces->getProduceSoldierIds("1;108000", true), (std::vector<std::string>{"108000"}));
}

TEST_F(Forces, ServerUpdatesMoveTheCountsAndThePower)
{
    PostRecorder posts({"ARMY_NUM_CHANGE", "msg_troops_change", "GO_TO_HEALTHING"});
    forces->updateArmyFreeCount(dict({{"id", "107000"}, {"free", "40"}, {"march", "5"}}));
    forces->updateArmyFreeCount(dict({{"id", "107000"}, {"free", "41"}}));
    EXPECT_EQ(kind("107000").freeCount, 41);
    EXPECT_EQ(kind("107000").marchCount, 5) << "without \"march\" the marching count stays";
    forces->updateArmyFreeCount(dict({{"id", "999"}, {"free", "1"}}));
    // Three updates with two posts each make 6. The recorder also listens for GO_TO_HEALTHING,
    // which would raise the number if an army update posted it.
    EXPECT_EQ(posts.names().size(), 6U) << "every update posts both names, known kind or not";

    forces->rupdateFortFreeNum(dict({{"id", "108000"}, {"free", "3"}}));
    forces->resetFortPow();
    // 3 traps × 2.5 is 7.5, and the stored power drops the fraction.
    EXPECT_EQ(WorldData::shared()->playerInfo.trapPower, 7.0);

    forces->updateTreatDeadCount(dict({{"id", "107000"}, {"dead", "10"}, {"heal", "4"}, {"finish", "5000"}}));
    EXPECT_EQ(forces->getHandleFinishTime(), 5000) << "a new record hands its finish time over";
    // A missing "heal" keeps the earlier 4 here, whereas updateHandle below leaves nothing under
    // treatment when it is missing.
    forces->updateTreatDeadCount(dict({{"id", "107000"}, {"dead", "12"}}));
    EXPECT_EQ(forces->getEntireDead(), 12);
    EXPECT_EQ(forces->getEntireTreat(), 4);

    WorldData::shared()->playerInfo.armyPower = 100;
    forces->updateHandle(dict({{"id", "107000"}, {"dead", "20"}}));
    EXPECT_EQ(WorldData::shared()->playerInfo.armyPower, 100) << "no fewer wounded: no power";
    EXPECT_EQ(forces->getEntireTreat(), 0);
    // Going from 20 wounded to 15 returns 5 units of power 3, so 100 + 15 = 115.
    forces->updateHandle(dict({{"id", "107000"}, {"dead", "15"}}));
    EXPECT_EQ(WorldData::shared()->playerInfo.armyPower, 115);
    // 15 minus the smallest 32-bit integer does not fit in 32 bits, so the difference needs a
    // wider type or a limit.
    forces->updateHandle(dict({{"id", "107000"}, {"dead", "-2147483648"}}));
    EXPECT_GT(WorldData::shared()->playerInfo.armyPower, 115) << "a peer's count far below: healed, not overflowed";
}

TEST_F(Forces, AHealingEndsOnlyAtZeroAndACancelSendsTheUnitsBackToWaiting)
{
    auto& wounded = WorldData::shared()->woundedSoldiers;
    wounded["107000"].id = "107000";
    wounded["107000"].dead = 6;
    wounded["107000"].heal = 4;
    PostRecorder posts({"ARMY_NUM_CHANGE", "GO_TO_HEALTHING"});
    forces->setHandleEndTime(7000.7);
    EXPECT_EQ(forces->getHandleFinishTime(), 7000);
    EXPECT_TRUE(posts.posts.empty());
    // The 4 under treatment rejoin the 6 waiting. The recorder is not reset afterwards, so the
    // exact list of names further down also shows that cancelling posts neither of them.
    forces->cancelHandle();
    EXPECT_EQ(wounded["107000"].dead, 10);
    EXPECT_EQ(forces->getHandleFinishTime(), 0);

    wounded["107000"].heal = 3;
    wounded["107000"].dead = 7;
    // Zero is what completes the healing: the 3 under treatment join the free soldiers, who stood
    // at 0.
    forces->setHandleEndTime(0);
    EXPECT_EQ(kind("107000").freeCount, 3);
    EXPECT_EQ(wounded["107000"].heal, 0);
    EXPECT_EQ(posts.names(), (std::vector<std::string>{"ARMY_NUM_CHANGE", "GO_TO_HEALTHING"}));

    wounded["107000"].heal = INT32_MAX; // as a peer may send it
    // 3 free plus the largest integer must stop at the limit.
    forces->setHandleEndTime(0);
    EXPECT_EQ(kind("107000").freeCount, INT32_MAX);
}

TEST_F(Forces, RequestsCloseFinishedJobs)
{
    building(404000002, 0).level = 3;
    kind("107000").trainEndTime = 900;
    forces->startFinishSoilder("107000", "30001", 404000002);
    forces->startFinishTrap("108000", "30005");
    auto& wounded = WorldData::shared()->woundedSoldiers;
    // Added out of id order, and one with nothing to heal, to show that the request is sorted and
    // leaves out zero counts.
    wounded["107100"].heal = 5;
    wounded["107000"].heal = 2;
    wounded["107900"].heal = 0;
    forces->setHandleFinishTime(600);
    forces->startFinishNusring("30006");
    EXPECT_EQ(forces->getHandleFinishTime(), 0) << "the healing's end is forgotten once it is asked for";
    forces->startFinishNusring("30006");
    wounded.clear();
    forces->startFinishNusring("30006");

    const auto sent = queued<DceBaseModify>();
    // One for the soldiers, one for the trap and three for the healing calls, the second of which
    // is sent although the finish time is already 0.
    ASSERT_EQ(sent.size(), 5U);
    EXPECT_EQ(sent[0].type(), BaseOp::CollectTroops);
    EXPECT_EQ(sent[0].bldid(), 404000002);
    EXPECT_EQ(sent[0].bldtype(), 404000);
    EXPECT_EQ(sent[0].armytype(), 107000);
    EXPECT_EQ(sent[0].queueid(), 30001);
    EXPECT_TRUE(sent[0].has_scienceid());
    EXPECT_EQ(kind("107000").trainEndTime, 0);
    EXPECT_EQ(sent[1].type(), BaseOp::CollectTraps);
    // No building is handed to startFinishTrap, so the field goes out as 0.
    EXPECT_EQ(sent[1].bldid(), 0);
    EXPECT_EQ(sent[1].armytype(), 108000);
    EXPECT_EQ(sent[2].type(), BaseOp::FinishHealing);
    ASSERT_EQ(sent[2].optarmy_size(), 2);
    EXPECT_EQ(sent[2].optarmy(0).id(), 107000) << "in the order of the soldier ids";
    EXPECT_EQ(sent[2].optarmy(1).count(), 5);
    EXPECT_FALSE(sent[2].has_queueid());
    EXPECT_EQ(sent[4].optarmy_size(), 0) << "nothing being healed still sends the request";
    EXPECT_EQ(forces->getHandleFinishTime(), 0);
}

TEST_F(Forces, ASpeedUpWithoutAQueueSpendsNothingAndSendsNothing)
{
    EXPECT_TRUE(forces->consumCD(10700001, "")) << "a job gone is not a refusal";
    EXPECT_FALSE(forces->consumCD(10700001, "200100")) << "an item not held is refused";
    // Covers both calls above: the accepted one queues no more than the refused one.
    EXPECT_TRUE(queued<DceBaseModify>().empty());
}

TEST_F(Forces, TheMarchSizeAndTheCapacitiesReachThePlayerProperties)
{
    building(427000001, 800);
    building(411000001, 30);
    setEffect(100, 10);
    setEffect(101, 5);
    // Effect 100 is a percentage and 101 a flat number: 800 gains 80 and 5.
    EXPECT_EQ(TroopsNewManager::getInstance()->getMaxTroopsSoiler(), 885);
    EXPECT_EQ(WorldData::shared()->playerInfo.getPropertyByKey("100;101"), 885);
    EXPECT_EQ(WorldData::shared()->playerInfo.getPropertyByKey("321;320"), 30);
}

} // namespace
