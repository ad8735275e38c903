// The tutorial by real taps in a new player's city: the black screens, the scripted attack and its prompt, then the
// story lines and the lit holes through building a barracks, upgrading the keep, harvesting the farm and training
// the first militia, to the tutorial's end. Taps outside the hole do nothing; signing in again resumes at the last
// marked step. The overlay's and story windows' own rules are played on the running game as well.
#include "support/Journey.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/guide/InstructController.h"
#include "controller/main/MainManagerController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "scene/cropscene/MainCityBuildBtnsWindow.h"
#include "scene/cropscene/MainCityScene.h"
#include "view/guide/BlackStoryWindow.h"
#include "view/guide/GuideStoryWindow.h"
#include "view/guide/GuideWindow.h"
#include "view/guide/NewStoryWindow.h"
#include "view/guide/SimCity.h"
#include "view/popup/building/BuildLevelUpWindow.h"
#include "view/popup/building/BuildListWindow.h"

#include "Ext/GUI/GuideAnimCursor.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"

#include "DceBaseModify.pb.h"
#include "DceHeartbeat.pb.h"
#include "RequestOperations.h"

#include "engine/base/String.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlButton.h"

#include <filesystem>
#include <string>
#include <vector>

namespace journey {
namespace {

constexpr double kUntilCitySeconds = 90;
constexpr double kStepSeconds = 15;
constexpr int kEmptySlot = 2;
constexpr int kBarracks = 423000;
constexpr int kKeep = 400000000;

InstructController* guide()
{
    return InstructController::share();
}

std::string step()
{
    return guide()->getCurrentInstructId();
}

class TutorialJourney : public Journey {
protected:
    void SetUp() override
    {
        options.start = "new";
        options.player = "Newcomer";
        Journey::SetUp();
    }

    static bool cityReady()
    {
        return MainCityScene::current() != nullptr && MainCityScene::current()->areBuildingsReady();
    }

    /// Waits for the city; after signing out, the loading screen's button signs the player in first.
    void enterCity()
    {
        ASSERT_TRUE(
            player().runUntil([this] { return cityReady() || player().find("loginButton"); }, kUntilCitySeconds));
        if (!cityReady()) {
            std::string why;
            ASSERT_TRUE(tapLogin(&why)) << why;
            ASSERT_TRUE(player().runUntil(cityReady, kUntilCitySeconds));
        }
    }

    bool reach(const std::string& id, double seconds = kStepSeconds)
    {
        return player().runUntil([&] { return step() == id; }, seconds);
    }

    GuideWindow* overlay() const { return guide()->guideWindow(); }

    /// The middle of the lit hole, in screen points, once the step has cut it.
    bool holeCentre(engine::Vec2& centre)
    {
        const bool cut = player().runUntil(
            [this] {
                GuideWindow* window = overlay();
                return window && window->getModelLayer() && window->getModelLayer()->getParent() &&
                       window->getHoleRect().size.width > 1 && window->getCursor() && window->getCursor()->isVisible();
            },
            kStepSeconds);
        if (!cut) {
            return false;
        }
        const engine::Rect hole = overlay()->getHoleRect();
        centre = overlay()->getParent()->convertToWorldSpace(hole.getCenter());
        return true;
    }

    /// Taps the lit hole of the step and waits for the step after it.
    void tapHole(const std::string& next)
    {
        const std::string current = step();
        engine::Vec2 centre;
        ASSERT_TRUE(holeCentre(centre)) << "no lit hole on step " << current;
        shot("hole-" + current);
        player().tapAt(centre);
        ASSERT_TRUE(reach(next)) << "the hole of " << current << " did not lead to " << next << ", at " << step();
    }

