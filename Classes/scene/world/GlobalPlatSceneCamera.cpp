// The camera's gestures, the HUD's world buttons, moving the camera to a position, switching the shown kingdom and
// the arrow that points home.
#include "scene/world/GlobalPlatScene.h"

#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldCityInfo.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityScene.h"
#include "scene/world/ChangeServerPanel.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/FavoriteList.h"
#include "scene/world/MinimapView.h"
#include "scene/world/MoveToView.h"
#include "scene/world/NewBaseTileInfo.h"
#include "scene/world/QuickPositioningView.h"
#include "view/hud/UIMainScence.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"

#include "engine/base/Array.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace {
// The scene recognises an open minimap by this tag alone: openMinimapOrSourceKingdom sets it and
// isMiniPlatModel looks for it, so both must use the same value.
constexpr int kMinimapTag = 99999999;
constexpr int kMinimapLevel = 2;
constexpr int kTouchEffectTag = 2000000;
// GetRealIndexByIndex returns this for "no tile", and it is also the first index that method
// refuses as input.
constexpr uint32_t kNoRecord = 4504502;
// Distance between an index and the one below it in the same column. A position (x, y) has the
// index x + y * 1501, so (3, 2) is 3005 and the next row's neighbour is 4506.
constexpr uint32_t kRowStride = 1501;
constexpr float kSmallestZoom = 0.2F;
constexpr float kArrowUnit = 100;
} // namespace

bool GlobalPlatScene::isMiniPlatModel() const
{
    engine::Layer* level = SceneNewManager::getInstance()->getCurrentLayerByLevel(kMinimapLevel);
    return level && level->getChildByTag(kMinimapTag);
}

// --- gestures ------------------------------------------------------------------------------------------------------

void GlobalPlatScene::onSingleTouchBegin(const engine::Vec2& point)
{
    if (isMiniPlatModel()) {
        return;
    }
    doShowEreaLb(true);
    // The tile is fixed when the finger goes down. onSingleTouchEnd ignores its own point and
    // opens the panel for this one, so a small slip before release does not pick a neighbour.
    touchedPosition = DynamicTilePlat::getNewViewPtByWinPt(point);
}

void GlobalPlatScene::onSingleTouchEnd(const engine::Vec2& /*point*/)
{
    if (tileTapLocked) {
        return;
    }
    doShowEreaLb(false);
    if (!isMiniPlatModel() && isTouchEnabled()) {
        doTilePanelOpen(WorldNewManager::getCityIndexByCityPos(touchedPosition), false);
    }
}

void GlobalPlatScene::onStepScroll(const engine::Vec2& /*point*/, const engine::Vec2& /*delta*/)
{
    if (SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kWorld) {
        if (UIMainScence* hud = UIMainScence::getInstance()) {
            hud->hideWorldMapUI(true);
        }
    }
}

void GlobalPlatScene::onEndScroll(const engine::Vec2& /*point*/)
{
    doShowEreaLb(false);
}

void GlobalPlatScene::onEndZoom(float scale)
{
    // A scale under the limit is not clamped to it but replaced by the normal size: 0.15 is stored
    // as 1.0, while 0.2 stays 0.2.
    WorldNewManager::getInstance()->worldZoom = scale < kSmallestZoom ? 1.0F : scale;
}

// --- the HUD's world buttons ---------------------------------------------------------------------------------------

bool GlobalPlatScene::tapIsOn(engine::Node* node, engine::Touch* touch) const
{
    if (!node || !node->getParent()) {
        return false;
    }
    // boundingBox() is expressed in the parent's coordinates, so the touch must be converted to
    // the parent's space and not to the node's own.
    const engine::Vec2 local = node->getParent()->convertToNodeSpace(touch->getLocation());
    return node->boundingBox().containsPoint(local);
}

