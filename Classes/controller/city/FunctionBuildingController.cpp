/*
 * Keeps the client's building registry in the world state in step with server data and answers
 * questions about it. A login snapshot fills the registry by joining each server building with its
 * configuration row and its queue. An announced job prepares a next-level record, which finishing
 * the job copies over the live one; without such a record the building is marked for
 * synchronisation and the server is asked for its data. The free functions at the top wrap the
 * queue, item, table and notice singletons for the controller's methods, and the private helpers
 * at the end check and take what a request costs.
 */
#include "controller/city/FunctionBuildingController.h"
#include "controller/guide/InstructController.h"
#include "view/hud/UIMainScence.h"

#include "controller/city/BuildingControllerSupport.h"
#include "controller/city/BuildingNotices.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/SaturatingMath.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/DictRead.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/estimate/EstimateWindow.h"

#include "DceBaseModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"
#include "net/NetManager.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Null until the first getInstance and again after purgeBuildingData, so a pointer to the
// controller must not be kept across a logout.
FunctionBuildingController* g_instance = nullptr;

/// The refresh runs once a second.
constexpr float kRefreshInterval = 1.0F;
/// Main-building levels at which the HUD reacts.
constexpr int kGoldFlyLevel = 3;
// Compared for equality, so the daily target check runs only when the main building is refreshed
// at exactly this level.
constexpr int kDailyTargetLevel = 5;
// A lower bound, unlike the two levels above: the prompt can come at each main-building refresh
// from this level on.
constexpr int kRatePromptLevel = 6;
/// Effects of the wall's defence.
constexpr int kWallDefenceFlatEffect = 344;
// A percentage on top of the wall's own defence; it does not scale the flat effect, which is added
// afterwards.
constexpr int kWallDefencePercentEffect = 345;
constexpr float kPercent = 100.0F;
/// The diagnostic hint of a building without its row.
constexpr float kHintSeconds = 2.0F;
constexpr const char* kMissingRowHint = "!!! Error city_house配表错误,找不到ID: {}";

} // namespace

// --- support shared by the controller's files -----------------------------------------------------------------

namespace building_support {

// The table is borrowed from the configuration manager; users here test it for null before reading
// it.
engine::Dictionary* table(std::string_view name)
{
    return RegionalController::shared()->DBXMLManager()->getGroupDictByKey(name);
}

// Null stands for a missing table as well as a missing row, so callers need only one check.
engine::Dictionary* rowOf(std::string_view tableName, const std::string& id)
{
    engine::Dictionary* rows = table(tableName);
    return rows ? rows->objectAs<engine::Dictionary>(id) : nullptr;
}

// Row ids are the type plus the level: type 403000 at level 7 is row "403007". The sum is made in
// 64 bits because both numbers can come from the server and could overflow an int.
engine::Dictionary* houseRow(int type, int level)
{
    return rowOf("city_house", std::to_string(int64_t{type} + level));
}

void post(std::string_view name, engine::Ref* object)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

void postInteger(std::string_view name, int value)
{
    post(name, engine::Integer::create(value));
}

// Takes a language key and looks its text up; refuseText is for text that is already worded.
void refuse(const std::string& key)
{
    RVUsualMeths::flyTips(RegionalController::shared()->getLangForKey(key), kRefusalColour, kRefusalSeconds);
}

void refuseText(const std::string& text)
{
    RVUsualMeths::flyTips(text, kRefusalColour, kRefusalSeconds);
}

int now()
{
    return WorldData::shared()->getWorldTime();
}

int integerOf(const std::string& text)
{
    return engine::String(text).intValue();
}

std::vector<std::string> split(const std::string& text, const char* separators)
{
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(text, separators, parts);
    return parts;
}

// A null dictionary is passed on as a null object rather than dereferenced, so an absent parent
// needs no check by the caller.
engine::Dictionary* dictionaryIn(const engine::Dictionary* dict, std::string_view key)
{
    return RVUsualMeths::dynamciCaseDict(dict ? dict->objectForKey(key) : nullptr);
}

void updatePlayerGold(int gold)
{
    // The gold is the player's whatever the HUD shows; the HUD displays it once it exists.
    WorldData::shared()->playerInfo.gold = gold;
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->updatePlayerGold(gold);
    }
}

