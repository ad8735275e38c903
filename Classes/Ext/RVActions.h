// Two interval actions: filling a clipped sprite's progress along one axis, and shaking a node with growing random
// offsets.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

/// The direction of a clipped sprite's progress; 1 and -1 run along x, the clipped sprite names the rest.
enum ClipProgressDirection : int;

/// Fills the target's progress by `delta` over the duration, from where it stood when delta is below 1.
class RVProgressAction : public engine::ActionInterval {
public:
    static RVProgressAction* create(float duration, ClipProgressDirection direction, float delta);
    bool init_with_direction(float duration, ClipProgressDirection direction, float delta);

    void startWithTarget(engine::Node* target) override;
    RVProgressAction* clone() const override;
    /// The same duration, the opposite direction, and a delta of 1.
    RVProgressAction* reverse() const override;
    void update(float time) override;

    ClipProgressDirection getDirection() const { return m_direction; }
    float getDelta() const { return m_delta; }
    float getStartX() const { return m_startX; }
    float getStartY() const { return m_startY; }
    /// The progress that `update` gives at that fraction of the duration, on the axis of the direction.
    float progressAt(float time) const;
    bool movesX() const;

private:
    ClipProgressDirection m_direction{};
    float m_delta = 0;
    float m_startX = 0;
    float m_startY = 0;
};

/// Moves the node by random offsets that grow to the full strength, and puts it back at the end.
class RV_ShakeAction : public engine::ActionInterval {
public:
    static RV_ShakeAction* create(float duration, float strength);
    static RV_ShakeAction* createActionByStrength(float duration, float strengthX, float strengthY);
    bool initWithDuration(float duration, float strengthX, float strengthY);

    void startWithTarget(engine::Node* target) override;
    void update(float time) override;
    void stop() override;
    RV_ShakeAction* clone() const override;

private:
    float m_startX = 0;
    float m_startY = 0;
    float m_strengthX = 0;
    float m_strengthY = 0;
};
