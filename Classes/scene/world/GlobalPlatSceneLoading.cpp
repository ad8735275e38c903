// Map data: taking an area reply, parsing it off the main thread, filling the tile records and drawing the tiles a
// bounded number a frame, nearest first.
#include "scene/world/GlobalPlatScene.h"

#include "controller/alliance/UnionManager.h"
#include "controller/guide/InstructController.h"
#include "controller/main/LineWindow.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldCityInfo.h"
#include "model/WorldData.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/MoveCityPopupNewView.h"
#include "scene/world/NewBaseTileInfo.h"

#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/Json.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <fmt/format.h>

#include <atomic>
#include <cmath>
#include <optional>
#include <set>

namespace {
// Added to the index a reply gives for a big city or a throne: applyArea keeps the point's main
// record at that sum, so a point with index 2000 has its record at 3501.
constexpr uint32_t kRowStride = 1501;
/// Tiles drawn in one frame: the count is compared before it is raised, so one more than this.
constexpr int kTilesPerFrame = 40;
constexpr size_t kCreatedTileCap = 500;
// Passing 500 tracked tiles releases down to 400 in one go, so trackCreatedTile does a batch of
// 101 releases now and then instead of one release for each new tile.
constexpr size_t kCreatedTileTrim = 400;
constexpr int kLastColumn = 750;
constexpr int kLastRow = 3000;
constexpr BatchTagType kMapEdgeItem = 9;
constexpr BatchTagType kMapCornerItem = 10;
constexpr BatchTagType kReleaseItem = 29;
/// The large fort, nine tiles around its centre.
constexpr int kFortType = 10;

/// The scene that results are for: a parse finished after its scene went away finds another number here.
std::atomic<uint64_t> s_liveScene{0};

/// One reply on its way through the worker: the reply, the parsed points and the scene they are for.
class AreaParse : public engine::Ref {
public:
    /// Lets the main thread drop a parse meant for a scene that has gone.
    void drop(engine::Ref* /*unused*/) { release(); }
    /// The worker's and then the main thread's step: both name the parse as their target, never the scene, which
    /// may be gone by the time either runs.
    void parse(engine::Ref* object) { GlobalPlatScene::parseCityInfoAsync(object); }
    void apply(engine::Ref* object) { GlobalPlatScene::doAddCityInMainThread(object); }

