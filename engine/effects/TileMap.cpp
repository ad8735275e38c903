/*
 * Draws a tile map as a stack of child layers, each holding quads only for a window of tiles
 * around a chosen centre. The map loads the description and one texture per tile set, then creates
 * the layers, which read the window, the cell positions and the textures back from it. Tile
 * changes are kept apart from the loaded tiles and only mark a layer stale, so its quads are
 * rebuilt at the next draw or bounds query, while moving the window rebuilds every layer at once.
 * Layers keep plain pointers to the map and its loaded data, so both must outlive their use.
 */
#include "engine/effects/TileMap.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rounds down, not towards zero: -0.5 becomes -1 and is rejected as outside, where a bare cast
// would give column 0.
int whole(float value)
{
    return static_cast<int>(std::floor(value));
}

} // namespace

// --- the layer
// ----------------------------------------------------------------------------------------------------------

bool TileMapLayer::init(TileMap* map, const TileLayerInfo* info)
{
    if (!Node::init() || !map || !info)
        return false;
    m_map = map;
    m_info = info;
    // The first non-empty tile decides the layer's tile set; a layer with no tiles leaves it
    // unset. Drawing doesn't depend on it, since rebuild() looks up the set for each tile.
    for (uint32_t gid : info->gids) {
        if ((gid & ~tile_flags::kAll) != 0) {
            m_tileSet = map->getTileSetForGID(gid);
            break;
        }
    }
    setVisible(info->visible);
    // Maps 0 to 1 onto 0 to 255, rounding to nearest: 0.5 gives 127.5, stored as 128.
    setOpacity(static_cast<uint8_t>(std::lround(info->opacity * 255)));
    setPosition(info->offset);
    m_quads.reserve(static_cast<size_t>(map->getWindow().columns) * static_cast<size_t>(map->getWindow().rows));
    m_quadTextures.reserve(m_quads.capacity());
    return true;
}

// Converts a tile to its row-major index: in a layer 10 wide, tile (3, 2) is 2 * 10 + 3 = 23.
// Outside the layer it returns false and leaves the index untouched.
bool TileMapLayer::inside(const Vec2& tile, size_t& index) const
{
    const int column = whole(tile.x);
    const int row = whole(tile.y);
    if (column < 0 || row < 0 || column >= m_info->width || row >= m_info->height)
        return false;
    index = static_cast<size_t>(row) * static_cast<size_t>(m_info->width) + static_cast<size_t>(column);
    return true;
}

uint32_t TileMapLayer::getTileGIDWithFlagsAt(const Vec2& tile) const
{
    size_t index = 0;
    if (!inside(tile, index))
        return 0;
    std::lock_guard lock(m_changedMutex);
    // A changed tile hides the loaded one, even when the change is to 0, which empties the cell.
    if (auto found = m_changed.find(index); found != m_changed.end())
        return found->second;
    return m_info->gids[index];
}

uint32_t TileMapLayer::getTileGIDAt(const Vec2& tile) const
{
    return getTileGIDWithFlagsAt(tile) & ~tile_flags::kAll;
}

void TileMapLayer::setTileGID(uint32_t gid, const Vec2& tile)
{
    size_t index = 0;
    if (!inside(tile, index))
        return;
    {
        std::lock_guard lock(m_changedMutex);
        // Setting a tile back to its loaded value, flags included, drops the entry, so the map
        // holds only real differences.
        if (m_info->gids[index] == gid)
            m_changed.erase(index);
        else
            m_changed[index] = gid;
    }
    m_stale = true;
}

void TileMapLayer::revertTileAt(const Vec2& tile)
{
    size_t index = 0;
    if (!inside(tile, index))
        return;
    size_t erased = 0;
    {
        std::lock_guard lock(m_changedMutex);
        erased = m_changed.erase(index);
    }
    // With no change to undo the tile looks the same, so the quads are kept.
    if (erased > 0)
        m_stale = true;
}

void TileMapLayer::buildIfChanged() const
{
    // The quads are a cache of the layer's tiles, so building them keeps the layer as it was.
    if (m_stale)
        const_cast<TileMapLayer*>(this)->rebuild();
}

