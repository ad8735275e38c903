/*
 * Turns the dictionaries of a march into its soldier maps and line durations, and works out when
 * its gathering ends. Both soldier maps go through one helper that empties the map before filling
 * it. The end of gathering is computed from the stored fields on every call, so it follows a
 * changed speed at once.
 */
#include "model/MarchInfo.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "model/DictRead.h"

namespace {
/// Fills `army` from a list of army dictionaries, keyed by soldier kind + 1.
void fillArmy(std::map<int32_t, MarchArmyInfo>& army, const engine::Array& list, bool withItemIds)
{
    army.clear();
    for (const auto& element : list) {
        const auto* soldier = dynamic_cast<const engine::Dictionary*>(element.get());
        if (!soldier) {
            continue;
        }
        const int32_t key = dict_read::integer(soldier, "armId") + 1;
        // A kind sent as 0 is stored under 1; if a kind comes twice, the later entry replaces the
        // earlier.
        army[key] = MarchArmyInfo{
            .itemId = withItemIds ? dict_read::integer(soldier, "itemId") : 0,
            .armId = key,
            .total = dict_read::integer(soldier, "total"),
            .dead = dict_read::integer(soldier, "dead"),
        };
    }
}
} // namespace

void MarchInfo::parseParadeTime(const engine::Array* lines)
{
    lineTimes.clear();
    if (!lines) {
        return;
    }
    for (const auto& element : *lines) {
        if (const auto* line = dynamic_cast<const engine::Dictionary*>(element.get())) {
            lineTimes.push_back(MarchTimeInfo{dict_read::integer(line, "mt")});
        }
    }
}

void MarchInfo::updateParadeSoldiers(const engine::Dictionary* march)
{
    const auto* soldiers = march ? march->objectAs<engine::Array>("army") : nullptr;
    // Without soldiers in the message both maps keep their earlier contents.
    if (!soldiers || soldiers->empty()) {
        return;
    }
    fillArmy(army, *soldiers, true);
    const auto* leaders = march->objectAs<engine::Array>("leaderArmy");
    fillArmy(leaderArmy, leaders && !leaders->empty() ? *leaders : *soldiers, false);
}

double MarchInfo::getDigEndTime() const
{
    // A march that gathers nothing never ends its gathering early: its end is the leg's end.
    if (gatherSpeed == 0) {
        return static_cast<double>(endTime);
    }
    if (speedChangeTime != 0) {
        // With 1000 to gather, 400 collected by time 5000 and a speed of 2, the end is 5000 + 600
        // / 2 = 5300.
        return speedChangeTime + static_cast<double>(int64_t{gatherAmount} - collected) / gatherSpeed;
    }
    return digStartTime + static_cast<double>(gatherAmount) / gatherSpeed;
}
