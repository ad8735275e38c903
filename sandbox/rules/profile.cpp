// Another player's profile (1042, answered by 534): a player the sandbox keeps, with the alliance it belongs to, or
// one of the world's neighbours by the id its city gives ("npc-" and its name). Anyone else is answered with no
// user id, which the client reads as an unknown player.
#include "sandbox/Rules.h"
#include "sandbox/rules/Alliances.h"
#include "sandbox/rules/Power.h"

#include "DceGetUserInfo.pb.h"
#include "DseGetUserInfo.pb.h"

#include <nlohmann/json.hpp>

#include <string>

namespace sandbox {
namespace {

constexpr std::string_view kNeighbourPrefix = "npc-";
/// The portrait every neighbour shows.
constexpr int32_t kNeighbourPortrait = 3;

/// A neighbour's city on the world map by the neighbour's name, or null before the map is seeded.
const nlohmann::json* neighbourCity(ServerAccess& ctx, const std::string& name)
{
    const auto world = ctx.world().features.find("world");
    if (world == ctx.world().features.end() || !world->second.is_object() || !world->second.contains("points")) {
        return nullptr;
    }
    for (const nlohmann::json& point : world->second.at("points")) {
        if (point.is_object() && point.value("owner", std::string()) == name) {
            return &point;
        }
    }
    return nullptr;
}

} // namespace

RV_SANDBOX_RULES(profile)
{
    rules.replyType<DceGetUserInfo, DseGetUserInfo>();
    rules.on<DceGetUserInfo>([](Context& ctx, const DceGetUserInfo& req) {
        DseGetUserInfo reply;
        const std::string& uid = req.userid();
        if (const Player* other = ctx.world().player(uid)) {
            reply.set_userid(other->uid);
            reply.set_name(other->name);
            reply.set_pic(other->pic);
            reply.set_level(other->level);
            reply.set_exp(other->exp);
            reply.set_region(other->region);
            // The same figures as the city's own power reply, so that a profile agrees with the HUD.
            const DsePower power = cityPowerOf(ctx, *other);
            ExUserArea& lord = *reply.mutable_lord();
            lord.set_totalpower(narrowPower(power.power()));
            lord.set_playerpower(narrowPower(power.playerpower()));
            lord.set_armypower(narrowPower(power.armypower()));
            lord.set_trappower(narrowPower(power.trappower()));
            lord.set_buildingpower(narrowPower(power.buildingpower()));
            lord.set_sciencepower(narrowPower(power.sciencepower()));
            lord.set_equippower(narrowPower(power.equippower()));
            alliances::Alliances all(ctx);
            alliances::fillMembership(ctx, all, uid, *reply.mutable_alliance());
            if (const alliances::Alliance* alliance = all.of(uid)) {
                reply.set_allianceid(alliance->id);
            }
        } else if (uid.starts_with(kNeighbourPrefix)) {
            const std::string name = uid.substr(kNeighbourPrefix.size());
            if (const nlohmann::json* city = neighbourCity(ctx, name)) {
                reply.set_userid(uid);
                reply.set_name(name);
                reply.set_pic(kNeighbourPortrait);
                reply.set_level(city->value("level", 1));
                reply.set_region(ctx.player().region);
            }
        }
        ctx.reply(reply);
    });
}

} // namespace sandbox
