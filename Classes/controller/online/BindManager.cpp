#include "controller/online/BindManager.h"

#include "Ext/RVDevice.h"
#include "Ext/RVDigest.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "controller/online/BindReply.h"
#include "controller/online/FormEncoding.h"
#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"

#include "engine/base/String.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"

#include "BuildSettings.h"

#include <fmt/format.h>

#include <cstdlib>
#include <optional>

namespace {

// Result codes that the replies read when "coding" is missing.
constexpr int kDefaultLoginCode = 1;
constexpr int kDefaultBindStateCode = 0;
constexpr int kDefaultBindCode = 444;
constexpr int kDefaultOtherCode = 1234;
constexpr int kAccepted = 0;
// The bind-state check's own codes.
constexpr int kStateBound = 32;
constexpr int kStateNotBound = 33;

constexpr std::string_view kMissingText = BindReply::kMissingText;
// What the stored bind status says after a binding or an unbinding of a channel.
constexpr std::string_view kFacebookStatus = "1";
constexpr std::string_view kGooglePlayStatus = "2";

constexpr std::string_view kLoginPath = "/login";
constexpr std::string_view kBindStatePath = "/openIdBind";
constexpr std::string_view kAccountPath = "/account";
constexpr std::string_view kRestartPath = "/restart";
constexpr std::string_view kEventLogPath = "/event?log";

constexpr const char* kTitleKey = "111023";
constexpr const char* kAlreadyBoundKey = "111016";
constexpr const char* kSwitchFailedKey = "111024";
constexpr const char* kOkKey = "E100015";

engine::UserDefault& store()
{
    return engine::UserDefault::getInstance();
}

void post(std::string_view name, engine::Ref* object = nullptr)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

void postCode(std::string_view name, int code)
{
    engine::RefPtr<engine::String> text(engine::String::create(RV_ITOA_S(code)));
    post(name, text.get());
}

void showRefusal(const char* bodyKey)
{
    RegionalController* texts = RegionalController::shared();
    YesNoPanel::showPanelWithTitle(texts->getLangForKey(kTitleKey), texts->getLangForKey(bodyKey), nullptr,
                                   texts->getLangForKey(kOkKey), false);
}

/// The reply of a finished transfer; nothing when no answer came. A failed transfer takes the waiting layer
/// down, which an account window shows while a request is out.
std::optional<BindReply> readReply(engine::HttpResponse* response, int defaultCode)
{
    if (!response || !response->isSucceed()) {
        post(BindManager::kRemoveInterface);
        return std::nullopt;
    }
    return BindReply::read(response->getResponseDataString(), defaultCode);
}

/// The leading decimal integer of a text, 0 when there is none.
int leadingInteger(const std::string& text)
{
    return std::atoi(text.c_str());
}

bool isChannel(std::string_view channel)
{
    return channel == BindManager::kFacebook || channel == BindManager::kGooglePlay ||
           channel == BindManager::kThirdChannel;
}

} // namespace

BindManager* BindManager::getInstance()
{
    // Safe when the first call comes from the connection's connect thread.
    static BindManager* const instance = [] {
        auto* manager = new BindManager();
        manager->init();
        return manager;
    }();
    return instance;
}

std::string BindManager::serviceBase()
{
    const std::string fallback(build_settings::kBindServiceUrl);
    if (const engine::Application* app = engine::Application::getInstance())
        return app->getLaunchOption("bindServiceUrl", fallback);
    return fallback;
}

void BindManager::init()
{
    const std::string base = serviceBase();
    m_loginUrl = base + std::string(kLoginPath);
    m_signString = std::string(build_settings::kBindSigningText);
    m_bindStateUrl = base + std::string(kBindStatePath);
    m_accountUrl = base + std::string(kAccountPath);
    m_restartUrl = base + std::string(kRestartPath);
    m_eventLogUrl = base + std::string(kEventLogPath);
    m_checkState21102 = kNotChecked;
    m_checkState21101 = kNotChecked;
    m_checkState21201 = kNotChecked;
    m_sdkAction = kActionNone;
    m_sdkChannel.clear();
    m_socialToken.clear();
    m_socialName.clear();
    m_socialAccount.clear();
}

std::string BindManager::uniqueCode(const std::string& channel, const std::string& deviceCode)
{
    return fmt::format("{}_{}_{}", WorldData::shared()->getWorldTime(), channel, deviceCode);
}

