// The level-up dialog on its built layout against small level rows: the gains and their labels, the panel's growth
// for the rewards, the grid and its amounts, the no-reward path that collects at once, the closing paths (a tap
// outside, the feed's answer) each sending one collect, the share area, the away flag, and the
// fireworks.
#include "../RequestFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "model/WorldData.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/player/UserUpgradeWindow.h"

#include "DcePlayerModify.pb.h"
#include "RequestOperations.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/text/LabelBMFont.h"
#include "engine/widgets/ControlButton.h"

#include <string>
#include <vector>

namespace testing_popup {
namespace {

// Depth first, with a child tested before its descendants. It returns nullptr for a null root as
// well as for a name that is not found, and it does not test the root itself.
engine::Node* named(engine::Node* root, const std::string& name)
{
    for (engine::Node* child : root ? root->getChildren() : std::vector<engine::Node*>{}) {
        if (child->getName() == name) {
            return child;
        }
        if (engine::Node* found = named(child, name)) {
            return found;
        }
    }
    return nullptr;
}

std::string textOf(engine::Node* node)
{
    if (auto* label = dynamic_cast<RVLabel*>(node)) {
        return label->getString();
    }
    if (auto* label = dynamic_cast<engine::LabelBMFont*>(node)) {
        return label->getString();
    }
    return "<none>";
}

/// Level rows: row 9 lists three rewards, row 15 four, row 12 seven, rows 13 and 17 one, rows 10 and 14 none.
constexpr const char* kLevels = R"(<Group name="player_level">
  <r id="100102" level="2" strategy_point="1" power="200" point_limit="104" item_show="200401" number_show="1"/>
  <r id="100103" level="3" strategy_point="2" power="450" point_limit="106" item_show="200401" number_show="1"/>
  <r id="100104" level="4" strategy_point="3" power="800" point_limit="108" item_show="200401" number_show="1"/>
  <r id="100105" level="5" strategy_point="4" power="1250" point_limit="110" item_show="200401" number_show="3"/>
  <r id="100106" level="6" strategy_point="5" power="1800" point_limit="112"/>
  <r id="100109" level="9" strategy_point="8" power="4050" point_limit="118" item_show="200401|200300|200310" number_show="2|1|2"/>
  <r id="100110" level="10" strategy_point="11" power="5000" point_limit="120"/>
  <r id="100111" level="11" strategy_point="9" power="4000" point_limit="120"/>
  <r id="100112" level="12" strategy_point="12" power="7200" point_limit="124" item_show="1|2|3|4|5|6|7" number_show="1|2"/>
  <r id="100113" level="13" strategy_point="13" power="8450" point_limit="126" item_show="200401" number_show="1"/>
  <r id="100114" level="14" strategy_point="14" power="9800" point_limit="128"/>
  <r id="100115" level="15" strategy_point="15" power="10000" point_limit="130" item_show="1|2|3|4" number_show="5|6|7|8"/>
  <r id="100116" level="16" strategy_point="16" power="10500" point_limit="132"/>
  <r id="100117" level="17" strategy_point="20" power="12000" point_limit="140" item_show="200401" number_show="1"/>
  <r id="100118" level="18" strategy_point="18" power="11000" point_limit="140"/>
</Group>)";

// A level is staged through the shared player data, and the window is then created against
// kLevels. Row ids are 100100 plus the level. The gains compare the reached level's row with the
// one below, while the rewards come from the lower row alone.
class UserUpgradeWindowTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        RegionalController::shared()->loadLanguageINI();
        loadTable(kLevels);
        ParticleManager::initParticle(true);
        WorldData* world = WorldData::shared();
        world->playerInfo.uid = "100";
        // Far above the levels in the table, so the text that marks the highest level stays away
        // unless a test lowers the cap.
        world->playerMaxLevel = 60;
    }

    // The observer goes first: its handler holds a reference to a test's local counter, which no
    // longer exists by now. Tests that added none pass through the same call.
    void TearDown() override
    {
        RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(
            this, "msg_collect_soldier_add_power");
        popups().removeAllPopupView();
        RequestTest::TearDown();
    }

    /// The dialog of a lord who has just reached the level, with the reward of the level before still owed.
    UserUpgradeWindow* reach(int level)
    {
        WorldData::shared()->playerInfo.level = level;
        // This is the level whose rewards are shown and later collected: reach(10) lists the items
        // of row 9 and a collect then names 9. When that row lists no reward, create() gives
        // nullptr.
        WorldData::shared()->lordInfo.levelUpRewardLevel = level - 1;
        return UserUpgradeWindow::create();
    }

    // Shows the window only if there is one. A null still reaches the caller, so each test can
    // stop with its own assertion.
    UserUpgradeWindow* show(int level)
    {
        UserUpgradeWindow* window = reach(level);
        EXPECT_NE(window, nullptr);
        if (window) {
            popups().addPopupView(window, false, true, nullptr);
        }
        return window;
    }

    // The levels named by the collect requests sent so far, in sending order; other player
    // requests are skipped. Comparing the whole list checks the level and the number of collects
    // together.
    static std::vector<int32_t> collected()
    {
        std::vector<int32_t> levels;
        for (const DcePlayerModify& request : sent<DcePlayerModify>()) {
            if (request.type() == PlayerOp::CollectLevelUpReward) {
                levels.push_back(request.level());
            }
        }
        return levels;
    }

    // Puts an entry that is switched on under "level_up", the row the dialog reads for its share
    // texts. It stays in the shared world data, so the test that calls this clears shareRows at
    // its end.
    static void enableShare()
    {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject(engine::String::create("1"), "ON");
        entry->setObject(engine::String::create("s_name"), "name");
        entry->setObject(engine::String::create("s_caption"), "caption");
        entry->setObject(engine::String::create("s_desc"), "linkDescription");
        entry->setObject(engine::String::create("https://example.test/l"), "link");
        WorldData::shared()->shareRows["level_up"] = entry;
    }

    // Taps take world coordinates, so the middle is worked out in the node's own space and then
    // converted.
    engine::Vec2 centreOf(engine::Node* node) const
    {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    // Compares pointers without following the given one, so it can still be asked about a window
    // that has closed.
    bool isOpen(BasePopWindow* window) { return popups().getCurrentPopupView() == window; }
};

