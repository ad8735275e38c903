// The scene's life: creation with its layer stack, entering and leaving the stage, the frame, the HUD coupling,
// the cover over another kingdom's map and leaving the world.
#include "scene/world/GlobalPlatScene.h"

#include "controller/guide/InstructController.h"
#include "controller/guide/PopupGuideControl.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/TimeUpMarchProcesser.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldCityInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/DynamicTilePlat.h"
#include "view/hud/UIMainScence.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/TextBatch.h"
#include "Ext/RVDevice.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"

#include <cmath>
#include <string>
#include <vector>

namespace {
/// At most one world scene exists at a time; it registers itself here.
GlobalPlatScene* s_instance = nullptr;
// Raised before it is stored, so the first scene is number 1, and a later scene never shares a
// number with an earlier one even if it happens to be allocated at the same address.
uint64_t s_generations = 0;

constexpr int kGuiNodeTag = 453567;
constexpr int kFollowPanelTag = 453568;
constexpr int kGuiLevel = 7;
constexpr int kCoverLevel = 1;
constexpr unsigned kBatchCapacity = 448;
constexpr int kTouchPriority = 3;
constexpr float kArrowBottom = 105;
// Height the direction arrow must leave free at the top while the HUD is shown. In a window 1136
// high its area ends at 1136 - 157 = 979, and at 1136 - 60 = 1076 once the HUD is hidden.
constexpr float kArrowTop = 75 + 82;
constexpr float kArrowTopWithoutHud = 60;
/// Labels stay shown within one tile of the window's edges.
constexpr float kCullMarginX = 256;
constexpr float kCullMarginY = 144;
constexpr int kCommonSheet = 520;
/// Throne timers longer than five days stay blank.
constexpr int kLongestThroneTimer = 432000;
// Seconds left on the throne timer at which its times are asked for again. It is negative, so the
// request goes out only when the stored time is at least two whole seconds past.
constexpr int kThroneTimerRefetch = -2;
constexpr uint8_t kCoverAlpha = 80;
/// The map items that a monster tile carries.
constexpr BatchTagType kMonsterItem = 17;
constexpr BatchTagType kMonsterMarkItem = 23;

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

engine::Size winSize()
{
    return engine::Director::getInstance().getWinSize();
}

// Has to run before the layer stack is built, because `makeBatch` finds its textures by looking up
// frames of loaded sheets. Each sheet switched on here is switched off by the clean-up function
// set in `init`, so the two lists must stay in step.
void loadSheets()
{
    RVReloadRes::do_resource_by_Monster_name("kexue1", true);
    RVReloadRes::do_resource_by_Monster_name("langren", true);
    RVReloadRes::do_resource_by_war_name("soldier", true);
    RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, true);
}

void sendWorldOpt(int32_t type)
{
    DceWorldOpt request;
    request.set_type(type);
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
}
} // namespace

GlobalPlatScene* GlobalPlatScene::instance()
{
    return s_instance;
}

void GlobalPlatScene::setInstance(GlobalPlatScene* scene)
{
    s_instance = scene;
}

// The children go while the pointer is still set, so code that runs during their removal can still
// reach the scene through `instance`. The scene itself is not deleted here; this only empties and
// unregisters it.
void GlobalPlatScene::clearInstance()
{
    if (s_instance) {
        s_instance->removeAllChildren();
    }
    s_instance = nullptr;
}

