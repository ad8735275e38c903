/*
 * Feeds hand-built ExMail messages through ReceiveUtil::parseMailInfo and checks the keys and
 * texts of the dictionary it fills. The full flag chooses between the short form of a mail and the
 * form with its contents, and several tests convert the same mail both ways. Conversion reads the
 * shared WorldData and can change it, so tests that depend on the player, the clock or the store
 * offers set these before converting. The scout tests also load a city_house table first, because
 * the detail levels come from its rows. Two tests bypass parseMailInfo and call the unread counter
 * parser and the cell parsers directly.
 */
#include "ConverterFixture.h"

#include "Ext/RVNotificationObserverManager.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"

#include "engine/base/Base64.h"
#include "engine/base/Integer.h"

#include "ExMailData.pb.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using converter_testing::arrayOf;
using converter_testing::ConverterTest;
using converter_testing::dictOf;
using converter_testing::entryOf;
using converter_testing::has;
using converter_testing::keysOf;
using converter_testing::textOf;
using Keys = std::vector<std::string>;

// Compared as a vector, so the order of the keys counts as well as their names. The number of
// entries (15) also serves as the base when a test expects one key more.
const Keys kCommonMailKeys = {"type",         "uid",      "fromUid", "fromName", "createTime",
                              "save",         "unread",   "status",  "totalNum", "pic",
                              "rewardStatus", "rewardId", "title",   "message",  "picVer"};

class MailConvertersTest : public ConverterTest {
protected:
    // Starts from a newly created dictionary on each call, so a key found in the result was
    // written by this conversion and cannot be left over from an earlier one.
    static engine::Dictionary* convert(const ExMail& mail, bool full)
    {
        auto* dict = engine::Dictionary::create();
        ReceiveUtil::parseMailInfo(mail, dict, full);
        return dict;
    }
};

// Type 4 has contents of its own, but the short form must not write them: the key list has to
// equal the common one exactly.
TEST_F(MailConvertersTest, CommonKeysOfEveryMail)
{
    ExMail mail;
    mail.set_type(4);
    mail.set_id(900);
    mail.set_unread(3);
    mail.set_titleid(200500);
    mail.set_messageid(200501);
    // The picture number is not the number in the portrait's name: 2 gives portrait024 here, and 3
    // gives portrait026 in the chat test.
    mail.set_senderpic(2);
    engine::Dictionary* list = convert(mail, false);
    EXPECT_EQ(keysOf(list), kCommonMailKeys);
    EXPECT_EQ(textOf(list, "uid"), "900");
    EXPECT_EQ(textOf(list, "unread"), "3");
    EXPECT_EQ(textOf(list, "status"), "0");
    EXPECT_EQ(textOf(list, "pic"), "portrait024");
    // A mail without a reward still carries the key, with an empty text, so a reader can rely on
    // its presence.
    EXPECT_EQ(textOf(list, "rewardId"), "");
    EXPECT_EQ(textOf(list, "title"), "Report title");
    EXPECT_EQ(textOf(list, "message"), "Report body");
    EXPECT_EQ(textOf(list, "picVer"), "1");

    // Status turns to 1 when nothing is left unread. A negative count is handled like zero: 3 gave
    // 0 above, while 0 and -2 both give 1.
    for (const int32_t unread : {0, -2}) {
        mail.set_unread(unread);
        EXPECT_EQ(textOf(convert(mail, false), "status"), "1");
    }
}

// The summary is a text of kind,id,amount triples joined by a bar, items before resources. An item
// has kind 7, so id 1001 three times becomes 7,1001,3; a resource has its position as kind and 0
// as id.
TEST_F(MailConvertersTest, RewardSummaryListsKindIdAndAmount)
{
    ExMail mail;
    ExBagItem* item = mail.mutable_reward()->add_item();
    item->set_id(1001);
    item->set_count(3);
    mail.mutable_reward()->add_res(500);
    EXPECT_EQ(textOf(convert(mail, false), "rewardId"), "7,1001,3|0,0,500");

    // A resource of amount 0 is left out but keeps its position: 250 is the second value, so its
    // kind is 1 and the text is 1,0,250, without a leading bar.
    ExMail resourceOnly;
    resourceOnly.mutable_reward()->add_res(0);
    resourceOnly.mutable_reward()->add_res(250);
    EXPECT_EQ(textOf(convert(resourceOnly, false), "rewardId"), "1,0,250");
}

TEST_F(MailConvertersTest, TypeAdditionsOfTheHeader)
{
    // Type 1 of the message becomes 10 in both forms. Code that reads the dictionary has to
    // compare with 10, not with the number that was sent.
    ExMail alliance;
    alliance.set_type(1);
    EXPECT_EQ(textOf(convert(alliance, false), "type"), "10");
    EXPECT_EQ(textOf(convert(alliance, true), "type"), "10");

    // In the short form both scout types add one key to the common ones, contents, and it is there
    // even when the mail has no scout data: 15 + 1 = 16 keys.
    for (const int32_t type : {7, 8}) {
        ExMail scout;
        scout.set_type(type);
        engine::Dictionary* list = convert(scout, false);
        EXPECT_EQ(textOf(list, "contents"), "");
        EXPECT_EQ(keysOf(list).size(), kCommonMailKeys.size() + 1);
    }

    // For a battle, contents is a nested dictionary and not a text, even in the short form. The
    // defender's name comes from the first entry of defplayer, and npcId and win are written
    // although the mail sets neither.
    ExMail battle;
    battle.set_type(6);
    battle.mutable_battlemail()->set_grid(4503);
    battle.mutable_battlemail()->add_defplayer()->mutable_user()->set_nickname("Dan");
    engine::Dictionary* summary = dictOf(convert(battle, false), "contents");
    // Stops the test here if the summary is missing, because the checks below read through the
    // pointer.
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(keysOf(summary), (Keys{"warPoint", "npcId", "defName", "win"}));
    EXPECT_EQ(textOf(summary, "warPoint"), "4503");
    EXPECT_EQ(textOf(summary, "defName"), "Dan");

    // The system part is built for types 2 and 1000 in the full form alone; the short form must do
    // without it.
    for (const int32_t type : {2, 1000}) {
        ExMail system;
        system.set_type(type);
        EXPECT_FALSE(has(convert(system, false), "sysDict"));
        EXPECT_TRUE(has(convert(system, true), "sysDict"));
    }
}

