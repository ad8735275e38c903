// The mailbox against the sandbox over real sockets: the game on one side and a second player on the wire. A mail
// raises the other player's unread count and the answer joins the same conversation; a batch delete keeps saved
// mails and mails whose reward waits.
#include "../../sandbox/SandboxClient.h"
#include "../net/NetTestSupport.h"

#include "controller/mail/PostController.h"
#include "model/MailDataInfo.h"
#include "model/MailsChatBoxInfo.h"
#include "model/WorldData.h"
#include "net/NetLinks.h"
#include "sandbox/Rules.h"
#include "sandbox/Server.h"
#include "sandbox/Starts.h"

#include "DceInit.pb.h"
#include "DceMailOpt.pb.h"
#include "DseAuthState.pb.h"
#include "DseInit.pb.h"
#include "DseMailOpt.pb.h"
#include "DseMailPush.pb.h"
#include "MessageTable.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace {

using nettest::FrameLoop;

// The sandbox clock stands still at this second, so the delete test can recognise the mail stamped
// at the current time by comparing createTime for equality.
constexpr int64_t kServerNow = 1'700'000'000;
constexpr int kSystemGroup = 2;

// One server carries two players. The game under test signs in through the NetManager singleton
// and fills WorldData, while the other player is a bare wire client whose messages the tests write
// by hand. The singletons outlive each test, so their state is cleared both before and after.
class MailOnTheSandbox : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.start();
        net = NetManager::getInstance();
        WorldData::clearData();
        PostController::getInstance()->clearOpPosts();
        const auto record = sandbox::test::signInOverHttp(server, "Rowena");
        ASSERT_TRUE(record.is_object());
        ownUid = record["uid"].get<std::string>();
        net->SetUerLoginIdStr(ownUid);
        net->StartConnect(record["server"].get<std::string>(), std::to_string(record["port"].get<int>()));
        // WorldData was cleared above, so a uid that is no longer empty shows that the snapshot
        // has been applied.
        ASSERT_TRUE(loop.until([&] { return !WorldData::shared()->playerInfo.uid.empty(); })) << "the snapshot";
        loop.frames(3);

        // The other player plays on the wire.
        otherUid = sandbox::test::signInOverHttp(server, "Brannoc")["uid"];
        // The client is held in an optional because its port is known only once the server runs,
        // and so that TearDown can close it before the rest.
        other.emplace(server.info().gamePort);
        other->auth(otherUid, std::string(netlinks::credential()));
        ASSERT_TRUE(other->expect<DseAuthState>().pass());
        other->send(DceInit{});
        otherName = other->expect<DseInit>().name();
        // Frames from the other player's sign-in are read and thrown away until none comes for 300
        // ms. Otherwise otherPush() could return one of them instead of the push a test waits for.
        while (other->next(std::chrono::milliseconds(300))) {
        }
    }
    void TearDown() override
    {
        other.reset();
        net->CloseConnect();
        PostController::getInstance()->clearOpPosts();
        WorldData::clearData();
    }

    // Runs in the initialiser of server, the first member, when the members declared after it do
    // not exist yet. It must therefore touch none of them.
    sandbox::Options options()
    {
        sandbox::Options o;
        o.credential = std::string(netlinks::credential());
        o.start = sandbox::Start::Veteran;
        o.clock = [] { return kServerNow; };
        o.log = [](std::string_view) {};
        return o;
    }

    /// The next mail push the other player gets, skipping other frames.
    std::optional<DseMailPush> otherPush()
    {
        // Frames with other ids are consumed here and cannot be read again. The loop gives up with
        // an empty result once next() returns nothing.
        while (auto frame = other->next()) {
            if (frame->id == kMessageId<DseMailPush>) {
                DseMailPush push;
                push.ParseFromString(frame->body);
                return push;
            }
        }
        return std::nullopt;
    }

    // Collects the mails of list kind 0 and skips null entries. The pointers are borrowed from
    // WorldData, so they must not be used after the mails are cleared.
    static std::vector<MailDataInfo*> conversations()
    {
        std::vector<MailDataInfo*> found;
        for (const auto& [uid, mail] : WorldData::shared()->mails) {
            if (mail && mail->listKind == 0) {
                found.push_back(mail.getObject());
            }
        }
        return found;
    }

    sandbox::Server server{options()};
    FrameLoop loop;
    NetManager* net = nullptr;
    std::string ownUid;
    std::string otherUid;
    std::string otherName;
    std::optional<sandbox::test::WireClient> other;
};

