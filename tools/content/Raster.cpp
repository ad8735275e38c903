/*
 * Turns SVG text and emoji into Cairo image surfaces, and surfaces into PNG bytes. Placeholders
 * are filled in first by fillParameters, since svgSize and renderSvg each parse the text they are
 * given afresh. Both drawing functions get their canvas from makeSurface and flush it before
 * returning it. The SVG functions report failure by an empty result plus a message in the caller's
 * string.
 */
#include "tools/content/Raster.h"

#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// An RsvgHandle is a reference-counted GObject, so it is released with g_object_unref and not with
// delete.
struct HandleDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

// Returns null and sets error on failure; on success error is left untouched. The GError belongs
// to this function, so its message is copied before it is freed.
Handle loadSvg(std::string_view svg, std::string& error)
{
    GError* failure = nullptr;
    Handle handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &failure));
    if (!handle) {
        error = failure ? failure->message : "the SVG does not parse";
        if (failure) {
            g_error_free(failure);
        }
    }
    return handle;
}

// Cairo may call this several times for one image, with consecutive pieces; closure must point to
// a std::string.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

// Each side is raised to at least 1, so a zero or negative size still gives a usable surface. A
// new image surface starts fully transparent.
Surface makeSurface(int width, int height)
{
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1)));
}

Context drawOn(const Surface& surface)
{
    return Context(cairo_create(surface.get()));
}

// With w = 12, "r=${w}px" becomes "r=12px": open is 2, close is 5 and copying resumes at 6.
// Inserted values are not scanned for further placeholders. The first unknown name ends the work
// and is returned in missing.
std::optional<std::string> fillParameters(std::string_view svg, const std::map<std::string, std::string>& parameters,
                                          std::string& missing)
{
    std::string out;
    out.reserve(svg.size());
    size_t at = 0;
    while (at < svg.size()) {
        const size_t open = svg.find("${", at);
        if (open == std::string_view::npos) {
            out.append(svg.substr(at));
            break;
        }
        const size_t close = svg.find('}', open);
        // A "${" that is never closed is kept as plain text, with all that follows it.
        if (close == std::string_view::npos) {
            out.append(svg.substr(at));
            break;
        }
        out.append(svg.substr(at, open - at));
        const std::string name(svg.substr(open + 2, close - open - 2));
        const auto found = parameters.find(name);
        if (found == parameters.end()) {
            missing = name;
            return std::nullopt;
        }
        out += found->second;
        at = close + 1;
    }
    return out;
}

std::optional<std::pair<double, double>> svgSize(std::string_view svg, std::string& error)
{
    const Handle handle = loadSvg(svg, error);
    if (!handle) {
        return std::nullopt;
    }
    double width = 0;
    double height = 0;
    // Fails when the document's width and height do not give a pixel size by themselves; the view
    // box then supplies it, so "0 0 64 32" means 64 by 32.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height)) {
        gboolean hasViewBox = FALSE;
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle.get(), nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
        if (!hasViewBox) {
            error = "the SVG has neither a size nor a view box";
            return std::nullopt;
        }
        width = viewBox.width;
        height = viewBox.height;
    }
    return std::pair{width, height};
}

Surface renderSvg(std::string_view svg, int width, int height, std::string& error)
{
    const Handle handle = loadSvg(svg, error);
    if (!handle) {
        return nullptr;
    }
    Surface surface = makeSurface(width, height);
    const Context context = drawOn(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    GError* failure = nullptr;
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &failure)) {
        error = failure ? failure->message : "the SVG does not render";
        if (failure) {
            g_error_free(failure);
        }
        return nullptr;
    }
    // Cairo needs a flush before pixels are read directly from the surface's memory.
    cairo_surface_flush(surface.get());
    return surface;
}

Surface renderEmoji(std::string_view text, int size)
{
    Surface surface = makeSurface(size, size);
    const Context context = drawOn(surface);
    PangoLayout* layout = pango_cairo_create_layout(context.get());
    PangoFontDescription* font = pango_font_description_from_string("Noto Color Emoji");
    // Emoji glyphs are a little wider than their em; this size leaves a rim of a few pixels.
    constexpr double kEmojiShare = 0.78;
    pango_font_description_set_absolute_size(font, size * kEmojiShare * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    PangoRectangle ink{};
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    // Text without ink leaves the square transparent, and the test keeps the division below from
    // having a zero divisor.
    if (ink.width > 0 && ink.height > 0) {
        // Shrinks to fit 94% of the square but never enlarges: at size 100, ink 110 wide gets a
        // scale of about 0.85, and ink 80 wide stays at 1.
        const double scale = std::min(1.0, size * 0.94 / std::max(ink.width, ink.height));
        // The transforms act on the drawing in reverse order: the ink's centre moves to the
        // origin, is scaled there, then moves to the middle of the square.
        cairo_translate(context.get(), size / 2.0, size / 2.0);
        cairo_scale(context.get(), scale, scale);
        cairo_translate(context.get(), -(ink.x + ink.width / 2.0), -(ink.y + ink.height / 2.0));
        pango_cairo_show_layout(context.get(), layout);
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_surface_flush(surface.get());
    return surface;
}

std::string pngBytes(const Surface& surface)
{
    std::string bytes;
    cairo_surface_write_to_png_stream(surface.get(), appendBytes, &bytes);
    return bytes;
}

} // namespace content

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Fontconfig, Pango, Cairo and librsvg keep their caches for the life of the process; they are not leaks of ours.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer finds this function by its exact name, hence the C linkage; each line
    // suppresses leaks whose call stack matches that library.
    return "leak:libfontconfig.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\nleak:libpangocairo-1.0.so\n"
           "leak:libcairo.so\nleak:libharfbuzz.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:librsvg-2.so\n";
}
extern "C" const char* __lsan_default_options()
{
    // Keeps the list of matched suppressions out of the program's output.
    return "print_suppressions=0";
}
#endif
#endif
