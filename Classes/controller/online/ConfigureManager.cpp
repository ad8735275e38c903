#include "controller/online/ConfigureManager.h"

#include "Ext/RVDevice.h"
#include "controller/online/FormEncoding.h"
#include "controller/online/ReplyFields.h"
#include "sdk/SDKManager.h"
#include "sdk/SdkPanels.h"

#include "engine/io/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"

#include "BuildSettings.h"

#include <fmt/format.h>

namespace {

constexpr std::string_view kTransferFailedKey = "310";
constexpr std::string_view kMalformedKey = "2";
constexpr std::string_view kSubPackage = "1";

} // namespace

ConfigureManager* ConfigureManager::s_instance = nullptr;

ConfigureManager* ConfigureManager::getInstance()
{
    if (!s_instance)
        s_instance = new ConfigureManager();
    return s_instance;
}

void ConfigureManager::destroyInstance()
{
    if (s_instance) {
        s_instance->release();
        s_instance = nullptr;
    }
}

std::string ConfigureManager::endpointBase()
{
    const std::string fallback(build_settings::kConfigUrl);
    if (const engine::Application* app = engine::Application::getInstance())
        return app->getLaunchOption("configUrl", fallback);
    return fallback;
}

void ConfigureManager::getConfigure()
{
    if (isInited() && !getWebApiRoot().empty()) {
        SDKManager::getInstance()->init();
        return;
    }
    const std::string url = endpointBase() + std::string(kVersionPath);
    const std::string bundle =
        engine::java::callStatic<std::string>(std::string(SDKManager::kActivityClass), "getVersionName")
            .value_or(std::string());
    using online::formValue;
    const std::string body =
        fmt::format("gameid={}&bundle={}&subPackage={}&deviceId={}&deviceType={}",
                    formValue(SDKManager::getInstance()->getGameId()), formValue(bundle), kSubPackage,
                    formValue(RVDevice::getDeviceUID()), formValue(RVDevice::getTargetPlatform()));

    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Post);
    request->setUrl(url);
    request->setRequestData(body);
    request->setResponseCallback(this, &ConfigureManager::onGetConfigure);
    request->setTag(std::string(kTag));
    sdk_panels::showWaiting();
    engine::HttpClient::getInstance()->sendImmediate(request);
}

std::optional<ConfigureManager::Roots> ConfigureManager::readConfigure(std::string_view body)
{
    const nlohmann::json reply = online::parseReply(body);
    const auto content = reply.is_object() ? reply.find("content") : reply.end();
    const bool hasContent = reply.is_object() && content != reply.end() && content->is_object();
    const std::optional<std::string> url = hasContent ? online::textField(*content, "url") : std::nullopt;
    const auto cdns = url ? content->find("cdns") : reply.end();
    if (!url || cdns == content->end() || !cdns->is_array() || cdns->empty())
        return std::nullopt;
    const nlohmann::json& firstCdn = cdns->front();
    return Roots{*url, firstCdn.is_string() ? firstCdn.get<std::string>() : std::string()};
}

void ConfigureManager::onGetConfigure(engine::HttpClient*, engine::HttpResponse* response)
{
    sdk_panels::removeWaiting();
    if (!response || !response->isSucceed()) {
        sdk_panels::showKeyPanel(kTransferFailedKey);
        return;
    }
    const std::optional<Roots> roots = readConfigure(response->getResponseDataString());
    if (!roots) {
        sdk_panels::showKeyPanel(kMalformedKey);
        return;
    }
    setWebApiRoot(roots->webApiRoot);
    setCdnRoot(roots->cdnRoot);
    m_inited = true;
    SDKManager::getInstance()->init();
}
