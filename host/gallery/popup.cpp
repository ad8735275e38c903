// The common dialogs: the confirmation panel in its usual forms.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVLangText.h"
#include "controller/scene/PopupWindowManager.h"
#include "view/popup/ArcBaseWindow.h"
#include "view/popup/YesNoPanel.h"

#include <functional>

namespace host {
namespace {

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

void closeAll(Driver& driver)
{
    leaveRootScene(driver);
}

RV_GALLERY_ENTRY({
    .name = "popup/YesNoPanel",
    .className = "YesNoPanel",
    .show = opens([] { YesNoPanel::showYesPanel(langText("E100017")); }, "YesNoPanel/m_btnOk"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "popup/YesNoPanelCancel",
    .className = "YesNoPanel",
    .show = opens(
        [] {
            YesNoPanel* panel =
                YesNoPanel::showPanel(langText("240016"), nullptr, 0, false, nullptr, engine::CallFunc::create([] {}));
            panel->showPanelCancelButton();
        },
        "YesNoPanel/m_btnCancel"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "popup/YesNoPanelPrice",
    .className = "YesNoPanel",
    .show = opens(
        [] {
            constexpr int kSeconds = 5400;
            constexpr int kGold = 240;
            YesNoPanel::showPanelTime(langText("240016"), nullptr, kSeconds, langText("240035"), false, kSeconds, kGold,
                                      YesNoPanel::kNoQueue);
        },
        "YesNoPanel/m_goldNum"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "popup/ArcBaseWindow",
    .className = "ArcBaseWindow",
    .show = opens(
        [] {
            // The soldier-making window's spotlight, faded in.
            constexpr int kSoldierSpotlight = 5;
            auto* window = ArcBaseWindow::create(kSoldierSpotlight);
            window->setName("ArcBaseWindow");
            PopupWindowManager::getInstance()->addPopupInView(window, true);
            window->addLoadAni();
        },
        "ArcBaseWindow"),
    .close = closeAll,
});

} // namespace
} // namespace host
