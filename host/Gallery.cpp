/*
 * Takes a picture of the registered entries at each screen size and gathers the results into
 * contact sheets and an index page. `run` cuts the work into parts and starts this program again
 * for each; the child's `runOneSize` writes the pictures and a JSON manifest, and `writeSheets`
 * then learns the outcome from those files alone. Parent and child each work out a part's entries
 * from the registry, so both need the same entries in the same order and the same filter and
 * sample options. A separate header scan finds the window classes, so that one without an entry
 * can be reported.
 */
#include "host/Gallery.h"

#include "host/Driver.h"
#include "host/Options.h"

#include "engine/base/ContentGaps.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

// POSIX leaves this declaration to the program. `spawn` hands it on, so the children inherit the
// parent's environment.
extern char** environ;

namespace host {

namespace fs = std::filesystem;

namespace {

// Compared with whole words of a class's base list. The base itself does not count as a window, so
// it needs no entry.
constexpr std::string_view kWindowBase = "BasePopWindow";
// The manifest of a run without a part. The shards of one size share a folder, so their manifests
// carry the shard's number instead (`manifestName`), and only those are read by `writeSheets`.
constexpr std::string_view kManifest = "entries.json";
// A 640x852 picture becomes a 160x213 thumbnail.
constexpr int kThumbDivisor = 4;
constexpr int kSheetColumns = 6;
constexpr int kSheetGap = 8;
constexpr uint8_t kSheetBackground = 0x30;
// Waited between a successful `show` and the screenshot.
constexpr double kSettleSeconds = 0.5;
// Waited once after the game has started, before the first entry is prepared.
constexpr double kLaunchSeconds = 3;

// Entries are added by static initializers of several source files, whose order the language
// leaves open. A static inside the function is built on first use, so it exists whichever of them
// runs first.
std::vector<GalleryEntry>& registry()
{
    static std::vector<GalleryEntry> entries;
    return entries;
}

// The text, such as "640x852", is at once the folder's name, the child's `--size` argument and the
// first half of a part's name. A change of format changes all of them.
std::string sizeName(const Gallery::ScreenSize& size)
{
    return fmt::format("{}x{}", size.width, size.height);
}

// A file that cannot be opened reads as empty text. `writeSheets` builds on this: empty text is no
// valid JSON, so a part without a manifest counts as not shown.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each character is looked at once, so the ampersands written here are not escaped again. Single
// quotes pass unchanged, so the result suits text and attribute values in double quotes only.
std::string htmlEscape(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

/// The pictures of one size side by side, each a quarter of its size.
bool writeContactSheet(const std::vector<fs::path>& pictures, const fs::path& out)
{
    // All thumbnails are held until the largest is known, as the sheet's size depends on it.
    std::vector<engine::Image> thumbs;
    int cellW = 0;
    int cellH = 0;
    for (const fs::path& picture : pictures) {
        engine::Image image;
        // An unreadable picture is left out; the sheet fails only when no picture could be read or
        // the file cannot be saved.
        if (!image.initWithFile(picture.string()))
            continue;
        // The division rounds down, which keeps every block inside the picture. At a height of
        // 1386 it gives 346 rows, and the last two pixel rows are dropped.
        const int w = image.getWidth() / kThumbDivisor;
        const int h = image.getHeight() / kThumbDivisor;
        std::vector<uint8_t> small(size_t(w) * size_t(h) * 4);
        // Each thumbnail pixel is the mean of its block.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Sixteen channel values add up to as much as 16 * 255 = 4080, more than a byte
                // holds.
                int sum[4] = {};
                for (int dy = 0; dy < kThumbDivisor; ++dy)
                    for (int dx = 0; dx < kThumbDivisor; ++dx) {
                        // Byte offset of one source pixel: rows follow each other without padding,
                        // with four bytes to a pixel.
                        const size_t at = (size_t(y * kThumbDivisor + dy) * size_t(image.getWidth()) +
                                           size_t(x * kThumbDivisor + dx)) *
                                          4;
                        for (int c = 0; c < 4; ++c)
                            sum[c] += image.getData()[at + size_t(c)];
                    }
                for (int c = 0; c < 4; ++c)
                    small[(size_t(y) * size_t(w) + size_t(x)) * 4 + size_t(c)] =
                        uint8_t(sum[c] / (kThumbDivisor * kThumbDivisor));
            }
        }
        cellW = std::max(cellW, w);
        cellH = std::max(cellH, h);
        thumbs.emplace_back(w, h, std::move(small));
    }
    if (thumbs.empty())
        return false;
    // Fewer than six thumbnails make a narrower sheet. The row count rounds up: 8 thumbnails in 6
    // columns give (8 + 5) / 6 = 2 rows.
    const int columns = std::min<int>(kSheetColumns, int(thumbs.size()));
    const int rows = (int(thumbs.size()) + columns - 1) / columns;
    // Each cell brings the gap before it, and one more gap closes the far edge: six columns of 160
    // give 6 * 168 + 8 = 1016 pixels.
    const int sheetW = columns * (cellW + kSheetGap) + kSheetGap;
    const int sheetH = rows * (cellH + kSheetGap) + kSheetGap;
    // This fills the alpha bytes with the background value too, so the loop below has to make
    // every pixel opaque.
    std::vector<uint8_t> sheet(size_t(sheetW) * size_t(sheetH) * 4, kSheetBackground);
    for (size_t i = 3; i < sheet.size(); i += 4)
        sheet[i] = 0xFF;
    for (size_t i = 0; i < thumbs.size(); ++i) {
        // With 6 columns and cells of 160x213, thumbnail 7 stands in column 1 of row 1, at x = 8 +
        // 168 = 176 and y = 8 + 221 = 229.
        const int ox = kSheetGap + int(i % size_t(columns)) * (cellW + kSheetGap);
        const int oy = kSheetGap + int(i / size_t(columns)) * (cellH + kSheetGap);
        const engine::Image& thumb = thumbs[i];
        // Copied row by row, since a sheet row is longer than a thumbnail row. A thumbnail smaller
        // than its cell sits at the top left and leaves background around it.
        for (int y = 0; y < thumb.getHeight(); ++y)
            std::copy_n(&thumb.getData()[size_t(y) * size_t(thumb.getWidth()) * 4], size_t(thumb.getWidth()) * 4,
                        &sheet[(size_t(oy + y) * size_t(sheetW) + size_t(ox)) * 4]);
    }
    return engine::Image(sheetW, sheetH, std::move(sheet)).saveToFile(out.string());
}

/// Starts the program with these arguments; its process id, or -1.
pid_t spawn(const std::string& program, const std::vector<std::string>& arguments)
{
    // The pointers lead into the caller's strings, which outlive the call. The casts are there
    // because the interface takes non-const pointers, and the list must end with a null pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Returns an error number instead of setting errno. The program is taken as a path and not
    // searched for in PATH, and with no file actions the child writes to the same output streams
    // as the parent.
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

// A plain, case-sensitive search for the text anywhere in the entry's name or class name; an empty
// filter lets everything pass.
bool passes(const GalleryEntry& entry, const std::string& filter)
{
    return filter.empty() || entry.name.find(filter) != std::string::npos ||
           entry.className.find(filter) != std::string::npos;
}

} // namespace

// The order of the calls becomes the order of the entries, which the shards are cut from. Names
// should be unique, since the picture's file is named after the entry.
void Gallery::add(GalleryEntry entry)
{
    registry().push_back(std::move(entry));
}

// A reference to the live list. `entriesShown` keeps pointers into it, so nothing may be added
// once a run has begun.
const std::vector<GalleryEntry>& Gallery::entries()
{
    return registry();
}

namespace {

/// The bases that each class of the sources names.
std::map<std::string, std::set<std::string>> basesIn(const std::string& sourceDir)
{
    // class Name [final] : bases {   — the bases may hold templates, such as Creatable<Name, BasePopWindow>.
    static const std::regex kClass(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*([^{;]+)\{)");
    // Every word of the base list is taken, so ": public Creatable<Name, BasePopWindow>" yields
    // "public" and "Creatable" as well. The extra words do no harm, as later steps follow only
    // those that lead to the window base.
    static const std::regex kWord(R"(\w+)");
    // Keyed by the bare class name: classes that share a name in different headers share one entry
    // holding the bases of both.
    std::map<std::string, std::set<std::string>> basesOf;
    std::error_code ec;
    // A folder that cannot be opened gives the end iterator at once, so the result is then empty
    // and nothing is thrown.
    for (auto it = fs::recursive_directory_iterator(sourceDir, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (ec)
            break;
        // Only headers are read; a class declared in a source file is not found.
        if (!it->is_regular_file() || it->path().extension() != ".h")
            continue;
        const std::string text = readAll(it->path());
        for (auto m = std::sregex_iterator(text.begin(), text.end(), kClass); m != std::sregex_iterator(); ++m) {
            const std::string name = (*m)[1];
            const std::string bases = (*m)[2];
            for (auto w = std::sregex_iterator(bases.begin(), bases.end(), kWord); w != std::sregex_iterator(); ++w)
                if ((*w)[0] != name)
                    basesOf[name].insert((*w)[0]);
        }
    }
    return basesOf;
}

// Repeats passes over the map until one adds nothing, because the map is sorted by name and not by
// descent. With A deriving from B and B from the window base, the first pass meets A too early and
// adds only B, the second adds A, and the third ends the loop. The set only grows and is bounded
// by the map, so the loop always ends.
std::set<std::string> windowsOf(const std::map<std::string, std::set<std::string>>& basesOf)
{
    std::set<std::string> windows;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, bases] : basesOf) {
            if (windows.contains(name) || name == kWindowBase)
                continue;
            const bool derives = std::any_of(bases.begin(), bases.end(), [&](const std::string& base) {
                return base == kWindowBase || windows.contains(base);
            });
            if (derives) {
                windows.insert(name);
                grew = true;
            }
        }
    }
    return windows;
}

} // namespace

std::vector<std::string> Gallery::windowClassesIn(const std::string& sourceDir)
{
    const std::set<std::string> windows = windowsOf(basesIn(sourceDir));
    return {windows.begin(), windows.end()};
}

// A breadth-first walk up from each window. If C derives from B, B from A and A from the window
// base, C's list is B, A.
std::map<std::string, std::vector<std::string>> Gallery::windowBasesIn(const std::string& sourceDir)
{
    const std::map<std::string, std::set<std::string>> basesOf = basesIn(sourceDir);
    const std::set<std::string> windows = windowsOf(basesOf);
    std::map<std::string, std::vector<std::string>> ancestors;
    for (const std::string& window : windows) {
        // Creates the list even if nothing is added to it, so a window that derives straight from
        // the base still has its key.
        std::vector<std::string>& list = ancestors[window];
        // Up the window bases, nearest first; a base seen once is not walked again.
        std::vector<std::string> next{window};
        std::set<std::string> seen{window};
        while (!next.empty()) {
            // Taken from the front while new bases join at the back: this is what puts nearer
            // bases before farther ones.
            const std::string name = next.front();
            next.erase(next.begin());
            const auto bases = basesOf.find(name);
            if (bases == basesOf.end())
                continue;
            // The test against `windows` drops the window base itself, mixins and stray words such
            // as "public".
            for (const std::string& base : bases->second)
                if (windows.contains(base) && seen.insert(base).second) {
                    list.push_back(base);
                    next.push_back(base);
                }
        }
    }
    return ancestors;
}

// Compares class names exactly and keeps the given order. Sample entries count as well, whatever
// the run's options are.
std::vector<std::string> Gallery::missingEntries(const std::vector<std::string>& windowClasses)
{
    std::vector<std::string> missing;
    for (const std::string& name : windowClasses) {
        const bool shown = std::any_of(entries().begin(), entries().end(),
                                       [&](const GalleryEntry& entry) { return entry.className == name; });
        if (!shown)
            missing.push_back(name);
    }
    return missing;
}

// "640x852/1" gives size 0, shard 0; "640x852/5" and "640x852/01" give nothing. An empty name
// gives nothing too, which is how `run` and `runOneSize` learn that no part was asked for.
std::optional<Gallery::Part> Gallery::parsePart(std::string_view name)
{
    for (int size = 0; size < int(std::size(kSizes)); ++size) {
        const std::string prefix = sizeName(kSizes[size]) + "/";
        if (!name.starts_with(prefix))
            continue;
        const std::string_view shard = name.substr(prefix.size());
        // Exactly one digit is read, so the names work only while `kShards` is at most 9.
        if (shard.size() == 1 && shard[0] >= '1' && shard[0] < '1' + kShards)
            return Part{size, shard[0] - '1'};
    }
    return std::nullopt;
}

// The reverse of `parsePart`. The size must be a valid index into `kSizes`; it is not checked.
std::string Gallery::partName(const Part& part)
{
    return fmt::format("{}/{}", sizeName(kSizes[part.size]), part.shard + 1);
}

// Multiplying before dividing spreads the remainder: 10 entries in 4 shards are cut at 0, 2, 5, 7
// and 10. With fewer entries than shards some ranges are empty: 2 entries are cut at 0, 0, 1, 1
// and 2.
std::pair<size_t, size_t> Gallery::shardRange(size_t count, int shard)
{
    return {count * size_t(shard) / kShards, count * size_t(shard + 1) / kShards};
}

namespace {

/// The entries that a run with these options shows, in their order.
std::vector<const GalleryEntry*> entriesShown(const Options& options)
{
    std::vector<const GalleryEntry*> shown;
    for (const GalleryEntry& entry : Gallery::entries())
        if (entry.sample == options.sample && passes(entry, options.galleryFilter))
            shown.push_back(&entry);
    return shown;
}

/// Those of one shard.
std::vector<const GalleryEntry*> entriesOf(const Options& options, int shard)
{
    // The filter comes before the cut, so the shards divide evenly what is left. A different
    // filter or sample option moves every cut.
    std::vector<const GalleryEntry*> shown = entriesShown(options);
    const auto [first, last] = Gallery::shardRange(shown.size(), shard);
    return {shown.begin() + std::ptrdiff_t(first), shown.begin() + std::ptrdiff_t(last)};
}

/// What a part showed, listed beside its pictures.
std::string manifestName(const Gallery::Part& part)
{
    return fmt::format("entries-{}.json", part.shard + 1);
}

// The path as the parent sees it. The child reaches the same file by joining `manifestName` to its
// own `--gallery` folder, so the two must stay in step.
fs::path manifestOf(const fs::path& out, const Gallery::Part& part)
{
    return out / sizeName(Gallery::kSizes[part.size]) / manifestName(part);
}

// A problem text may hold bytes that are not valid UTF-8. The replace handler swaps them for the
// replacement character, where the default would throw and lose the manifest.
void writeManifest(const fs::path& path, const nlohmann::json& entries, const std::vector<std::string>& problems)
{
    std::ofstream(path) << nlohmann::json{{"entries", entries}, {"problems", problems}}.dump(
        2, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

// Shows the entries one after another in a single game and goes on after a failed one. Only the
// part's shard selects entries here; its size appears just in the label.
int Gallery::runOneSize(const Options& options)
{
    const std::optional<Part> part = parsePart(options.galleryPart);
    const std::string label = part ? "gallery " + partName(*part) : "gallery";
    const std::vector<const GalleryEntry*> shown = part ? entriesOf(options, part->shard) : entriesShown(options);
    const fs::path manifest = fs::path(options.galleryDir) / (part ? manifestName(*part) : std::string(kManifest));
    Driver driver(options);
    // Every frame lets the game settle, the start's included: a reply of the built-in sandbox then lands on the same
    // frame in every run, however fast a loaded machine answers, and a picture shows what its frames made and nothing
    // that came early or late.
    driver.setSettling(true);
    // Leaves without a manifest. The parent removed any older one, so `writeSheets` reports this
    // part as not shown.
    if (!driver.start()) {
        std::cerr << "ravenmoor: " << driver.error() << '\n';
        return EXIT_FAILURE;
    }
    driver.wait(kLaunchSeconds);
    nlohmann::json rows = nlohmann::json::array();
    bool ok = true;
    // The number of gaps already reported; after each entry only those beyond this position are
    // printed.
    size_t gapsSeen = engine::ContentGaps::all().size();
    if (gapsSeen > 0)
        std::cerr << label << ": content gaps before the first entry: " << gapsSeen << '\n';
    for (const GalleryEntry* entry : shown) {
        nlohmann::json row{{"name", entry->name}, {"class", entry->className}};
        // Decides the outcome: any text in it by the end, from `show` or from the screenshot,
        // makes the entry a problem and the run a failure.
        std::string why;
        if (entry->prepare)
            entry->prepare();
        if (entry->show && entry->show(driver, &why)) {
            driver.wait(kSettleSeconds);
            // A name such as "feature/Name" puts the picture in a subfolder. The row keeps the
            // path relative to the size's folder, which is how `writeSheets` looks it up.
            const std::string file = entry->name + ".png";
            if (driver.saveScreenshot((fs::path(options.galleryDir) / file).string(), &why))
                row["file"] = file;
        } else if (why.empty()) {
            why = "it could not be shown";
        }
        if (!why.empty()) {
            row["problem"] = why;
            std::cerr << label << ": " << entry->name << ": " << why << '\n';
            ok = false;
        }
        // Called after a failed `show` too, so that a half-opened entry does not stay for the next
        // one; `close` has to cope with that.
        if (entry->close)
            entry->close(driver);
        // A gap is named with the entry during which it came (one that a left-over timer of an earlier entry asked
        // for comes late, under another entry's name); the run fails on it below, with the others.
        const std::vector<engine::ContentGap> gaps = engine::ContentGaps::all();
        for (size_t i = gapsSeen; i < gaps.size(); ++i)
            std::cerr << label << ": " << entry->name << ": content gap: " << gaps[i].describe() << '\n';
        gapsSeen = gaps.size();
        rows.push_back(std::move(row));
    }
    const std::vector<std::string> problems = driver.problems();
    for (const std::string& problem : problems)
        std::cerr << label << ": " << problem << '\n';
    // Written after failures as well, since this is how the index gets to name them.
    writeManifest(manifest, rows, problems);
    return ok && problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

// Draws no entry itself: it prepares the folders, starts one child for each part, waits for them
// all and then builds the sheets.
int Gallery::run(const Options& options, const std::string& program)
{
    if (options.gallerySheets)
        return writeSheets(options);
    const fs::path out = fs::absolute(options.galleryDir);
    const std::optional<Part> only = parsePart(options.galleryPart);
    std::vector<Part> parts;
    for (int size = 0; size < int(std::size(kSizes)); ++size)
        for (int shard = 0; shard < kShards; ++shard)
            if (!only || *only == Part{size, shard})
                parts.push_back({size, shard});

    std::error_code ec;
    for (int size = 0; size < int(std::size(kSizes)); ++size) {
        const fs::path dir = out / sizeName(kSizes[size]);
        // A whole run starts from empty folders; a part leaves the others' pictures be.
        if (!only)
            fs::remove_all(dir, ec);
        fs::create_directories(dir, ec);
    }
    // Each part has a profile folder of its own, so games running side by side do not share saved
    // data.
    const fs::path profiles = out / ".profiles";
    if (!only)
        fs::remove_all(profiles, ec);

    bool ok = true;
    std::map<pid_t, Part> running;
    // Blocks until one child ends and settles its part. If the pid is not a listed one, clearing
    // the list is what lets the waiting loops below come to an end.
    const auto reap = [&] {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        const auto done = running.find(pid);
        if (done == running.end()) {
            // No child is left to wait for: what is still listed cannot be told.
            for (const auto& [_, part] : running)
                std::cerr << "gallery: the " << partName(part) << " part was lost\n";
            ok = ok && running.empty();
            running.clear();
            return;
        }
        // The exit code is defined only for a child that exited by itself; one ended by a signal
        // is printed as -1.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::cerr << "gallery: the " << partName(done->second) << " part failed ("
                      << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")\n";
            ok = false;
        }
        running.erase(done);
    };
    for (const Part& part : parts) {
        const std::string name = sizeName(kSizes[part.size]);
        const fs::path dir = out / name;
        // Otherwise a game that breaks off early would leave the manifest of an earlier run, and
        // the part would pass as shown.
        fs::remove(manifestOf(out, part), ec);
        // The empty manifest is needed because `writeSheets` treats a missing one as a failure. A
        // filter that leaves one entry, for instance, fills only the last of the four shards.
        if (entriesOf(options, part.shard).empty()) {
            // Nothing to show (a filter left this shard empty): no game is started for it.
            writeManifest(manifestOf(out, part), nlohmann::json::array(), {});
            continue;
        }
        // A fresh profile each time: the sandbox's veteran, as a stranger first sees the game.
        const fs::path profile = profiles / fmt::format("{}-{}", name, part.shard + 1);
        fs::remove_all(profile, ec);
        // `--gallery` names the size's own folder here and not the root, as `runOneSize` writes
        // straight into it.
        std::vector<std::string> args = {
            "--headless",   "--size",  name,      "--gallery", dir.string(),     "--gallery-one-size", "--gallery-part",
            partName(part), "--start", "veteran", "--profile", profile.string(), "--player",           "veteran"};
        // Empty options are left out. The filter, and the sample flag below, must reach the child,
        // or it would cut its shard from a different list than the parent did.
        for (const auto& [flag, value] :
             {std::pair{"--content", options.contentDir}, std::pair{"--language", options.language},
              std::pair{"--gallery-filter", options.galleryFilter}})
            if (!value.empty()) {
                args.push_back(flag);
                args.push_back(value);
            }
        if (options.sample)
            args.push_back("--sample");
        // Waits for a free place before starting another game. At least one job is assumed: with a
        // limit of 0 the condition would hold even with nothing running, and the loop would never
        // end.
        while (int(running.size()) >= std::max(1, options.galleryJobs))
            reap();
        const pid_t pid = spawn(program, args);
        if (pid < 0) {
            std::cerr << "gallery: the " << partName(part) << " part could not be started\n";
            ok = false;
            continue;
        }
        running.emplace(pid, part);
    }
    while (!running.empty())
        reap();

    // Other parts may be running from other processes, so only this part's profile is removed and
    // no sheets are made.
    if (only) {
        fs::remove_all(profiles / fmt::format("{}-{}", sizeName(kSizes[only->size]), only->shard + 1), ec);
        return ok ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    fs::remove_all(profiles, ec);
    // Done even if a part failed, so that the index shows what there is.
    if (writeSheets(options) != EXIT_SUCCESS)
        ok = false;
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}

// Needs only the files on disk and so can run on its own later. It notes each fault and carries
// on, so one run reports them all. The filter and sample options must match those the parts ran
// with, or pictures are reported missing.
int Gallery::writeSheets(const Options& options)
{
    const fs::path out = fs::absolute(options.galleryDir);
    bool ok = true;

    if (!options.gallerySources.empty()) {
        for (const std::string& name : missingEntries(windowClassesIn(options.gallerySources))) {
            std::cerr << "gallery: the window class " << name << " has no gallery entry\n";
            ok = false;
        }
    }

    std::ostringstream html;
    html << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Ravenmoor gallery</title>\n"
         << "<style>body{background:#222;color:#eee;font-family:sans-serif}figure{display:inline-block;margin:8px;"
         << "vertical-align:top}img{width:160px;border:1px solid #555}figcaption{font-size:12px;max-width:160px}"
         << ".problem{color:#f88}</style></head><body>\n<h1>Ravenmoor gallery</h1>\n";
    for (int size = 0; size < int(std::size(kSizes)); ++size) {
        const std::string name = sizeName(kSizes[size]);
        const fs::path dir = out / name;
        std::vector<fs::path> pictures;
        std::set<std::string> pictured;
        html << "<h2>" << name << "</h2>\n<p><a href=\"contact-" << name << ".png\">contact sheet</a></p>\n";
        for (int shard = 0; shard < kShards; ++shard) {
            const Part part{size, shard};
            // Parsing without exceptions: missing or broken text gives a discarded value, which is
            // not an object and fails the test below.
            const nlohmann::json manifest = nlohmann::json::parse(readAll(manifestOf(out, part)), nullptr, false);
            if (!manifest.is_object() || !manifest["entries"].is_array() || !manifest["problems"].is_array()) {
                std::cerr << "gallery: the " << partName(part) << " part has not been shown\n";
                ok = false;
                continue;
            }
            for (const nlohmann::json& row : manifest["entries"]) {
                const std::string file = row.value("file", "");
                html << "<figure>";
                // A row without a picture still gets its caption. A listed picture that is gone
                // from the disk is not counted as pictured, so the check after the shards reports
                // it.
                if (!file.empty() && fs::exists(dir / file)) {
                    pictures.push_back(dir / file);
                    pictured.insert(row.value("name", ""));
                    html << "<a href=\"" << htmlEscape(name + "/" + file) << "\"><img src=\""
                         << htmlEscape(name + "/" + file) << "\"></a>";
                }
                html << "<figcaption>" << htmlEscape(row.value("name", "")) << "<br>"
                     << htmlEscape(row.value("class", ""));
                // Fails here too, since a run for the sheets alone never saw the children's exit
                // codes.
                if (row.contains("problem")) {
                    html << "<br><span class=\"problem\">" << htmlEscape(row.value("problem", "")) << "</span>";
                    ok = false;
                }
                html << "</figcaption></figure>\n";
            }
            for (const nlohmann::json& problem : manifest["problems"]) {
                html << "<p class=\"problem\">" << htmlEscape(problem.get<std::string>()) << "</p>\n";
                ok = false;
            }
        }
        // Together the parts show every entry: one that none pictured is a fault of the run, however it came.
        for (const GalleryEntry* entry : entriesShown(options))
            if (!pictured.contains(entry->name)) {
                std::cerr << "gallery: " << name << " has no picture of " << entry->name << '\n';
                ok = false;
            }
        // The sheet lies beside the size folders, for example as "contact-640x852.png". With no
        // pictures at all none is written, and the missing entries have already failed the run.
        if (!pictures.empty() && !writeContactSheet(pictures, out / ("contact-" + name + ".png"))) {
            std::cerr << "gallery: the contact sheet of " << name << " could not be written\n";
            ok = false;
        }
    }
    html << "</body></html>\n";
    std::ofstream(out / "index.html") << html.str();
    std::cout << "gallery: " << (out / "index.html").string() << '\n';
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace host
