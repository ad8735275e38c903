// The troop levy: one levy spends the cost items of its mode (constant set "forming": k3 the item, k1 the two
// modes' costs separated by ";", k4 the keep level of the second mode), stops three reels and enlists troops of
// the first soldier kind, more for higher reels and for the second mode.
#include "sandbox/Rules.h"

#include "DceConscrip.pb.h"
#include "DseArmyList.pb.h"
#include "DseConscrip.pb.h"
#include "RequestOperations.h"

#include <algorithm>
#include <array>
#include <string>

namespace sandbox {
namespace {

constexpr int kNotEnoughItems = 4101;
constexpr int kKeepTooLow = 4105;
constexpr int kMainBuilding = 400000;
constexpr int kReels = 3;
constexpr int kReelStops = 5;
constexpr int kTroopsPerStop = 10;

int32_t costOf(const Constants& constants, int32_t mode)
{
    const std::string costs = constants.value("forming", 1);
    const auto separator = costs.find(';');
    const std::string cost = mode == ConscripOp::SecondLevy && separator != std::string::npos
                                 ? costs.substr(separator + 1)
                                 : costs.substr(0, separator);
    try {
        return std::stoi(cost);
    } catch (const std::exception&) {
        return 1;
    }
}

int32_t mainLevel(const Player& player)
{
    for (const Building& building : player.buildings) {
        if (building.type == kMainBuilding) {
            return building.level;
        }
    }
    return 1;
}

BagItem* bagItem(Player& player, int32_t id)
{
    for (BagItem& item : player.bag) {
        if (item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

void refuse(Context& ctx, int32_t mode, int code)
{
    DseConscrip reply;
    reply.set_index(mode);
    reply.set_ret(code);
    ctx.reply(reply);
}

} // namespace

RV_SANDBOX_RULES(levy)
{
    rules.replyType<DceConscrip, DseConscrip>();
    rules.on<DceConscrip>([](Context& ctx, const DceConscrip& req) {
        Player& player = ctx.player();
        const int32_t mode = req.index() == ConscripOp::SecondLevy ? ConscripOp::SecondLevy : ConscripOp::FirstLevy;
        if (mode == ConscripOp::SecondLevy && mainLevel(player) < ctx.constants().number("forming", 4)) {
            refuse(ctx, mode, kKeepTooLow);
            return;
        }
        const auto costItem = static_cast<int32_t>(ctx.constants().number("forming", 3));
        const int32_t cost = costOf(ctx.constants(), mode);
        BagItem* item = bagItem(player, costItem);
        if (item == nullptr || item->count < cost) {
            refuse(ctx, mode, kNotEnoughItems);
            return;
        }
        item->count -= cost;
        std::erase_if(player.bag, [](const BagItem& i) { return i.count <= 0; });
        const std::vector<const TableRow*> soldiers = ctx.tables().rows("soldier");
        const int32_t soldierId = soldiers.empty() ? 0 : static_cast<int32_t>(Tables::integer(soldiers.front(), "id"));
        DseConscrip reply;
        reply.set_index(mode);
        reply.set_ret(0);
        int32_t stops = 0;
        for (int reel = 0; reel < kReels; ++reel) {
            const auto stop = static_cast<int32_t>((ctx.now() / (reel + 1) + reel) % kReelStops);
            reply.add_getlist(stop);
            stops += stop + 1;
        }
        const int32_t enlisted = stops * kTroopsPerStop * mode;
        if (soldierId != 0) {
            auto troop = std::find_if(player.troops.begin(), player.troops.end(),
                                      [&](const Troop& t) { return t.id == soldierId; });
            if (troop == player.troops.end()) {
                player.troops.push_back({.id = soldierId, .level = 1});
                troop = player.troops.end() - 1;
            }
            troop->free += enlisted;
            ExOptArmy& army = *reply.mutable_exreward()->add_army();
            army.set_id(soldierId);
            army.set_count(enlisted);
        }
        ctx.changed();
        ctx.reply(reply);
        DseArmyList list;
        for (const Troop& t : player.troops) {
            ExArmy& e = *list.add_army();
            e.set_id(t.id);
            e.set_level(t.level);
            e.set_free(t.free);
            e.set_march(t.march);
            e.set_train(t.train);
            e.set_hurt(t.hurt);
            e.set_cure(t.cure);
            e.set_updatetime(t.updateTime);
        }
        ctx.push(list);
    });
}

} // namespace sandbox
