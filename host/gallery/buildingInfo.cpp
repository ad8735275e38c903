// The building information window: an idle lumber yard with its production rows, and a barracks in training with
// its count-down and cancel button.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/StackInfo.h"
#include "model/WorldData.h"
#include "view/popup/building/FunBuildWindow.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNumberText.h"

#include <functional>

namespace host {
namespace {

constexpr int kLumberYard = 413000;
constexpr int kBarracks = 423000;
constexpr int kLevel = 3;

/// A building of a type at level 3 from its table row, as the login would bring it.
int standIn(int type, int site, int state)
{
    WorldData* world = WorldData::shared();
    const int key = FunctionBuildingController::getBuildingKey(type, site);
    BuildDataInfoFun record(RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA(type + kLevel)));
    record.itemId = key;
    record.pos = site;
    record.state = state;
    world->buildings[key] = record;
    if (world->buildingMaxLevel == 0) {
        world->buildingMaxLevel = 25;
    }
    return key;
}

void closeAll(Driver& driver)
{
    WorldData::shared()->queues.erase(3);
    leaveRootScene(driver);
}

RV_GALLERY_ENTRY({
    .name = "building/FunBuildWindow",
    .className = "FunBuildWindow",
    .show = popsUpOnRoot([] { return FunBuildWindow::create(standIn(kLumberYard, 103, 0)); },
                         "FunBuildWindow/m_destroyBtn"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "building/FunBuildWindowTraining",
    .className = "FunBuildWindow",
    .show = popsUpOnRoot(
        [] {
            const int key = standIn(kBarracks, 4, 0);
            WorldData* world = WorldData::shared();
            stackInfo queue;
            queue.qid = 3;
            queue.type = 1;
            queue.startTime = world->getWorldTime() - 600;
            queue.updateTime = world->getWorldTime() + 1200;
            queue.endTime = queue.updateTime;
            queue.key = "100001";
            world->queues[queue.qid] = queue;
            return FunBuildWindow::create(key);
        },
        "FunBuildWindow/m_msgBtn"),
    .close = closeAll,
});

} // namespace
} // namespace host
