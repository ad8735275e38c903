// The tutorial's overlay and story windows on the running game's root scene: touches pass only inside the last lit
// hole, an invisible cover still filters, the lock takes everything, the arrow hides and comes back, a line takes no
// tap while it comes in, the black screen ends once, and the battle caption signals on time.
#include "support/Journey.h"

#include "Ext/GUI/GuideAnimCursor.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/fight/FightManager.h"
#include "controller/guide/InstructController.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/JXSightDock.h"
#include "scene/battle/BasicsSkill.h"
#include "scene/cropscene/MainCityScene.h"
#include "view/guide/BlackStoryWindow.h"
#include "view/guide/GuideWindow.h"
#include "view/guide/NewStoryWindow.h"

#include "engine/base/Clock.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <filesystem>
#include <string>
#include <vector>

namespace journey {
namespace {

// The layer of the root scene that the overlay under test is added to.
constexpr int kGuideLevel = 8;
// The edge of the square holes that `around` makes, in the scene's units.
constexpr float kHoleSize = 80;
// A generous limit for loading the city and for the tutorial's start; the waits end as soon as
// their condition holds.
constexpr double kUntilCitySeconds = 90;

/// Counts the posts of some notifications, with the time of each.
class Posts {
public:
    // The start time is taken before the observers are added, so no post can come before it. The
    // driver is held by reference and must outlive this object.
    explicit Posts(std::vector<std::string> names, host::Driver& driver)
        : m_names(std::move(names)), m_driver(driver), m_start(now())
    {
        for (const std::string& name : m_names) {
            // The observer holds a pointer to this object, which is why the destructor removes it
            // and copying is ruled out below.
            bus()->addObserver(
                this,
                [this, name](engine::Ref* object) {
                    // A post may carry no object, or one that is not a string; it is still
                    // counted, with an empty text.
                    auto* text = dynamic_cast<engine::String*>(object);
                    seen.push_back({name, text ? text->getString() : std::string(), elapsed()});
                },
                name);
        }
    }
    // Without this a post after the end of a test would write to an object that is gone.
    ~Posts()
    {
        for (const std::string& name : m_names) {
            bus()->removeObserver(this, name);
        }
    }
    Posts(const Posts&) = delete;
    Posts& operator=(const Posts&) = delete;

    // One post: which notification it was, the text it carried, and its time in seconds since the
    // last start.
    struct Seen {
        std::string name;
        std::string text;
        double at;
    };
    // The posts in the order they came, which a test reads to check which of two signals went
    // first.
    std::vector<Seen> seen;

    /// Seconds of the game's clock since the posts were first counted or `restart`.
    double elapsed() const { return now() - m_start; }
    // Forgets the posts and sets the zero of their times, so one object can measure several
    // stories one after the other. The observers stay.
    void restart()
    {
        seen.clear();
        m_start = now();
    }
    // Lets the game run on through the driver, so that timers and fades go forward while the test
    // waits.
    void wait(double seconds) { m_driver.wait(seconds); }

private:
    static RVNotificationObserverManager* bus()
    {
        return RVNotificationObserverManager::sharedNotificationObserverManager();
    }
    // The engine's own clock, so the measured times can be compared with the engine's timers and
    // fades.
    static double now() { return engine::Clock::get().monotonicSeconds(); }

    std::vector<std::string> m_names;
    host::Driver& m_driver;
    double m_start;
};

// Puts an overlay of the test's own on the running game and drives it by its methods, by taps and
// by posts. A test may take the overlay away itself, if it sets `guide` to null as well.
class GuideOverlayJourney : public Journey {
protected:
    void SetUp() override
    {
        // The options are read when the journey is set up, so they must be filled in before the
        // base class's call.
        options.start = "veteran";
        options.player = "Warden";
        Journey::SetUp();
        // The city's scene exists before its buildings do, so both are waited for. If this fails
        // the test's body does not run, but `TearDown` does, with `guide` still null.
        ASSERT_TRUE(player().runUntil(
            [] { return MainCityScene::current() != nullptr && MainCityScene::current()->areBuildingsReady(); },
            kUntilCitySeconds));
        engine::Layer* level = SceneNewManager::getInstance()->getCurrentLayerByLevel(kGuideLevel);
        ASSERT_NE(level, nullptr);
        guide = GuideWindow::create();
        level->addChild(guide);
        // One frame lets the new overlay enter the running scene before a test uses it.
        player().frame();
    }

