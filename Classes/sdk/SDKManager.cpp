/*
 * Connects the game to the platform's sign-in, payment, exit and push code. Requests go out as
 * static Java calls, and the results of sign-in, sign-out and payment come back later as notices
 * carrying JSON text, so a method such as login returns before anything is decided. getInstance
 * builds the one manager and config matches the package name to an edition; init may then sign in
 * without asking. m_platType ties this together: at first the edition's first sign-in type, later
 * the type of the last successful sign-in, it goes out with purchase, logout and exit.
 */
#include "sdk/SDKManager.h"

#include "Ext/RVDevice.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/city/VipControl.h"
#include "controller/online/ConfigureManager.h"
#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/LogoutReceive.h"
#include "sdk/SdkPanels.h"

#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/JavaBridge.h"

#include "DseLogout.pb.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace {

constexpr std::string_view kMalformedKey = "2";
// Saved by logout as well: init signs in only with a type above 0, so a stored -1 means that no
// type is remembered.
constexpr int kNoLoginType = -1;
/// The login type of a result that names none.
constexpr int kUnknownLoginType = 9999;
constexpr int kFailedCode = 1;
constexpr std::string_view kCurrency = "CNY";
constexpr int kWorldType = 1;
constexpr int kExchangeRate = 100;

/// The editions of the app. The desktop edition has one sign-in type, so that a launch signs in by itself.
const std::vector<SDKConfig>& editionRows()
{
    // A row needs at least one sign-in type, because config takes the first as the default, and a
    // package name of its own, because config keeps only the first of two equal ones.
    static const std::vector<SDKConfig> rows = {
        {"com.brambleton.ravenmoor", {13, 14}, "1001", "Ravenmoor", "1019", "1"},
        {"com.brambleton.ravenmoor.google", {1}, "1002", "Google Play", "1019", "1"},
        {"com.brambleton.ravenmoor.amazon", {2}, "1003", "Amazon Appstore", "1019", "1"},
        {"com.brambleton.ravenmoor.samsung", {3}, "1004", "Galaxy Store", "1019", "1"},
        {"com.brambleton.ravenmoor.huawei", {4}, "1005", "AppGallery", "1020", "1"},
        {"com.brambleton.ravenmoor.xiaomi", {5}, "1006", "Mi Store", "1020", "1"},
        {"com.brambleton.ravenmoor.onestore", {6}, "1007", "ONE store", "1021", "1"},
        {"com.brambleton.ravenmoor.messenger", {13, 14}, "1008", "Messenger", "1019", "1"},
        {"com.brambleton.ravenmoor.desktop", {1}, "1009", "Desktop", "1019", "1"},
    };
    return rows;
}

std::string packageName()
{
    return engine::java::callStatic<std::string>(std::string(SDKManager::kSdkClass), "getPackageName")
        .value_or(std::string());
}

std::string textOf(engine::Ref* object)
{
    const auto* text = dynamic_cast<engine::String*>(object);
    return text ? text->getString() : std::string();
}

// Gives one answer for everything unusable: text that is no JSON, the empty text of an object that
// is not a string, and valid JSON that is not an object, such as [1], all come back discarded. The
// parser is told not to throw, so is_discarded() is the one test the callers need.
nlohmann::json parseObject(engine::Ref* object)
{
    nlohmann::json json = nlohmann::json::parse(textOf(object), nullptr, false);
    return json.is_object() ? json : nlohmann::json(nlohmann::json::value_t::discarded);
}

// Accepts whole numbers only. For {"code":"0"} the value is a string, so the handlers get their
// fallback of 1 and take the result as a failure.
long long intMember(const nlohmann::json& json, std::string_view key, long long fallback)
{
    const auto it = json.find(key);
    return it != json.end() && it->is_number_integer() ? it->get<long long>() : fallback;
}

} // namespace

SDKManager* SDKManager::s_instance = nullptr;

SDKManager* SDKManager::getInstance()
{
    if (!s_instance) {
        s_instance = new SDKManager();
        s_instance->config();
    }
    return s_instance;
}

void SDKManager::destroyInstance()
{
    if (s_instance) {
        s_instance->m_configs.clear();
        // A reply still out may hold the manager a little longer; it must not answer the platform meanwhile.
        s_instance->removeObservers();
        s_instance->release();
        s_instance = nullptr;
    }
}

