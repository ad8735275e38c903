// A rally that players play on the wire: its leader starts it on a neighbour's city with a gathering time, an ally
// joins it, both see it in the war list; the gathering ends and the teams set out together, fight as one and go
// home with their reports. The leader sends a member home or disbands the rally, a member's speed-up is told to the
// alliance, and the refusals say why a rally cannot start or take a team.
#include "SandboxClient.h"

#include "sandbox/rules/Alliances.h"

#include "DceAllianceOpt.pb.h"
#include "DceWorldOpt.pb.h"
#include "DseAllianceOpt.pb.h"
#include "DseAuthState.pb.h"
#include "DseMailPush.pb.h"
#include "DseWorldOpt.pb.h"
#include "DseWorldPush.pb.h"
#include "RequestOperations.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <vector>

namespace sandbox::test {
namespace {

// Plays rallies between signed-in players on one server and checks the replies, the pushes to each
// link and the war list. A rally goes through fixed moments: it is started, gathers teams until
// its wait time, marches as one, fights at its march time and sends the teams home. The tests read
// those moments from the start reply and step the clock to them. Alliances and the war hall are
// written straight into the world. As pushes are counted, a link has to be emptied before the step
// that is being checked.
constexpr int64_t kStart = 1'700'000'000;
constexpr int32_t kWarHall = 407000;
/// "world_rally" k1 to k4 of the sandbox's constants.
constexpr int32_t kGathering[] = {300, 900, 1800, 3600};

// Two veterans, Rolf as leader and Gorm as member, each with a link of their own. They share no
// alliance until a test calls allied().
class RallyRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        Options o;
        o.credential = kCredential;
        o.contentDir = std::string(RV_TEST_BUILD_DIR) + "/content";
        o.start = Start::Veteran;
        // The server asks the fixture for the time, so nothing falls due until a test moves the
        // clock.
        o.clock = [this] { return now.load(); };
        o.log = [](std::string_view) {};
        server = std::make_unique<Server>(std::move(o));
        server->start();
        leader = join("Rolf", leaderUid);
        member = join("Gorm", memberUid);
    }

    // Signs a player in and hands back the link, with the new user id in the second argument.
    std::unique_ptr<WireClient> join(const std::string& name, std::string& uid)
    {
        auto client = std::make_unique<WireClient>(server->info().gamePort);
        uid = signInOverHttp(*server, name)["uid"].get<std::string>();
        client->auth(uid);
        EXPECT_TRUE(client->expect<DseAuthState>().pass());
        // The login's own messages are taken off the link, or they would be mixed into the first
        // pushes a test counts.
        quiet(*client);
        return client;
    }

    /// Takes in what the link has been sent until it falls quiet.
    static std::vector<ServerFrame> quiet(WireClient& client)
    {
        std::vector<ServerFrame> frames;
        // The 200 ms count anew for each frame, so a long burst is read to its end. What is read
        // here is gone from the link, so callers that look for several kinds must keep the frames.
        while (auto frame = client.next(std::chrono::milliseconds(200))) {
            frames.push_back(*frame);
        }
        return frames;
    }

    /// The messages of a kind among the frames, those that pass the test.
    template <class M>
    static std::vector<M> of(const std::vector<ServerFrame>& frames, const std::function<bool(const M&)>& pass = {})
    {
        std::vector<M> found;
        for (const ServerFrame& frame : frames) {
            M message;
            // The id is compared before parsing, since the bytes of one message may well parse as
            // another. An empty test lets each message of the kind through.
            if (frame.id == kMessageId<M> && message.ParseFromString(frame.body) && (!pass || pass(message))) {
                found.push_back(message);
            }
        }
        return found;
    }

    // The types seen in these tests: 1 for a march that is new or changed, 3 for one that turns
    // back, 5 and 6 for the end of a won or lost fight, 22 for an ally's march sped up, and 23 for
    // the count of the alliance's wars.
    static std::vector<DseWorldPush> pushes(const std::vector<ServerFrame>& frames, int type)
    {
        return of<DseWorldPush>(frames, [type](const DseWorldPush& p) { return p.type() == type; });
    }

