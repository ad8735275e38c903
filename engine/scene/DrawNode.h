// A node that draws filled shapes: polygons with borders, dots and thick segments, kept until cleared.
#pragma once

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <span>
#include <vector>

namespace engine {

class DrawNode : public Creatable<DrawNode, Node> {
public:
    DrawNode();
    ~DrawNode() override;
    bool init();

    /// A simple polygon (convex or not), filled, with a border of `borderWidth` on each side of its outline. A fully
    /// transparent fill or border is not drawn at all.
    void drawPolygon(std::span<const Vec2> vertices, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawPolygon(const Vec2* vertices, size_t count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor)
    {
        drawPolygon(std::span<const Vec2>(vertices, count), fillColor, borderWidth, borderColor);
    }
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    /// A segment with square ends, `radius` wide on each side of the line.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    /// Forgets everything drawn.
    void clear();

    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    std::optional<Rect> getDrawBounds() const override;

    size_t getVertexCount() const { return m_vertices.size(); }

private:
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, const Color4F& color);
    Color4B premultiplied(const Color4F& color) const;

    /// Colours unmultiplied by the node's opacity; premultiplied when drawn.
    struct Shape {
        Vec2 position;
        Color4F color;
    };
    std::vector<Shape> m_shapes;
    std::vector<Vertex> m_vertices;
    std::vector<uint16_t> m_indices;
    uint8_t m_builtOpacity = 0;
    bool m_dirty = true;
    Rect m_bounds;
    BlendFunc m_blendFunc = kBlendAlphaPremultiplied;
};

} // namespace engine
