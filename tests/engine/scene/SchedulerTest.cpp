/*
 * Checks when the scheduler calls its targets, in what order and with what delta, and when it lets
 * go of them. Time is fed in as fixed steps through `update`, so the expected calls can be worked
 * out by hand. Targets record what reaches them, and their reference counts show whether the
 * scheduler still holds them. Targets on the stack have to be off the scheduler before they go out
 * of scope. The last test goes through the director's main loop instead, to cover a node that
 * enters and leaves a scene.
 */
#include "engine/scene/Scheduler.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

/// A target that is no node and lives in no scene.
struct Ticker : Ref {
    std::vector<float> ticks;
    // Number of ticks after which the target takes itself off; -1 never equals a list size, so by
    // default it stays on.
    int releaseAfter = -1;
    void tick(float dt)
    {
        ticks.push_back(dt);
        if (static_cast<int>(ticks.size()) == releaseAfter) {
            // This is the director's scheduler, so `releaseAfter` has its effect only for a target
            // scheduled there, not on a test's local scheduler.
            Director::getInstance().getScheduler().unschedule(this, &Ticker::tick);
            // Still valid here: the scheduler holds it through the call.
            ticks.push_back(-1);
        }
    }
    // The added 1000 tells updates from ticks in the shared list: a step of 0.5 is stored as
    // 1000.5.
    void update(float dt) { ticks.push_back(1000 + dt); }
};

TEST(Scheduler, IntervalsRepeatsAndDelays)
{
    Scheduler scheduler;
    Ticker ticker;
    // Interval 0.25, two repeats, delay 0.5. The loop below covers 20 x 0.125 = 2.5 seconds, so
    // calls fall at 0.5, 0.75 and 1.0 and there is ample time for a wrong fourth one.
    scheduler.schedule(&ticker, &Ticker::tick, 0.25f, 2, 0.5f);
    for (int i = 0; i < 20; ++i)
        scheduler.update(0.125f);
    // First after the delay, then twice more every quarter second.
    ASSERT_EQ(ticker.ticks.size(), 3u);
    // The first call gets the whole time waited, which is the delay and not the interval.
    EXPECT_FLOAT_EQ(ticker.ticks[0], 0.5f);
    EXPECT_FLOAT_EQ(ticker.ticks[1], 0.25f);
    EXPECT_FALSE(scheduler.isScheduled(&ticker, &Ticker::tick));
    EXPECT_EQ(ticker.getReferenceCount(), 1u) << "the scheduler let go of the finished target";
}

TEST(Scheduler, WhatIsTakenOffDuringAPassLetsGoOfItsCallbackByTheEndOfThePass)
{
    // The target keeps another timer, so that only the end of the pass can drop what was taken off.
    enum class Off { OwnTimer, Update, EverythingOfTheTarget, LastRepeat };
    for (const Off off : {Off::OwnTimer, Off::Update, Off::EverythingOfTheTarget, Off::LastRepeat}) {
        Scheduler scheduler;
        Ticker ticker;
        // The callback keeps a copy of the token, so the weak pointer expires exactly when the
        // scheduler destroys the callback.
        auto token = std::make_shared<int>(0);
        const std::weak_ptr<int> watch = token;
        scheduler.schedule([](float) {}, &ticker, "keep", 0.0f);
        if (off == Off::Update) {
            scheduler.scheduleUpdate(
                &ticker, [&scheduler, &ticker, token](float) { scheduler.unscheduleUpdate(&ticker); }, 0, false);
        } else {
            // With zero repeats the timer ends by itself after one call, so the callback has
            // nothing to do for `LastRepeat`.
            scheduler.schedule(
                [&scheduler, &ticker, off, token](float) {
                    if (off == Off::OwnTimer)
                        scheduler.unschedule(&ticker, "taken");
                    else if (off == Off::EverythingOfTheTarget)
                        scheduler.unscheduleAllForTarget(&ticker);
                },
                &ticker, "taken", 0.0f, off == Off::LastRepeat ? 0u : Scheduler::kRepeatForever);
        }
        // From here the copy inside the scheduled callback is the only owner; the assertion below
        // confirms that it is there before the pass.
        token.reset();
        ASSERT_FALSE(watch.expired());
        scheduler.update(0.1f);
        EXPECT_TRUE(watch.expired()) << "way " << static_cast<int>(off);
        // `ticker` is declared after `scheduler` and so is destroyed first; the "keep" timer must
        // be gone by then.
        scheduler.unscheduleAll();
    }
}

