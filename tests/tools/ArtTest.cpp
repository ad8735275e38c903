// The sheets, fonts and world map, read back by the engine's own readers: what the builder writes is what the game
// can load.
#include "ContentFixture.h"

#include "tools/content/Sheets.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"
#include "engine/effects/TileMapInfo.h"
#include "engine/text/BMFontConfiguration.h"

#include <cairo.h>

#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace {

using content_test::ContentTest;

// The fill is the placeholder ${tint}, so a manifest entry that uses this drawing must carry a
// tint attribute. The refusal test below leaves it out on purpose and expects a problem that names
// both the placeholder and the picture.
constexpr const char* kBox = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">
  <rect width="40" height="30" fill="${tint}"/>
</svg>
)";

/// The colour of one pixel of a PNG as 0xAARRGGBB (premultiplied, as cairo holds it).
uint32_t pixelAt(const std::filesystem::path& png, int x, int y)
{
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    // Cairo may pad the rows, so a row starts at y * stride bytes and not at y * width * 4. Within
    // the row each pixel takes four bytes.
    const int stride = cairo_image_surface_get_stride(image);
    uint32_t value = 0;
    // Copying the four bytes gives the pixel as a native 32-bit word without casting the byte
    // pointer. The coordinates are not checked, so the caller must keep x and y inside the
    // picture.
    std::memcpy(&value, cairo_image_surface_get_data(image) + y * stride + x * 4, sizeof value);
    cairo_surface_destroy(image);
    return value;
}

// The subclass adds nothing but its suite name, which the fixture's SetUp puts into the name of
// the temporary folder.
class Art : public ContentTest {};

