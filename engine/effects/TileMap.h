// A staggered tile map that builds only a window of tiles around a centre tile, for maps far too large to build whole.
#pragma once

#include "engine/effects/TileMapInfo.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class TileMap;

/// One tile layer of a map: draws the tiles of the map's window, row by row from the top. Reading tile ids is safe
/// from a loader thread while the main thread changes tiles.
class TileMapLayer : public Creatable<TileMapLayer, Node> {
public:
    /// The map owns the layer's data; the layer lives as its child.
    bool init(TileMap* map, const TileLayerInfo* info);

    const std::string& getLayerName() const { return m_info->name; }
    /// The tile id at a tile (column, row), without its flip flags; 0 for no tile or a point outside the layer.
    uint32_t getTileGIDAt(const Vec2& tile) const;
    /// The same with the flip flags.
    uint32_t getTileGIDWithFlagsAt(const Vec2& tile) const;
    /// Replaces the tile (0 removes it); points outside the layer are ignored. The window's quads are built again
    /// once, before they are next drawn or counted, however many tiles change meanwhile.
    void setTileGID(uint32_t gid, const Vec2& tile);
    void removeTileAt(const Vec2& tile) { setTileGID(0, tile); }
    /// Puts back the tile that the map file holds there.
    void revertTileAt(const Vec2& tile);
    /// The tile set of the layer's first tile, whose terrain table its tiles refer to; null for an empty layer.
    const TileSetInfo* getTileSet() const { return m_tileSet; }
    Dictionary* getProperties() const { return m_info->properties.get(); }
    /// The lower left corner of the tile's cell in the map's space.
    Vec2 getPositionAt(const Vec2& tile) const;

    /// Builds the quads of the map's current window again.
    void rebuild();
    /// Tiles drawn in the window.
    size_t getBuiltTileCount() const
    {
        buildIfChanged();
        return m_quads.size();
    }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    std::optional<Rect> getDrawBounds() const override;

private:
    bool inside(const Vec2& tile, size_t& index) const;
    void buildIfChanged() const;

    TileMap* m_map = nullptr;
    const TileLayerInfo* m_info = nullptr;
    const TileSetInfo* m_tileSet = nullptr;
    /// Tiles set since the file was read, by index.
    std::unordered_map<size_t, uint32_t> m_changed;
    mutable std::mutex m_changedMutex;
    std::vector<Quad> m_quads;
    std::vector<Texture2D*> m_quadTextures;
    Rect m_bounds;
    bool m_stale = false;
};

/// The window spans `windowColumns` columns and `windowRows` rows, from half of each before the centre tile.
class TileMap : public Creatable<TileMap, Node> {
public:
    static constexpr int kDefaultWindowColumns = 13;
    static constexpr int kDefaultWindowRows = 50;

    TileMap();
    ~TileMap() override;

    /// False, after one log line, when the file is missing or malformed or a tile set image cannot be loaded.
    bool init(const std::string& file, const Vec2& centreTile, int windowColumns = kDefaultWindowColumns,
              int windowRows = kDefaultWindowRows);

    /// Rebuilds the window around the tile.
    void setWindowCentre(const Vec2& tile);
    const Vec2& getWindowCentre() const { return m_centre; }
    /// The window's first column and row and its column and row counts, clamped to the map.
    struct Window {
        int firstColumn = 0;
        int firstRow = 0;
        int columns = 0;
        int rows = 0;
    };
    const Window& getWindow() const { return m_window; }

    TileMapLayer* getLayer(std::string_view name) const;
    /// Columns and rows.
    Size getMapSize() const;
    const Size& getTileSize() const { return m_info->getTileSize(); }
    Dictionary* getProperties() const { return m_info->getProperties(); }
    Dictionary* getPropertiesForGID(uint32_t gid) const { return m_info->propertiesForGid(gid); }
    const TileSetInfo* getTileSetForGID(uint32_t gid) const { return m_info->tileSetForGid(gid); }
    const TileMapInfo& getMapInfo() const { return *m_info; }
    /// The texture of a tile set, loaded with the map.
    Texture2D* getTileSetTexture(const TileSetInfo* set) const;

private:
    std::unique_ptr<TileMapInfo> m_info;
    std::vector<RefPtr<Texture2D>> m_textures;
    std::vector<TileMapLayer*> m_layers;
    Vec2 m_centre;
    int m_windowColumns = kDefaultWindowColumns;
    int m_windowRows = kDefaultWindowRows;
    Window m_window;
};

} // namespace engine
