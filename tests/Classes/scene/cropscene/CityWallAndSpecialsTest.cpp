// The wall's stage, fire and pieces, the special objects' layouts, taps and timers, and their ring, on the built
// layouts and sheets.
#include "CityRingFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "controller/event/MovementController.h"
#include "controller/scene/PopupWindowManager.h"
#include "scene/cropscene/MainCityOthBuild.h"
#include "scene/cropscene/MainCityOthBuildBtnsWindow.h"
#include "scene/cropscene/MainCityWallBuild.h"
#include "view/popup/land/TileOpenWindow.h"

#include "engine/base/Array.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/widgets/ControlButton.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using city_ring_testing::kNow;

class WallTest : public city_ring_testing::CityRingTest {};

// The cases fit a stage of one plus the number of appearance levels strictly below the building
// level, capped at five. Level 12 is past 5 and 10, which gives 3; level 5 is not past 5 and stays
// at 1; level 7 is past six of the seven entries, which would give 7 and is cut to 5.
TEST_F(WallTest, TheStageFollowsTheAppearanceLevelsUpToTheFifth)
{
    struct Case {
        std::vector<std::string> appearance;
        int level;
        int stage;
    };
    const std::vector<Case> cases = {
        {{}, 12, 1},
        {{"5", "10", "15", "20"}, 12, 3},
        {{"5", "10", "15", "20"}, 5, 1},
        {{"5", "10", "15", "20"}, 21, 5},
        // More appearance levels than looks: the fifth look serves the rest.
        {{"1", "2", "3", "4", "5", "6", "7"}, 7, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MainCityWallBuild::stageFor(c.appearance, c.level), c.stage) << c.level;
    }
}

TEST_F(WallTest, FireBurnsPerHourOfSecondsAndStopsAtItsEnd)
{
    WorldAllConfig& city = WorldData::shared()->worldConfig;
    // The two rates differ so that the results show which one was read: wall state 2 burns by
    // entry 0 and wall state 0 by entry 2.
    city.cityFireValues[0] = 360;
    city.cityFireValues[2] = 720;
    city.wallState = 2;
    city.defenceValueTime = kNow;
    city.fireEndTime = kNow + 1800;
    // 360 an hour over 600 seconds is 360 * 600 / 3600 = 60. The later check counts just the 1800
    // seconds up to fireEndTime, which gives 180.
    EXPECT_EQ(MainCityWallBuild::burntDefence(kNow + 600), 60);
    // Past its end the fire has burnt what it burnt by then.
    EXPECT_EQ(MainCityWallBuild::burntDefence(kNow + 7200), 180);
    city.wallState = 0;
    // The same 600 seconds now burn at 720 an hour, hence 120.
    EXPECT_EQ(MainCityWallBuild::burntDefence(kNow + 600), 120);
    // The fire ends at the moment it was last accounted for, so no burning time is left and the
    // result is 0.
    city.fireEndTime = kNow;
    EXPECT_EQ(MainCityWallBuild::burntDefence(kNow + 600), 0);
}

TEST_F(WallTest, AWallBelowItsDefenceBurnsAndItsPiecesGoIntoTheBatches)
{
    BuildDataInfoFun& record = building(419000, 12);
    record.appearance = {"5", "10", "15", "20"};
    // para2 is the full defence the wall is measured against. 999 is one short of it, the smallest
    // gap that still counts as damaged.
    record.para2 = 1000;
    WorldData::shared()->worldConfig.cityDefenceValue = 999;
    MainCityWallBuild* wall = MainCityWallBuild::create();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->getStage(), 3);
    ASSERT_GT(wall->getBackWalls()->count(), 0U);
    ASSERT_GT(wall->getFrontWalls()->count(), 0U);

    auto* layer = engine::Node::create();
    auto* back = engine::SpriteBatchNode::create();
    auto* front = engine::SpriteBatchNode::create();
    scene->addChild(layer);
    scene->addChild(wall);
    // Read before setBuildNamePos, which shifts the pieces by the building's position; the check
    // below needs the place they had in the layout.
    const engine::Vec2 firstPiece = wall->getFrontWalls()->objectAt<engine::Node>(0)->getPosition();
    wall->setBuildNamePos(1200, 1780, layer, back, front, 0);
    EXPECT_EQ(back->getChildren().size(), wall->getBackWalls()->count());
    EXPECT_EQ(front->getChildren().size(), wall->getFrontWalls()->count());
    EXPECT_EQ(wall->getFrontWalls()->objectAt<engine::Node>(0)->getPosition(), firstPiece + engine::Vec2(1200, 1780));

    // Placing the wall does not yet judge its defence. The state changes on a later tick, and 1.1
    // seconds are enough for one to pass.
    EXPECT_EQ(wall->getWallState(), MainCityWallBuild::kNormal);
    run(1.1F);
    EXPECT_EQ(wall->getWallState(), MainCityWallBuild::kBurning);
    EXPECT_TRUE(wall->getFireTouchNode()->isVisible());
    // Defence equal to para2 is no longer below it, so the next tick puts the fire out.
    WorldData::shared()->worldConfig.cityDefenceValue = 1000;
    run(1.1F);
    EXPECT_EQ(wall->getWallState(), MainCityWallBuild::kNormal);

    // The pieces now hang in the batches and the layer, not under the wall, so removing the wall
    // node alone would leave them on the scene. This call has to empty all three parents.
    wall->deleteBuildHandle();
    EXPECT_TRUE(back->getChildren().empty());
    EXPECT_TRUE(front->getChildren().empty());
    EXPECT_TRUE(layer->getChildren().empty());
}

