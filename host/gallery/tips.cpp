// The help tips and the gold confirmation for missing resources.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVLangText.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "view/popup/DialogComfirmWindow.h"
#include "view/popup/tips/TipsWindows.h"
#include "view/popup/tips/TipsWithPicWindow.h"

#include <functional>

namespace host {
namespace {

/// Shows the root scene, then the window that `make` gives, centred; the entry passes when `shown` is on the screen.
std::function<bool(Driver&, std::string*)> opens(std::function<BasePopWindow*()> make, std::string shown)
{
    return [make = std::move(make), shown = std::move(shown)](Driver& driver, std::string* why) {
        if (!showRootScene(driver, why)) {
            return false;
        }
        PopupWindowManager::getInstance()->addPopupView(make(), false, true, nullptr);
        if (driver.waitFor(shown, 1)) {
            return true;
        }
        if (why) {
            *why = shown + " is not shown";
        }
        return false;
    };
}

void closeAll(Driver& driver)
{
    leaveRootScene(driver);
}

RV_GALLERY_ENTRY({
    .name = "popup/TipsWindow",
    .className = "TipsWindow",
    .show = opens([] { return TipsWindow::create(langText("200209"), engine::TextHAlignment::Center); },
                  "TipsWindow/m_msgLabel"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "popup/TipsNewWindow",
    .className = "TipsNewWindow",
    .show = opens(
        [] {
            return TipsNewWindow::create(RegionalController::shared()->getLangForKey1("200207", langText("220015")),
                                         langText("200210"), engine::TextHAlignment::Center, 0, 0);
        },
        "TipsNewWindow/m_msgLabel"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "popup/TipsVipWindow",
    .className = "TipsVipWindow",
    .show = opens([] { return TipsVipWindow::create(langText("200208"), langText("200217")); },
                  "TipsVipWindow/m_btnOk"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "popup/TipsGuideWindow",
    .className = "TipsGuideWindow",
    .show = opens([] { return TipsGuideWindow::create(langText("200220"), 0, engine::TextHAlignment::Center); },
                  "TipsGuideWindow/m_msgLabel"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "popup/DialogComfirmWindow",
    .className = "DialogComfirmWindow",
    .show = opens(
        [] {
            constexpr int kFood = 1500;
            constexpr int kWood = 320;
            constexpr int kIron = 48000;
            constexpr int kGold = 86;
            return DialogComfirmWindow::create<engine::Ref>(kFood, kWood, kIron, 0, 0, kGold, 0, nullptr, nullptr, "",
                                                            "");
        },
        "DialogComfirmWindow/m_btnOk"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "popup/TipsWithPicWindow",
    .className = "TipsWithPicWindow",
    .show = opens([] { return TipsWithPicWindow::create("Food"); }, "TipsWithPicWindow/m_closeBtn"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "popup/TipsWithPicWindowGold",
    .className = "TipsWithPicWindow",
    .show = opens([] { return TipsWithPicWindow::create("Gold"); }, "TipsWithPicWindow/m_closeBtn"),
    .close = closeAll,
});

} // namespace
} // namespace host
