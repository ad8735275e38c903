// Removal of a building, the completion request, and the undo of a cancelled job.
#include "controller/city/BuildingControllerSupport.h"
#include "controller/city/BuildingNotices.h"
#include "controller/city/FunctionBuildingController.h"
#include "view/hud/UIMainScence.h"

#include "controller/scene/SceneNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/DictRead.h"
#include "model/WorldData.h"

#include "DceBaseModify.pb.h"
#include "RequestOperations.h"
#include "scene/cropscene/MainCityScene.h"

#include "engine/base/Dictionary.h"

using namespace building_support;

namespace {

// Fills the one message that removal and completion share: the callers choose the operation,
// building type and queue id, while uuid and position come from the record. The uuid must hold a
// number, since it is sent as an integer.
DceBaseModify jobRequest(int type, const BuildDataInfoFun& record, int bldType, int qid)
{
    DceBaseModify request;
    request.set_type(type);
    request.set_bldid(integerOf(record.uuid));
    request.set_bldtype(bldType);
    request.set_armytype(0);
    request.set_count(0);
    request.set_pos(record.pos);
    request.set_gold(0);
    request.set_itemid(0);
    request.set_itemcount(0);
    request.set_scienceid(0);
    request.set_queueid(qid);
    return request;
}

} // namespace

bool FunctionBuildingController::startRemoveBuilding(int id)
{
    // An unknown building is looked up without entering an empty record into the registry.
    BuildDataInfoFun* known = getFuncBuildingById(id);
    // Without a uuid the request could not name the building, so nothing is changed and the tile
    // data is asked for instead.
    if (!known || known->uuid.empty()) {
        getTileData();
        return false;
    }
    BuildDataInfoFun& record = *known;
    // The queue is picked before any field changes, so a refusal leaves the record as it was.
    const int qid = freeQueueOf(queue_type::kBuilding, record.removeTime);
    if (qid == kNoQueue) {
        refuse(lang_key::kNoBuildQueue);
        return false;
    }
    if (record.num <= 1) {
        return false;
    }
    record.state = building_state::kRemoving;
    // An absolute end time, not a duration: with now() at 1000 and a removeTime of 300 it becomes
    // 1300. It holds until endRemoveBuilding puts the reply's time in its place.
    record.updateTime = record.removeTime + now();
    post(notice::kCityResourcesUpdate);
    // endRemoveBuilding finds the building through this field, not through the reply, so it must
    // stay set until the reply is handled.
    pendingBuildingId = record.itemId;
    playBuildFadeIn = true;
    send(jobRequest(BaseOp::Remove, record, 0, qid));
    updateQueue(qid, record.updateTime, record.itemId);
    postInteger(notice::kShowClock, pendingBuildingId);
    if (refreshAfterRequest) {
        getTileData();
    }
    return true;
}

void FunctionBuildingController::endRemoveBuilding(engine::Dictionary* reply)
{
    if (dict_read::has(reply, "errorCode")) {
        refuse(dict_read::text(reply, "errorCode"));
        // The server keeps the building: it stands idle again and its build queue is free.
        if (BuildDataInfoFun* record = getFuncBuildingById(pendingBuildingId)) {
            record->state = building_state::kIdle;
            record->updateTime = 0;
            // The queue id chosen in startRemoveBuilding is not kept, so the job is looked up
            // again by its building.
            if (const int qid = buildJobOf(pendingBuildingId); qid != kNoQueue) {
                finishQueue(qid);
            }
        }
    } else {
        const int end = dict_read::integer(reply, "updateTime");
        addQueue(dictionaryIn(reply, "queue"), pendingBuildingId);
        // This entry marks the removal as accepted: finishDestroy looks for the id here and takes
        // its error path when it is missing.
        WorldData::shared()->nextLevelBuildings[pendingBuildingId] = BuildDataInfoFun();
        if (BuildDataInfoFun* record = getFuncBuildingById(pendingBuildingId)) {
            record->updateTime = end;
        }
        postInteger(notice::kLookIntoTime, pendingBuildingId);
    }
    pendingBuildingId = 0;
}

// Returns true only when nextLevelBuildings holds the id. Otherwise the record goes back to idle,
// is flagged for sync, and the error handling runs.
bool FunctionBuildingController::finishDestroy(int id)
{
    if (!WorldData::shared()->nextLevelBuildings.contains(id)) {
        BuildDataInfoFun& record = recordAt(id);
        record.needSync = 1;
        record.state = building_state::kIdle;
        dealCreateOrUpgradeErrors();
        return false;
    }
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        // The power is negated to show a loss: a building worth 500 is shown as -500.
        hud->playFlyCBView(0, -recordAt(id).power);
    }
    if (MainCityScene* city = MainCityScene::current();
        city && SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kCity) {
        city->doFlyJianBalls(id, 0, false);
    }
    return true;
}

bool FunctionBuildingController::startComplete(int id)
{
    clearUpgradeBuildingData(id);
    // Looked up before finishQueue, because the request below still has to name the queue. Without
    // a queue the request goes out all the same.
    const int qid = queueOfKey(std::to_string(id));
    if (qid > 0) {
        finishQueue(qid);
    }
    send(jobRequest(BaseOp::FinishBuilding, recordAt(id), id, qid));
    return true;
}

void FunctionBuildingController::clearUpgradeBuildingData(int id)
{
    auto& next = WorldData::shared()->nextLevelBuildings;
    // Matches the itemId inside the record, not the map key, and erases at most one entry.
    const auto found = std::ranges::find_if(next, [id](const auto& entry) { return entry.second.itemId == id; });
    if (found != next.end()) {
        next.erase(found);
    }
}

BuildDataInfoFun* FunctionBuildingController::undoBuildingState(int id)
{
    clearUpgradeBuildingData(id);
    BuildDataInfoFun& record = recordAt(id);
    // The old state is read before it is overwritten: a cancelled construction stays distinct from
    // any other cancelled job. The returned pointer is never null, as it comes from a reference.
    record.state =
        record.state == building_state::kBuilding ? building_state::kBuildCancelled : building_state::kJobCancelled;
    record.updateTime = 0;
    return &record;
}
