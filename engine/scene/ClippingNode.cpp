/*
 * Limits where a subtree draws, through the stencil buffer or a scissor rectangle.
 * ClippingNode::visit queues GL state commands around two visits: the first marks the stencil
 * node's shape in one bit, the second draws the children where that bit and those of enclosing
 * clips are set. The clipping nodes share g_stencilLayer, which hands out the bits and must be
 * back at its former value when visit returns. The stencil is no child, so the lifecycle methods
 * pass their calls on to it themselves.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>

namespace engine {
namespace {

// The stencil bit of the clipping node being drawn; nested nodes take the next bit.
int g_stencilLayer = 0;

GLint stencilBits()
{
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    return bits;
}

} // namespace

ClippingNode::ClippingNode() = default;

ClippingNode::~ClippingNode()
{
    if (m_stencil && m_stencil->isRunning())
        m_stencil->onExit();
}

bool ClippingNode::init()
{
    return Node::init();
}

bool ClippingNode::init(Node* stencil)
{
    if (!init())
        return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == m_stencil.get())
        return;
    if (m_stencil && m_stencil->isRunning())
        m_stencil->onExit();
    m_stencil = stencil;
    // The flag belongs to the old stencil; clearing it makes the next clipped visit put the alpha
    // test on the new one if the threshold is below 1.
    m_alphaTestApplied = false;
    if (m_stencil && isRunning())
        m_stencil->onEnter();
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (m_stencil)
        m_stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (m_stencil)
        m_stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart()
{
    if (m_stencil)
        m_stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

// The stencil leaves before the node, the reverse of the order in onEnter.
void ClippingNode::onExit()
{
    if (m_stencil)
        m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup()
{
    if (m_stencil)
        m_stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::applyAlphaTest(Node* node)
{
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        sprite->setShaderProgram(ShaderCache::getInstance().getProgram(ShaderCache::kPositionTextureAlphaTest));
        sprite->setCustomUniform(m_threshold);
    }
    for (Node* child : node->getChildren())
        applyAlphaTest(child);
}

void ClippingNode::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!isVisible())
        return;
    if (!m_stencil) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const int layer = g_stencilLayer;
    // Layers 0 to 7 map to the eight bits; a context with fewer stencil bits runs out sooner, and
    // one with none draws everything unclipped.
    if (layer >= kMaxNesting || layer >= stencilBits()) {
        static bool warned = false;
        if (!warned)
            logWarning("ClippingNode: no stencil bit left at depth {}; drawing unclipped", layer);
        warned = true;
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The stencil's tree is walked only when the stencil or the threshold changed, not on each
    // frame.
    if (m_alphaThreshold < 1 && (!m_alphaTestApplied || m_threshold.empty() || m_threshold[0] != m_alphaThreshold)) {
        m_threshold = {m_alphaThreshold};
        applyAlphaTest(m_stencil.get());
        m_alphaTestApplied = true;
    }

    // At layer 2, mask is 4 and below is 3: the stencil writes only the bit worth 4, and the
    // children need all of 7.
    const GLuint mask = 1u << layer;
    const GLuint below = mask - 1;
    const bool inverted = m_inverted;
    ++g_stencilLayer;

    renderer.addCustomCommand([=] {
        glEnable(GL_STENCIL_TEST);
        glStencilMask(mask);
        // The clear obeys glStencilMask, so the bits of outer clips survive. Inverted starts with
        // this bit set everywhere, and the stencil's shape then zeroes it.
        glClearStencil(inverted ? 0xFF : 0);
        glClear(GL_STENCIL_BUFFER_BIT);
        // The stencil writes only its bit and no colour.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // GL_NEVER fails each fragment, so the first operation below, the one for a failed stencil
        // test, does the writing.
        glStencilFunc(GL_NEVER, static_cast<GLint>(mask), mask);
        glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    });
    const Mat4 world = parentTransform * nodeToParentTransform();
    m_stencil->visit(renderer, world, parentFlags | visit_flags::kTransformDirty);
    renderer.addCustomCommand([=] {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0);
        glStencilFunc(GL_EQUAL, static_cast<GLint>(mask | below), mask | below);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    });

    Node::visit(renderer, parentTransform, parentFlags);

    renderer.addCustomCommand([=] {
        if (below == 0) {
            glStencilMask(0xFF);
            glDisable(GL_STENCIL_TEST);
        } else {
            // Back to the enclosing clip's test, as its remaining children need only the lower
            // bits.
            glStencilFunc(GL_EQUAL, static_cast<GLint>(below), below);
        }
    });
    --g_stencilLayer;
}

ClippingRectangleNode::ClippingRectangleNode() = default;
ClippingRectangleNode::~ClippingRectangleNode() = default;

bool ClippingRectangleNode::init()
{
    return Node::init();
}

bool ClippingRectangleNode::init(const Rect& region)
{
    if (!init())
        return false;
    m_region = region;
    return true;
}

void ClippingRectangleNode::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!isVisible())
        return;
    if (!m_enabled) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const Mat4 world = parentTransform * nodeToParentTransform();
    // The region is in this node's own space, hence the world transform. The push needs its pop
    // after the visit, or later nodes would stay clipped.
    renderer.pushScissor(transformRect(m_region, world), m_replaces);
    Node::visit(renderer, parentTransform, parentFlags);
    renderer.popScissor();
}

} // namespace engine
