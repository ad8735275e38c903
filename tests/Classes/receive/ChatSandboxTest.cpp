// Chat between two players on one sandbox over real sockets, with the device in a time zone nine hours from the
// server's: the game's client signs in as one player, a wire client as the other. The game's side does what the chat
// window and the sender's action menu would do: it appends the pending line and sends it, and it blocks a sender.
#include "../../sandbox/SandboxClient.h"
#include "../net/NetTestSupport.h"

#include "Ext/RVUsualMeths.h"
#include "controller/chat/ChatController.h"
#include "controller/chat/TalkingController.h"
#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"
#include "net/NetLinks.h"
#include "sandbox/Rules.h"
#include "sandbox/Server.h"

#include "engine/platform/Application.h"

#include "DceBanUserChat.pb.h"
#include "DceChat.pb.h"
#include "DceChatRecord.pb.h"
#include "DceInit.pb.h"
#include "DseAuthState.pb.h"
#include "DseChat.pb.h"
#include "DseInit.pb.h"
#include "DsePushChat.pb.h"

#include <cstdlib>
#include <ctime>

namespace {

using nettest::FrameLoop;

/// 2023-11-14 22:13:20 UTC: already the 15th in Tokyo.
constexpr int64_t kServerNow = 1'700'000'000;
constexpr const char* kDeviceZone = "Asia/Tokyo";

class LaunchOptions : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class ChatOnTheSandbox : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        m_oldZone = zone ? std::optional<std::string>(zone) : std::nullopt;
        ::setenv("TZ", kDeviceZone, 1);
        ::tzset();

        server.start();
        app.setLaunchOption("translationUrl", server.httpUrl());
        net = NetManager::getInstance();
        WorldData::clearData();
        const auto record = sandbox::test::signInOverHttp(server, "Rowena");
        myUid = record["uid"].get<std::string>();
        net->SetUerLoginIdStr(myUid);
        net->StartConnect(record["server"].get<std::string>(), std::to_string(record["port"].get<int>()));
        ASSERT_TRUE(loop.until([&] { return WorldData::shared()->isInitFinished; })) << "the login intake";
        // The first history pages are asked for after the intake; lines said later are not in them.
        ASSERT_TRUE(loop.until([&] { return server.count<DceChatRecord>() == 2; }));

