// The building, troop and tutorial windows at 640 x 1136, the whole game headless on the built-in sandbox in stepped
// time with the veteran's data: how long each takes to open once its sheets are loaded.
//
// Each window is brought up as its gallery entry brings it (the same records, the same sheets), once to load what it
// needs and then over repeated openings. An opening is the window's creation and its adding to the screen, with the
// frame that follows (updates, visit, draw and a glFinish, as a tap inside a frame would have it); the next frame is
// timed apart. Both should fit one frame of 1/48 s.
//
// How the creation is kept apart: the entry clears the screen with frames of its own, creates and adds the window,
// then runs frames until it shows and settles. Each frame marks when its updates begin and how long the loop before
// it took; the creation is the one long gap between loops, and the two loops after it are its frames. Frames that
// the entry does not run itself are run and timed here, with a glFinish.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/Options.h"
#include "host/gallery/PopupStage.h"

#include "controller/scene/PopupWindowManager.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <GLES2/gl2.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int kWidth = 640;
constexpr int kHeight = 1136;
constexpr double kFrameSeconds = 1.0 / 48;

constexpr double kSignInSeconds = 120;
constexpr double kCitySeconds = 60;
constexpr double kSettleSeconds = 3;
/// Openings timed for each window, after the one that loads its sheets.
constexpr int kOpenings = 12;
/// Frames between openings, so that what the last one left behind settles.
constexpr int kQuietFrames = 2;

/// The windows of the city's buildings, the troops and the tutorial.
const std::set<std::string> kWindows = {
    "BuildLevelUpWindow",
    "BuildListWindow",
    "BuildLevelUpQuicklyWindow",
    "BuildQueueWindow",
    "BuildNewOneWindow",
    "ConstructionMoreInfoWindow",
    "CityDefWindow",
    "ConstructionHospitalWindow",
    "HealthingView",
    "FunBuildWindow",
    "LevyWindow",
    "LevyNormalSoldierWindow",
    "LevySuperSoliderWindow",
    "LevyRewardWindow",
    "ItemStatusWindow",
    "MainCityWindow",
    "MainCityMoreWidnow",
    "MainUIQueueWindow",
    "MakingSoldierWindow",
    "MatterDealWindow",
    "MoveBuildWindow",
    "ProductionSoldiersWindow",
    "ProductTrapWindow",
    "TroopsWindow",
    "SoldierInfoWindow",
    "ShellInfoWindow",
    "FireSoldierWindow",
    "GuideWindow",
    "GuideStoryWindow",
    "NewStoryWindow",
    "BlackStoryWindow",
};

int g_failures = 0;

