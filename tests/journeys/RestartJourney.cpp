// The game is closed and started again, as a player does: the city that was left, with an upgrade and a training
// under way and the wall's fire put out, is the city that comes back after the next sign-in, on the client's side
// and in the sandbox's save.
#include "support/Journey.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/world/WorldNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCityBuildBtnsWindow.h"
#include "scene/cropscene/MainCityScene.h"
#include "sdk/SDKManager.h"
#include "view/popup/building/CityDefWindow.h"
#include "view/popup/troops/ProductionSoldiersWindow.h"

#include "DceBaseModify.pb.h"
#include "DceWorldOpt.pb.h"
#include "RequestOperations.h"

#include "engine/input/TextInputDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/EditBox.h"

#include <map>
#include <string>
#include <tuple>

namespace journey {
namespace {

constexpr double kUntilCitySeconds = 90;
constexpr double kReplySeconds = 10;
constexpr double kWindowSeconds = 3;
/// The veteran's lumber yard on outer tile 103, its infantry barracks on slot 4 and its wall on slot 1.
constexpr int kLumberYard = 413000103;
constexpr int kBarracks = 423000004;
constexpr int kWall = 419000001;
/// Enough soldiers that their training outlasts the journey.
constexpr int kTrained = 5000;

/// What the player would see of a queue.
using QueueView = std::tuple<int32_t, std::string, int32_t, int32_t, std::string>;

class RestartJourney : public Journey {
protected:
    void SetUp() override
    {
        options.start = "battle";
        options.player = "Keeper";
        Journey::SetUp();
    }

    void enterCity()
    {
        ASSERT_TRUE(player().runUntil(
            [] { return MainCityScene::current() != nullptr && MainCityScene::current()->areBuildingsReady(); },
            kUntilCitySeconds));
        player().wait(2);
    }

