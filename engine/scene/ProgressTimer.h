// Shows part of a sprite by a percentage: a bar that grows from a midpoint, or a radial sweep. The sprite is not a
// child: it lends its texture, frame, colour and opacity, which this node's own colour and opacity tint.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <vector>

namespace engine {

class ProgressTimer : public Creatable<ProgressTimer, Node> {
public:
    enum class Type { Radial, Bar };
    static constexpr float kMaxPercentage = 100;

    ProgressTimer();
    ~ProgressTimer() override;
    /// False for a null sprite.
    bool init(Sprite* sprite);

    Sprite* getSprite() const { return m_sprite.get(); }
    void setSprite(Sprite* sprite);
    void setType(Type type);
    Type getType() const { return m_type; }
    /// Clamped to 0 … 100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    /// Radial: the centre of the sweep. Bar: where the bar grows from, in fractions of the sprite.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    /// Bar only: how much each axis takes part ((1, 0) grows horizontally only).
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    /// Radial only: sweeps counter-clockwise.
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return m_reverseDirection; }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    std::optional<Rect> getDrawBounds() const override;
    /// The triangles drawn (three vertices each), for tests.
    const std::vector<Vertex>& getVertices();

private:
    void rebuild();
    Vertex vertexAt(Vec2 fraction) const;

    RefPtr<Sprite> m_sprite;
    Type m_type = Type::Radial;
    float m_percentage = 0;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1, 1};
    bool m_reverseDirection = false;
    std::vector<Vertex> m_vertices;
    std::vector<uint16_t> m_indices;
    bool m_dirty = true;
};

} // namespace engine
