// The alliance rules the member windows lean on, on the wire: the members' presence in the member list, the players
// to invite page by page, the officers told of a new application, and the take-over of an absent leader's place.
#include "SandboxRulesFixture.h"

#include "sandbox/Server.h"
#include "sandbox/World.h"
#include "sandbox/rules/Alliances.h"

#include "DceAllianceOpt.pb.h"
#include "DseAllianceOpt.pb.h"
#include "DseAlliancePush.pb.h"
#include "RequestOperations.h"
#include "ServerOperations.h"

#include <algorithm>
#include <set>
#include <string>

namespace sandbox::test {
namespace {

// The present of these tests in seconds. SetUp puts it into `now` before the server starts and
// found() gives the same number to the seeding, so times away are counted back from the moment the
// requests are made.
constexpr int64_t kStart = 1'800'000'000;
constexpr int32_t kWeek = 7 * 86'400;

class AllianceMembersRules : public SandboxRulesTest {
protected:
    // The clock is set before the server starts, so nothing at start-up works with another time.
    // The player enters last, since enterAs needs the running server, and its id is what found()
    // seeds the alliance for.
    void SetUp() override
    {
        makeContent("sandbox-members");
        now = kStart;
        startServer(Start::Veteran);
        uid = enterAs("leader");
    }

    /// The id of the alliance that the player leads.
    static constexpr int32_t kEmber = alliances::kAllianceIdBase + 1;

    /// The player leads that alliance, filled by the simulated members; with `away` a simulated leader away that long
    /// leads it instead, and the player is of rank 4.
    void found(int members, int applicants, int32_t away = 0)
    {
        // The alliance comes first; the company, given the same uid, then fills it. The cast loses
        // nothing: 1,800,000,000 is below the int32 limit of 2,147,483,647.
        server->withWorld([&](World& world) {
            alliances::seedLedAlliance(world, uid, "Ember Crown", "", false);
            alliances::seedCompany(world, uid, members, applicants, static_cast<int32_t>(kStart), away);
        });
    }

