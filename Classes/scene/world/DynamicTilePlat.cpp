/*
 * Converts between tiles, map positions and world points of a staggered diamond map, and reloads
 * the area as the view moves. Conversions go from tile to position to world point; the way back
 * picks a candidate tile and tests its diamond. Each setPosition call asks isNeedUpdate whether
 * the view has drifted far enough from loadCentre, and if so updateDynamicMap moves the tile
 * window and requests the area from the server. centreTile follows the view tile by tile, while
 * loadCentre changes only when a reload is due.
 */
#include "scene/world/DynamicTilePlat.h"

#include "controller/guide/InstructController.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/hud/UIMainScence.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNumberText.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"

#include <algorithm>
#include <cmath>

using namespace world_map;

namespace {
/// The tutorial step that area loads carry while the tutorial runs.
constexpr int32_t kGuideStep = 3070470;
} // namespace

// Counts how many edges a ray going right from p crosses; an odd count means inside. Each edge
// includes its lower y and excludes its higher one, so a corner shared by two edges is not counted
// twice. A point exactly on a left edge is inside and one on a right edge is outside, so
// neighbouring diamonds do not both claim it.
bool PtInPolygon(const engine::Vec2& p, const engine::Vec2& c)
{
    const engine::Vec2 corners[4] = {{c.x - kHalfTileWidth, c.y},
                                     {c.x, c.y + kHalfTileHeight},
                                     {c.x + kHalfTileWidth, c.y},
                                     {c.x, c.y - kHalfTileHeight}};
    int crossings = 0;
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2& a = corners[i];
        const engine::Vec2& b = corners[(i + 1) % 4];
        if (a.y == b.y || p.y < std::min(a.y, b.y) || p.y >= std::max(a.y, b.y)) {
            continue;
        }
        const float x = (p.y - a.y) * (b.x - a.x) / (b.y - a.y) + a.x;
        if (x > p.x) {
            ++crossings;
        }
    }
    return crossings % 2 == 1;
}

bool DynamicTilePlat::init(const std::string& file, const engine::Vec2& start)
{
    // Both centres start on the same tile, so the first reload waits until the view has really
    // drifted.
    centreTile = start;
    loadCentre = start;
    return engine::TileMap::init(file, start, kWindowColumns, kWindowRows);
}

engine::Vec2 DynamicTilePlat::getNewViewPtByTilePt(const engine::Vec2& tile)
{
    const int row = static_cast<int>(tile.y);
    // Positions count in half tiles, and odd rows sit half a tile further right. Tile (3, 4)
    // becomes position (7, 5), and tile (3, 5) becomes (8, 6).
    const float x = row % 2 != 0 ? 2 * (tile.x + 1) : 2 * tile.x + 1;
    return {x, tile.y + 1};
}

engine::Vec2 DynamicTilePlat::getWinPtByNewViewPt(const engine::Vec2& position)
{
    // One position unit is 128 points across and 72 down, with y flipped because world points grow
    // upwards. Position (7, 5) gives (896, 215784).
    return {position.x * 2 * kHalfTileWidth / 2, kMapHeight - position.y * kHalfTileHeight};
}

engine::Vec2 DynamicTilePlat::getWinPtByTilePt(const engine::Vec2& tile)
{
    return getWinPtByNewViewPt(getNewViewPtByTilePt(tile));
}

engine::Vec2 DynamicTilePlat::exchangeGLToTile(const engine::Vec2& point)
{
    // The flip is its own inverse, so the same call converts in both directions.
    return {point.x, kMapHeight - point.y};
}

engine::Vec2 DynamicTilePlat::getTilePtByWinPt(const engine::Vec2& point)
{
    const engine::Vec2 q = exchangeGLToTile(point);
    // Even and odd rows form two interleaved grids, so each gives one candidate whose diamond is
    // then tested. The flipped point (1000, 420) gives the even candidate (3, 4), centred on (896,
    // 360), which misses it; the odd candidate (3, 5), centred on (1024, 432), holds it.
    const engine::Vec2 even(std::trunc(q.x / (2 * kHalfTileWidth)), 2 * std::trunc(q.y / (2 * kHalfTileHeight)));
    if (PtInPolygon(q, exchangeGLToTile(getWinPtByTilePt(even)))) {
        return even;
    }
    const engine::Vec2 odd(std::trunc((q.x - kHalfTileWidth) / (2 * kHalfTileWidth)),
                           2 * std::trunc((q.y - kHalfTileHeight) / (2 * kHalfTileHeight)) + 1);
    if (PtInPolygon(q, exchangeGLToTile(getWinPtByTilePt(odd)))) {
        return odd;
    }
    return {0, 0};
}

engine::Vec2 DynamicTilePlat::getTilePtByNewViewPt(const engine::Vec2& position)
{
    return getTilePtByWinPt(getWinPtByNewViewPt(position));
}

engine::Vec2 DynamicTilePlat::getNewViewPtByWinPt(const engine::Vec2& point)
{
    // Going through the tile snaps the result to the centre of the diamond that holds the point.
    return getNewViewPtByTilePt(getTilePtByWinPt(point));
}

