#pragma once
// The boosts that state items start, as the item rules keep them, for the other replies that list timed states.
#include "sandbox/Player.h"

#include "ExBaseData.pb.h"

#include <google/protobuf/repeated_ptr_field.h>

#include <cstdint>

namespace sandbox::boosts {

/// Adds a timed state for each boost of the player still running at `now`, as the login snapshot lists them.
void addRunning(const Player& player, int64_t now, google::protobuf::RepeatedPtrField<ExState>& states);

} // namespace sandbox::boosts
