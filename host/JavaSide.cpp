/*
 * Answers on the desktop the calls that the game makes to Java classes. The constructor fills a
 * table of handlers keyed by class, method and signature, and `callStatic` looks them up there;
 * the web view singleton is handled apart. Calls whose result comes later only put a message in a
 * queue, and nothing reaches the game until `deliverQueued` runs. Browser, clipboard, payment,
 * quitting and messages to the game go through service functions that may be unset, so each is
 * tested before use.
 */
#include "host/JavaSide.h"

#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"

#include <nlohmann/json.hpp>

#include <sys/statvfs.h>

#include <filesystem>

namespace host {

namespace {

using Value = engine::JavaBridge::Value;

constexpr std::string_view kString = "()Ljava/lang/String;";
constexpr std::string_view kVoid = "()V";
constexpr std::string_view kTakesString = "(Ljava/lang/String;)V";
constexpr std::string_view kTakesInt = "(I)V";
constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;

// An argument that is missing or of another type reads as empty text, so the handlers can take
// arguments by position without checking the list first.
std::string textAt(const std::vector<Value>& arguments, size_t index)
{
    if (index < arguments.size())
        if (const std::string* text = std::get_if<std::string>(&arguments[index]))
            return *text;
    return {};
}

// Only a value held as an int counts: a float is not converted but reads as 0, as does a missing
// argument.
int intAt(const std::vector<Value>& arguments, size_t index)
{
    if (index < arguments.size())
        if (const int* number = std::get_if<int>(&arguments[index]))
            return *number;
    return 0;
}

float floatAt(const std::vector<Value>& arguments, size_t index)
{
    if (index < arguments.size())
        if (const float* number = std::get_if<float>(&arguments[index]))
            return *number;
    return 0;
}

// Works byte by byte, so a character of several UTF-8 bytes becomes several escapes, and a space
// becomes "%20", not a plus sign. Without it, an ampersand or equals sign in the order text would
// split the form field.
std::string formEncode(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // The character functions are undefined for negative values, which a plain char can have
        // for bytes above 127.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            // The high four bits come first: an opening brace, 0x7B, becomes "%7B".
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

} // namespace

bool isWebPage(std::string_view url)
{
    const auto startsWith = [url](std::string_view prefix) {
        if (url.size() <= prefix.size())
            return false;
        // Only the address is lowered, so the prefixes passed in must be in lower case.
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i])
                return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// The handlers keep a pointer to this object, so it has to stay at its place in memory for as long
// as they can be called.
JavaSide::JavaSide(JavaSideConfig config, JavaSideServices services)
    : m_config(std::move(config)), m_services(std::move(services))
{
    registerActivity();
    registerSdkManager();
    registerDevice();
    registerNotifyUtil();
    registerHelpers();
}

// The signature is part of the key, so overloads of one Java method can each have a handler.
void JavaSide::add(std::string_view classPath, std::string_view method, std::string_view signature, Handler handler)
{
    m_handlers.emplace(Key{std::string(classPath), std::string(method), std::string(signature)}, std::move(handler));
}

// No value at all means that nothing handles the call, while a handled void method returns an
// empty `Value`; callers can tell the two apart. Only handled calls are recorded, and before the
// handler runs, so calls made from within it are listed after it.
std::optional<Value> JavaSide::callStatic(const std::string& classPath, const std::string& method,
                                          const std::string& signature, const std::vector<Value>& arguments)
{
    auto it = m_handlers.find(Key{classPath, method, signature});
    if (it == m_handlers.end())
        return std::nullopt;
    m_calls.push_back(classPath + "." + method + " " + signature);
    return it->second(arguments);
}

// Serves the web view alone, by comparing names instead of using the table. Unlike in
// `callStatic`, a call is recorded before its method is known, so an unsupported one is listed
// even though it returns nothing.
std::optional<Value> JavaSide::callOnSingleton(const std::string& classPath, const std::string& accessor,
                                               const std::string& method, const std::string& signature,
                                               const std::vector<Value>& arguments)
{
    if (classPath != java_class::kWebView || accessor != "getInstance")
        return std::nullopt;
    m_calls.push_back(classPath + "." + method + " " + signature);
    if (method == "displayWebView" && signature == "(IIII)V") {
        // The rectangle is only remembered and logged; no view is drawn.
        m_webViewRect = std::tuple(intAt(arguments, 0), intAt(arguments, 1), intAt(arguments, 2), intAt(arguments, 3));
        engine::log("web view shown at {},{} size {}x{}", intAt(arguments, 0), intAt(arguments, 1), intAt(arguments, 2),
                    intAt(arguments, 3));
        return Value();
    }
    if (method == "updateURL" && signature == kTakesString) {
        // The desktop has no embedded browser: the page opens in the system's.
        openPage(textAt(arguments, 0), "web view");
        return Value();
    }
    if (method == "removeWebView" && signature == kVoid) {
        m_webViewRect.reset();
        return Value();
    }
    return std::nullopt;
}

void JavaSide::deliverQueued()
{
    // Only what was queued before this frame: a handler that asks again is answered on the next one.
    std::deque<std::pair<std::string, std::string>> due;
    // Both queues are emptied before anything is delivered, so messages queued together also
    // arrive together.
    std::deque<std::pair<std::string, std::string>> gameDue;
    due.swap(m_queued);
    gameDue.swap(m_gameQueued);
    // These go out before the game messages: after a paid purchase, "RV_PAY" arrives ahead of
    // "pay_return".
    for (auto& [name, json] : due) {
        engine::RefPtr<engine::String> object(engine::String::create(json));
        engine::NotificationCenter::getInstance().postNotification(name, object.get());
    }
    // Without a `postToGame` service the messages are dropped, not kept for later.
    for (auto& [name, text] : gameDue) {
        if (m_services.postToGame)
            m_services.postToGame(name, text);
    }
}

void JavaSide::postToGameLater(std::string name, std::string text)
{
    m_gameQueued.emplace_back(std::move(name), std::move(text));
}

// No lock guards the queues, so this and `postToGameLater` must be called on the thread that runs
// `deliverQueued`.
void JavaSide::postLater(std::string name, std::string json)
{
    m_queued.emplace_back(std::move(name), std::move(json));
}

// Built from the configuration alone: the player's name serves as id and as name, and the token
// follows from the device id, so every login of a given type yields the same text. Bytes that are
// not valid UTF-8 are replaced, as the default would throw.
std::string JavaSide::loginResult(int loginType) const
{
    return nlohmann::json{{"code", 0},
                          {"id", m_config.playerName},
                          {"token", "desktop-" + m_config.deviceId},
                          {"name", m_config.playerName},
                          {"sdkType", loginType}}
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The web view, `openURL` and `gotoMarket` all pass through here, so the limit to web pages holds
// for each. A refused address is logged and not recorded; an accepted one is recorded even without
// a browser service. `why` only labels the log lines.
void JavaSide::openPage(const std::string& url, std::string_view why)
{
    if (!isWebPage(url)) {
        engine::logWarning("{}: only http and https pages open, not \"{}\"", why, url);
        return;
    }
    m_openedPages.push_back(url);
    engine::log("{}: opening {}", why, url);
    if (m_services.openInBrowser)
        m_services.openInBrowser(url);
}

void JavaSide::registerActivity()
{
    add(java_class::kActivity, "checkPermissions", kVoid, [this](const std::vector<Value>&) {
        // The desktop asks the player nothing: the answer is yes, on a later frame.
        postLater("RV_PERMISSIONS_CHECKED", "{}");
        return Value();
    });
    add(java_class::kActivity, "getVersionName", kString,
        [this](const std::vector<Value>&) { return Value(m_config.appVersion); });
}

// Login, logout and exit return at once, and their results follow as notifications from a later
// `deliverQueued`. The caller has thus finished its own call before the answer arrives.
void JavaSide::registerSdkManager()
{
    const auto sdk = java_class::kSdkManager;
    add(sdk, "getPackageName", kString, [this](const std::vector<Value>&) { return Value(m_config.packageName); });
    add(sdk, "login", kTakesInt, [this](const std::vector<Value>& args) {
        postLater("RV_LOGIN", loginResult(intAt(args, 0)));
        return Value();
    });
    add(sdk, "logout", kTakesInt, [this](const std::vector<Value>&) {
        postLater("RV_LOGOUT", R"({"code":0})");
        return Value();
    });
    add(sdk, "purchase", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        [this](const std::vector<Value>& args) {
            // Of the five arguments only the second, the product's id, and the last, the order's
            // text, are used.
            purchase(textAt(args, 1), textAt(args, 4));
            return Value();
        });
    // The game shows its own quit panel on the desktop.
    add(sdk, "hasExitUI", "(I)Z", [](const std::vector<Value>&) { return Value(false); });
    add(sdk, "exitSDK", kTakesInt, [this](const std::vector<Value>&) {
        postLater("RV_EXIT", "{}");
        return Value();
    });
    add(sdk, "notify", "(ILjava/lang/String;Ljava/lang/String;I)V", [this](const std::vector<Value>& args) {
        // The text is the third argument and the delay the fourth; the second is not used. The
        // note is only stored and logged, no timer is started.
        LocalNotification note{intAt(args, 0), intAt(args, 3), textAt(args, 2)};
        engine::log("local notification {} in {} s: {}", note.id, note.delaySeconds, note.text);
        // A note with an id already in use replaces the earlier one.
        m_notifications.insert_or_assign(note.id, std::move(note));
        return Value();
    });
    add(sdk, "cancelNotification", kTakesInt, [this](const std::vector<Value>& args) {
        // An id that is not stored is passed over without a log line.
        if (m_notifications.erase(intAt(args, 0)) > 0)
            engine::log("local notification {} cancelled", intAt(args, 0));
        return Value();
    });
}

// Ends in one "RV_PAY" message for each answer, whether paid (code 0) or not (code 1).
void JavaSide::purchase(const std::string& productId, const std::string& orderJson)
{
    // Counted before the outcome is known, so refused purchases use up a number too.
    const int order = ++m_orderCount;
    // The texts are captured by value because the payment reply may come after this method has
    // returned. It also holds `this`, so the object must still exist when the reply arrives.
    auto answer = [this, productId, orderJson, order](int code) {
        nlohmann::json receipt{{"code", code},
                               {"orderId", "desktop-" + m_config.deviceId + "-" + std::to_string(order)},
                               {"packageName", m_config.packageName},
                               {"packageId", productId},
                               {"packageIndex", 0},
                               {"token", "desktop"},
                               {"purchaseTime", 0},
                               {"purchaseSignature", ""},
                               {"purchaseOriginalJson", orderJson}};
        postLater("RV_PAY", receipt.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        // The platform's own word to the store's windows that the flow came back paid, naming the offer bought.
        if (code == 0)
            postToGameLater("pay_return", productId);
    };
    // Without a payment address or service the refusal takes the same queued path as a real one,
    // so the game still gets its answer.
    if (m_config.paymentUrl.empty() || !m_services.postForm) {
        engine::logWarning("purchase of {}: no payment service on this run", productId);
        answer(1);
        return;
    }
    // The platform tells the game server of the paid order; the server's payment push credits it.
    m_services.postForm(m_config.paymentUrl, "order=" + formEncode(orderJson),
                        [productId, answer](int status, const std::string& body) {
                            // Parsed without exceptions: a body that is not JSON is no object and
                            // counts as unpaid.
                            const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
                            // All three must hold: status 200, a JSON object and a code of 0. A
                            // reply without a code is read as 1, so an empty object is refused.
                            const bool paid = status == 200 && reply.is_object() && reply.value("code", 1) == 0;
                            if (!paid)
                                engine::logWarning("purchase of {} refused ({}): {}", productId, status, body);
                            answer(paid ? 0 : 1);
                        });
}

// Covers three Java classes: the engine's helper, the device and the bridge class. The getters
// read the configuration when called, not when registered.
void JavaSide::registerDevice()
{
    const auto engineHelper = engine::JavaBridge::kEngineHelperClass;
    add(engineHelper, "getDeviceModel", kString,
        [this](const std::vector<Value>&) { return Value(m_config.deviceModel); });
    add(engineHelper, "getOSVersion", kString, [this](const std::vector<Value>&) { return Value(m_config.osVersion); });

    const auto device = java_class::kDevice;
    add(device, "getLanguage", kString, [this](const std::vector<Value>&) { return Value(m_config.language); });
    add(device, "getUid", kString, [this](const std::vector<Value>&) { return Value(m_config.deviceId); });
    add(device, "getHandSetInfo", kString,
        [this](const std::vector<Value>&) { return Value(m_config.deviceModel + " " + m_config.osVersion); });
    add(device, "getVersionName", kString, [this](const std::vector<Value>&) { return Value(m_config.appVersion); });
    add(device, "getVersionCode", kString,
        [this](const std::vector<Value>&) { return Value(m_config.appVersionCode); });
    add(device, "openURL", kTakesString, [this](const std::vector<Value>& args) {
        openPage(textAt(args, 0), "page");
        return Value();
    });
    add(device, "clipboardSetText", kTakesString, [this](const std::vector<Value>& args) {
        // Without a clipboard service a copy is ignored, and the getter below returns empty text.
        if (m_services.setClipboard)
            m_services.setClipboard(textAt(args, 0));
        return Value();
    });
    add(device, "clipboardGetText", kString, [this](const std::vector<Value>&) {
        return Value(m_services.getClipboard ? m_services.getClipboard() : std::string());
    });
    add(device, "showToast", "(Ljava/lang/String;F)V", [this](const std::vector<Value>& args) {
        // The text is kept and logged; the duration is only logged.
        m_toasts.push_back(textAt(args, 0));
        engine::log("toast for {} s: {}", floatAt(args, 1), textAt(args, 0));
        return Value();
    });
    add(device, "hasEnoughSpace", "(I)Z", [this](const std::vector<Value>& args) {
        // The amount is in megabytes, measured where the profile keeps its downloads.
        struct statvfs stats {};
        // Also fails if the profile's folder does not exist, and the answer is then that there is
        // not enough space.
        if (statvfs(m_config.profileDir.c_str(), &stats) != 0)
            return Value(false);
        // Counts the blocks open to ordinary users, in units of the fragment size. The product is
        // taken in floating point, so a large disk cannot overflow it.
        const double free = static_cast<double>(stats.f_bavail) * static_cast<double>(stats.f_frsize);
        // For a request of 50, exactly 52428800 free bytes are still enough.
        return Value(free / kBytesPerMegabyte >= intAt(args, 0));
    });

    const auto cpp = java_class::kCppCallJava;
    add(cpp, "gotoMarket", kTakesString, [this](const std::vector<Value>& args) {
        openPage(textAt(args, 0), "store page");
        return Value();
    });
    // Only names the folder; it is not created here.
    add(cpp, "getSDcardPath", kString, [this](const std::vector<Value>&) {
        return Value((std::filesystem::path(m_config.profileDir) / "storage").string());
    });
}

void JavaSide::registerNotifyUtil()
{
    const auto notify = java_class::kNotifyUtil;
    // No push notification reaches the desktop, so none was tapped or recorded.
    add(notify, "getPushClickData", kString, [](const std::vector<Value>&) { return Value(std::string()); });
    add(notify, "getPushRecordData", kString, [](const std::vector<Value>&) { return Value(std::string()); });
    // Quits directly within the call, whereas `exitSDK` only queues "RV_EXIT" and leaves the next
    // step to the game.
    add(notify, "finishGame", kVoid, [this](const std::vector<Value>&) {
        if (m_services.quit)
            m_services.quit();
        return Value();
    });
    // Does nothing, but has to be registered: without a handler `callStatic` would report the
    // method as unknown.
    add(notify, "clearPushCache", kVoid, [](const std::vector<Value>&) { return Value(); });
}

// Push accounts and tags are only remembered, and achievements only logged.
void JavaSide::registerHelpers()
{
    const auto push = java_class::kPushHelper;
    add(push, "setAccount", kTakesString, [this](const std::vector<Value>& args) {
        m_pushAccount = textAt(args, 0);
        engine::log("push account {}", m_pushAccount);
        return Value();
    });
    add(push, "setTag", kTakesString, [this](const std::vector<Value>& args) {
        // A tag set twice is stored twice; `delTag` removes every copy.
        m_pushTags.push_back(textAt(args, 0));
        return Value();
    });
    add(push, "delTag", kTakesString, [this](const std::vector<Value>& args) {
        std::erase(m_pushTags, textAt(args, 0));
        return Value();
    });

    const auto achievements = java_class::kAchievements;
    add(achievements, "unlockAchievements", kTakesString, [](const std::vector<Value>& args) {
        engine::log("achievement unlocked: {}", textAt(args, 0));
        return Value();
    });
    add(achievements, "openAchievements", kVoid, [](const std::vector<Value>&) {
        engine::log("the achievement list has no desktop form");
        return Value();
    });
}

} // namespace host
