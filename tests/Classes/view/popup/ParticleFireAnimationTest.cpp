// The tapped fire: the first tap feeds it, a tap on a fire that is out lights it again, taps close together and taps
// outside change nothing and never stop the touch from reaching what lies below.
#include "../../Ext/GUI/WidgetFixture.h"

#include "Ext/effects/ParticleManager.h"
#include "view/popup/ParticleFireAnimation.h"

#include "engine/base/Clock.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Runs the fire on a clock that moves only when a test advances it, so the time between two taps
// is exact. A touch counter beneath the fire records what gets through to it.
class ParticleFireAnimationTest : public testing_widgets::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        auto stepped = std::make_unique<engine::SteppedClock>();
        // The pointer is taken before the move, because Clock::set becomes the owner. It serves
        // until TearDown takes the stepped clock out again.
        clock = stepped.get();
        engine::Clock::set(std::move(stepped));
        for (const char* name : {"UiFire", "FireGrow", "FireFlicker"}) {
            // Effect files are numbered from 1, so the last number is kSystemsPerEffect itself.
            for (int i = 1; i <= ParticleFireAnimation::kSystemsPerEffect; ++i) {
                writeFile(fmt::format("particle/{}_{}.plist", name, i), kSystem);
            }
        }
        constexpr int kSpark = 4;
        // A 4 by 4 picture with four bytes to a pixel, 64 bytes of 255, which is opaque white. It
        // lies beside the plists because they name it as spark.png.
        engine::Image(kSpark, kSpark, std::vector<uint8_t>(kSpark * kSpark * 4, 255))
            .saveToFile((root / "particle/spark.png").string());
        ParticleManager::initParticle(true);
        below = testing_widgets::TouchCounter::create(kBelowPriority);
        scene->addChild(below);
        fire = ParticleFireAnimation::create();
        fire->setPosition(kAt);
        scene->addChild(fire);
    }

    void TearDown() override
    {
        // The clock is shared by the whole process, so the stepped one must not stay behind for
        // the next test.
        engine::Clock::set(nullptr);
        WidgetTest::TearDown();
    }

    /// Taps the fire's middle once the debounce has passed.
    void tapFire()
    {
        // One second is beyond the time in which a second tap is refused; 0.2 seconds, used
        // further down, is not.
        clock->advance(1);
        tap(kAt);
    }

    // In this particle format a duration of -1 means the system emits without end, so no system
    // finishes by itself and changes the child counts.
    static constexpr const char* kSystem = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>maxParticles</key><integer>4</integer><key>particleLifespan</key><real>1</real>
<key>duration</key><real>-1</real><key>textureFileName</key><string>spark.png</string></dict></plist>)";
    static constexpr int kBelowPriority = 10;
    const engine::Vec2 kAt{300, 400};
    engine::SteppedClock* clock = nullptr;
    testing_widgets::TouchCounter* below = nullptr;
    ParticleFireAnimation* fire = nullptr;
};

TEST_F(ParticleFireAnimationTest, TheFirstTapFeedsTheBurningFire)
{
    // The fire burns from its creation with four systems. The first tap leaves those as they are
    // and adds four sparks.
    ASSERT_EQ(fire->getFire()->getChildrenCount(), 4U);
    tapFire();
    EXPECT_EQ(fire->getFire()->getChildrenCount(), 4U);
    EXPECT_EQ(fire->getSparks()->getChildrenCount(), 4U);
    EXPECT_FALSE(fire->isFirstTouch());
    EXPECT_EQ(below->began, 1) << "the fire does not swallow the touch";
}

TEST_F(ParticleFireAnimationTest, ATapOnAFireThatIsOutLightsItAgainAtItsOwnSize)
{
    tapFire();
    // A fire without systems counts as out, so emptying the node puts it out without waiting for
    // the random draw.
    fire->getFire()->removeAllChildren();
    tapFire();
    ASSERT_EQ(fire->getFire()->getChildrenCount(), 4U);
    for (engine::Node* system : fire->getFire()->getChildren()) {
        EXPECT_EQ(system->getScale(), 1);
    }
    // The four sparks of the first tap are still there, and lighting the fire adds four more.
    EXPECT_EQ(fire->getSparks()->getChildrenCount(), 8U);
}

TEST_F(ParticleFireAnimationTest, LaterTapsEitherFeedTheFireOrPutItOut)
{
    tapFire();
    bool wentOut = false;
    // With an even draw, twenty taps in a row that all feed the fire have a chance of about one in
    // a million. The loop stops as soon as the fire is out, since one more tap would light it
    // again.
    for (int i = 0; i < 20 && !wentOut; ++i) {
        tapFire();
        wentOut = fire->getFire()->getChildrenCount() == 0;
    }
    EXPECT_TRUE(wentOut) << "an even draw puts a burning fire out";
}

TEST_F(ParticleFireAnimationTest, TapsCloseTogetherOrOutsideChangeNothing)
{
    tapFire();
    clock->advance(0.2);
    tap(kAt);
    EXPECT_EQ(fire->getSparks()->getChildrenCount(), 4U) << "a tap 200 ms after the last is refused";
    clock->advance(1);
    // The area is 120 wide around the fire's position, so it ends 60 to the right and 70 misses
    // it.
    tap(kAt + engine::Vec2(70, 0));
    EXPECT_EQ(fire->getSparks()->getChildrenCount(), 4U) << "a tap outside the 120-point area";
    // All three taps arrived below, including the one refused for coming too soon.
    EXPECT_EQ(below->began, 3);
}

} // namespace
