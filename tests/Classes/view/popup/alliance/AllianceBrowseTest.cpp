// The way into alliances without a server: the list's paging and its empty and waiting states, the founding
// dialog's name check and request, another alliance's profile buttons and its comment check, the home page's badges,
// the function grid by rank and its leave rules, and the ranking windows' places.
#include "../../../controller/ItemFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "controller/alliance/UnionManager.h"
#include "model/MailDataInfo.h"
#include "model/PlayerRankDataInfo.h"
#include "model/UnionInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/AllianceOptReceice.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/alliance/AllianceBrowse.h"
#include "view/popup/alliance/CheckUnionInfoWindow.h"
#include "view/popup/alliance/CreatUnionWindow.h"
#include "view/popup/alliance/JoinUnionWindow.h"
#include "view/popup/alliance/PlayerRankListWindow.h"
#include "view/popup/alliance/UnionFunWindow.h"
#include "view/popup/alliance/UnionInfoPopupWindow.h"
#include "view/popup/alliance/UnionRankWindow.h"

#include "DceAllianceOpt.pb.h"
#include "DseAllianceOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/ContentGaps.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <string>
#include <vector>

namespace {

// Rows for ranks 3, 4 and 5, of which the one for rank 5 alone carries change_language="1". SetUp
// loads this table before each test, and tests that need a further table load it themselves on top
// of that.
constexpr const char* kRights = R"(<Group name="union_rights">
  <row id="7103" rank="3" change_language="0"/>
  <row id="7104" rank="4" change_language="0"/>
  <row id="7105" rank="5" change_language="1"/>
</Group>)";

// Joined to the fixture's own texts to form one language file. Several expectations are these very
// strings: " ab" must report "Edge blank", a blocked leader must see "Leader", and 230011 has its
// {0} filled with 5 to read "Free from Keep Lv.5". Changing a text here means changing the checks
// that quote it.
constexpr const char* kAllianceTexts =
    "230003=Pull up\n230253=No alliance found.\n230011=Free from Keep Lv.{0}\n"
    "230428=Free!\n230806=Length\n230804=Edge blank\n230013=Fine\n"
    "230408=Leave\n230406=Disband\n230409=Disband?\n230411=Leave?\n230602=Leader\n110004=No alliance\n";

// Gives each test written layouts, known founding costs and a purged UnionManager, plus helpers
// that play both ends of the connection: allianceRequests reads what the windows sent, while
// listReply and post stand for the answers.
class AllianceBrowseTest : public testing_items::ItemTest {
protected:
    // The base SetUp runs first because the files, tables and layouts below are written through
    // its helpers. All layouts are in place before a test body creates its first window.
    void SetUp() override
    {
        testing_items::ItemTest::SetUp();
        // The file is written whole, so the fixture's texts are repeated in front of the alliance
        // ones. The load has to follow the write, or the new keys would not be known.
        writeFile("regional/language_en.ini", std::string(testing_items::kTexts) + kAllianceTexts);
        RegionalController::shared()->loadLanguageINI();
        // The manager is shared, and tests change its joinValue, joinFlag and appliedAlliances.
        // Purging here as well as in TearDown keeps one test's values out of the next.
        UnionManager::purgeData();
        loadTable(kRights);
        // In this layout the list runs from y 164 to 696 (164 + 532), between the bottom bar at y
        // 114 and the search row at y 736. The test of a member's taller list depends on this
        // arrangement.
        writeLayout("AddUnionWindow", R"(<layout size="640 852">
  <node name="m_searchNode" at="22 736" size="0 0"/>
  <button name="m_btnSearch" at="590 736" size="76 56" on="onSearchClick"/>
  <node name="m_allianceList" at="0 164" anchor="0 0" size="640 532"/>
  <node name="m_bottomNode" at="320 114" size="0 0">
    <sprite name="m_iconGold" at="-270 0"/><RVLabel name="m_createBtnCost" at="-246 0"/>
    <button name="m_btnAlliance" at="170 0" size="250 70" on="createAlliacne"/><RVLabel name="m_allianceBtnTitle"/>
  </node>
</layout>)");
        // The position and size of m_clickNode set the tap area that the row tap test measures.
        // With the row placed at (0, 300), the offset 14, 6 and the size 612 by 160 give the edges
        // its cases are built on.
        writeLayout("AddUnionItem", R"(<layout size="640 172">
  <panel name="m_bg" at="320 86" size="612 160"/><node name="m_clickNode" at="14 6" anchor="0" size="612 160"/>
  <node name="m_allianceIcon" size="0 0"/><RVLabelTTF name="m_nameTxt"/><RVLabelTTF name="m_leaderTxt"/>
  <RVLabelTTF name="m_allianceNumTxt"/><RVLabelTTF name="m_forceTxt"/><sprite name="m_langIcon"/>
  <RVLabelTTF name="m_language"/><node name="m_appNode" size="0 0"><RVLabelTTF name="m_appTxt"/></node>
  <button name="m_btnJoin" on="onJoinClick"/><button name="m_applyBtn" on="onApplyClick"/>
  <button name="bntRevoke" on="onRevokeClick"/>
</layout>)");
        // The layout holds no edit box, so the box that the founding test types into is made by
        // the window itself.
        writeLayout("UnionCreateUnionWindow", R"(<layout>
  <RVLabel name="m_step1TitleLabel"/><RVLabel name="m_step1ContentLabel"/>
  <node name="m_nameOkNode" size="0 0"><sprite tag="0"/><sprite tag="1"/></node>
  <button name="m_btnCreate" size="200 60" on="ontClickCreate"/><RVLabel name="m_allianceBtnTitle"/>
  <RVLabel name="m_createBtnCost"/><button name="m_btnCancel" on="onCancelClick"/><RVLabel name="m_titleLabel"/>
  <node name="m_nameNode" size="0 0"/><sprite name="m_iconGold"/><node name="m_second" size="480 200"/>
</layout>)");
        // m_smallFlagSpr starts with a picture of its own on purpose: a profile that fails to set
        // the flag would go on showing flag_layout.png, and the flag test could tell.
        writeLayout("CheckUnionInfoWindow", R"(<layout>
  <panel name="m_viewBg" at="0 top-78" anchor="0 1" size="640 710"/>
  <node name="m_funList" at="36 top-610" anchor="0 0" size="568 222"/><node name="m_textNode" size="568 60"/>
  <node name="m_allianceIcon" size="0 0"/><RVLabel name="m_membersTxt"/><RVLabel name="m_powerTxt"/>
  <sprite name="m_smallFlagSpr" image="flag_layout.png"/>
  <node name="m_bottomNode" at="320 top-700" size="0 0">
    <button name="m_btnMail" size="180 58" on="onMailClick"/><button name="m_btnMember" on="onMemberClick"/>
    <button name="m_btnComment" at="196 36" size="180 58" on="onCommentClick"/>
    <button name="m_joinAlliance" on="joinAlliacne"/><button name="m_applyBtn" on="applyAlliacne"/>
    <button name="m_rovkeBtn" on="revokeAlliacne"/>
  </node>
</layout>)");
        // Each of the three badge nodes holds its own number label, so a badge is shown or hidden
        // together with its count. The flag again starts with the layout's picture, for the same
        // reason as on the profile.
        writeLayout("UnionInfoWindow", R"(<layout>
  <node name="m_flagNode" size="0 0"/><RVLabel name="m_powerLabel"/><sprite name="m_smallFlagSpr" image="flag_layout.png"/>
  <node name="m_helpNotifyNode" size="0 0"><RVLabel name="m_helpNotifyNum"/></node>
  <node name="m_memberNotifyNode" size="0 0"><RVLabel name="m_memberNotifyNum"/></node>
  <node name="m_warNotifyNode" size="0 0"><RVLabel name="m_warNotifyNum"/></node>
</layout>)");
        writeLayout("UnionRankWindow", R"(<layout><RVLabel name="m_rankTitle"/><RVLabel name="m_rankText"/>
  <node name="m_infoList" at="10 100" anchor="0" size="620 586"/></layout>)");
        writeLayout("UnionRankItem", R"(<layout size="620 115"><RVLabel name="m_numText"/>
  <RVLabelTTF name="m_text1"/><RVLabelTTF name="m_text2"/><RVLabel name="m_text3"/>
  <sprite name="m_numspr2"/><node name="m_sprBGNode2" size="0 0"/><node name="m_sprBGNode4" size="0 0"/></layout>)");
        WorldData* world = WorldData::shared();
        // Entry 4 is the price in gold and entry 5 the Keep level from which founding is free.
        // Together they produce the label "200/Free from Keep Lv.5" and the gold value of the
        // creation request.
        world->allianceCosts[4] = kCost;
        world->allianceCosts[5] = kFreeLevel;
    }

