// The alliance's battle list, its rows, and the detail of a battle or rally, without a server: the first tab, the
// tab requests and the badges, the rows' sides and count-downs, the detail's counts, bar, add row and dismissal, and
// the team rows' states, soldier grid and taps.
#include "../../../controller/ItemFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "controller/alliance/UnionManager.h"
#include "controller/world/EnemysDataController.h"
#include "controller/world/WorldNewManager.h"
#include "model/ReinforcementInfo.h"
#include "model/UnionTeamDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/allianceWar/UnionWarDetailPopupWindow.h"
#include "view/popup/allianceWar/UnionWarPopupWindow.h"

#include "DceAllianceOpt.pb.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The uid SetUp() gives the player. Tests pass it as a leader, a member or the owner of an add row
// when a record has to be the player's own; the other uids, such as 6001 or 7001, are strangers to
// the player.
constexpr const char* kOwnUid = "5001";

// The shared ground of the tests. Set-up writes cut-down layouts and texts, makes the player a
// member of an alliance and starts with an empty battle list. The helpers then build march
// dictionaries, parse them into battle records, put those in the manager's list and open the
// windows over them. Requests, notices, hints and open windows are read back through the base
// fixture, and no server is involved.
class UnionWarTest : public testing_items::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // The windows find their parts by these names, and so do the find() and text() helpers, so
        // a name must change in both places. The tab buttons are 50 points high here, which lets a
        // test recognise the shown tab by its height of 60.
        writeLayout("UnionBattleWindow", R"(<layout><panel name="m_buildBG" at="0 0" anchor="0 0" size="640 777"/>
  <node name="m_mainNode" at="0 0" size="0 0"><panel name="m_sideBar9Spr" size="600 500"/>
  <button name="m_attackBtn" size="151 50" on="onAttackClick"/><button name="m_defenceBtn" size="151 50" on="onDefenceClick"/>
  <button name="m_gatherBtn" size="151 50" on="onGatherClick"/>
  <node name="m_atkNotifyNode" size="0 0"><RVLabel name="m_atkNotifyNum"/></node>
  <node name="m_defenceNotifyNode" size="0 0"><RVLabel name="m_defenceNotifyNum"/></node>
  <node name="m_gatherNotifyNode" size="0 0"><RVLabel name="m_gatherNotifyNum"/></node>
  <panel name="m_blueBg9Spr" size="300 38"/><panel name="m_redBg9Spr" size="300 38"/><panel name="m_greenBg9Spr" size="300 38"/>
  <RVLabel name="m_selfLabel"/><RVLabel name="m_enemyLabel"/>
  <node name="m_infoList" at="0 100" anchor="0 0" size="640 560"/></node>
  <node name="m_noAllianeNodeT" size="0 0"><node name="m_noAllianceBg" size="640 777"/>
  <node name="m_noAllianeNode" at="320 400" size="0 0"><RVLabel name="m_noAllianceTip"/><RVLabel name="m_noAllianceTip1"/>
  <button name="m_btnJoin" size="100 40" on="openJoinAlliance"/><RVLabel name="m_btnJoinTitle"/></node></node></layout>)");
        writeLayout("UnionBattleWindowItem", R"(<layout size="640 135"><node name="m_signNode" size="0 0"/>
  <node name="m_signClick2" at="0 0" anchor="0 0" size="250 135"/><node name="m_signClick4" at="390 0" anchor="0 0" size="250 135"/>
  <sprite name="m_signClick1"/><node name="m_head1" at="66 67" size="0 0"/><sprite name="m_signSpr1"/>
  <RVLabel name="m_selfAbbrLabel"/><RVLabel name="m_selfNameLabel"/><RVLabel name="m_selfPosLabel"/>
  <node name="m_atkNode" size="0 0"><RVLabel name="m_atkWalkLabel"/><RVLabel name="m_atkWalkTimeLabel"/></node>
  <node name="m_defNode" size="0 0"><RVLabel name="m_defWalkLabel"/><RVLabel name="m_defWalkTimeLabel"/></node>
  <button name="m_helpBtn" size="50 30" on="onHelpClick"/><sprite name="m_signClick3"/>
  <node name="m_head2" at="574 67" size="0 0"/><sprite name="m_signSpr2"/>
  <RVLabel name="m_enemyAbbrLabel"/><RVLabel name="m_enemyNameLabel"/><RVLabel name="m_enemyPosLabel"/></layout>)");
        // The click area covers the full 640 by 185, so a tap at 300, 90 falls inside it. The
        // leader's holder stands at x 54, the base from which the help button's place is counted
        // for a rally of one.
        writeLayout("UnionBattleWindowGatherItem", R"(<layout size="640 185">
  <node name="m_clickNode" at="0 0" anchor="0 0" size="640 185"/>
  <node name="m_atkNode" size="0 0"><RVLabel name="m_atkWalkLabel" at="0 0"/><sprite name="m_atkArrSpr"/></node>
  <node name="m_defNode" size="0 0"><RVLabel name="m_defWalkLabel" at="0 0"/><sprite name="m_defArrSpr"/></node>
  <sprite name="m_selfHeadBG1Spr"/><sprite name="m_selfHeadBG2Spr"/><node name="m_selfLeaderPicNode" at="54 62" size="0 0"/>
  <node name="m_selfPicNode1" at="118 58" size="0 0"/><node name="m_selfPicNode2" at="176 58" size="0 0"/>
  <sprite name="m_selfIconSpr"/><RVLabel name="m_selfNameLabel"/><RVLabel name="m_selfPosLabel"/>
  <button name="m_helpBtn" size="52 52" on="onHelpClick"/><RVLabel name="m_selfCountLabel"/>
  <sprite name="m_enemyHeadBG1Spr"/><sprite name="m_enemyHeadBG2Spr"/><node name="m_enemyLeaderPicNode" size="0 0"/>
  <node name="m_enemyPicNode1" size="0 0"/><node name="m_enemyPicNode2" size="0 0"/><sprite name="m_enemyIconSpr"/>
  <RVLabel name="m_enemyNameLabel"/><RVLabel name="m_enemyPosLabel"/><RVLabel name="m_enemyCountLabel"/></layout>)");
        // Two sizes here feed the expected numbers: the bars are 308 wide, so a quarter is 77
        // points, and the list is 600 high, which decides how far an opened row has to scroll.
        writeLayout("UnionBattleDetailWindow", R"(<layout><panel name="m_viewBg" at="0 0" anchor="0 0" size="640 777"/>
  <node name="m_cityBaseNode" size="0 0"/><node name="m_clickNode" at="14 500" anchor="0 0" size="180 180"/>
  <RVLabelTTF name="m_targetTitle"/><RVLabel name="m_targetLabel"/><RVLabel name="m_targetPosTxt"/>
  <RVLabelTTF name="m_teamLabel"/><RVLabel name="m_teamCountLabel"/><RVLabelTTF name="m_gatherLabel"/>
  <RVLabel name="m_gatherProLabel"/><node name="m_proBaseNode" size="0 0"><panel name="m_atkPro" size="308 18"/>
  <panel name="m_defPro" size="308 18"/><RVLabel name="m_statusTxt"/></node>
  <button name="m_dismissBtn" size="100 40" on="jieSanAlliacne"/><panel name="m_sideBar9Spr" size="600 380"/>
  <node name="m_infoList" at="0 0" anchor="0 0" size="640 600"/></layout>)");
        // The children of the top node have negative heights because that node sits on the row's
        // upper edge, at 135: the click area at -135 thus starts at the row's bottom. The dismiss
        // and speed-up buttons share one place, so a row must not show both together.
        writeLayout("UnionTeamDetailItem", R"(<layout size="640 135"><node name="m_bgNode" size="0 0"/>
  <node name="m_TopNode" at="0 135" size="0 0"><panel name="m_bg9Spr" size="628 127"/>
  <node name="m_normalBGNode" size="0 0"/><node name="m_addBGNode" size="0 0"/>
  <node name="m_normalNode" size="0 0" visible="false"><panel name="m_normalHeadBg" size="10 10"/>
  <panel name="m_leaderHeadBg" size="10 10"/><node name="m_headNode" size="0 0"/>
  <node name="m_clickHeadNode" at="20 -117" anchor="0 0" size="100 100"/><RVLabel name="m_leaderNameLabel"/>
  <RVLabel name="m_armyLabel"/><RVLabel name="m_armyCountLabel"/><RVLabel name="m_hasGatherLabel"/>
  <RVLabel name="m_gatheringLabel"/><button name="m_dismissBtn" at="450 -115" anchor="0 0" size="150 46" on="onDismissClick"/>
  <button name="m_speedupBtn" at="450 -115" anchor="0 0" size="150 46" on="onSpeedupClick"/><sprite name="m_arrowSpr"/></node>
  <node name="m_addNode" size="0 0" visible="false"><RVLabel name="m_addLabel"/></node><sprite name="m_spr_bg"/>
  <sprite name="m_bottomBGBar"/><node name="m_baseNode" at="320 -138" size="0 0" visible="false">
  <panel name="m_soldierBg9Spr" size="580 110"/></node>
  <node name="m_clickNode" at="0 -135" anchor="0 0" size="640 135"/></node></layout>)");
        writeLayout("UnionArmyItem", R"(<layout size="260 100"><panel name="m_bg9Spr" size="10 10"/>
  <node name="m_picNode" size="0 0"/><RVLabel name="m_nameLabel"/><RVLabel name="m_countLabel"/></layout>)");
        // The short texts keep whole labels comparable: with "G {0}" a gathering count-down of 125
        // seconds reads "G 00:02:05", and "M {0}" marks the marching phase in the same way.
        writeFile("regional/language_en.ini", std::string(testing_items::kTexts) +
                                                  "230103=G {0}\n230104=M {0}\n230137=Arrives\n230110=Arrived\n"
                                                  "230101=One team\n230130=Yours\n230131=No\n200279=Shield?\n"
                                                  "230138=T {0}\n230133=Disband?\n");
        // The file has to be written first; loading earlier would miss the texts added above.
        RegionalController::shared()->loadLanguageINI();
        WorldData::shared()->playerInfo.uid = kOwnUid;
        // A non-empty alliance id makes the player a member. With an empty one the list window
        // shows its join prompt instead of the battles.
        WorldData::shared()->playerInfo.setAllianceId("77");
        WorldData::shared()->rallyConfig = {300, 900, 1800, 3600, 0, 5};
        // The manager is shared by all tests, so each starts from a new, empty array and not from
        // records an earlier test put there.
        UnionManager::getInstance()->unionBattles = engine::Array::create();
        // count() can find just the notices that were observed before they were posted. A test
        // that needs another one, such as the military number, must observe it itself.
        observe(union_war::kRefreshNotice);
        observe(union_war::kCellClickNotice);
        observe(union_war::kCellAddNotice);
        observe(union_war::kSentHomeNotice);
    }

    void TearDown() override
    {
        // These singletons outlive the test. The list, its read marks and the march warnings are
        // cleared here, before the base fixture goes, so that a record read in one test does not
        // count as read in the next.
        UnionManager::getInstance()->unionBattles = engine::Array::create();
        UnionManager::getInstance()->restoreUnionBattleReadVec();
        EnemysDataController::getInstance()->enemies.clear();
        ItemTest::TearDown();
    }

    // World time in seconds. It is read at the moment of the call, so a time built from it before
    // clock().advance() lies that much nearer afterwards. Exact count-down texts depend on the
    // clock moving by such steps.
    static int32_t now() { return WorldData::shared()->getWorldTime(); }

    // Searches depth first in child order and returns the first match, or null if there is none.
    // The owner itself is not compared. Where a name occurs twice below the owner, as row parts do
    // in a list, the earliest one wins.
    static engine::Node* find(engine::Node* owner, const std::string& name)
    {
        for (engine::Node* child : owner->getChildren()) {
            if (child->getName() == name) {
                return child;
            }
            if (engine::Node* found = find(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // Gives "?" when the node is missing or is no RVLabel, so that an expected empty text cannot
    // be met by a label that does not exist.
    static std::string text(engine::Node* owner, const std::string& name)
    {
        auto* found = dynamic_cast<RVLabel*>(find(owner, name));
        return found ? found->getString() : "?";
    }

    static bool shown(engine::Node* owner, const std::string& name)
    {
        engine::Node* found = find(owner, name);
        return found && found->isVisible();
    }

    // Builds one march the way the server's data carries it, with the numbers as strings. The
    // arrival is an absolute time, so 0 is long past, and uuid is the march while uid is its
    // member. The uid must not be empty, as its last digit picks the portrait: 6002 gives
    // portrait002. The tile follows the march: uuid 2 gives 1002.
    static engine::Dictionary* march(const std::string& uid, int uuid, int arrival, int state, int soldiers = 100)
    {
        engine::Dictionary* dict = engine::Dictionary::create();
        auto put = [dict](const char* key, const std::string& value) {
            dict->setObject(engine::String::create(value), key);
        };
        put("uid", uid);
        put("uuid", std::to_string(uuid));
        put("name", "member " + uid);
        put("pic", "portrait00" + uid.substr(uid.size() - 1));
        put("arrivalTime", std::to_string(arrival));
        put("marchState", std::to_string(state));
        put("totalTroops", std::to_string(soldiers));
        put("fromgrid", std::to_string(1000 + uuid));
        // The soldier list starts empty but is already held by the dictionary. A test that wants
        // soldier kinds fetches it again and appends its lines, which must happen before the march
        // is parsed.
        engine::Array* lines = engine::Array::create();
        dict->setObject(lines, "soldiers");
        return dict;
    }

    // The parts of a battle a test may want to vary, with defaults for a rally of the player's
    // side that is still gathering. Tests fill it with designated initialisers, which C++ accepts
    // only in the order of declaration, so moving a field breaks the calls that name it.
    struct Battle {
        // 1 is the attacking side and 0 the defending one. Another value, such as 2, belongs to no
        // tab, and a rally row draws neither side for it.
        int side = 1;
        // Decides whether the record gets a team id. On side 1 this separates the gather tab from
        // the attack tab.
        bool rally = true;
        std::string id = "1234";
        std::string leader = "6001";
        std::string target = "7001";
        // Both times are seconds from now, and a negative one lies in the past. The gathering ends
        // at waitIn and the march at marchIn, so {-5, 60} is a rally already on its way with a
        // minute to go.
        int waitIn = 600;
        int marchIn = 900;
        // The length of the gathering, from its creation to its end. It sets the creation time
        // alone and plays no part once the team marches.
        int span = 600;
        std::vector<engine::Dictionary*> members;
        std::vector<engine::Dictionary*> reinforce;
        // The limit for a defended city. 0 hides the help button in the row, and a reinforceCount
        // equal to it leaves no add row in the detail.
        int reinforceMax = 3;
        int reinforceCount = 0;
        int targetId = 0;
    };

    // Turns the relative times and plain numbers of a Battle into the dictionary form and parses
    // it. The record therefore passes through analysisInfo() as a whole, and the parsing is
    // exercised together with the windows.
    static UnionTeamDataInfo* battle(const Battle& b)
    {
        engine::Dictionary* dict = engine::Dictionary::create();
        auto put = [dict](const char* key, const std::string& value) {
            dict->setObject(engine::String::create(value), key);
        };
        if (b.rally) {
            put("teamId", b.id);
        }
        put("uuid", b.id);
        put("attackUid", b.leader);
        put("attackName", "Leader");
        put("targetUid", b.target);
        put("targetName", "Target");
        put("mySide", std::to_string(b.side));
        put("waitTime", std::to_string(now() + b.waitIn));
        // Counted back from the end of the gathering. With waitIn 150 and span 600 the rally was
        // created 450 seconds ago, so three quarters of the gathering are over.
        put("createTime", std::to_string(now() + b.waitIn - b.span));
        put("marchTime", std::to_string(now() + b.marchIn));
        // A sum that differs from what the members' soldiers add up to in the detail test. The
        // label thus shows its source: 1,500 comes from the present teams, 777 from this field.
        put("currSoldiers", "777");
        put("maxSoldiers", "5000");
        put("reinforceMax", std::to_string(b.reinforceMax));
        put("reinfoceCount", std::to_string(b.reinforceCount));
        put("targetId", std::to_string(b.targetId));
        put("targetCityLevel", "0");
        engine::Array* members = engine::Array::create();
        for (engine::Dictionary* m : b.members) {
            members->addObject(m);
        }
        dict->setObject(members, "member");
        engine::Array* reinforce = engine::Array::create();
        for (engine::Dictionary* r : b.reinforce) {
            reinforce->addObject(r);
        }
        dict->setObject(reinforce, "reinforce");
        UnionTeamDataInfo* record = UnionTeamDataInfo::create();
        record->analysisInfo(dict);
        return record;
    }

    // Replaces the manager's list and keeps the order of the records. It leaves the read marks
    // alone, and a list window must be opened after it, because the window picks its first tab
    // from what is held then.
    static void hold(std::initializer_list<UnionTeamDataInfo*> records)
    {
        engine::Array* battles = engine::Array::create();
        for (UnionTeamDataInfo* record : records) {
            battles->addObject(record);
        }
        UnionManager::getInstance()->unionBattles = battles;
    }

    UnionWarPopupWindow* openList()
    {
        UnionWarPopupWindow* window = UnionWarPopupWindow::create();
        // Going through the popup manager makes the window count in getCurrViewCount() and lets
        // removeAllPopupView() close it, both of which the tests rely on.
        popups().addPopupInView(window, true, false, false);
        return window;
    }

    // Opens a detail on top of whatever is open. An earlier page leaves the scene when the next
    // one covers it, but its pointer stays usable, and several tests go on calling methods on a
    // covered window.
    UnionWarDetailPopupWindow* openDetail(UnionTeamDataInfo* record)
    {
        UnionWarDetailPopupWindow* window = UnionWarDetailPopupWindow::create(record, false);
        popups().addPopupInView(window, true, false, false);
        return window;
    }

    size_t count(const std::string& notice) const
    {
        // Recorded notices are text that starts with the name and a colon. Searching backwards
        // from position 0 is a prefix test, and the colon keeps a notice whose name merely begins
        // with this one from being counted.
        return static_cast<size_t>(std::count_if(notices.begin(), notices.end(),
                                                 [&](const std::string& n) { return n.rfind(notice + ":", 0) == 0; }));
    }
};

// --- the list ------------------------------------------------------------------------------------------------------

TEST_F(UnionWarTest, TheFirstTabFollowsWhatTheListHolds)
{
    Battle attack{.rally = false, .id = "11"};
    Battle defence{.side = 0, .rally = false, .id = "12"};
    Battle gather{.id = "13"};
    struct Case {
        std::vector<Battle> held;
        int tab;
    };
    // A rally comes before an attack and an attack before a defence, wherever they stand in the
    // list: the second case holds the defence first and still opens the attack tab. An empty list
    // falls back to the attack tab.
    const Case cases[] = {{{attack, gather}, union_war::kGatherTab},
                          {{defence, attack}, union_war::kAttackTab},
                          {{defence}, union_war::kDefenceTab},
                          {{}, union_war::kAttackTab}};
    for (const Case& c : cases) {
        engine::Array* battles = engine::Array::create();
        for (const Battle& b : c.held) {
            battles->addObject(battle(b));
        }
        UnionManager::getInstance()->unionBattles = battles;
        // The ids repeat between the cases, so the read marks have to go as well as the records;
        // otherwise battle 11, read in the first case, would enter the second one as read.
        UnionManager::getInstance()->restoreUnionBattleReadVec();
        UnionWarPopupWindow* window = openList();
        EXPECT_EQ(window->getPageType(), c.tab);
        EXPECT_FALSE(window->getTabButton(c.tab)->isEnabled()) << "the shown tab is the disabled button";
        // The shown tab grows from the layout's 50 points to 60.
        EXPECT_EQ(window->getTabButton(c.tab)->getPreferredSize().height, 60);
        EXPECT_FALSE(window->getBadge(c.tab)->isVisible());
        // Each case starts with no window open, since the next list reads the manager anew when it
        // is created.
        popups().removeAllPopupView();
    }
    EXPECT_TRUE(sent().empty()) << "opening the list asks for nothing";
}

TEST_F(UnionWarTest, AnotherTabAsksForTheListAndItsReplyShowsIt)
{
    // One attack and one defence: the window opens on the attack, which counts as read from then
    // on, and the defence is left over for the badge of the other tab.
    hold({battle({.rally = false, .id = "21"}), battle({.side = 0, .rally = false, .id = "22"})});
    UnionWarPopupWindow* window = openList();
    ASSERT_EQ(window->getPageType(), union_war::kAttackTab);
    EXPECT_EQ(text(window, "m_defenceNotifyNum"), "1");
    EXPECT_TRUE(window->getBadge(union_war::kDefenceTab)->isVisible()) << "an unread defence on the attack tab";

    window->onClickAttack();
    EXPECT_TRUE(sent().empty()) << "the shown tab asks for nothing";
    window->onClickDefence();
    ASSERT_EQ(sent().size(), 1U);
    EXPECT_EQ(lastSent<DceAllianceOpt>().type(), AllianceOp::Wars);
    EXPECT_TRUE(window->isLoading());
    // The page type moves at once, while buttons, badges and rows wait for the reply. Between the
    // two the window reports the defence tab but still looks like the attack tab.
    EXPECT_EQ(window->getPageType(), union_war::kDefenceTab);
    EXPECT_FALSE(window->getTabButton(union_war::kAttackTab)->isEnabled()) << "the old look stays until the reply";
    EXPECT_NE(window->getTable()->cellAtIndex(0), nullptr) << "the old rows stay on screen";

    engine::Array* list = engine::Array::create();
    // The reply names the same two battles but gives no times. Their march time is therefore long
    // past, which is what makes the new row ask for the list again further down.
    for (const char* id : {"21", "22"}) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject(engine::String::create(id), "uuid");
        entry->setObject(engine::String::create(std::string(id) == "22" ? "0" : "1"), "mySide");
        list->addObject(entry);
    }
    // An entry of the wrong type. It is not dropped but becomes a record without values, and its
    // missing side reads as 0, which puts it on the defence tab beside battle 22.
    list->addObject(engine::String::create("not a battle"));
    engine::Dictionary* reply = engine::Dictionary::create();
    reply->setObject(list, "list");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(union_war::kWarListNotice,
                                                                                         reply);
    EXPECT_FALSE(window->isLoading());
    EXPECT_EQ(UnionManager::getInstance()->unionBattles->count(), 3U) << "a non-dictionary reads as an empty battle";
    EXPECT_FALSE(window->getTabButton(union_war::kDefenceTab)->isEnabled());
    EXPECT_EQ(window->getTabButton(union_war::kDefenceTab)->getPreferredSize().height, 60);
    EXPECT_EQ(window->getBadge(union_war::kDefenceTab)->getPositionY(), UnionWarPopupWindow::kShownBadgeY);
    EXPECT_TRUE(window->getTabButton(union_war::kAttackTab)->isEnabled());
    EXPECT_FALSE(window->getBadge(union_war::kDefenceTab)->isVisible()) << "the defence is read now";
    ASSERT_EQ(window->numberOfCellsInTableView(window->getTable()), 2U) << "an empty battle is on no side: 0";
    // The cast tells the two row kinds apart: battle 22 has no team id, yet the defence tab builds
    // the tall row of 185 points and not the one of 135.
    EXPECT_NE(dynamic_cast<UnionWarWindowGatherCell*>(window->getTable()->cellAtIndex(0)), nullptr)
        << "a defence is a rally row";
    EXPECT_EQ(window->tableCellSizeForIndex(window->getTable(), 0).height, 185);

    // A later reply finds no observer: the first one was taken.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(union_war::kWarListNotice,
                                                                                         reply);
    EXPECT_EQ(UnionManager::getInstance()->unionBattles->count(), 3U);

    // The reply's row had run out as it entered: one request on the next frame. Rows running out while it is
    // awaited ask again, so a refused reply, which posts nothing, does not leave the list waiting for good.
    EXPECT_EQ(sent().size(), 1U);
    run(0.1F);
    EXPECT_EQ(sent().size(), 2U);
    EXPECT_TRUE(window->isLoading());
    // Each call stands where a row that has run out would report. They only mark the wish to ask;
    // the request itself leaves on the next frame, so it is one for both.
    window->refresh(nullptr);
    window->refresh(nullptr);
    run(0.1F);
    EXPECT_EQ(sent().size(), 3U) << "two rows of one frame make one request";
}

TEST_F(UnionWarTest, LeavingStoresTheUnreadTotalAndAnOutsiderSeesThePrompt)
{
    // This notice is not among those of the set-up, and it is posted as the window closes, so it
    // must be observed before that.
    observe(union_war::kMilitaryNumNotice);
    Battle strange{.side = 2, .id = "33"};
    // Three unread records. Opening shows the attack tab and reads battle 31, so two are left when
    // the window closes. The record of side 2 appears on no tab and therefore stays unread.
    hold({battle({.rally = false, .id = "31"}), battle({.side = 0, .id = "32"}), battle(strange)});
    openList();
    popups().removeAllPopupView();
    EXPECT_EQ(WorldData::shared()->playerInfo.alliance.militaryNum, 2) << "the defence and the record of no tab";
    EXPECT_EQ(count(union_war::kMilitaryNumNotice), 1U);

    // The window decides between the battles and the join prompt from the alliance id, so it is
    // emptied before the second window is made.
    WorldData::shared()->playerInfo.setAllianceId("");
    UnionWarPopupWindow* outsider = openList();
    EXPECT_TRUE(outsider->getJoinPrompt()->isVisible());
    EXPECT_FALSE(outsider->getMainNode()->isVisible());
    outsider->onClickGather();
    EXPECT_TRUE(sent().empty()) << "an outsider's tabs ask for nothing";
    // For an outsider the page still changes, only without a request.
    EXPECT_EQ(outsider->getPageType(), union_war::kGatherTab);
}

// --- the rows ------------------------------------------------------------------------------------------------------

TEST_F(UnionWarTest, ABattleRowShowsBothSidesAndCountsDownToTheArrival)
{
    // Exactly one day, the largest span still written in hours. One second more, 86401, goes over
    // to the form with days.
    UnionTeamDataInfo* record = battle({.rally = false, .id = "41", .waitIn = 0, .marchIn = 86400});
    // The tag, the portrait and the attacker's tile are not among the fields battle() fills, so
    // they are set on the finished record before the row is made from it.
    record->setAttackAAbb("ABC");
    record->setAttackPic("0");
    // The tile goes in as a city index, and the row has to turn it back into the coordinates 120
    // and 845 for its label.
    record->setAttackId(static_cast<int32_t>(WorldNewManager::getCityIndexByCityPos(engine::Vec2(120, 845))));
    UnionWarWindowCell* row = UnionWarWindowCell::create(record);
    scene->addChild(row);
    EXPECT_EQ(row->getSelfAbbrLabel()->getString(), "(ABC)");
    EXPECT_EQ(text(row, "m_enemyAbbrLabel"), "") << "an empty tag stays empty";
    EXPECT_EQ(row->getSelfPosLabel()->getString(), "X:120 Y:845");
    EXPECT_EQ(text(row, "m_atkWalkLabel"), "Arrives");
    ASSERT_EQ(row->getSelfHead()->getChildrenCount(), 1U);
    auto* enemy = dynamic_cast<engine::Sprite*>(row->getEnemyHead()->getChildren().at(0));
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->isFlipX()) << "the target faces the attacker";

    EXPECT_EQ(row->getTimeLabel()->getString(), "24:00:00");
    EXPECT_EQ(text(row, "m_defWalkTimeLabel"), "24:00:00");
    record->setMarchTime(now() + 86401);
    // Calling the tick by hand makes the row read the changed march time at once, without running
    // frames.
    row->updateTime(1);
    EXPECT_EQ(row->getTimeLabel()->getString(), "1d 00:00:01");
    // Zero seconds left still counts as running: the label shows 00:00:00 and nothing is posted.
    // Only when the time lies one second in the past does the row ask for a refresh.
    record->setMarchTime(now());
    row->updateTime(1);
    EXPECT_EQ(row->getTimeLabel()->getString(), "00:00:00");
    EXPECT_EQ(count(union_war::kRefreshNotice), 0U);
    clock().advance(1);
    row->updateTime(1);
    row->updateTime(1);
    EXPECT_EQ(count(union_war::kRefreshNotice), 1U) << "once, then the row stops";
    EXPECT_FALSE(row->isTicking());
    row->removeFromParent();
}

