// The world map at 640 x 1136, the whole game headless on the built-in sandbox in stepped time: the veteran enters
// the world and pans across it with 200 marches kept in the area around the camera, while the frames between the
// pans are timed (draw calls, the CPU side of a frame apart from GL, the worst frame while areas load) and the drawn
// tiles are counted; the frame's cost is then taken with 50 to 1,000 marches to see that it grows no faster than
// the marches do; jumps across the whole map count the drawn tiles again; then fifty trips between the city
// and the world show whether memory stays flat.
//
// GL is kept apart as FrameMeasure.h describes.
#include "FrameMeasure.h"
#include "GameRun.h"

#include "host/Driver.h"

#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/MarchInfo.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace bench;

using Seconds = std::chrono::duration<double>;

// The promises.
constexpr unsigned kMaxDrawCalls = 150;
constexpr double kMaxCpuSeconds = 0.004;
constexpr double kMaxLoadingFrameSeconds = 2 * kFrameSeconds;
/// Drawn object tiles are trimmed back once they pass this many (and one frame may add a few more).
constexpr size_t kMaxCreatedTiles = 500 + 41;
/// Flat: from the tenth trip to the fiftieth, resident memory grows by no more than this.
constexpr double kMaxTripGrowthMB = 5;

constexpr double kSceneSeconds = 30;
constexpr double kSettleSeconds = 5;
constexpr int kPans = 40;
constexpr int kFramesAfterPan = 24;
constexpr int kTrips = 50;
constexpr int kBaselineTrip = 10;

// The marches kept in the area around the camera while it pans, and the counts the cost is measured at.
constexpr int kAreaMarches = 200;
constexpr int kScaleCounts[] = {50, 100, 200, 400, 700, 1000};
/// The counts that the figure and its target read from the fit: the cost added from the middle one to the top,
/// against the cost per march from the bottom one to the middle.
constexpr int kScaleBottom = 50;
constexpr int kScaleMiddle = 200;
constexpr int kScaleTop = 1000;
constexpr int kScaleWarmFrames = 48;
/// Two seconds of stepped time a visit, so that the game's once-a-second work falls on every count alike.
constexpr int kScaleFrames = 96;
constexpr int kScaleRounds = 8;
/// For a while after the pans the game's thread spends about 0.8 ms more on a frame, whatever the marches; the
/// counts are measured after this long of frames, once that is over.
constexpr double kScaleSettleSeconds = 15;
/// Cost no worse than linear: the cost per march added from 200 to 1,000 is at most this many times the cost per
/// march added from 50 to 200, give or take the noise of a frame.
constexpr double kLinearSlack = 1.5;
constexpr double kNoiseSeconds = 0.0005;
/// The area the server sends marches for: this many positions either side of the centre.
constexpr int kAreaHalfX = 16;
constexpr int kAreaHalfY = 25;
/// Jumps from the north-west corner to the south-east one.
constexpr int kMapJumps = 60;
constexpr int kFramesAfterJump = 30;
constexpr int kMapWidth = 1501;
constexpr int kMapHeight = 3001;
constexpr int kMapMargin = 20;

/// The marches the benchmark made, each a line through the area: troops of two soldier kinds, scouts and traders.
struct BenchMarches {
    std::vector<std::string> ids;
    int next = 0;

    static engine::String* text(int value) { return engine::String::create(std::to_string(value)); }

    static engine::Dictionary* soldier(int armId, int total)
    {
        auto* entry = engine::Dictionary::create();
        entry->setObject(text(armId), "armId");
        entry->setObject(text(total), "total");
        entry->setObject(text(0), "dead");
        return entry;
    }

    static int indexAt(int x, int y)
    {
        x = std::clamp(x, 2, kMapWidth - 2);
        y = std::clamp(y, 2, kMapHeight - 2);
        return x + y * kMapWidth;
    }

