/*
 * Computes training, healing, upkeep, load and capacity figures for soldiers and traps, and
 * applies the changes that training and healing bring. The counts live in WorldData's shared
 * tables of soldier kinds, trap kinds and wounded, keyed by id; the methods read and write them in
 * place, and the controller itself sets only the healing finish time. Effects are looked up anew
 * on each call, so results follow the current bonuses. Update methods copy server figures into the
 * tables, and the startFinish methods send the matching city operation.
 */
#include "controller/city/ForcesController.h"

#include "Ext/RVUsualMeths.h"
#include "Ext/SaturatingMath.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ItemSpeedUp.h"
#include "model/CureInfo.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "DceBaseModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "Ext/RVLangText.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace {

constexpr float kPercent = 100.0F;
// Serves both for time ratios given in thousandths and for the thousandfold scaling in
// getProduceTime.
constexpr float kThousand = 1000.0F;
constexpr double kPercentD = 100.0;

// Effect ids.
constexpr int kTrainingSpeed = 310;
// Indexed by soldier class minus one: class 1 uses 311, class 4 uses 314.
constexpr std::array<int, 4> kClassTrainingSpeed = {311, 312, 313, 314};
constexpr int kTrapSpeed = 330;
constexpr int kUpkeepReduction = 316;
constexpr int kHospitalFlat = 320;
constexpr int kHospitalPercent = 321;
constexpr int kTrapFlat = 60;
constexpr int kTrapPercent = 61;
constexpr int kHealingSpeed = 323;
constexpr int kHealingCost = 324;
constexpr int kLoad = 223;

// The floating hint of a finished healing.
constexpr const char* kHealedIcon = "hospital_icon.png";
constexpr const char* kHealedTitle = "220246";
constexpr const char* kHealedText = "220247";
constexpr float kHealedSeconds = 7.0F;

/// Soldier classes in the order the parade ground lists them.
constexpr std::array<int, 4> kSquareOrder = {2, 1, 3, 4};

// The second argument is handed on unchanged; getLoader is the one caller here that sets it.
float effect(int effectId, bool all = true)
{
    return RVUsualMeths::getEffectValueById(effectId, all);
}

// The class is not taken from troopsInfo but looked up as a text property of the soldier id, then
// parsed.
int32_t classOf(const std::string& soldierId)
{
    return engine::String(RVUsualMeths::getPropValueByPropName(soldierId, "type")).intValue();
}

/// The soldier kind of a wounded record, or an empty kind when the world state has none.
const troopsInfo& kindOfWounded(const cureInfo& wounded)
{
    // Static because a reference to it is returned and has to outlive the call.
    static const troopsInfo kNone;
    const auto& kinds = WorldData::shared()->soldierKinds;
    const auto found = kinds.find(wounded.id);
    return found == kinds.end() ? kNone : found->second;
}

// The kind's resourcesRatio is a percentage of the training price, and the cost effect then lowers
// it. For 10 wounded at a unit cost of 50, a ratio of 50 and an effect of 50, this is 500 * 0.5 *
// 0.5 = 125. The product is taken in 64 bits, so a large count cannot overflow before the ratio
// shrinks it.
int32_t healingCost(int32_t count, int32_t unitCost, const troopsInfo& kind)
{
    const float reduction = 1.0F - effect(kHealingCost) / kPercent;
    const double factor = static_cast<double>(kind.resourcesRatio) / kPercentD * static_cast<double>(reduction);
    return dict_read::saturatingInt(static_cast<double>(static_cast<int64_t>(count) * unitCost) * factor);
}

void post(const char* name)
{
    record_services::post(name);
}

/// A city operation with every numbered field set, in the order the server reads them.
struct BaseModifyFields {
    int32_t type = 0;
    int32_t bldId = 0;
    int32_t bldType = 0;
    int32_t armyType = 0;
    int32_t queueId = 0;
};

// Fields that the caller does not choose are sent as explicit zeros rather than left unset.
void sendBaseModify(const BaseModifyFields& fields)
{
    DceBaseModify request;
    request.set_type(fields.type);
    request.set_bldid(fields.bldId);
    request.set_bldtype(fields.bldType);
    request.set_armytype(fields.armyType);
    request.set_count(0);
    request.set_pos(0);
    request.set_gold(0);
    request.set_itemid(0);
    request.set_itemcount(0);
    request.set_scienceid(0);
    request.set_queueid(fields.queueId);
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request, true);
}

int32_t toInt(const std::string& text)
{
    return engine::String(text).intValue();
}

} // namespace

ForcesController* ForcesController::getInstance()
{
    static ForcesController instance;
    return &instance;
}

