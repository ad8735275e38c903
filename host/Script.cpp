/*
 * Turns script text into a list of commands and plays them on a driver. Parsing is strict and
 * complete before any play: each non-blank, non-comment line is split at spaces and tabs, checked
 * for its count and kind of arguments, and stored with its line number and source text for
 * messages. Play then walks the list in order and stops at the first command that leaves a failure
 * text. Both halves use the same convention, that an empty string means success. The play half
 * relies on what the parser has already checked, so commands built by hand must keep the same
 * rules.
 */
#include "host/Script.h"

#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include <fmt/format.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {

namespace {

// One day, the longest time that any SECONDS argument may name; 86400 passes and 86401 is refused.
constexpr double kMaxWaitSeconds = 24 * 60 * 60;

// Carriage returns count as blanks here, so a script saved with CRLF line ends parses like one
// with plain newlines.
std::string_view trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Splits at runs of spaces and tabs, so "tap  10   20" gives three words. The views point into the
// caller's text and are good only as long as that text lives.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        if (i > start)
            out.push_back(text.substr(start, i - start));
    }
    return out;
}

// The whole word has to be a number: "1.5" passes, "1.5s" fails because ptr stops before the end.
// from_chars ignores the locale, so the decimal sign is a point everywhere. It also reads "inf"
// and "nan", which the last test turns away.
bool number(std::string_view word, double& value)
{
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// The text must be longer than the suffix, so a bare ".png" with no name before it is refused.
bool endsWith(std::string_view text, std::string_view suffix)
{
    return text.size() > suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

/// Parses one command; an empty result means the line is fine.
std::string parseLine(std::string_view line, ScriptCommand& command)
{
    using Kind = ScriptCommand::Kind;
    // The caller passes a trimmed, non-empty line; on a blank one the list would be empty and
    // front() undefined.
    const std::vector<std::string_view> w = words(line);
    const std::string_view verb = w.front();
    const size_t args = w.size() - 1;
    // Stores the number before checking its range, so after an error the command holds a refused
    // value and has to be dropped. Zero is allowed.
    auto seconds = [&](std::string_view word, double& out) -> std::string {
        if (!number(word, out) || out < 0 || out > kMaxWaitSeconds)
            return fmt::format("\"{}\" is not a number of seconds", word);
        return {};
    };
    // Reads count numbers starting at word first. It does not check that the words exist, so the
    // argument count is tested before each call.
    auto points = [&](size_t first, size_t count, double* out) -> std::string {
        for (size_t i = 0; i < count; ++i)
            if (!number(w[first + i], out[i]))
                return fmt::format("\"{}\" is not a number", w[first + i]);
        return {};
    };

    if (verb == "wait") {
        command.kind = Kind::Wait;
        if (args != 1)
            return "wait takes SECONDS";
        return seconds(w[1], command.seconds);
    }
    // The wait is set to the driver's default first and overwritten only when a second argument is
    // given.
    if (verb == "wait-for") {
        command.kind = Kind::WaitFor;
        if (args < 1 || args > 2)
            return "wait-for takes NAME [SECONDS]";
        command.text = w[1];
        command.seconds = Driver::kDefaultWaitForSeconds;
        return args == 2 ? seconds(w[2], command.seconds) : std::string();
    }
    // The number of arguments alone decides between name and point: "tap 5" looks for a node
    // called 5, while "tap 5 8" touches the point (5, 8). A name with a space in it therefore
    // cannot be tapped.
    if (verb == "tap") {
        if (args == 1) {
            command.kind = Kind::TapName;
            command.text = w[1];
            return {};
        }
        command.kind = Kind::TapPoint;
        if (args != 2)
            return "tap takes NAME or X Y";
        double xy[2] = {};
        if (std::string why = points(1, 2, xy); !why.empty())
            return why;
        command.from = engine::Vec2(float(xy[0]), float(xy[1]));
        return {};
    }
    if (verb == "drag") {
        command.kind = Kind::Drag;
        if (args != 4)
            return "drag takes X Y X Y";
        double xy[4] = {};
        if (std::string why = points(1, 4, xy); !why.empty())
            return why;
        command.from = engine::Vec2(float(xy[0]), float(xy[1]));
        command.to = engine::Vec2(float(xy[2]), float(xy[3]));
        return {};
    }
    if (verb == "type") {
        // The verb opens the trimmed line, so find gives 0 and the text starts after four
        // characters: "type a  b" types "a  b" with both spaces.
        command.kind = Kind::Type;
        // The text is the rest of the line, inner spaces kept.
        const std::string_view rest = trim(line.substr(line.find("type") + 4));
        if (rest.empty())
            return "type takes TEXT";
        command.text = rest;
        return {};
    }
    if (verb == "back") {
        command.kind = Kind::Back;
        return args == 0 ? std::string() : "back takes nothing";
    }
    if (verb == "background") {
        command.kind = Kind::Background;
        if (args != 1)
            return "background takes SECONDS";
        return seconds(w[1], command.seconds);
    }
    if (verb == "jump") {
        command.kind = Kind::Jump;
        if (args != 1)
            return "jump takes SECONDS";
        return seconds(w[1], command.seconds);
    }
    // Only these two words get through, which lets runCommand treat whatever is not "server" as
    // the client.
    if (verb == "drop-link") {
        command.kind = Kind::DropLink;
        if (args != 1 || (w[1] != "server" && w[1] != "client"))
            return "drop-link takes server or client";
        command.text = w[1];
        return {};
    }
    if (verb == "restart") {
        command.kind = Kind::Restart;
        return args == 0 ? std::string() : "restart takes nothing";
    }
    if (verb == "settle") {
        command.kind = Kind::Settle;
        return args == 0 ? std::string() : "settle takes nothing";
    }
    if (verb == "open" || verb == "close") {
        command.kind = verb == "open" ? Kind::Open : Kind::Close;
        if (args != 1)
            return fmt::format("{} takes ENTRY", verb);
        command.text = w[1];
        return {};
    }
    // The extension is checked here, case included, so a wrong file name stops the script before
    // play instead of midway through it.
    if (verb == "shot" || verb == "tree") {
        command.kind = verb == "shot" ? Kind::Shot : Kind::Tree;
        const std::string_view extension = verb == "shot" ? ".png" : ".json";
        if (args != 1 || !endsWith(w[1], extension))
            return fmt::format("{} takes FILE{}", verb, extension);
        command.text = w[1];
        return {};
    }
    return fmt::format("unknown command \"{}\"", verb);
}

// With "out" as the folder, "a.png" becomes "out/a.png", while "/tmp/a.png" stays as it is. The
// folder is not created here.
std::string outputPath(const std::string& file, const std::string& outputDir)
{
    namespace fs = std::filesystem;
    if (outputDir.empty() || fs::path(file).is_absolute())
        return file;
    return (fs::path(outputDir) / file).string();
}

/// The gallery entry of this name, or null.
const GalleryEntry* entryNamed(const std::string& name)
{
    for (const GalleryEntry& entry : Gallery::entries())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

/// Shows a gallery entry over the running game, as the gallery does.
bool openEntry(Driver& driver, const std::string& name, std::string* why)
{
    // The message is written through why without a null check, and an empty why after a failed
    // show gets a general text. Callers must pass a string that exists and starts empty, as
    // runCommand does.
    const GalleryEntry* entry = entryNamed(name);
    if (!entry) {
        *why = fmt::format("there is no gallery entry \"{}\"", name);
        return false;
    }
    // Over the game as it stands: the gallery's own run goes back to the loading screen first.
    openOverRunningGame();
    // Preparation comes before showing, and an entry may lack it. An entry without a show function
    // falls through to the failure below.
    if (entry->prepare)
        entry->prepare();
    if (entry->show && entry->show(driver, why))
        return true;
    if (why->empty())
        *why = fmt::format("{} could not be shown", name);
    return false;
}

/// Takes a gallery entry away again with its own close.
bool closeEntry(Driver& driver, const std::string& name, std::string* why)
{
    const GalleryEntry* entry = entryNamed(name);
    if (!entry) {
        *why = fmt::format("there is no gallery entry \"{}\"", name);
        return false;
    }
    // An entry without its own close counts as closed; only an unknown name is an error.
    if (entry->close)
        entry->close(driver);
    return true;
}

} // namespace

Script parseScript(std::string_view text, std::string_view fileName, std::string* error)
{
    Script script;
    script.fileName = fileName;
    int lineNumber = 0;
    while (!text.empty()) {
        // Counted before blank lines and comments are skipped, so the number matches what an
        // editor shows.
        ++lineNumber;
        const size_t end = text.find('\n');
        // Without a final newline, end is npos and substr takes the whole rest; the next line then
        // empties the text, which ends the loop.
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::string_view line = trim(raw);
        // A comment needs its # as the first non-blank character. Later in a line it is an
        // ordinary word: "tap ok # x" has three arguments and is refused.
        if (line.empty() || line.front() == '#')
            continue;
        ScriptCommand command;
        command.line = lineNumber;
        command.source = line;
        if (std::string why = parseLine(line, command); !why.empty()) {
            if (error)
                *error = fmt::format("{}:{}: {}", fileName, lineNumber, why);
            // The malformed command has not been added, so the result ends with the last good
            // line.
            return script;
        }
        script.commands.push_back(std::move(command));
    }
    if (error)
        error->clear();
    return script;
}

bool loadScript(const std::string& path, Script& script, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    // On this failure the caller's script is untouched, whereas after a parse error it holds the
    // commands before the bad line. Callers should go by the result, not by the script's contents.
    if (!in) {
        if (error)
            *error = fmt::format("{}: cannot be read", path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    // Parses into a local string because error may be null, and the text is what tells success
    // from failure.
    script = parseScript(text.str(), path, &why);
    if (!why.empty()) {
        if (error)
            *error = why;
        return false;
    }
    return true;
}

bool runCommand(Driver& driver, const ScriptCommand& command, std::string* why, const std::string& outputDir)
{
    using Kind = ScriptCommand::Kind;
    // The one sign of failure: the results of the calls below are not looked at, only whether they
    // left a text here. Calls that take no failure string count as done once they return.
    std::string failure;
    switch (command.kind) {
    case Kind::Wait:
        driver.wait(command.seconds);
        break;
    case Kind::WaitFor:
        if (!driver.waitFor(command.text, command.seconds))
            failure = fmt::format("\"{}\" did not show within {} s", command.text, command.seconds);
        break;
    case Kind::TapName:
        driver.tap(command.text, &failure);
        break;
    case Kind::TapPoint:
        driver.tapAt(command.from);
        break;
    case Kind::Drag:
        driver.drag(command.from, command.to);
        break;
    case Kind::Type:
        driver.type(command.text);
        break;
    case Kind::Back:
        driver.back();
        break;
    case Kind::Shot:
        driver.saveScreenshot(outputPath(command.text, outputDir), &failure);
        break;
    case Kind::Tree:
        driver.saveTree(outputPath(command.text, outputDir), &failure);
        break;
    case Kind::Background:
        driver.background(command.seconds);
        break;
    case Kind::Jump:
        driver.jump(command.seconds, &failure);
        break;
    case Kind::DropLink:
        driver.dropLink(command.text == "server" ? Driver::Side::Server : Driver::Side::Client, &failure);
        break;
    case Kind::Restart:
        driver.restart(&failure);
        break;
    // Switches settling on for the commands that follow; no script command switches it off again.
    case Kind::Settle:
        driver.setSettling(true);
        break;
    case Kind::Open:
        openEntry(driver, command.text, &failure);
        break;
    case Kind::Close:
        closeEntry(driver, command.text, &failure);
        break;
    }
    // Written on success too, which clears an older message in the caller's string.
    if (why)
        *why = failure;
    return failure.empty();
}

bool runScript(Driver& driver, const Script& script, std::string* error, const std::string& outputDir,
               const std::function<void(const ScriptCommand&)>& afterEach)
{
    // The end of the game is checked before a command, not after it, so a script whose last
    // command ends the game still succeeds.
    for (const ScriptCommand& command : script.commands) {
        // A restart is what starts a game that has ended.
        if (driver.isEnded() && command.kind != ScriptCommand::Kind::Restart) {
            if (error)
                *error =
                    fmt::format("{}:{}: {}: the game ended before it", script.fileName, command.line, command.source);
            return false;
        }
        std::string why;
        if (!runCommand(driver, command, &why, outputDir)) {
            if (error)
                *error = fmt::format("{}:{}: {}: {}", script.fileName, command.line, command.source, why);
            return false;
        }
        // Reached only after success; the command that fails is reported through error and not
        // passed to the callback.
        if (afterEach)
            afterEach(command);
    }
    return true;
}

} // namespace host
