/*
 * Turns the art manifests into finished sprite sheets in two passes. readArt parses the XML files
 * into an ArtSpec through a single ManifestReader, which lets it notice a picture name repeated in
 * another manifest. buildSheets then takes one sheet at a time: it compares a key of the inputs
 * with the remembered one, draws the pictures, packs their sizes, paints them onto one texture and
 * writes the PNG and the property list. Failures go into the shared Problems list instead of being
 * thrown, and a sheet with a failed drawing is left unwritten while the others go on. The key is
 * remembered last, after both files are written.
 */
#include "tools/content/Sheets.h"

#include "tools/content/Files.h"
#include "tools/content/Raster.h"

#include <fmt/format.h>
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace content {
namespace fs = std::filesystem;
namespace {

// Pixels kept free between neighbouring frames and along the four edges of the sheet; packFrames
// builds both gaps from this one number.
constexpr int kPadding = 2;
constexpr int kMaxSheetSide = 2048;
// packFrames starts here and doubles, so a sheet's sides are 64, 128, 256 and so on. A sheet
// without pictures keeps 64 x 64.
constexpr int kMinSheetSide = 64;
constexpr int kMaxPictureSide = 2048;
constexpr std::array<std::string_view, 4> kPictureAttributes{"name", "svg", "emoji", "size"};

bool isPictureAttribute(std::string_view name)
{
    return std::find(kPictureAttributes.begin(), kPictureAttributes.end(), name) != kPictureAttributes.end();
}

/// "W H" or "S"; false for anything else.
bool parseSize(std::string_view text, int& width, int& height)
{
    // The whole part must be digits: "96px" stops before the end and fails, an empty part fails,
    // and "-5" parses but is not above 0. The output may already be overwritten when this fails,
    // so the caller has to drop the picture.
    const auto number = [](std::string_view part, int& out) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
        return error == std::errc() && end == part.data() + part.size() && out > 0 && out <= kMaxPictureSide;
    };
    const size_t space = text.find(' ');
    if (space == std::string_view::npos) {
        // One number stands for a square, so it is parsed into both sides.
        return number(text, width) && number(text, height);
    }
    // Only the first space separates, so "96 40" gives 96 x 40, while "96  40" fails because the
    // second part then begins with a space.
    return number(text.substr(0, space), width) && number(text.substr(space + 1), height);
}

// Collects the attributes that fill places in the SVG. Existing entries are overwritten, so
// calling it for a family and then for its variant lets the variant win. A variant's "key" is left
// out because it serves only the name.
void takeParameters(const rapidxml::xml_node<>* node, std::map<std::string, std::string>& parameters)
{
    for (const rapidxml::xml_attribute<>* a = node->first_attribute(); a; a = a->next_attribute()) {
        if (!isPictureAttribute(a->name()) && std::string_view(a->name()) != "key") {
            parameters[a->name()] = a->value();
        }
    }
}

// Fills an ArtSpec from any number of manifests. One reader has to serve them all, since it
// remembers the names taken so far. It holds references, so the spec and the problem list must
// outlive it.
class ManifestReader {
public:
    ManifestReader(ArtSpec& art, Problems& problems) : m_art(art), m_problems(problems) {}

    void read(const fs::path& file)
    {
        const std::optional<std::string> text = readFile(file);
        if (!text) {
            m_problems.add(file, 0, "cannot be read");
            return;
        }
        const XmlFile xml(*text);
        if (!xml.ok()) {
            m_problems.add(file, xml.errorLine(), xml.error());
            return;
        }
        if (std::string_view(xml.root()->name()) != "art") {
            m_problems.add(file, xml.lineOf(xml.root()), "the root element of an art manifest is <art>");
            return;
        }
        for (const rapidxml::xml_node<>* sheet = xml.root()->first_node(); sheet; sheet = sheet->next_sibling()) {
            // Text and other non-element nodes between the sheets are passed over without a
            // problem.
            if (sheet->type() != rapidxml::node_element) {
                continue;
            }
            const std::string_view sheetName = attributeOr(sheet, "name");
            if (std::string_view(sheet->name()) != "sheet" || sheetName.empty()) {
                m_problems.add(file, xml.lineOf(sheet), "expected <sheet name=\"Folder/Sheet\">");
                continue;
            }
            // Looking the sheet up creates it when it is new, so a sheet without pictures still
            // gets built. A sheet name that occurs again, in this manifest or another, adds its
            // pictures to the same spec.
            SheetSpec& spec = m_art.sheets[std::string(sheetName)];
            spec.name = sheetName;
            readPictures(file, xml, sheet, spec);
        }
    }

private:
    void readPictures(const fs::path& file, const XmlFile& xml, const rapidxml::xml_node<>* sheet, SheetSpec& spec)
    {
        for (const rapidxml::xml_node<>* node = sheet->first_node(); node; node = node->next_sibling()) {
            if (node->type() != rapidxml::node_element) {
                continue;
            }
            const std::string_view kind = node->name();
            if (kind == "picture") {
                std::map<std::string, std::string> parameters;
                takeParameters(node, parameters);
                add(file, xml, node, node, std::string(attributeOr(node, "name")), parameters, spec);
            } else if (kind == "family") {
                const std::string pattern(attributeOr(node, "name"));
                if (pattern.find("{key}") == std::string::npos) {
                    m_problems.add(file, xml.lineOf(node), "a family's name holds {key}");
                    continue;
                }
                for (const rapidxml::xml_node<>* variant = node->first_node("variant"); variant;
                     variant = variant->next_sibling("variant")) {
                    std::map<std::string, std::string> parameters;
                    // The family goes first and the variant second: with tint="#fff" on the family
                    // and tint="#3c8c3c" on the variant, the drawing gets "#3c8c3c".
                    takeParameters(node, parameters);
                    takeParameters(variant, parameters);
                    std::string name = pattern;
                    // 5 is the length of "{key}", and the first occurrence is the one replaced:
                    // "item_bg_{key}.png" with the key "green" becomes "item_bg_green.png". The
                    // check above guarantees that find succeeds.
                    name.replace(name.find("{key}"), 5, attributeOr(variant, "key"));
                    // The family supplies svg, emoji and size, while the variant supplies the line
                    // that problems point to. For a plain picture both are the same node.
                    add(file, xml, node, variant, name, parameters, spec);
                }
            } else {
                m_problems.add(file, xml.lineOf(node), fmt::format("unknown element <{}>", kind));
            }
        }
    }

    // Checks one picture and stores it. Each failed check returns before anything is recorded, so
    // a rejected picture neither reserves its name nor reaches the sheet.
    void add(const fs::path& file, const XmlFile& xml, const rapidxml::xml_node<>* source,
             const rapidxml::xml_node<>* at, std::string name, std::map<std::string, std::string> parameters,
             SheetSpec& spec)
    {
        const int line = xml.lineOf(at);
        // A frame is named as the game asks for it: with ".png", or bare where the game names it so. The game asks
        // for ".png" alone where a table row names no icon.
        const bool bare = !name.empty() && name.find('.') == std::string::npos;
        // "panel", "panel.png" and ".png" pass; "panel.jpg" and an empty name do not.
        if (!bare && !name.ends_with(".png")) {
            m_problems.add(file, line, fmt::format("a picture's name ends with \".png\" or has none: \"{}\"", name));
            return;
        }
        PictureSpec picture{.name = name, .manifest = file, .line = line, .parameters = std::move(parameters)};
        const std::string_view svg = attributeOr(source, "svg");
        picture.emoji = attributeOr(source, "emoji");
        // The two are equal when both are missing or both are given, and either case is refused;
        // exactly one source may remain.
        if (svg.empty() == picture.emoji.empty()) {
            m_problems.add(file, line, fmt::format("{} needs either an svg or an emoji", name));
            return;
        }
        if (!svg.empty()) {
            // The drawing's path is relative to the folder of the manifest that names it, not to
            // the working directory.
            picture.svg = file.parent_path() / svg;
        }
        const std::string_view size = attributeOr(source, "size");
        // Without a size the picture stays 0 x 0, which drawPicture reads as a request for the
        // SVG's own size.
        if (!size.empty() && !parseSize(size, picture.width, picture.height)) {
            m_problems.add(file, line, fmt::format("size \"{}\" is not \"W H\" or one side in pixels", size));
            return;
        }
        // An emoji has no size of its own to fall back on, so 0 cannot be resolved later.
        if (!picture.emoji.empty() && picture.width == 0) {
            m_problems.add(file, line, fmt::format("the emoji picture {} needs a size", name));
            return;
        }
        // This comes after the other checks, because emplace claims the name. When the name is
        // taken, emplace leaves the first entry in place, and its "file:line" goes into the
        // message.
        if (const auto [at2, added] = m_places.emplace(name, fmt::format("{}:{}", file.string(), line)); !added) {
            m_problems.add(file, line, fmt::format("the picture {} is already declared at {}", name, at2->second));
            return;
        }
        m_art.pictureNames.insert(name);
        spec.pictures.push_back(std::move(picture));
    }

    ArtSpec& m_art;
    Problems& m_problems;
    // Where each accepted name was first declared, as "file:line", across all the manifests read
    // so far.
    std::map<std::string, std::string> m_places;
};

/// What a sheet is made from: its pictures, their drawings and the builder version.
std::string sheetKey(const SheetSpec& sheet)
{
    // With the builder version in front, a new version changes the key of each sheet and so has
    // them all drawn again.
    std::string key(kBuilderVersion);
    for (const PictureSpec& picture : sheet.pictures) {
        key += fmt::format("\n{}|{}|{}x{}|{}", picture.name, picture.emoji, picture.width, picture.height,
                           picture.svg.string());
        // The map iterates in name order, so swapping two attributes in a manifest does not change
        // the key.
        for (const auto& [name, value] : picture.parameters) {
            key += fmt::format("|{}={}", name, value);
        }
        if (!picture.svg.empty()) {
            // The content of the SVG counts as well as its path, so editing a drawing rebuilds the
            // sheets that use it. An unreadable file is hashed as empty text here; drawPicture is
            // the one that reports it.
            key += md5Hex(readFile(picture.svg).value_or(""));
        }
    }
    return md5Hex(key);
}

// Draws one picture at its final size. When an SVG fails, a problem is added before null is
// returned, and buildSheets relies on that count to give up the sheet.
Surface drawPicture(const PictureSpec& picture, Problems& problems)
{
    // renderEmoji takes a single side, so the width alone sets the square. The manifest reader has
    // refused emoji pictures whose width is 0.
    if (!picture.emoji.empty()) {
        return renderEmoji(picture.emoji, picture.width);
    }
    const std::optional<std::string> text = readFile(picture.svg);
    if (!text) {
        problems.add(picture.manifest, picture.line,
                     fmt::format("the drawing {} cannot be read", picture.svg.string()));
        return nullptr;
    }
    std::string missing;
    const std::optional<std::string> svg = fillParameters(*text, picture.parameters, missing);
    if (!svg) {
        // Doubled braces print as one, so for a missing "tint" the message reads "${tint}".
        problems.add(picture.manifest, picture.line,
                     fmt::format("{} uses ${{{}}}, which {} does not give", picture.svg.filename().string(), missing,
                                 picture.name));
        return nullptr;
    }
    std::string error;
    int width = picture.width;
    int height = picture.height;
    // Testing the width is enough, since a given size sets both sides. The size is read from the
    // filled text, as parameters may also stand in the SVG's width and height.
    if (width == 0) {
        const auto size = svgSize(*svg, error);
        if (!size) {
            problems.add(picture.svg, 0, error);
            return nullptr;
        }
        // Rounding up gives a fractional size whole pixels without losing an edge: 23.2 x 40
        // becomes 24 x 40.
        width = static_cast<int>(std::ceil(size->first));
        height = static_cast<int>(std::ceil(size->second));
    }
    Surface surface = renderSvg(*svg, width, height, error);
    if (!surface) {
        problems.add(picture.svg, 0, error);
    }
    return surface;
}

// The part after the last slash: "Zpv_Common/Zpv_Common_1" gives "Zpv_Common_1", and a path
// without a slash comes back whole.
std::string fileName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

ArtSpec readArt(const fs::path& artFolder, Problems& problems)
{
    ArtSpec art;
    ManifestReader reader(art, problems);
    for (const fs::path& file : filesUnder(artFolder, ".xml")) {
        reader.read(file);
    }
    return art;
}

// Tries growing textures until the frames fit. For two 96 x 96 frames with padding 2, the area is
// 2 * 98 * 98 = 19208 and the widest side 100. 64 x 64, 128 x 64 and 128 x 128 (16384) are too
// small, so 256 x 128 is packed, with the frames at x 2 and x 100. The result keeps the order of
// the input, which buildSheets depends on.
std::optional<std::vector<PackedFrame>> packFrames(const std::vector<PackedFrame>& frames, int padding, int maxSide,
                                                   int& width, int& height)
{
    long area = 0;
    int widest = 0;
    int tallest = 0;
    for (const PackedFrame& frame : frames) {
        area += static_cast<long>(frame.width + padding) * (frame.height + padding);
        widest = std::max(widest, frame.width + padding * 2);
        tallest = std::max(tallest, frame.height + padding * 2);
    }
    width = kMinSheetSide;
    height = kMinSheetSide;
    // Nothing to place is a success, with the smallest texture.
    if (frames.empty()) {
        return frames;
    }
    while (width <= maxSide && height <= maxSide) {
        // These cheap lower bounds skip sizes that cannot work; passing them does not promise a
        // fit, which the packer decides.
        if (static_cast<long>(width) * height >= area && width >= widest && height >= tallest) {
            // One node per pixel column lets the packer work at full precision. The context points
            // into this vector, so it must live until packing ends.
            std::vector<stbrp_node> nodes(static_cast<size_t>(width));
            stbrp_context context{};
            // Each rectangle carries padding on its right and bottom. Shrinking the target by one
            // padding and shifting the results by the same amount adds the left and top margins
            // without running past the far edges.
            stbrp_init_target(&context, width - padding, height - padding, nodes.data(),
                              static_cast<int>(nodes.size()));
            std::vector<stbrp_rect> rects(frames.size());
            for (size_t i = 0; i < frames.size(); ++i) {
                rects[i].id = static_cast<int>(i);
                rects[i].w = frames[i].width + padding;
                rects[i].h = frames[i].height + padding;
            }
            // 1 means that all rectangles were placed; a partial packing is thrown away and a
            // larger texture tried.
            if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1) {
                std::vector<PackedFrame> placed = frames;
                for (const stbrp_rect& rect : rects) {
                    // The id is the frame's index, so a position returns to its own frame whatever
                    // order the packer worked in.
                    placed[static_cast<size_t>(rect.id)].x = rect.x + padding;
                    placed[static_cast<size_t>(rect.id)].y = rect.y + padding;
                }
                return placed;
            }
        }
        // Grow the shorter side, so that sheets stay close to square.
        if (width <= height) {
            width *= 2;
        } else {
            height *= 2;
        }
    }
    // The width and height now hold the first size beyond the limit and are of no use to the
    // caller.
    return std::nullopt;
}

