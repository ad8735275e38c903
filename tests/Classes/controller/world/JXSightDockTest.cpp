// The map camera: taps and drags, the glide, the pinch and its spring-back, and the world bound.
#include "WorldFixture.h"

#include "controller/world/JXSightDock.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <map>
#include <vector>

namespace {

// Drives the map camera with hand-made touches and reads the outcome from the map node's position
// and scale, and from a recorder that counts the delegate's calls. The fixture lays a 4000 by 4000
// map at (-1000, -1000), and its helpers pass one finger at a time through began, moved and ended.
// The glide and the spring-back that follow a lift are stepped by the tests themselves, frame by
// frame, until the touch type changes.
struct Recorder : ITouchDelegate {
    void onSingleTouchEnd(const engine::Vec2& point) override { ++taps; }
    void onStepScroll(const engine::Vec2& point, const engine::Vec2& delta) override { ++steps; }
    void autoMoveEnd() override { ++glideEnds; }
    void onEndZoom(float scale) override { settled = scale; }
    int taps = 0;
    int steps = 0;
    int glideEnds = 0;
    float settled = 0;
};

class SightDock : public world_testing::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        window = engine::Director::getInstance().getWinSize();
        map = engine::Node::create();
        map->setContentSize(engine::Size(4000, 4000));
        map->setAnchorPoint(engine::Vec2(0, 0));
        map->setPosition(engine::Vec2(-1000, -1000));
        dock = JXSightDock::create();
        dock->setWindowPortTarget(map);
        dock->setTouchDelegate(&recorder);
        dock->setWorldBound(engine::Rect(0, 0, 4000, 4000));
        dock->setWindowsSize(4000, 4000);
        dock->setZoomLimitationMin(0.5F);
        dock->setZoomLimitationMax(2.0F);
    }

    void down(int id, engine::Vec2 at)
    {
        touches[id] = engine::RefPtr<engine::Touch>(new engine::Touch(id, at));
        // The touch is born with one reference and the RefPtr adds its own; giving up the first
        // leaves the map entry as the owner.
        touches[id]->release();
        dock->onTouchesBegan({touches[id].get()}, nullptr);
    }
    void move(int id, engine::Vec2 to)
    {
        touches[id]->moveTo(to);
        dock->onTouchesMoved({touches[id].get()}, nullptr);
    }
    void up(int id)
    {
        dock->onTouchesEnded({touches[id].get()}, nullptr);
        touches.erase(id);
    }

    engine::Size window;
    engine::RefPtr<engine::Node> map;
    engine::RefPtr<JXSightDock> dock;
    Recorder recorder;
    std::map<int, engine::RefPtr<engine::Touch>> touches;
};

TEST_F(SightDock, AShortTouchIsATapAndTheMapStays)
{
    down(1, {300, 300});
    move(1, {310, 290});
    up(1);
    EXPECT_EQ(recorder.taps, 1);
    EXPECT_EQ(recorder.steps, 0);
    EXPECT_EQ(map->getPosition(), engine::Vec2(-1000, -1000));
}

TEST_F(SightDock, ADragFollowsTheFingerAndAFlickGlidesToAStop)
{
    down(1, {300, 300});
    // This step of 20 passes the slop and starts the drag without shifting the map; only the next
    // one, from 320 to 360, does, which gives 40 and not 60.
    move(1, {320, 300});
    move(1, {360, 300});
    EXPECT_EQ(map->getPosition(), engine::Vec2(-1000 + 40, -1000)) << "one to one once past the slop";
    up(1);
    EXPECT_EQ(dock->getRV_TOUCH_TYPE(), TOUCH_AUTO_MOVE);
    // The cap of 500 frames, a little over ten seconds, lets a glide that never stops fail the
    // check below instead of hanging the test.
    for (int frame = 0; frame < 500 && dock->getRV_TOUCH_TYPE() == TOUCH_AUTO_MOVE; ++frame) {
        dock->autoDoMove(1.0F / 48);
    }
    EXPECT_EQ(dock->getRV_TOUCH_TYPE(), TOUCH_NONE);
    EXPECT_EQ(recorder.glideEnds, 1);
    EXPECT_GT(map->getPosition().x, -1000 + 40) << "it glided on";
}

