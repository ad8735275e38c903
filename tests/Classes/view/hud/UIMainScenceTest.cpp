// The head-up layer on the built "MainUI": the singleton, every bound member, the frame types of full-page windows,
// the resource change tips, the gold count-ups and the stamina ring.
#include "view/hud/UIMainScence.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ToolNewManager.h"
#include "controller/mail/PostController.h"
#include "controller/main/TimerNewManager.h"
#include "controller/quest/MissionController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/StackInfo.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "view/guiExt/BoxBase.h"
#include "view/hud/ActivityCenterIcon.h"
#include "view/hud/UIMainScenceHelpers.h"
#include "view/popup/BasePopWindow.h"
#include "view/popup/mail/MailsPopUpWindow.h"
#include "view/popup/mission/MissionNewWindow.h"
#include "view/popup/troops/MakingSoldierWindow.h"

#include "../../Ext/ContentFixture.h"
#include "../../Ext/GUI/WidgetFixture.h"
#include "../../controller/ControllerFixture.h"

#include "engine/base/ContentGaps.h"
#include "engine/base/Integer.h"
#include "engine/io/FileUtils.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the HUD's arithmetic on its own, then the HUD itself on the built layout. The
// HudCountTest cases call the helpers without a scene. The fixture further down builds the
// singleton from known amounts, puts it into a scene and purges it afterwards. Its tests change
// WorldData or another shared manager, call the HUD or send it a tap, and read the result from the
// HUD's own members. Those managers are shared between tests, so several tests undo their changes
// at the end.
TEST(HudCountTest, StepsHalveLargeGapsAndCountTheLastOnesSingly)
{
    struct Case {
        int64_t shown;
        int64_t target;
        int64_t step;
    };
    // The rows pin the limits between the three step sizes. A gap above 25 is halved (26 gives
    // 13), a gap of 16 to 25 moves by 5, and a gap of 15 or less moves by 1. The sign follows the
    // direction, and a gap of 0 gives 0, which is what ends a count.
    const Case cases[] = {
        {100, 140, 20}, {120, 140, 5},  {125, 140, 1}, {139, 140, 1}, {140, 140, 0}, {140, 100, -20},
        {120, 100, -5}, {115, 100, -1}, {0, 16, 5},    {0, 25, 5},    {0, 26, 13},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(goldCountStep(c.shown, c.target), c.step) << c.shown << " to " << c.target;
    }
    // Replays a whole count and returns its number of steps. The loop ends only when a step is 0,
    // so a step that overshot the target and swung back would hang here instead of failing.
    const auto stepsFrom = [](int64_t shown, int64_t target) {
        int steps = 0;
        for (int64_t step = 0; (step = goldCountStep(shown, target)) != 0; ++steps) {
            shown += step;
        }
        return steps;
    };
    // From 0, one step of 5 leaves a gap of 11, and 11 single steps follow: 12 in all. For 25, two
    // steps of 5 leave 15 single ones, which makes 17.
    EXPECT_EQ(stepsFrom(0, 16), 12);
    EXPECT_EQ(stepsFrom(0, 25), 17);
    // Halving keeps the longest count short: about 27 halvings bring a gap of 2^31 down to roughly
    // 16, and only the small steps remain after that.
    EXPECT_LE(stepsFrom(0, INT32_MAX), 43);
}

TEST(HudCountTest, BarsOfAZeroMaximumShowEmpty)
{
    // The ring fills between 34 and 93 percent rather than 0 and 100, so an empty ring is 34 and a
    // full one 93. An amount above the maximum stays at 93, and a maximum of 0 counts as empty
    // instead of dividing by zero.
    EXPECT_FLOAT_EQ(hud::staminaRingPercent(0, 100), 34);
    EXPECT_FLOAT_EQ(hud::staminaRingPercent(100, 100), 93);
    EXPECT_FLOAT_EQ(hud::staminaRingPercent(150, 100), 93);
    EXPECT_FLOAT_EQ(hud::staminaRingPercent(50, 0), 34);
    // The plain fraction follows the same two rules on a scale of 0 to 1: a zero maximum gives 0,
    // and 20 of 10 is cut to 1.
    EXPECT_FLOAT_EQ(hud::fraction(5, 0), 0);
    EXPECT_FLOAT_EQ(hud::fraction(5, 10), 0.5F);
    EXPECT_FLOAT_EQ(hud::fraction(20, 10), 1);
}

