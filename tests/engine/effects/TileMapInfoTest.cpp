/*
 * Parses small staggered maps built as text and checks layers, tile properties, terrains and error
 * lines. mapText() wraps a given data element in a fixed map, while littleEndian() and deflated()
 * produce the binary forms of the same six tiles, so that each encoding can be compared with
 * kGids. Bad inputs go through the same wrapper where possible, and the expected error places
 * therefore depend on its exact line layout.
 */
#include "engine/effects/TileMapInfo.h"
#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace engine;

namespace {

constexpr int kColumns = 3;
constexpr int kRows = 2;
// Two rows of three, including an empty cell (0) and a flipped tile. The flag is the top bit, so
// that tile is 2147483649 in the csv and xml cases, which no longer fits a signed 32-bit integer.
const std::vector<uint32_t> kGids = {1, 2, 0, 3, 1 | tile_flags::kFlippedHorizontally, 2};

// Writes four bytes for each gid, lowest first, whatever the byte order of the machine: 3 becomes
// 03 00 00 00. The six gids make 24 bytes.
std::string littleEndian(const std::vector<uint32_t>& gids)
{
    std::string bytes;
    for (uint32_t gid : gids) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>((gid >> shift) & 0xff));
    }
    return bytes;
}

std::string deflated(const std::string& bytes, bool gzip)
{
    z_stream stream{};
    // 15 is the largest window size; adding 16 makes zlib write a gzip header and trailer in place
    // of its own.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
    // Room for the worst case and more, so one deflate call with Z_FINISH can complete the stream
    // without a loop.
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Drops the unused rest of the buffer; without it the data would carry trailing zero bytes.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string mapText(const std::string& data, const std::string& mapAttributes = R"(orientation="staggered")")
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" )" +
           mapAttributes +
           R"( staggeraxis="y" staggerindex="odd" width="3" height="2" tilewidth="256" tileheight="144">
 <properties><property name="kingdom" value="7"/></properties>
 <tileset firstgid="1" name="land" tilewidth="256" tileheight="144" tilecount="4" columns="2">
  <image source="land.png" width="512" height="288"/>
  <terraintypes>
   <terrain name="meadow" tile="0"><properties><property name="type" value="space"/></properties></terrain>
   <terrain name="forest" tile="1"><properties><property name="type" value="wood"/></properties></terrain>
  </terraintypes>
  <tile id="1" terrain="0,0,,1"><properties><property name="walk" value="no"/></properties></tile>
 </tileset>
 <layer name="ground" width="3" height="2">
  )" + data +
           R"(
 </layer>
</map>
)";
}

// Collects error lines in place of the former log sink until the end of the scope. The sink holds
// this, so the object must not be copied or moved; the destructor restores the old sink before the
// vector goes.
struct LogCapture {
    LogCapture()
    {
        previous = setLogSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error)
                errors.emplace_back(line);
        });
    }
    ~LogCapture() { setLogSink(previous); }
    std::vector<std::string> errors;
    LogSink previous;
};

} // namespace

