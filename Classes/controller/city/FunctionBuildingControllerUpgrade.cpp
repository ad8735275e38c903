// Construction and upgrades, speed-ups and multi-level upgrades.
#include "controller/city/BuildingControllerSupport.h"
#include "controller/city/BuildingNotices.h"
#include "controller/city/FunctionBuildingController.h"
#include "view/hud/UIMainScence.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ForcesController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/BuildDataInfoFun.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"

#include "DceBaseModify.pb.h"
#include "RequestOperations.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <fmt/format.h>

#include <cmath>

using namespace building_support;

namespace {

/// The item whose count a multi-level upgrade prices in gold when short.
constexpr int kLevelUpItem = 200020;
/// The third ";" value of a speed-up item's "para" is the seconds it takes off.
constexpr size_t kSpeedUpSecondsIndex = 2;
/// Resource kinds of the gold prices.
constexpr int kGoldKindWood = 0;
constexpr int kGoldKindFood = 1;
constexpr int kGoldKindIron = 2;

/// The queue type of each troop-training building, in order.
constexpr std::array<std::pair<int, int>, 4> kTrainingQueues = {{{423000, 1}, {424000, 2}, {425000, 3}, {426000, 4}}};
constexpr int kResearchQueue = 9;

// A price of zero or less passes without a look at the player's gold, and holding exactly the
// price is enough. When gold is short the pay panel opens here, so callers just return false.
bool hasGoldFor(int gold)
{
    if (gold > 0 && WorldData::shared()->playerInfo.gold < gold) {
        YesNoPanel::gotoPanelPayTips();
        return false;
    }
    return true;
}

/// The job of a queue type that ends first; kNoQueue when none runs.
int runningJobOf(int queueType)
{
    return QueueNewManager::getInstance()->getMinTimeListQidByType(queueType, std::string());
}

/// The name of what a queue job works on.
std::string jobItemName(int qid)
{
    const auto& queues = WorldData::shared()->queues;
    const auto found = queues.find(qid);
    const std::string key = found == queues.end() ? std::string() : found->second.key;
    return RVUsualMeths::getNameByPropId(std::to_string(QueueNewManager::getListItemId(key)));
}

// Like the removal request, but with a gold price and a building type of 0.
// startUncoverFuncBuilding overwrites that type, because a new building has no uuid to be known
// by.
DceBaseModify upgradeRequest(int type, const BuildDataInfoFun& record, int gold, int qid)
{
    DceBaseModify request;
    request.set_type(type);
    request.set_bldid(integerOf(record.uuid));
    request.set_bldtype(0);
    request.set_armytype(0);
    request.set_count(0);
    request.set_pos(record.pos);
    request.set_gold(gold);
    request.set_itemid(0);
    request.set_itemcount(0);
    request.set_scienceid(0);
    request.set_queueid(qid);
    return request;
}

} // namespace

