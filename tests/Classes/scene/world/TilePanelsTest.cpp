// The tile panels of the world map: the button slots of the panel base, its refresh, the empty land's rows by the
// player's situation, the scout panel's cost, the destroyed city's reply without a place, and the row of text buttons
// of the tile windows' base.
#include "../../view/popup/RequestFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "scene/world/BlankTilePanel.h"
#include "scene/world/CityCrashView.h"
#include "scene/world/CityTilePanel.h"
#include "scene/world/NewBaseTileInfo.h"
#include "scene/world/ResourceTileInfoWindow.h"
#include "scene/world/ResourceTilePanel.h"
#include "scene/world/ScoutPanel.h"
#include "scene/world/TileBasePanel.h"
#include "scene/world/TroopInformationWindow.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "DceWorldOpt.pb.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"

#include <ostream>
#include <string_view>
#include <tuple>
#include <vector>

namespace testing_popup {
namespace {

// Gives each of the six slots its own m_node, m_btnNode and m_nameText, because the tests read
// buttons through getBtnNode(n) and compare all six states. The m_title and m_tilePoint labels are
// looked up by these names later, so renaming one here makes findNamed return null in those tests.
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

class TilePanelsTest : public RequestTest {
protected:
    // Puts each test on the player's own kingdom, with viewServerId equal to serverId, and outside
    // any alliance rank. Tests that need a foreign kingdom set viewServerId to serverId + 1, which
    // is 8 here and turns up as "K:8" in the city panel's point label. The shared WorldData
    // outlives a single panel, so these fields are written again before each test.
    void SetUp() override
    {
        RequestTest::SetUp();
        writeLayout("WorldTilePopUpSmall", kPanelLayout);
        writeLayout("WorldTileWindow", kPanelLayout);
        PlayerDataInfo& player = WorldData::shared()->playerInfo;
        player.serverId = 7;
        player.viewServerId = 7;
        player.setAllianceRank(0);
    }

    /// The texts of the floating hints on screen, oldest first.
    std::vector<std::string> hints()
    {
        // Reads the children of the hint level in their stored order and skips nodes of other
        // types. A hint without a content label still adds an empty string, so the list keeps one
        // entry per hint and back() stays the newest one.
        std::vector<std::string> texts;
        for (engine::Node* child : level(scene_level::kHint)->getChildren()) {
            if (auto* hint = dynamic_cast<CommonFlyingHint*>(child)) {
                texts.push_back(hint->getContentText() ? hint->getContentText()->getString() : "");
            }
        }
        return texts;
    }

