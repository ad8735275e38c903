// The connection's links into the engine's frame loop and the rest of the game.
#include "net/NetLinks.h"
#include "net/NetNotices.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/online/BindManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "event/DataManager.h"
#include "view/popup/YesNoPanel.h"

#include "engine/base/MessageThread.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"

#include "BuildSettings.h"

namespace netlinks {

engine::Scheduler& scheduler()
{
    return engine::Director::getInstance().getScheduler();
}

void registerDispatcher()
{
    DataManager::getInstance();
    DataManager::RegisterHandle();
}

void reportLoadingStep(int step)
{
    BindManager::getInstance()->callWebForLoadingLog(step);
}

void connectionLost()
{
    // A confirmation panel up at the loss says enough; otherwise the player is told, with one button that closes it.
    // This is asked now: the logout's switch closes that panel before the deferred step below runs.
    const bool panelUp = dynamic_cast<YesNoPanel*>(PopupWindowManager::getInstance()->getCurrentPopupView()) != nullptr;
    MainManagerController::getInstance()->logout(nullptr);
    // The logout queues the switch to the loading scene, which closes every popup: the panel is asked for after
    // that switch has run, so that the player gets to read it.
    engine::runOnMainThread([panelUp] {
        const std::string text =
            RegionalController::shared()->getLangForKey(std::string(notice::kConnectionLostTextKey));
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            notice::kConnectionLost, engine::String::create(text));
        if (!panelUp) {
            YesNoPanel::showYesPanel(text, false, nullptr, false);
        }
    });
}

std::string_view credential()
{
    return build_settings::kCredential;
}

} // namespace netlinks
