#pragma once
// The production boosts of the resource buildings, as the boost rules keep them, for every answer that lists a
// building.
#include "sandbox/Player.h"

#include <cstdint>

namespace sandbox::boosts {

/// The end of the building's production boost; 0 when it never had one.
int64_t productionBoostEnd(const Player& player, int32_t buildingId);

} // namespace sandbox::boosts
