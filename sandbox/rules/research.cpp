// Research: a level through the research queue slot or at once for gold, the finish of a research whose time has
// run out, and the research list pushed after the login snapshot. Levels live in the player's "research" feature.

#include "sandbox/Rules.h"
#include "sandbox/rules/CityReplies.h"

#include "DceBaseModify.pb.h"
#include "DseBaseModify.pb.h"
#include "DseScienceLst.pb.h"
#include "RequestOperations.h"

#include <string>
#include <vector>

namespace sandbox {
namespace {

using namespace city;

constexpr const char* kFeature = "research";
constexpr int32_t kResearchQueueType = 9;

int32_t levelOf(const Player& player, int32_t scienceId)
{
    const auto feature = player.features.find(kFeature);
    if (feature == player.features.end()) {
        return 0;
    }
    const std::string key = std::to_string(scienceId);
    return feature->second.contains(key) ? feature->second[key].get<int32_t>() : 0;
}

void setLevel(Player& player, int32_t scienceId, int32_t level)
{
    player.features[kFeature][std::to_string(scienceId)] = level;
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find(separator, start);
        const std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty()) {
            parts.push_back(part);
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return parts;
}

/// A row's "consume": entries of a resource type (0 wood, 1 food, 2 iron, 3 silver) and an amount.
Cost costOf(const TableRow* row)
{
    Cost cost{};
    const auto found = row->find("consume");
    if (found == row->end()) {
        return cost;
    }
    for (const std::string& entry : split(found->second, '|')) {
        const std::vector<std::string> fields = split(entry, ';');
        if (fields.size() < 2) {
            continue;
        }
        const long long type = std::stoll(fields[0]);
        if (type >= 0 && type < static_cast<long long>(cost.size())) {
            cost.at(static_cast<size_t>(type)) += std::stoll(fields[1]);
        }
    }
    return cost;
}

/// The next level's row of a research below its highest level, or null.
const TableRow* nextLevelRow(const Context& ctx, const Player& player, int32_t scienceId)
{
    const TableRow* current = ctx.tables().row("research", scienceId + levelOf(player, scienceId));
    if (current == nullptr || levelOf(player, scienceId) >= Tables::integer(current, "max_lv")) {
        return nullptr;
    }
    return ctx.tables().row("research", scienceId + levelOf(player, scienceId) + 1);
}

void fillScience(ExScience& out, int32_t scienceId, int32_t level, int32_t endTime, int32_t seconds)
{
    out.set_id(scienceId);
    out.set_level(level);
    out.set_updatetime(endTime);
    out.set_needtime(seconds);
}

void start(Context& ctx, const DceBaseModify& req, bool atOnce)
{
    Player& player = ctx.player();
    const int32_t type = req.type();
    const int32_t scienceId = req.scienceid();
    if (ctx.tables().row("research", scienceId + levelOf(player, scienceId)) == nullptr) {
        ctx.reply(refusal(type, Refusal::NoSuchKind));
        return;
    }
    const TableRow* next = nextLevelRow(ctx, player, scienceId);
    if (next == nullptr) {
        ctx.reply(refusal(type, Refusal::MaxLevel));
        return;
    }
    Queue* slot = slotOfType(player, kResearchQueueType);
    if (!atOnce && slot == nullptr) {
        ctx.reply(refusal(type, Refusal::NoQueue));
        return;
    }
    if (!atOnce && busy(*slot)) {
        ctx.reply(refusal(type, Refusal::QueueBusy));
        return;
    }
    const Cost cost = costOf(next);
    // Gold pays for what is missing; a research through the queue without gold needs every resource.
    if (req.gold() <= 0 && !affordable(player, cost)) {
        ctx.reply(refusal(type, Refusal::NotEnoughResources));
        return;
    }
    if (req.gold() > 0 && !chargeGold(player, req.gold())) {
        ctx.reply(refusal(type, Refusal::NotEnoughGold));
        return;
    }
    charge(player, cost);
    const auto now = static_cast<int32_t>(ctx.now());
    const int32_t level = levelOf(player, scienceId);
    if (atOnce) {
        setLevel(player, scienceId, level + 1);
        ctx.changed();
        DseBaseModify reply = success(type, player);
        fillScience(*reply.mutable_science(), scienceId, level + 1, 0, 0);
        ctx.reply(reply);
        return;
    }
    const auto seconds = static_cast<int32_t>(Tables::integer(next, "time"));
    slot->itemId = scienceId;
    slot->startTime = now;
    slot->updateTime = now + seconds;
    ctx.changed();
    DseBaseModify reply = success(type, player);
    fillQueue(*reply.mutable_queue(), *slot);
    fillScience(*reply.mutable_science(), scienceId, level, slot->updateTime, seconds);
    ctx.reply(reply);
}

void finish(Context& ctx, const DceBaseModify& req)
{
    Player& player = ctx.player();
    const int32_t scienceId = req.scienceid();
    Queue* slot = player.queue(req.queueid());
    if (slot == nullptr || slot->itemId != scienceId) {
        slot = slotOfType(player, kResearchQueueType);
    }
    if (slot == nullptr || slot->itemId != scienceId) {
        ctx.reply(refusal(req.type(), Refusal::NothingToCollect));
        return;
    }
    if (slot->updateTime > ctx.now()) {
        ctx.reply(refusal(req.type(), Refusal::JobNotDone));
        return;
    }
    const int32_t level = levelOf(player, scienceId) + 1;
    setLevel(player, scienceId, level);
    clearJob(*slot);
    ctx.changed();
    DseBaseModify reply = success(req.type(), player);
    fillScience(*reply.mutable_science(), scienceId, level, 0, 0);
    ctx.reply(reply);
}

void pushResearchList(Context& ctx)
{
    const Player& player = ctx.player();
    DseScienceLst list;
    const auto feature = player.features.find(kFeature);
    if (feature != player.features.end()) {
        for (const auto& [key, level] : feature->second.items()) {
            const int32_t scienceId = std::stoi(key);
            int32_t endTime = 0;
            for (const Queue& q : player.queues) {
                if (q.type == kResearchQueueType && q.itemId == scienceId) {
                    endTime = q.updateTime;
                }
            }
            fillScience(*list.add_science(), scienceId, level.get<int32_t>(), endTime, 0);
        }
    }
    ctx.push(list);
}

} // namespace

RV_SANDBOX_RULES(research)
{
    rules.replyType<DceBaseModify, DseBaseModify>();
    rules.on<DceBaseModify>(BaseOp::Research, [](Context& ctx, const DceBaseModify& req) { start(ctx, req, false); });
    rules.on<DceBaseModify>(BaseOp::ResearchAtOnce,
                            [](Context& ctx, const DceBaseModify& req) { start(ctx, req, true); });
    rules.on<DceBaseModify>(BaseOp::FinishResearch, finish);
    rules.afterSnapshot(pushResearchList);
}

} // namespace sandbox
