/*
 * Handles two kinds of bag message, chosen by type; other types are ignored. A whole bag is
 * repacked and handed to ToolNewManager, while an expiry check counts the run-out stamps of each
 * item and announces them without changing the bag here.
 */
#include "receive/BagItemListReceive.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/city/ToolNewManager.h"
#include "model/WorldData.h"

#include "DseBagItemLst.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

namespace {

void put(engine::Dictionary* entry, const char* key, int value)
{
    entry->setObject(engine::String::createWithFormat("%d", value), key);
}

} // namespace

void BagItemListReceive::handleResponse(DseBagItemLst& message, int)
{
    switch (message.type()) {
    case kWholeBag:
        handleItemListAll(message, 0);
        break;
    case kExpiryCheck:
        handleItemListOutOfTime(message, 0);
        break;
    default:
        break;
    }
}

void BagItemListReceive::handleItemListAll(DseBagItemLst& message, int)
{
    auto* data = engine::Dictionary::create();
    auto* items = engine::Array::create();
    data->setObject(items, "items");
    for (const ExBagItem& item : message.bagitem()) {
        auto* entry = engine::Dictionary::create();
        put(entry, "itemId", item.id());
        put(entry, "count", item.count());
        // The item id serves as "uuid" too, so two records with the same id would share it.
        put(entry, "uuid", item.id());
        auto* stamps = engine::Array::create();
        for (const int32_t stamp : item.timelist()) {
            // Stamps go in as Integer objects, unlike the decimal text that put writes.
            stamps->addObject(engine::Integer::create(stamp));
        }
        entry->setObject(stamps, "timeList");
        items->addObject(entry);
    }
    ToolNewManager::getInstance()->initToolInfo(data);
}

void BagItemListReceive::handleItemListOutOfTime(DseBagItemLst& message, int)
{
    auto* data = engine::Dictionary::create();
    auto* items = engine::Array::create();
    data->setObject(items, "items");
    bool expired = false;
    for (const ExBagItem& item : message.bagitem()) {
        int lost = 0;
        for (const int32_t stamp : item.timelist()) {
            // The comparison is strict: at time 1000, stamps 900, 1000 and 1100 give one lost
            // item, since a stamp equal to the present has not run out.
            if (stamp < WorldData::shared()->getsTimeStamp()) {
                ++lost;
            }
        }
        if (lost > 0) {
            auto* entry = engine::Dictionary::create();
            put(entry, "itemId", item.id());
            entry->setObject(engine::Integer::create(lost), "losecount");
            items->addObject(entry);
            expired = true;
        }
    }
    // Items with nothing lost are left out, and when no item lost anything no notification is
    // sent, so observers never get an empty list.
    if (expired) {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("TIME_OUT_ITEMS", data);
    }
}
