// The world scenes' shared constants: where the kingdoms of a 3 × 3 block lie on the server map, and the title
// colour of the tile panel's buttons.
#pragma once

#include "Ext/WorldConstants.h"

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <array>

/// The offset of each kingdom position from its block's origin, by (row mod 3) × 3 + (col mod 3).
inline constexpr std::array<engine::Vec2, 9> SERVER_PT_OFFSETS = {{
    {110, 100},
    {400, 180},
    {580, 40},
    {80, 400},
    {340, 370},
    {620, 480},
    {-90, 610},
    {250, 630},
    {500, 750},
}};

/// A block of the server map holds 3 × 3 kingdom positions.
inline constexpr int SERVER_BLOCK_POSITIONS = 3;
inline constexpr float SERVER_BLOCK_WIDTH = 900.0F;
inline constexpr float SERVER_BLOCK_HEIGHT = 840.0F;

/// The server-map position of a kingdom's grid position (column, row), both truncated toward zero. A negative
/// coordinate takes the non-negative remainder within its block, so that the offset always exists.
engine::Vec2 serverMapPosition(const engine::Vec2& grid);

/// The title colour of the world tile panel's action buttons, in every control state.
inline constexpr engine::Color3B TILE_BTN_TITLE_COLOR{255, 255, 255};
