// The mail replies (539), the new-mail push (540), the briefing cache, the support replies (533) and the notices
// (561), delivered as the connection hands them over.
#include "../controller/MailTestSupport.h"

#include "controller/city/ToolNewManager.h"
#include "controller/mail/MailNewManager.h"
#include "model/MailShortageCellInfo.h"
#include "model/ToolDataInfo.h"
#include "receive/PushPostData.h"

#include "DseGMMail.pb.h"
#include "DseMailPush.pb.h"
#include "DseNotice.pb.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Base64.h"
#include "engine/base/Integer.h"

#include <limits>
#include <string>

namespace {

using mailtest::deliver;
using mailtest::dict;
using mailtest::MailTest;

// Builds a conversation as the server sends it. The partner is both the sender and the friend, and
// the lines get rising times from 100, so the last one given is the newest.
ExMail chatMail(int32_t id, int32_t type, const std::string& partner,
                std::initializer_list<std::pair<std::string, std::string>> lines, bool toAll = false)
{
    ExMail mail;
    mail.set_id(id);
    mail.set_type(type);
    mail.set_senderid(partner);
    mail.set_sendername("Kay");
    mail.set_unread(1);
    mail.mutable_chatmail()->set_frdid(partner);
    mail.mutable_chatmail()->set_frdpic(3);
    int32_t time = 100;
    for (const auto& [writer, text] : lines) {
        ExMail4ChatData& line = *mail.mutable_chatmail()->add_content();
        line.set_userid(writer);
        line.set_time(time++);
        line.mutable_chat()->set_content(text);
        line.mutable_chat()->set_sendtoall(toAll);
    }
    return mail;
}

// Three counts are filled in because the unread counters ignore shorter lists. Their values 1, 2,
// 3 become the personal, report and system counters, and ret 0 means success.
DseMailOpt reply(int type, int ret = 0)
{
    DseMailOpt message;
    message.set_type(type);
    message.set_ret(ret);
    for (int count : {1, 2, 3}) {
        message.add_unread(count);
    }
    return message;
}

// Gives the player a fixed identity and offers shortcuts for putting mails into the store, pushing
// them and looking them up.
class MailReplies : public MailTest {
protected:
    void SetUp() override
    {
        // The base has to run first: the lines below write through its world pointer.
        MailTest::SetUp();
        world->playerInfo.uid = "me";
        world->playerInfo.name = "Rowena";
        world->playerInfo.pic = "portrait007";
    }

    // Returns null for an unknown uid. The pointer is borrowed from the store's own entry, so it
    // must not be used after that entry is gone.
    MailDataInfo* stored(const std::string& uid)
    {
        auto found = world->mails.find(uid);
        return found == world->mails.end() ? nullptr : found->second.getObject();
    }

    // Files a mail that is already read, going straight through PostController without a message
    // from the server, so that a test can start with a filled store.
    void keep(const std::string& uid, int type, const std::string& partner = "")
    {
        PostController::getInstance()->addPost(
            dict({{"uid", uid}, {"type", std::to_string(type)}, {"fromUid", partner}, {"status", "1"}}), true, false);
    }

