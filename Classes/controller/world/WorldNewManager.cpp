/*
 * Keeps the world map's state between frames and moves it on once per frame. The single store
 * registers with the scheduler when it is made, but its tick does nothing until
 * resetGlobalMarchTime has set the clock. From then on each tick walks the marches, drops those
 * that have ended, and goes on to stamina and the state of the king war. The setters for stamina,
 * activities and favourites fill the fields that the tick and the queries read. These containers
 * have no lock, so an activity change that starts on a worker thread is handed to the main thread
 * through applyOnMainThread.
 */
#include "controller/world/WorldNewManager.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/QueueNewManager.h"
#include "controller/main/TimerNewManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/GlobalUtil.h"
#include "controller/world/TimeUpMarchProcesser.h"
#include "controller/world/TroopRewardController.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Json.h"
#include "engine/base/MessageThread.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr std::string_view kStaminaNotice = "msg_currentStamine";
constexpr std::string_view kQueueRemoveNotice = "msg_queue_remove";
/// The queue types of the world (marches and their kin), in the order they are removed.
constexpr int kWorldQueueTypes[] = {8, 11, 15, 12, 13, 14, 16};
// Effect values count in percent: an effect of 25 adds 25 / 100 = 0.25 to a factor.
constexpr double kPercent = 100.0;

bool worldSceneShown()
{
    return SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kWorld;
}

/// Asks the world scene to refresh one march; true when it did.
bool refreshDrawnMarch(MarchInfo& march, double now, float dt)
{
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    // Without a world scene the answer is false, so the tick does not count the march against its
    // per-frame limit.
    return scene && scene->refreshMarchTarget(march, now, dt);
}

} // namespace

WorldNewManager* WorldNewManager::getInstance()
{
    // Made once and kept for the whole process; the scheduler holds it by its tick as well.
    static WorldNewManager* instance = [] {
        auto* store = new WorldNewManager();
        store->initGlobalCityInfo();
        return store;
    }();
    return instance;
}

WorldNewManager::~WorldNewManager() = default;

void WorldNewManager::initGlobalCityInfo()
{
    // Minus one marks stamina as not yet received; autoAddStamineTag does nothing while either
    // value is still -1.
    stamina = -1;
    staminaTime = -1;
    moveToX = moveToY = moveToKingdom = -1;
    pendingMoveIndex = -1;
    focusTileIndex = -1;
    pendingResourceEffect = -1;
    pendingTroopView.clear();
    tileRecords.clear();
    clockOffset = 0;
    marchTagCounter = 1;
    worldZoom = 1.0F;
    clockSet = false;
    sceneActive = false;
    resetFirstVisit = false;
    firstActivityCheck = true;
    engine::Director::getInstance().getScheduler().scheduleUpdate(this, 0, false);
}

void WorldNewManager::purgeGlobal()
{
    sceneReady = false;
    queueRefreshDue = false;
    tileRecords.clear();
    sceneActive = false;
    // The next king-war check counts as the first again, so it records the state without showing a
    // note.
    firstActivityCheck = true;
}

double WorldNewManager::getTime()
{
    return GlobalUtil::getTime();
}

void WorldNewManager::resetGlobalMarchTime(double serverTime)
{
    clockSet = true;
    // A server time of 1000 against a local time of 940 gives an offset of 60.
    clockOffset = serverTime - GlobalUtil::localWholeSeconds();
}

int32_t WorldNewManager::getParadeTag()
{
    // Hands out the present value and then raises it, so the first tag is 1 and the next is 2.
    // purgeGlobal leaves the counter alone, so tags do not start over when the scene leaves.
    return marchTagCounter++;
}

void WorldNewManager::update(float dt)
{
    if (!clockSet) {
        return;
    }
    tickMarches(dt);
}

