// Particle effects from the particle files, textured from a sprite frame so that many effects share the particle
// sheets and one batch node can draw them together.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/effects/ParticleSystem.h"

#include <string>

namespace engine {
class Dictionary;
class SpriteFrame;
} // namespace engine

/// A quad particle system whose texture is a sprite frame of a sheet rather than the image its description names.
class SelfParticle : public engine::Creatable<SelfParticle, engine::ParticleSystem> {
public:
    bool init() { return true; }
    /// Initialising from a description then leaves the texture alone.
    void setInit();
    void initTextureBySpriteFrame(engine::SpriteFrame* frame);
};

class ParticleManager {
public:
    static constexpr const char* kDefaultParticle = "defaultParticle";
    /// The frame whose texture particle batches draw with.
    static constexpr const char* kDefaultParticleFrame = "defaultParticle.png";
    static constexpr int kBatchCapacity = 500;

    /// Loads the particle sheets once, or again when forced.
    static void initParticle(bool force);
    /// The effect of "particle/<name>.plist" (or of the description given, whose count may change), at the position;
    /// the default effect at the origin when the file or its texture is missing; null before `initParticle`. A count
    /// above 0 caps the particles.
    static SelfParticle* createParticle(const std::string& name, const engine::Vec2& position, int maxParticles,
                                        engine::Dictionary* description);
    static SelfParticle* createCommonParticle();
    /// A batch node on the particle sheets' texture; null before `initParticle`.
    static engine::ParticleBatchNode* createParticleBatch(engine::ParticleSystem* unused);
    /// The effect of "<file>.plist" for the script bridge; null before `initParticle` or without a description. A
    /// texture that is no frame draws with the white placeholder.
    static SelfParticle* createParticleForLuation(const std::string& file);
    /// A plain particle system of "particle/<name>.plist", textured from its own image; needs no sheets.
    static engine::ParticleSystem* createBattleParticle(const std::string& name, float duration,
                                                        const engine::Vec2& position, bool removeWhenDone);
    /// Whether the particle sheets were loaded in this run.
    static bool isReady();
};
