// The layouts and their theme: checked against the art and fonts that the build makes, then copied into "layouts/".
#pragma once

#include "tools/content/Problems.h"

#include <filesystem>
#include <set>
#include <string>

namespace content {

/// What layouts may name besides their own nodes.
struct LayoutNames {
    /// Sprite frames of the sheets.
    std::set<std::string> pictures;
    /// Image files of the built content, by their path from its root.
    std::set<std::string> imageFiles;
    /// Bitmap font files ("Font/RV_B.fnt").
    std::set<std::string> fontFiles;
};

/// Whether an attribute names a picture: "image", "frame" or a name ending in "Image" ("disabledImage").
bool namesPicture(std::string_view attribute);

struct LayoutsResult {
    size_t layouts = 0;
    size_t styles = 0;
};

/// Reports a malformed layout or theme, a style that does not exist (or a chain that loops), and a picture or font
/// that the build does not make, each with file and line; copies the layouts when they are sound.
LayoutsResult buildLayouts(const std::filesystem::path& sourceFolder, const std::filesystem::path& outFolder,
                           const LayoutNames& names, Problems& problems);

} // namespace content