// The start position is ignored when a scene is already registered. If `init` fails, deleting the
// scene also unregisters it, since the constructor had registered it before `init` ran.
GlobalPlatScene* GlobalPlatScene::create(const engine::Vec2& start)
{
    if (s_instance) {
        return s_instance;
    }
    auto* scene = new GlobalPlatScene();
    if (scene->init(start)) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

// `tileCache` is a reference to the manager's records, not a copy: the manager and the scene see
// the same tiles, and the records outlive the scene. Registering here rather than after `init`
// lets code called during `init` find the scene through `instance`.
GlobalPlatScene::GlobalPlatScene() : tileCache(WorldNewManager::getInstance()->tileRecords)
{
    generation = ++s_generations;
    setInstance(this);
}

// The test keeps a scene that is destroyed late from unregistering another one that was set in the
// meantime.
GlobalPlatScene::~GlobalPlatScene()
{
    if (s_instance == this) {
        clearInstance();
    }
}

// Builds the scene in an order its steps depend on: the sheets, the tile map, the layers hung on
// that map, the dock that moves it, and then the jump to the start position. It answers false when
// the base layer or the tile map cannot be made, and `create` then deletes the scene.
bool GlobalPlatScene::init(const engine::Vec2& start)
{
    if (!engine::Layer::init()) {
        return false;
    }
    sendWorldOpt(WorldOp::Enter);
    loadSheets();
    // Run at the clean-up, or else after the scene's own destruction.
    setCleanupFunction([] {
        // The function captures nothing, not even the scene, because it may run when the scene no
        // longer exists.
        RVReloadRes::release_resource_by_scene_id(scene_id::kWorld, nullptr);
        RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, false);
        RVReloadRes::do_resource_by_war_name("soldier", false);
        RVReloadRes::do_resource_by_Monster_name("kexue1", false);
        RVReloadRes::do_resource_by_Monster_name("langren", false);
    });

    WorldNewManager* world = WorldNewManager::getInstance();
    tileTapLocked = false;
    // Empties the scene's own `tileCache` too, which refers to these records, so no tile of an
    // earlier visit is taken as loaded.
    world->tileRecords.clear();
    world->sceneActive = true;
    TimeUpMarchProcesser::getInstance()->resetReDoTimet();

    openPanels = engine::Array::create();
    effectZ = 0;
    creationPending = false;
    needOpenInfoView = false;
    resetPending = false;
    followMarch = false;
    followMarchId.clear();
    troopInfoPanel = nullptr;

    const engine::Size win = winSize();
    halfWinSize = engine::Size(win.width / 2, win.height / 2);
    engine::Vec2 startPosition = world->selfPoint;
    // One coordinate other than -1 is enough to count as a given start: (-1, 5) is used as it
    // stands, and only (-1, -1) falls back on the player's city.
    if (start.x != -1 || start.y != -1) {
        startPosition = start;
    }
    tileMap = DynamicTilePlat::create("map.tmx", DynamicTilePlat::getTilePtByNewViewPt(startPosition));
    if (!tileMap) {
        return false;
    }
    addChild(tileMap);
    // Needs the tile map, which becomes the parent of most layers. It also makes `coverNode`,
    // without which `doAddCover` on the next line would return without doing anything.
    buildLayerStack();
    doAddCover();

    sightDock = JXSightDock::create();
    sightDock->setWindowPortTarget(tileMap);
    sightDock->setWindowsSize(static_cast<int32_t>(world_map::kMapWidth), static_cast<int32_t>(world_map::kMapHeight));
    sightDock->setWorldBound(engine::Rect(0, 0, 192512, 216000));
    sightDock->setTouchDelegate(this);
    const bool tablet = RVDevice::getTargetPlatform() == RVDevice::getTargetPlatformName(RVDevice::kIPad) ||
                        RVUsualMeths::isAdriodPad();
    sightDock->setZoomLimitationMax(tablet ? 1.1F : 1.5F);
    sightDock->setZoomLimitationMin(tablet ? 0.4F : 0.5F);
    tileMap->setScale(tablet ? 0.6F : 0.75F);
    // The dock keeps its own zoom value, so it is told the scale just given to the map: 0.6 on a
    // tablet, 0.75 elsewhere, both inside the limits set above.
    sightDock->setCurZoomScale(tileMap->getScale());
    sightDock->maxGlideSpeedX = 25;
    sightDock->maxGlideSpeedY = 14;
    addChild(sightDock);

    // The arrow and its label belong to the HUD and are only borrowed here. Without a HUD both
    // stay empty, so code that uses them has to test for that.
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        directionArrow = hud->m_directionNode.getObject();
        directionLabel = hud->m_directionLabel.getObject();
        if (directionArrow) {
            directionArrow->setVisible(false);
        }
    }
    arrowAreaMin = {0, kArrowBottom};
    arrowAreaMax = {win.width, win.height - kArrowTop};

    loadingSprite = RVReloadRes::create_sprite("loading.png");
    const engine::Size spin = loadingSprite->getContentSize();
    // Kept clear of the lower-left corner and of the strip that the arrow avoids: a picture of 60
    // x 60 is placed at (30 + 5, 30 + 105 + 45) = (35, 180).
    loadingSprite->setPosition(spin.width / 2 + 5, spin.height / 2 + kArrowBottom + 45);
    loadingSprite->runAction(engine::RepeatForever::create(engine::RotateTo::create(0.5F, 720)));
    worldGuiNode->addChild(loadingSprite);

    touchedPosition = world->selfPoint;
    homeMapPoint = DynamicTilePlat::getWinPtByNewViewPt(world->selfPoint);

    ParticleManager::initParticle(false);
    world->initGlobalFavoriteData();
    gotoTilePtInPlat(startPosition, true, 1.0F, false);

    setTouchEnabled(true);
    sightDock->movesLocked = false;
    // The map is seen from 10 degrees off vertical.
    tiltCamera = std::make_unique<engine::Camera>(*this);
    // The eye is a vector of length one: sin 10° = 0.173648 goes to the negative y axis and cos
    // 10° = 0.984807 to the z axis. Another angle needs both numbers changed together.
    tiltCamera->setEye(0, -0.173648F, 0.984807F);
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showWorldMapUI(false);
    }
    return true;
}

