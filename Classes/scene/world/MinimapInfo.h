// What the minimap marks: the player's own city, the alliance leader's and members' cities, the alliance's territory
// points, and the small fortresses with the alliance that holds each.
#pragma once

#include "engine/base/Ref.h"

#include <map>

class MinimapInfo : public engine::Creatable<MinimapInfo, engine::Ref> {
public:
    /// Marker flags of `m_memberPoints`.
    static constexpr int kMemberFlag = 1;
    static constexpr int kTerritoryFlag = 2;

    bool init() { return true; }

    /// Position index of the player's own city; 0 for none.
    int m_selfCityIndex = 0;
    /// Position index of the alliance leader's city; -1 when the server named none.
    int m_leaderPointIndex = -1;
    /// Member city or territory point index → marker flag.
    std::map<int, int> m_memberPoints;
    /// Fortress position index → the alliance that holds it (0 none).
    std::map<int, int> m_fortressOwners;
};
