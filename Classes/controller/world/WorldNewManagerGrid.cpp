// The world grid: positions and their indexes, the tiles of a big city, and the fixed regions and placement rules.
#include "controller/world/WorldNewManager.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/GlobalUtil.h"
#include "model/WorldData.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

namespace {

/// The centre of the newcomer area and of the black earth.
constexpr int kCentreX = 751;
constexpr int kCentreY = 1500;
/// The black-earth box.
constexpr int kBlackLeft = 699;
// Each side lies 52 tiles from the centre: 751 - 52 = 699 and 751 + 52 = 803, and likewise 1448
// and 1552 around 1500.
constexpr int kBlackRight = 803;
constexpr int kBlackBottom = 1448;
constexpr int kBlackTop = 1552;
/// Positions this close to the centre on both axes are always black earth.
constexpr int kBlackCore = 30;
// A point has to beat the edge's slope by more than this, so points exactly on a slanted edge
// count as outside.
constexpr double kBlackMargin = 0.01;
/// Edges crossed by a path, as point pairs c0–c1, c1–c2, c2–c3, c0–c3.
constexpr int kDiamond[4][4] = {
    {kBlackLeft, kCentreY, kCentreX, kBlackBottom},
    {kCentreX, kBlackBottom, kBlackRight, kCentreY},
    {kBlackRight, kCentreY, kCentreX, kBlackTop},
    {kBlackLeft, kCentreY, kCentreX, kBlackTop},
};
/// Two points on the vertical and on the horizontal line through the centre.
constexpr int kVerticalProbe = 500;
/// Near-parallel lines within this slope difference do not cross.
constexpr double kParallelSlope = 0.1;

/// Half-sizes of a destination's diamond in map pixels, at scale 1.
constexpr float kDiamondHalfWidth = 256.0F;
constexpr float kDiamondHalfHeight = 144.0F;

/// The slopes of the black earth's four corners, computed once.
struct BlackEarthSlopes {
    double left = 0;
    double right = 0;
    double bottom = 0;
    double top = 0;
};

const BlackEarthSlopes& blackEarthSlopes()
{
    // With these constants each quotient is 52 / 52 = 1, so the edges run at 45 degrees and the
    // area is a diamond. The cast comes before the division to keep fractions if the box changes.
    static const BlackEarthSlopes slopes{
        std::abs(static_cast<double>(kBlackBottom - kCentreY) / (kBlackLeft - kCentreX)),
        std::abs(static_cast<double>(kBlackBottom - kCentreY) / (kBlackRight - kCentreX)),
        std::abs(static_cast<double>(kBlackBottom - kCentreY) / (kBlackLeft - kCentreX)),
        std::abs(static_cast<double>(kBlackTop - kCentreY) / (kBlackRight - kCentreX)),
    };
    return slopes;
}

bool inBlackEarth(int x, int y)
{
    if (x < kBlackLeft || x > kBlackRight || y < kBlackBottom || y > kBlackTop) {
        return false;
    }
    // This square reaches past the diamond at its corners: (780, 1529) is 29 + 29 = 58 steps from
    // the centre, where the diamond ends at 52, and still counts as inside.
    if (std::abs(x - kCentreX) < kBlackCore && std::abs(y - kCentreY) < kBlackCore) {
        return true;
    }
    // Has to come before the edge test below, which would otherwise turn away the corners (699,
    // 1500) and (803, 1500).
    if (x == kCentreX || y == kCentreY) {
        return true;
    }
    const BlackEarthSlopes& slopes = blackEarthSlopes();
    const int edge = x < kCentreX ? kBlackLeft : kBlackRight;
    const double slope =
        y < kCentreY ? (x < kCentreX ? slopes.left : slopes.right) : (x < kCentreX ? slopes.bottom : slopes.top);
    if (x == edge) {
        return false; // the ratio is infinite there
    }
    // Compares the slope from the nearer side corner to the point with the slope of the edge. For
    // (715, 1510) it is 10 / 16 = 0.625, and 1 - 0.625 exceeds the margin, so the point is inside;
    // for (711, 1530) it is 30 / 12 = 2.5, which is outside.
    return slope - std::abs(static_cast<double>(y - kCentreY) / (x - edge)) > kBlackMargin;
}

struct WholePoint {
    int x = 0;
    int y = 0;
};

WholePoint wholeAt(uint32_t index)
{
    // Index 0 or one beyond the map comes back as (1, 1), which lies outside the black earth.
    const engine::Vec2 position = WorldNewManager::getCityPosByCityIndex(index);
    return {static_cast<int>(position.x), static_cast<int>(position.y)};
}

uint32_t indexOf(const WholePoint& point)
{
    return WorldNewManager::getCityIndexByCityPos(
        engine::Vec2(static_cast<float>(point.x), static_cast<float>(point.y)));
}

/// Splits at a separator, keeping empty parts between separators.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    if (text.empty()) {
        return parts;
    }
    std::stringstream stream(text);
    // "a;;b" gives three parts with an empty one in the middle, while "a;" gives just "a", because
    // getline yields nothing after a final separator.
    for (std::string part; std::getline(stream, part, separator);) {
        parts.push_back(part);
    }
    return parts;
}

} // namespace

