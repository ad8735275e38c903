// The online services around the game server: the download servers of the resource update, the content package
// and the sprite packs, and the account-binding service.
//
// Archives are made on request. A path segment "hostile" gives the same archive with an entry that climbs out of its
// folder, "cut" sends half of it and closes, "stall" sends half of it and then nothing.

#include "sandbox/Archives.h"
#include "sandbox/Rules.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace sandbox {
namespace {

constexpr int kBindAccepted = 0;
constexpr int kBindRefused = 1;
constexpr int kStateBound = 32;
constexpr int kStateNotBound = 33;
constexpr const char* kFeature = "binding";
/// The package version that the served content package carries on the first line of its version file.
constexpr int kPackageNumber = 10;
constexpr int kResourceNumber = 12;

HttpReply notFound()
{
    return {404, R"({"code":404})"};
}

HttpReply archiveReply(std::vector<ArchiveEntry> entries, const std::vector<std::string>& modes)
{
    bool hostile = false;
    bool cut = false;
    bool stall = false;
    for (const std::string& mode : modes) {
        hostile = hostile || mode == "hostile";
        cut = cut || mode == "cut";
        stall = stall || mode == "stall";
    }
    if (hostile) {
        // In the middle, so that something has been written before it comes.
        entries.insert(entries.begin() + static_cast<long>(entries.size() / 2),
                       {"../../escaped-by-archive.txt", "written outside its folder"});
    }
    HttpReply reply{200, zipArchive(entries), "application/zip"};
    if (cut || stall) {
        reply.cutAfter = reply.body.size() / 2;
        reply.stallAfterCut = stall;
    }
    return reply;
}

/// The resource update of a version: entries relative to the client's data folder.
std::vector<ArchiveEntry> resourceUpdate(const std::string& version)
{
    return {{"notes/", ""},
            {"notes/resource.txt", "resource version " + version + "\n"},
            {"notes/changes.txt", "What changed in " + version + ": the texts of the sample content.\n"}};
}

/// The content package: entries relative to the client's writable folder, carrying its "lua" tree.
std::vector<ArchiveEntry> contentPackage()
{
    return {{"lua/", ""},
            {"lua/luaVersion.bin", fmt::format("{}\nfiles=main,act7\n", kPackageNumber)},
            {"lua/main.lua", "-- entry script\n"},
            {"lua/act7.lua", "-- activity 7\n"},
            {"lua/xml/", ""},
            {"lua/xml/Activity7AdLuaCell.xml", "<layout/>\n"},
            {"lua/resources/", ""},
            {"lua/resources/activity_7.plist", "<plist/>\n"},
            {"lua/resources/activity_7.pvr.ccz", "texture"}};
}

/// The resources of one exchange kind.
std::vector<ArchiveEntry> exchangeResources(const std::string& kind)
{
    std::vector<ArchiveEntry> entries = {{"lua/", ""}, {"lua/xml/", ""}, {"lua/resources/", ""}, {"lua/pack/", ""}};
    for (const std::string& layout : {"GoldExchange" + kind + "LuaView", "GoldExchangeAdv" + kind + "LuaCell",
                                      std::string("GoldExchangeLuaCell"), "GoldExchange" + kind + "LuaIcon"}) {
        entries.emplace_back("lua/xml/" + layout + ".xml", "<layout/>\n");
    }
    for (const std::string& stem : {kind, kind + "adv", kind + "icon"}) {
        entries.emplace_back("lua/resources/" + stem + ".pvr.ccz", "texture");
        entries.emplace_back("lua/resources/" + stem + ".plist", "<plist/>\n");
    }
    entries.emplace_back("lua/pack/version.bin", fmt::format("{}\n", kResourceNumber));
    return entries;
}

/// A sprite pack: its sheet and its two textures in "dmonster/".
std::vector<ArchiveEntry> spritePack(const std::string& name)
{
    const std::string stem = name == "dynamic" ? "SJ_DT_3" : name;
    const std::string sheet = name == "dynamic" ? stem + ".atlas" : stem + ".plist";
    return {{"dmonster/", ""},
            {"dmonster/" + sheet, "<plist/>\n"},
            {"dmonster/_alpha_" + stem + ".pkm", "texture"},
            {"dmonster/_alpha_" + stem + "_alpha.pkm", "alpha"}};
}

HttpReply serveArchive(const HttpRequest& req)
{
    std::vector<std::string> parts;
    std::vector<std::string> modes;
    std::stringstream path(req.path);
    for (std::string part; std::getline(path, part, '/');) {
        if (part == "hostile" || part == "cut" || part == "stall") {
            modes.push_back(part);
        } else if (!part.empty()) {
            parts.push_back(part);
        }
    }
    if (parts.size() < 2 || !parts.back().ends_with(".zip")) {
        return notFound();
    }
    const std::string file = parts.back().substr(0, parts.back().size() - 4);
    if (parts.front() == "packages" && file.starts_with("RV_")) {
        const size_t language = file.rfind('_');
        return archiveReply(resourceUpdate(file.substr(3, language - 3)), modes);
    }
    if (parts.size() == 3 && parts[1] == "lua" && file.starts_with("lua_")) {
        if (parts[0] == "wzul") {
            return archiveReply(contentPackage(), modes);
        }
        const size_t digest = file.rfind('_');
        if (parts[0] == "rv" && digest > 4) {
            return archiveReply(exchangeResources(file.substr(4, digest - 4)), modes);
        }
    }
    if (parts.front() == "dmonster" && file.ends_with("_android")) {
        const size_t version = file.find_first_of("0123456789_");
        return archiveReply(spritePack(file.substr(0, version)), modes);
    }
    return notFound();
}

HttpReply reply(int coding, nlohmann::json content = nlohmann::json::object())
{
    return {200, nlohmann::json{{"coding", coding}, {"message", ""}, {"content", std::move(content)}}.dump()};
}

std::string field(const HttpRequest& req, const std::string& name)
{
    const auto found = req.fields.find(name);
    return found == req.fields.end() ? std::string() : found->second;
}

/// The binding service's state: the links of social accounts ("channel/account") to open ids.
nlohmann::json& links(HttpContext& ctx)
{
    nlohmann::json& state = ctx.world().features[kFeature];
    if (!state.contains("links")) {
        state["links"] = nlohmann::json::object();
    }
    return state["links"];
}

} // namespace

