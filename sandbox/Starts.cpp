#include "sandbox/Starts.h"
#include "sandbox/Terrain.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace sandbox {
namespace {

constexpr int32_t kRegion = 1;
constexpr int32_t kFullStamina = 100;
constexpr size_t kLongestName = 16;

struct PlacedBuilding {
    int32_t type;
    int32_t level;
    int32_t pos;
    /// How long the building has been producing when the city is made, so that a new city has a first harvest.
    int32_t producingSeconds = 0;
};

/// A new city's fields have produced for three hours, enough for the tutorial's first harvest.
constexpr int32_t kFirstHarvestSeconds = 3 * 3600;

struct StartPlan {
    int32_t level;
    int32_t vipScore;
    int32_t guideStep;
    std::array<int64_t, kResourceCount> resources; // wood, food, iron, silver, steel, gold
    std::vector<PlacedBuilding> buildings;
    std::vector<std::pair<int32_t, int32_t>> queues; // id, type
    std::vector<int32_t> openedPos;
    int troopKinds;           // first rows of "soldier" given to the player
    int32_t troopCount;       // of each
    int itemKinds;            // first rows of "items"
    int32_t itemCount;        // of each
    int equipmentKinds;       // first rows of "equipment"
    int32_t woundedCount = 0; // in the hospital, of each of the first `woundedKinds` kinds
    int woundedKinds = 0;
    int32_t fireSeconds = 0; // the city burns for this long after the start; 0 for not at all
    std::vector<std::pair<int32_t, int32_t>> extraItems; // id, count
    /// Units with a time limit added to the backpack: item id and how long each unit lasts, in seconds.
    std::vector<std::pair<int32_t, std::vector<int32_t>>> limitedItems;
};

/// The levy hall's cost item (the "forming" constants name it).
constexpr int32_t kLevyItem = 200701;
/// The first experience item of equipment, to feed a piece at the forge.
constexpr int32_t kEquipmentExperienceItem = 201001;

std::vector<int32_t> range(int32_t first, int32_t last)
{
    std::vector<int32_t> out;
    for (int32_t i = first; i <= last; ++i) {
        out.push_back(i);
    }
    return out;
}

StartPlan newPlan()
{
    using namespace BuildingType;
    StartPlan plan{};
    plan.level = 1;
    plan.guideStep = kFirstGuideStep;
    // Enough for the tutorial: a barracks, the keep's first upgrade and a full first batch of militia.
    plan.resources = {10000, 10000, 0, 0, 0, 200};
    plan.buildings = {
        {Main, 1, 0}, {Wall, 1, 1}, {Farm, 1, 100, kFirstHarvestSeconds}, {LumberYard, 1, 101, kFirstHarvestSeconds}};
    // The wall's traps have their queue; a building with a queue of its own opens it when it is built.
    plan.queues = {{QueueId::BaseBuild, QueueType::Building},
                   {QueueId::TypedBase + QueueType::Traps, QueueType::Traps}};
    plan.openedPos = range(0, 7);
    for (int32_t p : range(100, 103)) {
        plan.openedPos.push_back(p);
    }
    return plan;
}

StartPlan veteranPlan()
{
    using namespace BuildingType;
    StartPlan plan{};
    plan.level = 22;
    plan.vipScore = 5000;
    plan.guideStep = kGuideDone;
    plan.resources = {2'000'000, 2'000'000, 500'000, 200'000, 0, 10'000};
    plan.buildings = {{Main, 15, 0},         {Wall, 12, 1},         {College, 10, 2},      {Hospital, 8, 3},
                      {InfantryCamp, 10, 4}, {CavalryCamp, 10, 5},  {RifleCamp, 9, 6},     {ArtilleryCamp, 9, 7},
                      {Consulate, 8, 8},     {Watchtower, 6, 9},    {Depot, 6, 10},        {ParadeGround, 8, 11},
                      {Shrine, 5, 12},       {Forge, 5, 13},        {Farm, 12, 100},       {Farm, 12, 101},
                      {Farm, 11, 102},       {LumberYard, 12, 103}, {LumberYard, 11, 104}, {IronMine, 10, 105},
                      {IronMine, 9, 106},    {Mint, 8, 107},        {LevyHall, 1, 14},     {ChallengeHall, 1, 15}};
    plan.queues = {{QueueId::BaseBuild, QueueType::Building},
                   {QueueId::FirstExtraBuild, QueueType::Building},
                   {QueueId::TypedBase + QueueType::Infantry, QueueType::Infantry},
                   {QueueId::TypedBase + QueueType::Cavalry, QueueType::Cavalry},
                   {QueueId::TypedBase + QueueType::Rifles, QueueType::Rifles},
                   {QueueId::TypedBase + QueueType::Artillery, QueueType::Artillery},
                   {QueueId::TypedBase + QueueType::Traps, QueueType::Traps},
                   {QueueId::TypedBase + QueueType::Healing, QueueType::Healing},
                   {QueueId::TypedBase + QueueType::Research, QueueType::Research}};
    plan.openedPos = range(0, 17);
    for (int32_t p : range(100, 111)) {
        plan.openedPos.push_back(p);
    }
    plan.troopKinds = 8;
    plan.troopCount = 1500;
    plan.itemKinds = 12;
    plan.itemCount = 10;
    plan.equipmentKinds = 4;
    plan.extraItems = {{kLevyItem, 10}, {kEquipmentExperienceItem, 5}, {200511, 2}, {200601, 2}};
    // Two harvest boosts that run out in one and in three days, beside the two that last.
    plan.limitedItems = {{200511, {3 * 86400, 86400}}};
    return plan;
}

// A plain short account name becomes the player's name; anything else gives "Lord <uid>".
std::string nameFor(const std::string& openId, const std::string& uid)
{
    const bool plain = !openId.empty() && openId.size() <= kLongestName &&
                       std::all_of(openId.begin(), openId.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
    return plain ? openId : madeUpName(uid);
}

// First `count` rows of a table, as integer ids.
std::vector<int32_t> firstIds(const Tables& tables, std::string_view table, int count)
{
    std::vector<int32_t> ids;
    for (const TableRow* row : tables.rows(table)) {
        if (static_cast<int>(ids.size()) >= count) {
            break;
        }
        const long long id = Tables::integer(row, "id", 0);
        if (id > 0) {
            ids.push_back(static_cast<int32_t>(id));
        }
    }
    return ids;
}

} // namespace

std::optional<Start> parseStart(std::string_view text)
{
    if (text == "new") {
        return Start::New;
    }
    if (text == "veteran") {
        return Start::Veteran;
    }
    if (text == "battle") {
        return Start::Battle;
    }
    return std::nullopt;
}

const char* startName(Start start)
{
    switch (start) {
    case Start::New:
        return "new";
    case Start::Veteran:
        return "veteran";
    case Start::Battle:
        return "battle";
    }
    return "new";
}

int32_t experienceForLevel(const Tables& tables, int32_t level)
{
    constexpr long long kCurveBase = 100;
    // A level's row is keyed by the level, or by the player-level base plus the level.
    constexpr long long kPlayerLevelRowBase = 100100;
    const TableRow* row = tables.row("player_level", level);
    if (row == nullptr) {
        row = tables.row("player_level", kPlayerLevelRowBase + level);
    }
    const long long fromTable = Tables::integer(row, "exp", 0);
    if (fromTable > 0) {
        return static_cast<int32_t>(fromTable);
    }
    return static_cast<int32_t>(kCurveBase * level * level);
}

std::string madeUpName(const std::string& uid)
{
    return fmt::format("Lord {}", uid);
}

Player makePlayer(Start start, const std::string& uid, const std::string& openId, int64_t now, int64_t serial,
                  const Tables& tables, std::vector<std::string>* gaps)
{
    StartPlan plan = start == Start::New ? newPlan() : veteranPlan();
    if (start == Start::Battle) {
        // Back from a lost battle: wounded in the hospital, and the city still burning.
        plan.woundedCount = 120;
        plan.woundedKinds = 3;
        plan.fireSeconds = 2 * 3600;
    }
    const auto now32 = static_cast<int32_t>(now);

    Player p;
    p.uid = uid;
    p.openId = openId;
    p.name = nameFor(openId, uid);
    p.pic = 1;
    p.level = plan.level;
    p.levelUp = plan.level;
    p.exp = plan.level > 1 ? experienceForLevel(tables, plan.level) / 3 : 0;
    p.region = kRegion;
    p.registTime = now32;
    p.guideStep = plan.guideStep;
    p.vipScore = plan.vipScore;
    p.resources = plan.resources;
    p.stamina = kFullStamina;
    p.maxStamina = kFullStamina;
    p.lastStaminaTime = now32;
    p.openedPos = plan.openedPos;

    // Cities stand four tiles apart on rows of fifty around the middle of the map, where x + y is odd. A spot on
    // mountains or water moves a whole block of rows further south, where no other start's spot lies.
    constexpr int32_t kSpacing = 4;
    constexpr int32_t kPerRow = 50;
    constexpr int32_t kBlockRows = kPerRow * kSpacing;
    constexpr int32_t kTries = 5;
    const auto x = static_cast<int32_t>(kWorldWidth / 2 - kPerRow * kSpacing / 2 + (serial % kPerRow) * kSpacing);
    auto y = static_cast<int32_t>(kWorldHeight / 2 + 1 + (serial / kPerRow % kPerRow) * kSpacing);
    const Terrain& land = Terrain::forTables(tables.folder());
    for (int tries = 0; tries < kTries && land.cityBlockedAt(x, y); ++tries) {
        y += kBlockRows;
    }
    p.cityGrid = x + y * kWorldWidth;

    for (const PlacedBuilding& b : plan.buildings) {
        p.buildings.push_back({b.type, b.level, b.pos, 0, now32 - b.producingSeconds, 0});
        if (gaps != nullptr && tables.has("city_house") && tables.row("city_house", b.type + b.level) == nullptr) {
            gaps->push_back(
                fmt::format("no \"city_house\" row {} for the {} start", b.type + b.level, startName(start)));
        }
    }
    if (plan.fireSeconds > 0) {
        p.features["wall"] = {{"defenceTime", now32}, {"fireEnd", now32 + plan.fireSeconds}};
    }
    for (auto [id, type] : plan.queues) {
        Queue q;
        q.id = id;
        q.type = type;
        p.queues.push_back(q);
    }

    const auto need = [&](std::string_view table, int count) {
        std::vector<int32_t> ids = firstIds(tables, table, count);
        if (gaps != nullptr && static_cast<int>(ids.size()) < count) {
            gaps->push_back(fmt::format("the {} start wants {} rows of \"{}\" and found {}", startName(start), count,
                                        table, ids.size()));
        }
        return ids;
    };
    if (plan.troopKinds > 0) {
        constexpr long long kLastSoldierClass = 4;
        int wounded = 0;
        for (int32_t id : need("soldier", plan.troopKinds)) {
            Troop t;
            t.id = id;
            t.level = 1;
            t.free = plan.troopCount;
            // Only soldiers are wounded; traps are broken, not hurt.
            const TableRow* row = tables.row("soldier", id);
            const long long type = row ? Tables::integer(row, "type") : 0;
            if (wounded < plan.woundedKinds && type >= 1 && type <= kLastSoldierClass) {
                t.hurt = plan.woundedCount;
                ++wounded;
            }
            p.troops.push_back(t);
        }
    }
    if (plan.itemKinds > 0) {
        for (int32_t id : need("items", plan.itemKinds)) {
            p.bag.push_back({id, plan.itemCount});
        }
    }
    for (auto [id, count] : plan.extraItems) {
        if (tables.row("items", id) == nullptr) {
            continue;
        }
        const auto held = std::find_if(p.bag.begin(), p.bag.end(), [id = id](const BagItem& b) { return b.id == id; });
        if (held == p.bag.end()) {
            p.bag.push_back({id, count});
        }
    }
    for (const auto& [id, lasting] : plan.limitedItems) {
        auto held = std::find_if(p.bag.begin(), p.bag.end(), [id = id](const BagItem& b) { return b.id == id; });
        if (tables.row("items", id) == nullptr || held == p.bag.end()) {
            continue;
        }
        for (int32_t seconds : lasting) {
            held->timeList.push_back(now32 + seconds);
            ++held->count;
        }
    }
    if (plan.equipmentKinds > 0) {
        int32_t serialId = 1;
        for (int32_t type : need("equipment", plan.equipmentKinds)) {
            Equipment e;
            e.id = serialId++;
            e.type = type;
            e.level = 1;
            p.equipment.push_back(e);
        }
    }
    return p;
}

} // namespace sandbox