    void TearDown() override
    {
        UnionManager::purgeData();
        testing_items::ItemTest::TearDown();
    }

    // Puts the player into alliance 7 by writing the data directly. Both the player's own alliance
    // id and the record's id are set so that they agree. No notice is posted, so a window already
    // open learns nothing of it: join first, then create the window or update it by hand.
    static void join(int rank, int members)
    {
        PlayerDataInfo& player = WorldData::shared()->playerInfo;
        player.setAllianceId("7");
        player.alliance.allianceId = "7";
        player.alliance.rank = rank;
        player.alliance.curMember = members;
    }

    // Puts the window on the stage through the popup manager and hands the same pointer back, so
    // that creating and showing fit in one expression. Pages go through addPopupInView, while
    // dialogs such as the founding one pass false and go through addPopupView.
    template <class W>
    W* show(W* window, bool page = true)
    {
        // EXPECT is used because a fatal ASSERT needs a function that returns void. A null window
        // is therefore reported, but the call goes on with it.
        EXPECT_NE(window, nullptr);
        if (page) {
            PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
        } else {
            PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
        }
        return window;
    }

    // Searches the log of everything sent so far and returns copies of the alliance requests of
    // one type, in the order sent. The log is not emptied between calls, so tests that look for a
    // new request first note the size and then compare with that size plus one or two.
    std::vector<DceAllianceOpt> allianceRequests(int type) const
    {
        std::vector<DceAllianceOpt> found;
        for (const auto& request : sent()) {
            DceAllianceOpt message;
            // The id is compared first, so the bytes of another kind of message are never parsed
            // as an alliance request.
            if (request.id == kMessageId<DceAllianceOpt> && message.ParseFromString(request.body) &&
                message.type() == type) {
                found.push_back(message);
            }
        }
        return found;
    }

    // Builds the answer to a list request. The total is independent of the rows supplied, which
    // lets a test claim 45 alliances and deliver 12. Each call numbers its rows from 1, so two
    // replies repeat the same uids, and numbers travel as strings.
    static engine::Dictionary* listReply(int total, int rows)
    {
        engine::Dictionary* reply = engine::Dictionary::create();
        engine::Array* list = engine::Array::create();
        for (int i = 0; i < rows; ++i) {
            engine::Dictionary* alliance = engine::Dictionary::create();
            alliance->setObject(engine::String::create(std::to_string(i + 1)), "uid");
            alliance->setObject(engine::String::create("Band " + std::to_string(i + 1)), "alliancename");
            alliance->setObject(engine::String::create("B" + std::to_string(i + 1)), "abbr");
            alliance->setObject(engine::String::create("1234567"), "fightpower");
            list->addObject(alliance);
        }
        reply->setObject(list, "list");
        reply->setObject(engine::String::create(std::to_string(total)), "total");
        return reply;
    }

    // Delivers a notice as the receiving code would. The object may be left out for notices that
    // carry no data. Tests check the outcome straight after the call, so they count on the
    // observers having run by then.
    static void post(const std::string& name, engine::Ref* object = nullptr)
    {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
    }

    static constexpr int kCost = 200;
    static constexpr int kFreeLevel = 5;
};

