// The mailbox on its built layouts: paging, the tab's list and its content fetch, the rows' age, summary and
// reading routes, the swipe delete and the batch operations, with what each sends to the server.
#include "../RequestFixture.h"
#include "MailPageAnswers.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RV_CheckBox.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/mail/PostController.h"
#include "controller/regional/RegionalController.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/MailOptReceive.h"
#include "view/popup/mail/MailsCell.h"
#include "view/popup/mail/MailsPopUpWindow.h"

#include "DceMailOpt.pb.h"
#include "DseMailOpt.pb.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/text/LabelTTF.h"

#include <string>
#include <vector>

namespace testing_popup {
namespace {

// The tests fill WorldData's mail map by hand, post the notification that a server reply would
// lead to, and then read the window's accessors and the recorded DceMailOpt messages. The map and
// the unread counts are shared singletons, so a test that loops over cases clears or overwrites
// them itself.
class MailboxTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        // Many expectations are built with langText from the same keys the windows use, so the
        // language file has to be loaded before a window or row is created.
        RegionalController::shared()->loadLanguageINI();
        // The open-row flag belongs to the class, not to a row. The swipe test ends with a row
        // open, and without this reset the flag would reach the next test.
        MailsCell::resetAnyRowOpen();
    }

    void TearDown() override
    {
        // PostController is a singleton that outlives the test, so its pending operations are
        // dropped here, before the base fixture takes the rest down.
        PostController::getInstance()->clearOpPosts();
        RequestTest::TearDown();
    }

    /// A stored mail of that type, `ago` seconds old.
    static MailDataInfo* store(const std::string& uid, int type, int ago, int status = 0,
                               MailDataInfo* record = nullptr)
    {
        // A caller may pass its own record to store a derived type, as the group tests do with
        // MailFreakCellList; otherwise a plain mail is made.
        engine::RefPtr<MailDataInfo> mail(record ? record : MailDataInfo::create());
        mail->uid = uid;
        mail->type = type;
        // The category is derived from the type, so a stored mail lands in the tab its type
        // belongs to. Tests choose the tab through the type alone.
        mail->listKind = MailDataInfo::categoryOfType(type);
        mail->status = status;
        // Counted back from the world time: a larger `ago` is an older mail, and a negative one
        // lies in the future, which the age test uses.
        mail->createTime = WorldData::shared()->getWorldTime() - ago;
        // Content counts as present by default, so building the list sends no content request.
        // Tests of that request switch the flag off on the returned mail.
        mail->contentRead = true;
        mail->showName = "Title " + uid;
        // A second mail with the same uid replaces the first. The loops that reuse one uid for
        // several cases rely on this.
        WorldData::shared()->mails[uid] = mail.get();
        return mail.get();
    }

    // Opens the mailbox through the popup manager, so that it is entered as in the game. For a tab
    // of 0 or more that entry already sends a page request, which is why many tests call clearSent
    // before they count.
    MailsPopUpWindow* open(int tab)
    {
        MailsPopUpWindow* window = MailsPopUpWindow::create(tab);
        // An EXPECT, since googletest's ASSERT macros return without a value and cannot stand in a
        // function that returns a pointer.
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        return window;
    }

    // Posts the list change for one group, with both figures as text. The default of -1 leaves
    // "add" out altogether, so that 0 can be passed as a real count and mean an empty page.
    static void pageArrived(int group, int added = -1)
    {
        auto* page = engine::Dictionary::create();
        page->setObject(engine::String::create(std::to_string(group)), "group");
        if (added >= 0) {
            page->setObject(engine::String::create(std::to_string(added)), "add");
        }
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("mailListChange", page);
    }

    // Copies the displayed keys into plain strings, so a whole list is compared in one
    // expectation, order included.
    static std::vector<std::string> keys(const MailsPopUpWindow* window)
    {
        std::vector<std::string> list;
        engine::Array* array = window->getKeyList();
        for (unsigned i = 0; i < array->count(); ++i) {
            list.push_back(static_cast<engine::String*>(array->objectAtIndex(i))->getString());
        }
        return list;
    }

    // Reading does not use the messages up: repeated calls return the same ones, and the list
    // grows until clearSent empties it.
    static std::vector<DceMailOpt> mailOps() { return sent<DceMailOpt>(); }
};

