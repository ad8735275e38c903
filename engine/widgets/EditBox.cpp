/*
 * Keeps a string of UTF-8 text and draws it inside a clip over a button's background. A tap asks
 * for the keyboard; typed text then enters through insertText, is cleaned, filtered by mode and
 * cut to the maximum length, and is appended at the end, the one place where the caret sits.
 * Typing and deleting finish in textChanged, which lays out and tells the delegate, while setText
 * only lays out. The string and its character count must change together, because password dots
 * and the room left for typing are worked out from the count.
 */
#include "engine/widgets/EditBox.h"

#include "engine/actions/ActionInterval.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/text/Utf8.h"

#include <algorithm>

namespace engine {

namespace {

/// Above the backgrounds and the (unused) title of the button underneath.
constexpr int kTextZ = 2;

/// Which single-byte characters a mode lets through; every mode takes any longer character but the number modes.
struct ModeFilter {
    EditBoxInputMode mode;
    std::string_view allowedPunctuation;
    bool digitsOnly;
};
// A mode without an entry here has no filter and takes all printable characters, longer ones
// included.
constexpr ModeFilter kModeFilters[] = {
    {EditBoxInputMode::Numeric, "", true},
    {EditBoxInputMode::PhoneNumber, "+*#()- ", true},
    {EditBoxInputMode::Decimal, ".", true},
};

// True only when the line break is the whole text, so a paste such as "ab\n" does not count as the
// key.
bool isReturnKey(std::string_view text)
{
    return text == "\n" || text == "\r" || text == "\r\n";
}

} // namespace

EditBox::EditBox() = default;
EditBox::~EditBox() = default;

bool EditBox::init(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed, Scale9Sprite* disabled)
{
    // An empty sprite stands in for a missing normal background.
    if (!ControlButton::init(normal ? normal : Scale9Sprite::create()))
        return false;
    setZoomOnTouchDown(false);
    if (pressed)
        setBackgroundSpriteForState(pressed, ControlState::Highlighted);
    if (disabled)
        setBackgroundSpriteForState(disabled, ControlState::Disabled);

    // The clip, both labels and the caret must all be made before anything triggers a layout:
    // layoutText checks only for the text label and then uses the rest.
    m_clip = ClippingRectangleNode::create();
    addChild(m_clip.get(), kTextZ);
    m_textLabel = LabelTTF::create("", "", kDefaultFontSize);
    m_textLabel->setAnchorPoint({0, 0.5f});
    m_clip->addChild(m_textLabel.get());
    m_placeholderLabel = LabelTTF::create("", "", kDefaultFontSize);
    m_placeholderLabel->setAnchorPoint({0, 0.5f});
    m_clip->addChild(m_placeholderLabel.get());
    m_caret = LayerColor::create(Color4B(255, 255, 255, 255), kCaretWidth, kDefaultFontSize);
    m_caret->setVisible(false);
    m_clip->addChild(m_caret.get());

    // Typing starts with a tap on the box.
    addTargetWithActionForControlEvents(
        this, [this](Ref*, ControlEvent) { attachWithIME(); }, ControlEvent::TouchUpInside);
    // Comes last, once every node that layoutText places exists.
    setPreferredSize(size);
    return true;
}

// Text set by code is cleaned and cut but does not pass the input mode's filter, so a Numeric box
// can be given letters this way.
void EditBox::setText(std::string_view text)
{
    m_text = utf8::sanitize(text);
    if (m_maxLength > 0)
        m_text = std::string(utf8::prefix(m_text, static_cast<size_t>(m_maxLength)));
    m_charCount = utf8::length(m_text);
    layoutText();
}

// Changes the placeholder's font as well, whereas setFontName and setFontSize leave the
// placeholder alone.
void EditBox::setFont(const std::string& fontName, float fontSize)
{
    m_textLabel->setFontName(fontName);
    m_textLabel->setFontSize(fontSize);
    m_placeholderLabel->setFontName(fontName);
    m_placeholderLabel->setFontSize(fontSize);
    layoutText();
}

void EditBox::setFontName(const std::string& fontName)
{
    m_textLabel->setFontName(fontName);
    layoutText();
}

void EditBox::setFontSize(float fontSize)
{
    m_textLabel->setFontSize(fontSize);
    layoutText();
}

void EditBox::setFontColor(const Color3B& color)
{
    m_fontColor = color;
    layoutText();
}

void EditBox::setPlaceHolder(std::string_view placeholder)
{
    m_placeholder = utf8::sanitize(placeholder);
    layoutText();
}

void EditBox::setPlaceholderFont(const std::string& fontName, float fontSize)
{
    m_placeholderLabel->setFontName(fontName);
    m_placeholderLabel->setFontSize(fontSize);
    layoutText();
}

void EditBox::setPlaceholderFontName(const std::string& fontName)
{
    m_placeholderLabel->setFontName(fontName);
    layoutText();
}

void EditBox::setPlaceholderFontSize(float fontSize)
{
    m_placeholderLabel->setFontSize(fontSize);
    layoutText();
}

void EditBox::setPlaceholderFontColor(const Color3B& color)
{
    m_placeholderColor = color;
    layoutText();
}

// Lays out again because switching to or from Password changes the string on show.
void EditBox::setInputFlag(EditBoxInputFlag flag)
{
    m_inputFlag = flag;
    layoutText();
}

// A box that is disabled, hidden or taken off the stage gives up the keyboard, so that typing does
// not go on into it; setVisible and onExit do the same.
void EditBox::setEnabled(bool enabled)
{
    ControlButton::setEnabled(enabled);
    if (!enabled)
        detachWithIME();
}

void EditBox::setVisible(bool visible)
{
    ControlButton::setVisible(visible);
    if (!visible)
        detachWithIME();
}

void EditBox::onExit()
{
    detachWithIME();
    ControlButton::onExit();
}

void EditBox::needsLayout()
{
    ControlButton::needsLayout();
    layoutText();
}

void EditBox::layoutText()
{
    // The base class can ask for a layout while init is still running, before the labels exist.
    if (!m_textLabel)
        return;
    const Size size = getContentSize();
    // The text keeps inside the frame that the background's left and right slices draw.
    const Scale9Sprite* background = getBackgroundSprite();
    const float frame = background ? std::max(background->getInsetLeft(), background->getInsetRight()) : 0;
    // The cap of a quarter of the width leaves at least half the box for text: a box 40 wide with
    // a 16 point frame gets a padding of 10 and an inner width of 20.
    const float padding = std::min(std::max(kTextPadding, frame), size.width / 4);
    const float inner = std::max(0.0f, size.width - 2 * padding);
    m_clip->setClippingRegion(Rect(padding, 0, inner, size.height));

    std::string shown;
    if (m_inputFlag == EditBoxInputFlag::Password) {
        for (size_t i = 0; i < m_charCount; ++i)
            shown += kPasswordDot;
    } else {
        shown = m_text;
    }
    m_textLabel->setString(shown);
    m_textLabel->setColor(m_fontColor);
    m_textLabel->setVisible(!m_text.empty());
    m_placeholderLabel->setString(m_placeholder);
    m_placeholderLabel->setColor(m_placeholderColor);
    m_placeholderLabel->setVisible(m_text.empty());

    // While typing, a text longer than the box shows its end, where the caret is.
    const float textWidth = m_text.empty() ? 0 : m_textLabel->getContentSize().width;
    float x = padding;
    // Shifts the text left until the caret touches the clip's right edge. With a padding of 6, an
    // inner width of 188 and a text of 250, x is 6 + 188 - 250 - 2 = -58, and the caret covers 192
    // to 194.
    if (m_editing && textWidth + kCaretWidth > inner)
        x = padding + inner - textWidth - kCaretWidth;
    m_textLabel->setPosition(x, size.height / 2);
    m_placeholderLabel->setPosition(padding, size.height / 2);

    const float caretHeight = std::min(size.height, m_textLabel->getFontSize());
    m_caret->changeWidthAndHeight(kCaretWidth, caretHeight);
    m_caret->setColor(m_fontColor);
    m_caret->setPosition(x + textWidth, (size.height - caretHeight) / 2);
}

bool EditBox::canAttachWithIME()
{
    return isEnabled() && isRunning() && hasVisibleParents();
}

void EditBox::didAttachWithIME()
{
    // Set before the layout, which reads it to decide whether to show the end of a long text.
    m_editing = true;
    // Clears an earlier blink so that two never run on the caret at once.
    m_caret->stopAllActions();
    m_caret->setVisible(true);
    m_caret->runAction(RepeatForever::create(Blink::create(kCaretBlinkPeriod, 1)));
    layoutText();
    if (m_delegate)
        m_delegate->editBoxEditingDidBegin(this);
}

void EditBox::didDetachWithIME()
{
    m_editing = false;
    // The blink switches visibility itself, so it has to stop before the caret is hidden or it
    // could show the caret again.
    m_caret->stopAllActions();
    m_caret->setVisible(false);
    layoutText();
    if (m_delegate)
        m_delegate->editBoxEditingDidEnd(this);
}

// Judges each character alone and keeps the order of those that pass. In Decimal mode "1a.5"
// becomes "1.5"; in Any mode a pasted "\r\n" becomes "\n", since the carriage return is dropped as
// a control character.
std::string EditBox::acceptedText(std::string_view text) const
{
    const ModeFilter* filter = nullptr;
    for (const ModeFilter& each : kModeFilters)
        if (each.mode == m_inputMode)
            filter = &each;
    std::string accepted;
    while (!text.empty()) {
        const size_t size = utf8::charSize(text);
        const std::string_view ch = text.substr(0, size);
        text.remove_prefix(size);
        const char first = ch[0];
        if (size == 1) {
            const bool digit = first >= '0' && first <= '9';
            if (first == '\n') {
                if (m_inputMode != EditBoxInputMode::Any)
                    continue;
            } else if (static_cast<unsigned char>(first) < 0x20 || first == 0x7F) {
                continue; // other control characters are never text
            } else if (filter && !digit && filter->allowedPunctuation.find(first) == std::string_view::npos) {
                continue;
            }
        } else if (filter) {
            continue;
        }
        accepted.append(ch);
    }
    return accepted;
}

void EditBox::insertText(std::string_view text)
{
    const std::string clean = utf8::sanitize(text);
    if (m_inputMode != EditBoxInputMode::Any && isReturnKey(clean)) {
        pressReturn();
        return;
    }
    // Filtering comes before the cut, so refused characters use up no room. With a limit of 5,
    // three characters held and Numeric mode, "a12b3" becomes "123" and then "12".
    std::string accepted = acceptedText(clean);
    if (m_maxLength > 0) {
        const size_t limit = static_cast<size_t>(m_maxLength);
        // A text already over the limit gives 0 here; the plain unsigned subtraction would wrap to
        // a huge number.
        const size_t room = m_charCount < limit ? limit - m_charCount : 0;
        accepted = std::string(utf8::prefix(accepted, room));
    }
    // Nothing left to add means no layout and no event.
    if (accepted.empty())
        return;
    m_text += accepted;
    m_charCount = utf8::length(m_text);
    textChanged();
}

void EditBox::deleteBackward()
{
    // Removes all the bytes of the last character, so the string never ends in half of one: "a€"
    // goes from four bytes to one. An empty text gives 0 and raises no event.
    const size_t size = utf8::lastCharSize(m_text);
    if (size == 0)
        return;
    m_text.resize(m_text.size() - size);
    m_charCount = utf8::length(m_text);
    textChanged();
}

// setText does not come through here, so a delegate that sets the text from its event does not
// call itself again.
void EditBox::textChanged()
{
    layoutText();
    // A copy: the delegate may set the text while it reads it.
    const std::string text = m_text;
    if (m_delegate)
        m_delegate->editBoxTextChanged(this, text);
}

void EditBox::pressReturn()
{
    // Holds the box until the end of the method, because a delegate may release the last other
    // reference to it while editing ends.
    RefPtr<EditBox> keep(this);
    detachWithIME();
    // Read again after the detach, so a delegate that removed itself when editing ended is not
    // called.
    if (m_delegate)
        m_delegate->editBoxReturn(this);
}

} // namespace engine
