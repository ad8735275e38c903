// Calls targets every frame or at intervals. Targets are any reference-counted objects; they are retained while
// scheduled, and a target may unschedule or release itself inside its own call.
#pragma once

#include "engine/base/Ref.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using SEL_SCHEDULE = void (Ref::*)(float);

class Scheduler {
public:
    /// Repeats until unscheduled.
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;
    /// The update priority of the engine's own per-frame work (the action manager).
    static constexpr int kPrioritySystem = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `selector` every `interval` seconds (0: every frame), `repeat` times after the first call (or forever),
    /// first after `delay`. Scheduling the same selector again only changes its interval.
    void schedule(Ref* target, SEL_SCHEDULE selector, float interval, unsigned repeat = kRepeatForever, float delay = 0,
                  bool paused = false);
    template <class T>
    void schedule(T* target, void (T::*selector)(float), float interval, unsigned repeat = kRepeatForever,
                  float delay = 0, bool paused = false)
    {
        schedule(static_cast<Ref*>(target), static_cast<SEL_SCHEDULE>(selector), interval, repeat, delay, paused);
    }
    /// The same with a callable known by its key.
    void schedule(std::function<void(float)> callback, Ref* target, std::string_view key, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0, bool paused = false);

    /// Calls `target->update(dt)` every frame, lower priorities first.
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused)
    {
        scheduleUpdate(
            static_cast<Ref*>(target), [target](float dt) { target->update(dt); }, priority, paused);
    }
    void scheduleUpdate(Ref* target, std::function<void(float)> update, int priority, bool paused);

    /// Unscheduling what is not scheduled does nothing.
    void unschedule(Ref* target, SEL_SCHEDULE selector);
    template <class T>
    void unschedule(T* target, void (T::*selector)(float))
    {
        unschedule(static_cast<Ref*>(target), static_cast<SEL_SCHEDULE>(selector));
    }
    void unschedule(Ref* target, std::string_view key);
    void unscheduleUpdate(Ref* target);
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    bool isScheduled(const Ref* target, SEL_SCHEDULE selector) const;
    template <class T>
    bool isScheduled(const T* target, void (T::*selector)(float)) const
    {
        return isScheduled(static_cast<const Ref*>(target), static_cast<SEL_SCHEDULE>(selector));
    }
    bool isScheduled(const Ref* target, std::string_view key) const;
    bool isUpdateScheduled(const Ref* target) const;

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    /// Scales every delta; 1 is real time.
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    /// Runs one frame: updates by priority, then interval timers, in scheduling order.
    void update(float dt);

private:
    struct Timer;
    struct Target;
    Target* findTarget(const Ref* target) const;
    Target& targetFor(Ref* target, bool paused);
    void dropTargetIfEmpty(Target& target);
    void addTimer(Ref* target, std::unique_ptr<Timer> timer, bool paused);

    std::vector<std::unique_ptr<Target>> m_targets;
    /// Reused every frame, so that a steady frame allocates nothing.
    std::vector<Target*> m_updateOrder;
    float m_timeScale = 1;
    bool m_updating = false;
    /// Set when a timer or an update was taken off, or an entry finished, since the last clean-up.
    bool m_cleanUp = false;
};

} // namespace engine