TEST_F(Art, PacksTintedFamiliesAndEmojiIntoSheetsTheEngineReads)
{
    write("art/ui/box.svg", kBox);
    write("art/ui/art.xml", R"(<art>
  <sheet name="Zpv_Common/Zpv_Common_1">
    <picture name="red.png" svg="box.svg" tint="#ff0000"/>
    <family name="slot_{key}.png" svg="box.svg" size="20 10">
      <variant key="green" tint="#00ff00"/>
      <variant key="blue" tint="#0000ff"/>
    </family>
    <picture name="food.png" emoji="&#x1F35E;" size="48"/>
  </sheet>
</art>
)");
    build();
    ASSERT_TRUE(problems.empty()) << problemText();
    engine::Dictionary* sheet = engine::plist::readDictionaryFile((out() / "Zpv_Common/Zpv_Common_1.plist").string());
    ASSERT_NE(sheet, nullptr);
    const auto* frames = sheet->objectAs<engine::Dictionary>("frames");
    ASSERT_NE(frames, nullptr);
    // One tinted picture, two variants of the family and one emoji make four frames. The {key} in
    // the family's name is replaced by each variant's key, which gives slot_green.png and
    // slot_blue.png.
    EXPECT_EQ(frames->count(), 4U);
    const auto* metadata = sheet->objectAs<engine::Dictionary>("metadata");
    EXPECT_EQ(metadata->valueForKey("textureFileName").getString(), "Zpv_Common_1.png");
    EXPECT_EQ(metadata->valueForKey("format").intValue(), 2);

    // The frame rectangle of the red box points at red pixels; the blue slot at blue ones, drawn at its own size.
    const auto* red = frames->objectAs<engine::Dictionary>("red.png");
    ASSERT_NE(red, nullptr);
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    // The frame is stored as text such as {{2,2},{40,30}}: position first, then size. sscanf
    // returns how many numbers it converted, so anything but 4 means that the text has another
    // form and the values below would be meaningless.
    ASSERT_EQ(std::sscanf(red->valueForKey("frame").getString().c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    const std::filesystem::path png = out() / "Zpv_Common/Zpv_Common_1.png";
    // The sample is taken at the middle of the frame, 20 across and 15 down from its corner, well
    // away from the edges. The expected value has full alpha, so premultiplying leaves the red
    // channel at ff.
    EXPECT_EQ(pixelAt(png, x + w / 2, y + h / 2), 0xffff0000U);
    const auto* blue = frames->objectAs<engine::Dictionary>("slot_blue.png");
    // The family's size "20 10" replaces the drawing's own 40 by 30. The four variables are used
    // again, and the assertion makes sure that all of them were overwritten with the blue frame's
    // values.
    ASSERT_EQ(std::sscanf(blue->valueForKey("frame").getString().c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(pixelAt(png, x + 10, y + 5), 0xff0000ffU);
    EXPECT_NE(pixelAt(png, x + 10, y + 5) >> 24, 0U);
}

TEST_F(Art, RefusesMissingParametersSourcesAndNamesUsedTwice)
{
    write("art/ui/box.svg", kBox);
    // Each row is a whole manifest with one fault and a piece of the problem text it must cause.
    // The line numbers count from the start of the raw string: in the first row the picture stands
    // after the line break, so the problem is reported at art.xml:2.
    const struct {
        const char* what;
        std::string manifest;
        std::string expected;
    } cases[] = {
        {"a parameter the drawing needs",
         R"(<art><sheet name="S/S_1">
<picture name="a.png" svg="box.svg"/></sheet></art>)",
         "art.xml:2: box.svg uses ${tint}, which a.png does not give"},
        {"a name in two sheets",
         R"(<art><sheet name="S/S_1"><picture name="a.png" svg="box.svg" tint="#fff"/></sheet>
<sheet name="S/S_2"><picture name="a.png" svg="box.svg" tint="#000"/></sheet></art>)",
         "art.xml:2: the picture a.png is already declared"},
        {"neither svg nor emoji", R"(<art><sheet name="S/S_1"><picture name="a.png"/></sheet></art>)",
         "art.xml:1: a.png needs either an svg or an emoji"},
        {"a name with another extension",
         R"(<art><sheet name="S/S_1"><picture name="a.jpg" svg="box.svg"/></sheet></art>)",
         "art.xml:1: a picture's name ends with"},
        {"a missing drawing", R"(<art><sheet name="S/S_1"><picture name="a.png" svg="none.svg"/></sheet></art>)",
         "the drawing"},
    };
    for (const auto& c : cases) {
        // Each case starts without output, so nothing that an earlier manifest produced can affect
        // it. On the first pass the folder need not exist, as remove_all accepts a missing path.
        // The drawing box.svg lies in the source folder and stays for all cases.
        std::filesystem::remove_all(out());
        write("art/ui/art.xml", c.manifest);
        build();
        EXPECT_TRUE(problems.mentions(c.expected)) << c.what << "\n" << problemText();
    }
}

TEST(SheetPacking, PlacesFramesApartInsideTheTextureOrSaysTheyDoNotFit)
{
    // The packer works on plain sizes and writes no files, so this test does without the fixture's
    // folders.
    std::vector<content::PackedFrame> frames;
    for (int i = 0; i < 40; ++i) {
        // The remainders spread the sizes without random numbers, so each run packs the same
        // frames: widths from 10 to 59 and heights from 12 to 51. Frame 20, for example, is 10 +
        // 60 % 50 = 20 wide and 12 + 140 % 40 = 32 high.
        frames.push_back({.name = std::to_string(i), .width = 10 + i * 3 % 50, .height = 12 + i * 7 % 40});
    }
    int width = 0;
    int height = 0;
    // The 2 is the gap the checks below look for and 2048 is the size limit. The texture size
    // comes back through width and height, which hold 0 until this call.
    const auto placed = content::packFrames(frames, 2, 2048, width, height);
    ASSERT_TRUE(placed);
    // A power of two has a single bit set, so it shares no bit with the number below it: 256 & 255
    // is 0. A width of 0 would pass here too, but the bounds check in the loop would then fail for
    // the first frame.
    EXPECT_EQ(width & (width - 1), 0) << "a power of two";
    for (size_t i = 0; i < placed->size(); ++i) {
        const auto& a = (*placed)[i];
        EXPECT_GE(a.x, 2);
        EXPECT_GE(a.y, 2);
        EXPECT_LE(a.x + a.width, width);
        EXPECT_LE(a.y + a.height, height);
        // Starting at i + 1 compares each pair once and never a frame with itself, which makes 780
        // pairs for 40 frames.
        for (size_t j = i + 1; j < placed->size(); ++j) {
            const auto& b = (*placed)[j];
            // Two rectangles are apart when a gap of at least 2 pixels separates them along one
            // axis; the other axis may then overlap. A frame at x 2 with width 10 needs its right
            // neighbour to start at x 14 or later.
            const bool apart = a.x + a.width + 2 <= b.x || b.x + b.width + 2 <= a.x || a.y + a.height + 2 <= b.y ||
                               b.y + b.height + 2 <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name;
        }
    }
    // A frame of 2000 by 2000 cannot fit under a limit of 1024, and the packer says so with an
    // empty result instead of placing part of the list.
    EXPECT_FALSE(content::packFrames({{.name = "huge", .width = 2000, .height = 2000}}, 2, 1024, width, height));
}

TEST_F(Art, DrawsBitmapFontsTheEngineReads)
{
    write("fonts/fonts.xml", R"(<fonts>
  <font name="Font/Digits" size="30" fill="#ffffff" fill2="#ffcc00" outline="#000000" outlineWidth="2"
        sets="" chars="0123456789 +"/>
</fonts>)");
    build();
    ASSERT_TRUE(problems.empty()) << problemText();
    engine::RefPtr<engine::BMFontConfiguration> font(
        engine::BMFontConfiguration::create((out() / "Font/Digits.fnt").string()));
    ASSERT_TRUE(font);
    // The chars attribute lists ten digits, a space and a plus sign, so the set has 12 characters.
    // The space counts although it has no picture.
    EXPECT_EQ(font->getCharacterSet().size(), 12U);
    // These are lower bounds against the declared size of 30, not exact measures. The base is the
    // distance from the top of a line down to the baseline.
    EXPECT_GT(font->getCommonHeight(), 30);
    EXPECT_GT(font->getBase(), 20);
    // Only the file name is compared, because the atlas name that the reader returns may carry the
    // folder in front of it.
    EXPECT_EQ(std::filesystem::path(font->getAtlasName()).filename(), "Digits.png");
    const engine::BMFontGlyph* zero = font->glyph('0');
    ASSERT_NE(zero, nullptr);
    EXPECT_GT(zero->rect.size.width, 10);
    EXPECT_GT(zero->xAdvance, 10);
    EXPECT_EQ(font->glyph(' ')->rect.size.width, 0) << "a space has an advance and no picture";
    EXPECT_GT(font->glyph(' ')->xAdvance, 0);

    // The new declaration replaces the first one, and build() starts a new problem list. A colour
    // name that SVG would accept is refused here, because fill must be written as #rrggbb.
    write("fonts/fonts.xml", R"(<fonts><font name="Font/Bad" fill="red"/></fonts>)");
    build();
    EXPECT_TRUE(problems.mentions("fonts.xml:1: fill=\"red\" is not #rrggbb")) << problemText();
}

// The corners of the diamond lie in the middle of the four sides of a 256 by 144 tile, which is
// the shape of one isometric cell. The terrain's base attribute fills in ${base}, so one drawing
// serves all the terrains of the small world.
constexpr const char* kDiamond = R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="144">
  <path d="M 0 72 L 128 0 L 256 72 L 128 144 Z" fill="${base}"/></svg>)";

std::string smallWorld(const std::string& extraFeature)
{
    // The text stops inside the features tileset, which is still open. The extra feature therefore
    // has to be complete terrain elements, or an empty string for none; the return statement then
    // closes the tileset and the world.
    std::string world = R"(<world columns="20" rows="40" seed="7">
  <tileset name="ground" layer="ground" image="map/ground.png" tileWidth="256" tileHeight="144">
    <terrain name="grass" type="space" svg="d.svg" base="#6f9a3a"><tile/><tile/></terrain>
    <terrain name="meadow" type="space" svg="d.svg" base="#5e9a3e"/>
    <terrain name="dirt" type="space" svg="d.svg" base="#9a8a52"/>
    <terrain name="sand" type="space" svg="d.svg" base="#d8bc7a"/>
    <terrain name="snow" type="space" svg="d.svg" base="#e4eaee"/>
  </tileset>
  <tileset name="features" layer="tile" image="map/features.png" tileWidth="256" tileHeight="256">
    <terrain name="forest" type="space" svg="d.svg" base="#204020"/>
    <terrain name="mountain" type="stop" svg="d.svg" base="#808080"/>
)";
    return world + extraFeature + "  </tileset>\n</world>\n";
}

