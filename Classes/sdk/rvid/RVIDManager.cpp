#include "sdk/rvid/RVIDManager.h"
#include "sdk/rvid/RVIDReplies.h"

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

using rvid_replies::ReplyVerdict;
using rvid_replies::SignIn;

constexpr std::string_view kRefusedKey = "311";
constexpr std::string_view kMalformedKey = "2";
constexpr std::string_view kRetryKey = "E100007";
constexpr int kDefaultRegion = SignIn::kDefaultRegion;
constexpr RV_ACCOUNT_RESULT kRecordDelivered = 0;
constexpr RV_ACCOUNT_RESULT kNoRecord = 1;

using online::formValue;

/// The common check of every reply: a finished transfer; the panel of a failed one.
bool transferred(engine::HttpResponse* response)
{
    if (!response || !response->isSucceed()) {
        sdk_panels::showKeyPanel(kRefusedKey);
        return false;
    }
    return true;
}

int codeOf(const nlohmann::json& reply)
{
    return online::intField(reply, "code", 0);
}

const nlohmann::json* contentOf(const nlohmann::json& reply)
{
    if (!reply.is_object())
        return nullptr;
    const auto it = reply.find("content");
    return it == reply.end() ? nullptr : &*it;
}

/// Hands an account login's or a registration's outcome to its caller: the refusal's code, or 0 and the open id.
template <class Callback>
void deliverOpenId(engine::HttpResponse* response, rvid_replies::OpenIdReply (*read)(std::string_view),
                   const Callback& callback)
{
    if (!transferred(response))
        return;
    const rvid_replies::OpenIdReply reply = read(response->getResponseDataString());
    if (reply.verdict == ReplyVerdict::Malformed) {
        sdk_panels::showKeyPanel(kMalformedKey);
        return;
    }
    if (callback)
        callback(reply.verdict == ReplyVerdict::Refused ? reply.code : 0, reply.openId);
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

namespace rvid_replies {

SignInReply readSignIn(std::string_view body)
{
    const nlohmann::json reply = online::parseReply(body);
    if (!reply.is_object())
        return {};
    if (const int code = codeOf(reply); code != 0)
        return {ReplyVerdict::Refused, code, {}};
    const nlohmann::json* content = contentOf(reply);
    if (!content || !content->is_array() || content->empty())
        return {};
    const nlohmann::json& first = content->front();
    const std::optional<std::string> server = online::textField(first, "server");
    const std::optional<std::string> uid = online::textField(first, "uid");
    const std::optional<std::string> openId = online::textField(first, "openid");
    // The secret and the name are required of the reply, though nothing keeps them.
    if (!server || !online::textField(first, "secret") || !uid || !openId || !online::textField(first, "name"))
        return {};
    return {ReplyVerdict::Accepted, 0,
            SignIn{*server, online::intField(first, "port", SignIn::kDefaultPort), *uid, *openId,
                   online::intField(first, "region", kDefaultRegion)}};
}

OpenIdReply readAccountLogin(std::string_view body)
{
    const nlohmann::json reply = online::parseReply(body);
    const nlohmann::json* content = contentOf(reply);
    if (!content)
        return {};
    if (const int code = codeOf(reply); code != 0)
        return {ReplyVerdict::Refused, code, {}};
    const std::optional<std::string> openId = online::textField(*content, "openid");
    if (!openId)
        return {};
    return {ReplyVerdict::Accepted, 0, *openId};
}

OpenIdReply readAccountRegister(std::string_view body)
{
    const nlohmann::json reply = online::parseReply(body);
    if (!reply.is_object())
        return {};
    if (const int code = codeOf(reply); code != 0)
        return {ReplyVerdict::Refused, code, {}};
    const nlohmann::json* content = contentOf(reply);
    const std::optional<std::string> openId = content ? online::textField(*content, "openid") : std::nullopt;
    if (!openId)
        return {};
    return {ReplyVerdict::Accepted, 0, *openId};
}

AccountInfoReply readAccountInfo(std::string_view body)
{
    const nlohmann::json reply = online::parseReply(body);
    const nlohmann::json* content = contentOf(reply);
    if (!content)
        return {};
    AccountInfoReply info{ReplyVerdict::Accepted, false, {}};
    if (!content->is_array() || content->empty())
        return info;
    const nlohmann::json& first = content->front();
    info.found = true;
    info.record.name = online::textField(first, "name").value_or("");
    info.record.uid = online::textField(first, "uid").value_or("");
    info.record.openid = online::textField(first, "openid").value_or("");
    info.record.level = online::intField(first, "level", 0);
    info.record.vipLevel = online::intField(first, "vipLevel", 0);
    info.record.region = online::intField(first, "region", kDefaultRegion);
    return info;
}

} // namespace rvid_replies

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
    if (!transferred(response))
        return;
    const rvid_replies::SignInReply reply = rvid_replies::readSignIn(response->getResponseDataString());
    if (reply.verdict != ReplyVerdict::Accepted) {
        sdk_panels::showKeyPanel(reply.verdict == ReplyVerdict::Refused ? kRefusedKey : kMalformedKey);
        return;
    }
    const SignIn& signIn = reply.signIn;
    QNPushSDK::setAccount(signIn.uid);
    storeHandOver(signIn);
    postHandOver();
    setOpenIDInUserDefault(signIn.openId);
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
    if (!transferred(response))
        return;
    const rvid_replies::SignInReply reply = rvid_replies::readSignIn(response->getResponseDataString());
    if (reply.verdict == ReplyVerdict::Refused && reply.code == kRetryCode) {
        engine::CallFunc* retry =
            engine::CallFunc::create([this, openId, callback] { _openIDlogin(openId, callback); });
        sdk_panels::showKeyPanel(kRetryKey, retry);
        return;
    }
    if (reply.verdict != ReplyVerdict::Accepted) {
        sdk_panels::showKeyPanel(reply.verdict == ReplyVerdict::Refused ? kRefusedKey : kMalformedKey);
        return;
    }
    const SignIn& signIn = reply.signIn;
    storeHandOver(signIn);
    QNPushSDK::setAccount(signIn.uid);
    postHandOver();
    setOpenIDInUserDefault(signIn.openId);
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
             deliverOpenId(response, rvid_replies::readAccountLogin, callback);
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
             deliverOpenId(response, rvid_replies::readAccountRegister, callback);
         });
}

void RVIDManager::accountInfo(const std::string& openId, AccountInfoCallback callback)
{
    const std::string body = fmt::format("openid={}&channel={}&deviceId={}&deviceType={}&gameid={}", formValue(openId),
                                         getChannelID(), device(), deviceType(), getGameID());
    // The tag is the account login's, as the service's logs know it.
    post("/mix/account/getPlayer", body, "[RVIDManager::accountLogin]",
         [callback = std::move(callback)](engine::HttpResponse* response) {
             if (!transferred(response))
                 return;
             rvid_replies::AccountInfoReply reply = rvid_replies::readAccountInfo(response->getResponseDataString());
             if (reply.verdict != ReplyVerdict::Accepted) {
                 sdk_panels::showKeyPanel(kMalformedKey);
                 return;
             }
             if (callback)
                 callback(reply.found ? kRecordDelivered : kNoRecord, reply.record);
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
