// Around the slot buildings: the big tiles of the outer land and their unlock, the band of trees, the flags and the
// event building, the building preview, finished moves, the guide glow and the kept camera.
#include "scene/cropscene/MainCityScene.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/event/MovementController.h"
#include "controller/quest/QuestNewManager.h"
#include "model/QuestionInfo.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCityOthBuild.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/effects/ParticleManager.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <fmt/format.h>

namespace {

/// The band of trees along the bottom edge: 14 rows 60 points apart, trees 256 apart, every other row shifted.
constexpr int kTreeRows = 14;
constexpr float kTreeTopY = 40;
constexpr float kTreeRowStep = 60;
constexpr float kTreeStep = 256;
// The width sets the number of trees in a row, worked out in initBgTreeInfo.
constexpr float kTreeBandWidth = 3570;
constexpr float kEvenRowStartX = -128;

/// The quests whose target building the guide glow marks.
struct GlowQuest {
    std::string_view questId;
    int type;
};
// Type 0 means "no glow" in checkTileGlowHandle, so no entry may use it.
constexpr std::array<GlowQuest, 2> kGlowQuests{{{"2200101", 423000}, {"2400101", 403000}}};
constexpr engine::Vec2 kGlowOffset{130, 65};
constexpr int kGlowParticles = 8;

// Callers treat a result of 0 or less as "no building", so real building keys must be positive.
int moveValue(const engine::Dictionary* move, std::string_view key)
{
    return move->valueForKey(key).intValue();
}

} // namespace

// Records without a node on the stage are skipped. The big tiles are refreshed last, as a change
// in the main building's level may have made some of them ready to open.
void MainCityScene::openNewBuild(engine::Ref* object)
{
    for (const auto& [key, record] : WorldData::shared()->buildings) {
        if (MainCityBuild* build = nodeOf(key)) {
            build->doOpenLockHandle();
        }
    }
    doRefreashTileHandle();
}

// Returns null when the node is missing or the item cannot be created, so callers may pass an
// unset node. The new building becomes a child of the node and takes its name position and depth
// from it.
MainCityOthBuild* MainCityScene::placeSpecialOnNode(int itemId, engine::Node* node, engine::SpriteBatchNode* extraBatch)
{
    MainCityOthBuild* build = node ? MainCityOthBuild::create(itemId) : nullptr;
    if (!build) {
        return nullptr;
    }
    node->addChild(build);
    build->setBuildNamePos(static_cast<int>(node->getPositionX()), static_cast<int>(node->getPositionY()),
                           m_buildStateLayer, m_buildBatch, extraBatch, node->getZOrder(), nullptr);
    // The touch order runs against the drawing order: a node at depth 30 gets the base minus 30,
    // one at depth 10 the base minus 10.
    build->m_touchOrder = city_map::kTouchOrderBase - node->getZOrder();
    return build;
}

// Two keys are in play: the node is found by the tile's number, but the object is filed under the
// tile's id. Nothing is filed if the placing fails, so m_speBuildMap gains no null entries here.
void MainCityScene::placeBigTileObject(int tileId, int number)
{
    auto node = m_bigTileNodes.find(number);
    if (node == m_bigTileNodes.end()) {
        return;
    }
    if (MainCityOthBuild* build = placeSpecialOnNode(tileId, node->second, m_tileBatch)) {
        m_speBuildMap[tileId] = build;
    }
}

void MainCityScene::initBigTileInfo()
{
    if (m_leaving) {
        return;
    }
    for (const auto& [id, tile] : FunctionBuildingController::getInstance()->bigTileMap) {
        // Only tiles in state 1 carry an object; doRefreashTileHandle looks at the same state.
        if (tile.state == 1) {
            placeBigTileObject(id, tile.number);
        }
    }
    m_flagBuild = placeSpecialOnNode(city_map::kFlagItem, m_flagNode, m_tileBatch);
    m_flagBuild1 = placeSpecialOnNode(city_map::kFlagItem, m_flagNode1, m_tileBatch);
    m_goldBoxBuild = nullptr;
    m_merchanteBuild = nullptr;
    m_shipBuild = nullptr;
    m_cargoBuild = nullptr;
}

