/*
 * Takes a place at the director's touch dispatcher in onEnter, gives it up in onExit, and passes
 * the touches that arrive in between to handlers. The m_registered flag keeps adding and removing
 * in pairs, so repeating either call has no effect. In each phase a raw handler, if set, replaces
 * both the rectangle test and the inside handler of that phase.
 */
#include "Ext/RVButtonNode.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

RVUsualMeths::RVButtonNode::~RVButtonNode()
{
    // Does nothing when onExit has already unregistered the node; otherwise the dispatcher is told
    // before the object is gone.
    unregisterTouch();
}

bool RVUsualMeths::RVButtonNode::init(const engine::Size& touchSize)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_touchSize = touchSize;
    return true;
}

void RVUsualMeths::RVButtonNode::registerTouch()
{
    if (m_registered) {
        return;
    }
    if (engine::TouchDispatcher* dispatcher = engine::Director::getInstance().getTouchDispatcher()) {
        // Priority and swallow flag are handed over only here, which is why their setters register
        // again after a change. Without a dispatcher the flag stays false, so a later call tries
        // again.
        dispatcher->addTargetedDelegate(this, m_priority, m_swallow);
        m_registered = true;
    }
}

void RVUsualMeths::RVButtonNode::unregisterTouch()
{
    if (!m_registered) {
        return;
    }
    if (engine::TouchDispatcher* dispatcher = engine::Director::getInstance().getTouchDispatcher()) {
        dispatcher->removeDelegate(this);
    }
    m_registered = false;
}

void RVUsualMeths::RVButtonNode::resetTouch()
{
    unregisterTouch();
    registerTouch();
}

void RVUsualMeths::RVButtonNode::setSwallow(bool swallow)
{
    if (swallow == m_swallow) {
        return;
    }
    m_swallow = swallow;
    resetTouch();
}

void RVUsualMeths::RVButtonNode::setPriority(int priority)
{
    if (priority == m_priority) {
        return;
    }
    m_priority = priority;
    resetTouch();
}

void RVUsualMeths::RVButtonNode::onEnter()
{
    engine::Node::onEnter();
    registerTouch();
}

void RVUsualMeths::RVButtonNode::onExit()
{
    unregisterTouch();
    engine::Node::onExit();
}

bool RVUsualMeths::RVButtonNode::isTouchInNode(engine::Touch* touch) const
{
    const engine::Node* parent = getParent();
    if (!parent || !touch) {
        return false;
    }
    const engine::Vec2 p = parent->convertTouchToNodeSpace(touch->getLocation());
    const engine::Vec2& c = getPosition();
    const float halfWidth = m_touchSize.width / 2;
    const float halfHeight = m_touchSize.height / 2;
    // With a touch size of 100 by 40 at position (200, 100), x must lie between 150 and 250 and y
    // between 80 and 120; a touch at x = 150 exactly is outside.
    return c.x - halfWidth < p.x && p.x < c.x + halfWidth && c.y - halfHeight < p.y && p.y < c.y + halfHeight;
}

bool RVUsualMeths::RVButtonNode::onTouchBegan(engine::Touch* touch, engine::TouchEvent* event)
{
    if (m_touchBegan) {
        return m_touchBegan(this, touch, event);
    }
    if (!isTouchInNode(touch)) {
        return false;
    }
    // Reached only for a touch inside, hence the constant true; the touch is claimed even when no
    // handler is set.
    if (m_doBegin) {
        m_doBegin(true);
    }
    return true;
}

void RVUsualMeths::RVButtonNode::onTouchMoved(engine::Touch* touch, engine::TouchEvent* event)
{
    if (m_touchMoved) {
        m_touchMoved(this, touch, event);
    } else if (m_doMove) {
        m_doMove(isTouchInNode(touch));
    }
}

void RVUsualMeths::RVButtonNode::onTouchEnded(engine::Touch* touch, engine::TouchEvent* event)
{
    if (m_touchEnded) {
        m_touchEnded(this, touch, event);
    } else if (m_doEnd) {
        m_doEnd(isTouchInNode(touch));
    }
}

void RVUsualMeths::RVButtonNode::onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event)
{
    if (m_touchCancelled) {
        m_touchCancelled(this, touch, event);
    } else if (m_doCancel) {
        m_doCancel(isTouchInNode(touch));
    }
}
