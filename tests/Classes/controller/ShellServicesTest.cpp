// The timer manager's tap guard and count-down marks, the worker pool, and the offer price texts.
#include "controller/main/ClickDebugController.h"
#include "controller/main/LineWindow.h"
#include "controller/main/PayNpUtils.h"
#include "controller/main/TimerNewManager.h"
#include "model/GoldSwapItem.h"

#include "engine/base/Clock.h"
#include "engine/base/MessageThread.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Runs the timer manager on a clock that moves only when a test advances it, so intervals can be
// checked to the millisecond without waiting.
class SteppedTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto stepped = std::make_unique<engine::SteppedClock>();
        // Ownership passes to engine::Clock on the next line; this plain pointer is kept to step
        // the clock and must not be used after TearDown.
        clock = stepped.get();
        engine::Clock::set(std::move(stepped));
        TimerNewManager::purgeData();
    }
    void TearDown() override
    {
        // The manager goes first, while the clock it reads is still in place.
        TimerNewManager::purgeData();
        engine::Clock::set(nullptr);
    }
    // The clock takes seconds. Dividing by 1000.0 rather than 1000 keeps the fraction: 300 ms must
    // become 0.3, not 0.
    void advanceMs(int ms) { clock->advance(ms / 1000.0); }

    engine::SteppedClock* clock = nullptr;
};

TEST_F(SteppedTime, TheTapGuardPassesANewNameAtOnceAndTheSameOneOnlyAfterItsInterval)
{
    TimerNewManager* timer = TimerNewManager::getInstance();
    // The first tap only takes the name's place: it passes without stamping the time.
    EXPECT_TRUE(timer->testClickIntervalTimeOut("UIMainScence", 500));
    EXPECT_EQ(timer->getLastClickTime(), 0U);
    // The time is 0 at start, so the second passes and stamps.
    EXPECT_TRUE(timer->testClickIntervalTimeOut("UIMainScence", 500));
    const uint64_t stamped = timer->getLastClickTime();
    // An exact comparison holds because the time stands still between the tap and this call.
    EXPECT_EQ(stamped, TimerNewManager::getSystemTime());

    struct Case {
        int afterMs;
        bool passes;
    };
    // The waits add up to 300, 500 and 501 ms after the stamp. A tap at exactly 500 is still
    // refused, and a refused tap does not stamp; if it did, the third, 1 ms after the second,
    // would fail too.
    for (const Case c : {Case{300, false}, Case{200, false}, Case{1, true}}) {
        advanceMs(c.afterMs);
        EXPECT_EQ(timer->testClickIntervalTimeOut("UIMainScence", 500), c.passes) << c.afterMs;
    }
    EXPECT_EQ(timer->getLastClickTime(), stamped + 501);
}

TEST_F(SteppedTime, ANameThatStartsWithTheStoredOneCountsAsTheSameTap)
{
    TimerNewManager* timer = TimerNewManager::getInstance();
    ASSERT_TRUE(timer->testClickIntervalTimeOut("UIMain", 500));
    ASSERT_TRUE(timer->testClickIntervalTimeOut("UIMain", 500)); // stamps
    advanceMs(100);
    // The stored "UIMain" is the start of this name, so the running interval applies: 100 of 500
    // ms have passed. The refused tap leaves the stored name as it was.
    EXPECT_FALSE(timer->testClickIntervalTimeOut("UIMainScence", 500));
    EXPECT_EQ(timer->getLastClickName(), "UIMain");
    // A shorter name is another tap.
    EXPECT_TRUE(timer->testClickIntervalTimeOut("UI", 500));
    EXPECT_EQ(timer->getLastClickName(), "UI");
}

