// The stage challenges by real taps in the veteran's city: the hall of trials shows the current stage line, troops go
// into it through the march window and the search, a stage is won or lost through the versus, a passed stage shows
// its battle report, and quitting brings the troops home, which a speed-up hurries.
#include "journeys/CityTaps.h"

#include "controller/challenge/ChallengeControl.h"
#include "controller/city/TroopsNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "sandbox/Server.h"
#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCityScene.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/challenge/ChallengeAttackWindowV2.h"
#include "view/popup/challenge/ChallengeBattleReport.h"
#include "view/popup/challenge/ChallengeBattleReportWindow.h"
#include "view/popup/challenge/ChallengeCovers.h"
#include "view/popup/challenge/ChallengeLoseWindow.h"
#include "view/popup/challenge/ChallengeMap.h"
#include "view/popup/challenge/ChallengeMapChapter.h"
#include "view/popup/challenge/ChallengeWinWindow.h"
#include "view/popup/challenge/ChallengeWindow.h"
#include "view/popup/fight/FightWindow.h"

#include "DceExperiment.pb.h"
#include "RequestOperations.h"

#include "Ext/GUI/RVLabel.h"

#include "engine/scene/Director.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace journey {
namespace {

// A whole building key, looked up directly in the city's build map: the type times 1000 plus the
// plot, so 431000015 is type 431000 on plot 15.
constexpr int kChallengeHall = 431000015;
// A building type without a plot. It is compared with getBuildType() and would find nothing as a
// key of the build map.
constexpr int kLevyHall = 430000;
/// Soldiers of one kind that win the first stage with ease.
constexpr int32_t kStrongArmy = 1000;
/// The search and versus timelines and the reply after them.
constexpr double kCoverSeconds = 8;

// Each test starts from the veteran set-up with its own player. The helpers below build on one
// another: enterLine() opens the hall and marches, tapMedal() opens a stage's set-up, and
// fightStage() needs that set-up open. An ASSERT inside a helper ends only that helper, not the
// test that called it, so the first failure reported is the one to read.
class ChallengeJourney : public CityTapsJourney {
protected:
    ChallengeJourney() : CityTapsJourney("veteran", "Gauntlet") {}

    static std::string text(const char* path, const engine::Node* node)
    {
        // A missing node and a node of another kind both fail the cast, and the placeholder comes
        // back instead of a crash. A failed comparison then prints the path that had no label.
        const auto* label = dynamic_cast<const RVLabel*>(node);
        return label ? label->getString() : std::string("<no label ") + path + ">";
    }
    std::string shown(const char* path) { return text(path, player().find(path)); }

    /// Taps the hall of trials and waits for the main page.
    void openHall()
    {
        // enterCity() must have run before, since the scene is used here without a null check.
        MainCityScene* city = MainCityScene::current();
        ASSERT_EQ(city->getBuildMap().count(kChallengeHall), 1U) << "the veteran's city has the hall of trials";
        MainCityBuild* hall = city->getBuildMap().at(kChallengeHall);
        tapSlot(hall);
        // A townsman's speech bubble may lie over the middle of the hall and take the tap; the hall is tapped
        // again elsewhere on its plot.
        const engine::Node& plot = *hall->getTouchNode();
        const engine::Size size = plot.getContentSize();
        // The shares are fractions of the plot's size: on a plot of 200 by 100 the second tap
        // lands at (100, 80) and the third at (50, 50). Each turn first gives the previous tap two
        // seconds to bring the state request to the server, so a tap that worked is not followed
        // by another, which could hit the window that it opened.
        for (const engine::Vec2 share : {engine::Vec2(0.5F, 0.8F), engine::Vec2(0.25F, 0.5F)}) {
            if (player().runUntil([&] { return server().count<DceExperiment>(ExperimentOp::State) > 0; }, 2)) {
                break;
            }
            player().tapAt(plot.convertToWorldSpace(engine::Vec2(size.width * share.x, size.height * share.y)));
        }
        ASSERT_TRUE(player().waitFor("ChallengeWindow/m_startButton", kReplySeconds));
        player().wait(1);
    }