    /// Waits for the story line and taps it away once it takes taps.
    void tapStory(const std::string& next)
    {
        const std::string current = step();
        ASSERT_TRUE(player().runUntil(
            [] {
                auto* story = dynamic_cast<NewStoryWindow*>(
                    guide()->guideWindow() ? guide()->guideWindow()->getStoryLayer()->getChildren().empty()
                                                 ? nullptr
                                                 : guide()->guideWindow()->getStoryLayer()->getChildren().front()
                                           : nullptr);
                return story && story->isClickable();
            },
            kStepSeconds))
            << "no story line on " << current;
        player().tapAt(screenMiddle());
        ASSERT_TRUE(reach(next)) << "the story of " << current << " did not end, at " << step();
    }

    void tapBlackScreen(const std::string& next)
    {
        ASSERT_TRUE(player().waitFor("BlackStoryWindow", kStepSeconds)) << "on " << step();
        player().wait(0.7);
        player().tapAt(screenMiddle());
        ASSERT_TRUE(reach(next)) << "at " << step();
    }

    static engine::Vec2 screenMiddle()
    {
        const engine::Size size = engine::Director::getInstance().getWinSize();
        return {size.width / 2, size.height / 2};
    }

    void shot(const std::string& name)
    {
        const std::filesystem::path folder = scratch() / "shots";
        std::filesystem::create_directories(folder);
        std::string why;
        EXPECT_TRUE(player().saveScreenshot((folder / (name + ".png")).string(), &why)) << why;
    }

