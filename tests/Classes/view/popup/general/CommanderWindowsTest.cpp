// The commander's windows on the built layouts: a talent's values and bars, one level a request and the levels an
// upgrade-all pays for, the tree's depth and the reset offered only for the player's own commander, the profile of
// the player's own id opened without asking, the own profile's entries in an alliance and outside one, another player's
// entries with and without the alliance entry, and the first naming's local rules.
#include "../RequestFixture.h"

#include "controller/city/CommanderControl.h"
#include "controller/city/ToolNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/NormalDataInfo.h"
#include "model/NormalSkillDataInfo.h"
#include "model/PlayerDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/alliance/UnionInfoPopupWindow.h"
#include "view/popup/general/ChangePicWindow.h"
#include "view/popup/general/GeneralHead.h"
#include "view/popup/general/GeneralSkillListWindow.h"
#include "view/popup/general/GeneralsWindows.h"
#include "view/popup/general/GuideChangeNameWindow.h"
#include "view/popup/player/RoleInfoWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"

#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ScrollView.h"

#include "DceGetUserInfo.pb.h"
#include "DcePlayerModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace testing_popup {
namespace {

// The uuid and map key of the commander that commander() puts into the world state. The request
// tests expect this same text back as taruid, so changing one side alone breaks them.
constexpr const char* kOwnCommander = "100";

// Searches depth first, the root itself before its children, and returns the first node that has
// both the name and the type. A null root gives null, so a failed lookup can be passed straight in
// as the root of another.
template <class T>
T* named(engine::Node* root, std::string_view name)
{
    if (!root) {
        return nullptr;
    }
    if (root->getName() == name) {
        // A node with the right name but another type does not end the search: it goes on among
        // that node's children and then its siblings.
        if (auto* found = dynamic_cast<T*>(root)) {
            return found;
        }
    }
    for (engine::Node* child : root->getChildren()) {
        if (T* found = named<T>(child, name)) {
            return found;
        }
    }
    return nullptr;
}

std::string labelText(engine::Node* root, std::string_view name)
{
    const RVLabel* label = named<RVLabel>(root, name);
    return label ? label->getString() : "<none>";
}

// Gives each test the same small talent tree, a level 10 player and emptied commander data, and
// takes them down in an order that lets the windows go before the records they hold. A test calls
// commander() first and then openTalent() on the record it returns.
class CommanderWindowsTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        // The values below follow from these rows: a talent is worth initiation + (level - 1) *
        // value, so 990001 gives 150 at level 1 and 350 at its top level 5. 990002 asks for 990001
        // at level 3 and for 990009 at level 2, and 990009 is deliberately absent from the table.
        loadTable(R"(<Group name="talent">
            <r id="990001" type="1" name="990001" icon="skill_1_1" position="0;1" connect="990002" max_lv="5"
               initiation="150" value="50" num_type="1"/>
            <r id="990002" type="1" name="990002" icon="skill_1_2" position="1;3" strategy_limit="990001;3|990009;2"
               max_lv="5" initiation="20" value="5" num_type="0"/>
            <r id="990003" type="1" name="990003" icon="skill_1_3" position="3;5" max_lv="5" initiation="20"
               value="5" num_type="0"/>
        </Group>)");
        // Three talent points for the level set on the next line. The upgrade-all test counts on
        // exactly this number.
        loadTable(R"(<Group name="player_level"><r id="100110" strategy_point="3"/></Group>)");
        WorldData::shared()->playerInfo.level = 10;
        // The profile test opens this id as the player's own, and the naming test expects the name
        // below to be in the input box at the start.
        WorldData::shared()->playerInfo.uid = "1001";
        WorldData::shared()->playerInfo.name = "Aldric";
        // The controller is a singleton and outlives a test, so what an earlier test left in it is
        // dropped before the first record is built.
        CommanderControl::getInstance()->purgeAccountData();
    }

    void TearDown() override
    {
        // Removing the views only gives up the manager's hold on them. Windows still waiting in
        // the autorelease pool die when it is cleared next, which has to come before the
        // controller and the tables are emptied.
        popups().removeAllPopupView();
        // The windows hold the world state's records: they go first.
        engine::AutoreleasePool::current().clear();
        CommanderControl::getInstance()->purgeAccountData();
        // The rows loaded by SetUp and by single tests go here, after the windows and the
        // controller data that were built from them.
        RVConfigAnalyzer::clean();
        RequestTest::TearDown();
    }

    /// The player's own commander with the battle tree at the given levels.
    NormalDataInfo& commander(int first, int second = 0)
    {
        // The map makes the record on first use and hands back the same one later, so the
        // reference stays tied to the world state that the windows and the controller work on.
        NormalDataInfo& record = WorldData::shared()->generals[kOwnCommander];
        record.uuid = kOwnCommander;
        // The ability is added before the levels are set, because the two getSkill results below
        // are dereferenced without a check.
        CommanderControl::getInstance()->addCommanderAbility(&record, "50000");
        record.getSkill("50000", "990001")->level = first;
        record.getSkill("50000", "990002")->level = second;
        return record;
    }

    // The owner must already carry the ability "50000", as commander() leaves it. The dialog is
    // put up and given 0.2 seconds to open. The pointer returned is only borrowed: once the popups
    // are removed it must not be used.
    GeneralSkillUpdateWindow* openTalent(NormalDataInfo& owner, const char* id)
    {
        GeneralSkillUpdateWindow* window = GeneralSkillUpdateWindow::create(owner.getSkill("50000", id), &owner);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function that returns
        // void.
        EXPECT_NE(window, nullptr);
        popups().addPopupView(window, false, true, nullptr);
        run(0.2F);
        return window;
    }
};

