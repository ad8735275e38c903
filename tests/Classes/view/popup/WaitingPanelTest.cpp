// The waiting panel: its shade's size, place and opacity, the delay before anything shows or blocks, and removal.
#include "../../Ext/GUI/WidgetFixture.h"

#include "Ext/GUI/RVModelLayer.h"
#include "controller/main/MainManagerController.h"
#include "view/popup/WaitingPanel.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <gtest/gtest.h>

namespace {

// Puts a waiting panel over a touch counter and judges it by what is visible and by how many
// touches still reach the counter. A tap that raises behind->began has passed the panel; one that
// leaves it unchanged was stopped by the shade. Time moves only through run, so each delay is
// crossed by explicit steps. The first group of tests makes panels directly with
// WaitingPanel::show, while the derived fixture goes through MainManagerController, which keeps
// one shared panel and so needs purging after each test.
class WaitingPanelTest : public testing_widgets::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        behind = testing_widgets::TouchCounter::create(kBehindPriority);
        scene->addChild(behind);
    }

    static constexpr int kBehindPriority = 5;
    const engine::Vec2 kAt{200, 300};
    const engine::Size kSize{100, 60};
    testing_widgets::TouchCounter* behind = nullptr;
};

TEST_F(WaitingPanelTest, TheShadeIsCentredOnThePointWithTheLowByteOfTheOpacity)
{
    struct Case {
        int opacity;
        bool shade;
        int shown;
    };
    // Only the low byte of the opacity counts: 256 leaves 0, and 320 leaves 320 - 256 = 64. The
    // value -1 is a case of its own and makes no shade, whereas 0 makes a fully transparent one.
    for (const Case& c :
         {Case{-1, false, 0}, Case{0, true, 0}, Case{64, true, 64}, Case{256, true, 0}, Case{320, true, 64}}) {
        WaitingPanel* panel = WaitingPanel::show(scene, kAt, kSize, c.opacity, 0);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->getShade() != nullptr, c.shade) << c.opacity;
        ASSERT_NE(panel->getSpinner(), nullptr);
        EXPECT_EQ(panel->getSpinner()->getPosition(), kAt);
        if (c.shade) {
            EXPECT_EQ(panel->getShade()->getOpacity(), c.shown) << c.opacity;
            // The shade is placed by its lower left corner, half its size away from the point: 200
            // - 100 / 2 = 150 and 300 - 60 / 2 = 270. The spinner sits on the point itself.
            EXPECT_EQ(panel->getShade()->getPosition(), engine::Vec2(150, 270));
            EXPECT_EQ(panel->getShade()->getContentSize(), kSize);
        }
        panel->remove();
    }
}

TEST_F(WaitingPanelTest, NothingShowsOrBlocksUntilTheDelayHasPassed)
{
    WaitingPanel* panel = WaitingPanel::show(scene, kAt, kSize, WaitingPanel::kDefaultOpacity, 2);
    run(1);
    EXPECT_FALSE(panel->getSpinner()->isVisible());
    EXPECT_FALSE(panel->getShade()->isVisible());
    tap(kAt);
    // The counter adds up over the whole test, so the expectations below build on this 1.
    EXPECT_EQ(behind->began, 1);

    // Brings the total to 2.1 seconds, just past the delay of 2.
    run(1.1F);
    EXPECT_TRUE(panel->getSpinner()->isVisible());
    EXPECT_TRUE(panel->getShade()->isVisible());
    tap(kAt);
    EXPECT_EQ(behind->began, 1) << "a touch on the shade stops there";
    tap({10, 10});
    EXPECT_EQ(behind->began, 2) << "a touch outside it passes";
}

TEST_F(WaitingPanelTest, APanelWithoutShadeLetsEveryTouchPassAndTheSpinnerTurns)
{
    // Opacity -1 leaves the panel without a shade, and the shade is what stops touches, so the tap
    // gets through although the spinner is showing.
    WaitingPanel* panel = WaitingPanel::show(scene, kAt, kSize, -1, 0);
    run(0.25F);
    EXPECT_TRUE(panel->getSpinner()->isVisible());
    EXPECT_GT(panel->getSpinner()->getRotation(), 0);
    tap(kAt);
    EXPECT_EQ(behind->began, 1);
}

TEST_F(WaitingPanelTest, RemovedBeforeItsDelayItNeverShows)
{
    WaitingPanel* panel = WaitingPanel::show(scene, kAt, kSize, WaitingPanel::kDefaultOpacity, 1);
    engine::Sprite* spinner = panel->getSpinner();
    // Keeps the spinner alive after its panel is gone, so its visibility can still be read; the
    // release below balances this.
    spinner->retain();
    panel->remove();
    run(2);
    EXPECT_FALSE(spinner->isVisible());
    spinner->release();
    tap(kAt);
    EXPECT_EQ(behind->began, 1);
}

