// The alliance's recruitment broadcast, which the player picker and the king's player search both carry on the
// layout they share: for gold, a line inviting players to the player's alliance goes out on the kingdom chat.
#pragma once

namespace engine {
class CallFunc;
} // namespace engine

namespace recruit_broadcast {

/// Below officer rank a red hint and nothing more; otherwise the question with the broadcast's price in gold, whose
/// yes runs `yes` (the window's own handler, which calls `send`).
void offer(engine::CallFunc* yes);

/// The chat line naming the player's alliance, on the kingdom channel; the not-enough-gold panel instead when the
/// price exceeds the player's gold. The server takes the gold.
void send();

} // namespace recruit_broadcast
