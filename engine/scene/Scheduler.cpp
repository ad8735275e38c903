#include "engine/scene/Scheduler.h"

#include "engine/base/Prefetch.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace engine {

namespace {
/// Each scheduler's newest entry for each object, so that looking one up does not walk every target (a removed
/// entry stays here until it leaves the list; `findTarget` passes over it). Kept beside the schedulers, which all
/// live on the main thread.
using TargetIndex = std::unordered_map<const Ref*, void*>;
std::unordered_map<const void*, TargetIndex>& targetIndexes()
{
    static std::unordered_map<const void*, TargetIndex> indexes;
    return indexes;
}

/// The schedulers whose sorted updates are current. The list is sorted again only after an update was scheduled or
/// an entry left the list, so that a steady frame neither sorts nor allocates; entries whose update was taken off
/// since stay in it and are passed over.
std::unordered_set<const void*>& currentUpdateOrders()
{
    static std::unordered_set<const void*> schedulers;
    return schedulers;
}
} // namespace

struct Scheduler::Timer {
    SEL_SCHEDULE selector = nullptr;
    std::string key;
    std::function<void(float)> callback;
    float interval = 0;
    float delay = 0;
    unsigned repeat = kRepeatForever;
    float elapsed = 0;
    unsigned timesExecuted = 0;
    bool useDelay = false;
    bool removed = false;

    bool matches(SEL_SCHEDULE s) const { return !removed && selector && selector == s; }
    bool matches(std::string_view k) const { return !removed && !selector && key == k; }
};

struct Scheduler::Target {
    // What every pass reads comes first and together, so that a pass over the targets reads few cache lines of each.
    Ref* object = nullptr;
    /// The scheduler's own reference, held while anything is scheduled.
    RefPtr<Ref> hold;
    std::vector<std::unique_ptr<Timer>> timers;
    bool paused = false;
    bool hasUpdate = false;
    bool removed = false;
    int updatePriority = 0;
    uint64_t updateOrder = 0;
    std::function<void(float)> update;

