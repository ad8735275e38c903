#pragma once
// ZIP archives made in memory, for the download servers the sandbox stands in for and for the tests that check
// what a client does with them.

#include <string>
#include <utility>
#include <vector>

namespace sandbox {

/// One entry: its name in the archive (a name ending with "/" is a folder) and its bytes.
using ArchiveEntry = std::pair<std::string, std::string>;

/// The archive of the entries, in their order, with fixed times, so that the same entries give the same bytes.
std::string zipArchive(const std::vector<ArchiveEntry>& entries);

} // namespace sandbox
