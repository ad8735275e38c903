// The city's life as the veteran sees it: soldiers march and townspeople stand at their places, the airship and the
// caravan travel, the free soldiers stand in squares on the parade ground, and it rains for a while.
#include "journeys/VeteranCity.h"

#include "Ext/unit/BaseUnit.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "scene/cropscene/CityNoticeBar.h"
#include "scene/cropscene/MainCityScene.h"

#include "DseNotice.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Base64.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelTTF.h"

namespace journey {
namespace {

class CityLifeJourney : public VeteranCityJourney {
protected:
    CityLifeJourney() : VeteranCityJourney("/tmp/shots-city-life") {}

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

} // namespace
} // namespace journey