void WorldNewManager::tickMarches(float dt)
{
    // The tick can lower this flag but not raise it: once another scene is current, drawing work
    // stops for good as far as this method is concerned.
    sceneActive = sceneActive && worldSceneShown();
    // One reading serves the whole walk, so that the marches are refreshed for the same moment.
    const double now = getTime();
    int refreshed = 0;
    // Each ended march leaves the store within the walk, so that a later rally member no longer finds its leader.
    for (auto it = marches.begin(); it != marches.end();) {
        const std::string& id = it->first;
        MarchInfo& march = it->second;
        if (march.uuid.empty()) {
            ++it;
            continue;
        }
        // A leader's march has the team id as its own uuid: in team "A", march "A" leads and rally
        // march "B" is a member.
        const bool rallyMember = march.marchType == MarchType::Rally && march.uuid != march.team;
        if (rallyMember && march.state == march_state::kOutbound) {
            ++it;
            continue; // it travels with its leader's march
        }
        if (rallyMember && march.state == march_state::kReturning) {
            const auto leader = marches.find(march.team);
            if (leader != marches.end()) {
                const MarchInfo& team = leader->second;
                // A returning member waits while its leader is still outbound, or is at the target
                // or returning with an arrivalState of 0 or 1. With any other arrivalState, or
                // once the leader has left the store, the member is refreshed and checked for its
                // end like an ordinary march.
                const bool leaderAway =
                    team.state == march_state::kOutbound ||
                    ((team.state == march_state::kAtTarget || team.state == march_state::kReturning) &&
                     (team.arrivalState == 0 || team.arrivalState == 1));
                if (leaderAway) {
                    ++it;
                    continue;
                }
            }
        }
        // Only refreshes that succeed use up the limit of 20. Marches beyond it miss the redraw
        // but still go through the end check below.
        if (sceneActive && refreshed < kMaxRefreshesPerFrame && refreshDrawnMarch(march, now, dt)) {
            ++refreshed;
        }
        if (!checkOverTimeParadeHandle(march, dt)) {
            TimeUpMarchProcesser::getInstance()->check(march);
            ++it;
            continue;
        }
        // The owner flag and the id are copied because `march` and `id` refer into the entry that
        // the erase destroys.
        const bool own = march.ownerType == MarchInfo::kOwnMarch;
        const std::string endedId = id;
        // One last refresh with arrivalState -1 reaches the scene while the march still exists; it
        // is made regardless of the per-frame limit.
        if (sceneActive) {
            march.arrivalState = -1;
            refreshDrawnMarch(march, now, dt);
        }
        it = marches.erase(it);
        // This follows the erase, so whoever handles the notice no longer finds the ended march in
        // the store.
        if (own) {
            TimeUpMarchProcesser::getInstance()->addTimeUpParade(endedId);
            RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kQueueRemoveNotice);
        }
    }
    if (sceneActive) {
        // The reward march belongs to its controller and is not part of `marches`, so the walk
        // above does not reach it.
        TroopRewardMarchInfo* reward = TroopRewardController::getInstance()->rewardMarch.get();
        if (reward && reward->getTroopRewardState() == TroopRewardState::Marching) {
            refreshDrawnMarch(*reward, now, dt);
        }
    }
    autoAddStamineTag();
    TimeUpMarchProcesser::getInstance()->refresh();

    const auto kingWar = worldActivities.find(WORLD_ACT_KING_WAR);
    if (kingWar != worldActivities.end()) {
        const int32_t state = getKingMovementStateByTypeHandle(WORLD_ACT_KING_WAR);
        // The exchange stores the new state and yields the old one. The first check may turn kNew
        // into kRunning silently; a later turn to kNotRunning shows a note.
        const int32_t before = std::exchange(kingWar->second.state, state);
        if (state != before && !firstActivityCheck) {
            TimerNewManager::getInstance()->showSystemNoteHandle(static_cast<WORLD_ACT_STATE>(state));
        }
        // Cleared only when a king-war entry exists, so an activity that arrives many ticks later
        // still gets its silent first check.
        firstActivityCheck = false;
    }
}

bool WorldNewManager::checkOverTimeParadeHandle(MarchInfo& march, float dt)
{
    return GlobalUtil::checkMarchProcess(march, dt);
}

unsigned WorldNewManager::getCurrentParadeCount() const
{
    return static_cast<unsigned>(std::count_if(marches.begin(), marches.end(), [](const auto& entry) {
        const MarchInfo& march = entry.second;
        return march.ownerType == MarchInfo::kOwnMarch && !march.uuid.empty() && march.uuid != "0";
    }));
}