// A batch draws from a single texture, so the frame's name serves only to find the sheet; the
// frame itself is not shown. When the frame is not found, the batch is created with a null
// texture.
engine::SpriteBatchNode* GlobalPlatScene::makeBatch(engine::Node* parent, int z, const char* frame)
{
    engine::SpriteFrame* picture = RVReloadRes::load_resource(frame);
    engine::SpriteBatchNode* batch =
        engine::SpriteBatchNode::create(picture ? picture->getTexture() : nullptr, kBatchCapacity);
    parent->addChild(batch, z);
    return batch;
}

// The layers have two kinds of home. Items, effects and panels are children of the tile map, in
// that order from bottom to top, and so move and scale with it. The GUI, follow panel and cover
// nodes go on the scene manager's levels and stay fixed to the window; if a level is missing, its
// nodes exist but have no parent.
void GlobalPlatScene::buildLayerStack()
{
    mapItemLayer = engine::Node::create();
    tileMap->addChild(mapItemLayer, 2);
    effectLayer = engine::Node::create();
    tileMap->addChild(effectLayer, 3);
    panelLayer = engine::Node::create();
    tileMap->addChild(panelLayer, 4);

    SceneNewManager* scenes = SceneNewManager::getInstance();
    worldGuiNode = engine::Node::create();
    followPanelNode = engine::Node::create();
    coverNode = engine::Node::create();
    if (engine::Layer* level = scenes->getCurrentLayerByLevel(kGuiLevel)) {
        level->addChild(worldGuiNode, 0, kGuiNodeTag);
        level->addChild(followPanelNode, 0, kFollowPanelTag);
    }
    if (engine::Layer* level = scenes->getCurrentLayerByLevel(kCoverLevel)) {
        level->addChild(coverNode);
    }

    makeEffectLayers(effectLayer);
    makeMapItemLayers(mapItemLayer);
    groundLayer = tileMap->getLayer("ground");
}