// Checks the plain calculations behind the windows, without opening any of them.
TEST_F(AllianceBrowseTest, PagesAndFlagScalesFollowTheirRules)
{
    struct PageCase {
        int total;
        int pages;
    };
    // The page count rounds up: 45 alliances fill two pages of twenty and start a third, 40 fill
    // exactly two, and an empty list has no page.
    for (const PageCase c : {PageCase{45, 3}, PageCase{40, 2}, PageCase{0, 0}, PageCase{1, 1}}) {
        EXPECT_EQ(JoinUnionWindow::pagesOfTwenty(c.total), c.pages) << c.total;
    }
    // The next page follows from the rows already held, by whole division by nine plus one: 18 / 9
    // + 1 = 3, 9 / 9 + 1 = 2, and 8 / 9 + 1 = 1, since the fraction is dropped.
    EXPECT_EQ(JoinUnionWindow::nextPageFor(18), 3);
    EXPECT_EQ(JoinUnionWindow::nextPageFor(9), 2);
    EXPECT_EQ(JoinUnionWindow::nextPageFor(8), 1);

    struct ScaleCase {
        float height;
        float threshold;
        float scale;
    };
    const float grid = alliance_browse::kFunctionFlagGrowFrom;
    // From the threshold on, the scale climbs in a line from 0.9 at height 852 to 1.2 at 1136 and
    // stays there. Height 994 is halfway, hence 1.05. With the grid's threshold the line still
    // counts from 852, so the scale jumps from 0.9 at 981 to 0.9 + 0.3 * 130 / 284 = 1.0373 at
    // 982.
    for (const ScaleCase c : {ScaleCase{800, 852, 0.9F}, ScaleCase{852, 852, 0.9F}, ScaleCase{994, 852, 1.05F},
                              ScaleCase{1136, 852, 1.2F}, ScaleCase{1280, 852, 1.2F}, ScaleCase{981, grid, 0.9F},
                              ScaleCase{982, grid, 1.0373F}, ScaleCase{1200, grid, 1.2F}}) {
        // The expected scales are rounded to four places, so an exact comparison would fail.
        EXPECT_NEAR(alliance_browse::flagScale(c.height, c.threshold), c.scale, 1e-3) << c.height;
    }
    // Places 1 to 1000 are shown as numbers. Zero and negative places read like those past 1000,
    // so a player without a valid place is not shown as first or as "0".
    for (const auto& [place, text] : std::vector<std::pair<int, std::string>>{
             {0, "1000+"}, {-3, "1000+"}, {1001, "1000+"}, {1000, "1000"}, {1, "1"}}) {
        EXPECT_EQ(ranking::placeText(place), text) << place;
    }
}

// Follows one window through its life: the first request, an empty answer, a refreshed list with
// more to come, a request for the next page, and finally a search.
TEST_F(AllianceBrowseTest, TheListAsksItsFirstPageShowsRowsAndTheEmptyText)
{
    auto* window = show(JoinUnionWindow::create(JoinUnionWindow::kDefaultType));
    const auto overview = allianceRequests(AllianceOp::Overview);
    ASSERT_EQ(overview.size(), 1U) << "a player without an alliance asks for the own record first";
    const auto first = allianceRequests(AllianceOp::ListPage);
    ASSERT_EQ(first.size(), 1U);
    // The opening request asks for page 0, while later pages take their number from the rows held,
    // which gives at least 1.
    EXPECT_EQ(first[0].page(), 0);
    ASSERT_NE(window->getCostLabel(), nullptr);
    EXPECT_EQ(window->getCostLabel()->getString(), "200/Free from Keep Lv.5") << "below the free level";
    ASSERT_NE(window->getSpinner(), nullptr);

    post("JOINALLIANCE_UPDATEALLIANCE", listReply(0, 0));
    EXPECT_EQ(window->getSpinner(), nullptr);
    EXPECT_NE(window->getListNode()->getChildByTag(JoinUnionWindow::kEmptyTextTag), nullptr);
    // joinValue takes the page count derived from the reply's total, so no alliances give 0 here
    // and 45 give 3 further down. It counts pages and not rows.
    EXPECT_EQ(UnionManager::getInstance()->joinValue, 0);

    // A refresh brings twelve of 45 alliances: the empty text goes, and the footer row follows the rows.
    window->pageChangeHandle();
    post("JOINALLIANCE_UPDATEALLIANCE", listReply(45, 12));
    EXPECT_EQ(window->getListNode()->getChildByTag(JoinUnionWindow::kEmptyTextTag), nullptr);
    EXPECT_EQ(window->getRecords().size(), 12U);
    // Twelve alliances and one footer row. The footer is counted as a cell but has no record
    // behind it, so code that turns a cell index into a record must leave the last index out.
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTable()), 13U);
    EXPECT_EQ(UnionManager::getInstance()->joinValue, 3);
    auto* row = dynamic_cast<JoinUnionCell*>(window->getTable()->cellAtIndex(0));
    ASSERT_NE(row, nullptr);
    // The row joins the abbreviation in brackets and the name, here "B1" and "Band 1" from the
    // reply.
    EXPECT_EQ(row->getNameLabel()->getString(), "(B1) Band 1");

    // Called directly, without the touch and the scheduler step that the paging tests below use,
    // so that the page number alone is checked.
    window->callMoreInfo(0);
    const auto more = allianceRequests(AllianceOp::ListPage);
    EXPECT_EQ(more.back().page(), 2) << "twelve rows held: (12 / 9) + 1";

    // A search stops paging for good.
    window->onClickSearch();
    // A search has a request type of its own and its answer arrives under the same notice as the
    // list. Paging must be off by then, or a pull would add pages of the full list to the search
    // results.
    EXPECT_FALSE(window->isPagingEnabled());
    ASSERT_EQ(allianceRequests(AllianceOp::Search).size(), 1U);
    post("JOINALLIANCE_UPDATEALLIANCE", listReply(2, 2));
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTable()), 2U) << "no footer row after a search";
}

