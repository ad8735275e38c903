// The configuration tables: checks the source XML of every table and writes each one wrapped into "xmlData/".
#pragma once

#include "tools/content/Problems.h"

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace content {

/// Tables read by their own name and keyed by small numbers (levels, slots, chapters): their ids may repeat those of
/// other tables, because nothing looks their rows up in the index over all tables.
bool isKeyedBySmallNumbers(std::string_view table);
/// Pairs of tables whose rows describe the same things under the same ids.
bool maySharePairwise(std::string_view first, std::string_view second);

struct TablesResult {
    std::set<std::string> names;
    size_t rows = 0;
};

/// Reads every "*.xml" of `sourceFolder`, reports a malformed table, a row without an id and an id used twice (in one
/// table, or in two tables that share the one index), and writes the wrapped tables into `outFolder` when no table
/// has a problem. Wrapped files of tables no longer in the sources are removed.
TablesResult buildTables(const std::filesystem::path& sourceFolder, const std::filesystem::path& outFolder,
                         Problems& problems);

} // namespace content
