// The king's choices without a server: the player picker's groups, rows and picks with their world operations, the
// abdication that leaves a fresh management page, the gifts page's copies left, the gift history's order, the
// kingdom's rename rules and reply, the player search's requests and pages, and the kingdom statistics page.
#include "../CityHud.h"
#include "../MemberListRows.h"
#include "../RequestFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/alliance/UnionManager.h"
#include "controller/city/CommanderControl.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/QuickPositioningController.h"
#include "controller/world/WorldNewManager.h"
#include "model/OfficeDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/kingdom/CountryOfficialSelectWindow.h"
#include "view/popup/kingdom/KingRewardViews.h"
#include "view/popup/kingdom/KingdomInfoWindow.h"
#include "view/popup/kingdom/UserSearchView.h"
#include "view/popup/kingdom/bossCountryWindow.h"
#include "view/popup/kingdom/countryAppointWindow.h"
#include "view/popup/kingdom/countryNameChangeWindow.h"
#include "view/popup/player/RoleInfoCells.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "DceAllianceOpt.pb.h"
#include "DceChat.pb.h"
#include "DceWorldOpt.pb.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/support/GLFixture.h"
#include "engine/widgets/ScrollView.h"

#include <fmt/format.h>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using testing_popup::RequestTest;

// One player as the tests write them down. members() turns each into the text fields of a reply
// and makes the name from the uid, so uid 3 becomes P3.
struct Member {
    std::string uid;
    int rank;
    int power;
    bool online;
};

// Stores the value as a string object, also where it is a number. It keeps the reply's fields as
// text, while fields that are stored as integers are set with Integer objects directly.
void set(engine::Dictionary* dict, const char* key, const std::string& value)
{
    dict->setObject(engine::String::create(value), key);
}

// Pages listen for notifications by name, so posting one stands in for a server reply or for a tap
// on a cell. A null object is passed where the notification carries no data.
void post(const char* name, engine::Ref* object)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

// Builds the reply the picker and the search both read. The total is the number of entries given,
// repeated players included, which the search test uses to announce three entries of two players.
engine::Dictionary* members(const std::vector<Member>& list)
{
    engine::Dictionary* reply = engine::Dictionary::create();
    engine::Array* entries = engine::Array::create();
    for (const Member& m : list) {
        engine::Dictionary* entry = engine::Dictionary::create();
        set(entry, "uid", m.uid);
        set(entry, "name", "P" + m.uid);
        set(entry, "rank", std::to_string(m.rank));
        set(entry, "power", std::to_string(m.power));
        set(entry, "online", m.online ? "1" : "0");
        entries->addObject(entry);
    }
    reply->setObject(entries, "list");
    set(reply, "total", std::to_string(list.size()));
    return reply;
}

// Makes the player the king, with officer 1800, in alliance 77 with rank 5 and on his home server,
// since serverId and viewServerId agree. Tests that need a lesser player change these fields
// themselves.
class KingdomChoiceTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        // The name rules read the built word and emoji tables; the text tables live for the whole process.
        loadBuiltContent();
        // The picker stores which groups are open in the user defaults, which outlast a window. An
        // empty value makes every test begin with the default, where only the leader's group is
        // open.
        engine::UserDefault::getInstance().setStringForKey("alliance_member_btn_status", "");
        PlayerDataInfo& player = WorldData::shared()->playerInfo;
        player.uid = "1";
        player.officer = "1800";
        player.setAllianceId("77");
        player.alliance.allianceId = "77";
        player.alliance.rank = 5;
        player.serverId = 12;
        player.viewServerId = 12;
        // The officers are kept in a shared controller, and one test adds a holder to it, so the
        // list is emptied before each test.
        KingOfficerControl::getInstance()->reset();
    }

    void TearDown() override
    {
        // The windows are removed while the fixture they stand in is still up, and the screen they
        // were drawn on is released last of all.
        popups().removeAllPopupView();
        RequestTest::TearDown();
        // The director has let go of the view by now.
        m_screen.reset();
    }

    // Replaces the screen by one of width 640 and the given height. The director gets the new view
    // before the old one is destroyed by the move into m_screen. A failed ASSERT only leaves this
    // helper, and the calling test goes on.
    void useScreen(int height)
    {
        auto screen = std::make_unique<engine::test::OffscreenView>(640, height);
        ASSERT_TRUE(screen->isReady());
        engine::Director::getInstance().setOpenGLView(screen.get());
        m_screen = std::move(screen);
    }

    // Owns the view, of which the director holds only a plain pointer. It stays empty in tests
    // that never call useScreen.
    std::unique_ptr<engine::test::OffscreenView> m_screen;

    // Opens the picker for alliance 77 with the given mode. Without arguments of its own a test
    // gets office 1801, Chancellor, and gift 1860, Royal Treasure, which are the names and ids
    // expected in the questions and requests.
    CountryOfficialSelectWindow* openPicker(int mode, engine::Dictionary* args = nullptr)
    {
        if (args == nullptr) {
            args = engine::Dictionary::create();
            args->setObject(engine::Integer::create(1801), "officeid");
            args->setObject(engine::String::create("Chancellor"), "officename");
            args->setObject(engine::Integer::create(1860), "giftid");
            args->setObject(engine::String::create("Royal Treasure"), "giftname");
        }
        auto* picker = CountryOfficialSelectWindow::create("77", args, false, mode);
        popups().addPopupInView(picker, true, false, false);
        return picker;
    }

    // The text of the question on top of the stack, or an empty string when the top window is no
    // YesNoPanel or has no label. An empty result therefore also serves as proof that nothing is
    // being asked.
    static std::string panelText()
    {
        auto* panel = dynamic_cast<YesNoPanel*>(PopupWindowManager::getInstance()->getCurrentPopupView());
        return panel && panel->getMessageLabel() ? panel->getMessageLabel()->getString() : "";
    }

    // Answers the top question with yes. When no question is on top the ASSERT records a failure
    // and returns from this helper alone, so the checks after it still run.
    static void confirm()
    {
        auto* panel = dynamic_cast<YesNoPanel*>(PopupWindowManager::getInstance()->getCurrentPopupView());
        ASSERT_NE(panel, nullptr);
        panel->dealClickOk();
    }

    // Posts what a member's card would post when tapped. The name follows the rule of members(),
    // so the expected questions can be written with P2 or P3.
    static void pick(const std::string& uid)
    {
        engine::Dictionary* dict = engine::Dictionary::create();
        set(dict, "userid", uid);
        set(dict, "username", "P" + uid);
        post("FINISH_PICKING_PLAYER", dict);
    }
};

/// The rows: each row's entries as "H<rank>" for a header or the member's uid.
std::vector<std::string> rowsOf(const CountryOfficialSelectWindow* picker)
{
    // Each table row is itself an array, holding either one heading or the members that stand side
    // by side. Those are joined by a comma, so two members in one row read as "3,2".
    std::vector<std::string> rows;
    for (engine::Ref* item : *picker->getRowList()) {
        std::string text;
        for (engine::Ref* entry : *static_cast<engine::Array*>(item)) {
            auto* member = static_cast<UnionInfoMember*>(entry);
            text += (text.empty() ? "" : ",") +
                    (member->getIsTitle() ? "H" + std::to_string(member->getRank()) : member->getUid());
        }
        rows.push_back(text);
    }
    return rows;
}

