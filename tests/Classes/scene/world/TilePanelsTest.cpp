// The tile panels of the world map: the button slots of the panel base, its refresh, the empty land's rows by the
// player's situation, the scout panel's cost, and the destroyed city's reply without a place.
#include "../../view/popup/PopupFixture.h"

#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "scene/world/BlankTilePanel.h"
#include "scene/world/CityCrashView.h"
#include "scene/world/NewBaseTileInfo.h"
#include "scene/world/ScoutPanel.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace testing_popup {
namespace {

constexpr const char* kPanelLayout = R"(<layout size="0 0">
  <RVLabel name="m_title" at="0 160"/><RVLabel name="m_tilePoint" at="0 140"/>
  <node name="m_addNode" at="90 150" size="0 0"><button name="m_addBtn" size="44 44"/></node>
  <node name="m_node1" size="0 0"><node name="m_btnNode1" size="0 0"/><RVLabel name="m_nameText1"/></node>
  <node name="m_node2" size="0 0"><node name="m_btnNode2" size="0 0"/><RVLabel name="m_nameText2"/></node>
  <node name="m_node3" size="0 0"><node name="m_btnNode3" size="0 0"/><RVLabel name="m_nameText3"/></node>
  <node name="m_node4" size="0 0"><node name="m_btnNode4" size="0 0"/><RVLabel name="m_nameText4"/></node>
  <node name="m_node5" size="0 0"><node name="m_btnNode5" size="0 0"/><RVLabel name="m_nameText5"/></node>
  <node name="m_node6" size="0 0"><node name="m_btnNode6" size="0 0"/><RVLabel name="m_nameText6"/></node>
</layout>)";

class TilePanelsTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        writeLayout("WorldTilePopUpSmall", kPanelLayout);
        writeLayout("WorldTileWindow", kPanelLayout);
        PlayerDataInfo& player = WorldData::shared()->playerInfo;
        player.serverId = 7;
        player.viewServerId = 7;
        player.setAllianceRank(0);
    }

    static WorldCityInfo land(const std::string& terrain)
    {
        WorldCityInfo tile;
        tile.cityIndex = 300 + 41 * 1501;
        tile.terrainType = terrain;
        return tile;
    }
};

TEST_F(TilePanelsTest, SlotsOutsideOneToSixAreIgnored)
{
    BlankTilePanel* panel = BlankTilePanel::create(land("space"));
    ASSERT_NE(panel, nullptr);
    for (unsigned bad : {0U, 7U}) {
        panel->setButtonState(bad, TILE_BTN_STATE::kScout);
        EXPECT_EQ(panel->getButtonState(bad), TILE_BTN_STATE::kNone);
        EXPECT_EQ(panel->getButton(bad), nullptr);
    }
    EXPECT_EQ(NewBaseTileInfo::getButtonPic(TILE_BTN_STATE::kAllianceWar), "gridFunBuildIcon11.png");
    EXPECT_EQ(NewBaseTileInfo::getButtonPic(TILE_BTN_STATE::kAppoint), "icon_appoint.png");
    EXPECT_EQ(NewBaseTileInfo::getButtonPic(TILE_BTN_STATE::kScout), "gridFunBuildIcon3.png");
}

TEST_F(TilePanelsTest, ARefreshReplacesTheButtonsInsteadOfStackingThem)
{
    BlankTilePanel* panel = BlankTilePanel::create(land("space"));
    ASSERT_NE(panel, nullptr);
    panel->setButtonCount(0, false);
    panel->setButtonCount(0, false);
    EXPECT_EQ(panel->getButtonCount(), 6U);
    EXPECT_EQ(panel->getButtonState(4), TILE_BTN_STATE::kNone) << "earlier states are gone";
    EXPECT_EQ(panel->getBtnNode(1)->getChildrenCount(), 1U) << "one button in each slot";
}

TEST_F(TilePanelsTest, TheEmptyLandRowFollowsThePlayersSituation)
{
    struct Case {
        int rank;
        bool home;
        std::vector<std::pair<unsigned, int>> slots;
    };
    const Case cases[] = {
        {0, true, {{4, TILE_BTN_STATE::kOccupy}, {5, TILE_BTN_STATE::kMoveCity}, {1, TILE_BTN_STATE::kNone}}},
        {3, true,
         {{3, TILE_BTN_STATE::kOccupy}, {2, TILE_BTN_STATE::kMoveCity}, {1, TILE_BTN_STATE::kInviteMove}}},
        {5, false, {{1, TILE_BTN_STATE::kMoveCity}, {3, TILE_BTN_STATE::kNone}}},
    };
    for (const Case& c : cases) {
        PlayerDataInfo& player = WorldData::shared()->playerInfo;
        player.setAllianceRank(c.rank);
        player.viewServerId = c.home ? player.serverId : player.serverId + 1;
        BlankTilePanel* panel = BlankTilePanel::create(land("space"));
        ASSERT_NE(panel, nullptr);
        for (const auto& [slot, state] : c.slots) {
            EXPECT_EQ(panel->getButtonState(slot), state) << "rank " << c.rank << " slot " << slot;
        }
    }
}

TEST_F(TilePanelsTest, LandWithoutATerrainTypeCannotBeOccupied)
{
    for (const char* terrain : {"stop", "neutrally", ""}) {
        EXPECT_FALSE(BlankTilePanel::create(land(terrain))->judgeCanOccupy()) << terrain;
    }
    EXPECT_TRUE(BlankTilePanel::create(land("space"))->judgeCanOccupy());
}

TEST_F(TilePanelsTest, TheScoutsDoNotLeaveBeforeTheirCostIsKnown)
{
    writeLayout("ScoutInfoNew", R"(<layout><node name="m_touchNode" size="100 100"/>
  <button name="m_btnScout" size="100 50" on="onClickButtonScout"/></layout>)");
    WorldData::shared()->resources.silver = 500;
    engine::RefPtr<ScoutPanel> panel = ScoutPanel::create(land("space"));
    ASSERT_NE(panel.get(), nullptr);
    scene->addChild(panel.get());
    panel->onScoutClick(nullptr, engine::ControlEvent{});
    EXPECT_EQ(WorldData::shared()->resources.silver, 500) << "no unset cost is charged";
    EXPECT_FALSE(panel->costKnown());
}

TEST_F(TilePanelsTest, ARebuildReplyWithoutAPlaceKeepsTheNotice)
{
    writeLayout("TownCrashWindow", R"(<layout><button name="m_buttonRebuild" size="100 50"/></layout>)");
    engine::RefPtr<CityCrashView> view = CityCrashView::create();
    scene->addChild(view.get());
    WorldNewManager::getInstance()->selfPoint = {500, 700};
    view->onRebuildCallback(engine::Dictionary::create());
    EXPECT_EQ(view->getParent(), scene) << "the view stays for another try";
    EXPECT_EQ(WorldNewManager::getInstance()->selfPoint.x, 500);
}

} // namespace
} // namespace testing_popup