    // Reads until the reply arrives and drops the frames before it. Pushes sent after the reply
    // stay on the link for quiet() to find.
    template <class R, class Q>
    static R ask(WireClient& client, const Q& request)
    {
        client.send(request);
        while (auto frame = client.next()) {
            R reply;
            if (frame->id == kMessageId<R> && reply.ParseFromString(frame->body)) {
                return reply;
            }
        }
        // An ASSERT needs a function that returns nothing, so the failure is noted and an empty
        // reply goes back. The test then runs on, with a ret of 0 in that reply.
        ADD_FAILURE() << "no answer " << kMessageId<R>;
        return R{};
    }

    // The world is reached through withWorld, and the value is copied out instead of keeping a
    // pointer to the player. The uid must be that of a known player.
    int32_t cityOf(const std::string& uid)
    {
        int32_t grid = 0;
        server->withWorld([&](World& world) { grid = world.player(uid)->cityGrid; });
        return grid;
    }

    // Counts the first kind of troop at home and free. Soldiers sent out leave this number when
    // the march or rally is accepted.
    int32_t freeSoldiers(const std::string& uid)
    {
        int32_t free = 0;
        server->withWorld([&](World& world) { free = world.player(uid)->troops.at(0).free; });
        return free;
    }

    // The id of the leader's first kind of troop. The member's marches use it too, as both cities
    // begin as veterans.
    int32_t soldier()
    {
        int32_t id = 0;
        server->withWorld([&](World& world) { id = world.player(leaderUid)->troops.at(0).id; });
        return id;
    }

    /// A neighbour's city near the leader's, from an area reply.
    int32_t neighbourCity()
    {
        DceWorldOpt area;
        area.set_type(WorldOp::LoadArea);
        area.set_gridid(cityOf(leaderUid));
        const DseWorldOpt reply = ask<DseWorldOpt>(*leader, area);
        for (const ExWorldPoint& point : reply.worldpt()) {
            // Searching backwards from position 0 can match at the very start alone, so this tests
            // for the prefix "npc-". The two players' own cities are passed over.
            if (point.pttype() == 1 && point.user().userid().rfind("npc-", 0) == 0) {
                return point.gridid();
            }
        }
        ADD_FAILURE() << "no neighbour's city";
        return 0;
    }

    /// The two players in one alliance, the leader with a war hall.
    void allied()
    {
        // Nothing is sent to the players by this step, so the links stay quiet and the alliance is
        // there for the next request.
        server->withWorld([&](World& world) {
            nlohmann::json alliance;
            alliance["id"] = 1;
            alliance["name"] = "Ravens";
            alliance["abbr"] = "RVN";
            alliance["leader"] = leaderUid;
            // A list of pairs that begin with a string becomes a JSON object, not an array: each
            // uid is a key, with 5 for the leader and 1 for the member.
            alliance["members"] = {{leaderUid, 5}, {memberUid, 1}};
            world.features["alliance"]["alliances"]["1"] = alliance;
            world.features["alliance"]["lastId"] = 1;
            // The member gets no war hall, which the first test relies on for its second refusal.
            world.player(leaderUid)->buildings.push_back(Building{.type = kWarHall, .level = 1, .pos = 40});
        });
    }

    // The common part of rallies, joins and reinforcements: a target grid and a single army of one
    // kind of soldier.
    static DceWorldOpt march(int type, int32_t grid, int32_t soldier, int32_t count)
    {
        DceWorldOpt request;
        request.set_type(WorldOp::SendMarch);
        request.set_gridid(grid);
        request.mutable_marchuse()->set_marchtype(type);
        ExMarchArmy* army = request.mutable_marchuse()->add_army();
        army->set_armyid(soldier);
        army->set_count(count);
        return request;
    }

    // The gathering is the index from 1 to 4, not a number of seconds.
    DceWorldOpt rally(int32_t target, int gathering, int32_t count)
    {
        DceWorldOpt request = march(MarchType::Rally, target, soldier(), count);
        request.mutable_marchuse()->set_waittimeidx(gathering);
        return request;
    }

    // A team goes to the leader's city, not to the enemy. The rally is named by the id of its
    // leader's march.
    DceWorldOpt joining(int32_t team, int32_t count)
    {
        DceWorldOpt request = march(MarchType::JoinRally, cityOf(leaderUid), soldier(), count);
        request.mutable_marchuse()->set_tarmarchid(team);
        return request;
    }

    // The war list needs no march, so the id may stay 0. The other operations name the march or
    // the rally they act on.
    static DseAllianceOpt alliance(WireClient& client, int type, int32_t march = 0)
    {
        DceAllianceOpt request;
        request.set_type(type);
        request.set_marchid(march);
        return ask<DseAllianceOpt>(client, request);
    }

