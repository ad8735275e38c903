// A system-font label that the keyboard types into, showing a placeholder while it is empty.
#pragma once

#include "engine/input/TextInputDispatcher.h"
#include "engine/text/LabelTTF.h"

#include <string>
#include <string_view>

namespace engine {

class TextFieldTTF;

/// Hears a text field's keyboard events first. Each answer is true when the delegate took the event over (or, for
/// attaching and detaching, refuses it); the field then does nothing of its own.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool onTextFieldAttachWithIME(TextFieldTTF* sender)
    {
        (void)sender;
        return false;
    }
    virtual bool onTextFieldDetachWithIME(TextFieldTTF* sender)
    {
        (void)sender;
        return false;
    }
    /// The whole text the keyboard committed, a paste of any length and its newlines included.
    virtual bool onTextFieldInsertText(TextFieldTTF* sender, std::string_view text)
    {
        (void)sender;
        (void)text;
        return false;
    }
    /// `deleted` is the last character of the field's text, the one a delete would remove.
    virtual bool onTextFieldDeleteBackward(TextFieldTTF* sender, std::string_view deleted)
    {
        (void)sender;
        (void)deleted;
        return false;
    }
};

/// Without a delegate that takes the events over, committed text is appended (a lone newline, the return key, closes
/// the keyboard instead) and a delete removes the last whole character. The label shows the placeholder, in the
/// placeholder colour, while the text is empty.
class TextFieldTTF : public Creatable<TextFieldTTF, LabelTTF>, public IMEDelegate {
public:
    static constexpr Color3B kDefaultPlaceholderColor{127, 127, 127};

    TextFieldTTF();
    ~TextFieldTTF() override;

    using LabelTTF::init;
    bool init(std::string_view placeholder, const std::string& fontName, float fontSize);
    bool init(std::string_view placeholder, const Size& dimensions, TextHAlignment alignment,
              const std::string& fontName, float fontSize);

    /// Not owned.
    void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }
    TextFieldDelegate* getDelegate() const { return m_delegate; }

    /// The typed text (not the placeholder the label may show).
    void setString(std::string_view text) override;
    const std::string& getString() const override { return m_inputText; }
    size_t getCharCount() const { return m_charCount; }

    void setPlaceHolder(std::string_view placeholder);
    const std::string& getPlaceHolder() const { return m_placeholder; }
    void setColorSpaceHolder(const Color3B& color);
    const Color3B& getColorSpaceHolder() const { return m_placeholderColor; }
    /// The colour of typed text.
    void setTextColor(const Color3B& color);
    const Color3B& getTextColor() const { return m_textColor; }

    void onExit() override;

    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    void insertText(std::string_view text) override;
    void deleteBackward() override;
    std::string getContentText() override { return m_inputText; }

private:
    void showText();

    TextFieldDelegate* m_delegate = nullptr;
    std::string m_inputText;
    size_t m_charCount = 0;
    std::string m_placeholder;
    Color3B m_placeholderColor = kDefaultPlaceholderColor;
    Color3B m_textColor = colors::kWhite;
};

} // namespace engine
