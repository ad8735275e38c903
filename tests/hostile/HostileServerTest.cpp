// The game against a hostile server: the veteran signs in and is sent every server message the protocol lists, with
// random content, in the city, on the world map and with windows open. It may show nonsense; it must not crash, hang
// or grow without bound. A short round with fixed seeds runs with the tests; RV_HOSTILE_MESSAGES and RV_HOSTILE_SEED
// make a long one (tests/hostile/long-run).
#include "hostile/HostileFlood.h"
#include "support/Journey.h"

#include "controller/challenge/ChallengeControl.h"
#include "controller/main/MainManagerController.h"
#include "controller/online/ConfigureManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCityScene.h"
#include "scene/world/GlobalPlatScene.h"
#include "sdk/SDKManager.h"
#include "view/popup/briefing/BriefingWindow.h"
#include "view/popup/building/BuildListWindow.h"
#include "view/popup/building/CityDefWindow.h"
#include "view/popup/city/ItemStatusWindow.h"
#include "view/popup/city/MainCityWindow.h"
#include "view/popup/levy/LevyWindow.h"

#include "host/Driver.h"
#include "host/Options.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include "DseWorldPush.pb.h"
#include "MessageTable.h"
#include "WireText.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <typeinfo>

namespace hostile {
namespace {

constexpr double kUntilCitySeconds = 90;
constexpr double kSceneSeconds = 15;
/// A sign-in button that is pressed and does nothing is pressed again, a few times.
constexpr int kSignInPresses = 3;
constexpr double kSignInSeconds = 30;
/// How long a link that dropped may take to open again by itself.
constexpr double kRelinkSeconds = 20;
/// The veteran's keep, its wall and an open outer tile.
constexpr int kKeep = 400000000;
constexpr int kWallKey = 419000001;
constexpr int kEmptyOuterTile = 109;
/// How often the state may be lost for good (no sign-in again in the running game) and brought back by a new start
/// in one flood.
constexpr int kMostRestarts = 40;
/// How many windows the messages may pile up in the state with windows open before they all go.
constexpr int kMostWindowsOpen = 12;

enum class State { City, World, Windows };

const char* nameOf(State state)
{
    switch (state) {
    case State::City:
        return "city";
    case State::World:
        return "world";
    case State::Windows:
        return "windows";
    }
    return "?";
}

/// The journeys' set-up (the real game, headless, in stepped time, on the in-process sandbox), without their check
/// of the sandbox's unknown requests and the content gaps: nonsense on purpose makes the game ask for what the sandbox
/// does not know and look for what the content lacks, and neither is a fault here.
class HostileServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_scratch = std::filesystem::temp_directory_path() /
                    fmt::format("ravenmoor-hostile-{}-{}", info->name(), std::random_device()());
        std::filesystem::create_directories(m_scratch);
        m_options.headless = true;
        m_options.profileDir = (m_scratch / "profile").string();
        m_options.contentDir = journey::Journey::contentDir();
        m_options.start = "veteran";
        m_options.player = "Veteran";
        startGame();
    }

