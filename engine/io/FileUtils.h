// File look-up across search paths, whole-file reads and atomic writes.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// Finds files by relative name in an ordered list of folders (packaged content first, downloads before it where the
/// game says so), and reads and writes whole files. Safe to call from loader threads.
class FileUtils {
public:
    static FileUtils& getInstance();

    /// Folders tried in order for a relative name; each is stored with a trailing slash.
    void setSearchPaths(const std::vector<std::string>& paths);
    /// Adds one folder at the end of the list, or in front of it.
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    /// The path of an existing file or folder: an absolute name as it is, a relative one in the first search path that
    /// holds it. Empty when none does.
    std::string fullPathForFilename(std::string_view filename) const;
    /// The folder part of a path, with its trailing slash ("layouts/" for "layouts/Main.xml"); empty for a bare name.
    static std::string directoryOf(std::string_view path);
    static bool isAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

    bool isFileExist(std::string_view filename) const;
    bool isDirectoryExist(std::string_view path) const;
    /// Creates the folder and any missing parents; true when it exists afterwards.
    bool createDirectory(std::string_view path) const;
    bool removeFile(std::string_view path) const;
    /// Removes a folder with everything in it.
    bool removeDirectory(std::string_view path) const;
    bool renameFile(std::string_view from, std::string_view to) const;
    /// The size in bytes, or -1 when the file cannot be found.
    int64_t getFileSize(std::string_view filename) const;

    /// The whole file (found through the search paths); nothing when it cannot be read. Holds any bytes, NULs included.
    std::optional<std::string> readFile(std::string_view filename) const;
    /// The whole file, or empty text when it cannot be read.
    std::string getStringFromFile(std::string_view filename) const;
    std::vector<uint8_t> getDataFromFile(std::string_view filename) const;

    /// Replaces the file at the path in one step: the bytes go to a temporary file beside it, which is synced and
    /// renamed over the old one, so that a crash mid-write leaves the old content whole.
    bool writeStringToFile(std::string_view data, const std::string& path) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const;

    /// The folder for settings, caches and downloads, absolute and with a trailing slash. The host sets it before
    /// anything is stored (a relative folder counts from the working folder); until then it is the working folder.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    /// Forgets the remembered look-ups, for when files appear under a search path (a download unpacked).
    void purgeCachedEntries();

private:
    FileUtils();

    static std::string withTrailingSlash(std::string path);

    mutable std::mutex m_mutex;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    mutable std::unordered_map<std::string, std::string> m_fullPathCache;
};

} // namespace engine
