// The figures that the soldier and trap training windows both compute: the player's stocks, the wall's room and
// speed for defence units, what the stocks pay for, and the count remembered for a defence unit kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class troopsInfo;

namespace training_figures {

/// The resource types of the stocks and prices.
inline constexpr int kWoodType = 0;
inline constexpr int kFoodType = 1;
inline constexpr int kIronType = 2;
inline constexpr int kSilverType = 3;
inline constexpr int kGoldType = 5;

/// The player's stock of a resource: wood, food, iron or silver; 0 for any other type.
int32_t stockOf(int type);

/// The wall's defence-unit capacity: the wall buildings' "para1", effect 60 added, effect 61 in percent on top.
int32_t wallFortRoom();

/// How many units of a defence kind the wall produces in so many seconds, with effect 330 and the wall buildings'
/// "para2" as percent bonuses; 0 for a kind without a production time.
int32_t fortsInSeconds(int64_t seconds, const troopsInfo& kind);

/// How many units of a kind the stocks pay for, each cost taken times the factor and truncated.
int32_t countTheStocksPay(const troopsInfo& kind, float costFactor);

/// The count of the last training of a defence kind that used gold, or the fallback when none is kept.
int32_t rememberedCount(const std::string& kindId, int32_t fallback);
void rememberCount(const std::string& kindId, int32_t count);

/// The whole number of a text with thousands commas, from its first so many digits; 0 without digits.
int64_t wholeNumberOf(const std::string& text, size_t mostDigits);

} // namespace training_figures
