/*
 * Checks form encoding, the fetch of the configuration and the platform sign-in that follows it.
 * getConfigure() posts to /version, and its reply is handled when the test runs the main-thread
 * queue. An accepted reply sets up the sign-in service, which may call the Java login. The tests
 * then play the platform by posting a login notice, which leads to a web sign-in at /mix/login.
 * Results are read from the managers, the user store, the recorded Java calls and the recorded
 * requests.
 */
#include "OnlineFixture.h"

#include "controller/online/FormEncoding.h"

#include "Ext/RVNotificationObserverManager.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"
#include "model/WorldData.h"

#include <nlohmann/json.hpp>

using namespace online_testing;

namespace {

// ROOT is a mark that ConfigureTest::config() replaces with a real root. The refusal test sends
// the text as it is, because the failing status must be enough to reject it.
constexpr const char* kGoodConfig = R"({"content":{"url":"ROOT","cdns":["https://cdn.one","https://cdn.two"]}})";

// The extra text lands inside the record, right after the name, so it has to start with a comma,
// as in ,"level":3.
std::string signInReply(const std::string& extra = "")
{
    return R"({"code":0,"content":[{"server":"127.0.0.1","secret":"s","uid":"u77","name":"Ana")" + extra + "}]}";
}

// Stands in for the platform reporting its login result. The RefPtr keeps the string alive while
// the observers run, and they have finished when this returns, so tests can check the state right
// after it.
void postLogin(const std::string& json)
{
    engine::RefPtr<engine::String> text(engine::String::create(json));
    engine::NotificationCenter::getInstance().postNotification(SDKManager::kLoginNotice, text.get());
}

} // namespace

TEST(FormEncoding, EncodesEverythingButTheUnreservedBytes)
{
    EXPECT_EQ(online::formValue("aZ09-_.~"), "aZ09-_.~");
    // Each byte becomes a percent sign and two hex digits: & is 26, = is 3D and a space is 20, not
    // a plus sign.
    EXPECT_EQ(online::formValue("a&b=c d"), "a%26b%3Dc%20d");
    // The first character takes two bytes in UTF-8, and each is encoded on its own. A raw plus
    // would be read back as a space, so it is encoded as well.
    EXPECT_EQ(online::formValue("\xC3\xA9+"), "%C3%A9%2B");
}

class ConfigureTest : public OnlineTest {
protected:
    std::string config(const std::string& root) const
    {
        std::string text = kGoodConfig;
        // The 4 is the length of ROOT. An empty root gives "url":"", which is still a valid reply.
        text.replace(text.find("ROOT"), 4, root);
        return text;
    }
};

TEST_F(ConfigureTest, AcceptedReplyKeepsTheRootsAndSignsInOnce)
{
    serve("/version", config(url("")));
    ConfigureManager::getInstance()->getConfigure();
    deliverOne();
    ConfigureManager* manager = ConfigureManager::getInstance();
    EXPECT_TRUE(manager->isInited());
    EXPECT_EQ(manager->getWebApiRoot(), url(""));
    // Of the two CDN addresses in the reply, the first is kept.
    EXPECT_EQ(manager->getCdnRoot(), "https://cdn.one");
    // The desktop edition has one login type, so the sign-in starts at once.
    EXPECT_EQ(javaCalls("login"), 1);
    const std::vector<Received> got = received();
    ASSERT_EQ(got.size(), 1U);
    EXPECT_EQ(got[0].form.find("gameid")->second, "1019");
    // The same version name that the fixture's Java side answers for getVersionName.
    EXPECT_EQ(got[0].form.find("bundle")->second, "1.0.0");
    EXPECT_EQ(got[0].form.find("subPackage")->second, "1");

    // Known roots: no request; the sign-in service is asked again, and it is already set up.
    manager->getConfigure();
    EXPECT_EQ(received().size(), 1U);
    EXPECT_EQ(javaCalls("login"), 1) << "the sign-in service is set up once, not signed in twice";
}

TEST_F(ConfigureTest, KnownRootsAskTheSignInServiceAgainWhichForgetsThePlatformSignIn)
{
    serve("/version", config(url("")));
    serve("/mix/login", signInReply());
    ConfigureManager::getInstance()->getConfigure();
    deliverOne();
    ASSERT_TRUE(ConfigureManager::getInstance()->isInited());
    postLogin(R"({"code":0,"id":"a","token":"t"})");
    SDKManager* sdk = SDKManager::getInstance();
    // The web sign-in has to be over first, so that the mark cleared below is cleared by
    // getConfigure() and not by a late reply.
    ASSERT_TRUE(deliverUntil([sdk] { return !sdk->isUidPending(); }));
    ASSERT_TRUE(sdk->isLogined());
    // Taken as a baseline: the configuration and the web sign-in have been sent by now.
    const size_t asked = received().size();

    // Without a request, the set-up sign-in service clears its signed-in mark, so that the next sign-in goes out.
    ConfigureManager::getInstance()->getConfigure();
    EXPECT_EQ(received().size(), asked);
    EXPECT_FALSE(sdk->isLogined());
    EXPECT_EQ(javaCalls("login"), 1);
}

