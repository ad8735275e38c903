// A march lost, turned back, sped up or ended: the record takes its new leg and state; the player's own march gets
// its tip, rewards, stamina and queue entry.
#include "receive/PushWorldMarch.h"

#include "Ext/SaturatingMath.h"
#include "controller/city/QueueNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/MarchInfo.h"
#include "receive/PushMarchParts.h"

#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

#include <array>
#include <cmath>

namespace {

using dict_read::flag;
using dict_read::has;
using dict_read::integer;
using dict_read::text;

/// A lost march turns back this much later than pushed; without a pushed end it is back this long after now.
constexpr int32_t kReturnDelay = 2;
constexpr double kUnpushedReturn = 10;
/// The scene's arrival plays: a fight, and a mine left after a recall.
constexpr int32_t kArrivalFight = 0;
constexpr int32_t kArrivalLeftMine = 3;
constexpr int32_t kFortressTarget = 10;

// Only the route, the times and the parade soldiers change here. State, kinds and owner stay as
// they were, so a caller can still ask afterwards what the march was doing before the push.
void takeLeg(MarchInfo& march, const engine::Dictionary* dict)
{
    march.updateParadeSoldiers(dict);
    march.startIndex = integer(dict, "sp");
    march.targetIndex = integer(dict, "dp");
    march.startTime = integer(dict, "st");
    march.endTime = integer(dict, "et");
}

/// The tip of the player's own lost march, by its target.
void lostTip(MarchInfo& march)
{
    // Both sides of a rally count alike for the fight at the targets below; the city case tells
    // the two apart, since only the rally itself gets the rally texts there.
    const bool rallyOrJoin = march.marchType == MarchType::Rally || march.marchType == MarchType::JoinRally;
    switch (march.targetType) {
    case WORLD_CITY_BIG:
        if (march.marchType == MarchType::Rally) {
            march_push::showTip("200294", "200295", march.ownerName);
        } else {
            march_push::showTip("200285", "200286", march.ownerName);
        }
        march_push::playMarchSound();
        break;
    case WORLD_CITY_SMALL:
    case WORLD_CITY_RESOURCE:
    case WORLD_CITY_MONSTER:
        march_push::showTip("200285", "200286", march.ownerName);
        march_push::playMarchSound();
        break;
    case kFortressTarget:
    case WORLD_CITY_SMALL_NPC:
        // These targets give no tip and no sound. Plain and rally marches play the fight on
        // arrival even when the push carried no "fight"; other kinds keep the arrival play they
        // had.
        if (march.marchType == MarchType::Plain || rallyOrJoin) {
            march.arrivalState = kArrivalFight;
        }
        break;
    default:
        break;
    }
}

} // namespace

void PushGlobalMarchLose::handleResponse(engine::Dictionary* dict)
{
    if (!has(dict, "uuid")) {
        return;
    }
    const int32_t start = integer(dict, "st");
    const int32_t end = integer(dict, "et");
    const bool fight = flag(dict, "fight");
    WorldNewManager* store = WorldNewManager::getInstance();
    // An id the table does not hold gets a new record here, so the steps below work on a record
    // either way.
    MarchInfo& march = march_push::marchOf(dict);
    takeLeg(march, dict);
    march_push::takeActionEffect(march, dict);
    march.lastMsgType = integer(dict, "lastMsgType");
    // The length comes from the pushed values, not from the shifted ones set below. Without "mt",
    // a push with st 1000 and et 1060 gives 60 seconds, and the fight then moves the leg to 1002
    // and 1062, which is still 60 long.
    march.marchTime = march_push::legSeconds(dict);
    if (fight) {
        march.arrivalState = kArrivalFight;
        // This replaces the unshifted start that takeLeg stored. The saturating sum keeps a time
        // near the top of the 32-bit range from wrapping to a negative one.
        march.startTime = saturatingAdd(start, kReturnDelay);
        if (end != 0) {
            march.endTime = saturatingAdd(end, kReturnDelay);
        } else {
            // The end is counted from the world clock instead of the push: at clock 5000.7 the sum
            // is 5012.7, stored as 5012.
            march.endTime =
                static_cast<int32_t>(std::trunc(WorldNewManager::getTime() + kUnpushedReturn + kReturnDelay));
            // Its return was never announced, so its arrival is not either.
            march.lostBattle = true;
        }
    } else {
        march.needsRedraw = true;
    }
    march.state = march_state::kReturning;
    if (march.targetType == WORLD_CITY_MONSTER) {
        // The start is already the pushed one, because takeLeg ran first: the way back begins at
        // the monster's tile. The lookup uses find, so a tile that is not loaded is passed over
        // instead of being added empty.
        const auto tile = store->tileRecords.find(static_cast<uint32_t>(march.startIndex));
        if (tile != store->tileRecords.end()) {
            tile->second.monster.removed = true;
            // Without a pushed count the tile keeps the one it had.
            if (has(dict, "lifecnt")) {
                tile->second.monster.lifeCount = integer(dict, "lifecnt");
            }
        }
    }
    // Up to here the push concerns everybody's marches on the map; the tip, rewards, stamina and
    // queue are the player's alone.
    if (march.ownerType != MarchInfo::kOwnMarch) {
        return;
    }
    lostTip(march);
    march_push::payRewards(dict);
    march_push::takeStamina(dict);
    // The queue is handed just the id, so it is told last, when the record has its new leg, state
    // and arrival play.
    QueueNewManager::getInstance()->updateMarchQueListInfo(text(dict, "uuid"));
}

