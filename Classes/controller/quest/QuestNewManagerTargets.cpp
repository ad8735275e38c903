// Going to where a quest's work is done: a free city slot, the best building of a type, or the nearest resource
// point on the world map. Crossing between the city and the map finishes once the other scene is ready.
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityScene.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/scene/Director.h"

#include <array>
#include <vector>

namespace {

constexpr int kWorldScene = 11;
constexpr int kIconParts = 3;
constexpr int kFileParts = 2;
/// The world map's names of the point kinds 1 to 3.
constexpr std::array<const char*, 3> kPointNames = {"wood", "food", "picture"};

engine::Scheduler& scheduler()
{
    return engine::Director::getInstance().getScheduler();
}

int currentScene()
{
    return SceneNewManager::getInstance()->getCurrentSceneId();
}

} // namespace

// An icon such as "ui_12_farm.png" splits into "ui", "12" and "farm.png", and the last part into
// "farm" and "png", which gives "farm". A different number of underscores or dots yields an empty
// name.
std::string QuestNewManager::buildingNameOfIcon(const std::string& icon)
{
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(icon, "_", parts);
    if (parts.size() != kIconParts) {
        return {};
    }
    std::vector<std::string> file;
    RVUsualMeths::splitStrByTag(parts[2], ".", file);
    return file.size() == kFileParts ? file[0] : std::string();
}

// Returns true only when the city is already the current scene and a slot or building was found
// there. Travel that ends later, through the pending quest or the timed search, returns false
// although it has begun.
bool QuestNewManager::goToMissionTarget(QuestionInfo* quest)
{
    if (!quest || quest->gotoType == 0) {
        return false;
    }
    // Each accepted request replaces the previous one, so a quest still waiting for the city is
    // forgotten here.
    m_pendingTargetQuest = nullptr;
    bool moved = false;
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    const int kind = quest->gotoType;
    if (currentScene() == kWorldScene) {
        if (kind == kGotoFreeSlot || kind == kGotoBuilding) {
            m_cityTargetPending = true;
            // The quest is noted before the world map is left, so that it can be picked up through
            // the getters once the city is there.
            m_pendingTargetQuest = quest;
            popups->removeAllPopupView();
            if (GlobalPlatScene* world = GlobalPlatScene::instance()) {
                world->onGlobalLeave();
            }
        } else if (kind == kGotoWorldPoint) {
            m_cityTargetPending = false;
            m_worldTargetKind = quest->gotoTarget;
            if (GlobalPlatScene* world = GlobalPlatScene::instance()) {
                // The arrow of the last target has to go now, because the new search hands
                // m_targetTile out by reference and the old tile would then be lost.
                if (m_targetTile != kNoTile) {
                    world->doDelBatchItem(kArrowBatchTag, static_cast<uint32_t>(m_targetTile));
                }
                // The same jump as the map's own way home: it also frees the camera that a guide target held.
                world->gotoTilePtInPlat(WorldNewManager::getInstance()->selfPoint,
                                        WorldData::shared()->playerInfo.serverId, false);
                if (JXSightDock* camera = world->getSightDock()) {
                    camera->movesLocked = false;
                }
            }
            startTargetSearch();
            popups->removeAllPopupView();
        }
    } else if (kind == kGotoFreeSlot || kind == kGotoBuilding) {
        m_cityTargetPending = false;
        if (MainCityScene* city = MainCityScene::current()) {
            if (kind == kGotoFreeSlot) {
                if (const int slot = city->searchCanBuildTile(quest->gotoTarget); slot != -1) {
                    moved = true;
                    city->moveToBuildAndPlayHandle(slot, false, quest->flash, buildingNameOfIcon(quest->icon));
                }
            } else {
                const int building =
                    FunctionBuildingController::getInstance()->getMaxLvBuildingByType(quest->gotoTarget);
                if (building > 0) {
                    moved = true;
                    city->moveToBuildAndPlayHandle(building, false, quest->flash, "");
                }
            }
        }
    } else if (kind == kGotoWorldPoint) {
        m_cityTargetPending = false;
        m_worldTargetKind = quest->gotoTarget;
        // The search may start before the world scene exists: getMissionNode returns null until
        // the scene id matches, so the early steps just pass. The give-up time therefore also
        // covers the scene change.
        startTargetSearch();
        popups->removeAllPopupView();
        SceneNewManager::getInstance()->gotoSceneById(kWorldScene, false, true, -1);
    }
    // The parameter quest is released unless m_pendingTargetQuest was set, since that raw pointer
    // may refer to it and relies on m_paramQuest to keep it alive.
    if (!m_pendingTargetQuest && m_paramQuest) {
        m_paramQuest = nullptr;
    }
    return moved;
}

