// The snowball stage without a server: the count-down text and its unit, empty and last-level data, the buttons'
// checks, a throw that is never answered, the flight's curve and its straight fallback, and the throw animation's
// texts, multiplier and end for gold and resource throws.
#include "../../../controller/ItemFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "controller/event/MovementController.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/movement/SnowBallMovementWindowPopUp.h"

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"

#include <cmath>
#include <string>

namespace {

// Drives the snowball window through its public handlers and reads the result back from its
// labels, buttons and nodes. Each test sets the fields of the shared ChristmasMovementController,
// opens a window on them, and then either posts kRefresh or calls a button handler with a null
// sender. The run helper moves time on, so that count-downs, waits and flights can pass. A server
// answer is played by calling callCmdBackSuccess by hand; leaving that call out makes a throw that
// is never answered.
class SnowballWindowTest : public testing_items::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // The keys behind the fixture's own texts are the ones the tests compare, such as 101340
        // for the buy question and 220172 for a missing resource. The file has to be written
        // before loadLanguageINI below reads it.
        writeFile("regional/language_en.ini", std::string(testing_items::kTexts) +
                                                  "101301=Throws left:\n101302=Ends in\n101303=Exp per hit\n"
                                                  "101304=Buy\n101329=Throw x{0}\n107054={0} EXP\n103005=d\n"
                                                  "220172=Too little\n101340=Buy one?\n");
        RegionalController::shared()->loadLanguageINI();
        writeBitmapFont("Font/RV_PVE_Fnt.fnt");
        writeBitmapFont("Font/RV_BOSS_Fnt.fnt");
        std::string slots;
        // Five slots stand 50 apart: slot 1 at x = 380, slot 2 at 430, slot 5 at 580. One slot
        // stands for one level, so the loops over getBallNode run from 1 to 5.
        for (int k = 1; k <= 5; ++k) {
            slots += "<node name=\"m_ballNode" + std::to_string(k) + "\" at=\"" + std::to_string(330 + 50 * k) +
                     " 0\" size=\"0 0\"/>";
        }
        // The window finds its parts by these names, so a renamed node here has to match the name
        // in the window's code. m_rewardNode starts without children, which lets the tests count
        // what a throw adds to it.
        writeLayout("SnowBallMovementView", R"(<layout size="640 852">
  <RVLabel name="m_leftTimeTitleLabel" at="36 806"/><RVLabel name="m_leftTimeLabel" at="604 806"/>
  <RVLabel name="m_expTitleLabel" at="36 764"/><RVLabel name="m_expLabel" at="604 764"/>
  <sprite name="m_ExpSpr"/><RVLabel name="m_leftThrowCountLabel" at="36 722"/>
  <node at="0 206" size="640 470">)" + slots +
                                                R"(
    <node name="m_snowManNode" at="420 380" size="0 0"/><node name="m_targetNode" at="420 390" size="0 0"/>
    <node name="m_throwBallNode" at="380 0" size="0 0"/><node name="m_rewardNode" at="150 380" size="0 0"/>
    <RVLabelBMFont name="m_rewardTxt1" fntFile="Font/RV_B.fnt"/><RVLabelBMFont name="m_rewardTxt2" fntFile="Font/RV_B.fnt"/>
    <RVLabelBMFont name="m_rewardTxt3" fntFile="Font/RV_B.fnt"/>
  </node>
  <node name="m_daijiNode" size="0 0"/><node name="m_beijiNode" size="0 0"/>
  <RVLabel name="m_buyBtnName"/><button name="m_buyBtn" at="112 82" anchor="0.5" size="188 64" on="onClickBuyBtn"/>
  <node name="m_buyNode" size="0 0"><RVLabel name="m_buyBtnGoldNum"/></node>
  <RVLabel name="m_resThrowBtnName"/><button name="m_resThrowBtn" at="320 82" anchor="0.5" size="188 64"/>
  <sprite name="m_resourceSprite"/><RVLabel name="m_throwBtnResNum"/>
  <RVLabel name="m_goldThrowBtnName"/><button name="m_goldThrowBtn" at="528 82" anchor="0.5" size="188 64"/>
  <RVLabel name="m_throwBtnGoldNum"/>
</layout>)");
    }

    void TearDown() override
    {
        // The controller is a singleton that outlives the window. Without the purge the next test
        // would open on this test's level and throws, and the test of empty data relies on finding
        // none.
        ChristmasMovementController::purgeChristMovementData();
        ItemTest::TearDown();
    }

    static ChristmasMovementController& snow() { return *ChristmasMovementController::getInstance(); }

    /// Level 3 with a day and more to go, 6 of 10 throws, a gold throw of three balls.
    static void fill()
    {
        ChristmasMovementController& data = snow();
        data.snowStage = 3;
        // The clock counts seconds while the stage end is held in milliseconds, hence the factor.
        // With 100 seconds left the label reads 00:01:40.
        data.snowStageEnd = (WorldNewManager::getTime() + 100) * 1000.0;
        // 4 used of 10 leaves the 6/10 that the throw label shows.
        data.usedThrows = 4;
        data.totalThrows = 10;
        data.goldThrowBallCount = 3;
        data.goldThrowPrice = 120;
        data.buyBallPrice = 50;
        data.priceType = 4;
        data.throwResCost = 2000;
        data.hitExp = 12500;
        WorldData::shared()->playerInfo.gold = 5000;
    }

    SnowBallMovementWindowPopUp* open()
    {
        SnowBallMovementWindowPopUp* window = SnowBallMovementWindowPopUp::create();
        // EXPECT and not ASSERT, because ASSERT returns from the function without a value and this
        // one has to return the window.
        EXPECT_NE(window, nullptr);
        // The window goes straight into the scene and not through the popup manager, so
        // removeAllPopupView does not take it away; a test that opens several windows removes them
        // itself.
        scene->addChild(window);
        return window;
    }

    // A missing label gives a text of its own, so the comparison fails with a readable message
    // instead of a crash, and a missing label is not mistaken for an empty one.
    static std::string text(RVLabel* label) { return label ? label->getString() : "<none>"; }
    static std::string text(RVLabelBMFont* label) { return label ? label->getString() : "<none>"; }
};