// The expected page is the number of held mails divided by ten and rounded up. 25 mails fill two
// pages and part of a third, so page 3 is next; 20 give 2 and none gives 0.
TEST_F(MailboxTest, EveryEntryLoadsPageZeroOfItsTabAndTheNextPageFollowsTheMailsHeld)
{
    MailsPopUpWindow* window = open(1);
    std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 11);
    EXPECT_EQ(ops[0].page(), 0);
    EXPECT_EQ(ops[0].mailgroup(), 1);
    EXPECT_TRUE(window->hasMore());

    for (const auto& [held, page] : {std::pair{25, 3}, std::pair{20, 2}, std::pair{0, 0}}) {
        // Each case needs exactly its own number of mails; the 25 of the first would otherwise be
        // counted again in the second.
        WorldData::shared()->mails.clear();
        for (int i = 0; i < held; ++i) {
            store(std::to_string(1000 + i), mail_type::kBattle, i);
        }
        // The arrival ends the request that is still out. Without it the next call would be held
        // back, because one page is asked for at a time.
        pageArrived(1);
        clearSent();
        window->sendReloadinfMoreMail();
        ops = mailOps();
        ASSERT_EQ(ops.size(), 1U) << held;
        EXPECT_EQ(ops[0].page(), page) << held;
        EXPECT_EQ(ops[0].mailgroup(), 1) << held;
    }
}

// With tab -1 the first entry sends nothing, although getTab already answers 1. The page request
// goes out only when the window is entered again.
TEST_F(MailboxTest, ANegativeTabWaitsForTheSecondEntryThenShowsReports)
{
    MailsPopUpWindow* window = open(-1);
    EXPECT_TRUE(mailOps().empty());
    EXPECT_EQ(window->getTab(), 1);
    // Leaving and entering are called by hand, in this order, to produce a second entry without
    // closing the popup.
    window->onExit();
    window->onEnter();
    ASSERT_EQ(mailOps().size(), 1U);
    EXPECT_EQ(mailOps()[0].mailgroup(), 1);
}

TEST_F(MailboxTest, TheListIsNewestFirstWithTiesInKeyOrderAndIgnoresOtherGroups)
{
    MailsPopUpWindow* window = open(1);
    // Mails 9 and 10 share their age, so the key decides between them. Keys compare as text, which
    // puts "10" before "9" although the number is larger.
    store("9", mail_type::kBattle, 100);
    store("10", mail_type::kBattle, 100);
    store("11", mail_type::kBattle, 5);
    // The newest mail of all, but of another category: its absence from the expected list shows
    // that the tab filters before it sorts.
    store("12", mail_type::kSystem, 1);
    // Group 1's mails are in the map already, yet the list stays empty, since it is rebuilt only
    // on news of its own group.
    pageArrived(2);
    EXPECT_TRUE(keys(window).empty()) << "a reply of another group changes nothing";
    pageArrived(1);
    EXPECT_EQ(keys(window), (std::vector<std::string>{"11", "10", "9"}));
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTableView()), 4U) << "with the loading-more row";
    EXPECT_FALSE(window->getEmptyNote()->isVisible());

    // An empty later page ends the paging.
    pageArrived(1, 0);
    EXPECT_FALSE(window->hasMore());
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTableView()), 3U);
}

TEST_F(MailboxTest, ContentsAreAskedOnceSoAReplyThatLacksOneStillShowsTheList)
{
    MailsPopUpWindow* window = open(1);
    // Three mails lack their content and 22 has it, so 22 must be missing from the request. The
    // ids go out in list order, newest first: 21 is 10 seconds old, 23 is 15.
    store("21", mail_type::kBattle, 10)->contentRead = false;
    store("23", mail_type::kBattle, 15)->contentRead = false;
    store("22", mail_type::kBattle, 20);
    store("0", mail_type::kBattle, 30)->contentRead = false;
    clearSent();
    pageArrived(1);
    std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 12);
    // Each id is followed by its separator, so the ids text ends in an empty piece, which goes as the id 0; the
    // stored mail "0" is never asked for.
    const std::vector<int> ids(ops[0].mailids().begin(), ops[0].mailids().end());
    EXPECT_EQ(ids, (std::vector<int>{21, 23, 0}));
    EXPECT_TRUE(window->isContentLoading());
    EXPECT_TRUE(window->isSpinnerShown());
    // While contents are on their way the table hands out no row, even for a valid index.
    EXPECT_EQ(window->tableCellAtIndex(window->getTableView(), 0), nullptr);

    // The reply came without mail 21: the list shows with what loaded and asks no more.
    clearSent();
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("mailListChange", nullptr);
    // Mails 21 and 23 still lack their content here. Asking again for what a reply left out would
    // repeat without end, so the second pass must send nothing.
    EXPECT_TRUE(mailOps().empty());
    EXPECT_FALSE(window->isContentLoading());
    EXPECT_FALSE(window->isSpinnerShown());
    // All four mails are listed, those without content included.
    EXPECT_EQ(keys(window).size(), 4U);
}