TEST_F(UserUpgradeWindowTest, TheGainsComeFromTheTwoRowsAndThePowerAddsToTheTotal)
{
    int powerNotices = 0;
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, [&powerNotices](engine::Ref*) { ++powerNotices; }, "msg_collect_soldier_add_power");
    // Set before the window is made, as showing the level adds the gained power to it.
    WorldData::shared()->playerInfo.totalPower = 100;
    UserUpgradeWindow* window = show(10);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(textOf(named(window, "m_titleLabel")), "Level Up");
    EXPECT_EQ(textOf(named(window, "m_lvLabel")), "10");
    // Row 10 against row 9: talent points 11 - 8 = 3 and stamina limit 120 - 118 = 2. Power grows
    // by 5000 - 4050 = 950, which takes the total from 100 to 1050.
    EXPECT_EQ(textOf(named(window, "m_skillNumLabel")), "3");
    EXPECT_EQ(textOf(named(window, "m_powNumLabel")), "2");
    EXPECT_TRUE(named(window, "m_stamineNode")->isVisible());
    EXPECT_DOUBLE_EQ(WorldData::shared()->playerInfo.totalPower, 1050);
    EXPECT_EQ(powerNotices, 1);
    EXPECT_EQ(window->rewardIds(), (std::vector<std::string>{"200401", "200300", "200310"}));
    // With rewards to show, opening sends nothing; the collect waits until the dialog closes.
    EXPECT_TRUE(collected().empty());
}

