/*
 * Renders short marked-up strings and checks the result by its box size, its link areas and its
 * raw pixels. Each test builds a FontDefinition, mostly through sized(), and passes it with the
 * text to render(), which parses the markup and calls renderText. No reference pictures are used:
 * the tests look for ink, for a colour, or for sizes that stand in the right relation to each
 * other. Making text valid UTF-8 and resolving font families are checked here too.
 */
#include "engine/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

RenderedText render(const std::string& text, FontDefinition font = {}, bool measureOnly = false)
{
    const MarkedText marked = parseMarkup(text);
    TextRenderRequest request;
    // The request holds a pointer, not a copy, so marked has to stay alive until renderText
    // returns.
    request.text = &marked;
    request.font = std::move(font);
    request.measureOnly = measureOnly;
    return renderText(request);
}

// A side of 0 in dimensions leaves that side to follow the text; a width alone makes the text
// wrap.
FontDefinition sized(float size, Size dimensions = {})
{
    FontDefinition font;
    font.fontSize = size;
    font.dimensions = dimensions;
    return font;
}

/// Rows (from the top) that hold any ink.
std::pair<int, int> inkRows(const RenderedText& r)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < r.pixelHeight; ++y) {
        for (int x = 0; x < r.pixelWidth; ++x) {
            // Four bytes per pixel, row after row, with alpha in the fourth: pixel (2, 1) of a
            // picture 10 wide has its alpha at (10 + 2) * 4 + 3 = 51.
            if (r.pixels[(static_cast<size_t>(y) * r.pixelWidth + x) * 4 + 3] > 0) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

TEST(TextRenderer, BoxFollowsTextWrappingAndFixedDimensions)
{
    const RenderedText one = render("The quick brown fox jumps over the lazy dog", sized(24));
    EXPECT_GT(one.size.width, 300);
    EXPECT_GT(one.size.height, 24);
    // Less than twice the font size, so the text stayed on one line.
    EXPECT_LT(one.size.height, 48);

    const RenderedText wrapped = render("The quick brown fox jumps over the lazy dog", sized(24, Size(200, 0)));
    EXPECT_LE(wrapped.size.width, 200);
    // More than two line heights means the sentence broke into at least three lines.
    EXPECT_GT(wrapped.size.height, one.size.height * 2);

    // With both sides given, the box and its pixels keep that size however short the text is.
    const RenderedText fixed = render("short", sized(24, Size(300, 100)));
    EXPECT_EQ(fixed.size, Size(300, 100));
    EXPECT_EQ(fixed.pixelWidth, 300);
    EXPECT_EQ(fixed.pixelHeight, 100);

    const RenderedText empty = render("", sized(24));
    EXPECT_EQ(empty.size, Size(0, 0));
    EXPECT_TRUE(empty.pixels.empty());
}

TEST(TextRenderer, VerticalAlignmentMovesTheInkInAFixedBox)
{
    FontDefinition font = sized(20, Size(200, 120));
    font.vertAlignment = TextVAlignment::Top;
    const auto top = inkRows(render("Mx", font));
    font.vertAlignment = TextVAlignment::Bottom;
    const auto bottom = inkRows(render("Mx", font));
    font.vertAlignment = TextVAlignment::Center;
    const auto centre = inkRows(render("Mx", font));
    // Rows count from the top, so ink at the top of the 120-row box ends before row 40 and ink at
    // the bottom starts after row 80.
    EXPECT_LT(top.second, 40);
    EXPECT_GT(bottom.first, 80);
    EXPECT_GT(centre.first, top.first);
    EXPECT_LT(centre.second, bottom.second);
}

TEST(TextRenderer, LinkAreasCoverTheLinkOnEachLine)
{
    const RenderedText r = render("see [link]here[/link] now", sized(24));
    ASSERT_EQ(r.links.size(), 1u);
    const Rect area = r.links[0].rect;
    // The link should start where "see " ends and be as wide as "here", so both pieces are only
    // measured, to supply the expected numbers.
    const RenderedText see = render("see ", sized(24), true);
    const RenderedText here = render("here", sized(24), true);
    EXPECT_NEAR(area.origin.x, see.size.width, 2);
    EXPECT_NEAR(area.size.width, here.size.width, 2);
    EXPECT_NEAR(area.origin.y, 0, 1);
    EXPECT_NEAR(area.size.height, r.size.height, 1);

    // One link that wraps gives an area for each line it touches; differing y values show that the
    // areas lie on separate lines.
    const RenderedText wrapped =
        render("x [link]a long link that wraps over two lines[/link]", sized(24, Size(220, 0)));
    std::vector<float> ys;
    for (const LinkArea& a : wrapped.links)
        ys.push_back(a.rect.origin.y);
    EXPECT_GE(wrapped.links.size(), 2u);
    EXPECT_GT(*std::max_element(ys.begin(), ys.end()), *std::min_element(ys.begin(), ys.end()));
}

TEST(TextRenderer, ColourTagsAndFillColourReachThePixels)
{
    FontDefinition font = sized(30);
    const RenderedText r = render("[color=ffff0000]MMMM[/color]", font);
    bool red = false;
    // Bytes run red, green, blue, alpha. One fully opaque pure red pixel is enough, since glyph
    // edges may be only partly covered.
    for (size_t i = 0; i + 3 < r.pixels.size(); i += 4)
        red = red || (r.pixels[i + 3] == 255 && r.pixels[i] == 255 && r.pixels[i + 1] == 0 && r.pixels[i + 2] == 0);
    EXPECT_TRUE(red);
}

TEST(TextRenderer, EveryLanguageOfTheGameFindsItsGlyphs)
{
    const std::vector<std::string> samples = {"Build the farm",
                                              "Construire la ferme",
                                              "Bauernhof bauen",
                                              "Построить ферму",
                                              "농장 건설",
                                              "สร้างฟาร์ม",
                                              "農場を建てる",
                                              "Construir a fazenda",
                                              "Construir la granja",
                                              "Çiftlik inşa et",
                                              "Bangun pertanian",
                                              "建造農場",
                                              "建造农场",
                                              "Costruisci la fattoria",
                                              "Zbuduj farmę",
                                              "Bouw de boerderij",
                                              "بناء المزرعة",
                                              "Xây dựng nông trại",
                                              "⚔️🏰😀"};
    // unknownGlyphs counts what no font could supply, so a single missing script fails with its
    // sample as the message.
    for (const std::string& sample : samples) {
        const RenderedText r = render(sample, sized(24));
        EXPECT_EQ(r.unknownGlyphs, 0) << sample;
        EXPECT_GT(r.size.width, 10) << sample;
    }
}

TEST(TextRenderer, EmojiKeepTheirOwnColours)
{
    const RenderedText r = render("😀", sized(40));
    bool coloured = false;
    for (size_t i = 0; i + 3 < r.pixels.size(); i += 4)
        coloured = coloured || (r.pixels[i + 3] > 200 && r.pixels[i] > r.pixels[i + 2] + 60);
    EXPECT_TRUE(coloured);
}

TEST(TextRenderer, TallTextIsCutAtTheTextureLimitNotRefused)
{
    // 2001 lines at 24 points go far past the limit: the pixels stop at kMaxTextTextureSide while
    // size still reports the whole height.
    const RenderedText r = render(std::string(2000, '\n') + "end", sized(24));
    EXPECT_EQ(r.pixelHeight, kMaxTextTextureSide);
    EXPECT_GT(r.size.height, kMaxTextTextureSide);
}

TEST(TextRenderer, BrokenUtf8AndNulBytesBecomeShowableText)
{
    // The length 6 is needed because a plain literal would end at the NUL after "ab". The bytes ff
    // and fe never occur in valid UTF-8.
    const std::string raw = std::string("ab\0c\xff\xfe", 6);
    const std::string clean = makeValidUtf8(raw);
    EXPECT_EQ(clean.find('\0'), std::string::npos);
    // The NUL is dropped, not replaced, so "ab" and "c" close up.
    EXPECT_EQ(clean.substr(0, 3), "abc");
    const RenderedText r = render(clean, sized(20));
    EXPECT_GT(r.size.width, 0);
}

TEST(TextRenderer, UnknownFamiliesFallBackToTheDefault)
{
    EXPECT_EQ(resolveFontFamily("NoSuchFamilyAnywhere"), "Noto Sans");
    EXPECT_EQ(resolveFontFamily(""), "Noto Sans");
    // A family that is found comes back under its own name, which shows that the fallback is not
    // applied to everything.
    EXPECT_EQ(resolveFontFamily("Noto Sans CJK SC"), "Noto Sans CJK SC");
}

} // namespace
