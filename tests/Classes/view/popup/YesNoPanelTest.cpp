// The confirmation panel: the order of its callbacks on every way out, a tap outside that runs them once, the back
// key, the check box, and the prices of a timed panel, wide enough for long queues.
#include "PopupFixture.h"

#include "view/popup/YesNoPanel.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVUsualMeths.h"

#include "engine/input/Touch.h"

#include <climits>
#include <string>
#include <vector>

namespace testing_popup {
namespace {

// Opens panels on the popup stack, leaves them by tap, key or timer, and compares what was
// recorded on the way. The callbacks handed to a panel are actions from logs, each adding a word
// to calls, so one vector shows which ran, how often and in what order. Whether a panel has closed
// is read from its parent or from the stack. SetUp writes the window layout first, since the
// button positions and the names that findNamed looks for depend on it.
class YesNoPanelTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        writeConfirmLayout();
    }

    engine::CallFunc* logs(std::string what)
    {
        // The word is added when the action runs, not when it is made. The action points back at
        // the fixture, so it must not run after the test has ended.
        return engine::CallFunc::create([this, what] { calls.push_back(what); });
    }

    /// A point outside the panel's background and away from the scene's own buttons.
    engine::Vec2 outside() const { return {10, 10}; }
    engine::Vec2 okButton() const { return centre() + engine::Vec2(0, -100); }

    std::string goldShown(YesNoPanel* panel)
    {
        auto* gold = dynamic_cast<RVLabel*>(findNamed(panel, "m_goldNum"));
        return gold ? gold->getString() : "<none>";
    }

