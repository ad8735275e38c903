// The city's buildings: construction, upgrades (one level or several), removal, moves, harvests, land areas and the
// building data. Costs, times, prerequisites and capacities come from the "city_house" and "city_pos" tables, the
// same rows the client reads. Every answer is 521 with the six resource amounts after the operation; the building
// in an upgrade's answer carries the level the job will reach.
//
// The sandbox trusts the gold that the client offers for an instant job or for missing resources, as long as the
// player has it.

#include "sandbox/Rules.h"
#include "sandbox/Starts.h"
#include "sandbox/rules/Buildings.h"
#include "sandbox/rules/CityReplies.h"
#include "sandbox/rules/ProductionBoosts.h"

#include "DceBaseModify.pb.h"
#include "DseBaseModify.pb.h"
#include "RequestOperations.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {
namespace {

/// What a building job does when it ends.
enum class Job : int { Build = 1, Upgrade = 2, Remove = 3 };

/// Refusals, with texts of the same numbers in the language tables.
namespace Refusal {
// These numbers go out in the ret field of the answer, set by refuse(). The name is local to this
// file, which is why the city helpers are called below with their city:: prefix.
inline constexpr int NoBuilding = 2101;
inline constexpr int NoQueue = 2102;
inline constexpr int Resources = 2103;
inline constexpr int Gold = 2104;
inline constexpr int Prerequisites = 2105;
inline constexpr int TopLevel = 2106;
inline constexpr int Position = 2107;
inline constexpr int CannotRemove = 2108;
inline constexpr int Busy = 2109;
inline constexpr int LandOpen = 2110;
inline constexpr int LandLevel = 2111;
} // namespace Refusal

// Key of this file's state in player.features. Under it, "jobs" maps a building's id, as text, to
// its running job: "op" is a Job number and "target" the level it leads to.
constexpr const char* kFeature = "building";
constexpr const char* kHouses = "city_house";
// Sent as optype while a removal runs. It is not the stored "op", which is 3 for a removal.
constexpr int32_t kRemovalOpType = 2;
/// Seconds a removal takes.
constexpr int32_t kRemoveSeconds = 60;
/// The mint's store has a fixed capacity, whatever its row says.
constexpr int64_t kMintCapacity = 200000;
/// The building-move item.
constexpr int32_t kMoveItem = 200032;
/// Positions from here on are the outer ring of resource buildings.
constexpr int32_t kOuterRing = 100;
// Membership decides two things: these kinds stand on the outer ring and no others do, and only
// these can be harvested.
constexpr std::array kResourceBuildings = {BuildingType::Mint, BuildingType::LumberYard, BuildingType::IronMine,
                                           BuildingType::Farm};

bool isResourceBuilding(int32_t type)
{
    return std::ranges::find(kResourceBuildings, type) != kResourceBuildings.end();
}

// Food is the answer for every type not named here, so callers check isResourceBuilding first, as
// onHarvest does.
Resource producedBy(int32_t type)
{
    switch (type) {
    case BuildingType::Mint:
        return Resource::Silver;
    case BuildingType::LumberYard:
        return Resource::Wood;
    case BuildingType::IronMine:
        return Resource::Iron;
    default:
        return Resource::Food;
    }
}

// Gives write access to the job map and creates it when it is missing or not an object. Readers
// that hold a const player use jobOf instead, which creates nothing.
nlohmann::json& jobsOf(Player& player)
{
    nlohmann::json& state = player.features[kFeature];
    if (!state.is_object()) {
        state = nlohmann::json::object();
    }
    if (!state.contains("jobs") || !state["jobs"].is_object()) {
        state["jobs"] = nlohmann::json::object();
    }
    return state["jobs"];
}

// Null means the building has no job. The pointer leads into the player's state, so op and target
// must be read before the entry is erased.
const nlohmann::json* jobOf(const Player& player, int32_t buildingId)
{
    const auto state = player.features.find(kFeature);
    // The check for "jobs" has to come first: operator[] on a const JSON object must not be used
    // with a key that is absent.
    if (state == player.features.end() || !state->second.is_object() || !state->second.contains("jobs")) {
        return nullptr;
    }
    const nlohmann::json& jobs = state->second["jobs"];
    const auto job = jobs.find(std::to_string(buildingId));
    return job == jobs.end() ? nullptr : &*job;
}

/// The build queue that holds a building's job.
Queue* jobQueueOf(Player& player, const Building& building)
{
    for (Queue& q : player.queues) {
        // A queue stores no building id, only type and position, so this match holds as long as
        // whatever changes a building's position changes its queue's bldPos too. onMove does that.
        if (q.type == QueueType::Building && q.itemId != 0 && q.bldType == building.type && q.bldPos == building.pos) {
            return &q;
        }
    }
    return nullptr;
}

/// A free and open build slot: the one asked for when it is free, else the lowest free one.
Queue* freeBuildQueue(Player& player, int32_t wanted, int64_t now)
{
    Queue* best = nullptr;
    for (Queue& q : player.queues) {
        // A slot whose job has ended counts as free even before that job is finished, so a new job
        // may overwrite it. The earlier building still completes, because finishEndedJobs goes by
        // the building's own updateTime.
        const bool free = q.type == QueueType::Building && q.endTime == 0 && (q.itemId == 0 || q.updateTime <= now);
        if (!free) {
            continue;
        }
        // With slots 3 and 5 free, asking for 5 gives 5, while asking for a busy 4 falls back to
        // 3.
        if (q.id == wanted) {
            return &q;
        }
        if (best == nullptr || q.id < best->id) {
            best = &q;
        }
    }
    return best;
}

// A row's key is the type plus the level: type 412000 at level 3 is row 412003. The row of a level
// holds the cost, time and prerequisites of leaving it, so row 0 prices the construction and row 3
// the step to level 4.
const TableRow* houseRow(const Context& ctx, int32_t type, int32_t level)
{
    return ctx.tables().row(kHouses, type + level);
}

// Reads "building_limit", a list such as "419000;3|412000;2": some building of type 419000 at
// level 3 or more, and one of type 412000 at level 2 or more. All entries must be met. An absent
// or empty list asks for nothing. The row must not be null.
bool prerequisitesMet(const Player& player, const TableRow* row)
{
    const auto limit = row->find("building_limit");
    if (limit == row->end() || limit->second.empty()) {
        return true;
    }
    std::string_view rest = limit->second;
    while (!rest.empty()) {
        const size_t bar = rest.find('|');
        const std::string entry(rest.substr(0, bar));
        rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
        const size_t semicolon = entry.find(';');
        // An entry without a semicolon names no level, so it is ignored and does not block the
        // job.
        if (semicolon == std::string::npos) {
            continue;
        }
        const int32_t type = std::atoi(entry.substr(0, semicolon).c_str());
        const int32_t level = std::atoi(entry.substr(semicolon + 1).c_str());
        // A building being built stands at level 0, so it meets no prerequisite yet.
        const bool met = std::ranges::any_of(player.buildings,
                                             [&](const Building& b) { return b.type == type && b.level >= level; });
        if (!met) {
            return false;
        }
    }
    return true;
}

/// The costs of a row: wood, food, iron and silver ("stone").
std::array<int64_t, 4> costsOf(const TableRow* row)
{
    return {Tables::integer(row, "wood"), Tables::integer(row, "food"), Tables::integer(row, "iron"),
            Tables::integer(row, "stone")};
}

// Entry i here is the resource that entry i of costsOf is paid in, so the two orders must change
// together.
constexpr std::array kCostResources = {Resource::Wood, Resource::Food, Resource::Iron, Resource::Silver};

/// Charges the costs, or with gold what the player has of them and the gold: 0, or the refusal.
int charge(Player& player, const std::array<int64_t, 4>& costs, int32_t gold)
{
    // Gold stands in for whatever is short: with 200 wood against a cost of 500 and 30 gold sent,
    // the player loses 30 gold and all 200 wood. The other resources are taken in full where they
    // suffice.
    if (gold > 0) {
        if (player.resource(Resource::Gold) < gold) {
            return Refusal::Gold;
        }
        player.resource(Resource::Gold) -= gold;
        for (size_t i = 0; i < costs.size(); ++i) {
            int64_t& have = player.resource(kCostResources.at(i));
            have = std::max<int64_t>(0, have - costs.at(i));
        }
        return 0;
    }
    // Every cost is checked before the first is taken, so a refusal leaves the player's resources
    // untouched.
    for (size_t i = 0; i < costs.size(); ++i) {
        if (player.resource(kCostResources.at(i)) < costs.at(i)) {
            return Refusal::Resources;
        }
    }
    for (size_t i = 0; i < costs.size(); ++i) {
        player.resource(kCostResources.at(i)) -= costs.at(i);
    }
    return 0;
}

/// A building as the answers carry it; the answer to a construction or upgrade gives the level its job reaches.
void fillBuilding(const Player& player, const Building& b, ExBuilding& out, bool withTarget = false)
{
    out.set_id(b.id());
    out.set_type(b.type);
    // The target comes from the job record, so a level 4 building in an upgrade shows 5 here with
    // withTarget and 4 without. Without a record both give the present level.
    out.set_level(withTarget ? buildings::targetLevel(player, b) : b.level);
    out.set_pos(b.pos);
    out.set_optype(buildings::opTypeOf(player, b));
    out.set_store(b.store);
    out.set_updatetime(b.updateTime);
    out.set_producerestime(b.produceTime);
    out.set_effecttime(static_cast<int32_t>(boosts::productionBoostEnd(player, b.id())));
}

// Begins from a success answer so that a refusal still carries the player's resources, then
// overwrites the return code.
void refuse(Context& ctx, int32_t type, int code)
{
    DseBaseModify reply = city::success(type, ctx.player());
    reply.set_ret(code);
    ctx.reply(reply);
}

/// Starts a job on a building in a build queue, or applies it at once when there is no queue.
void startJob(Player& player, Building& b, Job job, int32_t target, int64_t now, int32_t seconds, Queue* queue)
{
    if (queue == nullptr) {
        if (job == Job::Remove) {
            // The id is copied because erase_if moves elements within the vector, and b would then
            // refer to another building in the middle of the search. After this call b must not be
            // used.
            const int32_t id = b.id();
            std::erase_if(player.buildings, [id](const Building& x) { return x.id() == id; });
            return;
        }
        b.level = target;
        b.updateTime = 0;
        return;
    }
    // The same end time goes to the building and to the queue. The building's copy decides when
    // the job is finished, the queue's when the slot is free again.
    const auto end = static_cast<int32_t>(now + seconds);
    b.updateTime = end;
    queue->itemId = b.type;
    queue->bldType = b.type;
    queue->bldPos = b.pos;
    queue->startTime = static_cast<int32_t>(now);
    queue->updateTime = end;
    queue->hasHelp = false;
    // The record is filed under the building's current id, so the building must already have the
    // type and position it will keep. Until this entry is erased, idleBuilding refuses further
    // jobs on it.
    jobsOf(player)[std::to_string(b.id())] = {{"op", int(job)}, {"target", target}};
}

/// The work queue that a building of the type brings: the barracks train, the wall builds traps, the hospital heals
/// and the college researches.
std::optional<int32_t> queueTypeOf(int32_t type)
{
    using namespace BuildingType;
    switch (type) {
    case InfantryCamp:
        return QueueType::Infantry;
    case CavalryCamp:
        return QueueType::Cavalry;
    case RifleCamp:
        return QueueType::Rifles;
    case ArtilleryCamp:
        return QueueType::Artillery;
    case Wall:
        return QueueType::Traps;
    case Hospital:
        return QueueType::Healing;
    case College:
        return QueueType::Research;
    default:
        return std::nullopt;
    }
}

/// Opens the slot of the building's own queue when the player has none of that type yet.
void openQueueOf(Player& player, const Building& building)
{
    const std::optional<int32_t> type = queueTypeOf(building.type);
    // One slot serves all buildings of a kind: a second hospital adds no second healing queue.
    // That also keeps the id below unique, as it is derived from the type alone.
    if (!type ||
        std::any_of(player.queues.begin(), player.queues.end(), [&](const Queue& q) { return q.type == *type; })) {
        return;
    }
    Queue slot;
    slot.id = QueueId::TypedBase + *type;
    slot.type = *type;
    // Growing the vector can move every queue, so no Queue pointer taken earlier may be used after
    // this call.
    player.queues.push_back(slot);
}

/// Finishes one building's job; the building may be gone afterwards. A level reached pays the player the
/// experience of its row.
void finishJob(Player& player, int32_t buildingId, const Tables* tables)
{
    Building* b = player.building(buildingId);
    // A record can outlive its building; it is dropped so that it cannot attach itself to a later
    // building with the same id.
    if (b == nullptr) {
        jobsOf(player).erase(std::to_string(buildingId));
        return;
    }
    // The slot may be missing here, when another job has already taken it over; the building is
    // finished all the same.
    if (Queue* q = jobQueueOf(player, *b)) {
        city::clearJob(*q);
    }
    const nlohmann::json* job = jobOf(player, buildingId);
    // A building with an end time but no record is taken to be in an upgrade by one level, so
    // level 4 becomes 5. Both values are read before the erase below, which would leave the
    // pointer dangling.
    const int op = job != nullptr ? job->value("op", 0) : int(Job::Upgrade);
    const int32_t target = job != nullptr ? job->value("target", b->level + 1) : b->level + 1;
    jobsOf(player).erase(std::to_string(buildingId));
    if (op == int(Job::Remove)) {
        std::erase_if(player.buildings, [buildingId](const Building& x) { return x.id() == buildingId; });
        return;
    }
    // The level is set before the experience is looked up, because the row of the level reached
    // pays it, not the row that was charged.
    b->level = target;
    b->updateTime = 0;
    openQueueOf(player, *b);
    // Callers without tables may pass null; the job then finishes without experience.
    if (tables != nullptr) {
        player.exp += static_cast<int32_t>(Tables::integer(tables->row(kHouses, b->type + b->level), "exp"));
    }
}

/// What a resource building holds now, and the capacity it is limited to.
int64_t storedIn(const Context& ctx, const Building& b, int64_t now)
{
    const TableRow* row = houseRow(ctx, b.type, b.level);
    const int64_t perHour = Tables::integer(row, "para1");
    const int64_t capacity = b.type == BuildingType::Mint ? kMintCapacity : Tables::integer(row, "para2");
    // A production time in the future counts as no time passed, so the store cannot shrink through
    // a negative term.
    const int64_t elapsed = std::max<int64_t>(0, now - b.produceTime);
    // Multiplying before dividing keeps the part of an hour: 1200 an hour for 900 seconds on a
    // store of 100 gives 100 + 900 * 1200 / 3600 = 400. A capacity of 300 would cut that to 300.
    // Fractions of a unit are dropped.
    return std::min(capacity, b.store + elapsed * perHour / 3600);
}

bool positionTaken(const Player& player, int32_t pos)
{
    return std::ranges::any_of(player.buildings, [pos](const Building& b) { return b.pos == pos; });
}

bool positionOpen(const Player& player, int32_t pos)
{
    return std::ranges::find(player.openedPos, pos) != player.openedPos.end();
}

int32_t mainLevel(const Player& player)
{
    for (const Building& b : player.buildings) {
        if (b.type == BuildingType::Main) {
            return b.level;
        }
    }
    // Without a main building the level is 0, so only land areas that ask for no level can be
    // opened.
    return 0;
}

// Splits a list such as "101;102;;103" into 101, 102 and 103. Empty parts and a trailing semicolon
// add nothing, and an empty text gives an empty list.
std::vector<int32_t> positionsOf(const std::string& code)
{
    std::vector<int32_t> positions;
    size_t at = 0;
    while (at < code.size()) {
        const size_t semicolon = code.find(';', at);
        const std::string part = code.substr(at, semicolon == std::string::npos ? std::string::npos : semicolon - at);
        if (!part.empty()) {
            positions.push_back(std::atoi(part.c_str()));
        }
        at = semicolon == std::string::npos ? code.size() : semicolon + 1;
    }
    return positions;
}

/// The building a job is asked for, when it stands and has no job yet; otherwise null, once it has refused.
Building* idleBuilding(Context& ctx, int32_t type, int32_t buildingId)
{
    Player& player = ctx.player();
    Building* b = player.building(buildingId);
    if (b == nullptr) {
        refuse(ctx, type, Refusal::NoBuilding);
        return nullptr;
    }
    // The job record decides, not the end time, so a job that has ended stays in the way until a
    // tick or a finishing request has completed it.
    if (jobOf(player, b->id()) != nullptr) {
        refuse(ctx, type, Refusal::Busy);
        return nullptr;
    }
    return b;
}

/// Pays for a job that waits in a free build queue, or that `instant` gold buys done at once; `queue` is the queue it
/// takes (none for an instant job). False once it has refused.
bool payForJob(Context& ctx, const DceBaseModify& req, bool instant, const std::array<int64_t, 4>& costs, int64_t now,
               Queue*& queue)
{
    Player& player = ctx.player();
    const int32_t type = req.type();
    // The queue is only chosen here; startJob writes to it. It points into player.queues, so
    // nothing may add a queue between the two calls.
    queue = instant ? nullptr : freeBuildQueue(player, req.queueid(), now);
    if (!instant && queue == nullptr) {
        refuse(ctx, type, Refusal::NoQueue);
        return false;
    }
    // Without this check an instant job with no gold would reach charge() as an ordinary purchase
    // and be done at once for resources alone.
    if (instant && req.gold() <= 0) {
        refuse(ctx, type, Refusal::Gold);
        return false;
    }
    // Payment comes last, after every other reason to refuse, so a refused job costs nothing. A
    // queued job that brings gold also takes the gold branch of charge().
    if (const int refusal = charge(player, costs, req.gold()); refusal != 0) {
        refuse(ctx, type, refusal);
        return false;
    }
    return true;
}

/// Answers a construction or upgrade just started: the building at the level its job reaches, and its queue (id 0
/// for a job done at once).
void replyStarted(Context& ctx, int32_t type, const Building& b, const Queue* queue)
{
    const Player& player = ctx.player();
    DseBaseModify reply = city::success(type, player);
    reply.set_bldid(b.id());
    reply.set_bldtype(b.type);
    // Must run after startJob, since the level shown is read from the job record, or from the
    // building itself when the job was done at once.
    fillBuilding(player, b, *reply.mutable_building(), true);
    reply.set_level(reply.building().level());
    if (queue != nullptr) {
        city::fillQueue(*reply.mutable_queue(), *queue);
    } else {
        reply.mutable_queue()->set_id(0);
    }
    ctx.reply(reply);
}

void onUpgrade(Context& ctx, const DceBaseModify& req)
{
    Player& player = ctx.player();
    const int32_t type = req.type();
    Building* b = idleBuilding(ctx, type, req.bldid());
    if (b == nullptr) {
        return;
    }
    const TableRow* row = houseRow(ctx, b->type, b->level);
    // Two rows matter: the present level's row gives price and time, and the next level's row only
    // proves that there is a next level.
    if (row == nullptr || houseRow(ctx, b->type, b->level + 1) == nullptr) {
        refuse(ctx, type, Refusal::TopLevel);
        return;
    }
    if (!prerequisitesMet(player, row)) {
        refuse(ctx, type, Refusal::Prerequisites);
        return;
    }
    const auto seconds = static_cast<int32_t>(Tables::integer(row, "time"));
    const int64_t now = ctx.now();
    Queue* queue = nullptr;
    if (!payForJob(ctx, req, type == BaseOp::UpgradeAtOnce, costsOf(row), now, queue)) {
        return;
    }
    startJob(player, *b, Job::Upgrade, b->level + 1, now, seconds, queue);
    replyStarted(ctx, type, *b, queue);
}

void onUpgradeToLevel(Context& ctx, const DceBaseModify& req)
{
    Player& player = ctx.player();
    const int32_t type = req.type();
    Building* b = idleBuilding(ctx, type, req.bldid());
    if (b == nullptr) {
        return;
    }
    const int32_t target = req.num();
    // A target at or below the present level gets the same refusal as one beyond the tables.
    if (target <= b->level || houseRow(ctx, b->type, target) == nullptr) {
        refuse(ctx, type, Refusal::TopLevel);
        return;
    }
    std::array<int64_t, 4> costs{};
    // Sums each step from the row it starts at: going from 3 to 6 adds rows 3, 4 and 5. The
    // prerequisites of every step are checked against the city as it stands now, before anything
    // is charged.
    for (int32_t level = b->level; level < target; ++level) {
        const TableRow* row = houseRow(ctx, b->type, level);
        if (row == nullptr || !prerequisitesMet(player, row)) {
            refuse(ctx, type, Refusal::Prerequisites);
            return;
        }
        const auto step = costsOf(row);
        for (size_t i = 0; i < costs.size(); ++i) {
            costs.at(i) += step.at(i);
        }
    }
    // This operation has no queued form, so gold is required even when the resources cover the
    // whole sum.
    if (req.gold() <= 0) {
        refuse(ctx, type, Refusal::Gold);
        return;
    }
    if (const int refusal = charge(player, costs, req.gold()); refusal != 0) {
        refuse(ctx, type, refusal);
        return;
    }
    // Done at once: the answer's level is the target.
    startJob(player, *b, Job::Upgrade, target, ctx.now(), 0, nullptr);
    replyStarted(ctx, type, *b, nullptr);
}

void onBuild(Context& ctx, const DceBaseModify& req)
{
    Player& player = ctx.player();
    const int32_t type = req.type();
    const int32_t kind = req.bldtype();
    const int32_t pos = req.pos();
    const TableRow* row = houseRow(ctx, kind, 0);
    if (row == nullptr) {
        refuse(ctx, type, Refusal::NoBuilding);
        return;
    }
    const bool outer = pos >= kOuterRing;
    // The position must be opened, empty and in the right ring: a farm at 12 is refused and at 104
    // accepted, while a barracks is the other way round.
    if (!positionOpen(player, pos) || positionTaken(player, pos) || outer != isResourceBuilding(kind)) {
        refuse(ctx, type, Refusal::Position);
        return;
    }
    const auto count = std::ranges::count_if(player.buildings, [kind](const Building& b) { return b.type == kind; });
    // "num" is how many of the kind a city may have, and at least one is allowed whatever the row
    // says. With num 3 and three standing, including any under construction, a fourth is refused.
    if (count >= std::max<long long>(1, Tables::integer(row, "num", 1)) || !prerequisitesMet(player, row)) {
        refuse(ctx, type, Refusal::Prerequisites);
        return;
    }
    const int64_t now = ctx.now();
    Queue* queue = nullptr;
    if (!payForJob(ctx, req, type == BaseOp::BuildAtOnce, costsOf(row), now, queue)) {
        return;
    }
    // The building is added only after payment, so a refusal leaves no empty site behind.
    // push_back may move the vector, which is why the reference is taken afterwards from back().
    player.buildings.push_back({kind, 0, pos, 0, static_cast<int32_t>(now), 0});
    Building& b = player.buildings.back();
    // The new building stands at level 0 with target 1; a queued job leaves it there until
    // finishJob raises it.
    startJob(player, b, Job::Build, 1, now, static_cast<int32_t>(Tables::integer(row, "time")), queue);
    replyStarted(ctx, type, b, queue);
}

void onRemove(Context& ctx, const DceBaseModify& req)
{
    Player& player = ctx.player();
    const int32_t type = req.type();
    Building* b = idleBuilding(ctx, type, req.bldid());
    if (b == nullptr) {
        return;
    }
    // Only kinds that the city may have several of can be removed; a missing "num" counts as one.
    if (Tables::integer(houseRow(ctx, b->type, b->level), "num", 1) <= 1) {
        refuse(ctx, type, Refusal::CannotRemove);
        return;
    }
    Queue* queue = freeBuildQueue(player, req.queueid(), ctx.now());
    if (queue == nullptr) {
        refuse(ctx, type, Refusal::NoQueue);
        return;
    }
    // The building stays in the city until the time is up, so b is still valid for the answer
    // below. Passing the present level as target keeps the level shown unchanged.
    startJob(player, *b, Job::Remove, b->level, ctx.now(), kRemoveSeconds, queue);
    DseBaseModify reply = city::success(type, player);
    reply.set_bldid(b->id());
    reply.set_bldtype(b->type);
    fillBuilding(player, *b, *reply.mutable_building());
    city::fillQueue(*reply.mutable_queue(), *queue);
    ctx.reply(reply);
}

void onFinish(Context& ctx, const DceBaseModify& req)
{
    Player& player = ctx.player();
    // Finishes every job of the player that has ended, not only the one named. A job still running
    // is not refused: the answer shows its building as it is.
    buildings::finishEndedJobs(player, ctx.now(), &ctx.tables());
    DseBaseModify reply = city::success(req.type(), player);
    reply.set_bldid(req.bldid());
    // Looked up after finishing, because a completed removal has erased the building; the answer
    // then carries only the id.
    if (const Building* b = player.building(req.bldid())) {
        fillBuilding(player, *b, *reply.mutable_building());
    }
    ctx.reply(reply);
}

void onMove(Context& ctx, const DceBaseModify& req)
{
    Player& player = ctx.player();
    const int32_t type = req.type();
    Building* moved = player.building(req.bldid());
    if (moved == nullptr) {
        refuse(ctx, type, Refusal::NoBuilding);
        return;
    }
    const int32_t target = req.pos();
    const bool outer = target >= kOuterRing;
    // A move stays within its ring: from 12 to 20 or from 101 to 104, but not from 12 to 104. An
    // occupied target is allowed and leads to a swap.
    if (target == moved->pos || !positionOpen(player, target) || outer != (moved->pos >= kOuterRing)) {
        refuse(ctx, type, Refusal::Position);
        return;
    }
    auto item = std::ranges::find(player.bag, kMoveItem, &BagItem::id);
    // A held move item pays for the move, whatever gold came with it, as the client counts it.
    const bool withItem = item != player.bag.end() && item->count > 0;
    if (!withItem) {
        if (req.gold() <= 0 || player.resource(Resource::Gold) < req.gold()) {
            refuse(ctx, type, Refusal::Gold);
            return;
        }
        player.resource(Resource::Gold) -= req.gold();
    } else {
        --item->count;
    }
    const int32_t from = moved->pos;
    Building* other = nullptr;
    // The building at the target, if there is one, takes the place that the moved one leaves.
    for (Building& b : player.buildings) {
        if (b.pos == target && &b != moved) {
            other = &b;
        }
    }
    // Both jobs leave under the old ids and come back under the new ones, so that two buildings of one kind swap.
    const auto takeJob = [&](const Building* b) {
        nlohmann::json kept;
        if (b == nullptr) {
            return kept;
        }
        nlohmann::json& jobs = jobsOf(player);
        if (const auto job = jobs.find(std::to_string(b->id())); job != jobs.end()) {
            kept = *job;
            jobs.erase(job);
        }
        return kept;
    };
    const auto place = [&](Building* b, Queue* queue, int32_t pos, const nlohmann::json& job) {
        if (b == nullptr) {
            return;
        }
        if (queue != nullptr) {
            queue->bldPos = pos;
        }
        b->pos = pos;
        if (!job.is_null()) {
            jobsOf(player)[std::to_string(b->id())] = job;
        }
    };
    const nlohmann::json movedJob = takeJob(moved);
    const nlohmann::json otherJob = takeJob(other);
    // Both queues are looked up before either building is placed. With farms at 101 and 104,
    // placing the first at 104 would make two queues match farm and 104, and the second lookup
    // could find the wrong one.
    Queue* movedQueue = jobQueueOf(player, *moved);
    Queue* otherQueue = other != nullptr ? jobQueueOf(player, *other) : nullptr;
    place(moved, movedQueue, target, movedJob);
    place(other, otherQueue, from, otherJob);
    DseBaseModify reply = city::success(type, player);
    reply.set_bldid(moved->id());
    reply.set_bldtype(moved->type);
    fillBuilding(player, *moved, *reply.mutable_building());
    // The remaining count is reported whenever the bag has an entry for the item, even one at 0,
    // which is also the case when gold paid.
    if (item != player.bag.end()) {
        ExBagItem& left = *reply.add_item();
        left.set_id(kMoveItem);
        left.set_count(item->count);
    }
    ctx.reply(reply);
}

void onHarvest(Context& ctx, const DceBaseModify& req)
{
    Player& player = ctx.player();
    const int32_t type = req.type();
    Building* b = player.building(req.bldid());
    if (b == nullptr || !isResourceBuilding(b->type)) {
        refuse(ctx, type, Refusal::NoBuilding);
        return;
    }
    const int64_t now = ctx.now();
    // The amount depends on the old store and production time, so it is added before both are
    // reset. Whatever was produced above the capacity is lost, as counting starts again from now.
    player.resource(producedBy(b->type)) += storedIn(ctx, *b, now);
    b->store = 0;
    b->produceTime = static_cast<int32_t>(now);
    DseBaseModify reply = city::success(type, player);
    reply.set_bldid(b->id());
    reply.set_bldtype(b->type);
    fillBuilding(player, *b, *reply.mutable_building());
    ctx.reply(reply);
}

void onOpenLand(Context& ctx, const DceBaseModify& req)
{
    Player& player = ctx.player();
    const int32_t type = req.type();
    const TableRow* area = ctx.tables().row("city_pos", req.posid());
    if (area == nullptr) {
        refuse(ctx, type, Refusal::Position);
        return;
    }
    const auto found = area->find("code");
    const std::vector<int32_t> positions = positionsOf(found == area->end() ? std::string() : found->second);
    // An area counts as open only when all its positions are. One that is partly open can still be
    // bought, at its full price, and an area that lists no positions gets the same refusal.
    if (positions.empty() || std::ranges::all_of(positions, [&](int32_t p) { return positionOpen(player, p); })) {
        refuse(ctx, type, Refusal::LandOpen);
        return;
    }
    if (mainLevel(player) < Tables::integer(area, "level")) {
        refuse(ctx, type, Refusal::LandLevel);
        return;
    }
    if (const int refusal = charge(player, costsOf(area), req.gold()); refusal != 0) {
        refuse(ctx, type, refusal);
        return;
    }
    for (int32_t p : positions) {
        // Skips positions opened before, so that openedPos holds none twice.
        if (!positionOpen(player, p)) {
            player.openedPos.push_back(p);
        }
    }
    ctx.reply(city::success(type, player));
}

void onBuildingData(Context& ctx, const DceBaseModify& req)
{
    Player& player = ctx.player();
    // Ended jobs are completed first, so the list shows the levels already reached. Running
    // upgrades appear at their present level, not at their target.
    buildings::finishEndedJobs(player, ctx.now(), &ctx.tables());
    DseBaseModify reply = city::success(req.type(), player);
    for (const Building& b : player.buildings) {
        fillBuilding(player, b, *reply.add_bldlist());
    }
    ctx.reply(reply);
}

} // namespace

