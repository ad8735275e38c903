/*
 * Host touch points become `Touch` objects owned by `m_active`, which are then offered to the
 * handlers in sorted order, targeted ones first and standard ones with what is left. While an
 * event is being handled, the handler list may grow but not shrink or be reordered: removals only
 * set a flag, and the sweep, the sort and the release of removed delegates wait until the
 * outermost `dispatch` ends. A finger's targeted claims are made in its Began phase and stored in
 * each handler, and later phases follow them.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

namespace engine {

// One registration. Registering a delegate again makes a new handler while the old one, marked
// removed, may stay in the list for a time, so two handlers can carry the same delegate pointer.
struct TouchDispatcher::Handler {
    TouchDelegate* delegate = nullptr;
    /// The delegate as a reference-counted object, retained while registered; null for plain delegates.
    Ref* ref = nullptr;
    int priority = 0;
    // Grows with each registration, so the larger number is the newer one; it settles ties in
    // priority.
    uint64_t order = 0;
    bool targeted = true;
    bool swallows = false;
    // Once this is set the delegate may already be destroyed, so its pointer serves only as a key
    // into `m_index` and must not be followed.
    bool removed = false;
    std::vector<RefPtr<Touch>> claimed;

    // Compares objects, not ids, so a new finger that reuses an old id is not taken for the
    // claimed one.
    bool hasClaimed(const Touch* touch) const
    {
        return std::any_of(claimed.begin(), claimed.end(),
                           [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
    }
    void unclaim(const Touch* touch)
    {
        std::erase_if(claimed, [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
    }
};

TouchDelegate::~TouchDelegate()
{
    if (m_touchDispatcher)
        m_touchDispatcher->forget(this);
}

bool TouchDelegate::onTouchBegan(Touch*, TouchEvent*)
{
    // Declining is the default: without an override, a targeted delegate claims nothing and so
    // hears no move, end or cancel.
    return false;
}
void TouchDelegate::onTouchMoved(Touch*, TouchEvent*) {}
void TouchDelegate::onTouchEnded(Touch*, TouchEvent*) {}
void TouchDelegate::onTouchCancelled(Touch*, TouchEvent*) {}
void TouchDelegate::onTouchesBegan(const std::vector<Touch*>&, TouchEvent*) {}
void TouchDelegate::onTouchesMoved(const std::vector<Touch*>&, TouchEvent*) {}
void TouchDelegate::onTouchesEnded(const std::vector<Touch*>&, TouchEvent*) {}
void TouchDelegate::onTouchesCancelled(const std::vector<Touch*>&, TouchEvent*) {}

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher()
{
    // Taken out first: a delegate released here may try to unregister itself on its way out.
    auto handlers = std::move(m_handlers);
    m_handlers.clear();
    for (auto& handler : handlers) {
        if (handler->removed)
            continue;
        handler->delegate->m_touchDispatcher = nullptr;
        if (handler->ref)
            handler->ref->release();
    }
    for (Ref* ref : std::exchange(m_pendingRelease, {}))
        ref->release();
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches)
{
    add(delegate, priority, true, swallowsTouches);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority)
{
    add(delegate, priority, false, false);
}

void TouchDispatcher::add(TouchDelegate* delegate, int priority, bool targeted, bool swallows)
{
    if (!delegate)
        return;
    removeDelegate(delegate);
    auto handler = std::make_unique<Handler>();
    handler->delegate = delegate;
    handler->ref = dynamic_cast<Ref*>(delegate);
    if (handler->ref)
        handler->ref->retain();
    handler->priority = priority;
    handler->order = m_nextOrder++;
    handler->targeted = targeted;
    handler->swallows = swallows;
    delegate->m_touchDispatcher = this;
    m_index[delegate] = handler.get();
    // Example: with targeted priorities 0, 5, 5, 10 in the list, a new 5 goes in at index 1, ahead
    // of the older fives. The binary search needs a sorted list, hence the check of `m_needsSort`.
    if (m_dispatching == 0 && !m_needsSort) {
        // The list is in order: the newcomer goes where a sort would put it.
        const auto at = std::upper_bound(m_handlers.begin(), m_handlers.end(), handler, &TouchDispatcher::before);
        m_handlers.insert(at, std::move(handler));
        return;
    }
    // Appending keeps the indexes that a running `dispatch` walks by. The vector may reallocate,
    // but the handlers sit behind `unique_ptr`, so pointers to them stay valid.
    m_handlers.push_back(std::move(handler));
    m_needsSort = true;
    if (m_dispatching == 0)
        sortHandlers();
}

bool TouchDispatcher::before(const std::unique_ptr<Handler>& a, const std::unique_ptr<Handler>& b)
{
    // Kind outweighs priority: a targeted handler at 10 still comes before a standard one at -5.
    if (a->targeted != b->targeted)
        return a->targeted;
    if (a->priority != b->priority)
        return a->priority < b->priority;
    return a->order > b->order;
}

TouchDispatcher::Handler* TouchDispatcher::find(const TouchDelegate* delegate) const
{
    const auto found = m_index.find(delegate);
    return found != m_index.end() && !found->second->removed ? found->second : nullptr;
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    Handler* handler = find(delegate);
    if (!handler)
        return;
    handler->removed = true;
    ++m_removedCount;
    handler->claimed.clear();
    delegate->m_touchDispatcher = nullptr;
    // Taken out of the handler now because `purgeRemoved` may free the handler, after which it
    // cannot be read.
    Ref* ref = std::exchange(handler->ref, nullptr);
    if (m_dispatching == 0)
        purgeRemoved();
    // The release comes last: it may destroy the delegate, whose destructor must find nothing left to forget.
    if (ref) {
        if (m_dispatching > 0)
            m_pendingRelease.push_back(ref);
        else
            ref->release();
    }
}

void TouchDispatcher::forget(TouchDelegate* delegate)
{
    // Called from the delegate's destructor: the object is going, so it is neither called nor released again.
    Handler* handler = find(delegate);
    if (!handler)
        return;
    handler->removed = true;
    ++m_removedCount;
    handler->ref = nullptr;
    handler->claimed.clear();
    if (m_dispatching == 0)
        purgeRemoved();
}

void TouchDispatcher::removeAllDelegates()
{
    // Collected first because `removeDelegate` can erase from `m_handlers`, which would break a
    // loop over it.
    std::vector<TouchDelegate*> delegates;
    for (const auto& handler : m_handlers) {
        if (!handler->removed)
            delegates.push_back(handler->delegate);
    }
    for (TouchDelegate* delegate : delegates)
        removeDelegate(delegate);
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate)
{
    Handler* handler = find(delegate);
    if (!handler || handler->priority == priority)
        return;
    handler->priority = priority;
    // During an event the new priority is stored at once, but the list keeps its order until the
    // event is over.
    m_needsSort = true;
    if (m_dispatching == 0)
        sortHandlers();
}

void TouchDispatcher::setSwallowsTouches(TouchDelegate* delegate, bool swallows)
{
    if (Handler* handler = find(delegate)) {
        // Works within the current event too: `dispatch` reads the flag after the callback
        // returns, so a delegate that sets it inside `onTouchBegan` decides the fate of that very
        // finger.
        handler->swallows = swallows;
    }
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const
{
    return find(delegate) != nullptr;
}

int TouchDispatcher::getPriority(const TouchDelegate* delegate) const
{
    const Handler* handler = find(delegate);
    // 0 is also a valid priority; `isRegistered` tells the two cases apart.
    return handler ? handler->priority : 0;
}

void TouchDispatcher::sortHandlers()
{
    if (!m_needsSort)
        return;
    std::stable_sort(m_handlers.begin(), m_handlers.end(), &TouchDispatcher::before);
    m_needsSort = false;
}

void TouchDispatcher::purgeRemoved()
{
    // One sweep for many removals: the list is walked again only once the removed handlers are a good share of it.
    if (m_removedCount * 4 < m_handlers.size())
        return;
    std::erase_if(m_handlers, [this](const auto& handler) {
        if (!handler->removed)
            return false;
        const auto found = m_index.find(handler->delegate);
        // After a new registration the index already points to the newer handler; erasing by key
        // alone would make that live one impossible to find.
        if (found != m_index.end() && found->second == handler.get())
            m_index.erase(found);
        return true;
    });
    m_removedCount = 0;
}

void TouchDispatcher::dispatch(TouchEvent::Phase phase, std::vector<Touch*>& touches)
{
    if (touches.empty())
        return;
    TouchEvent event(phase, touches);
    // A counter rather than a flag, because a handler may feed in further input; only the
    // outermost call cleans up.
    ++m_dispatching;
    // Handlers registered during this event wait for the next one; the list itself is only appended to meanwhile.
    const size_t count = m_handlers.size();
    // Shrinks as fingers are swallowed, while the event keeps showing the full list. If fingers 1
    // and 2 land and a swallowing delegate claims 1, later handlers are offered 2 alone, yet
    // `getTouches` still returns both.
    std::vector<Touch*> remaining = touches;
    for (size_t i = 0; i < count && !remaining.empty(); ++i) {
        Handler* handler = m_handlers[i].get();
        if (!handler->targeted)
            continue;
        // A delegate that unregisters partway through is offered no more fingers; the rest pass to
        // the handlers after it.
        for (auto it = remaining.begin(); it != remaining.end() && !handler->removed;) {
            Touch* touch = *it;
            bool claimed = false;
            if (phase == TouchEvent::Phase::Began) {
                // A delegate that claims and leaves in the same call (a dialog closed by a tap outside it) still
                // swallows the touch: what lay beneath it must not react.
                if (handler->delegate->onTouchBegan(touch, &event)) {
                    claimed = true;
                    if (!handler->removed)
                        handler->claimed.emplace_back(touch);
                }
            } else if (handler->hasClaimed(touch)) {
                claimed = true;
                // The claim ends before the callback runs. The touch itself survives this, as the
                // caller's `ending` list still holds a reference.
                if (phase == TouchEvent::Phase::Ended || phase == TouchEvent::Phase::Cancelled)
                    handler->unclaim(touch);
                if (phase == TouchEvent::Phase::Moved)
                    handler->delegate->onTouchMoved(touch, &event);
                else if (phase == TouchEvent::Phase::Ended)
                    handler->delegate->onTouchEnded(touch, &event);
                else
                    handler->delegate->onTouchCancelled(touch, &event);
            }
            if (claimed && handler->swallows)
                it = remaining.erase(it);
            else
                ++it;
        }
    }
    // Standard handlers cannot claim, so each one still registered gets the same remaining fingers
    // in a single call.
    for (size_t i = 0; i < count && !remaining.empty(); ++i) {
        Handler* handler = m_handlers[i].get();
        if (handler->targeted || handler->removed)
            continue;
        switch (phase) {
        case TouchEvent::Phase::Began:
            handler->delegate->onTouchesBegan(remaining, &event);
            break;
        case TouchEvent::Phase::Moved:
            handler->delegate->onTouchesMoved(remaining, &event);
            break;
        case TouchEvent::Phase::Ended:
            handler->delegate->onTouchesEnded(remaining, &event);
            break;
        case TouchEvent::Phase::Cancelled:
            handler->delegate->onTouchesCancelled(remaining, &event);
            break;
        }
    }
    // The releases come after the sweep and the sort because a delegate's destructor may call back
    // in, and it should meet a settled list. Exchanging the pending list for an empty one keeps
    // such calls from changing the vector being walked.
    if (--m_dispatching == 0) {
        purgeRemoved();
        sortHandlers();
        // Delegates removed during the event lived through it; now they may go.
        for (Ref* ref : std::exchange(m_pendingRelease, {}))
            ref->release();
    }
}

void TouchDispatcher::handleTouchesBegin(std::span<const TouchPoint> points)
{
    // A finger that comes down again under an id still in use lost its end: cancel the stale one first.
    std::vector<TouchPoint> stale;
    for (const TouchPoint& point : points) {
        for (const auto& touch : m_active) {
            if (touch->getID() == point.id)
                stale.push_back({point.id, touch->getLocation()});
        }
    }
    if (!stale.empty())
        handleTouchesCancel(stale);

    std::vector<Touch*> touches;
    for (const TouchPoint& point : points) {
        auto* touch = new Touch(point.id, point.location);
        m_active.emplace_back(touch);
        // Gives up the creating reference, leaving the finger to `m_active`; the raw pointers in
        // `touches` rely on that owner.
        touch->release();
        touches.push_back(touch);
    }
    // Fingers are tracked even while dispatch is off. One that lands then has missed its Began
    // phase, so no targeted delegate can claim it after dispatch is switched on again.
    if (m_dispatchEvents)
        dispatch(TouchEvent::Phase::Began, touches);
}

void TouchDispatcher::handleTouchesMove(std::span<const TouchPoint> points)
{
    std::vector<Touch*> touches;
    // Points with an unknown id are skipped; if none match, `dispatch` gets an empty list and
    // returns at once.
    for (const TouchPoint& point : points) {
        for (const auto& touch : m_active) {
            if (touch->getID() == point.id) {
                touch->moveTo(point.location);
                touches.push_back(touch.get());
            }
        }
    }
    if (m_dispatchEvents)
        dispatch(TouchEvent::Phase::Moved, touches);
}

void TouchDispatcher::handleTouchesEnd(std::span<const TouchPoint> points)
{
    // Holds the fingers alive after they leave `m_active`. They leave before the dispatch, so
    // handlers see a count without them, and a finger that lands with the same id is not taken for
    // a stale one.
    std::vector<RefPtr<Touch>> ending;
    for (const TouchPoint& point : points) {
        auto it = std::find_if(m_active.begin(), m_active.end(),
                               [&point](const RefPtr<Touch>& touch) { return touch->getID() == point.id; });
        if (it == m_active.end())
            continue;
        (*it)->moveTo(point.location);
        ending.push_back(*it);
        m_active.erase(it);
    }
    std::vector<Touch*> touches;
    for (const auto& touch : ending)
        touches.push_back(touch.get());
    if (m_dispatchEvents)
        dispatch(TouchEvent::Phase::Ended, touches);
    // A finger ended while dispatch was off must not stay claimed by anyone.
    for (auto& handler : m_handlers) {
        // This also clears a claim whose owner did not hear the end because a delegate ahead of it
        // had begun to swallow in the meantime.
        for (Touch* touch : touches)
            handler->unclaim(touch);
    }
}

void TouchDispatcher::handleTouchesCancel(std::span<const TouchPoint> points)
{
    std::vector<RefPtr<Touch>> ending;
    for (const TouchPoint& point : points) {
        auto it = std::find_if(m_active.begin(), m_active.end(),
                               [&point](const RefPtr<Touch>& touch) { return touch->getID() == point.id; });
        if (it == m_active.end())
            continue;
        // The reported location is not used: a cancelled finger keeps the last place it moved to.
        ending.push_back(*it);
        m_active.erase(it);
    }
    std::vector<Touch*> touches;
    for (const auto& touch : ending)
        touches.push_back(touch.get());
    if (m_dispatchEvents)
        dispatch(TouchEvent::Phase::Cancelled, touches);
    for (auto& handler : m_handlers) {
        for (Touch* touch : touches)
            handler->unclaim(touch);
    }
}

void TouchDispatcher::cancelAllTouches()
{
    // Copied out because `handleTouchesCancel` erases from `m_active` as it goes.
    std::vector<TouchPoint> points;
    for (const auto& touch : m_active)
        points.push_back({touch->getID(), touch->getLocation()});
    handleTouchesCancel(points);
}

} // namespace engine
