// The veteran's city at 640 x 1136, the whole game headless on the built-in sandbox in stepped time: draw calls, the
// CPU side of a frame (updates, actions, visit and batching) apart from GL, the whole frame under software GL, and
// the resident memory, then an hour of game time to see that memory stays flat.
//
// GL is kept apart as FrameMeasure.h describes.
#include "FrameMeasure.h"
#include "GameRun.h"

#include "host/Driver.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace bench;

namespace fs = std::filesystem;
using Seconds = std::chrono::duration<double>;

// The promises.
constexpr unsigned kMaxDrawCalls = 150;
constexpr double kMaxCpuSeconds = kFrameSeconds / 10;
constexpr double kMaxFrameSeconds = kFrameSeconds;
constexpr double kMaxResidentMB = 400;
/// Flat: from the tenth game minute, when caches have filled, to the end of the hour, resident memory grows by no
/// more than this (a leak of 1.4 KB a game second would pass it).
constexpr double kMaxHourGrowthMB = 5;

constexpr double kCitySeconds = 60;
/// The sheets arrive and the citizens set off.
constexpr double kSettleSeconds = 10;
constexpr int kWarmUpFrames = 48;
constexpr int kMeasuredFrames = 480;
/// The gate counts the draw calls only: a second of frames shows them.
constexpr int kGateMeasuredFrames = 48;
constexpr int kHourSeconds = 3600;
constexpr int kFramesPerSecond = 48;
constexpr int kSampleEverySeconds = 60;
constexpr int kBaselineMinute = 10;
/// Pinches in, each shrinking the view by a tenth, until the camera's bound holds it.
constexpr int kZoomOutPinches = 20;
constexpr float kZoomOutFactor = 0.9f;

/// Draws and times a few hundred frames of what is on the screen, prints the figures and states the frame's rows
/// against those of an empty scene.
void measureView(host::Driver& driver, const char* view, const FrameSamples& empty, const std::string& shotPath)
{
    for (int f = 0; f < kWarmUpFrames; ++f)
        timeFrame(driver);
    FrameSamples frames;
    const int measured = gateRun() ? kGateMeasuredFrames : kMeasuredFrames;
    for (int f = 0; f < measured && !driver.isEnded(); ++f)
        frames.measure(driver);
    const Spread calls = spreadOf(frames.drawCalls);
    const Spread cpuSpread = spreadOf(frames.cpu);
    const Spread wholeSpread = spreadOf(frames.whole);
    const size_t nodes = driver.scene() ? countNodes(driver.scene()) : 0;
    std::printf("the city %s: %zu frames measured; %zu nodes in the scene; %.0f quads a frame (median)\n", view,
                frames.size(), nodes, spreadOf(frames.quads).median);
    std::printf("  %-28s median %4.0f  max %4.0f   (target: <= %u)\n", "draw calls", calls.median, calls.max,
                kMaxDrawCalls);
    printMs("CPU (all but GL)", cpuSpread, kMaxCpuSeconds);
    printMs("  of which updates", spreadOf(frames.update), 0);
    printMs("  of which visit, batching", spreadOf(frames.draw), 0);
    printMs("GL (calls and glFinish)", spreadOf(frames.gl), 0);
    printMs("whole frame", wholeSpread, kMaxFrameSeconds);
    if (!shotPath.empty()) {
        std::string why;
        if (!driver.saveScreenshot(shotPath, &why))
            std::printf("  note: %s\n", why.c_str());
    }
    const std::string city = std::string("city ") + view + ": ";
    const bool any = !frames.empty();
    row(city + "draw calls (max)", any ? calls.max : NAN, "", Target::atMost(kMaxDrawCalls),
        spreadOf(empty.drawCalls).max);
    row(city + "update + build (p95)", any ? cpuSpread.high * kMsPerSecond : NAN, "ms",
        Target::atMost(kMaxCpuSeconds * kMsPerSecond), spreadOf(empty.cpu).high * kMsPerSecond);
    row(city + "whole frame (p95)", any ? wholeSpread.high * kMsPerSecond : NAN, "ms",
        Target::atMost(kMaxFrameSeconds * kMsPerSecond), spreadOf(empty.whole).high * kMsPerSecond);
}