// Runs every check before it changes the record, so a refused upgrade leaves state and end time
// alone. After that it marks the record, pays, sends the request and enters the job in the queue,
// without waiting for the reply; endUpgradeFuncBuilding settles the outcome.
bool FunctionBuildingController::startUpgradeFuncBuilding(int id, int gold, bool instant)
{
    BuildDataInfoFun* record = getFuncBuildingById(id);
    if (!record) {
        return false;
    }
    if (record->uuid.empty()) {
        getTileData();
        return false;
    }
    if (record->type == building_kind::kHospital && ForcesController::getInstance()->getEntireTreat() > 0) {
        refuse(lang_key::kHospitalBusy);
        return false;
    }
    // A college cannot be upgraded while research runs; the notice names the research job that
    // ends first.
    if (record->type == building_kind::kCollege) {
        if (const int qid = runningJobOf(kResearchQueue); qid != kNoQueue) {
            refuseText(RegionalController::shared()->getLangForKey1(lang_key::kResearchBusy, jobItemName(qid)));
            return false;
        }
    }
    // The camp types differ, so at most one entry applies, and a building that is no camp passes
    // the loop untouched. Each camp is held back only by its own training queue: 424000 looks at
    // queue type 2 and ignores the others.
    for (const auto& [camp, queueType] : kTrainingQueues) {
        if (record->type != camp) {
            continue;
        }
        if (const int qid = runningJobOf(queueType); qid != kNoQueue) {
            RegionalController* texts = RegionalController::shared();
            refuseText(
                texts->getLangForKey2(lang_key::kTrainingBusy, texts->getLangForKey(record->name), jobItemName(qid)));
            return false;
        }
    }
    const int time = buildTime(*record);
    const int qid = freeQueueOf(queue_type::kBuilding, time);
    // A full set of build queues stops only an ordinary upgrade without gold. An instant or paid
    // one goes on with kNoQueue as its queue id.
    if (!instant && qid == kNoQueue && gold == 0) {
        refuse(lang_key::kNoBuildQueue);
        return false;
    }
    // The pointer was taken before several calls into other code. If the registry now gives
    // another address, or none, the upgrade stops here rather than write through the old pointer.
    if (getFuncBuildingById(id) != record) {
        return false;
    }
    // Missing resources matter only when no gold is offered; with a price above zero this check is
    // skipped.
    if (gold <= 0 && isResourceShort(*record)) {
        refuse(lang_key::kResourceShort);
        return false;
    }
    if (!record->isboolLock()) {
        refuse(lang_key::kPrerequisiteMissing);
        return false;
    }
    // takeItems comes last, and && skips it when gold is short, so no items are touched for an
    // upgrade that another check would still refuse.
    if (!hasGoldFor(gold) || !takeItems(record->item, gold)) {
        return false;
    }
    record->state = building_state::kUpgrading;
    // The end time is the client's own reckoning: now() at 1000 plus a build time of 600 gives
    // 1600. For a timed upgrade the reply's updateTime later replaces it.
    record->updateTime = now() + time;
    pay(*record);
    const int type = instant ? BaseOp::UpgradeAtOnce : BaseOp::Upgrade;
    if (type == BaseOp::Upgrade) {
        playBuildFadeIn = true;
    }
    send(upgradeRequest(type, *record, gold, qid));
    updateQueue(qid, record->updateTime, record->itemId);
    pendingBuildingId = id;
    if (refreshAfterRequest) {
        getTileData();
    }
    return true;
}

// Places a new building. The record is built from the configuration row and stays local while the
// checks run, so a refusal leaves no half-made building in the registry.
bool FunctionBuildingController::startUncoverFuncBuilding(int type, int pos, int gold, bool keepNormal, bool instant)
{
    if (type <= 0) {
        return false;
    }
    const int key = getBuildingKey(type, pos);
    const engine::Dictionary* row = RegionalController::shared()->DBXMLManager()->getDictByKey(std::to_string(type));
    BuildDataInfoFun record(row);
    const int time = buildTime(record);
    const int qid = freeQueueOf(queue_type::kBuilding, time);
    if (!instant && qid == kNoQueue && gold <= 0) {
        refuse(lang_key::kNoBuildQueue);
        return false;
    }
    if (gold < 1 && isResourceShort(record)) {
        refuse(lang_key::kResourceShort);
        return false;
    }
    if (!record.isboolLock()) {
        refuse(lang_key::kPrerequisiteMissing);
        return false;
    }
    if (!hasGoldFor(gold) || !takeItems(dict_read::text(row, "item"), gold)) {
        return false;
    }
    // The row knows nothing of the place, so key and position are filled in before the record is
    // stored.
    record.itemId = key;
    record.pos = pos;
    record.state = building_state::kPlaced;
    record.updateTime = now() + time;
    // The registry gets a copy, so later changes to the local record would not reach it. A record
    // already under this key is replaced.
    WorldData::shared()->buildings[key] = record;
    pay(record);
    // Gold normally makes the building finish at once; keepNormal lets the player pay and still
    // wait. With gold 50, keepNormal true and instant false the request is Build; with keepNormal
    // false it is BuildAtOnce.
    const int requestType = instant || (!keepNormal && gold > 0) ? BaseOp::BuildAtOnce : BaseOp::Build;
    if (requestType == BaseOp::Build) {
        playBuildFadeIn = true;
    }
    DceBaseModify request = upgradeRequest(requestType, record, gold, qid);
    request.set_bldtype(type);
    request.set_pos(pos);
    send(request);
    updateQueue(qid, record.updateTime, key);
    pendingBuildingId = key;
    if (refreshAfterRequest) {
        getTileData();
    }
    return true;
}

