// The conversation window and its message rows, and the announcement window, on their built layouts: rows and time
// lines, paging, sending, keeping, the read state on leaving, the sides and answer cards of messages, and the
// announcement's version button, reward rows, collection and delete refusals.
#include "../RequestFixture.h"
#include "MailPageAnswers.h"

#include "../../../Ext/ContentFixture.h"

#include "Ext/GUI/RVInputFieldMultiLine.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/chat/TalkingController.h"
#include "controller/mail/PostController.h"
#include "controller/regional/RegionalController.h"
#include "model/MailDataInfo.h"
#include "model/MailsChatBoxInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/MailOptReceive.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/mail/MailAnnounceWindow.h"
#include "view/popup/mail/MailDialogWindow.h"

#include "DceAllianceOpt.pb.h"
#include "DceMailOpt.pb.h"
#include "DseMailOpt.pb.h"
#include "ExMailData.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace testing_popup {
namespace {

// The player's uid in these tests. SetUp puts it into playerInfo, so a line written with this
// sender counts as the player's own.
constexpr const char* kMe = "me-1";

// Conversations built by the helpers are stored in the shared WorldData map, where the windows and
// the reply handling also work, so each test uses its own uids or deliberately replaces a record.
// Tests fill a conversation, open or create a window on it, call clearSent, act, and then read the
// recorded requests through mailOps.
class MailWindowsTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        RegionalController::shared()->loadLanguageINI();
        WorldData::shared()->playerInfo.uid = kMe;
        auto recorder = std::make_unique<testing_content::RecordingJavaBridge>();
        // The raw pointer is taken before the move, because recorder is empty afterwards. Tests
        // use it to look up the platform calls that were made.
        java = recorder.get();
        // The installed version, against which announcements are compared. "1.9.9" has the code
        // 10909, so a mail for "1.10.0" (11000) is newer, and one for "1.0.0" (10000) is older.
        java->answers["com/Brambleton/Ravenmoor/Device.getVersionName"] = std::string("1.9.9");
        engine::JavaBridge::set(std::move(recorder));
    }

    void TearDown() override
    {
        // The base class is torn down while the bridge is still set, so calls it may cause still
        // reach the recorder.
        RequestTest::TearDown();
        engine::JavaBridge::set(nullptr);
    }

    // Appends one line and returns it without ownership; the conversation's array keeps it alive.
    // The default subType of -1 makes a plain text line, while 1, 2 and 3 are used below for the
    // invite, apply and move cards. totalNum is not raised here, so a caller that wants no
    // placeholder row must set it to the number of lines.
    static MailsChatBoxInfo* line(MailDataInfo* mail, const std::string& from, int time, const std::string& contents,
                                  int subType = -1, int type = 0)
    {
        engine::RefPtr<MailsChatBoxInfo> entry = MailsChatBoxInfo::create();
        // The line takes the conversation's own id, not one of its own. The delete test relies on
        // this, and the room test overwrites it with a member's uid.
        entry->uid = mail->uid;
        entry->type = type;
        entry->fromUid = from;
        entry->createTime = time;
        entry->contents = contents;
        entry->subType = subType;
        entry->deal = 0;
        entry->allianceId = 100001;
        mail->chats->addObject(entry.get());
        return entry.get();
    }

    // Registers a new record under uid, replacing any record already there, and returns a pointer
    // that stays valid while the map holds it. Without the lines argument the conversation is
    // empty, which the window treats differently when keeping it or leaving it with a draft.
    static MailDataInfo* conversation(const std::string& uid, int lines = 0)
    {
        engine::RefPtr<MailDataInfo> mail = MailDataInfo::create();
        mail->uid = uid;
        mail->type = mail_type::kPersonal;
        mail->showName = "Brannoc";
        mail->fromUid = "npc-brannoc";
        mail->chats = engine::Array::create();
        for (int i = 0; i < lines; ++i) {
            // Lines are one second apart, far below the five minutes that bring a new time line,
            // so only the first of them can show its time.
            line(mail.get(), "npc-brannoc", 1000 + i, "line " + std::to_string(i));
        }
        // As many lines held as the server counts means that nothing more is to be loaded. Paging
        // tests raise this number afterwards.
        mail->totalNum = lines;
        WorldData::shared()->mails[uid] = mail.get();
        return mail.get();
    }

    // Shows the window through the popup manager, so that removeAllPopupView later runs the
    // window's leaving steps. A null window is only reported by EXPECT and does not stop the test
    // here.
    MailDialogWindow* openDialog(MailDataInfo* mail)
    {
        MailDialogWindow* window = MailDialogWindow::create(mail);
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        return window;
    }

    // Reading does not empty the record: without a clearSent in between, a second call returns the
    // earlier requests as well, and the paging tests count on that.
    static std::vector<DceMailOpt> mailOps() { return sent<DceMailOpt>(); }

    testing_content::RecordingJavaBridge* java = nullptr;
};

