// The game's own account windows: the account page in both states, the sign-in and registration dialogs, and the
// summary of an account just signed in to.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/online/ConfigureManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "sdk/SDKManager.h"
#include "sdk/rvid/RVIDManager.h"
#include "view/popup/rvid/RVIDAccountInfo.h"
#include "view/popup/rvid/RVIDRegisterWindow.h"
#include "view/popup/rvid/RVIDSignInWindow.h"
#include "view/popup/rvid/RVIDWindow.h"

#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"

#include <functional>

namespace host {
namespace {

/// The web-API root before the account summary's entry set the sandbox's.
std::string savedWebApiRoot;

/// Shows the root scene, then the window that `open` makes; the entry passes when `shown` is on the screen.
std::function<bool(Driver&, std::string*)> opens(std::function<void()> open, std::string shown)
{
    return [open = std::move(open), shown = std::move(shown)](Driver& driver, std::string* why) {
        if (!showRootScene(driver, why)) {
            return false;
        }
        open();
        if (driver.waitFor(shown, 1)) {
            return true;
        }
        if (why) {
            *why = shown + " is not shown";
        }
        return false;
    };
}

void dialog(BasePopWindow* window)
{
    PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
}

/// The account page in one state; the state is put back afterwards by `closePage`.
void openPage(RV_LOGIN_STATUS status)
{
    RVIDManager* accounts = RVIDManager::getInstance();
    accounts->loginStatus = status;
    PopupWindowManager::getInstance()->addPopupInView(RVIDWindow::create(), true, false, false);
}

void closePage(Driver& driver)
{
    RVIDManager::getInstance()->loginStatus = rvid_status::kUndecided;
    leaveRootScene(driver);
}

void closeAll(Driver& driver)
{
    leaveRootScene(driver);
}

RV_GALLERY_ENTRY({
    .name = "account/RVIDSignInWindow",
    .className = "RVIDSignInWindow",
    .show = opens([] { dialog(RVIDSignInWindow::create()); }, "RVIDSignInWindow/m_signInButton"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "account/RVIDRegisterWindow",
    .className = "RVIDRegisterWindow",
    .show = opens([] { dialog(RVIDRegisterWindow::create("")); }, "RVIDRegisterWindow/m_registerButton"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "account/RVIDAccountInfo",
    .className = "RVIDAccountInfo",
    .show = opens(
        [] {
            // The account service is the sandbox's, also before the loading scene has fetched the configuration;
            // the loading scene's own fetch must not find it set, so the close puts it back.
            ConfigureManager* configuration = ConfigureManager::getInstance();
            savedWebApiRoot = configuration->getWebApiRoot();
            if (savedWebApiRoot.empty()) {
                configuration->setWebApiRoot(engine::Application::getInstance()->getLaunchOption("configUrl"));
            }
            // The account this game signed in with, whose player the sandbox knows.
            const std::string openId =
                engine::UserDefault::getInstance().getStringForKey(std::string(SDKManager::kKeyOpenId));
            dialog(RVIDAccountInfo::create(openId, "aldric"));
        },
        "RVIDAccountInfo/m_signInButton"),
    .close =
        [](Driver& driver) {
            // The reply has come by now: the dialog waits for it before the picture.
            ConfigureManager::getInstance()->setWebApiRoot(savedWebApiRoot);
            leaveRootScene(driver);
        },
});

RV_GALLERY_ENTRY({
    .name = "account/RVIDWindowUnbound",
    .className = "RVIDWindow",
    .show = opens([] { openPage(rvid_status::kUnboundAccount); }, "RVIDWindow/m_bindButton"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "account/RVIDWindowNamed",
    .className = "RVIDWindow",
    .show = opens(
        [] {
            if (RVIDManager::getAccountNameInUserDefault().empty()) {
                RVIDManager::setAccountNameInUserDefault("aldric");
            }
            openPage(rvid_status::kNamedAccount);
        },
        "RVIDWindow/m_switchButton"),
    .close = closePage,
});

} // namespace
} // namespace host
