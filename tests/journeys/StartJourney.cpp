// From launch to the loading screen: the two logos, the opening story on the first start only, then the screen with
// its sign-in button.
#include "support/Journey.h"

#include "host/NodeQuery.h"
#include "sandbox/Server.h"

#include "controller/scene/SceneNewManager.h"
#include "scene/loading/RVLoadScene.h"

#include "engine/base/NotificationCenter.h"
#include "engine/scene/Node.h"

namespace journey {
namespace {

class StartJourney : public Journey {
protected:
    static constexpr double kSplashSeconds = 8;
    static constexpr double kStorySeconds = 15;

    std::string textOf(std::string_view name)
    {
        engine::Node* node = player().find(name);
        return node ? host::textOf(*node) : "<" + std::string(name) + " not shown>";
    }

    /// Runs until the sign-in button shows; whether the opening story showed on the way.
    bool storyShownBeforeTheButton()
    {
        bool story = false;
        EXPECT_TRUE(player().runUntil(
            [&] {
                story = story || player().find("OpeningWindow") != nullptr;
                return player().find("loginButton") != nullptr;
            },
            kSplashSeconds + kStorySeconds));
        return story;
    }
};

TEST_F(StartJourney, TheStoryShowsOnTheFirstStartOnly)
{
    ASSERT_TRUE(player().waitFor("SplashScene", 1));
    ASSERT_TRUE(player().waitFor("OpeningWindow", kSplashSeconds));
    EXPECT_FALSE(player().find("SplashScene"));
    EXPECT_FALSE(player().find("loginButton"));
    player().wait(2);
    EXPECT_EQ(textOf("m_desTF1/RVLabelTTF"), "In the north, the old kingdom has fallen to ruin.");

    ASSERT_TRUE(player().waitFor("loginButton", kStorySeconds));
    EXPECT_FALSE(player().find("OpeningWindow"));
    EXPECT_TRUE(player().find("RVLoadScene"));

    restart();
    ASSERT_TRUE(player().waitFor("SplashScene", 1));
    EXPECT_FALSE(storyShownBeforeTheButton());
    EXPECT_TRUE(player().find("RVLoadScene"));
}

TEST_F(StartJourney, TheSwitcherRefusesAnUnknownScene)
{
    ASSERT_TRUE(player().waitFor("loginButton", kSplashSeconds + kStorySeconds));
    // The game server keeps still, so that the sign-in cannot hand over to the city while this waits.
    server().stall();
    SceneNewManager* switcher = SceneNewManager::getInstance();
    const int current = switcher->getCurrentSceneId();
    constexpr int kNoSuchScene = 999;
    switcher->gotoSceneById(kNoSuchScene, false, false, 0);
    player().wait(2);
    EXPECT_EQ(switcher->getCurrentSceneId(), current);
    EXPECT_TRUE(player().find("RVLoadScene"));
    EXPECT_FALSE(player().find("ScenePassage"));
}

TEST_F(StartJourney, TheLoadingSceneStopsWaitingForThePermissionAnswerWhenItLeaves)
{
    constexpr std::string_view kPermissionsNotice = "RV_PERMISSIONS_CHECKED";
    ASSERT_TRUE(player().waitFor("loginButton", kSplashSeconds + kStorySeconds));
    auto* scene = dynamic_cast<RVLoadScene*>(player().find("RVLoadScene"));
    ASSERT_NE(scene, nullptr);
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    // Answered: the scene no longer listens.
    EXPECT_FALSE(centre.hasObserver(scene, kPermissionsNotice));

    scene->retain();
    scene->checkPermissions();
    EXPECT_TRUE(centre.hasObserver(scene, kPermissionsNotice));
    scene->removeFromParent();
    EXPECT_FALSE(centre.hasObserver(scene, kPermissionsNotice));
    // The late answer must reach no scene: the sanitizers catch one that does.
    player().wait(1);
    scene->release();
}

} // namespace
} // namespace journey
