// Labels in a steady frame: a label whose text, font and box stay the same is not drawn into its texture again, and
// drawing it allocates nothing; a label whose text changes each frame costs one rasterisation a frame, no more.
#include "CountedAllocations.h"
#include "GLWindow.h"
#include "Report.h"

#include "engine/base/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelTTF.h"
#include "engine/text/TextRenderer.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace engine;
using bench::BenchView;
using bench::GLWindow;

constexpr int kWidth = 640;
constexpr int kHeight = 852;
constexpr int kLabels = 300;
constexpr int kColumns = 3;
constexpr int kFrames = 120;
constexpr int kWarmUpFrames = 5;

// Ten texts in several scripts, one with colour markup and one with an emoji. The labels take them
// in turn, so each text is on 30 of the 300 labels.
const char* const kTexts[] = {"Farm Lv.12",   "Barracks",   "Кузница", "兵营 Lv.3",
                              "بناء المزرعة", "농장",       "สร้าง",    "[color=ffff0000]-1,200[/color]",
                              "12:45:09",     "Ravenmoor ⚔️"};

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
    // The raster count is a running total, so a run's own share is the difference between two
    // readings.
    const uint64_t before = textRasterCount();
    bench::countAllocations(countAllocations);
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
        // The change falls inside the timed span, so the cost of setting strings and positions is
        // part of the frame's figure.
        change(f);
        director.mainLoop();
        // Waits until GL has done the frame's work, so that it is timed with the frame that asked
        // for it.
        glFinish();
    }
    const auto end = std::chrono::steady_clock::now();
    const long allocations = bench::stopCountingAllocations();
    Run run;
    run.msPerFrame = std::chrono::duration<double>(end - start).count() * 1000 / kFrames;
    run.rasters = textRasterCount() - before;
    run.allocations = allocations;
    // These are the figures of the last frame only, not a sum over the run.
    run.drawCalls = director.getRenderer()->getLastFrameStats().drawCalls;
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    bench::readGateFlag(argc, argv);
    GLWindow gl;
    if (!bench::openGLWindow("bench_labels", kWidth, kHeight, gl))
        return 1;
    SDL_Window* window = gl.window;
    // The clock is in place before the director runs its first frame.
    Clock::set(std::make_unique<SteppedClock>());
    BenchView view(window, Size(kWidth, kHeight));
    Director& director = Director::getInstance();
    director.setOpenGLView(&view);

    Scene* scene = Scene::create();
    director.runWithScene(scene);
    for (int f = 0; f < kWarmUpFrames; ++f)
        director.mainLoop();
    // The baseline: the same frames with nothing in the scene; a time only.
    const Run empty = bench::gateRun() ? Run{} : runFrames([](int) {}, false);
    std::vector<LabelTTF*> labels;
    for (int i = 0; i < kLabels; ++i) {
        LabelTTF* label = LabelTTF::create(kTexts[i % std::size(kTexts)], "", 18);
        // Three columns 210 apart and rows 8 apart, so neighbouring rows overlap. The last label,
        // i = 299, is in column 2 and row 99: x = 110 + 420 = 530, y = 10 + 792 = 802. The
        // remainder by 832 would wrap from row 104 on and keeps larger counts inside the height.
        label->setPosition(Vec2(float(110 + (i % kColumns) * 210), float(10 + (i / kColumns) * 8 % (kHeight - 20))));
        scene->addChild(label);
        labels.push_back(label);
    }
    // The new labels get their first drawing here, so its rasterisations and allocations stay out
    // of the steady run.
    for (int f = 0; f < kWarmUpFrames; ++f)
        director.mainLoop();

    std::printf("%d system-font labels, %d frames, %d x %d\n", kLabels, kFrames, kWidth, kHeight);
    // The only run whose allocations are counted; the later ones change the labels from outside,
    // which may allocate by itself.
    const Run steady = runFrames([](int) {}, true);
    std::printf("  unchanged:       %7.2f ms a frame, %u draw calls, %llu rasterisations, %ld heap allocations\n",
                steady.msPerFrame, steady.drawCalls, static_cast<unsigned long long>(steady.rasters),
                steady.allocations);
    // The same text set again, and the labels moved: neither draws the pixels again.
    const Run moved = runFrames(
        [&](int f) {
            for (size_t i = 0; i < labels.size(); ++i) {
                labels[i]->setString(kTexts[i % std::size(kTexts)]);
                // Down a point on even frames and up on odd ones, so after 120 frames each label
                // is back where it began.
                labels[i]->setPositionY(labels[i]->getPositionY() + (f % 2 ? 1.f : -1.f));
            }
        },
        false);
    std::printf("  moved, same text: %6.2f ms a frame, %llu rasterisations\n", moved.msPerFrame,
                static_cast<unsigned long long>(moved.rasters));
    char clock[16] = {};
    const Run ticking = runFrames(
        [&](int f) {
            // Frames 0 to 119 give 00:00:00 to 00:01:59. No two neighbouring frames share a text,
            // so each one needs a new rasterisation.
            std::snprintf(clock, sizeof clock, "00:%02d:%02d", f / 60, f % 60);
            labels.front()->setString(clock);
        },
        false);
    std::printf("  one clock ticking: %5.2f ms a frame, %llu rasterisations\n", ticking.msPerFrame,
                static_cast<unsigned long long>(ticking.rasters));

    using bench::row;
    using bench::Target;
    row("labels: 300 unchanged, frame", steady.msPerFrame, "ms", Target::none(), empty.msPerFrame);
    // Both runs together must add nothing to the count. The ticking run's count stands beside it
    // and shows that the counter does move when a text changes.
    row("labels: unchanged ones rendered again", double(steady.rasters + moved.rasters), "", Target::exactly(0),
        double(ticking.rasters));
    // Exactly 120: fewer would mean that a new text was not rendered, more that unchanged labels
    // were rendered along with the clock.
    row("labels: one ticking clock, rasterisations", double(ticking.rasters), "", Target::exactly(kFrames));
    row("labels: heap allocations in a steady frame", double(steady.allocations), "", Target::exactly(0));
    const bool ok = bench::misses() == 0;

    // The view is a local of main, so the director lets go of it and is destroyed while the view
    // and the window still exist.
    director.setOpenGLView(nullptr);
    Director::destroyInstance();
    bench::closeGLWindow(gl);
    return ok ? 0 : 1;
}
