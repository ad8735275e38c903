// The gallery: a picture of every scene and window at each of the phone sizes, with contact sheets and an index.
// Each feature lists its entries in a file of its own under host/gallery/ with `RV_GALLERY_ENTRY`.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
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

    static void add(GalleryEntry entry);
    static const std::vector<GalleryEntry>& entries();

    /// The window classes of the game's sources (classes that derive, at any depth, from the popup window base).
    static std::vector<std::string> windowClassesIn(const std::string& sourceDir);
    /// Each of those window classes with the window classes that it derives from, nearest first (a window shown is
    /// also one of each of its bases).
    static std::map<std::string, std::vector<std::string>> windowBasesIn(const std::string& sourceDir);
    /// The window classes that no entry shows.
    static std::vector<std::string> missingEntries(const std::vector<std::string>& windowClasses);

    /// The whole gallery: one process per size (this program again), then contact sheets and index.html. The exit
    /// status: 0 when every entry was shown at every size with no gap, else 1.
    static int run(const Options& options, const std::string& program);
    /// One size, in this process: every entry that the filter lets through, into `options.galleryDir`.
    static int runOneSize(const Options& options);
};

} // namespace host

#define RV_GALLERY_CONCAT2(a, b) a##b
#define RV_GALLERY_CONCAT(a, b) RV_GALLERY_CONCAT2(a, b)
/// Adds a gallery entry when the program loads: `RV_GALLERY_ENTRY({.name = ..., .className = ..., .show = ...});`
#define RV_GALLERY_ENTRY(...)                                                                                          \
    static const bool RV_GALLERY_CONCAT(rvGalleryEntry, __LINE__) = (::host::Gallery::add(__VA_ARGS__), true)