TEST_F(MailWindowsTest, RowsShowTimeLinesAfterFiveMinutesAndAPlaceholderWhileTheServerHoldsMore)
{
    MailDataInfo* mail = conversation("501");
    line(mail, "npc-brannoc", 1000, "a");
    line(mail, kMe, 1200, "b");
    line(mail, "npc-brannoc", 1400, "c");
    mail->totalNum = 3;
    MailDialogWindow* window = openDialog(mail);
    ASSERT_EQ(window->getRows()->count(), 3U);
    EXPECT_FALSE(window->hasMore());
    std::vector<bool> times;
    for (unsigned i = 0; i < 3; ++i) {
        times.push_back(static_cast<MailsChatBoxInfo*>(window->getRows()->objectAtIndex(i))->showTime);
    }
    // The gap is measured from the last line that showed its time, not from the line before. 1200
    // is 200 seconds after 1000 and shows none; 1400 is only 200 seconds after 1200 but 400 after
    // 1000, so it shows its time again.
    EXPECT_EQ(times, (std::vector<bool>{true, false, true}));
    engine::Touch touch(0, {100, 100});
    EXPECT_FALSE(window->onTouchBegan(&touch, nullptr)) << "with nothing more to load a pull claims nothing";

    // Three lines are held and the server counts 40, so the refresh puts the load-more row in
    // front: 3 + 1 = 4 rows, with the placeholder at index 0.
    mail->totalNum = 40;
    window->refreshWindow(nullptr);
    EXPECT_TRUE(window->hasMore());
    EXPECT_EQ(window->getRows()->count(), 4U);
    EXPECT_EQ(static_cast<MailsChatBoxInfo*>(window->getRows()->objectAtIndex(0))->type,
              MailsChatBoxInfo::kKindLoadMore);
}

TEST_F(MailWindowsTest, RowHeightsFollowEachLinesTextThroughRefreshesAndWindows)
{
    const std::string longer = "A longer line that wraps over two or three rows of its bubble, as letters do.";
    MailDataInfo* mail = conversation("502");
    line(mail, "npc-brannoc", 1000, "Agreed.");
    MailsChatBoxInfo* changing = line(mail, "npc-brannoc", 1010, longer);
    line(mail, "npc-brannoc", 1020, "Agreed.");
    mail->totalNum = 3;
    // What one fresh label of the bubble's font and wrap measures for a text.
    const auto drawn = [](const std::string& text) {
        RVLabelTTF* label = RVLabelTTF::create(text, RVUsualMeths::getDefFontNameByLanguage(""), 24);
        label->setDimensions({MailDialogCell::kBubbleWrap, 0});
        // The measured height is scaled back by the label's origin scale and rounded down, the
        // same way the row's own measure must come out for the float comparison to hold.
        return std::floor(label->getContentSize().height * label->getOriginScaleY());
    };
    // The expected row height: 35 for a time line if there is one, then the bubble with its extra
    // space but at least the base height, then 50. A short text therefore gives the base height
    // plus 50, and a long one grows with its label.
    const auto rowOf = [](float text, bool time) {
        return (time ? 35.0F : 0.0F) + std::max(text + MailDialogCell::kBubbleExtra, MailDialogCell::kBaseHeight) + 50;
    };
    MailDialogWindow* window = openDialog(mail);
    // The lines are ten seconds apart, so only row 0 carries the 35 of a time line. Rows 0 and 2
    // have the same text and differ by just that amount.
    EXPECT_FLOAT_EQ(window->tableCellSizeForIndex(nullptr, 0).height, rowOf(drawn("Agreed."), true));
    EXPECT_FLOAT_EQ(window->tableCellSizeForIndex(nullptr, 1).height, rowOf(drawn(longer), false));
    EXPECT_FLOAT_EQ(window->tableCellSizeForIndex(nullptr, 2).height, rowOf(drawn("Agreed."), false));

    // A line whose text changes is measured by its new text, in this window and in the next.
    const float before = window->tableCellSizeForIndex(nullptr, 1).height;
    const std::string third = longer + " " + longer + " " + longer;
    // The same line object gets a new text. A height remembered for the line instead of for its
    // text would now be out of date, in this window and in the one created below.
    changing->contents = third;
    window->refreshWindow(nullptr);
    EXPECT_GT(window->tableCellSizeForIndex(nullptr, 1).height, before) << "the row grows with its text";
    EXPECT_FLOAT_EQ(window->tableCellSizeForIndex(nullptr, 1).height, rowOf(drawn(third), false));
    MailDialogWindow* again = MailDialogWindow::create(mail);
    EXPECT_FLOAT_EQ(again->tableCellSizeForIndex(nullptr, 1).height, rowOf(drawn(third), false));
}

