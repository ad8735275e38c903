#include "receive/OnlineRewardReceive.h"

#include "controller/quest/OnlineRewardController.h"

#include "DseOLReward.pb.h"

namespace {
/// Besides success, the state that the server reports with -1 is taken over too.
constexpr int kAlsoTaken = -1;
} // namespace

void OnlineRewardReceive::handleResponse(DseOLReward& message, int)
{
    if (message.ret() != 0 && message.ret() != kAlsoTaken) {
        return;
    }
    OnlineRewardController::getInstance()->updateReward(message.olrewardid(), message.resttime());
}
