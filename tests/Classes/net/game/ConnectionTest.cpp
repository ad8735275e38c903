// The connection against the sandbox over real sockets, in stepped time.
#include "../../Ext/ContentFixture.h"
#include "../NetTestSupport.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "net/NetNotices.h"
#include "receive/AuthReceive.h"
#include "view/popup/YesNoPanel.h"

#include "sandbox/Server.h"

#include "DceHeartbeat.pb.h"
#include "DceInit.pb.h"
#include "DcePlayerModify.pb.h"
#include "DceVersion.pb.h"
#include "DseAuthState.pb.h"
#include "MessageTable.h"

#include "engine/base/Base64.h"
#include "engine/base/String.h"

#include "../../../sandbox/SandboxClient.h"
#include <nlohmann/json.hpp>

#include <map>

namespace {

using nettest::FrameLoop;

constexpr int64_t kServerNow = 1'700'000'000;

class SandboxConnection : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.start();
        net = NetManager::getInstance();
        RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
            this,
            [this](engine::Ref* object) {
                const auto* text = dynamic_cast<engine::String*>(object);
                lostPanels.push_back(text ? text->getString() : "<no text>");
            },
            notice::kConnectionLost);
    }
    void TearDown() override
    {
        RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this,
                                                                                           notice::kConnectionLost);
        net->CloseConnect();
    }

    static sandbox::Options options()
    {
        sandbox::Options o;
        o.credential = std::string(netlinks::credential());
        o.clock = [] { return kServerNow; };
        o.log = [](std::string_view) {};
        return o;
    }

    /// Signs an account in over HTTP and connects to the game server it names, up to the login snapshot.
    void login(const std::string& openId = "Aldric")
    {
        connect(openId);
        ASSERT_TRUE(loop.until([&] { return server.count<DceInit>() >= 1; }));
    }

    /// Signs an account in over HTTP and starts connecting to the game server it names.
    void connect(const std::string& openId)
    {
        const auto record = sandbox::test::signInOverHttp(server, openId);
        ASSERT_TRUE(record.is_object());
        net->SetUerLoginIdStr(record["uid"].get<std::string>());
        net->StartConnect(record["server"].get<std::string>(), std::to_string(record["port"].get<int>()));
    }

    /// The requests the sandbox received of one id, in order.
    std::vector<sandbox::ReceivedRequest> requestsOf(uint16_t id) const
    {
        std::vector<sandbox::ReceivedRequest> found;
        for (const auto& request : server.requests()) {
            if (request.id == id) {
                found.push_back(request);
            }
        }
        return found;
    }

    FrameLoop loop;
    sandbox::Server server{options()};
    NetManager* net = nullptr;
    std::vector<std::string> lostPanels;
};

TEST_F(SandboxConnection, TheLoginChainAsksForTheVersionThenTheSnapshot)
{
    login();
    const auto requests = server.requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].id, kMessageId<DceVersion>);
    EXPECT_EQ(requests[0].sequence, 0u);
    EXPECT_EQ(requests[1].id, kMessageId<DceInit>);
    EXPECT_EQ(requests[1].sequence, 1u);
    EXPECT_EQ(server.last<DceVersion>()->type(), 1);
    EXPECT_TRUE(server.unknownRequests().empty());
}

TEST_F(SandboxConnection, AHeartbeatGoesOutEveryElevenSeconds)
{
    login();
    // The second of each request sent, by its sequence number; the login's follow-up requests go out too.
    std::map<uint32_t, int> sentAt;
    for (int second = 1; second <= 34; ++second) {
        const int32_t before = net->getNextSequence();
        loop.advance(1.0);
        for (int32_t sequence = before; sequence < net->getNextSequence(); ++sequence) {
            sentAt[static_cast<uint32_t>(sequence)] = second;
        }
    }
    ASSERT_TRUE(loop.until([&] { return server.count<DceHeartbeat>() == 3; }));
    std::vector<int> heartbeatsAt;
    for (const auto& request : requestsOf(kMessageId<DceHeartbeat>)) {
        heartbeatsAt.push_back(sentAt[request.sequence]);
    }
    EXPECT_EQ(heartbeatsAt, (std::vector<int>{11, 22, 33}));
}

TEST_F(SandboxConnection, ADroppedLinkIsReconnectedSilentlyAndTheNumberingGoesOn)
{
    login();
    ASSERT_TRUE(loop.until([&] { return server.count<DcePlayerModify>() > 0; })) << "the login's follow-up";
    const int32_t next = net->getNextSequence();
    server.dropLinks();
    ASSERT_TRUE(loop.until([&] { return server.count<DceInit>() >= 2; }));
    const auto versions = requestsOf(kMessageId<DceVersion>);
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions[1].sequence, static_cast<uint32_t>(next));
    EXPECT_EQ(net->getReconnectCount(), 1);
    loop.frames(10);
    EXPECT_TRUE(lostPanels.empty());
}

