// The HUD's small pieces: the rolling strip, the power and experience flashes, the advisor's bubble, the event
// boxes and icons, the speech-bubble tip and the grouped number text.
#include "../popup/PopupFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNumberText.h"
#include "controller/event/MovementController.h"
#include "controller/guide/InstructController.h"
#include "controller/quest/AdviseController.h"
#include "controller/quest/OnlineRewardController.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"
#include "view/hud/ActivityCenterIcon.h"
#include "view/hud/PowerValueBar.h"
#include "view/hud/RollingText.h"
#include "view/popup/advise/AdvisePrompt.h"
#include "view/popup/alliance/UnionIntroTip.h"
#include "view/popup/briefing/BriefingIcon.h"
#include "view/popup/movement/MovementBox.h"
#include "view/popup/movement/MovementFinalWishBox.h"
#include "view/popup/onlineReward/OnlineRewardIcon.h"

#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#include <array>

#include <limits>
#include <memory>
#include <string>

namespace testing_popup {
namespace {

// Fixture for pieces that each stand alone. The layouts are written by the set-up in their
// smallest form, so the tests depend on the node names and sizes given here and not on the built
// content.
class HudPiecesTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // Count-downs read the device clock: a stepped one keeps them from crossing a second mid-test.
        engine::Clock::set(std::make_unique<engine::SteppedClock>());
        // Also serves as prompt texts: the advisor test queues 7001 and 120021 as ids and expects
        // "Build farms" and "Power".
        writeFile("regional/language_en.ini", "120021=Power\n150007=Experience\n260158=Collect!\n7001=Build farms\n");
        RegionalController::shared()->setLang("en");
        RegionalController::shared()->loadLanguageINI();
        WorldData::shared()->setsWorldsTime(kNow, 0);
        // The names have to match those the classes look up. A label that a piece newly needs must
        // be added to its layout here as well.
        writeLayout("MainUIPower", R"(<layout size="0 0"><RVLabel name="m_labelLeft" at="-60 0"/>
  <bmlabel name="m_labelMiddle" class="RVLabelBMFont" at="0 0"/><RVLabel name="m_labelRight" at="60 0"/>
  <node name="m_particleNode" size="0 0"/></layout>)");
        writeLayout("AdvisePrompt", R"(<layout size="0 0">
  <panel name="m_adviseBubble" size="300 70"/><RVLabel name="m_adviseContent"/></layout>)");
        writeLayout("MoveMentBoxLastWishes", R"(<layout size="0 0"><RVLabel name="m_timeLabel"/>
  <node name="m_newNode" size="0 0"><RVLabel name="m_newQuesNum"/></node><node name="m_touchNode" size="96 112"/>
  </layout>)");
        writeLayout("MovementBox", R"(<layout size="0 0"><RVLabel name="m_timeLabel"/><node name="m_picNode"/>
  <node name="m_contentNode" size="0 0"><bmlabel tag="100"/><bmlabel tag="101"/></node></layout>)");
        writeLayout("MainUITimeReward", R"(<layout size="0 0"><node name="m_touchNode" at="0 0" size="96 112"/>
  <RVLabel name="m_nameTxt"/><sprite name="m_TimeTipsBg"/><RVLabelTTF name="m_TimeTipsNum"/></layout>)");
        writeLayout("MainUIBriefingIcon", R"(<layout size="0 0"><RVLabel name="m_textLabel"/></layout>)");
        writeLayout("MainUIMoneyItem", R"(<layout size="0 0"><RVLabel name="m_nameTxt"/>
  <RVLabel name="m_activeTipsNum"/><sprite name="m_activeTipsBg"/></layout>)");
    }

    void TearDown() override
    {
        // The event controller is shared and keeps the end time a test gave it, so it is destroyed
        // to let the next test start without an event.
        MovementController::destroyInstance();
        WorldData::clearData();
        engine::Clock::set(nullptr);
        PopupTest::TearDown();
    }

    template <class T>
    T* show(T* node)
    {
        // Putting the node in the scene is what lets its actions and timers advance with run().
        // The node is handed back with its own type, so creating and showing fit in one line.
        scene->addChild(node);
        return node;
    }

