// The veteran's mailbox on the sandbox: the HUD's mail button opens the reports with their unread badge and the
// seeded mails newest first, their contents fetched once; the system tab pages until the server has no more; a row
// swiped open is deleted through its button, and a kept one refuses it; a neighbours' invitation is answered from its
// letter.
#include "host/NodeQuery.h"
#include "journeys/VeteranCity.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "controller/mail/PostControllerParts.h"
#include "event/schema/RequestOperations.h"
#include "model/MailDataInfo.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "view/popup/mail/MailContentWindow.h"
#include "view/popup/mail/MailDialogWindow.h"
#include "view/popup/mail/MailTitleCell.h"
#include "view/popup/mail/MailsCell.h"
#include "view/popup/mail/MailsPopUpWindow.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "DceAllianceOpt.pb.h"
#include "DceChat.pb.h"
#include "DceMailOpt.pb.h"
#include "DseMailOpt.pb.h"

#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <algorithm>
#include <string>
#include <vector>

namespace journey {
namespace {

// Upper bound for the polling waits below: a condition that turns true earlier ends the wait at
// once, so a larger value only slows failures. The plain wait() calls are fixed pauses and do not
// depend on it.
constexpr double kReplySeconds = 5;

// Shared steps for the mailbox tests. Each test enters the city first, then opens the mailbox. The
// helpers look windows and rows up anew on each call instead of storing them, because the list can
// rebuild its cells after a reload or a delete.
class MailJourney : public VeteranCityJourney {
protected:
    MailJourney() : VeteranCityJourney("mail") {}

    // Null when no such window is found, since the cast passes null through. Polling conditions
    // therefore test the result before using it.
    MailsPopUpWindow* mailbox() { return dynamic_cast<MailsPopUpWindow*>(player().find("MailsPopUpWindow")); }

    /// The rows on show, top to bottom, the loading-more row left out.
    std::vector<MailsCell*> rows()
    {
        // An empty result also stands for a closed mailbox, so a condition may poll rows() before
        // the window is up.
        std::vector<MailsCell*> found;
        MailsPopUpWindow* window = mailbox();
        if (!window) {
            return found;
        }
        engine::TableView* table = window->getTableView();
        // The bound is the number of mails, which leaves the loading-more row out. An index
        // without a cell gives null and is skipped, so the result can be shorter than the key
        // list: seven mails may yield only the four or more rows that fit.
        for (unsigned i = 0; i < window->getKeyList()->count(); ++i) {
            if (auto* row = dynamic_cast<MailsCell*>(table->cellAtIndex(i)); row && row->getMail()) {
                found.push_back(row);
            }
        }
        return found;
    }

    /// Opens the mailbox from the HUD and waits for its list.
    MailsPopUpWindow* openMailbox()
    {
        // These are EXPECTs because the ASSERT macros return without a value and cannot be used in
        // a function that returns one. A caller has to check the returned pointer itself.
        EXPECT_TRUE(player().tap("m_mailBG"));
        EXPECT_TRUE(player().waitFor("MailsPopUpWindow", kReplySeconds));
        // The rows must be there as well as the loading be over, so this helper suits only a
        // mailbox whose first tab holds at least one mail. An empty tab would run into the
        // timeout.
        EXPECT_TRUE(player().runUntil([&] { return mailbox() && !mailbox()->isContentLoading() && !rows().empty(); },
                                      kReplySeconds));
        player().wait(1);
        return mailbox();
    }

    // Requests of one operation that the sandbox has received so far. The total only grows, so
    // tests mostly take it before an action and expect that number plus one. The cast to int lets
    // it be compared with those int snapshots.
    int count(int op) { return static_cast<int>(server().count<DceMailOpt>(op)); }

    // Searches only the rows that have a cell, so null means the mail is either gone or not on
    // show.
    MailsCell* rowOf(const std::string& uid)
    {
        for (MailsCell* row : rows()) {
            if (row->getMail()->uid == uid) {
                return row;
            }
        }
        return nullptr;
    }