    // The overlay goes first, while the game that it belongs to is still running.
    void TearDown() override
    {
        if (guide) {
            guide->removeFromParent();
        }
        Journey::TearDown();
    }

    // A hole with the point in its middle: (160, 300) gives a square from (120, 260) to (200,
    // 340).
    static engine::Rect around(const engine::Vec2& at)
    {
        return {at.x - kHoleSize / 2, at.y - kHoleSize / 2, kHoleSize, kHoleSize};
    }

    // Counts particle systems that lie directly in the layer and those one level down, inside a
    // batch, so the result does not depend on how they are grouped.
    size_t lineParticles() const
    {
        size_t count = 0;
        for (engine::Node* batch : guide->getParticleLayer()->getChildren()) {
            if (dynamic_cast<engine::ParticleSystem*>(batch)) {
                ++count;
            }
            for (engine::Node* child : batch->getChildren()) {
                count += dynamic_cast<engine::ParticleSystem*>(child) ? 1 : 0;
            }
        }
        return count;
    }

    /// Whether a tap there would be kept from the game.
    bool takes(const engine::Vec2& at) const { return guide->takesTouchAt(at, at); }

    // A picture that cannot be saved is reported, but the test goes on.
    void shot(const std::string& name)
    {
        const std::filesystem::path folder = scratch() / "shots";
        std::filesystem::create_directories(folder);
        std::string why;
        EXPECT_TRUE(player().saveScreenshot((folder / (name + ".png")).string(), &why)) << why;
    }

