#include "sdk/SdkPanels.h"

#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "view/popup/YesNoPanel.h"

namespace sdk_panels {

void showWaiting()
{
    MainManagerController::getInstance()->showWaitingPanel();
}

void showWaitingFor(float seconds)
{
    MainManagerController::getInstance()->showWaitingPanelTime(seconds);
}

void removeWaiting()
{
    if (MainManagerController::exists())
        MainManagerController::getInstance()->removeWaitingPanel();
}

void showKeyPanel(std::string_view key, engine::CallFunc* action)
{
    YesNoPanel::showYesPanel(RegionalController::shared()->getLangForKey(std::string(key)), false, action, false);
}

} // namespace sdk_panels
