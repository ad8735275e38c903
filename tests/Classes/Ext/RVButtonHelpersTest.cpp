// The button helpers that set a title, its place, its colour and the background of every state but the selected one,
// on a button that the director runs and real touches press.
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "ContentFixture.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using engine::ControlState;

// The button is centred on this point and the touches land on it, so moving one without the other
// would make the presses miss.
constexpr engine::Vec2 kCentre{320, 400};
const engine::Color3B kGilt{250, 220, 120};
const engine::Color3B kPicked{40, 200, 40};

class ButtonHelpers : public testing_content::ContentTest {
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
    }

    /// The director lives for the whole process: the next test's scene must run at once, not replace this one.
    void TearDown() override
    {
        // A failed ASSERT inside the state loop returns between enter and leave with the finger
        // still down, so the touch is ended here while the dispatcher still exists.
        engine::Director::getInstance().getTouchDispatcher()->cancelAllTouches();
        engine::Director::destroyInstance();
        ContentTest::TearDown();
    }

    /// A frame over the white picture, in the frame cache under that name.
    static engine::SpriteFrame* frame(const std::string& name)
    {
        engine::Texture2D* white = RVReloadRes::load_resource("nothing by this name")->getTexture();
        engine::SpriteFrame* made = engine::SpriteFrame::create(white, engine::Rect(0, 0, 24, 24));
        // The button helper receives a name and not a frame, so the frame has to be in the cache
        // before the helper is called. Tests then compare frame pointers to tell which picture is
        // shown.
        engine::SpriteFrameCache::getInstance().addSpriteFrame(made, name);
        return made;
    }

    /// A 200 x 60 button centred on the screen whose selected state already has a look of its own.
    engine::ControlButton* makeButton()
    {
        engine::ControlButton* button = engine::ControlButton::create("Old", "", 20);
        button->setPreferredSize(engine::Size(200, 60));
        button->setAnchorPoint({0.5F, 0.5F});
        button->setPosition(kCentre);
        // The selected state gets its own title, colour and background before any helper runs, so
        // a helper that wrongly wrote to that state would be noticed.
        button->setTitleForState("Picked", ControlState::Selected);
        button->setTitleColorForState(kPicked, ControlState::Selected);
        button->setBackgroundSpriteForState(RVReloadRes::create_scale_9sprite("btn_picked.png"),
                                            ControlState::Selected);
        scene->addChild(button);
        return button;
    }

    // Sends one touch to the dispatcher, as a finger would. Press and release carry the same
    // number and place, so the second call ends the touch that the first began.
    void touch(bool down)
    {
        const engine::TouchPoint point{1, kCentre};
        engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher();
        if (down) {
            touches->handleTouchesBegin({&point, 1});
        } else {
            touches->handleTouchesEnd({&point, 1});
        }
    }

    // Set afresh in SetUp for each test; the fixture does not release it.
    engine::Scene* scene = nullptr;
};

