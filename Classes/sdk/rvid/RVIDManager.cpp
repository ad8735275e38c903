#include "sdk/rvid/RVIDManager.h"

#include "Ext/RVDevice.h"
#include "Ext/RVDigest.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/online/ConfigureManager.h"
#include "controller/online/FormEncoding.h"
#include "controller/scene/PopupWindowManager.h"
#include "sdk/SDKManager.h"
#include "sdk/SdkPanels.h"
#include "view/popup/rvid/RVIDSignInWindow.h"

#include "engine/actions/ActionInstant.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefault.h"

#include "BuildSettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <optional>

namespace {

constexpr std::string_view kRefusedKey = "311";
constexpr std::string_view kMalformedKey = "2";
constexpr std::string_view kRetryKey = "E100007";
constexpr int kDefaultPort = 400;
constexpr int kDefaultRegion = 1;
constexpr RV_ACCOUNT_RESULT kRecordDelivered = 0;
constexpr RV_ACCOUNT_RESULT kNoRecord = 1;

using online::formValue;

/// The reply's JSON after the common checks, or nothing after their panel.
std::optional<nlohmann::json> checkedReply(engine::HttpResponse* response)
{
    if (!response || !response->isSucceed()) {
        sdk_panels::showKeyPanel(kRefusedKey);
        return std::nullopt;
    }
    nlohmann::json reply = nlohmann::json::parse(response->getResponseDataString(), nullptr, false);
    if (reply.is_discarded()) {
        sdk_panels::showKeyPanel(kMalformedKey);
        return std::nullopt;
    }
    return reply;
}

int codeOf(const nlohmann::json& reply)
{
    if (!reply.is_object())
        return 0;
    const auto it = reply.find("code");
    return it != reply.end() && it->is_number_integer() ? it->get<int>() : 0;
}

const nlohmann::json* contentOf(const nlohmann::json& reply)
{
    if (!reply.is_object())
        return nullptr;
    const auto it = reply.find("content");
    return it == reply.end() ? nullptr : &*it;
}

std::optional<std::string> stringMember(const nlohmann::json& json, std::string_view key)
{
    if (!json.is_object())
        return std::nullopt;
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

int intMember(const nlohmann::json& json, std::string_view key, int fallback)
{
    if (!json.is_object())
        return fallback;
    const auto it = json.find(key);
    return it != json.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

/// The sign-in record of a login reply.
struct SignIn {
    std::string server;
    int port = kDefaultPort;
    std::string uid;
    std::string openId;
    int region = kDefaultRegion;
};

std::optional<SignIn> signInOf(const nlohmann::json& reply)
{
    const nlohmann::json* content = contentOf(reply);
    if (!content || !content->is_array() || content->empty())
        return std::nullopt;
    const nlohmann::json& first = content->front();
    const std::optional<std::string> server = stringMember(first, "server");
    const std::optional<std::string> uid = stringMember(first, "uid");
    const std::optional<std::string> openId = stringMember(first, "openid");
    // The secret and the name are required of the reply, though nothing keeps them.
    if (!server || !stringMember(first, "secret") || !uid || !openId || !stringMember(first, "name"))
        return std::nullopt;
    return SignIn{*server, intMember(first, "port", kDefaultPort), *uid, *openId,
                  intMember(first, "region", kDefaultRegion)};
}

void storeHandOver(const SignIn& signIn)
{
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setStringForKey(SDKManager::kKeyUserId, signIn.uid);
    store.setStringForKey(SDKManager::kKeyServer, signIn.server);
    store.setStringForKey(SDKManager::kKeyPort, std::to_string(signIn.port));
    store.setStringForKey(SDKManager::kKeyRegion, std::to_string(signIn.region));
    store.flush();
}

void postHandOver()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(SDKManager::kLoginBackNotice);
}

void post(std::string_view path, const std::string& body, std::string_view tag,
          std::function<void(engine::HttpResponse*)> handle)
{
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Post);
    request->setUrl(ConfigureManager::getInstance()->getWebApiRoot() + std::string(path));
    request->setRequestData(body);
    request->setTag(std::string(tag));
    request->setResponseCallback(
        [handle = std::move(handle)](engine::HttpClient*, engine::HttpResponse* response) { handle(response); });
    engine::HttpClient::getInstance()->send(request);
}

std::string device()
{
    return formValue(RVDevice::getDeviceUID());
}

std::string deviceType()
{
    return formValue(RVDevice::getTargetPlatform());
}

} // namespace

