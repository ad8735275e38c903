// What the HUD's extra files share: the particle batches that group the HUD's particles by blend function.
#pragma once

#include "Ext/SafeObject.h"

#include <vector>

namespace engine {
class Node;
class ParticleBatchNode;
class ParticleSystem;
} // namespace engine

namespace hud {

/// A batch for particles of any texture; null when none can be made.
engine::ParticleBatchNode* newParticleBatch();

/// Puts the particle into the most recently added batch of its blend function, or into a new batch added under
/// `holder` and appended to the list. False when there is no batch to put it in.
bool addToBatchOfBlend(std::vector<SafeObject<engine::ParticleBatchNode>>& batches, engine::Node* holder,
                       engine::ParticleSystem* particle);

} // namespace hud
