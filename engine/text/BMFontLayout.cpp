/*
 * Turns UTF-8 into code points and code points into placed glyph quads. The layout runs in two
 * passes over the text: the first splits it into lines of text indices, the second walks those
 * lines, emits a quad per glyph and records the line widths. Alignment comes last, because it
 * needs the widest line. Both passes apply the same advance and kerning rules, so a change to one
 * must be made in the other or lines will break at widths that differ from those drawn.
 */
#include "engine/text/BMFontLayout.h"

#include "engine/text/BMFontConfiguration.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Lies above anything decodeUtf8 can produce, so it cannot be mistaken for a real left neighbour
// in a kerning lookup.
constexpr char32_t kNoPrevious = 0xFFFFFFFF;

using Line = std::vector<size_t>;

float advanceOf(const BMFontConfiguration& config, std::u32string_view text, const Line& line)
{
    float pen = 0;
    char32_t prev = kNoPrevious;
    for (size_t index : line) {
        const BMFontGlyph* g = config.glyph(text[index]);
        if (!g)
            continue;
        const int kern = prev == kNoPrevious ? 0 : config.kerningAmount(prev, text[index]);
        pen += static_cast<float>(g->xAdvance + kern);
        prev = text[index];
    }
    return pen;
}

/// Splits the text into lines: at line feeds, and at the width when one is given.
std::vector<Line> breakLines(const BMFontConfiguration& config, std::u32string_view text, const BMTextOptions& options)
{
    // Starts with one line, so lines.back() is valid from the first character and a trailing line
    // feed leaves an empty last line that still counts.
    std::vector<Line> lines(1);
    float pen = 0;
    char32_t prev = kNoPrevious;
    // A position within the current line, not an index into the text; the two differ after the
    // first break.
    std::optional<size_t> lastSpace;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            lines.emplace_back();
            pen = 0;
            prev = kNoPrevious;
            lastSpace.reset();
            continue;
        }
        const BMFontGlyph* g = config.glyph(c);
        if (!g)
            continue;
        int kern = prev == kNoPrevious ? 0 : config.kerningAmount(prev, c);
        // The overflow test uses the glyph's visible right edge rather than its advance, so blank
        // space after the last glyph does not force a wrap.
        const float right = pen + static_cast<float>(kern + g->xOffset) + g->rect.size.width;
        Line& line = lines.back();
        // Without a space to break at, a word longer than the line stays whole unless breaking inside words is on.
        const bool breakable = options.lineBreakWithoutSpace || lastSpace.has_value();
        // A line takes at least one glyph however narrow the width, and a space may hang past the
        // edge instead of opening the next line.
        if (options.width > 0 && right > options.width && !line.empty() && c != U' ' && breakable) {
            Line carried;
            if (!options.lineBreakWithoutSpace && lastSpace) {
                // The space itself goes to neither line. With "AB CD" overflowing at D, the line
                // holds 0 to 3 and lastSpace is 2: index 3 is carried and the line shrinks to 0
                // and 1.
                carried.assign(line.begin() + static_cast<ptrdiff_t>(*lastSpace) + 1, line.end());
                line.resize(*lastSpace);
            }
            lines.push_back(std::move(carried));
            // The carried glyphs now start at zero, so the pen is measured again and c is kerned
            // against its neighbour on the new line, or against nothing if that line is empty.
            pen = advanceOf(config, text, lines.back());
            prev = lines.back().empty() ? kNoPrevious : text[lines.back().back()];
            kern = prev == kNoPrevious ? 0 : config.kerningAmount(prev, c);
            lastSpace.reset();
        }
        lines.back().push_back(i);
        if (c == U' ')
            lastSpace = lines.back().size() - 1;
        pen += static_cast<float>(g->xAdvance + kern);
        prev = c;
    }
    return lines;
}

} // namespace

std::u32string decodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        char32_t code = 0;
        if (b0 < 0x80) {
            code = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            code = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            code = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            code = b0 & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        bool valid = true;
        for (size_t k = 1; k <= extra; ++k) {
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (!valid) {
            // Only the lead byte is consumed, so the bytes after it are decoded afresh: E2
            // followed by "A" gives U+FFFD and then "A".
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(code);
        i += extra + 1;
    }
    return out;
}

BMTextLayout layoutBMText(const BMFontConfiguration& config, std::u32string_view text, const BMTextOptions& options)
{
    BMTextLayout out;
    if (text.empty())
        return out;
    const std::vector<Line> lines = breakLines(config, text, options);
    const float common = static_cast<float>(config.getCommonHeight());
    out.lineCount = lines.size();

    std::vector<float> lineWidths;
    std::vector<size_t> lineFirstQuad;
    for (size_t k = 0; k < lines.size(); ++k) {
        // Y grows upwards, so the first line gets the highest base: with three lines of height 36
        // the bases are 72, 36 and 0.
        const float baseY = common * static_cast<float>(lines.size() - 1 - k);
        float pen = 0;
        float right = 0;
        char32_t prev = kNoPrevious;
        lineFirstQuad.push_back(out.quads.size());
        for (size_t index : lines[k]) {
            const char32_t c = text[index];
            const BMFontGlyph* g = config.glyph(c);
            if (!g)
                continue;
            const int kern = prev == kNoPrevious ? 0 : config.kerningAmount(prev, c);
            GlyphQuad quad;
            quad.code = c;
            quad.index = index;
            quad.atlasRect = Rect(g->rect.origin + options.imageOffset, g->rect.size);
            const float left = pen + static_cast<float>(kern + g->xOffset);
            const float top = baseY + common - static_cast<float>(g->yOffset);
            quad.rect = Rect(left, top - g->rect.size.height, g->rect.size.width, g->rect.size.height);
            out.quads.push_back(quad);
            pen += static_cast<float>(g->xAdvance + kern);
            right = std::max({right, pen, left + g->rect.size.width});
            prev = c;
        }
        lineWidths.push_back(right);
    }
    // A closing entry, so that the quads of line k end where k + 1 begins, for the last line too.
    lineFirstQuad.push_back(out.quads.size());
    const float width = lineWidths.empty() ? 0 : *std::max_element(lineWidths.begin(), lineWidths.end());
    out.size = Size(width, common * static_cast<float>(lines.size()));

    if (options.alignment != TextHAlignment::Left) {
        for (size_t k = 0; k < lines.size(); ++k) {
            // Lines align against the widest line, not the wrap width: for widths 100 and 60 the
            // shorter one shifts by 20 when centred and by 40 when right-aligned.
            const float free = width - lineWidths[k];
            const float shift = options.alignment == TextHAlignment::Center ? free / 2 : free;
            for (size_t q = lineFirstQuad[k]; q < lineFirstQuad[k + 1]; ++q)
                out.quads[q].rect.origin.x += shift;
        }
    }
    return out;
}

} // namespace engine
