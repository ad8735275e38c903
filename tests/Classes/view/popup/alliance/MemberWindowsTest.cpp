// The alliance's member windows without a server: the member record and its orders; the members window's intake of
// the member and application replies, its groups, rows and heights, the leader header, the remembered group states
// and the member and leader changes; the last-seen texts; the member action window's slots by rank and its rank,
// expulsion, application and leadership actions; and the player picker's paging, intake and grid.
#include "../../../controller/ItemFixture.h"
#include "../MemberListRows.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVReloadRes.h"
#include "controller/alliance/UnionManager.h"
#include "controller/main/MainManagerController.h"
#include "model/UnionInfoMember.h"
#include "model/WorldData.h"
#include "receive/AllianceOptReceice.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/alliance/MemberWindowParts.h"
#include "view/popup/alliance/UnionInfoMembersWindow.h"
#include "view/popup/alliance/UnionInviteView.h"
#include "view/popup/alliance/UnionManagerFunWindow.h"

#include "DceAllianceOpt.pb.h"
#include "DceChat.pb.h"
#include "DseAllianceOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/EditBox.h"

#include <string>
#include <vector>

namespace {

using testing_items::Queued;

// This is the player's own alliance. joinAs writes it into the player record, member() into a
// hand-made record, and openMembers passes it for the own list and "9" for a foreign one, so the
// two ids must stay different.
constexpr const char* kAlliance = "7";

// One line of a faked member reply. The numbers are kept as int here and turned into text by
// memberReply, because the reply carries every value as a string.
struct Entry {
    std::string uid;
    int rank;
    int power;
    bool online;
};

engine::String* text(const std::string& value)
{
    return engine::String::create(value);
}

// Builds the object that GET_ALLIANCE_MEMBERS carries: a dictionary whose "list" holds one
// dictionary for each entry, in the order given. {"21", 2, 10, true} becomes rank "2", name "N21",
// uid "21", power "10" and online "1". An empty vector still gives a reply with an empty list.
engine::Dictionary* memberReply(const std::vector<Entry>& entries)
{
    auto* list = engine::Array::create();
    for (const Entry& e : entries) {
        auto* entry = engine::Dictionary::create();
        entry->setObject(text(std::to_string(e.rank)), "rank");
        entry->setObject(text("N" + e.uid), "name");
        entry->setObject(text(e.uid), "uid");
        entry->setObject(text(std::to_string(e.power)), "power");
        entry->setObject(text(e.online ? "1" : "0"), "online");
        // The leader "5" gets the portrait "0" so that one record takes the default-portrait path,
        // while the others carry a real portrait name.
        entry->setObject(text(e.uid == "5" ? "0" : "portrait024"), "pic");
        list->addObject(entry);
    }
    auto* reply = engine::Dictionary::create();
    reply->setObject(list, "list");
    return reply;
}

// Fixture for the member windows. SetUp writes the texts and layouts the windows are built from
// and makes the player the leader. The helpers then open windows, post notifications as the
// network layer would, and read back the queued requests, so a test can follow an action from
// click to message.
class MemberWindowsTest : public testing_items::ItemTest {
protected:
    // The base SetUp must come first, since the rest builds on the fixture it prepares. The player
    // and the clock are set last, so a test starts as rank 5 in alliance "7" at a fixed world
    // time.
    void SetUp() override
    {
        ItemTest::SetUp();
        // The texts are short and keep their placeholders visible, so that an expected string
        // shows which arguments were filled in: 230319 turns into "N21: 2 to 3" for a promotion of
        // N21. The file has to be written before loadLanguageINI reads it.
        writeFile("regional/language_en.ini", "160017=m\n160018=h\n160019=d\n160020=ago\n230307=R4\n230306=R3\n"
                                              "230305=R2\n230304=R1\n230302=Apps\n230303=Online\n"
                                              "230319={0}: {1} to {2}\n230632=up {0} {1} {2}\n230635=out {0}\n"
                                              "230630=news\n230410=expel {0}\n230814=R4 full\n230815=R3 full\n"
                                              "230312=wait {0}\n230313=take {0}\n230262=none\n230253=nothing\n"
                                              "230261=officers only\n230257=recruit?\n230255=join {0}\n");
        RegionalController::shared()->loadLanguageINI();
        // The layouts hold just the named nodes the windows look up, with plain sizes. A name
        // changed here no longer matches the lookup in the window, and a changed size shifts the
        // heights and touch points the tests work out.
        writeLayout("UnionInfoMembersWindow", R"(<layout>
  <panel name="m_background" at="0 0" anchor="0" size="640 777"/>
  <node name="m_leaderInfoNode" at="0 700" size="0 0"><node name="m_picNode" size="0 0"/>
    <RVLabel name="m_nameLabel"/><RVLabel name="m_powerLabel"/><sprite name="m_onLineSpr"/>
    <RVLabel name="m_onlineLabel"/><RVLabel name="m_offlineLabel"/>
    <node name="m_leaderTouchNode" at="0 0" anchor="0" size="600 100"/></node>
  <RVLabel name="m_titleTxt"/><button name="m_helpBtn" size="40 40" on="onHelpClick"/>
  <node name="m_listContainer" at="0 100" anchor="0" size="640 470"/>
  <node name="m_bottomNode" at="320 50" size="0 0"><button name="m_inviteBtn" size="100 40" on="oninviteClick"/>
    <button name="m_memberMailBtn" size="100 40" on="onmemberMailClick"/></node>
  <node name="m_noAllianeNode" size="0 0" visible="false"><button name="m_btnJoin" size="100 40"/></node>
</layout>)");
        writeLayout("UnionInfoMembersItem", R"(<layout size="640 70">
  <node name="m_rankNode" size="0 0"><panel name="m_bg" at="320 35" anchor="0.5" size="620 62"/>
    <node name="m_rankIcon" size="0 0"/><RVLabelTTF name="m_titleTxt"/><RVLabel name="m_numTxt"/>
    <sprite name="m_arrow"/></node>
  <node name="m_infoNode" size="0 0"/><node name="m_btnNode" size="0 0"/>
</layout>)");
        writeLayout("UnionInfoMemberItemEx", R"(<layout size="290 136">
  <node name="m_headIcon" size="0 0"/><RVLabelTTF name="m_nameTxt"/><RVLabel name="m_powerValue"/>
  <RVLabel name="m_powerTxt"/><RVLabel name="m_onlineLabel"/><RVLabel name="m_offlineLabel"/>
  <node name="m_clickNode1" at="0 0" anchor="0" size="290 136"/>
</layout>)");
        std::string slots;
        // Makes ten slots, m_node1 to m_node10, at x = 100 to 1000, each with a 90 by 90 child
        // tagged 88, a button node and a name label. The click node of 1100 by 300 is wide enough
        // to cover them all.
        for (int i = 1; i <= 10; ++i) {
            slots += "<node name=\"m_node" + std::to_string(i) + "\" at=\"" + std::to_string(100 * i) +
                     " 100\" size=\"0 0\"><node tag=\"88\" at=\"0 0\" anchor=\"0.5\" size=\"90 90\"/><node "
                     "name=\"m_btnNode" +
                     std::to_string(i) + "\" size=\"0 0\"/><RVLabel name=\"m_nameText" + std::to_string(i) +
                     "\"/></node>";
        }
        writeLayout("UnionManagerFunWindow",
                    "<layout><node name=\"m_clickNode\" at=\"0 0\" anchor=\"0\" size=\"1100 300\"/>" + slots +
                        R"(<node name="m_icon" size="0 0"/><RVLabelTTF name="m_nameTxt"/>
  <node name="m_rankNameNode" size="0 0"/><RVLabel name="m_powerValueLabel"/><sprite name="m_rankUp"/>
  <sprite name="m_rankDown"/><node name="m_parNode" size="0 0"/>
  <button name="m_mailBtn" size="10 10"/><button name="m_checkBtn" size="10 10"/>
  <button name="m_soldierBtn" size="10 10"/><button name="m_tradeBtn" size="10 10"/></layout>)");
        writeLayout("UnionInviteWindow", R"(<layout>
  <panel name="m_viewBg" at="0 0" anchor="0" size="640 777"/>
  <node name="m_infoList" at="30 50" anchor="0" size="580 560"/><node name="m_searchNode" size="0 0"/>
  <RVLabel name="m_titleTxt"/><RVLabel name="m_moreTxt"/><RVLabel name="m_tipTxt"/><RVLabel name="m_goldTxt"/>
  <panel name="m_mainQuestBg" at="30 600" anchor="0 1" size="580 560"/>
</layout>)");
        writeLayout("UnionInfoMemberItem", R"(<layout size="290 140">
  <node name="m_headIcon" size="0 0"/><RVLabelTTF name="m_nameTxt"/><RVLabel name="m_powerValue"/>
  <RVLabel name="m_powerTxt"/><node name="m_clickNode1" at="0 0" anchor="0" size="290 140"/>
</layout>)");
        engine::UserDefault::getInstance().setStringForKey(UnionInfoMembersWindow::kGroupStatesKey, "1,1,1,1,1,1");
        // The group states live in a static list besides the stored setting, so both are reset
        // here. Without this, a test that closes a group would leave it closed for the tests that
        // run after it.
        UnionInfoMembersWindow::groupStates() = {1, 1, 1, 1, 1, 1};
        joinAs(5);
        // A fixed world time keeps offline periods exact: the tests subtract seconds from
        // getWorldTime and expect a given text or button state.
        WorldData::shared()->setsWorldsTime(1800000000, 0);
    }