// A full conversion turns each chat entry into a dictionary of its own. Whether a line belongs to
// the player is found by comparing its userid with the uid in WorldData, so the player must be set
// before the conversion.
TEST_F(MailConvertersTest, ChatLinesOfConversationsAndAllianceMails)
{
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    player.uid = "9001";
    player.pic = "portrait007";
    ExMail mail;
    mail.set_type(0);
    mail.set_id(31);
    ExMail4Chat* chat = mail.mutable_chatmail();
    chat->set_frdname("Eve");
    chat->set_frdpic(3);
    ExMail4ChatData* mine = chat->add_content();
    mine->set_userid("9001");
    // This flag sets the type of the line: the first line gets 1, the second leaves the flag unset
    // and gets 0.
    mine->mutable_chat()->set_sendtoall(true);
    mine->mutable_chat()->set_content("hello 👋");
    ExMail4ChatData* theirs = chat->add_content();
    theirs->set_userid("77");
    theirs->mutable_aln()->set_id(5);
    theirs->mutable_aln()->mutable_base()->set_language(1);

    engine::Array* lines = arrayOf(convert(mail, true), "chats");
    ASSERT_EQ(lines->count(), 2u);
    // The player's own line takes the portrait from playerInfo. Its uid is the id of the mail
    // (31), not that of the writer, and without an alliance it falls back to id 0 and language en.
    engine::Dictionary* first = entryOf(lines, 0);
    EXPECT_EQ(keysOf(first).size(), 21u);
    EXPECT_EQ(textOf(first, "type"), "1");
    EXPECT_EQ(textOf(first, "pic"), "portrait007");
    EXPECT_EQ(textOf(first, "uid"), "31");
    EXPECT_EQ(textOf(first, "contents"), "hello 👋");
    EXPECT_EQ(textOf(first, "allianceLang"), "en");
    EXPECT_EQ(textOf(first, "allianceId"), "0");
    engine::Dictionary* second = entryOf(lines, 1);
    // A line of the other side takes name and portrait from the chat mail's friend fields, since
    // the line itself carries just the writer's id, which ends up in toUid.
    EXPECT_EQ(textOf(second, "type"), "0");
    EXPECT_EQ(textOf(second, "pic"), "portrait026");
    EXPECT_EQ(textOf(second, "toUid"), "77");
    EXPECT_EQ(textOf(second, "fromName"), "Eve");
    EXPECT_EQ(textOf(second, "allianceId"), "5");
    EXPECT_EQ(textOf(second, "allianceLang"), "fr");

    // In a mail of type 1 the lines take the mail's type 10, whatever their own flag says: the
    // same second line had type 0 a moment ago. The short form has no lines at all.
    mail.set_type(1);
    EXPECT_EQ(textOf(entryOf(arrayOf(convert(mail, true), "chats"), 1), "type"), "10");
    EXPECT_FALSE(has(convert(mail, false), "chats"));
}

// Converting a notice has a side effect: certain title ids change the player's office in
// WorldData. The rows show the conditions: the short form, a recent notice (10 seconds old counts,
// 30 does not) and, for 180081, a trigger user who is the player.
TEST_F(MailConvertersTest, FreshOfficeNoticesChangeThePlayersOffice)
{
    WorldData* world = WorldData::shared();
    // Pins the world clock, so that the ages in the table do not depend on when the test runs.
    world->setsWorldsTime(100000, 0);
    PlayerDataInfo& player = world->playerInfo;
    // An effect no office row gives: a notice that refreshes the office effects clears it.
    constexpr int kStaleEffect = 999;
    // One notice with the state before and after it. The field refreshed tells whether the office
    // effects were rebuilt, which is checked apart from the office itself.
    struct Case {
        int32_t title;
        int32_t age;
        bool full;
        std::string uid;
        std::string officeBefore;
        std::string triggerUser;
        std::string officeAfter;
        bool refreshed;
    };
    // The message text is 1805 in each row, but it is used just for 180125 and 180128, where it
    // names the new office. 180129 and 180081 give 1800 regardless of the text, 180079 empties the
    // office, and 100000 stands for a title that touches nothing.
    const std::vector<Case> cases = {
        {180129, 10, false, "9001", "", "", "1800", true},
        {180129, 30, false, "9001", "", "", "", false},
        {180129, 10, true, "9001", "", "", "", false},
        {180125, 5, false, "9001", "", "", "1805", true},
        {180128, 5, false, "9001", "1801", "", "1805", true},
        {180081, 5, false, "9001", "", "9001", "1800", true},
        {180081, 5, false, "9001", "", "42", "", false},
        // A notice that names nobody makes no king, not even of a player whose own id is still empty.
        {180081, 5, false, "", "", "", "", false},
        {180079, 5, false, "9001", "1805", "", "", true},
        // Without an office there is nothing to take away, and the effects stay as they are.
        {180079, 5, false, "9001", "", "", "", false},
        {100000, 5, false, "9001", "1805", "", "1805", false},
    };
    // Player and effects live in the shared world, so each round sets them again; otherwise the
    // office won in one row would be the starting point of the next.
    for (const Case& c : cases) {
        player.uid = c.uid;
        player.officer = c.officeBefore;
        world->officerEffects = {{kStaleEffect, 1}};
        ExMail mail;
        mail.set_type(2);
        mail.set_titleid(c.title);
        // The age is subtracted from the world time and not from the system clock, since the
        // conversion has to measure it against the same clock.
        mail.set_time(world->getWorldTime() - c.age);
        mail.set_msg("1805");
        mail.mutable_triggermail()->set_userid(c.triggerUser);
        convert(mail, c.full);
        EXPECT_EQ(player.officer, c.officeAfter) << c.title << " aged " << c.age << " for '" << c.uid << "'";
        // The stale effect works as a marker: a rebuild drops it and the count is 0, while
        // untouched effects keep it and the count is 1.
        EXPECT_EQ(world->officerEffects.count(kStaleEffect), c.refreshed ? 0U : 1U)
            << c.title << " aged " << c.age << " from '" << c.officeBefore << "'";
    }
}

