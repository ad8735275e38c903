/*
 * Switches the root scene between loading, splash, city, world map and battle. The main path
 * starts in gotoSceneById, which turns away unusable requests and then either swaps at once or
 * hands the request to a ScenePassage. A swap is clearLastScene followed by doInitScene; that
 * order matters, because clearing acts on the first child of the scene level. Each layer's tag
 * carries its scene id and two flags, so clearing learns from the layer itself how to remove it
 * and which resources to release.
 */
#include "controller/scene/SceneNewManager.h"
#include "view/hud/UIMainScence.h"

#include "controller/scene/PopupWindowManager.h"
#include "scene/battle/FightFieldView.h"
#include "scene/cropscene/MainCityScene.h"
#include "scene/loading/RVLoadScene.h"
#include "scene/splash/SplashScene.h"
#include "view/transition/ScenePassage.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "controller/world/WorldNewManager.h"
#include "scene/world/CityCrashView.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

/// The tag of the HUD on its level: its scene id with the clean-up bit.
constexpr int kHudTag = scene_id::kHud + SceneNewManager::kCleanupTagStep;
/// The argument that asks for the battle without the cloud.
constexpr int kDirectBattle = 1;

void post(std::string_view name)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name);
}

/// The layer of a scene id, or null for an id that names none (or a scene not written yet).
engine::Layer* buildScene(int sceneId, int arg)
{
    switch (sceneId) {
    case scene_id::kLoading:
        return RVLoadScene::create();
    case scene_id::kCity:
    case scene_id::kCityAgain:
        return MainCityScene::create();
    // World is the one scene here that reads the argument; the others ignore it.
    case scene_id::kWorld:
        // A city index centres the map on that city; -1 on the player's own.
        return GlobalPlatScene::create(arg == -1 ? engine::Vec2(-1, -1)
                                                 : WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(arg)));
    case scene_id::kBattleView:
        return FightFieldView::create();
    case scene_id::kSplash:
        return SplashScene::create();
    default:
        return nullptr;
    }
}

} // namespace

SceneNewManager* SceneNewManager::getInstance()
{
    static SceneNewManager instance;
    return &instance;
}

engine::Node* SceneNewManager::getNodeByLevel(int level) const
{
    return m_root ? m_root->getChildByTag(level) : nullptr;
}

engine::Layer* SceneNewManager::getCurrentLayerByLevel(int level) const
{
    engine::Node* levelNode = getNodeByLevel(level);
    if (!levelNode) {
        return nullptr;
    }
    // Asking about an empty level changes it: the new layer becomes its first child, so the next
    // call returns that same layer.
    if (levelNode->getChildren().empty()) {
        engine::Layer* layer = engine::Layer::create();
        levelNode->addChild(layer);
        return layer;
    }
    return dynamic_cast<engine::Layer*>(levelNode->getChildren().front());
}

// The flags sit above the id as thousands, so ids must stay below 1000. The city (1) with both
// flags gets 1 + 1000 + 2000 = 3001, and the world map (11) with clean-up alone gets 2011.
void SceneNewManager::setLayerTag(engine::Node* layer, int sceneId, bool keep, bool cleanup)
{
    layer->setTag(sceneId + kKeepTagStep * int(keep) + kCleanupTagStep * int(cleanup));
}

// Undoes setLayerTag by testing the largest offset first: 3001 gives 1, 2011 gives 11, 1013 gives
// 13, and a tag below 1000 is the id itself. Testing for 2000 first would turn 3001 into 1001.
int SceneNewManager::getSceneIdByTag(int tag)
{
    if (tag >= kKeepTagStep + kCleanupTagStep) {
        return tag - kKeepTagStep - kCleanupTagStep;
    }
    if (tag >= kCleanupTagStep) {
        return tag - kCleanupTagStep;
    }
    if (tag < kKeepTagStep) {
        return tag;
    }
    return tag - kKeepTagStep;
}

// The keep flag is set in two separate bands, 1000 to 1999 and from 3000 up; the band between them
// means clean-up alone.
bool SceneNewManager::shouldSaveSceneByTag(int tag)
{
    return (tag >= kKeepTagStep && tag < kCleanupTagStep) || tag >= kKeepTagStep + kCleanupTagStep;
}

// Must list the same ids as buildScene, since gotoSceneById relies on it before anything is torn
// down.
bool SceneNewManager::isSceneId(int sceneId)
{
    switch (sceneId) {
    case scene_id::kLoading:
    case scene_id::kCity:
    case scene_id::kCityAgain:
    case scene_id::kWorld:
    case scene_id::kBattleView:
    case scene_id::kSplash:
        return true;
    default:
        return false;
    }
}

void SceneNewManager::clearLayerByLevelAndSceneId(int level, int sceneId)
{
    engine::Layer* layer = getCurrentLayerByLevel(level);
    if (layer && getSceneIdByTag(layer->getTag()) == sceneId) {
        getNodeByLevel(level)->removeAllChildrenWithCleanup(true);
    }
}

void SceneNewManager::addGUI()
{
    engine::Node* hudLevel = getNodeByLevel(scene_level::kHud);
    // The search is by tag, so a second call finds the HUD already in place and does nothing.
    if (!hudLevel || hudLevel->getChildByTag(kHudTag)) {
        return;
    }
    // A node can have one parent only, so a HUD that already hangs somewhere is left there.
    if (UIMainScence* hud = UIMainScence::getInstance(); hud && !hud->getParent()) {
        hudLevel->addChild(hud, 0, kHudTag);
    }
}

