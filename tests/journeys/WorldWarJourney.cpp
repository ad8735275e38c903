// Relocation and the kingdoms in the running game on the sandbox: the dragged relocation popup follows the finger,
// is refused on a mine and moves the city onto free land; the kingdom list shows the sandbox's kingdoms around the
// player's own, and a tap on another kingdom chooses it and closes the list; at every screen size its title stands on
// its plate at the top's middle, clear of the HUD's power strip; the kingdom change closes itself.
#include "WorldWindowsJourney.h"

#include "Ext/GUI/RVLabel.h"
#include "controller/city/ToolNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/QuickPositioningController.h"
#include "controller/world/WorldNewManager.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "scene/world/ChangeServerPanel.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/MoveCityGhost.h"
#include "scene/world/MoveCityPopupNewView.h"
#include "scene/world/ServerListWindow.h"
#include "view/hud/UIMainScence.h"
#include "view/hud/UIMainScenceHelpers.h"

#include "engine/scene/Director.h"

#include "DceRegionLst.pb.h"
#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <string>

namespace journey {
namespace {

constexpr double kReplySeconds = 5;
constexpr double kPanelOpenSeconds = 0.5;

class WorldWarJourney : public WorldWindowsJourney {
protected:
    void SetUp() override { setUpAs("Wayfarer"); }

    /// Opens the relocation popup for a tapped tile with the map centred there, as the tile panel does.
    MoveCityPopupNewView* openRelocation(uint32_t index)
    {
        move_city::centreMapOn(WorldNewManager::getCityPosByCityIndex(index));
        MoveCityPopupNewView* popup = MoveCityPopupNewView::create(static_cast<int>(index), false);
        PopupWindowManager::getInstance()->addPopupView(popup, false, true, nullptr);
        return popup;
    }

    void confirm()
    {
        ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", 2));
        player().wait(kPanelOpenSeconds);
        ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
        player().wait(1);
    }
};

TEST_F(WorldWarJourney, TheDraggedCityMovesOntoFreeLandButNotOntoAMine)
{
    QuickPositioningController* search = QuickPositioningController::getInstance();
    search->findRes(1, 2);
    ASSERT_TRUE(player().runUntil([&] { return search->foundIndex > 0; }, kReplySeconds));
    const auto mine = static_cast<uint32_t>(search->foundIndex);
    const engine::Vec2 home = WorldNewManager::getInstance()->selfPoint;

    engine::RefPtr<MoveCityPopupNewView> popup = openRelocation(mine);
    ASSERT_TRUE(player().waitFor("MoveCityPopupNewView/moveButton", 2));
    const engine::Vec2 first = popup->getTargetPos();

    // Over the mine the sandbox refuses the move: the city stays, the popup has gone.
    ASSERT_TRUE(player().tap("MoveCityPopupNewView/moveButton"));
    confirm();
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::RelocateWithItem) == 1; }, kReplySeconds));
    EXPECT_EQ(server().last<DceWorldOpt>(WorldOp::RelocateWithItem)->gridid(),
              static_cast<int32_t>(WorldNewManager::getCityIndexByCityPos(first)));
    player().wait(1);
    EXPECT_EQ(WorldNewManager::getInstance()->selfPoint, home) << "a mine is no place for a city";
    EXPECT_FALSE(player().find("MoveCityPopupNewView"));
    while (player().waitFor("YesNoPanel/m_btnOk", 1)) {
        player().wait(kPanelOpenSeconds);
        ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
        player().wait(1);
    }

    // Three columns on, the land between the sandbox's mines is free, and the city goes there.
    const uint32_t free =
        WorldNewManager::getCityIndexByCityPos(WorldNewManager::getCityPosByCityIndex(mine) + engine::Vec2(3, 0));
    popup = openRelocation(free);
    ASSERT_TRUE(player().waitFor("MoveCityPopupNewView/moveButton", 2));
    const engine::Vec2 target = popup->getTargetPos();
    // The free relocation charm goes first.
    const ToolDataInfo* freeCharm = ToolNewManager::getInstance()->getToolInfoByIdHandle(200005);
    const int charm = freeCharm && freeCharm->getCNT() >= 1 ? 200005 : 200002;
    ASSERT_TRUE(player().tap("MoveCityPopupNewView/moveButton"));
    confirm();
    ASSERT_TRUE(player().runUntil([&] { return WorldNewManager::getInstance()->selfPoint == target; }, kReplySeconds));
    EXPECT_EQ(server().last<DceWorldOpt>(WorldOp::RelocateWithItem)->itemid(), charm);
    EXPECT_FALSE(player().find("MoveCityPopupNewView"));
}

