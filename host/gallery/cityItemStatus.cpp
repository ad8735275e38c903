// The item status page, in its page frame, with the shield row running and both effect-state rows.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/city/ToolNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "view/popup/city/ItemStatusWindow.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace host {
namespace {

/// The statuses as the reply would leave them, then the page; the page frame's own making ends before it, as every
/// page's in its frame does.
void openStatuses()
{
    WorldData* world = WorldData::shared();
    const double now = world->getWorldTime();
    world->effectStateTimes[item_status::kFirstEffectState] = now + 3600;
    world->effectStateTimes[item_status::kSecondEffectState] = now + 600;
    const auto server = static_cast<long>(WorldNewManager::getTime());
    // Status times as the reply brings them: the shield, and the two effect states' rows (kinds 15 and 16).
    const struct {
        int kind;
        long started;
        long left;
    } running[] = {{1, 3600, 7200}, {15, 600, 3600}, {16, 1800, 600}};
    for (const auto& status : running) {
        auto* times = engine::Dictionary::create();
        times->setObject(engine::String::createWithFormat("%ld", server - status.started), "startTime");
        times->setObject(engine::String::createWithFormat("%ld", server + status.left), "endTime");
        ToolNewManager::getInstance()->stateToolStatus[status.kind] = times;
    }
    ItemStatusWindow* window = ItemStatusWindow::create();
    PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
    // The page has no signed-in player to answer its status request: the times above stand in for the reply.
    window->updateInfo(nullptr);
}

void closeAll(Driver& driver)
{
    WorldData::shared()->effectStateTimes.clear();
    ToolNewManager::getInstance()->stateToolStatus.clear();
    leavePageFrame(driver);
}

RV_GALLERY_ENTRY({
    .name = "city/ItemStatusWindow",
    .className = "ItemStatusWindow",
    .show = opensInPageFrame(openStatuses, "ItemStatusTypeCell"),
    .close = closeAll,
});

} // namespace
} // namespace host