unsigned WorldNewManager::getMaxParadeCount() const
{
    const float slots = 1.0F + RVUsualMeths::getEffectValueById(kMarchSlotEffect, true);
    // An effect of 2 gives 3 slots. A sum of zero or less becomes 0, since converting a negative
    // float to unsigned is undefined.
    return slots > 0 ? static_cast<unsigned>(slots) : 0u;
}

void WorldNewManager::removeAllQuelist()
{
    for (const int type : kWorldQueueTypes) {
        QueueNewManager::getInstance()->removeQueListByType(type);
    }
}

// --- stamina ---------------------------------------------------------------------------------------------------------

int32_t WorldNewManager::getStamyMaxValue() const
{
    return WorldData::shared()->worldConfig.staminaMax +
           static_cast<int32_t>(RVUsualMeths::getEffectValueById(kStaminaMaxEffect, true));
}

int32_t WorldNewManager::getStatmineIntervalTimeHandle() const
{
    // An effect of 50 makes the factor 1.5, which shortens an interval of 300 to 200. At -100 or
    // below the factor ends at 0, and the early return avoids dividing by it.
    double factor = 1.0 + RVUsualMeths::getEffectValueById(kStaminaSpeedEffect, true) / kPercent;
    if (factor < 0) {
        factor = 0;
    }
    if (factor == 0) {
        return std::numeric_limits<int32_t>::max();
    }
    return dict_read::saturatingInt(WorldData::shared()->worldConfig.staminaInterval / factor);
}

void WorldNewManager::resetStaimeTag(int32_t value, double time)
{
    stamina = value;
    staminaTime = dict_read::saturatingInt(time);
    // Posted on each call, even when the value has not changed.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kStaminaNotice);
}

bool WorldNewManager::canAttackBossHandle() const
{
    // Stamina not yet received is -1 and so fails against any cost of zero or more.
    return stamina >= WorldData::shared()->worldConfig.monsterStaminaCost;
}

void WorldNewManager::autoAddStamineTag()
{
    if (stamina == -1 || staminaTime == -1) {
        return;
    }
    const int32_t max = getStamyMaxValue();
    const double now = getTime();
    // Taken as 64 bits because the interval may be the largest int32, and adding staminaTime to
    // that would overflow.
    const int64_t interval = getStatmineIntervalTimeHandle();
    // One call adds one step at most. With a maximum of 100, an interval of 300 and 5 per step, a
    // stamina of 40 stamped 1000 becomes 45 stamped 1300 at time 1300; a stamina of 98 would stop
    // at 100.
    if (static_cast<double>(interval + staminaTime) - now <= 0 && stamina < max) {
        const int64_t amount = WorldData::shared()->worldConfig.staminaPerInterval;
        resetStaimeTag(static_cast<int32_t>(std::min<int64_t>(stamina + amount, max)), now);
    }
    // At or above the maximum the stamp follows the clock, so a full interval has to pass after
    // stamina is spent before the first step is added. A value above the maximum is kept.
    if (stamina >= max) {
        resetStaimeTag(stamina, now);
    }
}

// --- world activities ------------------------------------------------------------------------------------------------

void WorldNewManager::updateGlobalMovementTime(WORLD_ACT_TYPE type, int32_t opt, int32_t st, int32_t et)
{
    if (!engine::isMainThread()) {
        // A throne tile filled by the map parse's worker: the activity changes between two ticks, which read it.
        applyOnMainThread([this, type, opt, st, et] { updateGlobalMovementTime(type, opt, st, et); });
        // The worker leaves without touching the map; the queued call runs this method again from
        // the top on the main thread.
        return;
    }
    const auto found = worldActivities.find(type);
    if (found == worldActivities.end()) {
        // A new entry starts as kNew, whereas an existing one gets its state worked out at once
        // below.
        worldActivities[type] = WorldActInfo{opt, st, et, +WORLD_ACT_STATE::kNew};
        return;
    }
    found->second.opt = opt;
    found->second.st = st;
    found->second.et = et;
    found->second.state = getKingMovementState(opt, st, et);
}

void WorldNewManager::updateGlobalMovementTime(WORLD_ACT_TYPE type, const engine::Dictionary* values)
{
    if (!values) {
        return;
    }
    const WORLD_ACT_TYPE actual =
        dict_read::has(values, "t") ? static_cast<WORLD_ACT_TYPE>(dict_read::integer(values, "t")) : type;
    updateGlobalMovementTime(actual, dict_read::integer(values, "opt"), dict_read::integer(values, "st"),
                             dict_read::integer(values, "et"));
}

