/*
 * Turns touches on a track into a value and the value back into a picture. A touch passes through
 * locationFromTouch, which keeps it on the track, and valueForLocation, which maps it to a number;
 * setValue then clamps and stores that number, lays out the sprites and sends ValueChanged. Every
 * range setter also ends in setValue, so the stored value, the thumb and the listeners stay in
 * step. The thumb's position is derived from the value on each layout.
 */
#include "engine/widgets/ControlSlider.h"

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace engine {

ControlSlider::ControlSlider() = default;
ControlSlider::~ControlSlider() = default;

bool ControlSlider::init(Sprite* background, Sprite* progress, Sprite* thumb)
{
    if (!background || !progress || !thumb || !Control::init())
        return false;
    ignoreAnchorPointForPosition(false);
    m_background = background;
    m_progress = progress;
    // Taken before the first layout, because needsLayout shrinks the sprite's texture rect and
    // later layouts need the full width to grow it again.
    m_progressRect = progress->getTextureRect();
    m_thumb = thumb;
    const Size size = background->getContentSize();
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});

    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background);
    // Anchored at its left edge, so cropping the picture moves only its right end.
    progress->setAnchorPoint({0, 0.5f});
    progress->setPosition(0, size.height / 2);
    addChild(progress);
    thumb->setPosition(0, size.height / 2);
    addChild(thumb);

    m_minimumValue = 0;
    m_maximumValue = 1;
    m_minimumAllowedValue = 0;
    m_maximumAllowedValue = 1;
    // Besides storing the value, this places the thumb and crops the progress for the first time.
    setValue(m_minimumValue);
    return true;
}

void ControlSlider::setCursorAnchor(float anchorY)
{
    if (m_thumb)
        m_thumb->setAnchorPoint({m_thumb->getAnchorPoint().x, anchorY});
}

float ControlSlider::getCursorAnchor() const
{
    return m_thumb ? m_thumb->getAnchorPoint().y : 0.5f;
}

void ControlSlider::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    if (m_thumb)
        m_thumb->setOpacity(enabled ? 255 : 128);
}

