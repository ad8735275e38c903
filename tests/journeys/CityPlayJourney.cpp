// The whole city under the veteran's fingers: a building's ring opens on a tap and closes on the next, and a slide
// over the full farms harvests each of them once with its fly-out and the new amount in the resource bar.
#include "journeys/VeteranCity.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNumberText.h"
#include "controller/city/FunctionBuildingController.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "sandbox/Player.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"
#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCityBuildBtnsWindow.h"
#include "scene/cropscene/MainCityScene.h"
#include "scene/cropscene/MainCtiyFlyCell.h"
#include "view/hud/UIMainScence.h"

#include "DceBaseModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/scene/Director.h"
#include "engine/text/LabelTTF.h"

#include <algorithm>
#include <string>
#include <vector>

namespace journey {
namespace {

constexpr double kReplySeconds = 5;
/// The ring's fade in and out take well under this.
constexpr double kRingSeconds = 2;
/// The veteran's farms: levels 12, 12 and 11 at the first three resource positions.
constexpr int kFirstFarm = 415000100;
constexpr int kSecondFarm = 415000101;
constexpr int kThirdFarm = 415000102;
/// Long enough for any farm of the veteran to fill its store.
constexpr int kDayOfHarvest = 86400;

class CityPlayJourney : public VeteranCityJourney {
protected:
    CityPlayJourney() : VeteranCityJourney("shots-city-int") {}

    static MainCityBuild* node(MainCityScene& city, int id)
    {
        const auto found = city.getBuildMap().find(id);
        return found != city.getBuildMap().end() ? found->second : nullptr;
    }

    /// The window point in the middle of a node.
    static engine::Vec2 middleOf(const engine::Node& target)
    {
        const engine::Size size = target.getContentSize();
        return target.convertToWorldSpace({size.width / 2, size.height / 2});
    }