    /// Adds marches around the centre (a world position) until `count` of the benchmark's lie in its area.
    void fill(const engine::Vec2& centre, int count)
    {
        WorldNewManager* world = WorldNewManager::getInstance();
        GlobalPlatScene* scene = GlobalPlatScene::instance();
        const auto inArea = [&](int index) {
            return std::abs(index % kMapWidth - int(centre.x)) <= kAreaHalfX &&
                   std::abs(index / kMapWidth - int(centre.y)) <= kAreaHalfY;
        };
        std::vector<std::string> kept;
        for (const std::string& id : ids) {
            const auto found = world->marches.find(id);
            if (found == world->marches.end())
                continue;
            if (int(kept.size()) < count && (inArea(found->second.startIndex) || inArea(found->second.targetIndex))) {
                kept.push_back(id);
                continue;
            }
            if (scene)
                scene->removeMarchDisplay(found->second);
            world->marches.erase(found);
        }
        ids = kept;
        const auto now = static_cast<int>(WorldNewManager::getTime());
        auto* list = engine::Array::create();
        while (int(ids.size()) < count) {
            const int n = next++;
            // Spread over the area by a fixed pattern, so that every run draws the same.
            const int dx = (n * 7) % (2 * kAreaHalfX) - kAreaHalfX;
            const int dy = (n * 13) % (2 * kAreaHalfY) - kAreaHalfY;
            const int from = indexAt(int(centre.x) + dx, int(centre.y) + dy);
            const int to = indexAt(int(centre.x) - dy / 2, int(centre.y) + dx);
            const int kind = n % 5 == 3 ? 2 : n % 5 == 4 ? 4 : 1;
            const std::string id = "bench-" + std::to_string(n);
            auto* entry = engine::Dictionary::create();
            entry->setObject(engine::String::create(id), "uuid");
            entry->setObject(text(2), "oType");
            entry->setObject(text(kind), "mType");
            entry->setObject(text(1), "tType");
            entry->setObject(text(0), "sType");
            entry->setObject(text(from), "sp");
            entry->setObject(text(to), "dp");
            entry->setObject(text(now - 20 - n % 60), "st");
            entry->setObject(text(now + 3600), "et");
            entry->setObject(text(3680), "mt");
            auto* army = engine::Array::create();
            if (kind == 1) {
                army->addObject(soldier(n % 4, 20000 + 1000 * (n % 9)));
                army->addObject(soldier((n + 1) % 4, 8000));
            }
            entry->setObject(army, "army");
            list->addObject(entry);
            ids.push_back(id);
        }
        world->initParadeInfo(list);
    }

    void clear() { fill({0, 0}, 0); }
};

/// The processor time that this thread has had: a frame's work, whatever else the machine runs meanwhile.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

int sceneId()
{
    return SceneNewManager::getInstance()->getCurrentSceneId();
}

/// Taps through the guide pages that the first visit to the world shows.
void closeGuide(host::Driver& driver)
{
    for (int page = 0; page < 6 && driver.find("PopupGuideWindow"); ++page) {
        driver.tapAt({320, 300});
        driver.wait(3);
    }
}

/// The world or city button of the HUD, once its bar has slid back in.
bool trip(host::Driver& driver, int toScene)
{
    if (driver.find("m_switchWorldMapUI"))
        driver.tap("m_switchWorldMapUI");
    driver.wait(1);
    if (!driver.tap("m_homeBG"))
        return false;
    return driver.runUntil([&] { return sceneId() == toScene; }, kSceneSeconds);
}

