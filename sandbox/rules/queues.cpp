// Work queues: the queue list, renting a build slot, speed-ups (free, with an item, with gold) and cancels.
//
// A job's end is its queue's `updateTime`: the job runs while that lies after now, and the slot is free again once
// it has passed. `endTime` 0 means that the slot is open. The feature that starts a job (a building, a training, a
// research, a healing) writes the queue and applies the job's result when it ends; a speed-up only moves the end,
// and what a finished job must show at once (the building, the healed soldiers) comes with the speed-up's reply.

#include "sandbox/Rules.h"
#include "sandbox/Starts.h"
#include "sandbox/rules/Buildings.h"
#include "sandbox/rules/CityReplies.h"

#include "DceBaseModify.pb.h"
#include "DceQueue.pb.h"
#include "DseBaseModify.pb.h"
#include "DseQueue.pb.h"
#include "RequestOperations.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace sandbox {
namespace {

// Refusal codes; their texts are the client's language keys of the same number.
constexpr int kNotEnoughGold = 1101;
constexpr int kNoSuchJob = 1201;
constexpr int kNotFreeYet = 1202;
constexpr int kNoSuchItem = 1203;
constexpr int kCannotRent = 1204;

constexpr double kSecondsPerHour = 3600;
constexpr double kPercent = 100;
/// A cancelled building job gives back this share of its costs.
constexpr double kCancelRefund = 0.5;
/// Items of this "type" speed a job up by their "para3" seconds.
constexpr long long kSpeedUpItemType = 2;

/// The build slots that can be rented.
constexpr std::array kRentableSlots = {QueueId::FirstExtraBuild, QueueId::SecondExtraBuild};

/// The "cd_gold" factor of each kind of job.
int timeFactorKey(int32_t queueType)
{
    switch (queueType) {
    case QueueType::Building:
        return 4;
    case QueueType::Traps:
        return 6;
    case QueueType::Healing:
        return 7;
    case QueueType::Research:
        return 5;
    default:
        return 3;
    }
}

/// The gold price of the time left, as the client prices it from the same constants.
int goldForTime(const Constants& constants, int64_t seconds, int32_t queueType)
{
    if (seconds <= 0) {
        return 0;
    }
    const double base = std::trunc(constants.number("cd_gold", 1));
    const double exponent = std::trunc(constants.number("cd_gold", 2));
    const double factor = constants.number("cd_gold", timeFactorKey(queueType));
    const double divisor = base * std::pow(static_cast<double>(seconds) / kSecondsPerHour, exponent / kPercent);
    if (divisor == 0 || std::isnan(divisor)) {
        return 1;
    }
    const auto scaled = static_cast<float>(factor) * static_cast<float>(seconds);
    return std::max(static_cast<int>(std::trunc(static_cast<double>(scaled) / divisor)), 1);
}

void putResources(const Player& player, DseBaseModify& reply)
{
    reply.clear_res();
    for (int64_t amount : player.resources) {
        reply.add_res(amount);
    }
}

DseBaseModify replyTo(const DceBaseModify& request)
{
    DseBaseModify reply;
    reply.set_type(request.type());
    reply.set_ret(0);
    return reply;
}

void refuse(Context& ctx, const DceBaseModify& request, int code)
{
    DseBaseModify reply = replyTo(request);
    reply.set_ret(code);
    ctx.reply(reply);
}

/// The queue that a request names by its `queueID`, while its job runs.
Queue* runningJob(Player& player, int32_t queueId, int64_t now)
{
    Queue* q = player.queue(queueId);
    return q != nullptr && q->updateTime > now ? q : nullptr;
}

Building* buildingOf(Player& player, const Queue& q)
{
    for (Building& b : player.buildings) {
        if (b.type == q.bldType && b.pos == q.bldPos) {
            return &b;
        }
    }
    return nullptr;
}

/// A building with the level its running job reaches.
void toWire(const Player& player, const Building& b, ExBuilding& e)
{
    e.set_id(b.id());
    e.set_type(b.type);
    e.set_level(buildings::targetLevel(player, b));
    e.set_pos(b.pos);
    e.set_store(b.store);
    e.set_updatetime(b.updateTime);
    e.set_producerestime(b.produceTime);
}

/// Moves a job's end to `end`, with what the job's owner shows at once.
void moveEnd(Player& player, Queue& q, int32_t end, DseBaseModify& reply)
{
    q.updateTime = end;
    if (q.type == QueueType::Building) {
        if (Building* b = buildingOf(player, q)) {
            b->updateTime = end;
            toWire(player, *b, *reply.mutable_building());
        }
    }
    city::fillQueue(*reply.mutable_queue(), q);
}

/// A finished healing: the soldiers in treatment are back on duty, and the reply carries their counts.
void finishHealing(Player& player, DseBaseModify& reply)
{
    for (Troop& t : player.troops) {
        if (t.cure <= 0) {
            continue;
        }
        t.free += t.cure;
        t.cure = 0;
        ExArmy& e = *reply.add_curearmy();
        e.set_id(t.id);
        e.set_level(t.level);
        e.set_free(t.free);
        e.set_march(t.march);
        e.set_train(t.train);
        e.set_hurt(t.hurt);
        e.set_cure(t.cure);
    }
}

/// The research level that a research job reaches, as the research rules keep it.
void putResearch(const Player& player, const Queue& q, DseBaseModify& reply)
{
    ExScience& science = *reply.mutable_science();
    science.set_id(q.itemId);
    const auto feature = player.features.find("research");
    if (feature != player.features.end() && feature->second.contains("running")) {
        science.set_level(feature->second["running"].value(std::to_string(q.id), 0));
    }
}

void speedUp(Context& ctx, const DceBaseModify& request)
{
    Player& player = ctx.player();
    const int64_t now = ctx.now();
    Queue* q = runningJob(player, request.queueid(), now);
    if (q == nullptr) {
        refuse(ctx, request, kNoSuchJob);
        return;
    }
    const int64_t left = q->updateTime - now;
    DseBaseModify reply = replyTo(request);
    auto end = static_cast<int32_t>(now);

    // An item that finishes a building's job comes as the free speed-up carrying the item.
    const bool withItem =
        request.type() == BaseOp::SpeedUpWithItem || (request.type() == BaseOp::SpeedUpFree && request.itemid() != 0);
    if (request.type() == BaseOp::SpeedUpFree && !withItem) {
        if (left > static_cast<int64_t>(ctx.constants().number("building_base", 2))) {
            refuse(ctx, request, kNotFreeYet);
            return;
        }
    } else if (withItem) {
        auto item = std::find_if(player.bag.begin(), player.bag.end(),
                                 [&](const BagItem& b) { return b.id == request.itemid() && b.count > 0; });
        const TableRow* row = ctx.tables().row("items", request.itemid());
        if (item == player.bag.end() || Tables::integer(row, "type") != kSpeedUpItemType) {
            refuse(ctx, request, kNoSuchItem);
            return;
        }
        --item->count;
        end = static_cast<int32_t>(std::max<int64_t>(now, q->updateTime - Tables::integer(row, "para3")));
    } else {
        const int price = goldForTime(ctx.constants(), left, q->type);
        int64_t& gold = player.resource(Resource::Gold);
        if (gold < price) {
            refuse(ctx, request, kNotEnoughGold);
            return;
        }
        gold -= price;
    }

    moveEnd(player, *q, end, reply);
    if (end <= now) {
        if (q->type == QueueType::Healing) {
            finishHealing(player, reply);
        } else if (q->type == QueueType::Research) {
            putResearch(player, *q, reply);
        }
    }
    putResources(player, reply);
    ctx.changed();
    ctx.reply(reply);
}

void rent(Context& ctx, const DceBaseModify& request)
{
    Player& player = ctx.player();
    const int32_t id = request.queueid();
    if (std::find(kRentableSlots.begin(), kRentableSlots.end(), id) == kRentableSlots.end()) {
        refuse(ctx, request, kCannotRent);
        return;
    }
    const auto price = static_cast<int64_t>(ctx.constants().number("building_base", 9));
    int64_t& gold = player.resource(Resource::Gold);
    if (gold < price) {
        refuse(ctx, request, kNotEnoughGold);
        return;
    }
    gold -= price;
    Queue* q = player.queue(id);
    if (q == nullptr) {
        Queue slot;
        slot.id = id;
        slot.type = QueueType::Building;
        player.queues.push_back(slot);
        q = &player.queues.back();
    }
    q->endTime = 0;
    DseBaseModify reply = replyTo(request);
    city::fillQueue(*reply.mutable_queue(), *q);
    putResources(player, reply);
    ctx.changed();
    ctx.reply(reply);
}

/// Gives back a share of a building job's costs and takes the building back to where it was.
void undoBuilding(Context& ctx, Player& player, const Queue& q)
{
    Building* b = buildingOf(player, q);
    if (b == nullptr) {
        return;
    }
    const TableRow* row = ctx.tables().row("city_house", b->type + b->level);
    const std::array<std::pair<const char*, Resource>, 4> costs = {{
        {"wood", Resource::Wood},
        {"food", Resource::Food},
        {"iron", Resource::Iron},
        {"stone", Resource::Silver},
    }};
    for (const auto& [key, resource] : costs) {
        player.resource(resource) +=
            static_cast<int64_t>(static_cast<double>(Tables::integer(row, key)) * kCancelRefund);
    }
    // A construction goes; an upgrade or removal leaves the building as it stood.
    buildings::cancelJob(player, b->id());
}

void cancel(Context& ctx, const DceBaseModify& request)
{
    Player& player = ctx.player();
    Queue* q = runningJob(player, request.queueid(), ctx.now());
    if (q == nullptr) {
        refuse(ctx, request, kNoSuchJob);
        return;
    }
    if (q->type == QueueType::Building) {
        undoBuilding(ctx, player, *q);
    } else if (q->type == QueueType::Healing) {
        for (Troop& t : player.troops) {
            t.hurt += t.cure;
            t.cure = 0;
        }
    } else if (q->type >= QueueType::Infantry && q->type <= QueueType::Artillery) {
        for (Troop& t : player.troops) {
            if (t.id == q->itemId) {
                t.train = 0;
                t.updateTime = 0;
            }
        }
    }
    DseBaseModify reply = replyTo(request);
    city::fillQueue(*reply.mutable_queue(), *q);
    q->updateTime = 0;
    q->startTime = 0;
    q->itemId = 0;
    q->bldType = 0;
    q->bldPos = 0;
    q->hasHelp = false;
    putResources(player, reply);
    ctx.changed();
    ctx.reply(reply);
}

} // namespace

RV_SANDBOX_RULES(queues)
{
    rules.replyType<DceBaseModify, DseBaseModify>();

    rules.on<DceQueue>([](Context& ctx, const DceQueue&) {
        DseQueue list;
        for (const Queue& q : ctx.player().queues) {
            city::fillQueue(*list.add_queue(), q);
        }
        ctx.reply(list);
    });

    rules.on<DceBaseModify>(BaseOp::RentQueue, rent);
    rules.on<DceBaseModify>(BaseOp::SpeedUpFree, speedUp);
    rules.on<DceBaseModify>(BaseOp::SpeedUpWithItem, speedUp);
    rules.on<DceBaseModify>(BaseOp::SpeedUpWithGold, speedUp);
    rules.on<DceBaseModify>(BaseOp::CancelQueue, cancel);
    // Asking the alliance for help is an alliance rule.
}

} // namespace sandbox