TEST_F(KingdomChoiceTest, ThePickerStandsInTheTitledFrameOverTheCity)
{
    // The HUD has to exist before the picker opens, because the checks below look at which of its
    // parts the window hides or shows.
    testing_popup::CityHud hud(*scene);
    ASSERT_NE(hud.get(), nullptr);
    openPicker(CountryOfficialSelectWindow::kAppointMode);
    // A tenth of a second lets the page enter before the HUD is looked at.
    run(0.1F);
    EXPECT_TRUE(hud->m_popupReturnBtn->isVisible()) << "the player can go back";
    EXPECT_FALSE(hud->m_mainControlNode->isVisible()) << "the city's controls stay off the page";
    EXPECT_FALSE(hud->m_UIQuestNode->isVisible());
    EXPECT_FALSE(hud->m_sideFloatIcons->isVisible());
    EXPECT_TRUE(hud->m_bottomNode->isVisible()) << "the frame the page asks for on entering";
    popups().removeAllPopupView();
}

// On the three screens the extra height is 0, 284 and 534, so the list's ground is 570, 854 and
// 1104 high. Its foot stays at 75, and its top follows the screen: on the lowest one 75 + 570 =
// 645, which is 852 - 207.
TEST_F(KingdomChoiceTest, ThePickersListGrowsDownToTheBottomBarByWhatTheScreenHasBeyondTheLayout)
{
    for (const int height : {852, 1136, 1386}) {
        SCOPED_TRACE(height);
        useScreen(height);
        CountryOfficialSelectWindow* picker = openPicker(CountryOfficialSelectWindow::kGiftMode);
        // The page keeps the size of the layout on every screen. Only the list inside grows, and
        // it does so downwards, beyond the page's own lower edge.
        EXPECT_EQ(picker->getContentSize(), engine::Size(640, 852)) << "the page takes the layout's size";
        const float extra = static_cast<float>(height) - 852;
        engine::Scale9Sprite* ground = picker->getListBackground();
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->getContentSize(), engine::Size(640, 570 + extra));
        engine::Node* list = picker->getListContainer();
        // Ground, container and table view must agree in size, or rows would be drawn or cut off
        // outside the visible ground.
        EXPECT_EQ(list->getContentSize(), ground->getContentSize());
        EXPECT_EQ(list->getPosition(), ground->getPosition());
        EXPECT_EQ(picker->getTableView()->getViewSize(), list->getContentSize());
        // Drawn, the list stays on the bottom bar and under the hint, whatever the screen.
        EXPECT_FLOAT_EQ(ground->convertToWorldSpace(engine::Vec2(0, 0)).y, 75);
        EXPECT_FLOAT_EQ(ground->convertToWorldSpace(engine::Vec2(0, 570 + extra)).y, static_cast<float>(height) - 207);
        popups().removeAllPopupView();
    }
}

// Follows one picker from its first requests through the reply, the opening of a group and a
// second round of requests to closing, so each step builds on the rows left by the one before.
TEST_F(KingdomChoiceTest, PickerAsksForTheMembersAndOpensOnlyTheLeadersGroupAtFirst)
{
    CountryOfficialSelectWindow* picker = openPicker(CountryOfficialSelectWindow::kAppointMode);
    // Opening the page sends two requests, first for the members and then for the applicants. The
    // second goes out in appointment mode too, although that mode has no applicants group.
    const auto asked = sent<DceAllianceOpt>();
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_EQ(asked[0].type(), AllianceOp::Members);
    EXPECT_EQ(asked[0].allianceid(), 77);
    EXPECT_EQ(asked[1].type(), AllianceOp::Applicants);
    // The loading sprite stands from the requests until the members' reply, which takes it away.
    EXPECT_NE(picker->getLoadingSprite(), nullptr);

    post("GET_ALLIANCE_MEMBERS", members({{"1", 5, 900, true}, {"2", 4, 10, false}, {"3", 4, 50, true}}));
    EXPECT_EQ(picker->getLoadingSprite(), nullptr);
    // No applicants group outside gift mode; only R5 open by default.
    EXPECT_EQ(rowsOf(picker), (std::vector<std::string>{"H5", "1", "H4", "H3", "H2", "H1"}));
    // Index 1 is the group of rank 4. It counts both its members although the group is still
    // closed and none of them has a row.
    EXPECT_EQ(picker->getGroupList()[1]->getAppNum(), 2);
    // A heading is 70 high and a row of members 145. Row 0 is the heading of rank 5 and row 1 the
    // leader's own row.
    EXPECT_EQ(picker->tableCellSizeForIndex(nullptr, 0).height, 70);
    EXPECT_EQ(picker->tableCellSizeForIndex(nullptr, 1).height, 145);

    // Opening R4: the online member stands first, then the offline one beside it.
    engine::Dictionary* click = engine::Dictionary::create();
    set(click, "rank", "4");
    post("alliance_rank_title_click", click);
    EXPECT_EQ(rowsOf(picker), (std::vector<std::string>{"H5", "1", "H4", "3,2", "H3", "H2", "H1"}));

    // Asking again lets the members go; the rows on show keep theirs until the reply.
    clearSent();
    // Two requests go out again and the member list is emptied at once, while the rows still on
    // show have to keep their members alive until the table is made anew.
    post("NeedSendGetAllianceInfo", nullptr);
    EXPECT_EQ(sent<DceAllianceOpt>().size(), 2U);
    EXPECT_TRUE(picker->getMemberList().empty());
    EXPECT_EQ(rowsOf(picker), (std::vector<std::string>{"H5", "1", "H4", "3,2", "H3", "H2", "H1"}));
    // The new reply holds only a rank 4 member. Rank 5 stays open but has no row below its
    // heading, and rank 4 keeps the state given by the click.
    post("GET_ALLIANCE_MEMBERS", members({{"4", 4, 10, true}}));
    EXPECT_EQ(rowsOf(picker), (std::vector<std::string>{"H5", "H4", "4", "H3", "H2", "H1"}));
    popups().removeAllPopupView();
    // The state is saved as text by the time the window is gone. The first two entries, rank 5 and
    // rank 4, are open.
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey("alliance_member_btn_status", ""), "1,1,0,0,0,0");
}

// The rule is the one the other member lists are held to, so it is checked by the shared helper,
// which gets this picker's own row list.
TEST_F(KingdomChoiceTest, EveryPickerRowIsSizedByTheMemberListsRule)
{
    CountryOfficialSelectWindow* picker = openPicker(CountryOfficialSelectWindow::kGiftMode);
    testing_popup::expectRowsSizedByTheMemberListRule(picker, picker->getRowList());
}

TEST_F(KingdomChoiceTest, PickerOfAPlayerWithoutAllianceAsksNothingAndAnErrorReplyEmptiesTheShownTable)
{
    // An empty alliance id leaves the picker nothing to ask about, so it sends no request at all
    // and its row list stays empty.
    WorldData::shared()->playerInfo.setAllianceId("");
    CountryOfficialSelectWindow* lone = openPicker(CountryOfficialSelectWindow::kGiftMode);
    EXPECT_TRUE(sent<DceAllianceOpt>().empty());
    EXPECT_EQ(lone->getRowList()->count(), 0U);
    popups().removeAllPopupView();

    WorldData::shared()->playerInfo.setAllianceId("77");
    CountryOfficialSelectWindow* picker = openPicker(CountryOfficialSelectWindow::kGiftMode);
    ASSERT_NE(picker->getTableView(), nullptr);
    post("GET_ALLIANCE_MEMBERS", members({{"2", 5, 10, true}}));
    // Rows must be there before the error comes, or the zero below would hold without the reply
    // having done anything.
    ASSERT_GT(picker->numberOfCellsInTableView(picker->getTableView()), 0U);
    // An errorcode in place of a list. The picker has to drop the members it had and not keep
    // showing them.
    engine::Dictionary* failed = engine::Dictionary::create();
    set(failed, "errorcode", "5");
    post("GET_ALLIANCE_MEMBERS", failed);
    EXPECT_EQ(picker->numberOfCellsInTableView(picker->getTableView()), 0U);
    // The table was reloaded: it shows no row of the records let go.
    EXPECT_EQ(picker->getTableView()->getContainer()->getChildren().size(), 0U);
}