    void TearDown() override
    {
        // The manager is a singleton that keeps the applicants and the rank-limit flags some tests
        // set. It is purged before the base fixture is torn down, so that none of this reaches the
        // next test.
        UnionManager::purgeData();
        ItemTest::TearDown();
    }

    // Puts the player into alliance "7" with the given rank. leaderUid stays "5" whatever the
    // arguments, so with the default uid the player is also the recorded leader, even at rank 3. A
    // test that needs someone else to lead has to pass another uid.
    static void joinAs(int rank, const std::string& uid = "5")
    {
        PlayerDataInfo& player = WorldData::shared()->playerInfo;
        player.uid = uid;
        player.alliance.allianceId = kAlliance;
        player.alliance.rank = rank;
        player.alliance.leaderUid = "5";
        player.alliance.curMember = 10;
        player.setAllianceId(kAlliance);
    }

    // Opens the page through the popup manager, so that it enters the scene and sends its requests
    // as in the game. The window is owned by the popup layer: after removeAllPopupView the
    // returned pointer must not be used.
    UnionInfoMembersWindow* openMembers(int openMode = 0, bool other = false)
    {
        auto* window = UnionInfoMembersWindow::create(other ? "9" : kAlliance, other, openMode);
        popups().addPopupInView(window, true, false, false);
        return window;
    }

    // The observers run before this returns, so a test can check the window on the very next line.
    // The object may be null for notifications that carry nothing.
    static void post(const char* name, engine::Ref* object)
    {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
    }

    /// The ranks of the rows: a title row is "T<rank>", a pair row the uids joined by "+".
    static std::vector<std::string> rows(UnionInfoMembersWindow* window)
    {
        std::vector<std::string> shape;
        engine::Array* list = window->getRowList();
        for (size_t i = 0; i < list->count(); ++i) {
            auto* row = list->objectAt<engine::Array>(i);
            auto* first = row->objectAt<UnionInfoMember>(0);
            // A title row holds the group's own record as its first entry, so the first entry
            // alone tells a title from a row of cards.
            if (first->getIsTitle()) {
                shape.push_back("T" + std::to_string(first->getRank()));
                continue;
            }
            std::string pair = first->getUid();
            // The second entry is missing when a group has an odd number of members, and the shape
            // is then the single uid, such as "21" after "25+23".
            if (auto* second = row->objectAt<UnionInfoMember>(1)) {
                pair += "+" + second->getUid();
            }
            shape.push_back(pair);
        }
        return shape;
    }

    // Picks the queued alliance requests of one type, in the order they were sent, so back() is
    // the latest. The message id is checked before parsing, because the body of another message
    // could parse by chance. The queue keeps growing during a test, so later checks have to
    // compare with an earlier count.
    std::vector<Queued> alliance(int type) const
    {
        std::vector<Queued> found;
        for (const Queued& q : sent()) {
            DceAllianceOpt request;
            if (q.id == kMessageId<DceAllianceOpt> && request.ParseFromString(q.body) && request.type() == type) {
                found.push_back(q);
            }
        }
        return found;
    }

    size_t chatLines() const
    {
        size_t count = 0;
        for (const Queued& q : sent()) {
            count += q.id == kMessageId<DceChat> ? 1 : 0;
        }
        return count;
    }

    // Makes a member record without a server reply. It is autoreleased, so it lives until the pool
    // is cleared unless a window or a RefPtr holds it. Power, offline time and the online flag
    // keep their defaults.
    static UnionInfoMember* member(const std::string& uid, int rank)
    {
        auto* record = new UnionInfoMember();
        record->autorelease();
        record->setUid(uid);
        record->setName("N" + uid);
        record->setRank(rank);
        record->setAllianceId(kAlliance);
        return record;
    }

