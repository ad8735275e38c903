/*
 * Keeps a list of reported enemy marches and tells observers when the list or the kind of threat
 * changes. Reports come in through pushEnemyInfo, and a scheduled tick drops marches whose arrival
 * time has passed and works out the kind from the rest. The queries isAttacked and needAlerm read
 * the same list by march type and do not look at the ignored flag, which the tick does consult.
 * The tick starts with the first getInstance and must be stopped before the object is released, as
 * purgeData does.
 */
#include "controller/world/EnemysDataController.h"

#include "Ext/RVNotificationObserverManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <algorithm>
#include <cstdlib>

namespace {

EnemysDataController* g_instance = nullptr;
/// A march kind that, like attacks and rallies, decides the threat shown.
constexpr int kGreatThreatKind = 800;

bool isOneOf(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

void post(const char* name)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name);
}

double now()
{
    return WorldData::shared()->getWorldTime();
}

} // namespace

EnemysDataController* EnemysDataController::getInstance()
{
    if (!g_instance) {
        g_instance = new EnemysDataController();
        engine::Director::getInstance().getScheduler().schedule(g_instance, &EnemysDataController::tick, kTickSeconds);
    }
    return g_instance;
}

void EnemysDataController::purgeData()
{
    if (!g_instance) {
        return;
    }
    // Emptying the pointer first means that a getInstance call from here on makes a new controller
    // instead of handing out the one being released.
    EnemysDataController* instance = std::exchange(g_instance, nullptr);
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(instance);
    instance->release();
}

void EnemysDataController::tick(float /*dt*/)
{
    const double time = now();
    int kind = -1;
    for (auto record = enemies.begin(); record != enemies.end(); ++record) {
        if (record->arrivalTimeD <= time) {
            // The erase invalidates the loop's iterator, so the tick returns at once: one arrival
            // a tick at most, and the kind is worked out again on a later one.
            enemies.erase(record);
            post(kListChangedNotice);
            return;
        }
        if (isOneOf(kind, {MarchType::Plain, MarchType::Rally, kGreatThreatKind})) {
            break;
        }
        if (!record->hasIgnoredEnemy) {
            // Without a deciding kind the last march that is not ignored wins: Scout then Trade
            // gives Trade, while Rally then Scout stays Rally. If no such march is left, the kind
            // is -1.
            kind = record->type;
        }
    }
    if (kind != lastKind) {
        lastKind = kind;
        post(kKindChangedNotice);
    }
}

void EnemysDataController::pushEnemyInfo(engine::Dictionary* dict)
{
    EnemyDataInfo report(dict);
    const auto same = std::find_if(enemies.begin(), enemies.end(), [&report](const EnemyDataInfo& held) {
        // A report with arrival 0 matches on the uid alone, whatever its uuid and type.
        return held.uid == report.uid &&
               ((held.uuid == report.uuid && held.type == report.type) || report.arrivalTimeD == 0);
    });
    if (same == enemies.end()) {
        enemies.push_back(std::move(report));
    } else if (dict && dict->objectForKey("et")) {
        // Only the arrival changes here, so the record keeps its place and its ignored flag; the
        // branch below puts the new report at the end instead.
        same->arrivalTime = dict->valueForKey("et").intValue();
        same->arrivalTimeD = same->arrivalTime;
    } else {
        enemies.erase(same);
        enemies.push_back(std::move(report));
    }
    post(kListChangedNotice);
}

// Removes by the same test as the tick, but posts no notice.
void EnemysDataController::checkEnemyInfo()
{
    const double time = now();
    const auto arrived = std::find_if(enemies.begin(), enemies.end(),
                                      [time](const EnemyDataInfo& record) { return record.arrivalTimeD <= time; });
    if (arrived != enemies.end()) {
        enemies.erase(arrived);
    }
}

bool EnemysDataController::isAttacked() const
{
    return std::any_of(enemies.begin(), enemies.end(), [](const EnemyDataInfo& record) {
        return isOneOf(record.type, {MarchType::Plain, MarchType::Rally, MarchType::Gather, MarchType::Encamp});
    });
}

bool EnemysDataController::needAlerm() const
{
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    for (const EnemyDataInfo& record : enemies) {
        if (isOneOf(record.type, {MarchType::Scout, MarchType::Rally, MarchType::Gather, MarchType::Encamp})) {
            return true;
        }
        // Only a member of the player's own alliance is a friend; two players without one are not allies.
        const bool ally = player.isInUnion() && record.allianceId == player.getAllianceId();
        if (record.type == MarchType::Plain && !ally) {
            return true;
        }
    }
    return false;
}

void EnemysDataController::ignoreAllMachs()
{
    for (EnemyDataInfo& record : enemies) {
        if (!isOneOf(record.type,
                     {MarchType::Plain, MarchType::Rally, MarchType::Gather, MarchType::Scout, MarchType::Encamp})) {
            continue;
        }
        // Set without waiting for the server, so the next tick already passes over this march when
        // it picks the kind.
        record.hasIgnoredEnemy = true;
        DceWorldOpt request;
        request.set_type(WorldOp::IgnoreMarch);
        request.set_marchid(std::atoi(record.uid.c_str()));
        NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
    }
}
