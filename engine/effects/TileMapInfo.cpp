/*
 * Turns the XML text of a staggered tile map into a TileMapInfo and answers lookups by tile id.
 * The load function reads the resource and hands its text to parse, which runs a one-shot parser
 * over it; the parser fills in the map's size first, then tile sets and layers in file order, and
 * finally sorts the tile sets by first id. Helpers log a failure with path and line where they
 * find it and signal it by a null, false or empty result, which callers pass up until the
 * half-built map is dropped. The id lookups depend on that sort and strip the flip flags
 * themselves.
 */
#include "engine/effects/TileMapInfo.h"

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/base/PathResolver.h"
#include "engine/base/String.h"

#include <rapidxml/rapidxml.hpp>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

namespace engine {

namespace {

using XmlNode = rapidxml::xml_node<char>;

// Binary layer data store an id in four bytes; this both sizes the unpack buffer and steps through
// the bytes.
constexpr int kBytesPerGid = 4;

// Keeps the trailing slash so that a file name can be appended directly: "maps/a.tmx" gives
// "maps/", and a bare "a.tmx" gives an empty string.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

/// Reads the XML form of a map; the first problem ends the parse with one log line.
class TileMapParser {
public:
    TileMapParser(std::string text, std::string path) : m_text(std::move(text)), m_path(std::move(path)) {}

    // Meant for one call per parser, because parsing rewrites m_text in place.
    std::unique_ptr<TileMapInfo> run()
    {
        // rapidxml expects zero-terminated text and its nodes point into this buffer, so the
        // terminator goes in before the parse and m_text must not be changed or resized after it.
        m_text.push_back('\0');
        rapidxml::xml_document<char> document;
        try {
            document.parse<rapidxml::parse_default>(m_text.data());
        } catch (const rapidxml::parse_error& error) {
            return fail(error.where<char>(), error.what());
        }
        const XmlNode* map = document.first_node("map");
        if (!map)
            return fail(m_text.data(), "no map element");
        auto info = std::make_unique<TileMapInfo>();
        if (!readMap(*map, *info))
            return nullptr;
        return info;
    }

private:
    // Returning nullptr_t lets run() log and return a null map in a single statement; failed()
    // does the same for the functions that return bool.
    std::nullptr_t fail(const char* where, std::string_view reason)
    {
        logError("{}:{}: {}", m_path, lineOf(where), reason);
        return nullptr;
    }
    bool failed(const char* where, std::string_view reason)
    {
        fail(where, reason);
        return false;
    }

    int lineOf(const char* where) const
    {
        if (!where || where < m_text.data() || where > m_text.data() + m_text.size())
            return 1;
        return 1 + static_cast<int>(std::count(m_text.data(), where, '\n'));
    }

    // Null means the attribute is missing, which callers tell apart from an empty value. The
    // pointer leads into m_text, so anything kept in the map has to be copied.
    static const char* attribute(const XmlNode& node, const char* name)
    {
        const auto* found = node.first_attribute(name);
        return found ? found->value() : nullptr;
    }

    /// A whole number attribute; nothing when present but not a number.
    std::optional<long long> number(const XmlNode& node, const char* name, long long fallback)
    {
        const char* text = attribute(node, name);
        if (!text)
            return fallback;
        long long value = 0;
        const char* end = text + std::strlen(text);
        auto [rest, error] = std::from_chars(text, end, value);
        // The whole text has to be used up: "12" passes, while "12px", "1.5" and an empty value
        // fail the map instead of being cut to a number.
        if (error != std::errc() || rest != end) {
            fail(node.name(), fmt::format("{} of {} is not a whole number: \"{}\"", name, node.name(), text));
            return std::nullopt;
        }
        return value;
    }

    // An empty result covers both a missing and a malformed attribute, both already logged, so
    // callers just stop. The fallback of 0 below is not reached, since the attribute is known to
    // exist.
    std::optional<long long> required(const XmlNode& node, const char* name)
    {
        if (!attribute(node, name)) {
            fail(node.name(), fmt::format("{} has no {}", node.name(), name));
            return std::nullopt;
        }
        return number(node, name, 0);
    }

