// Lays out and rasterises system-font text with Pango and Cairo: shaping, font fall-back for every script,
// right-to-left paragraphs, colour emoji, wrapping and alignment. Main thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/text/FontDefinition.h"
#include "engine/text/TextMarkup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A touchable part of a link on one line, in the label's space (points, origin bottom-left).
struct LinkArea {
    int link = -1;
    Rect rect;
};

struct RenderedText {
    /// The label's box in points.
    Size size;
    int pixelWidth = 0;
    int pixelHeight = 0;
    /// Premultiplied RGBA, rows from the top; empty when only measured or when the box is empty.
    std::vector<uint8_t> pixels;
    std::vector<LinkArea> links;
    /// Characters that no installed font could show.
    int unknownGlyphs = 0;
};

struct TextRenderRequest {
    const MarkedText* text = nullptr;
    FontDefinition font;
    /// Pixels per point of the texture.
    float scale = 1;
    /// The link drawn with its pressed background, or -1.
    int pressedLink = -1;
    /// Skip the pixels; size and link areas only.
    bool measureOnly = false;
};

/// A laid-out text, kept so that it can be drawn again (a pressed link, another fill colour) without shaping anew.
class TextLayout {
public:
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    /// Size, pixel size and link areas; no pixels.
    const RenderedText& metrics() const { return m_metrics; }
    /// Premultiplied RGBA of the box, rows from the top; empty for an empty box.
    std::vector<uint8_t> rasterize(int pressedLink = -1) const;
    /// Draws with another fill colour for text outside colour tags.
    void setFillColor(Color3B color);

private:
    friend std::unique_ptr<TextLayout> layoutText(const TextRenderRequest& request);
    struct Impl;
    TextLayout();
    std::unique_ptr<Impl> m_impl;
    RenderedText m_metrics;
};

std::unique_ptr<TextLayout> layoutText(const TextRenderRequest& request);
/// Layout and pixels at once.
RenderedText renderText(const TextRenderRequest& request);

/// The family that Pango is asked for: the given one when installed, else the engine's default family.
std::string resolveFontFamily(const std::string& requested);

/// The text with NUL bytes dropped and invalid UTF-8 replaced, so that shaping never fails on it.
std::string makeValidUtf8(std::string_view text);

/// How often text has been rasterised in this process; lets tests and benchmarks see that an unchanged label is
/// not drawn again.
uint64_t textRasterCount();

/// The longest side of a text texture; taller texts are cut, not refused.
inline constexpr int kMaxTextTextureSide = 4096;

} // namespace engine
