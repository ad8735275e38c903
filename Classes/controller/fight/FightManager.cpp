/*
 * Hands out the one shared FightManager, mirrors east-side facings to the west and switches to the
 * battle scene.
 */
#include "controller/fight/FightManager.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/scene/SceneNewManager.h"

FightManager* FightManager::shared()
{
    static FightManager* instance = new FightManager();
    return instance;
}

FightManager::~FightManager() = default;

std::string FightManager::getWalkDirection(const std::string& direction)
{
    if (direction == "NE") {
        return "NW";
    }
    if (direction == "SE") {
        return "SW";
    }
    if (direction == "E") {
        return "W";
    }
    // West-side facings, "N", "S" and the empty text come back unchanged.
    return direction;
}

void FightManager::goToFight(engine::Ref*)
{
    MainManagerController::getInstance()->removeWaitingPanel();
    SceneNewManager::getInstance()->gotoSceneById(kBattleScene, false, true, 1);
    // Posted only after gotoSceneById() has returned, so observers act behind that call.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("_msg_transition_finished");
}