// Queues are filed under the building key as text. loadServerData reads an end of 0 as "no job is
// running".
int queueEndOf(int key)
{
    return static_cast<int>(QueueNewManager::getInstance()->getFinishListTimeByKey(std::to_string(key)));
}

int freeQueueOf(int queueType, int seconds)
{
    return QueueNewManager::getInstance()->checkMakeItemByType(queueType, seconds);
}

int queueOfKey(const std::string& key)
{
    return QueueNewManager::getInstance()->getQueListQidByKey(key);
}

void updateQueue(int qid, double end, int key)
{
    QueueNewManager::getInstance()->updateQueListInfo(qid, end, key);
}

std::string addQueue(engine::Dictionary* queue, int keyOverride)
{
    return QueueNewManager::getInstance()->addQueListInfo(queue, keyOverride);
}

void finishQueue(int qid)
{
    QueueNewManager::getInstance()->startFinishQueList(qid, true);
}

int itemCount(int itemId)
{
    return ToolNewManager::getInstance()->getToolInfoByIdHandle(itemId)->getCNT();
}

void setItemCount(int itemId, int count)
{
    ToolNewManager::getInstance()->getToolInfoByIdHandle(itemId)->setCNT(count);
}

void useItem(int itemId, int count)
{
    ToolNewManager::getInstance()->useToolHandle(itemId, count, false, false);
}

} // namespace building_support

using namespace building_support;

// --- creation and destruction ---------------------------------------------------------------------------------

FunctionBuildingController* FunctionBuildingController::getInstance()
{
    // The instance is stored before its refresh is scheduled, because the scheduler is given that
    // pointer as its target. Later calls skip the block, so the refresh is registered once per
    // controller.
    if (!g_instance) {
        g_instance = new FunctionBuildingController();
        engine::Director::getInstance().getScheduler().schedule(
            g_instance, &FunctionBuildingController::refreshResPreSed, kRefreshInterval);
    }
    return g_instance;
}

void FunctionBuildingController::purgeBuildingData()
{
    if (!g_instance) {
        return;
    }
    // The global is cleared first, so the dying controller can no longer be reached through it.
    // Unscheduling must come before the release, or the next tick would call a method on a
    // destroyed object.
    FunctionBuildingController* controller = std::exchange(g_instance, nullptr);
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(controller);
    controller->release();
}

// Reads three configuration tables into lookups that last as long as the controller, so the tables
// must be loaded before the first getInstance. A missing table leaves its lookup empty, and
// entries that are not dictionaries are skipped.
FunctionBuildingController::FunctionBuildingController()
{
    if (engine::Dictionary* positions = table("position")) {
        for (const auto& entry : *positions) {
            if (auto* row = dynamic_cast<engine::Dictionary*>(entry.value.get())) {
                // Keyed by position, so if two rows name the same position the one read later
                // replaces the earlier.
                smallTileMap[dict_read::integer(row, "position")] = subjectInfo(row);
            }
        }
    }
    if (engine::Dictionary* areas = table("city_pos")) {
        for (const auto& entry : *areas) {
            if (auto* row = dynamic_cast<engine::Dictionary*>(entry.value.get())) {
                bigTileMap[dict_read::integer(row, "id")] = BigSubjectInfo(row);
            }
        }
    }
    if (engine::Dictionary* tips = table("talkTips")) {
        for (const auto& entry : *tips) {
            if (auto* row = dynamic_cast<engine::Dictionary*>(entry.value.get())) {
                const int kind = dict_read::integer(row, "type");
                // Tips of a type outside 0 to 5 are dropped; without this test the at() below
                // would throw for them.
                if (kind >= 0 && kind < kTipKinds) {
                    talkTipLists.at(static_cast<size_t>(kind)).push_back(dict_read::text(row, "id"));
                }
            }
        }
    }
    initPositionPath();
}

