// The content builder: turns the text sources of "content/" into what the game and the sandbox read.
//
//   tables/*.xml                  -> xmlData/<table>.xml          wrapped configuration tables
//   text/<feature>/<code>.ini     -> regional/language_<code>.ini one language table per language
//   regional/**                   -> regional/**                  word lists and the emoji table, as they are
//   art/**/*.xml (+ SVG)          -> <Folder>/<Sheet>.plist, .png sprite sheets
//   fonts/*.xml                   -> Font/<Name>.fnt, .png        bitmap fonts
//   map/world.xml (+ SVG)         -> map.tmx, map/*.png           the world's tile map
//   layouts/**                    -> layouts/**                   layouts and their theme, checked
//   images/**                     -> **                           plain pictures
//   particles/**                  -> particle/**                  particle systems
//   sounds/*.xml                  -> sounds/{effects,background}/  synthesised effects and music
//
// Each step runs again only for what changed; every problem names its file and line.
#pragma once

#include "tools/content/Problems.h"

#include <filesystem>
#include <string>

namespace content {

struct BuildSummary {
    size_t tables = 0;
    size_t rows = 0;
    size_t languages = 0;
    size_t sheetsBuilt = 0;
    size_t sheetsKept = 0;
    size_t fontsBuilt = 0;
    size_t fontsKept = 0;
    std::string world = "none";
    size_t layouts = 0;
    size_t styles = 0;
    size_t soundsBuilt = 0;
    size_t soundsKept = 0;

    std::string text() const;
};

/// Builds `source` into `out`; the problems say what was refused.
BuildSummary build(const std::filesystem::path& source, const std::filesystem::path& out, Problems& problems);

} // namespace content