    // Gives an empty dictionary when the node has no properties element, so callers can add their
    // own entries to the result without a check.
    static RefPtr<Dictionary> readProperties(const XmlNode& parent)
    {
        RefPtr<Dictionary> properties = Dictionary::create();
        if (const XmlNode* list = parent.first_node("properties")) {
            for (const XmlNode* p = list->first_node("property"); p; p = p->next_sibling("property")) {
                const char* name = attribute(*p, "name");
                const char* value = attribute(*p, "value");
                // A value may stand in the attribute or, when that is missing, as the text of the
                // element. Entries without a name are skipped.
                if (name)
                    properties->setObject(String::create(value ? value : p->value()), name);
            }
        }
        return properties;
    }

    bool readMap(const XmlNode& map, TileMapInfo& info)
    {
        const char* orientation = attribute(map, "orientation");
        if (!orientation || std::strcmp(orientation, "staggered") != 0)
            return failed(map.name(),
                          fmt::format("orientation \"{}\" is not staggered", orientation ? orientation : ""));
        // A missing stagger axis is accepted and treated as y.
        if (const char* axis = attribute(map, "staggeraxis"); axis && std::strcmp(axis, "y") != 0)
            return failed(map.name(), "only maps staggered along y are read");
        // "even" selects Even and any other value Odd; without the attribute the member keeps its
        // default, which is Odd as well.
        if (const char* index = attribute(map, "staggerindex"))
            info.m_staggerIndex =
                std::strcmp(index, "even") == 0 ? TileMapInfo::StaggerIndex::Even : TileMapInfo::StaggerIndex::Odd;
        const auto columns = required(map, "width");
        const auto rows = required(map, "height");
        const auto tileWidth = required(map, "tilewidth");
        const auto tileHeight = required(map, "tileheight");
        if (!columns || !rows || !tileWidth || !tileHeight)
            return false;
        if (*columns <= 0 || *rows <= 0 || *tileWidth <= 0 || *tileHeight <= 0)
            return failed(map.name(), "the map's size and tile size must be positive");
        // These fields must be set before the children are read, because tile sets fall back to
        // the map's tile size and layers to its columns and rows.
        info.m_columns = static_cast<int>(*columns);
        info.m_rows = static_cast<int>(*rows);
        info.m_tileSize = Size(static_cast<float>(*tileWidth), static_cast<float>(*tileHeight));
        info.m_properties = readProperties(map);

        // Looks at direct children and passes over elements other than tile sets and layers. File
        // order is kept for the layers.
        for (const XmlNode* child = map.first_node(); child; child = child->next_sibling()) {
            if (std::strcmp(child->name(), "tileset") == 0) {
                if (!readTileSet(*child, info))
                    return false;
            } else if (std::strcmp(child->name(), "layer") == 0) {
                if (!readLayer(*child, info))
                    return false;
            }
        }
        // tileSetForGid keeps the last set that starts at or below an id, which is the right one
        // only in ascending order; the file may list the sets in another order.
        std::sort(info.m_tileSets.begin(), info.m_tileSets.end(),
                  [](const TileSetInfo& a, const TileSetInfo& b) { return a.firstGid < b.firstGid; });
        return true;
    }

