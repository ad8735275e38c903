// Floating texts: their label, their motion by type, and their end; the filter sprite draws as a plain one.
#include "Ext/GUI/FloatLabelText.h"
#include "Ext/GUI/RVFilterSprite.h"
#include "Ext/GUI/RVLabel.h"

#include "WidgetFixture.h"

#include "Ext/RVUsualMeths.h"

#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

namespace {

// RVLabel's bitmap font switch is static and so shared by the whole test program. It is off while
// a test of this class runs and is turned on again afterwards, or later tests would get the other
// kind of label.
class FloatLabelTextTest : public testing_widgets::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        RVLabel::enableBmFont(false);
    }
    void TearDown() override
    {
        RVLabel::enableBmFont(true);
        WidgetTest::TearDown();
    }
};

// A change of the string works on the existing label: the pointer stays the same, and the green
// set in between survives instead of falling back to the initial red.
TEST_F(FloatLabelTextTest, ASecondTextKeepsTheLabelAndItsColour)
{
    FloatLabelText* text = FloatLabelText::create("+100", 32);
    ASSERT_NE(text->getLabel(), nullptr);
    EXPECT_EQ(text->getLabel()->getColor(), engine::Color3B(255, 0, 0));
    text->setColor({0, 255, 0});
    RVLabel* label = text->getLabel();
    text->set_cur_value_str("+200");
    EXPECT_EQ(text->getLabel(), label);
    EXPECT_EQ(label->getString(), "+200");
    EXPECT_EQ(label->getColor(), engine::Color3B(0, 255, 0));
    // With true as second argument a positive number gets a plus sign, while a negative one keeps
    // just its own minus.
    EXPECT_EQ(FloatLabelText::create(5, true)->getLabel()->getString(), "+5");
    EXPECT_EQ(FloatLabelText::create(-5, true)->getLabel()->getString(), "-5");
    std::string formatted;
    // 300 letters and the three characters of " x3" make 303, so a long argument must come through
    // uncut. The std::string is passed for %s as it is, without c_str().
    FloatLabelText::string_f(formatted, "%s x%d", std::string(300, 'a'), 3);
    EXPECT_EQ(formatted.size(), 303u);
}

TEST_F(FloatLabelTextTest, EachTypeMovesItsWayAndEndsByLeaving)
{
    // dy is the whole way in points, negative for sinking; scale is the size at its end; gone is
    // the time in seconds after which the text has left its parent.
    struct Case {
        FlyingTypeEnum type;
        float dy;
        float scale;
        float gone;
    };
    for (const Case& c : {Case{kFlyingMove, 30, 1, 1.3F}, Case{kFlyingMoveAndGrow, 30, 1.8F, 1.3F},
                          Case{kFlyingRiseBordered, 30, 1, 0.6F}, Case{kFlyingSink, -30, 1, 0.6F},
                          Case{kFlyingSinkBordered, -30, 1, 0.6F}}) {
        FloatLabelText* text = FloatLabelText::create("Hi", 32);
        text->setFloatingType(c.type);
        text->setPosition(100, 100);
        scene->addChild(text);
        text->start_animation();
        run(0.55F);
        // Types 0 and 1 have risen all the way in 0.5 s; the others are 0.55 s into their 0.6 s move, give or take
        // the frame in which the move starts.
        const bool done = c.gone > 0.6F;
        // The shorter types are caught in mid-move: 30 * 0.55 / 0.6 = 27.5, so a rising text is
        // expected near 127.5 and a sinking one near 72.5.
        const float moved = done ? c.dy : c.dy * 0.55F / 0.6F;
        // The way covered in one frame at 48 frames a second: 30 / 0.6 = 50 points a second, so
        // about 1.04 points. This is the tolerance for a text still moving; a finished one must be
        // exact to 0.01.
        const float frameOfMove = 30.0F / 0.6F / 48;
        EXPECT_NEAR(text->getPositionY(), 100 + moved, done ? 0.01F : frameOfMove + 0.01F) << c.type;
        EXPECT_NEAR(text->getScale(), c.scale, 0.01) << c.type;
        // Runs to 0.05 s past the expected end, 1.35 s or 0.65 s in all. No parent then means that
        // the animation removed the text by itself.
        run(c.gone - 0.55F + 0.05F);
        EXPECT_EQ(text->getEngineParent(), nullptr) << c.type;
    }
}