void promise(bool kept, const std::string& what)
{
    std::printf("  [%s] %s\n", kept ? "ok" : "FAILED", what.c_str());
    if (!kept)
        ++g_failures;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double worst(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

/// One drawn frame with its GL work finished; its length in seconds.
double timedFrame(host::Driver& driver)
{
    const auto start = Clock::now();
    driver.frame();
    glFinish();
    return Seconds(Clock::now() - start).count();
}

/// Closes every window and lets the screen settle.
void quiet(host::Driver& driver)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    for (int f = 0; f < kQuietFrames; ++f)
        timedFrame(driver);
}

struct Opening {
    bool shown = false;
    std::string why;
    /// Creating and adding the window, with any frames it needed to show.
    double create = 0;
    /// The frame after it was added.
    double first = 0;
    /// The frame after that.
    double next = 0;
};

/// Where each frame's updates began, with the length of the loop before it.
struct Mark {
    Clock::time_point at;
    double lastLoop = 0;
};
std::vector<Mark> g_marks;

void markFrames()
{
    static engine::Ref* clock = new engine::Ref();
    engine::Director::getInstance().getScheduler().schedule(
        [](float) {
            g_marks.push_back({Clock::now(), engine::Director::getInstance().getLastFrameTimes().loopSeconds});
        },
        clock, "bench-marks", 0);
}

Opening openOnce(host::Driver& driver, const host::GalleryEntry& entry)
{
    Opening opening;
    g_marks.clear();
    const auto start = Clock::now();
    opening.shown = entry.show(driver, &opening.why);
    const auto end = Clock::now();
    std::vector<Mark> marks = std::move(g_marks);
    g_marks.clear();
    // Between two frames the driver does little but deliver input; the window is made in the one long gap, after
    // the entry has cleared the screen. The loops that follow it are its first frame and the next.
    double gap = Seconds(marks.empty() ? end - start : marks.front().at - start).count();
    size_t after = 0;
    for (size_t k = 0; k + 1 < marks.size(); ++k) {
        const double g = Seconds(marks[k + 1].at - marks[k].at).count() - marks[k + 1].lastLoop;
        if (g > gap) {
            gap = g;
            after = k + 1;
        }
    }
    const double tail = marks.empty() ? 0 : Seconds(end - marks.back().at).count();
    if (!marks.empty() && tail > gap) {
        gap = tail;
        after = marks.size();
    }
    opening.create = std::max(0.0, gap);
    // The frames after it inside the entry, else frames of our own (with their GL work finished).
    opening.first = after + 1 < marks.size() ? marks[after + 1].lastLoop : timedFrame(driver);
    opening.next = after + 2 < marks.size() ? marks[after + 2].lastLoop : timedFrame(driver);
    return opening;
}

fs::path buildDir()
{
    std::error_code ec;
    // build/<preset>/bench/bench_windows
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

} // namespace

int main(int argc, char** argv)
{
    // An optional name filter: only the windows whose entry name holds it.
    const std::string filter = argc > 1 ? argv[1] : "";
    const fs::path profile = fs::temp_directory_path() / ("ravenmoor-bench-windows-" + std::to_string(getpid()));
    fs::remove_all(profile);
    fs::create_directories(profile);

    engine::setLogLevel(engine::LogLevel::Error);

    host::Options options;
    options.headless = true;
    options.width = kWidth;
    options.height = kHeight;
    options.start = "veteran";
    options.player = "Veteran";
    options.profileDir = (profile / "profile").string();
    options.contentDir = (buildDir() / "content").string();

    int status = 0;
    {
        host::Driver driver(options);
        if (!driver.start()) {
            std::fprintf(stderr, "bench_windows: the game did not start: %s\n", driver.error().c_str());
            fs::remove_all(profile);
            return 1;
        }
        engine::Director& director = engine::Director::getInstance();

        std::printf("the building, troop and tutorial windows, %d x %d, the veteran's data, software GL\n", kWidth,
                    kHeight);
        const bool signedIn = driver.runUntil(
            [&] { return driver.find("RVLoadScene") == nullptr && driver.find("UIMainScence") != nullptr; },
            kSignInSeconds);
        const bool cityUp = signedIn && driver.waitFor("MainCityScene", kCitySeconds);
        promise(cityUp, "the city scene is up");
        driver.wait(kSettleSeconds);
        director.setDrawingEnabled(true);
        director.setFrameTiming(true);
        markFrames();

        std::printf("  each window opened %d times after one that loads its sheets; ms, target %.2f ms\n", kOpenings,
                    kFrameSeconds * 1000);
        std::printf("  %-44s %15s %15s %15s\n", "", "create + add", "open", "next frame");
        std::printf("  %-44s %7s %7s %7s %7s %7s %7s\n", "window", "median", "worst", "median", "worst", "median",
                    "worst");
        std::vector<std::string> slow;
        std::set<std::string> seen;
        for (const host::GalleryEntry& entry : host::Gallery::entries()) {
            if (entry.kind != host::GalleryEntry::Kind::Window || entry.sample || !kWindows.contains(entry.className))
                continue;
            if (!filter.empty() && entry.name.find(filter) == std::string::npos)
                continue;
            seen.insert(entry.className);
            // The first opening loads the window's sheets and layouts; it is not timed.
            quiet(driver);
            Opening warm = openOnce(driver, entry);
            if (entry.close)
                entry.close(driver);
            std::vector<double> create, open, next;
            for (int i = 0; i < kOpenings && warm.shown; ++i) {
                quiet(driver);
                const Opening o = openOnce(driver, entry);
                if (entry.close)
                    entry.close(driver);
                if (!o.shown) {
                    warm = o;
                    break;
                }
                create.push_back(o.create);
                open.push_back(o.create + o.first);
                next.push_back(o.next);
            }
            if (!warm.shown) {
                std::printf("  %-44s not shown: %s\n", entry.name.c_str(), warm.why.c_str());
                promise(false, entry.name + " opens");
                continue;
            }
            const bool fits = median(open) <= kFrameSeconds && median(next) <= kFrameSeconds;
            std::printf("  %-44s %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f%s\n", entry.name.c_str(), median(create) * 1000,
                        worst(create) * 1000, median(open) * 1000, worst(open) * 1000, median(next) * 1000,
                        worst(next) * 1000, fits ? "" : "   <- over");
            if (!fits)
                slow.push_back(entry.name);
        }
        for (const std::string& name : kWindows)
            if (filter.empty() && !seen.contains(name)) {
                std::printf("  %-44s has no gallery entry to open it by\n", name.c_str());
                ++g_failures;
            }
        std::string over;
        for (const std::string& name : slow)
            over += " " + name;
        promise(slow.empty(), "each window opens, and draws its next frame, within 1/48 s (median)" +
                                  (over.empty() ? std::string() : ";" + over));

        for (const std::string& problem : driver.problems())
            std::printf("  note: %s\n", problem.c_str());
        status = g_failures == 0 ? 0 : 1;
    }
    std::error_code ec;
    fs::remove_all(profile, ec);
    return status;
}
