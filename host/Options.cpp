/*
 * Turns the command line into an Options value, or into a help text or a one-line error with an
 * exit code. CLI11 fills the fields and runs the simple checks. What it cannot judge by itself,
 * such as the form of a size or two options that exclude each other, is checked afterwards, and
 * the first failure returns at once. The profile folder is settled last, since random play without
 * a given profile creates a folder on disk. The options are put into the result only when
 * everything has passed.
 */
#include "host/Options.h"

#include "host/Gallery.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace host {

namespace {

// The exit code of every rejected command line, whether CLI11 or a later check refuses it.
constexpr int kBadOption = 2;
constexpr int kMaxSide = 8192;

std::optional<std::pair<int, int>> parseSize(const std::string& text)
{
    // The whole text must match, so "640x1136" passes and "640x1136px" does not. At most five
    // digits a side keeps std::stoi within the range of int.
    static const std::regex kSize(R"((\d{1,5})x(\d{1,5}))");
    std::smatch match;
    if (!std::regex_match(text, match, kSize))
        return std::nullopt;
    const int w = std::stoi(match[1]);
    const int h = std::stoi(match[2]);
    // Zero and anything above kMaxSide are refused here, as the pattern lets them through: "0x100"
    // and "9000x100" both fail, while "8192x8192" passes.
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
        return std::nullopt;
    return std::pair(w, h);
}

/// CLI11's message, as one line.
std::string oneLine(std::string text)
{
    std::erase(text, '\r');
    // Trailing newlines go before the others become spaces, so the message does not end in blanks:
    // "a\r\nb\n" becomes "a b".
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

} // namespace

// Tries XDG_DATA_HOME, then HOME, then the current folder. A variable that is set but empty counts
// as unset, as it would otherwise give a relative path. The folder is only named here, not
// created.
std::string defaultProfileDir()
{
    namespace fs = std::filesystem;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return (fs::path(data) / "ravenmoor").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "ravenmoor").string();
    return (fs::current_path() / "ravenmoor-profile").string();
}

