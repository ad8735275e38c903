/*
 * Lays out text with Pango and paints it with Cairo into tightly packed RGBA bytes. layoutText
 * does the shaping and measuring and keeps the result; rasterize can then paint that layout
 * repeatedly, with another pressed link or fill colour, without shaping it again, and renderText
 * runs both in one call. Layout and painting work in texture pixels with y down, while the metrics
 * handed out are in label units with y up. The font context, the family cache and the raster
 * counter are shared by the whole process without a lock, so calls must not run at the same time.
 */
#include "engine/text/TextRenderer.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace engine {
namespace {

// Families tried after the requested one; Pango picks per character, so every script finds a face. The emoji font
// is left to fontconfig's fall-back: named here, it would also take the digits.
constexpr const char* kFallbackFamilies = "Noto Sans,Noto Sans CJK SC,Noto Sans Arabic,Noto Sans Thai,sans-serif";
constexpr const char* kDefaultFamily = "Noto Sans";
// 255 * 257 is 65535, so a full channel stays full.
constexpr int kColorChannelScale = 257; // 8-bit channel to Pango's 16-bit channel
constexpr double kByteMax = 255.0;

uint64_t g_rasterCount = 0;

PangoContext* sharedContext()
{
    // Made on first use and kept for the life of the process. The font map belongs to Pango and is
    // not released here.
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoContext* ctx = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        // Unhinted metrics keep widths proportional to the size, so measuring at any scale agrees.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(ctx, options);
        cairo_font_options_destroy(options);
        return ctx;
    }();
    return context;
}

