// The last-wishes event's windows without a server: the final goal's three states and what its buttons do, the goal
// cells' texts, bars and claims, goals the table lacks, the tips' heights and the chest's rows.
#include "../../../controller/ItemFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "controller/event/MovementController.h"
#include "model/ThreeDaysRewardInfo.h"
#include "model/WorldData.h"
#include "receive/ActivityThreeDaysReceive.h"
#include "receive/TaskReceive.h"
#include "view/popup/alliance/JoinUnionWindow.h"
#include "view/popup/movement/MovementFinalWishTips.h"
#include "view/popup/movement/MovementFinalWishes.h"
#include "view/popup/movement/MovementFinalWishesCell.h"
#include "view/popup/movement/MovementLastWishDetailWindow.h"
#include "view/popup/setting/JoinallianceWindow.h"

#include "DceActivityThreeDays.pb.h"
#include "DseActivityThreeDays.pb.h"
#include "ExBaseData.pb.h"
#include "MessageTable.h"

#include "engine/base/Dictionary.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The world clock of these tests, in seconds. SetUp sets it and the goals' end times are counted
// from it, so it has to leave room in an int32_t: the default end is kNow + 7200, two hours on.
constexpr int64_t kNow = 1'700'000'000;

// Appended to the shared fixture's texts. The 91xxx keys are the goals' descriptions, with no, one
// or two places to fill, and the 92xxx keys are their tips; the table in SetUp refers to both by
// number.
constexpr const char* kWishTexts = "150002=Go\n150003=Claim\n270019=Last Wishes\n270020=Wishes\n270021=Tips\n"
                                   "270022=Complete\n270024=View chest\n270025=Chest\n102008=Time left: \n"
                                   "91001=Final {0}\n91002=Build {0}\n91003=Gather {0} then {1}\n91004=Keep {0}\n"
                                   "91005=Plain\n92001=First tip\n92002=Second tip\n92003=Third tip\n";

