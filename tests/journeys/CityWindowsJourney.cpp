// The city windows by real taps in the veteran's city: a building is moved to an open tile with the move item, a
// tap outside the move window takes back the target, the keep's ring opens its production page, and the HUD's
// queue panel lists the build queues and folds on a tap outside.
#include "journeys/CityTaps.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ToolNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCityBuildBtnsWindow.h"
#include "scene/cropscene/MainCityScene.h"
#include "view/popup/building/MoveBuildWindow.h"
#include "view/popup/city/MainCityWindow.h"
#include "view/popup/queue/MainUIQueueWindow.h"

#include "DceBaseModify.pb.h"
#include "RequestOperations.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNumberText.h"

#include "engine/scene/Director.h"
#include "engine/widgets/ScrollView.h"

#include <filesystem>
#include <optional>
#include <string>

namespace journey {
namespace {

/// The veteran's lumber yard on outer tile 103, an open outer tile with nothing on it, and the keep.
constexpr int kLumberYard = 413000103;
// A building's key ends in its tile: 413000103 is building 413000 on tile 103.
constexpr int kYardTile = 103;
constexpr int kEmptyTile = 109;
constexpr int kKeep = 400000000;
/// The move item's price in the item table.
constexpr int kMovePrice = 100;

class CityWindowsJourney : public CityTapsJourney {
protected:
    CityWindowsJourney() : CityTapsJourney("veteran", "Mason") {}

    /// Taps a building and lets its reaction start.
    void tapSlot(MainCityBuild* build)
    {
        // This tapSlot hides the base's, so the qualified name keeps the call from recursing
        // without end. The base's is not virtual: tapRingButton still calls it directly, without
        // the extra second.
        CityTapsJourney::tapSlot(build);
        player().wait(1);
    }

    /// Enters the move mode as the building window's move action does, and picks the yard and the open tile.
    MoveBuildWindow* pickYardAndTile()
    {
        // The mode must be on before the first tap, so that the taps count as picks: first the
        // building to move, then its target.
        FunctionBuildingController::getInstance()->startMoveBuilding();
        MainCityScene* city = MainCityScene::current();
        tapSlot(city->getBuildMap().at(kLumberYard));
        // The open tile is looked up by its slot, since no building key names it; it still has a
        // MainCityBuild that can be tapped.
        tapSlot(city->getSlotBuild(kEmptyTile));
        // A fatal ASSERT cannot stand in a method that returns a value. If the window never comes,
        // the cast below gives null and the caller's ASSERT_NE ends the test.
        EXPECT_TRUE(player().waitFor("MoveBuildWindow/m_okBtn", kWindowSeconds));
        return dynamic_cast<MoveBuildWindow*>(player().find("MoveBuildWindow"));
    }
};

TEST_F(CityWindowsJourney, ABuildingIsMovedToAnOpenTileWithTheMoveItem)
{
    enterCity();
    ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(MoveBuildWindow::kMoveItem);
    // Read before the move, because the same item object is read again after the reply and must
    // then hold one less.
    const int held = item->getCNT();
    ASSERT_GE(held, 1) << "the veteran holds move items";
    const int goldBefore = WorldData::shared()->playerInfo.gold;
    MoveBuildWindow* window = pickYardAndTile();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getGoldPrice(), 0) << "the held item pays";
    auto* count = dynamic_cast<RVLabel*>(player().find("MoveBuildWindow/m_toolCntLabel"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "X 1");
    // The label must not be found while an item pays. In the test without items the same path does
    // find the price.
    EXPECT_EQ(player().find("MoveBuildWindow/m_inBtnGoldNum"), nullptr) << "the gold group is hidden";
    shot("move-item");

    ASSERT_TRUE(player().tap("MoveBuildWindow/m_okBtn"));
    // A request counted on the server says nothing yet about the client, so the moved building is
    // waited for separately below.
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::Move) == 1; }, kReplySeconds));
    const std::optional<DceBaseModify> sent = server().last<DceBaseModify>(BaseOp::Move);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->bldid(), kLumberYard);
    EXPECT_EQ(sent->pos(), kEmptyTile);
    EXPECT_EQ(sent->gold(), 0);
    EXPECT_EQ(sent->itemid(), MoveBuildWindow::kMoveItem);
    EXPECT_EQ(player().find("MoveBuildWindow"), nullptr) << "confirming closes the window";

    // The key holds the tile, so the move gives the yard a new one: 413000103 becomes 413000109.
    // The new key is waited for first, and only then must the old one be gone.
    const int moved = FunctionBuildingController::getBuildingKey(413000, kEmptyTile);
    ASSERT_TRUE(player().runUntil(
        [&] { return FunctionBuildingController::getInstance()->getFuncBuildingById(moved) != nullptr; },
        kReplySeconds));
    EXPECT_EQ(FunctionBuildingController::getInstance()->getFuncBuildingById(kLumberYard), nullptr);
    EXPECT_EQ(item->getCNT(), held - 1) << "one item is used";
    EXPECT_EQ(WorldData::shared()->playerInfo.gold, goldBefore);
    EXPECT_FALSE(FunctionBuildingController::getInstance()->moveMode) << "the move mode ends with the reply";
    EXPECT_NE(MainCityScene::current()->getSlotBuild(kEmptyTile), nullptr);
    player().wait(2);
    shot("moved");
}