// Covers a list too short to fill its space, where even a tap without movement looks like a pull
// at the end. Whether a page is asked for must then depend on the total and not on the offset
// alone.
TEST_F(AllianceBrowseTest, ATapOnAShortListThatHoldsEveryAllianceAsksForNoFurtherPage)
{
    auto* window = show(JoinUnionWindow::create(JoinUnionWindow::kDefaultType));
    post("JOINALLIANCE_UPDATEALLIANCE", listReply(2, 2));
    // This is the precondition of the case: the resting offset already counts as a pull. The
    // second half proves it, since there the same tap does ask for a page.
    ASSERT_GT(window->getTable()->getContentOffset().y, 30) << "two rows stand above the list's end";
    const size_t asked = allianceRequests(AllianceOp::ListPage).size();

    window->onTouchEnded(nullptr, nullptr);
    // The request goes out on a scheduler step after the touch. Without this step the checks below
    // would pass even if a request had been scheduled.
    engine::Director::getInstance().getScheduler().update(0.1F);
    EXPECT_EQ(window->getSpinner(), nullptr);
    EXPECT_EQ(allianceRequests(AllianceOp::ListPage).size(), asked)
        << "the first page again would list every row twice";
    // The reply such a request would bring: the window, waiting for no further page, takes none of it.
    post("JOINALLIANCE_GETMOREALLIANCE", listReply(2, 2));
    // A window that took the reply would now hold four rows, each alliance twice.
    EXPECT_EQ(window->getRecords().size(), 2U);

    // Two of five held: the same tap is the pull for the rest.
    window->pageChangeHandle();
    post("JOINALLIANCE_UPDATEALLIANCE", listReply(5, 2));
    window->onTouchEnded(nullptr, nullptr);
    engine::Director::getInstance().getScheduler().update(0.1F);
    // Two more than before: pageChangeHandle sent one request for the fresh list, and the tap sent
    // one for the three alliances still to come.
    EXPECT_EQ(allianceRequests(AllianceOp::ListPage).size(), asked + 2);
}

// One request for a further page may be out at a time. The flag behind isPageRequested is set when
// it is sent and cleared by the answer, and while it is set neither a pull nor a direct call sends
// another.
TEST_F(AllianceBrowseTest, APullWhileAPageIsOutAsksNothingMore)
{
    auto* window = show(JoinUnionWindow::create(JoinUnionWindow::kDefaultType));
    post("JOINALLIANCE_UPDATEALLIANCE", listReply(45, 12));
    const size_t asked = allianceRequests(AllianceOp::ListPage).size();
    // Acts out a pull: the list is placed 40 points past its end without animation, the finger
    // lifts, and one scheduler step sends what the touch scheduled. The touch arguments may be
    // null, as the table's offset decides.
    auto pull = [&] {
        window->getTable()->setContentOffset({0, 40}, false);
        window->onTouchEnded(nullptr, nullptr);
        engine::Director::getInstance().getScheduler().update(0.1F);
    };
    pull();
    pull();
    window->callMoreInfo(0);
    // Three attempts, two pulls and a direct call, make one request. A second one would ask for
    // page 2 again and list its alliances twice.
    EXPECT_EQ(allianceRequests(AllianceOp::ListPage).size(), asked + 1) << "one request for page 2";
    EXPECT_TRUE(window->isPageRequested());

    post("JOINALLIANCE_GETMOREALLIANCE", listReply(45, 9));
    // The 12 rows held and the 9 of the page make 21. The row count also sets the next number, 21
    // / 9 + 1 = 3, so rows added twice would make the window skip pages.
    EXPECT_EQ(window->getRecords().size(), 21U) << "the page's alliances once";
    EXPECT_FALSE(window->isPageRequested());
    pull();
    const auto pages = allianceRequests(AllianceOp::ListPage);
    ASSERT_EQ(pages.size(), asked + 2);
    EXPECT_EQ(pages.back().page(), 3);
}

// A request for a page can end without bringing rows. The waiting flag must then be cleared, or
// the list could never grow again, but only when the failure belongs to this very request.
TEST_F(AllianceBrowseTest, ARefusedPageLetsTheNextPullAskAgain)
{
    enum class Answer { Refused, OtherRequest, LinkLost };
    struct Case {
        const char* what;
        Answer answer;
        bool asksAgain;
    };
    // The lost link goes last: the connection stays on its new link for the rest of the test.
    const Case cases[] = {
        {"a refusal", Answer::Refused, true},
        {"the refusal of another request", Answer::OtherRequest, false},
        {"a link lost with the request", Answer::LinkLost, true},
    };
    // Each round uses a new window, because the waiting flag belongs to the window. The log of
    // requests runs on through all rounds, so the starting count is taken anew each time.
    for (const Case& c : cases) {
        auto* window = show(JoinUnionWindow::create(JoinUnionWindow::kDefaultType));
        post("JOINALLIANCE_UPDATEALLIANCE", listReply(45, 12));
        const size_t asked = allianceRequests(AllianceOp::ListPage).size();
        auto pull = [&] {
            window->getTable()->setContentOffset({0, 40}, false);
            window->onTouchEnded(nullptr, nullptr);
            engine::Director::getInstance().getScheduler().update(0.1F);
        };
        pull();
        pull();
        ASSERT_EQ(allianceRequests(AllianceOp::ListPage).size(), asked + 1) << c.what;
        // The page request was the last thing sent, so its number is one below the next to be
        // given out. It must be read before anything else is sent.
        const int sequence = NetManager::getInstance()->getNextSequence() - 1;
        DseAllianceOpt reply;
        reply.set_type(AllianceOp::ListPage);
        reply.set_ret(17);
        switch (c.answer) {
        case Answer::Refused:
            AllianceOptReceice::handleResponse(reply, sequence);
            break;
        case Answer::OtherRequest:
            // The same refusal under a number that is not the page request's. The window must tell
            // them apart by the number, as type and result are equal.
            AllianceOptReceice::handleResponse(reply, sequence + 1);
            break;
        case Answer::LinkLost:
            // Here no answer arrives at all. Making the connection anew has to end the wait in
            // place of a reply.
            NetManager::getInstance()->ReConnect();
            break;
        }
        // The flag and the next pull must agree: where asksAgain is true the flag is down and the
        // pull sends a second request, otherwise it stays up and the pull sends none.
        EXPECT_EQ(window->isPageRequested(), !c.asksAgain) << c.what;
        EXPECT_EQ(window->getRecords().size(), 12U) << c.what << ": the rows stay";
        pull();
        const auto pages = allianceRequests(AllianceOp::ListPage);
        ASSERT_EQ(pages.size(), asked + (c.asksAgain ? 2 : 1)) << c.what;
        EXPECT_EQ(pages.back().page(), 2) << c.what << ": the same page again";
        // Closes this round's window, so that the notices of the next round do not reach it too.
        PopupWindowManager::getInstance()->removeAllPopupView();
    }
}

