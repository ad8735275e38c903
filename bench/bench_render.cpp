// The renderer against a bare GL loop and SDL's own renderer, drawing the same moving quads of one sheet; and the
// promises of a steady frame: one draw call, no heap allocation, nothing drawn off screen.
#include "CountedAllocations.h"
#include "GLWindow.h"
#include "Report.h"

#include "engine/base/Clock.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace engine;
using bench::BenchView;
using bench::GLWindow;

constexpr int kWidth = 640;
constexpr int kHeight = 852;
constexpr int kSprites = 5000;
constexpr int kFrames = 120;
constexpr int kWarmUpFrames = 10;
constexpr int kSheetSize = 64;
constexpr int kCell = 16;
constexpr float kSpeed = 90; // points per second
// The engine may take a quarter longer than the bare loop: against 4 ms a frame it is allowed 5
// ms.
constexpr double kAllowedRatioToBareGL = 1.25;

using Seconds = std::chrono::duration<double>;

/// Where sprite `i` is at frame `f`: the same path for every contender.
Vec2 pathOf(int i, int f)
{
    // The phase differs from sprite to sprite, so they do not sway in step.
    const float phase = float(i) * 0.37f;
    const float t = float(f) / 60.0f;
    // Moves right at 90 points a second and wraps at the right edge. Sprite 91 starts at 637; at
    // frame 60 it has reached 727, which becomes 87.
    const float x = std::fmod(float(i * 7 % kWidth) + kSpeed * t, float(kWidth));
    // The sway of 20 points can carry a sprite past the top or bottom edge: one based at y = 0 may
    // have its centre at -20.
    const float y = float(i * 13 % kHeight) + 20 * std::sin(phase + t * 3);
    return {x, y};
}

/// Four 16 x 16 cells of four colours, with soft edges so that blending matters.
Image sheetImage()
{
    std::vector<uint8_t> rgba(size_t(kSheetSize) * kSheetSize * 4);
    for (int y = 0; y < kSheetSize; ++y) {
        for (int x = 0; x < kSheetSize; ++x) {
            // Cells are numbered row by row, four to a row: pixel x = 40, y = 20 lies in cell 1 *
            // 4 + 2 = 6, whose colour is 222, 34, 177.
            const int cell = (y / kCell) * 4 + x / kCell;
            uint8_t* p = &rgba[(size_t(y) * kSheetSize + size_t(x)) * 4];
            p[0] = static_cast<uint8_t>(cell * 37 % 256);
            p[1] = static_cast<uint8_t>(cell * 91 % 256);
            // The highest cell is 15, which gives 255 - 195 = 60, so the value never goes below
            // zero.
            p[2] = static_cast<uint8_t>(255 - cell * 13);
            // The first row and first column of each cell are half transparent; the other pixels
            // are opaque.
            const bool edge = x % kCell == 0 || y % kCell == 0;
            p[3] = edge ? 128 : 255;
        }
    }
    return Image(kSheetSize, kSheetSize, std::move(rgba));
}

// Zero milliseconds stands for a contender that did not run; main tests for it before comparing.
struct Result {
    double msPerFrame = 0;
    uint32_t drawCalls = 0;
};

// --- the engine
// -------------------------------------------------------------------------------------------------------

class Mover : public Creatable<Mover, Node> {
public:
    std::vector<Sprite*> sprites;
    int frame = 0;
    void update(float) override
    {
        // Counts up before placing, so the first update puts the sprites at frame 1. A sprite's
        // index in the list is the `i` of its path, as in the other two loops.
        ++frame;
        for (size_t i = 0; i < sprites.size(); ++i)
            sprites[i]->setPosition(pathOf(static_cast<int>(i), frame));
    }
};