    // Null before `SetUp` has made it and after a test has removed it; `TearDown` relies on that.
    GuideWindow* guide = nullptr;
};

TEST_F(GuideOverlayJourney, OnlyTouchesInsideTheLastHolePassAndAnInvisibleCoverStillFilters)
{
    const engine::Vec2 first(160, 300);
    // The two points lie far enough apart that the squares around them do not meet, so each touch
    // tests one hole alone.
    const engine::Vec2 second(480, 500);
    EXPECT_FALSE(takes(first)) << "without a cover every touch passes";

    engine::Rect hole = around(first);
    guide->minusCover(hole, 0);
    ASSERT_NE(guide->getModelLayer(), nullptr) << "the cover needs a GL context";
    EXPECT_EQ(lineParticles(), 0u) << "direction 0 frames nothing";
    EXPECT_FALSE(takes(first));
    EXPECT_TRUE(takes(second));
    hole = around(second);
    // Adds a second hole to the same cover. Direction -1 asks for a frame of particles, which
    // direction 0 above did without.
    guide->minusCover(hole, -1);
    EXPECT_EQ(lineParticles(), 8u) << "two particles on each edge";
    EXPECT_EQ(guide->getModelLayer()->getSprite()->getOpacity(), GuideWindow::kHoleCoverOpacity);
    EXPECT_TRUE(takes(first)) << "the earlier hole stays lit but no longer lets touches through";
    EXPECT_FALSE(takes(second));
    shot("holes");

    // Opacity and filtering are separate: the cover can be made unseen while its hole goes on
    // deciding which touches pass.
    guide->setlLayersOpacity(0);
    EXPECT_EQ(guide->getModelLayer()->getSprite()->getOpacity(), 0);
    EXPECT_TRUE(takes(first)) << "invisible, the cover still swallows";
    EXPECT_FALSE(takes(second));

    // Set by hand here, as the tutorial does while its camera moves. It must be cleared again, or
    // the checks that follow would see the lock and not the cover.
    guide->m_touchLock = true;
    EXPECT_TRUE(takes(second)) << "the lock takes touches inside the hole too";
    guide->m_touchLock = false;

    // Removing the cover ends the forced guide as well, so touches pass everywhere again unless
    // the lock is set.
    guide->minusModelLayer();
    EXPECT_EQ(guide->getModelLayer(), nullptr);
    EXPECT_FALSE(guide->m_forceGuide);
    EXPECT_FALSE(takes(first));
    guide->m_touchLock = true;
    EXPECT_TRUE(takes(first)) << "the lock holds without a cover as well";
    guide->m_touchLock = false;

    // A hole of no size is widened to a point.
    engine::Rect flat(10, 10, 0, 0);
    guide->minusCover(flat, 0);
    EXPECT_EQ(guide->getHoleRect().size, engine::Size(1, 1));
}

TEST_F(GuideOverlayJourney, TheArrowHidesOnClearArrowAndAStoryEndTakesCoverAndArrow)
{
    guide->setsArrow({200, 300}, 100, 60, 0, false);
    // The arrow is made even when its direction is 0, so that a later call has one to turn and
    // show.
    ASSERT_NE(guide->getCursor(), nullptr);
    EXPECT_FALSE(guide->getCursor()->isVisible()) << "direction 0 places the arrow hidden";
    guide->setsArrow({200, 300}, 100, 60, 2, false);
    EXPECT_TRUE(guide->getCursor()->isVisible());
    // Sent as a notification, since that is how other parts of the game hide the arrow without
    // knowing the overlay.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("clearArrow");
    EXPECT_EQ(guide->getCursor()->getParent(), nullptr) << "detached but held";
    guide->setsArrow({300, 400}, 100, 60, 1, false);
    // The same arrow can be placed again after it was hidden: it is put back into the story layer
    // and shown.
    EXPECT_EQ(guide->getCursor()->getParent(), guide->getStoryLayer());
    EXPECT_TRUE(guide->getCursor()->isVisible());

    engine::Rect hole(100, 100, 80, 40);
    guide->minusCover(hole, 0);
    EXPECT_EQ(guide->getGuideNode(), nullptr) << "no story open";
    // The end of a story must take away a cover that was made without one, and here the arrow is
    // let go for good, unlike after "clearArrow".
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("plot_play_over");
    EXPECT_EQ(guide->getModelLayer(), nullptr);
    EXPECT_EQ(guide->getCursor(), nullptr);
}

TEST_F(GuideOverlayJourney, AStoryLineTakesNoTapWhileItComesInAndTheBlackScreenEndsOnce)
{
    // The number of posts shows how often a story ended: a tap that is ignored leaves no post, and
    // a tap taken twice would leave two.
    Posts posts({"plot_play_over"}, player());
    guide->doStory("3080002", true, "plot_continue");
    auto* story = dynamic_cast<NewStoryWindow*>(guide->getStoryLayer()->getChildren().front());
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(guide->getGuideNode(), story->getMainNode()) << "the panel is the line's target";
    EXPECT_TRUE(story->getMainNode()->isVisible()) << "the line's panel shows";
    // The first tap falls about 0.2 s after the line opened, inside the 0.3 s in which it takes
    // none. The second comes at about 0.45 s, well past them.
    posts.wait(0.2);
    player().tapAt({320, 500});
    posts.wait(0.05);
    EXPECT_TRUE(posts.seen.empty()) << "a tap within 0.3 s does nothing";
    posts.wait(0.2);
    player().tapAt({320, 500});
    ASSERT_EQ(posts.seen.size(), 1u);
    EXPECT_TRUE(guide->getStoryLayer()->getChildren().empty()) << "the overlay takes the line away";

    // Clears the first story's post, so the count below belongs to the black screen alone.
    posts.restart();
    guide->doStory("251009", true, "plot_continue_black");
    auto* black = dynamic_cast<BlackStoryWindow*>(guide->getStoryLayer()->getChildren().front());
    ASSERT_NE(black, nullptr);
    posts.wait(0.7);
    // The time of the tap that starts the fade. The post is expected one fade later, measured from
    // here and not from the opening of the story.
    const double tapped = posts.elapsed();
    player().tapAt({320, 500});
    // The second tap is meant to land while the screen still fades. It must neither post again nor
    // start the fade anew, which would delay the post by 0.2 s.
    posts.wait(0.2);
    player().tapAt({320, 500});
    posts.wait(0.6);
    ASSERT_EQ(posts.seen.size(), 1u) << "a second tap on the fading screen does nothing";
    EXPECT_NEAR(posts.seen[0].at - tapped, BlackStoryWindow::kFadeOutSeconds, 0.05);
}

TEST_F(GuideOverlayJourney, TheBattleCaptionEndsTheBattleAndThenMovesTheTutorialOn)
{
    Posts posts({"guide_battle_end", "guide_index_change"}, player());
    posts.restart();
    guide->doStory1("3070710", true);
    // Just long enough for both signals, at 3.5 s and 4.0 s, to have come.
    posts.wait(4.2);
    ASSERT_EQ(posts.seen.size(), 2u);
    // The battle has to end before the tutorial moves on, so the order is checked along with the
    // times. The second signal carries the step's id.
    EXPECT_EQ(posts.seen[0].name, "guide_battle_end");
    EXPECT_NEAR(posts.seen[0].at, 3.5, 0.05);
    EXPECT_EQ(posts.seen[1].name, "guide_index_change");
    EXPECT_EQ(posts.seen[1].text, "3070710");
    EXPECT_NEAR(posts.seen[1].at, 4.0, 0.05);

    posts.restart();
    guide->doStory1("3081004", true);
    // The same wait as above, so a signal sent at either of the two times would have been seen.
    posts.wait(4.2);
    EXPECT_TRUE(posts.seen.empty()) << "a plain tip signals nothing";
}

TEST_F(GuideOverlayJourney, AnArrowFliesByItsLargerAxisDistanceTurnsByItsHeadingAndLeavesOnLanding)
{
    // A flight with what it must give. The time is the larger of the two axis distances at 400
    // units a second: from (100, 100) to (180, 110) that is 80 / 400 = 0.2 s, and 300 units down
    // and left take 0.75 s.
    struct Flight {
        engine::Vec2 from;
        engine::Vec2 to;
        float seconds;
        float startRotation;
        float endRotation;
        bool mirrored;
    };
    const std::vector<Flight> flights = {
        {{100, 100}, {180, 110}, 0.2F, 0, 0, false},        // right and slightly up: level
        {{100, 100}, {500, 100}, 1.0F, 70, 160, false},     // level to the right counts as downward right
        {{300, 900}, {300, 100}, 2.0F, 0, 0, true},         // straight down: mirrored
        {{500, 500}, {200, 200}, 0.75F, -150, -120, false}, // down and to the left
    };
    engine::Layer* scene = SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kScene);
    for (const Flight& flight : flights) {
        EXPECT_FLOAT_EQ(bowArrow::flightTime(flight.from, flight.to), flight.seconds);
        // Each arrow gets a parent of its own, so an empty parent at the end proves that the
        // arrow, and nothing else, has left.
        auto* parent = engine::Node::create();
        scene->addChild(parent);
        bowArrow* arrow = bowArrow::create(parent, flight.from, flight.to, 1, "jian_3.png");
        ASSERT_NE(arrow, nullptr);
        engine::Sprite* sprite = arrow->getJian();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getParent(), parent);
        EXPECT_FLOAT_EQ(sprite->getRotation(), flight.startRotation);
        EXPECT_EQ(sprite->isFlipY(), flight.mirrored);
        // The turn must be complete by nine tenths of the flight, while the arrow can still be
        // asked for its angle.
        player().wait(flight.seconds * 0.9);
        EXPECT_NEAR(sprite->getRotation(), flight.endRotation, 0.01F);
        // Together with the wait above this is 1.1 times the flight and 0.1 s more, so even the
        // shortest flight is surely over.
        player().wait(flight.seconds * 0.2 + 0.1);
        EXPECT_TRUE(parent->getChildren().empty()) << "the arrow leaves on landing";
        parent->removeFromParent();
    }
}