    bool readTileSet(const XmlNode& node, TileMapInfo& info)
    {
        if (attribute(node, "source"))
            return failed(node.name(), "tile sets must be part of the map file");
        TileSetInfo set;
        const auto firstGid = required(node, "firstgid");
        const auto width = number(node, "tilewidth", static_cast<long long>(info.m_tileSize.width));
        const auto height = number(node, "tileheight", static_cast<long long>(info.m_tileSize.height));
        const auto spacing = number(node, "spacing", 0);
        const auto margin = number(node, "margin", 0);
        const auto count = number(node, "tilecount", 0);
        const auto columns = number(node, "columns", 0);
        if (!firstGid || !width || !height || !spacing || !margin || !count || !columns)
            return false;
        if (*firstGid <= 0 || *width <= 0 || *height <= 0)
            return failed(node.name(), "a tile set needs a first id and a tile size above 0");
        set.firstGid = static_cast<uint32_t>(*firstGid);
        set.tileSize = Size(static_cast<float>(*width), static_cast<float>(*height));
        set.spacing = static_cast<int>(*spacing);
        set.margin = static_cast<int>(*margin);
        set.tileCount = static_cast<int>(*count);
        set.columns = static_cast<int>(*columns);
        if (const char* name = attribute(node, "name"))
            set.name = name;
        if (const XmlNode* offset = node.first_node("tileoffset")) {
            const auto x = number(*offset, "x", 0);
            const auto y = number(*offset, "y", 0);
            if (!x || !y)
                return false;
            // The file measures y downwards while tileOffset has y up, hence the changed sign: a y
            // of 8 in the file becomes -8.
            set.tileOffset = Vec2(static_cast<float>(*x), -static_cast<float>(*y));
        }
        if (const XmlNode* image = node.first_node("image")) {
            const char* source = attribute(*image, "source");
            if (!source)
                return failed(image->name(), "image has no source");
            set.imagePath = folderOf(m_path) + source;
            const auto imageWidth = number(*image, "width", 0);
            const auto imageHeight = number(*image, "height", 0);
            if (!imageWidth || !imageHeight)
                return false;
            set.imageSize = Size(static_cast<float>(*imageWidth), static_cast<float>(*imageHeight));
            // Works out a missing column count from the image width. The last column has no
            // spacing after it, so one spacing is added before dividing: width 264, margin 1,
            // spacing 2 and tiles of 64 give (264 - 2 + 2) / 66 = 4. At least 1 is kept for an
            // image narrower than a tile.
            if (set.columns <= 0 && *imageWidth > 0)
                set.columns = std::max(
                    1, static_cast<int>((*imageWidth - 2 * set.margin + set.spacing) / (*width + set.spacing)));
        }
        set.terrains = Array::create();
        if (const XmlNode* list = node.first_node("terraintypes")) {
            for (const XmlNode* t = list->first_node("terrain"); t; t = t->next_sibling("terrain")) {
                RefPtr<Dictionary> terrain = readProperties(*t);
                const char* name = attribute(*t, "name");
                const char* tile = attribute(*t, "tile");
                // Set after the custom properties, so the element's own name and tile take the
                // place of properties with the same keys.
                terrain->setObject(String::create(name ? name : ""), "name");
                terrain->setObject(String::create(tile ? tile : "-1"), "tile");
                set.terrains->addObject(terrain);
            }
        }
        for (const XmlNode* tile = node.first_node("tile"); tile; tile = tile->next_sibling("tile")) {
            const auto id = required(*tile, "id");
            if (!id)
                return false;
            if (*id < 0)
                return failed(tile->name(), "a tile id must not be negative");
            RefPtr<Dictionary> properties = readProperties(*tile);
            if (const char* corners = attribute(*tile, "terrain")) {
                RefPtr<Array> list = Array::create();
                std::string_view rest = corners;
                for (;;) {
                    const size_t comma = rest.find(',');
                    // Empty fields are kept because a text's position tells which corner it
                    // belongs to: "0,,1,1" gives "0", "", "1" and "1". At the last field the comma
                    // search yields npos, and substr then takes the rest.
                    list->addObject(String::create(std::string(rest.substr(0, comma))));
                    if (comma == std::string_view::npos)
                        break;
                    rest.remove_prefix(comma + 1);
                }
                properties->setObject(list, "terrain");
            }
            // Tiles with nothing to tell get no entry, which is why propertiesForGid can answer
            // null for them. The key is the id local to the set, and a repeated id replaces the
            // earlier entry.
            if (!properties->empty())
                set.tileProperties[static_cast<uint32_t>(*id)] = properties;
        }
        info.m_tileSets.push_back(std::move(set));
        return true;
    }

    bool readLayer(const XmlNode& node, TileMapInfo& info)
    {
        TileLayerInfo layer;
        if (const char* name = attribute(node, "name"))
            layer.name = name;
        const auto width = number(node, "width", info.m_columns);
        const auto height = number(node, "height", info.m_rows);
        const auto visible = number(node, "visible", 1);
        const auto offsetX = number(node, "offsetx", 0);
        const auto offsetY = number(node, "offsety", 0);
        if (!width || !height || !visible || !offsetX || !offsetY)
            return false;
        if (*width <= 0 || *height <= 0)
            return failed(node.name(), fmt::format("layer \"{}\" has no size", layer.name));
        layer.width = static_cast<int>(*width);
        layer.height = static_cast<int>(*height);
        layer.visible = *visible != 0;
        // Changes sign for the same reason as a tile set's offset: the file's y runs down.
        layer.offset = Vec2(static_cast<float>(*offsetX), -static_cast<float>(*offsetY));
        if (const char* opacity = attribute(node, "opacity"))
            layer.opacity = std::clamp(static_cast<float>(String::toDouble(opacity)), 0.0f, 1.0f);
        layer.properties = readProperties(node);

        const XmlNode* data = node.first_node("data");
        if (!data)
            return failed(node.name(), fmt::format("layer \"{}\" has no data", layer.name));
        // Widened before multiplying, since the product of two int sizes can exceed int: 50000 by
        // 50000 is 2500000000.
        const size_t expected = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
        if (!readData(*data, layer.name, expected, layer.gids))
            return false;
        info.m_layers.push_back(std::move(layer));
        return true;
    }

