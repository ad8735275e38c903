/*
 * A push button that holds a title, title colour, label node and background sprite for each state,
 * with gaps filled from the normal state. The setters only store a look and end in needsLayout,
 * which picks the look for the current state, shows just its two nodes and sizes the button around
 * them. Touches drive the m_pushed and highlighted flags, and the change of highlight decides
 * which control event is sent. Label and background nodes may be shared between states, so a node
 * leaves the button only when its last state lets go of it. Layout does nothing until init has set
 * m_inited.
 */
#include "engine/widgets/ControlButton.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/LabelProtocol.h"
#include "engine/text/LabelTTF.h"

#include <algorithm>
#include <bit>

namespace engine {

namespace {

constexpr int kBackgroundZ = 0;
constexpr int kTitleZ = 1;

LabelProtocol* asLabel(Node* node)
{
    return dynamic_cast<LabelProtocol*>(node);
}

} // namespace

ControlButton::ControlButton() = default;
ControlButton::~ControlButton() = default;

size_t ControlButton::indexOf(ControlState state)
{
    const auto bits = static_cast<uint32_t>(state);
    // The states are single bits, so the bit's position is the slot: Disabled is 4, which gives
    // index 2. Zero goes to the first slot, and a higher bit is held to the last one.
    const size_t index = bits == 0 ? 0 : static_cast<size_t>(std::countr_zero(bits));
    return std::min(index, kStateCount - 1);
}

bool ControlButton::init()
{
    return init(LabelTTF::create("", "", kDefaultTitleFontSize), Scale9Sprite::create());
}

bool ControlButton::init(Scale9Sprite* background)
{
    return init(LabelTTF::create("", "", kDefaultTitleFontSize), background);
}

bool ControlButton::init(std::string_view title, const std::string& fontName, float fontSize)
{
    return init(LabelTTF::create(title, fontName, fontSize), Scale9Sprite::create());
}

bool ControlButton::init(Node* label, Scale9Sprite* background)
{
    LabelProtocol* text = asLabel(label);
    // The checks run left to right, so a node that is not a label, or a null background, fails
    // before the base class is set up.
    if (!text || !background || !Control::init())
        return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    m_adjustBackgroundImage = true;
    m_zoomOnTouchDown = true;
    // The label's own text and colour become the normal look, because layout writes the stored
    // title and colour back into the label and would otherwise overwrite them with defaults.
    setTitleForState(text->getString(), ControlState::Normal);
    setTitleColorForState(label->getColor(), ControlState::Normal);
    setTitleLabelForState(label, ControlState::Normal);
    setBackgroundSpriteForState(background, ControlState::Normal);
    // The setters above have each asked for a layout and been turned away; from here on requests
    // count, and the next call does the first one with all parts in place.
    m_inited = true;
    needsLayout();
    return true;
}

void ControlButton::setTitleForState(std::string_view title, ControlState state)
{
    m_looks[indexOf(state)].title = std::string(title);
    needsLayout();
}

void ControlButton::setTitleForState(const String* title, ControlState state)
{
    // A null title is stored as an empty one, which still counts as the state's own and so does
    // not fall back to the normal title.
    setTitleForState(title ? std::string_view(title->getString()) : std::string_view(), state);
}

std::string ControlButton::getTitleForState(ControlState state) const
{
    if (const auto& own = look(state).title)
        return *own;
    return look(ControlState::Normal).title.value_or("");
}

void ControlButton::setTitleColorForState(const Color3B& color, ControlState state)
{
    m_looks[indexOf(state)].titleColor = color;
    needsLayout();
}

Color3B ControlButton::getTitleColorForState(ControlState state) const
{
    if (const auto& own = look(state).titleColor)
        return *own;
    return look(ControlState::Normal).titleColor.value_or(colors::kWhite);
}

// Looks through both the label and the background slots of the other states, so a node is found
// whichever role it plays there.
bool ControlButton::usedByOtherState(const Node* node, size_t except) const
{
    for (size_t i = 0; i < kStateCount; ++i) {
        if (i != except && (m_looks[i].titleLabel.get() == node || m_looks[i].background.get() == node))
            return true;
    }
    return false;
}

void ControlButton::setTitleLabelForState(Node* label, ControlState state)
{
    const size_t index = indexOf(state);
    // Holds a reference to the old label, since overwriting the slot may drop one and the node is
    // still needed for the checks and the removal below.
    RefPtr<Node> old = m_looks[index].titleLabel;
    if (old.get() == label)
        return;
    // Layout casts the label and calls setString without a check, so any other kind of node must
    // be refused here. Null is accepted and clears the state's own label.
    if (label && !asLabel(label))
        return;
    m_looks[index].titleLabel = label;
    if (old && !usedByOtherState(old.get(), index))
        removeChild(old.get(), true);
    if (label) {
        // A label already shown for another state is a child already and must not be added twice.
        if (label->getEngineParent() != this)
            addChild(label, kTitleZ);
        // Stays hidden until a layout picks it; otherwise the label of an inactive state could
        // show over the current one.
        label->setVisible(false);
    }
    needsLayout();
}

Node* ControlButton::getTitleLabelForState(ControlState state) const
{
    if (Node* own = look(state).titleLabel.get())
        return own;
    return look(ControlState::Normal).titleLabel.get();
}

// Looks up the label the state shows, its own or the normal one's, and makes a new one only when
// that is not a LabelTTF. The new label starts with the state's title and is installed for this
// state alone.
LabelTTF* ControlButton::ensureTTFLabel(ControlState state)
{
    if (auto* label = dynamic_cast<LabelTTF*>(getTitleLabelForState(state)))
        return label;
    LabelTTF* label = LabelTTF::create(getTitleForState(state), "", kDefaultTitleFontSize);
    setTitleLabelForState(label, state);
    return label;
}

void ControlButton::setTitleTTFForState(const std::string& fontName, ControlState state)
{
    ensureTTFLabel(state)->setFontName(fontName);
    needsLayout();
}

std::string ControlButton::getTitleTTFForState(ControlState state) const
{
    auto* label = dynamic_cast<LabelTTF*>(getTitleLabelForState(state));
    return label ? label->getFontName() : std::string();
}

void ControlButton::setTitleTTFSizeForState(float size, ControlState state)
{
    ensureTTFLabel(state)->setFontSize(size);
    needsLayout();
}

float ControlButton::getTitleTTFSizeForState(ControlState state) const
{
    auto* label = dynamic_cast<LabelTTF*>(getTitleLabelForState(state));
    return label ? label->getFontSize() : 0;
}

void ControlButton::setBackgroundSpriteForState(Scale9Sprite* sprite, ControlState state)
{
    const size_t index = indexOf(state);
    RefPtr<Scale9Sprite> old = m_looks[index].background;
    if (old.get() == sprite)
        return;
    m_looks[index].background = sprite;
    // The slot already holds the new sprite here, and the old one is taken off the button only if
    // no other state still uses it.
    if (old && !usedByOtherState(old.get(), index))
        removeChild(old.get(), true);
    if (sprite) {
        if (sprite->getEngineParent() != this)
            addChild(sprite, kBackgroundZ);
        sprite->setVisible(false);
    }
    needsLayout();
}

void ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* frame, ControlState state)
{
    // With no frame, or no sprite made from it, the present background stays as it is.
    if (Scale9Sprite* sprite = frame ? Scale9Sprite::createWithSpriteFrame(frame) : nullptr)
        setBackgroundSpriteForState(sprite, state);
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(ControlState state) const
{
    if (Scale9Sprite* own = look(state).background.get())
        return own;
    return look(ControlState::Normal).background.get();
}

void ControlButton::setPreferredSize(const Size& size)
{
    // One positive side is enough to fix the size: (0, 40) keeps height 40 and lets layout take
    // the width from the title. With neither positive, the background goes back to fitting the
    // title and margins.
    if (size.width <= 0 && size.height <= 0) {
        m_preferredSize = Size();
        m_adjustBackgroundImage = true;
    } else {
        m_preferredSize = size;
        m_adjustBackgroundImage = false;
    }
    needsLayout();
}

void ControlButton::setAdjustBackgroundImage(bool adjust)
{
    m_adjustBackgroundImage = adjust;
    needsLayout();
}

void ControlButton::setMargins(float horizontal, float vertical)
{
    m_marginH = horizontal;
    m_marginV = vertical;
    needsLayout();
}

void ControlButton::setLabelAnchorPoint(const Vec2& anchor)
{
    m_labelAnchorPoint = anchor;
    needsLayout();
}

void ControlButton::setTitlePosition(const Vec2& position)
{
    m_titlePosition = position;
    needsLayout();
}

void ControlButton::setHighlighted(bool highlighted)
{
    Control::setHighlighted(highlighted);
    if (!m_zoomOnTouchDown)
        return;
    // Ends a zoom still running, so that a quick press and release does not leave two actions
    // pulling the scale towards different values.
    stopActionByTag(kZoomActionTag);
    // The base class has stored the flag by now. A disabled or selected button aims for 1 even
    // when highlighted, which also undoes an earlier zoom.
    const float scale = isHighlighted() && isEnabled() && !isSelected() ? kZoomScale : 1.0f;
    Action* zoom = ScaleTo::create(kZoomDuration, scale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void ControlButton::needsLayout()
{
    if (!m_inited)
        return;
    const ControlState state = getState();
    // Everything is hidden first and the chosen pair shown afterwards, so a node shared by several
    // states ends up visible whichever of them is current.
    for (const StateLook& each : m_looks) {
        if (each.titleLabel)
            each.titleLabel->setVisible(false);
        if (each.background)
            each.background->setVisible(false);
    }
    m_titleLabel = getTitleLabelForState(state);
    m_backgroundSprite = getBackgroundSpriteForState(state);
    m_currentTitle = getTitleForState(state);
    m_currentTitleColor = getTitleColorForState(state);

    Size titleSize;
    if (m_titleLabel) {
        // The text is set before the box is measured, since the title's size feeds the background
        // and the button size. It is written on each layout because one label may serve states
        // with different titles.
        asLabel(m_titleLabel.get())->setString(m_currentTitle);
        m_titleLabel->setColor(m_currentTitleColor);
        m_titleLabel->setAnchorPoint(m_labelAnchorPoint);
        m_titleLabel->setVisible(true);
        titleSize = m_titleLabel->boundingBox().size;
    }
    Size size = titleSize;
    if (m_backgroundSprite) {
        Size background;
        if (m_adjustBackgroundImage) {
            // The margins count on both sides: an 80 by 20 title with margins 10 and 5 gives a
            // background of 100 by 30.
            background = Size(titleSize.width + 2 * m_marginH, titleSize.height + 2 * m_marginV);
        } else {
            background = m_preferredSize;
            if (background.width <= 0)
                background.width = titleSize.width;
            if (background.height <= 0)
                background.height = titleSize.height;
        }
        m_backgroundSprite->setPreferredSize(background);
        m_backgroundSprite->setAnchorPoint({0.5f, 0.5f});
        m_backgroundSprite->setVisible(true);
        // Measures the sprite's actual box instead of trusting the size asked for; the button then
        // takes the larger of title and background on each axis, so neither sticks out of its
        // size.
        const Size drawn = m_backgroundSprite->boundingBox().size;
        size = Size(std::max(size.width, drawn.width), std::max(size.height, drawn.height));
    }
    setContentSize(size);
    if (m_backgroundSprite)
        m_backgroundSprite->setPosition(size.width / 2, size.height / 2);
    // A set title position replaces the centre; in both cases it is the label's anchor point that
    // lands there.
    if (m_titleLabel)
        m_titleLabel->setPosition(m_titlePosition.value_or(Vec2(size.width / 2, size.height / 2)));
}

bool ControlButton::onTouchBegan(Touch* touch, TouchEvent*)
{
    if (!isTouchInside(touch) || !isEnabled() || !hasVisibleParents())
        return false;
    // The flags are set before the event goes out, so a handler sees the button pressed. Sending
    // comes last in the touch methods because a handler may drop the button, and members must not
    // be used after that.
    m_pushed = true;
    setHighlighted(true);
    sendActionsForControlEvents(ControlEvent::TouchDown);
    return true;
}

void ControlButton::onTouchMoved(Touch* touch, TouchEvent*)
{
    // A button disabled or selected while held loses its highlight and sends no drag events.
    if (!isEnabled() || !m_pushed || isSelected()) {
        if (isHighlighted())
            setHighlighted(false);
        return;
    }
    // The highlight doubles as the memory of whether the finger was last inside. Moving out sends
    // DragExit once, then DragOutside for further moves, and coming back sends DragEnter before
    // any DragInside.
    const bool inside = isTouchInside(touch);
    if (inside && !isHighlighted()) {
        setHighlighted(true);
        sendActionsForControlEvents(ControlEvent::DragEnter);
    } else if (inside) {
        sendActionsForControlEvents(ControlEvent::DragInside);
    } else if (isHighlighted()) {
        setHighlighted(false);
        sendActionsForControlEvents(ControlEvent::DragExit);
    } else {
        sendActionsForControlEvents(ControlEvent::DragOutside);
    }
}

void ControlButton::onTouchEnded(Touch* touch, TouchEvent*)
{
    // Kept in a local because the member is cleared before the handlers run; a lift without an
    // accepted press only resets the highlight.
    const bool pushed = m_pushed;
    m_pushed = false;
    setHighlighted(false);
    if (!pushed)
        return;
    // A button disabled while it was held does not act on the lift.
    if (isTouchInside(touch) && isEnabled())
        sendActionsForControlEvents(ControlEvent::TouchUpInside);
    else
        sendActionsForControlEvents(ControlEvent::TouchUpOutside);
}

void ControlButton::onTouchCancelled(Touch*, TouchEvent*)
{
    // Neither the finger's position nor the enabled state matters here: the press is dropped and
    // TouchCancel takes the place of a touch-up event.
    m_pushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEvent::TouchCancel);
}

} // namespace engine
