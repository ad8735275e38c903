// The troop windows: soldier training with an open and a locked kind, the wall's traps with and without a kind
// chosen, the troops overview, a kind's information with its dismissal part, and the turret.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/QueueType.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "view/popup/troops/ProductTrapWindow.h"
#include "view/popup/troops/ProductionSoldiersSelectList.h"
#include "view/popup/troops/ProductionSoldiersWindow.h"
#include "view/popup/troops/ShellInfoWindow.h"
#include "view/popup/troops/SoldierInfoWindow.h"
#include "view/popup/troops/TroopsWindow.h"

#include "engine/base/String.h"

#include <functional>

namespace host {
namespace {

// Registers gallery entries for the troop windows over a city that is filled in just before a
// window is made. An entry's show function goes through page for windows in the HUD's frame or
// opens for dialogs on the root scene; both run standInArmy and then the entry's own function, so
// an entry can alter the army after it has been set. That function creates the window and hands it
// to asPage or asDialog. The close function must match: closePage for page, closeAll for opens.
constexpr int kBarracks = 423000;
// A building key is its type times 1000 plus its position: 423000 * 1000 + 4 is the barracks at
// position 4. The wall at position 1 and the keep at position 0 follow the same pattern, and the
// positions passed in standInArmy must agree with it.
constexpr int kBarracksKey = 423000004;
constexpr int kWallKey = 419000001;
constexpr int kMainKey = 400000000;
constexpr int kSoldierKinds[] = {107000, 107001, 107002, 107100, 107200};
constexpr int kTrapKinds[] = {108000, 108100, 108200};

// Puts a building of the given type and level into the city under key, replacing one already
// there.
void placeBuilding(int key, int type, int level, int pos)
{
    // The row's id is type plus level, so a barracks of level 10 is read from row 423010. If the
    // tables have no such row, the city is left as it was.
    const engine::Dictionary* row = RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA(type + level));
    if (!row) {
        return;
    }
    BuildDataInfoFun record(row);
    record.itemId = key;
    record.pos = pos;
    record.state = 0;
    WorldData::shared()->buildings[key] = record;
}

/// A city with a barracks, a wall and a keep, some soldiers and traps, and the stocks to train with.
void standInArmy()
{
    WorldData* world = WorldData::shared();
    placeBuilding(kMainKey, 400000, 15, 0);
    placeBuilding(kWallKey, 419000, 12, 1);
    placeBuilding(kBarracksKey, kBarracks, 10, 4);
    for (const int id : kSoldierKinds) {
        // Kinds without a table row are skipped, so the maps hold only kinds that the tables
        // describe.
        if (const engine::Dictionary* row = RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA(id))) {
            troopsInfo kind(row);
            kind.isSoldier = true;
            // The counts are uneven by kind: 107002 has no free soldiers, and 107100 has 300 on
            // the march besides its 1250 at home. The rest have 1250 and none marching.
            kind.freeCount = id == 107002 ? 0 : 1250;
            kind.marchCount = id == 107100 ? 300 : 0;
            // Overwrites the whole record, which also undoes a count that an earlier entry
            // changed. The map's key is the id as text, as in "107000".
            world->soldierKinds[kind.id] = kind;
        }
    }
    for (const int id : kTrapKinds) {
        if (const engine::Dictionary* row = RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA(id))) {
            troopsInfo kind(row);
            kind.isSoldier = false;
            // Only 108000 is in stock, which is why the dismissal entry uses that trap.
            kind.freeCount = id == 108000 ? 240 : 0;
            world->trapKinds[kind.id] = kind;
        }
    }
    world->resources.wood = 150000;
    world->resources.food = 90000;
    world->resources.iron = 40000;
    world->resources.silver = 20000;
    world->playerInfo.gold = 5000;
}

std::function<bool(Driver&, std::string*)> opens(std::function<void()> open, std::string shown)
{
    // The army is set inside the callback and not when the entry is registered, and always before
    // open, which takes its kinds and buildings from it.
    return opensOnRoot(
        [open = std::move(open)] {
            standInArmy();
            open();
        },
        std::move(shown));
}

/// A page shows inside the HUD's frame, under its title bar, as the game shows it.
std::function<bool(Driver&, std::string*)> page(std::function<void()> open, std::string shown)
{
    return opensInPageFrame(
        [open = std::move(open)] {
            standInArmy();
            open();
        },
        std::move(shown));
}

void asPage(BasePopWindow* window)
{
    PopupWindowManager::getInstance()->addPopupInView(window, true);
}

