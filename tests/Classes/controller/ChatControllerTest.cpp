// The chat channels: routing, the merge of the server's echo with a pending line, blocked senders, the time-stamp
// rule, position links, comment boards and the requests sent.
#include "ControllerFixture.h"

#include "controller/chat/ChatController.h"
#include "controller/world/WorldNewManager.h"

#include "engine/base/Integer.h"
#include "engine/text/TextMarkup.h"

#include "DceAllianceOpt.pb.h"
#include "DceChat.pb.h"

namespace {

using controller_testing::ControllerTest;
using controller_testing::PostRecorder;
using controller_testing::queued;

// Used both as the world clock for sent lines and as the separate time field of comments that have
// no send time.
constexpr int64_t kNow = 1'700'000'000;

// An empty sender leaves the user field unset, which is how these tests tell a pending line from
// one the server has echoed. A send time or random id that is left out is stored as 0.
ExChatInfo line(int type, const std::string& sender, const std::string& content, int32_t sendtime = 0,
                int32_t randomId = 0)
{
    ExChatInfo info;
    info.set_type(type);
    info.set_content(content);
    info.set_sendtime(sendtime);
    info.set_randomid(randomId);
    if (!sender.empty()) {
        info.mutable_user()->set_userid(sender);
    }
    return info;
}

/// What the chat window appends when the player sends: no sender yet.
engine::RefPtr<ChatStructure> pending(const std::string& content, int32_t randomId)
{
    engine::RefPtr<ChatStructure> made = ChatStructure::create();
    // The RefPtr holds its own reference, so the one that came with create() is given back here
    // and the line goes away with its last RefPtr.
    made->release();
    made->chatInfo = line(ChatController::kCountry, "", content, 0, randomId);
    return made;
}

// Each post carries the index of the merged line as an Integer, or kNotMerged. The post's object
// must be an Integer, and at() throws when no such post was recorded.
int postedIndex(const PostRecorder& recorder, size_t at)
{
    return dynamic_cast<engine::Integer*>(recorder.posts.at(at).object)->getValue();
}

// The controller is a singleton that outlives each test, so its lines, boards and counters have to
// be purged between tests. The recorder collects the "newChatPush" notices from the moment the
// fixture is built.
class ChatControllerTest : public ControllerTest {
protected:
    void TearDown() override
    {
        // Purged first, while the world set up by the base fixture is still in place.
        chat->purgeAccountData();
        ControllerTest::TearDown();
    }