TEST_F(WorldWarJourney, TheGhostCityFollowsTheFingerTileByTile)
{
    const engine::Vec2 home = WorldNewManager::getInstance()->selfPoint;
    engine::RefPtr<MoveCityPopupNewView> popup =
        openRelocation(WorldNewManager::getCityIndexByCityPos(home + engine::Vec2(8, 0)));
    ASSERT_TRUE(player().waitFor("MoveCityPopupNewView/moveButton", 2));
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float zoom = WorldNewManager::getInstance()->worldZoom;
    // One tile's step on the screen: half a tile across and half a row up, one column on and one row up.
    const engine::Vec2 step{128 * zoom, 72 * zoom};
    const engine::Vec2 middle{win.width / 2, win.height / 2 + 40};
    player().drag(middle - step, middle);
    player().wait(1);
    const engine::Vec2 snapped = popup->getTargetPos();
    player().drag(middle, middle + step);
    player().wait(1);
    EXPECT_EQ(popup->getTargetPos(), snapped + engine::Vec2(1, -1)) << "the ghost snaps to the tile under the finger";
    EXPECT_EQ(popup->getScrollStep(), engine::Vec2(0, 0)) << "away from the edges the map stays";
    EXPECT_TRUE(player().find("MoveCityPopupNewView")) << "a drag does not close the popup";
}

TEST_F(WorldWarJourney, TheCancelButtonAndATapOutsideCloseThePopup)
{
    const engine::Vec2 home = WorldNewManager::getInstance()->selfPoint;
    const uint32_t near = WorldNewManager::getCityIndexByCityPos(home + engine::Vec2(6, 0));
    openRelocation(near);
    ASSERT_TRUE(player().tap("MoveCityPopupNewView/cancelButton"));
    player().wait(1);
    EXPECT_FALSE(player().find("MoveCityPopupNewView"));

    openRelocation(near);
    ASSERT_TRUE(player().waitFor("MoveCityPopupNewView/moveButton", 2));
    player().tapAt({20, 20});
    player().wait(1);
    EXPECT_FALSE(player().find("MoveCityPopupNewView"));
    EXPECT_EQ(server().count<DceWorldOpt>(WorldOp::RelocateWithItem), 0);
}

TEST_F(WorldWarJourney, AnotherKingdomIsListedAndChosen)
{
    // The list closes with every other popup when a kingdom is chosen: hold it to read it afterwards.
    engine::RefPtr<ServerListWindow> list = ServerListWindow::create();
    list->setTag(ServerListWindow::kTag);
    PopupWindowManager::getInstance()->addPopupInView(list, true, false, false);
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceRegionLst>() >= 1; }, kReplySeconds));
    ASSERT_TRUE(player().runUntil([&] { return list->getDrawnCount() == 4; }, kReplySeconds));
    EXPECT_EQ(list->getMapSpan(), 6) << "four kingdoms need one block of slots";

    const int home = WorldData::shared()->playerInfo.serverId;
    int other = -1;
    for (const ServerListInfo& kingdom : WorldNewManager::getInstance()->serverList) {
        if (kingdom.id == home) {
            const std::string plate = kingdom.name + "#" + std::to_string(kingdom.id);
            EXPECT_NE(player().tree().dump().find(plate), std::string::npos) << "the home kingdom's name is in view";
        } else if (other == -1) {
            other = kingdom.id;
        }
    }
    ASSERT_NE(other, -1);
    const engine::Vec2 at = list->screenPointOfKingdom(other);
    ASSERT_TRUE(at.x > 0 && at.x < engine::Director::getInstance().getWinSize().width) << "neighbours are in view";
    player().tapAt(at);
    player().wait(1);
    EXPECT_EQ(list->getSelectedKingdom(), other);
    EXPECT_TRUE(player().find("ChangeServerPanel")) << "the switch to the chosen kingdom shows itself";
    player().wait(1.5);
    EXPECT_FALSE(player().find("ChangeServerPanel"));
    EXPECT_FALSE(player().find("ServerListWindow")) << "the list gives way to the chosen kingdom's map";
}

