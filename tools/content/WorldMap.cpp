/*
 * Builds a tile map from a world description: it reads the XML, draws one atlas image per tile
 * set, picks the terrain of each cell from seeded noise and writes a TMX file. readWorld() yields
 * the WorldSpec that buildWorld() works from. WorldGenerator::prepare() has to succeed before
 * cellAt() is called, because it fills the terrain lookups and the four noise fields that cellAt()
 * reads. Tile numbers tie the parts together: drawTileSet() gives each terrain its first local
 * tile, and buildWorld() adds the set's first global id. A key over all inputs lets an unchanged
 * world be skipped.
 */
#include "tools/content/WorldMap.h"

#include "tools/content/Files.h"
#include "tools/content/Raster.h"
#include "tools/content/TableWrapper.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace content {
namespace fs = std::filesystem;
namespace {

// Pixels between neighbouring tiles in an atlas. The map states the same gap in its "spacing"
// attribute, from which a map reader finds each tile.
constexpr int kTileSpacing = 2;
constexpr int kAtlasColumns = 7;
// Bounds both sides of an atlas. Seven tiles 256 wide with six gaps take 7 * 256 + 6 * 2 = 1804
// and fit.
constexpr int kMaxAtlasSide = 2048;

// Terrains the generator places, by layer.
constexpr std::array<std::string_view, 5> kGroundTerrains{"grass", "meadow", "dirt", "sand", "snow"};
// The order in both terrain lists matters: the Ground and Feature enums in cellAt() count in the
// same order, and prepare() fills the role lists from it.
constexpr std::array<std::string_view, 3> kFeatureTerrains{"forest", "mountain", "lake"};
constexpr std::string_view kGroundLayer = "ground";
// buildWorld() finds the drawn tile sets by these two layer names, and the map's layers carry
// them.
constexpr std::string_view kFeatureLayer = "tile";

// Map-point sizes of one step of world position: x by 128, y by 72 (half a tile each way).
constexpr double kPointsPerX = 128;
constexpr double kPointsPerY = 72;

// Hashes two numbers and a seed. The arithmetic is unsigned, so overflow wraps in a defined way
// and equal input gives equal output on every run; the map can be built again from its seed alone.
uint32_t mix(uint32_t a, uint32_t b, uint32_t seed)
{
    uint32_t h = seed ^ (a * 0x9e3779b1u) ^ (b * 0x85ebca77u);
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

// The divisor is one more than the largest hash, so the result stays below 1. Code that multiplies
// it by a count and truncates relies on that to stay inside a list.
double unit(uint32_t h)
{
    constexpr double kTwoTo32 = 4294967296.0;
    return h / kTwoTo32;
}

/// Smooth value noise in [0, 1) over a lattice of `cell` map points.
double valueNoise(double x, double y, double cell, uint32_t seed)
{
    const double fx = x / cell;
    const double fy = y / cell;
    const double ix = std::floor(fx);
    const double iy = std::floor(fy);
    const double tx = fx - ix;
    const double ty = fy - iy;
    // Smoothing makes the slope zero at the lattice lines, so neighbouring cells join without a
    // crease. A quarter of the way, 0.25 * 0.25 * (3 - 0.5) gives 0.156.
    const double sx = tx * tx * (3 - 2 * tx);
    const double sy = ty * ty * (3 - 2 * ty);
    // The value at a lattice point depends only on its whole coordinates and the seed, so cells
    // that share a corner agree on it.
    const auto corner = [&](double dx, double dy) {
        return unit(mix(static_cast<uint32_t>(static_cast<int64_t>(ix + dx)),
                        static_cast<uint32_t>(static_cast<int64_t>(iy + dy)), seed));
    };
    const double top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * sx;
    const double bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

/// Three octaves, each half the size and weight of the one before.
double fractal(double x, double y, double cell, uint32_t seed)
{
    // The weights add up to 1, which keeps the sum in the same range as a single octave.
    constexpr double kWeights[] = {0.57, 0.29, 0.14};
    double sum = 0;
    for (int octave = 0; octave < 3; ++octave) {
        // Each octave gets its own seed, otherwise the lattices would repeat the same values at
        // different sizes.
        sum += kWeights[octave] * valueNoise(x, y, cell / (1 << octave), seed + static_cast<uint32_t>(octave) * 7919u);
    }
    return sum;
}

// Reads a whole number above zero. A missing or empty attribute, text that does not start with a
// number, a value too large for int, and zero or less all give false.
bool number(const rapidxml::xml_node<>* node, const char* name, int& out)
{
    const std::string_view text = attributeOr(node, name);
    return !text.empty() && std::from_chars(text.data(), text.data() + text.size(), out).ec == std::errc() && out > 0;
}

} // namespace

// Gives the spec only when the whole file is in order. A file that cannot be read gives nothing
// and adds no problem, while malformed XML or a bad root is reported at once. Faults in tile sets
// and terrains are collected first, so that one run shows them all.
std::optional<WorldSpec> readWorld(const fs::path& file, Problems& problems)
{
    const std::optional<std::string> text = readFile(file);
    if (!text) {
        return std::nullopt;
    }
    const XmlFile xml(*text);
    if (!xml.ok()) {
        problems.add(file, xml.errorLine(), xml.error());
        return std::nullopt;
    }
    const rapidxml::xml_node<>* world = xml.root();
    WorldSpec spec{.source = file, .file = std::string(attributeOr(world, "file", "map.tmx"))};
    int seed = 1;
    if (std::string_view(world->name()) != "world" || !number(world, "columns", spec.columns) ||
        !number(world, "rows", spec.rows) || !number(world, "seed", seed)) {
        problems.add(file, xml.lineOf(world), "expected <world columns=\"..\" rows=\"..\" seed=\"..\">");
        return std::nullopt;
    }
    // number() has accepted only values above zero, so the conversion keeps the seed as written.
    spec.seed = static_cast<uint32_t>(seed);
    const size_t before = problems.size();
    for (const rapidxml::xml_node<>* set = world->first_node("tileset"); set; set = set->next_sibling("tileset")) {
        MapTileSetSpec tileSet{.name = std::string(attributeOr(set, "name")),
                               .layer = std::string(attributeOr(set, "layer")),
                               .image = std::string(attributeOr(set, "image"))};
        if (tileSet.name.empty() || tileSet.layer.empty() || tileSet.image.empty() ||
            !number(set, "tileWidth", tileSet.tileWidth) || !number(set, "tileHeight", tileSet.tileHeight)) {
            problems.add(file, xml.lineOf(set), "a tile set needs a name, layer, image, tileWidth and tileHeight");
            continue;
        }
        for (const rapidxml::xml_node<>* t = set->first_node("terrain"); t; t = t->next_sibling("terrain")) {
            // The text shown for a terrain falls back to its name when no "text" is given.
            MapTerrainSpec terrain{.name = std::string(attributeOr(t, "name")),
                                   .text = std::string(attributeOr(t, "text", attributeOr(t, "name"))),
                                   .type = std::string(attributeOr(t, "type"))};
            // All attributes of the terrain become parameters for its drawings, and each tile
            // starts from a copy of them.
            std::map<std::string, std::string> shared;
            for (const rapidxml::xml_attribute<>* a = t->first_attribute(); a; a = a->next_attribute()) {
                shared[a->name()] = a->value();
            }
            const std::string_view svg = attributeOr(t, "svg");
            if (terrain.name.empty() || svg.empty()) {
                problems.add(file, xml.lineOf(t), "a terrain needs a name and an svg");
                continue;
            }
            for (const rapidxml::xml_node<>* tile = t->first_node("tile"); tile; tile = tile->next_sibling("tile")) {
                MapTileSpec spec2{.svg = file.parent_path() / svg, .parameters = shared, .line = xml.lineOf(tile)};
                for (const rapidxml::xml_attribute<>* a = tile->first_attribute(); a; a = a->next_attribute()) {
                    // A tile's own attribute replaces the terrain's. With size="3" on the terrain
                    // and size="5" on one tile, that tile is drawn with 5 and its siblings with 3.
                    // The drawing file itself is taken from the terrain.
                    spec2.parameters[a->name()] = a->value();
                }
                terrain.tiles.push_back(std::move(spec2));
            }
            // A terrain without "tile" children still gets one tile, drawn with the terrain's own
            // attributes, so every accepted terrain has at least one variant to pick.
            if (terrain.tiles.empty()) {
                terrain.tiles.push_back(
                    MapTileSpec{.svg = file.parent_path() / svg, .parameters = shared, .line = xml.lineOf(t)});
            }
            tileSet.terrains.push_back(std::move(terrain));
        }
        // The map's cell is the ground's diamond; taller feature tiles rise above it.
        if (tileSet.layer == kGroundLayer) {
            spec.tileWidth = tileSet.tileWidth;
            spec.tileHeight = tileSet.tileHeight;
        }
        spec.tileSets.push_back(std::move(tileSet));
    }
    // Accepted tile widths are above zero, so zero here means that no ground set supplied the cell
    // size.
    if (spec.tileWidth == 0) {
        problems.add(file, xml.lineOf(world), "no tile set for the \"ground\" layer");
    }
    if (problems.size() != before) {
        return std::nullopt;
    }
    return spec;
}

// Links terrain names to their positions in the tile sets and samples the noise. It returns false
// with `missing` filled when a required terrain is absent. Call it once on a fresh generator,
// since the lists are appended to and not cleared. The spec is kept by pointer and must outlive
// the generator's use.
bool WorldGenerator::prepare(const WorldSpec& spec, std::string& missing)
{
    m_spec = &spec;
    for (const MapTileSetSpec& set : spec.tileSets) {
        auto& names = set.layer == kGroundLayer ? m_ground : m_features;
        auto& variants = set.layer == kGroundLayer ? m_groundVariants : m_featureVariants;
        for (size_t i = 0; i < set.terrains.size(); ++i) {
            // The position within the set is the terrain's number; buildWorld() uses the same
            // number to index firstTile.
            names[set.terrains[i].name] = static_cast<int>(i);
            variants.push_back(static_cast<int>(set.terrains[i].tiles.size()));
        }
    }
    for (std::string_view name : kGroundTerrains) {
        const auto found = m_ground.find(std::string(name));
        if (found == m_ground.end()) {
            missing = fmt::format("ground terrain \"{}\"", name);
            return false;
        }
        // Pushed in list order, so m_groundRole[Snow] is the position of "snow" wherever the XML
        // declares it.
        m_groundRole.push_back(found->second);
    }
    for (std::string_view name : kFeatureTerrains) {
        const auto found = m_features.find(std::string(name));
        if (found == m_features.end()) {
            missing = fmt::format("feature terrain \"{}\"", name);
            return false;
        }
        m_featureRole.push_back(found->second);
    }
    constexpr double kWobbleCell = 9000;
    constexpr double kMoistureCell = 14000;
    constexpr double kHeightCell = 3600;
    constexpr double kWoodsCell = 2600;
    // The cell sizes are in map points, 256 to a column: the wobble varies over about 35 columns,
    // the woods over about 10. Separate salts keep the four fields from following each other.
    m_wobble = sample(kWobbleCell, 11);
    m_moisture = sample(kMoistureCell, 23);
    m_height = sample(kHeightCell, 37);
    m_woods = sample(kWoodsCell, 41);
    return true;
}

namespace {
// One grid point every 4 columns (1024 map points) and every 14 rows (1008 map points).
constexpr int kGridColumns = 4;
// sample() places its points by these steps and Field::at() divides by them, so both must use the
// same values.
constexpr int kGridRows = 14;
} // namespace

// Computes the noise on a coarse grid, so that cellAt() only interpolates and does not run three
// octaves for every cell. It reads the map's size and seed through m_spec, which prepare() sets
// first.
WorldGenerator::Field WorldGenerator::sample(double cell, uint32_t salt) const
{
    Field field;
    // Two extra points make sure that each cell has a grid point on both sides. Ten columns give
    // 10 / 4 + 2 = 4 points, at columns 0, 4, 8 and 12.
    field.columns = m_spec->columns / kGridColumns + 2;
    field.rows = m_spec->rows / kGridRows + 2;
    field.values.resize(static_cast<size_t>(field.columns) * static_cast<size_t>(field.rows));
    for (int r = 0; r < field.rows; ++r) {
        for (int c = 0; c < field.columns; ++c) {
            // A column is a whole tile wide, two half-tile steps, while a row is only one
            // half-tile step down.
            const double px = c * kGridColumns * 2 * kPointsPerX;
            const double py = r * kGridRows * kPointsPerY;
            field.values[static_cast<size_t>(r) * static_cast<size_t>(field.columns) + static_cast<size_t>(c)] =
                fractal(px, py, cell, m_spec->seed + salt);
        }
    }
    return field;
}

// Interpolates linearly between the four grid points around a position given in columns and rows.
// The column may be fractional, as it is for shifted rows.
double WorldGenerator::Field::at(double column, double row) const
{
    // The upper limit lies just below the last grid point, so that ix + 1 and iy + 1 stay inside
    // the field. With 4 points gx is at most 2.999, ix is 2 and the right neighbour is 3.
    const double gx = std::clamp(column / kGridColumns, 0.0, columns - 1.001);
    const double gy = std::clamp(row / kGridRows, 0.0, rows - 1.001);
    const int ix = static_cast<int>(gx);
    const int iy = static_cast<int>(gy);
    const double tx = gx - ix;
    const double ty = gy - iy;
    const auto value = [&](int x, int y) {
        return values[static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x)];
    };
    const double top = value(ix, iy) + (value(ix + 1, iy) - value(ix, iy)) * tx;
    const double bottom = value(ix, iy + 1) + (value(ix + 1, iy + 1) - value(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

// Chooses ground and feature from the position and the seed alone, with no state carried between
// cells, so the order of calls does not matter. prepare() must have returned true.
WorldCell WorldGenerator::cellAt(int column, int row) const
{
    enum Ground { Grass, Meadow, Dirt, Sand, Snow };
    enum Feature { None = -1, Forest, Mountain, Lake };
    const uint32_t seed = m_spec->seed;
    // Odd rows sit half a tile to the right.
    const double x = column + (row % 2 == 1 ? 0.5 : 0.0);
    // Runs from just above 0 in the top row to exactly 1 in the bottom row.
    const double latitude = static_cast<double>(row + 1) / m_spec->rows;
    // Noise from 0 to 1 becomes a shift of up to 0.03 either way; on a map of 200 rows that moves
    // the snow and sand borders by up to 6 rows.
    const double wobble = (m_wobble.at(x, row) - 0.5) * 0.06;
    const double moisture = m_moisture.at(x, row);
    const double height = m_height.at(x, row);
    const double woods = m_woods.at(x, row);
    const double grain = unit(mix(static_cast<uint32_t>(column), static_cast<uint32_t>(row), seed + 53));

    // A little of each tile's own chance on the borders, so that regions meet in a ragged edge, not a straight one.
    const double jitter = (grain - 0.5) * 0.05;
    const double wet = moisture + jitter;
    Ground ground = Grass;
    // Latitude is tested before moisture, so the cold and hot edges win over meadow and dirt.
    // Without wobble and jitter, 200 rows have snow on rows 0 to 12 (13 / 200 = 0.065) and sand
    // from row 186 (187 / 200 = 0.935).
    if (latitude + wobble + jitter * 0.3 < 0.07) {
        ground = Snow;
    } else if (latitude + wobble + jitter * 0.3 > 0.93) {
        ground = Sand;
    } else if (wet > 0.62) {
        ground = Meadow;
    } else if (wet < 0.34) {
        ground = Dirt;
    }
    WorldCell cell;
    cell.ground = m_groundRole[ground];
    // The grain is below 1, so the variant stays below the count: 0.8 with 3 variants gives 2.4,
    // cut to 2.
    cell.groundVariant = static_cast<int>(grain * m_groundVariants[static_cast<size_t>(cell.ground)]);

    // Ranges of peaks, scattered ponds and stands of trees, thinned so that most land stays open for cities.
    const double pick = unit(mix(static_cast<uint32_t>(row), static_cast<uint32_t>(column), seed + 71));
    // Other arguments and seeds than the grain's, so that features and their variants do not
    // follow the ground's variant.
    const double chance = unit(mix(static_cast<uint32_t>(row) * 3 + 1, static_cast<uint32_t>(column), seed + 89));
    Feature feature = None;
    // The higher the ground, the likelier a peak: height 0.72 gives 0.04 * 6 = 0.24, and above
    // about 0.85 a peak is certain. A cell that misses here can still become forest with the same
    // chance value. At height 0.72 and woods 0.65 the limits are 0.24 and 0.5, so a chance of 0.3
    // gives forest.
    if (height > 0.68 && chance < (height - 0.68) * 6) {
        feature = Mountain;
    } else if (height < 0.24 && moisture > 0.42 && chance < 0.35) {
        feature = Lake;
    } else if (ground != Sand && woods > 0.55 && chance < (woods - 0.55) * 5) {
        feature = Forest;
    }
    // Without a feature this step must be skipped, because None is -1 and would index outside the
    // role list.
    if (feature != None) {
        cell.feature = m_featureRole[static_cast<size_t>(feature)];
        cell.featureVariant = static_cast<int>(pick * m_featureVariants[static_cast<size_t>(cell.feature)]);
    }
    return cell;
}

namespace {

// Joins everything that shapes the output and hashes it. Tile line numbers are left out, so moving
// a declaration to another line does not cause a rebuild.
std::string worldKey(const WorldSpec& spec)
{
    std::string key = fmt::format("{}|{}|{}x{}|{}", kBuilderVersion, spec.file, spec.columns, spec.rows, spec.seed);
    for (const MapTileSetSpec& set : spec.tileSets) {
        key += fmt::format("|{}:{}:{}:{}x{}", set.name, set.layer, set.image, set.tileWidth, set.tileHeight);
        for (const MapTerrainSpec& terrain : set.terrains) {
            key += fmt::format("|{}:{}:{}", terrain.name, terrain.text, terrain.type);
            for (const MapTileSpec& tile : terrain.tiles) {
                // The drawing's content counts, not its file time. An unreadable drawing is hashed
                // as empty text here; drawTileSet() is where it gets reported.
                key += md5Hex(readFile(tile.svg).value_or(""));
                for (const auto& [name, value] : tile.parameters) {
                    key += fmt::format(",{}={}", name, value);
                }
            }
        }
    }
    return md5Hex(key);
}

// What buildWorld() needs to describe a drawn atlas in the map and to turn a terrain and variant
// into a tile number.
struct BuiltTileSet {
    int tileCount = 0;
    int columns = 0;
    int imageWidth = 0;
    int imageHeight = 0;
    /// The first local tile id of each terrain.
    std::vector<int> firstTile;
};

// Draws all tiles of a set into one image, row by row. Every tile is tried even after a failure,
// so all bad drawings are reported together, but the image is written only when none failed.
std::optional<BuiltTileSet> drawTileSet(const MapTileSetSpec& set, const fs::path& outFolder, Problems& problems)
{
    BuiltTileSet built;
    std::vector<const MapTileSpec*> tiles;
    for (const MapTerrainSpec& terrain : set.terrains) {
        // Tiles are numbered through the whole set: terrains with 3 and 2 tiles start at 0 and 3,
        // and the set has 5.
        built.firstTile.push_back(static_cast<int>(tiles.size()));
        for (const MapTileSpec& tile : terrain.tiles) {
            tiles.push_back(&tile);
        }
    }
    built.tileCount = static_cast<int>(tiles.size());
    built.columns = std::min(kAtlasColumns, built.tileCount);
    // Rounds up, so a part-filled last row counts: 10 tiles in 7 columns give (10 + 6) / 7 = 2
    // rows.
    const int rows = (built.tileCount + built.columns - 1) / built.columns;
    built.imageWidth = built.columns * set.tileWidth + (built.columns - 1) * kTileSpacing;
    // There is one gap fewer than there are rows, since none follows the last.
    built.imageHeight = rows * set.tileHeight + (rows - 1) * kTileSpacing;
    if (built.imageWidth > kMaxAtlasSide || built.imageHeight > kMaxAtlasSide) {
        problems.add(fs::path(set.image), 0, "too many tiles for one image");
        return std::nullopt;
    }
    Surface atlas = makeSurface(built.imageWidth, built.imageHeight);
    const Context context = drawOn(atlas);
    const size_t before = problems.size();
    for (size_t i = 0; i < tiles.size(); ++i) {
        const MapTileSpec& tile = *tiles[i];
        const std::optional<std::string> text = readFile(tile.svg);
        std::string missing;
        std::string error;
        // The parameters are filled into the SVG text before it is rendered, which is how one
        // drawing serves several tiles.
        const std::optional<std::string> svg = text ? fillParameters(*text, tile.parameters, missing) : std::nullopt;
        if (!svg) {
            problems.add(tile.svg, 0,
                         text ? fmt::format("${{{}}} is not given for the tile on line {}", missing, tile.line)
                              : std::string("cannot be read"));
            continue;
        }
        Surface picture = renderSvg(*svg, set.tileWidth, set.tileHeight, error);
        if (!picture) {
            problems.add(tile.svg, 0, error);
            continue;
        }
        const int column = static_cast<int>(i) % built.columns;
        const int row = static_cast<int>(i) / built.columns;
        // The offsets place the picture's top left corner at its tile. Outside the picture the
        // source is transparent, so painting the whole surface leaves the other tiles alone.
        cairo_set_source_surface(context.get(), picture.get(), column * (set.tileWidth + kTileSpacing),
                                 row * (set.tileHeight + kTileSpacing));
        cairo_paint(context.get());
    }
    if (problems.size() != before) {
        return std::nullopt;
    }
    // Cairo may hold back drawing until a flush, so this comes before the pixels are turned into a
    // PNG.
    cairo_surface_flush(atlas.get());
    if (!writeFile(outFolder / set.image, pngBytes(atlas))) {
        problems.add(outFolder / set.image, 0, "cannot be written");
        return std::nullopt;
    }
    return built;
}

// Packs a layer as the map's "base64" and "zlib" data: four bytes per cell, compressed, then
// encoded. Cells must come row by row from the top left.
std::string compressedLayer(const std::vector<uint32_t>& gids)
{
    std::string raw;
    raw.reserve(gids.size() * 4);
    for (const uint32_t gid : gids) {
        // Little-endian, as the map format stores tile ids.
        raw += static_cast<char>(gid & 0xff);
        raw += static_cast<char>((gid >> 8) & 0xff);
        raw += static_cast<char>((gid >> 16) & 0xff);
        raw += static_cast<char>((gid >> 24) & 0xff);
    }
    // The size goes in as the room available, the worst case for this input, and comes back as the
    // length used; the buffer is then cut to it.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION);
    packed.resize(size);
    return encodeBase64(packed);
}

// Makes text fit for a double-quoted XML attribute. It works on the source characters one by one,
// so the "&" of an entity it has just written is not escaped again.
std::string escape(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

// Returns with `kept` set when nothing changed and with `built` set when the map was written. With
// neither set, a problem has been reported.
WorldResult buildWorld(const WorldSpec& spec, const fs::path& outFolder, const fs::path& stateFolder,
                       Problems& problems)
{
    WorldResult result;
    const fs::path mapFile = outFolder / spec.file;
    // The outputs are handed to the check together with the key: the map and one image per tile
    // set.
    std::vector<fs::path> outputs{mapFile};
    for (const MapTileSetSpec& set : spec.tileSets) {
        outputs.push_back(outFolder / set.image);
    }
    const fs::path state = stateFolder / "world.key";
    const std::string key = worldKey(spec);
    if (isCurrent(state, key, outputs)) {
        result.kept = true;
        return result;
    }
    WorldGenerator generator;
    std::string missing;
    if (!generator.prepare(spec, missing)) {
        problems.add(spec.source, 0, fmt::format("the world needs a {}", missing));
        return result;
    }
    // The stagger settings must agree with cellAt(), which samples odd rows half a tile further
    // right.
    std::string tmx = fmt::format("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<map version=\"1.2\" orientation=\"staggered\" renderorder=\"right-down\" "
                                  "width=\"{}\" height=\"{}\" tilewidth=\"{}\" tileheight=\"{}\" staggeraxis=\"y\" "
                                  "staggerindex=\"odd\">\n",
                                  spec.columns, spec.rows, spec.tileWidth, spec.tileHeight);
    // Global ids start at 1 because 0 means an empty cell in a TMX layer.
    uint32_t firstGid = 1;
    std::map<std::string, std::pair<uint32_t, BuiltTileSet>> byLayer;
    for (const MapTileSetSpec& set : spec.tileSets) {
        const std::optional<BuiltTileSet> built = drawTileSet(set, outFolder, problems);
        if (!built) {
            // The reasons are already in `problems`. Images of earlier sets may be on disk by now,
            // but neither the map nor the key is written.
            return result;
        }
        // A map reader resolves an image path from the map's own folder, so the path is made
        // relative to that.
        const std::string image = fs::relative(outFolder / set.image, mapFile.parent_path()).generic_string();
        tmx += fmt::format("  <tileset firstgid=\"{}\" name=\"{}\" tilewidth=\"{}\" tileheight=\"{}\" spacing=\"{}\" "
                           "tilecount=\"{}\" columns=\"{}\">\n"
                           "    <image source=\"{}\" width=\"{}\" height=\"{}\"/>\n    <terraintypes>\n",
                           firstGid, escape(set.name), set.tileWidth, set.tileHeight, kTileSpacing, built->tileCount,
                           built->columns, escape(image), built->imageWidth, built->imageHeight);
        for (size_t t = 0; t < set.terrains.size(); ++t) {
            tmx += fmt::format("      <terrain name=\"{}\" tile=\"{}\">\n        <properties>\n"
                               "          <property name=\"type\" value=\"{}\"/>\n        </properties>\n"
                               "      </terrain>\n",
                               escape(set.terrains[t].text), built->firstTile[t], escape(set.terrains[t].type));
        }
        tmx += "    </terraintypes>\n";
        for (size_t t = 0; t < set.terrains.size(); ++t) {
            for (size_t v = 0; v < set.terrains[t].tiles.size(); ++v) {
                // The four numbers are the terrain of the tile's corners. They are all the same
                // because each tile shows a single terrain.
                tmx += fmt::format("    <tile id=\"{}\" terrain=\"{},{},{},{}\"/>\n",
                                   built->firstTile[t] + static_cast<int>(v), t, t, t, t);
            }
        }
        tmx += "  </tileset>\n";
        byLayer[set.layer] = {firstGid, *built};
        // The next set's ids follow on directly: a first set of 5 tiles takes 1 to 5 and the
        // second begins at 6.
        firstGid += static_cast<uint32_t>(built->tileCount);
    }

    const size_t count = static_cast<size_t>(spec.columns) * static_cast<size_t>(spec.rows);
    // Every cell starts as 0, empty, so a feature is stored only where cellAt() chose one.
    std::vector<uint32_t> ground(count, 0);
    std::vector<uint32_t> features(count, 0);
    const auto groundSet = byLayer.find(std::string(kGroundLayer));
    const auto featureSet = byLayer.find(std::string(kFeatureLayer));
    for (int row = 0; row < spec.rows; ++row) {
        for (int column = 0; column < spec.columns; ++column) {
            const WorldCell cell = generator.cellAt(column, row);
            const size_t at =
                static_cast<size_t>(row) * static_cast<size_t>(spec.columns) + static_cast<size_t>(column);
            // The global id is the set's first id, plus the terrain's first tile, plus the
            // variant. With 6, 3 and 1 the cell holds 10.
            if (cell.ground >= 0 && groundSet != byLayer.end()) {
                ground[at] =
                    groundSet->second.first +
                    static_cast<uint32_t>(groundSet->second.second.firstTile[static_cast<size_t>(cell.ground)] +
                                          cell.groundVariant);
            }
            if (cell.feature >= 0 && featureSet != byLayer.end()) {
                features[at] =
                    featureSet->second.first +
                    static_cast<uint32_t>(featureSet->second.second.firstTile[static_cast<size_t>(cell.feature)] +
                                          cell.featureVariant);
            }
        }
    }
    // Layers are drawn in file order, so the ground has to come first for the features to lie on
    // top of it.
    for (const auto& [name, gids] : {std::pair<std::string_view, const std::vector<uint32_t>*>{kGroundLayer, &ground},
                                     {kFeatureLayer, &features}}) {
        tmx += fmt::format("  <layer name=\"{}\" width=\"{}\" height=\"{}\">\n"
                           "    <data encoding=\"base64\" compression=\"zlib\">{}</data>\n  </layer>\n",
                           name, spec.columns, spec.rows, compressedLayer(*gids));
    }
    tmx += "</map>\n";
    if (!writeFile(mapFile, tmx)) {
        problems.add(mapFile, 0, "cannot be written");
        return result;
    }
    // The key is stored last, after the map has been written, so a run that stopped earlier leaves
    // no record of this key.
    remember(state, key);
    result.built = true;
    return result;
}

} // namespace content
