// Two players on one sandbox over real sockets: the game, whose requests go out as the alliance windows would send
// them, and a second player on a raw link. One founds an alliance and the other joins; the alliance state the game's
// controllers and records hold follows the replies and pushes.
#include "../../sandbox/SandboxClient.h"
#include "../net/NetTestSupport.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/alliance/UnionManager.h"
#include "model/WorldData.h"
#include "net/NetLinks.h"
#include "sandbox/Rules.h"
#include "sandbox/Server.h"
#include "sandbox/Starts.h"

#include "DceAllianceOpt.pb.h"
#include "DceBaseModify.pb.h"
#include "DceInit.pb.h"
#include "DseAllianceOpt.pb.h"
#include "DseAlliancePush.pb.h"
#include "DseAuthState.pb.h"
#include "DseBaseModify.pb.h"
#include "DseInit.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"
#include "ServerOperations.h"

#include "engine/base/Dictionary.h"

#include <nlohmann/json.hpp>

namespace {

using nettest::FrameLoop;

// The sandbox's clock stands still at this second, so job ends can be compared exactly instead of
// within a margin.
constexpr int64_t kServerNow = 1'700'000'000;
// Two uses hang on this amount: SetUp takes its arrival as the sign that the game's login is
// complete, and the founding test expects it unchanged afterwards.
constexpr int kVeteranGold = 10'000;
/// A request type of this test alone: it starts an hour's job in the base build slot.
constexpr int kStartJob = 99;
// The server's rule and the game's own queue record both add this to kServerNow, so the two sides
// agree on the job's end.
constexpr int kJobSeconds = 3600;

// Runs a sandbox server, the game's own connection and a raw second client in one process. SetUp
// signs both players in and leaves both links quiet; a test then speaks for the game through ask
// or net and for the other player through otherAsks, and turns the frame loop until the game's
// records show the effect. The records are process-wide singletons, so they are cleared both
// before and after each test.
class AllianceOnTheSandbox : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.start();
        // Assigned before the first ASSERT because TearDown runs even after a fatal failure in
        // SetUp, and it uses net without a check.
        net = NetManager::getInstance();
        WorldData::clearData();
        UnionManager::purgeData();
        const auto record = sandbox::test::signInOverHttp(server, "Rowena");
        ASSERT_TRUE(record.is_object());
        net->SetUerLoginIdStr(record["uid"].get<std::string>());
        net->StartConnect(record["server"].get<std::string>(), std::to_string(record["port"].get<int>()));
        // The game's network work advances as the loop turns, so the wait polls the record. It
        // reads WorldData afresh on each turn rather than holding a reference.
        ASSERT_TRUE(loop.until([&] { return WorldData::shared()->playerInfo.gold == kVeteranGold; }))
            << "the resource push after the snapshot";

