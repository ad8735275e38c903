/*
 * Groups particle systems into batches by blend function, so that systems with equal blending are
 * drawn together. A particle joins a matching batch from the caller's list; failing that, a new
 * batch is put under the parent and added to the list for later particles.
 */
#include "scene/cropscene/CityParticleBatches.h"

#include "Ext/effects/ParticleManager.h"

#include "engine/effects/ParticleSystem.h"

namespace city_particles {

namespace {

bool sameBlend(const engine::BlendFunc& a, const engine::BlendFunc& b)
{
    return a.src == b.src && a.dst == b.dst;
}

} // namespace

void addToMatchingBatch(engine::ParticleSystem* particle, std::vector<SafeObject<engine::ParticleBatchNode>>& batches,
                        engine::Node* parent, bool newestFirst)
{
    if (!particle) {
        return;
    }
    const engine::BlendFunc& blend = particle->getBlendFunc();
    const auto matches = [&blend](const SafeObject<engine::ParticleBatchNode>& batch) {
        return batch && sameBlend(batch->getBlendFunc(), blend);
    };
    // The direction matters only when several batches in the list share a blend.
    if (newestFirst) {
        for (auto it = batches.rbegin(); it != batches.rend(); ++it) {
            if (matches(*it)) {
                (*it)->addChild(particle);
                return;
            }
        }
    } else {
        for (auto& batch : batches) {
            if (matches(batch)) {
                batch->addChild(particle);
                return;
            }
        }
    }
    // Without a parent a particle can still join an existing batch, but no new one is made for it.
    if (!parent) {
        return;
    }
    if (engine::ParticleBatchNode* batch = ParticleManager::createParticleBatch(particle)) {
        parent->addChild(batch);
        batch->addChild(particle);
        batches.emplace_back(batch);
        return;
    }
    // Before the particle sheets are loaded the system draws on its own.
    parent->addChild(particle);
}

} // namespace city_particles
