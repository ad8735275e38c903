// Takes the player to a world position from a report: the camera moves there when the world map shows, else the
// world map opens there; every window closes.
#pragma once

#include <cstdint>

namespace mail_jump {

/// The scene id of the world map.
inline constexpr int kWorldScene = 11;

void toWorldIndex(int32_t index);

} // namespace mail_jump
