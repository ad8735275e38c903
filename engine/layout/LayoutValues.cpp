/*
 * Turns attribute texts into numbers, lengths, coordinates, paddings, colours and blend functions,
 * keeping no state between calls. The larger parsers cut their text into words, or strip a keyword
 * or suffix, and hand the pieces to the number parsers, which insist on reading a piece to its
 * end. One bad piece makes the whole answer empty, so a caller gets a complete value or nothing.
 * Range rules, such as no negative lengths, are checked here too, close to the text they concern.
 */
#include "engine/layout/LayoutValues.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace engine::layout {

namespace {

constexpr float kPercent = 100.0f;
constexpr int kColorMax = 255;

// `fraction` is the share of the container measured from its left or bottom edge. The two flags
// tell on which axis the word has a meaning; "center" has one on both.
struct EdgeWord {
    std::string_view word;
    float fraction;
    bool horizontal;
    bool vertical;
};

constexpr std::array kEdgeWords{
    EdgeWord{"left", 0.0f, true, false}, EdgeWord{"right", 1.0f, true, false}, EdgeWord{"bottom", 0.0f, false, true},
    EdgeWord{"top", 1.0f, false, true},  EdgeWord{"center", 0.5f, true, true},
};

struct NamedBlend {
    std::string_view name;
    BlendFunc blend;
};

// "normal" and "premultiplied" are two names for the same blend; "alpha" is the one for colours
// not multiplied by their opacity.
constexpr std::array kNamedBlends{
    NamedBlend{"normal", kBlendAlphaPremultiplied},
    NamedBlend{"premultiplied", kBlendAlphaPremultiplied},
    NamedBlend{"alpha", kBlendAlphaNonPremultiplied},
    NamedBlend{"additive", kBlendAdditive},
    NamedBlend{"none", kBlendDisable},
};

std::string_view trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// Gives 0 to 15 in either letter case, so two digits combined as high * 16 + low cannot exceed
// 255.
std::optional<int> hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

} // namespace

// The words are views into `text`, so the characters behind it must outlive the result.
std::vector<std::string_view> splitWords(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t start = 0;
    // Runs one step past the last character so that the end counts as a separator; otherwise the
    // last word would be lost. The test for the end comes first and keeps `text[i]` in range.
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool separator = i == text.size() || text[i] == ' ' || text[i] == ',' || text[i] == '\t' ||
                               text[i] == '\n' || text[i] == '\r';
        if (!separator)
            continue;
        // Two separators in a row leave `i` equal to `start`, which is how "10, 20" gives two
        // words and not three.
        if (i > start)
            words.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    return words;
}

