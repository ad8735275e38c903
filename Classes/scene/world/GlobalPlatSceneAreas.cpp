// Territories drawn as areas: the outlined alliance square with its labels, the conflict zones that large cities
// claim, and the marks an alliance area leaves on its tiles.
#include "scene/world/CellPlat.h"
#include "scene/world/GlobalPlatScene.h"

#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldCityInfo.h"
#include "model/WorldData.h"
#include "scene/world/DynamicTilePlat.h"
#include "view/fogView/flatForthCell.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Integer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <fmt/printf.h>

#include <map>
#include <set>

namespace {
constexpr int32_t kRowStride = 1501;
constexpr int kAreaHalf = 5;
constexpr float kSideSkew = 26.5F;
constexpr int kLabelFontSize = 20;
const engine::Color3B kOwnLabelColour(138, 181, 177);
const engine::Color3B kOtherLabelColour(227, 158, 158);
constexpr int kBuiltStateFirst = 2;
constexpr int kBuiltStateLast = 6;
constexpr BatchTagType kAreaNameItem = 7;
constexpr BatchTagType kAreaBuildingItem = 25;
constexpr BatchTagType kAreaParticleItem = 42;

/// The conflict area is reckoned on the diamond grid of the map's tiles: u runs up and to the right, v up and to
/// the left, so that a four-tile city fills a 2 x 2 block and neighbouring tiles share an edge.
constexpr int64_t kConflictRow = conflict_area::kRow;
// Keeps v from going negative where x exceeds y: with y - x = -1500, (y - x) / 2 + 750 is 0.
// Negative coordinates would break the keys built by keyOf.
constexpr int64_t kConflictShift = 750;
constexpr int kConflictHalf = 14;
constexpr int64_t kSub = conflict_area::kSub;
constexpr int64_t kSubRow = kConflictRow * kSub;
constexpr int kInside = 15;
constexpr int kFirstPatternLevel = 6;
constexpr int kPatternRowBase = 44800;
constexpr int kPatternColumns = 12;
constexpr int kPatternCentre = 6;
// Half the width and height of one sub-cell when a 256 by 144 tile diamond is split kSub ways
// along each grid axis.
constexpr float kCellHalfWidth = 256.0F / (2 * kSub);
constexpr float kCellHalfHeight = 144.0F / (2 * kSub);
constexpr float kCellLift = 72 - kCellHalfHeight / 2;
const engine::Color3B kOwnClaimColour(0, 255, 0);
const engine::Color3B kOtherClaimColour(255, 0, 0);

struct GridPoint {
    int64_t u = 0;
    int64_t v = 0;
};

// Halving drops the remainder, so the trip back through positionOf is exact when x + y is even.
// (10, 4) becomes u = 7, v = 747 and returns as (10, 4), but (10, 5) becomes u = 7, v = 748 and
// returns as (9, 5).
GridPoint gridOf(const engine::Vec2& position)
{
    const auto x = static_cast<int64_t>(position.x);
    const auto y = static_cast<int64_t>(position.y);
    return {(x + y) / 2, (y - x) / 2 + kConflictShift};
}

engine::Vec2 positionOf(const GridPoint& grid)
{
    const int64_t v = grid.v - kConflictShift;
    return {static_cast<float>(grid.u - v), static_cast<float>(grid.u + v)};
}

// Row-major key: adding 1 steps to the next u and adding kConflictRow to the next v, which
// cellMasks relies on to find neighbours. gridOfKey undoes it as long as v is not negative and u
// lies from 0 to kConflictRow - 1, so callers check the range first.
int64_t keyOf(const GridPoint& grid)
{
    return grid.u + grid.v * kConflictRow;
}

GridPoint gridOfKey(int64_t key)
{
    return {key % kConflictRow, key / kConflictRow};
}

/// The claim pattern of a level: offsets from a city's tile, each bit of "k1" to "k12" one spot.
std::vector<GridPoint> claimPattern(int level)
{
    // Level 6 reads row 44800, level 8 row 44802; lower levels return no offsets and so claim
    // nothing. Column i gives u = i - 6 and bit j gives v = 6 - j, so both run from -5 to 6. If
    // "k7" holds 96, bits 5 and 6 are set and the offsets are (1, 1) and (1, 0).
    std::vector<GridPoint> offsets;
    if (level < kFirstPatternLevel) {
        return offsets;
    }
    const std::string row = std::to_string(kPatternRowBase + level - kFirstPatternLevel);
    for (int i = 1; i <= kPatternColumns; ++i) {
        const int64_t bits = std::atoll(RVUsualMeths::getPropValueByPropName(row, fmt::sprintf("k%d", i)).c_str());
        for (int j = 0; j < kPatternColumns; ++j) {
            if ((bits >> j) & 1) {
                offsets.push_back({i - kPatternCentre, kPatternCentre - j});
            }
        }
    }
    return offsets;
}

bool builtState(A_AREA_STATE state)
{
    return state >= kBuiltStateFirst && state <= kBuiltStateLast;
}

/// The square of an area of that range around a position; an even range reaches one less to the right and down.
template <class Visit>
void forAreaSquare(uint32_t index, int range, Visit visit)
{
    const engine::Vec2 centre = WorldNewManager::getCityPosByCityIndex(index);
    // Range 5 covers centre - 2 to centre + 2, range 4 covers centre - 2 to centre + 1, and range
    // 0 visits nothing. Positions whose index comes back as 0 are skipped.
    const int half = range / 2;
    const int last = range % 2 != 0 ? half : half - 1;
    for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + last; ++x) {
        for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + last; ++y) {
            const uint32_t at = WorldNewManager::getCityIndexByCityPos({static_cast<float>(x), static_cast<float>(y)});
            if (at != 0) {
                visit(at);
            }
        }
    }
}
} // namespace

