// The web sign-in: a platform account id becomes a game identity and a game-server address.
#include "sdk/SDKManager.h"

#include "Ext/RVDevice.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/online/ConfigureManager.h"
#include "controller/online/FormEncoding.h"
#include "controller/online/ReplyFields.h"
#include "sdk/SdkPanels.h"

#include "engine/io/HttpClient.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/JavaBridge.h"

#include <fmt/format.h>

#include <optional>

namespace {

constexpr std::string_view kRefusedKey = "311";
constexpr std::string_view kMalformedKey = "2";
constexpr std::string_view kNoDeviceUuid = "000000000000000";
constexpr int kDefaultPort = 400;
constexpr int kDefaultRegion = 1;
constexpr int kDefaultLevel = 1;

} // namespace

void SDKManager::getUidFromWeb(const std::string& openId)
{
    const std::string url = ConfigureManager::getInstance()->getWebApiRoot() + std::string(kLoginPath);
    std::string uuid = RVDevice::getUUID();
    if (uuid.empty())
        uuid = kNoDeviceUuid;
    const std::string bundle =
        engine::java::callStatic<std::string>(std::string(kActivityClass), "getVersionName").value_or(std::string());
    using online::formValue;
    const std::string gameId = formValue(getGameId());
    const std::string body = fmt::format(
        "openid={}&gameid={}&channel={}&subPackage={}&deviceId={}&deviceType={}&gameid={}&bundle={}&from={}&local={}"
        "&plattype={}&type={}&uuid={}",
        formValue(openId), gameId, formValue(getChannel()), "1", formValue(RVDevice::getDeviceUID()),
        formValue(RVDevice::getTargetPlatform()), gameId, formValue(bundle), formValue(getCountry()),
        formValue(getLocal()), getPlatType(), formValue(getType()), formValue(uuid));

    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Post);
    request->setUrl(url);
    request->setRequestData(body);
    request->setResponseCallback(this, &SDKManager::onGetUid);
    request->setTag(std::string(kUidTag));
    sdk_panels::showWaiting();
    engine::HttpClient::getInstance()->sendImmediate(request);
}

SDKManager::UidReply SDKManager::readUidReply(std::string_view body)
{
    using online::ReplyVerdict;
    const nlohmann::json reply = online::parseReply(body);
    if (!reply.is_object())
        return {};
    if (online::intField(reply, "code", 0) != 0) {
        UidReply refused;
        refused.verdict = ReplyVerdict::Refused;
        return refused;
    }
    const auto content = reply.find("content");
    if (content == reply.end() || !content->is_array() || content->empty() || !content->front().is_object())
        return {};
    const nlohmann::json& record = content->front();
    const std::optional<std::string> server = online::textField(record, "server");
    const std::optional<std::string> secret = online::textField(record, "secret");
    const std::optional<std::string> uid = online::textField(record, "uid");
    const std::optional<std::string> name = online::textField(record, "name");
    if (!server || !secret || !uid || !name)
        return {};
    return {ReplyVerdict::Accepted,
            *server,
            online::intField(record, "port", kDefaultPort),
            *secret,
            *uid,
            online::intField(record, "region", kDefaultRegion),
            *name,
            online::intField(record, "level", kDefaultLevel),
            online::intField(record, "vipLevel", 0)};
}

void SDKManager::onGetUid(engine::HttpClient*, engine::HttpResponse* response)
{
    m_uidPending = false;
    sdk_panels::removeWaiting();
    // A failed web sign-in ends the platform session too, so that the login button signs in afresh.
    const auto fail = [this](std::string_view key) {
        m_logined = false;
        sdk_panels::showKeyPanel(key);
    };
    if (!response || !response->isSucceed()) {
        fail(kRefusedKey);
        return;
    }
    const UidReply reply = readUidReply(response->getResponseDataString());
    if (reply.verdict != online::ReplyVerdict::Accepted) {
        fail(reply.verdict == online::ReplyVerdict::Refused ? kRefusedKey : kMalformedKey);
        return;
    }
    setIp(reply.server);
    setPort(reply.port);
    setSecret(reply.secret);
    setUid(reply.uid);
    setRegion(reply.region);
    setRoleName(reply.name);
    setLevel(reply.level);
    setVipLevel(reply.vipLevel);

    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setStringForKey(kKeyUserId, getUid());
    store.setStringForKey(kKeyServer, getIp());
    store.setStringForKey(kKeyPort, std::to_string(getPort()));
    store.setStringForKey(kKeyRegion, std::to_string(getRegion()));
    store.flush();
    QNPushSDK::setAccount(getUid());
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kLoginBackNotice);
}