TEST_F(GuideOverlayJourney, AStepsCameraMoveHoldsTheCitysTouchesUntilItsGuideIsPlaced)
{
    // Only the tutorial's own overlay is wanted here.
    guide->removeFromParent();
    // Set to null so that `TearDown` does not use the overlay that was just removed.
    guide = nullptr;
    InstructController* tutorial = InstructController::share();
    // The settled city asks the tutorial once whether to start: a step set before that would be ended by it.
    ASSERT_TRUE(player().runUntil([&] { return tutorial->isStarted(); }, kUntilCitySeconds));
    // The city's camera also takes the city's touches, so its touch switch shows whether the city
    // is held.
    JXSightDock* camera = MainCityScene::current()->getSightDock();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->isTouchEnabled());
    // A step, whether a camera move was queued before it, and whether the overlay must lock
    // touches while the camera moves.
    struct Case {
        const char* what;
        const char* step;
        bool pending;
        bool swallows;
    };
    const Case cases[] = {
        {"a step on a building moves the camera there", "3070015", false, true},
        {"a queued move goes before a step of another kind", "3070458", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case, because a step uses up the queued move, as checked below.
        tutorial->cameraMovePending = c.pending;
        tutorial->setInstruct(c.step);
        // The target is known while the camera is still moving, so the checks that follow look at
        // the middle of the move.
        ASSERT_TRUE(player().runUntil([&] { return tutorial->getTargetNode() != nullptr; }, 5));
        EXPECT_FALSE(camera->isTouchEnabled()) << "the city takes no touch while its camera moves";
        ASSERT_NE(tutorial->guideWindow(), nullptr);
        // The city is held in both cases, but the overlay's own lock belongs just to the step on a
        // building.
        EXPECT_EQ(tutorial->guideWindow()->m_touchLock, c.swallows);
        EXPECT_FALSE(tutorial->cameraMovePending);
        player().wait(1.2);
        EXPECT_TRUE(camera->isTouchEnabled()) << "the city's touches are back once the guide is placed";
        // The overlay may be gone by now, and then there is no lock left to look at.
        if (tutorial->guideWindow()) {
            EXPECT_FALSE(tutorial->guideWindow()->m_touchLock);
        }
        // Ends the step, so the next case starts without one.
        tutorial->setInstruct("");
    }

    // A step that ends while its camera still moves gives the city its touches back.
    tutorial->setInstruct("3070015");
    ASSERT_TRUE(player().runUntil([&] { return tutorial->getTargetNode() != nullptr; }, 5));
    // Makes sure the move is still under way; otherwise the check after the step's end would prove
    // nothing.
    ASSERT_FALSE(camera->isTouchEnabled());
    // An empty step ends the tutorial's current one. The touches must be back at once, with no
    // frame in between, as the move's own end can no longer be relied on to return them.
    tutorial->setInstruct("");
    EXPECT_TRUE(camera->isTouchEnabled());
}

// Needs no running game, as the function is static and works on the text alone.
TEST(FightManager, EastFacingsTurnIntoTheirWestMirrors)
{
    // The three facings with an east part change to west. One that faces west, one that faces
    // north and an empty one come back unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {{"NE", "NW"}, {"SE", "SW"}, {"E", "W"},
                                                                    {"SW", "SW"}, {"N", "N"},   {"", ""}};
    for (const auto& [from, to] : cases) {
        EXPECT_EQ(FightManager::getWalkDirection(from), to) << from;
    }
}

} // namespace
} // namespace journey