TEST_F(CityWindowsJourney, ABuildingMovedOntoTheSlotOfADepotIsDrawnOnThatSlot)
{
    // The depot's slot batch stands on its slot; the forge that takes the slot in a swap draws from the origin.
    constexpr int kDepot = 404000010;
    constexpr int kDepotTile = 10;
    constexpr int kForge = 429000013;
    constexpr int kForgeTile = 13;
    enterCity();
    MainCityScene* city = MainCityScene::current();
    auto* controller = FunctionBuildingController::getInstance();
    controller->startMoveBuilding();
    tapSlot(city->getBuildMap().at(kDepot));
    // The second pick is a standing building instead of an open tile, so the two change places:
    // the forge goes from tile 13 to 10, the depot from 10 to 13.
    tapSlot(city->getBuildMap().at(kForge));
    ASSERT_TRUE(player().waitFor("MoveBuildWindow/m_okBtn", kWindowSeconds));
    ASSERT_TRUE(player().tap("MoveBuildWindow/m_okBtn"));
    const int forgeMoved = FunctionBuildingController::getBuildingKey(429000, kDepotTile);
    // The scene's map is watched here, not the controller's records, because the checks below need
    // the forge's node and its sprites.
    ASSERT_TRUE(player().runUntil([&] { return city->getBuildMap().count(forgeMoved) == 1; }, kReplySeconds));

    MainCityBuild* forge = city->getBuildMap().at(forgeMoved);
    ASSERT_EQ(forge, city->getSlotBuild(kDepotTile));
    // The sprites that the forge lifted into the slot's batch stand on the slot, in the batch's parent's space.
    ASSERT_FALSE(forge->getBatchSprites().empty());
    engine::Sprite* sprite = forge->getBatchSprites().front();
    engine::Node* batch = sprite->getParent();
    ASSERT_NE(batch, nullptr);
    // An offset left over from the depot would be added to the forge's own. With the slot at (300,
    // 200), say, and a sprite at (310, 220), a batch still standing on the slot would draw it at
    // (610, 420).
    EXPECT_EQ(batch->getPosition(), engine::Vec2(0, 0)) << "the slot's batch is back at the origin";
    engine::Node* anchor = city->getSlotNode(kDepotTile);
    // The sprite's position counts from its batch, the anchor's from the anchor's parent. The way
    // through world space brings both into that parent's space, so the camera's place does not
    // matter.
    const engine::Vec2 drawnAt =
        anchor->getParent()->convertToNodeSpace(batch->convertToWorldSpace(sprite->getPosition()));
    // The slot's box starts at the anchor and is as large as the building: an anchor at x 300 and
    // a width of 150 allow x from 300 to 450.
    EXPECT_GE(drawnAt.x, anchor->getPositionX());
    EXPECT_LE(drawnAt.x, anchor->getPositionX() + static_cast<float>(forge->getWidth()));
    EXPECT_GE(drawnAt.y, anchor->getPositionY());
    EXPECT_LE(drawnAt.y, anchor->getPositionY() + static_cast<float>(forge->getHeight()));
    // The other half of the swap: the depot stands on the forge's old tile under its new key,
    // 404000013.
    EXPECT_EQ(city->getSlotBuild(kForgeTile),
              city->getBuildMap().at(FunctionBuildingController::getBuildingKey(404000, kForgeTile)));
    player().wait(2);
    shot("swapped");
}

