/*
 * Keeps the player's job queues, which live as records in the world state's queue map, and moves
 * them along once a second. Server replies and login data write the records; the tick compares
 * each end time with the world clock and finishes, announces or leaves the job according to its
 * type. A record outlives its job: an empty key marks an idle slot, and a key together with a
 * passed time marks a finished job still waiting for its next step. The searches read this same
 * convention, and device reminders are filed under the queue id, so they can be withdrawn by id
 * alone.
 */
#include "controller/city/QueueNewManager.h"
#include "controller/city/ForcesController.h"
#include "controller/city/ScienceNewManager.h"

#include "Ext/RVDevice.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/VipControl.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "model/DictRead.h"
#include "model/ShortageInfo.h"
#include "model/WorldData.h"
#include "view/popup/WaitingPanel.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <string>
#include <vector>

namespace {

constexpr float kTickSeconds = 1.0f;
/// A queue key of a job other than a building's is item id × kListKeyFactor + queue type.
constexpr int kListKeyFactor = 100;

// The world-map announcement of a finished building job.
constexpr float kAnnounceFirstValue = 2.0f;
constexpr int kAnnounceNumber = 2147483647;

// The holder is a function-local static, created on first call, and is returned by reference so
// that getInstance and purgeData assign the same pointer.
engine::RefPtr<QueueNewManager>& instance()
{
    static engine::RefPtr<QueueNewManager> manager;
    return manager;
}

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

engine::Scheduler& scheduler()
{
    return engine::Director::getInstance().getScheduler();
}

// Keys are stored as decimal text. A building key is used whole, while a key of another job must
// still be divided by kListKeyFactor to give its item id.
int keyValue(const std::string& key)
{
    return engine::String(key).intValue();
}

// The result points into the world state's own building record, not at a copy; null means that the
// key matches no building.
const BuildDataInfoFun* buildingOfKey(int key)
{
    const auto& buildings = WorldData::shared()->buildings;
    const auto found = buildings.find(key);
    return found == buildings.end() ? nullptr : &found->second;
}

/// The reminder of a building job by the building's state; empty for any other state.
std::string buildingReminder(const BuildDataInfoFun& building, const std::string& name)
{
    if (building.state == building_state::kBuilding || building.state == building_state::kPlaced) {
        return RegionalController::shared()->getLangForKey1("110305", name);
    }
    if (building.state == building_state::kUpgrading) {
        return RegionalController::shared()->getLangForKey1("110306", name);
    }
    return {};
}

/// The reminder kind that the device bridge files a queue under.
std::string reminderKind(const stackInfo* queue)
{
    // An unknown queue gets the empty kind, so callers may pass the result of findQueue unchecked.
    if (!queue) {
        return {};
    }
    if (queue->type == kQueueBuilding) {
        return "5";
    }
    if (isTrainingQueue(queue->type)) {
        return "6";
    }
    if (queue->type == kQueueTraps) {
        return "7";
    }
    if (queue->type == kQueueResearch) {
        return "8";
    }
    return {};
}

/// The ids of the queue map in ascending order, so that a scan survives records written by its own steps.
std::vector<int> queueIds()
{
    std::vector<int> ids;
    for (const auto& [id, queue] : WorldData::shared()->queues) {
        ids.push_back(id);
    }
    return ids;
}

// Looks up without creating: an unknown id gives null, whereas indexing the map would add a
// default record. The pointer leads to the live record, so code that calls out to observers or
// controllers looks the record up again afterwards.
stackInfo* findQueue(int id)
{
    auto& queues = WorldData::shared()->queues;
    const auto found = queues.find(id);
    return found == queues.end() ? nullptr : &found->second;
}

int now()
{
    return WorldData::shared()->getWorldTime();
}

} // namespace

QueueNewManager::QueueNewManager()
{
    // The tick starts with the manager itself, so queues expire only once getInstance has been
    // called.
    scheduler().schedule(this, &QueueNewManager::onEnterFrame, kTickSeconds);
}

