/*
 * Drives a ControlButton through simulated touches and checks its look, its layout and the events
 * it sends. makeButton puts a button in the scene and records all its events in the fixture's
 * list, which the tests clear before each new sequence. Looks are read from rendered pixels and
 * from the current title and colour. The later tests cover who gets a touch when buttons and
 * layers overlap, removal from inside a handler, and labels set for single states.
 */
#include "WidgetFixture.h"

#include "engine/base/String.h"
#include "engine/scene/Layer.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlButton.h"

#include <string>
#include <vector>

namespace engine {
namespace {

using test::colorNear;

// Colours are written 0xRRGGBBAA, all of them opaque.
constexpr uint32_t kGold = 0xF0C040FF;
constexpr uint32_t kBrown = 0x603018FF;
constexpr uint32_t kBlue = 0x3060F0FF;
constexpr uint32_t kGrey = 0x808080FF;

class ControlButtonTest : public test::WidgetFixture {
protected:
    /// A 200 x 60 button at the middle of the screen that records its events.
    ControlButton* makeButton(const std::string& title = "OK")
    {
        // The first colour given to panel is the rim and the second the middle, which is what the
        // pixel checks rely on.
        ControlButton* button = ControlButton::create(LabelTTF::create(title, "", 24), panel(kGold, kBrown));
        button->setPreferredSize(Size(200, 60));
        // The position is the button's centre, so it covers x 220 to 420 and y 370 to 430; the
        // touch and pixel coordinates in the tests follow from this.
        button->setPosition(320, 400);
        button->addTargetWithActionForControlEvents(
            button, [this](Ref*, ControlEvent e) { events.push_back(e); }, ~0u);
        scene()->addChild(button);
        return button;
    }
    std::vector<ControlEvent> events;
};

TEST_F(ControlButtonTest, EachStateShowsItsOwnBackgroundTitleAndColourAndFallsBackToNormal)
{
    ControlButton* button = makeButton();
    // Zooming would move the edges while the button is held, and x 222 would no longer be sure to
    // hit the rim.
    button->setZoomOnTouchDown(false);
    button->setBackgroundSpriteForState(panel(kBlue, kBrown), ControlState::Highlighted);
    button->setBackgroundSpriteForState(panel(kGrey, kGrey), ControlState::Disabled);
    button->setTitleForState("Held", ControlState::Highlighted);
    button->setTitleColorForState(Color3B{255, 0, 0}, ControlState::Highlighted);

    render();
    keepPicture("button-normal");
    // The left edge is at x 220, so 222 lies on the rim, 240 is past it in the middle and 215 is
    // on the black screen.
    EXPECT_TRUE(colorNear(pixel(222, 400), kGold)) << "the left rim of the 200 x 60 button";
    EXPECT_TRUE(colorNear(pixel(240, 400), kBrown));
    EXPECT_TRUE(colorNear(pixel(215, 400), 0x000000FF)) << "outside the button";
    EXPECT_EQ(button->getCurrentTitle(), "OK");

    press(Vec2(320, 400));
    render();
    keepPicture("button-highlighted");
    EXPECT_TRUE(colorNear(pixel(222, 400), kBlue));
    EXPECT_EQ(button->getCurrentTitle(), "Held");
    EXPECT_EQ(button->getCurrentTitleColor(), (Color3B{255, 0, 0}));
    // The touch is ended first so that the next picture shows the disabled state and not a held
    // button.
    lift(Vec2(320, 400));

    button->setEnabled(false);
    render();
    EXPECT_TRUE(colorNear(pixel(222, 400), kGrey));
    EXPECT_EQ(button->getCurrentTitle(), "OK") << "the disabled state has no title of its own";
    EXPECT_EQ(button->getCurrentTitleColor(), colors::kWhite);

    // The string-object form and the states a title was not set for.
    button->setTitleForState(String::create("Gone"), ControlState::Disabled);
    EXPECT_EQ(button->getCurrentTitle(), "Gone");
    // Selected was never given a title, so it answers with the Normal one.
    EXPECT_EQ(button->getTitleForState(ControlState::Selected), "OK");
    // A null String sets an empty title for the state; it does not bring back the Normal title.
    // The cast picks the String overload.
    button->setTitleForState(static_cast<const String*>(nullptr), ControlState::Disabled);
    EXPECT_EQ(button->getCurrentTitle(), "");
}

TEST_F(ControlButtonTest, TheBackgroundFitsTheTitleUnlessAPreferredSizeIsSet)
{
    ControlButton* button = makeButton("A longer title");
    EXPECT_EQ(button->getContentSize(), Size(200, 60));
    // The background adjusts to the title only while no preferred size is set.
    EXPECT_FALSE(button->doesAdjustBackgroundImage());

    // An all-zero size clears the preferred size, and the title plus a margin on each side decides
    // again.
    button->setPreferredSize(Size());
    const Size title = button->getTitleLabel()->getContentSize();
    EXPECT_TRUE(button->doesAdjustBackgroundImage());
    EXPECT_EQ(button->getContentSize(), Size(title.width + 2 * ControlButton::kDefaultMarginH,
                                             title.height + 2 * ControlButton::kDefaultMarginV));
    button->setMargins(4, 2);
    // Margins count on both sides: 2 * 4 = 8 in width and 2 * 2 = 4 in height.
    EXPECT_EQ(button->getContentSize(), Size(title.width + 8, title.height + 4));

    // A zero side follows the title; a title larger than the preferred size widens the button.
    button->setPreferredSize(Size(0, 80));
    // The width is the bare title width, without the margins of 4 set above; those count only when
    // no preferred size is set.
    EXPECT_EQ(button->getContentSize(), Size(title.width, 80));
    button->setPreferredSize(Size(20, 20));
    EXPECT_EQ(button->getContentSize().width, title.width);
    // The background keeps the preferred 20 x 20 while the button itself grows to take in the
    // wider title.
    EXPECT_EQ(button->getBackgroundSprite()->getContentSize(), Size(20, 20));

    // The title stays centred, or where it was put.
    button->setPreferredSize(Size(300, 100));
    EXPECT_EQ(button->getTitleLabel()->getPosition(), Vec2(150, 50));
    button->setTitlePosition(Vec2(40, 30));
    // Switching state lays the button out again, which must not move a title that was placed by
    // hand back to the centre.
    button->setHighlighted(true);
    button->setHighlighted(false);
    EXPECT_EQ(button->getTitleLabel()->getPosition(), Vec2(40, 30));
}

TEST_F(ControlButtonTest, TouchesThroughTheDispatcherSendTheControlEvents)
{
    makeButton();
    tap(Vec2(320, 400));
    EXPECT_EQ(events, (std::vector<ControlEvent>{ControlEvent::TouchDown, ControlEvent::TouchUpInside}));

    events.clear();
    // With the button's top edge at y 430, the moves go inside, out to y 500, further outside to
    // 510 and back in, giving DragInside, DragExit, DragOutside and DragEnter. The finger then
    // lifts at (500, 600), outside again, so the touch ends as TouchUpOutside.
    press(Vec2(400, 420));
    move(Vec2(410, 420));
    move(Vec2(410, 500));
    move(Vec2(410, 510));
    move(Vec2(410, 420));
    lift(Vec2(500, 600));
    EXPECT_EQ(events, (std::vector<ControlEvent>{ControlEvent::TouchDown, ControlEvent::DragInside,
                                                 ControlEvent::DragExit, ControlEvent::DragOutside,
                                                 ControlEvent::DragEnter, ControlEvent::TouchUpOutside}));

    events.clear();
    tap(Vec2(100, 100));
    EXPECT_TRUE(events.empty()) << "a tap beside the button";
}

TEST_F(ControlButtonTest, ADisabledHiddenOrCoveredButtonLetsTheTouchThrough)
{
    ControlButton* button = makeButton();
    int below = 0;
    // A layer that claims every touch it is offered: it counts what reaches it.
    struct Counter : public Layer {
        int* count = nullptr;
        // The comma counts the touch first and then returns true, which claims it.
        bool onTouchBegan(Touch*, TouchEvent*) override { return ++*count, true; }
    };
    auto* counter = new Counter();
    counter->init();
    counter->count = &below;
    counter->setTouchMode(Layer::TouchMode::OneByOne);
    // Lower numbers are asked first, so at 10 the counter sees only touches the button has let
    // through.
    counter->setTouchPriority(10);
    counter->setTouchEnabled(true);
    scene()->addChild(counter);
    // The scene holds its own reference after addChild, so the one from new is given up here.
    counter->release();

    const struct {
        const char* what;
        std::function<void()> apply;
        std::function<void()> undo;
    } cases[] = {
        {"disabled", [&] { button->setEnabled(false); }, [&] { button->setEnabled(true); }},
        {"hidden", [&] { button->setVisible(false); }, [&] { button->setVisible(true); }},
    };
    for (const auto& c : cases) {
        below = 0;
        events.clear();
        c.apply();
        tap(Vec2(320, 400));
        EXPECT_TRUE(events.empty()) << c.what;
        EXPECT_EQ(below, 1) << c.what;
        // The button is restored so that the next case tests one cause alone.
        c.undo();
    }
    below = 0;
    tap(Vec2(320, 400));
    EXPECT_EQ(below, 0) << "an enabled button swallows the touch";

    // A button over it with a lower priority number takes the touch first.
    ControlButton* top = makeButton("Top");
    std::vector<ControlEvent> topEvents;
    top->addTargetWithActionForControlEvents(
        top, [&](Ref*, ControlEvent e) { topEvents.push_back(e); }, ControlEvent::TouchUpInside);
    top->setTouchPriority(-5);
    events.clear();
    button->setTouchPriority(0);
    tap(Vec2(320, 400));
    EXPECT_EQ(topEvents.size(), 1u);
    // Had the lower button heard the tap as well, the shared list would hold four events.
    EXPECT_EQ(events.size(), 2u) << "the down and up of the top button; the one below heard nothing";
    EXPECT_EQ(top->getTouchPriority(), -5);
}

TEST_F(ControlButtonTest, AButtonMayRemoveItselfInItsHandlerAndAZoomingOneGrowsWhilePressed)
{
    ControlButton* button = makeButton();
    EXPECT_TRUE(button->getZoomOnTouchDown());
    press(Vec2(320, 400));
    // The growth is animated, so a few frames pass before the final scale is checked.
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_FLOAT_EQ(button->getScale(), ControlButton::kZoomScale);
    // The handler takes the button out of the scene while its own event is still being sent. The
    // rest of the touch handling must cope with the parent having dropped its reference.
    button->addTargetWithActionForControlEvents(
        button, [](Ref* sender, ControlEvent) { static_cast<Node*>(sender)->removeFromParent(); },
        ControlEvent::TouchUpInside);
    lift(Vec2(320, 400));
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    // Leaving the scene must also end the registration for touches.
    EXPECT_FALSE(touches().isRegistered(button));
}

TEST_F(ControlButtonTest, TitleLabelsAndFontSizesPerState)
{
    ControlButton* button = makeButton();
    EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(ControlState::Normal), 24);
    button->setTitleTTFSizeForState(30, ControlState::Normal);
    EXPECT_FLOAT_EQ(button->getTitleTTFSizeForState(ControlState::Highlighted), 30) << "falls back to normal";

    // The label starts blank; when the Disabled state shows it, it receives the Normal title "OK",
    // as Disabled has no title of its own.
    LabelTTF* own = LabelTTF::create("", "", 12);
    button->setTitleLabelForState(own, ControlState::Disabled);
    button->setEnabled(false);
    EXPECT_EQ(button->getTitleLabel(), own);
    EXPECT_EQ(own->getString(), "OK");
    EXPECT_TRUE(own->isVisible());
    // Only the label of the current state is visible; the others stay hidden until their state
    // comes.
    EXPECT_FALSE(button->getTitleLabelForState(ControlState::Normal)->isVisible());
    button->setEnabled(true);
    EXPECT_FALSE(own->isVisible());

    // A node that shows no text cannot be a title.
    button->setTitleLabelForState(Node::create(), ControlState::Selected);
    // The refused node leaves Selected without a label, so it still answers with the Normal one.
    EXPECT_EQ(button->getTitleLabelForState(ControlState::Selected),
              button->getTitleLabelForState(ControlState::Normal));
    EXPECT_EQ(ControlButton::create(Node::create(), panel(kGold, kBrown)), nullptr);
}

} // namespace
} // namespace engine