namespace buildings {

// Starts the job without checking or charging anything: the caller has to make sure that the
// building has no job, that the queue is free and that the costs are paid.
void startUpgrade(Player& player, Building& building, Queue& queue, int64_t now, int32_t seconds)
{
    startJob(player, building, Job::Upgrade, building.level + 1, now, seconds, &queue);
}

int32_t targetLevel(const Player& player, const Building& building)
{
    const nlohmann::json* job = jobOf(player, building.id());
    return job != nullptr ? job->value("target", building.level) : building.level;
}

int32_t opTypeOf(const Player& player, const Building& building)
{
    const nlohmann::json* job = jobOf(player, building.id());
    return job != nullptr && job->value("op", 0) == int(Job::Remove) ? kRemovalOpType : 0;
}

bool finishEndedJobs(Player& player, int64_t now, const Tables* tables)
{
    // The ids are gathered first because finishJob can erase buildings, which would break a loop
    // over the same vector. An end time of 0 means no job, and one equal to now has ended.
    std::vector<int32_t> ended;
    for (const Building& b : player.buildings) {
        if (b.updateTime > 0 && b.updateTime <= now) {
            ended.push_back(b.id());
        }
    }
    for (int32_t id : ended) {
        finishJob(player, id, tables);
    }
    return !ended.empty();
}

void finishJobNow(Player& player, int32_t buildingId, int64_t now, const Tables* tables)
{
    // Does nothing for a building that is absent or has no end time. Otherwise the job ends as it
    // would have in time, removal included.
    if (Building* b = player.building(buildingId); b != nullptr && b->updateTime > 0) {
        b->updateTime = static_cast<int32_t>(now);
        finishJob(player, buildingId, tables);
    }
}

void cancelJob(Player& player, int32_t buildingId)
{
    Building* b = player.building(buildingId);
    if (b == nullptr) {
        return;
    }
    if (Queue* q = jobQueueOf(player, *b)) {
        city::clearJob(*q);
    }
    const nlohmann::json* job = jobOf(player, buildingId);
    // Read before the erase below, which destroys the record that job points to.
    const bool construction = job != nullptr && job->value("op", 0) == int(Job::Build);
    jobsOf(player).erase(std::to_string(buildingId));
    // A cancelled construction takes its level 0 site with it, while a cancelled upgrade or
    // removal leaves the building at its present level. Nothing is paid back here.
    if (construction) {
        std::erase_if(player.buildings, [buildingId](const Building& x) { return x.id() == buildingId; });
        return;
    }
    b->updateTime = 0;
}

} // namespace buildings

