/*
 * Draws bitmap fonts from XML declarations, each as a .fnt text and one PNG atlas. Declarations
 * are checked by readFonts() and become FontSpecs; buildFonts() compares a digest of each spec
 * with the stored one and calls buildFont() just for those that changed or lack an output. There a
 * FontPainter draws the characters one by one through Pango and cairo, packFrames() finds their
 * places, and one loop copies the pictures and writes their lines. Glyphs, frames and places go by
 * the same index. The digest is stored after both files are written, so a failed font is tried
 * again.
 */
#include "tools/content/Fonts.h"

#include "tools/content/Files.h"
#include "tools/content/Raster.h"
#include "tools/content/Sheets.h"

#include <fmt/format.h>
#include <pango/pangocairo.h>

#include <charconv>
#include <cmath>

namespace content {
namespace fs = std::filesystem;
namespace {

// The 95 printable characters of ASCII, space included; the control codes below 32 and the one at
// 127 are left out.
constexpr uint32_t kAsciiFirst = 32;
constexpr uint32_t kAsciiLast = 126;
// The 96 characters of Latin-1 from the no-break space on; 128 to 159 are control codes and belong
// to neither set.
constexpr uint32_t kLatinFirst = 160;
constexpr uint32_t kLatinLast = 255;
// Given to packFrames() as the padding and written to the .fnt as the spacing, so the two agree.
constexpr int kGlyphPadding = 2;
constexpr int kMaxAtlasSide = 2048;
constexpr int kMaxFontSize = 200;
constexpr double kChannelMax = 255.0;

/// The code points of UTF-8 text; invalid bytes are skipped.
std::vector<uint32_t> codePoints(std::string_view text)
{
    std::vector<uint32_t> out;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
        const gunichar c = g_utf8_get_char_validated(at, end - at);
        // The two values stand for an invalid and for a cut-off sequence. Stepping on by one byte
        // finds the next good character: "a", a byte 0xff and "b" give 97 and 98.
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
            ++at;
            continue;
        }
        out.push_back(c);
        at = g_utf8_next_char(at);
    }
    return out;
}

void setColour(cairo_t* context, uint32_t rgba)
{
    // The colour is packed as red, green, blue, alpha from the highest byte down: 0xff800080 gives
    // 1, about 0.5, 0 and about 0.5.
    cairo_set_source_rgba(context, ((rgba >> 24) & 0xff) / kChannelMax, ((rgba >> 16) & 0xff) / kChannelMax,
                          ((rgba >> 8) & 0xff) / kChannelMax, (rgba & 0xff) / kChannelMax);
}

void addStop(cairo_pattern_t* pattern, double offset, uint32_t rgba)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, ((rgba >> 24) & 0xff) / kChannelMax,
                                      ((rgba >> 16) & 0xff) / kChannelMax, ((rgba >> 8) & 0xff) / kChannelMax,
                                      (rgba & 0xff) / kChannelMax);
}

std::string fontKey(const FontSpec& font)
{
    // Whatever changes the picture or the text has to be in this key, so a new field of FontSpec
    // that affects drawing must be added or old files would be kept. The manifest and line are
    // left out because they serve messages alone: moving a font within its file does not redraw
    // it.
    std::string key = fmt::format("{}|{}|{}|{}|{}|{}|{:08x}|{:08x}|{:08x}|{}|{:08x}|", kBuilderVersion, font.name,
                                  font.family, font.weight, font.italic, font.size, font.fill, font.fill2, font.outline,
                                  font.outlineWidth, font.shadow);
    // The comma keeps the lists 1,23 and 12,3 apart.
    for (const uint32_t c : font.characters) {
        key += fmt::format("{},", c);
    }
    return md5Hex(key);
}

// One drawn character. The offsets lead from the corner of the text layout to the corner of the
// picture, in pixels, and can be negative. The advance is the logical width of the character, so
// an outline or shadow does not push letters apart.
struct Glyph {
    uint32_t code = 0;
    Surface surface;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
    /// A character without ink (a space) has an advance and no picture.
    bool blank = false;
};