FunctionBuildingController::~FunctionBuildingController() = default;

// --- intake ---------------------------------------------------------------------------------------------------

void FunctionBuildingController::retTileServerData(engine::Dictionary* snapshot)
{
    // Stored before the reading, because loadServerData takes its input from this member and not
    // from an argument. It stays held afterwards for loadAndRefreshBuildingData.
    keptBuildingData = snapshot;
    loadServerData();
}

// Merges the kept snapshot into the registry and can run repeatedly on the same snapshot.
// Buildings that the snapshot does not mention stay as they are, since nothing is erased here.
void FunctionBuildingController::loadServerData()
{
    // Set even when the snapshot holds no building list, so it tells that a reading was tried, not
    // that buildings exist.
    buildingDataLoaded = true;
    auto* list = keptBuildingData ? keptBuildingData->objectAs<engine::Array>("building") : nullptr;
    if (!list) {
        MainManagerController::getInstance()->removeWaitingPanel();
        return;
    }
    auto& buildings = WorldData::shared()->buildings;
    for (engine::Ref* element : *list) {
        // Only a building dictionary names a building; anything else would make a record under key 0.
        auto* server = dynamic_cast<engine::Dictionary*>(element);
        if (!server) {
            continue;
        }
        const int type = dict_read::integer(server, "type");
        const int pos = dict_read::integer(server, "pos");
        const int level = dict_read::integer(server, "level");
        // The key combines both numbers: type 403000 at position 12 gives 403000012.
        const int key = getBuildingKey(type, pos);
        const std::string rowId = std::to_string(int64_t{type} + level);
        const engine::Dictionary* row = rowOf("city_house", rowId);
        if (!row || row->count() == 0) {
            RVUsualMeths::flyTip("", "", fmt::format(kMissingRowHint, rowId), kHintSeconds, 0.0F, true, INT_MAX);
        }
        // A building whose row is missing is still shown, with its configuration empty.
        BuildDataInfoFun record = [&] {
            // A known building starts from a copy of its present record, so what neither the row
            // nor the server data overwrites survives a second reading. An unknown one starts from
            // the row alone.
            if (const auto found = buildings.find(key); found != buildings.end()) {
                BuildDataInfoFun copy = found->second;
                copy.SetDataFromXml(row);
                return copy;
            }
            return BuildDataInfoFun(row);
        }();
        // The server data goes on after the configuration, so it has the last word on fields that
        // both write. It also has to precede the state choice below, which reads the record's
        // opType.
        record.SetDataToServer(server);
        record.itemId = key;
        // The queue decides the state. Without an end time the building is idle whatever its level
        // or opType; with one, level 0 means a first construction, the removal opType a removal,
        // and the rest an upgrade.
        const int end = queueEndOf(key);
        if (end == 0) {
            record.state = building_state::kIdle;
        } else if (level == 0) {
            record.state = building_state::kBuilding;
        } else if (record.opType == kRemovalOpType) {
            record.state = building_state::kRemoving;
        } else {
            record.state = building_state::kUpgrading;
        }
        buildings[key] = record;
    }
    // These run after the loop because they work over the whole registry; inside it they would see
    // a half-filled city. The 0 asks for the reminder over every idle resource building.
    updateAllSpring();
    refreshHarvestPost(0);
    post(notice::kTransitionFinished);
}

bool FunctionBuildingController::loadAndRefreshBuildingData()
{
    if (!keptBuildingData) {
        return false;
    }
    loadServerData();
    // Dropped only after the reading that needs it, which makes the next call answer false until a
    // new snapshot arrives.
    keptBuildingData = nullptr;
    return true;
}

