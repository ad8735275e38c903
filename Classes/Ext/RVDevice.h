// The device bridge: device facts, requests and local notifications through static methods of the app's Java part.
#pragma once

#include <string>
#include <string_view>

/// Every operation calls one static Java method. When the method cannot be found the operation answers its failure
/// value (an empty text, "unknown", false) and does nothing else.
class RVDevice {
public:
    /// The device helper of the app's Java part.
    static constexpr std::string_view kDeviceClass = "com/Brambleton/Ravenmoor/Device";
    /// The second helper, in the same package.
    static constexpr std::string_view kCppCallJavaClass = "com/Brambleton/Ravenmoor/CppCallJava";
    static constexpr std::string_view kSdkManagerClass = "com/Brambleton/SDK/SDKManager";
    static constexpr std::string_view kNotifyUtilClass = "org/qmw/ZPV/NotifyUtil";
    /// The platform numbers of the engine, in the order of `getTargetPlatform`'s names.
    enum Platform { kWindows = 0, kLinux = 1, kMac = 2, kAndroid = 3, kIPhone = 4, kIPad = 5 };

    static std::string getDeviceModelStr();
    static std::string getOperatingSystemVersion();
    static std::string getDeviceLanguage();
    static std::string getDeviceUID();
    static std::string getUUID() { return getDeviceUID(); }
    static std::string getHandSetInfo();
    static std::string getAppVersion();
    static std::string getAppVersionCode();
    static void linkURL(const std::string& url);
    static void clipboardSetText(const std::string& text);
    static std::string clipboardGetText();
    static void showToast(const std::string& text, float seconds);
    static bool hasEnoughSpace(int amount);
    static void updateAppVersion(const std::string& url);
    static std::string getSDCardPath();
    static void cancelPrompt(int id);
    /// Schedules local notification `id` after `delaySeconds`; an empty text or a delay below 1 schedules nothing.
    static void pushPrompt(int id, int delaySeconds, const std::string& text, const std::string& text2,
                           const std::string& text3);
    static std::string getPushClickData();
    static std::string getPushRecordData();
    static void quitGame();
    static void clearPushCache();
    static std::string getPublishChannelID() { return "android"; }
    /// The name of the platform that the library runs on.
    static std::string getTargetPlatform();
    static std::string getTargetPlatformName(int platform);
    /// Not offered on this platform: always the empty text.
    static std::string base64Encode(const unsigned char* bytes, int length);
    /// Uploaded portraits are switched off: does nothing.
    static void onUploadPhoto(int id, int kind, int flag) {}
};
