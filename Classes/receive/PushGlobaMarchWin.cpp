// A march won at its target. By the target: it stays (a camp, a mine, the throne, a city it reinforces or rallies
// at) or turns back at once (a beaten city, a monster, another alliance's fortress); the tile may change owner,
// burn or lose a monster life. The player's own march brings its rewards, stamina and a new queue entry.
#include "receive/PushWorldMarch.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/GlobalPlatScene.h"

#include "Ext/RVUsualMeths.h"
#include "controller/city/QueueNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/MarchInfo.h"
#include "model/WorldData.h"
#include "receive/PushMarchParts.h"
#include "receive/WorldReplyParts.h"

#include "RequestOperations.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <algorithm>

#include <string>

namespace {

using dict_read::flag;
using dict_read::has;
using dict_read::integer;
using dict_read::number;
using dict_read::text;

/// A city covers four tiles; its event lands on the tile one row below its point.
constexpr int32_t kCityEventRow = 1501;
/// A won march turns back this much later than pushed.
constexpr int32_t kReturnDelay = 2;
/// The scene's arrival plays: a fight, or taking the place without one.
constexpr int32_t kArrivalFight = 0;
constexpr int32_t kArrivalTaken = 2;
/// The batch items of a burning city.
constexpr int kFireBatch = 1;
constexpr float kMonsterTipDelay = 2.0F;

/// Target kinds of the win table, besides those of `WORLD_CITY_TYPE`.
constexpr int32_t kFortressTarget = 10;

int32_t arrivalOf(const engine::Dictionary* dict)
{
    return flag(dict, "fight") ? kArrivalFight : kArrivalTaken;
}

/// The march turns back from its target on the pushed leg, two seconds later.
void returnOnLeg(MarchInfo& march, const engine::Dictionary* dict, double seconds)
{
    march.updateParadeSoldiers(dict);
    march.startIndex = integer(dict, "sp");
    march.targetIndex = integer(dict, "dp");
    march.startTime = integer(dict, "st") + kReturnDelay;
    march.endTime = integer(dict, "et") + kReturnDelay;
    march.marchTime = seconds;
    march.arrivalState = kArrivalFight;
    march.state = march_state::kReturning;
}

void stayAt(MarchInfo& march, bool own, const std::string& marchId)
{
    if (own) {
        WorldNewManager::getInstance()->tileOccupants[static_cast<uint32_t>(march.targetIndex)] = marchId;
    }
}

void winAtCity(MarchInfo& march, WorldCityInfo& tile, const engine::Dictionary* dict, bool own,
               const std::string& owner)
{
    switch (march.marchType) {
    case MarchType::Reinforce:
        march.arrivalState = kArrivalTaken;
        march.state = march_state::kAtTarget;
        stayAt(march, own, march.uuid);
        if (own) {
            march_push::showTip("200294", "200295", owner);
        }
        return;
    case MarchType::JoinRally:
        march.startTime = integer(dict, "st");
        march.endTime = integer(dict, "et");
        march.marchTime = march_push::legSeconds(dict);
        march.updateParadeSoldiers(dict);
        march.teamCreateTime = march_push::integerOr(dict, "tct", -1);
        march.team = text(dict, "team");
        march.arrivalState = kArrivalTaken;
        march.state = march_state::kAtTarget;
        if (own) {
            march_push::showTip("200294", "200295", march.ownerName);
        }
        return;
    default:
        break;
    }
    // The beaten city burns until the pushed time.
    WorldNewManager::getInstance()->ownerCityInfos[tile.ownerName].ft = integer(dict, "ft");
    if (world_reply::worldSceneExists()) {
        if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
            scene->doDelBatchItem(kFireBatch, tile.cityIndex);
            scene->doAddBatchItem(kFireBatch, tile.cityIndex);
        }
    }
    returnOnLeg(march, dict, march_push::legSeconds(dict));
    if (own) {
        if (march.marchType == MarchType::Rally) {
            march_push::showTip("200294", "200295", owner);
        } else {
            march_push::showTip("200285", "200286", owner);
        }
    }
}

