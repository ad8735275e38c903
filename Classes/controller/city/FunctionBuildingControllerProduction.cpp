// Resource production: stores, rates, the soldiers' food upkeep, harvests and the full-store reminder.
#include "controller/city/BuildingControllerSupport.h"
#include "controller/city/BuildingNotices.h"
#include "controller/city/FunctionBuildingController.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVDevice.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/SaturatingMath.h"
#include "controller/city/ForcesController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/DictRead.h"
#include "model/WorldData.h"

#include "DceBaseModify.pb.h"
#include "RequestOperations.h"

#include "engine/base/Dictionary.h"

#include <array>
#include <cmath>

using namespace building_support;

namespace {

/// One producing kind: its building type and its index of the resource effects.
struct ProducingKind {
    int type = 0;
    int effectIndex = 0;
};

constexpr ProducingKind kFood{building_kind::kFarm, 0};
constexpr ProducingKind kWood{building_kind::kLumberYard, 1};
constexpr ProducingKind kIron{building_kind::kIronMine, 2};
constexpr ProducingKind kSilver{building_kind::kMint, 3};
// The order is a contract: the rates in updateAllSpring() and the amounts in addSpring() are
// matched to it by index, as food, wood, iron, silver.
constexpr std::array kProducingKinds = {kFood, kWood, kIron, kSilver};

constexpr double kSecondsPerHour = 3600;
constexpr double kSecondsPerDay = 86400;
/// The refresh announces a food change at most once in this many ticks.
constexpr int kPostTicks = 60;
/// Effects that protect the depot's food from upkeep.
constexpr int kDepotFlatEffect = 221;
constexpr int kDepotPercentEffect = 222;
// The number of the depot's para that holds its base amount of protected food.
constexpr int kDepotParaIndex = 4;
/// The full-store reminder.
constexpr int kStoresFullPrompt = 99;
// In seconds: a full refresh sets no reminder when the longest time to fill is this short or
// shorter.
constexpr int kReminderThreshold = 60;
/// The positions from here on take the resource buildings.
constexpr int kOuterRing = 100;
constexpr const char* kOuterRingKinds = "415000;413000;411000;414000";
constexpr const char* kInnerKinds =
    "423000;424000;403000;412000;426000;404000;425000;427000;428000;402000;407000;429000";

// Returns null for a type that produces nothing, which callers also use as the test for a
// producing building. The pointer leads into a constant array and stays valid.
const ProducingKind* kindOf(int type)
{
    const auto* found = std::ranges::find(kProducingKinds, type, &ProducingKind::type);
    return found == kProducingKinds.end() ? nullptr : found;
}

/// 1 + the resource effect of a kind, in single precision.
float factorOf(const ProducingKind& kind)
{
    // An effect of 0.25 gives a factor of 1.25.
    return 1.0F + RVUsualMeths::getResourceEffectByType(kind.effectIndex);
}

// A building goes on producing while it is upgraded, but not while it is first built.
bool produces(const BuildDataInfoFun& building)
{
    return building.state == building_state::kIdle || building.state == building_state::kUpgrading;
}

// A missing or unlisted para counts as 0, so such a building adds nothing to a sum.
int paraText(const BuildDataInfoFun& building, int number)
{
    const auto found = building.paras.find(number);
    return found == building.paras.end() ? 0 : integerOf(found->second);
}

/// The sum of the base production per hour of the producing buildings of a kind.
int baseProductionOf(const ProducingKind& kind)
{
    int sum = 0;
    for (const auto& [key, building] : WorldData::shared()->buildings) {
        if (building.type == kind.type && produces(building)) {
            sum += paraText(building, 1);
        }
    }
    return sum;
}

} // namespace