TEST_F(CommanderWindowsTest, ATalentShowsItsValueTheNextStepAndBarsOfTheTopValue)
{
    // At level 2 the value is 150 + 50 = 200, the next level gives 250 and the top level 350.
    NormalDataInfo& owner = commander(2);
    GeneralSkillUpdateWindow* window = openTalent(owner, "990001");
    EXPECT_EQ(labelText(window, "m_curProTxt"), "200");
    EXPECT_EQ(labelText(window, "m_addTxt"), "+50.0");
    EXPECT_EQ(labelText(window, "m_lvText"), "Lv.2");
    EXPECT_EQ(labelText(window, "m_nextLVText"), "Lv.3");
    // The full bar is 404 points wide and stands for the top value 350: the current bar is about
    // 230.9 wide and the next one about 288.6.
    EXPECT_NEAR(named<engine::Scale9Sprite>(window, "m_progress")->getContentSize().width, 404.0 * 200 / 350, 0.1);
    EXPECT_NEAR(named<engine::Scale9Sprite>(window, "m_nextPro")->getContentSize().width, 404.0 * 250 / 350, 0.1);
    // Two of the three points are spent and the level is below 5, so one more upgrade can be paid
    // for.
    EXPECT_TRUE(named<engine::ControlButton>(window, "m_updateBtn")->isEnabled());

    // At level 0 the value is the base less a step, and neither bar shows.
    owner.getSkill("50000", "990001")->level = 0;
    // The level was written straight into the record, which tells the window nothing, so the
    // refresh is called by hand. The value expected is then 150 - 50 = 100.
    window->refreshWindow();
    EXPECT_EQ(labelText(window, "m_curProTxt"), "100");
    EXPECT_FALSE(named<engine::Scale9Sprite>(window, "m_progress")->isVisible());
    EXPECT_FALSE(named<engine::Scale9Sprite>(window, "m_nextPro")->isVisible());
}