// Soldiers and traps use different bonuses: soldiers add the building's, their class's and the
// general training bonus, traps the building's and the trap bonus. A building id that is not in
// the world state simply gives no building bonus.
int32_t ForcesController::getProduceTime(int32_t count, const troopsInfo& kind, int32_t buildingId) const
{
    const auto& buildings = WorldData::shared()->buildings;
    const auto building = buildings.find(buildingId);
    int32_t bonus = 0;
    if (building != buildings.end()) {
        // The same building record carries both bonuses, para2 for soldiers and para3 for traps.
        bonus = kind.isSoldier ? building->second.para2 : building->second.para3;
    }
    const int64_t units = static_cast<int64_t>(count) * kind.time;
    if (kind.isSoldier) {
        const int32_t soldierClass = classOf(kind.id);
        // A class outside 1 to 4 gets no class bonus, which also keeps the array index in range.
        const float classBonus = soldierClass >= 1 && soldierClass <= static_cast<int32_t>(kClassTrainingSpeed.size())
                                     ? effect(kClassTrainingSpeed.at(static_cast<size_t>(soldierClass - 1)))
                                     : 0.0F;
        // The bonuses are added together, not multiplied, and divide the time. For 100 units of 30
        // seconds with bonuses of 10, 5 and 10 percent, 3000 / 1.25 gives 2400 seconds.
        const float speed = 1.0F + (static_cast<float>(bonus) + classBonus + effect(kTrainingSpeed)) / kPercent;
        return dict_read::saturatingInt(static_cast<float>(units * 1000) / speed / kThousand);
    }
    const float speed = 1.0F + static_cast<float>(bonus) / kPercent + effect(kTrapSpeed) / kPercent;
    return dict_read::saturatingInt(static_cast<float>(units) / speed);
}

// Training prices are the plain unit price times the count, here and in the three methods below;
// no ratio or effect enters, unlike in healingCost.
int32_t ForcesController::getProduceWood(int32_t count, const troopsInfo& kind) const
{
    return count * kind.woodCost;
}

int32_t ForcesController::getProduceFood(int32_t count, const troopsInfo& kind) const
{
    return count * kind.foodCost;
}

int32_t ForcesController::getProduceIron(int32_t count, const troopsInfo& kind) const
{
    return count * kind.ironCost;
}

int32_t ForcesController::getProduceStone(int32_t count, const troopsInfo& kind) const
{
    return count * kind.stoneCost;
}

// The prices come from the soldier kind with the wounded record's id. The count is the caller's,
// so part of the wounded can be priced.
int32_t ForcesController::getHandleWood(int32_t count, const cureInfo& wounded) const
{
    const troopsInfo& kind = kindOfWounded(wounded);
    return healingCost(count, kind.woodCost, kind);
}

int32_t ForcesController::getHandleFood(int32_t count, const cureInfo& wounded) const
{
    const troopsInfo& kind = kindOfWounded(wounded);
    return healingCost(count, kind.foodCost, kind);
}

int32_t ForcesController::getHandleIron(int32_t count, const cureInfo& wounded) const
{
    const troopsInfo& kind = kindOfWounded(wounded);
    return healingCost(count, kind.ironCost, kind);
}

int32_t ForcesController::getHandleStone(int32_t count, const cureInfo& wounded) const
{
    const troopsInfo& kind = kindOfWounded(wounded);
    return healingCost(count, kind.stoneCost, kind);
}

// Healing takes a share of the training time, timeRatio in thousandths, divided by the healing
// speed. For 200 wounded of 30 seconds with a ratio of 500 and a speed bonus of 50 percent: 6000 *
// 0.5 / 1.5 = 2000 seconds.
int32_t ForcesController::getHandleTime(int32_t count, const cureInfo& wounded) const
{
    const troopsInfo& kind = kindOfWounded(wounded);
    const float scaled =
        static_cast<float>(static_cast<int64_t>(count) * kind.time) * (static_cast<float>(kind.timeRatio) / kThousand);
    const auto quotient = static_cast<float>(static_cast<double>(scaled) / (1.0 + effect(kHealingSpeed) / kPercentD));
    // Rounds up, so a started second counts in full.
    return dict_read::saturatingInt(std::ceil(quotient));
}

// Counts the soldiers at home and on the march; getEntireFree leaves the marching ones out. Both
// additions saturate, so a huge army stops at the limit instead of wrapping to a negative number.
int32_t ForcesController::getEntireArmy() const
{
    int32_t total = 0;
    for (const auto& [id, kind] : WorldData::shared()->soldierKinds) {
        total = saturatingAdd(total, saturatingAdd(kind.freeCount, kind.marchCount));
    }
    return total;
}

