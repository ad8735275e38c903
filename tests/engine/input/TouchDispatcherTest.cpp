/*
 * Feeds raw touch points into a TouchDispatcher and checks which delegates are called, in what
 * order and with what data. Recorder stubs append each call to a shared log, and most tests
 * compare that log with an exact list. A targeted delegate is offered each touch by itself and
 * hears the rest of it only if it claims it, while a standard delegate gets the touches of an
 * event together. Other tests change the list from inside a handler, or destroy delegates, to
 * check lifetimes and when a change takes effect.
 */
#include "engine/input/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Outlives the single test, because it belongs to the file and not to the fixture; SetUp() empties
// it.
std::vector<std::string> g_calls;

/// Records every call under its name; what it answers on touch-began is set per test.
class Recorder : public TouchDelegate {
public:
    explicit Recorder(std::string name, bool claims = true) : m_name(std::move(name)), m_claims(claims) {}

    bool onTouchBegan(Touch* touch, TouchEvent*) override
    {
        // Only the began entry carries the touch id, so two taps can be told apart by "began1" and
        // "began2" but not by their "ended" entries.
        g_calls.push_back(m_name + ".began" + std::to_string(touch->getID()));
        if (onBegan)
            onBegan();
        // Returning false declines the touch, and the log then has no "ended" for this recorder.
        return m_claims;
    }
    void onTouchMoved(Touch*, TouchEvent*) override { g_calls.push_back(m_name + ".moved"); }
    void onTouchEnded(Touch*, TouchEvent*) override
    {
        g_calls.push_back(m_name + ".ended");
        if (onEnded)
            onEnded();
    }
    void onTouchCancelled(Touch*, TouchEvent*) override { g_calls.push_back(m_name + ".cancelled"); }
    void onTouchesBegan(const std::vector<Touch*>& touches, TouchEvent*) override
    {
        // The suffix is the number of touches in this one call, so "touchesBegan2" differs from
        // two calls with one touch each.
        g_calls.push_back(m_name + ".touchesBegan" + std::to_string(touches.size()));
    }
    void onTouchesEnded(const std::vector<Touch*>& touches, TouchEvent*) override
    {
        g_calls.push_back(m_name + ".touchesEnded" + std::to_string(touches.size()));
    }

    std::function<void()> onBegan;
    std::function<void()> onEnded;

private:
    std::string m_name;
    bool m_claims = true;
};

/// A delegate that is also reference-counted, to watch the dispatcher keep it alive.
class CountedRecorder : public Ref, public Recorder {
public:
    using Recorder::Recorder;
    // Writes to the same log as the handlers, so the place of "destroyed" shows when the last
    // reference was dropped in relation to the calls.
    ~CountedRecorder() override { g_calls.push_back("destroyed"); }
};

class TouchDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }

    // Puts one finger down and lifts it at the same spot. Both calls use the same id, which ties
    // the end to the touch that began.
    void tap(int id = 1, Vec2 at = {10, 10})
    {
        const TouchPoint point{id, at};
        dispatcher.handleTouchesBegin({&point, 1});
        dispatcher.handleTouchesEnd({&point, 1});
    }

    // Being a fixture member, it outlives the delegates local to a test body, which are therefore
    // destroyed while they may still be registered.
    TouchDispatcher dispatcher;
};

TEST_F(TouchDispatcherTest, ServesLowerPriorityFirstAndAtEqualPriorityTheLastRegistered)
{
    // All four decline, so no claim can hide a later delegate. Priority -1 puts b first, then c
    // comes before a because it was registered later at the same priority 1. The standard delegate
    // d comes last despite its -100, since targeted delegates are served before standard ones.
    Recorder a("a", false), b("b", false), c("c", false), d("d", false);
    dispatcher.addTargetedDelegate(&a, 1, false);
    dispatcher.addTargetedDelegate(&b, -1, false);
    dispatcher.addTargetedDelegate(&c, 1, false);
    dispatcher.addStandardDelegate(&d, -100);
    tap();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"b.began1", "c.began1", "a.began1", "d.touchesBegan1", "d.touchesEnded1"}));
}

