#pragma once
// What the rules of troops, traps, healing and research share: the error codes they refuse with, the reply of a
// city operation with the player's resources, queue slots and the "soldier" rows' costs.

#include "sandbox/Context.h"
#include "sandbox/Player.h"
#include "sandbox/Tables.h"

#include "DseBaseModify.pb.h"

#include <array>
#include <cstdint>
#include <optional>

namespace sandbox::city {

/// Refusal codes; the client shows the text of the code as a language key.
namespace Refusal {
inline constexpr int32_t NoSuchKind = 1301; // no such soldier, trap or research row
inline constexpr int32_t QueueBusy = 1302;  // the queue slot of the job is taken
inline constexpr int32_t NoQueue = 1303;    // the player has no queue slot of that type
inline constexpr int32_t NotEnoughResources = 1304;
inline constexpr int32_t NotEnoughGold = 1305;
inline constexpr int32_t JobNotDone = 1306; // collected or finished before its time
inline constexpr int32_t BadCount = 1307;   // a count of 0 or less, or more than there is
inline constexpr int32_t MaxLevel = 1308;   // the research is at its highest level
inline constexpr int32_t NothingToCollect = 1309;
} // namespace Refusal

/// A refusal of a city operation: its type and code, nothing else.
inline DseBaseModify refusal(int32_t type, int32_t ret)
{
    DseBaseModify reply;
    reply.set_type(type);
    reply.set_ret(ret);
    return reply;
}

/// A reply of success with all six absolute resource amounts.
inline DseBaseModify success(int32_t type, const Player& player)
{
    DseBaseModify reply;
    reply.set_type(type);
    reply.set_ret(0);
    for (int64_t amount : player.resources) {
        reply.add_res(amount);
    }
    return reply;
}

inline void fillQueue(ExQueue& out, const Queue& q)
{
    out.set_id(q.id);
    out.set_type(q.type);
    out.set_itemid(q.itemId);
    out.set_bldtype(q.bldType);
    out.set_bldpos(q.bldPos);
    out.set_endtm(q.endTime);
    out.set_updatestarttm(q.startTime);
    out.set_updatetm(q.updateTime);
    out.set_canhelp(q.canHelp);
    out.set_hashelp(q.hasHelp);
}

/// The first queue slot of that type, or null.
inline Queue* slotOfType(Player& player, int32_t type)
{
    for (Queue& q : player.queues) {
        if (q.type == type) {
            return &q;
        }
    }
    return nullptr;
}

/// A slot holds a job until the job is collected or finished: its item stays until then.
inline bool busy(const Queue& q)
{
    return q.itemId != 0;
}

/// Whether a job may go ahead in the slot: one that waits in a queue needs the player's slot of its type, and that
/// slot free; one done at once needs none. Refuses the request when it may not.
inline bool slotReady(Context& ctx, int32_t type, const Queue* slot, bool queued)
{
    if (queued && slot == nullptr) {
        ctx.reply(refusal(type, Refusal::NoQueue));
        return false;
    }
    if (queued && busy(*slot)) {
        ctx.reply(refusal(type, Refusal::QueueBusy));
        return false;
    }
    return true;
}

inline void clearJob(Queue& q)
{
    q.itemId = 0;
    q.bldType = 0;
    q.bldPos = 0;
    q.startTime = 0;
    q.updateTime = 0;
    q.hasHelp = false;
}

/// Wood, food, iron and silver, as a "soldier" row or a research row prices them.
using Cost = std::array<int64_t, 4>;
inline constexpr std::array<Resource, 4> kCostResources = {Resource::Wood, Resource::Food, Resource::Iron,
                                                           Resource::Silver};

inline bool affordable(const Player& player, const Cost& cost)
{
    for (size_t i = 0; i < cost.size(); ++i) {
        if (player.resource(kCostResources.at(i)) < cost.at(i)) {
            return false;
        }
    }
    return true;
}

/// Takes the cost, never below 0: an instant job pays for what is missing with its gold.
inline void charge(Player& player, const Cost& cost)
{
    for (size_t i = 0; i < cost.size(); ++i) {
        int64_t& amount = player.resource(kCostResources.at(i));
        amount = std::max<int64_t>(amount - cost.at(i), 0);
    }
}

/// Takes the gold of an instant job; false when the player has less.
inline bool chargeGold(Player& player, int32_t gold)
{
    int64_t& held = player.resource(Resource::Gold);
    if (gold < 0 || held < gold) {
        return false;
    }
    held -= gold;
    return true;
}

/// The player's troop record of a soldier or trap kind, made on first use.
inline Troop& troop(Player& player, int32_t id)
{
    for (Troop& t : player.troops) {
        if (t.id == id) {
            return t;
        }
    }
    Troop t;
    t.id = id;
    player.troops.push_back(t);
    return player.troops.back();
}

inline void fillArmy(ExArmy& out, const Troop& t)
{
    out.set_id(t.id);
    out.set_level(t.level);
    out.set_free(t.free);
    out.set_march(t.march);
    out.set_train(t.train);
    out.set_hurt(t.hurt);
    out.set_cure(t.cure);
    out.set_updatetime(t.updateTime);
}

} // namespace sandbox::city