TEST_F(UserUpgradeWindowTest, LowerRowsAndTheCapShowAsTheyAre)
{
    // Row 18 has less power and fewer talent points than row 17, and the same stamina limit.
    WorldData::shared()->playerInfo.totalPower = 100;
    // The cap equals the level reached, so the level label gets the extra text after its "18".
    WorldData::shared()->playerMaxLevel = 18;
    UserUpgradeWindow* window = show(18);
    ASSERT_NE(window, nullptr);
    // Talent points may show a loss, 18 - 20 = -2, but the power difference of -1000 is not taken
    // from the total, which stays at 100.
    EXPECT_EQ(textOf(named(window, "m_skillNumLabel")), "-2");
    EXPECT_DOUBLE_EQ(WorldData::shared()->playerInfo.totalPower, 100);
    // The stamina limit is 140 in both rows. A gain of nothing hides that node, and the talent
    // node moves to the centre in its place.
    EXPECT_FALSE(named(window, "m_stamineNode")->isVisible());
    EXPECT_EQ(named(window, "m_talentNode")->getPosition(), named(window, "m_centerNode")->getPosition());
    EXPECT_EQ(textOf(named(window, "m_lvLabel")), "18" + RegionalController::shared()->getLangForKey("220161"));
}

TEST_F(UserUpgradeWindowTest, ThePanelGrowsByARowOfThreeWhileTheGridShowsFour)
{
    struct Case {
        int level;
        size_t rewards;
        float growth;
        unsigned gridRows;
    };
    // Rewards come from the rows below: row 13 has one, row 15 four and row 12 seven. The panel
    // counts rows of three and grows 150 for each after the first, so seven make three rows and
    // 300; the grid counts rows of four, so the same seven fill two.
    for (const Case c : {Case{14, 1, 0, 1}, Case{16, 4, 150, 1}, Case{13, 7, 300, 2}}) {
        // Gives the panel's ungrown size and place: row 17 lists one reward, which adds no growth.
        // It is measured before show(), which sets the shared level anew for the case.
        UserUpgradeWindow* plain = reach(18);
        const float panelHeight =
            dynamic_cast<engine::Scale9Sprite*>(named(plain, "m_buildBG"))->getContentSize().height;
        const float panelY = named(plain, "m_buildBG")->getPositionY();
        UserUpgradeWindow* window = show(c.level);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->rewardIds().size(), c.rewards) << c.level;
        EXPECT_FLOAT_EQ(window->growth(), c.growth) << c.level;
        auto* panel = dynamic_cast<engine::Scale9Sprite*>(named(window, "m_buildBG"));
        EXPECT_FLOAT_EQ(panel->getContentSize().height, panelHeight + c.growth) << c.level;
        // The panel's position drops by half the growth: with four rewards it is 150 higher and
        // sits 75 lower.
        EXPECT_FLOAT_EQ(panel->getPositionY(), panelY - c.growth / 2) << c.level;
        EXPECT_EQ(window->numberOfCellsInTableView(window->grid()), c.gridRows) << c.level;
        EXPECT_EQ(window->gridCellCount(), c.rewards) << c.level;
        popups().removeAllPopupView();
    }
}

TEST_F(UserUpgradeWindowTest, AnAmountOfOneShowsNothingAndAShortAmountListStopsEarly)
{
    UserUpgradeWindow* window = show(13); // seven rewards, two amounts: "1" and "2"
    ASSERT_NE(window, nullptr);
    std::vector<std::string> amounts;
    for (size_t i = 0; i < window->gridCellCount(); ++i) {
        engine::Node* slot = window->gridCell(i)->getChildByTag(UserUpgradeWindow::kSlotTag);
        ASSERT_NE(slot, nullptr);
        // Keeps a slot without a label apart from a label with no text. The expected "" therefore
        // requires a label in every slot, even where no amount is shown.
        std::string shown = "<none>";
        for (engine::Node* child : slot->getChildren()) {
            if (auto* label = dynamic_cast<RVLabel*>(child)) {
                shown = label->getString();
            }
        }
        amounts.push_back(shown);
    }
    // The first amount is 1 and shows as empty, the second shows "2", and the five rewards beyond
    // the end of the list show empty as well.
    EXPECT_EQ(amounts, (std::vector<std::string>{"", "2", "", "", "", "", ""}));
}