// The bottom left of a tile's cell. Rows are half a cell apart and row 0 is at the top: with 4
// rows of 64 by 32 cells the map is 5 * 16 = 80 high, row 0 sits at 80 - 32 = 48 and row 3 at 0.
// Shifted rows move right by half a cell, here 32.
Vec2 TileMapLayer::getPositionAt(const Vec2& tile) const
{
    const TileMapInfo& info = m_map->getMapInfo();
    const Size& cell = info.getTileSize();
    const int column = whole(tile.x);
    const int row = whole(tile.y);
    const float mapHeight = (static_cast<float>(info.getRows()) + 1) * cell.height / 2;
    const float x = static_cast<float>(column) * cell.width + (info.isShiftedRow(row) ? cell.width / 2 : 0);
    const float y = mapHeight - (static_cast<float>(row) + 2) * cell.height / 2;
    return Vec2(x, y);
}

void TileMapLayer::rebuild()
{
    // Cleared before the tiles are read, so a change made during the loop marks the layer stale
    // again instead of being lost.
    m_stale = false;
    m_quads.clear();
    m_quadTextures.clear();
    const TileMap::Window& window = m_map->getWindow();
    const TileMapInfo& info = m_map->getMapInfo();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    // Rows go from the top of the map down, so a lower row's quads are submitted after those of
    // the row it overlaps.
    for (int row = window.firstRow; row < window.firstRow + window.rows; ++row) {
        for (int column = window.firstColumn; column < window.firstColumn + window.columns; ++column) {
            const Vec2 tile(static_cast<float>(column), static_cast<float>(row));
            const uint32_t withFlags = getTileGIDWithFlagsAt(tile);
            const uint32_t gid = withFlags & ~tile_flags::kAll;
            if (gid == 0)
                continue;
            const TileSetInfo* set = info.tileSetForGid(gid);
            Texture2D* texture = set ? m_map->getTileSetTexture(set) : nullptr;
            if (!texture)
                continue;
            const Vec2 origin = getPositionAt(tile) + set->tileOffset;
            const Rect source = set->rectForGid(gid);
            const Size pixels = texture->getContentSizeInPixels();
            // Texture coordinates run from the image's top, so the top edge takes the smaller
            // value. Flips only swap these coordinates; the quad keeps its place.
            float left = source.getMinX() / pixels.width;
            float right = source.getMaxX() / pixels.width;
            float top = source.getMinY() / pixels.height;
            float bottom = source.getMaxY() / pixels.height;
            if (withFlags & tile_flags::kFlippedHorizontally)
                std::swap(left, right);
            if (withFlags & tile_flags::kFlippedVertically)
                std::swap(top, bottom);
            // The quad has the tile set's size, not the cell's, so a tile taller than its cell
            // rises above it from the same bottom edge.
            const float width = set->tileSize.width;
            const float height = set->tileSize.height;
            Quad quad;
            quad.bl.position = origin;
            quad.br.position = Vec2(origin.x + width, origin.y);
            quad.tl.position = Vec2(origin.x, origin.y + height);
            quad.tr.position = Vec2(origin.x + width, origin.y + height);
            quad.bl.texCoord = Vec2(left, bottom);
            quad.br.texCoord = Vec2(right, bottom);
            quad.tl.texCoord = Vec2(left, top);
            quad.tr.texCoord = Vec2(right, top);
            m_quads.push_back(quad);
            // Kept in step with the quads: draw() finds a quad's texture at the same index.
            m_quadTextures.push_back(texture);
            // The first quad sets the bounds; starting from zeros would stretch them to the
            // origin.
            if (!any) {
                minX = origin.x;
                minY = origin.y;
                maxX = origin.x + width;
                maxY = origin.y + height;
                any = true;
            } else {
                minX = std::min(minX, origin.x);
                minY = std::min(minY, origin.y);
                maxX = std::max(maxX, origin.x + width);
                maxY = std::max(maxY, origin.y + height);
            }
        }
    }
    m_bounds = any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect();
}

std::optional<Rect> TileMapLayer::getDrawBounds() const
{
    buildIfChanged();
    return m_bounds;
}