RVIDManager* RVIDManager::instance = nullptr;

RVIDManager* RVIDManager::getInstance()
{
    if (!instance) {
        instance = new RVIDManager();
        instance->loginStatus = getPreStatusInUserDefault();
    }
    return instance;
}

void RVIDManager::autoLogin()
{
    if (!ConfigureManager::getInstance()->isInited())
        return;
    const std::string openId = getOpenIDInUserDefault();
    if (openId.empty()) {
        if (loginStatus == rvid_status::kUndecided) {
            _quicklogin();
        } else if (loginStatus == rvid_status::kAskSignIn) {
            if (RVIDSignInWindow* window = RVIDSignInWindow::create()) {
                PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
            }
        }
        return;
    }
    const std::string accountName = getAccountNameInUserDefault();
    if (loginStatus != rvid_status::kUndecided)
        return;
    _openIDlogin(openId, [this, named = !accountName.empty()](RV_LOGIN_RESULT result) {
        if (result == 0)
            loginStatus = named ? rvid_status::kNamedAccount : rvid_status::kUnboundAccount;
    });
}

void RVIDManager::_quicklogin()
{
    const std::string body = fmt::format(
        "region={}&channel={}&subPackage=1&deviceId={}&deviceType={}&gameid={}&type=1&plattype={}&bundle={}&from={}",
        getRegionID(), getChannelID(), device(), deviceType(), getGameID(), getPlatType(),
        formValue(RVDevice::getAppVersion()), formValue(getCountry()));
    sdk_panels::showWaiting();
    post("/mix/login/quick", body, "[RVIDManager::_quicklogin]",
         [this](engine::HttpResponse* response) { onQuickLogin(response); });
}

void RVIDManager::onQuickLogin(engine::HttpResponse* response)
{
    sdk_panels::removeWaiting();
    const std::optional<nlohmann::json> reply = checkedReply(response);
    if (!reply)
        return;
    if (codeOf(*reply) != 0) {
        sdk_panels::showKeyPanel(kRefusedKey);
        return;
    }
    const std::optional<SignIn> signIn = signInOf(*reply);
    if (!signIn) {
        sdk_panels::showKeyPanel(kMalformedKey);
        return;
    }
    QNPushSDK::setAccount(signIn->uid);
    storeHandOver(*signIn);
    postHandOver();
    setOpenIDInUserDefault(signIn->openId);
    setAccountNameInUserDefault("");
    loginStatus = rvid_status::kUnboundAccount;
}

void RVIDManager::_openIDlogin(const std::string& openId, LoginCallback callback)
{
    const std::string body = fmt::format("openid={}&gameid={}&channel={}&subPackage={}&deviceId={}&deviceType={}"
                                         "&bundle={}&from={}&local={}&plattype={}&type={}",
                                         formValue(openId), getGameID(), getChannelID(), "1", device(), deviceType(),
                                         formValue(RVDevice::getAppVersion()), formValue(getCountry()),
                                         formValue(getLocal()), getPlatType(), getType());
    sdk_panels::showWaiting();
    post("/mix/login", body, "[RVIDManager::_openIDlogin]",
         [this, openId, callback = std::move(callback)](engine::HttpResponse* response) {
             onOpenIdLogin(response, openId, callback);
         });
}

void RVIDManager::onOpenIdLogin(engine::HttpResponse* response, const std::string& openId,
                                const LoginCallback& callback)
{
    sdk_panels::removeWaiting();
    const std::optional<nlohmann::json> reply = checkedReply(response);
    if (!reply)
        return;
    const int code = codeOf(*reply);
    if (code == kRetryCode) {
        engine::CallFunc* retry =
            engine::CallFunc::create([this, openId, callback] { _openIDlogin(openId, callback); });
        sdk_panels::showKeyPanel(kRetryKey, retry);
        return;
    }
    if (code != 0) {
        sdk_panels::showKeyPanel(kRefusedKey);
        return;
    }
    const std::optional<SignIn> signIn = signInOf(*reply);
    if (!signIn) {
        sdk_panels::showKeyPanel(kMalformedKey);
        return;
    }
    storeHandOver(*signIn);
    QNPushSDK::setAccount(signIn->uid);
    postHandOver();
    setOpenIDInUserDefault(signIn->openId);
    if (callback)
        callback(0);
}

