// The wall of a player's city, kept as the player's "wall" feature: the defence the server last set (none until a
// repair or a fire-out sets one, when the snapshot gives the full defence of the wall's level), when it was set and
// when the last repair was, and until when the city burns.
#pragma once

#include "sandbox/Player.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace sandbox {
class ServerAccess;
}

namespace sandbox::city_wall {

/// The full defence of the player's wall: its level's "para2" with the research bonuses, flat (effect 344) and in
/// percent (effect 345).
int32_t fullDefence(const ServerAccess& ctx, const Player& p);
/// The defence a burning city loses in an hour ("world_fire2" k1).
double burnRate(const ServerAccess& ctx);

struct Wall {
    std::optional<int32_t> defence;
    /// When `defence` was set; the fire burns it down from then on.
    int32_t defenceTime = 0;
    int32_t lastDefenceTime = 0;
    int32_t fireEnd = 0;
};

/// The defence left at `now`: the set value (or the full one) less what the fire has burnt since it was set, at
/// `ratePerHour`, never below 0.
inline int32_t defenceAt(const Wall& wall, int32_t full, int64_t now, double ratePerHour)
{
    constexpr double kSecondsPerHour = 3600;
    const int32_t set = wall.defence.value_or(full);
    if (wall.defenceTime <= 0 || wall.fireEnd <= wall.defenceTime) {
        return set;
    }
    const double burning = static_cast<double>(std::min<int64_t>(now, wall.fireEnd) - wall.defenceTime);
    const auto burnt = static_cast<int64_t>(std::max(0.0, burning) * ratePerHour / kSecondsPerHour);
    return static_cast<int32_t>(std::max<int64_t>(0, set - burnt));
}

inline Wall load(const Player& p)
{
    Wall wall;
    const auto found = p.features.find("wall");
    if (found == p.features.end() || !found->second.is_object()) {
        return wall;
    }
    const nlohmann::json& j = found->second;
    if (j.contains("defence") && j["defence"].is_number_integer()) {
        wall.defence = j["defence"].get<int32_t>();
    }
    wall.defenceTime = j.value("defenceTime", 0);
    wall.lastDefenceTime = j.value("lastDefenceTime", 0);
    wall.fireEnd = j.value("fireEnd", 0);
    return wall;
}

inline void save(Player& p, const Wall& wall)
{
    nlohmann::json j = {
        {"defenceTime", wall.defenceTime}, {"lastDefenceTime", wall.lastDefenceTime}, {"fireEnd", wall.fireEnd}};
    if (wall.defence) {
        j["defence"] = *wall.defence;
    }
    p.features["wall"] = j;
}

} // namespace sandbox::city_wall