TEST_F(SnowballWindowTest, TheCountDownShowsDaysOnlyWhenThereAreAny)
{
    EXPECT_EQ(SnowBallMovementWindowPopUp::getTimeInfoStr(0), "00:00:00");
    // 97389 less one day of 86400 leaves 10989 seconds: 3 hours, 3 minutes and 9 seconds. The next
    // value, 86399, is one second short of a day and shows no day part.
    EXPECT_EQ(SnowBallMovementWindowPopUp::getTimeInfoStr(97389), "1d 03:03:09");
    EXPECT_EQ(SnowBallMovementWindowPopUp::getTimeInfoStr(86399), "23:59:59");
    EXPECT_EQ(SnowBallMovementWindowPopUp::getTimeInfoStr(864000), "10d 00:00:00");
}

TEST_F(SnowballWindowTest, TheStageEndIsKeptInMillisecondsAndAPassedEndAsksForData)
{
    fill();
    SnowBallMovementWindowPopUp* window = open();
    EXPECT_EQ(text(window->getLeftThrowCountLabel()), "Throws left: 6/10");
    EXPECT_EQ(text(window->getExpLabel()), "12,500 EXP");
    // The time label is read after a little more than a second of running, and the wait is
    // repeated below once the stage end has changed.
    run(1.05F);
    EXPECT_EQ(text(window->getLeftTimeLabel()), "00:01:40");
    EXPECT_TRUE(window->getBuyButton()->isEnabled());
    // The slot of the level may also hold its particles: count the balls themselves.
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
    // The new texture starts with one reference and the RefPtr adds its own. Giving up the first
    // leaves the RefPtr as the test's single owner.
    texture->release();
    texture->initWithImage(engine::Image(2, 2, std::vector<uint8_t>(2 * 2 * 4, 255)));
    // The frame has to be in the cache under this name before the refresh below, since the
    // window's balls are recognised by the frame they display.
    engine::SpriteFrameCache::getInstance().addSpriteFrame(
        engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, 2, 2)), "Christmas_event_snowball.png");
    window->refreshMovementShow();
    const engine::SpriteFrame* ball = RVReloadRes::get_sf("Christmas_event_snowball.png");
    ASSERT_NE(ball, nullptr);
    // Counts the children that are sprites showing the ball's frame; a child of another type or
    // with another picture adds nothing.
    const auto ballsIn = [ball](engine::Node* slot) {
        size_t count = 0;
        for (engine::Node* child : slot->getChildren()) {
            const auto* sprite = dynamic_cast<engine::Sprite*>(child);
            count += sprite && sprite->isFrameDisplayed(ball) ? 1 : 0;
        }
        return count;
    };
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_EQ(ballsIn(window->getBallNode(slot)), 1U) << "a ball in each slot up to the level: " << slot;
    }
    // Level 3 fills slots 1 to 3, so the slot after it has no child at all, neither ball nor
    // particles.
    EXPECT_EQ(window->getBallNode(4)->getChildrenCount(), 0U);

    // Any value but 0 would do: it shows that the 0 found afterwards was written by the window
    // when the stage ran out.
    snow().snowRequestValue = 7;
    snow().snowStageEnd = (WorldNewManager::getTime() - 1) * 1000.0;
    run(1.05F);
    EXPECT_FALSE(window->isTimerRunning());
    EXPECT_EQ(snow().snowRequestValue, 0) << "a passed stage asks for the next";
    EXPECT_EQ(text(window->getLeftTimeLabel()), "00:01:40") << "the label keeps its last text";
}

