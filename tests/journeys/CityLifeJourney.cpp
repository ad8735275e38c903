// The city's life as the veteran sees it: soldiers march and townspeople stand at their places, the airship and the
// caravan travel, the free soldiers stand in squares on the parade ground, and it rains for a while.
#include "support/Journey.h"

#include "Ext/unit/BaseUnit.h"
#include "scene/cropscene/MainCityScene.h"

#include "engine/base/Array.h"
#include "engine/scene/Director.h"

#include <filesystem>

namespace journey {
namespace {

constexpr double kUntilCitySeconds = 90;
constexpr double kSettleSeconds = 3;
const std::filesystem::path kShots = "/tmp/shots-city-life";

class CityLifeJourney : public Journey {
protected:
    void SetUp() override
    {
        options.start = "veteran";
        options.player = "Veteran";
        Journey::SetUp();
    }

    MainCityScene* enterCity()
    {
        const bool shown = player().runUntil(
            [] {
                MainCityScene* city = MainCityScene::current();
                return city != nullptr && city->areBuildingsReady();
            },
            kUntilCitySeconds);
        EXPECT_TRUE(shown) << "the city never stood";
        player().wait(kSettleSeconds);
        return shown ? MainCityScene::current() : nullptr;
    }

    void shot(const std::string& name)
    {
        std::filesystem::create_directories(kShots);
        std::string why;
        EXPECT_TRUE(player().saveScreenshot((kShots / name).string(), &why)) << why;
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

} // namespace
} // namespace journey