TEST_F(CommanderWindowsTest, PercentTalentsShowOneDecimalAndLockedOnesTheirPrerequisites)
{
    // 990001 stands at level 1 where 990002 asks for level 3, so the dialog opens locked.
    NormalDataInfo& owner = commander(1);
    GeneralSkillUpdateWindow* locked = openTalent(owner, "990002");
    EXPECT_FALSE(named<engine::ControlButton>(locked, "m_updateBtn")->isVisible()) << "nothing to learn yet";
    engine::Node* prerequisites = named<engine::Node>(locked, "m_lockNode");
    ASSERT_NE(prerequisites, nullptr);
    // strategy_limit names two talents, but 990009 has no row in the table, so a single row is
    // built.
    ASSERT_EQ(prerequisites->getChildren().size(), 1U) << "a prerequisite the tree lacks leaves its place empty";
    // The row shows the level asked for, 3, and not the level 1 that the commander has.
    EXPECT_EQ(labelText(prerequisites, "m_levelBottomLabel"), "Lv.3");
    // A save reply from elsewhere refreshes the dialog: the row is laid out again in the same place.
    const engine::Vec2 place = prerequisites->getPosition();
    // Two refreshes in a row, one for each outcome. A row added without removing the old one would
    // raise the child count, and a shift applied again on each layout would move the node from the
    // place noted above.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("helpSkillFAIL", nullptr);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("helpSkillSuccess", nullptr);
    EXPECT_EQ(prerequisites->getChildren().size(), 1U);
    EXPECT_FLOAT_EQ(prerequisites->getPositionX(), place.x);
    EXPECT_FLOAT_EQ(prerequisites->getPositionY(), place.y);
    // The locked dialog goes first, so that the one opened below is built afresh from the new
    // levels.
    popups().removeAllPopupView();
    run(0.1F);

    // Level 3 is just what the limit "990001;3" asks for.
    owner.getSkill("50000", "990001")->level = 3;
    owner.getSkill("50000", "990002")->level = 2;
    GeneralSkillUpdateWindow* open = openTalent(owner, "990002");
    // Level 2 is worth 20 + 5 = 25 and the step is 5. The texts fit hundredths of a percent cut to
    // one decimal: 0.25 prints as 0.2, since an exact half goes to the even digit, and 0.05 prints
    // as 0.1.
    EXPECT_EQ(labelText(open, "m_curProTxt"), "0.2%");
    EXPECT_EQ(labelText(open, "m_addTxt"), "+0.1%");
}

TEST_F(CommanderWindowsTest, UpgradeAllSendsALevelARequestWhileThePointsLast)
{
    NormalDataInfo& owner = commander(1);
    GeneralSkillUpdateWindow* window = openTalent(owner, "990001");
    // Three points owned, one spent: two more levels.
    window->onOnekeyUpdateClick();
    // Each level travels in a request of its own that carries the level to reach: from level 1,
    // first 2 and then 3. The third level up would need a fourth point.
    const auto requests = sent<DcePlayerModify>();
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].talentlv(), 2);
    EXPECT_EQ(requests[1].talentlv(), 3);
    EXPECT_EQ(requests[1].taruid(), kOwnCommander);
    EXPECT_EQ(requests[1].type(), PlayerOp::SaveTalentLevel);
    // Level 3 is still below the top level 5, so it is the lack of points that disables the
    // button. The levels count as spent before any reply has come.
    EXPECT_FALSE(named<engine::ControlButton>(window, "m_updateBtn")->isEnabled());

    // The first save is accepted and the second refused: only one level goes back.
    CommanderControl::getInstance()->dealSaveCommanderSkillSuccess();
    // Both saves have already raised the record to level 3. The success settles one of them and
    // the refusal takes back the other, which leaves 2.
    CommanderControl::getInstance()->dealSaveCommanderSkillFail();
    EXPECT_EQ(owner.getSkill("50000", "990001")->level, 2);
    // With both saves settled, a further refusal has nothing to take back. If it lowered the level
    // regardless, the record would fall to 1.
    CommanderControl::getInstance()->dealSaveCommanderSkillFail();
    EXPECT_EQ(owner.getSkill("50000", "990001")->level, 2) << "no save is waiting any more";
}

