/*
 * Checks all source tables together and writes them only when the whole set has no problem.
 * readTable() turns each file into a SourceTable with its text, its ids and their lines;
 * buildTables() then compares the ids within each table and, through one index, between tables.
 * Tables keyed by small numbers stay out of that index, and a listed pair may share ids in it.
 * After the checks the texts go through wrapTable() to the output folder, and files whose table is
 * gone are removed.
 */
#include "tools/content/Tables.h"

#include "tools/content/Files.h"
#include "tools/content/TableWrapper.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <memory>
#include <vector>

namespace content {
namespace fs = std::filesystem;
namespace {

// These names are exempt from the index whatever their ids are; any other table is exempt only
// when allIdsSmall() holds.
constexpr std::array<std::string_view, 4> kTablesReadByName{"equipLevelup", "equipGain", "slots", "stageline"};

struct SharedPair {
    std::string_view first;
    std::string_view second;
};
/// An equipment row and the item row of the same piece carry the same id.
constexpr std::array kSharedPairs{SharedPair{"equipment", "items"}};

// Where an id entered the index first, kept so that a later clash can name that table, file and
// line.
struct RowPlace {
    std::string table;
    fs::path file;
    int line = 0;
};

// The ids stay in file order with repeats included, so that buildTables() can report each repeat
// on its own line.
struct SourceTable {
    fs::path file;
    std::string name;
    std::string text;
    std::vector<std::pair<std::string, int>> ids;
    bool sound = false;
};

// A fault in the file or its root ends the reading with no ids, while a row without an id is
// reported and skipped, so one run shows every such row.
SourceTable readTable(const fs::path& file, Problems& problems)
{
    SourceTable table{.file = file, .name = file.stem().string()};
    const std::optional<std::string> text = readFile(file);
    if (!text) {
        problems.add(file, 0, "cannot be read");
        return table;
    }
    table.text = *text;
    const XmlFile xml(*text);
    if (!xml.ok()) {
        problems.add(file, xml.errorLine(), xml.error());
        return table;
    }
    const rapidxml::xml_node<>* group = xml.root();
    if (std::string_view(group->name()) != "Group") {
        problems.add(file, xml.lineOf(group), fmt::format("the root element is \"{}\", not \"Group\"", group->name()));
        return table;
    }
    const rapidxml::xml_attribute<>* first = group->first_attribute();
    if (!first) {
        problems.add(file, xml.lineOf(group), "\"Group\" has no attribute to name the table");
        return table;
    }
    if (table.name != first->value()) {
        // The store keeps a table under its first attribute, and readers look it up by the file's name.
        problems.add(file, xml.lineOf(first),
                     fmt::format("the table is named \"{}\" but its file is {}", first->value(), table.name));
        return table;
    }
    bool sound = true;
    // Only elements are rows; other nodes between them, such as comments, are passed over.
    for (const rapidxml::xml_node<>* row = group->first_node(); row; row = row->next_sibling()) {
        if (row->type() != rapidxml::node_element) {
            continue;
        }
        const rapidxml::xml_attribute<>* id = row->first_attribute("id");
        if (!id || id->value_size() == 0) {
            problems.add(file, xml.lineOf(row), "a row without an \"id\"");
            sound = false;
            continue;
        }
        table.ids.emplace_back(id->value(), xml.lineOf(id));
    }
    table.sound = sound;
    return table;
}

// The whole id must be a number from 0 to 999: "999" passes, while "1000", "-5", "12a" and an
// empty id do not.
bool isSmallNumber(std::string_view id)
{
    constexpr int kSmallLimit = 1000;
    int value = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    return error == std::errc() && end == id.data() + id.size() && value >= 0 && value < kSmallLimit;
}

/// A table none of whose ids reach 1000 is one of "the like": keyed by small numbers and read by its name.
bool allIdsSmall(const SourceTable& table)
{
    for (const auto& [id, line] : table.ids) {
        if (!isSmallNumber(id)) {
            return false;
        }
    }
    // A table without rows does not count as small, which changes nothing because it has no ids to
    // compare.
    return !table.ids.empty();
}

} // namespace

bool isKeyedBySmallNumbers(std::string_view table)
{
    for (std::string_view name : kTablesReadByName) {
        if (name == table) {
            return true;
        }
    }
    return false;
}

bool maySharePairwise(std::string_view first, std::string_view second)
{
    // Each pair is tried both ways round, since the order in which the tables are read decides
    // which one is first.
    for (const SharedPair& pair : kSharedPairs) {
        if ((pair.first == first && pair.second == second) || (pair.first == second && pair.second == first)) {
            return true;
        }
    }
    return false;
}

TablesResult buildTables(const fs::path& sourceFolder, const fs::path& outFolder, Problems& problems)
{
    TablesResult result;
    // Only problems added from here on stop the writing, not those the caller already had.
    const size_t before = problems.size();
    std::vector<SourceTable> tables;
    for (const fs::path& file : filesUnder(sourceFolder, ".xml")) {
        tables.push_back(readTable(file, problems));
    }

    // Holds the first row seen for each id over all tables that are not exempt.
    std::map<std::string, RowPlace> index;
    for (const SourceTable& table : tables) {
        std::map<std::string, int> own;
        const bool exempt = isKeyedBySmallNumbers(table.name) || allIdsSmall(table);
        for (const auto& [id, line] : table.ids) {
            // Repeats inside one table are caught here, even for exempt tables, and do not reach
            // the index.
            if (const auto [at, added] = own.emplace(id, line); !added) {
                problems.add(table.file, line,
                             fmt::format("id {} is used twice in this table (first on line {})", id, at->second));
                continue;
            }
            if (exempt) {
                continue;
            }
            // emplace() leaves an existing entry alone. If "equipment" and "items" share an id,
            // the entry stays with whichever was read first, and a third table using that id is
            // reported against it.
            const auto [at, added] = index.emplace(id, RowPlace{table.name, table.file, line});
            if (!added && !maySharePairwise(at->second.table, table.name)) {
                problems.add(table.file, line,
                             fmt::format("id {} is also used in table \"{}\" ({}:{}); the store keeps one row per id",
                                         id, at->second.table, at->second.file.filename().string(), at->second.line));
            }
        }
        result.rows += table.ids.size();
        result.names.insert(table.name);
    }
    // One bad table holds back all of them; the old output then stays as it was, with nothing
    // written or removed.
    if (problems.size() != before) {
        return result;
    }

    for (const SourceTable& table : tables) {
        const fs::path target = outFolder / (table.name + ".xml");
        const std::string wrapped = wrapTable(table.text);
        // A missing target compares unequal and is written; a target with the same bytes is left
        // untouched.
        if (readFile(target) != wrapped && !writeFile(target, wrapped)) {
            problems.add(target, 0, "cannot be written");
        }
    }
    for (const fs::path& old : filesUnder(outFolder, ".xml")) {
        if (!result.names.contains(old.stem().string())) {
            // With an error code given, a failed removal does not throw.
            std::error_code ec;
            fs::remove(old, ec);
        }
    }
    return result;
}

} // namespace content
