// The queue requests to the server and the replies that the city-operation handler hands back.
#include "Ext/SaturatingMath.h"
#include "controller/city/ForcesController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ScienceNewManager.h"
#include "controller/quest/MattersController.h"
#include "view/hud/UIMainScence.h"

#include "Ext/RVDevice.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/main/MainManagerController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/YesNoPanel.h"

#include "DceBaseModify.pb.h"
#include "DceQueue.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"
#include "scene/cropscene/MainCityScene.h"

#include "engine/base/Integer.h"
#include "engine/scene/Layer.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace {

/// Where the rent's waiting panel sits over the HUD.
constexpr float kRentPanelX = 50.0f;
constexpr float kRentPanelY = -70.0f;

// Dividing a building key by this gives the building's item id, as updateQueListInfo does.
constexpr int kBuildingTypeFactor = FunctionBuildingController::kKeyFactor;
// Must equal the factor with which getListKey builds the keys; if one changes alone, item ids read
// here come out wrong.
constexpr int kListKeyFactor = 100;
constexpr int kAffairOneKind = 1;
constexpr int kAffairTwoKind = 2;

// The buildings that own the queues, for the picture of the cancel tip.
constexpr int kCollegeType = 403000;
constexpr int kHospitalType = 411000;
constexpr int kWallType = 419000;
// The order matters: endCancelQueList picks an entry by the distance of the queue type from
// kQueueTrainingFirst.
constexpr std::array<int, 4> kBarracksTypes = {423000, 424000, 425000, 426000};

// The cancel tip.
constexpr float kCancelTipFirstValue = 7.0f;
constexpr int kCancelTipNumber = 2147483647;

/// A refunded resource: its key in the resource dictionary, its kind in the city's fly-out, its amount.
struct Refund {
    std::string_view key;
    int flyKind = 0;
    // A pointer to member, so that one loop can read and write the matching field of the player's
    // resources for each row of the table.
    int32_t ShortageInfo::*amount = nullptr;
};

// A resource without a row here is not taken over from a cancel reply.
constexpr std::array kRefunds = {
    Refund{"food", 1, &ShortageInfo::food},
    Refund{"wood", 0, &ShortageInfo::wood},
    Refund{"silver", 3, &ShortageInfo::silver},
    Refund{"iron", 2, &ShortageInfo::iron},
};

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

int keyValue(const std::string& key)
{
    return engine::String(key).intValue();
}

stackInfo* findQueue(int id)
{
    auto& queues = WorldData::shared()->queues;
    const auto found = queues.find(id);
    return found == queues.end() ? nullptr : &found->second;
}

// Returns a writable record, because a speed-up reply stores the new end time in the building as
// well.
BuildDataInfoFun* buildingOfKey(int key)
{
    auto& buildings = WorldData::shared()->buildings;
    const auto found = buildings.find(key);
    return found == buildings.end() ? nullptr : &found->second;
}

// The soldier and trap maps are keyed by the item id as decimal text, hence the conversion; an
// unknown kind gives null and adds no entry.
troopsInfo* kindOf(std::map<std::string, troopsInfo>& kinds, int id)
{
    const auto found = kinds.find(std::to_string(id));
    return found == kinds.end() ? nullptr : &found->second;
}

/// Stores the gold and shows it on the HUD.
void showGold(int gold)
{
    // The amount is stored first and regardless of the HUD, which may not exist at the moment.
    WorldData::shared()->playerInfo.gold = gold;
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->updatePlayerGold(gold);
    }
}

/// A speed-up or cancel request: every field the server reads is present, 0 where it is not used.
DceBaseModify queueRequest(int type)
{
    // The queue id is not among these defaults; each caller sets it from its record.
    DceBaseModify request;
    request.set_type(type);
    request.set_bldid(0);
    request.set_bldtype(0);
    request.set_armytype(0);
    request.set_count(0);
    request.set_pos(0);
    request.set_gold(0);
    request.set_itemid(0);
    request.set_itemcount(0);
    request.set_scienceid(0);
    return request;
}

} // namespace

void QueueNewManager::requestQueues()
{
    // The request has no content, and no local state changes when it is sent.
    NetManager::getInstance()->SendMessage(kMessageId<DceQueue>, DceQueue());
}

// --- renting a slot --------------------------------------------------------------------------------------------------

