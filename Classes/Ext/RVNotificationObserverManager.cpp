/*
 * Delivers named posts synchronously to registered handlers, through one bus made on first use.
 * Observers sit in a list per name, and a post walks that list by index while its handlers may
 * add, remove or post again. To keep those indices valid, a removal only marks the observer as
 * long as a post is running; the marked entries are erased when the outermost post ends.
 */
#include "Ext/RVNotificationObserverManager.h"

#include "engine/base/String.h"

#include <algorithm>

namespace {
std::unique_ptr<RVNotificationObserverManager> g_bus;
}

RVNotificationObserverManager* RVNotificationObserverManager::sharedNotificationObserverManager()
{
    if (!g_bus) {
        g_bus = std::make_unique<RVNotificationObserverManager>();
    }
    return g_bus.get();
}

// Pointers taken earlier from sharedNotificationObserverManager dangle after this, so callers must
// fetch the bus again.
void RVNotificationObserverManager::clearNotificationObserverManager()
{
    g_bus.reset();
}

void RVNotificationObserverManager::addObserver(const void* target, Handler handler, std::string_view name,
                                                engine::Ref* object)
{
    // A second registration is dropped whole, even when its handler or bound object differs.
    if (observerIsExisted(target, name)) {
        return;
    }
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->handler = std::move(handler);
    observer->name = std::string(name);
    observer->object = object;
    auto found = m_observers.find(name);
    if (found == m_observers.end()) {
        found = m_observers.emplace(std::string(name), ObserverList()).first;
    }
    found->second.push_back(std::move(observer));
}

bool RVNotificationObserverManager::observerIsExisted(const void* target, std::string_view name) const
{
    const auto found = m_observers.find(name);
    if (found == m_observers.end()) {
        return false;
    }
    return std::any_of(found->second.begin(), found->second.end(),
                       [target](const auto& observer) { return !observer->removed && observer->target == target; });
}

void RVNotificationObserverManager::postNotification(std::string_view name, engine::Ref* object)
{
    ++m_postDepth;
    // The list is looked up afresh at each step: handlers may add and remove observers while the post runs.
    for (size_t i = 0;; ++i) {
        const auto found = m_observers.find(name);
        if (found == m_observers.end() || i >= found->second.size()) {
            break;
        }
        // The shared copy keeps the observer and its handler alive during the call, even when a
        // handler's addObserver makes the list reallocate.
        const std::shared_ptr<Observer> observer = found->second[i];
        if (observer->removed) {
            continue;
        }
        if (observer->object && object && observer->object != object) {
            continue;
        }
        observer->handler(object ? object : observer->object);
    }
    // A purge in a nested post would shift the entries that the outer loop still counts by.
    if (--m_postDepth == 0) {
        purgeRemoved();
    }
}

// A marked observer no longer counts as existing, so a target can remove itself and register again
// within one post; the new entry joins at the end of the list.
void RVNotificationObserverManager::removeObserver(const void* target, std::string_view name)
{
    const auto found = m_observers.find(name);
    if (found == m_observers.end()) {
        return;
    }
    ObserverList& list = found->second;
    const auto observer = std::find_if(list.begin(), list.end(), [target](const auto& candidate) {
        return !candidate->removed && candidate->target == target;
    });
    if (observer == list.end()) {
        return;
    }
    (*observer)->removed = true;
    if (m_postDepth == 0) {
        purgeRemoved();
    }
}

// Must run only at post depth 0. Names left without observers are erased as well.
void RVNotificationObserverManager::purgeRemoved()
{
    for (auto entry = m_observers.begin(); entry != m_observers.end();) {
        std::erase_if(entry->second, [](const auto& observer) { return observer->removed; });
        entry = entry->second.empty() ? m_observers.erase(entry) : std::next(entry);
    }
}

void RVNotificationObserverManager::nativePostNotification(const std::string& name)
{
    sharedNotificationObserverManager()->postNotification(name, nullptr);
}

// The text is a new object that equals no bound object, so observers with a bound object are
// skipped.
void RVNotificationObserverManager::nativePostNotificationArgs(const std::string& name, const std::string& argument)
{
    sharedNotificationObserverManager()->postNotification(name, engine::String::create(argument));
}