// The applicants come from UnionManager and not from the reply. Their power is a double there and
// a 32-bit value in the list, so values outside that range have to be held at its ends.
TEST_F(KingdomChoiceTest, GiftModeShowsTheApplicantsLastWithTheirPowerKeptInRange)
{
    auto& applicants = UnionManager::getInstance()->applicants;
    // The map belongs to a shared manager, so it is cleared here and again at the end of the test.
    applicants.clear();
    // 5e9 is above the largest 32-bit value and becomes 2147483647, -7 is raised to 0, and 420
    // passes unchanged.
    const std::pair<const char*, double> asked[] = {{"31", 5e9}, {"32", -7}, {"33", 420}};
    for (const auto& [uid, power] : asked) {
        auto* applicant = new PlayerDataInfo();
        applicant->autorelease();
        applicant->uid = uid;
        applicant->name = std::string("A") + uid;
        applicant->power = power;
        applicants[uid] = applicant;
    }
    // An appointment has no applicants group; a gift has one for an officer of rank 4 or 5, once it holds anyone.
    EXPECT_EQ(openPicker(CountryOfficialSelectWindow::kAppointMode)->getGroupList().size(), 5U);
    popups().removeAllPopupView();
    CountryOfficialSelectWindow* picker = openPicker(CountryOfficialSelectWindow::kGiftMode);
    // The sixth group is made when the picker opens, but its heading does not show until the group
    // holds members: the rows after the members' reply still end at H1.
    ASSERT_EQ(picker->getGroupList().size(), 6U);
    post("GET_ALLIANCE_MEMBERS", members({{"2", 5, 10, true}}));
    EXPECT_EQ(rowsOf(picker), (std::vector<std::string>{"H5", "2", "H4", "H3", "H2", "H1"}));
    // Stands for the arrival of the applicants. Only after it does a click on rank 0 find a group
    // to open.
    picker->GetAppUnionMembers(nullptr);
    engine::Dictionary* click = engine::Dictionary::create();
    set(click, "rank", "0");
    post("alliance_rank_title_click", click);
    // The three applicants stand two to a row, so the third gets a row of its own below the first
    // two.
    EXPECT_EQ(rowsOf(picker), (std::vector<std::string>{"H5", "2", "H4", "H3", "H2", "H1", "H0", "31,32", "33"}));
    std::vector<int32_t> powers;
    for (const auto& applicant : picker->getApplicantList()) {
        powers.push_back(applicant->getPower());
    }
    EXPECT_EQ(powers, (std::vector<int32_t>{2147483647, 0, 420}));
    applicants.clear();
}

// Each mode puts its own question and sends its own operation. An appointment has two questions,
// depending on whether the chosen player already holds an office.
TEST_F(KingdomChoiceTest, PickingAMemberConfirmsByModeAndSendsTheOperation)
{
    // An office holder is named in the appointment's confirmation.
    OfficeDataInfo* held = OfficeDataInfo::create();
    held->id = 1805;
    held->name = "Steward";
    held->holderUid = "2";
    KingOfficerControl::getInstance()->getOfficers()->addObject(held);

    RegionalController* texts = RegionalController::shared();
    struct Case {
        int mode;
        std::string uid;
        std::string question;
        int32_t type;
    };
    const Case cases[] = {
        {CountryOfficialSelectWindow::kAppointMode, "2", texts->getLangForKey3("180124", "P2", "Steward", "Chancellor"),
         WorldOp::AppointOfficer},
        {CountryOfficialSelectWindow::kAppointMode, "3", texts->getLangForKey2("180118", "P3", "Chancellor"),
         WorldOp::AppointOfficer},
        {CountryOfficialSelectWindow::kGiftMode, "3", texts->getLangForKey2("180111", "Royal Treasure", "P3"),
         WorldOp::GiveKingGift},
        {CountryOfficialSelectWindow::kAbdicateMode, "3", texts->getLangForKey1("180076", "P3"),
         WorldOp::HandOverThrone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        openPicker(c.mode);
        // Opening the picker has already sent its requests for members and applicants. They are
        // dropped so that the confirmed operation is the only message counted.
        clearSent();
        pick(c.uid);
        EXPECT_EQ(panelText(), c.question);
        confirm();
        const auto ops = sent<DceWorldOpt>();
        ASSERT_EQ(ops.size(), 1U);
        EXPECT_EQ(ops[0].type(), c.type);
        EXPECT_EQ(ops[0].taruserid(), c.uid);
        // The office and the gift are looked at only in the mode that deals with them. The
        // throne's handover is checked by its type and the player alone.
        if (c.type == WorldOp::AppointOfficer) {
            EXPECT_EQ(ops[0].officeid(), 1801);
        }
        if (c.type == WorldOp::GiveKingGift) {
            EXPECT_EQ(ops[0].giftid(), 1860);
        }
        popups().removeAllPopupView();
    }
}

TEST_F(KingdomChoiceTest, OwnCardIsRefusedAndAnAbdicationLeavesAFreshPageWithoutTheKingsBar)
{
    CountryInfoMemberCell* card = CountryInfoMemberCell::create(false, CountryOfficialSelectWindow::kAppointMode);
    // The uid 1 is the player's own in this fixture, so this is the card of the player who does
    // the choosing.
    auto* self = new UnionInfoMember();
    self->autorelease();
    self->setUid("1");
    card->updateData(self);
    bool posted = false;
    // The flag is a local variable, so the observer is removed again before the test goes on to
    // the abdication.
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        card, [&](engine::Ref*) { posted = true; }, "FINISH_PICKING_PLAYER");
    card->pickPlayer();
    EXPECT_FALSE(posted);
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(card, "FINISH_PICKING_PLAYER");

    loadTable("<Group name=\"appoint\"><row id=\"1800\" office_name=\"180301\"/></Group>");
    // The management page lies below the picker, so it can be seen that the reply replaces both of
    // them.
    popups().addPopupInView(bossCountryWindow::create(), true, false, false);
    openPicker(CountryOfficialSelectWindow::kAbdicateMode);
    // A result other than 0 changes nothing: the player is still the king. Only the 0 that follows
    // sets the officer to "0".
    post("KINGDOM_KING_ABDICATE_BACK", engine::Integer::create(3));
    EXPECT_EQ(WorldData::shared()->playerInfo.officer, "1800");
    post("KINGDOM_KING_ABDICATE_BACK", engine::Integer::create(0));
    EXPECT_EQ(WorldData::shared()->playerInfo.officer, "0");
    auto* page = dynamic_cast<bossCountryWindow*>(popups().getCurrentPopupView());
    ASSERT_NE(page, nullptr);
    // One window is left on the stack, so the picker and the old management page are both closed.
    // The page that remains is new and hides the king's bar, since the player no longer is king.
    EXPECT_EQ(popups().getCurrViewCount(), 1);
    EXPECT_FALSE(page->getKingBar()->isVisible());
}