class SpecialTest : public city_ring_testing::CityRingTest {
protected:
    // Creates the object and sets it up at (100, 200) with order 3, the numbers the position and
    // z-order checks build on. The layer and batch are made on the first call and reused, so a
    // test may place several objects.
    MainCityOthBuild* place(int id)
    {
        MainCityOthBuild* object = MainCityOthBuild::create(id);
        EXPECT_NE(object, nullptr);
        if (!layer) {
            layer = engine::Node::create();
            batch = engine::SpriteBatchNode::create();
            scene->addChild(layer);
            scene->addChild(batch);
        }
        scene->addChild(object);
        object->setBuildNamePos(100, 200, layer, nullptr, batch, 3, nullptr);
        return object;
    }

    // Both stay null until the first place() call, after which the scene holds them. A test must
    // place an object before it reads either.
    engine::Node* layer = nullptr;
    engine::SpriteBatchNode* batch = nullptr;
};

TEST_F(SpecialTest, EachObjectHasItsLayout)
{
    struct Case {
        int id;
        bool canOpen;
        const char* layout;
    };
    const std::vector<Case> cases = {
        {9994, false, "WorldPiece_2_3"},
        {9994, true, "WorldPiece_2_3_2"},
        {special_build::kFlag, false, "FlagArmy"},
        {special_build::kPort, false, "picCargo"},
        {730003, false, "WorldPiece_"},
        {730003, true, "WorldPiece__2"},
    };
    // The level argument is 2 throughout. It shows up in the name for 9994 but not for 730003,
    // whose name keeps its trailing underscore; the suffix of an openable piece then makes a
    // double one, as in "WorldPiece__2".
    for (const Case& c : cases) {
        EXPECT_EQ(MainCityOthBuild::layoutNameFor(c.id, 2, c.canOpen), c.layout) << c.id;
    }
}

TEST_F(SpecialTest, ThePicturesMoveIntoTheBatchAndComeOutAgain)
{
    MainCityOthBuild* flag = place(special_build::kFlag);
    EXPECT_EQ(flag->getWidth(), 84);
    EXPECT_EQ(flag->getHeight(), 160);
    ASSERT_EQ(batch->getChildren().size(), 1U);
    // The order 3 passed by place() comes out as z-order 3000.
    EXPECT_EQ(batch->getChildren()[0]->getZOrder(), 3000);
    EXPECT_EQ(batch->getChildren()[0]->getPosition(), engine::Vec2(100, 200));
    // The state node sits at the middle of the object: 100 + 84 / 2 = 142 and 200 + 160 / 2 = 280.
    EXPECT_EQ(flag->getStateNode()->getPosition(), engine::Vec2(142, 280));
    flag->deleteBuildHandle();
    EXPECT_TRUE(batch->getChildren().empty());
    EXPECT_TRUE(layer->getChildren().empty());
}