TEST_F(UnionWarTest, ARallyRowShowsItsPortraitsHeadCountsAndPhases)
{
    // A rally with nobody but its leader. The row hides both member frames and moves the help
    // button next to the leader, to 54 + 73.5 = 127.5.
    UnionTeamDataInfo* alone = battle({.id = "51", .waitIn = 125, .members = {march("6001", 1, 0, 1)}});
    UnionWarWindowGatherCell* row = UnionWarWindowGatherCell::create(alone);
    scene->addChild(row);
    EXPECT_FALSE(row->getSelfFrame(0)->isVisible());
    EXPECT_FALSE(row->getSelfFrame(1)->isVisible());
    EXPECT_TRUE(row->getHelpButton()->isVisible());
    EXPECT_FLOAT_EQ(row->getHelpButton()->getPositionX(), row->getSelfLeaderHolder()->getPositionX() + 73.5F);
    EXPECT_EQ(row->getSelfCountLabel()->getString(), "1");
    EXPECT_EQ(row->getAttackTimeLabel()->getString(), "G 00:02:05");
    // Both labels receive the same text, whichever of the two nodes is visible for the side.
    EXPECT_EQ(row->getDefenceTimeLabel()->getString(), "G 00:02:05");
    // With the gathering over, the same tick changes to the march phase and counts to the march
    // time, here three seconds.
    alone->setWaitTime(now());
    alone->setMarchTime(now() + 3);
    row->updateTime(1);
    EXPECT_EQ(row->getAttackTimeLabel()->getString(), "M 00:00:03");
    alone->setMarchTime(now() - 1);
    // Two ticks past the end, but one notice: the first tick posts it and stops the count-down, so
    // the second has nothing to report.
    row->updateTime(1);
    row->updateTime(1);
    EXPECT_EQ(count(union_war::kRefreshNotice), 1U);
    EXPECT_EQ(row->getAttackTimeLabel()->getString(), "M 00:00:03") << "the last text stays";
    row->removeFromParent();

    std::vector<engine::Dictionary*> five;
    for (int i = 0; i < 5; ++i) {
        five.push_back(march("800" + std::to_string(i), 10 + i, 0, 1));
    }
    // The row has places for two members besides the leader, and its count stops there too: the
    // defender and two portraits make 3, although five reinforcements are listed.
    UnionTeamDataInfo* defence = battle({.side = 0, .id = "52", .reinforce = five, .reinforceMax = 0});
    UnionWarWindowGatherCell* defended = UnionWarWindowGatherCell::create(defence);
    EXPECT_EQ(defended->getSelfCountLabel()->getString(), "3") << "the defender and two of five reinforcements";
    EXPECT_EQ(defended->getSelfMemberHolder(1)->getChildrenCount(), 1U);
    EXPECT_EQ(defended->getEnemyCountLabel()->getString(), "0") << "no member list: no attackers counted";
    EXPECT_FALSE(defended->getHelpButton()->isVisible()) << "no reinforcements allowed";
    EXPECT_TRUE(defended->getDefenceNode()->isVisible());
    EXPECT_FALSE(defended->getAttackNode()->isVisible());

    // Neither side's branch applies, so the counts stay empty, unlike the "0" that a known side
    // shows for an empty member list.
    UnionWarWindowGatherCell* strange = UnionWarWindowGatherCell::create(battle({.side = 2, .id = "53"}));
    EXPECT_EQ(strange->getSelfCountLabel()->getString(), "") << "another side draws nothing";
    EXPECT_EQ(strange->getEnemyCountLabel()->getString(), "");
    EXPECT_EQ(strange->getSelfLeaderHolder()->getChildrenCount(), 0U);
}

