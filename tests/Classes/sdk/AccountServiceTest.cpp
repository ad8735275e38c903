/*
 * Checks the account manager against the loopback service: how it signs a password, how it signs
 * in at the start of a run, and how account replies reach their callbacks. The tests that send
 * requests first serve the paths they need, then call configure() to fetch the web root, and then
 * handle replies with deliverUntil(). The configuration request is recorded too, so the account
 * requests in received() start at index 1.
 */
#include "OnlineFixture.h"

#include "Ext/RVDigest.h"

using namespace online_testing;

namespace {

constexpr const char* kSignIn =
    R"({"code":0,"content":[{"server":"127.0.0.1","secret":"s","uid":"u5","openid":"open-5","name":"QW5h"}]})";

} // namespace

TEST(AccountPassword, IsSignedWithTheDigestTheFirstByteAndTheSalt)
{
    using rvdigest::md5Hex;
    EXPECT_EQ(RVIDManager::_signPwd("secret"), md5Hex(md5Hex("secret") + "s" + "Quorvalind"));
    // An empty password has no first byte, so just the salt follows its digest.
    EXPECT_EQ(RVIDManager::_signPwd(""), md5Hex(md5Hex("") + "Quorvalind"));
}

class AccountServiceTest : public OnlineTest {
protected:
    // The served configuration names this same service as the web root, so the account requests
    // that follow come back to it.
    void configure()
    {
        serve("/version", std::string(R"({"content":{"url":")") + url("") + R"(","cdns":["c"]}})");
        ConfigureManager::getInstance()->getConfigure();
        ASSERT_TRUE(deliverUntil([] { return ConfigureManager::getInstance()->isInited(); }));
    }
};

TEST_F(AccountServiceTest, AutoLoginWaitsForTheConfiguration)
{
    // Without configure() no web root is known, so autoLogin() must hold its request back.
    RVIDManager::getInstance()->autoLogin();
    EXPECT_TRUE(received().empty());
}

TEST_F(AccountServiceTest, AQuickLoginRemembersTheAccountAndTheNextRunSignsInByOpenId)
{
    // Both paths give the same reply, so the recorded path is what tells the two kinds of sign-in
    // apart.
    serve("/mix/login/quick", kSignIn);
    serve("/mix/login", kSignIn);
    configure();
    RVIDManager* manager = RVIDManager::getInstance();
    manager->autoLogin();
    ASSERT_TRUE(deliverUntil([manager] { return manager->loginStatus == rvid_status::kUnboundAccount; }));
    EXPECT_EQ(RVIDManager::getOpenIDInUserDefault(), "open-5");
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey(SDKManager::kKeyUserId), "u5");
    // The reply names no port, yet 400 is stored.
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey(SDKManager::kKeyPort), "400");

    // With a stored account name, the same reply now ends in kNamedAccount instead of
    // kUnboundAccount.
    RVIDManager::setAccountNameInUserDefault("ana");
    // Puts the status back as a new run would find it, while the stored open id stays.
    manager->loginStatus = rvid_status::kUndecided;
    manager->autoLogin();
    ASSERT_TRUE(deliverUntil([manager] { return manager->loginStatus == rvid_status::kNamedAccount; }));
    const std::vector<Received> got = received();
    // The three are the configuration, the quick login and the login by open id.
    ASSERT_EQ(got.size(), 3U);
    EXPECT_EQ(got[1].path, "/mix/login/quick");
    EXPECT_EQ(got[2].path, "/mix/login");
    EXPECT_EQ(got[2].form.find("openid")->second, "open-5");
}

TEST_F(AccountServiceTest, AccountRepliesReachTheCallbackWithTheirCode)
{
    // The registration reply has a code and no content, and the getPlayer reply has content and no
    // code. The first must still reach its callback with 3, and the second counts as result 0.
    serve("/mix/account/register", R"({"code":3})");
    serve("/mix/account/login", R"({"code":0,"content":{"openid":"o9"}})");
    serve("/mix/account/getPlayer", R"({"content":[{"name":"QQ==","uid":"u"}]})");
    configure();
    RVIDManager* manager = RVIDManager::getInstance();
    // The starting value -1 means "not called yet", since 0 is a valid result.
    int registered = -1;
    std::string loggedIn;
    int infoResult = -1;
    RVIDAccountUnion info;
    // Sent unencoded, this name would split into the account "ana" and a second field x with the
    // value 1.
    manager->accountRegister("ana&x=1", "pw", "",
                             [&](RV_REGISTER_RESULT code, const std::string&) { registered = code; });
    manager->accountLogin("ana", "pw", [&](RV_LOGIN_RESULT, const std::string& openId) { loggedIn = openId; });
    manager->accountInfo("o9", [&](RV_ACCOUNT_RESULT result, RVIDAccountUnion& record) {
        infoResult = result;
        info = record;
    });
    ASSERT_TRUE(deliverUntil([&] { return registered >= 0 && !loggedIn.empty() && infoResult >= 0; }));
    EXPECT_EQ(registered, 3);
    EXPECT_EQ(loggedIn, "o9");
    EXPECT_EQ(infoResult, 0);
    // The record has no level, VIP level or region, so these are the values used in their place:
    // 0, 0 and 1.
    EXPECT_EQ(info.level, 0);
    EXPECT_EQ(info.vipLevel, 0);
    EXPECT_EQ(info.region, 1);
    // Index 0 is the configuration request, and the checks below take index 1 as the registration,
    // which is sent first.
    const std::vector<Received> got = received();
    // The typed password never leaves the device, and the account name stays one value.
    EXPECT_EQ(got[1].form.find("password")->second, RVIDManager::_signPwd("pw"));
    EXPECT_EQ(got[1].form.find("account")->second, "ana&x=1");
    EXPECT_EQ(got[1].form.count("x"), 0U);
}
