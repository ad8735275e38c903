/*
 * Builds the output folder from a content folder, one kind of source after another. The function
 * build() refuses a missing source, then hands each subfolder to its step and gathers the counts
 * in a BuildSummary. The steps share one list of problems, and a refusal in one does not keep the
 * later ones from running. The order matters for the layouts, which come last because they are
 * given the names of the pictures, fonts and plain images found before. Files that need no step of
 * their own go through mirror().
 */
#include "tools/content/Builder.h"

#include "tools/content/Files.h"
#include "tools/content/Fonts.h"
#include "tools/content/Layouts.h"
#include "tools/content/Raster.h"
#include "tools/content/Sheets.h"
#include "tools/content/Sounds.h"
#include "tools/content/Tables.h"
#include "tools/content/Texts.h"
#include "tools/content/WorldMap.h"

#include <fmt/format.h>

#include <cmath>

namespace content {
namespace fs = std::filesystem;
namespace {

// Lies inside the output folder, so deleting the output also deletes the records of what was
// built, and the next run starts afresh.
constexpr std::string_view kStateFolder = ".rvcontent";

/// The PNG of an SVG drawn at its own size, or nothing with a problem.
std::optional<std::string> drawnAsPng(const fs::path& file, const std::string& svg, Problems& problems)
{
    std::string error;
    // A size that cannot be told and a drawing that fails both end in a null surface, with the
    // reason in the same error text. Sizes are rounded to whole pixels: 31.5 by 20.2 is drawn as
    // 32 by 20.
    const std::optional<std::pair<double, double>> size = svgSize(svg, error);
    Surface surface = size ? renderSvg(svg, static_cast<int>(std::lround(size->first)),
                                       static_cast<int>(std::lround(size->second)), error)
                           : nullptr;
    if (!surface) {
        problems.add(file, 0, error);
        return std::nullopt;
    }
    return pngBytes(surface);
}

/// Copies the files of a folder that differ from their copies, an SVG drawn as the PNG of its name (for pictures that
/// are loaded as files, such as particle textures); answers the written paths relative to `to`.
std::vector<std::string> mirror(const fs::path& from, const fs::path& to, Problems& problems)
{
    std::vector<std::string> copied;
    for (const fs::path& file : filesUnder(from)) {
        fs::path relative = fs::relative(file, from);
        std::optional<std::string> bytes = readFile(file);
        if (!bytes) {
            problems.add(file, 0, "cannot be read");
            continue;
        }
        // The changed name serves both the target and the answer: "fx/spark.svg" is written and
        // listed as "fx/spark.png".
        if (relative.extension() == ".svg") {
            bytes = drawnAsPng(file, *bytes, problems);
            if (!bytes) {
                continue;
            }
            relative.replace_extension(".png");
        }
        const fs::path target = to / relative;
        // A missing target reads as nothing, which differs from any bytes, so it is written; an
        // equal copy is left untouched.
        if (readFile(target) != bytes && !writeFile(target, *bytes)) {
            problems.add(target, 0, "cannot be written");
        }
        // Unchanged files are listed too, since the caller needs the names of the pictures that
        // are there, not just of those rewritten in this run.
        copied.push_back(relative.generic_string());
    }
    return copied;
}

} // namespace

std::string BuildSummary::text() const
{
    return fmt::format("{} tables ({} rows), {} languages, sheets {} drawn {} kept, fonts {} drawn {} kept, world {}, "
                       "{} layouts, {} styles, sounds {} made {} kept",
                       tables, rows, languages, sheetsBuilt, sheetsKept, fontsBuilt, fontsKept, world, layouts, styles,
                       soundsBuilt, soundsKept);
}

BuildSummary build(const fs::path& sourceIn, const fs::path& outIn, Problems& problems)
{
    BuildSummary summary;
    // Tidies "." and ".." in the text of the path alone, so it also works for an output folder
    // that does not exist yet.
    const fs::path source = sourceIn.lexically_normal();
    const fs::path out = outIn.lexically_normal();
    const fs::path state = out / kStateFolder;
    std::error_code ec;
    // Stops before the output is touched: filesUnder() answers an empty list for a missing folder,
    // so a mistyped path would pass for a source without files.
    if (!fs::is_directory(source, ec)) {
        problems.add(source, 0, "no such content folder");
        return summary;
    }
    fs::create_directories(out, ec);

    const TablesResult tables = buildTables(source / "tables", out / "xmlData", problems);
    summary.tables = tables.names.size();
    summary.rows = tables.rows;
    summary.languages = buildTexts(source / "text", out / "regional", problems).entries.size();
    // Goes into the folder of the language tables after they are written, so a source file named
    // like one of them would replace it.
    mirror(source / "regional", out / "regional", problems);

    const ArtSpec art = readArt(source / "art", problems);
    const SheetsResult sheets = buildSheets(art, out, state, problems);
    summary.sheetsBuilt = sheets.sheetsBuilt;
    summary.sheetsKept = sheets.sheetsKept;

    const FontsResult fonts = buildFonts(readFonts(source / "fonts", problems), out, state, problems);
    summary.fontsBuilt = fonts.fontsBuilt;
    summary.fontsKept = fonts.fontsKept;

    // Without a readable world the summary keeps its "none"; "not built" means that the world was
    // read but neither drawn nor kept.
    if (const std::optional<WorldSpec> world = readWorld(source / "map" / "world.xml", problems)) {
        const WorldResult built = buildWorld(*world, out, state, problems);
        summary.world = built.built ? "drawn" : built.kept ? "kept" : "not built";
    }

    // The font files include those kept from an earlier run, and the image names are relative to
    // the output folder with an SVG already listed as PNG.
    LayoutNames names{.pictures = art.pictureNames, .fontFiles = fonts.fontFiles};
    for (const std::string& image : mirror(source / "images", out, problems)) {
        names.imageFiles.insert(image);
    }
    mirror(source / "particles", out / "particle", problems);
    const SoundsResult sounds = buildSounds(readSounds(source / "sounds", problems), out, state, problems);
    summary.soundsBuilt = sounds.built;
    summary.soundsKept = sounds.kept;
    const LayoutsResult layouts = buildLayouts(source / "layouts", out / "layouts", names, problems);
    summary.layouts = layouts.layouts;
    summary.styles = layouts.styles;
    return summary;
}

} // namespace content