TEST_F(Art, MakesAStaggeredWorldMapWithTerrainTypes)
{
    write("map/d.svg", kDiamond);
    write("map/world.xml", smallWorld(R"(    <terrain name="lake" type="stop" svg="d.svg" base="#2a6a9a"/>
)"));
    build();
    ASSERT_TRUE(problems.empty()) << problemText();
    const std::unique_ptr<engine::TileMapInfo> map = engine::TileMapInfo::load((out() / "map.tmx").string());
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getColumns(), 20);
    EXPECT_EQ(map->getRows(), 40);
    EXPECT_EQ(map->getTileSize().width, 256);
    EXPECT_EQ(map->getTileSize().height, 144);
    EXPECT_TRUE(map->isShiftedRow(1)) << "odd rows sit half a tile right, as the game's positions say";
    const engine::TileLayerInfo* ground = map->getLayer("ground");
    const engine::TileLayerInfo* features = map->getLayer("tile");
    ASSERT_TRUE(ground && features);
    // 20 columns times 40 rows are 800 cells. The gids are one flat list for the layer, with empty
    // cells included.
    ASSERT_EQ(ground->gids.size(), 800U);
    for (const uint32_t gid : ground->gids) {
        // In a tile map a gid of 0 marks an empty cell. It is ruled out first, since no tileset
        // belongs to it.
        ASSERT_NE(gid, 0U) << "every cell has ground";
        const engine::TileSetInfo* set = map->tileSetForGid(gid);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->name, "ground");
        // The game reads the terrain type from the last corner of the tile's terrain list.
        engine::Dictionary* properties = map->propertiesForGid(gid);
        ASSERT_NE(properties, nullptr);
        const auto* corners = properties->objectAs<engine::Array>("terrain");
        ASSERT_NE(corners, nullptr);
        // The cast gives null when the list is empty or its last element is not a string, and the
        // assertion stops the test before the pointer is used.
        const auto* last = dynamic_cast<engine::String*>(corners->lastObject());
        ASSERT_NE(last, nullptr);
        // The last corner is the text of an index into the tileset's terrain table: "3" leads to
        // entry 3. All five ground terrains of the small world have the type space, so whichever
        // one a cell received, the type found must be space.
        const int terrain = std::atoi(last->getCString());
        engine::Dictionary* entry = set->getTerrain(terrain);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->valueForKey("type").getString(), "space");
    }
    // Cells without a feature are allowed here, unlike in the ground layer. Where there is one,
    // its gid must belong to the features tileset, so the gid ranges of the two sets must not mix.
    for (const uint32_t gid : features->gids) {
        if (gid != 0) {
            EXPECT_EQ(map->tileSetForGid(gid)->name, "features");
        }
    }

    // The generator needs each terrain it places.
    write("map/world.xml", smallWorld(""));
    build();
    EXPECT_TRUE(problems.mentions("the world needs a feature terrain \"lake\"")) << problemText();
}

