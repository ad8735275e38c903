// The web services in front of the game server: the configuration endpoint, which names the web-API root, and the
// account service's sign-in of a platform account, which names the game server and the player, and its exchange of
// gift codes.

#include "sandbox/Rules.h"
#include "sandbox/Tables.h"

#include "BuildSettings.h"
#include "DseUserData.pb.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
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

// --- gift codes ----------------------------------------------------------------------------------------------------

// The service's answers to an exchange, as the client shows them.
constexpr int kGiftGranted = 0;
constexpr int kGiftUsedUp = -1;  // a code for one lord only, exchanged by another
constexpr int kGiftUnknown = -3; // no such code
constexpr int kGiftExpired = -8; // the code's time is over
constexpr int kGiftTwice = 2;    // this lord has exchanged this gift already
constexpr int kGiftBadSign = 10001;
constexpr int kGiftNoPlayer = 10002;

struct GiftCode {
    const char* code;
    int gold;
    bool expired;
    /// Exchanged once in the whole world, not once per lord.
    bool single;
};

// The sandbox's codes: one every lord may exchange once, one that has run out, one for the first lord only.
constexpr GiftCode kGiftCodes[] = {
    {"RAVENMOOR", 100, false, false},
    {"WINTERFEAST", 500, true, false},
    {"FIRSTLORD", 1000, false, true},
};

HttpReply giftAnswer(int code)
{
    return {200, nlohmann::json{{"result", std::to_string(code)}}.dump(), "application/json"};
}

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

/// An exchange: the signature over the query (the body before "&sign="), the lord, then the code.
HttpReply exchangeGiftCode(HttpContext& ctx, const HttpRequest& req)
{
    constexpr std::string_view kSign = "&sign=";
    const size_t at = req.body.rfind(kSign);
    const std::string query = at == std::string::npos ? req.body : req.body.substr(0, at);
    const std::string sign = at == std::string::npos ? "" : req.body.substr(at + kSign.size());
    if (sign != md5Hex(md5Hex(query) + std::string(build_settings::kGiftCodeSalt))) {
        ctx.log("a gift code without a valid signature; refused");
        return giftAnswer(kGiftBadSign);
    }
    auto uid = req.fields.find("uid");
    Player* player = uid == req.fields.end() ? nullptr : ctx.world().player(uid->second);
    if (player == nullptr) {
        return giftAnswer(kGiftNoPlayer);
    }
    auto field = req.fields.find("cdKey");
    const std::string code = upper(field == req.fields.end() ? "" : field->second);
    const GiftCode* gift = nullptr;
    for (const GiftCode& known : kGiftCodes) {
        if (code == known.code) {
            gift = &known;
        }
    }
    if (gift == nullptr) {
        return giftAnswer(kGiftUnknown);
    }
    if (gift->expired) {
        return giftAnswer(kGiftExpired);
    }
    nlohmann::json& mine = player->features["giftCodes"];
    if (!mine.is_array()) {
        mine = nlohmann::json::array();
    }
    if (std::find(mine.begin(), mine.end(), code) != mine.end()) {
        return giftAnswer(kGiftTwice);
    }
    nlohmann::json& taken = ctx.world().features["giftCodes"];
    if (!taken.is_object()) {
        taken = nlohmann::json::object();
    }
    if (gift->single && taken.contains(code)) {
        return giftAnswer(kGiftUsedUp);
    }
    mine.push_back(code);
    taken[code] = player->uid;
    player->resource(Resource::Gold) += gift->gold;
    ctx.changed();
    ctx.log(fmt::format("player {} exchanged gift code {} for {} gold", player->uid, code, gift->gold));
    DseUserData resources;
    for (int64_t amount : player->resources) {
        resources.add_res(amount);
    }
    ctx.pushTo(player->uid, resources);
    return giftAnswer(kGiftGranted);
}

} // namespace

RV_SANDBOX_RULES(account)
{
    // A gift code goes to the account service, signed with the build's gift-code salt.
    rules.http("POST", "/mix/account/cdKeyxchange", exchangeGiftCode);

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