    // Moves the clock and lets the server do what has fallen due, so the pushes are on their way
    // when this returns. An event due exactly at the moment given is included.
    void at(int64_t moment)
    {
        now = moment;
        server->tick();
    }

    // Atomic because the server may read it while a test writes. It is declared before the server,
    // and the links after it, so on destruction the links go first, then the server, and the clock
    // it reads goes last.
    std::atomic<int64_t> now{kStart};
    std::unique_ptr<Server> server;
    std::unique_ptr<WireClient> leader;
    std::unique_ptr<WireClient> member;
    std::string leaderUid;
    std::string memberUid;
};

TEST_F(RallyRules, ARallyStartsOnlyForAnAllianceWithAWarHallOnAnEnemyAndWaitsForItsGatheringTime)
{
    const int32_t target = neighbourCity();
    EXPECT_EQ(ask<DseWorldOpt>(*leader, rally(target, 2, 100)).ret(), 1615) << "no alliance yet";
    allied();
    EXPECT_EQ(ask<DseWorldOpt>(*member, rally(target, 2, 100)).ret(), 1615) << "the member has no war hall";
    EXPECT_EQ(ask<DseWorldOpt>(*leader, rally(target, 5, 100)).ret(), 1616) << "four gathering times";
    EXPECT_EQ(ask<DseWorldOpt>(*leader, rally(cityOf(memberUid), 2, 100)).ret(), 1601) << "not on an ally";
    EXPECT_EQ(ask<DseWorldOpt>(*leader, rally(target, 2, 0)).ret(), 1602);
    // Clears the link after the refusals, so that the pushes counted below belong to the accepted
    // rally.
    quiet(*leader);

    const int32_t free = freeSoldiers(leaderUid);
    const DseWorldOpt started = ask<DseWorldOpt>(*leader, rally(target, 2, 100));
    ASSERT_EQ(started.ret(), 0);
    const ExAlnFightInfo& fight = started.fightinfo();
    EXPECT_EQ(fight.alnfighttype(), 1);
    EXPECT_TRUE(fight.isatkside());
    ASSERT_EQ(fight.atkuser_size(), 1);
    EXPECT_EQ(fight.atkuser(0).userid(), leaderUid);
    EXPECT_EQ(fight.atkaln().abbrname(), "RVN");
    EXPECT_EQ(fight.march().targridid(), target);
    EXPECT_EQ(fight.march().marchstate(), 1) << "the leader's team counts as there";
    EXPECT_EQ(fight.teaminfo().createtime(), kStart);
    // Index 2 gives 900 s of gathering. The march time that follows is when the teams reach the
    // target, so it has to be later.
    EXPECT_EQ(fight.teaminfo().waittime(), kStart + kGathering[1]);
    EXPECT_GT(fight.teaminfo().marchtime(), fight.teaminfo().waittime());
    EXPECT_EQ(fight.teaminfo().currsoldiers(), 100);
    EXPECT_EQ(fight.teaminfo().maxsoldiers(), 20000);
    ASSERT_EQ(fight.defuser_size(), 1);
    EXPECT_FALSE(fight.defuser(0).nickname().empty()) << "the neighbour";
    // The 100 soldiers are taken at once, although the team waits at home for another 900 s.
    EXPECT_EQ(freeSoldiers(leaderUid), free - 100);

    // The frames are read once and searched twice, as a second read would find nothing.
    const std::vector<ServerFrame> frames = quiet(*leader);
    const std::vector<DseWorldPush> added = pushes(frames, 1);
    ASSERT_EQ(added.size(), 1U);
    const ExWorldMarch& own = added[0].march(0);
    EXPECT_EQ(own.id(), fight.march().id());
    EXPECT_EQ(own.marchtype(), MarchType::Rally);
    EXPECT_EQ(own.marchstate(), 1) << "it waits at home";
    // The leader's march gives the rally its id. Joins, recalls and the war list refer to it.
    EXPECT_EQ(own.teamid(), own.id());
    EXPECT_EQ(own.teamcreatetm(), kStart);
    EXPECT_EQ(own.starttm(), kStart + kGathering[1]) << "it sets out when the gathering ends";
    EXPECT_EQ(own.maxassembgroup(), 4);
    const std::vector<DseWorldPush> counted = pushes(frames, 23);
    ASSERT_EQ(counted.size(), 1U);
    EXPECT_EQ(counted[0].curalnfightcnt(), 1);
    ASSERT_EQ(pushes(quiet(*member), 23).size(), 1U) << "every member hears of it";

    // A shorter gathering and fewer soldiers make no difference: the leader is refused while the
    // first rally stands.
    EXPECT_EQ(ask<DseWorldOpt>(*leader, rally(target, 1, 10)).ret(), 1618) << "one rally at a time";
    const DseAllianceOpt wars = alliance(*member, AllianceOp::Wars);
    ASSERT_EQ(wars.fightinfo_size(), 1) << "the member sees it";
    EXPECT_EQ(wars.fightinfo(0).march().id(), own.id());
}