void TileMapLayer::draw(Renderer& renderer, const Mat4& transform, uint32_t)
{
    buildIfChanged();
    if (m_quads.empty())
        return;
    // The tint is scaled by opacity: a channel of 200 at alpha 128 becomes 200 * 128 / 255 = 100.
    const uint8_t alpha = getDisplayedOpacity();
    const Color3B& tint = getDisplayedColor();
    // Tile set images are drawn premultiplied: the colour carries the layer's opacity.
    const Color4B color(static_cast<uint8_t>(tint.r * alpha / 255), static_cast<uint8_t>(tint.g * alpha / 255),
                        static_cast<uint8_t>(tint.b * alpha / 255), alpha);
    // All quads are coloured together and a rebuild replaces them all, so the first one tells
    // whether the rest are up to date.
    if (m_quads.front().bl.color != color) {
        for (Quad& quad : m_quads)
            quad.bl.color = quad.br.color = quad.tl.color = quad.tr.color = color;
    }
    size_t start = 0;
    // Submits each run of neighbouring quads with one texture as a batch. Textures A A B A make
    // three batches, because sorting them would change which tiles overlap which.
    while (start < m_quads.size()) {
        size_t end = start + 1;
        while (end < m_quads.size() && m_quadTextures[end] == m_quadTextures[start])
            ++end;
        DrawState state;
        state.texture = m_quadTextures[start];
        state.blend = state.texture->hasPremultipliedAlpha() ? kBlendAlphaPremultiplied : kBlendAlphaNonPremultiplied;
        renderer.submitQuads(state, std::span<const Quad>(m_quads.data() + start, end - start), transform);
        start = end;
    }
}

// --- the map
// ------------------------------------------------------------------------------------------------------------

TileMap::TileMap() = default;
TileMap::~TileMap() = default;

bool TileMap::init(const std::string& file, const Vec2& centreTile, int windowColumns, int windowRows)
{
    if (!Node::init())
        return false;
    m_info = TileMapInfo::load(file);
    if (!m_info)
        return false;
    for (const TileSetInfo& set : m_info->getTileSets()) {
        Texture2D* texture = set.imagePath.empty() ? nullptr : TextureCache::getInstance().addImage(set.imagePath);
        if (!texture) {
            logError("{}: the image of tile set \"{}\" cannot be loaded", file, set.name);
            return false;
        }
        // Stored in tile set order, one for each set, because getTileSetTexture() looks them up by
        // the set's index.
        m_textures.emplace_back(texture);
    }
    m_windowColumns = std::max(1, windowColumns);
    m_windowRows = std::max(1, windowRows);
    const Size& cell = m_info->getTileSize();
    // Half a cell is added to the width for the shifted rows: 10 columns and 4 rows of 64 by 32
    // cells give 672 by 80.
    setContentSize(Size((static_cast<float>(m_info->getColumns()) + 0.5f) * cell.width,
                        (static_cast<float>(m_info->getRows()) + 1) * cell.height / 2));
    m_centre = centreTile;
    int z = 0;
    for (const TileLayerInfo& layerInfo : m_info->getLayers()) {
        TileMapLayer* layer = TileMapLayer::create(this, &layerInfo);
        if (!layer)
            return false;
        // Rising z keeps the layers in file order, later ones on top.
        addChild(layer, z++);
        m_layers.push_back(layer);
    }
    // Comes last because it builds the quads of the layers gathered above.
    setWindowCentre(centreTile);
    return true;
}

void TileMap::setWindowCentre(const Vec2& tile)
{
    m_centre = tile;
    const int columns = m_info->getColumns();
    const int rows = m_info->getRows();
    Window window;
    // The start is clamped first, then the size to what remains. With 100 columns and a window of
    // 20, centre 5 gives columns 0 to 19, while centre 95 starts at 85 and keeps only 15.
    window.firstColumn = std::clamp(whole(tile.x) - m_windowColumns / 2, 0, columns);
    window.firstRow = std::clamp(whole(tile.y) - m_windowRows / 2, 0, rows);
    window.columns = std::clamp(m_windowColumns, 0, columns - window.firstColumn);
    window.rows = std::clamp(m_windowRows, 0, rows - window.firstRow);
    m_window = window;
    for (TileMapLayer* layer : m_layers)
        layer->rebuild();
}

// Returns the first layer when names repeat, and null when none matches.
TileMapLayer* TileMap::getLayer(std::string_view name) const
{
    for (TileMapLayer* layer : m_layers) {
        if (layer->getLayerName() == name)
            return layer;
    }
    return nullptr;
}

Size TileMap::getMapSize() const
{
    return Size(static_cast<float>(m_info->getColumns()), static_cast<float>(m_info->getRows()));
}

// The set's index is its distance from the start of the map's own list, so the pointer must point
// into that list; a copy of a set gives null.
Texture2D* TileMap::getTileSetTexture(const TileSetInfo* set) const
{
    const auto& sets = m_info->getTileSets();
    if (!set || set < sets.data() || set >= sets.data() + sets.size())
        return nullptr;
    return m_textures[static_cast<size_t>(set - sets.data())].get();
}

} // namespace engine
