// A queue speed-up against the sandbox over real sockets: the client's queue manager asks, the city-operation reply
// comes back through the dispatcher, and client and server agree on the gold and the job afterwards.
#include "../net/NetTestSupport.h"

#include "controller/city/QueueNewManager.h"
#include "model/WorldData.h"
#include "net/NetLinks.h"
#include "sandbox/Rules.h"
#include "sandbox/Server.h"
#include "sandbox/Starts.h"

#include "DceBaseModify.pb.h"
#include "DceInit.pb.h"
#include "DseBaseModify.pb.h"
#include "DseHeartbeat.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "../../sandbox/SandboxClient.h"
#include <nlohmann/json.hpp>

#include <atomic>

namespace {

using nettest::FrameLoop;

constexpr int64_t kServerNow = 1'700'000'000;
/// Request types of this test alone: one starts an hour's upgrade in the base build slot, one reports the state.
constexpr int kStartJob = 99;
constexpr int kReport = 98;
constexpr int kJobSeconds = 3600;
constexpr int kVeteranGold = 10'000;
/// A message id that neither side uses, for a marker pushed behind the login's pushes.
constexpr uint16_t kMarkerId = 9999;
bool g_markerSeen = false;

class CityRepliesOnTheSandbox : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.start();
        net = NetManager::getInstance();
        WorldData::clearData();
        const auto record = sandbox::test::signInOverHttp(server, "Rowena");
        ASSERT_TRUE(record.is_object());
        net->SetUerLoginIdStr(record["uid"].get<std::string>());
        net->StartConnect(record["server"].get<std::string>(), std::to_string(record["port"].get<int>()));
        ASSERT_TRUE(loop.until([&] { return WorldData::shared()->playerInfo.gold == kVeteranGold; }))
            << "the resource push after the snapshot";
        // The queue list follows it and fills the queue map; a job written before would be overwritten. A marker
        // pushed now arrives after every push of the login.
        net->RegisterHandle(kMarkerId, [](int, int, unsigned int, std::string&) { g_markerSeen = true; });
        g_markerSeen = false;
        server.pushRaw(kMarkerId, 0, DseHeartbeat{}, record["uid"].get<std::string>());
        ASSERT_TRUE(loop.until([] { return g_markerSeen; })) << "the pushes after the snapshot";
    }
    void TearDown() override
    {
        net->CloseConnect();
        QueueNewManager::purgeData();
        WorldData::clearData();
    }

    sandbox::Options options()
    {
        sandbox::Options o;
        o.credential = std::string(netlinks::credential());
        o.start = sandbox::Start::Veteran;
        o.clock = [] { return kServerNow; };
        o.log = [](std::string_view) {};
        o.moreRules = [this](sandbox::Rules& rules) {
            rules.on<DceBaseModify>(kStartJob, [](sandbox::Context& ctx, const DceBaseModify&) {
                sandbox::Queue* q = ctx.player().queue(sandbox::QueueId::BaseBuild);
                q->bldType = sandbox::BuildingType::Farm;
                q->bldPos = 100;
                q->itemId = sandbox::BuildingType::Farm;
                q->updateTime = static_cast<int32_t>(ctx.now() + kJobSeconds);
                ctx.player().building(sandbox::BuildingType::Farm * 1000 + 100)->updateTime = q->updateTime;
                ctx.reply(DseBaseModify{});
            });
            rules.on<DceBaseModify>(kReport, [this](sandbox::Context& ctx, const DceBaseModify&) {
                serverGold = ctx.player().resource(sandbox::Resource::Gold);
                serverJobEnd = ctx.player().queue(sandbox::QueueId::BaseBuild)->updateTime;
                reported = true;
                ctx.reply(DseBaseModify{});
            });
        };
        return o;
    }

    void ask(int type)
    {
        DceBaseModify request;
        request.set_type(type);
        net->SendMessage(kMessageId<DceBaseModify>, request);
    }

    FrameLoop loop;
    std::atomic<int64_t> serverGold{0};
    std::atomic<int32_t> serverJobEnd{0};
    std::atomic<bool> reported{false};
    sandbox::Server server{options()};
    NetManager* net = nullptr;
};

TEST_F(CityRepliesOnTheSandbox, AGoldSpeedUpEndsTheJobOnBothSidesForTheSameGold)
{
    ask(kStartJob);
    ASSERT_TRUE(loop.until([&] { return server.count<DceBaseModify>(kStartJob) == 1; }));
    // The queue as the login intake would hold it.
    WorldData* world = WorldData::shared();
    stackInfo& job = world->queues[20000];
    job.qid = 20000;
    job.type = kQueueBuilding;
    job.uuid = "20000";
    job.key = "415000100";
    job.updateTime = static_cast<int32_t>(kServerNow + kJobSeconds);

    QueueNewManager::getInstance()->startCCDQueList(20000, "", false, 60, "", 0, true);
    ASSERT_TRUE(loop.until([&] { return world->queues[20000].key.empty(); })) << "the reply finished the job";
    EXPECT_EQ(server.last<DceBaseModify>(BaseOp::SpeedUpWithGold)->queueid(), 20000);

    ask(kReport);
    ASSERT_TRUE(loop.until([&] { return reported.load(); }));
    EXPECT_LT(serverGold.load(), kVeteranGold) << "the server charged the time";
    EXPECT_EQ(world->playerInfo.gold, serverGold.load()) << "the client shows the server's gold";
    // Ended now, or already finished by the sandbox's tick (which clears it).
    EXPECT_LE(serverJobEnd.load(), kServerNow) << "the server's job has ended";
    EXPECT_EQ(world->queues[20000].updateTime, 0);
    EXPECT_TRUE(server.unknownRequests().empty());
}

TEST_F(CityRepliesOnTheSandbox, ARefusedSpeedUpLeavesTheJobRunning)
{
    WorldData* world = WorldData::shared();
    stackInfo& job = world->queues[20000];
    job.qid = 20000;
    job.type = kQueueBuilding;
    job.uuid = "20000";
    job.key = "415000100";
    job.updateTime = static_cast<int32_t>(kServerNow + kJobSeconds);
    // The sandbox's slot runs nothing, so it refuses.
    QueueNewManager::getInstance()->startCCDQueList(20000, "", false, 60, "", 0, true);
    ask(kReport);
    ASSERT_TRUE(loop.until([&] { return reported.load(); }));
    loop.frames(3);
    EXPECT_EQ(world->queues[20000].key, "415000100");
    EXPECT_EQ(world->playerInfo.gold, kVeteranGold);
    EXPECT_EQ(serverGold.load(), kVeteranGold);
}

} // namespace