    // Builds a bare tile whose index packs the point as x + y * 1501: 300 + 41 * 1501 = 61841
    // stands for X 300, Y 41. The terrain string is the one input that the empty land tests vary.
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
    // Each slot holds a state of its own, so that a write to the wrong one shows.
    for (unsigned n = 1; n <= 6; ++n) {
        panel->setButtonState(n, TILE_BTN_STATE::kNone);
    }
    panel->setButtonState(2, TILE_BTN_STATE::kOccupy);
    panel->setButtonState(6, TILE_BTN_STATE::kMoveCity);
    // Position 0 of this list is slot 1, so the entry at index n - 1 belongs to slot n. Slots 2
    // and 6 hold different states, so a write that lands one slot too low or too high changes the
    // comparison.
    const std::vector<int> expected = {TILE_BTN_STATE::kNone, TILE_BTN_STATE::kOccupy, TILE_BTN_STATE::kNone,
                                       TILE_BTN_STATE::kNone, TILE_BTN_STATE::kNone,   TILE_BTN_STATE::kMoveCity};
    // Captures the panel pointer and reads the slots anew at each call, so the same lambda gives
    // the picture before and after each bad write.
    const auto states = [panel] {
        std::vector<int> all;
        for (unsigned n = 1; n <= 6; ++n) {
            all.push_back(panel->getButtonState(n));
        }
        return all;
    };
    ASSERT_EQ(states(), expected);
    // 0 and 7 are the nearest numbers on either side of the valid range. Reading such a slot
    // yields kNone, the same answer as for an unused slot, so a caller that must tell the two
    // apart has the null button to go by.
    for (unsigned bad : {0U, 7U}) {
        panel->setButtonState(bad, TILE_BTN_STATE::kScout);
        EXPECT_EQ(panel->getButtonState(bad), TILE_BTN_STATE::kNone);
        EXPECT_EQ(panel->getButton(bad), nullptr);
        EXPECT_EQ(states(), expected) << "slot " << bad << " wrote into a real slot";
    }
    // The picture lookup is static and depends on the state alone, so it needs no panel and no
    // slot.
    EXPECT_EQ(NewBaseTileInfo::getButtonPic(TILE_BTN_STATE::kAllianceWar), "gridFunBuildIcon11.png");
    EXPECT_EQ(NewBaseTileInfo::getButtonPic(TILE_BTN_STATE::kAppoint), "icon_appoint.png");
    EXPECT_EQ(NewBaseTileInfo::getButtonPic(TILE_BTN_STATE::kScout), "gridFunBuildIcon3.png");
}

TEST_F(TilePanelsTest, ARefreshReplacesTheButtonsInsteadOfStackingThem)
{
    BlankTilePanel* panel = BlankTilePanel::create(land("space"));
    ASSERT_NE(panel, nullptr);
    // The second call is the one that matters: buttons left over from the first would show as a
    // second child in the slot. The panel still reports six slots although 0 is passed in.
    panel->setButtonCount(0, false);
    panel->setButtonCount(0, false);
    EXPECT_EQ(panel->getButtonCount(), 6U);
    // Slot 4 is a telling choice: with rank 0 at home, creation puts kOccupy there, so kNone
    // proves that the refresh cleared it.
    EXPECT_EQ(panel->getButtonState(4), TILE_BTN_STATE::kNone) << "earlier states are gone";
    EXPECT_EQ(panel->getBtnNode(1)->getChildrenCount(), 1U) << "one button in each slot";
}

TEST_F(TilePanelsTest, TheEmptyLandRowFollowsThePlayersSituation)
{
    // Lists just the slots that a case wants checked, as pairs of slot number and state. Slots
    // left out of a case are not compared.
    struct Case {
        int rank;
        bool home;
        std::vector<std::pair<unsigned, int>> slots;
    };
    // Without a rank the two buttons sit in slots 4 and 5. Rank 3 adds the invitation in slot 1
    // and moves the others to slots 3 and 2. Abroad the move takes slot 1 and no occupation is
    // offered in slot 3, even at rank 5, so the kingdom outweighs the rank.
    const Case cases[] = {
        {0, true, {{4, TILE_BTN_STATE::kOccupy}, {5, TILE_BTN_STATE::kMoveCity}, {1, TILE_BTN_STATE::kNone}}},
        {3, true, {{3, TILE_BTN_STATE::kOccupy}, {2, TILE_BTN_STATE::kMoveCity}, {1, TILE_BTN_STATE::kInviteMove}}},
        {5, false, {{1, TILE_BTN_STATE::kMoveCity}, {3, TILE_BTN_STATE::kNone}}},
    };
    for (const Case& c : cases) {
        PlayerDataInfo& player = WorldData::shared()->playerInfo;
        // Rank and viewed kingdom are set before create, because the row is chosen while the panel
        // is being built and this test does not refresh it afterwards.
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
    // Two named terrains and an empty one are refused, while "space" is accepted below. The empty
    // string checks that a tile with no terrain at all counts as refused and does not fall through
    // to the permitted kind.
    for (const char* terrain : {"stop", "neutrally", ""}) {
        EXPECT_FALSE(BlankTilePanel::create(land(terrain))->judgeCanOccupy()) << terrain;
    }
    EXPECT_TRUE(BlankTilePanel::create(land("space"))->judgeCanOccupy());
}

TEST_F(TilePanelsTest, ARefusedMoveOrOccupationSaysWhyAndOpensNothing)
{
    // The refusals are told apart by their text, so the strings are written first and then loaded.
    // Loading must come before the first click, since the panels look the messages up by their
    // number at that point.
    writeFile("regional/language_en.ini", "200240=Closed to new lords.\n200192=Too strong to move abroad.\n"
                                          "230604=Leave your alliance first.\n200174=This land cannot be held.\n");
    RegionalController::shared()->loadLanguageINI();
    writeConfirmLayout();
    writeLayout("HintTextWindow", R"(<layout><node size="0 0">
  <RVLabel name="m_titleText" at="0 26" anchor="0.5"/>
  <RVLabel name="m_contentText" at="0 5" anchor="0.5"/>
</node></layout>)");
    struct Case {
        const char* area; // the size of the area closed to new players; empty closes the whole map
        int keepLevel;
        bool home;
        const char* alliance;
        const char* refusal;
    };
    // The table fixes the order of the checks. A closed map is reported first, at home and abroad.
    // With an area given, level 7 is refused abroad with or without an alliance, and the alliance
    // is named once the level has passed at 6. Swapping the level and alliance checks would break
    // the fourth case, where both reasons apply.
    const Case cases[] = {
        {"", 6, true, "", "Closed to new lords."},
        {"", 6, false, "", "Closed to new lords."},
        {"10;10", 7, false, "", "Too strong to move abroad."},
        {"10;10", 7, false, "100001", "Too strong to move abroad."},
        {"10;10", 6, false, "100001", "Leave your alliance first."},
    };
    WorldData* world = WorldData::shared();
    PlayerDataInfo& player = world->playerInfo;
    for (const Case& c : cases) {
        // These values live in the shared world data, so each case sets every input it depends on
        // and inherits none from the case before.
        world->worldConfig.worldCityText = c.area;
        world->buildings[400000000].level = c.keepLevel;
        player.viewServerId = c.home ? player.serverId : player.serverId + 1;
        player.setAllianceId(c.alliance);
        BlankTilePanel* panel = BlankTilePanel::create(land("space"));
        ASSERT_NE(panel, nullptr);
        // The handler is called directly with a null sender, so it has to work from the panel's
        // own tile and the player data and not from the button that was pressed.
        panel->onClickMoveCtiy(nullptr, engine::ControlEvent{});
        // The refusals take two routes: a closed map opens a YesNoPanel, while the level and
        // alliance refusals float by as hints. The test therefore has to look in a different place
        // for each.
        if (c.refusal == std::string("Closed to new lords.")) {
            auto* told = dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView());
            ASSERT_NE(told, nullptr) << c.keepLevel << " " << c.home;
            EXPECT_EQ(told->getMessageLabel()->getString(), c.refusal);
            // The notice is taken down before the next case, since the later cases check that no
            // popup is open and a leftover one would make them fail.
            popups().removeAllPopupView();
        } else {
            ASSERT_FALSE(hints().empty());
            // Hints of earlier cases can still be on screen, so the newest one is compared and not
            // the whole list.
            EXPECT_EQ(hints().back(), c.refusal) << c.keepLevel << " " << c.alliance;
            EXPECT_FALSE(popups().hasPopView()) << "no relocation window opens";
        }
    }

    // Occupation is refused by the terrain, so the click must end in a hint and leave deployFlag
    // unset. The flag is how a march window is requested from the world manager.
    BlankTilePanel* stop = BlankTilePanel::create(land("stop"));
    ASSERT_NE(stop, nullptr);
    stop->onClickOccupyHandle(nullptr, engine::ControlEvent{});
    EXPECT_EQ(hints().back(), "This land cannot be held.");
    EXPECT_FALSE(WorldNewManager::getInstance()->deployFlag) << "no march window is asked for";
    // Buildings and alliance belong to the shared data and would otherwise carry a level and a
    // membership into whatever uses it next.
    world->buildings.clear();
    player.setAllianceId("");
}

TEST_F(TilePanelsTest, TheScoutsDoNotLeaveBeforeTheirCostIsKnown)
{
    writeLayout("ScoutInfoNew", R"(<layout><node name="m_touchNode" size="100 100"/>
  <button name="m_btnScout" size="100 50" on="onClickButtonScout"/></layout>)");
    WorldData::shared()->resources.silver = 500;
    engine::RefPtr<ScoutPanel> panel = ScoutPanel::create(land("space"));
    ASSERT_NE(panel.get(), nullptr);
    // The scene becomes the parent so that getParent() later tells whether the panel is still
    // open.
    scene->addChild(panel.get());
    // Counts requests of type SendMarch and passes over other world requests, so a request for
    // details is not mistaken for departing scouts. It looks at the whole sent list each time, so
    // the counts are totals and not differences.
    const auto marches = [] {
        int count = 0;
        for (const DceWorldOpt& request : sent<DceWorldOpt>()) {
            count += request.type() == WorldOp::SendMarch ? 1 : 0;
        }
        return count;
    };
    // First click, before any reply: silver, marches and parent are all checked, because charging,
    // sending and closing are separate effects and each has to be held back.
    panel->onScoutClick(nullptr, engine::ControlEvent{});
    EXPECT_EQ(WorldData::shared()->resources.silver, 500) << "no unset cost is charged";
    EXPECT_EQ(marches(), 0) << "no scouts leave";
    EXPECT_EQ(panel->getParent(), scene) << "the panel waits for its cost";

    // A refusal names no cost: the scouts still cannot leave.
    engine::Dictionary* refusal = engine::Dictionary::create();
    // The refusal deliberately carries a scoutCost next to its errorCode. The error code must win:
    // a panel that read the cost first would count it as known and let the next click through.
    refusal->setObject(engine::String::create("1"), "errorCode");
    refusal->setObject(engine::String::create("120"), "scoutCost");
    panel->getDetailback(refusal);
    EXPECT_FALSE(panel->costKnown());
    panel->onScoutClick(nullptr, engine::ControlEvent{});
    EXPECT_EQ(WorldData::shared()->resources.silver, 500);
    EXPECT_EQ(marches(), 0);

    engine::Dictionary* reply = engine::Dictionary::create();
    reply->setObject(engine::String::create("120"), "scoutCost");
    reply->setObject(engine::String::create("65"), "scoutTime");
    panel->getDetailback(reply);
    EXPECT_TRUE(panel->costKnown());
    EXPECT_EQ(panel->scoutCost(), 120);
    // This is the third click on the same panel, and the first to take effect: 500 silver less the
    // named 120 leaves 380. The exact figure also shows that the two held-back clicks cost
    // nothing.
    panel->onScoutClick(nullptr, engine::ControlEvent{});
    EXPECT_EQ(marches(), 1) << "the named cost lets the scouts leave";
    EXPECT_EQ(WorldData::shared()->resources.silver, 380);
}

TEST_F(TilePanelsTest, ARebuildReplyWithoutAPlaceKeepsTheNotice)
{
    writeLayout("TownCrashWindow", R"(<layout><button name="m_buttonRebuild" size="100 50"/></layout>)");
    engine::RefPtr<CityCrashView> view = CityCrashView::create();
    scene->addChild(view.get());
    // A known starting point makes an unwanted change visible. The empty reply must leave it at
    // 500 and not overwrite it with a default such as 0.
    WorldNewManager::getInstance()->selfPoint = {500, 700};
    view->onRebuildCallback(engine::Dictionary::create());
    EXPECT_EQ(view->getParent(), scene) << "the view stays for another try";
    EXPECT_EQ(WorldNewManager::getInstance()->selfPoint.x, 500);
}

/// The first node of that name below `root`, depth first.
engine::Node* findNamed(engine::Node* root, std::string_view name)
{
    // Compares each child before going into it and finishes that child's whole subtree before its
    // next sibling, so the first match in depth-first order wins. The root itself is not compared.
    // When nothing matches the result is null, which callers turn into an assertion or pass
    // through dynamic_cast.
    for (engine::Node* child : root->getChildren()) {
        if (child->getName() == name) {
            return child;
        }
        if (engine::Node* found = findNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

/// The states of slots 1 to 6 of a panel, -1 where a slot is empty.
std::vector<int> slotStates(const NewBaseTileInfo& panel)
{
    std::vector<int> states;
    // Slots count from 1 but the result is indexed from 0, so slot 1 is read as
    // slotStates(panel)[0].
    for (unsigned n = 1; n <= NewBaseTileInfo::kSlotCount; ++n) {
        states.push_back(panel.getButtonState(n));
    }
    return states;
}

// Returns the tile and, as a side effect, files the owner's record in the shared ownerCityInfos.
// The panels take the relation from that record: in the tables below 0 is the player, 1 an ally
// and 2 an enemy. A later call with the same owner name overwrites the relation.
WorldCityInfo cityOf(int32_t type, const std::string& owner, int relation, const std::string& alliance = "")
{
    WorldCityInfo tile;
    tile.cityIndex = 301 + 41 * 1501;
    // A big city covers several tiles, so the tile picked at X 301 refers back to the anchor at X
    // 300. Other types have no anchor and carry -1. The one-tile difference lets a test tell which
    // of the two indexes the panel shows.
    tile.mainIndex = type == WORLD_CITY_BIG ? 300 + 41 * 1501 : -1;
    tile.type = type;
    tile.ownerName = owner;
    tile.allianceShortName = alliance;
    cityTileInfo& record = WorldNewManager::getInstance()->ownerCityInfos[owner];
    record.relation = relation;
    record.level = 3;
    return tile;
}

TEST_F(TilePanelsTest, TheCityPanelOffersWhatTheOwnerAndTheKingdomAllow)
{
    constexpr int N = TILE_BTN_STATE::kNone;
    using S = std::vector<int>;
    struct Case {
        const char* what;
        int32_t type;
        int relation;
        bool home;
        S states;
    };
    // Each row spells out all six slots, so a button too many fails as surely as a missing one.
    // Abroad, an enemy's city is reduced to the profile in slot 1, and a relation outside 0 to 2
    // leaves the row empty instead of falling back to the enemy's buttons.
    const Case cases[] = {
        {"own camp", WORLD_CITY_SMALL, 0, true, S{N, N, N, TILE_BTN_STATE::kTroops, TILE_BTN_STATE::kRecall, N}},
        {"ally's camp", WORLD_CITY_SMALL, 1, true, S{TILE_BTN_STATE::kProfile, N, N, N, N, N}},
        {"enemy camp, no watchtower", WORLD_CITY_SMALL, 2, true,
         S{N, N, N, TILE_BTN_STATE::kAttack, TILE_BTN_STATE::kProfile, N}},
        {"own city", WORLD_CITY_BIG, 0, true,
         S{TILE_BTN_STATE::kItemEffects, N, N, TILE_BTN_STATE::kEnterCity, TILE_BTN_STATE::kProfile, N}},
        {"ally's city", WORLD_CITY_BIG, 1, true,
         S{TILE_BTN_STATE::kReinforce, N, N, TILE_BTN_STATE::kTrade, TILE_BTN_STATE::kProfile, N}},
        {"enemy city without alliance", WORLD_CITY_BIG, 2, true,
         S{N, N, N, TILE_BTN_STATE::kAttack, TILE_BTN_STATE::kProfile, N}},
        {"another kingdom", WORLD_CITY_BIG, 2, false, S{TILE_BTN_STATE::kProfile, N, N, N, N, N}},
        {"unknown relation", WORLD_CITY_BIG, 7, true, S{N, N, N, N, N, N}},
    };
    for (const Case& c : cases) {
        PlayerDataInfo& player = WorldData::shared()->playerInfo;
        player.viewServerId = c.home ? player.serverId : player.serverId + 1;
        // cityOf runs before create because it is its argument, so the owner's record already has
        // this case's relation when the panel picks its buttons.
        CityTilePanel* panel = CityTilePanel::create(cityOf(c.type, "Aldric", c.relation));
        ASSERT_NE(panel, nullptr) << c.what;
        EXPECT_EQ(slotStates(*panel), c.states) << c.what;
    }
}

TEST_F(TilePanelsTest, AnAllysCityPanelGreysSlotOnesPictureNotTheButtonOfTheSameTag)
{
    // Finds the picture by tag 1 but passes over the button itself, because in slot 1 the button
    // carries tag 1 as well. Searching by tag alone could return the button there. The cast gives
    // null if the tagged child is no sprite.
    const auto picture = [](CityTilePanel& panel, unsigned n) -> engine::Sprite* {
        for (engine::Node* child : panel.getBtnNode(n)->getChildren()) {
            if (child != panel.getButton(n) && child->getTag() == 1) {
                return dynamic_cast<engine::Sprite*>(child);
            }
        }
        return nullptr;
    };
    // The grey program carries the colour matrix as its uniform value.
    const auto grey = [](const engine::Sprite* sprite) { return !sprite->getCustomUniform().empty(); };
    CityTilePanel* panel = CityTilePanel::create(cityOf(WORLD_CITY_BIG, "Aldric", 1));
    ASSERT_NE(panel, nullptr);
    // Guards the premise: the button's tag equals its slot number, and here that is the very tag
    // of the picture. If the tags ever stop clashing, the rest of the test would pass without
    // proving anything.
    ASSERT_EQ(panel->getButton(1)->getTag(), 1) << "the clash this covers";
    engine::Sprite* first = picture(*panel, 1);
    engine::Sprite* fourth = picture(*panel, 4);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(grey(first)) << "the reinforce icon is drawn grey";
    EXPECT_FALSE(grey(fourth));
    // Enabling the slot has to reach the same picture that was greyed. Slot 4, whose picture stays
    // in colour from the start, serves as the contrast.
    panel->setButtonEnable(1, true);
    EXPECT_FALSE(grey(first)) << "and back in colour";
}

TEST_F(TilePanelsTest, TheCityPanelShowsTheAnchorOfACityAndRefreshesInPlace)
{
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    player.viewServerId = player.serverId + 1;
    CityTilePanel* panel = CityTilePanel::create(cityOf(WORLD_CITY_BIG, "Aldric", 2));
    ASSERT_NE(panel, nullptr);
    auto* point = dynamic_cast<RVLabel*>(findNamed(panel, "m_tilePoint"));
    ASSERT_NE(point, nullptr);
    // The kingdom is the viewed one, 7 + 1 = 8. The point comes from the anchor index 61841: 61841
    // / 1501 is 41 with 300 left over. Using the picked tile's own index would show X:301.
    EXPECT_EQ(point->getString(), "K:8, X:300, Y:41");
    player.viewServerId = player.serverId;
    // The panel was built abroad, with the profile in slot 1. Back in the home kingdom the same
    // panel must drop that button and put the attack in slot 4, so the update has to clear the row
    // before it fills it.
    panel->updateWindow(nullptr);
    EXPECT_EQ(slotStates(*panel)[0], TILE_BTN_STATE::kNone) << "the row is rebuilt, not added to";
    EXPECT_EQ(panel->getButtonState(4), TILE_BTN_STATE::kAttack);
}

TEST_F(TilePanelsTest, TheCityPanelTakesTheOwnersIdFromADictionaryReplyOnly)
{
    CityTilePanel* panel = CityTilePanel::create(cityOf(WORLD_CITY_BIG, "Aldric", 2));
    // The reply is a plain string that even reads "uid". The panel has to check the type before
    // looking up a key, and must leave the owner's id empty.
    panel->getDetailback(engine::String::create("uid"));
    EXPECT_EQ(panel->ownerUserId(), "");
    auto* reply = engine::Dictionary::create();
    reply->setObject(engine::String::create("u-77"), "uid");
    panel->getDetailback(reply);
    EXPECT_EQ(panel->ownerUserId(), "u-77");
}

// Adds the world scene's state to the tile fixture. Mine panels take in detail replies while
// sceneActive is set, so without this setup the amount labels would stay empty and the tests on
// counting would fail.
class ResourcePanelTest : public TilePanelsTest {
protected:
    void SetUp() override
    {
        TilePanelsTest::SetUp();
        SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kWorld);
        WorldNewManager::getInstance()->sceneActive = true;
    }
    // Undoes the scene state before the base class tears down, because both managers are shared
    // and a later test could otherwise find the world scene still marked as active.
    void TearDown() override
    {
        WorldNewManager::getInstance()->sceneActive = false;
        SceneNewManager::getInstance()->setCurrentSceneId(0);
        TilePanelsTest::TearDown();
    }

    static WorldCityInfo mine(const std::string& owner, int relation)
    {
        WorldCityInfo tile = cityOf(WORLD_CITY_RESOURCE, owner, relation);
        tile.mainIndex = -1;
        // cityOf files a record even under an empty name. A free mine must have none, or the panel
        // would find an owner there, so the record is removed again.
        if (owner.empty()) {
            WorldNewManager::getInstance()->ownerCityInfos.erase("");
        }
        return tile;
    }

    /// The detail reply of a mine with gatherers who started `ago` seconds back at `speed` a second.
    static engine::Dictionary* reply(const std::string& uid, int left, int load, double speed, int ago)
    {
        auto* dict = engine::Dictionary::create();
        // Stores each value as a string, numbers included, in the form in which the panel parses
        // its replies.
        auto put = [dict](const char* key, const std::string& value) {
            dict->setObject(engine::String::create(value), key);
        };
        put("uid", uid);
        put("tq", std::to_string(left));
        // Without a uid there are no gatherers, so load, speed and start time are left out and the
        // reply carries just the remaining amount under "tq".
        if (!uid.empty()) {
            put("q", std::to_string(load));
            // Speed travels multiplied by kGatherSpeedScale, so callers can pass plain units a
            // second: 2.0 here means two units gathered each second once the panel has scaled it
            // back.
            put("spd", std::to_string(speed * MarchInfo::kGatherSpeedScale));
            put("sdt", std::to_string(static_cast<int>(WorldNewManager::getTime()) - ago));
            put("collected", "0");
            put("changeCollectSpdTime", "0");
        }
        return dict;
    }

    RVLabel* amount(ResourceTilePanel* panel) { return dynamic_cast<RVLabel*>(findNamed(panel, "m_title")); }
};

TEST_F(ResourcePanelTest, TheMinesButtonsFollowWhoGathersThere)
{
    constexpr int N = TILE_BTN_STATE::kNone;
    using S = std::vector<int>;
    // A free mine has no owner record, and the -1 given for it is discarded by mine(). The other
    // three rows differ by relation alone: recall and details for the player's own gatherers, the
    // profile for an ally, and scout, attack and profile for an enemy.
    const std::tuple<const char*, int, S> cases[] = {
        {"", -1, S{TILE_BTN_STATE::kOccupy, N, N, N, N, N}},
        {"Edwyn", 0, S{N, N, N, TILE_BTN_STATE::kRecall, TILE_BTN_STATE::kDetails, N}},
        {"Merewyn", 1, S{TILE_BTN_STATE::kProfile, N, N, N, N, N}},
        {"Aldric", 2, S{TILE_BTN_STATE::kScout, N, N, TILE_BTN_STATE::kAttack, TILE_BTN_STATE::kProfile, N}},
    };
    for (const auto& [owner, relation, states] : cases) {
        ResourceTilePanel* panel = ResourceTilePanel::create(mine(owner, relation));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(slotStates(*panel), states) << owner;
    }
    ResourceTilePanel* free = ResourceTilePanel::create(mine("", -1));
    // "attack" finds the occupy button of a free mine. For an enemy's mine it finds nothing,
    // although slot 4 there holds kAttack, so the lookup follows the gather button and not the
    // state of that name.
    EXPECT_EQ(free->getNodeByType("attack"), free->getButton(1)) << "the tutorial finds the gather button";
    EXPECT_EQ(ResourceTilePanel::create(mine("Aldric", 2))->getNodeByType("attack"), nullptr);
}

TEST_F(ResourcePanelTest, TheAmountCountsDownNoFurtherThanTheGatherersLoad)
{
    engine::RefPtr<ResourceTilePanel> panel = ResourceTilePanel::create(mine("Edwyn", 0));
    scene->addChild(panel.get());
    EXPECT_FALSE(panel->waitingDetail()) << "the count-down runs while the first reply is on its way";
    // 100 seconds at 2 a second make 200 gathered, well under the load of 5000, so about 9,800
    // should remain.
    panel->getDetailback(reply("u-1", 10000, 5000, 2.0, 100));
    std::string text = amount(panel.get())->getString();
    // The label groups its digits, and stoi stops at the first comma: "9,800" would be read as 9.
    std::erase(text, ',');
    const int shown = std::stoi(text);
    // The clock runs on during the test and the start time is cut to whole seconds. The range
    // therefore allows up to 204 gathered, two seconds more, and down to 198, one second less.
    EXPECT_GE(shown, 10000 - 204);
    EXPECT_LE(shown, 10000 - 198);

    // Same timing with a load of 150: the 200 that time alone would give is cut to 150, leaving
    // 10000 - 150 = 9,850. Since the result no longer depends on the clock, the text can be
    // compared exactly.
    panel->getDetailback(reply("u-1", 10000, 150, 2.0, 100));
    panel->update(0);
    EXPECT_EQ(amount(panel.get())->getString(), "9,850") << "held at the load";
    EXPECT_TRUE(panel->waitingDetail()) << "and the details are asked for again";
}

TEST_F(ResourcePanelTest, TheDetailsWaitForTheWorldSceneToBeSetUpNotForItsFirstArea)
{
    engine::RefPtr<ResourceTilePanel> panel = ResourceTilePanel::create(mine("", -1));
    scene->addChild(panel.get());
    WorldNewManager* world = WorldNewManager::getInstance();
    world->sceneActive = false;
    // The two flags are set against each other, first ready but not active and then the reverse,
    // so the test shows which one the panel obeys. The first reply is dropped, not kept for later,
    // which is why it is delivered a second time.
    world->sceneReady = true;
    panel->getDetailback(reply("", 4200, 0, 0, 0));
    EXPECT_EQ(amount(panel.get())->getString(), "") << "the area's data alone does not open the world";
    world->sceneReady = false;
    world->sceneActive = true;
    panel->getDetailback(reply("", 4200, 0, 0, 0));
    EXPECT_EQ(amount(panel.get())->getString(), "4,200");
}

TEST_F(ResourcePanelTest, AFreeMineShowsNothingUntilItsAmountArrivesAndAnEmptyMineCloses)
{
    engine::RefPtr<ResourceTilePanel> panel = ResourceTilePanel::create(mine("", -1));
    scene->addChild(panel.get());
    EXPECT_EQ(amount(panel.get())->getString(), "");
    panel->getDetailback(reply("", 4200, 0, 0, 0));
    EXPECT_EQ(amount(panel.get())->getString(), "4,200");
    // update() is what runs the count-down, so calling it here shows that a mine without gatherers
    // keeps its amount over time.
    panel->update(0);
    EXPECT_EQ(amount(panel.get())->getString(), "4,200") << "nobody takes from a free mine";
    // An amount of 0 is different from an amount not yet known: the unknown one leaves the label
    // empty and the panel open, while zero closes it.
    panel->getDetailback(reply("", 0, 0, 0, 0));
    EXPECT_TRUE(panel->isClosing());
}

TEST_F(ResourcePanelTest, TheOwnGatherersLeavingClosesThePanelWithoutAsking)
{
    engine::RefPtr<ResourceTilePanel> panel = ResourceTilePanel::create(mine("Edwyn", 0));
    scene->addChild(panel.get());
    panel->getDetailback(reply("u-1", 10000, 5000, 1.0, 10));
    // Removing the owner's record stands for the gatherers having left. The panel notices on its
    // next update and must close there without sending another request for details.
    WorldNewManager::getInstance()->ownerCityInfos.erase("Edwyn");
    panel->update(0);
    EXPECT_TRUE(panel->isClosing());
    EXPECT_FALSE(panel->waitingDetail());
}

TEST_F(ResourcePanelTest, AProtectedPlayerIsAskedFirstAndARecallWithoutAMarchStaysOpen)
{
    writeConfirmLayout();
    writeFile("regional/language_en.ini", "200279=This ends your protection. Go on?\n");
    RegionalController::shared()->loadLanguageINI();
    WorldNewManager* world = WorldNewManager::getInstance();
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // Protection ends 600 seconds from now, so it covers the whole loop below, in which both
    // hostile clicks must be held up by the question.
    player.protectEndTime = WorldNewManager::getTime() + 600;
    // The attack (slot 4) and the scout (slot 1) of another player's gatherers.
    for (const auto& [slot, deployKind] : {std::pair{4U, 2}, std::pair{1U, -1}}) {
        engine::RefPtr<ResourceTilePanel> panel = ResourceTilePanel::create(mine("Aldric", 2));
        scene->addChild(panel.get());
        panel->onClickButtonHandle(panel->getButton(slot), engine::ControlEvent{});
        auto* asked = dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView());
        ASSERT_NE(asked, nullptr) << slot;
        EXPECT_EQ(asked->getMessageLabel()->getString(), "This ends your protection. Go on?");
        EXPECT_TRUE(panel->isClosing()) << "the panel has gone by the time the player answers";
        EXPECT_EQ(world->deployKind, deployKind) << slot;
        EXPECT_FALSE(world->deployFlag);
        popups().removeAllPopupView();
    }
    // Protection is lifted so that the clicks further down are not stopped by the same question.
    player.protectEndTime = 0;

    // The recall looks for the march that stands on the tile. With no occupants known there is
    // none to call back, so the click has to leave the panel open and raise no popup.
    world->tileOccupants.clear();
    engine::RefPtr<ResourceTilePanel> own = ResourceTilePanel::create(mine("Edwyn", 0));
    scene->addChild(own.get());
    own->onClickButtonHandle(own->getButton(4), engine::ControlEvent{});
    EXPECT_FALSE(own->isClosing()) << "no march is known to recall";
    EXPECT_FALSE(popups().hasPopView());

    // Gathering at a free mine that one of the player's marches is already heading for.
    WorldCityInfo free = mine("", -1);
    MarchInfo heading;
    heading.uuid = "m9";
    heading.state = march_state::kOutbound;
    heading.targetIndex = static_cast<int32_t>(free.cityIndex);
    world->marches[heading.uuid] = heading;
    // Cleared first, so that finding it set after the click proves that the panel matched the
    // march's targetIndex with this tile's index.
    world->targetHasMarch = false;
    engine::RefPtr<ResourceTilePanel> gather = ResourceTilePanel::create(free);
    scene->addChild(gather.get());
    gather->onClickButtonHandle(gather->getButton(1), engine::ControlEvent{});
    EXPECT_TRUE(world->deployFlag);
    EXPECT_EQ(world->deployKind, 1);
    EXPECT_TRUE(world->targetHasMarch);
    EXPECT_TRUE(gather->isClosing());
    // The march and both flags are shared state. They are reset, and any open popup removed, so
    // that the next part's check for no popup starts from a clean screen.
    world->marches.clear();
    world->targetHasMarch = false;
    world->deployFlag = false;
    popups().removeAllPopupView();

    // Another kingdom's free mine of a kind without a tips page: its details open nothing and the panel closes.
    player.viewServerId = player.serverId + 1;
    WorldCityInfo tile = mine("", -1);
    tile.resourceKind = 4;
    engine::RefPtr<ResourceTilePanel> abroad = ResourceTilePanel::create(tile);
    scene->addChild(abroad.get());
    // Abroad, slot 1 of a free mine offers the details instead of the occupation seen at home.
    // This is asserted before the click, since otherwise the test would press a different button.
    ASSERT_EQ(abroad->getButtonState(1), TILE_BTN_STATE::kDetails);
    abroad->onClickButtonHandle(abroad->getButton(1), engine::ControlEvent{});
    EXPECT_FALSE(popups().hasPopView());
    EXPECT_TRUE(abroad->isClosing());
    player.viewServerId = player.serverId;
}

TEST_F(TilePanelsTest, TheMineDetailsCountTheGatheredAmountAndListTheSoldiersTwoARow)
{
    writeLayout("TipsWindowNew", R"(<layout><node name="m_buildBG" size="560 360"/>
  <node name="m_listContainer" size="500 280"/><RVLabel name="m_alreadyGetText"/><RVLabel name="m_troopTitleText"/>
  <button name="m_toolUseBtn" size="100 50"/></layout>)");
    writeLayout("TroopArmyItem", R"(<layout size="235 130"/>)");
    const int now = static_cast<int>(WorldNewManager::getTime());
    struct Case {
        int startedAgo;
        int load;
        int expected;
    };
    // With speed 2, a start 50 seconds ahead must give 0 and not -100. 100 seconds give 200 under
    // a load of 1000, and the same time under a load of 150 stops at 150. The tolerance of 2 is
    // one second of gathering.
    for (const Case c : {Case{-50, 1000, 0}, Case{100, 1000, 200}, Case{100, 150, 150}}) {
        WorldCityInfo tile;
        // The window decides whether the mine is the player's own by comparing the owner's name
        // with the player's, so using that name selects the full window with its soldier list.
        tile.ownerName = WorldData::shared()->playerInfo.name;
        tile.gatherSpeed = 2;
        tile.gatherLoad = c.load;
        tile.gatherStartTime = now - c.startedAgo;
        engine::RefPtr<ResourceTileInfoWindow> window = ResourceTileInfoWindow::create(tile);
        EXPECT_NEAR(window->gathered(), c.expected, 2) << "started " << c.startedAgo << " s ago";
    }

    WorldCityInfo own;
    own.ownerName = WorldData::shared()->playerInfo.name;
    // The windows opened in the loop above were for the player's own mine too and have sent their
    // requests. Clearing the list makes the count of one below belong to the next window alone.
    clearSent();
    engine::RefPtr<ResourceTileInfoWindow> window = ResourceTileInfoWindow::create(own);
    ASSERT_NE(window->table(), nullptr);
    ASSERT_EQ(sent<DceWorldOpt>().size(), 1U);
    EXPECT_EQ(sent<DceWorldOpt>()[0].type(), WorldOp::MarchTroops);
    EXPECT_FALSE(sent<DceWorldOpt>()[0].has_serverid()) << "a march's troops name no kingdom";
    // The layout gives the background a height of 360, so 640 here and 275 for another player's
    // mine are both set by the window itself.
    EXPECT_EQ(findNamed(window.get(), "m_buildBG")->getContentSize().height, 640.0F) << "the full window";
    auto* marches = engine::Array::create();
    auto* march = engine::Dictionary::create();
    auto* soldiers = engine::Array::create();
    for (const char* army : {"107000", "107100", "107200"}) {
        auto* soldier = engine::Dictionary::create();
        soldier->setObject(engine::String::create(army), "armyId");
        soldier->setObject(engine::String::create("25"), "count");
        soldiers->addObject(soldier);
    }
    march->setObject(soldiers, "soldiers");
    marches->addObject(march);
    // A march without a soldiers array must be passed over without adding anything, so the total
    // remains at the three from the first march.
    marches->addObject(engine::Dictionary::create());
    window->callTroopDataBack(marches);
    EXPECT_EQ(window->soldierCount(), 3U);
    // Two soldiers a row: three need (3 + 1) / 2 = 2 rows. That leaves the grid position with
    // index 3 unused, and it must return no cell instead of reading past the list.
    EXPECT_EQ(window->numberOfCellsInTableView(window->table()), 2U) << "the last row holds one";
    EXPECT_EQ(window->gridAtIndex(window->table(), 3), nullptr);

    WorldCityInfo foreign;
    foreign.ownerName = "Aldric";
    engine::RefPtr<ResourceTileInfoWindow> other = ResourceTileInfoWindow::create(foreign);
    EXPECT_EQ(other->table(), nullptr) << "no list and no request for someone else's mine";
    EXPECT_EQ(findNamed(other.get(), "m_buildBG")->getContentSize().height, 275.0F) << "another player's mine";
    EXPECT_FALSE(findNamed(other.get(), "m_troopTitleText")->isVisible());
}

TEST_F(TilePanelsTest, TheTroopListHasAHeaderPerMarchAndTwoSoldiersARow)
{
    writeLayout("TroopInformationWindow", R"(<layout><node name="m_touchNode" size="100 100"/>
  <node name="m_subNode" size="0 0"/><node name="m_infoNode" size="0 0"/><RVLabel name="m_titleTTF"/>
  <RVLabel name="m_info0"/><RVLabel name="m_info1"/><RVLabel name="m_info2"/></layout>)");
    writeLayout("TroopGeneralItem", R"(<layout size="490 137"><node name="m_genenalFlag" size="10 10"/></layout>)");
    writeLayout("TroopArmyItem", R"(<layout size="235 130"><RVLabel name="m_levelTTF"/></layout>)");
    // Builds one march of the reply: `kinds` different army ids counting up from 107000, with
    // `count` soldiers each. The total is their product, so march("11", 5, 60) reports 300.
    auto march = [](const char* uuid, int kinds, int count) {
        auto* dict = engine::Dictionary::create();
        dict->setObject(engine::String::create(uuid), "uuid");
        auto* soldiers = engine::Array::create();
        for (int k = 0; k < kinds; ++k) {
            auto* soldier = engine::Dictionary::create();
            soldier->setObject(engine::String::create(std::to_string(107000 + k)), "armyId");
            soldier->setObject(engine::String::create(std::to_string(count)), "count");
            soldiers->addObject(soldier);
        }
        dict->setObject(soldiers, "soldiers");
        dict->setObject(engine::String::create(std::to_string(kinds * count)), "totalTroops");
        return dict;
    };
    // With an empty march id the window asks for the troops standing at a point, here grid 5,
    // instead of for one march.
    engine::RefPtr<TroopInformationWindow> window = TroopInformationWindow::create("", true, 5);
    EXPECT_TRUE(window->isLoading()) << "a point is asked for without a march";
    ASSERT_EQ(sent<DceWorldOpt>().size(), 1U);
    EXPECT_EQ(sent<DceWorldOpt>()[0].type(), WorldOp::StationedTroops);
    EXPECT_EQ(sent<DceWorldOpt>()[0].gridid(), 5);
    EXPECT_FALSE(sent<DceWorldOpt>()[0].has_serverid()) << "a point's troops name no kingdom";
    auto* marches = engine::Array::create();
    engine::Dictionary* first = march("11", 5, 60);
    // The limits for members and soldiers are set on the first entry alone, and the window has to
    // apply them to the whole list.
    first->setObject(engine::String::create("1"), "maxGroup");
    first->setObject(engine::String::create("500"), "maxSoldiers");
    marches->addObject(first);
    // The entry without an id carries 1000 soldiers on purpose: if it slipped through, it would
    // show in the number of headers and frames and also in the total.
    marches->addObject(march("", 1, 1000));
    marches->addObject(march("12", 1, 40));
    window->getDataback(marches);
    EXPECT_FALSE(window->isLoading());

    engine::Node* list = window->listContainer();
    ASSERT_NE(list, nullptr);
    std::vector<engine::Scale9Sprite*> frames;
    std::vector<TroopGeneralCell*> headers;
    std::vector<engine::Vec2> soldiers;
    // Headers, frames and soldier cells all hang directly under the list, so they are sorted out
    // by type. Their order within each type is kept, which is what makes index 0 the first march.
    for (engine::Node* child : list->getChildren()) {
        if (auto* frame = dynamic_cast<engine::Scale9Sprite*>(child)) {
            frames.push_back(frame);
        } else if (auto* header = dynamic_cast<TroopGeneralCell*>(child)) {
            headers.push_back(header);
        } else if (dynamic_cast<TroopSoldierCell*>(child)) {
            soldiers.push_back(child->getPosition());
        }
    }
    ASSERT_EQ(headers.size(), 2U) << "the entry without an id is skipped";
    ASSERT_EQ(frames.size(), 2U);
    EXPECT_EQ(frames[0]->getContentSize().height, 580) << "three rows of five kinds";
    EXPECT_TRUE(findNamed(headers[0], "m_genenalFlag")->isVisible());
    EXPECT_FALSE(findNamed(headers[1], "m_genenalFlag")->isVisible());
    // Five kinds of the first march and one of the second give six cells. Index 4 is therefore the
    // fifth kind, alone in the third row and back at the left edge, while indexes 0 and 1 share a
    // row and index 2 lies below them.
    ASSERT_EQ(soldiers.size(), 6U);
    EXPECT_EQ(soldiers[4].x, 15) << "the fifth kind starts a row on the left";
    EXPECT_EQ(soldiers[0].y, soldiers[1].y);
    EXPECT_GT(soldiers[1].y, soldiers[2].y);
    EXPECT_TRUE(dynamic_cast<RVLabel*>(findNamed(window.get(), "m_info0"))->getString().ends_with("1/1"))
        << "two members, no more than the limit of one";
    // 5 * 60 = 300 and 1 * 40 = 40 make 340; the skipped entry's 1000 is not in it. Comparing just
    // the end of the text leaves the label's wording free to change.
    EXPECT_TRUE(dynamic_cast<RVLabel*>(findNamed(window.get(), "m_info1"))->getString().ends_with("340/500"));

    // An empty reply switches the window from its list to the notice: m_infoNode is shown and
    // m_subNode hidden, so the two are not seen together.
    engine::RefPtr<TroopInformationWindow> empty = TroopInformationWindow::create("12", false, 0);
    empty->getDataback(engine::Array::create());
    EXPECT_TRUE(findNamed(empty.get(), "m_infoNode")->isVisible());
    EXPECT_FALSE(findNamed(empty.get(), "m_subNode")->isVisible());
}

/// Where a button of a tile window's row stands and how wide it is.
struct RowButton {
    float x;
    float y;
    float width;
    // Compares the floats exactly. That works here because the expected positions and widths are
    // whole numbers, which a float holds without rounding.
    bool operator==(const RowButton&) const = default;
    // Lets the test library print readable positions when two rows differ; it finds the operator
    // through the type of its argument.
    friend std::ostream& operator<<(std::ostream& out, const RowButton& b)
    {
        return out << "(" << b.x << ", " << b.y << ") " << b.width << " wide";
    }
};

TEST_F(TilePanelsTest, TheTileWindowsButtonRowFormsItsRowsAndGrowsItsFrameByThem)
{
    // Our shared frame is 320 high: the top row stands at 390 - 320 + 15 = 85, each further row 84 lower.
    struct Case {
        unsigned count;
        bool widen;
        std::vector<RowButton> buttons;
        float frameHeight;
    };
    // An odd button is the last in order yet stands alone in the top row, pushing the pairs down:
    // with three, button 3 is at 85 and buttons 1 and 2 at 1. Widening affects that single button:
    // 500 equals two buttons of 244 with the gap of 12 between them. Each row beyond the first
    // adds 84 to the frame, so three rows give 320 + 2 * 84 = 488.
    const Case cases[] = {
        {0, true, {}, 320},
        {1, false, {{0, 85, 244}}, 320},
        {1, true, {{0, 85, 500}}, 320},
        {2, true, {{-128, 85, 244}, {128, 85, 244}}, 320},
        {3, true, {{-128, 1, 244}, {128, 1, 244}, {0, 85, 500}}, 404},
        {4, true, {{-128, 85, 244}, {128, 85, 244}, {-128, 1, 244}, {128, 1, 244}}, 404},
        {5, false, {{-128, 1, 244}, {128, 1, 244}, {-128, -83, 244}, {128, -83, 244}, {0, 85, 244}}, 488},
        {6,
         false,
         {{-128, 85, 244}, {128, 85, 244}, {-128, 1, 244}, {128, 1, 244}, {-128, -83, 244}, {128, -83, 244}},
         488},
    };
    // A second window whose one button has order 1, like the first button of each panel under
    // test. It shows that a button is recognised by its identity and not by its number.
    engine::RefPtr<TileBasePanel> other = TileBasePanel::create(true);
    other->updateButtonCnt(1, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " buttons" << (c.widen ? ", widened" : ""));
        // Each case gets a new panel, so the frame grows from its starting height of 320 and no
        // buttons of an earlier count are involved.
        engine::RefPtr<TileBasePanel> panel = TileBasePanel::create(true);
        ASSERT_NE(panel.get(), nullptr);
        auto* frame = dynamic_cast<engine::Scale9Sprite*>(layoutNode(panel.get(), "m_tileBg"));
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->getContentSize().height, 320);
        panel->updateButtonCnt(c.count, c.widen);

        EXPECT_EQ(frame->getContentSize().height, c.frameHeight);
        EXPECT_EQ(panel->getHeightFromBg(), c.frameHeight);
        ASSERT_EQ(panel->getButtonCnt(), c.count);
        engine::Node* holder = layoutNode(panel.get(), "m_buttonNode");
        ASSERT_NE(holder, nullptr);
        // The holder must contain the counted buttons and nothing else, so its child count is
        // compared as well as the panel's own number.
        EXPECT_EQ(holder->getChildren().size(), c.count);
        std::vector<RowButton> buttons;
        for (unsigned n = 1; n <= c.count; ++n) {
            engine::ControlButton* button = panel->getBtnByOrder(n);
            ASSERT_NE(button, nullptr) << n;
            EXPECT_EQ(button->getParent(), holder) << n;
            EXPECT_EQ(button->getTag(), static_cast<int>(n));
            EXPECT_TRUE(button->isEnabled()) << n;
            EXPECT_EQ(button->getTitleColorForState(engine::ControlState::Normal), engine::Color3B(255, 255, 255));
            EXPECT_EQ(button->getTitleColorForState(engine::ControlState::Disabled), engine::Color3B(255, 255, 255));
            EXPECT_NE(button->getBackgroundSpriteForState(engine::ControlState::Disabled), nullptr) << n;
            EXPECT_EQ(panel->getBtnStateByOrder(n), -1) << "a new button has no state";
            buttons.push_back({button->getPositionX(), button->getPositionY(), button->getPreferredSize().width});
            EXPECT_EQ(button->getPreferredSize().height, 74);
        }
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(panel->getBtnByOrder(0), nullptr);
        EXPECT_EQ(panel->getBtnByOrder(c.count + 1), nullptr);

        // States are kept per button, by order or by the button itself; other indexes and buttons have none.
        for (unsigned n = 1; n <= c.count; ++n) {
            // Odd orders set their state by number and even ones by the button itself, so both
            // forms of the call are used. The values 11 to 16 are distinct, and all of them are
            // read back both ways below.
            if (n % 2 == 1) {
                panel->updateButtonState(n, static_cast<int>(10 + n));
            } else {
                panel->updateButtonState(panel->getBtnByOrder(n), static_cast<int>(10 + n));
            }
        }
        // The three stray writes use 3, a value that no real button holds, so one that landed
        // anywhere would show. The U suffix makes the zero an unsigned order; a plain 0 could also
        // convert to a null pointer.
        panel->updateButtonState(0U, 3);
        panel->updateButtonState(c.count + 1, 3);
        panel->updateButtonState(other->getBtnByOrder(1), 3);
        for (unsigned n = 1; n <= c.count; ++n) {
            EXPECT_EQ(panel->getBtnStateByOrder(n), static_cast<int>(10 + n)) << n;
            EXPECT_EQ(panel->getBtnStateByOrder(panel->getBtnByOrder(n)), static_cast<int>(10 + n)) << n;
        }
        EXPECT_EQ(panel->getBtnStateByOrder(0U), -1);
        EXPECT_EQ(panel->getBtnStateByOrder(c.count + 1), -1);
        // The cast picks the form that takes an object, since a bare nullptr names no type. A null
        // button has to be answered with -1, like an unknown one.
        EXPECT_EQ(panel->getBtnStateByOrder(static_cast<const engine::Ref*>(nullptr)), -1);
        EXPECT_EQ(panel->getBtnStateByOrder(other->getBtnByOrder(1)), -1);
        EXPECT_EQ(other->getBtnStateByOrder(1U), -1) << "another window's button keeps its own state";
    }
}

} // namespace
} // namespace testing_popup
