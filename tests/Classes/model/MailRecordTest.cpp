/*
 * Checks how mail records turn a server dictionary into a category, title, sender and body, and
 * how conversations, battle reports, gathering groups, help entries and monster groups build their
 * nested records. Much of the result depends on the mail's type and on shared player data, such as
 * the name and the gm flag, so tests set that data before they parse. Tables of cases list inputs
 * beside the expected results. Throughout, lists may hold entries of the wrong kind, which must be
 * skipped without shifting or losing the valid ones.
 */
#include "ModelFixture.h"

#include "Ext/RVLangText.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/MailShortageCellInfo.h"
#include "model/MailsChatBoxInfo.h"
#include "model/NormalDataInfo.h"

namespace {

using model_testing::dict;
using model_testing::list;
using model_testing::ModelTest;
using model_testing::with;

class MailRecord : public ModelTest {
protected:
    // Creates and parses in one step; shared player data must be in place before the call, because
    // parsing reads it.
    static MailDataInfo* mail(engine::Dictionary* source)
    {
        MailDataInfo* record = MailDataInfo::create();
        record->analysis(source);
        return record;
    }
};

TEST_F(MailRecord, CategoryFollowsTypeAndGmFlag)
{
    // The flag matters for some types only: type 26 moves to category 5 with flag 5 but not with
    // 3, and type 3 stays in category 1 with flag 2. The first two rows of flagged cases use
    // different flags to show that the matching value depends on the type.
    const struct {
        int type;
        int gmFlag;
        int category;
    } cases[] = {
        {4, 0, 4},  {6, 0, 4},  {7, 0, 4},  {8, 0, 4},  {29, 0, 4},   {21, 0, 3}, {18, 0, 2},
        {23, 0, 2}, {24, 0, 2}, {1, 0, 0},  {10, 0, 0}, {15, 0, 0},   {30, 0, 0}, {0, 0, 0},
        {0, 2, 5},  {26, 5, 5}, {26, 3, 0}, {2, 0, 1},  {1000, 0, 1}, {3, 2, 1},
    };
    for (const auto& c : cases) {
        // The flag sits in the shared player record and is read during parsing, so it has to be
        // written before the mail is built.
        WorldData::shared()->playerInfo.gmFlag = c.gmFlag;
        EXPECT_EQ(mail(dict({{"type", std::to_string(c.type)}}))->listKind, c.category) << c.type << "/" << c.gmFlag;
    }
}

TEST_F(MailRecord, ConversationTakesSentNameAndBuildsMessages)
{
    auto* source = dict({{"type", "1"}, {"uid", "m1"}, {"oldName", ""}, {"fromName", "Ada"}, {"contents", "hi"}});
    // Four entries go in and three messages come out, since the bare string is skipped.
    with(source, "chats",
         list({dict({{"contents", "one"}}), engine::String::create("skipped"), dict({{"contents", "two"}}),
               dict({{"contents", "three"}, {"type", "0"}})}));
    const MailDataInfo* record = mail(source);
    EXPECT_EQ(record->showName, "Ada");
    EXPECT_EQ(record->uid, "m1");
    ASSERT_TRUE(record->chats);
    ASSERT_EQ(record->chats->count(), 3U);
    EXPECT_EQ(record->chats->objectAt<MailsChatBoxInfo>(0)->contents, "one");
    // The title is the text of the last message, while the mail's own "hi" goes into the detail
    // text.
    EXPECT_EQ(record->title, "three");
    EXPECT_EQ(record->detailText, "hi");
    EXPECT_EQ(record->deal, -1);

    const MailDataInfo* report = mail(dict({{"type", "6"}}));
    EXPECT_FALSE(report->chats) << "only conversations hold messages";
    EXPECT_EQ(report->showName, langText("100102"));
}

TEST_F(MailRecord, PerTypeTexts)
{
    WorldData::shared()->playerInfo.name = "Me";
    // Each row gives the input keys and the four expected results. With the item flag set, a
    // numeric title such as 160800 is looked up as a language key; without it, scout titles 2 and
    // 3 give the warning and 4 the plain report.
    const struct {
        std::vector<std::pair<const char*, std::string>> keys;
        std::string title;
        std::string contents;
        std::string showName;
        // Set to 10000 by a type 7 mail whose contents are "160802"; the other type 7 row, with
        // contents "x", leaves it at 0.
        int pointType;
    } cases[] = {
        {{{"type", "8"}, {"itemIdFlag", "0"}, {"title", "2"}}, "Scout warning", "", "Scout report", 0},
        {{{"type", "8"}, {"itemIdFlag", "0"}, {"title", "3"}}, "Scout warning", "", "Scout report", 0},
        {{{"type", "8"}, {"itemIdFlag", "0"}, {"title", "4"}}, "Scouted", "", "Scout report", 0},
        {{{"type", "8"}, {"itemIdFlag", "1"}, {"title", "160800"}, {"contents", "123456"}},
         "Scouted a city",
         "123456",
         "",
         0},
        {{{"type", "8"}, {"itemIdFlag", "1"}, {"contents", "abcdef105554"}},
         "abcdef105554",
         "abcdef105554",
         "Scouted",
         0},
        {{{"type", "7"}, {"contents", "160802"}}, "Scout failed", "The scouts were caught", "Scout report", 10000},
        {{{"type", "7"}, {"contents", "x"}}, "", "Scouted a city", "Scout report", 0},
        {{{"type", "5"}, {"title", ""}}, "", "", "Gathering", 0},
        {{{"type", "9"}}, "", "", langText("161000"), 0},
        {{{"type", "12"}, {"fromName", "Bo"}}, "Removed from Bo", "", "Bo", 0},
        {{{"type", "15"}, {"fromName", "Bo"}, {"alliance", "Oaks"}}, "Invitation from Oaks", "", "Bo", 0},
        {{{"type", "13"}, {"fromName", "Bo"}}, "", "", "Bo", 0},
        {{{"type", "18"}}, "", "", "Announcements", 0},
        {{{"type", "22"}}, langText("108675"), "", "", 0},
    };
    for (const auto& c : cases) {
        auto* source = engine::Dictionary::create();
        for (const auto& [key, value] : c.keys) {
            source->setObject(engine::String::create(value), key);
        }
        const MailDataInfo* record = mail(source);
        // A gathering title is put together from level and resource, so the empty title and
        // contents in that row are not expectations. The next test checks them separately.
        if (record->type != mail_type::kGatheringGroup) {
            // The first key of a row must stay "type", because a failure prints its value to tell
            // which mail went wrong.
            EXPECT_EQ(record->title, c.title) << c.keys[0].second;
            EXPECT_EQ(record->contents, c.contents) << c.keys[0].second;
        }
        EXPECT_EQ(record->showName, c.showName) << c.keys[0].second;
        EXPECT_EQ(record->pointType, c.pointType) << c.keys[0].second;
    }
}

TEST_F(MailRecord, GatheringTitleNamesLevelAndResource)
{
    const MailDataInfo* record = mail(dict({{"type", "5"}, {"title", "7,2"}}));
    // Comparing five characters covers "Lv.7 " and leaves the resource's name out of the check.
    EXPECT_EQ(record->title.substr(0, 5), "Lv.7 ");
    EXPECT_EQ(record->contents, "Gathered at " + record->title);
    EXPECT_EQ(mail(dict({{"type", "5"}}))->title.substr(0, 5), "Lv.1 ");
    // A title without a comma gives level 0, even though it holds a 9, whereas a mail with no
    // title at all gives level 1.
    EXPECT_EQ(mail(dict({{"type", "5"}, {"title", "9"}}))->title.substr(0, 5), "Lv.0 ");
}

TEST_F(MailRecord, BattleSummaryNamesTheSides)
{
    // The player's name decides the wording: the report reads "You attacked" when the attacker has
    // this name and "attacked you" when it does not.
    WorldData::shared()->playerInfo.name = "Me";
    const struct {
        const char* attacker;
        const char* win;
        const char* title;
        const char* result;
    } cases[] = {
        {"Me", "1", "You attacked Foe", "Victory"},
        {"Foe", "0", "Foe attacked you", "Defeat"},
        {"Foe", "7", "Foe attacked you", "Draw"},
    };
    for (const auto& c : cases) {
        auto* source = dict({{"type", "6"}});
        // A battle's contents arrive as a dictionary, not as text, and the record turns them into
        // a sentence.
        with(source, "contents", dict({{"atkName", c.attacker}, {"defName", "Foe"}, {"win", c.win}}));
        const MailDataInfo* record = mail(source);
        EXPECT_EQ(record->title, c.title);
        EXPECT_EQ(record->showName, c.result);
        EXPECT_EQ(record->contents, std::string("Battle: ") + c.result);
    }
}

TEST_F(MailRecord, LanguageKeyFlagAndRewardTitle)
{
    // Other tests change this shared flag, and it can alter the category, so it is reset first.
    WorldData::shared()->playerInfo.gmFlag = 0;
    const MailDataInfo* reward = mail(dict({{"type", "2"}, {"itemIdFlag", "1"}, {"title", "137460"}}));
    // Parsing replaces type 2 with the reward type after the category was chosen, so later code
    // can't work out the category from the type now stored.
    EXPECT_EQ(reward->type, mail_type::kReward);
    EXPECT_EQ(reward->listKind, 1) << "the category is that of the type as read";
    EXPECT_EQ(reward->title, "Reward");

    const MailDataInfo* formatted =
        mail(dict({{"type", "28"}, {"itemIdFlag", "1"}, {"contents", "mailBody|Ann|Oaks|3|4"}}));
    // The flag is cleared because the contents now hold finished text; left at 1, it would still
    // mark them as a language key.
    EXPECT_EQ(formatted->itemIdFlag, 0);
    EXPECT_EQ(formatted->detailText, "Body (Oaks)Ann 3 4");
    EXPECT_EQ(formatted->contents, formatted->detailText);
    // Two parts are too few for the format, so the contents stay as they came.
    const MailDataInfo* shortFormat = mail(dict({{"type", "28"}, {"contents", "a|b"}, {"title", "t"}}));
    EXPECT_EQ(shortFormat->title, "t");
    EXPECT_EQ(shortFormat->contents, "a|b");
}

TEST_F(MailRecord, BattleReportPart)
{
    MailDataInfo* record = MailDataInfo::create();
    auto* general = dict({{"uuid", "g1"}, {"level", "3"}});
    auto* source = dict({{"warPoint", "3004"}, {"ifwin", "1"}, {"createTime", "12.7"}, {"winner", "atk"}});
    // A valid general is followed by a string, so the count of 1 further down proves that the
    // wrong entry was dropped.
    with(source, "defGen", list({general, engine::String::create("not a general")}));
    with(source, "atkReport", list({}));
    // A string where a list belongs must leave the field unset, which is what tells it apart from
    // the empty attack report above.
    with(source, "atkArmyTotal", engine::String::create("wrong kind"));
    engine::Array* rewards = list({dict({{"type", "1"}})});
    with(source, "reward", rewards);
    record->analysisFightMail(source);

    EXPECT_TRUE(record->contentRead);
    // The report names no users, yet both user records exist and the attacker's is empty, so
    // readers need no null check after parsing.
    ASSERT_TRUE(record->atkUser);
    EXPECT_TRUE(record->atkUser->empty());
    ASSERT_TRUE(record->defUser);
    // 3004 gives 2 and 2, which fits 2 * 1501 + 2.
    EXPECT_EQ(record->warPointPos.x, 2);
    EXPECT_EQ(record->warPointPos.y, 2);
    ASSERT_TRUE(record->defGenerals);
    ASSERT_EQ(record->defGenerals->count(), 1U);
    EXPECT_EQ(record->defGenerals->objectAt<NormalDataInfo>(0)->uuid, "g1");
    // The source has no attacking generals, but the list is still created, empty, because
    // defending ones are present.
    ASSERT_TRUE(record->atkGenerals);
    EXPECT_TRUE(record->atkGenerals->empty());
    EXPECT_TRUE(record->atkReport);
    EXPECT_FALSE(record->defReport);
    EXPECT_FALSE(record->atkArmyTotal);
    // The very same list object is held, not a copy, so a later change to it would show in the
    // record.
    EXPECT_EQ(record->reward.getObject(), rewards);
    EXPECT_TRUE(record->ifwin);
    EXPECT_FALSE(record->ifattack);
    EXPECT_EQ(record->createTime, 12);
    EXPECT_EQ(record->winner, "atk");

    // The win and attack flags are kept when a later report leaves them out.
    record->analysisFightMail(dict({{"ifattack", "1"}}));
    EXPECT_TRUE(record->ifattack);
    record->analysisFightMail(dict({{"createTime", "13"}}));
    EXPECT_TRUE(record->ifattack);
    EXPECT_TRUE(record->ifwin);
    // An explicit "0" clears the flags; only a missing key leaves them as they were.
    record->analysisFightMail(dict({{"ifattack", "0"}, {"ifwin", "0"}}));
    EXPECT_FALSE(record->ifattack);
    EXPECT_FALSE(record->ifwin);

    MailDataInfo* plain = MailDataInfo::create();
    auto* noGenerals = dict({{"reward", ""}});
    with(noGenerals, "atkGen", list({general}));
    plain->analysisFightMail(noGenerals);
    EXPECT_FALSE(plain->atkGenerals) << "generals come only with \"defGen\"";
    // A reward of the wrong kind gives an empty list here, unlike the army total above, which
    // stays unset.
    ASSERT_TRUE(plain->reward);
    EXPECT_TRUE(plain->reward->empty());
}

TEST_F(MailRecord, GatheringGroupCreateTimeIsItsNewestEntry)
{
    MailShortageCellInfo* group = MailShortageCellInfo::create();
    group->analysis(dict({{"type", "5"}, {"createTime", "50"}}));
    // The 50 on the group itself is not used: with no entries there is no newest time, and the
    // result is 0.
    EXPECT_EQ(group->getCreateTime(), 0) << "an empty group";
    auto* source = dict({{"type", "5"}, {"unread", "2"}, {"totalNum", "9"}});
    with(source, "collect", list({dict({{"createTime", "30.9"}}), dict({{"createTime", "70"}})}));
    group->analysis(source);
    // The entries have times 30 and 70, and the larger one counts.
    EXPECT_EQ(group->getCreateTime(), 70);
    EXPECT_EQ(group->groupUnread, 2);
    EXPECT_EQ(group->totalCount, 9);
    EXPECT_EQ(group->collectList->objectAt<MailShortageInfo>(0)->createTime, 30);

    MailDataInfo* loose = MailDataInfo::create();
    loose->analysis(dict({{"type", "5"}, {"createTime", "50"}}));
    // A type 5 mail that is not built as a group has no entries to ask, so its own 50 is ignored
    // as well; type 4 below returns it.
    EXPECT_EQ(loose->getCreateTime(), 0);
    EXPECT_EQ(mail(dict({{"type", "4"}, {"createTime", "50"}}))->getCreateTime(), 50);
}

TEST_F(MailRecord, GatheringGroupShowsItsFirstReward)
{
    // A single reward of amount 0 is hidden, and its type is not taken over, though its name is.
    // With two rewards the first is shown even at 0, and an entry without a reward list still
    // counts as shown.
    const struct {
        engine::Ref* rewards;
        bool shown;
        int type;
        int amount;
        const char* name;
    } cases[] = {
        {list({dict({{"t", "2"}, {"v", "0"}, {"name", "Ann"}})}), false, 0, 0, "Ann"},
        {list({dict({{"t", "2"}, {"v", "250"}})}), true, 2, 250, ""},
        {list({dict({{"t", "3"}, {"v", "0"}}), dict({{"t", "1"}, {"v", "5"}})}), true, 3, 0, ""},
        {nullptr, true, 0, 0, ""},
    };
    for (const auto& c : cases) {
        MailShortageCellInfo* group = MailShortageCellInfo::create();
        auto* entry = dict({});
        // A null pointer in the table stands for an entry without the key, so nothing must be
        // added for it.
        if (c.rewards) {
            with(entry, "reward", c.rewards);
        }
        auto* source = dict({{"type", "5"}});
        with(source, "collect", list({entry}));
        group->analysis(source);
        EXPECT_EQ(group->showFirstReward, c.shown);
        EXPECT_EQ(group->firstRewardType, c.type);
        EXPECT_EQ(group->firstRewardValue, c.amount);
        EXPECT_EQ(group->firstRewardName, c.name);
    }
    MailShortageCellInfo* empty = MailShortageCellInfo::create();
    // A group with no entries at all is not shown, unlike the group above whose entry merely lacks
    // rewards.
    empty->analysis(with(dict({}), "collect", list({})));
    EXPECT_FALSE(empty->showFirstReward);
}

TEST_F(MailRecord, HelpEntryKeepsResourcesOfNoNegativeValue)
{
    MailShortageHelpInfo* entry = MailShortageHelpInfo::create();
    // Of the four entries the -5 and the string are dropped. The 0 is kept, because just negative
    // values are ruled out, and it moves up to index 1.
    entry->analysis(with(dict({{"fromName", "Ann"}}), "reward",
                         list({dict({{"value", "100"}}), dict({{"value", "-5"}}), engine::String::create("x"),
                               dict({{"value", "0"}})})));
    ASSERT_TRUE(entry->resources);
    ASSERT_EQ(entry->resources->count(), 2U);
    EXPECT_EQ(dynamic_cast<engine::Dictionary*>(entry->resources->objectAtIndex(1))->valueForKey("value").getString(),
              "0");
    EXPECT_EQ(entry->fromName, "Ann");

    MailShortageHelpInfo* textual = MailShortageHelpInfo::create();
    textual->analysis(dict({{"reward", "text"}}));
    // A reward of the wrong kind gives an empty list and a missing one gives none, so callers have
    // to handle both.
    ASSERT_TRUE(textual->resources);
    EXPECT_TRUE(textual->resources->empty());
    MailShortageHelpInfo* none = MailShortageHelpInfo::create();
    none->analysis(dict({}));
    EXPECT_FALSE(none->resources);
    EXPECT_EQ(none->type, MailShortageHelpInfo::kKindHelp);
}

TEST_F(MailRecord, MonsterEntryResult)
{
    // For a win, first blood takes precedence (5); otherwise a killed monster gives 1 and a
    // surviving one 3. Win value 2 gives 2, and both 0 and a missing key give 4.
    const struct {
        std::vector<std::pair<const char*, std::string>> keys;
        int result;
    } cases[] = {
        {{{"win", "1"}, {"firstblood", "1"}, {"killmonster", "1"}}, 5},
        {{{"win", "1"}, {"killmonster", "1"}}, 1},
        {{{"win", "1"}, {"killmonster", "0"}}, 3},
        {{{"win", "2"}}, 2},
        {{{"win", "0"}}, 4},
        {{}, 4},
    };
    for (const auto& c : cases) {
        auto* source = engine::Dictionary::create();
        for (const auto& [key, value] : c.keys) {
            source->setObject(engine::String::create(value), key);
        }
        MailFreakInfo* entry = MailFreakInfo::create();
        entry->analysis(source);
        EXPECT_EQ(entry->result, c.result);
    }
}

TEST_F(MailRecord, MonsterEntryAndGroup)
{
    MailFreakInfo* fresh = MailFreakInfo::create();
    EXPECT_EQ(fresh->type, MailFreakInfo::kKindMonsterReport);
    // The reward rates do not exist until the entry is parsed; after that they are present even if
    // the source has none, as the loop below checks.
    EXPECT_FALSE(fresh->rateReward);

    // The first tile fits 3 * 1501 + 0, giving 0 and 3. Both "0" and an empty text fall back to 1
    // and 1.
    const struct {
        const char* xy;
        int x;
        int y;
    } tiles[] = {{"4503", 0, 3}, {"0", 1, 1}, {"", 1, 1}};
    for (const auto& tile : tiles) {
        MailFreakInfo* entry = MailFreakInfo::create();
        entry->analysis(dict({{"xy", tile.xy}, {"firstKill", "0"}}));
        EXPECT_EQ(entry->tileX, tile.x);
        EXPECT_EQ(entry->posY, tile.y);
        EXPECT_TRUE(entry->firstKill);
        ASSERT_TRUE(entry->rateReward);
    }

    auto* source = dict({{"type", "3"}, {"unread", "1"}});
    // The monster's numbers sit in nested dictionaries, experience under "att" and highest health
    // under "def". The string between the entries takes no index, so entry "b" is found at 1.
    with(source, "monster",
         list({with(dict({}), "att", dict({{"exp", "40"}})), engine::String::create("x"),
               with(dict({{"uid", "b"}}), "def", dict({{"mmhp", "900"}})), dict({{"uid", "c"}})}));
    MailFreakCellList* group = MailFreakCellList::create();
    group->analysis(source);
    ASSERT_EQ(group->monsterList->count(), 3U);
    // The group copies the experience of its first entry, 40, so it can be read without going
    // through the list.
    EXPECT_EQ(group->firstEntryExp, 40);
    EXPECT_EQ(group->monsterList->objectAt<MailFreakInfo>(1)->monsterMaxHp, 900);
    EXPECT_EQ(group->groupUnread, 1);
    EXPECT_EQ(group->showName, langText("210010"));

    // Accepts a general mail pointer and returns the first entry if the mail is a monster group;
    // the cases below give null instead of failing.
    EXPECT_EQ(MailFreakCellList::firstReport(group), group->monsterList->objectAt<MailFreakInfo>(0));
    EXPECT_EQ(MailFreakCellList::firstReport(MailFreakCellList::create()), nullptr) << "an empty group";
    EXPECT_EQ(MailFreakCellList::firstReport(MailDataInfo::create()), nullptr) << "not a group";
    EXPECT_EQ(MailFreakCellList::firstReport(nullptr), nullptr);
}

// Uses no fixture, since the counters are plain values that need neither tables nor shared data.
TEST(MailCounts, RemoveAllKeepsPageCounters)
{
    MailsCountSub counts;
    counts.unreadCategory0 = 3;
    counts.totalMails = 301;
    counts.countType24 = 2;
    counts.unreadPersonalPage = 4;
    counts.unreadReportPage = 5;
    counts.unreadSystemPage = 6;
    counts.removeAll();
    EXPECT_EQ(counts.unreadCategory0, 0);
    EXPECT_EQ(counts.totalMails, 0);
    EXPECT_EQ(counts.countType24, 0);
    // The three page counters were set to 4, 5 and 6, and their sum of 15 shows that the reset
    // left them alone. Code that needs them cleared must do so itself.
    EXPECT_EQ(counts.unreadPersonalPage + counts.unreadReportPage + counts.unreadSystemPage, 15);
}

} // namespace
