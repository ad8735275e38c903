// Unpacking onto files that are already in place: an entry replaces its file only when it is whole.
#include "controller/online/OnlineArchive.h"
#include "sandbox/Archives.h"
#include "support/FileSizeLimit.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(OnlineArchiveTest, AnEntryThatCannotBeWrittenWholeLeavesTheEarlierFile)
{
    const testing_support::ScratchFolder scratch("rv-online-archive");
    ASSERT_FALSE(scratch.path().empty());
    const fs::path& root = scratch.path();
    const fs::path archive = root / "pack.zip";
    std::ofstream(archive, std::ios::binary) << sandbox::zipArchive({{"sheet.plist", std::string(64 * 1024, 'n')}});
    std::ofstream(root / "sheet.plist") << "earlier";
    const std::string target = root.string() + "/";

    // The disk fills while the entry is written.
    EXPECT_FALSE(testing_support::underFileSizeLimit(
        4096, [&] { return online::unpackArchive(archive.string(), target, {}, nullptr); }));
    EXPECT_EQ(contentOf(root / "sheet.plist"), "earlier");
    EXPECT_FALSE(fs::exists(root / "sheet.plist.part"));

    // With room, the new entry replaces it.
    std::string error;
    ASSERT_TRUE(online::unpackArchive(archive.string(), target, {}, &error)) << error;
    EXPECT_EQ(contentOf(root / "sheet.plist"), std::string(64 * 1024, 'n'));
    EXPECT_FALSE(fs::exists(root / "sheet.plist.part"));
}

} // namespace