uint32_t WorldNewManager::getCityIndexByCityPos(const engine::Vec2& position)
{
    // The 0 given here is the sign for "no tile", and both settling checks test for it before they
    // look up a record.
    if (position.x <= 0 || position.y <= 0 || position.x > kMapWidth || position.y > kMapHeight) {
        return 0;
    }
    return static_cast<uint32_t>(position.x) + static_cast<uint32_t>(position.y * static_cast<float>(kMapWidth));
}

engine::Vec2 WorldNewManager::getCityPosByCityIndex(uint32_t index)
{
    if (index == 0 || index >= kIndexLimit) {
        return {1, 1};
    }
    // Index 3012 becomes (10, 2), since 2 × 1501 = 3002 leaves 10.
    return {static_cast<float>(index % kMapWidth), static_cast<float>(index / kMapWidth)};
}

void WorldNewManager::getBigFourTilePointByCityPos(const engine::Vec2& anchor, engine::Vec2& left, engine::Vec2& down,
                                                   engine::Vec2& right, engine::Vec2& up)
{
    // The anchor itself is not among the four: for (10, 10) they are (9, 10), (10, 9), (11, 10)
    // and (10, 11).
    left = anchor + engine::Vec2(-1, 0);
    down = anchor + engine::Vec2(0, -1);
    right = anchor + engine::Vec2(1, 0);
    up = anchor + engine::Vec2(0, 1);
}

WorldCityInfo& WorldNewManager::tileAt(uint32_t index)
{
    // The reference stays valid while other tiles are added, as std::map does not move its
    // entries, but it ends when purgeGlobal clears the map.
    return tileRecords[index];
}

bool WorldNewManager::checkCityCanSettle(const engine::Vec2& anchor)
{
    std::array<engine::Vec2, 4> tiles{};
    getBigFourTilePointByCityPos(anchor, tiles[0], tiles[1], tiles[2], tiles[3]);
    std::array<uint32_t, 4> indexes{};
    // All four indexes are worked out before any record is looked up, so a site over the map's
    // edge fails without adding empty records to the cache.
    for (size_t i = 0; i < tiles.size(); ++i) {
        indexes[i] = getCityIndexByCityPos(tiles[i]);
        if (indexes[i] == 0) {
            return false;
        }
    }
    for (const uint32_t index : indexes) {
        if (tileAt(index).type != WORLD_CITY_BLANK) {
            return false;
        }
    }
    for (const uint32_t index : indexes) {
        // Terrain marked "stop" blocks a city even where the tile is blank.
        if (tileAt(index).terrainType == "stop") {
            return false;
        }
    }
    return true;
}