void GlobalPlatScene::makeEffectLayers(engine::Node* effects)
{
    effectLayer = effects;
    // The march lines and march sprites belong to the marches; their nodes keep their z-orders here.
    makeMarchLayers(effectLayer);
    effectZ += 5;
    walkParticleNode = engine::Node::create();
    effectLayer->addChild(walkParticleNode, effectZ++);
    scaledEffectNode = engine::Node::create();
    // The scale applies to the children's positions as well as their size: a child set at x = 1000
    // appears at x = 300 of the effect layer.
    scaledEffectNode->setScale(0.3F);
    effectLayer->addChild(scaledEffectNode, effectZ++);
    kexueBatch = makeBatch(effectLayer, effectZ++, "monster_kexue1_SE_attack1_1.png");
    langrenBatch = makeBatch(effectLayer, effectZ++, "monster_langren1_SE_attack1_1.png");
    effectZ += 4;
    lineBatch = makeBatch(effectLayer, effectZ++, "line_1.png");
    ++effectZ;
}

// A batch is drawn as a whole at one z-order, so the sheet of biaoji_difang.png needs two batches:
// areas at 0, beneath the tile pictures, and items at 5, above the throne and the forts. Changing
// a number here changes what covers what on the map.
void GlobalPlatScene::makeMapItemLayers(engine::Node* items)
{
    mapItemLayer = items;
    areaBatch = makeBatch(items, 0, "biaoji_difang.png");
    tilePictureBatch = makeBatch(items, 1, "49.png");
    palaceNode = engine::Node::create();
    items->addChild(palaceNode, 2);
    fortNode = engine::Node::create();
    items->addChild(fortNode, 4);
    itemBatch = makeBatch(items, 5, "biaoji_difang.png");
    nameBatch = makeBatch(items, 5, "world_cityname_them_bg.png");
    spinLabelNode = engine::Node::create();
    items->addChild(spinLabelNode, 7);
    unbatchedLabelNode = engine::Node::create();
    items->addChild(unbatchedLabelNode, 8);
    labelNode = engine::Node::create();
    items->addChild(labelNode, 9);
    // The two text batches can be null when their font cannot be loaded; they are then left out of
    // the stack, and their users have to test for null.
    levelTextBatch = TextBatchNode::create("Font/RV_B_Regular.fnt");
    if (levelTextBatch) {
        items->addChild(levelTextBatch, 10);
    }
    borderTextBatch = TextBatchNode::create("Font/RV_B_Border.fnt");
    if (borderTextBatch) {
        items->addChild(borderTextBatch, 11);
    }
    shadowBatch = makeBatch(items, 12, "shadow.png");
    areaLabelLayer = engine::Node::create();
    items->addChild(areaLabelLayer, 15);
    flagBatch = makeBatch(items, 16, "AllianceFlag_Angel.png");
}

// --- the stage -----------------------------------------------------------------------------------------------------

void GlobalPlatScene::onEnter()
{
    engine::Layer::onEnter();
    SoundNewManager::sharedSound()->playBGMusic("bgm_world", true);
    scheduleUpdateWithPriority(0);
    bus()->addObserver(this, &GlobalPlatScene::doGUIShow, "popup_view_out");
    bus()->addObserver(this, &GlobalPlatScene::doGUIHide, "popup_view_in");
    bus()->addObserver(this, &GlobalPlatScene::refreshCallBack, "worldMapRefresh");
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kTouchPriority, true);
    }
    PopupGuideControl::getInstance()->check(4, nullptr);
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->createCropViewUI();
    }
    showSunshine();
}