    void TearDown() override
    {
        m_driver.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_scratch, ec);
    }

    void startGame()
    {
        m_driver = std::make_unique<host::Driver>(m_options);
        ASSERT_TRUE(m_driver->start()) << m_driver->error();
        ASSERT_TRUE(m_driver->isStepped());
    }

    /// Ends the game and starts it again on the same profile; the game's own sign-out first clears what this
    /// process would otherwise carry into the next start.
    void restart()
    {
        MainManagerController::getInstance()->logout(nullptr);
        m_driver->wait(1);
        m_driver.reset();
        startGame();
    }

    host::Driver& player() { return *m_driver; }

    bool cityStands()
    {
        return player().runUntil(
            [] {
                MainCityScene* city = MainCityScene::current();
                return city != nullptr && city->areBuildingsReady();
            },
            kUntilCitySeconds);
    }

    /// Back to the city from the world map, as the player's home button does.
    bool backToCity()
    {
        if (GlobalPlatScene::instance() != nullptr) {
            PopupWindowManager::getInstance()->removeAllPopupView();
            player().wait(0.5);
            player().tap("m_homeBG");
        }
        return cityStands();
    }

    bool inCity() const
    {
        MainCityScene* city = MainCityScene::current();
        return city != nullptr && city->areBuildingsReady();
    }

    bool enterWorld()
    {
        if (GlobalPlatScene::instance() != nullptr) {
            return true;
        }
        if (!inCity() && !cityStands()) {
            return false;
        }
        PopupWindowManager::getInstance()->removeAllPopupView();
        player().wait(0.5);
        if (!player().tap("m_homeBG")) {
            return false;
        }
        if (!player().runUntil([] { return GlobalPlatScene::instance() != nullptr; }, kSceneSeconds)) {
            return false;
        }
        player().wait(2);
        return GlobalPlatScene::instance() != nullptr;
    }

    /// A handful of real windows, each by its own create path, stacked over the city.
    void openWindows()
    {
        PopupWindowManager* popups = PopupWindowManager::getInstance();
        const std::function<BasePopWindow*()> makers[] = {
            [] { return ItemStatusWindow::create(); },      [] { return LevyWindow::create(); },
            [] { return BriefingWindow::create(); },        [] { return BuildListWindow::create(kEmptyOuterTile, 0); },
            [] { return CityDefWindow::create(kWallKey); }, [] { return MainCityWindow::create(kKeep); },
        };
        for (const auto& make : makers) {
            if (BasePopWindow* window = make()) {
                popups->addPopupView(window, false, true, nullptr);
            }
        }
    }

    /// The session has ended: the game is back at sign-in (a logout, a move to another server), or its link is
    /// closed and nothing opens it again (a kick, a refused sign-in).
    bool signedOut()
    {
        if (SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kLoading) {
            return true;
        }
        NetManager* link = NetManager::getInstance();
        return !link->isSocketConnected() &&
               !player().runUntil([link] { return link->isSocketConnected(); }, kRelinkSeconds);
    }

    /// Signs in again in the running game, as the player does after a kick: the panel's button (a logout, if the game
    /// has not gone back to sign-in already), then the sign-in button, then the city.
    bool signInAgain()
    {
        PopupWindowManager::getInstance()->removeAllPopupView();
        if (SceneNewManager::getInstance()->getCurrentSceneId() != scene_id::kLoading) {
            MainManagerController::getInstance()->logout(nullptr);
        }
        if (!player().waitFor("loginButton", kUntilCitySeconds)) {
            return noSignIn("no sign-in button");
        }
        if (!player().runUntil([] { return ConfigureManager::getInstance()->isInited(); }, kUntilCitySeconds)) {
            return noSignIn("no configuration");
        }
        // With the configuration in, a game whose sign-in needs no press hides the button and signs in by itself;
        // a press that does nothing is pressed again, as a player would.
        for (int press = 0; press < kSignInPresses; ++press) {
            player().wait(1);
            const engine::Node* button = player().find("loginButton");
            std::string why;
            if (button != nullptr && button->isVisible() && !player().tap("loginButton", &why)) {
                return noSignIn("the sign-in button took no tap: " + why);
            }
            // A session may resume on the world map, where the server's last word left it.
            if (player().runUntil(
                    [] {
                        MainCityScene* city = MainCityScene::current();
                        return (city != nullptr && city->areBuildingsReady()) || GlobalPlatScene::instance() != nullptr;
                    },
                    kSignInSeconds)) {
                ++m_signIns;
                return true;
            }
            noSignIn(fmt::format("press {}", press + 1));
        }
        return noSignIn("the city did not stand");
    }

    /// Says why a sign-in again did not happen, and what the game's sign-in stood at.
    bool noSignIn(const std::string& why)
    {
        const SDKManager* sdk = SDKManager::getInstance();
        const engine::Node* button = player().find("loginButton");
        // What lies over the scene's layers, straight on the running scene.
        std::string over;
        if (const engine::Scene* running = engine::Director::getInstance().getRunningScene()) {
            for (const engine::Node* child : running->getChildren()) {
                const std::string name = typeid(*child).name();
                if (name != typeid(engine::Node).name() && name != typeid(engine::Layer).name()) {
                    over += " " + name;
                    if (MainManagerController::exists() &&
                        static_cast<const void*>(MainManagerController::getInstance()->getWaitingPanel()) ==
                            static_cast<const void*>(child)) {
                        over += "(main's)";
                    }
                    if (static_cast<const void*>(ChallengeControl::getInstance()->waitingPanel.getObject()) ==
                        static_cast<const void*>(child)) {
                        over += "(challenge's)";
                    }
                }
            }
        }
        std::printf("hostile server: no sign-in again: %s (scene %d, sign-in button %s, platform sign-in %s, web "
                    "sign-in %s, %d windows, link %s, touches %s, over the scene:%s)\n",
                    why.c_str(), SceneNewManager::getInstance()->getCurrentSceneId(),
                    button == nullptr     ? "gone"
                    : button->isVisible() ? "shown"
                                          : "hidden",
                    sdk->isLogined() ? "done" : "not done", sdk->isUidPending() ? "asked" : "not asked",
                    PopupWindowManager::getInstance()->getCurrViewCount(),
                    NetManager::getInstance()->isSocketConnected() ? "up" : "down",
                    engine::Director::getInstance().getTouchDispatcher()->isDispatchEvents() ? "on" : "off",
                    over.empty() ? " nothing" : over.c_str());
        return false;
    }

    /// Brings the game back to the state, signed in again if the session ended; false when it cannot.
    bool keep(State state)
    {
        if (signedOut() && !signInAgain()) {
            return false;
        }
        // Windows the messages open pile up: they go now and then, so that a frame stays a frame.
        PopupWindowManager* popups = PopupWindowManager::getInstance();
        if (state != State::Windows || popups->getCurrViewCount() > kMostWindowsOpen) {
            popups->removeAllPopupView();
        }
        switch (state) {
        case State::City:
            return inCity() || backToCity();
        case State::World:
            return enterWorld();
        case State::Windows:
            if (!inCity() && !backToCity()) {
                return false;
            }
            if (popups->getCurrViewCount() < 3) {
                openWindows();
            }
            return true;
        }
        return false;
    }

    /// Floods the game in one state; a session that ends is signed in again and the flood goes on; a state that
    /// cannot be brought back in the running game starts the game again, and the flood goes on with the next seed.
    void floodIn(State state, FloodSettings settings)
    {
        ASSERT_TRUE(cityStands()) << "the city never stood";
        player().wait(2);
        const uint64_t total = settings.messages;
        uint64_t sent = 0;
        FloodFigures sum;
        int restarts = 0;
        while (sent < total) {
            FloodSettings part = settings;
            part.seed = settings.seed * 1000 + static_cast<uint64_t>(restarts);
            part.messages = total - sent;
            if (!keep(state)) {
                FAIL() << fmt::format("seed {}: the {} state could not be reached", part.seed, nameOf(state));
            }
            std::vector<std::string> faults;
            FloodFigures figures;
            bool lost = false;
            {
                // The flood ends before a new start replaces the game it floods.
                Flood flood(player(), part, [this, state] { return keep(state); });
                flood.watchState([state] {
                    return state == State::World ? GlobalPlatScene::instance() != nullptr
                                                 : MainCityScene::current() != nullptr;
                });
                faults = flood.run();
                figures = flood.figures();
                lost = flood.lostState();
                if (lost) {
                    std::fputs(flood.leftStateAfter().c_str(), stdout);
                }
            }
            for (const std::string& fault : faults) {
                ADD_FAILURE() << "in the " << nameOf(state) << ": " << fault;
            }
            sent += figures.messages;
            sum.messages += figures.messages;
            sum.byWire += figures.byWire;
            sum.ids = std::max(sum.ids, figures.ids);
            sum.seconds += figures.seconds;
            sum.peakResidentMb = std::max(sum.peakResidentMb, figures.peakResidentMb);
            if (!faults.empty()) {
                break;
            }
            if (lost) {
                ASSERT_LT(++restarts, kMostRestarts) << "the state is lost again and again";
                MainCityScene* city = MainCityScene::current();
                std::printf(
                    "hostile server: seed %llu: the %s state was lost after message #%llu (scene %d, city %s)\n",
                    static_cast<unsigned long long>(part.seed), nameOf(state), static_cast<unsigned long long>(sent),
                    SceneNewManager::getInstance()->getCurrentSceneId(),
                    city == nullptr             ? "gone"
                    : city->areBuildingsReady() ? "standing"
                                                : "not ready");
                restart();
                if (!cityStands() && !signInAgain()) {
                    // What this process keeps of the account may not let a start in the same process sign in
                    // again, as a new process of the app would: the flood ends here.
                    std::printf("hostile server: seed %llu: no new sign-in in this process after message #%llu\n",
                                static_cast<unsigned long long>(part.seed), static_cast<unsigned long long>(sent));
                    break;
                }
            }
        }
        std::printf("hostile server: seed %llu, %s: %llu messages (%llu by the link) over %zu ids in %.0f s, "
                    "%d sign-ins again, %d new starts, peak resident size %zu MB\n",
                    static_cast<unsigned long long>(settings.seed), nameOf(state),
                    static_cast<unsigned long long>(sum.messages), static_cast<unsigned long long>(sum.byWire), sum.ids,
                    sum.seconds, m_signIns, restarts, sum.peakResidentMb);
        std::fflush(stdout);
    }

    static FloodSettings settingsFor(uint64_t seed, uint64_t messages)
    {
        FloodSettings settings;
        settings.seed = seed;
        settings.messages = messages;
        return Flood::fromEnvironment(settings);
    }

