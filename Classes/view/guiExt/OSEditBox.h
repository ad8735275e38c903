// Chat and comment input through the platform's own text entry, while the game draws the text: an edit box pushed
// off to the left so that only its right end lies over the input area, and a label that shows the text wrapped to
// the area, at most three lines of it.
#pragma once

#include "view/guiExt/OSEditBoxDelegate.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"
#include "engine/widgets/EditBox.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class LabelTTF;
class Node;
} // namespace engine

class OSEditBox;

/// Turns the edit box's events into the event codes of its `OSEditBox`.
class OSEditboxAndroidDelegate : public engine::EditBoxDelegate {
public:
    ~OSEditboxAndroidDelegate() override = default;
    void setCallBackTarget(OSEditBox* target) { m_target = target; }

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    /// The return key sends nothing.
    void editBoxReturn(engine::EditBox* box) override {}

private:
    OSEditBox* m_target = nullptr;
};

class OSEditBox : public engine::Ref, public engine::TouchDelegate {
public:
    static constexpr int kEventBegan = 2;
    static constexpr int kEventEnded = 3;
    static constexpr int kEventChanged = 6;
    /// The label never shows more lines than this; a longer text is cut from its end.
    static constexpr int kMaxLines = 3;
    static constexpr float kLabelFontSize = 30;
    static constexpr std::string_view kKeyboardStateNotice = "KeyboardStateChange_forOSEditBox";
    /// The hint shown when a text was cut.
    static constexpr std::string_view kTooLongKey = "100124";

    /// `area` is the text's top-left corner and its size, in the parent's space. Autoreleased.
    static OSEditBox* create(const engine::Rect& area, int unused, const std::string& placeholder,
                             engine::Node* parent);
    ~OSEditBox() override;

    virtual engine::Rect getTextRect() const;
    virtual void setTextRect(const engine::Rect&) {}
    virtual std::string getText() const;
    virtual void setText(const std::string& text);
    /// Shown when the text becomes empty; the label keeps what it shows until then.
    virtual const std::string& getPlaceHolder() const { return m_placeholder; }
    virtual void setPlaceHolder(const std::string& placeholder) { m_placeholder = placeholder; }
    float getTextHeight() const;
    int getTextlineNum() const;
    float getlineHeight() const;
    void showKeyboard();
    void hideKeyboard();
    /// The owner calls this before it lets the box go.
    void removelistener();
    /// Handles one event of the edit box: the codes above.
    void onDelegateBack(int code);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return false; }
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    engine::EditBox* getEditBox() const { return m_editBox; }
    engine::LabelTTF* getLabel() const { return m_label; }

    /// Not owned; null for none.
    OSEditBoxDelegate* m_target = nullptr;

private:
    bool init(const engine::Rect& area, const std::string& placeholder, engine::Node* parent);
    /// Cuts the text until the label shows it in at most three lines; answers whether it had to.
    bool fitToLines(std::string& text);

    engine::Rect m_textRect;
    std::string m_placeholder;
    std::unique_ptr<OSEditboxAndroidDelegate> m_delegate;
    engine::EditBox* m_editBox = nullptr;
    engine::LabelTTF* m_label = nullptr;
};

/// Text checks for emoji that the game keeps but does not call.
class Emoji {
public:
    static bool isEmojiChar(char c) { return true; }
    static std::string filterEmoji(const std::string& text) { return text; }
};
