// Soldiers, traps and healing: training through a queue slot of the kind's class or at once for gold, the collect
// that brings a finished job home, dismissals, and the hospital's healing. An instant training is answered with a
// job that has already ended; its units arrive with the collect the client then sends.

#include "sandbox/Rules.h"
#include "sandbox/rules/CityReplies.h"

#include "DceBaseModify.pb.h"
#include "DseBaseModify.pb.h"
#include "RequestOperations.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace sandbox {
namespace {

using namespace city;

/// "soldier" rows of a type above this are traps.
constexpr long long kLastSoldierType = 100;
constexpr int32_t kTrapQueueType = 5;
constexpr int32_t kHealingQueueType = 6;
constexpr double kPercent = 100.0;
constexpr double kThousandth = 1000.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr int32_t kDepot = 404000;
/// The army's own state: when its upkeep was last counted, and the part of a food not yet eaten.
constexpr const char* kFeature = "army";
constexpr int32_t kWallType = 419000;
/// More traps than the wall holds: the sum of "para1" over the wall's rows.
constexpr int32_t kOverTrapCapacity = 2241;
constexpr const char* kUpkeepTime = "upkeepTime";
constexpr const char* kUpkeepCarry = "upkeepCarry";

struct Kind {
    const TableRow* row = nullptr;
    bool trap = false;
    int32_t queueType = 0;
};

std::optional<Kind> kindOf(const Tables& tables, int32_t id)
{
    const TableRow* row = tables.row("soldier", id);
    if (row == nullptr) {
        return std::nullopt;
    }
    const long long type = Tables::integer(row, "type");
    const bool trap = type > kLastSoldierType;
    if (!trap && (type < 1 || type > 4)) {
        return std::nullopt;
    }
    return Kind{row, trap, trap ? kTrapQueueType : static_cast<int32_t>(type)};
}

Cost unitCost(const TableRow* row, long long count)
{
    return {count * Tables::integer(row, "wood"), count * Tables::integer(row, "food"),
            count * Tables::integer(row, "iron"), count * Tables::integer(row, "copper")};
}

/// The training building's bonus: "para2" of its level's row for soldiers, "para3" for traps.
long long buildingBonus(Context& ctx, Player& player, int32_t buildingId, bool trap)
{
    const Building* building = player.building(buildingId);
    if (building == nullptr) {
        return 0;
    }
    return Tables::integer(ctx.tables().row("city_house", building->type + building->level), trap ? "para3" : "para2");
}

/// The traps the wall still holds: its capacity less the traps built and in the making; none when the tables give
/// the wall no capacity.
std::optional<long long> trapRoom(Context& ctx, const Player& player)
{
    long long room = 0;
    for (const Building& building : player.buildings) {
        if (building.type == kWallType) {
            room += Tables::integer(ctx.tables().row("city_house", building.type + building.level), "para1");
        }
    }
    if (room <= 0) {
        return std::nullopt;
    }
    for (const Troop& units : player.troops) {
        if (const std::optional<Kind> kind = kindOf(ctx.tables(), units.id); kind && kind->trap) {
            room -= units.free + units.train;
        }
    }
    return room;
}

int32_t trainingSeconds(const TableRow* row, long long count, long long bonus)
{
    const double units = static_cast<double>(count * Tables::integer(row, "time"));
    return static_cast<int32_t>(units / (1.0 + static_cast<double>(bonus) / kPercent));
}

void train(Context& ctx, const DceBaseModify& req, bool atOnce)
{
    Player& player = ctx.player();
    const int32_t type = req.type();
    const std::optional<Kind> kind = kindOf(ctx.tables(), req.armytype());
    if (!kind || kind->trap != (type == BaseOp::BuildTraps || type == BaseOp::BuildTrapsAtOnce)) {
        ctx.reply(refusal(type, Refusal::NoSuchKind));
        return;
    }
    if (req.count() <= 0) {
        ctx.reply(refusal(type, Refusal::BadCount));
        return;
    }
    if (const std::optional<long long> room = kind->trap ? trapRoom(ctx, player) : std::nullopt;
        room && req.count() > *room) {
        ctx.reply(refusal(type, kOverTrapCapacity));
        return;
    }
    Queue* slot = slotOfType(player, kind->queueType);
    if (!slotReady(ctx, type, slot, true)) {
        return;
    }
    const Cost cost = unitCost(kind->row, req.count());
    // Gold pays for what is missing; without gold every resource must be there.
    if ((!atOnce || req.gold() <= 0) && !affordable(player, cost)) {
        ctx.reply(refusal(type, Refusal::NotEnoughResources));
        return;
    }
    if (atOnce && !chargeGold(player, req.gold())) {
        ctx.reply(refusal(type, Refusal::NotEnoughGold));
        return;
    }
    charge(player, cost);
    const auto now = static_cast<int32_t>(ctx.now());
    const int32_t seconds =
        atOnce ? 0 : trainingSeconds(kind->row, req.count(), buildingBonus(ctx, player, req.bldid(), kind->trap));
    Troop& units = troop(player, req.armytype());
    units.level = static_cast<int32_t>(Tables::integer(kind->row, "level", 1));
    units.train += req.count();
    units.updateTime = now + seconds;
    slot->itemId = req.armytype();
    slot->bldType = req.bldid() / 1000;
    slot->bldPos = req.bldid() % 1000;
    slot->startTime = now;
    slot->updateTime = now + seconds;
    ctx.changed();

    DseBaseModify reply = success(type, player);
    reply.set_armytype(req.armytype());
    fillArmy(*reply.mutable_army(), units);
    fillQueue(*reply.mutable_queue(), *slot);
    ctx.reply(reply);
}

/// The slot whose job makes that kind: the request's queue id, else the kind's slot.
Queue* jobOf(Player& player, const DceBaseModify& req, int32_t queueType)
{
    if (Queue* named = player.queue(req.queueid()); named != nullptr && named->itemId == req.armytype()) {
        return named;
    }
    Queue* slot = slotOfType(player, queueType);
    return slot != nullptr && slot->itemId == req.armytype() ? slot : nullptr;
}

void collect(Context& ctx, const DceBaseModify& req)
{
    Player& player = ctx.player();
    const int32_t type = req.type();
    const std::optional<Kind> kind = kindOf(ctx.tables(), req.armytype());
    if (!kind || kind->trap != (type == BaseOp::CollectTraps)) {
        ctx.reply(refusal(type, Refusal::NoSuchKind));
        return;
    }
    Queue* job = jobOf(player, req, kind->queueType);
    if (job == nullptr) {
        ctx.reply(refusal(type, Refusal::NothingToCollect));
        return;
    }
    if (job->updateTime > ctx.now()) {
        ctx.reply(refusal(type, Refusal::JobNotDone));
        return;
    }
    Troop& units = troop(player, req.armytype());
    units.free += units.train;
    units.train = 0;
    units.updateTime = 0;
    clearJob(*job);
    ctx.changed();

    DseBaseModify reply = success(type, player);
    reply.set_armytype(req.armytype());
    fillArmy(*reply.mutable_army(), units);
    if (kind->trap) {
        ExWall& wall = *reply.mutable_wall();
        wall.set_id(units.id);
        wall.set_count(units.free);
        wall.set_level(units.level);
    }
    ctx.reply(reply);
}

void dismiss(Context& ctx, const DceBaseModify& req)
{
    Player& player = ctx.player();
    const int32_t type = req.type();
    const std::optional<Kind> kind = kindOf(ctx.tables(), req.armytype());
    if (!kind || kind->trap != (type == BaseOp::DismissTraps)) {
        ctx.reply(refusal(type, Refusal::NoSuchKind));
        return;
    }
    Troop& units = troop(player, req.armytype());
    const int32_t available = type == BaseOp::DismissWounded ? units.hurt : units.free;
    if (req.count() <= 0 || req.count() > available) {
        ctx.reply(refusal(type, Refusal::BadCount));
        return;
    }
    (type == BaseOp::DismissWounded ? units.hurt : units.free) -= req.count();
    ctx.changed();
    DseBaseModify reply = success(type, player);
    reply.set_armytype(req.armytype());
    fillArmy(*reply.mutable_army(), units);
    if (kind->trap) {
        reply.mutable_wall()->set_id(units.id);
        reply.mutable_wall()->set_count(units.free);
    }
    ctx.reply(reply);
}

/// Healing n wounded of a kind costs its share of their training and a share of its time.
struct HealingPlan {
    Cost cost{};
    int32_t seconds = 0;
};

std::optional<HealingPlan> planHealing(Context& ctx, Player& player, const DceBaseModify& req)
{
    HealingPlan plan;
    if (req.optarmy_size() == 0) {
        return std::nullopt;
    }
    for (const ExOptArmy& line : req.optarmy()) {
        const std::optional<Kind> kind = kindOf(ctx.tables(), line.id());
        if (!kind || kind->trap || line.count() <= 0 || line.count() > troop(player, line.id()).hurt) {
            return std::nullopt;
        }
        const double share = static_cast<double>(Tables::integer(kind->row, "resources_ratio")) / kPercent;
        const Cost full = unitCost(kind->row, line.count());
        for (size_t i = 0; i < full.size(); ++i) {
            plan.cost.at(i) += static_cast<int64_t>(static_cast<double>(full.at(i)) * share);
        }
        const double time = static_cast<double>(line.count() * Tables::integer(kind->row, "time")) *
                            static_cast<double>(Tables::integer(kind->row, "time_ratio")) / kThousandth;
        plan.seconds += static_cast<int32_t>(std::ceil(time));
    }
    return plan;
}

void heal(Context& ctx, const DceBaseModify& req, bool atOnce)
{
    Player& player = ctx.player();
    const int32_t type = req.type();
    const std::optional<HealingPlan> plan = planHealing(ctx, player, req);
    if (!plan) {
        ctx.reply(refusal(type, Refusal::BadCount));
        return;
    }
    Queue* slot = slotOfType(player, kHealingQueueType);
    if (!slotReady(ctx, type, slot, !atOnce)) {
        return;
    }
    // A heal through the queue may carry gold for the resources the city lacks: the gold buys them, and the city
    // gives what it holds.
    const bool buysShortfall = !atOnce && req.gold() > 0 && !affordable(player, plan->cost);
    if (req.gold() <= 0 && !affordable(player, plan->cost)) {
        ctx.reply(refusal(type, Refusal::NotEnoughResources));
        return;
    }
    if ((atOnce || buysShortfall) && !chargeGold(player, req.gold())) {
        ctx.reply(refusal(type, Refusal::NotEnoughGold));
        return;
    }
    charge(player, plan->cost);
    DseBaseModify reply = success(type, player);
    const auto now = static_cast<int32_t>(ctx.now());
    for (const ExOptArmy& line : req.optarmy()) {
        Troop& units = troop(player, line.id());
        units.hurt -= line.count();
        (atOnce ? units.free : units.cure) += line.count();
        fillArmy(*reply.add_curearmy(), units);
    }
    if (!atOnce) {
        slot->itemId = req.optarmy(0).id();
        slot->startTime = now;
        slot->updateTime = now + plan->seconds;
        fillQueue(*reply.mutable_queue(), *slot);
    }
    ctx.changed();
    ctx.reply(reply);
}

void finishHealing(Context& ctx, const DceBaseModify& req)
{
    Player& player = ctx.player();
    Queue* slot = slotOfType(player, kHealingQueueType);
    if (slot == nullptr || !busy(*slot)) {
        ctx.reply(refusal(req.type(), Refusal::NothingToCollect));
        return;
    }
    if (slot->updateTime > ctx.now()) {
        ctx.reply(refusal(req.type(), Refusal::JobNotDone));
        return;
    }
    DseBaseModify reply = success(req.type(), player);
    for (Troop& units : player.troops) {
        if (units.cure > 0) {
            units.free += units.cure;
            units.cure = 0;
            fillArmy(*reply.add_curearmy(), units);
        }
    }
    clearJob(*slot);
    ctx.changed();
    ctx.reply(reply);
}

/// A soldier row's "consume": food a day for each soldier, a decimal.
double consumeOf(const TableRow* row)
{
    if (row == nullptr) {
        return 0;
    }
    const auto found = row->find("consume");
    if (found == row->end()) {
        return 0;
    }
    try {
        return std::stod(found->second);
    } catch (const std::exception&) {
        return 0;
    }
}

/// The food that the highest depot keeps from the army: "para4" of its level's row.
long long protectedFood(const ServerAccess& ctx, const Player& player)
{
    int32_t level = 0;
    for (const Building& b : player.buildings) {
        if (b.type == kDepot) {
            level = std::max(level, b.level);
        }
    }
    return level == 0 ? 0 : Tables::integer(ctx.tables().row("city_house", kDepot + level), "para4");
}

/// The army eats its upkeep by the second, as the client counts it: the day's upkeep of the idle and marching
/// soldiers, rounded up, spread over the day; nothing while the food is at or below what the depot keeps.
void eatUpkeep(TickContext& ctx, Player& player)
{
    nlohmann::json& state = player.features[kFeature];
    if (!state.is_object()) {
        state = nlohmann::json::object();
    }
    const int64_t now = ctx.now();
    const int64_t last = state.value(kUpkeepTime, int64_t{0});
    state[kUpkeepTime] = now;
    if (last == 0 || now <= last) {
        return;
    }
    double perDay = 0;
    for (const Troop& t : player.troops) {
        perDay += consumeOf(ctx.tables().row("soldier", t.id)) * static_cast<double>(t.free + t.march);
    }
    int64_t& food = player.resource(Resource::Food);
    if (food <= protectedFood(ctx, player)) {
        state[kUpkeepCarry] = 0.0;
        return;
    }
    double carry =
        state.value(kUpkeepCarry, 0.0) + std::ceil(perDay) * static_cast<double>(now - last) / kSecondsPerDay;
    const auto whole = static_cast<int64_t>(std::floor(carry));
    state[kUpkeepCarry] = carry - static_cast<double>(whole);
    if (whole > 0) {
        food = std::max<int64_t>(0, food - whole);
        ctx.changed();
    }
}

} // namespace

