/*
 * Finds the handler for a city-operation reply in a fixed table keyed by the reply's type, and
 * defines the small helpers that those handlers share for notices, gold and dictionaries. A
 * handler checks the result code, builds dictionaries from the reply, and passes them to WorldData
 * or a controller. Successful replies usually run through dealResultDict, which stores resources
 * and gold in the shared WorldData. The separate resource push bypasses the table and writes to
 * the same place, under its own rule for a gold of 0.
 */
#include "receive/BaseModifyReceive.h"
#include "view/hud/UIMainScence.h"

#include "Ext/RVNotificationObserverManager.h"
#include "model/WorldData.h"
#include "receive/BaseModifyReceiveParts.h"
#include "receive/ReceiveUtil.h"

#include "DseBaseModify.pb.h"
#include "DseUserData.pb.h"
#include "RequestOperations.h"
#include "WireAccess.h"

#include "engine/base/String.h"

#include <array>
#include <string_view>

namespace {

using SubHandler = void (*)(DseBaseModify&, int);

// Pairs one operation type with one handler. Several types may name the same handler, which then
// reads the reply's type again to tell them apart.
struct Route {
    int type = 0;
    SubHandler handler = nullptr;
};

/// Every operation type that has a sub-handler; any other type is dropped.
constexpr std::array kRoutes = {
    Route{BaseOp::TrainTroops, &BaseModifyReceive::buildCreateSolderNormal},
    Route{BaseOp::TrainTroopsAtOnce, &BaseModifyReceive::buildCreateSolderGold},
    Route{BaseOp::CollectTroops, &BaseModifyReceive::buildCollectSoldier},
    Route{BaseOp::DismissTroops, &BaseModifyReceive::buildFireSolder},
    Route{BaseOp::DismissWounded, &BaseModifyReceive::buildFireHospitalSoldier},
    Route{BaseOp::Build, &BaseModifyReceive::buildOrUpgrade},
    Route{BaseOp::BuildAtOnce, &BaseModifyReceive::buildOrUpgrade},
    Route{BaseOp::Upgrade, &BaseModifyReceive::buildOrUpgrade},
    Route{BaseOp::UpgradeAtOnce, &BaseModifyReceive::buildOrUpgrade},
    Route{BaseOp::Remove, &BaseModifyReceive::buildOrUpgrade},
    Route{BaseOp::Move, &BaseModifyReceive::buildMove},
    Route{BaseOp::UpgradeToLevel, &BaseModifyReceive::buildOrUpgrade},
    Route{BaseOp::CollectProduction, &BaseModifyReceive::buildResourceCollect},
    Route{BaseOp::BoostProduction, &BaseModifyReceive::buildProductSpeedUp},
    Route{BaseOp::OpenLand, &BaseModifyReceive::buildingOpenTile},
    Route{BaseOp::RentQueue, &BaseModifyReceive::buildingRentQueue},
    Route{BaseOp::AskHelp, &BaseModifyReceive::buildSpeedUpHelp},
    Route{BaseOp::SpeedUpFree, &BaseModifyReceive::buildSpeedUp},
    Route{BaseOp::SpeedUpWithItem, &BaseModifyReceive::buildSpeedUp},
    Route{BaseOp::SpeedUpWithGold, &BaseModifyReceive::buildSpeedUp},
    Route{BaseOp::CancelQueue, &BaseModifyReceive::buildCancelQueue},
    Route{BaseOp::Research, &BaseModifyReceive::buildScienceUpgrade},
    Route{BaseOp::ResearchAtOnce, &BaseModifyReceive::buildScienceUpgradeGold},
    Route{BaseOp::FinishResearch, &BaseModifyReceive::buildScienceFinish},
    Route{BaseOp::Heal, &BaseModifyReceive::buildingCureNormal},
    Route{BaseOp::HealAtOnce, &BaseModifyReceive::buildingCureGold},
    Route{BaseOp::FinishHealing, &BaseModifyReceive::buildingCureComplete},
    Route{BaseOp::BuildTraps, &BaseModifyReceive::buildCreateTrapNormal},
    Route{BaseOp::BuildTrapsAtOnce, &BaseModifyReceive::buildCreateTrapGold},
    Route{BaseOp::CollectTraps, &BaseModifyReceive::buildCollectTrap},
    Route{BaseOp::DismissTraps, &BaseModifyReceive::buildFireTrap},
    Route{BaseOp::PrayerState, &BaseModifyReceive::buildingGetPrayList},
    Route{BaseOp::Pray, &BaseModifyReceive::buildingDoPray},
    Route{BaseOp::RefreshBuildings, &BaseModifyReceive::buildingGetBuildInfo},
};

/// The five amounts of a resource push, by position, in the order of the list.
constexpr std::array<std::string_view, 5> kResourceKeys = {"wood", "food", "iron", "silver", "steel"};

} // namespace