// Turns one owner's spots into outline pieces in two passes. The first marks points on a grid kSub
// times finer; the second gives every cell touching a marked point a bit for that corner, so the
// resulting mask tells which shape of border runs through the cell.
std::map<int64_t, int> conflict_area::cellMasks(const std::set<int64_t>& spots)
{
    std::set<int64_t> marked;
    const auto mark = [&marked](int64_t sx, int64_t sy) { marked.insert(sy * kSubRow + sx); };
    for (const int64_t h : spots) {
        const GridPoint p = gridOfKey(h);
        const int64_t px = p.u * kSub;
        const int64_t py = p.v * kSub;
        // A spot marks kSub - 1 points each way and leaves its last column and row empty. That gap
        // keeps an unjoined edge open for a border; the steps below fill it where the neighbouring
        // spot belongs to the same set.
        for (int64_t k = 0; k <= kSub - 2; ++k) {
            for (int64_t l = 0; l <= kSub - 2; ++l) {
                mark(px + k, py + l);
            }
        }
        const bool right = spots.contains(h + 1);
        const bool below = spots.contains(h + kConflictRow);
        if (right) {
            for (int64_t m = 0; m <= kSub - 2; ++m) {
                mark(px + kSub - 1, py + m);
            }
        }
        if (below) {
            for (int64_t n = 0; n <= kSub - 2; ++n) {
                mark(px + n, py + kSub - 1);
            }
        }
        // The corner point is filled when all four spots around it are in the set. With one
        // missing it stays unmarked, so the outline still bends around the missing spot.
        if (right && below && spots.contains(h + kConflictRow + 1)) {
            mark(px + kSub - 1, py + kSub - 1);
        }
    }
    std::map<int64_t, engine::RefPtr<flatForthCell>> cells;
    constexpr int64_t kLastKey = kConflictRow * kConflictRow * kSub * kSub;
    // Creates cells on demand and returns null for keys outside the fine grid, which happens when
    // a marked point lies on the rim. Callers must test the result.
    const auto cellAt = [&cells](int64_t key) -> flatForthCell* {
        if (key < 0 || key > kLastKey) {
            return nullptr;
        }
        auto& cell = cells[key];
        if (!cell) {
            cell = flatForthCell::create();
        }
        return cell.get();
    };
    // Point s is the bottom right corner of cell s, so the same point is the bottom left of s + 1,
    // the top right of the cell one row on, and the top left of the one diagonally after it. Every
    // cell created here therefore has at least one corner set.
    for (const int64_t s : marked) {
        if (flatForthCell* cell = cellAt(s)) {
            cell->setBottomRight(flatForthCell::kBottomRight);
        }
        if (flatForthCell* cell = cellAt(s + 1)) {
            cell->setBottomLeft(flatForthCell::kBottomLeft);
        }
        if (flatForthCell* cell = cellAt(s + kSubRow)) {
            cell->setTopRight(flatForthCell::kTopRight);
        }
        if (flatForthCell* cell = cellAt(s + kSubRow + 1)) {
            cell->setTopLeft(flatForthCell::kTopLeft);
        }
    }
    std::map<int64_t, int> masks;
    for (const auto& [key, cell] : cells) {
        masks[key] = cell->getAllNum();
    }
    return masks;
}

