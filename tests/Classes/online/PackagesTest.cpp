/*
 * Drives the downloads of the Lua package, a kind's resources and the goods pack through their two
 * singleton managers, and checks stored versions, files on disk and notifications. A test sets
 * versions and digests first, then asks a manager whether something is ready: the question itself
 * starts the download and answers false. The test waits until manager and worker are idle, then
 * asks again. Digests for the good cases are computed from the archive the test server hands out,
 * so a refusal elsewhere comes from the one value that the test changed.
 */
#include "DownloadFixture.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/online/DynamResController.h"
#include "controller/online/LuaManager.h"
#include "controller/online/OnlineArchive.h"
#include "model/MovementEventObj.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

using namespace online_testing;

namespace {

class PackageTest : public DownloadTest {
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        m_event.typePanel = LuaManager::kActivityPanelType;
        m_event.id = "7";
        // The observers are registered under this fixture object and their lambdas write to its
        // members, so both registrations have to be taken back before the object goes away.
        bus()->addObserver(
            this, [this](engine::Ref*) { ++m_changes; }, LuaManager::kExchangeChanged);
        // The finish notification carries the name of the pack as a String, for example "mongood",
        // which is why the object is cast before it is stored.
        bus()->addObserver(
            this,
            [this](engine::Ref* object) { m_finished.push_back(dynamic_cast<engine::String*>(object)->getString()); },
            DynamResController::kFinished);
    }
    void TearDown() override
    {
        // Removed before the base fixture is torn down, so that no late notification reaches a
        // lambda whose fixture is gone.
        bus()->removeObserver(this, LuaManager::kExchangeChanged);
        bus()->removeObserver(this, DynamResController::kFinished);
        DownloadTest::TearDown();
    }
    static RVNotificationObserverManager* bus()
    {
        return RVNotificationObserverManager::sharedNotificationObserverManager();
    }
    static LuaManager* lua() { return LuaManager::getInstance(); }
    static DynamResController* packs() { return DynamResController::getInstance(); }
    static engine::UserDefault& store() { return engine::UserDefault::getInstance(); }

    /// Runs a download of the content package to its end.
    static bool luaSettles()
    {
        // Both answers have to be false: the end of the worker alone does not tell that the
        // manager has taken in its result, and the tests read the stored versions straight
        // afterwards.
        return settle([] { return !lua()->isBusy() && !lua()->isWorkerRunning(); },
                      [] { return lua()->isWorkerRunning(); });
    }
    bool nothingEscaped() const
    {
        // Searches the whole test root and not just the install folder, because an entry that
        // climbed out would lie beside or above that folder.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root))
            if (entry.path().filename() == "escaped-by-archive.txt")
                return false;
        return true;
    }

    MovementEventObj m_event;
    int m_changes = 0;
    std::vector<std::string> m_finished;
};

} // namespace

TEST(OnlineArchive, EntryNamesMustStayInTheirFolder)
{
    // Two dots are harmful only as a whole path part: "a..b/c" and "..a" are plain names. A
    // closing slash marks a folder and passes too.
    for (const char* name : {"a.txt", "lua/", "lua/x/y.lua", "./a", "a..b/c", "..a"})
        EXPECT_TRUE(online::isSafeEntryName(name)) << name;
    // A part of two dots is refused even where the path would stay inside, as in "a/..".
    // Backslashes are refused like slashes, and an empty name is no entry.
    for (const char* name : {"", "../a", "a/../../b", "/etc/passwd", "a/..", "..\\a", "\\a"})
        EXPECT_FALSE(online::isSafeEntryName(name)) << name;
}

