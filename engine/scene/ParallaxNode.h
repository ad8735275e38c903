// Moves each child at its own rate as the node (or any of its parents) moves: the layers of a scrolling backdrop.
#pragma once

#include "engine/scene/Node.h"

#include <vector>

namespace engine {

struct ParallaxEntry {
    /// Held through the child list.
    Node* child = nullptr;
    Vec2 ratio;
    Vec2 offset;
};

class ParallaxNode : public Creatable<ParallaxNode, Node> {
public:
    ParallaxNode();
    ~ParallaxNode() override;
    bool init();

    /// The child moves by `ratio` of the node's movement and sits at `offset` when the node is at the origin.
    void addChild(Node* child, int zOrder, const Vec2& ratio, const Vec2& offset);
    /// Refused with a log line: a parallax child needs its ratio and offset.
    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    /// In the order the children were added.
    const std::vector<ParallaxEntry>& getParallaxEntries() const { return m_entries; }

    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

private:
    /// The node's position plus the positions of all its parents.
    Vec2 absolutePosition() const;

    std::vector<ParallaxEntry> m_entries;
    Vec2 m_lastPosition{-1e30f, -1e30f};
};

} // namespace engine
