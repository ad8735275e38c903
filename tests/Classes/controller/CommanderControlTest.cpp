// Commanders: registration and slots, skill effects, points, the skill save with its roll-back, portraits and the
// attribute table's indexes.
#include "ControllerFixture.h"

#include "controller/city/CommanderControl.h"
#include "controller/city/TalentNewManager.h"

#include "DcePlayerModify.pb.h"
#include "RequestOperations.h"

namespace {

using controller_testing::ControllerTest;
using controller_testing::PostRecorder;
using controller_testing::queued;
using model_testing::dict;

// Drives the CommanderControl singleton against small in-memory talent and level tables and checks
// the state it leaves in itself and in WorldData. Most tests add commanders through add(), change
// skill levels directly in the returned record, then call the control and read back effects,
// queued requests or notifications. The control outlives a test, so its account data is purged
// before and after each one. The last test turns to TalentNewManager, which draws its points from
// the same player_level table.
class Commanders : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        // The lists split by | pair up by position: buff n uses initiation n and value n. A skill
        // grants initiation + value * (level - 1) percent, so 5001 gives 20 percent at level 1 and
        // 30 at level 3. Row 5003 names two buffs but one value on purpose, and 5002 leaves out
        // the second half of its position.
        loadTable(R"(<Group name="talent">
            <r id="5001" type="1" position="2;3" buff="210" initiation="20" value="5"/>
            <r id="5002" type="1" position="1" buff="210|211" initiation="10|30" value="10|10"/>
            <r id="5003" type="1" buff="212|213" initiation="10|30" value="10"/>
            <r id="6001" type="2" position="0;0" buff="300" initiation="100" value="0"/>
        </Group>)");
        // The one row answers for player level 5, which is set below; other levels find no row and
        // so get no points.
        loadTable(R"(<Group name="player_level">
            <r id="100105" strategy_point="5"/>
        </Group>)");
        WorldData::shared()->playerInfo.level = 5;
        control->purgeAccountData();
    }

    void TearDown() override
    {
        control->purgeAccountData();
        ControllerTest::TearDown();
    }

    // Adds a commander the way a record from the server arrives and returns the stored record
    // itself, not a copy. Levels written through the reference are therefore what the control
    // reads next. All commanders share one generalId, so tests tell them apart by uuid alone.
    NormalDataInfo& add(const char* uuid, const char* status)
    {
        control->addCommander(dict({{"uuid", uuid}, {"generalId", "30001"}, {"status", status}}));
        return WorldData::shared()->generals.at(uuid);
    }

    CommanderControl* control = CommanderControl::getInstance();
};

TEST_F(Commanders, SlotsListTheCommandersInSlotsByUuid)
{
    PostRecorder posts({"commanderNumChange"});
    add("b", "1");
    // All three slots are listed from the first commander on, including those nobody fills.
    EXPECT_EQ(control->commanderSlots, (std::map<int, std::string>{{1, "b"}, {2, ""}, {3, ""}}));
    add("a", "1");
    add("x", "0");
    add("c", "1");
    // Adding "a" after "b" moves "b" to slot 2, because the slots are filled in uuid order and not
    // in order of arrival. "x" has status 0 and takes no slot.
    EXPECT_EQ(control->commanderSlots, (std::map<int, std::string>{{1, "a"}, {2, "b"}, {3, "c"}}));
    // Four commanders were added, so the one without a slot is announced as well.
    EXPECT_EQ(posts.posts.size(), 4U);
    // Four commanders with the same generalId still leave the value 1 here; it is not a running
    // count.
    EXPECT_EQ(WorldData::shared()->ownedGeneralIds.at("30001"), 1);
}

TEST_F(Commanders, LearnedSkillsGrantTheirEffectsAndUsePoints)
{
    NormalDataInfo& first = add("a", "0");
    NormalDataInfo& second = add("b", "0");
    const NormalSkillDataInfo* built = first.getSkill("50000", "5002");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->gridRow, 1);
    EXPECT_EQ(built->gridColumn, 1) << "a missing column reads 0, plus 1";

    // Writing a level does not refresh the effects by itself; resetCommanderSkillEffectValue below
    // sums them up again over both commanders.
    first.getSkill("50000", "5001")->level = 3;
    second.getSkill("50000", "5001")->level = 1;
    second.getSkill("50000", "5002")->level = 2;
    second.getSkill("50000", "5003")->level = 4; // unequal lists: nothing
    control->resetCommanderSkillEffectValue();
    // Level 3 of 5001 gives 20 + 5 * 2 = 30 percent, level 1 gives 20, and level 2 of 5002 gives
    // 10 + 10 * 1 = 20. Buff 210 is thus the sum over different commanders and different skills.
    EXPECT_FLOAT_EQ(control->getDataByEffect(210), 0.3F + 0.2F + 0.2F);
    // The second entry of 5002 at level 2: 30 + 10 * 1 = 40 percent.
    EXPECT_FLOAT_EQ(control->getDataByEffect(211), 0.4F);
    EXPECT_FLOAT_EQ(control->getDataByEffect(212), 0.0F);
    EXPECT_FLOAT_EQ(control->getDataByEffect(300), 0.0F) << "a skill at level 0 adds nothing";
    EXPECT_FLOAT_EQ(RVUsualMeths::getEffectValueById(210, true), 0.7F) << "commanders count in the effect total";
    EXPECT_FLOAT_EQ(RVUsualMeths::getEffectValueById(210, false), 0.0F);

    EXPECT_EQ(control->getAllSkillPoint(second), 5);
    // Used points are the sum of the levels, 1 + 2 + 4 = 7. Skill 5003 counts here although it
    // grants no effect.
    EXPECT_EQ(control->getAllUsedSkillPoint(second), 7);
    // 5 - 7 = -2: the free points are a plain difference and are not held at zero, so callers must
    // expect a negative number.
    EXPECT_EQ(control->getAllFreeSkillPoint(second), -2);
    WorldData::shared()->playerInfo.level = INT32_MAX; // as a peer may send it: no row, no points
    EXPECT_EQ(control->getAllSkillPoint(second), 0);
}