DynamicTilePlat::Terrain DynamicTilePlat::terrainAt(std::string_view layerName, const engine::Vec2& tile) const
{
    // The land is what the map file holds, whatever an object standing there has cleared away for now.
    const int column = static_cast<int>(std::floor(tile.x));
    const int row = static_cast<int>(std::floor(tile.y));
    const auto& layers = getMapInfo().getLayers();
    const auto layer = std::find_if(layers.begin(), layers.end(),
                                    [layerName](const engine::TileLayerInfo& info) { return info.name == layerName; });
    if (layer == layers.end() || column < 0 || row < 0 || column >= layer->width || row >= layer->height) {
        return {};
    }
    const size_t cell = static_cast<size_t>(row) * static_cast<size_t>(layer->width) + static_cast<size_t>(column);
    Terrain terrain;
    // The flag bits are masked off so that the id can be looked up in the tile sets. A cell beyond
    // the stored ids counts as empty.
    terrain.gid = cell < layer->gids.size() ? layer->gids[cell] & ~engine::tile_flags::kAll : 0;
    const engine::TileSetInfo* set = terrain.gid ? getTileSetForGID(terrain.gid) : nullptr;
    engine::Dictionary* properties = terrain.gid ? getPropertiesForGID(terrain.gid) : nullptr;
    const auto* corners = properties ? properties->objectAs<engine::Array>("terrain") : nullptr;
    if (!set || !corners || corners->count() == 0) {
        // The id is kept even when no terrain is found, so a caller may get a gid with an empty
        // name and type.
        return terrain;
    }
    // The tile's last corner names its terrain.
    const auto* last = dynamic_cast<engine::String*>(corners->objectAtIndex(corners->count() - 1));
    if (!last || last->getString().empty()) {
        return terrain;
    }
    if (engine::Dictionary* entry = set->getTerrain(last->intValue())) {
        terrain.name = entry->valueForKey("name").getString();
        terrain.type = entry->valueForKey("type").getString();
    }
    return terrain;
}

void DynamicTilePlat::setPosition(const engine::Vec2& position)
{
    // The move has to come first, because the checks below work from the view's new place.
    engine::TileMap::setPosition(position);
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    if (scene && SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kWorld) {
        scene->dealUnBatchLabelShowOrHide();
        scene->dealSpinLbShowAndHide();
    }
    if (isNeedUpdate()) {
        updateDynamicMap({-1, -1});
    }
}

// Not a plain query: it moves centreTile, refreshes the shown coordinates and, when it returns
// true, has already set loadCentre to the new centre. A second call without further movement
// therefore returns false.
bool DynamicTilePlat::isNeedUpdate()
{
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    if (!scene || !scene->getSightDock()) {
        return false;
    }
    scene->updateDirection();
    const engine::Vec2 centre = getTilePtByWinPt(scene->getSightDock()->getCurrentCenterTilePoint());
    const engine::Vec2 moved = centreTile - centre;
    if (std::trunc(moved.x) == 0 && std::trunc(moved.y) == 0) {
        return false;
    }
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        const engine::Vec2 position = getNewViewPtByTilePt(centre);
        GlobalPlatScene::showCoordinates(position);
    }
    centreTile = centre;
    const engine::Vec2 fromLoad = loadCentre - centre;
    // The distance is measured from the last load, not the last step, so slow scrolling adds up.
    // Three columns away keeps the loaded area; the fourth triggers a reload, as does the eleventh
    // row.
    if (std::fabs(fromLoad.x) > kReloadColumns || std::fabs(fromLoad.y) > kReloadRows) {
        loadCentre = centre;
        return true;
    }
    return false;
}

void DynamicTilePlat::updateDynamicMap(engine::Vec2 centre)
{
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    WorldData* world = WorldData::shared();
    if (!scene || world->playerInfo.uid.empty()) {
        return;
    }
    // A negative coordinate selects loadCentre and moves the tile window. An explicit centre only
    // requests data there and leaves the window and loadCentre alone.
    if (centre.x < 0 || centre.y < 0) {
        centre = loadCentre;
        setWindowCentre(loadCentre);
    }
    InstructController* guide = InstructController::share();
    // While the guide holds the camera the window may already have moved, but no request goes out.
    if (!guide->moveWorldCamera) {
        return;
    }
    // The stamp is stored in the scene first, because the request below reads it back from there.
    scene->setLastRequestStamp(static_cast<int32_t>(engine::Clock::get().wallSeconds()));
    QuestNewManager::getInstance()->resetMissionTileIndex();
    DceWorldOpt request;
    request.set_type(WorldOp::LoadArea);
    // The server is asked by city index, which is computed from the map position, so the tile is
    // converted first.
    request.set_gridid(static_cast<int32_t>(WorldNewManager::getCityIndexByCityPos(getNewViewPtByTilePt(centre))));
    request.set_timestamp(scene->getLastRequestStamp());
    if (guide->isInEmpiral()) {
        request.set_guide(kGuideStep);
    }
    request.set_serverid(world->playerInfo.viewServerId);
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
    requestSent = true;
    scene->lineTest();
}
