// The game on a new user's machine: a headless run with an empty home folder, no runtime folder and a temporary
// folder of its own plays its sounds to a silent output and leaves both folders as it found them. Whatever a sound
// server's client, a cache or a setting would put there, a new user's second run would find, and a machine that had it
// already would hide.
#include "support/Journey.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace journey {
namespace {

namespace fs = std::filesystem;

/// How long the run may take to reach the city and end, under the sanitizers on a loaded machine.
constexpr double kRunSeconds = 300;

/// The environment of this process without the variables that name a user's folders or choose a sound driver, with
/// `home` and `temporary` as the home and temporary folders.
std::vector<std::string> freshEnvironment(const fs::path& home, const fs::path& temporary)
{
    constexpr std::string_view kDropped[] = {
        "HOME=",          "TMPDIR=",         "XDG_RUNTIME_DIR=", "XDG_CONFIG_HOME=",
        "XDG_DATA_HOME=", "XDG_CACHE_HOME=", "XDG_STATE_HOME=",  "SDL_AUDIODRIVER="};
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        bool dropped = false;
        for (std::string_view name : kDropped)
            dropped = dropped || variable.starts_with(name);
        if (!dropped)
            result.emplace_back(variable);
    }
    result.push_back("HOME=" + home.string());
    result.push_back("TMPDIR=" + temporary.string());
    return result;
}

/// Runs the program with the environment, its output to `log`; its exit status, or none when it did not end in time
/// (it is then killed).
std::optional<int> run(const std::vector<std::string>& arguments, std::vector<std::string> environment,
                       const fs::path& log)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<std::string> all = arguments;
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kRunSeconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
}

/// Everything in the folder, one path a line, relative to it.
std::string contentsOf(const fs::path& folder)
{
    std::string listed;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::none, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        listed += "    " + it->path().lexically_relative(folder).string() + "\n";
    return listed;
}

std::string contentOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FreshMachine, AHeadlessRunPlaysSilentlyAndLeavesTheHomeAndTemporaryFoldersAsItFoundThem)
{
    const testing_support::ScratchFolder scratch("ravenmoor-fresh");
    ASSERT_FALSE(scratch.path().empty());
    const fs::path home = scratch.path() / "home";
    const fs::path temporary = scratch.path() / "tmp";
    const fs::path profile = scratch.path() / "profile";
    fs::create_directories(home);
    fs::create_directories(temporary);
    // The loading screen plays its music and the city its own: the sound engine opens and plays on the way.
    const fs::path script = scratch.path() / "city.txt";
    std::ofstream(script) << "wait-for m_homeBG 120\nwait 2\n";
    const fs::path build = Journey::buildDir();
    const fs::path log = scratch.path() / "game.log";

    const std::optional<int> status =
        run({(build / "host" / "ravenmoor").string(), "--headless", "--content", Journey::contentDir(), "--profile",
             profile.string(), "--start", "veteran", "--script", script.string()},
            freshEnvironment(home, temporary), log);
    const std::string output = contentOf(log);
    ASSERT_EQ(status, std::optional<int>(0)) << "the run did not reach the city and end:\n" << output;
    EXPECT_EQ(output.find("No audio device"), std::string::npos) << "the silent output did not open:\n" << output;
    EXPECT_EQ(contentsOf(home), "") << "the run left the above in the home folder";
    EXPECT_EQ(contentsOf(temporary), "") << "the run left the above in the temporary folder";
}

} // namespace
} // namespace journey