std::string BindManager::channelKey(const std::string& account, const std::string& channel)
{
    return rvdigest::md5Hex(account + channel + std::string(build_settings::kBindAppId));
}

std::string_view BindManager::socialIdKey(std::string_view channel)
{
    return channel == kFacebook ? kKeyFacebookId : kKeyGooglePlayId;
}

void BindManager::send(const std::string& url, Handler handler)
{
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::Post);
    request->setResponseCallback(this, handler);
    request->setTag(std::string(kTag));
    engine::HttpClient::getInstance()->send(request);
}

void BindManager::clearPendingAction()
{
    m_sdkAction = kActionNone;
    m_sdkChannel.clear();
}

// --- requests ------------------------------------------------------------------------------------------------------
// Values are percent-encoded, so that none can add a parameter of its own; digests are of the values as they are.

void BindManager::CallWebForUid(std::string openId, std::string deviceCode, std::string channel, std::string deviceType)
{
    using online::formValue;
    const std::string key = rvdigest::md5Hex(m_signString + openId);
    const std::string url =
        fmt::format("{}?openid={}&uniqueCode={}&channel={}&deviceCode={}&deviceType={}&key={}&fromCountry={}",
                    m_loginUrl, formValue(openId), formValue(uniqueCode(channel, deviceCode)), formValue(channel),
                    formValue(deviceCode), formValue(deviceType), key, formValue(WorldData::shared()->fromCountry));
    m_loginChannel = channel;
    send(url, &BindManager::onGetQuickLoginResult);
}

void BindManager::CallWebForCheckBindState(std::string channel, std::string openId)
{
    using online::formValue;
    send(fmt::format("{}?openid={}&channel={}", m_bindStateUrl, formValue(openId), formValue(channel)),
         &BindManager::onGetBindState);
}

std::string BindManager::isBindUrl(const std::string& account, const std::string& deviceCode,
                                   const std::string& channel, const std::string& deviceType,
                                   const std::string& token) const
{
    using online::formValue;
    return withChannelKey(
        fmt::format("{}?uniqueCode={}&account={}&token={}&channel={}&deviceCode={}&deviceType={}&type=isbind",
                    m_accountUrl, formValue(uniqueCode(channel, deviceCode)), formValue(account), formValue(token),
                    formValue(channel), formValue(deviceCode), formValue(deviceType)),
        account, channel);
}

std::string BindManager::withChannelKey(std::string url, const std::string& account, const std::string& channel) const
{
    if (m_sdkChannel == kThirdChannel)
        url += "&Key=" + channelKey(account, channel);
    return url;
}

bool BindManager::bindsGooglePlay() const
{
    return m_sdkChannel == kGooglePlay || m_sdkChannel == kThirdChannel;
}

void BindManager::callWebCheckBindState(std::string account, std::string deviceCode, std::string channel,
                                        std::string deviceType, std::string token, std::string name)
{
    const std::string url = isBindUrl(account, deviceCode, channel, deviceType, token);
    m_socialAccount = account;
    m_socialName = name;
    send(url, &BindManager::onCheckBindStateCallBack);
}

void BindManager::callWebForBindedOpenId(std::string account, std::string deviceCode, std::string channel,
                                         std::string deviceType, std::string token)
{
    const std::string url = isBindUrl(account, deviceCode, channel, deviceType, token);
    m_socialAccount = account;
    send(url, &BindManager::onGetBindedOpenId);
}

void BindManager::CallWebBindFaceBook(std::string openId, std::string deviceCode, std::string channel,
                                      std::string deviceType, std::string unique, std::string token,
                                      std::string account, std::string name)
{
    using online::formValue;
    const std::string url = withChannelKey(
        fmt::format("{}?openid={}&uniqueCode={}&account={}&token={}&channel={}&deviceCode={}&deviceType={}",
                    m_accountUrl, formValue(openId), formValue(unique), formValue(account), formValue(token),
                    formValue(channel), formValue(deviceCode), formValue(deviceType)),
        account, channel);
    m_socialAccount = account;
    m_socialName = name;
    send(url, bindsGooglePlay() ? &BindManager::onGetGPBindResult : &BindManager::onGetFBBindResult);
}

