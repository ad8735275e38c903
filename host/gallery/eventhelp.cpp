// The help of a ranked event that starts in a day, an hour, a minute and a second; and the two windows of an event's
// package views, which stay closed while no package supplies a view.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/scene/PopupWindowManager.h"
#include "model/MovementEventObj.h"
#include "model/WorldData.h"
#include "view/popup/movement/ActivityRwdView.h"
#include "view/popup/movement/MovementFirstShowWindow.h"

#include <string>

namespace host {
namespace {

constexpr int32_t kUntilStart = 86400 + 3600 + 60 + 1;
constexpr int32_t kRunsFor = 7 * 86400;
constexpr int32_t kPackagePanel = 6;

MovementEventObj* comingEvent()
{
    MovementEventObj* event = MovementEventObj::create();
    event->id = "700002";
    event->typePanel = 1;
    event->startTime = WorldData::shared()->getWorldTime() + kUntilStart;
    event->endTime = event->startTime + kRunsFor;
    return event;
}

void closeAll(Driver& driver)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    leaveRootScene(driver);
}

/// The package windows open nothing: the root scene stays as it was.
bool staysClosed(Driver& driver, std::string* why, bool reward)
{
    if (!showRootScene(driver, why)) {
        return false;
    }
    MovementEventObj* event = comingEvent();
    event->typePanel = kPackagePanel;
    const bool opened = reward ? ActivityRwdView::create(event) != nullptr : MovementDetailWindow::create(event) != nullptr;
    if (opened && why) {
        *why = "a package window opened without a package view";
    }
    driver.frame();
    return !opened;
}

RV_GALLERY_ENTRY({
    .name = "eventhelp/MovementFirstShowWindow",
    .className = "MovementFirstShowWindow",
    .show = opensOnRoot(
        [] {
            PopupWindowManager::getInstance()->addPopupView(MovementFirstShowWindow::create(comingEvent()), false,
                                                            true, nullptr);
        },
        "MovementFirstShowWindow/m_closeBtn"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "eventhelp/ActivityRwdView",
    .className = "ActivityRwdView",
    .show = [](Driver& driver, std::string* why) { return staysClosed(driver, why, true); },
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "eventhelp/MovementDetailWindow",
    .className = "MovementDetailWindow",
    .show = [](Driver& driver, std::string* why) { return staysClosed(driver, why, false); },
    .close = closeAll,
});

} // namespace
} // namespace host
