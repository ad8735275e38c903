#include "receive/ChallengeReceive.h"

#include "Ext/NotYetBuilt.h"
#include "Ext/RVNotificationObserverManager.h"

#include "DseExperiment.pb.h"

#include "engine/base/Integer.h"

void ChallengeReceive::handleResponseChallenge(DseExperiment& message)
{
    if (message.type() == kBattleReport) {
        notYetBuilt("ChallengeControl::battleReport", message.type());
    } else {
        notYetBuilt("ChallengeControl::challengeState", message.type());
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "msgChallengeBack", engine::Integer::create(message.type()));
}
