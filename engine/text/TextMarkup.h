// The small tag language of system-font labels: colour, underline and links.
//
//   [color=AARRGGBB]text[/color]   the text in that colour, eight hex digits, alpha first
//   [u]text[/u]                    underlined
//   [link bg=AARRGGBB bg_click=AARRGGBB]text[/link]
//                                  a touchable span with a background colour, and another while it is pressed
//
// Tags nest. Anything that is not one of these tags, or a closing tag without its opening one, stays in the text as
// typed, so a stray bracket never loses the player's words.
#pragma once

#include "engine/base/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A stretch of the plain text with one style; byte offsets into `MarkedText::plain`.
struct TextRun {
    size_t begin = 0;
    size_t end = 0;
    std::optional<Color4B> color;
    bool underline = false;
    /// Index into `MarkedText::links`, or -1.
    int link = -1;
};

struct LinkStyle {
    Color4B background{0, 0, 0, 0};
    Color4B pressedBackground{0, 0, 0, 0};
};

struct MarkedText {
    std::string plain;
    /// Only the runs that carry a style; the rest of the text is plain.
    std::vector<TextRun> runs;
    std::vector<LinkStyle> links;

    bool hasColor() const;
};

MarkedText parseMarkup(std::string_view text);

/// "ff7AE4FF" as alpha, red, green, blue; nothing unless it is exactly eight hex digits.
std::optional<Color4B> parseArgbHex(std::string_view hex);

} // namespace engine
