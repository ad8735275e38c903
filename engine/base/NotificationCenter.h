// The engine's notification centre: observers by name, called in registration order.
#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& getInstance();

    /// `sender` filters: when set, only posts with that object reach the observer. A second registration of the same
    /// target and name is ignored.
    void addObserver(Ref* target, std::string_view name, Callback callback, Ref* sender = nullptr);
    template <class T>
    void addObserver(T* target, void (T::*selector)(Ref*), std::string_view name, Ref* sender = nullptr)
    {
        addObserver(
            target, name, [target, selector](Ref* object) { (target->*selector)(object); }, sender);
    }
    void removeObserver(const Ref* target, std::string_view name);
    /// Answers how many were removed.
    int removeAllObservers(const Ref* target);
    /// Observers added during the post are not called by it; removed ones are not called any more.
    void postNotification(std::string_view name, Ref* object = nullptr);
    bool hasObserver(const Ref* target, std::string_view name) const;

private:
    struct Observer {
        Ref* target = nullptr;
        std::string name;
        Callback callback;
        Ref* sender = nullptr;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> m_observers;
};

} // namespace engine
