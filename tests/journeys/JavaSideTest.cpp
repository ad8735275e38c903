// The Java side's stand-in: answers at once, notifications on a later frame, pages only over http and https, and a
// purchase that the game server credits.
#include "support/Journey.h"

#include "host/JavaSide.h"

#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"
#include "engine/io/HttpClient.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace journey {
namespace {

namespace jc = host::java_class;
using engine::java::callStatic;

/// Collects what the Java side posts on the engine's notification centre.
class Posted : public engine::Ref {
public:
    // The lambdas keep the bare name pointer, so the names must outlive the object; the tests pass
    // string literals. Each post is stored with its name, which keeps the order across different
    // notifications.
    explicit Posted(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            engine::NotificationCenter::getInstance().addObserver(this, name, [this, name](engine::Ref* object) {
                // A post that carries no string object is recorded with an empty text and not
                // dropped, so it still counts.
                auto* text = dynamic_cast<engine::String*>(object);
                m_posts.emplace_back(name, text ? text->getString() : "");
            });
    }
    // The observers hold this object's address, so they have to be gone before it is.
    ~Posted() override { engine::NotificationCenter::getInstance().removeAllObservers(this); }
    const std::vector<std::pair<std::string, std::string>>& posts() const { return m_posts; }

private:
    std::vector<std::pair<std::string, std::string>> m_posts;
};

// Puts a JavaSide behind the engine's bridge whose outside services are small recorders. A test
// calls through the bridge as the game does and then reads the members below.
class JavaSideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::JavaSideConfig config;
        config.appVersion = "1.2.3";
        config.appVersionCode = "7";
        config.language = "zh_CN";
        config.deviceId = "dev42";
        config.deviceModel = "Linux x86_64";
        config.osVersion = "6.1";
        config.playerName = "ann";
        config.profileDir = std::filesystem::temp_directory_path().string();
        // Compared as text in the purchase test. Nothing is sent there, since postForm below is a
        // recorder.
        config.paymentUrl = "http://127.0.0.1:1/pay/notify";
        host::JavaSideServices services;
        services.setClipboard = [this](const std::string& text) { m_clipboard = text; };
        services.getClipboard = [this] { return m_clipboard; };
        services.openInBrowser = [this](const std::string& url) { m_browsed.push_back(url); };
        services.quit = [this] { m_quit = true; };
        // Answers inside the call, with the status and body the fixture holds at that moment. A
        // test can therefore change the verdict between two purchases.
        services.postForm = [this](const std::string& url, const std::string& form,
                                   std::function<void(int, const std::string&)> done) {
            m_forms.emplace_back(url, form);
            done(m_payStatus, m_payBody);
        };
        services.postToGame = [this](const std::string& name, const std::string& text) {
            m_gamePosts.emplace_back(name, text);
        };
        // The bare pointer is taken before the bridge becomes the owner; the tests need it for
        // calls that are not part of the Java interface, such as deliverQueued.
        auto side = std::make_unique<host::JavaSide>(config, services);
        m_side = side.get();
        engine::JavaBridge::set(std::move(side));
    }
    // Dropping the side here also drops the services, whose lambdas point at this fixture.
    void TearDown() override { engine::JavaBridge::set(nullptr); }

    // Owned by the bridge, valid from SetUp until TearDown.
    host::JavaSide* m_side = nullptr;
    std::string m_clipboard;
    std::vector<std::string> m_browsed;
    std::vector<std::pair<std::string, std::string>> m_forms;
    std::vector<std::pair<std::string, std::string>> m_gamePosts;
    // The payment service's next answer: success unless a test sets something else.
    int m_payStatus = 200;
    std::string m_payBody = R"({"code":0})";
    bool m_quit = false;
};

