/*
 * Runs actions on real nodes under a director whose clock advances by a fixed eighth of a second
 * per frame, so a test can say exactly where a node stands after a number of frames. An action's
 * first frame only starts it at time 0, so a timed action needs its duration divided by the step,
 * plus one frame. The tests start actions on a node, drive the main loop through frames() and then
 * read the node or count the calls. The easing curves at the end are checked as plain functions,
 * without a scene.
 */
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/base/Integer.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is put in place before the director runs anything, so that no frame is
        // measured in real time.
        auto clock = std::make_unique<SteppedClock>();
        clock->setFrameStep(kStep);
        Clock::set(std::move(clock));
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
        frames(1); // the first frame has no time
    }
    void TearDown() override
    {
        // The director goes before the clock is taken away, so nothing is left that could still
        // run a frame on it.
        Director::destroyInstance();
        Clock::set(nullptr);
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Director::getInstance().mainLoop();
    }
    // An eighth is exact in binary, so sums of steps meet durations such as 0.25 and 0.5 without
    // drift.
    static constexpr double kStep = 0.125;
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionsTest, ASequenceRunsItsPartsInOrderAndAZeroDurationCompletesOnTheNextFrame)
{
    std::vector<std::string> calls;
    // The move takes 4 steps after its starting frame, so "moved" comes with frame 5. The delay of
    // 0.25 adds 2 steps, which puts "waited" at frame 7, and the calls themselves cost no frame.
    node->runAction(Sequence::create(MoveTo::create(0.5f, {40, 0}), CallFunc::create([&] { calls.push_back("moved"); }),
                                     DelayTime::create(0.25f), CallFunc::create([&] { calls.push_back("waited"); })));
    node->runAction(MoveBy::create(0, {0, 9}));
    frames(1);
    EXPECT_EQ(node->getPositionY(), 9) << "zero duration: done on the first frame after it started";
    frames(4);
    EXPECT_FLOAT_EQ(node->getPositionX(), 40);
    EXPECT_EQ(calls, (std::vector<std::string>{"moved"}));
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"moved", "waited"}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ARepeatedRotateToSevenHundredAndTwentyKeepsSpinning)
{
    node->runAction(RepeatForever::create(Sequence::create(RotateTo::create(0.5f, 720))));
    // The angle falls back when a turn starts again, so the way turned is summed frame by frame:
    // from 350 to 10 counts as 10 + 360 - 350 = 20.
    float turned = 0;
    float last = node->getRotation();
    for (int i = 0; i < 16; ++i) {
        frames(1);
        const float now = node->getRotation();
        // Each turn starts again from the angle modulo a full turn.
        turned += now >= last ? now - last : now + 360 - last;
        last = now;
    }
    EXPECT_GT(turned, 3 * 360.0f);
}

// A target that takes itself apart from within its own action. Leaving the scene comes last, since
// it may drop the last reference to the object, and its members must not be touched after that.
struct Owner : Node {
    int calls = 0;
    void finish()
    {
        ++calls;
        // Everything at once, inside the call: stop its actions and leave the scene.
        stopAllActions();
        removeFromParentAndCleanup(true);
    }
};

TEST_F(ActionsTest, ActionsStoppedAndStartedAgainBetweenFramesRunOnceAndFreeTheirTargets)
{
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < 40; ++i) {
        nodes.emplace_back(Node::create());
        scene->addChild(nodes.back());
        nodes.back()->runAction(MoveBy::create(1, {8, 0}));
    }
    // Stops the even nodes before any frame has run, then gives node 0 a new action. Node 0 must
    // follow only the new one, node 1 its first, and node 2 none.
    for (size_t i = 0; i < nodes.size(); i += 2)
        nodes[i]->stopAllActions();
    nodes[0]->runAction(MoveBy::create(1, {0, 8}));
    EXPECT_EQ(nodes[0]->numberOfRunningActions(), 1u);
    EXPECT_EQ(nodes[2]->numberOfRunningActions(), 0u);
    frames(9); // an action's first step comes with the frame after it started
    EXPECT_FLOAT_EQ(nodes[0]->getPositionX(), 0);
    EXPECT_FLOAT_EQ(nodes[0]->getPositionY(), 8);
    EXPECT_FLOAT_EQ(nodes[1]->getPositionX(), 8);
    EXPECT_FLOAT_EQ(nodes[2]->getPositionX(), 0);
    for (RefPtr<Node>& node : nodes)
        node->removeFromParent();
    // One more frame lets the managers let go of the removed nodes. The count of 1 left is the
    // test's own list.
    frames(1);
    for (const RefPtr<Node>& node : nodes)
        EXPECT_EQ(node->getReferenceCount(), 1u) << "no manager still holds a finished target";
}

TEST_F(ActionsTest, ACallMayStopItsOwnActionsAndRemoveItsTarget)
{
    auto* owner = new Owner();
    scene->addChild(owner);
    owner->release(); // the scene holds the only reference
    owner->runAction(Sequence::create(DelayTime::create(0.125f), CallFunc::create(owner, &Owner::finish),
                                      CallFunc::create([] { ADD_FAILURE() << "ran after the stop"; })));
    // The call comes on frame 2, and the further frames would give the third part its chance to
    // run if the stop had not reached the running sequence.
    frames(4);
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "only the fixture's node is left";
}

struct Receiver : Ref {
    std::vector<int> got;
    void onReply(Ref* object) { got.push_back(static_cast<Integer*>(object)->getValue()); }
};