    // The topmost popup if it is a question panel, otherwise null. Tests use the null as well, to
    // show that an action asked nothing.
    static YesNoPanel* panel()
    {
        return dynamic_cast<YesNoPanel*>(PopupWindowManager::getInstance()->getCurrentPopupView());
    }
};

TEST_F(MemberWindowsTest, TheMemberRecordResetsToNoRankAndOrdersOnlineThenByPower)
{
    UnionInfoMember title;
    title.setIsTitle(true);
    title.setAllianceTitle("Wardens");
    title.setOpen(true);
    title.setPower(77);
    title.setOffLineTime(12);
    title.setPoints(5);
    title.setKills(9);
    title.setName("x");
    // reset is called on a record with every tested field filled, to show which ones survive: the
    // title flag, title text, power and offline time stay, while the rank becomes -1 and the open
    // state, points, kills and name are cleared.
    title.reset();
    EXPECT_EQ(title.getRank(), -1);
    EXPECT_TRUE(title.getIsTitle());
    EXPECT_EQ(title.getAllianceTitle(), "Wardens");
    EXPECT_FALSE(title.getOpen());
    EXPECT_EQ(title.getPower(), 77);
    EXPECT_EQ(title.getOffLineTime(), 12);
    EXPECT_EQ(title.getPoints(), 0);
    EXPECT_EQ(title.getKills(), 0);
    EXPECT_EQ(title.getName(), "");

    UnionInfoMember online;
    online.setOnline(true);
    online.setPower(1);
    UnionInfoMember offline;
    offline.setPower(1'000'000);
    // The copy has the same power and online state as the original and is then renamed. This shows
    // that copies don't share their name, and gives the comparison two equal records.
    UnionInfoMember peer = offline;
    peer.setName("changed");
    EXPECT_EQ(offline.getName(), "");
    // Being online outranks power: 1 online comes before 1,000,000 offline. For equal records both
    // directions must be false, as must a record against itself, because std::sort requires a
    // strict order and may run out of bounds without one.
    EXPECT_TRUE(UnionInfoMembersWindow::compareMember2(online, offline));
    EXPECT_FALSE(UnionInfoMembersWindow::compareMember2(offline, online));
    EXPECT_FALSE(UnionInfoMembersWindow::compareMember2(offline, peer));
    EXPECT_FALSE(UnionInfoMembersWindow::compareMember2(peer, offline));
    EXPECT_FALSE(UnionInfoMembersWindow::compareMember(offline, offline));
}

TEST_F(MemberWindowsTest, TheLastSeenTextCountsMinutesHoursAndDays)
{
    const int32_t now = WorldData::shared()->getWorldTime();
    // The pairs sit on both sides of each change of unit. Units are rounded down, so 3599 seconds
    // are 59 minutes and 86399 seconds are 23 hours, but the text doesn't go below one minute. A
    // negative time away, a last-seen time ahead of the clock, also reads one minute.
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {59, "1m ago"},     {60, "1m ago"},    {3599, "59m ago"}, {3600, "1h ago"},
        {86399, "23h ago"}, {86400, "1d ago"}, {-500, "1m ago"},
    };
    for (const auto& [away, expected] : cases) {
        EXPECT_EQ(member_parts::lastSeenText(now - away), expected) << away;
    }
}

TEST_F(MemberWindowsTest, ThePageLayerGivesTheMemberPageTheTitledFrameBeforeItAsksForItsOwn)
{
    // The page layer applies the window's stored frame (the titled one, which takes the city's controls off the
    // page); the page asks for its own frame only on entering, over it.
    engine::FileUtils::getInstance().addSearchPath(std::string(RV_TEST_BUILD_DIR) + "/content");
    // The HUD is built from the real content instead of the small test layouts, so the search path
    // and the common resources must be in place before creatInstance.
    RVReloadRes::load_common_resource();
    UIMainScence::creatInstance();
    UIMainScence* hud = UIMainScence::getInstance();
    ASSERT_NE(hud, nullptr);
    scene->addChild(hud);
    hud->showMainCastleScene();
    ASSERT_TRUE(hud->m_mainControlNode->isVisible());
    openMembers();
    // Runs a short stretch of frames so that the page enters and asks for its own frame. The
    // checks below need both requests to have been applied: the titled frame first, the page's own
    // over it.
    run(0.1F);
    EXPECT_TRUE(hud->m_popupReturnBtn->isVisible()) << "the player can go back";
    EXPECT_FALSE(hud->m_mainControlNode->isVisible()) << "the city's controls stay off the page";
    EXPECT_FALSE(hud->m_UIQuestNode->isVisible());
    EXPECT_FALSE(hud->m_sideFloatIcons->isVisible());
    EXPECT_TRUE(hud->m_bottomNode->isVisible()) << "the frame the page asks for on entering";
    popups().removeAllPopupView();
    // The HUD is a singleton and would otherwise outlive the scene it was added to, leaving later
    // tests with a stale instance.
    UIMainScence::purgeData();
}

TEST_F(MemberWindowsTest, TheLeaderSeesRankGroupsTwoToARowWithTheApplicationsLast)
{
    engine::UserDefault::getInstance().setStringForKey(UnionInfoMembersWindow::kGroupStatesKey, "1,1,1,1,1,1");
    UnionInfoMembersWindow* window = openMembers();
    ASSERT_EQ(alliance(AllianceOp::Members).size(), 1U);
    ASSERT_EQ(alliance(AllianceOp::Applicants).size(), 1U) << "an officer asks for the applications too";
    EXPECT_TRUE(window->getLoadingSprite());
    // Rank 2 has five members on purpose: one online, four offline and an odd count. Sorted they
    // are 22 (online, 30), then 24 (50), 25 (40), 23 (20) and 21 (10), which gives the rows 22+24,
    // 25+23 and 21. The leader "5" goes to the header and into no row.
    post("GET_ALLIANCE_MEMBERS", memberReply({{"5", 5, 900, false},
                                              {"21", 2, 10, false},
                                              {"22", 2, 30, true},
                                              {"23", 2, 20, false},
                                              {"24", 2, 50, false},
                                              {"25", 2, 40, false},
                                              {"41", 4, 70, true}}));
    EXPECT_FALSE(window->getLoadingSprite());
    // Online first, then by power; an online second card moves to the left.
    EXPECT_EQ(rows(window), (std::vector<std::string>{"T4", "41", "T3", "T2", "22+24", "25+23", "21", "T1"}));
    EXPECT_EQ(window->getTitleList()[2]->getAppNum(), 5);
    EXPECT_EQ(window->getTitleList()[1]->getAppNum(), 0) << "an empty group still shows its title";
    // A title row is 70 high and a row of cards 140, with 5 more for the first card row below a
    // title. Hence "22+24" gets 145 while "25+23" and "21" get 140, and a title below another
    // title or below cards stays at 70.
    const std::vector<float> heights = {70, 145, 70, 70, 145, 140, 140, 70};
    for (unsigned i = 0; i < heights.size(); ++i) {
        EXPECT_EQ(window->tableCellSizeForIndex(window->getTableView(), i).height, heights[i]) << i;
    }
    // The table may ask for an index past the last row; the answer is a height of 0 instead of a
    // read outside the row list.
    EXPECT_EQ(window->tableCellSizeForIndex(window->getTableView(), 99).height, 0);
    EXPECT_EQ(window->getRank4Count(), 1);
    EXPECT_EQ(window->getLeaderRecord()->getUid(), "5");
    EXPECT_EQ(window->getLeaderRecord()->getPic(), "portrait044.png") << "a \"0\" portrait is the default";
    EXPECT_EQ(window->getNameLabel()->getString(), "N5");
    EXPECT_EQ(window->getPowerLabel()->getString(), "900");
    EXPECT_TRUE(window->getOfflineLabel()->isVisible());

    // No applications: no applications group, open or not.
    window->GetAppUnionMembers(nullptr);
    EXPECT_EQ(rows(window).back(), "T1");
    auto* applicant = new PlayerDataInfo();
    applicant->autorelease();
    applicant->uid = "90";
    applicant->name = "Fenna";
    // The window takes the applications from the manager's map, which is why the notification
    // object can be null in both calls. With one entry the group of rank 0 appears at the very
    // end, as "T0" followed by the applicant's card.
    UnionManager::getInstance()->applicants["90"] = applicant;
    window->GetAppUnionMembers(nullptr);
    EXPECT_EQ(rows(window).back(), "90");
    EXPECT_EQ(rows(window)[rows(window).size() - 2], "T0");
    EXPECT_TRUE(window->getApplicantList()[0]->getIsManager());
}

