// The veteran opens the events list from the HUD: it asks for the list, and the rows count down. A tap on the running
// ranked event asks for its detail under a waiting panel, and its answer opens the points window with the player's
// score and the tiers; the ranking tab shows the running stage's ranking above the last stage's. Apart, the online
// reward counts down five minutes on the HUD, offers its two items, and the chosen one goes to the server, after which
// the next reward counts down a quarter of an hour.
#include "journeys/CityTaps.h"

#include "Ext/GUI/RVLabel.h"
#include "controller/event/MovementController.h"
#include "controller/quest/OnlineRewardController.h"
#include "model/MovementEventObj.h"
#include "sandbox/Server.h"
#include "view/popup/movement/MovementListCell.h"
#include "view/popup/movement/MovementListWindow.h"
#include "view/popup/movement/MovementStartWindow.h"
#include "view/popup/onlineReward/OnlineRewardWindow.h"

#include "DceActivityRank.pb.h"
#include "DceOLReward.pb.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <string>
#include <vector>

namespace journey {
namespace {

// Both requests travel as the same DceActivityRank message, so this number and the next tell the
// sandbox's counters which of the two is meant.
constexpr int kListRequest = 1;
constexpr int kDetailRequest = 2;
// Kept as text because the rows' events hold their id as a string; the detail request carries the
// same id as the number 700001.
constexpr const char* kRankedEvent = "700001";
/// The first online reward comes five minutes after the player first signs in.
constexpr double kFirstRewardSeconds = 300;

class MovementJourney : public CityTapsJourney {
protected:
    MovementJourney() : CityTapsJourney("veteran", "Herald") {}

    // Looks the window up anew on each call and gives null while it is not open, so it can be
    // polled while the window is still coming up.
    MovementListWindow* list() { return dynamic_cast<MovementListWindow*>(player().find("MovementListWindow")); }

    /// The row on show for the event of that id.
    MovementListCell* rowOf(const std::string& id)
    {
        // With no window or no table the loop below never runs and the result is null, which lets
        // a test wait on this method before the list has opened.
        MovementListWindow* window = list();
        engine::TableView* table = window ? window->getTableView() : nullptr;
        for (unsigned i = 0; table && i < window->numberOfCellsInTableView(table); ++i) {
            engine::TableViewCell* cell = table->cellAtIndex(i);
            // The row is a child of the table's cell, not the cell itself. An index without a cell
            // is searched as if it had no children. The conditional yields a vector value that
            // lives as long as the loop.
            for (engine::Node* child : cell ? cell->getChildren() : std::vector<engine::Node*>{}) {
                auto* row = dynamic_cast<MovementListCell*>(child);
                if (row && row->getEvent() && row->getEvent()->id == id) {
                    return row;
                }
            }
        }
        return nullptr;
    }

    // A null node or one that is not an RVLabel reads as empty text, so a missing label fails the
    // caller's comparison instead of crashing the test.
    static std::string textOf(engine::Node* node)
    {
        auto* label = dynamic_cast<RVLabel*>(node);
        return label ? label->getString() : std::string();
    }

    void tapMiddle(engine::Node* node)
    {
        // A fatal assertion leaves only the function it stands in: with a null node no tap is made
        // and the failure is recorded, but the calling test goes on with its next line.
        ASSERT_NE(node, nullptr);
        player().tapAt(middleOf(*node));
    }
};

TEST_F(MovementJourney, TheRankedEventOpensFromTheListWithItsPointsAndRanking)
{
    enterCity();
    ASSERT_TRUE(player().tap("m_activityEntryNode"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceActivityRank>(kListRequest) == 1; }, kReplySeconds))
        << "the list asks for the events";
    // The request having arrived does not mean its answer is on show, so the row is awaited
    // separately before anything is read from it.
    ASSERT_TRUE(player().runUntil([&] { return rowOf(kRankedEvent) != nullptr; }, kWindowSeconds));
    MovementListCell* row = rowOf(kRankedEvent);
    EXPECT_EQ(row->getTitleLabel()->getString(), "Builders' Contest");
    EXPECT_EQ(row->getStateLabel()->getString(), "Active: Stage 2: Drill Yard");
    const std::string before = row->getTimeLabel()->getString();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // "begins with"; any other text gives npos.
    EXPECT_EQ(before.rfind("Ends in ", 0), 0U) << before;
    player().wait(2);
    // The row is looked up again after the wait, as the table may have put another cell in its
    // place by then.
    EXPECT_NE(rowOf(kRankedEvent)->getTimeLabel()->getString(), before) << "the row counts down";
    EXPECT_FLOAT_EQ(rowOf(kRankedEvent)->getShownLevel(), 2) << "the second of three stages runs";
    shot("events list");

