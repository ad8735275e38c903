// Moving the player's city: the requests that relocate it and the intake of a confirmed move.
#include "scene/world/GlobalPlatScene.h"

#include "scene/world/DynamicTilePlat.h"

#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolNewManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/EnemysDataController.h"
#include "controller/world/TroopRewardController.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

/// The relocation item that may not be used while marches are out or enemies approach.
constexpr int kGuardedRelocationItem = 200001;
// The request carries its item as text, so these two are compared as strings.
constexpr const char* kGuardedRelocationText = "200001";
constexpr const char* kRelocationItemText = "200002";
/// Incoming march kinds that forbid the guarded item.
constexpr int32_t kThreateningKinds[] = {1, 8, 2, 64, 4};
constexpr float kTipSeconds = 7;

// Takes a language key, not finished text.
void showTip(const char* key)
{
    RVUsualMeths::flyTip("", "", langText(key), kTipSeconds, 0.0F, false, std::numeric_limits<int>::max());
}

} // namespace

// Checks the guarded item's conditions, notes the kind of move and sends the request. Nothing on
// the map changes here; the city's new place is taken over by settleCityMove or moveCtiyCallback.
void GlobalPlatScene::doAfterCityMove(engine::Dictionary* request)
{
    if (!request) {
        return;
    }
    const int32_t index = request->valueForKey("point").intValue();
    const std::string goods = request->valueForKey("goodsId").getCString();
    const auto& tools = ToolNewManager::getInstance()->toolInfoMap;
    // The checks apply when the item table knows the guarded item and its id text equals the
    // requested one; other items skip them.
    if (const auto guarded = tools.find(kGuardedRelocationItem);
        guarded != tools.end() && guarded->second.idText == goods) {
        // One march out is enough to refuse, and nothing is sent.
        if (WorldNewManager::getInstance()->getCurrentParadeCount() >= 1) {
            showTip("200185");
            return;
        }
        // Only the last recorded kind is compared, not the whole list of enemies.
        const int32_t threat = EnemysDataController::getInstance()->lastKind;
        if (std::find(std::begin(kThreateningKinds), std::end(kThreateningKinds), threat) !=
            std::end(kThreateningKinds)) {
            showTip("200186");
            return;
        }
    }
    // Set before the request goes out, so the kind of move is known by the time an answer arrives.
    // Other items leave the earlier value in place.
    if (goods == kGuardedRelocationText) {
        ToolNewManager::getInstance()->setCityMoveTypeHandle(kCityMoveItem200001);
    } else if (goods == kRelocationItemText) {
        ToolNewManager::getInstance()->setCityMoveTypeHandle(kCityMoveItem200002);
    }
    DceWorldOpt message;
    message.set_type(WorldOp::RelocateWithItem);
    message.set_gridid(index);
    // Text that does not start with a number becomes 0.
    message.set_itemid(std::atoi(goods.c_str()));
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, message, true);
}

// Moves the city to the kingdom being viewed, paid with gold or with an item. The guarded item's
// checks of doAfterCityMove are not made here.
void GlobalPlatScene::doAfterCrossCityMove(engine::Dictionary* request)
{
    if (!request) {
        return;
    }
    const int32_t index = request->valueForKey("point").intValue();
    const std::string goods = request->valueForKey("goodsId").getCString();
    const bool gold = request->valueForKey("useGold").boolValue();
    DceWorldOpt message;
    message.set_type(gold ? WorldOp::CrossRelocateWithGold : WorldOp::CrossRelocateWithItem);
    message.set_gridid(index);
    message.set_serverid(WorldData::shared()->playerInfo.viewServerId);
    // A move paid with gold names no item, so the field stays unset.
    if (!gold) {
        message.set_itemid(std::atoi(goods.c_str()));
    }
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, message, true);
    // The map stays still until the answer: success leaves for the new kingdom, a refusal unlocks it.
    relocationLocked = true;
    if (sightDock) {
        sightDock->movesLocked = true;
    }
    setTapLocked(true);
}

namespace {

/// The troop reward's march while it is on its way home; null otherwise.
TroopRewardMarchInfo* marchingReward()
{
    TroopRewardController* rewards = TroopRewardController::getInstance();
    // The controller and the march are tested before the state is read. The pointer handed back
    // stays owned by the controller, so use it at once and do not keep it.
    if (rewards && rewards->rewardMarch && rewards->rewardMarch->getTroopRewardState() == TroopRewardState::Marching) {
        return rewards->rewardMarch.get();
    }
    return nullptr;
}

} // namespace

// Updates the data alone: enemies, own position and the reward march's target. The view is not
// moved, which is the difference from moveCtiyCallback.
void GlobalPlatScene::settleCityMove(int32_t index)
{
    EnemysDataController::getInstance()->enemies.clear();
    WorldNewManager::getInstance()->selfPoint = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(index));
    if (TroopRewardMarchInfo* march = marchingReward()) {
        march->targetIndex = index;
        march->arrivalState = -1;
    }
}

// Takes over a new city position and, if the world scene is showing, brings the view there too.
void GlobalPlatScene::moveCtiyCallback(engine::String* index)
{
    EnemysDataController::getInstance()->enemies.clear();
    // A missing index is treated as 0.
    const int32_t target = index ? index->intValue() : 0;
    WorldNewManager* world = WorldNewManager::getInstance();
    world->selfPoint = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(target));
    // In another scene the new position is merely stored, with no scrolling.
    if (SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kWorld) {
        homeMapPoint = DynamicTilePlat::getWinPtByNewViewPt(world->selfPoint);
        gotoTilePtInPlat(world->selfPoint, false, 0.5F, true);
    }
    if (TroopRewardMarchInfo* reward = marchingReward()) {
        TroopRewardMarchInfo& march = *reward;
        // The new target is in place before both refreshes. arrivalState is reset between them, so
        // the first call is made with the old state and the second with -1.
        march.targetIndex = target;
        refreshMarchTarget(march, WorldNewManager::getTime(), 999999);
        march.arrivalState = -1;
        refreshMarchTarget(march, WorldNewManager::getTime(), 0);
    }
}
