// The chat page, its rows and the sender menu on the built layouts: the tab a code opens and the join prompt, what a
// send queues (blank, over-long, escaped, the kingdom cool-down), the time heading of a new line, rows for lines of
// the other channel, the keyboard's lift, the bubble's size and the sender's name, and the menu's block title and
// requests.
#include "../RequestFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "controller/chat/ChatController.h"
#include "controller/chat/ChatPointLink.h"
#include "controller/regional/RegionalController.h"
#include "event/DataManager.h"
#include "model/MailDataInfo.h"
#include "model/WorldData.h"
#include "view/guiExt/OSEditBox.h"
#include "view/popup/chat/AllianceCommentWindow.h"
#include "view/popup/chat/ChatCell.h"
#include "view/popup/chat/ChatFuncNewWindow.h"
#include "view/popup/chat/ChatWindow.h"
#include "view/popup/mail/MailContentWindow.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/support/GLFixture.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlButton.h"

#include "DceAllianceOpt.pb.h"
#include "DceBanUserChat.pb.h"
#include "DceChat.pb.h"
#include "DceGetUserInfo.pb.h"
#include "DceMailOpt.pb.h"
#include "DseAllianceOpt.pb.h"
#include "RequestOperations.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_popup {
namespace {

std::string title(engine::ControlButton* button)
{
    return button ? button->getTitleForState(engine::ControlState::Disabled) : "<none>";
}

class ChatWindowsTest : public RequestTest {
protected:
    // The tests lean on these values: a line sent by "100" is the player's own, and "41" is the
    // alliance whose tab and board are opened. The chat is reset as well, because the controller
    // is one shared object that keeps its lines from test to test.
    void SetUp() override
    {
        RequestTest::SetUp();
        RegionalController::shared()->loadLanguageINI();
        WorldData::shared()->playerInfo.uid = "100";
        WorldData::shared()->playerInfo.nickName = "Aldwin";
        WorldData::shared()->playerInfo.setAllianceId("41");
        resetChat();
    }

    // The windows close first, while the lines they show are still filed. Only then are the lines
    // cleared and the base fixture taken down.
    void TearDown() override
    {
        popups().removeAllPopupView();
        resetChat();
        RequestTest::TearDown();
        // The director has let go of the view by now.
        m_tallScreen.reset();
    }

    // Setting the last send time to 0 ends any cool-down, so that a send in one test cannot hold
    // back the first send of the next. The comment boards' lists are not touched here.
    static void resetChat()
    {
        ChatController* chat = ChatController::getInstance();
        chat->countryLines.clear();
        chat->allianceLines.clear();
        chat->banNotice.clear();
        chat->lastSendTime = 0;
    }

    // World time in seconds, the clock that the cool-down and the time headings are measured
    // against. Tests shift a stored time relative to it instead of waiting.
    static int32_t now() { return WorldData::shared()->getsTimeStamp(); }

    /// A line of another player, filed as the server's push would file it.
    static void received(int channel, const std::string& uid, const std::string& text, int32_t sent, int subtype = 0)
    {
        // The line goes in through receiveChat and not straight into the list, so the controller's
        // own handling of a received line, such as the limit on kept lines, applies to it.
        ExChatInfo line;
        line.set_type(channel);
        line.set_subtype(subtype);
        line.set_content(text);
        line.set_sendtime(sent);
        // A filed line with a user counts as received; a line without one is the player's own
        // pending copy.
        line.mutable_user()->set_userid(uid);
        line.mutable_user()->set_nickname("Harwick");
        ChatController::getInstance()->receiveChat(line);
    }

    // The popup layer holds the window and the caller gets a plain pointer. A test that takes the
    // window off its parent must therefore keep a RefPtr to it first. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value.
    ChatWindow* open(int code)
    {
        ChatWindow* window = ChatWindow::create(code);
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, false, false, false);
        return window;
    }

    // Sets the text and then raises the change event by hand, so that the window handles it as
    // typed text.
    static void type(ChatWindow* window, const std::string& text)
    {
        window->getEditBox()->setText(text);
        window->onTextEvent(OSEditBox::kEventChanged);
    }

    // Collects the texts of the flying hints now on the hint level, in child order, so back() is
    // the latest one added. Children of other types fail the cast and are passed over.
    std::vector<std::string> tips()
    {
        std::vector<std::string> found;
        for (engine::Node* child : level(scene_level::kHint)->getChildren()) {
            if (auto* hint = dynamic_cast<CommonFlyingHint*>(child)) {
                found.push_back(hint->getContentText()->getString());
            }
        }
        return found;
    }

    // The table holds cells for the rows on show, so a row scrolled out of view gives null here,
    // and callers must check for it before using the cell.
    static ChatCell* row(ChatWindow* window, unsigned index)
    {
        engine::TableViewCell* cell = window->getTableView()->cellAtIndex(index);
        return dynamic_cast<ChatCell*>(cell);
    }

    /// A screen taller than the design screen, for a test that needs one.
    std::unique_ptr<engine::test::OffscreenView> m_tallScreen;
};

TEST_F(ChatWindowsTest, OnlyCodeTwoOpensTheAllianceTab)
{
    // Unknown and negative codes fall back to the kingdom tab instead of failing. Each call lays
    // another window over the earlier ones, and TearDown removes them all.
    for (const int code : {0, 3, 7, -1}) {
        EXPECT_EQ(open(code)->getChannel(), ChatController::kCountry) << code;
    }
    EXPECT_EQ(open(2)->getChannel(), ChatController::kAlliance);
}

TEST_F(ChatWindowsTest, WithoutAnAllianceTheAllianceTabShowsOneJoinPrompt)
{
    // This undoes the alliance that SetUp gave the player. The line filed next is one that the
    // player may no longer see, and opening the page has to drop it.
    WorldData::shared()->playerInfo.setAllianceId("");
    received(ChatController::kAlliance, "200", "left over", now());
    ChatWindow* window = open(2);
    EXPECT_TRUE(ChatController::getInstance()->allianceLines.empty());
    EXPECT_FALSE(window->getEditNode()->isVisible());
    // Leaving the alliance tab must take the prompt away and bring the input line back, since both
    // tabs share the same list container and edit node.
    window->onCountryClick();
    EXPECT_EQ(window->getListContainer()->getChildByTag(ChatWindow::kJoinPromptTag), nullptr);
    EXPECT_TRUE(window->getEditNode()->isVisible());
    // The second click comes while the tab is already open. Counting the children by tag, rather
    // than looking one up, shows a prompt that was added twice.
    window->onUnionClick();
    window->onUnionClick();
    int prompts = 0;
    for (engine::Node* child : window->getListContainer()->getChildren()) {
        prompts += child->getTag() == ChatWindow::kJoinPromptTag ? 1 : 0;
    }
    EXPECT_EQ(prompts, 1);
}