int32_t ForcesController::getEntireFree() const
{
    int32_t total = 0;
    for (const auto& [id, kind] : WorldData::shared()->soldierKinds) {
        total = saturatingAdd(total, kind.freeCount);
    }
    return total;
}

int32_t ForcesController::getEntireFreeWithType(int soldierClass) const
{
    int32_t total = 0;
    for (const auto& [id, kind] : WorldData::shared()->soldierKinds) {
        if (classOf(id) == soldierClass) {
            total = saturatingAdd(total, kind.freeCount);
        }
    }
    return total;
}

// Sums the wounded now under treatment, as opposed to those still waiting, which getEntireDead
// sums.
int32_t ForcesController::getEntireTreat() const
{
    int32_t total = 0;
    for (const auto& [id, wounded] : WorldData::shared()->woundedSoldiers) {
        total = saturatingAdd(total, wounded.heal);
    }
    return total;
}

// Despite its name, `dead` counts wounded who wait for treatment: cancelHandle moves the treated
// back into it.
int32_t ForcesController::getEntireDead() const
{
    int32_t total = 0;
    for (const auto& [id, wounded] : WorldData::shared()->woundedSoldiers) {
        total = saturatingAdd(total, wounded.dead);
    }
    return total;
}

int32_t ForcesController::getFortAllNum() const
{
    int32_t total = 0;
    for (const auto& [id, kind] : WorldData::shared()->trapKinds) {
        total = saturatingAdd(total, kind.freeCount);
    }
    return total;
}

// Sums para1 over all buildings of the matching type, then applies the effects unless `raw` asks
// for the bare sum. Any other kind has a capacity of 0.
int32_t ForcesController::getMaxCountByType(int kind, bool raw) const
{
    int buildingType = 0;
    if (kind == kHospitalCapacity) {
        buildingType = kHospitalType;
    } else if (kind == kTrapCapacity) {
        buildingType = kWallType;
    } else {
        return 0;
    }
    int32_t sum = 0;
    for (const auto& [key, building] : WorldData::shared()->buildings) {
        // A building's key holds its type in the upper part, so the division recovers the type and
        // every building of that type is counted.
        if (key / FunctionBuildingController::kKeyFactor == buildingType) {
            sum = saturatingAdd(sum, building.para1);
        }
    }
    if (raw) {
        return sum;
    }
    const auto base = static_cast<float>(sum);
    if (kind == kHospitalCapacity) {
        // The flat bonus is added before the percentage, so it is raised too: a sum of 1000 with
        // 200 flat and 50 percent gives 1200 * 1.5 = 1800. Hospitals round up; the trap capacity
        // below has no such step.
        return dict_read::saturatingInt(
            std::ceil((base + effect(kHospitalFlat)) * (1.0F + effect(kHospitalPercent) / kPercent)));
    }
    return dict_read::saturatingInt((base + effect(kTrapFlat)) * (1.0F + effect(kTrapPercent) / kPercent));
}

int32_t ForcesController::getEntireUpKeep() const
{
    float upkeep = 0;
    for (const auto& [id, kind] : WorldData::shared()->soldierKinds) {
        // The two counts are added in 64 bits so that their sum cannot overflow.
        upkeep += kind.consume * static_cast<float>(int64_t{kind.freeCount} + kind.marchCount);
    }
    // Held at 0 or above, so a reduction beyond 100 percent makes the army free of upkeep instead
    // of producing food.
    const float factor = std::max(1.0F - effect(kUpkeepReduction) / kPercent, 0.0F);
    return dict_read::saturatingInt(std::ceil(upkeep * factor));
}

// The upkeep of one kind, rounded up by itself, so the kinds added together can exceed
// getEntireUpKeep: two kinds that need 0.5 each give 1 + 1 here, but 1 in total there.
int32_t ForcesController::getAllOwn(const troopsInfo& kind) const
{
    const float factor = std::max(1.0F - effect(kUpkeepReduction) / kPercent, 0.0F);
    return dict_read::saturatingInt(
        std::ceil(kind.consume * static_cast<float>(kind.freeCount + kind.marchCount) * factor));
}

// The load effect is a percentage on top of the kind's own load: 100 units carrying 10 each with
// an effect of 25 carry 1250. `withCommanders` only changes how that effect is looked up.
float ForcesController::getLoader(const troopsInfo& kind, bool withCommanders, int32_t count) const
{
    const double load = static_cast<double>(static_cast<int64_t>(count) * kind.load);
    return static_cast<float>(load * (effect(kLoad, withCommanders) / kPercent + 1.0F));
}