// Times the steady frames first, then draws one more with half the sprites moved away to read the
// culling figures. It destroys the director before returning, so all the statistics are copied out
// before that.
Result runEngine(Texture2D* sheet, long& steadyAllocations, uint32_t& culled, uint32_t& drawn)
{
    Director& director = Director::getInstance();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    Mover* mover = Mover::create();
    scene->addChild(mover);
    for (int i = 0; i < kSprites; ++i) {
        const int cell = i % 16;
        // Cell 6 is cut out at x = 6 % 4 * 16 = 32, y = 6 / 4 * 16 = 16. All the frames share the
        // one sheet, which is what lets the sprites go out in a single draw call.
        SpriteFrame* frame =
            SpriteFrame::create(sheet, Rect(float(cell % 4 * kCell), float(cell / 4 * kCell), kCell, kCell));
        Sprite* sprite = Sprite::create(frame);
        mover->addChild(sprite);
        mover->sprites.push_back(sprite);
    }
    mover->scheduleUpdate();
    // First-time costs are spent here, before the clock and the allocation counter start.
    for (int f = 0; f < kWarmUpFrames; ++f)
        director.mainLoop();

    bench::countAllocations(true);
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
        director.mainLoop();
        // Without this the loop could end with GL work still queued, and its time would be lost
        // from the figure.
        glFinish();
    }
    const auto end = std::chrono::steady_clock::now();
    steadyAllocations = bench::stopCountingAllocations();

    Result result;
    result.msPerFrame = Seconds(end - start).count() * 1000 / kFrames;
    // Read before the next main loop, which replaces the last frame's statistics.
    result.drawCalls = director.getRenderer()->getLastFrameStats().drawCalls;

    // Half the sprites moved far off screen: they are culled, not drawn.
    for (int i = 0; i < kSprites; i += 2)
        mover->sprites[size_t(i)]->setPositionX(-1000);
    // Mover would otherwise put the sprites back on their paths in the next frame and undo the
    // move.
    mover->unscheduleUpdate();
    director.mainLoop();
    culled = director.getRenderer()->getLastFrameStats().culled;
    // Each sprite is one quad and nothing else is in the scene, so the quads are the sprites
    // drawn.
    drawn = director.getRenderer()->getLastFrameStats().quads;
    Director::destroyInstance();
    return result;
}

// --- a bare GL loop
// ---------------------------------------------------------------------------------------------------

