/*
 * Keeps an action's target between start and stop, and lets Speed play a wrapped action faster or
 * slower by scaling the time it is handed.
 */
#include "engine/actions/Action.h"

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Node.h"

namespace engine {

Action::~Action() = default;

void Action::startWithTarget(Node* target)
{
    m_originalTarget = m_target = target;
}

void Action::stop()
{
    // m_originalTarget stays set, so it still names the node after the stop.
    m_target = nullptr;
}

Speed::~Speed() = default;

bool Speed::init(ActionInterval* action, float speed)
{
    if (!action)
        return false;
    m_inner = action;
    m_speed = speed;
    return true;
}

Speed* Speed::clone() const
{
    return create(m_inner->clone(), m_speed);
}

Speed* Speed::reverse() const
{
    ActionInterval* reversed = m_inner->reverse();
    return reversed ? create(reversed, m_speed) : nullptr;
}

bool Speed::isDone() const
{
    return m_inner->isDone();
}

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop()
{
    m_inner->stop();
    Action::stop();
}

void Speed::step(float dt)
{
    // At speed 2, a dt of 0.5 advances the inner action by 1.0.
    m_inner->step(dt * m_speed);
}

} // namespace engine