// Settles an upgrade in one of three ways: an error marks the building for sync, flag 1 with
// remainGold finishes it at once, and any other reply starts a timed job. The pending building is
// cleared in all three.
void FunctionBuildingController::endUpgradeFuncBuilding(engine::Dictionary* reply, int flag)
{
    if (dict_read::has(reply, "errorCode")) {
        if (checkExistBuildingById(pendingBuildingId)) {
            markForSync(pendingBuildingId);
        }
    } else if (flag == 1 && dict_read::has(reply, "remainGold")) {
        updatePlayerGold(dict_read::integer(reply, "remainGold"));
        const int type = dict_read::integer(reply, "itemId");
        const int key = getBuildingKey(type, dict_read::integer(reply, "pos"));
        postBuildingQueue(reply);
        BuildDataInfoFun& record = recordAt(key);
        // An instant upgrade has no time left to run, so the end time is set to the present along
        // with the finished state.
        record.updateTime = now();
        record.state = building_state::kUpgraded;
        static constexpr int kBuildNodeLevel = 4;
        if (type == building_kind::kMain && record.level == kBuildNodeLevel) {
            if (UIMainScence* hud = UIMainScence::getInstance(); hud && hud->m_buildNode) {
                hud->m_buildNode->setVisible(true);
            }
        }
    } else {
        // A timed job can cost gold too, so the balance is also taken over here when the reply
        // carries it.
        if (dict_read::has(reply, "remainGold")) {
            updatePlayerGold(dict_read::integer(reply, "remainGold"));
        }
        const int end = dict_read::integer(reply, "updateTime");
        addQueue(dictionaryIn(reply, "queue"), 0);
        const int key = getBuildingKey(dict_read::integer(reply, "itemId"), dict_read::integer(reply, "pos"));
        recordAt(key).updateTime = end;
        postInteger(notice::kLookIntoTime, key);
        // Integer division drops the position from the key: with a key factor of 1000, key 423001
        // gives 423 and the guide step "BC_423_up".
        post(notice::kGuideIndexChange, engine::String::create(fmt::format("BC_{}_up", key / kKeyFactor)));
    }
    pendingBuildingId = 0;
}

void FunctionBuildingController::endUncoverFuncBuilding(engine::Dictionary* reply, int flag)
{
    WorldData* world = WorldData::shared();
    if (dict_read::has(reply, "errorCode")) {
        // A failed construction is marked for sync only when the building has no next-level entry.
        if (!world->nextLevelBuildings.contains(pendingBuildingId)) {
            markForSync(pendingBuildingId);
        }
    } else if (flag == 1 && dict_read::has(reply, "remainGold")) {
        updatePlayerGold(dict_read::integer(reply, "remainGold"));
        const int key = getBuildingKey(dict_read::integer(reply, "itemId"), dict_read::integer(reply, "pos"));
        postBuildingQueue(reply);
        BuildDataInfoFun& record = recordAt(key);
        record.state = building_state::kBuilt;
        record.updateTime = now();
        // The uuid arrives with this reply. Until it is stored, upgrade, removal and speed-up of
        // the building all turn back at their empty uuid checks.
        record.uuid = dict_read::text(reply, "uuid");
    } else {
        if (dict_read::has(reply, "remainGold")) {
            updatePlayerGold(dict_read::integer(reply, "remainGold"));
        }
        const int end = dict_read::integer(reply, "updateTime");
        std::string jobKey = addQueue(dictionaryIn(reply, "queue"), 0);
        if (jobKey.empty()) {
            // The job's key is the building's own key, which the reply's building names as well.
            jobKey =
                std::to_string(getBuildingKey(dict_read::integer(reply, "itemId"), dict_read::integer(reply, "pos")));
        }
        const int key = integerOf(jobKey);
        // The building may be absent from the registry; then only the record update is skipped,
        // and the notices below still go out with the key.
        if (BuildDataInfoFun* record = getFuncBuildingById(key)) {
            record->updateTime = end;
            record->uuid = dict_read::text(reply, "uuid");
        }
        postInteger(notice::kLookIntoTime, key);
        post(notice::kGuideIndexChange, engine::String::create(fmt::format("BC_{}_build", key / kKeyFactor)));
    }
    pendingBuildingId = 0;
}