std::string sheetPropertyList(const std::vector<PackedFrame>& frames, int width, int height,
                              const std::string& textureFile)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    // Sorting a copy by name makes the text independent of the declaration order and leaves the
    // caller's order alone.
    std::vector<PackedFrame> sorted = frames;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const PackedFrame& f : sorted) {
        // Doubled braces print as one, so a 96 x 96 frame at 2,2 gives "{{2,2},{96,96}}". Frames
        // are stored whole and upright, hence the zero offset, no rotation and a source size equal
        // to the frame's.
        out += fmt::format("    <key>{}</key>\n    <dict>\n"
                           "      <key>frame</key><string>{{{{{},{}}},{{{},{}}}}}</string>\n"
                           "      <key>offset</key><string>{{0,0}}</string>\n"
                           "      <key>rotated</key><false/>\n"
                           "      <key>sourceColorRect</key><string>{{{{0,0}},{{{},{}}}}}</string>\n"
                           "      <key>sourceSize</key><string>{{{},{}}}</string>\n    </dict>\n",
                           f.name, f.x, f.y, f.width, f.height, f.width, f.height, f.width, f.height);
    }
    out += fmt::format("  </dict>\n  <key>metadata</key>\n  <dict>\n"
                       "    <key>format</key><integer>2</integer>\n"
                       "    <key>size</key><string>{{{},{}}}</string>\n"
                       "    <key>textureFileName</key><string>{}</string>\n  </dict>\n</dict>\n</plist>\n",
                       width, height, textureFile);
    return out;
}