TEST_F(ButtonHelpers, EveryStateButTheSelectedOneTakesTheTitleColourAndBackground)
{
    // Both frames are registered before makeButton and setButtonSprite look them up by name.
    engine::SpriteFrame* gold = frame("btn_gold.png");
    engine::SpriteFrame* picked = frame("btn_picked.png");
    engine::ControlButton* button = makeButton();
    // Kept from before the helper calls, to prove at the end that the selected state still holds
    // the very same sprite and not an equal new one.
    engine::Scale9Sprite* pickedBackground = button->getBackgroundSpriteForState(ControlState::Selected);
    RVUsualMeths::setButtonLabelStr(button, "Attack");
    RVUsualMeths::setButtonLabelColor(button, kGilt);
    RVUsualMeths::setButtonSprite(button, "btn_gold.png");

    // One way into a state, the way back out, and what the button must show in between.
    struct Case {
        const char* how;
        std::function<void()> enter;
        std::function<void()> leave;
        ControlState state;
        std::string title;
        engine::Color3B colour;
        engine::SpriteFrame* background;
    };
    // The first three rows expect what the helpers set; the last expects what makeButton gave the
    // selected state.
    const Case cases[] = {
        {"at rest", [] {}, [] {}, ControlState::Normal, "Attack", kGilt, gold},
        {"pressed", [&] { touch(true); }, [&] { touch(false); }, ControlState::Highlighted, "Attack", kGilt, gold},
        {"disabled", [&] { button->setEnabled(false); }, [&] { button->setEnabled(true); }, ControlState::Disabled,
         "Attack", kGilt, gold},
        {"selected", [&] { button->setSelected(true); }, [&] { button->setSelected(false); }, ControlState::Selected,
         "Picked", kPicked, picked},
    };
    std::set<const engine::Scale9Sprite*> backgrounds;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case starts from the normal state, which is why leave must undo enter before the
        // next round.
        c.enter();
        EXPECT_EQ(button->getState(), c.state);
        EXPECT_EQ(button->getCurrentTitle(), c.title);
        EXPECT_EQ(button->getCurrentTitleColor(), c.colour);
        engine::Scale9Sprite* shown = button->getBackgroundSprite();
        // Stops the test here, as the sprite is dereferenced below.
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown, button->getBackgroundSpriteForState(c.state)) << "the state's own background, no fall-back";
        EXPECT_EQ(shown->getSpriteFrame(), c.background);
        EXPECT_EQ(shown->getParent(), button);
        backgrounds.insert(shown);
        c.leave();
    }
    // Four cases must give four pointers. If the three gold states shared one sprite, the set
    // would hold 2.
    EXPECT_EQ(backgrounds.size(), std::size(cases)) << "each state has a sprite of its own";
    EXPECT_EQ(button->getBackgroundSpriteForState(ControlState::Selected), pickedBackground);

    // A second call replaces the three backgrounds and lets the old ones go.
    engine::Scale9Sprite* old = button->getBackgroundSpriteForState(ControlState::Normal);
    RVUsualMeths::setButtonSprite(button, "btn_picked.png");
    EXPECT_NE(button->getBackgroundSpriteForState(ControlState::Normal), old);
    // The last case left the button at rest, so the shown background is that of the normal state.
    EXPECT_EQ(button->getBackgroundSprite()->getSpriteFrame(), picked);
}

TEST_F(ButtonHelpers, ANullButtonOrFrameNameChangesNothing)
{
    frame("btn_gold.png");
    engine::ControlButton* button = makeButton();
    RVUsualMeths::setButtonSprite(button, "btn_gold.png");
    // The same pointer afterwards shows that a null name neither clears the background nor builds
    // a new one.
    engine::Scale9Sprite* before = button->getBackgroundSpriteForState(ControlState::Disabled);
    RVUsualMeths::setButtonSprite(button, nullptr);
    EXPECT_EQ(button->getBackgroundSpriteForState(ControlState::Disabled), before);
    // With no button there is nothing to inspect: these calls pass by returning.
    RVUsualMeths::setButtonSprite(nullptr, "btn_gold.png");
    RVUsualMeths::setButtonLabelStr(nullptr, "Attack");
    RVUsualMeths::setButtonLabelColor(nullptr, kGilt);
    RVUsualMeths::setButtonLabelPoint(nullptr, {10, 10});
    EXPECT_EQ(button->getCurrentTitle(), "Old");
}

TEST_F(ButtonHelpers, TheTitleStaysCentredOnItsPointThroughLaterLayouts)
{
    engine::ControlButton* button = makeButton();
    // Starts from an anchor other than the middle, so the next check proves that the helper sets
    // the anchor as well as the position.
    button->setLabelAnchorPoint({0, 1});
    RVUsualMeths::setButtonLabelPoint(button, {40, 20});
    EXPECT_EQ(button->getTitleLabel()->getAnchorPoint(), engine::Vec2(0.5F, 0.5F));
    EXPECT_EQ(button->getTitleLabel()->getPosition(), engine::Vec2(40, 20));

    // A new title, a state change and a new size each give the button a reason to lay out its
    // label again.
    RVUsualMeths::setButtonLabelStr(button, "A much longer title");
    touch(true);
    EXPECT_EQ(button->getState(), ControlState::Highlighted);
    EXPECT_EQ(button->getTitleLabel()->getPosition(), engine::Vec2(40, 20));
    touch(false);
    // The point does not scale with the button: growing from 200 x 60 to 300 x 80 leaves it at
    // (40, 20), not at (60, 26.7).
    button->setPreferredSize(engine::Size(300, 80));
    EXPECT_EQ(button->getTitleLabel()->getPosition(), engine::Vec2(40, 20));
    EXPECT_EQ(button->getTitleLabel()->getAnchorPoint(), engine::Vec2(0.5F, 0.5F));
}

} // namespace
