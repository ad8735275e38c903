// The modal layers through the real touch dispatcher: what they claim, when they report a tap, and their order.
#include "Ext/GUI/RVModelLayer.h"

#include "WidgetFixture.h"

#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

namespace {

// Sends touches through the dispatcher to a modal shade with a touch counter beneath it, and
// compares what each one received. The shade covers 100 to 300 on both axes, and a lower priority
// number is served first. A touch the shade claims does not reach the counter; a touch outside it
// does. The last test calls the hit test directly, without the dispatcher.
class ModalLayersTest : public testing_widgets::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        below = testing_widgets::TouchCounter::create(kBelowPriority);
        scene->addChild(below);
        shade = RVModelLayerColor::create();
        shade->changeWidthAndHeight(200, 200);
        shade->setPosition(100, 100);
        shade->setTouchFunction([this](engine::Touch*) { ++taps; });
        scene->addChild(shade);
    }

    static constexpr int kBelowPriority = 10;
    // Plain pointers suffice because the scene holds both nodes once SetUp has added them.
    testing_widgets::TouchCounter* below = nullptr;
    RVModelLayerColor* shade = nullptr;
    int taps = 0;
};

TEST_F(ModalLayersTest, ATapInsideIsSwallowedAndReportedOnceADragIsNot)
{
    struct Case {
        float drag;
        int taps;
    };
    // A move of 5 still counts as a tap and 6 does not, so the limit lies between them.
    for (const Case& c : {Case{0, 1}, Case{5, 1}, Case{6, 0}}) {
        taps = 0;
        down({150, 150});
        move({150 + c.drag, 150});
        up({150 + c.drag, 150});
        EXPECT_EQ(taps, c.taps) << "drag " << c.drag;
    }
    // The dragged touch is claimed as well: it reports no tap, yet nothing passes to the counter.
    EXPECT_EQ(below->began, 0);
}

TEST_F(ModalLayersTest, TouchesOutsideOrUnderAHiddenAncestorPassThrough)
{
    tap({50, 50});
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(taps, 0);

    auto* holder = engine::Node::create();
    scene->addChild(holder);
    auto* inner = RVModelLayer::create();
    // The layer covers the point 10, 10, which the shade does not, so it alone decides whether
    // that touch gets through.
    inner->setContentSize({640, 852});
    holder->addChild(inner);
    tap({10, 10});
    EXPECT_EQ(below->began, 1);
    // The holder is hidden, not the layer, so the layer has to look at its ancestors' visibility.
    holder->setVisible(false);
    tap({10, 10});
    EXPECT_EQ(below->began, 2);
}

TEST_F(ModalLayersTest, ANewPriorityMovesTheLayerInTheOrderAtOnce)
{
    // At 0 the counter comes ahead of the shade's default priority and takes the touch; at -1 the
    // shade is first again, without being added anew.
    below->setTouchPriority(0);
    tap({150, 150});
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(taps, 0);

    shade->setTouchPriority(-1);
    EXPECT_EQ(shade->getTouchPriority(), -1);
    tap({150, 150});
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(touches().getPriority(shade), -1);
}

TEST_F(ModalLayersTest, TheHitTestNeedsAParentAndUsesItsSpace)
{
    auto* parent = engine::Node::create();
    parent->setPosition(300, 300);
    parent->setScale(2);
    auto* child = engine::Node::create();
    // Under a parent at 300 with scale 2 the child covers 300 to 320, so 315 is inside and 325
    // outside. Without the scale it would end at 310, and 315 would miss.
    child->setContentSize({10, 10});
    engine::RefPtr<engine::Touch> inside = new engine::Touch(1, {315, 315});
    // The RefPtr holds its own reference, so the one from new is given back.
    inside->release();
    engine::RefPtr<engine::Touch> outside = new engine::Touch(1, {325, 325});
    outside->release();

    // Without a parent there is no space to convert the touch into, so the answer is false, as it
    // is for a null node.
    EXPECT_FALSE(isNodeContainTouch(child, inside));
    parent->addChild(child);
    EXPECT_TRUE(isNodeContainTouch(child, inside));
    EXPECT_FALSE(isNodeContainTouch(child, outside));
    EXPECT_FALSE(isNodeContainTouch(nullptr, inside));
}

} // namespace
