// Pictures as the builder makes them: cairo image surfaces, drawn from SVG (librsvg) or a colour emoji (Pango), and
// written out as PNG.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace content {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

/// A transparent ARGB surface.
Surface makeSurface(int width, int height);
/// A cairo context drawing onto the surface.
Context drawOn(const Surface& surface);

/// Replaces each "${name}" of an SVG text with its parameter; names a missing parameter in `missing` and answers
/// nothing then.
std::optional<std::string> fillParameters(std::string_view svg, const std::map<std::string, std::string>& parameters,
                                          std::string& missing);

/// The SVG's own size in pixels (its width and height, or its view box), or nothing when it does not parse; `error`
/// says why.
std::optional<std::pair<double, double>> svgSize(std::string_view svg, std::string& error);
/// Renders the SVG scaled to fill width x height; null with `error` when the SVG does not parse or render.
Surface renderSvg(std::string_view svg, int width, int height, std::string& error);
/// Renders one emoji (or any short text) from the colour emoji font, centred in a square of `size` pixels.
Surface renderEmoji(std::string_view text, int size);

/// The PNG bytes of the surface.
std::string pngBytes(const Surface& surface);

} // namespace content