std::array<bool, 4> WorldNewManager::checkCityCanSettleFourPos(const engine::Vec2& anchor)
{
    const std::array<engine::Vec2, 4> tiles = {anchor + engine::Vec2(0, 1), anchor + engine::Vec2(-1, 0),
                                               anchor + engine::Vec2(0, -1), anchor + engine::Vec2(1, 0)};
    // Starts as all false, so a tile off the map is reported as not free by simply being skipped.
    std::array<bool, 4> free{};
    for (size_t i = 0; i < tiles.size(); ++i) {
        const uint32_t index = getCityIndexByCityPos(tiles[i]);
        if (index == 0) {
            continue;
        }
        const WorldCityInfo& tile = tileAt(index);
        free[i] = tile.type == WORLD_CITY_BLANK && tile.terrainType != "stop";
    }
    return free;
}

bool WorldNewManager::checkInNewerForbidenMap(uint32_t index) const
{
    const engine::Vec2 position = getCityPosByCityIndex(index);
    const std::vector<std::string> groups = split(WorldData::shared()->worldConfig.worldCityText, '|');
    // Configuration text without two parts in its first group makes the answer true for any index.
    if (groups.empty()) {
        return true;
    }
    const std::vector<std::string> sizes = split(groups.front(), ';');
    if (sizes.size() < 2) {
        return true;
    }
    const int a = std::atoi(sizes[0].c_str());
    const int b = std::atoi(sizes[1].c_str());
    // The two numbers are half-sizes around the centre, limits included: "100;200" covers x from
    // 651 to 851 and y from 1300 to 1700.
    return position.x >= kCentreX - a && position.x <= kCentreX + a && position.y >= kCentreY - b &&
           position.y <= kCentreY + b;
}

bool WorldNewManager::checkInRelicHandleRect(engine::Vec2 position)
{
    constexpr float kDiagonalLow = 447;
    constexpr float kDiagonalHigh = 551;
    constexpr float kSumLow = 1449;
    constexpr float kSumHigh = 1553;
    // Limits on x + y and y - x mark out a square standing on its corner. (540, 1000) has the sum
    // 1540 and the difference 460 and is inside; (560, 1000) has the sum 1560 and is outside.
    return position.y - position.x <= kDiagonalHigh && position.x + position.y >= kSumLow &&
           position.x + position.y <= kSumHigh && position.y - position.x >= kDiagonalLow;
}

int32_t WorldNewManager::getSpecialCityTypeByCityIndex(int32_t index)
{
    constexpr int32_t kNone = -1;
    const engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("special_city");
    if (!table) {
        return kNone;
    }
    for (const auto& entry : *table) {
        const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
        if (!row) {
            continue;
        }
        const engine::Vec2 position(static_cast<float>(row->valueForKey("posx").intValue()),
                                    static_cast<float>(row->valueForKey("posy").intValue()));
        // Compared as 64-bit values, so a negative index matches no row; as unsigned numbers, -1
        // would turn into a large index.
        if (static_cast<int64_t>(getCityIndexByCityPos(position)) == index) {
            return row->valueForKey("type").intValue();
        }
    }
    return kNone;
}

