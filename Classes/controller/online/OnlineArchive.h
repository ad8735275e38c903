// The files of the downloaded content: one unpacker for every archive the online services fetch, the streamed
// digest that checks an archive, and the folder helpers of the unpackers.
#pragma once

#include <string>
#include <string_view>

namespace online {

/// The longest entry name an archive may hold, in bytes.
inline constexpr size_t kMostEntryNameBytes = 511;

/// Whether an entry name stays below the folder it is unpacked into: not empty, not absolute, no ".." part.
bool isSafeEntryName(std::string_view name);

/// Creates one folder (permissions 0755, the process's file-creation mask as it is); true when it exists afterwards.
bool createFolder(const std::string& path);

/// Unpacks a ZIP archive below `target` (a folder path ending with "/"): a name ending with "/" is a folder, any
/// other entry a file written at its path. Writing a file makes no folder, so a folder entry comes before what it
/// holds, unless the folder is there already: in `target`, or in `alsoPresent` when that names another folder
/// (the files' final place when the archive is unpacked aside first). An unsafe entry name stops the unpack before
/// anything of that entry is written. Answers false on the first failure, with the reason in `error` when given;
/// what was written before it stays.
bool unpackArchive(const std::string& archive, const std::string& target, const std::string& alsoPresent = {},
                   std::string* error = nullptr);

/// Moves every file below `from` to the same place below `to`, making the folders it needs and replacing files
/// there; the other files of `to` stay. Both paths end with "/".
bool moveFilesInto(const std::string& from, const std::string& to);

/// Removes every file below a folder; the folders themselves stay.
void delete_folder_tree(const std::string& folder);

/// The MD5 of a whole file as 32 lower-case hexadecimal digits, read as a stream; empty when it cannot be read.
std::string fileMd5Hex(const std::string& path);

/// Whether a download address may be fetched: http and https only.
bool isWebUrl(std::string_view url);

} // namespace online