// Accepts a touch only where a world button can act at that moment. The minimap and favourites
// buttons need the HUD to be shown, and the home button needs a foreign kingdom on view. The
// direction, coordinate and quick search buttons are accepted whether the HUD is shown or not.
// With the minimap open or the city as the base layer, nothing is accepted.
bool GlobalPlatScene::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    UIMainScence* hud = UIMainScence::getInstance();
    if (!hud || isMiniPlatModel() ||
        dynamic_cast<MainCityScene*>(SceneNewManager::getInstance()->getCurrentLayerByLevel(0)) != nullptr) {
        return false;
    }
    const bool shown = hud->isUIShown();
    if (tapIsOn(hud->m_miniBG, touch) && shown) {
        return true;
    }
    if (tapIsOn(hud->m_directionBg, touch) || tapIsOn(hud->m_coordBG, touch) || tapIsOn(hud->m_quickSearch, touch)) {
        return true;
    }
    if (tapIsOn(hud->m_faveBG, touch) && shown) {
        return true;
    }
    return tapIsOn(hud->m_goHomeBtn, touch) && !WorldData::shared()->playerInfo.isMySelfServer();
}

// Tests the buttons again at the point of release, so that point picks the action and not the one
// where the touch began. The conditions of onTouchBegan are repeated because the HUD may have
// changed in between. The first matching button wins.
void GlobalPlatScene::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    UIMainScence* hud = UIMainScence::getInstance();
    if (!hud) {
        return;
    }
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    if (tapIsOn(hud->m_miniBG, touch) && hud->isUIShown() && !isMiniPlatModel()) {
        openMinimapOrSourceKingdom();
        return;
    }
    if (isMiniPlatModel()) {
        return;
    }
    if (tapIsOn(hud->m_directionBg, touch) && directionArrow && directionArrow->isVisible()) {
        gotoTilePtInPlat(WorldNewManager::getInstance()->selfPoint, player.serverId, false);
        // getGuideNodeByType sets this lock while the tutorial has a target on the map. Going home
        // leaves that target, so the lock is released here and in the home button's branch below.
        sightDock->movesLocked = false;
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            "guide_index_change", engine::String::create("WL_myempire"));
        return;
    }
    if (tapIsOn(hud->m_coordBG, touch)) {
        if (instance()) {
            PopupWindowManager::getInstance()->addPopupView(MoveToView::create(), false, true, nullptr);
        }
        return;
    }
    if (tapIsOn(hud->m_quickSearch, touch)) {
        if (instance() && !QuickPositioningView::isOpened()) {
            PopupWindowManager::getInstance()->addPopupView(QuickPositioningView::create(), false, true, nullptr);
        }
    } else if (tapIsOn(hud->m_faveBG, touch) && hud->isUIShown()) {
        PopupWindowManager::getInstance()->addPopupInView(FavoriteList::create(), false);
    } else if (tapIsOn(hud->m_goHomeBtn, touch) && !player.isMySelfServer()) {
        gotoTilePtInPlat(WorldNewManager::getInstance()->selfPoint, player.serverId, false);
        sightDock->movesLocked = false;
    }
}

// Gives requestSourceKingdom the first chance; when it answers true, neither the minimap nor the
// panels are touched. Otherwise the minimap is opened and the open tile panel, the list of open
// panels and the global panel are cleared away, so that none of them stays up beside it.
void GlobalPlatScene::openMinimapOrSourceKingdom()
{
    if (requestSourceKingdom()) {
        return;
    }

    // The minimap is a page of the HUD's frame, tagged so that the scene can tell it is shown.
    if (MinimapView* minimap = MinimapView::create()) {
        minimap->setTag(kMinimapTag);
        PopupWindowManager::getInstance()->addPopupInView(minimap, true, false, false);
    }
    if (!panelLayer->getChildren().empty()) {
        if (auto* open = dynamic_cast<NewBaseTileInfo*>(panelLayer->getChildren().front())) {
            open->closeThis();
        }
    }
    if (openPanels) {
        openPanels->removeAllObjects();
    }
    removeGlobalPanel(static_cast<uint32_t>(-1));
}

