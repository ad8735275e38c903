/*
 * Checks the throne activity once a second and shows the player a tip at fixed distances before
 * its start time. The start itself is announced by a separate call that passes in the new state.
 * The shared manager schedules its own check when it is constructed, so the first `getInstance`
 * starts the watch and `purgeData` ends it. The same object also remembers the last click's name
 * and time to hold back quick repeats.
 */
#include "controller/main/TimerNewManager.h"

#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"

#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <array>

namespace {

constexpr float kStepSeconds = 1.0f;
constexpr int kSecondsPerMinute = 60;
/// The seconds before the start that are announced in minutes.
constexpr std::array<int32_t, 3> kMinuteMarks{900, 600, 300};
/// The last mark, announced in seconds.
constexpr int32_t kLastMark = 59;

engine::RefPtr<TimerNewManager>& instance()
{
    static engine::RefPtr<TimerNewManager> manager;
    return manager;
}

engine::Scheduler& scheduler()
{
    return engine::Director::getInstance().getScheduler();
}

} // namespace

TimerNewManager* TimerNewManager::getInstance()
{
    engine::RefPtr<TimerNewManager>& manager = instance();
    if (!manager) {
        auto* created = new TimerNewManager();
        manager = created;
        created->release();
    }
    return manager.get();
}

void TimerNewManager::purgeData()
{
    if (TimerNewManager* manager = instance().get()) {
        // The step ends now, even while a caller still holds the manager for the rest of its own call.
        scheduler().unscheduleAllForTarget(manager);
    }
    instance() = nullptr;
}

bool TimerNewManager::exists()
{
    return bool(instance());
}

TimerNewManager::TimerNewManager()
{
    scheduler().schedule(this, &TimerNewManager::onEnterFrame, kStepSeconds);
}

TimerNewManager::~TimerNewManager()
{
    scheduler().unscheduleAllForTarget(this);
}

void TimerNewManager::onEnterFrame(float dt)
{
    checkBattleTime();
}

void TimerNewManager::checkBattleTime()
{
    const auto& activities = WorldNewManager::getInstance()->worldActivities;
    const auto throne = activities.find(static_cast<WORLD_ACT_TYPE>(kThroneActivity));
    // Without a throne entry in the world state there is no start time to count towards.
    if (throne == activities.end()) {
        return;
    }
    const auto now = static_cast<int32_t>(WorldNewManager::getTime());
    announceCountDown(throne->second.st, static_cast<WORLD_ACT_STATE>(throne->second.state), now);
}

// Gives 15, 10 and 5 for 900, 600 and 300 seconds left, and 59 for 59; 899 gives none. Marks match
// by equality, so a tip isn't repeated on each second that follows.
std::optional<int> TimerNewManager::countDownValue(int32_t secondsLeft)
{
    for (const int32_t mark : kMinuteMarks) {
        if (secondsLeft == mark) {
            return mark / kSecondsPerMinute;
        }
    }
    if (secondsLeft == kLastMark) {
        return kLastMark;
    }
    return std::nullopt;
}

void TimerNewManager::announceCountDown(int32_t start, WORLD_ACT_STATE state, int32_t now)
{
    if (state != WORLD_ACT_STATE::kNotRunning) {
        return;
    }
    // For a start at 10000 and a `now` of 9400, 600 seconds are left, so the value is 10 and the
    // time passed with the tip is 9459.
    const std::optional<int> value = countDownValue(start - now);
    if (!value) {
        return;
    }
    const std::string text = RegionalController::shared()->getLangForKey1("will end in", RV_ITOA(*value));
    RVUsualMeths::flySystemUpdateTip(double(now + kCountDownShowSeconds), true, text, kHintKind, "");
}

void TimerNewManager::showSystemNoteHandle(WORLD_ACT_STATE state)
{
    if (state != WORLD_ACT_STATE::kRunning) {
        return;
    }
    announceStart(static_cast<int32_t>(WorldNewManager::getTime()));
}

void TimerNewManager::announceStart(int32_t now)
{
    const std::string text = RegionalController::shared()->getLangForKey("110095");
    RVUsualMeths::flySystemUpdateTip(double(now) + kStartShowSeconds, true, text, kHintKind, "");
}

bool TimerNewManager::testClickIntervalTimeOut(const std::string& name, int milliseconds)
{
    // The stored name is compared over its own length only, so a longer name that starts with it is the same click.
    if (name.compare(0, m_lastClickName.size(), m_lastClickName) != 0) {
        m_lastClickName = name;
        return true;
    }
    // Both times are made signed before subtracting, so a clock that was set back gives a negative
    // number, which counts as too soon, rather than a huge one.
    const int64_t elapsed = int64_t(getSystemTime()) - int64_t(m_lastClickTime);
    // With an interval of 500, exactly 500 ms is refused and 501 passes. A refusal leaves the
    // stored time alone, so steady tapping can't extend the wait.
    if (elapsed <= milliseconds) {
        return false;
    }
    m_lastClickTime = getSystemTime();
    return true;
}

uint64_t TimerNewManager::getSystemTime()
{
    // Whole milliseconds of the game's clock, which tests and headless runs step.
    return uint64_t(engine::Clock::get().wallSeconds() * 1000);
}