TEST_F(SpecialTest, ALockedPieceTapTipsAndEndsWhite)
{
    // The piece asks for level 10 while the main building below stands at 5, so it stays locked.
    FunctionBuildingController::getInstance()->bigTileMap[9993].level = 10;
    building(400000, 5);
    // building() files its record under slot 1, key 400000001. The copy makes the same level
    // available under the key that ends in zeros.
    WorldData::shared()->buildings[400000000] = WorldData::shared()->buildings[400000001];
    MainCityOthBuild* piece = place(9993);
    EXPECT_FALSE(piece->isCanOpen());
    // Both notices are recorded so that the check on the names also proves that a locked piece
    // does not post msg_main_scence_savePos.
    controller_testing::PostRecorder posts({"guide_index_change", "msg_main_scence_savePos"});
    piece->onTouchEnded(nullptr, nullptr);
    EXPECT_FALSE(piece->canClick());
    // A second tap while the first runs is ignored.
    piece->onTouchEnded(nullptr, nullptr);
    run(0.15F);
    EXPECT_FALSE(piece->canClick());
    // The tap effect is still running at 0.15 seconds and over by 0.4, when the piece takes taps
    // again.
    run(0.25F);
    EXPECT_TRUE(piece->canClick());
    // Two taps were made but one notice arrived, which shows that the second was dropped.
    ASSERT_EQ(posts.names(), (std::vector<std::string>{"guide_index_change"}));
    auto* sprite = piece->getBatchSprites()->objectAt<engine::Node>(0);
    // The effect tints the picture, so it has to finish on plain white or the piece would stay
    // discoloured.
    EXPECT_EQ(sprite->getColor(), (engine::Color3B{255, 255, 255}));
}

TEST_F(SpecialTest, OnlyTheLandPiecesOpenTheirLand)
{
    building(400000, 5);
    WorldData::shared()->buildings[400000000] = WorldData::shared()->buildings[400000001];
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    struct Case {
        int id;
        bool opens;
    };
    for (const Case& c : {Case{9992, true}, Case{730003, false}}) {
        SCOPED_TRACE(c.id);
        // Level 1 is below the main building's 5 for both pieces, so the differing result comes
        // from the id and not from a lock.
        FunctionBuildingController::getInstance()->bigTileMap[c.id].level = 1;
        MainCityOthBuild* object = place(c.id);
        controller_testing::PostRecorder posts({"msg_main_scence_savePos"});
        object->onTouchEnded(nullptr, nullptr);
        run(0.15F);
        EXPECT_EQ(posts.names().size(), c.opens ? 1U : 0U);
        EXPECT_EQ(dynamic_cast<TileOpenWindow*>(popups->getCurrentPopupView()) != nullptr, c.opens);
        // The window and the map entry are removed so that the second case cannot find what the
        // first one left behind.
        popups->removeAllPopupView();
        FunctionBuildingController::getInstance()->bigTileMap.erase(c.id);
    }
}

TEST_F(SpecialTest, ThePortCountsDownToItsAward)
{
    // 90000 seconds are one day of 86400 plus 3600, shown as "1d 01:00:00". With 3600 left the day
    // part is dropped.
    PortMovementController::getInstance()->awardTime = static_cast<int32_t>(kNow + 90000);
    MainCityOthBuild* port = place(special_build::kPort);
    EXPECT_TRUE(port->getTopNode()->isVisible());
    EXPECT_EQ(port->getTitleLabel()->getString(), "1d 01:00:00");
    PortMovementController::getInstance()->awardTime = static_cast<int32_t>(kNow + 3600);
    // Called directly, so the label follows the changed award time without waiting for the
    // scheduled tick.
    port->doLeftTimeCheck(1);
    EXPECT_EQ(port->getTitleLabel()->getString(), "01:00:00");
    // CityRingTest::TearDown purges the tool, queue and building controllers but not this one, so
    // the award time is cleared here.
    PortMovementController::purgeMovementData();
}

TEST_F(SpecialTest, ThePortOffersItsAwardOnTimeAndClearsItWhenThereIsNone)
{
    PortMovementController* controller = PortMovementController::getInstance();
    controller->functionOnK4 = true;
    // An award time equal to the current time already counts as reached, while 0 further down
    // means that there is no award.
    controller->awardTime = static_cast<int32_t>(kNow);
    MainCityOthBuild* port = place(special_build::kPort);
    port->doLeftTimeCheck(1);
    EXPECT_FALSE(port->getTopNode()->isVisible());
    ASSERT_TRUE(port->getStateNode()->isVisible()) << "the award time has come: the reward button shows";
    EXPECT_FALSE(port->getStateNode()->getChildren().empty());

    // With no award left, the tick takes the shown reward button away.
    controller->awardTime = 0;
    port->doLeftTimeCheck(1);
    EXPECT_FALSE(port->getTopNode()->isVisible());
    EXPECT_FALSE(port->getStateNode()->isVisible());
    EXPECT_TRUE(port->getStateNode()->getChildren().empty());
    PortMovementController::purgeMovementData();
}