TEST_F(CityWindowsJourney, ATapOutsideTheMoveWindowTakesBackTheTargetAndTooLittleGoldSendsNothing)
{
    enterCity();
    ASSERT_NE(pickYardAndTile(), nullptr);
    player().tapAt(engine::Vec2(20, 20));
    ASSERT_TRUE(player().runUntil([&] { return player().find("MoveBuildWindow") == nullptr; }, kWindowSeconds));
    auto* controller = FunctionBuildingController::getInstance();
    // The selection holds tiles, not keys: 103 remains of the yard, and the target 109 is gone.
    EXPECT_EQ(controller->moveSelection, std::vector<int>{kYardTile}) << "the building stays picked";

    // Another target, now without the item and one gold short of its price.
    ToolNewManager::getInstance()->getToolInfoByIdHandle(MoveBuildWindow::kMoveItem)->count = 0;
    // Item count and gold change in the client's model only, while the server's world keeps its
    // own values. Both are set before the tile is tapped, so that the window opens with them.
    WorldData::shared()->playerInfo.gold = kMovePrice - 1;
    // Only the target is picked again, because the yard is still in the selection.
    tapSlot(MainCityScene::current()->getSlotBuild(kEmptyTile));
    ASSERT_TRUE(player().waitFor("MoveBuildWindow/m_okBtn", kWindowSeconds));
    auto* price = dynamic_cast<RVLabel*>(player().find("MoveBuildWindow/m_inBtnGoldNum"));
    ASSERT_NE(price, nullptr);
    // The colour has a name because the commas of a braced value inside EXPECT_EQ would split the
    // macro's arguments.
    const engine::Color3B red{255, 0, 0};
    EXPECT_EQ(price->getString(), std::to_string(kMovePrice));
    EXPECT_EQ(price->getColor(), red);
    shot("move-gold-short");
    ASSERT_TRUE(player().tap("MoveBuildWindow/m_okBtn"));
    // There is no event to wait for when nothing should happen, so a fixed second gives an
    // unwanted request the time to arrive.
    player().wait(1);
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::Move), 0U);
    EXPECT_FALSE(controller->moveMode) << "the HUD leaves the move mode";
    EXPECT_NE(player().find("MoveBuildWindow"), nullptr) << "the window itself stays";
}

TEST_F(CityWindowsJourney, TheKeepsRingOpensItsProductionPage)
{
    enterCity();
    MainCityScene* city = MainCityScene::current();
    tapSlot(city->getBuildMap().at(kKeep));
    MainCityBuildBtnsWindow* ring = city->getBuildBtnsWin();
    // The city has one ring for its buildings, so an open ring is not enough: its key must also be
    // the keep's.
    ASSERT_TRUE(player().runUntil([&] { return ring->isOpened() && ring->getBuildKey() == kKeep; }, kWindowSeconds));
    ASSERT_TRUE(player().tap("MainCityBuildBtnsWindow/m_btn3"));
    ASSERT_TRUE(player().waitFor("MainCityWindow/m_infoTTF", kWindowSeconds));
    auto* window = dynamic_cast<MainCityWindow*>(player().find("MainCityWindow"));
    ASSERT_NE(window, nullptr);
    player().wait(1);
    const auto* buildings = FunctionBuildingController::getInstance();
    // Food's line sums its base output and its bonuses, so it is never below the base.
    RVLabel* food = window->summaryLine(city_resource::kFood);
    ASSERT_NE(food, nullptr);
    // The base output only has to appear somewhere in the line, formatted as the game writes it;
    // the bonuses may stand beside it.
    EXPECT_NE(food->getString().find(RV_CMD_ITOA(static_cast<int>(buildings->foodPerHour))), std::string::npos)
        << food->getString();
    ASSERT_NE(window->getScrollView(), nullptr);
    EXPECT_EQ(window->getScrollView()->getContainer()->getChildren().size(), 4U) << "a row for each resource";
    shot("keep-production");
}

TEST_F(CityWindowsJourney, TheQueuePanelListsTheBuildQueuesAndFoldsOnATapOutside)
{
    enterCity();
    ASSERT_TRUE(player().tap("MainUIQueueWindow/m_jianzaoBtn"));
    // The first cell shows that the list is filled; the rows are counted only after that.
    ASSERT_TRUE(player().runUntil([&] { return player().find("MainUIQueueWindowCell") != nullptr; }, kWindowSeconds));
    auto* panel = dynamic_cast<MainUIQueueWindow*>(player().find("MainUIQueueWindow"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isExpanded());
    EXPECT_EQ(panel->getShowType(), kShowBuild);
    EXPECT_GE(panel->rows().size(), 2U) << "the base queue and the VIP queue are always listed";
    player().wait(1);
    shot("queue-build");

    // Another tab tapped while the panel is open changes the list and does not fold it. The rows
    // are counted without a wait, so they must be the new ones once the tap returns.
    ASSERT_TRUE(player().tap("MainUIQueueWindow/m_qiangbingBtn"));
    EXPECT_EQ(panel->rows().size(), 5U) << "four barracks and the traps";
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    // A point near the right edge at half height, clear of the panel; the second after it leaves
    // time to fold.
    player().tapAt(engine::Vec2(screen.width - 40, screen.height / 2));
    player().wait(1);
    EXPECT_FALSE(panel->isExpanded());
    EXPECT_TRUE(panel->rows().empty());
}

} // namespace
} // namespace journey
