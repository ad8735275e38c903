/*
 * Works out the shop's counts and row texts from its arguments alone, keeping no state between
 * calls. countFromSlider and sliderFromCount convert in opposite directions, and clampCount
 * applies the same lower bound of 1. mallRows and bagRows turn id lists into texts joined by
 * colons, which rowIds reads back into ids.
 */
#include "view/popup/store/StoreRules.h"

#include "Ext/RVUsualMeths.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace store_rules {

int countFromSlider(float value, int maximum)
{
    if (maximum < 1) {
        return 1;
    }
    // The clamp is done in double, before the cast, so an oversized product is not converted to
    // int. With a maximum of 5, a value of 0.5 gives 2.5 and so 3, while 0 gives 0 and is raised
    // to 1.
    const double count = std::round(static_cast<double>(value) * maximum);
    return static_cast<int>(std::clamp(count, 1.0, static_cast<double>(maximum)));
}

float sliderFromCount(int count, int maximum)
{
    return maximum < 1 ? 1.0F : static_cast<float>(count) / static_cast<float>(maximum);
}

int clampCount(int64_t count, int maximum)
{
    const int64_t m = std::min<int64_t>(count, maximum);
    return m < 1 ? 1 : static_cast<int>(m);
}

int64_t digitsValue(std::string_view text, bool leadingOnly)
{
    // Below this ceiling a value can take one more digit and still fit in 64 bits; from the
    // ceiling on, each further digit yields the ceiling itself.
    constexpr int64_t kCeiling = std::numeric_limits<int64_t>::max() / 10 - 9;
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            if (leadingOnly) {
                break;
            }
            // Other characters are passed over, so "1,200" reads as 1200; with leadingOnly the
            // loop has stopped at the comma and gives 1.
            continue;
        }
        value = value >= kCeiling ? kCeiling : value * 10 + (c - '0');
    }
    return value;
}

int mallMaxCount(int64_t gold, int unitPrice, int cap)
{
    // A price of zero or less would break the division, so it counts as 1. With 1000 gold, a price
    // of 300 and a cap of 2, the result goes from 3 to 2; a cap of 0 means no cap.
    int64_t most = unitPrice > 0 ? gold / unitPrice : 1;
    if (most < 2) {
        most = 1;
    }
    if (cap != 0 && most > cap) {
        most = cap;
    }
    return static_cast<int>(std::min<int64_t>(most, std::numeric_limits<int>::max()));
}

std::vector<std::string> mallRows(const std::vector<int>& goods)
{
    std::vector<std::string> rows;
    for (size_t i = 0; i < goods.size(); i += 2) {
        const int right = i + 1 < goods.size() ? goods[i + 1] : kNoGoods;
        rows.push_back(std::to_string(goods[i]) + ":" + std::to_string(right));
    }
    return rows;
}

std::vector<std::string> bagRows(const std::vector<int>& entries)
{
    std::vector<std::string> rows;
    std::string row;
    for (size_t i = 0; i < entries.size(); ++i) {
        row += std::to_string(entries[i]);
        if (i % kBagSlots == kBagSlots - 1) {
            rows.push_back(row);
            row.clear();
        } else {
            row += ":";
        }
    }
    // A part-filled last row keeps its trailing colon: ids 1 to 5 give "1:2:3:4" and "5:", and
    // eight empty rows follow.
    if (entries.size() % kBagSlots != 0) {
        rows.push_back(row);
    }
    while (rows.size() < static_cast<size_t>(kBagMinRows)) {
        rows.emplace_back("-1:-1:-1:-1");
    }
    return rows;
}

std::vector<int> rowIds(const std::string& row, size_t slots)
{
    std::vector<int> ids(slots, kNoEntry);
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(row, ":", parts);
    for (size_t i = 0; i < parts.size() && i < slots; ++i) {
        // An empty part leaves the preset -1 in place, so "5:" with four slots reads as 5, -1, -1,
        // -1.
        if (!parts[i].empty()) {
            ids[i] = std::atoi(parts[i].c_str());
        }
    }
    return ids;
}

} // namespace store_rules
