/*
 * Drives BindManager through login, bind, unbind, switch and new-game flows against the sandbox's
 * binding service or hand-made replies. Requests are answered on the main thread queue, so a test
 * starts a flow, pumps the queue until the expected notifications have come, and then reads the
 * settings store and the manager's pending action and channel. The fixture records the
 * notifications in order. The manager and the store are shared singletons, so state left by one
 * step carries into the next within a test.
 */
#include "DownloadFixture.h"

#include "Ext/RVDigest.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/online/BindManager.h"
#include "model/WorldData.h"

#include "engine/base/String.h"

#include "BuildSettings.h"

using namespace online_testing;

namespace {

class BindTest : public DownloadTest {
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        // Comes after the base set-up, which starts the server and sets the bindServiceUrl launch
        // option. handMade() calls init() again after it changes that option.
        manager()->init();
        WorldData::shared()->platformName = std::string(BindManager::kGooglePlay);
        for (const std::string_view name :
             {BindManager::kLoginBack, BindManager::kBindingBack, BindManager::kGameCenterBindingBack,
              BindManager::kUnbindingBack, BindManager::kSwitchBack, BindManager::kNewGameBack,
              BindManager::kRemoveInterface, BindManager::kShowInterface}) {
            bus()->addObserver(
                this,
                [this, name](engine::Ref* object) {
                    auto* text = dynamic_cast<engine::String*>(object);
                    // A post with a text object is kept as name:text, such as
                    // "msgThirdPartyBindingBack:0"; one without is kept as the bare name.
                    m_posts.push_back(std::string(name) + (text ? ":" + text->getString() : ""));
                },
                name);
        }
    }
    void TearDown() override
    {
        // The observers capture this fixture, so they must go before it does. The list has to
        // match the one in SetUp(): a name added only there would leave an observer behind.
        for (const std::string_view name :
             {BindManager::kLoginBack, BindManager::kBindingBack, BindManager::kGameCenterBindingBack,
              BindManager::kUnbindingBack, BindManager::kSwitchBack, BindManager::kNewGameBack,
              BindManager::kRemoveInterface, BindManager::kShowInterface})
            bus()->removeObserver(this, name);
        DownloadTest::TearDown();
    }

    static BindManager* manager() { return BindManager::getInstance(); }
    static RVNotificationObserverManager* bus()
    {
        return RVNotificationObserverManager::sharedNotificationObserverManager();
    }
    static engine::UserDefault& store() { return engine::UserDefault::getInstance(); }

    /// Answers the next requests from the hand-made replies.
    void handMade(const std::string& path, const std::string& body)
    {
        (*m_canned)["/handmade" + path] = body;
        // Moves the following requests to the hand-made paths. Replies from several calls add up,
        // and a path without one gets a 404 with the body "{}".
        m_app.setLaunchOption("bindServiceUrl", url("/handmade"));
        manager()->init();
    }
    /// Handles replies until that many notifications came.
    bool awaitPosts(size_t count)
    {
        // Bounds the handled messages, so that a flow which posts too little fails the test
        // instead of looping on. The count runs from the start of the test, since m_posts is not
        // cleared: waiting for 4 after 2 means two more.
        constexpr int kMostReplies = 20;
        for (int i = 0; i < kMostReplies && m_posts.size() < count; ++i)
            engine::mainThreadQueue().waitAndHandleOne();
        return m_posts.size() >= count;
    }
    std::vector<std::string> m_posts;
};

} // namespace

TEST_F(BindTest, AQuickLoginHandsTheGameServerOverAndChecksBothChannels)
{
    manager()->CallWebForUid("open-1", "device-1", "21102", "ANDROID");
    ASSERT_TRUE(awaitPosts(1));
    EXPECT_EQ(m_posts.front(), "msgThirdPartyLoginBack");
    EXPECT_EQ(store().getStringForKey(BindManager::kKeyOpenId), "open-1");
    EXPECT_EQ(store().getStringForKey(BindManager::kKeyServer), "127.0.0.1");
    EXPECT_EQ(store().getStringForKey(BindManager::kKeyPort), std::to_string(m_server.info().gamePort));
    EXPECT_EQ(store().getStringForKey(BindManager::kKeyChannel), "21102");
    EXPECT_FALSE(store().getStringForKey(BindManager::kKeyUserId).empty());
    // The two bind-state checks follow, one after the other.
    for (int i = 0; i < 4 && manager()->m_checkState21102 == BindManager::kNotChecked; ++i)
        engine::mainThreadQueue().waitAndHandleOne();
    EXPECT_EQ(manager()->m_checkState21101, BindManager::kNotBound);
    EXPECT_EQ(manager()->m_checkState21102, BindManager::kNotBound);
}