TEST_F(AllianceBrowseTest, AMembersListIsTallerByTheHiddenBarUnderTheSameTop)
{
    // The list's bottom and top on the screen.
    auto span = [](JoinUnionWindow* window) {
        // The list's origin is converted to the screen, so that a shift of any node above it
        // counts as well. Adding the plain height is right as long as none of those nodes is
        // scaled.
        engine::Node* list = window->getListNode();
        const float bottom = list->convertToWorldSpace(engine::Vec2()).y;
        return std::pair(bottom, bottom + list->getContentSize().height);
    };
    const auto [outsiderBottom, outsiderTop] = span(show(JoinUnionWindow::create(JoinUnionWindow::kDefaultType)));
    const size_t overviews = allianceRequests(AllianceOp::Overview).size();
    ASSERT_EQ(overviews, 1U);
    PopupWindowManager::getInstance()->removeAllPopupView();

    // Membership is set before the second window is created, because join informs no open window.
    join(3, 12);
    const auto [memberBottom, memberTop] = span(show(JoinUnionWindow::create(JoinUnionWindow::kDefaultType)));
    EXPECT_EQ(allianceRequests(AllianceOp::Overview).size(), overviews) << "a member asks for no own record";
    // The 100 points are gained at the bottom alone. Checking height, top and bottom together
    // rules out a list that merely moved or grew upwards.
    EXPECT_FLOAT_EQ(memberTop - memberBottom, outsiderTop - outsiderBottom + 100);
    EXPECT_FLOAT_EQ(memberTop, outsiderTop) << "under the search row";
    EXPECT_FLOAT_EQ(memberBottom, outsiderBottom - 100) << "in the hidden bar's place";
}

// Notices about invitations and about the list arrive independently. The window must not take the
// first for the answer it waits for, or it would drop the spinner and ignore the real list.
TEST_F(AllianceBrowseTest, AnInvitationNoticeLeavesAPendingListRequestWaiting)
{
    auto* window = show(JoinUnionWindow::create(JoinUnionWindow::kDefaultType));
    post("msg_invites_data");
    ASSERT_NE(window->getSpinner(), nullptr) << "still waiting for the list";
    post("JOINALLIANCE_UPDATEALLIANCE", listReply(3, 3));
    EXPECT_EQ(window->getRecords().size(), 3U) << "the list reply still reaches the window";
    EXPECT_EQ(window->getSpinner(), nullptr);
}

