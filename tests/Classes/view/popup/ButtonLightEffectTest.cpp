// The light sweep: its bound and clip, the speed of the band, the pause before a late start, and a bound changed
// on the way.
#include "../../Ext/GUI/WidgetFixture.h"

#include "Ext/GUI/CutNode.h"
#include "view/popup/ButtonLightEffect.h"

#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Measures the light sweep by placing an effect in a scene, running the clock for set times and
// reading the band's horizontal position. The band travels from minus the bound's width to plus
// that width, then rests for the pause before the next sweep. Start mode, pause, bound and style
// are varied in turn, and the expected times follow from the speed of 800 points a second.
class ButtonLightEffectTest : public testing_widgets::WidgetTest {
protected:
    ButtonLightEffect* effect(bool atOnce, float pause, const engine::Size& button = {220, 60})
    {
        ButtonLightEffect* made = ButtonLightEffect::create(button, engine::Color3B{255, 255, 255}, atOnce, pause, 0);
        scene->addChild(made);
        return made;
    }
    float bandX(ButtonLightEffect* made) const { return made->getSweepSprite()->getPositionX(); }
};

TEST_F(ButtonLightEffectTest, TheBandCrossesAClipCentredOnTheEffectAt800PointsASecond)
{
    ButtonLightEffect* made = effect(true, 2);
    // The bound is 20 narrower than the button. The band covers 400 points, from -200 to 200,
    // which takes 0.5 s, and the clip sits at minus half its size to be centred.
    EXPECT_EQ(made->getEffBound(), engine::Size(200, 60));
    EXPECT_FLOAT_EQ(made->getSweepSeconds(), 0.5F);
    EXPECT_EQ(made->getClip()->getContentSize(), engine::Size(200, 60));
    EXPECT_EQ(made->getClip()->getPosition(), engine::Vec2(-100, -30));
    EXPECT_EQ(bandX(made), -200);
    run(0.25F);
    // Halfway, give or take the frame in which the move starts.
    EXPECT_NEAR(bandX(made), 0, 17);
    run(0.3F);
    EXPECT_FLOAT_EQ(bandX(made), 200);
    // The clock now stands at 2.55 s. The sweep and the pause end at 2.5 s, so the band has only
    // just set off again.
    run(2);
    EXPECT_LT(bandX(made), 0) << "after the pause it starts again from the left";
}

TEST_F(ButtonLightEffectTest, WithoutAStartAtOnceTheFirstSweepWaitsThePause)
{
    ButtonLightEffect* late = effect(false, 2);
    // With no start at once and a pause of 0 there is no automatic sweep at all; only playEffect()
    // sets this one going.
    ButtonLightEffect* never = effect(false, 0);
    run(1.9F);
    EXPECT_EQ(bandX(late), -200);
    run(0.35F);
    EXPECT_GT(bandX(late), -200);
    EXPECT_EQ(bandX(never), -200);
    never->playEffect();
    run(0.25F);
    EXPECT_GT(bandX(never), -200);
}

TEST_F(ButtonLightEffectTest, StopHoldsTheBandAndANewBoundWaitsForTheNextSweep)
{
    ButtonLightEffect* made = effect(true, 1);
    run(0.25F);
    made->stopEffect();
    const float stopped = bandX(made);
    // Long enough for the broken-off sweep to have finished, so an unchanged position shows that
    // the band really stands still.
    run(1);
    EXPECT_EQ(bandX(made), stopped);

    made->setEffBound({100, 60});
    // Clip and duration still belong to the old bound, since a change takes hold only when the
    // next sweep starts.
    EXPECT_EQ(made->getClip()->getContentSize(), engine::Size(200, 60));
    EXPECT_FLOAT_EQ(made->getSweepSeconds(), 0.5F);
    made->playEffect();
    run(0.55F);
    // The new sweep runs from -100 to 100 in 0.25 s and then rests for 1 s, so at 0.55 s it is at
    // its end. A bound set directly is not narrowed by 20.
    EXPECT_FLOAT_EQ(bandX(made), 100);
}

TEST_F(ButtonLightEffectTest, AButtonNarrowerThanTheInsetShowsNothingAndDoesNotFail)
{
    ButtonLightEffect* made = effect(true, 2, {10, 40});
    ASSERT_NE(made, nullptr);
    // 10 minus the inset of 20 is kept as -10 and not raised to zero, so the sweep has to cope
    // with a negative width.
    EXPECT_FLOAT_EQ(made->getEffBound().width, -10);
    EXPECT_LE(made->getClip()->getContentSize().width, 0) << "a clip with no width shows no band";
    run(1);
    EXPECT_TRUE(std::isfinite(bandX(made)));
}

TEST_F(ButtonLightEffectTest, TheBandIsTintedHalfSeenAndOnlyTheWideStyleIsScaledToTheButton)
{
    const engine::Color3B gold{255, 200, 40};
    ButtonLightEffect* wide = ButtonLightEffect::create(engine::Size(220, 60), gold, false, 0.0F, 0);
    ButtonLightEffect* narrow =
        ButtonLightEffect::create(engine::Size(220, 60), gold, false, 0.0F, ButtonLightEffect::kNarrowStyle);
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(narrow, nullptr);
    for (ButtonLightEffect* made : {wide, narrow}) {
        engine::Sprite* band = made->getSweepSprite();
        EXPECT_EQ(band->getOpacity(), 200);
        EXPECT_EQ(band->getColor(), gold);
        EXPECT_EQ(made->getEffColor(), gold);
        // Anchored at the left edge, so the band's position is that of its left side.
        EXPECT_EQ(band->getAnchorPoint(), engine::Vec2(0, 0.5F));
    }
    const float height = wide->getSweepSprite()->getContentSize().height;
    ASSERT_GT(height, 0) << "the band's picture is drawn";
    // The scale depends on the picture's height, so the check multiplies the two instead of fixing
    // a scale.
    EXPECT_FLOAT_EQ(wide->getSweepSprite()->getScale() * height, 60) << "the wide band is as tall as the button";
    EXPECT_FLOAT_EQ(narrow->getSweepSprite()->getScale(), 1) << "the narrow band keeps its own size";
}

} // namespace
