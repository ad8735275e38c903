// A building of the veteran's city through an upgrade against the sandbox: the scaffold and the overlay's count-down
// while it runs, one finish request when its timer ends, then the new level and the next look. And the ring by real
// taps: its boost button reaches the sandbox, and a boost the sandbox refuses is taken back.
#include "support/Journey.h"

#include "controller/city/FunctionBuildingController.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "sandbox/Player.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"
#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCityBuildBtnsWindow.h"
#include "scene/cropscene/MainCityScene.h"
#include "scene/cropscene/MainCityWallBuild.h"

#include "DceBaseModify.pb.h"
#include "RequestOperations.h"

#include "Ext/GUI/TextBatch.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace journey {
namespace {

constexpr double kUntilCitySeconds = 90;
constexpr double kReplySeconds = 10;
/// The veteran's rifle range: level 9 on slot 6. Its step to level 10 takes 2430 s, and level 9 is the last of the
/// timber look: level 10 shows stone.
constexpr int kRange = 425000006;
constexpr int kRangeUpgradeSeconds = 2430;
constexpr int kLevelBefore = 9;
constexpr double kRingSeconds = 3;
constexpr int kLumberYard = 413000;
/// The sandbox's answer to a boost asked for while one runs.
constexpr int kBoostRunning = 1320;
/// The lumber yard's gold boost.
constexpr int kRingBoostButton = 3;
/// A job's end is seen at the next of the client's ticks after it.
constexpr double kTickSlackSeconds = 3;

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

    /// The sandbox's copy of the signed-in player.
    sandbox::Player serverPlayer()
    {
        sandbox::Player copy;
        const std::string uid = WorldData::shared()->playerInfo.uid;
        server().withWorld([&](sandbox::World& world) {
            if (const sandbox::Player* p = world.player(uid)) {
                copy = *p;
            }
        });
        return copy;
    }

    /// The sandbox's running job of a building, or nothing.
    std::optional<sandbox::Queue> serverJobOf(int buildingId)
    {
        for (const sandbox::Queue& q : serverPlayer().queues) {
            if (q.updateTime != 0 && q.bldType * 1000 + q.bldPos == buildingId) {
                return q;
            }
        }
        return std::nullopt;
    }

    /// The sandbox's clock: the stepped clock that the game's frames move, read between frames.
    static int64_t sandboxNow() { return static_cast<int64_t>(std::floor(engine::Clock::get().wallSeconds())); }

    /// What the client's clock has left of a job that ends at `end`. The client counts down on its own clock, which
    /// it set from the intake's reply and which may trail the sandbox's by the frames of that reply: a wait for a
    /// job's end is what the client has left.
    static double clientLeft(int64_t end) { return static_cast<double>(end - WorldData::shared()->getWorldTime()); }

    /// The window point in the middle of a node.
    static engine::Vec2 middleOf(const engine::Node& target)
    {
        const engine::Size size = target.getContentSize();
        return target.convertToWorldSpace({size.width / 2, size.height / 2});
    }

    static MainCityWallBuild* findWall(engine::Node* node)
    {
        if (auto* wall = dynamic_cast<MainCityWallBuild*>(node)) {
            return wall;
        }
        for (engine::Node* child : node->getChildren()) {
            if (MainCityWallBuild* wall = findWall(child)) {
                return wall;
            }
        }
        return nullptr;
    }

    /// The idle lumber yards of the city, by key.
    static std::vector<int> idleLumberYards()
    {
        std::vector<int> keys;
        for (const auto& [key, build] : MainCityScene::current()->getBuildMap()) {
            const BuildDataInfoFun* info = build->getBuildInfo();
            if (key / 1000 == kLumberYard && info && info->state == 0) {
                keys.push_back(key);
            }
        }
        return keys;
    }

    /// Taps the building in the middle of the window and waits until its ring is fully open.
    MainCityBuildBtnsWindow* openRingOf(int key)
    {
        MainCityScene* city = MainCityScene::current();
        MainCityBuild* build = city->getBuildMap().at(key);
        const engine::Size window = engine::Director::getInstance().getWinSize();
        city->moveToPosDirHandle(static_cast<float>(build->getPosX() + build->getWidth() / 2),
                                 static_cast<float>(build->getPosY() + build->getHeight() / 2), window.width / 2,
                                 window.height / 2, 0, true);
        player().wait(1);
        player().tapAt(middleOf(*build->getTouchNode()));
        MainCityBuildBtnsWindow* ring = city->getBuildBtnsWin();
        const bool open = player().runUntil(
            [&] { return ring->isOpened() && ring->isVisible() && ring->getBuildKey() == key; }, kRingSeconds);
        EXPECT_TRUE(open) << "the tap on " << key << " opened no ring";
        return open ? ring : nullptr;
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
    // The job runs on the sandbox's clock, to the second, and the client holds its end.
    const std::optional<sandbox::Queue> job = serverJobOf(kRange);
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->updateTime - job->startTime, kRangeUpgradeSeconds);
    const int32_t end = job->updateTime;
    EXPECT_EQ(range()->getBuildInfo()->updateTime, end);
    // The overlay counts down what the client's clock has left, refreshed by the second.
    const double shown = range()->getBuildState()->getLeftTime();
    EXPECT_GE(shown, clientLeft(end));
    EXPECT_LE(shown, clientLeft(end) + 1);
    shot("upgrading");

