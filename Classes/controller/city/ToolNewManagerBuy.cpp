// Buying shop goods with gold, and the purchase replies.
#include "controller/city/ToolNewManager.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/SaturatingMath.h"
#include "controller/city/ShopItemNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/ShopCellLiteData.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/YesNoPanel.h"

#include "DceBuy.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <fmt/printf.h>

namespace {

constexpr float kHintTime = 5;
constexpr const char* kBoughtKey = "240019";
constexpr const char* kResourceBoughtKey = "240017";

/// The player's gold as the purchase checks compare it.
float goldHeld()
{
    return static_cast<float>(WorldData::shared()->playerInfo.gold);
}

} // namespace

// Checks the gold and sends the request, but takes no gold and adds no item itself; the new count
// arrives through retBuyItems. True means that the request was handed over, not that the purchase
// succeeded.
bool ToolNewManager::buyItems(int, int goodsId, int count, engine::CallFunc* callback, float price, bool, bool,
                              const std::string&)
{
    const ShopCellLiteData& goods = ShopItemNewManager::getInstance()->getShopGoodsLiteInfoById(goodsId);
    const ToolDataInfo* item = getToolInfoByIdHandle(goods.shopItemId);
    // A price above 0 stands for the whole purchase.
    const float cost = price > 0 ? price : static_cast<float>(count) * item->price;
    // With price 0, three units of an item priced 50 cost 150; with price 120 the cost is 120
    // whatever the count. Holding exactly the cost is enough.
    if (cost > goldHeld()) {
        YesNoPanel::gotoPanelPayTips();
        return false;
    }
    // Set after the gold check, so a refused purchase leaves the previous call-back in place.
    buyCallback = callback;
    DceBuy request;
    request.set_type(BuyOp::ShopGoods);
    request.set_shopid(goodsId);
    request.set_shopcnt(count);
    NetManager::getInstance()->SendMessage(kMessageId<DceBuy>, request, true);
    return true;
}

bool ToolNewManager::buyHotItems(int itemId, int count, engine::CallFunc* callback, float price, const std::string&)
{
    const ToolDataInfo* item = getToolInfoByIdHandle(itemId);
    const float cost = price > 0 ? price : static_cast<float>(count * item->hotPrice);
    if (cost > goldHeld()) {
        YesNoPanel::gotoPanelPayTips();
        return false;
    }
    buyCallback = callback;
    return true;
}

void ToolNewManager::retBuyItems(int ret, int goodsId, int itemId, int goodsCount, int itemCount, bool quiet)
{
    // A failed purchase ends here: no count changes, no notification goes out and the call-back
    // does not run.
    if (ret != 0) {
        return;
    }
    const ShopCellLiteData& goods = ShopItemNewManager::getInstance()->getShopGoodsLiteInfoById(goodsId);
    // A peer's count of units is held at the limit rather than overflowing.
    const int total = saturatingMul(goodsCount, goods.number);
    const int deliveredItem = goods.shopItemId;
    ToolDataInfo* item = getToolInfoByIdHandle(itemId);
    engine::Dictionary* count = engine::Dictionary::create();
    // itemCount is the new number held, not the number bought, and replaces the old count.
    count->setObject(engine::String::createWithFormat("%d", itemCount), "count");
    // Only the count is given, so the expiry stamps stay as they were.
    item->SetDataFromServer(count, quiet);
    // Posted after the count is stored, so listeners and the call-back below read the new value.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kToolChanged);
    // The call-back is not cleared after running, so it serves later successful replies until
    // another purchase replaces it.
    if (buyCallback) {
        // The call-back may start another purchase and replace itself meanwhile.
        SafeObject<engine::CallFunc> running = buyCallback;
        running->execute();
    }
    // Quiet replies skip just the floating tip; the count, the notification and the call-back have
    // been handled by now.
    if (quiet) {
        return;
    }
    std::string text = item->getName();
    if (total > 1) {
        text += fmt::sprintf(" x %d", total);
    }
    RVUsualMeths::flyTipsDefault(RVUsualMeths::getIconPath(std::to_string(deliveredItem)), "",
                                 RegionalController::shared()->getLangForKey1(kBoughtKey, text), kHintTime, 0);
}

// Changes no count: the record supplies the name for the tip, and the notification makes listeners
// read the backpack again.
void ToolNewManager::retBuyResItems(int itemId)
{
    const ToolDataInfo* item = getToolInfoByIdHandle(itemId);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kToolChanged);
    RVUsualMeths::flyTipsDefault(RVUsualMeths::getIconPath(std::to_string(itemId)), "",
                                 RegionalController::shared()->getLangForKey1(kResourceBoughtKey, item->getName()),
                                 kHintTime, 0);
}