TEST_F(CommanderWindowsTest, TheTreeIsAsDeepAsItsLowestRowAndResetsOnlyTheOwnCommander)
{
    NormalDataInfo& owner = commander(5);
    GeneralSkillListWindow* tree = GeneralSkillListWindow::create(&owner, "50000", "");
    ASSERT_NE(tree, nullptr);
    popups().addPopupInView(tree, true, false, false);
    run(0.2F);
    // The first number of a talent's position is its row here. Rows 0 and 3 lie 720 points apart,
    // so a row takes 240, and the remaining 40 make up the depth of 760.
    EXPECT_EQ(tree->getTreeDepth(), 760) << "row 3 is the lowest";
    EXPECT_EQ(tree->getScrollView()->getContentSize(), (engine::Size{640, 760}));
    // Offsets count from the bottom: view height less 760 would show the very top of the tree, and
    // adding 70 slides the content up by that much. In a tall view this could exceed the largest
    // offset, hence the min.
    EXPECT_EQ(
        tree->getScrollView()->getContentOffset().y,
        std::min(tree->getScrollView()->getViewSize().height - 760 + 70, tree->getScrollView()->maxContainerOffset().y))
        << "the tree opens 70 points below its top, never past the largest offset";
    // The y axis points up, so the lowest row sits at 0 and the first row at 720.
    EXPECT_EQ(tree->cellOf("990003")->getPositionY(), 0);
    EXPECT_EQ(tree->cellOf("990001")->getPositionY(), 720);
    EXPECT_EQ(tree->cellOf("990002")->getLevelText(), "0/5");
    // Each tab tints both trees' captions and values.
    const struct {
        // The handlers are held as member pointers so that one loop can press each tab. Tab 1
        // comes last, so its colours have to be set again after the other two and cannot simply be
        // left over from opening.
        void (GeneralSkillListWindow::*choose)(engine::Ref*, engine::ControlEvent);
        engine::Color3B first;
        engine::Color3B second;
    } tabs[] = {{&GeneralSkillListWindow::onClickTab2, {102, 52, 50}, {0, 182, 227}},
                {&GeneralSkillListWindow::onClickTab3, {102, 52, 50}, {47, 91, 96}},
                {&GeneralSkillListWindow::onClickTab1, {225, 52, 52}, {47, 91, 96}}};
    for (const auto& tab : tabs) {
        (tree->*tab.choose)(nullptr, {});
        for (const char* name : {"m_tabTxt1", "m_tabValue1"}) {
            EXPECT_EQ(named<RVLabel>(tree, name)->getColor(), tab.first) << name;
        }
        for (const char* name : {"m_tabTxt2", "m_tabValue2"}) {
            EXPECT_EQ(named<RVLabel>(tree, name)->getColor(), tab.second) << name;
        }
    }

    // A commander shown from a report is not the player's: its tree is never reset at the player's cost.
    auto* stranger = new NormalDataInfo();
    // This uuid is not a key in the world state's generals, which sets the record apart from the
    // player's own.
    stranger->uuid = "enemy";
    CommanderControl::getInstance()->addCommanderAbility(stranger, "50000");
    GeneralSkillListWindow* foreign = GeneralSkillListWindow::create(stranger, "50000", "");
    // Gives up the reference that new left with the test. The window needs its own hold on the
    // record for the calls that follow.
    stranger->release();
    ASSERT_NE(foreign, nullptr);
    // Counted just before the click, so that a confirmation panel would show as one view more,
    // whatever else is already open.
    const int panelsBefore = popups().getCurrViewCount();
    foreign->onClickReset(nullptr);
    EXPECT_EQ(popups().getCurrViewCount(), panelsBefore) << "no panel offers the reset";
    // Called directly, this goes round the panel, so the reset itself has to refuse a foreign
    // commander too and not only the button.
    foreign->resetTalentByTool();
    EXPECT_TRUE(sent<DcePlayerModify>().empty());

    // There is gold to spend, yet the request below names the item and 0 gold: this way of
    // resetting is paid with the item.
    WorldData::shared()->playerInfo.gold = 10000;
    tree->resetTalentByTool();
    const auto requests = sent<DcePlayerModify>();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].type(), PlayerOp::ResetTalentTree);
    EXPECT_EQ(requests[0].taruid(), kOwnCommander);
    EXPECT_EQ(requests[0].talentid(), 50000);
    EXPECT_EQ(requests[0].itemid(), 200040);
    EXPECT_EQ(requests[0].gold(), 0);
}

TEST_F(CommanderWindowsTest, TheOwnIdOpensTheOwnProfileWithoutAsking)
{
    commander(0);
    // The id equals playerInfo.uid. The result is not used, because this overload puts the window
    // up itself and the test then looks for it on top of the popups.
    GeneralsWindows::create(std::string("1001"));
    run(0.2F);
    auto* profile = dynamic_cast<GeneralsWindows*>(popups().getCurrentPopupView());
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->isOwnProfile());
    EXPECT_TRUE(sent<DceGetUserInfo>().empty());

    // For another id the profile has to be fetched first, so what is checked is the one request
    // and its id, not a window.
    GeneralsWindows::create(std::string("2002"));
    const auto asked = sent<DceGetUserInfo>();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].userid(), "2002");
}

