// Research: the three requests, the replies on the research records, power and effects with the city defence, the
// research list, and the alliance research bonuses.
#include "ControllerFixture.h"

#include "controller/city/ScienceNewManager.h"
#include "receive/ScienceListReceive.h"

#include "DceBaseModify.pb.h"
#include "DseScienceLst.pb.h"
#include "RequestOperations.h"

namespace {

using controller_testing::ControllerTest;
using controller_testing::PostRecorder;
using controller_testing::queued;
using model_testing::dict;
using model_testing::list;
using model_testing::with;

class Research : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        // The rows stand in the order 3, 1, 2, so the sorted type ids cannot come from the file
        // order.
        loadTable(R"(<Group name="research_type">
            <r id="3" research="750300"/><r id="1" research="750100"/><r id="2" research="750200"/>
        </Group>)");
        // The row of a level is the base id plus that level: 750100 at level 2 is row 750102. In
        // para1 and para2 a bar separates several values. 750300 has no power at all.
        loadTable(R"(<Group name="research">
            <r id="750100" max_lv="3" para1="344" para2="0" power="0" name="n1"/>
            <r id="750101" max_lv="3" para1="344" para2="200" power="10" name="n1"/>
            <r id="750102" max_lv="3" para1="344|345" para2="500|700" power="8" name="n1"/>
            <r id="750200" max_lv="2" para1="trap" para2="5" power="0"/>
            <r id="750201" max_lv="2" para1="trap" para2="9" power="4"/>
            <r id="750300" max_lv="2" para1="210" para2="5"/>
            <r id="750301" max_lv="2" para1="210|211" para2="10|99"/>
        </Group>)");
        // Purged after the tables are loaded, so that the manager the tests get is made from these
        // rows and not from those of an earlier test.
        ScienceNewManager::purgeData();
        WorldData* world = WorldData::shared();
        // Two researches get a record at level 0. 750300 is left out on purpose, so the list test
        // can show that its record comes from the tables.
        world->scienceInfo.lines[750100] = ScienceCellInfo(RVConfigAnalyzer::getInstance()->getDictByKey("750100"));
        world->scienceInfo.lines[750200] = ScienceCellInfo(RVConfigAnalyzer::getInstance()->getDictByKey("750200"));
        // The wall's para2 is the base of the city defence maximum: 1000 with no effects, 1200
        // once effect 344 stands at 200.
        BuildDataInfoFun& wall = world->buildings[419000001];
        wall.type = 419000;
        wall.para2 = 1000;
    }

    void TearDown() override
    {
        ScienceNewManager::purgeData();
        ControllerTest::TearDown();
    }

    // Builds a completion reply. It names the research by its base id and gives the level reached,
    // both as strings.
    static engine::Dictionary* level(int id, int newLevel)
    {
        return dict({{"itemId", std::to_string(id)}, {"level", std::to_string(newLevel)}});
    }

    ScienceNewManager* science() { return ScienceNewManager::getInstance(); }
};

TEST_F(Research, RequestsCarryTheirFieldsAndCategoriesAreSorted)
{
    EXPECT_EQ(science()->researchTypeIds, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(science()->dealResearchScience(750100, 30));
    EXPECT_TRUE(science()->dealDirResearchScience(750100, 400));
    EXPECT_TRUE(science()->dealFinishScience(750100, "12345"));
    // An unreadable queue id does not stop the request: it is sent with queue id 0, as the fourth
    // message shows.
    EXPECT_TRUE(science()->dealFinishScience(750100, "not a number"));
    const auto sent = queued<DceBaseModify>();
    ASSERT_EQ(sent.size(), 4U);
    EXPECT_EQ(sent[0].type(), BaseOp::Research);
    EXPECT_EQ(sent[0].gold(), 30);
    EXPECT_EQ(sent[0].scienceid(), 750100);
    EXPECT_EQ(sent[0].queueid(), 0);
    // Presence is checked apart from the value, because a field set to its default and a field
    // never set read the same.
    EXPECT_TRUE(sent[0].has_bldid());
    EXPECT_FALSE(sent[0].has_posid());
    EXPECT_EQ(sent[1].type(), BaseOp::ResearchAtOnce);
    EXPECT_EQ(sent[2].type(), BaseOp::FinishResearch);
    EXPECT_EQ(sent[2].queueid(), 12345);
    EXPECT_EQ(sent[3].queueid(), 0);
}

TEST_F(Research, AStartedResearchTakesItsEndTimeAndTheResources)
{
    // The recorder keeps the order in which these notices are posted, and the test depends on that
    // order as well as on the names.
    PostRecorder posts({"msg_science_cell_state", "REFRESH_QUEUE_DATA", "city_resources_update"});
    // The research sits in itemObj inside the queue: itemId picks the record, updateTime becomes
    // its coolDown and timesNeed its nextDuration.
    auto* queue = with(dict({{"qid", "30009"}}), "itemObj",
                       dict({{"itemId", "750100"}, {"updateTime", "5000"}, {"timesNeed", "600"}}));
    auto* reply = with(dict({}), "queue", queue);
    with(reply, "resource", dict({{"wood", "77"}}));
    science()->dealRetResearchScience(reply);
    const ScienceCellInfo& record = WorldData::shared()->scienceInfo.lines.at(750100);
    EXPECT_EQ(record.coolDown, 5000);
    EXPECT_EQ(record.nextDuration, 600);
    EXPECT_EQ(WorldData::shared()->resources.wood, 77);
    // REFRESH_QUEUE_DATA appears twice: once when the queue is added, before the resource notice,
    // and once more at the end after the cell notice.
    EXPECT_EQ(posts.names(), (std::vector<std::string>{"REFRESH_QUEUE_DATA", "city_resources_update",
                                                       "msg_science_cell_state", "REFRESH_QUEUE_DATA"}))
        << "the queue is added before the resources are taken";
    // An empty reply has neither queue nor resource, yet the cell notice is posted again, which
    // makes two in all.
    science()->dealRetResearchScience(dict({}));
    const std::vector<std::string> names = posts.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "msg_science_cell_state"), 2)
        << "without a queue the notices still go out";
}