// A gift history reply from pairs of gift id and receiver. The times rise by one second per entry
// from 1700000000, so the last pair given is always the newest.
engine::Dictionary* history(const std::vector<std::pair<std::string, std::string>>& given)
{
    engine::Dictionary* reply = engine::Dictionary::create();
    engine::Array* arr = engine::Array::create();
    int stamp = 1700000000;
    for (const auto& [id, name] : given) {
        engine::Dictionary* entry = engine::Dictionary::create();
        set(entry, "giftid", id);
        set(entry, "giftusername", name);
        entry->setObject(engine::Integer::create(stamp++), "gifttime");
        arr->addObject(entry);
    }
    reply->setObject(arr, "arr");
    return reply;
}

TEST_F(KingdomChoiceTest, GiftsCountTheCopiesGivenAndOpenRowsGrowByLinesOfFour)
{
    // The three rows differ in how items and counts match: one item, three items with two counts,
    // and three with three. The second has no food and no gold, and the third no copies to give.
    loadTable(
        "<Group name=\"king_gift\">"
        "<row id=\"1860\" gift_num=\"2\" gift_name=\"180351\" food=\"100\" gold=\"5\" item=\"200021\" num=\"1\"/>"
        "<row id=\"1861\" gift_num=\"3\" gift_name=\"180352\" food=\"0\" gold=\"0\" item=\"1|2|3\" num=\"1|2\"/>"
        "<row id=\"1862\" gift_num=\"0\" gift_name=\"180353\" food=\"1\" gold=\"1\" item=\"1|2|3\" num=\"1|1|1\"/>"
        "</Group>");
    auto* page = KingRewardViews::create();
    popups().addPopupInView(page, true, false, false);
    ASSERT_EQ(sent<DceWorldOpt>().size(), 1U);
    EXPECT_EQ(sent<DceWorldOpt>()[0].type(), WorldOp::KingGifts);
    // Gift 999 is not in the table, so it adds no entry and counts for none of the three gifts.
    post("KINGDOM_GIFT_DATA_BACK", history({{"1860", "A"}, {"1860", "B"}, {"1861", "C"}, {"999", "D"}}));
    ASSERT_EQ(page->getGifts()->count(), 3U);
    auto* first = page->getGifts()->objectAt<KingRewardInfo>(0);
    auto* second = page->getGifts()->objectAt<KingRewardInfo>(1);
    auto* third = page->getGifts()->objectAt<KingRewardInfo>(2);
    EXPECT_EQ(first->sentCount, 2);
    EXPECT_EQ(second->sentCount, 1);
    // A row with fewer counts than items leaves out the items without one.
    EXPECT_EQ(second->rewards->count(), 4U);
    // Food and gold make two rewards even where they are 0. The second gift therefore has 2 + 2 =
    // 4, as its third item has no count, and this one has 2 + 3 = 5.
    EXPECT_EQ(third->rewards->count(), 5U);

    KingRewardCell* cell = KingRewardCell::create();
    cell->setData(first);
    // The text shows what is left of the whole: 2 copies less 2 given is 0, which disables the
    // button but leaves it visible. For the second gift 3 - 1 leaves 2, and the button works.
    EXPECT_EQ(cell->getCountText()->getString(), "0/2");
    EXPECT_FALSE(cell->getGiftButton()->isEnabled());
    EXPECT_TRUE(cell->getGiftButton()->isVisible());
    cell->setData(second);
    EXPECT_EQ(cell->getCountText()->getString(), "2/3");
    EXPECT_TRUE(cell->getGiftButton()->isEnabled());

    EXPECT_EQ(page->tableCellSizeForIndex(nullptr, 0).height, 150);
    // A row is opened by the key of the gift's name and not by its id or index.
    post("OPEN_GIFT_CELL", engine::String::create("180351"));
    post("OPEN_GIFT_CELL", engine::String::create("180353"));
    // A closed row is 150 high, and each line of up to four rewards adds 130. The first gift has 3
    // rewards and one line, so 280; the third has 5 and two lines, so 410.
    EXPECT_EQ(page->tableCellSizeForIndex(nullptr, 0).height, 280);
    EXPECT_EQ(page->tableCellSizeForIndex(nullptr, 2).height, 410);
    // The head keeps to the top of its row, open or closed, with the rewards' lines below it. (Raising an open
    // row's head to the row's full height would lift it out of the row, over the one above.)
    cell->setData(third);
    EXPECT_EQ(cell->getTitleNode()->getPositionY(), 410 - 150);
    EXPECT_EQ(cell->getIconContainer()->getPositionY(), 410 - 10);
    // The same cell is used again for a gift that is closed, and its head must come back to 0 and
    // not keep the place it had in the open row.
    cell->setData(second);
    EXPECT_EQ(cell->getTitleNode()->getPositionY(), 0);
    // Every reply closes the rows again.
    post("KINGDOM_GIFT_DATA_BACK", history({}));
    EXPECT_EQ(page->tableCellSizeForIndex(nullptr, 0).height, 150);
    EXPECT_EQ(page->getGifts()->objectAt<KingRewardInfo>(0)->sentCount, 0);

    // An officer other than the king may look at the gifts, but the button for giving them is
    // hidden.
    WorldData::shared()->playerInfo.officer = "1801";
    EXPECT_FALSE(KingRewardCell::create()->getGiftButton()->isVisible());
}

// The list is 590 high on the lowest screen and takes up all the extra height. Its foot stays at
// 85: on the screen of 1136 it is 590 + 284 = 874 high and its top is at 959, which is 1136 - 177.
TEST_F(KingdomChoiceTest, TheGiftsListGrowsDownToTheBottomBarOnTallerScreens)
{
    loadTable("<Group name=\"king_gift\"><row id=\"1860\" gift_num=\"2\" gift_name=\"180351\"/></Group>");
    for (const int height : {852, 1136, 1386}) {
        SCOPED_TRACE(height);
        useScreen(height);
        auto* page = KingRewardViews::create();
        popups().addPopupInView(page, true, false, false);
        const float extra = static_cast<float>(height) - 852;
        // The table's parent is the list container, whose size the view has to follow exactly.
        engine::Node* list = page->getTable()->getParent();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getContentSize(), engine::Size(580, 590 + extra));
        EXPECT_EQ(page->getTable()->getViewSize(), list->getContentSize());
        // Its top stays under the caption and its foot comes down by the extra height.
        EXPECT_FLOAT_EQ(list->convertToWorldSpace(engine::Vec2(0, 590 + extra)).y, static_cast<float>(height) - 177);
        EXPECT_FLOAT_EQ(list->convertToWorldSpace(engine::Vec2(0, 0)).y, 85);
        popups().removeAllPopupView();
    }
}