// The row's "itemId" is a building type here, not a full key; together with "pos" it yields the
// key. The index operation creates the next-level record when there is none yet.
void FunctionBuildingController::setUpBuildingData(const engine::Dictionary* row)
{
    const int key = getBuildingKey(dict_read::integer(row, "itemId"), dict_read::integer(row, "pos"));
    BuildDataInfoFun& next = WorldData::shared()->nextLevelBuildings[key];
    next.SetDataFromXml(row);
    next.updateTime = 0;
}

void FunctionBuildingController::postBuildingQueue(const engine::Dictionary* job)
{
    const int key = getBuildingKey(dict_read::integer(job, "itemId"), dict_read::integer(job, "pos"));
    const BuildDataInfoFun& record = recordAt(key);
    // Without a "level" in the job the target is one above the present level, and at least 1. A
    // building at level 4 aims at 5, while a job that names level 8 aims at 8.
    int newLevel = std::max(1, saturatingAdd(record.level, 1));
    if (dict_read::has(job, "level")) {
        newLevel = dict_read::integer(job, "level");
    }
    const engine::Dictionary* row = houseRow(record.type, newLevel);
    // An unknown target level leaves any earlier next-level record untouched.
    if (!row) {
        return;
    }
    BuildDataInfoFun& next = WorldData::shared()->nextLevelBuildings[key];
    next.SetDataFromXml(row);
    next.level = newLevel;
}

// --- applying a finished job ----------------------------------------------------------------------------------

bool FunctionBuildingController::finishUpgradeOrCreate(int id, bool /*create*/)
{
    WorldData* world = WorldData::shared();
    const auto nextFound = world->nextLevelBuildings.find(id);
    // With no prepared record the new values are unknown. The level is raised by one as a stopgap,
    // except for the main building, whose level stays as it was, and the server is then asked for
    // the real data. The answer is still true, since the record has changed.
    if (nextFound == world->nextLevelBuildings.end()) {
        BuildDataInfoFun& record = recordAt(id);
        record.needSync = 1;
        if (id / kKeyFactor != building_kind::kMain) {
            record.level = saturatingAdd(record.level, 1);
        }
        record.state = building_state::kIdle;
        dealCreateOrUpgradeErrors();
        return true;
    }
    refreshCommanderData(id);
    BuildDataInfoFun& record = recordAt(id);
    const BuildDataInfoFun& next = nextFound->second;
    // Guards against applying a job twice. The next-level record is not erased here, so after
    // going from 4 to 5 a second call finds 5 on both sides and answers false without side
    // effects.
    if (record.level == next.level) {
        return false;
    }
    record.level = next.level;
    record.time = next.time;
    // Must come before exp is overwritten on the next line, or the old value would be lost.
    record.previousExp = record.exp;
    record.exp = next.exp;
    record.power = next.power;
    record.silver = next.silver;
    record.wood = next.wood;
    record.food = next.food;
    record.iron = next.iron;
    record.stone = next.stone;
    record.item = next.item;
    record.buildingLimit = next.buildingLimit;
    record.removeTime = next.removeTime;
    record.para1 = next.para1;
    record.para2 = next.para2;
    record.para3 = next.para3;
    record.para4 = next.para4;
    record.para5 = next.para5;
    record.nextLevelParas = next.nextLevelParas;
    // Parameters are numbered from 1 and copied up to the first gap: with 1, 2 and 4 present, only
    // 1 and 2 are copied. Numbers that the next level lacks keep their old value in the record.
    for (int number = 1; next.paras.contains(number); ++number) {
        record.paras[number] = next.paras.at(number);
    }
    record.state = building_state::kIdle;
    record.updateTime = 0;

    // Called once the record is complete, because the refresh reads the new level back from the
    // registry.
    refreshBuildingData(id);

    if (record.type == building_kind::kMain) {
        auto& defaults = engine::UserDefault::getInstance();
        defaults.setIntegerForKey(kMainBuildingLevelKey, record.level);
        defaults.flush();
    }
    if (record.type == building_kind::kWall) {
        // Protection ends when the wall reaches exactly this level; passing to any other level
        // leaves it alone.
        if (record.level == world->shieldBaseLevel) {
            world->playerInfo.protectEndTime = 0;
        }
        // The wall's para2 is raised by the percentage effect, then the flat effect is added: 1000
        // with 20 percent and 50 flat gives 1250. It needs the para2 copied above. A negative sum
        // is stored as 0.
        const float defence =
            static_cast<float>(recordAt(building_kind::kWallId).para2) *
                (1.0F + RVUsualMeths::getEffectValueById(kWallDefencePercentEffect, true) / kPercent) +
            RVUsualMeths::getEffectValueById(kWallDefenceFlatEffect, true);
        world->worldConfig.cityDefenceValue = dict_read::saturatingInt(std::max(0.0F, defence));
    }
    return true;
}