TEST(Scheduler, SchedulingAgainOnlyChangesTheIntervalAndStrangersAreIgnored)
{
    Scheduler scheduler;
    Ticker ticker, stranger;
    scheduler.schedule(&ticker, &Ticker::tick, 1.0f);
    scheduler.schedule(&ticker, &Ticker::tick, 0.5f, 0, 10.0f);
    // Four passes of 0.5 at the new interval give four ticks. Had the second call's delay of 10
    // counted there would be none, and with its repeat of 0 just one.
    for (int i = 0; i < 4; ++i)
        scheduler.update(0.5f);
    EXPECT_EQ(ticker.ticks.size(), 4u) << "the delay and repeat of the second call are not taken";
    // `stranger` was never scheduled, so taking it off in each of the three ways must not release
    // a reference that the scheduler never took.
    scheduler.unschedule(&stranger, &Ticker::tick);
    scheduler.unscheduleAllForTarget(&stranger);
    scheduler.unscheduleUpdate(&stranger);
    EXPECT_EQ(stranger.getReferenceCount(), 1u);
    scheduler.unscheduleAll();
}

TEST(Scheduler, ATargetUnscheduledAndScheduledAgainBetweenPassesRunsOnceAPass)
{
    Scheduler scheduler;
    // Sized once and never grown, because the scheduler keeps the addresses of the elements.
    std::vector<Ticker> tickers(50);
    for (Ticker& ticker : tickers)
        scheduler.schedule(&ticker, &Ticker::tick, 0);
    // Takes off the even ones, 0 to 48. Number 0 is then put back before a pass has run, while
    // number 2 stays off for comparison.
    for (size_t i = 0; i < tickers.size(); i += 2)
        scheduler.unscheduleAllForTarget(&tickers[i]);
    scheduler.schedule(&tickers[0], &Ticker::tick, 0);
    scheduler.scheduleUpdate(
        &tickers[0], [&](float dt) { tickers[0].update(dt); }, 0, false);
    EXPECT_TRUE(scheduler.isScheduled(&tickers[0], &Ticker::tick));
    EXPECT_FALSE(scheduler.isScheduled(&tickers[2], &Ticker::tick));
    scheduler.update(0.5f);
    scheduler.update(0.5f);
    // Two passes, each with one update followed by one tick; an entry left over from before the
    // unscheduling would show as an extra 0.5.
    EXPECT_EQ(tickers[0].ticks, (std::vector<float>{1000.5f, 0.5f, 1000.5f, 0.5f}));
    EXPECT_TRUE(tickers[2].ticks.empty());
    EXPECT_EQ(tickers[1].ticks.size(), 2u);
    EXPECT_EQ(tickers[2].getReferenceCount(), 1u);
    scheduler.unscheduleAll();
    EXPECT_EQ(tickers[0].getReferenceCount(), 1u);
}

TEST(Scheduler, ATargetThatDropsItsLastReferenceInItsOwnCallStaysValidUntilTheCallReturns)
{
    // Has to be the director's scheduler, since `Ticker::tick` takes itself off that one.
    Scheduler& scheduler = Director::getInstance().getScheduler();
    auto* ticker = new Ticker();
    ticker->releaseAfter = 2;
    scheduler.schedule(ticker, &Ticker::tick, 0);
    ticker->release(); // only the scheduler holds it now
    scheduler.update(0.1f);
    scheduler.update(0.1f); // unschedules itself and is destroyed after the call
    // A pass after the target is gone: an entry left behind would call into freed memory.
    scheduler.update(0.1f);
    EXPECT_FALSE(scheduler.isScheduled(ticker, &Ticker::tick));
}