TEST_F(UnionWarTest, RowSpritesShrinkOnlyAndATapMustStayInPlace)
{
    // Portraits of known widths: a leader is brought down to 69 points, a member to 57, and none is enlarged.
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
    // The smart pointer holds its own reference, so the one from new is given back here. The
    // texture stays alive through the pointer and is released with it.
    texture->release();
    // An opaque white square, four bytes for each pixel. Its content does not matter, as the
    // frames cut from it below are used for their widths.
    texture->initWithImage(engine::Image(138, 138, std::vector<uint8_t>(138 * 138 * 4, 255)));
    // The names follow the rule checked below, by which a portrait "138" is looked up as
    // "138.png".
    for (const int side : {138, 114, 40}) {
        engine::SpriteFrameCache::getInstance().addSpriteFrame(
            engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, side, side)), std::to_string(side) + ".png");
    }
    struct Case {
        const char* portrait;
        bool leader;
        float scale;
    };
    // A leader of 138 points is scaled by 69 / 138 = 0.5 and a member of 114 by 57 / 114 = 0.5.
    // The 40-point portrait is below both limits and keeps its size in either role.
    for (const Case& c :
         {Case{"138", true, 0.5F}, Case{"40", true, 1.0F}, Case{"114", false, 0.5F}, Case{"40", false, 1.0F}}) {
        engine::Sprite* sprite = UnionWarWindowGatherCell::getMemSprite(c.portrait, c.leader);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->getScale(), c.scale) << c.portrait << (c.leader ? " as the leader" : " as a member");
    }
    EXPECT_EQ(union_war::portraitImage("0"), "portrait044.png");
    EXPECT_EQ(union_war::portraitImage("12"), "12.png");

    hold({battle({.id = "61"})});
    UnionWarPopupWindow* list = openList();
    auto* row = dynamic_cast<UnionWarWindowGatherCell*>(list->getTable()->cellAtIndex(0));
    ASSERT_NE(row, nullptr);
    // Touches are given in world coordinates, so the point inside the row is converted first. 300,
    // 90 lies near the middle of the 640 by 185 area.
    const engine::Vec2 at = row->getClickArea()->convertToWorldSpace(engine::Vec2(300, 90));
    down(at);
    up(at + engine::Vec2(11, 0));
    EXPECT_EQ(popups().getCurrViewCount(), 1) << "a drag of 11 points opens nothing";
    down(at);
    // Ten points on each axis are a distance of about 14, more than the 11 refused above. The
    // limit thus applies to each axis by itself and not to the length of the move.
    up(at + engine::Vec2(10, -10));
    EXPECT_EQ(popups().getCurrViewCount(), 2) << "10 points still open the detail";
}