TEST_F(WaitingPanelTest, WithoutAParentNothingIsMade)
{
    EXPECT_EQ(WaitingPanel::show(nullptr, kAt, kSize, WaitingPanel::kDefaultOpacity, 0), nullptr);
}

TEST_F(WaitingPanelTest, RebuildingTheShadeOrSpinnerReplacesIt)
{
    WaitingPanel* panel = WaitingPanel::show(scene, kAt, kSize, WaitingPanel::kDefaultOpacity, 0);
    // The panel already has a shade and a spinner from show. Each call has to drop the old node
    // first, or there would be four children here instead of two.
    panel->createTouchNode(WaitingPanel::kDefaultOpacity);
    panel->createLoadingAnimation();
    EXPECT_EQ(panel->getChildren().size(), 2U);
    panel->createTouchNode(-1);
    EXPECT_EQ(panel->getShade(), nullptr);
    EXPECT_EQ(panel->getChildren().size(), 1U);
}

class SharedWaitingPanelTest : public WaitingPanelTest {
protected:
    void TearDown() override
    {
        // The controller outlives the test, so its shared panel is dropped here, before the base
        // fixture tears down.
        MainManagerController::purgeMainData();
        WaitingPanelTest::TearDown();
    }

    int panelsOnScreen() const
    {
        int count = 0;
        // Looks at direct children of the scene only, which is where the shared panel is attached.
        for (engine::Node* child : scene->getChildren()) {
            count += dynamic_cast<WaitingPanel*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }

    MainManagerController& main() { return *MainManagerController::getInstance(); }
};

TEST_F(SharedWaitingPanelTest, TheSharedPanelIsOneAndTheFirstRemovalEndsIt)
{
    main().showWaitingPanel();
    main().showWaitingPanel();
    EXPECT_EQ(panelsOnScreen(), 1);
    run(0.1F);
    tap(kAt);
    EXPECT_EQ(behind->began, 0) << "the shared panel covers the whole screen";
    // Showing is not counted: one removal ends the panel although it was asked for twice.
    main().removeWaitingPanel();
    EXPECT_EQ(panelsOnScreen(), 0);
    EXPECT_FALSE(main().hasWaitingPanel());
}

TEST_F(SharedWaitingPanelTest, TheSharedPanelLeavesByItselfAfterItsSeconds)
{
    main().showWaitingPanelTime(5);
    run(4.9F);
    EXPECT_EQ(panelsOnScreen(), 1);
    // At 4.9 seconds the first call has 0.1 left. The next 0.2 passes its end, but would leave 4.8
    // to go if this call had restarted the timer.
    main().showWaitingPanelTime(5);
    run(0.2F);
    EXPECT_EQ(panelsOnScreen(), 0) << "a second call does not restart the timer";
}

TEST_F(SharedWaitingPanelTest, APanelOverANodeGoesBesideASpriteBatch)
{
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create();
    scene->addChild(batch);
    // A cell of its own size and place, anchored at a corner: the panel is centred on the position all the same.
    const engine::Vec2 at{320, 400};
    const engine::Size size{80, 40};
    constexpr int kOpacity = 100;
    engine::Sprite* cell = engine::Sprite::create();
    // With this anchor the cell covers (320, 400) to (400, 440), so its visual centre is (360,
    // 420). The shade's expected corner (280, 380) is half the size away from the position (320,
    // 400) instead.
    cell->setAnchorPoint({0, 0});
    cell->setContentSize(size);
    cell->setPosition(at);
    batch->addChild(cell);
    WaitingPanel* panel = main().showWaitingPanel(cell, kOpacity);
    ASSERT_NE(panel, nullptr);
    // The cell's parent is the batch, yet the panel is attached one level higher, to the scene
    // that holds the batch.
    EXPECT_EQ(panel->getParent(), scene);
    EXPECT_EQ(panel->getSpinner()->getPosition(), at);
    ASSERT_NE(panel->getShade(), nullptr);
    EXPECT_EQ(panel->getShade()->getContentSize(), size);
    EXPECT_EQ(panel->getShade()->getPosition(), engine::Vec2(280, 380));
    EXPECT_EQ(panel->getShade()->getOpacity(), kOpacity);
    EXPECT_FALSE(main().hasWaitingPanel()) << "the caller keeps it";

    // No delay: it shows and blocks from its first tick.
    run(0.1F);
    EXPECT_TRUE(panel->getSpinner()->isVisible());
    tap(at);
    EXPECT_EQ(behind->began, 0);
    panel->remove();
    tap(at);
    EXPECT_EQ(behind->began, 1);

    // A node without a parent offers no place for a panel, so the result is null and the shared
    // slot stays empty.
    EXPECT_EQ(main().showWaitingPanel(engine::Node::create(), WaitingPanel::kDefaultOpacity), nullptr);
    EXPECT_FALSE(main().hasWaitingPanel());
}

} // namespace
