// The minimap in the running game on the sandbox: it opens on the player's own city, marked, asks for the alliance's
// points once, turns the resource labels on and off from its settings panel, and a tap on the map closes it with
// its zoom; the back button closes it too. At every screen size the first opening shows the six resource labels
// whole under the title, and the title stands clear of the HUD's power strip.
#include "WorldWindowsJourney.h"

#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/MinimapView.h"

#include "Ext/GUI/RVLabel.h"

#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include "DceWorldPoint.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <algorithm>

namespace journey {
namespace {

/// The zoom-in, its pause and the first opening's scroll to the resource labels.
constexpr double kOpeningSeconds = 2.5;
/// The camera's scroll to the tapped place and the zoom-out.
constexpr double kClosingSeconds = 2;
constexpr double kPanelSeconds = 0.6;
constexpr float kTitleBarHeight = 80;

class WorldMinimapJourney : public WorldWindowsJourney {
protected:
    void SetUp() override { setUpAs("Cartographer"); }

    /// Opens the minimap as the world scene's minimap button does.
    MinimapView* open()
    {
        MinimapView* view = MinimapView::create();
        view->setTag(MinimapView::kPageTag);
        PopupWindowManager::getInstance()->addPopupInView(view, true, false, false);
        player().wait(kOpeningSeconds);
        return dynamic_cast<MinimapView*>(player().find("MinimapView"));
    }

    /// Where a point of the minimap is on the screen now.
    static engine::Vec2 onScreen(MinimapView* view, const engine::Vec2& mini)
    {
        return view->getMapBoard()->convertToWorldSpace(mini);
    }
};

TEST_F(WorldMinimapJourney, OpensOnTheOwnCityMarkedAndATapClosesItOverThePlace)
{
    engine::UserDefault::getInstance().setBoolForKey(MinimapView::kOpenedKey, false);
    MinimapView* view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(server().count<DceWorldPoint>(WorldPointOp::MemberPositions), 1U);

    // The own city carries its marker, standing on the city's point of the minimap.
    const int own = view->getInfo()->m_selfCityIndex;
    ASSERT_GT(own, 0);
    engine::Node* marker = view->getCityMarkers()->getChildByTag(own);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->isVisible());
    const engine::Vec2 city =
        MinimapView::getMiniMapPosByWorldNewPos(WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(own)));
    EXPECT_NEAR(marker->getPositionX(), city.x, 0.01);
    EXPECT_NEAR(marker->getPositionY() - marker->getContentSize().height / 2, city.y, 0.01);

    // The first opening ever shows the six resource labels and remembers that it did.
    EXPECT_EQ(view->getResourceLabels()->getChildren().size(), 6U);
    EXPECT_TRUE(engine::UserDefault::getInstance().getBoolForKey(MinimapView::kOpenedKey, false));

    // A tap away from the markers closes the window with its zoom, and only then.
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Vec2 place = view->getMapBoard()->convertToNodeSpace({win.width / 2 + 120, win.height / 2 - 160});
    player().tapAt(onScreen(view, place));
    player().wait(0.2);
    EXPECT_NE(player().find("MinimapView"), nullptr);
    player().wait(kClosingSeconds);
    EXPECT_EQ(player().find("MinimapView"), nullptr);
}

TEST_F(WorldMinimapJourney, TheSettingsPanelTurnsTheResourceLabelsOffAndOnAndBackCloses)
{
    engine::UserDefault::getInstance().setBoolForKey(MinimapView::kOpenedKey, true);
    MinimapView* view = open();
    ASSERT_NE(view, nullptr);
    // Later openings show no labels.
    EXPECT_TRUE(view->getResourceLabels()->getChildren().empty());
    engine::Node* settings = view->getSettingNode();
    engine::Node* resource = settings->getChildByTag(2);
    ASSERT_NE(resource, nullptr);
    const auto resourceOnScreen = [&] { return settings->convertToWorldSpace(resource->getPosition()); };

    // The settings button opens the panel; the resource button then shows the labels, and again hides them.
    player().tapAt(view->convertToWorldSpace({settings->getPositionX() + 48, settings->getPositionY()}));
    player().wait(kPanelSeconds);
    EXPECT_GT(resource->getOpacity(), 0);
    player().tapAt(resourceOnScreen());
    player().wait(kClosingSeconds);
    EXPECT_EQ(view->getResourceLabels()->getChildren().size(), 6U);
    player().tapAt(resourceOnScreen());
    player().wait(kPanelSeconds);
    EXPECT_TRUE(view->getResourceLabels()->getChildren().empty());

    // The fortress toggle swaps the layer on; the back button closes the page.
    player().tapAt(settings->convertToWorldSpace(settings->getChildByTag(10)->getPosition()));
    player().wait(kPanelSeconds);
    EXPECT_TRUE(view->isShowingFortress());
    player().tapAt(view->convertToWorldSpace({48, 60}));
    player().wait(kPanelSeconds);
    EXPECT_EQ(player().find("MinimapView"), nullptr);
}

/// The same page at the three screen sizes of the gallery.
class WorldMinimapSizesJourney : public WorldMinimapJourney, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        options.height = GetParam();
        WorldMinimapJourney::SetUp();
    }
};

TEST_P(WorldMinimapSizesJourney, TheFirstOpeningScrollsShortOfTheMiddleToItsResourceLabels)
{
    engine::UserDefault::getInstance().setBoolForKey(MinimapView::kOpenedKey, false);
    MinimapView* view = open();
    ASSERT_NE(view, nullptr);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    ASSERT_EQ(win.height, static_cast<float>(GetParam()));

    // The camera stands 200 points short of the map's middle along both axes, held inside the camera's world (1602
    // high) on a tall screen.
    const engine::Vec2 camera = view->getMapBoard()->getParent()->getPosition();
    EXPECT_NEAR(camera.x, win.width / 2 - 640 - 200, 0.5F);
    EXPECT_NEAR(camera.y, std::max(win.height / 2 - 720 - 200, win.height - 1602), 0.5F);
    const auto& rows = view->getResourceBackgrounds()->getChildren();
    ASSERT_EQ(rows.size(), 6U);
    // The lowest row, the first the eye meets, stands on the screen.
    const engine::Rect lowest = screenBox(rows.front());
    EXPECT_GE(lowest.getMinX(), 0) << engine::toString(lowest);
    EXPECT_LE(lowest.getMaxX(), win.width) << engine::toString(lowest);
    EXPECT_GE(lowest.getMinY(), 0) << engine::toString(lowest);
    EXPECT_LE(lowest.getMaxY(), win.height - kTitleBarHeight) << engine::toString(lowest);

    // The kingdom's title stands unscaled at the bar's middle, whatever the HUD shows beside it.
    const engine::Rect title = screenBox(view->getTitleLabel());
    EXPECT_NEAR(title.getMidX(), win.width / 2, 0.5F) << engine::toString(title);
    EXPECT_NEAR(title.getMidY(), win.height - 40, 0.5F) << engine::toString(title);
    EXPECT_FLOAT_EQ(view->getTitleLabel()->getScaleX(), 1.0F);
    EXPECT_GE(title.getMinY(), win.height - kTitleBarHeight);
    EXPECT_LE(title.getMaxX(), win.width);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, WorldMinimapSizesJourney, testing::Values(852, 1136, 1386));

} // namespace
} // namespace journey