TEST_F(JavaSideTest, TheStringGettersAnswerAtOnce)
{
    // The table pairs a class and method with the configured value it should return. An empty
    // expected answer still requires the method to be found, since a result without a value does
    // not equal an empty string.
    const struct {
        std::string_view classPath;
        const char* method;
        std::string answer;
    } cases[] = {
        {engine::JavaBridge::kEngineHelperClass, "getDeviceModel", "Linux x86_64"},
        {engine::JavaBridge::kEngineHelperClass, "getOSVersion", "6.1"},
        {jc::kDevice, "getLanguage", "zh_CN"},
        {jc::kDevice, "getUid", "dev42"},
        {jc::kDevice, "getVersionName", "1.2.3"},
        {jc::kDevice, "getVersionCode", "7"},
        {jc::kActivity, "getVersionName", "1.2.3"},
        {jc::kSdkManager, "getPackageName", "com.brambleton.ravenmoor.desktop"},
        {jc::kNotifyUtil, "getPushClickData", ""},
        {jc::kNotifyUtil, "getPushRecordData", ""},
        {jc::kCppCallJava, "getSDcardPath", (std::filesystem::temp_directory_path() / "storage").string()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(callStatic<std::string>(std::string(c.classPath), c.method), c.answer) << c.method;
    // Two settings joined by a space: the device model and the system version.
    EXPECT_EQ(callStatic<std::string>(std::string(jc::kDevice), "getHandSetInfo"), "Linux x86_64 6.1");
    // Compared with false on purpose. EXPECT_FALSE on the result would test whether the method was
    // found, and would pass for one that does not exist.
    EXPECT_EQ(callStatic<bool>(std::string(jc::kSdkManager), "hasExitUI", 1), false);
    EXPECT_EQ(callStatic<bool>(std::string(jc::kDevice), "hasEnoughSpace", 1), true);
    // The shift gives 1073741824, far beyond the 1 accepted in the line above.
    EXPECT_EQ(callStatic<bool>(std::string(jc::kDevice), "hasEnoughSpace", 1 << 30), false);
}

TEST_F(JavaSideTest, AMethodItDoesNotOfferIsNotFound)
{
    // The call yields an empty result when no such method exists, and that is what these checks
    // look at.
    EXPECT_FALSE(callStatic<std::string>(std::string(jc::kDevice), "getSecret"));
    // The right name with another signature is another method.
    EXPECT_FALSE(callStatic<void>(std::string(jc::kDevice), "showToast", std::string("hi")));
    // A name offered by one class is not found under another: the class path is part of the
    // lookup.
    EXPECT_FALSE(callStatic<void>("com/example/Other", "checkPermissions"));
}

TEST_F(JavaSideTest, PermissionsSignInAndSignOutAnswerOnTheNextFrame)
{
    engine::RefPtr<Posted> posted(new Posted({"RV_PERMISSIONS_CHECKED", "RV_LOGIN", "RV_LOGOUT", "RV_EXIT"}));
    // The RefPtr holds its own reference, so the one from new is given back. It must come after
    // the RefPtr is made, or the object would be destroyed first.
    posted->release();
    EXPECT_TRUE(callStatic<void>(std::string(jc::kActivity), "checkPermissions"));
    EXPECT_TRUE(callStatic<void>(std::string(jc::kSdkManager), "login", 14));
    // The calls have returned and nothing is posted yet. Game code may thus start a sign-in and
    // finish its own step before the answer arrives.
    EXPECT_TRUE(posted->posts().empty());

    // Does by hand what a frame of the running game does; the queued answers come out in the order
    // of the calls.
    m_side->deliverQueued();
    ASSERT_EQ(posted->posts().size(), 2u);
    EXPECT_EQ(posted->posts()[0].first, "RV_PERMISSIONS_CHECKED");
    EXPECT_EQ(posted->posts()[1].first, "RV_LOGIN");
    const nlohmann::json login = nlohmann::json::parse(posted->posts()[1].second);
    EXPECT_EQ(login["code"], 0);
    // Both the id and the name come from the configured player name.
    EXPECT_EQ(login["id"], "ann");
    EXPECT_EQ(login["name"], "ann");
    // The number given to login comes back in the answer.
    EXPECT_EQ(login["sdkType"], 14);
    EXPECT_FALSE(login["token"].get<std::string>().empty());

    callStatic<void>(std::string(jc::kSdkManager), "logout", 14);
    callStatic<void>(std::string(jc::kSdkManager), "exitSDK", 14);
    m_side->deliverQueued();
    // The collector keeps its earlier posts, so the two new ones make four and stand at indexes 2
    // and 3.
    ASSERT_EQ(posted->posts().size(), 4u);
    EXPECT_EQ(posted->posts()[2], (std::pair<std::string, std::string>("RV_LOGOUT", R"({"code":0})")));
    EXPECT_EQ(posted->posts()[3].first, "RV_EXIT");
}

// Shows the rule from both ends: the scheme counts in either case and the address passes through
// unchanged, even with a space in it, while other schemes, a bare scheme without a host and an
// empty text are dropped.
TEST_F(JavaSideTest, OnlyWebPagesGoToTheBrowser)
{
    for (const char* url : {"http://example.org/a", "HTTPS://example.org", "https://x.test/?q=1 2"})
        callStatic<void>(std::string(jc::kDevice), "openURL", std::string(url));
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "ftp://x", "http://", "", "-x"})
        callStatic<void>(std::string(jc::kDevice), "openURL", std::string(url));
    callStatic<void>(std::string(jc::kCppCallJava), "gotoMarket", std::string("market://details?id=x"));
    // Comparing the whole list proves the order and also that none of the refused addresses or the
    // market link got through.
    EXPECT_EQ(m_browsed,
              (std::vector<std::string>{"http://example.org/a", "HTTPS://example.org", "https://x.test/?q=1 2"}));
}