TEST_F(RallyRules, AMemberJoinsTheTeamsSetOutTogetherFightAsOneAndGoHome)
{
    allied();
    const int32_t target = neighbourCity();
    const DseWorldOpt started = ask<DseWorldOpt>(*leader, rally(target, 3, 100));
    ASSERT_EQ(started.ret(), 0);
    // The moments are taken from the reply, so the test doesn't depend on the distance to the
    // target.
    const int32_t team = started.fightinfo().march().id();
    const int32_t waitTime = started.fightinfo().teaminfo().waittime();
    const int32_t marchTime = started.fightinfo().teaminfo().marchtime();

    EXPECT_EQ(ask<DseWorldOpt>(*member, joining(team + 1, 50)).ret(), 1616) << "no such rally";
    // The leader already has a team in the rally, which gives 1618, while an unknown rally gives
    // 1616.
    EXPECT_EQ(ask<DseWorldOpt>(*leader, joining(team, 50)).ret(), 1618) << "its leader is in it";
    quiet(*member);
    const int32_t free = freeSoldiers(memberUid);
    const DseWorldOpt joined = ask<DseWorldOpt>(*member, joining(team, 50));
    ASSERT_EQ(joined.ret(), 0);
    // Users and marches are counted differently: atkuser begins with the leader, while atkmarch
    // holds the teams that joined. The member is therefore user 1 but march 0.
    ASSERT_EQ(joined.fightinfo().atkmarch_size(), 1);
    EXPECT_EQ(joined.fightinfo().atkuser(1).userid(), memberUid);
    EXPECT_EQ(joined.fightinfo().atkmarch(0).marchstate(), 0) << "on its way";
    EXPECT_EQ(freeSoldiers(memberUid), free - 50);
    const std::vector<DseWorldPush> out = pushes(quiet(*member), 1);
    ASSERT_EQ(out.size(), 1U);
    const ExWorldMarch& way = out[0].march(0);
    EXPECT_EQ(way.marchtype(), MarchType::JoinRally);
    EXPECT_EQ(way.targridid(), cityOf(leaderUid)) << "to the leader's city";
    EXPECT_EQ(way.teamid(), team);
    EXPECT_EQ(ask<DseWorldOpt>(*member, joining(team, 10)).ret(), 1618) << "one team a member";
    // The steps below need the member to arrive before the gathering ends. If the cities lay too
    // far apart, the test stops here instead of failing further on.
    ASSERT_LT(way.finishtm(), waitTime) << "the ally is near enough for this test";

    at(way.finishtm());
    const std::vector<DseWorldPush> there = pushes(quiet(*member), 1);
    ASSERT_EQ(there.size(), 1U);
    EXPECT_EQ(there[0].march(0).marchstate(), 1) << "it waits at the gathering point";
    // On arrival the march gets a new start time, the moment when the whole rally leaves.
    EXPECT_EQ(there[0].march(0).starttm(), waitTime);
    const DseAllianceOpt wars = alliance(*leader, AllianceOp::Wars);
    ASSERT_EQ(wars.fightinfo_size(), 1);
    const ExAlnFightInfo& listed = wars.fightinfo(0);
    // The leader's 100 and the member's 50 make 150, all of them now at the gathering point.
    EXPECT_EQ(listed.teaminfo().currsoldiers(), 150);
    EXPECT_EQ(listed.atkmarch(0).marchstate(), 1);
    quiet(*leader);

    at(waitTime);
    // Each team gets its own push on its owner's link. The member's march changes its type from a
    // join to the rally itself and now aims at the enemy.
    for (WireClient* link : {leader.get(), member.get()}) {
        const std::vector<DseWorldPush> set = pushes(quiet(*link), 1);
        ASSERT_EQ(set.size(), 1U);
        EXPECT_EQ(set[0].march(0).marchtype(), MarchType::Rally) << "every team marches as the rally";
        EXPECT_EQ(set[0].march(0).marchstate(), 0);
        EXPECT_EQ(set[0].march(0).targridid(), target);
        EXPECT_EQ(set[0].march(0).finishtm(), marchTime) << "all arrive together";
    }
    // Disbanding works while the rally gathers. After it sets out the leader gets 1415.
    EXPECT_EQ(alliance(*leader, AllianceOp::DismissRally, team).ret(), 1415) << "a marching rally stays";

    at(marchTime);
    for (WireClient* link : {leader.get(), member.get()}) {
        const std::vector<ServerFrame> frames = quiet(*link);
        const std::vector<DseMailPush> mails = of<DseMailPush>(frames);
        ASSERT_EQ(mails.size(), 1U);
        const ExMail4Battle& report = mails[0].mail().battlemail();
        EXPECT_TRUE(report.attackside());
        EXPECT_EQ(report.grid(), target);
        ASSERT_EQ(report.atkplayer_size(), 2) << "one army of both teams";
        EXPECT_EQ(report.atkplayer(0).user().userid(), leaderUid);
        EXPECT_EQ(report.atkplayer(1).user().userid(), memberUid);
        EXPECT_EQ(report.defplayer_size(), 1);
        // Who wins is left open. Either type may come, and it has to agree with the report the
        // same player received.
        const std::vector<DseWorldPush> ended =
            of<DseWorldPush>(frames, [](const DseWorldPush& p) { return p.type() == 5 || p.type() == 6; });
        ASSERT_EQ(ended.size(), 1U);
        EXPECT_EQ(ended[0].march(0).marchstate(), 2) << "home again";
        EXPECT_EQ(ended[0].type() == 5, report.win());
        const std::vector<DseWorldPush> counted = pushes(frames, 23);
        ASSERT_EQ(counted.size(), 1U);
        // The rally counts as a war until the fight is done, then the number drops to 0 for both
        // players while the teams are still on their way home.
        EXPECT_EQ(counted[0].curalnfightcnt(), 0);
    }
    EXPECT_EQ(alliance(*leader, AllianceOp::Wars).fightinfo_size(), 0) << "the rally is over";
    // An hour is enough for the way back. The count is compared with the one taken before joining,
    // so all 50 soldiers must have returned.
    at(marchTime + 3600);
    EXPECT_EQ(freeSoldiers(memberUid), free) << "the member's soldiers are back";
}