// Undoes `onEnter` and also removes what `init` placed outside the scene, on the manager's levels.
// An observer name added in `onEnter` must be added to the list here too, or the bus would go on
// holding a scene that has left the stage.
void GlobalPlatScene::onExit()
{
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->removeDelegate(this);
    }
    for (std::string_view name : {"popup_view_in", "popup_view_out", "worldMapRefresh"}) {
        bus()->removeObserver(this, name);
    }
    doRemoveCover();
    // Leaving the map also ends a visit to another kingdom: the server viewed becomes the player's
    // own again.
    WorldData::shared()->playerInfo.viewServerId = WorldData::shared()->playerInfo.serverId;
    unscheduleAllSelectors();
    if (engine::Node* running = engine::Director::getInstance().getRunningScene()) {
        running->removeChildByTag(kGuiNodeTag);
        running->removeChildByTag(kFollowPanelTag);
    }
    // The nodes the map put on the levels over it go with it; one left behind would stay for every later visit.
    for (engine::Node* node : {worldGuiNode.getObject(), followPanelNode.getObject(), coverNode.getObject()}) {
        if (node) {
            node->removeFromParent();
        }
    }
    if (engine::Layer* level = SceneNewManager::getInstance()->getCurrentLayerByLevel(kGuiLevel)) {
        level->removeAllChildren();
    }
    InstructController::share()->moveWorldCamera = true;
    if (loadingSprite) {
        loadingSprite->removeFromParent();
    }
    loadingSprite = nullptr;
    // Fights are ended while `marchTroopAnis` is still filled. The troops that remain are then
    // deleted one by one, and the map is emptied only after the loop over it.
    finishFightingMarches();
    for (auto& [tag, troop] : marchTroopAnis) {
        if (troop) {
            troop->deleteTroop();
        }
    }
    marchTroopAnis.clear();
    if (openPanels) {
        openPanels->removeAllObjects();
    }
    openPanels = nullptr;
    hideSunshine();
    engine::Layer::onExit();
}

// --- the frame -----------------------------------------------------------------------------------------------------

void GlobalPlatScene::update(float /*dt*/)
{
    WorldNewManager* world = WorldNewManager::getInstance();
    // Every timer below is compared with the manager's time, so nothing is drawn or expired until
    // that clock is set and the manager reports the scene as ready.
    if (!world->clockSet || !world->sceneReady) {
        return;
    }
    const double now = WorldNewManager::getTime();
    // A reset waits until new tiles are pending, so the old map stays in view until there is
    // something to replace it. It must come before `drawPendingTiles`, or it would wipe the tiles
    // just drawn.
    if (resetPending && creationPending) {
        resetPending = false;
        resetMapItems();
    }
    if (creationPending) {
        // The lock covers the drawing of the pending tiles. The two label passes follow in the
        // same frame, so labels made outside the window are hidden at once.
        std::lock_guard lock(dataMutex);
        drawPendingTiles();
        dealUnBatchLabelShowOrHide();
        dealSpinLbShowAndHide();
    }
    updateTimedCityMarks(now);
    updateWindowTiles(now);
    // Stored last, because `updateWindowTiles` compares the present state with that of the frame
    // before. Stored any earlier, a change of state would never be noticed and the throne would
    // not be redrawn.
    kingStateSeen = world->getKingMovementStateByTypeHandle(WORLD_ACT_KING_WAR);
}

