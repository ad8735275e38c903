// The mission page, its rows, the quest detail and the finished-quest dialog without a server: the list's order and
// length, the panel with and without a main quest, progress and rewards, the claim with its guard and the refused
// claim that frees the button again, the special quests, and what the dialog sends.
#include "../../../controller/ItemFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "controller/quest/QuestNewManager.h"
#include "model/QuestionInfo.h"
#include "receive/TaskReceive.h"
#include "view/popup/goldstore/GoldPayWindow.h"
#include "view/popup/mission/AchievementNewTaskCell.h"
#include "view/popup/mission/MissionDetailWindow.h"
#include "view/popup/mission/MissionEndWindow.h"
#include "view/popup/mission/MissionNewWindow.h"
#include "view/popup/mission/MissionShared.h"

#include "DceTaskReward.pb.h"
#include "DseTaskReward.pb.h"
#include "ExBaseData.pb.h"
#include "MessageTable.h"

#include "engine/base/Array.h"
#include "engine/base/ContentGaps.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <vector>

namespace {

// The state numbers as the server's task message carries them. A quest's count is sent separately
// and may disagree with its state, which several tests below make use of.
constexpr int32_t kInProgress = 1;
constexpr int32_t kDone = 2;
// Two main quests that follow each other in the task table. The names don't fix their states:
// kMainDone is also logged as under way where a test needs it.
constexpr const char* kMainDone = "2100103";
constexpr const char* kMainNext = "2100104";

// Texts with {0} are filled in two steps for the finished dialog: the quest's name takes its
// target and "Done: {0}" takes that name, so 16 ends up as "Done: Quest 16".
constexpr const char* kMissionTexts = "150001=Rewards:\n150002=Go\n150003=Claim\n150004=Main Quest\n"
                                      "150005=No achievements\n150013=No main quest\n107503=Done: {0}\n"
                                      "107504=Claim now\n107529=Achievement\n133109=Done\n240034=Rewards\n"
                                      "q_name=Quest {0}\nq_title=A title\n";

// Writes small layouts, texts and a task table, then feeds quests in as server entries. The quest
// manager is shared between tests, so it is purged at both ends.
class MissionWindowsTest : public testing_items::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        writeFile("regional/language_en.ini", std::string(testing_items::kTexts) + kMissionTexts);
        RegionalController::shared()->loadLanguageINI();
        // The panel and the rows use the same names for their three reward slots, so this piece
        // goes into both layouts.
        const char* rewards =
            R"(<RVLabel name="m_rewardNum0"/><RVLabel name="m_rewardNum1"/><RVLabel name="m_rewardNum2"/>
  <sprite name="m_rewardIcon0"/><sprite name="m_rewardIcon1"/><sprite name="m_rewardIcon2"/>)";
        // The panel's names come back in the rows below it, so a search for them has to start at
        // the panel and not at the window.
        writeLayout("MissionWindow", std::string(R"(<layout>
  <panel name="m_viewBg" at="0 0" anchor="0" size="640 727"/><node name="m_listContainer" at="30 12" anchor="0" size="580 458"/>
  <panel name="m_contentbg" size="600 470"/><RVLabel name="m_noQuestText"/><node name="m_recommandBG" size="600 250">
  <sprite name="m_flag"/><node name="m_headNode" size="0 0"/><RVLabel name="m_nameTxt"/><RVLabel name="m_descTxt"/>
  <RVLabel name="m_labelMain"/><RVLabel name="m_rewardStringLabel"/><panel name="m_progress" size="212 17"/>
  <RVLabel name="m_progressTxt"/>)") + rewards +
                                         R"(
  <button name="m_goInfoBtn" size="40 40" on="onGoInfoBtnClick"/><button name="m_btnReward" size="140 52" on="onRewardBtnClick"/>
  </node><RVLabel name="m_notaskLable"/>
  <node name="m_resBar" size="0 0"><node name="m_woodBar" size="0 0"><RVLabel name="m_wood"/></node>
  <node name="m_foodBar" size="0 0"><RVLabel name="m_food"/></node><node name="m_ironBar" size="0 0"><RVLabel name="m_iron"/></node></node>
  <timeline name="Refresh" length="0.3"><track node="m_recommandBG" property="scale" keys="0:1 0.3:1"/></timeline>
</layout>)");
        writeLayout("MissionItemTask", std::string(R"(<layout size="580 195"><node name="m_cellBG" size="580 195"/>
  <node name="m_touchNode" size="580 195"/><node name="m_picHead" size="0 0"/><RVLabel name="m_titleTxt"/>
  <panel name="m_progress" size="234 17"/><RVLabel name="m_progressTxt"/>)") +
                                           rewards + R"(
  <button name="m_btnReward" size="140 52" on="onRewardBtnClick"/><button size="40 40" on="onGoToBtnClick"/>
  <timeline name="1" length="0.1"><track property="opacity" keys="0:200 0.1:255"/></timeline>
</layout>)");
        writeLayout("AchievementInfoPopUpView", R"(<layout><panel name="m_buildBG" at="0 0" anchor="0" size="640 777"/>
  <node name="m_headNode" size="0 0"/><RVLabel name="m_titleTxt"/><RVLabel name="m_nameText"/><RVLabel name="m_descTxt"/>
  <panel name="m_progress" size="300 20"/><RVLabel name="m_progressTxt"/><RVLabel name="m_rewardTitle"/>
  <node name="m_downNode" at="0 0" size="640 777"><node name="m_rewardListNode" at="400 130" anchor="0" size="240 336"/>
  <button name="m_rewardBtn" size="200 64" on="onRewardBtnClick"/></node></layout>)");
        writeLayout("MissionItemInfoAward", R"(<layout size="240 70"><node name="m_picNode" size="0 0"/>
  <RVLabel name="m_nameText"/><RVLabel name="m_numText"/></layout>)");
        // The cancel button brings its own title here, which the dialog must leave alone.
        writeLayout("AchieveFinishView",
                    R"(<layout size="520 330"><RVLabel name="m_titleText"/><RVLabel name="m_nameTxt"/>
  <RVLabel name="m_descTxt"/><button name="m_btnCancel" size="140 52" title="Not now"
  on="keyPressedBtnCancel"/>
  <button name="m_btnOk" size="140 52" on="keypressedBtnOk"/></layout>)");
        // The columns the tests lean on: task_type 1 marks main quests and 2 achievements, order2
        // ranks the achievements with the higher number first, para2 is the target, and goto_type
        // 0 leaves an ordinary unfinished achievement without a button.
        loadTable(R"(<Group name="task">
  <r id="2100103" task_type="1" order1="3" type="1" para2="16" goto_type="2" show_type="food" icon="q_icon" name="q_name" title="q_title"/>
  <r id="2100104" task_type="1" order1="4" type="1" para2="14" goto_type="2" show_type="food" name="q_name" title="q_title"/>
  <r id="2100105" task_type="1" order1="5" type="1" para2="20" goto_type="0" name="q_name"/>
  <r id="2200101" task_type="2" order2="1" type="2" para2="5" goto_type="0" name="q_name"/>
  <r id="2200102" task_type="2" order2="9" type="1" para2="10" goto_type="2" name="q_name"/>
  <r id="2200103" task_type="2" order2="7" type="1" para2="25" goto_type="2" name="q_name"/>
  <r id="2203201" task_type="2" order2="3" type="2" para2="10" goto_type="0" name="q_name"/>
  <r id="2203202" task_type="2" order2="2" type="2" para2="10" goto_type="0" name="q_name"/>
  <r id="2900101" task_type="2" order2="4" type="0" para2="1" goto_type="0" name="q_name"/>
  <r id="2900102" task_type="2" order2="5" type="0" para2="5" goto_type="0" name="q_name"/>
  <r id="2900103" task_type="2" order2="6" type="0" para2="1" goto_type="0" name="q_name"/>
</Group>)");
        // Runs after the table is loaded, so a test starts with no quests kept from an earlier
        // one.
        QuestNewManager::purgeMissionData();
    }

    void TearDown() override
    {
        QuestNewManager::purgeMissionData();
        ItemTest::TearDown();
    }

    /// A quest as the server lists it, paying gold and food.
    static engine::Dictionary* entry(const std::string& id, int32_t state, int32_t progress)
    {
        ExTaskInfo task;
        task.set_taskid(std::stoi(id));
        task.set_taskstate(state);
        task.set_tasknum(progress);
        for (int position = 0; position < 6; ++position) {
            // Resources go by position: food at 1 gets 2000, gold at 5 gets 50, and the other four
            // stay at 0, which makes no reward. A quest built here therefore has exactly two
            // rewards.
            task.mutable_reward()->add_res(position == 5 ? 50 : position == 1 ? 2000 : 0);
        }
        engine::Dictionary* dict = engine::Dictionary::create();
        // Uses the receiver's own conversion, so the quests take the same shape as those from a
        // real message.
        TaskReceive::makeExTaskInfoDic(dict, task);
        return dict;
    }

    // With just an id given, a quest is under way with nothing done.
    struct Listed {
        std::string id;
        int32_t state = kInProgress;
        int32_t progress = 0;
    };

    // Hands the whole list to the manager in one call. Windows and rows read from the manager, so
    // this comes before any of them is created.
    static void log(const std::vector<Listed>& quests)
    {
        engine::Array* list = engine::Array::create();
        for (const Listed& q : quests) {
            list->addObject(entry(q.id, q.state, q.progress));
        }
        QuestNewManager::getInstance()->initMission(list);
    }

    // Gives the manager's own object, so a change made through it is seen by the windows.
    static QuestionInfo* quest(const std::string& id) { return QuestNewManager::getInstance()->getQuest(id); }

    // Opens the page in the view as the game does, and waits half a second so that the opening is
    // over before a test taps or reads.
    MissionNewWindow* openMissions()
    {
        MissionNewWindow* window = MissionNewWindow::create();
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        run(0.5F);
        return window;
    }

    /// The named node anywhere below the owner.
    static engine::Node* below(engine::Node* owner, const std::string& name)
    {
        // Searches depth first below the owner but does not test the owner itself; a null owner
        // has no children and finds nothing.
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

    // A missing label gives "(none)", so a test that expects an empty text cannot pass merely
    // because the label is absent.
    static std::string textOf(engine::Node* owner, const std::string& name)
    {
        auto* label = dynamic_cast<RVLabel*>(below(owner, name));
        return label ? label->getString() : "(none)";
    }

    // Takes the result of button() directly, null included.
    static std::string titleOf(engine::ControlButton* button)
    {
        return button ? button->getTitleForState(engine::ControlState::Normal) : "(none)";
    }

    static engine::ControlButton* button(engine::Node* owner, const std::string& name)
    {
        return dynamic_cast<engine::ControlButton*>(below(owner, name));
    }

    /// The recommended quest's panel, whose names the rows repeat.
    static engine::Node* panel(MissionNewWindow* window) { return below(window, "m_recommandBG"); }

    // The ids in the order of the window's list, main quests being shown in the panel and not
    // here.
    static std::vector<std::string> listed(MissionNewWindow* window)
    {
        std::vector<std::string> ids;
        for (size_t i = 0; i < window->getTaskList()->count(); ++i) {
            ids.push_back(window->getTaskList()->objectAt<QuestionInfo>(i)->id);
        }
        return ids;
    }

    // Counts by message id, as other requests may stand in the same queue.
    size_t claimsSent() const
    {
        size_t claims = 0;
        for (const testing_items::Queued& request : sent()) {
            claims += request.id == kMessageId<DceTaskReward> ? 1 : 0;
        }
        return claims;
    }
};