// --- the detail ----------------------------------------------------------------------------------------------------

TEST_F(UnionWarTest, TheDetailCountsPresentTeamsAndOffersTheAddRowWhileThereIsRoom)
{
    // Four kinds of march: the leader with 50 seconds to go, one that has arrived, one with 40
    // seconds to go but in state 1, and one simply under way. The first three count as present and
    // bring 1000 + 200 + 300 = 1500 soldiers; the 100 of the last are left out.
    std::vector<engine::Dictionary*> teams = {march("6001", 1, now() + 50, 2, 1000), march("6002", 2, 0, 0, 200),
                                              march("6003", 3, now() + 40, 1, 300), march("6004", 4, now() + 40, 0)};
    UnionWarDetailPopupWindow* window = openDetail(battle({.id = "71", .members = teams}));
    EXPECT_EQ(window->getTeamCountLabel()->getString(), "3 / 5") << "the leader on its way, an arrival, state 1";
    EXPECT_EQ(window->getGatheredLabel()->getString(), "1,500 / 5,000");
    EXPECT_TRUE(window->hasAddRow());
    // The add row is an entry of the same array, so four teams give a count of five. Code that
    // counts teams has to leave it out.
    EXPECT_EQ(window->getTeams()->count(), 5U);
    EXPECT_FALSE(window->getDismissButton()->isVisible()) << "only the leader dismisses";

    for (int i = 5; i <= 6; ++i) {
        teams.push_back(march("600" + std::to_string(i), i, 0, 1));
    }
    // Seven teams now, the last of them the player's own.
    teams.push_back(march(kOwnUid, 9, 0, 1));
    UnionWarDetailPopupWindow* full = openDetail(battle({.id = "72", .members = teams}));
    EXPECT_FALSE(full->hasAddRow());
    EXPECT_FALSE(full->getIsAttackPer()) << "no add row, however many rows are the player's";

    // The room is judged by the reinforcement numbers, 2 of 2, and not by the one march listed. A
    // defence shows its count without a limit behind it.
    UnionWarDetailPopupWindow* defended = openDetail(battle(
        {.side = 0, .id = "73", .reinforce = {march("8001", 11, 0, 1)}, .reinforceMax = 2, .reinforceCount = 2}));
    EXPECT_FALSE(defended->hasAddRow());
    EXPECT_EQ(defended->getTeamCountLabel()->getString(), "1");

    // The gathering ended five seconds ago, so the label no longer adds up the teams: the one
    // member brings 100 soldiers, but 777 is shown.
    UnionWarDetailPopupWindow* over =
        openDetail(battle({.id = "74", .waitIn = -5, .marchIn = 60, .members = {march("6001", 1, 0, 1)}}));
    EXPECT_EQ(over->getTeamCountLabel()->getString(), "1 / 5");
    EXPECT_EQ(over->getGatheredLabel()->getString(), "777 / 5,000") << "after the gathering the server's sum counts";

    // A member sent home, then the server's removal of the same march: one row goes, the add row never counts.
    window->returnCallBack(engine::String::create("6002"));
    EXPECT_EQ(window->getTeams()->count(), 4U);
    EXPECT_EQ(window->getTeamCountLabel()->getString(), "2 / 5");
    window->returnCallBack(engine::String::create("no such member"));
    EXPECT_EQ(window->getTeams()->count(), 4U);
    // March 2 left together with its member above, so the removal finds no row. The last row is
    // the add row, which must survive such a miss.
    engine::Dictionary* removal = engine::Dictionary::create();
    removal->setObject(engine::Integer::create(2), "marchid");
    window->removeOneCell(removal);
    EXPECT_EQ(window->getTeams()->count(), 4U);
    window->removeOneCell(engine::String::create("2"));
    EXPECT_EQ(window->getTeamCountLabel()->getString(), "2 / 5");
}