TEST_F(JavaSideTest, ClipboardToastsNotificationsAndQuitting)
{
    callStatic<void>(std::string(jc::kDevice), "clipboardSetText", std::string("copied"));
    EXPECT_EQ(callStatic<std::string>(std::string(jc::kDevice), "clipboardGetText"), "copied");
    // The float is part of the method's signature; the same name with the text alone is not found.
    callStatic<void>(std::string(jc::kDevice), "showToast", std::string("Saved"), 2.0f);
    EXPECT_EQ(m_side->toasts(), std::vector<std::string>{"Saved"});

    callStatic<void>(std::string(jc::kSdkManager), "notify", 987, std::string(), std::string("Come back"), 61);
    callStatic<void>(std::string(jc::kSdkManager), "notify", 99, std::string(), std::string("Ready"), 601);
    // Notifications are kept by id, so the cancel takes out 987 and leaves 99 as it was.
    callStatic<void>(std::string(jc::kSdkManager), "cancelNotification", 987);
    ASSERT_EQ(m_side->scheduledNotifications().size(), 1u);
    EXPECT_EQ(m_side->scheduledNotifications().at(99).delaySeconds, 601);
    EXPECT_EQ(m_side->scheduledNotifications().at(99).text, "Ready");

    callStatic<void>(std::string(jc::kPushHelper), "setAccount", std::string("u1"));
    EXPECT_EQ(m_side->pushAccount(), "u1");
    EXPECT_TRUE(callStatic<void>(std::string(jc::kAchievements), "unlockAchievements", std::string("a1")));
    EXPECT_TRUE(callStatic<void>(std::string(jc::kAchievements), "openAchievements"));
    EXPECT_TRUE(callStatic<void>(std::string(jc::kNotifyUtil), "clearPushCache"));
    EXPECT_TRUE(callStatic<void>(std::string(jc::kNotifyUtil), "finishGame"));
    // finishGame reaches the quit service during the call, without a delivery step.
    EXPECT_TRUE(m_quit);
}

TEST_F(JavaSideTest, TheWebViewBridgeIsASingleton)
{
    using engine::java::callOnSingleton;
    const std::string bridge(jc::kWebView);
    // The call first obtains the object through the named getter and then runs the method on it,
    // so both names have to match.
    EXPECT_TRUE(callOnSingleton<void>(bridge, "getInstance", "displayWebView", 10, 20, 300, 400));
    EXPECT_EQ(m_side->webViewRect(), std::tuple(10, 20, 300, 400));
    EXPECT_TRUE(callOnSingleton<void>(bridge, "getInstance", "updateURL", std::string("https://example.org/help")));
    EXPECT_TRUE(
        callOnSingleton<void>(bridge, "getInstance", "updateURL", std::string("file:///android_asset//help.html")));
    // Both addresses were accepted by the bridge, but just the web page was handed to the browser.
    EXPECT_EQ(m_browsed, std::vector<std::string>{"https://example.org/help"});
    EXPECT_TRUE(callOnSingleton<void>(bridge, "getInstance", "removeWebView"));
    // The rectangle is an optional value, which removing the view empties.
    EXPECT_FALSE(m_side->webViewRect());
    // The method exists but the getter's name does not, so the call is not found.
    EXPECT_FALSE(callOnSingleton<void>(bridge, "instance", "removeWebView"));
}

