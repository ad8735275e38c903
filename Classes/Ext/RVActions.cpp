/*
 * Drives two timed effects from the fraction of the duration that update receives. Each action
 * records the target's starting state in startWithTarget and computes every frame from that record
 * rather than from the previous frame, so errors and offsets do not add up.
 */
#include "Ext/RVActions.h"

#include "Ext/GUI/CutNode.h"

#include "engine/scene/Node.h"

#include <cstdlib>

namespace {

constexpr float kFullDelta = 1.0F;
/// The 48-bit generator's results lie below 2 to the power 31.
constexpr double kRandomRange = 2147483648.0;

float uniform(float low, float high)
{
    // Maps the generator's value linearly: for -4 to 4, a draw at half the range gives 0.
    return low + (high - low) * static_cast<float>(static_cast<double>(lrand48()) / kRandomRange);
}

} // namespace

RVProgressAction* RVProgressAction::create(float duration, ClipProgressDirection direction, float delta)
{
    auto* action = new RVProgressAction();
    if (!action->init_with_direction(duration, direction, delta)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool RVProgressAction::init_with_direction(float duration, ClipProgressDirection direction, float delta)
{
    if (!initWithDuration(duration)) {
        return false;
    }
    m_direction = direction;
    m_delta = delta;
    m_startX = 0;
    m_startY = 0;
    return true;
}

bool RVProgressAction::movesX() const
{
    return static_cast<int>(m_direction) == 1 || static_cast<int>(m_direction) == -1;
}

void RVProgressAction::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    // On a target of another type the action still runs for its duration but changes nothing.
    auto* sprite = dynamic_cast<CutSprite*>(target);
    if (!sprite) {
        return;
    }
    sprite->setProgressDirection(m_direction);
    // A full delta keeps the start at 0, so the progress runs from 0 to 1 whatever the sprite
    // showed before.
    if (m_delta < kFullDelta) {
        m_startX = sprite->getProgressX();
        m_startY = sprite->getProgressY();
    }
}

float RVProgressAction::progressAt(float time) const
{
    // With a delta of 0.25 and a start of 0.5, the progress at time 0.4 is 0.6.
    return time * m_delta + (movesX() ? m_startX : m_startY);
}

void RVProgressAction::update(float time)
{
    auto* sprite = dynamic_cast<CutSprite*>(getTarget());
    if (!sprite) {
        return;
    }
    if (movesX()) {
        sprite->setProgressX(progressAt(time));
    } else {
        sprite->setProgressY(progressAt(time));
    }
}

RVProgressAction* RVProgressAction::clone() const
{
    return create(getDuration(), m_direction, m_delta);
}

RVProgressAction* RVProgressAction::reverse() const
{
    // Negating the value swaps 1 and -1, so a direction along x stays on x.
    return create(getDuration(), static_cast<ClipProgressDirection>(-static_cast<int>(m_direction)), kFullDelta);
}

RV_ShakeAction* RV_ShakeAction::create(float duration, float strength)
{
    return createActionByStrength(duration, strength, strength);
}

RV_ShakeAction* RV_ShakeAction::createActionByStrength(float duration, float strengthX, float strengthY)
{
    auto* action = new RV_ShakeAction();
    if (!action->initWithDuration(duration, strengthX, strengthY)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool RV_ShakeAction::initWithDuration(float duration, float strengthX, float strengthY)
{
    if (!engine::ActionInterval::initWithDuration(duration)) {
        return false;
    }
    m_strengthX = strengthX;
    m_strengthY = strengthY;
    return true;
}

void RV_ShakeAction::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    // This is the resting place for the whole shake; a move made by other code meanwhile is
    // overwritten by update and stop.
    m_startX = target->getPositionX();
    m_startY = target->getPositionY();
}

void RV_ShakeAction::update(float time)
{
    // Each update draws new offsets, and the time factor widens them: a strength of 10 allows up
    // to 5 either way at half time.
    const float dx = uniform(-m_strengthX, m_strengthX) * time;
    const float dy = uniform(-m_strengthY, m_strengthY) * time;
    if (engine::Node* target = getTarget()) {
        target->setPosition(m_startX + dx, m_startY + dy);
    }
}

void RV_ShakeAction::stop()
{
    // The last offset is random, so the node is put back here, before the base class ends the
    // action; this also covers a shake stopped early.
    if (engine::Node* target = getTarget()) {
        target->setPosition(m_startX, m_startY);
    }
    engine::ActionInterval::stop();
}

RV_ShakeAction* RV_ShakeAction::clone() const
{
    return createActionByStrength(getDuration(), m_strengthX, m_strengthY);
}