// A text of nothing but spaces and line breaks counts as blank. The refusal queues no request,
// shows exactly one hint and leaves the field as it was, so that nothing typed is lost.
TEST_F(ChatWindowsTest, ABlankTextIsNotSentAndStays)
{
    ChatWindow* window = open(0);
    type(window, "  \n ");
    window->onSendBtnClick();
    EXPECT_TRUE(sent<DceChat>().empty());
    EXPECT_EQ(window->getEditBox()->getText(), "  \n ");
    EXPECT_EQ(tips(), std::vector<std::string>{langText("312")});
}

TEST_F(ChatWindowsTest, ASendShowsAPendingRowThatTheServersCopyReplacesInPlace)
{
    ChatWindow* window = open(0);
    // The text is 20 characters over the limit of 100, so the request must carry the first 100 and
    // drop the rest without refusing the send.
    const std::string longText(120, 'a');
    type(window, longText);
    window->onSendBtnClick();
    const std::vector<DceChat> requests = sent<DceChat>();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].content(), std::string(100, 'a'));
    EXPECT_EQ(requests[0].type(), 0);
    EXPECT_EQ(window->getEditBox()->getText(), "");
    // A reference to the live list, so the checks after the server's copy see the same list that
    // the controller changed.
    ChatLines& lines = ChatController::getInstance()->countryLines;
    ASSERT_EQ(lines.size(), 1U);
    // The pending line carries no user until the server's copy arrives. The row must still count
    // it as the player's own, and so it stands on the player's side at once.
    EXPECT_FALSE(lines[0]->chatInfo.has_user());
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTableView()), 1U);
    ASSERT_NE(row(window, 0), nullptr);
    EXPECT_TRUE(row(window, 0)->isSelf());

    ExChatInfo copy;
    copy.set_type(0);
    copy.set_content(requests[0].content());
    // The copy repeats the random id that the request was sent with, which ties it to the pending
    // line. The list then stays at one line; a copy taken for a new line would make it two.
    copy.set_randomid(requests[0].randomid());
    copy.set_sendtime(now());
    copy.mutable_user()->set_userid("100");
    ChatController::getInstance()->receiveChat(copy);
    EXPECT_EQ(lines.size(), 1U);
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTableView()), 1U);
}

// The request carries the text as typed, while the line filed locally is escaped. Without the
// escaping the player's own row would show "[u]" as underlining until the server's copy replaced
// it.
TEST_F(ChatWindowsTest, TheOwnCopyIsEscapedAsReceivedLinesAre)
{
    ChatWindow* window = open(0);
    type(window, "[u]mine[/u]");
    window->onSendBtnClick();
    ASSERT_EQ(sent<DceChat>().size(), 1U);
    EXPECT_EQ(sent<DceChat>()[0].content(), "[u]mine[/u]");
    const ChatLines& lines = ChatController::getInstance()->countryLines;
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0]->chatInfo.content(), escapeChatMarkup("[u]mine[/u]"));
}

TEST_F(ChatWindowsTest, TheKingdomCoolDownCountsDownAndHoldsASecondLine)
{
    ChatWindow* window = open(0);
    type(window, "hello");
    window->onSendBtnClick();
    EXPECT_EQ(title(window->getSendButton()), "15s");
    EXPECT_FALSE(window->getSendButton()->isEnabled());

    // Moving the last send back by 10 s stands in for waiting: 15 − 10 leaves 5 s. The caption is
    // worked out afresh in onEnterFrame, so that has to be called before the title is read.
    ChatController::getInstance()->lastSendTime = now() - 10;
    window->onEnterFrame(1);
    EXPECT_EQ(title(window->getSendButton()), "5s");
    // Forgets the first send, so that the empty list below speaks of the second one alone.
    clearSent();
    type(window, "again");
    window->onSendBtnClick();
    EXPECT_TRUE(sent<DceChat>().empty());
    // As with a blank text, a send refused by the cool-down leaves the field filled, so the player
    // can send it when the time is up.
    EXPECT_EQ(window->getEditBox()->getText(), "again");
    EXPECT_EQ(tips().back(), langText("100104") + " 5s");

    // The alliance channel has no cool-down.
    window->onUnionClick();
    EXPECT_TRUE(window->getSendButton()->isEnabled());
    EXPECT_EQ(title(window->getSendButton()), langText("100101"));
    type(window, "to the alliance");
    window->onSendBtnClick();
    ASSERT_EQ(sent<DceChat>().size(), 1U);
    EXPECT_EQ(sent<DceChat>()[0].type(), 2);

    // The caption is still "5s" after the alliance line went out, so a send to the alliance does
    // not start the kingdom's cool-down again.
    window->onCountryClick();
    EXPECT_EQ(title(window->getSendButton()), "5s");
    // With exactly 15 s gone nothing remains, and the button is free again: the limit itself no
    // longer holds a line back.
    ChatController::getInstance()->lastSendTime = now() - 15;
    window->onEnterFrame(1);
    EXPECT_TRUE(window->getSendButton()->isEnabled());
    EXPECT_EQ(title(window->getSendButton()), langText("100101"));
}

TEST_F(ChatWindowsTest, ALineLongAfterTheLastGetsATimeHeading)
{
    struct Case {
        int32_t lastAgo;
        bool heading;
    };
    // The world clock stands still, so that the line and the send are exactly as far apart as the case says.
    engine::Clock::set(std::make_unique<engine::SteppedClock>());
    // The destructor puts the real clock back however the test ends, also when an assertion leaves
    // it early. Otherwise the stopped clock would reach the tests that follow.
    struct RealClockAgain {
        ~RealClockAgain() { engine::Clock::set(nullptr); }
    } restore;
    // More than 600 s later starts a heading; exactly 600 s does not, nor does a line into an empty channel.
    for (const Case c : {Case{601, true}, Case{600, false}, Case{-1, false}}) {
        // Needed in each round, since the clock does not move: the send of the round before would
        // otherwise still be in its cool-down and hold this one back.
        resetChat();
        ChatWindow* window = open(0);
        type(window, "now");
        // The earlier line comes just before the send.
        if (c.lastAgo >= 0) {
            // A lastAgo of -1 skips this and leaves the channel empty. With 601 the gap to the
            // send is over 600 s and gives a heading; with 600 it does not.
            received(0, "200", "earlier", now() - c.lastAgo);
        }
        window->onSendBtnClick();
        // The last line is the player's own pending copy, so the heading is settled when the line
        // is filed and does not wait for the server.
        EXPECT_EQ(ChatController::getInstance()->countryLines.back()->showTime, c.heading) << c.lastAgo;
        popups().removeAllPopupView();
    }
}

