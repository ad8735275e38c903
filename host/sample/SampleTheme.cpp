/*
 * Draws ten small pictures with Cairo and stores each in the sprite frame cache under a name from
 * the header. paint is the way in: for each picture it calls frame, which makes a surface, lets
 * one of the painters draw on it, turns the pixels into a texture and caches the result. The
 * painters share the path and colour helpers at the top and keep no state beyond the Cairo context
 * they are given. Each layers its shapes from back to front, so the order of calls within a
 * painter is the order of what covers what.
 */
#include "host/sample/SampleTheme.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <vector>

namespace host::sample_theme {

namespace {

constexpr double kPi = std::numbers::pi;

// Channels run from 0 to 1, as Cairo takes them.
struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

constexpr Rgb kWoodLight{0.55, 0.36, 0.20};
constexpr Rgb kWoodDark{0.36, 0.22, 0.12};
constexpr Rgb kSeam{0.18, 0.10, 0.05};
constexpr Rgb kParchmentLight{0.96, 0.90, 0.74};
constexpr Rgb kParchmentDark{0.86, 0.76, 0.56};
constexpr Rgb kInk{0.30, 0.18, 0.09};
constexpr Rgb kGoldLight{1.00, 0.88, 0.50};
constexpr Rgb kGold{0.86, 0.64, 0.24};
constexpr Rgb kGoldDark{0.56, 0.38, 0.12};
constexpr Rgb kGreyLight{0.72, 0.70, 0.66};
constexpr Rgb kGrey{0.50, 0.48, 0.45};

// Sets the context's current colour, which stays until another source replaces it, so it has to
// come before the fill or stroke it is meant for.
void source(cairo_t* cr, Rgb c, double alpha = 1)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Adds the outline only; the caller fills or strokes it. The radius should be at most half the
// shorter side, or the corner arcs would overlap.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Without a new sub-path, Cairo would draw a line from the current point to the start of the
    // first arc.
    cairo_new_sub_path(cr);
    // Cairo's y axis points down, so -pi/2 is straight up and growing angles run clockwise. The
    // corners follow from top right round to top left, and Cairo joins the arcs with the straight
    // sides.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void verticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(pattern, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(pattern, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, pattern);
    // The context holds its own reference to the pattern once it is the source, so this one can be
    // dropped at once.
    cairo_pattern_destroy(pattern);
}

/// Paints with `draw` into a w x h picture and caches it as a sprite frame.
void frame(std::string_view name, int w, int h, const std::function<void(cairo_t*)>& draw)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    // Cairo asks for a flush before the pixels are read directly, so that pending drawing has
    // reached memory.
    cairo_surface_flush(surface);

    // Cairo keeps premultiplied native-endian ARGB words; the texture takes RGBA bytes, top row first.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // A row may take more bytes than w * 4, so rows are found by the stride, while the output is
    // packed without gaps.
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t word = 0;
            std::memcpy(&word, data + y * stride + x * 4, sizeof word);
            uint8_t* out = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            // The word holds alpha, red, green and blue from the highest byte down: 0x80402010
            // becomes the bytes 40, 20, 10, 80. Shifting the word rather than picking bytes gives
            // the same result on either byte order.
            out[0] = uint8_t(word >> 16);
            out[1] = uint8_t(word >> 8);
            out[2] = uint8_t(word);
            out[3] = uint8_t(word >> 24);
        }
    }
    // The pixel pointer belongs to the surface, so this has to wait until the copy is done.
    cairo_surface_destroy(surface);

    // A new texture starts with one reference, which the holder takes over.
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D);
    texture->release();
    texture->initWithData(rgba, w, h, true);
    engine::RefPtr<engine::SpriteFrame> sprite(
        engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, float(w), float(h))));
    engine::SpriteFrameCache::getInstance().addSpriteFrame(sprite.get(), name);
}