QueueNewManager::~QueueNewManager()
{
    scheduler().unscheduleAllForTarget(this);
}

QueueNewManager* QueueNewManager::getInstance()
{
    auto& manager = instance();
    if (!manager) {
        auto* created = new QueueNewManager();
        manager = created;
        // The holder took its own reference in the assignment, so the one that came with new is
        // given back here. Without this the manager would outlive purgeData.
        created->release();
    }
    return manager.get();
}

void QueueNewManager::purgeData()
{
    // The scheduler holds its targets: the tick ends here, and a tick that runs the purge keeps the manager alive
    // until it returns.
    if (instance()) {
        scheduler().unscheduleAllForTarget(instance().get());
    }
    // The next getInstance starts with empty announcement and login-finish maps. The queue records
    // stay, since they belong to the world state.
    instance() = nullptr;
}

// --- the tick --------------------------------------------------------------------------------------------------------

void QueueNewManager::onEnterFrame(float /*elapsed*/)
{
    // The clock is read once, so that the whole pass judges its queues against the same second.
    const int current = now();
    for (const int id : queueIds()) {
        // The record is fetched afresh for each id, because finishing an earlier queue calls
        // controllers and observers that may change the map.
        stackInfo* queue = findQueue(id);
        if (!queue || queue->key.empty()) {
            continue;
        }
        if (queue->updateTime > current) {
            // With an end time of 1000 the reminder is withdrawn at seconds 998 and 999; at 1000
            // the outer test fails and the job is treated as ended.
            if (queue->updateTime - current <= kReminderWithdrawSeconds) {
                RVDevice::cancelPrompt(queue->qid);
            }
            continue;
        }
        queue->canAskHelp = true;
        // The id is copied before the controllers run, so that the finish below does not depend on
        // the record still being as it was.
        const int qid = queue->qid;
        if (queue->type == kQueueResearch) {
            // The division strips the queue type from the key: item 2001 with type 6 has the key
            // 200106, which gives 2001 again.
            ScienceNewManager::getInstance()->dealFinishScience(keyValue(queue->key) / kListKeyFactor, queue->uuid);
            // This clears the key, so the next tick skips the slot. Otherwise the controller would
            // be told of the same finished research every second.
            startFinishQueList(qid);
        } else if (isCollectedQueue(queue->type)) {
            // The job waits until its soldiers or traps are collected.
        } else if (queue->type == kQueueHealing) {
            ForcesController::getInstance()->startFinishNusring(queue->uuid);
            startFinishQueList(qid);
        } else if (queue->type == kQueueBuilding) {
            // In the city the city's own tick finishes building jobs.
            if (SceneNewManager::getInstance()->getCurrentSceneId() != scene_id::kWorld) {
                continue;
            }
            const BuildDataInfoFun* building = buildingOfKey(keyValue(queue->key));
            // A building that is merely placed, or is in any other state, is passed over without
            // an announcement.
            if (!building ||
                (building->state != building_state::kBuilding && building->state != building_state::kUpgrading)) {
                continue;
            }
            // The record keeps its key here, so an ended building job comes by again at each tick
            // on the world map. The stored snapshot is what keeps it from being announced every
            // second.
            const auto announced = worldFinishedQueues.find(id);
            if (announced == worldFinishedQueues.end()) {
                worldFinishedQueues.emplace(id, *queue);
                announceWorldFinish(*queue);
            } else if (announced->second.key != queue->key || announced->second.startTime != queue->startTime ||
                       announced->second.endTime != queue->endTime ||
                       announced->second.updateTime != queue->updateTime) {
                // A different key or time means that the slot has ended another job since the last
                // announcement. The snapshot is brought up to date before announcing, so this job
                // too is announced once.
                stackInfo& kept = announced->second;
                kept.qid = queue->qid;
                kept.type = queue->type;
                kept.itemId = queue->itemId;
                kept.canAskHelp = queue->canAskHelp;
                kept.endTime = queue->endTime;
                kept.updateTime = queue->updateTime;
                kept.startTime = queue->startTime;
                kept.key = queue->key;
                kept.uuid = queue->uuid;
                announceWorldFinish(*queue);
            }
        } else {
            // March entries, affair cool-downs and empty records end as soon as their time has passed.
            queue->key.clear();
            // With the key now empty the slot is idle, and the next tick skips it unless a new job
            // has been written.
            bus()->postNotification("msg_queue_remove");
        }
    }
}

