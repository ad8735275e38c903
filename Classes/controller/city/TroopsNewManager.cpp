/*
 * Keeps one march's setup while it is edited and books it against the home stock once it leaves.
 * refreshTmpTroopsWarData moves units between restTroops and warTroops, then brings the load and
 * the number of chosen kinds up to date and posts messages about the changes; the march speed
 * follows only when changeTroopsArrayTime is called. saveWarTroops turns the choice into a
 * dictionary and arms warSavePending, which lets retSaveTroopsWarHandle update WorldData and the
 * commander slots once. All of this lives in one shared instance, so restTroops and
 * commandersToSend must stay as they were between those two calls.
 */
#include "controller/city/TroopsNewManager.h"

#include "Ext/RVUsualMeths.h"
#include "controller/city/CommanderControl.h"
#include "controller/city/ForcesController.h"
#include "controller/city/FunctionBuildingController.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <cmath>

namespace {

/// The building whose "para1" sets the march size.
constexpr int kParadeGroundType = 427000;
// Effect ids for getEffectValueById: the first scales the march size in percent, the second is
// added afterwards as a plain number of soldiers.
constexpr int kMarchSizePercent = 100;
constexpr int kMarchSizeFlat = 101;
constexpr float kPercent = 100.0F;
/// A commander's status while away on a march.
constexpr int kCommanderMarching = 2;

/// The base troop size of the building controller ("building_base" "k5").
int32_t marchBaseTroops()
{
    return FunctionBuildingController::getInstance()->marchBaseTroops;
}

/// A dictionary value as an integer: a text or an integer object; 0 for anything else.
int32_t valueOf(const engine::Ref* value)
{
    // A null pointer fails both casts and so also ends at 0.
    if (const auto* text = dynamic_cast<const engine::String*>(value)) {
        return text->intValue();
    }
    if (const auto* number = dynamic_cast<const engine::Integer*>(value)) {
        return number->getValue();
    }
    return 0;
}

} // namespace

TroopsNewManager* TroopsNewManager::getInstance()
{
    static TroopsNewManager instance;
    return &instance;
}

// Moves the difference between the wanted and the present count from restTroops to warTroops, so
// the sum of the two stays the same. A smaller wish has a negative difference and always passes,
// handing units back. With 10 chosen, 25 free and 50 wanted, the difference of 40 exceeds the free
// units, so all 25 are taken and 35 is returned.
int32_t TroopsNewManager::refreshTmpTroopsWarData(const std::string& warId, int32_t wanted, const std::string& restId)
{
    const int32_t before = warTroops[warId];
    const int32_t delta = wanted - before;
    const bool withCommanders = !commandersToSend.empty();
    // The reference stays valid through the calls below because std::map does not move its
    // elements; an unknown id starts at 0 here.
    int32_t& rest = restTroops[restId];
    if (delta < 0 || rest >= delta) {
        warTroops[warId] += delta;
        rest -= delta;
        // The load is summed from warTroops, so the new count has to be stored before this call.
        makeTroopsLoadCount(warId, wanted, withCommanders);
    } else {
        warTroops[warId] += rest;
        makeTroopsLoadCount(warId, wanted, withCommanders);
        rest = 0;
    }
    record_services::post("msg_troops_soldier_update");
    // The kind count changes only when this kind crosses zero: going from 10 to 35 leaves it
    // alone, 10 to 0 counts the kind out, and 0 to 10 counts it in.
    const int32_t after = warTroops[warId];
    if (before > 0 && after <= 0) {
        selTroopsHero(-1);
    } else if (before <= 0 && after > 0) {
        selTroopsHero(1);
    }
    return after;
}

bool TroopsNewManager::selTroopsHero(int delta)
{
    // With a limit of 5 and 5 kinds counted, +1 would make 6 and is refused, while -1 gives 4 and
    // passes.
    if (heroLimit < heroCount + delta) {
        return false;
    }
    heroCount += delta;
    record_services::post("msg_troops_battle");
    return true;
}

// Starts from 0 and adds up the whole setup on each call; the soldier id and count arguments are
// ignored.
void TroopsNewManager::makeTroopsLoadCount(const std::string& /*soldierId*/, int32_t /*count*/, bool withCommanders)
{
    troopsLoad = 0.0F;
    const auto& kinds = WorldData::shared()->soldierKinds;
    for (const auto& [id, count] : warTroops) {
        if (const auto kind = kinds.find(id); kind != kinds.end()) {
            // Each kind is rounded down before it is added, so loads of 10.6 and 5.7 give 15 and
            // not 16.
            troopsLoad += std::floor(ForcesController::getInstance()->getLoader(kind->second, withCommanders, count));
        }
    }
    record_services::post("msg_troops_battle_load");
}