// The window counts the rows of its open tab alone, but the controller files lines for both
// channels.
TEST_F(ChatWindowsTest, ALineOfTheOtherChannelAddsNoRow)
{
    received(0, "200", "first", now());
    ChatWindow* window = open(2);
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTableView()), 0U);
    received(0, "200", "kingdom line", now());
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTableView()), 0U);
    received(2, "201", "alliance line", now());
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTableView()), 1U);
    window->onCountryClick();
    // Both kingdom lines are there, "first" and "kingdom line": the one that came while the
    // alliance tab was open was filed, though it added no row at the time.
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTableView()), 2U);
}

TEST_F(ChatWindowsTest, ManyLinesRestWithTheNewestInView)
{
    // Enough lines to overflow the list, so that the oldest row has no cell while the newest has
    // one.
    for (int i = 0; i < 40; ++i) {
        received(0, "200", "line " + std::to_string(i), now());
    }
    ChatWindow* window = open(0);
    engine::TableView* table = window->getTableView();
    EXPECT_NE(table->cellAtIndex(39), nullptr) << "the newest row is on show";
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    received(0, "200", "newest", now());
    EXPECT_EQ(window->numberOfCellsInTableView(table), 41U);
    EXPECT_NE(table->cellAtIndex(40), nullptr);
    // The largest container offset is the foot of the list, where it must come to rest again after
    // a line arrives while the page is open.
    EXPECT_FLOAT_EQ(table->getContentOffset().y, table->maxContainerOffset().y);
}

// Once a channel is full, each new line pushes the oldest out and the row count stays the same.
// The count alone therefore tells nothing: every index now means another line, and the cells on
// show have to move along.
TEST_F(ChatWindowsTest, PastWhatAChannelKeepsTheRowsFollowTheNewestLines)
{
    constexpr auto kKept = static_cast<unsigned>(ChatController::kKeptLines);
    for (unsigned i = 0; i < kKept; ++i) {
        received(0, "200", "line " + std::to_string(i), now());
    }
    ChatWindow* window = open(0);
    engine::TableView* table = window->getTableView();
    const ChatLines& lines = ChatController::getInstance()->countryLines;
    /// Every row on show shows the line of its index, and the newest is on show at the foot.
    const auto expectRowsFollowLines = [&](const std::string& newest) {
        EXPECT_EQ(window->numberOfCellsInTableView(table), kKept);
        ASSERT_NE(row(window, kKept - 1), nullptr) << "the newest row is on show";
        EXPECT_EQ(row(window, kKept - 1)->getLine()->plainText, newest);
        for (unsigned i = 0; i < kKept; ++i) {
            if (ChatCell* shown = row(window, i)) {
                // Compares the line objects themselves, not their texts, so a cell that still
                // holds the line formerly at this index is caught. The position check does the
                // same for a cell left standing at its former place.
                EXPECT_EQ(shown->getLine(), lines[i].get()) << i;
                EXPECT_EQ(shown->getPosition(), table->offsetFromIndex(i)) << i;
            }
        }
        EXPECT_FLOAT_EQ(table->getContentOffset().y, table->maxContainerOffset().y);
    };

    received(0, "200", "one more", now());
    ASSERT_EQ(lines.size(), ChatController::kKeptLines);
    EXPECT_EQ(lines.front()->plainText, "line 1");
    expectRowsFollowLines("one more");

    type(window, "mine");
    window->onSendBtnClick();
    ASSERT_EQ(lines.size(), ChatController::kKeptLines) << "the own pending copy counts too";
    expectRowsFollowLines("mine");
    // The server's copy takes the pending one's place, so that no later line is taken for it.
    ExChatInfo copy;
    copy.set_type(0);
    copy.set_content("mine");
    // back() picks the request just sent, whose random id belongs to the pending "mine".
    copy.set_randomid(sent<DceChat>().back().randomid());
    copy.set_sendtime(now());
    copy.mutable_user()->set_userid("100");
    ChatController::getInstance()->receiveChat(copy);
    // A line with a user shows that the copy has replaced the pending one. If it had been added
    // beside it, another old line would have left and the count worked out below would be off by
    // one.
    ASSERT_TRUE(lines.back()->chatInfo.has_user());

    // Several lines while another page lies over this one.
    engine::RefPtr<ChatWindow> hold(window);
    // The window is off the scene but alive through the hold, as when another page covers it. It
    // must catch up with the lines when it is added again.
    window->removeFromParent();
    for (int i = 0; i < 5; ++i) {
        received(0, "200", "while away " + std::to_string(i), now());
    }
    level(scene_level::kPage)->addChild(window);
    EXPECT_EQ(lines.front()->plainText, "line 7");
    expectRowsFollowLines("while away 4");
}

// The window remembers a measured height for each line. Lines come and go for as long as the page
// is open, so heights of lines that have left must go too, or the store would grow without end.
TEST_F(ChatWindowsTest, TheRowHeightsOfLinesTheChannelsLetGoAreForgotten)
{
    constexpr auto kKept = static_cast<unsigned>(ChatController::kKeptLines);
    for (unsigned i = 0; i < kKept; ++i) {
        received(0, "200", "line " + std::to_string(i), now());
    }
    received(2, "201", "an alliance line", now());
    ChatWindow* window = open(0);
    const ChatController* chat = ChatController::getInstance();
    // Counts the lines that both channels hold at the moment of the call, since a height may be
    // kept for a line of either tab. It has to be called anew after each change.
    const auto held = [chat] { return chat->countryLines.size() + chat->allianceLines.size(); };
    ASSERT_GT(window->measuredRowCount(), 0U);

    // One line in and one out at a time, as the rows on show follow.
    for (int i = 0; i < 40; ++i) {
        // The channel is full, so each of the 40 lines lets an old one go. Heights that were only
        // added would now exceed the number of lines held.
        received(0, "200", "newer " + std::to_string(i), now());
    }
    EXPECT_LE(window->measuredRowCount(), held()) << "no height is kept for a line that is gone";

    // Many at once while another page lies over the window: the rows are laid out afresh.
    engine::RefPtr<ChatWindow> hold(window);
    window->removeFromParent();
    for (int i = 0; i < 60; ++i) {
        received(0, "200", "while away " + std::to_string(i), now());
    }
    level(scene_level::kPage)->addChild(window);
    EXPECT_LE(window->measuredRowCount(), held());

    // The other channel's lines keep theirs while they are held: the alliance tab measures its own line and keeps
    // every height of the country's.
    const size_t countryMeasured = window->measuredRowCount();
    // The list needs each row's height to know its length and the rows' places, so rows out of
    // view are measured as well.
    ASSERT_EQ(countryMeasured, chat->countryLines.size()) << "every country row on the list is measured";
    window->onUnionClick();
    // The alliance holds one line here, so the store grows by exactly one. A smaller number would
    // mean that changing the tab had thrown the kingdom's heights away.
    EXPECT_EQ(window->measuredRowCount(), countryMeasured + chat->allianceLines.size());
}

