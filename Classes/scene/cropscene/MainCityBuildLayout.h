// The construction scaffold of a slot building: one of two layouts, whose pictures join the city's shared batch node,
// with lumbering and mining particles on its marker nodes.
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include <string_view>
#include <vector>

namespace engine {
class Layer;
class ParticleBatchNode;
class ParticleSystem;
class SpriteBatchNode;
class Sprite;
} // namespace engine

class MainCityBuildLayout : public RvAnimNode {
public:
    /// The kind that loads "TownBuildLarge"; every other kind loads "TownBuildSmall".
    static constexpr int kLarge = 1;
    /// Scaffold pictures draw above the building's own.
    static constexpr int kZLift = 200;

    static MainCityBuildLayout* create(int type);
    bool initBuildLayout(int type);

    /// Moves the pictures of the layout's root that share the batch node's texture into it.
    void setNamePos(int x, int y, engine::Layer* layer, engine::SpriteBatchNode* batchNode, int zBase);
    /// Takes the particles and pictures placed outside the scaffold back out.
    void doBuildDelete();
    void doShowParticleHandle();
    void doHideParticleHandle();
    void addParticleToBatch(engine::ParticleSystem* particle);

    bool onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node) override;

    /// The layout file of a kind.
    static std::string_view layoutOfType(int type);
    const std::vector<SafeObject<engine::Sprite>>& getBatchSprites() const { return m_batchSprites; }
    const std::vector<SafeObject<engine::Node>>& getFamuNodes() const { return m_famuNodes; }
    const std::vector<SafeObject<engine::Node>>& getDatieNodes() const { return m_datieNodes; }
    const std::vector<SafeObject<engine::ParticleBatchNode>>& getParticleBatches() const { return m_particleBatches; }
    engine::Node* getRootNode() const { return m_rootNode; }

private:
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_zBase = 0;
    engine::Layer* m_layer = nullptr;
    engine::SpriteBatchNode* m_batchNode = nullptr;
    SafeObject<engine::Node> m_rootNode;
    std::vector<SafeObject<engine::Sprite>> m_batchSprites;
    std::vector<SafeObject<engine::Node>> m_famuNodes;
    std::vector<SafeObject<engine::Node>> m_datieNodes;
    std::vector<SafeObject<engine::ParticleBatchNode>> m_particleBatches;
};
