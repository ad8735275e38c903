// The item status page with the shield row running and both effect-state rows.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/city/ToolNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "view/popup/ItemStatusWindow.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace host {
namespace {

// Seeds the shared managers with running timers, opens the status page over them and reports
// success once a status row is found. The order matters: the effect times and the shield are in
// place before the window is created and told to update, since no server reply fills them in.
// Closing empties both maps again.
bool showStatuses(Driver& driver, std::string* why)
{
    if (!showRootScene(driver, why)) {
        return false;
    }
    WorldData* world = WorldData::shared();
    const double now = world->getWorldTime();
    world->effectStateTimes[item_status::kFirstEffectState] = now + 3600;
    world->effectStateTimes[item_status::kSecondEffectState] = now + 600;
    auto* shield = engine::Dictionary::create();
    // The shield's times come from WorldNewManager's clock and are stored as text: from 3600
    // before now to 7200 after, so a third of its 10800 has run.
    const auto server = static_cast<long>(WorldNewManager::getTime());
    shield->setObject(engine::String::createWithFormat("%ld", server - 3600), "startTime");
    shield->setObject(engine::String::createWithFormat("%ld", server + 7200), "endTime");
    ToolNewManager::getInstance()->stateToolStatus[1] = shield;
    ItemStatusWindow* window = ItemStatusWindow::create();
    PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
    // The page has no signed-in player to answer its status request: the times above stand in for the reply.
    window->updateInfo(nullptr);
    if (driver.waitFor("ItemStatusTypeCell", 3)) {
        return true;
    }
    if (why) {
        *why = "no status row is shown";
    }
    return false;
}

// Both maps are emptied whole, not just the keys set above, so entries from elsewhere go too.
void closeAll(Driver& driver)
{
    WorldData::shared()->effectStateTimes.clear();
    ToolNewManager::getInstance()->stateToolStatus.clear();
    leaveRootScene(driver);
}

RV_GALLERY_ENTRY({
    .name = "itemstatus/ItemStatusWindow",
    .className = "ItemStatusWindow",
    .show = showStatuses,
    .close = closeAll,
});

} // namespace
} // namespace host
