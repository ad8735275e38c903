#include "receive/EquipReceive.h"
#include "view/hud/UIMainScence.h"

#include "controller/city/EffectStatusControl.h"
#include "controller/city/EquipController.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"

#include "DseEquip.pb.h"
#include "DseEquipGain.pb.h"
#include "DseEquipUp.pb.h"
#include "DseEquipWear.pb.h"

#include "engine/base/Dictionary.h"

#include <string>

namespace {

engine::Dictionary* rowOf(const engine::Dictionary* table, int type)
{
    return table ? table->objectAs<engine::Dictionary>(std::to_string(type)) : nullptr;
}

} // namespace

void EquipReceive::handleResponse(DseEquip& message)
{
    if (message.type() != kWholeList) {
        return;
    }
    EquipController* equipment = EquipController::getInstance();
    equipment->clearEquipWearMap();
    const engine::Dictionary* equipRows = record_services::table("equipment");
    const engine::Dictionary* itemRows = record_services::table("items");
    for (const ExEquip& record : message.equiplist()) {
        EquipStructure* piece = EquipStructure::create();
        piece->equip = record;
        piece->equipRow = rowOf(equipRows, record.type());
        piece->itemRow = rowOf(itemRows, record.type());
        equipment->addEquip(piece);
        if (record.iswear() != 0) {
            equipment->wearEquip(piece);
        }
    }
    // A list without worn pieces grants no bonus: the bonuses of the pieces it replaced go with them.
    equipment->updateEquipEffect();
    record_services::post("msgEquipListUpdate");
}

void EquipReceive::handleResponsGain(DseEquipGain& message)
{
    // A reply without the gold says nothing of it; the gold shown stays.
    if (message.has_gold()) {
        WorldData::shared()->playerInfo.gold = message.gold();
        if (UIMainScence* hud = UIMainScence::getInstance()) {
            hud->updatePlayerGold(message.gold());
        }
    }
    EquipController* equipment = EquipController::getInstance();
    equipment->gainRequested = true;
    equipment->gainReceived = true;
    equipment->gainInfo = message;
    record_services::post("msgEquipGain");
}

void EquipReceive::handleResponseUp(DseEquipUp& message)
{
    if (message.equipid() != 0) {
        record_services::post("msgEquipUp");
        return;
    }
    // A refused sale keeps its pieces; the update still goes out, so that the store lets go of its waiting panel.
    if (message.ret() == 0) {
        EquipController* equipment = EquipController::getInstance();
        for (const int32_t sold : message.equiplist()) {
            equipment->removeEquip(sold);
        }
    }
    record_services::post("msgEquipListUpdate");
}

void EquipReceive::handleResponseWear(DseEquipWear& message)
{
    EquipController* equipment = EquipController::getInstance();
    equipment->wearInfo = message;
    equipment->updateEquipEffect();
    EffectStatusControl::getInstance()->request();
    record_services::post("msgEquipWear");
}
