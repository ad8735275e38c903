/*
 * Takes an animated node out of its parent once its layout's animation completes. The request
 * lives in m_autoDelete and is registered with the manager again on each onEnter, so it survives
 * leaving and re-entering the stage.
 */
#include "Ext/GUI/RvAnimNode.h"

#include "engine/layout/AnimationManager.h"

void RvAnimNode::autoDeleteAfterComplete()
{
    // Without a manager the request is dropped, not kept for a layout loaded later.
    m_autoDelete = m_animManager != nullptr;
    armAutoDelete();
}

void RvAnimNode::armAutoDelete()
{
    if (m_autoDelete && m_animManager) {
        m_animManager->setAnimationCompletedCallback(this, &RvAnimNode::removeSelf);
    }
}

void RvAnimNode::onEnter()
{
    engine::Node::onEnter();
    armAutoDelete();
}

void RvAnimNode::onExit()
{
    // The manager holds its callback's target: a parked request breaks the cycle through the layout's nodes.
    if (m_autoDelete && m_animManager) {
        m_animManager->clearAnimationCompletedCallback();
    }
    engine::Node::onExit();
}

void RvAnimNode::removeSelf()
{
    // Cleared first, so an onExit caused by the removal leaves the manager alone.
    m_autoDelete = false;
    if (m_animManager) {
        m_animManager->clearAnimationCompletedCallback();
    }
    if (engine::Node* parent = getEngineParent()) {
        parent->removeChild(this);
    }
}