void FunctionBuildingController::setBuildingBase(const std::array<int32_t, 9>& values)
{
    // The order is the contract: values[0] is k1 and goes to harvestShowPercent, values[4] is k5
    // and goes to marchBaseTroops. The list must stay as long as the array, since the loop indexes
    // it by the array's size.
    int* const members[] = {&harvestShowPercent, &buildingBaseK2, &extraResLevel1, &extraResLevel2, &marchBaseTroops,
                            &buildingBaseK6,     &boostPercent,   &rentTimeUnit,   &rentUnitPrice};
    for (size_t i = 0; i < values.size(); ++i) {
        *members[i] = values.at(i);
    }
}

void FunctionBuildingController::dealCreateOrUpgradeErrors()
{
    refreshAfterRequest = true;
    getTileData();
}

// Tells the guide about any building, but the notices and HUD reactions are for the main building
// alone. Dividing the id by the key factor gives its type: 400000000 / 1000 is 400000. Production
// is recomputed in every case.
void FunctionBuildingController::refreshBuildingData(int id)
{
    InstructController::share()->dealBuildingRefresh(id);
    if (id / kKeyFactor == building_kind::kMain) {
        const int level = recordAt(id).level;
        post(notice::kFunBuildOpen);
        UIMainScence* hud = UIMainScence::getInstance();
        if (hud) {
            hud->dealShowResBar();
        }
        if (level == kDailyTargetLevel) {
            if (UIMainScence* hud = UIMainScence::getInstance()) {
                hud->checkShowDailyTarget();
            }
        }
        if (level == kGoldFlyLevel) {
            if (hud) {
                hud->dealAddGoldFly();
            }
            post(notice::kPrivateChat);
        }
        if (level >= kRatePromptLevel && WorldData::shared()->isScoreOn) {
            PopupWindowManager::getInstance()->addPopupView(EstimateWindow::create(), false, true, nullptr);
        }
    }
    updateAllSpring();
}

// --- queries --------------------------------------------------------------------------------------------------

BuildDataInfoFun& FunctionBuildingController::recordAt(int id)
{
    return WorldData::shared()->buildings[id];
}

// The pointer refers into the registry itself, so changes made through it are lasting, and it must
// not be used after that record is erased.
BuildDataInfoFun* FunctionBuildingController::getFuncBuildingById(int id) const
{
    auto& buildings = WorldData::shared()->buildings;
    const auto found = buildings.find(id);
    return found == buildings.end() ? nullptr : &found->second;
}

bool FunctionBuildingController::checkExistBuildingById(int id) const
{
    return WorldData::shared()->buildings.contains(id);
}

int FunctionBuildingController::getBuildingCountByType(int type) const
{
    const auto& buildings = WorldData::shared()->buildings;
    return static_cast<int>(std::ranges::count_if(buildings, [type](const auto& e) { return e.second.type == type; }));
}

