/*
 * Keeps a time stamp for each of the player's own outbound marches whose end time has passed, and
 * asks the server for the march list when all stamps are old enough. The store's tick calls check
 * for the marches and then refresh, which decides on the request. The reply clears the watch list,
 * drops the own marches from the store and builds them again from the server's data. Stamps and
 * request count are shared by all these steps.
 */
#include "controller/world/TimeUpMarchProcesser.h"

#include "controller/city/ForcesController.h"
#include "controller/world/WorldNewManager.h"
#include "model/MarchInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <algorithm>

TimeUpMarchProcesser* TimeUpMarchProcesser::getInstance()
{
    static TimeUpMarchProcesser* instance = new TimeUpMarchProcesser();
    return instance;
}

void TimeUpMarchProcesser::check(const MarchInfo& march)
{
    const bool watched =
        march.ownerType == MarchInfo::kOwnMarch && march.ownerName == WorldData::shared()->playerInfo.name;
    if (watched && march.state == march_state::kOutbound) {
        if (march.endTime < WorldNewManager::getTime()) {
            addTimeUpParade(march.uuid);
        }
        return;
    }
    removeTimeUpParade(march.uuid);
}

void TimeUpMarchProcesser::addTimeUpParade(const std::string& marchId)
{
    // try_emplace leaves an existing stamp alone. check comes here again on each tick while the
    // march is overdue, and a renewed stamp would never grow old enough for a request.
    timeUpParades.try_emplace(marchId, WorldNewManager::getTime());
}

void TimeUpMarchProcesser::removeTimeUpParade(const std::string& marchId)
{
    timeUpParades.erase(marchId);
}

void TimeUpMarchProcesser::refresh()
{
    if (reDoCount >= kMaxRequests) {
        return;
    }
    if (checkNeedSendReq()) {
        sendParadeReq();
    }
}

bool TimeUpMarchProcesser::checkNeedSendReq() const
{
    // all_of is true for an empty range, so without this test a request would go out with nothing
    // overdue.
    if (timeUpParades.empty()) {
        return false;
    }
    // With a stamp of 100, the threshold at time 105 is 100 and the entry does not count yet; at
    // 105.5 it does. One newly stamped march holds the request back for all.
    const double threshold = WorldNewManager::getTime() - kPatience;
    return std::all_of(timeUpParades.begin(), timeUpParades.end(),
                       [threshold](const auto& entry) { return entry.second < threshold; });
}

void TimeUpMarchProcesser::sendParadeReq()
{
    const double now = WorldNewManager::getTime();
    // New stamps make the next request wait out the full patience again instead of following on
    // the next tick.
    for (auto& [id, stamp] : timeUpParades) {
        stamp = now;
    }
    DceWorldOpt request;
    request.set_type(WorldOp::RefreshMarches);
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
    ++reDoCount;
}

void TimeUpMarchProcesser::sendRequestDataBack(engine::Dictionary* reply)
{
    // Runs before the null test, so even an empty reply ends the watch and allows the full number
    // of requests again.
    clear();
    if (!reply) {
        return;
    }
    if (const auto* armies = reply->objectAs<engine::Array>("army")) {
        for (const auto& element : *armies) {
            if (auto* army = dynamic_cast<engine::Dictionary*>(element.get())) {
                ForcesController::getInstance()->updateArmyFreeCount(army);
            }
        }
    }
    WorldNewManager* store = WorldNewManager::getInstance();
    const auto now = static_cast<int32_t>(WorldNewManager::getTime());
    for (auto entry = store->marches.begin(); entry != store->marches.end();) {
        MarchInfo& march = entry->second;
        if (march.ownerType != MarchInfo::kOwnMarch) {
            ++entry;
            continue;
        }
        GlobalPlatScene* scene = GlobalPlatScene::instance();
        if (scene) {
            // The march's sprite leaves its layer by its parade tag, with the troop animation and the lines that
            // hang on it: the scene keeps no sprite of a march without them.
            scene->removeMarchDisplay(march);
        }
        // The march is marked as ended and returning before refreshMarchTarget reads it, and the
        // entry is erased only after that call, since the reference dies with it.
        march.endTime = now;
        march.arrivalState = -1;
        march.state = march_state::kReturning;
        if (store->sceneActive && scene) {
            scene->refreshMarchTarget(march, WorldNewManager::getTime(), 0);
        }
        entry = store->marches.erase(entry);
    }
    // Occupants and queues are emptied before initParadeInfo fills the store from the reply.
    // Without an "m" array the own marches stay removed.
    store->tileOccupants.clear();
    store->removeAllQuelist();
    if (auto* marches = reply->objectAs<engine::Array>("m")) {
        store->initParadeInfo(marches);
    }
}

void TimeUpMarchProcesser::clear()
{
    timeUpParades.clear();
    reDoCount = 0;
}
