/*
 * Loads one of two scaffold layouts and hands its parts to outside parents: matching pictures go
 * into a sprite batch node, particles into batches on a layer. While the layout loads,
 * onAssignMember gathers the marker nodes that doShowParticleHandle later reads. setNamePos has to
 * come before the particles, because it stores the offset and the layer they use. Since those
 * parts no longer hang under this node, doBuildDelete has to be called to take them out again.
 */
#include "scene/cropscene/MainCityBuildLayout.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "scene/cropscene/CityParticleBatches.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/layout/AnimationManager.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

namespace {

constexpr std::string_view kLumberPrefix = "m_famuNode";
constexpr std::string_view kMiningPrefix = "m_datieNode";

// Two texture objects count as one when they carry the same non-zero name, so pictures loaded
// through different objects can still join one batch. Name 0 matches nothing but the very same
// object, and a null on either side gives false.
bool sameTexture(const engine::Texture2D* a, const engine::Texture2D* b)
{
    return a != nullptr && b != nullptr && (a == b || (a->getName() != 0 && a->getName() == b->getName()));
}

} // namespace

MainCityBuildLayout* MainCityBuildLayout::create(int type)
{
    auto* node = new MainCityBuildLayout();
    if (!node->Node::init() || !node->initBuildLayout(type)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

std::string_view MainCityBuildLayout::layoutOfType(int type)
{
    return type == kLarge ? "TownBuildLarge" : "TownBuildSmall";
}

bool MainCityBuildLayout::initBuildLayout(int type)
{
    // The lists are emptied before the load because onAssignMember appends to them as the layout's
    // members are assigned.
    m_batchSprites.clear();
    m_famuNodes.clear();
    m_datieNodes.clear();
    m_rootNode = engine::Node::create();
    addChild(m_rootNode);
    loadLayoutFile(layoutOfType(type), m_rootNode, this);
    auto* controller = FunctionBuildingController::getInstance();
    if (auto* manager = getAnimManager()) {
        if (controller->playBuildFadeIn) {
            manager->runAnimationsForSequenceNamed("FadeIn");
        } else {
            manager->runAnimationsForSequenceNamed("Loop");
        }
    }
    // The flag plays the fade-in once, whether or not this layout has one.
    controller->playBuildFadeIn = false;
    setAnchorPoint({0, 0});
    return true;
}

bool MainCityBuildLayout::onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node)
{
    if (target != this) {
        return false;
    }
    if (memberName.starts_with(kLumberPrefix)) {
        m_famuNodes.emplace_back(node);
        return true;
    }
    if (memberName.starts_with(kMiningPrefix)) {
        m_datieNodes.emplace_back(node);
        return true;
    }
    return false;
}

void MainCityBuildLayout::setNamePos(int x, int y, engine::Layer* layer, engine::SpriteBatchNode* batchNode, int zBase)
{
    m_offsetX = x;
    m_offsetY = y;
    m_layer = layer;
    m_batchNode = batchNode;
    m_zBase = zBase;
    if (!m_rootNode || m_rootNode->getChildrenCount() == 0 || batchNode == nullptr) {
        return;
    }
    engine::Node* root = m_rootNode->getChildren().front();
    if (root->getChildrenCount() == 0) {
        return;
    }
    int number = 0;
    size_t index = 0;
    // The index moves on only past a child that stays, because taking a sprite out shifts the next
    // child into its place. With children A, B and C, of which A and B match, the index stays 0
    // for both and then steps past C.
    while (index < root->getChildrenCount()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(root->getChildren()[index]);
        if (sprite == nullptr || !sameTexture(sprite->getTexture(), batchNode->getTexture())) {
            ++index;
            continue;
        }
        // Holds a reference while the sprite has no parent; without it the removal could free the
        // sprite before the batch node takes it.
        SafeObject<engine::Sprite> kept(sprite);
        sprite->removeFromParentAndCleanup(false);
        sprite->getTexture()->setAntiAliasTexParameters();
        sprite->setPosition(sprite->getPosition() + engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
        // Each base has a band of 1000, and the layout's own order is kept inside it: zBase 3
        // gives 3200, 3201, 3202 and so on.
        batchNode->addChild(sprite, zBase * 1000 + number + kZLift);
        m_batchSprites.push_back(kept);
        ++number;
    }
}

void MainCityBuildLayout::doBuildDelete()
{
    if (m_layer != nullptr) {
        doHideParticleHandle();
    }
    for (auto& sprite : m_batchSprites) {
        // A sprite that has since left the batch node is not removed again; the list just lets go
        // of it.
        if (m_batchNode != nullptr && sprite->getParent() == m_batchNode) {
            m_batchNode->removeChild(sprite, true);
        }
    }
    m_batchSprites.clear();
}

void MainCityBuildLayout::doShowParticleHandle()
{
    const engine::Vec2 offset(static_cast<float>(m_offsetX), static_cast<float>(m_offsetY));
    const auto place = [this, &offset](const std::string& name, engine::Node* marker) {
        if (engine::ParticleSystem* particle = ParticleManager::createParticle(name, {0, 0}, 0, nullptr)) {
            // The particle is not a child of the marker, so the marker's position is shifted by
            // the same offset the pictures got in setNamePos.
            particle->setPosition(offset + marker->getPosition());
            addParticleToBatch(particle);
        }
    };
    for (auto& marker : m_famuNodes) {
        for (int i = 1; i <= 2; ++i) {
            place(fmt::format("CityLumbering_{}", i), marker);
        }
    }
    for (auto& marker : m_datieNodes) {
        for (int i = 1; i <= 3; ++i) {
            place(fmt::format("CityMining_{}", i), marker);
        }
    }
}

void MainCityBuildLayout::doHideParticleHandle()
{
    for (auto batch = m_particleBatches.rbegin(); batch != m_particleBatches.rend(); ++batch) {
        if (*batch && m_layer != nullptr) {
            m_layer->removeChild(*batch, true);
        }
    }
    m_particleBatches.clear();
}

void MainCityBuildLayout::addParticleToBatch(engine::ParticleSystem* particle)
{
    city_particles::addToMatchingBatch(particle, m_particleBatches, m_layer);
}