// The name passes two checks: a local one on each change, which sets the status text and the
// button, and one by the server, asked for names that passed the first. The server's later verdict
// can disable or enable the button again.
TEST_F(AllianceBrowseTest, TheFoundingNameIsCheckedHereThenOnceByTheServer)
{
    auto* window = show(CreatUnionWindow::create(CreatUnionWindow::kDefaultValue), false);
    engine::EditBox* box = window->getNameBox();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(window->getCreateButton(), nullptr);
    EXPECT_FALSE(window->getCreateButton()->isEnabled()) << "disabled until a name passes";

    box->setText(" ab");
    // The test reports the change itself after setting the text, standing in for the keyboard.
    window->editBoxTextChanged(box, box->getText());
    EXPECT_EQ(window->getStatusLabel()->getString(), "Edge blank");
    EXPECT_EQ(window->getStatusLabel()->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_FALSE(window->getCreateButton()->isEnabled());
    EXPECT_TRUE(allianceRequests(AllianceOp::CheckName).empty()) << "a refused name is not sent";

    box->setText("abcde");
    window->editBoxTextChanged(box, box->getText());
    window->editBoxTextChanged(box, box->getText());
    // The same text was reported twice. The second report matches the name already asked about, so
    // nothing is sent.
    ASSERT_EQ(allianceRequests(AllianceOp::CheckName).size(), 1U) << "one check per distinct name";
    EXPECT_EQ(allianceRequests(AllianceOp::CheckName)[0].base().name(), "abcde");
    // The button is open as soon as the local check passes, before the server has answered. A
    // later "1" closes it and "0" opens it again.
    EXPECT_TRUE(window->getCreateButton()->isEnabled());
    post("CREATE_ALLIANCE_CHECK_NAME", engine::String::create("1"));
    EXPECT_FALSE(window->getCreateButton()->isEnabled()) << "the server says the name is taken";
    post("CREATE_ALLIANCE_CHECK_NAME", engine::String::create("0"));
    EXPECT_TRUE(window->getCreateButton()->isEnabled());

    // A change longer than twelve characters (as a keyboard may report it, past the box's own limit) is cut to its
    // first twelve, put back into the box and checked as such.
    window->editBoxTextChanged(box, "abcdefghijklmnop");
    EXPECT_EQ(box->getText(), "abcdefghijkl") << "cut to twelve characters";
    ASSERT_EQ(allianceRequests(AllianceOp::CheckName).size(), 2U);
    // The server is asked about the shortened name, the one the box now shows, so the name checked
    // and the name founded cannot differ.
    EXPECT_EQ(allianceRequests(AllianceOp::CheckName)[1].base().name(), "abcdefghijkl");
    // Back to the earlier name, so that the creation request can be seen to take its name from the
    // current text and not from the cut one.
    box->setText("abcde");
    window->editBoxTextChanged(box, box->getText());

    window->onCreateClick();
    const auto created = allianceRequests(AllianceOp::Create);
    ASSERT_EQ(created.size(), 1U);
    EXPECT_EQ(created[0].base().name(), "abcde");
    // Reading an unset text field also gives an empty string, so its presence is checked
    // separately: the abbreviation must be sent, though empty.
    EXPECT_TRUE(created[0].base().has_abbrname());
    EXPECT_EQ(created[0].base().abbrname(), "");
    EXPECT_EQ(created[0].base().icon(), 0);
    EXPECT_EQ(created[0].gold(), kCost) << "the Keep is below the free level";
    // The button stays disabled until an answer arrives, since a second press would send a second
    // creation. The failure notice opens it again so that the player can retry.
    EXPECT_FALSE(window->getCreateButton()->isEnabled()) << "one creation at a time";
    post("CREATE_ALLIANCE_FAIL");
    EXPECT_TRUE(window->getCreateButton()->isEnabled());
}

// One of three buttons is offered: withdraw if an application is pending, otherwise join where
// recruit is 1 and apply where it is 0. Sending an application disables its button, and the notice
// of success swaps it for withdraw.
TEST_F(AllianceBrowseTest, TheProfileOffersJoinApplyOrWithdrawAndFreesItsButtons)
{
    const auto alliance = [](int recruit) {
        auto* record = new UnionInfo();
        // Leaves the first reference to the pool, so the test need not release the record. A
        // window that keeps it has to hold a reference of its own.
        record->autorelease();
        record->allianceId = "3";
        record->recruit = recruit;
        record->leaderUid = "99";
        return record;
    };
    auto* open = show(CheckUnionInfoWindow::create(alliance(1)));
    EXPECT_TRUE(open->getJoinButton()->isVisible());
    EXPECT_FALSE(open->getApplyButton()->isVisible());
    PopupWindowManager::getInstance()->removeAllPopupView();

    // The id matches the record's. With recruit at 1 the join button would otherwise show, which
    // proves that the pending application is looked at first.
    UnionManager::getInstance()->appliedAlliances.insert("3");
    auto* applied = show(CheckUnionInfoWindow::create(alliance(1)));
    EXPECT_TRUE(applied->getRevokeButton()->isVisible()) << "a pending application shows withdraw, whatever recruit";
    EXPECT_FALSE(applied->getJoinButton()->isVisible());
    PopupWindowManager::getInstance()->removeAllPopupView();
    // Cleared so that the cases below start without a pending application and offer the apply
    // button.
    UnionManager::getInstance()->appliedAlliances.clear();

    // A refused application posts nothing: the button stays disabled on this page, coming back to it too, and a
    // late answer after leaving finds no observer. A page opened anew offers the button again.
    auto* refused = show(CheckUnionInfoWindow::create(alliance(0)));
    ASSERT_TRUE(refused->getApplyButton()->isVisible());
    refused->applyUnion();
    EXPECT_FALSE(refused->getApplyButton()->isEnabled());
    // Leaving and entering are called by hand, as when another page covers this one and goes away
    // again.
    refused->onExit();
    refused->onEnter();
    EXPECT_FALSE(refused->getApplyButton()->isEnabled()) << "entering again keeps the refused button disabled";
    post("ALLIANCE_APPLY_APPLY");
    EXPECT_TRUE(refused->getApplyButton()->isVisible());
    EXPECT_FALSE(refused->getRevokeButton()->isVisible());
    PopupWindowManager::getInstance()->removeAllPopupView();
    auto* closed = show(CheckUnionInfoWindow::create(alliance(0)));
    ASSERT_TRUE(closed->getApplyButton()->isEnabled());
    // The counterpart of the refused case: the page is not left, so the notice reaches it and the
    // buttons change.
    closed->applyUnion();
    post("ALLIANCE_APPLY_APPLY");
    EXPECT_FALSE(closed->getApplyButton()->isVisible());
    EXPECT_TRUE(closed->getRevokeButton()->isVisible());
    EXPECT_TRUE(UnionManager::getInstance()->joinFlag) << "the list reloads when shown again";
}

// The comment check covers its button with a waiting panel, and a refusal brings no notice that
// would remove it. A time limit is therefore the only way back for the player in that case.
TEST_F(AllianceBrowseTest, AnUnansweredCommentCheckUncoversItsButtonAfterAMinute)
{
    auto* record = new UnionInfo();
    record->autorelease();
    record->allianceId = "3";
    auto* window = show(CheckUnionInfoWindow::create(record));
    window->onClickComment();
    ASSERT_EQ(allianceRequests(AllianceOp::MayComment).size(), 1U);
    ASSERT_NE(window->getCommentPanel(), nullptr);
    // The two steps stand on either side of the limit: one second before it the panel must still
    // be there, one second after it must be gone. This catches a limit that is too short as well
    // as one that never fires.
    run(CheckUnionInfoWindow::kCommentWaitSeconds - 1);
    EXPECT_NE(window->getCommentPanel(), nullptr);
    run(2);
    EXPECT_EQ(window->getCommentPanel(), nullptr) << "a refused check posts nothing; the panel goes by itself";
}

// An alliance whose language the table does not list (or names none) shows the frame named by the bare ".png" on its
// profile, its list row and its home page, never the flag that the layout or an earlier alliance left.
TEST_F(AllianceBrowseTest, AnAllianceOfAnUnlistedLanguageShowsThePlainFlag)
{
    // The table lists "en" alone, so both the empty language and "xx" find no row.
    loadTable(R"(<Group name="union_language"><row id="9500" show="1" code="en" icon="flag_en"/></Group>)");
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
    // The new texture starts with one reference and the RefPtr adds its own. Releasing the first
    // leaves the RefPtr as its holder, so the texture goes when the test ends.
    texture->release();
    texture->initWithImage(engine::Image(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)));
    engine::SpriteFrame* plain = engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, 4, 4));
    // Registered under the exact name the windows must ask for. The checks compare with this frame
    // itself, so some other picture would not pass.
    engine::SpriteFrameCache::getInstance().addSpriteFrame(plain, ".png");
    engine::Node* list = engine::Node::create();
    // Created without a record and filled later through updateUnionInfo, the same call that fills
    // a row in the list. The RefPtr keeps the row alive, as it has no parent.
    engine::RefPtr<JoinUnionCell> row(JoinUnionCell::create(nullptr, list));
    ASSERT_NE(row->getLanguageIcon(), nullptr);
    for (const char* language : {"", "xx"}) {
        auto* record = new UnionInfo();
        record->autorelease();
        record->allianceId = "3";
        record->language = language;
        auto* profile = show(CheckUnionInfoWindow::create(record));
        ASSERT_NE(profile->getLanguageFlag(), nullptr);
        EXPECT_TRUE(profile->getLanguageFlag()->isFrameDisplayed(plain)) << "profile, language \"" << language << "\"";
        row->updateUnionInfo(record);
        EXPECT_TRUE(row->getLanguageIcon()->isFrameDisplayed(plain)) << "row, language \"" << language << "\"";
        // The home page shows the player's own alliance, so membership is set first and the
        // language is then written into that record.
        join(3, 12);
        WorldData::shared()->playerInfo.alliance.language = language;
        auto* home = show(UnionInfoPopupWindow::create(&WorldData::shared()->playerInfo.alliance));
        ASSERT_NE(home->getLanguageFlag(), nullptr);
        EXPECT_TRUE(home->getLanguageFlag()->isFrameDisplayed(plain)) << "home page, language \"" << language << "\"";
    }
    // The frame cache is shared, so the frame is taken out again to keep it from later tests.
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName(".png");
}