TEST_F(RallyRules, AMemberStillOnItsWayWhenTheRallySetsOutTurnsHome)
{
    allied();
    // Index 1 is the shortest gathering, 300 s, chosen so that the member can't arrive in time.
    const DseWorldOpt started = ask<DseWorldOpt>(*leader, rally(neighbourCity(), 1, 100));
    ASSERT_EQ(started.ret(), 0);
    const int32_t waitTime = started.fightinfo().teaminfo().waittime();
    const DseWorldOpt joined = ask<DseWorldOpt>(*member, joining(started.fightinfo().march().id(), 50));
    ASSERT_EQ(joined.ret(), 0);
    // The opposite condition to the test above: the arrival must lie after the wait time, or there
    // would be no late team to send back.
    ASSERT_GT(joined.fightinfo().atkmarch(0).finishtm(), waitTime) << "the ally lives too far for the short gathering";
    quiet(*member);

    at(waitTime);
    const std::vector<DseWorldPush> back = pushes(quiet(*member), 3);
    ASSERT_EQ(back.size(), 1U);
    EXPECT_EQ(back[0].march(0).marchstate(), 2);
    const DseAllianceOpt wars = alliance(*leader, AllianceOp::Wars);
    ASSERT_EQ(wars.fightinfo_size(), 1);
    // The rally stays in the list without its late team, so one that misses the start doesn't hold
    // up or end the others.
    EXPECT_EQ(wars.fightinfo(0).atkmarch_size(), 0) << "the rally marches without it";
}