TEST_F(KingdomChoiceTest, HistoryListsTheNewestGiftFirstAndSaysWhenThereIsNone)
{
    loadTable("<Group name=\"king_gift\"><row id=\"1860\" gift_num=\"2\" gift_name=\"180351\"/></Group>");
    auto* window = RewardGetHistoryWindow::create();
    popups().addPopupView(window, false, true, nullptr);
    // The reply runs from the oldest to the newest, so C, given last, has to come out on top and A
    // at the bottom.
    post("KINGDOM_GIFT_DATA_BACK", history({{"1860", "A"}, {"5", "B"}, {"1860", "C"}}));
    RegionalController* texts = RegionalController::shared();
    auto* top = dynamic_cast<KingRewardHistoryCell*>(window->tableCellAtIndex(window->getTable(), 0));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getContentText()->getString(), texts->getLangForKey2("180114", "C", langText("180351")));
    auto* middle = dynamic_cast<KingRewardHistoryCell*>(window->tableCellAtIndex(window->getTable(), 1));
    // Gift 5 has no row in the table, so its line is built with the fixed text rewardName in place
    // of a gift's name.
    EXPECT_EQ(middle->getContentText()->getString(), texts->getLangForKey2("180114", "B", "rewardName"));
    EXPECT_FALSE(window->getTimes()[2].empty());

    post("KINGDOM_GIFT_DATA_BACK", history({}));
    // Without any gift the window still has one line, the notice that there is none, and the time
    // beside it stays empty.
    ASSERT_EQ(window->getLines().size(), 1U);
    EXPECT_EQ(window->getLines()[0], langText("180115"));
    EXPECT_EQ(window->getTimes()[0], "");
}

TEST_F(KingdomChoiceTest, KingdomNamesMustHoldFiveToTwelveCharacters)
{
    // Both ends are tried on either side: 4 fails and 5 passes, 12 passes and 13 fails. The six
    // Chinese characters take 18 bytes and still pass, so characters are counted and not bytes,
    // and the name with an emoji fails in spite of its fitting length.
    const std::pair<std::string, bool> cases[] = {
        {"Abcd", false},          {"Abcde", true},        {"Abcdefghijkl", true},
        {"Abcdefghijklm", false}, {"王国王国王国", true}, {"Abc😀de", false},
    };
    for (const auto& [name, passes] : cases) {
        EXPECT_EQ(countryNameChangeWindow::namePasses(name), passes) << name;
    }
}

TEST_F(KingdomChoiceTest, RenameSendsTheKeptNameAndBannerAndARenameOnTheHomeServerTagsTheRecord)
{
    OfficeDataInfo* king = OfficeDataInfo::create();
    king->id = 1800;
    king->flagId = 9501;
    // Server 12 is the player's home in this fixture. The entry starts with another name, so the
    // change made by the reply can be seen in it.
    ServerListInfo home;
    home.id = 12;
    home.name = "Old";
    WorldNewManager::getInstance()->serverList = {home};
    auto* window = countryNameChangeWindow::create(king);
    popups().addPopupView(window, false, true, nullptr);
    // The field is empty at first, so nothing can be confirmed, while the banner already chosen is
    // the one in the king's record.
    EXPECT_FALSE(window->getConfirmButton()->isEnabled());
    EXPECT_EQ(window->getSelectedBanner(), 9501);
    // The three banners stand 155 apart, unscaled.
    ASSERT_EQ(window->getFlagNode()->getChildrenCount(), 3U);
    for (size_t i = 0; i < 3; ++i) {
        const engine::Node* banner = window->getFlagNode()->getChildren()[i];
        // Gives x as -155, 0 and 155, so the middle banner stands on the node's own centre line.
        EXPECT_EQ(banner->getPosition(), engine::Vec2(155.F * static_cast<float>(i) - 155, -57)) << i;
        EXPECT_FLOAT_EQ(banner->getScale(), 1) << i;
    }

    window->getNameField()->set_text("Duskmere");
    // The check is called by hand after each change of the text, and it sets the button and the
    // two signs together.
    window->inspectName(0);
    EXPECT_TRUE(window->getConfirmButton()->isEnabled());
    EXPECT_TRUE(window->getPassSign()->isVisible());
    window->getNameField()->set_text("Dusk");
    window->inspectName(0);
    EXPECT_FALSE(window->getConfirmButton()->isEnabled());
    EXPECT_TRUE(window->getFailSign()->isVisible());
    // Names of fewer than 11 bytes are kept as typed.
    EXPECT_EQ(window->getKeptName(), "Dusk");
    // The name just refused is replaced by a valid one and inspected again, because the confirm
    // button would otherwise stay disabled.
    window->getNameField()->set_text("Duskmere");
    window->inspectName(0);
    post("SELECT_A_FLAG", engine::Integer::create(9502));

    // The tap opens a question first, and the request goes out only with its answer. It carries
    // the name that was kept and the banner selected last.
    window->ChangesNameCallBack();
    confirm();
    const auto ops = sent<DceWorldOpt>();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), WorldOp::RenameKingdom);
    EXPECT_EQ(ops[0].countryname(), "Duskmere");
    EXPECT_EQ(ops[0].flagid(), 9502);
    // The button is off once the request is out, so the same change cannot be sent twice.
    EXPECT_FALSE(window->getConfirmButton()->isEnabled());

    // A result other than 0 leaves the record as it was: its name is still empty.
    engine::Dictionary* refused = engine::Dictionary::create();
    refused->setObject(engine::Integer::create(1636), "ret");
    post("KINGDOM_NAME_CHANGE_BACK", refused);
    EXPECT_EQ(king->kingdomName, "");
    engine::Dictionary* done = engine::Dictionary::create();
    done->setObject(engine::Integer::create(0), "ret");
    set(done, "newName", "Duskmere");
    done->setObject(engine::Integer::create(9502), "newFlagID");
    bool announced = false;
    // The king's record serves only as the key of this observer. It is removed right after the
    // reply, before the captured flag goes out of scope.
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        king, [&](engine::Ref*) { announced = true; }, "kingdom_name_change");
    post("KINGDOM_NAME_CHANGE_BACK", done);
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(king, "kingdom_name_change");
    EXPECT_TRUE(announced);
    // The record gets the new name with # and the server's id 12 behind it, while the server list
    // below gets the plain name and the banner as text.
    EXPECT_EQ(king->kingdomName, "Duskmere#12");
    EXPECT_EQ(king->flagId, 9502);
    EXPECT_EQ(WorldNewManager::getInstance()->serverList[0].name, "Duskmere");
    EXPECT_EQ(WorldNewManager::getInstance()->serverList[0].banner, "9502");
    // A rename that went through closes the window, so the stack is empty.
    EXPECT_EQ(popups().getCurrentPopupView(), nullptr);
    WorldNewManager::getInstance()->serverList.clear();
}

// The arguments of a player search. The key decides what is asked: text searches by name, and an
// empty key asks for the list. Office 1802 and gift 1861 differ from those of the picker, so a
// mix-up of the two would show.
engine::Dictionary* searchArgs(const std::string& key)
{
    engine::Dictionary* args = engine::Dictionary::create();
    set(args, "searchKey", key);
    set(args, "viewTitle", "180117");
    args->setObject(engine::Integer::create(1802), "officeid");
    set(args, "officename", "Marshal");
    args->setObject(engine::Integer::create(1861), "giftid");
    set(args, "giftname", "Noble Chest");
    return args;
}

