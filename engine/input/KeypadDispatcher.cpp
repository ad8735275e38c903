/*
 * Passes back and menu key presses to registered delegates and lets them come and go while a key
 * is being handled. Entries are marked as removed first and erased once no dispatch is running, so
 * indexes stay valid in the loop. Delegates that are also Ref objects are retained while
 * registered; others are not kept alive, and their destructor takes them off the list through the
 * back pointer.
 */
#include "engine/input/KeypadDispatcher.h"

#include "engine/base/Ref.h"

#include <algorithm>
#include <utility>

namespace engine {

KeypadDelegate::~KeypadDelegate()
{
    if (m_keypadDispatcher)
        m_keypadDispatcher->forget(this);
}

KeypadDispatcher::KeypadDispatcher() = default;

KeypadDispatcher::~KeypadDispatcher()
{
    auto entries = std::move(m_entries);
    m_entries.clear();
    for (Entry& entry : entries) {
        if (entry.removed)
            continue;
        // Cleared before the release, which may destroy the delegate; its destructor would
        // otherwise call back into this dispatcher.
        entry.delegate->m_keypadDispatcher = nullptr;
        if (entry.ref)
            entry.ref->release();
    }
    for (Ref* ref : std::exchange(m_pendingRelease, {}))
        ref->release();
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate)
{
    if (!delegate || isRegistered(delegate))
        return;
    Entry entry{delegate, dynamic_cast<Ref*>(delegate), false};
    if (entry.ref)
        entry.ref->retain();
    delegate->m_keypadDispatcher = this;
    m_entries.push_back(entry);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [delegate](const Entry& e) { return !e.removed && e.delegate == delegate; });
    if (it == m_entries.end())
        return;
    it->removed = true;
    delegate->m_keypadDispatcher = nullptr;
    Ref* ref = std::exchange(it->ref, nullptr);
    // The list is tidied before the reference is dropped, since the release may run a destructor
    // that comes back here.
    if (m_dispatching == 0)
        purge();
    if (ref) {
        // During a dispatch the delegate may be the one whose handler is running, so its release
        // waits until the loop has ended.
        if (m_dispatching > 0)
            m_pendingRelease.push_back(ref);
        else
            ref->release();
    }
}

void KeypadDispatcher::forget(KeypadDelegate* delegate)
{
    for (Entry& entry : m_entries) {
        if (!entry.removed && entry.delegate == delegate) {
            entry.removed = true;
            // No release here: the delegate is already being destroyed.
            entry.ref = nullptr;
        }
    }
    if (m_dispatching == 0)
        purge();
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [delegate](const Entry& e) { return !e.removed && e.delegate == delegate; });
}

void KeypadDispatcher::purge()
{
    std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
}

bool KeypadDispatcher::dispatchKeypad(Key key)
{
    bool heard = false;
    ++m_dispatching;
    // Taken once, so delegates added by a handler do not hear the current key.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        // Indexed, not iterated: a handler may register a newcomer and so grow the list.
        if (m_entries[i].removed)
            continue;
        KeypadDelegate* delegate = m_entries[i].delegate;
        heard = true;
        if (key == Key::Back)
            delegate->keyBackClicked();
        else
            delegate->keyMenuClicked();
    }
    // A handler may dispatch another key, so cleanup waits for the outermost call.
    if (--m_dispatching == 0) {
        purge();
        for (Ref* ref : std::exchange(m_pendingRelease, {}))
            ref->release();
    }
    return heard;
}

} // namespace engine