    /// Chooses troops in the open march window and marches: for a line, all by the quick button; for a stage, a
    /// thousand soldiers of the first kind (or one, to lose).
    void march(bool strong, bool quick = false)
    {
        ASSERT_TRUE(player().waitFor("FightWindow/m_marchBtn", kWindowSeconds));
        player().wait(1);
        // The quick button overrides the strong flag, which counts only for a choice made through
        // the manager.
        if (quick) {
            ASSERT_TRUE(player().tap("FightWindow/m_quickBtn"));
        } else {
            TroopsNewManager* troops = TroopsNewManager::getInstance();
            // Taking the first entry of an empty map is undefined, so the check has to come before
            // begin().
            ASSERT_FALSE(troops->restTroops.empty());
            const auto& [first, free] = *troops->restTroops.begin();
            // The choice is written straight into the manager instead of through the window's
            // controls. A strong march is capped by what is free: 400 free soldiers send 400, and
            // 5000 send 1000. std::min needs both arguments of one type, which is why the constant
            // is an int32_t.
            troops->refreshTmpTroopsWarData(first, strong ? std::min(free, kStrongArmy) : 1, first);
        }
        player().wait(1);
        ASSERT_TRUE(player().tap("FightWindow/m_marchBtn"));
    }

    /// From the city into the first stage line, with all troops or with one soldier.
    void enterLine(bool all)
    {
        enterCity();
        openHall();
        ASSERT_TRUE(player().tap("ChallengeWindow/m_startButton"));
        // One flag serves both parameters: true marches by the quick button, false sends a single
        // soldier of the first kind.
        march(all, all);
        ASSERT_TRUE(player().runUntil([] { return ChallengeMap::isShowed(); }, kCoverSeconds + kReplySeconds));
        player().wait(1);
    }

    // Positions count from zero along the line. The result is null while no map or chapter exists
    // and for a position past the end. The tests ask again after each fight instead of keeping the
    // pointer.
    ChallengeMedal* medal(size_t position)
    {
        ChallengeMap* map = ChallengeMap::existing();
        if (!map || !map->getChapter() || position >= map->getChapter()->getMedals().size()) {
            return nullptr;
        }
        return map->getChapter()->getMedals()[position];
    }

    void tapMedal(size_t position)
    {
        ChallengeMedal* m = medal(position);
        ASSERT_NE(m, nullptr);
        // The tap goes to the middle of the medal's main node. A passed stage opens the same
        // window as the current one, so this helper also leads to the battle report.
        player().tapAt(middleOf(*m->getMainNode()));
        ASSERT_TRUE(player().waitFor("ChallengeAttackWindowV2", kWindowSeconds));
        player().wait(1);
    }

    /// Attacks the set-up's stage through the march window and waits for the outcome's window.
    void fightStage(bool all, const char* outcome, size_t fights = 1)
    {
        ASSERT_TRUE(player().tap("ChallengeAttackWindowV2/m_btnAttack"));
        march(all);
        // The count covers the whole test and not this call, so a second fight has to pass 2. With
        // the default of 1 the wait would never be met, because the server already holds two fight
        // requests.
        ASSERT_TRUE(player().runUntil([&] { return server().count<DceExperiment>(ExperimentOp::Fight) == fights; },
                                      kReplySeconds));
        // The outcome is the path of a button in the result window. The limit has to cover the
        // versus as well as the reply, and a win where a defeat was expected runs into it.
        ASSERT_TRUE(player().waitFor(outcome, kCoverSeconds + kReplySeconds));
        EXPECT_EQ(ChallengeVs::existing(), nullptr) << "the versus goes once the outcome shows";
        player().wait(1);
    }

