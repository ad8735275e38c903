// The chat window's records: sending, pushed lines, history paging, the login reset and the logout, and the reader
// of the translation endpoint's replies.
#include "ControllerFixture.h"

#include "controller/chat/ChatController.h"
#include "controller/chat/TalkingController.h"

#include "DceChat.pb.h"
#include "DceChatRecord.pb.h"

namespace {

using controller_testing::ControllerTest;
using controller_testing::PostRecorder;
using controller_testing::queued;
using model_testing::dict;
using model_testing::with;

// Feeds chat lines and history pages, built as dictionaries, to the chat controller and checks the
// records it keeps, the requests it queues and the notices it posts. Pushed lines go to the end of
// a channel's records and history pages to the front, while a separate count of lines had decides
// where the next page starts. Channel 0 is the kingdom and 2 the alliance, each with its own
// records and paging state. The last two tests need no controller: they check the static functions
// that build a translation request and read its reply.
engine::Dictionary* chatLine(int type, const std::string& sender, const std::string& text, int post = 0)
{
    return dict({{"type", std::to_string(type)},
                 {"senderUid", sender},
                 {"msg", text},
                 {"post", std::to_string(post)},
                 {"translationMsg", ""}});
}

// Builds a history reply whose lines read prefix0, prefix1 and so on. With 0 lines the "msg" array
// is present but empty, which is a different input from a reply without "msg".
engine::Dictionary* page(int lines, const std::string& prefix, int channel = TalkingController::kKingdom)
{
    auto* array = engine::Array::create();
    for (int i = 0; i < lines; ++i) {
        array->addObject(chatLine(channel, "1", prefix + std::to_string(i)));
    }
    return with(engine::Dictionary::create(), "msg", array);
}

class TalkingControllerTest : public ControllerTest {
protected:
    // Drops the controller's data so that records, paging flags and settings do not reach the next
    // test.
    void TearDown() override
    {
        TalkingController::purgeTalkingData();
        ControllerTest::TearDown();
    }

    // This pointer is good only until purgeTalkingData; a test that purges must fetch the instance
    // again before using it.
    TalkingController* talk = TalkingController::getInstance();
    PostRecorder recorder{"msg_talk_update"};
};

TEST_F(TalkingControllerTest, ALineOfSpacesIsRefusedAndOtherLinesKeepTheirSpaces)
{
    EXPECT_FALSE(talk->sendCountryTalking("   ", 0, 3, "100"));
    EXPECT_FALSE(talk->sendCountryTalking("", 0, 3, "100"));
    // A refused line must queue nothing, besides returning false.
    EXPECT_TRUE(queued<DceChat>().empty());

    EXPECT_TRUE(talk->sendCountryTalking("a b", 2, 2, "1700000123"));
    EXPECT_TRUE(talk->sendCountryTalking("\tc", 0, 3, ""));
    const auto sent = queued<DceChat>();
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent[0].content(), "a b");
    EXPECT_EQ(sent[0].type(), 2);
    EXPECT_EQ(sent[0].subtype(), 2);
    EXPECT_EQ(sent[0].sendtime(), 1700000123);
    EXPECT_EQ(sent[1].content(), "\tc") << "only spaces count as blank";
    // An empty time text is sent as 0 and does not stop the line.
    EXPECT_EQ(sent[1].sendtime(), 0);
}

TEST_F(TalkingControllerTest, PushedLinesAreStoredByChannelUnlessTheSenderIsBlocked)
{
    // The block goes by the sender's uid and must be in place before the lines arrive, since they
    // are filtered on receipt.
    WorldData::shared()->chatBlockList.plusToList(dict({{"uid", "66"}}));
    talk->receiveTalking(chatLine(0, "11", "kingdom"));
    talk->receiveTalking(chatLine(2, "12", "alliance"));
    // Type 3 is neither the kingdom nor the alliance, so the line lands in neither list, yet it
    // still posts a notice. That makes three posts for four lines.
    talk->receiveTalking(chatLine(3, "13", "elsewhere"));
    talk->receiveTalking(chatLine(0, "66", "blocked"));

    ASSERT_EQ(talk->kingdomRecords.size(), 1U);
    EXPECT_EQ(talk->kingdomRecords[0]->msg, "kingdom");
    ASSERT_EQ(talk->allianceRecords.size(), 1U);
    EXPECT_EQ(talk->allianceRecords[0]->msg, "alliance");
    EXPECT_EQ(recorder.posts.size(), 3U) << "every stored or ignored line but the blocked one";
}