// The helpers return nothing, so the texts are looked up among the parent's children, the newest
// at the back.
TEST_F(FloatLabelTextTest, TheFlyUpHelpersPlaceAColouredTextThatMayCarryAnIcon)
{
    auto* parent = engine::Node::create();
    scene->addChild(parent);
    RVUsualMeths::flyTipsOnParent("+5 wood", parent, {40, 50}, {0, 200, 0});
    ASSERT_EQ(parent->getChildrenCount(), 1u);
    auto* plain = dynamic_cast<FloatLabelText*>(parent->getChildren().front());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getPosition(), engine::Vec2(40, 50));
    EXPECT_EQ(plain->getLabel()->getColor(), engine::Color3B(0, 200, 0));
    EXPECT_EQ(plain->getLabel()->getFontSize(), 32);

    RVUsualMeths::flyResourceChangeTipWithIcon("+9", parent, {0, 0}, {255, 255, 255}, kFlyingRiseBordered, 20,
                                               "icon_wood.png");
    auto* withIcon = dynamic_cast<FloatLabelText*>(parent->getChildren().back());
    ASSERT_NE(withIcon, nullptr);
    EXPECT_EQ(withIcon->getFloatingType(), kFlyingRiseBordered);
    // The label and the icon. The call below passes the same icon name with kFlyingSink and yields
    // the label alone, so the type decides whether an icon is attached.
    EXPECT_EQ(withIcon->getChildrenCount(), 2u);
    RVUsualMeths::flyResourceChangeTipWithIcon("-9", parent, {0, 0}, {255, 255, 255}, kFlyingSink, 20, "icon_wood.png");
    EXPECT_EQ(parent->getChildren().back()->getChildrenCount(), 1u);
    // Two seconds outlast the longest animation, 1.3 s, so all three texts must have removed
    // themselves, icon included.
    run(2);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(FloatLabelTextTest, TheFadeReachesTheText)
{
    FloatLabelText* text = FloatLabelText::create("Hi", 32);
    scene->addChild(text);
    text->start_animation();
    // At this moment the fade is under way but not over. The opacity is read from the label, not
    // from the text that is animated, so it changes only if the fade is passed down to the child.
    run(0.9F);
    EXPECT_LT(text->getLabel()->getDisplayedOpacity(), 255);
    EXPECT_GT(text->getLabel()->getDisplayedOpacity(), 0);
}

TEST_F(FloatLabelTextTest, AFilterSpriteShowsTheFrameUnchanged)
{
    EXPECT_EQ(RVFilterSprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    EXPECT_EQ(RVFilterSprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(RVFilterSprite::create("missing.png"), nullptr);
    // The reference: a plain sprite cut from the same texture and rectangle as the frame
    // registered below, so the two can be compared value by value.
    auto* plain = engine::Sprite::create(std::string("Font/atlas.png"), engine::Rect(0, 0, 8, 8));
    ASSERT_NE(plain, nullptr);
    engine::SpriteFrameCache::getInstance().addSpriteFrame(
        engine::SpriteFrame::create(plain->getTexture(), engine::Rect(0, 0, 8, 8)), "filtered.png");
    RVFilterSprite* sprite = RVFilterSprite::createWithSpriteFrameName("filtered.png");
    ASSERT_NE(sprite, nullptr);
    // The parameters and the matrix are accepted but must not reach the drawing: texture, size,
    // colour, shader program and the compared quad corners stay those of the plain sprite.
    sprite->setParam({10, 20, 30}, 0.02F, 1.06F, 0.94F);
    sprite->set_filter_mat(RVFilterSprite::Matrix{2});
    const engine::Quad& a = sprite->getQuad();
    const engine::Quad& b = plain->getQuad();
    EXPECT_EQ(sprite->getTexture(), plain->getTexture());
    EXPECT_EQ(sprite->getContentSize(), plain->getContentSize());
    EXPECT_EQ(sprite->getColor(), plain->getColor());
    EXPECT_EQ(sprite->getShaderProgram(), plain->getShaderProgram());
    EXPECT_EQ(a.tl.texCoord, b.tl.texCoord);
    EXPECT_EQ(a.br.position, b.br.position);
    // The cache is a shared instance, so the name would otherwise still resolve in later tests.
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName("filtered.png");
}

} // namespace
