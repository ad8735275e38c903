// A one-box text input: tapped, it takes the keyboard; typed text arrives through the text input dispatcher.
#pragma once

#include "engine/input/TextInputDispatcher.h"
#include "engine/widgets/ControlButton.h"

#include <string>
#include <string_view>

namespace engine {

class ClippingRectangleNode;
class EditBox;
class LabelTTF;
class LayerColor;

/// What the keyboard offers and what the box accepts. Numbers are those that layouts and callers use.
enum class EditBoxInputMode {
    Any = 0,          ///< any text, line breaks included
    EmailAddress = 1, ///< an e-mail address keyboard
    Numeric = 2,      ///< digits only
    PhoneNumber = 3,  ///< digits and + * # ( ) - and spaces
    Url = 4,          ///< a web address keyboard
    Decimal = 5,      ///< digits and a point
    SingleLine = 6,   ///< any text on one line
};

/// How the text is shown and what the keyboard suggests. Only Password changes what the box does: it shows a dot for
/// each character. The others are hints for the keyboard.
enum class EditBoxInputFlag {
    Password = 0,
    Sensitive = 1,
    InitialCapsWord = 2,
    InitialCapsSentence = 3,
    InitialCapsAllCharacters = 4,
};

/// The label of the keyboard's return key.
enum class KeyboardReturnType { Default = 0, Done = 1, Send = 2, Search = 3, Go = 4 };

/// Hears an edit box. A delegate may set the box's text from inside any of these; that raises no further event.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    /// The box took the keyboard.
    virtual void editBoxEditingDidBegin(EditBox* box) { (void)box; }
    /// The box let the keyboard go.
    virtual void editBoxEditingDidEnd(EditBox* box) { (void)box; }
    /// Typing or deleting changed the text.
    virtual void editBoxTextChanged(EditBox* box, const std::string& text)
    {
        (void)box;
        (void)text;
    }
    /// The return key, after editing ended.
    virtual void editBoxReturn(EditBox* box) { (void)box; }
};

/// Draws its own text over its background: the text, or the placeholder while the text is empty, with a blinking
/// caret while it holds the keyboard. Text that is too long for the box shows its end while typing. Typed text is
/// taken in whole characters: bytes that are not UTF-8 are dropped, the input mode filters characters, and a paste
/// of any length is cut at the maximum length on a character boundary. In every mode but Any, a lone newline is the
/// return key: it ends editing and raises the return event; newlines inside a paste are dropped.
class EditBox : public Creatable<EditBox, ControlButton>, public IMEDelegate {
public:
    static constexpr float kDefaultFontSize = 20;
    static constexpr Color3B kDefaultPlaceholderColor{166, 166, 166};
    /// Space between the box's edges and its text, at the least: a background's side slices are its frame.
    static constexpr float kTextPadding = 6;
    static constexpr float kCaretWidth = 2;
    /// One blink of the caret: shown, then hidden, for half of it each.
    static constexpr float kCaretBlinkPeriod = 1;
    /// What a password shows for each character.
    static constexpr std::string_view kPasswordDot = "\u2022";

    EditBox();
    ~EditBox() override;

    using ControlButton::init;
    /// The box's size and its backgrounds; the pressed and disabled ones may be null.
    bool init(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed = nullptr,
              Scale9Sprite* disabled = nullptr);

    /// Raises no event. The text is cut to the maximum length.
    void setText(std::string_view text);
    const std::string& getText() const { return m_text; }

    void setFont(const std::string& fontName, float fontSize);
    void setFontName(const std::string& fontName);
    void setFontSize(float fontSize);
    void setFontColor(const Color3B& color);
    const Color3B& getFontColor() const { return m_fontColor; }
    void setPlaceHolder(std::string_view placeholder);
    const std::string& getPlaceHolder() const { return m_placeholder; }
    void setPlaceholderFont(const std::string& fontName, float fontSize);
    void setPlaceholderFontName(const std::string& fontName);
    void setPlaceholderFontSize(float fontSize);
    void setPlaceholderFontColor(const Color3B& color);
    const Color3B& getPlaceholderFontColor() const { return m_placeholderColor; }

    void setInputMode(EditBoxInputMode mode) { m_inputMode = mode; }
    EditBoxInputMode getInputMode() const { return m_inputMode; }
    void setInputFlag(EditBoxInputFlag flag);
    EditBoxInputFlag getInputFlag() const { return m_inputFlag; }
    void setReturnType(KeyboardReturnType type) { m_returnType = type; }
    KeyboardReturnType getReturnType() const { return m_returnType; }
    /// In characters; 0 or less: no limit. Typing stops there; a text already longer stays as it is.
    void setMaxLength(int length) { m_maxLength = length; }
    int getMaxLength() const { return m_maxLength; }

    /// Not owned.
    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return m_delegate; }

    /// Whether the box holds the keyboard.
    bool isEditing() const { return m_editing; }
    /// What the box shows: the text (dots for a password) or the placeholder.
    const LabelTTF* getTextLabel() const { return m_textLabel.get(); }
    const LabelTTF* getPlaceholderLabel() const { return m_placeholderLabel.get(); }

    void setEnabled(bool enabled) override;
    void setVisible(bool visible) override;
    void needsLayout() override;
    void onExit() override;

    bool canAttachWithIME() override;
    void didAttachWithIME() override;
    bool canDetachWithIME() override { return true; }
    void didDetachWithIME() override;
    void insertText(std::string_view text) override;
    void deleteBackward() override;
    std::string getContentText() override { return m_text; }

private:
    /// The characters of typed text that this box's mode accepts.
    std::string acceptedText(std::string_view text) const;
    void pressReturn();
    void textChanged();
    void layoutText();

    std::string m_text;
    size_t m_charCount = 0;
    std::string m_placeholder;
    Color3B m_fontColor = colors::kWhite;
    Color3B m_placeholderColor = kDefaultPlaceholderColor;
    EditBoxInputMode m_inputMode = EditBoxInputMode::SingleLine;
    EditBoxInputFlag m_inputFlag = EditBoxInputFlag::InitialCapsAllCharacters;
    KeyboardReturnType m_returnType = KeyboardReturnType::Default;
    int m_maxLength = 0;
    EditBoxDelegate* m_delegate = nullptr;
    bool m_editing = false;
    RefPtr<ClippingRectangleNode> m_clip;
    RefPtr<LabelTTF> m_textLabel;
    RefPtr<LabelTTF> m_placeholderLabel;
    RefPtr<LayerColor> m_caret;
};

} // namespace engine
