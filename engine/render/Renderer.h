// The GL ES 2 renderer. Drawing is submitted in visit order; quads and triangles that share texture, program, custom
// uniform, blend and clip are batched into one draw call, whichever nodes they come from.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace engine {

class GLProgram;
class Texture2D;

struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

/// Four corners: bottom left, bottom right, top left, top right.
struct Quad {
    Vertex bl;
    Vertex br;
    Vertex tl;
    Vertex tr;
};

/// How a batch is drawn. Null texture means white; null program means the default textured one.
struct DrawState {
    Texture2D* texture = nullptr;
    GLProgram* program = nullptr;
    BlendFunc blend = kBlendAlphaPremultiplied;
    /// The program's custom uniform value, when it takes one. The floats must stay valid until the next flush.
    std::span<const float> uniform;
};

class Renderer {
public:
    struct Stats {
        uint32_t drawCalls = 0;
        uint32_t quads = 0;
        uint32_t vertices = 0;
        /// Nodes whose draw was skipped because they lay off screen.
        uint32_t culled = 0;
        /// Seconds spent in GL calls (clear, uploads of batches, draws, custom commands); only when timed.
        double glSeconds = 0;
    };
    /// Vertices in one batch; larger submissions flush in between.
    static constexpr size_t kMaxBatchVertices = 65532;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Creates the GL buffers; needs a current context.
    bool init();

    /// Starts a frame into the current frame buffer of `viewportPixels`, with the projection from design points.
    void beginFrame(const Mat4& projection, Size viewportPixels, const Color4F& clearColor);
    /// Flushes what is pending.
    void endFrame();

    /// Quads in local coordinates, transformed on the CPU by `transform` so that batches can span nodes.
    void submitQuads(const DrawState& state, std::span<const Quad> quads, const Mat4& transform);
    /// Indexed triangles (indices into `vertices`), transformed the same way.
    void submitTriangles(const DrawState& state, std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                         const Mat4& transform);
    /// Flushes, then runs the callback at once: for stencil, scissor, render targets or raw GL.
    void addCustomCommand(const std::function<void()>& command);
    /// Draws what is pending.
    void flush();

    /// Clips to a rectangle in world (design) points. By default the new clip is the overlap with the current one;
    /// `replace` uses the rectangle as it is. Popping restores the outer clip.
    void pushScissor(const Rect& worldRect, bool replace = false);
    void popScissor();
    /// The current clip in world points, when there is one.
    const Rect* currentScissor() const { return m_scissors.empty() ? nullptr : &m_scissors.back(); }

    /// Render targets: the frame buffer, its size in pixels and the projection to draw into it with.
    void pushRenderTarget(uint32_t framebuffer, Size pixels, const Mat4& projection);
    void popRenderTarget();
    const Mat4& getProjection() const;
    /// The visible rectangle in world points, for culling.
    const Rect& getVisibleRect() const;
    bool isVisibleInWorld(const Rect& worldRect) const;
    void countCulled() { ++m_stats.culled; }

    /// Forgets what GL state it believes is bound (after raw GL calls outside a custom command).
    void invalidateState();
    /// One white texel: what untextured drawing samples.
    Texture2D* getWhiteTexture() const;

    const Stats& getStats() const { return m_stats; }
    /// The counters of the last finished frame.
    const Stats& getLastFrameStats() const { return m_lastFrame; }
    void resetStats() { m_stats = {}; }
    /// Times the GL calls into `Stats::glSeconds`, for measuring the CPU side of a frame apart from GL. Off by
    /// default: it reads the clock twice per draw call.
    void setTimingGL(bool enabled) { m_timingGL = enabled; }
    bool isTimingGL() const { return m_timingGL; }

private:
    /// Adds the time of its scope to `glSeconds` when timing; nested scopes count once.
    class GLScope {
    public:
        explicit GLScope(Renderer& renderer);
        ~GLScope();
        GLScope(const GLScope&) = delete;
        GLScope& operator=(const GLScope&) = delete;

    private:
        Renderer& m_renderer;
        bool m_outermost = false;
        std::chrono::steady_clock::time_point m_start{};
    };

    struct Target {
        uint32_t framebuffer = 0;
        Size pixels;
        Mat4 projection{1.0f};
        Rect visible;
    };
    bool sameState(const DrawState& state) const;
    void setState(const DrawState& state);
    void applyScissor();
    void ensureRoom(size_t vertices, size_t indices);

    std::vector<Vertex> m_vertices;
    std::vector<uint16_t> m_indices;
    DrawState m_state;
    std::vector<float> m_uniform;
    bool m_hasState = false;
    std::vector<Rect> m_scissors;
    /// The clips of the targets below the current one.
    std::vector<std::vector<Rect>> m_savedScissors;
    std::vector<Target> m_targets;
    uint32_t m_vertexBuffer = 0;
    uint32_t m_indexBuffer = 0;
    Stats m_stats;
    Stats m_lastFrame;
    bool m_initialised = false;
    RefPtr<Texture2D> m_white;
    // What GL has bound, so that unchanged state is not set again.
    uint32_t m_boundProgram = 0;
    uint32_t m_boundTexture = 0;
    BlendFunc m_boundBlend;
    bool m_glStateKnown = false;
    bool m_timingGL = false;
    int m_glDepth = 0;
};

} // namespace engine