// Fixture that holds one live HUD in a running scene. It reads the HUD's members directly, so
// renaming a member or changing its type breaks these tests at compile time.
class UIMainScenceTest : public testing_widgets::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // Gaps that earlier tests of this process recorded are theirs, and the theme and texts they loaded were
        // their own fixtures: the built ones replace them.
        engine::ContentGaps::clear();
        // The built content has to be on the search path before the theme cache is emptied and the
        // texts and common resources are loaded, or those loads could not find it.
        engine::FileUtils::getInstance().addSearchPath(std::string(RV_TEST_BUILD_DIR) + "/content");
        engine::LayoutReader::purgeThemeCache();
        RegionalController::shared()->setLang("en");
        RegionalController::shared()->loadLanguageINI();
        RVReloadRes::load_common_resource();
        // Every test's clock starts at the same second: the last tap that an earlier test left on record would make
        // this one's first tap a repeat, so the record goes.
        TimerNewManager::purgeData();
        WorldData* world = WorldData::shared();
        // The amounts are set before the HUD is created, so its first display already shows them.
        // Tests rely on these starting values, for example wood at 1000 and gold at 500.
        world->playerInfo.gold = 500;
        world->resources.wood = 1000;
        world->resources.food = 2000;
        UIMainScence::creatInstance();
        hud = UIMainScence::getInstance();
        // A fatal failure here makes the test framework skip the test body, so no test runs with a
        // null HUD. TearDown still runs.
        ASSERT_NE(hud, nullptr);
        // Entering the scene is part of the setup: from here on the HUD takes touches, and its
        // activity column gets the activity centre.
        scene->addChild(hud);
    }

    void TearDown() override
    {
        // The HUD goes first, while the world data it displays still exists. The base fixture is
        // taken down last.
        UIMainScence::purgeData();
        WorldData::clearData();
        WidgetTest::TearDown();
    }

    // Counts the tips as children of the fly node. Tips from an earlier change count too, so a
    // test empties the node before each change it measures.
    size_t tipsFlown() const { return hud->m_flyTipNode->getChildrenCount(); }

    // Returns an empty string for a null node or one that is not an RVLabel, so a missing label
    // shows up as a failed text comparison and not as a crash.
    static std::string textOf(engine::Node* node)
    {
        auto* label = dynamic_cast<RVLabel*>(node);
        return label ? label->getString() : "";
    }

    // Drives the scheduler by hand in frames of 1/48 second, so counts run without waiting for
    // real time. A call with 3 makes about 144 updates.
    void step(float seconds)
    {
        constexpr float kFrame = 1.0F / 48;
        for (float t = 0; t < seconds; t += kFrame) {
            engine::Director::getInstance().getScheduler().update(kFrame);
        }
    }

    UIMainScence* hud = nullptr;
};

TEST_F(UIMainScenceTest, OneInstanceLivesUntilItIsPurged)
{
    EXPECT_TRUE(WorldData::shared()->isMainUiCreated);
    // A second creation must keep the existing instance, so the pointer taken in SetUp stays the
    // current one.
    UIMainScence::creatInstance();
    EXPECT_EQ(UIMainScence::getInstance(), hud);
    UIMainScence::purgeData();
    EXPECT_EQ(UIMainScence::getInstance(), nullptr);
    EXPECT_FALSE(WorldData::shared()->isMainUiCreated);
    // Purging without an instance must change nothing. TearDown depends on this, since it purges
    // once more after this test.
    UIMainScence::purgeData();
    EXPECT_FALSE(WorldData::shared()->isMainUiCreated);
}

