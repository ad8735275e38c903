// The settings: every player's push-notification switches, which the login hands over and 1049 type 62 flips one
// at a time, and the server-list service of the server pages, which names this sandbox.
#include "sandbox/Rules.h"

#include "DcePlayerModify.pb.h"
#include "DseInit.pb.h"
#include "DsePlayerModify.pb.h"
#include "RequestOperations.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <map>
#include <string>

namespace sandbox {
namespace {

constexpr const char* kFeature = "push";
/// The kinds every start has, all on; the settings list all but kind 4, which is the client's own.
constexpr std::array<int32_t, 4> kStartKinds = {1, 2, 3, 4};
/// The kinds the game knows.
constexpr int32_t kFirstKind = 1;
constexpr int32_t kLastKind = 10;
/// An unknown kind of notification.
constexpr int32_t kUnknownKind = 1;

/// The player's switches by kind: the start's, then what the player flipped (the feature's "kind": 0 or 1).
std::map<int32_t, int32_t> switches(const Player& p)
{
    std::map<int32_t, int32_t> out;
    for (int32_t kind : kStartKinds) {
        out[kind] = 1;
    }
    const auto stored = p.features.find(kFeature);
    if (stored == p.features.end() || !stored->second.is_object()) {
        return out;
    }
    for (const auto& [kind, on] : stored->second.items()) {
        const int32_t id = std::atoi(kind.c_str());
        if (id >= kFirstKind && id <= kLastKind && on.is_number_integer()) {
            out[id] = on.get<int32_t>() != 0 ? 1 : 0;
        }
    }
    return out;
}

} // namespace

RV_SANDBOX_RULES(setting)
{
    rules.replyType<DcePlayerModify, DsePlayerModify>();
    rules.snapshotFrom([](ServerAccess&, const Player& p, DseInit& s) {
        for (const auto& [kind, on] : switches(p)) {
            ExSetting& setting = *s.add_pushsetting();
            setting.set_id(kind);
            setting.set_val(on);
        }
    });

    rules.on<DcePlayerModify>(PlayerOp::PushSwitch, [](Context& ctx, const DcePlayerModify& req) {
        DsePlayerModify reply;
        reply.set_type(req.type());
        const int32_t kind = req.pushsetting().id();
        if (kind < kFirstKind || kind > kLastKind) {
            reply.set_ret(kUnknownKind);
            ctx.reply(reply);
            return;
        }
        nlohmann::json& stored = ctx.player().features[kFeature];
        if (!stored.is_object()) {
            stored = nlohmann::json::object();
        }
        stored[std::to_string(kind)] = req.pushsetting().val() != 0 ? 1 : 0;
        ctx.changed();
        reply.set_ret(0);
        ctx.reply(reply);
    });

    // The server list: this sandbox alone, reached at its own host and game port. The request names no player, so
    // the character shown on it is the one of the latest sign-in.
    rules.http("POST", "/serverList", [](HttpContext& ctx, const HttpRequest&) {
        const ServerInfo& info = ctx.info();
        nlohmann::json server = {
            {"id", "1"},   {"name", "Ravenmoor"}, {"ip", info.host}, {"port", std::to_string(info.gamePort)},
            {"zone", "1"}, {"new", "0"},          {"recommend", "1"}};
        if (const Player* player = ctx.lastSignedInPlayer()) {
            server["gameUserName"] = player->name;
            server["gameUserLevel"] = std::to_string(player->level);
            server["gameUid"] = player->uid;
        }
        return HttpReply{200, nlohmann::json{{"serverList", nlohmann::json::array({server})}}.dump()};
    });
}

} // namespace sandbox
