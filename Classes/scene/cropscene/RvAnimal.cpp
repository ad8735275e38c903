/*
 * Puts one tappable animal on the city map. The create method builds the node and measures its
 * touch area; setNamePos then places it and hands its sprites and marks over to the map's own
 * batch and layer; a finished tap looses one arrow at its middle. Since those sprites and marks no
 * longer hang under this node, the animal keeps references to them, and onAnimalDelete has to be
 * called to take them off the map. setNamePos relies on nodes made by initAnimal, so it can't come
 * first.
 */
#include "scene/cropscene/RvAnimal.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/effects/ParticleManager.h"
#include "scene/battle/BasicsSkill.h"
#include "scene/cropscene/CityParticleBatches.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <vector>

// Returns an autoreleased animal, or null when initAnimal fails; a caller that wants to keep it
// must add it to a parent or retain it.
RvAnimal* RvAnimal::create(int index, int kind)
{
    auto* animal = new RvAnimal();
    if (!animal->initAnimal(index, kind)) {
        delete animal;
        return nullptr;
    }
    animal->autorelease();
    return animal;
}

RvAnimal::~RvAnimal() = default;

bool RvAnimal::initAnimal(int index, int /*kind*/)
{
    if (!RvAnimNode::init()) {
        return false;
    }
    m_animalIndex = index;
    m_sprites = engine::Array::create();
    m_layoutNode = engine::Node::create();
    addChild(m_layoutNode);
    loadLayoutFile(kLayout, m_layoutNode, this);
    // Without a touch node in the layout both sizes stay 0 and onTouchBegan refuses each touch, so
    // the animal is shown but can't be shot.
    if (m_touchNode) {
        const engine::Vec2 place = m_touchNode->getPosition();
        const engine::Size size = m_touchNode->getContentSize();
        // Twice the distance from the origin to the node's far edge, taking its position as its
        // middle: a node 100 wide at scale 1 and x 10 gives (50 + 10) * 2 = 120.
        m_touchWidth = static_cast<int>((size.width * m_touchNode->getScaleX() / 2 + place.x) * 2);
        m_touchHeight = static_cast<int>((size.height * m_touchNode->getScaleY() / 2 + place.y) * 2);
    }
    setContentSize({static_cast<float>(m_touchWidth), static_cast<float>(m_touchHeight)});
    setAnchorPoint({0, 0});
    m_unusedSprite = engine::Sprite::create();
    m_markNode = engine::Node::create();
    m_centreMark = engine::Node::create();
    return true;
}

void RvAnimal::bindLayout(LayoutBindings& bind)
{
    bind.member("m_touchNode", m_touchNode);
}

void RvAnimal::setNamePos(int x, int y, engine::Layer* nameLayer, engine::SpriteBatchNode* batch, int order)
{
    m_posX = x;
    m_posY = y;
    setPosition(static_cast<float>(x), static_cast<float>(y));
    m_nameLayer = nameLayer;
    m_spriteBatch = batch;
    m_markNode->setPosition(static_cast<float>(x), static_cast<float>(y));
    m_centreMark->setPosition(static_cast<float>(m_touchWidth / 2 + x), static_cast<float>(m_touchHeight / 2 + y));
    if (m_nameLayer) {
        m_nameLayer->addChild(m_markNode);
        m_nameLayer->addChild(m_centreMark);
    }

    int k = 0;
    // The sprites are looked for two levels down, under the first child of the loaded layout's
    // root; a layout of another shape simply moves nothing.
    const auto& top = m_layoutNode->getChildren();
    engine::Node* root = top.empty() ? nullptr : top.front();
    engine::Node* body = root && !root->getChildren().empty() ? root->getChildren().front() : nullptr;
    if (body && !body->getChildren().empty() && m_spriteBatch) {
        // The picture's sprites move into the map's batch, so that every animal draws in one call.
        const std::vector<engine::Node*> children(body->getChildren().begin(), body->getChildren().end());
        // The loop walks a copy because taking a sprite from its parent changes the child list
        // being read.
        for (engine::Node* child : children) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (!sprite) {
                continue;
            }
            // Holds the sprite while it has no parent; without this reference, leaving the old
            // parent could free it before the batch takes it.
            const SafeObject<engine::Sprite> keep(sprite);
            sprite->removeFromParentAndCleanup(false);
            if (engine::Texture2D* texture = sprite->getTexture()) {
                texture->setAntiAliasTexParameters();
            }
            // The batch works in map coordinates, so the animal's own place is added to the
            // sprite's place inside it.
            sprite->setPosition(sprite->getPosition() + engine::Vec2{static_cast<float>(x), static_cast<float>(y)});
            m_spriteBatch->addChild(sprite);
            m_sprites->addObject(sprite);
            // Each animal gets a band of 1000 depths, with its sprites in layout order: order 2
            // and k 3 give 2003. Bands stay apart as long as an animal has no more than 1000
            // sprites.
            sprite->setZOrder(order * 1000 + k);
            ++k;
        }
    }
    drowEffectSpr(order, k);
}

bool RvAnimal::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return m_touchNode && isNodeContainTouch(m_touchNode, touch);
}

void RvAnimal::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    if (!m_canClick) {
        return;
    }
    // Blocks further taps until shoot sets the flag again, 0.1 s of delay plus 0.2 s of reload
    // later, so about 0.3 s in all.
    m_canClick = false;
    runAction(engine::Sequence::create(engine::DelayTime::create(kShotDelay),
                                       engine::CallFunc::create(this, &RvAnimal::shoot)));
}

void RvAnimal::shoot()
{
    const engine::Vec2 from{kArcherX, kArcherY};
    // The same middle point as m_centreMark: an animal at x 100 with a touch width of 120 is aimed
    // at x 160.
    const engine::Vec2 to{static_cast<float>(m_posX + m_touchWidth / 2),
                          static_cast<float>(m_posY + m_touchHeight / 2)};
    bowArrow::create(m_spriteBatch, from, to, kArrowKind, std::string(kArrowFrame));
    runAction(engine::Sequence::create(engine::DelayTime::create(kReloadSeconds),
                                       engine::CallFunc::create([this] { m_canClick = true; })));
}

void RvAnimal::onShowParticle()
{
    engine::ParticleSystem* leaf = ParticleManager::createParticle(
        "Leaf", {static_cast<float>(m_posX) + kLeafX, static_cast<float>(m_posY) + kLeafY}, 0, nullptr);
    if (leaf) {
        addParticleToBatch(leaf);
    }
}

void RvAnimal::addParticleToBatch(engine::ParticleSystem* particle)
{
    city_particles::addToMatchingBatch(particle, m_particleBatches, m_nameLayer, false);
}

void RvAnimal::onHideParticle()
{
    for (auto& batch : m_particleBatches) {
        if (batch) {
            batch->removeFromParentAndCleanup(true);
        }
    }
    m_particleBatches.clear();
}

// Undoes what setNamePos and onShowParticle put on the map, but leaves this node itself to its
// parent. The list is emptied only after the loop, since it is what still leads to the sprites.
void RvAnimal::onAnimalDelete()
{
    m_markNode->removeFromParentAndCleanup(true);
    m_centreMark->removeFromParentAndCleanup(true);
    onHideParticle();
    for (const auto& object : *m_sprites) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(object.get())) {
            sprite->removeFromParentAndCleanup(true);
        }
    }
    m_sprites->removeAllObjects();
}