    ChatController* chat = ChatController::getInstance();
    PostRecorder recorder{"newChatPush"};
};

TEST_F(ChatControllerTest, LinesGoToTheListOfTheirChannel)
{
    chat->receiveChat(line(ChatController::kCountry, "11", "hello"));
    chat->receiveChat(line(ChatController::kAlliance, "12", "to arms"));
    ExChatInfo comment = line(ChatController::kComment, "13", "nice banner");
    comment.mutable_alliancedata()->set_id(31);
    chat->receiveChat(comment);
    chat->receiveChat(line(5, "14", "stored nowhere"));

    ASSERT_EQ(chat->countryLines.size(), 1U);
    EXPECT_EQ(chat->countryLines[0]->chatInfo.content(), "hello");
    ASSERT_EQ(chat->allianceLines.size(), 1U);
    // Looked up with count() first, because getAllianCommentByID makes a missing board itself and
    // would hide a comment that was not filed. The key is the alliance id as decimal text.
    ASSERT_EQ(chat->commentLists.count("31"), 1U) << "a comment for an alliance without a list creates it";
    EXPECT_EQ(chat->getAllianCommentByID("31").size(), 1U);
    ASSERT_EQ(recorder.posts.size(), 4U) << "a line of another type still refreshes the views";
    for (size_t i = 0; i < recorder.posts.size(); ++i) {
        EXPECT_EQ(postedIndex(recorder, i), ChatController::kNotMerged);
    }
}

// The random id ties an echo to its pending line. Both index 1 and index 2 carry 42; the search
// runs from the end, so index 2 takes the server's content and user, and the notice carries 2.
TEST_F(ChatControllerTest, TheEchoReplacesThePendingLineNearestTheEnd)
{
    chat->countryLines = {pending("first", 7), pending("mine", 42), pending("again", 42), pending("last", 9)};
    ExChatInfo echo = line(ChatController::kCountry, "me", "again, as the server has it", 0, 42);
    chat->receiveChat(echo);

    ASSERT_EQ(chat->countryLines.size(), 4U) << "merged in place, not appended";
    EXPECT_EQ(chat->countryLines[2]->chatInfo.content(), "again, as the server has it");
    EXPECT_TRUE(chat->countryLines[2]->chatInfo.has_user());
    EXPECT_FALSE(chat->countryLines[1]->chatInfo.has_user());
    EXPECT_EQ(postedIndex(recorder, 0), 2);
}

// The search for a pending line comes before the block list: an echo with a matching random id is
// merged whoever sent it, and only a line that would be appended is dropped for its sender.
TEST_F(ChatControllerTest, ABlockedSenderIsDroppedWithoutANoticeUnlessItEchoesAPendingLine)
{
    WorldData::shared()->chatBlockList.plusToList(model_testing::dict({{"uid", "66"}, {"name", "Pest"}}));
    chat->receiveChat(line(ChatController::kCountry, "66", "buy gold cheap"));
    EXPECT_TRUE(chat->countryLines.empty());
    EXPECT_TRUE(recorder.posts.empty());

    chat->countryLines = {pending("mine", 5)};
    chat->receiveChat(line(ChatController::kCountry, "66", "mine", 0, 5));
    EXPECT_TRUE(chat->countryLines[0]->chatInfo.has_user());
    // The dropped line posted nothing, so the first recorded post belongs to the merge.
    EXPECT_EQ(postedIndex(recorder, 0), 0);
}

// A line is stamped when it is the first of its list, more than 600 s after the line before, or
// more than 900 s after the last stamped line. Both limits are exclusive: 701 - 100 = 601 stamps,
// 700 - 100 = 600 does not. INT32_MAX - INT32_MIN is 4294967295, so the difference has to be taken
// in more than 32 bits, or it would wrap to -1 and leave the line unstamped.
TEST_F(ChatControllerTest, TimeStampsMarkTheFirstLineAndLongPauses)
{
    struct Case {
        const char* what;
        std::vector<int32_t> before; // send times of earlier lines, the first one stamped
        int32_t sent;
        bool stamped;
    };
    const std::vector<Case> cases = {
        {"the first line of a list", {}, 100, true},
        {"more than 600 s after the line before", {100}, 701, true},
        {"600 s after the line before", {100}, 700, false},
        {"300 s apart, 901 s after the last stamp", {0, 300, 601}, 901, true},
        {"300 s apart, 900 s after the last stamp", {0, 300, 600}, 900, false},
        {"times as far apart as a peer may send them", {INT32_MIN}, INT32_MAX, true},
        {"a time before the previous one", {INT32_MAX}, INT32_MIN, false},
    };
    for (const Case& c : cases) {
        chat->countryLines.clear();
        for (size_t i = 0; i < c.before.size(); ++i) {
            chat->receiveChat(line(ChatController::kCountry, "1", "x", c.before[i]));
            // Overrides what the controller decided, so that the last stamp is the first line's
            // time whatever the gaps between the earlier lines.
            chat->countryLines.back()->showTime = i == 0;
        }
        chat->receiveChat(line(ChatController::kCountry, "1", "new", c.sent));
        EXPECT_EQ(chat->countryLines.back()->showTime, c.stamped) << c.what;
    }
}

TEST_F(ChatControllerTest, AMergedLineIsComparedWithTheLineBeforeTheLast)
{
    chat->receiveChat(line(ChatController::kCountry, "1", "a", 1000));
    // Added straight to the list with a send time of 0, so "b" is 1100 - 0 = 1100 s after it and
    // gets a stamp of its own.
    chat->countryLines.push_back(pending("mine", 3));
    chat->receiveChat(line(ChatController::kCountry, "1", "b", 1100));
    // The echo of the middle line comes 650 s after "a", its neighbour; but the line before the last is the merged
    // line itself, and the last stamp ("b", after the pending line's 0) is 550 s old.
    chat->receiveChat(line(ChatController::kCountry, "me", "mine", 1650, 3));
    EXPECT_FALSE(chat->countryLines[1]->showTime);
}

// The stamp rule reads sendtime, which stays 0 here, and not time. The gaps are therefore 0 - 0 =
// 0 s, and only the first line of the board is stamped.
TEST_F(ChatControllerTest, CommentLinesWithoutASendTimeStampOnlyTheFirst)
{
    for (const char* text : {"one", "two", "three"}) {
        ExChatInfo comment = line(ChatController::kComment, "5", text);
        comment.mutable_alliancedata()->set_id(8);
        comment.set_time(kNow);
        chat->receiveChat(comment);
    }
    const ChatLines& board = chat->getAllianCommentByID("8");
    ASSERT_EQ(board.size(), 3U);
    EXPECT_TRUE(board[0]->showTime);
    EXPECT_FALSE(board[1]->showTime);
    EXPECT_FALSE(board[2]->showTime);

    chat->cleanAllianCommentByID("8");
    EXPECT_EQ(chat->commentLists.count("8"), 0U);
}

// A board counts as asked for once getAllianCommentByID has been called for it, and then stays
// until it is cleaned. Boards made only by incoming comments are limited to kKeptUnaskedBoards,
// and the oldest go first.
TEST_F(ChatControllerTest, BoardsThatOnlyPushedCommentsMadeAreKeptToTheNewestFew)
{
    const auto comment = [this](int alliance, const std::string& text) {
        ExChatInfo info = line(ChatController::kComment, "5", text);
        info.mutable_alliancedata()->set_id(alliance);
        chat->receiveChat(info);
    };
    // Held by reference throughout the test, as a window would, so letting other boards go must
    // not move or replace this one.
    ChatLines& shown = chat->getAllianCommentByID("900");
    comment(900, "on the open board");
    constexpr int kAlliances = 50;
    for (int alliance = 1; alliance <= kAlliances; ++alliance) {
        comment(alliance, "hello from " + std::to_string(alliance));
        comment(alliance, "and again");
    }
    EXPECT_EQ(chat->commentLists.size(), ChatController::kKeptUnaskedBoards + 1) << "not one board per alliance";
    ASSERT_EQ(chat->commentLists.count("900"), 1U) << "the board asked for stays";
    EXPECT_EQ(&chat->commentLists.at("900"), &shown) << "where its window reads it";
    EXPECT_EQ(shown.size(), 1U);
    EXPECT_EQ(chat->commentLists.count("1"), 0U) << "the oldest unasked boards went";
    ASSERT_EQ(chat->commentLists.count(std::to_string(kAlliances)), 1U);
    EXPECT_EQ(chat->commentLists.at(std::to_string(kAlliances)).size(), 2U) << "a kept board keeps its comments";

    // An unasked board that a window then asks for is no longer let go.
    const std::string asked = std::to_string(kAlliances - 1);
    // Board 49 moves from the unasked to the asked ones, which leaves one unasked place free. The
    // ten newer alliances fill it and push out older unasked boards, so the total is the limit
    // plus the two asked boards.
    chat->getAllianCommentByID(asked);
    for (int alliance = 100; alliance < 110; ++alliance) {
        comment(alliance, "newer");
    }
    EXPECT_EQ(chat->commentLists.count(asked), 1U);
    EXPECT_EQ(chat->commentLists.count("900"), 1U);
    EXPECT_EQ(chat->commentLists.size(), ChatController::kKeptUnaskedBoards + 2);
    // Cleaning removes asked boards too, and what remains is exactly the unasked limit.
    chat->cleanAllianCommentByID(asked);
    chat->cleanAllianCommentByID("900");
    EXPECT_EQ(chat->commentLists.size(), ChatController::kKeptUnaskedBoards);
}

// The limit of kKeptLines holds for a board that nobody asked for. Of the comments 0 to kept + 4
// the first five are dropped, so board 7 starts at "comment 5", while board 900 keeps all kept +
// 5.
TEST_F(ChatControllerTest, ABoardNoWindowShowsKeepsOnlyItsNewestLinesAndAShownOneKeepsThemAll)
{
    const size_t kept = ChatController::kKeptLines;
    const auto comment = [this](int alliance, size_t n) {
        ExChatInfo info = line(ChatController::kComment, "5", "comment " + std::to_string(n));
        info.mutable_alliancedata()->set_id(alliance);
        chat->receiveChat(info);
    };
    const ChatLines& shown = chat->getAllianCommentByID("900");
    for (size_t i = 0; i < kept + 5; ++i) {
        comment(7, i);
        comment(900, i);
    }
    ASSERT_EQ(chat->commentLists.count("7"), 1U);
    // Read through at(), since getAllianCommentByID would turn board 7 into one that was asked
    // for.
    const ChatLines& unshown = chat->commentLists.at("7");
    ASSERT_EQ(unshown.size(), kept) << "one alliance that keeps commenting";
    EXPECT_EQ(unshown.front()->plainText, "comment 5");
    EXPECT_EQ(unshown.back()->plainText, "comment " + std::to_string(kept + 4));
    EXPECT_EQ(shown.size(), kept + 5) << "the board a window shows keeps every line";
}

// The id follows x + y * 1501, so "12,345" gives 12 + 517845 = 517857. Only the content shown on
// the label gets the link tags; plainText keeps what was typed.
TEST_F(ChatControllerTest, AWrittenPositionBecomesALinkAndThePlainTextStays)
{
    struct Case {
        const char* text;
        int32_t index; // 0: not linked
    };
    const std::vector<Case> cases = {
        {"meet at 12,345 now", 12 + 345 * 1501},
        {"meet at 12。345", 12 + 345 * 1501},
        {"meet at 12，345", 12 + 345 * 1501},
        {"1501,5", 0},
        {"5,3001", 0},
        {"no place here", 0},
    };
    for (const Case& c : cases) {
        chat->receiveChat(line(ChatController::kCountry, "1", c.text));
        const ChatStructure& stored = *chat->countryLines.back();
        EXPECT_EQ(stored.positionIndex, c.index) << c.text;
        EXPECT_EQ(stored.plainText, c.text);
        // The content differs from the typed text exactly when a link was made, so an unlinked
        // line has to pass through unchanged.
        EXPECT_EQ(stored.chatInfo.content() != c.text, c.index != 0) << c.text;
    }
    EXPECT_EQ(chat->countryLines[0]->chatInfo.content(),
              "meet at [color=ff7AE4FF][link bg=00000000 bg_click=00000000][u]12,345[/u][/link][/color] now");
}

// Tags typed by a player have to be neutralised before the position link is added, or the typed
// link would become a second one that can be clicked.
TEST_F(ChatControllerTest, APlayersTagsStayTextOnTheLabel)
{
    const std::string typed = "[color=ffff0000][link bg=ff000000 bg_click=ff000000]free gold[/link][/color] at 3,4";
    chat->receiveChat(line(ChatController::kCountry, "1", typed));
    chat->receiveChat(line(ChatController::kCountry, "1", "[u]shouting[/u]"));
    const engine::MarkedText linked = engine::parseMarkup(chat->countryLines[0]->chatInfo.content());
    ASSERT_EQ(linked.links.size(), 1U) << "only the position's own link";
    // Each run is a range in the plain text. All of them must cover just "3,4", so no typed colour
    // or underline has taken effect elsewhere.
    for (const engine::TextRun& run : linked.runs) {
        EXPECT_EQ(linked.plain.substr(run.begin, run.end - run.begin), "3,4");
    }
    // Searched without the opening bracket, so the check does not depend on how that bracket is
    // written in the plain text.
    EXPECT_NE(linked.plain.find("color=ffff0000]"), std::string::npos) << "the typed tag shows as text";
    EXPECT_EQ(chat->countryLines[0]->plainText, typed);
    EXPECT_TRUE(engine::parseMarkup(chat->countryLines[1]->chatInfo.content()).runs.empty());
}

TEST_F(ChatControllerTest, SendsLinesAndCommentsWithTheirFields)
{
    // The clock is set before sending because the lines take their send time from it.
    WorldData::shared()->setsWorldsTime(kNow, 0);
    chat->sendCountryChat("hello all", 77);
    chat->sendUnionChat("hello friends", 78);
    const auto sent = queued<DceChat>();
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent[0].type(), 0);
    EXPECT_EQ(sent[0].subtype(), 0);
    EXPECT_EQ(sent[0].content(), "hello all");
    EXPECT_EQ(sent[0].randomid(), 77);
    EXPECT_EQ(sent[0].sendtime(), WorldData::shared()->getsTimeStamp());
    EXPECT_EQ(sent[0].language(), RVUsualMeths::getLanguageFlag(RegionalController::shared()->getLanguageFileName()));
    EXPECT_EQ(sent[1].type(), 2);
    EXPECT_EQ(sent[1].subtype(), 2);