    // Sums the soldiers that the client's own stage data holds as committed. An empty list gives
    // 0, which is how the last test sees that everyone is home.
    static int32_t committed()
    {
        int32_t total = 0;
        for (const ExOptArmy& army : ChallengeControl::getInstance()->stageData.bigarmy()) {
            total += army.count();
        }
        return total;
    }
};

TEST_F(ChallengeJourney, TheHallShowsTheLineAndStartCommitsTroopsThroughTheSearch)
{
    enterCity();
    openHall();
    const auto state = server().last<DceExperiment>(ExperimentOp::State);
    ASSERT_TRUE(state.has_value()) << "the tap asks for the challenge state";
    EXPECT_EQ(shown("ChallengeWindow/m_currentName"), "The Border Hills");
    EXPECT_EQ(shown("ChallengeWindow/m_highName"), "Best 0/10");
    EXPECT_NE(shown("ChallengeWindow/m_describe").find("Raiders hold the border hills"), std::string::npos);
    EXPECT_FALSE(player().find("ChallengeWindow/m_withdrawBtn")) << "idle: no speed-up";
    shot("main");

    ASSERT_TRUE(player().tap("ChallengeWindow/m_startButton"));
    march(true, true);
    // The request has to be on the server before it is read back, or last() would have nothing to
    // return.
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceExperiment>(ExperimentOp::EnterStage) == 1; }, kReplySeconds));
    const auto entered = server().last<DceExperiment>(ExperimentOp::EnterStage);
    ASSERT_TRUE(entered.has_value());
    EXPECT_GT(entered->army_size(), 0) << "the chosen army lines go with the request";
    ASSERT_TRUE(player().waitFor("ChallengeSearch/m_titleTxt", kWindowSeconds)) << "the search covers the screen";
    shot("search");
    ASSERT_TRUE(player().runUntil([] { return ChallengeMap::isShowed(); }, kCoverSeconds + kReplySeconds));
    player().wait(2);
    EXPECT_EQ(ChallengeSearch::existing(), nullptr) << "the search goes with the map";
    EXPECT_FALSE(ChallengeWindow::isShowed()) << "a commitment closes the main page";
    ASSERT_NE(medal(0), nullptr);
    EXPECT_EQ(medal(0)->getState(), ChallengeMedal::Open);
    EXPECT_EQ(medal(1)->getState(), ChallengeMedal::Close);
    // Three counts have to agree: the soldiers in the request, those in the client's stage data
    // and the number on the map's label, which is compared as plain digits without separators.
    int64_t sent = 0;
    for (const ExOptArmy& army : entered->army()) {
        sent += army.count();
    }
    EXPECT_EQ(shown("ChallengeMap/m_armyNumLabel"), std::to_string(committed()));
    EXPECT_EQ(committed(), sent);
    const std::string before = shown("ChallengeMap/m_timeLabel");
    // The wait is longer than one second so that a label counting in whole seconds must have
    // changed.
    player().wait(2);
    EXPECT_NE(shown("ChallengeMap/m_timeLabel"), before) << "the count-down ticks";
    shot("map");
}

