/*
 * Works out training numbers on demand from the shared WorldData, the player's effect values and
 * the record of a unit kind. Nothing is cached here, so each call reflects the stocks, buildings
 * and effects of that moment. The wall figures go through one summing helper, and the cost figure
 * goes through the stock lookup. The only thing written is the remembered count, which is kept in
 * UserDefault under a key built from the kind's id.
 */
#include "view/popup/troops/TrainingFigures.h"

#include "model/BuildDataInfoFun.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"

#include "Ext/RVUsualMeths.h"

#include "engine/io/UserDefault.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace training_figures {
namespace {

constexpr int kWallType = 419000;
constexpr int kFortTimeEffect = 330;
constexpr int kFortRoomEffect = 60;
constexpr int kFortRoomShareEffect = 61;

// The pointer to member picks which building field to add up, so room and speed share this loop. A
// key holds the type in front of its last three digits: 419000002 / 1000 gives 419000 and counts
// as a wall.
float wallSum(int BuildDataInfoFun::*parameter)
{
    float sum = 0;
    for (const auto& [key, building] : WorldData::shared()->buildings) {
        if (key / 1000 == kWallType) {
            sum += static_cast<float>(building.*parameter);
        }
    }
    return sum;
}

std::string rememberedKey(const std::string& kindId)
{
    return "trap_" + kindId;
}

} // namespace

int32_t stockOf(int type)
{
    const ShortageInfo& stocks = WorldData::shared()->resources;
    switch (type) {
    case kWoodType:
        return stocks.wood;
    case kFoodType:
        return stocks.food;
    case kIronType:
        return stocks.iron;
    case kSilverType:
        return stocks.silver;
    // Gold ends up here too and gives 0; finishQueue asks RVUsualMeths about gold instead.
    default:
        return 0;
    }
}

int32_t wallFortRoom()
{
    const float room = wallSum(&BuildDataInfoFun::para1) + RVUsualMeths::getEffectValueById(kFortRoomEffect, true);
    // The percentage applies to the sum, flat bonus included: 500 from the walls, 100 from effect
    // 60 and 50 from effect 61 give 600 * 1.5 = 900.
    return static_cast<int32_t>(room * (1 + RVUsualMeths::getEffectValueById(kFortRoomShareEffect, true) / 100));
}

int32_t fortsInSeconds(int64_t seconds, const troopsInfo& kind)
{
    // Also keeps the division below from dividing by zero.
    if (kind.time <= 0) {
        return 0;
    }
    // The two percentages are added, not multiplied: 25 and 25 give a speed of 1.5, so 3600
    // seconds at 60 seconds a unit yield 90.
    const float speed =
        1 + RVUsualMeths::getEffectValueById(kFortTimeEffect, true) / 100 + wallSum(&BuildDataInfoFun::para2) / 100;
    return static_cast<int32_t>(static_cast<float>(seconds) * speed / static_cast<float>(kind.time));
}

int32_t countTheStocksPay(const troopsInfo& kind, float costFactor)
{
    // Stays INT_MAX when no resource has a cost, so a caller needs a limit of its own.
    int32_t most = INT_MAX;
    const std::array<std::pair<int32_t, int32_t>, 4> pairs{{{stockOf(kFoodType), kind.foodCost},
                                                            {stockOf(kIronType), kind.ironCost},
                                                            {stockOf(kWoodType), kind.woodCost},
                                                            {stockOf(kSilverType), kind.stoneCost}}};
    for (const auto& [stock, cost] : pairs) {
        // Truncated per unit: a cost of 10 at factor 0.5 is 5, and a stock of 100 pays for 20. A
        // cost of 1 becomes 0 and is skipped, which also avoids a division by zero.
        const auto unit = static_cast<int32_t>(static_cast<float>(cost) * costFactor);
        if (unit > 0) {
            most = std::min(most, stock / unit);
        }
    }
    return most;
}

int32_t rememberedCount(const std::string& kindId, int32_t fallback)
{
    return engine::UserDefault::getInstance().getIntegerForKey(rememberedKey(kindId), fallback);
}

void rememberCount(const std::string& kindId, int32_t count)
{
    auto& defaults = engine::UserDefault::getInstance();
    defaults.setIntegerForKey(rememberedKey(kindId), count);
    // Writes the value out at once instead of leaving it to a later flush.
    defaults.flush();
}

int64_t wholeNumberOf(const std::string& text, size_t mostDigits)
{
    std::string digits;
    // Drops everything but digits, a minus sign included, before cutting: "12,345" with four
    // digits allowed gives 1234. Keep mostDigits at 18 or less so that the number fits in 64 bits.
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    return digits.empty() ? 0 : std::atoll(digits.substr(0, mostDigits).c_str());
}

} // namespace training_figures
