// Activity awards that the sandbox offers a player reach the pending list through the login snapshot, in order; the
// award on show is the one claimed, and the next login replaces the list rather than adding it again.
#include "../net/NetTestSupport.h"

#include "controller/event/GCMAwardController.h"
#include "model/WorldData.h"
#include "net/NetLinks.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"
#include "sandbox/rules/PushedAwards.h"

#include "../../sandbox/SandboxClient.h"
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using nettest::FrameLoop;

// The server's clock returns this one value on each call, so what the server dates does not depend
// on when the test runs.
constexpr int64_t kServerNow = 1'700'000'000;

// SetUp only signs in over HTTP and keeps the record; it opens no game connection. A test can
// therefore place its awards with offer() first and then call logIn(), whose snapshot carries
// them.
class PushedAwardsOnTheSandbox : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The controller is a singleton and outlives the fixture, so awards left by an earlier
        // test would otherwise show up in this one's list.
        GCMAwardController::getInstance()->pendingAwards.clear();
        server.start();
        net = NetManager::getInstance();
        record = sandbox::test::signInOverHttp(server, "Rowena");
        ASSERT_TRUE(record.is_object());
    }
    void TearDown() override
    {
        net->CloseConnect();
        GCMAwardController::getInstance()->pendingAwards.clear();
        WorldData::clearData();
    }

    // Writes straight into the server's world, in the order given, for the player that SetUp
    // signed in. The ASSERT inside the lambda leaves only the lambda: with no such player the
    // failure is recorded, nothing is offered and the test body goes on.
    void offer(const std::vector<sandbox::awards::PushedAward>& awards)
    {
        server.withWorld([&](sandbox::World& world) {
            sandbox::Player* player = world.player(record["uid"].get<std::string>());
            ASSERT_NE(player, nullptr);
            for (const sandbox::awards::PushedAward& award : awards) {
                sandbox::awards::offer(*player, award);
            }
        });
    }
    /// A login of its own, through the intake.
    void logIn()
    {
        // Closing the old connection and dropping WorldData come before the new login, so that the
        // isInitFinished awaited below belongs to this login. The pending awards are deliberately
        // not cleared here, because both tests check what a login does to them.
        net->CloseConnect();
        WorldData::clearData();
        net->SetUerLoginIdStr(record["uid"].get<std::string>());
        net->StartConnect(record["server"].get<std::string>(), std::to_string(record["port"].get<int>()));
        ASSERT_TRUE(loop.until([] { return WorldData::shared()->isInitFinished; })) << "the login intake";
    }
    static std::vector<std::string> pendingIds()
    {
        std::vector<std::string> ids;
        for (const RewardDataInfo& award : GCMAwardController::getInstance()->pendingAwards) {
            ids.push_back(award.actId);
        }
        return ids;
    }

    // Static because the member initializer of server calls it while the fixture is still being
    // built.
    static sandbox::Options options()
    {
        sandbox::Options o;
        o.credential = std::string(netlinks::credential());
        o.clock = [] { return kServerNow; };
        o.log = [](std::string_view) {};
        return o;
    }

    FrameLoop loop;
    sandbox::Server server{options()};
    NetManager* net = nullptr;
    nlohmann::json record;
};

TEST_F(PushedAwardsOnTheSandbox, TheLoginBringsTheAwardsAndAClaimTakesTheOneOnShow)
{
    offer({{"710001", "Harvest Festival", "Thank you for joining the festival.", "1,200001,2"},
           {"710002", "Tourney", "Your knights rode well.", "5,0,100"},
           {"710003", "Winter Fair", "", ""}});
    logIn();
    ASSERT_EQ(pendingIds(), (std::vector<std::string>{"710001", "710002", "710003"}));
    // A reference into the list, not a copy, so its fields are read before the claim below changes
    // the list.
    const RewardDataInfo& first = GCMAwardController::getInstance()->pendingAwards.front();
    EXPECT_EQ(first.title, "Harvest Festival");
    EXPECT_EQ(first.contents, "Thank you for joining the festival.");
    EXPECT_EQ(first.reward, "1,200001,2");

    // The window shows the second award: that one goes.
    EXPECT_TRUE(GCMAwardController::getInstance()->sendAwarRequest("710002"));
    // No wait stands between the claim and this check, so the entry has to leave the list within
    // the call itself and not on a later reply.
    EXPECT_EQ(pendingIds(), (std::vector<std::string>{"710001", "710003"}));

    // The next login lists them all again, in place of what was pending.
    logIn();
    // 710002 is back in second place. Appending the snapshot to the two awards left pending would
    // give five entries instead of three.
    EXPECT_EQ(pendingIds(), (std::vector<std::string>{"710001", "710002", "710003"}));
}

TEST_F(PushedAwardsOnTheSandbox, ALoginWithoutAwardsKeepsThePendingOnes)
{
    logIn();
    EXPECT_TRUE(pendingIds().empty());
    // This entry exists on the client only, so it can still be there after the second login only
    // if a snapshot without awards leaves the list untouched.
    GCMAwardController::getInstance()->pendingAwards.emplace_back().actId = "left over";
    logIn();
    EXPECT_EQ(pendingIds(), std::vector<std::string>{"left over"});
}

} // namespace