TEST_F(MailboxTest, BadgesShowTheGroupsUnreadCounts)
{
    MailsPopUpWindow* window = open(1);
    MailsCountSub& counts = WorldData::shared()->mailCounts;
    // The three values cover a hidden badge at 0, the smallest visible one at 1, and 120, which a
    // tab shows in full where a row's badge would stop at "99+".
    counts.unreadPersonalPage = 0;
    counts.unreadReportPage = 1;
    counts.unreadSystemPage = 120;
    window->setsUnreadingEffects();
    EXPECT_FALSE(window->badgeOf(0)->isVisible());
    EXPECT_TRUE(window->badgeOf(1)->isVisible());
    EXPECT_EQ(window->badgeTextOf(1)->getString(), "1");
    EXPECT_EQ(window->badgeTextOf(2)->getString(), "120");
    // Choosing a tab disables its own button, so it cannot be chosen twice, and its badge stands
    // 10 points higher than the others: 320 against 310.
    window->onTabClickByType(2);
    EXPECT_FALSE(window->tabButtonOf(2)->isEnabled());
    EXPECT_TRUE(window->tabButtonOf(1)->isEnabled());
    EXPECT_FLOAT_EQ(window->badgeOf(2)->getPositionY(), 320);
    EXPECT_FLOAT_EQ(window->badgeOf(1)->getPositionY(), 310);
}

TEST_F(MailboxTest, APullWithoutAnyLoadingMoreRowStillAsksForTheNextPage)
{
    MailsPopUpWindow* window = open(1);
    // A page without an "add" count leaves hasMore true, and with no mail stored the list is
    // empty. A pull is then the user's only way to the next page.
    pageArrived(1);
    ASSERT_TRUE(window->hasMore());
    engine::Touch touch(0, {100, 100});
    ASSERT_TRUE(window->onTouchBegan(&touch, nullptr));
    touch.moveTo({100, 300});
    // The touch is handed to the window and not to the table, so the table does not scroll by
    // itself and the pulled offset is set by hand.
    window->getTableView()->setContentOffset({0, 60}, false);
    window->onTouchMoved(&touch, nullptr);
    // Drops the request sent on opening, so that what follows counts only what the release causes.
    clearSent();
    window->onTouchEnded(&touch, nullptr);
    // The list holds still while the page is asked for, on the next frame.
    EXPECT_FALSE(window->getTableView()->isTouchEnabled());
    EXPECT_FALSE(window->getTableView()->isBounceable());
    EXPECT_TRUE(mailOps().empty());
    // The request is put off past the release, so some frames have to run before it can be seen.
    run(0.1F);
    const std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 11);
    EXPECT_EQ(ops[0].page(), 0) << "no mail is held yet";
    EXPECT_EQ(ops[0].mailgroup(), 1);
    EXPECT_TRUE(window->isSpinnerShown());
}

TEST_F(MailboxTest, OnePageIsAskedForAtATimeUntilItComes)
{
    MailsPopUpWindow* window = open(1);
    // The request made on opening is still unanswered, so this call adds nothing and the count
    // stays at one.
    window->sendReloadinfMoreMail();
    ASSERT_EQ(mailOps().size(), 1U) << "nothing more while the first page is out";
    // Ten held mails are exactly one full page, which makes page 1 the next one expected below.
    for (int i = 0; i < 10; ++i) {
        store(std::to_string(1000 + i), mail_type::kBattle, i);
    }
    pageArrived(1);
    clearSent();
    // One complete pull, from touch to release, with the frames that let the delayed request go
    // out. Each call is therefore finished before the next begins.
    auto pull = [&] {
        engine::Touch touch(0, {100, 100});
        ASSERT_TRUE(window->onTouchBegan(&touch, nullptr));
        touch.moveTo({100, 300});
        window->getTableView()->setContentOffset({0, 60}, false);
        window->onTouchMoved(&touch, nullptr);
        window->onTouchEnded(&touch, nullptr);
        run(0.1F);
    };
    pull();
    pull();
    // The notification is another way to ask for a page. Together with the two pulls that makes
    // three attempts, of which one may reach the server.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("mailreloadmore");
    std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U) << "a second pull while the page is out asks nothing";
    EXPECT_EQ(ops[0].page(), 1);
    EXPECT_TRUE(window->isPageRequested());

    pageArrived(2, 10);
    EXPECT_TRUE(window->isPageRequested()) << "another tab's page is not the one awaited";
    // The awaited group's page ends the wait, and its 10 added mails keep the paging open, so the
    // next pull asks again. The count of 2 includes the earlier request, as nothing was cleared in
    // between.
    pageArrived(1, 10);
    EXPECT_FALSE(window->isPageRequested());
    pull();
    EXPECT_EQ(mailOps().size(), 2U);
}

