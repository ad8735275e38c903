/*
 * Builds records of generals, skills, properties and talents from small dictionaries and checks
 * what they parsed and how they answer. Skill data comes from a four-row talent table that the
 * fixture loads before each test, so expected groups, levels and locks trace back to those rows.
 * Lock checks go through shared state: a skill looks up its owner among the stored generals, and a
 * talent looks up levels in the talent manager. Tests that use such state must fill it before
 * asking.
 */
#include "ModelFixture.h"

#include "controller/city/CommanderControl.h"
#include "controller/city/TalentNewManager.h"
#include "model/GeniusInfo.h"
#include "model/NormalDataInfo.h"
#include "model/NormalSkillDataInfo.h"

#include "Ext/RVNotificationObserverManager.h"

namespace {

using model_testing::dict;
using model_testing::list;
using model_testing::ModelTest;
using model_testing::with;

class GeneralRecord : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // Rows 5001 to 5003 end up in group "50000" and row 6001 in "50001"; changing a row's type
        // changes the group sizes expected below.
        loadTable(R"(<Group name="talent">
            <r id="5001" type="1" position="2;3" connect="5002;5003" max_lv="5" initiation="0.5|1.5" value="1|2.5|3"
               buff="2.9|7" des_value="a|b"/>
            <r id="5002" type="1" position="1;1" strategy_limit="5001;3|5003;1"/>
            <r id="5003" type="1" position="1;2"/>
            <r id="6001" type="2" position="0;0"/>
        </Group>)");
    }

    /// A general of the player, stored under its uuid as the commander controller stores it.
    NormalDataInfo& storeGeneral(const char* uuid)
    {
        // Returns the element inside the shared map, not a local copy, so a level changed through
        // it is what a lock check finds later.
        auto& generals = WorldData::shared()->generals;
        generals[uuid] = NormalDataInfo(dict({{"uuid", uuid}}));
        return generals[uuid];
    }
};

TEST_F(GeneralRecord, DictionaryBuildsBothSkillGroups)
{
    auto* source = dict({{"uuid", "g1"}, {"generalId", "30001"}, {"level", "4"}});
    // The entry that is not a dictionary must be passed over. Skill 6001 gets level 2, while 9999
    // has no talent row and is reported under "50000" further down.
    with(source, "ability", list({dict({{"6001", "2"}, {"9999", "1"}}), engine::String::create("x")}));
    const NormalDataInfo general(source);

    EXPECT_EQ(general.groupsAdded, (std::vector<std::string>{"50000", "50001"}));
    EXPECT_EQ(general.getCapacityList(""), 2);
    EXPECT_EQ(general.getCapacityList("50001"), 1);
    EXPECT_EQ(general.getCapacityList("none"), 0);
    ASSERT_EQ(general.skillGroups.at("50000").size(), 3U);
    EXPECT_EQ(general.getSkill("50001", "6001")->level, 2);
    EXPECT_EQ(general.getCapacityBySkillId("6001"), "50001");
    EXPECT_EQ(general.getCapacityBySkillId("9999"), "50000");
    // The one skill of this group stands at level 2, and the group reports 2; an unknown group
    // gives 0 instead of failing.
    EXPECT_EQ(general.getUserSpot("50001"), 2);
    EXPECT_EQ(general.getUserSpot("none"), 0);
    EXPECT_TRUE(general.inspectHasStudy("6001"));
    EXPECT_FALSE(general.inspectHasStudy("5001"));
    EXPECT_EQ(general.getSkill("50000", "nope"), nullptr);

    const NormalSkillDataInfo* skill = general.getSkill("50000", "5001");
    EXPECT_EQ(skill->owner, "g1");
    // Position "2;3" comes out as column 4, so the grid place is computed and not copied from the
    // text.
    EXPECT_EQ(skill->gridColumn, 4);
    EXPECT_EQ(skill->gridRow, 2);
    EXPECT_EQ(skill->connections, (std::vector<std::string>{"5002", "5003"}));
    EXPECT_EQ(skill->maxLevel, 5);
    // These number lists come out in the opposite order to the row's text: "1|2.5|3" becomes 3,
    // 2.5, 1. Buffs also lose their fraction, so "2.9|7" becomes 7, 2. The description values keep
    // the written order.
    EXPECT_EQ(skill->initiation, (std::vector<float>{1.5F, 0.5F}));
    EXPECT_EQ(skill->values, (std::vector<float>{3.0F, 2.5F, 1.0F}));
    EXPECT_EQ(skill->buffs, (std::vector<int>{7, 2}));
    EXPECT_EQ(skill->desValues, (std::vector<std::string>{"a", "b"}));
}

