// The arrival texts of an incoming march, by its march type and the kind of target it marches on ("defType" 1 the
// city, 2 a camp, 3 a resource tile), as the watchtower's rows and the march detail choose them.
#pragma once

#include <array>
#include <span>
#include <string>

namespace march_texts {

/// The keys of one group of march types, one for each kind of target.
struct Line {
    /// The march types of the group; 0 closes a shorter list.
    std::array<int, 4> types;
    const char* city;
    const char* camp;
    const char* tile;
};

/// The key for the march type and target kind, or null when the table has none.
inline const char* keyFor(std::span<const Line> table, int marchType, int defType)
{
    for (const Line& line : table) {
        for (const int type : line.types) {
            if (type == 0 || type != marchType) {
                continue;
            }
            switch (defType) {
            case 1:
                return line.city;
            case 2:
                return line.camp;
            case 3:
                return line.tile;
            default:
                return nullptr;
            }
        }
    }
    return nullptr;
}

/// A row's count-down, with the time left as its value.
inline const Line kRowCountDown[] = {
    {{1, 128, 256}, "220339", "220341", "220340"},
    {{16, 64}, "220342", "137416", "137415"},
    {{2}, "220348", "220350", "220349"},
};
/// The detail's count-down; a rally counts down there too.
inline const Line kDetailCountDown[] = {
    {{1, 8, 128, 256}, "220339", "220341", "220340"},
    {{16, 64}, "220342", "137416", "137415"},
    {{2}, "220348", "220350", "220349"},
};
/// A row's text while the watchtower does not reveal the arrival.
inline const Line kRowHidden[] = {
    {{1, 8, 128, 256}, "220343", "220345", "220344"},
    {{64}, "220346", "137422", "137421"},
    {{2}, "220358", "220388", "220389"},
};
/// The detail's text while the arrival is not revealed.
inline const Line kDetailHidden[] = {
    {{1, 8}, "220343", "220345", "220344"},
    {{64}, "220346", "137422", "137421"},
    {{2}, "220358", "220388", "220389"},
};

/// The text without time when no key applies.
constexpr const char* kNoTimeKey = "200084";

} // namespace march_texts
