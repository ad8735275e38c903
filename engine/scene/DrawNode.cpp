#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {
namespace {

constexpr int kDotSegments = 32;
constexpr float kTwoPi = 6.28318530718f;
constexpr float kMaxMiter = 4;
// Triangles per submission stay under the renderer's batch limit.
constexpr size_t kChunkVertices = (Renderer::kMaxBatchVertices / 3) * 3;

float signedArea(std::span<const Vec2> v)
{
    float area = 0;
    for (size_t i = 0; i < v.size(); ++i)
        area += v[i].cross(v[(i + 1) % v.size()]);
    return area / 2;
}

bool pointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c)
{
    const float d1 = (b - a).cross(p - a);
    const float d2 = (c - b).cross(p - b);
    const float d3 = (a - c).cross(p - c);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

/// Ear clipping of a simple polygon; answers index triples into `v`.
std::vector<size_t> triangulate(std::span<const Vec2> v)
{
    std::vector<size_t> out;
    if (v.size() < 3)
        return out;
    std::vector<size_t> ring(v.size());
    std::iota(ring.begin(), ring.end(), size_t{0});
    if (signedArea(v) < 0)
        std::reverse(ring.begin(), ring.end());
    size_t guard = 0;
    while (ring.size() > 3 && guard < v.size() * v.size()) {
        ++guard;
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            const size_t ia = ring[(i + ring.size() - 1) % ring.size()];
            const size_t ib = ring[i];
            const size_t ic = ring[(i + 1) % ring.size()];
            if ((v[ib] - v[ia]).cross(v[ic] - v[ib]) <= 0)
                continue;
            bool inside = false;
            for (size_t k : ring) {
                if (k != ia && k != ib && k != ic && pointInTriangle(v[k], v[ia], v[ib], v[ic])) {
                    inside = true;
                    break;
                }
            }
            if (inside)
                continue;
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped)
            break;
    }
    // What is left (a triangle, or a degenerate rest) is drawn as a fan.
    for (size_t i = 1; i + 1 < ring.size(); ++i)
        out.insert(out.end(), {ring[0], ring[i], ring[i + 1]});
    return out;
}

Vec2 edgeNormal(Vec2 a, Vec2 b)
{
    const Vec2 d = (b - a).normalized();
    return {d.y, -d.x};
}

} // namespace

DrawNode::DrawNode() = default;
DrawNode::~DrawNode() = default;

bool DrawNode::init()
{
    return Node::init();
}

void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, const Color4F& color)
{
    if (m_shapes.empty())
        m_bounds = Rect(a, Size());
    for (Vec2 p : {a, b, c}) {
        m_shapes.push_back({p, color});
        const float minX = std::min(m_bounds.getMinX(), p.x);
        const float minY = std::min(m_bounds.getMinY(), p.y);
        const float maxX = std::max(m_bounds.getMaxX(), p.x);
        const float maxY = std::max(m_bounds.getMaxY(), p.y);
        m_bounds = Rect(minX, minY, maxX - minX, maxY - minY);
    }
    m_dirty = true;
}

void DrawNode::drawPolygon(std::span<const Vec2> vertices, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor)
{
    if (vertices.size() < 3)
        return;
    if (fillColor.a > 0) {
        const std::vector<size_t> tris = triangulate(vertices);
        for (size_t i = 0; i + 2 < tris.size(); i += 3)
            addTriangle(vertices[tris[i]], vertices[tris[i + 1]], vertices[tris[i + 2]], fillColor);
    }
    if (borderWidth <= 0 || borderColor.a <= 0)
        return;
    // The outline, widened on both sides with mitred corners.
    const size_t n = vertices.size();
    const float orientation = signedArea(vertices) < 0 ? -1.f : 1.f;
    std::vector<Vec2> inner(n);
    std::vector<Vec2> outer(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 prev = vertices[(i + n - 1) % n];
        const Vec2 here = vertices[i];
        const Vec2 next = vertices[(i + 1) % n];
        const Vec2 n1 = edgeNormal(prev, here) * orientation;
        const Vec2 n2 = edgeNormal(here, next) * orientation;
        Vec2 miter = (n1 + n2).normalized();
        const float cosHalf = miter.dot(n2);
        const float length = cosHalf > 1.f / kMaxMiter ? borderWidth / cosHalf : borderWidth * kMaxMiter;
        miter = miter * length;
        outer[i] = here + miter;
        inner[i] = here - miter;
    }
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        addTriangle(inner[i], outer[i], outer[j], borderColor);
        addTriangle(inner[i], outer[j], inner[j], borderColor);
    }
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color)
{
    if (radius <= 0 || color.a <= 0)
        return;
    for (int i = 0; i < kDotSegments; ++i) {
        const float a0 = kTwoPi * static_cast<float>(i) / kDotSegments;
        const float a1 = kTwoPi * static_cast<float>(i + 1) / kDotSegments;
        addTriangle(position, position + Vec2(std::cos(a0), std::sin(a0)) * radius,
                    position + Vec2(std::cos(a1), std::sin(a1)) * radius, color);
    }
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color)
{
    if (radius <= 0 || color.a <= 0 || from == to)
        return;
    const Vec2 n = edgeNormal(from, to) * radius;
    addTriangle(from + n, from - n, to - n, color);
    addTriangle(from + n, to - n, to + n, color);
}

void DrawNode::clear()
{
    m_shapes.clear();
    m_vertices.clear();
    m_bounds = Rect();
    m_dirty = true;
}

Color4B DrawNode::premultiplied(const Color4F& color) const
{
    const float alpha = std::clamp(color.a, 0.f, 1.f) * static_cast<float>(getDisplayedOpacity()) / 255.f;
    auto channel = [&](float c) { return static_cast<uint8_t>(std::lround(std::clamp(c, 0.f, 1.f) * alpha * 255)); };
    return Color4B(channel(color.r), channel(color.g), channel(color.b),
                   static_cast<uint8_t>(std::lround(alpha * 255)));
}

void DrawNode::draw(Renderer& renderer, const Mat4& transform, uint32_t flags)
{
    if (m_shapes.empty())
        return;
    if (m_dirty || m_builtOpacity != getDisplayedOpacity()) {
        m_vertices.clear();
        m_vertices.reserve(m_shapes.size());
        for (const Shape& shape : m_shapes)
            m_vertices.push_back({shape.position, premultiplied(shape.color), Vec2(0, 0)});
        if (m_indices.size() < std::min(m_vertices.size(), kChunkVertices)) {
            m_indices.resize(std::min(m_vertices.size(), kChunkVertices));
            std::iota(m_indices.begin(), m_indices.end(), uint16_t{0});
        }
        m_builtOpacity = getDisplayedOpacity();
        m_dirty = false;
    }
    DrawState state;
    state.blend = m_blendFunc;
    for (size_t start = 0; start < m_vertices.size(); start += kChunkVertices) {
        const size_t count = std::min(kChunkVertices, m_vertices.size() - start);
        renderer.submitTriangles(state, std::span<const Vertex>(m_vertices.data() + start, count),
                                 std::span<const uint16_t>(m_indices.data(), count), transform);
    }
}

std::optional<Rect> DrawNode::getDrawBounds() const
{
    return m_shapes.empty() ? Rect() : m_bounds;
}

} // namespace engine