TEST_F(KingdomChoiceTest, SearchAsksByNameOrForTheListAndPagesOnlyWhileRowsAreDue)
{
    // The views are not put on a stack here. They send their request as they are created, and the
    // replies are handed to refreshData directly.
    UserSearchView* keyed = UserSearchView::create(searchArgs("Mae"), UserSearchView::kAppointMode);
    auto asked = sent<DceAllianceOpt>();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].type(), AllianceOp::SearchPlayers);
    EXPECT_EQ(asked[0].searchkey(), "Mae");
    EXPECT_EQ(asked[0].page(), 1);
    keyed->refreshData(members({}));
    EXPECT_EQ(keyed->getTipText()->getString(), langText("230253"));
    // A reply without players shows a tip and still leaves one table row, although there is no
    // player to fill it.
    EXPECT_EQ(keyed->numberOfCellsInTableView(nullptr), 1U);

    clearSent();
    UserSearchView* list = UserSearchView::create(searchArgs(""), UserSearchView::kGiftMode);
    asked = sent<DceAllianceOpt>();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].type(), AllianceOp::ListPlayers);
    // Player 2 is in the list twice. The total counts all three entries, while the members kept
    // are two different players.
    engine::Dictionary* reply = members({{"2", 1, 5, true}, {"3", 1, 5, true}, {"2", 1, 5, true}});
    list->refreshData(reply);
    // The repeated player is listed once; three entries were announced, so one more page is due.
    EXPECT_EQ(list->getMembers()->count(), 2U);
    EXPECT_EQ(list->getTotal(), 3);
    EXPECT_EQ(list->numberOfCellsInTableView(nullptr), 2U);
    clearSent();
    // Two of three are held, so another page is due, and the request names page 2 after the first
    // one sent on creation.
    list->callMoreBack();
    asked = sent<DceAllianceOpt>();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].page(), 2);
    // A count below nothing is taken as no count: further pages stay due.
    set(reply, "total", "-4");
    // The same reply again with a total of -4. It is read as 0, and a total of 0 does not stop the
    // paging.
    list->refreshData(reply);
    EXPECT_EQ(list->getTotal(), 0);
    clearSent();
    list->callMoreBack();
    asked = sent<DceAllianceOpt>();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].page(), 2);
}

// The list's ground is half as high as the table's rows and 15 more, or reaches past the list's foot when the rows
// fill it; with a single row it keeps its size.
TEST_F(KingdomChoiceTest, SearchGroundFollowsTheNumberOfRows)
{
    // One view is refilled for every case, so the ground must be worked out anew from the rows
    // each time and not added to its last height.
    UserSearchView* view = UserSearchView::create(searchArgs(""), UserSearchView::kGiftMode);
    ASSERT_NE(view->getListGround(), nullptr);
    const float list = view->getInfoList()->getContentSize().height;
    // Players, the table's rows, and the ground's height when those rows fit in the list.
    const std::tuple<int, unsigned, float> cases[] = {{1, 2, 155}, {3, 3, 225}, {5, 4, 295}, {12, 7, 505}};
    for (const auto& [players, rows, shortGround] : cases) {
        std::vector<Member> found;
        for (int i = 0; i < players; ++i) {
            // The uids begin at 10 and are all different. A repeated one would be listed once and
            // change the number of rows.
            found.push_back({std::to_string(10 + i), 1, 5, true});
        }
        view->refreshData(members(found));
        ASSERT_EQ(view->numberOfCellsInTableView(nullptr), rows) << players << " players";
        const float ground = view->getListGround()->getContentSize().height;
        // Which height is expected depends on the real list: once the rows need more than its
        // height, the ground stops growing with them and ends 25 beyond the list.
        if (static_cast<float>(rows) * UserSearchView::kGridHeight > list) {
            EXPECT_EQ(ground, list + 25) << players << " players";
        } else {
            EXPECT_EQ(ground, shortGround) << players << " players";
        }
    }
}

TEST_F(KingdomChoiceTest, SearchPicksConfirmByModeAndAnAppointmentStepsBackTwice)
{
    auto* view = UserSearchView::create(searchArgs("P"), UserSearchView::kAppointMode);
    popups().addPopupInView(view, true, false, false);
    // The uid 1 is the player's own. An appointment refuses it, while the gift mode further down
    // accepts the same choice.
    engine::Dictionary* self = engine::Dictionary::create();
    set(self, "userid", "1");
    set(self, "username", "Me");
    // Picking oneself only says so in a fly-up hint: no question, anywhere on the screen, and no request.
    clearSent();
    post("USER_SELECTED_BY_SEARCH", self);
    EXPECT_EQ(popups().getCurrentPopupView(), view);
    // Looks at the socket's buffer itself and not at one type of request, so that a message of any
    // kind would be noticed.
    EXPECT_EQ(NetManager::getInstance()->getSocket().GetWriteBuffer()->GetSize(), 0) << "nothing is sent";
    // Walks the whole tree below a node and counts hints and questions. A lambda cannot call
    // itself by name, so it gets itself as the first argument, and that parameter hides the
    // dictionary called self outside.
    const auto shownOnScreen = [](const auto& self, engine::Node* node, int& hints, int& panels) -> void {
        for (engine::Node* child : node->getChildren()) {
            if (auto* hint = dynamic_cast<CommonFlyingHint*>(child)) {
                ++hints;
                EXPECT_EQ(hint->getContentText()->getString(), langText("180123"));
            }
            panels += dynamic_cast<YesNoPanel*>(child) ? 1 : 0;
            self(self, child, hints, panels);
        }
    };
    int hints = 0;
    int panels = 0;
    // Begins at the running scene and not at the view, since a hint or a question might be added
    // anywhere on the screen.
    shownOnScreen(shownOnScreen, engine::Director::getInstance().getRunningScene(), hints, panels);
    EXPECT_EQ(hints, 1);
    EXPECT_EQ(panels, 0);

    clearSent();
    engine::Dictionary* other = engine::Dictionary::create();
    set(other, "userid", "4");
    set(other, "username", "Wren");
    post("USER_SELECTED_BY_SEARCH", other);
    EXPECT_EQ(panelText(), RegionalController::shared()->getLangForKey2("180118", "Wren", "Marshal"));
    confirm();
    auto ops = sent<DceWorldOpt>();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), WorldOp::AppointOfficer);
    EXPECT_EQ(ops[0].officeid(), 1802);
    EXPECT_EQ(ops[0].taruserid(), "4");
    // The appointment's success takes the search view off the stack. The gift's success at the end
    // of the test leaves its view open, ready for another gift.
    post("KINGDOM_OFFICER_APPOINT_BACK", engine::Integer::create(0));
    EXPECT_NE(popups().getCurrentPopupView(), view);
    popups().removeAllPopupView();

    auto* gift = UserSearchView::create(searchArgs("P"), UserSearchView::kGiftMode);
    popups().addPopupInView(gift, true, false, false);
    clearSent();
    // In gift mode choosing oneself does bring up the question, and confirming it sends the gift.
    post("USER_SELECTED_BY_SEARCH", self);
    confirm();
    ops = sent<DceWorldOpt>();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), WorldOp::GiveKingGift);
    EXPECT_EQ(ops[0].giftid(), 1861);
    post("KINGDOM_SEND_GIFT_BACK", engine::Integer::create(0));
    EXPECT_EQ(popups().getCurrentPopupView(), gift);
}