    /// Whether a floating hint with the text comes up on the screen.
    bool hintShows(const std::string& wanted)
    {
        // The scene is searched again on each poll, because the hint may appear some frames after
        // the action. The whole text must match, and a hint without a label yet is passed over.
        return player().runUntil(
            [&] {
                for (engine::Node* node :
                     host::findVisible(engine::Director::getInstance().getRunningScene(), "CommonFlyingHint")) {
                    auto* hint = dynamic_cast<CommonFlyingHint*>(node);
                    if (hint && hint->getContentText() && hint->getContentText()->getString() == wanted) {
                        return true;
                    }
                }
                return false;
            },
            kReplySeconds);
    }

    // Half the content size is a point in the node's own space, which is then converted to the
    // world space that taps and drags use: a node of 100 by 40 is hit at its local (50, 20).
    static engine::Vec2 middleOf(const engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
};

TEST_F(MailJourney, TheReportsTabListsTheSeededMailsNewestFirstAndFetchesTheirContentsOnce)
{
    ASSERT_NE(enterCity(), nullptr);
    MailsPopUpWindow* window = openMailbox();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getTab(), 1);
    EXPECT_FALSE(window->tabButtonOf(1)->isEnabled()) << "the reports tab is the chosen one";

    const std::optional<DceMailOpt> list = server().last<DceMailOpt>(mail_op::kListPage);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->page(), 0);
    EXPECT_EQ(list->mailgroup(), 1);
    // An absolute count, not a difference: it holds only if nothing in the test has asked for mail
    // contents before the mailbox opened.
    EXPECT_EQ(count(mail_op::kOpen), 1) << "one content request for the listed mails";
    const std::optional<DceMailOpt> open = server().last<DceMailOpt>(mail_op::kOpen);
    ASSERT_TRUE(open.has_value());
    // The seven listed mails, each with its separator: the ids text ends in an empty piece, the id 0, which names
    // no mail.
    ASSERT_EQ(open->mailids_size(), 8);
    // Together with the next check this pins the single 0 to the last place, so the seven ids
    // before it are all real ones.
    EXPECT_EQ(std::count(open->mailids().begin(), open->mailids().end(), 0), 1);
    EXPECT_EQ(open->mailids(7), 0);

    EXPECT_EQ(window->getKeyList()->count(), 7U);
    const std::vector<MailsCell*> shown = rows();
    // Four is also what the checks below need, as they read shown[3]. The assertion stops the test
    // before that index could run past the end.
    ASSERT_GE(shown.size(), 4U) << "the rows that fit on the screen";
    const std::vector<int> types = {mail_type::kMonsterGroup,     mail_type::kGatheringGroup, mail_type::kScout,
                                    mail_type::kBattle,           mail_type::kOccupation,     mail_type::kScouted,
                                    mail_type::kResourceHelpGroup};
    // Compared by position, so the rows on show must be the first ones of the list without a gap.
    // With five rows visible, only the first five types are checked.
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i]->getMail()->type, types[i]) << i;
    }
    // The expected age is put together as number, unit, space and closing word, all but the number
    // taken from the language table, so the test holds no fixed wording.
    const std::string ago = " " + langText("160020");
    EXPECT_EQ(shown.front()->getTimeText()->getString(), "30" + langText("160017") + ago);
    EXPECT_EQ(shown[3]->getTimeText()->getString(), "2" + langText("160018") + ago);
    EXPECT_NE(shown[0]->getSummaryLabel()->getString().find("Lv.1"), std::string::npos)
        << "the monster report names its rebel";

    // The badge shows the reply's unread count, and fetching the contents did not read the mails.
    const int unread = WorldData::shared()->mailCounts.unreadReportPage;
    // Without a positive count the later comparisons could pass with zero on both sides and show
    // nothing about mails staying unread.
    EXPECT_GT(unread, 0);
    EXPECT_EQ(window->badgeTextOf(1)->getString(), std::to_string(unread));
    // The chosen tab's button is disabled, as checked above, so the reload is started through the
    // window's handler and not by a tap.
    window->onTabClickByType(1);
    ASSERT_TRUE(player().runUntil([&] { return !window->isContentLoading() && !rows().empty(); }, kReplySeconds));
    player().wait(1);
    EXPECT_EQ(WorldData::shared()->mailCounts.unreadReportPage, unread) << "a reload keeps the unread count";
    shot("reports.png");
}