TEST_F(RallyRules, ARallyTakesNoTeamBeyondItsLimitNorMoreSoldiersThanItsRoom)
{
    allied();
    const DseWorldOpt started = ask<DseWorldOpt>(*leader, rally(neighbourCity(), 3, 100));
    ASSERT_EQ(started.ret(), 0);
    const int32_t team = started.fightinfo().march().id();
    // Changes the stored rally itself, the first in the alliance's list, to reach the limits
    // without signing in more players.
    const auto edit = [&](const std::function<void(nlohmann::json&)>& change) {
        server->withWorld([&](World& world) { change(world.features["alliance"]["alliances"]["1"]["rallies"][0]); });
    };
    edit([](nlohmann::json& r) { r["maxSoldiers"] = 120; });
    // 120 less the leader's 100 leaves 20, so 21 is one too many.
    EXPECT_EQ(ask<DseWorldOpt>(*member, joining(team, 21)).ret(), 1617) << "the leader's 100 leave room for 20";
    edit([](nlohmann::json& r) {
        // The room for soldiers goes back to 20000, so the next refusal can come from the number
        // of teams alone.
        r["maxSoldiers"] = 20000;
        for (int i = 0; i < 3; ++i) {
            // Copied by value before the list grows, as adding to it may move its elements. With
            // the leader's own march the three copies make four teams.
            nlohmann::json other = r["marches"][0];
            other["id"] = 900 + i;
            other["uid"] = "sim-" + std::to_string(i);
            r["marches"].push_back(other);
        }
    });
    EXPECT_EQ(ask<DseWorldOpt>(*member, joining(team, 20)).ret(), 1617) << "four teams fill it";
    // Takes out the last copy at index 3. Three teams remain, and the member's 20 soldiers are
    // accepted as the fourth.
    edit([](nlohmann::json& r) { r["marches"].erase(3); });
    EXPECT_EQ(ask<DseWorldOpt>(*member, joining(team, 20)).ret(), 0);

    at(started.fightinfo().teaminfo().waittime());
    // The member already has a team in this rally, yet the answer is 1616 and not 1618: the end of
    // the gathering is what decides.
    EXPECT_EQ(ask<DseWorldOpt>(*member, joining(team, 20)).ret(), 1616) << "its gathering is over";
}

TEST_F(RallyRules, TheLeaderSendsAMemberHomeAndDisbandsTheRallyWhoseMarchesTurnBack)
{
    allied();
    // The longest gathering, 3600 s, keeps the rally waiting at home through all the steps.
    const DseWorldOpt started = ask<DseWorldOpt>(*leader, rally(neighbourCity(), 4, 100));
    ASSERT_EQ(started.ret(), 0);
    const int32_t team = started.fightinfo().march().id();
    const DseWorldOpt joined = ask<DseWorldOpt>(*member, joining(team, 50));
    ASSERT_EQ(joined.ret(), 0);
    const int32_t memberMarch = joined.fightinfo().atkmarch(0).id();
    quiet(*member);
    quiet(*leader);

    // The member may not even recall its own march this way, as the operation belongs to the
    // rally's leader.
    EXPECT_EQ(alliance(*member, AllianceOp::RecallFromWar, memberMarch).ret(), 1406) << "only the leader";
    EXPECT_EQ(alliance(*member, AllianceOp::DismissRally, team).ret(), 1406);
    // The reply carries the row of the march sent home, so the client can tell which one to take
    // off its list.
    const DseAllianceOpt sent = alliance(*leader, AllianceOp::RecallFromWar, memberMarch);
    ASSERT_EQ(sent.ret(), 0);
    ASSERT_EQ(sent.reinforceinfo_size(), 1);
    EXPECT_EQ(sent.reinforceinfo(0).march().id(), memberMarch);
    const std::vector<DseWorldPush> back = pushes(quiet(*member), 3);
    ASSERT_EQ(back.size(), 1U) << "the member's march turns back";
    EXPECT_EQ(back[0].march(0).marchstate(), 2);
    const DseAllianceOpt wars = alliance(*leader, AllianceOp::Wars);
    ASSERT_EQ(wars.fightinfo_size(), 1);
    // A recall takes the team out of the rally at once, not when the march gets home.
    EXPECT_EQ(wars.fightinfo(0).atkmarch_size(), 0);

    // Read after the rally took its 100 soldiers, so their return shows as 100 more.
    const int32_t free = freeSoldiers(leaderUid);
    ASSERT_EQ(alliance(*leader, AllianceOp::DismissRally, team).ret(), 0);
    const std::vector<ServerFrame> frames = quiet(*leader);
    const std::vector<DseWorldPush> home = pushes(frames, 3);
    ASSERT_EQ(home.size(), 1U);
    // The leader's march turns back under the rally's own id, bound for the city it never left.
    EXPECT_EQ(home[0].march(0).id(), team);
    EXPECT_EQ(home[0].march(0).targridid(), cityOf(leaderUid)) << "the leader's troops were still at home";
    ASSERT_EQ(pushes(frames, 23).size(), 1U);
    EXPECT_EQ(pushes(frames, 23)[0].curalnfightcnt(), 0);
    EXPECT_EQ(alliance(*leader, AllianceOp::Wars).fightinfo_size(), 0);
    // Five seconds are enough, as the troops had no way to go. The tick is still needed to put
    // them among the free soldiers.
    at(kStart + 5);
    EXPECT_EQ(freeSoldiers(leaderUid), free + 100);
}

