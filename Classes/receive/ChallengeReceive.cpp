/*
 * Keeps a copy of the reply in one of the controller's two slots, chosen by its type, then posts
 * that type so that a listener can tell which slot has changed.
 */
#include "receive/ChallengeReceive.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/challenge/ChallengeControl.h"

#include "DseExperiment.pb.h"

#include "engine/base/Integer.h"

void ChallengeReceive::handleResponseChallenge(DseExperiment& message)
{
    ChallengeControl* challenge = ChallengeControl::getInstance();
    if (message.type() == kBattleReport) {
        challenge->reportData.CopyFrom(message);
    } else {
        challenge->stageData.CopyFrom(message);
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "msgChallengeBack", engine::Integer::create(message.type()));
}
