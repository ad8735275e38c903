/*
 * Exercises FileUtils against real files in a temporary folder: lookup through ordered search
 * paths, a relative writable path, whole-file writes, renames and removals. The object under test
 * is a process-wide singleton, so the fixture saves its search paths and puts them back. Most
 * names go through at(), which makes them full paths, and the short names left over are the ones
 * meant to be looked up.
 */
#include "engine/io/FileUtils.h"
#include "engine/base/PathResolver.h"
#include "engine/io/UserDefault.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace engine;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name together keep test processes that run side by side out
        // of each other's folders.
        root =
            std::filesystem::temp_directory_path() / ("rv-files-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a stopped run with the same process id and test name may have left.
        std::filesystem::remove_all(root);
        m_saved = files.getSearchPaths();
    }
    void TearDown() override
    {
        // The singleton outlives the test, and its paths would otherwise point into the folder
        // deleted on the next line.
        files.setSearchPaths(m_saved);
        std::filesystem::remove_all(root);
    }
    std::string at(const std::string& relative) const { return (root / relative).string(); }

    FileUtils& files = FileUtils::getInstance();
    std::filesystem::path root;

private:
    std::vector<std::string> m_saved;
};

} // namespace

TEST_F(FileUtilsTest, RelativeNamesAreFoundInTheFirstSearchPathThatHoldsThem)
{
    ASSERT_TRUE(files.writeStringToFile("download", at("download/layouts/Main.xml")));
    ASSERT_TRUE(files.writeStringToFile("packaged", at("assets/layouts/Main.xml")));
    ASSERT_TRUE(files.writeStringToFile("only packaged", at("assets/layouts/Other.xml")));
    // The order decides: Main.xml exists in both folders and must come from download, while
    // Other.xml is found only by going on to assets.
    files.setSearchPaths({at("download"), at("assets")});

    EXPECT_EQ(files.fullPathForFilename("layouts/Main.xml"), at("download/layouts/Main.xml"));
    EXPECT_EQ(files.getStringFromFile("layouts/Other.xml"), "only packaged");
    EXPECT_EQ(files.fullPathForFilename("layouts/None.xml"), "");
    EXPECT_FALSE(files.readFile("layouts/None.xml"));
    EXPECT_TRUE(files.isDirectoryExist("layouts"));
    EXPECT_FALSE(files.isFileExist("layouts"));
    // Eight bytes is the length of "download".
    EXPECT_EQ(files.getFileSize("layouts/Main.xml"), 8);
    // The engine's own loaders resolve through the same paths.
    EXPECT_EQ(resolvePath("layouts/Main.xml"), at("download/layouts/Main.xml"));

    // Passing true puts the folder in front, so the packaged Main.xml now wins over the downloaded
    // one.
    files.addSearchPath(at("assets"), true);
    EXPECT_EQ(files.getStringFromFile("layouts/Main.xml"), "packaged");
    EXPECT_EQ(files.fullPathForFilename(at("assets/layouts/Other.xml")), at("assets/layouts/Other.xml"));
}

TEST_F(FileUtilsTest, AWritableFolderNamedRelativeToTheWorkingFolderIsReadBackWhereItWasWritten)
{
    // A profile named as a command line names it, while the search paths name the content: the settings flushed in
    // one start are what the next start reads.
    std::filesystem::create_directories(root / "work");
    // The working folder belongs to the whole process, so it is kept here and restored before the
    // checks.
    const std::filesystem::path working = std::filesystem::current_path();
    const std::string saved = files.getWritablePath();
    std::filesystem::current_path(root / "work");
    // The content folder is a decoy: "profile" must resolve against the working folder and not
    // against a search path.
    files.setSearchPaths({at("content")});
    files.setWritablePath("profile");
    const std::string writable = files.getWritablePath();
    {
        // Plain joining works only because the writable path ends in a slash, as checked below.
        UserDefault store(writable + "UserDefault.json");
        store.setBoolForKey("isBGMusicOn", false);
        EXPECT_TRUE(store.flush());
    }
    const UserDefault nextStart(writable + "UserDefault.json");
    // The default is true, so a false answer can only come from the file.
    const bool music = nextStart.getBoolForKey("isBGMusicOn", true);
    std::filesystem::current_path(working);
    files.setWritablePath(saved);

    EXPECT_EQ(writable, at("work/profile") + "/");
    EXPECT_FALSE(music);
}

TEST_F(FileUtilsTest, WritesReplaceWholeFilesAndKeepEveryByte)
{
    // The explicit length of 4 is needed, as the string would otherwise end at the zero byte after
    // "a".
    const std::string data("a\0b\xff", 4);
    // Neither folder exists yet, so the write has to create both.
    ASSERT_TRUE(files.writeStringToFile(data, at("deep/folder/file.bin")));
    EXPECT_EQ(files.readFile(at("deep/folder/file.bin")), data);
    // Two bytes replace four; an overwrite in place would leave the old tail behind.
    ASSERT_TRUE(files.writeDataToFile({1, 2}, at("deep/folder/file.bin")));
    EXPECT_EQ(files.getDataFromFile(at("deep/folder/file.bin")), (std::vector<uint8_t>{1, 2}));
    // No temporary is left beside it.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(root / "deep/folder"))
        ++entries;
    EXPECT_EQ(entries, 1u);

    EXPECT_TRUE(files.renameFile(at("deep/folder/file.bin"), at("deep/moved.bin")));
    EXPECT_TRUE(files.removeFile(at("deep/moved.bin")));
    EXPECT_FALSE(files.isFileExist(at("deep/moved.bin")));
    // The empty subfolder is still inside, so the removal has to be recursive.
    EXPECT_TRUE(files.removeDirectory(at("deep")));
    EXPECT_FALSE(files.isDirectoryExist(at("deep")));
}

TEST_F(FileUtilsTest, AFailedWriteSaysSoAndChangesNothing)
{
    ASSERT_TRUE(files.writeStringToFile("old", at("blocker")));
    // A plain file where a folder should be.
    EXPECT_FALSE(files.writeStringToFile("new", at("blocker/child.txt")));
    // The blocking file must come through the failed write with its content unchanged.
    EXPECT_EQ(files.getStringFromFile(at("blocker")), "old");
}