TEST_F(CommanderWindowsTest, OutsideAnAllianceTheOwnKingdomEntryKeepsItsPlace)
{
    commander(0);
    PlayerDataInfo& own = WorldData::shared()->playerInfo;
    // Filled in by the pass inside an alliance and compared in the pass outside one, so the loop
    // must take true before false.
    float kingdomY = 0;
    for (const bool member : {true, false}) {
        SCOPED_TRACE(member ? "in an alliance" : "in none");
        own.setAllianceId(member ? "77" : "");
        // The cast picks the overload for a player record over the one for an id. A null record
        // stands for the player's own profile.
        GeneralsWindows* profile = GeneralsWindows::create(static_cast<PlayerDataInfo*>(nullptr));
        ASSERT_NE(profile, nullptr);
        auto* kingdom = named<engine::Node>(profile, "m_BuffBaseNode");
        auto* alliance = named<engine::Node>(profile, "m_AllianceBaseNode");
        ASSERT_TRUE(kingdom && alliance);
        EXPECT_TRUE(kingdom->isVisible());
        EXPECT_FLOAT_EQ(kingdom->getPositionX(), 230);
        // The position is checked in both passes, so a hidden entry has to keep its x as well.
        EXPECT_FLOAT_EQ(alliance->getPositionX(), 230);
        EXPECT_EQ(alliance->isVisible(), member);
        if (member) {
            kingdomY = kingdom->getPositionY();
        } else {
            EXPECT_FLOAT_EQ(kingdom->getPositionY(), kingdomY) << "the hidden alliance entry moves nothing";
        }
        EXPECT_EQ(named<RVLabel>(profile, "m_talentTitle"), nullptr) << "the talent entry has no caption";
    }
    own.setAllianceId("");
}

TEST_F(CommanderWindowsTest, WithOrWithoutTheAllianceEntryAnotherPlayersDetailsKeepTheirPlace)
{
    // One viewer and one viewed player: both alliance ids, the viewer's rank, and whether the
    // alliance entry should show. An empty id means no alliance.
    struct Case {
        const char* what;
        const char* theirAlliance;
        const char* ownAlliance;
        int ownRank;
        bool allianceShown;
    };
    // The entry shows when the other player has an alliance, or when the viewer can invite. Ranks
    // 4 and 3 stand on either side of that limit, and the last case has no alliance on either
    // side.
    const Case cases[] = {
        {"a member of an alliance", "55", "", 0, true},
        {"in none, seen by an officer who may invite", "", "77", 4, true},
        {"in none, seen by a member who may not invite", "", "77", 3, false},
        {"in none, seen outside an alliance", "", "", 0, false},
    };
    PlayerDataInfo& own = WorldData::shared()->playerInfo;
    // Home server and viewed server are the same, so the cases differ only in alliance and rank.
    own.serverId = 1;
    own.viewServerId = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        own.setAllianceId(c.ownAlliance);
        own.setAllianceRank(c.ownRank);
        auto* other = new PlayerDataInfo();
        // Hands the reference from new to the pool, so the record needs no release here and stays
        // valid while the case runs.
        other->autorelease();
        other->uid = "3003";
        other->name = "Osric";
        other->setAllianceId(c.theirAlliance);
        GeneralsWindows* profile = GeneralsWindows::create(other);
        ASSERT_NE(profile, nullptr);
        auto* details = named<engine::Node>(profile, "m_otherInfoNode");
        auto* alliance = named<engine::Node>(profile, "m_AllianceBaseNode");
        auto* mail = named<engine::Node>(profile, "m_MailBaseNode");
        auto* message = named<engine::Node>(profile, "m_clickNode7");
        ASSERT_TRUE(details && alliance && mail && message);
        EXPECT_TRUE(details->isVisible());
        EXPECT_TRUE(mail->isVisible());
        EXPECT_EQ(alliance->isVisible(), c.allianceShown);
        EXPECT_FLOAT_EQ(details->getPositionX(), 170) << "the hidden alliance entry moves nothing";
        EXPECT_FLOAT_EQ(alliance->getPositionX(), 325);
        // The message tile and its tap area stay where they stand with an alliance, on the same row as the details.
        EXPECT_FLOAT_EQ(mail->getPositionX(), 480);
        EXPECT_FLOAT_EQ(message->getPositionX(), 480);
        EXPECT_FLOAT_EQ(details->getPositionY(), mail->getPositionY());
        // Only the cases with a hidden alliance entry go on to the tap, as they are the ones where
        // a moved tile could leave its tap area behind.
        if (!c.allianceShown) {
            // A tap on the details tile opens them.
            popups().addPopupInView(profile, true, false, false);
            run(0.2F);
            // A node's position is given in its parent's space, so it is the parent that converts
            // it to the world point of the touch.
            engine::Touch touch(0, details->getParent()->convertToWorldSpace(details->getPosition()));
            // The window has to claim the touch at its beginning; the end of the same touch is
            // what opens the details.
            ASSERT_TRUE(profile->onTouchBegan(&touch, nullptr));
            profile->onTouchEnded(&touch, nullptr);
            run(0.2F);
            EXPECT_NE(dynamic_cast<RoleInfoWindow*>(popups().getCurrentPopupView()), nullptr);
            // Clears the profile and the details window, so the next case starts with no popups.
            popups().removeAllPopupView();
        }
    }
    own.setAllianceId("");
    own.setAllianceRank(0);
}