/// "city.png" -> "city-zoomed-out.png"; empty stays empty.
std::string zoomedShotPath(const std::string& shotPath)
{
    if (shotPath.empty())
        return {};
    const fs::path path(shotPath);
    return (path.parent_path() / (path.stem().string() + "-zoomed-out" + path.extension().string())).string();
}

} // namespace

int main(int argc, char** argv)
{
    readGateFlag(argc, argv);
    // An optional picture of the measured city, to see what was measured.
    const std::string shotPath = argc > 1 ? argv[1] : "";
    const GameRun run("city");
    int status = 0;
    {
        host::Driver driver(run.options());
        if (!run.start(driver)) {
            return 1;
        }
        engine::Director& director = engine::Director::getInstance();
        engine::Renderer* renderer = director.getRenderer();
        // The game loaded, nobody signed in yet: what the city's memory is compared with.
        const double residentAtStart = residentMB();

        std::printf("the veteran's city, %d x %d, stepped time at 1/48 s, software GL\n", kScreenWidth, kScreenHeight);
        const bool signedIn = GameRun::signIn(driver);
        const bool cityUp = signedIn && driver.waitFor("MainCityScene", kCitySeconds);
        check("the city scene is up", cityUp);
        driver.wait(kSettleSeconds);

        // --- a few hundred drawn frames: the city as it opens, then zoomed out as far as it goes
        setTiming(true);
        const FrameSamples empty = emptySceneFrames(driver, gateRun() ? kGateMeasuredFrames : kMeasuredFrames);
        printMs("an empty scene's frame", spreadOf(empty.whole), 0);
        measureView(driver, "as it opens", empty, shotPath);
        const engine::Size screen = driver.screenSize();
        for (int i = 0; i < kZoomOutPinches; ++i)
            driver.pinch(engine::Vec2(screen.width / 2, screen.height / 2), kZoomOutFactor);
        measureView(driver, "zoomed out", empty, zoomedShotPath(shotPath));
        const double residentAtCity = residentMB();

        // --- an hour of game time: each second one frame is drawn, the rest only update
        renderer->setTimingGL(false);
        director.setFrameTiming(false);
        std::printf("an hour of stepped time, one frame drawn a second; resident memory each game minute:\n ");
        const auto hourStart = std::chrono::steady_clock::now();
        std::vector<double> samples{residentAtCity};
        for (int second = 1; second <= kHourSeconds && !driver.isEnded(); ++second) {
            for (int f = 0; f < kFramesPerSecond; ++f) {
                director.setDrawingEnabled(f == 0);
                driver.frame();
            }
            glFinish();
            if (second % kSampleEverySeconds == 0) {
                samples.push_back(residentMB());
                std::printf(" %.1f", samples.back());
                std::fflush(stdout);
            }
        }
        director.setDrawingEnabled(false);
        std::printf("\n");
        const double peak = *std::max_element(samples.begin(), samples.end());
        const bool fullHour = samples.size() == size_t(kHourSeconds / kSampleEverySeconds) + 1;
        const double baseline = fullHour ? samples[kBaselineMinute] : samples.front();
        const double growth = samples.back() - baseline;
        std::printf("  %-28s %6.1f MB   (target: <= %.0f MB)\n", "peak resident", peak, kMaxResidentMB);
        std::printf("  %-28s %+6.1f MB  (minute %d to 60; target: <= %.0f MB)\n", "growth", growth, kBaselineMinute,
                    kMaxHourGrowthMB);
        std::printf("  the hour took %.0f s of real time\n",
                    Seconds(std::chrono::steady_clock::now() - hourStart).count());
        check("the city is still up after an hour", driver.find("MainCityScene") != nullptr);
        row("city: peak resident memory over an hour", peak, "MB", Target::atMost(kMaxResidentMB), residentAtStart);
        row("city: resident growth, minute 10 to 60", fullHour ? growth : NAN, "MB", Target::atMost(kMaxHourGrowthMB));

        status = GameRun::finish(driver);
    }
    return status;
}
