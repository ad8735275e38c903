// The desktop game asked to end by a signal, as a service manager (SIGTERM), a terminal's Ctrl+C (SIGINT) or a closed
// terminal (SIGHUP) asks: whether it plays freely, runs a script or plays at random, it ends as a player's quit does,
// in time and with exit status 0, having written its settings, the sandbox's save and the stepped clock, with no
// thread of its own left running at the exit.
#include "kills/Process.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace kills {
namespace {

namespace fs = std::filesystem;

/// How long the game may take to sign in, under the sanitizers on a loaded machine.
constexpr double kSignInSeconds = 180;
/// How long it may take to end once asked.
constexpr double kEndSeconds = 60;

fs::path buildDir()
{
    if (const char* build = std::getenv("RV_BUILD_DIR"); build && *build)
        return build;
    return RV_TEST_BUILD_DIR;
}

std::string contentOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The account that the settings name, or empty.
std::string signedInAs(const fs::path& profile)
{
    const nlohmann::json settings = nlohmann::json::parse(contentOf(profile / "UserDefault.json"), nullptr, false);
    if (!settings.is_object() || !settings.contains("game_uid") || !settings["game_uid"].is_string())
        return {};
    return settings["game_uid"].get<std::string>();
}

struct EndCase {
    const char* name;
    int signal;
    const char* signalName;
    /// What the run does besides the common options: "play", "script" or "monkey".
    const char* mode;
};

/// The case's name stands for it in the test list.
void PrintTo(const EndCase& test, std::ostream* out)
{
    *out << test.name;
}

class EndSignal : public ::testing::TestWithParam<EndCase> {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "ravenmoor-end-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_scratch = pattern;
        m_profile = m_scratch / "profile";
    }

    void TearDown() override
    {
        std::error_code ec;
        if (!HasFailure())
            fs::remove_all(m_scratch, ec);
    }

    std::vector<std::string> arguments(const std::string& mode) const
    {
        const fs::path build = buildDir();
        std::vector<std::string> all = {(build / "host" / "ravenmoor").string(),
                                        "--headless",
                                        "--content",
                                        (build / "content").string(),
                                        "--profile",
                                        m_profile.string(),
                                        "--start",
                                        "veteran"};
        if (mode == "script") {
            const fs::path script = m_scratch / "long.txt";
            std::ofstream(script) << "wait-for m_homeBG 120\nwait 86400\n";
            all.insert(all.end(), {"--script", script.string()});
        } else if (mode == "monkey") {
            all.insert(all.end(), {"--monkey", "3", "--monkey-actions", "1000000"});
        }
        return all;
    }

    fs::path m_scratch;
    fs::path m_profile;
};

TEST_P(EndSignal, EndsAsAPlayersQuitDoes)
{
    const EndCase& test = GetParam();
    Process game;
    ASSERT_TRUE(game.start(arguments(test.mode)));
    // Signed in: the settings name the account.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kSignInSeconds);
    while (signedInAs(m_profile).empty() && game.running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(game.running()) << "the game ended by itself:\n" << game.output();
    ASSERT_FALSE(signedInAs(m_profile).empty()) << "the game did not sign in:\n" << game.output();

    // Only the way out writes the stepped clock (a killed game leaves it as it was): it must be written after this.
    // The moment is a file's own time, as coarse as the clock's file time, which can lag the precise clock.
    const fs::path mark = m_scratch / "asked";
    std::ofstream(mark) << test.signalName;
    std::error_code markError;
    const fs::file_time_type asked = fs::last_write_time(mark, markError);
    ASSERT_FALSE(markError) << markError.message();
    game.sendSignal(test.signal);
    const std::optional<int> status = game.wait(kEndSeconds);
    if (!status)
        game.killHard();
    const std::string output = game.output();
    ASSERT_EQ(status, std::optional<int>(0)) << "asked by " << test.signalName << ":\n" << output;
    EXPECT_NE(output.find(fmt::format("ravenmoor: ended on {}", test.signalName)), std::string::npos) << output;
    for (const char* mark : {"still running at exit", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                             "runtime error:", "the game ended before"})
        EXPECT_EQ(output.find(mark), std::string::npos) << mark << " in:\n" << output;
    if (std::string(test.mode) == "monkey")
        EXPECT_NE(output.find("monkey: seed 3: "), std::string::npos) << output;

    EXPECT_FALSE(signedInAs(m_profile).empty()) << "the settings were not kept";
    std::error_code ec;
    const fs::file_time_type clockWritten = fs::last_write_time(m_profile / "stepped-clock", ec);
    EXPECT_TRUE(!ec && clockWritten >= asked) << "the way out did not run";
    const nlohmann::json save = nlohmann::json::parse(contentOf(m_profile / "sandbox.json"), nullptr, false);
    EXPECT_TRUE(save.is_object() && save.contains("accounts")) << "the sandbox's save was not written";
}

INSTANTIATE_TEST_SUITE_P(, EndSignal,
                         ::testing::Values(EndCase{"TermWhilePlaying", SIGTERM, "SIGTERM", "play"},
                                           EndCase{"InterruptInAScript", SIGINT, "SIGINT", "script"},
                                           EndCase{"HangUpInRandomPlay", SIGHUP, "SIGHUP", "monkey"}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kills
