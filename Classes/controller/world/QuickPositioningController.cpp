/*
 * Asks the server for the nearest tile of a target type and level, then leads the player to it in
 * two stages. A search shows the waiting panel and sends the request; the reply notice removes the
 * panel, keeps the tile index in foundIndex and moves the map. The next map refresh notice opens
 * that tile's panel and clears the index. Beside this stands the single holder of the officer
 * list, which can be destroyed and made again.
 */
#include "controller/world/QuickPositioningController.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "net/NetManager.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/YesNoPanel.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <memory>

namespace {

/// The search target type of each resource kind passed to `findRes`.
constexpr std::pair<int32_t, int32_t> kResourceTargets[] = {{1, 2}, {2, 3}, {3, 1}};

int32_t integerAt(const engine::Dictionary* dict, std::string_view key)
{
    if (const auto* number = dict->objectAs<engine::Integer>(key)) {
        return number->getValue();
    }
    return dict->valueForKey(key).intValue();
}

} // namespace

QuickPositioningController* QuickPositioningController::getInstance()
{
    static QuickPositioningController* instance = new QuickPositioningController();
    return instance;
}

QuickPositioningController::QuickPositioningController()
{
    // Both handlers are registered here, so replies and map refreshes are heard only once
    // getInstance has made the object.
    RVNotificationObserverManager* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->addObserver(this, &QuickPositioningController::onSearchResult, kSearchResultNotice);
    bus->addObserver(this, &QuickPositioningController::onWorldMapRefresh, kMapRefreshNotice);
}

QuickPositioningController::~QuickPositioningController()
{
    RVNotificationObserverManager* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->removeObserver(this, kSearchResultNotice);
    bus->removeObserver(this, kMapRefreshNotice);
}

void QuickPositioningController::findRes(int32_t kind, int32_t level)
{
    // The kind is not the target type: kind 1 is sent as type 2, kind 2 as 3 and kind 3 as 1. An
    // unlisted kind ends the loop without a request or a waiting panel.
    for (const auto& [resourceKind, targetType] : kResourceTargets) {
        if (resourceKind == kind) {
            search(targetType, level);
            return;
        }
    }
}

void QuickPositioningController::findMonster(int32_t level)
{
    search(kMonsterTarget, level);
}

void QuickPositioningController::search(int32_t targetType, int32_t level)
{
    // The panel stays up until onSearchResult removes it, which happens before the reply is
    // examined, so a failed search takes it down too.
    MainManagerController::getInstance()->showWaitingPanel();
    DceWorldOpt request;
    request.set_type(WorldOp::FindNearest);
    request.set_searchtartype(targetType);
    request.set_searchtarlv(level);
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
}

void QuickPositioningController::onSearchResult(engine::Ref* reply)
{
    MainManagerController::getInstance()->removeWaitingPanel();
    const auto* dict = dynamic_cast<engine::Dictionary*>(reply);
    if (!dict || integerAt(dict, "ret") != 0) {
        YesNoPanel::showYesPanel(RegionalController::shared()->getLangForKey("211056"));
        return;
    }
    // The map can only move while it is shown; a reply that finds no map leaves nothing pending.
    if (SceneNewManager::getInstance()->getCurrentSceneId() != scene_id::kWorld) {
        return;
    }
    // Stored before the map moves, so a refresh notice posted during the move already finds the
    // index.
    foundIndex = integerAt(dict, "gridId");
    const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(foundIndex));
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        scene->gotoTilePtInPlat(tile, true, 1.0F, false);
    }
}

void QuickPositioningController::onWorldMapRefresh(engine::Ref* /*object*/)
{
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    if (foundIndex > 0 && scene) {
        scene->doTilePanelOpen(static_cast<uint32_t>(foundIndex), true);
    }
    // Cleared on every refresh, even when no scene exists, so one search opens its panel at most
    // once and a later refresh does not bring back an old tile.
    foundIndex = 0;
}

// --- KingOfficerControl ----------------------------------------------------------------------------------------------

namespace {
std::unique_ptr<KingOfficerControl>& officerHolder()
{
    static std::unique_ptr<KingOfficerControl> holder;
    return holder;
}
} // namespace

KingOfficerControl::KingOfficerControl() : officers(engine::Array::create()) {}

KingOfficerControl* KingOfficerControl::getInstance()
{
    std::unique_ptr<KingOfficerControl>& holder = officerHolder();
    if (!holder) {
        holder.reset(new KingOfficerControl());
    }
    return holder.get();
}

void KingOfficerControl::DestroyInstance()
{
    // Deletes the object at once: a pointer taken from getInstance earlier must not be used
    // afterwards.
    officerHolder().reset();
}

void KingOfficerControl::reset()
{
    if (officers) {
        // Emptying keeps the same array, so a caller that still holds it from getOfficers sees the
        // change.
        officers->removeAllObjects();
    } else {
        officers = engine::Array::create();
    }
}