TEST_F(Commanders, ARefusedSaveTakesTheRaisedLevelBackOnce)
{
    NormalDataInfo& commander = add("a", "0");
    control->saveCommanderSkill("50009", "5001");
    EXPECT_TRUE(queued<DcePlayerModify>().empty()) << "no such tree: nothing sent";

    NormalSkillDataInfo* skill = commander.getSkill("50000", "5001");
    // The caller raises the level first and saves afterwards; the save sends the level it finds in
    // the record.
    skill->level = 2;
    control->saveCommanderSkill("50000", "5001");
    const auto sent = queued<DcePlayerModify>();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].type(), PlayerOp::SaveTalentLevel);
    EXPECT_EQ(sent[0].taruid(), "a");
    EXPECT_EQ(sent[0].talentid(), 5001);
    EXPECT_EQ(sent[0].talentlv(), 2);
    EXPECT_FLOAT_EQ(control->getDataByEffect(210), 0.25F) << "the raised level counts at once";

    // The first refusal takes back the one waiting save, level 2 to 1. The second finds nothing
    // waiting and must not lower the level again.
    control->dealSaveCommanderSkillFail();
    control->dealSaveCommanderSkillFail();
    EXPECT_EQ(skill->level, 1);
    EXPECT_FLOAT_EQ(control->getDataByEffect(210), 0.2F);
}

// Replies carry no skill id here, so saves are matched to them by order: the oldest waiting save
// belongs to the next success or failure. Three saves are queued before the first reply, two of
// them for the same skill.
TEST_F(Commanders, EachRefusedSaveTakesBackItsOwnLevelOnly)
{
    NormalDataInfo& commander = add("a", "0");
    NormalSkillDataInfo* first = commander.getSkill("50000", "5001");
    NormalSkillDataInfo* second = commander.getSkill("50000", "5002");
    first->level = 1;
    control->saveCommanderSkill("50000", "5001");
    second->level = 1;
    control->saveCommanderSkill("50000", "5002");
    first->level = 2;
    control->saveCommanderSkill("50000", "5001");

    // Success drops the oldest entry, the save of 5001 at level 1, and leaves its level alone.
    // Without that step the next failure would lower 5001 instead of 5002.
    control->dealSaveCommanderSkillSuccess();
    control->dealSaveCommanderSkillFail();
    EXPECT_EQ(second->level, 0) << "the second save was the one refused";
    EXPECT_EQ(first->level, 2);
    // This refusal meets the third save, 5001 raised from 1 to 2, and goes back one step, not to
    // 0.
    control->dealSaveCommanderSkillFail();
    EXPECT_EQ(first->level, 1);
    control->dealSaveCommanderSkillFail();
    EXPECT_EQ(first->level, 1) << "nothing is waiting any more";
}

TEST_F(Commanders, TreesArePerKeyAndRemovedWhole)
{
    NormalDataInfo& commander = add("a", "0");
    PostRecorder posts({"commanderAbilityChoose"});
    // The talent table yields the trees 50000 and 50001; an unknown key such as 77 adds nothing
    // and posts nothing.
    control->addCommanderAbility(&commander, "77");
    EXPECT_TRUE(posts.posts.empty());
    control->addCommanderAbility(&commander, "50000");
    // A tree that is already there is appended a second time, so the list may hold duplicates.
    EXPECT_EQ(commander.groupsAdded, (std::vector<std::string>{"50000", "50001", "50000"}));
    control->removeCommanderAbility(&commander, "50000");
    // Removal takes out both entries of the key, not just the first, along with the tree's skills.
    EXPECT_EQ(commander.groupsAdded, (std::vector<std::string>{"50001"}));
    EXPECT_EQ(commander.skillGroups.count("50000"), 0U);
}

