// Gold prices of time, of missing resources and building-upgrade items, of healing, and of shop items.
#include "Ext/RVUsualMeths.h"

#include "Ext/RVConfigAnalyzer.h"
#include "controller/city/ForcesController.h"
#include "controller/regional/RegionalController.h"
#include "model/CureInfo.h"
#include "model/ShortageInfo.h"
#include "model/WorldData.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace {

constexpr double kSecondsPerHour = 3600;
// The exponent is configured in percent: 50 means a power of 0.5.
constexpr double kPercent = 100;

/// The "cd_gold" key that scales each kind of time.
constexpr std::array<std::pair<int, std::string_view>, 5> kTimeFactorKeys = {{
    {1, "k4"},
    {2, "k3"},
    {3, "k5"},
    {4, "k7"},
    {5, "k6"},
}};
/// The "resource_cost" factor key of wood, food, iron and silver.
constexpr std::array<std::string_view, 4> kResourceFactorKeys = {"k1", "k2", "k3", "k4"};

// The values index kResourceFactorKeys, so the two must stay in the same order.
enum ResourceType { kWood = 0, kFood = 1, kIron = 2, kSilver = 3 };
// The time kind that getCureArmyCostGoldCnt passes on; it selects factor "k7".
constexpr int kHealingTime = 4;

// A missing key reads as 0 rather than failing, which getEnoughGoldCntByTime turns into its lowest
// price.
float tableValue(const std::map<std::string, float>& table, std::string_view key)
{
    const auto found = table.find(std::string(key));
    return found == table.end() ? 0.0F : found->second;
}

/// A saturating conversion toward zero.
int toInt(double value)
{
    // Must come before the clamp, which does not bound a NaN; converting one to int is undefined.
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

/// The tiered price of an amount: whole tiers from the largest down, then the rest pro rata at the first tier.
void tieredPrice(int amount, int& gold, const std::vector<std::string>& thresholds,
                 const std::vector<std::string>& prices)
{
    // Only tiers with both a threshold and a price count, so lists of unequal length are not read
    // past their end.
    const size_t tiers = std::min(thresholds.size(), prices.size());
    // The sum starts from the caller's gold, so the price is added to what is already there.
    int64_t total = gold;
    int64_t rest = amount;
    // With thresholds 1000 and 10000 at prices 5 and 40, an amount of 23500 takes two large tiers
    // for 80 and three small ones for 15. The remaining 500 costs 2.5, rounded up to 3, which
    // makes 98.
    for (size_t i = tiers; i-- > 0;) {
        const long long threshold = engine::String::toLong(thresholds[i]);
        if (threshold <= 0) {
            continue; // a tier without a threshold prices nothing
        }
        total += rest / threshold * engine::String::toLong(prices[i]);
        rest %= threshold;
    }
    double result = static_cast<double>(total);
    if (tiers > 0) {
        const long long firstThreshold = engine::String::toLong(thresholds[0]);
        if (firstThreshold > 0) {
            result += std::ceil(static_cast<double>(rest) * static_cast<double>(engine::String::toLong(prices[0])) /
                                static_cast<double>(firstThreshold));
        }
    }
    // The result is at least 1 even for an amount of 0, so callers must not ask when nothing is
    // missing.
    gold = std::max(toInt(result), 1);
}

} // namespace

// The price is factor * seconds / (k1 * hours ^ (k2 / 100)). With k1 = 60, k2 = 50 and factor 1,
// one hour costs 3600 / 60 = 60 and four hours cost 14400 / 120 = 120, so with a positive k2 long
// times are cheaper per hour.
int RVUsualMeths::getEnoughGoldCntByTime(int seconds, int timeKind)
{
    // Only a time of exactly 0 is free; every other path returns at least 1.
    if (seconds == 0) {
        return 0;
    }
    const std::map<std::string, float>& table = WorldData::shared()->goldPerTimeTable;
    const int base = toInt(tableValue(table, "k1"));
    const int exponent = toInt(tableValue(table, "k2"));
    // A kind that is not listed keeps the factor 1, whereas a listed kind whose key is missing
    // from the table gets 0 and so the price 1.
    float factor = 1.0F;
    for (const auto& [kind, key] : kTimeFactorKeys) {
        if (kind == timeKind) {
            factor = tableValue(table, key);
        }
    }
    const double divisor = base * std::pow(seconds / kSecondsPerHour, exponent / kPercent);
    if (divisor == 0 || std::isnan(divisor)) {
        return 1; // a configuration without a base prices every time at the least
    }
    const float scaled = factor * static_cast<float>(seconds);
    return std::max(toInt(static_cast<double>(scaled) / divisor), 1);
}

