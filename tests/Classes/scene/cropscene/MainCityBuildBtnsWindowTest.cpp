// The building ring on the built layout: which buttons each building shows and where, the boost display, the item
// shortcut, the tutorial's targets and dispatch, the refresh and the boost requests with their refusal.
#include "CityRingFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "receive/BaseModifyReceive.h"
#include "scene/cropscene/MainCityBuildBtnsWindow.h"
#include "view/popup/YesNoPanel.h"

#include "DceBaseModify.pb.h"
#include "DseBaseModify.pb.h"
#include "RequestOperations.h"

#include "engine/base/String.h"
#include "engine/widgets/ControlButton.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using city_ring_testing::kNow;

/// The places of the containers, first argument first, for each number of arguments.
const std::map<size_t, std::vector<engine::Vec2>> kSpots = {
    {2, {{-52, -10}, {52, -10}}},
    {3, {{-107, 6}, {0, -16}, {107, 6}}},
    {4, {{-156, 30}, {-52, -10}, {52, -10}, {156, 30}}},
    {5, {{-200, 60}, {-107, 6}, {0, -16}, {107, 6}, {200, 60}}},
};

class RingTest : public city_ring_testing::CityRingTest {
protected:
    void SetUp() override
    {
        CityRingTest::SetUp();
        ring = MainCityBuildBtnsWindow::create();
        ASSERT_NE(ring, nullptr);
        // Starting hidden means that a visible ring in a test was opened by doShowHandle.
        ring->setVisible(false);
        scene->addChild(ring);
    }

    /// The shown containers, in the order of their places.
    std::vector<int> shown() const
    {
        // Sorting pairs orders them by x first, so the container numbers come out from left to
        // right as the player sees them.
        std::vector<std::pair<float, int>> places;
        for (int n = 1; n <= MainCityBuildBtnsWindow::kButtonCount; ++n) {
            if (ring->getButtonNode(n)->isVisible()) {
                places.emplace_back(ring->getButtonNode(n)->getPositionX(), n);
            }
        }
        std::sort(places.begin(), places.end());
        std::vector<int> order;
        for (const auto& [x, n] : places) {
            order.push_back(n);
        }
        return order;
    }

    /// True when the containers stand at the places of that arrangement.
    ::testing::AssertionResult arrangedAs(const std::vector<int>& order) const
    {
        // The number of buttons selects the arrangement. at() throws for a count without an entry,
        // so this works for two to five buttons.
        const std::vector<engine::Vec2>& spots = kSpots.at(order.size());
        for (size_t i = 0; i < order.size(); ++i) {
            const engine::Vec2 at = ring->getButtonNode(order[i])->getPosition();
            // The distance check leaves room for float rounding in the computed places.
            if (at.distance(spots[i]) > 0.01F) {
                return ::testing::AssertionFailure() << "button " << order[i] << " at " << at.x << "," << at.y;
            }
        }
        return ::testing::AssertionSuccess();
    }

    MainCityBuildBtnsWindow* ring = nullptr;
};

TEST_F(RingTest, EachBuildingShowsItsButtonsInItsArrangement)
{
    struct Case {
        const char* what;
        int type;
        int level;
        int state;
        std::vector<int> order;
    };
    // Orders are read from left to right. For the depot, {2, 1} means container 2 at (-52, -10)
    // and container 1 at (52, -10). State 4 stands for a building under upgrade, state 0 for an
    // idle one.
    const std::vector<Case> cases = {
        {"a depot has only upgrade and details", 404000, 5, 0, {2, 1}},
        {"the walls while upgrading have no traps", 419000, 5, 4, {2, 1, 3}},
        {"idle walls offer their traps", 419000, 5, 0, {2, 3, 1, 4}},
        {"the mint has no boost button", 412000, 5, 0, {2, 1, 4}},
        {"the equipment building has no upgrade or details", 429000, 5, 0, {4, 3}},
        {"a lumber yard shows boost and collect", 413000, 5, 0, {3, 2, 1, 4}},
        {"the college at the level limit has no upgrade", 403000, 30, 0, {2, 3}},
    };
    for (const Case& c : cases) {
        // The ring is reused for all cases, so the former building is dropped and each case looks
        // at its own record.
        WorldData::shared()->buildings.clear();
        building(c.type, c.level, c.state);
        ring->doShowHandle(keyOf(c.type));
        EXPECT_EQ(shown(), c.order) << c.what;
        EXPECT_TRUE(arrangedAs(c.order)) << c.what;
    }
}

