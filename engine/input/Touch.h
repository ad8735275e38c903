// One finger on the screen, and the event that carries fingers to their handlers.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <vector>

namespace engine {

/// A finger, from touch-down to lift. Locations are in points of the design resolution, origin at the bottom left.
class Touch : public Ref {
public:
    Touch() = default;
    Touch(int id, Vec2 location) : m_id(id), m_start(location), m_previous(location), m_location(location) {}

    int getID() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    /// The movement since the previous event of this finger.
    Vec2 getDelta() const { return m_location - m_previous; }

    /// Moves the finger: the current location becomes the previous one.
    void moveTo(Vec2 location)
    {
        m_previous = m_location;
        m_location = location;
    }

private:
    int m_id = 0;
    Vec2 m_start;
    Vec2 m_previous;
    Vec2 m_location;
};

/// What a touch handler receives beside its touch: the phase and every finger of the event.
class TouchEvent {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    TouchEvent(Phase phase, const std::vector<Touch*>& touches) : m_phase(phase), m_touches(&touches) {}

    Phase getPhase() const { return m_phase; }
    /// Every finger of this event, claimed or not.
    const std::vector<Touch*>& getTouches() const { return *m_touches; }

private:
    Phase m_phase = Phase::Began;
    const std::vector<Touch*>* m_touches = nullptr;
};

} // namespace engine