    /// Glides the camera so that the building stands in the middle of the window.
    void centreOn(MainCityScene& city, const MainCityBuild& build)
    {
        const engine::Size window = engine::Director::getInstance().getWinSize();
        city.moveToPosDirHandle(static_cast<float>(build.getPosX() + build.getWidth() / 2),
                                static_cast<float>(build.getPosY() + build.getHeight() / 2), window.width / 2,
                                window.height / 2, 0, true);
        player().wait(1);
    }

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
};

TEST_F(CityPlayJourney, ATapOnABuildingOpensItsRingAndASecondTapClosesIt)
{
    MainCityScene* city = enterCity();
    ASSERT_TRUE(city);
    MainCityBuild* farm = node(*city, kFirstFarm);
    ASSERT_TRUE(farm) << "the first farm has no node";
    MainCityBuildBtnsWindow* ring = city->getBuildBtnsWin();
    ASSERT_TRUE(ring) << "the city has no ring";
    EXPECT_FALSE(ring->isOpened());
    centreOn(*city, *farm);
    ASSERT_TRUE(farm->getTouchNode());

    player().tapAt(middleOf(*farm->getTouchNode()));
    ASSERT_TRUE(player().runUntil([&] { return ring->isOpened() && ring->isVisible(); }, kRingSeconds))
        << "the tap opened no ring";
    EXPECT_EQ(ring->getBuildKey(), kFirstFarm);
    player().wait(1);
    shot("ring.png");

    player().tapAt(middleOf(*farm->getTouchNode()));
    EXPECT_TRUE(player().runUntil([&] { return !ring->isOpened() && !ring->isVisible(); }, kRingSeconds))
        << "the second tap left the ring open";
}

TEST_F(CityPlayJourney, SlidingOverFullFarmsHarvestsEachOnceWithItsFlyOutAndTheNewAmount)
{
    MainCityScene* city = enterCity();
    ASSERT_TRUE(city);
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    const std::vector<int> farms = {kFirstFarm, kSecondFarm, kThirdFarm};
    // The last harvest was a day ago, on both sides: every farm's store is full.
    const std::string uid = WorldData::shared()->playerInfo.uid;
    server().withWorld([&](sandbox::World& world) {
        if (sandbox::Player* p = world.player(uid)) {
            for (sandbox::Building& b : p->buildings) {
                if (std::find(farms.begin(), farms.end(), b.id()) != farms.end()) {
                    b.produceTime -= kDayOfHarvest;
                }
            }
        }
    });
    for (int id : farms) {
        BuildDataInfoFun* record = buildings->getFuncBuildingById(id);
        ASSERT_TRUE(record) << id;
        record->refreshTime -= kDayOfHarvest;
    }
    player().wait(kSettleSeconds);
    const auto full = [&] {
        return std::all_of(farms.begin(), farms.end(), [&](int id) {
            MainCityBuild* farm = node(*city, id);
            MainCityBuildState* state = farm ? farm->getBuildState() : nullptr;
            return state && state->getGetNode() && state->getGetNode()->isVisible() &&
                   buildings->getSpringPercent(id) >= 1.0;
        });
    };
    ASSERT_TRUE(full()) << "the farms are not full";

    centreOn(*city, *node(*city, kSecondFarm));
    const engine::Size window = engine::Director::getInstance().getWinSize();
    std::vector<engine::Vec2> points;
    for (int id : farms) {
        engine::ControlButton* get = node(*city, id)->getBuildState()->getGetBtn();
        ASSERT_TRUE(get) << id;
        points.push_back(middleOf(*get));
        EXPECT_TRUE(engine::Rect(0, 0, window.width, window.height).containsPoint(points.back()))
            << id << " lies off the window";
    }
    // One finger across the three stores: a level line through the middle of their buttons.
    const auto [left, right] = std::minmax_element(
        points.begin(), points.end(), [](const engine::Vec2& a, const engine::Vec2& b) { return a.x < b.x; });
    float sumY = 0;
    for (const engine::Vec2& p : points) {
        sumY += p.y;
    }
    const float lineY = sumY / static_cast<float>(points.size());
    const engine::Vec2 from{left->x, lineY};
    const engine::Vec2 to{right->x, lineY};
    shot("full-farms.png");
    const int64_t foodBefore = WorldData::shared()->resources.food;
    const size_t collectsBefore = server().count<DceBaseModify>(BaseOp::CollectProduction);
    player().drag(from, to);
    ASSERT_TRUE(player().runUntil(
        [&] { return server().count<DceBaseModify>(BaseOp::CollectProduction) >= collectsBefore + farms.size(); },
        kReplySeconds))
        << "not every farm was harvested";
    UIMainScence* hud = UIMainScence::getInstance();
    ASSERT_TRUE(hud && hud->getFlyNode());
    EXPECT_TRUE(player().runUntil(
        [&] {
            const auto& flying = hud->getFlyNode()->getChildren();
            return std::any_of(flying.begin(), flying.end(),
                               [](engine::Node* n) { return dynamic_cast<MainCtiyFlyCell*>(n) != nullptr; });
        },
        kReplySeconds))
        << "no harvest flies to the bar";
    player().wait(kSettleSeconds);
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::CollectProduction), collectsBefore + farms.size())
        << "a farm was harvested twice";
    const int64_t foodAfter = WorldData::shared()->resources.food;
    EXPECT_GT(foodAfter, foodBefore);
    // The army eats its upkeep by the second on both sides, from starts a frame apart.
    EXPECT_NEAR(static_cast<double>(foodAfter), static_cast<double>(serverPlayer().resources.at(1)), 1);
    auto* food = dynamic_cast<RVLabel*>(player().find("m_food"));
    ASSERT_TRUE(food) << "the resource bar has no food amount";
    EXPECT_EQ(food->getString(), RV_ITOA_K(foodAfter));
    shot("harvested.png");
}

} // namespace
} // namespace journey