// A found player's card picks its player on a tap that ends inside the list and travels less than 40 points up or
// down; it picks nothing under a dialog.
TEST_F(KingdomChoiceTest, ASearchCardPicksItsPlayerOnlyOnATap)
{
    auto* view = UserSearchView::create(searchArgs(""), UserSearchView::kGiftMode);
    popups().addPopupInView(view, true, false, false);
    view->refreshData(members({{"4", 1, 5, true}}));
    // The table is filled at once, so that its cards exist before the tree is searched for them.
    view->getTable()->reloadData();
    std::vector<UserSearchViewCell*> cards;
    // A std::function can refer to itself through its capture, which the walk down the tree needs.
    // Cards without a member are passed over, so one player gives exactly one card.
    std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
        if (auto* card = dynamic_cast<UserSearchViewCell*>(node); card && card->getMember()) {
            cards.push_back(card);
        }
        for (engine::Node* child : node->getChildren()) {
            collect(child);
        }
    };
    collect(view);
    ASSERT_EQ(cards.size(), 1U);
    UserSearchViewCell* card = cards[0];
    engine::Node* area = card->getClickNode();
    // The middle of the card's tap area in world coordinates, so that a small movement still ends
    // inside the list and only the distance decides.
    const engine::Vec2 at =
        area->convertToWorldSpace(engine::Vec2(area->getContentSize().width / 2, area->getContentSize().height / 2));
    // Plays one touch: down in the middle, a move by the given distance, then up. It returns false
    // when the card refuses the touch at its beginning, in which case no end is sent either.
    auto tap = [&](engine::Vec2 by) {
        engine::Touch finger(0, at);
        if (!card->onTouchBegan(&finger, nullptr)) {
            return false;
        }
        finger.moveTo(at + by);
        card->onTouchEnded(&finger, nullptr);
        return true;
    };
    // The card takes the touch in both cases, so the result of tap does not tell a drag from a
    // pick. The windows on the stack do: 40 leaves the view on top, 39 brings the question.
    EXPECT_TRUE(tap({0, 40}));
    EXPECT_EQ(popups().getCurrentPopupView(), view) << "40 points of travel is a drag";
    EXPECT_TRUE(tap({0, 39}));
    EXPECT_EQ(panelText(), RegionalController::shared()->getLangForKey2("180111", "Noble Chest", "P4"));
    // The question opened by the last tap is still up, and the card below it must not even accept
    // the beginning of a touch.
    EXPECT_FALSE(tap({0, 0})) << "the dialog over the page keeps its taps";
}

TEST_F(KingdomChoiceTest, TheRecruitmentBroadcastAsksOnlyAnOfficerAndGoesOutOnlyWhenTheGoldPaysForIt)
{
    WorldData* world = WorldData::shared();
    PlayerDataInfo& player = world->playerInfo;
    player.alliance.name = "Wolves";
    world->inviteCost = 100;
    // WorldData is shared by all tests, so the platform's name is kept here and put back at the
    // end.
    const std::string platform = world->platformName;
    world->platformName = "common";
    // Asks for the broadcast on a fresh page, says yes to the question where one comes, and gives the text of the
    // panel left on top.
    auto broadcast = [&](int rank, int64_t gold, bool byNotice) {
        popups().removeAllPopupView();
        player.alliance.rank = rank;
        player.gold = gold;
        auto* view = UserSearchView::create(searchArgs(""), UserSearchView::kGiftMode);
        popups().addPopupInView(view, true, false, false);
        // The view asks for its list when it is created. That request is dropped, so only what the
        // broadcast itself sends is looked at.
        clearSent();
        // The broadcast has two ways in, the notification of the gold button and the view's own
        // handler, and both are to lead to the same question.
        if (byNotice) {
            post("alliance_click_invite_top_button", nullptr);
        } else {
            view->onInviteClickHandle();
        }
        // Only the broadcast's own question is answered with yes. Any other panel stays where it
        // is, and its text is what the lambda returns.
        if (panelText() == langText("230257")) {
            confirm();
        }
        return panelText();
    };

    EXPECT_EQ(broadcast(3, 500, false), langText("230261")) << "below officer: the red notice and no question";
    EXPECT_TRUE(sent<DceChat>().empty());
    // 99 is one less than the cost of 100. The officer is asked and says yes, and only then learns
    // that his gold does not suffice, so no chat line goes out.
    EXPECT_EQ(broadcast(4, 99, false), langText("E100000")) << "an officer short of gold";
    EXPECT_TRUE(sent<DceChat>().empty());

    // Exactly the price, from the HUD's gold button: the line goes out.
    EXPECT_EQ(broadcast(4, 100, true), "");
    const auto lines = sent<DceChat>();
    // With gold equal to the cost the broadcast is sent as a single chat line that names the
    // alliance.
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].content(), RegionalController::shared()->getLangForKey1("230255", "Wolves"));
    EXPECT_EQ(lines[0].type(), 0);
    EXPECT_EQ(lines[0].subtype(), 3);
    world->platformName = platform;
}

} // namespace

namespace {

TEST_F(KingdomChoiceTest, AppointmentGridShowsTheOfficersAndServantsAndSelectsATappedPost)
{
    // Seventeen rows: 1800, the king, who has no place in either grid, then eight officers from
    // 1801 and eight servants from 1809.
    std::string rows = "<Group name=\"appoint\">";
    for (int id = 1800; id <= 1816; ++id) {
        rows += "<row id=\"" + std::to_string(id) + "\" office_name=\"180301\" office_icon=\"office_king.png\"/>";
    }
    loadTable(rows + "</Group>");
    // A post selected on an earlier grid is let go when a new grid opens.
    auto* earlier = countryAppointWindow::create("6", "Ash");
    popups().addPopupInView(earlier, true, false, false);
    post("click_officals_cell_event", engine::Integer::create(1803));
    ASSERT_EQ(countryAppointCell::selectedOffice(), 1803);
    popups().removeAllPopupView();
    auto* grid = countryAppointWindow::create("7", "Wren");
    popups().addPopupInView(grid, true, false, false);
    // The selection is kept by the cell class and not by a grid, so it would outlast the closed
    // window unless the new grid cleared it.
    EXPECT_EQ(countryAppointCell::selectedOffice(), -1);
    EXPECT_EQ(grid->getSelectedOffice(), -1);
    ASSERT_EQ(grid->getOfficerGrid()->getChildren().size(), 8U);
    ASSERT_EQ(grid->getServantGrid()->getChildren().size(), 8U);
    auto* fourth = dynamic_cast<countryAppointCell*>(grid->getOfficerGrid()->getChildren().at(3));
    auto* eighth = dynamic_cast<countryAppointCell*>(grid->getServantGrid()->getChildren().at(7));
    // Three cells go to a line, with steps of 185 across and 240 down. Index 3 begins the second
    // line at (0, -240), and index 7 is the second of the third line, at (185, -480).
    EXPECT_EQ(fourth->getPosition(), engine::Vec2(0, -240));
    EXPECT_EQ(eighth->getPosition(), engine::Vec2(185, -480));
    // The ids follow from the index: 1801 + 3 is 1804 and 1809 + 7 is 1816.
    EXPECT_EQ(fourth->getRecord()->id, 1804);
    EXPECT_EQ(eighth->getRecord()->id, 1816);

    // Holder lines of more than 14 bytes are cut to 14 characters and "...".
    engine::Dictionary* reply = engine::Dictionary::create();
    engine::Array* officers = engine::Array::create();
    // With "(IW)" in front the first line has exactly 14 bytes and stays whole, and the second has
    // 15 and loses its last letter. The third has 19 bytes but only 9 characters, so nothing is
    // cut off and the dots are added all the same.
    const std::pair<int, std::string> holders[] = {{1801, "Abcdefghij"}, {1802, "Abcdefghijk"}, {1803, "王国王国王"}};
    for (const auto& [office, name] : holders) {
        engine::Dictionary* entry = engine::Dictionary::create();
        set(entry, "positionId", std::to_string(office));
        set(entry, "uid", "9");
        set(entry, "name", name);
        set(entry, "abbr", "IW");
        officers->addObject(entry);
    }
    reply->setObject(officers, "officers");
    grid->getsOfficerData(reply);
    auto nameAt = [&](size_t i) {
        return dynamic_cast<countryAppointCell*>(grid->getOfficerGrid()->getChildren().at(i))
            ->getNameText()
            ->getString();
    };
    EXPECT_EQ(nameAt(0), "(IW)Abcdefghij");
    EXPECT_EQ(nameAt(1), "(IW)Abcdefghij...");
    EXPECT_EQ(nameAt(2), "(IW)王国王国王...");
    // Office 1804 has no holder in the reply, so its cell goes on showing the name of the office.
    EXPECT_EQ(nameAt(3), langText("180301"));

    post("click_officals_cell_event", engine::Integer::create(1805));
    // The tap has to reach both the grid's own selection and the one kept by the cell class.
    EXPECT_EQ(grid->getSelectedOffice(), 1805);
    EXPECT_EQ(countryAppointCell::selectedOffice(), 1805);
}

TEST_F(KingdomChoiceTest, KingdomInformationListsItsRegionsTopDown)
{
    // Two regions, the first with three rows and the second with two. Type 0 is the row that gives
    // a region its heading, and the others are its statistics.
    loadTable("<Group name=\"player_info\">"
              "<row id=\"1\" region=\"1\" type=\"0\" name=\"180301\" page=\"pageskingdom\"/>"
              "<row id=\"2\" region=\"1\" type=\"1\" name=\"180302\" page=\"pageskingdom\"/>"
              "<row id=\"3\" region=\"1\" type=\"2\" name=\"180303\" page=\"pageskingdom\"/>"
              "<row id=\"4\" region=\"2\" type=\"0\" name=\"180304\" page=\"pageskingdom\"/>"
              "<row id=\"5\" region=\"2\" type=\"1\" name=\"180305\" page=\"pageskingdom\"/>"
              "</Group>");
    // The controller outlives the tests, so its tables are built again from the rows just loaded
    // before the window reads them.
    CommanderControl::getInstance()->buildAttributeTables();
    auto* player = new PlayerDataInfo();
    player->autorelease();
    auto* window = KingdomInfoWindow::create(player);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getRegions(), (std::vector<int>{1, 2}));
    // Five rows of 50 and 8 more make 258.
    EXPECT_EQ(window->getScrollView()->getContentSize().height, 258);
    // The headings stand at the top of their regions: rows 0 and 3 of five.
    std::vector<float> headings;
    // Only the headings are labels placed directly in the container. The labels of the statistics
    // are inside their cells and so are not picked up.
    for (engine::Node* child : window->getScrollView()->getContainer()->getChildren()) {
        if (dynamic_cast<RVLabel*>(child)) {
            headings.push_back(child->getPositionY());
        }
    }
    // The second heading is the fourth row, three steps of 50 below the first: 210 - 150 = 60.
    EXPECT_EQ(headings, (std::vector<float>{210, 60}));
}