TEST_F(UnionWarTest, TheBarFillsWhileGatheringAndEmptiesOnTheMarchThenTheWindowCloses)
{
    // The share of the span that is still left, 150 / 600. A span of 0 must not be divided by and
    // gives a full share instead.
    EXPECT_FLOAT_EQ(UnionWarDetailPopupWindow::barRatio(150, 600), 0.25F);
    EXPECT_FLOAT_EQ(UnionWarDetailPopupWindow::barRatio(5, 0), 1.0F) << "a span of 0";
    EXPECT_FLOAT_EQ(UnionWarDetailPopupWindow::barRatio(5, -3), 0.0F) << "a negative span";

    // While gathering, the bar shows the time that has passed: 1 - 150 / 600 = 0.75, and 0.75 of
    // 308 points is 231.
    UnionWarDetailPopupWindow* window = openDetail(battle({.id = "81", .leader = kOwnUid, .waitIn = 150, .span = 600}));
    EXPECT_FLOAT_EQ(window->getAttackBar()->getContentSize().width, 231);
    EXPECT_EQ(window->getStatusLabel()->getString(), "G 00:02:30");
    EXPECT_TRUE(window->getDismissButton()->isVisible());
    EXPECT_TRUE(window->getDismissButton()->isEnabled());

    // The march runs from the end of the gathering, 240 seconds ago, to 60 seconds from now, so it
    // lasts 300. The bar shows what is left: 60 / 300 = 0.2 of 308, or 61.6. The span of 10 has no
    // influence here.
    UnionTeamDataInfo* marching = battle({.id = "82", .waitIn = -240, .marchIn = 60, .span = 10});
    UnionWarDetailPopupWindow* second = openDetail(marching);
    EXPECT_NEAR(second->getAttackBar()->getContentSize().width, 61.6, 0.01);
    EXPECT_EQ(second->getStatusLabel()->getString(), "M 00:01:00");
    const int before = popups().getCurrViewCount();
    // Reaching the march time exactly is enough to end the detail. A battle row in the list
    // differs: it still shows zero at that moment.
    marching->setMarchTime(now());
    second->refreshTime(1);
    EXPECT_EQ(second->getStatusLabel()->getString(), "");
    EXPECT_FALSE(second->isTicking());
    EXPECT_EQ(popups().getCurrViewCount(), before - 1) << "the window closes itself";

    // Gathering and march are both over when the window opens, so it never starts to count.
    UnionWarDetailPopupWindow* stale = openDetail(battle({.id = "83", .waitIn = -10, .marchIn = -5}));
    EXPECT_FALSE(stale->isTicking()) << "nothing left to count";
    EXPECT_EQ(stale->getStatusLabel()->getString(), "");
}

