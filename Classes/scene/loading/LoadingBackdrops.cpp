/*
 * Builds the loading screen's backdrop from a layout, creating a particle effect for each member
 * the loader assigns to it, and its logo from a single sprite.
 */
#include "scene/loading/LoadingBackdrops.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVReloadRes.h"
#include "Ext/effects/ParticleManager.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Sprite.h"

bool LoadingBg::init()
{
    return loadLayoutFile(kLayout, this, this) != nullptr;
}

bool LoadingBg::onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node)
{
    // Declines names that belong to another target, or that come without a node to carry an
    // effect.
    if (target != this || !node) {
        return false;
    }
    engine::ParticleSystem* effect = ParticleManager::createParticle(std::string(memberName), {}, 0, nullptr);
    if (!effect) {
        return false;
    }
    // The node tree owns the effect from here on.
    node->addChild(effect);
    return true;
}

void LoadingBg::bindLayout(LayoutBindings& bind)
{
    bind.handler("OpenEnd", this, &LoadingBg::onOpenEnd);
}

bool LoadingLogo::init()
{
    addChild(RVReloadRes::create_sprite(kLogoFrame));
    return true;
}

void LoadingLogo::bindLayout(LayoutBindings& bind)
{
    bind.member("logo_fire", m_logoFire);
}