TEST_F(MailWindowsTest, OlderMessagesAreAskedByPagesOfTen)
{
    MailDataInfo* mail = conversation("502", 25);
    // 25 lines are held of 60, so the window has more to load and accepts a pull.
    mail->totalNum = 60;
    MailDialogWindow* window = openDialog(mail);
    // Cleared after opening, so that only the page requests are counted.
    clearSent();
    window->sendReloadMoreMailReq(0);
    // A pull past the top while that page is out asks nothing more.
    engine::TableView* table = window->getTableView();
    ASSERT_NE(table, nullptr);
    engine::Touch touch(0, table->convertToWorldSpace({10, 10}));
    EXPECT_TRUE(window->onTouchBegan(&touch, nullptr));
    // The offset is set 40 beyond the smallest one, which is past the top edge, and without
    // animation so that it is in place when the touch ends.
    table->setContentOffset({0, table->minContainerOffset().y - 40}, false);
    window->onTouchEnded(&touch, nullptr);
    // Gives scheduled work time to run, so a request sent a little after the touch would be
    // counted too. The direct call that follows must be held back in the same way.
    run(0.1F);
    window->sendReloadMoreMailReq(0);
    std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 14);
    EXPECT_EQ(ops[0].mailid(), 502);
    // The page follows from the lines already held: 25 lines contain two full pages of ten, and
    // the request carries 2.
    EXPECT_EQ(ops[0].page(), 2);
    EXPECT_TRUE(window->isLoading());
    // The page comes as the conversation's own mail with its older lines.
    DseMailOpt reply;
    reply.set_type(14);
    ExMail& page = *reply.add_mail();
    // The reply must name the conversation that was asked for, since its id is what leads the
    // older lines to the record under "502".
    page.set_id(502);
    page.set_type(mail_type::kPersonal);
    ExMail4ChatData& older = *page.mutable_chatmail()->add_content();
    older.set_userid("npc-brannoc");
    older.mutable_chat()->set_content("an older line");
    // The sequence number of the last request pairs this reply with it. Both the loading state and
    // the outstanding page must end here, or the window could never ask again.
    MailOptReceive::handleResponse(reply, lastSequence());
    EXPECT_FALSE(window->isLoading()) << "the page's lines end the loading";
    EXPECT_FALSE(window->isPageRequested());
    window->sendReloadMoreMailReq(0);
    ops = mailOps();
    // Nothing was cleared since the first request, so the total of two means exactly one new
    // request.
    EXPECT_EQ(ops.size(), 2U) << "once the page came, the next may be asked";
}

// Runs the same steps for each way a page can come back without lines. The last field of a case
// says whether the window may ask again; an answer that belongs to another request must leave the
// page outstanding.
TEST_F(MailWindowsTest, APageAnsweredWithoutLinesLetsTheNextPullAskAgain)
{
    using mailtest::PageAnswer;
    using Case = mailtest::PageAnswerCase;
    // The lost link goes last: the connection stays on its new link for the rest of the test.
    const Case cases[] = {
        {"a refusal", PageAnswer::Refused, true},
        {"a page without lines", PageAnswer::Empty, true},
        {"the answer to another request", PageAnswer::OtherRequest, false},
        {"a link lost with the request", PageAnswer::LinkLost, true},
    };
    for (const Case& c : cases) {
        // Each case replaces the record under "504", so no loading state or lines carry over from
        // the case before. Twelve of 40 lines are held, so a pull is accepted.
        MailDataInfo* mail = conversation("504", 12);
        mail->totalNum = 40;
        MailDialogWindow* window = openDialog(mail);
        clearSent();
        engine::TableView* table = window->getTableView();
        ASSERT_NE(table, nullptr);
        engine::Touch touch(0, table->convertToWorldSpace({10, 10}));
        // One whole pull gesture. The lambda returns nothing because ASSERT_TRUE needs a void
        // function, and a failure there leaves only the lambda, not the test.
        auto pull = [&] {
            ASSERT_TRUE(window->onTouchBegan(&touch, nullptr));
            table->setContentOffset({0, table->minContainerOffset().y - 40}, false);
            window->onTouchEnded(&touch, nullptr);
            run(0.1F);
        };
        pull();
        pull();
        ASSERT_EQ(mailOps().size(), 1U) << c.what << ": one request while it is out";
        DseMailOpt reply;
        reply.set_type(14);
        mailtest::answerPage(c.answer, reply, lastSequence());
        // Checked before the next pull, because that pull would itself set the mark again.
        EXPECT_EQ(window->isPageRequested(), !c.asksAgain) << c.what;
        pull();
        // The first request is still in the record: two in total means the pull asked again, one
        // means it was held back.
        EXPECT_EQ(mailOps().size(), c.asksAgain ? 2U : 1U) << c.what;
        // Closes this case's window, so that the next case starts with no window left over.
        popups().removeAllPopupView();
    }
}

TEST_F(MailWindowsTest, SummariesCutAfterTenCharactersAndModeratorTitlesNameTheirLanguage)
{
    EXPECT_EQ(MailDialogWindow::summaryOf("0123456789"), "0123456789");
    // The limit is ten characters before the dots: ten pass unchanged, and an eleventh is replaced
    // by "...".
    EXPECT_EQ(MailDialogWindow::summaryOf("0123456789A"), "0123456789...");
    EXPECT_EQ(MailDialogWindow::getModLangeage("fr"), langText("110809"));
    // A language code that is not known falls back to a general text instead of an empty one.
    EXPECT_EQ(MailDialogWindow::getModLangeage("xx"), langText("110805"));

    MailDataInfo* mail = conversation("503", 1);
    mail->type = mail_type::kGmConversation;
    mail->modLanguage = "de";
    MailDialogWindow* window = openDialog(mail);
    // A moderator conversation puts the tag before the peer's name and the language after it, here
    // taken from modLanguage "de".
    EXPECT_EQ(window->getTitle(), "[Mod] Brannoc [" + langText("110811") + "]");
}