TEST_F(GeneralRecord, CopiesShareSkillsAndHoldThem)
{
    NormalDataInfo* original = new NormalDataInfo(dict({{"uuid", "g1"}}));
    NormalSkillDataInfo* skill = original->getSkill("50000", "5001");
    // Later counts are compared with this reading, so the test does not depend on how many holders
    // there are at the start.
    const uint32_t held = skill->getReferenceCount();
    {
        // Default construction followed by assignment exercises the assignment operator. The
        // block's end destroys the copy, which must give back exactly the reference it took.
        NormalDataInfo copy;
        copy = *original;
        EXPECT_EQ(copy.getSkill("50000", "5001"), skill);
        EXPECT_EQ(skill->getReferenceCount(), held + 1);
    }
    EXPECT_EQ(skill->getReferenceCount(), held);
    // This extra reference keeps the skill alive after its general is deleted, so its count can
    // still be read; the release at the end balances it.
    skill->retain();
    delete original;
    EXPECT_EQ(skill->getReferenceCount(), held) << "the general gave up its one reference";
    skill->release();
}

TEST_F(GeneralRecord, UpdatesSkipEmptyValues)
{
    NormalDataInfo general;
    EXPECT_EQ(general.level, -1);
    general.refreshNormalData(dict({{"level", ""}, {"att", "12"}}), false);
    EXPECT_EQ(general.level, -1);
    EXPECT_EQ(general.att, 12);
    // Text "0" is a real value and is written, unlike the empty text above, which left the level
    // at -1.
    general.refreshNormalData(dict({{"level", "0"}}), true);
    EXPECT_EQ(general.level, 0);
    general.refreshNormalData(nullptr, true);
    EXPECT_EQ(general.att, 12);
}

TEST_F(GeneralRecord, ConfigurationPartWithoutTheGeneralTable)
{
    NormalDataInfo general;
    general.costType = 9;
    general.setXMLNormalInfo("30001");
    // A new record has level -1, so 1 shows that the call sets starting values even when it finds
    // no row.
    EXPECT_EQ(general.level, 1);
    EXPECT_EQ(general.exp, 0);
    EXPECT_EQ(general.maxExp, 25);
    EXPECT_EQ(general.costType, 9) << "no row: the cost stays";
    EXPECT_TRUE(general.groupsAdded.empty()) << "a row without \"ability\" builds no group";

    EXPECT_EQ(NormalDataInfo::getCostName(5), "Steel");
    EXPECT_EQ(NormalDataInfo::getCostName(6), "");
    EXPECT_EQ(NormalDataInfo::getCostName(-1), "");
}

