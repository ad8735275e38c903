// The base of the touch controls: states, touch priority and the control events sent to targets.
#pragma once

#include "engine/scene/Layer.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

/// Control events; masks combine them with `|`.
enum class ControlEvent : uint32_t {
    TouchDown = 1u << 0,
    DragInside = 1u << 1,
    DragOutside = 1u << 2,
    DragEnter = 1u << 3,
    DragExit = 1u << 4,
    TouchUpInside = 1u << 5,
    TouchUpOutside = 1u << 6,
    TouchCancel = 1u << 7,
    ValueChanged = 1u << 8,
};
inline constexpr uint32_t kControlEventCount = 9;

constexpr uint32_t operator|(ControlEvent a, ControlEvent b)
{
    return static_cast<uint32_t>(a) | static_cast<uint32_t>(b);
}
constexpr uint32_t operator|(uint32_t a, ControlEvent b)
{
    return a | static_cast<uint32_t>(b);
}

/// The state a control shows; per-state looks fall back to the normal state's.
enum class ControlState : uint32_t {
    Normal = 1u << 0,
    Highlighted = 1u << 1,
    Disabled = 1u << 2,
    Selected = 1u << 3,
};

/// A targeted, swallowing touch layer that sends control events. Its colour and opacity cascade to its children.
class Control : public Creatable<Control, Layer> {
public:
    /// What a target is called with: the sending control and the event.
    using Handler = std::function<void(Ref* sender, ControlEvent event)>;
    static constexpr int kDefaultTouchPriority = 1;

    Control();
    ~Control() override;
    bool init();

    /// Calls the handler for each event of the mask. The target is not retained; it names the entry for removal.
    void addTargetWithActionForControlEvents(Ref* target, Handler handler, uint32_t events);
    void addTargetWithActionForControlEvents(Ref* target, Handler handler, ControlEvent event)
    {
        addTargetWithActionForControlEvents(target, std::move(handler), static_cast<uint32_t>(event));
    }
    template <class T>
    void addTargetWithActionForControlEvents(T* target, void (T::*action)(Ref*, ControlEvent), uint32_t events)
    {
        addTargetWithActionForControlEvents(
            static_cast<Ref*>(target), [target, action](Ref* sender, ControlEvent e) { (target->*action)(sender, e); },
            events);
    }
    template <class T>
    void addTargetWithActionForControlEvents(T* target, void (T::*action)(Ref*, ControlEvent), ControlEvent event)
    {
        addTargetWithActionForControlEvents(target, action, static_cast<uint32_t>(event));
    }
    /// Removes the target's handlers for the events of the mask; a null target removes every handler of those events.
    void removeTargetWithActionForControlEvents(Ref* target, uint32_t events);
    void removeTargetWithActionForControlEvents(Ref* target, ControlEvent event)
    {
        removeTargetWithActionForControlEvents(target, static_cast<uint32_t>(event));
    }
    /// Calls the handlers of every event of the mask. Control and targets stay alive through the calls.
    virtual void sendActionsForControlEvents(uint32_t events);
    void sendActionsForControlEvents(ControlEvent event) { sendActionsForControlEvents(static_cast<uint32_t>(event)); }

    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const { return m_enabled; }
    virtual void setSelected(bool selected);
    virtual bool isSelected() const { return m_selected; }
    virtual void setHighlighted(bool highlighted);
    virtual bool isHighlighted() const { return m_highlighted; }
    /// Disabled before selected before highlighted.
    ControlState getState() const;

    /// Whether the touch lies in the control's box, in the parent's space.
    virtual bool isTouchInside(Touch* touch) const;
    /// The touch's location in the control's own space.
    Vec2 getTouchLocation(Touch* touch) const;
    /// Whether the control and all its ancestors are visible.
    bool hasVisibleParents() const;
    /// Lays the control out again after its state or looks changed.
    virtual void needsLayout() {}

    void setOpacityModifyRGB(bool modify) override;

private:
    struct Target {
        Ref* target = nullptr;
        Handler handler;
        uint32_t events = 0;
    };

    std::vector<Target> m_targets;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
};

} // namespace engine