SDKManager::SDKManager()
{
    auto& centre = engine::NotificationCenter::getInstance();
    centre.addObserver(this, &SDKManager::onLogin, kLoginNotice);
    centre.addObserver(this, &SDKManager::onLogout, kLogoutNotice);
    centre.addObserver(this, &SDKManager::onPay, kPayNotice);
    centre.addObserver(this, &SDKManager::onRestart, kRestartNotice);
    centre.addObserver(this, &SDKManager::onExit, kExitNotice);
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &SDKManager::onPayPushResponse, kPayPushNotice);
}

SDKManager::~SDKManager()
{
    removeObservers();
}

// Called by destroyInstance and again by the destructor, so it has to bear running twice. A notice
// added in the constructor needs its removal here too.
void SDKManager::removeObservers()
{
    auto& centre = engine::NotificationCenter::getInstance();
    for (const std::string_view name : {kLoginNotice, kLogoutNotice, kPayNotice, kRestartNotice, kExitNotice})
        centre.removeObserver(this, name);
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kPayPushNotice);
}

void SDKManager::config()
{
    m_configs.clear();
    for (const SDKConfig& row : editionRows())
        m_configs.emplace(row.packageName, row);
    const auto row = m_configs.find(packageName());
    // For a package that is not listed the members keep their initial values, and init later stops
    // at the same point, so nothing signs in by itself.
    if (row == m_configs.end())
        return;
    m_gameId = row->second.gameId;
    m_channel = row->second.channel;
    m_channelName = row->second.channelName;
    m_type = row->second.type;
    m_platType = row->second.loginTypes.front();
}

void SDKManager::init()
{
    // A later call only clears the signed-in mark, which lets login() through again; it starts no
    // sign-in itself.
    if (m_inited) {
        m_logined = false;
        return;
    }
    m_inited = true;
    const auto row = m_configs.find(packageName());
    if (row == m_configs.end())
        return;
    int loginType = engine::UserDefault::getInstance().getIntegerForKey(kKeyLastLoginType, kNoLoginType);
    // An edition with one type ignores the stored value: {1} signs in with 1 even after logout
    // stored -1. With {13, 14} a stored 14 signs in with 14, and with nothing stored no sign-in
    // starts here.
    if (row->second.loginTypes.size() == 1)
        loginType = m_platType;
    if (loginType > 0)
        login(loginType);
}

void SDKManager::login(int loginType)
{
    if (m_logined)
        return;
    sdk_panels::showWaitingFor(kLoginWaitSeconds);
    engine::java::callStatic<void>(std::string(kSdkClass), "login", loginType);
}

void SDKManager::logout()
{
    sdk_panels::showWaiting();
    m_logined = false;
    engine::UserDefault& store = engine::UserDefault::getInstance();
    // Forgotten and flushed before the platform is asked, so the next start finds no remembered
    // type even if no answer comes.
    store.setIntegerForKey(kKeyLastLoginType, kNoLoginType);
    store.flush();
    engine::java::callStatic<void>(std::string(kSdkClass), "logout", m_platType);
}

void SDKManager::exit()
{
    engine::java::callStatic<void>(std::string(kSdkClass), "exitSDK", m_platType);
}

bool SDKManager::hasSDKExit()
{
    return engine::java::callStatic<bool>(std::string(kSdkClass), "hasExitUI", m_platType).value_or(false);
}

void SDKManager::createLocalPush(int id, int delay, const std::string& text)
{
    engine::java::callStatic<void>(std::string(kSdkClass), "notify", id, std::string(), text, delay);
}

void SDKManager::deleteLocalPush(int id)
{
    engine::java::callStatic<void>(std::string(kSdkClass), "cancelNotification", id);
}

void SDKManager::onLogin(engine::Ref* object)
{
    // Before the web-API root is known, or while a web sign-in is out, a result has nowhere to go.
    if (!ConfigureManager::getInstance()->isInited() || m_uidPending)
        return;
    sdk_panels::removeWaiting();
    const nlohmann::json result = parseObject(object);
    if (result.is_discarded()) {
        sdk_panels::showKeyPanel(kMalformedKey);
        return;
    }
    if (intMember(result, "code", kFailedCode) != 0)
        return;
    const auto id = result.find("id");
    const auto token = result.find("token");
    // The id has to be a non-empty string, while the token has to be a string but may be empty.
    if (id == result.end() || !id->is_string() || id->get<std::string>().empty() || token == result.end() ||
        !token->is_string()) {
        sdk_panels::showKeyPanel(kMalformedKey);
        return;
    }
    const auto name = result.find("name");
    setOpenId(id->get<std::string>());
    setToken(token->get<std::string>());
    setName(name != result.end() && name->is_string() ? name->get<std::string>() : std::string());
    // From here on purchase, logout and exit address the type that signed in, for instance 14
    // where config had set 13.
    setPlatType(static_cast<int>(intMember(result, "sdkType", kUnknownLoginType)));
    m_logined = true;

    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setStringForKey(kKeyOpenId, m_openId);
    store.setStringForKey(kKeyToken, m_token);
    store.setIntegerForKey(kKeyLastLoginType, m_platType);
    store.flush();
    getUidFromWeb(m_openId);
    m_uidPending = true;
}