// An empty root counts as initialised but not as known. The second getConfigure() therefore sends
// a request again, where a known root would have sent none.
TEST_F(ConfigureTest, AnEmptyRootIsAcceptedAndFetchedAgain)
{
    serve("/version", config(""));
    ConfigureManager::getInstance()->getConfigure();
    deliverOne();
    EXPECT_TRUE(ConfigureManager::getInstance()->isInited());
    ConfigureManager::getInstance()->getConfigure();
    deliverOne();
    EXPECT_EQ(received().size(), 2U);
}

TEST_F(ConfigureTest, RefusedOrMalformedRepliesLeaveItUninitialised)
{
    // The last three replies are valid JSON with a content object, but the url is a number, the
    // CDN list is missing, or the list is empty.
    const std::vector<std::pair<std::string, int>> replies = {
        {kGoodConfig, 500}, // a failing status, even with a body
        {"not json", 200},
        {R"({"other":1})", 200},
        {R"({"content":{"url":5,"cdns":["x"]}})", 200},
        {R"({"content":{"url":"x"}})", 200},
        {R"({"content":{"url":"x","cdns":[]}})", 200},
    };
    for (size_t i = 0; i < replies.size(); ++i) {
        // Each case gets a path of its own, because the server answers with the first handler that
        // matches and a second one on the same path would not be reached.
        const std::string path = "/case" + std::to_string(i);
        serve(path + "/version", replies[i].first, replies[i].second);
        m_app.setLaunchOption("configUrl", url(path));
        // The same manager is used in every round. A refused reply leaves it without a root, so it
        // asks again, at the new address.
        ConfigureManager::getInstance()->getConfigure();
        deliverOne();
        EXPECT_FALSE(ConfigureManager::getInstance()->isInited()) << replies[i].first;
        EXPECT_EQ(javaCalls("login"), 0);
    }
    // A retry reaches the service again.
    EXPECT_EQ(received().size(), replies.size());
}

TEST_F(ConfigureTest, AServiceThatIsDownChangesNothing)
{
    m_app.setLaunchOption("configUrl", "http://127.0.0.1:1");
    ConfigureManager::getInstance()->getConfigure();
    // A failed connection must also post a message to the main-thread queue, for that is what this
    // call waits for.
    deliverOne();
    EXPECT_FALSE(ConfigureManager::getInstance()->isInited());
}

class PlatformBridgeTest : public OnlineTest {
protected:
    // Handling this reply also sets up the platform bridge, so in the desktop edition one Java
    // login has been recorded by the time it returns.
    void configure()
    {
        serve("/version", std::string(R"({"content":{"url":")") + url("") + R"(","cdns":["c"]}})");
        ConfigureManager::getInstance()->getConfigure();
        ASSERT_TRUE(deliverUntil([] { return ConfigureManager::getInstance()->isInited(); }));
    }
};

TEST_F(PlatformBridgeTest, TheRunningPackageChoosesTheChannelRow)
{
    SDKManager* sdk = SDKManager::getInstance();
    EXPECT_EQ(sdk->getConfigs().size(), 9U);
    EXPECT_EQ(sdk->getChannelName(), "Desktop");
    EXPECT_EQ(sdk->getPlatType(), 1);
    // The row is chosen for the lifetime of the instance, so the bridge must be built anew to see
    // another package name.
    SDKManager::destroyInstance();

    answerJava("com/Brambleton/SDK/SDKManager.getPackageName", std::string("org.unknown"));
    sdk = SDKManager::getInstance();
    // A package without a row leaves the game id empty, the type "1" and the platform type 0, and
    // init() then starts no sign-in.
    EXPECT_EQ(sdk->getGameId(), "");
    EXPECT_EQ(sdk->getType(), "1");
    EXPECT_EQ(sdk->getPlatType(), 0);
    sdk->init();
    EXPECT_EQ(javaCalls("login"), 0);
}

TEST_F(PlatformBridgeTest, ATwoTypeEditionSignsInOnlyWithARememberedType)
{
    answerJava("com/Brambleton/SDK/SDKManager.getPackageName", std::string("com.brambleton.ravenmoor"));
    SDKManager::getInstance()->init();
    EXPECT_EQ(javaCalls("login"), 0);
    // A new instance is needed because a second init() on the old one would not sign in.
    SDKManager::destroyInstance();
    engine::UserDefault::getInstance().setIntegerForKey(SDKManager::kKeyLastLoginType, 14);
    SDKManager::getInstance()->init();
    ASSERT_EQ(javaCalls("login"), 1);
    // The login is the last call recorded so far, and its first argument is the remembered type.
    // std::get throws if the argument is not an int.
    EXPECT_EQ(std::get<int>(m_calls->back().arguments.at(0)), 14);
    // A second init only ends the platform session.
    SDKManager::getInstance()->init();
    EXPECT_EQ(javaCalls("login"), 1);
}

TEST_F(PlatformBridgeTest, PlatTypeTakesOnlyPositiveTypes)
{
    SDKManager* sdk = SDKManager::getInstance();
    sdk->setPlatType(14);
    EXPECT_EQ(sdk->getPlatType(), 14);
    sdk->setPlatType(0);
    sdk->setPlatType(-3);
    EXPECT_EQ(sdk->getPlatType(), 14) << "a type of 0 or less leaves the one set";
}

TEST_F(PlatformBridgeTest, ALoginResultSignsInOnTheWebAndHandsOver)
{
    serve("/mix/login", signInReply());
    int handOvers = 0;
    int tag = 0;
    // The address of tag only serves as the observer's key, for adding it here and removing it
    // below.
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        &tag, [&handOvers](engine::Ref*) { ++handOvers; }, SDKManager::kLoginBackNotice);
    configure();

