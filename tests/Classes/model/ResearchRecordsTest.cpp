/*
 * Checks research lines, the tree that collects them, and alliance research. A line is built from
 * one table row but takes its cost from the row of the next level, and the tree is built from the
 * research_type table before the list of reached levels is applied to it. Prerequisites are
 * answered from the shared WorldData, so the tree and buildings there must be filled before a line
 * is asked whether it can start. The tables are loaded afresh for each test.
 */
#include "RecordFixture.h"
#include "model/ScienceCellInfo.h"
#include "model/UnionScienceInfo.h"

namespace {

using record_testing::dict;
using record_testing::list;
using record_testing::RecordTest;

class ResearchRecordsTest : public RecordTest {
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        loadTable(R"(<Group name="research">
            <row id="100109" level="9" max_lv="11" position="2;5" connect="line_a" name="n" time="60"/>
            <row id="100110" level="10" max_lv="11" time="900" consume="1;200" para2="7"/>
            <row id="100111" level="11" max_lv="11" time="1200" position="1"/>
            <row id="100200" level="0" max_lv="3" research_limit="100105"/>
            <row id="100201" level="1" max_lv="3"/>
            <row id="100300" level="0" max_lv="3" research_limit="100105;100403"/>
            <row id="100302" level="2" max_lv="3"/>
            <row id="100500" level="0" max_lv="3" building_limit="400005|412002"/>
        </Group>)");
        // The tree takes its lines from these lists, which gives three. Row 100500 is left out and
        // is read straight from the table.
        loadTable(R"(<Group name="research_type"><row id="1" research="100109;100200"/><row id="2" research="100300"/>
            </Group>)");
    }
};

TEST_F(ResearchRecordsTest, ALevelRowTakesTheNextLevelsCostAndItsType)
{
    ScienceCellInfo line(RVConfigAnalyzer::getInstance()->getDictByKey("100109"));
    EXPECT_EQ(line.researchType, 100100); // both level digits are zeroed
    EXPECT_EQ(line.level, 0);
    // The next level's row is found at 100109 + 1 = 100110, so the time is 900 and not this row's
    // own 60.
    EXPECT_EQ(line.nextDuration, 900);
    EXPECT_EQ(line.nextCost, "1;200");
    EXPECT_EQ(line.nextPara2, "7");
    // The position is written row first: "2;5" means gridY 2 and gridX 5.
    EXPECT_EQ(line.gridX, 5);
    EXPECT_EQ(line.gridY, 2);
    EXPECT_EQ(line.lineImage, "line_a.png");

    // The object is reused to show that the old cost is wiped. Level 11 is the highest, so there
    // is no next row. The position "1" gives gridY only, and gridX falls back to 0.
    line.initXmlDataInfo(RVConfigAnalyzer::getInstance()->getDictByKey("100111"));
    EXPECT_EQ(line.researchType, 100100) << "from level 10 on, zeroing one digit would give 100110";
    EXPECT_EQ(line.nextDuration, ScienceCellInfo::kNoNextLevel);
    EXPECT_EQ(line.nextCost, "");
    EXPECT_EQ(line.gridX, 0);
    EXPECT_EQ(line.gridY, 1);
    EXPECT_EQ(line.level, 0);
}

TEST_F(ResearchRecordsTest, ServerValuesOverrideTypeAndClampTheLevel)
{
    ScienceCellInfo line;
    line.initedItemDataInfo(dict({{"level", "-3"}, {"cd", "40"}}));
    EXPECT_EQ(line.level, 0);
    EXPECT_EQ(line.coolDown, 40);
    EXPECT_EQ(line.researchType, -1);
    line.initedItemDataInfo(dict({{"type", "100100"}}));
    EXPECT_EQ(line.researchType, 100100);
}