// Replaces the objects of tiles that the main building's level now allows. At main level 10 a tile
// of level 10 is replaced and one of level 11 is left alone. Objects that can already be opened
// are skipped, so calling this again does not rebuild them.
void MainCityScene::doRefreashTileHandle()
{
    FunctionBuildingController* controller = FunctionBuildingController::getInstance();
    const int mainLevel = controller->getMainBuildingLv();
    for (const auto& [id, tile] : controller->bigTileMap) {
        if (tile.state != 1 || tile.level > mainLevel) {
            continue;
        }
        auto object = m_speBuildMap.find(id);
        if (object == m_speBuildMap.end() || object->second->isCanOpen()) {
            continue;
        }
        // The old object cleans up while it is still attached; then its node is emptied.
        object->second->deleteBuildHandle();
        if (auto node = m_bigTileNodes.find(tile.number); node != m_bigTileNodes.end()) {
            node->second->removeAllChildren();
        }
        // Erasing ends the life of the iterator, so it comes after its last use and before
        // placeBigTileObject files the replacement under the same id. If the replacement cannot be
        // made, the tile simply has no entry.
        m_speBuildMap.erase(object);
        placeBigTileObject(id, tile.number);
    }
}

void MainCityScene::doUnLockTileHandle(engine::Ref* object)
{
    auto* id = dynamic_cast<engine::Integer*>(object);
    // The contains check also protects the lookup by brackets below, which would otherwise insert
    // an empty entry for an unknown id.
    if (!id || !m_speBuildMap.contains(id->getValue())) {
        return;
    }
    // Kept for removeSpeBuildHandle, which takes no argument and works on the tile stored here.
    m_unlockTileId = id->getValue();
    m_speBuildMap[m_unlockTileId]->doPlayUnlockHandle();
}

// Second half of the unlock: the object is cleaned up and taken off the map, and unlike in
// doRefreashTileHandle nothing takes its place. A second call for the same tile finds no entry and
// does nothing.
void MainCityScene::removeSpeBuildHandle()
{
    auto object = m_speBuildMap.find(m_unlockTileId);
    if (object == m_speBuildMap.end()) {
        return;
    }
    object->second->deleteBuildHandle();
    const auto& tiles = FunctionBuildingController::getInstance()->bigTileMap;
    if (auto tile = tiles.find(m_unlockTileId); tile != tiles.end()) {
        if (auto node = m_bigTileNodes.find(tile->second.number); node != m_bigTileNodes.end()) {
            node->second->removeAllChildren();
        }
    }
    m_speBuildMap.erase(object);
}

void MainCityScene::initBgTreeInfo()
{
    if (!m_tileBatch) {
        return;
    }
    // 3570 / 256 is cut to 13, and 2 more make 15 trees, so an even row runs from x -128 to 3456.
    // An odd row has 14, from 0 to 3328. The half-step shift lets each row fill the gaps of its
    // neighbours.
    const int evenRowTrees = static_cast<int>(kTreeBandWidth / kTreeStep) + 2;
    for (int row = 0; row < kTreeRows; ++row) {
        const bool even = row % 2 == 0;
        const int count = even ? evenRowTrees : evenRowTrees - 1;
        const float startX = even ? kEvenRowStartX : 0;
        // Rows go downwards from y 40 through -20 to -740 for the last one.
        const float y = kTreeTopY - kTreeRowStep * static_cast<float>(row);
        for (int index = 0; index < count; ++index) {
            engine::Sprite* tree = RVReloadRes::create_sprite("BottomMaskTree.png");
            tree->setPosition(startX + kTreeStep * static_cast<float>(index), y);
            m_tileBatch->addChild(tree);
        }
    }
}

void MainCityScene::createMovementBd(engine::Ref* object)
{
    // An event building that already stands makes repeated messages harmless. The call also does
    // nothing until the buildings are ready, the batch exists and the event is open, so it has to
    // be made again once these hold.
    if (m_hdBuild || !m_buildingsReady || !m_buildBatch1 || !MovementController::getInstance()->movementIsOpen()) {
        return;
    }
    m_hdBuild = placeSpecialOnNode(city_map::kEventItem, m_hdNode, m_buildBatch1);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("rv_notify_private_chat");
}

void MainCityScene::doShowTmpBuildHandle(int slot, int typeId)
{
    // Stored before the anchor is looked up, so that removeTmpBuildHandle knows which slot to
    // clear when its message arrives.
    m_tmpBuildSlot = slot;
    engine::Node* anchor = getSlotNode(slot);
    // A building carries its slot number as its tag. An empty slot gives null or a node of another
    // type, and then no preview is shown.
    if (MainCityBuild* build = anchor ? dynamic_cast<MainCityBuild*>(anchor->getChildByTag(slot)) : nullptr) {
        build->doShowTestBuild(typeId);
    }
}