void QueueNewManager::rentQueList(int queueId, int seconds, bool /*flag*/)
{
    // The rent's unit and price are configuration values of the building controller.
    const int unit = FunctionBuildingController::getInstance()->rentTimeUnit;
    const int price = FunctionBuildingController::getInstance()->rentUnitPrice;
    // Started units are charged in full: 5000 seconds at a unit of 3600 make 2 units. A unit of 0
    // or less would break the division, so it gives 0 units.
    const int units = unit > 0 ? static_cast<int>(std::ceil(static_cast<double>(seconds) / unit)) : 0;
    // Formed in 64 bits, since units times price can exceed an int.
    const int64_t cost = int64_t{units} * price;
    // Too little gold opens the payment hint and sends nothing. The gold is merely compared here,
    // not deducted.
    if (WorldData::shared()->playerInfo.gold < cost) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    if (!findQueue(queueId)) {
        return;
    }
    engine::Node* hud = SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kHud);
    // The panel is kept in a member because it has to stay up until the reply; endOpenQueList
    // removes it on a refusal, openQueList on success.
    rentWaitingPanel = MainManagerController::getInstance()->showWaitingPanel(hud, WaitingPanel::kDefaultOpacity);
    if (rentWaitingPanel) {
        rentWaitingPanel->setPosition(engine::Vec2(kRentPanelX, kRentPanelY));
    }
    DceBaseModify request;
    request.set_type(BaseOp::RentQueue);
    // The slot's own id goes out here, whereas speed-ups and cancels send the number held in the
    // record's uuid.
    request.set_queueid(queueId);
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request);
}

void QueueNewManager::endOpenQueList(const engine::Dictionary* reply)
{
    if (dict_read::has(reply, "errorCode")) {
        // A refused rent answers nothing more: the waiting panel goes with the refusal.
        if (rentWaitingPanel) {
            rentWaitingPanel->remove();
            rentWaitingPanel = nullptr;
        }
        return;
    }
    // The panel is still up at this point; openQueList takes it down after writing the record.
    openQueList(reply);
}

void QueueNewManager::openQueList(const engine::Dictionary* reply)
{
    const int id = dict_read::integer(reply, "qid") + getListQID(dict_read::integer(reply, "type"));
    const stackInfo* queue = findQueue(id);
    // A slot seen for the first time is built from the reply alone. A known one goes through
    // addQueListInfo, which leaves the rest of a running job's record in place.
    if (!queue) {
        stackInfo opened(reply);
        const int qid = opened.qid;
        WorldData::shared()->queues.insert_or_assign(qid, std::move(opened));
    } else {
        // A job already running in the slot keeps its key.
        addQueListInfo(reply, queue->key.empty() ? 0 : keyValue(queue->key));
    }
    // The panel can be missing, since this method may also run without a rent having been started
    // here.
    if (rentWaitingPanel) {
        rentWaitingPanel->remove();
        rentWaitingPanel = nullptr;
    }
    bus()->postNotification("msg_queue_remove");
}

// --- speed-ups -------------------------------------------------------------------------------------------------------

void QueueNewManager::startCCDQueList(int queueId, const std::string& itemId, bool free, int gold,
                                      const std::string& /*text*/, int /*kind*/, bool send)
{
    const stackInfo* queue = findQueue(queueId);
    if (!queue) {
        return;
    }
    int type = BaseOp::SpeedUpFree;
    // Free counts only with a gold price of 0, and gold outranks an item: a call with 50 gold and
    // an item id is sent as a gold speed-up.
    if (free && gold == 0) {
        type = BaseOp::SpeedUpFree;
    } else if (gold > 0) {
        type = BaseOp::SpeedUpWithGold;
    } else if (!itemId.empty()) {
        type = BaseOp::SpeedUpWithItem;
    }
    // With send off, only the local finish of a free speed-up remains.
    if (send) {
        DceBaseModify request = queueRequest(type);
        request.set_gold(gold);
        request.set_itemid(engine::String(itemId).intValue());
        request.set_itemcount(1);
        // The server is told the job's uuid as a number, not the slot id, so the request names
        // this job and not whichever one occupies the slot.
        request.set_queueid(keyValue(queue->uuid));
        NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request);
    }
    if (free) {
        // Finishes locally without waiting for the reply. The key is cleared by this, which is why
        // endCCDQueList later stops early for such a job.
        startFinishQueList(queueId);
    }
}

