// The city camera's focus on a new building: one building at a time holds it, and the buildings refused it wait in
// line for it.
#pragma once

#include <cstdint>
#include <deque>

class FocusBuildingController {
public:
    FocusBuildingController() = delete;

    /// No focus, nobody waiting. The city scene calls it when it starts its guide.
    static void init();
    /// True for the building types that take the focus when they are new.
    static bool isFocusBuilding(int32_t type);
    /// Lines the type up in every case; grants it the focus when nobody holds it.
    static bool canFocusOn(int32_t type);
    /// Frees the focus held by that type and has the city, while it is shown, present the next building in line
    /// on the next frame; nothing for any other type.
    static void focusOff(int32_t type);
    static bool isFocusHeld();
    /// The types in line, in the order they asked.
    static const std::deque<int32_t>& getFocusQueue();
};