TEST_F(MailWindowsTest, SendingGoesToThePeerOrTheOwnAlliance)
{
    MailDataInfo* mail = conversation("504", 1);
    MailDialogWindow* window = openDialog(mail);
    // The draft is set after opening, and sending must empty it, or the sent text would come back
    // as a draft the next time.
    mail->pendingText = "draft";
    clearSent();
    window->sendMessage("Well met, neighbour");
    std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].contents(), "Well met, neighbour");
    // The receiver is the conversation's fromUid, which is the peer, not the player.
    EXPECT_EQ(ops[0].taruserid(), "npc-brannoc");
    EXPECT_TRUE(mail->pendingText.empty());

    // A chat room keeps its draft and sends nothing here.
    mail->type = mail_type::kChatRoom;
    mail->pendingText = "draft";
    clearSent();
    window->sendMessage("hello room");
    EXPECT_TRUE(mailOps().empty());
    EXPECT_EQ(mail->pendingText, "draft");
}

TEST_F(MailWindowsTest, KeepingTogglesAndAnEmptyConversationCannotBeKept)
{
    MailDataInfo* empty = conversation("505");
    MailDialogWindow* window = openDialog(empty);
    clearSent();
    window->onAddSaveClickHandler();
    // A conversation without lines sends no request, so there is nothing on the server to mark as
    // kept.
    EXPECT_TRUE(mailOps().empty());
    popups().removeAllPopupView();

    MailDataInfo* mail = conversation("506", 2);
    window = openDialog(mail);
    EXPECT_TRUE(window->getKeepButton()->isVisible());
    clearSent();
    window->onAddSaveClickHandler();
    // The flag and the two buttons change at once, without waiting for a reply; no answer is fed
    // in anywhere in this test. Exactly one of the two buttons is visible at a time.
    EXPECT_EQ(mail->save, 1);
    EXPECT_FALSE(window->getKeepButton()->isVisible());
    EXPECT_TRUE(window->getUnkeepButton()->isVisible());
    window->onAddSaveClickHandler();
    const std::vector<DceMailOpt> ops = mailOps();
    // Both clicks are in one record, in order: 21 keeps and 22 releases.
    ASSERT_EQ(ops.size(), 2U);
    EXPECT_EQ(ops[0].type(), 21);
    EXPECT_EQ(ops[1].type(), 22);
    EXPECT_EQ(mail->save, 0);
    EXPECT_TRUE(window->getKeepButton()->isVisible());
    EXPECT_FALSE(window->getUnkeepButton()->isVisible());
}

TEST_F(MailWindowsTest, LeavingMarksTheConversationReadAndKeepsTheDraft)
{
    MailsCountSub& counts = WorldData::shared()->mailCounts;
    MailDataInfo* mail = conversation("507", 2);
    mail->unread = 3;
    counts.unreadCategory0 = 5;
    counts.unreadCategory5 = 2;
    MailDialogWindow* window = openDialog(mail);
    window->getInputField()->set_text("half a thought");
    clearSent();
    // Closing the window is what sends the read request and copies the input field into
    // pendingText, so the text has to be typed before this line.
    popups().removeAllPopupView();
    const std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 23);
    EXPECT_EQ(mail->unread, 0);
    EXPECT_EQ(mail->pendingText, "half a thought");
    // Three unread lines are taken from a counter of 2: 2 - 3 would be -1, so it stops at 0. The
    // personal mail type lowers this counter only, and the other one stays at 5.
    EXPECT_EQ(counts.unreadCategory5, 0) << "the moderator counter, never below 0";
    EXPECT_EQ(counts.unreadCategory0, 5);

    // Any other conversation lowers the personal counter; one with nothing unread sends and lowers nothing.
    MailDataInfo* letter = conversation("511", 2);
    letter->type = mail_type::kAllianceConversation;
    letter->unread = 3;
    openDialog(letter);
    popups().removeAllPopupView();
    // The alliance conversation takes its three unread from this counter instead: 5 - 3 = 2.
    EXPECT_EQ(counts.unreadCategory0, 2);
    EXPECT_EQ(counts.unreadCategory5, 0);
    openDialog(conversation("512", 2));
    // Cleared after opening, so that whatever is recorded next comes from leaving alone.
    clearSent();
    popups().removeAllPopupView();
    EXPECT_TRUE(mailOps().empty());
    EXPECT_EQ(counts.unreadCategory0, 2);
}