// Empties the item layers but keeps the layers themselves, along with the records of nodes and
// created tiles that describe their content. The tile records in `tileCache` and the walk
// particles are left alone.
void GlobalPlatScene::resetMapItems()
{
    for (auto* lists : {&particlesByTag, &areaParticlesByTag}) {
        for (auto& [tag, particles] : *lists) {
            for (SafeObject<engine::ParticleSystem>& particle : particles) {
                if (particle) {
                    particle->removeFromParent();
                }
            }
        }
        lists->clear();
    }
    for (engine::Node* node :
         {static_cast<engine::Node*>(flagBatch.getObject()), static_cast<engine::Node*>(tilePictureBatch.getObject()),
          unbatchedLabelNode.getObject(), static_cast<engine::Node*>(itemBatch.getObject()),
          static_cast<engine::Node*>(nameBatch.getObject()), static_cast<engine::Node*>(levelTextBatch.getObject()),
          static_cast<engine::Node*>(borderTextBatch.getObject()), labelNode.getObject(), spinLabelNode.getObject(),
          areaLabelLayer.getObject(), static_cast<engine::Node*>(shadowBatch.getObject())}) {
        if (node) {
            node->removeAllChildren();
        }
    }
    if (markerBatch) {
        markerBatch->removeAllChildren();
        // The markers are also listed in `marchNodes`, so that index is swept as soon as their
        // batch has been emptied.
        marchNodes.sweep();
    }
    // A change of kingdom leaves no throne, fort or territory of the old one behind.
    for (engine::Node* node :
         {palaceNode.getObject(), fortNode.getObject(), static_cast<engine::Node*>(areaBatch.getObject())}) {
        node->removeAllChildren();
    }
    particleBatches.clear();
    spareParticleBatches.clear();
    nodesByTile.clear();
    createdTiles.clear();
}

void GlobalPlatScene::updateTimedCityMarks(double now)
{
    WorldNewManager* world = WorldNewManager::getInstance();
    for (auto& [owner, city] : world->ownerCityInfos) {
        if (city.cityIndex <= 0) {
            continue;
        }
        // Marks of a city hang on one of its tiles, two rows below the main index and one to the
        // left. With 500 columns, a city at 3000 has them at 3000 + 1000 - 1 = 3999. Adding and
        // deleting must use the same index.
        const uint32_t bottom = static_cast<uint32_t>(city.cityIndex) + world_map::kColumns * 2 - 1;
        // Times of 0 and 1 mean that nothing is running, and a time that has passed is set to 0 so
        // that its mark is removed once. With protection until 1000 and resource protection until
        // 1600, item 2 gives way to item 3 just after 1000, and item 3 goes just after 1600.
        if (city.protectTime > 1 && city.protectTime < now) {
            doDelBatchItem(2, bottom);
            city.protectTime = 0;
            if (now < city.resourceProtect) {
                doAddBatchItem(3, bottom);
            }
        }
        if (city.resourceProtect > 1 && city.resourceProtect < now) {
            doDelBatchItem(3, bottom);
            city.resourceProtect = 0;
        }
        if (city.ft > 1 && city.ft < now) {
            doDelBatchItem(1, bottom);
            city.ft = 0;
        }
    }
}