private:
    std::filesystem::path m_scratch;
    host::Options m_options;
    std::unique_ptr<host::Driver> m_driver;
    int m_signIns = 0;
};

// A server that names one slot under two building keys: when the slot's building is replaced, neither key keeps the
// node that went.
TEST_F(HostileServerTest, ASlotNamedUnderTwoKeysLeavesNoKeyOnAReplacedBuilding)
{
    ASSERT_TRUE(cityStands());
    MainCityScene* city = MainCityScene::current();
    constexpr int kYard = 413000103;     // the veteran's lumber yard on outer tile 103
    constexpr int kOtherKey = 415000103; // a farm the server claims on the same tile
    ASSERT_NE(city->nodeOf(kYard), nullptr);
    city->doCreateBuild(kOtherKey);
    ASSERT_EQ(city->nodeOf(kOtherKey), city->nodeOf(kYard)) << "both keys name the slot's one building";
    city->upgradeNewBuild(kYard);
    EXPECT_NE(city->nodeOf(kYard), nullptr);
    EXPECT_EQ(city->nodeOf(kOtherKey), nullptr) << "the other key named the building that went";
    player().wait(1);
}

// A logout that the server pushes ends the session, and the news that the city was destroyed comes right behind it:
// the notice, which lies over the running scene and takes every touch, goes with the session, so that the player can
// sign in again in the running game.
TEST_F(HostileServerTest, SignsInAgainAfterALogoutThatADestroyedCityFollows)
{
    ASSERT_TRUE(cityStands());
    player().wait(2);
    constexpr int kLogoutPush = 538;
    constexpr int kWorldPush = 560;
    constexpr int kCityDestroyed = 43;
    constexpr unsigned int kHeaderAfterLength = 6;
    std::string logout;
    NetManager::getInstance()->HandMessage(kLogoutPush, 0, kHeaderAfterLength, logout);
    DseWorldPush push;
    push.set_type(kCityDestroyed);
    std::string crash = rvEncode(push);
    NetManager::getInstance()->HandMessage(kWorldPush, 0, kHeaderAfterLength + crash.size(), crash);
    player().wait(1);
    ASSERT_TRUE(signedOut());
    EXPECT_TRUE(signInAgain());
}

