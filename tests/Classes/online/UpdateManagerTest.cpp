/*
 * Runs UpdateManager against the test server, from the version comparison through download and
 * unpacking to the stored versions and the delegate's reports. The fixture sets up an installed
 * 1.0.0 with 1.0.1 on offer, and each test changes the part it is about. The manager works on its
 * own thread while reports arrive during frame steps, so a test waits for the worker first and
 * steps frames afterwards.
 */
#include "DownloadFixture.h"

#include "controller/online/UpdateManager.h"
#include "model/WorldData.h"

#include <thread>

using namespace online_testing;

namespace {

/// Remembers what the manager reported.
struct Reports : UpdateManagerDelegateProtocol {
    void onError(int code) override { errors.push_back(code); }
    void onProgress(int percent) override { progress.push_back(percent); }
    void onSuccess() override { ++successes; }
    std::vector<int> errors;
    std::vector<int> progress;
    int successes = 0;
    // A run ends with a success or an error; progress alone does not end it.
    bool ended() const { return successes > 0 || !errors.empty(); }
};

class UpdateTest : public DownloadTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because url() and m_writable belong to it.
        DownloadTest::SetUp();
        WorldData* world = WorldData::shared();
        world->clientVersion = "1.0.0";
        world->resourceZipUrl = url("/packages/");
        world->xmlVersionCode = "1.0.1";
        store().setStringForKey(UpdateManager::kKeyAppVersion, "1.0.0");
        store().setStringForKey(UpdateManager::kKeyCurrentVersion, "1.0.0");
        m_data = m_writable / "data";
        // The update replaces this file, while kept.xml is not in the new archive and shows
        // whether other files survive.
        write(m_data / "notes" / "resource.txt", "resource version 1.0.0\n");
        write(m_data / "tables" / "kept.xml", "<kept/>");
    }

    static engine::UserDefault& store() { return engine::UserDefault::getInstance(); }

    /// Runs an update to its end.
    Reports run(UpdateManager& manager)
    {
        Reports reports;
        manager.setDelegate(&reports);
        manager.update();
        // The worker has to end before frames are stepped, since its outcome is handed to the
        // delegate in a later frame.
        while (manager.isRunning())
            std::this_thread::yield();
        // A limit of 1000 frames, about 17 seconds of game time, turns a missing report into a
        // failed expectation instead of an endless loop.
        constexpr int kMostFrames = 1000;
        for (int i = 0; i < kMostFrames && !reports.ended(); ++i)
            step(1.0F / 60);
        // The reports are local to this call, so the manager must let go of them before they are
        // gone.
        manager.setDelegate(nullptr);
        return reports;
    }

    std::filesystem::path m_data;
};

} // namespace

TEST_F(UpdateTest, ANewerVersionIsDownloadedAndInstalledBesideTheOtherFiles)
{
    UpdateManager manager;
    const Reports reports = run(manager);
    ASSERT_EQ(reports.successes, 1);
    // The address is the base, "RV_", the target version and "_en.zip".
    EXPECT_EQ(manager.getUrl(), url("/packages/RV_1.0.1_en.zip"));
    EXPECT_EQ(read(m_data / "notes" / "resource.txt"), "resource version 1.0.1\n");
    EXPECT_EQ(read(m_data / "tables" / "kept.xml"), "<kept/>");
    EXPECT_EQ(store().getStringForKey(UpdateManager::kKeyCurrentVersion), "1.0.1");
    EXPECT_EQ(store().getStringForKey(UpdateManager::kKeyDownloadedVersion), "");
    // Neither the downloaded archive nor the folder used while unpacking stays behind.
    EXPECT_FALSE(std::filesystem::exists(m_data / "tmp_update.zip"));
    EXPECT_FALSE(std::filesystem::exists(m_writable / "data_update"));
    ASSERT_FALSE(reports.progress.empty());
    EXPECT_EQ(reports.progress.back(), 100);
}

TEST_F(UpdateTest, OnlyAnOlderCurrentVersionOfThreeNumbersUpdates)
{
    struct Case {
        const char* current;
        const char* target;
        bool updates;
    };
    // From 1.0.5 to 1.1.0 the last number falls but the middle one rises, so the numbers are
    // compared from the left. "1.0" has two numbers and never updates, and an equal version is no
    // update.
    for (const Case& c : {Case{"1.0.5", "1.0.6", true}, Case{"1.0.5", "1.1.0", true}, Case{"1.0.6", "1.0.5", false},
                          Case{"1.0", "1.0.1", false}, Case{"1.0.6", "1.0.6", false}}) {
        store().setStringForKey(UpdateManager::kKeyCurrentVersion, c.current);
        WorldData::shared()->xmlVersionCode = c.target;
        UpdateManager manager;
        EXPECT_EQ(manager.checkNeedUpdate(), c.updates) << c.current << " to " << c.target;
    }
}

TEST_F(UpdateTest, TheFirstRunKeepsTheAppVersionAndDownloadsNothing)
{
    // Without a current version, as after a fresh install, the app version is stored as the
    // current one and the run ends with kNoNewVersion.
    store().deleteValueForKey(UpdateManager::kKeyCurrentVersion);
    UpdateManager manager;
    EXPECT_EQ(run(manager).errors, std::vector<int>{UpdateManager::kNoNewVersion});
    EXPECT_EQ(store().getStringForKey(UpdateManager::kKeyCurrentVersion), "1.0.0");
}