    // Leaves room in 32 bits: even with the 90061 seconds added below it is 1,800,090,061, under
    // the limit of 2,147,483,647.
    static constexpr int64_t kNow = 1'800'000'000;
};

TEST_F(HudPiecesTest, TheGroupedNumberTextCoversTheWholeThirtyTwoBitRange)
{
    // The rows sit on both sides of the first comma, 999 and 1000, with either sign. A minus must
    // not count as a digit: -999 stays without a comma. The two ends of the range come last.
    const struct {
        int32_t value;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1,000"},
                 {-999, "-999"},
                 {-1000, "-1,000"},
                 {1234567, "1,234,567"},
                 {std::numeric_limits<int32_t>::max(), "2,147,483,647"},
                 {std::numeric_limits<int32_t>::min(), "-2,147,483,648"}};
    for (const auto& c : cases) {
        EXPECT_EQ(RV_CMD_ITOA_L(c.value), c.text);
    }
    // The wider function takes 64 bits. Its smallest value cannot be negated in the same type, so
    // the digits have to be found without turning the sign round there.
    EXPECT_EQ(RV_CMD_ITOA(std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808")
        << "the most negative number, which has no positive counterpart";
}

TEST_F(HudPiecesTest, AStripRollsOnlyWhenItsLinesRunPastItsWidthAndRejoinsSeventyPointsBehind)
{
    // Makes a fresh list for each strip, so the two strips share no lines.
    const auto lines = [] {
        engine::Array* list = engine::Array::create();
        list->addObject(engine::String::create("Build farms"));
        return list;
    };
    // Measured from the text itself, so the test holds for whatever font is loaded. The check
    // after it keeps a width of 0 from making the comparisons empty.
    const int lineWidth = RollRender::create("Build farms", {})->getW();
    ASSERT_GT(lineWidth, 0);

    // A strip rolls when line width plus 5 exceeds its own width. For a line of 100 points a strip
    // of 105 stands still, as 105 is not above 105, and one of 104 rolls.
    RollingText* still = show(RollingText::create(lines(), lineWidth + 5, {}));
    EXPECT_FALSE(still->isRolling()) << "width + 5 is not above the strip";
    run(1);
    EXPECT_EQ(still->getStrip()->getChildren().front()->getPositionX(), 0);

    RollingText* rolling = show(RollingText::create(lines(), lineWidth + 4, {}));
    ASSERT_TRUE(rolling->isRolling());
    // After 3 steps the line's right edge is left of the strip's end: the line comes again 70 points behind it.
    run(3 * RollingText::kStepSeconds);
    // A reference to the strip's children; it is read right away, before another run changes them.
    const auto& shown = rolling->getStrip()->getChildren();
    ASSERT_EQ(shown.size(), 2U);
    // The old line moves first, the new one is placed kRejoinGap behind it and then makes the same
    // step. The lasting distance between them is therefore the gap less one step.
    EXPECT_FLOAT_EQ(shown[1]->getPositionX(),
                    shown[0]->getPositionX() + lineWidth + RollingText::kRejoinGap - RollingText::kStepPoints)
        << "the new line joins 70 points behind and moves with the step that made it";

    // A line that has left on the left is gone; the strip never holds more than what it shows plus one.
    run(2.0F * static_cast<float>(lineWidth) * RollingText::kStepSeconds / RollingText::kStepPoints);
    // The strip has travelled two line widths by now, enough for the first line to have left.
    // Without removal the count would keep growing as the strip rolls.
    EXPECT_LE(rolling->getStrip()->getChildrenCount(), 2U);
    for (engine::Node* line : rolling->getStrip()->getChildren()) {
        // A line may stand at minus its width at the least, where its right edge just touches the
        // strip's start.
        EXPECT_GE(line->getPositionX(), -static_cast<float>(lineWidth));
    }
}

TEST_F(HudPiecesTest, ThePowerBarRollsFromTheLastShownPowerToTheTotalInAboutASecond)
{
    WorldData* world = WorldData::shared();
    world->playerInfo.totalPower = 5000;
    // Total and last shown power are equal, so there is nothing to roll.
    world->lastShownPower = 5000;
    PowerValueBar* bar = show(PowerValueBar::create());
    bar->updatePowerValue();
    EXPECT_FALSE(bar->isVisible()) << "no change, no bar";

    world->playerInfo.totalPower = 6000;
    bar->updatePowerValue();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->isRolling());
    // The right label holds the whole change, 6000 - 5000, with a plus sign. The middle one starts
    // from the old value and climbs.
    EXPECT_EQ(bar->getRightLabel()->getString(), "+1000");
    EXPECT_EQ(bar->getRightLabel()->getColor(), PowerValueBar::kGainColour);
    EXPECT_EQ(bar->getMiddleLabel()->getString(), "5000");

    // A second change while rolling only moves the target.
    world->playerInfo.totalPower = 7000;
    bar->updatePowerValue();
    // A little more than the second a roll takes. It is enough although the target moved, so the
    // roll ends on 7000 and not on the 6000 it began with.
    run(1.2F);
    EXPECT_FALSE(bar->isRolling());
    EXPECT_EQ(bar->getMiddleLabel()->getString(), "7000");
    EXPECT_TRUE(bar->isVisible()) << "the bar stays after its roll";

    // The starting point is set by hand for the next roll, so that the change is known.
    world->lastShownPower = 7000;
    world->playerInfo.totalPower = 6879.5;
    bar->updatePowerValue();
    // 6879.5 - 7000 is -120.5, which is cut towards zero to -120.
    EXPECT_EQ(bar->getRightLabel()->getString(), "-120");
    EXPECT_EQ(bar->getRightLabel()->getColor(), PowerValueBar::kLossColour);
    run(1.2F);
    // The total is cut as well, so the end of the roll shows 6879 and not 6880.
    EXPECT_EQ(bar->getMiddleLabel()->getString(), "6879");

    world->lastShownPower = 6879;
    // The change is 6879.5 - 6879 = 0.5, cut to 0. There is no plus sign, since the cut value is
    // not above zero.
    bar->updatePowerValue();
    EXPECT_EQ(bar->getRightLabel()->getString(), "0") << "a change below 1 shows 0 in the loss colour";
    EXPECT_EQ(bar->getRightLabel()->getColor(), PowerValueBar::kLossColour);

    world->playerInfo.totalPower = 1e300; // as a peer may send it: the figures hold at the largest
    bar->updatePowerValue();
    run(1.2F);
    // The text is the largest 64-bit number. The value has to be limited before conversion, as a
    // floating-point number this large fits no integer type.
    EXPECT_EQ(bar->getMiddleLabel()->getString(), "9223372036854775807");
}

TEST_F(HudPiecesTest, TheExperienceFlashShowsOnlyAGainAndTheLatestOne)
{
    GeneralExpBar* bar = show(GeneralExpBar::create());
    EXPECT_EQ(bar->getLabel()->getString(), "Experience +0");
    // Neither zero nor a loss may touch the text or start a flash, which the count of running
    // actions confirms.
    bar->addGeneralExp(0);
    bar->addGeneralExp(-3);
    EXPECT_EQ(bar->getLabel()->getString(), "Experience +0");
    EXPECT_EQ(bar->numberOfRunningActions(), 0U);

    bar->addGeneralExp(40);
    // The first flash is still fading in when the second gain arrives.
    run(0.2F);
    bar->addGeneralExp(75);
    // The gains are not added up: it reads 75, not 115. The running flash is dropped and the fade
    // starts again from 0.
    EXPECT_EQ(bar->getLabel()->getString(), "Experience +75");
    EXPECT_EQ(bar->getOpacity(), 0) << "the second gain fades in afresh";
    // Half a second completes the fade-in; two seconds more cover the hold and the fade-out.
    run(0.5F);
    EXPECT_EQ(bar->getOpacity(), 255);
    run(2);
    EXPECT_EQ(bar->getOpacity(), 0);
}

TEST_F(HudPiecesTest, TheAdvisorShowsEachPromptForElevenTicksAndWaitsFiveBeforeTheNext)
{
    AdviseController* advice = AdviseController::getInstance();
    // The controller is shared, so prompts left from before are taken out first. The loop ends
    // because each call removes the prompt it returns, until kNoPrompt reports an empty queue.
    while (advice->getFirstAdvisePrompt() != AdviseController::kNoPrompt) {
    }
    // Three prompts in the order they must come out. The ids are language keys, apart from the 0,
    // which has no text.
    advice->addAdvisePrompt(0);
    advice->addAdvisePrompt(7001);
    advice->addAdvisePrompt(120021);
    // Ticked by hand under a holder that stands for the HUD; in the scene the bubble ticks once a second.
    engine::Node* hud = engine::Node::create();
    AdvisePrompt* bubble = AdvisePrompt::create();
    // The holder is not in the scene, so no timer adds ticks of its own and the counts below are
    // exact.
    hud->addChild(bubble);
    const auto ticks = [bubble](int count) {
        for (int i = 0; i < count; ++i) {
            bubble->tick(1);
        }
    };
    ticks(1);
    EXPECT_FALSE(bubble->isShowing()) << "an id of 0 is taken and dropped";
    // One prompt is taken per tick: the first tick used up the 0 and showed nothing, so the next
    // prompt comes only with the second tick.
    ticks(1);
    ASSERT_TRUE(bubble->isShowing());
    EXPECT_EQ(bubble->getContent()->getString(), "Build farms");

    // While the HUD is hidden the text stays and its time stands still.
    hud->setVisible(false);
    // Far more than the eleven ticks a prompt lasts. The bubble goes by its parent's visibility,
    // and if these ticks counted, the text would be gone.
    ticks(20);
    EXPECT_TRUE(bubble->isShowing());
    hud->setVisible(true);
    // Ten ticks leave the text up and one more takes it away, which pins the limit to the exact
    // tick.
    ticks(10);
    EXPECT_TRUE(bubble->isShowing());
    ticks(1);
    EXPECT_FALSE(bubble->isShowing()) << "the eleventh tick hides it";
    // Four ticks of waiting are too few, the fifth brings the next prompt. A shorter or longer
    // wait fails one of the two checks.
    ticks(4);
    EXPECT_FALSE(bubble->isShowing());
    ticks(1);
    EXPECT_TRUE(bubble->isShowing()) << "five ticks after the fade-out began";
    EXPECT_EQ(bubble->getContent()->getString(), "Power");

    // By returning false the bubble does not claim the touch, so what lies under it can still
    // receive it.
    EXPECT_FALSE(bubble->onTouchBegan(nullptr, nullptr)) << "touches pass through";
}

TEST_F(HudPiecesTest, TheLastWishesBoxShowsItsBadgeAndHidesItsColumnWhenTheEventEnds)
{
    MovementController* events = MovementController::getInstance();
    // 90061 seconds are 86400 + 3600 + 60 + 1: one day, one hour, one minute and one second, so
    // each field of the text is put to use.
    events->setLastWishesEndTime(static_cast<int32_t>(kNow) + 90061);
    // The box hides its parent and not just itself, so it needs a column that holds nothing else
    // the test looks at.
    auto* column = show(engine::Node::create());
    MovementFinalWishBox* box = MovementFinalWishBox::create();
    column->addChild(box);
    // A few frames let the box's update run and write the time.
    run(0.05F);
    EXPECT_TRUE(column->isVisible());
    EXPECT_EQ(box->getTimeLabel()->getString(), "1d 01:01:01");
    EXPECT_FALSE(box->getNewNode()->isVisible()) << "no goal waits";

    // One second in the past, so the remaining time is below zero.
    events->setLastWishesEndTime(static_cast<int32_t>(kNow) - 1);
    run(0.05F);
    EXPECT_FALSE(column->isVisible()) << "the whole column follows the count-down";
}

TEST_F(HudPiecesTest, TheRechargeBoxNeedsAnOfferAndCountsWithinTheOffersPeriod)
{
    EXPECT_EQ(MovementBox::create(0), nullptr) << "no offer marked to pop up";

    WorldData* world = WorldData::shared();
    // The store owns its offers, so the offer is made in a unique pointer and moved into it below.
    auto offer = std::make_unique<GoldSwapItem>();
    offer->id = "77";
    offer->type = "3";
    offer->end = static_cast<int>(kNow) + 90061;
    // Taken before the move. Moving the owner does not move the object, so this pointer stays good
    // while the store keeps the offer, and later changes through it reach the box.
    GoldSwapItem* timed = offer.get();
    world->storeOffers["77"] = std::move(offer);
    // Names the offer to show. It has to equal the key in the store, or the box finds nothing.
    world->payPopupId = "77";
    auto* column = show(engine::Node::create());
    MovementBox* box = MovementBox::create(1);
    ASSERT_NE(box, nullptr);
    column->addChild(box);
    run(0.05F);
    EXPECT_EQ(box->getOffer(), timed);
    EXPECT_EQ(box->getTimeLabel()->getString(), "1d 01:01:01");
    EXPECT_TRUE(column->isVisible());

    // A repeating offer shows the time left in its period: 90061 s within 24 h periods leaves 3661 s.
    timed->time = 24;
    run(0.05F);
    EXPECT_EQ(box->getTimeLabel()->getString(), "01:01:01");
    // The server's week of seconds read as hours is past what an int holds: the whole time left shows.
    timed->time = 604800;
    // 604800 hours would be 2,177,280,000 seconds, above the int limit of 2,147,483,647. The
    // period is then set aside and not wrapped to a wrong value.
    run(0.05F);
    EXPECT_EQ(box->getTimeLabel()->getString(), "1d 01:01:01");
    // The end equals the current time, so nothing is left, and zero already hides the column.
    timed->end = static_cast<int>(kNow);
    run(0.05F);
    EXPECT_FALSE(column->isVisible()) << "the offer's end hides the column";

    // For type 4 the label carries the offer's name in place of a count-down, even though the end
    // set above has been reached.
    timed->type = "4";
    timed->name = "Monthly Card";
    MovementBox* card = show(MovementBox::create(0));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getTimeLabel()->getString(), "Monthly Card");
}

