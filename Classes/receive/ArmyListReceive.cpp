/*
 * Turns the server's troop list into one dictionary with an "army" and a "hospital" array, then
 * loads both through RVUsualMeths and tells the views. An empty message still passes two empty
 * arrays on and sends the notifications.
 */
#include "receive/ArmyListReceive.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"

#include "DseArmyList.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace {

void put(engine::Dictionary* entry, const char* key, int value)
{
    // Numbers are stored as decimal text, so 25 becomes "25".
    entry->setObject(engine::String::createWithFormat("%d", value), key);
}

} // namespace

void ArmyListReceive::handleResponse(DseArmyList& message)
{
    auto* troops = engine::Dictionary::create();
    auto* army = engine::Array::create();
    auto* hospital = engine::Array::create();
    troops->setObject(army, "army");
    troops->setObject(hospital, "hospital");
    for (const ExArmy& record : message.army()) {
        if (record.id() == 0) {
            continue;
        }
        auto* entry = engine::Dictionary::create();
        put(entry, "id", record.id());
        put(entry, "level", record.level());
        put(entry, "free", record.free());
        put(entry, "march", record.march());
        put(entry, "train", record.train());
        army->addObject(entry);
        // A kind with wounded gets a second entry: hurt 3 and cure 0 give "dead" 3 and "heal" 0,
        // while 0 and 0 add nothing.
        if (record.hurt() > 0 || record.cure() > 0) {
            auto* wounded = engine::Dictionary::create();
            put(wounded, "id", record.id());
            put(wounded, "dead", record.hurt());
            put(wounded, "heal", record.cure());
            hospital->addObject(wounded);
        }
    }
    // Both loads come before the notifications, so that observers find the new counts.
    RVUsualMeths::initArmyData(troops);
    RVUsualMeths::initTreatData(troops);
    RVNotificationObserverManager* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->postNotification("ARMY_NUM_CHANGE");
    bus->postNotification("msg_troops_change");
    bus->postNotification("GO_TO_HEALTHING");
}
