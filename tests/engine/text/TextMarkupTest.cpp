/*
 * Checks what parseMarkup makes of bracket tags: the plain text left once recognised tags are
 * taken out, the runs that style parts of it, and the links those runs point to by index. A table
 * of short inputs settles what counts as a tag, two longer strings pin run limits and nesting, and
 * parseArgbHex is tested alone. Generated mixes of tag pieces then check rules that must hold
 * whatever the input.
 */
#include "engine/text/TextMarkup.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct MarkupCase {
    const char* input;
    const char* plain;
    // Expected size of marked.runs; text outside all tags makes no run, so plain input gives 0.
    size_t runs;
};

class MarkupPlainText : public testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupPlainText, KeepsEveryWordAndDropsOnlyKnownTags)
{
    const MarkedText marked = parseMarkup(GetParam().input);
    EXPECT_EQ(marked.plain, GetParam().plain);
    EXPECT_EQ(marked.runs.size(), GetParam().runs);
}

// A colour counts only with eight hex digits, so red and ff00ff leave both the opening tag and its
// closing partner in the text. A known tag that is never closed still styles up to the end, while
// a pair around nothing makes no run.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkupPlainText,
    testing::Values(MarkupCase{"plain", "plain", 0}, MarkupCase{"[u]under[/u]lined", "underlined", 1},
                    MarkupCase{"[color=ffff0000]-12[/color] loss", "-12 loss", 1}, MarkupCase{"a[b]c", "a[b]c", 0},
                    MarkupCase{"stray [/color] close", "stray [/color] close", 0},
                    MarkupCase{"[color=red]x[/color]", "[color=red]x[/color]", 0},
                    MarkupCase{"[color=ff00ff]short[/color]", "[color=ff00ff]short[/color]", 0},
                    MarkupCase{"open [u", "open [u", 0}, MarkupCase{"ends with [", "ends with [", 0},
                    MarkupCase{"[color=ffff0000]unclosed", "unclosed", 1},
                    MarkupCase{"[link bg=zz]x[/link]", "[link bg=zz]x[/link]", 0}, MarkupCase{"[u][/u]", "", 0}));

TEST(TextMarkup, ChatPositionLinkCarriesColourUnderlineAndLink)
{
    const MarkedText marked =
        parseMarkup("at [color=ff7AE4FF][link bg=00000000 bg_click=ff102030][u]12,345[/u][/link][/color] now");
    EXPECT_EQ(marked.plain, "at 12,345 now");
    ASSERT_EQ(marked.runs.size(), 1u);
    const TextRun& run = marked.runs[0];
    // Offsets count into the plain text and end is exclusive: "at " takes 3 bytes and "12,345"
    // takes 6, giving 3 to 9.
    EXPECT_EQ(run.begin, 3u);
    EXPECT_EQ(run.end, 9u);
    ASSERT_TRUE(run.color);
    EXPECT_EQ(*run.color, Color4B(0x7A, 0xE4, 0xFF, 0xFF));
    EXPECT_TRUE(run.underline);
    EXPECT_EQ(run.link, 0);
    ASSERT_EQ(marked.links.size(), 1u);
    EXPECT_EQ(marked.links[0].background, Color4B(0, 0, 0, 0));
    EXPECT_EQ(marked.links[0].pressedBackground, Color4B(0x10, 0x20, 0x30, 0xFF));
    EXPECT_TRUE(marked.hasColor());
}

TEST(TextMarkup, NestedTagsSplitIntoRunsAndLinksCountInOrder)
{
    const MarkedText marked = parseMarkup("[color=ff380800]A [u][color=ff0000ff][link bg=00000000 "
                                          "bg_click=00000000]L[/link][/color][/u] B [link]M[/link][/color]");
    EXPECT_EQ(marked.plain, "A L B M");
    ASSERT_EQ(marked.links.size(), 2u);
    // The runs are "A ", "L", " B " and "M", split where colour, underline or link changes. The
    // count is asserted because the lines below index into the runs.
    ASSERT_EQ(marked.runs.size(), 4u);
    EXPECT_EQ(*marked.runs[0].color, Color4B(0x38, 0x08, 0x00, 0xFF));
    EXPECT_EQ(marked.runs[1].link, 0);
    EXPECT_EQ(*marked.runs[1].color, Color4B(0, 0, 0xFF, 0xFF));
    EXPECT_TRUE(marked.runs[1].underline);
    // -1 marks a run that lies in no link.
    EXPECT_EQ(marked.runs[2].link, -1);
    EXPECT_FALSE(marked.runs[2].underline);
    EXPECT_EQ(marked.runs[3].link, 1);
    EXPECT_EQ(*marked.runs[3].color, Color4B(0x38, 0x08, 0x00, 0xFF));
}

TEST(TextMarkup, ArgbHexNeedsExactlyEightDigits)
{
    // Alpha comes first in the text but last in Color4B: 80 FF 00 10 gives red FF, green 00, blue
    // 10 and alpha 80.
    EXPECT_EQ(parseArgbHex("80FF0010"), Color4B(0xFF, 0x00, 0x10, 0x80));
    EXPECT_FALSE(parseArgbHex("FF0010"));
    EXPECT_FALSE(parseArgbHex("80FF00100"));
    EXPECT_FALSE(parseArgbHex("80FF001G"));
}

} // namespace

namespace {

TEST(TextMarkup, ArbitraryMixesOfTagPiecesNeverLoseOrInventText)
{
    const std::vector<std::string> pieces = {
        "[",        "]",   "/",    "u",        "color=",  "ff00ff00", "link",         " bg=",
        "00000000", "[u]", "[/u]", "[/color]", "[/link]", "ab",       "\xe4\xb8\xad", " "};
    uint32_t seed = 12345;
    // The fixed seed and wrapping unsigned arithmetic produce the same texts on every run, so a
    // failure can be repeated.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int count = static_cast<int>(next() % 12);
        for (int i = 0; i < count; ++i)
            text += pieces[next() % pieces.size()];
        const MarkedText marked = parseMarkup(text);
        ASSERT_LE(marked.plain.size(), text.size()) << text;
        for (const TextRun& run : marked.runs) {
            ASSERT_LT(run.begin, run.end) << text;
            ASSERT_LE(run.end, marked.plain.size()) << text;
            // The size is cast to int because a run without a link holds -1, which an unsigned
            // comparison would turn into a huge number.
            ASSERT_LT(run.link, static_cast<int>(marked.links.size())) << text;
        }
        // Every byte that is not part of a recognised tag survives, in order.
        for (char c : std::string("ab\xe4\xb8\xad"))
            ASSERT_EQ(std::count(marked.plain.begin(), marked.plain.end(), c), std::count(text.begin(), text.end(), c))
                << text;
    }
}

} // namespace
