/*
 * Converts a grid position to a point on the server map by splitting each coordinate into a block
 * and a place within it, then adding that place's offset to the block's origin.
 */
#include "scene/world/WorldSceneConstants.h"

#include <cmath>
#include <limits>

namespace {

/// Truncation toward zero that saturates; not-a-number gives 0.
int wholeOf(float value)
{
    // Clamping comes before the cast, since casting an out-of-range value to int is undefined.
    constexpr double kLimit = std::numeric_limits<int>::max() / SERVER_BLOCK_POSITIONS;
    if (std::isnan(value)) {
        return 0;
    }
    const double whole = std::trunc(static_cast<double>(value));
    return static_cast<int>(whole > kLimit ? kLimit : (whole < -kLimit ? -kLimit : whole));
}

/// Floor division and its remainder, so that -1 lies in block -1 at position 2.
struct BlockPlace {
    int block = 0;
    int position = 0;
};

BlockPlace placeOf(int coordinate)
{
    // C++ division rounds toward zero: -4 gives block -1 and position -1, corrected below to block
    // -2 and position 2.
    int position = coordinate % SERVER_BLOCK_POSITIONS;
    int block = coordinate / SERVER_BLOCK_POSITIONS;
    if (position < 0) {
        position += SERVER_BLOCK_POSITIONS;
        block -= 1;
    }
    return {block, position};
}

} // namespace

engine::Vec2 serverMapPosition(const engine::Vec2& grid)
{
    const BlockPlace column = placeOf(wholeOf(grid.x));
    const BlockPlace row = placeOf(wholeOf(grid.y));
    // Grid (4, -1) takes entry 2 × 3 + 1 = 7 and lands at (900 + 250, -840 + 630) = (1150, -210).
    const engine::Vec2& offset =
        SERVER_PT_OFFSETS[static_cast<size_t>(row.position * SERVER_BLOCK_POSITIONS + column.position)];
    return {static_cast<float>(column.block) * SERVER_BLOCK_WIDTH + offset.x,
            static_cast<float>(row.block) * SERVER_BLOCK_HEIGHT + offset.y};
}
