// The contents of a tile map file: tile sets with their terrains and tile properties, and tile layers.
#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// Tile ids carry flip flags in their top bits.
namespace tile_flags {
inline constexpr uint32_t kFlippedHorizontally = 0x80000000u;
inline constexpr uint32_t kFlippedVertically = 0x40000000u;
inline constexpr uint32_t kFlippedDiagonally = 0x20000000u;
inline constexpr uint32_t kAll = kFlippedHorizontally | kFlippedVertically | kFlippedDiagonally;
} // namespace tile_flags

/// One tile set: the tiles of one image, from `firstGid` on.
struct TileSetInfo {
    std::string name;
    uint32_t firstGid = 1;
    Size tileSize;
    int spacing = 0;
    int margin = 0;
    int columns = 0;
    int tileCount = 0;
    /// Where a tile's image sits relative to its cell, in points (y up).
    Vec2 tileOffset;
    /// The image, resolved against the map file's folder.
    std::string imagePath;
    Size imageSize;
    /// One dictionary per terrain, by index: "name", "tile" and the terrain's own properties (such as "type").
    RefPtr<Array> terrains;
    /// By local tile id: the tile's properties, and "terrain" (an array of the corner terrain indexes as texts,
    /// empty for a corner without terrain) when the tile has terrains.
    std::unordered_map<uint32_t, RefPtr<Dictionary>> tileProperties;

    bool contains(uint32_t gid) const { return gid >= firstGid && (tileCount <= 0 || gid < firstGid + tileCount); }
    /// The tile's rectangle in the image, in pixels from the top left.
    Rect rectForGid(uint32_t gid) const;
    /// The terrain of that index, or null.
    Dictionary* getTerrain(int index) const;
};

struct TileLayerInfo {
    std::string name;
    int width = 0;
    int height = 0;
    bool visible = true;
    float opacity = 1;
    Vec2 offset;
    /// Row by row from the top; each with its flip flags.
    std::vector<uint32_t> gids;
    RefPtr<Dictionary> properties;
};

/// A staggered map: rows (staggered along y) alternate between two horizontal offsets.
class TileMapInfo {
public:
    enum class StaggerIndex { Odd, Even };

    /// Null, after one log line naming the file and the place, when the file is missing, malformed or cut off.
    static std::unique_ptr<TileMapInfo> load(const std::string& path);
    /// The same from the text of a file; `path` names it in the log and resolves the images.
    static std::unique_ptr<TileMapInfo> parse(std::string text, const std::string& path);

    /// Columns and rows.
    int getColumns() const { return m_columns; }
    int getRows() const { return m_rows; }
    /// The cell of a tile; a diamond of that width and height.
    const Size& getTileSize() const { return m_tileSize; }
    StaggerIndex getStaggerIndex() const { return m_staggerIndex; }
    /// Whether a row is shifted right by half a tile.
    bool isShiftedRow(int row) const { return (row % 2 == 1) == (m_staggerIndex == StaggerIndex::Odd); }

    const std::vector<TileSetInfo>& getTileSets() const { return m_tileSets; }
    const std::vector<TileLayerInfo>& getLayers() const { return m_layers; }
    const TileLayerInfo* getLayer(std::string_view name) const;
    Dictionary* getProperties() const { return m_properties.get(); }

    /// The tile set that holds the id (without its flags), or null.
    const TileSetInfo* tileSetForGid(uint32_t gid) const;
    /// The properties of a tile, or null when it has none.
    Dictionary* propertiesForGid(uint32_t gid) const;

private:
    friend class TileMapParser;

    int m_columns = 0;
    int m_rows = 0;
    Size m_tileSize;
    StaggerIndex m_staggerIndex = StaggerIndex::Odd;
    std::vector<TileSetInfo> m_tileSets;
    std::vector<TileLayerInfo> m_layers;
    RefPtr<Dictionary> m_properties;
};

} // namespace engine