TEST_F(ChatWindowsTest, TheKeyboardLiftsTheInputLineAndAnIncompleteNoticeCountsAsHidden)
{
    ChatWindow* window = open(0);
    // Where the input line and the list rest is noted first, because the keyboard's height is
    // added to these places and does not replace them.
    const float base = window->getEditNode()->getPositionY();
    const float listBase = window->getTableView()->getPositionY();
    auto* shown = engine::Dictionary::create();
    shown->setObject(engine::Float::create(300.5F), "height");
    shown->setObject(engine::Bool::create(false), "isHide");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(ChatWindow::kKeyboardNotice,
                                                                                         shown);
    // The height 300.5 is cut to the whole number 300, and the input line and the list rise by
    // that same amount.
    EXPECT_EQ(window->getKeyboardHeight(), 300);
    EXPECT_FLOAT_EQ(window->getEditNode()->getPositionY(), base + 300);
    EXPECT_FLOAT_EQ(window->getTableView()->getPositionY(), listBase + 300);

    auto* partial = engine::Dictionary::create();
    // This notice says that the keyboard is not hidden but gives no height. The window has nothing
    // to lift by, so it goes back to 0 and does not stay at the former 300.
    partial->setObject(engine::Bool::create(false), "isHide");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(ChatWindow::kKeyboardNotice,
                                                                                         partial);
    EXPECT_EQ(window->getKeyboardHeight(), 0);
    EXPECT_FLOAT_EQ(window->getEditNode()->getPositionY(), base);
}

// The built layout's field stands at (12, 147), 440 × 82, anchored at its top-left, in an input node at the origin:
// its place taken in its own space lies at (24, 212), so the text's top is 212 − 41 − 40.
constexpr engine::Vec2 kFieldCorner{24, 212};
// Half of the field's height of 82 is the 41 in the sum. The page's ban notice stands at this
// height as well; the board's stands 8 lower.
constexpr float kTextTop = 131;
constexpr float kFieldWidth = 440;
/// The edit box's text starts this far inside its rectangle.
constexpr float kEditTextInset = 3;

/// The ban notice that stands in for the input line.
engine::LabelTTF* banNotice(engine::Node* editNode, const std::string& text)
{
    // Looks for the label by its text, since other labels may lie in the same node. Null means
    // that no child label carries the text.
    for (engine::Node* child : editNode->getChildren()) {
        auto* label = dynamic_cast<engine::LabelTTF*>(child);
        if (label && label->getString() == text) {
            return label;
        }
    }
    return nullptr;
}

TEST_F(ChatWindowsTest, TheInputLineAndTheListStandWhereTheFieldAndTheListNodeSay)
{
    ChatWindow* window = open(0);
    OSEditBox* box = window->getEditBox();
    ASSERT_NE(box, nullptr);
    // 24 − 5 + 3 gives 22: the box starts 5 to the left of the field's corner, and its text starts
    // 3 inside the box.
    EXPECT_FLOAT_EQ(box->getLabel()->getPositionX(), kFieldCorner.x - 5 + kEditTextInset);
    EXPECT_FLOAT_EQ(box->getLabel()->getPositionY(), kTextTop);
    EXPECT_FLOAT_EQ(box->getLabel()->getDimensions().width, kFieldWidth - 20);
    const float line = box->getlineHeight() * 2;
    // The input area is as high as two lines of the edit box's text plus a margin of 10, so it
    // follows the font and is not a fixed number.
    EXPECT_FLOAT_EQ(window->getInputArea()->getPreferredSize().height, line + 10);
    const engine::Vec2 listPos = window->getListContainer()->getPosition();
    EXPECT_FLOAT_EQ(window->getTableView()->getPositionX(), listPos.x);
    EXPECT_FLOAT_EQ(window->getTableView()->getPositionY(), listPos.y - 110);

    // The notice is set before the second window is opened, because a window decides between an
    // edit box and a ban notice when it is built. The area is then a fixed 50 high.
    ChatController::getInstance()->banNotice = "Banned until tomorrow";
    ChatWindow* banned = open(0);
    engine::LabelTTF* notice = banNotice(banned->getEditNode(), "Banned until tomorrow");
    ASSERT_NE(notice, nullptr);
    EXPECT_FLOAT_EQ(notice->getPositionX(), kFieldCorner.x + 5);
    EXPECT_FLOAT_EQ(notice->getPositionY(), kTextTop);
    EXPECT_FLOAT_EQ(banned->getInputArea()->getPreferredSize().height, 50);
}

TEST_F(ChatWindowsTest, TheListFollowsTheScreenHeightAndThePageShadeCoversTheScreen)
{
    // The size at the fixture's own screen is the measure for both rounds below, where only the
    // difference in screen height may change the list.
    const float baseHeight = open(0)->getListContainer()->getContentSize().height;
    const float baseScreen = engine::Director::getInstance().getWinSize().height;
    // The window built for the old screen has to go before the director is given another view.
    popups().removeAllPopupView();
    // Taller screens lengthen the list and shorter ones shorten it, by the difference alone.
    for (const int height : {852 + 284, 800}) {
        SCOPED_TRACE(height);
        auto screen = std::make_unique<engine::test::OffscreenView>(640, height);
        ASSERT_TRUE(screen->isReady());
        // The director keeps a plain pointer, so the member takes the screen over to keep it alive
        // after this block. In the second round the move destroys the first screen, which is why
        // the director must have been given the new one before.
        engine::Director::getInstance().setOpenGLView(screen.get());
        m_tallScreen = std::move(screen);
        // Opened as the game opens it.
        ChatWindow* window = open(0);
        // The expected height is the first one plus the change in the screen's height. A list 600
        // high on a screen of 852 would be 884 high at 1136 and 548 at 800.
        EXPECT_FLOAT_EQ(window->getListContainer()->getContentSize().height,
                        baseHeight + static_cast<float>(height) - baseScreen);
        engine::Node* shade = window->getColorShowLayer();
        ASSERT_NE(shade, nullptr);
        const engine::Rect box = shade->boundingBox();
        // The shade's box is given in the window's space, and the window may stand anywhere. Both
        // corners are therefore turned into world space before they are compared with the screen's
        // edges.
        const engine::Vec2 low = window->convertToWorldSpace(box.origin);
        const engine::Vec2 high = window->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
        EXPECT_FLOAT_EQ(low.y, 0);
        EXPECT_GE(high.y, static_cast<float>(height)) << "no band at the top is left unshaded";
        popups().removeAllPopupView();
    }
}

