// What the building controller's files share: table look-ups, messages, the bus, and the calls into the queue and
// item controllers. Only the controller's own files include it.
#pragma once

#include "engine/base/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Dictionary;
class Ref;
} // namespace engine

/// Language keys of the controller's refusals.
namespace lang_key {
inline constexpr const char* kHospitalBusy = "220144";
inline constexpr const char* kResearchBusy = "220143";
inline constexpr const char* kTrainingBusy = "220322";
inline constexpr const char* kNoBuildQueue = "220141";
inline constexpr const char* kResourceShort = "220172";
inline constexpr const char* kPrerequisiteMissing = "220171";
inline constexpr const char* kItemShort = "220173";
inline constexpr const char* kStoresFull = "105661";
} // namespace lang_key

namespace building_support {

inline constexpr engine::Color3B kRefusalColour{255, 0, 0};
inline constexpr float kRefusalSeconds = 0.5F;
/// The build-time effect.
inline constexpr int kBuildTimeEffect = 300;

engine::Dictionary* table(std::string_view name);
/// A row of a table by id; null when the table or the row is missing.
engine::Dictionary* rowOf(std::string_view tableName, const std::string& id);
/// The "city_house" row of a type at a level; null when missing.
engine::Dictionary* houseRow(int type, int level);

void post(std::string_view name, engine::Ref* object = nullptr);
void postInteger(std::string_view name, int value);
/// Shows the text of a language key as a refusal.
void refuse(const std::string& key);
void refuseText(const std::string& text);

/// The world time in whole seconds.
int now();
int integerOf(const std::string& text);
std::vector<std::string> split(const std::string& text, const char* separators);
/// The dictionary under a key; an empty one when it is missing or no dictionary.
engine::Dictionary* dictionaryIn(const engine::Dictionary* dict, std::string_view key);
/// Stores the player's gold and shows it.
void updatePlayerGold(int gold);

// The queue and item controllers.
int queueEndOf(int key);
int freeQueueOf(int queueType, int seconds);
int queueOfKey(const std::string& key);
void updateQueue(int qid, double end, int key);
std::string addQueue(engine::Dictionary* queue, int keyOverride);
void finishQueue(int qid);
int itemCount(int itemId);
/// Sets an item's count locally (its record's `setCNT`).
void setItemCount(int itemId, int count);
void useItem(int itemId, int count);

} // namespace building_support