// Applies one second of food upkeep per call and ignores the elapsed time, so it has to be called
// once a second. Only food changes here; what the buildings produce stays in their own stores
// until it is harvested.
void FunctionBuildingController::refreshResPreSed(float /*elapsed*/)
{
    updateAllSpring();
    // The upkeep is negative and mostly a fraction, so it is carried until it makes a whole unit.
    // At -0.5 a second the first call gives 0 and keeps -0.5; the second reaches -1, takes one
    // food and leaves 0.
    foodUpkeepCarry += foodUpkeepPerSec;
    int whole = static_cast<int>(foodUpkeepCarry);
    foodUpkeepCarry -= whole;
    ShortageInfo& resources = WorldData::shared()->resources;
    if (whole < 0) {
        const BuildDataInfoFun* depot = getFuncBuildingById(getMaxLvBuildingByType(building_kind::kDepot));
        if (depot && depot->itemId > 0) {
            const auto scale =
                static_cast<float>(1.0 + RVUsualMeths::getEffectValueById(kDepotPercentEffect, true) / 100.0);
            const float flat =
                static_cast<float>(static_cast<int>(RVUsualMeths::getEffectValueById(kDepotFlatEffect, true)));
            // The depot's base amount is raised by the percentage, then the flat effect is added:
            // 1000 with 20 percent and 500 flat protects 1700.
            const int protectedFood =
                dict_read::saturatingInt(static_cast<float>(paraText(*depot, kDepotParaIndex)) * scale + flat);
            // At or below the protected amount nothing is eaten. The carry is cleared too, so no
            // upkeep piles up to be taken later.
            if (resources.food <= protectedFood) {
                whole = 0;
                foodUpkeepCarry = 0;
            }
        }
    }
    foodChangeSincePost += whole;
    resources.food = std::max(0, resources.food + whole);
    // The tick counter is reset only when a notice goes out. After a quiet stretch of 60 ticks or
    // more, the first change is therefore announced at once.
    if (std::abs(foodChangeSincePost) >= 1 && resTickCount >= kPostTicks) {
        post(notice::kCityResourcesUpdate);
        resTickCount = 0;
        foodChangeSincePost = 0;
    }
    ++resTickCount;
}

// Recomputes the upkeep and all production rates from the current state. It does nothing until the
// world data is complete. The hourly figure is the plain sum, while the rate per second includes
// the resource effect: a sum of 3600 with an effect of 0.5 gives 3600 an hour and 1.5 a second.
void FunctionBuildingController::updateAllSpring()
{
    if (!WorldData::shared()->isInitFinished) {
        return;
    }
    const int upkeep = ForcesController::getInstance()->getEntireUpKeep();
    foodUpkeepPerSec = -static_cast<double>(upkeep) / kSecondsPerDay;
    // The pairs follow the order of kProducingKinds; a change to one needs the same change to the
    // other.
    const std::array<std::pair<double*, double*>, 4> rates = {{{&foodPerSec, &foodPerHour},
                                                               {&woodPerSec, &woodPerHour},
                                                               {&ironPerSec, &ironPerHour},
                                                               {&silverPerSec, &silverPerHour}}};
    for (size_t i = 0; i < kProducingKinds.size(); ++i) {
        const int sum = baseProductionOf(kProducingKinds.at(i));
        *rates.at(i).second = sum;
        *rates.at(i).first =
            static_cast<double>(static_cast<float>(sum) * factorOf(kProducingKinds.at(i))) / kSecondsPerHour;
    }
}

// Works out what a building holds now from its last stamp: the store at refreshTime, plus
// production since, plus the boost's share. With para1 3600, factor 1, 1800 seconds passed and a
// store of 200, the base is 2000. A 50 percent boost over the whole time adds 900, and with a
// para2 of 2500 the capped result is 2500.
int FunctionBuildingController::getSpring(int id, bool capped) const
{
    const BuildDataInfoFun* building = getFuncBuildingById(id);
    const ProducingKind* kind = building ? kindOf(building->type) : nullptr;
    if (!kind) {
        return 0;
    }
    const int time = now();
    const double elapsed = time - building->refreshTime;
    const float factor = factorOf(*kind);
    // Stamps, rates and stores come from the server: every step saturates.
    const auto base = saturatingCast<int>(elapsed / kSecondsPerHour * building->para1 * factor + building->store);
    // Only the boosted part of the elapsed time counts. With refreshTime 1000 and the time now
    // 1600, an effectTime of 1600 or later gives 600 seconds, 1200 gives 200, and 900 gives 0.
    int boosted = 0;
    if (building->effectTime >= time) {
        boosted = saturatingCast<int>(elapsed);
    } else if (building->effectTime > building->refreshTime) {
        boosted = saturatingCast<int>(building->effectTime - building->refreshTime);
    }
    const auto extra = saturatingCast<int>(static_cast<double>(static_cast<float>(building->para1) * factor) /
                                           kSecondsPerHour * boosted * boostPercent / 100);
    const int stored = saturatingAdd(base, extra);
    return capped ? std::min(stored, building->para2) : stored;
}

