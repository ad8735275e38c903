// The options of the program: what DESIGN's command table lists, read with CLI11.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct Options {
    static constexpr int kDefaultWidth = 640;
    static constexpr int kDefaultHeight = 1136;
    static constexpr long kDefaultMonkeyActions = 1000;
    /// The platform account of a player who names none; the built-in sandbox gives its new player a made-up name.
    static constexpr const char* kDefaultPlayer = "player";

    bool headless = false;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    /// Settings, caches and the sandbox's save.
    std::string profileDir;
    std::string contentDir;
    /// Empty: the language the system reports.
    std::string language;
    std::string player = kDefaultPlayer;
    /// What the built-in sandbox gives a player it has not seen: "new", "veteran" or "battle" (the veteran
    /// back from a lost battle).
    std::string start = "new";
    /// Other services; empty runs the built-in sandbox.
    std::string configUrl;
    std::string script;
    /// The gallery: pictures into this folder instead of play.
    std::string galleryDir;
    std::string galleryFilter;
    /// The game's sources, for the gallery's check that every window class has an entry.
    std::string gallerySources;
    /// One size of the gallery, in this process (the gallery runs itself once per part).
    bool galleryOneSize = false;
    /// One part of the gallery alone, "WxH/N": the Nth shard of that size's entries (see Gallery); empty: every part.
    std::string galleryPart;
    /// Only the gallery's contact sheets and index, from the parts already shown into the gallery folder.
    bool gallerySheets = false;
    /// How many parts of the gallery show at once.
    int galleryJobs = 1;
    /// Random play with this seed instead of a script (see Monkey), for this many actions, its script written to
    /// this file (empty: monkey-SEED.txt in the profile). Without --profile a monkey plays on a fresh folder.
    std::optional<uint64_t> monkeySeed;
    long monkeyActions = kDefaultMonkeyActions;
    std::string monkeyScript;
    /// Every this many actions the random play opens a window that its taps have not reached (0: never).
    long monkeyWindows = 0;
    /// The game's sources, whose window classes the random play opens and counts (empty: those of the gallery).
    std::string monkeySources;
    /// The host's own sample scene instead of the game, for the host's tests of its hands and eyes.
    bool sample = false;
    /// Seconds the built-in sandbox's clock runs ahead of the game's (behind when negative); for the tests of a
    /// server whose clock differs from the device's. Not an option of the command line.
    int64_t sandboxClockOffset = 0;

    /// Stepped time: a headless run on the built-in sandbox.
    bool steppedTime() const { return headless && configUrl.empty(); }
};

/// What parsing the command line came to: options to run with, or an exit with a text for stdout (help) or a
/// one-line error for stderr.
struct ParseResult {
    std::optional<Options> options;
    int exitCode = 0;
    std::string output;
    std::string error;
};

ParseResult parseOptions(const std::vector<std::string>& arguments);

/// The default profile folder: $XDG_DATA_HOME/ravenmoor, else ~/.local/share/ravenmoor.
std::string defaultProfileDir();

} // namespace host
