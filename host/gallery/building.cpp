// The building upgrade window in its looks (an upgrade that lacks wood and a prerequisite, the construction of a new
// type), the quick level-up window and the building choice of an outer tile.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueType.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "view/popup/building/BuildLevelUpQuicklyWindow.h"
#include "view/popup/building/BuildLevelUpWindow.h"
#include "view/popup/building/BuildListWindow.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"

#include <functional>

namespace host {
namespace {

constexpr int kLumberYard = 413000;
constexpr int kSite = 7;
constexpr int kLevel = 3;

/// A lumber yard at level 3 from its table row, and what the login would bring besides.
int standInBuilding()
{
    // The city's sheet, with the lock of the cards, as the city scene holds it.
    RVReloadRes::do_load_resource("Zpv_Imperial/Zpv_Imperial_%d.plist", 22);
    WorldData* world = WorldData::shared();
    const int key = FunctionBuildingController::getBuildingKey(kLumberYard, kSite);
    const engine::Dictionary* row =
        RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA(kLumberYard + kLevel));
    BuildDataInfoFun record(row);
    record.itemId = key;
    record.pos = kSite;
    record.state = 0;
    world->buildings[key] = record;
    if (world->buildingMaxLevel == 0) {
        world->buildingMaxLevel = 25;
    }
    // The first build slot, idle, as the login brings it: without it every slot counts as busy.
    stackInfo& slot = world->queues[queue_id::kFirstBuildSlot];
    slot.qid = queue_id::kFirstBuildSlot;
    slot.type = kQueueBuilding;
    slot.key.clear();
    slot.updateTime = 0;
    slot.endTime = 0;
    // Plenty of food, too little wood.
    world->resources.food = 100000;
    world->resources.wood = 200;
    return key;
}

void closeAll(Driver& driver)
{
    leaveRootScene(driver);
}

RV_GALLERY_ENTRY({
    .name = "building/BuildLevelUpWindow",
    .className = "BuildLevelUpWindow",
    .show = popsUpOnRoot([] { return BuildLevelUpWindow::create(standInBuilding(), 0); }, "BuildLevelUpWindow/m_upBtn"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "building/BuildLevelUpWindowConstruction",
    .className = "BuildLevelUpWindow",
    .show = popsUpOnRoot(
        [] {
            standInBuilding();
            return BuildLevelUpWindow::create(kLumberYard, kSite + 1);
        },
        "BuildLevelUpWindow/m_upBtn"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "building/BuildLevelUpQuicklyWindow",
    .className = "BuildLevelUpQuicklyWindow",
    .show = popsUpOnRoot([] { return BuildLevelUpQuicklyWindow::create(standInBuilding(), kLevel + 4); },
                         "BuildLevelUpQuicklyWindow/m_trainBtn"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "building/BuildListWindow",
    .className = "BuildListWindow",
    .show = popsUpOnRoot(
        [] {
            standInBuilding();
            // The veteran's keep, which opens the cards the choice offers.
            constexpr int kKeep = 400000;
            constexpr int kKeepLevel = 15;
            BuildDataInfoFun keep(
                RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA(kKeep + kKeepLevel)));
            keep.itemId = FunctionBuildingController::getBuildingKey(kKeep, 0);
            keep.pos = 0;
            keep.state = 0;
            WorldData::shared()->buildings[keep.itemId] = keep;
            constexpr int kOuterTile = 108;
            return BuildListWindow::create(kOuterTile, 0);
        },
        "ArcScrollCellZpv"),
    .close = closeAll,
});

} // namespace
} // namespace host