// An unknown id or a building that produces nothing has a capacity of 0, which getSpringPercent()
// relies on.
int FunctionBuildingController::getMaxSpring(int id) const
{
    const BuildDataInfoFun* building = getFuncBuildingById(id);
    return building && kindOf(building->type) ? building->para2 : 0;
}

// The rate includes the resource effect but not the boost, and is limited to the building's
// capacity.
float FunctionBuildingController::getSpringPerSec(int id) const
{
    const BuildDataInfoFun* building = getFuncBuildingById(id);
    const ProducingKind* kind = building ? kindOf(building->type) : nullptr;
    if (!kind) {
        return 0;
    }
    const auto rate = static_cast<float>(building->para1 / kSecondsPerHour * factorOf(*kind));
    return std::min(rate, static_cast<float>(building->para2));
}

double FunctionBuildingController::getSpringPercent(int id) const
{
    const int capacity = getMaxSpring(id);
    // A capacity of 0 is reported as full, which also avoids a division by zero.
    if (capacity == 0) {
        return 1;
    }
    const double ratio = static_cast<double>(getSpring(id, true)) / capacity;
    return ratio < 1 ? ratio : 1;
}

bool FunctionBuildingController::canShowSpring(int id) const
{
    const int stored = getSpring(id, true);
    if (const BuildDataInfoFun* building = getFuncBuildingById(id);
        building && building->type == building_kind::kMint) {
        // A mint is judged by time, not by capacity: it must hold more than half an hour of base
        // production, so with para1 100 at least 51.
        return stored > building->para1 / 2.0;
    }
    // The others need a share of their capacity: at 10 percent of 500, that is 50.
    return stored >= harvestShowPercent * getMaxSpring(id) / 100;
}

// Seconds until the store is full at the present rate: 400 of 1000 at 2 a second gives 300. A full
// store and a rate of 0 both give 0. The boost is not counted, so a boosted store fills sooner.
int FunctionBuildingController::getTotalConsumeTime(int id) const
{
    const int stored = getSpring(id, true);
    const int capacity = getMaxSpring(id);
    const float rate = getSpringPerSec(id);
    if (stored < capacity && rate > 0) {
        // The difference is taken in 64 bits, so extreme server values cannot overflow it before
        // the result is limited to int.
        return saturatingCast<int>(static_cast<float>(int64_t{capacity} - stored) / rate);
    }
    return 0;
}

// Credits the given seconds of production straight to the player's resources, leaving the
// buildings' own stores and stamps alone. Each amount loses its fraction: 1.5 a second over 3
// seconds adds 4.
void FunctionBuildingController::addSpring(int seconds)
{
    std::array<int, kProducingKinds.size()> amounts{};
    for (size_t i = 0; i < kProducingKinds.size(); ++i) {
        const ProducingKind& kind = kProducingKinds.at(i);
        const auto sum = static_cast<float>(baseProductionOf(kind));
        const auto rate = static_cast<float>(static_cast<double>(sum * factorOf(kind)) / kSecondsPerHour);
        amounts.at(i) = static_cast<int>(rate * static_cast<float>(seconds));
    }
    ShortageInfo& resources = WorldData::shared()->resources;
    resources.wood += amounts.at(1);
    resources.iron += amounts.at(2);
    resources.silver += amounts.at(3);
    resources.food += amounts.at(0);
    post(notice::kCityResourcesUpdate);
}