// --- speed-up -------------------------------------------------------------------------------------------------

bool FunctionBuildingController::dealConsumCD(int id, const std::string& itemId, int gold)
{
    BuildDataInfoFun& record = recordAt(id);
    if (record.uuid.empty()) {
        getTileData();
        return false;
    }
    if (!hasGoldFor(gold)) {
        return false;
    }
    int cut = 0;
    if (!itemId.empty()) {
        if (itemCount(integerOf(itemId)) < 1) {
            refuse(lang_key::kItemShort);
            return false;
        }
        const std::vector<std::string> para = split(RVUsualMeths::getPropValueByPropName(itemId, "para"), ";");
        // A "para" with fewer than three values gives a cut of 0 seconds.
        cut = para.size() > kSpeedUpSecondsIndex ? integerOf(para[kSpeedUpSecondsIndex]) : 0;
    }
    // Without an item the job is finished outright. With one, the cut decides: an end time of 1500
    // less 600 is 900, which is finished at now() 1000, while a cut of 300 leaves 1200 and the job
    // runs on.
    const bool finished = record.updateTime - cut <= now() || itemId.empty();
    // Pairs each running state with the state that follows it; a state outside this table cannot
    // be finished.
    static constexpr std::array<std::pair<int, int>, 3> kFinishedState = {
        {{building_state::kBuilding, building_state::kBuilt},
         {building_state::kUpgrading, building_state::kUpgraded},
         {building_state::kRemoving, building_state::kRemoved}}};
    const auto* finishedState = std::ranges::find(kFinishedState, record.state, &std::pair<int, int>::first);
    // A job that is not running cannot be finished: refused before the item is spent.
    if (finished && finishedState == kFinishedState.end()) {
        return false;
    }
    if (!itemId.empty()) {
        setItemCount(integerOf(itemId), itemCount(integerOf(itemId)) - 1);
    }
    record.updateTime -= cut;
    if (finished) {
        record.state = finishedState->second;
    }
    // Names the building and its level, so building 423001 at level 5 gives "423001:5".
    const std::string speedUpKey = fmt::format("{}:{}", id, record.level);
    if (const int qid = queueOfKey(std::to_string(id)); qid > 0) {
        QueueNewManager::getInstance()->startCCDQueList(qid, itemId, finished, gold, speedUpKey, 1, true);
    }
    getTileData();
    return true;
}

// Finds the highest level reachable under the building limits by walking the rows up from the
// current level. The first row with an unmet limit ends the walk: from level 5 with a cap of 8, if
// rows 5 and 6 are met and row 7 is not, the result is 7. An unknown building gives 0.
int FunctionBuildingController::getBuildingMaxLevelUpTo(int id) const
{
    const BuildDataInfoFun* record = getFuncBuildingById(id);
    if (!record) {
        return 0;
    }
    const int level = record->level;
    const int cap = WorldData::shared()->buildingMaxLevel;
    if (level >= cap) {
        return level;
    }
    int best = level;
    // A level of a thousand or more would read the rows of the next type: type ids are a thousand apart.
    const int last = std::min(cap, kKeyFactor - 1);
    for (int i = level; i <= last; ++i) {
        const engine::Dictionary* row = houseRow(record->type, i);
        if (!row) {
            // A gap in the rows is stepped over and does not count as reached, so best stays at
            // the last level that has a row.
            continue;
        }
        best = i;
        for (const std::string& entry : split(dict_read::text(row, "building_limit"), "|")) {
            const std::vector<std::string> parts = split(entry, ";");
            if (parts.size() >= 2 && !checkExistBuildByTypeLv(integerOf(parts[0]), integerOf(parts[1]))) {
                return i;
            }
        }
    }
    return best;
}