void QueueNewManager::endCCDQueList(const engine::Dictionary* reply)
{
    if (dict_read::has(reply, "errorCode")) {
        return;
    }
    const int type = dict_read::integer(reply, "type");
    // The type comes from the reply and also steers the branches below; the stored record's type
    // is not consulted.
    const int id = dict_read::integer(reply, "qid") + getListQID(type);
    stackInfo* queue = findQueue(id);
    if (!queue) {
        return;
    }
    bus()->postNotification("REFRESH_QUEUE_DATA");
    const double newEnd = dict_read::number(reply, "updateTime");
    // Observers of the notification may have changed the map, so the earlier pointer is not used
    // further.
    queue = findQueue(id);
    if (!queue) {
        return;
    }
    queue->updateTime = dict_read::saturatingInt(newEnd);
    queue->startTime = dict_read::saturatingInt(dict_read::number(reply, "startTime"));
    // A reply without remainGold leaves the shown and the stored gold alone.
    if (dict_read::has(reply, "remainGold")) {
        showGold(dict_read::integer(reply, "remainGold"));
    }
    // Without a key there is no job left to update, as after a free speed-up that was already
    // finished locally. The times and the gold have been taken over by then.
    if (queue->key.empty()) {
        return;
    }
    const int current = WorldData::shared()->getWorldTime();
    // The key is turned into a number now, because the finished branch clears the text before
    // using the value.
    const int key = keyValue(queue->key);
    WorldData* world = WorldData::shared();

    if (dict_read::flag(reply, "finished")) {
        queue->canAskHelp = true;
        RVDevice::cancelPrompt(id);
        // The end time of 0 together with the kept key is the state that getCanRecListQidByType
        // looks for and collectListSolider later clears.
        if (isCollectedQueue(type)) {
            // The soldiers or traps now wait to be collected: the key stays.
            queue->updateTime = 0;
            queue->startTime = 0;
            bus()->postNotification("msg_queue_remove");
            return;
        }
        queue->key.clear();
        queue->updateTime = 0;
        queue->startTime = 0;
        if (type == kQueueBuilding) {
            // The guide is told which kind of building was finished: the division reduces the
            // building key to its item id.
            bus()->postNotification("guide_index_change",
                                    engine::String::createWithFormat("BU_%d_cd", key / kBuildingTypeFactor));
            bus()->postNotification("msg_queue_remove", engine::Integer::create(id));
        } else if (type == kQueueHealing) {
            // The healing end time is also held by the forces controller, so it has to be reset
            // along with the record.
            ForcesController::getInstance()->setHandleEndTime(0);
            bus()->postNotification("msg_queue_remove");
        } else if (type == kQueueAffairOne || type == kQueueAffairTwo) {
            // The cool-down is set one second into the past, so at time 1000 it becomes 999 and
            // counts as over at once.
            MattersController::getInstance()->changeMattersCD(current - 1, type == kQueueAffairOne ? kAffairOneKind
                                                                                                   : kAffairTwoKind);
            bus()->postNotification("msg_queue_remove");
        } else if (type == kQueueResearch) {
            ScienceNewManager::getInstance()->dealRetFinishScience(reply->objectAs<engine::Dictionary>("itemObj"));
            bus()->postNotification("msg_queue_remove");
        }
        return;
    }

    // The job goes on with its new end.
    const int secondsLeft = dict_read::saturatingInt(newEnd - current);
    if (type == kQueueBuilding) {
        BuildDataInfoFun* building = buildingOfKey(key);
        if (!building) {
            return;
        }
        // The building holds its own copy of the end time, which has to move together with the
        // queue's.
        building->updateTime = newEnd;
        const char* reminder = nullptr;
        if (building->state == building_state::kUpgrading) {
            reminder = "110306";
        } else if (building->state == building_state::kBuilding || building->state == building_state::kPlaced) {
            reminder = "110305";
        }
        // In any other building state there is no text, so the reminder stays as it was and no
        // time update is posted.
        if (reminder) {
            // Withdrawn separately, because pushQueListNotify returns at once when queue reminders
            // are off and the old one would then stay scheduled for the former end.
            RVDevice::cancelPrompt(id);
            pushQueListNotify(id, secondsLeft,
                              RegionalController::shared()->getLangForKey1(reminder, langText(building->name)));
            bus()->postNotification("msg_queue_time_update");
        }
    } else if (isCollectedQueue(type)) {
        const int kind = key / kListKeyFactor;
        // Traps and soldiers share this branch and differ in the map that holds their kinds and in
        // the reminder text.
        auto& kinds = type == kQueueTraps ? world->trapKinds : world->soldierKinds;
        if (troopsInfo* troops = kindOf(kinds, kind)) {
            troops->setEndTime(newEnd, false);
        }
        RVDevice::cancelPrompt(id);
        if (const stackInfo* written = findQueue(id)) {
            pushQueListNotify(
                id, written->updateTime - current,
                RegionalController::shared()->getLangForKey1(type == kQueueTraps ? "110309" : "110308",
                                                             RVUsualMeths::getNameByPropId(std::to_string(kind))));
        }
        bus()->postNotification("msg_queue_time_update");
    } else if (type == kQueueHealing) {
        // Healing gets no new reminder here; its new end goes to the forces controller.
        ForcesController::getInstance()->setHandleEndTime(newEnd);
        bus()->postNotification("msg_queue_time_update");
    } else if (type == kQueueAffairOne || type == kQueueAffairTwo) {
        MattersController::getInstance()->changeMattersCD(dict_read::saturatingInt(newEnd),
                                                          type == kQueueAffairOne ? kAffairOneKind : kAffairTwoKind);
        bus()->postNotification("msg_queue_time_update");
    } else if (type == kQueueResearch) {
        const int research = key / kListKeyFactor;
        auto& lines = world->scienceInfo.lines;
        // Searched rather than indexed, so that an unknown research does not add an empty line.
        if (const auto cell = lines.find(research); cell != lines.end()) {
            cell->second.coolDown = dict_read::saturatingInt(newEnd);
        }
        bus()->postNotification("msg_queue_time_update");
        RVDevice::cancelPrompt(id);
        // Looked up once more, since the time update was posted just before and observers may have
        // changed the map.
        if (const stackInfo* written = findQueue(id)) {
            pushQueListNotify(id, written->updateTime - current,
                              RegionalController::shared()->getLangForKey1(
                                  "110307", RVUsualMeths::getNameByPropId(std::to_string(research))));
        }
    }
}