TEST_F(UnionWarTest, TheLeaderDismissesTheRallyAndEveryWindowCloses)
{
    hold({battle({.id = "1234", .leader = kOwnUid})});
    openList();
    // The detail lies over the list, so two windows are open and the dismissal has more to close
    // than its own page.
    UnionWarDetailPopupWindow* window = openDetail(battle({.id = "1234", .leader = kOwnUid}));
    ASSERT_TRUE(window->getDismissButton()->isVisible());
    const int before = popups().getCurrViewCount();
    const engine::Size size = window->getDismissButton()->getContentSize();
    // The tap goes to the button's centre in world coordinates and so tests that the layout's
    // handler name is really bound.
    tap(window->getDismissButton()->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    EXPECT_EQ(popups().getCurrViewCount(), before + 1) << "the button asks";
    EXPECT_TRUE(sent().empty()) << "the panel asks first";
    // The confirmation is called directly in place of the panel's button. Only this step sends the
    // request, with the rally's id 1234 as a number.
    window->sureJieSan();
    const auto request = lastSent<DceAllianceOpt>();
    EXPECT_EQ(request.type(), AllianceOp::DismissRally);
    EXPECT_EQ(request.marchid(), 1234);
    EXPECT_EQ(popups().getCurrViewCount(), 0);
    // A lower bound, because the list window can leave a notice of its own; what matters is that
    // at least one arrives.
    EXPECT_GE(count(union_war::kRefreshNotice), 1U) << "the detail tells the list when it leaves";
}

TEST_F(UnionWarTest, JoiningARallyHintsOrAsksOrOpensTheDispatch)
{
    // The player already has a team: the relic's tile still offers the add row, whose join only hints.
    const auto relic = static_cast<int>(WorldNewManager::getCityIndexByCityPos(engine::Vec2(751, 1500)));
    // The player's own march is among the members, and the window remembers this for the join. It
    // checks that before anything else could open, so the answer is a hint.
    UnionWarDetailPopupWindow* window = openDetail(
        battle({.id = "91", .members = {march("6001", 1, 0, 1), march(kOwnUid, 2, 0, 1)}, .targetId = relic}));
    ASSERT_TRUE(window->hasAddRow());
    EXPECT_TRUE(window->getIsAttackPer());
    window->addTeamCallBack();
    EXPECT_EQ(hints().back(), "One team");

    // The end of the shield is set from WorldNewManager's time and not from now(). The player has
    // no march in this second rally, so the join gets past the first check and reaches the
    // question about the shield.
    WorldData::shared()->playerInfo.protectEndTime = WorldNewManager::getTime() + 3600;
    UnionWarDetailPopupWindow* shielded = openDetail(battle({.id = "92", .members = {march("6001", 1, 0, 1)}}));
    const int before = popups().getCurrViewCount();
    shielded->addTeamCallBack();
    EXPECT_EQ(popups().getCurrViewCount(), before + 1) << "the shield is asked about first";
}

TEST_F(UnionWarTest, ASpedUpMarchTakesItsArrivalWhileAnotherPageCoversTheDetail)
{
    UnionWarDetailPopupWindow* window =
        openDetail(battle({.id = "96", .members = {march("6001", 1, 0, 1), march("6002", 2, now() + 600, 0)}}));
    openDetail(battle({.id = "97"}));
    ASSERT_FALSE(window->isRunning()) << "the second page takes the detail out of the scene";
    // Row 1 is the second team, whose march has 600 seconds to go. The record belongs to the
    // covered window, so a change in it shows that the window still listens.
    auto* sped = window->getTeams()->objectAt<reinforcementInfo>(1);

    // The push names the march by uuid and brings the new arrival under "et", which shortens the
    // way from 600 to 30 seconds. The values are strings, as in the other data.
    engine::Dictionary* push = engine::Dictionary::create();
    push->setObject(engine::String::create("2"), "uuid");
    push->setObject(engine::String::create(std::to_string(now() + 30)), "et");
    push->setObject(engine::String::create("22"), "lastMsgType");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(union_war::kArriveTimeNotice,
                                                                                         push);
    EXPECT_EQ(sped->getArrivalTime(), now() + 30);
    EXPECT_EQ(static_cast<int>(sped->getLastMsgType()), 22);

    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(union_war::kArriveTimeNotice,
                                                                                         engine::String::create("2"));
    EXPECT_EQ(sped->getArrivalTime(), now() + 30) << "an object of another kind names no row";

    // The row notices are heard only in the scene.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(union_war::kCellClickNotice,
                                                                                         engine::String::create("2"));
    EXPECT_FALSE(sped->getOpen());
}