// Adds up the rows from "from" up to but not including "to", as row i holds the cost of leaving
// level i: going from 3 to 5 reads rows 3 and 4. The outputs are reset first, so old values in
// them do not matter, and an empty range leaves them at 0.
int FunctionBuildingController::getBuildingLevelUpResNeed(int type, int from, int to, int& time, int& timeGold,
                                                          int& food, int& wood, int& iron, int& itemCount) const
{
    WorldData* world = WorldData::shared();
    const int free = world->getFreeSpeedTime();
    const float effect = RVUsualMeths::getEffectValueById(kBuildTimeEffect, true);
    time = timeGold = food = wood = iron = itemCount = 0;
    for (int i = from; i < to; ++i) {
        const engine::Dictionary* row = houseRow(type, i);
        if (!row) {
            continue;
        }
        const float seconds = std::ceil(dict_read::single(row, "time") / (effect / 100.0F + 1.0F));
        // The free time comes off every level, not once off the total. With an effect of 25, a row
        // of 1000 seconds becomes 800, and 300 free seconds leave 500; a row of 200 becomes 160
        // and is held at 0 instead of going negative.
        const int levelTime = std::max(0, dict_read::saturatingInt(seconds) - free);
        time += levelTime;
        // Priced level by level, so the sum can differ from the price of the whole time.
        timeGold += RVUsualMeths::getEnoughGoldCntByTime(levelTime, 1);
        food += dict_read::integer(row, "food");
        wood += dict_read::integer(row, "wood");
        iron += dict_read::integer(row, "iron");
        if (const std::vector<std::string> parts = split(dict_read::text(row, "item"), ";"); parts.size() > 1) {
            itemCount += integerOf(parts[1]);
        }
    }
    int gold = timeGold;
    const ShortageInfo& resources = world->resources;
    const std::array<std::tuple<int, int, int>, 3> shortfalls = {{{food, resources.food, kGoldKindFood},
                                                                  {wood, resources.wood, kGoldKindWood},
                                                                  {iron, resources.iron, kGoldKindIron}}};
    for (const auto& [need, have, kind] : shortfalls) {
        if (need > have) {
            // Only the missing part is priced: needing 5000 and holding 3200 asks gold for 1800.
            gold += RVUsualMeths::getEnoughResGlodCntByType(kind, need - have);
        }
    }
    // The output parameter hides the function of the same name, so the namespace must be spelled
    // out to reach the backpack count.
    if (itemCount > 0 && itemCount > building_support::itemCount(kLevelUpItem)) {
        RVUsualMeths::getHaojiaoGlodGapByType(itemCount, gold);
    }
    return gold;
}

// Uses the same reckoning as the full query and throws the separate totals away, so the two prices
// cannot drift apart.
int FunctionBuildingController::getBuildingLevelUpGoldNeed(int type, int from, int to) const
{
    int time = 0;
    int timeGold = 0;
    int food = 0;
    int wood = 0;
    int iron = 0;
    int items = 0;
    return getBuildingLevelUpResNeed(type, from, to, time, timeGold, food, wood, iron, items);
}

// Starts an upgrade over several levels with a single request. The price is taken from the caller
// as given and only compared with the player's gold; end time and build queue are not set here.
bool FunctionBuildingController::doLevelUpTo(int id, int level, int gold, int /*totalTime*/)
{
    if (!hasGoldFor(gold)) {
        return false;
    }
    BuildDataInfoFun* record = getFuncBuildingById(id);
    if (!record) {
        return false;
    }
    record->state = building_state::kUpgrading;
    pendingBuildingId = record->itemId;
    for (const std::string& entry : split(record->item, "|")) {
        const std::vector<std::string> parts = split(entry, ";");
        if (parts.size() < 2) {
            continue;
        }
        const int item = integerOf(parts[0]);
        // Takes no more than is held: a need of 10 with 4 in the backpack uses 4, and the shortage
        // does not stop the upgrade.
        useItem(item, std::min(integerOf(parts[1]), itemCount(item)));
    }
    DceBaseModify request;
    request.set_type(BaseOp::UpgradeToLevel);
    request.set_bldid(integerOf(record->uuid));
    request.set_num(level);
    request.set_pos(record->pos);
    request.set_gold(gold);
    send(request);
    return true;
}