void PushGlobalMarchCancel::handleResponse(engine::Dictionary* dict)
{
    if (!has(dict, "uuid")) {
        return;
    }
    WorldNewManager* store = WorldNewManager::getInstance();
    const std::string uuid = text(dict, "uuid");
    MarchInfo& march = march_push::marchOf(dict);
    takeLeg(march, dict);
    // The difference is taken in 64 bits, since two 32-bit times far apart could overflow. Unlike
    // a lost march, a cancelled one ignores any "mt" here.
    march.marchTime = static_cast<double>(int64_t{integer(dict, "et")} - integer(dict, "st"));
    march.parseParadeTime(dict->objectAs<engine::Array>("mt2"));
    march.returnFromTarget = flag(dict, "returnfromtar");
    march.needsRedraw = true;
    march.lastMsgType = integer(dict, "lastMsgType");
    const bool atMine = march.targetType == WORLD_CITY_SMALL || march.targetType == WORLD_CITY_RESOURCE;
    // The old state has to be tested before it is overwritten below. A march recalled while still
    // on its way holds no mine, so it frees no tile and keeps its arrival play.
    if (march.state == march_state::kAtTarget && atMine) {
        march.arrivalState = kArrivalLeftMine;
        // The table is keyed by tile and the march is the value, hence the search. Erasing
        // invalidates the iterator, so the loop must stop right there; the first tile found is the
        // only one freed.
        for (auto it = store->tileOccupants.begin(); it != store->tileOccupants.end(); ++it) {
            if (it->second == uuid) {
                store->tileOccupants.erase(it);
                break;
            }
        }
    }
    march.state = march_state::kReturning;
    if (march.ownerType == MarchInfo::kOwnMarch) {
        QueueNewManager::getInstance()->updateMarchQueListInfo(uuid);
        march_push::postMarchUpdate(uuid);
    }
}

void PushGlobalMarchSpeedUp::handleResponse(engine::Dictionary* dict)
{
    if (!has(dict, "uuid")) {
        return;
    }
    const std::string uuid = text(dict, "uuid");
    const int32_t end = integer(dict, "et");
    const bool outbound = integer(dict, "sType") == march_state::kOutbound;
    // The team counts only for a march on its way out; in any other state the text stays empty and
    // the rally part is skipped.
    const std::string team = has(dict, "team") && outbound ? text(dict, "team") : std::string();
    WorldNewManager* store = WorldNewManager::getInstance();
    if (!team.empty()) {
        MarchInfo& rally = store->marches[team];
        // The rally takes the new end only when it heads for the pushed target: with "dp" 500, a
        // rally bound for 500 is changed and one bound for 300 is not.
        if (rally.targetIndex == integer(dict, "dp")) {
            rally.endTime = end;
            rally.needsRedraw = true;
        }
        // Looks for a march of the player whose team is the pushed id, leaving out the pushed
        // march itself. When one is found the handler ends there, and the general update below is
        // not run.
        for (auto& [id, member] : store->marches) {
            if (member.ownerType == MarchInfo::kOwnMarch && member.team == uuid && id != uuid) {
                // The player's own march of the rally now leads it on its way out.
                member.marchType = MarchType::Rally;
                member.state = march_state::kOutbound;
                return;
            }
        }
    }
    // Reached without an outbound team, or when no such member was found. Route, start and state
    // stay; the end, the redraw mark and the parade times change for everyone's march.
    MarchInfo& march = store->marches[uuid];
    march.endTime = end;
    march.needsRedraw = true;
    march.parseParadeTime(dict->objectAs<engine::Array>("mt2"));
    if (march.ownerType == MarchInfo::kOwnMarch) {
        march.lastMsgType = integer(dict, "lastMsgType");
        QueueNewManager::getInstance()->updateMarchQueListInfo(uuid);
        march_push::postMarchUpdate(uuid);
    }
}

void PushDeleteGobalMarch::handleResponse(engine::Dictionary* dict)
{
    if (!has(dict, "uuid")) {
        return;
    }
    WorldNewManager* store = WorldNewManager::getInstance();
    const std::string uuid = text(dict, "uuid");
    // A lookup with find, unlike in the handlers above: the end of an unknown march must not
    // create a record for it.
    const auto found = store->marches.find(uuid);
    if (found == store->marches.end()) {
        return;
    }
    found->second.state = march_state::kReturning;
    // The record is not erased here. It is left as a returning march whose end is already past,
    // and the queue and the notice then see it in that form.
    found->second.endTime = 0;
    if (found->second.ownerType == MarchInfo::kOwnMarch) {
        QueueNewManager::getInstance()->updateMarchQueListInfo(uuid);
        march_push::postMarchUpdate(uuid);
    }
}
