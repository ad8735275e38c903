// The shop's small rules, shared by its pages and dialogs: the count that a slider position stands for, the count
// that a typed text gives, the largest count one purchase may take, and the row texts of the mall and the backpack.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace store_rules {

/// A mall row shows two goods; a row without a right goods names this one.
inline constexpr int kNoGoods = -1;
/// A backpack row shows four entries; an empty slot names this one.
inline constexpr int kNoEntry = -1;
inline constexpr int kBagSlots = 4;
/// The backpack lists at least this many rows, filling up with empty ones.
inline constexpr int kBagMinRows = 10;

/// The count that a slider value stands for: value × maximum, rounded half away from zero, within 1 … maximum.
int countFromSlider(float value, int maximum);
/// The slider value that shows a count: count / maximum.
float sliderFromCount(int count, int maximum);
/// A stepped count kept within 1 … maximum.
int clampCount(int64_t count, int maximum);
/// The number that the digits of a text give, read in 64 bits and saturated, so that no text overflows; 0 without
/// digits. With `leadingOnly` only the digits before the first other character count (the return key's reading).
int64_t digitsValue(std::string_view text, bool leadingOnly);
/// The largest count that one purchase of goods at that unit price may take: the gold it buys (at least 1), within
/// the purchase cap when there is one.
int mallMaxCount(int64_t gold, int unitPrice, int cap);
/// The mall's row texts: the goods two at a time, "left:right", the last "left:-1" when one is left over.
std::vector<std::string> mallRows(const std::vector<int>& goods);
/// The backpack's row texts: up to four entry ids, each but the fourth followed by ":", then empty rows
/// "-1:-1:-1:-1" up to ten rows.
std::vector<std::string> bagRows(const std::vector<int>& entries);
/// The entry ids of a row text, an empty or missing slot giving -1.
std::vector<int> rowIds(const std::string& row, size_t slots);

} // namespace store_rules