TEST_F(CommanderWindowsTest, AFellowMembersAllianceEntryOpensTheAlliancePageOnTheCopyInTheirRecord)
{
    PlayerDataInfo& own = WorldData::shared()->playerInfo;
    own.setAllianceId("77");
    // Both records carry the same alliance id but different names, so the name shows which record
    // the page was given.
    own.alliance.allianceId = "77";
    own.alliance.name = "Ravens";
    auto* other = new PlayerDataInfo();
    other->autorelease();
    other->uid = "3003";
    other->name = "Osric";
    other->setAllianceId("77");
    other->alliance.allianceId = "77";
    other->alliance.name = "Ravens of old";
    GeneralsWindows* profile = GeneralsWindows::create(other);
    ASSERT_NE(profile, nullptr);
    popups().addPopupInView(profile, true, false, false);
    run(0.2F);
    auto* entry = named<engine::Node>(profile, "m_clickNode8");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isVisible());
    const engine::Size size = entry->getContentSize();
    // Here the point lies in the entry's own space, half its width and height from its corner, so
    // the entry itself converts it and the touch lands on its centre.
    engine::Touch touch(0, entry->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    ASSERT_TRUE(profile->onTouchBegan(&touch, nullptr));
    profile->onTouchEnded(&touch, nullptr);
    run(0.2F);
    auto* page = dynamic_cast<UnionInfoPopupWindow*>(popups().getCurrentPopupView());
    ASSERT_NE(page, nullptr);
    // Checked before the name is read, since the record is dereferenced two lines on.
    ASSERT_NE(page->getRecord(), nullptr);
    EXPECT_NE(page->getRecord(), &own.alliance) << "the page shows the commander's copy, not the player's own record";
    EXPECT_EQ(page->getRecord()->name, "Ravens of old");
    popups().removeAllPopupView();
    // The player record belongs to the shared world state, so the alliance given at the start is
    // taken out again.
    own.setAllianceId("");
    own.alliance.allianceId.clear();
    own.alliance.name.clear();
}

TEST_F(CommanderWindowsTest, TheFirstNameFollowsTheLocalRulesBeforeAskingTheServer)
{
    GuideChangeNameWindow* window = GuideChangeNameWindow::create();
    ASSERT_NE(window, nullptr);
    popups().addPopupView(window, false, true, nullptr);
    run(0.1F);
    EXPECT_TRUE(window->isNameAccepted()) << "the current name may be kept";
    EXPECT_EQ(window->getInputBox()->getText(), "Aldric");
    // The box already holds the current name while it is still hidden.
    EXPECT_FALSE(window->getInputBox()->isVisible());

    // A null message marks a name that passes locally and goes to the server. Plain letters pass
    // from 4 to 16: 3 and 17 are refused. The last name is two characters of three UTF-8 bytes
    // each and still passes, so the length is not a plain count of characters.
    const struct {
        const char* name;
        bool asks;
        const char* message;
    } cases[] = {
        {"(Aldo", false, "120007"},
        {" Aldo", false, "120033"},
        {"Aldo ", false, "120033"},
        {"Abc", false, "120005"},
        {"Abcd", true, nullptr},
        {"Abcdefghijklmnop", true, nullptr},
        {"Abcdefghijklmnopq", false, "120008"},
        {"\xE4\xB8\xAD\xE4\xB8\xAD", true, nullptr},
    };
    for (const auto& c : cases) {
        // Empties the record of sent requests, so that the count below belongs to this name alone.
        clearSent();
        window->getInputBox()->setText(c.name);
        window->checkInputContent();
        const auto requests = sent<DcePlayerModify>();
        EXPECT_EQ(requests.size(), c.asks ? 1U : 0U) << c.name;
        // The window began with an accepted name. Each check takes that away, and passing the
        // local rules does not restore it.
        EXPECT_FALSE(window->isNameAccepted()) << c.name << ": refused, or waiting for the server";
        if (c.message) {
            // The table holds language keys, so the label is compared with the text the key
            // resolves to.
            EXPECT_EQ(labelText(window, "m_msgLabel"), RegionalController::shared()->getLangForKey(c.message))
                << c.name;
        } else if (!requests.empty()) {
            EXPECT_EQ(requests[0].type(), PlayerOp::CheckName);
            EXPECT_EQ(requests[0].nickname(), c.name);
        }
    }
}