TEST_F(ChallengeJourney, AWonStageShowsTheVictoryOpensTheNextMedalAndKeepsItsReport)
{
    enterLine(true);
    tapMedal(0);
    EXPECT_TRUE(player().find("ChallengeAttackWindowV2/m_btnAttack")) << "the current stage offers the attack";
    shot("setup");
    fightStage(true, "ChallengeWinWindow/m_closeButton");
    // A reference into the controller and not a copy, so the totals below are taken before the
    // second fight can change the data.
    const DseExperiment& fought = ChallengeControl::getInstance()->stageData;
    EXPECT_EQ(fought.result(), 1);
    int32_t left = 0;
    int32_t kills = 0;
    int32_t losses = 0;
    // The player's own lines give the survivors and the kills. The player's losses are not read
    // here but from the kills of the other side's lines.
    for (const ExArmyData& line : fought.battlefield()) {
        left += line.leftcnt();
        kills += line.killcnt();
    }
    for (const ExArmyData& line : fought.otherfield()) {
        losses += line.killcnt();
    }
    // The army label shows the strength before the fight. If 970 soldiers are left and the enemy
    // killed 30, it reads 1000, with 30 on the losses label.
    EXPECT_EQ(shown("ChallengeWinWindow/m_armyNumLabel"), std::to_string(left + losses));
    EXPECT_EQ(shown("ChallengeWinWindow/m_loseNumLabel"), std::to_string(losses));
    EXPECT_EQ(shown("ChallengeWinWindow/m_killNumLabel"), std::to_string(kills));
    // The pointer is used only while the window is open: the checks on the rewards and the report
    // toggle come before the close button is tapped.
    auto* win = dynamic_cast<ChallengeWinWindow*>(player().find("ChallengeWinWindow"));
    ASSERT_NE(win, nullptr);
    ASSERT_FALSE(win->getRewards().empty());
    const auto* row = dynamic_cast<ChallengeWinCell*>(win->getTable()->cellAtIndex(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getNumTxt()->getString().front(), 'X') << "counts read like X1,500";
    shot("victory");
    ASSERT_TRUE(player().tap("ChallengeWinWindow/m_reportButton"));
    EXPECT_TRUE(win->isReportShown());
    shot("victory-report");
    ASSERT_TRUE(player().tap("ChallengeWinWindow/m_reportButton"));
    EXPECT_FALSE(win->isReportShown()) << "the report button toggles back";

    ASSERT_TRUE(player().tap("ChallengeWinWindow/m_closeButton"));
    player().wait(1);
    EXPECT_EQ(medal(0)->getState(), ChallengeMedal::Pass);
    EXPECT_EQ(medal(1)->getState(), ChallengeMedal::Open);

    // The second stage, won too; its report names the stage's place in its line.
    tapMedal(1);
    // Two is the running total of fights in this test, the first stage's included.
    fightStage(true, "ChallengeWinWindow/m_closeButton", 2);
    ASSERT_TRUE(player().tap("ChallengeWinWindow/m_closeButton"));
    player().wait(1);
    EXPECT_EQ(medal(1)->getState(), ChallengeMedal::Pass);
    tapMedal(1);
    ASSERT_TRUE(player().find("ChallengeAttackWindowV2/m_btnReport"));
    ASSERT_TRUE(player().tap("ChallengeAttackWindowV2/m_btnReport"));
    ASSERT_TRUE(player().waitFor("ChallengeBattleReportWindow/m_titleText", kReplySeconds));
    // The request counts stages from zero as medal() does, so the second stage goes out as 1.
    EXPECT_EQ(server().last<DceExperiment>(ExperimentOp::BattleReport)->smallstage(), 1);
    shot("report");
    ASSERT_TRUE(player().tap("ChallengeBattleReportWindow/m_closeBtn"));
    player().wait(1);

    // The refusal is set only after one report has come through, so both answers are seen for the
    // same stage. The set-up window is still open under the closed report, and its button can be
    // tapped again without a new tap on the medal.
    server().refuse<DceExperiment>(1, ExperimentOp::BattleReport);
    ASSERT_TRUE(player().tap("ChallengeAttackWindowV2/m_btnReport"));
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kReplySeconds));
    const auto* panel = dynamic_cast<YesNoPanel*>(player().find("YesNoPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getMessageLabel()->getString(), "No battle report was found for this stage.");
}

TEST_F(ChallengeJourney, ALostStageOffersTheAdviceTheRetryAndTheWayToTheLevyHall)
{
    enterLine(false);
    tapMedal(0);
    fightStage(false, "ChallengeLoseWindow/m_retryButton");
    EXPECT_NE(ChallengeControl::getInstance()->stageData.result(), 1);
    EXPECT_TRUE(player().find("ChallengeLoseHelp/m_goto02")) << "the advice shows in place of the rewards";
    shot("defeat");

    // The retry leads straight back to the set-up window without a tap on the medal.
    ASSERT_TRUE(player().tap("ChallengeLoseWindow/m_retryButton"));
    ASSERT_TRUE(player().waitFor("ChallengeAttackWindowV2/m_btnAttack", kWindowSeconds));
    EXPECT_EQ(player().find("ChallengeLoseWindow"), nullptr);
    ASSERT_TRUE(player().tap("ChallengeAttackWindowV2/m_closeBtn"));
    player().wait(1);

    // A second defeat, then the way to the levy hall closes every window and centres the city on it.
    tapMedal(0);
    // These steps are written out because fightStage() with its default count waits for exactly
    // one fight request, and this is the second.
    ASSERT_TRUE(player().tap("ChallengeAttackWindowV2/m_btnAttack"));
    march(false);
    ASSERT_TRUE(player().waitFor("ChallengeLoseWindow/m_retryButton", kCoverSeconds + kReplySeconds));
    player().wait(1);
    ASSERT_TRUE(player().tap("ChallengeLoseHelp/m_goto02"));
    player().wait(2);
    EXPECT_EQ(PopupWindowManager::getInstance()->getCurrViewCount(), 0);
    MainCityScene* city = MainCityScene::current();
    ASSERT_NE(city, nullptr);
    MainCityBuild* levy = nullptr;
    // The search goes by type, so it does not depend on the plot where the hall stands.
    for (const auto& [key, build] : city->getBuildMap()) {
        if (build->getBuildType() == kLevyHall) {
            levy = build;
        }
    }
    ASSERT_NE(levy, nullptr);
    const engine::Size window = engine::Director::getInstance().getWinSize();
    const engine::Vec2 centre = middleOf(*levy->getTouchNode());
    // Two units of tolerance allow for rounding in the city's move.
    EXPECT_NEAR(centre.x, window.width / 2, 2) << "the levy hall comes to the middle";
    EXPECT_NEAR(centre.y, window.height / 2, 2);
}

TEST_F(ChallengeJourney, QuittingBringsTheTroopsHomeWhichASpeedUpHurries)
{
    enterLine(true);
    UIMainScence* hud = UIMainScence::getInstance();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->getTopRightBtn(), nullptr);
    player().tapAt(middleOf(*hud->getTopRightBtn()));
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    // The pause also gives a request sent too early the time to arrive, so that the zero count
    // below means something.
    player().wait(1);
    EXPECT_EQ(server().count<DceExperiment>(ExperimentOp::Withdraw), 0U) << "nothing before the confirmation";
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceExperiment>(ExperimentOp::Withdraw) == 1; }, kReplySeconds))
        << "the confirmation withdraws";
    // The main page comes back with the speed-up button, which the first test finds absent while
    // no troops are out.
    ASSERT_TRUE(player().waitFor("ChallengeWindow/m_withdrawBtn", kReplySeconds));
    player().wait(1);
    EXPECT_FALSE(ChallengeMap::isShowed());
    EXPECT_EQ(shown("ChallengeWindow/m_resTxt"), "x1");
    const std::string before = shown("ChallengeWindow/m_describe");
    EXPECT_NE(before.find("home in"), std::string::npos) << before;
    player().wait(2);
    EXPECT_NE(shown("ChallengeWindow/m_describe"), before) << "the return counts down";
    shot("returning");

    ASSERT_TRUE(player().tap("ChallengeWindow/m_withdrawBtn"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceExperiment>(ExperimentOp::SpeedUpWithdrawal) == 1; },
                                  kReplySeconds));
    // The start button returns only after the reply to the speed-up, so the committed count is
    // read after this wait.
    ASSERT_TRUE(player().waitFor("ChallengeWindow/m_startButton", kReplySeconds)) << "home again: the start shows";
    EXPECT_EQ(committed(), 0);
}

} // namespace
} // namespace journey
