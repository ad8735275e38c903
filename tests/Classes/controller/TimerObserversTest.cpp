// The main controller's timer observers against the world state's timer table: registration, ticks and completion,
// and the midnight entry that completes at the end of the UTC day and comes back a few seconds later.
#include "../Ext/GUI/WidgetFixture.h"

#include "controller/main/MainManagerController.h"
#include "model/WorldData.h"

#include "engine/base/Clock.h"
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives the main controller's once-a-second step at chosen world times and compares the log of
// observer calls with what is expected. The world state holds the timer table, where each entry
// has a type and an end time; the controller holds the observers, each registered under a type and
// a target. A step ticks the observers of an entry's type while its end has not passed, then
// completes the entry, calls the finishers and drops them. The world time has to be set before an
// entry is written or a step is run, because both work from it.
constexpr int32_t kDay = 86400;
/// 00:00:00 UTC of a day.
constexpr int32_t kMidnight = 19676 * kDay;
// One below the largest int32, so an entry with this end stays live at every world time used here.
constexpr int32_t kNeverEnds = 2147483646;
// A key of the timer table, not an observer type. The type is kept in the entry's tag, and the two
// need not have the same number.
constexpr int32_t kMidnightEntry = 1;
constexpr int32_t kEverySecondEntry = 0;

class TimerObserversTest : public testing_widgets::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        auto stepped = std::make_unique<engine::SteppedClock>();
        // The raw pointer is taken before the move hands the clock over to engine::Clock, so that
        // tests can still advance it. It is only borrowed.
        clock = stepped.get();
        engine::Clock::set(std::move(stepped));
        world()->timerTags.clear();
        controller = MainManagerController::getInstance();
        // Clears both targets for both types. A registration already present would make the
        // controller ignore the one a test adds.
        for (engine::Node* target : {first.get(), second.get()}) {
            for (const TimeStampType type : {TimeStampType::kEverySecond, TimeStampType::kMidnight}) {
                controller->removeTimerOb(type, target);
            }
        }
    }

    // Empties the table and the controller while the stepped clock is still installed, and only
    // then takes the clock away. After that the borrowed clock pointer must not be used.
    void TearDown() override
    {
        world()->timerTags.clear();
        MainManagerController::purgeMainData();
        engine::Clock::set(nullptr);
        WidgetTest::TearDown();
    }

    static WorldData* world() { return WorldData::shared(); }

    /// Sets the world time and runs the once-a-second step.
    void stepAt(int32_t worldTime)
    {
        // The step takes the time from the world state and not from its argument, so the world
        // time has to be set first.
        world()->setsWorldsTime(worldTime, 0);
        controller->onTime(0);
    }

    /// An observer of `target` that writes down its ticks and finishes under `name`.
    void observe(TimeStampType type, engine::Node* target, const std::string& name, bool ticks, bool finishes)
    {
        TimeingMarkObserver::Tick tick;
        TimeingMarkObserver::Finish finish;
        // A callback that is not wanted stays an empty function. The controller tells tickers and
        // finishers apart by which of the two is set.
        if (ticks) {
            tick = [this, name](engine::Ref* object, int left) {
                calls.push_back(name + " " + std::to_string(left));
                EXPECT_EQ(object, tickObject.get()) << "the tick's own object";
            };
        }
        if (finishes) {
            finish = [this, name](engine::Ref* object) {
                calls.push_back(name + " done");
                EXPECT_EQ(object, finishObject.get()) << "the finish's own object";
            };
        }
        // Two different objects are passed, so a tick handed the finish's object, or the reverse,
        // would fail the checks inside the callbacks.
        controller->addTimerOb(type, target, tick, finish, tickObject.get(), finishObject.get());
    }

    // Hands over the log and leaves it empty, so each check sees only the calls made since the one
    // before.
    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

    engine::SteppedClock* clock = nullptr;
    MainManagerController* controller = nullptr;
    engine::RefPtr<engine::Node> first = engine::Node::create();
    engine::RefPtr<engine::Node> second = engine::Node::create();
    engine::RefPtr<engine::Node> tickObject = engine::Node::create();
    engine::RefPtr<engine::Node> finishObject = engine::Node::create();
    // The calls in the order they came: a name with the seconds left, such as "ticker 50399", or a
    // name with "done".
    std::vector<std::string> calls;
};

