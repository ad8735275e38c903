// Nodes that restrict drawing to a part of the screen: a scissored node, a sprite revealed from one edge, and
// stencil clipping nodes of a circle or a rectangle.
#pragma once

#include "engine/scene/Sprite.h"

namespace engine {
class ClippingNode;
class SpriteFrame;
} // namespace engine

/// Clips everything drawn in its subtree to its own content box. Inside another one it uses its own box as it is,
/// and the outer box returns once its subtree is drawn.
class CutNode : public engine::Node {
public:
    ~CutNode() override = default;
    static CutNode* create(const engine::Size& size);
    static CutNode* create(int width, int height);

    void visit(engine::Renderer& renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
};

/// The edge from which a `CutSprite` shows itself.
enum ClipProgressDirection : int32_t {
    kClipNone = 0,
    kClipFromLeft = 1,
    kClipFromRight = -1,
    kClipFromBottom = 2,
    kClipFromTop = -2,
};

/// A sprite that shows only a fraction of itself, measured from one edge. Progress values are not clamped; any
/// direction outside -2 to 2 draws nothing.
class CutSprite : public engine::Sprite {
public:
    ~CutSprite() override = default;
    /// Null for a null frame.
    static CutSprite* createWithSpriteFrame(engine::SpriteFrame* frame);

    virtual ClipProgressDirection getProgressDirection() const { return m_direction; }
    virtual void setProgressDirection(ClipProgressDirection direction) { m_direction = direction; }
    /// The visible share of the width (directions 1 and -1).
    virtual float getProgressX() const { return m_progressX; }
    virtual void setProgressX(float progress) { m_progressX = progress; }
    /// The visible share of the height (directions 2 and -2).
    virtual float getProgressY() const { return m_progressY; }
    virtual void setProgressY(float progress) { m_progressY = progress; }

    void visit(engine::Renderer& renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

private:
    ClipProgressDirection m_direction = kClipNone;
    float m_progressX = 0;
    float m_progressY = 0;
};

/// Makers of the engine's stencil clipping node; add what is to be clipped as its children.
class RVClippingNodeExt : public engine::Ref {
public:
    ~RVClippingNodeExt() override = default;
    /// Vertices of the circular stencil.
    static constexpr int kCircleVertices = 100;
    /// The angle between two of them, in radians.
    static constexpr float kCircleStep = 0.06283186F;

    /// A circle of radius width / 2 around the node's local origin; the height is not used.
    static engine::ClippingNode* create_circle(const engine::Size& size, const engine::Vec2& position);
    /// The node's content box.
    static engine::ClippingNode* create_rect(const engine::Size& size, const engine::Vec2& position);
};
