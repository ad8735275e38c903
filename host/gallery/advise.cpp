// The advisor with its three rows counted up, with each kind's detail page open, and the batch purchase of a needed
// item and of the turret's shells.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ToolNewManager.h"
#include "controller/quest/AdviseController.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "receive/TaskReceive.h"
#include "view/popup/advise/AdviseWindow.h"
#include "view/popup/items/BatchPayItemWindow.h"

#include "DseAdvise.pb.h"
#include "ExBaseData.pb.h"

#include "engine/base/Integer.h"

namespace host {
namespace {

/// Advice values of a city part of the way: the sandbox's advised values against a Keep of level 14.
void standInAdvice()
{
    DseAdvise reply;
    const int current[] = {210, 260, 90, 150, 300, 60, 170, 100, 160, 80, 140, 190, 300, 150, 120, 420, 30, 0, 100, 20};
    const int advised[] = {300, 260, 220, 180, 240, 150, 200, 320, 160, 280,
                           140, 230, 250, 300, 200, 400, 120, 100, 100, 100};
    for (size_t i = 0; i < std::size(current); ++i) {
        ExAdvise& advice = *reply.add_adviselst();
        advice.set_id(static_cast<int32_t>(i + 1));
        advice.set_curvalue(current[i]);
        advice.set_advisevalue(advised[i]);
    }
    AdviseController::getInstance()->setData(reply);
}

constexpr int kGalleryKeep = 400000000;
constexpr int kKeepType = 400000;

/// Whether the pages put in a Keep of their own: a gallery run on a signed-in city measures that city's Keep.
bool& keepStoodIn()
{
    static bool stoodIn = false;
    return stoodIn;
}

/// A Keep of level 14 for the advice to measure when the city has none, and the main quest that the advisor
/// recommends with it.
void standInCity()
{
    auto& buildings = WorldData::shared()->buildings;
    if (FunctionBuildingController::getInstance()->getMaxLvByBuildingType(kKeepType) < 0 &&
        !buildings.contains(kGalleryKeep)) {
        BuildDataInfoFun keep(RegionalController::shared()->DBXMLManager()->getDictByKey("400014"));
        keep.itemId = kGalleryKeep;
        keep.state = 0;
        buildings.emplace(kGalleryKeep, keep);
        keepStoodIn() = true;
    }

    ExTaskInfo task;
    task.set_taskid(2100104);
    task.set_taskstate(1);
    task.set_tasknum(12);
    engine::Dictionary* entry = engine::Dictionary::create();
    TaskReceive::makeExTaskInfoDic(entry, task);
    engine::Array* log = engine::Array::create();
    log->addObject(entry);
    QuestNewManager::purgeMissionData();
    QuestNewManager::getInstance()->initMission(log);
}

/// The stand-in city goes with the page, so that no later picture finds it.
void closeAdvisor(Driver& driver)
{
    leavePageFrame(driver);
    if (keepStoodIn()) {
        WorldData::shared()->buildings.erase(kGalleryKeep);
        keepStoodIn() = false;
    }
    QuestNewManager::purgeMissionData();
}

void openAdvisor(int detail)
{
    standInCity();
    PopupWindowManager::getInstance()->addPopupInView(AdviseWindow::create(), true, false, false);
    standInAdvice();
    if (detail > 0) {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            AdviseWindowCell::kDetailNotice, engine::Integer::create(detail));
    }
}

void openBatch(int item, int needed)
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    tools->addItems(200401, 3, "");
    tools->addItems(BatchPayItemWindow::kShellItem, 1250, "");
    PopupWindowManager::getInstance()->addPopupInView(BatchPayItemWindow::create(item, needed, "", ""), true, false,
                                                      false);
}

RV_GALLERY_ENTRY({
    .name = "advise/AdviseWindow",
    .className = "AdviseWindow",
    .show = opensInPageFrame([] { openAdvisor(0); }, "AdviseWindowCell"),
    .close = closeAdvisor,
});

RV_GALLERY_ENTRY({
    .name = "advise/AdviseWindowBattle",
    .className = "AdviseDetailBattle",
    .show = opensInPageFrame([] { openAdvisor(kAdviseBattle); }, "RadarChart"),
    .close = closeAdvisor,
});

RV_GALLERY_ENTRY({
    .name = "advise/AdviseWindowDevelop",
    .className = "AdviseDetailDevelop",
    .show = opensInPageFrame([] { openAdvisor(kAdviseDevelop); }, "ProgressBarAndButton"),
    .close = closeAdvisor,
});

RV_GALLERY_ENTRY({
    .name = "advise/AdviseWindowMarch",
    .className = "AdviseDetailMarch",
    .show = opensInPageFrame([] { openAdvisor(kAdviseMarch); }, "IconAndButton"),
    .close = closeAdvisor,
});

RV_GALLERY_ENTRY({
    .name = "items/BatchPayItemWindow",
    .className = "BatchPayItemWindow",
    .show = opensInPageFrame([] { openBatch(200401, 10); }, "BatchItemCell"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "items/BatchPayItemWindowShells",
    .className = "BatchPayItemWindow",
    .show = opensInPageFrame([] { openBatch(BatchPayItemWindow::kShellItem, 0); }, "BatchPayItemWindow/m_nameLabel"),
    .close = leavePageFrame,
});

} // namespace
} // namespace host
