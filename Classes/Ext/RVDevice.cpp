/*
 * Turns device requests into static Java calls, addressed by class path and method name. Most text
 * getters go through getText, which puts a fallback in place of a missing answer, or through
 * getKeptText, which also stores the last good answer in a static string of its caller. Requests
 * without a result drop the outcome, so a missing method passes unnoticed there. Platform names
 * come from a table here and need no Java call.
 */
#include "Ext/RVDevice.h"

#include "engine/platform/JavaBridge.h"

#include <array>
#include <limits>

namespace {

const std::string kEmpty;

std::string deviceClass()
{
    return std::string(RVDevice::kDeviceClass);
}

/// A string getter: the answer, or `failure` when the method is missing.
std::string getText(std::string_view classPath, const char* method, const std::string& failure = kEmpty)
{
    return engine::java::callStatic<std::string>(std::string(classPath), method).value_or(failure);
}

/// The getters that keep their last answer: a failed call returns an empty text and keeps the old answer.
std::string getKeptText(const char* method, std::string& kept)
{
    std::optional<std::string> answer = engine::java::callStatic<std::string>(deviceClass(), method);
    if (!answer) {
        return {};
    }
    kept = *answer;
    return kept;
}

} // namespace

std::string RVDevice::getDeviceModelStr()
{
    return getText(engine::JavaBridge::kEngineHelperClass, "getDeviceModel", "unknown");
}

std::string RVDevice::getOperatingSystemVersion()
{
    std::optional<std::string> answer =
        engine::java::callStatic<std::string>(std::string(engine::JavaBridge::kEngineHelperClass), "getOSVersion");
    // The prefix is joined without a space, so "13" becomes "Android13"; a failed call gives an
    // empty text and not a bare "Android".
    return answer ? "Android" + *answer : std::string();
}

std::string RVDevice::getDeviceLanguage()
{
    static std::string kept;
    return getKeptText("getLanguage", kept);
}

std::string RVDevice::getDeviceUID()
{
    return getText(kDeviceClass, "getUid");
}

std::string RVDevice::getHandSetInfo()
{
    static std::string kept;
    return getKeptText("getHandSetInfo", kept);
}

std::string RVDevice::getAppVersion()
{
    static std::string kept;
    return getKeptText("getVersionName", kept);
}

std::string RVDevice::getAppVersionCode()
{
    static std::string kept;
    return getKeptText("getVersionCode", kept);
}

void RVDevice::linkURL(const std::string& url)
{
    engine::java::callStatic<void>(deviceClass(), "openURL", url);
}

void RVDevice::clipboardSetText(const std::string& text)
{
    engine::java::callStatic<void>(deviceClass(), "clipboardSetText", text);
}

std::string RVDevice::clipboardGetText()
{
    return getText(kDeviceClass, "clipboardGetText");
}

void RVDevice::showToast(const std::string& text, float seconds)
{
    engine::java::callStatic<void>(deviceClass(), "showToast", text, seconds);
}

bool RVDevice::hasEnoughSpace(int amount)
{
    // A missing method counts as too little space, so a caller cannot tell the two cases apart.
    return engine::java::callStatic<bool>(deviceClass(), "hasEnoughSpace", amount).value_or(false);
}

void RVDevice::updateAppVersion(const std::string& url)
{
    // Installs nothing itself: it only hands the address to the Java method gotoMarket.
    engine::java::callStatic<void>(std::string(kCppCallJavaClass), "gotoMarket", url);
}

std::string RVDevice::getSDCardPath()
{
    // Java method names are case-sensitive, so the lower-case "c" in "getSDcardPath" has to stay,
    // although the C++ name is spelled differently.
    return getText(kCppCallJavaClass, "getSDcardPath");
}

void RVDevice::cancelPrompt(int id)
{
    // Goes to the same Java class as pushPrompt, which passes its id on unchanged.
    engine::java::callStatic<void>(std::string(kSdkManagerClass), "cancelNotification", id);
}

void RVDevice::pushPrompt(int id, int delaySeconds, const std::string& text, const std::string& /*text2*/,
                          const std::string& /*text3*/)
{
    if (text.empty() || delaySeconds < 1) {
        return;
    }
    // The platform is given one second more than asked; a delay at the end of the range stays there.
    const int platformDelay = delaySeconds < std::numeric_limits<int>::max() ? delaySeconds + 1 : delaySeconds;
    // The arguments go by position: the id, an empty text, the message, then the delay. A delay of
    // 60 is passed on as 61. The two extra texts that the caller may supply are not forwarded.
    engine::java::callStatic<void>(std::string(kSdkManagerClass), "notify", id, std::string(), text, platformDelay);
}

std::string RVDevice::getPushClickData()
{
    return getText(kNotifyUtilClass, "getPushClickData");
}

std::string RVDevice::getPushRecordData()
{
    return getText(kNotifyUtilClass, "getPushRecordData");
}

void RVDevice::quitGame()
{
    engine::java::callStatic<void>(std::string(kNotifyUtilClass), "finishGame");
}

void RVDevice::clearPushCache()
{
    engine::java::callStatic<void>(std::string(kNotifyUtilClass), "clearPushCache");
}

std::string RVDevice::getTargetPlatformName(int platform)
{
    // The order must match the Platform enum, since the number is used directly as the index.
    static constexpr std::array<std::string_view, 6> kNames = {"windows", "unknow", "macos",
                                                               "android", "iphone", "ipad"};
    // The range is tested while the number is still signed, because a negative one would turn into
    // a huge index in the cast below. Numbers such as -1 and 6 give the same "unknow" as number 1,
    // kLinux.
    if (platform < 0 || platform >= static_cast<int>(kNames.size())) {
        return "unknow";
    }
    return std::string(kNames[static_cast<size_t>(platform)]);
}

std::string RVDevice::getTargetPlatform()
{
    // The library is the app's native part; the desktop host stands in for the phone.
    return getTargetPlatformName(kAndroid);
}

std::string RVDevice::base64Encode(const unsigned char* /*bytes*/, int /*length*/)
{
    return {};
}
