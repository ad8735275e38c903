// The app's Java side, as the desktop stands in for it: the activity, the SDK manager, the device and notification
// helpers, the push helper, the achievement helper and the web-view bridge. A method with a result answers at once;
// what the Java side would post on the engine's notification centre comes on a later frame.
#pragma once

#include "engine/platform/JavaBridge.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace host {

/// The Java classes that the game calls, by class path.
namespace java_class {
inline constexpr std::string_view kActivity = "com/Brambleton/Ravenmoor/RavenmoorActivity";
inline constexpr std::string_view kSdkManager = "com/Brambleton/SDK/SDKManager";
inline constexpr std::string_view kDevice = "com/Brambleton/Ravenmoor/Device";
inline constexpr std::string_view kCppCallJava = "com/Brambleton/Ravenmoor/CppCallJava";
inline constexpr std::string_view kNotifyUtil = "org/qmw/ZPV/NotifyUtil";
inline constexpr std::string_view kPushHelper = "com/Brambleton/qnpushsdk/QNPushHelper";
inline constexpr std::string_view kAchievements = "com/qmw/zpv/util/MyGooglePlusUtil";
inline constexpr std::string_view kWebView = "org/qmw/ZPV/IF";
} // namespace java_class

/// What the stand-in tells the game about the app and the player.
struct JavaSideConfig {
    /// The Android package of the edition; the game's channel table has a row for it with one sign-in type, so that
    /// a launch signs in by itself.
    std::string packageName = "com.brambleton.ravenmoor.desktop";
    std::string appVersion;
    std::string appVersionCode;
    /// The device language, as the phone reports it ("en", "zh_CN").
    std::string language = "en";
    std::string deviceId;
    std::string deviceModel;
    std::string osVersion;
    /// The platform account that signs in: its id and name.
    std::string playerName = "player";
    /// The folder of the profile: the external storage path lies inside it, and free space is measured there.
    std::string profileDir;
    /// Where a paid order is told to the game server's payment service; empty when there is none (no purchase).
    std::string paymentUrl;
};

/// The host's services that the stand-in uses.
struct JavaSideServices {
    std::function<void(const std::string&)> setClipboard;
    std::function<std::string()> getClipboard;
    /// Opens an http or https page in the system browser (the stand-in checks the scheme first).
    std::function<void(const std::string&)> openInBrowser;
    /// Ends the program after this frame.
    std::function<void()> quit;
    /// Posts a form to a URL and hands the status and body back on the main thread (status 0: no answer).
    std::function<void(const std::string& url, const std::string& form,
                       std::function<void(int status, const std::string& body)>)>
        postForm;
    /// Posts on the game's own bus by name with a text, as the app's Java part does through its native hook.
    std::function<void(const std::string& name, const std::string& text)> postToGame;
};

class JavaSide final : public engine::JavaBridge {
public:
    JavaSide(JavaSideConfig config, JavaSideServices services);

    std::optional<Value> callStatic(const std::string& classPath, const std::string& method,
                                    const std::string& signature, const std::vector<Value>& arguments) override;
    std::optional<Value> callOnSingleton(const std::string& classPath, const std::string& accessor,
                                         const std::string& method, const std::string& signature,
                                         const std::vector<Value>& arguments) override;

    /// Posts what was queued before this call on the engine's notification centre. The host calls it once a frame.
    void deliverQueued();
    bool hasQueued() const { return !m_queued.empty() || !m_gameQueued.empty(); }

    // --- what the game asked, for tests and the log --------------------------------------------------------

    struct LocalNotification {
        int id = 0;
        int delaySeconds = 0;
        std::string text;
    };
    const std::map<int, LocalNotification>& scheduledNotifications() const { return m_notifications; }
    const std::vector<std::string>& openedPages() const { return m_openedPages; }
    const std::vector<std::string>& toasts() const { return m_toasts; }
    const std::string& pushAccount() const { return m_pushAccount; }
    /// The web view's rectangle in pixels while one is shown.
    std::optional<std::tuple<int, int, int, int>> webViewRect() const { return m_webViewRect; }
    /// "class.method signature" of every call, in order.
    const std::vector<std::string>& calls() const { return m_calls; }

    /// The JSON of a successful sign-in of the configured player, as "RV_LOGIN" carries it.
    std::string loginResult(int loginType) const;
    /// The platform account that the next sign-in answers with, as when someone else takes the device.
    void setPlayerName(std::string name) { m_config.playerName = std::move(name); }

private:
    using Handler = std::function<Value(const std::vector<Value>&)>;
    struct Key {
        std::string classPath;
        std::string method;
        std::string signature;
        auto operator<=>(const Key&) const = default;
    };

    void add(std::string_view classPath, std::string_view method, std::string_view signature, Handler handler);
    void registerActivity();
    void registerSdkManager();
    void registerDevice();
    void registerNotifyUtil();
    void registerHelpers();
    /// Queues a notification of the engine's centre with a string object, for the next frame.
    void postLater(std::string name, std::string json);
    /// Queues a post on the game's bus, delivered after the centre's of the same frame.
    void postToGameLater(std::string name, std::string text);
    void openPage(const std::string& url, std::string_view why);
    void purchase(const std::string& productId, const std::string& orderJson);

    JavaSideConfig m_config;
    JavaSideServices m_services;
    std::map<Key, Handler> m_handlers;
    std::deque<std::pair<std::string, std::string>> m_queued;
    std::deque<std::pair<std::string, std::string>> m_gameQueued;
    std::map<int, LocalNotification> m_notifications;
    std::vector<std::string> m_openedPages;
    std::vector<std::string> m_toasts;
    std::vector<std::string> m_calls;
    std::string m_pushAccount;
    std::vector<std::string> m_pushTags;
    std::optional<std::tuple<int, int, int, int>> m_webViewRect;
    int m_orderCount = 0;
};

/// True for an http or https URL, the only pages that go to the browser.
bool isWebPage(std::string_view url);

} // namespace host