void RVIDManager::accountLogin(const std::string& account, const std::string& password, AccountLoginCallback callback)
{
    const std::string body =
        fmt::format("account={}&password={}&channel={}&deviceId={}&deviceType={}&gameid={}", formValue(account),
                    _signPwd(password), getChannelID(), device(), deviceType(), getGameID());
    post("/mix/account/login", body, "[RVIDManager::accountLogin]",
         [callback = std::move(callback)](engine::HttpResponse* response) {
             const std::optional<nlohmann::json> reply = checkedReply(response);
             if (!reply)
                 return;
             const nlohmann::json* content = contentOf(*reply);
             if (!content) {
                 sdk_panels::showKeyPanel(kMalformedKey);
                 return;
             }
             const int code = codeOf(*reply);
             if (code != 0) {
                 if (callback)
                     callback(code, "");
                 return;
             }
             const std::optional<std::string> openId = stringMember(*content, "openid");
             if (!openId) {
                 sdk_panels::showKeyPanel(kMalformedKey);
                 return;
             }
             if (callback)
                 callback(0, *openId);
         });
}

void RVIDManager::accountRegister(const std::string& account, const std::string& password, const std::string& openId,
                                  RegisterCallback callback)
{
    const std::string body = fmt::format(
        "account={}&password={}&channel={}&deviceId={}&deviceType={}&gameid={}&openid={}", formValue(account),
        _signPwd(password), getChannelID(), device(), deviceType(), getGameID(), formValue(openId));
    post("/mix/account/register", body, "[RVIDManager::accountRegister]",
         [callback = std::move(callback)](engine::HttpResponse* response) {
             const std::optional<nlohmann::json> reply = checkedReply(response);
             if (!reply)
                 return;
             const int code = codeOf(*reply);
             if (code != 0) {
                 if (callback)
                     callback(code, "");
                 return;
             }
             const nlohmann::json* content = contentOf(*reply);
             const std::optional<std::string> newOpenId =
                 content ? stringMember(*content, "openid") : std::optional<std::string>();
             if (!newOpenId) {
                 sdk_panels::showKeyPanel(kMalformedKey);
                 return;
             }
             if (callback)
                 callback(0, *newOpenId);
         });
}

void RVIDManager::accountInfo(const std::string& openId, AccountInfoCallback callback)
{
    const std::string body = fmt::format("openid={}&channel={}&deviceId={}&deviceType={}&gameid={}", formValue(openId),
                                         getChannelID(), device(), deviceType(), getGameID());
    // The tag is the account login's, as the service's logs know it.
    post("/mix/account/getPlayer", body, "[RVIDManager::accountLogin]",
         [callback = std::move(callback)](engine::HttpResponse* response) {
             const std::optional<nlohmann::json> reply = checkedReply(response);
             if (!reply)
                 return;
             const nlohmann::json* content = contentOf(*reply);
             if (!content) {
                 sdk_panels::showKeyPanel(kMalformedKey);
                 return;
             }
             RVIDAccountUnion record;
             if (!content->is_array() || content->empty()) {
                 if (callback)
                     callback(kNoRecord, record);
                 return;
             }
             const nlohmann::json& first = content->front();
             record.name = stringMember(first, "name").value_or("");
             record.uid = stringMember(first, "uid").value_or("");
             record.openid = stringMember(first, "openid").value_or("");
             record.level = intMember(first, "level", 0);
             record.vipLevel = intMember(first, "vipLevel", 0);
             record.region = intMember(first, "region", kDefaultRegion);
             if (callback)
                 callback(kRecordDelivered, record);
         });
}

std::string RVIDManager::_signPwd(const std::string& password)
{
    std::string text = rvdigest::md5Hex(password);
    if (!password.empty())
        text += password.front();
    text += build_settings::kPasswordSalt;
    return rvdigest::md5Hex(text);
}

std::string RVIDManager::getOpenIDInUserDefault()
{
    return engine::UserDefault::getInstance().getStringForKey(kKeyOpenId);
}

void RVIDManager::setOpenIDInUserDefault(const std::string& openId)
{
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setStringForKey(kKeyOpenId, openId);
    store.flush();
}

std::string RVIDManager::getAccountNameInUserDefault()
{
    return engine::UserDefault::getInstance().getStringForKey(kKeyAccountName);
}

void RVIDManager::setAccountNameInUserDefault(const std::string& name)
{
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setStringForKey(kKeyAccountName, name);
    store.flush();
}

void RVIDManager::setPreStatusInUserDefault(RV_LOGIN_STATUS status)
{
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setIntegerForKey(kKeyPreStatus, status);
    store.flush();
}