        // The second player logs in by hand, step by step: HTTP sign-in for the uid, then
        // authentication on the game port, then the init request.
        otherUid = sandbox::test::signInOverHttp(server, "Osric")["uid"];
        other = std::make_unique<sandbox::test::WireClient>(server.info().gamePort);
        other->auth(otherUid, std::string(netlinks::credential()));
        ASSERT_TRUE(other->expect<DseAuthState>().pass());
        other->send(DceInit{});
        other->expect<DseInit>();
        // Reads and drops frames until the link has been silent for 300 ms. Without this the rest
        // of the login traffic would turn up among the pushes a test collects.
        while (other->next(std::chrono::milliseconds(300))) {
        }
    }
    void TearDown() override
    {
        // Both links go down before the shared records are cleared; the server itself is a member
        // and outlives this function.
        other.reset();
        net->CloseConnect();
        UnionManager::purgeData();
        WorldData::clearData();
    }

    // Called from the initializer of the server member, before SetUp has run, so it may rely on
    // constants and free functions but not on net or other.
    sandbox::Options options()
    {
        sandbox::Options o;
        o.credential = std::string(netlinks::credential());
        o.start = sandbox::Start::Veteran;
        o.clock = [] { return kServerNow; };
        o.log = [](std::string_view) {};
        o.moreRules = [](sandbox::Rules& rules) {
            // Puts a job straight into the player's base build slot, which gives the help request
            // something to act on without a real upgrade and its costs. The end, 1'700'003'600,
            // still fits the 32-bit field.
            rules.on<DceBaseModify>(kStartJob, [](sandbox::Context& ctx, const DceBaseModify&) {
                sandbox::Queue* q = ctx.player().queue(sandbox::QueueId::BaseBuild);
                q->bldType = sandbox::BuildingType::Farm;
                q->itemId = sandbox::BuildingType::Farm;
                q->updateTime = static_cast<int32_t>(ctx.now() + kJobSeconds);
                ctx.reply(DseBaseModify{});
            });
        };
        return o;
    }

    /// What the alliance windows send.
    void ask(int type, int32_t alliance = 0)
    {
        DceAllianceOpt request;
        request.set_type(type);
        // Stays 0 for requests that name no alliance, such as Overview.
        request.set_allianceid(alliance);
        net->SendMessage(kMessageId<DceAllianceOpt>, request);
    }

    /// The other player's request, answered; the pushes on the way are kept.
    DseAllianceOpt otherAsks(const DceAllianceOpt& request)
    {
        // Frames are read in order and the first DseAllianceOpt counts as the answer, so requests
        // must go out one at a time. Anything ahead of it is put aside for otherPushTypes.
        other->send(request);
        while (auto frame = other->next()) {
            if (frame->id == kMessageId<DseAllianceOpt>) {
                DseAllianceOpt reply;
                reply.ParseFromString(frame->body);
                return reply;
            }
            otherPushes.push_back(*frame);
        }
        // ASSERT macros need a void function; this one returns a reply, so the failure is recorded
        // and the caller goes on with an empty message.
        ADD_FAILURE() << "the other player's request was not answered";
        return {};
    }

    // The open flag decides the path a joiner takes: with false a join becomes an application,
    // with true it succeeds at once.
    DceAllianceOpt creation(const std::string& name, const std::string& tag, bool open)
    {
        DceAllianceOpt request;
        request.set_type(AllianceOp::Create);
        request.mutable_base()->set_name(name);
        request.mutable_base()->set_abbrname(tag);
        request.mutable_base()->set_recruit(open);
        return request;
    }

    /// The alliance pushes the other player has had, as their types.
    std::vector<int> otherPushTypes()
    {
        // Picks up late frames until 200 ms pass in silence, then adds them to those otherAsks
        // kept, so arrival order is preserved.
        while (auto frame = other->next(std::chrono::milliseconds(200))) {
            otherPushes.push_back(*frame);
        }
        std::vector<int> types;
        for (const auto& frame : otherPushes) {
            if (frame.id == kMessageId<DseAlliancePush>) {
                DseAlliancePush push;
                push.ParseFromString(frame.body);
                types.push_back(push.type());
            }
        }
        // Emptied so that a further call reports only what came since.
        otherPushes.clear();
        return types;
    }

    static PlayerDataInfo& player() { return WorldData::shared()->playerInfo; }

    // Declared ahead of the server, whose initializer calls options(); members are destroyed in
    // reverse, so the loop goes last.
    FrameLoop loop;
    sandbox::Server server{options()};
    NetManager* net = nullptr;
    std::string otherUid;
    std::unique_ptr<sandbox::test::WireClient> other;
    // Filled by otherAsks and otherPushTypes, and emptied by the latter.
    std::vector<sandbox::ServerFrame> otherPushes;
};

TEST_F(AllianceOnTheSandbox, TheGameAppliesToAClosedAllianceAndIsTakenInWhenTheFounderAccepts)
{
    const DseAllianceOpt founded = otherAsks(creation("Ravens", "RVN", false));
    ASSERT_EQ(founded.ret(), 0);
    const int32_t id = founded.selfaln().aln().id();
    // The protocol carries the alliance id as a number while the game's records hold it as text,
    // so both forms are needed.
    const std::string idText = std::to_string(id);

    ask(AllianceOp::Join, id);
    // Filing an application must not yet make the player a member, which the next check confirms.
    ASSERT_TRUE(loop.until([&] { return UnionManager::getInstance()->canUnionApplied(idText); }))
        << "the application is filed";
    EXPECT_FALSE(player().isInUnion());

    DceAllianceOpt accept;
    accept.set_type(AllianceOp::AcceptApplicant);
    accept.set_taruserid(player().uid);
    ASSERT_EQ(otherAsks(accept).ret(), 0);
    // The game has sent nothing since its application, so its id can change here only through what
    // the server pushes.
    ASSERT_TRUE(loop.until([&] { return player().getAllianceId() == idText; })) << "the join push";
    EXPECT_EQ(player().alliance.name, "Ravens");
    // An accepted applicant starts at rank 1; the founder in the next test holds rank 5.
    EXPECT_EQ(player().alliance.rank, 1);
    EXPECT_EQ(player().alliance.leaderUid, otherUid);

    ask(AllianceOp::Overview);
    ASSERT_TRUE(loop.until([&] { return !UnionManager::getInstance()->canUnionApplied(idText); }))
        << "the summary replaces the applications";
    EXPECT_EQ(player().alliance.curMember, 2);
    EXPECT_TRUE(server.unknownRequests().empty());
}