TEST_F(SteppedTime, TheManagerIsMadeAfreshAfterItsPurge)
{
    TimerNewManager* timer = TimerNewManager::getInstance();
    // Stores a name other than the initial one, so the last check can tell a new manager from the
    // old.
    timer->testClickIntervalTimeOut("x", 500);
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    EXPECT_TRUE(scheduler.isScheduled(timer, &TimerNewManager::onEnterFrame));
    // This reference keeps the object alive through the purge; without it the pointer could not be
    // used in the check that follows.
    const engine::RefPtr<TimerNewManager> held(timer);
    TimerNewManager::purgeData();
    // A holder keeps the old one alive, but its step has ended.
    EXPECT_FALSE(scheduler.isScheduled(held.get(), &TimerNewManager::onEnterFrame));
    // Must come before the next getInstance, which makes a new manager.
    EXPECT_FALSE(TimerNewManager::exists());
    EXPECT_EQ(TimerNewManager::getInstance()->getLastClickName(), "tt_test");
}

// 900, 600 and 300 seconds are announced as 15, 10 and 5 minutes, and 59 as itself. One second
// beside a mark, as 901 or 599, gives nothing, and neither do 60 and 0.
TEST(TimerCountDown, OnlyTheExactMarksAnnounce)
{
    struct Case {
        int32_t left;
        std::optional<int> value;
    };
    for (const Case c : {Case{900, 15}, Case{600, 10}, Case{300, 5}, Case{59, 59}, Case{599, std::nullopt},
                         Case{901, std::nullopt}, Case{60, std::nullopt}, Case{0, std::nullopt}}) {
        EXPECT_EQ(TimerNewManager::countDownValue(c.left), c.value) << c.left;
    }
}

/// A target that records on which thread and in what order its calls ran.
class Recorder : public engine::Ref {
public:
    // Called from worker threads. The lock guards both lists, and notifying while it is held means
    // a waiter cannot return before notify_all is done.
    void record(engine::Ref* object)
    {
        const std::lock_guard lock(mutex);
        threads.push_back(std::this_thread::get_id());
        objects.push_back(object);
        done.notify_all();
    }
    // The count is tested before sleeping and after each wake-up, so calls that ran before the
    // wait are not missed. There is no time limit: a call that never runs blocks the test.
    void waitFor(size_t count)
    {
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return threads.size() >= count; });
    }

    std::mutex mutex;
    std::condition_variable done;
    std::vector<std::thread::id> threads;
    std::vector<engine::Ref*> objects;
};

TEST(WorkerPool, CallsRotateOverTheFirstFourWorkers)
{
    LineWindow* pool = LineWindow::getCasee();
    // Other tests use the same pool, so the rotation may stand anywhere. Reading the index does
    // not move it.
    const int first = LineWindow::nextWorkerIndex();
    // One recorder per slot of the rotation, so that the calls of one worker are seen in order.
    Recorder slots[LineWindow::kWorkerCount];
    for (int i = 0; i < 2 * LineWindow::kWorkerCount; ++i) {
        // Follows the pool's rotation. With four workers and first = 3, calls 0 and 4 both go to
        // slot 3.
        pool->runInNewThread(&slots[(first + i) % LineWindow::kWorkerCount], &Recorder::record, nullptr);
    }
    std::vector<std::thread::id> seen;
    for (Recorder& slot : slots) {
        // After both calls have been seen nothing more is written to this slot, so its lists can
        // be read without the lock.
        slot.waitFor(2);
        // Both calls of a slot ran on the same worker, and no two slots share one.
        EXPECT_EQ(slot.threads[0], slot.threads[1]);
        EXPECT_NE(slot.threads[0], std::this_thread::get_id());
        for (const std::thread::id id : seen) {
            EXPECT_NE(id, slot.threads[0]);
        }
        seen.push_back(slot.threads[0]);
    }
    // Two full rounds bring the rotation back to where it began.
    EXPECT_EQ(LineWindow::nextWorkerIndex(), first);
}

TEST(WorkerPool, AMainThreadCallRunsAtTheNextDrainAndACallWithoutATargetRunsNothing)
{
    LineWindow* pool = LineWindow::getCasee();
    Recorder recorder;
    engine::Ref* object = &recorder;
    // Neither a missing target nor a missing method may leave a call behind, so of these three
    // only the last one reaches the recorder.
    pool->runInMainThread<Recorder>(nullptr, &Recorder::record, object);
    pool->runInMainThread<Recorder>(&recorder, nullptr, object);
    pool->runInMainThread(&recorder, &Recorder::record, object);
    // Even when posted from the main thread a call is not run on the spot; it waits for the drain.
    EXPECT_TRUE(recorder.threads.empty());
    engine::mainThreadQueue().drain();
    ASSERT_EQ(recorder.threads.size(), 1U);
    EXPECT_EQ(recorder.threads[0], std::this_thread::get_id());
    EXPECT_EQ(recorder.objects[0], object);
}

