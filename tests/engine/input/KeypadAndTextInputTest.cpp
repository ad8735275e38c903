/*
 * Checks how key presses and keyboard text reach their listeners. The keypad tests register stub
 * delegates with a local dispatcher and compare the calls they log in one shared vector. The text
 * tests create a TextInputDispatcher first and receivers after it; a receiver attaches without
 * naming a dispatcher, so it depends on which one is current at that moment. Text and keyboard
 * notices then go in through the dispatcher and are read back from each receiver's own record.
 */
#include "engine/base/Ref.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TextInputDispatcher.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// No fixture resets this log, so a test that compares it has to clear it first.
std::vector<std::string> g_calls;

class BackKey : public KeypadDelegate {
public:
    explicit BackKey(std::string name) : m_name(std::move(name)) {}
    void keyBackClicked() override
    {
        g_calls.push_back(m_name + ".back");
        // An empty std::function throws when called, so tests that set no hook need this check.
        // The hook runs after the call is logged, which keeps the log in call order.
        if (onBack)
            onBack();
    }
    void keyMenuClicked() override { g_calls.push_back(m_name + ".menu"); }
    std::function<void()> onBack;

private:
    std::string m_name;
};

TEST(KeypadDispatcher, EveryDelegateHearsTheKeyInRegistrationOrder)
{
    g_calls.clear();
    KeypadDispatcher keypad;
    BackKey scene("scene"), window("window"), late("late");
    keypad.addDelegate(&scene);
    keypad.addDelegate(&window);
    keypad.addDelegate(&scene); // already there: no second call
    // Changes the list while the Back key is still being handed out. The log must show late
    // missing from that Back and present at the next Menu, where window is gone.
    window.onBack = [&] {
        keypad.removeDelegate(&window);
        keypad.addDelegate(&late);
    };
    EXPECT_TRUE(keypad.dispatchKeypad(KeypadDispatcher::Key::Back));
    EXPECT_TRUE(keypad.dispatchKeypad(KeypadDispatcher::Key::Menu));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"scene.back", "window.back", "scene.menu", "late.menu"}));
}

TEST(KeypadDispatcher, NobodyListeningMeansNotHeard)
{
    KeypadDispatcher keypad;
    {
        // Destroyed at the end of the block without removeDelegate(), so the dispatcher must have
        // forgotten it by the time the key is sent.
        BackKey gone("gone");
        keypad.addDelegate(&gone);
    }
    EXPECT_FALSE(keypad.dispatchKeypad(KeypadDispatcher::Key::Back));
}

/// A text receiver that takes the keyboard when asked and records what it gets.
class Field : public IMEDelegate {
public:
    bool canAttachWithIME() override { return canAttach; }
    bool canDetachWithIME() override { return canDetach; }
    void didAttachWithIME() override { events.push_back("attached"); }
    void didDetachWithIME() override { events.push_back("detached"); }
    void insertText(std::string_view t) override { text += t; }
    void deleteBackward() override
    {
        // pop_back() on an empty string is undefined, so deleting with nothing left does nothing.
        if (!text.empty())
            text.pop_back();
    }
    std::string getContentText() override { return text; }
    // Leaves no entry in events, unlike the hide notice, so tests check a show through shownAt.
    void keyboardWillShow(KeyboardNotificationInfo& info) override { shownAt = info.end; }
    void keyboardWillHide(KeyboardNotificationInfo&) override { events.push_back("willHide"); }

    bool canAttach = true;
    bool canDetach = true;
    std::string text;
    Rect shownAt;
    std::vector<std::string> events;
};

TEST(TextInputDispatcher, TextGoesOnlyToTheAttachedDelegateAndTheKeyboardFollows)
{
    TextInputDispatcher ime;
    std::vector<bool> keyboard;
    ime.setKeyboardHandler([&](bool open) { keyboard.push_back(open); });
    Field a, b;
    EXPECT_TRUE(a.attachWithIME());
    EXPECT_TRUE(a.attachWithIME()); // already attached
    ime.dispatchInsertText("hi");
    // The keyboard stays open during the handover: the handler's record holds one true and one
    // false for the whole test, although two delegates were attached in turn.
    EXPECT_TRUE(b.attachWithIME()); // takes over: a detaches
    ime.dispatchInsertText("yo");
    ime.dispatchDeleteBackward();
    EXPECT_EQ(ime.getContentText(), "y");
    EXPECT_FALSE(a.detachWithIME()); // not attached
    EXPECT_TRUE(b.detachWithIME());
    ime.dispatchInsertText("lost");
    EXPECT_EQ(a.text, "hi");
    EXPECT_EQ(b.text, "y");
    EXPECT_EQ(a.events, (std::vector<std::string>{"attached", "detached"}));
    EXPECT_EQ(b.events, (std::vector<std::string>{"attached", "detached"}));
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
}

TEST(TextInputDispatcher, DelegatesThatRefuseKeepTheKeyboardWhereItIs)
{
    TextInputDispatcher ime;
    Field holder, refuser;
    refuser.canAttach = false;
    EXPECT_FALSE(refuser.attachWithIME());
    ASSERT_TRUE(holder.attachWithIME());
    // Set only after attaching, so holder keeps the keyboard against both a newcomer and its own
    // request to let go.
    holder.canDetach = false;
    Field other;
    EXPECT_FALSE(other.attachWithIME());
    EXPECT_FALSE(holder.detachWithIME());
    EXPECT_EQ(ime.getAttachedDelegate(), &holder);
}

TEST(TextInputDispatcher, KeyboardEventsReachEveryDelegateAndADestroyedOneLetsGo)
{
    TextInputDispatcher ime;
    Field a;
    KeyboardNotificationInfo info{{0, -300, 640, 300}, {0, 0, 640, 300}, 0.25f};
    {
        // Goes out of scope while still attached; the dispatcher must then report no attached
        // delegate. The outer a never attaches, yet must get both notices.
        Field b;
        ASSERT_TRUE(b.attachWithIME());
        ime.dispatchKeyboardWillShow(info);
        EXPECT_EQ(b.shownAt, info.end);
    }
    EXPECT_EQ(ime.getAttachedDelegate(), nullptr);
    ime.dispatchKeyboardWillHide(info);
    EXPECT_EQ(a.shownAt, info.end);
    EXPECT_EQ(a.events, (std::vector<std::string>{"willHide"}));
}

TEST(TextInputDispatcher, AShortLivedDispatcherTakesOverFromTheDirectorsAndHandsBack)
{
    TextInputDispatcher* director = Director::getInstance().getTextInputDispatcher();
    ASSERT_EQ(TextInputDispatcher::current(), director);
    {
        // Becomes current on construction. The field declared after it is destroyed first, so it
        // detaches while this dispatcher still exists.
        TextInputDispatcher ime;
        EXPECT_EQ(TextInputDispatcher::current(), &ime);
        Field field;
        EXPECT_TRUE(field.attachWithIME());
        EXPECT_EQ(ime.getAttachedDelegate(), &field);
        EXPECT_EQ(director->getAttachedDelegate(), nullptr);
    }
    EXPECT_EQ(TextInputDispatcher::current(), director);
}

} // namespace
