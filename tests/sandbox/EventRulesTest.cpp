// The event rules on the wire: three-day goals that open by day and pay their reward once, the weekly sign-in once a
// day, the operation events of the table, the ranked events and leaderboards, and the recharge boxes.
#include "SandboxRulesFixture.h"

#include "DceActivityRank.pb.h"
#include "DceActivityThreeDays.pb.h"
#include "DceCharge.pb.h"
#include "DceInit.pb.h"
#include "DceOperation.pb.h"
#include "DceSimpleRank.pb.h"
#include "DceWeekSign.pb.h"
#include "DseActivityRank.pb.h"
#include "DseActivityThreeDays.pb.h"
#include "DseAuthState.pb.h"
#include "DseCharge.pb.h"
#include "DseInit.pb.h"
#include "DseOperation.pb.h"
#include "DseSimpleRank.pb.h"
#include "DseWeekSign.pb.h"

#include <memory>

namespace sandbox::test {
namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kStart = 1'700'000'000;

// Fixture whose clock stands at kStart when the server starts. A test moves time by assigning now,
// and a second signIn() shows what a later login is told.
class EventRulesOnTheWire : public SandboxRulesTest {
protected:
    void SetUp() override
    {
        now = kStart;
        makeContent("sandbox-events");
        std::string goals;
        // Goals 820001 and 820002 belong to day one, 820003 to 820007 to day three. All seven pay
        // two of the same item, so the totals in the replies grow by 2 with each claim.
        for (int i = 1; i <= 7; ++i) {
            goals += fmt::format(R"(<row id="{}" day="{}" reward_item="200001" reward_count="2" reward_wood="100"/>)",
                                 820000 + i, i <= 2 ? 1 : 3);
        }
        write("threedays", goals);
        write("cumulative", R"(<row id="610001" point="0"/><row id="610002" point="500"/>)");
        write("operation", R"(<row id="600001" type="1" name="600001"/><row id="600002" type="2" sign="1;3"/>)");
        // The first loop lists seven items, and day n pays n of the n-th one. The second loop has
        // another id and a single item, so a reply shows which loop it was taken from.
        write("dailycheck",
              R"(<row id="620001" item="200001|200002|200005|200021|200026|200032|200040" num="1|2|3|4|5|6|7"/>)"
              R"(<row id="620002" item="200002" num="9"/>)");
        // The tables must be written before the server starts, and the uid must be known before
        // signIn() can authenticate with it.
        startServer(Start::New);
        uid = signInOverHttp(*server, "Oswin")["uid"];
        signIn();
    }
    /// A new connection that signs in and takes the login snapshot; what follows it is drained.
    DseInit signIn()
    {
        // The new connection is built before the old client is destroyed by the assignment, so a
        // repeated signIn() briefly holds two connections.
        client = std::make_unique<WireClient>(server->info().gamePort);
        client->auth(uid);
        EXPECT_TRUE(client->expect<DseAuthState>().pass());
        client->send(DceInit{});
        DseInit snapshot = client->expect<DseInit>();
        // Reads on until 300 ms pass without a message. Pushes left over from the login would
        // otherwise lie in front of the replies the tests wait for.
        while (client->next(std::chrono::milliseconds(300))) {
        }
        return snapshot;
    }

    // Returns the reply to a claim whether it was granted or refused. Here ret 1 means paid,
    // unlike the weekly sign-in, where 0 does.
    DseActivityThreeDays claim(int32_t goal)
    {
        DceActivityThreeDays request;
        request.set_id(goal);
        client->send(request);
        return client->expect<DseActivityThreeDays>();
    }

    // Type 0 just reads the state and type 1 claims the day's reward. Both are answered by the
    // same message, with ret 0 for a granted claim.
    DseWeekSign sign(int type)
    {
        DceWeekSign request;
        request.set_type(type);
        client->send(request);
        return client->expect<DseWeekSign>();
    }

