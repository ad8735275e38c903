// The settings on the wire: every start's push switches in the snapshot, a flip stored for the next login and a
// kind the game does not know refused, and the server list naming the sandbox itself and the latest character.
#include "SandboxRulesFixture.h"

#include "DcePlayerModify.pb.h"
#include "DsePlayerModify.pb.h"
#include "RequestOperations.h"

#include <map>

namespace sandbox::test {
namespace {

// Switches are flipped over the wire by the fixture's player on its open link, and the result is
// read from the snapshot of a later login on a new link. The server list is asked for over HTTP
// and compared with the running server's own host, port and players.
class SettingRules : public SandboxRulesTest {
protected:
    void SetUp() override
    {
        makeContent("sandbox-setting");
        startServer(Start::New);
        uid = enterAs("Rowan");
    }

    // Takes the next frame as the answer, so no unread frame may be waiting on the link; enterAs
    // has drained the pushes after the login.
    DsePlayerModify flip(int32_t kind, int32_t value)
    {
        DcePlayerModify request;
        request.set_type(PlayerOp::PushSwitch);
        request.mutable_pushsetting()->set_id(kind);
        request.mutable_pushsetting()->set_val(value);
        client->send(request);
        return client->expect<DsePlayerModify>();
    }

    // A map makes the order of the switches irrelevant, and comparing whole maps also catches a
    // switch that should not be there.
    static std::map<int32_t, int32_t> switches(const DseInit& snapshot)
    {
        std::map<int32_t, int32_t> out;
        for (const ExSetting& setting : snapshot.pushsetting()) {
            out[setting.id()] = setting.val();
        }
        return out;
    }

    std::string uid;
};

TEST_F(SettingRules, ANewPlayersSwitchesAreOnAndAFlipLastsToTheNextLogin)
{
    // A second account, because enterAs drops the snapshot of the fixture's own player.
    const std::string other = signInOverHttp(*server, "Ysolde")["uid"];
    WireClient fresh(server->info().gamePort);
    EXPECT_EQ(switches(fresh.enter(other)), (std::map<int32_t, int32_t>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));

    const DsePlayerModify off = flip(2, 0);
    EXPECT_EQ(off.type(), PlayerOp::PushSwitch);
    EXPECT_EQ(off.ret(), 0);
    // Kind 9 is not among the four a new player starts with, so the flip adds an entry. The value
    // 7 is accepted but comes back as 1 in the last check.
    EXPECT_EQ(flip(9, 7).ret(), 0);
    EXPECT_NE(flip(11, 1).ret(), 0) << "a kind the game does not know";
    EXPECT_NE(flip(0, 1).ret(), 0);

    WireClient later(server->info().gamePort);
    // Kind 2 is off and 9 is new, while the refused kinds 11 and 0 have left no entry.
    EXPECT_EQ(switches(later.enter(uid)), (std::map<int32_t, int32_t>{{1, 1}, {2, 0}, {3, 1}, {4, 1}, {9, 1}}));
}

TEST_F(SettingRules, TheServerListNamesTheSandboxsOwnHostAndGamePortAndTheLatestSignedInCharacter)
{
    httplib::Client http(server->httpUrl());
    http.set_read_timeout(kPatience);
    const auto serverList = [&] {
        auto res = http.Post("/serverList", "", "application/x-www-form-urlencoded");
        EXPECT_TRUE(res && res->status == 200);
        // EXPECT_TRUE does not stop the lambda, so a missing reply yields an empty array instead
        // of a null dereference, and the size check below ends the test.
        return res ? nlohmann::json::parse(res->body)["serverList"] : nlohmann::json::array();
    };
    const auto list = serverList();
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list[0]["ip"], server->info().host);
    EXPECT_EQ(list[0]["port"], std::to_string(server->info().gamePort));
    EXPECT_EQ(list[0]["gameUid"], uid);
    EXPECT_EQ(list[0]["gameUserName"], "Rowan");
    EXPECT_EQ(list[0]["gameUserLevel"], "1");
    // Numbers have to travel as text too, which is why the port and the level are compared as
    // strings above.
    for (const auto& [member, value] : list[0].items()) {
        EXPECT_TRUE(value.is_string()) << member;
    }

    const std::string other = signInOverHttp(*server, "Ysolde")["uid"];
    WireClient second(server->info().gamePort);
    second.enter(other);
    EXPECT_EQ(serverList()[0]["gameUid"], other);
}

} // namespace
} // namespace sandbox::test