// --- cancelling ------------------------------------------------------------------------------------------------------

void QueueNewManager::startCancelQueList(int queueId)
{
    const stackInfo* queue = findQueue(queueId);
    if (!queue) {
        return;
    }
    DceBaseModify request = queueRequest(BaseOp::CancelQueue);
    // As with speed-ups, the job is named by the number in its uuid.
    request.set_queueid(keyValue(queue->uuid));
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request);
}

void QueueNewManager::endCancelQueList(const engine::Dictionary* reply)
{
    if (dict_read::has(reply, "errorCode")) {
        return;
    }
    const auto* queueDict = reply ? reply->objectAs<engine::Dictionary>("queue") : nullptr;
    const auto* resources = reply ? reply->objectAs<engine::Dictionary>("resource") : nullptr;
    const int id = dict_read::integer(queueDict, "qid") + getListQID(dict_read::integer(queueDict, "type"));
    const stackInfo* found = findQueue(id);
    // A copy, because the steps below undo the building and post notifications, while the old type
    // and key are needed to the end. An unknown id gives a default record, and the reply's
    // resources are still taken over.
    const stackInfo queue = found ? *found : stackInfo();
    // Meaningful for list keys only; the building branch uses its key undivided.
    const int item = getListItemId(queue.key);
    std::string message;
    const std::string title = langText("220328");
    // Stays 0 when no owning building is found, and then neither the fly-out nor the tip is shown.
    int buildingKey = 0;
    WorldData* world = WorldData::shared();
    FunctionBuildingController* controller = FunctionBuildingController::getInstance();

    if (queue.type == kQueueResearch) {
        message = langText("220235");
        // A research key names no building, so the controller supplies one of the college type for
        // the tip and the fly-out.
        buildingKey = controller->getMaxLvBuildingByType(kCollegeType);
        auto& lines = world->scienceInfo.lines;
        if (const auto cell = lines.find(item); cell != lines.end()) {
            cell->second.coolDown = 0;
        }
        bus()->postNotification("msg_science_cell_state");
        RVDevice::cancelPrompt(id);
    } else if (queue.type == kQueueBuilding) {
        buildingKey = keyValue(queue.key);
        if (const BuildDataInfoFun* building = buildingOfKey(buildingKey)) {
            // The text depends on whether the building was being built or upgraded, so the state
            // is read before undoBuildingState can change it.
            message = langText(building->state == building_state::kBuilding ? "220234" : "220232");
        }
        FunctionBuildingController::getInstance()->undoBuildingState(buildingKey);
        RVDevice::cancelPrompt(id);
    } else if (queue.type == kQueueHealing) {
        message = langText("220236");
        buildingKey = controller->getMaxLvBuildingByType(kHospitalType);
        // No reminder is withdrawn in this branch; startFinishQueList does that at the end for any
        // type.
        ForcesController::getInstance()->cancelHandle();
    } else if (isTrainingQueue(queue.type)) {
        message = langText("220233");
        // The first training type picks 423000, the third 425000. The at call throws if a training
        // type has no barracks in the table.
        buildingKey = controller->getMaxLvBuildingByType(
            kBarracksTypes.at(static_cast<size_t>(queue.type - kQueueTrainingFirst)));
        RVDevice::cancelPrompt(id);
        if (troopsInfo* troops = kindOf(world->soldierKinds, item)) {
            // The soldier kind keeps its own end time, so it has to be cleared beside the queue
            // record.
            troops->trainEndTime = 0;
        }
    } else if (queue.type == kQueueTraps) {
        message = langText("220233") + langText("220399");
        buildingKey = controller->getMaxLvBuildingByType(kWallType);
        RVDevice::cancelPrompt(id);
        if (troopsInfo* traps = kindOf(world->trapKinds, item)) {
            traps->trainEndTime = 0;
        }
    }

    const bool inCity = SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kCity;
    for (const Refund& refund : kRefunds) {
        // A resource missing from the reply keeps its present amount.
        if (!dict_read::has(resources, refund.key)) {
            continue;
        }
        // The server sends the new total, not the refund: with 500 in stock and 650 in the reply,
        // 150 fly out and 650 are stored.
        const int amount = dict_read::integer(resources, refund.key);
        // A reference into the player's resources, so the assignment at the end of the loop
        // changes the stock. The gain must be worked out before that.
        int32_t& current = world->resources.*refund.amount;
        // Only a gain flies out of the building; the amount is the server's either way.
        if (buildingKey > 0 && amount > current && inCity) {
            if (MainCityScene* city = MainCityScene::current()) {
                city->doFlyOutPut(buildingKey, saturatingSub(amount, current), refund.flyKind);
            }
        }
        current = amount;
    }

    if (buildingKey > 0) {
        // Looked up only now, after undoBuildingState, so the building may be gone; the picture
        // name then starts with the underscore.
        const BuildDataInfoFun* building = buildingOfKey(buildingKey);
        const std::string picture =
            (building ? building->picture : std::string()) + "_" + std::to_string(world->cityStyle) + ".png";
        RVUsualMeths::flyTip(picture, message, title, kCancelTipFirstValue, 0.0f, false, kCancelTipNumber);
    }
    // Posted once, after the loop, so that observers see the four amounts already updated.
    bus()->postNotification("city_resources_update");
    // Comes last, as it clears the key and times of the live record and tells observers that the
    // job is gone.
    startFinishQueList(id);
}

