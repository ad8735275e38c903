#include "engine/base/Geometry.h"

#include <fmt/format.h>
#include <glm/vec4.hpp>

#include <algorithm>

namespace engine {

Vec2 Vec2::normalized() const
{
    const float len = length();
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
    if (maxX < minX || maxY < minY)
        return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect Rect::unionWithRect(const Rect& o) const
{
    const float minX = std::min(getMinX(), o.getMinX());
    const float minY = std::min(getMinY(), o.getMinY());
    const float maxX = std::max(getMaxX(), o.getMaxX());
    const float maxY = std::max(getMaxY(), o.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Vec2 transformPoint(Vec2 point, const Mat4& transform)
{
    const glm::vec4 p = transform * glm::vec4(point.x, point.y, 0, 1);
    return {p.x, p.y};
}

Rect transformRect(const Rect& rect, const Mat4& transform)
{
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

} // namespace engine
