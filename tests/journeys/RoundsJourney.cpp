// Long use: the player signs in, enters the city, goes to the world map and back and logs out, round after round.
// After the first round every later one must leave as many live engine objects and threads as it found. The objects
// that the engine's shared caches keep (textures, sprite frames, animations) are counted apart: a cache takes in
// content the first time the game shows it (a unit that walks into the city after some minutes) and keeps it for
// the next time, which is no growth of long use. A few rounds run with the tests; RV_ROUNDS sets how many (the long
// run takes a hundred).
#include "support/Journey.h"

#include "controller/main/MainManagerController.h"
#include "scene/cropscene/MainCityScene.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/base/Ref.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace journey {
namespace {

constexpr double kUntilCitySeconds = 90;
constexpr double kSceneSeconds = 20;
constexpr double kSettleSeconds = 3;
constexpr int kGuidePages = 6;

int roundsOfRun()
{
    if (const char* rounds = std::getenv("RV_ROUNDS"); rounds && *rounds)
        return std::max(2, std::atoi(rounds));
    return 3;
}

int threadsOfProcess()
{
    std::error_code error;
    int count = 0;
    for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
         it.increment(error))
        ++count;
    return count;
}

struct Census {
    /// Live objects that no shared cache holds.
    size_t objects = 0;
    size_t cached = 0;
    int threads = 0;
};

class RoundsJourney : public Journey {
protected:
    void SetUp() override
    {
        options.start = "veteran";
        Journey::SetUp();
    }

    void enterCity()
    {
        ASSERT_TRUE(player().runUntil(
            [] { return MainCityScene::current() != nullptr && MainCityScene::current()->areBuildingsReady(); },
            kUntilCitySeconds));
        player().wait(2);
    }

    /// The world button, there and back, through the pages that the first visit shows.
    void visitTheWorld()
    {
        std::string why;
        ASSERT_TRUE(player().tap("m_homeBG", &why)) << why;
        ASSERT_TRUE(player().runUntil([] { return GlobalPlatScene::instance() != nullptr; }, kSceneSeconds));
        player().wait(3);
        for (int page = 0; page < kGuidePages && player().find("PopupGuideWindow"); ++page) {
            player().tapAt({320, 300});
            player().wait(2);
        }
        ASSERT_TRUE(player().tap("m_homeBG", &why)) << why;
        enterCity();
    }

    void logOut()
    {
        MainManagerController::getInstance()->logout(nullptr);
        ASSERT_TRUE(player().waitFor("loginButton", kUntilCitySeconds));
        // What the city left behind is let go over the next frames.
        player().wait(kSettleSeconds);
    }

    static Census census()
    {
        const size_t cached = engine::TextureCache::getInstance().count() +
                              engine::SpriteFrameCache::getInstance().count() +
                              engine::AnimationCache::getInstance().heldObjects();
        return {engine::Ref::getLiveCount() - cached, cached, threadsOfProcess()};
    }
};

TEST_F(RoundsJourney, RoundsOfSignInCityWorldAndLogoutLeaveObjectsAndThreadsWhereTheyWere)
{
    const int rounds = roundsOfRun();
    std::vector<Census> seen;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        if (round > 0) {
            std::string why;
            ASSERT_TRUE(tapLogin(&why)) << why;
        }
        enterCity();
        visitTheWorld();
        logOut();
        if (HasFatalFailure())
            return;
        seen.push_back(census());
        std::cout << "round " << round + 1 << ": " << seen.back().objects << " live objects and " << seen.back().cached
                  << " in the caches, " << seen.back().threads << " threads" << std::endl;
    }
    RecordProperty("objects_after_first", std::to_string(seen.front().objects));
    RecordProperty("objects_after_last", std::to_string(seen.back().objects));
    RecordProperty("threads_after_first", std::to_string(seen.front().threads));
    RecordProperty("threads_after_last", std::to_string(seen.back().threads));
    EXPECT_LE(seen.back().objects, seen.front().objects) << "live objects grew from round 1 to round " << rounds;
    EXPECT_LE(seen.back().threads, seen.front().threads) << "threads grew from round 1 to round " << rounds;
}

} // namespace
} // namespace journey
