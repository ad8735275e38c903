// The head-up layer's modes on the built "MainUI": the set of each scene, the world-map panels that slide away and
// come back with the briefing icon keeping its own moves, the moves around a transition and the quick search, the
// server line and the resource bar.
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVReloadRes.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldCityInfo.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"

#include "../../Ext/GUI/WidgetFixture.h"

#include "engine/base/ContentGaps.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/layout/LayoutReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fixture around the shared HUD instance, built from the program's built content. The tests
// therefore depend on positions and node names in that layout, and a changed layout can break them
// without a change in code.
class HudModesTest : public testing_widgets::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        engine::ContentGaps::clear();
        // The built content has to be on the search path before the language, the resources and
        // the HUD are loaded. The theme cache is emptied next, so that what another fixture read
        // from elsewhere is not used again.
        engine::FileUtils::getInstance().addSearchPath(std::string(RV_TEST_BUILD_DIR) + "/content");
        engine::LayoutReader::purgeThemeCache();
        RegionalController::shared()->setLang("en");
        RegionalController::shared()->loadLanguageINI();
        RVReloadRes::load_common_resource();
        // Part of the key under which the first world visit is stored, so it has to be set before
        // a scene is entered. The key then reads "hud-modesisFirstPop".
        WorldData::shared()->playerInfo.uid = "hud-modes";
        UIMainScence::creatInstance();
        hud = UIMainScence::getInstance();
        // A fatal failure during set-up skips the test's body but not TearDown, which is why
        // TearDown does not touch the hud pointer.
        ASSERT_NE(hud, nullptr);
        scene->addChild(hud);
    }

    void TearDown() override
    {
        // Comes before the world data is cleared: the key is built from the player's id and would
        // be another one afterwards. The value lies in the user settings, which outlive a test.
        engine::UserDefault::getInstance().setIntegerForKey(firstVisitKey().c_str(), 0);
        // Scene id, server list and visit flag belong to shared managers, so they are put back by
        // hand for the next test.
        SceneNewManager::getInstance()->setCurrentSceneId(0);
        WorldNewManager::getInstance()->serverList.clear();
        WorldNewManager::getInstance()->resetFirstVisit = false;
        UIMainScence::purgeData();
        WorldData::clearData();
        WidgetTest::TearDown();
    }

    // Built anew on each call from the current player id, so a test that changes the id also
    // changes the key.
    static std::string firstVisitKey() { return WorldData::shared()->playerInfo.uid + "isFirstPop"; }

    void enterScene(int sceneId)
    {
        // The id is set first because the handler is given no scene and has to look up the current
        // one.
        SceneNewManager::getInstance()->setCurrentSceneId(sceneId);
        hud->dealSceneChanged(nullptr);
    }

    /// Every node under the node, itself not included.
    static void descendants(engine::Node* node, std::vector<engine::Node*>& found)
    {
        // Goes depth first, a node before its own children, and appends to the list, so calls for
        // several roots can share one list.
        for (engine::Node* child : node->getChildren()) {
            found.push_back(child);
            descendants(child, found);
        }
    }

    /// The panels that slide, with where they stand while the panels are away.
    struct Slide {
        // Used as the failure message, to tell which panel is off in a loop over them.
        const char* name;
        engine::Node* node;
        // The place the HUD recorded for the panel, not where the node happens to stand when the
        // list is made.
        engine::Vec2 home;
        engine::Vec2 away;
    };
    std::vector<Slide> slides() const
    {
        // The upper panels leave upwards and the lower ones downwards, by 200 or 130 points. The
        // controls are measured from m_mainControlNodeWorldPos, their place on the world map; the
        // city test uses m_mainControlNodePos instead.
        return {{"up", hud->m_upNode, hud->m_upNodePos, hud->m_upNodePos + engine::Vec2(0, 200)},
                {"queue", hud->m_queueNode, hud->m_queueNodePos, hud->m_queueNodePos + engine::Vec2(0, 130)},
                {"controls", hud->m_mainControlNode, hud->m_mainControlNodeWorldPos,
                 hud->m_mainControlNodeWorldPos - engine::Vec2(0, 200)},
                {"world", hud->m_worldUINode, hud->m_worldUINodePos, hud->m_worldUINodePos - engine::Vec2(0, 130)},
                {"briefing", hud->m_jianbaoNode, hud->m_jianbaoNodePos, hud->m_jianbaoNodePos - engine::Vec2(0, 130)}};
    }

    static void expectAt(engine::Node* node, const engine::Vec2& at, const char* what)
    {
        // Ends only this helper, which is enough to keep a missing node from being read below. The
        // tolerance of half a point takes up rounding in the animated moves.
        ASSERT_NE(node, nullptr) << what;
        EXPECT_NEAR(node->getPositionX(), at.x, 0.5F) << what;
        EXPECT_NEAR(node->getPositionY(), at.y, 0.5F) << what;
    }

    /// The opacities of the float containers and everything in them.
    std::vector<int> floatOpacities() const
    {
        // Starts with the two containers themselves and adds what is under them, so a fade that
        // stops at the containers shows up as a child with another opacity.
        std::vector<engine::Node*> nodes{hud->m_worldFloatContainerTop, hud->m_worldFloatContainerBottom};
        descendants(hud->m_worldFloatContainerTop, nodes);
        descendants(hud->m_worldFloatContainerBottom, nodes);
        std::vector<int> opacities;
        for (engine::Node* node : nodes) {
            opacities.push_back(node->getOpacity());
        }
        return opacities;
    }

    // Not owned here: the instance is shared and given up through purgeData.
    UIMainScence* hud = nullptr;
};