TEST_F(MemberWindowsTest, EveryRowIsSizedByTheRowAboveAndItsEntries)
{
    UnionInfoMembersWindow* window = openMembers();
    testing_popup::expectRowsSizedByTheMemberListRule(window, window->getRowList());
}

TEST_F(MemberWindowsTest, AFailedMemberReplyEmptiesTheTableAndTheRowsKeepTheirRecordsUntilThen)
{
    UnionInfoMembersWindow* window = openMembers();
    post("GET_ALLIANCE_MEMBERS", memberReply({{"5", 5, 900, true}, {"21", 2, 10, true}}));
    // With these two members the rows are T4, T3, T2, 21 and T1, so index 3 is the one row of
    // cards and the table has five cells.
    auto* pair = dynamic_cast<UnionInfoMembersCell*>(window->getTableView()->cellAtIndex(3));
    ASSERT_TRUE(pair);
    // The reference keeps the cell alive after the table drops it on reload, so that its record
    // can still be read at the end of the test.
    engine::RefPtr<UnionInfoMembersCell> row(pair);
    // A new request empties the member list; the table keeps its rows until the reply.
    post("NeedSendGetAllianceInfo", nullptr);
    EXPECT_TRUE(window->getMemberList().empty());
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTableView()), 5U) << "no reload before the reply";
    EXPECT_EQ(window->getTableView()->cellAtIndex(3), pair);

    // The failed reply has an "errorcode" and no "list". The page has to treat it as an empty
    // result and reload the table; otherwise the old cells would stay on screen over an empty row
    // list.
    auto* failed = engine::Dictionary::create();
    failed->setObject(text("0"), "errorcode");
    post("GET_ALLIANCE_MEMBERS", failed);
    EXPECT_TRUE(window->getMemberList().empty());
    EXPECT_EQ(window->getRowList()->count(), 0U);
    EXPECT_EQ(window->getTableView()->cellAtIndex(0), nullptr) << "the emptied table is reloaded";
    // Neither list holds the member now, nor, once the frame ends, the replies he came in: the row that showed him
    // still does, and reads him whole.
    engine::AutoreleasePool::current().clear();
    ASSERT_TRUE(row->getFirst());
    EXPECT_EQ(row->getFirst()->getUid(), "21");
    EXPECT_EQ(row->getFirst()->getName(), "N21");
}

// The page listens for member replies until it leaves, so a reply that it did not ask for refills it as well.
TEST_F(MemberWindowsTest, EveryMemberReplyRefillsThePageUntilItLeaves)
{
    UnionInfoMembersWindow* window = openMembers();
    ASSERT_EQ(alliance(AllianceOp::Members).size(), 1U);
    post("GET_ALLIANCE_MEMBERS", memberReply({{"5", 5, 900, true}}));
    ASSERT_EQ(window->getMemberList().size(), 1U);
    post("GET_ALLIANCE_MEMBERS", memberReply({{"5", 5, 900, true}, {"21", 2, 10, true}, {"22", 2, 5, false}}));
    EXPECT_EQ(window->getMemberList().size(), 3U) << "an unasked reply refills the page";
    EXPECT_EQ(alliance(AllianceOp::Members).size(), 1U);
    // Kept only as an address to look up in the observer manager. The page may be destroyed by the
    // next line, so this pointer is never dereferenced.
    const void* page = window;
    popups().removeAllPopupView();
    EXPECT_FALSE(RVNotificationObserverManager::sharedNotificationObserverManager()->observerIsExisted(
        page, "GET_ALLIANCE_MEMBERS"));
}

TEST_F(MemberWindowsTest, MemberChangesMoveRanksCountThemAndDropTheExpelled)
{
    UnionInfoMembersWindow* window = openMembers();
    post("GET_ALLIANCE_MEMBERS",
         memberReply({{"5", 5, 900, true}, {"31", 3, 10, true}, {"32", 3, 5, true}, {"21", 2, 1, true}}));
    EXPECT_EQ(window->getRank3Count(), 2);
    // The same notification carries two kinds of change. A dictionary with "rank" and "playerId"
    // is a new rank, and a bare string is the uid of an expelled member. Here 31 goes from rank 3
    // to 4, so the counts change from 2 and 0 to 1 and 1.
    auto* change = engine::Dictionary::create();
    change->setObject(text("4"), "rank");
    change->setObject(text("31"), "playerId");
    post("msg_alliance_data_change", change);
    EXPECT_EQ(window->getRank3Count(), 1);
    EXPECT_EQ(window->getRank4Count(), 1);
    EXPECT_EQ(rows(window), (std::vector<std::string>{"T4", "31", "T3", "32", "T2", "21", "T1"}));

    // A bare uid removes the member from the lists, and the rows are rebuilt at once: the T2 title
    // stays, with no card below it.
    post("msg_alliance_data_change", text("21"));
    EXPECT_EQ(rows(window), (std::vector<std::string>{"T4", "31", "T3", "32", "T2", "T1"}));
    EXPECT_EQ(window->getRank3Count(), 1) << "an expulsion leaves the counts";
    post("msg_alliance_data_change", text("no such member"));
    EXPECT_EQ(rows(window), (std::vector<std::string>{"T4", "31", "T3", "32", "T2", "T1"}))
        << "an unknown member leaves the lists";
    EXPECT_EQ(window->getRank3Count(), 1);

    // A hand-over: the player (the old leader) takes the rank the reply gave; the record's new leader gets 5.
    WorldData::shared()->playerInfo.alliance.leaderUid = "32";
    auto* leader = engine::Dictionary::create();
    leader->setObject(text("4"), "rank");
    leader->setObject(text("5"), "playerId");
    post("msg_alliance_Leader_change", leader);
    EXPECT_EQ(window->getLeaderRecord()->getUid(), "32");
    EXPECT_EQ(rows(window), (std::vector<std::string>{"T4", "5+31", "T3", "T2", "T1"}));
}