TEST_F(TimerObserversTest, TheMidnightEntryEndsAtTheLastSecondOfTheUtcDay)
{
    const struct {
        int32_t now;
        int32_t end;
    } cases[] = {
        {kMidnight, kMidnight + kDay - 1},             // at midnight itself: the day that starts
        {kMidnight + 10 * 3600, kMidnight + kDay - 1}, // 10:00:00
        {kMidnight + kDay - 1, kMidnight + kDay - 1},  // 23:59:59: the entry ends now
        {kMidnight + kDay, kMidnight + 2 * kDay - 1},  // the next midnight
        {kMidnight - 1, kMidnight - 1},                // the second before it
    };
    for (const auto& c : cases) {
        // The entry is written over in each pass, and its end is the last second of the UTC day
        // that holds the world time. At 10:00:00 that is midnight plus 86399. One second before
        // midnight the end equals the current time.
        world()->setsWorldsTime(c.now, 0);
        controller->addMNightOb(0);
        ASSERT_EQ(world()->timerTags.count(kMidnightEntry), 1U);
        EXPECT_EQ(world()->timerTags[kMidnightEntry].endTime, c.end) << c.now;
        EXPECT_EQ(world()->timerTags[kMidnightEntry].tag, static_cast<int32_t>(TimeStampType::kMidnight));
    }
    // However often it is written, the controller observes midnight once.
    EXPECT_TRUE(controller->isTimeObsExist(TimeStampType::kMidnight, controller));
    // One removal has to be enough. If the five calls above had registered the controller more
    // than once, it would still be found afterwards.
    controller->removeTimerOb(TimeStampType::kMidnight, controller);
    EXPECT_FALSE(controller->isTimeObsExist(TimeStampType::kMidnight, controller));
}

TEST_F(TimerObserversTest, AtMidnightFinishersGoTickersPauseAndTheEntryReturnsThreeSecondsLater)
{
    // The world time is set before the entry is written, because addMNightOb works out the end of
    // the day from it.
    stepAt(kMidnight + 10 * 3600);
    controller->addMNightOb(0);
    // The three observers cover the cases: one that only ticks, one that only finishes, and one
    // with both callbacks but no target, which is never called.
    observe(TimeStampType::kMidnight, first.get(), "ticker", true, false);
    observe(TimeStampType::kMidnight, second.get(), "finisher", false, true);
    observe(TimeStampType::kMidnight, nullptr, "no target", true, true);

    // The entry ends at second 86399 of the day and the time is second 36000, which leaves 50399.
    stepAt(kMidnight + 10 * 3600);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"ticker 50399"}) << "the seconds to 23:59:59";
    stepAt(kMidnight + kDay - 1);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"ticker 0"}) << "the last second ticks with 0";
    ASSERT_EQ(world()->timerTags.count(kMidnightEntry), 1U) << "and the entry stays for it";

    // The end now lies one second back, so the entry completes. The finisher runs, the ticker gets
    // no call, and the entry leaves the table. The controller's own observation goes with it and
    // is made anew when the entry is renewed.
    stepAt(kMidnight + kDay);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"finisher done"}) << "00:00:00 completes the day, ticks nobody";
    EXPECT_EQ(world()->timerTags.count(kMidnightEntry), 0U);
    EXPECT_FALSE(controller->isTimeObsExist(TimeStampType::kMidnight, second.get())) << "a finisher is dropped";
    EXPECT_FALSE(controller->isTimeObsExist(TimeStampType::kMidnight, controller));
    EXPECT_TRUE(controller->isTimeObsExist(TimeStampType::kMidnight, first.get())) << "a ticker is kept";
    EXPECT_TRUE(controller->isTimeObsExist(TimeStampType::kMidnight, nullptr)) << "one without a target is kept";
    // The renewal is a scheduled call of addMNightOb on the controller, so it depends on the
    // scheduler being run and not on further timer steps.
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    EXPECT_TRUE(scheduler.isScheduled(controller, &MainManagerController::addMNightOb));

    // The scheduled step runs meanwhile; with no entry nobody ticks.
    run(2.5F);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{});
    EXPECT_EQ(world()->timerTags.count(kMidnightEntry), 0U);

    clock->advance(3);
    // With the 2.5 seconds run before, this makes 3.1 seconds and passes the three-second delay.
    run(0.6F);
    ASSERT_EQ(world()->timerTags.count(kMidnightEntry), 1U) << "renewed 3 s after midnight";
    EXPECT_EQ(world()->timerTags[kMidnightEntry].endTime, kMidnight + 2 * kDay - 1);
    EXPECT_TRUE(controller->isTimeObsExist(TimeStampType::kMidnight, controller));
    EXPECT_FALSE(scheduler.isScheduled(controller, &MainManagerController::addMNightOb)) << "once";
    stepAt(kMidnight + kDay + 3);
    // The scheduled step may have ticked during the run above, so the number of calls is not
    // fixed. Only the last one is checked for its value, and the others must at least be ticks of
    // the same observer.
    const std::vector<std::string> renewed = takeCalls();
    ASSERT_FALSE(renewed.empty());
    // Three seconds into the new day, 86400 - 1 - 3 = 86396 seconds are left.
    EXPECT_EQ(renewed.back(), "ticker " + std::to_string(kDay - 1 - 3)) << "the ticker counts to the next day's end";
    for (const std::string& call : renewed) {
        EXPECT_EQ(call.rfind("ticker ", 0), 0U) << call;
    }
}