TEST_F(UserUpgradeWindowTest, WithoutRewardsTheRewardIsCollectedAtOnceAndNothingElseCloses)
{
    // A popup that is already open shows whether collecting at once disturbs others: it must still
    // be the current one afterwards.
    auto* other = TestWindow::create();
    popups().addPopupView(other, false, true, nullptr);
    EXPECT_EQ(reach(11), nullptr); // row 10 lists nothing
    EXPECT_EQ(collected(), std::vector<int32_t>{10});
    EXPECT_TRUE(isOpen(other));
    // Row 6 stands in the table without items, and level 7 has no row of its own. The reward of
    // level 6 is collected all the same, added after the first.
    EXPECT_EQ(reach(7), nullptr); // no row 6 either
    EXPECT_EQ(collected(), (std::vector<int32_t>{10, 6}));
}

TEST_F(UserUpgradeWindowTest, ATapOutsideCollectsOnceAndATapInsideNothing)
{
    UserUpgradeWindow* window = show(10);
    ASSERT_NE(window, nullptr);
    run(1);
    // The tap inside comes first, while the dialog is open: it must neither send a collect nor
    // close it.
    tap(centreOf(named(window, "m_touchNode")));
    EXPECT_TRUE(collected().empty());
    EXPECT_TRUE(isOpen(window));
    tap(engine::Vec2(3, 3));
    EXPECT_EQ(collected(), std::vector<int32_t>{9});
    EXPECT_FALSE(isOpen(window));
    // A second tap on the same spot, after the dialog has gone, must not collect the reward again.
    tap(engine::Vec2(3, 3));
    EXPECT_EQ(collected().size(), 1u);
}

TEST_F(UserUpgradeWindowTest, TheShareAreaShowsFromLevelFourAndTheFeedsAnswerClosesWithOneCollect)
{
    enableShare();
    // Level 3 draws on row 2, which has a reward, so the dialog opens and only the share area is
    // missing, although the share entry is switched on.
    UserUpgradeWindow* atThree = show(4 - 1);
    ASSERT_NE(atThree, nullptr);
    EXPECT_FALSE(named(atThree, "m_likeNode")->isVisible());
    popups().removeAllPopupView();

    // A dialog that is created but not shown gives the share area's usual height. Row 4 lists a
    // single reward, so nothing has shifted it.
    UserUpgradeWindow* plain = reach(5);
    const float likeY = named(plain, "m_likeNode")->getPositionY();
    UserUpgradeWindow* window = show(4);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(named(window, "m_likeNode")->isVisible());
    EXPECT_FLOAT_EQ(named(window, "m_likeNode")->getPositionY(), likeY - window->growth());

    auto* share = dynamic_cast<engine::ControlButton*>(named(window, "m_fbShareBtn"));
    // Called directly with the button as its sender. Sharing locks the button, raises the waiting
    // panel and marks the player as leaving the app, but collects nothing yet.
    window->dealShareClick(share, engine::ControlEvent::TouchUpInside);
    EXPECT_FALSE(share->isEnabled());
    EXPECT_TRUE(WorldData::shared()->isLeavingApp);
    EXPECT_NE(window->waitingPanel(), nullptr);
    EXPECT_EQ(window->shareContent().name, "s_name");
    EXPECT_EQ(window->shareContent().link, "https://example.test/l");
    EXPECT_EQ(window->shareContent().linkDescription, "s_desc");
    EXPECT_TRUE(collected().empty());

    // Back from the feed after more than a minute: the share was the game's own errand, so the session stays.
    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kCity);
    // Only the address matters: the same world data object after the return means that the session
    // was not built anew.
    const WorldData* before = WorldData::shared();
    // Puts the moment of leaving 120 back, so the return is longer than the minute that the test
    // is about.
    WorldData::shared()->backgroundWorldTime = WorldData::shared()->getWorldTime() - 120;
    MainManagerController::getInstance()->dealAppGoForeground(nullptr);
    MainManagerController::purgeMainData();
    // The scene id is shared, so it goes back before the checks, and a fatal one among them cannot
    // leave the city set.
    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kLoading);
    EXPECT_EQ(WorldData::shared(), before) << "no sign-in again";
    ASSERT_TRUE(isOpen(window));

    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("MFBFeedDialogResult");
    // The answer does not close the dialog at once: it is still open after 0.05 seconds and closed
    // by 0.25. The collect names level 3, the one below the level reached, and is sent once.
    run(0.05F);
    EXPECT_TRUE(isOpen(window));
    run(0.2F);
    EXPECT_EQ(collected(), std::vector<int32_t>{3});
    EXPECT_FALSE(isOpen(window));
    EXPECT_FALSE(WorldData::shared()->isLeavingApp);
    WorldData::shared()->shareRows.clear();
}