TEST_F(MailJourney, TheSystemTabPagesUntilTheServerHasNoMore)
{
    ASSERT_NE(enterCity(), nullptr);
    MailsPopUpWindow* window = openMailbox();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(player().tap("m_noticeButton"));
    // The last list request is checked first, because right after the tap it is still the one for
    // group 1 from opening the mailbox, and the old rows may still be standing.
    ASSERT_TRUE(player().runUntil(
        [&] {
            const std::optional<DceMailOpt> list = server().last<DceMailOpt>(mail_op::kListPage);
            return list && list->mailgroup() == 2 && !window->isContentLoading() && rows().size() == 3;
        },
        kReplySeconds));
    player().wait(1);
    // Dereferenced without a check, which the wait above allows: it succeeded only once such a
    // request existed.
    EXPECT_EQ(server().last<DceMailOpt>(mail_op::kListPage)->page(), 0);
    EXPECT_EQ(window->getTab(), 2);
    const std::vector<MailsCell*> shown = rows();
    ASSERT_EQ(shown.size(), 3U);
    EXPECT_EQ(shown[0]->getSummaryLabel()->getString(), langText("105800"));
    // A first page of three mails does not end the paging by itself. The window learns that there
    // is no more from the empty page requested below.
    EXPECT_TRUE(window->hasMore());
    shot("system.png");

    // A pull past the end asks for page 1; the empty answer ends the paging.
    const int pages = count(mail_op::kListPage);
    engine::Node* list = window->getTableView();
    const engine::Vec2 middle = middleOf(list);
    // The drag runs towards greater y, which pushes the list up beyond its last row.
    player().drag(middle, middle + engine::Vec2(0, 200));
    ASSERT_TRUE(player().runUntil([&] { return count(mail_op::kListPage) == pages + 1; }, kReplySeconds));
    EXPECT_EQ(server().last<DceMailOpt>(mail_op::kListPage)->page(), 1);
    ASSERT_TRUE(player().runUntil([&] { return !window->hasMore(); }, kReplySeconds));
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTableView()), 3U) << "the loading-more row is gone";
    player().drag(middle, middle + engine::Vec2(0, 200));
    // A request that must not come cannot be polled for, so the test gives it a fixed second to
    // show up before counting.
    player().wait(1);
    EXPECT_EQ(count(mail_op::kListPage), pages + 1) << "later pulls send nothing";
}

