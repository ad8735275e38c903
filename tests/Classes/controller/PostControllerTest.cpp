// The mailbox controller: intake and its counters, tabs and the reading order, conversations, grouped reports, the
// content builders, the batch selection and the requests it sends.
#include "MailTestSupport.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "controller/mail/PostController.h"
#include "controller/mail/PostControllerParts.h"
#include "controller/regional/RegionalController.h"
#include "model/MailFreakCellList.h"
#include "model/MailShortageCellInfo.h"
#include "model/MailsChatBoxInfo.h"
#include "model/WorldData.h"

#include "Ext/RVUsualMeths.h"

#include "engine/base/Integer.h"
#include "engine/base/Ref.h"
#include "engine/io/HttpClient.h"

#include <rapidxml/rapidxml.hpp>

#include <string>
#include <vector>

namespace {

using mailtest::dict;
using mailtest::MailTest;

// Tests drive the shared PostController with dictionaries or raw content strings, then read the
// outcome from the records in world->mails, the per-category counters, the shown tip, the posted
// notifications and the waiting requests. Reading the requests does not use them up, so a later
// expectation also lists what earlier calls in the same test sent. The helpers below only take
// mail in and look it up; anything else goes straight through the controller. Counters carry over
// from step to step, so the order of calls inside a test is part of what it checks.
class Mailbox : public MailTest {
protected:
    // Fetched while the fixture is constructed, so the controller exists before any SetUp code
    // runs.
    PostController* posts = PostController::getInstance();

    // Uses find, not operator[], so asking for a missing uid does not create an empty record; null
    // therefore doubles as the check that a mail is gone. The pointer is borrowed from the store,
    // so look the mail up again after a call that may remove it.
    MailDataInfo* stored(const std::string& uid)
    {
        auto found = world->mails.find(uid);
        return found == world->mails.end() ? nullptr : found->second.getObject();
    }

