// Effect values summed over their sources, resource multipliers, troop property bonuses and the items that grant
// an effect.
#include "Ext/RVUsualMeths.h"

#include "Ext/RVConfigAnalyzer.h"
#include "controller/city/CommanderControl.h"
#include "controller/city/EffectStatusControl.h"
#include "controller/city/EquipController.h"
#include "controller/city/ScienceNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/PlayerDataInfo.h"
#include "model/WorldData.h"

#include "engine/base/Dictionary.h"

#include <array>
#include <cmath>

namespace {

// Turns percent points into a fraction: 25 becomes 0.25.
constexpr float kPercent = 100;
// The status list's answer for an id it lacks. A total of 0 is a real answer and still replaces
// the other sources.
constexpr int kUnknownToStatusList = -1;

/// The production effects of a resource: a first factor with its own id, and a second factor.
struct ResourceEffects {
    // Effect ids, not values. The first joins the sum of the first factor, the second that of the
    // second; the flag adds kProductionNotSilver to the first sum.
    int first;
    int second;
    bool sharedWithOthers;
};

// Ids of the production and gathering effects.
constexpr int kProductionAll = 200;
constexpr int kProductionAllSecond = 201;
constexpr int kProductionNotSilver = 206;
constexpr int kGatheringAll = 211;
constexpr int kGatheringSecond = 212;
constexpr int kGatheringNotSilver = 217;

// The index is the resource type, so the order of rows must not change.
constexpr std::array<ResourceEffects, 4> kProduction = {{
    {203, 208, true},  // wood
    {202, 207, true},  // food
    {204, 209, true},  // iron
    {205, 210, false}, // silver
}};
// Uses the same type order as kProduction; index 3 is silver, which getDigResourceEffectByType
// relies on.
constexpr std::array<int, 4> kGathering = {214, 213, 215, 216};

constexpr int kTroopPropertyBase = 10;
// Kinds own consecutive blocks of four ids from here on: kind 1 has 14 to 17, kind 4 has 26 to 29.
constexpr int kKindPropertyBase = 14;
constexpr int kProperties = 4;
constexpr int kSoldierKinds = 4;
constexpr int kBoostItemType = 4;

double fraction(int effectId)
{
    return RVUsualMeths::getEffectValueById(effectId, true) / kPercent;
}

int statusListTotal(int effectId)
{
    return EffectStatusControl::getInstance()->getTotalEffectValue(effectId);
}

// The sources kept by the city economy controllers.
float commanderEffect(int effectId)
{
    return CommanderControl::getInstance()->getDataByEffect(effectId);
}

float equipmentEffect(int effectId)
{
    return EquipController::getInstance()->getEquipEffect(effectId);
}

float allianceResearchEffect(int effectId)
{
    return ScienceNewManager::getInstance()->getAllianceScienceEffect(effectId);
}

float intEffect(const std::map<int32_t, int32_t>& effects, int effectId)
{
    // Looks up with find, so an absent id counts as 0 and is not inserted into the map.
    const auto found = effects.find(effectId);
    return found == effects.end() ? 0.0F : static_cast<float>(found->second);
}

} // namespace

// Adds up the sources of one effect. It is not a pure read: it can erase an expired status, send a
// request for the status list and insert a research entry.
float RVUsualMeths::getEffectValueById(int effectId, bool all)
{
    WorldData* world = WorldData::shared();
    float value = 0;
    if (const auto found = world->statusEffects.find(effectId); found != world->statusEffects.end()) {
        if (world->getWorldTime() < found->second.endTime) {
            value = static_cast<float>(found->second.value);
        } else {
            // Erasing the expired entry keeps later calls from repeating the request for it. This
            // happens before the status list is consulted, so it takes place even when the list
            // decides the result.
            world->statusEffects.erase(found);
            EffectStatusControl::getInstance()->request();
        }
    }
    // The effect status list, when it knows the id, replaces every other source.
    if (const int listed = statusListTotal(effectId); listed != kUnknownToStatusList) {
        return static_cast<float>(listed);
    }
    // An id that the research effects lack is entered there with 0.
    const float research = world->scienceEffects[effectId] / kPercent;
    if (all) {
        // Only here do commander and equipment count. Equipment alone is rounded up, so 2.3 adds
        // 3, while research has already been divided by 100 and the rest go in as they are.
        const float sum = research + getVipEffectValueById(effectId) + commanderEffect(effectId) +
                          getOfficerEffectById(effectId) + std::ceil(equipmentEffect(effectId));
        value = value + sum;
    } else {
        value = value + research + getVipEffectValueById(effectId) + getOfficerEffectById(effectId);
    }
    if (world->playerInfo.isInUnion()) {
        value += allianceResearchEffect(effectId);
    }
    return value;
}