TEST_F(UnionWarTest, OpeningARowTogglesItAndScrollsItIntoView)
{
    // Gives a march three soldier kinds. At two to a line they need two lines, which makes the
    // opened row 388 points high.
    auto withKinds = [](const std::string& uid, int uuid) {
        engine::Dictionary* team = march(uid, uuid, 0, 1);
        auto* lines = team->objectAs<engine::Array>("soldiers");
        for (const char* kind : {"107000", "107001", "107002"}) {
            engine::Dictionary* line = engine::Dictionary::create();
            line->setObject(engine::String::create(kind), "armyId");
            line->setObject(engine::String::create("10"), "count");
            lines->addObject(line);
        }
        return team;
    };
    std::vector<engine::Dictionary*> teams = {withKinds("6001", 1), withKinds("6002", 2), withKinds("6003", 3)};
    for (int i = 4; i <= 6; ++i) {
        teams.push_back(march("600" + std::to_string(i), i, 0, 1));
    }
    UnionWarDetailPopupWindow* window = openDetail(battle({.id = "95", .members = teams}));
    engine::TableView* table = window->getTable();
    // The notice carries the march's uuid. March 3 is the third row, at index 2.
    window->olClickCell(engine::String::create("3"));
    EXPECT_EQ(window->tableCellSizeForIndex(table, 2).height, 388);
    // The offset that shows the top of the list: six rows with one open are 5 * 135 + 388 = 1063
    // high, so it is 600 - 1063 = -463. The open row ends 658 points below the top, 58 more than
    // the view holds, and the list moves by those 58 to -405.
    const float top = 600 - (5 * 135 + 388);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, top + 658 - 600) << "135 + 135 + 388 below a list of 600";
    window->olClickCell(engine::Integer::create(3));
    EXPECT_EQ(window->tableCellSizeForIndex(table, 2).height, 388) << "a wrong object changes nothing";
    window->olClickCell(engine::String::create("3"));
    EXPECT_EQ(window->tableCellSizeForIndex(table, 2).height, 135);
}

// --- the team rows -------------------------------------------------------------------------------------------------

class TeamRowTest : public UnionWarTest {
protected:
    // Builds a row straight from a march, outside a detail window. The leader mark is not part of
    // the march data and is set after parsing, and both must be done before the row is created
    // from the record.
    UnionWarDetailWindowCell* row(engine::Dictionary* team, bool own, bool gathering, bool leader = false)
    {
        reinforcementInfo* record = reinforcementInfo::create();
        record->analysisInfo(team);
        record->setIsLeader(leader);
        UnionWarDetailWindowCell* cell =
            UnionWarDetailWindowCell::create(record, scene, own, 2, std::string("71"), 1, gathering);
        scene->addChild(cell);
        // Remembered so that TearDown() can take the row out of the scene.
        m_rows.push_back(cell);
        return cell;
    }

    void TearDown() override
    {
        // The rows leave the scene first, while the managers and the scene of the base fixture are
        // still in place.
        for (UnionWarDetailWindowCell* cell : m_rows) {
            cell->removeFromParent();
        }
        UnionWarTest::TearDown();
    }

    std::vector<UnionWarDetailWindowCell*> m_rows;
};

TEST_F(TeamRowTest, ArrivalSpeedUpAndDismissFollowTheMarchAndTheOwner)
{
    // State 0 and an arrival five seconds ago: the time alone makes the march count as arrived.
    // The rows that follow change one condition at a time, first the gathering and then the owner,
    // and each change hides the dismiss button.
    UnionWarDetailWindowCell* arrived = row(march("6002", 2, now() - 5, 0), true, true);
    EXPECT_TRUE(arrived->getArrivedLabel()->isVisible());
    EXPECT_EQ(arrived->getArrivedLabel()->getString(), "Arrived");
    EXPECT_FALSE(arrived->getSpeedupButton()->isVisible());
    EXPECT_TRUE(arrived->getDismissButton()->isVisible()) << "the owner sends members home while gathering";

    EXPECT_FALSE(row(march("6002", 2, now() - 5, 0), true, false)->getDismissButton()->isVisible())
        << "not after the gathering";
    EXPECT_FALSE(row(march("6002", 2, now() - 5, 0), false, true)->getDismissButton()->isVisible());
    // The arrival lies 100 seconds ahead, yet the leader's row shows no march. Even the owner gets
    // no dismiss button on it.
    UnionWarDetailWindowCell* leader = row(march("6001", 1, now() + 100, 0), true, true, true);
    EXPECT_TRUE(leader->getArrivedLabel()->isVisible()) << "the leader's own march has always arrived";
    EXPECT_FALSE(leader->getDismissButton()->isVisible());

    UnionWarDetailWindowCell* coming = row(march("6003", 3, now() + 2, 0), true, true);
    EXPECT_EQ(coming->getCountdownLabel()->getString(), "M 00:00:02");
    EXPECT_TRUE(coming->getSpeedupButton()->isVisible());
    EXPECT_FALSE(coming->getDismissButton()->isVisible());
    // The clock now equals the arrival, which already counts as arrived. The same row changes over
    // by its own tick: the count-down stops and the dismiss button replaces the speed-up button.
    clock().advance(2);
    coming->updateTime(1);
    EXPECT_FALSE(coming->isTicking());
    EXPECT_TRUE(coming->getArrivedLabel()->isVisible());
    EXPECT_TRUE(coming->getDismissButton()->isVisible());
}

