/*
 * Gathers quads and triangles into one vertex and index batch and draws it when the draw state
 * changes, the batch is full, or the target, clip or GL state is about to change. Vertices are
 * moved to world space on the CPU as they are submitted, so pieces with different transforms can
 * share a draw call. Stacks of targets and clips decide where the batch lands, and so each change
 * to them flushes first. Bindings are cached between flushes until `invalidateState` marks them
 * unknown. `init` must succeed before anything is drawn, since `flush` discards the batch until
 * then.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine {

namespace {

constexpr size_t kQuadVertices = 4;
constexpr size_t kQuadIndices = 6;
// Sized so that a batch full of quads fills both limits together: each 4 vertices bring 6 indices,
// so 400 vertices would go with 600.
constexpr size_t kMaxBatchIndices = Renderer::kMaxBatchVertices / kQuadVertices * kQuadIndices;

const void* attributeOffset(size_t offset)
{
    // GL takes buffer offsets as pointers.
    return reinterpret_cast<const void*>(offset);
}

// Matrices are indexed by column first, so `m[3]` holds the translation. Scaling by 2 and moving
// by (10, 5) takes (3, 4) to (16, 13). Depth and perspective are dropped.
Vertex transformed(const Vertex& v, const Mat4& m)
{
    return {{m[0][0] * v.position.x + m[1][0] * v.position.y + m[3][0],
             m[0][1] * v.position.x + m[1][1] * v.position.y + m[3][1]},
            v.color,
            v.texCoord};
}

/// The world rectangle a projection shows.
Rect visibleRectOf(const Mat4& projection)
{
    // Takes two opposite corners of clip space back to the world. The minimum and maximum keep the
    // size positive when a projection flips an axis. There is no division by w, which suits
    // orthographic projections: one over 0..480 and 0..320 gives a rectangle of 480 x 320 at the
    // origin.
    const Mat4 inverse = glm::inverse(projection);
    const glm::vec4 a = inverse * glm::vec4(-1, -1, 0, 1);
    const glm::vec4 b = inverse * glm::vec4(1, 1, 0, 1);
    const float minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    const float minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace

Renderer::Renderer() = default;

Renderer::~Renderer()
{
    // The context that made the buffers must be current here.
    if (m_vertexBuffer)
        glDeleteBuffers(1, &m_vertexBuffer);
    if (m_indexBuffer)
        glDeleteBuffers(1, &m_indexBuffer);
}

bool Renderer::init()
{
    if (m_initialised)
        return true;
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    // Without a current context the names stay 0, which is the sign tested here.
    if (!m_vertexBuffer || !m_indexBuffer) {
        logError("Renderer: no GL buffers (is a GL context current?)");
        return false;
    }
    // Reserved once, so that a steady frame allocates nothing.
    m_vertices.reserve(kMaxBatchVertices);
    m_indices.reserve(kMaxBatchIndices);
    // The member takes its reference before the one from `new` is released. `flush` binds this
    // white pixel when a state names no texture.
    m_white = new Texture2D();
    m_white->release();
    const uint8_t white[] = {255, 255, 255, 255};
    m_initialised = true;
    if (!m_white->initWithData(white, 1, 1, true)) {
        m_initialised = false;
        return false;
    }
    invalidateState();
    return true;
}

Texture2D* Renderer::getWhiteTexture() const
{
    return m_white.get();
}

void Renderer::invalidateState()
{
    // Touches no GL state itself. The next `flush` that draws binds program, texture, blending,
    // buffers and attributes again, whatever the cached values say.
    m_glStateKnown = false;
}

// --- timing GL
// -------------------------------------------------------------------------------------------------------

Renderer::GLScope::GLScope(Renderer& renderer) : m_renderer(renderer)
{
    if (!m_renderer.m_timingGL)
        return;
    // Scopes nest, for example when a custom command causes a flush. Only the one that found depth
    // 0 adds its time, so the inner span is not counted twice.
    m_outermost = m_renderer.m_glDepth++ == 0;
    if (m_outermost)
        m_start = std::chrono::steady_clock::now();
}

Renderer::GLScope::~GLScope()
{
    // The depth test keeps the counter from wrapping below zero when timing was switched on after
    // this scope began.
    if (!m_renderer.m_timingGL || m_renderer.m_glDepth == 0)
        return;
    --m_renderer.m_glDepth;
    if (!m_outermost)
        return;
    m_renderer.m_stats.glSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

// --- frames and targets
// -----------------------------------------------------------------------------------------------

void Renderer::beginFrame(const Mat4& projection, Size viewportPixels, const Color4F& clearColor)
{
    // Anything left in the batch from before the frame is dropped, not drawn. `m_hasState` goes
    // too, so the first submission sets its state afresh.
    m_stats = {};
    m_vertices.clear();
    m_indices.clear();
    m_hasState = false;
    m_scissors.clear();
    m_targets.clear();
    // The visible rectangle is worked out once per target, which spares `isVisibleInWorld` a
    // matrix inversion on each call.
    m_targets.push_back(Target{0, viewportPixels, projection, visibleRectOf(projection)});
    invalidateState();
    const GLScope timed(*this);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(viewportPixels.width), static_cast<GLsizei>(viewportPixels.height));
    // An active scissor would limit the clear below to its rectangle, and the stencil mask would
    // limit which stencil bits are cleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClearStencil(0);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::endFrame()
{
    // The last batch must be drawn before the statistics are copied, or its draw call would be
    // missing from `m_lastFrame`.
    flush();
    // Clips left behind by an unbalanced `pushScissor` are removed, so that they do not cut later
    // drawing.
    if (m_scissors.size() > 0) {
        logWarning("Renderer: {} clip rectangles were not popped", m_scissors.size());
        m_scissors.clear();
        glDisable(GL_SCISSOR_TEST);
    }
    m_lastFrame = m_stats;
}

void Renderer::pushRenderTarget(uint32_t framebuffer, Size pixels, const Mat4& projection)
{
    // The waiting quads belong to the old target. `flush` reads the projection from the top of the
    // stack, so it has to run before the new entry is pushed.
    flush();
    m_targets.push_back(Target{framebuffer, pixels, projection, visibleRectOf(projection)});
    const GLScope timed(*this);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(pixels.width), static_cast<GLsizei>(pixels.height));
    // A target starts without the clip of the screen.
    glDisable(GL_SCISSOR_TEST);
    // The outer clips are set aside whole and come back in `popRenderTarget`. The clear is needed
    // because a moved-from vector has no guaranteed content.
    m_savedScissors.push_back(std::move(m_scissors));
    m_scissors.clear();
}

void Renderer::popRenderTarget()
{
    // The bottom target stays, so there is one to return to.
    if (m_targets.size() <= 1) {
        logError("Renderer: popRenderTarget without a pushed target");
        return;
    }
    // Draws what was meant for the inner target while that is still bound and on top of the stack.
    flush();
    m_targets.pop_back();
    const Target& target = m_targets.back();
    const GLScope timed(*this);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(target.pixels.width), static_cast<GLsizei>(target.pixels.height));
    if (!m_savedScissors.empty()) {
        m_scissors = std::move(m_savedScissors.back());
        m_savedScissors.pop_back();
    }
    // Clips are kept in world units, so the pixel rectangle is computed again with the projection
    // and size of the restored target.
    applyScissor();
}

const Mat4& Renderer::getProjection() const
{
    // Static, because the function returns a reference and needs an object that outlives the call.
    static const Mat4 identity(1.0f);
    return m_targets.empty() ? identity : m_targets.back().projection;
}

const Rect& Renderer::getVisibleRect() const
{
    static const Rect none;
    return m_targets.empty() ? none : m_targets.back().visible;
}

bool Renderer::isVisibleInWorld(const Rect& worldRect) const
{
    // With no target there is nothing to test against, so nothing is culled.
    if (m_targets.empty())
        return true;
    if (!worldRect.intersectsRect(m_targets.back().visible))
        return false;
    // The top clip is enough: `pushScissor` has already cut it by the ones beneath, unless it was
    // asked to replace them.
    return m_scissors.empty() || worldRect.intersectsRect(m_scissors.back());
}

// --- clipping
// ---------------------------------------------------------------------------------------------------------

void Renderer::pushScissor(const Rect& worldRect, bool replace)
{
    // Quads already queued must be drawn under the clip they were submitted with.
    flush();
    Rect clip = worldRect;
    // Nested clips can only shrink: a span of 50..150 inside 0..100 becomes 50..100. With
    // `replace` the outer clip is ignored until this one is popped.
    if (!replace && !m_scissors.empty())
        clip = m_scissors.back().intersection(worldRect);
    m_scissors.push_back(clip);
    applyScissor();
}

void Renderer::popScissor()
{
    if (m_scissors.empty()) {
        logError("Renderer: popScissor without a pushed clip");
        return;
    }
    flush();
    m_scissors.pop_back();
    applyScissor();
}

void Renderer::applyScissor()
{
    // With no clip left the scissor test is switched off, so the whole target is drawable again.
    if (m_scissors.empty() || m_targets.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Target& target = m_targets.back();
    const Rect& clip = m_scissors.back();
    // World points to pixels through the target's projection.
    const glm::vec4 a = target.projection * glm::vec4(clip.getMinX(), clip.getMinY(), 0, 1);
    const glm::vec4 b = target.projection * glm::vec4(clip.getMaxX(), clip.getMaxY(), 0, 1);
    // Clip space -1..1 becomes 0..size: on a target 800 wide, -0.5 gives (0.5 / 2) * 800 = 200.
    const auto toPixelsX = [&](float ndc) { return (ndc + 1) / 2 * target.pixels.width; };
    const auto toPixelsY = [&](float ndc) { return (ndc + 1) / 2 * target.pixels.height; };
    // Edges are rounded, not the width, so clips that touch in the world share the same pixel
    // edge. Edges 10.4 and 20.6 become 10 and 21, a width of 11.
    const float x0 = std::round(toPixelsX(std::min(a.x, b.x)));
    const float x1 = std::round(toPixelsX(std::max(a.x, b.x)));
    const float y0 = std::round(toPixelsY(std::min(a.y, b.y)));
    const float y1 = std::round(toPixelsY(std::max(a.y, b.y)));
    glEnable(GL_SCISSOR_TEST);
    // GL rejects a negative size, so the width and height are held at 0 or more; 0 clips
    // everything away.
    glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(std::max(0.0f, x1 - x0)),
              static_cast<GLsizei>(std::max(0.0f, y1 - y0)));
}

// --- batching
// ---------------------------------------------------------------------------------------------------------

bool Renderer::sameState(const DrawState& state) const
{
    if (!m_hasState)
        return false;
    if (state.texture != m_state.texture || state.program != m_state.program || !(state.blend == m_state.blend))
        return false;
    // Values are compared byte by byte. Floats that are equal but stored differently, such as 0
    // and -0, count as a change and cost only an extra draw call.
    return state.uniform.size() == m_uniform.size() &&
           (m_uniform.empty() ||
            std::memcmp(state.uniform.data(), m_uniform.data(), m_uniform.size() * sizeof(float)) == 0);
}

void Renderer::setState(const DrawState& state)
{
    if (sameState(state))
        return;
    // `flush` draws with `m_state` and `m_uniform`, so it must run before they are overwritten.
    flush();
    m_state = state;
    // The values are copied because the batch is drawn later, when the caller's array may be gone.
    // `m_state.uniform` is emptied, which leaves `m_uniform` as the one place to read them.
    m_uniform.assign(state.uniform.begin(), state.uniform.end());
    m_state.uniform = {};
    m_hasState = true;
}

void Renderer::ensureRoom(size_t vertices, size_t indices)
{
    // A flush here keeps the current state, so the geometry that follows goes on with the same
    // texture, program and blending. Callers pass no more than an empty batch can hold.
    if (m_vertices.size() + vertices > kMaxBatchVertices || m_indices.size() + indices > kMaxBatchIndices)
        flush();
}

void Renderer::submitQuads(const DrawState& state, std::span<const Quad> quads, const Mat4& transform)
{
    if (quads.empty())
        return;
    setState(state);
    for (const Quad& quad : quads) {
        // Room is made for each quad in turn, so a long list is split over several draw calls.
        // This comes before `base` is read, since a flush restarts the vertex numbering at 0.
        ensureRoom(kQuadVertices, kQuadIndices);
        const auto base = static_cast<uint16_t>(m_vertices.size());
        m_vertices.push_back(transformed(quad.bl, transform));
        m_vertices.push_back(transformed(quad.br, transform));
        m_vertices.push_back(transformed(quad.tl, transform));
        m_vertices.push_back(transformed(quad.tr, transform));
        // Two triangles share the edge from bottom right to top left and wind the same way. With
        // `base` at 8 they are 8, 9, 10 and 11, 10, 9.
        const uint16_t indices[] = {base,
                                    static_cast<uint16_t>(base + 1),
                                    static_cast<uint16_t>(base + 2),
                                    static_cast<uint16_t>(base + 3),
                                    static_cast<uint16_t>(base + 2),
                                    static_cast<uint16_t>(base + 1)};
        m_indices.insert(m_indices.end(), std::begin(indices), std::end(indices));
        ++m_stats.quads;
    }
}

void Renderer::submitTriangles(const DrawState& state, std::span<const Vertex> vertices,
                               std::span<const uint16_t> indices, const Mat4& transform)
{
    if (vertices.empty() || indices.empty())
        return;
    // Triangles are not split over batches as quads are, so a mesh too large for an empty batch is
    // refused.
    if (vertices.size() > kMaxBatchVertices || indices.size() > kMaxBatchIndices) {
        logError("Renderer: {} vertices in one submission is more than a batch holds", vertices.size());
        return;
    }
    // Checked before anything is queued: a bad mesh leaves the batch untouched, and no index can
    // reach into a neighbour's vertices.
    for (uint16_t index : indices) {
        if (index >= vertices.size()) {
            logError("Renderer: triangle index {} past {} vertices", index, vertices.size());
            return;
        }
    }
    setState(state);
    // May flush, so it must come before `base`. Indices count from the mesh's own first vertex and
    // are shifted: with 8 vertices queued, index 2 becomes 10.
    ensureRoom(vertices.size(), indices.size());
    const auto base = static_cast<uint16_t>(m_vertices.size());
    for (const Vertex& v : vertices)
        m_vertices.push_back(transformed(v, transform));
    for (uint16_t index : indices)
        m_indices.push_back(static_cast<uint16_t>(base + index));
}

void Renderer::addCustomCommand(const std::function<void()>& command)
{
    // The command runs at once, not at the end of the frame, so earlier geometry is drawn first to
    // keep the order. An empty command still flushes and resets the cached state.
    flush();
    if (command) {
        const GLScope timed(*this);
        command();
    }
    // The command may have bound anything.
    invalidateState();
    // Makes the next submission set its state again, even if it equals the previous one.
    m_hasState = false;
}

void Renderer::flush()
{
    // Also the path for an empty batch, so callers can flush freely without causing a draw call.
    if (m_indices.empty() || !m_initialised) {
        m_vertices.clear();
        m_indices.clear();
        return;
    }
    GLProgram* program =
        m_state.program ? m_state.program : ShaderCache::getInstance().getProgram(ShaderCache::kPositionTextureColor);
    Texture2D* texture = m_state.texture ? m_state.texture : m_white.get();
    if (!program || !texture) {
        m_vertices.clear();
        m_indices.clear();
        return;
    }
    const GLScope timed(*this);
    if (!m_glStateKnown || m_boundProgram != program->getProgram()) {
        glUseProgram(program->getProgram());
        m_boundProgram = program->getProgram();
    }
    // Sent on each flush, because uniforms belong to the program and the target may have changed
    // since its last use. No model matrix is needed, as vertices are already in world space.
    glUniformMatrix4fv(program->getProjectionLocation(), 1, GL_FALSE, &getProjection()[0][0]);
    if (program->getTextureLocation() >= 0)
        glUniform1i(program->getTextureLocation(), 0);
    // The program's declared float count picks the call: 16 for a matrix, 4 for a vector, 1 for a
    // single value. Other counts, or too few values, send nothing and the program keeps its
    // earlier value.
    if (program->getCustomLocation() >= 0 && !m_uniform.empty()) {
        const int count = program->getCustomFloatCount();
        if (count == 16 && m_uniform.size() >= 16)
            glUniformMatrix4fv(program->getCustomLocation(), 1, GL_FALSE, m_uniform.data());
        else if (count == 1)
            glUniform1f(program->getCustomLocation(), m_uniform[0]);
        else if (count == 4 && m_uniform.size() >= 4)
            glUniform4fv(program->getCustomLocation(), 1, m_uniform.data());
    }
    if (!m_glStateKnown || m_boundTexture != texture->getName()) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture->getName());
        m_boundTexture = texture->getName();
    }
    if (!m_glStateKnown || !(m_boundBlend == m_state.blend)) {
        glEnable(GL_BLEND);
        glBlendFunc(m_state.blend.src, m_state.blend.dst);
        m_boundBlend = m_state.blend;
    }
    // Comes after the other cache tests because it sets the flag they read. The vertex buffer must
    // be bound before the attribute pointers, which record the buffer bound at that moment. Colour
    // bytes are normalised, so 255 reaches the shader as 1.
    if (!m_glStateKnown) {
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
        glEnableVertexAttribArray(GLProgram::kAttribPosition);
        glEnableVertexAttribArray(GLProgram::kAttribColor);
        glEnableVertexAttribArray(GLProgram::kAttribTexCoord);
        glVertexAttribPointer(GLProgram::kAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              attributeOffset(offsetof(Vertex, position)));
        glVertexAttribPointer(GLProgram::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              attributeOffset(offsetof(Vertex, color)));
        glVertexAttribPointer(GLProgram::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              attributeOffset(offsetof(Vertex, texCoord)));
        m_glStateKnown = true;
    }
    // The whole store is replaced on each flush, so the driver need not wait for an earlier draw
    // that still reads the old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_indices.size() * sizeof(uint16_t)),
                 m_indices.data(), GL_STREAM_DRAW);
    // With an index buffer bound, the null pointer means offset 0 in that buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_indices.size()), GL_UNSIGNED_SHORT, nullptr);
    ++m_stats.drawCalls;
    m_stats.vertices += static_cast<uint32_t>(m_vertices.size());
    // Clearing keeps the capacity reserved in `init`, so the next batch fills the same memory.
    m_vertices.clear();
    m_indices.clear();
}

} // namespace engine
