// Callbacks that change what is being dispatched: the dispatchers keep going, call nothing that was dropped, and keep
// alive what they are calling.
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

class Reentrancy : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto clock = std::make_unique<SteppedClock>();
        // Must be set before the clock is handed over, since the move leaves this pointer empty.
        clock->setFrameStep(kStep);
        Clock::set(std::move(clock));
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        // Spends the first frame here, so the frames a test counts come after it.
        frames(1);
    }
    void TearDown() override
    {
        Director::destroyInstance();
        Clock::set(nullptr);
    }
    static void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Director::getInstance().mainLoop();
    }
    // An eighth of a second is exact in binary, so sums of steps match the 0.125 delays without
    // rounding.
    static constexpr double kStep = 0.125;
    Scene* scene = nullptr;
};

/// Counts its own destruction.
struct Counted : Node {
    // Belongs to the test and has to outlive the node; null means that nobody counts.
    int* destroyed = nullptr;
    ~Counted() override
    {
        if (destroyed)
            ++*destroyed;
    }
};

TEST_F(Reentrancy, AnActionMayRemoveAndDestroyTheNextTargetInLine)
{
    int destroyed = 0;
    auto* first = Node::create();
    auto* second = new Counted();
    // Hands the reference from new to the pool, so the node can be destroyed once the scene and
    // the pool let go of it.
    second->autorelease();
    second->destroyed = &destroyed;
    scene->addChild(first);
    scene->addChild(second);
    int secondRan = 0;
    second->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.125f), CallFunc::create([&] { ++secondRan; }))));
    first->runAction(CallFunc::create([&] { second->removeFromParentAndCleanup(true); }));
    frames(4);
    EXPECT_EQ(destroyed, 1);
    // Allows for one run before the removal, whichever target is served first.
    EXPECT_LE(secondRan, 1) << "nothing runs for a target once it is cleaned up";
    EXPECT_EQ(first->numberOfRunningActions(), 0u);
}

TEST_F(Reentrancy, AnActionMayStopItselfInsideARepeat)
{
    auto* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    // Declared ahead of the action because the callback captures it by reference and reads it only
    // when it runs, after the assignment.
    Action* repeat = nullptr;
    repeat = RepeatForever::create(Sequence::create(DelayTime::create(0.125f), CallFunc::create([&] {
                                                        ++calls;
                                                        // Stops the action from within its own step, so the
                                                        // action and this callback must stay alive until the
                                                        // call returns.
                                                        node->stopAction(repeat);
                                                    })));
    node->runAction(repeat);
    // Six frames would leave time for several more calls if the repeat went on.
    frames(6);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

/// A target that is no node; it may change the schedule while it is called.
struct Ticker : Ref {
    std::string name;
    std::vector<std::string>* log = nullptr;
    std::function<void()> during;
    void tick(float)
    {
        // Logs before the hook runs, so the name is recorded whatever the hook does to the
        // schedule.
        log->push_back(name);
        if (during)
            during();
    }
};

TEST_F(Reentrancy, ACallMayUnscheduleOthersAndScheduleNewTargets)
{
    Scheduler scheduler;
    std::vector<std::string> log;
    auto* a = new Ticker();
    auto* b = new Ticker();
    auto* c = new Ticker();
    a->name = "a", b->name = "b", c->name = "c";
    a->log = b->log = c->log = &log;
    scheduler.schedule(a, &Ticker::tick, 0);
    scheduler.schedule(b, &Ticker::tick, 0);
    a->during = [&] {
        scheduler.unscheduleAllForTarget(b);
        scheduler.schedule(c, &Ticker::tick, 0);
        // The hook acts on the first call only. The reset stands last because it discards the
        // closure that is running.
        a->during = nullptr;
    };
    b->release(); // the scheduler holds the only reference, and drops it mid-frame
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(log.front(), "a");
    EXPECT_EQ(std::count(log.begin(), log.end(), "b"), 0);
    // The last update must call a and then c; whether c already ran in the update that added it is
    // left open.
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()), (std::vector<std::string>{"a", "c"}));
    // Makes the scheduler drop its references first; the two releases then give back those from
    // new.
    scheduler.unscheduleAll();
    a->release();
    c->release();
}

TEST_F(Reentrancy, ACallMayRescheduleItselfWithANewInterval)
{
    Scheduler scheduler;
    std::vector<std::string> log;
    Ticker t;
    t.name = "t";
    t.log = &log;
    scheduler.schedule(&t, &Ticker::tick, 0);
    t.during = [&] {
        scheduler.unschedule(&t, &Ticker::tick);
        scheduler.schedule(&t, &Ticker::tick, 1.0f);
        t.during = nullptr;
    };
    // Two seconds in all: the first update ticks at once, and the 1.75 seconds that remain hold
    // just one interval of a second.
    for (int i = 0; i < 8; ++i)
        scheduler.update(0.25f);
    EXPECT_EQ(log.size(), 2u) << "once at once, then once a second";
    // The ticker lives on the stack and goes before the scheduler does, so the scheduler must let
    // go of it here.
    scheduler.unscheduleAll();
}

TEST_F(Reentrancy, AnObserverMayRemoveTheNextObserverAndPostAgain)
{
    NotificationCenter centre;
    std::vector<std::string> log;
    Ticker first, second;
    int depth = 0;
    centre.addObserver(&first, "n", [&](Ref*) {
        log.push_back("first");
        centre.removeObserver(&second, "n");
        // Only the outermost call posts again; without the counter the posts would recurse without
        // end.
        if (depth++ == 0)
            centre.postNotification("n");
    });
    centre.addObserver(&second, "n", [&](Ref*) { log.push_back("second"); });
    centre.postNotification("n");
    // One entry from the outer post and one from the nested post; the second observer is gone
    // before either pass reaches it.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first"}));
}

} // namespace
} // namespace engine
