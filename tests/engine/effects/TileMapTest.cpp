/*
 * Loads staggered maps from real files and checks which tiles are built, where they sit, what
 * appears on screen and what is culled. MapFiles writes a two-colour tile image and a compressed
 * map into a temporary folder and removes them at the end of the test, so a map's colours tell
 * which tile was drawn. The fixture brings up the GL environment and runs an empty scene, to which
 * the drawing tests add their map before stepping or rendering.
 */
#include "engine/effects/TileMap.h"
#include "engine/base/Base64.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/support/GLFixture.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>

using namespace engine;
using engine::test::colorNear;

namespace {

constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kBlue = 0x0000FFFF;
constexpr uint32_t kBlack = 0x000000FF;
constexpr uint32_t kRedTile = 1;
constexpr uint32_t kBlueTile = 2;

/// A map of `columns` x `rows` red tiles, blue at (0, 0), with a two-tile set of 256 x 144 cells.
class MapFiles {
public:
    // Writes both files at once, with the map naming its image by a bare file name, so the two
    // must share the folder.
    MapFiles(int columns, int rows)
    {
        std::filesystem::create_directories(m_folder);
        std::vector<uint8_t> rgba;
        for (int y = 0; y < 144; ++y) {
            // The left 256 pixels are red and the right ones blue, which makes gid 1 the red tile
            // and gid 2 the blue one.
            for (int x = 0; x < 512; ++x)
                rgba.insert(rgba.end(), {uint8_t(x < 256 ? 255 : 0), 0, uint8_t(x < 256 ? 0 : 255), 255});
        }
        EXPECT_TRUE(Image(512, 144, std::move(rgba)).saveToFile((m_folder / "land.png").string()));

        std::string gids;
        for (int i = 0; i < columns * rows; ++i) {
            const uint32_t gid = i == 0 ? kBlueTile : kRedTile;
            // Layer data is stored as four bytes per gid, lowest byte first. The shift binds
            // tighter than the mask, so each step takes a single byte.
            for (int shift = 0; shift < 32; shift += 8)
                gids.push_back(static_cast<char>(gid >> shift & 0xff));
        }
        // Goes into compress as the room available and comes back as the bytes written, hence the
        // resize afterwards. Compression matters for the large map, whose 751 x 3001 gids take
        // about 9 MB raw.
        uLongf size = compressBound(gids.size());
        std::string packed(size, '\0');
        compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(gids.data()),
                 gids.size());
        packed.resize(size);
        const std::string w = std::to_string(columns);
        const std::string h = std::to_string(rows);
        std::ofstream(m_folder / "map.tmx")
            << R"(<map orientation="staggered" staggeraxis="y" staggerindex="odd" width=")" << w << R"(" height=")" << h
            << R"(" tilewidth="256" tileheight="144">
<tileset firstgid="1" name="land" tilewidth="256" tileheight="144" tilecount="2" columns="2">
<image source="land.png" width="512" height="144"/></tileset>
<layer name="ground" width=")"
            << w << R"(" height=")" << h << R"("><data encoding="base64" compression="zlib">)" << base64::encode(packed)
            << "</data></layer>\n</map>\n";
    }
    ~MapFiles() { std::filesystem::remove_all(m_folder); }
    std::string map() const { return (m_folder / "map.tmx").string(); }

private:
    // Named after the running test, so tests with different names do not share files. It needs a
    // current test and cannot be built at namespace scope.
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() /
        ("rv_tilemap_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

class TileMapTest : public engine::test::GLFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the director runs the scene on what it
        // prepares.
        GLFixture::SetUp();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }
    Scene* scene = nullptr;
};

} // namespace

