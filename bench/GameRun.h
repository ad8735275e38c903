// The whole game for a benchmark: headless on the built-in sandbox in stepped time, with the veteran's data at
// 640 x 1136, in a profile of its own that goes when the run ends.
#pragma once

#include "Report.h"

#include "host/Driver.h"
#include "host/Options.h"

#include "engine/base/Log.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 1136;
/// A stepped frame.
inline constexpr double kFrameSeconds = 1.0 / 48;
/// How long the veteran's sign-in may take, on a busy machine too.
inline constexpr double kSignInSeconds = 120;

class GameRun {
public:
    /// A fresh profile for the benchmark `bench_NAME`; the game's chatter would bury the figures, so that only its
    /// errors show.
    explicit GameRun(std::string name)
        : m_name(std::move(name)), m_profile(std::filesystem::temp_directory_path() /
                                             ("ravenmoor-bench-" + m_name + "-" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(m_profile);
        std::filesystem::create_directories(m_profile);
        engine::setLogLevel(engine::LogLevel::Error);
    }
    ~GameRun()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_profile, ec);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// The veteran at 640 x 1136, headless, on the content of this program's build.
    host::Options options() const
    {
        host::Options options;
        options.headless = true;
        options.width = kScreenWidth;
        options.height = kScreenHeight;
        options.start = "veteran";
        options.player = "Veteran";
        options.profileDir = (m_profile / "profile").string();
        options.contentDir = (buildDir() / "content").string();
        return options;
    }

    /// Starts the game; false, once it has said why, when it does not start.
    bool start(host::Driver& driver) const
    {
        if (driver.start())
            return true;
        std::fprintf(stderr, "bench_%s: the game did not start: %s\n", m_name.c_str(), driver.error().c_str());
        return false;
    }

    /// Whether the veteran is signed in, past the loading screen and with the HUD up, in time.
    static bool signIn(host::Driver& driver)
    {
        return driver.runUntil(
            [&] { return driver.find("RVLoadScene") == nullptr && driver.find("UIMainScence") != nullptr; },
            kSignInSeconds);
    }

    /// Notes what went wrong in the game, and answers the benchmark's exit status.
    static int finish(const host::Driver& driver)
    {
        for (const std::string& problem : driver.problems())
            std::printf("  note: %s\n", problem.c_str());
        return misses() == 0 ? 0 : 1;
    }

private:
    /// build/<preset>, which holds this program in bench/.
    static std::filesystem::path buildDir()
    {
        std::error_code ec;
        return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
    }

    std::string m_name;
    std::filesystem::path m_profile;
};

} // namespace bench
