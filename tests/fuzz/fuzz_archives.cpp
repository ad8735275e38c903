// Archives: the downloaded content's ZIP files, unpacked as an update unpacks them. Whatever the bytes, nothing is
// written outside the target folder, and what was written moves and is removed as the updater moves and removes it.
#include "fuzz/support/FuzzSupport.h"

#include "controller/online/OnlineArchive.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

namespace fs = std::filesystem;

/// The fuzzer's own folder: the archive, the unpack's target, the files' final place and where they move to.
struct Folders {
    fs::path root = fs::temp_directory_path() / ("fuzz-archive-" + std::to_string(getpid()));
    fs::path archive = root / "update.zip";
    fs::path target = root / "target";
    fs::path present = root / "present";
    fs::path moved = root / "moved";
};

/// Removes the fuzzer's folder when the process ends.
class RemovedAtExit {
public:
    explicit RemovedAtExit(fs::path folder) : m_folder(std::move(folder)) {}
    ~RemovedAtExit()
    {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    RemovedAtExit(const RemovedAtExit&) = delete;
    RemovedAtExit& operator=(const RemovedAtExit&) = delete;

private:
    fs::path m_folder;
};

const Folders& folders()
{
    static const Folders made = [] {
        Folders f;
        fs::remove_all(f.root);
        fs::create_directories(f.present / "res");
        return f;
    }();
    static const RemovedAtExit removal(made.root);
    return made;
}

std::string slashed(const fs::path& folder)
{
    return folder.string() + "/";
}

/// Every path below the root that is not the archive and lies outside the folders the unpack may write to.
bool onlyExpectedPaths(const Folders& f)
{
    std::error_code ec;
    for (fs::recursive_directory_iterator it(f.root, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        const fs::path top = *path.lexically_relative(f.root).begin();
        if (top != "update.zip" && top != "target" && top != "present" && top != "moved") {
            return false;
        }
        if (top == "present" && path != f.present && path != f.present / "res") {
            return false;
        }
    }
    return !ec;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLog();
    const Folders& f = folders();
    fs::create_directories(f.target);
    std::ofstream(f.archive, std::ios::binary | std::ios::trunc) << fuzz::text(data, size);

    std::string error;
    const bool unpacked = online::unpackArchive(f.archive.string(), slashed(f.target), slashed(f.present), &error);
    fuzz::require(unpacked || !error.empty(), "a failed unpack says why");
    fuzz::require(onlyExpectedPaths(f), "an archive writes only below its target");
    fuzz::require(online::fileMd5Hex(f.archive.string()).size() == 32, "an archive's digest is read");

    if (unpacked) {
        fs::create_directories(f.moved);
        (void)online::moveFilesInto(slashed(f.target), slashed(f.moved));
        online::delete_folder_tree(slashed(f.moved));
        fuzz::require(onlyExpectedPaths(f), "moving an unpacked archive writes only below its place");
    }
    std::error_code ec;
    fs::remove_all(f.target, ec);
    fs::remove_all(f.moved, ec);
    return 0;
}