TEST_F(MailboxTest, APageAnsweredWithoutMailsLetsTheNextPageBeAsked)
{
    using mailtest::PageAnswer;
    using Case = mailtest::PageAnswerCase;
    // The lost link goes last: the connection stays on its new link for the rest of the test.
    const Case cases[] = {
        {"a refusal", PageAnswer::Refused, true},
        {"a page without mails", PageAnswer::Empty, true},
        {"the answer to another request", PageAnswer::OtherRequest, false},
        {"a link lost with the request", PageAnswer::LinkLost, true},
    };
    // Each answer gets a fresh window, closed at the end of its round so that no earlier window
    // still reacts to the next answer.
    for (const Case& c : cases) {
        MailsPopUpWindow* window = open(1);
        pageArrived(1);
        clearSent();
        window->sendReloadinfMoreMail();
        // The second call is made on purpose: it must be swallowed while the first request is out.
        window->sendReloadinfMoreMail();
        ASSERT_EQ(mailOps().size(), 1U) << c.what << ": one request while it is out";
        DseMailOpt reply;
        reply.set_type(11);
        reply.set_page(1);
        reply.set_mailgroup(1);
        // The last sequence number ties the answer to the request just sent. An answer to some
        // other request must leave the wait in place.
        mailtest::answerPage(c.answer, reply, lastSequence());
        EXPECT_EQ(window->isPageRequested(), !c.asksAgain) << c.what;
        window->sendReloadinfMoreMail();
        // Counted from the clear above: 2 means the page could be asked for again, 1 means the
        // window still waits.
        EXPECT_EQ(mailOps().size(), c.asksAgain ? 2U : 1U) << c.what;
        popups().removeAllPopupView();
    }
}

// The finger offset adds to the resting place. At -68 the content is at -80.5, cut to -80, which
// is not enough; -68.5 gives -81 and opens. After the move to 500, going back to 402.5 is 97.5 of
// travel and ends at -110, closed, while 397.5 ends at -115 and opens.
TEST_F(MailboxTest, ARowReleasedPastItsThresholdStaysOpen)
{
    MailsPopUpWindow* window = open(1);
    store("111", mail_type::kBattle, 10);
    pageArrived(1);
    auto* row = dynamic_cast<MailsCell*>(window->getTableView()->cellAtIndex(0));
    ASSERT_NE(row, nullptr);
    const engine::Size size = row->getContentSize();
    const engine::Vec2 start = row->convertToWorldSpace({size.width / 2, size.height / 2});
    struct Case {
        std::vector<float> path; // finger x offsets from the start, in order
        bool open;
    };
    // Released moving left the row opens past -80 (its x truncated); released right of the start, past -115. The
    // content rests at -12.5, and a move to the right first pins it there.
    for (const Case& c :
         {Case{{-68}, false}, Case{{-68.5F}, true}, Case{{500, 402.5F}, false}, Case{{500, 397.5F}, true}}) {
        // One row serves all cases and the second leaves it open, so its state is set anew before
        // each touch.
        row->setDeleteStatusFlag(true);
        engine::Touch touch(0, start);
        ASSERT_TRUE(row->onTouchBegan(&touch, nullptr));
        for (float x : c.path) {
            touch.moveTo({start.x + x, start.y});
            row->onTouchMoved(&touch, nullptr);
        }
        row->onTouchEnded(&touch, nullptr);
        EXPECT_EQ(row->isDeleteOpen(), c.open) << c.path.back();
        EXPECT_EQ(MailsCell::isAnyRowOpen(), c.open) << c.path.back();
    }
    // The page request from opening is still recorded, so the types are checked and not the
    // emptiness of the list.
    for (const DceMailOpt& op : mailOps()) {
        EXPECT_EQ(op.type(), 11) << "a swipe reads and deletes nothing";
    }
}

