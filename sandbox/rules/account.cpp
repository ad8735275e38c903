// The web services in front of the game server: the configuration endpoint, which names the web-API root, and the
// account service's sign-in of a platform account, which names the game server and the player.

#include "sandbox/Rules.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <random>

namespace sandbox {
namespace {

constexpr int kAccepted = 0;
constexpr int kNoAccount = 1;
constexpr int kVipLevelScore = 1000; // VIP points per VIP level, for the sign-in's role summary

std::string sessionSecret()
{
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string secret;
    constexpr int kSecretLength = 32;
    for (int i = 0; i < kSecretLength; ++i) {
        secret.push_back("0123456789abcdef"[nibble(device)]);
    }
    return secret;
}

HttpReply json(const nlohmann::json& body)
{
    return {200, body.dump(), "application/json"};
}

} // namespace

RV_SANDBOX_RULES(account)
{
    // The configuration: the web-API root is the sandbox itself.
    rules.http("POST", "/version", [](HttpContext& ctx, const HttpRequest&) {
        const std::string root = ctx.info().httpUrl();
        return json({{"code", kAccepted}, {"content", {{"url", root}, {"cdns", {root + "/cdn"}}}}});
    });

    // A platform account signs in: an unseen account gets a new player of the sandbox's start.
    rules.http("POST", "/mix/login", [](HttpContext& ctx, const HttpRequest& req) {
        auto openId = req.fields.find("openid");
        if (openId == req.fields.end() || openId->second.empty()) {
            ctx.log("a sign-in without an account id; refused");
            return json({{"code", kNoAccount}, {"content", nlohmann::json::array()}});
        }
        World& world = ctx.world();
        auto account = world.accounts.find(openId->second);
        Player* player = account == world.accounts.end() ? nullptr : world.player(account->second);
        if (player == nullptr) {
            player = &ctx.newPlayer(openId->second);
        }
        const ServerInfo& info = ctx.info();
        return json({{"code", kAccepted},
                     {"content",
                      {{{"server", info.host},
                        {"port", info.gamePort},
                        {"secret", sessionSecret()},
                        {"uid", player->uid},
                        {"region", player->region},
                        {"name", player->name},
                        {"level", player->level},
                        {"vipLevel", player->vipScore / kVipLevelScore}}}}});
    });
}

} // namespace sandbox