TEST_F(MemberWindowsTest, GroupStatesAreReadFromTheSettingAndSavedOnLeaving)
{
    // Only two of the six states are stored. The first closes the rank 4 group and the second
    // opens rank 3; the other four come from the static list, which SetUp filled with 1.
    engine::UserDefault::getInstance().setStringForKey(UnionInfoMembersWindow::kGroupStatesKey, "0,1");
    UnionInfoMembersWindow* window = openMembers();
    EXPECT_FALSE(window->getTitleList()[0]->getOpen());
    EXPECT_TRUE(window->getTitleList()[1]->getOpen());
    EXPECT_TRUE(window->getTitleList()[2]->getOpen()) << "states past the stored parts keep their values";
    post("GET_ALLIANCE_MEMBERS", memberReply({{"5", 5, 900, true}, {"41", 4, 1, true}}));
    // Rank 4 is closed, so its title is followed directly by T3 although member 41 was in the
    // reply.
    EXPECT_EQ(rows(window).front(), "T4");
    EXPECT_EQ(rows(window)[1], "T3");

    // The click carries the rank, not the index. Titles run from rank 4 downwards, so rank 2 is
    // title 2 (4 - 2) and its state is the third part of the string saved on leaving:
    // "0,1,0,1,1,1".
    auto* click = engine::Dictionary::create();
    click->setObject(text("2"), "rank");
    post("alliance_rank_title_click", click);
    EXPECT_FALSE(window->getTitleList()[2]->getOpen());
    popups().removeAllPopupView();
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey(UnionInfoMembersWindow::kGroupStatesKey),
              "0,1,0,1,1,1");
}

TEST_F(MemberWindowsTest, AForeignListShowsEveryoneOnlineAndAsksForNoApplications)
{
    UnionInfoMembersWindow* window = openMembers(0, true);
    EXPECT_TRUE(alliance(AllianceOp::Applicants).empty());
    EXPECT_FALSE(window->getHelpButton()->isVisible());
    EXPECT_FALSE(window->getInviteButton()->isEnabled());
    EXPECT_FALSE(window->getMailButton()->isEnabled());
    // The reply says offline, but the page of another alliance marks the member online all the
    // same.
    post("GET_ALLIANCE_MEMBERS", memberReply({{"5", 5, 900, false}}));
    EXPECT_TRUE(window->getMemberList()[0]->getOnline());

    // A rank-3 member of the own alliance asks for the members only.
    popups().removeAllPopupView();
    joinAs(3, "31");
    // The queue still holds what the foreign page sent, so the check compares the counts before
    // and after opening instead of expecting none.
    const size_t before = alliance(AllianceOp::Applicants).size();
    openMembers();
    EXPECT_EQ(alliance(AllianceOp::Applicants).size(), before);
}

TEST_F(MemberWindowsTest, ActionSlotsFollowTheViewersRankAgainstTheMembers)
{
    using S = UnionButtonState;
    // One viewer against one member: the viewer's rank, the member's rank, and the actions of the
    // visible slots in slot order. A member of rank 0 is an applicant.
    struct Case {
        int own;
        int member;
        std::vector<S> shown;
    };
    const std::vector<Case> cases = {
        {5,
         1,
         {UNION_BUTTON_INVITE_MOVE, UNION_BUTTON_HAND_OVER, UNION_BUTTON_PROMOTE, UNION_BUTTON_DEMOTE,
          UNION_BUTTON_EXPEL}},
        {5, 5, {UNION_BUTTON_INVITE_MOVE, UNION_BUTTON_HAND_OVER, UNION_BUTTON_EXPEL}},
        {4, 4, {UNION_BUTTON_INVITE_MOVE}},
        {4, 5, {UNION_BUTTON_INVITE_MOVE, UNION_BUTTON_REPLACE}},
        {4, 3, {UNION_BUTTON_INVITE_MOVE, UNION_BUTTON_PROMOTE, UNION_BUTTON_DEMOTE, UNION_BUTTON_EXPEL}},
        {2, 1, {UNION_BUTTON_INVITE_MOVE, UNION_BUTTON_PROMOTE, UNION_BUTTON_DEMOTE}},
        {1, 3, {UNION_BUTTON_INVITE_MOVE}},
        {3, 0, {UNION_BUTTON_ACCEPT, UNION_BUTTON_REFUSE}},
    };
    for (const Case& c : cases) {
        // The viewer is "1" and the member "9", so none of these cases falls under the player's
        // own page, which shows no slots at all.
        joinAs(c.own, "1");
        engine::RefPtr<UnionManagerFunWindow> window(UnionManagerFunWindow::create(member("9", c.member), {}, false));
        std::vector<S> shown;
        // Slot nodes and slot actions are parallel lists. A hidden slot still has its place in
        // both, so visibility decides what counts as shown.
        for (size_t i = 0; i < window->getSlotNodes().size(); ++i) {
            if (window->getSlotNodes()[i]->isVisible()) {
                shown.push_back(window->getSlotActions()[i]);
            }
        }
        EXPECT_EQ(shown, c.shown) << c.own << " on " << c.member;
        // A fellow member's page shows trade and reinforcements; an application leaves both as they were.
        for (const bool before : {false, true}) {
            window->getTradeButton()->setVisible(before);
            window->getSoldierButton()->setVisible(before);
            window->refreshPages();
            const bool expected = c.member == 0 ? before : true;
            EXPECT_EQ(window->getTradeButton()->isVisible(), expected) << c.own << " on " << c.member;
            EXPECT_EQ(window->getSoldierButton()->isVisible(), expected) << c.own << " on " << c.member;
        }
    }
    // The viewer and the member now share the uid "9", which makes this the player's own page: no
    // slots, no trade and no reinforcements.
    joinAs(5, "9");
    engine::RefPtr<UnionManagerFunWindow> self(UnionManagerFunWindow::create(member("9", 5), {}, false));
    EXPECT_TRUE(self->getSlotNodes().empty());
    EXPECT_FALSE(self->getTradeButton()->isVisible());
    EXPECT_FALSE(self->getSoldierButton()->isVisible());
}

