#include "Ext/GUI/RvAnimNode.h"

#include "engine/layout/AnimationManager.h"

void RvAnimNode::autoDeleteAfterComplete()
{
    if (m_animManager) {
        m_animManager->setAnimationCompletedCallback(this, &RvAnimNode::removeSelf);
    }
}

void RvAnimNode::removeSelf()
{
    if (m_animManager) {
        m_animManager->clearAnimationCompletedCallback();
    }
    if (engine::Node* parent = getEngineParent()) {
        parent->removeChild(this);
    }
}
