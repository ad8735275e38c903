// The city as the veteran reaches it: the launch into the city with the server's state, dragging and zooming the
// map inside its bounds, the back key's question and a new sign-in after a long time away.
#include "support/Journey.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/scene/SceneNewManager.h"
#include "model/WorldData.h"
#include "sandbox/Player.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"
#include "scene/cropscene/MainCityScene.h"

#include "DceInit.pb.h"
#include "MessageTable.h"

#include "engine/scene/Director.h"

#include <SDL.h>

#include <filesystem>

namespace journey {
namespace {

// An upper limit for a wait that ends as soon as its condition holds, used both for the city to
// stand and for the second sign-in to reach the server.
constexpr double kUntilCitySeconds = 90;
constexpr double kSettleSeconds = 3;
// Exceeds a minute on its own, so the long absence doesn't rely on the 20 seconds of the short one
// before it.
constexpr double kLongAwaySeconds = 61;
/// The visible map may lie this far outside the map's edge, for rounding.
constexpr float kEdgeSlack = 1.5F;

// Fixture for the launch, map and sign-in tests. Each test calls enterCity() first, because the
// other helpers read the running city or the signed-in player's uid.
class CityJourney : public Journey {
protected:
    // The start and player name are set before the base SetUp() runs, so that it already finds
    // them in the options.
    void SetUp() override
    {
        options.start = "veteran";
        options.player = "Veteran";
        Journey::SetUp();
    }

    /// Runs until the city stands with its buildings applied; null when it never did.
    MainCityScene* enterCity()
    {
        MainCityScene* city = nullptr;
        const bool shown = player().runUntil(
            [&] {
                // Looked up afresh on every poll, since the scene appears some time after the
                // launch and its buildings later still.
                city = MainCityScene::current();
                return city != nullptr && city->areBuildingsReady();
            },
            kUntilCitySeconds);
        // EXPECT rather than ASSERT: a fatal GoogleTest assertion can't be used in a function that
        // returns a value. The null result lets the caller stop instead.
        EXPECT_TRUE(shown) << "the city never stood";
        player().wait(kSettleSeconds);
        // The scene is fetched again because frames ran during the settling wait; the result is
        // null if the city has gone by then.
        return shown ? MainCityScene::current() : nullptr;
    }

    // Copies the signed-in player out of the sandbox world inside the callback, so no pointer into
    // that world outlives it. An unknown uid yields a default-constructed player.
    sandbox::Player serverPlayer()
    {
        sandbox::Player copy;
        const std::string uid = WorldData::shared()->playerInfo.uid;
        server().withWorld([&](sandbox::World& world) {
            if (const sandbox::Player* p = world.player(uid)) {
                copy = *p;
            }
        });
        return copy;
    }

    /// The part of the map the window shows, in map points.
    static engine::Rect visibleMap(const MainCityScene& city)
    {
        const engine::Size window = engine::Director::getInstance().getWinSize();
        const engine::Vec2 origin = city.getWindowPt(0, 0);
        const float zoom = city.getTouchLayerScaleHandle();
        // With the map's origin at window point (-300, -150) and a zoom of 1.5, the view starts at
        // map point (200, 100), and a window 1200 wide covers 800 map points.
        return {-origin.x / zoom, -origin.y / zoom, window.width / zoom, window.height / zoom};
    }

    // Returns an AssertionResult so that a failed EXPECT_TRUE prints the visible rectangle, not
    // just "false".
    static ::testing::AssertionResult insideTheMap(const MainCityScene& city)
    {
        const engine::Rect seen = visibleMap(city);
        if (seen.getMinX() >= -kEdgeSlack && seen.getMinY() >= -kEdgeSlack &&
            seen.getMaxX() <= city_map::kWidth + kEdgeSlack && seen.getMaxY() <= city_map::kHeight + kEdgeSlack) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the window shows " << seen.getMinX() << "," << seen.getMinY() << " to "
                                             << seen.getMaxX() << "," << seen.getMaxY();
    }