    waitLong(clientLeft(end) - 20);
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::FinishBuilding), 0U) << "not before its time";
    EXPECT_EQ(range()->getBuildInfo()->level, kLevelBefore);
    waitLong(clientLeft(end) + kTickSlackSeconds);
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

TEST_F(CityBuildingJourney, TheRingsBoostButtonReachesTheSandboxAndARefusedBoostIsTakenBack)
{
    enterCity();
    // The sandbox sends a whole city: its wall, researched defence included, does not burn.
    player().wait(2);
    MainCityWallBuild* wall = findWall(MainCityScene::current());
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->getWallState(), 0) << "a whole wall burns";
    const std::vector<int> yards = idleLumberYards();
    ASSERT_GE(yards.size(), 2U) << "the veteran needs two idle lumber yards";
    auto* buildings = FunctionBuildingController::getInstance();
    WorldData* world = WorldData::shared();

    // Accepted: the boost button, then yes on the offer, sends the gold boost and the boost stands.
    MainCityBuildBtnsWindow* ring = openRingOf(yards[0]);
    ASSERT_TRUE(ring);
    ASSERT_TRUE(ring->getButtonNode(kRingBoostButton)->isVisible());
    shot("ring-boost");
    player().tapAt(middleOf(*ring->getButton(kRingBoostButton)));
    ASSERT_TRUE(player().waitFor("YesNoPanel", kRingSeconds)) << "the boost button offered nothing";
    player().wait(1);
    shot("boost-offer");
    const int64_t boostedFrom = sandboxNow();
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::BoostProduction) == 1; }, kReplySeconds))
        << "the ring's button sent nothing";
    const auto sent = server().last<DceBaseModify>(BaseOp::BoostProduction);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->itemid(), 0);
    EXPECT_GT(sent->gold(), 0);
    player().wait(1);
    EXPECT_FALSE(ring->isVisible());
    EXPECT_GT(buildings->getFuncBuildingById(yards[0])->effectTime, world->getWorldTime());
    // The boost runs on the sandbox's clock from when it took the request, as long as the ring said it would (the
    // ring's day, of which the sandbox's boost ends a second short), and the client holds its end.
    const sandbox::Player boostedPlayer = serverPlayer();
    const auto feature = boostedPlayer.features.find("boost");
    ASSERT_NE(feature, boostedPlayer.features.end());
    const nlohmann::json& boosts = feature->second;
    const std::string boosted = std::to_string(yards[0]);
    ASSERT_TRUE(boosts.contains(boosted));
    const auto boostEnd = boosts[boosted].get<int64_t>();
    EXPECT_GE(boostEnd, boostedFrom + buildings->buildingBaseK6 - 1);
    EXPECT_LE(boostEnd, sandboxNow() + buildings->buildingBaseK6 - 1);
    EXPECT_EQ(buildings->getFuncBuildingById(yards[0])->effectTime, static_cast<double>(boostEnd));

    // Refused: the end time noted when sending comes back.
    const double endBefore = buildings->getFuncBuildingById(yards[1])->effectTime;
    ASSERT_LE(endBefore, world->getWorldTime());
    server().refuse<DceBaseModify>(kBoostRunning, BaseOp::BoostProduction);
    ring = openRingOf(yards[1]);
    ASSERT_TRUE(ring);
    player().tapAt(middleOf(*ring->getButton(kRingBoostButton)));
    ASSERT_TRUE(player().waitFor("YesNoPanel", kRingSeconds));
    player().wait(1);
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::BoostProduction) == 2; }, kReplySeconds));
    player().wait(1);
    EXPECT_EQ(buildings->getFuncBuildingById(yards[1])->effectTime, endBefore) << "the refused boost still stands";
    EXPECT_GT(buildings->getFuncBuildingById(yards[0])->effectTime, world->getWorldTime());
    shot("boost-refused");
}

} // namespace
} // namespace journey