// Ends the session by handing an empty logout message to the handler of logout replies, so the
// path of a reply runs without a request to the server.
void SDKManager::resetSession()
{
    DseLogout message;
    LogoutReceive::handleResponse(message, 0);
}

// An answer without a code takes the second way: {} ends the session, {"code":0} only clears the
// signed-in mark.
void SDKManager::onLogout(engine::Ref* object)
{
    sdk_panels::removeWaiting();
    const nlohmann::json result = parseObject(object);
    if (result.is_discarded()) {
        sdk_panels::showKeyPanel(kMalformedKey);
        return;
    }
    // Signed out of the platform, the game goes on until the next sign-in; any other answer ends the session.
    if (intMember(result, "code", kFailedCode) == 0) {
        m_logined = false;
        return;
    }
    resetSession();
}

void SDKManager::onPay(engine::Ref* object)
{
    sdk_panels::removeWaiting();
    const nlohmann::json receipt = parseObject(object);
    if (receipt.is_discarded()) {
        sdk_panels::showKeyPanel(kMalformedKey);
        return;
    }
}

void SDKManager::onRestart(engine::Ref*)
{
    m_logined = false;
    // Copied before the reset, so the new sign-in uses the type in force until now, whatever the
    // reset does to the manager's members.
    const int loginType = m_platType;
    resetSession();
    login(loginType);
}

void SDKManager::onExit(engine::Ref*)
{
    // At once: no scene or thread is wound down, but the settings written so far are kept.
    engine::UserDefault::getInstance().flush();
    // Runs no destructors and no exit handlers, so whatever must survive has to be written before
    // this line.
    std::_Exit(EXIT_SUCCESS);
}

// purchase puts up the waiting screen; this notice takes it down just as onPay does.
void SDKManager::onPayPushResponse(engine::Ref*)
{
    sdk_panels::removeWaiting();
}

std::string SDKManager::makeOrderJson(const std::string& productId, const std::string& itemName, int price,
                                      const std::string& bundle) const
{
    const WorldData* world = WorldData::shared();
    const int vipLevel = VipControl::getInstance()->getVipLevel();
    // nlohmann's ordered object keeps the keys in the order the order format lists them.
    const nlohmann::ordered_json order = {
        {"apporderId", price},
        {"uid", getUid()},
        {"serverId", getRegion()},
        {"itemId", productId},
        {"deviceId", RVDevice::getDeviceUID()},
        {"level", world->playerInfo.level},
        {"vipLevel", vipLevel},
        {"worldType", kWorldType},
        {"timeStamp", world->getWorldTime()},
        {"exchangeRate", kExchangeRate},
        {"itemName", itemName},
        {"roleName", getRoleName()},
        {"serverName", ""},
        {"bundle", bundle},
    };
    // Written on one line with UTF-8 text left unescaped. The replace mode matters for names: by
    // default an invalid byte sequence makes dump throw, here it becomes a replacement character.
    return order.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void SDKManager::purchase(const std::string& productId, const std::string& nameKey, int price)
{
    sdk_panels::showWaitingFor(kLoginWaitSeconds);
    NetManager::getInstance()->setIgnoreTimeoutOnce();
    const std::string bundle =
        engine::java::callStatic<std::string>(std::string(kActivityClass), "getVersionName").value_or(std::string());
    const std::string priceText = std::to_string(price);
    const std::string itemName = RegionalController::shared()->getLangForKey(nameKey);
    engine::java::callStatic<void>(std::string(kSdkClass), "purchase", m_platType, productId, priceText,
                                   std::string(kCurrency), makeOrderJson(productId, itemName, price, bundle));
}

// The push calls from here on go to a Java class of their own and read none of the manager's
// sign-in state.
void QNPushSDK::setAccount(const std::string& account)
{
    engine::java::callStatic<void>(std::string(kPushClass), "setAccount", account);
}

void QNPushSDK::setTag(const std::string& tag)
{
    engine::java::callStatic<void>(std::string(kPushClass), "setTag", tag);
}

void QNPushSDK::delTag(const std::string& tag)
{
    engine::java::callStatic<void>(std::string(kPushClass), "delTag", tag);
}