// Decides whether the claim holding a spot yields to a newcomer. A core claim keeps its spot even
// against another core, and a core newcomer beats a holder that is not core; level, claim time and
// city index are consulted after that.
bool CellPlat::losesTo(const CellPlat& other) const
{
    if (core) {
        return false;
    }
    if (other.core) {
        return true;
    }
    // Levels settle every unequal pair, not only a higher new claim: letting an older higher-level claim fall to the
    // time and index tie-break would give a spot that two cities contest to whichever of them was counted last, and
    // the owner of a spot would depend on the order in which the map happens to list its cities.
    if (level != other.level) {
        return level < other.level;
    }
    // With no times on either side the lower city index wins. With two times the earlier wins, so
    // a holder from 100 keeps the spot against 200, and equal times leave it with the holder. If
    // just one side has a time, that side wins.
    if (claimTime == 0 && other.claimTime == 0) {
        return other.cityIndex < cityIndex;
    }
    if (claimTime != 0 && other.claimTime != 0) {
        return other.claimTime < claimTime;
    }
    return other.claimTime != 0;
}

// Meant to follow a losesTo that returned true. The core flag can be raised here but not cleared.
void CellPlat::takeFrom(const CellPlat& other)
{
    level = other.level;
    ownerKey = other.ownerKey;
    claimTime = other.claimTime;
    cityIndex = other.cityIndex;
    if (other.core) {
        core = true;
    }
}

void GlobalPlatScene::doAddAllianceArea(uint32_t index, bool ownAlliance)
{
    // The container carries the city index as its tag, so a repeated call finds the earlier
    // outline and replaces it instead of stacking a second one on top.
    if (engine::Node* old = areaBatch->getChildByTag(static_cast<int>(index))) {
        old->removeAllChildren();
        old->removeFromParentAndCleanup(true);
    }
    const engine::Vec2 centre = WorldNewManager::getCityPosByCityIndex(index);
    // The square is 11 tiles wide: a centre of (100, 200) gives x from 95 to 105 and y from 195 to
    // 205.
    const int x0 = static_cast<int>(centre.x) - kAreaHalf;
    const int x1 = static_cast<int>(centre.x) + kAreaHalf;
    const int y0 = static_cast<int>(centre.y) - kAreaHalf;
    const int y1 = static_cast<int>(centre.y) + kAreaHalf;

    engine::Sprite* container = RVReloadRes::create_sprite("range_1.png");
    container->setContentSize({0, 0});
    container->setTag(static_cast<int>(index));
    areaBatch->addChild(container);

    struct Side {
        float skew;
        engine::Vec2 anchor;
        engine::Vec2 offset;
    };
    // Indexed by the side number passed to edge, in the order y1, x0, y0, x1. The offsets shift a
    // piece by half a tile, 72 or 128, from the tile's position to the corner where that side
    // runs, and the anchor picks which end of the piece sits there.
    static const Side kSides[] = {
        {-kSideSkew, {1, 0}, {0, -72}},
        {kSideSkew, {0, 0}, {-128, 0}},
        {-kSideSkew, {0, 0}, {0, 72}},
        {kSideSkew, {1, 0}, {128, 0}},
    };
    const auto edge = [&](int side, int x, int y) {
        engine::Sprite* piece = RVReloadRes::create_sprite("AllianceTerritory_1.png");
        // Without an animation the piece is still placed, as a still image.
        if (engine::Animate* shimmer = makeMarchAni(MARCH_ANI_ALLIANCE_TERRITORY, 0, 1.0F, "")) {
            piece->runAction(engine::RepeatForever::create(shimmer));
        }
        piece->setSkewY(kSides[side].skew);
        piece->setAnchorPoint(kSides[side].anchor);
        piece->setPosition(DynamicTilePlat::getWinPtByNewViewPt({static_cast<float>(x), static_cast<float>(y)}) +
                           kSides[side].offset);
        container->addChild(piece);
        addToTileNodes(index, piece);
    };
    for (int x = x0; x <= x1; ++x) {
        edge(0, x, y1);
    }
    for (int y = y0; y <= y1; ++y) {
        edge(1, x0, y);
    }
    for (int x = x0; x <= x1; ++x) {
        edge(2, x, y0);
    }
    for (int y = y0; y <= y1; ++y) {
        edge(3, x1, y);
    }

    // Labels that already exist are kept with their text and colour, even though the outline above
    // was rebuilt. To have them pick up a new name or alliance, their node must be removed or
    // emptied first.
    if (engine::Node* labels = areaLabelLayer->getChildByTag(static_cast<int>(index));
        labels && !labels->getChildren().empty()) {
        return;
    }
    areaLabelLayer->removeChildByTag(static_cast<int>(index));
    engine::Node* labels = engine::Node::create();
    labels->setTag(static_cast<int>(index));
    areaLabelLayer->addChild(labels);
    // The labels start hidden; nothing in this method shows them.
    labels->setVisible(false);
    const TerritoryInfo& area = tileCache[index].territory;
    // Tag "ABC" and name "North" give "(ABC)North"; without a tag the name stands alone.
    const std::string text =
        area.areaTag.empty() ? area.areaName : fmt::sprintf("%s%s%s%s", "(", area.areaTag, ")", area.areaName);
    // Steps of two from -5 to +5 give six positions each way, 36 labels in all.
    for (int y = y0; y <= y1; y += 2) {
        for (int x = x0; x <= x1; x += 2) {
            RVLabelTTF* label = RVLabelTTF::create(text, kLabelFontSize);
            label->setColor(ownAlliance ? kOwnLabelColour : kOtherLabelColour);
            label->setPosition(DynamicTilePlat::getWinPtByNewViewPt({static_cast<float>(x), static_cast<float>(y)}) +
                               engine::Vec2(128, 0));
            labels->addChild(label);
            addToTileNodes(index, label);
        }
    }
}

