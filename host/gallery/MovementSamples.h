// Sample events for the event windows' pictures and their benchmark: records as the event list's reply handler
// leaves them in the event controller.
#pragma once

class MovementEventObj;

namespace engine {
class Array;
}

namespace host::movement_samples {

/// Players in each ranking of the crowded event.
inline constexpr int kCrowd = 1000;
/// Events in the long events list.
inline constexpr int kLongList = 40;

/// A ranked event of three stages, the second running, with `players` rows in each ranking (the player among them)
/// and three score tiers; the controller's list holds it alone.
MovementEventObj* rankedEvent(int players);
/// The controller's list: the ranked event, a ranked event to come, an event without a count-down and an ended one.
void fillEventList();
/// The controller's list of `count` running ranked events, for a list that ticks many rows at once.
void fillLongEventList(int count);
/// A ranked event to come in ninety seconds, with its rank bands' rewards.
MovementEventObj* comingEvent();
/// An event whose views would come from an activity package, with a story and an exchange.
MovementEventObj* packageEvent();
/// `count` rewards as a rank band lists them: gold, then items.
engine::Array* rewards(int count);

} // namespace host::movement_samples
