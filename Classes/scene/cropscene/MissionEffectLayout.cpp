/*
 * Loads the mission effects, starts their animation and lends the four effect nodes out. Each add
 * method passes its node to lend, which moves it under the caller's node; the members here still
 * refer to it, so it can be lent again elsewhere.
 */
#include "scene/cropscene/MissionEffectLayout.h"

#include "Ext/GUI/LayoutLoader.h"

#include "engine/layout/AnimationManager.h"

MissionEffectLayout::~MissionEffectLayout() = default;

bool MissionEffectLayout::init()
{
    if (!RvAnimNode::init() || !loadLayoutFile(kLayout, this, this)) {
        return false;
    }
    // A layout without the sequence still loads; it just isn't started here.
    if (engine::AnimationManager* manager = getAnimManager(); manager && manager->getSequenceId(kSequence) >= 0) {
        manager->runAnimationsForSequenceNamed(kSequence);
    }
    return true;
}

void MissionEffectLayout::onEnter()
{
    RvAnimNode::onEnter();
}

void MissionEffectLayout::onExit()
{
    RvAnimNode::onExit();
}

void MissionEffectLayout::bindLayout(LayoutBindings& bind)
{
    bind.member("m_bgEffNode", m_bgEffNode);
    bind.member("m_bgEffNode1", m_bgEffNode1);
    bind.member("m_headEffNode1", m_headEffNode1);
    bind.member("m_headEffNode2", m_headEffNode2);
}

void MissionEffectLayout::lend(engine::Node* effect, engine::Node* node)
{
    if (!effect || !node) {
        return;
    }
    // The extra reference keeps the effect alive between leaving its old parent and joining the
    // new one.
    const SafeObject<engine::Node> keep(effect);
    effect->removeFromParentAndCleanup(false);
    node->addChild(effect);
}

void MissionEffectLayout::addBgEffect(engine::Node* node)
{
    lend(m_bgEffNode, node);
    // Unlike the other three, this effect gets a fixed place in its new parent.
    if (m_bgEffNode && node) {
        m_bgEffNode->setPosition(kBgEffectX, kBgEffectY);
    }
}

void MissionEffectLayout::addBgEffect1(engine::Node* node)
{
    lend(m_bgEffNode1, node);
}

void MissionEffectLayout::addHeadBgEffect(engine::Node* node)
{
    lend(m_headEffNode1, node);
}

void MissionEffectLayout::addHeadEffect(engine::Node* node)
{
    lend(m_headEffNode2, node);
}