TEST_F(UserUpgradeWindowTest, WithoutAShareEntryTheDefaultsAreShared)
{
    UserUpgradeWindow* window = show(10);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(named(window, "m_likeNode")->isVisible());
    // No button is passed: the handler has to cope with a null sender and, having no "level_up"
    // entry, fill the content from its defaults.
    window->dealShareClick(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(window->shareContent().name, "Ravenmoor");
    EXPECT_EQ(window->shareContent().caption, RegionalController::shared()->getLangForKey("107088"));
    EXPECT_TRUE(window->shareContent().ref.empty());
}

TEST_F(UserUpgradeWindowTest, AtLevelSixThePlayerCountsAsAwayUntilTheWindowGoes)
{
    // Level 6 shows the rewards of row 5, and id 100105 names an item both here and in kLevels, so
    // there is a dialog to open.
    loadTable(R"(<Group name="extra6"><r id="100105" item_show="200401" number_show="1"/></Group>)");
    UserUpgradeWindow* window = show(6);
    ASSERT_NE(window, nullptr);
    // Set by showing the dialog alone, without a share click.
    EXPECT_TRUE(WorldData::shared()->isLeavingApp);
    popups().removeAllPopupView();
    // Lets frames pass after the removal before the flag is expected to be cleared.
    run(1);
    EXPECT_FALSE(WorldData::shared()->isLeavingApp);
}

TEST_F(UserUpgradeWindowTest, SixFireworksEachWithItsClosingBurstAndNoMoreAfterLeaving)
{
    UserUpgradeWindow* window = show(10);
    ASSERT_NE(window, nullptr);
    // Two seconds are enough for every firework to start and to finish with its closing burst.
    run(2);
    EXPECT_EQ(window->fireworksStarted(), UserUpgradeWindow::kFireworks);
    EXPECT_EQ(window->fireworksFinished(), UserUpgradeWindow::kFireworks);
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    for (int k = 1; k <= UserUpgradeWindow::kFireworks; ++k) {
        // Each batch carries its own tag, counted from 1, so a firework that never started shows
        // up as a missing child under its number.
        engine::Node* batch = window->getChildByTag(UserUpgradeWindow::kFireworkTag + k);
        ASSERT_NE(batch, nullptr) << k;
        // Four bursts, then the closing one added to the same batch.
        EXPECT_EQ(batch->getChildrenCount(), 5U) << k;
        // The places vary, so only the bounds are checked: from 0 up to, but not including, the
        // screen's width and height.
        EXPECT_GE(batch->getPositionX(), 0);
        EXPECT_LT(batch->getPositionX(), screen.width);
        EXPECT_GE(batch->getPositionY(), 0);
        EXPECT_LT(batch->getPositionY(), screen.height);
    }

    UserUpgradeWindow* early = show(10);
    ASSERT_NE(early, nullptr);
    run(0.3F);
    // Read before the popups are removed, while fireworks are still to come.
    const int started = early->fireworksStarted();
    // Keeps the window alive after the popups are removed, so that its counter can still be read
    // two seconds later.
    engine::RefPtr<UserUpgradeWindow> held(early);
    popups().removeAllPopupView();
    run(2);
    EXPECT_EQ(early->fireworksStarted(), started);
    // Shows that the dialog was left midway. Had all the fireworks started within 0.3 seconds, an
    // unchanged count would prove nothing.
    EXPECT_LT(started, UserUpgradeWindow::kFireworks);
}

} // namespace
} // namespace testing_popup
