// Parsers for the attribute texts of layout files. Each answers nothing for text it cannot read.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::layout {

/// One length of a box: points, a share of the container, the content's own size, or what is left over.
struct Length {
    enum class Kind { Auto, Points, Percent, Fill };
    Kind kind = Kind::Auto;
    float value = 0;
    constexpr bool operator==(const Length&) const = default;
};

/// One coordinate of a position: a fraction of the container's inner size plus an offset in points.
struct Coordinate {
    float fraction = 0;
    float offset = 0;
    constexpr bool operator==(const Coordinate&) const = default;
};

/// Space inside a box's edges.
struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    constexpr bool operator==(const Padding&) const = default;
};

/// Splits at spaces and commas, dropping empty pieces.
std::vector<std::string_view> splitWords(std::string_view text);

std::optional<float> parseFloat(std::string_view text);
std::optional<int> parseInt(std::string_view text);
/// "true", "yes", "1" or "false", "no", "0".
std::optional<bool> parseBool(std::string_view text);
/// Two numbers, or one for both ("0.5" means "0.5 0.5").
std::optional<Vec2> parsePair(std::string_view text);
/// "120", "50%", "auto" or "fill".
std::optional<Length> parseLength(std::string_view text);
/// "W H" or one length for both.
std::optional<std::pair<Length, Length>> parseLengthPair(std::string_view text);
/// "120", "50%", "50%+8", "right-20", "top", "center"; `horizontal` chooses which edge words are allowed.
std::optional<Coordinate> parseCoordinate(std::string_view text, bool horizontal);
std::optional<std::pair<Coordinate, Coordinate>> parseCoordinatePair(std::string_view text);
/// One value for all sides, two for vertical and horizontal, or four as top, right, bottom, left.
std::optional<Padding> parsePadding(std::string_view text);
/// "#rgb", "#rrggbb", "#rrggbbaa" or three or four numbers from 0 to 255.
std::optional<Color4B> parseColor(std::string_view text);
/// "normal", "premultiplied", "additive", "none", or two factor names ("src-alpha one").
std::optional<BlendFunc> parseBlendFunc(std::string_view text);

} // namespace engine::layout