// Tells the player on the world map that a job has ended, without touching the building or the
// queue record; a key without a building stays silent.
void QueueNewManager::announceWorldFinish(const stackInfo& queue)
{
    const BuildDataInfoFun* building = buildingOfKey(keyValue(queue.key));
    if (!building) {
        return;
    }
    const std::string name = langText(building->name);
    // The building still holds the level from before the job, hence the one added: level 4 is
    // announced as Lv5, and level 0, a new building, as Lv1. The sum is made in 64 bits so that it
    // cannot overflow.
    const std::string levelText = " Lv" + std::to_string(int64_t{building->level} + 1) + " ";
    const bool isNew = building->level == 0;
    const std::string message =
        langText(isNew ? "220410" : "220248") + "\n" +
        RegionalController::shared()->getLangForKey2(isNew ? "220411" : "220249", name, levelText);
    RVUsualMeths::flyTip("", "", message, kAnnounceFirstValue, 0.0f, true, kAnnounceNumber);
    SoundNewManager::sharedSound()->playEffects("ui_buildend");
}

// --- writing records -------------------------------------------------------------------------------------------------

void QueueNewManager::startFinishQueList(int queueId, bool /*flag*/)
{
    // Empties the slot but keeps its record: id, type, uuid and endTime stay, and endTime goes on
    // deciding whether the slot is open. An unknown id is ignored.
    stackInfo* queue = findQueue(queueId);
    if (!queue) {
        return;
    }
    // The zero also lets addQueListInfo replace the whole record with the next job, although the
    // old uuid is still in it.
    queue->updateTime = 0;
    queue->startTime = 0;
    queue->key.clear();
    queue->canAskHelp = true;
    // The type is read before the first notification, since an observer may change the map and
    // with it the record behind the pointer.
    const bool building = queue->type == kQueueBuilding;
    bus()->postNotification("msg_queue_remove", engine::Integer::create(queueId));
    if (building) {
        bus()->postNotification("msg_refreash_build_upgrade");
    }
    RVDevice::cancelPrompt(queueId);
}