void ControlSlider::setValue(float value)
{
    value = std::clamp(value, m_minimumAllowedValue, std::max(m_minimumAllowedValue, m_maximumAllowedValue));
    m_value = value;
    needsLayout();
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

// Overwrites the allowed minimum too, so narrow the allowed range after setting this one.
void ControlSlider::setMinimumValue(float value)
{
    m_minimumValue = value;
    m_minimumAllowedValue = value;
    // Keeps the range from being empty or reversed: a minimum of 5 over a maximum of 1 moves the
    // maximum to 6.
    if (m_minimumValue >= m_maximumValue)
        m_maximumValue = m_minimumValue + 1;
    m_maximumAllowedValue = std::min(m_maximumAllowedValue, m_maximumValue);
    m_maximumAllowedValue = std::max(m_maximumAllowedValue, m_minimumValue);
    setValue(m_value);
}

// Mirrors setMinimumValue: the allowed maximum is overwritten, and a maximum of -3 under a minimum
// of 0 moves the minimum to -4.
void ControlSlider::setMaximumValue(float value)
{
    m_maximumValue = value;
    m_maximumAllowedValue = value;
    if (m_maximumValue <= m_minimumValue)
        m_minimumValue = m_maximumValue - 1;
    m_minimumAllowedValue = std::max(m_minimumAllowedValue, m_minimumValue);
    m_minimumAllowedValue = std::min(m_minimumAllowedValue, m_maximumValue);
    setValue(m_value);
}

void ControlSlider::setMinimumAllowedValue(float value)
{
    m_minimumAllowedValue = std::clamp(value, m_minimumValue, m_maximumValue);
    setValue(m_value);
}

void ControlSlider::setMaximumAllowedValue(float value)
{
    m_maximumAllowedValue = std::clamp(value, m_minimumValue, m_maximumValue);
    setValue(m_value);
}

void ControlSlider::setLimitMoveValue(float inset)
{
    m_limitMoveValue = inset;
    needsLayout();
}

float ControlSlider::getPercent() const
{
    const float range = m_maximumValue - m_minimumValue;
    return range > 0 ? (m_value - m_minimumValue) / range : 0;
}

void ControlSlider::needsLayout()
{
    if (!m_thumb || !m_background || !m_progress)
        return;
    const float width = m_background->getContentSize().width;
    // The inverse of valueForLocation. With a track of 200, an inset of 10 and a value at 25%, x
    // is 0.25 * 180 + 10 = 55.
    const float x = getPercent() * (width - 2 * m_limitMoveValue) + m_limitMoveValue;
    m_thumb->setPosition(x, m_thumb->getPosition().y);
    // The progress shows the left part of its picture, up to the thumb.
    Rect rect = m_progressRect;
    // A picture narrower than the track stops growing at its own full width.
    rect.size.width = std::clamp(x, 0.0f, m_progressRect.size.width);
    m_progress->setTextureRect(rect);
}

bool ControlSlider::isTouchInside(Touch* touch) const
{
    Node* parent = getEngineParent();
    if (!touch || !parent || !m_thumb)
        return false;
    // The thumb overhangs both ends of the track; a touch on that overhang counts.
    Rect rect = boundingBox();
    // The bounding box is in the parent's space, so the thumb's width is scaled to match and the
    // touch is converted to that space below.
    const float thumbWidth = m_thumb->getContentSize().width * getScaleX();
    rect.origin.x -= thumbWidth / 2;
    rect.size.width += thumbWidth;
    return rect.containsPoint(parent->convertToNodeSpace(touch->getLocation()));
}

Vec2 ControlSlider::locationFromTouch(Touch* touch) const
{
    Vec2 location = getTouchLocation(touch);
    const float width = m_background ? m_background->getContentSize().width : getContentSize().width;
    // An inset of more than half the width would reverse the bounds; the max then pins x to the
    // inset.
    location.x = std::clamp(location.x, m_limitMoveValue, std::max(m_limitMoveValue, width - m_limitMoveValue));
    return location;
}

float ControlSlider::valueForLocation(Vec2 location) const
{
    const float width = m_background ? m_background->getContentSize().width : getContentSize().width;
    const float track = width - 2 * m_limitMoveValue;
    // A track with no length left gives the minimum instead of dividing by zero.
    const float percent = track > 0 ? (location.x - m_limitMoveValue) / track : 0;
    const float value = m_minimumValue + percent * (m_maximumValue - m_minimumValue);
    return std::clamp(value, m_minimumAllowedValue, std::max(m_minimumAllowedValue, m_maximumAllowedValue));
}

void ControlSlider::sliderBegan(Vec2 location)
{
    setSelected(true);
    m_thumb->setColor(colors::kGray);
    setValue(valueForLocation(location));
}

void ControlSlider::sliderMoved(Vec2 location)
{
    setValue(valueForLocation(location));
}

void ControlSlider::sliderEnded(Vec2 location)
{
    (void)location;
    // Settles on the value under the thumb, not under the lifted finger, and so sends ValueChanged
    // once more on release.
    if (isSelected())
        setValue(valueForLocation(m_thumb->getPosition()));
    m_thumb->setColor(colors::kWhite);
    setSelected(false);
}

bool ControlSlider::onTouchBegan(Touch* touch, TouchEvent*)
{
    // Returning false here also covers a missing thumb, which the tracking methods use without a
    // check.
    if (!isTouchInside(touch) || !isEnabled() || !hasVisibleParents())
        return false;
    sliderBegan(locationFromTouch(touch));
    return true;
}

void ControlSlider::onTouchMoved(Touch* touch, TouchEvent*)
{
    sliderMoved(locationFromTouch(touch));
}

void ControlSlider::onTouchEnded(Touch* touch, TouchEvent*)
{
    sliderEnded(locationFromTouch(touch));
}

// A cancelled touch ends like a lift: the value reached so far stays, and the one from before the
// drag is not restored.
void ControlSlider::onTouchCancelled(Touch* touch, TouchEvent* event)
{
    onTouchEnded(touch, event);
}

} // namespace engine