float RVUsualMeths::getVipEffectValueById(int effectId)
{
    return intEffect(WorldData::shared()->vipEffects, effectId);
}

float RVUsualMeths::getOfficerEffectById(int effectId)
{
    return intEffect(WorldData::shared()->officerEffects, effectId);
}

// Returns the bonus over the base as a fraction. For wood, with 200 at 10, 203 at 20, 206 at 5,
// 201 at 10 and 208 at 0, the factors are 1.35 and 1.10, and the result is 1.485 - 1 = 0.485.
float RVUsualMeths::getResourceEffectByType(int resourceType)
{
    if (resourceType < 0 || resourceType >= static_cast<int>(kProduction.size())) {
        return 0;
    }
    const ResourceEffects& ids = kProduction[static_cast<size_t>(resourceType)];
    double first = 1 + fraction(kProductionAll) + fraction(ids.first);
    if (ids.sharedWithOthers) {
        first += fraction(kProductionNotSilver);
    }
    const double second = 1 + fraction(kProductionAllSecond) + fraction(ids.second);
    // The floor of 0 means that penalties can cancel the bonus but never make it negative.
    return static_cast<float>(std::max(first * second - 1, 0.0));
}

// Works like getResourceEffectByType, but the second factor has a single id shared by all types.
// For silver, with 211 at 10, 216 at 20 and 212 at 50, it gives 1.3 * 1.5 - 1 = 0.95.
float RVUsualMeths::getDigResourceEffectByType(int resourceType)
{
    if (resourceType < 0 || resourceType >= static_cast<int>(kGathering.size())) {
        return 0;
    }
    constexpr int kSilver = 3;
    double first = 1 + fraction(kGatheringAll) + fraction(kGathering[static_cast<size_t>(resourceType)]);
    if (resourceType != kSilver) {
        first += fraction(kGatheringNotSilver);
    }
    const double second = 1 + fraction(kGatheringSecond);
    return static_cast<float>(std::max(first * second - 1, 0.0));
}

// Adds the bonus for all troops to that of one kind, in the units of getEffectValueById, not
// divided by 100. Kind 2 with property 1 sums ids 11 and 19.
float RVUsualMeths::getArmyPropEffectNum(int soldierKind, int property)
{
    if (property < 0 || property >= kProperties) {
        return 0;
    }
    float sum = getEffectValueById(kTroopPropertyBase + property, true);
    // Kinds count from 1, properties from 0. A kind outside 1 to 4 still gets the general bonus.
    if (soldierKind >= 1 && soldierKind <= kSoldierKinds) {
        sum += getEffectValueById(kKindPropertyBase + kProperties * (soldierKind - 1) + property, true);
    }
    return sum;
}

// Resolves in two steps: the effect id leads to a buff row's id, and that id to an item of type 4
// whose para1 matches it. Returns -1 when either step finds nothing.
int RVUsualMeths::getItemType2ByEffectId(int effectId)
{
    RVConfigAnalyzer* store = RegionalController::shared()->DBXMLManager();
    int buffId = 0;
    if (engine::Dictionary* buffs = store->getGroupDictByKey("buff")) {
        for (const engine::Dictionary::Entry& entry : *buffs) {
            const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
            if (!row) {
                continue;
            }
            std::vector<std::string> pieces;
            splitStrByTag(row->valueForKey("buff").getString(), ";", pieces);
            // Only the first piece counts: "203;10" matches effect 203 and not 10.
            if (!pieces.empty() && engine::String::toLong(pieces[0]) == effectId) {
                buffId = row->valueForKey("id").intValue();
                break;
            }
        }
    }
    // 0 stands for no match, so a matching row whose id reads as 0 also ends here.
    if (buffId == 0) {
        return -1;
    }
    if (engine::Dictionary* items = store->getGroupDictByKey("items")) {
        for (const engine::Dictionary::Entry& entry : *items) {
            const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
            if (row && row->valueForKey("type").intValue() == kBoostItemType &&
                row->valueForKey("para1").intValue() == buffId) {
                return row->valueForKey("type2").intValue();
            }
        }
    }
    return -1;
}