void TroopsNewManager::changeTroopsArrayTime()
{
    marchSpeed = 0;
    const auto& kinds = WorldData::shared()->soldierKinds;
    for (const auto& [id, count] : warTroops) {
        // A kind that was deselected stays in the map with a count of 0 and must not slow the
        // march.
        if (count <= 0) {
            continue;
        }
        const auto kind = kinds.find(id);
        const int32_t speed = kind == kinds.end() ? 0 : kind->second.speed;
        // A marchSpeed of 0 means that no speed has been taken yet, so the first kind sets it
        // whatever its value. Speeds of 80, 60 and 70 leave 80, then 60, then 60.
        if (marchSpeed == 0 || speed < marchSpeed) {
            marchSpeed = speed;
        }
    }
    record_services::post("msg_troops_time");
}

// Adds the building's para1 to the base, scales the sum by the percent effect, rounds down and
// only then adds the flat effect, which is therefore not scaled. With 1000 from the building, a
// base of 200, 25 percent and 50 flat, that is 1200 * 1.25 + 50 = 1550. Without the building its
// share is 0 and the base still counts.
int32_t TroopsNewManager::getMaxTroopsSoiler() const
{
    const auto& buildings = WorldData::shared()->buildings;
    const auto parade =
        buildings.find(FunctionBuildingController::getInstance()->getMaxLvBuildingByType(kParadeGroundType));
    const int32_t fromBuilding = parade == buildings.end() ? 0 : parade->second.para1;
    const float size = std::floor(static_cast<float>(fromBuilding + marchBaseTroops()) *
                                  (1.0F + RVUsualMeths::getEffectValueById(kMarchSizePercent, true) / kPercent)) +
                       RVUsualMeths::getEffectValueById(kMarchSizeFlat, true);
    return dict_read::saturatingInt(size);
}

engine::Dictionary* TroopsNewManager::saveWarTroops()
{
    auto* chosen = engine::Dictionary::create();
    // The total is rebuilt here together with the dictionary, so it covers exactly the counts
    // handed over.
    warTroopsTotal = 0;
    for (const auto& [id, count] : warTroops) {
        if (count > 0) {
            chosen->setObject(engine::Integer::create(count), id);
            warTroopsTotal += count;
        }
    }
    warSavePending = true;
    return chosen;
}

void TroopsNewManager::retSaveTroopsWarHandle()
{
    if (!warSavePending) {
        return;
    }
    // Cleared before the bookkeeping, so a repeated call returns early and does not change the
    // stock again.
    warSavePending = false;
    WorldData* world = WorldData::shared();
    for (const auto& [entry, uuid] : commandersToSend) {
        if (uuid.empty()) {
            continue;
        }
        if (const auto commander = world->generals.find(uuid); commander != world->generals.end()) {
            commander->second.status = kCommanderMarching;
        }
    }
    for (const auto& [id, rest] : restTroops) {
        if (const auto kind = world->soldierKinds.find(id); kind != world->soldierKinds.end()) {
            // What is no longer free has marched: with 100 free and a rest of 70, marchCount grows
            // by 30. This must come before freeCount is overwritten, or the difference would be 0.
            kind->second.marchCount += kind->second.freeCount - rest;
            kind->second.freeCount = rest;
        }
    }
    reFreshTroopsDefInfoHandle();
}

// Looks up each commander of the setup by uuid and empties the first slot that holds it. It reads
// commandersToSend, so the entries must not be reset before this runs.
void TroopsNewManager::reFreshTroopsDefInfoHandle()
{
    auto& slots = CommanderControl::getInstance()->commanderSlots;
    for (const auto& [entry, uuid] : commandersToSend) {
        if (uuid.empty()) {
            continue;
        }
        for (auto& [slot, holder] : slots) {
            if (holder == uuid) {
                holder.clear();
                break;
            }
        }
    }
}

void TroopsNewManager::resetCommonderTroopsToSendHander()
{
    for (int32_t entry = 0; entry < heroLimit; ++entry) {
        // Indexing creates entries that do not exist yet, so afterwards each key from 0 to
        // heroLimit - 1 is present with an empty uuid.
        commandersToSend[entry].clear();
    }
}

bool TroopsNewManager::isHaveTroopsDefHeroInWarHandle() const
{
    for (const auto& [id, count] : warTroops) {
        // Only the keys of defenceCommanders matter here, not the values; a kind left in the setup
        // with a count of 0 does not match.
        if (count >= 1 && defenceCommanders.count(id) > 0) {
            return true;
        }
    }
    return false;
}

// Rebuilds both defence maps from scratch, so entries of an earlier call do not linger.
// autoDefenceType has to be set beforehand, since it decides whether the automatic map is filled
// as well.
void TroopsNewManager::initDefenceTroopsDataHandle(const engine::Dictionary* defence)
{
    defenceCommanders.clear();
    autoDefenceCommanders.clear();
    if (!defence) {
        return;
    }
    for (const engine::Dictionary::Entry& entry : *defence) {
        // Entries may be keyed by text or by number; a number becomes its decimal text so that
        // both kinds fit the same map.
        const std::string key = entry.key.empty() ? std::to_string(entry.intKey) : entry.key;
        defenceCommanders[key] = valueOf(entry.value.get());
        if (autoDefenceType == 1) {
            autoDefenceCommanders[key] = 1;
        }
    }
}