void MainCityScene::doHideTmpBuildHandle(int slot)
{
    if (MainCityBuild* build = getSlotBuild(slot)) {
        build->doHideTestBuild();
    }
}

void MainCityScene::removeTmpBuildHandle(engine::Ref* object)
{
    doHideTmpBuildHandle(m_tmpBuildSlot);
}

// Handles both a move and a swap. When building 7 goes from slot 3 to empty slot 9, pos1 is 3,
// pos2 is 9, newBuild1 is 7 and newBuild2 is 0: slot 9 receives the building and slot 3 becomes an
// empty slot.
void MainCityScene::finishMoveBuild(engine::Ref* object)
{
    auto* move = dynamic_cast<engine::Dictionary*>(object);
    if (!move) {
        return;
    }
    for (std::string_view key : {"oldBuild1", "oldBuild2"}) {
        if (const int old = moveValue(move, key); old > 0) {
            m_buildMap.erase(old);
        }
    }
    const int pos1 = moveValue(move, "pos1");
    const int pos2 = moveValue(move, "pos2");
    // Both slots are cleared before either is filled; clearing the second one later could take
    // away a building that had just arrived.
    removeSlotNode(pos1);
    removeSlotNode(pos2);
    auto receive = [this](int slot, int key) {
        if (!getSlotNode(slot)) {
            return;
        }
        if (key <= 0) {
            addEmptySlot(slot, true);
            return;
        }
        // The slot's batch may still stand where the building that left it had placed it; the newcomer starts
        // from the origin so that its sprites are not offset a second time.
        engine::SpriteBatchNode* second = nullptr;
        if (engine::SpriteBatchNode* tileBatch = tileBatchOfSlot(slot, &second)) {
            tileBatch->setPosition(engine::Vec2(0, 0));
        }
        if (MainCityBuild* build = addBuildToSlot(key, slot)) {
            build->doPlayUpFinish(true, false);
        }
    };
    // The pairs are crossed on purpose: newBuild1 lands on pos2 and newBuild2 on pos1.
    receive(pos2, moveValue(move, "newBuild1"));
    receive(pos1, moveValue(move, "newBuild2"));
}

void MainCityScene::checkTileGlowHandle(engine::Ref* object)
{
    if (!m_tileGlowNode) {
        return;
    }
    QuestionInfo* quest = QuestNewManager::getInstance()->getRecommendQuest(false);
    int type = 0;
    for (const GlowQuest& glow : kGlowQuests) {
        if (quest && quest->id == glow.questId) {
            type = glow.type;
        }
    }
    // No recommended quest, or one outside the table, leaves the type at 0 and takes the glow
    // away. Past this point the quest is therefore not null.
    if (type == 0) {
        m_tileGlowNode->removeAllChildren();
        return;
    }
    FunctionBuildingController* controller = FunctionBuildingController::getInstance();
    const int key = controller->getMaxLvBuildingByType(type);
    int slot = -1;
    // With no building of the type yet, the glow marks a tile where one can be built; otherwise it
    // marks the highest-level building of that type. If neither gives a slot, the value stays
    // below 1 and the glow is left as it was.
    if (key <= 0) {
        slot = searchCanBuildTile(quest->gotoTarget);
    } else if (BuildDataInfoFun* record = controller->getFuncBuildingById(key)) {
        slot = record->pos;
    }
    engine::Node* anchor = getSlotNode(slot);
    if (slot < 1 || !anchor) {
        return;
    }
    // The message can arrive many times, so the old particles are cleared first or they would pile
    // up.
    m_tileGlowNode->removeAllChildren();
    m_tileGlowNode->setPosition(anchor->getPosition() + kGlowOffset);
    // The effect is made of GuideRegional_1 to GuideRegional_8; one that cannot be created is left
    // out and the others still show.
    for (int number = 1; number <= kGlowParticles; ++number) {
        if (engine::ParticleSystem* glow =
                ParticleManager::createParticle(fmt::format("GuideRegional_{}", number), {0, 0}, 0, nullptr)) {
            m_tileGlowNode->addChild(glow);
        }
    }
}

// Holds a single view, so a later save replaces the earlier one. It lives in the scene itself,
// apart from the view that onExit hands to the controller.
void MainCityScene::saveCurPosHandle(engine::Ref* object)
{
    m_posSaved = true;
    m_savedZoom = m_touchLayer->getScale();
    m_savedPos = m_touchLayer->getPosition();
}
