// What the whole-game benchmarks share: the timing of drawn frames with GL kept apart, their spread, the promises
// and the resident memory.
//
// How GL is kept apart: the director times each loop and the renderer times every GL call it makes (the clear, the
// upload and draw of each batch, render targets and custom commands such as the stencil of clipping). The CPU side
// is the loop less that GL time; the whole frame is the loop plus a glFinish, so that the software rasteriser's
// queued work counts too. Texture uploads from outside the renderer (a label drawn anew) count as CPU.
#pragma once

#include "host/Driver.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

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

/// Broken promises so far; the benchmark's exit status.
inline int& failures()
{
    static int count = 0;
    return count;
}

inline void promise(bool kept, const char* what)
{
    std::printf("  [%s] %s\n", kept ? "ok" : "FAILED", what);
    if (!kept)
        ++failures();
}

inline void printMs(const char* name, const Spread& s, double targetSeconds)
{
    std::printf("  %-28s mean %6.2f  median %6.2f  p95 %6.2f  max %6.2f ms", name, s.mean * 1000, s.median * 1000,
                s.high * 1000, s.max * 1000);
    if (targetSeconds > 0)
        std::printf("   (target: p95 <= %.2f ms)", targetSeconds * 1000);
    std::printf("\n");
}

/// The figures of drawn frames, one entry a frame.
struct FrameSamples {
    std::vector<double> cpu, update, draw, gl, whole;
    std::vector<double> drawCalls, quads;

    /// Steps one drawn frame, waits for GL to finish its work and records what the frame cost.
    void measure(host::Driver& driver)
    {
        engine::Director& director = engine::Director::getInstance();
        const engine::Renderer* renderer = director.getRenderer();
        driver.frame();
        const auto finishStart = std::chrono::steady_clock::now();
        glFinish();
        const double finish = std::chrono::duration<double>(std::chrono::steady_clock::now() - finishStart).count();
        const engine::Director::FrameTimes& times = director.getLastFrameTimes();
        const engine::Renderer::Stats& stats = renderer->getLastFrameStats();
        cpu.push_back(times.loopSeconds - stats.glSeconds);
        update.push_back(times.loopSeconds - times.drawSeconds);
        draw.push_back(times.drawSeconds - stats.glSeconds);
        gl.push_back(stats.glSeconds + finish);
        whole.push_back(times.loopSeconds + finish);
        drawCalls.push_back(stats.drawCalls);
        quads.push_back(stats.quads);
    }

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

} // namespace bench