TEST_F(TimerObserversTest, TheFirstRegistrationOfATargetHoldsAndObserversTickInTheirOrder)
{
    observe(TimeStampType::kEverySecond, first.get(), "first", true, false);
    // The same type and target again, so the whole registration is ignored: neither its tick nor
    // its finish takes the place of the first one's.
    observe(TimeStampType::kEverySecond, first.get(), "again", true, true);
    observe(TimeStampType::kEverySecond, second.get(), "second", true, false);
    // The same target under another type is a registration of its own. It stays silent here
    // because the table holds no midnight entry.
    observe(TimeStampType::kMidnight, first.get(), "midnight", true, false);
    // Nothing of that type and target: nothing changes.
    controller->removeTimerOb(TimeStampType::kMidnight, second.get());
    // Removing a pair that was never registered must leave the other observers of that type in
    // place.
    controller->removeTimerOb(TimeStampType::kEverySecond, controller);

    world()->timerTags[kEverySecondEntry] = TimePostage{static_cast<int32_t>(TimeStampType::kEverySecond), kNeverEnds};
    const int32_t now = kMidnight + 5;
    stepAt(now);
    const std::string left = std::to_string(kNeverEnds - now);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"first " + left, "second " + left}));
    stepAt(now + 1);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"first " + std::to_string(kNeverEnds - now - 1),
                                                     "second " + std::to_string(kNeverEnds - now - 1)}))
        << "every second, for as long as the session lasts";
    EXPECT_EQ(world()->timerTags.count(kEverySecondEntry), 1U);

    // A removal needs both the type and the target to match, so this leaves the second target's
    // observer and the first target's midnight one.
    controller->removeTimerOb(TimeStampType::kEverySecond, first.get());
    stepAt(now + 2);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"second " + std::to_string(kNeverEnds - now - 2)});
    EXPECT_TRUE(controller->isTimeObsExist(TimeStampType::kMidnight, first.get())) << "its other type stays";
}

TEST_F(TimerObserversTest, AnEntryEndingNowTicksZeroThenCompletesAndAnUnsetEndVanishesQuietly)
{
    observe(TimeStampType::kMidnight, first.get(), "one", true, true);
    const int32_t now = kMidnight + 100;
    // The key 7 has no meaning of its own; the tag in the entry decides which observers it
    // reaches.
    world()->timerTags[7] = TimePostage{static_cast<int32_t>(TimeStampType::kMidnight), now};
    // An end equal to the current time is not over yet: it ticks with 0. Completion follows in the
    // next second, without another tick, and an observer with both callbacks is then dropped as a
    // finisher.
    stepAt(now);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"one 0"});
    stepAt(now + 1);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"one done"});
    EXPECT_EQ(world()->timerTags.count(7), 0U);
    EXPECT_FALSE(controller->isTimeObsExist(TimeStampType::kMidnight, first.get()));

    // An end of 0 or below counts as unset. The entry is taken out of the table with no tick and
    // no finish, so its observer is not dropped either.
    for (const int32_t end : {0, -5}) {
        observe(TimeStampType::kMidnight, first.get(), "unset", true, true);
        world()->timerTags[8] = TimePostage{static_cast<int32_t>(TimeStampType::kMidnight), end};
        stepAt(now + 2);
        EXPECT_EQ(takeCalls(), std::vector<std::string>{}) << end;
        EXPECT_EQ(world()->timerTags.count(8), 0U) << end;
        EXPECT_TRUE(controller->isTimeObsExist(TimeStampType::kMidnight, first.get())) << end;
        // The observer outlived the entry, so it is taken off by hand; otherwise the registration
        // in the next pass would be ignored.
        controller->removeTimerOb(TimeStampType::kMidnight, first.get());
    }
}

} // namespace