TEST_F(TalkingControllerTest, HistoryPagesArePutBeforeTheLinesHeldAndAShortPageEndsPaging)
{
    // History pages post their notice only once the main UI exists, and the posts are counted at
    // the end of this test.
    WorldData::shared()->isMainUiCreated = true;
    talk->receiveTalking(chatLine(0, "1", "newest"));
    ASSERT_TRUE(talk->sendRequestTalking(TalkingController::kKingdom));
    talk->retRequestTalking(page(20, "p"));
    ASSERT_EQ(talk->kingdomRecords.size(), 21U);
    // The page's lines are put at the front one after another, which turns their order round: p0
    // goes in first and ends at index 19, right before "newest", and p19 ends at index 0.
    EXPECT_EQ(talk->kingdomRecords.front()->msg, "p19") << "the page's last line ends first";
    EXPECT_EQ(talk->kingdomRecords[19]->msg, "p0");
    EXPECT_EQ(talk->kingdomRecords.back()->msg, "newest");
    // A full page of 20 leaves the channel open for more. The 19 lines of the next page are what
    // closes it.
    EXPECT_TRUE(talk->kingdomHasMore);
    EXPECT_FALSE(talk->kingdomHistoryFirst);

    ASSERT_TRUE(talk->sendRequestTalking(TalkingController::kKingdom));
    auto asked = queued<DceChatRecord>();
    ASSERT_EQ(asked.size(), 2U);
    // One pushed line was held at the first request, so it starts at 1. The page adds 20, so the
    // second starts at 21 and runs to 40, both ends included.
    EXPECT_EQ(asked[0].startindex(), 1);
    EXPECT_EQ(asked[1].startindex(), 21);
    EXPECT_EQ(asked[1].endindex(), 40);

    talk->retRequestTalking(page(19, "q"));
    EXPECT_FALSE(talk->kingdomHasMore);
    EXPECT_FALSE(talk->sendRequestTalking(TalkingController::kKingdom));
    EXPECT_TRUE(talk->sendRequestTalking(TalkingController::kAlliance)) << "each channel pages on its own";
    talk->retRequestTalking(page(3, "a", TalkingController::kAlliance));
    EXPECT_EQ(talk->allianceRecords.size(), 3U);
    EXPECT_FALSE(talk->allianceHasMore);
    EXPECT_EQ(queued<DceChatRecord>().back().type(), 2);
    // One post for the pushed line and one for each of the three pages.
    EXPECT_EQ(recorder.posts.size(), 4U);
}