TEST_F(HudModesTest, ThePanelsSlideAwayAndBackAndTheBriefingIconKeepsItsOwnMoves)
{
    enterScene(scene_id::kWorld);
    // The opacity checks below count on this parent: the briefing icon is among the nodes found
    // under the top container.
    ASSERT_EQ(hud->m_jianbaoNode->getParent(), hud->m_worldFloatContainerTop.getObject())
        << "the icon fades with the top container";
    const engine::Vec2 home = hud->m_jianbaoNodePos;

    hud->hideWorldMapUI(true);
    // The state changes at the call, before the panels have moved; the run after it lets the slide
    // and fade finish.
    EXPECT_FALSE(hud->isUIShown());
    run(0.3F);
    for (const Slide& slide : slides()) {
        expectAt(slide.node, slide.away, slide.name);
    }
    EXPECT_FALSE(hud->m_worldFloatContainerTop->isVisible());
    EXPECT_FALSE(hud->m_worldFloatContainerBottom->isVisible());
    // Hidden containers are not enough: the fade has to have run to its end on the nodes inside
    // them too, so that the way back can start from 0.
    for (int opacity : floatOpacities()) {
        EXPECT_EQ(opacity, 0);
    }
    EXPECT_FALSE(hud->movement_spot->isVisible());
    EXPECT_TRUE(hud->m_switchWorldMapUI->isVisible());
    EXPECT_EQ(hud->m_switchWorldMapUI->getOpacity(), 255);
    expectAt(hud->m_switchWorldMapUI, hud->m_switchWorldMapUIPos, "the switch slid in");

    // The quick search opens and closes while the panels are away.
    hud->letTileCoordUp();
    run(0.35F);
    expectAt(hud->m_tileCoordinateNode, {0, 136}, "coordinates up");
    // Two moves add up on the icon: 130 down with the panels and 90 up with the coordinates, which
    // leaves it 40 below its home. A move to a fixed place would lose one of them.
    expectAt(hud->m_jianbaoNode, home + engine::Vec2(0, 90 - 130), "briefing up, panels away");
    hud->letTileCoordDown();
    run(0.35F);
    expectAt(hud->m_tileCoordinateNode, {0, 46}, "coordinates down");
    // Closing takes back only the icon's 90 points. It must stay at the away place and not return
    // home while the panels are still out.
    expectAt(hud->m_jianbaoNode, home - engine::Vec2(0, 130), "briefing down, panels away");

    hud->showWorldMapUI(true);
    EXPECT_TRUE(hud->isUIShown());
    run(0.3F);
    // Homes are compared after the quick search has moved the icon up and down, so an error left
    // over from those moves would show here.
    for (const Slide& slide : slides()) {
        expectAt(slide.node, slide.home, slide.name);
    }
    EXPECT_TRUE(hud->m_worldFloatContainerTop->isVisible());
    for (int opacity : floatOpacities()) {
        EXPECT_EQ(opacity, 255);
    }
    EXPECT_TRUE(hud->movement_starlight->isVisible());
    // Checked by its opacity, since the switch leaves by fading.
    EXPECT_EQ(hud->m_switchWorldMapUI->getOpacity(), 0) << "the switch faded out";

    // The same pair of moves once more, now from home: 46 to 136 for the coordinates goes with 90
    // up for the icon.
    hud->letTileCoordUp();
    run(0.35F);
    expectAt(hud->m_jianbaoNode, home + engine::Vec2(0, 90), "briefing up, panels in place");
    hud->letTileCoordDown();
    run(0.35F);
    expectAt(hud->m_jianbaoNode, home, "briefing down, panels in place");
}

