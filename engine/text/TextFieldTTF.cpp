/*
 * Keeps the typed text apart from the placeholder and hands the base label whichever of the two is
 * to be seen. The text, placeholder and colour setters store their value and then go through
 * showText, which picks both the string and the node colour. Keyboard events reach the delegate
 * first; what it leaves alone ends in setString, so typing and setting text from code follow one
 * path.
 */
#include "engine/text/TextFieldTTF.h"

#include "engine/text/Utf8.h"

namespace engine {

TextFieldTTF::TextFieldTTF() = default;

// The input dispatcher forgets a delegate that goes away, closing the keyboard it held.
TextFieldTTF::~TextFieldTTF() = default;

bool TextFieldTTF::init(std::string_view placeholder, const std::string& fontName, float fontSize)
{
    return init(placeholder, Size(), TextHAlignment::Left, fontName, fontSize);
}

bool TextFieldTTF::init(std::string_view placeholder, const Size& dimensions, TextHAlignment alignment,
                        const std::string& fontName, float fontSize)
{
    m_placeholder = utf8::sanitize(placeholder);
    if (!LabelTTF::init("", fontName, fontSize, dimensions, alignment))
        return false;
    showText();
    return true;
}

void TextFieldTTF::setString(std::string_view text)
{
    m_inputText = utf8::sanitize(text);
    // Counted from the sanitized text, so the count matches what getString returns.
    m_charCount = utf8::length(m_inputText);
    showText();
}

void TextFieldTTF::setPlaceHolder(std::string_view placeholder)
{
    m_placeholder = utf8::sanitize(placeholder);
    showText();
}

void TextFieldTTF::setColorSpaceHolder(const Color3B& color)
{
    m_placeholderColor = color;
    showText();
}

void TextFieldTTF::setTextColor(const Color3B& color)
{
    m_textColor = color;
    showText();
}

void TextFieldTTF::showText()
{
    const bool empty = m_inputText.empty();
    // The qualified call matters: the override would store the placeholder as typed text and call
    // back into showText without end.
    LabelTTF::setString(empty ? m_placeholder : m_inputText);
    setColor(empty ? m_placeholderColor : m_textColor);
}

void TextFieldTTF::onExit()
{
    // A field that leaves the screen lets the keyboard go.
    detachWithIME();
    LabelTTF::onExit();
}

bool TextFieldTTF::canAttachWithIME()
{
    // The delegate answers true to refuse, hence the negation; with no delegate the answer is
    // true.
    return !(m_delegate && m_delegate->onTextFieldAttachWithIME(this));
}

bool TextFieldTTF::canDetachWithIME()
{
    return !(m_delegate && m_delegate->onTextFieldDetachWithIME(this));
}

void TextFieldTTF::insertText(std::string_view text)
{
    if (m_delegate && m_delegate->onTextFieldInsertText(this, text))
        return;
    if (text == "\n") {
        detachWithIME();
        return;
    }
    setString(m_inputText + std::string(text));
}

void TextFieldTTF::deleteBackward()
{
    // An empty text stops here, before the delegate is asked. For "aé", three bytes, the last
    // character takes two and one byte is kept.
    const size_t size = utf8::lastCharSize(m_inputText);
    if (size == 0)
        return;
    // A copy: the delegate may replace the text while it looks at the character.
    const std::string deleted = m_inputText.substr(m_inputText.size() - size);
    if (m_delegate && m_delegate->onTextFieldDeleteBackward(this, deleted))
        return;
    setString(m_inputText.substr(0, m_inputText.size() - size));
}

} // namespace engine