TEST_F(TalkingControllerTest, AChannelKeepsItsNewestRecordsAndPagingStillCountsEveryLineHad)
{
    const auto kept = static_cast<int32_t>(ChatController::kKeptLines);
    for (int32_t i = 0; i < kept + 4; ++i) {
        talk->receiveTalking(chatLine(0, "11", "line " + std::to_string(i)));
    }
    talk->receiveTalking(chatLine(2, "12", "alliance"));
    ASSERT_EQ(talk->kingdomRecords.size(), ChatController::kKeptLines);
    EXPECT_EQ(talk->kingdomRecords.front()->msg, "line 4");
    EXPECT_EQ(talk->kingdomRecords.back()->msg, "line " + std::to_string(kept + 3));

    ASSERT_TRUE(talk->sendRequestTalking(TalkingController::kKingdom));
    // The list is already full, so a page of older lines has no room and is dropped at once. Its
    // lines still count as had; otherwise the next request would ask for the same page again.
    talk->retRequestTalking(page(TalkingController::kPageLines, "old "));
    EXPECT_EQ(talk->kingdomRecords.size(), ChatController::kKeptLines) << "older lines than all held go at once";
    ASSERT_TRUE(talk->sendRequestTalking(TalkingController::kKingdom));
    ASSERT_TRUE(talk->sendRequestTalking(TalkingController::kAlliance));
    const auto asked = queued<DceChatRecord>();
    ASSERT_EQ(asked.size(), 3U);
    // The start is the number of lines received, including the four that were dropped. Using the
    // number held would ask for lines the player has already been sent.
    EXPECT_EQ(asked[0].startindex(), kept + 4);
    EXPECT_EQ(asked[0].endindex(), kept + 4 + 19);
    EXPECT_EQ(asked[1].startindex(), kept + 4 + TalkingController::kPageLines);
    EXPECT_EQ(asked[2].startindex(), 1) << "the other channel counts its own";

    talk->resetLoginState();
    ASSERT_TRUE(talk->sendRequestTalking(TalkingController::kKingdom));
    // The reset also sets the count of lines had back to 0, so paging begins from the newest line
    // again.
    EXPECT_EQ(queued<DceChatRecord>().back().startindex(), 0);
}

TEST_F(TalkingControllerTest, APageIsFiledByTheChannelOfItsLinesNotTheOneAskedForLast)
{
    // The login asks for both channels at once; the alliance page answers second.
    ASSERT_TRUE(talk->sendRequestTalking(TalkingController::kAlliance));
    // The kingdom is asked for last. If pages were filed by the latest request, the alliance page
    // that arrives first would land in the kingdom's records.
    ASSERT_TRUE(talk->sendRequestTalking(TalkingController::kKingdom));
    auto* alliancePage = engine::Array::create();
    alliancePage->addObject(chatLine(2, "1", "rally at dawn"));
    talk->retRequestTalking(with(engine::Dictionary::create(), "msg", alliancePage));
    talk->retRequestTalking(page(1, "k"));
    ASSERT_EQ(talk->allianceRecords.size(), 1U);
    EXPECT_EQ(talk->allianceRecords[0]->msg, "rally at dawn");
    ASSERT_EQ(talk->kingdomRecords.size(), 1U);
    EXPECT_EQ(talk->kingdomRecords[0]->msg, "k0");
}

TEST_F(TalkingControllerTest, AnEmptyOrMissingPageChangesNothingAndNoHudMeansNoNotice)
{
    // A null reply, a reply without "msg" and an empty array are all ignored. If one of them
    // counted as a short page, it would clear kingdomHasMore and end paging for good.
    talk->retRequestTalking(nullptr);
    talk->retRequestTalking(engine::Dictionary::create());
    talk->retRequestTalking(page(0, ""));
    EXPECT_TRUE(talk->kingdomHistoryFirst);
    EXPECT_TRUE(talk->kingdomHasMore);

    // Without the main UI the lines are still stored; only the notice is left out.
    WorldData::shared()->isMainUiCreated = false;
    talk->retRequestTalking(page(2, "x"));
    EXPECT_EQ(talk->kingdomRecords.size(), 2U);
    EXPECT_TRUE(recorder.posts.empty());
}