void asDialog(BasePopWindow* window)
{
    PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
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
    .name = "troops/ProductionSoldiersWindow",
    .className = "ProductionSoldiersWindow",
    .show = page([] { asPage(ProductionSoldiersWindow::create(kBarracksKey)); }, "ProductionSoldiersWindow/m_trainBtn"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "troops/ProductionSoldiersWindowLocked",
    .className = "ProductionSoldiersWindow",
    .show = page(
        [] {
            // Kept in a variable because the window is needed again once it has been shown.
            ProductionSoldiersWindow* window = ProductionSoldiersWindow::create(kBarracksKey);
            asPage(window);
            // The last kind is the one that asks the most research, locked whatever an earlier page unlocked.
            if (window && window->getSelectList()) {
                // Entries count from zero, so the last of n is n - 1.
                window->getSelectList()->gotoPage(window->getSelectList()->getEntryCount() - 1, false);
            }
        },
        "ProductionSoldiersWindow/m_lockTxt"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "troops/ProductionSoldiersWindowFull",
    .className = "ProductionSoldiersWindow",
    .show = page(
        [] {
            // An army that fills the keep: nothing more can be trained.
            WorldData::shared()->soldierKinds["107000"].freeCount = 1'000'000;
            asPage(ProductionSoldiersWindow::create(kBarracksKey));
        },
        "ProductionSoldiersWindow/m_trainBtn"),
    .close = closePage,
});

// Waits for the cell of trap 108000 and not for the train button, as no kind has been chosen yet.
RV_GALLERY_ENTRY({
    .name = "troops/ProductTrapWindow",
    .className = "ProductTrapWindow",
    .show = page([] { asPage(ProductTrapWindow::create(kWallKey)); }, "TrapCell_108000"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "troops/ProductTrapWindowSelected",
    .className = "ProductTrapWindow",
    .show = page(
        [] {
            asPage(ProductTrapWindow::create(kWallKey));
            // Chooses a trap by posting its id as text. The window has to be up already, since a
            // notification reaches only those who are listening when it is posted.
            RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
                "showTrapBuildFun", engine::String::create("108100"));
        },
        "ProductTrapWindow/m_trainBtn"),
    .close = closePage,
});

// Serves as the map key, as the queue's own id and in the cleanup, so the three stay the same.
constexpr int kTrapQueue = 39001;

/// Fifty burning-oil traps in the making, a third of the way through.
void trapsInProduction()
{
    WorldData* world = WorldData::shared();
    const int now = world->getWorldTime();
    constexpr int kBurningOil = 108100;
    constexpr int kCount = 50;
    // A reference into the map, created if the queue is missing, so the assignments below change
    // the world data directly.
    stackInfo& queue = world->queues[kTrapQueue];
    queue.qid = kTrapQueue;
    queue.type = kQueueTraps;
    queue.key = QueueNewManager::getListKey(kBurningOil, kCount);
    // Started 600 seconds ago with 1200 to go: 600 of 1800 seconds, the third that is promised
    // above.
    queue.startTime = now - 600;
    queue.updateTime = now + 1200;
}

RV_GALLERY_ENTRY({
    .name = "troops/ProductTrapWindowProducing",
    .className = "ProductTrapWindow",
    .show = page(
        [] {
            // The queue must exist before the window is created, for the window to open on a
            // running production.
            trapsInProduction();
            asPage(ProductTrapWindow::create(kWallKey));
        },
        "ProductTrapWindow/m_clearCDBtn"),
    .close =
        [](Driver& driver) {
            // standInArmy does not touch the queues, so this one would stay and show up in later
            // entries if it were not erased here.
            WorldData::shared()->queues.erase(kTrapQueue);
            closePage(driver);
        },
});

RV_GALLERY_ENTRY({
    .name = "troops/TroopsWindow",
    .className = "TroopsWindow",
    .show = page([] { asPage(TroopsWindow::create(0)); }, "TroopsWindow/m_armyBtn"),
    .close = closePage,
});

// Differs from the entry before it by the argument 1 in place of 0, and waits for the trap button
// instead of the army button.
RV_GALLERY_ENTRY({
    .name = "troops/TroopsWindowTraps",
    .className = "TroopsWindow",
    .show = page([] { asPage(TroopsWindow::create(1)); }, "TroopsWindow/m_trapBtn"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "troops/SoldierInfoWindow",
    .className = "SoldierInfoWindow",
    .show = opens([] { asDialog(SoldierInfoWindow::create(&WorldData::shared()->soldierKinds["107001"])); },
                  "SoldierInfoWindow/m_fireBtn"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "troops/SoldierInfoWindowTrapDismissal",
    .className = "SoldierInfoWindow",
    .show = opens(
        [] {
            SoldierInfoWindow* window = SoldierInfoWindow::create(&WorldData::shared()->trapKinds["108000"]);
            asDialog(window);
            if (window) {
                // Opens the dismissal part once the dialog is up; the entry passes when that
                // part's OK button shows.
                window->dealShowFire();
            }
        },
        "SoldierInfoWindow/m_okBtn"),
    .close = closeAll,
});

// The turret window takes no arguments, so it draws on nothing that this entry passes in.
RV_GALLERY_ENTRY({
    .name = "troops/ShellInfoWindow",
    .className = "ShellInfoWindow",
    .show = opens([] { asDialog(ShellInfoWindow::create()); }, "ShellInfoWindow/m_changeModelBtn"),
    .close = closeAll,
});

} // namespace
} // namespace host
