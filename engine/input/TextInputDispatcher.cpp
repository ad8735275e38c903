/*
 * Typed text goes to the single attached delegate, while keyboard show and hide events go to each
 * delegate in the list. Dispatcher and delegate point at each other, through `m_delegates` and
 * `m_textInputDispatcher`, and whichever dies first clears the other's pointer. An attach asks the
 * old holder, then the new one, and changes state only once both agree. Because delegate callbacks
 * and the keyboard handler may call back in, `m_attached` is updated before they are told of a
 * change.
 */
#include "engine/input/TextInputDispatcher.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {
namespace {

/// Every live dispatcher, oldest first; the newest one is current, so that one made for a while takes over from the
/// director's and hands back when it goes.
std::vector<TextInputDispatcher*> g_live;

/// Keeps a delegate that is also a reference-counted object alive through one call into it.
class KeepAlive {
public:
    explicit KeepAlive(IMEDelegate* delegate)
    {
        // An object in its destructor has no count left to hold.
        Ref* ref = dynamic_cast<Ref*>(delegate);
        if (ref && ref->getReferenceCount() > 0)
            m_ref = ref;
    }

private:
    RefPtr<Ref> m_ref;
};

} // namespace

IMEDelegate::IMEDelegate()
{
    // With no dispatcher alive the delegate stays unregistered; `attachWithIME` gives it another
    // chance to join.
    if (TextInputDispatcher* dispatcher = TextInputDispatcher::current())
        dispatcher->addDelegate(this);
}

// The copy registers itself like a new delegate; it takes over neither the source's dispatcher
// pointer nor its attachment.
IMEDelegate::IMEDelegate(const IMEDelegate&) : IMEDelegate() {}

IMEDelegate::~IMEDelegate()
{
    if (m_textInputDispatcher)
        m_textInputDispatcher->forget(this);
}

bool IMEDelegate::attachWithIME()
{
    TextInputDispatcher* dispatcher = m_textInputDispatcher ? m_textInputDispatcher : TextInputDispatcher::current();
    if (!dispatcher)
        return false;
    dispatcher->addDelegate(this);
    return dispatcher->attachDelegateWithIME(this);
}

bool IMEDelegate::detachWithIME()
{
    return m_textInputDispatcher && m_textInputDispatcher->detachDelegateWithIME(this);
}

bool IMEDelegate::isAttachedWithIME() const
{
    return m_textInputDispatcher && m_textInputDispatcher->getAttachedDelegate() == this;
}

TextInputDispatcher::TextInputDispatcher()
{
    g_live.push_back(this);
}

TextInputDispatcher::~TextInputDispatcher()
{
    // Delegates may outlive the dispatcher, and a pointer left set would send their destructors
    // into a dead object.
    for (IMEDelegate* delegate : m_delegates)
        delegate->m_textInputDispatcher = nullptr;
    // Erasing by value lets dispatchers go in any order: with A then B alive, losing A leaves B
    // current, and losing B brings A back.
    std::erase(g_live, this);
}

TextInputDispatcher* TextInputDispatcher::current()
{
    return g_live.empty() ? nullptr : g_live.back();
}

void TextInputDispatcher::addDelegate(IMEDelegate* delegate)
{
    // The back pointer doubles as the membership test, so a repeated add costs no search and makes
    // no duplicate entry.
    if (!delegate || delegate->m_textInputDispatcher == this)
        return;
    if (delegate->m_textInputDispatcher)
        delegate->m_textInputDispatcher->removeDelegate(delegate);
    delegate->m_textInputDispatcher = this;
    m_delegates.push_back(delegate);
}

void TextInputDispatcher::removeDelegate(IMEDelegate* delegate)
{
    if (!delegate || delegate->m_textInputDispatcher != this)
        return;
    // `didDetachWithIME` is not called on this path. Should the keyboard handler attach the
    // delegate again while closing, `forget` finds it attached and closes once more.
    if (m_attached == delegate) {
        m_attached = nullptr;
        openKeyboard(false);
    }
    forget(delegate);
}

