// The city's life as the veteran sees it: soldiers march and townspeople stand at their places, the airship and the
// caravan travel, the free soldiers stand in squares on the parade ground, it rains for a while, and a lost defence
// sets the city on fire until the burn ends.
#include "journeys/VeteranCity.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/unit/BaseUnit.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "scene/cropscene/CityNoticeBar.h"
#include "scene/cropscene/MainCityScene.h"

#include "DseNotice.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Base64.h"
#include "engine/base/Dictionary.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/text/LabelTTF.h"

#include <map>
#include <utility>
#include <vector>

namespace journey {
namespace {

class CityLifeJourney : public VeteranCityJourney {
protected:
    CityLifeJourney() : VeteranCityJourney("shots-city-life") {}

    static CityNoticeBar* noticeBar(engine::Node* node)
    {
        if (auto* bar = dynamic_cast<CityNoticeBar*>(node)) {
            return bar;
        }
        for (engine::Node* child : node->getChildren()) {
            if (CityNoticeBar* found = noticeBar(child)) {
                return found;
            }
        }
        return nullptr;
    }
};

TEST_F(CityLifeJourney, SoldiersMarchTownspeopleStandAndTheFreeSoldiersStandInSquares)
{
    MainCityScene* city = enterCity();
    ASSERT_TRUE(city);
    auto* marcher = dynamic_cast<MoveableUnit*>(city->getNpcNode("fs_r_5"));
    ASSERT_TRUE(marcher) << "no soldier marches from fs_r_5";
    EXPECT_TRUE(dynamic_cast<Airship*>(city->getNpcNode("fs_l_1")));
    EXPECT_TRUE(dynamic_cast<MoveableUnit*>(city->getNpcNode("fs_l_2")));
    for (int i = 1; i <= 16; ++i) {
        EXPECT_TRUE(dynamic_cast<BaseUnit*>(city->getNpcNode("fs_s_" + std::to_string(i)))) << i;
    }
    const engine::Vec2 before = marcher->getPosition();
    player().wait(2);
    EXPECT_NE(marcher->getPosition(), before) << "the soldier stands still";

    // The veteran's free soldiers make at least one figure on the parade ground.
    ASSERT_TRUE(city->getTroopList());
    EXPECT_GT(city->getTroopList()->count(), 0U);
    // The figures draw in the order they are made: the batch holds them as the list does, at one depth.
    engine::Array* list = city->getTroopList();
    auto* first = list->objectAt<engine::Node>(0);
    ASSERT_TRUE(first && first->getParent());
    engine::Node* batch = first->getParent();
    batch->sortAllChildren();
    ASSERT_EQ(batch->getChildren().size(), list->count());
    for (size_t i = 0; i < list->count(); ++i) {
        EXPECT_EQ(batch->getChildren()[i], list->objectAtIndex(i)) << i;
        EXPECT_EQ(batch->getChildren()[i]->getZOrder(), 0) << i;
    }
    shot("city-people.png");
}

TEST_F(CityLifeJourney, RainFallsOverTheScreenForAWhileAndStops)
{
    MainCityScene* city = enterCity();
    ASSERT_TRUE(city);
    if (!city->getRainNode()) {
        GTEST_FAIL() << "the veteran's city style has no rain";
    }
    city->clearDropHandle(0);
    city->showRainAni();
    EXPECT_TRUE(city->isRaining());
    EXPECT_EQ(city->getRainNode()->getChildrenCount() > 0, true);
    player().wait(2);
    shot("city-rain.png");
    player().wait(64);
    EXPECT_FALSE(city->isRaining());
    EXPECT_EQ(city->getRainNode()->getChildrenCount(), 0U);
}

TEST_F(CityLifeJourney, ALostDefenceBurnsAtTheNinePointsOnceUntilTheBurnEnds)
{
    MainCityScene* city = enterCity();
    ASSERT_TRUE(city);
    engine::Node* fire = city->getFailEffectNode();
    ASSERT_TRUE(fire) << "the city layout has no node for the fire";
    ASSERT_TRUE(fire->getChildren().empty());
    WorldData::shared()->worldConfig.fireEndTime = WorldNewManager::getTime() + 30;
    player().wait(1.5);

    // Four fires at each of the nine points, in the fire's batches, and the broken wall in a batch of its own.
    std::map<std::pair<float, float>, int> firesAt;
    std::vector<engine::Node*> walls;
    for (engine::Node* batch : fire->getChildren()) {
        for (engine::Node* child : batch->getChildren()) {
            if (dynamic_cast<engine::ParticleSystem*>(child)) {
                ++firesAt[{child->getPositionX(), child->getPositionY()}];
            } else if (dynamic_cast<engine::Sprite*>(child) && dynamic_cast<engine::SpriteBatchNode*>(batch)) {
                walls.push_back(child);
            }
        }
    }
    const std::map<std::pair<float, float>, int> expected = {
        {{336, 2114}, 4},  {{574, 1544}, 4},  {{904, 2294}, 4},  {{1130, 2002}, 4}, {{1312, 2090}, 4},
        {{1356, 2404}, 4}, {{1654, 1866}, 4}, {{1766, 2316}, 4}, {{1314, 1644}, 4},
    };
    EXPECT_EQ(firesAt, expected);
    ASSERT_EQ(walls.size(), 1U);
    EXPECT_EQ(walls[0]->getPosition(), engine::Vec2(2269, 1764));

    // While it burns the fire is not made again.
    const std::vector<engine::Node*> before = fire->getChildren();
    player().wait(2);
    EXPECT_EQ(fire->getChildren(), before);

    WorldData::shared()->worldConfig.fireEndTime = WorldNewManager::getTime() - 1;
    player().wait(1.5);
    EXPECT_TRUE(fire->getChildren().empty()) << "the burn is over";
}

TEST_F(CityLifeJourney, AServerNoticeScrollsThroughTheStrip)
{
    ASSERT_TRUE(enterCity());
    CityNoticeBar* bar = nullptr;
    ASSERT_TRUE(player().runUntil(
        [&] {
            bar = noticeBar(engine::Director::getInstance().getRunningScene());
            return bar != nullptr;
        },
        10))
        << "the HUD shows no notice bar";
    DseNotice notices;
    NoticeOne* one = notices.add_noticelist();
    one->set_text(engine::base64::encode("The harvest festival starts at dusk in the market square."));
    one->set_cycle(600);
    one->set_stoptime(WorldData::shared()->getWorldTime() + 3600);
    server().push(notices);
    // The notices the server sent at sign-in scroll first; ours follows them.
    constexpr double kQueueSeconds = 120;
    const std::string text = "The harvest festival starts at dusk in the market square.";
    ASSERT_TRUE(player().runUntil([&] { return bar->isBroadcasting() && bar->getScrollLabel()->getString() == text; },
                                  kQueueSeconds))
        << "the notice never scrolls";
    const float start = bar->getScrollLabel()->getPositionX();
    player().wait(3);
    EXPECT_LT(bar->getScrollLabel()->getPositionX(), start);
    shot("notice.png");
}

TEST_F(CityLifeJourney, APowerGainAndARemovalMoveTheBuildingPowerAndFlySparksToTheTop)
{
    MainCityScene* city = enterCity();
    ASSERT_TRUE(city);
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    BuildDataInfoFun* record = nullptr;
    for (const auto& [key, node] : city->getBuildMap()) {
        BuildDataInfoFun* candidate = buildings->getFuncBuildingById(key);
        if (candidate && candidate->level >= 2 && key / 1000 != 419000) {
            record = candidate;
            break;
        }
    }
    ASSERT_TRUE(record) << "the veteran has no building above level 1";
    engine::Dictionary* below =
        RegionalController::shared()->DBXMLManager()->getDictByKey(std::to_string(record->type + record->level - 1));
    ASSERT_TRUE(below) << "no row for the level below " << record->type + record->level;
    const int previous = below->valueForKey("power").intValue();

    int told = 0;
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->addObserver(
        &told, [&told](engine::Ref*) { ++told; }, "msg_collect_soldier_add_power");
    const auto sparks = [&] {
        size_t count = 0;
        for (engine::Node* child : city->getChildren()) {
            count += dynamic_cast<engine::ParticleSystem*>(child) != nullptr ? 1 : 0;
        }
        return count;
    };
    const size_t sparksBefore = sparks();
    double& power = WorldData::shared()->playerInfo.buildingPower;

    // An upgrade worth 50 power with no experience before it: the gain is counted and only power sparks fly.
    record->power = previous + 50;
    record->previousExp = 0;
    const double before = power;
    city->doFlyBalls(record->itemId, 0, false);
    EXPECT_DOUBLE_EQ(power, before + 50);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(sparks(), sparksBefore + 3) << "three power sparks";
    player().wait(1);
    EXPECT_EQ(sparks(), sparksBefore) << "the sparks end before their flight does";

    // The same building removed: its whole power goes, nothing is told, and both kinds of sparks fly.
    city->doFlyJianBalls(record->itemId, 0, false);
    EXPECT_DOUBLE_EQ(power, before + 50 - record->power);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(sparks(), sparksBefore + 6);

    // A key the scene does not show changes nothing.
    city->doFlyBalls(999000999, 0, false);
    EXPECT_DOUBLE_EQ(power, before + 50 - record->power);
    bus->removeObserver(&told, "msg_collect_soldier_add_power");
    power = before;
}

} // namespace
} // namespace journey