    // Reads frames until the first DseAllianceOpt and drops those before it, so a push that
    // arrives while waiting is lost to the test. When no frame comes, a failure is recorded and an
    // empty reply returned; the test goes on with default values.
    DseAllianceOpt ask(DceAllianceOpt request)
    {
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

    // Always names the seeded alliance, also for requests about a single player; page and target
    // go out as 0 and empty when the caller gives none.
    DseAllianceOpt ask(int type, int page = 0, const std::string& target = "")
    {
        DceAllianceOpt request;
        request.set_type(type);
        request.set_allianceid(kEmber);
        request.set_page(page);
        request.set_taruserid(target);
        return ask(request);
    }

    std::string uid;
};

TEST_F(AllianceMembersRules, TheMemberListTellsWhoIsAwayAndTheRanksStayWithinTheirLimits)
{
    // The 50 include the player: the list below has exactly 50 rows, one of them with the player's
    // uid and rank 5.
    found(50, 30);
    const DseAllianceOpt reply = ask(AllianceOp::Members);
    ASSERT_EQ(reply.liteuser_size(), 50);
    int offline = 0;
    int rank4 = 0;
    int rank3 = 0;
    for (const ExLiteUser& user : reply.liteuser()) {
        if (!user.online()) {
            ++offline;
            EXPECT_LT(user.lastlogontm(), kStart) << user.userid();
        }
        rank4 += user.alliancerank() == 4 ? 1 : 0;
        rank3 += user.alliancerank() == 3 ? 1 : 0;
        if (user.userid() == uid) {
            EXPECT_TRUE(user.online()) << "a real player is online";
            EXPECT_EQ(user.alliancerank(), 5);
        }
    }
    // Without at least one member away, the check of the last login in the loop would never have
    // run.
    EXPECT_GT(offline, 0);
    EXPECT_LE(rank4, 4);
    EXPECT_LE(rank3, 12);
    EXPECT_EQ(ask(AllianceOp::Applicants).liteuser_size(), 30);
}

TEST_F(AllianceMembersRules, PlayersToInviteComeEightToAPageFromPageOne)
{
    found(1, 20);
    std::set<std::string> seen;
    // Page 1 is left out because it answers the same rows as page 0, which `seen` would report as
    // repeats.
    for (const int page : {0, 2, 3}) {
        const DseAllianceOpt reply = ask(AllianceOp::ListPlayers, page);
        if (page == 3) {
            // Two full pages take 16 of the twenty hopefuls, which leaves 4 for the third. It is a
            // lower bound, so further free players in the list do no harm.
            EXPECT_GE(reply.liteuser_size(), 4) << "the twenty hopefuls reach the third page";
        } else {
            EXPECT_EQ(reply.liteuser_size(), 8) << page;
        }
        for (const ExLiteUser& user : reply.liteuser()) {
            EXPECT_TRUE(seen.insert(user.userid()).second) << "page " << page << " repeats " << user.userid();
            EXPECT_NE(user.userid(), uid);
        }
    }
    EXPECT_EQ(ask(AllianceOp::ListPlayers, 1).liteuser(0).userid(),
              ask(AllianceOp::ListPlayers, 0).liteuser(0).userid())
        << "page 0 is the first page";
}

TEST_F(AllianceMembersRules, ASearchTellsAllItsMatchesSoThatEveryPageCanBeAskedFor)
{
    found(1, 20);
    DceAllianceOpt search;
    search.set_type(AllianceOp::SearchPlayers);
    search.set_searchkey("");
    search.set_page(1);
    const int total = ask(search).totalcnt();
    ASSERT_GT(total, 16) << "the twenty hopefuls fill more than two pages";
    std::set<std::string> seen;
    // Adding 7 before dividing by 8 rounds up: 20 matches give 27 / 8 = 3 pages, 16 give 23 / 8 =
    // 2.
    for (int page = 1; page <= (total + 7) / 8; ++page) {
        search.set_page(page);
        const DseAllianceOpt reply = ask(search);
        EXPECT_EQ(reply.totalcnt(), total) << "page " << page;
        EXPECT_LE(reply.liteuser_size(), 8);
        for (const ExLiteUser& user : reply.liteuser()) {
            EXPECT_TRUE(seen.insert(user.userid()).second) << "page " << page << " repeats " << user.userid();
        }
    }
    // The loop has already refused repeats, so equal sizes mean that no match was left out either.
    EXPECT_EQ(seen.size(), static_cast<size_t>(total)) << "the pages hold every match once";
}

TEST_F(AllianceMembersRules, ASearchByNameFindsAllianceMembersTooWhileTheListOffersOnlyTheFree)
{
    found(3, 0);
    std::string member;
    std::string name;
    server->withWorld([&](World& world) {
        // get() decodes a copy of the stored state, so this reads the roster without changing the
        // world. With three members the loop passes two besides the player and keeps the last one.
        const alliances::State state = world.features["alliance"].get<alliances::State>();
        for (const auto& [id, rank] : state.alliances.at(std::to_string(kEmber)).members) {
            if (id != uid) {
                member = id;
                name = world.players.at(id).name;
            }
        }
    });
    ASSERT_FALSE(member.empty());
    DceAllianceOpt search;
    search.set_type(AllianceOp::SearchPlayers);
    search.set_searchkey(name);
    search.set_page(1);
    // From here on this reply hides the fixture's found(), which therefore has to be called before
    // it.
    const DseAllianceOpt found = ask(search);
    bool listed = false;
    for (const ExLiteUser& user : found.liteuser()) {
        listed = listed || user.userid() == member;
    }
    EXPECT_TRUE(listed) << "the member " << name << " is found by name";
    const DseAllianceOpt list = ask(AllianceOp::ListPlayers, 1);
    for (const ExLiteUser& user : list.liteuser()) {
        EXPECT_NE(user.userid(), member) << "the list offers players free to invite";
    }
}

TEST_F(AllianceMembersRules, ANewApplicationTellsTheOfficers)
{
    found(1, 0);
    auto second = std::make_unique<WireClient>(server->info().gamePort);
    const std::string applicant = signInOverHttp(*server, "hopeful")["uid"];
    second->enter(applicant);
    // Both links are emptied after the second player has entered, so that a push seen below
    // belongs to the application and not to the sign-in.
    second->drain();
    client->drain();
    DceAllianceOpt join;
    join.set_type(AllianceOp::Join);
    join.set_allianceid(kEmber);
    second->send(join);
    bool told = false;
    while (auto frame = client->next()) {
        DseAlliancePush push;
        if (frame->id == kMessageId<DseAlliancePush> && push.ParseFromString(frame->body) &&
            push.type() == AlliancePushOp::RefetchMembers) {
            told = true;
            break;
        }
    }
    EXPECT_TRUE(told);
}

TEST_F(AllianceMembersRules, ARankFourMemberTakesOverTheLeadOfALeaderAwayForAWeek)
{
    // Both sides of the limit: 604,740 seconds away is still refused, while exactly 604,800 is
    // enough. Each round seeds the alliance again with its own absence.
    for (const auto& [away, expected] : {std::pair{kWeek - 60, alliances::Refusal::LeaderActive}, {kWeek, 0}}) {
        found(10, 0, away);
        std::string leader;
        server->withWorld([&](World& world) {
            // The request must name the leader to replace. The seeding chose that player, so the
            // id is read from the world.
            leader = world.features["alliance"].get<alliances::State>().alliances.at(std::to_string(kEmber)).leader;
        });
        const DseAllianceOpt reply = ask(AllianceOp::TakeOverLeadership, 0, leader);
        EXPECT_EQ(reply.ret(), expected) << away;
        if (expected == 0) {
            EXPECT_EQ(reply.selfaln().rank(), 5);
            ASSERT_EQ(reply.money_size(), 1);
            // The take-over costs 1000 of the veteran's 10,000 gold, which leaves 9,000.
            EXPECT_EQ(reply.money(0), 10'000 - 1000);
            const DseAllianceOpt members = ask(AllianceOp::Members);
            const auto old = std::find_if(members.liteuser().begin(), members.liteuser().end(),
                                          [&](const ExLiteUser& user) { return user.userid() == leader; });
            // Has to stop the test here, as the next line dereferences the iterator.
            ASSERT_NE(old, members.liteuser().end()) << "the old leader stays a member";
            EXPECT_EQ(old->alliancerank(), 1);
        }
    }
}

} // namespace
} // namespace sandbox::test
