/*
 * Checks how ReceiveUtil turns messages about map points, marches, approaching enemies and
 * alliance fights into engine dictionaries. The tests build a protobuf message, convert it and
 * compare the values as text, often along with the full list of keys in order. Results depend on
 * config tables as well as on the message: the first fixture loads soldier rows, and the second,
 * derived from it, adds special cities. One converter reads a march stored in WorldNewManager
 * instead of a message, so that store is emptied after each test. Where a dictionary is converted
 * into twice, keys from the first run remain unless they are overwritten.
 */
#include "ConverterFixture.h"

#include "controller/world/WorldNewManager.h"

#include "ExBaseData.pb.h"
#include "ExUserWorld.pb.h"

namespace {

using converter_testing::arrayOf;
using converter_testing::ConverterTest;
using converter_testing::dictOf;
using converter_testing::entryOf;
using converter_testing::expectEntries;
using converter_testing::has;
using converter_testing::keysOf;
using converter_testing::textOf;
using Keys = std::vector<std::string>;

// Listed in the order in which the converter writes them. Whole lists are compared, so a common
// key that moves breaks the expectations for each of the point types below.
const Keys kCommonPointKeys = {"i", "t", "asn", "afn", "allianFlag", "o", "ai", "vipShow"};

// Puts a type's own keys behind a copy of the common ones, because the converter writes them in
// that order.
Keys withCommon(const Keys& more)
{
    Keys keys = kCommonPointKeys;
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// The soldier rows turn an army id into its kind: 100301 has type 3 and so comes out as kind 2. An
// id without a row, such as 999999 in the march test, has no kind to find.
class WorldConvertersTest : public ConverterTest {
protected:
    void SetUp() override
    {
        ConverterTest::SetUp();
        // Soldier kinds are the rows' "type" less one.
        loadTable(R"(<Group name="soldier">
            <row id="100101" type="1"/><row id="100201" type="2"/><row id="100301" type="3"/></Group>)");
    }

    void TearDown() override
    {
        // The march store belongs to a singleton and would carry the march "8" of StoredMarchForm
        // into later tests.
        WorldNewManager::getInstance()->marches.clear();
        ConverterTest::TearDown();
    }
};

// The points carry nothing but their type, so the keys have to follow from the type alone and not
// from which parts of the message are filled. Types 2 and 10 add nothing to the common keys.
TEST_F(WorldConvertersTest, EachPointTypeAddsItsOwnKeys)
{
    struct Case {
        int32_t type;
        Keys keys;
    };
    const std::vector<Case> cases = {
        {0, withCommon({"t1"})},
        {1, withCommon({"pt", "ft", "l", "aic"})},
        {2, kCommonPointKeys},
        {3, withCommon({"v", "t1", "rt", "l"})},
        {5, withCommon({"rt", "st", "t1", "mchp", "mmhp", "lifecnt", "maxlifecnt", "l"})},
        {8, withCommon({"oid", "pic", "opt", "st", "et", "aic"})},
        {10, kCommonPointKeys},
        {11, withCommon({"npcsmall_alnid", "npcsmall_state", "npcsmall_id", "npcsmall_time", "npcsmall_npcTime",
                         "npcsmall_enemyArmy"})},
    };
    for (const Case& c : cases) {
        ExWorldPoint point;
        point.set_pttype(c.type);
        // A new dictionary for each case, since keys of the point type before would otherwise stay
        // in and spoil the comparison.
        auto* dict = fresh();
        ReceiveUtil::parseCityInfo(point, dict);
        EXPECT_EQ(keysOf(dict), c.keys) << "point type " << c.type;
    }
}

TEST_F(WorldConvertersTest, PointValues)
{
    ExWorldPoint city;
    city.set_gridid(4503);
    city.set_pttype(1);
    city.mutable_user()->set_nickname("Bob");
    // The field holds the text "0", yet vipShow becomes "1". What counts is that the text is
    // there, not its number; once it is cleared below, vipShow turns to "0".
    city.mutable_user()->set_vip("0");
    city.mutable_aln()->set_icon(3);
    city.mutable_aln()->set_id(77);
    city.mutable_city()->set_citylv(9);
    auto* dict = fresh();
    ReceiveUtil::parseCityInfo(city, dict);
    EXPECT_EQ(textOf(dict, "i"), "4503");
    EXPECT_EQ(textOf(dict, "o"), "Bob");
    EXPECT_EQ(textOf(dict, "vipShow"), "1");
    EXPECT_EQ(textOf(dict, "allianFlag"), "AllianceFlag_Death");
    EXPECT_EQ(textOf(dict, "aic"), "AllianceFlag_Death");
    EXPECT_EQ(textOf(dict, "ai"), "77");
    EXPECT_EQ(textOf(dict, "l"), "9");
    city.mutable_user()->clear_vip();
    ReceiveUtil::parseCityInfo(city, dict);
    EXPECT_EQ(textOf(dict, "vipShow"), "0");

    ExWorldPoint mine;
    mine.set_pttype(3);
    // The remaining amount is initvalue less costvalue, 500 - 620 = -120, and it is not raised to
    // zero.
    mine.mutable_res()->set_initvalue(500);
    mine.mutable_res()->set_costvalue(620);
    auto* mineDict = fresh();
    ReceiveUtil::parseCityInfo(mine, mineDict);
    EXPECT_EQ(textOf(mineDict, "v"), "-120");

    ExWorldPoint monster;
    monster.set_pttype(5);
    monster.mutable_monster()->set_lifecnt(3);
    // The maximum is set below the current count on purpose: the converter lifts it to the count,
    // so 3 of 2 is written as 3 of 3.
    monster.mutable_monster()->set_maxlifecnt(2);
    // Only hp is set, and both hit point keys, "mmhp" and "mchp", take its 900.
    monster.mutable_monster()->set_hp(900);
    auto* monsterDict = fresh();
    ReceiveUtil::parseCityInfo(monster, monsterDict);
    EXPECT_EQ(textOf(monsterDict, "lifecnt"), "3");
    EXPECT_EQ(textOf(monsterDict, "maxlifecnt"), "3");
    EXPECT_EQ(textOf(monsterDict, "st"), "0");
    EXPECT_EQ(textOf(monsterDict, "mmhp"), "900");
    EXPECT_EQ(textOf(monsterDict, "mchp"), "900");

    // An untouched message counts as point type 0. Its "t1" is written with an empty text instead
    // of being left out.
    ExWorldPoint empty;
    auto* emptyDict = fresh();
    ReceiveUtil::parseCityInfo(empty, emptyDict);
    EXPECT_EQ(textOf(emptyDict, "t1"), "");
}

// Two start times compete for "st". While no battle is on, it is the next battle's, 5000; once
// isfighting is set, it is the current battle's, 3000, and "opt" changes from 0 to 1 with it.
TEST_F(WorldConvertersTest, ThroneStartFollowsTheBattleState)
{
    ExWorldPoint throne;
    throne.set_pttype(8);
    throne.mutable_throne()->set_nextbtltm(5000);
    throne.mutable_throne()->set_curbtlstarttm(3000);
    throne.mutable_throne()->set_curbtlfinishtm(4000);
    auto* dict = fresh();
    ReceiveUtil::parseCityInfo(throne, dict);
    EXPECT_EQ(textOf(dict, "opt"), "0");
    EXPECT_EQ(textOf(dict, "st"), "5000");
    EXPECT_EQ(textOf(dict, "et"), "4000");
    throne.mutable_throne()->set_isfighting(true);
    ReceiveUtil::parseCityInfo(throne, dict);
    EXPECT_EQ(textOf(dict, "opt"), "1");
    EXPECT_EQ(textOf(dict, "st"), "3000");
}

// Each garrison entry is a string that holds one serialized ExOptArmy, not a dictionary, so a
// reader has to parse it to get the id and the count. A fortress without an army still has the
// key, with an empty array.
TEST_F(WorldConvertersTest, FortressGarrisonTravelsAsRecordBytes)
{
    ExWorldPoint fortress;
    fortress.set_pttype(11);
    auto* dict = fresh();
    ReceiveUtil::parseCityInfo(fortress, dict);
    ASSERT_NE(arrayOf(dict, "npcsmall_enemyArmy"), nullptr);
    EXPECT_EQ(arrayOf(dict, "npcsmall_enemyArmy")->count(), 0u);

    ExOptArmy* line = fortress.mutable_npcsmall()->add_army();
    line->set_id(100101);
    line->set_count(40);
    fortress.mutable_npcsmall()->add_army()->set_id(100201);
    // Converts into the same dictionary again: the new array replaces the empty one, so its count
    // is the two lines of this message.
    ReceiveUtil::parseCityInfo(fortress, dict);
    engine::Array* garrison = arrayOf(dict, "npcsmall_enemyArmy");
    ASSERT_EQ(garrison->count(), 2u);
    ExOptArmy back;
    ASSERT_TRUE(back.ParseFromString(garrison->objectAt<engine::String>(0)->getString()));
    EXPECT_EQ(back.id(), 100101);
    EXPECT_EQ(back.count(), 40);
}

TEST_F(WorldConvertersTest, MineGatheringKeysAndTheirConditions)
{
    struct Case {
        int32_t initValue;
        int32_t costValue;
        int32_t curGet;
        int32_t lastCacuTM;
        const char* tq;
        bool collected;
        bool changeTime;
        bool empty;
    };
    // "tq" is initValue less costValue, so a negative cost raises it: 0 - -5 = 5. "collected" is
    // present when curGet is zero or more, and "changeCollectSpdTime" when lastCacuTM is zero or
    // more; -1 leaves the key out. "empty" comes with a "tq" of 0, and a negative rest such as
    // -120 does not count as empty.
    const std::vector<Case> cases = {
        {500, 620, 0, 0, "-120", true, true, false},
        {0, 0, -1, 10, "0", false, true, true},
        {0, -5, 3, -1, "5", true, false, false},
        {800, 100, 50, 7, "700", true, true, false},
    };
    for (const Case& c : cases) {
        ExWPResMine mine;
        mine.set_initvalue(c.initValue);
        mine.set_costvalue(c.costValue);
        mine.set_curget(c.curGet);
        mine.set_lastcacutm(c.lastCacuTM);
        auto* dict = fresh();
        ReceiveUtil::parseResInfo(mine, dict);
        EXPECT_EQ(textOf(dict, "tq"), c.tq);
        EXPECT_EQ(has(dict, "collected"), c.collected) << c.tq;
        EXPECT_EQ(has(dict, "changeCollectSpdTime"), c.changeTime) << c.tq;
        EXPECT_EQ(has(dict, "empty"), c.empty) << c.tq;
        if (c.empty) {
            EXPECT_EQ(textOf(dict, "empty"), "1");
        }
    }
}

// The gathering keys at the end of the list appear although no mine was set. Its amounts all read
// as zero, so the rest is 0 - 0 and "empty" is "1". The push type is passed as an argument and
// ends up in "lastMsgType".
TEST_F(WorldConvertersTest, MarchKeysStateAndPushType)
{
    ExWorldMarch march;
    march.set_id(55);
    march.set_marchstate(3);
    march.mutable_user()->set_nickname("Bob");
    ExMarchArmy* first = march.add_army();
    first->set_armyid(100101);
    first->set_count(10);
    ExMarchArmy* again = march.add_army();
    again->set_armyid(100101);
    again->set_count(4);
    // No soldier row has this id, so the entry stays in the list with kind -1 and keeps the id
    // under "itemId". The two lines of 100101 before it are not merged either, which makes three
    // entries.
    march.add_army()->set_armyid(999999);

    auto* dict = fresh();
    ReceiveUtil::parseMarchInfo(march, dict, kWorldPushMarchWin);
    EXPECT_EQ(keysOf(dict), (Keys{"lastMsgType", "uuid", "sp",    "dp",    "st",  "et",        "asn",
                                  "sType",       "tct",  "mType", "tType", "o",   "oType",     "returnfromtar",
                                  "mt",          "army", "q",     "spd",   "sdt", "collected", "changeCollectSpdTime",
                                  "tq",          "empty"}));
    EXPECT_EQ(textOf(dict, "lastMsgType"), "5");
    EXPECT_EQ(textOf(dict, "sType"), "1");
    EXPECT_EQ(textOf(dict, "empty"), "1");
    expectEntries(arrayOf(dict, "army"), 3,
                  {{0, "armId", "0"}, {1, "total", "4"}, {2, "armId", "-1"}, {2, "itemId", "999999"}});

    // The second conversion goes into the same dictionary and adds the keys that need data:
    // "team", "targetUserId" and "mt2". The target player has no alliance, so "targetAlnId" stays
    // out.
    march.set_marchstate(2);
    march.set_teamid(12);
    march.add_blandsecs(30);
    march.add_blandsecs(45);
    march.mutable_tarpt()->mutable_user()->set_userid("42");
    ReceiveUtil::parseMarchInfo(march, dict, kWorldPushNone);
    EXPECT_EQ(textOf(dict, "lastMsgType"), "0");
    EXPECT_EQ(textOf(dict, "sType"), "2");
    EXPECT_EQ(textOf(dict, "team"), "12");
    EXPECT_EQ(textOf(dict, "targetUserId"), "42");
    EXPECT_FALSE(has(dict, "targetAlnId"));
    expectEntries(arrayOf(dict, "mt2"), 2, {{1, "mt", "45"}});
}

// Troops of the rally's submarches are added to the entry of the same kind: 100 + 10 + 10 = 120. A
// kind that the leader does not have gets a new entry from the first member, and the second member
// joins that one: 7 + 7 = 14.
TEST_F(WorldConvertersTest, RallyMembersJoinTheEntriesOfTheirKind)
{
    ExWorldMarch rally;
    ExMarchArmy* leader = rally.add_army();
    leader->set_armyid(100101);
    leader->set_count(100);
    for (int i = 0; i < 2; ++i) {
        ExWorldMarch* member = rally.add_submarch();
        ExMarchArmy* same = member->add_army();
        same->set_armyid(100101);
        same->set_count(10);
        ExMarchArmy* other = member->add_army();
        other->set_armyid(100301);
        other->set_count(7);
    }
    auto* dict = fresh();
    ReceiveUtil::parseMarchInfo(rally, dict, kWorldPushMarch);
    expectEntries(arrayOf(dict, "army"), 2,
                  {{0, "total", "120"}, {1, "armId", "2"}, {1, "itemId", "100301"}, {1, "total", "14"}});
}

TEST_F(WorldConvertersTest, StoredMarchForm)
{
    auto* dict = fresh();
    // With no march stored under this id the dictionary is left empty, which is how a caller can
    // tell that there was none.
    ReceiveUtil::marchInfo2Dict("8", dict);
    EXPECT_TRUE(dict->empty());

    // The subscript creates the entry, and the reference lets the lines below fill it in place.
    MarchInfo& march = WorldNewManager::getInstance()->marches["8"];
    march.uuid = "8";
    march.ownerUid = "9001";
    march.ownerName = "Bob";
    march.targetIndex = 4503;
    // The army is keyed by 1 and 3 with a gap between them, while the "soldiers" list has no gap:
    // 100301 is its entry 1. The total is 30 + 12 = 42.
    march.army[1] = {100101, 1, 30, 0};
    march.army[3] = {100301, 3, 12, 0};
    ReceiveUtil::marchInfo2Dict("8", dict);
    EXPECT_EQ(textOf(dict, "name"), "Bob");
    EXPECT_EQ(textOf(dict, "targetPointIndex"), "4503");
    EXPECT_EQ(textOf(dict, "totalTroops"), "42");
    expectEntries(arrayOf(dict, "soldiers"), 2, {{1, "armyId", "100301"}});
}

// The two ids sit crosswise to what their keys suggest: "uuid" holds the player's id, 9001, and
// "uid" the march's, 31. With no arrival time of its own, the entry takes the march's finish time,
// 160, and "marchTime" is 160 - 100 = 60.
TEST_F(WorldConvertersTest, EnemyEntryKeysAndConditions)
{
    ExWatchtower entry;
    entry.set_marchid(31);
    ExWorldMarch* march = entry.mutable_march();
    march->mutable_user()->set_userid("9001");
    march->set_fromgridid(4503);
    march->set_starttm(100);
    march->set_finishtm(160);
    for (const int32_t count : {100, 250}) {
        ExMarchArmy* line = march->add_army();
        line->set_armyid(100101);
        line->set_count(count);
    }
    ExMarchRes* trade = march->mutable_traderes();
    // An amount's position becomes its "t", so 500 is type 1 and -3 is type 3. Zeros are skipped
    // but negative amounts are not, and the sixth amount, 99, is left out although it is not zero.
    for (const int32_t amount : {0, 500, 0, -3, 0, 99}) {
        trade->add_res(amount);
    }

    auto* dict = fresh();
    ReceiveUtil::parseEnemyInfo(entry, dict);
    EXPECT_EQ(keysOf(dict),
              (Keys{"uuid",      "uid",     "arrivalTime", "createTime", "name",        "xy",      "attXy",
                    "defXy",     "defType", "type",        "level",      "abbr",        "pic",     "allianceId",
                    "marchTime", "teamId",  "et",          "soldiers",   "totalTroops", "tradeRes"}));
    EXPECT_EQ(textOf(dict, "uuid"), "9001");
    EXPECT_EQ(textOf(dict, "uid"), "31");
    EXPECT_EQ(textOf(dict, "arrivalTime"), "160");
    EXPECT_EQ(textOf(dict, "marchTime"), "60");
    EXPECT_EQ(textOf(dict, "xy"), textOf(dict, "attXy"));
    EXPECT_EQ(textOf(dict, "et"), "0");
    EXPECT_EQ(textOf(dict, "totalTroops"), "350");
    expectEntries(arrayOf(dict, "tradeRes"), 2, {{0, "t", "1"}, {0, "v", "500"}, {1, "t", "3"}, {1, "v", "-3"}});

    entry.set_arrivaltime(7);
    entry.set_state(0);
    // These two settings change the key set: "et" goes and "hasIgnoredEnemy" comes. The check
    // needs a new dictionary, because the "et" of the first conversion would still be in the old
    // one.
    auto* later = fresh();
    ReceiveUtil::parseEnemyInfo(entry, later);
    EXPECT_FALSE(has(later, "et"));
    EXPECT_EQ(textOf(later, "hasIgnoredEnemy"), "0");
}

// The first attacker is the leader and is not listed as a member, while the list of marches starts
// with the first member. Player 1 therefore belongs to march 0 and player 2 to march 1, so "First"
// has 5 troops and "Second" 8.
TEST_F(WorldConvertersTest, EnemyRallyTeamPairsMemberJWithMarchJLessOne)
{
    ExWatchtower entry;
    ExAlnFightInfo* fight = entry.mutable_fight();
    // Fight type 2 has no "team" key at all. Type 1 has it even when the leader is alone, as an
    // empty array, so the key tells a rally from another fight.
    fight->set_alnfighttype(2);
    auto* plain = fresh();
    ReceiveUtil::parseEnemyInfo(entry, plain);
    EXPECT_FALSE(has(plain, "team"));

    fight->set_alnfighttype(1);
    fight->add_atkuser()->set_nickname("Leader");
    auto* alone = fresh();
    ReceiveUtil::parseEnemyInfo(entry, alone);
    ASSERT_NE(arrayOf(alone, "team"), nullptr);
    EXPECT_EQ(arrayOf(alone, "team")->count(), 0u);

    fight->add_atkuser()->set_nickname("First");
    fight->add_atkuser()->set_nickname("Second");
    fight->mutable_atkaln()->set_abbrname("ABC");
    // Members without marches are still listed by name, only without "soldiers", so a reader of
    // the list has to expect entries that lack that key.
    auto* withoutMarches = fresh();
    ReceiveUtil::parseEnemyInfo(entry, withoutMarches);
    ASSERT_EQ(arrayOf(withoutMarches, "team")->count(), 2u);
    EXPECT_FALSE(has(entryOf(arrayOf(withoutMarches, "team"), 0), "soldiers"));

    for (const int32_t count : {5, 8}) {
        ExMarchArmy* line = fight->add_atkmarch()->add_army();
        line->set_armyid(100101);
        line->set_count(count);
    }
    auto* dict = fresh();
    ReceiveUtil::parseEnemyInfo(entry, dict);
    expectEntries(arrayOf(dict, "team"), 2,
                  {{0, "name", "First"},
                   {0, "abbr", "ABC"},
                   {0, "totalTroops", "5"},
                   {1, "name", "Second"},
                   {1, "totalTroops", "8"}});
}

// Keeps the soldier rows of the base fixture and adds three special cities. A fight finds its city
// by the target's position index, so the tests choose 3012, 3022 or 3032 for a city and 4503 for
// an ordinary place.
class AllianceWarTest : public WorldConvertersTest {
protected:
    void SetUp() override
    {
        WorldConvertersTest::SetUp();
        // Position indexes x + y * 1501: 10 + 2 * 1501 = 3012, 20 + 2 * 1501 = 3022, 30 + 2 * 1501 = 3032.
        loadTable(R"(<Group name="special_city">
            <row id="1" posx="10" posy="2" type="8"/><row id="2" posx="20" posy="2" type="10"/>
            <row id="3" posx="30" posy="2" type="11"/></Group>)");
    }

    // Players are numbered from zero on both sides, with ids "a0", "d0" and so on. The fight has
    // no type and no member marches yet; tests that need them add them to the returned copy.
    static ExAlnFightInfo fightAt(int32_t target, int attackers, int defenders)
    {
        ExAlnFightInfo fight;
        fight.mutable_march()->set_targridid(target);
        for (int i = 0; i < attackers; ++i) {
            ExLiteUser* user = fight.add_atkuser();
            user->set_userid("a" + std::to_string(i));
            user->set_nickname("Attacker " + std::to_string(i));
        }
        for (int i = 0; i < defenders; ++i) {
            ExLiteUser* user = fight.add_defuser();
            user->set_userid("d" + std::to_string(i));
            user->set_nickname("Defender " + std::to_string(i));
        }
        return fight;
    }
};

TEST_F(AllianceWarTest, FightsWithoutTheirSidesLeaveTheDictionaryAsItWas)
{
    struct Case {
        int32_t target;
        int attackers;
        int defenders;
        bool filled;
    };
    // An attacker is needed in each case. At an ordinary place a defender is needed too, so 4503
    // with only one side stays empty, while a special city is enough of a target without a
    // defender.
    const std::vector<Case> cases = {
        {4503, 2, 0, false}, {4503, 0, 1, false}, {3012, 0, 0, false}, {3012, 1, 0, true},
        {3022, 1, 0, true},  {3032, 1, 0, true},  {4503, 1, 1, true},
    };
    for (const Case& c : cases) {
        auto* dict = fresh();
        ReceiveUtil::parseAllianceTeamInfo(fightAt(c.target, c.attackers, c.defenders), dict);
        EXPECT_EQ(!dict->empty(), c.filled) << c.target << " " << c.attackers << " " << c.defenders;
    }
}

// A throne shows its own picture and name only while nobody defends it, and then its uid is an
// empty text. With a defender, the first one's portrait, id and name take their place.
TEST_F(AllianceWarTest, TargetKeysBySpecialCity)
{
    auto* throne = fresh();
    ReceiveUtil::parseAllianceTeamInfo(fightAt(3012, 1, 0), throne);
    EXPECT_EQ(textOf(throne, "targetPic"), "durodedo_chengbao");
    EXPECT_EQ(textOf(throne, "targetUid"), "");
    EXPECT_EQ(textOf(throne, "targetName"), "Throne");

    auto* defended = fresh();
    ReceiveUtil::parseAllianceTeamInfo(fightAt(3012, 1, 1), defended);
    EXPECT_EQ(textOf(defended, "targetPic"), "portrait044");
    EXPECT_EQ(textOf(defended, "targetUid"), "d0");
    EXPECT_EQ(textOf(defended, "targetName"), "Defender 0");

    auto* fortress = fresh();
    // Two defenders are present, yet the fortress keeps its own picture and name, unlike the
    // throne.
    ReceiveUtil::parseAllianceTeamInfo(fightAt(3032, 1, 2), fortress);
    EXPECT_EQ(textOf(fortress, "targetPic"), "durodedo_yaosao_di_01");
    EXPECT_EQ(textOf(fortress, "targetName"), "Fortress");

    auto* none = fresh();
    // For city type 10 without a defender the three target keys are left out, not written empty.
    // The rest of the dictionary is still filled, so their absence does not mean that the
    // conversion was refused.
    ReceiveUtil::parseAllianceTeamInfo(fightAt(3022, 1, 0), none);
    EXPECT_FALSE(has(none, "targetPic"));
    EXPECT_FALSE(has(none, "targetUid"));
    EXPECT_FALSE(has(none, "targetName"));
    EXPECT_EQ(textOf(none, "attackName"), "Attacker 0");
    EXPECT_EQ(textOf(none, "targetId"), "3022");
}

TEST_F(AllianceWarTest, RallyKeysOnlyForRallies)
{
    ExAlnFightInfo fight = fightAt(4503, 1, 1);
    fight.set_alnfighttype(2);
    auto* war = fresh();
    ReceiveUtil::parseAllianceTeamInfo(fight, war);
    EXPECT_EQ(keysOf(war).front(), "attackUid");
    EXPECT_EQ(textOf(war, "reinforceMax"), "0");

    // Type 1 makes the fight a rally, and its five extra keys are written ahead of the ones that
    // both types share. The march id serves as both "teamId" and "uuid".
    fight.set_alnfighttype(1);
    fight.set_isatkside(true);
    fight.mutable_march()->set_id(66);
    fight.mutable_teaminfo()->set_waittime(900);
    auto* rally = fresh();
    ReceiveUtil::parseAllianceTeamInfo(fight, rally);
    // Kept in a variable because both iterators below have to come from the same list; two calls
    // of keysOf would give iterators into different ones.
    const Keys rallyKeys = keysOf(rally);
    EXPECT_EQ(Keys(rallyKeys.begin(), rallyKeys.begin() + 5),
              (Keys{"teamId", "waitTime", "currSoldiers", "maxSoldiers", "createTime"}));
    EXPECT_EQ(textOf(rally, "teamId"), "66");
    EXPECT_EQ(textOf(rally, "uuid"), "66");
    EXPECT_EQ(textOf(rally, "waitTime"), "900");
    EXPECT_EQ(textOf(rally, "mySide"), "1");
}

// Member 0 is the leader and member i goes with march i - 1, so there is one member more than
// there are marches, and member 1 has the uuid 100 of the first march.
TEST_F(AllianceWarTest, MembersAndReinforcementsPairWithTheirPlayers)
{
    struct Case {
        int attackers;
        int marches;
        std::vector<std::string> memberNames;
    };
    // Member i takes the name of player i. When that index is just past the players, the one
    // before it is used: with two players, member 2 is "Attacker 1" again. Member 3 is two past
    // the last player, so it gets no name.
    const std::vector<Case> cases = {
        {3, 2, {"Attacker 0", "Attacker 1", "Attacker 2"}},
        {2, 2, {"Attacker 0", "Attacker 1", "Attacker 1"}},
        {2, 3, {"Attacker 0", "Attacker 1", "Attacker 1", "<missing>"}},
    };
    for (const Case& c : cases) {
        ExAlnFightInfo fight = fightAt(4503, c.attackers, 2);
        for (int i = 0; i < c.marches; ++i) {
            fight.add_atkmarch()->set_id(100 + i);
        }
        for (int i = 0; i < 3; ++i) {
            ExWorldMarch4Aln* reinforcement = fight.add_defmarch();
            // The ids run from d1 to d3 while the fight has only d0 and d1. Reinforcements are
            // matched by id and not by position, so the first is "Defender 1", and the other two
            // stay in the list without a name.
            reinforcement->set_userid("d" + std::to_string(i + 1));
            reinforcement->add_army()->set_count(10);
        }
        auto* dict = fresh();
        ReceiveUtil::parseAllianceTeamInfo(fight, dict);
        engine::Array* members = arrayOf(dict, "member");
        ASSERT_EQ(members->count(), c.memberNames.size());
        for (size_t i = 0; i < c.memberNames.size(); ++i) {
            EXPECT_EQ(textOf(entryOf(members, i), "name"), c.memberNames[i]) << c.attackers << "/" << c.marches;
        }
        EXPECT_EQ(textOf(entryOf(members, 1), "uuid"), "100");

        engine::Array* reinforcements = arrayOf(dict, "reinforce");
        expectEntries(reinforcements, 3, {{0, "name", "Defender 1"}, {2, "totalTroops", "10"}});
        EXPECT_FALSE(has(entryOf(reinforcements, 1), "name"));
        EXPECT_EQ(textOf(dict, "reinfoceCount"), "3");
    }
}

// The march's keys come first and the player's name, picture and power are added behind them. The
// uid comes from the march, since the user message here has no id, and the troops of both army
// lines add up to 10 + 20 = 30.
TEST_F(AllianceWarTest, ReinforcementAddsThePlayerToItsMarch)
{
    ExAlnReinforceInfo reinforcement;
    reinforcement.mutable_user()->set_nickname("Cid");
    reinforcement.mutable_user()->set_power(5000);
    ExWorldMarch4Aln* march = reinforcement.mutable_march();
    march->set_userid("9001");
    march->set_id(3);
    march->add_army()->set_count(10);
    march->add_army()->set_count(20);
    auto* dict = fresh();
    ReceiveUtil::parseYuanJunInfo(reinforcement, dict);
    EXPECT_EQ(keysOf(dict), (Keys{"uid", "uuid", "startTime", "arrivalTime", "marchState", "fromgrid", "soldiers",
                                  "totalTroops", "name", "pic", "power"}));
    EXPECT_EQ(textOf(dict, "uid"), "9001");
    EXPECT_EQ(textOf(dict, "uuid"), "3");
    EXPECT_EQ(textOf(dict, "totalTroops"), "30");
    EXPECT_EQ(textOf(dict, "power"), "5000");
}

} // namespace
