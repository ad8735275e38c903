// The record of content gaps: each time a missing picture, text, layout, bound member or handler falls back, the
// fall-back is recorded here as well as logged, so that a scripted run or a gallery can fail and name it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ContentGap {
    /// What is missing: "picture", "text", "layout", "member", "handler", "font"...
    std::string kind;
    /// Its name: the file, key or member.
    std::string name;
    /// Where it was wanted (a layout and line, a class), or empty.
    std::string where;

    std::string describe() const;
    bool operator==(const ContentGap&) const = default;
};

class ContentGaps {
public:
    /// Records one gap; the same gap twice is recorded once. Safe from any thread.
    static void record(std::string_view kind, std::string_view name, std::string_view where = {});
    /// Every gap recorded since the start or the last `clear`, in order.
    static std::vector<ContentGap> all();
    static void clear();
};

} // namespace engine