TEST_F(MissionWindowsTest, TheListHoldsTheFirstThreeAchievementsDoneBeforeUnderWayAndHigherRankFirst)
{
    // Five achievements for three places. Those done come first by falling order2: 2200103 with 7,
    // 2203201 with 3, 2200101 with 1. 2200102 has the highest rank of all, 9, but is still under
    // way and so falls off the end with 2203202.
    log({{kMainDone, kDone, 16},
         {"2200101", kDone, 5},
         {"2200102", kInProgress, 3},
         {"2200103", kDone, 25},
         {"2203201", kDone, 10},
         {"2203202", kInProgress, 2}});
    MissionNewWindow* window = openMissions();
    EXPECT_EQ(listed(window), (std::vector<std::string>{"2200103", "2203201", "2200101"}));
    ASSERT_NE(window->getRecommendTask(), nullptr);
    EXPECT_EQ(window->getRecommendTask()->id, kMainDone);
    engine::ControlButton* claim = button(panel(window), "m_btnReward");
    EXPECT_TRUE(claim->isEnabled());
    EXPECT_EQ(titleOf(claim), "Claim");
    // The guide finds the panel's one button under two names: "AC_reward" while the quest can be
    // claimed and "AC_go" while it cannot. The name that doesn't fit gives null, as does an
    // unknown one.
    EXPECT_EQ(window->getGuideNode("AC_reward"), claim);
    EXPECT_EQ(window->getGuideNode("AC_go"), nullptr);
    EXPECT_NE(window->getGuideNode("AC_first"), nullptr) << "the first row's button";
    EXPECT_EQ(window->getGuideNode("AC_other"), nullptr);
    EXPECT_EQ(textOf(panel(window), "m_progressTxt"), "16/16");
    EXPECT_EQ(textOf(panel(window), "m_rewardNum0"), "50") << "gold first, then food";
    // The panel shortens 2000 to "2.0K"; the detail window's rows write the same amount in full.
    EXPECT_EQ(textOf(panel(window), "m_rewardNum1"), "2.0K");
    EXPECT_FALSE(below(panel(window), "m_rewardIcon2")->isVisible()) << "two rewards fill two slots";
}

