// The stage challenges on the wire: a run from the commitment through a won and a lost stage to the speed-up, the
// refusals, the end of a run whose time has passed, a finished line and the battle reports, against small tables.
#include "SandboxRulesFixture.h"

#include "DceExperiment.pb.h"
#include "DseArmyList.pb.h"
#include "DseExperiment.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <algorithm>

namespace sandbox::test {
namespace {

// Plays stage challenges over the client link against three small tables and checks the reply to
// each request. SetUp writes the tables before the server starts and signs in one player of the
// Veteran start. ask() sends a request and leaves the reading to reply(), which steps over pushes.
// The tests move the shared clock `now` by hand, so a deadline passes without waiting. A run goes
// from state 0 (idle) to 1 (inside) to 2 (troops on the way home) and back to 0, and the requests
// have to follow that order.
constexpr int64_t kStart = 1'700'000'000;
constexpr int32_t kSword = 107000;
constexpr int32_t kRider = 107100;

class ChallengeRules : public SandboxRulesTest {
protected:
    void SetUp() override
    {
        makeContent("challenge");
        now = kStart;
        write("soldier", R"(<row id="107000" type="1" power="3"/><row id="107100" type="2" power="6"/>)");
        write("stageline", R"(<row id="1" startStage="840001" endStage="840002"/>
<row id="2" startStage="840011" endStage="840011"/>)");
        // The armies are sized so that no outcome is close. Counting power times number, 100
        // swords make 300 against 60 in the first stage, while 10 swords make 30 against the 3000
        // of the second. Only the 1200 swords of the last test, 3600 in all, go past that.
        write("stage", R"(<row id="840001" soldier1="107000" snum1="20" soldier2="0" snum2="0" taskGold="30"
     rewardShow="107100;5;2000"/>
<row id="840002" soldier1="107100" snum1="500" rewardShow="107100;5;2000"/>
<row id="840011" soldier1="107000" snum1="1" rewardShow=""/>)");
        startServer(Start::Veteran);
        enterAs("Challenger");
    }

    // The `army` pairs are soldier id and count. `small` is used by the battle report, where it
    // names a place in the line counted from 0.
    DseExperiment ask(int32_t type, std::vector<std::pair<int32_t, int32_t>> army = {}, int32_t small = 0)
    {
        DceExperiment request;
        request.set_type(type);
        request.set_smallstage(small);
        for (const auto& [id, count] : army) {
            ExOptArmy& line = *request.add_army();
            line.set_id(id);
            line.set_count(count);
        }
        client->send(request);
        return reply();
    }

    /// The next challenge reply, past the pushes before it.
    DseExperiment reply()
    {
        DseExperiment message;
        // Frames of other kinds are passed over, because a request may push lists before its own
        // reply. The loop ends when the link gives no more frames.
        while (auto frame = client->next()) {
            if (frame->id == kMessageId<DseExperiment>) {
                EXPECT_TRUE(message.ParseFromString(frame->body));
                return message;
            }
            if (frame->id == kMessageId<DseArmyList>) {
                lastTroops.ParseFromString(frame->body);
            }
        }
        // The failure has to be recorded here: an empty message reads as ret 0 and could pass for
        // a success.
        ADD_FAILURE() << "no challenge reply came";
        return message;
    }

    DseArmyList lastTroops;