// --- collecting ------------------------------------------------------------------------------------------------------

void QueueNewManager::collectListSolider(int queueId, int buildingKey)
{
    const stackInfo* found = findQueue(queueId);
    if (!found) {
        return;
    }
    // Copied because the forces controller is called before the record is emptied, and the id is
    // still needed after that call.
    const stackInfo queue = *found;
    static constexpr std::array<const char*, 5> kSounds = {"h_barrack", "ui_button02", "h_stable", "ui_button02",
                                                           "h_artillery"};
    const bool trained = isTrainingQueue(queue.type);
    // The sound is picked by the queue type itself, without subtracting the first training type as
    // the barracks table does. Any queue that is not training uses the first sound.
    SoundNewManager::sharedSound()->playEffects(trained ? kSounds.at(static_cast<size_t>(queue.type)) : kSounds[0]);
    // The controller expects the item id as text: the key 200106 becomes "2001".
    const std::string kind = std::to_string(keyValue(queue.key) / kListKeyFactor);
    if (trained) {
        // The controller receives the uuid before the slot is emptied; the finish that follows
        // clears the key, so getCanRecListQidByType stops offering this job.
        ForcesController::getInstance()->startFinishSoilder(kind, queue.uuid, buildingKey);
        startFinishQueList(queue.qid);
    } else if (queue.type == kQueueTraps) {
        // Traps are collected without a building key, unlike soldiers.
        ForcesController::getInstance()->startFinishTrap(kind, queue.uuid);
        startFinishQueList(queue.qid);
    }
}
