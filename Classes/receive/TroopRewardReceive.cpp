/*
 * Hands the reply to the troop reward controller unread; the index goes unused.
 */
#include "receive/TroopRewardReceive.h"

#include "controller/world/TroopRewardController.h"

#include "DseTroopsReward.pb.h"

void TroopRewardReceive::handleResponse(DseTroopsReward& message, int /*index*/)
{
    TroopRewardController::getInstance()->receive(message);
}
