/*
 * Implements a push button and a one-line text field on top of the engine's Control. Both inits
 * make sure the theme's pictures are cached, then build a background and a label as children,
 * which the other methods use unchecked, so init has to succeed first. After that, changes of
 * state go through one method that brings the children up to date: needsLayout for the button and
 * refresh for the field. Touches drive the button's highlight and its click, while in the field a
 * tap asks for the keyboard and the input callbacks edit the text.
 */
#include "host/sample/SampleWidgets.h"

#include "host/sample/SampleTheme.h"

#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/LabelTTF.h"

namespace host {

namespace {

constexpr engine::Color3B kTitleInk{74, 40, 14};
constexpr engine::Color3B kFieldInk{58, 34, 16};
constexpr engine::Color3B kPlaceholderInk{140, 112, 80};
constexpr float kTitleSize = 26;
constexpr float kFieldSize = 24;
constexpr float kFieldPad = 16;
// The stretchable middle of the 96 x 64 picture: 20 + 56 + 20 across and 20 + 24 + 20 down, so the
// rounded corners keep their shape.
const engine::Rect kButtonInsets{20, 20, 56, 24};
// The same for the 64 x 48 field: 14 + 36 + 14 and 14 + 20 + 14.
const engine::Rect kFieldInsets{14, 14, 36, 20};
constexpr const char* kFont = "Noto Serif";
constexpr const char* kCaret = "|";

engine::Scale9Sprite* panelOf(std::string_view frame, const engine::Rect& insets)
{
    return engine::Scale9Sprite::createWithSpriteFrameName(frame, insets);
}

} // namespace

bool SampleButton::init(std::string_view title, engine::Size size, std::function<void()> onClick)
{
    if (!Control::init())
        return false;
    // Has to come before the background is made, which looks its frame up by name.
    sample_theme::paint();
    m_onClick = std::move(onClick);
    // Makes the centre anchor below count when the button is placed.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(size);
    m_background = panelOf(sample_theme::kButton, kButtonInsets);
    m_background->setPreferredSize(size);
    m_background->setAnchorPoint({0, 0});
    addChild(m_background);
    m_title = engine::LabelTTF::create(title, kFont, kTitleSize);
    m_title->setFontFillColor(kTitleInk);
    m_title->setPosition({size.width / 2, size.height / 2 + 2});
    addChild(m_title);
    return true;
}

void SampleButton::needsLayout()
{
    // Disabled is tested first, so it wins over a highlight that is still set.
    const std::string_view frame = !isEnabled()      ? sample_theme::kButtonDisabled
                                   : isHighlighted() ? sample_theme::kButtonPressed
                                                     : sample_theme::kButton;
    m_background->setSpriteFrame(engine::SpriteFrameCache::getInstance().findSpriteFrame(frame));
    // The title rests 2 above the middle and drops to it while pressed, moving with the picture.
    m_title->setPosition({getContentSize().width / 2, getContentSize().height / 2 + (isHighlighted() ? 0.0f : 2.0f)});
}

void SampleButton::setEnabled(bool enabled)
{
    // The base class goes first, because needsLayout reads the new state back through isEnabled.
    Control::setEnabled(enabled);
    needsLayout();
}

void SampleButton::setHighlighted(bool highlighted)
{
    Control::setHighlighted(highlighted);
    needsLayout();
}

bool SampleButton::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    // Refusing the touch leaves it for others, and this button then gets none of its later events.
    if (!isEnabled() || !hasVisibleParents() || !isTouchInside(touch))
        return false;
    setHighlighted(true);
    sendActionsForControlEvents(engine::ControlEvent::TouchDown);
    return true;
}

void SampleButton::onTouchMoved(engine::Touch* touch, engine::TouchEvent*)
{
    // Sliding off the button releases the look and sliding back presses it again; the click is
    // decided at the end.
    setHighlighted(isTouchInside(touch));
}

void SampleButton::onTouchEnded(engine::Touch* touch, engine::TouchEvent*)
{
    setHighlighted(false);
    if (isTouchInside(touch)) {
        sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
        // Called last, after the highlight is gone and the control's listeners have heard the
        // event.
        if (m_onClick)
            m_onClick();
    } else {
        sendActionsForControlEvents(engine::ControlEvent::TouchUpOutside);
    }
}

void SampleButton::onTouchCancelled(engine::Touch*, engine::TouchEvent*)
{
    // Drops the highlight without running the click.
    setHighlighted(false);
    sendActionsForControlEvents(engine::ControlEvent::TouchCancel);
}

bool SampleTextField::init(std::string_view placeholder, engine::Size size)
{
    if (!Control::init())
        return false;
    sample_theme::paint();
    m_placeholder = placeholder;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(size);
    engine::Scale9Sprite* background = panelOf(sample_theme::kField, kFieldInsets);
    background->setPreferredSize(size);
    background->setAnchorPoint({0, 0});
    addChild(background);
    // The padding is taken off both sides: a field 300 wide leaves 268 for the text.
    m_label = engine::LabelTTF::create("", kFont, kFieldSize, engine::Size(size.width - 2 * kFieldPad, 0),
                                       engine::TextHAlignment::Left);
    m_label->setAnchorPoint({0, 0.5f});
    m_label->setPosition({kFieldPad, size.height / 2});
    addChild(m_label);
    refresh();
    return true;
}

bool SampleTextField::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    return isEnabled() && hasVisibleParents() && isTouchInside(touch);
}

void SampleTextField::onTouchEnded(engine::Touch* touch, engine::TouchEvent*)
{
    // The keyboard is asked for on release, and a finger that slid off the field asks for nothing.
    if (isTouchInside(touch))
        attachWithIME();
}

void SampleTextField::didAttachWithIME()
{
    m_typing = true;
    refresh();
}

void SampleTextField::didDetachWithIME()
{
    m_typing = false;
    refresh();
}

void SampleTextField::insertText(std::string_view text)
{
    const size_t newline = text.find('\n');
    // Takes the text up to the newline, or all of it when there is none. "ab\ncd" adds "ab", drops
    // the rest and ends the typing.
    m_text.append(text.substr(0, newline));
    if (newline != std::string_view::npos)
        detachWithIME();
    refresh();
}

void SampleTextField::deleteBackward()
{
    // Drop one whole UTF-8 character.
    while (!m_text.empty()) {
        const auto byte = static_cast<unsigned char>(m_text.back());
        m_text.pop_back();
        // Bytes of the form 10xxxxxx continue a character, so the loop goes on until it has
        // removed a lead byte. For C3 A9 it drops A9, then C3, and stops; an empty text is left as
        // it is.
        if ((byte & 0xC0) != 0x80)
            break;
    }
    refresh();
}

void SampleTextField::refresh()
{
    // The placeholder gives way as soon as typing starts, when an empty field shows just the
    // caret.
    if (m_text.empty() && !m_typing) {
        m_label->setString(m_placeholder);
        m_label->setFontFillColor(kPlaceholderInk);
    } else {
        // The caret goes into the label and not into m_text, so getText never returns it.
        m_label->setString(m_text + (m_typing ? kCaret : ""));
        m_label->setFontFillColor(kFieldInk);
    }
}

} // namespace host
