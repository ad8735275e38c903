// The troop levy page in its second mode, its three result windows and the reward preview.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/city/LevyControl.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "view/popup/levy/Levy3CrownWindow.h"
#include "view/popup/levy/LevyNormalSoldierWindow.h"
#include "view/popup/levy/LevyRewardWindow.h"
#include "view/popup/levy/LevySuperSoliderWindow.h"
#include "view/popup/levy/LevyWindow.h"

#include "Ext/RVConfigAnalyzer.h"

#include "DseConscrip.pb.h"

#include "engine/base/Dictionary.h"

#include <functional>

namespace host {
namespace {

// Finds a row of the "slots" table by its id. The result is null when the table is missing, when
// it has no such row or when the row is not a dictionary, and the callers below pass it on to the
// windows unchecked.
engine::Dictionary* slot(const char* id)
{
    const engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("slots");
    return table ? dynamic_cast<engine::Dictionary*>(table->objectForKey(id)) : nullptr;
}

/// The levy settings of the login and a keep that opens the second mode.
void standInLevy()
{
    // These values go into the shared LevyControl, so they stay in place for entries shown later
    // in the same run.
    LevyControl* levy = LevyControl::getInstance();
    levy->levyCostItemId = 200701;
    levy->firstLevyCost = 1;
    levy->secondLevyCost = 3;
    levy->secondLevyLevel = 10;
    WorldData* world = WorldData::shared();
    BuildDataInfoFun keep(RegionalController::shared()->DBXMLManager()->getDictByKey("400015"));
    // The id is set by hand after the keep is built from its table row, because it is also the key
    // in the buildings map. A building already under that key is replaced, so repeated calls do
    // not pile up keeps.
    keep.itemId = 400000000;
    keep.state = 0;
    world->buildings[keep.itemId] = keep;
}

// Builds the show step for every levy entry: raise the frame or the root scene, make the window,
// add it, then wait for the node `shown`. `page` picks both the surroundings and the way the
// window is added, so an entry must pair true with closePage and false with closeAll.
std::function<bool(Driver&, std::string*)> opens(std::function<BasePopWindow*()> make, std::string shown, bool page)
{
    return [make = std::move(make), shown = std::move(shown), page](Driver& driver, std::string* why) {
        // A page shows inside the HUD's frame, under its title bar, as the game shows it.
        if (!(page ? showPageFrame(driver, why) : showRootScene(driver, why))) {
            return false;
        }
        BasePopWindow* window = make();
        if (page) {
            PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
        } else {
            PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
        }
        // Success needs the named node to appear within the limit; the further wait then passes
        // before the caller goes on.
        if (driver.waitFor(shown, 1)) {
            driver.wait(0.6);
            return true;
        }
        // The caller may pass null when it does not want the reason. Otherwise it reads, for
        // example, "LevyWindow/m_start is not shown".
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

void closePage(Driver& driver)
{
    leavePageFrame(driver);
}

RV_GALLERY_ENTRY({
    .name = "levy/LevyWindow",
    .className = "LevyWindow",
    .show = opens(
        [] {
            // The settings and the keep must be in place before the window is created in the next
            // step.
            standInLevy();
            return LevyWindow::create();
        },
        "LevyWindow/m_start", true),
    .close = closePage,
});

// The three arguments are rows of the slots table; the first and the third are the same row, "2".
RV_GALLERY_ENTRY({
    .name = "levy/LevyNormalSoldierWindow",
    .className = "LevyNormalSoldierWindow",
    .show = opens([] { return LevyNormalSoldierWindow::create(slot("2"), slot("4"), slot("2")); },
                  "LevyNormalSoldierWindow/m_closeButton", false),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "levy/LevySuperSoliderWindow",
    .className = "LevySuperSoliderWindow",
    .show = opens([] { return LevySuperSoliderWindow::create(slot("3"), 1); }, "LevySuperSoliderWindow/m_closeButton",
                  false),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "levy/Levy3CrownWindow",
    .className = "Levy3CrownWindow",
    .show = opens(
        [] {
            // This is a reference to the reply kept in the shared control, not a copy, so the
            // rewards added below are stored there.
            DseConscrip& reply = LevyControl::getInstance()->levyReply;
            // The reply outlives the window. Without clearing it, a second showing would add to
            // the first and list six items instead of three.
            reply.Clear();
            ExReward& reward = *reply.mutable_exreward();
            for (int id : {200001, 200002, 200032}) {
                ExBagItem& item = *reward.add_item();
                item.set_id(id);
                item.set_count(1);
            }
            ExOptArmy& army = *reward.add_army();
            army.set_id(107000);
            army.set_count(100);
            // Only the slot row is passed as an argument. The rewards are in LevyControl, which is
            // why they are filled in before this call.
            return Levy3CrownWindow::create(slot("1"));
        },
        "Levy3CrownWindow/m_closeButton", false),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "levy/LevyRewardWindow",
    .className = "LevyRewardWindow",
    .show = opens([] { return LevyRewardWindow::create(slot("1")); }, "LevyRewardWindow/m_closeButton", false),
    .close = closeAll,
});

} // namespace
} // namespace host
