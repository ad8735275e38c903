/*
 * Reads a line-based text file into m_entries and serves lookups and text filters from it. In a
 * key table a line is "key=text"; in a word list the whole line is the value and its key is a
 * running number. The parse functions build a reader from the first of two paths that can be read.
 * Then get_object_by_key fills in texts, while replace_blocked_text and removeEmoji use only the
 * values of the entries.
 */
#include "Ext/RVIORIReader.h"

#include "Ext/RVUsualMeths.h"

#include "engine/base/String.h"
#include "engine/io/FileUtils.h"

#include <fmt/format.h>

#include <unordered_set>

namespace {

// Two characters, a backslash and an "n", as typed in the file; get_object_by_key turns them into
// a real line break.
constexpr std::string_view kLineBreakPair = "\\n";

engine::RefPtr<RVIORIReader> readTable(const std::string& firstPath, const std::string& secondPath, bool wordList)
{
    engine::RefPtr<RVIORIReader> table = new RVIORIReader();
    table->release(); // the holder keeps the one reference
    // The second path is tried only when the first cannot be read, and a failed read adds nothing,
    // so entries of two files never mix. A readable file without a usable line still counts as
    // read.
    const bool read = wordList ? table->init_badword_with_file(firstPath) || table->init_badword_with_file(secondPath)
                               : table->init_with_file(firstPath) || table->init_with_file(secondPath);
    return read ? table : nullptr;
}

wchar_t foldAscii(wchar_t c)
{
    // Only a to z are folded; other letters, accented ones included, must match exactly.
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

/// The first occurrence of the word by Knuth-Morris-Pratt, or npos.
size_t findFolded(const std::wstring& text, const std::wstring& word)
{
    // For each position, the length of the longest proper prefix of the word that also ends there;
    // "abab" gives 0, 0, 1, 2. After a mismatch the search falls back to that length and never
    // steps back in the text. The word must not be empty, which replace_blocked_text ensures.
    std::vector<size_t> failure(word.size(), 0);
    for (size_t i = 1, k = 0; i < word.size(); ++i) {
        while (k > 0 && foldAscii(word[i]) != foldAscii(word[k])) {
            k = failure[k - 1];
        }
        if (foldAscii(word[i]) == foldAscii(word[k])) {
            ++k;
        }
        failure[i] = k;
    }
    for (size_t i = 0, k = 0; i < text.size(); ++i) {
        while (k > 0 && foldAscii(text[i]) != foldAscii(word[k])) {
            k = failure[k - 1];
        }
        if (foldAscii(text[i]) == foldAscii(word[k])) {
            ++k;
        }
        if (k == word.size()) {
            // A word of 3 characters whose last one is at index 5 starts at 5 + 1 - 3 = 3.
            return i + 1 - k;
        }
    }
    return std::wstring::npos;
}

} // namespace

engine::RefPtr<RVIORIReader> RVIORIReader::parse_with_file(const std::string& firstPath, const std::string& secondPath)
{
    return readTable(firstPath, secondPath, false);
}

engine::RefPtr<RVIORIReader> RVIORIReader::parse_with_badword_file(const std::string& firstPath,
                                                                   const std::string& secondPath)
{
    return readTable(firstPath, secondPath, true);
}

bool RVIORIReader::init_with_file(const std::string& path)
{
    return readFile(path, false);
}

bool RVIORIReader::init_badword_with_file(const std::string& path)
{
    return readFile(path, true);
}

bool RVIORIReader::readFile(const std::string& path, bool wordList)
{
    const std::optional<std::string> bytes = engine::FileUtils::getInstance().readFile(path);
    if (!bytes) {
        return false;
    }
    add_lines(*bytes, wordList);
    return true;
}

void RVIORIReader::add_lines(std::string_view bytes, bool wordList)
{
    std::string line;
    std::vector<std::string> parts;
    for (char c : bytes) {
        if (c != '\r' && c != '\n' && c != '\0') {
            line.push_back(c);
            continue;
        }
        // A "\r\n" pair ends the line at its first character and leaves an empty one at its
        // second, which is passed over here.
        if (line.empty()) {
            continue;
        }
        if (line.find_first_not_of(' ') != std::string::npos) {
            if (wordList) {
                // The current size serves as the next key, giving "0", "1", "2" and so on, so
                // equal words stay separate entries.
                m_entries[std::to_string(m_entries.size())] = line;
            } else {
                parts.clear();
                split_string(line, "=", parts);
                // A line without "=" yields one part and is dropped. Only the first "=" splits, so
                // "a=b=c" stores "b=c" under "a"; a repeated key keeps the last text.
                if (parts.size() == 2) {
                    m_entries[std::move(parts[0])] = std::move(parts[1]);
                }
            }
        }
        line.clear();
    }
    // Text after the last line end is not a line.
}

std::string RVIORIReader::get_object_by_key(const std::string& key) const
{
    // A count of "0" leaves placeholders as they are, but line breaks are still converted.
    return get_object_by_key(key, "0", {});
}

std::string RVIORIReader::get_object_by_key(const std::string& key, const std::string& count,
                                            const std::vector<std::string>& values) const
{
    const auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        // An unknown key comes back as the text itself, so a caller who must tell the difference
        // asks isKeyValid.
        return key;
    }
    std::string text = found->second;
    const long long wanted = engine::String::toLong(count);
    for (size_t i = 0; static_cast<long long>(i) < wanted && i < values.size(); ++i) {
        // The format string yields "{0}", "{1}" and so on. With count "2" and the values "x" and
        // "5", "{0} has {1}" becomes "x has 5". The smaller of the count and the number of values
        // sets the limit.
        text = string_replace(std::move(text), fmt::format("{{{}}}", i), values[i]);
    }
    // Done last, so that pairs brought in by the values are converted too.
    return string_replace(std::move(text), kLineBreakPair, "\n");
}