TEST_F(PackageTest, WithoutAServerVersionNothingPassesAndNothingDownloads)
{
    // An empty version and "0.0.0" both mean that the server offers nothing, so the checks answer
    // false without starting a worker.
    for (const char* version : {"", "0.0.0"}) {
        lua()->setServerVersion(version);
        EXPECT_FALSE(lua()->checkActLuaValid(&m_event));
        EXPECT_FALSE(lua()->checkLuaValid("gem", "d41d8cd98f00b204e9800998ecf8427e"));
        EXPECT_FALSE(lua()->isBusy());
    }
    // With a version set, the kind and the digest decide: "month" fails with a digest, "gem" fails
    // without one, and neither starts a download.
    lua()->setServerVersion("1.0");
    EXPECT_FALSE(lua()->checkLuaValid("month", "d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_FALSE(lua()->checkLuaValid("gem", ""));
    EXPECT_FALSE(lua()->isBusy());
}

TEST_F(PackageTest, ThePackageAndAKindsResourcesInstallAndThenPass)
{
    lua()->setServerVersion("1.0");
    // The comma expression writes the archive first and then yields its path, so the digest is
    // taken from a file that exists. It must be set before the first check, which already starts
    // the download.
    lua()->setPackageDigest(
        online::fileMd5Hex((write(m_root / "p.zip", fetch("/wzul/lua/lua_1.0.zip")), m_root / "p.zip").string()));
    EXPECT_FALSE(lua()->checkActLuaValid(&m_event));
    EXPECT_TRUE(lua()->isBusy());
    EXPECT_FALSE(lua()->checkActLuaValid(&m_event)); // busy: no second download
    ASSERT_TRUE(luaSettles());
    // An installed package leaves its version under the client key and an empty downloaded key.
    EXPECT_EQ(store().getStringForKey(LuaManager::kKeyClientVersion), "1.0");
    EXPECT_EQ(store().getStringForKey(LuaManager::kKeyDownloadedVersion), "");
    EXPECT_TRUE(lua()->checkActLuaValid(&m_event));
    // Lets two seconds of scheduled work run before counting. One change is expected although the
    // package was checked three times.
    step(2.0F);
    EXPECT_EQ(m_changes, 1);

    write(m_root / "r.zip", fetch("/rv/lua/lua_gem_any.zip"));
    const std::string digest = online::fileMd5Hex((m_root / "r.zip").string());
    EXPECT_FALSE(lua()->checkLuaValid("gem", digest));
    ASSERT_TRUE(luaSettles());
    EXPECT_TRUE(lua()->checkLuaValid("gem", digest));
    // A kind is a store offer's picture name from the server: one that could climb out of the resources, reach
    // another download or add a line to the version record is refused before anything is looked up or fetched.
    for (const char* kind : {"../gem", "gem/../gem", "/gem", "gem.x", "gem\nother=1", "gem?x"}) {
        EXPECT_FALSE(lua()->checkLuaValid(kind, digest)) << kind;
        EXPECT_FALSE(lua()->isBusy()) << kind;
    }
    // The resource archive's version number (12) is above the package's (10).
    EXPECT_EQ(read(m_writable / "lua" / "luaVersion.bin").substr(0, 3), "12\n");
    EXPECT_FALSE(std::filesystem::exists(m_writable / "lua" / "pack" / "version.bin"));
}

TEST_F(PackageTest, AHostileOrWrongPackageInstallsNothingAndFreesTheManager)
{
    lua()->setServerVersion("1.0");
    // A digest that does not match the archive stops the install before even the folder is
    // created, and the manager becomes idle again.
    lua()->setPackageDigest("00000000000000000000000000000000");
    EXPECT_FALSE(lua()->checkActLuaValid(&m_event));
    ASSERT_TRUE(luaSettles());
    EXPECT_FALSE(std::filesystem::exists(m_writable / "lua"));

    m_app.setLaunchOption("packageUrl", url("/hostile"));
    write(m_root / "h.zip", fetch("/hostile/wzul/lua/lua_1.0.zip"));
    // This digest is taken from the hostile archive itself, so the digest check cannot be what
    // stops it; the contents have to be.
    lua()->setPackageDigest(online::fileMd5Hex((m_root / "h.zip").string()));
    EXPECT_FALSE(lua()->checkActLuaValid(&m_event));
    ASSERT_TRUE(luaSettles());
    EXPECT_TRUE(nothingEscaped());
    EXPECT_EQ(lua()->getClientVersion(), "");
}

TEST_F(PackageTest, TheGoodsPackIsFetchedOnceAndThenLoads)
{
    // Before the server data arrives there is no version to fetch, so the question queues nothing.
    EXPECT_FALSE(packs()->ensureGoodsRes());
    EXPECT_TRUE(packs()->getQueue().empty());

    write(m_root / "g.zip", fetch("/dmonster/mongood1.2.0_android.zip"));
    engine::RefPtr<engine::Dictionary> data(engine::Dictionary::create());
    data->setObject(engine::String::create("1.2.0"), "goodsVersion");
    data->setObject(engine::String::create(online::fileMd5Hex((m_root / "g.zip").string())), "goodsMd5Android");
    // The iOS digest stays empty but its key has to be there: data without the key registers no
    // pack.
    data->setObject(engine::String::create(""), "goodsMd5Ios");
    packs()->initGoodsData(data.get());
    EXPECT_FALSE(packs()->ensureGoodsRes());
    // Asking again while the pack is queued does not queue it a second time.
    EXPECT_FALSE(packs()->ensureGoodsRes());
    EXPECT_EQ(packs()->getQueue().size(), 1U);
    EXPECT_EQ(packs()->getUrl(), url("/dmonster/mongood1.2.0_android.zip"));
    ASSERT_TRUE(settle([this] { return !m_finished.empty(); }, [] { return packs()->isWorkerRunning(); }));
    EXPECT_EQ(m_finished, std::vector<std::string>{"mongood"});
    EXPECT_TRUE(packs()->ensureGoodsRes());
    EXPECT_EQ(store().getStringForKey("gameVersion_client_mongood"), "1.2.0");
    EXPECT_EQ(store().getStringForKey("gameVersion_download_mongood"), "");
}

TEST_F(PackageTest, APackOfAnotherDigestOrOffIsDropped)
{
    engine::RefPtr<engine::Dictionary> data(engine::Dictionary::create());
    // Two ways to register nothing: first the version "0.0.0" with complete data, then a real
    // version with one digest key missing.
    data->setObject(engine::String::create("0.0.0"), "goodsVersion");
    data->setObject(engine::String::create("x"), "goodsMd5Android");
    data->setObject(engine::String::create(""), "goodsMd5Ios");
    packs()->initGoodsData(data.get());
    data->removeObjectForKey("goodsMd5Ios");
    data->setObject(engine::String::create("1.2.0"), "goodsVersion");
    packs()->initGoodsData(data.get());
    EXPECT_TRUE(packs()->getRegistered().empty());

    data->setObject(engine::String::create(""), "goodsMd5Ios");
    packs()->initGoodsData(data.get());
    // The data is complete now, so a download starts, but "x" matches no archive: the pack leaves
    // the queue without a finish notification or a folder.
    EXPECT_FALSE(packs()->ensureGoodsRes());
    ASSERT_TRUE(settle([] { return !packs()->isBusy() && !packs()->isWorkerRunning(); },
                       [] { return packs()->isWorkerRunning(); }));
    EXPECT_TRUE(packs()->getQueue().empty());
    EXPECT_TRUE(m_finished.empty());
    EXPECT_FALSE(std::filesystem::exists(m_writable / "dmonster"));
}