// Adds a small watchtower table to the mail fixture, so that the expected levels below can be
// worked out from four known rows instead of the real content.
class ScoutReportTest : public MailConvertersTest {
protected:
    void SetUp() override
    {
        MailConvertersTest::SetUp();
        // The row for a watch level is 417000 plus that level, and para2 lists what this level
        // reveals. There are rows for 1 to 4 and none beyond, which the test with level 9 makes
        // use of.
        loadTable(R"(<Group name="city_house">
            <row id="417001" para2="2,6,13"/><row id="417002" para2="12"/>
            <row id="417003" para2="4"/><row id="417004" para2="8,10"/></Group>)");
    }

    // The watch level and the point type together decide the detail levels, so they are the
    // parameters; the grid is fixed at 4503 for the position checks.
    static ExMail scoutMail(int32_t watchLevel, int32_t pointType)
    {
        ExMail mail;
        mail.set_type(7);
        ExMail4Detect* scout = mail.mutable_detectmail();
        scout->set_watchlv(watchLevel);
        scout->set_pttype(pointType);
        scout->set_grid(4503);
        return mail;
    }
};

// Runs the same bare mail through different table rows and point types. Level 3 reads row 417003,
// whose single entry 4 gives trapDetLv 1 and nothing else; level 9 has no row, so each figure
// stays 0.
TEST_F(ScoutReportTest, DetailLevelsFromTheWatchtowerRow)
{
    // The values stand in the order of levelKeys below; a change to one list needs the same change
    // in the other.
    struct Case {
        int32_t watchLevel;
        int32_t pointType;
        Keys values;
    };
    // helpDetLv, trapDetLv, armyDetLv, showResAndDefValue, showHelperHead, showCannonball.
    const std::vector<Case> cases = {
        {1, 1, {"0", "0", "1", "1", "1", "1"}}, {2, 1, {"3", "0", "0", "1", "0", "0"}},
        {1, 3, {"0", "0", "1", "0", "0", "0"}}, {3, 1, {"0", "1", "0", "0", "0", "0"}},
        {4, 1, {"0", "2", "3", "0", "0", "0"}}, {4, 8, {"0", "0", "3", "0", "0", "0"}},
        {9, 1, {"0", "0", "0", "0", "0", "0"}},
    };
    const Keys levelKeys = {"helpDetLv",          "trapDetLv",      "armyDetLv",
                            "showResAndDefValue", "showHelperHead", "showCannonball"};
    for (const Case& c : cases) {
        // The point type can lower what the row grants: level 4 gives trapDetLv 2 at point type 1
        // but 0 at type 8, while armyDetLv is 3 in both.
        engine::Dictionary* dict = convert(scoutMail(c.watchLevel, c.pointType), true);
        Keys values;
        for (const std::string& key : levelKeys) {
            values.push_back(textOf(dict, key.c_str()));
        }
        EXPECT_EQ(values, c.values) << "watchtower " << c.watchLevel << ", point " << c.pointType;
        EXPECT_EQ(textOf(dict, "contents"), "4503");
        EXPECT_EQ(textOf(dict, "targetpos"), "4503");
        // The mail names no scouted player, so there is no user section, however high the levels
        // are.
        EXPECT_FALSE(has(dict, "user"));
    }
}