// A list row sets its language flag on every fill: a reused row of an alliance whose language the table does not
// list (or names none) no longer shows the flag of the alliance it showed before.
TEST_F(AllianceBrowseTest, AReusedListRowNeverKeepsThePreviousAlliancesLanguageFlag)
{
    // The icon "flag_en" leads to the frame "flag_en.png", which is registered below. The row must
    // find it first, or there would be no old flag to lose.
    loadTable(R"(<Group name="union_language"><row id="9500" show="1" code="en" icon="flag_en"/></Group>)");
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
    texture->release();
    texture->initWithImage(engine::Image(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)));
    engine::SpriteFrame* english = engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, 4, 4));
    engine::SpriteFrameCache::getInstance().addSpriteFrame(english, "flag_en.png");
    auto record = [](const char* id, const char* language) {
        auto* alliance = new UnionInfo();
        alliance->autorelease();
        alliance->allianceId = id;
        alliance->language = language;
        return alliance;
    };
    engine::Node* list = engine::Node::create();
    JoinUnionCell* row = JoinUnionCell::create(record("1", "en"), list);
    ASSERT_NE(row->getLanguageIcon(), nullptr);
    for (const char* language : {"", "xx"}) {
        // Each round starts from a row that does show the English flag, and the ASSERT confirms
        // it. Without that, the check after the second fill would pass on a row that never had a
        // flag.
        row->updateUnionInfo(record("1", "en"));
        ASSERT_TRUE(row->getLanguageIcon()->isFrameDisplayed(english));
        row->updateUnionInfo(record("2", language));
        EXPECT_FALSE(row->getLanguageIcon()->isFrameDisplayed(english)) << "language \"" << language << "\"";
    }
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName("flag_en.png");
}

// A row opens the alliance's profile only for a tap: one that ends inside both the list and the row's tap area,
// less than 30 points above or below where it began.
TEST_F(AllianceBrowseTest, AListRowOpensTheProfileOnlyForATapInsideItsArea)
{
    engine::Node* list = engine::Node::create();
    // The list is 460 high and the row's tap area reaches 466. The strip of 6 points between them
    // lets a touch end inside one and outside the other, as the case at y 463 does.
    list->setContentSize({640, 460});
    scene->addChild(list);
    auto* alliance = new UnionInfo();
    alliance->autorelease();
    alliance->allianceId = "4";
    JoinUnionCell* row = JoinUnionCell::create(alliance, list);
    ASSERT_NE(row, nullptr);
    row->setPosition(0, 300);
    list->addChild(row);
    // The row's tap area covers x 14 to 626 and y 306 to 466; the list ends at y 460.
    struct Case {
        const char* what;
        engine::Vec2 start;
        engine::Vec2 end;
        bool opens;
    };
    const Case cases[] = {
        {"a tap that moves 29 points", {320, 380}, {320, 409}, true},
        {"a drag of 30 points", {320, 380}, {320, 410}, false},
        {"a drag of 30 points downwards", {320, 380}, {320, 350}, false},
        {"an end beside the tap area", {600, 380}, {630, 380}, false},
        {"an end inside the tap area but past the list", {320, 450}, {320, 463}, false},
    };
    for (const Case& c : cases) {
        // Any profile opened by the previous case is closed first, or it would count as opened by
        // this one.
        popups().removeAllPopupView();
        engine::Touch touch(0, c.start);
        // The row takes every one of these touches when it begins, even those that open nothing.
        // Whether it was a tap is decided when the touch ends.
        ASSERT_TRUE(row->onTouchBegan(&touch, nullptr)) << c.what;
        touch.moveTo(c.end);
        row->onTouchEnded(&touch, nullptr);
        EXPECT_EQ(dynamic_cast<CheckUnionInfoWindow*>(popups().getCurrentPopupView()) != nullptr, c.opens) << c.what;
    }
    popups().removeAllPopupView();
}

// Each count decides its own badge, and the member badge also needs the rank. The last part covers
// which mail conversations count as empty.
TEST_F(AllianceBrowseTest, TheHomePageBadgesFollowTheCountsAndTheRank)
{
    join(3, 12);
    auto* window = show(UnionInfoPopupWindow::create(&WorldData::shared()->playerInfo.alliance));
    engine::Dictionary* counts = engine::Dictionary::create();
    counts->setObject(engine::String::create("4"), "help");
    counts->setObject(engine::String::create("0"), "war");
    counts->setObject(engine::String::create("6"), "member");
    post("alliance_get_notify_count", counts);
    EXPECT_TRUE(window->getBadge(UnionInfoPopupWindow::kHelpBadge)->isVisible());
    EXPECT_FALSE(window->getBadge(UnionInfoPopupWindow::kWarBadge)->isVisible()) << "no count, no badge";
    EXPECT_FALSE(window->getBadge(UnionInfoPopupWindow::kMemberBadge)->isVisible()) << "rank 3 sees no applicants";
    // Changing the rank tells the window nothing. The same counts are posted again so that it
    // weighs the badge anew, and the count of 6 that rank 3 could not see now shows.
    WorldData::shared()->playerInfo.alliance.rank = 4;
    post("alliance_get_notify_count", counts);
    EXPECT_TRUE(window->getBadge(UnionInfoPopupWindow::kMemberBadge)->isVisible());

    // Stores a mail in the player's data under its id. Without lines its chats member is left
    // untouched, which is the state the search for empty conversations looks for.
    auto add = [](const std::string& id, int type, const std::string& from, bool withLines) {
        auto* mail = new MailDataInfo();
        mail->autorelease();
        mail->uid = id;
        mail->type = type;
        mail->fromUid = from;
        if (withLines) {
            mail->chats = engine::Array::create();
            mail->chats->addObject(engine::String::create("hello"));
        }
        WorldData::shared()->mails[id] = mail;
    };
    const std::string me = WorldData::shared()->playerInfo.uid;
    add("7", UnionInfoPopupWindow::kAllianceConversationType, me, false);
    add("8", UnionInfoPopupWindow::kAllianceConversationType, me, true);
    add("9", UnionInfoPopupWindow::kAllianceConversationType, me, false);
    add("10", 2, me, false);
    // Mail 8 is left out because it has a line and mail 10 because of its type. The remaining ids
    // are joined with a bar.
    EXPECT_EQ(UnionInfoPopupWindow::emptyConversationIds(), "7|9");
}

