/*
 * Checks that UserDefault keeps typed settings in a JSON file and that the file survives
 * interrupted or failed writes. Most tests write through one store, let it close, and read through
 * a second one on the same path, so the values must have gone through the disk. Others place
 * broken or leftover files in the folder by hand and check what loading does with them. Each test
 * has its own folder, which lets it check for stray files as well.
 */
#include "engine/io/UserDefault.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace engine;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name make the folder unique, so test processes running side by side
        // do not share a settings file.
        m_folder =
            std::filesystem::temp_directory_path() / ("rv-settings-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        // Only the folder is made; the settings file does not exist until a store or a test writes
        // it.
        std::filesystem::create_directories(m_folder);
        path = (m_folder / "settings.json").string();
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string path;

private:
    std::filesystem::path m_folder;
};

} // namespace

TEST_F(UserDefaultTest, TypedValuesOutliveTheStoreAndConvertWhenReadAsAnotherType)
{
    {
        UserDefault store(path);
        store.setBoolForKey("isBGMusicOn", false);
        store.setIntegerForKey("fun_build_main_level", 7);
        store.setDoubleForKey("ratio", 0.25);
        // Read as an integer this gives its leading number, -400, and read as a bool it is true.
        // The string "0" below reads as false.
        store.setStringForKey("account_port", "-400abc");
        store.setStringForKey("zero", "0");
        // The length of 3 carries the zero byte along; without it the view would end after "a".
        store.setStringForKey("withNul", std::string_view("a\0b", 3));
        EXPECT_TRUE(store.flush());
    }
    UserDefault store(path);
    // The default is the opposite of the stored value, so a lost setting would fail the check.
    EXPECT_FALSE(store.getBoolForKey("isBGMusicOn", true));
    EXPECT_TRUE(store.getBoolForKey("missing", true));
    EXPECT_EQ(store.getIntegerForKey("fun_build_main_level"), 7);
    EXPECT_EQ(store.getStringForKey("fun_build_main_level"), "7");
    EXPECT_DOUBLE_EQ(store.getDoubleForKey("ratio"), 0.25);
    EXPECT_EQ(store.getIntegerForKey("account_port"), -400);
    EXPECT_TRUE(store.getBoolForKey("account_port"));
    EXPECT_FALSE(store.getBoolForKey("zero", true));
    EXPECT_EQ(store.getStringForKey("withNul"), std::string("a\0b", 3));
    EXPECT_EQ(store.getStringForKey("missing", "fallback"), "fallback");

    store.deleteValueForKey("ratio");
    EXPECT_FALSE(store.hasKey("ratio"));
}

TEST_F(UserDefaultTest, ValuesReachTheFileOnFlushOrWhenTheStoreCloses)
{
    {
        UserDefault store(path);
        store.setStringForKey("game_uid", "1001");
    }
    // The first store was never flushed by hand, so closing it must have written the value.
    EXPECT_EQ(UserDefault(path).getStringForKey("game_uid"), "1001");

    UserDefault writer(path);
    writer.setStringForKey("game_uid", "2002");
    // A second store reads the file and not the writer's memory, so it still sees 1001 until the
    // flush.
    EXPECT_EQ(UserDefault(path).getStringForKey("game_uid"), "1001");
    writer.flush();
    EXPECT_EQ(UserDefault(path).getStringForKey("game_uid"), "2002");
}

TEST_F(UserDefaultTest, AnInterruptedWriteLeavesTheOldFileWhole)
{
    {
        UserDefault store(path);
        store.setStringForKey("account_ip", "10.0.0.1");
    }
    // A write that died before its rename leaves only its temporary behind.
    ASSERT_TRUE(FileUtils::getInstance().writeStringToFile("{\"account_ip\": \"10.0.", path + ".tmp99999"));
    // The cut-off text sits under another name, so loading the real path must still give the whole
    // old value.
    EXPECT_EQ(UserDefault(path).getStringForKey("account_ip"), "10.0.0.1");
}

TEST_F(UserDefaultTest, AWriteOnAFullDiskFailsAndLeavesTheOldFileWhole)
{
    {
        UserDefault store(path);
        store.setStringForKey("account_ip", "10.0.0.1");
    }
    // The draft of 4096 characters cannot fit under a limit of 64. The store also closes inside
    // the limit, so a write on closing could not succeed either.
    EXPECT_FALSE(testing_support::underFileSizeLimit(64, [&] {
        UserDefault store(path);
        store.setStringForKey("chat_draft", std::string(4096, 'x'));
        return store.flush();
    }));
    const UserDefault store(path);
    EXPECT_EQ(store.getStringForKey("account_ip"), "10.0.0.1");
    EXPECT_FALSE(store.hasKey("chat_draft"));
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        EXPECT_EQ(entry.path().filename(), "settings.json") << "a failed write leaves nothing beside the file";
}

TEST_F(UserDefaultTest, TemporariesLeftByAStoppedProcessAreRemovedAtLoad)
{
    ASSERT_TRUE(FileUtils::getInstance().writeStringToFile("{}", path));
    // No process has this id: the kernel's ids stop below it.
    const std::string stale = path + ".tmp999999999";
    // This process is running, so its id stands for a live writer whose temporary must be left
    // alone. The other file has the same broken content and differs only in its id.
    const std::string mine = path + ".tmp" + std::to_string(getpid());
    ASSERT_TRUE(FileUtils::getInstance().writeStringToFile("{\"a\": ", stale));
    ASSERT_TRUE(FileUtils::getInstance().writeStringToFile("{\"a\": ", mine));
    const UserDefault store(path);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(mine)) << "a live process may still be writing its own";
}

TEST_F(UserDefaultTest, ADamagedFileStartsEmptyWithOneLineAndIsKeptAside)
{
    // The text stops after "b", though the entry for "a" is complete. The store must start empty
    // and not keep the part that could be read.
    ASSERT_TRUE(FileUtils::getInstance().writeStringToFile("{\"a\": 1, \"b\": ", path));
    std::vector<std::string> lines;
    // Copies each line into a string, since the view is only handed in for the call. The sink
    // refers to the local vector, so it must be replaced before that goes away.
    LogSink previous = setLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    UserDefault store(path);
    // Put back before the checks, because a failing ASSERT leaves the function at once.
    setLogSink(previous);

    EXPECT_FALSE(store.hasKey("a"));
    ASSERT_EQ(lines.size(), 1u);
    // The one line must name the file and mention a byte, so that the damage can be found.
    EXPECT_NE(lines[0].find(path), std::string::npos);
    EXPECT_NE(lines[0].find("byte"), std::string::npos);
    EXPECT_TRUE(FileUtils::getInstance().isFileExist(path + ".damaged"));
}