    // Delivers a mail as the server's push does. The counters 4, 0, 0 differ from those of
    // reply(), so a test can tell which message set them last.
    void push(const ExMail& mail)
    {
        DseMailPush message;
        for (int count : {4, 0, 0}) {
            message.add_unread(count);
        }
        message.set_total(9);
        *message.mutable_mail() = mail;
        deliver(message);
    }
};

TEST_F(MailReplies, AFirstListPageReplacesTheStoreAndALaterOneAddsToIt)
{
    // Forty mails with ids from 500 on, none of which the page repeats. If the first page were
    // added instead of replacing the store, 43 mails would be left and not 3.
    for (int i = 0; i < 40; ++i) {
        keep(std::to_string(500 + i), 6);
    }
    DseMailOpt page = reply(11);
    page.set_mailgroup(1);
    page.set_total(43);
    for (int id : {1, 2, 3}) {
        ExMail& mail = *page.add_mail();
        mail.set_id(id);
        mail.set_type(6);
        mail.set_unread(1);
    }
    deliver(page);
    EXPECT_EQ(world->mails.size(), 3u);
    // The total is the server's number for the whole group. It is unrelated to the three mails now
    // held.
    EXPECT_EQ(world->mailCounts.totalMails, 43);
    EXPECT_EQ(world->mailCounts.unreadReportPage, 2);
    const auto* posted = dynamic_cast<engine::Dictionary*>(posts.back().second.get());
    ASSERT_NE(posted, nullptr);
    EXPECT_EQ(posted->valueForKey("group").getString(), "1");
    // The first page carries no add key. A window can tell by that whether to rebuild its list or
    // to extend it.
    EXPECT_EQ(posted->objectForKey("add"), nullptr);
    EXPECT_EQ(MailNewManager::getInstance()->getMailByID(1).id(), 0) << "the briefing store waits for its own reply";

    // The page now holds the ids 4, 2 and 3. Only 4 is new, so the store grows from 3 to 4, while
    // add reports the three mails of the page.
    page.set_page(2);
    page.mutable_mail(0)->set_id(4);
    deliver(page);
    EXPECT_EQ(world->mails.size(), 4u);
    EXPECT_EQ(dynamic_cast<engine::Dictionary*>(posts.back().second.get())->valueForKey("add").getString(), "3");

    DseMailOpt refused = reply(11, 17);
    refused.add_mail()->set_id(9);
    deliver(refused);
    EXPECT_EQ(world->mails.size(), 4u) << "a refused page changes nothing";
}

TEST_F(MailReplies, ASentLineJoinsItsConversationAndAnAnswerJoinsTheSameOne)
{
    DseMailOpt sentReply = reply(1);
    *sentReply.add_mail() = chatMail(300, 0, "kay", {{"me", "Hello"}});
    deliver(sentReply);
    // The pointer is kept across the push below on purpose: the answer must change this same
    // object, not replace it.
    MailDataInfo* talk = stored("300");
    ASSERT_NE(talk, nullptr) << "the first line starts the conversation under the mail's id";
    EXPECT_EQ(talk->fromUid, "kay") << "the peer, as this player sees it";
    EXPECT_EQ(lineTexts(talk), std::vector<std::string>{"Hello"});
    EXPECT_EQ(countPosts("mail_send_success"), 1);

    // The server repeats the first line with the same time and text. Merging must recognise it, or
    // the conversation would show Hello twice.
    push(chatMail(300, 0, "kay", {{"me", "Hello"}, {"kay", "Well met"}}));
    EXPECT_EQ(world->mails.size(), 1u);
    EXPECT_EQ(lineTexts(talk), (std::vector<std::string>{"Hello", "Well met"}));
    EXPECT_EQ(talk->unread, 1);
    EXPECT_EQ(world->mailCounts.unreadPersonalPage, 4) << "the pushed counters";
    const std::vector<std::string> asked = sent();
    EXPECT_TRUE(asked.empty()) << "no briefing for a conversation";
}

TEST_F(MailReplies, ThePushTakesTheChatKeysFromTheNewestLine)
{
    // With the flag set, the lines alone would give type 1. The mail's own type 1 has to win and
    // become 10.
    push(chatMail(310, 1, "aln", {{"a", "one"}, {"b", "two"}, {"me", "three"}}, true));
    MailDataInfo* letter = stored("310");
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->type, 10) << "an alliance mail, whatever its lines say";
    // The lines have the times 100, 101 and 102, so the last object is the newest, and it is
    // written by the player.
    auto* last = dynamic_cast<MailsChatBoxInfo*>(letter->chats->lastObject());
    EXPECT_EQ(last->contents, "three");
    EXPECT_EQ(last->pic, "portrait007") << "the player's own portrait on the player's line";
    EXPECT_EQ(last->fromUid, "me");
    EXPECT_EQ(last->toUid, "me");
}

