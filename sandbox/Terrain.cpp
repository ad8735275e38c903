/*
 * Reads the map's tile layers into one blocked flag a tile and answers from it whether a tile or a
 * city's point lies on impassable land. load first marks the tile ids whose terrain has type
 * "stop", then flags the cells where a layer uses such an id. It sets the members at the very end,
 * so a failed load leaves m_blocked empty, which reads as open land. forTables keeps one Terrain a
 * folder for the whole run, behind a mutex. cityBlockedAt builds on blockedAt, which turns world
 * positions into rows and columns.
 */
#include "sandbox/Terrain.h"

#include <openssl/evp.h>
#include <rapidxml/rapidxml.hpp>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>

namespace sandbox {
namespace {

namespace fs = std::filesystem;

// Gives an empty text for a missing attribute, so that callers can pass the result to atoi, which
// makes it 0, or to strcmp without a null test.
const char* attribute(const rapidxml::xml_node<>* node, const char* name)
{
    const rapidxml::xml_attribute<>* found = node->first_attribute(name);
    return found ? found->value() : "";
}

/// The "type" property of a terrain element.
std::string terrainType(const rapidxml::xml_node<>* terrain)
{
    if (const auto* properties = terrain->first_node("properties")) {
        for (const auto* property = properties->first_node("property"); property;
             property = property->next_sibling("property")) {
            if (std::strcmp(attribute(property, "name"), "type") == 0) {
                return attribute(property, "value");
            }
        }
    }
    return {};
}

/// Base64, then zlib: the tile ids of a layer.
bool decodeLayer(std::string text, size_t count, std::vector<uint32_t>& ids)
{
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
    if (text.empty() || text.size() % 4 != 0) {
        return false;
    }
    std::vector<unsigned char> packed(text.size() / 4 * 3);
    const int written = EVP_DecodeBlock(packed.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0) {
        return false;
    }
    // EVP_DecodeBlock counts three bytes for each four characters, padding included: "TWE=" gives
    // 3, of which 3 - 1 = 2 are data.
    size_t padding = 0;
    for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) {
        ++padding;
    }
    ids.assign(count, 0);
    uLongf size = static_cast<uLongf>(count * sizeof(uint32_t));
    const int status = uncompress(reinterpret_cast<Bytef*>(ids.data()), &size, packed.data(),
                                  static_cast<uLong>(static_cast<size_t>(written) - padding));
    // The layer must hold exactly count ids: more data does not fit and uncompress fails, less
    // shows in size.
    return status == Z_OK && size == count * sizeof(uint32_t);
}

} // namespace

const Terrain& Terrain::forTables(const fs::path& tableFolder)
{
    static std::mutex guard;
    static std::map<fs::path, Terrain> read;
    // Held through the load, so two threads asking for one folder read it once. Map nodes stay put
    // as others are added, so references returned earlier stay valid.
    std::lock_guard lock(guard);
    const auto found = read.find(tableFolder);
    if (found != read.end()) {
        return found->second;
    }
    // Inserted before loading, so a failed read is remembered as open land and not tried again.
    Terrain& terrain = read[tableFolder];
    // An empty path would otherwise look for map.tmx in the working directory.
    if (tableFolder.empty()) {
        return terrain;
    }
    for (const fs::path& file : {tableFolder.parent_path() / "map.tmx", tableFolder / "map.tmx"}) {
        if (terrain.load(file)) {
            break;
        }
    }
    return terrain;
}

bool Terrain::load(const fs::path& mapFile)
{
    m_columns = 0;
    m_rows = 0;
    m_blocked.clear();
    std::ifstream in(mapFile, std::ios::binary);
    if (!in) {
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    rapidxml::xml_document<> doc;
    try {
        doc.parse<rapidxml::parse_default>(text.data());
    } catch (const rapidxml::parse_error&) {
        return false;
    }
    const rapidxml::xml_node<>* map = doc.first_node("map");
    if (!map) {
        return false;
    }
    const int32_t columns = std::atoi(attribute(map, "width"));
    const int32_t rows = std::atoi(attribute(map, "height"));
    if (columns <= 0 || rows <= 0) {
        return false;
    }
    // Which tile ids stand for impassable land: a tile whose corners name a terrain of type "stop".
    // Bytes rather than bits, and the layers read through pointers: a map has a million and more tiles.
    std::vector<uint8_t> stopIds;
    for (const auto* set = map->first_node("tileset"); set; set = set->next_sibling("tileset")) {
        const auto first = static_cast<size_t>(std::atoi(attribute(set, "firstgid")));
        std::vector<std::string> types;
        if (const auto* terrains = set->first_node("terraintypes")) {
            for (const auto* terrain = terrains->first_node("terrain"); terrain;
                 terrain = terrain->next_sibling("terrain")) {
                types.push_back(terrainType(terrain));
            }
        }
        for (const auto* tile = set->first_node("tile"); tile; tile = tile->next_sibling("tile")) {
            // atoi stops at the comma, so "2,2,2,2" is judged by its first corner; -1 turns into a
            // huge size_t and fails the range test.
            const size_t corner = static_cast<size_t>(std::atoi(attribute(tile, "terrain")));
            if (corner < types.size() && types[corner] == "stop") {
                // Layers use ids counted across the tilesets: with firstgid 1, the tile with id 5
                // appears as 6.
                const size_t id = first + static_cast<size_t>(std::atoi(attribute(tile, "id")));
                if (stopIds.size() <= id) {
                    stopIds.resize(id + 1, 0);
                }
                stopIds[id] = 1;
            }
        }
    }
    const size_t count = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    std::vector<uint8_t> blocked(count, 0);
    for (const auto* layer = map->first_node("layer"); layer; layer = layer->next_sibling("layer")) {
        const auto* data = layer->first_node("data");
        if (!data) {
            continue;
        }
        std::vector<uint32_t> ids;
        if (!decodeLayer(data->value(), count, ids)) {
            return false;
        }
        const uint32_t* id = ids.data();
        const uint8_t* stop = stopIds.data();
        const size_t stopCount = stopIds.size();
        uint8_t* cell = blocked.data();
        for (size_t i = 0; i < count; ++i) {
            if (id[i] < stopCount && stop[id[i]]) {
                cell[i] = 1;
            }
        }
    }
    m_columns = columns;
    m_rows = rows;
    m_blocked = std::move(blocked);
    return true;
}

bool Terrain::blockedAt(int32_t x, int32_t y) const
{
    if (m_blocked.empty() || (x + y) % 2 != 0) {
        return false;
    }
    // Tiles sit on staggered rows: an even row's tiles at odd x, an odd row's at even x.
    const int32_t row = y - 1;
    // Position (3, 1) is row 0, column (3 - 1) / 2 = 1; position (4, 2) is row 1, column 4 / 2 - 1
    // = 1.
    const int32_t column = row % 2 == 0 ? (x - 1) / 2 : x / 2 - 1;
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns) {
        return false;
    }
    return m_blocked[static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column)] != 0;
}

bool Terrain::cityBlockedAt(int32_t x, int32_t y) const
{
    // With x + y odd, these four neighbours have an even sum, as blockedAt needs: the point (4, 3)
    // tests (3, 3), (5, 3), (4, 2) and (4, 4).
    return blockedAt(x - 1, y) || blockedAt(x + 1, y) || blockedAt(x, y - 1) || blockedAt(x, y + 1);
}

} // namespace sandbox