// A logout in the middle of a frame's batch: what the batch still holds would have come over the session that the
// logout ended and closed, so none of it reaches the game before the flood has signed in again.
TEST_F(HostileServerTest, NothingOfABatchReachesTheGameAfterTheLogoutThatEndedItsSession)
{
    ASSERT_TRUE(cityStands());
    player().wait(2);
    // An id that carries nothing, counted as the game hands it on.
    constexpr uint16_t kCounted = 522;
    static int handled = 0;
    NetManager::getInstance()->RegisterHandle(kCounted, [](int, int, unsigned int, std::string&) { ++handled; });
    sandbox::hostile::Shot counted;
    counted.kind = sandbox::hostile::ShotKind::UnknownId;
    counted.id = kCounted;
    counted.typeName = "-";
    sandbox::hostile::Shot logout;
    logout.id = kMessageId<DseLogout>;
    logout.typeName = "DseLogout";

    FloodSettings settings;
    settings.wireEvery = 0;
    settings.opening = {counted, logout, counted, counted, counted};
    settings.messages = settings.opening.size();
    // What the game had handed on each time the keeper came: at the start, and after the logout.
    std::vector<int> atKeeps;
    Flood flood(player(), settings, [this, &atKeeps] {
        atKeeps.push_back(handled);
        return keep(State::City);
    });
    const std::vector<std::string> faults = flood.run();
    EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, "\n"));
    EXPECT_FALSE(flood.lostState());
    ASSERT_GE(atKeeps.size(), 2U);
    EXPECT_EQ(atKeeps[1], 1) << "the batch went on past the logout";
    EXPECT_EQ(handled, 4) << "the rest came after the sign-in again";
    EXPECT_EQ(flood.figures().cutBatches, 1U);
    EXPECT_TRUE(inCity());
}