std::optional<float> parseFloat(std::string_view text)
{
    text = trim(text);
    // std::from_chars does not accept a leading plus sign, but offsets such as "+8" arrive here
    // with one.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing characters, as in "12px". std::from_chars also reads "inf" and
    // "nan", which the last test keeps out of the layout arithmetic.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> parseInt(std::string_view text)
{
    text = trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for int comes back as an error and not as a wrapped value; "1.5" fails
    // because reading stops at the point.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<bool> parseBool(std::string_view text)
{
    text = trim(text);
    if (text == "true" || text == "yes" || text == "1")
        return true;
    if (text == "false" || text == "no" || text == "0")
        return false;
    return std::nullopt;
}

std::optional<Vec2> parsePair(std::string_view text)
{
    const std::vector<std::string_view> words = splitWords(text);
    if (words.empty() || words.size() > 2)
        return std::nullopt;
    const std::optional<float> x = parseFloat(words[0]);
    // With one word, back() is the same word as words[0], which is how a single number serves for
    // both.
    const std::optional<float> y = parseFloat(words.back());
    if (!x || !y)
        return std::nullopt;
    return Vec2(*x, *y);
}

std::optional<Length> parseLength(std::string_view text)
{
    text = trim(text);
    if (text == "auto")
        return Length{Length::Kind::Auto, 0};
    if (text == "fill")
        return Length{Length::Kind::Fill, 0};
    // The sign is cut off and the number stored as a share: "50%" becomes 0.5. Shares above 1 are
    // accepted, so "150%" gives 1.5; a lone "%" leaves an empty number and fails.
    if (!text.empty() && text.back() == '%') {
        const std::optional<float> percent = parseFloat(text.substr(0, text.size() - 1));
        if (!percent || *percent < 0)
            return std::nullopt;
        return Length{Length::Kind::Percent, *percent / kPercent};
    }
    const std::optional<float> points = parseFloat(text);
    if (!points || *points < 0)
        return std::nullopt;
    return Length{Length::Kind::Points, *points};
}

std::optional<std::pair<Length, Length>> parseLengthPair(std::string_view text)
{
    const std::vector<std::string_view> words = splitWords(text);
    if (words.empty() || words.size() > 2)
        return std::nullopt;
    const std::optional<Length> width = parseLength(words[0]);
    const std::optional<Length> height = parseLength(words.back());
    if (!width || !height)
        return std::nullopt;
    return std::pair{*width, *height};
}

std::optional<Coordinate> parseCoordinate(std::string_view text, bool horizontal)
{
    text = trim(text);
    Coordinate result;
    // The base: an edge word, a percentage, or nothing (plain points from the start edge).
    std::string_view rest = text;
    bool haveBase = false;
    // No edge word is the beginning of another, so the order of the table does not affect the
    // match.
    for (const EdgeWord& edge : kEdgeWords) {
        if (!rest.starts_with(edge.word))
            continue;
        // An edge word of the other axis, such as "top" for x, is an error at once and is not
        // tried as a number.
        if (!(horizontal ? edge.horizontal : edge.vertical))
            return std::nullopt;
        result.fraction = edge.fraction;
        rest.remove_prefix(edge.word.size());
        haveBase = true;
        break;
    }
    if (!haveBase) {
        const size_t percent = rest.find('%');
        if (percent != std::string_view::npos) {
            const std::optional<float> value = parseFloat(rest.substr(0, percent));
            if (!value)
                return std::nullopt;
            result.fraction = *value / kPercent;
            rest.remove_prefix(percent + 1);
            haveBase = true;
        }
    }
    rest = trim(rest);
    // A base may stand alone, with offset 0. Without a base there was no text at all, which is not
    // a coordinate.
    if (rest.empty())
        return haveBase ? std::optional(result) : std::nullopt;
    // After a base, the offset needs its sign ("50%+8", "right-20"); alone it is a plain number.
    if (haveBase && rest.front() != '+' && rest.front() != '-')
        return std::nullopt;
    const std::optional<float> offset = parseFloat(rest);
    if (!offset)
        return std::nullopt;
    result.offset = *offset;
    return result;
}

std::optional<std::pair<Coordinate, Coordinate>> parseCoordinatePair(std::string_view text)
{
    // Commas are not separators here: "50%-4" must stay one word, and a space separates the two.
    std::vector<std::string_view> words;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '\t')
            continue;
        if (i > start)
            words.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    // One word does not serve for both axes here, since an edge word such as "left" has no meaning
    // for y.
    if (words.size() != 2)
        return std::nullopt;
    const std::optional<Coordinate> x = parseCoordinate(words[0], true);
    const std::optional<Coordinate> y = parseCoordinate(words[1], false);
    if (!x || !y)
        return std::nullopt;
    return std::pair{*x, *y};
}

std::optional<Padding> parsePadding(std::string_view text)
{
    const std::vector<std::string_view> words = splitWords(text);
    std::vector<float> values;
    for (std::string_view word : words) {
        const std::optional<float> value = parseFloat(word);
        if (!value || *value < 0)
            return std::nullopt;
        values.push_back(*value);
    }
    // Padding lists left, right, top, bottom, while the text begins at the top, hence the shuffled
    // indices. "10 20" gives 20 left and right and 10 top and bottom; "1 2 3 4" gives left 4,
    // right 2, top 1, bottom 3. Three values, or none, are refused.
    switch (values.size()) {
    case 1:
        return Padding{values[0], values[0], values[0], values[0]};
    case 2:
        return Padding{values[1], values[1], values[0], values[0]};
    case 4:
        return Padding{values[3], values[1], values[0], values[2]};
    default:
        return std::nullopt;
    }
}

std::optional<Color4B> parseColor(std::string_view text)
{
    text = trim(text);
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        std::vector<int> digits;
        for (char c : hex) {
            const std::optional<int> digit = hexDigit(c);
            if (!digit)
                return std::nullopt;
            digits.push_back(*digit);
        }
        // Reads digits i and i + 1, so it may be called only once the number of digits is known,
        // as in the cases below.
        const auto channel = [&](size_t i) { return static_cast<uint8_t>(digits[i] * 16 + digits[i + 1]); };
        switch (digits.size()) {
        case 3:
            // Multiplying by 17 doubles the digit, since d * 16 + d is d * 17: "#f80" gives 255,
            // 136, 0, the same as "#ff8800".
            return Color4B(static_cast<uint8_t>(digits[0] * 17), static_cast<uint8_t>(digits[1] * 17),
                           static_cast<uint8_t>(digits[2] * 17), kColorMax);
        case 6:
            return Color4B(channel(0), channel(2), channel(4), kColorMax);
        case 8:
            return Color4B(channel(0), channel(2), channel(4), channel(6));
        default:
            return std::nullopt;
        }
    }
    const std::vector<std::string_view> words = splitWords(text);
    if (words.size() != 3 && words.size() != 4)
        return std::nullopt;
    // Alpha starts opaque and stays so when three numbers are given; a fourth overwrites it.
    std::array<uint8_t, 4> channels{0, 0, 0, kColorMax};
    for (size_t i = 0; i < words.size(); ++i) {
        const std::optional<int> value = parseInt(words[i]);
        if (!value || *value < 0 || *value > kColorMax)
            return std::nullopt;
        channels[i] = static_cast<uint8_t>(*value);
    }
    return Color4B(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<BlendFunc> parseBlendFunc(std::string_view text)
{
    text = trim(text);
    for (const NamedBlend& named : kNamedBlends)
        if (text == named.name)
            return named.blend;
    // Reached when no short name fits the whole text. The two factors keep the order in which they
    // are written.
    const std::vector<std::string_view> words = splitWords(text);
    if (words.size() != 2)
        return std::nullopt;
    std::array<uint32_t, 2> factors{};
    for (size_t i = 0; i < 2; ++i) {
        std::string name(words[i]);
        // Layout texts may write factor names with hyphens, while the lookup is given underscores:
        // "src-alpha" is looked up as "src_alpha".
        std::replace(name.begin(), name.end(), '-', '_');
        const std::optional<uint32_t> factor = BlendFunc::factorFromName(name);
        if (!factor)
            return std::nullopt;
        factors[i] = *factor;
    }
    return BlendFunc{factors[0], factors[1]};
}

} // namespace engine::layout