// Level 4 yields trapDetLv 2 and armyDetLv 3 but nothing for helpers and resources. The report
// must therefore have fort and defence sections with full lists, and neither resource nor
// reinforce.
TEST_F(ScoutReportTest, SectionsFollowTheLevels)
{
    ExMail mail = scoutMail(4, 1);
    ExMail4Detect* scout = mail.mutable_detectmail();
    scout->mutable_aln()->set_id(5);
    scout->mutable_aln()->set_abbrname("ABC");
    ExFightUser* target = scout->add_user();
    target->mutable_user()->set_nickname("Dan");
    target->mutable_user()->set_level(12);
    // The zero in the middle shows that empty stacks are dropped from the lists: traps add up to
    // 30 + 0 + 5 = 35 with two entries. Troops are doubled to 60, 0 and 10, total 70, so the two
    // sections cannot be mixed up unnoticed.
    for (const int32_t left : {30, 0, 5}) {
        ExFightArmy* trap = target->add_trap();
        trap->set_armyid(200101);
        trap->set_leftcnt(left);
        ExFightArmy* troop = target->add_army();
        troop->set_armyid(100101);
        troop->set_leftcnt(left * 2);
    }
    engine::Dictionary* dict = convert(mail, true);
    engine::Dictionary* user = dictOf(dict, "user");
    EXPECT_EQ(keysOf(user), (Keys{"result", "abbr", "name", "pointId", "pic", "uid", "lv", "level", "citylv"}));
    // The short alliance name comes from the alliance of the scout message; the fight user has
    // none set.
    EXPECT_EQ(textOf(user, "abbr"), "ABC");
    EXPECT_EQ(textOf(user, "level"), "12");
    engine::Dictionary* fort = dictOf(dict, "fort");
    EXPECT_EQ(textOf(fort, "total"), "35");
    ASSERT_EQ(arrayOf(fort, "fortsarray")->count(), 2u);
    EXPECT_EQ(textOf(entryOf(arrayOf(fort, "fortsarray"), 1), "num"), "5");
    engine::Dictionary* defence = dictOf(dict, "defence");
    EXPECT_EQ(textOf(defence, "total"), "70");
    EXPECT_EQ(arrayOf(defence, "arms")->count(), 2u);
    EXPECT_FALSE(has(dict, "resource"));
    EXPECT_FALSE(has(dict, "reinforce"));

    // Level 1 of traps counts them without listing them.
    ExMail low = mail;
    // Row 417003 also leaves armyDetLv at 0. The same troops are still in the mail, but the
    // defence section is gone altogether instead of being empty.
    low.mutable_detectmail()->set_watchlv(3);
    engine::Dictionary* lowDict = convert(low, true);
    EXPECT_EQ(textOf(dictOf(lowDict, "fort"), "total"), "35");
    EXPECT_EQ(arrayOf(dictOf(lowDict, "fort"), "fortsarray")->count(), 0u);
    EXPECT_FALSE(has(lowDict, "defence"));
}

// Level 1 opens the resources, the cannonball figure and a first look at the troops. The first
// user of the message is the scouted player, and those after it are reported as reinforcements.
TEST_F(ScoutReportTest, ResourcesCannonballsAndReinforcements)
{
    ExMail mail = scoutMail(1, 1);
    ExMail4Detect* scout = mail.mutable_detectmail();
    scout->add_user()->mutable_user()->set_nickname("Dan");
    ExFightUser* helper = scout->add_user();
    helper->mutable_user()->set_nickname("Hal");
    // 40 + 0 + 2 gives the total of 42, and the empty stack is not listed, so two troop entries
    // remain.
    for (const int32_t left : {40, 0, 2}) {
        ExFightArmy* troop = helper->add_army();
        troop->set_armyid(100201);
        troop->set_leftcnt(left);
    }
    // 2^33 + 1 = 8589934593 does not fit into 32 bits, so a narrowing anywhere on the way to the
    // text would show. The cast comes before the shift because shifting a 32-bit int by 33 is
    // undefined.
    scout->add_hasres((int64_t{1} << 33) + 1);
    scout->add_hasres(20);
    scout->set_citydefvalue(700);
    scout->set_cannonball(9);
    engine::Dictionary* dict = convert(mail, true);

    engine::Dictionary* resource = dictOf(dict, "resource");
    // Two amounts were sent, so two resource keys appear, wood for the first and food for the
    // second. The shield state and both defence values are written besides them.
    EXPECT_EQ(keysOf(resource), (Keys{"isResourceShieldState", "wood", "food", "cityDefValue", "cityDefMax"}));
    // The shield state is stored as a Bool object, not as a text, so it has to be read by type.
    // The null check must come first, because the next line goes through the pointer.
    ASSERT_NE(resource->objectAs<engine::Bool>("isResourceShieldState"), nullptr);
    EXPECT_FALSE(resource->objectAs<engine::Bool>("isResourceShieldState")->getValue());
    EXPECT_EQ(textOf(resource, "wood"), "8589934593");
    EXPECT_EQ(textOf(resource, "cityDefValue"), "700");
    EXPECT_EQ(textOf(dict, "canonball"), "9");

    engine::Array* reinforcements = arrayOf(dict, "reinforce");
    ASSERT_EQ(reinforcements->count(), 1u);
    EXPECT_EQ(textOf(entryOf(reinforcements, 0), "name"), "Hal");
    EXPECT_FALSE(has(entryOf(reinforcements, 0), "abbr"));
    EXPECT_EQ(arrayOf(entryOf(reinforcements, 0), "army")->count(), 2u);
    EXPECT_EQ(textOf(dict, "reinforcetotal"), "42");
}