TEST_F(RingTest, TheBoostButtonShowsWhetherABoostRuns)
{
    BuildDataInfoFun& yard = building(413000);
    FunctionBuildingController::getInstance()->buildingBaseK6 = 86400;
    // An effect time in the future means that a boost is running, here with an hour left, and the
    // button is drawn at opacity 200.
    yard.effectTime = static_cast<double>(kNow + 3600);
    ring->doShowHandle(keyOf(413000));
    EXPECT_EQ(ring->getButton(3)->getOpacity(), 200);
    // The collect button waits for something to collect.
    EXPECT_FALSE(ring->getButton(4)->isEnabled());

    // The same ring shown again once the boost has ended is opaque again.
    yard.effectTime = static_cast<double>(kNow - 1);
    ring->doShowHandle(keyOf(413000));
    EXPECT_EQ(ring->getButton(3)->getOpacity(), 255);
}

TEST_F(RingTest, ALumberYardAtItsLimitOffersItsBoostItemWithABadge)
{
    // At the level limit there is no upgrade, so container 5 with the item stands where container
    // 1 stood for the same yard at level 5.
    building(413000, kLevelLimit);
    item(200027, 2);
    ring->doShowHandle(keyOf(413000));
    EXPECT_EQ(shown(), (std::vector<int>{3, 2, 5, 4}));
    EXPECT_TRUE(arrangedAs({3, 2, 5, 4}));
    EXPECT_EQ(ring->getItemId(), 200027);
    engine::Node* icons = ring->getIconNode(5);
    // The item's picture comes first and the badge second, 13 lower.
    ASSERT_EQ(icons->getChildren().size(), 2U);
    EXPECT_FLOAT_EQ(icons->getChildren()[1]->getPositionY(), icons->getChildren()[0]->getPositionY() - 13);
}

TEST_F(RingTest, ABusyMainBuildingOffersASpeedUpItem)
{
    building(400000, 10, 4);
    // The job is tied to the building by its key, which holds the building's number as text; the
    // ring must pick up this queue id.
    queue(20000, 0, 600, std::to_string(keyOf(400000)));
    item(200101, 1, 2, 7);
    ring->doShowHandle(keyOf(400000));
    EXPECT_EQ(ring->getQueueId(), 20000);
    EXPECT_EQ(shown(), (std::vector<int>{2, 1, 5, 3, 4}));
    EXPECT_EQ(ring->getItemId(), 200101);
    EXPECT_FLOAT_EQ(ring->getToolNode()->getPositionY(), -103.6F);
}

TEST_F(RingTest, AConstructionWithinTheFreeTimeClosesTheRingAtOnce)
{
    building(404000, 5, 4);
    // The job has 30 seconds left, well inside the 300 free ones, so its price is 0 and
    // doShowHandle closes the ring before any frame runs.
    WorldData::shared()->setFreeSpeedTime(300);
    queue(20000, 0, 30, std::to_string(keyOf(404000)));
    ring->doShowHandle(keyOf(404000));
    EXPECT_EQ(ring->getGoldPrice(), 0);
    EXPECT_FALSE(ring->isVisible());
}

TEST_F(RingTest, AFinishedTrainingClosesTheRingAndTellsTheTutorial)
{
    building(423000);
    queue(30001, 1, 5);
    ring->doShowHandle(keyOf(423000));
    ASSERT_TRUE(ring->isVisible());
    // Recording starts after the ring has opened, so the single post counted below comes from the
    // closing.
    controller_testing::PostRecorder posts({"guide_index_change"});
    // The training ends 5 seconds from the start, so this lands exactly on its end, which already
    // counts as finished.
    clock().advance(5);
    ring->refreshTime(1);
    EXPECT_FALSE(ring->isVisible());
    ASSERT_EQ(posts.posts.size(), 1U);
    EXPECT_EQ(dynamic_cast<engine::String*>(posts.posts[0].object)->getString(), "BU_423000_cd");
}

TEST_F(RingTest, TheTutorialReachesButtonsOnlyOnceTheRingIsOpen)
{
    building(404000);
    ring->doShowHandle(keyOf(404000));
    // While the opening runs, the lookup yields null, so the tutorial cannot point at a button
    // that is still moving. After 0.4 seconds the same key finds button 1.
    EXPECT_EQ(ring->getGuideNode("up"), nullptr);
    run(0.4F);
    ASSERT_TRUE(ring->isOpened());
    EXPECT_EQ(ring->getGuideNode("up"), ring->getButton(1));
    // A successful lookup also remembers its key, which later decides what a guided tap does.
    EXPECT_EQ(ring->getGuideKey(), "up");
    EXPECT_EQ(ring->getGuideNode("nonsense"), nullptr);

    WorldData::shared()->buildings.clear();
    building(429000);
    ring->doShowHandle(keyOf(429000));
    run(0.4F);
    // This building shows containers 4 and 3 alone, so the key has no button here and no guide key
    // remains from the earlier ring.
    EXPECT_EQ(ring->getGuideNode("cd"), nullptr);
    EXPECT_EQ(ring->getGuideKey(), "");
}

