// The device keys that are not text: the back key and the menu key.
#pragma once

#include <memory>
#include <vector>

namespace engine {

class Ref;
class KeypadDispatcher;

/// A receiver of the back and menu keys. One that is also a `Ref` is kept alive while it is registered.
class KeypadDelegate {
public:
    KeypadDelegate() = default;
    KeypadDelegate(const KeypadDelegate&) {}
    KeypadDelegate& operator=(const KeypadDelegate&) { return *this; }
    virtual ~KeypadDelegate();

    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}

private:
    friend class KeypadDispatcher;
    KeypadDispatcher* m_keypadDispatcher = nullptr;
};

/// Hands each key press to every registered delegate, in the order they registered. Delegates may register or
/// unregister inside the handler; a newcomer hears from the next key on.
class KeypadDispatcher {
public:
    enum class Key { Back, Menu };

    KeypadDispatcher();
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    /// Adding a registered delegate again does nothing.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool isRegistered(const KeypadDelegate* delegate) const;

    /// Answers whether any delegate heard the key.
    bool dispatchKeypad(Key key);

private:
    struct Entry {
        KeypadDelegate* delegate = nullptr;
        Ref* ref = nullptr;
        bool removed = false;
    };

    void forget(KeypadDelegate* delegate);
    void purge();

    std::vector<Entry> m_entries;
    std::vector<Ref*> m_pendingRelease;
    int m_dispatching = 0;

    friend class KeypadDelegate;
};

} // namespace engine