// The soldier information window holds no sheet of its own and opens from the training, troops and trap windows:
// its pictures are in the common sheet, which every window of the city has.
TEST(SampleArt, TheSoldierInformationWindowsPicturesAreInTheCommonSheet)
{
    // This reads the source manifest itself and builds nothing. If the file cannot be opened the
    // text is empty, the sheet is not found and the assertion below stops the test.
    std::ifstream in(std::filesystem::path(RV_TEST_SOURCE_DIR) / "content" / "art" / "theme" / "art.xml");
    std::stringstream text;
    text << in.rdbuf();
    const std::string art = text.str();
    const size_t common = art.find(R"(<sheet name="Zpv_Common/Zpv_Common_1">)");
    ASSERT_NE(common, std::string::npos);
    // The search for the closing tag begins at the sheet's own opening tag, so the end of an
    // earlier sheet is not taken by mistake. Only the pictures between the two tags count.
    const std::string sheet = art.substr(common, art.find("</sheet>", common) - common);
    for (const char* picture : {"jindutiao_middle_3.png", "troops_info.png", "jindutiao_up.png"})
        EXPECT_NE(sheet.find(std::string("name=\"") + picture + "\""), std::string::npos) << picture;
}

// The comment board and the conversations hold no chat sheet and open with no chat page: the chat rows' bubbles are
// in the common sheet.
TEST(SampleArt, TheChatRowsPicturesAreInTheCommonSheet)
{
    std::ifstream in(std::filesystem::path(RV_TEST_SOURCE_DIR) / "content" / "art" / "chat" / "art.xml");
    std::stringstream text;
    text << in.rdbuf();
    const std::string art = text.str();
    // The same sheet name is looked for in the theme's manifest above, so the common sheet is
    // declared in parts by several manifests. This test asks that the chat manifest's own part
    // holds the bubbles.
    const size_t common = art.find(R"(<sheet name="Zpv_Common/Zpv_Common_1">)");
    ASSERT_NE(common, std::string::npos);
    const std::string sheet = art.substr(common, art.find("</sheet>", common) - common);
    for (const char* picture :
         {"liaotian_qipao_other.png", "liaotian_qipao_self.png", "liaotian_qipao_notice.png",
          "liaotian_jiantou_other.png", "liaotian_jiantou_self.png", "liaotian_time_di.png", "liaotian_mail_icon.png"})
        EXPECT_NE(sheet.find(std::string("name=\"") + picture + "\""), std::string::npos) << picture;
}