TEST_F(MailJourney, ARowSwipedOpenIsDeletedByItsButton)
{
    ASSERT_NE(enterCity(), nullptr);
    MailsPopUpWindow* window = openMailbox();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(player().tap("m_noticeButton"));
    ASSERT_TRUE(player().runUntil(
        [&] { return window->getTab() == 2 && !window->isContentLoading() && rows().size() == 3; }, kReplySeconds));
    player().wait(1);

    // The last row of the tab. Its id is copied out as text, since the checks after the delete
    // compare against it when the row itself is no longer in the list.
    MailsCell* news = rows().back();
    const std::string id = news->getMail()->uid;
    const engine::Vec2 middle = middleOf(news);
    // 150 to the left leaves a good margin beyond the 80 at which a row stays open.
    player().drag(middle, middle - engine::Vec2(150, 0));
    player().wait(1);
    ASSERT_TRUE(news->isDeleteOpen()) << "a drag past -80 leaves the row open";
    shot("swiped.png");

    const int deletes = count(mail_op::kDelete);
    // The button's position is taken only now, after the pause in which the row has come to rest.
    player().tapAt(middleOf(news->getDeleteButton()));
    ASSERT_TRUE(player().runUntil([&] { return count(mail_op::kDelete) == deletes + 1; }, kReplySeconds));
    const std::optional<DceMailOpt> removal = server().last<DceMailOpt>(mail_op::kDelete);
    // Exactly one id, with no trailing 0 like the one in the content request. The assertion also
    // guards the read of mailids(0).
    ASSERT_EQ(removal->mailids_size(), 1);
    // The client keeps ids as text while the message carries numbers, so the number is turned into
    // text for the comparison.
    EXPECT_EQ(std::to_string(removal->mailids(0)), id);
    ASSERT_TRUE(player().runUntil([&] { return rows().size() == 2; }, kReplySeconds));
    for (MailsCell* row : rows()) {
        EXPECT_NE(row->getMail()->uid, id);
    }

    player().wait(1);
    shot("deleted.png");

    // The welcome still holds its reward: its delete is refused and nothing is sent.
    MailsCell* welcome = rows().front();
    // The refusal checked below depends on this reward, so the test stops here if the seeded mail
    // has none.
    ASSERT_FALSE(welcome->getMail()->rewardId.empty());
    const engine::Vec2 top = middleOf(welcome);
    player().drag(top, top - engine::Vec2(150, 0));
    player().wait(1);
    ASSERT_TRUE(welcome->isDeleteOpen());
    player().tapAt(middleOf(welcome->getDeleteButton()));
    player().wait(1);
    // The one delete counted beyond the snapshot is that of the row removed earlier. The second
    // tap added nothing.
    EXPECT_EQ(count(mail_op::kDelete), deletes + 1);
    EXPECT_EQ(rows().size(), 2U);
}

TEST_F(MailJourney, AnOpenRowClosesOnATapElsewhereBeforeAnythingOpens)
{
    ASSERT_NE(enterCity(), nullptr);
    MailsPopUpWindow* window = openMailbox();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(player().tap("m_noticeButton"));
    ASSERT_TRUE(player().runUntil(
        [&] { return window->getTab() == 2 && !window->isContentLoading() && rows().size() == 3; }, kReplySeconds));
    player().wait(1);
    MailsCell* welcome = rows().front();
    MailsCell* news = rows().back();
    const engine::Vec2 middle = middleOf(news);
    // The start point was measured with the row closed and is used for both swipes, which works
    // because the row returns to its closed position in between. The result is returned so that
    // each use can be asserted.
    const auto swipeOpen = [&] {
        player().drag(middle, middle - engine::Vec2(150, 0));
        player().wait(1);
        return news->isDeleteOpen();
    };

    // A tap on another row only closes the open one.
    ASSERT_TRUE(swipeOpen());
    player().tapAt(middleOf(welcome));
    player().wait(1);
    EXPECT_EQ(player().find("MailContentWindow"), nullptr) << "the tap opened nothing";
    EXPECT_FALSE(news->isDeleteOpen());
    // This state is shared by all rows, so it is checked besides the row's own: one could be reset
    // without the other.
    EXPECT_FALSE(MailsCell::isAnyRowOpen());
    EXPECT_NEAR(news->getMoveNode()->getPositionX(), MailsCell::kClosedX, 0.5);

    // So does a tap on the list's empty background below the rows.
    ASSERT_TRUE(swipeOpen());
    engine::TableView* table = window->getTableView();
    player().tapAt(table->convertToWorldSpace({table->getContentSize().width / 2, 40}));
    player().wait(1);
    EXPECT_FALSE(news->isDeleteOpen());
    EXPECT_FALSE(MailsCell::isAnyRowOpen());

    // With every row closed a tap reads the mail.
    player().tapAt(middleOf(welcome));
    // The same spot as the first tap, which opened nothing. The open row alone made the
    // difference.
    EXPECT_TRUE(player().runUntil([&] { return player().find("MailContentWindow") != nullptr; }, kReplySeconds));
}

