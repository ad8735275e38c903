#include "receive/TroopRewardReceive.h"

#include "Ext/NotYetBuilt.h"

#include "DseTroopsReward.pb.h"

void TroopRewardReceive::handleResponse(DseTroopsReward& message, int /*index*/)
{
    notYetBuilt("TroopRewardController::receive", message.ByteSizeLong());
}