TEST_F(TileMapTest, BuildsOnlyTheWindowAroundItsCentreOfAWorldSizedMap)
{
    MapFiles files(751, 3001);
    TileMap* map = TileMap::create(files.map(), Vec2(0, 0));
    ASSERT_NE(map, nullptr);
    // Odd rows stick out by half a tile and each row adds half a tile height: 751 * 256 + 128 =
    // 192384 and (3001 + 1) * 72 = 216144.
    EXPECT_EQ(map->getContentSize(), Size(192384, 216144));
    // A full window is 13 x 50 tiles and starts 6 columns and 25 rows before its centre: 375 - 6 =
    // 369 and 1500 - 25 = 1475. At the near corner the start is held at 0 and the size stays full.
    // At the far corner the window is cut short: 751 - 744 = 7 columns and 3001 - 2975 = 26 rows.
    const struct {
        Vec2 centre;
        TileMap::Window window;
    } cases[] = {
        {{0, 0}, {0, 0, 13, 50}},
        {{375, 1500}, {369, 1475, 13, 50}},
        {{750, 3000}, {744, 2975, 7, 26}},
    };
    TileMapLayer* ground = map->getLayer("ground");
    ASSERT_NE(ground, nullptr);
    for (const auto& c : cases) {
        map->setWindowCentre(c.centre);
        const TileMap::Window& w = map->getWindow();
        EXPECT_EQ(std::tie(w.firstColumn, w.firstRow, w.columns, w.rows),
                  std::tie(c.window.firstColumn, c.window.firstRow, c.window.columns, c.window.rows))
            << toString(c.centre);
        // Shows that moving the window also drops the tiles left behind: the last case leaves 7 *
        // 26 = 182 built, not a growing total.
        EXPECT_EQ(ground->getBuiltTileCount(), static_cast<size_t>(c.window.columns * c.window.rows));
    }
    EXPECT_EQ(ground->getTileGIDAt(Vec2(750, 3000)), kRedTile);
    EXPECT_EQ(ground->getTileGIDAt(Vec2(751, 0)), 0u) << "outside the map";
    EXPECT_EQ(map->getLayer("tile"), nullptr);
}

TEST_F(TileMapTest, PlacesStaggeredRowsAndDrawsTheirTiles)
{
    MapFiles files(4, 6);
    TileMap* map = TileMap::create(files.map(), Vec2(1, 2));
    ASSERT_NE(map, nullptr);
    TileMapLayer* ground = map->getLayer("ground");
    // Six rows of half a tile height, 72, plus one more half for the last row: 504. Row 0 is at
    // the top while y grows upwards, so positions are counted down from here.
    const float height = 7 * 72;
    EXPECT_EQ(ground->getPositionAt(Vec2(0, 0)), Vec2(0, height - 144));
    EXPECT_EQ(ground->getPositionAt(Vec2(0, 1)), Vec2(128, height - 216)) << "odd rows sit half a tile right";

    // At half scale, screen points are half the map points: the first pixel below is map point
    // (128, 464), above the top of row 1 at 432. The second is (400, 404), inside red tiles only.
    map->setScale(0.5f);
    scene->addChild(map);
    render();
    // Above the centre line of tile (0, 0) nothing else covers it; row 1 covers its lower half.
    EXPECT_TRUE(colorNear(pixel(64, (height - 40) / 2), kBlue));
    EXPECT_TRUE(colorNear(pixel(200, (height - 100) / 2), kRed));

    // Replaces the tile in the built layer, and the next frame has to show it without the map
    // being loaded again.
    ground->setTileGID(kRedTile, Vec2(0, 0));
    render();
    EXPECT_TRUE(colorNear(pixel(64, (height - 40) / 2), kRed));
    ground->revertTileAt(Vec2(0, 0));
    EXPECT_EQ(ground->getTileGIDAt(Vec2(0, 0)), kBlueTile) << "the file's own tile is back";
    render();
    EXPECT_TRUE(colorNear(pixel(64, (height - 40) / 2), kBlue));
    // Map point (1200, 1600) lies beyond the map's 1152 x 504, so the background shows.
    EXPECT_TRUE(colorNear(pixel(600, 800), kBlack));
}

TEST_F(TileMapTest, AWindowOffScreenIsNotDrawn)
{
    MapFiles files(4, 6);
    TileMap* map = TileMap::create(files.map(), Vec2(1, 2));
    ASSERT_NE(map, nullptr);
    scene->addChild(map);
    step();
    const Renderer::Stats& shown = Director::getInstance().getRenderer()->getLastFrameStats();
    // Read before the next step, because the reference may show the later frame's figures
    // afterwards.
    EXPECT_GT(shown.quads, 0u);
    map->setPosition(5000, 5000);
    step();
    const Renderer::Stats& hidden = Director::getInstance().getRenderer()->getLastFrameStats();
    EXPECT_EQ(hidden.quads, 0u);
    // The layer is skipped as one item, without a count for each of its tiles.
    EXPECT_EQ(hidden.culled, 1u);
}

TEST_F(TileMapTest, AMissingMapOrTileImageGivesNoMap)
{
    EXPECT_EQ(TileMap::create(std::string("maps/none.tmx"), Vec2()), nullptr);
    MapFiles files(4, 6);
    // The map file itself stays readable, so this failure can come only from loading the tile
    // image.
    std::filesystem::remove(std::filesystem::path(files.map()).parent_path() / "land.png");
    EXPECT_EQ(TileMap::create(files.map(), Vec2()), nullptr);
}