TEST_F(MemberWindowsTest, APromotionIsAnnouncedOnlyWhenTheServerConfirmsIt)
{
    joinAs(5);
    UnionInfoMember* target = member("21", 2);
    auto* window = UnionManagerFunWindow::create(target, {}, false);
    popups().addPopupView(window, false, false, nullptr);
    // Follows the whole path of a promotion. The slot action opens a question, OK sends the
    // request with the wanted rank (2 + 1 = 3), and the chat line goes out only when
    // msg_alliance_data_change names this member.
    window->runSlotAction(UNION_BUTTON_PROMOTE);
    ASSERT_TRUE(panel());
    EXPECT_EQ(panel()->getMessageLabel()->getString(), "N21: 2 to 3");
    panel()->dealClickOk();
    const auto requests = alliance(AllianceOp::ChangeRank);
    ASSERT_EQ(requests.size(), 1U);
    DceAllianceOpt request;
    request.ParseFromString(requests[0].body);
    EXPECT_EQ(request.taruserid(), "21");
    EXPECT_EQ(request.tarrank(), 3);
    EXPECT_EQ(chatLines(), 0U) << "nothing is announced before the answer";

    // Another member's change is no confirmation of this one.
    auto* other = engine::Dictionary::create();
    other->setObject(text("3"), "rank");
    other->setObject(text("77"), "playerId");
    post("msg_alliance_data_change", other);
    EXPECT_EQ(chatLines(), 0U);
    auto* change = engine::Dictionary::create();
    change->setObject(text("3"), "rank");
    change->setObject(text("21"), "playerId");
    // No members window is open here to move the record, so the test gives it the new rank itself
    // before posting the confirmation.
    target->setRank(3);
    post("msg_alliance_data_change", change);
    EXPECT_EQ(chatLines(), 1U);
    // The same confirmation posted again must not announce the promotion a second time; the first
    // one used up the pending announcement.
    post("msg_alliance_data_change", change);
    EXPECT_EQ(chatLines(), 1U) << "once";
    EXPECT_TRUE(window->isRunning()) << "a rank change keeps the window";
}

TEST_F(MemberWindowsTest, RankLimitsStopPromotionsAndDemotions)
{
    // Both limits are switched on, and the rank the member would move to decides which one
    // applies: 3 to 4 meets the rank 4 limit, while 2 to 3 and 4 to 3 meet the rank 3 limit.
    UnionManager::getInstance()->setIfR4wasOverLimit(true);
    UnionManager::getInstance()->setIfR3wasOverLimit(true);
    const std::vector<std::tuple<int, UnionButtonState, std::string>> cases = {
        {3, UNION_BUTTON_PROMOTE, "R4 full"},
        {2, UNION_BUTTON_PROMOTE, "R3 full"},
        {4, UNION_BUTTON_DEMOTE, "R3 full"},
    };
    for (const auto& [rank, action, message] : cases) {
        // The window is never given to the popup manager, so the reference is what keeps it alive
        // for the length of the loop body.
        engine::RefPtr<UnionManagerFunWindow> window(UnionManagerFunWindow::create(member("9", rank), {}, false));
        window->runSlotAction(action);
        ASSERT_TRUE(panel()) << rank;
        EXPECT_EQ(panel()->getMessageLabel()->getString(), message);
        popups().removeAllPopupView();
    }
    // A leader's promote on a rank 4 and a demote on a rank 1 ask nothing.
    UnionManager::getInstance()->setIfR4wasOverLimit(false);
    for (const auto& [rank, action] : {std::pair{4, UNION_BUTTON_PROMOTE}, {1, UNION_BUTTON_DEMOTE}}) {
        engine::RefPtr<UnionManagerFunWindow> window(UnionManagerFunWindow::create(member("9", rank), {}, false));
        window->runSlotAction(action);
        EXPECT_FALSE(panel()) << rank;
    }
}

TEST_F(MemberWindowsTest, AnExpulsionTellsTheListAtOnceAndKeepsOneMember)
{
    UnionInfoMembersWindow* list = openMembers();
    post("GET_ALLIANCE_MEMBERS", memberReply({{"5", 5, 900, true}, {"21", 2, 1, true}}));
    // The count is set to its lower bound before the expulsion, so that a plain decrement would
    // show up as 0 in the check below.
    WorldData::shared()->playerInfo.alliance.curMember = 1;
    // The action window gets the list's own record; entry 1 is "21", since the member list keeps
    // the order of this reply.
    auto* window = UnionManagerFunWindow::create(list->getMemberList()[1], {}, false);
    popups().addPopupView(window, false, false, nullptr);
    window->runSlotAction(UNION_BUTTON_EXPEL);
    ASSERT_TRUE(panel());
    // OK does everything without waiting for an answer: it sends the request and a chat line,
    // drops the member from the open list and closes the action window. No reply is posted in this
    // test.
    panel()->dealClickOk();
    EXPECT_EQ(alliance(AllianceOp::Expel).size(), 1U);
    EXPECT_EQ(chatLines(), 1U);
    EXPECT_EQ(WorldData::shared()->playerInfo.alliance.curMember, 1);
    EXPECT_EQ(rows(list), (std::vector<std::string>{"T4", "T3", "T2", "T1"}));
    EXPECT_FALSE(window->isRunning());
}

TEST_F(MemberWindowsTest, TheTakeOverWaitsSevenDaysAndKeepsAGoldOfZero)
{
    joinAs(4, "41");
    WorldData* world = WorldData::shared();
    // The cost equals the gold the player has, so he can just afford it and only the waiting time
    // decides whether the button is enabled.
    world->allianceCosts[6] = 1000;
    world->playerInfo.gold = 1000;
    const int32_t now = world->getWorldTime();
    // One hour short of seven days (601200 seconds) keeps the button disabled, and exactly 604800
    // seconds enables it, so the limit itself counts as waited. The panel opens in both cases,
    // with a different text.
    for (const auto& [away, enabled] : {std::pair{7 * 86400 - 3600, false}, {7 * 86400, true}}) {
        UnionInfoMember* leader = member("5", 5);
        leader->setOffLineTime(now - away);
        engine::RefPtr<UnionManagerFunWindow> window(UnionManagerFunWindow::create(leader, {}, false));
        window->runSlotAction(UNION_BUTTON_REPLACE);
        ASSERT_TRUE(panel());
        EXPECT_EQ(panel()->getMessageLabel()->getString(), enabled ? "take 1000" : "wait 1000");
        auto* confirm = dynamic_cast<engine::Control*>(member_parts::findNamed(panel(), "m_btnOk"));
        ASSERT_TRUE(confirm);
        EXPECT_EQ(confirm->isEnabled(), enabled);
        popups().removeAllPopupView();
    }

    // The reply names the gold it left, 0 included.
    UnionInfoMember* leader = member("5", 5);
    auto* window = UnionManagerFunWindow::create(leader, {}, false);
    popups().addPopupView(window, false, false, nullptr);
    // Calls the handler behind the confirmation directly, which sends the request without going
    // through the panel or its waiting time.
    window->replaceLeaderFunHandle();
    ASSERT_EQ(alliance(AllianceOp::TakeOverLeadership).size(), 1U);
    DseAllianceOpt reply;
    reply.set_type(AllianceOp::TakeOverLeadership);
    // The money field is repeated, so an entry of 0 is still an entry. The gold must be set
    // because the entry is there, not because its value is non-zero.
    reply.add_money(0);
    // The reply is matched to its request by sequence number. The request was the last message
    // sent, so it has the number before the next one. The receiver then updates the gold, sets the
    // old leader to rank 1 and closes the window.
    AllianceOptReceice::replaceAllianceLeader(reply, NetManager::getInstance()->getNextSequence() - 1);
    EXPECT_EQ(world->playerInfo.gold, 0);
    EXPECT_EQ(leader->getRank(), 1);
    EXPECT_FALSE(window->isRunning());
}