void GlobalPlatScene::updateWindowTiles(double now)
{
    WorldNewManager* world = WorldNewManager::getInstance();
    // The window is listed again only when its centre has moved or the list is empty; on other
    // frames the stored indexes are reused. The map used as a go-between leaves each index once,
    // in rising order.
    if (windowIndexes.empty() || windowCentre != tileMap->loadCentre) {
        std::map<uint32_t, int> window;
        getCurrentTileByPt(window, tileMap->loadCentre, world_map::kWindowRows, world_map::kWindowColumns,
                           world_map::kColumns);
        windowIndexes.clear();
        for (const auto& [index, unused] : window) {
            windowIndexes.push_back(index);
        }
        windowCentre = tileMap->loadCentre;
    }
    const auto king = world->worldActivities.find(WORLD_ACT_KING_WAR);
    const WorldData* data = WorldData::shared();
    const bool ownKingdom = data->playerInfo.isMySelfServer();
    const int kingState = world->getKingMovementStateByTypeHandle(WORLD_ACT_KING_WAR);
    for (const uint32_t index : windowIndexes) {
        const auto found = tileCache.find(index);
        if (found == tileCache.end()) {
            continue;
        }
        WorldCityInfo& tile = found->second;
        if (tile.type == WORLD_CITY_MONSTER) {
            if (tile.monsterEndTime < now) {
                // The monster's time on the map is over: it leaves, and the spot is open ground again.
                onReleaseCity(tile);
                // The record becomes open ground only after the release and the two deletions, so
                // `onReleaseCity` still receives it as a monster. Once it is blank, later frames
                // pass it by.
                doDelBatchItem(kMonsterItem, index);
                doDelBatchItem(kMonsterMarkItem, index);
                tile.subType = -1;
                tile.type = WORLD_CITY_BLANK;
            } else if (tile.monster.removed) {
                // The monster's picture was taken away although its time is not over, so it is
                // drawn again. Clearing the flag keeps this from happening on every frame.
                onCreateCity(tile);
                tile.monster.removed = false;
            }
            continue;
        }
        if (tile.type != WORLD_CITY_THRONE || king == world->worldActivities.end() || !ownKingdom) {
            continue;
        }
        // This stands before the test for the timer's tile, so a change of state redraws every
        // loaded throne tile in the window, not just the one with the label.
        if (kingState != kingStateSeen) {
            onCreateCity(tile);
        }
        const auto& act = king->second;
        if (static_cast<int32_t>(tile.cityIndex) != tile.mainIndex + 2 * world_map::kColumns - 1) {
            continue;
        }
        auto* label = dynamic_cast<RVLabelTTF*>(labelNode->getChildByTag(static_cast<int>(index)));
        if (!label || (tile.ownerName.empty() && act.opt != 0)) {
            continue;
        }
        const int state = WorldNewManager::getKingMovementState(act.opt, act.st, act.et);
        int left = 0;
        // States 1 and 2 count down to the start and state 3 to the end; any other state leaves 0
        // and a blank label. The cast drops the fraction: with a start at 5000, 4990.5 gives 9,
        // 5001.5 gives -1, and 5002 gives -2, which asks for the palace again.
        if (state == 1 || state == 2) {
            left = static_cast<int>(act.st - now);
        } else if (state == 3) {
            left = static_cast<int>(act.et - now);
        }
        if (left <= kThroneTimerRefetch && !palaceRequested) {
            // One request for each overdue time: the reply brings the next phase's times.
            palaceRequested = true;
            updatePalaceInfo();
        }
        if (left > 0) {
            palaceRequested = false;
        }
        // Raised to 0 only after the overdue test, which needs the negative value. Until the reply
        // arrives, a running state therefore shows zero time left.
        left = std::max(left, 0);
        // The five-day limit holds for state 1 alone: 500000 seconds left are blank there but are
        // shown in states 2 and 3.
        if (state >= 1 && state <= 3 && !(state == 1 && left > kLongestThroneTimer)) {
            label->setString(RV_SECTOA(left));
        } else {
            label->setString("");
        }
    }
}

// --- labels --------------------------------------------------------------------------------------------------------

void GlobalPlatScene::cullLabels(engine::Node* parent, bool textOnly)
{
    if (!parent) {
        return;
    }
    const engine::Size win = winSize();
    for (engine::Node* child : parent->getChildren()) {
        if (textOnly && !dynamic_cast<engine::LabelTTF*>(child)) {
            continue;
        }
        // The position is taken through the parent into window coordinates, so the result follows
        // the map's scroll and zoom. In a window 640 wide, a label stays visible from x = -256 to
        // x = 896, which leaves room for text reaching in from outside.
        const engine::Vec2 at = parent->convertToWorldSpace(child->getPosition());
        child->setVisible(at.x >= -kCullMarginX && at.x <= win.width + kCullMarginX && at.y >= -kCullMarginY &&
                          at.y <= win.height + kCullMarginY);
    }
}

void GlobalPlatScene::dealUnBatchLabelShowOrHide()
{
    cullLabels(unbatchedLabelNode, false);
}

// These two layers can hold children other than text; `textOnly` leaves the visibility of those as
// it is.
void GlobalPlatScene::dealSpinLbShowAndHide()
{
    cullLabels(labelNode, true);
    cullLabels(spinLabelNode, true);
}

// --- the HUD -------------------------------------------------------------------------------------------------------