TEST_F(TouchDispatcherTest, ManyDelegatesAddedAndRemovedKeepTheOrder)
{
    // Enough removals that the list is swept in between; a delegate added back is the newest again.
    std::vector<std::unique_ptr<Recorder>> recorders;
    for (int i = 0; i < 40; ++i) {
        recorders.push_back(std::make_unique<Recorder>("r" + std::to_string(i), false));
        // Even indices get priority 0 and odd ones priority 1.
        dispatcher.addTargetedDelegate(recorders.back().get(), i % 2, false);
    }
    // Keeps r0, r4 and so on up to r36: ten recorders, all of priority 0.
    for (int i = 0; i < 40; ++i)
        if (i % 4 != 0)
            dispatcher.removeDelegate(recorders[i].get());
    // r1 had priority 1 before its removal and comes back with 0, so it competes with the ten that
    // stayed.
    dispatcher.addTargetedDelegate(recorders[1].get(), 0, false);
    Recorder late("late", false);
    dispatcher.addTargetedDelegate(&late, 0, false);
    EXPECT_TRUE(dispatcher.isRegistered(recorders[1].get()));
    EXPECT_FALSE(dispatcher.isRegistered(recorders[2].get()));
    tap();
    // With equal priorities the newest goes first: late, then r1, then the survivors from r36 down
    // to r0.
    std::vector<std::string> expected{"late.began1", "r1.began1"};
    for (int i = 36; i >= 0; i -= 4)
        expected.push_back("r" + std::to_string(i) + ".began1");
    EXPECT_EQ(g_calls, expected);
}

TEST_F(TouchDispatcherTest, SwallowingClaimerKeepsTheTouchFromLaterDelegates)
{
    // All three would claim the touch. Only first is ever asked, because it claims and swallows,
    // and that shuts out the standard delegate too.
    Recorder first("first"), second("second"), standard("std");
    dispatcher.addTargetedDelegate(&first, 0, true);
    dispatcher.addTargetedDelegate(&second, 1, true);
    dispatcher.addStandardDelegate(&standard, 0);
    tap();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.began1", "first.ended"}));
}

TEST_F(TouchDispatcherTest, ClaimerThatDoesNotSwallowStillGetsMovesAndTheEnd)
{
    Recorder first("first"), second("second");
    // Without swallowing, first's claim still lets second be asked, so both own the touch and both
    // hear its move and end.
    dispatcher.addTargetedDelegate(&first, 0, false);
    dispatcher.addTargetedDelegate(&second, 1, true);
    // Both points carry id 1, which marks the second as the same finger in a new place.
    const TouchPoint down{1, {0, 0}}, moved{1, {5, 5}};
    dispatcher.handleTouchesBegin({&down, 1});
    dispatcher.handleTouchesMove({&moved, 1});
    dispatcher.handleTouchesEnd({&moved, 1});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.began1", "second.began1", "first.moved", "second.moved",
                                                 "first.ended", "second.ended"}));
}

TEST_F(TouchDispatcherTest, BothFingersOfAPinchArriveInOneStandardEvent)
{
    Recorder camera("cam");
    dispatcher.addStandardDelegate(&camera, 0);
    const TouchPoint fingers[] = {{1, {0, 0}}, {2, {100, 100}}};
    dispatcher.handleTouchesBegin(fingers);
    dispatcher.handleTouchesEnd(fingers);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"cam.touchesBegan2", "cam.touchesEnded2"}));
    // Ending the touches must also clear the dispatcher's own record of them.
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, TouchLocationsFollowTheFinger)
{
    struct Tracker : TouchDelegate {
        bool onTouchBegan(Touch*, TouchEvent*) override { return true; }
        void onTouchMoved(Touch* touch, TouchEvent*) override
        {
            // Each move overwrites these three values, so the checks see only the second move: the
            // start is still (1, 2), the previous place is step1's (3, 4) and the current one is
            // step2's (6, 8).
            start = touch->getStartLocation();
            previous = touch->getPreviousLocation();
            now = touch->getLocation();
        }
        Vec2 start, previous, now;
    } tracker;
    dispatcher.addTargetedDelegate(&tracker, 0, true);
    const TouchPoint down{7, {1, 2}}, step1{7, {3, 4}}, step2{7, {6, 8}};
    dispatcher.handleTouchesBegin({&down, 1});
    dispatcher.handleTouchesMove({&step1, 1});
    dispatcher.handleTouchesMove({&step2, 1});
    EXPECT_EQ(tracker.start, Vec2(1, 2));
    EXPECT_EQ(tracker.previous, Vec2(3, 4));
    EXPECT_EQ(tracker.now, Vec2(6, 8));
}