RV_SANDBOX_RULES(building)
{
    rules.replyType<DceBaseModify, DseBaseModify>();
    rules.on<DceBaseModify>(BaseOp::Build, onBuild);
    rules.on<DceBaseModify>(BaseOp::BuildAtOnce, onBuild);
    rules.on<DceBaseModify>(BaseOp::FinishBuilding, onFinish);
    rules.on<DceBaseModify>(BaseOp::Upgrade, onUpgrade);
    rules.on<DceBaseModify>(BaseOp::UpgradeAtOnce, onUpgrade);
    rules.on<DceBaseModify>(BaseOp::Remove, onRemove);
    rules.on<DceBaseModify>(BaseOp::Move, onMove);
    rules.on<DceBaseModify>(BaseOp::UpgradeToLevel, onUpgradeToLevel);
    rules.on<DceBaseModify>(BaseOp::CollectProduction, onHarvest);
    rules.on<DceBaseModify>(BaseOp::OpenLand, onOpenLand);
    rules.on<DceBaseModify>(BaseOp::RefreshBuildings, onBuildingData);
    rules.everyTick([](TickContext& ctx) {
        bool changed = false;
        for (auto& [uid, player] : ctx.world().players) {
            // The call stands on the left of || so that it runs for every player; the other way
            // round, the first change would keep the remaining players' jobs from being finished
            // in this tick.
            changed = buildings::finishEndedJobs(player, ctx.now(), &ctx.tables()) || changed;
        }
        if (changed) {
            ctx.changed();
        }
    });
}

} // namespace sandbox
