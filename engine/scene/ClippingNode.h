// Clipping: by a stencil node's shape, or by a rectangle with the scissor test.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Draws its children only where its stencil node draws (or, inverted, only where it does not). The stencil is not a
/// child: it is drawn into the stencil buffer only, with this node's transform. Clipping nodes nest up to eight deep.
class ClippingNode : public Creatable<ClippingNode, Node> {
public:
    static constexpr int kMaxNesting = 8;

    ClippingNode();
    ~ClippingNode() override;
    bool init();
    bool init(Node* stencil);

    Node* getStencil() const { return m_stencil.get(); }
    void setStencil(Node* stencil);
    /// Texels of the stencil with an alpha at or below this do not count (1: every drawn pixel counts).
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

private:
    void applyAlphaTest(Node* node);

    RefPtr<Node> m_stencil;
    float m_alphaThreshold = 1;
    bool m_inverted = false;
    bool m_alphaTestApplied = false;
    std::vector<float> m_threshold;
};

/// Clips its subtree to a rectangle of its own space with the scissor test. The rectangle is the axis-aligned box of
/// the transformed region. By default it is the overlap with an outer clip; a node that replaces the outer clip uses
/// its own rectangle as it is. Either way the outer clip returns once the subtree is drawn.
class ClippingRectangleNode : public Creatable<ClippingRectangleNode, Node> {
public:
    ClippingRectangleNode();
    ~ClippingRectangleNode() override;
    bool init();
    bool init(const Rect& region);

    void setClippingRegion(const Rect& region) { m_region = region; }
    const Rect& getClippingRegion() const { return m_region; }
    void setClippingEnabled(bool enabled) { m_enabled = enabled; }
    bool isClippingEnabled() const { return m_enabled; }
    void setReplacesOuterClip(bool replaces) { m_replaces = replaces; }
    bool isReplacingOuterClip() const { return m_replaces; }

    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

private:
    Rect m_region;
    bool m_enabled = true;
    bool m_replaces = false;
};

} // namespace engine