TEST(TileMapInfo, ReadsEveryLayerEncoding)
{
    const std::string raw = littleEndian(kGids);
    // Five spellings of kGids. The csv has a line break between its rows, and in the xml form a
    // tile without a gid counts as 0.
    const struct {
        const char* name;
        std::string data;
    } cases[] = {
        {"csv", R"(<data encoding="csv">1,2,0,
3,2147483649,2</data>)"},
        {"xml",
         R"(<data><tile gid="1"/><tile gid="2"/><tile/><tile gid="3"/><tile gid="2147483649"/><tile gid="2"/></data>)"},
        {"base64", R"(<data encoding="base64">)" + base64::encode(raw) + "</data>"},
        {"zlib", R"(<data encoding="base64" compression="zlib">)" + base64::encode(deflated(raw, false)) + "</data>"},
        {"gzip", R"(<data encoding="base64" compression="gzip">)" + base64::encode(deflated(raw, true)) + "</data>"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TileMapInfo> info = TileMapInfo::parse(mapText(c.data), "maps/world.tmx");
        ASSERT_TRUE(info) << c.name;
        EXPECT_EQ(info->getColumns(), kColumns);
        EXPECT_EQ(info->getRows(), kRows);
        ASSERT_NE(info->getLayer("ground"), nullptr) << c.name;
        EXPECT_EQ(info->getLayer("ground")->gids, kGids) << c.name;
        EXPECT_EQ(info->getTileSets().at(0).imagePath, "maps/land.png");
    }
}

TEST(TileMapInfo, GivesTilePropertiesWithTheirTerrains)
{
    std::unique_ptr<TileMapInfo> info =
        TileMapInfo::parse(mapText(R"(<data encoding="csv">1,2,0,3,1,2</data>)"), "w.tmx");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getProperties()->valueForKey("kingdom").getString(), "7");
    // The file has a tile element for id 1 only, which is gid 2 because the set starts at gid 1.
    // Gid 1 is id 0 and so has no properties.
    EXPECT_EQ(info->propertiesForGid(1), nullptr);
    // The flip flag has to be masked off before the lookup, or the number would lie far beyond the
    // tile set.
    Dictionary* properties = info->propertiesForGid(2 | tile_flags::kFlippedVertically);
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->valueForKey("walk").getString(), "no");
    const Array* corners = properties->objectAs<Array>("terrain");
    ASSERT_NE(corners, nullptr);
    ASSERT_EQ(corners->count(), 4u);
    // The terrain attribute "0,0,,1" has four corners; the blank third one is kept as an empty
    // string so that the fourth stays at index 3.
    EXPECT_EQ(corners->objectAt<String>(2)->getString(), "");
    const int last = corners->objectAt<String>(3)->intValue();
    const TileSetInfo* set = info->tileSetForGid(2);
    ASSERT_NE(set, nullptr);
    // The fourth corner is 1, the index of forest in the terrain list. The result holds the
    // terrain's name together with its own properties.
    Dictionary* terrain = set->getTerrain(last);
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->valueForKey("name").getString(), "forest");
    EXPECT_EQ(terrain->valueForKey("type").getString(), "wood");
    EXPECT_EQ(set->getTerrain(5), nullptr);
    // Gid 4 is id 3; with two columns that is column 1, row 1, so the cell starts at (256, 144).
    EXPECT_EQ(set->rectForGid(4), Rect(256, 144, 256, 144));
    // With a first gid of 1 and a tilecount of 4, the set covers gids 1 to 4.
    EXPECT_EQ(info->tileSetForGid(5), nullptr) << "past the tile set's last tile";
}

TEST(TileMapInfo, BadFilesGiveNothingAndOneLineWithFileAndPlace)
{
    const std::string raw = littleEndian(kGids);
    const std::string zlib = deflated(raw, false);
    const struct {
        const char* name;
        std::string text;
        const char* place;
    } cases[] = {
        {"cut off", mapText(R"(<data encoding="csv">1,2,0,3,1,2</data>)").substr(0, 300), "bad.tmx:"},
        {"too few tiles", mapText(R"(<data encoding="csv">1,2,0</data>)"), "bad.tmx:13:"},
        {"not numbers", mapText(R"(<data encoding="csv">1,x,0,3,1,2</data>)"), "bad.tmx:13:"},
        {"bad base64", mapText(R"(<data encoding="base64">@@@@</data>)"), "bad.tmx:13:"},
        {"cut-off zlib",
         mapText(R"(<data encoding="base64" compression="zlib">)" + base64::encode(zlib.substr(0, zlib.size() / 2)) +
                 "</data>"),
         "bad.tmx:13:"},
        {"unknown compression", mapText(R"(<data encoding="base64" compression="zstd">AAAA</data>)"), "bad.tmx:13:"},
        {"orthogonal", mapText(R"(<data encoding="csv">1,2,0,3,1,2</data>)", R"(orientation="orthogonal")"),
         "bad.tmx:2:"},
        {"not a map", "<tiles/>", "bad.tmx:1:"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(TileMapInfo::parse(c.text, "bad.tmx"), nullptr) << c.name;
        ASSERT_EQ(log.errors.size(), 1u) << c.name;
        // Matches at the start of the line only, so the message must open with file and place.
        EXPECT_EQ(log.errors[0].rfind(c.place, 0), 0u) << c.name << ": " << log.errors[0];
    }
}
