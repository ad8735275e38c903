/*
 * Checks the reading of text-format bitmap fonts, the layout of text with them and the decoding of
 * UTF-8. The layout tests share one small font kept in a string, whose round numbers let positions
 * be added up by hand. Text goes through `decodeUtf8` and then `layoutBMText`, which gives quads,
 * a size and a line count. The error tests swap the global log sink during each load, to count the
 * lines that a bad file produces.
 */
#include "engine/base/Log.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/BMFontLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Every glyph is 20 x 20 and advances 20; the space advances 10; the pair "AB" kerns by -5.
constexpr const char* kFont = R"(info face="Test" size=30
common lineHeight=30 base=24 scaleW=128 scaleH=128 pages=1
page id=0 file="test.png"
chars count=4
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15
char id=65 x=0 y=0 width=20 height=20 xoffset=0 yoffset=5 xadvance=20 page=0 chnl=15
char id=66 x=20 y=0 width=20 height=20 xoffset=0 yoffset=5 xadvance=20 page=0 chnl=15
char id=67 x=40 y=0 width=20 height=20 xoffset=2 yoffset=5 xadvance=20 page=0 chnl=15
kernings count=1
kerning first=65 second=66 amount=-5
)";

class BMFontTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The font comes from the string; the path only gives it a place, whose directory is put
        // before the page's file name to make "Font/test.png".
        config = BMFontConfiguration::createWithString(kFont, "Font/test.fnt");
        // A fatal failure here skips the test body, so `layout` can dereference `config` without a
        // check.
        ASSERT_NE(config, nullptr);
    }
    BMTextLayout layout(const std::string& text, BMTextOptions options = {})
    {
        return layoutBMText(*config, decodeUtf8(text), options);
    }
    RefPtr<BMFontConfiguration> config;
};

TEST_F(BMFontTest, ReadsTheCharacterTableKerningAndAtlas)
{
    EXPECT_EQ(config->getCommonHeight(), 30);
    EXPECT_EQ(config->getAtlasName(), "Font/test.png");
    EXPECT_EQ(config->getCharacterSet().size(), 4u);
    ASSERT_NE(config->glyph('C'), nullptr);
    EXPECT_EQ(config->glyph('C')->xOffset, 2);
    EXPECT_EQ(config->glyph('C')->rect, Rect(40, 0, 20, 20));
    EXPECT_EQ(config->kerningAmount('A', 'B'), -5);
    // Kerning belongs to the ordered pair, so "BA" gets none.
    EXPECT_EQ(config->kerningAmount('B', 'A'), 0);
    EXPECT_EQ(config->glyph('Z'), nullptr);
}

TEST_F(BMFontTest, PlacesGlyphsWithKerningAndSkipsUnknownCharacters)
{
    const BMTextLayout l = layout("AZB");
    ASSERT_EQ(l.quads.size(), 2u);
    EXPECT_EQ(l.quads[0].rect, Rect(0, 5, 20, 20));
    // Z has no glyph and takes no room, and B is still kerned against A: 0 + 20 - 5 = 15. The
    // index counts Z, so B keeps its place 2 in the text. The width is 15 + 20 = 35.
    EXPECT_EQ(l.quads[1].rect.origin.x, 15);
    EXPECT_EQ(l.quads[1].index, 2u);
    EXPECT_EQ(l.size, Size(35, 30));
}

TEST_F(BMFontTest, LineFeedStacksLinesTopFirst)
{
    const BMTextLayout l = layout("A\nB");
    ASSERT_EQ(l.quads.size(), 2u);
    EXPECT_EQ(l.size.height, 60);
    EXPECT_GT(l.quads[0].rect.origin.y, l.quads[1].rect.origin.y);
    // Positions run upwards from the bottom of the block. In two lines of 30, A sits at 60 - 5 -
    // 20 = 35 and B at 30 - 5 - 20 = 5.
    EXPECT_EQ(l.quads[0].rect.origin.y - l.quads[1].rect.origin.y, 30);
}