void GlobalPlatScene::doGUIHide(engine::Ref* /*object*/)
{
    worldGuiNode->setVisible(false);
}

// One window closing is not enough to bring the nodes back: another may still be open, or waiting
// in the list of windows to go back to, and the nodes would then show over it.
void GlobalPlatScene::doGUIShow(engine::Ref* /*object*/)
{
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    if (!popups->getCurrentPopupView() && popups->getGoBackViewCount() == 0) {
        worldGuiNode->setVisible(true);
    }
}

// The arrow's area follows the HUD: hiding it frees the strip at the bottom and most of the one at
// the top. `updateDirection` comes last because the arrow has to be placed by the new limits.
void GlobalPlatScene::doGUIUpdate(bool show)
{
    const engine::Size win = winSize();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->setVisible(show);
    }
    if (show) {
        arrowAreaMin = {0, kArrowBottom};
        arrowAreaMax = {win.width, win.height - kArrowTop};
    } else {
        arrowAreaMin = {0, 0};
        arrowAreaMax = {win.width, win.height - kArrowTopWithoutHud};
    }
    updateDirection();
}

void GlobalPlatScene::refreshCallBack(engine::Ref* /*object*/)
{
    SceneNewManager::getInstance()->showPopupSmallWindow();
}

void GlobalPlatScene::showCoordinates(const engine::Vec2& position)
{
    UIMainScence* hud = UIMainScence::getInstance();
    if (!hud) {
        return;
    }
    if (hud->m_xCoordText) {
        hud->m_xCoordText->setString(RV_ITOA(static_cast<int>(position.x)));
    }
    if (hud->m_yCoordText) {
        hud->m_yCoordText->setString(RV_ITOA(static_cast<int>(position.y)));
    }
    hud->refreshSerchCropState();
}

// --- the cover -----------------------------------------------------------------------------------------------------

void GlobalPlatScene::doAddCover()
{
    if (!coverNode) {
        return;
    }
    // Cleared first so that repeated calls never stack covers, which would darken the map further
    // each time. Back in the player's own kingdom, this is also what takes the old cover away.
    coverNode->removeAllChildren();
    if (!WorldData::shared()->playerInfo.isMySelfServer()) {
        const engine::Size win = winSize();
        engine::LayerColor* cover =
            engine::LayerColor::create(engine::Color4B(0, 0, 0, kCoverAlpha), win.width, win.height);
        cover->setAnchorPoint({0, 0});
        coverNode->addChild(cover);
    }
}

void GlobalPlatScene::doRemoveCover()
{
    if (coverNode) {
        coverNode->removeAllChildren();
    }
}

// --- leaving -------------------------------------------------------------------------------------------------------

void GlobalPlatScene::onGlobalLeave()
{
    WorldNewManager* world = WorldNewManager::getInstance();
    // A call from another thread is dropped without effect, since what follows changes scenes. A
    // default thread id means that the main thread was never recorded, and the call is then let
    // through.
    if (world->mainThread != std::thread::id{} && std::this_thread::get_id() != world->mainThread) {
        return;
    }
    // Without a player id there is nobody to sign off, so no request is sent; the clean-up and the
    // change to the city still take place.
    if (!WorldData::shared()->playerInfo.uid.empty()) {
        sendWorldOpt(WorldOp::Leave);
    }
    world->purgeGlobal();
    SceneNewManager::getInstance()->gotoSceneById(scene_id::kCity, false, true, -1);
}

// Works in two stages: while the follow panel is open, a call only closes it and ends the
// following, and the map stays. The next call, with no panel left, leaves the world.
void GlobalPlatScene::onWindowsClear()
{
    if (followPanelNode && !followPanelNode->getChildren().empty()) {
        followPanelNode->removeAllChildren();
        cancelMarchFollow(false);
        return;
    }
    onGlobalLeave();
}

void GlobalPlatScene::refreshSelfName()
{
    tileMap->updateDynamicMap({-1, -1});
}
