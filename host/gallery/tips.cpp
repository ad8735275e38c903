// The help tips, the illustrated guides and the gold confirmation for missing resources.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "view/guiExt/NpcTalkView.h"
#include "view/popup/DialogComfirmWindow.h"
#include "view/popup/guide/PopupGuideAllWindow.h"
#include "view/popup/guide/PopupGuideWindow.h"
#include "view/popup/tips/TipsWindows.h"
#include "view/popup/tips/TipsWithPicWindow.h"

#include <functional>

namespace host {
namespace {

/// How long the tables may take to load, a frame each.
constexpr double kTablesSeconds = 10;

/// Shows the root scene, then the window that `make` gives, centred; the entry passes when `shown` is on the screen,
/// and is pictured `settle` seconds later, once the window's own animation has played.
std::function<bool(Driver&, std::string*)> opens(std::function<BasePopWindow*()> make, std::string shown,
                                                 double settle = 0)
{
    // The window is passed as a function and not ready-made, because entries are registered long
    // before the tables and texts that make reads are there. It runs only after the root scene is
    // up and the wait for the tables has ended.
    return [make = std::move(make), shown = std::move(shown), settle](Driver& driver, std::string* why) {
        if (!showRootScene(driver, why)) {
            return false;
        }
        // Ends as soon as the manager stops loading, so the ten seconds are an upper limit and not
        // a fixed delay.
        driver.runUntil([] { return !RegionalController::shared()->DBXMLManager()->isLoading(); }, kTablesSeconds);
        PopupWindowManager::getInstance()->addPopupView(make(), false, true, nullptr);
        if (driver.waitFor(shown, 1)) {
            // With the default of 0 the window gets no extra time. The guides and the talk view
            // pass the length of their opening animation.
            driver.wait(settle);
            return true;
        }
        // The message carries the awaited path, for example "TipsWindow/m_msgLabel is not shown".
        // The caller may pass a null why when it does not want the reason.
        if (why) {
            *why = shown + " is not shown";
        }
        return false;
    };
}

/// Long enough for a guide's first page to play and its hint or arrows to fade in.
constexpr double kGuidePageSeconds = 2.5;

// The entries here write nothing into the world data themselves, so leaving the root scene is the
// whole cleanup.
void closeAll(Driver& driver)
{
    leaveRootScene(driver);
}

RV_GALLERY_ENTRY({
    .name = "tips/TipsWindow",
    .className = "TipsWindow",
    .show = opens([] { return TipsWindow::create(langText("200209"), engine::TextHAlignment::Center); },
                  "TipsWindow/m_msgLabel"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "tips/TipsNewWindow",
    .className = "TipsNewWindow",
    .show = opens(
        [] {
            // The first argument is itself put together: the text of 220015 is handed in along
            // with the key 200207.
            return TipsNewWindow::create(RegionalController::shared()->getLangForKey1("200207", langText("220015")),
                                         langText("200210"), engine::TextHAlignment::Center, 0, 0);
        },
        "TipsNewWindow/m_msgLabel"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "tips/TipsVipWindow",
    .className = "TipsVipWindow",
    .show = opens([] { return TipsVipWindow::create(langText("200208"), langText("200217")); },
                  "TipsVipWindow/m_btnOk"),
    .close = closeAll,
});

// Takes a number between the text and the alignment, given as 0 here, where TipsWindow takes the
// alignment directly.
RV_GALLERY_ENTRY({
    .name = "tips/TipsGuideWindow",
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
            // The amounts differ in size, from 86 to 48000, so that short and long numbers appear
            // side by side. The arguments go by position, food, wood and iron first and gold
            // sixth, so the names guard against swapping them; the zeros fill the amounts left
            // out.
            constexpr int kFood = 1500;
            constexpr int kWood = 320;
            constexpr int kIron = 48000;
            constexpr int kGold = 86;
            // The class is named explicitly because the nullptr arguments carry no class to deduce
            // it from.
            return DialogComfirmWindow::create<engine::Ref>(kFood, kWood, kIron, 0, 0, kGold, 0, nullptr, nullptr, "",
                                                            "");
        },
        "DialogComfirmWindow/m_btnOk"),
    .close = closeAll,
});

// This entry and the next differ only in the kind they ask for, and wait for the same close
// button.
RV_GALLERY_ENTRY({
    .name = "tips/TipsWithPicWindow",
    .className = "TipsWithPicWindow",
    .show = opens([] { return TipsWithPicWindow::create("Food"); }, "TipsWithPicWindow/m_closeBtn"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "tips/TipsWithPicWindowGold",
    .className = "TipsWithPicWindow",
    .show = opens([] { return TipsWithPicWindow::create("Gold"); }, "TipsWithPicWindow/m_closeBtn"),
    .close = closeAll,
});

// Waits for the first tab, then lets the first page play for 2.5 seconds before the entry passes.
RV_GALLERY_ENTRY({
    .name = "guide/PopupGuideAllWindow",
    .className = "PopupGuideAllWindow",
    .show = opens([] { return PopupGuideAllWindow::create(); }, "PopupGuideAllWindow/m_tab1", kGuidePageSeconds),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "guide/PopupGuideWindow",
    .className = "PopupGuideWindow",
    .show = opens(
        [] {
            constexpr const char* kBattleGuide = "3";
            // Read when the entry is shown, after the wait in opens, since the group comes from
            // the tables that are loaded there.
            engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("guildPic");
            return PopupGuideWindow::create(
                table ? RVUsualMeths::dynamciCaseDictNull(table->objectForKey(kBattleGuide)) : nullptr, true);
        },
        "PopupGuideWindow/m_desc", kGuidePageSeconds),
    .close = closeAll,
});

// Settles for the view's own slide time, taken from its constant, so a changed slide length needs
// no change here.
RV_GALLERY_ENTRY({
    .name = "popup/NpcTalkView",
    .className = "NpcTalkView",
    .show = opens([] { return NpcTalkView::create(langText("200210")); }, "NpcTalkView/m_contentText",
                  NpcTalkView::kSlideTime),
    .close = closeAll,
});

} // namespace
} // namespace host