// Rebuilds all conflict outlines around the loaded centre: cities put claims on spots, rival
// claims are settled spot by spot with losesTo, the winners are grouped by owner, and each group
// is outlined through cellMasks.
void GlobalPlatScene::doAddConflictArea()
{
    // This empties the whole batch, including the outlines that doAddAllianceArea put there, so
    // those have to be added again after this call.
    areaBatch->removeAllChildren();
    const GridPoint centre = gridOf(DynamicTilePlat::getNewViewPtByTilePt(tileMap->loadCentre));
    WorldNewManager* world = WorldNewManager::getInstance();
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;

    // Claims: each large city, through the bottom tile that holds its record, claims its level's pattern.
    std::map<int64_t, CellPlat> claims;
    std::map<int, std::vector<GridPoint>> patterns;
    // Scans 28 by 28 grid tiles, from centre - 14 to centre + 13. A city outside this window adds
    // no claims, even if its pattern would reach into it.
    for (int64_t u = centre.u - kConflictHalf; u < centre.u + kConflictHalf; ++u) {
        for (int64_t v = centre.v - kConflictHalf; v < centre.v + kConflictHalf; ++v) {
            const uint32_t index = WorldNewManager::getCityIndexByCityPos(positionOf({u, v}));
            if (index == 0) {
                continue;
            }
            const auto tile = tileCache.find(index);
            // Of a city's tiles just the one at mainIndex + 1501 passes, so the city is counted
            // once: mainIndex 300000 is handled at index 301501.
            if (tile == tileCache.end() || tile->second.type != WORLD_CITY_BIG ||
                tile->second.mainIndex + kRowStride != static_cast<int64_t>(index)) {
                continue;
            }
            const auto owner = world->ownerCityInfos.find(tile->second.ownerName);
            if (owner == world->ownerCityInfos.end()) {
                continue;
            }
            const int level = owner->second.level;
            // Patterns are kept per level for this call, so the twelve columns are parsed once
            // however many cities share the level. Empty patterns are kept too.
            if (!patterns.contains(level)) {
                patterns[level] = claimPattern(level);
            }
            CellPlat claim;
            claim.level = level;
            // Members of one alliance share its id as key, so their spots merge into one outline.
            // An empty id or "0" counts as no alliance, and the city then stands under its owner's
            // name.
            claim.ownerKey = owner->second.allianceId.empty() || owner->second.allianceId == "0"
                                 ? tile->second.ownerName
                                 : owner->second.allianceId;
            claim.claimTime = static_cast<double>(tile->second.territory.claimTime);
            claim.cityIndex = tile->second.mainIndex;
            for (const GridPoint& offset : patterns[level]) {
                const GridPoint target{u - offset.u, v - offset.v};
                // Must come before keyOf: a u of -1 would otherwise yield the key of the last spot
                // in the previous row.
                if (target.u < 0 || target.u >= kConflictRow || target.v < 0 || target.v >= kConflictRow) {
                    continue;
                }
                CellPlat mine = claim;
                // Offsets 0 and 1 on both axes are the city's own 2 x 2 block, which rivals cannot
                // take by level or time.
                mine.core = offset.u >= 0 && offset.u <= 1 && offset.v >= 0 && offset.v <= 1;
                // The first claim on a spot is simply stored; later ones must beat the holder,
                // which is overwritten in place.
                const auto [held, fresh] = claims.try_emplace(keyOf(target), mine);
                if (!fresh && held->second.losesTo(mine)) {
                    held->second.takeFrom(mine);
                }
            }
        }
    }

    std::map<std::string, std::set<int64_t>> byOwner;
    for (const auto& [key, claim] : claims) {
        byOwner[claim.ownerKey].insert(key);
    }

    // Each owner's spots, up-sampled so that neighbouring spots join, then outlined cell by cell.
    for (const auto& [owner, spots] : byOwner) {
        const std::map<int64_t, int> cells = conflict_area::cellMasks(spots);
        // The key may be an alliance id or an owner's name, so it is compared with both. The uid
        // is tested when it is not empty, so that a blank uid cannot match a blank key.
        const bool own = (player.isInUnion() && owner == player.getAllianceId()) || owner == player.name ||
                         (!player.uid.empty() && owner == player.uid);
        for (const auto& [key, mask] : cells) {
            // All four corners are marked, so no border runs through this cell and it needs no
            // sprite.
            if (mask == kInside) {
                continue;
            }
            // Splits the fine key back into its tile and the cell's place inside it. The variable
            // first is the key of the tile's first cell, so a and b are steps from 0 to kSub - 1
            // along u and v.
            const GridPoint tile{(key % kSubRow) / kSub, (key / kSubRow) / kSub};
            const int64_t first = (tile.v * kSub * kConflictRow + tile.u) * kSub;
            const int64_t within = key - first;
            const auto a = static_cast<float>(within % kSubRow);
            const auto b = static_cast<float>(within / kSubRow);
            engine::Sprite* sprite = RVReloadRes::create_sprite(fmt::sprintf("range_%d.png", mask));
            sprite->setColor(own ? kOwnClaimColour : kOtherClaimColour);
            // A step in a moves right and down, a step in b left and down. A full kSub steps of a
            // would move 128 across and 72 down, which is half a tile each way, so cells of
            // adjoining tiles line up.
            sprite->setPosition(DynamicTilePlat::getWinPtByNewViewPt(positionOf(tile)) +
                                engine::Vec2((a - b) * kCellHalfWidth, -(a + b) * kCellHalfHeight + kCellLift));
            areaBatch->addChild(sprite);
        }
    }
}

