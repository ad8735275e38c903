// What the alliance operation sub-handlers share: the bus, the request callback, the joined alliance's dictionary,
// the applied-alliance set and the player's gold.
#pragma once

#include "Ext/RVNotificationObserverManager.h"
#include "net/NetManager.h"

#include <cstdint>
#include <string_view>

class DseAllianceOpt;

namespace engine {
class Dictionary;
class Ref;
} // namespace engine

namespace alliance_opt {

void post(std::string_view name, engine::Ref* object);
/// Runs the callback that the request registered under its sequence number, if any.
void runCallback(int index, engine::Ref* object);
/// The alliance dictionary of the player's membership, with "rank".
engine::Dictionary* joinedAlliance(const DseAllianceOpt& reply);
/// Replaces the applied-alliance set by the membership's applications, 0 ids skipped.
void rebuildAppliedAlliances(const DseAllianceOpt& reply);
/// Stores a gold amount of the reply (its low 32 bits) and tells the resource views.
void storeGold(int64_t amount);

} // namespace alliance_opt
