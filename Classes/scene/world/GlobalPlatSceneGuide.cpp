// The tutorial's and the quests' hooks into the map: the nodes they point at, the red line of the tutorial's
// pretend enemy, and the end of a march's fight on the map.
#include "scene/world/GlobalPlatScene.h"

#include "controller/city/QueueNewManager.h"
#include "controller/guide/InstructController.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/MarchInfo.h"
#include "model/WorldCityInfo.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/ResourceTilePanel.h"

#include "engine/actions/ActionInterval.h"

#include <vector>

namespace {
/// The tutorial's pretend enemy line in the effect layer.
constexpr int kFakeEnemyLineTag = 10086;
constexpr int kFakeEnemyLineZ = 1000;
constexpr const char* kFakeEnemyLinePicture = "ImagePng/world_piont_red.png";
constexpr float kFakeEnemyLineThickness = 35;
constexpr float kFakeEnemyLineSpeed = 60;
constexpr float kGuideCameraSeconds = 1.0F;
constexpr int kNoTile = -1;

/// Shown on screen: it hangs in the scene graph and it and every node above it, up to the topmost, are visible.
bool shownOnMap(const engine::Node* node)
{
    if (!node || !node->getParent()) {
        return false;
    }
    for (const engine::Node* at = node; at->getParent(); at = at->getParent()) {
        if (!at->isVisible()) {
            return false;
        }
    }
    return true;
}
} // namespace

bool GlobalPlatScene::isCurrentLayer()
{
    return dynamic_cast<GlobalPlatScene*>(SceneNewManager::getInstance()->getCurrentLayerByLevel(0)) != nullptr;
}

engine::Node* GlobalPlatScene::getGuideNodeByType(const std::string& key)
{
    if (!panelLayer || !sightDock || !tilePictureBatch || !kexueBatch || !langrenBatch) {
        return nullptr;
    }
    InstructController* guide = InstructController::share();
    if (key == "attack") {
        for (engine::Node* child : panelLayer->getChildren()) {
            if (auto* panel = dynamic_cast<ResourceTilePanel*>(child)) {
                sightDock->movesLocked = false;
                return panel->getNodeByType("attack");
            }
        }
        return nullptr;
    }
    int32_t index = kNoTile;
    engine::Node* node = nullptr;
    if (key == "food") {
        index = guide->foodTileIndex;
        if (index == kNoTile) {
            return nullptr;
        }
        if (tileCache.contains(static_cast<uint32_t>(index))) {
            node = tilePictureBatch->getChildByTag(index);
        }
    } else if (key == "monster" || key == "markMonster") {
        index = guide->monsterTileIndex;
        if (index == kNoTile) {
            return nullptr;
        }
        if (GlobalPlatScene* scene = instance()) {
            scene->makeFakeEnemyPathForGuide(true);
        }
        if (tileCache.contains(static_cast<uint32_t>(index))) {
            node = kexueBatch->getChildByTag(index);
            if (!node) {
                node = langrenBatch->getChildByTag(index);
            }
        }
    } else {
        return nullptr;
    }
    // Only the first target found after the tutorial asked for it moves the camera; the map loads no area while
    // the camera slides there, until the guide window stands over the target.
    if (node && guide->moveWorldCamera) {
        gotoTilePtInPlat(WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(index)), false,
                         kGuideCameraSeconds, true);
        guide->moveWorldCamera = false;
    }
    sightDock->movesLocked = node != nullptr;
    return node;
}

engine::Node* GlobalPlatScene::getNodeByTyeInQuest(const std::string& key, int& index)
{
    const QuestNewManager* quests = QuestNewManager::getInstance();
    int target = 0;
    if (key == "food") {
        target = quests->getNearestFoodTile();
    } else if (key == "wood") {
        target = quests->getNearestWoodTile();
    } else if (key == "picture") {
        target = quests->getNearestPictureTile();
    }
    if (target == kNoTile || !tilePictureBatch || !tileMap || !tileCache.contains(static_cast<uint32_t>(target))) {
        return nullptr;
    }
    engine::Node* node = tilePictureBatch->getChildByTag(target);
    if (!shownOnMap(node)) {
        return nullptr;
    }
    index = target;
    // Jump to learn where the map must stand, then slide there from where it was.
    const engine::Vec2 before = tileMap->getPosition();
    gotoTilePtInPlat(WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(target)), false, kGuideCameraSeconds,
                     false);
    const engine::Vec2 after = tileMap->getPosition();
    tileMap->setPosition(before);
    tileMap->runAction(engine::MoveTo::create(kGuideCameraSeconds, after));
    return node;
}

void GlobalPlatScene::makeFakeEnemyPathForGuide(bool show)
{
    if (!effectLayer) {
        return;
    }
    effectLayer->removeChildByTag(kFakeEnemyLineTag);
    if (!show) {
        return;
    }
    RVLineBatchedLayer* layer = RVLineBatchedLayer::create(kFakeEnemyLinePicture);
    if (!layer) {
        return;
    }
    effectLayer->addChild(layer, kFakeEnemyLineZ, kFakeEnemyLineTag);
    const engine::Vec2 start = DynamicTilePlat::getWinPtByNewViewPt(WorldNewManager::getCityPosByCityIndex(
        static_cast<uint32_t>(std::max(InstructController::share()->monsterTileIndex, 0))));
    const engine::Vec2 end = DynamicTilePlat::getWinPtByNewViewPt(WorldNewManager::getInstance()->selfPoint);
    if (RVLineBatchedSprite* line = RVLineBatchedSprite::create(start, end, kFakeEnemyLineThickness,
                                                                kFakeEnemyLineSpeed, kFakeEnemyLinePicture)) {
        layer->addChild(line);
    }
}

void GlobalPlatScene::finishFightingMarches()
{
    std::vector<std::string> fighting;
    for (const auto& [id, march] : WorldNewManager::getInstance()->marches) {
        if (march.arrivalState == 0 || march.arrivalState == 1) {
            fighting.push_back(id);
        }
    }
    for (const std::string& id : fighting) {
        onBattleAniFinish(id);
    }
}
