// The advisor with its three rows counted up, with each kind's detail page open, and the batch purchase of a needed
// item and of the turret's shells.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/quest/AdviseController.h"
#include "controller/scene/PopupWindowManager.h"
#include "view/popup/advise/AdviseWindow.h"
#include "view/popup/items/BatchPayItemWindow.h"

#include "DseAdvise.pb.h"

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

void openAdvisor(int detail)
{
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
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "advise/AdviseWindowBattle",
    .className = "AdviseDetailBattle",
    .show = opensInPageFrame([] { openAdvisor(kAdviseBattle); }, "RadarChart"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "advise/AdviseWindowDevelop",
    .className = "AdviseDetailDevelop",
    .show = opensInPageFrame([] { openAdvisor(kAdviseDevelop); }, "ProgressBarAndButton"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "advise/AdviseWindowMarch",
    .className = "AdviseDetailMarch",
    .show = opensInPageFrame([] { openAdvisor(kAdviseMarch); }, "IconAndButton"),
    .close = leavePageFrame,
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