void WorldNewManager::updateGlobalMovementTime(WORLD_ACT_TYPE type, const engine::Json& values)
{
    // Text that is not a number reads as 0, which means switched off for "opt" and open-ended for
    // "et".
    const auto number = [&values](std::string_view key) { return std::atoi(values.getString(key, "0").c_str()); };
    updateGlobalMovementTime(type, number("opt"), number("st"), number("et"));
}

int32_t WorldNewManager::getKingMovementState(int32_t opt, int32_t st, int32_t et)
{
    if (opt == 0) {
        return +WORLD_ACT_STATE::kNotRunning;
    }
    const auto now = static_cast<int64_t>(getTime());
    // Both ends are inclusive: with st 100 and et 200 the activity runs from 100 through 200, and
    // with et 0 from 100 onwards.
    if (st <= now && (now <= et || et == 0)) {
        return +WORLD_ACT_STATE::kRunning;
    }
    return +WORLD_ACT_STATE::kNotRunning;
}

int32_t WorldNewManager::getKingMovementStateByTypeHandle(WORLD_ACT_TYPE type) const
{
    const auto found = worldActivities.find(type);
    if (found == worldActivities.end()) {
        return +WORLD_ACT_STATE::kNew;
    }
    // Worked out from the stored times on each call, so the answer follows the clock even if the
    // stored state is older.
    return getKingMovementState(found->second.opt, found->second.st, found->second.et);
}

// --- favourites ------------------------------------------------------------------------------------------------------

double WorldNewManager::getFavoriteKeyString(int32_t index, int32_t server)
{
    return GlobalUtil::getFavoriteKeyString(index, server);
}

void WorldNewManager::dealFavoriteInfoCallback(engine::Ref* list)
{
    const auto* entries = dynamic_cast<engine::Array*>(list);
    if (!entries) {
        return;
    }
    for (const auto& element : *entries) {
        const auto* entry = dynamic_cast<const engine::Dictionary*>(element.get());
        if (!entry) {
            continue;
        }
        const int32_t index = dict_read::integer(entry, "point");
        const int32_t server = dict_read::integer(entry, "server");
        // The list is merged in: an entry with the same key is replaced whole, including its
        // unseen mark, and favourites missing from the list stay.
        favourites[getFavoriteKeyString(index, server)] = FavoriteInfo{
            .position = getCityPosByCityIndex(static_cast<uint32_t>(index)),
            .name = dict_read::text(entry, "name"),
            .type = dict_read::integer(entry, "type"),
            .unseen = false,
            .server = server,
            .createTime = dict_read::integer(entry, "createTime"),
        };
    }
}

bool WorldNewManager::checkInFavorite(const WorldCityInfo& tile, int32_t server) const
{
    const auto held = [this, server](int64_t index) {
        return favourites.contains(getFavoriteKeyString(static_cast<int32_t>(index), server));
    };
    const int64_t city = tile.cityIndex;
    if (tile.mainIndex == -1) {
        return held(city);
    }
    // For a tile with a main tile, a favourite on the main tile or on any of the four neighbours
    // counts. The sums are signed 64-bit, so index 1000 - 1501 gives -501 and does not wrap round.
    return held(city - 1) || held(city + 1) || held(city - kMapWidth) || held(city + kMapWidth) || held(tile.mainIndex);
}

// --- ownership -------------------------------------------------------------------------------------------------------

bool WorldNewManager::checkSelfThrone(const WorldCityInfo& tile) const
{
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // For a player in a union the throne counts as their own whichever member holds it; without
    // one the owner id has to match.
    if (player.isInUnion()) {
        return tile.kingBuild.allianceId == player.getAllianceId();
    }
    return tile.kingBuild.ownerId == player.uid;
}

void WorldNewManager::applyOnMainThread(std::function<void()> change)
{
    if (engine::isMainThread()) {
        change();
        return;
    }
    // From a worker the change runs later, so the caller cannot count on it after returning, and
    // `change` must not refer to the caller's locals.
    engine::runOnMainThread(std::move(change));
}