TEST_F(TeamRowTest, AnOpenRowLaysItsSoldierKindsTwoToALine)
{
    // Registers the first kind alone. The kind 999999 stays unknown, so the row has to cope with a
    // missing record.
    WorldData::shared()->soldierKinds["107000"].id = "107000";
    engine::Dictionary* team = march("6002", 2, 0, 1);
    auto* lines = team->objectAs<engine::Array>("soldiers");
    // A negative count, one that needs a thousands separator and one of an unknown kind. The first
    // entry spells out the pair type, and the braces after it are read as the same type.
    for (const auto& [kind, number] : {std::pair{"107000", "-1"}, {"107001", "12345"}, {"999999", "5"}}) {
        engine::Dictionary* line = engine::Dictionary::create();
        line->setObject(engine::String::create(kind), "armyId");
        line->setObject(engine::String::create(number), "count");
        lines->addObject(line);
    }
    team->setObject(engine::String::create("1"), "open");
    reinforcementInfo* record = reinforcementInfo::create();
    record->analysisInfo(team);
    record->setOpen(true);
    auto* cell = UnionWarDetailWindowCell::create(record, scene, false, 2, std::string("71"), 1, true);
    ASSERT_NE(cell, nullptr);
    // Lines are 110 points apart: one line takes 140 and each further one 110 more, so three kinds
    // on two lines give 250.
    EXPECT_FLOAT_EQ(cell->getContentHeight(), 250);
    const auto& icons = cell->getSoldierHolder()->getChildren();
    std::vector<engine::Vec2> at;
    std::vector<std::string> counts;
    for (engine::Node* child : icons) {
        // The cast picks out the soldier cells and passes over other children of the holder.
        // Positions and counts are gathered in child order, which is the order of the soldier
        // lines.
        if (auto* icon = dynamic_cast<UnionSoldierCell*>(child)) {
            at.push_back(icon->getPosition());
            counts.push_back(icon->getCountLabel()->getString());
        }
    }
    ASSERT_EQ(at.size(), 3U);
    // The columns stand at -270 and 0. The third kind begins a new line, 110 points lower.
    EXPECT_EQ(at[0], engine::Vec2(-270, -10));
    EXPECT_EQ(at[1], engine::Vec2(0, -10));
    EXPECT_EQ(at[2], engine::Vec2(-270, -120));
    EXPECT_EQ(counts, (std::vector<std::string>{"0", "12,345", "5"}));
    // A lookup with the map's [] would have inserted an empty record for the unknown kind.
    EXPECT_EQ(WorldData::shared()->soldierKinds.count("999999"), 0U) << "an unknown kind adds no record";
    // The open part plus 138 for the row's head, 388 in all, the same height the table reports for
    // an opened row.
    EXPECT_FLOAT_EQ(cell->getContentSize().height, 250 + 138);

    reinforcementInfo* empty = reinforcementInfo::create();
    empty->analysisInfo(march("6003", 3, 0, 1));
    empty->setOpen(true);
    EXPECT_FLOAT_EQ(
        UnionWarDetailWindowCell::create(empty, scene, false, 2, std::string("71"), 1, true)->getContentHeight(), 140)
        << "no soldiers: one empty line";
}

TEST_F(TeamRowTest, TapsOpenTheRowJoinOrLeaveForTheMembersCity)
{
    popups().addPopupInView(UnionWarDetailPopupWindow::create(battle({.id = "71"}), false), true, false, false);
    UnionWarDetailWindowCell* team = row(march("6002", 2, now() + 30, 0), true, true);
    // A free spot of the row: the portrait ends at x 120 and the buttons begin at 450, so a tap
    // here concerns the row itself.
    const engine::Vec2 middle = team->getClickArea()->convertToWorldSpace(engine::Vec2(300, 20));
    down(middle);
    up(middle + engine::Vec2(0, 30));
    EXPECT_EQ(count(union_war::kCellClickNotice), 0U) << "30 points up is a scroll";
    tap(middle);
    EXPECT_EQ(count(union_war::kCellClickNotice), 1U);
    tap(team->getSpeedupButton()->convertToWorldSpace(engine::Vec2(10, 10)));
    EXPECT_EQ(count(union_war::kCellClickNotice), 1U) << "the button takes its own tap";

    // Makes an add row. It is built by the same create function as a team row; the index of the
    // record selects the kind. Placing it at 300 keeps it clear of the team row at the bottom of
    // the scene, so one tap cannot reach both.
    auto add = [this](const std::string& uid, bool joinable, int deadlineIn) {
        reinforcementInfo* record = reinforcementInfo::create();
        record->setIndex(union_war::kAddRowKind);
        record->setUid(uid);
        record->setCanUse(joinable);
        record->setDeadLine(now() + deadlineIn);
        auto* cell = UnionWarDetailWindowCell::create(record, scene, false, 2, std::string("71"), 1, true);
        cell->setPosition(0, 300);
        scene->addChild(cell);
        m_rows.push_back(cell);
        return cell;
    };
    // One obstacle for each entry, with the other conditions met: the rally is the player's own,
    // its deadline passed a second ago, or it cannot be joined. Each gives its own hint and posts
    // no notice.
    for (const auto& [uid, joinable, deadline, hint] : {std::tuple{std::string(kOwnUid), true, 60, "Yours"},
                                                        {std::string("6001"), true, -1, "notime"},
                                                        {std::string("6001"), false, 60, "No"}}) {
        UnionWarDetailWindowCell* cell = add(uid, joinable, deadline);
        tap(cell->getClickArea()->convertToWorldSpace(engine::Vec2(300, 20)));
        EXPECT_EQ(hints().back(), hint);
        // The next add row takes the same place, so the old one has to go or it would lie under
        // the same tap.
        cell->removeFromParent();
    }
    // Someone else's rally, joinable and with a minute left: now the tap posts the add notice.
    UnionWarDetailWindowCell* open = add("6001", true, 60);
    tap(open->getClickArea()->convertToWorldSpace(engine::Vec2(300, 20)));
    EXPECT_EQ(count(union_war::kCellAddNotice), 1U);
    EXPECT_EQ(count(union_war::kCellClickNotice), 1U) << "the add row is no team";

    // The portrait leaves for the member's city: every window closes and the touch ends there.
    tap(team->getHeadArea()->convertToWorldSpace(engine::Vec2(50, 50)));
    EXPECT_EQ(popups().getCurrViewCount(), 0);
    EXPECT_EQ(count(union_war::kCellClickNotice), 1U) << "nothing is posted to the closed window";
}

TEST_F(UnionWarTest, AMemberWithTwoMarchesLosesOnlyTheOneSentHome)
{
    // Member 6002 has two marches here, so the uid alone would not tell which one to drop.
    UnionWarDetailPopupWindow* window =
        openDetail(battle({.id = "75",
                           .leader = kOwnUid,
                           .members = {march(kOwnUid, 1, 0, 1), march("6002", 2, 0, 1), march("6002", 3, 0, 1)}}));
    // The number of the second march. A match by member would have removed march 2, the first one
    // found.
    window->returnCallBack(engine::String::create("3"));
    ASSERT_EQ(window->getTeams()->count(), 3U) << "two teams and the add row";
    EXPECT_EQ(window->getTeams()->objectAt<reinforcementInfo>(1)->getUuid(), "2") << "the other march stays";
    engine::Dictionary* removal = engine::Dictionary::create();
    removal->setObject(engine::Integer::create(3), "marchid");
    window->removeOneCell(removal);
    EXPECT_EQ(window->getTeams()->count(), 3U) << "the server's answer finds nothing more to remove";
}

TEST_F(TeamRowTest, DismissSendsTheMarchHomeAndDropsItsWarning)
{
    EnemyDataInfo warning;
    warning.uuid = "42";
    // Two warnings for the same march, to show that one call removes a single entry.
    EnemysDataController::getInstance()->enemies = {warning, warning};
    UnionWarDetailWindowCell* team = row(march("6002", 42, now() - 1, 0), true, true);
    team->onClickDismiss();
    const auto request = lastSent<DceAllianceOpt>();
    EXPECT_EQ(request.type(), AllianceOp::RecallFromWar);
    // The request carries the uuid of the march, 42, and not the uid of the member.
    EXPECT_EQ(request.marchid(), 42);
    EXPECT_EQ(EnemysDataController::getInstance()->enemies.size(), 1U) << "at most one warning goes";
    EXPECT_EQ(count(union_war::kSentHomeNotice), 1U);
}

} // namespace
