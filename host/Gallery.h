// The gallery: a picture of every scene and window at each of the phone sizes, with contact sheets and an index.
// Each feature lists its entries in a file of its own under host/gallery/ with `RV_GALLERY_ENTRY`.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

class Driver;
struct Options;

struct GalleryEntry {
    enum class Kind { Scene, Window };

    /// The picture's name: "feature/Name".
    std::string name;
    /// The scene or window class it shows; the gallery fails when a window class of the game has no entry.
    std::string className;
    Kind kind = Kind::Window;
    /// Shown only when the host runs its own sample scene (`--sample`), and then the only kind shown.
    bool sample = false;
    /// Puts in place the records that the entry shows before it is brought up, so that a benchmark times the opening
    /// alone; may be empty.
    std::function<void()> prepare;
    /// Brings the entry on the screen of a signed-in game with the veteran's data; false with why.
    std::function<bool(Driver&, std::string* why)> show;
    /// Takes it away again, so that the next entry starts from the same screen; may be empty.
    std::function<void(Driver&)> close;
};

class Gallery {
public:
    /// The screen sizes, in pixels (one pixel per design point).
    struct ScreenSize {
        int width = 0;
        int height = 0;
    };
    static constexpr ScreenSize kSizes[] = {{640, 852}, {640, 1136}, {640, 1386}};
    /// Each size's entries are cut into this many shards of neighbouring entries. One size's shard is a part of the
    /// gallery, shown by a process of its own; the parts run side by side, and the suite runs each as a test.
    static constexpr int kShards = 4;

    /// One size's shard: `size` indexes kSizes, `shard` counts from 0.
    struct Part {
        int size = 0;
        int shard = 0;
        bool operator==(const Part&) const = default;
    };
    /// A part by its name, "640x852/1" (the shard counted from 1); nothing for a size or shard the gallery lacks.
    static std::optional<Part> parsePart(std::string_view name);
    static std::string partName(const Part& part);
    /// The positions [first, last) that shard `shard` takes of `count` entries; the shards follow each other and
    /// together take every entry once.
    static std::pair<size_t, size_t> shardRange(size_t count, int shard);

    static void add(GalleryEntry entry);
    static const std::vector<GalleryEntry>& entries();

    /// The window classes of the game's sources (classes that derive, at any depth, from the popup window base).
    static std::vector<std::string> windowClassesIn(const std::string& sourceDir);
    /// Each of those window classes with the window classes that it derives from, nearest first (a window shown is
    /// also one of each of its bases).
    static std::map<std::string, std::vector<std::string>> windowBasesIn(const std::string& sourceDir);
    /// The window classes that no entry shows.
    static std::vector<std::string> missingEntries(const std::vector<std::string>& windowClasses);

    /// The whole gallery: every part, each a process of this program again (`options.galleryJobs` at once), then
    /// the contact sheets and index.html (`writeSheets`). With `options.galleryPart`, that part alone, and no sheets;
    /// with `options.gallerySheets`, the sheets alone. The exit status: 0 when every entry was shown at every size
    /// with no gap, else 1.
    static int run(const Options& options, const std::string& program);
    /// One part, in this process: the entries of its shard that the filter lets through, into `options.galleryDir`
    /// (every entry without a part).
    static int runOneSize(const Options& options);
    /// The contact sheets and index.html of the parts already shown into `options.galleryDir`; fails when a part
    /// has not been shown, an entry is missing at a size or had a problem, or a window class of
    /// `options.gallerySources` has no entry.
    static int writeSheets(const Options& options);
};

} // namespace host

#define RV_GALLERY_CONCAT2(a, b) a##b
#define RV_GALLERY_CONCAT(a, b) RV_GALLERY_CONCAT2(a, b)
/// Adds a gallery entry when the program loads: `RV_GALLERY_ENTRY({.name = ..., .className = ..., .show = ...});`
#define RV_GALLERY_ENTRY(...)                                                                                          \
    static const bool RV_GALLERY_CONCAT(rvGalleryEntry, __LINE__) = (::host::Gallery::add(__VA_ARGS__), true)