TEST_F(HudModesTest, ASecondCallOfEitherWayDoesNothingAndWithoutAnimationThePanelsJump)
{
    enterScene(scene_id::kWorld);
    // A place that is neither a home nor an away position. If a repeated call moved the panel at
    // all, it would not be found here afterwards.
    const engine::Vec2 aside(3, 4);
    hud->m_upNode->setPosition(aside);
    hud->showWorldMapUI(true);
    run(0.3F);
    expectAt(hud->m_upNode, aside, "shown twice");
    // Put back by hand, so that the next part starts with the panel at its recorded place.
    hud->m_upNode->setPosition(hud->m_upNodePos);

    hud->hideWorldMapUI(false);
    // Even without animation the containers are hidden by an action, so one short frame has to
    // pass before that can be seen.
    run(1.0F / 48);
    for (const Slide& slide : slides()) {
        expectAt(slide.node, slide.away, slide.name);
    }
    EXPECT_FALSE(hud->m_worldFloatContainerTop->isVisible()) << "hidden after a delay of nothing";
    EXPECT_FALSE(hud->m_worldFloatContainerBottom->isVisible());

    // The panels are already away. A second hide that moved them by a distance from where they
    // stand would carry this one off from (3, 4).
    hud->m_upNode->setPosition(aside);
    hud->hideWorldMapUI(false);
    run(0.3F);
    expectAt(hud->m_upNode, aside, "hidden twice");

    hud->hideSwitchButton();
    EXPECT_FALSE(hud->m_switchWorldMapUI->isVisible()) << "away, the switch can be hidden";
    // The upper panel still stands at (3, 4) and must reach its home all the same, so the jump
    // goes to the recorded place and not by an offset.
    hud->showWorldMapUI(false);
    run(1.0F / 48);
    for (const Slide& slide : slides()) {
        expectAt(slide.node, slide.home, slide.name);
    }
}

TEST_F(HudModesTest, ATransitionTakesThePanelsOutAndBringsThemBack)
{
    enterScene(scene_id::kCity);
    // Bringing the panels back while they are shown has to leave them where they are.
    hud->dealMoveUi(true);
    expectAt(hud->m_upNode, hud->m_upNodePos, "nothing while shown");

    // The way out needs no time: the places are checked without a frame in between. The controls
    // go 150 down here, counted from m_mainControlNodePos, and not the 200 of the world map.
    hud->dealMoveUi(false);
    EXPECT_FALSE(hud->isUIShown());
    expectAt(hud->m_upNode, hud->m_upNodePos + engine::Vec2(0, 200), "up");
    expectAt(hud->m_mainControlNode, hud->m_mainControlNodePos - engine::Vec2(0, 150), "controls");
    expectAt(hud->m_UIQuestNode, hud->m_questNodePos - engine::Vec2(0, 220), "quest");

    hud->dealMoveUi(true);
    EXPECT_TRUE(hud->isUIShown());
    // The way back is animated, unlike the way out, so it needs time to finish.
    run(0.35F);
    expectAt(hud->m_upNode, hud->m_upNodePos, "up");
    expectAt(hud->m_mainControlNode, hud->m_mainControlNodePos, "controls");
    expectAt(hud->m_UIQuestNode, hud->m_questNodePos, "quest");
}

TEST_F(HudModesTest, TheQuickSearchMovesTheCornerButtonsOutAndIn)
{
    enterScene(scene_id::kWorld);
    // One row holds the HUD method to call, the node to look at and the place where that node must
    // then stand.
    struct Case {
        void (UIMainScence::*move)();
        engine::Node* node;
        engine::Vec2 at;
    };
    // The rows run in order and build on each other: what a hide row moves out, a later show row
    // brings in. The left pair travels 100 points, from 50 to -50, and the activity entry 130,
    // from 575 to 705. Calling the same move twice, for two nodes, must give the same places.
    const Case cases[] = {
        {&UIMainScence::hideLeftBottomBtns, hud->m_miniNode, {-50, 366}},
        {&UIMainScence::hideLeftBottomBtns, hud->m_faveNode, {-50, 264}},
        {&UIMainScence::showLeftBottomBtns, hud->m_miniNode, {50, 366}},
        {&UIMainScence::showLeftBottomBtns, hud->m_faveNode, {50, 264}},
        {&UIMainScence::hideRightBottomBtns, hud->m_activityEntryNode, {705, 260}},
        {&UIMainScence::showRightBottomBtns, hud->m_activityEntryNode, {575, 260}},
    };
    for (const Case& c : cases) {
        (hud->*c.move)();
        run(0.35F);
        expectAt(c.node, c.at, c.node->getName().c_str());
    }
}

