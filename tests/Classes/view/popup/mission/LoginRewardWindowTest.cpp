// The login lottery without a server: what the button does with and without a pending award or a result, the reels'
// spin to the result's colours, results the reels cannot stop on, the game's touches during and after a spin, and
// the touches outside the lottery.
#include "../../../controller/ItemFixture.h"

#include "Ext/GUI/CutNode.h"
#include "Ext/GUI/RVLabel.h"
#include "model/WorldData.h"
#include "view/popup/mission/LoginRewardWindow.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/widgets/ControlButton.h"

#include <string>

namespace {

// The lottery's state sits in the shared WorldData and the touch switch in the shared dispatcher,
// so both are put back after a test, even one that stopped in the middle of a spin.
class LoginRewardWindowTest : public testing_items::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // Replaces the language file with the common texts plus the lottery's own; it must be
        // written before loadLanguageINI reads it.
        writeFile("regional/language_en.ini", std::string(testing_items::kTexts) +
                                                  "102350=Lottery\n102351=Gold\n220218=Cards\n"
                                                  "login_lottery_silver=Silver\nlogin_lottery_multiple=times\n"
                                                  "login_lottery_draw=Spin\nlogin_lottery_collect=Collect\n");
        RegionalController::shared()->loadLanguageINI();
        writeLayout("LoginRewardView", R"(<layout>
  <node name="m_nodeLotteryView" at="50% 50%" anchor="0.5" size="640 440"/>
  <RVLabel name="m_title" at="50% 50%+200" anchor="0.5"/>
  <node name="m_nodeLotteryCell" at="50% 50%" anchor="0.5" size="630 188"/>
  <button name="m_btnLottery" at="50% 50%-160" anchor="0.5" size="280 64" on="keypressedBtnLottery"/>
</layout>)");
        // Starts recording this notice before a window exists, so that resourceUpdates can count
        // from zero.
        observe("city_resources_update");
        WorldData::shared()->loginTreasure.reset();
    }

    void TearDown() override
    {
        WorldData::shared()->loginTreasure.reset();
        touches().setDispatchEvents(true);
        ItemTest::TearDown();
    }

    // Create alone puts the window on the scene, so no popup call follows as it does for other
    // windows.
    LoginRewardWindow* open()
    {
        LoginRewardWindow* window = LoginRewardWindow::create();
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Sets the colour each of the four reels stops on and gives every kind and colour its own
    // amount, (kind + 1) * 100 + colour: kind 0 with colour 3 gets 103, kind 1 with colour 2 gets
    // 202. A label showing the wrong pair is thus noticed.
    static void setResult(std::array<int, 4> colours)
    {
        LoginTreasureList& lottery = WorldData::shared()->loginTreasure;
        lottery.result = colours;
        for (int kind = 0; kind < 4; ++kind) {
            for (int colour = 0; colour < 5; ++colour) {
                lottery.amount.at(kind).at(colour) = (kind + 1) * 100 + colour;
            }
        }
    }

    // Asks by tag and not by pointer, so it can still be called once the window has closed.
    bool onScene() const { return scene->getChildByTag(LoginRewardWindow::kTag) != nullptr; }

    // A notice is recorded as its name and a number; the entries counted here are those that carry
    // -1.
    int resourceUpdates() const
    {
        return static_cast<int>(std::count(notices.begin(), notices.end(), "city_resources_update:-1"));
    }
};