std::string QueueNewManager::addQueListInfo(const engine::Dictionary* dict, int keyOverride)
{
    // Posted before anything is written, so observers that answer at once still see the old
    // record.
    bus()->postNotification("REFRESH_QUEUE_DATA");
    std::string result;
    const int type = dict_read::integer(dict, "type");
    // getListQID answers 0 for each type, so the record id is the server's qid as it stands.
    const int id = dict_read::integer(dict, "qid") + getListQID(type);
    auto& queues = WorldData::shared()->queues;
    const auto found = queues.find(id);
    // A running job with a uuid keeps its record; only its times, help flag, key and item change below.
    if (type != kQueueAffairOne &&
        (found == queues.end() || found->second.uuid.empty() || found->second.updateTime == 0)) {
        queues.insert_or_assign(id, stackInfo(dict));
    }
    // For kQueueAffairOne, which is never replaced as a whole, this creates a default record when
    // there is none; the lines below then fill in single fields.
    stackInfo& queue = queues[id];

    const int endTime = dict_read::integer(dict, "endTime");
    // A missing or zero endTime keeps the stored one, while updateTime and startTime fall back to
    // 0.
    if (endTime > 0) {
        queue.endTime = endTime;
    }
    const int updateTime = dict_read::integer(dict, "updateTime");
    queue.updateTime = updateTime > 0 ? updateTime : 0;
    const int startTime = dict_read::integer(dict, "startTime");
    queue.startTime = startTime > 0 ? startTime : 0;
    // The flag is the reverse of the server's: isHelped 0 means that help can still be asked for.
    // Without the field the flag stays as it was.
    if (dict_read::has(dict, "isHelped")) {
        queue.canAskHelp = dict_read::integer(dict, "isHelped") == 0;
    }

    // A reply without itemObj changes times and flags and leaves the key and item alone, unless an
    // override is given.
    if (const auto* item = dict ? dict->objectAs<engine::Dictionary>("itemObj") : nullptr) {
        const int itemId = dict_read::integer(item, "itemId");
        const std::string name = RVUsualMeths::getNameByPropId(std::to_string(itemId));
        if (type != kQueueBuilding) {
            queue.key = getListKey(itemId, type);
            queue.itemId = itemId;
            bus()->postNotification("msg_queue_add");
            // The notification may have led observers to change the map, so the record is looked
            // up again before its end time is used.
            stackInfo* written = findQueue(id);
            if (written) {
                pushQueListNotify(id, written->updateTime - now(), reminderText(*written, name));
            }
        } else if (itemId == 0) {
            // Item id 0 on a building queue means that the slot has no job, so it becomes idle.
            queue.key.clear();
        } else {
            // A building key is made from the item id and the position, since several buildings
            // can share one item id.
            const int key = FunctionBuildingController::getBuildingKey(itemId, dict_read::integer(item, "pos"));
            FunctionBuildingController::getInstance()->postBuildingQueue(item);
            result = std::to_string(key);
            if (const BuildDataInfoFun* building = buildingOfKey(key)) {
                // The text follows the building's state, so the reminder is scheduled after
                // postBuildingQueue has passed the job to the building controller.
                pushQueListNotify(id, queue.updateTime - now(), buildingReminder(*building, name));
            }
            queue.key = result;
            queue.itemId = itemId;
        }
    }
    // The override comes last and wins over a key derived from itemObj. openQueList uses it to
    // keep the key of a job already running in the slot; 0 means no override.
    if (keyOverride != 0) {
        result = std::to_string(keyOverride);
        queues[id].key = result;
    }
    return result;
}

void QueueNewManager::updateQueListInfo(int queueId, double endTime, int key)
{
    // Changes existing records and never adds one.
    stackInfo* queue = findQueue(queueId);
    if (!queue) {
        return;
    }
    queue->key = std::to_string(key);
    queue->updateTime = dict_read::saturatingInt(endTime);
    if (queue->type == kQueueBuilding) {
        // The division drops the part of the building key below kKeyFactor and leaves the item id.
        // Other queue types keep the item they had.
        queue->itemId = key / FunctionBuildingController::kKeyFactor;
    }
    bus()->postNotification("msg_queue_add");
}

void QueueNewManager::initQueListData(const engine::Dictionary* data)
{
    const auto* list = data ? data->objectAs<engine::Array>("queue") : nullptr;
    if (!list) {
        return;
    }
    auto& queues = WorldData::shared()->queues;
    for (engine::Ref* entry : *list) {
        const auto* dict = dynamic_cast<const engine::Dictionary*>(entry);
        // Affair-one entries are left out here, in line with addQueListInfo, which never replaces
        // that record as a whole either.
        if (!dict || dict_read::integer(dict, "type") == kQueueAffairOne) {
            continue;
        }
        stackInfo queue(dict);
        const int qid = queue.qid;
        // The list is merged into the map: a listed id is overwritten, an id not in the list keeps
        // its record, and of two entries with the same id the later wins.
        queues.insert_or_assign(qid, std::move(queue));
    }
}

void QueueNewManager::initLoginFinishQueLists(const engine::Dictionary* data)
{
    const auto* list = data ? data->objectAs<engine::Array>("finishedQueue") : nullptr;
    if (!list) {
        return;
    }
    // Cleared only once the new list is known to exist, so a dictionary without it leaves the
    // earlier result in place.
    loginFinishedQueues.clear();
    for (engine::Ref* entry : *list) {
        const auto* dict = dynamic_cast<const engine::Dictionary*>(entry);
        loginFinishedQueues[dict_read::text(dict, "qUuid")] = dict_read::text(dict, "itemId");
    }
}

