#include "receive/ChargeReceive.h"

#include "Ext/NotYetBuilt.h"
#include "Ext/RVNotificationObserverManager.h"

#include "DseCharge.pb.h"

void ChargeReceive::handleResponseChallenge(DseCharge& message)
{
    notYetBuilt("AwardForRechargeControl::update", message.type(), message.point());
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("MSG_CHARGE_BACK");
}