TEST_F(BindTest, ABindAfterASocialSignInLinksTheAccountOnce)
{
    store().setStringForKey(BindManager::kKeyOpenId, "open-2");
    manager()->callJniForSDK(BindManager::kActionBind, "21101");
    // The callback continues the pending bind. Its fourth argument ends up as the stored Facebook
    // id and its fifth as the name.
    manager()->FaceBookSDKCallBack("1", "", "tok", "fb-77", "Ana");
    ASSERT_TRUE(awaitPosts(2));
    EXPECT_EQ(m_posts, (std::vector<std::string>{"msgThirdPartyShowInterFace", "msgThirdPartyBindingBack:0"}));
    EXPECT_EQ(store().getStringForKey(BindManager::kKeyFacebookId), "fb-77");
    EXPECT_EQ(store().getStringForKey(BindManager::kKeyFacebookName), "Ana");
    EXPECT_EQ(store().getStringForKey(BindManager::kKeyBindStatus), "1");
    EXPECT_EQ(manager()->m_sdkAction, BindManager::kActionNone);

    // The same social account for another game account: refused by the account check.
    store().setStringForKey(BindManager::kKeyOpenId, "open-3");
    manager()->callJniForSDK(BindManager::kActionBind, "21101");
    manager()->FaceBookSDKCallBack("1", "", "tok", "fb-77", "Ana");
    ASSERT_TRUE(awaitPosts(4));
    EXPECT_EQ(m_posts[3], "msgThirdPartyRemoveInterFace");
    EXPECT_TRUE(manager()->m_sdkChannel.empty());
}

TEST_F(BindTest, ValuesAreEncodedAndTheThirdChannelSigns)
{
    handMade("/account", R"({"coding":1})");
    manager()->callJniForSDK(BindManager::kActionBind, "21201");
    // The values hold characters that separate form fields. Sent unencoded, the token "a&b c"
    // would arrive cut off at "a".
    manager()->FaceBookSDKCallBack("1", "", "a&b c", "acc=1", "N");
    // The account check, refused, goes on to the bind, whose refusal comes back.
    ASSERT_TRUE(awaitPosts(2));
    EXPECT_EQ(m_posts[1], "msgThirdPartyGameCenterBindingBack:1");
    // Copied, because the next hand-made request overwrites m_lastFields.
    const std::map<std::string, std::string> check = *m_lastFields;
    EXPECT_EQ(check.at("token"), "a&b c");
    EXPECT_EQ(check.at("account"), "acc=1");
    // The Key is the digest of the values as they are.
    EXPECT_EQ(check.at("Key"), rvdigest::md5Hex("acc=1"
                                                "21201" +
                                                std::string(build_settings::kBindAppId)));

    manager()->callJniForSDK(BindManager::kActionSwitch, "21102");
    manager()->callWebForBindedOpenId("x", "d", "21201", "IOS", "t");
    ASSERT_TRUE(awaitPosts(3));
    // The request before this one carried a Key, so a count of zero also shows that a newer
    // request has arrived.
    EXPECT_EQ(m_lastFields->count("Key"), 0U);
}