TEST_F(RingTest, AGuidedTapRunsTheGuidedButton)
{
    building(403000);
    ring->doShowHandle(keyOf(403000));
    run(0.4F);
    // The lookup is needed for more than its result: it makes bt3 the guided step that the tap
    // below runs.
    ASSERT_NE(ring->getGuideNode("bt3"), nullptr);
    controller_testing::PostRecorder posts({"guide_index_change"});
    // The tap arrives at button 1 but carries out the guided step. The science notice comes first,
    // then the one for bt3, and the key is used up.
    ring->onBtn1Click(nullptr, engine::ControlEvent::TouchUpInside);
    std::vector<std::string> steps;
    for (const auto& post : posts.posts) {
        steps.push_back(dynamic_cast<engine::String*>(post.object)->getString());
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"BU_403000_science", "BU_403000_bt3"}));
    EXPECT_EQ(ring->getGuideKey(), "");
    EXPECT_FALSE(ring->isVisible());
}

TEST_F(RingTest, AFlashPostedBeforeOpeningLandsOnTheTrainingButton)
{
    building(423000);
    // The ring was created in SetUp and already listens, so it keeps the posted index until a
    // building is shown. For this camp, "2" leads to container 3.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        MainCityBuildBtnsWindow::kFlashNotice, engine::String::create("2"));
    ring->doShowHandle(keyOf(423000));
    EXPECT_EQ(ring->getFlashTarget(), ring->getButtonNode(3));
    run(0.5F);
    for (int tag : {10, 11, 12}) {
        EXPECT_EQ(ring->getButtonNode(3)->getChildByTag(tag)->getChildren().size(), 1U) << tag;
    }
    ring->doHideHandle();
    // Hiding resets the index, otherwise the next building opened would flash as well.
    EXPECT_EQ(ring->getFlashIndex(), MainCityBuildBtnsWindow::kNoFlash);
}

TEST_F(RingTest, TheMintsBoostUsesTheFirstStockedItemAndARefusalPutsItBack)
{
    BuildDataInfoFun& mint = building(412000, kLevelLimit);
    item(200030, 1);
    item(200042, 3);
    ring->doShowHandle(keyOf(412000));
    // The ring displays 200030, yet the request below carries 200042. Both are stocked in
    // different amounts, so the counts show which one was spent.
    ASSERT_EQ(ring->getItemId(), 200030);
    ring->onBtn5Click(nullptr, engine::ControlEvent::TouchUpInside);

    const auto sent = controller_testing::queued<DceBaseModify>();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].type(), BaseOp::BoostProduction);
    EXPECT_EQ(sent[0].itemid(), 200042);
    EXPECT_EQ(sent[0].bldid(), keyOf(412000));
    // The item is taken and the effect time set as soon as the request goes out, before an answer:
    // 200042 drops from 3 to 2.
    EXPECT_EQ(ToolNewManager::getInstance()->getToolInfoByIdHandle(200042)->getCNT(), 2);
    EXPECT_EQ(ToolNewManager::getInstance()->getToolInfoByIdHandle(200030)->getCNT(), 1);
    EXPECT_DOUBLE_EQ(mint.effectTime, static_cast<double>(kNow + 86399));

    DseBaseModify refused;
    refused.set_type(BaseOp::BoostProduction);
    // A non-zero result is a refusal. It must undo the early changes: the effect time returns to
    // 0, the item count to 3, and no boost is left waiting.
    refused.set_ret(1307);
    BaseModifyReceive::buildProductSpeedUp(refused, 0);
    EXPECT_DOUBLE_EQ(mint.effectTime, 0);
    EXPECT_EQ(ToolNewManager::getInstance()->getToolInfoByIdHandle(200042)->getCNT(), 3);
    EXPECT_EQ(production_boost::waiting(), 0);
}