TEST_F(SnowballWindowTest, EmptyDataDisablesEverythingAndTheLastLevelStopsBuying)
{
    // Nothing has been filled in yet, so the window opens on the purged controller.
    SnowBallMovementWindowPopUp* window = open();
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(window->getBallNode(k)->getChildrenCount(), 0U);
    }
    EXPECT_FALSE(window->getBuyButton()->isEnabled());
    EXPECT_FALSE(window->getResThrowButton()->isEnabled());
    EXPECT_FALSE(window->getGoldThrowButton()->isEnabled());

    fill();
    // Changing the controller does not touch an open window by itself; the notice makes it read
    // the new values.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        SnowBallMovementWindowPopUp::kRefresh);
    ASSERT_TRUE(window->getBuyButton()->isEnabled()) << "a level below the last can buy";
    snow().snowStage = 5;
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        SnowBallMovementWindowPopUp::kRefresh);
    run(1.05F);
    // The stage end is still 100 seconds ahead, so the zero comes from the last level and not from
    // the time.
    EXPECT_EQ(text(window->getLeftTimeLabel()), "00:00:00");
    EXPECT_FALSE(window->getBuyButton()->isEnabled()) << "the last level buys no more";
    EXPECT_TRUE(window->getGoldThrowButton()->isEnabled());
}