/// Pans across the map, each followed by the frames that glide, load the area and draw its tiles, with the marches
/// kept in the area around the camera; the frames are held against those of `empty`.
void measurePanning(host::Driver& driver, bool entered, BenchMarches& marches, const FrameSamples& empty,
                    size_t tilesAtStart, const std::string& shotPath)
{
    FrameSamples frames;
    size_t mostTiles = 0;
    size_t mostMarches = 0;
    for (int pan = 0; pan < kPans && entered && !driver.isEnded(); ++pan) {
        // Mostly one way, now and then back, so that the camera travels far and meets drawn tiles again.
        const engine::Vec2 to = pan % 8 < 6 ? engine::Vec2(40, 200) : engine::Vec2(600, 1000);
        if (GlobalPlatScene* scene = GlobalPlatScene::instance())
            marches.fill(scene->getWinCenterTilePoint(), kAreaMarches);
        mostMarches = std::max(mostMarches, WorldNewManager::getInstance()->marches.size());
        driver.drag({320, 600}, to);
        for (int f = 0; f < kFramesAfterPan; ++f) {
            frames.measure(driver);
            if (GlobalPlatScene* scene = GlobalPlatScene::instance())
                mostTiles = std::max(mostTiles, scene->getCreatedTiles().size());
        }
    }
    const Spread calls = spreadOf(frames.drawCalls);
    const Spread cpuSpread = spreadOf(frames.cpu);
    const size_t nodes = driver.scene() ? countNodes(driver.scene()) : 0;
    engine::Vec2 reached;
    if (GlobalPlatScene* scene = GlobalPlatScene::instance())
        reached = scene->getWinCenterTilePoint();
    std::printf("panning: %d pans to (%.0f, %.0f) with %d marches in the area (%zu held at most), %zu frames "
                "measured; %zu nodes in the scene at the end\n",
                kPans, reached.x, reached.y, kAreaMarches, mostMarches, frames.size(), nodes);
    std::printf("  %-28s median %4.0f  max %4.0f   (target: <= %u)\n", "draw calls", calls.median, calls.max,
                kMaxDrawCalls);
    printMs("CPU (all but GL)", cpuSpread, kMaxCpuSeconds);
    printMs("  of which updates", spreadOf(frames.update), 0);
    printMs("  of which visit, batching", spreadOf(frames.draw), 0);
    std::printf("  %-28s %zu   (target: <= %zu)\n", "most drawn object tiles", mostTiles, kMaxCreatedTiles);
    if (!shotPath.empty()) {
        std::string why;
        if (!driver.saveScreenshot(shotPath, &why))
            std::printf("  note: %s\n", why.c_str());
    }
    const bool measured = !frames.empty();
    row("world panning: draw calls (max)", measured ? calls.max : NAN, "", Target::atMost(kMaxDrawCalls),
        spreadOf(empty.drawCalls).max);
    row("world panning: update + build (p95)", measured ? cpuSpread.high * kMsPerSecond : NAN, "ms",
        Target::atMost(kMaxCpuSeconds * kMsPerSecond), spreadOf(empty.cpu).high * kMsPerSecond);
    row("world panning: worst frame while areas load", measured ? cpuSpread.max * kMsPerSecond : NAN, "ms",
        Target::atMost(kMaxLoadingFrameSeconds * kMsPerSecond), spreadOf(empty.cpu).max * kMsPerSecond);
    row("world panning: most drawn object tiles", double(mostTiles), "", Target::atMost(double(kMaxCreatedTiles)),
        double(tilesAtStart));
}

/// A frame's cost against the marches, fitted by least squares as a + b n + c n^2: the curve that bends if a
/// march's cost grows with their number, and that reads every count's cost rather than two.
struct CostCurve {
    double a = 0;
    double b = 0;
    double c = 0;
    bool valid = false;

    double at(double n) const { return a + b * n + c * n * n; }

    static CostCurve fit(const std::vector<double>& counts, const std::vector<double>& costs)
    {
        // The normal equations, in thousands of marches so that they stay well conditioned.
        std::array<std::array<double, 4>, 3> m{};
        for (size_t i = 0; i < counts.size() && i < costs.size(); ++i) {
            const double x = counts[i] / 1000;
            const double powers[] = {1, x, x * x};
            for (int r = 0; r < 3; ++r) {
                for (int k = 0; k < 3; ++k)
                    m[r][k] += powers[r] * powers[k];
                m[r][3] += powers[r] * costs[i];
            }
        }
        CostCurve curve;
        if (counts.size() < 3)
            return curve;
        for (int col = 0; col < 3; ++col) {
            int pivot = col;
            for (int r = col + 1; r < 3; ++r)
                if (std::fabs(m[r][col]) > std::fabs(m[pivot][col]))
                    pivot = r;
            if (std::fabs(m[pivot][col]) < 1e-12)
                return curve;
            std::swap(m[col], m[pivot]);
            for (int r = 0; r < 3; ++r) {
                if (r == col)
                    continue;
                const double f = m[r][col] / m[col][col];
                for (int k = col; k < 4; ++k)
                    m[r][k] -= f * m[col][k];
            }
        }
        curve.a = m[0][3] / m[0][0];
        curve.b = m[1][3] / m[1][1] / 1000;
        curve.c = m[2][3] / m[2][2] / 1e6;
        curve.valid = true;
        return curve;
    }
};

