// The notification bus: handlers registered under a name run at once, inside the post of that name.
#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Observers of one name are called in the order in which they were added. Neither targets nor bound objects are
/// retained: a target removes its observers before it goes away.
class RVNotificationObserverManager {
public:
    using Handler = std::function<void(engine::Ref* object)>;

    static RVNotificationObserverManager* sharedNotificationObserverManager();
    /// Destroys the bus; the next `sharedNotificationObserverManager` makes a new, empty one.
    static void clearNotificationObserverManager();

    /// Registers the handler unless the target already observes the name. With a bound object, posts that carry
    /// another object skip the observer, and posts that carry none hand it the bound object.
    void addObserver(const void* target, Handler handler, std::string_view name, engine::Ref* object = nullptr);
    template <class T>
    void addObserver(T* target, void (T::*handler)(engine::Ref*), std::string_view name, engine::Ref* object = nullptr)
    {
        addObserver(
            static_cast<const void*>(target), [target, handler](engine::Ref* posted) { (target->*handler)(posted); },
            name, object);
    }
    bool observerIsExisted(const void* target, std::string_view name) const;
    /// Delivers at once. An observer removed by a handler during the post is not called; one added is, after the
    /// others.
    void postNotification(std::string_view name, engine::Ref* object = nullptr);
    /// Removes the target's observer of the name.
    void removeObserver(const void* target, std::string_view name);

    /// The app's Java part posts through these, on the engine's thread.
    static void nativePostNotification(const std::string& name);
    static void nativePostNotificationArgs(const std::string& name, const std::string& argument);

private:
    struct Observer {
        const void* target = nullptr;
        Handler handler;
        std::string name;
        engine::Ref* object = nullptr;
        bool removed = false;
    };
    using ObserverList = std::vector<std::shared_ptr<Observer>>;

    void purgeRemoved();

    std::map<std::string, ObserverList, std::less<>> m_observers;
    int m_postDepth = 0;
};