SheetsResult buildSheets(const ArtSpec& art, const fs::path& outFolder, const fs::path& stateFolder, Problems& problems)
{
    SheetsResult result;
    for (const auto& [name, sheet] : art.sheets) {
        const fs::path plist = outFolder / (name + ".plist");
        const fs::path png = outFolder / (name + ".png");
        const fs::path state = stateFolder / "sheets" / (name + ".key");
        const std::string key = sheetKey(sheet);
        if (isCurrent(state, key, {plist, png})) {
            ++result.sheetsKept;
            continue;
        }
        // The list may already hold problems from the manifests or other sheets, so growth is
        // measured instead of emptiness. A failed picture does not end the loop, which lets one
        // run report all the bad drawings of the sheet.
        const size_t before = problems.size();
        std::vector<Surface> drawn;
        std::vector<PackedFrame> frames;
        for (const PictureSpec& picture : sheet.pictures) {
            Surface surface = drawPicture(picture, problems);
            if (!surface) {
                continue;
            }
            // The size comes from the surface, as the spec may still say 0 x 0. The frame and its
            // surface are appended together, so they share an index.
            frames.push_back(PackedFrame{.name = picture.name,
                                         .width = cairo_image_surface_get_width(surface.get()),
                                         .height = cairo_image_surface_get_height(surface.get())});
            drawn.push_back(std::move(surface));
        }
        if (problems.size() != before) {
            continue;
        }
        int width = 0;
        int height = 0;
        const auto placed = packFrames(frames, kPadding, kMaxSheetSide, width, height);
        if (!placed) {
            problems.add(
                sheet.pictures.front().manifest, 0,
                fmt::format("the pictures of sheet {} do not fit into {} x {}", name, kMaxSheetSide, kMaxSheetSide));
            continue;
        }
        Surface texture = makeSurface(width, height);
        {
            // The inner scope ends the context before the texture's pixels are encoded.
            const Context context = drawOn(texture);
            for (size_t i = 0; i < drawn.size(); ++i) {
                // The offset puts the picture's top left corner on its place. Outside its own
                // surface the source is transparent, so painting leaves the neighbours untouched.
                cairo_set_source_surface(context.get(), drawn[i].get(), (*placed)[i].x, (*placed)[i].y);
                cairo_paint(context.get());
            }
        }
        cairo_surface_flush(texture.get());
        // Only the file name goes into the property list, since the texture lies in the same
        // folder.
        const std::string textureFile = fileName(name) + ".png";
        if (!writeFile(png, pngBytes(texture)) ||
            !writeFile(plist, sheetPropertyList(*placed, width, height, textureFile))) {
            problems.add(plist, 0, "cannot be written");
            continue;
        }
        // Remembering the key any earlier would let a sheet whose writing failed pass as current
        // in the next build.
        remember(state, key);
        ++result.sheetsBuilt;
    }
    return result;
}

} // namespace content
