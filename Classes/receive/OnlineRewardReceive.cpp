#include "receive/OnlineRewardReceive.h"

#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/SoundNewManager.h"
#include "controller/quest/OnlineRewardController.h"
#include "receive/ReceiveUtil.h"

#include "DseOLReward.pb.h"

#include <limits>

namespace {
/// Besides success, the state that the server reports with -1 is taken over too.
constexpr int kAlsoTaken = -1;
/// Result codes up to this one name a text to show; larger and negative ones are shown nothing.
constexpr int kLastErrorCode = 9999;
} // namespace

void OnlineRewardReceive::handleResponse(DseOLReward& message, int)
{
    OnlineRewardController* controller = OnlineRewardController::getInstance();
    const bool claimed = controller->isClaimPending();
    controller->setClaimPending(false);
    if (message.ret() != 0 && message.ret() != kAlsoTaken) {
        if (claimed && message.ret() > 0 && message.ret() <= kLastErrorCode) {
            ReceiveUtil::showErrorMsg("OnlineRewardReceive", 0, message.ret());
        }
        return;
    }
    controller->updateReward(message.olrewardid(), message.resttime());
    if (claimed) {
        RVUsualMeths::flyTip("", "", langText("160025"), 7, 0, false, std::numeric_limits<int>::max());
        SoundNewManager::sharedSound()->playEffects("ui_reward02");
    }
}