    // A kind the run doesn't hold counts as 0, so callers needn't tell a missing entry from an
    // empty one.
    static int32_t committed(const DseExperiment& reply, int32_t id)
    {
        for (const ExOptArmy& army : reply.bigarmy()) {
            if (army.id() == id) {
                return army.count();
            }
        }
        return 0;
    }
};

TEST_F(ChallengeRules, ARunGoesFromTheCommitmentThroughItsStagesToTheSpeedUp)
{
    const DseExperiment idle = ask(ExperimentOp::State);
    EXPECT_EQ(idle.type(), ExperimentOp::State);
    EXPECT_EQ(idle.state(), 0);
    EXPECT_EQ(idle.bigstage(), 1);

    // This request is built by hand because ask() would read past the troop list, and the list is
    // checked here before the reply.
    DceExperiment enter;
    enter.set_type(ExperimentOp::EnterStage);
    ExOptArmy& line = *enter.add_army();
    line.set_id(kSword);
    line.set_count(300);
    client->send(enter);
    const auto troops = client->expect<DseArmyList>();
    const auto it =
        std::find_if(troops.army().begin(), troops.army().end(), [](const ExArmy& a) { return a.id() == kSword; });
    ASSERT_NE(it, troops.army().end());
    // The veteran starts with 1500 swords, so 300 committed leave 1200 free.
    EXPECT_EQ(it->free(), 1200) << "the committed soldiers leave the free ones";
    const auto entered = client->expect<DseExperiment>();
    client->drain();
    EXPECT_EQ(entered.ret(), 0);
    EXPECT_EQ(entered.state(), 1);
    EXPECT_EQ(entered.smallstage(), 840001);
    EXPECT_EQ(committed(entered, kSword), 300);
    EXPECT_GT(entered.lasttime(), kStart);

    const DseExperiment won = ask(ExperimentOp::Fight, {{kSword, 100}});
    EXPECT_EQ(won.ret(), 0);
    EXPECT_EQ(won.result(), 1);
    EXPECT_EQ(won.thisbig(), 1);
    EXPECT_EQ(won.thissmall(), 840001);
    EXPECT_EQ(won.smallstage(), 840002) << "the next stage opens";
    EXPECT_EQ(won.maxsmallstage(), 1);
    // The survivors are counted in the player's own field, but his losses are the kills credited
    // to the other field. If 4 swords fell, 96 would be left, the sum would be 100 and the run
    // would hold 296.
    int32_t left = 0;
    for (const ExArmyData& army : won.battlefield()) {
        left += army.leftcnt();
    }
    int32_t fallen = 0;
    for (const ExArmyData& army : won.otherfield()) {
        fallen += army.killcnt();
    }
    EXPECT_EQ(left + fallen, 100) << "the army sent is what is left plus what fell";
    EXPECT_EQ(committed(won, kSword), 300 - fallen);
    ASSERT_EQ(won.reward().army_size(), 1);
    EXPECT_EQ(won.reward().army(0).id(), kRider);
    EXPECT_EQ(won.reward().res(static_cast<int>(Resource::Silver)), 2000);
    // The 30 is the taskGold of stage 840001.
    EXPECT_EQ(won.excnt(), 30);

    // At most 100 of the 300 swords can have fallen, so the run surely holds these 10 and the
    // fight is lost on strength, not refused.
    const DseExperiment lost = ask(ExperimentOp::Fight, {{kSword, 10}});
    EXPECT_EQ(lost.ret(), 0);
    EXPECT_NE(lost.result(), 1) << "ten swords against five hundred riders";
    EXPECT_EQ(lost.smallstage(), 840002) << "a defeat keeps the stage";

    // Place 0 is the first stage of the line, so the report must match the battle won above and
    // not the later defeat.
    const DseExperiment report = ask(ExperimentOp::BattleReport, {}, 0);
    EXPECT_EQ(report.ret(), 0);
    EXPECT_EQ(report.battlefield_size(), won.battlefield_size());
    EXPECT_NE(ask(ExperimentOp::BattleReport, {}, 7).ret(), 0) << "no fight at that place of the line";

    const DseExperiment leaving = ask(ExperimentOp::Withdraw);
    EXPECT_EQ(leaving.state(), 2);
    EXPECT_GT(leaving.recoverytime(), kStart);
    // The clock hasn't moved since the withdrawal, so only the speed-up can have brought the
    // troops home.
    const DseExperiment home = ask(ExperimentOp::SpeedUpWithdrawal);
    EXPECT_EQ(home.ret(), 0);
    EXPECT_EQ(home.state(), 0);
    EXPECT_EQ(home.bigarmy_size(), 0);
}

TEST_F(ChallengeRules, RequestsOutOfTurnAreRefused)
{
    // The first five requests need a player outside a run, and being refused they leave him there.
    // The entry with 50 swords then succeeds, and the last three refusals depend on it.
    EXPECT_EQ(ask(ExperimentOp::Fight, {{kSword, 1}}).ret(), -2) << "no fight outside a run";
    EXPECT_EQ(ask(ExperimentOp::SpeedUpWithdrawal).ret(), -2) << "no troops coming back";
    EXPECT_EQ(ask(ExperimentOp::Withdraw).ret(), -2);
    EXPECT_EQ(ask(ExperimentOp::EnterStage, {{kSword, 999999}}).ret(), -2) << "more than the free soldiers";
    EXPECT_EQ(ask(ExperimentOp::EnterStage, {}).ret(), -2) << "nobody";
    ask(ExperimentOp::EnterStage, {{kSword, 50}});
    EXPECT_EQ(ask(ExperimentOp::Fight, {{kSword, 51}}).ret(), -2) << "more than the run holds";
    EXPECT_EQ(ask(ExperimentOp::Fight, {{kRider, 1}}).ret(), -2) << "a kind the run does not hold";
    EXPECT_EQ(ask(ExperimentOp::EnterStage, {{kSword, 1}}).ret(), -2) << "already inside";
}

TEST_F(ChallengeRules, ARunWhoseTimeHasPassedEndsAndItsTroopsComeHome)
{
    const DseExperiment entered = ask(ExperimentOp::EnterStage, {{kSword, 50}});
    // One second past the deadline is enough. The State request does nothing but ask, yet its
    // answer already shows the run ended.
    now = entered.lasttime() + 1;
    const DseExperiment ended = ask(ExperimentOp::State);
    EXPECT_EQ(ended.state(), 2) << "time up: the troops march home";
    EXPECT_EQ(committed(ended, kSword), 50);
    // The return is complete at the very second of recoverytime, so nothing is added here.
    now = ended.recoverytime();
    EXPECT_EQ(ask(ExperimentOp::State).state(), 0);
}

TEST_F(ChallengeRules, AFinishedLineOpensTheNext)
{
    // All 1500 swords go in. The first fight can cost at most the 200 sent, so at least 1300
    // remain for the 1200 of the second.
    ask(ExperimentOp::EnterStage, {{kSword, 1500}});
    ask(ExperimentOp::Fight, {{kSword, 200}});
    const DseExperiment last = ask(ExperimentOp::Fight, {{kSword, 1200}});
    ASSERT_EQ(last.ret(), 0);
    ASSERT_EQ(last.result(), 1);
    EXPECT_EQ(last.thisbig(), 1);
    EXPECT_EQ(last.bigstage(), 2) << "the line is done: the next one begins";
    EXPECT_EQ(last.smallstage(), 840011);
}

} // namespace
} // namespace sandbox::test