ParseResult parseOptions(const std::vector<std::string>& arguments)
{
    Options options;
    std::string size;
    CLI::App app{"Ravenmoor: the game, on the built-in sandbox unless --config-url names other services.", "ravenmoor"};
    // Each option is bound by reference to its field, which keeps its default when the option is
    // not given. The size goes into a local string first, because it is split into two fields
    // after parsing.
    app.add_flag("--headless", options.headless, "no window: draw offscreen, only when a picture is wanted");
    app.add_option("--size", size, "window size in pixels, WxH (default 640x1136, shrunk to fit the screen)");
    app.add_option("--profile", options.profileDir, "folder of settings, caches and the sandbox's save");
    app.add_option("--content", options.contentDir, "folder of the built content");
    app.add_option("--language", options.language, "language code, such as en or zh_CN (default: the system's)");
    app.add_option("--player", options.player, "the platform account that signs in");
    app.add_option("--start", options.start, "what the sandbox gives a player it has not seen")
        ->check(CLI::IsMember({"new", "veteran", "battle"}));
    app.add_option("--config-url", options.configUrl, "use the services at this configuration URL, no sandbox");
    app.add_option("--script", options.script, "play the commands of this file, then exit")->check(CLI::ExistingFile);
    app.add_option("--gallery", options.galleryDir, "write a picture of every scene and window into this folder");
    app.add_option("--gallery-filter", options.galleryFilter, "only the gallery entries whose name holds this text");
    app.add_option("--gallery-sources", options.gallerySources,
                   "the game's source folder, to check that every window class has a gallery entry")
        ->check(CLI::ExistingDirectory);
    app.add_option("--gallery-part", options.galleryPart,
                   "only this part of the gallery: one size's shard of the entries, such as 640x852/1");
    app.add_flag("--gallery-sheets", options.gallerySheets,
                 "only the contact sheets and the index, of the parts already in the gallery folder");
    app.add_option("--gallery-jobs", options.galleryJobs, "how many parts of the gallery show at once (default 1)")
        ->check(CLI::PositiveNumber);
    app.add_option("--monkey", options.monkeySeed,
                   "random play with this seed; a failure prints a script that replays it");
    app.add_option("--monkey-actions", options.monkeyActions, "how many actions the random play makes (default 1000)")
        ->check(CLI::PositiveNumber);
    app.add_option("--monkey-script", options.monkeyScript, "where the random play writes its script");
    // Zero is allowed here, unlike for the action and job counts, because it turns the opening of
    // windows off.
    app.add_option("--monkey-windows", options.monkeyWindows,
                   "every N actions the random play opens a window that it has not seen yet (default 0: never)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--monkey-sources", options.monkeySources,
                   "the game's source folder, whose window classes the random play opens and counts")
        ->check(CLI::ExistingDirectory);
    // An empty group name keeps these two flags out of the help text, though they still parse.
    app.add_flag("--gallery-one-size", options.galleryOneSize)->group("");
    app.add_flag("--sample", options.sample)->group("");
    app.footer("Script commands, one a line: wait SECONDS, wait-for NAME [SECONDS], tap NAME, tap X Y, "
               "drag X Y X Y, type TEXT, back, background SECONDS, jump SECONDS, drop-link server|client, restart, "
               "open ENTRY, close ENTRY (a gallery entry over the running game), shot FILE.png, tree FILE.json. NAME "
               "is a visible node's class, its "
               "name in its layout, or a path such as YesNoPanel/m_btnOk. Points are design points from the "
               "bottom left.");

    // CLI11's parse of a vector takes the arguments from the back, so they are handed over
    // reversed. The program name must not be among them, or it would be refused as an unexpected
    // argument.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    ParseResult result;
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        result.output = app.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = kBadOption;
        result.error = oneLine(e.what());
        return result;
    }

    if (!size.empty()) {
        auto parsed = parseSize(size);
        if (!parsed) {
            result.exitCode = kBadOption;
            result.error = "--size: \"" + size + "\" is not WxH (such as 640x1136)";
            return result;
        }
        std::tie(options.width, options.height) = *parsed;
    }
    // Only the presence of a scheme separator is tested: "localhost:8080" is refused, and nothing
    // is contacted.
    if (!options.configUrl.empty() && options.configUrl.find("://") == std::string::npos) {
        result.exitCode = kBadOption;
        result.error = "--config-url: \"" + options.configUrl + "\" is not a URL";
        return result;
    }
    // The parsed part is used only as a test here; the options keep the text as it was given.
    if (!options.galleryPart.empty() && !Gallery::parsePart(options.galleryPart)) {
        result.exitCode = kBadOption;
        result.error = fmt::format("--gallery-part: \"{}\" is not a size of the gallery and a shard from 1 to {} "
                                   "(such as 640x852/1)",
                                   options.galleryPart, Gallery::kShards);
        return result;
    }
    // Checked before the temporary profile is made, so that a refused combination leaves no folder
    // behind.
    if (options.monkeySeed && !options.script.empty()) {
        result.exitCode = kBadOption;
        result.error = "--monkey and --script cannot go together";
        return result;
    }
    if (options.profileDir.empty() && options.monkeySeed) {
        // Random play never touches the player's own profile.
        std::string folder = (std::filesystem::temp_directory_path() / "ravenmoor-monkey-XXXXXX").string();
        // mkdtemp writes the unique suffix over the six X's in place and creates the folder, so it
        // needs a writable string. A folder given with --profile is kept, and this step is
        // skipped.
        if (!mkdtemp(folder.data())) {
            result.exitCode = kBadOption;
            result.error = "--monkey: cannot make a fresh profile folder";
            return result;
        }
        options.profileDir = folder;
    }
    // Comes after the random play's folder, so the default applies only to runs without a seed and
    // without --profile.
    if (options.profileDir.empty())
        options.profileDir = defaultProfileDir();
    result.options = std::move(options);
    return result;
}

} // namespace host