TEST_F(Research, ACompletedLevelRaisesPowerEffectsAndTheDefenceWithinItsMaximum)
{
    WorldData* world = WorldData::shared();
    world->worldConfig.cityDefenceValue = 800;
    PostRecorder posts({"_science_research_finish", "msg_science_power_add", "msg_science_cell_state"});
    // Level 0 to 1 moves to row 750101: power rises by 10 - 0 and effect 344 by 200 - 0.
    science()->dealRetFinishScience(level(750100, 1));
    const ScienceCellInfo& record = world->scienceInfo.lines.at(750100);
    EXPECT_EQ(record.level, 1);
    EXPECT_EQ(record.id, 750101);
    EXPECT_EQ(record.coolDown, 0);
    EXPECT_EQ(world->playerInfo.sciencePower, 10);
    EXPECT_FLOAT_EQ(world->scienceEffects[344], 200);
    EXPECT_EQ(world->worldConfig.cityDefenceValue, 1000) << "800 + (1200 - 1000)";
    EXPECT_EQ(posts.names(), (std::vector<std::string>{"msg_science_power_add", "_science_research_finish",
                                                       "msg_science_cell_state"}));

    // Set 10 below the maximum of 1200, so that a wrong order of raising and capping would give
    // another result.
    world->worldConfig.cityDefenceValue = 1190;
    // The reply to an instant research goes through the same level change as a finished one.
    science()->dealRetDirResearchScience(level(750100, 2));
    // Both effects gain 500 - 200; the power falls, so none is gained.
    EXPECT_FLOAT_EQ(world->scienceEffects[344], 500);
    // Effect 345 starts at 0 and gains the same 300 as 344; its own 700 in the row is not used.
    EXPECT_FLOAT_EQ(world->scienceEffects[345], 300);
    // Row 750102 has power 8 against 10 before. The difference of -2 is not taken off, so the
    // total stays at 10.
    EXPECT_EQ(world->playerInfo.sciencePower, 10);
    // 344 moves the maximum from 1200 to 1500, then 345 from 1500 to 1545.
    EXPECT_EQ(world->worldConfig.cityDefenceValue, 1535);

    // The whole map is copied, because a comparison of single effects would miss an entry newly
    // made under another id.
    const std::map<int, float> effectsBefore = world->scienceEffects;
    science()->dealRetFinishScience(level(750200, 1));
    // Power still counts for a trap research: 10 + (4 - 0) = 14.
    EXPECT_EQ(world->playerInfo.sciencePower, 14);
    // Its "trap" names no effect: no effect value, not even one under id 0, and no defence moves.
    EXPECT_EQ(world->scienceEffects, effectsBefore) << "a trap line changes no effect";
    EXPECT_EQ(world->worldConfig.cityDefenceValue, 1535);
    const size_t postsBefore = posts.names().size();
    science()->dealRetFinishScience(dict({{"level", "2"}}));
    EXPECT_EQ(posts.names().size(), postsBefore) << "a completion without a research id announces nothing";
    EXPECT_EQ(world->scienceInfo.lines.count(0), 0U) << "nor does it make a record of research 0";
    EXPECT_EQ(science()->getScienceLevelHandle(750200), 1);
    EXPECT_EQ(science()->getScienceLevelHandle(123), 0);
    // Asking for the level of an unknown research answers 0 and must not insert a record, as
    // operator[] on the map would.
    EXPECT_EQ(world->scienceInfo.lines.count(123), 0U);
}

