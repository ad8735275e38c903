#include "receive/BuyItemReceive.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/city/ToolNewManager.h"
#include "receive/ReceiveUtil.h"

#include "DseBuy.pb.h"
#include "RequestOperations.h"

namespace {
constexpr int kLastErrorCode = 9999;
} // namespace

void BuyItemReceive::handleResponse(DseBuy& message, int)
{
    const int ret = message.ret();
    const bool failed = ret > 0 && ret <= kLastErrorCode;
    if (failed) {
        ReceiveUtil::showErrorMsg("BuyItemReceive", message.type(), ret);
    }
    ToolNewManager* tools = ToolNewManager::getInstance();
    switch (message.type()) {
    case BuyOp::ShopGoods:
        tools->retBuyItems(ret, message.shopid(), message.itemid(), message.shopcnt(), message.itemcnt(), false);
        // A refused purchase runs no call-back: the rows that wait for it hear of the end this way.
        if (ret != 0) {
            RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
                ToolNewManager::kToolChanged);
        }
        break;
    case BuyOp::ResourceItem:
    case BuyOp::ResourceItemRanged:
        // A refused purchase was not made: no purchase tip, but the windows still refresh their counts.
        if (ret != 0) {
            RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
                ToolNewManager::kToolChanged);
        } else {
            tools->retBuyResItems(message.itemid());
        }
        break;
    default:
        break;
    }
}