TEST(Scheduler, UpdatesRunByPriorityBeforeTimersAndPausedTargetsWait)
{
    Scheduler scheduler;
    std::vector<std::string> order;
    Ref late, early, timer;
    // `late` is scheduled before `early`, so the expected order can only come from the priorities,
    // where the lower number runs first.
    scheduler.scheduleUpdate(
        &late, [&](float) { order.push_back("late"); }, 5, false);
    scheduler.scheduleUpdate(
        &early, [&](float) { order.push_back("early"); }, -5, false);
    scheduler.schedule([&](float) { order.push_back("timer"); }, &timer, "t", 0);
    scheduler.update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "timer"}));
    order.clear();
    scheduler.pauseTarget(&early);
    scheduler.update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "timer"}));
    scheduler.unscheduleAll();
    // The target was still paused when everything was taken off, and it has to be released all the
    // same.
    EXPECT_EQ(early.getReferenceCount(), 1u);
}

TEST(Scheduler, UpdatesScheduledOrTakenOffBetweenPassesKeepThePriorityOrder)
{
    Scheduler scheduler;
    std::vector<std::string> order;
    Ref middle, first;
    // On the heap, unlike the others, so that dropping the last reference really frees it while
    // the scheduler is in use.
    auto* gone = new Ref();
    scheduler.scheduleUpdate(
        &middle, [&](float) { order.push_back("middle"); }, 0, false);
    scheduler.scheduleUpdate(
        gone, [&](float) { order.push_back("gone"); }, 1, false);
    scheduler.update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"middle", "gone"}));

    // One that runs before the others comes in, and one leaves and is freed with the pass's clean-up.
    order.clear();
    scheduler.scheduleUpdate(
        &first, [&](float) { order.push_back("first"); }, -1, false);
    scheduler.unscheduleUpdate(gone);
    gone->release();
    // The first pass follows the unscheduling directly, and the second runs over the list once
    // that has been cleaned up; both must give the same order.
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "middle", "first", "middle"}));

    // Taken off and put back: it runs after those scheduled before it, once a pass.
    order.clear();
    scheduler.unscheduleUpdate(&first);
    scheduler.update(0.1f);
    // Now at priority 0, the same as `middle`, so the order of scheduling decides. The first
    // "middle" expected below comes from the pass in which `first` was off.
    scheduler.scheduleUpdate(
        &first, [&](float) { order.push_back("first"); }, 0, false);
    scheduler.update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"middle", "middle", "first"}));
    scheduler.unscheduleAll();
}

TEST(Scheduler, TimeScaleScalesEveryDelta)
{
    Scheduler scheduler;
    Ticker ticker;
    // A step of 0.25 at scale 2 reaches the target as 0.5.
    scheduler.setTimeScale(2);
    scheduler.schedule(&ticker, &Ticker::tick, 0);
    scheduler.update(0.25f);
    EXPECT_FLOAT_EQ(ticker.ticks.at(0), 0.5f);
    scheduler.unscheduleAll();
}

struct Counter : Node {
    int ticks = 0;
    void tick(float) { ++ticks; }
};

TEST(NodeSchedule, SchedulesOfANodeOutsideTheSceneWaitUntilItEnters)
{
    // The frames take their time from a stepped clock and not from the real one.
    Clock::set(std::make_unique<SteppedClock>());
    Director& director = Director::getInstance();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    RefPtr<Counter> counter(new Counter());
    // The `RefPtr` holds its own reference, so the one from `new` is given back and the count
    // starts at 1.
    counter->release();
    counter->schedule(&Counter::tick, 0);
    director.mainLoop();
    director.mainLoop();
    EXPECT_EQ(counter->ticks, 0);
    scene->addChild(counter);
    director.mainLoop();
    EXPECT_EQ(counter->ticks, 1);
    // With clean-up the schedule goes too; the count of 1 below shows that neither the scene nor
    // the scheduler holds the node any more.
    counter->removeFromParentAndCleanup(true);
    director.mainLoop();
    EXPECT_EQ(counter->ticks, 1);
    EXPECT_EQ(counter->getReferenceCount(), 1u);
    // The director and clock are global, so they are put back for the tests that follow.
    Director::destroyInstance();
    Clock::set(nullptr);
}

} // namespace
} // namespace engine
