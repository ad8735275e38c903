/*
 * Finds the address of the server list and turns the JSON answer into dictionaries of strings. The
 * request template in the header posts to the result of address; the receiving window passes the
 * response to read with the members it wants, and uses integer for numeric texts such as ports.
 */
#include "view/popup/setting/ServerListService.h"

#include "BuildSettings.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Json.h"
#include "engine/base/String.h"
#include "engine/platform/Application.h"

namespace server_list {

std::string address()
{
    const std::string fallback(build_settings::kServerListUrl);
    // Without an application object no launch option can be read, so the build's setting is used.
    if (const engine::Application* app = engine::Application::getInstance()) {
        return app->getLaunchOption("serverListUrl", fallback);
    }
    return fallback;
}

std::vector<engine::RefPtr<engine::Dictionary>> read(engine::HttpResponse* response, const std::vector<Member>& members)
{
    std::vector<engine::RefPtr<engine::Dictionary>> servers;
    if (!response || !response->isSucceed()) {
        return servers;
    }
    const std::optional<engine::Json> body = engine::Json::parse(response->getResponseDataString(), "server list");
    if (!body || !body->isObject()) {
        return servers;
    }
    const engine::Json list = body->item("serverList");
    if (!list.isArray()) {
        return servers;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const engine::Json server = list.at(i);
        engine::RefPtr<engine::Dictionary> entry(engine::Dictionary::create());
        for (const Member& member : members) {
            // An array element that is not an object still yields an entry, made of defaults
            // alone, so the result keeps the length and order of the array.
            const engine::Json value = server.isObject() ? server.item(member.name) : engine::Json();
            entry->setObject(engine::String::create(value.asString(member.fallback)), member.key);
        }
        servers.push_back(entry);
    }
    return servers;
}

int integer(const std::string& text, int fallback)
{
    return text.empty() ? fallback : engine::String(text).intValue();
}

} // namespace server_list
