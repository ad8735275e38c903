// Random play, the short round: a few fixed seeds on the real game, from a new player's first start and from a
// veteran's city. A failure names its seed, the script it wrote and the command that plays that script again.
//
// The long run plays the program itself, a process for each seed (tests/monkey/long-run does twenty, three at a
// time):
//   build/debug/host/ravenmoor --headless --content build/debug/content --start veteran --monkey SEED
//       --monkey-actions 10000
#include "support/Journey.h"

#include "host/Monkey.h"

#include "engine/base/ContentGaps.h"

#include <fmt/format.h>

namespace journey {
namespace {

struct Round {
    uint64_t seed;
    const char* start;
    long actions;
};

void PrintTo(const Round& round, std::ostream* out)
{
    *out << "seed " << round.seed << ", " << round.start;
}

class MonkeyRound : public Journey, public ::testing::WithParamInterface<Round> {
protected:
    MonkeyRound() { options.start = GetParam().start; }
};

TEST_P(MonkeyRound, PlaysWithoutAFault)
{
    const Round& round = GetParam();
    host::Monkey monkey(player(), round.seed);
    const std::filesystem::path folder = buildDir() / "monkey";
    std::filesystem::create_directories(folder);
    const std::string script = (folder / fmt::format("seed-{}.txt", round.seed)).string();
    std::string why;
    ASSERT_TRUE(monkey.setScriptFile(script, &why)) << why;
    monkey.setReplayCommand(
        host::replayCommand(player().options(), (buildDir() / "host" / "ravenmoor").string(), script));

    EXPECT_TRUE(monkey.run(round.actions, &why)) << why;
    EXPECT_EQ(monkey.actionsDone(), round.actions) << monkey.failureNote();
    // It gets around: more than the screen it started on.
    EXPECT_GE(monkey.screensSeen().size(), 3u) << monkey.failureNote();
    if (HasFailure())
        std::cerr << monkey.failureNote() << '\n';
}

class MonkeyGap : public Journey {};

TEST_F(MonkeyGap, AMissingTextOrPictureFailsTheSeedWithItsReplay)
{
    host::Monkey monkey(player(), 7);
    const std::string script = (buildDir() / "monkey" / "seed-gap.txt").string();
    std::filesystem::create_directories(buildDir() / "monkey");
    std::string why;
    ASSERT_TRUE(monkey.setScriptFile(script, &why)) << why;
    monkey.setReplayCommand("ravenmoor --script " + script);
    engine::ContentGaps::record("text", "", "a cell");
    engine::ContentGaps::record("picture", "absent.png", "a window");

    EXPECT_FALSE(monkey.run(2, &why));
    EXPECT_EQ(monkey.faults().size(), 2u);
    for (const char* part : {"seed 7", script.c_str(), "replay: ravenmoor --script", "missing text \"\"",
                             "missing picture \"absent.png\""})
        EXPECT_NE(why.find(part), std::string::npos) << part << " in: " << why;
    // Counted once each, not again after every later action.
    monkey.run(2, &why);
    EXPECT_EQ(monkey.faults().size(), 2u);
    engine::ContentGaps::clear();
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRound,
                         ::testing::Values(Round{1, "veteran", 300}, Round{2, "new", 300}, Round{3, "veteran", 300}),
                         [](const auto& info) { return fmt::format("Seed{}", info.param.seed); });

} // namespace
} // namespace journey