// Measures and draws the characters of one font with a single Pango layout, whose text paint()
// replaces on each call. It holds a reference to the FontSpec, which must outlive it. Line height,
// baseline and cap height are measured once, so the glyphs share them.
class FontPainter {
public:
    explicit FontPainter(const FontSpec& font) : m_font(font)
    {
        // Pango needs a cairo context before the size of any glyph is known; this one-pixel
        // surface serves for measuring and is not drawn on.
        m_scratch = makeSurface(1, 1);
        m_context = drawOn(m_scratch);
        m_layout = pango_cairo_create_layout(m_context.get());
        m_description = pango_font_description_new();
        pango_font_description_set_family(m_description, font.family.c_str());
        pango_font_description_set_weight(m_description,
                                          font.weight == "bold" ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(m_description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        // An absolute size counts in device units, here pixels, and not in points, so the screen's
        // resolution plays no part. Pango wants it times 1024: size 30 becomes 30720.
        pango_font_description_set_absolute_size(m_description, font.size * PANGO_SCALE);
        pango_layout_set_font_description(m_layout, m_description);
        pango_layout_set_text(m_layout, "Hg", -1);
        PangoRectangle logical{};
        pango_layout_get_pixel_extents(m_layout, nullptr, &logical);
        m_lineHeight = logical.height;
        // The division drops the fraction: a baseline at 28.5 pixels, 29184 units, gives 28.
        m_base = pango_layout_get_baseline(m_layout) / PANGO_SCALE;
        // The top of the ink of "H" is the cap height, where the fill gradient starts.
        pango_layout_set_text(m_layout, "H", -1);
        PangoRectangle ink{};
        pango_layout_get_pixel_extents(m_layout, &ink, nullptr);
        m_capTop = ink.y;
    }
    ~FontPainter()
    {
        // These two are plain C objects that nothing else releases. The context that the layout
        // was made from is a member and goes after this body, and copying is barred because two
        // painters would free the same objects.
        pango_font_description_free(m_description);
        g_object_unref(m_layout);
    }
    FontPainter(const FontPainter&) = delete;
    FontPainter& operator=(const FontPainter&) = delete;

    int lineHeight() const { return m_lineHeight; }
    int base() const { return m_base; }

    Glyph paint(uint32_t code)
    {
        // g_unichar_to_utf8 writes no terminator. It writes at most six bytes, so the zeros of
        // this buffer end the text for the length of -1 below.
        char text[8] = {};
        g_unichar_to_utf8(code, text);
        pango_layout_set_text(m_layout, text, -1);
        PangoRectangle ink{};
        PangoRectangle logical{};
        pango_layout_get_pixel_extents(m_layout, &ink, &logical);
        Glyph glyph{.code = code, .xAdvance = logical.width};
        // The one-pixel surface gives a space a valid frame, which keeps the frames in step with
        // the glyphs; buildFont() writes its size as 0.
        if (ink.width <= 0 || ink.height <= 0) {
            glyph.surface = makeSurface(1, 1);
            glyph.blank = true;
            return glyph;
        }
        // The shadow falls two pixels to the right and down, so the extra room is added once to
        // the width and height and not to the offsets.
        const int shadowReach = m_font.shadow ? 2 : 0;
        // Room for the outline on each side and one pixel more for soft edges. With an outline of
        // 1.5 the pad is 3, so ink 10 wide with a shadow needs 10 + 6 + 2 = 18 pixels.
        const int pad = static_cast<int>(std::ceil(m_font.outlineWidth)) + 1;
        const int width = ink.width + pad * 2 + shadowReach;
        const int height = ink.height + pad * 2 + shadowReach;
        glyph.surface = makeSurface(width, height);
        glyph.xOffset = ink.x - pad;
        glyph.yOffset = ink.y - pad;
        const Context context = drawOn(glyph.surface);
        cairo_t* c = context.get();
        // Moves the layout so that its ink starts pad pixels inside the surface: ink.x - (ink.x -
        // pad) = pad.
        cairo_translate(c, -glyph.xOffset, -glyph.yOffset);
        // The layout was made for the scratch context and has to be fitted to this one before its
        // outlines are taken.
        pango_cairo_update_layout(c, m_layout);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        // Drawn first, so that outline and fill lie over it. A colour of 0 means no shadow.
        if (m_font.shadow) {
            cairo_save(c);
            cairo_translate(c, shadowReach, shadowReach);
            pango_cairo_layout_path(c, m_layout);
            setColour(c, m_font.shadow);
            if (m_font.outlineWidth > 0) {
                // A stroke is centred on the path, so half of it falls inside the letter. Twice
                // the width leaves the full outline outside, and preserving the path lets the fill
                // use it again.
                cairo_set_line_width(c, m_font.outlineWidth * 2);
                cairo_stroke_preserve(c);
            }
            cairo_fill(c);
            cairo_restore(c);
        }
        // The fill above used up the shadow's path and its shift was undone, so the path is taken
        // anew at the letter's own place.
        pango_cairo_layout_path(c, m_layout);
        if (m_font.outlineWidth > 0) {
            setColour(c, m_font.outline);
            cairo_set_line_width(c, m_font.outlineWidth * 2);
            cairo_stroke_preserve(c);
        }
        // One gradient for every glyph, from the cap height to the baseline, so that letters agree.
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, m_capTop, 0, m_base);
        addStop(gradient, 0, m_font.fill);
        addStop(gradient, 1, m_font.fill2);
        cairo_set_source(c, gradient);
        cairo_fill(c);
        // Drops this function's reference; the context keeps its own for as long as the pattern is
        // its source.
        cairo_pattern_destroy(gradient);
        cairo_surface_flush(glyph.surface.get());
        return glyph;
    }

private:
    const FontSpec& m_font;
    Surface m_scratch;
    Context m_context;
    PangoLayout* m_layout = nullptr;
    PangoFontDescription* m_description = nullptr;
    int m_lineHeight = 0;
    int m_base = 0;
    int m_capTop = 0;
};

// The part after the last slash: "hud/gold" gives "gold", and "gold" stays as it is.
std::string fileName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Draws one font and writes its two files. On false a problem has been added, and the caller must
// not store the key.
bool buildFont(const FontSpec& font, const fs::path& outFolder, Problems& problems)
{
    FontPainter painter(font);
    std::vector<Glyph> glyphs;
    std::vector<PackedFrame> frames;
    for (const uint32_t code : font.characters) {
        Glyph glyph = painter.paint(code);
        frames.push_back(PackedFrame{.name = std::to_string(code),
                                     .width = cairo_image_surface_get_width(glyph.surface.get()),
                                     .height = cairo_image_surface_get_height(glyph.surface.get())});
        glyphs.push_back(std::move(glyph));
    }
    int width = 0;
    int height = 0;
    const auto placed = packFrames(frames, kGlyphPadding, kMaxAtlasSide, width, height);
    // The atlas is a single page, so glyphs that need more than the largest side refuse the font;
    // fewer characters or a smaller size help.
    if (!placed) {
        problems.add(font.manifest, font.line, fmt::format("the glyphs of {} do not fit one atlas", font.name));
        return false;
    }
    Surface atlas = makeSurface(width, height);
    const std::string image = fileName(font.name) + ".png";
    // The page names the picture without a folder because the PNG is written beside the .fnt.
    std::string text =
        fmt::format("info face=\"{}\" size={} bold={} italic={} charset=\"\" unicode=1 stretchH=100 "
                    "smooth=1 aa=1 padding=0,0,0,0 spacing={},{}\n"
                    "common lineHeight={} base={} scaleW={} scaleH={} pages=1 packed=0\n"
                    "page id=0 file=\"{}\"\nchars count={}\n",
                    fileName(font.name), font.size, font.weight == "bold" ? 1 : 0, font.italic ? 1 : 0, kGlyphPadding,
                    kGlyphPadding, painter.lineHeight(), painter.base(), width, height, image, glyphs.size());
    {
        // The block releases the context before the atlas is flushed and encoded.
        const Context context = drawOn(atlas);
        for (size_t i = 0; i < glyphs.size(); ++i) {
            // Reads place i for glyph i, so packFrames() has to answer in the order in which the
            // frames were given.
            const PackedFrame& at = (*placed)[i];
            const Glyph& glyph = glyphs[i];
            const bool empty = glyph.blank;
            if (!empty) {
                cairo_set_source_surface(context.get(), glyph.surface.get(), at.x, at.y);
                cairo_paint(context.get());
            }
            // A blank glyph gets width and height 0 but keeps its advance, so a space moves the
            // pen and draws nothing.
            text += fmt::format("char id={} x={} y={} width={} height={} xoffset={} yoffset={} xadvance={} page=0 "
                                "chnl=15\n",
                                glyph.code, at.x, at.y, empty ? 0 : at.width, empty ? 0 : at.height, glyph.xOffset,
                                glyph.yOffset, glyph.xAdvance);
        }
    }
    cairo_surface_flush(atlas.get());
    const fs::path fnt = outFolder / (font.name + ".fnt");
    // The picture goes first: when it cannot be written, the .fnt is not replaced by one that
    // describes another atlas.
    if (!writeFile(fnt.parent_path() / image, pngBytes(atlas)) || !writeFile(fnt, text)) {
        problems.add(fnt, 0, "cannot be written");
        return false;
    }
    return true;
}

} // namespace

