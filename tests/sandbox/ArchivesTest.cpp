// The archives of the download servers: the same entries give the same bytes, which read back as those entries, and
// an archive is made without a file, so that neither a full disk nor a process that ends while it makes one touches
// the temporary folder.
#include "sandbox/Archives.h"
#include "support/FileSizeLimit.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <unzip.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// The entries of the archive file, in their order, or none with the step that failed.
std::vector<sandbox::ArchiveEntry> entriesOf(const fs::path& file, std::string& failure)
{
    std::vector<sandbox::ArchiveEntry> entries;
    unzFile zip = unzOpen64(file.c_str());
    if (zip == nullptr) {
        failure = "not an archive";
        return {};
    }
    for (int step = unzGoToFirstFile(zip); step == UNZ_OK; step = unzGoToNextFile(zip)) {
        char name[256] = {};
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzOpenCurrentFile(zip) != UNZ_OK) {
            failure = "an entry cannot be opened";
            break;
        }
        std::string bytes(info.uncompressed_size, '\0');
        const int read = bytes.empty() ? 0 : unzReadCurrentFile(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
        // Closing checks the entry's checksum against its bytes.
        if (read != static_cast<int>(bytes.size()) || unzCloseCurrentFile(zip) != UNZ_OK) {
            failure = std::string("the entry ") + name + " does not read back whole";
            break;
        }
        entries.emplace_back(name, bytes);
    }
    unzClose(zip);
    return failure.empty() ? entries : std::vector<sandbox::ArchiveEntry>{};
}

TEST(ArchivesTest, AnArchiveIsTheSameEachTimeAndReadsBackAsItsEntries)
{
    const std::vector<sandbox::ArchiveEntry> entries = {
        {"notes/", ""}, {"notes/a.txt", std::string(2048, 'a')}, {"notes/b.bin", std::string("\0\1\2\3", 4)}};
    const std::string archive = sandbox::zipArchive(entries);
    EXPECT_TRUE(archive.starts_with("PK"));
    EXPECT_EQ(sandbox::zipArchive(entries), archive);
    EXPECT_TRUE(sandbox::zipArchive({}).starts_with("PK"));

    const testing_support::ScratchFolder scratch("rv-archives");
    ASSERT_FALSE(scratch.path().empty());
    const fs::path file = scratch.path() / "archive.zip";
    std::ofstream(file, std::ios::binary) << archive;
    std::string failure;
    EXPECT_EQ(entriesOf(file, failure), entries) << failure;
}

TEST(ArchivesTest, AnArchiveIsMadeWithoutAFile)
{
    const std::vector<sandbox::ArchiveEntry> entries = {{"notes/", ""}, {"notes/a.txt", std::string(64 * 1024, 'a')}};
    const std::string archive = sandbox::zipArchive(entries);
    // No file may grow past a few bytes, as on a full disk: the archive is still made whole.
    EXPECT_TRUE(testing_support::underFileSizeLimit(64, [&] {
        try {
            return sandbox::zipArchive(entries) == archive;
        } catch (const std::runtime_error&) {
            return false;
        }
    }));
}

} // namespace