    tapMiddle(rowOf(kRankedEvent)->getTouchNode());
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceActivityRank>(kDetailRequest) == 1; }, kReplySeconds));
    EXPECT_EQ(server().last<DceActivityRank>(kDetailRequest)->id(), 700001);
    ASSERT_TRUE(player().waitFor("MovementStartWindow/m_dangqian_jifen", kWindowSeconds));
    auto* window = dynamic_cast<MovementStartWindow*>(player().find("MovementStartWindow"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getCurrentStage()->name, "Stage 2: Drill Yard");
    EXPECT_EQ(textOf(window->getScoreLine()).rfind("Points:", 0), 0U);
    EXPECT_EQ(textOf(window->getTierScore(1)), "500");
    EXPECT_FALSE(window->getPointSourceIds().empty()) << "the stage's ways to earn points are listed";
    EXPECT_EQ(textOf(window->getTimeLabel()).rfind("Ends in ", 0), 0U);
    shot("points page");

    tapMiddle(window->getRightButton());
    // The ranking page may still be null when the tab is tapped, so its existence is checked
    // before its visibility.
    ASSERT_TRUE(player().runUntil([&] { return window->getRankPage() && window->getRankPage()->isVisible(); }, 2));
    EXPECT_FALSE(window->getRightButton()->isEnabled());
    EXPECT_EQ(window->getRankRowCount(), 8U) << "four players in each of two stages";
    // Stays true once a row has matched. Indexes without a cell are passed over, and the name
    // sought is the one the fixture signs in with.
    bool ownRow = false;
    for (size_t i = 0; i < window->getRankRowCount(); ++i) {
        MovementScoreCell* cell = window->getRankRowCell(i);
        ownRow = ownRow || (cell && cell->getNameText()->getString() == "Herald");
    }
    EXPECT_TRUE(ownRow) << "the player is ranked among the neighbours";
    EXPECT_EQ(textOf(window->getMyPosition()).rfind("Your rank: ", 0), 0U);
    shot("rank page");

    tapMiddle(window->getLeftButton());
    EXPECT_TRUE(window->getScorePage()->isVisible());
    // Counted after both tabs have been shown, so a total of 1 means that neither switch sent a
    // second detail request.
    EXPECT_EQ(server().count<DceActivityRank>(kDetailRequest), 1U) << "the window asks for nothing more";
}

TEST_F(MovementJourney, TheEventsButtonStillOpensTheListAfterAPageHasClosed)
{
    enterCity();
    ASSERT_TRUE(player().tap("m_mailBG"));
    ASSERT_TRUE(player().waitFor("MailsPopUpWindow", kWindowSeconds));
    ASSERT_TRUE(player().tap("UIMainScence/m_popupReturnBtn"));
    // The mailbox has to be gone before the events button is tapped, since the test is about what
    // a closed page leaves behind.
    ASSERT_TRUE(player().runUntil([&] { return player().find("MailsPopUpWindow") == nullptr; }, kWindowSeconds));
    player().wait(1);

    ASSERT_TRUE(player().tap("m_activityEntryNode"));
    EXPECT_TRUE(player().waitFor("MovementListWindow", kWindowSeconds))
        << "the page layer kept after the mailbox is no open page";
    // Had the tap fallen through the button to the city, the building underneath would have opened
    // this window.
    EXPECT_EQ(player().find("MainCityBuildBtnsWindow"), nullptr) << "the tap is not the building's below";
}

TEST_F(MovementJourney, TheOnlineRewardCountsDownAndTheChosenItemIsClaimed)
{
    enterCity();
    // The countdown is read only after the controller has the first reward as its current one.
    ASSERT_TRUE(player().runUntil([&] { return OnlineRewardController::getInstance()->getCurrentIndex() == 1; },
                                  kReplySeconds));
    ASSERT_TRUE(player().waitFor("OnlineRewardIcon/m_nameTxt", kWindowSeconds));
    const std::string counting = textOf(player().find("OnlineRewardIcon/m_nameTxt"));
    // The prefix accepts whatever is under ten minutes, such as 00:04:58, so the seconds spent
    // entering the city do not matter.
    EXPECT_EQ(counting.rfind("00:0", 0), 0U) << "about five minutes to go: " << counting;

    // The clock moves on to the reward's time.
    ASSERT_TRUE(skipUntil([&] { return textOf(player().find("OnlineRewardIcon/m_nameTxt")) == "Collect!"; },
                          kFirstRewardSeconds))
        << "the reward is ready five minutes after the first sign-in";
    EXPECT_TRUE(player().find("OnlineRewardIcon/m_TimeTipsBg")->isVisible()) << "the badge shows";

    ASSERT_TRUE(player().tap("OnlineRewardIcon/m_touchNode"));
    ASSERT_TRUE(player().waitFor("OnlineRewardWindow/m_trainBtn", kWindowSeconds));
    auto* window = dynamic_cast<OnlineRewardWindow*>(player().find("OnlineRewardWindow"));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->getCollectButton()->isEnabled()) << "nothing chosen yet";
    shot("online reward");
    ASSERT_TRUE(player().tap("OnlineRewardWindow/m_clickArea2"));
    EXPECT_EQ(window->getChosenItem(), 2);
    // Taken before the tap, so that only a request sent afterwards ends the wait.
    const size_t asked = server().count<DceOLReward>();
    ASSERT_TRUE(player().tap("OnlineRewardWindow/m_trainBtn"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceOLReward>() > asked; }, kReplySeconds));
    const auto claim = server().last<DceOLReward>();
    // The claim names the reward just earned, 1, and the item by its place counted from one: the
    // second click area gives 2.
    EXPECT_EQ(claim->id(), 1);
    EXPECT_EQ(claim->itemidx(), 2);
    ASSERT_TRUE(player().runUntil([&] { return OnlineRewardController::getInstance()->getCurrentIndex() == 2; },
                                  kReplySeconds));
    // Lets the new countdown leave 00:15:00, which the prefix below would refuse. It matches
    // 00:14:59 down to 00:14:50, so the label must also be read within ten seconds of the new
    // start.
    player().wait(1.5);
    const std::string next = textOf(player().find("OnlineRewardIcon/m_nameTxt"));
    EXPECT_EQ(next.rfind("00:14:5", 0), 0U) << "a quarter of an hour to the next: " << next;
}

} // namespace
} // namespace journey