TEST_F(BMFontTest, WrapsAtSpacesOrInsideWords)
{
    BMTextOptions options;
    options.width = 100;
    // The line would be 60 + 10 + 60 = 130 wide, so it breaks at the space.
    const BMTextLayout words = layout("CCC CCC", options);
    EXPECT_EQ(words.lineCount, 2u);
    EXPECT_EQ(words.size.height, 60);

    // Eight glyphs need 160, but without a space the line is left to run over the width.
    const BMTextLayout noSpace = layout("CCCCCCCC", options);
    EXPECT_EQ(noSpace.lineCount, 1u);
    options.lineBreakWithoutSpace = true;
    const BMTextLayout broken = layout("CCCCCCCC", options);
    EXPECT_EQ(broken.lineCount, 2u);
    // Breaking inside a word must not swallow the glyph at the break.
    EXPECT_EQ(broken.quads.size(), 8u);
    EXPECT_LE(broken.size.width, 100);
}

TEST_F(BMFontTest, AlignsEachLineInsideTheLongest)
{
    BMTextOptions options;
    options.alignment = TextHAlignment::Right;
    const BMTextLayout right = layout("CCCC\nCC", options);
    ASSERT_EQ(right.quads.size(), 6u);
    EXPECT_EQ(right.quads[0].rect.origin.x, 2);
    // The lines are 80 and 40 wide, so the second moves right by 40, or by 20 when centred. The 2
    // is the x offset of C. Quad 4 starts the second line, as a line feed makes no quad.
    EXPECT_EQ(right.quads[4].rect.origin.x, 2 + 40);
    options.alignment = TextHAlignment::Center;
    const BMTextLayout centre = layout("CCCC\nCC", options);
    EXPECT_EQ(centre.quads[4].rect.origin.x, 2 + 20);
}

TEST(BMFontConfigurationErrors, CutOrMalformedFilesGiveNullAndOneLineWithThePlace)
{
    // `place` is what the log line has to contain; a line number follows the colon only where the
    // bad line is certain.
    struct Case {
        std::string data;
        std::string place;
    };
    const std::string full = kFont;
    const std::vector<Case> cases = {
        {full.substr(0, full.find("char id=67")), "Font/bad.fnt:"},
        {full.substr(0, full.find("kerning first")), "Font/bad.fnt:"},
        {"common lineHeight=30\npage id=0 file=\"x.png\nchar id=65", "Font/bad.fnt:2"},
        {"common lineHeight=30\npage id=0 file=\"x.png\"\nchar id=65 x=1 y=zz", "Font/bad.fnt:3"},
        {"info face=\"x\"\n", "Font/bad.fnt:"},
        {"", "Font/bad.fnt:"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        const LogSink previous = setLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
        BMFontConfiguration* config = BMFontConfiguration::createWithString(c.data, "Font/bad.fnt");
        // Put back before the checks, because a failed `ASSERT_EQ` leaves the function and the
        // sink refers to the local `lines`.
        setLogSink(previous);
        EXPECT_EQ(config, nullptr) << c.data;
        ASSERT_EQ(lines.size(), 1u) << c.data;
        EXPECT_NE(lines[0].find(c.place), std::string::npos) << lines[0];
    }
}

TEST(BMFontConfigurationErrors, AFileCutAtAnyByteIsReadWholeOrRefusedWithOneLine)
{
    const std::string full = kFont;
    // Starts with the empty file and stops one byte short of the whole. Either outcome is accepted
    // at each length, as long as the log agrees with it: null with one line, or a font with none.
    for (size_t length = 0; length < full.size(); ++length) {
        int lines = 0;
        const LogSink previous = setLogSink([&](LogLevel, std::string_view) { ++lines; });
        BMFontConfiguration* config = BMFontConfiguration::createWithString(full.substr(0, length), "cut.fnt");
        setLogSink(previous);
        if (config)
            EXPECT_EQ(lines, 0) << length;
        else
            EXPECT_EQ(lines, 1) << length;
    }
}

TEST(BMFontUtf8, DecodesAndReplacesBadBytes)
{
    // One character each of one, two, three and four bytes.
    EXPECT_EQ(decodeUtf8("a\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80"), std::u32string(U"a\u00e9\u4e2d\U0001F600"));
    // The byte ff cannot occur in UTF-8 and gives one replacement; the sequence cut after two
    // bytes gives one for each byte. The literal is split because "\xffb" would be read as a
    // single hex escape.
    EXPECT_EQ(decodeUtf8("a\xff"
                         "b\xe4\xb8"),
              std::u32string(U"a\uFFFDb\uFFFD\uFFFD"));
}

} // namespace
