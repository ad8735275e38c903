// The binding flows: which request goes out after a quick login and after a social sign-in, and the labels of the
// loading-step log.

#include "controller/online/BindManager.h"

#include "Ext/RVDevice.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"

#include "engine/io/UserDefault.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::string_view kAndroid = "ANDROID";
constexpr std::string_view kIos = "IOS";
constexpr int kSignedIn = 1;
constexpr int kFacebookKind = 1;

engine::UserDefault& store()
{
    return engine::UserDefault::getInstance();
}

/// The device type that the flows send for a channel.
std::string deviceTypeOf(std::string_view channel)
{
    return std::string(channel == BindManager::kThirdChannel ? kIos : kAndroid);
}

constexpr std::array<std::pair<int, std::string_view>, 10> kLoadingEvents{{
    {2, "2fuwuqilianjie,1"},
    {21, "2fuwuqilianjie,2"},
    {3, "3yanzhengzhanghao,1"},
    {31, "3yanzhengzhanghao,2"},
    {4, "4banbenyanzheng,1"},
    {5, "5ziyuanchushihua,1"},
    {41, "6banbenxuanze,1"},
    {42, "6banbenxuanze,2"},
    {43, "6banbenxuanze,3"},
    {6, "7success"},
}};

} // namespace

void BindManager::callJniForSDK(int action, std::string channel)
{
    if (channel != kFacebook && channel != kGooglePlay && channel != kThirdChannel) {
        clearPendingAction();
        return;
    }
    m_sdkChannel = std::move(channel);
    if (action == kActionBind || action == kActionUnbind || action == kActionSwitch)
        m_sdkAction = action;
    else
        clearPendingAction();
}

void BindManager::callSdkForChangeAccount(int channelKind)
{
    callJniForSDK(kActionSwitch, std::string(channelKind == kFacebookKind ? kFacebook : kGooglePlay));
}

void BindManager::FaceBookSDKCallBack(std::string result, std::string spare, std::string token, std::string account,
                                      std::string name)
{
    JniForSDKCallBack(std::move(result), std::move(spare), std::move(token), std::move(account), std::move(name));
}

void BindManager::JniForSDKCallBack(std::string result, std::string, std::string token, std::string account,
                                    std::string name)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kShowInterface);
    const bool known = m_sdkChannel == kFacebook || m_sdkChannel == kGooglePlay || m_sdkChannel == kThirdChannel;
    const bool signedIn = std::atoi(result.c_str()) == kSignedIn;
    const std::string storedId = store().getStringForKey(socialIdKey(m_sdkChannel));
    const std::string channel = m_sdkChannel;

    switch (m_sdkAction) {
    case kActionBind:
        if (known) {
            callWebCheckBindState(account, RVDevice::getDeviceUID(), channel, deviceTypeOf(channel), token, name);
            m_socialToken = token;
        }
        return;
    case kActionUnbind:
        if (!known)
            return;
        if (!signedIn) {
            clearPendingAction();
        } else if (account == storedId) {
            CallWebUnBindFaceBook(storedId, RVDevice::getDeviceUID(), channel, deviceTypeOf(channel), token,
                                  store().getStringForKey(kKeyOpenId));
        } else {
            RegionalController* texts = RegionalController::shared();
            YesNoPanel::showPanelWithTitle(texts->getLangForKey("111023"), texts->getLangForKey("111030"), nullptr,
                                           texts->getLangForKey("E100015"), false);
            RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kRemoveInterface);
            clearPendingAction();
        }
        return;
    case kActionSwitch:
        if (known && signedIn && account != storedId)
            callWebForBindedOpenId(account, RVDevice::getDeviceUID(), channel, deviceTypeOf(channel), token);
        else
            clearPendingAction();
        return;
    default:
        clearPendingAction();
        return;
    }
}

void BindManager::clearBindStateInUserDefault()
{
    m_checkState21101 = kNotChecked;
    m_checkState21102 = kNotChecked;
    m_checkState21201 = kNotChecked;
    engine::UserDefault& values = store();
    values.setStringForKey(kKeyBindStatus, "0");
    values.setStringForKey(kKeyFacebookId, "");
    values.setStringForKey(kKeyGooglePlayId, "");
    values.flush();
}

void BindManager::dispatchBindCheckCall()
{
    if (WorldData::shared()->platformName != kGooglePlay)
        return;
    const std::string openId = store().getStringForKey(kKeyOpenId);
    if (openId.empty())
        return;
    if (m_checkState21101 == kNotChecked) {
        m_checkChannel = kFacebook;
        CallWebForCheckBindState(std::string(kFacebook), openId);
    } else if (m_checkState21102 == kNotChecked) {
        m_checkChannel = kGooglePlay;
        CallWebForCheckBindState(std::string(kGooglePlay), openId);
    }
}

std::string BindManager::getLoadingEventStr(int step)
{
    for (const auto& [number, label] : kLoadingEvents) {
        if (number == step)
            return std::string(label);
    }
    return {};
}
