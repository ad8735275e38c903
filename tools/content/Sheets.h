// The art: pictures declared in "art/**/*.xml" manifests, drawn from our own SVG (or a colour emoji) and packed into
// the sprite sheets the game loads by name: a property list (format 2) and its PNG texture per sheet.
//
//   <art>
//     <sheet name="Zpv_Common/Zpv_Common_1">
//       <picture name="tongyong_di.png" svg="panel.svg" size="96 96" wood="#8b5a2b"/>
//       <family name="item_bg_{key}.png" svg="item_frame.svg" size="96">
//         <variant key="green" tint="#3c8c3c"/>
//       </family>
//       <picture name="icon_food.png" emoji="🍞" size="40"/>
//     </sheet>
//   </art>
//
// Every attribute of a picture (or of a family and its variant) other than name, svg, emoji and size fills the
// "${attribute}" places of its SVG, so that one drawing serves a family of tinted frames. A sheet may be declared
// without pictures: it is written empty, so that the scenes that load it find it, until features draw into it.
#pragma once

#include "tools/content/Problems.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace content {

struct PictureSpec {
    std::string name;
    std::filesystem::path manifest;
    int line = 0;
    /// The SVG file, or empty for an emoji.
    std::filesystem::path svg;
    std::string emoji;
    /// 0 x 0: the SVG's own size.
    int width = 0;
    int height = 0;
    std::map<std::string, std::string> parameters;
};

struct SheetSpec {
    /// The sheet's path without extension, relative to the content root ("Zpv_Common/Zpv_Common_1").
    std::string name;
    std::vector<PictureSpec> pictures;
};

struct ArtSpec {
    std::map<std::string, SheetSpec> sheets;
    /// Every picture name, the frames that layouts may name.
    std::set<std::string> pictureNames;
};

/// Reads the manifests; reports malformed ones, pictures without a source and names used twice (frames share one
/// cache, so a name may stand in one sheet only).
ArtSpec readArt(const std::filesystem::path& artFolder, Problems& problems);

struct PackedFrame {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Places the rectangles in the smallest power-of-two texture (at most `maxSide` a side) with `padding` pixels
/// between them; nothing when they do not fit. `side` receives the texture's width and height.
std::optional<std::vector<PackedFrame>> packFrames(const std::vector<PackedFrame>& frames, int padding, int maxSide,
                                                   int& width, int& height);

/// The property list of a sheet (format 2) whose texture is `textureFile`.
std::string sheetPropertyList(const std::vector<PackedFrame>& frames, int width, int height,
                              const std::string& textureFile);

struct SheetsResult {
    size_t sheetsBuilt = 0;
    size_t sheetsKept = 0;
};

/// Draws and packs every sheet whose inputs changed since the last build (`stateFolder` keeps what each was built
/// from) into `outFolder`/<sheet>.plist and .png.
SheetsResult buildSheets(const ArtSpec& art, const std::filesystem::path& outFolder,
                         const std::filesystem::path& stateFolder, Problems& problems);

} // namespace content
