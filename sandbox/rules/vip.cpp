// The VIP state: the level that the player's VIP points reach in the "vip" table ("point"), whether the player
// shows it (the player operation 5), a timed level that the feature may hold, and the packs of the levels reached: each
// bought once for the row's "price" in gold, paying its "VipItemId" × "VipItemNumber" into the bag.
#include "sandbox/Rules.h"
#include "sandbox/rules/PlayerPushes.h"

#include "DcePlayerModify.pb.h"
#include "DceVip.pb.h"
#include "DseBagItemLst.pb.h"
#include "DsePlayerModify.pb.h"
#include "DseUserData.pb.h"
#include "DseVip.pb.h"
#include "RequestOperations.h"
#include "ServerOperations.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace sandbox {
namespace {

constexpr int kVipRowBase = 7000;
constexpr int kHighestLevel = 99;

/// Refusals of a pack; the client shows them with their code.
namespace Refusal {
inline constexpr int32_t LevelNotReached = 1811;
inline constexpr int32_t Bought = 1812;
inline constexpr int32_t NotEnoughGold = 1813;
} // namespace Refusal

int32_t vipLevel(const Tables& tables, int32_t score)
{
    int32_t level = 0;
    for (int32_t next = 1; next <= kHighestLevel; ++next) {
        const TableRow* row = tables.row("vip", kVipRowBase + next);
        if (row == nullptr || Tables::integer(row, "point") > score) {
            break;
        }
        level = next;
    }
    return level;
}

bool vipShown(const Player& player)
{
    const auto found = player.features.find("vip");
    return found == player.features.end() || found->second.value("shown", true);
}

/// The levels whose pack has been bought, as the player's "vip" feature keeps them.
std::vector<int32_t> bought(const Player& player)
{
    const auto found = player.features.find("vip");
    if (found == player.features.end() || !found->second.contains("packs")) {
        return {};
    }
    return found->second["packs"].get<std::vector<int32_t>>();
}

/// The whole VIP state: every reply carries it.
DseVip vipState(const Tables& tables, const Player& player, int32_t type)
{
    DseVip reply;
    reply.set_type(type);
    reply.set_ret(0);
    reply.set_score(player.vipScore);
    const int32_t level = vipLevel(tables, player.vipScore);
    reply.set_level(level);
    reply.set_vipshow(vipShown(player) ? 1 : 0);
    // A timed VIP level, when an operator or a test grants one: {"timeLevel", "timeEnd", "buyTime"} of the feature.
    const auto feature = player.features.find("vip");
    const auto field = [&](const char* key) {
        return feature == player.features.end() ? 0 : feature->second.value(key, int32_t{0});
    };
    reply.set_buytime(field("buyTime"));
    reply.set_timelevel(field("timeLevel"));
    reply.set_timeend(field("timeEnd"));
    const std::vector<int32_t> packs = bought(player);
    for (int32_t l = 1; tables.row("vip", kVipRowBase + l) != nullptr && l <= kHighestLevel; ++l) {
        reply.add_statelist(std::find(packs.begin(), packs.end(), l) != packs.end() ? 1 : 0);
    }
    return reply;
}

std::vector<int32_t> numbers(const TableRow* row, const char* key)
{
    std::vector<int32_t> out;
    const auto found = row->find(key);
    if (found == row->end()) {
        return out;
    }
    std::string_view text = found->second;
    while (!text.empty()) {
        const size_t cut = text.find(';');
        const std::string piece(text.substr(0, cut));
        if (!piece.empty()) {
            out.push_back(std::atoi(piece.c_str()));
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
    player.bag.push_back({id, count});
}

void buyPack(Context& ctx, const DceVip& req)
{
    Player& player = ctx.player();
    const Tables& tables = ctx.tables();
    DseVip reply = vipState(tables, player, VipOp::BuyPack);
    reply.set_index(req.index());
    const TableRow* row = tables.row("vip", kVipRowBase + req.index());
    const std::vector<int32_t> packs = bought(player);
    if (req.index() < 1 || row == nullptr || req.index() > reply.level()) {
        reply.set_ret(Refusal::LevelNotReached);
    } else if (std::find(packs.begin(), packs.end(), req.index()) != packs.end()) {
        reply.set_ret(Refusal::Bought);
    } else if (player.resource(Resource::Gold) < Tables::integer(row, "price")) {
        reply.set_ret(Refusal::NotEnoughGold);
    }
    if (reply.ret() != 0) {
        ctx.reply(reply);
        return;
    }
    player.resource(Resource::Gold) -= Tables::integer(row, "price");
    player.features["vip"]["packs"].push_back(req.index());
    const std::vector<int32_t> ids = numbers(row, "VipItemId");
    const std::vector<int32_t> counts = numbers(row, "VipItemNumber");
    DseVip done = vipState(tables, player, VipOp::BuyPack);
    done.set_index(req.index());
    for (size_t i = 0; i < ids.size() && i < counts.size(); ++i) {
        addToBag(player, ids.at(i), counts.at(i));
        ExBagItem& item = *done.mutable_reward()->add_item();
        item.set_id(ids.at(i));
        item.set_count(counts.at(i));
    }
    ctx.reply(done);
    pushes::resources(ctx);
    pushes::bag(ctx);
}

} // namespace

RV_SANDBOX_RULES(vip)
{
    rules.replyType<DceVip, DseVip>();
    rules.on<DceVip>(VipOp::Data,
                     [](Context& ctx, const DceVip&) { ctx.reply(vipState(ctx.tables(), ctx.player(), VipOp::Data)); });
    rules.on<DceVip>(VipOp::BuyPack, buyPack);
    // The client asks for its VIP state only when a timed level runs out: the login hands it over unasked.
    rules.afterSnapshot([](Context& ctx) { ctx.push(vipState(ctx.tables(), ctx.player(), VipOp::Data)); });
    rules.on<DcePlayerModify>(PlayerOp::VipDisplay, [](Context& ctx, const DcePlayerModify& req) {
        ctx.player().features["vip"]["shown"] = req.data() != 0;
        DsePlayerModify reply;
        reply.set_type(req.type());
        reply.set_ret(0);
        reply.set_data(req.data());
        ctx.reply(reply);
    });
}

} // namespace sandbox
