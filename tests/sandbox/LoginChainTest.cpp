/*
 * Drives a sandbox server over its two ports: an HTTP login makes the player and yields the uid,
 * then a WireClient sends the authentication line with that uid to the game port and exchanges
 * framed protobuf messages. A reply carries its request's sequence number, while the pushes
 * checked here carry 0. Frames are taken in the order they arrive, so the tests read or drain what
 * a step produces before they check the next one. The server also records requests, those without
 * a rule in a list of their own, and several tests end by checking that record.
 */
#include "SandboxClient.h"

#include "DceBaseModify.pb.h"
#include "DceHeartbeat.pb.h"
#include "DceInit.pb.h"
#include "DceLogout.pb.h"
#include "DceVersion.pb.h"
#include "DseArmyList.pb.h"
#include "DseAuthState.pb.h"
#include "DseBagItemLst.pb.h"
#include "DseBuilding.pb.h"
#include "DseEquip.pb.h"
#include "DseExceptionPush.pb.h"
#include "DseHeartbeat.pb.h"
#include "DseInit.pb.h"
#include "DseLogout.pb.h"
#include "DsePower.pb.h"
#include "DseQueue.pb.h"
#include "DseUserData.pb.h"
#include "DseVersion.pb.h"
#include "DseVip.pb.h"
#include "RequestOperations.h"

#include <optional>
#include <set>

namespace sandbox::test {
namespace {

// A fixed clock, so that the server time in the snapshot can be compared exactly.
constexpr int64_t kNow = 1'700'000'000;

class LoginChain : public ::testing::Test {
protected:
    // The server is built with the fixture but starts only here, before a test body reads its
    // ports.
    void SetUp() override { server.start(); }

    // Called from the initializer of the server member, so it may only rely on members declared
    // above that one. The log callback keeps `this`, which ties the server to the fixture's
    // lifetime.
    Options options()
    {
        Options o;
        o.credential = kCredential;
        o.clock = [] { return kNow; };
        // The lock lets lines arrive from more than one thread, and the view is copied into a
        // string because its text need not outlive the call.
        o.log = [this](std::string_view line) {
            std::lock_guard lock(logMutex);
            logLines.emplace_back(line);
        };
        return o;
    }

    /// Runs the chain up to the snapshot and its pushes; returns the snapshot.
    DseInit signIn(WireClient& client, const std::string& uid)
    {
        client.auth(uid);
        EXPECT_TRUE(client.expect<DseAuthState>().pass());
        DceVersion version;
        version.set_type(VersionOp::LoginCheck);
        version.set_cltversion("1.0.0");
        client.send(version);
        // The reply is taken off the link before the next request goes out, which leaves the
        // snapshot as the frame to read next.
        client.expect<DseVersion>();
        client.send(DceInit{});
        return client.expect<DseInit>();
    }