/// The text of a file of the sample content.
std::string sampleText(const std::filesystem::path& relative)
{
    // A file that cannot be read gives an empty string and no error. The tests that loop over
    // matches in such text therefore also check a minimum number of matches at the end.
    std::ifstream in(std::filesystem::path(RV_TEST_SOURCE_DIR) / "content" / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A soldier's name and its pictures must show one kind: the list heads by id, the reward rows' pictures by the
// row's "icon", the battle report's kind icons and the levy's symbols all draw the same thing for every row of the
// soldier table.
TEST(SampleArt, EverySoldiersPicturesShowTheKindThatItsRowNames)
{
    std::map<std::string, std::string> emoji;
    // The pattern needs emoji directly after name, so pictures made from an svg are not collected.
    // The raw string has its own delimiter because the pattern contains a bracket followed by a
    // quote, which would end a plain one.
    const std::regex picture(R"re(<picture name="([^"]+)" emoji="([^"]+)")re");
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(RV_TEST_SOURCE_DIR) / "content" / "art")) {
        if (entry.path().filename() != "art.xml") {
            continue;
        }
        const std::string art =
            sampleText(std::filesystem::relative(entry.path(), std::filesystem::path(RV_TEST_SOURCE_DIR) / "content"));
        for (std::sregex_iterator it(art.begin(), art.end(), picture), end; it != end; ++it) {
            // emplace keeps the first emoji when a name occurs again, and the directory walk has
            // no fixed order. The iterators point into art, so that string has to live as long as
            // the loop.
            emoji.emplace((*it)[1], (*it)[2]);
        }
    }
    const auto glyph = [&](const std::string& name) {
        // A missing picture gives a text with its own name in it. Two different missing pictures
        // thus compare unequal and fail the test, and the message says which name was not found.
        const auto found = emoji.find(name);
        return found == emoji.end() ? "<no " + name + ">" : found->second;
    };

    // The types listed here are the soldier kinds. A row with another type takes the other branch
    // below and is compared as a trap.
    const std::map<std::string, std::string> kindIcons = {
        {"1", "icon_bubing.png"}, {"2", "icon_qibing.png"}, {"3", "icon_qiangbing.png"}, {"4", "icon_paobing.png"}};
    const std::string table = sampleText("tables/soldier.xml");
    // The attributes must stand in this order with single spaces between them, or the row is
    // skipped. The minimum count after the loop catches a table whose layout has changed.
    const std::regex row(R"re(<row id="(\d+)" type="(\d+)" level="\d+" icon="([^"]+)")re");
    int rows = 0;
    for (std::sregex_iterator it(table.begin(), table.end(), row), end; it != end; ++it, ++rows) {
        const std::string id = (*it)[1];
        const std::string type = (*it)[2];
        const std::string icon = (*it)[3];
        const std::string head = glyph("arm" + id + "_small.png");
        // For a soldier three pictures must agree. With id 5, type 2 and icon x, these are
        // arm5_small.png, x_small.png and icon_qibing.png. A trap has no kind icon, and its icon
        // is looked up without the _small ending.
        if (const auto kind = kindIcons.find(type); kind != kindIcons.end()) {
            EXPECT_EQ(head, glyph(icon + "_small.png")) << "soldier " << id;
            EXPECT_EQ(head, glyph(kind->second)) << "soldier " << id;
        } else {
            EXPECT_EQ(head, glyph(icon + ".png")) << "trap " << id;
        }
    }
    EXPECT_GE(rows, 15) << "the soldier table's rows were not read";

    // A levy symbol that enlists soldiers shows them.
    const std::string slots = sampleText("tables/slots.xml");
    // [^>]* skips other attributes but cannot leave the element, so the id, icon and reward come
    // from one row. Only rows with reward type 2 match, and their reward is used below as a
    // soldier id.
    const std::regex symbol(R"re(<row id="(\d+)"[^>]* icon="([^"]+)"[^>]* rewardtype="2" reward="(\d+)")re");
    int symbols = 0;
    for (std::sregex_iterator it(slots.begin(), slots.end(), symbol), end; it != end; ++it, ++symbols) {
        EXPECT_EQ(glyph(std::string((*it)[2]) + ".png"), glyph("arm" + std::string((*it)[3]) + "_small.png"))
            << "levy symbol " << (*it)[1];
    }
    EXPECT_GE(symbols, 8) << "the levy's soldier symbols were not read";
}

} // namespace

// The HUD shows the lord's portrait in its round form: every portrait a lord can choose (each has its picture for
// the world map's panels) needs that form as well.
TEST(SampleArt, EveryPortraitHasItsRoundFormForTheHud)
{
    // The manifests are joined into one text because the round form of a portrait may be declared
    // in any of them, while the list of portraits comes from the worldPanels manifest alone.
    std::string pictures;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(RV_TEST_SOURCE_DIR) / "content" / "art")) {
        if (entry.path().filename() == "art.xml") {
            pictures += sampleText(
                std::filesystem::relative(entry.path(), std::filesystem::path(RV_TEST_SOURCE_DIR) / "content"));
        }
    }
    const std::string panels = sampleText("art/worldPanels/art.xml");
    // The digits must be followed directly by .png, so a round form is not itself taken for a
    // portrait. For portrait3.png the loop looks for portrait3Round.png.
    const std::regex portrait(R"re(<picture name="(portrait\d+)\.png")re");
    int portraits = 0;
    for (std::sregex_iterator it(panels.begin(), panels.end(), portrait), end; it != end; ++it, ++portraits) {
        EXPECT_NE(pictures.find("name=\"" + (*it)[1].str() + "Round.png\""), std::string::npos) << (*it)[1];
    }
    EXPECT_GE(portraits, 12);
}