/// The cost of a frame with more and more marches, the camera still. Every round visits every count, the rounds
/// going up and down in turn, so that a slow stretch of the machine falls on all counts alike; a count's cost is the
/// median of all its frames, and the figure and its target are read from the curve fitted through all the counts,
/// so that neither rests on the difference of two short medians. A frame's cost is the processor time that the
/// game's thread spent on its loop (its GL calls' own share with it, which grows with the sprites as the rest does):
/// on a busy machine the wall time of a long frame also holds the slices that other processes took, and those grow
/// with the frame's length, so that wall time alone bends a straight line.
///
/// The frames follow each other as in the game's own loop, without the wait for GL that the other figures take
/// after every frame. While the loop waits, the software rasteriser's threads draw on every core and take the
/// caches, so that the next frame fetches the scene's nodes and actions again from memory; the more marches, the
/// less of them survives, and the wait alone makes the cost per march grow with their number.
void measureScaling(host::Driver& driver, bool entered, BenchMarches& marches)
{
    constexpr size_t kCounts = std::size(kScaleCounts);
    std::printf("the frame's cost by the marches in the area (camera still), %d rounds of %d frames a count:\n",
                kScaleRounds, kScaleFrames);
    const auto settled = std::chrono::steady_clock::now() + Seconds(kScaleSettleSeconds);
    while (entered && !driver.isEnded() && std::chrono::steady_clock::now() < settled)
        driver.frame();
    std::array<std::vector<double>, kCounts> frames;
    std::array<std::vector<double>, kCounts> roundMedians;
    std::array<std::vector<double>, kCounts> drawCalls;
    std::array<std::vector<double>, kCounts> wall;
    for (int round = 0; round < kScaleRounds; ++round) {
        for (size_t step = 0; step < kCounts; ++step) {
            if (!entered || driver.isEnded())
                break;
            const size_t at = round % 2 == 0 ? step : kCounts - 1 - step;
            if (GlobalPlatScene* scene = GlobalPlatScene::instance())
                marches.fill(scene->getWinCenterTilePoint(), kScaleCounts[at]);
            for (int f = 0; f < kScaleWarmFrames; ++f)
                driver.frame();
            FrameSamples still;
            std::vector<double> spent;
            for (int f = 0; f < kScaleFrames; ++f) {
                const double before = threadSeconds();
                driver.frame();
                spent.push_back(threadSeconds() - before);
                still.add(readFrame());
            }
            frames[at].insert(frames[at].end(), spent.begin(), spent.end());
            wall[at].insert(wall[at].end(), still.cpu.begin(), still.cpu.end());
            roundMedians[at].push_back(spreadOf(spent).median);
            drawCalls[at].push_back(spreadOf(still.drawCalls).median);
        }
    }
    std::vector<double> counts;
    std::vector<double> costs;
    for (size_t at = 0; at < kCounts; ++at) {
        if (roundMedians[at].size() != size_t(kScaleRounds))
            break;
        const Spread spread = spreadOf(frames[at]);
        counts.push_back(kScaleCounts[at]);
        costs.push_back(spread.median);
        std::printf("  %5d marches: the thread's time median %6.3f ms, p95 %6.3f ms (wall, all but GL: median %6.3f "
                    "ms); draw calls median %4.0f; the rounds' medians:",
                    kScaleCounts[at], spread.median * kMsPerSecond, spread.high * kMsPerSecond,
                    spreadOf(wall[at]).median * kMsPerSecond, spreadOf(drawCalls[at]).median);
        for (const double cost : roundMedians[at])
            std::printf(" %.2f", cost * kMsPerSecond);
        std::printf(" ms\n");
    }
    const CostCurve curve = costs.size() == kCounts ? CostCurve::fit(counts, costs) : CostCurve{};
    if (!curve.valid) {
        check("world: the frame's cost measured at every count of marches", false);
        return;
    }
    std::printf("  fitted: %.3f ms %+.3f us a march %+.4f ns a march squared; off the fit by:", curve.a * kMsPerSecond,
                curve.b * 1e6, curve.c * 1e9);
    for (size_t i = 0; i < counts.size(); ++i)
        std::printf(" %+.3f", (costs[i] - curve.at(counts[i])) * kMsPerSecond);
    std::printf(" ms\n");
    const double low = (curve.at(kScaleMiddle) - curve.at(kScaleBottom)) / (kScaleMiddle - kScaleBottom);
    const double addedMarches = kScaleTop - kScaleMiddle;
    const double added = curve.at(kScaleTop) - curve.at(kScaleMiddle);
    std::printf("  per march added: %.2f us from %d to %d, %.2f us from %d to %d\n", low * 1e6, kScaleBottom,
                kScaleMiddle, added / addedMarches * 1e6, kScaleMiddle, kScaleTop);
    // Linear: what the marches from 200 to 1,000 add is what the first ones cost each, times their number.
    const double allowed = addedMarches * std::max(low, 0.0) * kLinearSlack + kNoiseSeconds;
    row("world: frame cost added from 200 to 1,000 marches", added * kMsPerSecond, "ms",
        Target::atMost(allowed * kMsPerSecond), addedMarches * low * kMsPerSecond);
}