    bool empty() const
    {
        return !hasUpdate && std::none_of(timers.begin(), timers.end(), [](const auto& t) { return !t->removed; });
    }
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler()
{
    targetIndexes().erase(this);
    currentUpdateOrders().erase(this);
}

Scheduler::Target* Scheduler::findTarget(const Ref* target) const
{
    const auto index = targetIndexes().find(this);
    if (index == targetIndexes().end())
        return nullptr;
    const auto found = index->second.find(target);
    auto* entry = found != index->second.end() ? static_cast<Target*>(found->second) : nullptr;
    return entry && !entry->removed ? entry : nullptr;
}

Scheduler::Target& Scheduler::targetFor(Ref* target, bool paused)
{
    if (Target* existing = findTarget(target))
        return *existing;
    auto entry = std::make_unique<Target>();
    entry->object = target;
    entry->hold = target;
    entry->paused = paused;
    m_targets.push_back(std::move(entry));
    targetIndexes()[this][target] = m_targets.back().get();
    return *m_targets.back();
}

void Scheduler::dropTargetIfEmpty(Target& target)
{
    if (!target.empty())
        return;
    target.removed = true;
    m_cleanUp = true;
    // The reference goes at once; a call in progress holds its own. The entry leaves the list with the next
    // pass's clean-up.
    target.hold.reset();
}

void Scheduler::addTimer(Ref* target, std::unique_ptr<Timer> timer, bool paused)
{
    Target& entry = targetFor(target, paused);
    entry.timers.push_back(std::move(timer));
}

void Scheduler::schedule(Ref* target, SEL_SCHEDULE selector, float interval, unsigned repeat, float delay, bool paused)
{
    if (!target || !selector)
        return;
    if (Target* entry = findTarget(target)) {
        for (auto& timer : entry->timers) {
            if (timer->matches(selector)) {
                timer->interval = interval;
                return;
            }
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->selector = selector;
    timer->callback = [target, selector](float dt) { (target->*selector)(dt); };
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->useDelay = delay > 0;
    addTimer(target, std::move(timer), paused);
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, std::string_view key, float interval,
                         unsigned repeat, float delay, bool paused)
{
    if (!target || !callback)
        return;
    if (Target* entry = findTarget(target)) {
        for (auto& timer : entry->timers) {
            if (timer->matches(key)) {
                timer->interval = interval;
                return;
            }
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->key = std::string(key);
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->useDelay = delay > 0;
    addTimer(target, std::move(timer), paused);
}

void Scheduler::scheduleUpdate(Ref* target, std::function<void(float)> update, int priority, bool paused)
{
    if (!target || !update)
        return;
    Target& entry = targetFor(target, paused);
    if (entry.hasUpdate)
        return;
    static uint64_t order = 0;
    entry.hasUpdate = true;
    entry.update = std::move(update);
    entry.updatePriority = priority;
    entry.updateOrder = ++order;
    currentUpdateOrders().erase(this);
}

void Scheduler::unschedule(Ref* target, SEL_SCHEDULE selector)
{
    Target* entry = findTarget(target);
    if (!entry)
        return;
    for (auto& timer : entry->timers) {
        if (timer->matches(selector)) {
            timer->removed = true;
            m_cleanUp = true;
            break;
        }
    }
    if (!m_updating)
        std::erase_if(entry->timers, [](const auto& t) { return t->removed; });
    dropTargetIfEmpty(*entry);
}

void Scheduler::unschedule(Ref* target, std::string_view key)
{
    Target* entry = findTarget(target);
    if (!entry)
        return;
    for (auto& timer : entry->timers) {
        if (timer->matches(key)) {
            timer->removed = true;
            m_cleanUp = true;
            break;
        }
    }
    if (!m_updating)
        std::erase_if(entry->timers, [](const auto& t) { return t->removed; });
    dropTargetIfEmpty(*entry);
}

void Scheduler::unscheduleUpdate(Ref* target)
{
    Target* entry = findTarget(target);
    if (!entry || !entry->hasUpdate)
        return;
    entry->hasUpdate = false;
    m_cleanUp = true;
    // The function may be running: keep it until the pass is over.
    if (!m_updating)
        entry->update = nullptr;
    dropTargetIfEmpty(*entry);
}

void Scheduler::unscheduleAllForTarget(Ref* target)
{
    Target* entry = findTarget(target);
    if (!entry)
        return;
    for (auto& timer : entry->timers)
        timer->removed = true;
    entry->hasUpdate = false;
    m_cleanUp = true;
    if (!m_updating) {
        entry->timers.clear();
        entry->update = nullptr;
    }
    dropTargetIfEmpty(*entry);
}

void Scheduler::unscheduleAll()
{
    std::vector<Ref*> targets;
    for (const auto& entry : m_targets)
        if (!entry->removed)
            targets.push_back(entry->object);
    for (Ref* target : targets)
        unscheduleAllForTarget(target);
}

bool Scheduler::isScheduled(const Ref* target, SEL_SCHEDULE selector) const
{
    const Target* entry = findTarget(target);
    return entry && std::any_of(entry->timers.begin(), entry->timers.end(),
                                [selector](const auto& t) { return t->matches(selector); });
}

bool Scheduler::isScheduled(const Ref* target, std::string_view key) const
{
    const Target* entry = findTarget(target);
    return entry &&
           std::any_of(entry->timers.begin(), entry->timers.end(), [key](const auto& t) { return t->matches(key); });
}

bool Scheduler::isUpdateScheduled(const Ref* target) const
{
    const Target* entry = findTarget(target);
    return entry && entry->hasUpdate;
}

void Scheduler::pauseTarget(Ref* target)
{
    if (Target* entry = findTarget(target))
        entry->paused = true;
}

void Scheduler::resumeTarget(Ref* target)
{
    if (Target* entry = findTarget(target))
        entry->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    const Target* entry = findTarget(target);
    return entry && entry->paused;
}

void Scheduler::update(float dt)
{
    dt *= m_timeScale;
    const bool outer = !m_updating;
    m_updating = true;

    // Entries scheduled during this pass wait for the next one. A pass inside an update sorts into a list of its
    // own, so that the one being walked stays as it is.
    const size_t count = m_targets.size();
    std::vector<Target*> nested;
    if (!outer || !currentUpdateOrders().contains(this)) {
        std::vector<Target*>& order = outer ? m_updateOrder : nested;
        order.clear();
        for (size_t i = 0; i < count; ++i)
            if (m_targets[i]->hasUpdate && !m_targets[i]->removed)
                order.push_back(m_targets[i].get());
        std::sort(order.begin(), order.end(), [](const Target* a, const Target* b) {
            return a->updatePriority != b->updatePriority ? a->updatePriority < b->updatePriority
                                                          : a->updateOrder < b->updateOrder;
        });
        if (outer)
            currentUpdateOrders().insert(this);
    }
    const std::vector<Target*>& updates = outer ? m_updateOrder : nested;
    for (size_t i = 0; i < updates.size(); ++i) {
        // The entries after this one, and then their objects, are asked for ahead.
        if (i + 4 < updates.size())
            prefetchLines(updates[i + 4], 2);
        if (i + 2 < updates.size())
            prefetchLines(updates[i + 2]->object, 2);
        Target* entry = updates[i];
        if (entry->removed || !entry->hasUpdate || entry->paused)
            continue;
        RefPtr<Ref> keep(entry->object);
        entry->update(dt);
    }

    for (size_t i = 0; i < count && i < m_targets.size(); ++i) {
        if (i + 4 < m_targets.size())
            prefetchLines(m_targets[i + 4].get(), 1);
        Target* entry = m_targets[i].get();
        if (entry->removed || entry->paused || entry->timers.empty())
            continue;
        RefPtr<Ref> keep(entry->object);
        const size_t timerCount = entry->timers.size();
        for (size_t t = 0; t < timerCount && t < entry->timers.size(); ++t) {
            Timer* timer = entry->timers[t].get();
            if (timer->removed || entry->removed || entry->paused)
                continue;
            timer->elapsed += dt;
            bool fired = false;
            if (timer->useDelay) {
                if (timer->elapsed >= timer->delay) {
                    const float elapsed = timer->elapsed;
                    timer->elapsed -= timer->delay;
                    timer->useDelay = false;
                    fired = true;
                    timer->callback(elapsed);
                }
            } else if (timer->elapsed >= timer->interval) {
                const float elapsed = timer->elapsed;
                timer->elapsed = 0;
                fired = true;
                timer->callback(elapsed);
            }
            if (fired && timer->repeat != kRepeatForever && !timer->removed) {
                if (timer->timesExecuted++ >= timer->repeat) {
                    timer->removed = true;
                    m_cleanUp = true;
                    if (!entry->removed && entry->empty()) {
                        entry->removed = true;
                        entry->hold.reset();
                    }
                }
            }
        }
    }

    if (outer) {
        m_updating = false;
        // A pass that took nothing off leaves nothing to clean up, and the list is not walked again.
        if (!std::exchange(m_cleanUp, false))
            return;
        // Finished entries leave the list and the index; releasing what they hold may come back here.
        TargetIndex* index = nullptr;
        std::vector<std::unique_ptr<Target>> finished;
        for (auto& entry : m_targets) {
            if (!entry->timers.empty())
                std::erase_if(entry->timers, [](const auto& t) { return t->removed; });
            if (!entry->hasUpdate)
                entry->update = nullptr;
            if (!entry->removed)
                continue;
            if (!index)
                index = &targetIndexes()[this];
            const auto found = index->find(entry->object);
            if (found != index->end() && found->second == entry.get())
                index->erase(found);
            finished.push_back(std::move(entry));
        }
        if (!finished.empty()) {
            std::erase_if(m_targets, [](const auto& t) { return t == nullptr; });
            // The sorted updates may point at them.
            currentUpdateOrders().erase(this);
        }
        finished.clear();
    }
}

} // namespace engine
