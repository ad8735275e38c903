// The common dialogs: the confirmation panel in its usual forms.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"
#include "receive/AuthReceive.h"
#include "view/popup/ArcBaseWindow.h"
#include "view/popup/YesNoPanel.h"

#include "DseAuthState.pb.h"

#include <functional>
#include <string>

namespace host {
namespace {

// Closing leaves the root scene as a whole instead of looking for the panel. That suffices while
// the entries that use it change nothing else; one that altered the player's data would need a
// close of its own to put it back.
void closeAll(Driver& driver)
{
    leaveRootScene(driver);
}

RV_GALLERY_ENTRY({
    .name = "popup/YesNoPanel",
    .className = "YesNoPanel",
    .show = opensOnRoot([] { YesNoPanel::showYesPanel(langText("E100017")); }, "YesNoPanel/m_btnOk"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "popup/YesNoPanelCancel",
    .className = "YesNoPanel",
    .show = opensOnRoot(
        [] {
            // The returned panel is kept because the cancel button takes a second call on it, and
            // that button is the node the entry names as shown. The callback passed last has an
            // empty body, so running it changes nothing.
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
    .show = opensOnRoot(
        [] {
            constexpr int kSeconds = 5400;
            constexpr int kGold = 240;
            // The same constant goes in twice, so the two times agree: 5400 seconds, an hour and a
            // half.
            YesNoPanel::showPanelTime(langText("240016"), nullptr, kSeconds, langText("240035"), false, kSeconds, kGold,
                                      YesNoPanel::kNoQueue);
        },
        "YesNoPanel/m_goldNum"),
    .close = closeAll,
});

/// A priced question: its message stands above the line over the price.
void pricedQuestion(const std::string& text)
{
    // The three entries that come through here share this price and differ only in their message.
    constexpr int kGold = 120;
    YesNoPanel::showButtonAndGold(text, nullptr, langText("240010"), kGold, "");
}

RV_GALLERY_ENTRY({
    .name = "popup/YesNoPanelGold",
    .className = "YesNoPanel",
    .show = opensOnRoot([] { pricedQuestion(langText("240023")); }, "YesNoPanel/m_goldNum"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "popup/YesNoPanelGoldTakeOver",
    .className = "YesNoPanel",
    .show = opensOnRoot([] { pricedQuestion(langText("230312", "500")); }, "YesNoPanel/m_goldNum"),
    .close = closeAll,
});

// The resource name is looked up inside the lambda, so it is read when the panel opens and not
// when the entry is registered.
RV_GALLERY_ENTRY({
    .name = "popup/YesNoPanelGoldBoost",
    .className = "YesNoPanel",
    .show = opensOnRoot([] { pricedQuestion(langText("220332", RVUsualMeths::getResourceNameByType(1))); },
                        "YesNoPanel/m_goldNum"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "popup/YesNoPanelBanned",
    .className = "YesNoPanel",
    .show = opensOnRoot(
        [] {
            // The refusal of a sign-in with a ban of a few hours, as the authentication result shows it.
            constexpr int kMinutesLeft = 270;
            // The result is filled in by hand and lives only for this call; refusalText turns it
            // into the message before the panel opens. Its 270 minutes are four and a half hours.
            DseAuthState state;
            state.set_pass(false);
            state.set_type(AuthReceive::kBanned);
            state.set_leftmin(kMinutesLeft);
            YesNoPanel::showPanelVariableTitle(AuthReceive::refusalText(state), nullptr, langText("E100015"), true, 0);
        },
        "YesNoPanel/m_btnOk"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "popup/ArcBaseWindow",
    .className = "ArcBaseWindow",
    .show = opensOnRoot(
        [] {
            // The soldier-making window's spotlight, faded in.
            constexpr int kSoldierSpotlight = 5;
            auto* window = ArcBaseWindow::create(kSoldierSpotlight);
            // The name must equal the one handed to opensOnRoot below.
            window->setName("ArcBaseWindow");
            PopupWindowManager::getInstance()->addPopupInView(window, true);
            window->addLoadAni();
        },
        "ArcBaseWindow"),
    .close = closeAll,
});

} // namespace
} // namespace host