TEST_F(TouchDispatcherTest, DelegateRemovingItselfInItsHandlerIsCalledNoMoreAndLivesThroughTheEvent)
{
    auto* self = new CountedRecorder("self");
    Recorder later("later");
    dispatcher.addTargetedDelegate(self, 0, false);
    dispatcher.addTargetedDelegate(&later, 1, false);
    // The object starts with one reference from new and gains one by registering; this gives up
    // the first.
    self->release(); // the dispatcher's reference is the only one now
    // The removal happens while the object's own handler is running, and the dispatcher holds the
    // last reference. The log shows what must follow: "destroyed" comes only after later has had
    // its began call, and self gets no "ended" although it claimed the touch.
    self->onBegan = [this, self] {
        dispatcher.removeDelegate(self);
        g_calls.push_back("removed");
    };
    tap();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"self.began1", "removed", "later.began1", "destroyed", "later.ended"}));
    EXPECT_FALSE(dispatcher.isRegistered(self));
}

TEST_F(TouchDispatcherTest, DelegateAddedInAHandlerHearsFromTheNextEventOn)
{
    Recorder first("first", false), newcomer("new", false);
    // Priority -5 would put the newcomer ahead of first, but it must not hear the touch that is
    // being handed out when it is added.
    first.onBegan = [&] { dispatcher.addTargetedDelegate(&newcomer, -5, false); };
    dispatcher.addTargetedDelegate(&first, 0, false);
    tap(1);
    // Cleared so that the second tap does not register the newcomer again.
    first.onBegan = nullptr;
    tap(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.began1", "new.began2", "first.began2"}));
}

TEST_F(TouchDispatcherTest, PriorityChangeReordersAtOnceAndSamePriorityKeepsThePlace)
{
    Recorder a("a", false), b("b", false);
    dispatcher.addTargetedDelegate(&a, 0, false);
    dispatcher.addTargetedDelegate(&b, 0, false);
    // The first tap finds a at -1, ahead of b. Back at 0, a falls behind b again, because it keeps
    // its older registration place and the newer delegate goes first.
    dispatcher.setPriority(-1, &a);
    tap();
    dispatcher.setPriority(0, &a);
    tap();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.began1", "b.began1", "b.began1", "a.began1"}));
    EXPECT_EQ(dispatcher.getPriority(&a), 0);
}

TEST_F(TouchDispatcherTest, SwitchOffDropsEveryTouch)
{
    Recorder a("a");
    dispatcher.addTargetedDelegate(&a, 0, true);
    dispatcher.setDispatchEvents(false);
    const TouchPoint down{1, {0, 0}};
    dispatcher.handleTouchesBegin({&down, 1});
    dispatcher.setDispatchEvents(true);
    // The begin was dropped while dispatching was off, so this end belongs to no known touch and
    // must reach nobody.
    dispatcher.handleTouchesEnd({&down, 1});
    EXPECT_TRUE(g_calls.empty());
    tap(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.began2", "a.ended"}));
}

TEST_F(TouchDispatcherTest, DestroyedAndUnknownDelegatesAreHarmless)
{
    {
        Recorder gone("gone");
        // Left registered when its block ends, so the tap below must not call it.
        dispatcher.addTargetedDelegate(&gone, 0, true);
    }
    Recorder stranger("stranger");
    dispatcher.removeDelegate(&stranger);
    // Setting a priority must not register an unknown delegate; if it did, the tap would put
    // "stranger.began1" in the log.
    dispatcher.setPriority(3, &stranger);
    tap();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(TouchDispatcherTest, ReusedIdCancelsTheStaleTouchAndCancelAllEndsEveryFinger)
{
    Recorder a("a");
    dispatcher.addTargetedDelegate(&a, 0, true);
    const TouchPoint down{1, {0, 0}};
    dispatcher.handleTouchesBegin({&down, 1});
    // The same id goes down again with no end in between. The old touch must be cancelled before
    // the new one begins, so the delegate never holds two touches with one id.
    dispatcher.handleTouchesBegin({&down, 1});
    dispatcher.cancelAllTouches();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.began1", "a.cancelled", "a.began1", "a.cancelled"}));
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, RegisteredCountedDelegateIsReleasedWhenRemoved)
{
    auto* counted = new CountedRecorder("c");
    dispatcher.addTargetedDelegate(counted, 0, true);
    // One reference from new and one held by the dispatcher.
    EXPECT_EQ(counted->getReferenceCount(), 2u);
    dispatcher.addTargetedDelegate(counted, 4, true); // a second registration replaces the first
    EXPECT_EQ(counted->getReferenceCount(), 2u);
    // Gives up the test's own reference, so the removal below drops the last one and destroys the
    // object.
    counted->release();
    dispatcher.removeDelegate(counted);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"destroyed"}));
}

} // namespace