TEST_F(Commanders, TheAttributeTableIsIndexedByPageAndSortedRegion)
{
    // Region 3 is left out to make a gap between regions 2 and 4. Rows 16 and 17 have no page, so
    // they can turn up by region but not by page.
    loadTable(R"(<Group name="player_info">
        <r id="11" region="1" type="3" page="1"/>
        <r id="12" region="1" type="1" page="1|2"/>
        <r id="13" region="5" type="2" page="1|2"/>
        <r id="14" region="5" type="1" page="2"/>
        <r id="15" region="2" type="9" page="1"/>
        <r id="16" region="4" type="9"/>
        <r id="17" region="4" type="1"/>
    </Group>)");
    control->buildAttributeTables();
    // Within a region the ids are ordered by type: row 12 has type 1 and goes before row 11 with
    // type 3.
    EXPECT_EQ(control->propertyIdsByRegion.at(1), (std::vector<int>{12, 11}));
    EXPECT_EQ(control->propertyIdsByRegion.at(4), (std::vector<int>{16, 17})) << "above the gap: table order";
    EXPECT_EQ(control->propertyIdsByPage.at("2"), (std::vector<int>{12, 13, 14}));
    // The leftover 99 shows that a known page replaces the caller's list instead of adding to it.
    std::vector<int> regions = {99};
    control->getCommanderAreaListByPos("1", regions);
    // Page 1 holds rows 11, 12, 13 and 15 with regions 1, 1, 5 and 2, which come back sorted and
    // without the repeat.
    EXPECT_EQ(regions, (std::vector<int>{1, 2, 5}));
    // An unknown page leaves the caller's list as it was, so a caller that reuses a list keeps the
    // earlier result.
    control->getCommanderAreaListByPos("none", regions);
    EXPECT_EQ(regions, (std::vector<int>{1, 2, 5}));
}

TEST_F(Commanders, PortraitsAndThePendingSaveDoNotPassToTheNextAccount)
{
    // Puts a commander in a slot, so that the empty slots after the purge mean something.
    add("a", "1");
    control->dealAddHeadPicId(3);
    control->dealAddHeadPicId(3);
    control->dealAddHeadPicId(7);
    EXPECT_EQ(control->headPicIds, (std::vector<int>{3, 7}));
    EXPECT_TRUE(control->checkHeadPicById(7));
    control->purgeAccountData();
    EXPECT_FALSE(control->checkHeadPicById(7));
    EXPECT_TRUE(control->commanderSlots.empty());
}

TEST_F(Commanders, TalentPointsFollowThePlayerLevel)
{
    TalentNewManager* talents = TalentNewManager::getInstance();
    talents->talentMap.clear();
    // The map is filled by hand with two talents of at most 3 levels; initManager then only sets
    // levels on talents it finds there, which is why 9999 is passed over.
    talents->talentMap[1001] = geniusInfo(dict({{"id", "1001"}, {"levelmax", "3"}}));
    talents->talentMap[1002] = geniusInfo(dict({{"id", "1002"}, {"levelmax", "3"}}));
    auto* section = engine::Dictionary::create();
    section->setObject(
        model_testing::list({dict({{"id", "1002"}, {"level", "3"}}), dict({{"id", "9999"}, {"level", "1"}})}),
        "talent");
    talents->initManager(section);
    EXPECT_EQ(talents->getTalentLevel(1002), 3);
    EXPECT_EQ(talents->getTalentLevel(1001), 0);
    EXPECT_EQ(talents->talentMap.count(9999), 0U);
    EXPECT_EQ(talents->totalPoints, 5);
    // Level 5 gives 5 points and talent 1002 uses 3 of them, which leaves 2.
    EXPECT_EQ(talents->freePoints, 2);

    // The recorder starts after initManager, so it counts the raises alone. The two that succeed
    // post; the one at the maximum and the one without points do not.
    PostRecorder posts({"msg_tianfu_change"});
    talents->updateTianFuLevel(1002);
    EXPECT_EQ(talents->getTalentLevel(1002), 3) << "at its maximum";
    talents->updateTianFuLevel(1001);
    talents->updateTianFuLevel(1001);
    EXPECT_EQ(talents->freePoints, 0);
    talents->updateTianFuLevel(1001);
    EXPECT_EQ(talents->getTalentLevel(1001), 2) << "no point left";
    EXPECT_EQ(posts.posts.size(), 2U);

    WorldData::shared()->playerInfo.level = 4;
    // Recomputes the points after a level change: 0 for level 4, less the 3 + 2 levels already
    // learned, gives -5.
    talents->makeEndownHandle();
    EXPECT_EQ(talents->freePoints, -5) << "no row for the level: no points, and no lower bound";
    // The manager is a singleton, so the talents put in by hand are taken out again.
    talents->talentMap.clear();
}

} // namespace
