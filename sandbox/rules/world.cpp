// The world map: a seeded ring of mines and monsters around the players' cities, a few neighbours' cities, and the
// marches that travel, gather, fight and return on the clock. Every world operation (1061) is answered by 559 with
// its own type; a dispatch is followed by the march push (560 type 1), a march that arrives by its win or loss
// (5, 6), a gatherer that is full by its way home (1), and a march on a player's city by the target's watchtower
// report (31). The troop resync (1055) answers with the army and the resources.
//
// State: World::features["world"] holds the points not owned by players and every march; a player's favourites
// live under the player's "worldFavourites".

#include "sandbox/Rules.h"
#include "sandbox/Starts.h"
#include "sandbox/Terrain.h"
#include "sandbox/rules/Alliances.h"
#include "sandbox/rules/CityWall.h"
#include "sandbox/rules/MailBox.h"
#include "sandbox/rules/PlayerPushes.h"
#include "sandbox/rules/WorldWar.h"

#include "DceAllianceOpt.pb.h"
#include "DceSynUserData.pb.h"
#include "DceWorldOpt.pb.h"
#include "DceWorldPush.pb.h"
#include "DseAllianceOpt.pb.h"
#include "DseInit.pb.h"
#include "DseSynUserData.pb.h"
#include "DseUserData.pb.h"
#include "DseWorldOpt.pb.h"
#include "DseWorldPush.pb.h"
#include "RequestOperations.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sandbox {
namespace {

/// Refusal codes of the world operations; the client shows the text of the code.
namespace WorldRefusal {
constexpr int32_t NoSuchTarget = 1601;    // nothing to gather, fight or scout there
constexpr int32_t NoTroops = 1602;        // no soldiers sent, or more than the city has free
constexpr int32_t NoSuchMarch = 1603;     // no march of the player with that id, or one that cannot turn back
constexpr int32_t TileTaken = 1604;       // the place to move to is not free
constexpr int32_t NothingFound = 1605;    // no target of that kind and level nearby
constexpr int32_t NoCrossMove = 1606;     // this server moves no city to another kingdom
constexpr int32_t NoSilver = 1607;        // too little silver for the scouts
constexpr int32_t NoSuchItem = 1608;      // the march item is neither held nor sold
constexpr int32_t NoGold = 1609;          // too little gold for the march item
constexpr int32_t NoStamina = 1610;       // too little stamina to attack a monster
constexpr int32_t NotAnAlly = 1611;       // a trade goes only to another member of the player's alliance
constexpr int32_t TradeTooFar = 1612;     // the ally's city is beyond the reach of member marches
constexpr int32_t TradeTooHeavy = 1613;   // more than the market's trade march carries, or nothing at all
constexpr int32_t NoResources = 1614;     // more of a resource than the city holds
constexpr int32_t NoRallyAlliance = 1615; // rallies are for members of an alliance with a war hall
constexpr int32_t NoSuchRally = 1616;     // no rally of the player's alliance gathers with that id
constexpr int32_t RallyFull = 1617;       // the rally has no room for another team or that many soldiers
constexpr int32_t InRallyAlready = 1618;  // the player leads a rally already, or has troops in this one
constexpr int32_t WallCoolingDown = 2211; // the wall was repaired too recently
constexpr int32_t WallWhole = 2212;       // the wall stands at its full defence
constexpr int32_t NotBurning = 2213;      // there is no fire to put out
constexpr int32_t NoGoldForFire = 2214;   // too little gold to put the fire out
} // namespace WorldRefusal

/// World tile kinds of the wire.
enum PointType : int32_t {
    kBlank = 0,
    kCity = 1,
    kMine = 3,
    kMonster = 5,
    kThrone = 8,
    kSmallFortress = 11,
};

/// World push kinds.
enum PushType : int32_t {
    kPushMarch = 1,
    kPushSpeedUp = 2,
    kPushRecall = 3,
    kPushWin = 5,
    kPushLose = 6,
    kPushRallySpeedUp = 22,
    kPushWatchtower = 31,
    kPushCityMoved = 41,
};

/// The relation of a march to the player it is shown to ("matchGroup").
constexpr int32_t kOwnMarch = 0;
constexpr int32_t kForeignMarch = 1;

/// A march speed-up item takes this share (in percent) off the time the march has left.
constexpr int32_t kSpeedUpPercent = 50;
/// The recall item, bought with gold when the recall asks for it without naming one.
constexpr int32_t kRecallItem = 200004;

/// The seeded ring: points on even x + y, cities on odd, within this many tiles of the first city.
constexpr int32_t kSeedRadius = 24;
constexpr int32_t kSeedStep = 6;
/// An area reply holds what lies within this many tiles of the asked centre.
constexpr int32_t kAreaRadius = 16;
/// Mines: amount, and units gathered per second, per level.
constexpr int32_t kMineAmountPerLevel = 6000;
constexpr int32_t kGatherPerSecondPerLevel = 20;
constexpr int32_t kGatherSpeedScale = 100000;
/// Monsters: lives, and the "rebel" row of each level (its power decides the fight).
constexpr int32_t kMonsterLives = 5;
constexpr int32_t kFirstRebel = 710000;
/// The quick search's target types: monsters, and the mine kind (wood 0, food 1, iron 2) of each other type.
constexpr int32_t kSearchMonster = 4;
constexpr std::pair<int32_t, int32_t> kSearchMineKinds[] = {{1, 2}, {2, 1}, {3, 0}};
/// Scouting costs this much silver a tile.
constexpr int32_t kScoutSilverPerTile = 50;
/// The relocation item that a relocation by item pays with, when the player holds it.
constexpr int32_t kRelocationItem = 200002;
constexpr int32_t kFullDefence = 1000;
constexpr int32_t kReinforceMarch = 64;
constexpr int32_t kRallyFight = 1;
/// The building a rally's leader needs.
constexpr int32_t kWarHall = 407000;
/// The neighbours' marches on a player's city that has a watchtower: the first a while after the player is first
/// seen, then one at a time with a pause between them.
constexpr int32_t kFirstNeighbourDelay = 120;
constexpr int32_t kNeighbourPause = 180;
constexpr int32_t kNeighbourMarchSeconds = 360;
constexpr int32_t kRallyGatherSeconds = 180;
constexpr int32_t kRallyMarchSeconds = 240;
/// How long a neighbour's reinforcement stays in the city it reached.
constexpr int32_t kStationSeconds = 600;
/// Their kinds, in turn: an attack, scouts, a transport, a rally and a reinforcement.
constexpr int32_t kNeighbourKinds[] = {1, 2, 4, 8, 64};
constexpr double kPercentFactor = 0.01;
constexpr int32_t kFirstMarchId = 1001;
constexpr int kCityPlaceTries = 20;

struct Point {
    int32_t index = 0;
    int32_t type = kBlank;
    int32_t kind = 0; // a mine's resource; a monster's "rebel" row
    int32_t level = 1;
    int32_t amount = 0; // a mine's units left, a monster's lives
    std::string owner;  // a neighbour city's name
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Point, index, type, kind, level, amount, owner)

struct Troops {
    int32_t id = 0;
    int32_t count = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Troops, id, count)

/// A member of a neighbour's rally, with the soldiers it brought.
struct RallyMember {
    std::string name;
    int32_t level = 1;
    int32_t pic = 0;
    std::vector<Troops> army;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RallyMember, name, level, pic, army)

struct March {
    int32_t id = 0;
    std::string uid;
    int32_t from = 0;
    int32_t to = 0;
    int32_t type = 0;
    int32_t targetType = 0;
    int32_t state = 0; // 0 outbound, 1 at the target, 2 returning
    int32_t start = 0;
    int32_t end = 0;
    std::vector<Troops> army;
    int32_t load = 0;      // a gatherer's whole load
    int32_t speed = 0;     // units a second
    int32_t gathered = 0;  // what it carries home
    int32_t resource = 0;  // of what kind
    std::string targetUid; // the player whose city it marches on
    bool ignored = false;  // the target ignores it
    /// A neighbour's march: the neighbour city's lord, who has no account.
    std::string neighbour;
    int32_t neighbourLevel = 1;
    int32_t neighbourPic = 0;
    std::vector<int32_t> trade;     // what a transport carries, by resource
    std::vector<RallyMember> rally; // who joined a neighbour's rally
    int32_t rallyFormed = 0;        // when its rally began to gather
    /// A player's march of an alliance's rally: the id of the rally (its leader's march). Such a march follows its
    /// rally: the leader's waits at home (state 1) until the gathering ends, a member's comes to the leader's city
    /// and waits there, then all march on the target together.
    int32_t team = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(March, id, uid, from, to, type, targetType, state, start, end, army,
                                                load, speed, gathered, resource, targetUid, ignored, neighbour,
                                                neighbourLevel, neighbourPic, trade, rally, rallyFormed, team)

struct WorldState {
    bool seeded = false;
    /// The throne and the small fortresses stand near the first city (added to older saves too).
    bool landmarks = false;
    std::vector<Point> points;
    std::vector<March> marches;
    /// Ids 1 to 3 stand for marches the client makes up itself; the server's count on from here.
    int32_t nextMarch = kFirstMarchId;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WorldState, seeded, landmarks, points, marches, nextMarch)

struct Favourite {
    int32_t grid = 0;
    int32_t type = 0;
    std::string name;
    int32_t region = 0;
    int32_t time = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Favourite, grid, type, name, region, time)

constexpr const char* kNeighbours[] = {"Harwick", "Osric", "Ysolde"};
/// The alliance tag and portrait of each neighbour, in the order above.
constexpr const char* kNeighbourTags[] = {"GV", "EC", "SO"};
constexpr int32_t kNeighbourPics[] = {44, 41, 24};
/// The neighbours' own rally members.
constexpr std::pair<const char*, int32_t> kRallyMembers[] = {{"Brannoc", 15}, {"Maelis", 11}};

int32_t xOf(int32_t index)
{
    return index % kWorldWidth;
}
int32_t yOf(int32_t index)
{
    return index / kWorldWidth;
}
int32_t indexOf(int32_t x, int32_t y)
{
    return x + y * kWorldWidth;
}
bool onMap(int32_t x, int32_t y)
{
    // Nothing stands in the last row or column.
    return x > 0 && y > 0 && x < kWorldWidth - 1 && y < kWorldHeight - 1;
}
double distance(int32_t a, int32_t b)
{
    return std::hypot(static_cast<double>(xOf(a) - xOf(b)), static_cast<double>(yOf(a) - yOf(b)));
}

/// The positions a point covers besides its own: the throne's sixteen tiles, a small fortress's four, a city's four.
std::vector<int32_t> footprintOf(int32_t type, int32_t index)
{
    static const std::pair<int32_t, int32_t> kThronePieces[] = {{0, 3},  {-1, 2},  {-2, 1}, {-3, 0}, {1, 2},  {0, 1},
                                                                {-1, 0}, {-2, -1}, {2, 1},  {1, 0},  {0, -1}, {-1, -2},
                                                                {3, 0},  {2, -1},  {1, -2}, {0, -3}};
    static const std::pair<int32_t, int32_t> kFourTiles[] = {{0, -1}, {1, 0}, {-1, 0}, {0, 1}};
    std::vector<int32_t> covered{index};
    const auto add = [&](const auto& offsets) {
        for (const auto& [dx, dy] : offsets) {
            covered.push_back(indexOf(xOf(index) + dx, yOf(index) + dy));
        }
    };
    if (type == kThrone) {
        add(kThronePieces);
    } else if (type == kSmallFortress || type == kCity) {
        add(kFourTiles);
    }
    return covered;
}

/// Where the throne and the small fortresses stand from the first city: the throne just above it, a fortress below
/// it on either side, so that a player entering the world sees them. Each stands on a corner, as cities do.
struct Landmark {
    int32_t type;
    int32_t dx;
    int32_t dy;
};
constexpr Landmark kLandmarks[] = {{kThrone, 1, -9}, {kSmallFortress, -2, 4}, {kSmallFortress, 2, 4}};
/// The "special_city" row of the small fortresses.
constexpr int32_t kSmallFortressRow = 9700;

/// Places the throne and the small fortresses, taking away the seeded points under them.
void placeLandmarks(WorldState& state, int32_t centre)
{
    state.landmarks = true;
    std::vector<Point> landmarks;
    std::vector<int32_t> covered;
    for (const Landmark& mark : kLandmarks) {
        const int32_t x = xOf(centre) + mark.dx;
        const int32_t y = yOf(centre) + mark.dy;
        if (!onMap(x - 3, y - 3) || !onMap(x + 3, y + 3)) {
            continue;
        }
        Point point;
        point.type = mark.type;
        point.index = indexOf(x, y);
        point.kind = mark.type == kSmallFortress ? kSmallFortressRow : 0;
        const std::vector<int32_t> under = footprintOf(mark.type, point.index);
        covered.insert(covered.end(), under.begin(), under.end());
        landmarks.push_back(point);
    }
    std::erase_if(state.points, [&covered](const Point& p) {
        return std::find(covered.begin(), covered.end(), p.index) != covered.end();
    });
    state.points.insert(state.points.end(), landmarks.begin(), landmarks.end());
}

/// The state, seeded around the first city the first time it is asked for.
WorldState load(ServerAccess& ctx, int32_t centre)
{
    nlohmann::json& held = ctx.world().features["world"];
    WorldState state = held.is_null() ? WorldState{} : held.get<WorldState>();
    if (state.seeded) {
        if (!state.landmarks) {
            placeLandmarks(state, centre);
        }
        return state;
    }
    state.seeded = true;
    const Terrain& land = Terrain::forTables(ctx.tables().folder());
    const int32_t cx = xOf(centre);
    const int32_t cy = yOf(centre);
    int serial = 0;
    for (int32_t dy = -kSeedRadius; dy <= kSeedRadius; dy += kSeedStep) {
        for (int32_t dx = -kSeedRadius; dx <= kSeedRadius; dx += kSeedStep) {
            int32_t x = cx + dx;
            int32_t y = cy + dy + 1;
            if ((x + y) % 2 != 0) {
                ++x; // mines and monsters stand on even x + y
            }
            if (!onMap(x, y)) {
                continue;
            }
            Point point;
            point.index = indexOf(x, y);
            point.level = 1 + serial % 2;
            if (serial % 3 == 2) {
                point.type = kMonster;
                point.kind = kFirstRebel + point.level;
                point.amount = kMonsterLives;
            } else {
                point.type = kMine;
                point.kind = serial % 4; // wood, food, iron, silver
                point.amount = kMineAmountPerLevel * point.level;
            }
            state.points.push_back(point);
            ++serial;
        }
    }
    int n = 0;
    for (const char* name : kNeighbours) {
        Point city;
        city.type = kCity;
        city.owner = name;
        city.level = 8 + 3 * n;
        city.index = indexOf(cx + 9 + 2 * n, cy + 10 + 3 * n);
        if ((xOf(city.index) + yOf(city.index)) % 2 == 0) {
            city.index += 1; // cities stand on odd x + y
        }
        // Not on mountains or water: a step right at a time, keeping x + y odd.
        for (int tries = 0; tries < kCityPlaceTries && land.cityBlockedAt(xOf(city.index), yOf(city.index)); ++tries) {
            city.index += 2;
        }
        state.points.push_back(city);
        ++n;
    }
    placeLandmarks(state, centre);
    return state;
}

void save(ServerAccess& ctx, const WorldState& state)
{
    ctx.world().features["world"] = state;
    ctx.changed();
}

/// The point whose tiles include the position (the throne's, a fortress's or the point's own), or null.
const Point* coveredBy(const WorldState& state, int32_t index)
{
    for (const Point& p : state.points) {
        if (p.index == index) {
            return &p;
        }
        if (p.type == kThrone || p.type == kSmallFortress) {
            const std::vector<int32_t> tiles = footprintOf(p.type, p.index);
            if (std::find(tiles.begin(), tiles.end(), index) != tiles.end()) {
                return &p;
            }
        }
    }
    return nullptr;
}

Point* pointAt(WorldState& state, int32_t index)
{
    const auto found =
        std::find_if(state.points.begin(), state.points.end(), [index](const Point& p) { return p.index == index; });
    return found == state.points.end() ? nullptr : &*found;
}

/// The player whose city covers a position (its point or the tile below, as the client aims at either).
Player* cityOwnerAt(World& world, int32_t index)
{
    for (auto& [uid, player] : world.players) {
        if (player.cityGrid == index || player.cityGrid + kWorldWidth == index) {
            return &player;
        }
    }
    return nullptr;
}

/// March seconds of a leg: the client's rule, without the player's bonuses.
int32_t legSeconds(const ServerAccess& ctx, int32_t from, int32_t to)
{
    const double perTile = ctx.constants().number("world_march", 1) * kPercentFactor;
    return std::max(1, static_cast<int32_t>(std::ceil(distance(from, to) * perTile)));
}

/// Seconds and silver of scouting a target, as the scout window shows them.
int32_t scoutSeconds(const ServerAccess& ctx, int32_t from, int32_t to)
{
    return std::max(1, static_cast<int32_t>(std::ceil(ctx.constants().number("world_scout", 1) *
                                                      ctx.constants().number("world_scout", 2) * distance(from, to) *
                                                      kPercentFactor)));
}

int32_t scoutCost(int32_t from, int32_t to)
{
    return static_cast<int32_t>(std::ceil(distance(from, to))) * kScoutSilverPerTile;
}

int32_t soldierValue(const ServerAccess& ctx, int32_t soldier, const char* column)
{
    return static_cast<int32_t>(Tables::integer(ctx.tables().row("soldier", soldier), column));
}

int64_t armyPower(const ServerAccess& ctx, const std::vector<Troops>& army)
{
    int64_t power = 0;
    for (const Troops& t : army) {
        power += int64_t{t.count} * std::max(1, soldierValue(ctx, t.id, "power"));
    }
    return power;
}

int64_t cityPower(const ServerAccess& ctx, const Player& player)
{
    int64_t power = 0;
    for (const Troop& t : player.troops) {
        power += int64_t{t.free} * std::max(1, soldierValue(ctx, t.id, "power"));
    }
    return power;
}

Troop* troopOf(Player& player, int32_t id)
{
    for (Troop& t : player.troops) {
        if (t.id == id) {
            return &t;
        }
    }
    return nullptr;
}

void fillUser(const Player& player, ExLiteUser& user)
{
    user.set_userid(player.uid);
    user.set_nickname(player.name);
    user.set_pic(player.pic);
    user.set_level(player.level);
}

/// Mines and monsters of the seeded ring stay: each reply tells them to last this long from now.
constexpr int32_t kPointLifetime = 24 * 3600;
constexpr int32_t kThroneWarDelay = 3 * 24 * 3600;
constexpr int32_t kFortressOpen = 1;

void fillPoint(const Point& point, int32_t now, ExWorldPoint& out)
{
    out.set_gridid(point.index);
    out.set_pttype(point.type);
    switch (point.type) {
    case kMine: {
        ExWPResMine& mine = *out.mutable_res();
        mine.set_restype(point.kind);
        mine.set_level(point.level);
        mine.set_initvalue(kMineAmountPerLevel * point.level);
        mine.set_costvalue(kMineAmountPerLevel * point.level - point.amount);
        mine.set_finishtm(now + kPointLifetime);
        break;
    }
    case kMonster:
        out.mutable_monster()->set_monsterid(point.kind);
        out.mutable_monster()->set_level(point.level);
        out.mutable_monster()->set_lifecnt(point.amount);
        out.mutable_monster()->set_maxlifecnt(kMonsterLives);
        out.mutable_monster()->set_finishtm(now + kPointLifetime);
        break;
    case kCity:
        out.mutable_user()->set_nickname(point.owner);
        out.mutable_user()->set_userid("npc-" + point.owner);
        out.mutable_city()->set_citylv(point.level);
        break;
    case kThrone:
        // No king yet, and the first war for the throne lies days ahead.
        out.mutable_throne()->set_isfighting(false);
        out.mutable_throne()->set_nextbtltm(now + kThroneWarDelay);
        break;
    case kSmallFortress:
        out.mutable_npcsmall()->set_id(point.kind);
        out.mutable_npcsmall()->set_state(kFortressOpen);
        out.mutable_npcsmall()->set_alnid(0);
        out.mutable_npcsmall()->set_time(now);
        out.mutable_npcsmall()->set_npctime(now + kThroneWarDelay);
        break;
    default:
        break;
    }
}

/// The player's alliance on a city point, as the alliance rules keep their members.
void fillAlliance(const World& world, const std::string& uid, ExWorldPoint& out)
{
    const auto held = world.features.find("alliance");
    if (held == world.features.end() || !held->second.is_object()) {
        return;
    }
    const alliances::State state = held->second.get<alliances::State>();
    for (const auto& [id, alliance] : state.alliances) {
        if (alliance.members.contains(uid)) {
            ExAllianceLite& aln = *out.mutable_aln();
            aln.set_id(alliance.id);
            aln.set_name(alliance.name);
            aln.set_abbrname(alliance.abbr);
            aln.set_icon(alliance.icon);
            return;
        }
    }
}

void fillCity(const Player& player, ExWorldPoint& out)
{
    out.set_gridid(player.cityGrid);
    out.set_pttype(kCity);
    fillUser(player, *out.mutable_user());
    int32_t level = 1;
    for (const Building& b : player.buildings) {
        if (b.type == BuildingType::Main) {
            level = b.level;
        }
    }
    out.mutable_city()->set_citylv(level);
    out.mutable_city()->set_citydefvalue(kFullDefence);
}

/// The march as the player `viewer` sees it.
/// The index of a neighbour in the lists above, by name; 0 for one not listed.
size_t neighbourIndex(const std::string& name)
{
    for (size_t i = 0; i < std::size(kNeighbours); ++i) {
        if (name == kNeighbours[i]) {
            return i;
        }
    }
    return 0;
}

void fillNeighbour(const March& march, ExWorldMarch& out)
{
    ExLiteUser& user = *out.mutable_user();
    user.set_userid("neighbour-" + march.neighbour);
    user.set_nickname(march.neighbour);
    user.set_pic(march.neighbourPic);
    user.set_level(march.neighbourLevel);
    out.mutable_aln()->set_abbrname(kNeighbourTags[neighbourIndex(march.neighbour)]);
}

/// The most teams a rally holds, its leader's among them: "world_rally" k6.
int32_t rallyTeams(const ServerAccess& ctx)
{
    constexpr int32_t kDefaultTeams = 4;
    const auto teams = static_cast<int32_t>(ctx.constants().number("world_rally", 6));
    return teams > 0 ? teams : kDefaultTeams;
}

void fillMarch(ServerAccess& ctx, const March& march, const std::string& viewer, ExWorldMarch& out)
{
    out.set_id(march.id);
    out.set_fromgridid(march.from);
    out.set_targridid(march.to);
    out.set_marchtype(march.type);
    out.set_tartype(march.targetType);
    out.set_marchstate(march.state);
    out.set_starttm(march.start);
    out.set_finishtm(march.end);
    out.set_marchneedtm(march.end - march.start);
    out.set_matchgroup(march.uid == viewer ? kOwnMarch : kForeignMarch);
    if (const Player* owner = ctx.world().player(march.uid)) {
        fillUser(*owner, *out.mutable_user());
    } else if (!march.neighbour.empty()) {
        fillNeighbour(march, out);
    }
    if (!march.trade.empty()) {
        for (const int32_t amount : march.trade) {
            out.mutable_traderes()->add_res(amount);
        }
    }
    if (march.rallyFormed > 0) {
        out.set_teamcreatetm(march.rallyFormed);
    }
    if (march.team != 0) {
        out.set_teamid(march.team);
        if (march.team == march.id) {
            out.set_maxassembgroup(rallyTeams(ctx));
            out.set_maxsoldiers(alliances::kRallySoldiers);
        }
    }
    for (const Troops& t : march.army) {
        ExMarchArmy& army = *out.add_army();
        army.set_armyid(t.id);
        army.set_count(t.count);
    }
    ExWorldPoint& target = *out.mutable_tarpt();
    target.set_gridid(march.to);
    target.set_pttype(march.targetType);
    if (march.type == MarchType::Gather) {
        ExWPResMine& mine = *target.mutable_res();
        mine.set_restype(march.resource);
        mine.set_maxget(march.load);
        mine.set_speed(march.speed * kGatherSpeedScale);
        mine.set_startcollecttm(march.state == 0 ? 0 : march.start);
        mine.set_initvalue(march.load);
        mine.set_costvalue(march.gathered);
    }
    if (const Player* defender = march.targetUid.empty() ? nullptr : ctx.world().player(march.targetUid)) {
        fillUser(*defender, *target.mutable_user());
    }
}

void pushMarch(ServerAccess& ctx, const March& march, int32_t type, const std::string& to,
               const ExFightResult* fight = nullptr, bool withStamina = false)
{
    DseWorldPush push;
    push.set_type(type);
    fillMarch(ctx, march, to, *push.add_march());
    if (fight) {
        *push.mutable_fightrst() = *fight;
    }
    if (const Player* owner = withStamina ? ctx.world().player(to) : nullptr) {
        ExEnergy& energy = *push.mutable_energy();
        energy.set_energy(owner->stamina);
        energy.set_maxenergy(owner->maxStamina);
        energy.set_lastenergytime(owner->lastStaminaTime);
    }
    ctx.pushTo(to, push);
}

/// The watchtower report of a march on a player's city; an arrival of 0 ends it.
void pushWatchtower(ServerAccess& ctx, const March& march, bool ends)
{
    if (march.targetUid.empty()) {
        return;
    }
    DseWorldPush push;
    push.set_type(kPushWatchtower);
    ExWatchtower& entry = *push.add_tower();
    entry.set_marchid(march.id);
    entry.set_arrivaltime(ends ? 0 : march.end);
    if (march.ignored) {
        entry.set_state(1);
    }
    fillMarch(ctx, march, march.targetUid, *entry.mutable_march());
    if (!march.rally.empty()) {
        // The rally's leader first, then each member with the soldiers it brought.
        ExAlnFightInfo& fight = *entry.mutable_fight();
        fight.set_alnfighttype(kRallyFight);
        fight.mutable_atkaln()->set_abbrname(kNeighbourTags[neighbourIndex(march.neighbour)]);
        ExLiteUser& leader = *fight.add_atkuser();
        leader.set_nickname(march.neighbour);
        leader.set_level(march.neighbourLevel);
        leader.set_pic(march.neighbourPic);
        for (const RallyMember& member : march.rally) {
            ExLiteUser& user = *fight.add_atkuser();
            user.set_nickname(member.name);
            user.set_level(member.level);
            user.set_pic(member.pic);
            ExWorldMarch4Aln& joined = *fight.add_atkmarch();
            joined.set_marchtype(MarchType::JoinRally);
            for (const Troops& t : member.army) {
                ExMarchArmy& army = *joined.add_army();
                army.set_armyid(t.id);
                army.set_count(t.count);
            }
        }
    }
    ctx.pushTo(march.targetUid, push);
}

/// The march turns home: from its target, or, recalled on its way there, for as long as it went.
void turnHome(ServerAccess& ctx, March& march, int32_t now)
{
    const int32_t home = march.from;
    const bool underWay = march.state == 0 && now < march.end;
    const int32_t back = underWay ? std::max(1, now - march.start) : legSeconds(ctx, march.to, home);
    march.from = march.to;
    march.to = home;
    march.state = 2;
    march.start = now;
    march.end = now + back;
}

/// A line of a battle report: every one of them still standing, since fights here cost no troops.
ExFightArmy standingLine(int32_t id, int32_t count)
{
    ExFightArmy line;
    line.set_armyid(id);
    line.set_totalcnt(count);
    line.set_leftcnt(count);
    return line;
}

/// Rows of the "soldier" table above this type are traps.
constexpr int32_t kLastSoldierType = 100;
/// The fight type of a battle at a player's city, whose defender fights with traps and the turret.
constexpr int32_t kCityFight = 2;

/// A player's city as its defender fights: the free soldiers, the traps and the turret.
mail::ReportFighter cityDefender(const ServerAccess& ctx, const Player& p)
{
    mail::ReportFighter f;
    f.uid = p.uid;
    f.name = p.name;
    f.pic = p.pic;
    f.level = p.level;
    f.pos = p.cityGrid;
    for (const Troop& t : p.troops) {
        if (t.free <= 0) {
            continue;
        }
        const bool trap = soldierValue(ctx, t.id, "type") > kLastSoldierType;
        (trap ? f.traps : f.army).push_back(standingLine(t.id, t.free));
    }
    ExFightArmy turret;
    turret.set_leftcnt(1);
    f.turret = turret;
    return f;
}

mail::ReportFighter marchFighter(const Player& p, int32_t pos, const std::vector<Troops>& army)
{
    mail::ReportFighter f;
    f.uid = p.uid;
    f.name = p.name;
    f.pic = p.pic;
    f.level = p.level;
    f.pos = pos;
    for (const Troops& t : army) {
        f.army.push_back(standingLine(t.id, t.count));
    }
    return f;
}

/// The alliance of a player, as a battle report names it; empty for none.
ExAllianceLite allianceLiteOf(ServerAccess& ctx, const std::string& uid)
{
    ExAllianceLite lite;
    alliances::Alliances all(ctx);
    if (const alliances::Alliance* a = all.of(uid)) {
        lite.set_id(a->id);
        lite.set_name(a->name);
        lite.set_abbrname(a->abbr);
        lite.set_icon(a->icon);
    }
    return lite;
}

/// The reinforcements that stand in a player's city: each joins its defence.
void addStationedHelpers(ServerAccess& ctx, const WorldState& state, const std::string& uid,
                         std::vector<mail::ReportFighter>& side)
{
    for (const March& m : state.marches) {
        if (m.type != kReinforceMarch || m.state != 1 || m.targetUid != uid) {
            continue;
        }
        mail::ReportFighter f;
        if (const Player* owner = m.neighbour.empty() ? ctx.world().player(m.uid) : nullptr) {
            f = marchFighter(*owner, m.from, m.army);
        } else {
            f.name = m.neighbour;
            f.level = m.neighbourLevel;
            f.pic = m.neighbourPic;
            f.pos = m.from;
            for (const Troops& t : m.army) {
                f.army.push_back(standingLine(t.id, t.count));
            }
        }
        side.push_back(std::move(f));
    }
}

/// The rally of an alliance with that id, or none.
alliances::Rally* rallyOf(alliances::Alliance& a, int32_t id)
{
    const auto found =
        std::find_if(a.rallies.begin(), a.rallies.end(), [id](const alliances::Rally& r) { return r.id == id; });
    return found == a.rallies.end() ? nullptr : &*found;
}

/// A rally's march goes home: the leader's troops, still at home while the rally gathers, at once; any other from
/// where it is.
void leaveRally(ServerAccess& ctx, March& march, int32_t now)
{
    if (march.team == march.id) {
        pushWatchtower(ctx, march, true);
    }
    if (march.team == march.id && march.state == 1) {
        march.to = march.from;
        march.state = 2;
        march.start = now;
        march.end = now + 1;
    } else {
        turnHome(ctx, march, now);
    }
    pushMarch(ctx, march, kPushRecall, march.uid);
}

/// Tells the alliance that a march of its rally arrives at another time.
void pushRallySpeedUp(ServerAccess& ctx, const alliances::Alliance& a, const March& march)
{
    for (const auto& [uid, rank] : a.members) {
        if (ctx.world().player(uid) != nullptr) {
            DseWorldPush push;
            push.set_type(kPushRallySpeedUp);
            fillMarch(ctx, march, uid, *push.add_march());
            ctx.pushTo(uid, push);
        }
    }
}

/// A member's march reached the rally's gathering point in time: it waits there for the rally to set out. One that
/// comes too late, or finds the rally gone, turns home.
void reachRally(ServerAccess& ctx, March& march, int32_t now)
{
    alliances::Alliances all(ctx);
    alliances::Alliance* a = all.of(march.uid);
    alliances::Rally* rally = a ? rallyOf(*a, march.team) : nullptr;
    const auto entry = rally ? std::find_if(rally->marches.begin(), rally->marches.end(),
                                            [&](const alliances::RallyMarch& m) { return m.id == march.id; })
                             : std::vector<alliances::RallyMarch>::iterator();
    if (!rally || entry == rally->marches.end() || rally->departed || march.end > rally->waitTime) {
        if (rally && entry != rally->marches.end()) {
            rally->marches.erase(entry);
        }
        march.team = 0;
        turnHome(ctx, march, now);
        pushMarch(ctx, march, kPushRecall, march.uid);
        return;
    }
    entry->state = 1;
    entry->arrival = march.end;
    march.state = 1;
    march.start = rally->waitTime;
    march.end = rally->waitTime;
    march.rallyFormed = rally->createTime;
    pushMarch(ctx, march, kPushMarch, march.uid);
}

/// A march arrived at its target: it gathers, or fights and turns home.
void arrive(ServerAccess& ctx, WorldState& state, March& march, int32_t now)
{
    Player* owner = ctx.world().player(march.uid);
    Point* point = pointAt(state, march.to);
    ExFightResult fight;
    if (march.type == MarchType::Gather && point && point->type == kMine && point->amount > 0) {
        int64_t capacity = 0;
        for (const Troops& t : march.army) {
            capacity += int64_t{t.count} * std::max(1, soldierValue(ctx, t.id, "load"));
        }
        march.load = static_cast<int32_t>(std::min<int64_t>(capacity, point->amount));
        march.speed = kGatherPerSecondPerLevel * point->level;
        march.resource = point->kind;
        march.state = 1;
        march.start = now;
        march.end = now + std::max(1, march.load / std::max(1, march.speed));
        if (owner) {
            pushMarch(ctx, march, kPushWin, march.uid, &fight);
        }
        return;
    }
    if (march.type == MarchType::Scout) {
        // Scouts look and turn home; nobody fights them.
        turnHome(ctx, march, now);
        if (owner) {
            pushMarch(ctx, march, kPushWin, march.uid, &fight);
        }
        return;
    }
    if (march.type == MarchType::Trade) {
        // The goods, already taxed, join the ally's stores; the empty carts turn home.
        if (Player* ally = ctx.world().player(march.targetUid)) {
            for (size_t kind = 0; kind < march.trade.size() && kind < ally->resources.size(); ++kind) {
                ally->resources.at(kind) += march.trade.at(kind);
            }
        }
        march.trade.clear();
        pushWatchtower(ctx, march, true);
        turnHome(ctx, march, now);
        if (owner) {
            pushMarch(ctx, march, kPushMarch, march.uid);
        }
        return;
    }
    if (march.type == MarchType::JoinRally && march.team != 0) {
        reachRally(ctx, march, now);
        return;
    }
    if (march.type == kReinforceMarch && !march.targetUid.empty()) {
        // Reinforcements stay in the city they reached until they are sent home or their time is up.
        pushWatchtower(ctx, march, true);
        march.state = 1;
        march.start = now;
        march.end = now + kStationSeconds;
        if (owner) {
            pushMarch(ctx, march, kPushMarch, march.uid);
        }
        return;
    }
    bool won = false;
    if (point && point->type == kMonster) {
        const int64_t strength =
            Tables::integer(ctx.tables().row("rebel", point->kind), "power", int64_t{1000} * point->level);
        won = armyPower(ctx, march.army) > strength;
        fight.set_hasbattle(true);
        fight.mutable_monrst()->set_monsterid(point->kind);
        if (won) {
            point->amount = std::max(0, point->amount - 1);
            // The reward is the owner's at once; the push tells the client what it was.
            const int64_t food = int64_t{500} * point->level;
            fight.mutable_reward()->add_res(0);
            fight.mutable_reward()->add_res(food);
            if (owner) {
                owner->resource(Resource::Food) += food;
            }
        }
        fight.mutable_monrst()->set_lifecnt(point->amount);
    } else if (Player* defender = march.targetUid.empty() ? nullptr : ctx.world().player(march.targetUid)) {
        fight.set_hasbattle(true);
        won = armyPower(ctx, march.army) > cityPower(ctx, *defender);
        pushWatchtower(ctx, march, true);
        if (owner) {
            mail::BattleReport report;
            report.grid = march.to;
            report.fromGrid = march.from;
            report.fightType = kCityFight;
            report.attackersWon = won;
            report.attackers.push_back(marchFighter(*owner, march.from, march.army));
            report.defenders.push_back(cityDefender(ctx, *defender));
            addStationedHelpers(ctx, state, defender->uid, report.defenders);
            report.attackAlliance = allianceLiteOf(ctx, owner->uid);
            report.defenceAlliance = allianceLiteOf(ctx, defender->uid);
            mail::deliverBattleReport(ctx, report);
        }
    }
    turnHome(ctx, march, now);
    if (owner) {
        pushMarch(ctx, march, won ? kPushWin : kPushLose, march.uid, &fight);
    }
}

/// A gatherer whose load is full takes what it gathered home.
void finishGathering(ServerAccess& ctx, WorldState& state, March& march, int32_t now)
{
    march.gathered = march.load;
    if (Point* point = pointAt(state, march.to)) {
        point->amount = std::max(0, point->amount - march.gathered);
    }
    turnHome(ctx, march, now);
    pushMarch(ctx, march, kPushMarch, march.uid);
}

/// A march came home: its soldiers are free again and its load joins the city's stores.
void comeHome(ServerAccess& ctx, const March& march)
{
    Player* owner = ctx.world().player(march.uid);
    if (!owner) {
        return;
    }
    for (const Troops& t : march.army) {
        if (Troop* troop = troopOf(*owner, t.id)) {
            troop->march = std::max(0, troop->march - t.count);
            troop->free += t.count;
        }
    }
    if (march.gathered > 0 && march.resource >= 0 && march.resource < kResourceCount) {
        owner->resources.at(static_cast<size_t>(march.resource)) += march.gathered;
    }
}

/// A neighbour's attack or rally that reached a player's city was driven back at the walls: the city's defence is
/// reported to the player, the neighbour and the rally's members against the player and the reinforcements there.
void reportRepelledAttack(ServerAccess& ctx, const WorldState& state, const March& march)
{
    Player* target = ctx.world().player(march.targetUid);
    if (!target) {
        return;
    }
    mail::BattleReport report;
    report.grid = march.to;
    report.fromGrid = march.from;
    report.fightType = kCityFight;
    report.attackersWon = false;
    mail::ReportFighter leader;
    leader.name = march.neighbour;
    leader.level = march.neighbourLevel;
    leader.pic = march.neighbourPic;
    leader.pos = march.from;
    for (const Troops& t : march.army) {
        leader.army.push_back(standingLine(t.id, t.count));
    }
    report.attackers.push_back(std::move(leader));
    for (const RallyMember& member : march.rally) {
        mail::ReportFighter f;
        f.name = member.name;
        f.level = member.level;
        f.pic = member.pic;
        f.pos = march.from;
        for (const Troops& t : member.army) {
            f.army.push_back(standingLine(t.id, t.count));
        }
        report.attackers.push_back(std::move(f));
    }
    report.attackAlliance.set_abbrname(kNeighbourTags[neighbourIndex(march.neighbour)]);
    report.defenders.push_back(cityDefender(ctx, *target));
    addStationedHelpers(ctx, state, target->uid, report.defenders);
    report.defenceAlliance = allianceLiteOf(ctx, target->uid);
    mail::deliverBattleReport(ctx, report);
}

/// A neighbour's march reached the city: an attack, scouts or a transport turn back at the walls, a rally
/// disbands, and a reinforcement stays a while. True when the march is over; the next one follows after a pause.
bool neighbourMarchEnds(ServerAccess& ctx, const WorldState& state, March& march, int32_t now)
{
    if (march.state == 0) {
        pushWatchtower(ctx, march, true);
        if (march.type == MarchType::Plain || march.type == MarchType::Rally) {
            reportRepelledAttack(ctx, state, march);
        }
        if (march.type == kReinforceMarch) {
            march.state = 1;
            march.start = now;
            march.end = now + kStationSeconds;
            return false;
        }
    }
    if (Player* target = ctx.world().player(march.targetUid)) {
        target->features["neighbourMarches"]["next"] = now + kNeighbourPause;
    }
    return true;
}

bool hasWatchtower(const Player& player)
{
    return std::any_of(player.buildings.begin(), player.buildings.end(),
                       [](const Building& b) { return b.type == BuildingType::Watchtower && b.level > 0; });
}

/// The alliances of the players on whose cities a neighbour's rally began or ended hear their new battle counts.
void pushWarCounts(ServerAccess& ctx, const std::vector<std::string>& targets)
{
    if (targets.empty()) {
        return;
    }
    alliances::Alliances all(ctx);
    for (const std::string& uid : targets) {
        if (const alliances::Alliance* a = all.of(uid)) {
            alliances::pushWarCount(ctx, all, *a);
        }
    }
}

/// A neighbour sets out for the city of each player with a watchtower who has none of them on the way.
void neighboursMarch(ServerAccess& ctx)
{
    if (!ctx.neighboursMarch()) {
        return;
    }
    const auto watched = std::find_if(ctx.world().players.begin(), ctx.world().players.end(), [](const auto& entry) {
        return entry.second.cityGrid != 0 && hasWatchtower(entry.second);
    });
    if (watched == ctx.world().players.end()) {
        return;
    }
    // The neighbours' cities stand in the seeded world, which the first watchful player's city centres.
    WorldState state = load(ctx, watched->second.cityGrid);
    std::vector<const Point*> neighbours;
    for (const Point& p : state.points) {
        if (p.type == kCity && !p.owner.empty()) {
            neighbours.push_back(&p);
        }
    }
    if (neighbours.empty()) {
        return;
    }
    const auto now = static_cast<int32_t>(ctx.now());
    bool changed = false;
    std::vector<std::string> rallied;
    for (auto& [uid, player] : ctx.world().players) {
        if (player.cityGrid == 0 || !hasWatchtower(player)) {
            continue;
        }
        const bool coming = std::any_of(state.marches.begin(), state.marches.end(),
                                        [&](const March& m) { return !m.neighbour.empty() && m.targetUid == uid; });
        if (coming) {
            continue;
        }
        nlohmann::json& feature = player.features["neighbourMarches"];
        if (!feature.is_object()) {
            feature = nlohmann::json::object();
        }
        const int32_t next = feature.value("next", 0);
        if (next == 0) {
            feature["next"] = now + kFirstNeighbourDelay;
            changed = true;
            continue;
        }
        if (now < next) {
            continue;
        }
        const int32_t serial = feature.value("serial", 0);
        feature["serial"] = serial + 1;
        const Point& from = *neighbours[static_cast<size_t>(serial) % neighbours.size()];
        const size_t who = neighbourIndex(from.owner);
        March march;
        march.id = state.nextMarch++;
        march.from = from.index;
        march.to = player.cityGrid;
        march.type = kNeighbourKinds[static_cast<size_t>(serial) % std::size(kNeighbourKinds)];
        march.targetType = kCity;
        march.targetUid = uid;
        march.neighbour = from.owner;
        march.neighbourLevel = from.level;
        march.neighbourPic = kNeighbourPics[who];
        march.start = now;
        march.end = now + kNeighbourMarchSeconds;
        const int32_t strength = 400 + 150 * from.level;
        if (march.type != MarchType::Scout) {
            march.army = {{107000, strength}, {107100, strength / 2}};
        }
        if (march.type == MarchType::Trade) {
            march.army.clear();
            march.trade = {2000 * from.level, 1500 * from.level, 0, 500 * from.level, 0};
        }
        if (march.type == MarchType::Rally) {
            // The rally gathers first, then marches.
            march.rallyFormed = now;
            march.start = now + kRallyGatherSeconds;
            march.end = march.start + kRallyMarchSeconds;
            for (const auto& [name, level] : kRallyMembers) {
                march.rally.push_back(
                    {name, level, kNeighbourPics[(who + 1) % std::size(kNeighbourPics)], {{107100, 100 * level}}});
            }
        }
        state.marches.push_back(march);
        pushWatchtower(ctx, march, false);
        if (march.type == MarchType::Rally) {
            rallied.push_back(uid);
        }
        changed = true;
    }
    if (changed) {
        save(ctx, state);
    }
    pushWarCounts(ctx, rallied);
}

/// A rally's march that its rally moves on, not the clock: the leader's and the members' while they wait at the
/// gathering point or march with the rally. A member on its way to the gathering point arrives by the clock, and
/// every march comes home by it.
bool followsItsRally(const March& march)
{
    return march.team != 0 && march.state != 2 && !(march.type == MarchType::JoinRally && march.state == 0);
}

/// Moves every march on by the clock.
void advanceMarches(ServerAccess& ctx)
{
    nlohmann::json& held = ctx.world().features["world"];
    if (held.is_null()) {
        return;
    }
    WorldState state = held.get<WorldState>();
    const auto now = static_cast<int32_t>(ctx.now());
    bool changed = false;
    std::vector<std::string> struck;
    for (auto it = state.marches.begin(); it != state.marches.end();) {
        March& march = *it;
        if (march.end > now || followsItsRally(march)) {
            ++it;
            continue;
        }
        changed = true;
        if (!march.neighbour.empty()) {
            if (march.type == MarchType::Rally && march.state == 0) {
                struck.push_back(march.targetUid);
            }
            if (neighbourMarchEnds(ctx, state, march, now)) {
                it = state.marches.erase(it);
            } else {
                ++it;
            }
            continue;
        }
        if (march.state == 0) {
            arrive(ctx, state, march, now);
        } else if (march.state == 1) {
            finishGathering(ctx, state, march, now);
        } else {
            comeHome(ctx, march);
            it = state.marches.erase(it);
            continue;
        }
        ++it;
    }
    state.points.erase(std::remove_if(state.points.begin(), state.points.end(),
                                      [](const Point& p) { return p.type != kCity && p.amount <= 0; }),
                       state.points.end());
    if (changed) {
        save(ctx, state);
    }
    pushWarCounts(ctx, struck);
}

DseWorldOpt replyOf(const DceWorldOpt& req, int32_t ret = 0)
{
    DseWorldOpt reply;
    reply.set_type(req.type());
    reply.set_ret(ret);
    return reply;
}

void listMarchesOf(Context& ctx, const WorldState& state, DseWorldOpt& reply)
{
    for (const March& march : state.marches) {
        if (march.uid == ctx.uid() || march.targetUid == ctx.uid()) {
            fillMarch(ctx, march, ctx.uid(), *reply.add_march());
        }
    }
}

/// The stamina the player has now: what was stored and what has come back since, up to the most.
int32_t staminaNow(const ServerAccess& ctx, const Player& player, int32_t now)
{
    if (player.stamina >= player.maxStamina) {
        return player.stamina;
    }
    const auto perPoint = std::max(1, static_cast<int32_t>(ctx.constants().number("monster", 3)));
    const int32_t gained = std::max(0, now - player.lastStaminaTime) / perPoint;
    return std::min(player.maxStamina, player.stamina + gained);
}

/// Takes the stamina an attack on a monster costs; false, with nothing taken, when there is too little.
bool spendStamina(const ServerAccess& ctx, Player& player, int32_t now)
{
    const auto cost = static_cast<int32_t>(ctx.constants().number("monster", 4));
    const int32_t current = staminaNow(ctx, player, now);
    if (current < cost) {
        return false;
    }
    if (player.stamina >= player.maxStamina) {
        player.lastStaminaTime = now;
    } else {
        // Keep the part of a point that was coming back.
        const auto perPoint = std::max(1, static_cast<int32_t>(ctx.constants().number("monster", 3)));
        player.lastStaminaTime += (current - player.stamina) * perPoint;
    }
    player.stamina = current - cost;
    return true;
}

/// The market's trade march: what it carries and the tax it pays in percent, from its row's "para4" ("load;tax").
struct TradeTerms {
    int64_t load = 1000;
    int64_t tax = 22;
};

TradeTerms tradeTerms(const ServerAccess& ctx, const Player& player)
{
    TradeTerms terms;
    for (const Building& b : player.buildings) {
        if (b.type != BuildingType::Consulate || b.level <= 0) {
            continue;
        }
        const TableRow* row = ctx.tables().row("city_house", b.type + b.level);
        const auto found = row ? row->find("para4") : TableRow::const_iterator();
        if (!row || found == row->end()) {
            continue;
        }
        const std::string& text = found->second;
        const size_t cut = text.find(';');
        if (cut != std::string::npos) {
            terms.load = std::atoll(text.substr(0, cut).c_str());
            terms.tax = std::atoll(text.substr(cut + 1).c_str());
        }
    }
    return terms;
}

/// Wood, food and iron to an ally's city: the resources leave at once and arrive, less the tax, with the march.
void sendTrade(Context& ctx, const DceWorldOpt& req)
{
    Player& player = ctx.player();
    const int32_t target = req.gridid();
    Player* ally = cityOwnerAt(ctx.world(), target);
    alliances::Alliances all(ctx);
    const alliances::Alliance* own = all.of(player.uid);
    if (!ally || ally->uid == player.uid || !own || own != all.of(ally->uid)) {
        ctx.reply(replyOf(req, WorldRefusal::NotAnAlly));
        return;
    }
    if (distance(player.cityGrid, ally->cityGrid) > ctx.constants().number("world_march", 2)) {
        ctx.reply(replyOf(req, WorldRefusal::TradeTooFar));
        return;
    }
    // The request carries wood, food and iron in that order.
    constexpr std::array<Resource, 3> kSent = {Resource::Wood, Resource::Food, Resource::Iron};
    std::array<int64_t, 3> amounts{};
    int64_t weight = 0;
    for (size_t i = 0; i < kSent.size(); ++i) {
        const int index = static_cast<int>(i);
        const int64_t amount = index < req.marchuse().res_size() ? req.marchuse().res(index) : 0;
        if (amount < 0 || amount > player.resource(kSent.at(i))) {
            ctx.reply(replyOf(req, WorldRefusal::NoResources));
            return;
        }
        amounts.at(i) = amount;
        weight += amount * std::max<int64_t>(1, static_cast<int64_t>(ctx.constants().number("resources_weight",
                                                                                            static_cast<int>(i) + 1)));
    }
    const TradeTerms terms = tradeTerms(ctx, player);
    if (weight <= 0 || weight > terms.load) {
        ctx.reply(replyOf(req, WorldRefusal::TradeTooHeavy));
        return;
    }
    WorldState state = load(ctx, player.cityGrid);
    March march;
    march.id = state.nextMarch++;
    march.uid = player.uid;
    march.from = player.cityGrid;
    march.to = ally->cityGrid;
    march.type = MarchType::Trade;
    march.targetType = kCity;
    march.targetUid = ally->uid;
    const auto now = static_cast<int32_t>(ctx.now());
    march.start = now;
    march.end = now + legSeconds(ctx, march.from, march.to);
    march.trade.assign(kResourceCount, 0);
    for (size_t i = 0; i < kSent.size(); ++i) {
        player.resource(kSent.at(i)) -= amounts.at(i);
        march.trade.at(static_cast<size_t>(kSent.at(i))) =
            static_cast<int32_t>(amounts.at(i) - amounts.at(i) * terms.tax / 100);
    }
    state.marches.push_back(march);
    save(ctx, state);
    ctx.reply(replyOf(req));
    pushes::resources(ctx);
    pushMarch(ctx, march, kPushMarch, player.uid);
    pushWatchtower(ctx, march, false);
}

/// The soldiers a request sends; refused, answering false, when it names none or more than the city has free.
bool armyOfRequest(Context& ctx, const DceWorldOpt& req, std::vector<Troops>& army)
{
    for (const ExMarchArmy& line : req.marchuse().army()) {
        const Troop* troop = troopOf(ctx.player(), line.armyid());
        if (line.count() <= 0 || !troop || troop->free < line.count()) {
            ctx.reply(replyOf(req, WorldRefusal::NoTroops));
            return false;
        }
        army.push_back({line.armyid(), line.count()});
    }
    if (army.empty()) {
        ctx.reply(replyOf(req, WorldRefusal::NoTroops));
        return false;
    }
    return true;
}

void sendOut(Player& player, const std::vector<Troops>& army)
{
    for (const Troops& t : army) {
        Troop* troop = troopOf(player, t.id);
        troop->free -= t.count;
        troop->march += t.count;
    }
}

int32_t soldiersIn(const std::vector<Troops>& army)
{
    int32_t total = 0;
    for (const Troops& t : army) {
        total += t.count;
    }
    return total;
}

/// What a rally marches on: another alliance's or an unallied player's city, a neighbour's city, the throne or a
/// small fortress.
struct RallyTarget {
    int32_t index = 0;
    int32_t type = kCity;
    int32_t level = 0;
    std::string uid;
    std::string name;
    std::string tag;
    int32_t pic = 0;
};

std::optional<RallyTarget> rallyTargetAt(ServerAccess& ctx, const WorldState& state, alliances::Alliances& all,
                                         const Player& leader, int32_t grid)
{
    RallyTarget target;
    if (const Player* owner = cityOwnerAt(ctx.world(), grid)) {
        const alliances::Alliance* theirs = all.of(owner->uid);
        if (owner->uid == leader.uid || (theirs && theirs == all.of(leader.uid))) {
            return std::nullopt;
        }
        target.index = owner->cityGrid;
        target.uid = owner->uid;
        target.name = owner->name;
        target.tag = theirs ? theirs->abbr : std::string();
        target.pic = owner->pic;
        target.level = alliances::mainBuildingLevel(*owner);
        return target;
    }
    const Point* point = coveredBy(state, grid);
    if (!point) {
        // A neighbour's city stands on the tiles around its point, as a player's does.
        const auto city = std::find_if(state.points.begin(), state.points.end(), [grid](const Point& p) {
            const std::vector<int32_t> tiles = footprintOf(kCity, p.index);
            return p.type == kCity && std::find(tiles.begin(), tiles.end(), grid) != tiles.end();
        });
        point = city == state.points.end() ? nullptr : &*city;
    }
    if (!point || (point->type != kCity && point->type != kThrone && point->type != kSmallFortress)) {
        return std::nullopt;
    }
    target.index = point->index;
    target.type = point->type;
    if (point->type == kCity) {
        const size_t who = neighbourIndex(point->owner);
        target.name = point->owner;
        target.tag = kNeighbourTags[who];
        target.pic = kNeighbourPics[who];
        target.level = point->level;
    }
    return target;
}

/// Starts a rally: the leader's troops wait at home for the gathering time of "world_rally" k1 to k4 that the
/// request chose, while the members join; the reply carries the new rally.
void startRally(Context& ctx, const DceWorldOpt& req)
{
    Player& player = ctx.player();
    const ExMarchUse& use = req.marchuse();
    alliances::Alliances all(ctx);
    alliances::Alliance* a = all.of(player.uid);
    const bool hall = std::any_of(player.buildings.begin(), player.buildings.end(),
                                  [](const Building& b) { return b.type == kWarHall && b.level > 0; });
    if (!a || !hall) {
        ctx.reply(replyOf(req, WorldRefusal::NoRallyAlliance));
        return;
    }
    constexpr int32_t kGatheringTimes = 4;
    if (use.waittimeidx() < 1 || use.waittimeidx() > kGatheringTimes) {
        ctx.reply(replyOf(req, WorldRefusal::NoSuchRally));
        return;
    }
    WorldState state = load(ctx, player.cityGrid);
    const bool leading = std::any_of(state.marches.begin(), state.marches.end(), [&](const March& m) {
        return m.uid == player.uid && m.team == m.id && m.state != 2;
    });
    if (leading) {
        ctx.reply(replyOf(req, WorldRefusal::InRallyAlready));
        return;
    }
    const std::optional<RallyTarget> target = rallyTargetAt(ctx, state, all, player, req.gridid());
    if (!target) {
        ctx.reply(replyOf(req, WorldRefusal::NoSuchTarget));
        return;
    }
    std::vector<Troops> army;
    if (!armyOfRequest(ctx, req, army)) {
        return;
    }
    sendOut(player, army);
    const auto now = static_cast<int32_t>(ctx.now());
    const auto gathering = static_cast<int32_t>(ctx.constants().number("world_rally", use.waittimeidx()));
    March march;
    march.id = state.nextMarch++;
    march.uid = player.uid;
    march.from = player.cityGrid;
    march.to = target->index;
    march.type = MarchType::Rally;
    march.targetType = target->type;
    march.targetUid = target->uid;
    march.state = 1;
    march.start = now + gathering;
    march.end = now + gathering;
    march.army = army;
    march.rallyFormed = now;
    march.team = march.id;

    alliances::Rally rally;
    rally.id = march.id;
    rally.targetName = target->name;
    rally.targetTag = target->tag;
    rally.targetPic = target->pic;
    rally.target = target->index;
    rally.targetUid = target->uid;
    rally.targetType = target->type;
    rally.targetLevel = target->level;
    rally.createTime = now;
    rally.waitTime = now + gathering;
    rally.marchTime = rally.waitTime + legSeconds(ctx, march.from, march.to);
    rally.maxSoldiers = alliances::kRallySoldiers;
    alliances::RallyMarch head;
    head.id = march.id;
    head.uid = player.uid;
    head.name = player.name;
    head.pic = player.pic;
    head.from = player.cityGrid;
    head.start = now;
    head.arrival = now;
    head.state = 1;
    for (const Troops& t : army) {
        head.army.push_back({t.id, t.count});
    }
    rally.marches.push_back(head);
    a->rallies.push_back(rally);
    state.marches.push_back(march);
    save(ctx, state);

    DseWorldOpt reply = replyOf(req);
    alliances::fillRallyFight(ctx, *a, rally, now, true, *reply.mutable_fightinfo());
    ctx.reply(reply);
    pushMarch(ctx, march, kPushMarch, player.uid);
    pushWatchtower(ctx, march, false);
    alliances::pushWarCount(ctx, all, *a);
    if (alliances::Alliance* theirs = target->uid.empty() ? nullptr : all.of(target->uid)) {
        alliances::pushWarCount(ctx, all, *theirs);
    }
}

/// Joins a rally of the player's alliance while it gathers: the troops march to the leader's city and wait there.
void joinRally(Context& ctx, const DceWorldOpt& req)
{
    Player& player = ctx.player();
    alliances::Alliances all(ctx);
    alliances::Alliance* a = all.of(player.uid);
    if (!a) {
        ctx.reply(replyOf(req, WorldRefusal::NoRallyAlliance));
        return;
    }
    const auto now = static_cast<int32_t>(ctx.now());
    alliances::Rally* rally = rallyOf(*a, req.marchuse().tarmarchid());
    if (!rally || rally->departed || rally->waitTime <= now) {
        ctx.reply(replyOf(req, WorldRefusal::NoSuchRally));
        return;
    }
    const bool inIt = std::any_of(rally->marches.begin(), rally->marches.end(),
                                  [&](const alliances::RallyMarch& m) { return m.uid == player.uid; });
    if (inIt) {
        ctx.reply(replyOf(req, WorldRefusal::InRallyAlready));
        return;
    }
    std::vector<Troops> army;
    if (!armyOfRequest(ctx, req, army)) {
        return;
    }
    // The room is what the teams already there leave, as the rally's window counts it.
    int32_t gathered = 0;
    for (const alliances::RallyMarch& m : rally->marches) {
        if (m.state == 1 || m.arrival <= now) {
            for (const auto& line : m.army) {
                gathered += line[1];
            }
        }
    }
    if (static_cast<int32_t>(rally->marches.size()) >= rallyTeams(ctx) ||
        soldiersIn(army) > rally->maxSoldiers - gathered) {
        ctx.reply(replyOf(req, WorldRefusal::RallyFull));
        return;
    }
    sendOut(player, army);
    WorldState state = load(ctx, player.cityGrid);
    March march;
    march.id = state.nextMarch++;
    march.uid = player.uid;
    march.from = player.cityGrid;
    march.to = rally->marches.front().from;
    march.type = MarchType::JoinRally;
    march.targetType = kCity;
    march.start = now;
    march.end = now + legSeconds(ctx, march.from, march.to);
    march.army = army;
    march.rallyFormed = rally->createTime;
    march.team = rally->id;
    if (const Player* leader = ctx.world().player(rally->marches.front().uid)) {
        march.targetUid = leader->uid;
    }
    alliances::RallyMarch entry;
    entry.id = march.id;
    entry.uid = player.uid;
    entry.name = player.name;
    entry.pic = player.pic;
    entry.from = player.cityGrid;
    entry.start = now;
    entry.arrival = march.end;
    for (const Troops& t : army) {
        entry.army.push_back({t.id, t.count});
    }
    rally->marches.push_back(entry);
    state.marches.push_back(march);
    save(ctx, state);

    DseWorldOpt reply = replyOf(req);
    alliances::fillRallyFight(ctx, *a, *rally, now, true, *reply.mutable_fightinfo());
    ctx.reply(reply);
    pushMarch(ctx, march, kPushMarch, player.uid);
}

void dispatch(Context& ctx, const DceWorldOpt& req)
{
    if (req.marchuse().marchtype() == MarchType::Trade) {
        sendTrade(ctx, req);
        return;
    }
    if (req.marchuse().marchtype() == MarchType::Rally) {
        startRally(ctx, req);
        return;
    }
    if (req.marchuse().marchtype() == MarchType::JoinRally) {
        joinRally(ctx, req);
        return;
    }
    Player& player = ctx.player();
    WorldState state = load(ctx, player.cityGrid);
    const int32_t target = req.gridid();
    const ExMarchUse& use = req.marchuse();
    Point* point = pointAt(state, target);
    Player* defender = cityOwnerAt(ctx.world(), target);
    const bool known = point != nullptr || (defender && defender->uid != player.uid);
    if (!known || (use.marchtype() == MarchType::Gather && (!point || point->type != kMine))) {
        ctx.reply(replyOf(req, WorldRefusal::NoSuchTarget));
        return;
    }
    const bool scouting = use.marchtype() == MarchType::Scout;
    const bool huntsMonster = point && point->type == kMonster && !scouting;
    if (huntsMonster && staminaNow(ctx, player, static_cast<int32_t>(ctx.now())) <
                            static_cast<int32_t>(ctx.constants().number("monster", 4))) {
        ctx.reply(replyOf(req, WorldRefusal::NoStamina));
        return;
    }
    if (scouting) {
        // Scouts need no soldiers; they cost the silver that the scout window named.
        const int64_t cost = scoutCost(player.cityGrid, target);
        if (player.resource(Resource::Silver) < cost) {
            ctx.reply(replyOf(req, WorldRefusal::NoSilver));
            return;
        }
        player.resource(Resource::Silver) -= cost;
    }
    std::vector<Troops> army;
    for (const ExMarchArmy& line : use.army()) {
        const Troop* troop = troopOf(player, line.armyid());
        if (line.count() <= 0 || !troop || troop->free < line.count()) {
            ctx.reply(replyOf(req, WorldRefusal::NoTroops));
            return;
        }
        army.push_back({line.armyid(), line.count()});
    }
    if (army.empty() && !scouting) {
        ctx.reply(replyOf(req, WorldRefusal::NoTroops));
        return;
    }
    const auto now = static_cast<int32_t>(ctx.now());
    if (huntsMonster) {
        spendStamina(ctx, player, now);
    }
    for (const Troops& t : army) {
        Troop* troop = troopOf(player, t.id);
        troop->free -= t.count;
        troop->march += t.count;
    }
    March march;
    march.id = state.nextMarch++;
    march.uid = player.uid;
    march.from = player.cityGrid;
    march.to = target;
    march.type = use.marchtype();
    march.targetType = point ? point->type : kCity;
    march.start = now;
    march.end = now + (scouting ? scoutSeconds(ctx, march.from, target) : legSeconds(ctx, march.from, target));
    march.army = army;
    if (defender && !point) {
        march.targetUid = defender->uid;
    }
    state.marches.push_back(march);
    save(ctx, state);
    // The reply makes no march on the client; the push that follows does.
    ctx.reply(replyOf(req));
    pushMarch(ctx, march, kPushMarch, player.uid, nullptr, huntsMonster);
    pushWatchtower(ctx, march, false);
}

/// Pays for the march item of a request: one held item (`fromBag`), or the item's price in gold. Refuses and
/// answers false when the player can pay neither way.
bool payForItem(Context& ctx, const DceWorldOpt& req, int32_t itemId, bool fromBag)
{
    Player& player = ctx.player();
    if (fromBag) {
        const auto held = std::find_if(player.bag.begin(), player.bag.end(),
                                       [&](const BagItem& item) { return item.id == itemId && item.count > 0; });
        if (held == player.bag.end()) {
            ctx.reply(replyOf(req, WorldRefusal::NoSuchItem));
            return false;
        }
        if (--held->count == 0) {
            player.bag.erase(held);
        }
        return true;
    }
    const TableRow* row = ctx.tables().row("items", itemId);
    const int64_t price = Tables::integer(row, "price");
    if (!row || price <= 0) {
        ctx.reply(replyOf(req, WorldRefusal::NoSuchItem));
        return false;
    }
    if (player.resource(Resource::Gold) < price) {
        ctx.reply(replyOf(req, WorldRefusal::NoGold));
        return false;
    }
    player.resource(Resource::Gold) -= price;
    pushes::resources(ctx);
    return true;
}

/// A repair adds "world_fire1" k3 of defence, up to the wall's full defence, once every k2 minutes.
void repairWall(Context& ctx, const DceWorldOpt& req)
{
    constexpr int kSecondsPerMinute = 60;
    Player& player = ctx.player();
    city_wall::Wall wall = city_wall::load(player);
    const auto now = static_cast<int32_t>(ctx.now());
    const auto coolDown = static_cast<int32_t>(ctx.constants().number("world_fire1", 2) * kSecondsPerMinute);
    if (wall.lastDefenceTime > 0 && now <= wall.lastDefenceTime + coolDown) {
        ctx.reply(replyOf(req, WorldRefusal::WallCoolingDown));
        return;
    }
    const int32_t full = city_wall::fullDefence(ctx, player);
    const int32_t defence = city_wall::defenceAt(wall, full, now, city_wall::burnRate(ctx));
    if (defence >= full) {
        ctx.reply(replyOf(req, WorldRefusal::WallWhole));
        return;
    }
    wall.defence = std::min(full, defence + static_cast<int32_t>(ctx.constants().number("world_fire1", 3)));
    wall.defenceTime = now;
    wall.lastDefenceTime = now;
    city_wall::save(player, wall);
    DseWorldOpt reply = replyOf(req);
    reply.set_citydefvalue(*wall.defence);
    reply.set_lastcitydeftime(now);
    ctx.reply(reply);
}

/// Putting the fire out costs "world_fire1" k4 gold; the wall keeps the defence it has.
void putOutFire(Context& ctx, const DceWorldOpt& req)
{
    Player& player = ctx.player();
    city_wall::Wall wall = city_wall::load(player);
    const auto now = static_cast<int32_t>(ctx.now());
    if (wall.fireEnd <= now) {
        ctx.reply(replyOf(req, WorldRefusal::NotBurning));
        return;
    }
    const auto price = static_cast<int64_t>(ctx.constants().number("world_fire1", 4));
    if (player.resource(Resource::Gold) < price) {
        ctx.reply(replyOf(req, WorldRefusal::NoGoldForFire));
        return;
    }
    player.resource(Resource::Gold) -= price;
    pushes::resources(ctx);
    wall.defence = city_wall::defenceAt(wall, city_wall::fullDefence(ctx, player), now, city_wall::burnRate(ctx));
    wall.defenceTime = now;
    wall.fireEnd = now;
    city_wall::save(player, wall);
    DseWorldOpt reply = replyOf(req);
    reply.set_citydefvalue(*wall.defence);
    reply.set_lastcitydeftime(wall.lastDefenceTime);
    ctx.reply(reply);
}

/// The march of that id, or none.
const March* ownMarchIn(const WorldState& state, int32_t id)
{
    const auto found =
        std::find_if(state.marches.begin(), state.marches.end(), [id](const March& m) { return m.id == id; });
    return found == state.marches.end() ? nullptr : &*found;
}

/// The player's own march of the request that is still under way, or none.
March* ownMarchOf(Context& ctx, WorldState& state, const DceWorldOpt& req, bool returningToo)
{
    const auto found = std::find_if(state.marches.begin(), state.marches.end(), [&](const March& m) {
        return m.id == req.marchid() && m.uid == ctx.uid() && (returningToo || m.state != 2);
    });
    return found == state.marches.end() ? nullptr : &*found;
}

void recall(Context& ctx, const DceWorldOpt& req)
{
    WorldState state = load(ctx, ctx.player().cityGrid);
    March* found = ownMarchOf(ctx, state, req, false);
    if (!found) {
        ctx.reply(replyOf(req, WorldRefusal::NoSuchMarch));
        return;
    }
    if (req.type() == WorldOp::RecallWithItem && !payForItem(ctx, req, static_cast<int32_t>(req.itemid()), true)) {
        return;
    }
    if (req.type() == WorldOp::RecallBuyingItem &&
        !payForItem(ctx, req, req.itemid() != 0 ? static_cast<int32_t>(req.itemid()) : kRecallItem, false)) {
        return;
    }
    const auto now = static_cast<int32_t>(ctx.now());
    if (found->team != 0) {
        // Out of its rally: the leader's recall ends the rally, its members going home too.
        alliances::Alliances all(ctx);
        alliances::Alliance* a = all.of(ctx.uid());
        alliances::Rally* rally = a ? rallyOf(*a, found->team) : nullptr;
        const int32_t team = found->team;
        const bool leads = found->team == found->id;
        ctx.reply(replyOf(req));
        for (March& m : state.marches) {
            if (m.team == team && m.state != 2 && (m.id == found->id || leads)) {
                leaveRally(ctx, m, now);
            }
        }
        if (rally && leads) {
            a->rallies.erase(std::remove_if(a->rallies.begin(), a->rallies.end(),
                                            [team](const alliances::Rally& r) { return r.id == team; }),
                             a->rallies.end());
            alliances::pushWarCount(ctx, all, *a);
        } else if (rally) {
            std::erase_if(rally->marches, [&](const alliances::RallyMarch& m) { return m.id == req.marchid(); });
        }
        save(ctx, state);
        return;
    }
    if (found->state == 1) {
        // What was gathered so far goes home.
        found->gathered = std::min(found->load, (now - found->start) * found->speed);
    }
    pushWatchtower(ctx, *found, true);
    turnHome(ctx, *found, now);
    save(ctx, state);
    ctx.reply(replyOf(req));
    pushMarch(ctx, *found, kPushRecall, ctx.uid());
}

/// A march on its way (out or home) arrives sooner: the item takes its share off the time left.
void speedUp(Context& ctx, const DceWorldOpt& req)
{
    WorldState state = load(ctx, ctx.player().cityGrid);
    March* found = ownMarchOf(ctx, state, req, true);
    const auto now = static_cast<int32_t>(ctx.now());
    // A member's march that goes with its rally is as fast as the leader's.
    const bool withLeader = found && found->team != 0 && found->type == MarchType::Rally && found->team != found->id;
    if (!found || found->state == 1 || found->end <= now || withLeader) {
        ctx.reply(replyOf(req, WorldRefusal::NoSuchMarch));
        return;
    }
    if (!payForItem(ctx, req, static_cast<int32_t>(req.itemid()), req.type() == WorldOp::SpeedUpWithItem)) {
        return;
    }
    const int32_t left = found->end - now;
    found->end = now + std::max(1, left - left * kSpeedUpPercent / 100);
    std::vector<March> alongside;
    alliances::Alliances all(ctx);
    alliances::Alliance* a = found->team != 0 && found->state == 0 ? all.of(ctx.uid()) : nullptr;
    if (alliances::Rally* rally = a ? rallyOf(*a, found->team) : nullptr) {
        if (found->type == MarchType::Rally) {
            // The rally's march: every team of it arrives with the leader.
            rally->marchTime = found->end;
            for (March& m : state.marches) {
                if (m.team == found->team && m.id != found->id && m.state == 0) {
                    m.end = found->end;
                    alongside.push_back(m);
                }
            }
        }
        for (alliances::RallyMarch& m : rally->marches) {
            if (m.id == found->id && found->type == MarchType::JoinRally) {
                m.arrival = found->end;
            }
        }
    }
    save(ctx, state);
    ctx.reply(replyOf(req));
    pushMarch(ctx, *found, kPushSpeedUp, ctx.uid());
    pushWatchtower(ctx, *found, false);
    for (const March& m : alongside) {
        pushMarch(ctx, m, kPushSpeedUp, m.uid);
    }
    if (a) {
        pushRallySpeedUp(ctx, *a, *found);
    }
}

void area(Context& ctx, const DceWorldOpt& req)
{
    WorldState state = load(ctx, ctx.player().cityGrid);
    DseWorldOpt reply = replyOf(req);
    reply.set_gridid(req.gridid());
    reply.set_timestamp(req.timestamp());
    const auto near = [&](int32_t index) {
        return std::abs(xOf(index) - xOf(req.gridid())) <= kAreaRadius &&
               std::abs(yOf(index) - yOf(req.gridid())) <= kAreaRadius;
    };
    for (const Point& point : state.points) {
        if (near(point.index)) {
            ExWorldPoint& out = *reply.add_worldpt();
            fillPoint(point, static_cast<int32_t>(ctx.now()), out);
            if (point.type == kThrone || point.type == kSmallFortress) {
                fillWarPoint(ctx, out);
            }
        }
    }
    for (const auto& [uid, player] : ctx.world().players) {
        if (near(player.cityGrid)) {
            ExWorldPoint& city = *reply.add_worldpt();
            fillCity(player, city);
            fillAlliance(ctx.world(), uid, city);
        }
    }
    for (const March& march : state.marches) {
        if (near(march.from) || near(march.to)) {
            fillMarch(ctx, march, ctx.uid(), *reply.add_march());
        }
    }
    ctx.reply(reply);
}

std::vector<Favourite> favouritesOf(Player& player)
{
    nlohmann::json& held = player.features["worldFavourites"];
    return held.is_null() ? std::vector<Favourite>{} : held.get<std::vector<Favourite>>();
}

void fillFavourite(const Favourite& f, ExFavoritePoint& out)
{
    out.set_gridid(f.grid);
    out.set_type(f.type);
    out.set_name(f.name);
    out.set_region(f.region);
    out.set_time(f.time);
}

/// What defends a target without a player: its garrison, by its level.
mail::ReportFighter garrisonOf(const alliances::Rally& rally, std::vector<Troops>& army)
{
    constexpr int32_t kBaseStrength = 400;
    constexpr int32_t kStrengthPerLevel = 150;
    const int32_t strength = kBaseStrength + kStrengthPerLevel * std::max(1, rally.targetLevel);
    army = {{107000, 2 * strength}, {107100, strength}};
    mail::ReportFighter f;
    f.name = rally.targetName;
    f.pic = rally.targetPic;
    f.level = std::max(1, rally.targetLevel);
    f.pos = rally.target;
    for (const Troops& t : army) {
        f.army.push_back(standingLine(t.id, t.count));
    }
    return f;
}

ExAllianceLite liteOf(const alliances::Alliance& a)
{
    ExAllianceLite lite;
    lite.set_id(a.id);
    lite.set_name(a.name);
    lite.set_abbrname(a.abbr);
    lite.set_icon(a.icon);
    return lite;
}

/// The gathering is over: the teams at the gathering point set out with the leader, those still on their way go
/// home.
void setOut(ServerAccess& ctx, WorldState& state, alliances::Rally& rally, int32_t now)
{
    rally.departed = true;
    std::vector<alliances::RallyMarch> kept;
    March* leader = nullptr;
    for (size_t i = 0; i < rally.marches.size(); ++i) {
        alliances::RallyMarch& m = rally.marches[i];
        const auto found = std::find_if(state.marches.begin(), state.marches.end(), [&](const March& w) {
            return w.id == m.id && w.team == rally.id && w.state != 2;
        });
        March* own = found == state.marches.end() ? nullptr : &*found;
        bool there = i == 0 || m.state == 1 || m.arrival <= rally.waitTime;
        if (own) {
            there = i == 0 || own->state == 1 || own->end <= rally.waitTime;
        }
        if (!there) {
            if (own) {
                leaveRally(ctx, *own, now);
            }
            continue;
        }
        m.state = 1;
        if (own) {
            own->type = MarchType::Rally;
            own->state = 0;
            own->to = rally.target;
            own->targetType = rally.targetType;
            own->targetUid = rally.targetUid;
            own->start = rally.waitTime;
            own->end = rally.marchTime;
            pushMarch(ctx, *own, kPushMarch, own->uid);
            if (i == 0) {
                leader = own;
            }
        }
        kept.push_back(m);
    }
    rally.marches = kept;
    if (leader) {
        pushWatchtower(ctx, *leader, false);
    }
}

/// The rally reached its target and fights it as one army; the battle's reports go to every player on either side
/// and the rally's marches turn home.
void fightRally(ServerAccess& ctx, alliances::Alliances& all, WorldState& state, const alliances::Alliance& a,
                const alliances::Rally& rally, int32_t now)
{
    constexpr int32_t kFieldFight = 1;
    mail::BattleReport report;
    report.grid = rally.target;
    report.fromGrid = rally.marches.empty() ? 0 : rally.marches.front().from;
    report.fightType = rally.targetType == kCity ? kCityFight : kFieldFight;
    std::vector<Troops> whole;
    for (const alliances::RallyMarch& m : rally.marches) {
        std::vector<Troops> army;
        for (const auto& line : m.army) {
            army.push_back({line[0], line[1]});
        }
        whole.insert(whole.end(), army.begin(), army.end());
        if (const Player* p = ctx.world().player(m.uid)) {
            report.attackers.push_back(marchFighter(*p, m.from, army));
            continue;
        }
        mail::ReportFighter f;
        f.name = m.name;
        f.pic = m.pic;
        f.pos = m.from;
        for (const Troops& t : army) {
            f.army.push_back(standingLine(t.id, t.count));
        }
        report.attackers.push_back(std::move(f));
    }
    int64_t defence = 0;
    if (const Player* defender = rally.targetUid.empty() ? nullptr : ctx.world().player(rally.targetUid)) {
        report.defenders.push_back(cityDefender(ctx, *defender));
        addStationedHelpers(ctx, state, defender->uid, report.defenders);
        defence = cityPower(ctx, *defender);
        if (const alliances::Alliance* theirs = all.of(defender->uid)) {
            report.defenceAlliance = liteOf(*theirs);
        }
    } else {
        std::vector<Troops> garrison;
        report.defenders.push_back(garrisonOf(rally, garrison));
        defence = armyPower(ctx, garrison);
        report.defenceAlliance.set_abbrname(rally.targetTag);
    }
    report.attackersWon = armyPower(ctx, whole) > defence;
    report.attackAlliance = liteOf(a);
    mail::deliverBattleReport(ctx, report);
    ExFightResult fight;
    fight.set_hasbattle(true);
    for (March& m : state.marches) {
        if (m.team != rally.id || m.state != 0) {
            continue;
        }
        if (m.id == rally.id) {
            pushWatchtower(ctx, m, true);
        }
        turnHome(ctx, m, now);
        pushMarch(ctx, m, report.attackersWon ? kPushWin : kPushLose, m.uid, &fight);
    }
}

/// A neighbour's rally on its way to, or gathering against, a city of a member of the alliance.
bool isNeighbourRallyOn(const March& m, const alliances::Alliance& a)
{
    return !m.neighbour.empty() && m.type == MarchType::Rally && m.state == 0 && a.members.contains(m.targetUid);
}

/// The reinforcements that stand in, or march to, the player's city, as the defence of a rally on it lists them:
/// one defending march each, its owner the defender after the target.
void addReinforcements(ServerAccess& ctx, const WorldState& state, const std::string& targetUid, ExAlnFightInfo& fight)
{
    for (const March& r : state.marches) {
        if (r.type != kReinforceMarch || r.targetUid != targetUid || r.state == 2) {
            continue;
        }
        ExWorldMarch4Aln& help = *fight.add_defmarch();
        help.set_id(r.id);
        help.set_fromgridid(r.from);
        help.set_targridid(r.to);
        help.set_tartype(r.targetType);
        help.set_marchtype(r.type);
        help.set_marchstate(r.state);
        help.set_starttm(r.start);
        help.set_finishtm(r.state == 1 ? r.start : r.end);
        for (const Troops& t : r.army) {
            ExMarchArmy& army = *help.add_army();
            army.set_armyid(t.id);
            army.set_count(t.count);
        }
        ExLiteUser& helper = *fight.add_defuser();
        if (const Player* owner = r.neighbour.empty() ? ctx.world().player(r.uid) : nullptr) {
            fillUser(*owner, helper);
        } else {
            ExWorldMarch shown;
            fillNeighbour(r, shown);
            helper = shown.user();
        }
        help.set_userid(helper.userid());
    }
}

/// A neighbour's rally as the war list of the alliance it marches on lists it: the rally's leader and members, and
/// the target with the reinforcements that stand in its city or march there.
void fillNeighbourRally(ServerAccess& ctx, alliances::Alliances& all, const WorldState& state, const March& m,
                        ExAlnFightInfo& fight)
{
    const size_t who = neighbourIndex(m.neighbour);
    fight.set_alnfighttype(kRallyFight);
    fight.set_isatkside(false);
    fight.mutable_atkaln()->set_abbrname(kNeighbourTags[who]);
    ExLiteUser& leader = *fight.add_atkuser();
    leader.set_userid("neighbour-" + m.neighbour);
    leader.set_nickname(m.neighbour);
    leader.set_pic(m.neighbourPic);
    leader.set_level(m.neighbourLevel);
    ExWorldMarch4Aln& leading = *fight.mutable_march();
    leading.set_id(m.id);
    leading.set_userid(leader.userid());
    leading.set_fromgridid(m.from);
    leading.set_targridid(m.to);
    leading.set_tartype(m.targetType);
    leading.set_marchtype(MarchType::Rally);
    leading.set_marchstate(1);
    leading.set_starttm(m.rallyFormed);
    leading.set_finishtm(m.end);
    int32_t soldiers = 0;
    for (const Troops& t : m.army) {
        ExMarchArmy& army = *leading.add_army();
        army.set_armyid(t.id);
        army.set_count(t.count);
        soldiers += t.count;
    }
    for (size_t i = 0; i < m.rally.size(); ++i) {
        const RallyMember& member = m.rally[i];
        ExLiteUser& user = *fight.add_atkuser();
        user.set_userid(fmt::format("neighbour-{}-{}", m.neighbour, i + 1));
        user.set_nickname(member.name);
        user.set_pic(member.pic);
        user.set_level(member.level);
        ExWorldMarch4Aln& joined = *fight.add_atkmarch();
        joined.set_id(m.id * 10 + static_cast<int32_t>(i) + 1);
        joined.set_userid(user.userid());
        joined.set_fromgridid(m.from);
        joined.set_targridid(m.to);
        joined.set_tartype(m.targetType);
        joined.set_marchtype(MarchType::JoinRally);
        joined.set_marchstate(1);
        joined.set_starttm(m.rallyFormed);
        joined.set_finishtm(m.rallyFormed);
        for (const Troops& t : member.army) {
            ExMarchArmy& army = *joined.add_army();
            army.set_armyid(t.id);
            army.set_count(t.count);
            soldiers += t.count;
        }
    }
    ExLiteUser& target = *fight.add_defuser();
    if (const Player* p = ctx.world().player(m.targetUid)) {
        fillUser(*p, target);
        target.set_pos(p->cityGrid);
        fight.set_targetcitylevel(alliances::mainBuildingLevel(*p));
        if (const alliances::Alliance* theirs = all.of(p->uid)) {
            *fight.mutable_defaln() = liteOf(*theirs);
        }
    }
    addReinforcements(ctx, state, m.targetUid, fight);
    ExAlnFightTeamInfo& info = *fight.mutable_teaminfo();
    info.set_reinforcemax(rallyTeams(ctx));
    info.set_waittime(m.start);
    info.set_marchtime(m.end);
    info.set_createtime(m.rallyFormed);
    info.set_currsoldiers(soldiers);
    info.set_maxsoldiers(soldiers);
}

} // namespace

namespace alliances {

void playRallies(ServerAccess& access, Alliances& all, Alliance& a)
{
    const int32_t now = now32(access);
    const bool due = std::any_of(a.rallies.begin(), a.rallies.end(), [now](const Rally& r) {
        return (!r.departed && r.waitTime <= now) || r.marchTime <= now;
    });
    if (!due) {
        return;
    }
    const nlohmann::json& held = access.world().features["world"];
    const bool worldSeeded = !held.is_null();
    WorldState state = worldSeeded ? held.get<WorldState>() : WorldState{};
    std::vector<std::string> struck;
    bool ended = false;
    for (auto it = a.rallies.begin(); it != a.rallies.end();) {
        if (!it->departed && it->waitTime <= now) {
            setOut(access, state, *it, now);
        }
        if (it->departed && it->marchTime <= now) {
            fightRally(access, all, state, a, *it, now);
            if (!it->targetUid.empty()) {
                struck.push_back(it->targetUid);
            }
            it = a.rallies.erase(it);
            ended = true;
            continue;
        }
        ++it;
    }
    if (worldSeeded) {
        save(access, state);
    }
    if (ended) {
        pushWarCount(access, all, a);
        for (const std::string& uid : struck) {
            if (Alliance* theirs = all.of(uid)) {
                pushWarCount(access, all, *theirs);
            }
        }
    }
}

void playAllRallies(ServerAccess& access)
{
    // Read the stored state first, so that a quiet tick writes nothing.
    const auto held = access.world().features.find("alliance");
    if (held == access.world().features.end() || !held->second.is_object() || !held->second.contains("alliances")) {
        return;
    }
    const int32_t now = now32(access);
    bool due = false;
    for (const auto& [id, alliance] : held->second["alliances"].items()) {
        if (!alliance.contains("rallies")) {
            continue;
        }
        for (const auto& rally : alliance["rallies"]) {
            const bool departed = rally.value("departed", false);
            due = due || (!departed && rally.value("waitTime", 0) <= now) || rally.value("marchTime", 0) <= now;
        }
    }
    if (!due) {
        return;
    }
    Alliances all(access);
    for (auto& [id, alliance] : all.state.alliances) {
        playRallies(access, all, alliance);
    }
}

bool sendReinforcementHome(Context& ctx, const DceAllianceOpt& req)
{
    WorldState state = load(ctx, ctx.player().cityGrid);
    const auto found = std::find_if(state.marches.begin(), state.marches.end(), [&](const March& m) {
        return m.id == req.marchid() && m.type == kReinforceMarch && m.targetUid == ctx.uid() && m.state != 2;
    });
    if (found == state.marches.end()) {
        return false;
    }
    // The reply first, then what the march's end tells the city and the owner.
    const March gone = *found;
    const auto now = static_cast<int32_t>(ctx.now());
    if (!found->neighbour.empty()) {
        if (Player* target = ctx.world().player(found->targetUid)) {
            target->features["neighbourMarches"]["next"] = now + kNeighbourPause;
        }
        state.marches.erase(found);
    } else {
        turnHome(ctx, *found, now);
    }
    save(ctx, state);
    DseAllianceOpt reply;
    reply.set_type(req.type());
    ExAlnReinforceInfo& sent = *reply.add_reinforceinfo();
    sent.mutable_march()->set_id(gone.id);
    sent.mutable_march()->set_userid(gone.neighbour.empty() ? gone.uid : "neighbour-" + gone.neighbour);
    ctx.reply(reply);
    if (gone.state == 0) {
        pushWatchtower(ctx, gone, true);
    }
    if (gone.neighbour.empty()) {
        if (const March* home = ownMarchIn(state, gone.id)) {
            pushMarch(ctx, *home, kPushMarch, home->uid);
        }
    }
    return true;
}

void fillRallyDefence(ServerAccess& access, const std::string& targetUid, ExAlnFightInfo& fight)
{
    fight.mutable_teaminfo()->set_reinforcemax(rallyTeams(access));
    const nlohmann::json& held = access.world().features["world"];
    if (held.is_null()) {
        return;
    }
    addReinforcements(access, held.get<WorldState>(), targetUid, fight);
}

void fillDefences(ServerAccess& access, Alliances& all, const Alliance& a,
                  google::protobuf::RepeatedPtrField<ExAlnFightInfo>& out)
{
    const nlohmann::json& held = access.world().features["world"];
    if (held.is_null()) {
        return;
    }
    const WorldState state = held.get<WorldState>();
    for (const March& m : state.marches) {
        if (isNeighbourRallyOn(m, a)) {
            fillNeighbourRally(access, all, state, m, *out.Add());
        }
    }
}

int32_t neighbourRallies(ServerAccess& access, const Alliance& a)
{
    const nlohmann::json& held = access.world().features["world"];
    if (held.is_null()) {
        return 0;
    }
    const WorldState state = held.get<WorldState>();
    return static_cast<int32_t>(std::count_if(state.marches.begin(), state.marches.end(),
                                              [&](const March& m) { return isNeighbourRallyOn(m, a); }));
}

bool sendRallyMarchHome(ServerAccess& access, int32_t marchId)
{
    const nlohmann::json& held = access.world().features["world"];
    if (held.is_null()) {
        return false;
    }
    WorldState state = held.get<WorldState>();
    const auto found = std::find_if(state.marches.begin(), state.marches.end(), [marchId](const March& m) {
        return m.id == marchId && m.team != 0 && m.state != 2;
    });
    if (found == state.marches.end()) {
        return false;
    }
    leaveRally(access, *found, now32(access));
    save(access, state);
    return true;
}

} // namespace alliances

std::vector<int32_t> smallFortresses(ServerAccess& ctx, int32_t centre)
{
    const WorldState state = load(ctx, centre);
    std::vector<int32_t> indexes;
    for (const Point& point : state.points) {
        if (point.type == kSmallFortress) {
            indexes.push_back(point.index);
        }
    }
    return indexes;
}

RV_SANDBOX_RULES(world)
{
    rules.replyType<DceWorldOpt, DseWorldOpt>();

    // The login lists the marches of the player and those on the player's city.
    rules.snapshotFrom([](ServerAccess& ctx, const Player& player, DseInit& snapshot) {
        nlohmann::json& held = ctx.world().features["world"];
        if (held.is_null()) {
            return;
        }
        for (const March& march : held.get<WorldState>().marches) {
            if (march.uid == player.uid || march.targetUid == player.uid) {
                fillMarch(ctx, march, player.uid, *snapshot.add_march());
            }
        }
    });

    rules.on<DceWorldOpt>(WorldOp::Enter, [](Context& ctx, const DceWorldOpt& req) {
        WorldState state = load(ctx, ctx.player().cityGrid);
        save(ctx, state);
        DseWorldOpt reply = replyOf(req);
        listMarchesOf(ctx, state, reply);
        ctx.reply(reply);
    });
    rules.on<DceWorldOpt>(WorldOp::Leave, [](Context& ctx, const DceWorldOpt& req) { ctx.reply(replyOf(req)); });
    rules.on<DceWorldOpt>(WorldOp::LoadArea, area);
    rules.on<DceWorldOpt>(WorldOp::TileDetail, [](Context& ctx, const DceWorldOpt& req) {
        WorldState state = load(ctx, ctx.player().cityGrid);
        DseWorldOpt reply = replyOf(req);
        if (const Point* point = pointAt(state, req.gridid())) {
            fillPoint(*point, static_cast<int32_t>(ctx.now()), *reply.add_worldpt());
        } else if (const Player* owner = cityOwnerAt(ctx.world(), req.gridid())) {
            ExWorldPoint& city = *reply.add_worldpt();
            fillCity(*owner, city);
            fillAlliance(ctx.world(), owner->uid, city);
        }
        for (const March& march : state.marches) {
            if (march.to == req.gridid() && march.state == 1) {
                fillMarch(ctx, march, ctx.uid(), *reply.add_march());
            }
        }
        ctx.reply(reply);
    });
    rules.on<DceWorldOpt>(WorldOp::SendMarch, dispatch);
    for (const int type : {WorldOp::Recall, WorldOp::RecallBuyingItem, WorldOp::RecallWithItem}) {
        rules.on<DceWorldOpt>(type, recall);
    }
    for (const int type : {WorldOp::SpeedUpWithItem, WorldOp::SpeedUpBuyingItem}) {
        rules.on<DceWorldOpt>(type, speedUp);
    }
    for (const int type : {WorldOp::MarchTroops, WorldOp::StationedTroops}) {
        rules.on<DceWorldOpt>(type, [](Context& ctx, const DceWorldOpt& req) {
            WorldState state = load(ctx, ctx.player().cityGrid);
            DseWorldOpt reply = replyOf(req);
            for (const March& march : state.marches) {
                if (march.to == req.gridid() || march.id == req.marchid()) {
                    fillMarch(ctx, march, ctx.uid(), *reply.add_march());
                }
            }
            ctx.reply(reply);
        });
    }
    rules.on<DceWorldOpt>(WorldOp::ScoutInfo, [](Context& ctx, const DceWorldOpt& req) {
        WorldState state = load(ctx, ctx.player().cityGrid);
        const Player* owner = cityOwnerAt(ctx.world(), req.gridid());
        if (!owner && !pointAt(state, req.gridid())) {
            ctx.reply(replyOf(req, WorldRefusal::NoSuchTarget));
            return;
        }
        DseWorldOpt reply = replyOf(req);
        ExScoutNeed& need = *reply.mutable_scoutneed();
        need.set_gridid(req.gridid());
        need.set_scouttime(scoutSeconds(ctx, ctx.player().cityGrid, req.gridid()));
        need.set_scoutcost(scoutCost(ctx.player().cityGrid, req.gridid()));
        if (owner) {
            fillUser(*owner, *need.mutable_user());
        }
        ctx.reply(reply);
    });
    rules.on<DceWorldOpt>(WorldOp::RefreshMarches, [](Context& ctx, const DceWorldOpt& req) {
        WorldState state = load(ctx, ctx.player().cityGrid);
        DseWorldOpt reply = replyOf(req);
        for (const March& march : state.marches) {
            if (march.uid == ctx.uid()) {
                fillMarch(ctx, march, ctx.uid(), *reply.add_march());
            }
        }
        for (const Troop& t : ctx.player().troops) {
            ExArmy& army = *reply.add_army();
            army.set_id(t.id);
            army.set_level(t.level);
            army.set_free(t.free);
            army.set_march(t.march);
        }
        ctx.reply(reply);
    });
    // The soldiers stationed in a player's city as reinforcements, and the most its consulate takes ("para2"
    // of its row); a point that is not a player's city takes none.
    rules.on<DceWorldOpt>(WorldOp::ReinforcementCount, [](Context& ctx, const DceWorldOpt& req) {
        WorldState state = load(ctx, ctx.player().cityGrid);
        DseWorldOpt reply = replyOf(req);
        int64_t held = 0;
        int64_t room = 0;
        // Any of the city's tiles stands for it.
        const Player* target = nullptr;
        for (const auto& [uid, p] : ctx.world().players) {
            const std::vector<int32_t> tiles = footprintOf(kCity, p.cityGrid);
            if (p.cityGrid != 0 && std::find(tiles.begin(), tiles.end(), req.gridid()) != tiles.end()) {
                target = &p;
            }
        }
        if (target) {
            for (const March& m : state.marches) {
                if (m.type == kReinforceMarch && m.targetUid == target->uid && m.state == 1) {
                    for (const Troops& t : m.army) {
                        held += t.count;
                    }
                }
            }
            for (const Building& b : target->buildings) {
                if (b.type == BuildingType::Consulate && b.level > 0) {
                    room = std::max<int64_t>(
                        room, Tables::integer(ctx.tables().row("city_house", b.type + b.level), "para2"));
                }
            }
        }
        reply.set_curreinforcearmycnt(static_cast<int32_t>(std::min<int64_t>(held, INT32_MAX)));
        reply.set_maxreinforcearmycnt(static_cast<int32_t>(std::min<int64_t>(room, INT32_MAX)));
        ctx.reply(reply);
    });
    // Ignoring a march on the player's city: its reports say so from now on.
    rules.on<DceWorldOpt>(WorldOp::IgnoreMarch, [](Context& ctx, const DceWorldOpt& req) {
        WorldState state = load(ctx, ctx.player().cityGrid);
        const auto found = std::find_if(state.marches.begin(), state.marches.end(), [&](const March& m) {
            return m.id == req.marchid() && m.targetUid == ctx.uid() && m.state == 0;
        });
        if (found == state.marches.end()) {
            ctx.reply(replyOf(req, WorldRefusal::NoSuchMarch));
            return;
        }
        found->ignored = true;
        save(ctx, state);
        ctx.reply(replyOf(req));
        pushWatchtower(ctx, *found, false);
    });
    // The reinforcements that allies and neighbours keep in the player's city, in the order they came.
    rules.on<DceAllianceOpt>(AllianceOp::Reinforcements, [](Context& ctx, const DceAllianceOpt& req) {
        const WorldState state = load(ctx, ctx.player().cityGrid);
        DseAllianceOpt reply;
        reply.set_type(req.type());
        for (const March& m : state.marches) {
            if (m.type != kReinforceMarch || m.targetUid != ctx.uid() || m.state != 1) {
                continue;
            }
            ExAlnReinforceInfo& info = *reply.add_reinforceinfo();
            ExWorldMarch4Aln& march = *info.mutable_march();
            march.set_id(m.id);
            march.set_fromgridid(m.from);
            march.set_marchtype(m.type);
            march.set_marchstate(m.state);
            march.set_targridid(m.to);
            march.set_tartype(m.targetType);
            march.set_starttm(m.start);
            march.set_finishtm(m.end);
            for (const Troops& t : m.army) {
                ExMarchArmy& army = *march.add_army();
                army.set_armyid(t.id);
                army.set_count(t.count);
            }
            if (const Player* owner = ctx.world().player(m.uid)) {
                march.set_userid(owner->uid);
                fillUser(*owner, *info.mutable_user());
            } else {
                ExWorldMarch shown;
                fillNeighbour(m, shown);
                march.set_userid(shown.user().userid());
                *info.mutable_user() = shown.user();
            }
        }
        ctx.reply(reply);
    });
    // Sending home a reinforcement that comes to, or stays in, the player's city.
    rules.on<DceAllianceOpt>(AllianceOp::SendReinforcementHome, [](Context& ctx, const DceAllianceOpt& req) {
        if (!alliances::sendReinforcementHome(ctx, req)) {
            DseAllianceOpt reply;
            reply.set_type(req.type());
            reply.set_ret(alliances::Refusal::NoSuchMarch);
            ctx.reply(reply);
        }
    });
    const auto relocate = [](bool withItem) {
        return [withItem](Context& ctx, const DceWorldOpt& req) {
            WorldState state = load(ctx, ctx.player().cityGrid);
            const int32_t to = req.gridid();
            // A city stands on four tiles around its point: each of them must be free land.
            const int32_t tiles[] = {to - 1, to + 1, to - kWorldWidth, to + kWorldWidth};
            const bool covered = std::any_of(std::begin(tiles), std::end(tiles),
                                             [&](int32_t tile) { return coveredBy(state, tile) != nullptr; });
            if (!onMap(xOf(to), yOf(to)) || coveredBy(state, to) || covered || cityOwnerAt(ctx.world(), to) ||
                cityOwnerAt(ctx.world(), to + kWorldWidth) ||
                Terrain::forTables(ctx.tables().folder()).cityBlockedAt(xOf(to), yOf(to))) {
                ctx.reply(replyOf(req, WorldRefusal::TileTaken));
                return;
            }
            Player& player = ctx.player();
            if (withItem) {
                for (BagItem& item : player.bag) {
                    if (item.id == kRelocationItem && item.count > 0) {
                        --item.count;
                        break;
                    }
                }
            }
            const int32_t from = player.cityGrid;
            player.cityGrid = to;
            DseWorldOpt reply = replyOf(req);
            reply.set_gridid(to);
            ctx.reply(reply);
            // Everyone who may see either place watches the city leave and arrive.
            DseWorldPush moved;
            moved.set_type(kPushCityMoved);
            moved.set_oldcitypoint(from);
            fillCity(player, *moved.mutable_newcitypoint());
            for (const auto& [uid, other] : ctx.world().players) {
                ctx.pushTo(uid, moved);
            }
        };
    };
    rules.on<DceWorldOpt>(WorldOp::RelocateWithItem, relocate(true));
    rules.on<DceWorldOpt>(WorldOp::RelocateWithGold, relocate(false));
    // One server here holds every kingdom's player in their own: a move to another kingdom is refused.
    for (const int type : {WorldOp::CrossRelocateWithItem, WorldOp::CrossRelocateWithGold}) {
        rules.on<DceWorldOpt>(
            type, [](Context& ctx, const DceWorldOpt& req) { ctx.reply(replyOf(req, WorldRefusal::NoCrossMove)); });
    }
    rules.on<DceWorldOpt>(WorldOp::RebuildCity, [](Context& ctx, const DceWorldOpt& req) {
        DseWorldOpt reply = replyOf(req);
        fillCity(ctx.player(), *reply.add_worldpt());
        reply.mutable_worldpt(0)->mutable_city()->set_lastcitydeftime(static_cast<int32_t>(ctx.now()));
        ctx.reply(reply);
    });
    rules.on<DceWorldOpt>(WorldOp::Favorites, [](Context& ctx, const DceWorldOpt& req) {
        DseWorldOpt reply = replyOf(req);
        for (const Favourite& f : favouritesOf(ctx.player())) {
            fillFavourite(f, *reply.add_fpoint());
        }
        ctx.reply(reply);
    });
    for (const int type : {WorldOp::AddFavorite, WorldOp::EditFavorite}) {
        rules.on<DceWorldOpt>(type, [](Context& ctx, const DceWorldOpt& req) {
            Player& player = ctx.player();
            std::vector<Favourite> favourites = favouritesOf(player);
            // The client names no kingdom: the place lies on the map the player sees, the player's own.
            const int32_t region =
                req.has_serverid() && req.serverid() != 0 ? req.serverid() : static_cast<int32_t>(player.region);
            Favourite added{req.fpoint().gridid(), req.fpoint().type(), req.fpoint().name(), region,
                            static_cast<int32_t>(ctx.now())};
            std::erase_if(favourites,
                          [&](const Favourite& f) { return f.grid == added.grid && f.region == added.region; });
            favourites.push_back(added);
            player.features["worldFavourites"] = favourites;
            DseWorldOpt reply = replyOf(req);
            fillFavourite(added, *reply.add_fpoint());
            ctx.reply(reply);
        });
    }
    rules.on<DceWorldOpt>(WorldOp::DeleteFavorite, [](Context& ctx, const DceWorldOpt& req) {
        Player& player = ctx.player();
        std::vector<Favourite> favourites = favouritesOf(player);
        std::erase_if(favourites, [&](const Favourite& f) {
            return f.grid == req.fpoint().gridid() && (f.region == req.serverid() || req.serverid() == 0);
        });
        player.features["worldFavourites"] = favourites;
        DseWorldOpt reply = replyOf(req);
        reply.set_serverid(req.serverid());
        reply.add_fpoint()->set_gridid(req.fpoint().gridid());
        ctx.reply(reply);
    });
    rules.on<DceWorldOpt>(WorldOp::AddWallDefence, repairWall);
    rules.on<DceWorldOpt>(WorldOp::BuyWallDefence, putOutFire);
    rules.on<DceWorldOpt>(WorldOp::FindNearest, [](Context& ctx, const DceWorldOpt& req) {
        WorldState state = load(ctx, ctx.player().cityGrid);
        const int32_t target = req.searchtartype();
        const int32_t wanted = target == kSearchMonster ? kMonster : kMine;
        const auto kind = std::find_if(std::begin(kSearchMineKinds), std::end(kSearchMineKinds),
                                       [target](const auto& entry) { return entry.first == target; });
        if (wanted == kMine && kind == std::end(kSearchMineKinds)) {
            ctx.reply(replyOf(req, WorldRefusal::NothingFound));
            return;
        }
        const Point* best = nullptr;
        for (const Point& p : state.points) {
            if (p.type == wanted && p.level == req.searchtarlv() && (wanted != kMine || p.kind == kind->second) &&
                (!best || distance(p.index, ctx.player().cityGrid) < distance(best->index, ctx.player().cityGrid))) {
                best = &p;
            }
        }
        DseWorldOpt reply = replyOf(req, best ? 0 : WorldRefusal::NothingFound);
        reply.set_gridid(best ? best->index : 0);
        ctx.reply(reply);
    });

    // The troop resync after a march came home: the army and the stores as the server holds them.
    rules.on<DceSynUserData>([](Context& ctx, const DceSynUserData&) {
        advanceMarches(ctx);
        const Player& player = ctx.player();
        DseSynUserData reply;
        reply.set_type(1);
        reply.set_userid(player.uid);
        for (const int64_t amount : player.resources) {
            reply.add_res(amount);
        }
        for (const Troop& t : player.troops) {
            ExArmy& army = *reply.add_army();
            army.set_id(t.id);
            army.set_level(t.level);
            army.set_free(t.free);
            army.set_march(t.march);
            army.set_train(t.train);
            army.set_hurt(t.hurt);
            army.set_cure(t.cure);
        }
        ctx.reply(reply);
    });

    // The watchtower reports, asked for when the world opens: every march now on its way to the player's city.
    rules.on<DceWorldPush>(kPushWatchtower, [](Context& ctx, const DceWorldPush&) {
        const WorldState state = load(ctx, ctx.player().cityGrid);
        for (const March& march : state.marches) {
            if (march.targetUid == ctx.uid() && march.state == 0) {
                pushWatchtower(ctx, march, false);
            }
        }
    });

    rules.everyTick([](TickContext& ctx) {
        advanceMarches(ctx);
        alliances::playAllRallies(ctx);
        neighboursMarch(ctx);
    });
}

} // namespace sandbox