    /// An unread mail of a type, taken in without content.
    void take(const std::string& uid, int type, int time = 100, bool unread = true)
    {
        // Status "0" means unread, which is what the intake counters react to. The first false
        // says the mail comes without its content; an unread mail taken in with true there stays
        // out of the counters.
        posts->addPost(dict({{"uid", uid},
                             {"type", std::to_string(type)},
                             {"createTime", std::to_string(time)},
                             {"status", unread ? "0" : "1"}}),
                       false, false);
    }
};

// Each case starts from an empty world, which lets one uid serve them in turn and makes the
// expected counters exactly 1 and then 0.
TEST_F(Mailbox, IntakeMakesTheRecordOfTheTypeAndCountsUnreadMailUnderItsCategory)
{
    // The category is the counter a type falls under, and it does not decide the record's class:
    // types 3 and 1000 both count in category 1, but only type 3 gets a group record.
    struct Case {
        int type;
        int category;
        bool groupRecord;
    };
    // Type 1 is a conversation (category 0): it is counted in where its removal counts it out.
    for (const Case c : {Case{5, 1, true}, Case{9, 1, true}, Case{3, 1, true}, Case{1000, 1, false}, Case{21, 3, false},
                         Case{6, 4, false}, Case{1, 0, false}, Case{24, 2, false}}) {
        SCOPED_TRACE(c.type);
        // The world pointer has to be fetched again after the clear, because stored looks through
        // it and must see the emptied store.
        WorldData::clearData();
        world = WorldData::shared();
        take("7", c.type);
        MailDataInfo* mail = stored("7");
        ASSERT_NE(mail, nullptr);
        // A dynamic_cast of a pointer gives null on a mismatch, so the sum is true when the record
        // is one of the three group classes and false for a plain mail.
        const bool isGroup = dynamic_cast<MailShortageCellInfo*>(mail) ||
                             dynamic_cast<MailShortageHelpCellInfo*>(mail) || dynamic_cast<MailFreakCellList*>(mail);
        EXPECT_EQ(isGroup, c.groupRecord);
        EXPECT_EQ(unreadOf(c.category), 1);
        EXPECT_EQ(totalOf(c.category), 1);
        // Type 24 moves two counters, its category's and one of its own, and the removal has to
        // bring both back to 0.
        EXPECT_EQ(world->mailCounts.countType24, c.type == 24 ? 1 : 0);
        // The result 0 means that nothing held the mail back and it was dropped.
        EXPECT_EQ(posts->updatePostCount("7"), 0);
        EXPECT_EQ(unreadOf(c.category), 0) << "counted out where it was counted in";
        EXPECT_EQ(totalOf(c.category), 0);
        EXPECT_EQ(world->mailCounts.countType24, 0);
    }
    // Read mails and mails taken in with their content are not counted.
    take("8", 6, 100, false);
    // Mail 9 has status "0", so the content flag alone keeps it out of the counter; otherwise
    // category 4 would show 1.
    posts->addPost(dict({{"uid", "9"}, {"type", "6"}, {"status", "0"}}), true, false);
    EXPECT_EQ(unreadOf(4), 0);
    EXPECT_TRUE(stored("9")->contentRead);
}

// Pages are a different grouping from the counter categories: type 6 counts in category 4 but is
// listed on page 1, and type 1000 counts in category 1 but belongs to page 2.
TEST_F(Mailbox, PageListsPutUnreadFirstAndEachPartNewestFirst)
{
    for (const auto& [type, page] : std::vector<std::pair<int, int>>{
             {0, 0}, {1, 0}, {10, 0}, {2, 2}, {1000, 2}, {3, 1}, {9, 1}, {11, 1}, {-4, 1}}) {
        EXPECT_EQ(PostController::getPageTypeByPostType(type), page) << type;
    }
    // Mail 3 has the latest time of page 1 but is read, so it comes after both unread mails: 2
    // (time 200), 1 (time 100), then 3. Mail 4 is newer still but belongs to page 0.
    take("1", 6, 100);
    take("2", 6, 200);
    take("3", 7, 300, false);
    take("4", 0, 400);
    EXPECT_EQ(uids(posts->getPostListByPageType(1)), (std::vector<std::string>{"2", "1", "3"}));
    // Page 0 gives null although mail 4 is of that page, and a page with no mails gives null, not
    // an empty list, so a caller has to check before using the result.
    EXPECT_EQ(posts->getPostListByPageType(0), nullptr);
    EXPECT_EQ(posts->getPostListByPageType(2), nullptr) << "no system mails";

    // The neighbour searches below walk the list copied here, so the copy comes first. With the
    // order 2, 1, 3, false steps from 1 on to 3 and true steps back to 2; either end gives null.
    posts->copyPostListByPageType(6);
    EXPECT_EQ(posts->ifHasOtherEmail("1", false), stored("3"));
    EXPECT_EQ(posts->ifHasOtherEmail("1", true), stored("2"));
    EXPECT_EQ(posts->ifHasOtherEmail("2", true), nullptr);
    EXPECT_EQ(posts->ifHasOtherEmail("3", false), nullptr);
    EXPECT_EQ(posts->ifHasOtherEmail("4", false), nullptr) << "not on the list";
}

// The result tells why a mail stayed: 1 for a saved one, 2 for an unpaid reward, 0 when nothing
// held it. Mail 1 is both saved and unpaid and gives 1, so the save is tested first. A
// rewardStatus of "1" frees mail 3.
TEST_F(Mailbox, SavedMailsAndUnpaidRewardsStayWhenRemoved)
{
    posts->addPost(dict({{"uid", "1"}, {"type", "6"}, {"save", "1"}, {"rewardId", "1,0,5"}}), false, false);
    posts->addPost(dict({{"uid", "2"}, {"type", "6"}, {"rewardId", "1,0,5"}}), false, false);
    posts->addPost(dict({{"uid", "3"}, {"type", "6"}, {"rewardId", "1,0,5"}, {"rewardStatus", "1"}}), false, false);
    EXPECT_EQ(posts->updatePostCount("1"), 1);
    EXPECT_EQ(posts->updatePostCount("2"), 2);
    EXPECT_EQ(posts->updatePostCount("3"), 0);
    EXPECT_EQ(posts->updatePostCount("404"), 0);
    // Mail 3 is gone and the unknown id 404 made no record, which leaves mails 1 and 2.
    EXPECT_EQ(world->mails.size(), 2u);

    take("4", 6);
    // The argument is a counter category, not a mail type: the mails here have type 6 and are
    // reached through 4. Of the three left, mail 4 alone is free to go.
    EXPECT_EQ(posts->updatePostCountByType(1), 0) << "categories up to 1 are never dropped whole";
    EXPECT_EQ(posts->updatePostCountByType(4), 2);
    EXPECT_EQ(world->mails.size(), 2u) << "the saved mail and the unpaid reward are left";
}

TEST_F(Mailbox, LinesJoinTheirConversationAndCountItsUnreadLines)
{
    // The conversation is made already read, so the unread counts checked below come from the
    // appended line alone.
    posts->addPost(dict({{"uid", "50"}, {"type", "0"}, {"fromUid", "peer"}, {"status", "1"}}), true, false);
    posts->addOneDialogToPostEnd(
        dict({{"uid", "50"}, {"type", "1"}, {"contents", "hello"}, {"createTime", "900"}, {"fromUid", "peer"}}), "50");
    MailDataInfo* talk = stored("50");
    // One appended line changes five things: the list, the conversation's own unread count, the
    // counter of category 0, the title and the time. The type 1 line gets the text 160501 in
    // front, while the type 0 lines further down stay bare.
    ASSERT_EQ(talk->chats->count(), 1u);
    EXPECT_EQ(talk->unread, 1);
    EXPECT_EQ(world->mailCounts.unreadCategory0, 1);
    EXPECT_EQ(talk->title, langText("160501") + "hello");
    EXPECT_EQ(talk->createTime, 900);

    // A page of older lines goes in front, in its own order; with replace the page is all that is left.
    auto* page = engine::Dictionary::create();
    auto* lines = engine::Array::create();
    for (const char* text : {"a", "b", "c"}) {
        lines->addObject(dict({{"uid", "50"}, {"type", "0"}, {"contents", text}}));
    }
    page->setObject(lines, "chats");
    // Putting each older line at index 0 in turn would give c, b, a; the page has to keep its
    // order a, b, c in front of the line already there.
    posts->refreshPostDialogContent("50", page, false, false);
    EXPECT_EQ(lineTexts(talk), (std::vector<std::string>{"a", "b", "c", langText("160501") + "hello"}));
    // The same page object is applied a second time, and the result is three lines, not six,
    // because replace drops the earlier ones first.
    posts->refreshPostDialogContent("50", page, true, false);
    EXPECT_EQ(lineTexts(talk), (std::vector<std::string>{"a", "b", "c"}));

    // A first line of a chat room is stored under the room's key.
    posts->addOneDialogToPostEnd(dict({{"uid", "1"}, {"type", "30"}, {"fromUid", "x"}, {"mailFromUid", "room"}}),
                                 "room-7");
    ASSERT_NE(stored("room-7"), nullptr);
    // The sender comes from "mailFromUid", not from "fromUid", which holds "x" here. The line's
    // own uid "1" is dropped in favour of the key passed in.
    EXPECT_EQ(stored("room-7")->fromUid, "room");
    EXPECT_EQ(stored("room-7")->uid, "room-7") << "the room's key is its key field";

    // A pushed first line of a read mail makes the conversation without any line.
    posts->pushPostDialogFirst(dict({{"uid", "60"}, {"type", "0"}, {"status", "1"}}));
    // The record exists with an empty list, so code that reads the last line of a conversation
    // must allow for a count of 0.
    EXPECT_EQ(stored("60")->chats->count(), 0u);
}

// Two kinds of uid are in play: 70 names the group and is its key in the store, while 71 and 72
// name entries inside it. Removing an entry needs both.
TEST_F(Mailbox, ReportGroupsCountOnceAndTakeLaterEntriesInFront)
{
    // Builds a pushed group mail holding a single entry under "collect". The mail itself has no
    // time, so the group's createTime can only come from the entry.
    auto gathering = [](const std::string& entryUid, int time, int totalNum) {
        auto* entry = dict({{"uid", entryUid}, {"createTime", std::to_string(time)}});
        auto* mail = dict({{"uid", "70"}, {"type", "5"}, {"status", "0"}, {"totalNum", std::to_string(totalNum)}});
        mail->setObject(engine::Array::create({entry}), "collect");
        return mail;
    };
    posts->pushPostResFirst(gathering("71", 100, 0));
    auto* group = dynamic_cast<MailShortageCellInfo*>(stored("70"));
    ASSERT_NE(group, nullptr);
    // The push said totalNum 0, yet the group holds one entry and counts 1.
    EXPECT_EQ(group->totalCount, 1);
    EXPECT_EQ(unreadOf(1), 1);
    EXPECT_EQ(totalOf(1), 1);

    posts->addOneResourceToPost(gathering("72", 200, 0), "70");
    // The later entry goes to index 0 and its time becomes the group's, 100 to 200, which is the
    // value the newest-first order of a page depends on.
    ASSERT_EQ(group->collectList->count(), 2u);
    EXPECT_EQ(group->collectList->objectAt<MailShortageInfo>(0)->uid, "72");
    EXPECT_EQ(group->createTime, 200);
    EXPECT_EQ(unreadOf(1), 1) << "the group was counted when it was made";

    posts->pushPostBossFirst(dict({{"uid", "80"}, {"type", "3"}, {"status", "1"}}));
    // The entry has no monster list, so the group is left as it was, with an empty list instead of
    // a null element.
    posts->addOneBossToPost(dict({{"uid", "81"}, {"type", "3"}}), "80");
    EXPECT_EQ(dynamic_cast<MailFreakCellList*>(stored("80"))->monsterList->count(), 0u) << "no monster list, no entry";

    // Taking out the last entry counts the group out but does not erase the record, so the group
    // pointer may still be used just below.
    posts->removeOnePostRes("70", "71");
    posts->removeOnePostRes("70", "72");
    EXPECT_EQ(totalOf(1), 0) << "an emptied group is counted out";
    ASSERT_NE(stored("70"), nullptr) << "and stays";
    // Set by hand to show how much the removal takes off: the unread count goes from 1 to 1 - 3 =
    // -2, so it is not held at 0. The removal also drops the record, after which the group pointer
    // must not be used.
    group->groupUnread = 3;
    posts->removeResourcePost("70", 0);
    EXPECT_EQ(stored("70"), nullptr);
    EXPECT_EQ(unreadOf(1), -2);
    // Each item is the request type and its ids. Both entry removals and the group removal send
    // type 31, in the order of the calls.
    EXPECT_EQ(sent(), (std::vector<std::string>{"31:71", "31:72", "31:70"}));
}

// The selection has two independent parts, single mails and whole categories. Local deletion waits
// for the server's reply, and the rules for saved and unpaid mail are applied then, although the
// request names the protected ids too.
TEST_F(Mailbox, BatchDeleteKeepsSavedAndUnpaidMailAndReloadsEmptiedCategories)
{
    posts->addPost(dict({{"uid", "1"}, {"type", "6"}, {"save", "1"}}), false, false);
    posts->addPost(dict({{"uid", "2"}, {"type", "6"}, {"rewardId", "1,0,5"}}), false, false);
    take("3", 6);
    take("4", 24);
    for (const char* id : {"1", "2", "3"}) {
        // An id with 0 ticks one mail; an empty id with a number ticks a category. Category 1 is
        // refused, and ticking 4 twice leaves it ticked once, so a second tick neither toggles nor
        // duplicates.
        posts->addToOpPosts(id, 0);
    }
    posts->addToOpPosts("", 1);
    posts->addToOpPosts("", 4);
    posts->addToOpPosts("", 4);
    EXPECT_EQ(posts->selectedCategories(), std::vector<int>{4});
    EXPECT_TRUE(posts->isInOpPosts("", 4));
    EXPECT_TRUE(posts->isInOpPosts("3", 0));

    // Read before sending, because a reply is matched to its request by this number: the batch
    // gets it and the single delete after it gets batch + 1.
    const int batch = NetManager::getInstance()->getNextSequence();
    posts->removeAllOpPosts();
    EXPECT_EQ(sent(), (std::vector<std::string>{"31:1,2,3"}));

    // A single delete's reply leaves the ticked mails alone.
    posts->removeMails("4", "", 0);
    deliverDeleteReply(batch + 1);
    EXPECT_EQ(posts->selectedMailIds().size(), 3u);
    EXPECT_NE(stored("3"), nullptr);

    deliverDeleteReply(batch);
    // The batch's own reply drops mail 3, keeps the saved and the unpaid one, empties the
    // selection and posts each list notification once for the whole batch, not once per mail.
    EXPECT_NE(stored("1"), nullptr);
    EXPECT_NE(stored("2"), nullptr);
    EXPECT_EQ(stored("3"), nullptr);
    EXPECT_EQ(shownTip(), langText("105507"));
    EXPECT_TRUE(posts->selectedMailIds().empty());
    EXPECT_EQ(countPosts("mailListChange"), 1);
    EXPECT_EQ(countPosts("mailsaveListChange"), 1);
    // Looks at the waiting requests afresh on each call and keeps only the page requests, since
    // the deletes sit in the same buffer. As the first call found none, the second shows just what
    // the emptying batch caused.
    const auto listPages = [&] {
        std::vector<std::pair<int, int>> pages;
        for (const DceMailOpt& request : sentRequests()) {
            if (request.type() == mail_op::kListPage) {
                pages.emplace_back(request.page(), request.mailgroup());
            }
        }
        return pages;
    };
    EXPECT_TRUE(listPages().empty()) << "the kept reports leave category 4 with mails: nothing to reload";

    // A batch that empties category 4 asks for the first page of its group, 6.
    for (const char* id : {"1", "2"}) {
        posts->addToOpPosts(id, 0);
    }
    posts->addToOpPosts("", 4);
    const int emptying = NetManager::getInstance()->getNextSequence();
    // The protection is lifted after the ticking, so a tick does not fix whether a mail can go;
    // the record's state at deletion counts.
    stored("1")->save = 0;
    stored("2")->rewardId = "";
    posts->removeAllOpPosts();
    deliverDeleteReply(emptying);
    EXPECT_EQ(stored("1"), nullptr);
    EXPECT_EQ(stored("2"), nullptr);
    EXPECT_EQ(listPages(), (std::vector<std::pair<int, int>>{{0, 6}}));
}

TEST_F(Mailbox, RemovingMailsSkipsAnIdTheStoreLacks)
{
    take("5", 6);
    // Unlike the batch, this removes mail 5 at once, with no reply delivered. Id 6 still goes into
    // the request but touches no counter, and the call posts one notification for both ids.
    posts->removeMails("5,6", "", 2);
    EXPECT_EQ(stored("5"), nullptr);
    EXPECT_EQ(unreadOf(4), 0);
    EXPECT_EQ(sent(), std::vector<std::string>{"31:5,6"});
    EXPECT_EQ(countPosts("mailListDelete"), 1);
}

TEST_F(Mailbox, SendingChecksTheTargetAndTheTextFirst)
{
    // Target and text are both empty here, and the tip is the one for the target, so that check
    // runs first. Text made only of blanks is refused next, with a tip of its own.
    EXPECT_FALSE(posts->sendPost("", "", "", "", "", false, 0, "u"));
    EXPECT_EQ(shownTip(), langText("105509"));
    EXPECT_FALSE(posts->sendPost("Kay", "", "   ", "", "", false, 0, "u"));
    EXPECT_EQ(shownTip(), langText("100107"));
    EXPECT_TRUE(sentRequests().empty());

    // Blanks matter only to the check: " hi " is sent untrimmed. The alliance id decides the type,
    // empty giving 1 and "35" giving 2, and a personal mail still carries the alliance field.
    EXPECT_TRUE(posts->sendPost("Kay", "", " hi ", "", "12", false, 0, "u9"));
    EXPECT_TRUE(posts->sendPost("Wardens", "", "to all", "35", "", false, 0, ""));
    const std::vector<DceMailOpt> requests = sentRequests();
    // An assertion, not an expectation, because the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].type(), 1);
    EXPECT_EQ(requests[0].contents(), " hi ");
    EXPECT_EQ(requests[0].mailid(), 12);
    EXPECT_EQ(requests[0].taruserid(), "u9");
    EXPECT_TRUE(requests[0].has_allianceid());
    EXPECT_EQ(requests[1].type(), 2);
    EXPECT_EQ(requests[1].allianceid(), 35);

    // Every piece goes in order, an empty one between, before or after the separators as 0.
    posts->readPostFromServer("7||9");
    posts->readPostFromServer("|8|");
    posts->readPostFromServer("");
    // The ids to remove are split at commas, the ids to read at bars. A piece that is no number
    // becomes 0, so "abc" sends 0, and the comma ending "5,6," adds a last 0.
    posts->removePostFromServer("abc");
    posts->removePostFromServer("5,6,");
    posts->sendSavePostRequest(false, "77");
    EXPECT_EQ(sent(),
              (std::vector<std::string>{"1:12", "2:0", "12:7,0,9", "12:0,8,0", "12:0", "31:0", "31:5,6,0", "22:77"}));
    EXPECT_EQ(posts->lastUnsavedMailId(), "77");
}

// The same mail is refreshed several times, to tell fields that a later dictionary overwrites from
// those it resets by leaving them out.
TEST_F(Mailbox, ABattleReportKeepsWhatItsDictionaryHolds)
{
    take("20", 6);
    // Index 4506 is 3 * 1501 + 3, hence the tile (3, 3). Situation "2" sets the flag, and "3"
    // clears it further down.
    auto* report = dict({{"situation", "2"}, {"warPoint", "4506"}, {"winner", "A"}, {"userKill", "9"}});
    report->setObject(engine::Array::create(), "atkGen");
    posts->refreshPostContent("20", report);
    MailDataInfo* mail = stored("20");
    EXPECT_TRUE(mail->situationFlag);
    EXPECT_EQ(mail->warPointPos, engine::Vec2(3, 3)) << "x + y * 1501";
    EXPECT_FALSE(mail->atkGenerals) << "generals only with \"defGen\"";
    // The report names no reward, but the mail gets an empty list, not null.
    ASSERT_TRUE(mail->reward);
    EXPECT_EQ(mail->reward->count(), 0u);
    EXPECT_EQ(mail->userKill, 9);

    posts->refreshPostContent("20", dict({{"winner", "B"}, {"situation", "3"}, {"warPoint", "0"}}));
    EXPECT_EQ(mail->winner, "B");
    EXPECT_FALSE(mail->situationFlag);
    // Index 0 does not go through the formula, which would give (0, 0); it ends up as (1, 1).
    EXPECT_EQ(mail->warPointPos, engine::Vec2(1, 1));
    EXPECT_EQ(mail->userKill, 0) << "always read";

    // 4503 is 0 + 3 * 1501, so the tile is (0, 3), not (3, 3): x is the index mod 1501, y the index div 1501.
    posts->refreshPostContent("20", dict({{"winner", "B"}, {"situation", "3"}, {"warPoint", "4503"}}));
    EXPECT_EQ(mail->warPointPos, engine::Vec2(0, 3));

    take("21", 6);
    const size_t before = world->mails.size();
    // The report still holds situation 2 and 9 kills, while mail 20 was reset to false and 0 above
    // and mail 21 has neither, so a write to the wrong record would show in either.
    posts->refreshPostContent("404", report);
    EXPECT_EQ(world->mails.size(), before);
    EXPECT_EQ(stored("404"), nullptr);
    for (const char* uid : {"20", "21"}) {
        const MailDataInfo* other = stored(uid);
        ASSERT_NE(other, nullptr) << uid;
        EXPECT_FALSE(other->situationFlag) << uid << " takes nothing from a report for an unknown mail";
        EXPECT_EQ(other->userKill, 0) << uid;
    }
    EXPECT_EQ(mail->winner, "B");
    EXPECT_EQ(mail->warPointPos, engine::Vec2(0, 3));
    EXPECT_EQ(stored("21")->winner, "");
}

TEST_F(Mailbox, TextContentsFollowTheirPieces)
{
    RegionalController* texts = RegionalController::shared();
    take("30", 8);
    // An empty piece between the name and the numbers makes no difference: both forms give the
    // same text.
    for (const char* contents : {"Knight|2|7", "Knight||2|7"}) {
        posts->refreshPostContent("30", contents);
        EXPECT_EQ(stored("30")->contents, texts->getLangForKey1("220353", "Knight")) << contents;
    }

    take("31", 1000);
    stored("31")->itemIdFlag = 1;
    // Numerals cover 1 to 30. The values 0 and 31, just outside the range, stay as digits.
    const std::vector<std::pair<std::string, std::string>> roman = {
        {"12", "XII"}, {"30", "XXX"}, {"31", "31"}, {"0", "0"}};
    for (const auto& [piece, numeral] : roman) {
        posts->refreshPostContent("31", "900001|133019|" + piece);
        EXPECT_EQ(stored("31")->contents, texts->getLangForKey1("900001", texts->getLangForKey1("133019", numeral)));
    }
    // An item's name is a language key; the mail shows its text.
    writeFile("regional/language_en.ini", "900002={0} gains:{1}\n3200001=Iron Helm\n110054=Attack {0}\n"
                                          "110062=Defence {0}\n");
    texts->loadLanguageINI();
    const std::string items = R"(<Group name="items"><r id="401001" name="3200001"/></Group>)";
    // rapidxml parses in place: it needs a writable buffer ending in a zero byte, and its nodes
    // point into that buffer, so the vector has to outlive the document.
    std::vector<char> xml(items.begin(), items.end());
    xml.push_back('\0');
    rapidxml::xml_document<char> document;
    document.parse<0>(xml.data());
    ASSERT_TRUE(RVConfigAnalyzer::getInstance()->startWithElement(document.first_node()));
    // The parts split at "@" are the text key, the item and its effects. Item 401001 has the name
    // key 3200001, which reads "Iron Helm" and fills {0}. Effect "1010,5" becomes "Attack +5",
    // "64,3" becomes "Defence -3", and "77,9" adds no line.
    posts->refreshPostContent("31", "900002@401001@1010,5;64,3;77,9");
    EXPECT_EQ(stored("31")->contents, "Iron Helm gains:\nAttack +5\nDefence -3");
    RVConfigAnalyzer::clean();
    // With the item table cleared, text that fits none of the handled forms is stored unchanged.
    posts->refreshPostContent("31", "a|b|c|d");
    EXPECT_EQ(stored("31")->contents, "a|b|c|d");

    // World index 4503 is the tile (0, 3), so the place reads "X:0 Y:3", not "X:3 Y:3".
    const std::string name = texts->getLangForKey1("115312", "7");
    posts->refreshPostContent("31", "115336|Kay|4503|900003|7");
    EXPECT_EQ(stored("31")->contents, texts->getLangForKey4("115336", name, "Kay", " (X:0 Y:3) ", name));
    EXPECT_EQ(stored("31")->title, texts->getLangForKey1("900003", name));
    // The extra name shifts the roles: the text is now filled with Kay, Ash, the place and Kay
    // again, and the title takes Kay. In the shorter form above, the name built from the last
    // piece, 7, filled those places.
    posts->refreshPostContent("31", "115336|Kay|Ash|4503|900004|7");
    EXPECT_EQ(stored("31")->contents, texts->getLangForKey4("115336", "Kay", "Ash", " (X:0 Y:3) ", "Kay"));
    EXPECT_EQ(stored("31")->title, texts->getLangForKey1("900004", "Kay"));

    take("32", 8);
    auto* scouted = engine::Dictionary::create();
    // The abbreviation goes in brackets before the name, giving "(ABC)Kay", and type "2" selects
    // the text 160815.
    scouted->setObject(dict({{"abbr", "ABC"}, {"name", "Kay"}, {"type", "2"}}), "user");
    posts->refreshDetectedPostContent("32", scouted);
    EXPECT_EQ(stored("32")->contents, texts->getLangForKey2("160812", "(ABC)Kay", langText("160815")));
}

TEST_F(Mailbox, TranslationsGoOneAtATimeAndAFailureFreesTheSlot)
{
    // Held by the test as well, because it is read after the controller has let go of it. The
    // second line has no such hold and lives through the pool's clearing only by the queue's
    // reference.
    const engine::RefPtr<MailsChatBoxInfo> first(MailsChatBoxInfo::create());
    auto* second = MailsChatBoxInfo::create();
    auto* done = MailsChatBoxInfo::create();
    done->translationMsg = "already";
    posts->addRegionTrans(first.get());
    posts->addRegionTrans(second);
    posts->addRegionTrans(done);
    EXPECT_EQ(posts->lineInTranslation(), first.get());
    // The first line is in flight and the second waits; the third already has a translation and is
    // not queued.
    EXPECT_EQ(posts->translationsWaiting(), 1u);

    // The lines are held while queued, so freeing their conversation leaves them valid.
    engine::AutoreleasePool::current().clear();
    engine::RefPtr<engine::HttpRequest> request = engine::HttpRequest::create();
    // A new object starts with one reference and the RefPtr adds its own, so the release below
    // leaves the RefPtr as sole owner. A response left as constructed counts as a failure.
    engine::RefPtr<engine::HttpResponse> failed = new engine::HttpResponse(request.get());
    failed->release();
    posts->onTalkingRegionTrans(nullptr, failed.get());
    EXPECT_EQ(posts->lineInTranslation(), second) << "the next line goes after a failure";
    EXPECT_TRUE(first->showOriginal) << "a failure leaves the failed line as it was";
    EXPECT_EQ(countPosts("mailPerson_Chat_Change"), 0);
    // A second failure with nothing waiting leaves the slot empty, so a failed request cannot
    // block later ones.
    posts->onTalkingRegionTrans(nullptr, failed.get());
    EXPECT_EQ(posts->lineInTranslation(), nullptr);
    posts->clearTranslations();
}

} // namespace