TEST_F(MailboxTest, ATapOnAnOpenRowsOwnContentClosesIt)
{
    MailsPopUpWindow* window = open(1);
    store("111", mail_type::kBattle, 10);
    pageArrived(1);
    auto* row = dynamic_cast<MailsCell*>(window->getTableView()->cellAtIndex(0));
    ASSERT_NE(row, nullptr);
    const engine::Size size = row->getContentSize();
    // The drag starts 20 points inside the right edge and goes 150 to the left, well past the
    // opening threshold.
    const engine::Vec2 start = row->convertToWorldSpace({size.width - 20, size.height / 2});
    engine::Touch drag(0, start);
    ASSERT_TRUE(row->onTouchBegan(&drag, nullptr));
    drag.moveTo({start.x - 150, start.y});
    row->onTouchMoved(&drag, nullptr);
    row->onTouchEnded(&drag, nullptr);
    ASSERT_TRUE(row->isDeleteOpen());

    // The content still stands in its open place while it slides back: the tap must not open it again.
    const engine::Vec2 onContent = row->convertToWorldSpace({size.width / 2 - 200, size.height / 2});
    // A new touch that never moves between its start and its end, which makes it a tap and not
    // another swipe.
    engine::Touch tap(1, onContent);
    ASSERT_TRUE(row->onTouchBegan(&tap, nullptr));
    row->onTouchEnded(&tap, nullptr);
    EXPECT_FALSE(row->isDeleteOpen());
    EXPECT_FALSE(MailsCell::isAnyRowOpen());
    EXPECT_EQ(popups().getCurrentPopupView(), window) << "the tap opened no mail";
    for (const DceMailOpt& op : mailOps()) {
        EXPECT_EQ(op.type(), 11) << "the tap read nothing";
    }
}

// Ages round down but never below one: 59 seconds and a mail 500 seconds in the future both read 1
// minute, and 3 hours and 5 seconds read 3 hours. Exactly 172800 seconds, two days, already
// switches to the date.
TEST_F(MailboxTest, TheRowShowsTheAgeOfTheMail)
{
    struct Case {
        int ago;
        std::string shown;
    };
    const std::string ago = " " + langText("160020");
    for (const Case& c :
         {Case{59, "1" + langText("160017") + ago}, Case{-500, "1" + langText("160017") + ago},
          Case{3 * 3600 + 5, "3" + langText("160018") + ago}, Case{86400 + 1, "1" + langText("160019") + ago}}) {
        MailDataInfo* mail = store("31", mail_type::kBattle, c.ago);
        MailsCell* row = MailsCell::create(mail, nullptr);
        EXPECT_EQ(row->getTimeText()->getString(), c.shown) << c.ago;
    }
    MailDataInfo* old = store("32", mail_type::kBattle, 172800);
    EXPECT_EQ(MailsCell::create(old, nullptr)->getTimeText()->getString().find(langText("160020")), std::string::npos)
        << "two days and more show the date alone";
}

// A text is cut only when it exceeds the limit by more than the three dots. With a limit of 23, 26
// letters stay whole and 27 become 23 plus the dots, again 26 in all.
TEST_F(MailboxTest, TitlesAreCutAndBadgesCountGroupedEntries)
{
    EXPECT_EQ(MailsCell::resizeString(std::string(26, 'a'), 23), std::string(26, 'a'));
    EXPECT_EQ(MailsCell::resizeString(std::string(27, 'a'), 23), std::string(23, 'a') + "...");

    auto* group = MailFreakCellList::create();
    // The group record itself is stored, so the row sees the derived type with its own unread
    // count.
    store("41", mail_type::kMonsterGroup, 10, 0, group);
    group->groupUnread = 150;
    MailsCell* row = MailsCell::create(group, nullptr);
    EXPECT_EQ(row->getUnreadText()->getString(), "99+");
    group->groupUnread = 0;
    row->refreshWindow();
    EXPECT_EQ(group->status, 1) << "a group without unread entries is read";
    EXPECT_FALSE(row->getUnreadBadge()->isVisible());

    MailDataInfo* report = store("42", mail_type::kExploration, 10);
    row = MailsCell::create(report, nullptr);
    EXPECT_TRUE(row->getUnreadBadge()->isVisible());
    EXPECT_FLOAT_EQ(row->getUnreadBadge()->getScale(), 0.5F) << "an unread report shows the half-size dot";
}