TEST_F(TalkingControllerTest, TheLoginResetAndTheLogoutStartAfresh)
{
    talk->receiveTalking(chatLine(0, "1", "k"));
    talk->receiveTalking(chatLine(2, "1", "a"));
    talk->retRequestTalking(page(1, "p"));
    talk->lineStoreA->setObject(engine::Dictionary::create(), "x");
    talk->lineStoreB->setObject(engine::Dictionary::create(), "member");
    // The flags are set to the opposite of their starting values, so the checks below pass only if
    // the reset itself restores them.
    talk->kingdomHasMore = false;
    talk->allianceHasMore = false;
    talk->kingdomHistoryFirst = false;
    talk->resetLoginState();
    EXPECT_TRUE(talk->kingdomRecords.empty());
    EXPECT_TRUE(talk->allianceRecords.empty());
    EXPECT_TRUE(talk->kingdomHasMore && talk->allianceHasMore && talk->kingdomHistoryFirst);
    EXPECT_EQ(talk->lineStoreA->count(), 0U);
    EXPECT_EQ(talk->lineStoreB->count(), 1U) << "the conversation cells' store outlives a login reset";

    // Each setting gets a value other than its default, so that finding the default afterwards
    // proves the purge. The notice length, for example, goes from 50 back to 140.
    talk->setNoticePrice(500);
    talk->setIsNoticeOpen(true);
    talk->setNoticeCharMax(50);
    talk->setNoticeShowTime(9);
    talk->setChatInterval(5);
    talk->addRegionTrans(std::make_shared<ChatDataInfo>());
    TalkingController::purgeTalkingData();
    // The purge ends the life of the old instance's data, so the pointer is fetched again before
    // the defaults are read.
    talk = TalkingController::getInstance();
    EXPECT_EQ(talk->getNoticePrice(), 0);
    EXPECT_FALSE(talk->getIsNoticeOpen());
    EXPECT_EQ(talk->getNoticeCharMax(), 140);
    EXPECT_EQ(talk->getNoticeShowTime(), 2);
    EXPECT_EQ(talk->chatInterval, 1);
    EXPECT_FALSE(talk->transCurrent);
}

TEST(TalkingControllerReplies, TheTranslationReaderCutsSentencesAndTheLanguage)
{
    struct Case {
        const char* what;
        std::string reply;
        std::string language;
        std::string translation;
    };
    // The first text of each sentence record is taken and the texts are joined with one space, so
    // "Bonjour" and "le monde" give "Bonjour le monde". The language is the quoted text after the
    // sentence list. When it is missing the translation is still returned, with an empty language.
    // Replies too short to hold a record give two empty strings.
    const std::vector<Case> cases = {
        {"two sentence records", R"([[["Bonjour","Hello","",""],["le monde","the world","",""]],,"en",,,,[["en"]]])",
         "en", "Bonjour le monde"},
        {"one record", R"([[["Hallo","Hello","",""]],,"en",,,,0.9])", "en", "Hallo"},
        {"three records", R"([[["a","x","",""],["b","y","",""],["c","z","",""]],,"fr",,,,9])", "fr", "a b c"},
        {"no language marker", R"([[["Hallo","Hello","",""]]])", "", "Hallo"},
        {"an escaped quote is not decoded", R"([[["it is \"ok\"","Hello","",""]],,"en",,,,9])", "en",
         R"(it is \"ok\")"},
        {"too short", "[[", "", ""},
        {"empty", "", "", ""},
    };
    for (const Case& c : cases) {
        // Both outputs start with old text, so the empty cases show that the reader clears them
        // and does not merely leave them alone.
        std::string language = "stale";
        std::string translation = "stale";
        TalkingController::getTransData(c.reply, language, translation);
        EXPECT_EQ(language, c.language) << c.what;
        EXPECT_EQ(translation, c.translation) << c.what;
    }
}

TEST(TalkingControllerReplies, TheRequestBodyKeepsItsEightParameters)
{
    const std::string body = TalkingController::translationBody("fish & chips = 2€");
    // The value after "tl=" is not checked here; the next check picks up again behind it.
    EXPECT_EQ(body.rfind("client=t&sl=auto&tl=", 0), 0U);
    // The text is percent-encoded byte by byte: a space becomes %20, & becomes %26, = becomes %3D,
    // and the euro sign becomes its three UTF-8 bytes E2 82 AC.
    EXPECT_NE(body.find("&dt=t&ie=UTF-8&oe=UTF-8&source=btn&q=fish%20%26%20chips%20%3D%202%E2%82%AC"),
              std::string::npos);
    // Eight parameters need seven separators. An & from the text left unencoded would make an
    // eighth and cut the text short at the receiving end.
    EXPECT_EQ(std::count(body.begin(), body.end(), '&'), 7);
}

} // namespace