TEST_F(ResearchRecordsTest, TheTreeIsBuiltOnceAndFollowsTheServersLevels)
{
    SciencetificDataInfo& tree = WorldData::shared()->scienceInfo;
    tree.initedSelf();
    ASSERT_TRUE(tree.built);
    EXPECT_EQ(tree.lines.size(), 3u);
    // A line is taken out by hand: a second build would bring it back and the count would be 3
    // again.
    tree.lines.erase(100109);
    tree.initedSelf();
    EXPECT_EQ(tree.lines.size(), 2u);

    tree.initedScienlistState(list({dict({{"type", "100200"}, {"level", "1"}}), dict({{"type", "900"}}), dict({}),
                                    dict({{"type", "100300"}, {"level", "2"}})}));
    EXPECT_TRUE(tree.changed);
    // The id follows the level: 100200 + 1 = 100201, so later reads use the row of the level
    // reached.
    EXPECT_EQ(tree.lines.at(100200).level, 1);
    EXPECT_EQ(tree.lines.at(100200).id, 100201);
    // The empty element ended the list: the element after it would have raised the third line to level 2.
    EXPECT_EQ(tree.lines.at(100300).level, 0);
    EXPECT_EQ(tree.lines.at(100300).id, 100300);
}

TEST_F(ResearchRecordsTest, PrerequisitesCountUnmetLines)
{
    SciencetificDataInfo& tree = WorldData::shared()->scienceInfo;
    tree.initedSelf();
    tree.lines[100100] = ScienceCellInfo();
    tree.lines[100100].level = 4;
    EXPECT_EQ(tree.lines.at(100200).getonCondition(), 1);
    EXPECT_FALSE(tree.lines.at(100200).CanSeek());
    tree.lines[100100].level = 5;
    EXPECT_EQ(tree.lines.at(100200).getonCondition(), 0);
    EXPECT_TRUE(tree.lines.at(100200).CanSeek());
    EXPECT_EQ(tree.lines.at(100300).getonCondition(), 1); // the line 100400 is missing from the tree
    EXPECT_EQ(ScienceCellInfo().getonCondition(), 0);
}

TEST_F(ResearchRecordsTest, BuildingPrerequisitesNeedAStandingBuildingOfTheLevel)
{
    const ScienceCellInfo line(RVConfigAnalyzer::getInstance()->getDictByKey("100500"));
    auto& buildings = WorldData::shared()->buildings;
    // Writes over the entry under the key or creates it, so a building can be placed again with
    // another state.
    auto place = [&buildings](int32_t key, int32_t type, int32_t level, int32_t state) {
        BuildDataInfoFun& building = buildings[key];
        building.type = type;
        building.level = level;
        building.state = state;
    };
    // "400005|412002" asks for building 400000 at level 5 and 412000 at level 2. Both are needed,
    // so the first alone is not enough.
    place(400000001, 400000, 5, 0);
    EXPECT_FALSE(line.CanSeek());
    place(412000003, 412000, 2, 1);
    EXPECT_FALSE(line.CanSeek()); // state 1 does not count as standing
    place(412000003, 412000, 2, 4);
    EXPECT_TRUE(line.CanSeek());
}

TEST_F(ResearchRecordsTest, AllianceResearchTakesTiersAlwaysAndStateUnlessOnlyDonating)
{
    UnionScienceInfo research(dict({{"id", "5"}, {"max_lv", "10"}, {"donate", "30"}}));
    EXPECT_EQ(research.maxLevel, 10);
    EXPECT_EQ(research.donatePrice, 30);
    research.SetDataFromServer(dict({{"level", "3"}, {"highRes", "2"}, {"startTime", "50"}, {"para2", "5"}}), false);
    EXPECT_EQ(research.level, 3);
    EXPECT_EQ(research.startTime, 50);
    // With true, the level 9 is ignored and 3 stays. The tier counters are still read, and one
    // that is absent becomes 0, so highRes loses its 2.
    research.SetDataFromServer(dict({{"level", "9"}, {"lowNum", "4"}}), true);
    EXPECT_EQ(research.level, 3);
    EXPECT_EQ(research.highRes, 0);
    EXPECT_EQ(research.lowNum, 4);
    // A startTime of -1 leaves the earlier 50 in place. The para values stay text, which keeps
    // "7.5" and the list "60;61" whole.
    research.refreshPushInfo(dict({{"startTime", "-1"}, {"para1", "60;61"}, {"para2", "7.5"}, {"level", "4"}}));
    EXPECT_EQ(research.startTime, 50);
    EXPECT_EQ(research.para2, "7.5");
    EXPECT_EQ(research.para1, "60;61");
    EXPECT_EQ(research.level, 4);
}

} // namespace
