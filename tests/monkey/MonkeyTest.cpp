// Random play, the short round: a few fixed seeds on the real game, from a new player's first start and from a
// veteran's city. A failure names its seed, the script it wrote and the command that plays that script again.
//
// The long run plays the program itself, a process for each seed (tests/monkey/long-run does twenty, three at a
// time):
//   build/debug/host/ravenmoor --headless --content build/debug/content --start veteran --monkey SEED
//       --monkey-actions 10000
#include "support/Journey.h"

#include "host/Gallery.h"
#include "host/Monkey.h"
#include "host/Script.h"

#include "engine/base/ContentGaps.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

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

TEST(MonkeyStandInGaps, APictureOfASheetMissingAsAnEntryOpensIsTheEntrysOwn)
{
    const std::set<std::string> sheets = host::sheetPicturesIn(Journey::contentDir());
    // A picture of the challenge map's sheet, which its result windows draw on.
    EXPECT_TRUE(sheets.contains("challenge_clock.png"));
    EXPECT_FALSE(sheets.contains(".png"));
    const std::string clock = "content gap: missing picture \"challenge_clock.png\" (layouts/ChallengeResultV.xml:15)";
    const struct {
        std::string problem;
        const char* action;
        bool entrys;
    } cases[] = {
        {clock, "open challenge/ChallengeResultWindow", true},
        {clock, "tap 320.0 568.0", false},
        {"content gap: missing picture \"absent.png\" (a window)", "open challenge/ChallengeResultWindow", false},
        {"content gap: missing picture \".png\" (RVReloadRes)", "open mail/MailsPopUpWindow", false},
        {"content gap: missing text \"challenge_clock.png\" (a cell)", "open challenge/ChallengeResultWindow", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::isStandInGap(c.problem, c.action, sheets), c.entrys) << c.problem << " after " << c.action;
}

// A window on the screen is one of each of its window bases too: a base that the game shows only through its
// derived windows (a report's common page) is named through them.
TEST(MonkeyWindowBases, EachWindowClassComesWithTheWindowClassesItDerivesFrom)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / fmt::format("ravenmoor-monkey-bases-{}", ::getpid());
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "A.h") << "class ReportPage : public engine::Creatable<ReportPage, BasePopWindow> {};\n"
                                  "class ScoutReport final : public ReportPage {};\n"
                                  "class ScoutReportMore : public ScoutReport, public engine::TouchDelegate {};\n"
                                  "class Cell : public engine::Node {};\n";
    const auto bases = host::Gallery::windowBasesIn(dir.string());
    std::filesystem::remove_all(dir);
    const std::map<std::string, std::vector<std::string>> expected = {
        {"ReportPage", {}}, {"ScoutReport", {"ReportPage"}}, {"ScoutReportMore", {"ScoutReport", "ReportPage"}}};
    EXPECT_EQ(bases, expected);
}

class MonkeyWindows : public Journey {
protected:
    MonkeyWindows() { options.start = "veteran"; }
};

TEST(MonkeyWindowLines, OpenAndCloseNameAnEntry)
{
    std::string error;
    const host::Script script =
        host::parseScript("open mail/MailsPopUpWindow\nclose mail/MailsPopUpWindow\n", "s.txt", &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].kind, host::ScriptCommand::Kind::Open);
    EXPECT_EQ(script.commands[1].kind, host::ScriptCommand::Kind::Close);
    EXPECT_EQ(script.commands[1].text, "mail/MailsPopUpWindow");
    for (const char* line : {"open", "close a b"}) {
        host::parseScript(line, "s.txt", &error);
        EXPECT_NE(error.find("takes ENTRY"), std::string::npos) << line << ": " << error;
    }
}