void paintWood(cairo_t* cr, int w, int h)
{
    // The 256 wide picture holds exactly four boards, so tiles laid side by side meet at a board's
    // edge.
    constexpr int kPlank = 64;
    for (int x = 0, i = 0; x < w; x += kPlank, ++i) {
        // Boards take the shades 0, 0.03, 0.06 and 0 again. It is added to red and green but not
        // to blue, so a lighter board also looks warmer.
        const double shade = (i % 3) * 0.03;
        // The gradient runs across the board, dark at both edges and light in the middle, which
        // makes it look rounded.
        cairo_pattern_t* pattern = cairo_pattern_create_linear(x, 0, x + kPlank, 0);
        cairo_pattern_add_color_stop_rgb(pattern, 0, kWoodDark.r + shade, kWoodDark.g + shade, kWoodDark.b);
        cairo_pattern_add_color_stop_rgb(pattern, 0.5, kWoodLight.r + shade, kWoodLight.g + shade, kWoodLight.b);
        cairo_pattern_add_color_stop_rgb(pattern, 1, kWoodDark.r + shade, kWoodDark.g + shade, kWoodDark.b);
        cairo_set_source(cr, pattern);
        cairo_rectangle(cr, x, 0, kPlank, h);
        cairo_fill(cr);
        cairo_pattern_destroy(pattern);
        // Grain: long waving lines along the plank.
        cairo_set_line_width(cr, 1.2);
        for (int g = 0; g < 6; ++g) {
            const double gx = x + 6 + g * 10 + (i * 7 + g * 3) % 5;
            cairo_move_to(cr, gx, 0);
            // Steps of 16 are fine enough for a wave about 440 long (2 * pi * 70). The line and
            // board numbers shift its phase, so neighbouring lines do not run in parallel.
            for (int y = 0; y <= h; y += 16)
                cairo_line_to(cr, gx + 2.5 * std::sin((y + g * 40 + i * 90) / 70.0), y);
            source(cr, kSeam, 0.18);
            cairo_stroke(cr);
        }
        source(cr, kSeam, 0.9);
        cairo_rectangle(cr, x, 0, 2, h);
        cairo_fill(cr);
        // Nails at the ends of each board.
        for (double ny : {24.0}) {
            cairo_arc(cr, x + kPlank / 2.0, ny, 3.5, 0, 2 * kPi);
            source(cr, kSeam, 0.8);
            cairo_fill(cr);
            // A small light spot up and to the left of the centre makes the nail look raised.
            cairo_arc(cr, x + kPlank / 2.0 - 1, ny - 1, 1.5, 0, 2 * kPi);
            source(cr, kGreyLight, 0.7);
            cairo_fill(cr);
        }
    }
}

void paintParchment(cairo_t* cr, int w, int h)
{
    // A stroke lies half on each side of its path, so the 5 wide line on an inset of 3 ends 0.5
    // inside the picture and is not cut off.
    roundedRect(cr, 3, 3, w - 6, h - 6, 14);
    // At 96 wide the outer radius is 67.2, close to the 67.9 from centre to corner, so the darkest
    // tone falls at the corners.
    cairo_pattern_t* pattern = cairo_pattern_create_radial(w / 2.0, h / 2.0, 4, w / 2.0, h / 2.0, w * 0.7);
    cairo_pattern_add_color_stop_rgb(pattern, 0, kParchmentLight.r, kParchmentLight.g, kParchmentLight.b);
    cairo_pattern_add_color_stop_rgb(pattern, 1, kParchmentDark.r, kParchmentDark.g, kParchmentDark.b);
    cairo_set_source(cr, pattern);
    // Keeps the path, so the stroke below follows the same outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
    cairo_set_line_width(cr, 5);
    source(cr, kInk);
    cairo_stroke(cr);
    roundedRect(cr, 10, 10, w - 20, h - 20, 9);
    cairo_set_line_width(cr, 1.5);
    source(cr, kGold);
    cairo_stroke(cr);
}

// Three nested layers: a wooden border, a gold line on it and a parchment field that starts 14 in.
// The gold line, 3 wide on an inset of 7, covers 5.5 to 8.5 and leaves wood showing on both sides.
void paintFrame(cairo_t* cr, int w, int h)
{
    roundedRect(cr, 2, 2, w - 4, h - 4, 16);
    verticalGradient(cr, 0, h, kWoodLight, kWoodDark);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    source(cr, kSeam);
    cairo_stroke(cr);
    roundedRect(cr, 7, 7, w - 14, h - 14, 12);
    cairo_set_line_width(cr, 3);
    source(cr, kGold);
    cairo_stroke(cr);
    roundedRect(cr, 14, 14, w - 28, h - 28, 8);
    verticalGradient(cr, 14, h - 14, kParchmentLight, kParchmentDark);
    cairo_fill(cr);
}