// --- moving the camera ---------------------------------------------------------------------------------------------

void GlobalPlatScene::gotoTilePtInPlat(const engine::Vec2& position, bool reload, float duration, bool animated)
{
    // A scene without its map (one still being made, or a bare one) has no camera to move.
    if (!tileMap || !sightDock) {
        return;
    }
    const engine::Vec2 point = DynamicTilePlat::getWinPtByNewViewPt(position);
    // The map must stand where its scaled point falls on the middle of the window. With a half
    // width of 400, a point at x = 1000 and a scale of 0.5, the map goes to 400 - 500 = -100, and
    // the point then shows at -100 + 500 = 400. getWinCenterTilePoint does the reverse.
    const engine::Vec2 target(halfWinSize.width - point.x * tileMap->getScaleX(),
                              halfWinSize.height - point.y * tileMap->getScaleY());
    // Cleared before the move so that its value afterwards tells whether the move itself already
    // led to a request. The reload below is skipped in that case, and the flag is cleared again at
    // the end for the next move.
    tileMap->requestSent = false;
    sightDock->updatePosition(target, animated, duration, true);
    showCoordinates(position);
    WorldNewManager* world = WorldNewManager::getInstance();
    // A waiting march or troop view needs the tiles around the target, so it forces the reload
    // even if the caller did not ask for one.
    if (world->pendingMoveIndex != -1 || !world->pendingTroopView.empty()) {
        reload = true;
    }
    if (reload && !tileMap->requestSent) {
        tileMap->updateDynamicMap({-1, -1});
    }
    tileMap->requestSent = false;
}

// Moves within the kingdom on view, or switches kingdom first. After a switch the reload is forced
// whatever the caller passed, because doChangeServer has emptied the tile records.
void GlobalPlatScene::gotoTilePtInPlat(const engine::Vec2& position, int serverId, bool reload)
{
    if (serverId == WorldData::shared()->playerInfo.viewServerId) {
        gotoTilePtInPlat(position, reload, 1.0F, false);
        return;
    }
    doChangeServer(serverId);
    gotoTilePtInPlat(position, true, 1.0F, false);
}

void GlobalPlatScene::doChangeServer(int serverId)
{
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // Set before anything else here, since viewServerId is what gotoTilePtInPlat compares to
    // decide whether a switch is needed.
    player.viewServerId = serverId;
    if (ChangeServerPanel* panel = ChangeServerPanel::create(serverId)) {
        PopupWindowManager::getInstance()->addPopupView(panel, false, true, nullptr);
    }
    resetPending = true;
    // A tile index holds only column and row, not the kingdom, so records kept from the old
    // kingdom would be taken for tiles of the new one.
    WorldNewManager::getInstance()->tileRecords.clear();
    // The old cover goes first in every case. The player's own kingdom then stays without one, and
    // a foreign kingdom gets a new one below.
    doRemoveCover();
    if (serverId == player.serverId) {
        return;
    }
    doAddCover();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->refreshServerId(serverId);
    }
}

void GlobalPlatScene::updateDirection()
{
    if (!directionArrow || !sightDock) {
        return;
    }
    // Points from home to the middle of the view, in map units. The label shows its length divided
    // by 100 and cut to a whole number: an offset of (300, 400) has length 500 and reads 5.
    const engine::Vec2 away = sightDock->getCurrentCenterTilePoint() - homeMapPoint;
    const float distance = std::hypot(away.x, away.y);
    if (directionLabel) {
        directionLabel->setString(fmt::format("{}{}", static_cast<int>(distance / kArrowUnit), langText("200114")));
    }
    // The arrow appears once home is more than half a window away on either axis, and only while
    // the player's own kingdom is on view.
    if ((std::fabs(away.x) > halfWinSize.width || std::fabs(away.y) > halfWinSize.height) &&
        WorldData::shared()->playerInfo.isMySelfServer()) {
        directionArrow->setVisible(true);
        // The vector leads away from home, so half a turn points the arrow back. With the view to
        // the right of home the angle is 0 and the rotation 180; with the view above home both are
        // 90.
        directionArrow->setRotation(180 - std::atan2(away.y, away.x) * 180 / std::numbers::pi_v<float>);
    } else {
        directionArrow->setVisible(false);
    }
}