TEST_F(UpdateTest, ANewAppVersionEmptiesTheDataFolderButKeepsItsFolders)
{
    WorldData::shared()->clientVersion = "1.1.0";
    UpdateManager manager;
    // The check does more than answer: on a changed app version it deletes the files under the
    // data folder and stores the new app version. The result does not matter here.
    manager.checkNeedUpdate();
    EXPECT_FALSE(std::filesystem::exists(m_data / "tables" / "kept.xml"));
    EXPECT_TRUE(std::filesystem::is_directory(m_data / "tables"));
    EXPECT_EQ(store().getStringForKey(UpdateManager::kKeyAppVersion), "1.1.0");
}

TEST_F(UpdateTest, TrailingSlashOrNotGivesTheSameAddress)
{
    UpdateManager first;
    first.checkNeedUpdate();
    WorldData::shared()->resourceZipUrl = url("/packages");
    UpdateManager second;
    second.checkNeedUpdate();
    EXPECT_EQ(first.getUrl(), second.getUrl());
}

// A broken download or archive leaves the installed files as they were, and writes nothing outside the data folder.
TEST_F(UpdateTest, ABrokenDownloadLeavesTheInstalledFilesAsTheyWere)
{
    // One second without data ends the stalled download, so that case does not hold up the test.
    engine::HttpClient::getInstance()->setTimeoutForRead(1);
    struct Case {
        const char* base;
        int error;
    };
    for (const Case& c :
         {Case{"/packages/hostile/", UpdateManager::kUncompress}, Case{"/packages/cut/", UpdateManager::kNetwork},
          Case{"/packages/stall/", UpdateManager::kNetwork}, Case{"file:///etc", UpdateManager::kNetwork}}) {
        // Paths that start with a slash are put behind the test server's address; the file address
        // is used as it stands and must be refused as a network error.
        WorldData::shared()->resourceZipUrl = c.base[0] == '/' ? url(c.base) : c.base;
        UpdateManager manager;
        // The comparison covers the whole list, so a second error for the same run would fail too.
        EXPECT_EQ(run(manager).errors, std::vector<int>{c.error}) << c.base;
        EXPECT_EQ(read(m_data / "notes" / "resource.txt"), "resource version 1.0.0\n") << c.base;
        EXPECT_FALSE(std::filesystem::exists(m_data / "notes" / "changes.txt")) << c.base;
        EXPECT_EQ(store().getStringForKey(UpdateManager::kKeyCurrentVersion), "1.0.0");
        EXPECT_EQ(store().getStringForKey(UpdateManager::kKeyDownloadedVersion), "") << c.base;
        // The archive's removal is expected for network errors; the unpacking case makes no claim
        // about it.
        if (c.error == UpdateManager::kNetwork)
            EXPECT_FALSE(std::filesystem::exists(m_data / "tmp_update.zip")) << c.base;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root))
        EXPECT_NE(entry.path().filename(), "escaped-by-archive.txt") << entry.path();

    // Without a data folder, a failed download leaves none.
    std::filesystem::remove_all(m_data);
    WorldData::shared()->resourceZipUrl = url("/packages/cut/");
    UpdateManager manager;
    EXPECT_EQ(run(manager).errors, std::vector<int>{UpdateManager::kNetwork});
    EXPECT_FALSE(std::filesystem::exists(m_data));
}

TEST_F(UpdateTest, AKeptArchiveOfTheTargetIsInstalledWithoutADownload)
{
    // An archive counts as kept when the file is there and the downloaded version equals the
    // target. The address points at the cut download, so success shows that nothing was fetched.
    write(m_data / "tmp_update.zip", fetch("/packages/RV_1.0.1_en.zip"));
    store().setStringForKey(UpdateManager::kKeyDownloadedVersion, "1.0.1");
    WorldData::shared()->resourceZipUrl = url("/packages/cut/");
    UpdateManager manager;
    EXPECT_EQ(run(manager).successes, 1);
    EXPECT_EQ(read(m_data / "notes" / "resource.txt"), "resource version 1.0.1\n");
}

TEST_F(UpdateTest, ASecondUpdateWhileOneRunsIsRefused)
{
    // A stalled download keeps the first worker busy until its time-out.
    engine::HttpClient::getInstance()->setTimeoutForRead(1);
    WorldData::shared()->resourceZipUrl = url("/packages/stall/");
    UpdateManager manager;
    Reports reports;
    manager.setDelegate(&reports);
    manager.update();
    // The worker is still waiting on the stalled server here, so this call is refused without
    // disturbing it.
    manager.update();
    while (manager.isRunning())
        std::this_thread::yield();
    for (int i = 0; i < 10; ++i)
        step(1.0F / 60);
    // The refusal comes first, because the network error needs the time-out and a frame step to
    // arrive.
    EXPECT_EQ(reports.errors, (std::vector<int>{UpdateManager::kRunning, UpdateManager::kNetwork}));
    // The reports were declared after the manager and are destroyed before it, so the manager must
    // not keep pointing at them.
    manager.setDelegate(nullptr);
}
