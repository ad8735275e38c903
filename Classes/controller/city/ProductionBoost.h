#pragma once
// A production boost is shown as bought the moment its request goes out: the building's boost end time and the
// item's count change at once. Each request notes what it changed, so that a refusal can put it back.

#include <cstdint>

namespace production_boost {

/// What one boost request changed: the building's end time before it, and the item used with its count before.
struct Sent {
    int buildKey = 0;
    double previousEndTime = 0;
    /// 0 for a boost bought with gold.
    int itemId = 0;
    int32_t previousCount = 0;
};

/// Notes a request as it goes out; replies come back in the order the requests went.
void noteSent(const Sent& sent);
/// The oldest request was accepted: forget it.
void accepted();
/// The oldest request was refused: put back its end time and item count, and tell the building. False when no
/// request was waiting.
bool refused();
/// Requests waiting for their reply.
int waiting();
/// Forgets every waiting request (a new login).
void clear();

} // namespace production_boost
