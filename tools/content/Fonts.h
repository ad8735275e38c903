// The bitmap fonts: each declared in "fonts/*.xml", drawn glyph by glyph with Pango and Cairo (fill, gradient,
// outline, shadow) and written as a text font file with its atlas image.
//
//   <fonts>
//     <font name="Font/RV_B" family="Noto Sans" weight="bold" size="30" fill="#ffffff" sets="ascii latin1"/>
//     <font name="Font/zhandouli" ... fill="#fff2b0" fill2="#f0a020" outline="#4a2500" outlineWidth="3"/>
//   </fonts>
//
// "size" is the em in pixels; the game draws a bitmap label of font size 30 at the file's own scale, so 30 is the
// usual size. "sets" names the character sets "ascii" (32 to 126, the default) and "latin1" (160 to 255); "chars"
// adds any further characters.
#pragma once

#include "tools/content/Problems.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace content {

struct FontSpec {
    std::string name;
    std::filesystem::path manifest;
    int line = 0;
    std::string family = "Noto Sans";
    std::string weight = "bold";
    bool italic = false;
    int size = 30;
    uint32_t fill = 0xffffffff;
    /// The fill's colour at the baseline; the same as `fill` for a flat fill.
    uint32_t fill2 = 0xffffffff;
    uint32_t outline = 0;
    double outlineWidth = 0;
    uint32_t shadow = 0;
    std::vector<uint32_t> characters;
};

struct FontsResult {
    std::set<std::string> fontFiles;
    size_t fontsBuilt = 0;
    size_t fontsKept = 0;
};

/// Reads the font declarations (reporting bad ones with file and line).
std::vector<FontSpec> readFonts(const std::filesystem::path& fontsFolder, Problems& problems);
/// Draws every font whose declaration changed into `outFolder`/<name>.fnt and .png.
FontsResult buildFonts(const std::vector<FontSpec>& fonts, const std::filesystem::path& outFolder,
                       const std::filesystem::path& stateFolder, Problems& problems);

/// "#rrggbb" or "#rrggbbaa" as 0xRRGGBBAA; nothing for anything else.
std::optional<uint32_t> parseColour(std::string_view text);

} // namespace content
