#pragma once
// The speed-up of a running queue job with one item, shared by the troop and research controllers: the item must
// be held, and it is spent only when the job exists and the speed-up is sent.

#include <cstdint>
#include <string>

namespace item_speed_up {

/// Language key of the notice that no such item is held.
inline constexpr const char* kNoItemKey = "220173";

/// Kinds of speed-up that the queue manager is told about.
inline constexpr int kTroopJob = 1;
inline constexpr int kResearchJob = 4;

/// Speeds the job of that queue key up, with the item when one is named; false, with nothing spent or sent, when
/// the item is not held. True, with nothing spent or sent, when no queue holds the key.
bool speedUp(int32_t queueKey, const std::string& itemId, int kind);

} // namespace item_speed_up
