// The archives of the download servers: the same entries give the same bytes, and one that cannot be made whole is
// refused rather than served cut off.
#include "sandbox/Archives.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ArchivesTest, AnArchiveIsTheSameEachTimeAndACutOffOneIsRefused)
{
    const std::vector<sandbox::ArchiveEntry> entries = {{"notes/", ""}, {"notes/a.txt", std::string(2048, 'a')}};
    const std::string archive = sandbox::zipArchive(entries);
    EXPECT_TRUE(archive.starts_with("PK"));
    EXPECT_EQ(sandbox::zipArchive(entries), archive);

    // The disk fills while the archive is made.
    EXPECT_TRUE(testing_support::underFileSizeLimit(64, [&] {
        try {
            sandbox::zipArchive(entries);
        } catch (const std::runtime_error&) {
            return true;
        }
        return false;
    }));
}

} // namespace
