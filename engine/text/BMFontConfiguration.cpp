/*
 * Parses the text form of a bitmap font description into glyphs, kerning pairs, line metrics and
 * an atlas name. create reads the file and passes its text to createWithString, which returns an
 * object only if parse accepts all of it; loadCached adds a map keyed by file name in front. parse
 * goes line by line, lets splitLine cut each one into a FontLine, and finally compares what it
 * read with the announced counts to detect a truncated file.
 */
#include "engine/text/BMFontConfiguration.h"

#include "engine/base/Log.h"
#include "engine/base/PathResolver.h"

#include <charconv>
#include <map>
#include <vector>

namespace engine {
namespace {

// A static inside the function is built on first use, so the map does not depend on the
// initialisation order of other globals.
std::map<std::string, RefPtr<BMFontConfiguration>>& cache()
{
    static std::map<std::string, RefPtr<BMFontConfiguration>> configurations;
    return configurations;
}

/// One line: the keyword and its key=value pairs, values unquoted.
struct FontLine {
    // These views point into the text being parsed and are valid only as long as that text is.
    std::string_view keyword;
    std::vector<std::pair<std::string_view, std::string_view>> values;

    // The first pair wins when a key is repeated. A key written without "=" gives an empty text,
    // while an absent key gives nothing.
    std::optional<std::string_view> text(std::string_view key) const
    {
        for (const auto& [k, v] : values)
            if (k == key)
                return v;
        return std::nullopt;
    }
    std::optional<int> number(std::string_view key) const
    {
        const auto value = text(key);
        if (!value)
            return std::nullopt;
        int out = 0;
        const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), out);
        // The whole value must be a number: "12" gives 12, but "12px" and an empty value give
        // nothing.
        if (error != std::errc() || end != value->data() + value->size())
            return std::nullopt;
        return out;
    }
};

/// Splits a line; nothing when a quoted value is not closed (a cut-off file).
std::optional<FontLine> splitLine(std::string_view line)
{
    FontLine out;
    size_t i = 0;
    auto skipSpace = [&] {
        // Counting the carriage return as a blank keeps Windows line ends out of the last value.
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
    };
    skipSpace();
    const size_t kwStart = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        ++i;
    // A blank line ends up with an empty keyword, which parse skips.
    out.keyword = line.substr(kwStart, i - kwStart);
    while (true) {
        skipSpace();
        if (i >= line.size())
            break;
        const size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        const std::string_view key = line.substr(keyStart, i - keyStart);
        if (i >= line.size() || line[i] != '=') {
            // A word without "=" is kept as a key with an empty value, and the loop goes on with
            // the next word.
            out.values.emplace_back(key, std::string_view{});
            continue;
        }
        ++i;
        if (i < line.size() && line[i] == '"') {
            // Quotes let a value contain blanks: file="my font.png" gives my font.png. A backslash
            // has no special meaning, so the next quotation mark always ends the value.
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            out.values.emplace_back(key, line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            const size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                ++i;
            out.values.emplace_back(key, line.substr(valueStart, i - valueStart));
        }
    }
    return out;
}

/// The folder part of a name, with its slash; the atlas is named relative to the font file.
std::string directoryOf(std::string_view name)
{
    const size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(name.substr(0, slash + 1));
}

} // namespace

BMFontConfiguration* BMFontConfiguration::create(const std::string& fntFile)
{
    const auto data = readResource(fntFile);
    if (!data) {
        logError("{}: the bitmap font file cannot be read", fntFile);
        return nullptr;
    }
    return createWithString(*data, fntFile);
}

BMFontConfiguration* BMFontConfiguration::createWithString(std::string_view data, const std::string& fileName)
{
    auto* config = new BMFontConfiguration();
    config->m_fileName = fileName;
    if (!config->parse(data)) {
        // Nothing else refers to the half-filled object yet, so it is deleted directly. A
        // successful one is autoreleased instead, and a caller who wants to keep it must retain
        // it.
        delete config;
        return nullptr;
    }
    config->autorelease();
    return config;
}

BMFontConfiguration* BMFontConfiguration::loadCached(const std::string& fntFile)
{
    auto& configurations = cache();
    if (auto it = configurations.find(fntFile); it != configurations.end())
        return it->second.get();
    BMFontConfiguration* config = create(fntFile);
    // Only successes are stored, so a font that failed to load is read again on the next call.
    if (config)
        configurations.emplace(fntFile, config);
    return config;
}

void BMFontConfiguration::purgeCachedData()
{
    // Drops the map's references only; a configuration retained elsewhere lives on.
    cache().clear();
}

