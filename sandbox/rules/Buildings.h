#pragma once
// The city's building jobs as the sandbox keeps them, for the rules of other features that end or cancel one (a
// speed-up, a cancelled queue).
//
// A running job is a building whose `updateTime` is its end, with the build queue that holds it (type 0, `bldType`
// and `bldPos` naming the building, `updateTime` the same end). What the job does is in the player's "building"
// feature state: a construction or upgrade raises the level to its target, a removal takes the building away.

#include "sandbox/Player.h"
#include "sandbox/Tables.h"

#include <cstdint>

namespace sandbox::buildings {

/// Finishes every building job whose end has come: levels rise, removed buildings go, their queues are freed.
/// True when something changed. With the tables, each level reached pays the player its row's experience.
bool finishEndedJobs(Player& player, int64_t now, const Tables* tables = nullptr);

/// Ends one building's job at once (a speed-up that finishes it): its end becomes now and it is finished.
void finishJobNow(Player& player, int32_t buildingId, int64_t now, const Tables* tables = nullptr);

/// Cancels one building's job: a construction removes the new building, an upgrade or removal leaves it as it
/// was; the queue is freed. Nothing is refunded here.
void cancelJob(Player& player, int32_t buildingId);

/// Starts an upgrade by one level in a build queue, ending `seconds` from now; nothing is charged here.
void startUpgrade(Player& player, Building& building, Queue& queue, int64_t now, int32_t seconds);

/// The level a running job will leave the building at; its level when no job runs.
int32_t targetLevel(const Player& player, const Building& building);

/// The operation word of a building record: 2 while the building is being removed, else 0.
int32_t opTypeOf(const Player& player, const Building& building);

} // namespace sandbox::buildings
