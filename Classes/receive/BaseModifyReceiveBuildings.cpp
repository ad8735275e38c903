// The replies to the operations on the city's buildings and land, handed to the building controller.
#include "receive/BaseModifyReceive.h"

#include "controller/city/ProductionBoost.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "model/WorldData.h"
#include "receive/BaseModifyReceiveParts.h"
#include "receive/ReceiveUtil.h"

#include "DseBaseModify.pb.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

using base_modify::newDictionary;
using base_modify::post;

namespace {

/// The item that pays a building move.
constexpr int kMoveItemId = 200032;

// The key is written on refusals only, so its presence is what marks a dictionary as a failed
// operation.
void putErrorCode(engine::Dictionary* dict, const DseBaseModify& reply)
{
    dict->setObject(engine::String::createWithFormat("%d", reply.ret()), "errorCode");
}

/// "remainGold": the gold after the operation, when the reply's list carries it.
void putRemainGold(engine::Dictionary* dict, const DseBaseModify& reply)
{
    // A gold of 0 is passed on here as a real value; only a list without the entry leaves the key
    // out.
    if (const auto gold = base_modify::goldOf(reply)) {
        base_modify::putNumber(dict, "remainGold", *gold);
    }
}

} // namespace

// Both outcomes end in the same controller call. A refusal brings a dictionary with just the error
// code, a success one with the building's fields, the remaining gold and perhaps a queue, so the
// controller can finish whatever it began when the request went out.
void BaseModifyReceive::buildOrUpgrade(DseBaseModify& reply, int /*index*/)
{
    engine::Dictionary* dict = newDictionary();
    const bool succeeded = reply.ret() == 0;
    FunctionBuildingController* controller = FunctionBuildingController::getInstance();
    if (!succeeded) {
        putErrorCode(dict, reply);
        // The other types that share this handler leave the fade-in flag as it was.
        if (reply.type() == BaseOp::Build || reply.type() == BaseOp::Upgrade || reply.type() == BaseOp::Remove) {
            controller->playBuildFadeIn = false;
        }
    } else {
        // The building's fields go straight into the top level of the dictionary, while the queue
        // gets a dictionary of its own under "queue".
        ReceiveUtil::parseBuildingInfo(reply.building(), dict);
        putRemainGold(dict, reply);
        if (reply.queue().id() != 0) {
            engine::Dictionary* item = newDictionary();
            item->setObject(engine::String::createWithFormat("%d", reply.queue().bldtype()), "itemId");
            item->setObject(engine::String::createWithFormat("%d", reply.queue().bldpos()), "pos");
            dict->setObject(base_modify::queueDictionary(reply.queue(), item), "queue");
        }
        // The stores are brought up to date before the controller runs below, so anything it reads
        // from WorldData is already the new state.
        dealResultDict(reply);
    }

    switch (reply.type()) {
    case BaseOp::Build:
    case BaseOp::BuildAtOnce:
        // The second argument is 1 when the building was finished at once and 0 when it goes
        // through a queue.
        controller->endUncoverFuncBuilding(dict, reply.type() == BaseOp::BuildAtOnce ? 1 : 0);
        break;
    case BaseOp::Upgrade:
    case BaseOp::UpgradeAtOnce:
    case BaseOp::UpgradeToLevel:
        // Both UpgradeAtOnce and UpgradeToLevel pass 1; only the plain upgrade passes 0.
        controller->endUpgradeFuncBuilding(dict, reply.type() != BaseOp::Upgrade ? 1 : 0);
        // The clock needs a successful reply with a live queue of the building kind. The id is
        // tested first because an absent queue still reads as a default message with a type.
        if (succeeded && reply.queue().id() != 0 && reply.queue().type() == kQueueBuilding) {
            post("rv_notify_show_clock", engine::Integer::create(reply.queue().bldtype()));
        }
        break;
    case BaseOp::Remove:
        controller->endRemoveBuilding(dict);
        break;
    default:
        break;
    }
}

// A refused move returns without calling the controller or showing an error.
void BaseModifyReceive::buildMove(DseBaseModify& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        return;
    }
    engine::Dictionary* dict = newDictionary();
    putRemainGold(dict, reply);
    // The move item is taken whenever the player holds one, whatever paid for the move.
    int count = ToolNewManager::getInstance()->getToolInfoByIdHandle(kMoveItemId)->getCNT();
    if (count > 0) {
        // A count of 3 is passed on as 2, while 0 stays 0 instead of going negative. Only the
        // number given to the controller changes here, not the tool record it was read from.
        --count;
    }
    dict->setObject(engine::String::createWithFormat("%d", count), "count");
    FunctionBuildingController::getInstance()->endMoveBuilding(dict);
}