const BMFontGlyph* BMFontConfiguration::glyph(uint32_t code) const
{
    const auto it = m_glyphs.find(code);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

int BMFontConfiguration::kerningAmount(uint32_t first, uint32_t second) const
{
    const auto it = m_kerning.find(kerningKey(first, second));
    // An unlisted pair gives 0, so the result can be added to an advance without a test.
    return it == m_kerning.end() ? 0 : it->second;
}

bool BMFontConfiguration::parse(std::string_view data)
{
    int lineNumber = 0;
    bool haveCommon = false;
    std::optional<int> charsExpected;
    std::optional<int> kerningsExpected;
    int kerningsRead = 0;
    // Returns false so that callers can log and leave in one statement. For the checks after the
    // loop, the line number is that of the last line read.
    auto fail = [&](std::string_view why) {
        logError("{}:{}: {}", m_fileName, lineNumber, why);
        return false;
    };

    size_t pos = 0;
    while (pos < data.size()) {
        // The last line may lack a newline: find then gives npos and the minimum is the data size.
        // For the two characters "ab", end is 2 and pos becomes 3, which ends the loop.
        const size_t end = std::min(data.find('\n', pos), data.size());
        const std::string_view raw = data.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        const auto line = splitLine(raw);
        if (!line)
            return fail("an unclosed quotation mark");
        // Keywords that match no branch below are passed over as well, without an error.
        if (line->keyword.empty() || line->keyword == "info")
            continue;
        if (line->keyword == "common") {
            const auto height = line->number("lineHeight");
            if (!height || *height <= 0)
                return fail("the common line has no line height");
            m_commonHeight = *height;
            m_base = line->number("base").value_or(0);
            haveCommon = true;
        } else if (line->keyword == "page") {
            const auto file = line->text("file");
            if (!file || file->empty())
                return fail("the page line names no image");
            // A page line without a usable id counts as page 0.
            const auto id = line->number("id").value_or(0);
            // One atlas per font: later pages are not drawn.
            if (id == 0)
                m_atlasName = directoryOf(m_fileName) + std::string(*file);
        } else if (line->keyword == "chars") {
            charsExpected = line->number("count");
        } else if (line->keyword == "char") {
            const auto id = line->number("id");
            const auto x = line->number("x");
            const auto y = line->number("y");
            const auto w = line->number("width");
            const auto h = line->number("height");
            const auto xo = line->number("xoffset");
            const auto yo = line->number("yoffset");
            const auto adv = line->number("xadvance");
            // Offsets and advance may be negative, but code, width and height may not. A size of
            // zero passes, as a blank character has nothing to draw.
            if (!id || !x || !y || !w || !h || !xo || !yo || !adv || *id < 0 || *w < 0 || *h < 0)
                return fail("a character line lacks a field or holds a bad number");
            const auto code = static_cast<uint32_t>(*id);
            // A repeated code replaces the earlier glyph, so the map's size counts distinct
            // characters.
            m_glyphs[code] = BMFontGlyph{
                Rect(static_cast<float>(*x), static_cast<float>(*y), static_cast<float>(*w), static_cast<float>(*h)),
                *xo, *yo, *adv};
            m_characterSet.insert(code);
        } else if (line->keyword == "kernings") {
            kerningsExpected = line->number("count");
        } else if (line->keyword == "kerning") {
            const auto first = line->number("first");
            const auto second = line->number("second");
            const auto amount = line->number("amount");
            if (!first || !second || !amount || *first < 0 || *second < 0)
                return fail("a kerning line lacks a field or holds a bad number");
            m_kerning[kerningKey(static_cast<uint32_t>(*first), static_cast<uint32_t>(*second))] = *amount;
            // Counts lines rather than map entries, so a repeated pair still counts towards the
            // announced number.
            ++kerningsRead;
        }
    }
    if (!haveCommon)
        return fail("the file has no common line");
    if (m_atlasName.empty())
        return fail("the file names no atlas image");
    // Only a shortfall fails: with count=95, 90 glyphs are rejected and 96 are accepted. Without a
    // readable count the check is skipped.
    if (charsExpected && static_cast<int>(m_glyphs.size()) < *charsExpected)
        return fail(fmt::format("the file is cut off: {} of {} characters", m_glyphs.size(), *charsExpected));
    if (kerningsExpected && kerningsRead < *kerningsExpected)
        return fail(fmt::format("the file is cut off: {} of {} kerning pairs", kerningsRead, *kerningsExpected));
    return true;
}

} // namespace engine