TEST_F(MailReplies, PushedReportsAskForTheirBriefingList)
{
    // A kind of report and whether its arrival must trigger a request for the short list of that
    // kind.
    struct Case {
        int type;
        bool briefing;
    };
    int32_t id = 400;
    for (const Case c : {Case{6, true}, Case{5, true}, Case{7, true}, Case{3, true}, Case{8, false}, Case{9, false},
                         Case{1000, false}}) {
        ExMail mail;
        mail.set_id(++id);
        mail.set_type(c.type);
        mail.set_unread(1);
        // The list of requests goes on growing, so the size before the push is needed to see what
        // this one mail added.
        const size_t before = sentRequests().size();
        push(mail);
        const std::vector<DceMailOpt> requests = sentRequests();
        // Must stop the test on a mismatch, because back() on an empty list is undefined.
        ASSERT_EQ(requests.size(), before + (c.briefing ? 1 : 0)) << c.type;
        if (c.briefing) {
            EXPECT_EQ(requests.back().type(), 16);
            EXPECT_EQ(requests.back().mailtype(), c.type);
            EXPECT_EQ(requests.back().page(), 0);
        }
    }
    // The id is raised before its first use, so the battle report is 401. Of the seven mails,
    // types 6, 7 and 8 count towards this category, which makes 3.
    EXPECT_NE(stored("401"), nullptr) << "a battle report is a mail of its own";
    EXPECT_EQ(world->mailCounts.unreadCategory4, 3) << "battle, scout and scouted reports";
}