// Gives each test small layouts, a table of seven goals and a fixed clock. Server replies are
// built as messages and passed straight to the handler, so a test controls exactly when the state
// changes.
class LastWishesTest : public testing_items::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        WorldData::shared()->setsWorldsTime(kNow, 0);
        // The file has to be on disk before loadLanguageINI reads it on the next line.
        writeFile("regional/language_en.ini", std::string(testing_items::kTexts) + kWishTexts);
        RegionalController::shared()->loadLanguageINI();
        // The names are what the tests look up. This layout and the cell's both have an
        // m_btnReward, so a look-up for the window's own one starts at m_totalNode and not at the
        // window.
        writeLayout("MovementLastWishes", R"(<layout><panel name="m_buildBG" at="0 0" anchor="0" size="642 852"/>
  <node name="m_infoList" at="20 10" anchor="0" size="600 497"/><node name="m_totalNode" at="0 852" size="0 0">
  <node name="m_boxTouchNode" at="110 -222" anchor="0.5" size="170 170"/><RVLabel name="m_miaoshuTXT"/>
  <RVLabel name="m_taskTXT"/><node name="m_proNode" size="0 0"/><RVLabel name="m_time"/><RVLabel name="m_time_num"/>
  <button name="m_btnReward" size="52 52" on="onRewardBtnClick"/><button size="40 40" on="onDesClick"/>
  <button name="m_collectBtn" at="530 -282" anchor="0.5" size="140 52" on="onClickCollectBtn"/></node></layout>)");
        // The 255 points of m_progress are the full width of a goal's bar; the bar tests count
        // shares of it.
        writeLayout("MovementLastWishesCell", R"(<layout size="600 145"><RVLabelTTF name="m_questTxt"/>
  <RVLabel name="m_questContentTxt"/><node name="m_picHead" size="0 0"/><node name="m_rewardNode" size="0 0"/>
  <RVLabel name="m_rewardNum0"/><node name="m_proNode" size="0 0"><panel name="m_progress" size="255 16"/>
  <RVLabel name="m_progressTxt"/><RVLabel name="m_progressTxtAim"/></node>
  <button name="m_btnReward" size="140 52" on="onRewardBtnClick"/><button size="36 36" on="onDesClick"/>
  <sprite name="m_questFinishSpr" visible="false"/><node name="m_leftNode" size="0 0"/><node name="m_rightNode" size="0 0"/>
</layout>)");
        // The text box is 250 wide with a height of 0, so a long line wraps and the label grows.
        // The first icon stands at -95, 15 points below its text at -80, the same step the added
        // lines keep.
        writeLayout("MovementLastWishTips", R"(<layout><node at="50% 50%" size="0 0">
  <panel name="m_bg9Spr" size="360 150"/><node name="m_touchNode" size="360 150"/><node name="m_topNode" size="0 0">
  <RVLabel name="m_titleLabel"/><sprite name="m_iconSpr1" at="-150 -95"/>
  <RVLabel name="m_tipTxt1" at="-130 -80" anchor="0 1" fontSize="24" dimensions="250 0"/></node></node></layout>)");
        writeLayout("MovementLastWishDetail",
                    R"(<layout><node name="m_touchNode" at="50% 50%" anchor="0.5" size="560 620">
  <RVLabel name="m_titleLabel"/><button size="60 60" on="onCloseClick"/>
  <node name="m_listNode" at="20 40" anchor="0" size="520 500"/></node></layout>)");
        // The chest's rows are 104 points high; the row positions in the chest test are multiples
        // of it.
        writeLayout("MoneyExSaleItem", R"(<layout size="480 104"><node name="m_cellMainNode" size="480 104"/>
  <node name="m_iconNode" size="0 0"/><RVLabel name="m_nameLabel"/><RVLabel name="m_numLabel"/></layout>)");
        // One row for each kind of description: lang_num 1 fills in para2, 2 fills in para3 and
        // then para2, 3 fills in para3, and none leaves the text as it is. Row 4 has no tips, and
        // row 2 has a target to go to while row 5 has none.
        loadTable(R"(<Group name="threedays">
  <r id="1" lang_des="91001" lang_1="92001" lang_2="92002" lang_3="92003" icon="g1" show_type="0" show_num="1"/>
  <r id="2" lang_des="91002" lang_num="1" para2="4" lang_1="92001" icon="g2" goto_type="2" goto_target="400000" show_num="2"/>
  <r id="3" lang_des="91003" lang_num="2" para2="1000" para3="1" lang_1="92001" icon="g3" show_num="1"/>
  <r id="4" lang_des="91004" lang_num="3" para3="6" icon="g4" show_num="1"/>
  <r id="5" lang_des="91005" lang_1="92001" icon="g5" goto_type="0" show_num="1"/>
  <r id="6" lang_des="91005" lang_1="92001" icon="g6" show_num="1"/>
  <r id="7" lang_des="91005" lang_1="92001" icon="g7" show_num="1"/>
</Group>)");
        // The controller is a singleton; dropping it here keeps goals and a chest reward of an
        // earlier test out of this one.
        MovementController::destroyInstance();
    }

    void TearDown() override
    {
        MovementController::destroyInstance();
        ItemTest::TearDown();
    }

    // Filled by position as id, finished, received, progress, aim: {4, true, false, 9, 6} is goal
    // 4, finished but not yet claimed, at 9 of 6. The defaults make {1} a goal under way at 0 of
    // 1.
    struct Goal {
        int id;
        bool finished = false;
        bool received = false;
        int progress = 0;
        int aim = 1;
    };

    /// A three-days reply of these goals, handled as the game handles it.
    static void reply(const std::vector<Goal>& goals, int ret = 0, int claimed = 0, int32_t end = kNow + 7200)
    {
        DseActivityThreeDays message;
        // The defaults of 0 make a plain state reply. A granted claim passes kClaimGranted with
        // the id of the goal that was claimed.
        message.set_ret(ret);
        message.set_id(claimed);
        for (const Goal& g : goals) {
            ExThreeDays& goal = *message.add_threedays();
            goal.set_id(g.id);
            // One end time for the whole event, so a test ends it by passing a single moment in
            // the past.
            goal.set_endtm(end);
            goal.set_finished(g.finished);
            goal.set_receive(g.received);
            goal.set_progress(g.progress);
            goal.set_aim(g.aim);
        }
        ActivityThreeDaysReceive::handleResponse(message, 0);
    }

    // All seven goals with the final one, id 1, in the wanted state. Goals 2 and 3 are finished
    // and unclaimed, goals 4 to 7 stand at 0 of 1. Goal n sits at index n - 1.
    static std::vector<Goal> allGoals(bool finalFinished, bool finalReceived)
    {
        std::vector<Goal> goals{{1, finalFinished, finalReceived}};
        for (int id = 2; id <= 7; ++id) {
            goals.push_back({id, id <= 3, false, id <= 3 ? 1 : 0});
        }
        return goals;
    }

    // A reply has to be handled before this, since the window takes its goals from the controller.
    // The short run lets the opening settle before a test looks at the nodes.
    MovementFinalWishes* openWishes()
    {
        MovementFinalWishes* window = MovementFinalWishes::create();
        // EXPECT and not ASSERT, because an ASSERT can't be used in a function that returns a
        // value.
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        run(0.2F);
        return window;
    }

    // Searches depth first and returns the first match in child order, checking a child's own name
    // before its descendants. When cells repeat a name, the caller has to start from the right
    // cell.
    static engine::Node* below(engine::Node* owner, const std::string& name)
    {
        // A null owner walks an empty list and gives nullptr, so the result of a failed look-up
        // can be passed in again.
        for (engine::Node* child : owner ? owner->getChildren() : std::vector<engine::Node*>{}) {
            if (child->getName() == name) {
                return child;
            }
            if (engine::Node* found = below(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // Reads both kinds of label. "(none)" stands for a missing node or one that is no label, which
    // keeps that apart from a label whose text is empty.
    static std::string textOf(engine::Node* owner, const std::string& name)
    {
        engine::Node* node = below(owner, name);
        if (auto* label = dynamic_cast<RVLabel*>(node)) {
            return label->getString();
        }
        auto* ttf = dynamic_cast<RVLabelTTF*>(node);
        return ttf ? ttf->getString() : "(none)";
    }

    // nullptr when the name is missing or belongs to a node of another kind.
    static engine::ControlButton* button(engine::Node* owner, const std::string& name)
    {
        return dynamic_cast<engine::ControlButton*>(below(owner, name));
    }

    // The goal ids of the claims among the queued requests, in the order they were sent. Requests
    // of other kinds are passed over, so a window may ask for something else without disturbing
    // the count.
    std::vector<int> claimsSent() const
    {
        std::vector<int> ids;
        for (const testing_items::Queued& request : sent()) {
            if (request.id == kMessageId<DceActivityThreeDays>) {
                DceActivityThreeDays claim;
                claim.ParseFromString(request.body);
                ids.push_back(claim.id());
            }
        }
        return ids;
    }
};

// One window lives through all three states. The button pointer is taken once and read again after
// each reply, so the test also proves that a reply refreshes the open window in place.
TEST_F(LastWishesTest, TheFinalGoalsCollectButtonFollowsItsState)
{
    // Under way: the button opens the chest's contents.
    reply(allGoals(false, false));
    MovementFinalWishes* window = openWishes();
    engine::Node* top = below(window, "m_totalNode");
    engine::ControlButton* collect = button(top, "m_collectBtn");
    EXPECT_TRUE(collect->isVisible());
    EXPECT_EQ(collect->getTitleForState(engine::ControlState::Normal), "View chest");
    EXPECT_EQ(textOf(window, "m_taskTXT"), "Final {0}") << "an aim of 1 shows the plain description";
    window->onClickCollectBtn(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_NE(dynamic_cast<MovementLastWishDetailWindow*>(popups().getCurrentPopupView()), nullptr);
    EXPECT_TRUE(claimsSent().empty());
    // Takes the chest's contents off again, so the last-wishes window is on top for the next
    // state.
    popups().removeLastPopupView();

    // Ready: it claims goal 1, and the chest's own button hides.
    reply(allGoals(true, false));
    EXPECT_EQ(collect->getTitleForState(engine::ControlState::Normal), "Claim");
    EXPECT_FALSE(button(top, "m_btnReward")->isVisible());
    EXPECT_FALSE(below(top, "m_proNode")->isVisible());
    window->onClickCollectBtn(nullptr, engine::ControlEvent::TouchUpInside);
    // Goals 2 and 3 are ready as well, yet the button claims the final goal alone.
    EXPECT_EQ(claimsSent(), (std::vector<int>{1}));

    // Received: nothing more to collect.
    reply(allGoals(true, true));
    EXPECT_FALSE(collect->isVisible());
}

// Goal 1 gets no cell because the window's upper part shows it, which leaves cells for goals 3 and
// 5. Each cell's tag is its goal id.
TEST_F(LastWishesTest, ListsTheGoalsItHasAndTheTutorialFindsAGoalsButtonByItsId)
{
    // These rows carry neither tips nor icon nor target, and the ids 2, 4, 6 and 7 are in neither
    // this table nor the reply.
    loadTable(R"(<Group name="threedays"><r id="1" lang_des="91001"/><r id="3" lang_des="91005"/>
  <r id="5" lang_des="91005"/></Group>)");
    reply({{1}, {3, true}, {5}});
    MovementFinalWishes* window = openWishes();
    ASSERT_EQ(window->getCellNode()->getChildrenCount(), 2U) << "goals the table's rows give, the others skipped";
    auto* three = dynamic_cast<MovementFinalWishesCell*>(window->getCellNode()->getChildByTag(3));
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(window->getGuideNode("3"), three->getRewardButton());
    // Three kinds of miss give nullptr: the final goal, which has no cell, an id no goal has, and
    // a text that is no number.
    EXPECT_EQ(window->getGuideNode("1"), nullptr);
    EXPECT_EQ(window->getGuideNode("9"), nullptr);
    EXPECT_EQ(window->getGuideNode("WISH"), nullptr);
    EXPECT_FLOAT_EQ(window->getCellNode()->getPositionY(), MovementFinalWishes::kListHeight)
        << "the list is taller than its area, so its top shows";
}

// The cells are made straight from the controller's goals, with no window around them. Goal 2 is
// half done, goal 4 has gone past its aim and goal 5 has an aim of 0.
TEST_F(LastWishesTest, ACellsTextsFillTheDescriptionByItsKindAndItsBarFollowsTheProgress)
{
    reply({{1}, {2, false, false, 2, 4}, {3}, {4, true, false, 9, 6}, {5, false, false, 0, 0}});
    const auto cell = [](const char* id) { return MovementFinalWishesCell::create(MovementFinalWishes::goalOf(id)); };
    MovementFinalWishesCell* two = cell("2");
    // Row 2 has lang_num 1 and para2 4, so the 4 goes into "Build {0}".
    EXPECT_EQ(textOf(two, "m_questTxt"), "Build 4");
    EXPECT_EQ(textOf(two, "m_progressTxt"), "2/4");
    EXPECT_EQ(textOf(two, "m_questContentTxt"), "First tip");
    EXPECT_EQ(button(two, "m_btnReward")->getTitleForState(engine::ControlState::Normal), "Go");
    auto* bar = dynamic_cast<engine::Scale9Sprite*>(below(two, "m_progress"));
    // 2 of 4 is half of the 255-point bar.
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 127.5F);
    EXPECT_EQ(textOf(cell("3"), "m_questTxt"), "Gather 1 then 1000") << "para3 first, then para2";
    MovementFinalWishesCell* four = cell("4");
    EXPECT_EQ(textOf(four, "m_questTxt"), "Keep 6");
    EXPECT_EQ(textOf(four, "m_progressTxt"), "6/6") << "a finished goal shows no more than its aim";
    // The bar is held to the aim like the text: 9 of 6 would be 382.5 points wide and run out of
    // its frame.
    EXPECT_FLOAT_EQ(dynamic_cast<engine::Scale9Sprite*>(below(four, "m_progress"))->getContentSize().width, 255);
    EXPECT_EQ(button(four, "m_btnReward")->getTitleForState(engine::ControlState::Normal), "Claim");
    EXPECT_EQ(textOf(four, "m_questContentTxt"), "") << "a goal without tips shows none";
    MovementFinalWishesCell* five = cell("5");
    // 0 of 0 has no share to draw, so the bar is hidden instead of being sized by a division by
    // zero.
    EXPECT_FALSE(below(five, "m_progress")->isVisible()) << "an aim of 0 gives an empty bar";
    EXPECT_EQ(textOf(five, "m_questTxt"), "Plain");
}

TEST_F(LastWishesTest, AClaimedGoalShowsItsMarkAfterTheReplyAndTheBadgeCountDrops)
{
    reply(allGoals(false, false));
    MovementFinalWishes* window = openWishes();
    // Goals 2 and 3 are finished and unclaimed; the final goal is still under way and adds
    // nothing.
    EXPECT_EQ(MovementController::getInstance()->getClaimableLastWishes(), 2);
    auto* two = dynamic_cast<MovementFinalWishesCell*>(window->getCellNode()->getChildByTag(2));
    ASSERT_NE(two, nullptr);
    observe("guide_index_change");
    two->onClickRewardButton(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(claimsSent(), (std::vector<int>{2}));

    std::vector<Goal> after = allGoals(false, false);
    // Index 1 is goal 2. The reply carries the complete list again, with just this goal changed.
    after[1].received = true;
    reply(after, ActivityThreeDaysReceive::kClaimGranted, 2);
    // The cell pointer from before the claim is still good here: the reply changes the cell and
    // doesn't rebuild the list.
    EXPECT_TRUE(two->getFinishMark()->isVisible());
    EXPECT_FALSE(two->getRewardButton()->isVisible());
    EXPECT_EQ(MovementController::getInstance()->getClaimableLastWishes(), 1);
    two->onClickRewardButton(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(claimsSent().size(), 1U) << "a received goal only tells the tutorial";
}

TEST_F(LastWishesTest, AGoalWithoutATargetClosesEverythingAndOpensTheAllianceList)
{
    // With isFirstJoin at 1 the alliance list opens alone; the next test sets 0 and gets a prompt
    // above it.
    WorldData::shared()->playerInfo.isFirstJoin = 1;
    reply(allGoals(false, false));
    MovementFinalWishes* window = openWishes();
    auto* five = dynamic_cast<MovementFinalWishesCell*>(window->getCellNode()->getChildByTag(5));
    ASSERT_NE(five, nullptr);
    // Goal 5 is unfinished, so its button goes to the target instead of claiming. Its row has
    // goto_type 0 and no goto_target.
    five->onClickRewardButton(nullptr, engine::ControlEvent::TouchUpInside);
    run(0.2F);
    auto* list = dynamic_cast<JoinUnionWindow*>(popups().getCurrentPopupView());
    ASSERT_NE(list, nullptr) << "the last-wishes page is closed and the alliance list opens in its place";
    // A count of 1 proves that the last-wishes window was removed and not merely covered.
    EXPECT_EQ(popups().getCurrViewCount(), 1);
}

TEST_F(LastWishesTest, APlayerWhoNeverJoinedGetsTheJoinPromptAboveTheAllianceList)
{
    WorldData::shared()->playerInfo.isFirstJoin = 0;
    reply(allGoals(false, false));
    MovementFinalWishes* window = openWishes();
    auto* five = dynamic_cast<MovementFinalWishesCell*>(window->getCellNode()->getChildByTag(5));
    ASSERT_NE(five, nullptr);
    five->onClickRewardButton(nullptr, engine::ControlEvent::TouchUpInside);
    run(0.2F);
    EXPECT_NE(dynamic_cast<JoinallianceWindow*>(popups().getCurrentPopupView()), nullptr) << "the prompt is on top";
    // The prompt and the alliance list make two; the last-wishes window is gone here as well.
    EXPECT_EQ(popups().getCurrViewCount(), 2) << "above the alliance list";
}

// The end lies five seconds back, yet the label still shows 0.2 seconds after opening. It is
// hidden by the count-down's next tick, which the run of 1.1 seconds is long enough to reach.
TEST_F(LastWishesTest, TheCountDownHidesOnceTheEventHasEnded)
{
    reply(allGoals(false, false), 0, 0, kNow - 5);
    MovementFinalWishes* window = openWishes();
    EXPECT_TRUE(below(window, "m_time_num")->isVisible());
    run(1.1F);
    EXPECT_FALSE(below(window, "m_time_num")->isVisible());
}

TEST_F(LastWishesTest, TheTipsGrowWithTheirLinesAndCloseOnAnyTouch)
{
    reply(allGoals(false, false));
    // This is the controller's own record, so the lines set below are what the tips read, whatever
    // the table says.
    ThreeDaysRewardInfo* final = MovementFinalWishes::goalOf("1");
    // The second line wraps in its 250-point box: its text is taller than 30 points, and the lines below it move.
    final->shownLines = {"Gather food", "Win three battles against the monsters of the northern hills before dawn",
                         "Train troops"};
    MovementFinalWishTips* tips = MovementFinalWishTips::create(final);
    ASSERT_NE(tips, nullptr);
    const engine::Node* title = below(tips, "m_titleLabel");
    auto* first = dynamic_cast<RVLabel*>(below(tips, "m_tipTxt1"));
    ASSERT_NE(first, nullptr);
    const engine::Node* firstIcon = below(tips, "m_iconSpr1");
    // A label's size is its text's, which only the label itself reports.
    std::vector<RVLabel*> lines;
    std::vector<const engine::Node*> icons;
    for (engine::Node* child : tips->getTopNode()->getChildren()) {
        if (child == title || child == first || child == firstIcon) {
            continue;
        }
        if (auto* line = dynamic_cast<RVLabel*>(child)) {
            lines.push_back(line);
        } else {
            icons.push_back(child);
        }
    }
    ASSERT_EQ(lines.size(), 2U);
    ASSERT_EQ(icons.size(), 2U);
    // Measured and not written as a number, because the wrapped height depends on the font.
    const float tall = lines[0]->getContentSize().height;
    ASSERT_GT(tall, 30) << "the long line wraps";
    // What a text needs beyond the 30 points that a line's 40 already hold; a shorter text takes
    // nothing away.
    const auto above30 = [](RVLabel* line) { return std::max(0.0F, line->getContentSize().height - 30); };
    // 80 above the lines, 40 for each line and what its text needs above 30, and 30 below; each added line starts
    // where the one before it ended, its icon 15 points lower.
    const float second = 120 + above30(first);
    // With a first line of at most 30 points and a second of 60, the second line stands at -120
    // and its icon at -135, the third at -190 and -205, and the whole is 260 high if the third is
    // short too.
    EXPECT_FLOAT_EQ(lines[0]->getPositionY(), -second);
    EXPECT_FLOAT_EQ(icons[0]->getPositionY(), -(second + 15));
    EXPECT_FLOAT_EQ(lines[1]->getPositionY(), -(second + 40 + tall - 30));
    EXPECT_FLOAT_EQ(icons[1]->getPositionY(), -(second + 55 + tall - 30));
    EXPECT_FLOAT_EQ(tips->getContentHeight(), second + 40 + (tall - 30) + 40 + above30(lines[1]) + 30);
    EXPECT_EQ(tips->getTopNode()->getChildrenCount(), 3U + 2 * 2) << "title, first line and icon, and two more";

    MovementFinalWishTips* empty = MovementFinalWishTips::create(ThreeDaysRewardInfo::create());
    // No lines leave the 80 points above and the 30 below.
    EXPECT_FLOAT_EQ(empty->getContentHeight(), 110);
    popups().addPopupView(empty, false, true, nullptr);
    run(0.1F);
    // The corner of the screen, far from the 360-point box in the middle.
    tap({5, 5});
    run(0.3F);
    EXPECT_EQ(popups().getCurrentPopupView(), nullptr);
}

TEST_F(LastWishesTest, TheChestListsItsItemsFromTheBottomUpAndIsEmptyWithoutAReward)
{
    // No chest reward has been set on the fresh controller yet, so the window must come up with an
    // empty list and not fail.
    MovementLastWishDetailWindow* bare = MovementLastWishDetailWindow::create();
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->getScrollView()->getContainer()->getChildren().empty());

    engine::Dictionary* chest = engine::Dictionary::create();
    ExReward reward;
    for (int id : {200001, 200002, 200005}) {
        ExBagItem& item = *reward.add_item();
        item.set_id(id);
        item.set_count(2);
    }
    reward.add_res(500);
    // Turns the message into the dictionary form the controller keeps. The 500 of a resource go in
    // too, so the count of three rows proves that the window drops them.
    TaskReceive::makeExRewardDic(chest, reward);
    MovementController::getInstance()->setLastWishesReward(chest);
    MovementLastWishDetailWindow* window = MovementLastWishDetailWindow::create();
    const std::vector<engine::Node*>& rows = window->getScrollView()->getContainer()->getChildren();
    ASSERT_EQ(rows.size(), 3U) << "resources are left out";
    EXPECT_FLOAT_EQ(rows[0]->getPositionY(), 0);
    // Rows of 104 points: the first added lies at 0, the bottom, and the third at 2 × 104.
    EXPECT_FLOAT_EQ(rows[2]->getPositionY(), 208);
}

} // namespace