// Returns eight numbers in one list: first the squares of the four classes, then their free
// soldiers, both in the order of kSquareOrder. Callers must index by that order, not by class
// number.
std::vector<int32_t> ForcesController::getSoldierSqerCount() const
{
    std::vector<int32_t> squares;
    std::vector<int32_t> units;
    for (int soldierClass : kSquareOrder) {
        const int32_t free = getEntireFreeWithType(soldierClass);
        // The added 1 gives even a class without free soldiers one square; the cap limits large
        // classes.
        squares.push_back(std::min(free / kUnitsPerSquare + 1, kMaxSquaresPerClass));
        units.push_back(free);
    }
    squares.insert(squares.end(), units.begin(), units.end());
    return squares;
}

// The list reads "level;id|level;id". From "5;a|8;b", with both ids known, the result is b, a: the
// highest unlock level comes first. It also writes each level into the shared kind record, so a
// call changes world state.
std::vector<std::string> ForcesController::getProduceSoldierIds(const std::string& unlockList, bool traps)
{
    WorldData* world = WorldData::shared();
    auto& kinds = traps ? world->trapKinds : world->soldierKinds;
    std::vector<std::string> entries;
    RVUsualMeths::splitStrByTag(unlockList, "|", entries);
    std::vector<std::string> ids;
    for (const std::string& entry : entries) {
        std::vector<std::string> fields;
        RVUsualMeths::splitStrByTag(entry, ";", fields);
        // Entries without both fields are skipped, as are ids that the chosen table does not know.
        if (fields.size() < 2) {
            continue;
        }
        const auto kind = kinds.find(fields[1]);
        if (kind == kinds.end()) {
            continue;
        }
        kind->second.unlockLevel = toInt(fields[0]);
        ids.push_back(fields[1]);
    }
    // Stable, so ids with equal levels keep the order of the list. The lookups by `at` cannot
    // fail, because only ids found in the table were collected.
    std::stable_sort(ids.begin(), ids.end(), [&kinds](const std::string& a, const std::string& b) {
        return kinds.at(a).unlockLevel > kinds.at(b).unlockLevel;
    });
    return ids;
}

void ForcesController::updateArmyFreeCount(const engine::Dictionary* dict)
{
    auto& kinds = WorldData::shared()->soldierKinds;
    if (const auto kind = kinds.find(dict_read::text(dict, "id")); kind != kinds.end()) {
        kind->second.freeCount = dict_read::integer(dict, "free");
        // The marching count is replaced only when the message carries one; a missing field must
        // not reset it to zero.
        if (dict_read::has(dict, "march")) {
            kind->second.marchCount = dict_read::integer(dict, "march");
        }
    }
    // Both notices go out even when the id is unknown and nothing changed.
    post("ARMY_NUM_CHANGE");
    post("msg_troops_change");
}

// Unlike updateArmyFreeCount, this posts no notice; callers have to refresh what they show.
void ForcesController::rupdateFortFreeNum(const engine::Dictionary* dict)
{
    auto& kinds = WorldData::shared()->trapKinds;
    if (const auto kind = kinds.find(dict_read::text(dict, "id")); kind != kinds.end()) {
        kind->second.freeCount = dict_read::integer(dict, "free");
    }
}

// Recomputes the trap power from all trap kinds and replaces the old figure, so it can be called
// any number of times. It has to run after the free counts change, since nothing in
// rupdateFortFreeNum triggers it.
void ForcesController::resetFortPow()
{
    WorldData* world = WorldData::shared();
    double power = 0;
    for (const auto& [id, kind] : world->trapKinds) {
        power += static_cast<double>(dict_read::saturatingCount(static_cast<float>(kind.freeCount) * kind.power));
    }
    world->playerInfo.trapPower = power;
}

void ForcesController::updateTreatDeadCount(const engine::Dictionary* dict)
{
    auto& wounded = WorldData::shared()->woundedSoldiers;
    const std::string id = dict_read::text(dict, "id");
    if (const auto found = wounded.find(id); found != wounded.end()) {
        // A known record changes in this one figure and keeps its count under treatment; an
        // unknown id gets a whole new record from the message.
        found->second.dead = dict_read::integer(dict, "dead");
        return;
    }
    wounded.insert_or_assign(id, cureInfo(dict));
}

