// The one way every whole-game benchmark times a drawn frame, with GL kept apart, and the spread of many.
//
// A frame is the driver's step (window events, posted work, the engine's loop) followed by a glFinish, so that the
// software rasteriser's queued work counts too. Its parts: the updates (the loop less its drawing), the building of
// the frame (visit and batching: the drawing less the GL calls), GL (every GL call the renderer makes, with the
// finish) and the whole (the loop and the finish). The CPU side is the loop less the renderer's GL calls. Texture
// uploads from outside the renderer (a label drawn anew) count as CPU. A figure that times only the game's thread
// can read its frames without the finish, as the game's own loop runs them.
#pragma once

#include "Report.h"

#include "host/Driver.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <GLES2/gl2.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <vector>

namespace bench {

inline double residentMB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

inline size_t countNodes(const engine::Node* node)
{
    size_t count = 1;
    for (const engine::Node* child : node->getChildren())
        count += countNodes(child);
    return count;
}

constexpr double kPercentile = 0.95;
constexpr double kMsPerSecond = 1000;

struct Spread {
    double mean = 0;
    double median = 0;
    double high = 0; // the 95th percentile
    double max = 0;
};

inline Spread spreadOf(std::vector<double> values)
{
    Spread s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    s.mean = std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
    s.median = values[values.size() / 2];
    s.high = values[std::min(values.size() - 1, size_t(double(values.size()) * kPercentile))];
    s.max = values.back();
    return s;
}

inline void printMs(const char* name, const Spread& s, double targetSeconds)
{
    std::printf("  %-28s mean %6.2f  median %6.2f  p95 %6.2f  max %6.2f ms", name, s.mean * kMsPerSecond,
                s.median * kMsPerSecond, s.high * kMsPerSecond, s.max * kMsPerSecond);
    if (targetSeconds > 0)
        std::printf("   (target: p95 <= %.2f ms)", targetSeconds * kMsPerSecond);
    std::printf("\n");
}

/// What one drawn frame cost, in seconds.
struct FrameTime {
    double cpu = 0;
    double update = 0;
    double build = 0;
    double gl = 0;
    double whole = 0;
    unsigned drawCalls = 0;
    unsigned quads = 0;
};

/// What the frame that the engine's loop just ran cost, with `finish` seconds spent waiting for GL afterwards.
inline FrameTime frameTime(double finish)
{
    engine::Director& director = engine::Director::getInstance();
    const engine::Director::FrameTimes& times = director.getLastFrameTimes();
    const engine::Renderer::Stats& stats = director.getRenderer()->getLastFrameStats();
    FrameTime t;
    t.cpu = times.loopSeconds - stats.glSeconds;
    t.update = times.loopSeconds - times.drawSeconds;
    t.build = times.drawSeconds - stats.glSeconds;
    t.gl = stats.glSeconds + finish;
    t.whole = times.loopSeconds + finish;
    t.drawCalls = stats.drawCalls;
    t.quads = stats.quads;
    return t;
}

/// Waits for GL to finish the frame that the engine's loop just ran and reads what it cost. Needs `setTiming(true)`.
inline FrameTime finishFrame()
{
    const auto finishStart = std::chrono::steady_clock::now();
    glFinish();
    return frameTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - finishStart).count());
}

/// Reads what the frame that the engine's loop just ran cost without waiting for GL, as the game's own loop goes on
/// while GL draws: GL's share is then only that of its calls, and the whole is the loop. Needs `setTiming(true)`.
inline FrameTime readFrame()
{
    return frameTime(0);
}

/// Steps one drawn frame and times it.
inline FrameTime timeFrame(host::Driver& driver)
{
    driver.frame();
    return finishFrame();
}

/// The figures of drawn frames, one entry a frame.
struct FrameSamples {
    std::vector<double> cpu, update, draw, gl, whole;
    std::vector<double> drawCalls, quads;

    void add(const FrameTime& t)
    {
        cpu.push_back(t.cpu);
        update.push_back(t.update);
        draw.push_back(t.build);
        gl.push_back(t.gl);
        whole.push_back(t.whole);
        drawCalls.push_back(t.drawCalls);
        quads.push_back(t.quads);
    }

    /// Steps one drawn frame, waits for GL to finish its work and records what the frame cost.
    void measure(host::Driver& driver) { add(timeFrame(driver)); }

    size_t size() const { return cpu.size(); }
    bool empty() const { return cpu.empty(); }
};

/// Turns on the drawing and the timing of frames and GL calls, or off again.
inline void setTiming(bool on)
{
    engine::Director& director = engine::Director::getInstance();
    director.getRenderer()->setTimingGL(on);
    director.setFrameTiming(on);
    director.setDrawingEnabled(on);
}

/// Frames of an empty scene over whatever runs, the game's updates going on beneath: the baseline that a drawn
/// frame is compared with. The scene that ran before is back afterwards.
inline FrameSamples emptySceneFrames(host::Driver& driver, int frames)
{
    constexpr int kSettleFrames = 4;
    engine::Director& director = engine::Director::getInstance();
    director.pushScene(engine::Scene::create());
    for (int f = 0; f < kSettleFrames; ++f)
        timeFrame(driver);
    FrameSamples samples;
    for (int f = 0; f < frames && !driver.isEnded(); ++f)
        samples.measure(driver);
    director.popScene();
    for (int f = 0; f < kSettleFrames; ++f)
        timeFrame(driver);
    return samples;
}

} // namespace bench