// The defence gains as much as its maximum and is then capped. 800 + 200 = 1000 fits, while 1100 +
// 200 = 1300 is cut to 1200, and so is 1200 + 200 = 1400.
TEST_F(Research, TheDefenceRisesWithItsMaximumAndNeverPassesIt)
{
    WorldData* world = WorldData::shared();
    struct Case {
        int before;
        int after;
    };
    // Effect 344 from 0 to 200 on a wall of 1000: the maximum goes from 1000 to 1200.
    for (const Case& c : {Case{800, 1000}, Case{1100, 1200}, Case{1200, 1200}}) {
        // Record and effects go back to level 0 before each case. Otherwise the second pass would
        // find the research at level 1 already and the maximum would not move.
        world->scienceInfo.lines[750100] = ScienceCellInfo(RVConfigAnalyzer::getInstance()->getDictByKey("750100"));
        world->scienceEffects.clear();
        world->worldConfig.cityDefenceValue = c.before;
        science()->dealRetFinishScience(level(750100, 1));
        EXPECT_EQ(world->worldConfig.cityDefenceValue, c.after) << c.before;
    }
}

TEST_F(Research, TheResearchListTakesLevelsAndEffectsSumFirstAmounts)
{
    DseScienceLst message;
    ExScience& running = *message.add_science();
    running.set_id(750300);
    running.set_level(1);
    running.set_updatetime(9000);
    // Taking the list and summing its effects are two separate steps: this one sets only the
    // records, and updateScienceEffectList below does the sums.
    ScienceListReceive::handleResponse(message, 0);
    const auto& lines = WorldData::shared()->scienceInfo.lines;
    // An ASSERT, because at() in the next lines would throw if the record were not there.
    ASSERT_EQ(lines.count(750300), 1U) << "the tree is built from the tables";
    EXPECT_EQ(lines.at(750300).level, 1);
    EXPECT_EQ(lines.at(750300).coolDown, 9000);
    EXPECT_TRUE(WorldData::shared()->scienceEffects.empty()) << "the list reply itself sums no effect";

    // Added to the same message, so the sum below covers both researches.
    ExScience& second = *message.add_science();
    second.set_id(750100);
    second.set_level(1);
    ScienceListReceive::updateScienceEffectList(message);
    EXPECT_FLOAT_EQ(WorldData::shared()->scienceEffects[210], 10);
    // Row 750301 pairs 211 with 99, but each effect of a row gets the first amount, here 10.
    EXPECT_FLOAT_EQ(WorldData::shared()->scienceEffects[211], 10);
    EXPECT_FLOAT_EQ(WorldData::shared()->scienceEffects[344], 200);
}

TEST_F(Research, EachAllianceListReplacesTheBonusesOfTheLast)
{
    UnionScienceInfo research;
    research.id = 9001;
    // The records are put in by hand first; the lists then fill them. Research 1, named in a list
    // below, has none.
    science()->allianceScienceMap[9001] = research;
    research.id = 9002;
    science()->allianceScienceMap[9002] = research;
    // Makes a new dictionary at each call, so the two lists do not share one.
    const auto entry = [] {
        return dict({{"scienceId", "9001"}, {"para1", "210;211"}, {"para2", "2.5"}, {"level", "3"}});
    };
    const auto other = dict({{"scienceId", "9002"}, {"para1", "211"}, {"para2", "1"}});
    // 9001 gives 2.5 to both 210 and 211, and 9002 adds 1 to 211, which makes 3.5. The plain
    // string and the research without a record leave these sums alone.
    science()->initUnionScienceData(list({entry(), engine::String::create("x"), dict({{"scienceId", "1"}}), other}));
    // A list that names one research again leaves the other's bonus as it was and adds nothing twice.
    science()->initUnionScienceData(list({entry()}));
    EXPECT_FLOAT_EQ(science()->allianceEffectMap.at(210), 2.5F);
    // Still 2.5 + 1 after the second list: 9001 replaced its own share, and 9002, which that list
    // does not name, kept its 1.
    EXPECT_FLOAT_EQ(science()->allianceEffectMap.at(211), 3.5F);
    EXPECT_EQ(science()->allianceScienceMap.at(9001).level, 3);
    // A null list changes nothing; in particular it does not clear the bonuses.
    science()->initUnionScienceData(nullptr);
    EXPECT_FLOAT_EQ(science()->allianceEffectMap.at(210), 2.5F);

    // Leaving the alliance empties the bonus map but keeps the records, reset to level 0, highRes
    // -1 and no effect ids.
    science()->onQuitUnionHandle();
    EXPECT_TRUE(science()->allianceEffectMap.empty());
    const UnionScienceInfo& left = science()->allianceScienceMap.at(9001);
    EXPECT_EQ(left.level, 0);
    EXPECT_EQ(left.highRes, -1);
    EXPECT_EQ(left.para1, "");
}

TEST_F(Research, ASpeedUpWithoutAQueueSpendsNothing)
{
    // True does not mean that a request went out; only the outgoing messages tell that.
    EXPECT_TRUE(science()->dealCDCost(75010009, "")) << "a job gone is not a refusal";
    EXPECT_TRUE(queued<DceBaseModify>().empty());
}

} // namespace