TEST_F(AllianceBrowseTest, TheFunctionGridFollowsTheRankAndGuardsLeaving)
{
    // All three ranks share 1, 2, 3 and 7. Rank 4 adds 6, and rank 5 adds both 0 and 6, in
    // ascending order.
    EXPECT_EQ(union_functions::forRank(3), (std::vector<int>{1, 2, 3, 7}));
    EXPECT_EQ(union_functions::forRank(5), (std::vector<int>{0, 1, 2, 3, 6, 7}));
    EXPECT_EQ(union_functions::forRank(4), (std::vector<int>{1, 2, 3, 6, 7}));
    // The second argument is the number of members. A leader who is the last one gets the disband
    // text, with a second member the leave text, and rank 3 gets the leave text even when alone.
    EXPECT_STREQ(union_functions::leaveKey(5, 1), "230406");
    EXPECT_STREQ(union_functions::leaveKey(5, 2), "230408");
    EXPECT_STREQ(union_functions::leaveKey(3, 1), "230408");

    join(5, 3);
    auto* leader = UnionFunBtnCell::create(union_functions::kLeave, nullptr);
    ASSERT_NE(leader, nullptr);
    // The leader of three is stopped on the spot with a hint, before any question or request. The
    // empty list below confirms that nothing was sent.
    leader->act();
    EXPECT_EQ(hints(), std::vector<std::string>{"Leader"}) << "a leader with members cannot leave";
    EXPECT_TRUE(allianceRequests(AllianceOp::Leave).empty());
}

// The stage line is the chapter's name, the stage reached and the number of stages in that
// chapter. The same row class also shows power, and the end of the test reuses one row for both.
TEST_F(AllianceBrowseTest, TheStageLineNamesItsChapterAndAMissingChapterReadsEmpty)
{
    loadTable(R"(<Group name="stageline">
  <row id="1" startStage="840001" endStage="840010" name="840101"/>
  <row id="2" startStage="840011" endStage="840025" name="840201"/>
</Group>)");
    auto* entry = PlayerRankDataInfo::create();
    entry->bigStage = 2;
    entry->maxSmallStage = 6;
    // The second chapter runs from 840011 to 840025, which is 25 - 11 + 1 = 15 stages. Its name
    // has no text yet, so the key itself is shown.
    EXPECT_EQ(PlayerRankListCell::stageText(*entry), "840201 6/15");
    entry->bigStage = 9;
    EXPECT_EQ(PlayerRankListCell::stageText(*entry), "840201 6/15") << "past the table: its last chapter";
    entry->bigStage = 0;
    // Names looked up above may already have been noted as missing. Clearing the record makes the
    // check below speak for chapter 0 alone.
    engine::ContentGaps::clear();
    // The name is empty and the length comes out as 1, which the same sum gives for a row with
    // both bounds at zero: 0 - 0 + 1.
    EXPECT_EQ(PlayerRankListCell::stageText(*entry), " 6/1") << "no chapter 0: an empty row, no crash";
    EXPECT_TRUE(engine::ContentGaps::all().empty()) << "an empty row names no text, and no text is missing";
    entry->power = 1234567;
    EXPECT_EQ(PlayerRankListCell::valueText(*entry, PlayerRankListWindow::kPower), "1,234,567");

    // The value stands at its own width, however long the chapter's name, and a row filled again keeps no squeeze.
    writeFile("regional/language_en.ini", "840201=The long march through the frozen passes of the north\n");
    RegionalController::shared()->loadLanguageINI();
    writeLayout("PlayerLevelItem", R"(<layout size="620 111"><RVLabel name="m_text3" anchor="1 0.5"/></layout>)");
    entry->bigStage = 2;
    engine::RefPtr<PlayerRankListCell> row(PlayerRankListCell::create(entry, 3, PlayerRankListWindow::kStages));
    ASSERT_NE(row, nullptr);
    // Makes sure that the value really is long. With a short text the scale would be 1 whether or
    // not the row squeezes wide values.
    ASSERT_GT(row->getValueText()->getContentSize().width, 190);
    EXPECT_FLOAT_EQ(row->getValueText()->getScaleX(), 1.0F);
    // The same row now takes a short value. A scale or text left from the long one would show
    // here.
    row->setData(entry, 4, PlayerRankListWindow::kPower);
    EXPECT_EQ(row->getValueText()->getString(), "1,234,567");
    EXPECT_FLOAT_EQ(row->getValueText()->getScaleX(), 1.0F);
}

// Uid "0" marks an entry without an alliance. Such entries are passed over when the list is built,
// and those after them move up, so a row's index is not its index in the data.
TEST_F(AllianceBrowseTest, TheAllianceRankingSkipsRowsWithoutAnAlliance)
{
    RankDataList& lists = WorldData::shared()->rankLists;
    for (const char* uid : {"5", "0", "8"}) {
        auto* entry = UnionRankDataInfo::create();
        entry->uid = uid;
        entry->allianceName = std::string("Band ") + uid;
        lists.allianceEntries.emplace_back(entry);
    }
    // Set while the player is still in no alliance, so the first check can show that the caption
    // wins over an existing place.
    lists.selfAllianceRanking = 1500;
    auto* window = show(UnionRankWindow::create(UnionRankWindow::kPower));
    window->updateInfo();
    EXPECT_EQ(window->getShownCount(), 2U);
    EXPECT_EQ(window->getOwnPlaceTitle()->getString(), "No alliance") << "in no alliance: the caption, not the place";
    auto* second = dynamic_cast<UnionRankListCell*>(window->getTable()->cellAtIndex(1));
    ASSERT_NE(second, nullptr);
    // The entries have no abbreviation, which leaves the brackets in front of the name empty.
    EXPECT_EQ(second->getNameText()->getString(), "()Band 8") << "the third entry takes the second place";

    join(2, 5);
    // Joining posts no notice, so the window is updated by hand. Place 1500 lies beyond 1000 and
    // reads "1000+".
    window->updateInfo();
    EXPECT_EQ(window->getOwnPlace()->getString(), "1000+");
}

} // namespace
