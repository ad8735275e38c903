// An animal of the city map that the player can tap to loose an arrow at it.
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"

#include <vector>

namespace engine {
class Array;
class Layer;
class ParticleBatchNode;
class ParticleSystem;
class Sprite;
class SpriteBatchNode;
} // namespace engine

// A map animal that is both a layout node and a touch target; its pictures are drawn by the map's
// batch and not by the node itself.
class RvAnimal : public engine::Creatable<RvAnimal, RvAnimNode>, public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "Animal";
    // Seconds between the end of a tap and the arrow.
    static constexpr float kShotDelay = 0.1F;
    // Seconds after the arrow before another tap counts.
    static constexpr float kReloadSeconds = 0.2F;
    /// Where the archer stands on the city map.
    static constexpr float kArcherX = 2040;
    static constexpr float kArcherY = 1180;
    static constexpr int kArrowKind = 1;
    static constexpr std::string_view kArrowFrame = "jian_3.png";
    static constexpr float kLeafX = 170;
    static constexpr float kLeafY = 210;

    static RvAnimal* create(int index, int kind);
    ~RvAnimal() override;

    bool initAnimal(int index, int kind);
    // Meant for one call per animal: the marks are added to the layer and the sprites leave the
    // layout here.
    void setNamePos(int x, int y, engine::Layer* nameLayer, engine::SpriteBatchNode* batch, int order);
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void drowEffectSpr(int order, int count) {}

    void onShowParticle();
    void onHideParticle();
    void addParticleToBatch(engine::ParticleSystem* particle);
    // Call before dropping the animal, or its sprites and marks stay on the map.
    void onAnimalDelete();

    int getAnimalIndex() const { return m_animalIndex; }
    int getTouchWidth() const { return m_touchWidth; }
    int getTouchHeight() const { return m_touchHeight; }
    bool canClick() const { return m_canClick; }
    engine::Array* getSprites() const { return m_sprites; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void shoot();

    int m_touchWidth = 0;
    int m_touchHeight = 0;
    int m_animalIndex = 0;
    int m_posX = 0;
    int m_posY = 0;
    // False from an accepted tap until the reload has passed.
    bool m_canClick = true;
    // Neither this layer nor the batch is retained, so both must outlive the animal's use of them.
    engine::Layer* m_nameLayer = nullptr;
    engine::SpriteBatchNode* m_spriteBatch = nullptr;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Node> m_layoutNode;
    SafeObject<engine::Node> m_markNode;
    // Sits at the middle of the touch area, in map coordinates.
    SafeObject<engine::Node> m_centreMark;
    // The sprites moved into the batch, kept for their later removal.
    SafeObject<engine::Array> m_sprites;
    SafeObject<engine::Sprite> m_unusedSprite;
    // Emptied by onHideParticle, after which onShowParticle can start again.
    std::vector<SafeObject<engine::ParticleBatchNode>> m_particleBatches;
};
