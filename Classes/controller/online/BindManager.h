// The account-binding service client: links the game account (its open id) to social sign-in accounts, reports and
// changes those links, signs a device in by open id and hands out new open ids; and the flows that decide which
// request goes out when.
#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <string_view>

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

class BindManager : public engine::Ref {
public:
    ~BindManager() override = default;

    // Social channel codes, always text.
    static constexpr std::string_view kFacebook = "21101";
    static constexpr std::string_view kGooglePlay = "21102";
    static constexpr std::string_view kThirdChannel = "21201";

    // Pending SDK actions.
    static constexpr int kActionNone = 0;
    static constexpr int kActionBind = 1;
    static constexpr int kActionUnbind = 2;
    static constexpr int kActionSwitch = 3;

    // Bind-state check results.
    static constexpr int kNotChecked = 0;
    static constexpr int kNotBound = 1;
    static constexpr int kBound = 2;
    static constexpr int kCheckFailed = 3;

    static constexpr std::string_view kTag = "error_report";

    // User-defaults keys.
    static constexpr std::string_view kKeyOpenId = "QuickLogin_OpenId";
    static constexpr std::string_view kKeyUserId = "QuickLogin_Userid";
    static constexpr std::string_view kKeyChannel = "QuickLogin_Channel";
    static constexpr std::string_view kKeyToken = "QuickLogin_Tocken";
    static constexpr std::string_view kKeyServer = "QuickLogin_ServerId";
    static constexpr std::string_view kKeyPort = "QuickLogin_ServerPort";
    static constexpr std::string_view kKeyRegion = "QuickLogin_Region";
    static constexpr std::string_view kKeyBindStatus = "QuickLogin_BingStatus";
    static constexpr std::string_view kKeyAccountId = "QuickLogin_AccountId";
    static constexpr std::string_view kKeyAccountName = "QuickLogin_AccountName";
    static constexpr std::string_view kKeyFacebookId = "facebookUserID";
    static constexpr std::string_view kKeyFacebookName = "FaceBook_Name";
    static constexpr std::string_view kKeyGooglePlayId = "googlePlayID";
    static constexpr std::string_view kKeyGooglePlayName = "googlePlayName";
    static constexpr std::string_view kKeySwitchOpenId = "AccountSwitch_OpenId";

    // Notifications on the bus.
    static constexpr std::string_view kLoginBack = "msgThirdPartyLoginBack";
    static constexpr std::string_view kBindingBack = "msgThirdPartyBindingBack";
    static constexpr std::string_view kGameCenterBindingBack = "msgThirdPartyGameCenterBindingBack";
    static constexpr std::string_view kUnbindingBack = "msgThirdPartyUnbindingBack";
    static constexpr std::string_view kGameCenterUnbindingBack = "msgThirdPartyGameCenterUnbindingBack";
    static constexpr std::string_view kSwitchBack = "msgThirdPartySwitchBack";
    static constexpr std::string_view kNewGameBack = "msgCreatNewGameBack";
    static constexpr std::string_view kRemoveInterface = "msgThirdPartyRemoveInterFace";
    static constexpr std::string_view kShowInterface = "msgThirdPartyShowInterFace";

    /// Made on first use, from any thread; lives as long as the process.
    static BindManager* getInstance();

    void init();

    // --- requests ------------------------------------------------------------------------------------------------
    void CallWebForUid(std::string openId, std::string deviceCode, std::string channel, std::string deviceType);
    void CallWebForCheckBindState(std::string channel, std::string openId);
    void callWebCheckBindState(std::string account, std::string deviceCode, std::string channel, std::string deviceType,
                               std::string token, std::string name);
    void CallWebBindFaceBook(std::string openId, std::string deviceCode, std::string channel, std::string deviceType,
                             std::string uniqueCode, std::string token, std::string account, std::string name);
    void CallWebUnBindFaceBook(std::string account, std::string deviceCode, std::string channel, std::string deviceType,
                               std::string token, std::string openId);
    void callWebForBindedOpenId(std::string account, std::string deviceCode, std::string channel,
                                std::string deviceType, std::string token);
    void callWebForNewOpenId(std::string deviceCode, std::string channel, std::string deviceType);

