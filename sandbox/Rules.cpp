/*
 * Collects the rule files' functions during static initialization and later runs them to fill a
 * Rules object, which then answers lookups by request id or HTTP path. A second handler for the
 * same key throws while the rules are being built, and a failed lookup gives a null pointer.
 */
#include "sandbox/Rules.h"

#include <stdexcept>

namespace sandbox {
namespace {

std::map<std::string, void (*)(Rules&)>& registry()
{
    // Made on first use, because registrations in other source files may run before this file's
    // own statics would be initialized.
    static std::map<std::string, void (*)(Rules&)> files;
    return files;
}

} // namespace

RulesRegistration::RulesRegistration(const char* name, void (*fn)(Rules&))
{
    if (!registry().emplace(name, fn).second) {
        throw std::logic_error(std::string("two rule files are named ") + name);
    }
}

Rules Rules::all()
{
    Rules rules;
    for (const auto& [name, fn] : registry()) {
        fn(rules);
    }
    return rules;
}

void Rules::addHandler(uint16_t id, int operation, Handler fn)
{
    if (!m_handlers.emplace(std::pair{id, operation}, std::move(fn)).second) {
        throw std::logic_error("two rules answer request " + std::to_string(id) + " type " + std::to_string(operation));
    }
}

void Rules::http(std::string method, std::string path, HttpHandler fn)
{
    // Recorded before the path is moved into the map, so the error message below can still read it
    // from here.
    m_httpRoutes.emplace_back(method, path);
    if (!m_http.emplace(std::pair{std::move(method), std::move(path)}, std::move(fn)).second) {
        throw std::logic_error("two rules serve the HTTP path " + m_httpRoutes.back().second);
    }
}

const Rules::Handler* Rules::find(uint16_t id, int operation) const
{
    auto it = m_handlers.find({id, operation});
    if (it == m_handlers.end()) {
        // A handler for the exact operation wins over the general one; a request without a type
        // carries -1 and so matches the general key at once.
        it = m_handlers.find({id, kAnyOperation});
    }
    return it == m_handlers.end() ? nullptr : &it->second;
}

const google::protobuf::Message* Rules::requestPrototype(uint16_t id) const
{
    auto it = m_requestPrototypes.find(id);
    return it == m_requestPrototypes.end() ? nullptr : it->second;
}

std::pair<uint16_t, const google::protobuf::Message*> Rules::replyFor(uint16_t requestId) const
{
    auto it = m_replyTypes.find(requestId);
    // Id 0 with a null message means that no reply type was registered for the request.
    return it == m_replyTypes.end() ? std::pair<uint16_t, const google::protobuf::Message*>{0, nullptr} : it->second;
}

const Rules::HttpHandler* Rules::findHttp(const std::string& method, const std::string& path) const
{
    auto it = m_http.find({method, path});
    if (it != m_http.end()) {
        return &it->second;
    }
    // The deepest folder rule that holds the path.
    for (size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0; slash = path.rfind('/', slash - 1)) {
        it = m_http.find({method, path.substr(0, slash) + "/*"});
        if (it != m_http.end()) {
            return &it->second;
        }
    }
    return nullptr;
}

} // namespace sandbox