// Does nothing for a tile that is not cached. The new state is stored before onCreateCity receives
// the tile, and the old name and building items are deleted first so that they are not left beside
// new ones. The last two arguments are ignored.
void GlobalPlatScene::refreshEreaBuilding(uint32_t index, A_AREA_STATE areaState, bool, bool)
{
    const auto tile = tileCache.find(index);
    if (tile == tileCache.end()) {
        return;
    }
    tile->second.territory.areaState = areaState;
    doDelBatchItem(kAreaNameItem, index);
    doDelBatchItem(kAreaBuildingItem, index);
    onCreateCity(tile->second);
}

// Flags the tiles of the square around index. The flags are set and not cleared here, so a call
// with mark false or an unbuilt state leaves earlier marks standing. Whether the area is built is
// read once, from the centre tile, and applied to the whole square.
void GlobalPlatScene::initEreaBlankInfo(uint32_t index, int range, bool mark)
{
    const bool built = builtState(tileCache[index].territory.areaState);
    forAreaSquare(index, range, [&](uint32_t at) {
        TerritoryInfo& area = tileCache[at].territory;
        area.inArea = true;
        if (mark) {
            area.areaMarked = true;
        }
        if (built) {
            area.areaBuilt = true;
        }
    });
}

// Toggles the particles of one area: running systems are stopped, stopped ones restarted. The
// index arrives boxed as an Integer; null, another type or a negative value ends the call, the
// last before the cast to unsigned could turn it into a huge index.
void GlobalPlatScene::doSAHEreaParcital(engine::Ref* index)
{
    const auto* value = dynamic_cast<engine::Integer*>(index);
    if (!value || value->getValue() < 0) {
        return;
    }
    const auto found =
        particlesByTag.find(getBatchTagByTypeAndIndex(kAreaParticleItem, static_cast<uint32_t>(value->getValue())));
    if (found == particlesByTag.end()) {
        return;
    }
    for (SafeObject<engine::ParticleSystem>& particle : found->second) {
        if (!particle) {
            continue;
        }
        if (particle->isActive()) {
            particle->stopSystem();
        } else {
            particle->resetSystem();
        }
    }
}