TEST_F(KingdomChoiceTest, KingdomInformationShowsOurStatisticsInOurWordsWithTheRecordsValues)
{
    testing_popup::CityHud hud(*scene);
    ASSERT_NE(hud.get(), nullptr);
    // The statistics of our own table; the controller lives for the whole process and read an earlier one.
    CommanderControl::getInstance()->buildAttributeTables();
    // Every figure of the record apart, so that a statistic read from a neighbouring field shows.
    auto* player = new PlayerDataInfo();
    player->autorelease();
    player->battleWin = 7;
    player->battleLose = 3;
    player->attackWin = 11;
    player->attackLose = 13;
    player->defenseWin = 17;
    player->armyKill = 12345;
    player->armyDead = 19;
    player->armyCure = 23;
    player->totalPower = 987654;
    player->playerPower = 29;
    player->armyPower = 31;
    player->detectCnt = 37;
    player->buildingPower = 41;
    player->sciencePower = 43;
    player->trapPower = 47;
    player->equipPower = 53;
    KingdomInfoWindow* window = KingdomInfoWindow::create(player);
    ASSERT_NE(window, nullptr);
    popups().addPopupInView(window, true, false, false);
    ASSERT_NE(hud->m_popupTitleName, nullptr);
    // The title belongs to the HUD and not to the window, which is why the HUD was made before the
    // page opened.
    EXPECT_EQ(hud->m_popupTitleName->getString(), "Player Info");

    // Our table puts three regions on the page; the window lists every row of them, 7, 4 and 9 with their headings:
    // twenty entries of 50, top down.
    EXPECT_EQ(window->getRegions(), (std::vector<int>{1, 2, 3}));
    engine::ScrollView* list = window->getScrollView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getContentSize(), engine::Size(640, 1008));
    // The content is placed so that its upper edge meets the upper edge of the view. Without this
    // offset the list would open at its last rows.
    EXPECT_EQ(list->getContentOffset().y, list->getViewSize().height - 1008) << "the list opens at its top";
    const float screenWidth = engine::Director::getInstance().getWinSize().width;
    // Collects every child as one line of text with its height, in the order in which the window
    // added them, so the comparison covers places, words and values at once.
    std::vector<std::string> shown;
    for (engine::Node* child : list->getContainer()->getChildren()) {
        const engine::Vec2 at = child->getPosition();
        if (auto* row = dynamic_cast<RoleCell*>(child)) {
            auto* name = dynamic_cast<RVLabel*>(testing_popup::layoutNode(row, "m_nameTxt"));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(at.x, 0);
            EXPECT_EQ(row->getAnchorPoint(), engine::Vec2(0.5F, 0.5F));
            shown.push_back(fmt::format("{} {}: {}", at.y, name->getString(), row->getValueLabel()->getString()));
        } else if (auto* heading = dynamic_cast<RVLabel*>(child)) {
            EXPECT_EQ(heading->getFontSize(), 22) << heading->getString();
            EXPECT_EQ(heading->getColor(), engine::Color3B(227, 199, 166)) << heading->getString();
            // A heading is centred by its drawn width, which is the content width times the
            // label's own scale, so half of what the screen has left lies on either side.
            EXPECT_FLOAT_EQ(at.x, (screenWidth - heading->getContentSize().width * heading->getOriginScaleX()) / 2)
                << heading->getString();
            shown.push_back(fmt::format("{} heading {}", at.y, heading->getString()));
        } else if (dynamic_cast<engine::Sprite*>(child)) {
            shown.push_back(fmt::format("{} line at {}", at.y, at.x));
        }
    }
    // Entry i of the twenty stands at 950 - 50 * i. A heading takes one entry, with its line at
    // that height and its text 10 above it. The victory rate is worked out from the battles: 7 won
    // of 7 + 3 gives 70%.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "950 line at 189",           "960 heading Battles",      "900 Battles won: 7",
                         "850 Battles lost: 3",       "800 Attacks won: 11",      "750 Attacks lost: 13",
                         "700 Defences won: 17",      "650 Victory rate: 70%",    "600 line at 189",
                         "610 heading Troops",        "550 Enemies slain: 12345", "500 Troops lost: 19",
                         "450 Scouting missions: 37", "400 line at 189",          "410 heading Power",
                         "350 Total power: 987654",   "300 Lord power: 29",       "250 Troop power: 31",
                         "200 Building power: 41",    "150 Research power: 43",   "100 Trap power: 47",
                         "50 Equipment power: 53",    "0 Troops healed: 23",
                     }));
}

} // namespace
