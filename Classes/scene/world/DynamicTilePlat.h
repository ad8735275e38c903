// The world's tile map: the staggered map of 751 x 3001 diamonds, built only in a window of 13 x 50 tiles around its
// load centre, with every conversion between tiles, world positions and map points.
#pragma once

#include "engine/effects/TileMap.h"

#include <string>
#include <string_view>

namespace world_map {
/// 1503 x 128 by 3002 x 72 map points.
inline constexpr float kMapWidth = 192384;
inline constexpr float kMapHeight = 216144;
inline constexpr float kHalfTileWidth = 128;
inline constexpr float kHalfTileHeight = 72;
inline constexpr int kColumns = 751;
inline constexpr int kRows = 3001;
inline constexpr int kWindowColumns = 13;
inline constexpr int kWindowRows = 50;
/// A move beyond this many columns or rows from the load centre loads the area again.
inline constexpr float kReloadColumns = 3.0F;
inline constexpr float kReloadRows = 10.0F;
inline constexpr int kLastIndex = 4504501;
} // namespace world_map

/// Whether p lies inside the diamond around c (both flipped map points).
bool PtInPolygon(const engine::Vec2& p, const engine::Vec2& c);

class DynamicTilePlat : public engine::Creatable<DynamicTilePlat, engine::TileMap> {
public:
    ~DynamicTilePlat() override = default;
    bool init(const std::string& file, const engine::Vec2& start);

    static engine::Vec2 getNewViewPtByTilePt(const engine::Vec2& tile);
    static engine::Vec2 getWinPtByTilePt(const engine::Vec2& tile);
    static engine::Vec2 getWinPtByNewViewPt(const engine::Vec2& position);
    static engine::Vec2 exchangeGLToTile(const engine::Vec2& point);
    /// (0, 0) when no tile holds the point.
    static engine::Vec2 getTilePtByWinPt(const engine::Vec2& point);
    static engine::Vec2 getTilePtByNewViewPt(const engine::Vec2& position);
    static engine::Vec2 getNewViewPtByWinPt(const engine::Vec2& point);
    /// What the map file holds at a tile of one layer: the tile id, and its terrain's "name" (a text key) and
    /// "type" ("space", "stop"); zero and empty where the layer has no tile with a terrain.
    struct Terrain {
        uint32_t gid = 0;
        std::string name;
        std::string type;
    };
    Terrain terrainAt(std::string_view layerName, const engine::Vec2& tile) const;

    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;
    bool isNeedUpdate();
    /// (-1, -1): the current load centre, with the window rebuilt around it.
    void updateDynamicMap(engine::Vec2 centre);

    engine::Vec2 centreTile{};
    engine::Vec2 loadCentre{};
    bool requestSent = false;
};
