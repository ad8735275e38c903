// A seed plays the same way each time, and the replay that a failure prints plays it to the same fault at the same
// action. Each run is the program itself, as the long run plays it: one game to a process, so that nothing one run
// left in memory reaches the next.
#include "support/Journey.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>

namespace journey {
namespace {

namespace fs = std::filesystem;

/// The environment variable through which the program takes a planted fault.
constexpr const char* kPlantVariable = "RV_TEST_PLANTED_FAULT";

struct Played {
    int status = -1;
    std::string output;
};

Played runShell(const std::string& command)
{
    Played run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        run.output = "cannot start: " + command;
        return run;
    }
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, read);
    run.status = pclose(pipe);
    return run;
}

std::string quoted(const std::string& text)
{
    std::string word = "'";
    for (char c : text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

std::vector<std::string> linesOf(const fs::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class MonkeyReplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() /
                   fmt::format("ravenmoor-{}-{}", ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                               std::random_device()());
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    /// Plays the seed on a fresh profile; its script goes to `script`.
    Played playSeed(uint64_t seed, long actions, const std::string& name, const std::string& plant = {})
    {
        const fs::path profile = m_folder / (name + "-profile");
        const std::string command = fmt::format(
            "{}{} --headless --content {} --start veteran --player monkey{} --monkey {} --monkey-actions {} "
            "--monkey-script {} --profile {}",
            plant.empty() ? std::string() : fmt::format("{}={} ", kPlantVariable, quoted(plant)),
            quoted((Journey::buildDir() / "host" / "ravenmoor").string()), quoted(Journey::contentDir()), seed, seed,
            actions, quoted(script(name).string()), quoted(profile.string()));
        return runShell(command);
    }
    fs::path script(const std::string& name) const { return m_folder / (name + ".txt"); }

    fs::path m_folder;
};

TEST_F(MonkeyReplay, OneSeedPlaysTheSameTwice)
{
    constexpr uint64_t kSeed = 5;
    constexpr long kActions = 250;
    const Played first = playSeed(kSeed, kActions, "first");
    const Played second = playSeed(kSeed, kActions, "second");
    EXPECT_NE(first.output.find(" 0 unsettled frames"), std::string::npos) << first.output;
    EXPECT_NE(second.output.find(" 0 unsettled frames"), std::string::npos) << second.output;

    const std::vector<std::string> one = linesOf(script("first"));
    const std::vector<std::string> two = linesOf(script("second"));
    // The header, the settle line, the actions and the screens between them.
    ASSERT_GT(one.size(), size_t(kActions));
    size_t screens = 0;
    for (size_t i = 0; i < std::max(one.size(), two.size()); ++i) {
        const std::string a = i < one.size() ? one[i] : "(no line)";
        const std::string b = i < two.size() ? two[i] : "(no line)";
        ASSERT_EQ(a, b) << "the runs parted at line " << i + 1;
        screens += a.rfind("# screen: ", 0) == 0;
    }
    // It got about: the story, the loading screen and the city at least.
    EXPECT_GE(screens, 3u);
}

TEST_F(MonkeyReplay, APlantedFaultReplaysToTheSameAction)
{
    constexpr uint64_t kSeed = 3;
    constexpr long kActions = 200;
    const std::string plant = "MainCityScene";
    const Played found = playSeed(kSeed, kActions, "found", plant);
    EXPECT_NE(found.status, 0);
    const std::string fault = fmt::format("planted fault: \"{}\" showed", plant);
    const size_t faultAt = found.output.find(fault);
    ASSERT_NE(faultAt, std::string::npos) << found.output;

    // "...; replay: COMMAND: after action N (LINE): planted fault ..."
    const size_t lineStart = found.output.rfind('\n', faultAt) + 1;
    const std::string line = found.output.substr(lineStart, faultAt - lineStart);
    const size_t replayAt = line.find("; replay: ");
    const size_t actionAt = line.rfind(": after action ");
    ASSERT_TRUE(replayAt != std::string::npos && actionAt != std::string::npos && replayAt < actionAt) << line;
    const std::string replay = line.substr(replayAt + 10, actionAt - replayAt - 10);
    const long action = std::stol(line.substr(actionAt + 15));
    ASSERT_GT(action, 0);

    // The replay makes its own profile in the temporary folder, before the game starts: this test's folder, which it
    // removes.
    const Played again = runShell(
        fmt::format("export TMPDIR={}; {}={} {}", quoted(m_folder.string()), kPlantVariable, quoted(plant), replay));
    EXPECT_NE(again.status, 0);
    EXPECT_NE(again.output.find(fmt::format("after action {} (", action)), std::string::npos)
        << "expected the fault after action " << action << ":\n"
        << again.output;
    EXPECT_NE(again.output.find(fault), std::string::npos) << again.output;
}

} // namespace
TEST_F(MonkeyReplay, AWorldWindowOpenedOverTheCityLeavesTheMapToTheGame)
{
    // A window of the map opened over the city borrows a world scene without a map; once it is closed, the player's
    // way to the map must build the game's own map, not show the borrowed one.
    const fs::path plan = m_folder / "plan.txt";
    std::ofstream(plan) << "wait-for m_world 60\nwait 2\nopen throneWar/FortressLitInfo\nwait 1\nback\nwait 1\n"
                           "tap m_world\nwait 6\nwait-for GlobalPlatScene 10\n";
    const Played played = runShell(fmt::format(
        "{} --headless --content {} --start veteran --player monkey-map --script {} --profile {} --size 640x1136",
        quoted((Journey::buildDir() / "host" / "ravenmoor").string()), quoted(Journey::contentDir()),
        quoted(plan.string()), quoted((m_folder / "map-profile").string())));
    EXPECT_EQ(played.status, 0) << played.output;
    EXPECT_EQ(played.output.find("runtime error"), std::string::npos) << played.output;
}

} // namespace journey
