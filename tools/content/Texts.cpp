/*
 * Merges the key=value source files into one table per language and writes the tables only when no
 * problem was found. buildTexts() takes the language from each file's name and lets readSource()
 * append that file's lines to the language's entries. Since all files of a language share one
 * Language, a repeated key is noticed across files too. Translations are then checked against
 * English, the tables are written in reading order, and tables of languages that are gone are
 * removed.
 */
#include "tools/content/Texts.h"

#include "tools/content/Files.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

namespace content {
namespace fs = std::filesystem;
namespace {

// A source file's stem must match one of these exactly, including case and underscore.
constexpr std::array<std::string_view, 18> kLanguageCodes{"en", "fr", "de",    "ru",    "ko", "th", "ja", "pt", "es",
                                                          "tr", "id", "zh_TW", "zh_CN", "it", "pl", "nl", "ar", "vi"};
constexpr std::string_view kDefaultLanguage = "en";
constexpr std::string_view kTablePrefix = "language_";
constexpr std::string_view kTableExtension = ".ini";

// The file and line stay with the text because the check against English runs after all files are
// read.
struct Entry {
    std::string key;
    std::string value;
    fs::path file;
    int line = 0;
};

// The index maps a key to its position in the entries. A position stays right when the vector
// grows, where a pointer could dangle.
struct Language {
    std::vector<Entry> entries;
    std::map<std::string, size_t, std::less<>> byKey;
};

// Bad lines are reported and skipped, so one run shows all of a file's problems.
void readSource(const fs::path& file, Language& language, Problems& problems)
{
    const std::optional<std::string> text = readFile(file);
    if (!text) {
        problems.add(file, 0, "cannot be read");
        return;
    }
    int lineNumber = 0;
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        // A last line without a line end runs to the end of the text; start then passes the size
        // and the loop stops.
        if (end == std::string::npos) {
            end = text->size();
        }
        std::string_view line(text->data() + start, end - start);
        start = end + 1;
        ++lineNumber;
        // One carriage return before the line feed belongs to the line end; any other is refused
        // below.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // Blank means empty or spaces only, and a note needs its "#" in the first column.
        if (line.find_first_not_of(' ') == std::string_view::npos || line.starts_with('#')) {
            continue;
        }
        if (line.find('\0') != std::string_view::npos || line.find('\r') != std::string_view::npos) {
            problems.add(file, lineNumber, "a carriage return or zero byte inside a line would split it");
            continue;
        }
        // The first "=" divides the line, so "tip=a=b" gives the key "tip" and the value "a=b".
        // Spaces around it are kept, and the value may be empty.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            problems.add(file, lineNumber, "not a key=value line");
            continue;
        }
        if (equals == 0) {
            problems.add(file, lineNumber, "the key is empty");
            continue;
        }
        Entry entry{std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)), file, lineNumber};
        if (const auto found = language.byKey.find(entry.key); found != language.byKey.end()) {
            const Entry& first = language.entries[found->second];
            problems.add(
                file, lineNumber,
                fmt::format("the key {} is already given at {}:{}", entry.key, first.file.string(), first.line));
            continue;
        }
        // This must come before the push: the size is still the new entry's position, and the key
        // has not been moved away yet.
        language.byKey.emplace(entry.key, language.entries.size());
        language.entries.push_back(std::move(entry));
    }
}

} // namespace

bool isLanguageCode(std::string_view code)
{
    for (std::string_view known : kLanguageCodes) {
        if (known == code) {
            return true;
        }
    }
    return false;
}

TextsResult buildTexts(const fs::path& sourceFolder, const fs::path& outFolder, Problems& problems)
{
    TextsResult result;
    const size_t before = problems.size();
    std::map<std::string, Language> languages;
    for (const fs::path& file : filesUnder(sourceFolder, ".ini")) {
        const std::string code = file.stem().string();
        // Tested before languages[code] is touched, because that access would create the language
        // and so a table for it.
        if (!isLanguageCode(code)) {
            problems.add(file, 0, fmt::format("\"{}\" is not a language code of the game", code));
            continue;
        }
        readSource(file, languages[code], problems);
    }
    // Having no source files at all is no problem; the loops below then write nothing, and the
    // earlier language tables are removed.
    if (!languages.empty() && !languages.contains(std::string(kDefaultLanguage))) {
        problems.add(sourceFolder, 0, "no English texts: every other language falls back to them");
    }
    const auto english = languages.find(std::string(kDefaultLanguage));
    // The check runs one way: a key that only English has is fine, a key that only a translation
    // has is not.
    for (const auto& [code, language] : languages) {
        if (code == kDefaultLanguage || english == languages.end()) {
            continue;
        }
        for (const Entry& entry : language.entries) {
            if (!english->second.byKey.contains(entry.key)) {
                problems.add(entry.file, entry.line, fmt::format("the key {} has no English text", entry.key));
            }
        }
    }
    // Past this point files change, so any problem in any language leaves the old tables in place.
    if (problems.size() != before) {
        return result;
    }

    std::vector<std::string> written;
    for (const auto& [code, language] : languages) {
        std::string table;
        for (const Entry& entry : language.entries) {
            // Every line ends with a line end: the reader drops a last line without one.
            table += entry.key;
            table += '=';
            table += entry.value;
            table += '\n';
        }
        const std::string name = fmt::format("{}{}{}", kTablePrefix, code, kTableExtension);
        const fs::path target = outFolder / name;
        // An unchanged table is not written again; a missing one compares unequal and is.
        if (readFile(target) != table && !writeFile(target, table)) {
            problems.add(target, 0, "cannot be written");
        }
        written.push_back(name);
        result.entries[code] = language.entries.size();
    }
    for (const fs::path& old : filesUnder(outFolder, std::string(kTableExtension))) {
        const std::string name = old.filename().string();
        // Only files directly in the output folder with the table prefix are candidates, so other
        // ".ini" files there or in subfolders stay.
        if (old.parent_path() == outFolder && name.starts_with(kTablePrefix) &&
            std::find(written.begin(), written.end(), name) == written.end()) {
            std::error_code ec;
            fs::remove(old, ec);
        }
    }
    return result;
}

} // namespace content