    std::string uid;
};

TEST_F(EventRulesOnTheWire, ThreeDayGoalsOpenByDayAndPayOnce)
{
    const DseActivityThreeDays first = claim(820001);
    EXPECT_EQ(first.ret(), 1);
    ASSERT_EQ(first.reward().item_size(), 1);
    EXPECT_EQ(first.reward().item(0).count(), 2) << "the new total of the item";
    ASSERT_EQ(first.threedays_size(), 7);
    EXPECT_TRUE(first.threedays(0).receive());
    EXPECT_FALSE(first.threedays(1).receive());

    const DseActivityThreeDays second = claim(820002);
    EXPECT_EQ(second.reward().item(0).count(), 4) << "the same item again: its total";

    EXPECT_NE(claim(820001).ret(), 1) << "a goal pays once";
    EXPECT_NE(claim(820005).ret(), 1) << "a goal of day three is not finished on day one";
    // An id that is in no row of the table is refused like the others.
    EXPECT_NE(claim(1).ret(), 1);

    // Day three begins two full days after the start, at kStart + 172800. The claim refused above
    // is now granted, so the refusal did not use the goal up.
    now = kStart + 2 * kDay;
    const DseActivityThreeDays later = claim(820005);
    EXPECT_EQ(later.ret(), 1);
    // The list follows the ids from 820001, so index 4 is goal 820005.
    EXPECT_TRUE(later.threedays(4).finished());
}

TEST_F(EventRulesOnTheWire, TheLoginSnapshotKeepsTheClaimedThreeDayGoals)
{
    // The second goal is claimed rather than the first, so that the flag must follow the id and
    // not just sit on the first entry.
    ASSERT_EQ(claim(820002).ret(), 1);
    now = kStart + 2 * kDay;
    // A fresh connection gets its list from the login snapshot, so the claim has to outlast the
    // connection it was made on.
    const DseInit snapshot = signIn();
    ASSERT_EQ(snapshot.threedays_size(), 7);
    for (int i = 0; i < snapshot.threedays_size(); ++i) {
        SCOPED_TRACE(i);
        const ExThreeDays& goal = snapshot.threedays(i);
        EXPECT_EQ(goal.id(), 820001 + i);
        EXPECT_EQ(goal.receive(), goal.id() == 820002);
        EXPECT_TRUE(goal.finished()) << "every goal of days one to three is reached on day three";
        EXPECT_EQ(goal.endtm(), snapshot.threedays(0).endtm());
    }
}

TEST_F(EventRulesOnTheWire, TheChestOfTheFirstGoalGoesOutWithTheGoalsAndTheEventEndsWhenAllAreClaimed)
{
    // SetUp dropped the snapshot of its own login, so another login is made to read one.
    const DseInit snapshot = signIn();
    ASSERT_EQ(snapshot.threedaysrd().item_size(), 1) << "the first row's items, as the chest shows them";
    EXPECT_EQ(snapshot.threedaysrd().item(0).id(), 200001);
    EXPECT_EQ(snapshot.threedaysrd().item(0).count(), 2) << "the amount, not a total";
    // On day three all seven goals can be claimed one after another.
    now = kStart + 2 * kDay;
    // Six claims leave one goal open, and until then the list keeps its seven entries, claimed
    // ones included. The chest stays at 2 while the lord's total of the item climbs to 12.
    for (int i = 1; i <= 6; ++i) {
        const DseActivityThreeDays reply = claim(820000 + i);
        ASSERT_EQ(reply.ret(), 1);
        EXPECT_EQ(reply.threedays_size(), 7);
        EXPECT_EQ(reply.threedaysrd().item(0).count(), 2);
    }
    const DseActivityThreeDays last = claim(820007);
    EXPECT_EQ(last.ret(), 1);
    EXPECT_EQ(last.threedays_size(), 0) << "no goal left: the event is over";
    EXPECT_EQ(signIn().threedays_size(), 0);
}

TEST_F(EventRulesOnTheWire, WeeklySignInOnceADay)
{
    // Asking with type 0 does not count as a sign-in: the claim that follows is still the first
    // day.
    EXPECT_EQ(sign(0).days(), 0);
    const DseWeekSign claimed = sign(1);
    EXPECT_EQ(claimed.ret(), 0);
    EXPECT_EQ(claimed.days(), 1);
    EXPECT_NE(sign(1).ret(), 0);
    // One day later the count goes from 1 to 2, and the refused second claim of day one has not
    // moved it.
    now = kStart + kDay;
    const DseWeekSign second = sign(1);
    EXPECT_EQ(second.days(), 2);
    ASSERT_EQ(second.reard().item_size(), 1);
    EXPECT_EQ(second.reard().item(0).id(), 200002) << "the second day's entry of the loop's row";
    EXPECT_EQ(second.reard().item(0).count(), 2);
    EXPECT_EQ(second.loopid(), 620001);
}

TEST_F(EventRulesOnTheWire, AFinishedSignInLoopReadsAsDayZeroOfTheNextLoop)
{
    // Six claims, one a day from kStart to kStart + 432000, bring the loop to one step before its
    // end.
    for (int day = 1; day <= 6; ++day) {
        now = kStart + (day - 1) * kDay;
        ASSERT_EQ(sign(1).days(), day);
    }
    // The seventh claim closes the loop. The same reply already names the next loop with 0 days,
    // yet its reward is still the seventh entry of the finished one, 200040. A reader must not
    // look the reward up by the loopid of this reply.
    now = kStart + 6 * kDay;
    const DseWeekSign last = sign(1);
    EXPECT_EQ(last.ret(), 0);
    EXPECT_EQ(last.days(), 0);
    EXPECT_EQ(last.loopid(), 620002);
    ASSERT_EQ(last.reard().item_size(), 1);
    EXPECT_EQ(last.reard().item(0).id(), 200040);
    EXPECT_EQ(last.lasttime(), now);
    // The next loop has one row only; after it the first loop comes back.
    now = kStart + 7 * kDay;
    EXPECT_EQ(sign(1).days(), 1);
}

TEST_F(EventRulesOnTheWire, OperationEventsRankingsAndRechargeBoxes)
{
    client->send(DceOperation{});
    const auto operations = client->expect<DseOperation>();
    ASSERT_EQ(operations.itemlist_size(), 2);
    // A row without a sign attribute goes out as "-1", while a given sign is passed on unchanged.
    EXPECT_EQ(operations.itemlist(0).sign(), "-1");
    EXPECT_EQ(operations.itemlist(1).sign(), "1;3");
    // The rows name no times, so the server has to supply a period that contains the current
    // clock.
    EXPECT_LE(operations.itemlist(0).starttime(), kStart);
    EXPECT_GE(operations.itemlist(0).endtime(), kStart);

    DceActivityRank list;
    list.set_type(1);
    client->send(list);
    const auto events = client->expect<DseActivityRank>();
    ASSERT_GT(events.activity_size(), 0);
    // The two stage reward lists are parallel and must have the same length.
    EXPECT_EQ(events.activity(0).rewardstg_size(), events.activity(0).rewardstgscore_size());
    // The ranked event runs its second of three stages; the first keeps its final ranking, the last has none yet.
    const ExActivity& ranked = events.activity(0);
    ASSERT_EQ(ranked.listact_size(), 3);
    EXPECT_LT(ranked.listact(1).starttime(), kStart);
    EXPECT_GT(ranked.listact(1).endtime(), kStart);
    EXPECT_GT(ranked.listact(0).ranklst_size(), 0);
    EXPECT_GT(ranked.listact(1).ranklst_size(), 0);
    EXPECT_EQ(ranked.listact(2).ranklst_size(), 0);
    // The stages join without a gap: the end of one is the start of the next.
    EXPECT_EQ(ranked.listact(0).endtime(), ranked.listact(1).starttime());
    DceActivityRank history;
    // Type 3 with an event's id asks for its history, where type 1 asked for the list. One stage
    // of three is over, so the history holds one entry.
    history.set_type(3);
    history.set_id(events.activity(0).id());
    client->send(history);
    const auto past = client->expect<DseActivityRank>();
    EXPECT_EQ(past.back().id(), events.activity(0).id());
    EXPECT_EQ(past.acthistory().lst_size(), 1);

    DceSimpleRank board;
    board.set_type(2);
    client->send(board);
    const auto ranks = client->expect<DseSimpleRank>();
    // More than one row means that neighbours stand on the board beside the player.
    EXPECT_GT(ranks.rank_size(), 1);
    EXPECT_GT(ranks.selfrank(), 0) << "the player is on the board";

    client->send(DceCharge{});
    const auto charge = client->expect<DseCharge>();
    EXPECT_EQ(charge.type(), 0);
    // One state per row of the cumulative table. A new player has recharged nothing, which reaches
    // the threshold of 0 but not that of 500, hence 1 and 0.
    ASSERT_EQ(charge.statelist_size(), 2);
    EXPECT_EQ(charge.statelist(0), 1);
    EXPECT_EQ(charge.statelist(1), 0);
}

TEST_F(EventRulesOnTheWire, EachPlayerBoardRanksTheLordByWhatItNames)
{
    const DseInit snapshot = signIn();
    // A new city: a lord of the snapshot's level with a keep of level 1 and no kills yet.
    struct Case {
        int32_t type;
        int32_t ownScore;
        int32_t topScore; // the first neighbour's
    };
    // The lord's level is taken from the snapshot instead of a fixed number, so the expectation
    // for board 5 follows what the server reports.
    for (const Case& c : {Case{3, 0, 1250}, Case{4, 1, 12}, Case{5, snapshot.level(), 18}}) {
        SCOPED_TRACE(c.type);
        DceSimpleRank board;
        board.set_type(c.type);
        client->send(board);
        const auto ranks = client->expect<DseSimpleRank>();
        EXPECT_EQ(ranks.type(), c.type);
        ASSERT_EQ(ranks.rank_size(), 4);
        EXPECT_EQ(ranks.rank(0).score(), c.topScore);
        // Stays -1 if the player has no row. Starting from 0 would let a missing row pass on board
        // 3, where the expected score is 0.
        int32_t own = -1;
        for (const ExRankData& row : ranks.rank()) {
            if (row.user().userid() == uid) {
                own = row.score();
                EXPECT_EQ(row.rank(), ranks.selfrank());
            }
        }
        EXPECT_EQ(own, c.ownScore);
        // Scores must not rise from one row to the next, but equal ones are allowed.
        for (int i = 1; i < ranks.rank_size(); ++i) {
            EXPECT_GE(ranks.rank(i - 1).score(), ranks.rank(i).score());
        }
    }
}

} // namespace
} // namespace sandbox::test