Result runBareGL(Texture2D* sheet, SDL_Window* window)
{
    GLProgram* program = ShaderCache::getInstance().getProgram(ShaderCache::kPositionTextureColor);
    // One unit is one pixel and y grows upwards, which matches the coordinates of pathOf.
    const glm::mat4 projection = glm::ortho(0.0f, float(kWidth), 0.0f, float(kHeight), -1.0f, 1.0f);
    std::vector<Vertex> vertices(size_t(kSprites) * 4);
    std::vector<uint16_t> indices;
    // Two triangles a quad, sharing the diagonal: quad 1 starts at vertex 4 and gives 4, 5, 6 and
    // 7, 6, 5. The highest index is 4999 * 4 + 3 = 19999. Sixteen bits reach 16384 quads, so a
    // larger kSprites would need wider indices or several draws.
    for (int q = 0; q < kSprites; ++q) {
        const auto b = static_cast<uint16_t>(q * 4);
        for (uint16_t d : {0, 1, 2, 3, 2, 1})
            indices.push_back(static_cast<uint16_t>(b + d));
    }
    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    // The indices never change, so they are uploaded once; the vertices go up anew in each frame.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);

    const auto frameAt = [&](int f) {
        for (int i = 0; i < kSprites; ++i) {
            // pathOf gives the centre; taking off half a cell gives the lower left corner.
            const Vec2 p = pathOf(i, f) - Vec2(kCell / 2.0f, kCell / 2.0f);
            const int cell = i % 16;
            // Texture coordinates run from 0 to 1 over the sheet. Cell 6 spans u from 32 / 64 =
            // 0.5 to 0.75 and v from 16 / 64 = 0.25 to 0.5.
            const float u0 = float(cell % 4 * kCell) / kSheetSize, u1 = u0 + float(kCell) / kSheetSize;
            const float v0 = float(cell / 4 * kCell) / kSheetSize, v1 = v0 + float(kCell) / kSheetSize;
            const Color4B c(255, 255, 255, 255);
            Vertex* v = &vertices[size_t(i) * 4];
            // The corners go bottom left, bottom right, top left, top right, the order the indices
            // rely on. Image rows count downwards and y upwards, so the bottom corners take the
            // larger v.
            v[0] = {{p.x, p.y}, c, {u0, v1}};
            v[1] = {{p.x + kCell, p.y}, c, {u1, v1}};
            v[2] = {{p.x, p.y + kCell}, c, {u0, v0}};
            v[3] = {{p.x + kCell, p.y + kCell}, c, {u1, v0}};
        }
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        // This blending adds the source colour as it is, so it expects colours already multiplied
        // by their alpha.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program->getProgram());
        glUniformMatrix4fv(program->getProjectionLocation(), 1, GL_FALSE, &projection[0][0]);
        // The sampler's 0 means texture unit 0, the one made active and bound next.
        glUniform1i(program->getTextureLocation(), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sheet->getName());
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glEnableVertexAttribArray(GLProgram::kAttribPosition);
        glEnableVertexAttribArray(GLProgram::kAttribColor);
        glEnableVertexAttribArray(GLProgram::kAttribTexCoord);
        glVertexAttribPointer(GLProgram::kAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, position)));
        // GL_TRUE scales the bytes to the range 0 to 1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(GLProgram::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
        glVertexAttribPointer(GLProgram::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, texCoord)));
        // With an element buffer bound, the null pointer is an offset of zero into that buffer.
        // The whole set goes out in this one call, as 30000 indices.
        glDrawElements(GL_TRIANGLES, kSprites * 6, GL_UNSIGNED_SHORT, nullptr);
        SDL_GL_SwapWindow(window);
        glFinish();
    };
    for (int f = 0; f < kWarmUpFrames; ++f)
        frameAt(f);
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f)
        frameAt(f);
    const auto end = std::chrono::steady_clock::now();
    glDeleteBuffers(2, buffers);
    // The draw calls are not measured here: each frame issues exactly one.
    return {Seconds(end - start).count() * 1000 / kFrames, 1};
}

// --- SDL's renderer
// ---------------------------------------------------------------------------------------------------

Result runSDLRenderer(const Image& sheet)
{
    // The same GL ES 2 as the others.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    // The window stays hidden and belongs to this function, apart from the one the other two loops
    // draw to.
    SDL_Window* window = SDL_CreateWindow("sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::printf("  SDL renderer unavailable: %s\n", SDL_GetError());
        if (window)
            SDL_DestroyWindow(window);
        // The empty result has zero milliseconds, so main leaves the comparison out and notes it.
        return {};
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSheetSize, kSheetSize);
    // The last argument is the length of a row in bytes: 64 pixels of 4 bytes, 256.
    SDL_UpdateTexture(texture, nullptr, sheet.getData().data(), kSheetSize * 4);
    // SDL's blend mode multiplies by the alpha itself, so the image's pixels go in unchanged.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const auto frameAt = [&](int f) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < kSprites; ++i) {
            const Vec2 p = pathOf(i, f);
            const int cell = i % 16;
            const SDL_Rect source{cell % 4 * kCell, cell / 4 * kCell, kCell, kCell};
            // SDL counts y downwards.
            const SDL_FRect target{p.x - kCell / 2.0f, float(kHeight) - p.y - kCell / 2.0f, kCell, kCell};
            SDL_RenderCopyF(renderer, texture, &source, &target);
        }
        SDL_RenderPresent(renderer);
        // SDL gathers its commands before handing them to GL, so they are flushed first and
        // glFinish then waits for all of them.
        SDL_RenderFlush(renderer);
        glFinish();
    };
    for (int f = 0; f < kWarmUpFrames; ++f)
        frameAt(f);
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f)
        frameAt(f);
    const auto end = std::chrono::steady_clock::now();
    // The hint is only a request, so the name of the backend that was really used is printed.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("  SDL renderer backend: %s\n", info.name);
    // Released in the reverse order of creation, as the texture belongs to the renderer and the
    // renderer to the window.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    // The zero stands for draw calls that were not counted; main does not use it.
    return {Seconds(end - start).count() * 1000 / kFrames, 0};
}

} // namespace