// Counts the entries of /proc/self/task, where Linux lists one per thread. Errors end the loop
// instead of throwing, so an unreadable directory gives 0.
int threadsOfProcess()
{
    std::error_code error;
    int count = 0;
    for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
         it.increment(error))
        ++count;
    return count;
}

/// Waits for the process to be down to `count` threads: a joined thread can stay listed for a moment after.
bool waitForThreads(int count)
{
    for (int tries = 0; tries < 5000 && threadsOfProcess() > count; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return threadsOfProcess() <= count;
}

TEST(WorkerPool, StoppedItRunsWhatWasPostedAndLeavesNoThreadAndALaterCallStartsItAgain)
{
    // Ends workers left over from earlier tests, so that the count taken next does not include
    // them.
    LineWindow::stopWorkers();
    const int before = threadsOfProcess();
    LineWindow* pool = LineWindow::getCasee();
    Recorder recorder;
    for (int i = 0; i < 2 * LineWindow::kWorkerCount; ++i)
        pool->runInNewThread(&recorder, &Recorder::record, nullptr);
    pool->runInNetThread(&recorder, &Recorder::record, nullptr);
    LineWindow::stopWorkers();
    // Every posted call ran before the threads went, without anyone waiting for them.
    EXPECT_EQ(recorder.threads.size(), size_t(2 * LineWindow::kWorkerCount + 1));
    EXPECT_TRUE(waitForThreads(before)) << threadsOfProcess() << " threads, " << before << " before the pool's";
    // Stopping a pool that is already stopped must simply return.
    LineWindow::stopWorkers();

    pool->runInNewThread(&recorder, &Recorder::record, nullptr);
    // One call more than the total above, counting from the recorder's earlier ones.
    recorder.waitFor(2 * LineWindow::kWorkerCount + 2);
    EXPECT_NE(recorder.threads.back(), std::this_thread::get_id());
    // The recorder is a local object, so the workers are ended before it goes out of scope.
    LineWindow::stopWorkers();
    EXPECT_TRUE(waitForThreads(before));
}

TEST(OfferPrices, AreTheCurrencySignAndTwoDecimalsOfTheHundredths)
{
    GoldSwapItem offer;
    offer.payDollar = 600;
    EXPECT_EQ(PayNpUtils::getDollarTextMulti(offer, false), "\u00a56.00");
    EXPECT_FALSE(PayNpUtils::ifHasPriceCut(offer));
    // Without an original price there is no cut, and asking for that price gives 0.00 instead of
    // falling back to the 600.
    EXPECT_EQ(PayNpUtils::getDollarTextMulti(offer, true), "\u00a50.00");
    offer.oriDollar = 1299;
    EXPECT_TRUE(PayNpUtils::ifHasPriceCut(offer));
    EXPECT_EQ(PayNpUtils::getDollarTextMulti(offer, true), "\u00a512.99");
    // Here the text is taken as it stands: only the sign is put before it and no decimals are
    // added.
    EXPECT_EQ(PayNpUtils::getDollarText("3"), "\u00a53");
}

TEST(MapPressHook, DoesNothingWhileSwitchedOff)
{
    ASSERT_FALSE(ClickDebugController::isOpen);
    // Any value would do; it only has to be unchanged after both calls.
    ClickDebugController::d_time = 17;
    ClickDebugController::delayClickTestBegin();
    ClickDebugController::delayClickTestEnd();
    EXPECT_EQ(ClickDebugController::d_time, 17);
    EXPECT_TRUE(ClickDebugController::among(3, 1, 5));
    // The upper bound itself does not count as inside.
    EXPECT_FALSE(ClickDebugController::among(5, 1, 5));
}

} // namespace
