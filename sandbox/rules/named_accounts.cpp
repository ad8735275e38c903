// The account service's named accounts: registration of a name and a password (new, or bound to an account that
// signed in before without one), sign-in by name and password, and the summary of an account's player.

#include "sandbox/Rules.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace sandbox {
namespace {

constexpr int kAccepted = 0;
/// The service's refusals, as the client tells them apart.
constexpr int kNameTaken = 2001;
constexpr int kWrongCredentials = 2002;
constexpr int kAlreadyNamed = 2003;
constexpr int kMissingField = 1;
constexpr int kVipLevelScore = 1000; // VIP points per VIP level, as the sign-in's summary counts them

constexpr const char* kFeature = "namedAccounts";

HttpReply json(const nlohmann::json& body)
{
    return {200, body.dump(), "application/json"};
}

HttpReply refusal(int code)
{
    return json({{"code", code}, {"content", nlohmann::json::object()}});
}

std::string field(const HttpRequest& req, const std::string& name)
{
    const auto it = req.fields.find(name);
    return it == req.fields.end() ? std::string() : it->second;
}

/// {"names": {name: {"password": digest, "openid": id}}, "next": n}; the client sends the password signed, and
/// only that digest is kept.
nlohmann::json& state(World& world)
{
    nlohmann::json& accounts = world.features[kFeature];
    if (!accounts.is_object()) {
        accounts = {{"names", nlohmann::json::object()}, {"next", 1}};
    }
    return accounts;
}

bool hasName(const nlohmann::json& accounts, const std::string& openId)
{
    for (const auto& [name, account] : accounts["names"].items()) {
        if (account.value("openid", "") == openId) {
            return true;
        }
    }
    return false;
}

std::string base64(std::string_view bytes)
{
    static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v =
            uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        text += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], kAlphabet[v & 63]};
    }
    if (i + 1 == bytes.size()) {
        const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        text += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8;
        text += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], '='};
    }
    return text;
}

} // namespace

RV_SANDBOX_RULES(named_accounts)
{
    rules.http("POST", "/mix/account/register", [](HttpContext& ctx, const HttpRequest& req) {
        const std::string name = field(req, "account");
        const std::string password = field(req, "password");
        if (name.empty() || password.empty()) {
            return refusal(kMissingField);
        }
        nlohmann::json& accounts = state(ctx.world());
        if (accounts["names"].contains(name)) {
            return refusal(kNameTaken);
        }
        std::string openId = field(req, "openid");
        if (!openId.empty() && hasName(accounts, openId)) {
            return refusal(kAlreadyNamed);
        }
        if (openId.empty()) {
            // A new account: its player is made at its first sign-in, like any unseen account's.
            const int next = accounts.value("next", 1);
            accounts["next"] = next + 1;
            openId = fmt::format("named-{}", next);
        }
        accounts["names"][name] = {{"password", password}, {"openid", openId}};
        ctx.changed();
        return json({{"code", kAccepted}, {"content", {{"openid", openId}}}});
    });

    rules.http("POST", "/mix/account/login", [](HttpContext& ctx, const HttpRequest& req) {
        const nlohmann::json& names = state(ctx.world())["names"];
        const auto account = names.find(field(req, "account"));
        if (account == names.end() || account->value("password", "") != field(req, "password")) {
            return refusal(kWrongCredentials);
        }
        return json({{"code", kAccepted}, {"content", {{"openid", account->value("openid", "")}}}});
    });

    rules.http("POST", "/mix/account/getPlayer", [](HttpContext& ctx, const HttpRequest& req) {
        World& world = ctx.world();
        const auto account = world.accounts.find(field(req, "openid"));
        const Player* player = account == world.accounts.end() ? nullptr : world.player(account->second);
        nlohmann::json content = nlohmann::json::array();
        if (player != nullptr) {
            content.push_back({{"name", base64(player->name)},
                               {"uid", player->uid},
                               {"openid", account->first},
                               {"level", player->level},
                               {"vipLevel", player->vipScore / kVipLevelScore},
                               {"region", player->region}});
        }
        return json({{"code", kAccepted}, {"content", content}});
    });
}

} // namespace sandbox
