// The game's own account windows: the account page in both states, the sign-in and registration dialogs, and the
// summary of an account just signed in to.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/NodeQuery.h"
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
/// How long the game's start may take to sign in, and the account service to answer the summary's request.
constexpr double kSignInSeconds = 120;
constexpr double kSummarySeconds = 10;

void dialog(BasePopWindow* window)
{
    PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
}

/// The account page in one state, inside the HUD's page frame; the state is put back afterwards by `closePage`.
void openPage(RV_LOGIN_STATUS status)
{
    RVIDManager* accounts = RVIDManager::getInstance();
    accounts->loginStatus = status;
    PopupWindowManager::getInstance()->addPopupInView(RVIDWindow::create(), true, false, false);
}

void closePage(Driver& driver)
{
    RVIDManager::getInstance()->loginStatus = rvid_status::kUndecided;
    leavePageFrame(driver);
}

void closeAll(Driver& driver)
{
    leaveRootScene(driver);
}

RV_GALLERY_ENTRY({
    .name = "account/RVIDSignInWindow",
    .className = "RVIDSignInWindow",
    .show = opensOnRoot([] { dialog(RVIDSignInWindow::create()); }, "RVIDSignInWindow/m_signInButton"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "account/RVIDRegisterWindow",
    .className = "RVIDRegisterWindow",
    .show = opensOnRoot([] { dialog(RVIDRegisterWindow::create("")); }, "RVIDRegisterWindow/m_registerButton"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "account/RVIDAccountInfo",
    .className = "RVIDAccountInfo",
    .show =
        [](Driver& driver, std::string* why) {
            const auto open = opensOnRoot(
                [] {
                    // The account service is the sandbox's, also before the loading scene has fetched the
                    // configuration; the loading scene's own fetch must not find it set, so the close puts it back.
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
                "RVIDAccountInfo/m_signInButton");
            // The summary is of the account this game signed in with: the entry waits for that sign-in.
            const auto signedIn = [] {
                return !engine::UserDefault::getInstance().getStringForKey(std::string(SDKManager::kKeyOpenId)).empty();
            };
            if (!driver.runUntil(signedIn, kSignInSeconds)) {
                if (why) {
                    *why = "the game never signed in";
                }
                return false;
            }
            if (!open(driver, why)) {
                return false;
            }
            // The record comes from the account service: the picture waits for its lines.
            const bool filled = driver.runUntil(
                [&driver] {
                    const engine::Node* level = driver.find("RVIDAccountInfo/m_levelLabel");
                    return level != nullptr && !textOf(*level).empty();
                },
                kSummarySeconds);
            if (!filled && why) {
                *why = "the account record never filled the summary";
            }
            return filled;
        },
    .close =
        [](Driver& driver) {
            ConfigureManager::getInstance()->setWebApiRoot(savedWebApiRoot);
            leaveRootScene(driver);
        },
});

RV_GALLERY_ENTRY({
    .name = "account/RVIDWindowUnbound",
    .className = "RVIDWindow",
    .show = opensInPageFrame([] { openPage(rvid_status::kUnboundAccount); }, "RVIDWindow/m_bindButton"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "account/RVIDWindowNamed",
    .className = "RVIDWindow",
    .show = opensInPageFrame(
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
