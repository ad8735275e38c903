// The bridge to the platform layer of the app: sign-in, purchase, exit and local notifications of the distribution
// channel, and the session that the web sign-in yields.
#pragma once

#include "controller/online/ReplyVerdict.h"

#include "engine/base/Ref.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

/// One distribution edition of the app, keyed by its Android package name.
struct SDKConfig {
    std::string packageName;
    std::vector<int> loginTypes;
    std::string channel;
    std::string channelName;
    std::string gameId;
    std::string type = "1";
};

class SDKManager : public engine::Ref {
public:
    static constexpr std::string_view kSdkClass = "com/Brambleton/SDK/SDKManager";
    static constexpr std::string_view kActivityClass = "com/Brambleton/Ravenmoor/RavenmoorActivity";
    static constexpr std::string_view kLoginNotice = "RV_LOGIN";
    static constexpr std::string_view kLogoutNotice = "RV_LOGOUT";
    static constexpr std::string_view kPayNotice = "RV_PAY";
    /// Posted by the platform side when a purchase flow returns paid, with the id of the offer bought as its object.
    static constexpr std::string_view kPayReturnNotice = "pay_return";
    static constexpr std::string_view kRestartNotice = "RV_RESTART";
    static constexpr std::string_view kExitNotice = "RV_EXIT";
    static constexpr std::string_view kPayPushNotice = "recharge_open_mail";
    /// The sign-in hand-over to the loading scene.
    static constexpr std::string_view kLoginBackNotice = "msgThirdPartyLoginBack";
    static constexpr std::string_view kKeyUserId = "QuickLogin_Userid";
    static constexpr std::string_view kKeyServer = "QuickLogin_ServerId";
    static constexpr std::string_view kKeyPort = "QuickLogin_ServerPort";
    static constexpr std::string_view kKeyRegion = "QuickLogin_Region";
    static constexpr std::string_view kKeyOpenId = "QuickLogin_OpenId";
    /// Spelled so in stored settings.
    static constexpr std::string_view kKeyToken = "QuickLogin_Tocken";
    static constexpr std::string_view kKeyLastLoginType = "LastLoginSdkType";
    static constexpr std::string_view kUidTag = "get_uid_by_openid";
    static constexpr std::string_view kLoginPath = "/mix/login";
    static constexpr float kLoginWaitSeconds = 5.0F;

    static SDKManager* getInstance();
    static void destroyInstance();

    /// Fills the per-channel table and takes the running package's row.
    void config();
    void init();
    void login(int loginType);
    void logout();
    void exit();
    bool hasSDKExit();
    /// The web sign-in of a platform account id.
    void getUidFromWeb(const std::string& openId);
    void onGetUid(engine::HttpClient* client, engine::HttpResponse* response);
    /// The game identity and server address that a web sign-in reply names.
    struct UidReply {
        /// Accepted, refused (a non-zero "code") or malformed.
        online::ReplyVerdict verdict = online::ReplyVerdict::Malformed;
        std::string server;
        int port = 0;
        std::string secret;
        std::string uid;
        int region = 0;
        std::string name;
        int level = 0;
        int vipLevel = 0;
    };
    /// The web sign-in reply of a body; the defaults stand in for the whole numbers that it leaves out.
    static UidReply readUidReply(std::string_view body);
    void purchase(const std::string& productId, const std::string& nameKey, int price);
    /// The order JSON of a purchase, without spaces.
    std::string makeOrderJson(const std::string& productId, const std::string& itemName, int price,
                              const std::string& bundle) const;

    void createLocalPush(int id, int delay, const std::string& text);
    void deleteLocalPush(int id);
    void deleteAllLocalPush() {}

    void onLogin(engine::Ref* object);
    void onLogout(engine::Ref* object);
    void onPay(engine::Ref* object);
    void onRestart(engine::Ref* object);
    void onExit(engine::Ref* object);
    void onPayPushResponse(engine::Ref* object);

    virtual bool isInited() const { return m_inited; }
    virtual bool isLogined() const { return m_logined; }
    virtual std::string getOpenId() const { return m_openId; }
    virtual void setOpenId(std::string value) { m_openId = std::move(value); }
    virtual std::string getToken() const { return m_token; }
    virtual void setToken(std::string value) { m_token = std::move(value); }
    virtual std::string getName() const { return m_name; }
    virtual void setName(std::string value) { m_name = std::move(value); }
    virtual std::string getIp() const { return m_ip; }
    virtual void setIp(std::string value) { m_ip = std::move(value); }
    virtual int getPort() const { return m_port; }
    virtual void setPort(int value) { m_port = value; }
    virtual std::string getSecret() const { return m_secret; }
    virtual void setSecret(std::string value) { m_secret = std::move(value); }
    virtual std::string getUid() const { return m_uid; }
    virtual void setUid(std::string value) { m_uid = std::move(value); }
    virtual int getRegion() const { return m_region; }
    virtual void setRegion(int value) { m_region = value; }
    virtual std::string getRoleName() const { return m_roleName; }
    virtual void setRoleName(std::string value) { m_roleName = std::move(value); }
    virtual int getLevel() const { return m_level; }
    virtual void setLevel(int value) { m_level = value; }
    virtual int getVipLevel() const { return m_vipLevel; }
    virtual void setVipLevel(int value) { m_vipLevel = value; }

    std::string getGameId() const { return m_gameId; }
    std::string getChannel() const { return m_channel; }
    std::string getChannelName() const { return m_channelName; }
    std::string getType() const { return m_type; }
    int getPlatType() const { return m_platType; }
    /// Only a type above 0 is taken.
    void setPlatType(int value)
    {
        if (value > 0)
            m_platType = value;
    }
    std::string getCountry() const { return "156"; }
    std::string getLocal() const { return "cn"; }
    bool isUidPending() const { return m_uidPending; }
    const std::map<std::string, SDKConfig>& getConfigs() const { return m_configs; }

    ~SDKManager() override;

private:
    SDKManager();
    /// Runs the logout handler on an empty logout message: back to the loading scene.
    static void resetSession();
    void removeObservers();

    bool m_inited = false;
    bool m_logined = false;
    bool m_uidPending = false;
    std::string m_gameId;
    std::string m_channel;
    std::string m_channelName;
    std::string m_type = "1";
    int m_platType = 0;
    std::map<std::string, SDKConfig> m_configs;
    std::string m_openId;
    std::string m_token;
    std::string m_name;
    std::string m_ip;
    int m_port = 0;
    std::string m_secret;
    std::string m_uid;
    int m_region = 0;
    std::string m_roleName;
    int m_level = 0;
    int m_vipLevel = 0;

    static SDKManager* s_instance;
};

/// Binds the push service's account and tags on the Java side.
class QNPushSDK {
public:
    static constexpr std::string_view kPushClass = "com/Brambleton/qnpushsdk/QNPushHelper";

    static void setAccount(const std::string& account);
    static void setTag(const std::string& tag);
    static void delTag(const std::string& tag);
};