// The windows here are created but never shown, so each goes away when its pool ends, and that is
// when the conversation may be removed from the map. The checks therefore stand outside the inner
// blocks. All three conversations have no lines, which is what makes them new.
TEST_F(MailWindowsTest, ANewConversationWithADraftGoesOnlyWhileTheMapStillHoldsIt)
{
    {
        engine::AutoreleasePool pool;
        MailDataInfo* mail = conversation("508");
        MailDialogWindow::create(mail);
        mail->pendingText = "unsent";
        // The mailbox reloaded: the map holds a fresh record under the same key.
        engine::RefPtr<MailDataInfo> fresh = MailDataInfo::create();
        // The key is the same but the record is not. The removal has to compare the record itself,
        // because removing by key alone would drop the reloaded mail.
        WorldData::shared()->mails["508"] = fresh.get();
    }
    EXPECT_EQ(WorldData::shared()->mails.count("508"), 1U) << "another record stays";
    {
        engine::AutoreleasePool pool;
        MailDataInfo* mail = conversation("509");
        MailDialogWindow::create(mail);
        mail->pendingText = "unsent";
    }
    EXPECT_EQ(WorldData::shared()->mails.count("509"), 0U);
    {
        engine::AutoreleasePool pool;
        MailDialogWindow::create(conversation("510"));
    }
    EXPECT_EQ(WorldData::shared()->mails.count("510"), 1U) << "without a draft it stays";
}

TEST_F(MailWindowsTest, MessagesTakeTheirSideAndAllianceLettersAreOwnOnlyForTheirWriter)
{
    MailDataInfo* mail = conversation("520");
    struct Case {
        std::string from;
        int type;
        bool own;
    };
    // Being written by the player is not enough: a line of type 1 from kMe is shown on the other
    // side. For the kind named kKindMailOfOtherKind the writer decides, so the same type gives
    // both results.
    for (const Case& c : {Case{kMe, 0, true}, Case{"npc-brannoc", 0, false}, Case{kMe, 1, false},
                          Case{kMe, MailsChatBoxInfo::kKindMailOfOtherKind, true},
                          Case{"ally-7", MailsChatBoxInfo::kKindMailOfOtherKind, false}}) {
        MailsChatBoxInfo* entry = line(mail, c.from, 100, "hello", -1, c.type);
        EXPECT_EQ(MailDialogCell::isOwnLine(entry), c.own) << c.from << " " << c.type;
        MailDialogCell* cell = MailDialogCell::create(entry, mail, 0);
        EXPECT_EQ(cell->getOwnSide()->isVisible(), c.own);
        // Exactly one side is visible for each line, and the cell must agree with isOwnLine.
        EXPECT_EQ(cell->getOtherSide()->isVisible(), !c.own);
    }
}

TEST_F(MailWindowsTest, ARoomMembersLineShowsTheMembersOwnPicture)
{
    MailDataInfo* mail = conversation("521");
    mail->type = MailsChatBoxInfo::kKindChatRoom;
    // The room's own picture, shown when the writer of a line is not found in the member list.
    mail->pic = "portrait044";
    // The portraits' sheet, which the game loads at start.
    RVReloadRes::do_resource_by_zpv_common_index(1, true);
    // This store belongs to a shared controller and outlives the test, so the member is removed
    // again at the end. It is keyed by the member's uid.
    engine::Dictionary* members = TalkingController::getInstance()->lineStoreB.get();
    engine::Dictionary* member = engine::Dictionary::create();
    member->setObject(engine::String::create("portrait024"), "headPic");
    member->setObject(engine::Integer::create(0), "headPicVer");
    members->setObject(member, "m-2");
    // True only if the holder has a single child, that child is a sprite, and it shows the named
    // frame. An empty holder or a second picture left on top therefore fails.
    auto headShows = [](MailDialogCell* cell, const char* frame) {
        engine::Node* holder = cell->getOtherHead();
        const auto* head =
            holder->getChildrenCount() == 1 ? dynamic_cast<engine::Sprite*>(holder->getChildren().front()) : nullptr;
        return head && head->isFrameDisplayed(RVReloadRes::get_sf(frame));
    };
    struct Case {
        std::string uid;
        const char* frame;
    };
    // The member the list knows; one it does not know; and the room's own line, which carries no writer.
    for (const Case& c :
         {Case{"m-2", "portrait024.png"}, Case{"m-3", "portrait044.png"}, Case{"", "portrait044.png"}}) {
        MailsChatBoxInfo* entry = line(mail, "npc-brannoc", 100, "hello", -1, MailsChatBoxInfo::kKindChatRoom);
        // In a room the line's uid names the writer. fromUid is the same in all three cases, so a
        // picture chosen by it could not tell them apart.
        entry->uid = c.uid;
        MailDialogCell* cell = MailDialogCell::create(entry, mail, 0);
        EXPECT_TRUE(cell->getOtherSide()->isVisible()) << c.uid;
        EXPECT_TRUE(headShows(cell, c.frame)) << c.uid;
    }
    members->removeObjectForKey("m-2");
    // Undoes the loading above, so the sheet does not stay loaded for later tests.
    RVReloadRes::do_resource_by_zpv_common_index(1, false);
}

