// The troop reward on the wire: a reward marches, arrives on the sandbox's clock, is collected and the next one
// waits; and the kingdom list.
#include "SandboxClient.h"

#include "DceRegionLst.pb.h"
#include "DceTroopsReward.pb.h"
#include "DseAuthState.pb.h"
#include "DseRegionLst.pb.h"
#include "DseTroopsReward.pb.h"

#include <atomic>
#include <filesystem>
#include <fstream>

namespace sandbox::test {
namespace {

namespace fs = std::filesystem;

// Runs a server on a table of two rewards and a clock the test sets, with one player signed in.
class TroopReward : public ::testing::Test {
protected:
    void SetUp() override
    {
        content = fs::temp_directory_path() / fmt::format("rv-sandbox-reward-{}", ::getpid());
        fs::create_directories(content / "xmlData");
        // The temporary stream closes at the end of this statement, so the table is on disk before
        // the server starts. The rows differ on purpose in attribute and separator: soldier with a
        // semicolon, reward with a comma.
        std::ofstream(content / "xmlData" / "troopsReward.xml")
            << R"(<Group name="troopsReward"><row id="650001" soldier="107000;10"/>)"
               R"(<row id="650002" reward="107100,5"/></Group>)";
        Options o;
        o.credential = kCredential;
        o.contentDir = content;
        // The server calls this while it runs and the test changes the value meanwhile, which is
        // why now is atomic.
        o.clock = [this] { return now.load(); };
        o.log = [](std::string_view) {};
        server = std::make_unique<Server>(std::move(o));
        server->start();
        client = std::make_unique<WireClient>(server->info().gamePort);
        client->auth(signInOverHttp(*server, "Rolf")["uid"]);
        ASSERT_TRUE(client->expect<DseAuthState>().pass());
        // Takes what follows the sign-in until 200 ms pass without a message, so the first ask
        // does not meet an older one.
        while (client->next(std::chrono::milliseconds(200))) {
        }
    }
    // The client goes before the server it is connected to, and the server before the directory it
    // was given.
    void TearDown() override
    {
        client.reset();
        server.reset();
        fs::remove_all(content);
    }

    // Type 0 asks how the reward stands and type 1 collects it; both are answered with the same
    // message.
    DseTroopsReward ask(int type)
    {
        DceTroopsReward request;
        request.set_type(type);
        client->send(request);
        return client->expect<DseTroopsReward>();
    }

    static constexpr int64_t kStart = 1'700'000'000;
    std::atomic<int64_t> now{kStart};
    fs::path content;
    std::unique_ptr<Server> server;
    std::unique_ptr<WireClient> client;
};

// Follows the state through 1 on the march, 2 arrived and 0 waiting for the next one, each step
// brought about by setting the clock to the time the last reply named.
TEST_F(TroopReward, ARewardMarchesArrivesAndIsCollected)
{
    DseTroopsReward marching = ask(0);
    EXPECT_EQ(marching.index(), 650001);
    EXPECT_EQ(marching.state(), 1);
    EXPECT_GT(marching.time(), kStart);

    // An early collection is refused and leaves the march as it was.
    DseTroopsReward early = ask(1);
    EXPECT_NE(early.ret(), 0) << "not there yet";
    EXPECT_EQ(early.state(), 1);

    now = marching.time();
    EXPECT_EQ(ask(0).state(), 2);
    DseTroopsReward collected = ask(1);
    EXPECT_EQ(collected.ret(), 0);
    EXPECT_EQ(collected.index(), 650002) << "the next reward";
    EXPECT_EQ(collected.state(), 0);
    EXPECT_GT(collected.time(), now.load());

    now = collected.time();
    EXPECT_EQ(ask(0).state(), 1) << "the waiting reward sets out";
    // An hour is more than the second march needs. The collection comes with no status request in
    // between, so arrival must not depend on one.
    now = now + 3600;
    ASSERT_EQ(ask(1).ret(), 0);
    const DseTroopsReward done = ask(0);
    // With both rows granted, index, state and time are all zero.
    EXPECT_EQ(done.index(), 0) << "every reward granted";
    EXPECT_EQ(done.state(), 0);
    EXPECT_EQ(done.time(), 0);
    EXPECT_TRUE(server->unknownRequests().empty());
}

TEST_F(TroopReward, TheKingdomListHoldsThePlayersOwnKingdom)
{
    client->send(DceRegionLst{});
    const DseRegionLst kingdoms = client->expect<DseRegionLst>();
    ASSERT_GE(kingdoms.region_size(), 2);
    EXPECT_EQ(kingdoms.region(0).regionid(), 1);
    EXPECT_FALSE(kingdoms.region(0).regionname().empty());
}

} // namespace
} // namespace sandbox::test
