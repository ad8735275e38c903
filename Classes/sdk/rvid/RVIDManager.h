// The client of the game's own accounts: quick login, open-id login, account login and registration, account info.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class HttpResponse;
}

/// What `autoLogin` does next; the account windows read and set it.
using RV_LOGIN_STATUS = int;
/// The service's "code" (0 accepted).
using RV_LOGIN_RESULT = int;
using RV_REGISTER_RESULT = int;
/// 0 a record was delivered, 1 the reply held none.
using RV_ACCOUNT_RESULT = int;

namespace rvid_status {
inline constexpr RV_LOGIN_STATUS kUndecided = 0;
inline constexpr RV_LOGIN_STATUS kIdle = 1;
inline constexpr RV_LOGIN_STATUS kAskSignIn = 2;
inline constexpr RV_LOGIN_STATUS kNamedAccount = 3;
inline constexpr RV_LOGIN_STATUS kUnboundAccount = 4;
} // namespace rvid_status

/// One account as the account service describes it.
struct RVIDAccountUnion {
    /// The player name as Base64 text, as the service sends it.
    std::string name;
    std::string uid;
    std::string openid;
    int level = 0;
    int vipLevel = 0;
    int region = 0;
};

class RVIDManager {
public:
    using LoginCallback = std::function<void(RV_LOGIN_RESULT)>;
    using AccountLoginCallback = std::function<void(RV_LOGIN_RESULT, const std::string& openId)>;
    using RegisterCallback = std::function<void(RV_REGISTER_RESULT, const std::string& openId)>;
    using AccountInfoCallback = std::function<void(RV_ACCOUNT_RESULT, RVIDAccountUnion&)>;

    static constexpr std::string_view kKeyOpenId = "RVIDOpenID";
    static constexpr std::string_view kKeyAccountName = "RVIDAccountName";
    static constexpr std::string_view kKeyPreStatus = "RVIDPreStatus";
    /// The service's code for an open-id login to be tried again.
    static constexpr int kRetryCode = 4002;

    static RVIDManager* getInstance();

    void autoLogin();
    void _quicklogin();
    void _openIDlogin(const std::string& openId, LoginCallback callback);
    void accountLogin(const std::string& account, const std::string& password, AccountLoginCallback callback);
    void accountRegister(const std::string& account, const std::string& password, const std::string& openId,
                         RegisterCallback callback);
    void accountInfo(const std::string& openId, AccountInfoCallback callback);
    /// MD5 hex of (MD5 hex of the password, its first byte, the salt).
    static std::string _signPwd(const std::string& password);

    static std::string getOpenIDInUserDefault();
    static void setOpenIDInUserDefault(const std::string& openId);
    static std::string getAccountNameInUserDefault();
    static void setAccountNameInUserDefault(const std::string& name);
    static RV_LOGIN_STATUS getPreStatusInUserDefault() { return rvid_status::kUndecided; }
    static void setPreStatusInUserDefault(RV_LOGIN_STATUS status);

    static int getChannelID() { return 1000; }
    static int getGameID() { return 1019; }
    static int getRegionID() { return 1; }
    static int getPlatType() { return 1000; }
    static int getType() { return 1; }
    static std::string getCountry() { return "156"; }
    static std::string getLocal() { return "cn"; }

    RV_LOGIN_STATUS loginStatus = rvid_status::kUndecided;

    static RVIDManager* instance;

private:
    RVIDManager() = default;
    void onQuickLogin(engine::HttpResponse* response);
    void onOpenIdLogin(engine::HttpResponse* response, const std::string& openId, const LoginCallback& callback);
};