bool WorldNewManager::getTowLineCrossHandle(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int& px,
                                            int& py)
{
    // Parallel lines leave the point at (0, 0), and checkInBlackEarth relies on this when it
    // ignores the result.
    px = 0;
    py = 0;
    // The 0 for a vertical second line only avoids dividing by zero; the branches below handle
    // that case without using m.
    const double m = x4 == x3 ? 0.0 : static_cast<double>(y4 - y3) / (x4 - x3);
    if (x1 == x2) {
        if (x3 == x4) {
            return false; // parallel verticals
        }
        px = static_cast<int>(x1 + 0.5);
        py = static_cast<int>(m * x1 + (-m * x3 + y3) + 0.5);
    } else {
        const double t = static_cast<double>(y2 - y1) / (x2 - x1);
        const double c = -t * x1 + y1;
        if (x3 == x4) {
            px = static_cast<int>(x3 + 0.5);
            py = static_cast<int>(t * x3 + c + 0.5);
        } else if (std::abs(t - m) < kParallelSlope) {
            return false;
        } else {
            // Sets the two line equations equal. For (0, 0)–(10, 10) and (0, 10)–(10, 0), t is 1,
            // m is -1 and c is 0, so px is 10 / 2 = 5 and py is 5 as well. Adding 0.5 before the
            // cast rounds positive values to the nearest whole number.
            px = static_cast<int>((-m * x3 + y3 - c) / (t - m) + 0.5);
            py = static_cast<int>(t * px + c + 0.5);
        }
    }
    const auto between = [](int value, int a, int b) { return value >= std::min(a, b) && value <= std::max(a, b); };
    // The point is left in px and py even when it falls outside a box and the answer is false.
    return between(px, x1, x2) && between(py, y1, y2) && between(px, x3, x4) && between(py, y3, y4);
}

bool WorldNewManager::checkInBlackEarth(uint32_t start, uint32_t end, uint32_t& from, uint32_t& to)
{
    from = 0;
    to = 0;
    const WholePoint a = wholeAt(start);
    const WholePoint b = wholeAt(end);
    const bool startInside = inBlackEarth(a.x, a.y);
    const bool endInside = inBlackEarth(b.x, b.y);
    // With both ends inside, the whole path is the stretch and no edge needs to be crossed.
    if (startInside && endInside) {
        from = start;
        to = end;
        return true;
    }
    if (!startInside && !endInside) {
        const int minX = std::min(a.x, b.x);
        const int maxX = std::max(a.x, b.x);
        const int minY = std::min(a.y, b.y);
        const int maxY = std::max(a.y, b.y);
        // Turns away paths whose box misses the black-earth box or stays within one quarter around
        // the centre. In a quarter the diamond has a single straight edge, so a path with both
        // ends beyond it cannot dip inside.
        if (maxX < kBlackLeft || maxY < kBlackBottom || minX > kBlackRight || minY > kBlackTop ||
            (maxX < kCentreX && maxY < kCentreY) || (minX > kCentreX && maxY < kCentreY) ||
            (maxX < kCentreX && minY > kCentreY) || (minX > kCentreX && minY > kCentreY)) {
            return false;
        }
        WholePoint vertical;
        WholePoint horizontal;
        // The probes stand for whole lines through the centre, so the results are ignored: a
        // crossing near y = 1500 lies outside the probe's 0 to 500 and gives false, yet its point
        // is right. A parallel path leaves (0, 0), which counts as outside.
        getTowLineCrossHandle(a.x, a.y, b.x, b.y, kCentreX, 0, kCentreX, kVerticalProbe, vertical.x, vertical.y);
        getTowLineCrossHandle(a.x, a.y, b.x, b.y, 0, kCentreY, kVerticalProbe, kCentreY, horizontal.x, horizontal.y);
        if (!inBlackEarth(vertical.x, vertical.y) && !inBlackEarth(horizontal.x, horizontal.y)) {
            return false;
        }
    }
    std::vector<WholePoint> crossings;
    for (size_t edge = 0; edge < std::size(kDiamond); ++edge) {
        // A straight path meets the diamond's outline in two points at most, so the upper edges
        // are skipped once two are known.
        if (edge >= 2 && crossings.size() >= 2) {
            break;
        }
        const int* e = kDiamond[edge];
        WholePoint point;
        if (!getTowLineCrossHandle(a.x, a.y, b.x, b.y, e[0], e[1], e[2], e[3], point.x, point.y)) {
            continue;
        }
        // A path through a corner meets two edges at the same point; counted twice, it would pass
        // for both entry and exit.
        const bool known = std::any_of(crossings.begin(), crossings.end(), [&point](const WholePoint& held) {
            return held.x == point.x && held.y == point.y;
        });
        if (!known) {
            crossings.push_back(point);
        }
    }
    if (crossings.empty()) {
        return false;
    }
    if (crossings.size() == 1) {
        // With one crossing, a path that starts inside runs from its start to the exit; otherwise
        // the stretch runs from the crossing to the path's end.
        if (startInside) {
            from = start;
            to = indexOf(crossings[0]);
        } else {
            from = indexOf(crossings[0]);
            to = end;
        }
        return true;
    }
    WholePoint first = crossings[0];
    WholePoint second = crossings[1];
    // The crossings come in edge order and are turned into travel order, by x or, on a vertical
    // path, by y. From (600, 1500) to (900, 1500) the stretch goes from x = 699 to x = 803; the
    // opposite way the two are swapped.
    const bool ascending = a.x != b.x ? a.x < b.x : a.y < b.y;
    const bool firstIsSmaller = a.x != b.x ? first.x < second.x : first.y < second.y;
    if (ascending != firstIsSmaller) {
        std::swap(first, second);
    }
    from = indexOf(first);
    to = indexOf(second);
    return true;
}