int main(int argc, char** argv)
{
    bench::readGateFlag(argc, argv);
    const bool gate = bench::gateRun();
    GLWindow gl;
    if (!bench::openGLWindow("bench_render", kWidth, kHeight, gl))
        return 1;
    SDL_Window* window = gl.window;
    Clock::set(std::make_unique<SteppedClock>());
    bench::note(std::string("GL: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
                reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    BenchView view(window, Size(kWidth, kHeight));
    Director::getInstance().setOpenGLView(&view);

    const Image image = sheetImage();
    RefPtr<Texture2D> sheet(new Texture2D());
    // The new texture starts with a reference of its own. Dropping it leaves the RefPtr as the
    // only owner.
    sheet->release();
    sheet->initWithImage(image);

    std::printf("%d moving sprites of one sheet, %d frames, %d x %d\n", kSprites, kFrames, kWidth, kHeight);
    // The two loops to compare with only time.
    const Result bare = gate ? Result{} : runBareGL(sheet.get(), window);
    std::printf("  bare GL loop:   %7.2f ms a frame\n", bare.msPerFrame);
    // The bare loop bound things behind the renderer's back.
    Director::getInstance().getRenderer()->invalidateState();
    long allocations = 0;
    uint32_t culled = 0;
    uint32_t drawn = 0;
    const Result engine = runEngine(sheet.get(), allocations, culled, drawn);
    std::printf("  engine:         %7.2f ms a frame, %u draw call(s)\n", engine.msPerFrame, engine.drawCalls);
    // Runs last, as it makes a window and a GL context of its own.
    const Result sdl = gate ? Result{} : runSDLRenderer(image);
    if (sdl.msPerFrame > 0)
        std::printf("  SDL renderer:   %7.2f ms a frame\n", sdl.msPerFrame);

    using bench::row;
    using bench::Target;
    std::printf("  engine / bare GL = %.2f\n", engine.msPerFrame / bare.msPerFrame);
    std::printf("  heap allocations in %d steady frames: %ld\n", kFrames, allocations);
    std::printf("  with half of them moved off screen: %u culled, %u drawn\n", culled, drawn);
    // The limit follows from the bare loop's time in this same run, so it moves with the speed of
    // the machine.
    row("render: 5,000 sprites, engine frame", engine.msPerFrame, "ms",
        Target::atMost(bare.msPerFrame * kAllowedRatioToBareGL), bare.msPerFrame);
    if (sdl.msPerFrame > 0)
        row("render: 5,000 sprites, engine against SDL's renderer", engine.msPerFrame, "ms",
            Target::atMost(sdl.msPerFrame), sdl.msPerFrame);
    else if (!gate)
        bench::note("SDL's renderer was unavailable; the engine was not compared with it");
    // A gate run has no bare loop to compare with, so NAN takes the place of its figure.
    row("render: draw calls for one sheet", engine.drawCalls, "", Target::exactly(1),
        gate ? NAN : double(bare.drawCalls));
    row("render: heap allocations in 120 steady frames", double(allocations), "", Target::exactly(0));
    // At least 2500, not exactly: the sway may also have carried some of the other half wholly
    // past the top or bottom edge.
    row("render: sprites culled with half off screen", culled, "", Target::atLeast(kSprites / 2));
    // The two counts must add up to 5000, which catches a sprite that was lost or counted twice.
    bench::check("render: every sprite either drawn or culled", culled + drawn == kSprites);
    const bool ok = bench::misses() == 0;

    Director::getInstance().setOpenGLView(nullptr);
    bench::closeGLWindow(gl);
    return ok ? 0 : 1;
}
