#pragma once
// The world-map controller: positions of the 1501 × 3001 tile map.

#include "engine/base/Geometry.h"

#include <cstdint>

class WorldNewManager {
public:
    static constexpr uint32_t kMapWidth = 1501;
    static constexpr uint32_t kMapHeight = 3001;
    /// Indices from this one on lie beyond the map.
    static constexpr uint32_t kIndexLimit = 4504502;

    static WorldNewManager* getInstance();

    /// The tile (index mod 1501, index div 1501); (1, 1) for 0 or an index beyond the map.
    static engine::Vec2 getCityPosByCityIndex(uint32_t index);

private:
    WorldNewManager() = default;
};