bool RVIORIReader::isKeyValid(const std::string& key) const
{
    const auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        return false;
    }
    const std::string& value = found->second;
    return !value.empty() && value != " " && value != "    ";
}

std::string RVIORIReader::replace_blocked_text(const std::string& text) const
{
    static const std::wstring kStars = L"**";
    std::wstring wide = RVUsualMeths::S2WS(text);
    std::vector<std::wstring> words;
    words.reserve(m_entries.size());
    for (const auto& [key, value] : m_entries) {
        std::wstring word = RVUsualMeths::S2WS(value);
        // A word of asterisks alone would be found again in every "**" it leaves.
        if (word.empty() || word.find_first_not_of(L'*') == std::wstring::npos) {
            continue;
        }
        words.push_back(std::move(word));
    }
    bool changed = true;
    // Each pass replaces at most one occurrence per word, and passes repeat until none is found:
    // with the word "bad", "badbad" becomes "**bad", then "****". Every replacement removes at
    // least one character that is not an asterisk and adds none, so the loop ends.
    while (changed) {
        changed = false;
        for (const std::wstring& word : words) {
            const size_t at = findFolded(wide, word);
            if (at != std::wstring::npos) {
                wide.replace(at, word.size(), kStars);
                changed = true;
            }
        }
    }
    return RVUsualMeths::WS2S(wide);
}

std::string RVIORIReader::removeEmoji(const std::string& text) const
{
    std::unordered_set<long long> listed;
    for (const auto& [key, value] : m_entries) {
        // Entries are read as decimal character numbers: the value "9731" removes the character
        // with code 9731.
        listed.insert(engine::String::toLong(value));
    }
    std::wstring kept;
    for (wchar_t c : RVUsualMeths::S2WS(text)) {
        if (!listed.contains(static_cast<long long>(c))) {
            kept.push_back(c);
        }
    }
    return RVUsualMeths::WS2S(kept);
}

std::string RVIORIReader::string_replace(std::string text, std::string_view from, std::string_view to)
{
    // An empty search text would be found at every position, so it is turned away.
    if (from.empty()) {
        return text;
    }
    // The search goes on behind the inserted text, so replacing "a" with "aa" ends as well.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

void RVIORIReader::split_string(const std::string& text, std::string_view separator, std::vector<std::string>& parts)
{
    // Appends one part when the separator is empty or absent, otherwise exactly two. The list is
    // not cleared here; add_lines does that before each call.
    const size_t at = separator.empty() ? std::string::npos : text.find(separator);
    if (at == std::string::npos) {
        parts.push_back(text);
        return;
    }
    parts.push_back(text.substr(0, at));
    parts.push_back(text.substr(at + separator.size()));
}
