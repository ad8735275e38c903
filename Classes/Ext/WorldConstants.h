// The world map's shared constants: the tile offset of nodes placed on a tile, the language keys of march actions
// and resource tiles, and the researches proposed when every march is out.
#pragma once

#include "engine/base/Geometry.h"

#include <array>
#include <functional>
#include <map>
#include <string_view>

/// Nodes placed on a tile stand this far left of and below the tile's screen point.
inline constexpr engine::Size WORLD_TILE_OFFSET_SIZE{128.0F, 72.0F};

/// March action → language key. The march window shows "depart" (state 0) and "return" (state 2).
inline const std::map<std::string_view, std::string_view, std::less<>> MARCH_ACTION_TEXT_IDS = {
    {"collect", "108560"},
    {"camp", "108618"},
    {"depart", "200041"},
    {"return", "200047"},
};

/// The language key of a resource tile's name, by its resource type 0 to 5.
inline constexpr std::array<std::string_view, 6> RESOURCE_TILE_NAME_IDS = {"200103", "200104", "200105",
                                                                           "200106", "200107", "200108"};

/// Researches that raise the march count, in the order the game proposes them: the first without a level.
inline constexpr std::array<std::string_view, 4> PARADE_RESEARCH_IDS = {"731000", "731600", "733200", "734800"};