TEST_F(ActionsTest, AStoredCallWithObjectRetainsItsTargetAndRunsByHandWithANewObject)
{
    auto* receiver = new Receiver();
    // The action must hold the receiver itself, because the test gives up its own reference on the
    // next line and the calls would otherwise reach a freed object.
    RefPtr<CallFuncO> call(CallFuncO::create(receiver, &Receiver::onReply, Integer::create(1)));
    receiver->release();
    EXPECT_EQ(receiver->getReferenceCount(), 1u) << "held by the action alone";
    call->execute();
    call->setObject(Integer::create(2));
    call->execute();
    EXPECT_EQ(receiver->got, (std::vector<int>{1, 2}));
    RefPtr<CallFuncO> copy(call->clone());
    // The copy shares the very same object and does not duplicate it.
    EXPECT_EQ(copy->getObject(), call->getObject());
}

TEST_F(ActionsTest, RepeatCountsTurnsOfTimedAndInstantActions)
{
    int instant = 0, timed = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++instant; }), 3));
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++timed; })), 3));
    // The timed part needs 3 * 0.25 seconds, 6 steps. The many frames beyond that show that both
    // repeats stop at 3.
    frames(20);
    EXPECT_EQ(instant, 3);
    EXPECT_EQ(timed, 3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ASpawnLastsAsLongAsItsLongestPart)
{
    auto* spawn = Spawn::create(MoveTo::create(0.25f, {10, 0}), ScaleTo::create(0.5f, 2), FadeTo::create(0.5f, 0));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.5f);
    node->runAction(spawn);
    // Two steps after the start are 0.25 seconds: the move is done, while scaling is halfway and
    // needs 2 more frames.
    frames(3); // the first step starts it at time 0
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_LT(node->getScale(), 2);
    frames(2);
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_EQ(node->getOpacity(), 0);
}

/// Like a game's own interval action: its own start, update, copy and reverse.
class Progress : public Creatable<Progress, ActionInterval> {
public:
    bool init(float duration, float delta)
    {
        m_delta = delta;
        return initWithDuration(duration);
    }
    void startWithTarget(Node* target) override
    {
        // The base class goes first so that the target is set. The start is read here and not in
        // init, because the position may change until the action's turn comes.
        ActionInterval::startWithTarget(target);
        m_start = target->getPositionX();
    }
    void update(float time) override { getTarget()->setPositionX(m_start + m_delta * time); }
    Progress* clone() const override { return create(getDuration(), m_delta); }
    Progress* reverse() const override { return create(getDuration(), -m_delta); }

private:
    float m_delta = 0;
    float m_start = 0;
};

TEST_F(ActionsTest, ActionsCanBeSubclassedAndCombined)
{
    auto* progress = Progress::create(0.25f, 8);
    // Each part starts from where the one before it left the node: 0 to 8, back to 0, and to 8
    // again. Each lasts 2 steps, and the easing changes the way but not the end.
    node->runAction(Sequence::create(progress, progress->reverse(), EaseSineOut::create(progress->clone())));
    frames(3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 8);
    frames(2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    frames(2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 8);
}

TEST_F(ActionsTest, AnimateShowsEachFrameForItsUnitsAndMayRestoreTheFirst)
{
    Sprite* sprite = Sprite::create();
    scene->addChild(sprite);
    std::vector<SpriteFrame*> list;
    for (int i = 0; i < 3; ++i)
        list.push_back(SpriteFrame::create(static_cast<Texture2D*>(nullptr), Rect(float(i) * 10, 0, 10, 10)));
    Animation* animation = Animation::create(list, 0.25f, 1);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    frames(1);
    EXPECT_EQ(sprite->getTextureRect().origin.x, 0);
    frames(2);
    EXPECT_EQ(sprite->getTextureRect().origin.x, 10);
    frames(2);
    EXPECT_EQ(sprite->getTextureRect().origin.x, 20);
    frames(2);
    EXPECT_EQ(sprite->getTextureRect().size.width, 0) << "back to the empty sprite's own frame";
}

TEST(Easing, CurvesStartAtZeroEndAtOneAndHaveNames)
{
    // The loop relies on BounceInOut being the last value of the enum; a curve added after it
    // would go untested.
    for (int i = 0; i <= static_cast<int>(EaseType::BounceInOut); ++i) {
        const auto type = static_cast<EaseType>(i);
        // Three of the curves take a parameter, given as 2 here; the others get 0.
        const float parameter = type == EaseType::In || type == EaseType::Out || type == EaseType::InOut ? 2 : 0;
        EXPECT_NEAR(easing::apply(type, 0, parameter), 0, 0.002) << easing::name(type);
        EXPECT_NEAR(easing::apply(type, 1, parameter), 1, 0.002) << easing::name(type);
        EXPECT_EQ(easing::fromName(easing::name(type)), type);
    }
    EXPECT_GT(easing::apply(EaseType::BackOut, 0.7f), 1.0f) << "back-out overshoots";
    EXPECT_LT(easing::apply(EaseType::BackIn, 0.2f), 0.0f);
    // Half the time is half of a quarter wave, sin(pi / 4), about 0.707.
    EXPECT_FLOAT_EQ(easing::apply(EaseType::SineOut, 0.5f), std::sin(std::numbers::pi_v<float> / 4));
    EXPECT_FALSE(easing::fromName("wobble"));
}

} // namespace
} // namespace engine