    void minimise(bool minimised)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = minimised ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
        // The event goes straight to the player, so the real window doesn't have to be minimised.
        player().handleEvent(event);
    }
};

TEST_F(CityJourney, LaunchesIntoTheCityWithTheServersLevelResourcesAndBuildings)
{
    MainCityScene* city = enterCity();
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(SceneNewManager::getInstance()->getCurrentSceneId(), scene_id::kCity);
    const sandbox::Player sent = serverPlayer();
    const WorldData* world = WorldData::shared();
    EXPECT_EQ(world->playerInfo.level, sent.level);
    EXPECT_EQ(world->resources.wood, sent.resources.at(static_cast<size_t>(sandbox::Resource::Wood)));
    // The loop below walks only the server's buildings; equal sizes are what reveal an extra one
    // on the client.
    ASSERT_EQ(world->buildings.size(), sent.buildings.size());
    for (const sandbox::Building& building : sent.buildings) {
        auto record = world->buildings.find(building.id());
        // Must be fatal, as the next line dereferences the iterator.
        ASSERT_NE(record, world->buildings.end()) << building.id();
        EXPECT_EQ(record->second.level, building.level) << building.id();
        EXPECT_NE(city->getSlotNode(building.pos), nullptr) << "the layout has slot " << building.pos;
    }
    // Covers the slots without a building too, which the loop above doesn't reach.
    for (int slot : city_map::allSlots()) {
        EXPECT_NE(city->getSlotNode(slot), nullptr) << "slot " << slot;
    }
    EXPECT_TRUE(insideTheMap(*city));
    std::filesystem::create_directories(scratch());
    EXPECT_TRUE(player().saveScreenshot((scratch() / "city.png").string()));
}

TEST_F(CityJourney, DraggingAndZoomingKeepTheWindowOnTheMap)
{
    MainCityScene* city = enterCity();
    ASSERT_NE(city, nullptr);
    const engine::Size window = engine::Director::getInstance().getWinSize();
    const engine::Vec2 middle(window.width / 2, window.height / 2);
    const engine::Rect before = visibleMap(*city);
    player().drag(middle, middle + engine::Vec2(-200, 150));
    player().wait(kSettleSeconds);
    const engine::Rect moved = visibleMap(*city);
    // Moving the finger 200 points left pushes the map left, so the view's left edge lands on a
    // larger map x.
    EXPECT_GT(moved.getMinX(), before.getMinX()) << "dragging left shows more of the east";
    EXPECT_TRUE(insideTheMap(*city));

    // Far past every edge: the map stops at its bounds.
    const std::array<engine::Vec2, 4> pulls = {engine::Vec2(2000, 0), engine::Vec2(-2000, 0), engine::Vec2(0, 2000),
                                               engine::Vec2(0, -2000)};
    for (const engine::Vec2& pull : pulls) {
        for (int times = 0; times < 4; ++times) {
            // Each stroke is a fifth of the pull, centred on the window: for 2000 it runs from 200
            // points before the middle to 200 past it. Four strokes add up to 1600 points.
            player().drag(middle - pull * 0.1F, middle + pull * 0.1F);
            player().wait(0.2);
        }
        player().wait(kSettleSeconds);
        EXPECT_TRUE(insideTheMap(*city)) << "after pulling by " << pull.x << "," << pull.y;
    }

    // Six pinches of 1.6 ask for about 16.8 times the zoom, so the upper limit has to hold it
    // back.
    for (int times = 0; times < 6; ++times) {
        player().pinch(middle, 1.6F);
        player().wait(0.3);
    }
    player().wait(kSettleSeconds);
    EXPECT_LE(city->getTouchLayerScaleHandle(), city_map::kMaxZoom + 0.01F);
    // Shows that the pinches took effect; ignored ones would pass the limit check above as well.
    EXPECT_GT(city->getTouchLayerScaleHandle(), city_map::kFirstZoom);
    EXPECT_TRUE(insideTheMap(*city));

    // Ten pinches of 0.6 ask for about 0.006 of the current zoom, enough to meet the lower limit
    // even from the largest zoom.
    for (int times = 0; times < 10; ++times) {
        player().pinch(middle, 0.6F);
        player().wait(0.3);
    }
    player().wait(kSettleSeconds);
    // The lower limit is read from the running scene, whereas the upper one is a constant.
    const float smallest = city->getSightDock()->getZoomLimitationMin();
    EXPECT_GE(city->getTouchLayerScaleHandle(), smallest - 0.01F);
    EXPECT_LT(city->getTouchLayerScaleHandle(), city_map::kFirstZoom);
    EXPECT_TRUE(insideTheMap(*city));
}

TEST_F(CityJourney, TheBackKeyAsksToQuit)
{
    ASSERT_NE(enterCity(), nullptr);
    // Rules out a panel that was already open, so the one found later comes from the back key.
    EXPECT_FALSE(player().find("YesNoPanel"));
    ASSERT_TRUE(player().back());
    player().wait(1);
    EXPECT_TRUE(player().find("YesNoPanel")) << "the quit question";
    EXPECT_TRUE(MainCityScene::current()) << "the city stays behind the question";
}

TEST_F(CityJourney, AfterMoreThanAMinuteAwayThePlayerSignsInAgainButNotSooner)
{
    ASSERT_NE(enterCity(), nullptr);
    // Later checks compare with this count, so they hold however many sign-ins the launch made.
    const size_t logins = server().count<DceInit>();
    ASSERT_GE(logins, 1U);

    constexpr double kShortAwaySeconds = 20;
    minimise(true);
    player().wait(kShortAwaySeconds);
    minimise(false);
    // Leaves time for an unwanted sign-out to show before the city and the count are checked.
    player().wait(kSettleSeconds);
    EXPECT_NE(MainCityScene::current(), nullptr) << "a short time away keeps the city";
    EXPECT_EQ(server().count<DceInit>(), logins);

    minimise(true);
    player().wait(kLongAwaySeconds);
    minimise(false);
    // Signed out, the game is back on the loading screen, whose button signs in again.
    ASSERT_TRUE(player().runUntil([&] { return MainCityScene::current() == nullptr; }, kSettleSeconds))
        << "the city was left";
    std::string why;
    ASSERT_TRUE(tapLogin(&why)) << why;
    // Waiting for the count to rise proves that the server received a new sign-in before the city
    // is awaited again.
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceInit>() > logins; }, kUntilCitySeconds))
        << "a new sign-in";
    EXPECT_NE(enterCity(), nullptr) << "back in the city";
}

} // namespace
} // namespace journey
