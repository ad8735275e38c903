/*
 * Exercises building records and hospital entries built from table rows and server data. The
 * fixture loads a small building table, and the tests then construct records, refresh them and
 * compare their fields. Part of the outcome lies outside the record: next-level buildings and sync
 * times in WorldData, the main building's level in UserDefault and the finish time in
 * ForcesController. Tests therefore set such shared state before the step that reads or changes
 * it.
 */
#include "ModelFixture.h"

#include "controller/city/ForcesController.h"
#include "controller/city/FunctionBuildingController.h"
#include "model/BuildDataInfoFun.h"
#include "model/CureInfo.h"

#include "engine/io/UserDefault.h"

namespace {

using model_testing::dict;
using model_testing::ModelTest;

// Row ids are the type plus the level, so 412005 is type 412000 at level 5 and 412006 is its next
// level. Rows 412006, 400008 and 401002 have nothing above them, which gives the last-level cases.
class BuildingRecord : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        loadTable(R"(<Group name="city_house">
            <r id="412005" level="5" para1="10" para2="" para3="5" time="60" appearance=";a;;b"/>
            <r id="412006" level="6" para1="20" para2="7" para3="8"/>
            <r id="400007" level="7" para1="1"/>
            <r id="400008" level="8" para1="2"/>
            <r id="401001" level="1" para1="3" para2="4" para3="5"/>
            <r id="401002" level="2" para1="30"/>
        </Group>)");
    }

    static engine::Dictionary* row(const char* id)
    {
        return RegionalController::shared()->DBXMLManager()->getDictByKey(id);
    }

    // A building as the prerequisite check looks it up. Callers must store it in WorldData under
    // the matching key, such as 412000001 for type 412000.
    static BuildDataInfoFun standing(int type, int level, int state)
    {
        BuildDataInfoFun building;
        building.type = type;
        building.itemId = type;
        building.level = level;
        building.state = state;
        return building;
    }
};

TEST_F(BuildingRecord, RowGivesTypeFixedPara2AndNextLevelParameters)
{
    WorldData::shared()->syncServerTime = 5000;
    // Stamping the local side with the current second means no time has passed since the sync, so
    // the server time is still 5000.
    WorldData::shared()->syncLocalTime = static_cast<int32_t>(clock().wallSeconds());
    const BuildDataInfoFun record(row("412005"));

    EXPECT_EQ(record.itemId, 412000);
    EXPECT_EQ(record.type, 412000);
    EXPECT_EQ(record.level, 5);
    EXPECT_EQ(record.para2, building_type::kFixedPara2Value);
    // Taken from row 412006. Its para2 of 7 is left out because this type's para2 is fixed.
    EXPECT_EQ(record.nextLevelParas, "20,8");
    EXPECT_EQ(record.refreshTime, 5000);
    // The source ";a;;b" has empty parts at the start and in the middle; they are dropped.
    EXPECT_EQ(record.appearance, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(record.state, 1);
    EXPECT_EQ(record.num, 0) << "a row without \"num\" reads 0";
}

TEST_F(BuildingRecord, ParameterMapKeepsNumbersTheRowLacks)
{
    BuildDataInfoFun record(row("401001"));
    EXPECT_EQ(record.paras, (std::map<int, std::string>{{1, "3"}, {2, "4"}, {3, "5"}}));
    // One part for each of the record's three parameters. Row 401002 has only para1, so the other
    // two stay empty, commas included.
    EXPECT_EQ(record.nextLevelParas, "30,,");
    EXPECT_EQ(record.refreshTime, 0);

    // Filling the same record again overwrites the parameters that the new row has and leaves the
    // rest, so 2 and 3 still come from level 1.
    record.SetDataFromXml(row("401002"));
    EXPECT_EQ(record.paras, (std::map<int, std::string>{{1, "30"}, {2, "4"}, {3, "5"}}));
    EXPECT_EQ(record.nextLevelParas, "") << "the last level has no row above it";
}

TEST_F(BuildingRecord, EmptyRowAndDefaults)
{
    const BuildDataInfoFun fresh;
    EXPECT_EQ(fresh.state, 1);
    EXPECT_EQ(fresh.num, 1);
    const BuildDataInfoFun empty(dict({}));
    EXPECT_EQ(empty.itemId, 0);
    EXPECT_EQ(empty.type, 0);
    EXPECT_EQ(BuildDataInfoFun(dict({{"id", "12"}})).type, 0) << "two characters hold no type";
    // At the largest int32 there is no level + 1 to look up, and the level must come through
    // unchanged.
    EXPECT_EQ(BuildDataInfoFun(dict({{"id", "2147483647"}, {"level", "2147483647"}})).level, INT32_MAX)
        << "the last level has no level above it";
}

TEST_F(BuildingRecord, ServerDataRefreshesNextLevelRecordAndMainLevel)
{
    BuildDataInfoFun main(row("400007"));
    main.itemId = FunctionBuildingController::getBuildingKey(400000, 1);
    // The fraction of updateTime is cut off, and keys that are absent, such as exp, read 0.
    main.SetDataToServer(dict({{"level", "7"}, {"pos", "1"}, {"uuid", "u1"}, {"updateTime", "99.5"}}));

    EXPECT_EQ(main.uuid, "u1");
    EXPECT_EQ(main.updateTime, 99);
    EXPECT_EQ(main.exp, 0);
    EXPECT_EQ(main.removeTime, 0);
    EXPECT_EQ(main.nextLevelParas, "2") << "kept from the rows without \"nextLevelParas\"";
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey(kMainBuildingLevelKey), 7);

    // A reference to the shared map, so the checks after the second refresh see the updated entry.
    // Key 400000001 is type 400000 followed by position 1 in three digits.
    const auto& next = WorldData::shared()->nextLevelBuildings;
    ASSERT_TRUE(next.contains(400000001));
    EXPECT_EQ(next.at(400000001).type, 400000) << "the next-level record keeps the type";
    EXPECT_EQ(next.at(400000001).level, 8);
    EXPECT_EQ(next.at(400000001).updateTime, 0);

    main.SetDataToServer(dict({{"level", "8"}, {"pos", "1"}, {"nextLevelParas", "x,y"}}));
    EXPECT_EQ(main.nextLevelParas, "x,y");
    EXPECT_EQ(next.at(400000001).type, 0) << "the last level's next record is filled from an empty row";
}