TEST_F(MailWindowsTest, BubblesWrapAtTheirWidthAndRaiseTheRowWhenTall)
{
    MailDataInfo* mail = conversation("511");
    MailDialogCell* cell = MailDialogCell::create(line(mail, "npc-brannoc", 100, "Hi"), mail, 0);
    EXPECT_LT(cell->getOtherBubble()->getContentSize().width, MailDialogCell::kBubbleMaxWidth);
    EXPECT_FLOAT_EQ(cell->getTotalNode()->getPositionY(), 0);
    // One long word without spaces, so the bubble must break inside the word to stay within its
    // greatest width.
    const std::string longText(400, 'w');
    // The same cell is filled again, as a table does with its cells, so size and position must be
    // worked out anew for the new text.
    cell->setData(line(mail, "npc-brannoc", 100, longText), mail, 1);
    EXPECT_FLOAT_EQ(cell->getOtherBubble()->getContentSize().width, MailDialogCell::kBubbleMaxWidth);
    EXPECT_GT(cell->getTotalNode()->getPositionY(), 0);
}

TEST_F(MailWindowsTest, AnswerCardsSendOnceAndRestoreTheirLayout)
{
    MailDataInfo* mail = conversation("512");
    MailsChatBoxInfo* apply = line(mail, "npc-brannoc", 100, "apply", 2);
    MailsChatBoxInfo* invite = line(mail, "npc-brannoc", 200, "invite", 1);
    MailDialogCell* cell = MailDialogCell::create(invite, mail, 0);
    // The place of the button in the two-button layout, noted while the invite is shown. The apply
    // card has no refuse button and moves the agree button, so returning to the invite must undo
    // that move.
    const float agreeX = cell->getAgreeButton()->getPositionX();
    cell->setData(apply, mail, 0);
    EXPECT_FALSE(cell->getRefuseButton()->isVisible());
    EXPECT_NE(cell->getAgreeButton()->getPositionX(), agreeX);
    cell->setData(invite, mail, 0);
    EXPECT_FLOAT_EQ(cell->getAgreeButton()->getPositionX(), agreeX) << "back at its layout place";
    EXPECT_TRUE(cell->getRefuseButton()->isVisible());

    clearSent();
    cell->onAgreeClickHandler();
    std::vector<DceAllianceOpt> ops = sent<DceAllianceOpt>();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 28);
    // The mail id is the conversation's uid as a number, and the alliance id comes from the line,
    // where the helper sets 100001.
    EXPECT_EQ(ops[0].mailid(), 512);
    EXPECT_EQ(ops[0].allianceid(), 100001);
    // The line is marked as answered at once and both buttons are disabled, before any reply.
    EXPECT_EQ(invite->deal, 1);
    EXPECT_FALSE(cell->getAgreeButton()->isEnabled());
    EXPECT_FALSE(cell->getRefuseButton()->isEnabled());

    // The answered state belongs to the line, not to the cell: the apply line has not been
    // answered, so the cell can send again for it.
    cell->setData(apply, mail, 0);
    clearSent();
    cell->onAgreeClickHandler();
    ops = sent<DceAllianceOpt>();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 23);
    // Accepting an application names the applicant, so the request carries the line's writer.
    EXPECT_EQ(ops[0].taruserid(), "npc-brannoc");
}

TEST_F(MailWindowsTest, AMoveCityAnswerIsMarkedBeforeEveryWindowCloses)
{
    MailDataInfo* mail = conversation("513");
    MailsChatBoxInfo* move = line(mail, "npc-brannoc", 100, "move", 3);
    move->pos = 1501 * 20 + 7;
    // Held by the test, because the handler closes every window and the cell is still read
    // afterwards.
    engine::RefPtr<MailDialogCell> cell = MailDialogCell::create(move, mail, 0);
    // There must be an open window, or the check that every window closed would prove nothing.
    openDialog(mail);
    cell->onAgreeClickHandler();
    EXPECT_EQ(move->deal, 1);
    EXPECT_FALSE(cell->getAgreeButton()->isEnabled());
    EXPECT_EQ(popups().getCurrentPopupView(), nullptr) << "every window closed";
}

TEST_F(MailWindowsTest, DeletingAMessageRemovesThatRowAndNotTheWholeConversation)
{
    MailDataInfo* mail = conversation("514");
    line(mail, "npc-brannoc", 100, "first");
    MailsChatBoxInfo* second = line(mail, "npc-brannoc", 200, "second");
    mail->totalNum = 2;
    MailDialogCell* cell = MailDialogCell::create(second, mail, 1);
    clearSent();
    // On this cell the handler deletes the message, whatever its name says. Only the second line
    // goes; the first must stay in the array.
    cell->onTranslateClickHandler();
    EXPECT_TRUE(mailOps().empty()) << "the line carries the conversation's id: no server delete";
    ASSERT_EQ(mail->chats->count(), 1U);
    EXPECT_EQ(static_cast<MailsChatBoxInfo*>(mail->chats->objectAtIndex(0))->contents, "first");

    // The save flag is read when the handler runs, so setting it now is enough to refuse the
    // delete.
    mail->save = 1;
    MailDialogCell::create(static_cast<MailsChatBoxInfo*>(mail->chats->objectAtIndex(0)), mail, 0)
        ->onTranslateClickHandler();
    EXPECT_EQ(mail->chats->count(), 1U) << "a kept conversation keeps its messages";
}

