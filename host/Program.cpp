#include "host/Program.h"

#include "host/Driver.h"
#include "host/EndSignals.h"
#include "host/Gallery.h"
#include "host/Monkey.h"
#include "host/Options.h"
#include "host/Script.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>

namespace host {

namespace {

constexpr int kFailed = 1;
constexpr const char* kPlantedFaultVariable = "RV_TEST_PLANTED_FAULT";

int fail(const std::string& why)
{
    std::cerr << "ravenmoor: " << why << '\n';
    return kFailed;
}

std::string selfPath()
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

/// The tests of random play plant a fault in the program through the environment: the run reports a problem once a
/// visible node answers to the name that it holds.
void plantFault(Driver& driver)
{
    if (const char* name = std::getenv(kPlantedFaultVariable); name && *name)
        driver.setPlantedFault(name);
}

int play(const Options& options)
{
    Script script;
    std::string why;
    // A bad script fails before the game starts, naming its line.
    if (!options.script.empty() && !loadScript(options.script, script, &why))
        return fail(why);

    Driver driver(options);
    plantFault(driver);
    if (!driver.start())
        return fail(driver.error());
    if (options.script.empty())
        return driver.runInteractive();

    // Each problem is told when it first shows, with the action after which it did: a script that random play
    // wrote counts its actions as the run did.
    long actions = 0;
    std::set<std::string> told;
    const auto tell = [&](const ScriptCommand& command) {
        if (command.kind != ScriptCommand::Kind::Settle)
            ++actions;
        for (const std::string& problem : driver.problems())
            if (told.insert(problem).second)
                std::cerr << fmt::format("ravenmoor: after action {} ({}:{}: {}): {}\n", actions, script.fileName,
                                         command.line, command.source, problem);
    };
    if (!runScript(driver, script, &why, {}, tell))
        // A signal that asks for the end stops the script where it stands: an end, not a failure.
        return endSignal() != 0 ? EXIT_SUCCESS : fail(why);
    const std::vector<std::string> problems = driver.problems();
    for (const std::string& problem : problems)
        if (told.insert(problem).second)
            std::cerr << "ravenmoor: " << problem << '\n';
    return problems.empty() ? EXIT_SUCCESS : kFailed;
}

int monkey(const Options& options)
{
    Driver driver(options);
    plantFault(driver);
    if (!driver.start())
        return fail(driver.error());
    Monkey monkey(driver, *options.monkeySeed);
    monkey.setWindowEvery(options.monkeyWindows);
    if (!options.monkeySources.empty()) {
        monkey.setWindowClasses(Gallery::windowClassesIn(options.monkeySources));
        monkey.setWindowBases(Gallery::windowBasesIn(options.monkeySources));
    }
    const std::string script =
        options.monkeyScript.empty()
            ? (std::filesystem::path(options.profileDir) / fmt::format("monkey-{}.txt", *options.monkeySeed)).string()
            : options.monkeyScript;
    std::string why;
    if (!monkey.setScriptFile(script, &why))
        return fail(why);
    monkey.setReplayCommand(replayCommand(driver.options(), selfPath(), script));
    const auto begun = std::chrono::steady_clock::now();
    const bool ok = monkey.run(options.monkeyActions, &why);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    // Flushed now: a report of the sanitizers at the exit ends the process without flushing.
    std::cout << fmt::format("monkey: seed {}: {} actions in {:.1f} s ({:.1f} a second) over {} screens, {} unsettled "
                             "frames\n",
                             monkey.seed(), monkey.actionsDone(), seconds, double(monkey.actionsDone()) / seconds,
                             monkey.screensSeen().size(), driver.settleTimeouts());
    for (const std::string& screen : monkey.screensSeen())
        std::cout << "monkey: screen " << screen << '\n';
    // Each window class it can open, and how its screens came to name it: by taps, by its own opening, or not.
    const std::vector<std::string> classes = monkey.windowsToOpen();
    std::set<std::string> known(classes.begin(), classes.end());
    known.insert(monkey.windowsNamed().begin(), monkey.windowsNamed().end());
    size_t byTaps = 0;
    for (const std::string& name : known) {
        const bool tapped = monkey.windowsByTaps().contains(name);
        const bool named = monkey.windowsNamed().contains(name);
        byTaps += tapped;
        std::cout << "monkey: window " << name << ": " << (tapped ? "taps" : named ? "opening" : "none") << '\n';
    }
    std::cout << fmt::format("monkey: seed {}: {} of {} window classes named, {} by taps; {} gaps of the gallery "
                             "entries' own staging\n",
                             monkey.seed(), monkey.windowsNamed().size(), known.size(), byTaps,
                             monkey.standInGaps().size());
    std::cout << std::flush;
    return ok ? EXIT_SUCCESS : fail(why);
}

} // namespace

int runProgram(const std::vector<std::string>& arguments)
{
    ParseResult parsed = parseOptions(arguments);
    if (!parsed.options) {
        if (!parsed.error.empty())
            std::cerr << "ravenmoor: " << parsed.error << '\n';
        std::cout << parsed.output;
        return parsed.exitCode;
    }
    const Options& options = *parsed.options;
    if (options.galleryOneSize)
        return Gallery::runOneSize(options);
    if (!options.galleryDir.empty())
        return Gallery::run(options, selfPath());
    // Play and random play end on SIGTERM, SIGINT and SIGHUP as on a player's quit; the gallery keeps the default.
    installEndSignals();
    const int status = options.monkeySeed ? monkey(options) : play(options);
    if (const int signal = endSignal(); signal != 0)
        std::cerr << "ravenmoor: ended on " << endSignalName(signal) << '\n';
    return status;
}

} // namespace host