namespace base_modify {

void post(std::string_view name, engine::Ref* object)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

void showErrorPanel(const DseBaseModify& reply)
{
    ReceiveUtil::showErrorMsg("BaseModifyReceive", reply.type(), reply.ret());
}

// The result is empty only when the list has no entry at position 5, so a list of just the five
// resources carries no gold. A gold of 0 is returned as it is, and the caller must decide whether
// it counts.
std::optional<int64_t> goldOf(const DseBaseModify& reply)
{
    return rvAt(reply.res(), kGoldEntry);
}

// The model is written first, so the gold is kept even while no HUD exists to show it.
void updatePlayerGold(int32_t gold)
{
    WorldData::shared()->playerInfo.gold = gold;
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->updatePlayerGold(gold);
    }
}

engine::Dictionary* newDictionary()
{
    return engine::Dictionary::create();
}

// With a null item the "itemObj" key is left out altogether, so readers must allow for its
// absence.
engine::Dictionary* queueDictionary(const ExQueue& queue, engine::Dictionary* item)
{
    engine::Dictionary* dict = newDictionary();
    ReceiveUtil::parseQueue(queue, dict);
    if (item) {
        dict->setObject(item, "itemObj");
    }
    return dict;
}

void putNumber(engine::Dictionary* dict, std::string_view key, int64_t value)
{
    // Numbers travel through the dictionaries as decimal text. The cast makes the argument match
    // %lld on platforms where int64_t is plain long.
    dict->setObject(engine::String::createWithFormat("%lld", static_cast<long long>(value)), key);
}

} // namespace base_modify

void BaseModifyReceive::handleResponse(DseBaseModify& reply, int index)
{
    // Each sub-handler tests the result code itself.
    for (const Route& route : kRoutes) {
        // The first matching row wins and ends the search, so a type listed twice would never
        // reach its second row.
        if (route.type == reply.type()) {
            route.handler(reply, index);
            return;
        }
    }
}

// The result code is not tested here: callers must have returned on a refusal already. Only the
// model changes; nothing is posted and the HUD is not told, unlike updatePlayerGold.
void BaseModifyReceive::dealResultDict(DseBaseModify& reply)
{
    engine::Dictionary* amounts = base_modify::newDictionary();
    ReceiveUtil::parseResourceInfo(reply.res(), amounts);
    // A gold of 0 in a reply means "not told": the stored gold stays.
    if (const auto gold = base_modify::goldOf(reply); gold && *gold != 0) {
        WorldData::shared()->playerInfo.gold = static_cast<int32_t>(*gold);
    }
    WorldData::shared()->resources.setShortageData(amounts);
}

// The gold comes from entry 5 of `res`, and `money` goes unread, as this handler's own description gives; the
// message's wire description, which takes the gold from `money`, does not hold here.
void BaseModifyReceive::updateResource(DseUserData& message)
{
    // The push's amounts are 32-bit values; a short list leaves the amounts it lacks as they were.
    if (const auto gold = rvAt(message.res(), base_modify::kGoldEntry)) {
        // Here only a missing entry keeps the old gold. A pushed 0 is stored, which dealResultDict
        // would ignore.
        WorldData::shared()->playerInfo.gold = static_cast<int32_t>(*gold);
    }
    engine::Dictionary* amounts = base_modify::newDictionary();
    for (size_t position = 0; position < kResourceKeys.size(); ++position) {
        // A list of three entries gives keys for wood, food and iron only; silver and steel are
        // left out instead of being sent as 0.
        if (const auto amount = rvAt(message.res(), static_cast<int>(position))) {
            amounts->setObject(engine::String::createWithFormat("%d", static_cast<int32_t>(*amount)),
                               kResourceKeys.at(position));
        }
    }
    WorldData::shared()->resources.setShortageData(amounts);
}
