#pragma once
// The world map's static helpers: the world-map clock, distances and march times, the path across the relic ground,
// march progress on the client clock, troops back home, and the kingdom list's layout.

#include "controller/world/WorldTypes.h"

#include "engine/base/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Ref;
} // namespace engine

class MarchInfo;
struct WorldCityInfo;

class GlobalUtil {
public:
    GlobalUtil() = delete;

    /// A sum of the local clock and the offset above this is in milliseconds.
    static constexpr double kMillisecondsFrom = 1e10;

    /// The local clock's whole seconds.
    static double localWholeSeconds();
    /// The world-map time in whole seconds: the local clock plus the store's offset.
    static double getTime();

    /// The Euclidean distance between two world positions; the flags do not change it.
    static double getDistanceHandle(const engine::Vec2& a, const engine::Vec2& b, bool firstBig, bool secondBig,
                                    bool secondThrone);
    /// From the player's own city to the tile (at its anchor when it has one).
    static double getDistanceHandle(const WorldCityInfo& tile);
    static double getDistanceHandle(const WorldCityInfo& a, const WorldCityInfo& b);

    /// March seconds for a distance, rounded up.
    static double getDistanceTime(double distance, WORLD_CITY_TYPE type, MARCH_METHOD_TYPE method, float speedFactor);
    /// March seconds of the straight stretch between two indexes, truncated.
    static int getDistanceTimeHelper(uint32_t from, uint32_t to, WORLD_CITY_TYPE type, MARCH_METHOD_TYPE method,
                                     int speedFactor);
    /// March seconds between two indexes, the black-earth stretch at its own rate.
    static double getDistanceTime(int32_t from, int32_t to, WORLD_CITY_TYPE type, MARCH_METHOD_TYPE method);
    /// The path from start to end broken where it crosses the relic ground, in map pixels.
    static std::vector<engine::Vec2> getCrossPointAtRelicGroundHandle(const engine::Vec2& start,
                                                                      const engine::Vec2& end);
    /// index + server × 10000000, summed in 64 bits.
    static double getFavoriteKeyString(int32_t index, int32_t server);

    /// Turns marches home and tells whether one has arrived and must be removed.
    static bool checkMarchProcess(MarchInfo& march, float dt);
    /// Applies the troop and resource refresh: free soldiers, returning generals, gold.
    static void dealGlobalTroopsBack(engine::Ref* reply);

    /// Appends the kingdoms of the reply to the store's kingdom list, each with its place on the kingdom map.
    static void parseServerListHandle(engine::Ref* reply);

    /// The world scene's map pixel point of a world position; none while no world scene converts.
    static std::optional<engine::Vec2> mapPixelOf(const engine::Vec2& position);
};
