// The configuration fetch before any sign-in: where the web services live (the web-API root and the download root).
#pragma once

#include "engine/base/Ref.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

/// Asks the configuration endpoint for the web-API and CDN roots; an accepted answer starts the platform sign-in.
class ConfigureManager : public engine::Ref {
public:
    /// The path of the configuration request under the endpoint's base URL.
    static constexpr std::string_view kVersionPath = "/version";
    static constexpr std::string_view kTag = "get_configure";

    static ConfigureManager* getInstance();
    static void destroyInstance();

    /// Fetches the roots, or starts the sign-in at once when they are known.
    void getConfigure();
    void onGetConfigure(engine::HttpClient* client, engine::HttpResponse* response);

    /// The two roots that an accepted reply names.
    struct Roots {
        std::string webApiRoot;
        std::string cdnRoot;
    };
    /// The roots of a configuration reply's body; nothing when the reply is not accepted.
    static std::optional<Roots> readConfigure(std::string_view body);

    virtual std::string getWebApiRoot() const { return m_webApiRoot; }
    virtual void setWebApiRoot(std::string root) { m_webApiRoot = std::move(root); }
    virtual std::string getCdnRoot() const { return m_cdnRoot; }
    virtual void setCdnRoot(std::string root) { m_cdnRoot = std::move(root); }
    virtual bool isInited() const { return m_inited; }

    /// The configuration endpoint: the program's "configUrl" launch option, else the build's setting.
    static std::string endpointBase();

private:
    ConfigureManager() = default;

    std::string m_webApiRoot;
    std::string m_cdnRoot;
    bool m_inited = false;

    static ConfigureManager* s_instance;
};
