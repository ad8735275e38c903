// Text input: the one receiver that the keyboard types into, and the keyboard's show and hide events.
#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextInputDispatcher;

/// Where the keyboard is, in design points, before and after it moves.
struct KeyboardNotificationInfo {
    Rect begin;
    Rect end;
    float duration = 0;
};

/// A receiver of typed text. Every delegate hears the keyboard's show and hide events; only the attached one receives
/// text. A delegate says whether it may attach or detach, and learns when it did.
class IMEDelegate {
public:
    IMEDelegate();
    IMEDelegate(const IMEDelegate&);
    IMEDelegate& operator=(const IMEDelegate&) { return *this; }
    virtual ~IMEDelegate();

    /// Opens the keyboard for this delegate; answers whether it is now attached.
    virtual bool attachWithIME();
    /// Closes the keyboard if this delegate holds it; answers whether it let go.
    virtual bool detachWithIME();
    bool isAttachedWithIME() const;

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}
    /// Text committed by the keyboard; a newline is the return key.
    virtual void insertText(std::string_view text) { (void)text; }
    virtual void deleteBackward() {}
    virtual std::string getContentText() { return {}; }

    virtual void keyboardWillShow(KeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardDidShow(KeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardWillHide(KeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardDidHide(KeyboardNotificationInfo& info) { (void)info; }

private:
    friend class TextInputDispatcher;
    TextInputDispatcher* m_textInputDispatcher = nullptr;
};

/// Holds the delegates and the one attached to the keyboard. The host feeds it typed text and keyboard events; it
/// tells the host to show or hide the keyboard through the keyboard handler.
class TextInputDispatcher {
public:
    TextInputDispatcher();
    ~TextInputDispatcher();
    TextInputDispatcher(const TextInputDispatcher&) = delete;
    TextInputDispatcher& operator=(const TextInputDispatcher&) = delete;

    /// The dispatcher that new delegates join: the one made last and still alive.
    static TextInputDispatcher* current();

    void addDelegate(IMEDelegate* delegate);
    void removeDelegate(IMEDelegate* delegate);

    /// Answers whether the delegate holds the keyboard afterwards.
    bool attachDelegateWithIME(IMEDelegate* delegate);
    /// Answers whether the delegate let the keyboard go.
    bool detachDelegateWithIME(IMEDelegate* delegate);
    IMEDelegate* getAttachedDelegate() const { return m_attached; }

    /// Called with true to show the on-screen keyboard and false to hide it.
    void setKeyboardHandler(std::function<void(bool open)> handler) { m_keyboardHandler = std::move(handler); }

    // Input from the host.
    void dispatchInsertText(std::string_view text);
    void dispatchDeleteBackward();
    void dispatchKeyboardWillShow(KeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(KeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(KeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(KeyboardNotificationInfo& info);
    /// The attached delegate's text, or the empty text.
    std::string getContentText() const;

private:
    void forget(IMEDelegate* delegate);
    void dispatchKeyboard(void (IMEDelegate::*event)(KeyboardNotificationInfo&), KeyboardNotificationInfo& info);
    void openKeyboard(bool open);

    std::vector<IMEDelegate*> m_delegates;
    IMEDelegate* m_attached = nullptr;
    std::function<void(bool)> m_keyboardHandler;
    bool m_keyboardOpen = false;

    friend class IMEDelegate;
};

} // namespace engine
