/*
 * Stores the levy reply in its controller, runs the soldier update, then posts msgLevyBack, so
 * observers find the new reply in place.
 */
#include "receive/LevyReceive.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/city/LevyControl.h"

#include "DseConscrip.pb.h"

void LevyReceive::handleResponseLevy(DseConscrip& message)
{
    LevyControl* levy = LevyControl::getInstance();
    levy->levyReply = message;
    levy->updateSoldierByDse();
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msgLevyBack");
}