RV_SANDBOX_RULES(army)
{
    rules.replyType<DceBaseModify, DseBaseModify>();
    rules.on<DceBaseModify>(BaseOp::TrainTroops,
                            [](Context& ctx, const DceBaseModify& req) { train(ctx, req, false); });
    rules.on<DceBaseModify>(BaseOp::TrainTroopsAtOnce,
                            [](Context& ctx, const DceBaseModify& req) { train(ctx, req, true); });
    rules.on<DceBaseModify>(BaseOp::BuildTraps, [](Context& ctx, const DceBaseModify& req) { train(ctx, req, false); });
    rules.on<DceBaseModify>(BaseOp::BuildTrapsAtOnce,
                            [](Context& ctx, const DceBaseModify& req) { train(ctx, req, true); });
    rules.on<DceBaseModify>(BaseOp::CollectTroops, collect);
    rules.on<DceBaseModify>(BaseOp::CollectTraps, collect);
    rules.on<DceBaseModify>(BaseOp::DismissTroops, dismiss);
    rules.on<DceBaseModify>(BaseOp::DismissWounded, dismiss);
    rules.on<DceBaseModify>(BaseOp::DismissTraps, dismiss);
    rules.on<DceBaseModify>(BaseOp::Heal, [](Context& ctx, const DceBaseModify& req) { heal(ctx, req, false); });
    rules.on<DceBaseModify>(BaseOp::HealAtOnce, [](Context& ctx, const DceBaseModify& req) { heal(ctx, req, true); });
    rules.on<DceBaseModify>(BaseOp::FinishHealing, finishHealing);
    rules.everyTick([](TickContext& ctx) {
        for (auto& [uid, player] : ctx.world().players) {
            eatUpkeep(ctx, player);
        }
    });
}

} // namespace sandbox
