// The quest book, the quest reply converters, affairs, advice, online rewards, NPC events, popup guides and
// achievements, against small tables and hand-made messages.
#include "../ControllerFixture.h"

#include "controller/city/ToolNewManager.h"
#include "controller/guide/InstructController.h"
#include "controller/guide/NPCDialogController.h"
#include "controller/guide/PopupGuideControl.h"
#include "controller/quest/AdviseController.h"
#include "controller/quest/MattersController.h"
#include "controller/quest/MissionController.h"
#include "controller/quest/OnlineRewardController.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/MissionInfo.h"
#include "model/StackInfo.h"
#include "model/ToolDataInfo.h"
#include "receive/TaskReceive.h"

#include "DceNpcOpt.pb.h"
#include "DcePopup.pb.h"
#include "DceTaskReward.pb.h"
#include "DseAdvise.pb.h"
#include "DseTaskPush.pb.h"
#include "DseTaskReward.pb.h"

#include "engine/scene/Director.h"

#include <limits>
#include <utility>

namespace {

using controller_testing::PostRecorder;
using controller_testing::queued;
using model_testing::dict;
using model_testing::list;

// Three quests are of type 1 and five of type 2, which is where the expected counts of 3 and 8
// come from. para2 is the target a quest's num has to reach, and step names the tutorial step that
// the quest hands over. The first two rows share order 5 to force a tie.
constexpr const char* kTasks = R"(<Group name="task">
<r id="2100101" task_type="1" order1="5" para2="10" step="3070500"/>
<r id="2100102" task_type="1" order1="5" para2="10"/>
<r id="2100103" task_type="1" order1="1" para2="10"/>
<r id="2200101" task_type="2" order2="1" para2="1"/>
<r id="2200102" task_type="2" order2="2" para2="1"/>
<r id="2200103" task_type="2" order2="3" para2="1"/>
<r id="2200104" task_type="2" order2="4" para2="1"/>
<r id="2200105" task_type="2" order2="5" para2="1"/>
</Group>)";

class QuestControllers : public controller_testing::ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        loadTable(kTasks);
        loadTable(R"(<Group name="step"><r id="3070500" region="UI_quest" next_step="3079999"/></Group>)");
    }
    void TearDown() override
    {
        QuestNewManager::purgeMissionData();
        InstructController::share()->purgeInstructData();
        // An error reply leaves its message panel open.
        PopupWindowManager::purgeInstance();
        ControllerTest::TearDown();
    }

    static void tick(float seconds) { engine::Director::getInstance().getScheduler().update(seconds); }

    // Values are strings, as the quest book reads them. State 1 is in progress and 2 is complete
    // but not yet claimed; num is the progress towards the target.
    static engine::Dictionary* quest(const char* id, const char* state, const char* num = "0")
    {
        return dict({{"id", id}, {"state", state}, {"num", num}});
    }

    QuestNewManager* quests = QuestNewManager::getInstance();
};

// typeCount is taken from the table and not from the active quests: it is 3 although a single
// quest of that type is active.
TEST_F(QuestControllers, TheIntakeTakesKnownQuestsAndCountsTheirType)
{
    quests->initMission(list({quest("2100101", "1"), quest("9999999", "1"), engine::String::create("junk")}));
    ASSERT_NE(quests->getQuest("2100101"), nullptr);
    EXPECT_EQ(quests->getQuest("2100101")->typeCount, 3);
    EXPECT_EQ(quests->getActiveQuests().size(), 1u) << "unknown ids and non-dictionaries are skipped";
    EXPECT_EQ(quests->getDefinitions().size(), 8u);
}

// The argument says whether complete quests may be recommended. With true, the complete 2100101
// ties with 2100102 at order 5 and wins by its smaller id; with false it drops out. The refresh
// adds 2100103, whose order of 1 beats both. The type 2 quest doesn't compete.
TEST_F(QuestControllers, TheRecommendedQuestIsTheLowestOrderOfTheMainLine)
{
    quests->initMission(list({quest("2100101", "2"), quest("2100102", "1"), quest("2200101", "1")}));
    EXPECT_EQ(quests->getRecommendQuest(true)->id, "2100101") << "equal orders keep the id order";
    EXPECT_EQ(quests->getRecommendQuest(false)->id, "2100102") << "a complete quest is left out";
    quests->refreshMissionTask(list({quest("2100103", "1")}));
    EXPECT_EQ(quests->getRecommendQuest(true)->id, "2100103");
}

