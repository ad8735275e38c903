#pragma once
// The world-map controller: positions of the 1501 × 3001 tile map, and the marches in sight.

#include "model/MarchInfo.h"

#include "engine/base/Geometry.h"

#include <cstdint>
#include <map>
#include <string>

class WorldNewManager {
public:
    static constexpr uint32_t kMapWidth = 1501;
    static constexpr uint32_t kMapHeight = 3001;
    /// Indices from this one on lie beyond the map.
    static constexpr uint32_t kIndexLimit = 4504502;

    static WorldNewManager* getInstance();

    /// The tile (index mod 1501, index div 1501); (1, 1) for 0 or an index beyond the map.
    static engine::Vec2 getCityPosByCityIndex(uint32_t index);
    /// x + y × 1501 for a position on the map (both taken as whole numbers); 0 otherwise.
    static uint32_t getCityIndexByCityPos(const engine::Vec2& position);
    /// The "type" of the first "special_city" row at that position index; -1 when none is, or without the table.
    static int32_t getSpecialCityTypeByCityIndex(int32_t index);

    /// Every march in sight, own and foreign, by march id.
    std::map<std::string, MarchInfo> marches;

private:
    WorldNewManager() = default;
};