TEST_F(UIMainScenceTest, TheLayoutGivesEveryMemberAndTheBarShowsTheAmounts)
{
    // The casts bring the raw member pointers to the same type as the getObject() results, which a
    // braced list in a range loop needs.
    for (engine::Node* node :
         {hud->m_mainControlNode.getObject(), hud->m_upNode.getObject(), hud->m_UserNode.getObject(),
          hud->m_uiTitle.getObject(), hud->m_bottomNode.getObject(), hud->m_worldUINode.getObject(),
          static_cast<engine::Node*>(hud->m_leftBar9Spr), static_cast<engine::Node*>(hud->m_popupReturnBtn),
          static_cast<engine::Node*>(hud->m_goldBuyBtn), static_cast<engine::Node*>(hud->m_chatBG),
          static_cast<engine::Node*>(hud->m_messageText), static_cast<engine::Node*>(hud->m_power),
          static_cast<engine::Node*>(hud->m_vipText), static_cast<engine::Node*>(hud->m_expBar),
          hud->m_activityEntryNode.getObject(), hud->m_jianbaoNode.getObject()}) {
        EXPECT_NE(node, nullptr);
    }
    // Each gap recorded while the HUD was built becomes its own non-fatal failure, so a single run
    // lists them all with kind, name and place.
    for (const engine::ContentGap& gap : engine::ContentGaps::all()) {
        ADD_FAILURE() << gap.kind << " " << gap.name << " " << gap.where;
    }
    // Wood and food are shortened to thousands, while gold is written out in full.
    EXPECT_EQ(textOf(hud->m_wood), "1.0K");
    EXPECT_EQ(textOf(hud->m_food), "2.0K");
    EXPECT_EQ(textOf(hud->m_gold), "500");
}

TEST_F(UIMainScenceTest, FrameTypesShowTheirGroups)
{
    // The frames are switched one after another on the same HUD, so each call must also undo what
    // the one before it hid or showed. Type 18 hides the gold node, for example, and type 4 has to
    // bring it back.
    hud->showPopupViewWithType(0);
    EXPECT_TRUE(hud->m_uiTitle->isVisible());
    EXPECT_TRUE(hud->m_popupReturnBtn->isVisible());
    EXPECT_FALSE(hud->m_mainControlNode->isVisible());
    EXPECT_FALSE(hud->topRightButton->isVisible());

    hud->showPopupViewWithType(18);
    EXPECT_TRUE(hud->topRightButton->isVisible());
    EXPECT_FALSE(hud->m_goldNode->isVisible());
    EXPECT_TRUE(hud->m_bottomNode->isVisible());

    hud->showPopupViewWithType(4);
    EXPECT_FALSE(hud->m_leftBar9Spr->isVisible());
    EXPECT_TRUE(hud->m_goldNode->isVisible());
    // Batch mode is switched on just before the call, so finding it off afterwards shows that the
    // frame change ended it.
    PostController::getInstance()->setBatchMode(true);
    hud->showPopupViewWithType(3);
    EXPECT_TRUE(hud->m_leftBar9Spr->isVisible()) << "type 3 goes on as type 4 but keeps the side bars";
    EXPECT_FALSE(PostController::getInstance()->isBatchMode()) << "the mail frame leaves batch selection";
    // The bottom node is raised by 62 from its stored resting height, not from wherever it
    // currently stands.
    EXPECT_FLOAT_EQ(hud->m_bottomNode->getPositionY(), hud->m_bottomNodeY + 62);

    hud->showPopupViewWithType(15);
    EXPECT_EQ(hud->m_topRightMode, 15);
    EXPECT_FALSE(hud->m_gold->isVisible());
    // Runs straight after type 15, which set the mode and hid the gold label, so both must come
    // back through the reset alone.
    hud->showPopupViewWithType(-4);
    EXPECT_EQ(hud->m_topRightMode, 0) << "an unknown type applies the common reset only";
    EXPECT_TRUE(hud->m_gold->isVisible());
    EXPECT_FALSE(hud->m_bottomNode->isVisible());

    hud->showMainCastleScene();
    EXPECT_TRUE(hud->m_mainControlNode->isVisible());
    EXPECT_FALSE(hud->m_uiTitle->isVisible());
}