    // Fills gids from one of three forms: tile elements when no encoding is given, comma-separated
    // text, or base64 with optional compression. Whichever is used, the count check at the end
    // must pass, so code that indexes by row * width + column can rely on the size.
    bool readData(const XmlNode& data, const std::string& layer, size_t expected, std::vector<uint32_t>& gids)
    {
        const char* encoding = attribute(data, "encoding");
        const char* compression = attribute(data, "compression");
        const std::string where = fmt::format("layer \"{}\"", layer);
        if (!encoding) {
            gids.reserve(expected);
            for (const XmlNode* tile = data.first_node("tile"); tile; tile = tile->next_sibling("tile")) {
                // A tile element without a gid stands for an empty cell and must still take its
                // place, or the tiles after it would shift.
                const auto gid = number(*tile, "gid", 0);
                if (!gid)
                    return false;
                gids.push_back(static_cast<uint32_t>(*gid));
            }
        } else if (std::strcmp(encoding, "csv") == 0) {
            gids.reserve(expected);
            std::string_view rest = data.value();
            while (!rest.empty()) {
                // Skips commas together with white space, so line breaks between rows and a
                // trailing comma do no harm. An empty field adds no id either and shows up in the
                // final count.
                const size_t start = rest.find_first_not_of(" \t\r\n,");
                if (start == std::string_view::npos)
                    break;
                rest.remove_prefix(start);
                uint32_t gid = 0;
                // Parsed as unsigned 32 bits because flip flags use the top bits: 2147483649 is
                // tile 1 flipped horizontally and would not fit an int. Larger numbers than 32
                // bits hold are reported as errors.
                auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), gid);
                if (error != std::errc())
                    return failed(data.value(), where + ": the data are not comma-separated numbers");
                gids.push_back(gid);
                rest.remove_prefix(static_cast<size_t>(end - rest.data()));
            }
        } else if (std::strcmp(encoding, "base64") == 0) {
            std::optional<std::string> bytes = base64::decode(data.value());
            if (!bytes)
                return failed(data.value(), where + ": the data are not base64");
            if (compression && *compression) {
                if (std::strcmp(compression, "zlib") != 0 && std::strcmp(compression, "gzip") != 0)
                    return failed(data.name(), where + fmt::format(": compression \"{}\" is not read", compression));
                // The expected size comes from the layer's width and height, not from the data, so
                // it limits how much a stream may unpack to.
                std::optional<std::string> inflated = inflate(*bytes, expected * kBytesPerGid);
                if (!inflated)
                    return failed(data.value(), where + ": the compressed data are damaged or cut off");
                bytes = std::move(inflated);
            }
            if (bytes->size() % kBytesPerGid != 0)
                return failed(data.value(), where + ": the data end inside a tile id");
            gids.resize(bytes->size() / kBytesPerGid);
            const auto* raw = reinterpret_cast<const unsigned char*>(bytes->data());
            for (size_t i = 0; i < gids.size(); ++i) {
                const unsigned char* b = raw + i * kBytesPerGid;
                // Ids are stored lowest byte first and put together by hand, so the result does
                // not depend on the machine's byte order: 01 00 00 80 gives 0x80000001. Widening
                // before the shift keeps the top byte out of the sign bit of an int.
                gids[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
            }
        } else {
            return failed(data.name(), where + fmt::format(": encoding \"{}\" is not read", encoding));
        }
        if (gids.size() != expected)
            return failed(data.name(), where + fmt::format(": {} tiles where {} were expected", gids.size(), expected));
        return true;
    }

