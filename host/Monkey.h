// Random play: a seeded player that taps, drags, types and presses back on what the screen shows, while time jumps,
// the link drops and the app goes to the background. Every action is written as a script line before it runs, so
// that a failure, a crash or a hang leaves a script that plays it again. On stepped time it makes the driver settle
// every frame (and its script starts with `settle`), so that a seed plays the same way each time and its script
// replays it action for action.
#pragma once

#include "host/Script.h"

#include <atomic>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace host {

class Driver;
struct Options;

/// The command line that plays `script` again on a fresh profile, with the options of the run that wrote it.
std::string replayCommand(const Options& options, const std::string& program, const std::string& script);

/// The pictures that the sprite sheets of this content folder hold.
std::set<std::string> sheetPicturesIn(const std::string& contentDir);
/// Whether a problem that showed after this action is a gap of a gallery entry's own staging rather than the game's:
/// a picture that one of these sheets holds, missing as `open ENTRY` put a window up alone. In play the window is
/// opened from another window or a scene that loads that sheet first.
bool isStandInGap(const std::string& problem, const std::string& action, const std::set<std::string>& sheetPictures);

class Monkey {
public:
    static constexpr long kDefaultActions = 1000;
    /// Real seconds that one action may take before the game counts as hung: frames have stopped coming.
    static constexpr double kHangSeconds = 120;
    /// Actions on one screen before the monkey presses back to get away from it.
    static constexpr int kStuckActions = 40;
    /// Actions played on a window that the monkey opened itself before it takes the window away.
    static constexpr int kOpenedWindowActions = 8;

    Monkey(Driver& driver, uint64_t seed);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    /// Writes the script to this file as it goes (the header, then each line before it runs).
    bool setScriptFile(const std::string& path, std::string* why = nullptr);
    /// The command that plays the script again, for a failure's message.
    void setReplayCommand(std::string command) { m_replay = std::move(command); }
    /// Every this many actions on a signed-in game in the city, opens a window class that its screens have not named
    /// yet, from its gallery entry, plays on it, takes it away again and starts the game again (0: never).
    void setWindowEvery(long actions) { m_windowEvery = actions; }
    /// The window classes that it opens and counts: those of the game's sources (by default those that the gallery's
    /// window entries show, some of which are parts of windows rather than windows).
    void setWindowClasses(const std::vector<std::string>& classes);
    /// The window classes that each window class derives from: a window on the screen names its bases as well (a base
    /// that the game shows only through the windows that derive from it, such as a report's common page).
    void setWindowBases(std::map<std::string, std::vector<std::string>> bases) { m_windowBases = std::move(bases); }

    /// Plays this many actions, with a watchdog. A content gap or an unknown request is a fault: it is printed with
    /// the seed, the script file and the command that replays it, and play goes on. False when there were faults, or
    /// at once when a command failed (a game that did not start again), with the same in `why`. A hang or a crash
    /// prints the same and ends the process.
    bool run(long actions, std::string* why);
    /// The faults met, each with the action after which it showed.
    const std::vector<std::string>& faults() const { return m_faults; }
    /// The content gaps that an entry's own staging showed, not the game's: a picture of the content's sheets
    /// missing as the entry put its window up alone, without the window or scene that loads the sheet in play.
    const std::vector<std::string>& standInGaps() const { return m_standInGaps; }
    /// Picks, records and plays one action.
    bool step(std::string* why);

    uint64_t seed() const { return m_seed; }
    long actionsDone() const { return m_done; }
    /// The script so far, one command a line.
    const std::vector<std::string>& lines() const { return m_lines; }
    /// The screens it has been on: the scene's class and the windows over it.
    const std::set<std::string>& screensSeen() const { return m_screens; }
    /// The window classes that its screens named: while no window of its own opening was up, and in all.
    const std::set<std::string>& windowsByTaps() const { return m_windowsByTaps; }
    const std::set<std::string>& windowsNamed() const { return m_windowsNamed; }
    /// The window classes that it can open, one gallery entry each, in the order that its seed gives them.
    std::vector<std::string> windowsToOpen() const;
    /// What a failure says: the seed, where the script is and how to replay it.
    std::string failureNote() const;

private:
    struct Target;
    struct Opening {
        std::string className;
        /// Its gallery entries in the order it tries them, and how many it has tried.
        std::vector<std::string> entries;
        size_t tried = 0;
    };

    std::vector<Target> targets() const;
    std::string screenOf(std::set<std::string>& windows) const;
    void orderOpenings(const std::set<std::string>* only);
    bool mayOpen() const;
    std::string nextOpening();
    std::string pickAction(const std::vector<Target>& found);
    std::string tapLine(const Target& target);
    engine::Vec2 pointIn(const engine::Rect& box);
    std::string randomText();
    double uniform(double low, double high);
    bool chance(double p);
    bool play(const std::string& line, std::string* why);
    void checkProblems();

    Driver& m_driver;
    uint64_t m_seed;
    std::mt19937_64 m_random;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_faults;
    /// The problems already counted as faults.
    std::set<std::string> m_problemsSeen;
    std::vector<std::string> m_standInGaps;
    /// The pictures that the content's sheets hold, read when first needed.
    std::optional<std::set<std::string>> m_sheetPictures;
    std::set<std::string> m_screens;
    std::set<std::string> m_windowsByTaps;
    std::set<std::string> m_windowsNamed;
    std::map<std::string, std::vector<std::string>> m_windowBases;
    long m_windowEvery = 0;
    long m_sinceOpening = 0;
    std::vector<Opening> m_openings;
    std::vector<std::string> m_classOrder;
    size_t m_nextOpening = 0;
    /// The gallery entry that it has open now, and the actions left on it.
    std::string m_openEntry;
    int m_openActionsLeft = 0;
    /// An entry's close has run: the game starts again next.
    bool m_restartDue = false;
    /// The action count at which the current run ends.
    long m_runEnd = std::numeric_limits<long>::max();
    /// The buttons tapped on each screen, by their place.
    std::map<std::string, std::set<std::string>> m_tapped;
    std::string m_lastScreen;
    int m_sameScreen = 0;
    /// An edit box was tapped: the next action types into it.
    bool m_pendingText = false;
    std::atomic<long> m_done{0};
    std::string m_scriptPath;
    std::ofstream m_script;
    std::string m_replay;
};

} // namespace host