// The group is new and has no entries, so neither a kill nor a first blood can be read from it,
// and the summary falls back to a fixed text.
TEST_F(MailboxTest, AMonsterGroupWithoutEntriesReadsAsAnOtherResult)
{
    auto* group = MailFreakCellList::create();
    store("51", mail_type::kMonsterGroup, 10, 0, group);
    MailsCell* row = MailsCell::create(group, nullptr);
    EXPECT_EQ(row->getSummaryLabel()->getString(), langText("210008"));
    EXPECT_FALSE(row->getKillMark()->isVisible());
    EXPECT_FALSE(row->getFirstBloodMark()->isVisible());
}

// With 1000 on the defending side, an attacking army of 99 gets the one title and 100 the other,
// so the change lies exactly between them.
TEST_F(MailboxTest, ALostSmallAttackIsTitledCrushed)
{
    struct Case {
        double army;
        const char* title;
    };
    for (const Case c : {Case{99, "160925"}, Case{100, "160924"}}) {
        MailDataInfo* battle = store("61", mail_type::kBattle, 10, 1);
        battle->ifattack = true;
        battle->ifwin = false;
        battle->battleType = 2;
        // The totals hold their figures as text, so the numbers go in as strings.
        auto* totals = engine::Dictionary::create();
        totals->setObject(engine::String::create("1000"), "defmaxarmy");
        battle->defArmyTotal = totals;
        auto* mine = engine::Dictionary::create();
        mine->setObject(engine::String::create(std::to_string(static_cast<int>(c.army))), "leftcnt");
        battle->atkArmyTotal = mine;
        auto* enemy = engine::Dictionary::create();
        enemy->setObject(engine::String::create("Brannoc"), "name");
        enemy->setObject(engine::String::create("IW"), "allianceAbbrName");
        battle->defUser = enemy;
        MailsCell* row = MailsCell::create(battle, nullptr);
        EXPECT_EQ(row->getNameText()->getString(), langText(c.title)) << c.army;
        EXPECT_NE(row->getSummaryLabel()->getString().find("(IW)Brannoc"), std::string::npos);
        EXPECT_TRUE(row->isAttacker());
    }
}

TEST_F(MailboxTest, OpeningAMailMarksItReadByItsCategory)
{
    MailsCountSub& counts = WorldData::shared()->mailCounts;
    counts.unreadCategory1 = 5;
    counts.countType24 = 2;
    struct Case {
        int type;
        int ordinaryAfter;
        bool notice; // the read notice goes out
    };
    // Raised before each use, so the cases take 71 to 74 and stay clear of the 79 used for the
    // read mail below.
    int uid = 70;
    for (const Case c : {Case{mail_type::kExploration, 4, true}, Case{mail_type::kBattle, 5, true},
                         Case{mail_type::kGatheringGroup, 5, true}, Case{24, 5, true}}) {
        // Set back for each case, since the exploration mail lowers it from 5 to 4 and the others
        // are expected to leave it at 5.
        counts.unreadCategory1 = 5;
        MailDataInfo* mail = store(std::to_string(++uid), c.type, 10);
        mail->groupUnread = 1; // a group without unread entries counts as read
        MailsCell* row = MailsCell::create(mail, nullptr);
        clearSent();
        row->openReadPopUp();
        const std::vector<DceMailOpt> ops = mailOps();
        EXPECT_EQ(counts.unreadCategory1, c.ordinaryAfter) << c.type;
        ASSERT_EQ(ops.size(), c.notice ? 1U : 0U) << c.type;
        if (c.notice) {
            EXPECT_EQ(ops[0].type(), 23);
            EXPECT_EQ(ops[0].mailid(), uid);
        }
        // No reply is delivered in this test: the client marks the mail as read itself when it
        // opens it.
        EXPECT_EQ(mail->status, 1) << c.type;
    }
    EXPECT_EQ(counts.countType24, 1) << "an announcement lowers the announcement count";
    // A read mail sends nothing.
    MailDataInfo* read = store("79", mail_type::kExploration, 10, 1);
    clearSent();
    MailsCell::create(read, nullptr)->openReadPopUp();
    EXPECT_TRUE(mailOps().empty());
}