    /// zlib or gzip; nothing when the stream is damaged, cut off or longer than expected.
    static std::optional<std::string> inflate(const std::string& compressed, size_t expectedSize)
    {
        // For zlib, 15 is the largest window and the added 32 makes it recognise a zlib or gzip
        // header by itself, so the compression name need not be passed in.
        constexpr int kAutoDetectHeader = 15 + 32;
        z_stream stream{};
        if (inflateInit2(&stream, kAutoDetectHeader) != Z_OK)
            return std::nullopt;
        std::string out(expectedSize + 1, '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
        stream.avail_in = static_cast<uInt>(compressed.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        // The leading :: is needed because this member function hides zlib's function of the same
        // name. With Z_FINISH the whole stream must unpack in this one call, so one that is cut
        // off or overfills the buffer does not reach Z_STREAM_END.
        const int result = ::inflate(&stream, Z_FINISH);
        const size_t produced = out.size() - stream.avail_out;
        // Called before the result is checked so that zlib's memory is freed on the failing path
        // too.
        inflateEnd(&stream);
        if (result != Z_STREAM_END)
            return std::nullopt;
        // Drops the unused end of the buffer. A well-formed but short stream gets through here and
        // is caught by the tile count in readData.
        out.resize(produced);
        return out;
    }

    // Backs the parsed nodes and the pointers used to find line numbers.
    std::string m_text;
    std::string m_path;
};

// Expects an id that belongs to this set; flip flags are removed first. With first id 1, 4 columns
// and 64 by 32 tiles without margin or spacing, id 6 is local tile 5, in column 1 and row 1, so
// its rectangle starts at (64, 32).
Rect TileSetInfo::rectForGid(uint32_t gid) const
{
    const int local = static_cast<int>((gid & ~tile_flags::kAll) - firstGid);
    // An unknown column count of 0 is treated as a single column, which avoids dividing by zero.
    const int perRow = std::max(1, columns);
    const float x = static_cast<float>(margin + (local % perRow) * (tileSize.width + spacing));
    const float y = static_cast<float>(margin + (local / perRow) * (tileSize.height + spacing));
    return Rect(x, y, tileSize.width, tileSize.height);
}

// A negative index gives null, so the "-1" and similar markers for no terrain can be passed in
// once converted.
Dictionary* TileSetInfo::getTerrain(int index) const
{
    if (!terrains || index < 0)
        return nullptr;
    return terrains->objectAt<Dictionary>(static_cast<size_t>(index));
}

std::unique_ptr<TileMapInfo> TileMapInfo::load(const std::string& path)
{
    std::optional<std::string> text = readResource(path);
    if (!text) {
        logError("{}:1: the map file cannot be read", path);
        return nullptr;
    }
    // The resolved path is passed on, so log lines name it and tile set images are looked up in
    // its folder.
    return parse(std::move(*text), resolvePath(path));
}

std::unique_ptr<TileMapInfo> TileMapInfo::parse(std::string text, const std::string& path)
{
    return TileMapParser(std::move(text), path).run();
}

// With duplicate names the first layer in the file wins. The pointer leads into this object's own
// list and is valid as long as the map info lives.
const TileLayerInfo* TileMapInfo::getLayer(std::string_view name) const
{
    for (const TileLayerInfo& layer : m_layers) {
        if (layer.name == name)
            return &layer;
    }
    return nullptr;
}

// Picks the last set starting at or below the id, then checks that the id lies within it. With
// sets starting at 1 and 101, id 150 picks the second; if that holds 40 tiles it ends at 140 and
// the answer is null. A set with no tile count accepts any id from its first one on.
const TileSetInfo* TileMapInfo::tileSetForGid(uint32_t gid) const
{
    gid &= ~tile_flags::kAll;
    if (gid == 0)
        return nullptr;
    const TileSetInfo* found = nullptr;
    for (const TileSetInfo& set : m_tileSets) {
        if (set.firstGid <= gid)
            found = &set;
    }
    return found && found->contains(gid) ? found : nullptr;
}

Dictionary* TileMapInfo::propertiesForGid(uint32_t gid) const
{
    const TileSetInfo* set = tileSetForGid(gid);
    if (!set)
        return nullptr;
    // Properties are keyed by local id, so id 105 in a set starting at 101 is looked up as 4. The
    // subtraction cannot wrap, because the set found contains the id.
    auto found = set->tileProperties.find((gid & ~tile_flags::kAll) - set->firstGid);
    return found == set->tileProperties.end() ? nullptr : found->second.get();
}

} // namespace engine
