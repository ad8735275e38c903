/*
 * Turns relative names into paths of existing files by trying an ordered list of folders, and does
 * whole-file reads, durable replacement writes and basic folder operations. Reads and existence
 * checks go through fullPathForFilename, while creating, removing, renaming and writing take the
 * path as given. Successful look-ups are remembered in a cache that is emptied when the search
 * paths change, after a completed write, or on request. One mutex guards the search paths, the
 * cache and the writable path, and it is not recursive, so a method holding it must not call
 * another that locks.
 */
#include "engine/io/FileUtils.h"

#include "engine/base/Log.h"
#include "engine/base/PathResolver.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {

namespace fs = std::filesystem;

FileUtils& FileUtils::getInstance()
{
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils()
{
    std::error_code error;
    const fs::path current = fs::current_path(error);
    // When the working folder cannot be determined, the writable path falls back to "./".
    m_writablePath = withTrailingSlash(error ? std::string(".") : current.string());
    // Every loader of the engine (textures, property lists, fonts) finds its files through the search paths.
    setPathResolver([this](std::string_view name) {
        // An unresolved name is passed back unchanged, so the loader still has a name to try or to
        // report. Capturing `this` is sound because the one instance is a static that lives until
        // exit.
        std::string path = fullPathForFilename(name);
        return path.empty() ? std::string(name) : path;
    });
}

// Look-ups join folder and name by plain concatenation, so the slash must be there: "res" becomes
// "res/", while "res/" stays as it is.
std::string FileUtils::withTrailingSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    return path;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::scoped_lock lock(m_mutex);
    m_searchPaths.clear();
    for (const std::string& path : paths)
        m_searchPaths.push_back(withTrailingSlash(path));
    // A remembered path may come from a folder no longer listed, or now listed later, so a change
    // of the list voids the whole cache.
    m_fullPathCache.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::scoped_lock lock(m_mutex);
    std::string folder = withTrailingSlash(path);
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), std::move(folder));
    else
        m_searchPaths.push_back(std::move(folder));
    m_fullPathCache.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::scoped_lock lock(m_mutex);
    return m_searchPaths;
}

// Takes the mutex for relative names, so it must not be called with it held.
std::string FileUtils::fullPathForFilename(std::string_view filename) const
{
    if (filename.empty())
        return {};
    std::error_code error;
    if (isAbsolutePath(filename))
        return fs::exists(fs::path(filename), error) ? std::string(filename) : std::string();

    std::scoped_lock lock(m_mutex);
    const std::string key(filename);
    // A hit is returned without asking the disk again, so a file that vanished since is still
    // reported until the cache is cleared. Misses are not remembered, and a file that appears
    // later is found without a purge.
    if (auto found = m_fullPathCache.find(key); found != m_fullPathCache.end())
        return found->second;
    // The first folder wins: with "patch/" before "res/", the name "a.png" gives "patch/a.png"
    // when both hold one.
    for (const std::string& folder : m_searchPaths) {
        std::string candidate = folder + key;
        if (fs::exists(fs::path(candidate), error)) {
            m_fullPathCache.emplace(key, candidate);
            return candidate;
        }
    }
    // A name relative to the working folder still counts when no search path holds it.
    if (m_searchPaths.empty() && fs::exists(fs::path(key), error))
        return key;
    return {};
}