// --- device reminders ------------------------------------------------------------------------------------------------

std::string QueueNewManager::reminderText(const stackInfo& queue, const std::string& name) const
{
    // Building jobs are not handled here, because their text depends on the building's state;
    // buildingReminder covers them.
    const RegionalController* texts = RegionalController::shared();
    if (isTrainingQueue(queue.type)) {
        return texts->getLangForKey1("110308", name);
    }
    if (queue.type == kQueueTraps) {
        return texts->getLangForKey1("110309", name);
    }
    if (queue.type == kQueueResearch) {
        return texts->getLangForKey1("110307", name);
    }
    return {};
}

void QueueNewManager::pushQueListNotify(int queueId, int secondsLeft, const std::string& reminder)
{
    if (!RVUsualMeths::isPushNotice(kQueuePushSetting)) {
        return;
    }
    const PushSetDataInfo* setting = RVUsualMeths::getPushSetDataInfo(kQueuePushSetting);
    // Without a stored setting the sound falls back to "1".
    const std::string audio = setting ? std::to_string(setting->audio) : "1";
    // The kind comes from the record in the map, so the record must have been written before this
    // call; otherwise the reminder is filed under the empty kind.
    RVDevice::pushPrompt(queueId, secondsLeft, reminder, audio, reminderKind(findQueue(queueId)));
}

void QueueNewManager::ResetNoticeListParam(int on, int audio)
{
    const int current = now();
    for (const int id : queueIds()) {
        // The withdrawal comes before the tests, so idle slots lose their reminder too, and any
        // value of on other than 1 does nothing beyond withdrawing.
        RVDevice::cancelPrompt(id);
        const stackInfo* queue = findQueue(id);
        // At time 1000 a queue ending at 1060 gets no new reminder, while one ending at 1061 does.
        if (on != 1 || !queue || queue->key.empty() || queue->updateTime <= current + kReminderResetMinimum) {
            continue;
        }
        std::string reminder;
        if (queue->type == kQueueBuilding) {
            if (const BuildDataInfoFun* building = buildingOfKey(keyValue(queue->key))) {
                reminder = buildingReminder(*building, langText(building->name));
            }
        } else if (isCollectedQueue(queue->type)) {
            reminder = reminderText(
                *queue, RVUsualMeths::getNameByPropId(std::to_string(keyValue(queue->key) / kListKeyFactor)));
        } else {
            reminder = reminderText(*queue, RVUsualMeths::getNameByPropId(std::to_string(queue->itemId)));
        }
        // The sound is the caller's argument and not the stored setting, so a change of setting
        // takes effect at once.
        RVDevice::pushPrompt(id, queue->updateTime - current, reminder, std::to_string(audio), reminderKind(queue));
    }
}

// --- searches --------------------------------------------------------------------------------------------------------

std::string QueueNewManager::getListKey(int a, int b)
{
    // Item 107 with type 3 becomes "10703". The product is formed in 64 bits because a large item
    // id times 100 would overflow an int.
    return std::to_string(int64_t{a} * kListKeyFactor + b);
}

// Undoes getListKey for types from 0 to 99; a larger type would spill into the item id.
int QueueNewManager::getListItemId(const std::string& key)
{
    return keyValue(key) / kListKeyFactor;
}

int QueueNewManager::getQueListQidByKey(const std::string& key) const
{
    // Idle slots hold an empty key, so a search for the empty key finds the first idle slot and
    // not 0.
    for (const auto& [id, queue] : WorldData::shared()->queues) {
        if (queue.key == key) {
            return id;
        }
    }
    return 0;
}