// The second initMission adds to the active quests and doesn't replace them. 2200101 and 2200102
// stay complete, 2200103 changes from 1 to 2 and two more arrive, so 2 + 3 = 5 are collectable.
TEST_F(QuestControllers, TheBadgeCountsCollectableQuestsUpToFour)
{
    quests->initMission(list({quest("2200101", "2"), quest("2200102", "2"), quest("2200103", "1")}));
    EXPECT_EQ(quests->getCompleteMissionCount(), 2);
    quests->initMission(list({quest("2200103", "2"), quest("2200104", "2"), quest("2200105", "2")}));
    EXPECT_EQ(quests->getCompleteMissionCount(), 4) << "five collectable quests show four";
}

// The guard keeps a claim marked as under way. It is still up after 4.9 s and gone after 5.1 s. A
// refusal doesn't lift it early and leaves the quest in the list, while a reply that pays lifts it
// at once and removes the quest.
TEST_F(QuestControllers, AClaimIsGuardedForFiveSecondsOrUntilItsReply)
{
    quests->initMission(list({quest("2100101", "2")}));
    quests->getMissionReward("2100101", false);
    ASSERT_EQ(queued<DceTaskReward>().size(), 1u);
    EXPECT_EQ(queued<DceTaskReward>()[0].taskid(), 2100101);
    EXPECT_TRUE(quests->isGettingMissionReward());
    tick(4.9F);
    EXPECT_TRUE(quests->isGettingMissionReward());
    tick(0.2F);
    EXPECT_FALSE(quests->isGettingMissionReward()) << "the guard ends without a reply";

    quests->getMissionReward("2100101", false);
    DseTaskReward refused;
    refused.set_ret(1301);
    refused.set_taskid(2100101);
    TaskReceive::handleTaskRewardResponse(refused, 0);
    EXPECT_TRUE(quests->isGettingMissionReward()) << "an error waits for the guard";
    EXPECT_NE(quests->getQuest("2100101"), nullptr);
    refused.set_ret(9999);
    TaskReceive::handleTaskRewardResponse(refused, 0);
    EXPECT_NE(quests->getQuest("2100101"), nullptr) << "9999 is still a refusal";

    // 0, a negative code and 10000 or more all pay the claim.
    for (int code : {0, -1, 10000}) {
        SCOPED_TRACE(code);
        // The quest is put back in each round because the paid claim of the round before has
        // removed it from the active list. Its table definition survives the claim, which is what
        // makes this possible.
        quests->initMission(list({quest("2100101", "2")}));
        quests->getMissionReward("2100101", false);
        PostRecorder posts({"refresh.quest.state"});
        DseTaskReward paid;
        paid.set_ret(code);
        paid.set_taskid(2100101);
        TaskReceive::handleTaskRewardResponse(paid, 0);
        EXPECT_FALSE(quests->isGettingMissionReward());
        EXPECT_EQ(quests->getQuest("2100101"), nullptr) << "a paid quest leaves the active list";
        EXPECT_NE(quests->getDefinitions().count("2100101"), 0u);
        EXPECT_FALSE(posts.posts.empty());
    }
}

// The target is 10, so a num of 3 must not start the step and a num of 10 must. The state stays at
// 1 in both messages, which shows that completion is judged by the count as well as by the state.
TEST_F(QuestControllers, AQuestThatReachesItsTargetHandsItsStepToTheTutorial)
{
    quests->initMission(list({quest("2100101", "1", "3")}));
    // The server still says in progress; the count alone completes it.
    ASSERT_NE(InstructController::share()->getCurrentInstructId(), "3070500") << "a quest short of its target";
    quests->refreshMissionTask(list({quest("2100101", "1", "10")}));
    EXPECT_EQ(InstructController::share()->getCurrentInstructId(), "3070500");
}