    postLogin(R"({"code":0,"id":"p&1=x","token":"t"})");
    SDKManager* sdk = SDKManager::getInstance();
    // The signed-in mark is set as soon as the platform's result is accepted, before the web
    // reply; isUidPending() tells that the web part is still out.
    EXPECT_TRUE(sdk->isLogined());
    EXPECT_TRUE(sdk->isUidPending());
    // The notice names no login type and the type becomes 9999, which is also stored as the last
    // login type once the web sign-in succeeds.
    EXPECT_EQ(sdk->getPlatType(), 9999);
    // A second result while the web sign-in is out is ignored.
    postLogin(R"({"code":0,"id":"other","token":"t"})");
    EXPECT_EQ(sdk->getOpenId(), "p&1=x");
    ASSERT_TRUE(deliverUntil([sdk] { return !sdk->isUidPending(); }));
    // The observer refers to the local handOvers, so it must go before the test returns.
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(&tag,
                                                                                       SDKManager::kLoginBackNotice);

    EXPECT_EQ(handOvers, 1);
    // The reply has no port, region, level or VIP level, so these four are the values used when a
    // record leaves them out.
    EXPECT_EQ(sdk->getPort(), 400);
    EXPECT_EQ(sdk->getRegion(), 1);
    EXPECT_EQ(sdk->getLevel(), 1);
    EXPECT_EQ(sdk->getVipLevel(), 0);
    engine::UserDefault& store = engine::UserDefault::getInstance();
    EXPECT_EQ(store.getStringForKey(SDKManager::kKeyUserId), "u77");
    EXPECT_EQ(store.getStringForKey(SDKManager::kKeyPort), "400");
    EXPECT_EQ(store.getStringForKey(SDKManager::kKeyRegion), "1");
    EXPECT_EQ(store.getIntegerForKey(SDKManager::kKeyLastLoginType), 9999);
    EXPECT_EQ(javaCalls("setAccount"), 1);

    const std::vector<Received> got = received();
    // The configuration and one web sign-in; the ignored second result sent nothing.
    ASSERT_EQ(got.size(), 2U);
    // The account id arrives whole, as one value: it cannot add a field of its own.
    EXPECT_EQ(got[1].form.count("openid"), 1U);
    EXPECT_EQ(got[1].form.find("openid")->second, "p&1=x");
    // The game id goes twice, under the same key.
    EXPECT_NE(got[1].body.find("gameid=1019"), got[1].body.rfind("gameid=1019"));
    EXPECT_EQ(got[1].form.count("x"), 0U);
}

TEST_F(PlatformBridgeTest, ASignOutEndsTheSessionOnlyWhenThePlatformRefusesIt)
{
    serve("/mix/login", signInReply());
    configure();
    postLogin(R"({"code":0,"id":"a","token":"t"})");
    SDKManager* sdk = SDKManager::getInstance();
    ASSERT_TRUE(deliverUntil([sdk] { return !sdk->isUidPending(); }));
    ASSERT_TRUE(sdk->isLogined());
    // Does for the logout notice what postLogin() does for the login notice.
    const auto signOut = [](const char* json) {
        engine::RefPtr<engine::String> text(engine::String::create(json));
        engine::NotificationCenter::getInstance().postNotification(SDKManager::kLogoutNotice, text.get());
    };

    // Signed out of the platform: the session stays, only the platform sign-in is forgotten.
    WorldData::shared()->playerInfo.level = 9;
    signOut(R"({"code":0})");
    EXPECT_FALSE(sdk->isLogined());
    EXPECT_EQ(WorldData::shared()->playerInfo.level, 9);

    // Any other answer resets the session, which clears the world state.
    for (const char* answer : {R"({"code":3})", R"({})"}) {
        // Set again in each round, because the reset before it has already brought the level to 0.
        WorldData::shared()->playerInfo.level = 9;
        signOut(answer);
        EXPECT_EQ(WorldData::shared()->playerInfo.level, 0) << answer;
    }
}