void BindManager::CallWebUnBindFaceBook(std::string account, std::string deviceCode, std::string channel,
                                        std::string deviceType, std::string token, std::string openId)
{
    using online::formValue;
    const std::string url = withChannelKey(
        fmt::format("{}?uniqueCode={}&account={}&token={}&channel={}&deviceCode={}&deviceType={}&type=unbind&openid={}",
                    m_accountUrl, formValue(uniqueCode(channel, deviceCode)), formValue(account), formValue(token),
                    formValue(channel), formValue(deviceCode), formValue(deviceType), formValue(openId)),
        account, channel);
    m_socialAccount = account;
    send(url, bindsGooglePlay() ? &BindManager::onGetGPUnBindResult : &BindManager::onGetFBUnBindResult);
}

void BindManager::callWebForNewOpenId(std::string deviceCode, std::string channel, std::string deviceType)
{
    using online::formValue;
    send(fmt::format("{}?uniqueCode={}&channel={}&deviceCode={}&deviceType={}", m_restartUrl,
                     formValue(uniqueCode(channel, deviceCode)), formValue(channel), formValue(deviceCode),
                     formValue(deviceType)),
         &BindManager::onGetNewGameResult);
}

// --- replies -------------------------------------------------------------------------------------------------------

void BindManager::onGetQuickLoginResult(engine::HttpClient*, engine::HttpResponse* response)
{
    std::optional<BindReply> reply = readReply(response, kDefaultLoginCode);
    if (!reply)
        return;
    // An accepted reply that names no account would store "wrong" as one: it counts as a refusal.
    if (reply->code == kAccepted && !(reply->has("openid") && reply->has("uid") && reply->has("server")))
        reply->code = kDefaultLoginCode;
    if (reply->code != kAccepted)
        return;
    const std::string openId = reply->text("openid");
    const std::string uid = reply->text("uid");
    const std::string region = reply->text("region");
    engine::UserDefault& values = store();
    values.setStringForKey(kKeyOpenId, openId);
    values.setStringForKey(kKeyUserId, uid);
    values.setStringForKey(kKeyChannel, m_loginChannel);
    values.setStringForKey(kKeyToken, "");
    values.setStringForKey(kKeyServer, reply->text("server"));
    values.setStringForKey(kKeyPort, fmt::format("{}", reply->integer("port")));
    values.setStringForKey(kKeyRegion, region);
    values.setStringForKey(kKeyBindStatus, "0");
    values.flush();
    post(kLoginBack);
    m_loginUid = uid;
    m_loginRegion = region;
    m_lastLoginChannel = m_loginChannel;
    clearBindStateInUserDefault();
    dispatchBindCheckCall();
}

void BindManager::onGetBindState(engine::HttpClient*, engine::HttpResponse* response)
{
    const std::optional<BindReply> reply = readReply(response, kDefaultBindStateCode);
    if (!reply || !isChannel(m_checkChannel))
        return;
    const bool facebook = m_checkChannel == kFacebook;
    int& state = facebook ? m_checkState21101 : (m_checkChannel == kGooglePlay ? m_checkState21102 : m_checkState21201);
    engine::UserDefault& values = store();
    if (reply->code == kStateBound) {
        const std::string account = reply->text("account");
        state = kBound;
        const int status = leadingInteger(values.getStringForKey(kKeyBindStatus)) + (facebook ? 1 : 2);
        values.setStringForKey(kKeyBindStatus, fmt::format("{}", status));
        values.setStringForKey(socialIdKey(m_checkChannel), account);
        values.flush();
    } else if (reply->code == kStateNotBound) {
        state = kNotBound;
        values.setStringForKey(socialIdKey(m_checkChannel), "");
        values.flush();
    } else {
        state = kCheckFailed;
    }
    dispatchBindCheckCall();
}

void BindManager::onCheckBindStateCallBack(engine::HttpClient*, engine::HttpResponse* response)
{
    const std::optional<BindReply> reply = readReply(response, kDefaultOtherCode);
    if (!reply)
        return;
    if (reply->code == kAccepted) {
        const std::string openId = reply->text("openid");
        if (!openId.empty() && openId != kMissingText) {
            showRefusal(kAlreadyBoundKey);
            post(kRemoveInterface);
            clearPendingAction();
            m_socialToken.clear();
            m_socialAccount.clear();
            m_socialName.clear();
            return;
        }
    }
    const std::string deviceCode = RVDevice::getDeviceUID();
    CallWebBindFaceBook(store().getStringForKey(kKeyOpenId), deviceCode, m_sdkChannel, "ANDROID",
                        uniqueCode(m_sdkChannel, deviceCode), m_socialToken, m_socialAccount, m_socialName);
}

