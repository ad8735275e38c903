// What a test may make the sandbox do: refuse, stall, drop the link, push any message.

#include "SandboxClient.h"

#include "DceBaseModify.pb.h"
#include "DceHeartbeat.pb.h"
#include "DseAuthState.pb.h"
#include "DseBaseModify.pb.h"
#include "DseExceptionPush.pb.h"
#include "DseHeartbeat.pb.h"
#include "RequestOperations.h"

namespace sandbox::test {
namespace {

// Uses the server's test controls from one signed-in link and checks what the client sees of each.
// SetUp adds a small rule that answers an upgrade request with ret 0, so that a forced refusal can
// be told from the normal answer. Replies are matched to requests by index: send() returns the one
// it used and expect() fills in the one that came back. The one-time refusals are set before the
// request or sign-in they are meant for, and a second attempt shows that they are spent.
class Control : public ::testing::Test {
protected:
    void SetUp() override
    {
        Options o;
        o.credential = kCredential;
        o.log = [](std::string_view) {};
        // A stand-in rule, so that a refusal has a reply to take the place of.
        o.moreRules = [](Rules& rules) {
            // Names the reply that belongs to the request, which gives a refusal a message type to
            // answer with.
            rules.replyType<DceBaseModify, DseBaseModify>();
            rules.instead<DceBaseModify>(BaseOp::UpgradeAtOnce, [](Context& ctx, const DceBaseModify& req) {
                DseBaseModify reply;
                reply.set_type(req.type());
                reply.set_ret(0);
                ctx.reply(reply);
            });
        };
        server = std::make_unique<Server>(std::move(o));
        server->start();
        uid = signInOverHttp(*server, "Ilse")["uid"];
        client = std::make_unique<WireClient>(server->info().gamePort);
        client->auth(uid);
        ASSERT_TRUE(client->expect<DseAuthState>().pass());
    }

    std::unique_ptr<Server> server;
    std::string uid;
    std::unique_ptr<WireClient> client;
};

TEST_F(Control, RefusesTheNextRequestWithTheCodeAskedFor)
{
    DceBaseModify modify;
    modify.set_type(BaseOp::UpgradeAtOnce);
    server->refuse<DceBaseModify>(7, BaseOp::UpgradeAtOnce);

    uint32_t index = 0;
    const uint32_t first = client->send(modify);
    auto refused = client->expect<DseBaseModify>(&index);
    EXPECT_EQ(index, first);
    EXPECT_EQ(refused.ret(), 7);
    EXPECT_EQ(refused.type(), BaseOp::UpgradeAtOnce);

    const uint32_t second = client->send(modify);
    auto answered = client->expect<DseBaseModify>(&index);
    EXPECT_EQ(index, second);
    EXPECT_EQ(answered.ret(), 0) << "a refusal is used up";
    // The refused request is counted as well.
    EXPECT_EQ(server->count<DceBaseModify>(), 2u);
}

TEST_F(Control, StallsUntilResumedAndThenAnswersWhatWaited)
{
    server->stall();
    const uint32_t first = client->send(DceHeartbeat{});
    const uint32_t second = client->send(DceHeartbeat{});
    EXPECT_FALSE(client->next(std::chrono::milliseconds(300))) << "nothing is answered while stalled";
    server->resume();
    // Sent after the resume, to show that a new request doesn't overtake the two that were
    // waiting.
    const uint32_t third = client->send(DceHeartbeat{});
    for (uint32_t expected : {first, second, third}) {
        uint32_t index = 0;
        client->expect<DseHeartbeat>(&index);
        EXPECT_EQ(index, expected) << "answered in the order asked";
    }
}

TEST_F(Control, DropsEveryLinkAndTakesNewOnes)
{
    server->dropLinks();
    EXPECT_TRUE(client->closedByPeer());
    // The same uid signs in again, so dropping the links costs the player only his connection.
    WireClient again(server->info().gamePort);
    again.auth(uid);
    EXPECT_TRUE(again.expect<DseAuthState>().pass());
}

TEST_F(Control, PushesAnyMessageToSignedInLinks)
{
    // Connected but never authenticated, which is what the last check relies on.
    WireClient unsigned_(server->info().gamePort);
    DseExceptionPush notice;
    notice.set_type(2);
    server->push(notice);
    // Starts at 9 so that the 0 checked below must have come from the frame. A push answers no
    // request and carries index 0.
    uint32_t index = 9;
    EXPECT_EQ(client->expect<DseExceptionPush>(&index).type(), 2);
    EXPECT_EQ(index, 0u);
    EXPECT_FALSE(unsigned_.next(std::chrono::milliseconds(200))) << "a link that has not signed in gets nothing";
}

TEST_F(Control, RefusesTheNextSignInAsAsked)
{
    server->refuseNextSignIn(2, 30, "QmFycmVk");
    WireClient other(server->info().gamePort);
    other.auth(uid);
    const auto state = other.expect<DseAuthState>();
    EXPECT_FALSE(state.pass());
    EXPECT_EQ(state.type(), 2);
    EXPECT_EQ(state.leftmin(), 30);
    // The reason arrives exactly as it was given, with no change on the way.
    EXPECT_EQ(state.reason(), "QmFycmVk");
    WireClient later(server->info().gamePort);
    later.auth(uid);
    EXPECT_TRUE(later.expect<DseAuthState>().pass()) << "only the next one";
}

} // namespace
} // namespace sandbox::test
