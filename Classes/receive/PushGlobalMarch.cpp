// A march added or changed: the record takes the pushed route, times, kinds, owner and troops; an attack or a scout
// ends the sender's protection; the player's own march gets its tip, troop set-up and queue entry; the world clock
// follows the server's.
#include "receive/PushWorldMarch.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/GlobalPlatScene.h"

#include "controller/city/QueueNewManager.h"
#include "controller/city/TroopsNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/MarchInfo.h"
#include "model/WorldData.h"
#include "receive/PushMarchParts.h"
#include "receive/WorldReplyParts.h"

#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

#include <array>
#include <cmath>

namespace {

using dict_read::has;
using dict_read::integer;
using dict_read::text;
using march_push::integerOr;

/// The effect states of the protection shield, which an attack or a scout ends at once.
constexpr int kFirstShieldState = 500000;
constexpr int kShieldStates = 5;
/// The owner entry's protection state after the owner attacked or scouted.
constexpr int kProtectionBroken = 2;
/// A returning rally march from another alliance's city arrives this much later.
constexpr int kRallyReturnDelay = 2;
/// The clock follows a march start that differs from it by more than the first and less than the second.
constexpr double kClockSlack = 1;
constexpr double kClockLimit = 50;

constexpr bool isTroopMarch(int32_t type)
{
    return type == MarchType::Plain || type == MarchType::Gather || type == MarchType::Encamp;
}

struct ReturnTip {
    int32_t marchType;
    const char* title;
    const char* body;
    bool sound;
};
constexpr std::array<ReturnTip, 3> kReturnTips = {{
    {MarchType::Scout, "200290", "200291", true},
    {MarchType::Trade, "200298", "200299", true},
    {MarchType::JoinRally, "200294", "200295", false},
}};

void showReturnTip(const MarchInfo& march)
{
    for (const ReturnTip& tip : kReturnTips) {
        if (tip.marchType == march.marchType) {
            march_push::showTip(tip.title, tip.body, march.ownerName);
            if (tip.sound) {
                march_push::playMarchSound();
            }
            return;
        }
    }
}

void breakProtection(bool own, const std::string& owner)
{
    if (own) {
        WorldData* world = WorldData::shared();
        world->playerInfo.protectEndTime = 0.0;
        for (int state = kFirstShieldState; state < kFirstShieldState + kShieldStates; ++state) {
            world->effectStateTimes[state] = 0.0;
        }
    }
    WorldNewManager::getInstance()->ownerCityInfos[owner].protectTime = kProtectionBroken;
}

/// After the player's own troops leave, the map around is asked for again while the own city shows as unprotected.
void reloadMapAfterDeparture()
{
    auto& owners = WorldNewManager::getInstance()->ownerCityInfos;
    const auto own = owners.find(WorldData::shared()->playerInfo.name);
    if (own != owners.end() && world_reply::worldSceneShown() && own->second.protectTime > 1) {
        if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
            scene->getTileMap()->updateDynamicMap({-1, -1});
        }
    }
}

void followServerClock(int32_t start)
{
    const double now = std::trunc(WorldNewManager::getTime());
    const double difference = std::fabs(now - start);
    if (difference > kClockSlack && difference < kClockLimit) {
        WorldNewManager::getInstance()->resetGlobalMarchTime(start);
    }
}

} // namespace

void PushGlobalMarch::handleResponse(engine::Dictionary* dict)
{
    if (!has(dict, "uuid")) {
        return;
    }
    const std::string uuid = text(dict, "uuid");
    const int32_t state = integer(dict, "sType");
    const int32_t start = integer(dict, "st");
    const int32_t end = integer(dict, "et");
    const int32_t marchType = integer(dict, "mType");
    const int32_t targetType = integer(dict, "tType");
    const int32_t ownerType = integer(dict, "oType");
    const std::string owner = text(dict, "o");
    const bool own = ownerType == MarchInfo::kOwnMarch;

    WorldNewManager* store = WorldNewManager::getInstance();
    MarchInfo& march = store->marches[uuid];
    march.uuid = uuid;
    march.officer = text(dict, "officer");
    march.targetAlliance = text(dict, "tali");
    march.startIndex = integer(dict, "sp");
    march.targetIndex = integer(dict, "dp");
    march.startTime = start;
    march.marchTime = march_push::legSeconds(dict);
    march.endTime = end;
    march.teamCreateTime = integerOr(dict, "tct", -1);
    march.team = text(dict, "team");
    march.allianceShortName = text(dict, "asn");
    march.marchType = marchType;
    march.state = state;
    march.targetType = targetType;
    march.ownerType = ownerType;
    march.needsRedraw = true;
    march.ownerName = owner;
    march.updateParadeSoldiers(dict);
    march.color = integer(dict, "color");
    march.parseParadeTime(dict->objectAs<engine::Array>("mt2"));
    march.ownerUid = text(dict, "ouid");
    march.monsterLevel = integer(dict, "monsterLevel");
    march.monsterCount = integer(dict, "monsterCount");
    march.targetAllianceId = text(dict, "targetAlnId");
    march_push::takeActionEffect(march, dict);
    march.lastMsgType = integer(dict, "lastMsgType");
    march.targetUserId = text(dict, "targetUserId");
    if (march.paradeTag == 0) {
        march.paradeTag = store->getParadeTag();
    }

    const bool returning = state == march_state::kReturning;
    if (returning && targetType == WORLD_CITY_RESOURCE && isTroopMarch(marchType)) {
        // The scene shows a mine left empty differently from one left with resources.
        march.arrivalState = has(dict, "empty") ? 4 : 3;
    }
    if (has(dict, "prt")) {
        breakProtection(own, owner);
    }
    if (march.state == march_state::kReturning && march.targetType == WORLD_CITY_BIG && own) {
        showReturnTip(march);
    }
    if (returning && targetType == WORLD_CITY_BIG && marchType == MarchType::JoinRally &&
        text(dict, "targetAlnId") != march_push::ownAllianceId()) {
        march.startTime += kRallyReturnDelay;
        march.endTime += kRallyReturnDelay;
        march.arrivalState = 0;
    }
    if (own) {
        TroopsNewManager::getInstance()->retSaveTroopsWarHandle();
        QueueNewManager::getInstance()->addMarchQueListInfo(uuid);
        march_push::postMarchUpdate(uuid);
        // The queue and the notice may have changed the table; the record is looked up again.
        const auto found = store->marches.find(uuid);
        if (found != store->marches.end() && found->second.state == march_state::kOutbound && isTroopMarch(marchType)) {
            reloadMapAfterDeparture();
        }
    }
    followServerClock(start);
}