/// The kingdom list at the three screen sizes of the gallery.
class WorldWarSizesJourney : public WorldWarJourney, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        options.height = GetParam();
        WorldWarJourney::SetUp();
    }
};

TEST_P(WorldWarSizesJourney, TheKingdomListTitleStandsOnItsPlateAtTheTopsMiddleClearOfTheHud)
{
    engine::RefPtr<ServerListWindow> list = ServerListWindow::create();
    list->setTag(ServerListWindow::kTag);
    PopupWindowManager::getInstance()->addPopupInView(list, true, false, false);
    ASSERT_TRUE(player().waitFor("ServerListWindow", kReplySeconds));
    player().wait(kPanelOpenSeconds);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    ASSERT_EQ(win.height, static_cast<float>(GetParam()));

    const engine::Rect plate = screenBox(list->getTitlePlate());
    const engine::Rect title = screenBox(list->getTitleLabel());
    ASSERT_GT(title.size.width, 0);
    // The plate stands at the top's middle, whole on the screen.
    EXPECT_NEAR(plate.getMidX(), win.width / 2, 0.5);
    EXPECT_NEAR(plate.getMidY(), win.height - 40, 0.5);
    EXPECT_GE(plate.getMinX(), 0);
    EXPECT_LE(plate.getMaxX(), win.width);
    EXPECT_LE(plate.getMaxY(), win.height);
    // The title is on its plate, at its middle.
    EXPECT_GE(title.getMinX(), plate.getMinX()) << engine::toString(title);
    EXPECT_LE(title.getMaxX(), plate.getMaxX()) << engine::toString(title);
    EXPECT_NEAR(title.getMidX(), plate.getMidX(), 0.5);
    EXPECT_NEAR(title.getMidY(), plate.getMidY(), 0.5);

    // The page's HUD mode keeps the power strip over the map's top edge, beside the plate.
    UIMainScence* hud = UIMainScence::getInstance();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud::isShownInTree(hud->m_powerAndBgNode));
    const engine::Rect strip = childrenScreenBox(hud->m_powerAndBgNode);
    ASSERT_GT(strip.size.width, 0);
    EXPECT_FALSE(plate.intersectsRect(strip)) << engine::toString(plate) << " " << engine::toString(strip);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, WorldWarSizesJourney, testing::Values(852, 1136, 1386));

TEST_F(WorldWarJourney, TheKingdomChangeClosesItself)
{
    WorldNewManager::getInstance()->getServerListHandle();
    ASSERT_TRUE(
        player().runUntil([] { return WorldNewManager::getInstance()->serverList.size() == 4; }, kReplySeconds));
    const int other = WorldNewManager::getInstance()->serverList.back().id;
    PopupWindowManager::getInstance()->addPopupView(ChangeServerPanel::create(other), false, true, nullptr);
    ASSERT_TRUE(player().waitFor("ChangeServerPanel", 1));
    player().wait(2.5);
    EXPECT_FALSE(player().find("ChangeServerPanel"));
    EXPECT_EQ(ChangeServerPanel::create(99999), nullptr) << "an unknown kingdom has no panel";
}

} // namespace
} // namespace journey