TEST_F(UIMainScenceTest, TheTalentResetFrameShowsAnItemWithoutItsPictureAsTheNoIconPicture)
{
    // No sheet holds the reset item's picture here: it shows as the no-icon picture, not as a white square.
    ASSERT_NE(RVReloadRes::get_sf("no_iconFlag.png"), nullptr);
    // Gives the player one of the reset item, the number the white label is expected to show.
    ToolNewManager::getInstance()->getToolInfoByIdHandle(200040)->setCNT(1);
    hud->showPopupViewWithType(13);
    const auto& icons = hud->m_talentResetIconNode->getChildren();
    ASSERT_FALSE(icons.empty());
    // The newest child is the icon that this frame change added.
    auto* icon = dynamic_cast<engine::Sprite*>(icons.back());
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isFrameDisplayed(RVReloadRes::get_sf("no_iconFlag.png")));
    EXPECT_EQ(textOf(hud->m_goldWhiteLabel), "1");
    // The tool data is shared, so the changed count is dropped before another test can read it.
    ToolNewManager::purgeToolData();
}

TEST_F(UIMainScenceTest, TheReturnRecordOpensNothingForAnUnknownTypeAndIsCleared)
{
    // Fills the whole record with a type that matches no window. The notification must use the
    // record up all the same, or a later one would act on stale values.
    hud->setReturnPopViewType(99);
    hud->setReturnPopViewParam(7, 8);
    hud->setReturnPopViewEnable(true);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "msg_change_pop_layer_open_ori");
    EXPECT_FALSE(PopupWindowManager::getInstance()->hasPopView());
    EXPECT_FALSE(hud->m_returnPopViewEnable);
    EXPECT_EQ(hud->m_returnPopViewType, 0);
}