BuildDataInfoFun* FunctionBuildingController::getBuildingDataByType(STRUCTURE_TYPE type) const
{
    for (auto& [key, building] : WorldData::shared()->buildings) {
        // Both sides are cut to thousands, so 403000 and 403005 find the same buildings.
        if (building.type / kKeyFactor == type / kKeyFactor) {
            return &building;
        }
    }
    return nullptr;
}

// A building still under construction or being removed does not count. One being upgraded counts
// with the level it has now, not the one it is heading for.
bool FunctionBuildingController::checkExistBuildByTypeLv(int type, int level) const
{
    return std::ranges::any_of(WorldData::shared()->buildings, [type, level](const auto& e) {
        const BuildDataInfoFun& b = e.second;
        return b.type == type && b.level >= level &&
               (b.state == building_state::kIdle || b.state == building_state::kUpgrading);
    });
}

int FunctionBuildingController::getMaxLvBuildingByType(int type) const
{
    int bestKey = 0;
    // Starts below 0 so that a building at level 0 is still found.
    int bestLevel = -1;
    // Ascending keys: the lowest key wins a tie.
    for (const auto& [key, building] : WorldData::shared()->buildings) {
        if (building.type == type && building.level > bestLevel) {
            bestKey = key;
            bestLevel = building.level;
        }
    }
    return bestKey;
}

int FunctionBuildingController::getMaxLvByBuildingType(int type) const
{
    // Leans on key 0, the "none" answer of the search, not being a registered building: its lookup
    // then gives null and the result is -1.
    const BuildDataInfoFun* best = getFuncBuildingById(getMaxLvBuildingByType(type));
    return best ? best->level : -1;
}

int FunctionBuildingController::getMinLvMineBuilding() const
{
    static constexpr int kNoLevel = 10000;
    static constexpr std::array kMines = {building_kind::kFarm, building_kind::kLumberYard, building_kind::kIronMine,
                                          building_kind::kMint};
    int bestKey = 0;
    // Acts as an upper limit as well as a start value: a building is chosen only if its level is
    // below it. State is not looked at, so a resource building still at level 0 can be the answer.
    int bestLevel = kNoLevel;
    for (const auto& [key, building] : WorldData::shared()->buildings) {
        if (std::ranges::find(kMines, building.type) != kMines.end() && building.level < bestLevel) {
            bestKey = key;
            bestLevel = building.level;
        }
    }
    return bestKey;
}

int FunctionBuildingController::getCurrentOccupyBuildingByType(int type) const
{
    for (const auto& [key, building] : WorldData::shared()->buildings) {
        // A positive updateTime marks the running job; finishUpgradeOrCreate sets it back to 0.
        if (building.type == type && building.updateTime > 0) {
            return key;
        }
    }
    return getMaxLvBuildingByType(type);
}

int FunctionBuildingController::getMainBuildingLv() const
{
    const BuildDataInfoFun* main = getFuncBuildingById(building_kind::kMainId);
    return main ? main->level : 1;
}

// Walks the registry because a key cannot be formed from a position without the type.
int FunctionBuildingController::getBuildingIdByPosition(int pos) const
{
    for (const auto& [key, building] : WorldData::shared()->buildings) {
        if (building.pos == pos) {
            return key;
        }
    }
    return 0;
}

int FunctionBuildingController::canPopBuilding(int type) const
{
    const int time = now();
    int bestKey = 0;
    int bestLevel = -1;
    for (const auto& [key, building] : WorldData::shared()->buildings) {
        // The comparison is strict, so a boost that ends at world time 500 frees the building from
        // 501 on. Upgrading buildings are passed over even when their level is higher.
        if (building.type == type && building.state == building_state::kIdle && building.effectTime < time &&
            building.level > bestLevel) {
            bestKey = key;
            bestLevel = building.level;
        }
    }
    return bestKey;
}

// --- helpers of the requests ----------------------------------------------------------------------------------