// The pushed quest was not among the active ones before, so this covers a quest that arrives
// already complete, where no earlier progress can be compared.
TEST_F(QuestControllers, APushOfACompleteQuestStartsItsStepWhenNoWindowIsOpen)
{
    quests->initMission(list({quest("2200101", "1")}));
    quests->refreshMissionTask(list({quest("2100101", "2", "10")}));
    EXPECT_EQ(InstructController::share()->getCurrentInstructId(), "3070500");
    EXPECT_EQ(quests->getQuest("2100101")->state, QuestNewManager::kStateComplete);
}

// The sixth amount comes first, as type 5, then the others under their own index, then the items
// as type 7 with a nested value. That makes three entries here: 50, 100 and the 2 items. Amounts
// of 0 and an experience of 0, though set, add none. The old text under reward is replaced by the
// array.
TEST_F(QuestControllers, TheConvertersPutOnlyWhatIsThereInTheRewardOrder)
{
    ExReward reward;
    for (int64_t amount : {100, 0, 0, 0, 0, 50}) {
        reward.add_res(amount);
    }
    reward.set_exp(0);
    ExBagItem* item = reward.add_item();
    item->set_id(200401);
    item->set_count(2);
    engine::Dictionary* target = dict({{"reward", "old"}});
    TaskReceive::makeExRewardDic(target, reward);
    const auto* entries = target->objectAs<engine::Array>("reward");
    ASSERT_EQ(entries->count(), 3u);
    const auto entry = [&](size_t i, const char* key) {
        return dict_read::text(entries->objectAt<engine::Dictionary>(i), key);
    };
    EXPECT_EQ(entry(0, "type"), "5");
    EXPECT_EQ(entry(0, "value"), "50");
    EXPECT_EQ(entry(1, "type"), "0");
    EXPECT_EQ(entry(1, "value"), "100");
    EXPECT_EQ(entry(2, "type"), "7");
    EXPECT_EQ(dict_read::text(entries->objectAt<engine::Dictionary>(2)->objectAs<engine::Dictionary>("value"), "count"),
              "2");

    // With fewer than six amounts the converter must not read the sixth. The five nonzero ones
    // give five entries, and the count also shows that the array of the first call was replaced
    // and not extended.
    ExReward five;
    for (int64_t amount : {1, 2, 3, 4, 5}) {
        five.add_res(amount);
    }
    TaskReceive::makeExRewardDic(target, five);
    EXPECT_EQ(target->objectAs<engine::Array>("reward")->count(), 5u) << "no gold entry without a sixth value";

    ExTaskInfo bare;
    bare.set_taskid(7);
    engine::Dictionary* task = engine::Dictionary::create();
    TaskReceive::makeExTaskInfoDic(task, bare);
    EXPECT_EQ(task->count(), 1u);
    EXPECT_EQ(dict_read::text(task, "id"), "7");
}

