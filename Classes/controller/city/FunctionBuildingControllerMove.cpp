// Building moves: the move mode, the two picks, the request and the re-keying on the reply.
#include "controller/city/BuildingControllerSupport.h"
#include "controller/city/BuildingNotices.h"
#include "controller/city/FunctionBuildingController.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/building/MoveBuildWindow.h"

#include "controller/scene/PopupWindowManager.h"

#include "model/BuildDataInfoFun.h"
#include "model/DictRead.h"
#include "model/WorldData.h"

#include "DceBaseModify.pb.h"
#include "RequestOperations.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <utility>

using namespace building_support;

namespace {

/// The building-move item.
constexpr int kMoveItem = 200032;
/// A move is two picks: the building, then the target.
constexpr size_t kPicks = 2;

engine::String* decimal(int value)
{
    return engine::String::create(std::to_string(value));
}

} // namespace

void FunctionBuildingController::startMoveBuilding()
{
    moveMode = true;
    // This notice otherwise carries a picked position; "-1" goes out here while nothing is picked
    // yet.
    post(notice::kMoveBuild, engine::String::create("-1"));
}

// The first pick is the building's position and the second the target. The window opens just when
// the second arrives; the notice goes out for each pick.
void FunctionBuildingController::setMoveBuildingPosition(int pos)
{
    moveSelection.push_back(pos);
    if (moveSelection.size() == kPicks) {
        if (MoveBuildWindow* window = MoveBuildWindow::create()) {
            PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
        }
    }
    post(notice::kMoveBuild, decimal(pos));
}

// Takes back only the target. The building stays picked, so another target can follow without
// starting over.
void FunctionBuildingController::cancelLastSetingPos()
{
    if (moveSelection.size() != kPicks) {
        return;
    }
    const int pos = moveSelection.back();
    moveSelection.pop_back();
    post(notice::kCancelLastMoveBuild, decimal(pos));
}

// moveSent is left alone, so a request already under way can still be completed by
// endMoveBuilding().
void FunctionBuildingController::cancelMoveBuilding()
{
    moveMode = false;
    moveSelection.clear();
    post(notice::kCancelBuild);
}

// Needs both picks and a building at the first one. The target may be empty or taken:
// endMoveBuilding() handles both. Nothing moves locally until the reply.
void FunctionBuildingController::startMoveBuilding(int itemId, int gold)
{
    if (moveSelection.size() < kPicks) {
        return;
    }
    const BuildDataInfoFun* building = getFuncBuildingById(getBuildingIdByPosition(moveSelection[0]));
    if (!building) {
        return;
    }
    DceBaseModify request;
    request.set_type(BaseOp::Move);
    request.set_bldid(integerOf(building->uuid));
    request.set_bldtype(0);
    request.set_armytype(0);
    request.set_count(0);
    request.set_pos(moveSelection[1]);
    request.set_gold(gold);
    request.set_itemid(itemId);
    request.set_itemcount(1);
    request.set_scienceid(0);
    request.set_queueid(0);
    // The pair is copied before sending, because cancelMoveBuilding() can empty the picks before
    // the reply arrives.
    moveSent.assign(moveSelection.begin(), moveSelection.begin() + kPicks);
    send(request);
}

// Carries out the move locally: the records get their new positions, then the map keys, then the
// keys of running jobs, and last the notice reports old and new values.
void FunctionBuildingController::endMoveBuilding(engine::Dictionary* reply)
{
    // The reply belongs to the pair that was sent; the picks may have been cleared or changed since.
    if (moveSent.size() < kPicks) {
        return;
    }
    // Emptying moveSent here makes a second reply for the same move stop at the size check above.
    const std::vector<int> sent = std::exchange(moveSent, {});
    if (dict_read::has(reply, "count")) {
        setItemCount(kMoveItem, dict_read::integer(reply, "count"));
    }
    if (dict_read::has(reply, "remainGold")) {
        updatePlayerGold(dict_read::integer(reply, "remainGold"));
    }
    const int pos1 = sent[0];
    const int pos2 = sent[1];
    // Both ids are looked up before any record changes; an id of 0 or less stands for an empty
    // position.
    const int b1 = getBuildingIdByPosition(pos1);
    const int b2 = getBuildingIdByPosition(pos2);
    auto& buildings = WorldData::shared()->buildings;
    // Changes only the record's own fields and returns the key it should have. The map still holds
    // it under the old key until the step below. An empty position gives 0.
    const auto moveTo = [&](int id, int pos) {
        if (id <= 0) {
            return 0;
        }
        BuildDataInfoFun& record = buildings[id];
        record.pos = pos;
        record.itemId = getBuildingKey(record.type, pos);
        return record.itemId;
    };
    const int new1 = moveTo(b1, pos2);
    const int new2 = moveTo(b2, pos1);
    if (b1 / kKeyFactor == b2 / kKeyFactor) {
        // Two buildings of one kind keep both keys: they exchange what the keys hold.
        if (b1 > 0 && b2 > 0) {
            // After moveTo() the record under b1 already carries b2 as its itemId, and the other
            // way round. The swap brings itemId and map key back into agreement.
            std::swap(buildings[b1], buildings[b2]);
        }
    } else {
        if (b1 > 0) {
            // The record is copied first because erase() destroys it. Different kinds never share
            // a key, so moving the first cannot overwrite the second.
            BuildDataInfoFun record = buildings[b1];
            buildings.erase(b1);
            buildings[new1] = record;
        }
        if (b2 > 0) {
            BuildDataInfoFun record = buildings[b2];
            buildings.erase(b2);
            buildings[new2] = record;
        }
    }
    // Both jobs are found before either is re-keyed: in a swap of one kind the first new key is the second old one.
    auto& queues = WorldData::shared()->queues;
    // A queue refers to its building by the key as text, so a running job would lose its building
    // if that text kept the old key. 0 means no job.
    const auto jobOf = [](int id) { return id > 0 ? queueOfKey(std::to_string(id)) : 0; };
    const int job1 = jobOf(b1);
    const int job2 = jobOf(b2);
    if (job1 > 0) {
        queues[job1].key = std::to_string(new1);
    }
    if (job2 > 0) {
        queues[job2].key = std::to_string(new2);
    }
    // Listeners get old and new keys for both positions; for an empty target newBuild2 is "0".
    auto* result = engine::Dictionary::create();
    result->setObject(decimal(b1), "oldBuild1");
    result->setObject(decimal(b2), "oldBuild2");
    result->setObject(decimal(new1), "newBuild1");
    result->setObject(decimal(new2), "newBuild2");
    result->setObject(decimal(pos1), "pos1");
    result->setObject(decimal(pos2), "pos2");
    post(notice::kChangeStructurePosFinish, result);
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->cancelChangeBuildPos();
    }
}