engine::Vec2 WorldNewManager::getCrossPointAtCityHandle(const MarchInfo& march, float scale) const
{
    const bool returning = march.state == march_state::kReturning;
    // On the way home the leg is reversed, so the point lies at the edge of the start tile's
    // diamond.
    const int32_t originIndex = returning ? march.targetIndex : march.startIndex;
    const int32_t destinationIndex = returning ? march.startIndex : march.targetIndex;
    const std::optional<engine::Vec2> origin =
        GlobalUtil::mapPixelOf(getCityPosByCityIndex(static_cast<uint32_t>(originIndex)));
    const std::optional<engine::Vec2> destination =
        GlobalUtil::mapPixelOf(getCityPosByCityIndex(static_cast<uint32_t>(destinationIndex)));
    if (!origin || !destination) {
        return {-1, -1}; // no world scene converts to pixels
    }
    const engine::Vec2 d = *destination;
    float k = march.targetType == WORLD_CITY_THRONE ? 2.0F : 1.0F;
    // A positive scale replaces the throne's doubling and does not multiply it: 1.5 gives
    // half-sizes of 384 and 216, while a throne without a scale gets 512 and 288.
    if (scale > 0) {
        k = scale;
    }
    const float w = kDiamondHalfWidth * k;
    const float h = kDiamondHalfHeight * k;
    // The points form four pairs, one for each side. Their ends reach a pixel past the corners, so
    // neighbouring sides overlap and a line through a corner does not slip between them.
    const std::vector<engine::Vec2> edges = {
        d + engine::Vec2(-1, h + 1),  d + engine::Vec2(w + 1, -1), d + engine::Vec2(w + 1, 1),
        d + engine::Vec2(-1, -h - 1), d + engine::Vec2(1, -h - 1), d + engine::Vec2(-w - 1, 1),
        d + engine::Vec2(-w - 1, -1), d + engine::Vec2(1, h + 1),
    };
    return RVUsualMeths::getCrossPoint(edges, *origin, d);
}

double WorldNewManager::getHandleDistanceHandle(const engine::Vec2& position, bool firstBig, bool secondThrone) const
{
    // The player's own city takes the first place as a big one, so the caller's `firstBig`
    // describes `position` and goes where the static overload passes `secondBig`.
    return GlobalUtil::getDistanceHandle(selfPoint, position, true, firstBig, secondThrone);
}

double WorldNewManager::getHandleDistanceHandle(const engine::Vec2& a, const engine::Vec2& b, bool firstBig,
                                                bool secondBig, bool secondThrone)
{
    return GlobalUtil::getDistanceHandle(a, b, firstBig, secondBig, secondThrone);
}

double WorldNewManager::getHandleDistanceHandle(const WorldCityInfo& tile) const
{
    return GlobalUtil::getDistanceHandle(tile);
}

double WorldNewManager::getHandleDistanceHandle(const WorldCityInfo& a, const WorldCityInfo& b)
{
    return GlobalUtil::getDistanceHandle(a, b);
}