TEST_F(LoginRewardWindowTest, TheButtonClearsAPendingAwardRefusesWithoutAResultAndClosesAfterOne)
{
    LoginRewardWindow* window = open();
    ASSERT_TRUE(onScene());
    EXPECT_EQ(window->getLotteryButton()->getTitleForState(engine::ControlState::Normal), "Spin");
    // Kinds run from 0 to 3, one for each reel, so kind 4 yields no item.
    EXPECT_EQ(LotteryItem::create(4, 0), nullptr);
    // Four reels with two items each make the 8 children.
    EXPECT_EQ(window->getClipNode()->getChildrenCount(), 8U) << "each reel shows colours 4 and 0";

    // The button takes its tap before the window, which swallows every other touch.
    WorldData::shared()->loginTreasure.canDraw = true;
    engine::ControlButton* button = window->getLotteryButton();
    const engine::Size size = button->getContentSize();
    // The tap goes through the touch dispatcher at the button's centre, turned from its own
    // coordinates into the scene's, so the order in which button and window take touches is tested
    // too.
    tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
    EXPECT_FALSE(WorldData::shared()->loginTreasure.canDraw);
    EXPECT_FALSE(window->getLotteryButton()->isEnabled());
    EXPECT_TRUE(onScene());

    // Calls the handler directly, since the button was disabled by the tap before and would take
    // no second one.
    window->keypressedBtnLottery(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_TRUE(onScene()) << "no result: a red tip, the window stays";
    EXPECT_EQ(resourceUpdates(), 0);

    // A touch outside the lottery closes it, and with no award pending the resources refresh.
    tap({5, 5});
    EXPECT_FALSE(onScene());
    EXPECT_EQ(resourceUpdates(), 1);
}

TEST_F(LoginRewardWindowTest, TheReelsStopOnTheResultAndShowTheAmounts)
{
    LoginRewardWindow* window = open();
    setResult({0, 4, 2, 3});
    // Colour 2 of kind 1 has no amount, which also hides the colours after it: colour 4 still
    // holds 204, yet its label is not shown, while colour 1 before the gap is.
    WorldData::shared()->loginTreasure.amount.at(1).at(2) = LoginTreasureList::kNone;
    // Stands in for the server's answer: the result is already in WorldData and the callback
    // starts the reels.
    window->onLotteryCallbackHandler(nullptr);
    EXPECT_TRUE(window->isRunning());
    EXPECT_FALSE(touches().isDispatchEvents()) << "no touch reaches the game while the reels spin";
    EXPECT_FALSE(window->getLotteryButton()->isEnabled());
    // Closing by the back key is refused during the spin, unlike closeSelf, which works at any
    // moment.
    window->keyBackClicked();
    EXPECT_TRUE(onScene()) << "the back key waits for the finish";

    // Long enough for every reel to stop; the assertion after it ends the test if one still turns,
    // as the positions below would mean nothing.
    run(40);
    ASSERT_FALSE(window->isRunning());
    EXPECT_TRUE(touches().isDispatchEvents());
    EXPECT_EQ(window->getLotteryButton()->getTitleForState(engine::ControlState::Normal), "Collect");
    for (int reel = 0; reel < 4; ++reel) {
        EXPECT_FALSE(window->isSpinning(reel));
        // The stop is a colour, and the item of that kind and colour must be attached to the reel
        // and rest at height 0.
        LotteryItem* shown = window->getItemByTypeAndColor(reel, window->getStop(reel));
        ASSERT_NE(shown->getParent(), nullptr) << "reel " << reel;
        EXPECT_FLOAT_EQ(shown->getPositionY(), 0) << "reel " << reel;
    }
    // Kind 0 is gold, and (0 + 1) * 100 + 3 makes 103.
    EXPECT_EQ(window->getItemByTypeAndColor(0, 3)->getLabel()->getString(), "103 Gold");
    EXPECT_TRUE(window->getItemByTypeAndColor(1, 1)->getLabel()->isVisible());
    EXPECT_FALSE(window->getItemByTypeAndColor(1, 2)->getLabel()->isVisible()) << "-1 ends the kind's amounts";
    EXPECT_FALSE(window->getItemByTypeAndColor(1, 4)->getLabel()->isVisible());

    // The same handler that gave a tip without a result now closes the window and refreshes the
    // resources.
    window->keypressedBtnLottery(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_FALSE(onScene());
    EXPECT_EQ(resourceUpdates(), 1);
}

TEST_F(LoginRewardWindowTest, AResultOutsideTheColoursStartsNothing)
{
    // Colours run from 0 to 4, so -1 and 5 lie just outside. The stops are taken reel by reel:
    // reel 0 gets its 1, then the bad value leaves reel 1 at -1 and no reel starts.
    for (int bad : {-1, 5, 99}) {
        LoginRewardWindow* window = open();
        setResult({1, bad, 2, 3});
        window->onLotteryCallbackHandler(nullptr);
        EXPECT_FALSE(window->isRunning()) << bad;
        EXPECT_TRUE(window->getLotteryButton()->isEnabled()) << bad;
        EXPECT_EQ(window->getStop(0), 1) << "the stops taken before stay";
        EXPECT_EQ(window->getStop(1), -1);
        EXPECT_TRUE(touches().isDispatchEvents());
        // Takes this window off the scene before the next value opens another with the same tag.
        window->closeSelf();
    }
}

TEST_F(LoginRewardWindowTest, LeavingInTheMiddleOfASpinGivesTheGameItsTouchesBack)
{
    LoginRewardWindow* window = open();
    setResult({2, 2, 2, 2});
    window->onLotteryCallbackHandler(nullptr);
    // One second is well short of the finish, so the window is left while it still holds the
    // touches back.
    run(1);
    ASSERT_TRUE(window->isRunning());
    WorldData::shared()->loginTreasure.canDraw = true;
    // Closes by a direct call, because a tap would not arrive while dispatching is off. The window
    // must switch it on again as it goes, or the game would stay deaf to touches.
    window->closeSelf();
    EXPECT_FALSE(onScene());
    EXPECT_TRUE(touches().isDispatchEvents());
}

TEST_F(LoginRewardWindowTest, ATouchOutsideWithAPendingAwardClosesWithoutARefresh)
{
    open();
    WorldData::shared()->loginTreasure.canDraw = true;
    // The same tap as in the first test, but with an award pending no refresh notice goes out.
    tap({5, 5});
    EXPECT_FALSE(onScene());
    EXPECT_EQ(resourceUpdates(), 0);
}

} // namespace