// Despite its name, isboolLock() returns true when the prerequisites are met. A limit holds
// "type;level" entries separated by "|".
TEST_F(BuildingRecord, PrerequisitesNeedStandingBuildings)
{
    auto& buildings = WorldData::shared()->buildings;
    BuildDataInfoFun record;
    EXPECT_TRUE(record.isboolLock()) << "no prerequisite";

    record.buildingLimit = "412000;5";
    buildings[412000001] = standing(412000, 5, 3);
    EXPECT_FALSE(record.isboolLock()) << "under construction";
    for (const int state : {0, 4}) {
        buildings[412000001] = standing(412000, 5, state);
        EXPECT_TRUE(record.isboolLock()) << state;
    }
    buildings[412000001] = standing(412000, 4, 0);
    EXPECT_FALSE(record.isboolLock()) << "too low";

    record.buildingLimit = "400000;3|412000";
    buildings[400000001] = standing(400000, 3, 0);
    EXPECT_TRUE(record.isboolLock()) << "an entry without its level is skipped";
    // 412000 stands at level 4 and fails the required 9. The second entry is met but cannot make
    // up for it.
    record.buildingLimit = "412000;9|400000;3";
    EXPECT_FALSE(record.isboolLock());
}

TEST_F(BuildingRecord, LevelDetails)
{
    BuildDataInfoFun record;
    // Groups are separated by "|" and start with their level. Level 3 picks the second group,
    // where 220163 with 1500 gives the text with a thousands separator; level 4 finds no group.
    record.details = "a,2;220121|a,3;220122;220163,1500";
    EXPECT_EQ(record.getDatamessageByLv(3), "Capacity 1,500");
    EXPECT_EQ(record.getDatamessageByLv(2), "220121");
    EXPECT_EQ(record.getDatamessageByLv(4), "");
    record.details = "a,3;k,1,2,3";
    EXPECT_EQ(record.getDatamessageByLv(3), "") << "four parts give no text";
}

TEST_F(BuildingRecord, CopyOfMainBuildingStoresItsLevel)
{
    BuildDataInfoFun main(row("400007"));
    // Differs from the row's 7, so the 9 read back below can only have been stored by the copy.
    main.level = 9;
    const BuildDataInfoFun copy(&main);
    EXPECT_EQ(copy.paras, main.paras);
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey(kMainBuildingLevelKey), 9);
}

TEST_F(BuildingRecord, HospitalEntry)
{
    // A marker that no finish time would produce; still finding it shows that the first entry left
    // the controller alone.
    ForcesController::getInstance()->setHandleFinishTime(-1);
    const cureInfo empty(dict({{"id", "107001"}, {"dead", "12"}, {"heal", ""}}));
    EXPECT_EQ(empty.heal, 0);
    EXPECT_EQ(empty.dead, 12);
    EXPECT_EQ(empty.id, "107001");
    EXPECT_EQ(ForcesController::getInstance()->getHandleFinishTime(), -1) << "no finish time";

    // The finish time goes to the shared controller, not into the entry, and loses its fraction.
    const cureInfo healing(dict({{"heal", "4"}, {"finish", "1234.9"}, {"treatNum", "3"}}));
    EXPECT_EQ(healing.heal, 4);
    EXPECT_EQ(healing.treatNum, 0) << "the selection is the player's, never the server's";
    EXPECT_EQ(ForcesController::getInstance()->getHandleFinishTime(), 1234);
}

} // namespace
