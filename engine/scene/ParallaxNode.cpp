/*
 * Shifts each child against its node's own movement so that layers scroll at different rates. A
 * child added with a ratio and offset gets an entry beside the child list. A visit compares the
 * summed position with the last one used and, when it differs, rewrites the children's positions
 * before the normal drawing.
 */
#include "engine/scene/ParallaxNode.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

ParallaxNode::ParallaxNode() = default;
ParallaxNode::~ParallaxNode() = default;

bool ParallaxNode::init()
{
    return Node::init();
}

void ParallaxNode::addChild(Node* child, int zOrder, const Vec2& ratio, const Vec2& offset)
{
    if (!child)
        return;
    if (child->getEngineParent()) {
        logError("ParallaxNode: the child already has a parent");
        return;
    }
    m_entries.push_back({child, ratio, offset});
    const Vec2 pos = absolutePosition();
    // Cancels the node's movement, then adds back the ratio's share: at x 100, ratio 0.5 and
    // offset 20, the child gets -100 + 50 + 20 = -30, or 70 once the node's 100 is added.
    child->setPosition(Vec2(-pos.x + pos.x * ratio.x + offset.x, -pos.y + pos.y * ratio.y + offset.y));
    Node::addChild(child, zOrder, child->getTag());
}

void ParallaxNode::addChild(Node* child)
{
    addChild(child, 0, 0);
}

void ParallaxNode::addChild(Node* child, int zOrder)
{
    addChild(child, zOrder, 0);
}

void ParallaxNode::addChild(Node* child, int, int)
{
    if (child)
        logError("ParallaxNode: a child needs a ratio and an offset; it was not added");
}

void ParallaxNode::removeChild(Node* child, bool cleanup)
{
    // Entries hold bare pointers, so they go before the base class can release the child.
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(), [&](const ParallaxEntry& e) { return e.child == child; }),
        m_entries.end());
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup)
{
    m_entries.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

Vec2 ParallaxNode::absolutePosition() const
{
    Vec2 position = getPosition();
    // Sums positions only; a parent's scale or rotation does not enter.
    for (const Node* node = getEngineParent(); node; node = node->getEngineParent())
        position += node->getPosition();
    return position;
}

void ParallaxNode::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    const Vec2 pos = absolutePosition();
    if (pos != m_lastPosition) {
        for (const ParallaxEntry& e : m_entries)
            e.child->setPosition(
                Vec2(-pos.x + pos.x * e.ratio.x + e.offset.x, -pos.y + pos.y * e.ratio.y + e.offset.y));
        m_lastPosition = pos;
    }
    Node::visit(renderer, parentTransform, parentFlags);
}

} // namespace engine
