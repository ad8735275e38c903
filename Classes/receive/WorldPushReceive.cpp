#include "receive/WorldPushReceive.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/EnemysDataController.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/PushUnion.h"
#include "receive/PushWorldMarch.h"
#include "receive/PushWorldPoint.h"
#include "receive/ReceiveUtil.h"
#include "receive/RecordForms.h"
#include "scene/world/CityCrashView.h"

#include "DcePower.pb.h"
#include "DseWorldPush.pb.h"
#include "MessageTable.h"
#include "WireAccess.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <array>

namespace {

using record_forms::Writer;

/// The push kinds (`type`).
namespace push {
constexpr int kMarch = 1;
constexpr int kMarchSpeedUp = 2;
constexpr int kMarchRetreat = 3;
constexpr int kMarchWin = 5;
constexpr int kMarchFail = 6;
constexpr int kAllianceSpeedUp = 22;
constexpr int kAllianceWarCount = 23;
constexpr int kWatchtower = 31;
constexpr int kCityMoved = 41;
constexpr int kWorldPoint = 42;
constexpr int kCityDestroyed = 43;
constexpr int kGatherSpeed = 55;
constexpr int kStamina = 61;
} // namespace push

/// Marches of these kinds (plain, scout) are marked "prt" when added.
constexpr int kPlainMarch = 1;
constexpr int kScoutMarch = 2;
/// A watchtower report on a tile of this kind counts only for this relation.
constexpr int kThroneTile = 8;
constexpr int kThroneReportGroup = 2;

using SubHandler = void (*)(DseWorldPush&);
struct PushRow {
    int type;
    SubHandler handler;
};
constexpr std::array<PushRow, 13> kPushRows = {{
    {push::kMarch, &WorldPushReceive::pushWorldMarch},
    {push::kMarchSpeedUp, &WorldPushReceive::pushMarchSpd},
    {push::kMarchRetreat, &WorldPushReceive::pushMarchRetreat},
    {push::kMarchWin, &WorldPushReceive::pushMarchWin},
    {push::kMarchFail, &WorldPushReceive::pushMarchFail},
    {push::kAllianceSpeedUp, &WorldPushReceive::pushAllianceSpd},
    {push::kAllianceWarCount, &WorldPushReceive::pushAllianceWarNum},
    {push::kWatchtower, &WorldPushReceive::pushWorldEnemyReport},
    {push::kCityMoved, &WorldPushReceive::pushWorldMove},
    {push::kWorldPoint, &WorldPushReceive::pushWorldGet},
    {push::kCityDestroyed, &WorldPushReceive::pushWorldCrash},
    {push::kGatherSpeed, &WorldPushReceive::pushWorldResSpd},
    {push::kStamina, &WorldPushReceive::pushUserEnergy},
}};

engine::Dictionary* marchDict(const ExWorldMarch& march, const DseWorldPush& m)
{
    engine::Dictionary* dict = engine::Dictionary::create();
    ReceiveUtil::parseMarchInfo(march, dict, static_cast<WorldPushType>(m.type()));
    return dict;
}

/// The push handler receives a "params" dictionary wrapped in an outer one.
engine::Dictionary* wrapped(engine::Dictionary* params)
{
    engine::Dictionary* outer = engine::Dictionary::create();
    outer->setObject(params, "params");
    return outer;
}

/// After a battle the player's power is asked for again.
void requestPower()
{
    NetManager::getInstance()->SendMessage(kMessageId<DcePower>, DcePower(), true);
}

/// The keys that a battle result adds to each march of a win or a loss.
void addFightKeys(const DseWorldPush& m, Writer march, bool won)
{
    const ExFightResult& fight = m.fightrst();
    if (won) {
        engine::Array* rewards = engine::Array::create();
        march.object("reward", rewards);
        ReceiveUtil::parseRewardInfo(fight.reward(), rewards);
    }
    march.flag("fight", fight.hasbattle());
    if (fight.monrst().monsterid() != 0) {
        if (won) {
            march.decimal("mId", fight.monrst().monsterid());
        }
        march.decimal("lifecnt", fight.monrst().lifecnt());
    }
}

} // namespace

void WorldPushReceive::handleResponse(DseWorldPush& message, int /*index*/)
{
    const int32_t shown = WorldData::shared()->playerInfo.viewServerId;
    if (message.serverid() != 0 && message.serverid() != shown) {
        return;
    }
    for (const PushRow& row : kPushRows) {
        if (row.type == message.type()) {
            row.handler(message);
            return;
        }
    }
}

void WorldPushReceive::pushWorldMarch(DseWorldPush& message)
{
    for (const ExWorldMarch& march : message.march()) {
        engine::Dictionary* dict = marchDict(march, message);
        if (march.marchtype() == kPlainMarch || march.marchtype() == kScoutMarch) {
            Writer(dict).text("prt", "1");
        }
        PushGlobalMarch::handleResponse(dict);
    }
}

void WorldPushReceive::pushMarchSpd(DseWorldPush& message)
{
    for (const ExWorldMarch& march : message.march()) {
        PushGlobalMarchSpeedUp::handleResponse(marchDict(march, message));
    }
}

