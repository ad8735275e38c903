// The interface through which the touch dispatcher reaches its handlers.
#pragma once

#include "engine/input/Touch.h"

#include <vector>

namespace engine {

class TouchDispatcher;

/// A receiver of touches. Registered as a targeted delegate it is offered each finger on its own and claims it by
/// answering true from `onTouchBegan`; registered as a standard delegate it receives every unclaimed finger of an event
/// at once. Any object may be one; a delegate that is also a `Ref` is kept alive while it is registered.
class TouchDelegate {
public:
    TouchDelegate() = default;
    TouchDelegate(const TouchDelegate&) {}
    TouchDelegate& operator=(const TouchDelegate&) { return *this; }
    /// A delegate destroyed while registered is forgotten, so the dispatcher never calls a dead object.
    virtual ~TouchDelegate();

    // Targeted delegates.
    virtual bool onTouchBegan(Touch* touch, TouchEvent* event);
    virtual void onTouchMoved(Touch* touch, TouchEvent* event);
    virtual void onTouchEnded(Touch* touch, TouchEvent* event);
    virtual void onTouchCancelled(Touch* touch, TouchEvent* event);

    // Standard delegates.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, TouchEvent* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, TouchEvent* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, TouchEvent* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, TouchEvent* event);

private:
    friend class TouchDispatcher;
    TouchDispatcher* m_touchDispatcher = nullptr;
};

} // namespace engine