int QueueNewManager::getQueListQidByUuid(const std::string& uuid) const
{
    for (const auto& [id, queue] : WorldData::shared()->queues) {
        if (queue.uuid == uuid) {
            return id;
        }
    }
    return 0;
}

double QueueNewManager::getFinishListTimeByKey(const std::string& key) const
{
    const int id = getQueListQidByKey(key);
    if (id < 1) {
        return 0.0;
    }
    const stackInfo* queue = findQueue(id);
    // The end of the job is updateTime; endTime concerns the slot itself.
    return queue ? static_cast<double>(queue->updateTime) : 0.0;
}

int QueueNewManager::getQueListNumByType(int type) const
{
    const int current = now();
    int count = 0;
    for (const auto& [id, queue] : WorldData::shared()->queues) {
        // Jobs past their end that still wait to be collected have a key but no longer count as
        // running.
        if (queue.type == type && !queue.key.empty() && queue.updateTime > current) {
            ++count;
        }
    }
    return count;
}

int QueueNewManager::getMinTimeListQidByType(int type, const std::string& key) const
{
    const int current = now();
    int best = queue_id::kNone;
    int bestEnd = 0;
    for (const auto& [id, queue] : WorldData::shared()->queues) {
        // A slot is skipped only when it has no key and its time has passed, so a finished job
        // that waits to be collected can still be returned.
        if (queue.type != type || (queue.key.empty() && queue.updateTime <= current)) {
            continue;
        }
        // With a key given, the match alone decides and end times are not compared.
        if (!key.empty()) {
            if (queue.key == key) {
                return id;
            }
            continue;
        }
        // Strictly smaller only: a tie keeps the lower id.
        if (best == queue_id::kNone || queue.updateTime < bestEnd) {
            best = id;
            bestEnd = queue.updateTime;
        }
    }
    return best;
}

int QueueNewManager::checkMakeItemByType(int type, int /*unused*/) const
{
    const int current = now();
    const bool vipSlotOpen = VipControl::getInstance()->isVipBuildQueueOpen();
    for (const auto& [id, queue] : WorldData::shared()->queues) {
        // A slot whose time has passed counts as idle here even while its key is still set.
        const bool idle = queue.key.empty() || queue.updateTime <= current;
        // An endTime of 0 marks a slot without a time limit. The VIP slot may carry another value
        // and is usable for as long as the VIP controller says so.
        const bool usable = queue.endTime == 0 || (queue.qid == queue_id::kVipBuildSlot && vipSlotOpen);
        if (queue.type == type && idle && usable && checkQueListOpen(queue.qid, type)) {
            return queue.qid;
        }
    }
    return queue_id::kNone;
}

bool QueueNewManager::checkQueListOpen(int queueId, int type) const
{
    if (queueId == queue_id::kAlwaysOpen) {
        return true;
    }
    if (queueId == queue_id::kFirstBuildSlot || queueId == queue_id::kSecondBuildSlot) {
        for (const auto& [id, queue] : WorldData::shared()->queues) {
            if (queue.qid == queueId && queue.type == type) {
                // The record with this id and type decides: 0 means open for good, any other
                // endTime means closed here.
                return queue.endTime == 0;
            }
        }
        return false;
    }
    if (queueId == queue_id::kVipBuildSlot) {
        return VipControl::getInstance()->isVipBuildQueueOpen();
    }
    // Ids without a rule of their own are open, except for building jobs, which are confined to
    // the slots named above.
    return type != kQueueBuilding;
}

int QueueNewManager::getCanRecListQidByType(int type) const
{
    const int current = now();
    for (const auto& [id, queue] : WorldData::shared()->queues) {
        // A job counts from one second before its end: at time 1000 an updateTime of 1001 already
        // passes. An updateTime of 0 with a key is what endCCDQueList leaves for a finished
        // training or trap job.
        if (queue.type == type && !queue.key.empty() && (queue.updateTime <= 0 || queue.updateTime <= current + 1)) {
            return id;
        }
    }
    return queue_id::kNone;
}