/// Jumps across the whole map: the drawn tiles stay within the cap while the tile cache grows.
void measureMapJumps(host::Driver& driver, bool entered, size_t tilesAtStart)
{
    size_t mostTilesOverMap = 0;
    for (int jump = 0; jump <= kMapJumps && entered && !driver.isEnded(); ++jump) {
        GlobalPlatScene* scene = GlobalPlatScene::instance();
        if (!scene)
            break;
        const float share = float(jump) / kMapJumps;
        const engine::Vec2 target(kMapMargin + share * (kMapWidth - 2 * kMapMargin),
                                  kMapMargin + share * (kMapHeight - 2 * kMapMargin));
        scene->gotoTilePtInPlat(target, true, 0, false);
        for (int f = 0; f < kFramesAfterJump; ++f) {
            driver.frame();
            if (GlobalPlatScene* shown = GlobalPlatScene::instance())
                mostTilesOverMap = std::max(mostTilesOverMap, shown->getCreatedTiles().size());
        }
    }
    std::printf("a pan across the whole map in %d jumps: most drawn object tiles %zu (target: <= %zu); %zu tile "
                "records cached at the end\n",
                kMapJumps, mostTilesOverMap, kMaxCreatedTiles, WorldNewManager::getInstance()->tileRecords.size());
    row("world: most drawn object tiles across the map", double(mostTilesOverMap), "",
        Target::atMost(double(kMaxCreatedTiles)), double(tilesAtStart));
    if (GlobalPlatScene* scene = GlobalPlatScene::instance())
        scene->gotoTilePtInPlat(WorldNewManager::getInstance()->selfPoint, true, 0, false);
    driver.wait(kSettleSeconds);
}

/// Trips between the city and the world: resident memory stays flat.
void measureTrips(host::Driver& driver, bool entered)
{
    setTiming(false);
    std::printf("%d trips between the city and the world; resident memory after each:\n ", kTrips);
    std::vector<double> samples;
    bool allTrips = entered;
    for (int n = 0; n < kTrips && allTrips && !driver.isEnded(); ++n) {
        allTrips = trip(driver, scene_id::kCity) && trip(driver, scene_id::kWorld);
        driver.wait(2);
        samples.push_back(residentMB());
        std::printf(" %.1f", samples.back());
        std::fflush(stdout);
    }
    std::printf("\n");
    const bool full = samples.size() == size_t(kTrips);
    const double growth = full ? samples.back() - samples[kBaselineTrip - 1] : 0;
    std::printf("  %-28s %+6.1f MB  (trip %d to %d; target: <= %.0f MB)\n", "growth", growth, kBaselineTrip, kTrips,
                kMaxTripGrowthMB);
    check("world: every trip reached its scene", allTrips && full);
    row("world: resident growth, trip 10 to 50", full ? growth : NAN, "MB", Target::atMost(kMaxTripGrowthMB));
}

} // namespace

int main(int argc, char** argv)
{
    readGateFlag(argc, argv);
    // An optional picture of the map after the pans, to see what was measured.
    const std::string shotPath = argc > 1 ? argv[1] : "";
    const GameRun run("world");
    int status = 0;
    {
        host::Driver driver(run.options());
        if (!run.start(driver)) {
            return 1;
        }
        std::printf("the veteran's world map, %d x %d, stepped time at 1/48 s, software GL\n", kScreenWidth,
                    kScreenHeight);
        const bool signedIn = GameRun::signIn(driver);
        driver.wait(kSettleSeconds);
        const bool entered = signedIn && driver.tap("m_homeBG") &&
                             driver.runUntil([] { return GlobalPlatScene::instance() != nullptr; }, kSceneSeconds);
        check("the world scene is up", entered);
        driver.wait(kSettleSeconds);
        closeGuide(driver);

        // Frames are timed from here on, against those of an empty scene.
        setTiming(true);
        const FrameSamples empty = emptySceneFrames(driver, kPans * kFramesAfterPan / 4);
        printMs("an empty scene's frame", spreadOf(empty.whole), 0);
        size_t tilesAtStart = 0;
        if (GlobalPlatScene* scene = GlobalPlatScene::instance())
            tilesAtStart = scene->getCreatedTiles().size();
        BenchMarches marches;
        measurePanning(driver, entered, marches, empty, tilesAtStart, shotPath);
        // The scaling's figure is a time only.
        if (!gateRun())
            measureScaling(driver, entered, marches);
        marches.clear();
        measureMapJumps(driver, entered, tilesAtStart);
        measureTrips(driver, entered);

        status = GameRun::finish(driver);
    }
    return status;
}