TEST_F(RallyRules, AMembersSpedUpMarchIsToldToTheAlliance)
{
    allied();
    const DseWorldOpt started = ask<DseWorldOpt>(*leader, rally(neighbourCity(), 4, 100));
    ASSERT_EQ(started.ret(), 0);
    const DseWorldOpt joined = ask<DseWorldOpt>(*member, joining(started.fightinfo().march().id(), 50));
    ASSERT_EQ(joined.ret(), 0);
    // The arrival before the speed-up, kept to compare with what the leader is told.
    const int32_t arrival = joined.fightinfo().atkmarch(0).finishtm();
    quiet(*member);
    quiet(*leader);

    DceWorldOpt speedUp;
    // This operation buys the item as it is used, so the member needs none in the bag.
    speedUp.set_type(WorldOp::SpeedUpBuyingItem);
    speedUp.set_marchid(joined.fightinfo().atkmarch(0).id());
    speedUp.set_itemid(200003);
    ASSERT_EQ(ask<DseWorldOpt>(*member, speedUp).ret(), 0);
    // The leader doesn't own this march, so the news comes as type 22 and not as the type 1 of
    // one's own marches.
    const std::vector<DseWorldPush> told = pushes(quiet(*leader), 22);
    ASSERT_EQ(told.size(), 1U) << "the leader hears of it";
    EXPECT_LT(told[0].march(0).finishtm(), arrival);
    const DseAllianceOpt wars = alliance(*leader, AllianceOp::Wars);
    ASSERT_EQ(wars.fightinfo_size(), 1);
    ASSERT_EQ(wars.fightinfo(0).atkmarch_size(), 1);
    // The push and the war list must give the same arrival, or the leader would see two different
    // times for one team.
    EXPECT_EQ(wars.fightinfo(0).atkmarch(0).finishtm(), told[0].march(0).finishtm());
}

} // namespace
} // namespace sandbox::test

namespace sandbox::test {
namespace {

TEST_F(RallyRules, AMemberJoinsTheSimulatedMembersRallyInTime)
{
    allied();
    // Puts simulated company into the alliance, and a rally of theirs is in the war list at the
    // next request.
    server->withWorld(
        [&](World& world) { alliances::seedCompany(world, leaderUid, 5, 0, static_cast<int32_t>(kStart)); });
    const DseAllianceOpt wars = alliance(*member, AllianceOp::Wars);
    ASSERT_EQ(wars.fightinfo_size(), 1) << "the simulated members rally";
    const ExAlnFightInfo& theirs = wars.fightinfo(0);
    // Makes sure that the rally isn't led by the signed-in leader, whose city joining() would aim
    // at.
    ASSERT_NE(theirs.atkuser(0).userid(), leaderUid);
    // Built by hand because the gathering point is the simulated leader's city, which the rally's
    // march names as its origin.
    DceWorldOpt join = march(MarchType::JoinRally, theirs.march().fromgridid(), soldier(), 50);
    join.mutable_marchuse()->set_tarmarchid(theirs.march().id());
    const DseWorldOpt joined = ask<DseWorldOpt>(*member, join);
    ASSERT_EQ(joined.ret(), 0);
    // Two simulated teams joined before, so the member's is the third, at index 2.
    ASSERT_EQ(joined.fightinfo().atkmarch_size(), 3);
    EXPECT_LT(joined.fightinfo().atkmarch(2).finishtm(), theirs.teaminfo().waittime()) << "it arrives in time";
    at(theirs.teaminfo().waittime());
    const DseAllianceOpt later = alliance(*member, AllianceOp::Wars);
    // At least one, as the simulated members may have another war in the list by then.
    ASSERT_GE(later.fightinfo_size(), 1);
    EXPECT_EQ(later.fightinfo(0).atkmarch_size(), 3) << "it sets out with the rally";
}

} // namespace
} // namespace sandbox::test