void SceneNewManager::removeGUI()
{
    // The HUD's tag is 6 + 2000 = 2006, which decodes to its scene id, so the level is emptied
    // only when the HUD is its first child.
    clearLayerByLevelAndSceneId(scene_level::kHud, scene_id::kHud);
    UIMainScence::purgeData();
}

void SceneNewManager::clearLastScene(int newSceneId)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    post("city_gcmreward_update");
    // The level is read directly because getCurrentLayerByLevel would add a layer to an empty one.
    engine::Node* sceneLevel = getNodeByLevel(scene_level::kScene);
    if (!sceneLevel || sceneLevel->getChildren().empty()) {
        return;
    }
    auto* layer = dynamic_cast<engine::Layer*>(sceneLevel->getChildren().front());
    if (!layer) {
        return;
    }
    // The tag is copied before the removal, which may free the layer.
    const int tag = layer->getTag();
    layer->removeFromParentAndCleanup(shouldCleanUpSceneByTag(tag));
    const int oldSceneId = getSceneIdByTag(tag);
    // Resources go only after the layer that used them has left the tree.
    RVReloadRes::release_resource_by_scene_id(oldSceneId, nullptr);
    if (oldSceneId == scene_id::kBattle) {
        RVReloadRes::load_common_resource();
        addGUI();
    } else if (newSceneId == scene_id::kBattle) {
        RVReloadRes::release_common_resource_for_battle();
    }
}

bool SceneNewManager::doInitScene(int sceneId, bool keep, bool cleanup, bool fromPassage, int arg)
{
    // Loaded before the layer is built, so that its construction can already use them.
    RVReloadRes::load_resource_by_sceneId(sceneId, nullptr);
    engine::Layer* layer = buildScene(sceneId, arg);
    engine::Node* sceneLevel = getNodeByLevel(scene_level::kScene);
    // On failure the current scene id stays as it was and neither message is sent.
    if (!layer || !sceneLevel) {
        return false;
    }
    setLayerTag(layer, sceneId, keep, cleanup);
    // Set before the layer is added, so code that runs as it enters already reads the new id.
    m_currentSceneId = sceneId;
    sceneLevel->addChild(layer);
    post("rvmsgSceneChangeFinish");
    post("scene_changed");
    return true;
}

void SceneNewManager::gotoSceneById(int sceneId, bool keep, bool cleanup, int arg)
{
    // An id without a scene would leave the cloud closed over an empty level, and every later switch refused.
    if (!isSceneId(sceneId)) {
        return;
    }
    const bool battle = sceneId == scene_id::kBattleView;
    if (battle) {
        removeGUI();
    } else if (sceneId == m_currentSceneId) {
        // Asking for the scene on show does nothing. The id kCityAgain differs from kCity, so it
        // passes this test while the city shows and can build the city afresh.
        return;
    }
    if (battle && arg == kDirectBattle) {
        clearLastScene(sceneId);
        doInitScene(sceneId, keep, cleanup, false, -1);
        post("scene_changed");
        return;
    }
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    if (running && running->getPositionY() != 0) {
        // The on-screen keyboard pushed the scene up: this request only puts it back.
        running->setPositionY(0);
        // The switch itself is dropped, not postponed; the caller has to ask again.
        return;
    }
    bool animated = false;
    switch (sceneId) {
    case scene_id::kLoading:
        animated = false;
        break;
    case scene_id::kCity:
    case scene_id::kWorld:
        // Leaving the loading scene for the city or the map is not animated, while going between
        // city and map is.
        animated = m_currentSceneId != scene_id::kLoading;
        break;
    case scene_id::kCityAgain:
        animated = true;
        break;
    default:
        return;
    }
    if (ScenePassage* passage = ScenePassage::createTransition(sceneId, keep, cleanup, animated, arg)) {
        passage->start();
    }
}

void SceneNewManager::gotoSplash(engine::Ref* sender)
{
    doInitScene(scene_id::kSplash, false, false, true, -1);
}

void SceneNewManager::gotoLoading(engine::Ref* sender)
{
    // A destroyed city's notice lies over the running scene, not in a scene's layer: it goes with the session.
    CityCrashView::removeShown();
    // Clears first, as doInitScene only adds a layer and would leave the old one beneath it.
    clearLastScene(scene_id::kLoading);
    doInitScene(scene_id::kLoading, false, true, true, -1);
}

// The amount is dropped, not queued, when another scene is current.
void SceneNewManager::onFlyOutPut(int type, int amount)
{
    if (m_currentSceneId == scene_id::kCity) {
        if (MainCityScene* city = MainCityScene::current()) {
            city->doFlyOutPut(type, amount, -1);
        }
    }
}

// Holds one request: a later call replaces the point, and a false flag cancels what was waiting.
void SceneNewManager::setPopupSmallWindow(const engine::Vec2& point, bool flag)
{
    m_smallWindowPoint = point;
    m_smallWindowRequested = flag;
}

void SceneNewManager::showPopupSmallWindow()
{
    if (!m_smallWindowRequested) {
        return;
    }
    // Without the world map the request waits for it: the map's data refresh asks again.
    GlobalPlatScene* world = GlobalPlatScene::instance();
    if (!world) {
        return;
    }
    const uint32_t index = world->GetRealIndexByIndex(WorldNewManager::getCityIndexByCityPos(m_smallWindowPoint));
    // Cleared before the panel opens, so a later map refresh does not open it a second time.
    m_smallWindowRequested = false;
    world->doTilePanelOpen(index, false);
}