    /// Plays the opening attack up to the counsellor's first line.
    void playOpening()
    {
        enterCity();
        ASSERT_TRUE(reach(InstructController::kFirstStep, kStepSeconds));
        tapBlackScreen("3070002");
        EXPECT_NE(guide()->getSimCity(), nullptr) << "the attack is on the city";
        EXPECT_NE(dynamic_cast<SimCity*>(guide()->getSimCity()), nullptr);
        shot("attack");
        // The scripted attack swallows every tap until its prompt is up.
        player().tapAt(screenMiddle());
        ASSERT_TRUE(reach("3070003", 8));
        ASSERT_TRUE(player().waitFor("SimCityAttack/m_startAttack", kStepSeconds));
        shot("prompt");
        player().wait(1.2);
        ASSERT_TRUE(player().tap("SimCityAttack/m_startAttack"));
        ASSERT_TRUE(reach("3070004"));
        EXPECT_EQ(player().find("SimCityAttack"), nullptr) << "the prompt closes before the tutorial moves on";
        ASSERT_TRUE(reach("3070005", 10)) << "the pan posts its step when it ends";
        shot("captain");
        tapStory("3070006");
        tapBlackScreen("3070030");
        // The new lord keeps the name and takes the portrait offered first.
        ASSERT_TRUE(player().waitFor("GuideChangeNameWindow/m_okBtn", kStepSeconds)) << "at " << step();
        player().wait(1);
        ASSERT_TRUE(player().tap("GuideChangeNameWindow/m_okBtn"));
        ASSERT_TRUE(reach("3070007")) << "the naming did not end, at " << step();
        EXPECT_EQ(player().find("GuideChangeNameWindow"), nullptr);
        EXPECT_EQ(guide()->getSimCity(), nullptr) << "the attack is taken off the city";
    }
};

TEST_F(TutorialJourney, ANewPlayerFollowsTheLitHolesAndResumesAtTheLastMarkedStep)
{
    playOpening();
    if (HasFatalFailure()) {
        return;
    }
    tapStory("3070008");

    // A tap beside the hole reaches nothing: the keep's ring stays shut and nothing is sent.
    engine::Vec2 centre;
    ASSERT_TRUE(holeCentre(centre));
    shot("hole");
    // A building whose timer ends meanwhile sends its finish on its own, and the link its heartbeat on the clock's
    // tens of seconds: neither is the tap's.
    auto sentByTaps = [&] {
        return server().requestCount() - server().count<DceBaseModify>(BaseOp::FinishBuilding) -
               server().count<DceHeartbeat>();
    };
    const size_t sentBefore = sentByTaps();
    const engine::Rect hole = overlay()->getHoleRect();
    player().tapAt(engine::Vec2(centre.x, centre.y + hole.size.height + 80));
    player().wait(1);
    EXPECT_EQ(step(), "3070008");
    EXPECT_EQ(sentByTaps(), sentBefore);
    EXPECT_FALSE(MainCityScene::current()->getBuildBtnsWin() &&
                 MainCityScene::current()->getBuildBtnsWin()->isOpened());
    EXPECT_EQ(player().find("BuildListWindow"), nullptr);

    tapHole("3070009");
    ASSERT_TRUE(player().runUntil(
        [this] {
            auto* list = dynamic_cast<BuildListWindow*>(player().find("BuildListWindow"));
            return list && list->isOpeningEnded();
        },
        kStepSeconds));
    auto* list = dynamic_cast<BuildListWindow*>(player().find("BuildListWindow"));
    EXPECT_EQ(list->getSelectedType(), kBarracks) << "the step's building is chosen for the player";
    // The step lights the build button: a touch elsewhere is not the window's, so it cannot close the window.
    EXPECT_FALSE(list->onTouchBegan(nullptr, nullptr));
    shot("build");
    tapHole("3070010");
    ASSERT_TRUE(player().runUntil([this] { return server().count<DceBaseModify>(BaseOp::Build) == 1; }, 10));
    EXPECT_EQ(server().last<DceBaseModify>(BaseOp::Build)->bldtype(), kBarracks);
    EXPECT_EQ(server().last<DceBaseModify>(BaseOp::Build)->pos(), kEmptySlot);

    // The construction ends while the counsellor speaks, and pays its experience.
    player().wait(12);
    tapStory("3070011");

    // Quitting here and signing in again resumes at the marked story line before the keep.
    MainManagerController::getInstance()->logout(nullptr);
    ASSERT_TRUE(player().waitFor("loginButton", kUntilCitySeconds));
    EXPECT_FALSE(guide()->isInEmpiral()) << "signing out ends the running step";
    enterCity();
    ASSERT_TRUE(reach("3070010", kStepSeconds)) << "resumed at " << step();
    EXPECT_EQ(guide()->getLoginStep(), "3070010") << "the server kept the last marked step";
    EXPECT_GT(WorldData::shared()->playerInfo.exp, 0) << "the construction paid its experience";
    tapStory("3070011");
    tapHole("3070012");
    tapHole("3070013");
    ASSERT_TRUE(player().waitFor("BuildLevelUpWindow/m_upBtn", kStepSeconds));
    shot("upgrade");
    tapHole("3070014");
    ASSERT_EQ(server().count<DceBaseModify>(BaseOp::Upgrade), 1u);
    EXPECT_EQ(server().last<DceBaseModify>(BaseOp::Upgrade)->bldid(), kKeep);
    tapStory("3070015");
    tapHole("3070016");
    EXPECT_GE(server().count<DceBaseModify>(BaseOp::CollectProduction), 1u) << "a tap on the ripe farm gathers it";
    tapStory("3070017");
    tapHole("3070018");
    shot("barracks");
    // The ring's training button leads on to the training window's own step.
    tapHole("3070019");
    ASSERT_TRUE(player().waitFor("ProductionSoldiersWindow/m_trainBtn", kStepSeconds));
    shot("training");

    // The lit training button sends a normal training; its reply closes the window and moves the tutorial on.
    tapHole("3070020");
    ASSERT_EQ(server().count<DceBaseModify>(BaseOp::TrainTroops), 1u);
    EXPECT_GT(server().last<DceBaseModify>(BaseOp::TrainTroops)->count(), 0);
    EXPECT_EQ(player().find("ProductionSoldiersWindow"), nullptr) << "the reply closes the training window";
    // The last line leads to the closing row, which ends the tutorial.
    tapStory("");
    EXPECT_FALSE(guide()->isInEmpiral());
    EXPECT_EQ(overlay(), nullptr) << "the overlay is gone";
    shot("done");
}

} // namespace
} // namespace journey
