/*
 * Ends the session on the client when the server says so. The connection is closed and marked as
 * replaced before the type is looked at, so this happens for every push; the type only chooses
 * which dialog appears and whether its callback logs out or quits the game.
 */
#include "receive/NetworkExceptionReceive.h"

#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "engine/actions/ActionInstant.h"
#include "net/NetManager.h"
#include "view/popup/YesNoPanel.h"

#include "DseExceptionPush.pb.h"

void NetworkExceptionReceive::handleResponse(DseExceptionPush& message, int /*index*/)
{
    NetManager* connection = NetManager::getInstance();
    connection->CloseConnect();
    connection->setIsReplaced(true);
    RegionalController* texts = RegionalController::shared();
    switch (message.type()) {
    case kBackToLogin:
        YesNoPanel::showPanelVariableTitle(texts->getLangForKey("E100024"), engine::CallFunc::create([] {
                                               MainManagerController::getInstance()->logout(nullptr);
                                           }),
                                           texts->getLangForKey("E100015"), true, 0);
        break;
    case kQuitGame:
        YesNoPanel::showPanelVariableTitle(texts->getLangForKey("E100025"), engine::CallFunc::create([] {
                                               MainManagerController::getInstance()->quitGame(nullptr);
                                           }),
                                           texts->getLangForKey("E100015"), true, 0);
        break;
    // A type other than 1 or 2 shows no dialog, though the connection is already closed by then.
    default:
        break;
    }
}
