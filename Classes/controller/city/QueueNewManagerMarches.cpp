// The player's marches as entries of the queue map, with a text and a count-down for the queue list.
#include "controller/city/QueueNewManager.h"

#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/MarchInfo.h"
#include "model/WorldData.h"

#include "engine/base/MessageThread.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

// March types and target types that the entries tell apart.
constexpr int kRallyMarch = 8;
constexpr int kRallyJoinMarch = 16;
constexpr int kStationTarget = 1;
constexpr int kResourceTarget = 3;

/// March types that count as under way, and target types that never do.
constexpr std::array kUnderWayMarchTypes = {2, 8, 1, 128, 256, 16};
constexpr std::array kIdleTargetTypes = {2, 3, 5};

/// The world map's clock.
double worldNow()
{
    return WorldNewManager::getTime();
}

const MarchInfo* marchOf(const std::string& uuid)
{
    const auto& marches = WorldNewManager::getInstance()->marches;
    const auto found = marches.find(uuid);
    return found == marches.end() ? nullptr : &found->second;
}

} // namespace

int QueueNewManager::getMarchQueListQid(const std::string& marchUuid) const
{
    const MarchInfo* march = marchOf(marchUuid);
    return (march ? march->paradeTag : 0) + getListQID(kQueueMarch);
}

void QueueNewManager::addMarchQueListInfo(const std::string& marchUuid)
{
    if (!engine::isMainThread()) {
        // The queue map and the march store belong to the main thread, whose tick reads them every second: the
        // entry is written there, from the march as it then stands. The pending-refresh flag is raised for the
        // world scene's hand-over of map data, which announces the change too.
        WorldNewManager::getInstance()->queueRefreshDue = true;
        engine::runOnMainThread([marchUuid] { QueueNewManager::getInstance()->addMarchQueListInfo(marchUuid); });
        return;
    }
    if (const MarchInfo* march = marchOf(marchUuid)) {
        writeMarchEntry(*march);
    }
}

void QueueNewManager::writeMarchEntry(const MarchInfo& march)
{
    if (march.ownerType != MarchInfo::kOwnMarch) {
        return;
    }
    const double now = worldNow();
    const int32_t nowSeconds = static_cast<int32_t>(now);
    const int id = march.paradeTag + getListQID(kQueueMarch);
    stackInfo& entry = WorldData::shared()->queues[id];
    entry.qid = id;
    entry.type = kQueueMarch;
    entry.uuid = march.uuid;
    entry.updateTime = march.endTime;
    entry.startTime = march.startTime;
    std::string label;

    if (march.state == march_state::kOutbound) {
        const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(march.targetIndex));
        label = RegionalController::shared()->getLangForKey2("200181", std::to_string(static_cast<int>(tile.x)),
                                                             std::to_string(static_cast<int>(tile.y)));
    } else if (march.state == march_state::kReturning) {
        label = langText("200047");
    } else if (march.state == march_state::kAtTarget) {
        if (march.marchType == kRallyMarch || march.marchType == kRallyJoinMarch) {
            if (march.startTime < now) {
                label = langText("200178");
                entry.startTime = nowSeconds;
                entry.updateTime = kOpenEnd;
                entry.type = kQueueMarchStationed;
            } else {
                label = langText("230109");
                entry.startTime = march.teamCreateTime;
                entry.updateTime = march.startTime;
                entry.type = kQueueMarchWaiting;
            }
        } else if (march.targetType == kResourceTarget) {
            label = langText("200176");
            entry.startTime = march.digStartTime;
            entry.updateTime = static_cast<int32_t>(std::trunc(march.getDigEndTime()));
            entry.type = kQueueMarchGathering;
        } else if (march.targetType == kStationTarget) {
            label = langText("200177");
            entry.startTime = nowSeconds;
            entry.updateTime = kOpenEnd;
            entry.type = kQueueMarchStationed;
        } else {
            label = langText("200178");
            entry.startTime = nowSeconds;
            entry.updateTime = kOpenEnd;
            entry.type = kQueueMarchAtTarget;
        }
    }
    entry.key = label;
    // A lost march ends at the next tick.
    if (march.lostBattle) {
        entry.updateTime = 1;
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg_queue_remove");
}

bool QueueNewManager::checkMarchListStatus() const
{
    const double now = worldNow();
    for (const auto& [uuid, march] : WorldNewManager::getInstance()->marches) {
        const bool idleTarget =
            std::find(kIdleTargetTypes.begin(), kIdleTargetTypes.end(), march.targetType) != kIdleTargetTypes.end();
        const bool moving = std::find(kUnderWayMarchTypes.begin(), kUnderWayMarchTypes.end(), march.marchType) !=
                            kUnderWayMarchTypes.end();
        if (march.ownerType == MarchInfo::kOwnMarch && !idleTarget && moving && march.endTime > now) {
            return true;
        }
    }
    return false;
}

void QueueNewManager::removeQueListByType(int type)
{
    for (auto& [id, queue] : WorldData::shared()->queues) {
        if (queue.type == type) {
            queue.updateTime = 0;
        }
    }
}