    SafeObject<engine::Dictionary> reply;
    // Empty until the worker has parsed the text; doAddCityInMainThread drops a parse that arrives
    // with this still empty or holding something other than an array.
    std::optional<engine::Json> points;
    // The generation of the scene that started the parse. It is compared twice, on the worker to
    // save the work and on the main thread before the scene is used, as the scene can change in
    // between.
    uint64_t scene = 0;
};

/// A JSON string literal of a text, so that quotes and back-slashes in names keep the area readable.
void appendQuoted(std::string& out, const std::string& text)
{
    // The quotes are part of the result, so a caller adds just colons and commas: a name A"B comes
    // out as "A\"B".
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// Distance in steps along both axes, used for the drawing order and the quest targets: (3,4) to
// (1,1) gives 2 + 3 = 5.
int manhattan(const engine::Vec2& a, const engine::Vec2& b)
{
    return std::abs(static_cast<int>(a.x - b.x)) + std::abs(static_cast<int>(a.y - b.y));
}

// Straight-line distance, used for the guide's targets. It can rank tiles differently from
// manhattan: from (0,0), the tile (3,3) is nearer than (5,0) here, 4.24 against 5, but farther
// there, 6 against 5.
double euclid(const engine::Vec2& a, const engine::Vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

/// The target replacement rule: none stored, the stored one no longer of that type, or strictly nearer.
template <class Distance>
void offerTarget(int32_t& stored, uint32_t candidate, int type, const engine::Vec2& centre,
                 std::map<uint32_t, WorldCityInfo>& tiles, Distance distance)
{
    // Zero and negative values skip the lookup and so count as no target. The short-circuit order
    // below matters: the distance to the stored tile is worked out just when its record exists and
    // has the right type. On equal distance the stored tile stays, so a target does not flip
    // between two equally near ones.
    const auto found = stored > 0 ? tiles.find(static_cast<uint32_t>(stored)) : tiles.end();
    if (stored == -1 || found == tiles.end() || found->second.type != type ||
        distance(WorldNewManager::getCityPosByCityIndex(candidate), centre) <
            distance(WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(stored)), centre)) {
        stored = static_cast<int32_t>(candidate);
    }
}
} // namespace

// Takes dataMutex itself, so applyArea calls it after its own locked block has ended; calling it
// with the lock held would deadlock on a non-recursive mutex.
size_t GlobalPlatScene::pendingTileCount() const
{
    std::lock_guard lock(dataMutex);
    return pendingIndexes.size();
}

void GlobalPlatScene::getPlatDataBack(engine::Dictionary* data)
{
    if (!data || !data->objectForKey("timeStamp")) {
        return;
    }
    // Replies may come back out of order. With lastRequestStamp at 100, a reply stamped 99 is
    // dropped and one stamped 100 goes on.
    if (data->valueForKey("timeStamp").intValue() < lastRequestStamp) {
        return;
    }
    // Must be set before the worker starts, since parseCityInfoAsync compares the parse's number
    // with it and drops the parse on a mismatch.
    s_liveScene = generation;
    // The reference from new is given back by one release() at the end of whichever way the parse
    // takes: drop, the early return in doAddCityInMainThread, or the line after applyArea. A new
    // way out needs its own release.
    auto* parse = new AreaParse();
    parse->reply = data;
    parse->scene = generation;
    LineWindow::getCasee()->runInNewThread(parse, &AreaParse::parse, parse);
}

void GlobalPlatScene::parseCityInfoAsync(engine::Ref* object)
{
    // Runs on a worker: it reads only the reply, which nothing else touches meanwhile, and never the scene.
    auto* parse = static_cast<AreaParse*>(object);
    if (parse->scene != s_liveScene.load()) {
        // The release is left to the main thread, so the parse and the reply it holds are not let
        // go from the worker.
        LineWindow::getCasee()->runInMainThread(parse, &AreaParse::drop, nullptr);
        return;
    }
    // The points are written out as a JSON array of flat objects and then parsed. A reply without
    // points gives "[]", which is still a valid array, so applyArea runs and resets the window.
    std::string text = "[";
    if (const auto* points = parse->reply->objectAs<engine::Array>("points")) {
        bool firstPoint = true;
        for (size_t k = 0; k < points->count(); ++k) {
            const auto* point = dynamic_cast<engine::Dictionary*>(points->objectAtIndex(k));
            // A point that is no dictionary still adds an empty object. That keeps position k the
            // same in the JSON array and in the reply's own array, which applyArea reads side by
            // side; the empty object is skipped there for want of an index.
            text += firstPoint ? "{" : ",{";
            firstPoint = false;
            bool firstEntry = true;
            if (point) {
                for (const engine::Dictionary::Entry& entry : *point) {
                    const auto* value = dynamic_cast<const engine::String*>(entry.value.get());
                    if (!value) {
                        continue;
                    }
                    // The comma depends on what has been written, not on the position in the
                    // dictionary, because entries that are not strings are left out and may come
                    // first.
                    if (!firstEntry) {
                        text += ',';
                    }
                    firstEntry = false;
                    appendQuoted(text, entry.key);
                    text += ':';
                    appendQuoted(text, value->getString());
                }
            }
            text += '}';
        }
    }
    text += ']';
    parse->points = engine::Json::parse(text, "area");
    LineWindow::getCasee()->runInMainThread(parse, &AreaParse::apply, parse);
}

void GlobalPlatScene::doAddCityInMainThread(engine::Ref* object)
{
    // The worker may have finished for a scene that has gone: its `this` is then not to be touched.
    auto* parse = static_cast<AreaParse*>(object);
    GlobalPlatScene* scene = instance();
    if (!scene || scene->generation != parse->scene || !parse->points || !parse->points->isArray()) {
        parse->release();
        return;
    }
    scene->applyArea(*parse->reply, *parse->points);
    parse->release();
}

void GlobalPlatScene::applyArea(engine::Dictionary& reply, const engine::Json& points)
{
    WorldNewManager* world = WorldNewManager::getInstance();
    // An area can land while the scene stands without its tile map (before it is built, or a bare scene).
    if (!world->sceneActive || !tileMap) {
        return;
    }
    // Cleared at the start so that the test at the end of handOver answers for requests raised
    // while this reply was being applied.
    world->queueRefreshDue = false;
    const int x = reply.valueForKey("x").intValue();
    const int y = reply.valueForKey("y").intValue();
    const engine::Vec2 centre(static_cast<float>(x), static_cast<float>(y));
    const auto* pointDicts = reply.objectAs<engine::Array>("points");
    const engine::Vec2 loadPosition = DynamicTilePlat::getNewViewPtByTilePt(tileMap->loadCentre);
    // Tiles to draw, keyed by their distance from the map's load centre, which is separate from
    // the reply's own centre. The pieces of a large object go into the group of its reply index,
    // so that they are drawn together; a piece can therefore also stand in the group of its own
    // distance and be drawn twice, the second drawing replacing the first.
    std::map<int, std::set<uint32_t>> groups;
    const auto groupOf = [&](uint32_t index) -> std::set<uint32_t>& {
        return groups[manhattan(WorldNewManager::getCityPosByCityIndex(index), loadPosition)];
    };
    {
        std::lock_guard lock(dataMutex);
        // Tiles still waiting from an earlier reply are dropped, not merged; the list is rebuilt
        // from this reply.
        pendingIndexes.clear();
        std::map<uint32_t, int> window;
        getCurrentTileByPt(window, DynamicTilePlat::getTilePtByNewViewPt(centre), world_map::kWindowRows,
                           world_map::kWindowColumns, world_map::kColumns);
        for (const auto& [index, unused] : window) {
            if (index > world_map::kLastIndex) {
                continue;
            }
            WorldCityInfo& tile = tileCache[index];
            // Each tile of the window is reset before the points are laid over it, so a tile the
            // reply no longer mentions loses what stood there. Doing this after the points would
            // wipe them.
            tile = WorldCityInfo{};
            tile.setInfo(index);
            groupOf(index).insert(index);
        }
        InstructController* guide = InstructController::share();
        QuestNewManager* quests = QuestNewManager::getInstance();
        const bool guideTargets = guide->isInEmpiral() && !guide->isFinishForce();
        for (size_t k = 0; k < points.size(); ++k) {
            const engine::Json item = points.at(k);
            // Read as a wide signed number so that the range check comes before the narrowing:
            // "-5" is refused here instead of wrapping to a huge index. A missing index reads as 0
            // and is refused too.
            const long long rawIndex = std::atoll(item.getString("i", "0").c_str());
            if (rawIndex < 1 || rawIndex > world_map::kLastIndex) {
                continue;
            }
            const auto i = static_cast<uint32_t>(rawIndex);
            const int t = std::atoi(item.getString("t", "0").c_str());
            const std::string owner = item.getString("o");
            if (t == WORLD_CITY_CAMP || (t == WORLD_CITY_BIG && owner.empty())) {
                continue;
            }
            // The reference stays valid while further groups are added, as a std::map does not
            // move its elements.
            std::set<uint32_t>& group = groupOf(i);
            if (t == WORLD_CITY_BIG || t == WORLD_CITY_THRONE) {
                const uint32_t m = i + kRowStride;
                WorldCityInfo& main = tileCache[m];
                main.setInfo(item, false);
                // Comes after setInfo because the item describes index i, while this record
                // belongs to tile m. The subTile helper below sets the index in the same order.
                main.setCityIndex(m);
                onHideSameBoard(m);
                group.insert(m);
            } else {
                WorldCityInfo& tile = tileCache[i];
                tile.setInfo(item, false);
                if (pointDicts && k < pointDicts->count()) {
                    tile.setServerDict(dynamic_cast<engine::Dictionary*>(pointDicts->objectAtIndex(k)));
                }
                onHideSameBoard(i);
                group.insert(i);
            }
            const WorldCityInfo& placed = tileCache[i];
            const bool freeMine = placed.type == WORLD_CITY_RESOURCE && placed.ownerName.empty();
            if (guideTargets) {
                if (freeMine && placed.resourceKind == 1) {
                    offerTarget(guide->foodTileIndex, i, WORLD_CITY_RESOURCE, centre, tileCache, euclid);
                }
                if (placed.type == WORLD_CITY_MONSTER) {
                    offerTarget(guide->monsterTileIndex, i, WORLD_CITY_MONSTER, centre, tileCache, euclid);
                }
            }
            // The quest manager's targets are copied out, offered the new tile and written back
            // below, because offerTarget changes its first argument in place.
            int32_t food = quests->getNearestFoodTile();
            int32_t wood = quests->getNearestWoodTile();
            int32_t monster = quests->getNearestPictureTile();
            if (freeMine && placed.resourceKind == 1) {
                offerTarget(food, i, WORLD_CITY_RESOURCE, centre, tileCache, manhattan);
            }
            if (freeMine && placed.resourceKind == 0) {
                offerTarget(wood, i, WORLD_CITY_RESOURCE, centre, tileCache, manhattan);
            }
            if (placed.type == WORLD_CITY_MONSTER) {
                offerTarget(monster, i, WORLD_CITY_MONSTER, centre, tileCache, manhattan);
            }
            quests->setNearestFoodTile(food);
            quests->setNearestWoodTile(wood);
            quests->setNearestPictureTile(monster);
            const engine::Vec2 at = WorldNewManager::getCityPosByCityIndex(i);
            const auto subTile = [&](const engine::Vec2& position) -> WorldCityInfo* {
                // Index 0 stands for no tile, so a piece that falls outside the map is left out
                // and the caller gets null.
                const uint32_t index = WorldNewManager::getCityIndexByCityPos(position);
                if (index == 0) {
                    return nullptr;
                }
                WorldCityInfo& tile = tileCache[index];
                tile.setInfo(item, true);
                group.insert(index);
                tile.mainIndex = static_cast<int32_t>(i);
                tile.setCityIndex(index);
                return &tile;
            };
            switch (t) {
            case WORLD_CITY_BIG: {
                const bool vip = item.getString("vipShow", "0") == "1";
                WorldCityInfo& main = tileCache[i + kRowStride];
                // The main record and the three side tiles all point back to the reply index i,
                // which ties the four records to one city.
                main.mainIndex = static_cast<int32_t>(i);
                main.vipShow = vip;
                for (const engine::Vec2& offset : {engine::Vec2(1, 0), engine::Vec2(-1, 0), engine::Vec2(0, -1)}) {
                    if (WorldCityInfo* tile = subTile(at + offset)) {
                        tile->vipShow = vip;
                    }
                }
                break;
            }
            case WORLD_CITY_THRONE: {
                // The order of this table is data: position n becomes palaceId n + 101, so (0,3)
                // is 101 and (0,-3) is 116. Reordering the entries would renumber the pieces; a
                // piece off the map is skipped without shifting the others.
                static const engine::Vec2 kPieces[16] = {{0, 3},  {-1, 2},  {-2, 1}, {-3, 0}, {1, 2},  {0, 1},
                                                         {-1, 0}, {-2, -1}, {2, 1},  {1, 0},  {0, -1}, {-1, -2},
                                                         {3, 0},  {2, -1},  {1, -2}, {0, -3}};
                for (int n = 0; n < 16; ++n) {
                    const uint32_t index = WorldNewManager::getCityIndexByCityPos(at + kPieces[n]);
                    if (index == 0) {
                        continue;
                    }
                    WorldCityInfo& piece = tileCache[index];
                    piece.type = WORLD_CITY_THRONE;
                    group.insert(index);
                    piece.mainIndex = static_cast<int32_t>(i);
                    piece.setCityIndex(index);
                    piece.palaceId = std::to_string(n + 101);
                }
                break;
            }
            case kFortType:
            case WORLD_CITY_SMALL_NPC: {
                tileCache[i].mainIndex = static_cast<int32_t>(i);
                static const std::vector<engine::Vec2> kFort = {{0, -2}, {2, 0},   {-2, 0}, {0, 2},
                                                                {1, -1}, {-1, -1}, {1, 1},  {-1, 1}};
                static const std::vector<engine::Vec2> kSmallFort = {{0, -1}, {1, 0}, {-1, 0}, {0, 1}};
                for (const engine::Vec2& offset : t == kFortType ? kFort : kSmallFort) {
                    if (WorldCityInfo* tile = subTile(at + offset)) {
                        tile->type = t;
                    }
                }
                break;
            }
            default:
                break;
            }
        }
        // Farthest groups go in first because drawPendingTiles takes from the back: distances 0, 1
        // and 2 are stored as 2, 1, 0, and the tile at distance 0 is drawn first.
        for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
            pendingIndexes.insert(pendingIndexes.end(), group->second.begin(), group->second.end());
        }
    }
    world->initParadeInfo(reply.objectAs<engine::Array>("m"));
    world->sceneReady = true;
    handOver(pendingTileCount() == 1);
}

