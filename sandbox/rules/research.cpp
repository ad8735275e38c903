// Research: a level through the research queue slot or at once for gold, the finish of a research whose time has
// run out, and the research list pushed after the login snapshot. Levels live in the player's "research" feature.

#include "sandbox/Rules.h"
#include "sandbox/Starts.h"
#include "sandbox/rules/CityReplies.h"
#include "sandbox/rules/ResearchLevels.h"

#include "DceBaseModify.pb.h"
#include "DceScienceLst.pb.h"
#include "DseBaseModify.pb.h"
#include "DseScienceLst.pb.h"
#include "RequestOperations.h"

#include <string>
#include <vector>

namespace sandbox {
namespace {

using namespace city;

// Levels are kept as features["research"]["levels"], a JSON object from line id to level reached.
// setLevel writes it and researchLevels reads it.
constexpr const char* kFeature = "research";
constexpr const char* kLevels = "levels";
// The queue type whose slot holds a running research; start, finish and the list look it up by
// this number.
constexpr int32_t kResearchQueueType = 9;
/// A veteran who has researched nothing here yet knows the first lines up to this level.
constexpr int32_t kVeteranResearchLevel = 3;
// Counts distinct lines, in the order the table's rows first name them.
constexpr size_t kVeteranResearchLines = 4;
/// A research row's id is its line plus a level below this.
constexpr int32_t kLevelDigits = 100;

bool isVeteran(const Player& p)
{
    return p.guideStep == kGuideDone;
}

// Level 0 stands for a line the player holds no level in. Each call rebuilds the whole map through
// researchLevels.
int32_t levelOf(const Context& ctx, const Player& player, int32_t scienceId)
{
    const std::map<int32_t, int32_t> levels = researchLevels(ctx, player);
    const auto found = levels.find(scienceId);
    return found == levels.end() ? 0 : found->second;
}

/// Keeps every level, so that the levels a veteran started with stay once one of them changes.
void setLevel(Context& ctx, Player& player, int32_t scienceId, int32_t level)
{
    // Read the levels before touching the feature: the subscript below creates the "levels" key,
    // and from then on researchLevels would take the stored object instead of the veteran's
    // starting levels.
    std::map<int32_t, int32_t> levels = researchLevels(ctx, player);
    levels[scienceId] = level;
    nlohmann::json& kept = player.features[kFeature][kLevels];
    kept = nlohmann::json::object();
    for (const auto& [line, reached] : levels) {
        kept[std::to_string(line)] = reached;
    }
}

// Cuts the text at each separator and drops empty parts, so "0;500||1;300|" split at '|' gives
// "0;500" and "1;300". An empty text gives an empty list.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // The bound includes the size itself, so a text ending in a separator makes one last pass with
    // an empty part and then breaks.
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
    // "0;500|1;300" yields 500 for type 0 and 300 for type 1. Entries that repeat a type add up,
    // an entry without an amount is skipped, and std::stoll throws when a field does not begin
    // with a number.
    for (const std::string& entry : split(found->second, '|')) {
        const std::vector<std::string> fields = split(entry, ';');
        if (fields.size() < 2) {
            continue;
        }
        const long long type = std::stoll(fields[0]);
        // Types outside the cost array are ignored, which also keeps at() from throwing.
        if (type >= 0 && type < static_cast<long long>(cost.size())) {
            cost.at(static_cast<size_t>(type)) += std::stoll(fields[1]);
        }
    }
    return cost;
}

/// The next level's row of a research below its highest level, or null.
const TableRow* nextLevelRow(const Context& ctx, const Player& player, int32_t scienceId)
{
    const TableRow* current = ctx.tables().row("research", scienceId + levelOf(ctx, player, scienceId));
    if (current == nullptr || levelOf(ctx, player, scienceId) >= Tables::integer(current, "max_lv")) {
        return nullptr;
    }
    return ctx.tables().row("research", scienceId + levelOf(ctx, player, scienceId) + 1);
}

void fillScience(ExScience& out, int32_t scienceId, int32_t level, int32_t endTime, int32_t seconds)
{
    out.set_id(scienceId);
    out.set_level(level);
    out.set_updatetime(endTime);
    out.set_needtime(seconds);
}

// Serves both ways of raising a level. The refusals come before anything is charged, so a refused
// request leaves gold and resources as they were.
void start(Context& ctx, const DceBaseModify& req, bool atOnce)
{
    Player& player = ctx.player();
    const int32_t type = req.type();
    const int32_t scienceId = req.scienceid();
    // Checked apart from nextLevelRow, which returns null both for an unknown row and for a
    // finished line; this tells the two refusals apart.
    if (ctx.tables().row("research", scienceId + levelOf(ctx, player, scienceId)) == nullptr) {
        ctx.reply(refusal(type, Refusal::NoSuchKind));
        return;
    }
    const TableRow* next = nextLevelRow(ctx, player, scienceId);
    if (next == nullptr) {
        ctx.reply(refusal(type, Refusal::MaxLevel));
        return;
    }
    Queue* slot = slotOfType(player, kResearchQueueType);
    // When the slot is not ready the function ends without sending a reply of its own.
    if (!slotReady(ctx, type, slot, !atOnce)) {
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
    // The level before this research. The at-once path stores and reports one more; the queued
    // path reports it unchanged, since only finish raises it.
    const int32_t level = levelOf(ctx, player, scienceId);
    if (atOnce) {
        setLevel(ctx, player, scienceId, level + 1);
        ctx.changed();
        DseBaseModify reply = success(type, player);
        fillScience(*reply.mutable_science(), scienceId, level + 1, 0, 0);
        ctx.reply(reply);
        return;
    }
    const auto seconds = static_cast<int32_t>(Tables::integer(next, "time"));
    // finish and the research list recognise the running research by this item id.
    slot->itemId = scienceId;
    slot->startTime = now;
    // With now at 1000 and a "time" of 300 the job ends at 1300: finish refuses at 1299 and
    // accepts from 1300 on.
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
    // A queue id that is unknown or holds another job falls back to the research slot; the second
    // check then refuses if that slot is not working on this line either.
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
    const int32_t level = levelOf(ctx, player, scienceId) + 1;
    setLevel(ctx, player, scienceId, level);
    clearJob(*slot);
    ctx.changed();
    DseBaseModify reply = success(req.type(), player);
    fillScience(*reply.mutable_science(), scienceId, level, 0, 0);
    ctx.reply(reply);
}

void answerResearchList(Context& ctx, const DceScienceLst&)
{
    const Player& player = ctx.player();
    DseScienceLst list;
    for (const auto& [scienceId, level] : researchLevels(ctx, player)) {
        // Stays 0 for a line that is not being researched.
        int32_t endTime = 0;
        for (const Queue& q : player.queues) {
            if (q.type == kResearchQueueType && q.itemId == scienceId) {
                endTime = q.updateTime;
            }
        }
        fillScience(*list.add_science(), scienceId, level, endTime, 0);
    }
    ctx.reply(list);
}

} // namespace

// Stored levels win outright, even when the object is empty. Without them a veteran gets starting
// levels worked out from the table on each call, and other players get an empty map.
std::map<int32_t, int32_t> researchLevels(const ServerAccess& ctx, const Player& p)
{
    std::map<int32_t, int32_t> levels;
    if (const auto it = p.features.find(kFeature); it != p.features.end() && it->second.contains(kLevels)) {
        for (const auto& [line, level] : it->second.at(kLevels).items()) {
            levels[std::stoi(line)] = level.get<int32_t>();
        }
        return levels;
    }
    if (!isVeteran(p)) {
        return levels;
    }
    for (const TableRow* row : ctx.tables().rows("research")) {
        // A row's line is its id with the level digits zeroed; "type" names the line's category.
        const auto id = static_cast<int32_t>(Tables::integer(row, "id"));
        const int32_t line = id - id % kLevelDigits;
        const auto level = static_cast<int32_t>(Tables::integer(row, "level"));
        if (line <= 0 || level > kVeteranResearchLevel) {
            continue;
        }
        // Once four lines are in, new ones are turned away, but further rows of those four still
        // pass and can raise their level.
        if (!levels.contains(line) && levels.size() >= kVeteranResearchLines) {
            continue;
        }
        // A new line starts at 0 through the subscript, and the maximum makes the order of a
        // line's rows irrelevant: levels 1, 3, 2 end at 3.
        levels[line] = std::max(levels[line], level);
    }
    return levels;
}

RV_SANDBOX_RULES(research)
{
    rules.replyType<DceBaseModify, DseBaseModify>();
    rules.on<DceBaseModify>(BaseOp::Research, [](Context& ctx, const DceBaseModify& req) { start(ctx, req, false); });
    rules.on<DceBaseModify>(BaseOp::ResearchAtOnce,
                            [](Context& ctx, const DceBaseModify& req) { start(ctx, req, true); });
    rules.on<DceBaseModify>(BaseOp::FinishResearch, finish);
    rules.on<DceScienceLst>(answerResearchList);
}

} // namespace sandbox
