#include "receive/NetworkExceptionReceive.h"

#include "Ext/NotYetBuilt.h"
#include "controller/regional/RegionalController.h"
#include "net/NetManager.h"

#include "DseExceptionPush.pb.h"

void NetworkExceptionReceive::handleResponse(DseExceptionPush& message, int /*index*/)
{
    NetManager* connection = NetManager::getInstance();
    connection->CloseConnect();
    connection->setIsReplaced(true);
    RegionalController* texts = RegionalController::shared();
    switch (message.type()) {
    case kBackToLogin:
        notYetBuilt("YesNoPanel::showPanelVariableTitle", texts->getLangForKey("E100024"),
                    "MainManagerController::logout", texts->getLangForKey("E100015"), true, 0);
        break;
    case kQuitGame:
        notYetBuilt("YesNoPanel::showPanelVariableTitle", texts->getLangForKey("E100025"),
                    "MainManagerController::quitGame", texts->getLangForKey("E100015"), true, 0);
        break;
    default:
        break;
    }
}
