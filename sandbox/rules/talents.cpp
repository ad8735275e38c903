// Commander skills: raising one skill of a commander by a level (1049 type 31) and resetting a commander's skill
// trees (type 32) with the reset item or its gold price. The levels live in the player's "talents" feature, by
// commander uid and skill id.
#include "sandbox/Rules.h"
#include "sandbox/rules/CityReplies.h"

#include "DcePlayerModify.pb.h"
#include "DsePlayerModify.pb.h"
#include "RequestOperations.h"

#include <algorithm>
#include <string>

namespace sandbox {
namespace {

constexpr const char* kFeature = "talents";
/// The item that resets the skill trees; without one, its gold price pays.
constexpr int32_t kResetItem = 200040;

namespace refusal_code {
inline constexpr int32_t NoSuchSkill = 1312;
inline constexpr int32_t NotTheNextLevel = 1313;
inline constexpr int32_t NoCommander = 1314;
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

void raise(Context& ctx, const DcePlayerModify& req)
{
    const int32_t type = req.type();
    if (req.taruid().empty()) {
        ctx.reply(answer(type, refusal_code::NoCommander));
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
    if (req.taruid().empty()) {
        ctx.reply(answer(type, refusal_code::NoCommander));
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
        const auto price = static_cast<int32_t>(Tables::integer(ctx.tables().row("items", kResetItem), "price"));
        if (req.gold() < price || !city::chargeGold(player, price)) {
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
}

} // namespace sandbox