// Wraps bare values in a temporary quest so that they take the same path as a real one. The icon
// is not filled in here.
bool QuestNewManager::goToMissionTargetWithParam(int gotoType, int gotoTarget, int flash)
{
    m_paramQuest = QuestionInfo::create();
    m_paramQuest->gotoType = gotoType;
    m_paramQuest->gotoTarget = gotoTarget;
    m_paramQuest->flash = flash;
    return goToMissionTarget(m_paramQuest);
}

// Both timers are removed before they are set, so a repeated request gets the full 10 seconds
// again. At one step every 0.05 seconds that allows about 200 tries.
void QuestNewManager::startTargetSearch()
{
    scheduler().unschedule(this, &QuestNewManager::cancelGetMissionPosNode);
    scheduler().schedule(this, &QuestNewManager::cancelGetMissionPosNode, 0, 0, kSearchGiveUpSeconds);
    scheduler().unschedule(this, &QuestNewManager::getMissionPosNode);
    scheduler().schedule(this, &QuestNewManager::getMissionPosNode, kSearchStepSeconds);
}

// One search step. Kinds count from 1 and the name table from 0, so kind 2 looks up entry 1,
// "food".
void QuestNewManager::getMissionPosNode(float)
{
    if (m_worldTargetKind == kNoKind) {
        scheduler().unschedule(this, &QuestNewManager::getMissionPosNode);
        return;
    }
    const bool known = m_worldTargetKind >= 1 && m_worldTargetKind <= static_cast<int>(kPointNames.size());
    // A kind the map has no name for finds nothing: the point found by an earlier search is not found again.
    m_foundTarget =
        known ? getMissionNode(kPointNames.at(static_cast<size_t>(m_worldTargetKind - 1)), m_targetTile) : nullptr;
    if (m_foundTarget) {
        // Clearing the kind marks the search as done; a step that still ran would stop itself at
        // the check above.
        m_worldTargetKind = kNoKind;
        scheduler().unschedule(this, &QuestNewManager::getMissionPosNode);
        // m_foundTarget holds the node during the 1.1 seconds before the arrow is placed.
        scheduler().schedule(this, &QuestNewManager::movingMissionCallBack, 0, 0, kArrowDelaySeconds);
    }
}

// Ends a search that found nothing in time. After a successful search the step timer is already
// gone and this changes nothing.
void QuestNewManager::cancelGetMissionPosNode(float)
{
    scheduler().unschedule(this, &QuestNewManager::getMissionPosNode);
}

engine::Node* QuestNewManager::getMissionNode(const std::string& kindName, int& tileIndex)
{
    if (currentScene() != kWorldScene) {
        return nullptr;
    }
    GlobalPlatScene* world = GlobalPlatScene::instance();
    return world ? world->getNodeByTyeInQuest(kindName, tileIndex) : nullptr;
}

// World and tile are checked again because the player may have left the map during the delay.
void QuestNewManager::movingMissionCallBack(float)
{
    GlobalPlatScene* world = GlobalPlatScene::instance();
    if (m_foundTarget && world && m_targetTile != kNoTile) {
        world->doAddBatchItem(kArrowBatchTag, static_cast<uint32_t>(m_targetTile));
    }
}

// Only the three nearest-point tiles are reset. m_targetTile stays, as it is still needed to
// remove the arrow on the next world-map jump.
void QuestNewManager::resetMissionTileIndex()
{
    m_foodTile = kNoTile;
    m_woodTile = kNoTile;
    m_pictureTile = kNoTile;
}