void GlobalPlatScene::clearTouchEffect()
{
    if (effectLayer) {
        effectLayer->removeChildByTag(kTouchEffectTag);
    }
}

void GlobalPlatScene::updateClickState(engine::Ref* /*object*/)
{
    // GetRealIndexByIndex finds no tile while this list has entries, so clearing it lets taps
    // resolve again.
    tappedIndexes.clear();
}

// Resolves a tapped index to one that has a record, trying the index itself and then the one a row
// below. Any valid index also closes the open tile panel at once, even if no record is found
// afterwards.
uint32_t GlobalPlatScene::GetRealIndexByIndex(uint32_t index)
{
    if (index == 0 || index >= kNoRecord) {
        return kNoRecord;
    }
    if (!panelLayer->getChildren().empty()) {
        if (auto* open = dynamic_cast<NewBaseTileInfo*>(panelLayer->getChildren().front())) {
            open->closeImmediately();
        }
    }
    if (openPanels) {
        openPanels->removeAllObjects();
    }
    if (!tappedIndexes.empty()) {
        return kNoRecord;
    }
    // A cityIndex of 0 marks an empty record, which is why index 0 is refused above.
    if (tileCache[index].cityIndex != 0) {
        return index;
    }
    // The middle of a four-tile city may have no record of its own, while the tile one row below
    // belongs to the city: with 3005 empty, 4506 is tried.
    if (tileCache[index + kRowStride].cityIndex != 0) {
        return index + kRowStride;
    }
    return kNoRecord;
}

// --- coordinates ---------------------------------------------------------------------------------------------------

void GlobalPlatScene::getCurrentTileByPt(std::map<uint32_t, int>& result, const engine::Vec2& centre, int rows,
                                         int columns, int columnLimit) const
{
    // The area starts half its width before the centre but not below 0. With 6 columns, a centre
    // of 10 gives 7 to 12, and a centre of 1 gives 0 to 5, so at the near edge the area is
    // shifted, not narrowed. At the far edge it is cut short by the limits in the loops.
    const int firstColumn = std::max(0, static_cast<int>(centre.x) - columns / 2);
    const int firstRow = std::max(0, static_cast<int>(centre.y) - rows / 2);
    for (int i = firstColumn; i < firstColumn + columns && i < columnLimit; ++i) {
        for (int j = firstRow; j < firstRow + rows && j < world_map::kRows; ++j) {
            const engine::Vec2 position =
                DynamicTilePlat::getNewViewPtByTilePt(engine::Vec2(static_cast<float>(i), static_cast<float>(j)));
            // The key is the index of the converted position. Entries are added to what the
            // caller's map already holds. The float sum is exact for map indexes, which stay far
            // below the 16777216 up to which float holds every whole number.
            result[static_cast<uint32_t>(position.x + position.y * kRowStride)] = 1;
        }
    }
}

engine::Vec2 GlobalPlatScene::getWinCenterTilePoint() const
{
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float scale = tileMap->getScale();
    // Undoes the placement made by gotoTilePtInPlat. With a window width of 800, a map at x = -100
    // and a scale of 0.5, the offset is -500 and the point in the middle is 500 / 0.5 = 1000. The
    // map must exist and its scale must not be 0.
    const engine::Vec2 offset = tileMap->getPosition() - engine::Vec2(win.width / 2, win.height / 2);
    return DynamicTilePlat::getNewViewPtByWinPt(engine::Vec2(-offset.x / scale, -offset.y / scale));
}