TEST_F(MailWindowsTest, AnnouncementVersionsAndText)
{
    // The code is major * 10000 + minor * 100 + patch: 10000 + 1000 + 0 = 11000.
    EXPECT_EQ(MailAnnounceWindow::versionCode("1.10.0"), 11000);
    // A fourth part is ignored: 10000 + 900 + 9 = 10909.
    EXPECT_EQ(MailAnnounceWindow::versionCode("1.9.9.4"), 10909);
    // A part that is not a number counts as 0, so "1.x.3" gives 10000 + 0 + 3.
    EXPECT_EQ(MailAnnounceWindow::versionCode("1.x.3"), 10003);
    // Fewer than three parts cannot be compared and give -1, which callers must keep apart from a
    // real, lower version.
    EXPECT_EQ(MailAnnounceWindow::versionCode("1.2"), -1);
    // The carriage return is dropped, the new line starts with a space, and a run of spaces is
    // added at the end.
    EXPECT_EQ(MailAnnounceWindow::shownText("a\r\nb"), "a\n b                  ");
}

TEST_F(MailWindowsTest, ANewerVersionOffersTheUpdate)
{
    engine::RefPtr<MailDataInfo> mail = MailDataInfo::create();
    mail->uid = "601";
    mail->type = 24;
    // Newer by number, 11000 against 10909, although a plain text comparison would put "1.10.0"
    // before "1.9.9".
    mail->version = "1.10.0";
    // Marks the content as present, so creating the window does not ask the server for it.
    mail->contentRead = true;
    mail->rewardId = "goods,1001,5";
    MailAnnounceWindow* window = MailAnnounceWindow::create(mail.get());
    EXPECT_EQ(window->getButtonMode(), MailAnnounceWindow::kUpdate);
    EXPECT_EQ(window->getUpdateButton()->getTitleForState(engine::ControlState::Normal), langText("102999"));
    // One button serves several modes. In update mode the click leads to the market, and the
    // reward is listed but not collected.
    window->onUpdateBtnClick();
    EXPECT_FALSE(java->callsOf("gotoMarket").empty());
    EXPECT_EQ(window->getRewardRows()->getChildrenCount(), 1U);
}

TEST_F(MailWindowsTest, RewardsAreCollectedOnceAndBlockDeleteUntilThen)
{
    engine::RefPtr<MailDataInfo> mail = MailDataInfo::create();
    mail->uid = "602";
    mail->type = 24;
    // The same version as the installed one, so there is nothing to update and the rewards can be
    // collected.
    mail->version = "1.9.9";
    mail->contentRead = true;
    // Entries are separated by "|" and their fields by commas. "bad" has only one field.
    mail->rewardId = "goods,1001,5|gold,0,100|bad";
    MailAnnounceWindow* window = MailAnnounceWindow::create(mail.get());
    EXPECT_EQ(window->getButtonMode(), MailAnnounceWindow::kCollect);
    EXPECT_EQ(window->getRewardRows()->getChildrenCount(), 3U) << "a short entry still makes a row";
    clearSent();
    window->onDeleteClick();
    // While the reward is uncollected, the delete click sends nothing.
    EXPECT_TRUE(mailOps().empty());
    window->onUpdateBtnClick();
    std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 25);
    // The status changes with the request, without waiting for a reply, and the button disappears,
    // so the reward cannot be collected a second time from it.
    EXPECT_EQ(mail->rewardStatus, 1);
    EXPECT_FALSE(window->getUpdateButton()->isVisible());
    EXPECT_EQ(window->getRewardRows()->getChildrenCount(), 3U) << "the list stays in place";

    // Kept, the mail is not deleted; keeping twice sends the two requests in turn.
    clearSent();
    window->onAddSaveClick();
    // The delete stands between the two keep clicks, where the mail is kept. Its reward is already
    // collected, so only the keeping can refuse it here.
    window->onDeleteClick();
    window->onAddSaveClick();
    ops = mailOps();
    ASSERT_EQ(ops.size(), 2U);
    EXPECT_EQ(ops[0].type(), 21);
    EXPECT_EQ(ops[1].type(), 22);
}

TEST_F(MailWindowsTest, AConfirmedDeleteClosesTheAnnouncementAndBringsBackTheMailbox)
{
    // The one-button question deletes on its OK and also when it is closed by a tap outside it.
    for (const bool outside : {false, true}) {
        SCOPED_TRACE(outside ? "a tap outside the question" : "its OK button");
        engine::RefPtr<MailDataInfo> mail = MailDataInfo::create();
        mail->uid = "605";
        mail->type = 24;
        mail->version = "1.9.9";
        mail->contentRead = true;
        // Put into the map so that its removal can be checked after the confirmed delete.
        WorldData::shared()->mails[mail->uid] = mail.get();
        // Stands in for the mailbox beneath the announcement. It must be the window on top again
        // at the end.
        TestWindow* mailbox = TestWindow::create();
        popups().addPopupInView(mailbox, true, false, false);
        MailAnnounceWindow* window = MailAnnounceWindow::create(mail.get());
        popups().addPopupInViewWithAnim(window, true);
        // Lets the opening animation finish before the delete click.
        run(1);
        clearSent();

        window->onDeleteClick();
        run(0.5F);
        // The cast gives null if the window on top is not the question, and the ASSERT then stops
        // before it is used.
        auto* question = dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView());
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->getMessageLabel()->getString(), langText("160014"));
        EXPECT_TRUE(mailOps().empty()) << "nothing before the answer";
        if (outside) {
            // A point near the corner of the screen, outside the question's panel.
            tap({4, 4});
        } else {
            question->dealClickOk();
        }
        run(1);
        const std::vector<DceMailOpt> ops = mailOps();
        ASSERT_EQ(ops.size(), 1U);
        EXPECT_EQ(ops[0].type(), 31);
        EXPECT_FALSE(WorldData::shared()->mails.contains("605"));
        EXPECT_FALSE(popups().isOpenView(window)) << "the announcement closes, not only the question";
        EXPECT_EQ(popups().getCurrentPopupView(), mailbox);
        popups().removeAllPopupView();
        run(0.5F);
    }
}