// The slash is kept so that a name can be appended directly: "/Main.xml" gives "/".
std::string FileUtils::directoryOf(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

bool FileUtils::isFileExist(std::string_view filename) const
{
    const std::string path = fullPathForFilename(filename);
    std::error_code error;
    // The look-up also accepts folders, so the kind has to be checked here.
    return !path.empty() && fs::is_regular_file(fs::path(path), error);
}

bool FileUtils::isDirectoryExist(std::string_view path) const
{
    std::error_code error;
    if (isAbsolutePath(path))
        return fs::is_directory(fs::path(path), error);
    const std::string full = fullPathForFilename(path);
    return !full.empty() && fs::is_directory(fs::path(full), error);
}

bool FileUtils::createDirectory(std::string_view path) const
{
    std::error_code error;
    fs::create_directories(fs::path(path), error);
    // Judged by the state afterwards, because create_directories returns false for a folder that
    // already existed.
    return fs::is_directory(fs::path(path), error);
}

bool FileUtils::removeFile(std::string_view path) const
{
    std::error_code error;
    // A missing file gives false here even though no error is set, whereas removeDirectory counts
    // a missing folder as success.
    return fs::remove(fs::path(path), error) && !error;
}

bool FileUtils::removeDirectory(std::string_view path) const
{
    std::error_code error;
    fs::remove_all(fs::path(path), error);
    return !error;
}

// An existing file at the target is replaced. The rename cannot cross file systems, in which case
// false is returned.
bool FileUtils::renameFile(std::string_view from, std::string_view to) const
{
    std::error_code error;
    fs::rename(fs::path(from), fs::path(to), error);
    return !error;
}

int64_t FileUtils::getFileSize(std::string_view filename) const
{
    const std::string path = fullPathForFilename(filename);
    std::error_code error;
    if (path.empty())
        return -1;
    const uintmax_t size = fs::file_size(fs::path(path), error);
    return error ? -1 : static_cast<int64_t>(size);
}

std::optional<std::string> FileUtils::readFile(std::string_view filename) const
{
    const std::string path = fullPathForFilename(filename);
    if (path.empty())
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string data;
    std::error_code error;
    const uintmax_t size = fs::file_size(fs::path(path), error);
    // The size only saves reallocations. If it cannot be had, the read below still runs to the end
    // of the stream.
    if (!error)
        data.reserve(static_cast<size_t>(size));
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return data;
}

std::string FileUtils::getStringFromFile(std::string_view filename) const
{
    return readFile(filename).value_or(std::string());
}

std::vector<uint8_t> FileUtils::getDataFromFile(std::string_view filename) const
{
    const std::optional<std::string> data = readFile(filename);
    if (!data)
        return {};
    return std::vector<uint8_t>(data->begin(), data->end());
}

bool FileUtils::writeStringToFile(std::string_view data, const std::string& path) const
{
    const std::string folder = directoryOf(path);
    if (!folder.empty() && !createDirectory(folder)) {
        logError("{}: cannot create the folder", path);
        return false;
    }
    // The process id keeps two processes writing the same file from sharing a temporary.
    const std::string temporary = path + ".tmp" + std::to_string(getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logError("{}: cannot write: {}", path, std::strerror(errno));
        return false;
    }
    const char* cursor = data.data();
    size_t left = data.size();
    bool ok = true;
    // One write may take only part of the bytes, so the loop advances by what was accepted: of 100
    // bytes with 60 written, 40 are left for the next round. An interrupted call is simply
    // repeated, and a result of 0 counts as failure so the loop cannot spin forever.
    while (left > 0) {
        const ssize_t written = ::write(fd, cursor, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            ok = false;
            break;
        }
        cursor += written;
        left -= static_cast<size_t>(written);
    }
    // The bytes must be on disk before the rename, or a power loss could leave the final name
    // pointing at an incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // The close comes first in the expression so that the descriptor is released even when an
    // earlier step failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
        logError("{}: cannot write: {}", path, std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk only when the folder is synced.
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the new file is already in place, so a folder that cannot be opened or synced
    // does not change the result.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    std::scoped_lock lock(m_mutex);
    // The new file may sit in an earlier search path than a remembered one: after "res/a.png" was
    // cached, writing "patch/a.png" must change the answer.
    m_fullPathCache.clear();
    return true;
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const
{
    return writeStringToFile(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), path);
}

std::string FileUtils::getWritablePath() const
{
    std::scoped_lock lock(m_mutex);
    return m_writablePath;
}

void FileUtils::setWritablePath(const std::string& path)
{
    // Kept absolute: a relative name is looked up under the search paths when it is read, so that what was written
    // in a folder named relative to the working folder could never be read again.
    std::error_code error;
    // Normalising drops "." and ".." parts: with the working folder "/work", "data/../save" is
    // kept as "/work/save/". It is computed before the lock, since it needs no shared state.
    const fs::path absolute = path.empty() ? fs::path() : fs::absolute(fs::path(path), error).lexically_normal();
    std::scoped_lock lock(m_mutex);
    m_writablePath = withTrailingSlash(path.empty() || error ? path : absolute.string());
}

void FileUtils::purgeCachedEntries()
{
    std::scoped_lock lock(m_mutex);
    m_fullPathCache.clear();
}

} // namespace engine
