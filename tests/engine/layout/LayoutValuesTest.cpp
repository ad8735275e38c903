/*
 * Pins down the text forms that layout attributes accept, from single coordinates up to typed
 * property values. Text that does not fit gives an empty result rather than a default, so the
 * refused cases are checked as closely as the accepted ones. In the last test the same text may
 * pass or fail depending on the PropertySpec handed to PropertyValue::parse.
 */
#include "engine/layout/LayoutValues.h"
#include "engine/layout/PropertyValue.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::layout;

TEST(LayoutValues, Coordinates)
{
    struct Case {
        const char* text;
        bool horizontal;
        // A coordinate is a fraction followed by an offset, so "50%+8" becomes 0.5 and 8.
        std::optional<Coordinate> expected;
    };
    // The axis decides which words are legal: top is 1 vertically and refused horizontally, and
    // left is refused vertically. An offset after a word needs its sign, so "right20" fails where
    // "right-20" gives 1 and -20.
    const Case cases[] = {
        {"120", true, Coordinate{0, 120}},
        {"-8", true, Coordinate{0, -8}},
        {"50%", true, Coordinate{0.5f, 0}},
        {"50%+8", false, Coordinate{0.5f, 8}},
        {"100%-4.5", true, Coordinate{1, -4.5f}},
        {"right-20", true, Coordinate{1, -20}},
        {"top", false, Coordinate{1, 0}},
        {"center", false, Coordinate{0.5f, 0}},
        {"top", true, std::nullopt},
        {"left", false, std::nullopt},
        {"right20", true, std::nullopt},
        {"50%%", true, std::nullopt},
        {"", true, std::nullopt},
        {"abc", true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseCoordinate(c.text, c.horizontal), c.expected) << c.text;
    // The first part is read as horizontal, the second as vertical. Both are required, unlike in a
    // length pair, where one length serves both axes.
    EXPECT_EQ(parseCoordinatePair("left+10 top-10"), std::pair(Coordinate{0, 10}, Coordinate{1, -10}));
    EXPECT_FALSE(parseCoordinatePair("50%"));
}

TEST(LayoutValues, LengthsPaddingColoursAndBlends)
{
    EXPECT_EQ(parseLengthPair("560 auto"), std::pair(Length{Length::Kind::Points, 560}, Length{Length::Kind::Auto, 0}));
    // Percentages are stored as fractions, so 100% is 1.
    EXPECT_EQ(parseLengthPair("100%"), std::pair(Length{Length::Kind::Percent, 1}, Length{Length::Kind::Percent, 1}));
    EXPECT_EQ(parseLength("fill"), (Length{Length::Kind::Fill, 0}));
    EXPECT_FALSE(parseLength("-5"));
    EXPECT_FALSE(parseLengthPair("1 2 3"));

    // One number fills all sides. Two are vertical, then horizontal, so "4 10" puts 10 in the
    // first two members and 4 in the last two. Four follow the CSS order of top, right, bottom,
    // left, while the members run left, right, top, bottom. Three are refused.
    EXPECT_EQ(parsePadding("8"), (Padding{8, 8, 8, 8}));
    EXPECT_EQ(parsePadding("4 10"), (Padding{10, 10, 4, 4}));
    EXPECT_EQ(parsePadding("1 2 3 4"), (Padding{4, 2, 1, 3}));
    EXPECT_FALSE(parsePadding("1 2 3"));

    // Without an alpha the colour is opaque. The short form doubles each digit, so f becomes ff or
    // 255, and eight digits carry the alpha last. Decimal parts may be split by commas or spaces
    // but must not exceed 255.
    EXPECT_EQ(parseColor("#f0c040"), Color4B(0xf0, 0xc0, 0x40, 255));
    EXPECT_EQ(parseColor("#fff"), Color4B(255, 255, 255, 255));
    EXPECT_EQ(parseColor("#10203040"), Color4B(0x10, 0x20, 0x30, 0x40));
    EXPECT_EQ(parseColor("129, 212, 150"), Color4B(129, 212, 150, 255));
    EXPECT_FALSE(parseColor("#12345"));
    EXPECT_FALSE(parseColor("256 0 0"));
    EXPECT_FALSE(parseColor("#ggg"));

    EXPECT_EQ(parseBlendFunc("additive"), kBlendAdditive);
    // Two factor names also make a blend, and one unknown name refuses the whole pair.
    EXPECT_EQ(parseBlendFunc("src-alpha one-minus-src-alpha"), kBlendAlphaNonPremultiplied);
    EXPECT_FALSE(parseBlendFunc("src-alpha nothing"));
}

TEST(LayoutValues, PropertyValuesFollowTheirType)
{
    constexpr PropertyChoice kAlign[] = {{"left", 0}, {"center", 1}, {"right", 2}};
    // A labelled integer takes a label or the number behind one: "right" and "1" pass, while 7
    // belongs to no choice.
    const PropertySpec labeled{PropertyType::IntegerLabeled, kAlign};
    EXPECT_EQ(PropertyValue::parse("right", labeled)->asInt(), 2);
    EXPECT_EQ(PropertyValue::parse("1", labeled)->asInt(), 1);
    EXPECT_FALSE(PropertyValue::parse("7", labeled));
    EXPECT_FALSE(PropertyValue::parse("middle", labeled));

    EXPECT_EQ(PropertyValue::parse("200", {PropertyType::Byte})->asInt(), 200);
    EXPECT_FALSE(PropertyValue::parse("300", {PropertyType::Byte}));
    // A single number fills both axes of a ScaleLock, whereas a Point needs two.
    EXPECT_EQ(PropertyValue::parse("0.5", {PropertyType::ScaleLock})->asPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(PropertyValue::parse("0.5", {PropertyType::Point}));
    EXPECT_EQ(PropertyValue::parse("400 30", {PropertyType::Size})->asSize(), Size(400, 30));
    EXPECT_EQ(PropertyValue::parse("#102030", {PropertyType::Color3})->asColor3(), (Color3B{16, 32, 48}));
    EXPECT_FALSE(PropertyValue::parse("maybe", {PropertyType::Check}));
    EXPECT_FALSE(PropertyValue::parse("", {PropertyType::Handler}));
    EXPECT_EQ(PropertyValue::parse("a & b", {PropertyType::Text})->asString(), "a & b");
}