TEST_F(MemberWindowsTest, ARefusedTakeOverLeavesTheWaitingPanelToItsTimeOut)
{
    MainManagerController* main = MainManagerController::getInstance();
    main->showWaitingPanel();
    DseAllianceOpt reply;
    reply.set_type(AllianceOp::TakeOverLeadership);
    reply.set_ret(1414);
    AllianceOptReceice::replaceAllianceLeader(reply, 0);
    EXPECT_TRUE(main->hasWaitingPanel()) << "a refusal answers nobody";
    // The scheduler is moved on by hand: 59 seconds leave the panel up, and another 1.5 make 60.5,
    // just past its minute.
    engine::Director::getInstance().getScheduler().update(59);
    EXPECT_TRUE(main->hasWaitingPanel());
    engine::Director::getInstance().getScheduler().update(1.5F);
    EXPECT_FALSE(main->hasWaitingPanel()) << "the panel goes after its minute";
}

// The list's ground is half a card row for each row of the table plus 15 while the rows fit the list (four rows fill
// its 560 exactly), and reaches 25 past the list's foot once they do not; with no player (one empty row) it keeps the
// layout's size.
TEST_F(MemberWindowsTest, ThePickersGroundFollowsItsRowsOfCards)
{
    engine::RefPtr<UnionInviteView> picker(UnionInviteView::create(0, 0, "", ""));
    ASSERT_NE(picker->getQuestBg(), nullptr);
    const engine::Size list = picker->getInfoList()->getContentSize();
    // Stops the test if the list height differs, because the expected sizes below are plain
    // numbers worked out from 560.
    ASSERT_EQ(list.height, 560) << "the cases below assume the list of 560 that this screen stretches it to";
    const engine::Size layout = picker->getQuestBg()->getContentSize();
    // Cards stand two to a row of 140, and one empty row is added at the end. Three players make 2
    // + 1 rows: 3 * 70 + 15 = 225. Six make 4 rows, exactly 560, so 4 * 70 + 15 = 295 still
    // applies. Seven make 5 rows, 700 in all, so the ground becomes 560 + 25 = 585.
    const struct {
        int players;
        engine::Size ground;
    } cases[] = {{0, layout},
                 {1, {list.width, 155}},
                 {2, {list.width, 155}},
                 {3, {list.width, 225}},
                 {4, {list.width, 225}},
                 {6, {list.width, 295}},
                 {7, {list.width, 585}},
                 {30, {list.width, 585}}};
    for (const auto& c : cases) {
        picker->getPlayerList()->removeAllObjects();
        for (int i = 0; i < c.players; ++i) {
            auto* entry = engine::Dictionary::create();
            entry->setObject(text(std::to_string(10 + i)), "uid");
            picker->getPlayerList()->addObject(entry);
        }
        // Asking for the number of rows also resizes the ground, which is what the test is after.
        // The table argument isn't needed for that and can be null.
        picker->numberOfCellsInTableView(nullptr);
        EXPECT_EQ(picker->getQuestBg()->getContentSize(), c.ground) << c.players;
    }
}

TEST_F(MemberWindowsTest, ThePickerHoldsTheSheetOfItsSearchIcon)
{
    const std::string sheet = "Zpv_Common/Zpv_Common_505.plist";
    // Other code may already hold the sheet, so the test looks at the rise in the load count and
    // not at its absolute value.
    const int before = RVReloadRes::getLoadCount(sheet);
    engine::RefPtr<UnionInviteView> picker(UnionInviteView::create(0, 0, "", ""));
    EXPECT_EQ(RVReloadRes::getLoadCount(sheet), before + 1);
}

TEST_F(MemberWindowsTest, ThePickerPagesByEightAndTakesEachPlayerOnce)
{
    engine::RefPtr<UnionInviteView> picker(UnionInviteView::create(0, 0, "", ""));
    // Reads the page number of the latest list request. It needs at least one such request, since
    // back() on an empty vector is undefined; creating the picker has already sent the first.
    auto lastPage = [&] {
        const auto requests = alliance(AllianceOp::ListPlayers);
        DceAllianceOpt request;
        request.ParseFromString(requests.back().body);
        return request.page();
    };
    EXPECT_EQ(lastPage(), 1);
    auto page = [](std::vector<std::string> uids, int total) {
        auto* list = engine::Array::create();
        for (const std::string& uid : uids) {
            auto* entry = engine::Dictionary::create();
            entry->setObject(text(uid), "uid");
            entry->setObject(text("1234567"), "power");
            list->addObject(entry);
        }
        auto* reply = engine::Dictionary::create();
        reply->setObject(list, "list");
        reply->setObject(text(std::to_string(total)), "total");
        return reply;
    };
    // Nine entries with "123" twice give eight players. The next reply brings "12", which is part
    // of the text "123" but another player, so the duplicate check has to compare whole ids
    // between commas.
    picker->refreshData(page({"123", "2", "3", "4", "5", "6", "7", "8", "123"}, 9));
    EXPECT_EQ(picker->getPlayerList()->count(), 8U) << "a repeated player is taken once";
    picker->refreshData(page({"12"}, 9));
    EXPECT_EQ(picker->getPlayerList()->count(), 9U) << "12 is not 123";
    EXPECT_EQ(picker->getListedUids(), ",123,2,3,4,5,6,7,8,12");
    // Nine held of nine: no request, the total is forgotten; the next pull asks for page 3.
    const size_t before = alliance(AllianceOp::ListPlayers).size();
    picker->callMoreBack();
    EXPECT_EQ(alliance(AllianceOp::ListPlayers).size(), before);
    EXPECT_EQ(picker->getTotalCount(), 0);
    // Nine players take up one page of eight and part of a second, so the page after them is the
    // third.
    picker->callMoreBack();
    EXPECT_EQ(lastPage(), 3);

    // 9 players make five rows and the last row stays empty.
    EXPECT_EQ(picker->numberOfCellsInTableView(picker->getTable()), 6U);
    EXPECT_EQ(picker->gridAtIndex(picker->getTable(), 9), nullptr);
    auto* card = dynamic_cast<UnionUserCell*>(picker->gridAtIndex(picker->getTable(), 0));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getPowerText()->getString(), "1,234,567");

    picker->removeOneDataHandle(text("no one"));
    EXPECT_EQ(picker->getPlayerList()->count(), 9U);
    // Removing "2" must leave "12" and "123" alone, although both contain that digit; the count
    // falls by exactly one.
    picker->removeOneDataHandle(text("2"));
    EXPECT_EQ(picker->getPlayerList()->count(), 8U);

    // A search replaces the list.
    picker->getSearchBox()->setText("zz");
    picker->onSearchClickHandle();
    DceAllianceOpt search;
    search.ParseFromString(alliance(AllianceOp::SearchPlayers).back().body);
    EXPECT_EQ(search.searchkey(), "zz");
    EXPECT_EQ(search.page(), 1);
    // An empty result clears the list, the string of known uids and the cards, and shows the tip.
    // If the uids stayed, players from the earlier list would be skipped as repeats later on.
    picker->refreshData(page({}, 0));
    EXPECT_EQ(picker->getPlayerList()->count(), 0U);
    EXPECT_EQ(picker->getTipText()->getString(), "nothing");
    EXPECT_EQ(picker->getListedUids(), "");
}

