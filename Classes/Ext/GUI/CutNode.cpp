/*
 * Limits drawing either to a scissor box computed from a node's transform or to a stencil shape.
 * The two visit overrides work out a world-space box for the current frame, set it as the scissor,
 * run the base class's visit and take the scissor off again, so nothing about the clip is stored
 * between frames. The stencil makers do their work once, at creation, and hand back an engine node
 * that clips on its own.
 */
#include "Ext/GUI/CutNode.h"

#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

/// The axis-aligned world box between two corners of a node's own space.
engine::Rect worldBox(const engine::Mat4& world, engine::Vec2 start, engine::Vec2 end)
{
    // Mirroring can swap the corners, so the minimum and the absolute difference keep the box's
    // size from going negative: corners at x 100 and 60 give x 60 and width 40.
    const engine::Vec2 a = engine::transformPoint(start, world);
    const engine::Vec2 b = engine::transformPoint(end, world);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

/// Draws the node's own pass inside a scissor box that replaces any outer one until it is drawn.
template <class Visit>
void visitClipped(engine::Renderer& renderer, const engine::Rect& box, Visit visit)
{
    // Push and pop must stay paired around the visit; without the pop, nodes drawn later would be
    // cut by this box too.
    renderer.pushScissor(box, true);
    visit();
    renderer.popScissor();
}

engine::ClippingNode* makeClipper(const engine::Size& size, const engine::Vec2& position)
{
    engine::ClippingNode* clipper = engine::ClippingNode::create();
    clipper->setContentSize(size);
    // With the anchor in the middle, the position given names the centre of the content box, not
    // its corner.
    clipper->setAnchorPoint({0.5F, 0.5F});
    clipper->setPosition(position);
    return clipper;
}

} // namespace

CutNode* CutNode::create(const engine::Size& size)
{
    auto* node = new CutNode();
    // The new node is autoreleased, so a caller that keeps it must add it to a parent or retain
    // it.
    node->autorelease();
    node->setContentSize(size);
    return node;
}

CutNode* CutNode::create(int width, int height)
{
    return create(engine::Size(static_cast<float>(width), static_cast<float>(height)));
}

void CutNode::visit(engine::Renderer& renderer, const engine::Mat4& parentTransform, uint32_t parentFlags)
{
    if (!isVisible()) {
        return;
    }
    const engine::Size& size = getContentSize();
    // An empty box shows nothing, so the whole subtree is skipped, children that reach outside it
    // included.
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    const engine::Rect box = worldBox(parentTransform * nodeToParentTransform(), {0, 0}, {size.width, size.height});
    visitClipped(renderer, box, [&] { engine::Node::visit(renderer, parentTransform, parentFlags); });
}

CutSprite* CutSprite::createWithSpriteFrame(engine::SpriteFrame* frame)
{
    if (!frame) {
        return nullptr;
    }
    auto* sprite = new CutSprite();
    if (!sprite->init(frame)) {
        // The sprite is not yet in the autorelease pool here, so a failed init has to delete it
        // directly.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

void CutSprite::visit(engine::Renderer& renderer, const engine::Mat4& parentTransform, uint32_t parentFlags)
{
    // Without a direction the progress values are ignored and the sprite draws whole, which is the
    // state of a new sprite.
    if (m_direction == kClipNone) {
        engine::Sprite::visit(renderer, parentTransform, parentFlags);
        return;
    }
    if (!isVisible()) {
        return;
    }
    const engine::Size& size = getContentSize();
    engine::Vec2 start;
    engine::Vec2 end(size.width, size.height);
    // Moves one edge of the full box and leaves the other three. With a width of 200 and a
    // progress of 0.25, from the left the box spans 0 to 50, from the right 150 to 200. A progress
    // of 1.2 from the left ends at 240, past the sprite's edge.
    switch (m_direction) {
    case kClipFromLeft:
        end.x = m_progressX * size.width;
        break;
    case kClipFromRight:
        start.x = (1 - m_progressX) * size.width;
        break;
    case kClipFromBottom:
        end.y = m_progressY * size.height;
        break;
    case kClipFromTop:
        start.y = (1 - m_progressY) * size.height;
        break;
    default:
        return;
    }
    const engine::Rect box = worldBox(parentTransform * nodeToParentTransform(), start, end);
    // A progress of 0, the initial value, collapses the box, so a sprite given only a direction
    // stays unseen until its progress is set.
    if (box.size.width <= 0 || box.size.height <= 0) {
        return;
    }
    visitClipped(renderer, box, [&] { engine::Sprite::visit(renderer, parentTransform, parentFlags); });
}

engine::ClippingNode* RVClippingNodeExt::create_circle(const engine::Size& size, const engine::Vec2& position)
{
    engine::ClippingNode* clipper = makeClipper(size, position);
    const float radius = size.width / 2;
    std::vector<engine::Vec2> circle;
    circle.reserve(kCircleVertices);
    for (int i = 0; i < kCircleVertices; ++i) {
        // The step is a full turn divided by the vertex count, so the two constants must change
        // together. For a width of 80, vertex 25 lies a quarter turn round, at about (0, 40).
        const float angle = static_cast<float>(i) * kCircleStep;
        circle.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    const engine::Color4F green(0, 1, 0, 1);
    engine::DrawNode* stencil = engine::DrawNode::create();
    stencil->drawPolygon(circle, green, 0, green);
    clipper->setStencil(stencil);
    return clipper;
}

engine::ClippingNode* RVClippingNodeExt::create_rect(const engine::Size& size, const engine::Vec2& position)
{
    engine::ClippingNode* clipper = makeClipper(size, position);
    // The corners run round the outline in order, in the node's own space from its origin; another
    // order would make the polygon cross itself.
    const std::array<engine::Vec2, 4> box{engine::Vec2(0, 0), engine::Vec2(size.width, 0),
                                          engine::Vec2(size.width, size.height), engine::Vec2(0, size.height)};
    const engine::Color4F white(1, 1, 1, 1);
    engine::DrawNode* stencil = engine::DrawNode::create();
    stencil->drawPolygon(box, white, 0, white);
    clipper->setStencil(stencil);
    return clipper;
}
