/*
 * Rebuilds the store's offers from a payment push and tells the views. Offers are first parsed
 * into dictionaries, then turned into items keyed by id in WorldData; the notifications go out
 * last, when the new offers and their time are in place.
 */
#include "receive/PayReceive.h"

#include "Ext/RVNotificationObserverManager.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"
#include "receive/ReceiveUtil.h"

#include "DsePayPush.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <memory>

void PayReceive::handlePayPushResponse(DsePayPush& message, int)
{
    // A push without offers leaves the stored ones, the popup id and the views untouched.
    if (message.pay_size() == 0) {
        return;
    }
    WorldData* world = WorldData::shared();
    world->storeOffers.clear();
    auto* offers = engine::Array::create();
    for (const ExPay& pay : message.pay()) {
        auto* offer = engine::Dictionary::create();
        ReceiveUtil::parsePayData(pay, offer);
        offers->addObject(offer);
    }
    for (const auto& object : *offers) {
        const auto* offer = dynamic_cast<const engine::Dictionary*>(object.get());
        auto item = std::make_unique<GoldSwapItem>(offer);
        // The id is copied before the item is moved into the map. If an id comes twice, the later
        // offer replaces the earlier one.
        const std::string id = item->id;
        world->storeOffers[id] = std::move(item);
    }
    world->storeOffersTime = world->getWorldTime();
    if (message.id() > 0) {
        world->payPopupId = std::to_string(message.id());
    }
    RVNotificationObserverManager* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->postNotification("GoldExchangeView_refresh");
    if (message.type() == kPurchaseCredited) {
        bus->postNotification("recharge_open_mail", engine::String::createWithFormat("%d", message.buyid()));
    }
}