void ForcesController::updateHandle(const engine::Dictionary* dict)
{
    WorldData* world = WorldData::shared();
    const auto found = world->woundedSoldiers.find(dict_read::text(dict, "id"));
    if (found == world->woundedSoldiers.end()) {
        return;
    }
    cureInfo& wounded = found->second;
    const int32_t waiting = dict_read::integer(dict, "dead");
    // A lower waiting count means soldiers were healed, and their power returns to the army: from
    // 50 down to 30 at a power of 2 adds 40. The comparison has to come before `dead` is
    // overwritten below. An equal or higher count adds nothing.
    if (waiting < wounded.dead) {
        const float healedPower = static_cast<float>(int64_t{wounded.dead} - waiting) * kindOfWounded(wounded).power;
        world->playerInfo.armyPower += static_cast<double>(dict_read::saturatingCount(healedPower));
    }
    wounded.dead = waiting;
    wounded.heal = 0;
}

// An end time of 0 means that healing is finished: everyone under treatment joins the free
// soldiers, the hint is shown and the notices are posted. Any other value is only stored as the
// new finish time.
void ForcesController::setHandleEndTime(double endTime)
{
    if (endTime == 0.0) {
        WorldData* world = WorldData::shared();
        for (auto& [id, wounded] : world->woundedSoldiers) {
            if (const auto kind = world->soldierKinds.find(id); kind != world->soldierKinds.end()) {
                kind->second.freeCount = saturatingAdd(kind->second.freeCount, wounded.heal);
            }
            // Cleared so that a second call with 0 does not add the same soldiers again.
            wounded.heal = 0;
        }
        RVUsualMeths::flyTip(kHealedIcon, langText(kHealedTitle), langText(kHealedText), kHealedSeconds, 0.0F, false,
                             INT_MAX);
        post("ARMY_NUM_CHANGE");
        post("msg_troops_change");
        post("GO_TO_HEALTHING");
    }
    m_handleFinishTime = dict_read::saturatingInt(endTime);
}

// Puts the treated back among the waiting: 20 waiting and 15 in treatment become 35 and 0. It
// works on local state alone, sending no request and posting no notice.
void ForcesController::cancelHandle()
{
    m_handleFinishTime = 0;
    for (auto& [id, wounded] : WorldData::shared()->woundedSoldiers) {
        wounded.dead += wounded.heal;
        wounded.heal = 0;
    }
}

// Clears the training end time at once, without waiting for the reply, then asks the server to
// hand over the trained soldiers.
void ForcesController::startFinishSoilder(const std::string& soldierId, const std::string& queueUuid,
                                          int32_t buildingId)
{
    WorldData* world = WorldData::shared();
    if (const auto kind = world->soldierKinds.find(soldierId); kind != world->soldierKinds.end()) {
        kind->second.trainEndTime = 0;
    }
    // The type sent is read from the building whose key this lookup returns for the type part of
    // buildingId, and is 0 when there is none; buildingId itself is sent as given.
    const int key = FunctionBuildingController::getInstance()->getMaxLvBuildingByType(
        buildingId / FunctionBuildingController::kKeyFactor);
    const auto building = world->buildings.find(key);
    const int32_t buildingType = building == world->buildings.end() ? 0 : building->second.type;
    sendBaseModify({BaseOp::CollectTroops, buildingId, buildingType, toInt(soldierId), toInt(queueUuid)});
}

void ForcesController::startFinishTrap(const std::string& trapId, const std::string& queueUuid)
{
    WorldData* world = WorldData::shared();
    if (const auto kind = world->trapKinds.find(trapId); kind != world->trapKinds.end()) {
        kind->second.trainEndTime = 0;
    }
    // Traps are collected without naming a building, so both building fields stay 0.
    sendBaseModify({BaseOp::CollectTraps, 0, 0, toInt(trapId), toInt(queueUuid)});
}

// Builds its own request because it needs one line per soldier kind under treatment, which
// sendBaseModify does not offer. The lines come from the `heal` counts, so it must run before
// setHandleEndTime(0) or cancelHandle clears them; it leaves the counts as they are.
void ForcesController::startFinishNusring(const std::string& /*queueUuid*/)
{
    DceBaseModify request;
    request.set_type(BaseOp::FinishHealing);
    for (const auto& [id, wounded] : WorldData::shared()->woundedSoldiers) {
        if (wounded.heal > 0) {
            ExOptArmy& line = *request.add_optarmy();
            line.set_id(toInt(id));
            line.set_count(wounded.heal);
        }
    }
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request, true);
    m_handleFinishTime = 0;
}

// Fixes the job kind to troops and returns the result of the shared speed-up unchanged.
bool ForcesController::consumCD(int32_t queueKey, const std::string& itemId)
{
    return item_speed_up::speedUp(queueKey, itemId, item_speed_up::kTroopJob);
}
