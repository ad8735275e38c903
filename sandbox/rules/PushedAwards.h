#pragma once
// The awards that activities hand a player outside the reply flow, kept in the player's "pushedAwards" feature. The
// login snapshot lists them all at every login: taking one in the game is local and tells the server nothing.

#include "sandbox/Player.h"

#include <string>
#include <vector>

namespace sandbox::awards {

struct PushedAward {
    std::string actId;
    std::string title;
    std::string contents;
    std::string reward;
};

/// Adds an award to the player's list (a test control, and what an activity's end would do).
void offer(Player& player, const PushedAward& award);
/// The player's awards, in the order they were offered.
std::vector<PushedAward> offered(const Player& player);

} // namespace sandbox::awards
