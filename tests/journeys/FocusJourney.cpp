// The camera focus on new buildings in the veteran's city: two new buildings finish while a third is presented; as
// each notice closes, the next one in line is presented, the one that was refused, with the camera on it.
#include "journeys/CityTaps.h"

#include "controller/city/FocusBuildingController.h"
#include "controller/city/FunctionBuildingController.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCityScene.h"
#include "view/popup/building/BuildNewOneWindow.h"

#include "engine/scene/Director.h"

#include <algorithm>
#include <vector>

namespace journey {
namespace {

/// The veteran's embassy on slot 8 and barracks on slot 4; slot 16 is open and empty.
constexpr int kEmbassy = 402000008;
constexpr int kAcademy = 403000002;
constexpr int kOldBarracks = 423000004;
constexpr int kNewBarracks = 423000016;
constexpr int kBarracks = 423000;
constexpr double kNoticeSeconds = 1.5;
constexpr double kCameraSettleSeconds = 2.5;
/// How far from the middle of the screen a building the camera is on may stand.
constexpr float kOnCamera = 120;

class FocusJourney : public CityTapsJourney {
protected:
    FocusJourney() : CityTapsJourney("veteran", "Warden") {}

    static float offCentre(int key)
    {
        MainCityBuild* build = MainCityScene::current()->getBuildMap().at(key);
        const engine::Vec2 middle = build->getParent()->convertToWorldSpace(
            engine::Vec2(static_cast<float>(build->getWidth()) / 2, static_cast<float>(build->getHeight()) / 2));
        const engine::Size window = engine::Director::getInstance().getWinSize();
        return middle.distance(engine::Vec2(window.width / 2, window.height / 2));
    }
};

TEST_F(FocusJourney, TheRefusedBuildingIsPresentedNextWithTheCameraOnIt)
{
    enterCity();
    MainCityScene* city = MainCityScene::current();
    auto& buildings = WorldData::shared()->buildings;
    ASSERT_TRUE(buildings.contains(kEmbassy));
    ASSERT_TRUE(buildings.contains(kOldBarracks));
    // A new barracks beside the old one, and the embassy as if it had just been built.
    BuildDataInfoFun fresh = buildings.at(kOldBarracks);
    fresh.itemId = kNewBarracks;
    fresh.pos = kNewBarracks % 1000;
    fresh.level = 1;
    buildings[kNewBarracks] = fresh;
    city->doCreateBuild(kNewBarracks);
    ASSERT_TRUE(city->getBuildMap().contains(kNewBarracks));
    buildings.at(kEmbassy).level = 1;
    ASSERT_TRUE(buildings.contains(kAcademy));
    buildings.at(kAcademy).level = 1;

    city->doResetBuild(kEmbassy);
    city->doResetBuild(kNewBarracks);
    city->doResetBuild(kAcademy);
    EXPECT_EQ(city->getFocusWaitingBuilds(), (std::vector<int>{kNewBarracks, kAcademy}))
        << "the barracks and the academy wait for the focus";
    auto* first = dynamic_cast<BuildNewOneWindow*>(player().find("BuildNewOneWindow"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getBuildingType(), kEmbassy / 1000);

    player().wait(kNoticeSeconds);
    const engine::Size window = engine::Director::getInstance().getWinSize();
    player().tapAt(engine::Vec2(window.width / 2, window.height / 2));
    ASSERT_TRUE(player().runUntil(
        [&] {
            auto* next = dynamic_cast<BuildNewOneWindow*>(player().find("BuildNewOneWindow"));
            return next != nullptr && next->getBuildingType() == kBarracks;
        },
        kNoticeSeconds))
        << "the barracks' notice follows";
    EXPECT_EQ(city->getFocusWaitingBuilds(), std::vector<int>{kAcademy});
    EXPECT_TRUE(FocusBuildingController::isFocusHeld());
    player().wait(kCameraSettleSeconds);
    EXPECT_LT(offCentre(kNewBarracks), kOnCamera) << "the camera stands on the new barracks";
    EXPECT_GT(offCentre(kOldBarracks), kOnCamera) << "not on the old one";
    EXPECT_GT(offCentre(kEmbassy), kOnCamera) << "nor on the embassy";
    shot("next-notice");

    // The academy asked after the barracks; it is presented once the barracks' notice closes.
    player().tapAt(engine::Vec2(window.width / 2, window.height / 2));
    ASSERT_TRUE(player().runUntil(
        [&] {
            auto* next = dynamic_cast<BuildNewOneWindow*>(player().find("BuildNewOneWindow"));
            return next != nullptr && next->getBuildingType() == kAcademy / 1000;
        },
        kNoticeSeconds))
        << "the academy's notice follows";
    EXPECT_TRUE(city->getFocusWaitingBuilds().empty());
    player().wait(kCameraSettleSeconds);
    EXPECT_LT(offCentre(kAcademy), kOnCamera) << "the camera stands on the academy";
}

} // namespace
} // namespace journey
