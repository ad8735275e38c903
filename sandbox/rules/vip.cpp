// The VIP state: the level that the player's VIP points reach in the "vip" table ("point"), and whether the
// player shows it (the player operation 5).
#include "sandbox/Rules.h"

#include "DcePlayerModify.pb.h"
#include "DceVip.pb.h"
#include "DsePlayerModify.pb.h"
#include "DseVip.pb.h"
#include "RequestOperations.h"

namespace sandbox {
namespace {

constexpr int kVipRowBase = 7000;
constexpr int kHighestLevel = 99;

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

} // namespace

RV_SANDBOX_RULES(vip)
{
    rules.replyType<DceVip, DseVip>();
    rules.on<DceVip>(VipOp::Data, [](Context& ctx, const DceVip&) {
        const Player& player = ctx.player();
        DseVip reply;
        reply.set_type(VipOp::Data);
        reply.set_ret(0);
        reply.set_score(player.vipScore);
        reply.set_level(vipLevel(ctx.tables(), player.vipScore));
        reply.set_vipshow(vipShown(player) ? 1 : 0);
        reply.set_buytime(0);
        reply.set_timelevel(0);
        reply.set_timeend(0);
        ctx.reply(reply);
    });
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