// The ban notice takes the place of the edit box, so there is none. The send handler can still be
// called and has to do without the box and queue nothing.
TEST_F(ChatWindowsTest, ABannedPlayerHasNoInputAndSendingDoesNothing)
{
    ChatController::getInstance()->banNotice = "Banned until tomorrow";
    ChatWindow* window = open(0);
    EXPECT_EQ(window->getEditBox(), nullptr);
    EXPECT_FALSE(window->getSendButton()->isEnabled());
    window->onSendBtnClick();
    EXPECT_TRUE(sent<DceChat>().empty());
}

// --- rows ------------------------------------------------------------------------------------------------------------

class ChatRowTest : public ChatWindowsTest {
protected:
    // Builds a line by hand, outside the controller, so its text is not escaped and it belongs to
    // no channel. An empty uid leaves the user unset, which makes it a pending line of the
    // player's own.
    ChatStructure* line(const std::string& uid, const std::string& text, int subtype = 0)
    {
        engine::RefPtr<ChatStructure> made = ChatStructure::create();
        // Gives back the reference that create() handed over, so that the RefPtr and the list it
        // is put into are the line's owners.
        made->release();
        made->chatInfo.set_subtype(subtype);
        made->chatInfo.set_content(text);
        if (!uid.empty()) {
            made->chatInfo.mutable_user()->set_userid(uid);
            made->chatInfo.mutable_user()->set_nickname("Kay");
        }
        held.push_back(made);
        return made;
    }
    // Keeps the lines of a test alive, as cells and menus are given plain pointers to them. The
    // fixture's members outlive TearDown, so the windows are gone before their lines.
    ChatLines held;
};

TEST_F(ChatRowTest, TheBubbleFitsTheMessageAndGrowsWhenItWraps)
{
    // The bubble is the text's width plus 40, and 55 high for a text no higher than 40; a higher text adds its
    // height less 28, and wraps at 350.
    ChatCell* cell = ChatCell::create();
    cell->setData(line("200", "Hi"));
    // A short text does not wrap, so its own width is the natural one and the bubble is 40 wider.
    const float natural = cell->getMsgLabel()->getContentSize().width;
    EXPECT_FLOAT_EQ(cell->getBubble()->getPreferredSize().width, natural + 40);
    EXPECT_FLOAT_EQ(cell->getBubble()->getPreferredSize().height, 55);

    cell->setData(line("200", std::string(400, 'w')));
    const engine::Size wrapped = cell->getMsgLabel()->getContentSize();
    // The heights below mean something only if the text really wrapped, so the test stops here if
    // it did not. A text 100 high would add 100 − 28 = 72 and give a bubble of 127.
    ASSERT_GT(wrapped.height, 40);
    EXPECT_FLOAT_EQ(cell->getExtraHeight(), wrapped.height - 28);
    EXPECT_FLOAT_EQ(cell->getBubble()->getPreferredSize().height, 55 + cell->getExtraHeight());
    EXPECT_LE(cell->getBubble()->getPreferredSize().width, 350 + 40);
}

TEST_F(ChatRowTest, TheNameCarriesTheAllianceTagAndOwnLinesEndAtTheRightEdge)
{
    ChatCell* cell = ChatCell::create();
    ChatStructure* tagged = line("200", "hello");
    tagged->chatInfo.mutable_alliancedata()->set_id(41);
    tagged->chatInfo.mutable_alliancedata()->set_abbrname("ABC");
    cell->setData(tagged);
    EXPECT_EQ(cell->getNameLabel()->getString(), "(ABC) Kay");
    const float plainX = cell->getNameLabel()->getPositionX();

    ChatStructure* untagged = line("200", "hello");
    // This line has an abbreviation but no alliance id, and the name then stands without a tag:
    // the id decides, not the abbreviation. The VIP mark takes its room before the name, which
    // moves right by kVipOffset.
    untagged->chatInfo.mutable_alliancedata()->set_abbrname("ABC");
    untagged->chatInfo.mutable_user()->set_vip("VIP 3");
    cell->setData(untagged);
    EXPECT_EQ(cell->getNameLabel()->getString(), "Kay");
    EXPECT_FLOAT_EQ(cell->getNameLabel()->getPositionX(), plainX + ChatCell::kVipOffset);

    ChatCell* own = ChatCell::create();
    own->setData(line("", "pending"));
    EXPECT_TRUE(own->isSelf());
    EXPECT_EQ(own->getNameLabel()->getString(), "Aldwin");
    // The player's own name is set so that its right end is fixed, whatever its length. The check
    // therefore adds the label's width to its position instead of comparing where it starts.
    const float end = own->getNameLabel()->getPositionX() + own->getNameLabel()->getContentSize().width;
    EXPECT_FLOAT_EQ(end, plainX + ChatCell::kOwnNameEdge);
}

TEST_F(ChatRowTest, SharedReportsCarryTheMarkAndNoticesTheirOwnBubble)
{
    struct Case {
        int subtype;
        bool mark;
        bool underline;
    };
    ChatCell* cell = ChatCell::create();
    // One cell is used for all cases, as the table uses its cells again. Subtype 7 comes right
    // after 8, so a mark left over from the line before would show up there.
    for (const Case c : {Case{0, false, false}, Case{4, true, true}, Case{5, true, true}, Case{6, true, false},
                         Case{8, true, false}, Case{7, false, false}}) {
        cell->setData(line("200", "text", c.subtype));
        EXPECT_EQ(cell->hasMailIcon(), c.mark) << c.subtype;
        // rfind with start 0 matches only at the beginning of the text, so this asks whether the
        // message opens with the underline markup.
        EXPECT_EQ(cell->getMsgLabel()->getString().rfind("[u]", 0) == 0, c.underline) << c.subtype;
    }
}

