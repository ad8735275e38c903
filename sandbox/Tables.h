#pragma once
// The content tables, read from the same built files the game reads (the integrity-wrapped XML of the content
// folder), so that the sandbox's rules and the client agree by construction. A plain XML table is read too.
//
// A table is a "Group" element whose first attribute names it; each child element is a row of text attributes,
// keyed by its "id".

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sandbox {

using TableRow = std::map<std::string, std::string, std::less<>>;

/// The MD5 digest of the bytes as 32 lower-case hexadecimal digits (the tables' wrapper, signed web requests).
std::string md5Hex(std::string_view text);

class Tables {
public:
    /// Reads every table file in the folder. Files that cannot be read are listed in `problems()`.
    void loadFolder(const std::filesystem::path& folder);

    /// Takes in one table from its file's bytes (wrapped or plain XML); false, with a problem noted, when it fails.
    bool loadText(std::string_view bytes, std::string_view origin);

    /// The row of the table with that id, or null.
    const TableRow* row(std::string_view table, std::string_view id) const;
    const TableRow* row(std::string_view table, long long id) const { return row(table, std::to_string(id)); }

    /// Every row of the table in id order, or an empty list when there is no such table.
    std::vector<const TableRow*> rows(std::string_view table) const;

    /// An attribute of a row as an integer; `fallback` when the row or attribute is missing or not a number.
    static long long integer(const TableRow* row, std::string_view key, long long fallback = 0);

    bool has(std::string_view table) const { return m_tables.find(table) != m_tables.end(); }
    /// The folder the tables were read from; empty when none was.
    const std::filesystem::path& folder() const { return m_folder; }
    const std::vector<std::string>& problems() const { return m_problems; }

private:
    std::map<std::string, std::map<std::string, TableRow>, std::less<>> m_tables;
    std::vector<std::string> m_problems;
    std::filesystem::path m_folder;
};

/// The XML text of an integrity-wrapped table file, or nothing when the file does not pass its check.
std::optional<std::string> unwrapTable(std::string_view bytes);

/// The folder of built tables within a content folder: its "xmlData" folder when there is one, else the folder.
std::filesystem::path tableFolder(const std::filesystem::path& contentFolder);

} // namespace sandbox