// Six digits get full alpha and eight carry their own: "#ff8000" gives 0xff8000ff and "#ff800080"
// gives 0xff800080.
std::optional<uint32_t> parseColour(std::string_view text)
{
    constexpr size_t kRgb = 7;
    constexpr size_t kRgba = 9;
    constexpr int kHex = 16;
    constexpr uint32_t kOpaque = 0xff;
    if (!text.starts_with('#') || (text.size() != kRgb && text.size() != kRgba)) {
        return std::nullopt;
    }
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value, kHex);
    // from_chars stops at the first character that is no hex digit without calling it an error, so
    // "#12345g" is caught by the end not being reached.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return text.size() == kRgb ? (value << 8) | kOpaque : value;
}

// Reads the fonts of all manifests in sorted order. A fault drops the one font, or the one file
// when it cannot be read or parsed, and the rest go on. Names must be unique over all manifests
// because they decide the output paths.
std::vector<FontSpec> readFonts(const fs::path& fontsFolder, Problems& problems)
{
    std::vector<FontSpec> fonts;
    std::set<std::string> names;
    for (const fs::path& file : filesUnder(fontsFolder, ".xml")) {
        const std::optional<std::string> text = readFile(file);
        if (!text) {
            problems.add(file, 0, "cannot be read");
            continue;
        }
        // The nodes and attribute views below point into this object, which goes with each round;
        // the spec therefore keeps strings of its own.
        const XmlFile xml(*text);
        if (!xml.ok()) {
            problems.add(file, xml.errorLine(), xml.error());
            continue;
        }
        for (const rapidxml::xml_node<>* node = xml.root()->first_node("font"); node;
             node = node->next_sibling("font")) {
            FontSpec font{.name = std::string(attributeOr(node, "name")), .manifest = file, .line = xml.lineOf(node)};
            const auto fail = [&](std::string message) { problems.add(file, font.line, std::move(message)); };
            // A name is taken even if its font is refused further down, so a second font of that
            // name is still reported as declared twice.
            if (font.name.empty() || !names.insert(font.name).second) {
                fail(font.name.empty() ? "a font without a name"
                                       : fmt::format("the font {} is declared twice", font.name));
                continue;
            }
            font.family = attributeOr(node, "family", font.family);
            font.weight = attributeOr(node, "weight", font.weight);
            font.italic = attributeOr(node, "style") == "italic";
            const std::string_view size = attributeOr(node, "size", "30");
            // Sizes from 1 to 200 pass; text without a leading number and numbers too large for
            // the type come back as an error.
            if (std::from_chars(size.data(), size.data() + size.size(), font.size).ec != std::errc() ||
                font.size <= 0 || font.size > kMaxFontSize) {
                fail(fmt::format("size \"{}\" is not a pixel size", size));
                continue;
            }
            // Faults in colours and character sets do not end the round: each gets its own message
            // in the same run, and the font is dropped at the end.
            bool good = true;
            const auto colour = [&](const char* attribute, uint32_t fallback) {
                const std::string_view value = attributeOr(node, attribute);
                if (value.empty()) {
                    return fallback;
                }
                const std::optional<uint32_t> parsed = parseColour(value);
                if (!parsed) {
                    fail(fmt::format("{}=\"{}\" is not #rrggbb or #rrggbbaa", attribute, value));
                    good = false;
                }
                return parsed.value_or(fallback);
            };
            font.fill = colour("fill", font.fill);
            // Falls back to the fill read just before, so it must come second; a font with just a
            // fill gets a gradient between equal colours, a flat one.
            font.fill2 = colour("fill2", font.fill);
            font.outline = colour("outline", 0);
            font.shadow = colour("shadow", 0);
            const std::string_view outlineWidth = attributeOr(node, "outlineWidth", "0");
            font.outlineWidth = std::atof(std::string(outlineWidth).c_str());
            // An outline colour without a width gets two pixels. atof gives 0 for text that is no
            // number, which ends here as well.
            if (font.outline && font.outlineWidth <= 0) {
                font.outlineWidth = 2;
            }
            // The set drops repeats between the named sets and the single characters and sorts
            // them, so the order in which a manifest lists them does not change the font's key.
            std::set<uint32_t> characters;
            const std::string_view sets = attributeOr(node, "sets", "ascii");
            for (size_t at = 0; at < sets.size();) {
                // The last word has no space after it, and the smaller value turns "not found"
                // into the end of the text: "ascii latin1" is cut at 5 and at 12. Double spaces
                // give an empty word, which is passed over.
                const size_t space = std::min(sets.find(' ', at), sets.size());
                const std::string_view set = sets.substr(at, space - at);
                at = space + 1;
                if (set == "ascii") {
                    for (uint32_t c = kAsciiFirst; c <= kAsciiLast; ++c) {
                        characters.insert(c);
                    }
                } else if (set == "latin1") {
                    for (uint32_t c = kLatinFirst; c <= kLatinLast; ++c) {
                        characters.insert(c);
                    }
                } else if (!set.empty()) {
                    fail(fmt::format("\"{}\" is not a character set (ascii, latin1)", set));
                    good = false;
                }
            }
            for (const uint32_t c : codePoints(attributeOr(node, "chars"))) {
                characters.insert(c);
            }
            font.characters.assign(characters.begin(), characters.end());
            if (good) {
                fonts.push_back(std::move(font));
            }
        }
    }
    return fonts;
}

FontsResult buildFonts(const std::vector<FontSpec>& fonts, const fs::path& outFolder, const fs::path& stateFolder,
                       Problems& problems)
{
    FontsResult result;
    for (const FontSpec& font : fonts) {
        // Entered before the check below, so fonts that are kept are known to the layouts just
        // like those drawn now.
        result.fontFiles.insert(font.name + ".fnt");
        const fs::path fnt = outFolder / (font.name + ".fnt");
        // These two must be the paths that buildFont() writes, or the check would look for the
        // wrong files.
        const fs::path png = fnt.parent_path() / (fileName(font.name) + ".png");
        const fs::path state = stateFolder / "fonts" / (font.name + ".key");
        const std::string key = fontKey(font);
        if (isCurrent(state, key, {fnt, png})) {
            ++result.fontsKept;
            continue;
        }
        if (buildFont(font, outFolder, problems)) {
            remember(state, key);
            ++result.fontsBuilt;
        }
    }
    return result;
}

} // namespace content