// Puts the ids that can be built before the locked ones and keeps the given order within each
// group. If only the second of three is locked, "1;2;3" becomes "1;3;2".
std::string FunctionBuildingController::orderSpringBuilding(const std::string& ids) const
{
    std::vector<std::string> open;
    std::vector<std::string> locked;
    RVConfigAnalyzer* store = RegionalController::shared()->DBXMLManager();
    for (const std::string& part : split(ids, ";")) {
        const int id = integerOf(part);
        const BuildDataInfoFun record(store->getDictByKey(std::to_string(id)));
        // An id without a row has no prerequisite that could be met: it goes with the locked ones.
        const bool known = store->getDictByKey(std::to_string(id))->count() > 0;
        (known && record.isboolLock() ? open : locked).push_back(std::to_string(id));
    }
    std::string result;
    for (const auto* group : {&open, &locked}) {
        for (const std::string& id : *group) {
            result += (result.empty() ? "" : ";") + id;
        }
    }
    return result;
}

std::string FunctionBuildingController::getSpringBuildByPos(int pos) const
{
    return pos >= kOuterRing ? kOuterRingKinds : kInnerKinds;
}

bool FunctionBuildingController::startGetFuncBuildingSpring(int id)
{
    const BuildDataInfoFun* building = getFuncBuildingById(id);
    if (!building) {
        return false;
    }
    // The amount is worked out locally before the server has answered. The store is not emptied
    // here; setBuildingResDataAfterGather() does that with the reply's values.
    SceneNewManager::getInstance()->onFlyOutPut(id, getSpring(id, true));
    DceBaseModify request;
    request.set_type(BaseOp::CollectProduction);
    request.set_bldid(integerOf(building->uuid));
    send(request);
    if (refreshAfterRequest) {
        getTileData();
    }
    return true;
}

void FunctionBuildingController::collectAllResources()
{
    // The keys are collected first, so nothing set off by the requests can disturb a running loop
    // over the map.
    std::vector<int> ids;
    for (const auto& [key, building] : WorldData::shared()->buildings) {
        if (kindOf(building.type)) {
            ids.push_back(key);
        }
    }
    for (int id : ids) {
        startGetFuncBuildingSpring(id);
    }
}

void FunctionBuildingController::endGetFuncBuildingSpring(engine::Dictionary* resources)
{
    if (!resources) {
        return;
    }
    WorldData::shared()->resources.setShortageData(resources);
    // A harvest changes the time to fill, so the reminder is worked out anew for all buildings. It
    // reads their stores and stamps, which must be up to date by then.
    refreshHarvestPost(0);
}

void FunctionBuildingController::setBuildingResDataAfterGather(engine::Dictionary* building)
{
    const int key = getBuildingKey(dict_read::integer(building, "itemId"), dict_read::integer(building, "pos"));
    if (BuildDataInfoFun* record = getFuncBuildingById(key)) {
        // Store and stamp belong together: getSpring() counts production from the stamp on top of
        // the store, so updating only one would count some production twice or drop it.
        record->store = dict_read::integer(building, "store");
        record->refreshTime = dict_read::integer(building, "refreshTime");
    }
}

// An id of 0 computes the reminder afresh from the idle producing building that takes longest to
// fill. Any other id can only push the present reminder back.
void FunctionBuildingController::refreshHarvestPost(int id)
{
    const int time = now();
    bool due = false;
    if (id == 0) {
        harvestRemindTime = 0;
        int longest = 0;
        for (const auto& [key, building] : WorldData::shared()->buildings) {
            if (kindOf(building.type) && building.state == building_state::kIdle) {
                longest = std::max(longest, getTotalConsumeTime(key));
            }
        }
        if (longest > kReminderThreshold) {
            harvestRemindTime = saturatingCast<int>(int64_t{time} + longest);
            due = true;
        }
    } else {
        const int left = getTotalConsumeTime(id);
        // At time 1000 with the reminder at 1200, a building with 500 seconds left moves it to
        // 1500; one with 100 seconds left changes nothing.
        if (int64_t{time} + left > harvestRemindTime) {
            harvestRemindTime = saturatingCast<int>(int64_t{time} + left);
            due = true;
        }
    }
    if (due) {
        // The earlier prompt is cancelled first, so that just one reminder is pending. The new one
        // takes a delay from now, not a point in time.
        RVDevice::cancelPrompt(kStoresFullPrompt);
        RVDevice::pushPrompt(kStoresFullPrompt, harvestRemindTime - time,
                             RegionalController::shared()->getLangForKey(lang_key::kStoresFull), "1", "14");
    }
}