TEST_F(ChatRowTest, TheMailIconStandsBesideTheBubbleOfItsSide)
{
    ChatCell* cell = ChatCell::create();
    // Going from an own line to another player's in the same cell also shows that the icon changes
    // sides.
    for (const bool own : {true, false}) {
        cell->setData(line(own ? "100" : "200", "see this", 4));
        ASSERT_EQ(cell->isSelf(), own);
        ASSERT_NE(cell->getMailIcon(), nullptr);
        const float bubbleX = cell->getBubble()->getPositionX();
        const float width = cell->getBubble()->getPreferredSize().width;
        const engine::Vec2 at = cell->getMailIcon()->getPosition();
        // An own bubble reaches to the left from its position and another player's to the right.
        // With a width of 200, an own bubble at 500 puts the icon at 330, and another's at 100
        // puts it at 450.
        EXPECT_FLOAT_EQ(at.x, own ? bubbleX - width + 30 : bubbleX + width + 150) << own;
        EXPECT_FLOAT_EQ(at.y, 50) << own;
    }
}

TEST_F(ChatRowTest, ASharedScoutReportOpensWithItsContent)
{
    ChatCell* cell = ChatCell::create();
    cell->setData(line("200", "scouted", 5));
    auto* outcome = engine::Dictionary::create();
    // The result "1" stands one level down, under "user". The window can name the right outcome
    // only if the whole reply is passed on to the mail.
    outcome->setObject(engine::String::create("1"), "result");
    auto* reply = engine::Dictionary::create();
    reply->setObject(outcome, "user");
    reply->setObject(engine::String::create("1767000000"), "createTime");
    cell->onReadDetectRepMailSuccess(reply);

    auto* window = dynamic_cast<MailContentWindow*>(popups().getCurrentPopupView());
    ASSERT_NE(window, nullptr);
    MailDataInfo* mail = window->getMail();
    EXPECT_EQ(mail->type, mail_type::kScout);
    // The mail holds the very dictionary of the reply and not an extract, so the content window
    // can read any part of the report from it.
    EXPECT_EQ(mail->detectInfo.getObject(), reply);
    EXPECT_EQ(MailContentWindow::resultLineOf(mail).key, "160800") << "a successful scout, not a failed one";
    EXPECT_FALSE(window->canTurnPage());
}

TEST_F(ChatRowTest, TheTimeHeadingShowsTheHourTodayAndTheDateBefore)
{
    ChatCell* cell = ChatCell::create();
    ChatStructure* today = line("200", "x");
    today->showTime = true;
    today->chatInfo.set_sendtime(now());
    cell->setData(today);
    EXPECT_TRUE(cell->getTimeBg()->isVisible());
    EXPECT_EQ(cell->getTimeLabel()->getString(), RVUsualMeths::timeStampToHour(now()));
    const float withHeading = cell->getExtraHeight();

    ChatStructure* earlier = line("200", "x");
    earlier->showTime = true;
    // Three days of 86400 s each, which is clearly before today at any hour the test runs.
    earlier->chatInfo.set_sendtime(now() - 3 * 86400);
    cell->setData(earlier);
    EXPECT_EQ(cell->getTimeLabel()->getString(), RVUsualMeths::timeStampToDHM(now() - 3 * 86400));

    // No send time is set on this line. The heading shows "..." in that case, not a date worked
    // out from zero.
    ChatStructure* unknown = line("200", "x");
    unknown->showTime = true;
    cell->setData(unknown);
    EXPECT_EQ(cell->getTimeLabel()->getString(), "...");

    // The same cell without a heading must give its extra height back by exactly kTimeExtra.
    // Otherwise a cell used again would leave a gap above its bubble.
    cell->setData(line("200", "x"));
    EXPECT_FALSE(cell->getTimeBg()->isVisible());
    EXPECT_FLOAT_EQ(cell->getExtraHeight(), withHeading - ChatCell::kTimeExtra);
}

TEST_F(ChatWindowsTest, APortraitTapOpensTheSendersProfileAndAPendingLineTheOwn)
{
    // Taps the middle of the portrait, given in world space because touches arrive so. The touch
    // has to be claimed in onTouchBegan before its end means anything. An ASSERT in here leaves
    // only the lambda, so the checks after the call still run.
    const auto tapPortrait = [](ChatCell* cell) {
        ASSERT_NE(cell, nullptr);
        engine::Node* area = cell->getPortraitArea();
        const engine::Size size = area->getContentSize();
        engine::Touch touch(0, area->convertToWorldSpace({size.width / 2, size.height / 2}));
        ASSERT_TRUE(cell->onTouchBegan(&touch, nullptr));
        cell->onTouchEnded(&touch, nullptr);
    };
    received(0, "200", "hello", now());
    ChatWindow* window = open(0);
    tapPortrait(row(window, 0));
    ASSERT_EQ(sent<DceGetUserInfo>().size(), 1U);
    EXPECT_EQ(sent<DceGetUserInfo>()[0].userid(), "200");

    clearSent();
    type(window, "mine");
    window->onSendBtnClick();
    // Row 0 is the received line, so the pending one is row 1. It has no user to ask the server
    // about, and the player's own profile needs no request.
    tapPortrait(row(window, 1));
    EXPECT_TRUE(sent<DceGetUserInfo>().empty()) << "a pending line is the player's own: no one is asked for";
}

// --- the sender menu -------------------------------------------------------------------------------------------------

TEST_F(ChatRowTest, TheMenuUnblocksABlockedSenderAndBlocksAnother)
{
    // The block list belongs to the shared world data. No other test here uses this uid, so the
    // entry cannot change what they see.
    ChatStructure* blocked = line("900000001", "x");
    auto* entry = engine::Dictionary::create();
    entry->setObject(engine::String::create("900000001"), "uid");
    entry->setObject(engine::String::create("Grumbleweed"), "name");
    WorldData::shared()->chatBlockList.plusToList(entry);
    ChatFuncNewWindow* menu = ChatFuncNewWindow::create(0, blocked, centre(), "");
    popups().addPopupView(menu, false, true, nullptr);
    EXPECT_EQ(title(menu->getBlockButton()), langText("110701"));
    menu->onBlockBtnClick();
    ASSERT_EQ(sent<DceBanUserChat>().size(), 1U);
    // One request serves both ways: type 2 lifts a block and type 1, further down, sets one. The
    // button's caption and the type sent must agree.
    EXPECT_EQ(sent<DceBanUserChat>()[0].type(), 2);
    EXPECT_EQ(sent<DceBanUserChat>()[0].taruid(), "900000001");

    clearSent();
    ChatFuncNewWindow* other = ChatFuncNewWindow::create(0, line("200", "x"), centre(), "");
    popups().addPopupView(other, false, true, nullptr);
    EXPECT_EQ(title(other->getBlockButton()), langText("100108"));
    other->onBlockBtnClick();
    ASSERT_EQ(sent<DceBanUserChat>().size(), 1U);
    EXPECT_EQ(sent<DceBanUserChat>()[0].type(), 1);
}