void GlobalPlatScene::handOver(bool single)
{
    WorldNewManager* world = WorldNewManager::getInstance();
    doClearAllMarch();
    {
        std::lock_guard lock(dataMutex);
        // A lone tile is drawn at once, without the loading sprite. Several tiles, or none, are
        // left to drawPendingTiles, which clears the flag and hides the sprite when the list is
        // empty.
        if (single) {
            onCreateCity(tileCache[pendingIndexes.back()]);
        } else {
            creationPending = true;
            if (loadingSprite) {
                loadingSprite->setVisible(true);
            }
        }
    }
    if (world->pendingMoveIndex != -1) {
        if (engine::Node* panel = panelLayer->getChildren().empty() ? nullptr : panelLayer->getChildren().front()) {
            if (auto* tilePanel = dynamic_cast<NewBaseTileInfo*>(panel)) {
                tilePanel->closeImmediately();
            }
        }
        if (openPanels) {
            openPanels->removeAllObjects();
        }
        UnionManager* alliance = UnionManager::getInstance();
        // An accepted invitation to move beside an ally opens the relocation at once.
        if (!alliance->moveInviteMailId.empty()) {
            const engine::Size win = engine::Director::getInstance().getWinSize();
            PopupWindowManager::getInstance()->setTouchPos(engine::Vec2(win.width / 2 - 128, win.height / 2));
            if (MoveCityPopupNewView* view = MoveCityPopupNewView::create(world->pendingMoveIndex, false)) {
                view->addMailUid(alliance->moveInviteMailId);
                PopupWindowManager::getInstance()->addPopupView(view, false, true, nullptr);
            }
        }
        // Both requests are cleared even if no view could be created, so the next area does not
        // open the relocation again.
        alliance->moveInviteMailId.clear();
        world->pendingMoveIndex = -1;
    }
    if (!world->pendingTroopView.empty()) {
        // Copied and cleared before the call, so the request is already gone while onTroopInfoShow
        // runs, and the id passed on is not the string just emptied.
        const std::string marchId = world->pendingTroopView;
        world->pendingTroopView.clear();
        onTroopInfoShow(marchId, false);
    }
    if (world->pendingResourceEffect != -1) {
        showFreshResAni(static_cast<uint32_t>(world->pendingResourceEffect));
        world->pendingResourceEffect = -1;
    }
    RVNotificationObserverManager* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    if (world->queueRefreshDue) {
        bus->postNotification("msg_queue_remove");
        world->queueRefreshDue = false;
    }
    bus->postNotification("worldMapRefresh");
}