// Several stored conversations can have the same partner. The pushed line joins the first fitting
// one in the order of the store, and a mail of its own is started when no kind fits.
TEST_F(MailReplies, APushedLineGoesToTheFirstConversationOfItsKind)
{
    // The word new in expected means that the pushed mail is filed under its own uid 999.
    struct Case {
        const char* name;
        int kind;
        std::vector<std::pair<std::string, int>> stored;
        std::string expected;
    };
    // Uids are compared as texts: 1203 comes before 987 because 1 sorts before 9, although the
    // number is larger.
    const Case cases[] = {
        {"uid text order", 0, {{"987", 0}, {"1203", 0}}, "1203"},
        {"kind 0 takes no alliance conversation", 0, {{"50", 10}}, "new"},
        {"kind 10 takes no personal one", 10, {{"60", 0}, {"61", 15}}, "61"},
        {"kind 15 takes no GM conversation", 15, {{"70", 26}}, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Discards the mails of the previous case along with the whole world, so the pointer has
        // to be fetched again before keep() or stored() can use it.
        WorldData::clearData();
        world = WorldData::shared();
        for (const auto& [uid, type] : c.stored) {
            keep(uid, type, "kay");
        }
        // Enters behind the message conversion with a finished dictionary, which allows kinds such
        // as 10 and 15 to be given directly.
        PushPostData::handleResponse(dict({{"uid", "999"},
                                           {"type", std::to_string(c.kind)},
                                           {"fromUid", "kay"},
                                           {"status", "0"},
                                           {"contents", "hi"}}));
        const std::string target = c.expected == "new" ? "999" : c.expected;
        ASSERT_NE(stored(target), nullptr);
        // The conversations were stored without lines, so one line means that the push arrived
        // here and was added once.
        EXPECT_EQ(lineTexts(stored(target)).size(), 1u);
    }
}

// Each entry of collect hands over at most one item. In the first, the drop of type 5 is passed
// over, 200100 is applied with 3, and 200200 is ignored; the second entry then starts its own
// search and applies 200300.
TEST_F(MailReplies, AGatheringReportAppliesTheFirstItemFoundInEachEntry)
{
    // Shapes a drop as the converter would: the kind outside and the item nested under value.
    auto drop = [](int type, int item, int count) {
        auto* entry = dict({{"type", std::to_string(type)}});
        entry->setObject(dict({{"itemId", std::to_string(item)}, {"count", std::to_string(count)}, {"uuid", ""}}),
                         "value");
        return entry;
    };
    auto* first = engine::Dictionary::create();
    first->setObject(engine::Array::create({drop(5, 0, 9), drop(7, 200100, 3), drop(7, 200200, 1)}), "drop");
    auto* second = engine::Dictionary::create();
    second->setObject(engine::Array::create({drop(7, 200300, 2)}), "drop");
    auto* mail = dict({{"uid", "90"}, {"type", "5"}, {"status", "0"}});
    mail->setObject(engine::Array::create({first, second}), "collect");
    PushPostData::handleResponse(mail);

    ToolNewManager* tools = ToolNewManager::getInstance();
    EXPECT_EQ(tools->getToolInfoByIdHandle(200100)->getCNT(), 3);
    EXPECT_EQ(tools->getToolInfoByIdHandle(200200)->getCNT(), 0) << "one item an entry";
    EXPECT_EQ(tools->getToolInfoByIdHandle(200300)->getCNT(), 2);
    ASSERT_NE(stored("90"), nullptr) << "the report is filed all the same";
    // The item counts live in a singleton and would otherwise still be there for the next test.
    ToolNewManager::purgeToolData();
}

TEST_F(MailReplies, OpenedMailsAreRebuiltByTheBuilderOfTheirOperation)
{
    // The opened mails must already be in the store, because a reply with contents fills in mails
    // it finds there and does not create new ones.
    keep("20", 8);
    keep("21", 3);
    DseMailOpt opened = reply(12);
    ExMail& scouted = *opened.add_mail();
    scouted.set_id(20);
    scouted.set_type(8);
    scouted.mutable_detectedmail()->set_name("Kay");
    scouted.mutable_detectedmail()->set_pttype(1);
    opened.add_mail()->set_id(77);
    deliver(opened);
    EXPECT_EQ(stored("20")->pointType, 1) << "the scouted-warning builder read the user";
    EXPECT_EQ(stored("77"), nullptr) << "a mail the store lacks is dropped";
    EXPECT_EQ(countPosts("MAILNEW_DATA_BACK"), 1);
    EXPECT_EQ(MailNewManager::getInstance()->getMailByID(20).type(), 8);
    // A refused fetch of contents tells nobody.
    posts.clear();
    DseMailOpt refused = reply(12, 5);
    refused.add_mail()->set_id(21);
    deliver(refused);
    EXPECT_TRUE(posts.empty());

    // A conversation reply whose open request failed runs no callback; the alliance one always does.
    int ran = 0;
    auto* net = NetManager::getInstance();
    // Both replies are refused with 5. The counter runs across the two rounds, so 1 means that one
    // of the two callbacks ran.
    for (int type : {14, 13}) {
        net->setCallbackFunc(engine::CallFuncO::create(
            nullptr, [&ran](engine::Ref*) { ++ran; }, nullptr));
        deliver(reply(type, 5), net->getNextSequence());
    }
    EXPECT_EQ(ran, 1);
}

// The group windows page older reports in with conversation replies (14). Put in front, as new reports are, a
// page would stand above the newer ones and give the group its oldest date: it goes after those held.
TEST_F(MailReplies, APageOfOlderReportsGoesAfterThoseHeldAndLeavesTheGroupsDate)
{
    ExMail monsters;
    monsters.set_id(80);
    monsters.set_type(3);
    monsters.set_time(500);
    for (int time : {500, 400}) {
        // Experience is a tenth of the time, which makes an entry recognisable: firstEntryExp 50
        // belongs to the attack at 500.
        ExMail4MonsterContent& attack = *monsters.mutable_monstermail()->add_content();
        attack.set_time(time);
        attack.mutable_reward()->set_exp(time / 10);
    }
    ExMail gatherings;
    gatherings.set_id(90);
    gatherings.set_type(5);
    gatherings.set_time(500);
    // Gatherings are reversed on conversion, so the oldest has to be sent first for the list to
    // read 500, 400. Monster attacks are not reversed and are sent newest first.
    for (int time : {400, 500}) { // the newest last
        ExMail4ResourceContent& gathering = *gatherings.mutable_resourcemail()->add_content();
        gathering.set_time(time);
        gathering.set_count(time);
    }
    push(monsters);
    push(gatherings);
    // The casts also check that the store built the group types for these mails and not plain
    // ones.
    auto* monsterGroup = dynamic_cast<MailFreakCellList*>(stored("80"));
    auto* gatheringGroup = dynamic_cast<MailShortageCellInfo*>(stored("90"));
    ASSERT_NE(monsterGroup, nullptr);
    ASSERT_NE(gatheringGroup, nullptr);
    // Fixes the state before the page arrives, so that the checks at the end show what the page
    // left alone.
    ASSERT_EQ(monsterGroup->createTime, 500);
    ASSERT_EQ(gatheringGroup->firstRewardValue, 500);

    DseMailOpt page = reply(14);
    // Each mail on the page holds a single older entry and repeats the id of its group, 80 or 90,
    // in turn. The two groups must be kept apart, and within each 300 has to stay before 200.
    for (int time : {300, 200}) {
        ExMail& older = *page.add_mail();
        older.set_id(80);
        older.set_type(3);
        ExMail4MonsterContent& attack = *older.mutable_monstermail()->add_content();
        attack.set_time(time);
        attack.mutable_reward()->set_exp(time / 10);
        ExMail& olderGathering = *page.add_mail();
        olderGathering.set_id(90);
        olderGathering.set_type(5);
        ExMail4ResourceContent& gathering = *olderGathering.mutable_resourcemail()->add_content();
        gathering.set_time(time);
        gathering.set_count(time);
    }
    deliver(page);

    std::vector<int> monsterTimes;
    for (engine::Ref* entry : *monsterGroup->monsterList) {
        monsterTimes.push_back(dynamic_cast<MailFreakInfo*>(entry)->createTime);
    }
    EXPECT_EQ(monsterTimes, (std::vector<int>{500, 400, 300, 200})) << "still newest first";
    EXPECT_EQ(monsterGroup->createTime, 500);
    EXPECT_EQ(monsterGroup->firstEntryExp, 50);
    std::vector<int> gatheringTimes;
    for (engine::Ref* entry : *gatheringGroup->collectList) {
        gatheringTimes.push_back(dynamic_cast<MailShortageInfo*>(entry)->createTime);
    }
    EXPECT_EQ(gatheringTimes, (std::vector<int>{500, 400, 300, 200}));
    // Appending leaves the first entry in place. Putting the page in front would make the group
    // take its date and first reward from an older gathering.
    EXPECT_EQ(gatheringGroup->createTime, 500);
    EXPECT_EQ(gatheringGroup->firstRewardValue, 500);
}

TEST_F(MailReplies, TheBriefingCacheCountsByTypeAndListsNewestFirst)
{
    MailNewManager* cache = MailNewManager::getInstance();
    // reply() fills in three counts, which is too few for a briefing list, so its mail must not
    // reach the cache either.
    DseMailOpt shortList = reply(16);
    shortList.add_mail()->set_id(1);
    deliver(shortList);
    EXPECT_EQ(cache->getMailByID(1).id(), 0) << "fewer than ten counts: ignored";

    DseMailOpt page;
    page.set_type(16);
    // The position of a count is the mail type. The sum 4 + 2 + 1 + 3 = 10 is posted, and marking
    // type 7 as read takes away its 3, which leaves 7.
    for (int count : {0, 0, 0, 4, 0, 2, 1, 3, 0, 0}) {
        page.add_unread(count);
    }
    for (const auto& [id, time] : std::vector<std::pair<int, int>>{{1, 50}, {2, 90}, {3, 70}}) {
        ExMail& mail = *page.add_mail();
        mail.set_id(id);
        mail.set_type(6);
        mail.set_time(time);
    }
    deliver(page);
    EXPECT_EQ(dynamic_cast<engine::String*>(posts.back().second.get())->getString(), "10");
    cache->markBriefingRead(7);
    EXPECT_EQ(dynamic_cast<engine::String*>(posts.back().second.get())->getString(), "7");
    // Sorted by time and not by id or arrival: the times 90, 70 and 50 belong to 2, 3 and 1. The
    // second argument limits the number of ids, so 0 gives none.
    EXPECT_EQ(cache->getMailIdByMailType(6, 10), (std::vector<int32_t>{2, 3, 1}));
    EXPECT_TRUE(cache->getMailIdByMailType(6, 0).empty());

    ExMail defeat;
    defeat.set_type(6);
    ExMail4Battle& battle = *defeat.mutable_battlemail();
    battle.set_fighttype(2);
    battle.set_attackside(true);
    battle.set_defmaxarmy(1000);
    // With 99 dead and none left, the sum is below a tenth of the 1000 troops on the other side.
    // One survivor makes it 100, exactly a tenth, and the result changes.
    battle.mutable_atkrst()->set_deadcnt(99);
    EXPECT_TRUE(MailNewManager::isBigLose(defeat));
    battle.mutable_atkrst()->set_leftcnt(1);
    EXPECT_FALSE(MailNewManager::isBigLose(defeat)) << "exactly a tenth is no crushing defeat";
    // Gold is the sixth resource. Five amounts do not reach it and give 0; the 60 added next is
    // the sixth and is returned.
    for (int64_t amount : {1, 2, 3, 4, 5}) {
        defeat.mutable_reward()->add_res(amount);
    }
    EXPECT_EQ(MailNewManager::goldRewardInMail(defeat), 0);
    defeat.mutable_reward()->add_res(60);
    EXPECT_EQ(MailNewManager::goldRewardInMail(defeat), 60);
}

// Unread counts from the server that together pass the largest number show the largest number.
TEST_F(MailReplies, BriefingCountsBeyondTheLimitHoldAtIt)
{
    DseMailOpt page;
    page.set_type(16);
    // Each count fits into 32 bits, but their sum of 4000000000 does not. The total has to stop at
    // 2147483647 instead of wrapping round to a negative number.
    for (int count : {0, 0, 0, 2'000'000'000, 0, 0, 0, 2'000'000'000, 0, 0}) {
        page.add_unread(count);
    }
    deliver(page);
    EXPECT_EQ(dynamic_cast<engine::String*>(posts.back().second.get())->getString(),
              std::to_string(std::numeric_limits<int32_t>::max()));
}

TEST_F(MailReplies, SupportDialogsAndNoticesReachTheirWindows)
{
    DseGMMail list;
    // Support replies report success with 1, whereas the mail replies above use 0.
    list.set_ret(1);
    list.mutable_back()->set_type(1);
    GMMailDialog& first = *list.add_list();
    first.set_id(4);
    first.set_state(1);
    // Lines from 1 are the player's questions and lines from 2 are the answers. The dialog shows
    // the latest of each, C and B, and its time 33 is that of the last line.
    for (const auto& [from, text] : std::vector<std::pair<int, std::string>>{{1, "A"}, {2, "B"}, {1, "C"}}) {
        GMMailOne& line = *first.add_chat();
        line.set_from(from);
        line.set_content(text);
        line.set_time(text == "C" ? 33 : 11);
    }
    // A dialog without lines is still listed, but without a question key, so a window has to allow
    // for the key being absent.
    list.add_list()->set_id(5);
    deliver(list);
    const auto* dialogs = dynamic_cast<engine::Array*>(posts.back().second.get());
    ASSERT_EQ(dialogs->count(), 2u);
    const auto* one = dialogs->objectAt<engine::Dictionary>(0);
    EXPECT_EQ(one->valueForKey("new").getString(), "1");
    EXPECT_EQ(one->valueForKey("question").getString(), "C");
    EXPECT_EQ(one->valueForKey("answer").getString(), "B");
    EXPECT_EQ(one->valueForKey("time").getString(), "33");
    EXPECT_EQ(dialogs->objectAt<engine::Dictionary>(1)->objectForKey("question"), nullptr);

    list.set_ret(0);
    const size_t before = posts.size();
    deliver(list);
    EXPECT_EQ(posts.size(), before) << "only 1 is success";

    DseNotice notices;
    NoticeOne& notice = *notices.add_noticelist();
    // Notice texts travel as base64. An entry whose text is missing or cannot be decoded stays in
    // the list with an empty text, which is why three entries are expected below.
    notice.set_text(engine::base64::encode("Markets open early"));
    notice.set_cycle(600);
    notices.add_noticelist()->set_stoptime(9);
    notices.add_noticelist()->set_text("not *base64*");
    deliver(notices);
    const auto* shown = dynamic_cast<engine::Array*>(posts.back().second.get());
    ASSERT_EQ(shown->count(), 3u);
    EXPECT_EQ(shown->objectAt<engine::Dictionary>(0)->valueForKey("text").getString(), "Markets open early");
    // Numbers in a notice are stored as Integer objects, not as texts, and must be read by that
    // type.
    EXPECT_EQ(shown->objectAt<engine::Dictionary>(0)->objectAs<engine::Integer>("cycle")->getValue(), 600);
    EXPECT_EQ(shown->objectAt<engine::Dictionary>(1)->valueForKey("text").getString(), "");
    EXPECT_EQ(shown->objectAt<engine::Dictionary>(1)->objectAs<engine::Integer>("stopTime")->getValue(), 9);
    EXPECT_EQ(shown->objectAt<engine::Dictionary>(2)->valueForKey("text").getString(), "")
        << "a text that will not decode";
}

} // namespace
