#pragma once
// A city's power and its parts, as the power reply and the login snapshot give them.

#include "DsePower.pb.h"

namespace sandbox {

class ServerAccess;
struct Player;

DsePower cityPowerOf(const ServerAccess& ctx, const Player& p);

/// The record of a profile or the snapshot holds 32-bit figures.
int32_t narrowPower(int64_t value);

} // namespace sandbox