// The shipped watchtower shows at least as much at each level as below it: some troop figure from the first level,
// every finding in full at the last.
TEST_F(MailConvertersTest, TheShippedWatchtowerRevealsMoreWithEachLevel)
{
    // Reads the real table from the source tree. A file that cannot be opened reads as an empty
    // string here, without an exception from the stream.
    std::ifstream file(std::string(RV_TEST_SOURCE_DIR) + "/content/tables/city_house.xml");
    loadTable(std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
    const Keys levelKeys = {"helpDetLv",          "trapDetLv",      "armyDetLv",
                            "showResAndDefValue", "showHelperHead", "showCannonball"};
    // Starts at zero for the six figures, so that level 1 passes the same comparison as the later
    // levels.
    std::vector<int> before(levelKeys.size(), 0);
    for (int32_t level = 1; level <= 20; ++level) {
        ExMail mail;
        mail.set_type(7);
        mail.mutable_detectmail()->set_watchlv(level);
        mail.mutable_detectmail()->set_pttype(1);
        engine::Dictionary* dict = convert(mail, true);
        std::vector<int> shown;
        for (const std::string& key : levelKeys) {
            // std::stoi throws on a text that does not start with a number, so an empty figure
            // ends the test instead of counting as 0.
            shown.push_back(std::stoi(textOf(dict, key.c_str())));
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_GE(shown[i], before[i]) << levelKeys[i] << " at watchtower " << level;
        }
        // Index 2 is armyDetLv in levelKeys, so this check depends on the order of that list.
        EXPECT_GE(shown[2], 1) << "troops at watchtower " << level;
        before = shown;
    }
    // After the loop this vector holds the figures of level 20: the highest step 3 for helpers,
    // traps and troops, and the three switches on.
    EXPECT_EQ(before, (std::vector<int>{3, 3, 3, 1, 1, 1}));
}

// Without an alliance the contents are the bare name; with a short alliance name it goes in front
// in brackets, so Bob becomes (ABC)Bob. The same message is converted twice to show that the
// prefix depends on that field alone.
TEST_F(MailConvertersTest, ScoutedReportNamesTheScout)
{
    ExMail mail;
    mail.set_type(8);
    ExMail4Detected* scouted = mail.mutable_detectedmail();
    scouted->set_name("Bob");
    scouted->set_pttype(1);
    scouted->set_result(true);
    EXPECT_EQ(textOf(convert(mail, true), "contents"), "Bob");
    scouted->set_alnabbrname("ABC");
    engine::Dictionary* dict = convert(mail, true);
    EXPECT_EQ(textOf(dict, "contents"), "(ABC)Bob");
    EXPECT_EQ(textOf(dict, "title"), "1");
    EXPECT_EQ(keysOf(dictOf(dict, "user")), (Keys{"result", "pic", "fromUid", "name", "abbr", "type", "pointId"}));
    EXPECT_EQ(textOf(dictOf(dict, "user"), "result"), "1");
}

// Unlike the scout report, an encampment keeps stacks with nothing left: 0 and 8 give two entries,
// and the 8 stays at index 1.
TEST_F(MailConvertersTest, EncampmentListsEveryTroop)
{
    ExMail mail;
    mail.set_type(4);
    ExMail4Encamp* camp = mail.mutable_encampmail();
    camp->add_army()->set_leftcnt(0);
    camp->add_army()->set_leftcnt(8);
    camp->set_succ(true);
    engine::Dictionary* dict = convert(mail, true);
    EXPECT_EQ(arrayOf(dict, "arms")->count(), 2u);
    EXPECT_EQ(textOf(entryOf(arrayOf(dict, "arms"), 1), "armyNum"), "8");
    // The mail sets no point type; the conversion supplies this value itself.
    EXPECT_EQ(textOf(dict, "pointType"), "2");
    EXPECT_EQ(keysOf(dictOf(dict, "user")), (Keys{"name", "lv", "pic", "result"}));
    EXPECT_EQ(textOf(dictOf(dict, "user"), "result"), "1");
}

// Gatherings are reversed on conversion, so A, B, C come out as C, B, A, while trades keep the
// order in which they were sent.
TEST_F(MailConvertersTest, GatheringsComeNewestFirstAndTradesByKind)
{
    ExMail gathering;
    gathering.set_type(5);
    gathering.set_id(12);
    for (const char* name : {"A", "B", "C"}) {
        ExMail4ResourceContent* entry = gathering.mutable_resourcemail()->add_content();
        entry->set_username(name);
        entry->set_minetype(2);
        entry->set_count(300);
    }
    engine::Array* collect = arrayOf(convert(gathering, true), "collect");
    ASSERT_EQ(collect->count(), 3u);
    // Kind and amount are written twice, under a long and a short key, and both copies must agree.
    engine::Dictionary* reward = entryOf(arrayOf(entryOf(collect, 0), "reward"), 0);
    EXPECT_EQ(textOf(reward, "name"), "C");
    EXPECT_EQ(textOf(reward, "type"), "2");
    EXPECT_EQ(textOf(reward, "t"), "2");
    EXPECT_EQ(textOf(reward, "value"), "300");
    EXPECT_EQ(textOf(reward, "v"), "300");
    EXPECT_EQ(textOf(entryOf(arrayOf(entryOf(collect, 2), "reward"), 0), "name"), "A");
    // The drop list exists even with nothing in it, so a reader can walk it without testing for
    // the key.
    EXPECT_EQ(arrayOf(entryOf(collect, 0), "drop")->count(), 0u);
    EXPECT_EQ(textOf(entryOf(collect, 0), "uid"), "12");

    ExMail trade;
    trade.set_type(9);
    // The position of an amount is its kind, and amounts of zero or less are skipped. So 100, 0,
    // 50 gives kinds 0 and 2. In the last row -4 and 0 are dropped, and the 9 in fourth place is
    // not listed either, which leaves kind 1.
    const std::vector<std::vector<int32_t>> amounts = {{100, 0, 50}, {100}, {}, {-4, 7, 0, 9}};
    for (const auto& list : amounts) {
        ExMail4AlnTradeMailContent* entry = trade.mutable_alntrademail()->add_content();
        // The size is read after add_content, so the first trade is named T1. The check below
        // matches this with i + 1.
        entry->mutable_aln()->set_abbrname("T" + std::to_string(trade.alntrademail().content_size()));
        for (const int32_t amount : list) {
            entry->add_rescnt(amount);
        }
    }
    engine::Array* trades = arrayOf(convert(trade, true), "collect");
    ASSERT_EQ(trades->count(), 4u);
    const std::vector<Keys> kinds = {{"0", "2"}, {"0"}, {}, {"1"}};
    for (size_t i = 0; i < kinds.size(); ++i) {
        engine::Array* rewards = arrayOf(entryOf(trades, i), "reward");
        Keys found;
        for (size_t k = 0; k < rewards->count(); ++k) {
            found.push_back(textOf(entryOf(rewards, k), "type"));
        }
        EXPECT_EQ(found, kinds[i]) << "trade " << i;
        EXPECT_EQ(textOf(entryOf(trades, i), "traderAlliance"), "T" + std::to_string(i + 1)) << "trade " << i;
        EXPECT_EQ(textOf(entryOf(trades, i), "alliance"), "");
        EXPECT_EQ(textOf(entryOf(trades, i), "level"), "1");
    }
}

// Walks through the variants of the system part. The type, the subtype and, for offers, the pay id
// decide which keys are written.
TEST_F(MailConvertersTest, SystemMails)
{
    WorldData* world = WorldData::shared();
    auto offer = std::make_unique<GoldSwapItem>();
    offer->id = "31";
    offer->nameId = "520";
    // The offers are keyed by the pay id as text. The offer has to be in the store before the
    // conversion, which looks up 31 there and takes its nameId 520 as titleName.
    world->storeOffers["31"] = std::move(offer);

    ExMail notice;
    notice.set_type(2);
    notice.set_payid(31);
    notice.set_subtype(5);
    notice.add_msg_args(12);
    notice.add_msg_args(-3);
    notice.set_rewardstatus(0);
    engine::Dictionary* system = dictOf(convert(notice, true), "sysDict");
    EXPECT_EQ(keysOf(system), (Keys{"sendid", "pic", "titleId", "titleName", "messageId", "citylv", "subtype",
                                    "rewardState", "rewardList", "msgargs"}));
    EXPECT_EQ(textOf(system, "titleName"), "520");
    // The mail says reward status 0 but has no reward, and the result is 1. Once a reward is added
    // below, the same status comes through as 0.
    EXPECT_EQ(textOf(system, "rewardState"), "1");
    ASSERT_EQ(arrayOf(system, "msgargs")->count(), 2u);
    // Numeric arguments are turned into String objects and keep their sign.
    EXPECT_EQ(arrayOf(system, "msgargs")->objectAt<engine::String>(1)->getString(), "-3");

    notice.mutable_reward()->set_exp(40);
    // With pay id 0 no offer is used and titleName is 0 instead of 520.
    notice.set_payid(0);
    system = dictOf(convert(notice, true), "sysDict");
    EXPECT_EQ(textOf(system, "rewardState"), "0");
    EXPECT_EQ(textOf(system, "titleName"), "0");
    EXPECT_EQ(arrayOf(system, "rewardList")->count(), 1u);

    ExMail own;
    own.set_type(1000);
    own.set_subtype(3);
    // The explicit length 16 (11 letters, the zero byte, 4 letters) keeps the part after the zero,
    // which a plain literal would lose. The decoded title ends at the zero byte, so the tail must
    // not appear.
    own.set_title(engine::base64::encode(std::string("Maintenance\0tail", 16)));
    own.set_msg("not base64 !");
    system = dictOf(convert(own, true), "sysDict");
    EXPECT_EQ(textOf(system, "title"), "Maintenance");
    // A message that is not base64 gives an empty text, not the raw one. The title is also kept
    // undecoded, under gmtitle.
    EXPECT_EQ(textOf(system, "msg"), "");
    EXPECT_EQ(textOf(system, "gmtitle"), own.title());

    // The same subtype 3 under type 2 is handled differently from type 1000: the message is plain
    // text, each # becomes a line break, and no decoded title is written.
    ExMail gm;
    gm.set_type(2);
    gm.set_subtype(3);
    gm.set_msg("one#two");
    system = dictOf(convert(gm, true), "sysDict");
    EXPECT_EQ(textOf(system, "gmcontent"), "one\ntwo");
    EXPECT_FALSE(has(system, "title"));

    // Subtype 6 takes the new king from the trigger data. The alliance icon number is turned into
    // the name of a flag picture, here 7 into AllianceFlag_Wolf.
    ExMail throne;
    throne.set_type(2);
    throne.set_subtype(6);
    throne.mutable_triggermail()->set_username("Kay");
    throne.mutable_triggermail()->mutable_aln()->set_icon(7);
    engine::Dictionary* king = dictOf(dictOf(convert(throne, true), "sysDict"), "throneKingData");
    EXPECT_EQ(keysOf(king), (Keys{"allianceName", "allianceIcon", "kingIcon", "kingName"}));
    EXPECT_EQ(textOf(king, "allianceIcon"), "AllianceFlag_Wolf");
    EXPECT_EQ(textOf(king, "kingName"), "Kay");

    ExMail officer;
    officer.set_type(2);
    officer.set_subtype(7);
    officer.set_msg("1805");
    EXPECT_EQ(textOf(dictOf(convert(officer, true), "sysDict"), "newofficerid"), "1805");
}

// The values are taken by position: personal, report, system. A list with fewer than three is
// ignored as a whole, so the counters cannot end up half updated.
TEST_F(MailConvertersTest, UnreadCountersNeedThreeValues)
{
    int posts = 0;
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // The address of this local is the identity under which the observer is registered and
    // removed; its value is not used.
    const int observer = 0;
    bus->addObserver(
        &observer, [&posts](engine::Ref*) { ++posts; }, "mailListChange");

    MailsCountSub& mailCounts = WorldData::shared()->mailCounts;
    // Three different starting values, so that a partial update would be seen in the counter it
    // touched.
    mailCounts.unreadPersonalPage = 1;
    mailCounts.unreadReportPage = 2;
    mailCounts.unreadSystemPage = 4;
    google::protobuf::RepeatedField<int32_t> counts;
    counts.Add(3);
    counts.Add(5);
    ReceiveUtil::parseMailUnReadCount(counts, true);
    EXPECT_EQ(mailCounts.unreadPersonalPage, 1) << "two values change nothing";
    EXPECT_EQ(mailCounts.unreadReportPage, 2);
    EXPECT_EQ(mailCounts.unreadSystemPage, 4);
    EXPECT_EQ(posts, 0);

    counts.Add(7);
    counts.Add(99);
    // The second argument decides whether the change is announced: with false the counters change
    // silently, with true the observer is called once.
    ReceiveUtil::parseMailUnReadCount(counts, false);
    EXPECT_EQ(mailCounts.unreadPersonalPage, 3);
    EXPECT_EQ(mailCounts.unreadReportPage, 5);
    EXPECT_EQ(mailCounts.unreadSystemPage, 7) << "the fourth value is not read";
    EXPECT_EQ(posts, 0);
    ReceiveUtil::parseMailUnReadCount(counts, true);
    EXPECT_EQ(posts, 1);
    // The callback holds a reference to the local posts, so it has to be gone before the test
    // returns. That is also why the checks above are EXPECTs: a failed ASSERT would return before
    // this line.
    bus->removeObserver(&observer, "mailListChange");
}

// The mail holds one gathering, yet the three cell parsers write an empty collect list. A reader
// of these cells gets an array to walk, not a missing key.
TEST_F(MailConvertersTest, ReportCellsLayOutAnEmptyList)
{
    ExMail mail;
    mail.set_type(5);
    mail.mutable_resourcemail()->add_content();
    // The loop variable hides the fixture's convert, so the call below goes straight to the cell
    // parser. The three share one signature, which lets a single pointer type hold them.
    for (auto* convert :
         {&ReceiveUtil::parseResourceCellInfo, &ReceiveUtil::parseHelpCellInfo, &ReceiveUtil::parseMonsterCellInfo}) {
        auto* dict = fresh();
        convert(mail, dict);
        ASSERT_NE(arrayOf(dict, "collect"), nullptr);
        EXPECT_EQ(arrayOf(dict, "collect")->count(), 0u);
    }
}

// The first player of a side is its main fighter and the others are helpers. Three attackers
// therefore give one atkReport, two atkHelpReport entries and the helper ids a1 and a2 in the
// order sent.
TEST_F(MailConvertersTest, BattleReportSides)
{
    ExMail mail;
    mail.set_type(6);
    mail.set_id(77);
    ExMail4Battle* battle = mail.mutable_battlemail();
    battle->set_grid(4503);
    battle->set_win(true);
    battle->set_pttype(11);
    // The loot list covers the first three resources in reverse order: 200 (type 2), then 300,
    // then 500. The fourth amount, 100, does not show up.
    for (const int64_t amount : {500, 300, 200, 100}) {
        battle->mutable_atkrst()->add_res(amount);
    }
    for (int i = 0; i < 3; ++i) {
        ExFightUser* attacker = battle->add_atkplayer();
        attacker->mutable_user()->set_userid("a" + std::to_string(i));
        attacker->mutable_user()->set_nickname("Attacker " + std::to_string(i));
        attacker->set_pos(1000 + i);
        attacker->add_army()->set_armyid(100101);
    }
    ExFightEff* bonus = battle->mutable_atkplayer(0)->add_addprop();
    bonus->set_effid(105);
    // Effect values lose their fraction towards zero: 12.9 becomes 12 and -3.7 becomes -3, where
    // rounding down would give -4.
    bonus->set_value(12.9);
    ExFightEff* malus = battle->mutable_atkplayer(0)->add_addprop();
    malus->set_effid(106);
    malus->set_value(-3.7);
    ExFightUser* defender = battle->add_defplayer();
    defender->mutable_user()->set_userid("0");
    defender->mutable_user()->set_nickname("Nobody");
    defender->add_trap()->set_deadcnt(4);

    engine::Dictionary* dict = convert(mail, true);
    engine::Array* loot = arrayOf(dict, "reward");
    ASSERT_EQ(loot->count(), 3u);
    EXPECT_EQ(textOf(entryOf(loot, 0), "value"), "200");
    EXPECT_EQ(textOf(entryOf(loot, 0), "type"), "2");
    EXPECT_EQ(textOf(entryOf(loot, 2), "value"), "500");
    // The winner is a user id, and the battle's own win flag does not decide it: that flag is
    // true, but the attacker's result is not, so the defender's id 0 is the winner.
    EXPECT_EQ(textOf(dict, "winner"), "0");
    EXPECT_EQ(textOf(dict, "pointId"), "4503");
    EXPECT_EQ(textOf(dictOf(dict, "atkUser"), "pointId"), "1000");
    EXPECT_EQ(textOf(dictOf(dict, "atkUser"), "name"), "Attacker 0");
    engine::Array* helpers = arrayOf(dict, "atkHelper");
    ASSERT_EQ(helpers->count(), 2u);
    EXPECT_EQ(helpers->objectAt<engine::String>(1)->getString(), "a2");
    ASSERT_EQ(arrayOf(dict, "atkHelpReport")->count(), 2u);
    EXPECT_EQ(textOf(entryOf(arrayOf(dict, "atkHelpReport"), 0), "name"), "Attacker 1");
    EXPECT_EQ(arrayOf(dict, "atkReport")->count(), 1u);

    // A defender with user id 0 at point type 11 is shown as the garrison, with a fixed picture
    // and name in place of Nobody.
    engine::Dictionary* garrison = dictOf(dict, "defUser");
    EXPECT_EQ(textOf(garrison, "pic"), "tongyong_sanchaji");
    EXPECT_EQ(textOf(garrison, "name"), "Garrison");
    EXPECT_EQ(keysOf(entryOf(arrayOf(dict, "defFortLost"), 0)), (Keys{"armId", "dead", "kill", "num", "hurt"}));
    // The tower entry has no armId, unlike the entries of defFortLost above.
    engine::Array* tower = arrayOf(dict, "defTowerKill");
    ASSERT_EQ(tower->count(), 1u);
    EXPECT_EQ(keysOf(entryOf(tower, 0)), (Keys{"kill", "dead", "num"}));
    EXPECT_EQ(textOf(dictOf(dict, "defArmyTotal"), "defmaxarmy"), "0");
    EXPECT_FALSE(has(dictOf(dict, "atkArmyTotal"), "defmaxarmy"));

    // Each effect is a dictionary of its own with the effect id as key. The defender has no
    // effects but still gets an empty list.
    engine::Array* effects = arrayOf(dict, "atkWarEffect");
    ASSERT_EQ(effects->count(), 2u);
    EXPECT_EQ(textOf(entryOf(effects, 0), "105"), "12");
    EXPECT_EQ(textOf(entryOf(effects, 1), "106"), "-3");
    EXPECT_EQ(arrayOf(dict, "dfWarEffect")->count(), 0u);
    EXPECT_EQ(arrayOf(dict, "atkGen")->count(), 1u);
    EXPECT_TRUE(entryOf(arrayOf(dict, "defGen"), 0)->empty());
    // These keys are 1 although nothing in the mail sets them, so they say nothing about the
    // battle itself.
    for (const char* key : {"level", "userKill", "monsterLevel"}) {
        EXPECT_EQ(textOf(dict, key), "1");
    }
    EXPECT_EQ(textOf(dict, "msReport"), "0");
    EXPECT_EQ(textOf(dict, "reportUid"), "77");
    EXPECT_TRUE(has(dict, "contents"));

    // The attacker's own result decides the winner; the garrison rule needs a fortress.
    battle->mutable_atkrst()->set_win(true);
    // Point type 10 with the same defender id 0 keeps the sent name: both the id and the point
    // type are needed for the garrison.
    battle->set_pttype(10);
    dict = convert(mail, true);
    EXPECT_EQ(textOf(dict, "winner"), "a0");
    EXPECT_EQ(textOf(dictOf(dict, "defUser"), "name"), "Nobody");
}

// Without battle data the sections are still laid out, empty, so a window can read them. The
// winner and the two effect lists are left out completely, and a reader must expect these keys to
// be missing.
TEST_F(MailConvertersTest, BattleReportWithoutTheBattle)
{
    ExMail mail;
    mail.set_type(6);
    engine::Dictionary* dict = convert(mail, true);
    EXPECT_EQ(arrayOf(dict, "reward")->count(), 0u);
    EXPECT_TRUE(dictOf(dict, "atkUser")->empty());
    EXPECT_TRUE(dictOf(dict, "defAlliance")->empty());
    EXPECT_EQ(arrayOf(dict, "defTowerKill")->count(), 0u);
    EXPECT_FALSE(has(dict, "winner"));
    EXPECT_FALSE(has(dict, "atkWarEffect"));
    EXPECT_FALSE(has(dict, "dfWarEffect"));
    EXPECT_EQ(textOf(dict, "warPoint"), "0");
}

// Each attack in the mail becomes an entry with the mail's id and type repeated in it, so an entry
// can be read without the mail around it.
TEST_F(MailConvertersTest, MonsterReportEntries)
{
    ExMail mail;
    mail.set_type(3);
    mail.set_id(44);
    ExMail4Monster* monsters = mail.mutable_monstermail();
    ExMail4MonsterContent* first = monsters->add_content();
    // The attacker's total adds wounded, left and dead troops: 10 + 80 + 5 = 95.
    first->mutable_atkrst()->set_woundedcnt(10);
    first->mutable_atkrst()->set_leftcnt(80);
    first->mutable_atkrst()->set_deadcnt(5);
    first->mutable_monrst()->set_killmonster(true);
    // Setting the field to false still marks it as present. The entry therefore gets killmonster
    // 0, despite the true in the monster's result, while the second attack never sets it and has
    // no such key.
    first->set_killmonster(false);
    first->mutable_reward()->set_exp(25);
    ExMail4MonsterContent* second = monsters->add_content();
    second->mutable_reward()->add_res(9);

    engine::Array* entries = arrayOf(convert(mail, true), "monster");
    ASSERT_EQ(entries->count(), 2u);
    engine::Dictionary* entry = entryOf(entries, 0);
    EXPECT_EQ(keysOf(entry), (Keys{"uid", "type", "createTime", "def", "att", "xy", "killmonster", "firstblood",
                                   "reportUid", "rateReward", "win"}));
    EXPECT_EQ(textOf(entry, "uid"), "44");
    EXPECT_EQ(textOf(entry, "type"), "3");
    EXPECT_EQ(textOf(entry, "killmonster"), "0");
    EXPECT_EQ(textOf(entry, "reportUid"), "100");
    engine::Dictionary* attacker = dictOf(entry, "att");
    EXPECT_EQ(textOf(attacker, "total"), "95");
    EXPECT_EQ(textOf(attacker, "exp"), "25");
    engine::Array* rewards = arrayOf(entry, "rateReward");
    ASSERT_EQ(rewards->count(), 1u);
    // Experience is listed as a reward of type 6, and a resource uses its position, so the 9 in
    // the second attack has type 0.
    EXPECT_EQ(textOf(entryOf(rewards, 0), "type"), "6");

    engine::Dictionary* plain = entryOf(entries, 1);
    EXPECT_FALSE(has(plain, "killmonster"));
    EXPECT_EQ(textOf(dictOf(plain, "att"), "exp"), "0");
    EXPECT_EQ(textOf(plain, "firstblood"), "0");
    ASSERT_EQ(arrayOf(plain, "rateReward")->count(), 1u);
    EXPECT_EQ(textOf(entryOf(arrayOf(plain, "rateReward"), 0), "type"), "0");

    ExMail none;
    none.set_type(3);
    EXPECT_EQ(arrayOf(convert(none, true), "monster")->count(), 0u);
}

} // namespace