TEST_F(CommanderWindowsTest, TheCustomPortraitWaitsForTheDeviceAndAsksFirstOverAnUploadedOne)
{
    // The four versions lie on both sides of each limit: 2000001 and 3000000 still count as
    // uploaded, 2000000 and 3000001 do not.
    for (const int version : {2000000, 2000001, 3000000, 3000001}) {
        WorldData::shared()->playerInfo.picVer = version;
        // The counted reference keeps the window alive after it closes, so its parent can still be
        // read at the end of the pass.
        engine::RefPtr<GeneralCustomImgWindow> window(GeneralCustomImgWindow::create());
        ASSERT_TRUE(window);
        popups().addPopupView(window, false, true, nullptr);
        run(0.1F);
        auto* camera = named<engine::ControlButton>(window, "m_cemaraBtn");
        ASSERT_NE(camera, nullptr);
        EXPECT_TRUE(camera->isEnabled()) << "a new window starts ready";
        window->onClickGetCustomPic(camera, engine::ControlEvent::TouchUpInside);
        const bool uploaded = version >= 2000001 && version <= 3000000;
        // With no uploaded picture the click goes ahead and disables the button at once. With one
        // the button stays enabled, because nothing has been started yet.
        EXPECT_EQ(camera->isEnabled(), uploaded) << version << ": an uploaded picture asks first";
        // The source is remembered as the tag of the pressed button, in both cases, so that the
        // action can run later without the button.
        EXPECT_EQ(window->getChosenSource(), camera->getTag());
        // Runs the action directly, in place of an answer to the question. Afterwards the other
        // source is disabled as well.
        window->doGetPicAction();
        EXPECT_FALSE(named<engine::ControlButton>(window, "m_pictureBtn")->isEnabled());
        // The device announces the picture on the bus; the window has waited for it.
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("MSG_GetHeadImgUrl");
        run(0.1F);
        EXPECT_EQ(window->getParent(), nullptr) << version << ": closed";
        // Takes away whatever is still open, such as the question of the uploaded cases, before
        // the next version is tried.
        popups().removeAllPopupView();
        run(0.1F);
    }
}