TEST_F(UIMainScenceTest, TheReturnButtonLeavesTheMailboxAndTheTrainingTimerForTheCity)
{
    constexpr int kNow = 1'000'000;
    WorldData* world = WorldData::shared();
    world->setsWorldsTime(kNow, 0);
    // The soldier's end time and the queue entry agree on 100 after the present, and the entry
    // began 100 before it, so the training is halfway through when the window opens.
    world->soldierKinds["10001"].trainEndTime = kNow + 100;
    stackInfo& job = world->queues[42];
    job.qid = 42;
    job.type = 1;
    job.startTime = kNow - 100;
    job.updateTime = kNow + 100;
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    // Each row builds its window only when its turn comes, and lists the guide posts expected from
    // the click in order. The training window posts one of its own after the common one.
    const struct {
        const char* what;
        std::function<BasePopWindow*()> make;
        std::vector<std::string> guides;
    } cases[] = {
        {"mailbox", [] { return MailsPopUpWindow::create(1); }, {"SC2_out"}},
        {"training timer",
         [&job] { return MakingSoldierWindow::create("10001", job, 423000001); },
         {"SC2_out", "SO_back"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A plain window lies underneath, so the test can tell leaving for the city from merely
        // going back one page.
        popups->addPopupInView(BasePopWindow::create(), true);
        BasePopWindow* top = c.make();
        ASSERT_NE(top, nullptr);
        popups->addPopupInView(top, true);
        ASSERT_EQ(popups->getCurrentPopupView(), top);
        // Recording starts after both windows are open, so only the click's posts are compared.
        controller_testing::PostRecorder posts({"guide_index_change"});
        hud->dealPopViewReturnClick(nullptr, engine::ControlEvent::TouchUpInside);
        EXPECT_FALSE(popups->hasPopView()) << "no page below comes back";
        std::vector<std::string> guides;
        for (const auto& post : posts.posts) {
            guides.push_back(dynamic_cast<engine::String*>(post.object)->getCString());
        }
        EXPECT_EQ(guides, c.guides);
        // The checks above do not stop the test, so a window left over from a failed case is
        // removed before the next one.
        popups->removeAllPopupView();
    }
    // Cleared only after the loop, because the training case refers to this queue entry.
    world->queues.clear();
    world->soldierKinds.clear();
}

TEST_F(UIMainScenceTest, ResourceChangesFlyTheirTips)
{
    ShortageInfo& res = WorldData::shared()->resources;
    struct Case {
        const char* what;
        int wood;
        int silver;
        int food;
        size_t tips;
    };
    // Each row is added to the running totals, so the HUD is tested on the difference from the
    // last refresh. Wood goes 1000, 1120, 1000. Silver needs a fall of at least two for a tip, and
    // silver rising together with food gives one tip in all.
    const Case cases[] = {
        {"wood rises", 120, 0, 0, 1},
        {"wood falls", -120, 0, 0, 1},
        {"silver rises alone", 0, 50, 0, 1},
        {"silver rises beside food", 0, 50, 10, 1},
        {"silver falls by one", 0, -1, 0, 0},
        {"silver falls by two", 0, -2, 0, 1},
        {"food falls without pending production", 0, 0, -5, 0},
    };
    // This counter lives in a shared controller. It is zeroed so that the fall in food has no
    // pending production behind it and flies no tip.
    FunctionBuildingController::getInstance()->foodChangeSincePost = 0;
    for (const Case& c : cases) {
        hud->m_flyTipNode->removeAllChildren();
        res.wood += c.wood;
        res.silver += c.silver;
        res.food += c.food;
        hud->refreshCityRes(nullptr);
        EXPECT_EQ(tipsFlown(), c.tips) << c.what;
    }
    hud->m_flyTipNode->removeAllChildren();
    res.wood += 500;
    // Passing a boolean object instead of null silences the tips, but the label must still follow
    // the new total of 1500.
    hud->refreshCityRes(engine::Bool::create(true));
    EXPECT_EQ(tipsFlown(), 0U) << "a boolean object refreshes without tips";
    EXPECT_EQ(textOf(hud->m_wood), RV_ITOA_K(res.wood));
}

TEST_F(UIMainScenceTest, SpendingTheLastGoldCountsDownToZero)
{
    WorldData::shared()->playerInfo.gold = 0;
    // Zero must count as a real target and not as a missing value: the display starts at 500 and
    // has to run all the way down.
    hud->dealRefreshResStatus();
    step(3);
    EXPECT_EQ(textOf(hud->m_gold), "0");
    // The text, the counter's value and both running flags are checked, because a count that shows
    // the right number could still be going.
    EXPECT_EQ(hud->m_goldCounter->getShownValue(), 0);
    EXPECT_FALSE(hud->m_goldAnimating);
    EXPECT_FALSE(hud->m_goldCounter->isCounting());

    hud->updatePlayerGold(1234567);
    step(3);
    EXPECT_EQ(textOf(hud->m_gold), "1,234,567");
    EXPECT_EQ(hud->m_goldCounter->getShownValue(), 1234567);
}

TEST_F(UIMainScenceTest, TapsReachTheBarsElementsAndLeaveTheCityBelow)
{
    // The HUD takes its touches while it is in the scene; a layer under it takes what the HUD leaves.
    struct Catcher : engine::Layer {
        bool onTouchBegan(engine::Touch*, engine::TouchEvent*) override
        {
            ++began;
            return true;
        }
        int began = 0;
    };
    auto* below = new Catcher();
    below->init();
    below->autorelease();
    scene->addChild(below, -1);
    // The catcher claims and swallows each touch that gets to it, so its counter tells whether the
    // HUD let the touch through.
    touches().addTargetedDelegate(below, 10, true);

    // A node's position is given in its parent's space, so the parent does the conversion. The
    // result is the node's anchor point on the screen.
    const auto centreOf = [](engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    };
    const engine::Vec2 store = centreOf(hud->m_store);
    down(store);
    // Read between press and release, while the HUD still holds the element it picked.
    EXPECT_EQ(hud->m_touchTarget, 16) << "the shop button";
    up(store);
    EXPECT_EQ(below->began, 0);
    // The shop's tap opened the store; it goes again so that the city and the bars are bare.
    PopupWindowManager::getInstance()->removeAllPopupView();

    const engine::Size screen = engine::Director::getInstance().getWinSize();
    const engine::Vec2 ground(screen.width / 2, screen.height / 2);
    down(ground);
    up(ground);
    // The counter has run since the shop tap, which added nothing, so 1 means that exactly this
    // tap came through.
    EXPECT_EQ(below->began, 1) << "a tap on the open city is the city's";

    // A touch that slides away from the wood bar does nothing, and its highlight stays until a tap ends on it.
    const engine::Vec2 wood = centreOf(hud->m_woodBarNode);
    down(wood);
    EXPECT_EQ(hud->m_touchTarget, 9);
    EXPECT_NE(hud->m_woodBarNode->getChildByTag(hud::kHighlightTag), nullptr);
    // The release lands 60 points below the press, off the bar.
    up(wood + engine::Vec2(0, -60));
    EXPECT_NE(hud->m_woodBarNode->getChildByTag(hud::kHighlightTag), nullptr);
    touches().removeDelegate(below);
}

TEST_F(UIMainScenceTest, OnTheAchievementChannelTheTargetButtonOpensThePlatformsAchievements)
{
    auto recorder = std::make_unique<testing_content::RecordingJavaBridge>();
    // The bridge takes ownership of the recorder, so a plain pointer is kept to read its calls.
    testing_content::RecordingJavaBridge* java = recorder.get();
    engine::JavaBridge::set(std::move(recorder));
    WorldData::shared()->channelId = MissionController::kAchievementChannel;
    const engine::Vec2 target = hud->m_questBG2->getParent()->convertToWorldSpace(hud->m_questBG2->getPosition());
    down(target);
    EXPECT_EQ(hud->m_touchTarget, 8);
    up(target);
    EXPECT_NE(dynamic_cast<MissionNewWindow*>(PopupWindowManager::getInstance()->getCurrentPopupView()), nullptr);
    // The button does both things: it opens the mission window and calls the platform once.
    EXPECT_EQ(java->callsOf("openAchievements").size(), 1U);
    PopupWindowManager::getInstance()->removeAllPopupView();
    // Resetting the bridge gives up the recorder, so its calls have to be read before this line.
    engine::JavaBridge::set(nullptr);
}

TEST_F(UIMainScenceTest, TheActivityColumnAnswersThroughEachIconsTouchArea)
{
    ActivityCenterIcon* centre = nullptr;
    for (engine::Node* child : hud->m_activityVBox->getChildren()) {
        // Keeps the first match and passes over later ones.
        centre = centre ? centre : dynamic_cast<ActivityCenterIcon*>(child);
    }
    ASSERT_NE(centre, nullptr) << "entering the scene puts the activity centre in the column";
    engine::Node* area = centre->getTouchNode();
    ASSERT_NE(area, nullptr);
    // The middle is worked out in the area's own space, so the tap hits it wherever the column has
    // placed the icon.
    const engine::Vec2 middle =
        area->convertToWorldSpace(engine::Vec2(area->getContentSize().width / 2, area->getContentSize().height / 2));

    down(middle);
    EXPECT_EQ(hud->m_touchTarget, 44) << "the activity centre";
    up(middle);
    // The tap opened the events list; the column answers again once it is closed.
    PopupWindowManager::getInstance()->removeAllPopupView();

    // An activity-centre icon under another tag still takes the touch, for nothing.
    struct Catcher : engine::Layer {
        bool onTouchBegan(engine::Touch*, engine::TouchEvent*) override
        {
            ++began;
            return true;
        }
        int began = 0;
    };
    auto* below = new Catcher();
    below->init();
    below->autorelease();
    scene->addChild(below, -1);
    touches().addTargetedDelegate(below, 10, true);
    // The HUD recognises the centre by its tag as well as its type: under tag 7 no target is set,
    // yet the touch must not fall through to the city.
    centre->setTag(7);
    down(middle);
    EXPECT_EQ(hud->m_touchTarget, 0);
    up(middle);
    EXPECT_EQ(below->began, 0) << "the HUD keeps the touch";
    // The real tag returns before the last check. With tag 7 still in place, that check would pass
    // without proving anything about the touch area.
    centre->setTag(1002);
    touches().removeDelegate(below);

    // Outside its touch area the icon's own box is not the activity centre.
    const engine::Vec2 beside = area->convertToWorldSpace(engine::Vec2(-4, -4));
    down(beside);
    EXPECT_NE(hud->m_touchTarget, 44);
    up(beside);
}

} // namespace
