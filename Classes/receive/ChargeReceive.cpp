/*
 * Passes the reply to the reward controller first and posts the notice after, so that listeners
 * find the updated state.
 */
#include "receive/ChargeReceive.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/event/AwardForRechargeControl.h"

#include "DseCharge.pb.h"

void ChargeReceive::handleResponseChallenge(DseCharge& message)
{
    AwardForRechargeControl::getInstance()->update(message);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("MSG_CHARGE_BACK");
}
