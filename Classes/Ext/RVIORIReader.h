// The plain-text tables: language texts, the chat bad-word list and the emoji table (key=value lines), and the name
// bad-word lists (one word a line).
#pragma once

#include "engine/base/Ref.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class RVIORIReader : public engine::Ref {
public:
    /// Entries by key, in byte order of the keys.
    using Entries = std::map<std::string, std::string>;

    /// A key=value table from the first path, or from the second when the first cannot be read; null when neither
    /// can. The holder is the only owner.
    static engine::RefPtr<RVIORIReader> parse_with_file(const std::string& firstPath, const std::string& secondPath);
    /// The same for a word list: the words are kept under "0", "1", "2" and on.
    static engine::RefPtr<RVIORIReader> parse_with_badword_file(const std::string& firstPath,
                                                                const std::string& secondPath);

    /// Adds the entries of the file; false when it cannot be read.
    bool init_with_file(const std::string& path);
    bool init_badword_with_file(const std::string& path);
    /// Adds the entries of the bytes as a file would give them.
    void add_lines(std::string_view bytes, bool wordList);

    /// The value with "\n" pairs as line breaks, or the key itself when it is missing.
    std::string get_object_by_key(const std::string& key) const;
    /// The same with "{0}" to "{count-1}" filled in order from the values; `count` is decimal text.
    std::string get_object_by_key(const std::string& key, const std::string& count,
                                  const std::vector<std::string>& values) const;
    /// Present, and not empty, one space or four spaces.
    bool isKeyValid(const std::string& key) const;

    /// Every listed word replaced by "**", wherever it occurs, ASCII letters compared without case.
    std::string replace_blocked_text(const std::string& text) const;
    /// The text without the characters whose codes the table lists.
    std::string removeEmoji(const std::string& text) const;

    /// Replaces every occurrence, searching on after each inserted text; an empty `from` changes nothing.
    static std::string string_replace(std::string text, std::string_view from, std::string_view to);
    /// Before and after the first separator, or the whole text when there is none.
    static void split_string(const std::string& text, std::string_view separator, std::vector<std::string>& parts);

    const Entries& entries() const { return m_entries; }

private:
    bool readFile(const std::string& path, bool wordList);

    Entries m_entries;
};