TEST_F(MemberWindowsTest, ThePickersBroadcastNeedsAnOfficerAndSendsTheAlliancesLine)
{
    // The reference matters here: removeAllPopupView takes the picker down between the two halves
    // of the test, and the same picker is then put up again.
    engine::RefPtr<UnionInviteView> picker(UnionInviteView::create(0, 0, "", ""));
    popups().addPopupInView(picker, true, false, false);
    WorldData::shared()->inviteCost = 50;
    // The gold equals the invitation cost, so the rank is the only thing that can stop the
    // broadcast. joinAs below doesn't touch the gold or the alliance name.
    WorldData::shared()->playerInfo.gold = 50;
    WorldData::shared()->playerInfo.alliance.name = "Wolves";
    joinAs(3);
    picker->onInviteClickHandle();
    ASSERT_TRUE(panel());
    EXPECT_EQ(panel()->getMessageLabel()->getString(), "officers only");
    popups().removeAllPopupView();
    popups().addPopupInView(picker, true, false, false);

    joinAs(4);
    picker->onInviteClickHandle();
    ASSERT_TRUE(panel());
    EXPECT_EQ(panel()->getMessageLabel()->getString(), "recruit?");
    EXPECT_EQ(chatLines(), 0U);
    // Nothing goes to the chat until the question is answered with OK; then a single line is sent,
    // made from the text 230255 and the alliance name.
    panel()->dealClickOk();
    ASSERT_EQ(chatLines(), 1U);
    DceChat line;
    for (const Queued& q : sent()) {
        if (q.id == kMessageId<DceChat>) {
            line.ParseFromString(q.body);
        }
    }
    EXPECT_EQ(line.content(), "join Wolves");
}

TEST_F(MemberWindowsTest, APackageRecipientIsNeverThePlayer)
{
    joinAs(1, "5");
    // In package mode the picker asks for the alliance's members instead of the open player list,
    // and fills itself from the same notification as the members window.
    engine::RefPtr<UnionInviteView> picker(UnionInviteView::create(0, UnionInviteView::kPickPackage, "20", ""));
    ASSERT_EQ(alliance(AllianceOp::Members).size(), 1U);
    post("GET_ALLIANCE_MEMBERS", memberReply({{"5", 5, 900, true}, {"21", 2, 10, true}}));
    // The reply has two members, and the player "5" is left out, so only "21" can be picked. His
    // portrait name is completed to the file name of the middle size.
    ASSERT_EQ(picker->getPlayerList()->count(), 1U);
    EXPECT_EQ(picker->getPlayerList()->objectAt<UnionInfoMember>(0)->getPic(), "portrait024_middle.png");
}

TEST_F(MemberWindowsTest, APackagePickerThatGoesBeforeTheMembersComeIsNotCalledWithThem)
{
    joinAs(1, "5");
    engine::RefPtr<UnionInviteView> picker(UnionInviteView::create(0, UnionInviteView::kPickPackage, "20", ""));
    ASSERT_EQ(alliance(AllianceOp::Members).size(), 1U);
    const void* gone = picker.get();
    // Made and let go without entering a scene, as a page that was never put up.
    picker.reset();
    // create returns an autoreleased object, so dropping the reference isn't enough: the picker
    // goes only when the pool lets go of it as well. It must have left the observer list by then,
    // or the reply below would be delivered to a destroyed object.
    engine::AutoreleasePool::current().clear();
    EXPECT_FALSE(RVNotificationObserverManager::sharedNotificationObserverManager()->observerIsExisted(
        gone, "GET_ALLIANCE_MEMBERS"));
    post("GET_ALLIANCE_MEMBERS", memberReply({{"21", 2, 10, true}}));
}

TEST_F(MemberWindowsTest, AGridLockedByAnUnansweredPullTakesTouchesAgainOnceTheWaitIsOver)
{
    auto* picker = UnionInviteView::create(0, 0, "", "");
    popups().addPopupInView(picker, true, false, false);
    ASSERT_TRUE(MainManagerController::getInstance()->hasWaitingPanel()) << "the first page is awaited";
    // A pull locks the grid until the reply; a refused request never brings one.
    picker->getTable()->setTouchEnabled(false);
    engine::Node* area = picker->getInfoList();
    const engine::Size size = area->getContentSize();
    // The touch lies in the middle of the list, converted to world coordinates because touches are
    // given in those.
    engine::Touch touch(0, area->convertToWorldSpace({size.width / 2, size.height / 2}));
    const std::vector<engine::Touch*> touches{&touch};
    engine::TouchEvent event(engine::TouchEvent::Phase::Began, touches);
    EXPECT_TRUE(picker->onTouchBegan(&touch, &event));
    EXPECT_FALSE(picker->getTable()->isTouchEnabled()) << "still waiting";
    // The waiting panel is the sign that a reply is still expected. While it is up, a touch leaves
    // the grid locked; the first touch after it is gone unlocks the grid, so a pull that got no
    // answer can't block scrolling for good.
    MainManagerController::getInstance()->removeWaitingPanel();
    EXPECT_TRUE(picker->onTouchBegan(&touch, &event));
    EXPECT_TRUE(picker->getTable()->isTouchEnabled());
}

TEST_F(MemberWindowsTest, EveryTouchOnThePickerTakesTheHintBelowTheGridAway)
{
    auto* picker = UnionInviteView::create(0, 0, "", "");
    popups().addPopupInView(picker, true, false, false);
    engine::Node* area = picker->getInfoList();
    ASSERT_TRUE(area && picker->getMoreText());
    const engine::Size size = area->getContentSize();
    // One touch in the middle of the list and two that miss it by 40, below and to the right. Only
    // the first is claimed, but the hint has to go in all three cases, so it must be cleared
    // before the position is tested.
    const struct {
        engine::Vec2 local;
        bool claimed;
    } cases[] = {
        {{size.width / 2, size.height / 2}, true},
        {{size.width / 2, -40}, false},
        {{size.width + 40, size.height / 2}, false},
    };
    for (const auto& c : cases) {
        // The hint is written again for each case; otherwise the first touch would clear it and
        // the other two would pass without doing anything.
        picker->getMoreText()->setString("more below");
        engine::Touch touch(0, area->convertToWorldSpace(c.local));
        const std::vector<engine::Touch*> touches{&touch};
        engine::TouchEvent event(engine::TouchEvent::Phase::Began, touches);
        EXPECT_EQ(picker->onTouchBegan(&touch, &event), c.claimed) << c.local.x << "," << c.local.y;
        EXPECT_EQ(picker->getMoreText()->getString(), "") << c.local.x << "," << c.local.y;
    }
}

} // namespace