TEST_F(GeneralRecord, CoolDownsReplaceTheControllersMap)
{
    auto& skillCdMap = CommanderControl::getInstance()->skillCdMap;
    // A leftover entry that must be gone afterwards: the call rebuilds the map and does not merge
    // into it.
    skillCdMap["old"] = technologicalCDdata::create();
    const NormalDataInfo general;
    auto* source = dict({});
    with(source, "skill",
         list({dict({{"skillId", "5001"}, {"endTime", "90"}, {"uuid", "c1"}}),
               dict({{"skillId", "5001"}, {"stat", "2"}}), dict({{"skillId", "5002"}})}));
    general.analysisCDTime(source);
    ASSERT_EQ(skillCdMap.size(), 2U);
    // Two entries name skill 5001 and the later one wins as a whole: its stat is 2, and the "c1"
    // of the earlier one is not carried over.
    EXPECT_EQ(skillCdMap.at("5001")->stat, 2);
    EXPECT_EQ(skillCdMap.at("5001")->uuid, "");
    EXPECT_EQ(skillCdMap.at("5002")->startTime, 0.0);
    general.analysisCDTime(dict({{"skill", "none"}}));
    EXPECT_TRUE(skillCdMap.empty());
}

TEST_F(GeneralRecord, SkillLocks)
{
    NormalDataInfo& general = storeGeneral("g1");
    NormalSkillDataInfo* gated = general.getSkill("50000", "5002");
    NormalSkillDataInfo* free = general.getSkill("50000", "5003");
    EXPECT_FALSE(free->isUnLocked()) << "no prerequisite";
    EXPECT_TRUE(NormalSkillDataInfo::create("5003", 0, "", "50000")->isUnLocked()) << "owned by no general";
    EXPECT_TRUE(NormalSkillDataInfo::create("5003", 0, "gone", "50000")->isUnLocked()) << "owner not stored";

    // True here means still locked. Row 5002 lists "5001;3|5003;1", and both skills are at level
    // 0.
    EXPECT_TRUE(gated->isUnLocked());
    EXPECT_FALSE(gated->isConnected("5003"));
    EXPECT_TRUE(gated->isConnected("6001")) << "not a prerequisite";
    free->level = 1;
    EXPECT_FALSE(gated->isUnLocked()) << "one met prerequisite unlocks";
    EXPECT_TRUE(gated->isConnected("5003"));
    EXPECT_FALSE(gated->isConnected("5001"));
    gated->level = 1;
    EXPECT_FALSE(gated->isUnLocked());
}

TEST_F(GeneralRecord, PropertyRows)
{
    const propertyData mail(dict({{"id", "3"}, {"page", "city,mailbox"}, {"notice_buff", "defend+attack"}}));
    EXPECT_EQ(mail.id, 3);
    EXPECT_TRUE(mail.isMailPage);
    EXPECT_TRUE(mail.isAttackNotice);
    EXPECT_TRUE(mail.isDefendNotice);
    const propertyData none(dict({{"page", "mail"}}));
    EXPECT_FALSE(none.isMailPage) << "a row without \"id\" keeps the defaults";
}

TEST_F(GeneralRecord, TalentPrerequisites)
{
    // Each part of "open" is a talent id and the level it needs; the last part, "3", has no level
    // and sets no condition.
    const geniusInfo talent(dict({{"id", "5"}, {"open", "1;2|2;1|3"}, {"site", "4,7"}, {"value", "1;2;3"}}));
    EXPECT_EQ(talent.siteX, 4);
    EXPECT_EQ(talent.siteY, 7);
    EXPECT_EQ(talent.values, (std::vector<int>{1, 2, 3}));

    auto& talents = TalentNewManager::getInstance()->talentMap;
    talents.clear();
    EXPECT_FALSE(talent.boolLock()) << "a talent the manager does not hold reads level 0";
    // Talent 1 now has its level 2, but talent 2 is still missing. All conditions must hold here,
    // whereas one is enough for a skill. True from this method means that they are met.
    talents[1].level = 2;
    EXPECT_FALSE(talent.boolLock());
    talents[2].level = 1;
    EXPECT_TRUE(talent.boolLock());
    EXPECT_TRUE(geniusInfo(dict({{"open", "9;0|8"}})).boolLock());
    EXPECT_EQ(geniusInfo(dict({{"site", "4"}})).siteY, 0);
    // The manager outlives the test, so its map is emptied again for whatever runs next.
    talents.clear();
}

} // namespace