TEST_F(SightDock, AFlickAcrossTheMillisecondClocksThirtyTwoBitEdgeKeepsItsRestRule)
{
    // The wall clock's milliseconds pass 2^31 (an odd multiple of it) 20 ms after the last drag step.
    constexpr double kEdgeSeconds = 2147483648.0 * 791 / 1000;
    const struct {
        double restSeconds;
        bool glides;
    } cases[] = {{0.05, true}, {0.1, false}};
    for (const auto& c : cases) {
        // The time already run is taken off because it grows from case to case; each drag then
        // ends 20 ms before the edge, and the lifts fall 30 and 80 ms after it.
        clock().setWallStart(kEdgeSeconds - 0.02 - clock().monotonicSeconds());
        map->setPosition(engine::Vec2(-1000, -1000));
        down(1, {300, 300});
        move(1, {320, 300});
        move(1, {360, 300});
        clock().advance(c.restSeconds);
        up(1);
        // Read after the lift, so that the drag's own 40 is not mistaken for gliding.
        const float lifted = map->getPosition().x;
        for (int frame = 0; frame < 500 && dock->getRV_TOUCH_TYPE() == TOUCH_AUTO_MOVE; ++frame) {
            dock->autoDoMove(1.0F / 48);
        }
        EXPECT_EQ(map->getPosition().x > lifted, c.glides) << "rest " << c.restSeconds;
    }
}

TEST_F(SightDock, AfterThreeFingersLiftTheNextTapCounts)
{
    for (int id : {1, 2, 3}) {
        touches[id] = engine::RefPtr<engine::Touch>(new engine::Touch(id, {200.0F + 50 * id, 300}));
        touches[id]->release();
    }
    const std::vector<engine::Touch*> three = {touches[1].get(), touches[2].get(), touches[3].get()};
    dock->onTouchesBegan(three, nullptr);
    // All three leave in one call, and each must be forgotten, or the next single touch could pass
    // for part of a larger gesture.
    dock->onTouchesEnded(three, nullptr);
    touches.clear();
    EXPECT_TRUE(dock->getFingerMoveMap().empty());

    down(4, {300, 300});
    up(4);
    EXPECT_EQ(recorder.taps, 1) << "the tap after the three fingers is not lost";
}

TEST_F(SightDock, TheMapStaysInsideItsBound)
{
    engine::Vec2 beyond(100, 100);
    dock->boundingPos(beyond);
    EXPECT_EQ(beyond, engine::Vec2(0, 0));
    engine::Vec2 below(-9000, -9000);
    // The far edge may not come inside the window: with a window 1000 wide, x stops at 1000 - 4000
    // = -3000. Only y has the top margin added.
    dock->boundingPos(below);
    EXPECT_EQ(below, engine::Vec2(window.width - 4000, window.height - 4000 + JXSightDock::kTopMargin));
}

TEST_F(SightDock, APinchBeyondTheLimitsSpringsBack)
{
    down(1, {200, 400});
    down(2, {300, 400});
    EXPECT_EQ(dock->getRV_TOUCH_TYPE(), TOUCH_ZOOM);
    // The fingers go from 100 apart to 400, which asks for four times the scale and so overshoots
    // the maximum of 2.
    touches[2]->moveTo({600, 400});
    dock->onTouchesMoved({touches[1].get(), touches[2].get()}, nullptr);
    EXPECT_FLOAT_EQ(map->getScale(), 2.0F) << "clamped at the maximum";
    dock->onTouchesEnded({touches[1].get(), touches[2].get()}, nullptr);
    // The delegate hears the final scale at the lift, before any spring-back frame has run.
    EXPECT_FLOAT_EQ(recorder.settled, 1.6F);
    EXPECT_EQ(dock->getRV_TOUCH_TYPE(), TOUCH_AUTO_ZOOM);
    for (int frame = 0; frame < 500 && dock->getRV_TOUCH_TYPE() == TOUCH_AUTO_ZOOM; ++frame) {
        dock->autoDoZoom(1.0F / 48);
    }
    EXPECT_FLOAT_EQ(map->getScale(), 1.6F) << "exactly on the target";
}

TEST_F(SightDock, TheSmallestScaleStillCoversTheWindow)
{
    dock->setWorldBound(engine::Rect(0, 0, 1380, 1602));
    // The larger ratio is needed to cover both sides: a window of 690 by 1602 gives 0.5 and 1, and
    // at 0.5 the map would fill only half the height.
    EXPECT_FLOAT_EQ(dock->getMinZoomSize(), std::max(window.width / 1380, window.height / 1602));
}

} // namespace
