/*
 * Holds the vector, rectangle and transform calculations that are not inline, along with the text
 * forms of points, sizes and rectangles. Rectangles are worked out from their minimum and maximum
 * edges and turned back into origin and size at the end. Everything returns a new value and
 * changes nothing it is given.
 */
#include "engine/base/Geometry.h"

#include <fmt/format.h>
#include <glm/vec4.hpp>

#include <algorithm>
#include <array>
#include <charconv>

namespace engine {

Vec2 Vec2::normalized() const
{
    const float len = length();
    // Dividing by a zero length would give NaN, so a zero vector stays zero.
    return len == 0 ? Vec2{} : *this / len;
}

Vec2 Vec2::rotated(float radians) const
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {x * c - y * s, x * s + y * c};
}

bool Vec2::fuzzyEquals(Vec2 o, float tolerance) const
{
    return std::abs(x - o.x) <= tolerance && std::abs(y - o.y) <= tolerance;
}

Rect Rect::intersection(const Rect& o) const
{
    const float minX = std::max(getMinX(), o.getMinX());
    const float minY = std::max(getMinY(), o.getMinY());
    const float maxX = std::min(getMaxX(), o.getMaxX());
    const float maxY = std::min(getMaxY(), o.getMaxY());
    // The test is strict, so rectangles that only touch still overlap, with no area: (0, 0, 10,
    // 10) and (10, 0, 5, 5) give (10, 0, 0, 5).
    if (maxX < minX || maxY < minY)
        return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect Rect::unionWithRect(const Rect& o) const
{
    // An empty rectangle is not left out: uniting with the zero rectangle stretches the result to
    // the origin.
    const float minX = std::min(getMinX(), o.getMinX());
    const float minY = std::min(getMinY(), o.getMinY());
    const float maxX = std::max(getMaxX(), o.getMaxX());
    const float maxY = std::max(getMaxY(), o.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Vec2 transformPoint(Vec2 point, const Mat4& transform)
{
    // The fourth component of 1 lets the translation apply. The result is not divided by its own
    // fourth component, so this suits affine transforms, not perspective.
    const glm::vec4 p = transform * glm::vec4(point.x, point.y, 0, 1);
    return {p.x, p.y};
}

Rect transformRect(const Rect& rect, const Mat4& transform)
{
    // All four corners are needed, since a rotation can make any of them the outermost. A 10 by 10
    // square at the origin turned by 45 degrees spans about -7.07 to 7.07 in x and 0 to 14.14 in
    // y.
    const Vec2 corners[] = {
        transformPoint({rect.getMinX(), rect.getMinY()}, transform),
        transformPoint({rect.getMaxX(), rect.getMinY()}, transform),
        transformPoint({rect.getMinX(), rect.getMaxY()}, transform),
        transformPoint({rect.getMaxX(), rect.getMaxY()}, transform),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

std::string toString(Vec2 p)
{
    return fmt::format("({}, {})", p.x, p.y);
}

std::string toString(Size s)
{
    return fmt::format("{} x {}", s.width, s.height);
}

std::string toString(const Rect& r)
{
    return fmt::format("({}, {}, {}, {})", r.origin.x, r.origin.y, r.size.width, r.size.height);
}

Size sizeFromString(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t";
    // Answers the text's size instead of npos, so the callers have a single end to test for.
    const auto skipBlanks = [&](size_t i) {
        const size_t next = text.find_first_not_of(kBlanks, i);
        return next == std::string_view::npos ? text.size() : next;
    };
    // Brace, number, comma, number, brace, with blanks anywhere between.
    std::array<float, 2> values{};
    size_t i = skipBlanks(0);
    if (i == text.size() || text[i] != '{')
        return {};
    for (size_t n = 0; n < values.size(); ++n) {
        i = skipBlanks(i + 1);
        // from_chars skips no blanks itself, hence the skip before it. At the end of the text it
        // gets an empty range and reports an error.
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), values[n]);
        if (error != std::errc())
            return {};
        i = skipBlanks(static_cast<size_t>(end - text.data()));
        // After this test i stands on the comma or the closing brace, and the next skip starts one
        // past it. "{ 10, 20 }" gives 10 by 20.
        const char expected = n + 1 < values.size() ? ',' : '}';
        if (i == text.size() || text[i] != expected)
            return {};
    }
    // Only blanks may follow the closing brace.
    if (skipBlanks(i + 1) != text.size())
        return {};
    return {values[0], values[1]};
}

} // namespace engine