void BaseModifyReceive::buildResourceCollect(DseBaseModify& reply, int /*index*/)
{
    // A refused harvest leaves the stores and the building as they were.
    if (reply.ret() != 0) {
        base_modify::showErrorPanel(reply);
        return;
    }
    engine::Dictionary* resources = newDictionary();
    ReceiveUtil::parseResourceInfo(reply.res(), resources);
    // The controller receives the amounts directly; dealResultDict is not called, so this handler
    // itself writes neither gold nor resources to WorldData. The building's state follows as a
    // second, separate step.
    FunctionBuildingController::getInstance()->endGetFuncBuildingSpring(resources);
    engine::Dictionary* building = newDictionary();
    ReceiveUtil::parseBuildingInfo(reply.building(), building);
    FunctionBuildingController::getInstance()->setBuildingResDataAfterGather(building);
}

void BaseModifyReceive::buildProductSpeedUp(DseBaseModify& reply, int /*index*/)
{
    // The ring showed the boost as bought when it sent the request; a refusal takes that back.
    if (reply.ret() != 0) {
        production_boost::refused();
        base_modify::showErrorPanel(reply);
        return;
    }
    production_boost::accepted();
    // Without this test an absent building would read as type 0 at position 0 and yield a key that
    // the reply never named.
    if (reply.has_building()) {
        const int key = FunctionBuildingController::getBuildingKey(reply.building().type(), reply.building().pos());
        auto& buildings = WorldData::shared()->buildings;
        // A building that the map does not hold is not added, though the notice with its key is
        // still posted. The effect time is stored before that notice, so a listener finds the new
        // value.
        if (const auto found = buildings.find(key); found != buildings.end()) {
            found->second.effectTime = static_cast<double>(reply.building().effecttime());
        }
        post("msg_build_function_effect", engine::Integer::create(key));
    }
    dealResultDict(reply);
}

void BaseModifyReceive::buildingOpenTile(DseBaseModify& reply, int /*index*/)
{
    engine::Dictionary* dict = newDictionary();
    if (reply.ret() != 0) {
        putErrorCode(dict, reply);
    } else {
        dealResultDict(reply);
    }
    // Called for both outcomes: without "errorCode" the dictionary is empty, and that stands for
    // success.
    FunctionBuildingController::getInstance()->endUncoverTile(dict);
}

void BaseModifyReceive::buildingRentQueue(DseBaseModify& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        // Answered all the same, or the waiting panel that the rent put up would stay for good. The queue manager
        // only takes that panel down; a refused rent opens nothing.
        engine::Dictionary* refusal = newDictionary();
        putErrorCode(refusal, reply);
        QueueNewManager::getInstance()->endOpenQueList(refusal);
        return;
    }
    dealResultDict(reply);
    // No job runs in a newly rented queue, so no item dictionary is given.
    QueueNewManager::getInstance()->endOpenQueList(base_modify::queueDictionary(reply.queue(), nullptr));
}

void BaseModifyReceive::buildingGetBuildInfo(DseBaseModify& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        return;
    }
    engine::Dictionary* data = newDictionary();
    engine::Array* list = engine::Array::create();
    // An empty list still produces an empty array under "building", so the controller gets the key
    // either way.
    for (const ExBuilding& entry : reply.bldlist()) {
        engine::Dictionary* building = newDictionary();
        ReceiveUtil::parseBuildingInfo(entry, building);
        list->addObject(building);
    }
    data->setObject(list, "building");
    if (const auto gold = base_modify::goldOf(reply)) {
        // Stored even when it is 0, unlike in dealResultDict, which is not used here because the
        // resources travel inside the dictionary.
        WorldData::shared()->playerInfo.gold = static_cast<int32_t>(*gold);
    }
    engine::Dictionary* resources = newDictionary();
    ReceiveUtil::parseResourceInfo(reply.res(), resources);
    data->setObject(resources, "resource");
    // Called last, with the building list and the resources together in one dictionary.
    FunctionBuildingController::getInstance()->retsetTileData(data);
}
