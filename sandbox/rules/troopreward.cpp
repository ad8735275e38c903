// The troop reward: the rows of "troopsReward" are granted one after another. A reward waits, then marches to the
// player's city, arrives and is collected; its troops then join the player's idle soldiers.
//
// The state lives under the player's "troopReward" feature: the row reached, the reward's state and the time of its
// next step.

#include "sandbox/Rules.h"

#include "DceTroopsReward.pb.h"
#include "DseTroopsReward.pb.h"
#include "RequestOperations.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

namespace sandbox {
namespace {

enum RewardState : int32_t {
    kWaiting = 0,
    kMarching = 1,
    kArrived = 2,
};

/// Seconds a reward waits before it sets out, and marches to the city.
constexpr int32_t kWaitSeconds = 600;
constexpr int32_t kMarchSeconds = 120;
/// The refusal of a collect before the reward has arrived.
constexpr int32_t kNotArrived = 1001;

struct RewardProgress {
    int32_t row = 0;
    int32_t state = kMarching;
    int32_t time = 0;
    int32_t startTime = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardProgress, row, state, time, startTime)

/// The progress of the player's rewards; the first one sets out at the first question.
RewardProgress progressOf(Context& ctx)
{
    nlohmann::json& state = ctx.player().features["troopReward"];
    if (state.is_null()) {
        const auto now = static_cast<int32_t>(ctx.now());
        state = RewardProgress{.row = 0, .state = kMarching, .time = now + kMarchSeconds, .startTime = now};
    }
    return state.get<RewardProgress>();
}

void store(Context& ctx, const RewardProgress& progress)
{
    ctx.player().features["troopReward"] = progress;
    ctx.changed();
}

/// Moves the reward on by the clock: a waiting one sets out, a marching one arrives.
void advance(Context& ctx, RewardProgress& progress)
{
    const auto now = static_cast<int32_t>(ctx.now());
    if (progress.state == kWaiting && now >= progress.time) {
        progress.state = kMarching;
        progress.startTime = progress.time;
        progress.time += kMarchSeconds;
    }
    if (progress.state == kMarching && now >= progress.time) {
        progress.state = kArrived;
    }
}

/// Fills the reply with the reward reached; all zeros once every row was granted.
void describe(Context& ctx, const RewardProgress& progress, DseTroopsReward& reply)
{
    const std::vector<const TableRow*> rows = ctx.tables().rows("troopsReward");
    if (progress.row < 0 || static_cast<size_t>(progress.row) >= rows.size()) {
        reply.set_index(0);
        reply.set_state(0);
        reply.set_time(0);
        return;
    }
    reply.set_index(static_cast<int32_t>(Tables::integer(rows[static_cast<size_t>(progress.row)], "id")));
    reply.set_state(progress.state);
    reply.set_time(progress.state == kArrived ? 0 : progress.time);
    reply.set_starttime(progress.startTime);
}

/// Adds the troops of a reward row ("soldier": "id;count|id;count") to the player's idle soldiers.
void grant(Player& player, const TableRow& row)
{
    const auto found = row.find("soldier");
    if (found == row.end()) {
        return;
    }
    std::stringstream entries(found->second);
    std::string entry;
    while (std::getline(entries, entry, '|')) {
        const size_t semicolon = entry.find(';');
        if (semicolon == std::string::npos) {
            continue;
        }
        const int32_t soldier = std::atoi(entry.substr(0, semicolon).c_str());
        const int32_t count = std::atoi(entry.substr(semicolon + 1).c_str());
        if (count <= 0) {
            continue;
        }
        const auto troop = std::find_if(player.troops.begin(), player.troops.end(),
                                        [soldier](const Troop& t) { return t.id == soldier; });
        if (troop != player.troops.end()) {
            troop->free += count;
        } else {
            player.troops.push_back(Troop{.id = soldier, .free = count});
        }
    }
}

} // namespace

RV_SANDBOX_RULES(troopreward)
{
    rules.replyType<DceTroopsReward, DseTroopsReward>();

    rules.on<DceTroopsReward>(TroopsRewardOp::State, [](Context& ctx, const DceTroopsReward&) {
        RewardProgress progress = progressOf(ctx);
        advance(ctx, progress);
        store(ctx, progress);
        DseTroopsReward reply;
        reply.set_type(TroopsRewardOp::State);
        reply.set_ret(0);
        describe(ctx, progress, reply);
        ctx.reply(reply);
    });

    rules.on<DceTroopsReward>(TroopsRewardOp::Collect, [](Context& ctx, const DceTroopsReward&) {
        RewardProgress progress = progressOf(ctx);
        advance(ctx, progress);
        DseTroopsReward reply;
        reply.set_type(TroopsRewardOp::Collect);
        const std::vector<const TableRow*> rows = ctx.tables().rows("troopsReward");
        const bool held = progress.row >= 0 && static_cast<size_t>(progress.row) < rows.size();
        if (!held || progress.state != kArrived) {
            reply.set_ret(kNotArrived);
            describe(ctx, progress, reply);
            ctx.reply(reply);
            return;
        }
        grant(ctx.player(), *rows[static_cast<size_t>(progress.row)]);
        const auto now = static_cast<int32_t>(ctx.now());
        progress =
            RewardProgress{.row = progress.row + 1, .state = kWaiting, .time = now + kWaitSeconds, .startTime = now};
        store(ctx, progress);
        reply.set_ret(0);
        describe(ctx, progress, reply);
        ctx.reply(reply);
    });
}

} // namespace sandbox