TEST_F(SandboxConnection, AServerThatStaysDownGetsTwoTriesThenTheLostPanelOnce)
{
    login();
    server.stop();
    ASSERT_TRUE(loop.until([&] { return !lostPanels.empty(); }));
    EXPECT_EQ(net->getReconnectCount(), 2);
    loop.frames(100);
    ASSERT_EQ(lostPanels.size(), 1u);
    // No language table is loaded here, so the panel's text is its key.
    EXPECT_EQ(lostPanels[0], "E100005");
}

TEST_F(SandboxConnection, AHostThatDoesNotResolveFailsLikeAServerThatIsDown)
{
    login();
    const int tries = net->getReconnectCount();
    // A reserved name that never resolves: the attempt fails, and so do the two tries after it.
    net->StartConnect("server.invalid", "1");
    ASSERT_TRUE(loop.until([&] { return !lostPanels.empty(); }));
    EXPECT_EQ(net->getReconnectCount(), tries + 2);
    EXPECT_FALSE(net->isConnected());
    loop.frames(100);
    EXPECT_EQ(lostPanels.size(), 1u);
}

TEST_F(SandboxConnection, ASilentServerIsLeftAloneFor45SecondsThenReconnected)
{
    login();
    server.stall();
    loop.advance(45.0);
    EXPECT_EQ(net->getReconnectCount(), 0);
    loop.advance(1.0);
    EXPECT_EQ(net->getReconnectCount(), 1);
    server.resume();
    ASSERT_TRUE(loop.until([&] { return server.count<DceInit>() >= 2; }));
    EXPECT_TRUE(lostPanels.empty());
}

TEST_F(SandboxConnection, ABanEndsTheLoginOnceWithoutReconnecting)
{
    server.refuseNextSignIn(AuthReceive::kBanned, 30, engine::base64::encode("Caught trading accounts"));
    connect("Brenna");
    // The refusal closes the connection for good, even when the server has closed its side first.
    ASSERT_TRUE(loop.until([&] { return !netlinks::scheduler().isUpdateScheduled(net); }));
    for (int second = 0; second < 60; ++second) {
        loop.advance(1.0);
    }
    EXPECT_EQ(net->getReconnectCount(), 0);
    EXPECT_EQ(server.count<DceVersion>(), 0u);
    EXPECT_TRUE(lostPanels.empty());
}

TEST_F(SandboxConnection, ARefusalPanelOutlivesAServerThatEndsTheLink)
{
    server.refuseNextSignIn(AuthReceive::kRefused);
    connect("Brenna");
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    ASSERT_TRUE(loop.until([&] { return dynamic_cast<YesNoPanel*>(popups->getCurrentPopupView()) != nullptr; }));
    const engine::RefPtr<BasePopWindow> refusal(popups->getCurrentPopupView());
    // The server ends the refused link and takes no new one. A connection left to itself would try twice, fail, and
    // log the player out: the logout closes every window, the refusal's panel with it, and shows the lost-connection
    // panel instead, so the player would never read why he was turned away.
    server.stop();
    for (int second = 0; second < 60; ++second) {
        loop.advance(1.0);
    }
    EXPECT_EQ(net->getReconnectCount(), 0);
    EXPECT_TRUE(lostPanels.empty());
    EXPECT_EQ(popups->getCurrentPopupView(), refusal.get());
}

class AuthReceiveTest : public testing_content::ContentTest {
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        writeFile("regional/language_en.ini",
                  "E100021=Refused\nE100027=Barred for {0} more minutes\nE100028=Barred for good\n");
        RegionalController::shared()->setLang("en");
        RegionalController::shared()->loadLanguageINI();
    }
};

TEST_F(AuthReceiveTest, ARefusalOrBanSaysWhy)
{
    struct Case {
        const char* what;
        int type;
        int leftMin;
        std::string reason;
        std::string text;
    };
    const Case cases[] = {
        {"refused", AuthReceive::kRefused, 0, "", "Refused"},
        {"a ban with a reason", AuthReceive::kBanned, 9, engine::base64::encode("Caught trading"), "Caught trading"},
        {"a ban with a reason that does not decode", AuthReceive::kBanned, 12, "%%%", "Barred for 12 more minutes"},
        {"a ban of minutes", AuthReceive::kBanned, AuthReceive::kOpenEndedBanMinutes - 1, "",
         "Barred for 525600 more minutes"},
        {"a ban of minutes below zero", AuthReceive::kBanned, -3, "", "Barred for -3 more minutes"},
        {"an open-ended ban", AuthReceive::kBanned, AuthReceive::kOpenEndedBanMinutes, "", "Barred for good"},
        {"another kind", 3, 0, "", ""},
    };
    for (const Case& c : cases) {
        DseAuthState state;
        state.set_pass(false);
        state.set_type(c.type);
        state.set_leftmin(c.leftMin);
        state.set_reason(c.reason);
        EXPECT_EQ(AuthReceive::refusalText(state), c.text) << c.what;
    }
}

} // namespace
