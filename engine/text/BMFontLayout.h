// Places the glyphs of a bitmap font text: kerning, wrapping at a width, and alignment per line.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/text/FontDefinition.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BMFontConfiguration;

struct GlyphQuad {
    uint32_t code = 0;
    /// Index of the character in the decoded text.
    size_t index = 0;
    /// In the atlas, pixels from the top-left, image offset applied.
    Rect atlasRect;
    /// In the label's space, points from the bottom-left.
    Rect rect;
};

struct BMTextLayout {
    Size size;
    std::vector<GlyphQuad> quads;
    size_t lineCount = 0;
};

struct BMTextOptions {
    /// Lines wrap when positive.
    float width = -1;
    TextHAlignment alignment = TextHAlignment::Left;
    /// Break anywhere rather than at spaces.
    bool lineBreakWithoutSpace = false;
    Vec2 imageOffset;
};

BMTextLayout layoutBMText(const BMFontConfiguration& config, std::u32string_view text, const BMTextOptions& options);

/// UTF-8 to code points; a bad byte becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);

} // namespace engine
