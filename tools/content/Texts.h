// The texts: one source file per feature and language ("text/<feature>/<code>.ini", key=value lines), merged into one
// language table per language ("regional/language_<code>.ini") in the form the game's text reader takes.
#pragma once

#include "tools/content/Problems.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace content {

/// The language codes that the game gives a number (and so a font and a word list).
bool isLanguageCode(std::string_view code);

struct TextsResult {
    /// Entries by language code.
    std::map<std::string, size_t> entries;
};

/// Reports a line that is not key=value, an empty key, a key given twice for one language (in one feature or two), an
/// unknown language and a key that a translation has and English lacks; writes the language tables when all is well.
/// Source lines beginning with "#" are notes for the reader and are left out.
TextsResult buildTexts(const std::filesystem::path& sourceFolder, const std::filesystem::path& outFolder,
                       Problems& problems);

} // namespace content
