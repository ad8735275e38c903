// A tick box that announces every change of its state on the notification bus, with itself as the object.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <string>

namespace engine {
class ControlButton;
class Sprite;
enum class ControlEvent : uint32_t;
} // namespace engine

class RV_CheckBox : public engine::Node {
public:
    ~RV_CheckBox() override = default;
    static constexpr std::string_view kSelectNotice = "checkBoxSelect";
    static constexpr std::string_view kUnselectNotice = "checkBoxUnselect";
    static constexpr std::string_view kTickFrame = "green_yes.png";

    /// The background is the name of a stretchable picture; the tick shows when selected. Posts nothing.
    static RV_CheckBox* create(bool selected, const std::string& backgroundName);

    /// Stores the state and posts its notice, on every call.
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    /// When false an unselected box cannot be ticked by touch; a selected one can still be cleared.
    void setCanBeSelected(bool canBeSelected) { m_canBeSelected = canBeSelected; }
    void setBoxButtonTouchPriority(int priority);
    void boxClickedHandler(engine::Ref* sender, engine::ControlEvent event);

    engine::ControlButton* getButton() const { return m_button; }
    engine::Sprite* getTick() const { return m_tick; }

private:
    RV_CheckBox(bool selected, std::string backgroundName);
    bool initBox();

    bool m_selected = false;
    bool m_canBeSelected = true;
    std::string m_backgroundName;
    SafeObject<engine::ControlButton> m_button;
    SafeObject<engine::Sprite> m_tick;
};