TEST_F(SpecialTest, TheEventHallsFirstTickStartsItsBubbleCycle)
{
    MainCityOthBuild* hall = place(special_build::kEventHall);
    EXPECT_DOUBLE_EQ(hall->getTickCount(), 1) << "the first tick turns the count of 121 over";
    EXPECT_FALSE(hall->getTopNode()->isVisible());
    // Just over one second, so exactly one repeat falls into the run.
    run(1.05F);
    EXPECT_DOUBLE_EQ(hall->getTickCount(), 2) << "the tick repeats every second";
    // With the bubble hidden the count climbs past 15 and starts again.
    for (int tick = 3; tick <= 16; ++tick) {
        hall->onShowTextAni(1);
        EXPECT_DOUBLE_EQ(hall->getTickCount(), tick);
    }
    // The count is tested before it is raised: 15 still goes to 16, and 16, being past 15, starts
    // over at 1.
    hall->onShowTextAni(1);
    EXPECT_DOUBLE_EQ(hall->getTickCount(), 1);
    EXPECT_FALSE(hall->getTopNode()->isVisible());
    const engine::Scale9Sprite* bubble = nullptr;
    for (engine::Node* child : hall->getTopNode()->getChildren()) {
        if (auto* slices = dynamic_cast<engine::Scale9Sprite*>(child)) {
            bubble = slices;
        }
    }
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(
        (std::array{bubble->getInsetLeft(), bubble->getInsetTop(), bubble->getInsetRight(), bubble->getInsetBottom()}),
        (std::array{5.F, 5.F, 10.F, 10.F}));
}

TEST_F(SpecialTest, TheMineShowsItsLockWithoutAnAccount)
{
    WorldData::shared()->edition = 1;
    MainCityOthBuild* mine = place(special_build::kMine);
    mine->doMineCheck(1);
    // The lock is attached to the state node while the gold node has no parent at all, so the
    // check is on parents rather than on visibility.
    EXPECT_EQ(mine->getLockSprite()->getParent(), mine->getStateNode());
    EXPECT_EQ(mine->getGoldNode()->getParent(), nullptr);
}

TEST_F(SpecialTest, TheSpecialRingOffersTheTavernOneButtonAndOthersNone)
{
    auto* ring = MainCityOthBuildBtnsWindow::create();
    ASSERT_NE(ring, nullptr);
    scene->addChild(ring);
    ring->doShowHandle(special_build::kTavern);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->getButtonKeys(), (std::vector<std::string>{"107050"}));
    EXPECT_TRUE(ring->getButtonNode(1)->isVisible());
    // A single button takes the middle place, the same spot that the middle one of three has in
    // the building ring.
    EXPECT_EQ(ring->getButtonNode(1)->getPosition(), engine::Vec2(0, -16));
    for (int n = 2; n <= 5; ++n) {
        EXPECT_FALSE(ring->getButtonNode(n)->isVisible()) << n;
    }
    // The tavern's caption stays on the layout's plate, which the ring leaves as it is.
    RVLabel* caption = nullptr;
    engine::Scale9Sprite* plate = nullptr;
    for (engine::Node* child : ring->getButtonNode(1)->getChildren()) {
        // Labels with an empty string are skipped, so the caption found is one that carries text.
        if (auto* label = dynamic_cast<RVLabel*>(child); label && !label->getString().empty()) {
            caption = label;
        }
        if (auto* panel = dynamic_cast<engine::Scale9Sprite*>(child)) {
            plate = panel;
        }
    }
    ASSERT_TRUE(caption && plate);
    EXPECT_FLOAT_EQ(plate->getContentSize().width, 100);
    EXPECT_GT(plate->getContentSize().width, caption->getContentSize().width);
    // This click hides the ring at once, with no time run in between, unlike doHideHandle below,
    // which is given half a second.
    ring->onClickFuncByIndex(3);
    EXPECT_FALSE(ring->isVisible());

    ring->doShowHandle(special_build::kLottery);
    // The tavern's key must not linger when the same ring is shown for another object.
    EXPECT_TRUE(ring->getButtonKeys().empty());
    EXPECT_FALSE(ring->getButtonNode(1)->isVisible());
    EXPECT_TRUE(ring->getToolNode()->isVisible());
    ring->doHideHandle();
    run(0.5F);
    EXPECT_FALSE(ring->isVisible());
}

} // namespace
