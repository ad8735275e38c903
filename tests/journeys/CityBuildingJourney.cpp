// A building of the veteran's city through an upgrade against the sandbox: the scaffold and the overlay's count-down
// while it runs, one finish request when its timer ends, then the new level and the next look.
#include "support/Journey.h"

#include "controller/city/FunctionBuildingController.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCityScene.h"

#include "DceBaseModify.pb.h"
#include "RequestOperations.h"

#include "Ext/GUI/TextBatch.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace journey {
namespace {

constexpr double kUntilCitySeconds = 90;
constexpr double kReplySeconds = 10;
/// The veteran's rifle range: level 9 on slot 6. Its step to level 10 takes 2430 s, and level 9 is the last of the
/// timber look: level 10 shows stone.
constexpr int kRange = 425000006;
constexpr int kRangeUpgradeSeconds = 2430;
constexpr int kLevelBefore = 9;

class CityBuildingJourney : public Journey {
protected:
    void SetUp() override
    {
        options.start = "veteran";
        options.player = "Builder";
        Journey::SetUp();
    }

    MainCityBuild* range() const
    {
        MainCityScene* city = MainCityScene::current();
        if (!city) {
            return nullptr;
        }
        const auto& buildings = city->getBuildMap();
        const auto found = buildings.find(kRange);
        return found != buildings.end() ? found->second : nullptr;
    }

    void enterCity()
    {
        ASSERT_TRUE(player().runUntil(
            [] { return MainCityScene::current() != nullptr && MainCityScene::current()->areBuildingsReady(); },
            kUntilCitySeconds));
        ASSERT_TRUE(player().runUntil([this] { return range() != nullptr; }, kReplySeconds));
    }

    /// Long waits in the longest frames that the game still counts whole, with the usual frame rate now and then so
    /// that the link stays alive.
    void waitLong(double seconds)
    {
        constexpr double kChunk = 10;
        constexpr double kBreath = 0.5;
        engine::Director& director = engine::Director::getInstance();
        const double interval = director.getAnimationInterval();
        const double until = engine::Clock::get().wallSeconds() + seconds;
        for (double left = seconds; left > 0 && !HasFatalFailure(); left = until - engine::Clock::get().wallSeconds()) {
            director.setAnimationInterval(engine::Director::kMaxFrameDelta);
            player().wait(std::min(kChunk, std::max(left - kBreath, 0.0)));
            director.setAnimationInterval(interval);
            player().wait(std::min(kBreath, left));
        }
    }

    void shot(const std::string& name)
    {
        const std::filesystem::path folder = scratch() / "shots";
        std::filesystem::create_directories(folder);
        std::string why;
        EXPECT_TRUE(player().saveScreenshot((folder / (name + ".png")).string(), &why)) << why;
    }
};

TEST_F(CityBuildingJourney, WhenAnUpgradesTimerEndsOneFinishRequestGoesOutAndTheLevelRises)
{
    enterCity();
    MainCityBuild* before = range();
    ASSERT_NE(before->getBuildInfo(), nullptr);
    ASSERT_EQ(before->getBuildInfo()->level, kLevelBefore);
    ASSERT_NE(before->getLevelLabel(), nullptr);
    EXPECT_EQ(before->getLevelLabel()->getString(), std::to_string(kLevelBefore));
    const engine::SpriteFrame* oldLook = before->getSpr()->displayFrame();
    MainCityScene::current()->moveToBuildHandle(kRange, false, false, false);

    ASSERT_TRUE(FunctionBuildingController::getInstance()->startUpgradeFuncBuilding(kRange, 0, false));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::Upgrade) == 1; }, kReplySeconds));
    // The city's tick puts up the scaffold and the overlay with its count-down.
    ASSERT_TRUE(player().runUntil([this] { return range()->getScaffold() != nullptr; }, kReplySeconds));
    ASSERT_NE(range()->getBuildState(), nullptr);
    EXPECT_TRUE(range()->getBuildState()->getUpNode()->isVisible());
    EXPECT_GT(range()->getBuildState()->getLeftTime(), kRangeUpgradeSeconds - 5);
    shot("upgrading");

    waitLong(kRangeUpgradeSeconds - 20);
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::FinishBuilding), 0U) << "not before its time";
    EXPECT_EQ(range()->getBuildInfo()->level, kLevelBefore);
    waitLong(25);
    ASSERT_TRUE(player().runUntil([this] { return range() && range()->getBuildInfo()->level == kLevelBefore + 1; },
                                  kReplySeconds));
    player().wait(3);
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::FinishBuilding), 1U);
    MainCityBuild* after = range();
    EXPECT_EQ(after->getScaffold(), nullptr);
    EXPECT_EQ(after->getLevelLabel()->getString(), std::to_string(kLevelBefore + 1));
    EXPECT_NE(after->getSpr()->displayFrame(), oldLook) << "level 10 shows the next look";
    shot("upgraded");
}

} // namespace
} // namespace journey