TEST_F(RingTest, AGoldBoostNeedsTheGold)
{
    BuildDataInfoFun& farm = building(415000);
    // para3 is the price in gold. With 49 no request is queued; 50, exactly the price, is enough.
    farm.para3 = 50;
    WorldData::shared()->playerInfo.gold = 49;
    ring->doShowHandle(keyOf(415000));
    ring->sureUseIncreated();
    EXPECT_TRUE(controller_testing::queued<DceBaseModify>().empty());

    WorldData::shared()->playerInfo.gold = 50;
    ring->sureUseIncreated();
    const auto sent = controller_testing::queued<DceBaseModify>();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].gold(), 50);
    // The sent boost stays on the waiting list until its answer arrives, so that a refusal could
    // still be undone.
    EXPECT_EQ(production_boost::waiting(), 1);
}

TEST_F(RingTest, TheCollectButtonWakesWhenThereIsSomethingToCollect)
{
    BuildDataInfoFun& farm = building(415000);
    ring->doShowHandle(keyOf(415000));
    ASSERT_FALSE(ring->getButton(4)->isEnabled());
    // With nothing stored, the disabled collect leaves the ring open and sends nothing.
    ring->onBtn4Click(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_TRUE(controller_testing::queued<DceBaseModify>().empty());

    // A harvest stored since: the next refresh enables the button and gives it the food icon.
    farm.store = 100;
    farm.para2 = 1000;
    farm.refreshTime = static_cast<double>(kNow);
    // Guards the setup: without a positive harvest the refresh would have no reason to enable the
    // button.
    ASSERT_GT(FunctionBuildingController::getInstance()->getSpring(keyOf(415000), true), 0);
    ring->refreshTime(0);
    EXPECT_TRUE(ring->getButton(4)->isEnabled());
    // One child shows that the refresh added a single food icon.
    EXPECT_EQ(ring->getIconNode(4)->getChildrenCount(), 1U);
}

TEST_F(RingTest, AHealingHospitalOffersItsSpeedUpInPlaceOfItsWindowButton)
{
    building(411000);
    // The healing job carries no building key; its queue type 6 is what links it to the hospital.
    queue(40006, 6, 600);
    ring->doShowHandle(keyOf(411000));
    EXPECT_EQ(shown(), (std::vector<int>{2, 1})) << "no speed-up item";
    EXPECT_TRUE(arrangedAs({2, 1}));
    EXPECT_FALSE(ring->getButton(3)->isEnabled());

    // The reference is kept so that the count can be lowered later behind the open ring's back.
    ToolDataInfo& speedUp = item(200111, 1, 2, 4);
    ring->doShowHandle(keyOf(411000));
    EXPECT_EQ(shown(), (std::vector<int>{2, 1, 5})) << "with a heal speed-up item";
    EXPECT_TRUE(arrangedAs({2, 1, 5}));
    EXPECT_FALSE(ring->getButton(3)->isEnabled());

    // The last item is used elsewhere while the ring shows it.
    speedUp.setItemCount(0);
    // The refresh must notice the empty stock, hide container 5 and move the remaining two from
    // the places for three to those for two.
    ring->refreshTime(0);
    EXPECT_EQ(shown(), (std::vector<int>{2, 1}));
    EXPECT_TRUE(arrangedAs({2, 1}));
}

TEST_F(RingTest, TheGoldSpeedUpAsksFirstUnlessTheTutorialPointerHasClearedThePrompt)
{
    // A busy keep (its construction) and an idle camp with a training (its work queue).
    building(400000, 10, 4);
    queue(20000, 0, 600, std::to_string(keyOf(400000)));
    building(423000);
    queue(30001, 1, 600);
    // Ample gold, so a missing panel cannot be put down to a price the player is unable to pay.
    WorldData::shared()->playerInfo.gold = 100000;
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    struct Case {
        int type;
        bool prompt;
    };
    for (const Case& c : std::vector<Case>{{400000, true}, {400000, false}, {423000, true}, {423000, false}}) {
        popups->promptFlag = c.prompt;
        ring->doShowHandle(keyOf(c.type));
        ASSERT_GT(ring->getGoldPrice(), 0) << c.type;
        // The top window is noted before the click, so a window that was already open is not
        // mistaken for a new prompt.
        BasePopWindow* before = popups->getCurrentPopupView();
        ring->onBtn1Click(nullptr, engine::ControlEvent::TouchUpInside);
        BasePopWindow* after = popups->getCurrentPopupView();
        auto* panel = after != before ? dynamic_cast<YesNoPanel*>(after) : nullptr;
        EXPECT_EQ(panel != nullptr, c.prompt) << c.type << " prompt " << c.prompt;
        if (panel) {
            // The panel is closed unanswered, which leaves the job running for the next case.
            popups->removePopupView(panel, false, false);
        }
    }
    // The popup manager is a shared instance, so the flag is set back or later tests would go
    // without their prompt.
    popups->promptFlag = true;
}

} // namespace
