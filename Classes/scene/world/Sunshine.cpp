/*
 * Hangs a particle effect on a named layout node, and keeps parallax children in step with a
 * moving map node. The layout is loaded with the node itself as binder, so onAssignMember can fill
 * in the effect. The parallax layer works at draw time: visit reads its grandparent's position and
 * scale and places the children before drawing them.
 */
#include "scene/world/Sunshine.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/effects/ParticleManager.h"

#include "engine/scene/Director.h"

bool Sunshine::init()
{
    if (!Node::init()) {
        return false;
    }
    return loadLayoutFile(kLayout, this, this) != nullptr;
}

bool Sunshine::onAssignMember(engine::Ref* /*target*/, std::string_view memberName, engine::Node* node)
{
    if (memberName != kParticle || !node) {
        return false;
    }
    engine::Node* particle = ParticleManager::createParticle(kParticle, engine::Vec2(0, 0), 0, nullptr);
    if (!particle) {
        return false;
    }
    node->addChild(particle);
    return true;
}

// With a screen 800 wide, position 500, scale 2, ratio 0.5 and offset 10, x becomes (100 / 2 + 10)
// * 0.5 + 10 = 40. A scale of 0 counts as 1, which avoids a division by zero.
engine::Vec2 RVCloudLayer::placeOf(const engine::Vec2& position, const engine::Vec2& scale, const engine::Vec2& ratio,
                                   const engine::Vec2& offset, const engine::Size& screen)
{
    const engine::Vec2 moved = position - engine::Vec2(screen.width / 2, screen.height / 2);
    const float sx = scale.x != 0 ? scale.x : 1;
    const float sy = scale.y != 0 ? scale.y : 1;
    // The offset counts before the ratio and again after it.
    return {(moved.x / sx + offset.x) * ratio.x + offset.x, (moved.y / sy + offset.y) * ratio.y + offset.y};
}

void RVCloudLayer::visit(engine::Renderer& renderer, const engine::Mat4& parentTransform, uint32_t parentFlags)
{
    engine::Node* parent = getParent();
    if (engine::Node* followed = parent ? parent->getParent() : nullptr) {
        const engine::Size screen = engine::Director::getInstance().getWinSize();
        const engine::Vec2 scale(followed->getScaleX(), followed->getScaleY());
        for (const engine::ParallaxEntry& entry : getParallaxEntries()) {
            entry.child->setPosition(placeOf(followed->getPosition(), scale, entry.ratio, entry.offset, screen));
        }
    }
    // Calls Node's visit directly, so the positions set above are the ones drawn. Without a
    // grandparent the children are drawn where they last stood.
    Node::visit(renderer, parentTransform, parentFlags);
}
