// The world map's kinds of tile, march method, world activity and client push, as the wire and the tables number them.
#pragma once

#include "RequestOperations.h"

#include <cstdint>

/// The kind of a world tile ("t").
enum WORLD_CITY_TYPE : int32_t {
    WORLD_CITY_BLANK = 0,
    /// A city of four tiles around its anchor.
    WORLD_CITY_BIG = 1,
    WORLD_CITY_SMALL = 2,
    WORLD_CITY_RESOURCE = 3,
    WORLD_CITY_CAMP = 4,
    WORLD_CITY_MONSTER = 5,
    WORLD_CITY_THRONE = 8,
    WORLD_CITY_SMALL_NPC = 11,
};

/// The kind of a batched map item of the world scene (0 to 52); with a tile's position index it makes the item's
/// batch tag.
using BatchTagType = int;

/// How a march is timed.
enum MARCH_METHOD_TYPE : int32_t {
    MARCH_METHOD_NORMAL = 1,
    MARCH_METHOD_SCOUT = 2,
};

/// A world activity; 0 is the king war.
enum WORLD_ACT_TYPE : int32_t {
    WORLD_ACT_KING_WAR = 0,
};

/// The state of a world activity; kNew for an entry just created.
enum class WORLD_ACT_STATE : int32_t {
    kNew = 0,
    kNotRunning = 2,
    kRunning = 3,
};

/// The number a state is kept as.
constexpr int32_t operator+(WORLD_ACT_STATE state)
{
    return static_cast<int32_t>(state);
}

/// What the client asks the server to push (request 1062).
enum ClientWorldPushType : int32_t {
    CLIENT_WORLD_PUSH_ENEMY_REPORTS = 31,
};

/// The march types of the stage challenges (besides those of `MarchType`), which take no march slot.
namespace challenge_march {
inline constexpr int32_t kCommit = 1000;
inline constexpr int32_t kFight = 1001;
} // namespace challenge_march