        otherUid = sandbox::test::signInOverHttp(server, "Tobias")["uid"].get<std::string>();
        other = std::make_unique<sandbox::test::WireClient>(server.info().gamePort);
        other->auth(otherUid, std::string(netlinks::credential()));
        ASSERT_TRUE(other->expect<DseAuthState>().pass());
        other->send(DceInit{});
        other->expect<DseInit>();
        while (other->next(std::chrono::milliseconds(300))) {
        }
    }

    void TearDown() override
    {
        net->CloseConnect();
        ChatController::getInstance()->purgeAccountData();
        TalkingController::purgeTalkingData();
        WorldData::clearData();
        if (m_oldZone) {
            ::setenv("TZ", m_oldZone->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

    sandbox::Options options()
    {
        sandbox::Options o;
        o.credential = std::string(netlinks::credential());
        o.start = sandbox::Start::New;
        o.clock = [] { return kServerNow; };
        o.log = [](std::string_view) {};
        return o;
    }

    /// What the chat window does: the pending copy first, then the request with the same random id.
    ChatStructure* sendAsTheWindow(const std::string& text, int randomId)
    {
        ChatController* chat = ChatController::getInstance();
        engine::RefPtr<ChatStructure> line = ChatStructure::create();
        line->release();
        line->chatInfo.set_type(ChatController::kCountry);
        line->chatInfo.set_content(text);
        line->chatInfo.set_sendtime(WorldData::shared()->getsTimeStamp());
        line->chatInfo.set_randomid(randomId);
        chat->countryLines.push_back(line);
        chat->sendCountryChat(text, randomId);
        return line;
    }

    /// The other player says something and hears his own line back.
    void otherSays(const std::string& text)
    {
        DceChat line;
        line.set_type(0);
        line.set_language(0);
        line.set_content(text);
        other->send(line);
        bool echoed = false;
        while (auto frame = other->next()) {
            if (frame->id == kMessageId<DsePushChat>) {
                echoed = true;
                break;
            }
        }
        ASSERT_TRUE(echoed);
    }

    /// Lines of the kingdom channel that came from that sender.
    static size_t linesFrom(const std::string& uid)
    {
        size_t n = 0;
        for (const auto& line : ChatController::getInstance()->countryLines) {
            n += line->chatInfo.user().userid() == uid ? 1 : 0;
        }
        return n;
    }

    /// Sends a line of the player's own and waits for its echo: what the sandbox pushed before it has arrived.
    void roundTrip(int randomId)
    {
        ChatStructure* mine = sendAsTheWindow("ping " + std::to_string(randomId), randomId);
        ASSERT_TRUE(loop.until([&] { return mine->chatInfo.has_user(); }));
    }

    FrameLoop loop;
    LaunchOptions app;
    sandbox::Server server{options()};
    NetManager* net = nullptr;
    std::string myUid;
    std::string otherUid;
    std::unique_ptr<sandbox::test::WireClient> other;

private:
    std::optional<std::string> m_oldZone;
};

TEST_F(ChatOnTheSandbox, ALineIsListedOnceForItsSenderAndArrivesForTheOther)
{
    ChatStructure* pending = sendAsTheWindow("Hello from Rowena", 9137);
    ASSERT_TRUE(loop.until([&] { return pending->chatInfo.has_user(); })) << "the echo confirms the pending line";

    const ChatLines& lines = ChatController::getInstance()->countryLines;
    ASSERT_EQ(lines.size(), 1U) << "merged, not listed twice";
    EXPECT_EQ(lines[0]->chatInfo.user().userid(), myUid);
    EXPECT_TRUE(lines[0]->showTime);
    const ChatRecords& records = TalkingController::getInstance()->kingdomRecords;
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0]->msg, "Hello from Rowena");

    std::optional<ExChatInfo> heard;
    while (auto frame = other->next()) {
        if (frame->id == kMessageId<DsePushChat>) {
            DsePushChat push;
            ASSERT_TRUE(push.ParseFromString(frame->body));
            ASSERT_EQ(push.infos_size(), 1);
            heard = push.infos(0);
            break;
        }
    }
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->content(), "Hello from Rowena");
    EXPECT_EQ(heard->user().userid(), myUid);

    // Times: the client stamps its line with the server's clock, whatever the device's zone, and shows it in the
    // device's zone.
    EXPECT_EQ(WorldData::shared()->getsTimeStamp(), kServerNow);
    EXPECT_EQ(lines[0]->chatInfo.sendtime(), kServerNow);
    EXPECT_EQ(RVUsualMeths::timeStampToHour(lines[0]->chatInfo.sendtime()), "07:13");
    ChatMailInfo* shown = ChatMailInfo::create(*records[0], true);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->timeText, "2023-11-15  07:13");
    EXPECT_TRUE(shown->isMine);
}

TEST_F(ChatOnTheSandbox, NoLineArrivesFromABlockedSender)
{
    otherSays("first words");
    ASSERT_TRUE(loop.until([&] { return linesFrom(otherUid) == 1; }));

    DceBanUserChat block;
    block.set_type(1);
    block.set_taruid(otherUid);
    net->SendMessage(kMessageId<DceBanUserChat>, block, true);
    ASSERT_TRUE(loop.until([&] { return WorldData::shared()->chatBlockList.isThereupon(otherUid); }));

    otherSays("can you still hear me");
    roundTrip(1);
    // Even a line that the server did send is dropped.
    DsePushChat slipped;
    ExChatInfo& line = *slipped.add_infos();
    line.set_type(0);
    line.set_content("slipped through");
    line.mutable_user()->set_userid(otherUid);
    server.pushTo(myUid, slipped);
    roundTrip(2);

    EXPECT_EQ(linesFrom(otherUid), 1U) << "only the first words";
    for (const auto& record : TalkingController::getInstance()->kingdomRecords) {
        EXPECT_TRUE(record->senderUid != otherUid || record->msg == "first words") << record->msg;
    }
    EXPECT_TRUE(server.unknownRequests().empty());
}

TEST_F(ChatOnTheSandbox, ARecordIsTranslatedThroughTheSandbox)
{
    auto record = std::make_shared<ChatDataInfo>();
    record->msg = "Good morning";
    auto second = std::make_shared<ChatDataInfo>();
    second->msg = "Good night";
    TalkingController* talk = TalkingController::getInstance();
    talk->addRegionTrans(record);
    talk->addRegionTrans(second);
    EXPECT_EQ(talk->transQueue.size(), 1U) << "one request at a time";
    ASSERT_TRUE(loop.until([&] { return !second->translationMsg.empty(); }));
    const std::string language = RegionalController::shared()->getLanguageFileName();
    EXPECT_EQ(record->translationMsg, "[" + language + "] Good morning");
    EXPECT_EQ(record->originalLang, "en");
    EXPECT_EQ(second->translationMsg, "[" + language + "] Good night");
    EXPECT_FALSE(talk->transCurrent);
}

} // namespace