void TextInputDispatcher::forget(IMEDelegate* delegate)
{
    std::erase(m_delegates, delegate);
    delegate->m_textInputDispatcher = nullptr;
    if (m_attached == delegate) {
        m_attached = nullptr;
        openKeyboard(false);
    }
}

bool TextInputDispatcher::attachDelegateWithIME(IMEDelegate* delegate)
{
    if (!delegate)
        return false;
    if (m_attached == delegate)
        return true;
    KeepAlive keep(delegate);
    if (m_attached) {
        IMEDelegate* previous = m_attached;
        KeepAlive keepPrevious(previous);
        // Both answers come before any change, so a refusal from either side leaves the previous
        // delegate attached and the keyboard open.
        if (!previous->canDetachWithIME())
            return false;
        if (!delegate->canAttachWithIME())
            return false;
        m_attached = nullptr;
        previous->didDetachWithIME();
    } else if (!delegate->canAttachWithIME()) {
        return false;
    }
    addDelegate(delegate);
    m_attached = delegate;
    // When focus moves from one delegate to another the keyboard is normally still open, so this
    // call returns early and the host sees no hide and show in between.
    openKeyboard(true);
    delegate->didAttachWithIME();
    return true;
}

bool TextInputDispatcher::detachDelegateWithIME(IMEDelegate* delegate)
{
    if (!delegate || m_attached != delegate)
        return false;
    KeepAlive keep(delegate);
    // The base class answers false here, so a delegate that does not override `canDetachWithIME`
    // keeps the keyboard until it is removed or destroyed.
    if (!delegate->canDetachWithIME())
        return false;
    m_attached = nullptr;
    openKeyboard(false);
    delegate->didDetachWithIME();
    return true;
}

void TextInputDispatcher::openKeyboard(bool open)
{
    if (m_keyboardOpen == open)
        return;
    // Stored before the handler runs, so a nested request for the same state stops at the check
    // above.
    m_keyboardOpen = open;
    if (m_keyboardHandler)
        m_keyboardHandler(open);
}

void TextInputDispatcher::dispatchInsertText(std::string_view text)
{
    if (!m_attached || text.empty())
        return;
    IMEDelegate* delegate = m_attached;
    KeepAlive keep(delegate);
    delegate->insertText(text);
}

void TextInputDispatcher::dispatchDeleteBackward()
{
    if (!m_attached)
        return;
    IMEDelegate* delegate = m_attached;
    KeepAlive keep(delegate);
    delegate->deleteBackward();
}

std::string TextInputDispatcher::getContentText() const
{
    return m_attached ? m_attached->getContentText() : "";
}

void TextInputDispatcher::dispatchKeyboard(void (IMEDelegate::*event)(KeyboardNotificationInfo&),
                                           KeyboardNotificationInfo& info)
{
    // A copy: a handler may create or destroy delegates.
    const std::vector<IMEDelegate*> delegates = m_delegates;
    // The copy gives the order and the live list decides who is still there. With A, B and C
    // registered, if A's handler destroys B, the loop skips B and goes on to C. `info` is shared,
    // so a change made by one handler is seen by the next.
    for (IMEDelegate* delegate : delegates) {
        if (std::find(m_delegates.begin(), m_delegates.end(), delegate) == m_delegates.end())
            continue;
        KeepAlive keep(delegate);
        (delegate->*event)(info);
    }
}

void TextInputDispatcher::dispatchKeyboardWillShow(KeyboardNotificationInfo& info)
{
    dispatchKeyboard(&IMEDelegate::keyboardWillShow, info);
}
void TextInputDispatcher::dispatchKeyboardDidShow(KeyboardNotificationInfo& info)
{
    dispatchKeyboard(&IMEDelegate::keyboardDidShow, info);
}
void TextInputDispatcher::dispatchKeyboardWillHide(KeyboardNotificationInfo& info)
{
    dispatchKeyboard(&IMEDelegate::keyboardWillHide, info);
}
void TextInputDispatcher::dispatchKeyboardDidHide(KeyboardNotificationInfo& info)
{
    dispatchKeyboard(&IMEDelegate::keyboardDidHide, info);
}

} // namespace engine