    static engine::Vec2 middleOf(const engine::Node& node)
    {
        const engine::Size size = node.getContentSize();
        return node.convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    /// Brings the building to the middle of the screen, opens its ring and taps one of its buttons.
    void tapRingButton(int key, const std::string& button)
    {
        MainCityScene* city = MainCityScene::current();
        MainCityBuild* build = city->getBuildMap().at(key);
        const engine::Size window = engine::Director::getInstance().getWinSize();
        city->moveToPosDirHandle(static_cast<float>(build->getPosX() + build->getWidth() / 2),
                                 static_cast<float>(build->getPosY() + build->getHeight() / 2), window.width / 2,
                                 window.height / 2, 0, true);
        player().wait(1);
        engine::Node* target = build->getTouchNode() ? build->getTouchNode() : build->getGroundSprite();
        ASSERT_NE(target, nullptr);
        player().tapAt(middleOf(*target));
        MainCityBuildBtnsWindow* ring = city->getBuildBtnsWin();
        ASSERT_TRUE(player().runUntil([&] { return ring->isOpened() && ring->getBuildKey() == key; }, kWindowSeconds));
        player().wait(1);
        std::string why;
        ASSERT_TRUE(player().tap("MainCityBuildBtnsWindow/" + button, &why)) << why;
    }

    /// Leaves a full-page window with the back key.
    void leave(const std::string& window)
    {
        ASSERT_TRUE(player().back());
        ASSERT_TRUE(player().runUntil([&] { return player().find(window) == nullptr; }, kWindowSeconds));
        player().wait(1);
    }

    static std::map<int32_t, QueueView> queues()
    {
        std::map<int32_t, QueueView> seen;
        for (const auto& [id, queue] : WorldData::shared()->queues) {
            seen[id] = {queue.type, queue.key, queue.startTime, queue.updateTime, queue.uuid};
        }
        return seen;
    }

    static std::map<std::string, int32_t> freeTroops()
    {
        std::map<std::string, int32_t> seen;
        for (const auto& [id, kind] : WorldData::shared()->soldierKinds) {
            seen[id] = kind.freeCount;
        }
        return seen;
    }

    static const BuildDataInfoFun* building(int key)
    {
        return FunctionBuildingController::getInstance()->getFuncBuildingById(key);
    }
};

TEST_F(RestartJourney, AGameEndedWhileTheWebSignInWasOutSignsInOnTheNextStart)
{
    // Settled, the web sign-in's answer is in the main thread's queue, not yet heard, when the game ends.
    // The desktop's one sign-in type signs in by itself once the configuration is in.
    ASSERT_TRUE(player().runUntil([] { return SDKManager::getInstance()->isUidPending(); }, kUntilCitySeconds));
    restart();
    std::string why;
    ASSERT_TRUE(tapLogin(&why)) << why;
    enterCity();
}

TEST_F(RestartJourney, AfterClosingAndStartingAgainTheCityIsAsItWasLeft)
{
    enterCity();

    // The fire is put out on the wall page.
    ASSERT_GT(WorldData::shared()->worldConfig.fireEndTime, WorldNewManager::getTime()) << "the city burns";
    tapRingButton(kWall, "m_btn3");
    ASSERT_TRUE(player().waitFor("CityDefWindow/m_fufeiBtn", kWindowSeconds));
    ASSERT_TRUE(player().tap("CityDefWindow/m_fufeiBtn"));
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    player().wait(0.5);
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::BuyWallDefence) == 1; }, kReplySeconds));
    auto* wall = dynamic_cast<CityDefWindow*>(player().find("CityDefWindow"));
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(player().runUntil([&] { return wall->getBurningState() == 0; }, kReplySeconds));
    leave("CityDefWindow");

    // The lumber yard is upgraded through a build queue.
    const int level = building(kLumberYard)->level;
    tapRingButton(kLumberYard, "m_btn1");
    ASSERT_TRUE(player().waitFor("BuildLevelUpWindow/m_upBtn", kWindowSeconds));
    ASSERT_TRUE(player().tap("BuildLevelUpWindow/m_upBtn"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::Upgrade) == 1; }, kReplySeconds));
    ASSERT_TRUE(
        player().runUntil([&] { return building(kLumberYard)->state == building_state::kUpgrading; }, kReplySeconds));
    player().wait(1);

    // Soldiers are trained through the barracks' queue.
    tapRingButton(kBarracks, "m_btn3");
    ASSERT_TRUE(player().waitFor("ProductionSoldiersWindow/m_trainBtn", kWindowSeconds));
    player().wait(1);
    ASSERT_TRUE(player().tap("ProductionSoldiersWindow/m_editBox"));
    auto* box = dynamic_cast<engine::EditBox*>(player().find("ProductionSoldiersWindow/m_editBox"));
    ASSERT_NE(box, nullptr);
    for (size_t i = box->getText().size(); i > 0; --i) {
        engine::Director::getInstance().getTextInputDispatcher()->dispatchDeleteBackward();
    }
    player().type(std::to_string(kTrained) + "\n");
    player().wait(0.2);
    ASSERT_TRUE(player().tap("ProductionSoldiersWindow/m_trainBtn"));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::TrainTroops) == 1; }, kReplySeconds));
    const auto training = [] {
        for (const auto& [id, queue] : WorldData::shared()->queues) {
            if (queue.type >= 1 && queue.type <= 4 && queue.updateTime > WorldNewManager::getTime()) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(player().runUntil(training, kReplySeconds)) << "the training runs";
    player().wait(1);
    if (player().find("ProductionSoldiersWindow")) {
        leave("ProductionSoldiersWindow");
    }

    const std::map<int32_t, QueueView> queuesLeft = queues();
    const std::map<std::string, int32_t> troopsLeft = freeTroops();
    const int64_t goldLeft = WorldData::shared()->playerInfo.gold;
    const double leftAt = WorldNewManager::getTime();

    // Closed as the window's close button or the end of a script closes it, then started again on the profile.
    restart();
    std::string why;
    ASSERT_TRUE(tapLogin(&why)) << why;
    enterCity();
    EXPECT_GE(WorldNewManager::getTime(), leftAt) << "time goes on from where the game was closed";

    EXPECT_EQ(queues(), queuesLeft) << "the build queue and the training queue run on as they were";
    EXPECT_TRUE(training());
    EXPECT_EQ(building(kLumberYard)->state, building_state::kUpgrading);
    EXPECT_EQ(building(kLumberYard)->level, level);
    EXPECT_EQ(freeTroops(), troopsLeft);
    EXPECT_EQ(WorldData::shared()->playerInfo.gold, goldLeft);
    EXPECT_LE(WorldData::shared()->worldConfig.fireEndTime, WorldNewManager::getTime()) << "the fire stays out";

    // The wall page shows no fire to put out.
    tapRingButton(kWall, "m_btn3");
    ASSERT_TRUE(player().waitFor("CityDefWindow", kWindowSeconds));
    player().wait(1);
    auto* again = dynamic_cast<CityDefWindow*>(player().find("CityDefWindow"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getBurningState(), 0);
    EXPECT_EQ(player().find("CityDefWindow/m_fufeiBtn"), nullptr);
}

} // namespace
} // namespace journey