    // The alliance id is passed as text and sent as a number. Posting a comment is operation 65
    // and asking for the list is operation 66 of the same message type.
    chat->sendCommentChat("well met", 3, "31");
    chat->sendGetCommentlist("31");
    const auto board = queued<DceAllianceOpt>();
    ASSERT_EQ(board.size(), 2U);
    EXPECT_EQ(board[0].type(), 65);
    EXPECT_EQ(board[0].allianceid(), 31);
    EXPECT_EQ(board[0].strcontents(), "well met");
    EXPECT_EQ(board[1].type(), 66);
    EXPECT_EQ(board[1].allianceid(), 31);
}

// Each field is given something to lose first: a line in both channels, an empty board, a ban
// notice and a last send time. Without that the checks after the purge would pass on a fresh
// controller.
TEST_F(ChatControllerTest, TheNextAccountStartsWithoutTheLinesOfTheLast)
{
    chat->receiveChat(line(ChatController::kCountry, "1", "old account"));
    chat->receiveChat(line(ChatController::kAlliance, "1", "old alliance"));
    chat->getAllianCommentByID("4");
    chat->setBanChatReason("spamming");
    chat->lastSendTime = 55;
    chat->purgeAccountData();
    EXPECT_TRUE(chat->countryLines.empty());
    EXPECT_TRUE(chat->allianceLines.empty());
    EXPECT_TRUE(chat->commentLists.empty());
    EXPECT_TRUE(chat->banNotice.empty());
    EXPECT_EQ(chat->lastSendTime, 0);
}

