#pragma once
// How a feature teaches the sandbox its rules: a file of its own under sandbox/rules/ that registers, with
// RV_SANDBOX_RULES, handlers for its request ids and operation types, its additions to the login snapshot, its
// HTTP routes and its timers. Nothing else needs to change.
//
//   RV_SANDBOX_RULES(build)
//   {
//       rules.replyType<DceBaseModify, DseBaseModify>();
//       rules.on<DceBaseModify>(BaseOp::Upgrade, [](Context& ctx, const DceBaseModify& req) { ... });
//   }

#include "sandbox/Context.h"

#include "MessageTable.h"

#include <google/protobuf/message.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DseInit;

namespace sandbox {

/// A rule for every operation type of a request, or for one without a type.
inline constexpr int kAnyOperation = -1;

/// An HTTP request as a rule sees it: the form fields of the body and the query.
struct HttpRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> fields;
    std::string body;
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    /// For the tests of a broken download: only this many bytes of the body go out, then the link closes (a
    /// cut-off transfer), or, with `stallAfterCut`, the link stays open and silent until the sandbox stops.
    size_t cutAfter = std::string::npos;
    bool stallAfterCut = false;
};

class Rules {
public:
    using Handler = std::function<void(Context&, const google::protobuf::Message&)>;
    using HttpHandler = std::function<HttpReply(HttpContext&, const HttpRequest&)>;
    using SnapshotPart = std::function<void(const Player&, const ServerInfo&, DseInit&)>;
    /// A snapshot part that reads the tables, the constants or the clock.
    using SnapshotFill = std::function<void(ServerAccess&, const Player&, DseInit&)>;
    using SignInStep = std::function<void(Context&)>;
    using Tick = std::function<void(TickContext&)>;

    /// Handles every request of type Req, whatever its operation type.
    template <class Req>
    void on(std::function<void(Context&, const Req&)> fn)
    {
        on<Req>(kAnyOperation, std::move(fn));
    }

    /// Handles the requests of type Req with that operation type (its `type` field).
    template <class Req>
    void on(int operation, std::function<void(Context&, const Req&)> fn)
    {
        addHandler(kMessageId<Req>, operation, [fn = std::move(fn)](Context& ctx, const google::protobuf::Message& m) {
            fn(ctx, static_cast<const Req&>(m));
        });
        m_requestPrototypes[kMessageId<Req>] = &Req::default_instance();
    }

    /// Handles the requests of type Req with that operation type, in place of a rule registered before (for
    /// tests and journeys that need a server that behaves otherwise).
    template <class Req>
    void instead(int operation, std::function<void(Context&, const Req&)> fn)
    {
        m_handlers.erase({kMessageId<Req>, operation});
        on<Req>(operation, std::move(fn));
    }

    /// The server message that answers Req: a refusal of Req is that message with the request's `type` and the
    /// refusal's code in `ret`.
    template <class Req, class Reply>
    void replyType()
    {
        m_replyTypes[kMessageId<Req>] = {kMessageId<Reply>, &Reply::default_instance()};
    }

    /// Serves an HTTP path; a path that ends with "/*" serves every path below it that has no rule of its own.
    void http(std::string method, std::string path, HttpHandler fn);

    /// Adds to the login snapshot; parts run in the order the rule files registered them.
    void snapshot(SnapshotPart part) { m_snapshotParts.push_back(std::move(part)); }
    /// The same, for a part that needs the tables or the clock; these run after the plain parts.
    void snapshotFrom(SnapshotFill fill) { m_snapshotFills.push_back(std::move(fill)); }

    /// Runs after the login snapshot has been sent, to push what the snapshot does not hold.
    void afterSnapshot(SignInStep step) { m_afterSnapshot.push_back(std::move(step)); }

    /// Runs about every tick of the sandbox's clock (timers of queues, marches and the like).
    void everyTick(Tick tick) { m_ticks.push_back(std::move(tick)); }

    // Used by the server.
    const Handler* find(uint16_t id, int operation) const;
    const google::protobuf::Message* requestPrototype(uint16_t id) const;
    std::pair<uint16_t, const google::protobuf::Message*> replyFor(uint16_t requestId) const;
    const HttpHandler* findHttp(const std::string& method, const std::string& path) const;
    const std::vector<std::pair<std::string, std::string>>& httpRoutes() const { return m_httpRoutes; }
    const std::vector<SnapshotPart>& snapshotParts() const { return m_snapshotParts; }
    const std::vector<SnapshotFill>& snapshotFills() const { return m_snapshotFills; }
    const std::vector<SignInStep>& afterSnapshotSteps() const { return m_afterSnapshot; }
    const std::vector<Tick>& ticks() const { return m_ticks; }

    /// Every registered rule file, applied in name order.
    static Rules all();

private:
    void addHandler(uint16_t id, int operation, Handler fn);

    std::map<std::pair<uint16_t, int>, Handler> m_handlers;
    std::map<uint16_t, const google::protobuf::Message*> m_requestPrototypes;
    std::map<uint16_t, std::pair<uint16_t, const google::protobuf::Message*>> m_replyTypes;
    std::map<std::pair<std::string, std::string>, HttpHandler> m_http;
    std::vector<std::pair<std::string, std::string>> m_httpRoutes;
    std::vector<SnapshotPart> m_snapshotParts;
    std::vector<SnapshotFill> m_snapshotFills;
    std::vector<SignInStep> m_afterSnapshot;
    std::vector<Tick> m_ticks;
};

/// Registers a rule file's function at load time.
struct RulesRegistration {
    RulesRegistration(const char* name, void (*fn)(Rules&));
};

} // namespace sandbox

#define RV_SANDBOX_RULES(name)                                                                                         \
    static void rvSandboxRules_##name(::sandbox::Rules& rules);                                                        \
    static const ::sandbox::RulesRegistration rvSandboxRulesRegistration_##name{#name, &rvSandboxRules_##name};        \
    static void rvSandboxRules_##name([[maybe_unused]] ::sandbox::Rules& rules)