    // Declared before the server: members are destroyed in reverse order, so the mutex and the
    // lines are still there for a log call made while the server shuts down.
    std::mutex logMutex;
    std::vector<std::string> logLines;
    Server server{options()};
};

TEST_F(LoginChain, RunsFromTheAuthenticationLineToTheSnapshotAndItsPushes)
{
    const auto record = signInOverHttp(server, "Aldric");
    EXPECT_EQ(record["server"], "127.0.0.1");
    EXPECT_EQ(record["port"], server.info().gamePort);
    EXPECT_EQ(record["name"], "Aldric");
    const std::string uid = record["uid"];

    WireClient client(server.info().gamePort);
    client.auth(uid);
    // Receives the sequence number of the frame just taken. The odd start value is no number that
    // this short exchange could produce.
    uint32_t index = 99;
    const auto auth = client.expect<DseAuthState>(&index);
    EXPECT_TRUE(auth.pass());
    EXPECT_TRUE(auth.IsInitialized()) << "all four required fields are set";

    DceVersion version;
    version.set_type(VersionOp::LoginCheck);
    version.set_cltversion("1.0.0");
    client.send(DceHeartbeat{}); // sequence 0, so that the version check's sequence is not 0
    client.expect<DseHeartbeat>();
    // Pushes carry 0 as well, so only a request with another number can show that the reply echoes
    // it.
    const uint32_t versionSeq = client.send(version);
    const auto versionReply = client.expect<DseVersion>(&index);
    EXPECT_EQ(index, versionSeq) << "a reply echoes its request's sequence number";
    EXPECT_EQ(versionReply.updatetype(), 0);
    EXPECT_TRUE(versionReply.xmlversioncode().empty()) << "no resource update is offered";

    const uint32_t initSeq = client.send(DceInit{});
    const auto snapshot = client.expect<DseInit>(&index);
    EXPECT_EQ(index, initSeq);
    EXPECT_EQ(snapshot.userid(), uid);
    EXPECT_EQ(snapshot.srvtime(), kNow);
    EXPECT_NE(snapshot.userworld().gridid(), 0) << "a city position";
    EXPECT_GT(snapshot.energy().maxenergy(), 0);
    EXPECT_GT(snapshot.expmax(), 0);
    // Keys are gathered first, so the order of the sets does not matter, further sets are allowed
    // and a missing one is named in the failure.
    std::set<std::string> sets;
    for (const auto& set : snapshot.datacfg()) {
        sets.insert(set.key());
    }
    for (const char* key : {"building_base", "cd_gold", "resource_cost", "world_march", "monster", "language",
                            "alliance_cost", "player_max", "mail", "march"}) {
        EXPECT_TRUE(sets.contains(key)) << key;
    }

    // What the snapshot does not hold comes right after it, in this order, as pushes.
    uint32_t pushIndex = 1;
    // The index starts at 1 so that the 0 checked below has to come from the frame itself.
    const auto resources = client.expect<DseUserData>(&pushIndex);
    EXPECT_EQ(pushIndex, 0u);
    // Must stop the test on failure, because the next line reads an entry by its index.
    ASSERT_EQ(resources.res_size(), kResourceCount);
    EXPECT_GT(resources.res(static_cast<int>(Resource::Gold)), 0);
    const auto queues = client.expect<DseQueue>();
    // Any slot may match, since the list can hold other queues too; an update time of 0 marks the
    // slot as idle.
    EXPECT_TRUE(std::any_of(queues.queue().begin(), queues.queue().end(), [](const ExQueue& q) {
        return q.id() == QueueId::BaseBuild && q.updatetm() == 0;
    })) << "the idle base build slot";
    const auto buildings = client.expect<DseBuilding>();
    EXPECT_TRUE(std::any_of(buildings.building().begin(), buildings.building().end(), [](const ExBuilding& b) {
        return b.id() == 400000000 && b.type() == BuildingType::Main && b.level() >= 1;
    }));
    client.expect<DseArmyList>();
    client.expect<DseBagItemLst>();
    client.expect<DseEquip>();
    // Pushes that the rules of other features add after these, among them the player's power and VIP state, which
    // the client learns from nothing else.
    std::optional<DsePower> power;
    // An empty optional means that the push did not come, which a default message full of zeros
    // could not tell.
    std::optional<DseVip> vip;
    // Ends once 300 ms pass without a frame. That also empties the link, so the exchanges below
    // see only their own answers.
    while (auto frame = client.next(std::chrono::milliseconds(300))) {
        EXPECT_EQ(frame->index, 0u);
        if (frame->id == kMessageId<DsePower>) {
            // A fresh message is made for each push, so if one comes twice the last one counts.
            ASSERT_TRUE(power.emplace().ParseFromString(frame->body));
        } else if (frame->id == kMessageId<DseVip>) {
            ASSERT_TRUE(vip.emplace().ParseFromString(frame->body));
        }
    }
    ASSERT_TRUE(power.has_value());
    // The same total has to appear in the push and in the snapshot, and on the next line it has to
    // equal the sum of its six parts.
    EXPECT_EQ(power->power(), snapshot.lord().totalpower());
    EXPECT_EQ(power->power(), power->playerpower() + power->armypower() + power->trappower() + power->buildingpower() +
                                  power->sciencepower() + power->equippower());
    ASSERT_TRUE(vip.has_value());
    EXPECT_EQ(vip->type(), 0);
    EXPECT_EQ(vip->score(), snapshot.vip().score());

    // The report after a resource update gets no answer: the next frame answers the heartbeat behind it.
    version.set_type(VersionOp::AfterUpdate);
    client.send(version);
    const uint32_t beatSeq = client.send(DceHeartbeat{});
    client.expect<DseHeartbeat>(&index);
    EXPECT_EQ(index, beatSeq);

    const uint32_t logoutSeq = client.send(DceLogout{});
    client.expect<DseLogout>(&index);
    EXPECT_EQ(index, logoutSeq);

    EXPECT_TRUE(server.unknownRequests().empty());
    // Two version requests were sent, but the count is by operation type, so the login check is
    // left out and 1 remains.
    EXPECT_EQ(server.count<DceVersion>(VersionOp::AfterUpdate), 1u);
}

TEST_F(LoginChain, RefusesAnAuthenticationLineItCannotVouchFor)
{
    const std::string uid = signInOverHttp(server, "Brenna")["uid"];
    struct Case {
        const char* what;
        std::string line;
    };
    // An accepted line has the form "a", uid, credential, joined by commas. The first three cases
    // spoil or drop one part, the last two have no such form at all.
    const Case cases[] = {
        {"the wrong credential", "a," + uid + ",1111111111111"},
        {"a player it never made", std::string("a,999,") + kCredential},
        {"no credential", "a," + uid},
        {"not an authentication line", "hello"},
        {"nothing at all", ""},
    };
    for (const Case& c : cases) {
        // A new link for each case, because a refused one gives no more answers.
        WireClient client(server.info().gamePort);
        client.sendRaw(encodeAuthLine(c.line));
        const auto state = client.expect<DseAuthState>();
        EXPECT_FALSE(state.pass()) << c.what;
        EXPECT_EQ(state.type(), 1) << c.what;
        // Requests on a refused link are not answered.
        client.send(DceInit{});
        EXPECT_FALSE(client.next(std::chrono::milliseconds(200))) << c.what;
    }
    // Five snapshot requests were sent, one for each case, and none was counted: a refused link's
    // requests do not reach the record either.
    EXPECT_EQ(server.count<DceInit>(), 0u);
}

TEST_F(LoginChain, GivesTheSamePlayerBackToTheSameAccount)
{
    const auto first = signInOverHttp(server, "Cedric");
    const auto again = signInOverHttp(server, "Cedric");
    const auto other = signInOverHttp(server, "Dagna");
    EXPECT_EQ(first["uid"], again["uid"]);
    EXPECT_NE(first["uid"], other["uid"]);

    httplib::Client http(server.httpUrl());
    auto res = http.Post("/mix/login", "gameid=1", "application/x-www-form-urlencoded");
    // A failed HTTP call gives an empty result, so this has to stop the test before the body is
    // read.
    ASSERT_TRUE(res);
    // The default of 0 makes a reply without a code fail the check instead of passing as a
    // refusal.
    EXPECT_NE(nlohmann::json::parse(res->body).value("code", 0), 0) << "no account id: refused";
}

TEST_F(LoginChain, ServesTheConfigurationWithItsOwnWebRoot)
{
    httplib::Client http(server.httpUrl());
    auto res = http.Post("/version", "gameid=1&bundle=1.0.0&subPackage=1&deviceId=x&deviceType=linux",
                         "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    const auto reply = nlohmann::json::parse(res->body);
    EXPECT_EQ(reply["content"]["url"], server.httpUrl());
    EXPECT_FALSE(reply["content"]["cdns"].empty());

    EXPECT_EQ(http.Post("/mix/account/nothing", "", "text/plain")->status, 404);
    // The 404 path lands in the same list as game requests without a rule. Exactly one entry also
    // shows that the version request before it was known, and makes the index below valid.
    ASSERT_EQ(server.unknownRequests().size(), 1u);
    EXPECT_NE(server.unknownRequests()[0].find("/mix/account/nothing"), std::string::npos);
}

TEST_F(LoginChain, ServesSeveralPlayersAtOnce)
{
    const std::string a = signInOverHttp(server, "Edda")["uid"];
    const std::string b = signInOverHttp(server, "Fulk")["uid"];
    WireClient first(server.info().gamePort);
    WireClient second(server.info().gamePort);
    first.auth(a);
    second.auth(b);
    EXPECT_TRUE(first.expect<DseAuthState>().pass());
    EXPECT_TRUE(second.expect<DseAuthState>().pass());
    // The snapshots are asked for in the reverse order of the sign-ins, so a server that matched
    // links to players by order of arrival would return the wrong uid.
    second.send(DceInit{});
    first.send(DceInit{});
    EXPECT_EQ(first.expect<DseInit>().userid(), a);
    EXPECT_EQ(second.expect<DseInit>().userid(), b);
    EXPECT_NE(server.last<DceInit>().has_value(), false);
}

TEST_F(LoginChain, TellsAnEarlierLinkOfThePlayerThatItWasTakenOver)
{
    const std::string uid = signInOverHttp(server, "Gerda")["uid"];
    WireClient first(server.info().gamePort);
    first.auth(uid);
    EXPECT_TRUE(first.expect<DseAuthState>().pass());
    // Opened only after the first link has passed, so it is clear which of the two is the earlier
    // one.
    WireClient second(server.info().gamePort);
    second.auth(uid);
    EXPECT_TRUE(second.expect<DseAuthState>().pass());
    // The push has to be read before the close is checked: the old link is told the reason first
    // and closed afterwards.
    EXPECT_EQ(first.expect<DseExceptionPush>().type(), 1);
    EXPECT_TRUE(first.closedByPeer());
}

TEST_F(LoginChain, LogsARequestItHasNoRuleFor)
{
    const std::string uid = signInOverHttp(server, "Hilde")["uid"];
    WireClient client(server.info().gamePort);
    // The snapshot is not needed here, and the pushes behind it stay unread on the link.
    signIn(client, uid);
    // An operation type that no feature has.
    constexpr int32_t kNoSuchOperation = 999;
    DceBaseModify modify;
    modify.set_type(kNoSuchOperation);
    client.send(modify);
    // Sending does not wait for the server, so this waits until the request is recorded; the next
    // line dereferences the record.
    ASSERT_TRUE(server.waitFor<DceBaseModify>(kPatience));
    EXPECT_EQ(server.last<DceBaseModify>(kNoSuchOperation)->type(), kNoSuchOperation);
    // The heartbeat behind it is answered: the link goes on.
    client.send(DceHeartbeat{});
    // Skips the login pushes still waiting on the link until the heartbeat's answer turns up.
    while (auto frame = client.next()) {
        if (frame->id == kMessageId<DseHeartbeat>) {
            break;
        }
    }
    const auto unknown = server.unknownRequests();
    ASSERT_EQ(unknown.size(), 1u);
    // An entry names the message id, the message name and the operation type, enough to find the
    // rule that is wanting.
    EXPECT_NE(unknown[0].find("1030 (DceBaseModify) type"), std::string::npos) << unknown[0];
}

} // namespace
} // namespace sandbox::test