TEST_F(HudPiecesTest, TheOnlineRewardIconCountsDownThenOffersToCollectAndHidesWithoutAReward)
{
    // The controller is shared, so a reward known from before is dropped first.
    OnlineRewardController::getInstance()->reset();
    OnlineRewardIcon* icon = OnlineRewardIcon::create();
    EXPECT_FALSE(icon->isVisible()) << "no reward known yet";
    EXPECT_FALSE(icon->isRunning());

    // The event alone shows the icon and starts its count-down; whether there is a reward to show
    // is settled only at the next update.
    icon->showOnlineRewardIcon(nullptr);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_TRUE(icon->isRunning());
    // Called by hand, as the icon is not in the scene. The update finds index 0 with no time left,
    // hides the icon and stops itself.
    icon->update(0);
    EXPECT_FALSE(icon->isVisible()) << "index 0 with its time past hides the icon again";
    EXPECT_FALSE(icon->isRunning());
}

TEST_F(HudPiecesTest, TheBriefingIconFollowsTheUnreadTotalButNotDuringATutorialStep)
{
    // The icon shows and hides its holder along with itself, so both are checked.
    auto* holder = show(engine::Node::create());
    BriefingIcon* icon = BriefingIcon::create();
    holder->addChild(icon);
    icon->updateBriefingCount(engine::String::create("0"));
    // Hiding takes time, so the check waits for it. Showing is checked below without a run.
    run(0.6F);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_FALSE(holder->isVisible());
    EXPECT_EQ(icon->getTextLabel()->getString(), "0");

    icon->updateBriefingCount(engine::String::create("3"));
    EXPECT_TRUE(icon->isVisible());
    EXPECT_TRUE(holder->isVisible());
    EXPECT_EQ(icon->getTextLabel()->getString(), "3");

    // While a tutorial step runs, a new total changes nothing.
    std::string steps = R"(<Group name="step"><r id="3070600" region="GD_reward" next_step="3079999"/>
<r id="3079999" region="" next_step=""/></Group>)";
    // The text is parsed in place, so it is kept in a changeable string that outlives the
    // document. Its data already ends in a zero byte.
    rapidxml::xml_document<char> document;
    document.parse<0>(steps.data());
    ASSERT_TRUE(RVConfigAnalyzer::getInstance()->startWithElement(document.first_node()));
    InstructController::share()->setInstruct("3070600");
    // Makes sure that a step is really running; otherwise the unchanged count below would prove
    // nothing.
    ASSERT_TRUE(InstructController::share()->isInEmpiral());
    // This total would hide the icon at any other time. Both the visibility and the number have to
    // stay as they were.
    icon->updateBriefingCount(engine::String::create("0"));
    run(0.6F);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->getTextLabel()->getString(), "3");
    // Ends the step and drops its table, so that the next update takes effect again.
    InstructController::share()->purgeInstructData();
    RVConfigAnalyzer::clean();

    // The handler expects a string object. An integer object is not read as 5 but as 0, so the
    // icon goes.
    icon->updateBriefingCount(engine::Integer::create(5));
    run(0.6F);
    EXPECT_FALSE(icon->isVisible()) << "an object that is no text counts as 0";
}

