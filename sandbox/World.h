#pragma once
// Everything the sandbox remembers: the accounts it has handed out and their players.

#include "sandbox/Player.h"

#include <cstdint>
#include <map>
#include <string>

namespace sandbox {

struct World {
    /// Platform account id -> game user id.
    std::map<std::string, std::string> accounts;
    /// Game user id -> player.
    std::map<std::string, Player> players;
    /// The last game user id handed out; ids count up from here.
    int64_t lastUid = 0;
    /// State of later features that is not a single player's, under each feature's own name.
    std::map<std::string, nlohmann::json> features;

    Player* player(const std::string& uid);
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(World, accounts, players, lastUid, features)

} // namespace sandbox