void GlobalPlatScene::drawPendingTiles()
{
    int drawn = 0;
    while (!pendingIndexes.empty()) {
        if (drawn > kTilesPerFrame) {
            break;
        }
        ++drawn;
        const uint32_t index = pendingIndexes.back();
        pendingIndexes.pop_back();
        onCreateCity(tileCache[index]);
    }
    // Tested after the loop, so the call that draws the last tile also ends the loading state: 100
    // waiting tiles take three calls, of 41, 41 and 18.
    if (pendingIndexes.empty()) {
        creationPending = false;
        if (loadingSprite) {
            loadingSprite->setVisible(false);
        }
    }
}

// --- one tile ------------------------------------------------------------------------------------------------------

void GlobalPlatScene::onCreateCity(WorldCityInfo& tile)
{
    if (tile.tilePoint.x == 0 || tile.tilePoint.y == 0) {
        return;
    }
    const uint32_t index = tile.cityIndex;
    // Nodes are tagged with the tile index, so drawing a tile again replaces its earlier picture
    // and label instead of stacking a second one.
    if (engine::Node* old = areaBatch->getChildByTag(static_cast<int>(index))) {
        old->removeAllChildren();
        old->removeFromParentAndCleanup(true);
    }
    if (engine::Node* old = areaLabelLayer->getChildByTag(static_cast<int>(index))) {
        old->removeFromParent();
    }
    drawBorder(tile);
    // Has to come before the ground is chosen below, since it sets the ground flag to true and
    // would undo the false given to cities, resources and monsters. The early returns that follow
    // leave the tile cleared.
    onReleaseCity(tile);
    // A city still landing in the teleport would be drawn twice, on its tiles under the picture hanging above them:
    // the end of the teleport draws it.
    if (isLandingCity(tile)) {
        return;
    }
    if (tile.type == WORLD_CITY_MONSTER && tile.monster.lifeCount == 0 && !tile.monster.removed) {
        return;
    }
    bool objectTile = false;
    switch (tile.type) {
    case WORLD_CITY_BLANK:
        setGroundTile(tile.tilePoint, true);
        break;
    case WORLD_CITY_BIG:
    case WORLD_CITY_SMALL:
    case WORLD_CITY_RESOURCE:
    case WORLD_CITY_MONSTER:
        setGroundTile(tile.tilePoint, false);
        objectTile = true;
        break;
    case WORLD_CITY_THRONE:
    case kFortType:
    case WORLD_CITY_SMALL_NPC:
        objectTile = true;
        break;
    default:
        return;
    }
    const int column = static_cast<int>(tile.tilePoint.x);
    const int row = static_cast<int>(tile.tilePoint.y);
    // A tile in column 750 and row 12 gets the edge item; one in column 750 and row 3000 gets the
    // edge and the corner item.
    if (column == 0 || column == kLastColumn || row == 0 || row == kLastRow) {
        doAddBatchItem(kMapEdgeItem, index);
        if ((column == 0 || column == kLastColumn) && (row == 0 || row == kLastRow)) {
            doAddBatchItem(kMapCornerItem, index);
        }
    }
    if (objectTile) {
        // Runs before addCityNode, because trimming may release this very tile if it was among the
        // oldest, and that would remove nodes added earlier.
        trackCreatedTile(index);
    }
    addCityNode(index);
}