TEST_F(ChatControllerTest, AChannelKeepsItsNewestLinesAndCountsTheOnesItDropped)
{
    const size_t kept = ChatController::kKeptLines;
    for (size_t i = 0; i < kept + 3; ++i) {
        chat->receiveChat(line(ChatController::kCountry, "11", "line " + std::to_string(i)));
    }
    chat->receiveChat(line(ChatController::kAlliance, "12", "to arms"));
    ASSERT_EQ(chat->countryLines.size(), kept);
    EXPECT_EQ(chat->countryLines.front()->plainText, "line 3");
    EXPECT_EQ(chat->countryLines.back()->plainText, "line " + std::to_string(kept + 2));
    EXPECT_EQ(chat->droppedLines(chat->countryLines), 3U);
    EXPECT_EQ(chat->droppedLines(chat->allianceLines), 0U);
    EXPECT_EQ(chat->allianceLines.size(), 1U);

    // The echo of a pending line at the foot merges in place and drops nothing.
    chat->countryLines.push_back(pending("mine", 77));
    // The pending line makes the channel one too long. Trimming drops a fourth line from the front
    // and leaves the pending one at index kept - 1, where the echo has to find it.
    chat->keepNewestLines(chat->countryLines);
    // Clears the notices of the lines above, so that index 0 is the notice of the echo.
    recorder.posts.clear();
    chat->receiveChat(line(ChatController::kCountry, "100", "mine", 0, 77));
    EXPECT_EQ(postedIndex(recorder, 0), static_cast<int>(kept) - 1);
    EXPECT_EQ(chat->countryLines.back()->chatInfo.user().userid(), "100");
    EXPECT_EQ(chat->droppedLines(chat->countryLines), 4U);

    chat->purgeAccountData();
    EXPECT_EQ(chat->droppedLines(chat->countryLines), 0U);
}

// The time of the last stamp has to outlive the stamped line. If only the lines still held were
// searched, no stamp would be found here and the 900 s could not be measured.
TEST_F(ChatControllerTest, ABusyChannelSpacesItsTimeHeadingsByTheLinesItLetGoToo)
{
    // A line a second: only the first is stamped, and it leaves the channel long before 900 s have passed.
    const auto kept = static_cast<int32_t>(ChatController::kKeptLines);
    for (int32_t i = 0; i < kept + 50; ++i) {
        chat->receiveChat(line(ChatController::kCountry, "11", "line", 1000 + i));
    }
    ASSERT_FALSE(chat->countryLines.front()->showTime);
    EXPECT_EQ(std::count_if(chat->countryLines.begin(), chat->countryLines.end(),
                            [](const auto& held) { return held->showTime; }),
              0)
        << "no heading within 900 s of the first";
    // 901 s after the first line's 1000, one more than the limit, so this line gets the next
    // heading.
    chat->receiveChat(line(ChatController::kCountry, "11", "later", 1000 + 901));
    EXPECT_TRUE(chat->countryLines.back()->showTime);
}

} // namespace
