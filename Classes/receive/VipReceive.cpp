#include "receive/VipReceive.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/VipControl.h"
#include "controller/regional/RegionalController.h"

#include "DseVip.pb.h"

#include <fmt/printf.h>

#include <climits>
#include <string>

namespace {

/// The floating hint's display arguments.
constexpr float kHintTime = 7;
constexpr float kHintDelay = 0;
constexpr int kHintType = INT_MAX;

std::string withCode(const std::string& key, int ret)
{
    return fmt::sprintf("%s: %d", RegionalController::shared()->getLangForKey(key), ret);
}

/// The hint text of the reply; empty for none.
std::string hintText(const DseVip& message)
{
    RegionalController* texts = RegionalController::shared();
    switch (message.type()) {
    case VipReceive::kClaim:
        return message.ret() == 0 ? texts->getLangForKey("160025") : withCode("领取失败", message.ret());
    case VipReceive::kPurchase:
        if (message.ret() == VipReceive::kBoughtToday) {
            return texts->getLangForKey("今日已经购买过了");
        }
        return message.ret() == 0 ? texts->getLangForKey("240036") : withCode("购买失败", message.ret());
    default:
        return {};
    }
}

} // namespace

void VipReceive::handleResponseVip(DseVip& message)
{
    const std::string text = hintText(message);
    if (!text.empty()) {
        RVUsualMeths::flyTip("", "", text, kHintTime, kHintDelay, false, kHintType);
    }
    // Failed claims and purchases are kept too: the screens refresh from whatever state the reply carries.
    VipControl::getInstance()->vipData = message;
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("vipDataUpdate");
}