// Makes two purchases with different verdicts and delivers both at once. Each verdict becomes an
// RV_PAY notification, and a paid one also goes to the game's own bus.
TEST_F(JavaSideTest, APurchaseIsToldToThePaymentServiceAndAnsweredWithItsVerdict)
{
    engine::RefPtr<Posted> posted(new Posted({"RV_PAY", "pay_return"}));
    posted->release();
    const std::string order = R"({"uid":"u 1","itemId":"2"})";
    callStatic<void>(std::string(jc::kSdkManager), "purchase", 1, std::string("2"), std::string("9990"),
                     std::string("CNY"), order);
    ASSERT_EQ(m_forms.size(), 1u);
    EXPECT_EQ(m_forms[0].first, "http://127.0.0.1:1/pay/notify");
    // The order travels as one form field, so its own quotes, colons and braces are
    // percent-encoded; the space in the uid becomes %20 and not a plus sign.
    EXPECT_EQ(m_forms[0].second, "order=%7B%22uid%22%3A%22u%201%22%2C%22itemId%22%3A%222%22%7D");

    // Set before the second purchase, since the recorder answers within the call; the first has
    // already received its 0.
    m_payBody = R"({"code":3})";
    callStatic<void>(std::string(jc::kSdkManager), "purchase", 1, std::string("9"), std::string("1"),
                     std::string("CNY"), order);
    m_side->deliverQueued();
    // The collector also listens for pay_return, so exactly two posts show that it does not pass
    // through the notification centre.
    ASSERT_EQ(posted->posts().size(), 2u);
    const nlohmann::json paid = nlohmann::json::parse(posted->posts()[0].second);
    EXPECT_EQ(paid["code"], 0);
    EXPECT_EQ(paid["packageId"], "2");
    EXPECT_EQ(paid["purchaseOriginalJson"], order);
    // The service refused with 3 and the game is told 1: the refusal is passed on, but not the
    // service's number.
    EXPECT_EQ(nlohmann::json::parse(posted->posts()[1].second)["code"], 1);
    // The game's bus hears the paid flow's return, naming the offer; the refused one has none.
    EXPECT_EQ(m_gamePosts, (std::vector<std::pair<std::string, std::string>>{{"pay_return", "2"}}));
}

class PurchaseJourney : public Journey {};

// The same purchase against the real sandbox: the order goes over HTTP, and the result is read
// from the sandbox's world and not from a recorder.
TEST_F(PurchaseJourney, TheSandboxCreditsAPaidOrder)
{
    // A platform sign-in makes the sandbox's player, as the game's web sign-in does.
    std::string uid;
    engine::RefPtr<engine::HttpRequest> signIn(engine::HttpRequest::create());
    signIn->setRequestType(engine::HttpRequest::Type::Post);
    signIn->setUrl(server().httpUrl() + "/mix/login");
    signIn->setRequestData(std::string("openid=ann"));
    signIn->setResponseCallback([&uid](engine::HttpClient*, engine::HttpResponse* response) {
        // Parsing without exceptions turns a malformed body into a value that is no object. The
        // uid then stays empty and the wait below runs out, in place of an exception inside a
        // callback.
        const auto reply = nlohmann::json::parse(response->getResponseDataString(), nullptr, false);
        if (reply.is_object() && reply.contains("content") && !reply["content"].empty())
            uid = reply["content"][0].value("uid", "");
    });
    engine::HttpClient::getInstance()->send(signIn.get());
    ASSERT_TRUE(player().runUntil([&] { return !uid.empty(); }, 60));

    engine::RefPtr<Posted> posted(new Posted({"RV_PAY"}));
    posted->release();
    // The order must name the uid the sandbox has just given out, for the credit is booked on that
    // player.
    const std::string order = nlohmann::json{{"uid", uid}, {"itemId", "2"}, {"apporderId", 9990}}.dump();
    callStatic<void>(std::string(jc::kSdkManager), "purchase", 1, std::string("2"), std::string("9990"),
                     std::string("CNY"), order);
    // The running game's frames deliver the answer here, so nothing is delivered by hand.
    ASSERT_TRUE(player().runUntil([&] { return !posted->posts().empty(); }, 60));
    EXPECT_EQ(nlohmann::json::parse(posted->posts()[0].second)["code"], 0);
    // Stays 0 when the player or his payment record is not there, so the final check fails without
    // a null access.
    int bought = 0;
    server().withWorld([&](sandbox::World& world) {
        if (sandbox::Player* p = world.player(uid); p && p->features.contains("payment"))
            bought = p->features["payment"]["2"].value("count", 0);
    });
    EXPECT_EQ(bought, 1);
}

} // namespace
} // namespace journey
