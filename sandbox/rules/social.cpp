// The lord's own standing: experience raises the lord's level (the player push tells the client, which greets each
// new level with its dialog), and each level left behind owes one reward, collected in level order (1049 type 21):
// the "item_show" items of the level's row go to the backpack and the level-reward level rises by one.
#include "sandbox/Rules.h"
#include "sandbox/Starts.h"
#include "sandbox/rules/PlayerPushes.h"

#include "DcePlayerModify.pb.h"
#include "DsePlayerModify.pb.h"
#include "DsePlayerPush.pb.h"
#include "RequestOperations.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace sandbox {
namespace {

constexpr long long kLevelRowBase = 100100;
/// Nothing is owed for that level: it was collected already, or the lord has not left it yet.
constexpr int kNothingOwed = 4130;

std::vector<std::string> pieces(const TableRow* row, std::string_view key)
{
    std::vector<std::string> out;
    const auto found = row ? row->find(key) : TableRow::const_iterator{};
    if (!row || found == row->end()) {
        return out;
    }
    std::string_view text = found->second;
    while (!text.empty()) {
        const size_t cut = text.find('|');
        if (const std::string_view piece = text.substr(0, cut); !piece.empty()) {
            out.emplace_back(piece);
        }
        text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    }
    return out;
}

void addToBag(Player& player, int32_t id, int32_t count)
{
    for (BagItem& item : player.bag) {
        if (item.id == id) {
            item.count += count;
            return;
        }
    }
    player.bag.emplace_back(id, count);
}

/// Raises the lord while the experience covers the level; answers whether it rose. The last row is the cap.
bool riseWithExperience(const Tables& tables, Player& player)
{
    bool rose = false;
    while (tables.row("player_level", kLevelRowBase + player.level + 1) != nullptr) {
        const int32_t need = experienceForLevel(tables, player.level);
        if (need <= 0 || player.exp < need) {
            break;
        }
        player.exp -= need;
        ++player.level;
        rose = true;
    }
    return rose;
}

void pushLevel(ServerAccess& ctx, const Player& player)
{
    DsePlayerPush push;
    push.set_level(player.level);
    push.set_exp(player.exp);
    push.set_maxexp(experienceForLevel(ctx.tables(), player.level));
    ExEnergy& energy = *push.mutable_energy();
    energy.set_energy(player.stamina);
    energy.set_maxenergy(player.maxStamina);
    energy.set_lastenergytime(player.lastStaminaTime);
    ctx.pushTo(player.uid, push);
}

void collectLevelReward(Context& ctx, const DcePlayerModify& req)
{
    Player& player = ctx.player();
    DsePlayerModify reply;
    reply.set_type(req.type());
    if (req.level() != player.levelUp || player.levelUp >= player.level) {
        reply.set_ret(kNothingOwed);
        ctx.reply(reply);
        return;
    }
    const TableRow* row = ctx.tables().row("player_level", kLevelRowBase + player.levelUp);
    const std::vector<std::string> ids = pieces(row, "item_show");
    const std::vector<std::string> amounts = pieces(row, "number_show");
    for (size_t i = 0; i < ids.size(); ++i) {
        const int32_t count = i < amounts.size() ? std::atoi(amounts[i].c_str()) : 1;
        if (count > 0) {
            addToBag(player, std::atoi(ids[i].c_str()), count);
        }
    }
    ++player.levelUp;
    ctx.changed();
    reply.set_ret(0);
    ctx.reply(reply);
    if (!ids.empty()) {
        pushes::bag(ctx);
    }
}

} // namespace

RV_SANDBOX_RULES(social)
{
    rules.replyType<DcePlayerModify, DsePlayerModify>();
    rules.on<DcePlayerModify>(PlayerOp::CollectLevelUpReward, collectLevelReward);
    rules.everyTick([](TickContext& ctx) {
        bool changed = false;
        for (auto& [uid, player] : ctx.world().players) {
            if (riseWithExperience(ctx.tables(), player)) {
                pushLevel(ctx, player);
                changed = true;
            }
        }
        if (changed) {
            ctx.changed();
        }
    });
}

} // namespace sandbox