TEST_F(MailJourney, AKeptReportRefusesItsSwipeDelete)
{
    ASSERT_NE(enterCity(), nullptr);
    MailsPopUpWindow* window = openMailbox();
    ASSERT_NE(window, nullptr);
    MailsCell* battle = nullptr;
    for (MailsCell* row : rows()) {
        if (row->getMail()->type == mail_type::kBattle) {
            battle = row;
        }
    }
    ASSERT_NE(battle, nullptr);
    // Copied because the battle cell is not used again after the reading window: the row is looked
    // up by this id once the list is back.
    const std::string id = battle->getMail()->uid;
    EXPECT_FALSE(battle->getLock()->isVisible());

    // Kept from its reading window.
    player().tapAt(middleOf(battle));
    ASSERT_TRUE(player().runUntil([&] { return player().find("MailContentWindow") != nullptr; }, kReplySeconds));
    player().wait(1);
    auto* reading = dynamic_cast<MailContentWindow*>(player().find("MailContentWindow"));
    ASSERT_NE(reading, nullptr);
    MailTitleCell* header = nullptr;
    // Keeps the first child that is a title cell. Once header is set, later children no longer
    // change it.
    for (engine::Node* child : reading->getTitleNode()->getChildren()) {
        header = header ? header : dynamic_cast<MailTitleCell*>(child);
    }
    ASSERT_NE(header, nullptr);
    const int keeps = count(mail_op::kSave);
    // In spite of its getter's name, tapping this button is what sends the keep request, as the
    // count below shows.
    player().tapAt(middleOf(header->getUnSaveButton()));
    ASSERT_TRUE(player().runUntil([&] { return count(mail_op::kSave) == keeps + 1; }, kReplySeconds));
    EXPECT_EQ(std::to_string(server().last<DceMailOpt>(mail_op::kSave)->mailid()), id);
    EXPECT_TRUE(hintShows(langText("160015")));
    // The refused delete further down is recognised by the same hint text. The pauses in between
    // give this first hint time to leave, as it could otherwise satisfy that later check.
    player().wait(2);

    // Back in the list the row wears the lock, and its delete button refuses.
    ASSERT_TRUE(player().back());
    ASSERT_TRUE(player().runUntil(
        [&] {
            return player().find("MailContentWindow") == nullptr && mailbox() && !mailbox()->isContentLoading() &&
                   rowOf(id) != nullptr;
        },
        kReplySeconds));
    player().wait(2);
    MailsCell* kept = rowOf(id);
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept->getMail()->save, 0);
    EXPECT_TRUE(kept->getLock()->isVisible());
    const engine::Vec2 middle = middleOf(kept);
    player().drag(middle, middle - engine::Vec2(150, 0));
    player().wait(1);
    ASSERT_TRUE(kept->isDeleteOpen());
    const int deletes = count(mail_op::kDelete);
    player().tapAt(middleOf(kept->getDeleteButton()));
    EXPECT_TRUE(hintShows(langText("160015")));
    shot("kept.png");
    player().wait(1);
    EXPECT_EQ(count(mail_op::kDelete), deletes) << "a kept mail is not deleted";
    EXPECT_NE(rowOf(id), nullptr);
    EXPECT_TRUE(kept->isDeleteOpen()) << "the refused row stays open";
}

} // namespace
// The unnamed namespace closes just above, but its names stay visible in the rest of this file, so
// the fixture, kReplySeconds and the helpers can still be used here.
TEST_F(MailJourney, TheNeighboursInvitationIsAcceptedFromItsConversation)
{
    ASSERT_NE(enterCity(), nullptr);
    // Makes the membership check at the end meaningful: it must be the acceptance that changes
    // this.
    ASSERT_FALSE(WorldData::shared()->playerInfo.isInUnion());
    MailsPopUpWindow* window = openMailbox();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(player().tap("m_shoujianButton"));
    MailsCell* invitation = nullptr;
    // Finds the topmost letter that holds at least one chat line. The pointer is cleared on each
    // try, so a failed search never leaves a cell from an earlier one. The tab test keeps rows of
    // the previously chosen tab from being taken for letters.
    const auto findInvitation = [&] {
        invitation = nullptr;
        if (window->getTab() != 0 || window->isContentLoading()) {
            return false;
        }
        for (MailsCell* row : rows()) {
            if (row->getMail()->listKind == 0 && row->getMail()->chats && row->getMail()->chats->count() > 0) {
                invitation = row;
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(player().runUntil(findInvitation, kReplySeconds));
    player().wait(1);
    shot("letters.png");
    // Searched again and not merely checked, since the cell found before the pause may have been
    // replaced. The tap below uses this fresh pointer.
    ASSERT_TRUE(findInvitation()) << "the conversation stays in the list";
    player().tapAt(middleOf(invitation));
    ASSERT_TRUE(player().waitFor("MailDialogWindow", kReplySeconds));
    auto* conversation = dynamic_cast<MailDialogWindow*>(player().find("MailDialogWindow"));
    ASSERT_NE(conversation, nullptr);

    // The invitation card is the line whose accept button shows. The table makes its cells anew as lines come, so
    // the card is looked for again after each wait.
    MailDialogCell* card = nullptr;
    const auto findCard = [&] {
        card = nullptr;
        engine::TableView* table = conversation->getTableView();
        for (unsigned i = 0; i < conversation->numberOfCellsInTableView(table); ++i) {
            auto* cell = dynamic_cast<MailDialogCell*>(table->cellAtIndex(i));
            engine::ControlButton* button = cell ? cell->getAgreeButton() : nullptr;
            bool shown = button != nullptr;
            // A node's own flag says nothing about its parents, so the walk goes up from the
            // button to the cell. A visible button inside a hidden container ends with shown
            // false. The cell itself is not tested.
            for (engine::Node* node = button; shown && node && node != cell; node = node->getParent()) {
                shown = node->isVisible();
            }
            // An answered card with its button still drawn but disabled does not count.
            if (shown && button->isEnabled()) {
                card = cell;
                return true;
            }
        }
        return false;
    };
    const bool found = player().runUntil(findCard, kReplySeconds);
    player().wait(1);
    shot("invitation.png");
    ASSERT_TRUE(found);
    ASSERT_TRUE(findCard()) << "the card stays";

    // Taken before the tap, so that the chat line following the acceptance can be told from those
    // sent earlier.
    const size_t lines = server().count<DceChat>();
    const engine::Rect accept = host::screenBox(*card->getAgreeButton());
    // The sandbox's answer would come within the frames of the tap and close the conversation: it is held until the
    // buttons have been seen.
    server().stall();
    player().tapAt({accept.getMidX(), accept.getMidY()});
    // These two are EXPECTs, so a failure here still reaches resume() and the sandbox is not left
    // stalled.
    EXPECT_FALSE(card->getAgreeButton()->isEnabled()) << "both buttons disable at once";
    EXPECT_FALSE(card->getRefuseButton()->isEnabled());
    server().resume();
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceAllianceOpt>(AllianceOp::AcceptInvitation) == 1; },
                                  kReplySeconds));
    EXPECT_EQ(server().count<DceAllianceOpt>(AllianceOp::RefuseInvitation), 0U);

    // The server's welcome: the alliance hears of it, and its home page opens over everything else.
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceChat>() > lines; }, kReplySeconds));
    const std::optional<DceChat> line = server().last<DceChat>();
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->type(), 2);
    EXPECT_EQ(line->subtype(), 2);
    EXPECT_TRUE(WorldData::shared()->playerInfo.isInUnion());
    // The home page is awaited before the conversation is looked for, as the conversation closes
    // only after the answer has come in.
    ASSERT_TRUE(player().waitFor("UnionInfoPopupWindow", kReplySeconds));
    EXPECT_EQ(player().find("MailDialogWindow"), nullptr);
    player().wait(1);
    shot("joined.png");
}

} // namespace journey