// The first list holds the thresholds and the second the prices. Gold is added to, so it needs a
// starting value.
void RVUsualMeths::getResGlodGapByType(int amount, int& gold)
{
    const auto& gaps = WorldData::shared()->resourceGoldGaps;
    tieredPrice(amount, gold, gaps[0], gaps[1]);
}

void RVUsualMeths::getHaojiaoGlodGapByType(int count, int& gold)
{
    const auto& gaps = WorldData::shared()->hornGoldGaps;
    tieredPrice(count, gold, gaps[0], gaps[1]);
}

// The missing amount is scaled by the resource's factor, cut to a whole number and then priced by
// tiers: 3001 at a factor of 0.5 is priced as 1500. A type outside 0 to 3 keeps the factor 0 and
// costs the minimum of 1.
int RVUsualMeths::getEnoughResGlodCntByType(int resourceType, int missing)
{
    float factor = 0;
    if (resourceType >= 0 && resourceType < static_cast<int>(kResourceFactorKeys.size())) {
        factor = tableValue(WorldData::shared()->goldPerResourceTable,
                            kResourceFactorKeys[static_cast<size_t>(resourceType)]);
    }
    int gold = 0;
    getResGlodGapByType(toInt(factor * static_cast<float>(missing)), gold);
    return gold;
}

// All seven parameters are added to and not reset, so the caller must set them first. Amounts
// already in them count toward the resource gaps and the healing time.
void RVUsualMeths::getCureArmyCostGoldCnt(int64_t& food, int64_t& wood, int64_t& iron, int64_t& silver, int& time,
                                          int& totalGold, int& resourceGold)
{
    WorldData* world = WorldData::shared();
    const ForcesController* forces = ForcesController::getInstance();
    // The soldiers picked for healing, as the hospital shows and sends them.
    for (const auto& [soldierId, wounded] : world->woundedSoldiers) {
        food += forces->getHandleFood(wounded.treatNum, wounded);
        iron += forces->getHandleIron(wounded.treatNum, wounded);
        wood += forces->getHandleWood(wounded.treatNum, wounded);
        silver += forces->getHandleStone(wounded.treatNum, wounded);
        time += forces->getHandleTime(wounded.treatNum, wounded);
    }
    const ShortageInfo& stock = world->resources;
    // What the healing costs beyond the stock; zero or less means that the stock covers it.
    const std::array<std::pair<int, int64_t>, 4> costs = {{
        {kFood, food - stock.food},
        {kIron, iron - stock.iron},
        {kWood, wood - stock.wood},
        {kSilver, silver - stock.silver},
    }};
    for (const auto& [type, gap] : costs) {
        // Needed because the tiered price is at least 1 even when nothing is missing.
        if (gap > 0) {
            // The gap is capped before it is narrowed to int, so a huge one cannot wrap to a
            // negative amount.
            const int gold = getEnoughResGlodCntByType(type, static_cast<int>(std::min<int64_t>(gap, INT_MAX)));
            totalGold += gold;
            resourceGold += gold;
        }
    }
    // The time's price goes into the total only, so resourceGold stays the share for missing
    // resources.
    totalGold += getEnoughGoldCntByTime(time, kHealingTime);
}

// Looks for the row that sells a single piece of the item. If several rows match, the last one
// visited sets the price; without a match or a table the price is 0.
int RVUsualMeths::getBuyItemNeedGoldCnt(const std::string& shopItemId)
{
    engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("ShopItem");
    if (!table) {
        return 0;
    }
    int price = 0;
    for (const engine::Dictionary::Entry& entry : *table) {
        const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
        if (row && row->valueForKey("shopItemID").getString() == shopItemId &&
            row->valueForKey("number").intValue() == 1) {
            price = row->valueForKey("price").intValue();
        }
    }
    return price;
}

// Having exactly the price is enough, which agrees with getResIsEnoughByType for gold.
bool RVUsualMeths::isGoldIsNotEnough(int gold)
{
    return WorldData::shared()->playerInfo.gold < gold;
}