// Paints a dark rim, a shaded face, a gloss and a thin inner line. The three tones come from the
// caller, so one painter serves the normal, pressed and disabled pictures.
void paintButton(cairo_t* cr, int w, int h, Rgb light, Rgb mid, Rgb dark, bool pressed)
{
    roundedRect(cr, 2, 2, w - 4, h - 4, 12);
    source(cr, kSeam);
    cairo_fill(cr);
    roundedRect(cr, 4, 4, w - 8, h - 8, 10);
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 4, 0, h - 4);
    // Pressing turns the shading over: the face starts at the middle tone and ends at the light
    // one, as if lit from below.
    const Rgb top = pressed ? mid : light;
    const Rgb bottom = pressed ? light : dark;
    cairo_pattern_add_color_stop_rgb(pattern, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(pattern, 0.55, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(pattern, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
    if (!pressed) {
        // The gloss covers the upper half: at 64 high it runs from 7 to 32. A pressed button goes
        // without it.
        roundedRect(cr, 8, 7, w - 16, h / 2.0 - 7, 7);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_fill(cr);
    }
    roundedRect(cr, 6, 6, w - 12, h - 12, 8);
    cairo_set_line_width(cr, 1.2);
    source(cr, dark, 0.9);
    cairo_stroke(cr);
}

void paintField(cairo_t* cr, int w, int h)
{
    roundedRect(cr, 2, 2, w - 4, h - 4, 8);
    // Dark at the top and light at the bottom, the reverse of the frame's parchment, so the field
    // looks sunk in.
    verticalGradient(cr, 0, h, kParchmentDark, kParchmentLight);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    source(cr, kInk, 0.85);
    cairo_stroke(cr);
}

void paintGroove(cairo_t* cr, int w, int h)
{
    // The radius is half the height of the inset shape, 13 for 26 at a picture height of 28, so
    // both ends are half circles.
    roundedRect(cr, 1, 1, w - 2, h - 2, h / 2.0 - 1);
    verticalGradient(cr, 0, h, kSeam, kWoodDark);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    source(cr, kGoldDark);
    cairo_stroke(cr);
}

void paintFill(cairo_t* cr, int w, int h)
{
    // Set further in than the groove and with no outline; here too the radius is half the shape's
    // height, 11 for 22.
    roundedRect(cr, 3, 3, w - 6, h - 6, h / 2.0 - 3);
    verticalGradient(cr, 3, h - 3, kGoldLight, kGoldDark);
    cairo_fill(cr);
}

void paintCrest(cairo_t* cr, int w, int h)
{
    // A shield with a gilt rim and a raven's head in profile.
    const double cx = w / 2.0;
    cairo_move_to(cr, 10, 10);
    cairo_line_to(cr, w - 10, 10);
    // The two curves mirror each other about the middle and meet in the point at the bottom, 6
    // above the picture's edge.
    cairo_curve_to(cr, w - 10, h * 0.6, cx + 20, h * 0.85, cx, h - 6);
    cairo_curve_to(cr, cx - 20, h * 0.85, 10, h * 0.6, 10, 10);
    cairo_close_path(cr);
    verticalGradient(cr, 10, h, {0.20, 0.26, 0.42}, {0.10, 0.12, 0.22});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 7);
    source(cr, kGold);
    // The path is kept a second time, so the thin dark line runs along the middle of the wide gold
    // one.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2);
    source(cr, kGoldDark);
    cairo_stroke(cr);

    cairo_arc(cr, cx, h * 0.42, w * 0.22, 0, 2 * kPi);
    source(cr, {0.06, 0.06, 0.08});
    cairo_fill(cr);
    // At 160 x 192 the head's radius is 35.2 and both base corners of the beak lie about 28 from
    // its centre, so the beak overlaps the head and no gap shows. Its tip reaches x = 144.
    cairo_move_to(cr, cx + w * 0.16, h * 0.36);
    cairo_line_to(cr, cx + w * 0.40, h * 0.44);
    cairo_line_to(cr, cx + w * 0.14, h * 0.50);
    cairo_close_path(cr);
    source(cr, kGoldLight);
    cairo_fill(cr);
    cairo_arc(cr, cx + w * 0.05, h * 0.37, w * 0.035, 0, 2 * kPi);
    source(cr, {0.95, 0.92, 0.80});
    cairo_fill(cr);
}

} // namespace

void paint()
{
    // The crest is the last picture painted, so finding it means that the ones before it have been
    // cached too. A new picture has to be added above it for this test to hold.
    if (engine::SpriteFrameCache::getInstance().findSpriteFrame(kCrest))
        return;
    // As a constexpr it can be used inside the lambda without being captured.
    constexpr int kWoodSize = 256;
    frame(kWood, kWoodSize, kWoodSize, [](cairo_t* cr) { paintWood(cr, kWoodSize, kWoodSize); });
    frame(kParchment, 96, 96, [](cairo_t* cr) { paintParchment(cr, 96, 96); });
    frame(kFrame, 96, 96, [](cairo_t* cr) { paintFrame(cr, 96, 96); });
    // The picture sizes here and the stretch insets in the widgets depend on each other, so change
    // them together.
    frame(kButton, 96, 64, [](cairo_t* cr) { paintButton(cr, 96, 64, kGoldLight, kGold, kGoldDark, false); });
    frame(kButtonPressed, 96, 64, [](cairo_t* cr) { paintButton(cr, 96, 64, kGold, kGoldDark, kGoldDark, true); });
    frame(kButtonDisabled, 96, 64, [](cairo_t* cr) { paintButton(cr, 96, 64, kGreyLight, kGrey, kGrey, false); });
    frame(kField, 64, 48, [](cairo_t* cr) { paintField(cr, 64, 48); });
    frame(kBarGroove, 64, 28, [](cairo_t* cr) { paintGroove(cr, 64, 28); });
    frame(kBarFill, 64, 28, [](cairo_t* cr) { paintFill(cr, 64, 28); });
    frame(kCrest, 160, 192, [](cairo_t* cr) { paintCrest(cr, 160, 192); });
}

} // namespace host::sample_theme