TEST_F(CommanderWindowsTest, APortraitChangeIsFreeWhenOwnedElsePaidWithTheItemAndThenCloses)
{
    loadTable(R"(<Group name="items"><r id="200026" type="1" type2="0" name="n" price="300"/></Group>)");
    loadTable(R"(<Group name="ShopItem"><r id="800026" shopItemID="200026" number="1" price="300" isUse="1"
        type="1"/></Group>)");
    // Tool data is dropped after the tables are loaded, so that the lookups below build it from
    // the new rows.
    ToolNewManager::purgeToolData();
    PlayerDataInfo& own = WorldData::shared()->playerInfo;
    own.pic = "portrait026";
    // The index is derived from the name, so the two fields that describe the portrait in use
    // agree.
    own.picType = RVUsualMeths::getPortraitIndexByPic(own.pic, false);
    // The first portrait is owned; one portrait item is in stock.
    CommanderControl::getInstance()->dealAddHeadPicId(1);
    ToolNewManager::getInstance()->getToolInfoByIdHandle(200026)->setItemCount(1);

    engine::RefPtr<ChangePicWindow> window(ChangePicWindow::create());
    ASSERT_TRUE(window);
    popups().addPopupView(window, false, true, nullptr);
    run(0.5F);
    // The list opens on the portrait in use (as it does once the portrait sheets are in), which it does not offer
    // again.
    window->refreshWindow();
    EXPECT_EQ(window->getCurrentPage(), 2);
    // Pages are 450 points apart and page 0 rests at 95, so page 2 rests at 95 - 900 = -805.
    EXPECT_FLOAT_EQ(window->getTable()->getContentOffset().x, 95 - 450 * 2);
    auto* change = named<engine::ControlButton>(window, "m_resetPicBtn");
    ASSERT_NE(change, nullptr);
    EXPECT_FALSE(change->isVisible());

    // An owned portrait: free, and the window stays.
    window->setButtonStatus(95);
    EXPECT_TRUE(change->isVisible());
    EXPECT_FALSE(named<engine::Node>(window, "m_goldNum")->isVisible());
    clearSent();
    window->onClickResetPic();
    auto requests = sent<DcePlayerModify>();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].type(), PlayerOp::ChangePortrait);
    EXPECT_EQ(requests[0].pic(), 1);
    EXPECT_EQ(requests[0].gold(), 0);
    EXPECT_EQ(requests[0].itemid(), 0);
    EXPECT_NE(window->getParent(), nullptr);

    // A portrait not owned, with the item in stock: the item pays, one unit goes at once and the window closes.
    window->setButtonStatus(95 - 450);
    // The price is one item, not an amount of gold, which is why the item's icon shows in place of
    // the gold icon.
    EXPECT_EQ(labelText(window, "m_goldNum"), "1");
    EXPECT_TRUE(named<engine::Node>(window, "m_iconBaseNode")->isVisible());
    EXPECT_FALSE(named<engine::Node>(window, "m_goldIcon")->isVisible());
    clearSent();
    window->onClickResetPic();
    requests = sent<DcePlayerModify>();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].pic(), RVUsualMeths::getPortraitIndexByPic("portrait024", false));
    EXPECT_EQ(requests[0].itemid(), 200026);
    EXPECT_EQ(requests[0].gold(), 0);
    // The stock falls when the request is sent, with no reply from the server in between.
    EXPECT_EQ(ToolNewManager::getInstance()->getToolInfoByIdHandle(200026)->getCNT(), 0);
    run(0.1F);
    EXPECT_EQ(window->getParent(), nullptr);

    // Without the item the price is the goods' gold.
    window->setButtonStatus(95 - 450);
    EXPECT_EQ(labelText(window, "m_goldNum"), "300");
    EXPECT_TRUE(named<engine::Node>(window, "m_goldIcon")->isVisible());
    // The tool data was built from this test's tables and must not reach the next test.
    ToolNewManager::purgeToolData();
}

TEST_F(CommanderWindowsTest, AHeadTakesTheGroundOfItsColourAndGreysAllButIt)
{
    // Each ground a frame of its own, so that the background shows which one it wears.
    engine::Image(64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)).saveToFile((root / "grounds.png").string());
    // Loaded by its bare name, though it was written under the test's root folder.
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage("grounds.png");
    ASSERT_NE(texture, nullptr);
    std::map<int, engine::RefPtr<engine::SpriteFrame>> grounds;
    // The side is 20 plus the colour, so the frames measure 20, 23 and 25 and can be told apart on
    // one plain white texture. Each is cached under the name that getItemBgByColor gives for its
    // colour.
    for (const int colour : {0, 3, 5}) {
        grounds[colour] = engine::SpriteFrame::create(texture, engine::Rect(0, 0, 20.0F + colour, 20.0F + colour));
        engine::SpriteFrameCache::getInstance().addSpriteFrame(grounds[colour], RVUsualMeths::getItemBgByColor(colour));
    }
    // The ground of colour 0 serves as the counter-check: a head that ignored its colour and kept
    // this one would fail.
    engine::SpriteFrame* white = grounds[0];
    for (const int colour : {3, 5}) {
        GeneralHead* head = GeneralHead::create("200026", colour, 8);
        ASSERT_NE(head, nullptr);
        engine::SpriteFrame* ground = grounds[colour];
        EXPECT_TRUE(head->getBackground()->isFrameDisplayed(ground)) << colour;
        EXPECT_FALSE(head->getBackground()->isFrameDisplayed(white)) << colour;
        // Grey is a tint of 166 on each channel for the icon and the frame. The background has to
        // stay at 255, which is no tint, so the colour of the ground remains readable.
        head->doSetGray();
        EXPECT_EQ(head->getIcon()->getColor(), (engine::Color3B{166, 166, 166}));
        EXPECT_EQ(head->getFrame()->getColor(), (engine::Color3B{166, 166, 166}));
        EXPECT_EQ(head->getBackground()->getColor(), (engine::Color3B{255, 255, 255}));
    }
}

} // namespace
} // namespace testing_popup