// Type 1 goes to panel one, types 3 and 0 go to panel two. A new cooling time is written just to
// affairs that already have one: b changes to 1234, while c keeps its 0. Removing an unknown uid
// has no effect.
TEST_F(QuestControllers, AffairsLandInTheirPanelsAndTheirCoolingFollowsTheQueues)
{
    MattersController* matters = MattersController::getInstance();
    matters->addMatters(list({dict({{"uid", "a"}, {"type", "1"}, {"rewardTime", "0"}}),
                              dict({{"uid", "b"}, {"type", "3"}, {"rewardTime", "5000000000"}}),
                              dict({{"uid", "c"}, {"type", "0"}, {"rewardTime", "0"}})}));
    EXPECT_EQ(matters->getAffairListByType(1).size(), 1u);
    EXPECT_EQ(matters->getAffairListByType(2).size(), 2u);
    matters->changeMattersCD(1234, 2);
    EXPECT_EQ(matters->getAffairListByType(2)["b"]->rewardTime, 1234);
    EXPECT_EQ(matters->getAffairListByType(2)["c"]->rewardTime, 0) << "an affair without cooling keeps none";
    matters->removeUnDoMatters(2);
    EXPECT_EQ(matters->getAffairListByType(2).size(), 1u);
    matters->removeAfMatters("a");
    matters->removeAfMatters("nobody");
    EXPECT_TRUE(matters->getAffairListByType(1).empty());

    PostRecorder posts({"affairNumChange", "affairPeopleChange"});
    // The reward text is set before the people count is full, because the affair made at 100
    // carries it. That affair is filed in panel one under the uid 0, and the second call finds it
    // there and makes no other.
    matters->setAffairReward("0;0;100");
    matters->setMattersPerson(100);
    matters->setMattersPerson(100);
    EXPECT_EQ(posts.names(), (std::vector<std::string>{"affairNumChange", "affairPeopleChange"}))
        << "a second full count adds nothing and posts nothing";
    EXPECT_EQ(matters->getAffairListByType(1)["0"]->reward, "0;0;100");
    EXPECT_FALSE(matters->useMattersCD(0, ""));
    EXPECT_TRUE(matters->useMattersCD(7, "")) << "without an item and without a queue nothing happens";

    // The item is spent when a queue is there to be shortened, so the first call has to keep it.
    // The queue added next has the affair's number 7 as its key and still 600 s to run; now the
    // count drops from 1 to 0, and a third call fails for lack of an item.
    ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(200401);
    item->setCNT(1);
    EXPECT_FALSE(matters->useMattersCD(7, "200401"));
    EXPECT_EQ(item->getCNT(), 1) << "no queue runs, so the item is kept";
    stackInfo& cooling = WorldData::shared()->queues[70001];
    cooling.qid = 70001;
    cooling.key = "7";
    cooling.updateTime = WorldData::shared()->getWorldTime() + 600;
    EXPECT_TRUE(matters->useMattersCD(7, "200401"));
    EXPECT_EQ(item->getCNT(), 0);
    EXPECT_FALSE(matters->useMattersCD(7, "200401")) << "none left";
    WorldData::shared()->queues.clear();
    WorldData::shared()->panelOneAffairs.clear();
    WorldData::shared()->panelTwoAffairs.clear();
}