void BindManager::onGetFBBindResult(engine::HttpClient*, engine::HttpResponse* response)
{
    std::optional<BindReply> reply = readReply(response, kDefaultBindCode);
    if (!reply)
        return;
    // An accepted bind that names no open id would store "wrong" as the account.
    if (reply->code == kAccepted && !reply->has("openid"))
        reply->code = kDefaultBindCode;
    if (reply->code == kAccepted) {
        engine::UserDefault& values = store();
        values.setStringForKey(kKeyOpenId, reply->text("openid"));
        values.setStringForKey(kKeyToken, "");
        storeBinding(kFacebookStatus, kKeyFacebookId, kKeyFacebookName);
    }
    postCode(kBindingBack, reply->code);
    clearPendingAction();
}

void BindManager::onGetGPBindResult(engine::HttpClient*, engine::HttpResponse* response)
{
    const std::optional<BindReply> reply = readReply(response, kDefaultBindCode);
    if (!reply)
        return;
    if (reply->code == kAccepted)
        storeBinding(kGooglePlayStatus, kKeyGooglePlayId, kKeyGooglePlayName);
    postCode(kGameCenterBindingBack, reply->code);
    clearPendingAction();
}

void BindManager::onGetFBUnBindResult(engine::HttpClient*, engine::HttpResponse* response)
{
    finishUnbinding(response, kUnbindingBack, kFacebookStatus, kKeyFacebookId, kKeyFacebookName);
}

void BindManager::onGetGPUnBindResult(engine::HttpClient*, engine::HttpResponse* response)
{
    finishUnbinding(response, kGameCenterUnbindingBack, kGooglePlayStatus, kKeyGooglePlayId, kKeyGooglePlayName);
}

void BindManager::storeBinding(std::string_view status, std::string_view idKey, std::string_view nameKey)
{
    engine::UserDefault& values = store();
    values.setStringForKey(kKeyAccountId, m_socialAccount);
    values.setStringForKey(kKeyAccountName, m_socialName);
    values.setStringForKey(kKeyBindStatus, status);
    values.setStringForKey(idKey, m_socialAccount);
    values.setStringForKey(nameKey, m_socialName);
    values.flush();
}

void BindManager::finishUnbinding(engine::HttpResponse* response, std::string_view notice, std::string_view status,
                                  std::string_view idKey, std::string_view nameKey)
{
    const std::optional<BindReply> reply = readReply(response, kDefaultOtherCode);
    if (!reply)
        return;
    if (reply->code == kAccepted) {
        engine::UserDefault& values = store();
        values.setStringForKey(kKeyBindStatus, status);
        values.setStringForKey(idKey, "");
        values.setStringForKey(nameKey, "");
        values.flush();
    }
    postCode(notice, reply->code);
    clearPendingAction();
}

void BindManager::onGetBindedOpenId(engine::HttpClient*, engine::HttpResponse* response)
{
    const std::optional<BindReply> reply = readReply(response, kDefaultOtherCode);
    if (!reply)
        return;
    if (reply->code != kAccepted) {
        showRefusal(kSwitchFailedKey);
        post(kRemoveInterface);
    } else {
        const std::string openId = reply->text("openid");
        if (!openId.empty() && openId != kMissingText)
            store().setStringForKey(kKeySwitchOpenId, openId);
        postCode(kSwitchBack, reply->code);
    }
    clearPendingAction();
}

void BindManager::onGetNewGameResult(engine::HttpClient*, engine::HttpResponse* response)
{
    std::optional<BindReply> reply = readReply(response, kDefaultOtherCode);
    if (!reply)
        return;
    // An accepted reply that names no open id would store "wrong" as the account.
    if (reply->code == kAccepted && !reply->has("openid"))
        reply->code = kDefaultOtherCode;
    if (reply->code == kAccepted)
        store().setStringForKey(kKeyOpenId, reply->text("openid"));
    postCode(kNewGameBack, reply->code);
}
