// Labels in a steady frame: a label whose text, font and box stay the same is not drawn into its texture again, and
// drawing it allocates nothing; a label whose text changes each frame costs one rasterisation a frame, no more.
#include "Report.h"

#include "engine/base/Clock.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelTTF.h"
#include "engine/text/TextRenderer.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

// --- counting allocations
// ---------------------------------------------------------------------------------------------

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
} // namespace

void* operator new(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using namespace engine;

constexpr int kWidth = 640;
constexpr int kHeight = 852;
constexpr int kLabels = 300;
constexpr int kColumns = 3;
constexpr int kFrames = 120;
constexpr int kWarmUpFrames = 5;

const char* const kTexts[] = {"Farm Lv.12",   "Barracks",   "Кузница", "兵营 Lv.3",
                              "بناء المزرعة", "농장",       "สร้าง",    "[color=ffff0000]-1,200[/color]",
                              "12:45:09",     "Ravenmoor ⚔️"};

class BenchView : public GLView {
public:
    explicit BenchView(SDL_Window* window) : m_window(window) {}
    Size getFrameSize() const override { return Size(kWidth, kHeight); }
    void swapBuffers() override { SDL_GL_SwapWindow(m_window); }
    void setIMEKeyboardState(bool) override {}
    void setClipboardText(const std::string&) override {}
    std::string getClipboardText() const override { return {}; }

private:
    SDL_Window* m_window = nullptr;
};

struct Run {
    double msPerFrame = 0;
    uint64_t rasters = 0;
    long allocations = 0;
    uint32_t drawCalls = 0;
};

/// Runs the frames; `change` may touch the scene before each one.
template <class Change>
Run runFrames(Change&& change, bool countAllocations)
{
    Director& director = Director::getInstance();
    const uint64_t before = textRasterCount();
    g_allocations = 0;
    g_counting = countAllocations;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
        change(f);
        director.mainLoop();
        glFinish();
    }
    const auto end = std::chrono::steady_clock::now();
    g_counting = false;
    Run run;
    run.msPerFrame = std::chrono::duration<double>(end - start).count() * 1000 / kFrames;
    run.rasters = textRasterCount() - before;
    run.allocations = g_allocations;
    run.drawCalls = director.getRenderer()->getLastFrameStats().drawCalls;
    return run;
}

} // namespace

int main()
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_labels: no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bench_labels: no GL ES 2 context: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    Clock::set(std::make_unique<SteppedClock>());
    BenchView view(window);
    Director& director = Director::getInstance();
    director.setOpenGLView(&view);

    Scene* scene = Scene::create();
    director.runWithScene(scene);
    for (int f = 0; f < kWarmUpFrames; ++f)
        director.mainLoop();
    // The baseline: the same frames with nothing in the scene.
    const Run empty = runFrames([](int) {}, false);
    std::vector<LabelTTF*> labels;
    for (int i = 0; i < kLabels; ++i) {
        LabelTTF* label = LabelTTF::create(kTexts[i % std::size(kTexts)], "", 18);
        label->setPosition(Vec2(float(110 + (i % kColumns) * 210), float(10 + (i / kColumns) * 8 % (kHeight - 20))));
        scene->addChild(label);
        labels.push_back(label);
    }
    for (int f = 0; f < kWarmUpFrames; ++f)
        director.mainLoop();

    std::printf("%d system-font labels, %d frames, %d x %d\n", kLabels, kFrames, kWidth, kHeight);
    const Run steady = runFrames([](int) {}, true);
    std::printf("  unchanged:       %7.2f ms a frame, %u draw calls, %llu rasterisations, %ld heap allocations\n",
                steady.msPerFrame, steady.drawCalls, static_cast<unsigned long long>(steady.rasters),
                steady.allocations);
    // The same text set again, and the labels moved: neither draws the pixels again.
    const Run moved = runFrames(
        [&](int f) {
            for (size_t i = 0; i < labels.size(); ++i) {
                labels[i]->setString(kTexts[i % std::size(kTexts)]);
                labels[i]->setPositionY(labels[i]->getPositionY() + (f % 2 ? 1.f : -1.f));
            }
        },
        false);
    std::printf("  moved, same text: %6.2f ms a frame, %llu rasterisations\n", moved.msPerFrame,
                static_cast<unsigned long long>(moved.rasters));
    char clock[16] = {};
    const Run ticking = runFrames(
        [&](int f) {
            std::snprintf(clock, sizeof clock, "00:%02d:%02d", f / 60, f % 60);
            labels.front()->setString(clock);
        },
        false);
    std::printf("  one clock ticking: %5.2f ms a frame, %llu rasterisations\n", ticking.msPerFrame,
                static_cast<unsigned long long>(ticking.rasters));

    using bench::row;
    using bench::Target;
    row("labels: 300 unchanged, frame", steady.msPerFrame, "ms", Target::none(), empty.msPerFrame);
    row("labels: unchanged ones rendered again", double(steady.rasters + moved.rasters), "", Target::exactly(0),
        double(ticking.rasters));
    row("labels: one ticking clock, rasterisations", double(ticking.rasters), "", Target::exactly(kFrames));
    row("labels: heap allocations in a steady frame", double(steady.allocations), "", Target::exactly(0));
    const bool ok = bench::misses() == 0;

    director.setOpenGLView(nullptr);
    Director::destroyInstance();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return ok ? 0 : 1;
}
