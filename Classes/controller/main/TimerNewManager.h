// The once-a-second watch over the kingdom's throne activity, which announces its start, and the guard against
// repeated taps. Made on first use, destroyed at each logout.
#pragma once

#include "controller/world/WorldTypes.h"

#include "engine/base/Ref.h"

#include <cstdint>
#include <optional>
#include <string>

class TimerNewManager : public engine::Ref {
public:
    /// The world activity type of the throne.
    static constexpr int kThroneActivity = 0;
    /// The announced seconds after the moment of an announcement.
    static constexpr int kCountDownShowSeconds = 59;
    static constexpr int kStartShowSeconds = 59000;
    /// The kind of system-update hint the announcements use.
    static constexpr int kHintKind = 1;

    static TimerNewManager* getInstance();
    /// Destroys the manager; the next `getInstance` makes a new one.
    static void purgeData();
    static bool exists();

    void onEnterFrame(float dt);
    void checkBattleTime();
    void showSystemNoteHandle(WORLD_ACT_STATE state);
    /// True when the click may pass: a different name always passes, the same one (by the stored name's prefix)
    /// only once more than `milliseconds` have gone since the last click that passed the interval.
    bool testClickIntervalTimeOut(const std::string& name, int milliseconds);
    /// Milliseconds since 1970.
    static uint64_t getSystemTime();

    /// The value a count-down announcement fills in when the start is `secondsLeft` away, or none.
    static std::optional<int> countDownValue(int32_t secondsLeft);
    /// The count-down announcement for an activity that starts at `start` and is in `state`, at world second `now`.
    void announceCountDown(int32_t start, WORLD_ACT_STATE state, int32_t now);
    /// The announcement that the activity has started, at world second `now`.
    void announceStart(int32_t now);

    uint64_t getLastClickTime() const { return m_lastClickTime; }
    const std::string& getLastClickName() const { return m_lastClickName; }

    ~TimerNewManager() override;

private:
    TimerNewManager();

    uint64_t m_lastClickTime = 0;
    std::string m_lastClickName = "tt_test";
};