// Being kept and having an uncollected reward each block the delete on their own. Nothing is sent
// and the mail stays in the map, while a plain mail goes out at once as a list with one id.
TEST_F(MailboxTest, DeleteRefusesKeptMailsAndUnclaimedRewards)
{
    MailDataInfo* kept = store("81", mail_type::kExploration, 10);
    kept->save = 1;
    MailDataInfo* reward = store("82", mail_type::kSystem, 10);
    reward->rewardId = "0,0,5000";
    reward->rewardStatus = 0;
    for (MailDataInfo* mail : {kept, reward}) {
        clearSent();
        MailsCell::create(mail, nullptr)->DeletedMails();
        EXPECT_TRUE(mailOps().empty()) << mail->uid;
        EXPECT_EQ(WorldData::shared()->mails.count(mail->uid), 1U);
    }
    MailDataInfo* plain = store("83", mail_type::kExploration, 10);
    clearSent();
    MailsCell::create(plain, nullptr)->DeletedMails();
    const std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 31);
    ASSERT_EQ(ops[0].mailids_size(), 1);
    EXPECT_EQ(ops[0].mailids(0), 83);
}

TEST_F(MailboxTest, BatchOperationsSendOnlyWhatTheyActOn)
{
    MailsPopUpWindow* window = open(1);
    clearSent();
    window->onDeleteds();
    EXPECT_TRUE(mailOps().empty()) << "nothing chosen";

    // Nothing is listed yet, so the flag is independent of any mail being chosen.
    window->AllsSelected();
    EXPECT_TRUE(window->isAllSelected()) << "select all on an empty list still counts";
    window->onDeleteds();
    EXPECT_FALSE(window->isAllSelected()) << "the delete button clears select-all at once";

    // A mail with status 1 is already read, so reading all has nothing to do until 92 arrives with
    // status 0.
    store("91", mail_type::kBattle, 10, 1);
    window->ReadAllCallBack();
    EXPECT_TRUE(mailOps().empty()) << "nothing unread";
    store("92", mail_type::kBattle, 10, 0);
    WorldData::shared()->mailCounts.unreadReportPage = 4;
    WorldData::shared()->mailCounts.unreadSystemPage = 3;
    window->ReadAllCallBack();
    const std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 24);
    EXPECT_EQ(ops[0].mailgroup(), 1);
    // The client clears the count of the open tab's group without waiting for a reply, and leaves
    // the other group's 3 alone.
    EXPECT_EQ(WorldData::shared()->mailCounts.unreadReportPage, 0);
    EXPECT_EQ(WorldData::shared()->mailCounts.unreadSystemPage, 3);

    // Delete all with nothing held sends nothing.
    WorldData::shared()->mails.clear();
    clearSent();
    window->sureDeleteAllMails();
    EXPECT_TRUE(mailOps().empty());

    // The check box's state reaches every mail.
    MailDataInfo* mail = store("93", mail_type::kBattle, 10);
    window->getCheckBox()->setSelected(true);
    // No page has arrived since this mail was stored, so the choice reaches mails in the map that
    // the list has not shown yet.
    EXPECT_TRUE(mail->selected);
    window->getCheckBox()->setSelected(false);
    EXPECT_FALSE(mail->selected);
}

TEST_F(MailboxTest, ARowDeletedFromTheListGoesAndBadIndicesAreIgnored)
{
    MailsPopUpWindow* window = open(1);
    store("101", mail_type::kBattle, 10);
    store("102", mail_type::kBattle, 20);
    pageArrived(1);
    ASSERT_EQ(keys(window).size(), 2U);
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // Index 5 lies beyond the two rows and the next call carries no index at all; neither may
    // touch the list.
    bus->postNotification("mailListDelete", engine::Integer::create(5));
    bus->postNotification("mailListDelete", nullptr);
    EXPECT_EQ(keys(window).size(), 2U);
    // The mail leaves the map first and the notification follows with its row. Index 0 is the
    // newest mail, 101, so 102 remains.
    WorldData::shared()->mails.erase("101");
    bus->postNotification("mailListDelete", engine::Integer::create(0));
    EXPECT_EQ(keys(window), (std::vector<std::string>{"102"}));
}

} // namespace
} // namespace testing_popup