namespace sandbox::test {
namespace {

TEST_F(RallyRules, ARallyOnAnotherAlliancesMemberIsTheirDefenceWithTheReinforcementsInTheCity)
{
    std::string helperUid;
    const std::unique_ptr<WireClient> helper = join("Hild", helperUid);
    // Two alliances take the place of allied(): the leader stands alone in the first, while the
    // member and the helper form the second. The leader still gets the war hall, without which no
    // rally starts.
    server->withWorld([&](World& world) {
        nlohmann::json ravens;
        ravens["id"] = 1;
        ravens["name"] = "Ravens";
        ravens["abbr"] = "RVN";
        ravens["leader"] = leaderUid;
        ravens["members"] = {{leaderUid, 5}};
        nlohmann::json wolves;
        wolves["id"] = 2;
        wolves["name"] = "Wolves";
        wolves["abbr"] = "WLV";
        wolves["leader"] = memberUid;
        wolves["members"] = {{memberUid, 5}, {helperUid, 1}};
        world.features["alliance"]["alliances"]["1"] = ravens;
        world.features["alliance"]["alliances"]["2"] = wolves;
        world.features["alliance"]["lastId"] = 2;
        world.player(leaderUid)->buildings.push_back(Building{.type = kWarHall, .level = 1, .pos = 40});
    });
    int32_t helperSoldier = 0;
    // The helper's own troop id, read from its own city and not from the leader's.
    server->withWorld([&](World& world) { helperSoldier = world.player(helperUid)->troops.at(0).id; });
    // The reinforcement is sent before the rally, so it is already on its way when the defenders
    // look at their list.
    const DseWorldOpt sent =
        ask<DseWorldOpt>(*helper, march(MarchType::Reinforce, cityOf(memberUid), helperSoldier, 30));
    ASSERT_EQ(sent.ret(), 0);
    const DseWorldOpt started = ask<DseWorldOpt>(*leader, rally(cityOf(memberUid), 2, 100));
    ASSERT_EQ(started.ret(), 0);
    EXPECT_EQ(started.fightinfo().defaln().abbrname(), "WLV");

    const DseAllianceOpt wars = alliance(*member, AllianceOp::Wars);
    ASSERT_EQ(wars.fightinfo_size(), 1) << "the target's alliance defends";
    const ExAlnFightInfo& fight = wars.fightinfo(0);
    // One rally, one id, seen from the other side: the leader's reply shows an attack, the
    // target's alliance a defence.
    EXPECT_FALSE(fight.isatkside());
    EXPECT_EQ(fight.march().id(), started.fightinfo().march().id());
    EXPECT_EQ(fight.teaminfo().waittime(), kStart + kGathering[1]);
    EXPECT_EQ(fight.teaminfo().reinforcemax(), 4) << "room for reinforcements";
    // The city's owner comes first among the defenders and the helper second. The march list holds
    // the reinforcement alone, as the owner's troops don't travel.
    ASSERT_EQ(fight.defuser_size(), 2);
    EXPECT_EQ(fight.defuser(0).userid(), memberUid);
    EXPECT_EQ(fight.defuser(1).userid(), helperUid);
    ASSERT_EQ(fight.defmarch_size(), 1);
    const ExWorldMarch4Aln& help = fight.defmarch(0);
    EXPECT_EQ(help.userid(), helperUid);
    EXPECT_EQ(help.marchtype(), MarchType::Reinforce);
    EXPECT_GT(help.finishtm(), kStart) << "still on its way";
    ASSERT_EQ(help.army_size(), 1);
    EXPECT_EQ(help.army(0).count(), 30);

    // The owner of the city sends the helper's march back, though it belongs to another player and
    // hasn't arrived yet.
    const DseAllianceOpt home = alliance(*member, AllianceOp::SendReinforcementHome, help.id());
    EXPECT_EQ(home.ret(), 0);
    ASSERT_EQ(home.reinforceinfo_size(), 1);
    EXPECT_EQ(home.reinforceinfo(0).march().id(), help.id()) << "the row that goes";
    // The defence drops the reinforcement at once, while the rally itself stays in the list.
    EXPECT_EQ(alliance(*member, AllianceOp::Wars).fightinfo(0).defmarch_size(), 0);
}

} // namespace
} // namespace sandbox::test
