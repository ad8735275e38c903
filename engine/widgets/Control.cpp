/*
 * Keeps a control's enabled, selected and highlighted flags and a list of handlers, each with a
 * mask of the events it wants. A flag setter stores its value first and then calls the virtual
 * needsLayout, so a subclass that lays itself out there reads the new state through getState.
 * Subclasses turn touches into events with isTouchInside and sendActionsForControlEvents, which
 * calls the matching handlers in the order they were added.
 */
#include "engine/widgets/Control.h"

#include "engine/input/Touch.h"

namespace engine {

Control::Control() = default;
Control::~Control() = default;

bool Control::init()
{
    if (!Layer::init())
        return false;
    setTouchMode(TouchMode::OneByOne);
    // Above the default of layers: the shade of a dialog opened later, at the same priority, goes first.
    setTouchPriority(kDefaultTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void Control::addTargetWithActionForControlEvents(Ref* target, Handler handler, uint32_t events)
{
    if (!handler || events == 0)
        return;
    // Entries are not merged: the same target and event added twice is called twice.
    m_targets.push_back({target, std::move(handler), events});
}

void Control::removeTargetWithActionForControlEvents(Ref* target, uint32_t events)
{
    for (Target& entry : m_targets) {
        // Clears bits rather than entries: a mask of 0x21 (TouchDown and TouchUpInside) without
        // TouchDown stays as 0x20, and only an empty mask is erased below.
        if (!target || entry.target == target)
            entry.events &= ~events;
    }
    std::erase_if(m_targets, [](const Target& entry) { return entry.events == 0; });
}

void Control::sendActionsForControlEvents(uint32_t events)
{
    RefPtr<Control> self(this);
    // Events go out from the lowest bit up. The list is copied anew for each one, so a handler
    // added during TouchDown is not called for that TouchDown but is for a later event of the same
    // mask.
    for (uint32_t bit = 0; bit < kControlEventCount; ++bit) {
        const uint32_t event = 1u << bit;
        if ((events & event) == 0)
            continue;
        // A copy: a handler may add or remove handlers, or drop the control.
        const std::vector<Target> targets = m_targets;
        for (const Target& entry : targets) {
            if ((entry.events & event) == 0)
                continue;
            RefPtr<Ref> keep;
            if (entry.target && entry.target->getReferenceCount() > 0)
                keep = entry.target;
            entry.handler(this, static_cast<ControlEvent>(event));
        }
    }
}

void Control::setEnabled(bool enabled)
{
    m_enabled = enabled;
    needsLayout();
}

void Control::setSelected(bool selected)
{
    m_selected = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    needsLayout();
}

ControlState Control::getState() const
{
    if (!m_enabled)
        return ControlState::Disabled;
    if (m_selected)
        return ControlState::Selected;
    if (m_highlighted)
        return ControlState::Highlighted;
    return ControlState::Normal;
}

bool Control::isTouchInside(Touch* touch) const
{
    // The bounding box is in the parent's space, so a control without a parent has nothing to be
    // tested against and counts as not touched.
    Node* parent = getEngineParent();
    if (!touch || !parent)
        return false;
    return boundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()));
}

Vec2 Control::getTouchLocation(Touch* touch) const
{
    return convertToNodeSpace(touch->getLocation());
}

bool Control::hasVisibleParents() const
{
    for (const Node* node = this; node; node = node->getEngineParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

void Control::setOpacityModifyRGB(bool modify)
{
    Layer::setOpacityModifyRGB(modify);
    for (Node* child : getChildren())
        child->setOpacityModifyRGB(modify);
}

} // namespace engine