// The handler closes all the windows, its own menu among them, before the mail request can be
// checked. The sender's uid must therefore not depend on the menu or its line being there
// afterwards.
TEST_F(ChatRowTest, WritingToTheSenderClosesEveryWindowAndStillKnowsWhoToWrite)
{
    ChatFuncNewWindow* menu = ChatFuncNewWindow::create(0, line("200", "x"), centre(), "");
    popups().addPopupView(menu, false, true, nullptr);
    menu->onMailBtnClick();
    EXPECT_EQ(popups().getCurrentPopupView(), nullptr);
    ASSERT_EQ(sent<DceMailOpt>().size(), 1U);
    EXPECT_EQ(sent<DceMailOpt>()[0].taruserid(), "200");
}

TEST_F(ChatRowTest, TheMenuOfALineThatTheChannelLetsGoMeanwhileStillNamesItsSender)
{
    received(0, "300", "the oldest", now());
    // Counting starts at 1, because the line from "300" already fills the first place. The channel
    // is then exactly full and the next line pushes that one out.
    for (size_t i = 1; i < ChatController::kKeptLines; ++i) {
        received(0, "200", "line " + std::to_string(i), now());
    }
    const ChatLines& lines = ChatController::getInstance()->countryLines;
    // The menu gets a plain pointer to a line that the channel owns. It has to keep the line, or
    // what it needs of it, for itself, since the channel drops it while the menu is open.
    ChatFuncNewWindow* menu = ChatFuncNewWindow::create(0, lines.front().get(), centre(), "");
    popups().addPopupView(menu, false, true, nullptr);
    received(0, "200", "one more", now());
    ASSERT_EQ(lines.front()->plainText, "line 1") << "the line under the menu has left the channel";
    menu->onBlockBtnClick();
    ASSERT_EQ(sent<DceBanUserChat>().size(), 1U);
    EXPECT_EQ(sent<DceBanUserChat>()[0].taruid(), "300");
}

// Two things must hold together: the player leads the own alliance, and the board is that
// alliance's. The leader of 41 gets no button on the board of 42. The menus are only created and
// not shown, so this is settled by create().
TEST_F(ChatRowTest, OnTheBoardOnlyTheLeaderOfItsAllianceSeesTheBanButton)
{
    WorldData::shared()->playerInfo.alliance.leaderUid = "555";
    ChatFuncNewWindow* member = ChatFuncNewWindow::create(3, line("200", "x"), centre(), "41");
    EXPECT_FALSE(member->getBlockButton()->isVisible());
    WorldData::shared()->playerInfo.alliance.leaderUid = "100";
    ChatFuncNewWindow* leader = ChatFuncNewWindow::create(3, line("200", "x"), centre(), "41");
    EXPECT_TRUE(leader->getBlockButton()->isVisible());
    ChatFuncNewWindow* elsewhere = ChatFuncNewWindow::create(3, line("200", "x"), centre(), "42");
    EXPECT_FALSE(elsewhere->getBlockButton()->isVisible());
}

// --- the comment board -----------------------------------------------------------------------------------------------

class CommentBoardTest : public ChatWindowsTest {
protected:
    // Opening the board already queues requests, so a test that counts its own requests calls
    // clearSent() after this.
    AllianceCommentWindow* board()
    {
        AllianceCommentWindow* window = AllianceCommentWindow::create(AllianceCommentWindow::kBoardChannel, "41");
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, false, false, false);
        return window;
    }

    static void comment(const std::string& text)
    {
        ExChatInfo line;
        line.set_type(ChatController::kComment);
        line.set_content(text);
        line.set_sendtime(WorldData::shared()->getsTimeStamp());
        line.mutable_user()->set_userid("200");
        // The alliance id files the comment under the board "41"; the sender's uid plays no part
        // in that.
        line.mutable_alliancedata()->set_id(41);
        ChatController::getInstance()->receiveChat(line);
    }

    // The types of the queued alliance requests in the order of sending, so that a test can check
    // order and number at once.
    static std::vector<int> operations()
    {
        std::vector<int> types;
        for (const DceAllianceOpt& request : sent<DceAllianceOpt>()) {
            types.push_back(request.type());
        }
        return types;
    }
};

// The board holds no sheet of its own: its rows' bubbles lie in the common sheet.
TEST_F(CommentBoardTest, TheBoardLoadsNoSheetOfTheChatPage)
{
    const std::string sheet = fmt::format("Zpv_Common/Zpv_Common_{}.plist", ChatWindow::kCommonSheet);
    // The count is compared with the one before opening, not with zero, as other windows may have
    // loaded the sheet already.
    const int before = RVReloadRes::getLoadCount(sheet);
    board();
    EXPECT_EQ(RVReloadRes::getLoadCount(sheet), before);
}

TEST_F(CommentBoardTest, OpeningFetchesTheBansOnceAndTheBoard)
{
    board();
    // 61 asks for the bans and 66 for the board's comments. Comparing the whole list shows that
    // each goes out once and in this order.
    EXPECT_EQ(operations(), (std::vector<int>{61, 66}));
}

TEST_F(CommentBoardTest, ACommentIsCutBlankOnesAreRefusedAndTheCoolDownIsShared)
{
    AllianceCommentWindow* window = board();
    clearSent();
    window->getEditBox()->setText(" \n ");
    window->onSendBtnClick();
    EXPECT_TRUE(sent<DceAllianceOpt>().empty());
    EXPECT_EQ(tips().back(), langText("312"));

    // As on the chat page, a text over 100 characters is cut and sent, not refused.
    window->getEditBox()->setText(std::string(150, 'c'));
    window->onSendBtnClick();
    ASSERT_EQ(sent<DceAllianceOpt>().size(), 1U);
    EXPECT_EQ(sent<DceAllianceOpt>()[0].type(), 65);
    EXPECT_EQ(sent<DceAllianceOpt>()[0].strcontents(), std::string(100, 'c'));
    EXPECT_EQ(title(window->getSendButton()), "15s");
    // Unlike the chat page, the board files no copy of its own on sending; a comment appears when
    // the server passes it on.
    EXPECT_TRUE(ChatController::getInstance()->getAllianCommentByID("41").empty()) << "no pending copy";

    clearSent();
    // This is the same last send time that the chat page uses, so a line sent in either place
    // holds back the other. Again 15 − 10 leaves 5 s.
    ChatController::getInstance()->lastSendTime = now() - 10;
    window->getEditBox()->setText("again");
    window->onSendBtnClick();
    EXPECT_TRUE(sent<DceAllianceOpt>().empty());
    EXPECT_EQ(tips().back(), langText("100104") + " 5s");
    EXPECT_EQ(window->getEditBox()->getText(), "again");
}

