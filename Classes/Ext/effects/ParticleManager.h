// Particle effects from the particle files, textured from a sprite frame so that many effects share the particle
// sheets.
#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class Dictionary;
class ParticleSystem;
} // namespace engine

class ParticleManager {
public:
    static constexpr const char* kDefaultParticle = "defaultParticle";

    /// Loads the particle sheets once, or again when forced.
    static void initParticle(bool force);
    /// The effect of "particle/<name>.plist" (or of the description given), at the position; the default effect when
    /// the file or its texture is missing; null before `initParticle`. A count above 0 caps the particles.
    static engine::ParticleSystem* createParticle(const std::string& name, const engine::Vec2& position,
                                                  int maxParticles, engine::Dictionary* description);
    static engine::ParticleSystem* createCommonParticle();
    /// Whether the particle sheets were loaded in this run.
    static bool isReady();
};
