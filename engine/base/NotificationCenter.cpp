/*
 * Keeps a list of observers and calls those that match a posted name and object. A post works from
 * a snapshot that shares its records with the list, so the `removed` flag set by a removal also
 * reaches a post already under way. There is no lock, so calls must not overlap between threads.
 * Targets are held as plain pointers and have to be removed before they are destroyed.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::getInstance()
{
    static NotificationCenter center;
    return center;
}

bool NotificationCenter::hasObserver(const Ref* target, std::string_view name) const
{
    return std::any_of(m_observers.begin(), m_observers.end(),
                       [&](const auto& o) { return !o->removed && o->target == target && o->name == name; });
}

void NotificationCenter::addObserver(Ref* target, std::string_view name, Callback callback, Ref* sender)
{
    if (hasObserver(target, name))
        return;
    m_observers.push_back(std::make_shared<Observer>(Observer{target, std::string(name), std::move(callback), sender}));
}

void NotificationCenter::removeObserver(const Ref* target, std::string_view name)
{
    for (auto it = m_observers.begin(); it != m_observers.end(); ++it) {
        if ((*it)->target == target && (*it)->name == name && !(*it)->removed) {
            (*it)->removed = true;
            // Erasing invalidates the iterator, so the loop has to end here; `addObserver` admits
            // no second match anyway.
            m_observers.erase(it);
            return;
        }
    }
}

int NotificationCenter::removeAllObservers(const Ref* target)
{
    int removed = 0;
    std::erase_if(m_observers, [&](const auto& o) {
        if (o->target != target)
            return false;
        o->removed = true;
        ++removed;
        return true;
    });
    return removed;
}

void NotificationCenter::postNotification(std::string_view name, Ref* object)
{
    // A snapshot: observers may add or remove observers (themselves included) while being called.
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& o : m_observers)
        if (o->name == name && (!o->sender || o->sender == object))
            snapshot.push_back(o);
    for (const auto& o : snapshot) {
        // An earlier callback of this same post may have removed it.
        if (o->removed)
            continue;
        // Keep the target alive through its own call: it may release itself.
        RefPtr<Ref> keep(o->target);
        o->callback(object);
    }
}

} // namespace engine