void GlobalPlatScene::trackCreatedTile(uint32_t index)
{
    if (createdTiles.size() > kCreatedTileCap) {
        while (createdTiles.size() > kCreatedTileTrim) {
            const uint32_t oldest = createdTiles.front();
            createdTiles.pop_front();
            onReleaseCity(tileCache[oldest]);
        }
    }
    // A tile drawn again moves to the back, so the front holds the one drawn longest ago, and no
    // index is listed twice.
    createdTiles.remove(index);
    createdTiles.push_back(index);
}

void GlobalPlatScene::onReleaseCity(WorldCityInfo& tile)
{
    delCityNode(tile.cityIndex);
    doDelBatchItem(kReleaseItem, tile.cityIndex);
    setGroundTile(tile.tilePoint, true);
}

void GlobalPlatScene::delCityNode(uint32_t index)
{
    // The list of nodes is emptied but its map entry stays, ready for addToTileNodes to fill
    // again. A tile with no entry is ignored.
    const auto found = nodesByTile.find(index);
    if (found == nodesByTile.end()) {
        return;
    }
    auto& nodes = found->second;
    while (!nodes.empty()) {
        if (nodes.back()) {
            nodes.back()->removeFromParent();
        }
        nodes.pop_back();
    }
}

void GlobalPlatScene::addToTileNodes(uint32_t index, engine::Node* node)
{
    // Null is ignored, so a caller can pass on the result of a failed creation without testing it.
    if (node) {
        nodesByTile[index].emplace_back(node);
    }
}

void GlobalPlatScene::updateTileByIndex(engine::Ref* object)
{
    // An object of another type, or null, fails the cast and nothing happens. Otherwise the index
    // is turned into a map position and handed to gotoTilePtInPlat; no tile record is changed
    // here.
    if (auto* index = dynamic_cast<engine::Integer*>(object)) {
        gotoTilePtInPlat(WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(index->getValue())), true, 1.0F,
                         false);
    }
}
