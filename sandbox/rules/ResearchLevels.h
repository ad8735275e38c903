#pragma once
// The player's research levels, as the research rules keep them and the login snapshot shows them.

#include "sandbox/Context.h"
#include "sandbox/Player.h"

#include <cstdint>
#include <map>

namespace sandbox {

/// Research line to level: what the research rules keep ("research" "levels"), else for a veteran the highest
/// level up to 3 that the table has of its first four lines.
std::map<int32_t, int32_t> researchLevels(const ServerAccess& ctx, const Player& p);

} // namespace sandbox