TEST_F(MailOnTheSandbox, AMailRaisesTheOtherPlayersUnreadCountAndTheAnswerJoinsTheConversation)
{
    PostController* posts = PostController::getInstance();
    ASSERT_TRUE(posts->sendPost(otherName, "", "Well met, neighbour.", "", "", false, 0, otherUid));
    ASSERT_TRUE(loop.until([&] { return conversations().size() == 1; })) << "the sent line starts a conversation";
    // The later checks read this same object, so the answer has to be added to it in place.
    MailDataInfo* talk = conversations().front();
    const std::string conversation = talk->uid;
    EXPECT_EQ(talk->fromUid, otherUid);

    const std::optional<DseMailPush> arrived = otherPush();
    ASSERT_TRUE(arrived);
    ASSERT_GE(arrived->unread_size(), 1);
    EXPECT_EQ(arrived->unread(0), 1) << "the other player's unread conversations";
    // The wire carries the id as a number and the model keeps it as text, hence the conversion.
    EXPECT_EQ(std::to_string(arrived->mail().id()), conversation);
    EXPECT_EQ(arrived->mail().chatmail().content(0).chat().content(), "Well met, neighbour.");

    // The answer names the conversation by the id from the push, which is what ties it to the mail
    // already in the game's list.
    DceMailOpt answer;
    answer.set_type(1);
    answer.set_mailid(arrived->mail().id());
    answer.set_taruserid(ownUid);
    answer.set_contents("And you. Shall we trade?");
    other->send(answer);

    // The chat list may still be null while frames arrive, so it is tested first. Two entries are
    // the player's own opening line and the answer.
    ASSERT_TRUE(loop.until([&] { return talk->chats && talk->chats->count() == 2; })) << "the answer arrived";
    EXPECT_EQ(conversations().size(), 1u) << "no second conversation";
    EXPECT_EQ(dynamic_cast<MailsChatBoxInfo*>(talk->chats->lastObject())->contents, "And you. Shall we trade?");
    // The list holds two lines but one unread: the player's own line does not count.
    EXPECT_EQ(talk->unread, 1);
    EXPECT_EQ(WorldData::shared()->mailCounts.unreadPersonalPage, 1) << "the player's own unread count rose";

    // The fifth argument now names the conversation. It was empty in the first call, which started
    // a new one.
    posts->sendPost(otherName, "", "Gladly.", "", conversation, false, 0, otherUid);
    ASSERT_TRUE(loop.until([&] { return talk->chats->count() == 3; }));
    EXPECT_EQ(conversations().size(), 1u);
    EXPECT_TRUE(server.unknownRequests().empty());
}

TEST_F(MailOnTheSandbox, ABatchDeleteKeepsSavedMailAndMailWhoseRewardWaits)
{
    PostController* posts = PostController::getInstance();
    // This is a reference to the live map, so its contents change while the loop runs and frames
    // are handled.
    auto& mails = WorldData::shared()->mails;
    posts->reloadPostMore(ReloadMailType::List, 0, 20, kSystemGroup);
    ASSERT_TRUE(loop.until([&] { return mails.size() == 3; })) << "the welcome, the supplies and the news";

    // Newest first: the welcome, the news, the supplies.
    std::string welcome;
    std::string news;
    std::string supplies;
    // The mails are told apart by their data, since their uids are not known beforehand. The one
    // without a reward is the news; of the two with rewards, the one stamped with the frozen clock
    // is the welcome and the other the supplies.
    for (const auto& [uid, mail] : mails) {
        if (mail->rewardId.empty()) {
            news = uid;
        } else if (mail->createTime == kServerNow) {
            welcome = uid;
        } else {
            supplies = uid;
        }
    }
    // With three mails, two landing in the same branch would leave another name empty, and this
    // stops the test there.
    ASSERT_FALSE(welcome.empty() || news.empty() || supplies.empty());

    // Claiming the reward makes the welcome the one mail of the three that may be deleted. The
    // supplies stay unclaimed on purpose.
    posts->getPostReward(PostController::mailIdValue(welcome));
    ASSERT_TRUE(loop.until([&] { return mails.at(welcome)->rewardStatus == 1; })) << "the reward was paid";
    posts->sendSavePostRequest(true, news);
    // Waits until the server has counted the save, so that the list asked for next can already
    // show it.
    ASSERT_TRUE(loop.until([&] { return server.count<DceMailOpt>(21) == 1; }));
    posts->reloadPostMore(ReloadMailType::List, 0, 20, kSystemGroup);
    ASSERT_TRUE(loop.until([&] { return mails.count(news) && mails.at(news)->save == 1; })) << "the list shows it kept";

    // All three are selected, so it is the batch delete that has to spare two of them.
    for (const std::string& uid : {welcome, news, supplies}) {
        posts->addToOpPosts(uid, 0);
    }
    posts->removeAllOpPosts();
    ASSERT_TRUE(loop.until([&] { return posts->selectedMailIds().empty(); })) << "the reply finished the batch";
    EXPECT_FALSE(mails.count(welcome)) << "a paid-out mail goes";
    EXPECT_TRUE(mails.count(news)) << "a saved mail stays";
    EXPECT_TRUE(mails.count(supplies)) << "a mail whose reward waits stays";

    // The server kept the same two.
    mails.clear();
    // The local map was just emptied, so whatever appears now comes from the server: three mails
    // less the welcome leave two.
    posts->reloadPostMore(ReloadMailType::List, 0, 20, kSystemGroup);
    ASSERT_TRUE(loop.until([&] { return mails.size() == 2; }));
    EXPECT_TRUE(mails.count(news) && mails.count(supplies));
    EXPECT_TRUE(server.unknownRequests().empty());
}

} // namespace