int FunctionBuildingController::buildJobOf(int id) const
{
    const std::string key = std::to_string(id);
    for (const auto& [qid, queue] : WorldData::shared()->queues) {
        // The type has to match too, since queues of other kinds may carry the same key text.
        if (queue.type == queue_type::kBuilding && queue.key == key) {
            return qid;
        }
    }
    return kNoQueue;
}

void FunctionBuildingController::send(const DceBaseModify& request) const
{
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request, true);
}

// Does not check whether the player can afford the record; isResourceShort does that. A cost above
// the stock leaves 0: 300 wood less a cost of 500 becomes 0, not -200.
void FunctionBuildingController::pay(const BuildDataInfoFun& record) const
{
    ShortageInfo& resources = WorldData::shared()->resources;
    resources.wood = std::max(0, resources.wood - record.wood);
    resources.food = std::max(0, resources.food - record.food);
    // The record's stone cost is paid in the player's silver. isResourceShort compares the same
    // pair, and the two must stay matched.
    resources.silver = std::max(0, resources.silver - record.stone);
    resources.iron = std::max(0, resources.iron - record.iron);
    // Posted once after all four amounts have changed, so observers do not see a partly paid
    // stock.
    post(notice::kCityResourcesUpdate);
}

bool FunctionBuildingController::isResourceShort(const BuildDataInfoFun& record) const
{
    const ShortageInfo& resources = WorldData::shared()->resources;
    // Having exactly the cost is enough, since only a smaller stock counts as short.
    return resources.wood < record.wood || resources.food < record.food || resources.silver < record.stone ||
           resources.iron < record.iron;
}

// Entries are separated by "|", and within each the id and the count by ";": "200;3|201;1" asks
// for three of item 200 and one of item 201. An entry without a count needs 0, and an empty text
// succeeds without taking anything.
bool FunctionBuildingController::takeItems(const std::string& items, int gold) const
{
    struct Need {
        int id = 0;
        int need = 0;
        int have = 0;
    };
    std::vector<Need> needs;
    for (const std::string& entry : split(items, "|")) {
        const std::vector<std::string> parts = split(entry, ";");
        if (parts.empty()) {
            continue;
        }
        const int id = integerOf(parts[0]);
        const int need = parts.size() > 1 ? integerOf(parts[1]) : 0;
        needs.push_back({id, need, itemCount(id)});
    }
    // Every entry is checked before any is taken, so that a refusal spends nothing.
    if (gold <= 0 && std::ranges::any_of(needs, [](const Need& n) { return n.need > n.have; })) {
        refuse(lang_key::kItemShort);
        return false;
    }
    for (const Need& n : needs) {
        // Gold pays for what is missing; an item not held at all is not "used" (no tip for nothing taken).
        if (const int taken = std::min(n.need, n.have); taken > 0) {
            useItem(n.id, taken);
        }
    }
    return true;
}

int FunctionBuildingController::buildTime(const BuildDataInfoFun& record) const
{
    // The effect is a speed, so it divides the time: 25 percent turns 100 seconds into 80, and 100
    // percent halves the time rather than removing it.
    const double factor = 1.0 + RVUsualMeths::getEffectValueById(kBuildTimeEffect, true) / 100.0;
    return dict_read::saturatingInt(record.time / factor);
}

// Makes the same provisional change as finishUpgradeOrCreate does without a next-level record, and
// also clears the building's queue by setting its end and key to 0.
void FunctionBuildingController::markForSync(int id)
{
    BuildDataInfoFun& record = recordAt(id);
    record.needSync = 1;
    if (id / kKeyFactor != building_kind::kMain) {
        record.level = saturatingAdd(record.level, 1);
    }
    record.state = building_state::kIdle;
    updateQueue(buildJobOf(id), 0.0, 0);
    // Comes last so that the record is already marked when the data that settles it is requested.
    dealCreateOrUpgradeErrors();
}
