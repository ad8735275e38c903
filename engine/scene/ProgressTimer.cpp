/*
 * Draws a sprite partly, as a bar or as a radial sweep, in proportion to a percentage. The setters
 * clamp and store the shape; rebuild turns it into triangles in unit coordinates, where (0, 0) is
 * the lower left and (1, 1) the upper right, and vertexAt maps those onto the sprite's quad,
 * texture and colour. Both draw and getVertices rebuild first, so changes made to the sprite
 * itself are picked up too.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

/// Clockwise from straight up, in [0, 2π).
float sweepAngle(Vec2 d, bool reverse)
{
    // The swapped arguments put zero at straight up and make angles grow clockwise. A point to the
    // right gives π/2; reversed, it gives -π/2, which wraps to 3π/2.
    float a = std::atan2(reverse ? -d.x : d.x, d.y);
    if (a < 0)
        a += kTwoPi;
    return a;
}

/// Where a ray from `m` in direction `d` leaves the unit square.
Vec2 boundaryHit(Vec2 m, Vec2 d)
{
    // The smallest t is the first wall reached. A zero component never meets its pair of walls, so
    // it is skipped, which also avoids dividing by zero.
    float t = std::numeric_limits<float>::max();
    if (d.x > 0)
        t = std::min(t, (1 - m.x) / d.x);
    else if (d.x < 0)
        t = std::min(t, -m.x / d.x);
    if (d.y > 0)
        t = std::min(t, (1 - m.y) / d.y);
    else if (d.y < 0)
        t = std::min(t, -m.y / d.y);
    if (t == std::numeric_limits<float>::max())
        t = 0;
    // The clamp absorbs rounding that would land just outside the square.
    return {std::clamp(m.x + d.x * t, 0.f, 1.f), std::clamp(m.y + d.y * t, 0.f, 1.f)};
}

Vec2 lerp2(Vec2 bl, Vec2 br, Vec2 tl, Vec2 tr, Vec2 f)
{
    // Blends along the bottom and top edges by x, then between them by y.
    return Vec2::lerp(Vec2::lerp(bl, br, f.x), Vec2::lerp(tl, tr, f.x), f.y);
}

} // namespace

ProgressTimer::ProgressTimer() = default;
ProgressTimer::~ProgressTimer() = default;

bool ProgressTimer::init(Sprite* sprite)
{
    if (!sprite || !Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    // A null sprite is ignored, so the current one stays.
    if (!sprite || sprite == m_sprite.get())
        return;
    m_sprite = sprite;
    setContentSize(sprite->getContentSize());
    m_dirty = true;
}

void ProgressTimer::setType(Type type)
{
    m_type = type;
    m_dirty = true;
}

void ProgressTimer::setPercentage(float percentage)
{
    m_percentage = std::clamp(percentage, 0.f, kMaxPercentage);
    m_dirty = true;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    m_midpoint = Vec2(std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f));
    m_dirty = true;
}

void ProgressTimer::setBarChangeRate(const Vec2& rate)
{
    m_barChangeRate = Vec2(std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f));
    m_dirty = true;
}

void ProgressTimer::setReverseDirection(bool reverse)
{
    m_reverseDirection = reverse;
    m_dirty = true;
}

Vertex ProgressTimer::vertexAt(Vec2 f) const
{
    const Quad& q = m_sprite->getQuad();
    Vertex v;
    v.position = lerp2(q.bl.position, q.br.position, q.tl.position, q.tr.position, f);
    v.texCoord = lerp2(q.bl.texCoord, q.br.texCoord, q.tl.texCoord, q.tr.texCoord, f);
    // The sprite's own colour, tinted by this node's colour and its parents'.
    const Color3B own = m_sprite->getColor();
    const Color3B tint = getDisplayedColor();
    // 255 leaves a channel unchanged; 200 tinted by 128 gives 200 * 128 / 255 = 100.
    const Color3B c{static_cast<uint8_t>(own.r * tint.r / 255), static_cast<uint8_t>(own.g * tint.g / 255),
                    static_cast<uint8_t>(own.b * tint.b / 255)};
    const auto opacity = static_cast<uint8_t>(m_sprite->getOpacity() * getDisplayedOpacity() / 255);
    // With premultiplied alpha the colour must carry the opacity as well, or a faded sprite would
    // blend too bright.
    v.color = m_sprite->isOpacityModifyRGB()
                  ? Color4B(static_cast<uint8_t>(c.r * opacity / 255), static_cast<uint8_t>(c.g * opacity / 255),
                            static_cast<uint8_t>(c.b * opacity / 255), opacity)
                  : Color4B(c, opacity);
    return v;
}

void ProgressTimer::rebuild()
{
    m_vertices.clear();
    m_dirty = false;
    // At zero the list stays empty and draw submits nothing.
    if (!m_sprite || m_percentage <= 0)
        return;
    const float alpha = m_percentage / kMaxPercentage;
    auto triangle = [&](Vec2 a, Vec2 b, Vec2 c) {
        m_vertices.push_back(vertexAt(a));
        m_vertices.push_back(vertexAt(b));
        m_vertices.push_back(vertexAt(c));
    };

    if (m_type == Type::Bar) {
        // A rate of 0 keeps that axis at full size and 1 makes it follow the percentage. At 25%
        // with rate (1, 0) and midpoint (0, 0.5), half is (0.125, 0.5); x runs from -0.125 to
        // 0.125 and then slides to 0 to 0.25, a bar growing from the left.
        const Vec2 half((1 - m_barChangeRate.x + alpha * m_barChangeRate.x) / 2,
                        (1 - m_barChangeRate.y + alpha * m_barChangeRate.y) / 2);
        Vec2 lo = m_midpoint - half;
        Vec2 hi = m_midpoint + half;
        // A bar that would leave the sprite slides back inside it.
        if (lo.x < 0) {
            hi.x -= lo.x;
            lo.x = 0;
        }
        if (hi.x > 1) {
            lo.x -= hi.x - 1;
            hi.x = 1;
        }
        if (lo.y < 0) {
            hi.y -= lo.y;
            lo.y = 0;
        }
        if (hi.y > 1) {
            lo.y -= hi.y - 1;
            hi.y = 1;
        }
        triangle(lo, Vec2(hi.x, lo.y), Vec2(lo.x, hi.y));
        triangle(Vec2(hi.x, lo.y), hi, Vec2(lo.x, hi.y));
        return;
    }

    if (alpha >= 1) {
        triangle(Vec2(0, 0), Vec2(1, 0), Vec2(0, 1));
        triangle(Vec2(1, 0), Vec2(1, 1), Vec2(0, 1));
        return;
    }
    const Vec2 m = m_midpoint;
    const float end = alpha * kTwoPi;
    std::array<std::pair<float, Vec2>, 4> corners{};
    const std::array<Vec2, 4> points{Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
    // The points are listed clockwise, so a reversed sweep yields falling angles and needs the
    // sort below.
    for (size_t i = 0; i < points.size(); ++i)
        corners[i] = {sweepAngle(points[i] - m, m_reverseDirection), points[i]};
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // Fans triangles around the midpoint, starting straight up. At 25% from the centre, end is
    // π/2: only corner (1, 1), at π/4, is passed, giving one triangle to it and a last one to (1,
    // 0.5).
    Vec2 previous = boundaryHit(m, Vec2(0, 1));
    for (const auto& [angle, corner] : corners) {
        // A corner at angle 0 is the starting point or the midpoint itself and would add an empty
        // triangle.
        if (angle <= 0 || angle >= end)
            continue;
        triangle(m, previous, corner);
        previous = corner;
    }
    // Inverse of sweepAngle: turns the end angle back into a direction, mirrored in x when
    // reversed.
    const Vec2 direction(std::sin(end) * (m_reverseDirection ? -1.f : 1.f), std::cos(end));
    triangle(m, previous, boundaryHit(m, direction));
}

const std::vector<Vertex>& ProgressTimer::getVertices()
{
    // The returned reference is to the member list, which the next rebuild overwrites.
    rebuild();
    return m_vertices;
}

void ProgressTimer::draw(Renderer& renderer, const Mat4& transform, uint32_t flags)
{
    if (!m_sprite)
        return;
    rebuild();
    if (m_vertices.empty())
        return;
    // Vertices are not shared, so the indices simply count up. The list only grows; the span below
    // cuts it to the current vertex count.
    if (m_indices.size() < m_vertices.size()) {
        m_indices.resize(m_vertices.size());
        for (size_t i = 0; i < m_indices.size(); ++i)
            m_indices[i] = static_cast<uint16_t>(i);
    }
    DrawState state;
    state.texture = m_sprite->getTexture();
    state.program = m_sprite->getShaderProgram();
    state.blend = m_sprite->getBlendFunc();
    if (!m_sprite->getCustomUniform().empty())
        state.uniform = m_sprite->getCustomUniform();
    renderer.submitTriangles(state, m_vertices, std::span<const uint16_t>(m_indices.data(), m_vertices.size()),
                             transform);
}

std::optional<Rect> ProgressTimer::getDrawBounds() const
{
    // Covers the full content size whatever the percentage.
    return Rect(Vec2(), getContentSize());
}

} // namespace engine