    // Searches depth first, starting with the node itself, and returns the first match or null.
    // Callers that dereference the result at once rely on the name being in the layout.
    static engine::Node* findNamed(engine::Node* node, std::string_view name)
    {
        if (node->getName() == name) {
            return node;
        }
        for (engine::Node* child : node->getChildren()) {
            if (engine::Node* found = findNamed(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    std::vector<std::string> calls;
};

TEST_F(YesNoPanelTest, OkRunsTheFunctionThenClosesThenRunsTheActionButNeverTheCloseCallback)
{
    YesNoPanel* panel = YesNoPanel::showPanel("Sure?", logs("ok"), 0);
    // Records whether the panel still has a parent at the moment the function runs, which shows
    // that it comes before the closing.
    panel->setYesFunction(
        [this, panel] { calls.push_back(panel->getParent() ? "function on screen" : "function off screen"); });
    // Set only to prove that OK leaves it out: "close" must not appear in the log.
    panel->setCloseCallback(logs("close"));
    run(0.2F);
    tap(okButton());
    EXPECT_EQ(calls, (std::vector<std::string>{"function on screen", "ok"}));
    EXPECT_FALSE(popups().hasPopView());
}

TEST_F(YesNoPanelTest, TheWaysOutRunTheirCallbacksInOrder)
{
    struct Case {
        const char* way;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"cancel", {"no"}},
        {"back key", {"no"}},
        {"outside", {"close"}},
        {"cross", {}},
    };
    for (const Case& each : cases) {
        calls.clear();
        // Every way out gets its own panel with all three callbacks set, so the log also shows
        // which of them stayed silent. The cross runs none.
        YesNoPanel* panel = YesNoPanel::showPanel("Sure?", logs("ok"), 0, false, logs("no"));
        panel->setCloseCallback(logs("close"));
        panel->showPanelCancelButton();
        run(0.2F);
        const std::string way = each.way;
        if (way == "cancel") {
            tap(centre() + engine::Vec2(-130, -100));
        } else if (way == "back key") {
            rootScene->keyBackClicked();
        } else if (way == "outside") {
            tap(outside());
        } else {
            panel->dealPanelCloseWindow();
        }
        EXPECT_EQ(calls, each.expected) << way;
        EXPECT_FALSE(popups().hasPopView()) << way;
    }
}

TEST_F(YesNoPanelTest, AMessageRunsItsCallbackOnceOnATapOutsideEvenWhenItCannotCloseAtOnce)
{
    YesNoPanel* panel = YesNoPanel::showYesPanel("Done.", false, logs("ok"));
    run(0.2F);
    // While a page slides the stack refuses to close anything, and the touch's end reaches the panel too.
    popups().addPopupInView(TestWindow::create(), true);
    popups().addPopupInViewWithAnim(TestWindow::create(), true);
    ASSERT_TRUE(popups().getPlayingInAnim());
    tap(outside());
    EXPECT_EQ(calls, std::vector<std::string>{"ok"});
    // The tap has run the callback although the stack refused to close the panel, so the callback
    // doesn't depend on the closing.
    EXPECT_TRUE(panel->getParent());
}

TEST_F(YesNoPanelTest, TheBackKeyOnAMessageClosesWithoutItsCallback)
{
    YesNoPanel::showYesPanel("Done.", false, logs("ok"));
    // Unlike a tap outside, which runs a message's callback, the back key only closes it.
    rootScene->keyBackClicked();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(popups().hasPopView());
}

TEST_F(YesNoPanelTest, TheCheckBoxStartsCheckedAndTellsItsCallbackOnEveryToggle)
{
    YesNoPanel* panel = YesNoPanel::showPanel("Sure?", logs("ok"), 0, false, nullptr, logs("check"));
    // One entry before any toggle: building the panel already reports the checked state.
    EXPECT_EQ(calls, std::vector<std::string>{"check"});
    EXPECT_TRUE(findNamed(panel, "m_noticeSpr")->isVisible());
    panel->dealPanelClickNotice();
    EXPECT_FALSE(findNamed(panel, "m_noticeSpr")->isVisible());
    EXPECT_EQ(calls.size(), 2U);
}

TEST_F(YesNoPanelTest, ATimedPriceFallsWithItsTimeAndThePanelClosesAtZero)
{
    constexpr int kSeconds = 4;
    constexpr int kGold = 10;
    YesNoPanel* panel =
        YesNoPanel::showPanelTime("Finish now?", nullptr, kSeconds, "Speed up", false, kSeconds, kGold, 0);
    EXPECT_EQ(goldShown(panel), "10");
    // Held so that the price of the last tick can still be read once the panel has closed.
    const engine::RefPtr<YesNoPanel> held(panel);
    // The price is the gold times the share of time left, rounded: 10 * 3 / 4 = 7.5 shows 8, 10 *
    // 2 / 4 shows 5, and 10 * 1 / 4 = 2.5 shows 3. The panel leaves the screen with that third
    // tick.
    for (const char* price : {"8", "5", "3"}) {
        ASSERT_TRUE(panel->getParent()) << "open before the tick that shows " << price;
        // Slightly over a second, so that each run crosses exactly one tick; the surplus of 0.03
        // after three runs is too small to cause another.
        run(1.01F);
        EXPECT_EQ(goldShown(panel), price);
    }
    EXPECT_FALSE(panel->getParent()) << "closed at its last tick";
}

TEST_F(YesNoPanelTest, APricedMessageStandsInItsHolderAtTheSamePlaceWhateverItsLength)
{
    // The priced panel raises the message holder to (-180, 111); the message keeps the place of a short message in
    // the holder, however many lines it takes.
    for (const std::string text : {"Buy it?", "Spend gold to raise the production of wood, food, iron and silver in "
                                              "every field of the city for one whole day and night?"}) {
        YesNoPanel* panel = YesNoPanel::showButtonAndGold(text, nullptr, "OK", 10, "");
        RVLabelTTF* label = panel->getMessageLabel();
        ASSERT_TRUE(label && label->getParent()) << text;
        engine::Node* holder = findNamed(panel, "m_subNode");
        ASSERT_TRUE(holder);
        EXPECT_EQ(label->getParent(), holder) << text;
        EXPECT_EQ(holder->getPosition(), engine::Vec2(-180, 111));
        EXPECT_FLOAT_EQ(label->getPositionY(), -50) << text;
        // Anchored at mid-height, a longer text grows equally up and down, so the same y fits one
        // line or several.
        EXPECT_FLOAT_EQ(label->getAnchorPoint().y, 0.5F) << text;
        panel->removeFromParent();
    }
}

TEST_F(YesNoPanelTest, AProportionalPriceIsComputedWideAndIsNeverBelowOne)
{
    struct Case {
        int seconds;
        int totalTime;
        int totalGold;
        const char* shown;
    };
    // The price is seconds * totalGold / totalTime. The first product is 60,000,000,000, too large
    // for 32 bits; the second case gives 15000.5, shown as 15001; the third gives 0.00001, raised
    // to 1.
    const Case cases[] = {
        {2'000'000, 2'000'000, 30'000, "30000"}, // the product passes 2^31
        {1'000'000, 2'000'000, 30'001, "15001"}, // half, rounded to the nearest
        {1, 1'000'000, 10, "1"},                 // a tiny share still costs one
    };
    for (const Case& each : cases) {
        YesNoPanel* panel =
            YesNoPanel::showPanelTime("x", nullptr, each.seconds, "y", false, each.totalTime, each.totalGold, 0);
        EXPECT_EQ(goldShown(panel), each.shown) << each.seconds;
        popups().removeAllPopupView();
    }
}

TEST_F(YesNoPanelTest, AQueueQuestionCountsItsFirstTimeDown)
{
    // Only the first time, 3 seconds, runs down. The second, 7200 seconds, stays at 02:00:00 in
    // both texts.
    YesNoPanel* panel =
        YesNoPanel::showPanelQueueConfirm("Use the queue?", nullptr, "Build:", "Queue:", 3, 7200, "OK", 5);
    EXPECT_EQ(panel->getMessageLabel()->getString(), "Use the queue?\nBuild: 00:00:03\nQueue: 02:00:00");
    run(1.01F);
    EXPECT_EQ(panel->getMessageLabel()->getString(), "Use the queue?\nBuild: 00:00:02\nQueue: 02:00:00");
    run(1.01F);
    EXPECT_FALSE(panel->getParent());
}

TEST_F(YesNoPanelTest, BanChoicesAreHoursInSeconds)
{
    // Choices 0 to 3 stand for 1, 4, 8 and 24 hours. Anything outside them, above or below, gives
    // 0. The two arrays are read in step and must keep the same length.
    const int expected[] = {3600, 14400, 28800, 86400, 0, 0};
    const int choices[] = {0, 1, 2, 3, 4, -1};
    for (size_t i = 0; i < std::size(choices); ++i) {
        EXPECT_EQ(YesNoPanel::getPanelBandTime(choices[i]), expected[i]) << choices[i];
    }
}

TEST_F(YesNoPanelTest, WithoutItsLayoutAPanelStillShowsAndATapClosesIt)
{
    std::filesystem::remove(root / "layouts" / "ConfirmWindow.xml");
    // File lookups are cached, so without this the deleted layout could still be taken as present.
    engine::FileUtils::getInstance().purgeCachedEntries();
    YesNoPanel::showYesPanel("Done.", false, logs("ok"));
    ASSERT_TRUE(popups().hasPopView());
    tap(centre());
    EXPECT_FALSE(popups().hasPopView());
}

} // namespace
} // namespace testing_popup

namespace testing_popup {
namespace {

TEST_F(YesNoPanelTest, AnErrorToldThroughFlyTipsShowsInTheOneButtonPanel)
{
    RVUsualMeths::flyTips("The march was refused.", engine::Color3B(255, 0, 0), 0.5F);
    // flyTips returns no panel, so it is taken from the top of the popup stack; the cast fails if
    // another kind of window was opened.
    auto* panel = dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getMessageLabel()->getString(), "The march was refused.");
    // The cancel button still exists in the layout and is merely hidden, which makes this the
    // one-button form.
    EXPECT_FALSE(findNamed(panel, "m_btnCancel")->isVisible());
}

} // namespace
} // namespace testing_popup