    // --- replies -------------------------------------------------------------------------------------------------
    void onGetQuickLoginResult(engine::HttpClient* client, engine::HttpResponse* response);
    void onGetBindState(engine::HttpClient* client, engine::HttpResponse* response);
    void onCheckBindStateCallBack(engine::HttpClient* client, engine::HttpResponse* response);
    void onGetFBBindResult(engine::HttpClient* client, engine::HttpResponse* response);
    void onGetGPBindResult(engine::HttpClient* client, engine::HttpResponse* response);
    void onGetFBUnBindResult(engine::HttpClient* client, engine::HttpResponse* response);
    void onGetGPUnBindResult(engine::HttpClient* client, engine::HttpResponse* response);
    void onGetBindedOpenId(engine::HttpClient* client, engine::HttpResponse* response);
    void onGetNewGameResult(engine::HttpClient* client, engine::HttpResponse* response);

    // --- flows ---------------------------------------------------------------------------------------------------
    void callJniForSDK(int action, std::string channel);
    void callSdkForChangeAccount(int channelKind);
    void FaceBookSDKCallBack(std::string result, std::string spare, std::string token, std::string account,
                             std::string name);
    void GooglePlaySDKCallBack(std::string, std::string, std::string, std::string, std::string) {}
    void CallFaceBookSDK() {}
    void JniForSDKCallBack(std::string result, std::string spare, std::string token, std::string account,
                           std::string name);
    void clearBindStateInUserDefault();
    void dispatchBindCheckCall();
    /// The loading-step log of the login sequence: sends nothing and stores nothing, from any thread.
    void callWebForLoadingLog(int step) {}
    void loadingLogCallBack(engine::HttpClient*, engine::HttpResponse*) {}
    static std::string getLoadingEventStr(int step);

    /// The unique code of a request: "%d_%s_%s" of the world time, the channel and the device code.
    static std::string uniqueCode(const std::string& channel, const std::string& deviceCode);
    /// The signed Key of the third channel: MD5 of the social account, the channel and the application id.
    static std::string channelKey(const std::string& account, const std::string& channel);
    /// The account-binding service: the launch option "bindServiceUrl", else the build's setting.
    static std::string serviceBase();

    // The fields, in the open for the account window and the tests.
    std::string m_loginUrl;
    std::string m_signString;
    std::string m_loginChannel;
    std::string m_checkChannel;
    int m_checkState21102 = kNotChecked;
    int m_checkState21101 = kNotChecked;
    std::string m_bindStateUrl;
    int m_checkState21201 = kNotChecked;
    std::string m_socialAccount;
    std::string m_accountUrl;
    std::string m_socialToken;
    std::string m_socialName;
    int m_sdkAction = kActionNone;
    std::string m_sdkChannel;
    std::string m_restartUrl;
    std::string m_loginRegion;
    std::string m_loginUid;
    std::string m_eventLogUrl;
    std::string m_lastLoginChannel;

private:
    BindManager() = default;
    using Handler = void (BindManager::*)(engine::HttpClient*, engine::HttpResponse*);
    void send(const std::string& url, Handler handler);
    void clearPendingAction();
    /// The bind-state query of the account service, signed for the third-party channel.
    std::string isBindUrl(const std::string& account, const std::string& deviceCode, const std::string& channel,
                          const std::string& deviceType, const std::string& token) const;
    /// The url with the third-party channel's signature when that is the SDK's channel.
    std::string withChannelKey(std::string url, const std::string& account, const std::string& channel) const;
    /// Whether bindings go to the Google Play channel rather than to Facebook.
    bool bindsGooglePlay() const;
    /// An accepted binding: the social account becomes the stored account, bound to the channel's keys.
    void storeBinding(std::string_view status, std::string_view idKey, std::string_view nameKey);
    /// The reply to an unbinding: when accepted, the channel's keys are cleared and the status is stored.
    void finishUnbinding(engine::HttpResponse* response, std::string_view notice, std::string_view status,
                         std::string_view idKey, std::string_view nameKey);
    /// The stored social id of a channel: "facebookUserID" or "googlePlayID".
    static std::string_view socialIdKey(std::string_view channel);
};
