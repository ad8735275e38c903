// The sample's widgets: a gilt button and a one-line text field, drawn with the sample theme.
#pragma once

#include "engine/input/TextInputDispatcher.h"
#include "engine/widgets/Control.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
// Declarations are enough here, since the header holds pointers to these types.
class LabelTTF;
class Scale9Sprite;
} // namespace engine

namespace host {

// A push button that runs a callback when a touch that began on it also ends on it.
class SampleButton : public engine::Creatable<SampleButton, engine::Control> {
public:
    bool init(std::string_view title, engine::Size size, std::function<void()> onClick);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;
    void setEnabled(bool enabled) override;
    // Both setters are overridden to redraw at once, through needsLayout.
    void setHighlighted(bool highlighted) override;
    // Picks the picture and the title's place from the current state, so it can be called
    // repeatedly.
    void needsLayout() override;

private:
    // Set in init and needed by needsLayout, so the state must not be changed before that.
    engine::Scale9Sprite* m_background = nullptr;
    engine::LabelTTF* m_title = nullptr;
    // May be empty; a click then still sends its control events.
    std::function<void()> m_onClick;
};

/// Tap it and type; Return ends the typing.
class SampleTextField : public engine::Creatable<SampleTextField, engine::Control>, public engine::IMEDelegate {
public:
    bool init(std::string_view placeholder, engine::Size size);

    // Refers to the live text, which later typing changes; getContentText returns a copy.
    const std::string& getText() const { return m_text; }

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    void didAttachWithIME() override;
    void didDetachWithIME() override;
    void insertText(std::string_view text) override;
    void deleteBackward() override;
    std::string getContentText() override { return m_text; }

private:
    // Has to follow each change of m_text or m_typing, or the label shows the old state.
    void refresh();

    engine::LabelTTF* m_label = nullptr;
    std::string m_placeholder;
    std::string m_text;
    // True between the attach and detach callbacks; it switches the caret on.
    bool m_typing = false;
};

} // namespace host