void winAtMonster(MarchInfo& march, WorldCityInfo& tile, const engine::Dictionary* dict, bool own,
                  const std::string& owner)
{
    if (has(dict, "mId") && own) {
        const int32_t level =
            engine::String(RVUsualMeths::getPropValueByPropName(text(dict, "mId"), "level")).intValue();
        int32_t& highest = WorldNewManager::getInstance()->pveLevel;
        highest = std::max(highest, level);
    }
    returnOnLeg(march, dict, march_push::legSeconds(dict));
    if (has(dict, "lifecnt")) {
        tile.monster.lifeCount = integer(dict, "lifecnt");
        tile.monster.removed = true;
    }
    if (own) {
        march_push::showTip("200285", "200286", owner, kMonsterTipDelay);
    }
}

/// A fortress of another alliance beaten by an attack or a rally: the march comes back.
void winAtFortress(MarchInfo& march, const engine::Dictionary* dict)
{
    const bool attack = march.marchType == MarchType::Plain || march.marchType == MarchType::Rally ||
                        march.marchType == MarchType::JoinRally;
    if (!attack || march.targetAllianceId == march_push::ownAllianceId()) {
        return;
    }
    returnOnLeg(march, dict, static_cast<double>(int64_t{integer(dict, "et")} - integer(dict, "st")));
}

void gatherState(MarchInfo& march, const engine::Dictionary* dict)
{
    if (has(dict, "q")) {
        march.gatherAmount = dict_read::saturatingInt(number(dict, "q"));
        march.gatherSpeed = static_cast<float>(number(dict, "spd") / MarchInfo::kGatherSpeedScale);
        march.digStartTime = dict_read::saturatingInt(number(dict, "sdt"));
        march.collected = dict_read::saturatingInt(number(dict, "collected"));
        march.speedChangeTime = dict_read::saturatingInt(number(dict, "changeCollectSpdTime"));
    }
    if (has(dict, "exploreSt")) {
        march.exploreStartTime = number(dict, "exploreSt");
        march.exploreEndTime = number(dict, "exploreSt") + number(dict, "exploreTime");
    }
}

void ownMarchWon(MarchInfo& march, const engine::Dictionary* dict)
{
    march_push::payRewards(dict);
    march_push::takeStamina(dict);
    QueueNewManager* queues = QueueNewManager::getInstance();
    WorldData::shared()->queues.erase(queues->getMarchQueListQid(march.uuid));
    world_reply::post("msg_queue_remove");
    if (march.state == march_state::kAtTarget) {
        gatherState(march, dict);
    }
    march_push::playMarchSound();
    queues->addMarchQueListInfo(march.uuid);
}

} // namespace

void PushGlobaMarchWin::handleResponse(engine::Dictionary* dict)
{
    if (!has(dict, "uuid")) {
        return;
    }
    const std::string owner = text(dict, "o");
    MarchInfo& march = march_push::marchOf(dict);
    march_push::takeActionEffect(march, dict);
    march.lastMsgType = integer(dict, "lastMsgType");
    const bool own = march.ownerType == MarchInfo::kOwnMarch;

    int32_t eventIndex = march.state == march_state::kReturning ? march.startIndex : march.targetIndex;
    if (march.targetType == WORLD_CITY_BIG) {
        eventIndex += kCityEventRow;
    }
    WorldCityInfo& tile = WorldNewManager::getInstance()->tileAt(static_cast<uint32_t>(eventIndex));

    switch (march.targetType) {
    case WORLD_CITY_BIG:
        winAtCity(march, tile, dict, own, owner);
        break;
    case WORLD_CITY_SMALL:
    case WORLD_CITY_RESOURCE:
        tile.ownerName = owner;
        stayAt(march, own, march.uuid);
        if (own) {
            march_push::showTip("200285", "200286", owner);
        }
        march.arrivalState = arrivalOf(dict);
        march.state = march_state::kAtTarget;
        break;
    case WORLD_CITY_MONSTER:
        winAtMonster(march, tile, dict, own, owner);
        break;
    case WORLD_CITY_THRONE:
        march.arrivalState = arrivalOf(dict);
        march.state = march_state::kAtTarget;
        if (world_reply::worldSceneExists() && WorldNewManager::getInstance()->sceneReady) {
            GlobalPlatScene* scene = GlobalPlatScene::instance();
            if (DynamicTilePlat* map = scene ? scene->getTileMap() : nullptr) {
                map->updateDynamicMap({-1, -1});
            }
        }
        break;
    case kFortressTarget:
    case WORLD_CITY_SMALL_NPC:
        winAtFortress(march, dict);
        break;
    default:
        break;
    }
    if (own) {
        ownMarchWon(march, dict);
    }
}