TEST_F(PlatformBridgeTest, RejectedLoginResultsStoreNothing)
{
    configure();
    // The results are, in order, not JSON, without a code, with an empty id and without a token.
    for (const char* result :
         {"not json", R"({"id":"a","token":"t"})", R"({"code":0,"id":"","token":"t"})", R"({"code":0,"id":"a"})"}) {
        postLogin(result);
        EXPECT_FALSE(SDKManager::getInstance()->isLogined()) << result;
    }
    // The one request is the configuration; none of the results got as far as a web sign-in.
    EXPECT_EQ(received().size(), 1U);
}

TEST_F(PlatformBridgeTest, AFailedWebSignInLetsTheLoginButtonTryAgain)
{
    serve("/mix/login", R"({"code":7})");
    configure();
    postLogin(R"({"code":0,"id":"a","token":"t"})");
    SDKManager* sdk = SDKManager::getInstance();
    ASSERT_TRUE(deliverUntil([sdk] { return !sdk->isUidPending(); }));
    // The platform had accepted the account, but the refusal by the web service takes the
    // signed-in mark back. The login below depends on that.
    EXPECT_FALSE(sdk->isLogined());
    // configure() has already caused a login, so the test counts from here.
    const int loginsBefore = javaCalls("login");
    sdk->login(sdk->getPlatType());
    EXPECT_EQ(javaCalls("login"), loginsBefore + 1);
}

TEST_F(PlatformBridgeTest, WebSignInRepliesWithoutARequiredValueOrWithACodeAreRefused)
{
    // The first two lack a record and the third lacks the name. The code in the last is 2 to the
    // power of 32, which would become 0, and so a success, if it were cut down to 32 bits.
    const std::vector<std::string> replies = {
        R"({"code":0,"content":[]})", R"({"code":0})",
        R"({"code":0,"content":[{"server":"h","secret":"s","uid":"u"}]})",
        // A code too large for an int is no less a refusal.
        R"({"code":4294967296,"content":[{"server":"h","secret":"s","uid":"u","name":"n"}]})"};
    for (size_t i = 0; i < replies.size(); ++i) {
        const std::string root = "/case" + std::to_string(i);
        serve(root + "/version", std::string(R"({"content":{"url":")") + url(root) + R"(","cdns":["c"]}})");
        serve(root + "/mix/login", replies[i]);
        m_app.setLaunchOption("configUrl", url(root));
        // Both managers start anew in each round; a configuration manager that knew its root would
        // not ask the new address.
        ConfigureManager::destroyInstance();
        SDKManager::destroyInstance();
        ConfigureManager::getInstance()->getConfigure();
        // The web root must be in place before the login result is posted, because the web sign-in
        // goes to that root.
        deliverOne();
        postLogin(R"({"code":0,"id":"a","token":"t"})");
        ASSERT_TRUE(deliverUntil([] { return !SDKManager::getInstance()->isUidPending(); }));
        EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey(SDKManager::kKeyUserId), "") << replies[i];
        EXPECT_FALSE(SDKManager::getInstance()->isLogined());
    }
    // Each round sends a configuration request and a web sign-in, so four replies make eight
    // requests.
    EXPECT_EQ(received().size(), 2 * replies.size());
}

TEST_F(PlatformBridgeTest, TheOrderIsValidJsonInItsKeyOrder)
{
    SDKManager* sdk = SDKManager::getInstance();
    // The quotes and the backslash would break the order's text if they went in without escapes.
    sdk->setRoleName("Ana \"the\\ bold\"");
    sdk->setUid("u1");
    const std::string order = sdk->makeOrderJson("gold_1", "Gold", 499, "1.0.0");
    // An ordered_json keeps the keys as they stand in the text, while the plain json type would
    // sort them and hide their order.
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(order);
    EXPECT_EQ(parsed["roleName"], "Ana \"the\\ bold\"");
    EXPECT_EQ(parsed["apporderId"], 499);
    EXPECT_EQ(parsed.begin().key(), "apporderId");
    EXPECT_EQ((--parsed.end()).key(), "bundle");
}

TEST_F(PlatformBridgeTest, TheExitAnswerEndsTheProcess)
{
    // A plain fork could copy a lock that another thread holds (the allocator's, say) and wait on it for ever.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process, so the exit doesn't end the test program itself.
    EXPECT_EXIT(SDKManager::getInstance()->onExit(nullptr), ::testing::ExitedWithCode(0), "");
}
