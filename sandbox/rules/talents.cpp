// Commander skills: raising one skill of a commander by a level (1049 type 31) and resetting a commander's skill
// trees (type 32) with the reset item or its store price in gold. The levels live in the player's "talents"
// feature, by commander uid and skill id, and come back in every login snapshot. A player has one commander.
#include "sandbox/Rules.h"
#include "sandbox/rules/CityReplies.h"

#include "DcePlayerModify.pb.h"
#include "DseInit.pb.h"
#include "DsePlayerModify.pb.h"
#include "RequestOperations.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace sandbox {
namespace {

constexpr const char* kFeature = "talents";
/// The uid of a player's one commander, as the client names the commander the snapshot describes.
constexpr const char* kCommanderUid = "100";
/// The item that resets the skill trees; without one, its gold price pays.
constexpr int32_t kResetItem = 200040;

namespace refusal_code {
inline constexpr int32_t NoSuchSkill = 1312;
inline constexpr int32_t NotTheNextLevel = 1313;
inline constexpr int32_t NoCommander = 1314;
inline constexpr int32_t NotYourCommander = 1315;
} // namespace refusal_code

DsePlayerModify answer(int32_t type, int32_t ret)
{
    DsePlayerModify reply;
    reply.set_type(type);
    reply.set_ret(ret);
    return reply;
}

nlohmann::json& skillsOf(Player& player, const std::string& commander)
{
    nlohmann::json& state = player.features[kFeature];
    if (!state.is_object()) {
        state = nlohmann::json::object();
    }
    nlohmann::json& skills = state[commander];
    if (!skills.is_object()) {
        skills = nlohmann::json::object();
    }
    return skills;
}

/// 0 when the request names the player's own commander, else the refusal.
int32_t commanderRefusal(const DcePlayerModify& req)
{
    if (req.taruid().empty()) {
        return refusal_code::NoCommander;
    }
    return req.taruid() == kCommanderUid ? 0 : refusal_code::NotYourCommander;
}

/// The gold price of one reset item in the store, as the client shows it: the last one-unit goods of the item.
int32_t resetPrice(const Tables& tables)
{
    int32_t price = 0;
    for (const TableRow* goods : tables.rows("ShopItem")) {
        if (Tables::integer(goods, "shopItemID") == kResetItem && Tables::integer(goods, "number") == 1) {
            price = static_cast<int32_t>(Tables::integer(goods, "price"));
        }
    }
    return price;
}

void raise(Context& ctx, const DcePlayerModify& req)
{
    const int32_t type = req.type();
    if (const int32_t refused = commanderRefusal(req); refused != 0) {
        ctx.reply(answer(type, refused));
        return;
    }
    const TableRow* row = ctx.tables().row("talent", req.talentid());
    if (row == nullptr) {
        ctx.reply(answer(type, refusal_code::NoSuchSkill));
        return;
    }
    nlohmann::json& skills = skillsOf(ctx.player(), req.taruid());
    const std::string key = std::to_string(req.talentid());
    const int32_t held = skills.value(key, 0);
    if (req.talentlv() != held + 1 || req.talentlv() > Tables::integer(row, "max_lv")) {
        ctx.reply(answer(type, refusal_code::NotTheNextLevel));
        return;
    }
    skills[key] = req.talentlv();
    ctx.changed();
    ctx.reply(answer(type, 0));
}

void reset(Context& ctx, const DcePlayerModify& req)
{
    Player& player = ctx.player();
    const int32_t type = req.type();
    if (const int32_t refused = commanderRefusal(req); refused != 0) {
        ctx.reply(answer(type, refused));
        return;
    }
    DsePlayerModify reply = answer(type, 0);
    auto item = std::find_if(player.bag.begin(), player.bag.end(),
                             [](const BagItem& b) { return b.id == kResetItem && b.count > 0; });
    if (req.gold() <= 0 && item != player.bag.end()) {
        --item->count;
        reply.mutable_item()->set_id(item->id);
        reply.mutable_item()->set_count(item->count);
    } else {
        const int32_t price = resetPrice(ctx.tables());
        if (price <= 0 || req.gold() < price || !city::chargeGold(player, price)) {
            ctx.reply(answer(type, city::Refusal::NotEnoughGold));
            return;
        }
    }
    skillsOf(player, req.taruid()) = nlohmann::json::object();
    ctx.changed();
    ctx.reply(reply);
}

} // namespace

RV_SANDBOX_RULES(talents)
{
    rules.on<DcePlayerModify>(PlayerOp::SaveTalentLevel, raise);
    rules.on<DcePlayerModify>(PlayerOp::ResetTalentTree, reset);
    rules.snapshot([](const Player& p, const ServerInfo&, DseInit& s) {
        const auto state = p.features.find(kFeature);
        if (state == p.features.end() || !state->second.is_object() || !state->second.contains(kCommanderUid)) {
            return;
        }
        for (const auto& [id, level] : state->second.at(kCommanderUid).items()) {
            if (!level.is_number_integer() || level.get<int32_t>() <= 0) {
                continue;
            }
            ExTalent& talent = *s.add_talent();
            talent.set_id(static_cast<int32_t>(std::strtol(id.c_str(), nullptr, 10)));
            talent.set_level(level.get<int32_t>());
        }
    });
}

} // namespace sandbox