// A null config asks fontconfig's current one. The object set only limits which properties come
// back; a single match is enough.
bool familyInstalled(const std::string& family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

PangoAlignment pangoAlignment(TextHAlignment alignment)
{
    switch (alignment) {
    case TextHAlignment::Left:
        return PANGO_ALIGN_LEFT;
    case TextHAlignment::Center:
        return PANGO_ALIGN_CENTER;
    case TextHAlignment::Right:
        return PANGO_ALIGN_RIGHT;
    }
    return PANGO_ALIGN_LEFT;
}

// The pointer owns one GObject reference, which is given back by unref rather than delete.
struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// Builds the shaped layout at texture scale. The request's text must not be null; layoutText
// checks that first. Link backgrounds are left out because they change with a press, and rasterize
// paints them beneath the text.
LayoutPtr makeLayout(const TextRenderRequest& request)
{
    const MarkedText& text = *request.text;
    LayoutPtr layout(pango_layout_new(sharedContext()));
    pango_layout_set_text(layout.get(), text.plain.data(), static_cast<int>(text.plain.size()));

    PangoFontDescription* desc = pango_font_description_new();
    // Pango reads the family as a comma-separated list in order of preference, so the resolved
    // family has to come first.
    const std::string families = resolveFontFamily(request.font.fontName) + "," + kFallbackFamilies;
    pango_font_description_set_family(desc, families.c_str());
    // Size 12 at scale 2 is shaped at 24 pixels; a size of zero is raised to one pixel.
    const double pixels = std::max(1.0, static_cast<double>(request.font.fontSize) * request.scale);
    // An absolute size is in device units, not points, so the font's resolution setting does not
    // change it.
    pango_font_description_set_absolute_size(desc, pixels * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), desc);
    pango_font_description_free(desc);

    // Without a width Pango's default stays, which never wraps.
    if (request.font.dimensions.width > 0) {
        pango_layout_set_width(
            layout.get(), static_cast<int>(std::lround(request.font.dimensions.width * request.scale)) * PANGO_SCALE);
        // Breaks between words, and inside a word only when it does not fit on a line by itself.
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(layout.get(), pangoAlignment(request.font.alignment));

    PangoAttrList* attrs = pango_attr_list_new();
    for (const TextRun& run : text.runs) {
        // A new attribute covers the whole text until its range is set. Pango's indices are byte
        // offsets, as those of TextRun are, and the list takes ownership of the attribute.
        auto place = [&](PangoAttribute* attr) {
            attr->start_index = static_cast<guint>(run.begin);
            attr->end_index = static_cast<guint>(run.end);
            pango_attr_list_insert(attrs, attr);
        };
        if (run.color) {
            place(pango_attr_foreground_new(run.color->r * kColorChannelScale, run.color->g * kColorChannelScale,
                                            run.color->b * kColorChannelScale));
            // Pango's foreground colour carries no alpha, so the tag's alpha needs an attribute of
            // its own.
            place(pango_attr_foreground_alpha_new(static_cast<guint16>(run.color->a * kColorChannelScale)));
        }
        if (run.underline)
            place(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    }
    pango_layout_set_attributes(layout.get(), attrs);
    // The layout holds its own reference to the list.
    pango_attr_list_unref(attrs);
    return layout;
}

/// Where the layout's origin lands in the texture, in pixels.
struct Placement {
    double x = 0;
    double y = 0;
};

void fillRect(cairo_t* cr, const Rect& pixels, Color4B color)
{
    cairo_set_source_rgba(cr, color.r / kByteMax, color.g / kByteMax, color.b / kByteMax, color.a / kByteMax);
    cairo_rectangle(cr, pixels.origin.x, pixels.origin.y, pixels.size.width, pixels.size.height);
    cairo_fill(cr);
}

} // namespace

// Gives the requested family when it is installed and the default otherwise. Each answer is kept
// for good, so a font must be known to fontconfig before its family is first asked for.
std::string resolveFontFamily(const std::string& requested)
{
    static std::map<std::string, std::string> cache;
    if (requested.empty())
        return kDefaultFamily;
    auto it = cache.find(requested);
    if (it == cache.end())
        it = cache.emplace(requested, familyInstalled(requested) ? requested : std::string(kDefaultFamily)).first;
    return it->second;
}

uint64_t textRasterCount()
{
    return g_rasterCount;
}

struct TextLayout::Impl {
    LayoutPtr layout;
    /// A copy of what the layout draws: the request's text may change once the layout is made.
    MarkedText text;
    // A copy as well, which lets setFillColor change the colour without touching the caller's
    // request or the layout.
    FontDefinition font;
    double scale = 1;
    Placement at;
    // Link index and area in texture pixels, y down; a link may own several entries.
    std::vector<std::pair<int, Rect>> linkPixels;
};

TextLayout::TextLayout() : m_impl(std::make_unique<Impl>()) {}
// Defined here because Impl is a complete type only in this file, and unique_ptr needs that to
// delete it.
TextLayout::~TextLayout() = default;

// Measures the text and finds its link areas without painting. A null text gives an object with no
// layout, for which rasterize returns no pixels.
std::unique_ptr<TextLayout> layoutText(const TextRenderRequest& request)
{
    auto result = std::unique_ptr<TextLayout>(new TextLayout());
    if (!request.text)
        return result;
    TextLayout::Impl& impl = *result->m_impl;
    RenderedText& out = result->m_metrics;
    impl.text = *request.text;
    impl.font = request.font;
    // Extents are divided by the scale below, so zero or a negative one becomes 1.
    impl.scale = request.scale > 0 ? request.scale : 1.0;
    const MarkedText& text = impl.text;
    const FontDefinition& font = impl.font;
    const double scale = impl.scale;

    TextRenderRequest own = request;
    own.text = &impl.text;
    impl.layout = makeLayout(own);
    PangoLayout* layout = impl.layout.get();
    PangoRectangle ink{};
    PangoRectangle logical{};
    // Sizes come from the logical rectangle, which covers advances and full line heights, so the
    // box does not change with the shapes of the letters.
    pango_layout_get_pixel_extents(layout, &ink, &logical);

    out.unknownGlyphs = pango_layout_get_unknown_glyphs_count(layout);
    // Pango reports the height of a line even for empty text, so the empty case is forced to zero
    // here.
    const bool empty = text.plain.empty();
    const double textWidth = empty ? 0.0 : logical.width / scale;
    const double textHeight = empty ? 0.0 : logical.height / scale;
    // A width alone is just the wrapping limit, and the box shrinks to the text: with dimensions
    // (200, 0) at scale 2, text wraps at 400 pixels, and if its widest line takes 300 the box is
    // 150 wide.
    const bool fixedWidth = font.dimensions.width > 0 && font.dimensions.height > 0;
    Size box{static_cast<float>(fixedWidth ? font.dimensions.width : textWidth),
             static_cast<float>(font.dimensions.height > 0 ? font.dimensions.height : textHeight)};
    out.size = box;

    // Rounded up so that a partly covered last pixel is kept: 50.5 units at scale 1.5 are 75.75
    // pixels, hence 76. The limit applies to the texture alone; the size above stays as it is.
    const int pixelWidth = std::min(static_cast<int>(std::ceil(box.width * scale)), kMaxTextTextureSide);
    const int pixelHeight = std::min(static_cast<int>(std::ceil(box.height * scale)), kMaxTextTextureSide);
    out.pixelWidth = empty ? 0 : std::max(0, pixelWidth);
    out.pixelHeight = empty ? 0 : std::max(0, pixelHeight);

    // A box fitted to the text starts at the text's left edge; a fixed box keeps Pango's alignment inside it.
    Placement& at = impl.at;
    // A centred line in a wrapping width may start at, say, pixel 50; moving by -50 brings it to
    // the left edge of the fitted box.
    at.x = fixedWidth ? 0.0 : -logical.x;
    const double boxPixelHeight = box.height * scale;
    const double textPixelHeight = empty ? 0.0 : logical.height;
    switch (font.vertAlignment) {
    case TextVAlignment::Top:
        at.y = 0;
        break;
    case TextVAlignment::Center:
        // 40 pixels of text in a box of 100 start at 30. Text taller than the box gives a negative
        // start, so centring cuts both ends alike and bottom alignment keeps the last lines.
        at.y = (boxPixelHeight - textPixelHeight) / 2;
        break;
    case TextVAlignment::Bottom:
        at.y = boxPixelHeight - textPixelHeight;
        break;
    }
    // Takes out the logical rectangle's own offset, so that its top, not the layout's origin,
    // lands on the chosen height.
    at.y -= logical.y;

    // Link areas, line by line; a link that wraps gets one area per line.
    std::vector<std::pair<int, Rect>>& linkPixels = impl.linkPixels;
    if (!text.links.empty() && !empty) {
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        do {
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
            PangoRectangle lineLogical{};
            pango_layout_iter_get_line_extents(iter, nullptr, &lineLogical);
            const int lineStart = line->start_index;
            const int lineEnd = line->start_index + line->length;
            // Goes over runs rather than links, so a link with a colour change inside yields an
            // area for each run, all with the same index.
            for (const TextRun& run : text.runs) {
                if (run.link < 0)
                    continue;
                // Keeps the part of the run on this line. With a line of bytes 0 to 10 and a run
                // from 6 to 15, this line gets 6 to 10 and a later one the rest.
                const int from = std::max(lineStart, static_cast<int>(run.begin));
                const int to = std::min(lineEnd, static_cast<int>(run.end));
                if (from >= to)
                    continue;
                int* ranges = nullptr;
                int count = 0;
                // One stretch of bytes can fall into several ranges when left-to-right and
                // right-to-left text mix. The ranges are pairs in Pango units measured from the
                // layout's left edge, and the array is ours to free.
                pango_layout_line_get_x_ranges(line, from, to, &ranges, &count);
                for (int r = 0; r < count; ++r) {
                    const double x0 = static_cast<double>(ranges[2 * r]) / PANGO_SCALE + at.x;
                    const double x1 = static_cast<double>(ranges[2 * r + 1]) / PANGO_SCALE + at.x;
                    const double y0 = static_cast<double>(lineLogical.y) / PANGO_SCALE + at.y;
                    const double h = static_cast<double>(lineLogical.height) / PANGO_SCALE;
                    linkPixels.emplace_back(run.link, Rect(static_cast<float>(x0), static_cast<float>(y0),
                                                           static_cast<float>(x1 - x0), static_cast<float>(h)));
                }
                g_free(ranges);
            }
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
    }
    for (const auto& [link, px] : linkPixels) {
        // Turns y around: in a box 100 pixels high at scale 2, an area at y 10 with height 30 ends
        // 60 pixels above the bottom, so its label y is 30.
        const float y = static_cast<float>((boxPixelHeight - (px.origin.y + px.size.height)) / scale);
        out.links.push_back(
            {link, Rect(static_cast<float>(px.origin.x / scale), y, static_cast<float>(px.size.width / scale),
                        static_cast<float>(px.size.height / scale))});
    }

    return result;
}

// Paints from back to front: link backgrounds, shadow, stroke, then the text. The pressed link
// only selects which background colour is used, and -1 matches no link. Returns an empty vector
// when there is nothing to paint, without raising the raster count.
std::vector<uint8_t> TextLayout::rasterize(int pressedLink) const
{
    const RenderedText& out = m_metrics;
    if (!m_impl->layout || out.pixelWidth == 0 || out.pixelHeight == 0)
        return {};
    const Impl& impl = *m_impl;
    const MarkedText& text = impl.text;
    const FontDefinition& font = impl.font;
    const double scale = impl.scale;
    const Placement& at = impl.at;
    PangoLayout* layout = impl.layout.get();

    ++g_rasterCount;
    // A new image surface starts fully transparent, and its pixels hold colour premultiplied by
    // alpha.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.pixelWidth, out.pixelHeight);
    // The shared context already has the font options, and an untransformed surface needs nothing more: updating it
    // from the surface would make the layout shape its text again.
    cairo_t* cr = cairo_create(surface);

    for (const auto& [link, px] : impl.linkPixels) {
        const LinkStyle& style = text.links[static_cast<size_t>(link)];
        const Color4B bg = link == pressedLink ? style.pressedBackground : style.background;
        if (bg.a > 0)
            fillRect(cr, px, bg);
    }

    if (font.shadow.enabled) {
        cairo_save(cr);
        // The offset's y points up while Cairo's points down, hence the minus: (2, -2) at scale 2
        // moves the shadow 4 pixels right and 4 down.
        cairo_move_to(cr, at.x + font.shadow.offset.width * scale, at.y - font.shadow.offset.height * scale);
        cairo_set_source_rgba(cr, 0, 0, 0, std::clamp(static_cast<double>(font.shadow.opacity), 0.0, 1.0));
        // Filling the outline paints every glyph in the shadow's colour; showing the layout would
        // bring in the colours of the tags.
        pango_cairo_layout_path(cr, layout);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    if (font.stroke.enabled && font.stroke.size > 0) {
        cairo_save(cr);
        cairo_move_to(cr, at.x, at.y);
        pango_cairo_layout_path(cr, layout);
        // A stroke is centred on the outline and its inner half is covered by the text painted
        // later, so the width is doubled: size 1 at scale 2 draws 4 pixels, of which 2 show
        // outside.
        cairo_set_line_width(cr, font.stroke.size * 2 * scale);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        const Color3B c = font.stroke.color;
        cairo_set_source_rgb(cr, c.r / kByteMax, c.g / kByteMax, c.b / kByteMax);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    const Color3B fill = font.fontFillColor;
    // Colours the text that has no colour attribute. It is set at paint time, so a new fill colour
    // needs no new layout.
    cairo_set_source_rgb(cr, fill.r / kByteMax, fill.g / kByteMax, fill.b / kByteMax);
    cairo_move_to(cr, at.x, at.y);
    pango_cairo_show_layout(cr, layout);

    // Cairo may hold back drawing; the flush must come before the bytes are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows in the surface may be padded, so they are found by stride and written without gaps.
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t> pixels(static_cast<size_t>(out.pixelWidth) * static_cast<size_t>(out.pixelHeight) * 4);
    for (int y = 0; y < out.pixelHeight; ++y) {
        const unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride;
        uint8_t* dst = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(out.pixelWidth) * 4;
        for (int x = 0; x < out.pixelWidth; ++x) {
            uint32_t p = 0;
            // Cairo keeps a pixel as a 32-bit integer in the machine's byte order with alpha on
            // top. Loading it whole and shifting gives RGBA on any machine: 0x80400000 becomes 64,
            // 0, 0, 128, still premultiplied.
            std::memcpy(&p, row + static_cast<ptrdiff_t>(x) * 4, sizeof p);
            dst[4 * x + 0] = static_cast<uint8_t>(p >> 16);
            dst[4 * x + 1] = static_cast<uint8_t>(p >> 8);
            dst[4 * x + 2] = static_cast<uint8_t>(p);
            dst[4 * x + 3] = static_cast<uint8_t>(p >> 24);
        }
    }
    cairo_destroy(cr);
    // Drops the last reference and with it the memory behind data, so the copy above has to be
    // finished.
    cairo_surface_destroy(surface);
    return pixels;
}

// Shows at the next rasterize; runs with a colour tag keep their own colour.
void TextLayout::setFillColor(Color3B color)
{
    m_impl->font.fontFillColor = color;
}

// When only measuring, the pixels stay empty and the raster count does not move.
RenderedText renderText(const TextRenderRequest& request)
{
    const std::unique_ptr<TextLayout> layout = layoutText(request);
    RenderedText out = layout->metrics();
    if (!request.measureOnly)
        out.pixels = layout->rasterize(request.pressedLink);
    return out;
}

std::string makeValidUtf8(std::string_view text)
{
    std::string clean;
    clean.reserve(text.size());
    // NUL bytes go first because g_utf8_validate, given a length, rejects them: "a", NUL, "b"
    // becomes "ab" and passes as valid.
    for (char c : text)
        if (c != '\0')
            clean.push_back(c);
    if (g_utf8_validate(clean.data(), static_cast<gssize>(clean.size()), nullptr))
        return clean;
    // Puts the replacement character in place of invalid bytes, in a new string that has to be
    // released with g_free.
    gchar* valid = g_utf8_make_valid(clean.data(), static_cast<gssize>(clean.size()));
    std::string out(valid);
    g_free(valid);
    return out;
}

} // namespace engine

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Fontconfig, Pango and Cairo keep their font caches for the life of the process; they are not leaks of ours.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer finds this function by its exact name and reads one pattern per line, so each
    // entry needs its prefix and its newline.
    return "leak:libfontconfig.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\nleak:libpangocairo-1.0.so\n"
           "leak:libcairo.so\nleak:libharfbuzz.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\n"
           // The window system's message bus keeps its connection buffers to the end.
           "leak:libdbus-1.so\n";
}
#endif
#endif
