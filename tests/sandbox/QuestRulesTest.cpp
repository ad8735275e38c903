// Quests, online rewards, popup guides, NPC events and the tutorial's saved step on the wire, against small tables
// and a veteran's city (its Keep stands at level 15), or a new one where that is said.
#include "SandboxRulesFixture.h"

#include "DceAdvise.pb.h"
#include "DceBaseModify.pb.h"
#include "DceInit.pb.h"
#include "DceNpcOpt.pb.h"
#include "DceOLReward.pb.h"
#include "DcePopup.pb.h"
#include "DceTaskReward.pb.h"
#include "DseAdvise.pb.h"
#include "DseAdvisePrompt.pb.h"
#include "DseAuthState.pb.h"
#include "DseBagItemLst.pb.h"
#include "DseBaseModify.pb.h"
#include "DseInit.pb.h"
#include "DseNpcOpt.pb.h"
#include "DseOLReward.pb.h"
#include "DsePopup.pb.h"
#include "DseTaskPush.pb.h"
#include "DseTaskReward.pb.h"
#include "RequestOperations.h"

#include <memory>

namespace sandbox::test {
namespace {

// Sets up a server with six quests, two online rewards, two NPC events and two advice rows, and
// checks what it answers over the wire. The fixture signs a player in, keeps the first snapshot
// and then reads the pushes that follow it, so each test begins with the login state at hand. Time
// is the fixture's own clock, which the reward test moves by hand. Which quests are listed depends
// on the kind of start, and that has to be chosen before the server is started.
constexpr int64_t kStart = 1'700'000'000;
constexpr int32_t kKeepQuest = 2100101;
constexpr int32_t kFarQuest = 2100102;
constexpr int32_t kThirdQuest = 2100103;
// Rows are taken in id order.
constexpr int32_t kNextQuest = 2200101;
constexpr int32_t kLastQuest = 2200103;
/// The quests active at once.
constexpr int kActive = 5;
constexpr int32_t kInProgress = 1;
constexpr int32_t kComplete = 2;

// Holds the login's results for the tests: the snapshot with its quest list, the guide bits and
// the NPC events.
class QuestsOnTheWire : public SandboxRulesTest {
protected:
    void SetUp() override
    {
        now = kStart;
        makeContent("sandbox-quests");
        // The rows are out of id order on purpose: 2200101 stands before 2100103, yet the lists
        // must show 2100103 first. Six quests against five active ones leave one waiting for a new
        // city, while a veteran, with the Keep quest behind it, lists the other five. A para2 of
        // 99 keeps a quest out of reach.
        write("task",
              R"(<row id="2100101" task_type="1" type="1" para1="400000" para2="1" reward_gold="20" reward_food="500"/>
<row id="2100102" task_type="1" type="1" para1="400000" para2="99" reward_gold="5" reward_food="5"/>
<row id="2200101" task_type="2" type="2" para2="99"/>
<row id="2100103" task_type="1" type="2" para2="99"/>
<row id="2200102" task_type="2" type="2" para2="99"/>
<row id="2200103" task_type="2" type="2" para2="99" reward_gold="7"/>)");
        // The first reward makes the player choose between two items after 300 s. The second has
        // none, and its 900 s show that the server has moved on.
        write("onlinereward",
              R"(<row id="1" time="300" reward_gold="5" item1id="200401" item1num="2" item2id="200002" item2num="1"/>)"
              R"(<row id="2" time="900" reward_gold="10"/>)");
        write("npcEvent", R"(<row id="640001" gold="5"/><row id="640002" gold="10"/>)");
        write("advise", R"(<row id="1" type="1" advised="300"/><row id="2" type="2" advised="250"/>)");
        startServer(start);
        const std::string uid = signInOverHttp(*server, "Astrid")["uid"];
        client = std::make_unique<WireClient>(server->info().gamePort);
        client->auth(uid);
        ASSERT_TRUE(client->expect<DseAuthState>().pass());
        client->send(DceInit{});
        snapshot = client->expect<DseInit>();
        // These messages come unasked after the snapshot. The loop ends once 300 ms pass without a
        // frame, and by then the link is quiet for the test's own requests.
        while (auto frame = client->next(std::chrono::milliseconds(300))) {
            if (frame->id == kMessageId<DsePopup>) {
                guides.ParseFromString(frame->body);
            } else if (frame->id == kMessageId<DseNpcOpt>) {
                npcs.ParseFromString(frame->body);
            }
        }
    }