TEST_F(MailWindowsTest, FiveRewardsMakeTheContentOneRowTaller)
{
    // Returns the content's lower edge as a plain value, so the mail and window need not outlive
    // the call. Version 1.0.0 is older than the installed one and can be compared, so the reward
    // rows are built.
    auto bottom = [](const std::string& rewards) {
        engine::RefPtr<MailDataInfo> mail = MailDataInfo::create();
        mail->uid = "603";
        mail->type = 24;
        mail->version = "1.0.0";
        mail->contentRead = true;
        mail->rewardId = rewards;
        return MailAnnounceWindow::create(mail.get())->getContentBottom();
    };
    const std::string four = "wood,0,1|food,0,1|iron,0,1|stone,0,1";
    // The layout has room for four rows, so one reward and four rewards end at the same place. The
    // fifth moves the bottom down by one row height, and a lower edge is a smaller number.
    EXPECT_EQ(bottom(four + "|gold,0,1"), bottom(four) - MailAnnounceWindow::kRowHeight);
    EXPECT_EQ(bottom("wood,0,1"), bottom(four));
}

// Without rewards, or without versions to compare, the reward heading and its frames stay as laid out, and so does
// the text below them; only the text's own height is added so that a long text scrolls to its end.
TEST_F(MailWindowsTest, AnAnnouncementWithoutRewardRowsKeepsItsLayout)
{
    engine::RefPtr<MailDataInfo> unread = MailDataInfo::create();
    unread->uid = "606";
    unread->type = 24;
    // Its content has not arrived, so this window still shows the untouched layout and serves as
    // the measure for the cases below.
    MailAnnounceWindow* laidOut = MailAnnounceWindow::create(unread.get());
    const float listHeight = laidOut->getListBackground()->getContentSize().height;
    const float frameHeight = laidOut->getListFrame()->getContentSize().height;
    const float textY = laidOut->getBelowList()->getPositionY();
    const struct {
        const char* version;
        // The second case has a reward, but "1.2" has too few parts and gives the code -1, so no
        // rows are built for it.
        const char* rewards;
    } cases[] = {{"1.0.0", ""}, {"1.2", "gold,0,100"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "version \"" << c.version << "\", rewards \"" << c.rewards << "\"");
        engine::RefPtr<MailDataInfo> mail = MailDataInfo::create();
        mail->uid = "607";
        mail->type = 24;
        mail->version = c.version;
        mail->rewardId = c.rewards;
        mail->contents = "One line";
        mail->contentRead = true;
        MailAnnounceWindow* window = MailAnnounceWindow::create(mail.get());
        EXPECT_EQ(window->getRewardRows()->getChildrenCount(), 0U);
        EXPECT_TRUE(window->getRewardTitle()->isVisible());
        EXPECT_TRUE(window->getListBackground()->isVisible());
        EXPECT_TRUE(window->getListFrame()->isVisible());
        EXPECT_FLOAT_EQ(window->getListBackground()->getContentSize().height, listHeight);
        EXPECT_FLOAT_EQ(window->getListFrame()->getContentSize().height, frameHeight);
        EXPECT_FLOAT_EQ(window->getBelowList()->getPositionY(), textY);
        // The bottom is a whole number, so the text's height is cut to an integer before it is
        // taken off; comparing with the unrounded height could fail by a fraction.
        EXPECT_EQ(window->getContentBottom(),
                  laidOut->getContentBottom() - static_cast<int>(window->getText()->getContentSize().height));
    }
}

TEST_F(MailWindowsTest, AnAnnouncementWithoutItsContentAsksForItOnce)
{
    engine::RefPtr<MailDataInfo> mail = MailDataInfo::create();
    mail->uid = "604";
    mail->type = 24;
    // Cleared before the window is created, because creation itself sends the request for the
    // content.
    clearSent();
    MailAnnounceWindow* window = MailAnnounceWindow::create(mail.get());
    const std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 12);
    // Until the content arrives the version and the rewards are not acted on: the button has no
    // action and no rows are built.
    EXPECT_EQ(window->getButtonMode(), MailAnnounceWindow::kNoAction);
    EXPECT_EQ(window->getRewardRows()->getChildrenCount(), 0U);
}

} // namespace
} // namespace testing_popup