// Reward times arrive in milliseconds and are kept in seconds of the world time. The zones 8 and
// -9 would shift a time by hours if the device's zone entered the comparison, and then the affair
// 60 s ahead or the one 1 s past would be judged wrongly.
TEST_F(QuestControllers, AffairsAreDueByTheWorldTimeWhateverTheDevicesZone)
{
    MattersController* matters = MattersController::getInstance();
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    WorldData* world = WorldData::shared();
    world->setsWorldsTime(1'700'000'000, 0);
    for (const int zone : {8, -9, 0}) {
        SCOPED_TRACE(zone);
        world->clientTimeZone = zone;
        // The time is read after the zone has been set, so that the deadlines built from it use
        // the same clock as the controller.
        const int64_t now = world->getWorldTime();
        const auto milliseconds = [](int64_t seconds) { return std::to_string(seconds * 1000); };
        matters->addMatters(list({dict({{"uid", "soon"}, {"type", "3"}, {"rewardTime", milliseconds(now + 60)}}),
                                  dict({{"uid", "ripe"}, {"type", "2"}, {"rewardTime", milliseconds(now - 1)}})}));
        EXPECT_EQ(matters->getAffairListByType(2)["soon"]->rewardTime, now + 60);
        EXPECT_FALSE(matters->unDealMatters(2)) << "a minute to wait";
        EXPECT_TRUE(matters->unDealMatters(1)) << "the second just past is due";

        matters->setMattersPerson(100);
        // The end time is set one second into the past, so the affair is due without a wait.
        EXPECT_EQ(matters->getAffairListByType(1)["0"]->rewardTime, now - 1);
        EXPECT_TRUE(matters->unDealMatters(1)) << "the people affair is due at once";

        // The refresh waits out its own seconds, not the zone's hours.
        matters->setMattersRefreshTime(static_cast<int32_t>(now + 30), 1);
        // The refresh lies 30 s ahead: 29 s leave its timer scheduled, and 29 + 2 = 31 s end it. A
        // time already past is handled within the call, so no timer may remain afterwards.
        scheduler.update(29);
        EXPECT_TRUE(scheduler.isScheduled(matters, &MattersController::refreshMattersTimeOver)) << "29 s: waiting";
        scheduler.update(2);
        EXPECT_FALSE(scheduler.isScheduled(matters, &MattersController::refreshMattersTimeOver)) << "31 s: expired";
        matters->setMattersRefreshTime(static_cast<int32_t>(now - 5), 1);
        EXPECT_FALSE(scheduler.isScheduled(matters, &MattersController::refreshMattersTimeOver)) << "past: at once";

        matters->setMattersRefreshTime(0, 1);
        WorldData::shared()->panelOneAffairs.clear();
        WorldData::shared()->panelTwoAffairs.clear();
    }
    // The world and the scheduler are shared, so a timer or a time zone left behind would change
    // the tests that follow.
    scheduler.unscheduleAllForTarget(matters);
    world->clientTimeZone = 0;
}

// The first entry belongs to row 1, the second to row 2 and so on; the id of 99 in the message is
// ignored. Type 1 averages 33, 33 and 34 to 100 / 3, cut down to 33. Prompts come out in the order
// they were added, and kNoPrompt tells that none is left.
TEST_F(QuestControllers, AdviceIsFiledByPositionAndAveragedByType)
{
    loadTable(R"(<Group name="advise"><r id="1" type="1" subtitle="t1" advise="a|b"/><r id="2" type="1"/>
<r id="3" type="1"/><r id="4" type="2" goto="3"/></Group>)");
    AdviseController* advice = AdviseController::getInstance();
    DseAdvise message;
    for (auto [current, advised] : {std::pair{33, 100}, {33, 100}, {34, 100}, {0, 0}}) {
        ExAdvise* entry = message.add_adviselst();
        entry->set_id(99);
        entry->set_curvalue(current);
        entry->set_advisevalue(advised);
    }
    advice->setData(message);
    EXPECT_EQ(advice->getSumPercentageByType(1), 33);
    EXPECT_EQ(advice->getPercentageByAdviseId(4), 0) << "an advised value of 0 gives 0";
    EXPECT_EQ(advice->getCaptionByAdviseId(1), "t1");
    EXPECT_EQ(advice->getItemListByAdviseId(1), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(advice->getGotoTypeByAdviseId(4), 3);
    advice->addAdvisePrompt(5);
    advice->addAdvisePrompt(6);
    EXPECT_EQ(advice->getFirstAdvisePrompt(), 5);
    EXPECT_EQ(advice->getFirstAdvisePrompt(), 6);
    EXPECT_EQ(advice->getFirstAdvisePrompt(), AdviseController::kNoPrompt);
    AdviseController::DestroyInstance();
}

// The first type averages (-50 + 10) / 2 = -20, which needs signed arithmetic. The other two
// entries are far past the int range once turned into percentages, so they are held at its ends.
// Their sum is -1, and -1 / 2 is 0 in integer division.
TEST_F(QuestControllers, AdviceStaysSignedAndWithinRangeAtExtremeValues)
{
    loadTable(R"(<Group name="advise"><r id="1" type="1"/><r id="2" type="1"/><r id="3" type="2"/>
<r id="4" type="2"/></Group>)");
    AdviseController* advice = AdviseController::getInstance();
    DseAdvise message;
    constexpr int kMost = std::numeric_limits<int>::max();
    for (auto [current, advised] : {std::pair{-50, 100}, {10, 100}, {kMost, 1}, {-kMost, 1}}) {
        ExAdvise* entry = message.add_adviselst();
        entry->set_curvalue(current);
        entry->set_advisevalue(advised);
    }
    advice->setData(message);
    EXPECT_EQ(advice->getPercentageByAdviseId(1), -50);
    EXPECT_EQ(advice->getSumPercentageByType(1), -20) << "a negative percentage lowers the average";
    EXPECT_EQ(advice->getPercentageByAdviseId(3), kMost) << "past the int range the percentage holds at its end";
    EXPECT_EQ(advice->getPercentageByAdviseId(4), std::numeric_limits<int>::min());
    EXPECT_EQ(advice->getSumPercentageByType(2), 0) << "the two ends cancel without overflowing";
    AdviseController::DestroyInstance();
}

// The deadline is an absolute second built from the 600 s passed in, not from the row's time of
// 60. Index 0 means no current reward and posts nothing further. Adding INT32_MAX to the present
// time would overflow, so the result is held at the largest value.
TEST_F(QuestControllers, TheOnlineRewardKeepsItsDeadlineFromTheWorldClock)
{
    loadTable(R"(<Group name="onlinereward"><r id="3" time="60"/></Group>)");
    OnlineRewardController* online = OnlineRewardController::getInstance();
    PostRecorder posts({"SHOW_OL_REWARD_ICON"});
    online->updateReward(3, 600);
    EXPECT_EQ(online->getCurrentIndex(), 3);
    EXPECT_EQ(online->getTimeForCurrentReward(), WorldData::shared()->getsTimeStamp() + 600);
    ASSERT_NE(online->getCurrentRewardInfo(), nullptr);
    online->updateReward(0, 0);
    EXPECT_EQ(online->getCurrentRewardInfo(), nullptr);
    EXPECT_EQ(posts.posts.size(), 1u);
    online->updateReward(3, INT32_MAX);
    EXPECT_EQ(online->getTimeForCurrentReward(), INT32_MAX) << "a peer's wait far ahead holds at the last second";
    OnlineRewardController::DestroyInstance();
}

// Type 1 replaces the list and anything else replaces the last answer, and neither touches the
// other. This is why the answer's id is checked again after the empty list has arrived.
TEST_F(QuestControllers, NpcAnswersArePostedAndTheListIsKept)
{
    NPCDialogController* npcs = NPCDialogController::getInstance();
    PostRecorder posts({"npcDialogReceiveEvent"});
    DseNpcOpt open;
    open.set_type(1);
    open.add_npcevents(640001);
    open.add_npcevents(640002);
    npcs->receiveMsg(open);
    EXPECT_TRUE(npcs->hasNpcEvent());
    EXPECT_TRUE(posts.posts.empty()) << "a list posts nothing";
    DseNpcOpt answer; // no type: anything but a list is an answer
    answer.set_ret(5);
    answer.set_rewardednpcevtid(640001);
    npcs->receiveMsg(answer);
    EXPECT_EQ(npcs->npcEventResult.rewardednpcevtid(), 640001);
    EXPECT_EQ(posts.posts.size(), 1u);
    EXPECT_EQ(npcs->npcEventList.npcevents_size(), 2) << "an answer leaves the list as it was";
    DseNpcOpt none;
    none.set_type(1);
    npcs->receiveMsg(none);
    EXPECT_FALSE(npcs->hasNpcEvent()) << "an empty list replaces the last one";
    EXPECT_EQ(npcs->npcEventResult.rewardednpcevtid(), 640001) << "and leaves the answer";
    npcs->receive(640002);
    ASSERT_EQ(queued<DceNpcOpt>().size(), 1u);
    EXPECT_EQ(queued<DceNpcOpt>()[0].type(), 2);
}

// The record is a set of bits in which bit 2 stands for guide 2. That guide needs 0 s of play and
// would be due at once, so the bit alone holds it back. Guide 1 needs 600 s: 100 s are too few,
// 700 s are enough, and then the running tutorial step is the last obstacle.
TEST_F(QuestControllers, PopupGuidesWaitForTheRecordTheHudAndTheTutorial)
{
    loadTable(R"(<Group name="guildPic"><r id="1" trigger1="3" trigger_para1="600" trigger2="0"/>
<r id="2" trigger1="3" trigger_para1="0" trigger2="0"/></Group>)");
    WorldData* world = WorldData::shared();
    world->isMainUiCreated = true;
    world->playerInfo.registTime = world->getWorldTime() - 100;
    PopupGuideControl* guides = PopupGuideControl::getInstance();
    guides->check(PopupGuideControl::kHudBuilt, nullptr);
    EXPECT_TRUE(queued<DcePopup>().empty()) << "nothing before the server's record";
    DsePopup record;
    record.set_data(1 << 2);
    guides->receive(record);
    guides->check(PopupGuideControl::kHudBuilt, nullptr);
    EXPECT_TRUE(queued<DcePopup>().empty()) << "guide 2 was shown, guide 1 wants 600 s of play";
    world->playerInfo.registTime = world->getWorldTime() - 700;
    InstructController* tutorial = InstructController::share();
    tutorial->setInstruct("3070500");
    ASSERT_TRUE(tutorial->isInEmpiral());
    guides->check(PopupGuideControl::kHudBuilt, nullptr);
    EXPECT_TRUE(queued<DcePopup>().empty()) << "guide 1 is due, but a tutorial step runs";
    tutorial->setInstruct("");
    guides->check(PopupGuideControl::kHudBuilt, nullptr);
    ASSERT_EQ(queued<DcePopup>().size(), 1u);
    EXPECT_EQ(queued<DcePopup>()[0].index(), 1);
    // The empty record and the cleared HUD flag put the shared state back for the tests that
    // follow.
    guides->receive(DsePopup{});
    world->isMainUiCreated = false;
}

// A series keeps one achievement. Number 2 replaces number 1 because its show is lower, and the
// complete number 3 can't replace an open one but is noted among the completed ids. The medal's
// level is one below the open achievement's: 2 - 1 = 1, although number 3 has level 3.
TEST_F(QuestControllers, EachSeriesShowsItsLowestOpenAchievement)
{
    loadTable(R"(<Group name="task"><r id="1" series="s" show="1" level="4" medal="m"/>
<r id="2" series="s" show="0" level="2" medal="m"/><r id="3" series="s" show="1" level="3" medal="m"/></Group>)");
    MissionController* missions = MissionController::getInstance();
    missions->purgeData();
    missions->refreshMission(dict({{"id", "1"}, {"state", "0"}}), false);
    missions->refreshMission(dict({{"id", "2"}, {"state", "0"}}), false);
    EXPECT_EQ(missions->getSeries().at("s").id, "2") << "the lower show replaces";
    missions->refreshMission(dict({{"id", "3"}, {"state", "2"}}), false);
    EXPECT_EQ(missions->getSeries().at("s").id, "2") << "a completed one does not replace an open one";
    EXPECT_EQ(missions->getCompletedIds().count("3"), 1u);
    missions->refreshMyMedalData();
    EXPECT_EQ(missions->getMyMedals().at("m").level, 1) << "an open level-2 achievement gives level 1";
    missions->postCompleteAchievement(engine::String::create(R"({"msgId":"login_sucess_google"})"));
    EXPECT_TRUE(missions->isPlatformReportPending()) << "not yet signed in to the platform";
    missions->purgeData();
}

TEST_F(QuestControllers, AFreeSlotTargetNamesTheBuildingOfAThreePartIcon)
{
    // The name is the third part before the extension, and the form has to match exactly: three
    // parts joined by underscores and one dot. Two dots, two or four parts, a missing extension or
    // an empty text give an empty name.
    const std::pair<const char*, const char*> icons[] = {
        {"quest_build_farm.png", "farm"}, {"a_b_c.d.png", ""}, {"quest_farm.png", ""},
        {"quest_build_farm", ""},         {"a_b_c_d.png", ""}, {"", ""},
    };
    for (const auto& [icon, name] : icons) {
        EXPECT_EQ(QuestNewManager::buildingNameOfIcon(icon), name) << icon;
    }
}

// A false result says that nothing was started. The pending checks at the end matter because a
// target could also be stored for later; without a city that must not happen, or it would fire
// when a city appears.
TEST_F(QuestControllers, ATargetWithoutAKindOrOutsideTheCitySceneMovesNothing)
{
    QuestNewManager* quests = QuestNewManager::getInstance();
    EXPECT_FALSE(quests->goToMissionTarget(nullptr));
    EXPECT_FALSE(quests->goToMissionTargetWithParam(0, 400000, 1));
    // A building target while no city stands on the scene's level: nothing moves, nothing waits for the city.
    EXPECT_FALSE(quests->goToMissionTargetWithParam(QuestNewManager::kGotoBuilding, 400000, 1));
    EXPECT_FALSE(quests->goToMissionTargetWithParam(QuestNewManager::kGotoFreeSlot, 100, 1));
    EXPECT_FALSE(quests->isCityTargetPending());
    EXPECT_EQ(quests->getPendingTargetQuest(), nullptr);
}

} // namespace