void WorldPushReceive::pushMarchRetreat(DseWorldPush& message)
{
    for (const ExWorldMarch& march : message.march()) {
        PushGlobalMarchCancel::handleResponse(marchDict(march, message));
    }
}

void WorldPushReceive::pushMarchWin(DseWorldPush& message)
{
    for (const ExWorldMarch& march : message.march()) {
        engine::Dictionary* dict = marchDict(march, message);
        addFightKeys(message, Writer(dict), true);
        if (const int32_t fire = march.tarpt().city().firetime(); fire != 0) {
            Writer(dict).decimal("ft", fire);
        }
        PushGlobaMarchWin::handleResponse(dict);
    }
    requestPower();
}

void WorldPushReceive::pushMarchFail(DseWorldPush& message)
{
    for (const ExWorldMarch& march : message.march()) {
        engine::Dictionary* dict = marchDict(march, message);
        addFightKeys(message, Writer(dict), false);
        PushGlobalMarchLose::handleResponse(dict);
    }
    requestPower();
}

void WorldPushReceive::pushMarchDel(DseWorldPush& message)
{
    for (const ExWorldMarch& march : message.march()) {
        PushDeleteGobalMarch::handleResponse(marchDict(march, message));
    }
}

void WorldPushReceive::pushAllianceSpd(DseWorldPush& message)
{
    if (const ExWorldMarch* first = rvAt(message.march(), 0)) {
        PushUnionMarchSpd::handleResponse(marchDict(*first, message));
    }
}

void WorldPushReceive::pushAllianceWarNum(DseWorldPush& message)
{
    engine::Dictionary* count = engine::Dictionary::create();
    Writer(count).decimal("n", message.curalnfightcnt());
    PushUnionCnt::handleResponse(count);
}

void WorldPushReceive::pushWorldEnemyReport(DseWorldPush& message)
{
    for (const ExWatchtower& entry : message.tower()) {
        if (entry.march().tartype() == kThroneTile && entry.march().matchgroup() != kThroneReportGroup) {
            continue;
        }
        engine::Dictionary* enemy = engine::Dictionary::create();
        ReceiveUtil::parseEnemyInfo(entry, enemy);
        EnemysDataController::getInstance()->pushEnemyInfo(enemy);
    }
}

void WorldPushReceive::pushWorldMove(DseWorldPush& message)
{
    const ExWorldPoint& place = message.newcitypoint();
    engine::Dictionary* oldPlace = engine::Dictionary::create();
    Writer(oldPlace)
        .text("t", RV_ITOA(0))
        .text("i", RV_ITOA(message.oldcitypoint()))
        .text("o", place.user().nickname());
    PushGlobalTeleport::handleResponse(wrapped(oldPlace));
    engine::Dictionary* newPlace = engine::Dictionary::create();
    Writer(newPlace)
        .text("t", RV_ITOA(1))
        .text("i", RV_ITOA(place.gridid()))
        .text("o", place.user().nickname())
        .decimal("allianceId", place.user().allianceid())
        .text("time", RV_ITOA(place.city().protectendtime()))
        .text("l", RV_ITOA(place.city().citylv()));
    PushGlobalTeleport::handleResponse(wrapped(newPlace));
}

void WorldPushReceive::pushWorldGet(DseWorldPush& message)
{
    const ExWorldPoint& point = message.worldpoint();
    engine::Dictionary* params = engine::Dictionary::create();
    Writer(params)
        .decimal("i", point.gridid())
        .decimal("pt", point.city().protectendtime())
        .decimal("t", point.pttype());
    ReceiveUtil::parseCityInfo(point, params);
    PushGlobalProtectUpdate::handleResponse(wrapped(params));
}

void WorldPushReceive::pushWorldCrash(DseWorldPush& /*message*/)
{
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    if (SceneNewManager::getInstance()->getCurrentSceneId() == SceneNewManager::kNoScene || !running) {
        return;
    }
    if (CityCrashView* view = CityCrashView::create()) {
        running->addChild(view);
    }
}

void WorldPushReceive::pushWorldResSpd(DseWorldPush& message)
{
    const ExWorldMarch* first = rvAt(message.march(), 0);
    if (!first) {
        return;
    }
    engine::Dictionary* speed = engine::Dictionary::create();
    ReceiveUtil::parseResInfo(message.worldpoint().res(), speed);
    Writer(speed).decimal("uuid", first->id());
    PushResourceSpeedCh::handleResponse(speed);
}

void WorldPushReceive::pushUserEnergy(DseWorldPush& message)
{
    // A stamina of 0 is a real value: it counts whenever the push carries it; below 0 there is no stamina to show.
    if (!message.has_energy() || !message.energy().has_energy() || message.energy().energy() < 0) {
        return;
    }
    const ExEnergy& energy = message.energy();
    WorldNewManager* store = WorldNewManager::getInstance();
    store->stamina = energy.energy();
    store->staminaTime = energy.lastenergytime();
    WorldData::shared()->worldConfig.staminaMax = energy.maxenergy();
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg_currentStamine", nullptr);
}