TEST_F(BindTest, AcceptedRepliesThatNameNoAccountChangeNothing)
{
    store().setStringForKey(BindManager::kKeyOpenId, "kept");
    // Coding 0 accepts the request, but the content lacks what the flow needs. Three requests go
    // out and two posts come back: the login ends without one, while the bind and the new game
    // report 444 and 1234.
    handMade("/login", R"({"coding":0,"content":{"openid":"o","port":1}})");
    handMade("/account", R"({"coding":0,"content":{}})");
    handMade("/restart", R"({"coding":0,"content":{}})");
    manager()->CallWebForUid("o", "d", "21102", "ANDROID");
    // Put in place directly, because no SDK sign-in is started here to leave a pending channel.
    manager()->m_sdkChannel = "21101";
    manager()->CallWebBindFaceBook("o", "d", "21101", "ANDROID", "u", "t", "a", "n");
    manager()->callWebForNewOpenId("d", "21102", "ANDROID");
    ASSERT_TRUE(awaitPosts(2));
    EXPECT_EQ(m_posts, (std::vector<std::string>{"msgThirdPartyBindingBack:444", "msgCreatNewGameBack:1234"}));
    EXPECT_EQ(store().getStringForKey(BindManager::kKeyOpenId), "kept");
}

TEST_F(BindTest, ABoundStateAddsItsChannelToTheStatus)
{
    struct Case {
        const char* channel;
        const char* before;
        const char* after;
    };
    handMade("/openIdBind", R"({"coding":32,"content":{"account":"acc"}})");
    WorldData::shared()->platformName = "common"; // no further check goes out
    // Channel 21101 counts 1 and 21102 counts 2, so either one added to the other gives 3. A
    // status that is not a number counts as 0: "x" becomes "2".
    for (const Case& c : {Case{"21101", "2", "3"}, Case{"21102", "1", "3"}, Case{"21102", "x", "2"}}) {
        store().setStringForKey(BindManager::kKeyBindStatus, c.before);
        manager()->m_checkChannel = c.channel;
        manager()->CallWebForCheckBindState(c.channel, "o");
        // One wait is enough for each call, as the platform set above keeps a second check from
        // following.
        engine::mainThreadQueue().waitAndHandleOne();
        EXPECT_EQ(store().getStringForKey(BindManager::kKeyBindStatus), c.after) << c.channel << " " << c.before;
    }
    EXPECT_EQ(store().getStringForKey(BindManager::kKeyGooglePlayId), "acc");
}

TEST_F(BindTest, AFailedTransferTakesTheWaitingLayerDown)
{
    // Registers a path the unbind does not use, so its request meets the 404 reply.
    handMade("/nothing", "{}");
    manager()->callJniForSDK(BindManager::kActionUnbind, "21102");
    store().setStringForKey(BindManager::kKeyGooglePlayId, "gp");
    manager()->FaceBookSDKCallBack("1", "", "t", "gp", "");
    ASSERT_TRUE(awaitPosts(2));
    EXPECT_EQ(m_posts.back(), "msgThirdPartyRemoveInterFace");
    EXPECT_EQ(manager()->m_sdkAction, BindManager::kActionUnbind); // still pending, as a failed transfer leaves it
}

// Needs no server or fixture: it looks at the pending state and the loading labels alone.
TEST(BindFlows, PendingActionsAndLabels)
{
    BindManager* manager = BindManager::getInstance();
    manager->callSdkForChangeAccount(0);
    EXPECT_EQ(manager->m_sdkAction, BindManager::kActionSwitch);
    EXPECT_EQ(manager->m_sdkChannel, "21102");
    // An unknown action or channel clears the action that was pending.
    manager->callJniForSDK(4, "21101");
    EXPECT_EQ(manager->m_sdkAction, BindManager::kActionNone);
    EXPECT_TRUE(manager->m_sdkChannel.empty());
    // Makes an action pending again, so that the clearing below is the work of the unknown channel
    // and not left over from the unknown action.
    manager->callSdkForChangeAccount(0);
    manager->callJniForSDK(1, "21999");
    EXPECT_EQ(manager->m_sdkAction, BindManager::kActionNone);
    EXPECT_TRUE(manager->m_sdkChannel.empty());
    // The label's number is one above the step: 6 gives "7success". Step 7, just past it, and 44,
    // far beyond, give an empty text.
    EXPECT_EQ(BindManager::getLoadingEventStr(6), "7success");
    EXPECT_EQ(BindManager::getLoadingEventStr(7), "");
    EXPECT_EQ(BindManager::getLoadingEventStr(44), "");
}
