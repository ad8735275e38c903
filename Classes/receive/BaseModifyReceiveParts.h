// What the files of the city-operation replies share: the error panel, the gold and the dictionaries they build.
#pragma once

#include "engine/base/Dictionary.h"

#include <cstdint>
#include <optional>
#include <string_view>

class DseBaseModify;
class ExQueue;

namespace base_modify {

/// Position of the gold in a resource list.
inline constexpr int kGoldEntry = 5;

/// Posts a name on the bus, with or without an object.
void post(std::string_view name, engine::Ref* object = nullptr);
/// The server's text of a refusal code in the message panel.
void showErrorPanel(const DseBaseModify& reply);
/// The gold of the reply's resource list, when the list has one.
std::optional<int64_t> goldOf(const DseBaseModify& reply);
/// Stores the gold and shows it on the HUD.
void updatePlayerGold(int32_t gold);
/// A new autoreleased dictionary.
engine::Dictionary* newDictionary();
/// The queue dictionary of a reply's queue, with the job's item dictionary under "itemObj" when one is given.
engine::Dictionary* queueDictionary(const ExQueue& queue, engine::Dictionary* item);
/// Puts a decimal number under a key.
void putNumber(engine::Dictionary* dict, std::string_view key, int64_t value);

} // namespace base_modify
