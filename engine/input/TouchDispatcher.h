// Routes the fingers of the screen to the registered touch delegates.
#pragma once

#include "engine/input/TouchDelegate.h"

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {

/// One finger as the host reports it: its id and its location in design points, origin at the bottom left.
struct TouchPoint {
    int id = 0;
    Vec2 location;
};

/// Order of service: targeted delegates before standard ones; within each kind the lower priority number first, and at
/// equal priority the delegate registered last. A targeted delegate that swallows keeps the fingers it claims from
/// every later delegate; one that does not swallow still gets the moves and the end of the fingers it claimed.
/// Delegates may register, unregister or change priority from inside a handler: the change applies from the next
/// event, and a delegate removed inside a handler is called no more, yet stays alive until the event is handled.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    /// Registering a delegate again replaces its earlier registration.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    /// Removing a delegate that is not registered does nothing.
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    /// Moves a registered delegate to a new priority, keeping its place among those registered at the same time.
    void setPriority(int priority, TouchDelegate* delegate);
    /// Lets a registered targeted delegate start or stop keeping the fingers it claims from later delegates; it
    /// keeps the fingers it has claimed.
    void setSwallowsTouches(TouchDelegate* delegate, bool swallows);
    bool isRegistered(const TouchDelegate* delegate) const;
    /// The priority of a registered delegate, or 0.
    int getPriority(const TouchDelegate* delegate) const;

    /// The switch for all touch input: while off, every touch event is dropped.
    void setDispatchEvents(bool dispatch) { m_dispatchEvents = dispatch; }
    bool isDispatchEvents() const { return m_dispatchEvents; }

    // Input from the host. Several fingers that change together (the two of a pinch) come in one call.
    void handleTouchesBegin(std::span<const TouchPoint> points);
    void handleTouchesMove(std::span<const TouchPoint> points);
    void handleTouchesEnd(std::span<const TouchPoint> points);
    void handleTouchesCancel(std::span<const TouchPoint> points);
    /// Cancels every finger that is down (the app lost focus).
    void cancelAllTouches();

    /// The fingers that are down now.
    size_t getActiveTouchCount() const { return m_active.size(); }

private:
    struct Handler;

    void add(TouchDelegate* delegate, int priority, bool targeted, bool swallows);
    void forget(TouchDelegate* delegate);
    void dispatch(TouchEvent::Phase phase, std::vector<Touch*>& touches);
    void sortHandlers();
    /// The dispatch order: targeted handlers first, then by priority, the newest first among equals.
    static bool before(const std::unique_ptr<Handler>& a, const std::unique_ptr<Handler>& b);
    void purgeRemoved();
    Handler* find(const TouchDelegate* delegate) const;

    std::vector<std::unique_ptr<Handler>> m_handlers;
    /// Each delegate's newest handler, so that looking one up does not walk the list (a removed handler stays here
    /// until it leaves the list; `find` passes over it).
    std::unordered_map<const TouchDelegate*, Handler*> m_index;
    /// Removed handlers still in the list; they go in one sweep once they are many.
    size_t m_removedCount = 0;
    std::vector<RefPtr<Touch>> m_active;
    std::vector<Ref*> m_pendingRelease;
    uint64_t m_nextOrder = 0;
    int m_dispatching = 0;
    bool m_needsSort = false;
    bool m_dispatchEvents = true;

    friend class TouchDelegate;
};

} // namespace engine