TEST_F(MissionWindowsTest, WithoutAMainQuestThePanelHidesItsPartsAndAQuestThatComesLaterBringsThemBack)
{
    // An achievement alone: the list has a row, but no quest is left for the panel.
    log({{"2200101", kInProgress, 1}});
    MissionNewWindow* window = openMissions();
    EXPECT_FALSE(below(window, "m_recommandBG")->isVisible());
    EXPECT_FALSE(below(window, "m_flag")->isVisible());
    EXPECT_EQ(textOf(window, "m_notaskLable"), "No main quest");
    EXPECT_EQ(window->getGuideNode("AC_reward"), nullptr);
    EXPECT_EQ(window->getGuideNode("AC_go"), nullptr);
    // Both handlers are called directly, as a hidden panel can't be tapped; each must cope with
    // having no quest.
    window->onRewardBtnClick(nullptr, engine::ControlEvent::TouchUpInside);
    window->onGoInfoBtnClick(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(claimsSent(), 0U);
    EXPECT_EQ(popups().getCurrentPopupView(), window) << "no detail without a quest";

    engine::Array* pushed = engine::Array::create();
    // 12 of 14, so the panel will offer to go and not to claim.
    pushed->addObject(entry(kMainNext, kInProgress, 12));
    QuestNewManager::getInstance()->initMission(pushed);
    // The page is open already and is told by hand to read the manager again.
    window->refreshView();
    EXPECT_TRUE(below(window, "m_recommandBG")->isVisible()) << "the panel shows again with a quest";
    EXPECT_TRUE(below(window, "m_flag")->isVisible());
    EXPECT_FALSE(below(window, "m_notaskLable")->isVisible());
    EXPECT_EQ(titleOf(button(panel(window), "m_btnReward")), "Go");
    EXPECT_EQ(window->getGuideNode("AC_go"), button(panel(window), "m_btnReward"));
}

TEST_F(MissionWindowsTest, ProgressShowsTheDoneCountUpToTheTargetAndAnEmptyBarWithoutEither)
{
    struct Case {
        int progress;
        int target;
        std::string text;
        double ratio;
    };
    // The count is cut at the target, so 1500 of 1000 reads as full. With a target of 0 there is
    // nothing to divide by: 0 of 0 is an empty bar, while 2 of 0 is a full one although its text
    // says "0/0".
    for (const Case& c : {Case{1500, 1000, "1,000/1,000", 1.0}, Case{250, 1000, "250/1,000", 0.25},
                          Case{0, 0, "0/0", 0.0}, Case{2, 0, "0/0", 1.0}}) {
        EXPECT_EQ(mission::progressText(c.progress, c.target), c.text);
        EXPECT_DOUBLE_EQ(mission::progressRatio(c.progress, c.target), c.ratio) << c.progress << "/" << c.target;
    }
    log({{kMainDone, kInProgress, 4}});
    MissionNewWindow* window = openMissions();
    auto* bar = dynamic_cast<engine::Scale9Sprite*>(below(panel(window), "m_progress"));
    ASSERT_NE(bar, nullptr);
    // The bar is drawn by stretching it to the ratio: 4 of 16 is a scale of 0.25.
    EXPECT_FLOAT_EQ(bar->getScaleX(), 0.25F);
    EXPECT_EQ(textOf(panel(window), "m_progressTxt"), "4/16");
}

TEST_F(MissionWindowsTest, AClaimGoesOutOnceUnderAPanelAndARefusalFreesTheButtonWhenTheGuardRunsOut)
{
    log({{kMainDone, kDone, 16}});
    MissionNewWindow* window = openMissions();
    // Observed from here on, so the notices compared below come from the claim and not from
    // opening the page.
    observe(mission::kBounceNotice);
    window->onRewardBtnClick(nullptr, engine::ControlEvent::TouchUpInside);
    ASSERT_EQ(claimsSent(), 1U);
    EXPECT_EQ(lastSent<DceTaskReward>().taskid(), 2100103);
    // The 1 is food's reward type. The quest pays gold too, but that sends no such notice.
    EXPECT_EQ(notices, (std::vector<std::string>{"msg.play.res.get:1"})) << "food bounces";
    EXPECT_TRUE(window->isWaitingForClaim());
    EXPECT_FALSE(button(panel(window), "m_btnReward")->isEnabled());
    // The direct call gets past the disabled button, so it is the window's own waiting state that
    // holds back the second claim.
    window->onRewardBtnClick(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(claimsSent(), 1U) << "one claim at a time";

    // The server refuses: no refresh comes. When the guard has run out the button may be tapped again.
    run(QuestNewManager::kClaimGuardSeconds + 0.5F);
    // The manager's guard and the window's waiting state have to end together; if the window kept
    // waiting, a refused claim would lock the button for good.
    EXPECT_FALSE(QuestNewManager::getInstance()->isGettingMissionReward());
    EXPECT_FALSE(window->isWaitingForClaim());
    EXPECT_TRUE(button(panel(window), "m_btnReward")->isEnabled());
    window->onRewardBtnClick(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(claimsSent(), 2U);
}

TEST_F(MissionWindowsTest, AGrantedClaimRemovesThePanelAndShowsTheNextMainQuest)
{
    // The next main quest is known from the start but waits behind the finished one, which the
    // panel shows first.
    log({{kMainDone, kDone, 16}, {kMainNext, kInProgress, 12}});
    MissionNewWindow* window = openMissions();
    window->onRewardBtnClick(nullptr, engine::ControlEvent::TouchUpInside);
    DseTaskReward reply;
    // A ret of 0 means the claim was granted. The reply goes straight to the receiver, as if it
    // had come from the server.
    reply.set_ret(0);
    reply.set_taskid(2100103);
    TaskReceive::handleTaskRewardResponse(reply, 0);
    // Gives the page time to take out the claimed quest and fill the panel anew.
    run(0.5F);
    EXPECT_FALSE(window->isWaitingForClaim());
    ASSERT_NE(window->getRecommendTask(), nullptr);
    // With 2100103 gone, 2100104 moves up; at 12 of 14 its button says "Go", and it must be
    // enabled although the claim had disabled it.
    EXPECT_EQ(window->getRecommendTask()->id, kMainNext);
    EXPECT_EQ(titleOf(button(panel(window), "m_btnReward")), "Go");
    EXPECT_TRUE(button(panel(window), "m_btnReward")->isEnabled());
}

TEST_F(MissionWindowsTest, ARowsButtonFollowsItsQuestAndTheSpecialQuestsActOnTheirOwn)
{
    struct Case {
        std::string id;
        int32_t state;
        int32_t progress;
        bool visible;
        std::string title;
    };
    // 2200101 is claimable by its state or by its count: 5 of 5 is enough even while under way,
    // but 1 of 5 hides the button, having nowhere to go. 2200102 at 1 of 10 has a target and says
    // "Go". The two ids from 2900102 on have titles of their own, whatever their goto_type of 0
    // would give.
    for (const Case& c : {Case{"2200101", kDone, 5, true, "Claim"}, Case{"2200101", kInProgress, 1, false, ""},
                          Case{"2200101", kInProgress, 5, true, "Claim"}, Case{"2200102", kInProgress, 1, true, "Go"},
                          Case{"2900102", kDone, 1, true, "Done"}, Case{"2900103", kInProgress, 1, true, "Go"}}) {
        log({{c.id, c.state, c.progress}});
        AchievementNewTaskCell* row = AchievementNewTaskCell::create(quest(c.id), 0);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getRewardButton()->isVisible(), c.visible) << c.id << " " << c.state;
        // A hidden button's title is not compared, as nobody sees it.
        if (c.visible) {
            EXPECT_EQ(titleOf(row->getRewardButton()), c.title) << c.id << " " << c.state;
        }
        // The same id comes back with another state in the next pass, so the old quest must not
        // stay in the manager.
        QuestNewManager::purgeMissionData();
    }
}

TEST_F(MissionWindowsTest, ARowGoesWhenItsQuestIsShortOfItsTargetAndClaimsOnlyWhenDone)
{
    // Done by state, short by count: the tap leads to the target and claims nothing.
    log({{"2200102", kDone, 3}, {"2200103", kDone, 25}, {kMainNext, kInProgress, 1}});
    MissionNewWindow* window = openMissions();
    // A row made by itself, outside the page's table, so that the test can tap a quest wherever
    // the list would have put it.
    AchievementNewTaskCell* shortRow = AchievementNewTaskCell::create(quest("2200102"), 0);
    // With 3 of 10 the count outweighs the finished state, so the tap travels to the quest's place
    // and the mission page closes with the rest.
    shortRow->onRewardBtnClick(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(claimsSent(), 0U);
    EXPECT_EQ(popups().getCurrentPopupView(), nullptr) << "going closes every window";
    (void)window;

    AchievementNewTaskCell* row = AchievementNewTaskCell::create(quest("2200103"), 0);
    // Joins the scene here, since the row must live through the run below and free itself when the
    // guard ends.
    scene->addChild(row);
    row->onRewardBtnClick(nullptr, engine::ControlEvent::TouchUpInside);
    ASSERT_EQ(claimsSent(), 1U);
    EXPECT_EQ(lastSent<DceTaskReward>().taskid(), 2200103);
    EXPECT_TRUE(row->isClaiming());
    // The row blocks a second claim by its own state, just as the panel does.
    row->onRewardBtnClick(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(claimsSent(), 1U);
    // No reply arrives, so the guard's time has to pass before the row can claim again.
    run(QuestNewManager::kClaimGuardSeconds + 0.5F);
    EXPECT_FALSE(row->isClaiming()) << "a refused claim frees the row";
    row->onRewardBtnClick(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(claimsSent(), 2U);
}

TEST_F(MissionWindowsTest, TheGoldStoreQuestOpensTheStoreAndSendsNothing)
{
    // 0 of 1, so there is nothing to claim and the tap has to act on the quest instead.
    log({{"2900103", kInProgress, 0}});
    AchievementNewTaskCell* row = AchievementNewTaskCell::create(quest("2900103"), 0);
    row->onRewardBtnClick(nullptr, engine::ControlEvent::TouchUpInside);
    // This quest has goto_type 0 in the table, so the store is opened by the quest's id and not by
    // its target.
    EXPECT_NE(dynamic_cast<GoldPayWindow*>(popups().getCurrentPopupView()), nullptr);
    EXPECT_EQ(claimsSent(), 0U);
}

TEST_F(MissionWindowsTest, RewardSlotsTakeTheThreeFirstEntriesWithItemAmountsFromTheirValue)
{
    engine::Array* rewards = engine::Array::create();
    // The value is passed as a plain Ref because it comes in two shapes: a string with the amount,
    // or for goods a dictionary with an id and a count.
    const auto add = [rewards](const char* type, engine::Ref* value) {
        engine::Dictionary* reward = engine::Dictionary::create();
        reward->setObject(engine::String::create(type), "type");
        reward->setObject(value, "value");
        rewards->addObject(reward);
    };
    engine::Dictionary* item = engine::Dictionary::create();
    item->setObject(engine::String::create("200001"), "itemId");
    item->setObject(engine::String::create("3"), "count");
    // Four rewards for three slots: the item, gold, an unknown type 12, and food, which comes
    // fourth and finds no slot.
    add("7", item);
    add("5", engine::String::create("40"));
    add("12", engine::String::create("9"));
    add("1", engine::String::create("100"));
    const mission::RewardEntry first = mission::rewardEntryAt(rewards, 0);
    EXPECT_EQ(first.type, 7);
    EXPECT_EQ(first.value, 200001) << "an item's picture goes by its id";
    EXPECT_EQ(first.amount, 3) << "and its amount is the count, not the id";
    // Changes the dictionary that is already in the list, so the next read sees both fields: num 2
    // and count 3, of which num is taken.
    item->setObject(engine::String::create("2"), "num");
    EXPECT_EQ(mission::rewardEntryAt(rewards, 0).amount, 2) << "a gift's number wins over the count";
    // Index 9 in a list of four gives an entry of type 0 and no access beyond the end.
    EXPECT_EQ(mission::rewardEntryAt(rewards, 9).type, 0) << "past the list: nothing";

    std::vector<RVLabel*> labels;
    std::vector<engine::Sprite*> icons;
    // The slots hold bare pointers to nodes made elsewhere, here two loose sets in place of a
    // layout's.
    mission::RewardSlots slots;
    for (int i = 0; i < mission::kRewardSlots; ++i) {
        labels.push_back(RVLabel::create(""));
        icons.push_back(engine::Sprite::create());
        slots.amounts[i] = labels.back();
        slots.icons[i] = icons.back();
    }
    slots.fill(rewards);
    EXPECT_EQ(labels[0]->getString(), "2");
    EXPECT_EQ(labels[1]->getString(), "40");
    EXPECT_EQ(labels[2]->getString(), "9") << "an unknown type shows its own amount";
    // The slots were filled a moment ago, so this also shows that a refill clears what was there.
    slots.fill(nullptr);
    EXPECT_FALSE(labels[0]->isVisible()) << "no list hides every slot";
    EXPECT_FALSE(icons[2]->isVisible());
}

// The panel and the rows draw wood, food, iron, the fourth resource and experience with their own icons, not the
// large icons of the reward lists; gold keeps its usual one.
TEST_F(MissionWindowsTest, RewardSlotsDrawTheQuestPanelsOwnResourceAndExperienceIcons)
{
    // Pairs each reward type with the picture the slots must choose for it.
    const struct {
        const char* type;
        const char* picture;
    } cases[] = {{"0", "icon_wood.png"},   {"1", "icon_food.png"}, {"2", "icon_iron.png"},
                 {"3", "icon_silver.png"}, {"6", "expIcon.png"},   {"5", "main_icon_gold.png"}};
    // Each picture a frame of its own: a sprite shows a frame when it has its texture and its rectangle.
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
    // The RefPtr keeps a reference of its own, so the one that came with new is given back;
    // otherwise the texture would never be freed.
    texture->release();
    // A white strip of 32 by 2 pixels at 4 bytes each. Two other frames and six pictures of width
    // 2 take up 16 of the 32.
    texture->initWithImage(engine::Image(32, 2, std::vector<uint8_t>(32 * 2 * 4, 255)));
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    float left = 0;
    // Cuts the next 2 by 2 piece for each name, at 0, 2, 4 and so on. If two names shared a
    // rectangle, showing the wrong one would go unnoticed.
    const auto add = [&](const char* name) {
        frames.addSpriteFrame(engine::SpriteFrame::create(texture.get(), engine::Rect(left, 0, 2, 2)), name);
        left += 2;
    };
    // Large icons that must not be chosen. They are loaded as well, so a slot that took one would
    // show a real frame and fail the comparison.
    for (const char* other : {"button_wood.png", "item_068.png"}) {
        add(other);
    }
    mission::RewardSlots slots;
    for (int i = 0; i < mission::kRewardSlots; ++i) {
        slots.icons[i] = engine::Sprite::create();
        // These sprites have no parent to hold them, so the test keeps a reference until the
        // release at the end.
        slots.icons[i]->retain();
    }
    for (const auto& c : cases) {
        // The frame has to be in the cache before fill looks for it by name.
        add(c.picture);
        engine::Array* rewards = engine::Array::create();
        engine::Dictionary* reward = engine::Dictionary::create();
        reward->setObject(engine::String::create(c.type), "type");
        reward->setObject(engine::String::create("250"), "value");
        rewards->addObject(reward);
        slots.fill(rewards);
        EXPECT_TRUE(slots.icons[0]->isFrameDisplayed(frames.findSpriteFrame(c.picture)))
            << "type " << c.type << " shows " << c.picture;
    }
    // The frame cache is shared, so the made-up frames are taken out again and no later test finds
    // them.
    for (const auto& c : cases) {
        frames.removeSpriteFrameByName(c.picture);
    }
    for (const char* other : {"button_wood.png", "item_068.png"}) {
        frames.removeSpriteFrameByName(other);
    }
    for (engine::Sprite* icon : slots.icons) {
        icon->release();
    }
}

TEST_F(MissionWindowsTest, TheDetailsButtonClaimsOrActsAndItsRowsShowOnlyTheirOwnReward)
{
    struct Case {
        std::string id;
        int32_t state;
        bool enabled;
        std::string title;
    };
    // Every quest is logged with a count of 1. The button goes by the state, so the main quest at
    // 1 of 16 can be claimed when done, and when under way keeps the title "Claim" but is
    // disabled. 2900101 says "Go" and 2900102 "Done", while 2900103, which a row titles "Go" under
    // way, can be claimed here once done.
    for (const Case& c : {Case{kMainDone, kDone, true, "Claim"}, Case{kMainDone, kInProgress, false, "Claim"},
                          Case{"2900101", kInProgress, true, "Go"}, Case{"2900102", kDone, true, "Done"},
                          Case{"2900103", kDone, true, "Claim"}}) {
        log({{c.id, c.state, 1}});
        MissionDetailWindow* detail = MissionDetailWindow::create(quest(c.id));
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(button(detail, "m_rewardBtn")->isEnabled(), c.enabled) << c.id;
        EXPECT_EQ(titleOf(button(detail, "m_rewardBtn")), c.title) << c.id;
        // The main quest is logged twice with different states, so each pass starts from an empty
        // manager.
        QuestNewManager::purgeMissionData();
    }

    log({{kMainDone, kDone, 16}});
    MissionNewWindow* missions = openMissions();
    // Opened from the page's own button, so that the page lies underneath and the claim has
    // something to go back to.
    missions->onGoInfoBtnClick(nullptr, engine::ControlEvent::TouchUpInside);
    auto* detail = dynamic_cast<MissionDetailWindow*>(popups().getCurrentPopupView());
    ASSERT_NE(detail, nullptr);
    run(0.5F);
    // A second filling on top of the one at opening; without removing the old icon there would be
    // two.
    detail->refreshWindow();
    EXPECT_EQ(below(detail, "m_headNode")->getChildrenCount(), 1U) << "one icon however often it refreshes";
    // The name label shows the quest's id, not its text.
    EXPECT_EQ(textOf(detail, "m_nameText"), kMainDone);
    // One row each for gold and food, the two rewards an entry built by the fixture has.
    EXPECT_EQ(detail->numberOfCellsInTableView(detail->getTable()), 2U);
    // The reward table keeps the table's own fill order: the first reward stands at the bottom.
    engine::TableViewCell* first = detail->getTable()->cellAtIndex(0);
    engine::TableViewCell* second = detail->getTable()->cellAtIndex(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Heights grow upwards, so a smaller y for index 0 puts the first reward below the second.
    EXPECT_LT(first->getPositionY(), second->getPositionY());
    auto* row = dynamic_cast<AchievementDetailRewardCell*>(detail->gridAtIndex(detail->getTable(), 0));
    ASSERT_NE(row, nullptr);
    // Turns the gold row into the food row, as a table does when it uses a cell again. The picture
    // must be swapped and the amount, 2000, is written in full.
    row->setData(quest(kMainDone), 1);
    EXPECT_EQ(below(row, "m_picNode")->getChildrenCount(), 1U) << "a refill replaces the picture";
    EXPECT_EQ(textOf(row, "m_numText"), "2000");
    // The index just past the two rewards gives no cell.
    EXPECT_EQ(detail->gridAtIndex(detail->getTable(), 2), nullptr);

    detail->rewardButtonTouch(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(claimsSent(), 1U);
    EXPECT_EQ(popups().getCurrentPopupView(), missions) << "the claim goes back a page";
}

TEST_F(MissionWindowsTest, AnEquipmentRewardRowShowsItsPictureAndOneButNoName)
{
    log({{kMainDone, kDone, 16}});
    QuestionInfo* main = quest(kMainDone);
    ASSERT_NE(main, nullptr);
    engine::Array* rewards = engine::Array::create();
    // Both rewards carry the same id and a count of 3, so any difference between the rows comes
    // from the type alone: 7 is an item, 14 a piece of equipment.
    for (const char* type : {"7", "14"}) {
        engine::Dictionary* value = engine::Dictionary::create();
        value->setObject(engine::String::create("200021"), "itemId");
        value->setObject(engine::String::create("3"), "count");
        engine::Dictionary* reward = engine::Dictionary::create();
        reward->setObject(engine::String::create(type), "type");
        reward->setObject(value, "value");
        rewards->addObject(reward);
    }
    // Puts these rewards in place of the quest's gold and food; the row reads them from the quest
    // by index.
    main->rewards = rewards;

    AchievementDetailRewardCell* row = AchievementDetailRewardCell::create(main, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(textOf(row, "m_nameText"), "Rename Scroll") << "an item names itself";
    // Refills the row that just showed the item, so the old name has to be wiped and not merely
    // left unset.
    row->setData(main, 1);
    EXPECT_EQ(below(row, "m_picNode")->getChildrenCount(), 1U);
    // Equipment counts as one piece, whatever the count of 3 in its value says.
    EXPECT_EQ(textOf(row, "m_numText"), "1");
    EXPECT_EQ(textOf(row, "m_nameText"), "") << "a piece of equipment shows its picture and one, and no name";
}

TEST_F(MissionWindowsTest, TheFinishedQuestDialogClaimsOnOkAndSendsNothingOnCancel)
{
    log({{kMainDone, kDone, 16}});
    MissionEndWindow* dialog = MissionEndWindow::create(kMainDone);
    ASSERT_NE(dialog, nullptr);
    // The target 16 from the table fills the quest's name, and the name fills the dialog's line.
    EXPECT_EQ(textOf(dialog, "m_nameTxt"), "Done: Quest 16");
    EXPECT_EQ(titleOf(button(dialog, "m_btnCancel")), "Not now") << "the close button keeps its layout's title";
    // Creating the dialog is enough to mark the definition; the quest counts as announced before
    // anyone answers.
    EXPECT_TRUE(QuestNewManager::getInstance()->getDefinitions().at(kMainDone)->flag) << "the quest is announced";
    popups().addPopupView(dialog, false, true, nullptr);
    dialog->keypressedBtnCancel(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(claimsSent(), 0U);

    // This quest was never logged and stands in the table alone, so the dialog works from the
    // definition and still claims by its id.
    MissionEndWindow* again = MissionEndWindow::create("2100104");
    popups().addPopupView(again, false, true, nullptr);
    again->keypressedBtnOk(nullptr, engine::ControlEvent::TouchUpInside);
    ASSERT_EQ(claimsSent(), 1U);
    EXPECT_EQ(lastSent<DceTaskReward>().taskid(), 2100104);
}

TEST_F(MissionWindowsTest, TheFinishedQuestDialogNamesAMemberItsLayoutLacksAndGoesOn)
{
    // Replaces the layout from SetUp: m_nameTxt is now a button where a label is expected, and
    // m_btnCancel and m_descTxt are absent.
    writeLayout("AchieveFinishView", R"(<layout size="520 330"><RVLabel name="m_titleText"/>
  <button name="m_nameTxt" size="140 52"/><button name="m_btnOk" size="140 52"/></layout>)");
    // The gaps are gathered in one shared list, so it is emptied to leave this dialog's own.
    engine::ContentGaps::clear();
    MissionEndWindow* dialog = MissionEndWindow::create(kMainDone);
    ASSERT_NE(dialog, nullptr) << "the window goes on";
    std::vector<std::string> gaps;
    for (const engine::ContentGap& gap : engine::ContentGaps::all()) {
        // Other kinds of gap may be listed too; the test compares just the members, in the order
        // they were reported.
        if (gap.kind == "member") {
            gaps.push_back(gap.name);
        }
    }
    // The wrong-typed name once, from the binding; the two missing ones from the window.
    EXPECT_EQ(gaps, (std::vector<std::string>{"m_nameTxt", "m_btnCancel", "m_descTxt"}));
    // Leaves no gaps made on purpose for the tests that follow.
    engine::ContentGaps::clear();
}

} // namespace