TEST_F(HudModesTest, EachSceneShowsItsSetAndTheFirstWorldVisitIsMarked)
{
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    // Stored settings may hold a value from an earlier run, so the visit is made the first one
    // explicitly.
    settings.setIntegerForKey(firstVisitKey().c_str(), 0);

    enterScene(scene_id::kWorld);
    EXPECT_TRUE(hud->m_worldUINode->isVisible());
    EXPECT_TRUE(hud->m_queueNode->isVisible());
    EXPECT_TRUE(hud->m_miniNode->isVisible());
    EXPECT_TRUE(hud->m_homeBack->isVisible());
    EXPECT_FALSE(hud->m_world->isVisible());
    EXPECT_FALSE(hud->m_UIQuestNode->isVisible());
    EXPECT_FALSE(hud->m_timeRewardNode->isVisible());
    EXPECT_FALSE(hud->m_faveNode->isVisible()) << "no world scene to show favourites in";
    EXPECT_FLOAT_EQ(hud->m_activityEntryNode->getPositionY(), 260);
    // The default passed is 0, so reading 1 proves that entering the world stored it.
    EXPECT_EQ(settings.getIntegerForKey(firstVisitKey().c_str(), 0), 1);

    // Asks for the mark to be taken back on the next entry. The flag works once: the handler
    // clears it after use, as checked below.
    WorldNewManager::getInstance()->resetFirstVisit = true;
    enterScene(scene_id::kWorld);
    // Here the default is 1, so the 0 must really have been stored and cannot come from a missing
    // key.
    EXPECT_EQ(settings.getIntegerForKey(firstVisitKey().c_str(), 1), 0) << "the next visit counts as the first";
    EXPECT_FALSE(WorldNewManager::getInstance()->resetFirstVisit);

    // Entered straight from the world scene, so the city has to hide the world's nodes as well as
    // show its own.
    enterScene(scene_id::kCity);
    EXPECT_FALSE(hud->m_worldUINode->isVisible());
    EXPECT_FALSE(hud->m_queueNode->isVisible());
    EXPECT_FALSE(hud->m_homeBack->isVisible());
    EXPECT_TRUE(hud->m_world->isVisible());
    EXPECT_TRUE(hud->m_mainControlNode->isVisible());
    EXPECT_TRUE(hud->m_worldFloatContainerTop->isVisible());
    EXPECT_TRUE(hud->m_timeRewardNode->isVisible());
    // The activity entry stands 70 points lower in the city than on the world map, where it is at
    // 260.
    EXPECT_FLOAT_EQ(hud->m_activityEntryNode->getPositionY(), 190);

    // Battle hides these eight parts and keeps the way home, which the city had hidden.
    enterScene(scene_id::kBattle);
    for (engine::Node* node :
         {hud->m_UserNode.getObject(), hud->m_goldNewNode.getObject(), hud->m_mainControlNode.getObject(),
          hud->m_sideFloatIcons.getObject(), hud->m_worldFloatContainerTop.getObject(),
          hud->m_worldFloatContainerBottom.getObject(), hud->m_UIQuestNode.getObject(), hud->m_queueNode.getObject()}) {
        EXPECT_FALSE(node->isVisible()) << node->getName();
    }
    EXPECT_TRUE(hud->m_homeBack->isVisible());

    // Hidden as a whole before the scene changes, to prove that entering scene 5 turns the layer
    // itself on again.
    hud->setVisible(false);
    enterScene(5);
    EXPECT_TRUE(hud->isVisible());
    EXPECT_TRUE(hud->m_homeBack->isVisible());
    EXPECT_TRUE(hud->m_UserNode->isVisible());
    EXPECT_FALSE(hud->m_timeRewardNode->isVisible());
}

TEST_F(HudModesTest, TheServerLineNamesTheKingdomOrItsNumberAndTheResourceBarSwapsWithTheButtons)
{
    // Only server 12 is listed. Number 77 finds no entry, so the line falls back to the bare
    // number behind the same label.
    ServerListInfo server;
    server.id = 12;
    server.name = "Greywater";
    WorldNewManager::getInstance()->serverList.push_back(server);
    hud->refreshServerId(12);
    EXPECT_EQ(hud->m_serverIdText->getString(), "Kingdom: Greywater");
    hud->refreshServerId(77);
    EXPECT_EQ(hud->m_serverIdText->getString(), "Kingdom: 77");

    // With the bar shown, the other parts give way; the call with false turns this round.
    hud->showPlayerResBar(true);
    EXPECT_TRUE(hud->m_UserNode->isVisible());
    EXPECT_FALSE(hud->m_otherPartNode->isVisible());
    EXPECT_FALSE(hud->m_buildNode->isVisible());
    EXPECT_FALSE(hud->m_powerAndBgNode->isVisible());
    hud->showPlayerResBar(false);
    EXPECT_FALSE(hud->m_UserNode->isVisible());
    EXPECT_FALSE(hud->m_goldNewNode->isVisible());
    EXPECT_TRUE(hud->m_otherPartNode->isVisible());
    EXPECT_TRUE(hud->m_powerAndBgNode->isVisible());
    // The one node that does not simply swap: it stays hidden both ways here, since showing it has
    // a condition of its own.
    EXPECT_FALSE(hud->m_buildNode->isVisible()) << "no main building of level 5 yet";
}

} // namespace
