#include "support/Journey.h"

#include "controller/main/MainManagerController.h"
#include "controller/online/ConfigureManager.h"
#include "model/WorldData.h"

#include "engine/base/ContentGaps.h"
#include "sandbox/Server.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <thread>

namespace journey {

namespace fs = std::filesystem;

namespace {

/// Ends the test at the first fatal failure, wherever it was raised: an ASSERT in a helper (a wait for the city, a
/// tap) otherwise only leaves the helper, and the test would run on into what never came. Only on the thread that
/// runs the tests, and after the listeners that report the failure.
class FatalFailureEndsTheTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        if (result.fatally_failed() && std::this_thread::get_id() == m_testThread)
            throw ::testing::AssertionException(result);
    }

private:
    const std::thread::id m_testThread = std::this_thread::get_id();
};

void endTestsAtFatalFailures()
{
    static bool installed = false;
    if (!installed) {
        installed = true;
        ::testing::UnitTest::GetInstance()->listeners().Append(new FatalFailureEndsTheTest);
    }
}

} // namespace

fs::path Journey::buildDir()
{
    if (const char* build = std::getenv("RV_BUILD_DIR"); build && *build)
        return build;
    std::error_code ec;
    // build/<preset>/tests/test_journeys
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

std::string Journey::contentDir()
{
    if (const fs::path built = buildDir() / "content"; fs::is_directory(built))
        return built.string();
    const fs::path empty = fs::temp_directory_path() / "ravenmoor-empty-content";
    fs::create_directories(empty);
    return empty.string();
}

void Journey::SetUp()
{
    endTestsAtFatalFailures();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // One folder, also for a parameterised test, whose names hold slashes ("Sizes/Suite", "Case/0").
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    m_scratch = fs::temp_directory_path() / ("ravenmoor-" + name + "-" + std::to_string(std::random_device()()));
    fs::remove_all(m_scratch);
    fs::create_directories(m_scratch);
    options.headless = true;
    options.profileDir = (m_scratch / "profile").string();
    if (options.contentDir.empty())
        options.contentDir = contentDir();
    engine::ContentGaps::clear();
    startGame();
    ASSERT_TRUE(m_driver->isStepped());
}

void Journey::startGame()
{
    m_driver = std::make_unique<host::Driver>(options);
    // Every frame lets the game and the sandbox settle, the start's included: a reply then takes as many frames on a
    // loaded machine as on an idle one. Unsettled, the frames of a wait run on while the reply is still on its way,
    // and the game's clock, set by the login's snapshot, moves on with them.
    m_driver->setSettling(true);
    ASSERT_TRUE(m_driver->start()) << m_driver->error();
}

void Journey::reportProblems()
{
    for (const std::string& problem : m_driver->problems())
        ADD_FAILURE() << problem;
    // A settle that ran out of time left the frames after it unsettled.
    EXPECT_EQ(m_driver->settleTimeouts(), 0)
        << "frames in which the game did not settle within " << host::Driver::kSettleSeconds << " s";
}

void Journey::TearDown()
{
    if (m_driver) {
        reportProblems();
        // The next journey of this process starts as a fresh game: the account's state goes with the game's own
        // sign-out, as at a restart (else the next sign-in meets the last one's).
        if (!m_driver->isEnded() && !WorldData::shared()->playerInfo.uid.empty()) {
            MainManagerController::getInstance()->logout(nullptr);
            m_driver->wait(1);
        }
        m_driver.reset();
    }
    std::error_code ec;
    fs::remove_all(m_scratch, ec);
}

void Journey::restart()
{
    reportProblems();
    // A closed game keeps nothing in memory, but this process would carry the signed-in account's state into the
    // next start: the game's own sign-out clears it, so that the next start has only what was saved.
    if (!WorldData::shared()->playerInfo.uid.empty()) {
        MainManagerController::getInstance()->logout(nullptr);
        m_driver->wait(1);
    }
    m_driver.reset();
    startGame();
}

bool Journey::tapLogin(std::string* why, double seconds)
{
    if (!m_driver->waitFor("loginButton", seconds)) {
        if (why)
            *why = "no sign-in button";
        return false;
    }
    if (!m_driver->runUntil([] { return ConfigureManager::getInstance()->isInited(); }, seconds)) {
        if (why)
            *why = "the configuration did not arrive";
        return false;
    }
    m_driver->wait(1);
    // With the configuration in, a game whose sign-in needs no press hides the button and signs in by itself.
    const engine::Node* button = m_driver->find("loginButton");
    if (!button || !button->isVisible())
        return true;
    return m_driver->tap("loginButton", why);
}

bool Journey::skipUntil(const std::function<bool()>& done, double seconds)
{
    // Short steps: each is followed by the heartbeat's exchange long before the link's reply time-out.
    constexpr double kStepSeconds = 5;
    // Frames after a step, for the sandbox's pushes of that moment to arrive and be handled.
    constexpr double kFramesSeconds = 0.25;
    for (double skipped = 0; !done(); skipped += kStepSeconds) {
        if (skipped >= seconds || m_driver->isEnded() || !m_driver->jump(kStepSeconds))
            return false;
        if (m_driver->runUntil(done, kFramesSeconds))
            return true;
    }
    return true;
}

sandbox::Server& Journey::server()
{
    return *m_driver->server();
}

bool Journey::untilSignedIn(double seconds)
{
    return player().runUntil([] { return WorldData::shared()->isInitFinished; }, seconds) &&
           player().runUntil([this] { return player().find("RVLoadScene") == nullptr; }, seconds);
}

void Journey::forgetProblems()
{
    engine::ContentGaps::clear();
}

} // namespace journey