TEST_F(SnowballWindowTest, ThrowsCheckTheirPriceAndAnUnansweredThrowFreesTheButtons)
{
    fill();
    // Type 0 is checked against the player's stock, which does not cover the cost of 2000. The
    // throw is refused with a hint before it becomes busy.
    snow().priceType = 0;
    SnowBallMovementWindowPopUp* window = open();
    window->dealThrowBall(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_FALSE(window->isThrowBusy()) << "too little of the throw's resource";
    EXPECT_EQ(hints(), std::vector<std::string>{"Too little"});

    // The gold throw costs 120, so 100 is not enough.
    WorldData::shared()->playerInfo.gold = 100;
    window->onUseGoldBall(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_FALSE(window->isThrowBusy()) << "too little gold";

    snow().priceType = 4;
    window->dealThrowBall(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_TRUE(window->isThrowBusy()) << "a type of 4 or more has no resource check";
    EXPECT_TRUE(window->hasWaitingPanels());
    // The controller now says that all ten throws are used, but the busy window must keep showing
    // the old count until the throw is over.
    snow().usedThrows = 10;
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        SnowBallMovementWindowPopUp::kRefresh);
    EXPECT_EQ(text(window->getLeftThrowCountLabel()), "Throws left: 6/10") << "a refresh during a throw is dropped";

    // One second past the wait the window frees itself. It also catches up with the data whose
    // refresh it dropped, without a second notice: 10 less 10 gives 0/10.
    run(SnowBallMovementWindowPopUp::kThrowWaitSeconds + 1);
    EXPECT_FALSE(window->isThrowBusy());
    EXPECT_FALSE(window->hasWaitingPanels());
    EXPECT_EQ(text(window->getLeftThrowCountLabel()), "Throws left: 0/10");
    EXPECT_FALSE(window->getResThrowButton()->isEnabled()) << "all throws used";
}

// The buy flag is a number: 1 buys free and at once; any other non-zero value skips the question but not the gold.
TEST_F(SnowballWindowTest, TheBuyFlagSkipsTheQuestionWhenSetButOnlyOneMakesTheBuyFree)
{
    // A buy costs 50, so 5000 gold covers it and 10 does not. Flag 1 with 10 gold still goes out,
    // because that buy is free.
    const struct {
        int32_t flag;
        int64_t gold;
        bool priceShown;
        bool asked;   // the question comes before the buy
        bool waiting; // the buy goes out under its waiting panel
    } cases[] = {
        {0, 5000, true, true, false},
        {1, 10, false, false, true},
        {2, 5000, true, false, true},
        {2, 10, true, false, false}, // no question, and too little gold: the store's hint instead of the buy
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flag " << c.flag << ", gold " << c.gold);
        fill();
        snow().freeBuyFlag = c.flag;
        // Set after fill, which puts the gold back to 5000 for each row.
        WorldData::shared()->playerInfo.gold = c.gold;
        SnowBallMovementWindowPopUp* window = open();
        EXPECT_EQ(window->getBuyNode()->isVisible(), c.priceShown);
        window->onBuySnowBall(nullptr, engine::ControlEvent::TouchUpInside);
        EXPECT_EQ(window->hasWaitingPanels(), c.waiting);
        // The question and the store's hint are both YesNoPanels, so the message tells them apart.
        auto* panel = dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView());
        const bool asked = panel && panel->getMessageLabel()->getString() == "Buy one?";
        EXPECT_EQ(asked, c.asked);
        // A panel is expected when the player is asked or when no buy goes out. For the four rows
        // that gives yes, no, no, yes.
        EXPECT_EQ(panel != nullptr, c.asked || !c.waiting) << "the question or the store's hint";
        popups().removeAllPopupView();
        window->removeFromParent();
        // Lets the wait of a buy that went out end before the next row opens its window.
        run(SnowBallMovementWindowPopUp::kThrowWaitSeconds + 1);
    }
}

TEST_F(SnowballWindowTest, AThrowAfterABuyWaitsItsOwnFullTime)
{
    fill();
    snow().freeBuyFlag = 1;
    SnowBallMovementWindowPopUp* window = open();
    window->onBuySnowBall(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_TRUE(window->hasWaitingPanels()) << "the buy waits under its panel";

    // With a wait of W, the buy starts at 0 and the throw at W/2. The next check comes at W + 1,
    // after the buy's wait but inside the throw's, and the last one at 1.5 W + 1, after both.
    constexpr float kLater = SnowBallMovementWindowPopUp::kThrowWaitSeconds / 2;
    run(kLater);
    window->onUseGoldBall(nullptr, engine::ControlEvent::TouchUpInside);
    ASSERT_TRUE(window->isThrowBusy());
    run(SnowBallMovementWindowPopUp::kThrowWaitSeconds - kLater + 1);
    EXPECT_TRUE(window->isThrowBusy()) << "the buy's wait does not cut the throw's short";
    EXPECT_TRUE(window->hasWaitingPanels());
    run(kLater);
    EXPECT_FALSE(window->isThrowBusy());
    EXPECT_FALSE(window->hasWaitingPanels());
}

TEST_F(SnowballWindowTest, TheFlightEndsOnTheTargetAndFliesStraightWithoutACurve)
{
    // Start and target both lie right of x = 250, so a straight flight would not come near that
    // line; the smallest x shows that the ball swings out to the left first.
    const auto curved = SnowBallMovementWindowPopUp::flightPoints(430, 0, 420, 390);
    EXPECT_EQ(curved.back(), engine::Vec2(420, 390));
    float leftmost = 1000;
    for (const engine::Vec2& point : curved) {
        leftmost = std::min(leftmost, point.x);
    }
    EXPECT_NEAR(leftmost, 250, 2) << "the curve turns on the line x = 250";

    struct Case {
        float sx, sy, tx, ty;
    };
    // 4·Sx − 1000 = 0, Ty = 0, and a negative D.
    for (const Case& c : {Case{250, 0, 420, 390}, Case{400, 0, 420, 0}, Case{20, 0, -200, 390}}) {
        const auto points = SnowBallMovementWindowPopUp::flightPoints(c.sx, c.sy, c.tx, c.ty);
        for (size_t i = 0; i < points.size(); ++i) {
            // The list leaves out the start: of n points the first is 1/n of the way along and the
            // last is the target. Half way from (250, 0) to (420, 390) is (335, 195).
            const float share = static_cast<float>(i + 1) / points.size();
            EXPECT_NEAR(points[i].x, c.sx + (c.tx - c.sx) * share, 0.01) << c.sx << " point " << i;
            EXPECT_NEAR(points[i].y, c.sy + (c.ty - c.sy) * share, 0.01) << c.sx << " point " << i;
        }
    }
}

TEST_F(SnowballWindowTest, AGoldThrowFliesItsBallsAndShowsTheMultiplier)
{
    fill();
    // Level 4 multiplies by five: the multiplier follows the level, not the three balls of the throw.
    snow().snowStage = 4;
    SnowBallMovementWindowPopUp* window = open();
    window->onUseGoldBall(nullptr, engine::ControlEvent::TouchUpInside);
    ASSERT_TRUE(window->isThrowBusy());
    // Plays the server's answer, which starts the flight. The checks that follow depend on the
    // time since this call: 1.2, 2.2 and 3.2 seconds.
    window->callCmdBackSuccess(nullptr);
    run(1.2F);
    EXPECT_EQ(window->getThrowMode(), SnowBallMovementWindowPopUp::kGoldThrowMode);
    // The pose on show is the snowman node's first child, here the hit pose once the first ball
    // has landed.
    EXPECT_EQ(window->getSnowManNode()->getChildren().front(), window->getHitPose());
    EXPECT_EQ(text(window->getRewardText(1)), "EXP:12,500") << "the first of three balls";
    EXPECT_EQ(text(window->getRewardText(2)), "");
    run(1.0F);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(text(window->getRewardText(i)), "EXP:12,500") << i;
    }
    EXPECT_FALSE(window->isThrowBusy());
    EXPECT_EQ(window->getGoldBallFlag(), 0);
    EXPECT_FALSE(window->hasWaitingPanels());
    // The reward texts are not children of this node, so its one child is the multiplier.
    ASSERT_EQ(window->getRewardNode()->getChildrenCount(), 1U);
    auto* multiplier = dynamic_cast<RVLabelBMFont*>(window->getRewardNode()->getChildren().front());
    ASSERT_NE(multiplier, nullptr);
    EXPECT_EQ(multiplier->getString(), "X5");
    // The throw is over before the snowman recovers: the buttons are free at 2.2 seconds, and the
    // idle pose is checked a second later.
    run(1.0F);
    EXPECT_EQ(window->getSnowManNode()->getChildren().front(), window->getIdlePose());
}

TEST_F(SnowballWindowTest, AThrowOfNoBallsOrAtLevelOneStillEnds)
{
    fill();
    // A count of 0 comes from the controller as it stands. If no ball flew, no landing would end
    // the throw and the window would stay busy.
    snow().goldThrowBallCount = 0;
    snow().snowStage = 1;
    SnowBallMovementWindowPopUp* window = open();
    window->onUseGoldBall(nullptr, engine::ControlEvent::TouchUpInside);
    window->callCmdBackSuccess(nullptr);
    run(1.5F);
    EXPECT_FALSE(window->isThrowBusy()) << "one ball flies at least";
    EXPECT_EQ(window->getRewardNode()->getChildrenCount(), 0U) << "no multiplier at level 1";

    // The second throw uses the same window, so it also shows that the first one left it ready. A
    // resource throw writes its experience into the second text and leaves the first empty.
    window->dealThrowBall(nullptr, engine::ControlEvent::TouchUpInside);
    window->callCmdBackSuccess(nullptr);
    run(1.5F);
    EXPECT_EQ(window->getThrowMode(), SnowBallMovementWindowPopUp::kResourceThrowMode);
    EXPECT_EQ(text(window->getRewardText(1)), "");
    EXPECT_EQ(text(window->getRewardText(2)), "EXP:12,500");
    EXPECT_FALSE(window->isThrowBusy());
    EXPECT_EQ(window->getSnowManNode()->getChildren().front(), window->getHitPose())
        << "at level 1 the snowman keeps its hit pose";
}

} // namespace