    DseTaskReward claim(int32_t quest)
    {
        DceTaskReward request;
        request.set_taskid(quest);
        client->send(request);
        return client->expect<DseTaskReward>();
    }

    // SetUp reads this when it starts the server, so a derived fixture must set it in its
    // constructor.
    Start start = Start::Veteran;
    DseInit snapshot;
    DsePopup guides;
    DseNpcOpt npcs;
};

TEST_F(QuestsOnTheWire, AVeteranHasClaimedTheQuestsItsCityMetAndListsTheNextOnes)
{
    ASSERT_EQ(snapshot.tasks_size(), kActive);
    EXPECT_EQ(snapshot.tasks(0).taskid(), kFarQuest) << "the Keep quest was claimed long ago";
    EXPECT_EQ(snapshot.tasks(0).taskstate(), kInProgress);
    // The target is 99, so any Keep level between the two bounds leaves the quest in progress.
    EXPECT_GT(snapshot.tasks(0).tasknum(), 2) << "progress is the Keep's level";
    EXPECT_LT(snapshot.tasks(0).tasknum(), 99);
    EXPECT_EQ(snapshot.tasks(1).taskid(), kThirdQuest);
    EXPECT_EQ(snapshot.tasks(2).taskid(), kNextQuest);
    EXPECT_EQ(snapshot.tasks(4).taskid(), kLastQuest);
    // The reward list has a fixed length of six with gold at index 5, so this quest's 7 gold is
    // found there and not at index 0.
    ASSERT_EQ(snapshot.tasks(4).reward().res_size(), 6) << "each quest lists what it pays";
    EXPECT_EQ(snapshot.tasks(4).reward().res(5), 7);
    EXPECT_EQ(claim(kKeepQuest).ret(), 5301) << "nothing is paid twice";
}

class NewCityQuests : public QuestsOnTheWire {
protected:
    // The constructor runs before SetUp, which is what makes the new start take effect.
    NewCityQuests() { start = Start::New; }
};

TEST_F(NewCityQuests, TheSnapshotListsTheFirstQuestsWithTheMetOneComplete)
{
    ASSERT_EQ(snapshot.tasks_size(), kActive);
    EXPECT_EQ(snapshot.tasks(0).taskid(), kKeepQuest);
    EXPECT_EQ(snapshot.tasks(0).taskstate(), kComplete) << "a new city's Keep stands at level 1";
    EXPECT_EQ(snapshot.tasks(0).tasknum(), 1);
    EXPECT_EQ(snapshot.tasks(1).taskid(), kFarQuest);
    EXPECT_EQ(snapshot.tasks(1).taskstate(), kInProgress);
}

TEST_F(NewCityQuests, AClaimPaysOnceAndTheNextQuestBecomesActive)
{
    // An unmet quest answers 5302, a different code from the 5301 of a claimed one.
    EXPECT_EQ(claim(kFarQuest).ret(), 5302) << "not complete yet";
    const DseTaskReward paid = claim(kKeepQuest);
    ASSERT_EQ(paid.ret(), 0);
    EXPECT_EQ(paid.taskid(), kKeepQuest);
    ASSERT_EQ(paid.reward().res_size(), 6);
    // Index 5 is the gold and index 1 the food of the quest's row: 20 and 500.
    EXPECT_EQ(paid.reward().res(5), 20);
    EXPECT_EQ(paid.reward().res(1), 500);
    // With the Keep quest gone, four of the five places are taken. 2200103, the sixth row by id,
    // fills the fifth.
    const DseTaskPush next = client->expect<DseTaskPush>();
    ASSERT_EQ(next.task_size(), 1);
    EXPECT_EQ(next.task(0).taskid(), kLastQuest) << "the first row not yet active";
    EXPECT_EQ(next.task(0).taskstate(), kInProgress);
    EXPECT_EQ(next.task(0).reward().res(5), 7);
    EXPECT_EQ(claim(kKeepQuest).ret(), 5301) << "a quest is paid once";
    // An id without a row gets the same answer as a quest already paid.
    EXPECT_EQ(claim(999).ret(), 5301);
}

TEST_F(QuestsOnTheWire, TheOnlineRewardWaitsForItsTimeAndThenMovesOn)
{
    DceOLReward ask;
    // An id of -1 asks for the state and collects nothing: the reply names the reward that is next
    // and the seconds left.
    ask.set_id(-1);
    client->send(ask);
    DseOLReward state = client->expect<DseOLReward>();
    EXPECT_EQ(state.olrewardid(), 1);
    EXPECT_EQ(state.resttime(), 300);
    DceOLReward collect;
    collect.set_id(1);
    client->send(collect);
    EXPECT_EQ(client->expect<DseOLReward>().ret(), 5311) << "too early";
    // The wait is now exactly over, so the next refusal can't be about time. It has the same code,
    // 5311, because no item index was set.
    now += 300;
    client->send(collect);
    EXPECT_EQ(client->expect<DseOLReward>().ret(), 5311) << "one of the two items must be chosen";
    // The index counts from 1, so 2 picks item2id, which is 200002.
    collect.set_itemidx(2);
    client->send(collect);
    const auto bag = client->expect<DseBagItemLst>();
    bool paid = false;
    for (const ExBagItem& item : bag.bagitem()) {
        paid = paid || (item.id() == 200002 && item.count() >= 1);
    }
    EXPECT_TRUE(paid) << "the second item of the first reward is the player's";
    state = client->expect<DseOLReward>();
    EXPECT_EQ(state.ret(), 0);
    EXPECT_EQ(state.olrewardid(), 2);
    // The second reward's wait starts in full at the moment the first is collected.
    EXPECT_EQ(state.resttime(), 900);
}

TEST_F(QuestsOnTheWire, GuidesNpcEventsAdviceAndTheTutorialStepAreKept)
{
    EXPECT_EQ(guides.data(), 0);
    DcePopup shown;
    shown.set_type(1);
    shown.set_index(3);
    client->send(shown);
    // Shown guides are kept as bits: index 3 sets bit 3, so the data goes from 0 to 8.
    EXPECT_EQ(client->expect<DsePopup>().data(), 1 << 3);

    ASSERT_EQ(npcs.npcevents_size(), 2);
    DceNpcOpt take;
    take.set_type(2);
    take.set_npcevtid(640001);
    client->send(take);
    DseNpcOpt answer = client->expect<DseNpcOpt>();
    EXPECT_EQ(answer.ret(), 0);
    EXPECT_EQ(answer.rewardednpcevtid(), 640001);
    // The identical request is sent again, so the claim made before is the one thing that can
    // change the answer.
    client->send(take);
    EXPECT_NE(client->expect<DseNpcOpt>().ret(), 0) << "an event is claimed once";

    client->send(DceAdvise{});
    EXPECT_EQ(client->expect<DseAdvise>().adviselst_size(), 2);
    // The prompt is a second message that follows the advice list.
    client->expect<DseAdvisePrompt>();

    DceBaseModify step;
    step.set_type(BaseOp::SaveGuideStep);
    step.set_guidestep(3070003);
    client->send(step);
    EXPECT_EQ(client->expect<DseBaseModify>().ret(), 0);
    EXPECT_EQ(server->last<DceBaseModify>(BaseOp::SaveGuideStep)->guidestep(), 3070003);
    // A request that the server has no rule for would be listed here.
    EXPECT_TRUE(server->unknownRequests().empty());
}

} // namespace
} // namespace sandbox::test