TEST_F(AllianceOnTheSandbox, TheGameFoundsAnAllianceThatTheOtherJoinsAndTheyHelpEachOther)
{
    // The creation window takes the new alliance in, as the creation reply leaves it to.
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // Registered before the request goes out so the reply's notice cannot be missed. The wait
    // below depends on it, since this handler is what writes the new alliance id into the player
    // record.
    bus->addObserver(
        this,
        [](engine::Ref* object) {
            player().alliance.updateUnionInfo(dynamic_cast<engine::Dictionary*>(object));
            player().setAllianceId(player().alliance.allianceId);
        },
        "CREATE_ALLIANCE_SUCCESS");
    net->SendMessage(kMessageId<DceAllianceOpt>, creation("Wolves", "WLF", true));
    ASSERT_TRUE(loop.until([&] { return player().isInUnion(); })) << "the creation";
    bus->removeObserver(this, "CREATE_ALLIANCE_SUCCESS");
    EXPECT_EQ(player().gold, kVeteranGold) << "the veteran's Keep is past the level from which founding is free";
    EXPECT_EQ(player().alliance.name, "Wolves");
    EXPECT_EQ(player().alliance.rank, 5);
    const int32_t id = std::stoi(player().alliance.allianceId);

    DceAllianceOpt join;
    join.set_type(AllianceOp::Join);
    join.set_allianceid(id);
    ASSERT_EQ(otherAsks(join).selfaln().aln().id(), id) << "an open alliance takes the player at once";
    ASSERT_TRUE(loop.until([&] { return player().alliance.curMember == 2; })) << "the change push";

    // The game asks for help on a running job, as the building's help button does.
    DceBaseModify start;
    start.set_type(kStartJob);
    net->SendMessage(kMessageId<DceBaseModify>, start);
    // Waits until the server has handled the start, so that the job is running there before help
    // is asked for it.
    ASSERT_TRUE(loop.until([&] { return server.count<DceBaseModify>(kStartJob) == 1; }));
    // The rule answers with an empty DseBaseModify, so the game's own record of the job is written
    // by hand, with the end the server holds. The reference lets the last wait see the change the
    // push makes.
    stackInfo& job = WorldData::shared()->queues[20000];
    job.qid = 20000;
    job.uuid = "20000";
    job.type = 0;
    job.key = "415000100";
    job.updateTime = static_cast<int32_t>(kServerNow + kJobSeconds);
    UnionManager::getInstance()->callForHelp(20000);
    ASSERT_TRUE(loop.until([&] { return server.count<DceBaseModify>(BaseOp::AskHelp) == 1; }));
    // The count above proves only that the request arrived; a few more frames let the game take in
    // what follows.
    loop.frames(5);
    // Compares the whole list, so a second help push or any other alliance push to this player
    // since login fails it too.
    EXPECT_EQ(otherPushTypes(), std::vector<int>{AlliancePushOp::HelpAsked});

    DceAllianceOpt helpAll;
    helpAll.set_type(AllianceOp::HelpAll);
    ASSERT_EQ(otherAsks(helpAll).ret(), 0);
    // One help takes 60 seconds off: 1'700'003'600 becomes 1'700'003'540.
    ASSERT_TRUE(loop.until([&] { return job.updateTime == kServerNow + kJobSeconds - 60; }))
        << "the help push moves the job's end";
    EXPECT_TRUE(server.unknownRequests().empty());
}

} // namespace