// A logout, and a snapshot right behind it in the same batch (a late reply, or one the sandbox sent before, again).
// Handed to the signed-out game, the snapshot was taken in with no session: it made the head-up layer, and the next
// sign-in's own snapshot was then refused as one that comes while a game runs, so that the city never came. The
// closed link hands it nothing: the sign-in again brings the city.
TEST_F(HostileServerTest, ASnapshotBehindALogoutDoesNotKeepTheNextSignInFromTheCity)
{
    ASSERT_TRUE(cityStands());
    player().wait(2);
    sandbox::hostile::Shot logout;
    logout.id = kMessageId<DseLogout>;
    logout.typeName = "DseLogout";
    sandbox::hostile::Shot snapshot;
    snapshot.id = kMessageId<DseInit>;
    snapshot.typeName = "DseInit";

    FloodSettings settings;
    settings.wireEvery = 0;
    settings.opening = {logout, snapshot};
    settings.messages = settings.opening.size();
    Flood flood(player(), settings, [this] { return keep(State::City); });
    const std::vector<std::string> faults = flood.run();
    EXPECT_TRUE(faults.empty()) << fmt::format("{}", fmt::join(faults, "\n"));
    EXPECT_FALSE(flood.lostState());
    EXPECT_TRUE(keep(State::City)) << "the sign-in again did not bring the city";
}

// A challenge request puts up its waiting panel, and the session ends before the reply: the end takes the panel down
// with the wait, so that the presses on the sign-in button reach it.
TEST_F(HostileServerTest, AWaitThatTheSessionEndedDoesNotCoverTheSignIn)
{
    ASSERT_TRUE(cityStands());
    player().wait(2);
    ChallengeControl::getInstance()->showWatingPanel();
    // The sign-in again logs the session out, as the player does after a kick.
    EXPECT_TRUE(signInAgain());
    EXPECT_FALSE(ChallengeControl::getInstance()->waitingPanel);
}

// The short rounds: fixed seeds, a few thousand messages each, all three states.

TEST_F(HostileServerTest, InTheCity)
{
    floodIn(State::City, settingsFor(11, 1500));
}

TEST_F(HostileServerTest, OnTheWorldMap)
{
    floodIn(State::World, settingsFor(12, 1500));
}

TEST_F(HostileServerTest, WithWindowsOpen)
{
    floodIn(State::Windows, settingsFor(13, 1500));
}

} // namespace
} // namespace hostile