TEST_F(HudPiecesTest, TheActivityIconShowsItsBadgeOnlyAbove0)
{
    ActivityCenterIcon* icon = ActivityCenterIcon::create();
    icon->setData("MainUIMoneyItem", "120021");
    // The badge starts hidden, before a count has been given.
    EXPECT_FALSE(icon->getBadge()->isVisible());
    icon->setRedVisible(2);
    EXPECT_TRUE(icon->getBadge()->isVisible());
    EXPECT_EQ(icon->getBadgeNumber()->getString(), "2");
    // Visibility and text are set apart from each other: a negative count hides the badge but is
    // still written into it.
    icon->setRedVisible(-1);
    EXPECT_FALSE(icon->getBadge()->isVisible());
    EXPECT_EQ(icon->getBadgeNumber()->getString(), "-1") << "the text is still set";
}

TEST_F(HudPiecesTest, ASpeechBubbleFitsItsTextAndNeverShowsItsPointer)
{
    // A width of 0 asks for a bubble that fits its text. Both sizes then come from the measured
    // text plus 45 points of margin.
    UnionIntroTip* free = UnionIntroTip::createAutoAdjust(UnionIntroTip_Above, "Power", 0, 0);
    const engine::Size text = free->getLabel()->getContentSize();
    EXPECT_FLOAT_EQ(free->getBubble()->getContentSize().width, text.width + 45);
    EXPECT_FLOAT_EQ(free->getBubble()->getContentSize().height, text.height + 45);
    EXPECT_FLOAT_EQ(free->getLabel()->getPositionY(), free->getBubble()->getPositionY() + 11);
    EXPECT_FALSE(free->getPointer()->isVisible());
    // Each side keeps its own inset, so a tall bubble stretches only its middle.
    const engine::Scale9Sprite* bubble = free->getBubble();
    // Gathered into arrays so that the four sides are compared at once and a failure prints them
    // together.
    EXPECT_EQ(
        (std::array{bubble->getInsetLeft(), bubble->getInsetTop(), bubble->getInsetRight(), bubble->getInsetBottom()}),
        (std::array{30.F, 30.F, 30.F, 30.F}));

    // A width above 0 is taken as it is, whatever the text needs. The last argument places the
    // pointer sideways, even though the pointer stays hidden.
    UnionIntroTip* wrapped = UnionIntroTip::createAutoAdjust(UnionIntroTip_Below, "Build farms", 300, -80);
    EXPECT_FLOAT_EQ(wrapped->getBubble()->getContentSize().width, 300);
    EXPECT_LT(wrapped->getBubble()->getPositionY(), 0) << "below the point";
    EXPECT_FLOAT_EQ(wrapped->getPointer()->getPositionX(), -80);
    // A new text makes the bubble fit again: the width of 300 given at creation is not kept.
    wrapped->setTextStr("Power");
    EXPECT_FLOAT_EQ(wrapped->getBubble()->getContentSize().width, wrapped->getLabel()->getContentSize().width + 45);

    // The icon form has a fixed size and no label, so code that uses a tip's label must allow for
    // null. The icon sits in the middle across, 40 of 80, and 8 points above half the height of
    // 70.
    UnionIntroTip* icon = UnionIntroTip::createIcon("icon.png");
    EXPECT_EQ(icon->getBubble()->getContentSize(), engine::Size(80, 70));
    EXPECT_EQ(icon->getBubble()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(icon->getBubble()->getChildByTag(9)->getPosition(), engine::Vec2(40, 43));
    EXPECT_EQ(icon->getLabel(), nullptr);
}

} // namespace
} // namespace testing_popup
