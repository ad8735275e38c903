// What the march push handlers share: reading a march dictionary, the march tips and the player's own marches.
#pragma once

#include "model/DictRead.h"

#include <cstdint>
#include <string>
#include <string_view>

class MarchInfo;

namespace engine {
class Array;
class Dictionary;
} // namespace engine

namespace march_push {

/// The march record of the dictionary's "uuid", made with its first values when the table has none.
MarchInfo& marchOf(const engine::Dictionary* dict);

/// The integer of a key, or `absent` when the dictionary lacks the key.
int32_t integerOr(const engine::Dictionary* dict, std::string_view key, int32_t absent);

/// "mt" when present, else "et" minus "st".
double legSeconds(const engine::Dictionary* dict);

/// The army's battle look, only for an army that holds soldiers.
void takeActionEffect(MarchInfo& march, const engine::Dictionary* dict);

/// The floating march tip: a title key and a body key with one name put in.
void showTip(const char* titleKey, const char* bodyKey, const std::string& name, float delay = 0.0F);
void playMarchSound();

/// Each reward list of the dictionary ("reward", "rateReward", "killReward") goes to the reward controller.
void payRewards(const engine::Dictionary* dict);
/// "stamina" and "lastStaminaTime", each when present.
void takeStamina(const engine::Dictionary* dict);

/// The player's alliance id as text.
std::string ownAllianceId();

/// Posts "msg_march_update" with the march id.
void postMarchUpdate(const std::string& marchId);

} // namespace march_push