// The windows that taps did not reach: every few actions on the signed-in game the monkey opens the next window class
// that its screens have not named, from the class's gallery entry, plays on it and takes it away with the entry's
// close, each a line of its script; what it opened is named, by opening and not by taps.
TEST_F(MonkeyWindows, OpensTheWindowsThatItsScreensHaveNotNamedAndTakesThemAway)
{
    std::map<std::string, std::string> classOf;
    for (const host::GalleryEntry& entry : host::Gallery::entries())
        classOf[entry.name] = entry.className;

    // The game's own window classes, when its sources are at hand.
    const std::filesystem::path sources = buildDir().parent_path().parent_path() / "Classes";
    std::vector<std::string> classes;
    if (std::filesystem::is_directory(sources))
        classes = host::Gallery::windowClassesIn(sources.string());
    host::Monkey monkey(player(), 11);
    monkey.setWindowEvery(6);
    if (!classes.empty()) {
        monkey.setWindowClasses(classes);
        monkey.setWindowBases(host::Gallery::windowBasesIn(sources.string()));
    }
    const std::string script = (buildDir() / "monkey" / "seed-windows.txt").string();
    std::filesystem::create_directories(buildDir() / "monkey");
    std::string why;
    ASSERT_TRUE(monkey.setScriptFile(script, &why)) << why;
    EXPECT_TRUE(monkey.run(160, &why)) << why;

    // The script, with the screens it passed between the actions.
    std::vector<std::string> opened;
    std::set<std::string> seen;
    std::string open;
    bool restartDue = false;
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# screen: ", 0) == 0) {
            std::istringstream words(line.substr(10));
            for (std::string word; words >> word;)
                seen.insert(word);
        } else if (line.rfind("open ", 0) == 0) {
            EXPECT_EQ(open, "") << "a window opened while another was up: " << line;
            open = line.substr(5);
            opened.push_back(open);
            EXPECT_FALSE(seen.contains(classOf[open])) << "opened what its screens had named: " << line;
        } else if (line.rfind("close ", 0) == 0) {
            EXPECT_EQ(line.substr(6), open) << "closed what it did not open";
            open.clear();
            restartDue = true;
            continue;
        } else if (line == "restart") {
            // A game that ended with a window open starts again, and the entry's close follows.
            restartDue = false;
        }
        // The entry's stand-ins go with the game, which starts again right after the close.
        if (line.rfind("# ", 0) != 0)
            EXPECT_FALSE(restartDue) << "no restart after a close, but: " << line;
    }
    ASSERT_GE(opened.size(), 3u) << monkey.failureNote();
    // Each entry once; what came up is named by opening, not by taps (an entry may show that its window stays shut).
    std::set<std::string> byOpening;
    for (const std::string& entry : opened) {
        EXPECT_EQ(std::count(opened.begin(), opened.end(), entry), 1) << entry;
        ASSERT_FALSE(classOf[entry].empty()) << entry;
        if (!classes.empty())
            EXPECT_TRUE(std::count(classes.begin(), classes.end(), classOf[entry]))
                << entry << " opens no window class";
        if (monkey.windowsNamed().contains(classOf[entry]) && !monkey.windowsByTaps().contains(classOf[entry]))
            byOpening.insert(classOf[entry]);
    }
    EXPECT_GE(byOpening.size(), opened.size() * 2 / 3) << fmt::format("{}", fmt::join(opened, ", "));
    EXPECT_GT(monkey.windowsNamed().size(), monkey.windowsByTaps().size());
    for (const std::string& name : monkey.windowsByTaps())
        EXPECT_TRUE(monkey.windowsNamed().contains(name)) << name;

    // Each seed opens them in an order of its own, over the same classes: one entry for each window class.
    const std::vector<std::string> order = monkey.windowsToOpen();
    host::Monkey another(player(), 12);
    if (!classes.empty())
        another.setWindowClasses(classes);
    const std::vector<std::string> other = another.windowsToOpen();
    ASSERT_EQ(order.size(), other.size());
    if (!classes.empty())
        EXPECT_EQ(order.size(), classes.size());
    EXPECT_NE(order.front(), other.front());
    EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), other.begin()));
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), order.size());
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRound,
                         ::testing::Values(Round{1, "veteran", 300}, Round{2, "new", 300}, Round{3, "veteran", 300}),
                         [](const auto& info) { return fmt::format("Seed{}", info.param.seed); });

} // namespace
} // namespace journey