RV_SANDBOX_RULES(online)
{
    for (const char* folder : {"/packages/*", "/wzul/*", "/rv/*", "/dmonster/*", "/hostile/*", "/cut/*", "/stall/*"}) {
        rules.http("GET", folder, [](HttpContext&, const HttpRequest& req) { return serveArchive(req); });
    }

    // A quick login by open id: an unseen one gets a player of the sandbox's start.
    rules.http("POST", "/login", [](HttpContext& ctx, const HttpRequest& req) {
        const std::string openId = field(req, "openid");
        if (openId.empty()) {
            return reply(kBindRefused);
        }
        World& world = ctx.world();
        auto account = world.accounts.find(openId);
        Player* player = account == world.accounts.end() ? nullptr : world.player(account->second);
        if (player == nullptr) {
            player = &ctx.newPlayer(openId);
        }
        ctx.changed();
        return reply(kBindAccepted, {{"openid", openId},
                                     {"uid", player->uid},
                                     {"server", ctx.info().host},
                                     {"port", ctx.info().gamePort},
                                     {"region", player->region}});
    });

    // Whether an open id is bound on a channel: 32 with the account, else 33.
    rules.http("POST", "/openIdBind", [](HttpContext& ctx, const HttpRequest& req) {
        const std::string openId = field(req, "openid");
        const std::string prefix = field(req, "channel") + "/";
        for (const auto& [key, owner] : links(ctx).items()) {
            if (key.starts_with(prefix) && owner == openId) {
                return reply(kStateBound, {{"account", key.substr(prefix.size())}});
            }
        }
        return reply(kStateNotBound);
    });

    // Binding, unbinding and the two account checks.
    rules.http("POST", "/account", [](HttpContext& ctx, const HttpRequest& req) {
        const std::string key = field(req, "channel") + "/" + field(req, "account");
        nlohmann::json& all = links(ctx);
        const std::string type = field(req, "type");
        if (field(req, "account").empty()) {
            return reply(kBindRefused);
        }
        if (type == "isbind") {
            const auto owner = all.find(key);
            return reply(kBindAccepted, {{"openid", owner == all.end() ? "" : owner->get<std::string>()},
                                         {"bind", owner != all.end()}});
        }
        const std::string openId = field(req, "openid");
        if (type == "unbind") {
            const auto owner = all.find(key);
            if (owner == all.end() || owner->get<std::string>() != openId) {
                return reply(kBindRefused);
            }
            all.erase(key);
            ctx.changed();
            return reply(kBindAccepted, {{"bind", false}});
        }
        if (openId.empty() || all.contains(key)) {
            return reply(kBindRefused);
        }
        all[key] = openId;
        ctx.changed();
        return reply(kBindAccepted, {{"openid", openId}, {"bind", true}});
    });

    // A new game: a fresh open id.
    rules.http("POST", "/restart", [](HttpContext& ctx, const HttpRequest&) {
        nlohmann::json& state = ctx.world().features[kFeature];
        const int next = state.value("lastOpenId", 0) + 1;
        state["lastOpenId"] = next;
        ctx.changed();
        return reply(kBindAccepted, {{"openid", fmt::format("guest-{}", next)}});
    });
}

} // namespace sandbox
