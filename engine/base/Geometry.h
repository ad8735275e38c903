// Points, sizes, rectangles and the transform matrix, in points of the design resolution (y up).
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <string>
#include <string_view>

namespace engine {

using Mat4 = glm::mat4;
using Vec3 = glm::vec3;

// Serves as both position and direction. It is small and is passed by value; the compound
// operators are built on the plain ones, so each rule stands in one place.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Zero is not checked for: dividing by it gives infinities or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    // Compares exactly; for calculated values, where rounding differs, fuzzyEquals is the better
    // test.
    constexpr bool operator==(const Vec2&) const = default;

    // hypot avoids the overflow that squaring large components could cause.
    float length() const { return std::hypot(x, y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    // Zero for perpendicular vectors, negative when they point more than a quarter turn apart.
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // The z part of the 3D cross product. With y up it is positive when o lies counterclockwise
    // from this vector: (1, 0) with (0, 1) gives 1.
    constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
    Vec2 normalized() const;
    /// The angle to the x axis in radians.
    float angle() const { return std::atan2(y, x); }
    // Turns about the origin, counterclockwise for positive angles with y up: (1, 0) by half of pi
    // gives about (0, 1).
    Vec2 rotated(float radians) const;
    // t is not clamped: from 0 to 10, a t of 1.5 gives 15.
    static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    // The tolerance applies to each axis on its own and includes the limit, so the accepted region
    // is a square, not a circle.
    bool fuzzyEquals(Vec2 o, float tolerance) const;
};
using Point = Vec2;

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    // Explicit, as is the conversion back below, so that a point is not taken for a size
    // unnoticed.
    constexpr explicit Size(Vec2 p) : width(p.x), height(p.y) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(Size o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(Size o) const { return {width - o.width, height - o.height}; }
    constexpr bool operator==(const Size&) const = default;
    constexpr explicit operator Vec2() const { return {width, height}; }
};

// The origin is the corner with the smallest x and y as long as the size is not negative. Nothing
// here enforces that: with a negative width getMaxX falls below getMinX, and containsPoint is
// false for every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr Vec2 getCenter() const { return {getMidX(), getMidY()}; }

    /// Edges included, as touch tests expect.
    constexpr bool containsPoint(Vec2 p) const
    {
        // Two rectangles side by side both contain a point on their shared edge, so a caller that
        // wants one hit must choose between them.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& o) const
    {
        // Rules out a gap on either axis; with neither, the two overlap. Touching edges count,
        // which agrees with intersection.
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    /// The overlap, or an empty rectangle at the origin when there is none.
    Rect intersection(const Rect& o) const;
    // The smallest rectangle around both, including any space between them.
    Rect unionWithRect(const Rect& o) const;
    constexpr bool equals(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator==(const Rect&) const = default;
};

/// Transforms a rectangle and answers the axis-aligned box around the result.
Rect transformRect(const Rect& rect, const Mat4& transform);
// The point is taken to lie at z = 0, and the z of the result is dropped.
Vec2 transformPoint(Vec2 point, const Mat4& transform);

std::string toString(Vec2 p);
// Gives the form "10 x 20", which sizeFromString does not read back.
std::string toString(Size s);
std::string toString(const Rect& r);

/// Reads a size written as sheets write it, "{width,height}"; anything else is the zero size.
Size sizeFromString(std::string_view text);

inline constexpr Vec2 kVec2Zero{0, 0};
inline constexpr Size kSizeZero{0, 0};
inline constexpr Rect kRectZero{0, 0, 0, 0};

} // namespace engine
