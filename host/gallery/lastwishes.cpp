// The last-wishes event's page with two goals to claim, one claimed and the rest under way, and with its chest ready;
// the tips of a goal; and the chest's contents.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/event/MovementController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/ThreeDaysRewardInfo.h"
#include "model/WorldData.h"
#include "receive/ActivityThreeDaysReceive.h"
#include "view/popup/movement/MovementFinalWishTips.h"
#include "view/popup/movement/MovementFinalWishes.h"
#include "view/popup/movement/MovementLastWishDetailWindow.h"

#include "DseActivityThreeDays.pb.h"

#include "engine/base/Dictionary.h"

#include <functional>
#include <string>

namespace host {
namespace {

// Ids run from 1 to this number. Id 1 is the chest's own record in standIn, which leaves ids 2 to
// 7 as ordinary goals.
constexpr int kGoals = 7;
// In seconds, added to the world time: 172800 + 10800 + 1020 = 184620, so the countdown starts at
// 2 days, 3 hours and 17 minutes.
constexpr int32_t kTwoDays = 2 * 86400 + 3 * 3600 + 17 * 60;

/// The event as a reply lists it: goals up to `finishedUpTo` finished, those up to `receivedUpTo` claimed.
void standIn(int finishedUpTo, int receivedUpTo, bool chestReady)
{
    DseActivityThreeDays message;
    const int32_t end = WorldData::shared()->getWorldTime() + kTwoDays;
    for (int id = 1; id <= kGoals; ++id) {
        ExThreeDays& goal = *message.add_threedays();
        goal.set_id(id);
        goal.set_endtm(end);
        // Id 1 ignores both limits and follows `chestReady` alone. With standIn(4, 2, false), ids
        // 2 to 4 are finished and 5 to 7 are not.
        const bool finished = id == 1 ? chestReady : id <= finishedUpTo;
        goal.set_finished(finished);
        goal.set_aim(id == 3 ? 100 : 1);
        // The aim must be set before this line, because a finished goal copies it as its progress
        // and so reads as full.
        goal.set_progress(finished ? goal.aim() : id == 3 ? 35 : 0);
        // The chest's record is never marked as claimed, even when `receivedUpTo` covers every id.
        goal.set_receive(id != 1 && id <= receivedUpTo);
    }
    ExReward& chest = *message.mutable_threedaysrd();
    // Only the first entry names its type; the other braces are converted to that same pair.
    for (const auto& [item, count] : {std::pair{200040, 1}, {200021, 5}, {200001, 2}}) {
        ExBagItem& entry = *chest.add_item();
        entry.set_id(item);
        entry.set_count(count);
    }
    MovementController* events = MovementController::getInstance();
    engine::Dictionary* state = ActivityThreeDaysReceive::makeStateDictionary(message);
    // The chest's contents sit under "reward" in the same dictionary and are handed over by a call
    // of their own, beside the refresh that takes the whole state.
    events->setLastWishesReward(state->objectAs<engine::Dictionary>("reward"));
    events->refreshLastWillsData(state);
}

// Goal 2 is claimed, 3 and 4 wait to be claimed, 5 to 7 are under way and the chest is shut.
void underWay()
{
    standIn(4, 2, false);
}

void closePage(Driver& driver)
{
    leavePageFrame(driver);
}

void closeAll(Driver& driver)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    leaveRootScene(driver);
}

// Builds the show step of a page entry. `prepare` runs inside the step, before the window is
// created, so the window finds the event state already filled. `shown` names the node that tells
// the page is up.
std::function<bool(Driver&, std::string*)> page(std::function<void()> prepare, std::string shown)
{
    return opensInPageFrame(
        [prepare = std::move(prepare)] {
            prepare();
            PopupWindowManager::getInstance()->addPopupInView(MovementFinalWishes::create(), true, false, false);
        },
        std::move(shown));
}

// Like page, but for a window on the root scene, and with the state fixed to underWay. `make` is a
// function and not a finished window because it has to run after the state is filled.
std::function<bool(Driver&, std::string*)> dialog(std::function<BasePopWindow*()> make, std::string shown)
{
    return opensOnRoot(
        [make = std::move(make)] {
            underWay();
            PopupWindowManager::getInstance()->addPopupView(make(), false, true, nullptr);
        },
        std::move(shown));
}

RV_GALLERY_ENTRY({
    .name = "lastwishes/MovementFinalWishes",
    .className = "MovementFinalWishes",
    .show = page(underWay, "MovementFinalWishesCell/m_btnReward"),
    .close = closePage,
});

// Every goal from 2 to 7 is finished and claimed, while the chest is finished but not claimed.
RV_GALLERY_ENTRY({
    .name = "lastwishes/MovementFinalWishesChestReady",
    .className = "MovementFinalWishes",
    .show = page([] { standIn(7, 7, true); }, "MovementFinalWishes/m_collectBtn"),
    .close = closePage,
});

// goalOf is called within `make`, so it looks up id 1 after underWay has filled the state. Calling
// it while the entry is being built would be too early.
RV_GALLERY_ENTRY({
    .name = "lastwishes/MovementFinalWishTips",
    .className = "MovementFinalWishTips",
    .show = dialog([] { return MovementFinalWishTips::create(MovementFinalWishes::goalOf("1")); },
                   "MovementFinalWishTips/m_tipTxt1"),
    .close = closeAll,
});

// The node to wait for belongs to a cell in the window, so the entry counts as shown only when the
// contents are there too.
RV_GALLERY_ENTRY({
    .name = "lastwishes/MovementLastWishDetailWindow",
    .className = "MovementLastWishDetailWindow",
    .show = dialog([] { return MovementLastWishDetailWindow::create(); }, "GoldPaySaleCell/m_numLabel"),
    .close = closeAll,
});

} // namespace
} // namespace host
