// The city's particle effects draw through particle batch nodes, one per blend function, so that a whole effect is
// one draw call.
#pragma once

#include "Ext/SafeObject.h"

#include <vector>

namespace engine {
class Node;
class ParticleBatchNode;
class ParticleSystem;
} // namespace engine

namespace city_particles {

/// Puts the particle system into the most recent batch of the list with the same blend factors; without one, into a
/// new batch added to the parent and appended to the list. A null system does nothing; without a parent (or a
/// batch to make) the system goes straight into the parent, or nowhere.
void addToMatchingBatch(engine::ParticleSystem* particle, std::vector<SafeObject<engine::ParticleBatchNode>>& batches,
                        engine::Node* parent, bool newestFirst = true);

} // namespace city_particles
