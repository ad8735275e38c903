// Battles of the player's alliance as the server sends them, read by the client's own parser, for the gallery.
#pragma once

#include "model/UnionTeamDataInfo.h"

#include <utility>
#include <vector>

namespace host::alliance_battles {

/// One march of a battle: its owner, when it arrives from now, its state and its soldiers.
struct Team {
    const char* uid;
    const char* name;
    int pic;
    int arrivesIn;
    int state;
    std::vector<std::pair<int, int>> army;
};

/// A rally of the alliance when `rally`, else a single attack; on the defending side when `defending`. The first
/// attacker leads, the first defender is the target and the others reinforce it.
UnionTeamDataInfo* battle(int id, bool rally, bool defending, const std::vector<Team>& attackers,
                          const std::vector<Team>& defenders, int waitIn, int marchIn);

} // namespace host::alliance_battles