TEST_F(CommentBoardTest, OnlyCommentsOfThisBoardAddRows)
{
    AllianceCommentWindow* window = board();
    comment("first");
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTableView()), 1U);
    received(0, "200", "a kingdom line", now());
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTableView()), 1U);
}

TEST_F(CommentBoardTest, TheBoardRidesOnTheKeyboardAsThePageDoes)
{
    AllianceCommentWindow* window = board();
    const float base = window->getEditNode()->getPositionY();
    // A platform side may hand its numbers over as whole numbers or as text.
    auto* shown = engine::Dictionary::create();
    // The height as an Integer and "isHide" as the text "false" must read like the Float and Bool
    // of the page's test. Text taken as true merely because it is not empty would leave the input
    // line down.
    shown->setObject(engine::Integer::create(240), "height");
    shown->setObject(engine::String::create("false"), "isHide");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(ChatWindow::kKeyboardNotice,
                                                                                         shown);
    EXPECT_FLOAT_EQ(window->getEditNode()->getPositionY(), base + 240);
    auto* hidden = engine::Dictionary::create();
    hidden->setObject(engine::String::create("240"), "height");
    // The notice still gives a height of 240, but "isHide" wins and the lift is 0.
    hidden->setObject(engine::Bool::create(true), "isHide");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(ChatWindow::kKeyboardNotice,
                                                                                         hidden);
    EXPECT_FLOAT_EQ(window->getEditNode()->getPositionY(), base);
    // A notice without "isHide" is read as not hidden.
    auto* heightOnly = engine::Dictionary::create();
    heightOnly->setObject(engine::Float::create(180), "height");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(ChatWindow::kKeyboardNotice,
                                                                                         heightOnly);
    EXPECT_FLOAT_EQ(window->getEditNode()->getPositionY(), base + 180);
}

TEST_F(CommentBoardTest, TheBoardsInputLineStandsAsThePagesWithItsOwnMargins)
{
    AllianceCommentWindow* window = board();
    OSEditBox* box = window->getEditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->getLabel()->getPositionX(), kFieldCorner.x - 5 + kEditTextInset);
    EXPECT_FLOAT_EQ(box->getLabel()->getPositionY(), kTextTop);
    EXPECT_FLOAT_EQ(box->getLabel()->getDimensions().width, kFieldWidth - 20);
    // The board leaves a margin of 20 around the two text lines, where the chat page leaves 10.
    EXPECT_FLOAT_EQ(window->getInputArea()->getPreferredSize().height, box->getlineHeight() * 2 + 20);
    const engine::Vec2 listPos = window->getListContainer()->getPosition();
    EXPECT_FLOAT_EQ(window->getTableView()->getPositionX(), listPos.x);
    EXPECT_FLOAT_EQ(window->getTableView()->getPositionY(), listPos.y - 110);

    // As on the page, the notice must be in place before the window is built. It then stands at 24
    // + 5 = 29 across and 131 − 8 = 123 up.
    ChatController::getInstance()->banNotice = "Banned until tomorrow";
    AllianceCommentWindow* banned = board();
    engine::LabelTTF* notice = banNotice(banned->getEditNode(), "Banned until tomorrow");
    ASSERT_NE(notice, nullptr);
    EXPECT_FLOAT_EQ(notice->getPositionX(), kFieldCorner.x + 5);
    EXPECT_FLOAT_EQ(notice->getPositionY(), kTextTop - 8);
}

TEST_F(CommentBoardTest, ABoardBroughtBackFromUnderAPageTakesItsListAfresh)
{
    AllianceCommentWindow* window = board();
    comment("before");
    engine::RefPtr<AllianceCommentWindow> hold(window);
    // Taking the window off the scene drops the board's cached list, although the window itself
    // lives on through the hold.
    window->removeFromParent();
    EXPECT_TRUE(ChatController::getInstance()->commentLists.count("41") == 0) << "the cache goes with the screen";
    clearSent();
    // Adding the window again makes it ask for the board once more. The list starts empty, so
    // "before" is gone until the server's reply brings it back.
    level(scene_level::kPage)->addChild(window);
    ASSERT_FALSE(operations().empty());
    EXPECT_EQ(operations().back(), 66) << "the board is asked for again";
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTableView()), 0U);
    comment("after");
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTableView()), 1U);
}

TEST_F(CommentBoardTest, AReplyForABoardClosedBeforeItCameLeavesNoBoardBehind)
{
    ChatController* chat = ChatController::getInstance();
    // The shared reset leaves the comment lists alone, so this starts the test with none from an
    // earlier one.
    chat->purgeAccountData();
    const auto answer = [](const std::vector<std::string>& texts) {
        DseAllianceOpt reply;
        reply.set_type(AllianceOp::Comments);
        for (const std::string& text : texts) {
            ExAlnComment& comment = *reply.add_comment();
            comment.set_userid("200");
            comment.set_name("Harwick");
            comment.set_content(text);
            comment.set_alnid(41);
        }
        // The partial form serializes even if a required field is left unset, so the reply needs
        // just the fields this test is about.
        std::string body = reply.SerializePartialAsString();
        // Hands the bytes to the entrance for server messages, so parsing and dispatch are tested
        // too, not just the controller's handling.
        DataManager::HandleMessage(kMessageId<DseAllianceOpt>, 0, static_cast<unsigned int>(body.size() + 6), body);
    };
    // Before its first draw and while it shows, the board takes the reply.
    AllianceCommentWindow* window = board();
    answer({"second", "first"});
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTableView()), 2U);
    run(0.1F);
    answer({"third"});
    // The second reply adds its one comment to the two already there: it extends the list and does
    // not replace it.
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTableView()), 3U);

    popups().removeAllPopupView();
    // Closing the board takes its list away, so a reply that comes later finds no entry to fill
    // and must not create one.
    ASSERT_EQ(chat->commentLists.count("41"), 0U);
    answer({"late", "later"});
    EXPECT_EQ(chat->commentLists.count("41"), 0U) << "nothing shows the board any more";
    // So the alliance's pushed comments fill a board that no window shows, which keeps only its newest.
    for (size_t i = 0; i < ChatController::kKeptLines + 1; ++i) {
        comment("pushed");
    }
    ASSERT_EQ(chat->commentLists.count("41"), 1U);
    // One comment more than the limit was pushed, so the oldest has gone and the board stays at
    // kKeptLines, as the chat channels do.
    EXPECT_EQ(chat->commentLists.at("41").size(), ChatController::kKeptLines);
}

} // namespace
} // namespace testing_popup
