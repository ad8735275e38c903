// The alliance's rallies on the wire: the simulated members keep one gathering, the war list and the overview list
// it with its teams, the leader sends a member home or disbands the rally, and a rally ends when its march arrives.
#include "SandboxRulesFixture.h"

#include "sandbox/Server.h"
#include "sandbox/World.h"
#include "sandbox/rules/Alliances.h"

#include "DceAllianceOpt.pb.h"
#include "DseAllianceOpt.pb.h"
#include "RequestOperations.h"

#include <string>

namespace sandbox::test {
namespace {

// Drives a signed-in player's alliance requests against a running server and checks the rallies in
// the replies. SetUp keeps the player's id in uid, which the seeding calls need, and the tests put
// alliances and rallies straight into the world before they ask about them. March ids read from
// one reply are named in later requests, so the order of the calls matters. A test moves time by
// assigning now, and the expected times are counted from kStart.
constexpr int64_t kStart = 1'800'000'000;

class AllianceWarRules : public SandboxRulesTest {
protected:
    void SetUp() override
    {
        makeContent("sandbox-war");
        now = kStart;
        startServer(Start::Veteran);
        uid = enterAs("leader");
    }

    /// The player leads alliance 1 with `members` in all, the others simulated.
    void found(int members)
    {
        // The alliance comes before the company that fills it. The first test runs this twice for
        // the same player, with 1 and then 5 members, so both seeds must bear being repeated.
        server->withWorld([&](World& world) {
            alliances::seedLedAlliance(world, uid, "Ember Crown", "EC", true);
            alliances::seedCompany(world, uid, members, 0, static_cast<int32_t>(kStart));
        });
    }

    // Skips frames of other kinds and takes the first alliance reply without matching it to the
    // request, so requests must go one at a time. Without a reply the test is marked failed but
    // runs on with an empty message.
    DseAllianceOpt ask(int type, int32_t march = 0)
    {
        DceAllianceOpt request;
        request.set_type(type);
        request.set_marchid(march);
        client->send(request);
        while (auto frame = client->next()) {
            if (frame->id == kMessageId<DseAllianceOpt>) {
                DseAllianceOpt reply;
                reply.ParseFromString(frame->body);
                return reply;
            }
        }
        ADD_FAILURE() << "no answer";
        return {};
    }

    std::string uid;
};

TEST_F(AllianceWarRules, TheSimulatedMembersKeepARallyGatheringThatEndsWhenItsMarchArrives)
{
    found(1);
    EXPECT_EQ(ask(AllianceOp::Wars).fightinfo_size(), 0) << "a lone player's alliance rallies with nobody";

    found(5);
    const DseAllianceOpt wars = ask(AllianceOp::Wars);
    ASSERT_EQ(wars.ret(), 0);
    ASSERT_EQ(wars.fightinfo_size(), 1);
    // Refers into wars, a local that later requests leave alone, so the first rally's ids can
    // still be compared after the clock has moved.
    const ExAlnFightInfo& rally = wars.fightinfo(0);
    EXPECT_EQ(rally.alnfighttype(), 1);
    EXPECT_TRUE(rally.isatkside());
    ASSERT_EQ(rally.atkuser_size(), 3) << "the leader and two members";
    EXPECT_NE(rally.atkuser(0).userid(), uid) << "a simulated member leads it";
    EXPECT_EQ(rally.atkmarch_size(), 2);
    EXPECT_EQ(rally.atkmarch(0).marchstate(), 1) << "one member has arrived";
    EXPECT_EQ(rally.atkmarch(1).marchstate(), 0) << "the other is on its way";
    EXPECT_GT(rally.atkmarch(1).finishtm(), kStart);
    // The rally gathers for 1800 s and marches for 300 s more, so it arrives at kStart + 2100.
    EXPECT_EQ(rally.teaminfo().waittime(), kStart + 1800);
    EXPECT_EQ(rally.teaminfo().marchtime(), kStart + 2100);
    EXPECT_EQ(rally.defuser_size(), 1);
    EXPECT_EQ(rally.atkaln().abbrname(), "EC");

    const DseAllianceOpt overview = ask(AllianceOp::Overview);
    ASSERT_EQ(overview.fightinfo_size(), 1) << "the overview lists the same rally";
    EXPECT_EQ(overview.fightinfo(0).march().id(), rally.march().id());
    EXPECT_EQ(overview.fightcount(), 1);

    EXPECT_EQ(ask(AllianceOp::DismissRally, rally.march().id()).ret(), 1406) << "only its leader disbands it";
    EXPECT_EQ(ask(AllianceOp::RecallFromWar, rally.atkmarch(0).id()).ret(), 1406);

    // Exactly the arrival second, which already counts as arrived. One rally is listed before and
    // after, so only the id tells the new one from the old.
    now = kStart + 2100;
    const DseAllianceOpt later = ask(AllianceOp::Wars);
    ASSERT_EQ(later.fightinfo_size(), 1) << "the march arrived, and a new rally gathers";
    EXPECT_NE(later.fightinfo(0).march().id(), rally.march().id());
}

TEST_F(AllianceWarRules, TheLeaderSendsAMemberHomeAndDisbandsTheRally)
{
    // A lone leader's alliance lists no rally, so the one found below must come from seedRally.
    found(1);
    int32_t id = 0;
    server->withWorld([&](World& world) { id = alliances::seedRally(world, uid, static_cast<int32_t>(kStart), 600); });
    ASSERT_GT(id, 0);
    const DseAllianceOpt wars = ask(AllianceOp::Wars);
    ASSERT_EQ(wars.fightinfo_size(), 1) << "the player's own rally gathers: no simulated one besides";
    const ExAlnFightInfo& rally = wars.fightinfo(0);
    EXPECT_EQ(rally.atkuser(0).userid(), uid);
    EXPECT_EQ(rally.march().id(), id);
    ASSERT_EQ(rally.atkmarch_size(), 2);

    EXPECT_EQ(ask(AllianceOp::RecallFromWar, id).ret(), 1415) << "the leader's own march stays";
    const int32_t member = rally.atkmarch(1).id();
    const DseAllianceOpt recalled = ask(AllianceOp::RecallFromWar, member);
    ASSERT_EQ(recalled.ret(), 0);
    ASSERT_EQ(recalled.reinforceinfo_size(), 1);
    EXPECT_EQ(recalled.reinforceinfo(0).march().id(), member);
    EXPECT_EQ(ask(AllianceOp::Wars).fightinfo(0).atkmarch_size(), 1);
    EXPECT_EQ(ask(AllianceOp::RecallFromWar, member).ret(), 1415) << "gone already";

    // An unknown march gets the same code as one that is gone, and the refusal leaves the real
    // rally to be disbanded next.
    EXPECT_EQ(ask(AllianceOp::DismissRally, 12345).ret(), 1415);
    EXPECT_EQ(ask(AllianceOp::DismissRally, id).ret(), 0);
    EXPECT_EQ(ask(AllianceOp::Wars).fightinfo_size(), 1) << "its simulated members start one of their own";
    EXPECT_NE(ask(AllianceOp::Wars).fightinfo(0).march().id(), id);

    // The first rally is disbanded, so a second is seeded. It gathers for 600 s, and at that very
    // second it can no longer be disbanded.
    server->withWorld([&](World& world) { id = alliances::seedRally(world, uid, static_cast<int32_t>(kStart), 600); });
    now = kStart + 600;
    EXPECT_EQ(ask(AllianceOp::DismissRally, id).ret(), 1415) << "a rally that marches is no longer disbanded";
}

} // namespace
} // namespace sandbox::test
