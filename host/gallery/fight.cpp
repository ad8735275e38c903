// The march dispatch page with a few soldier kinds at home, and the dismissal of wounded soldiers.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "view/guiExt/SliderBar.h"
#include "view/popup/fight/FightWindow.h"
#include "view/popup/fight/FireSoldierWindow.h"

#include <functional>

namespace host {
namespace {

/// Soldier kinds at home, as a veteran has them.
void stockSoldiers()
{
    auto& kinds = WorldData::shared()->soldierKinds;
    const struct {
        const char* id;
        int free;
        int load;
    } stock[] = {{"107002", 1200, 16}, {"107101", 850, 14}, {"107200", 3400, 20}, {"107300", 90, 40}};
    for (const auto& entry : stock) {
        troopsInfo& kind = kinds[entry.id];
        kind.id = entry.id;
        kind.idLevel = std::atoi(entry.id) % 100;
        kind.freeCount = entry.free;
        kind.load = entry.load;
        kind.isSoldier = true;
    }
    cureInfo& wounded = WorldData::shared()->woundedSoldiers["107200"];
    wounded.id = "107200";
    wounded.dead = 1234;
}

std::function<bool(Driver&, std::string*)> opens(std::function<void()> open, std::string shown)
{
    return opensOnRoot(
        [open = std::move(open)] {
            stockSoldiers();
            open();
        },
        std::move(shown));
}

/// The dispatch page inside the HUD's page frame, whose bottom bar lies over the page as in the game.
std::function<bool(Driver&, std::string*)> opensPage(std::function<void()> open, std::string shown)
{
    return opensInPageFrame(
        [open = std::move(open)] {
            stockSoldiers();
            open();
        },
        std::move(shown));
}

void closeAll(Driver& driver)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    leaveRootScene(driver);
}

void openMarch(int32_t kind, int32_t limit)
{
    if (FightWindow* window = FightWindow::create(0, UINT32_MAX, 0, limit, kind, -1, "", -1)) {
        PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
    }
}

RV_GALLERY_ENTRY({
    .name = "fight/FightWindow",
    .className = "FightWindow",
    .show = opensPage([] { openMarch(fight_march::kGather, 0); }, "FightWindow/m_marchBtn"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "fight/FightWindowRally",
    .className = "FightWindow",
    .show = opensPage([] { openMarch(fight_march::kJoinRally, 2000); }, "FightWindow/m_marchBtn"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "fight/SoldierCell",
    .className = "SoldierCell",
    .show = opensPage([] { openMarch(fight_march::kOccupy, 0); }, "SoldierCell/m_nameLabel"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "fight/FireSoldierWindow",
    .className = "FireSoldierWindow",
    .show = opens(
        [] {
            if (auto* window = FireSoldierWindow::create(&WorldData::shared()->woundedSoldiers["107200"])) {
                PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
                // Half of the wounded chosen, so that the fill shows in the track under the knob.
                if (SliderBar* slider = window->getSlider()) {
                    slider->setValue(0.5F);
                }
            }
        },
        "FireSoldierWindow/m_fireBtn"),
    .close = closeAll,
});

} // namespace
} // namespace host
