// The sandbox's alliances: their state in the world's "alliance" feature, and what the alliance rules share.
#pragma once

#include "sandbox/Rules.h"

#include "DceAllianceOpt.pb.h"
#include "DseAllianceOpt.pb.h"
#include "DseSimpleRank.pb.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sandbox::alliances {

// Refusal codes; their texts are the client's language keys of the same number.
namespace Refusal {
inline constexpr int32_t NotInAlliance = 1205;
inline constexpr int32_t NoSuchJob = 1201;
inline constexpr int32_t AlreadyInAlliance = 1401;
inline constexpr int32_t NoSuchAlliance = 1402;
inline constexpr int32_t NameTaken = 1403;
inline constexpr int32_t BadName = 1404;
inline constexpr int32_t NotEnoughGold = 1405;
inline constexpr int32_t NoRight = 1406;
inline constexpr int32_t LeaderMustStay = 1407;
inline constexpr int32_t NoSuchMember = 1408;
inline constexpr int32_t AllianceFull = 1409;
inline constexpr int32_t NoApplication = 1410;
inline constexpr int32_t NoInvitation = 1411;
inline constexpr int32_t CommentBanned = 1412;
inline constexpr int32_t NoSuchHelp = 1413;
inline constexpr int32_t LeaderActive = 1414;
inline constexpr int32_t NoSuchMarch = 1415;
inline constexpr int32_t NothingToClaim = 1416;
inline constexpr int32_t TagTaken = 1417;
inline constexpr int32_t PlaceTaken = 1418;
} // namespace Refusal

inline constexpr int32_t kLeaderRank = 5;
inline constexpr int32_t kNewMemberRank = 1;
inline constexpr int32_t kMaxMembers = 50;
/// The names that simulated members are given in turn.
inline constexpr std::array<const char*, 12> kMemberNames = {"Aldwin",  "Berenice", "Caius",   "Dagny",
                                                             "Evander", "Freya",    "Garrick", "Hesper",
                                                             "Ivo",     "Jorunn",   "Kestrel", "Leofric"};
/// The alliance list comes in pages of 9, counted from 1 (a page of 0 reads as the first).
inline constexpr size_t kPageSize = 9;
/// The players of one page of the invitation picker's list or search.
inline constexpr size_t kPlayerPageSize = 8;
inline constexpr size_t kCommentLimit = 50;
inline constexpr size_t kEventLimit = 50;
inline constexpr size_t kNameLimit = 20;
/// Tags the sandbox makes up have kTagLength letters; a tag a player chooses has 3 or 4 letters or digits.
inline constexpr size_t kTagLength = 3;
inline constexpr size_t kLongestTag = 4;
/// "alliance_cost" k5: the gold an alliance costs to found; k6: the Keep level from which founding is free; k7: to
/// take over an absent leader's place.
inline constexpr int kCreationCostValue = 5;
/// "alliance_cost" k1, k2 and k3: the gold a new name, a new tag (the first is free) and a new flag cost.
inline constexpr int kRenameCostValue = 1;
inline constexpr int kRetagCostValue = 2;
inline constexpr int kReflagCostValue = 3;
inline constexpr int kFreeCreationLevelValue = 6;
/// A help takes this share of the time left off the job, but at least a minute.
inline constexpr int64_t kHelpShare = 100;
inline constexpr int64_t kMinHelpSeconds = 60;
/// The helps a request can receive.
inline constexpr int32_t kMaxHelps = 5;
/// What helping pays the helper: this much wood and food.
inline constexpr int64_t kHelpRewardAmount = 50;
/// The fortress boxes open one hour apart after the player joined, and a claimed box again a day later.
inline constexpr int kFortressBoxes = 3;
inline constexpr int32_t kBoxSpacing = 3600;
inline constexpr int32_t kBoxReopen = 86400;
inline constexpr int64_t kFortressGold = 20;

// The alliance event kinds the client's log names.
inline constexpr int32_t kEventJoined = 3;
inline constexpr int32_t kEventLeft = 4;

struct Help {
    int32_t id = 0;
    std::string sender;
    int32_t queueId = 0;
    int32_t queueType = 0;
    int32_t bldType = 0;
    int32_t itemId = 0;
    int32_t level = 0;
    int32_t applyTime = 0;
    int32_t count = 0;
    std::vector<std::string> helpers;
};

struct Comment {
    std::string uid;
    std::string name;
    int32_t pic = 0;
    int32_t time = 0;
    std::string content;
};

struct Event {
    int32_t type = 0;
    std::string name;
    std::string abbr;
    int32_t time = 0;
};

struct TerritoryBuilding {
    int32_t type = 0;
    int32_t grid = 0;
    int32_t level = 1;
};

/// One march of a rally: the leader's first, then each member's.
struct RallyMarch {
    int32_t id = 0;
    std::string uid;
    std::string name;
    int32_t pic = 0;
    int32_t from = 0;
    int32_t start = 0;
    /// When it reaches the rally's gathering point; state 1 once it has.
    int32_t arrival = 0;
    int32_t state = 0;
    /// Soldier id and count, in pairs.
    std::vector<std::array<int32_t, 2>> army;
};

/// A rally of the alliance against a city: it gathers until `waitTime`, then marches until `marchTime`, fights as
/// one and ends. A rally a player started is led by that player's march (whose id is the rally's); the marches of
/// the players who have joined it are the world's marches of the same ids, which follow the rally.
struct Rally {
    int32_t id = 0;
    std::string targetName;
    std::string targetTag;
    int32_t targetPic = 0;
    int32_t target = 0;
    int32_t createTime = 0;
    int32_t waitTime = 0;
    int32_t marchTime = 0;
    int32_t maxSoldiers = 0;
    std::vector<RallyMarch> marches;
    /// The target: its player (none for a neighbour's city, the throne or a fortress), its tile kind and level.
    std::string targetUid;
    int32_t targetType = 1;
    int32_t targetLevel = 1;
    /// The gathering is over and the rally marches.
    bool departed = false;
};

struct Alliance {
    int32_t id = 0;
    std::string name;
    std::string abbr;
    std::string intro;
    std::string announce;
    int32_t icon = 1;
    bool recruit = true;
    int32_t language = 0;
    std::vector<std::string> rankNames;
    std::string leader;
    int32_t createTime = 0;
    int32_t abbrRenames = 0;
    /// User id → rank.
    std::map<std::string, int32_t> members;
    /// User id → when the member joined.
    std::map<std::string, int32_t> joined;
    std::vector<std::string> applicants;
    std::vector<std::string> invited;
    std::vector<std::string> bannedUsers;
    std::vector<int32_t> bannedAlliances;
    std::vector<Comment> comments;
    std::vector<Help> helps;
    std::vector<Event> events;
    std::vector<TerritoryBuilding> territory;
    /// For an alliance led by a neighbour, who has no account: the leader's name and the members' power.
    std::string leaderName;
    int32_t neighbourPower = 0;
    int32_t kills = 0;
    std::vector<Rally> rallies;
};

/// An alliance id carries its kingdom: the kingdom's number times this, plus the alliance's own number. The sandbox's
/// alliances are all of kingdom 1.
inline constexpr int32_t kAllianceIdBase = 100000;

struct State {
    /// The neighbours' alliances have been founded.
    bool neighboursSeeded = false;
    int32_t lastId = 0;
    int32_t lastHelpId = 0;
    int32_t lastRallyId = 0;
    std::map<std::string, Alliance> alliances;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Help, id, sender, queueId, queueType, bldType, itemId, level, applyTime,
                                                count, helpers)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Comment, uid, name, pic, time, content)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Event, type, name, abbr, time)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TerritoryBuilding, type, grid, level)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RallyMarch, id, uid, name, pic, from, start, arrival, state, army)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Rally, id, targetName, targetTag, targetPic, target, createTime,
                                                waitTime, marchTime, maxSoldiers, marches, targetUid, targetType,
                                                targetLevel, departed)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Alliance, id, name, abbr, intro, announce, icon, recruit, language,
                                                rankNames, leader, createTime, abbrRenames, members, joined, applicants,
                                                invited, bannedUsers, bannedAlliances, comments, helps, events,
                                                territory, leaderName, neighbourPower, kills, rallies)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(State, neighboursSeeded, lastId, lastHelpId, lastRallyId, alliances)

/// The id of the next alliance founded.
inline int32_t nextAllianceId(State& state)
{
    return kAllianceIdBase + ++state.lastId;
}

/// Reads the alliance state and writes it back when the rule is done.
class Alliances {
public:
    explicit Alliances(ServerAccess& access) : m_access(&access)
    {
        const auto& stored = access.world().features["alliance"];
        if (stored.is_object()) {
            state = stored.get<State>();
        }
    }
    ~Alliances()
    {
        m_access->world().features["alliance"] = state;
        m_access->changed();
    }
    Alliances(const Alliances&) = delete;
    Alliances& operator=(const Alliances&) = delete;

    Alliance* byId(int32_t id)
    {
        const auto found = state.alliances.find(std::to_string(id));
        return found == state.alliances.end() ? nullptr : &found->second;
    }
    Alliance* of(const std::string& uid)
    {
        for (auto& [id, alliance] : state.alliances) {
            if (alliance.members.contains(uid)) {
                return &alliance;
            }
        }
        return nullptr;
    }
    std::vector<int32_t> appliedBy(const std::string& uid) const
    {
        std::vector<int32_t> ids;
        for (const auto& [id, alliance] : state.alliances) {
            if (std::find(alliance.applicants.begin(), alliance.applicants.end(), uid) != alliance.applicants.end()) {
                ids.push_back(alliance.id);
            }
        }
        return ids;
    }
    bool nameTaken(const std::string& name, std::string Alliance::*field) const
    {
        return std::any_of(state.alliances.begin(), state.alliances.end(),
                           [&](const auto& entry) { return entry.second.*field == name; });
    }

    State state;

private:
    ServerAccess* m_access = nullptr;
};

void erase(std::vector<std::string>& list, const std::string& value);
/// Founds the neighbours' alliances once, so that a new player has alliances to browse and join.
void seedNeighbourAlliances(ServerAccess& access, Alliances& all);
/// The alliance boards of the leaderboard (1053 types 0 and 1): the alliances by power or by kills.
void fillAllianceBoard(ServerAccess& access, const std::string& uid, int32_t type, DseSimpleRank& reply);
bool contains(const std::vector<std::string>& list, const std::string& value);
int32_t now32(const ServerAccess& access);
int32_t mainBuildingLevel(const Player& p);
/// A lord's power in every list and board: the city's own, as its power reply gives it and the HUD shows it.
int32_t powerOf(const ServerAccess& access, const Player& p);
/// Whether a rank may do what the "union_rights" row of that rank allows; the leader may do everything.
bool mayDo(const ServerAccess& access, int32_t rank, std::string_view right);
void fillUser(ServerAccess& access, const std::string& uid, const Alliance* alliance, ExLiteUser& out);
/// Other members' open requests that the viewer has not yet helped.
int32_t helpsOpenTo(const Alliance& alliance, const std::string& viewer);
void fillAlliance(ServerAccess& access, const Alliance& a, const std::string& viewer, ExAlliance& out);
/// The player's membership: the alliance and rank, or none with the open applications.
void fillMembership(ServerAccess& access, Alliances& all, const std::string& uid, ExUserAlliance& out);
DseAllianceOpt replyTo(const DceAllianceOpt& request, int32_t ret = 0);
void refuse(Context& ctx, const DceAllianceOpt& request, int32_t ret);
/// The caller's alliance; null, with the refusal sent, when the caller belongs to none.
Alliance* ownAlliance(Context& ctx, Alliances& all, const DceAllianceOpt& request);
/// Tells a member what changed about the membership.
void pushTo(ServerAccess& access, Alliances& all, const std::string& uid, int32_t type, bool firstJoin = false);
/// Tells every member but one that the alliance changed.
void pushUpdateToMembers(ServerAccess& access, Alliances& all, const Alliance& a, const std::string& except);
void addEvent(ServerAccess& access, Alliance& a, int32_t type, const std::string& uid);
/// Puts a player into an alliance: a member of the lowest rank, no longer applying anywhere.
void admit(ServerAccess& access, Alliances& all, Alliance& a, const std::string& uid);
/// Takes a member out; the member's help requests go with them.
void dismissMember(ServerAccess& access, Alliance& a, const std::string& uid);
/// The requester's alliance and rank, when the requester's rank has the right.
struct Officer {
    Alliance* alliance = nullptr;
    int32_t rank = 0;
};
/// The requester as an officer with that right; empty, with the refusal sent, without it.
Officer officerFor(Context& ctx, Alliances& all, const DceAllianceOpt& request, std::string_view right);
/// The alliance that the request names; null, with the refusal sent, when there is none.
Alliance* namedAlliance(Context& ctx, Alliances& all, const DceAllianceOpt& request);
bool validName(const std::string& name);
bool validTag(const std::string& tag);

// --- the members' presence and the simulated members (allianceMembers.cpp) -----------------------------------------

/// The uid prefix of the members the sandbox plays itself.
inline constexpr std::string_view kSimulatedPrefix = "sim-";
/// Whether a player is online and when the player was last seen (the sandbox's clock, seconds). A simulated member
/// keeps the presence it was made with; a real player counts as online, seen now.
struct Presence {
    bool online = true;
    int32_t lastSeen = 0;
};
Presence presenceOf(ServerAccess& access, const std::string& uid);
/// Makes the world's only alliance, id 1, led by `leaderUid` and with no other member (for tests and journeys);
/// `seedCompany` fills it.
void seedLedAlliance(World& world, const std::string& leaderUid, const std::string& name, const std::string& abbr,
                     bool recruit);
/// Fills the leader's alliance with simulated members, up to `members` in all, of every rank (at most 4 of rank 4
/// and 20 of rank 3), some online and some away for minutes, hours or days, and `applicants` simulated players
/// applying to it. With `leaderAway` the leader is moved aside as a simulated leader who has been away for that many
/// seconds, and the player becomes a rank-4 member.
void seedCompany(World& world, const std::string& leaderUid, int members, int applicants, int32_t now,
                 int32_t leaderAway = 0);
/// Tells the officers (ranks 4 and 5) that the member and applicant lists are to be asked for again.
void pushRefetchToOfficers(ServerAccess& access, Alliances& all, const Alliance& a);

// --- the rallies (allianceWar.cpp) ----------------------------------------------------------------------------------

/// Rally marches get ids from here, apart from the world's own marches.
inline constexpr int32_t kFirstRallyId = 700000;
/// The most soldiers a rally takes.
inline constexpr int32_t kRallySoldiers = 20000;
/// Plays the alliance's rallies on to now (world.cpp): a rally whose gathering is over sets out with the marches
/// that have reached it, the members still on their way turning home, and a rally whose march has arrived fights
/// the target as one army, files the battle's reports and ends, its marches going home.
void playRallies(ServerAccess& access, Alliances& all, Alliance& a);
/// Plays every alliance's rallies on to now, on the clock.
void playAllRallies(ServerAccess& access);
/// Sends the world's march of that id home from its rally (world.cpp); false when there is no such march.
bool sendRallyMarchHome(ServerAccess& access, int32_t marchId);
/// Tells every member of the alliance how many battles it has now (the world push of the war count).
void pushWarCount(ServerAccess& access, Alliances& all, const Alliance& a);
/// The rallies that the alliance fights, its own and those against its members, as one fight record each.
int32_t warCount(ServerAccess& access, const Alliances& all, const Alliance& a, int32_t now);
/// The neighbours' rallies on the cities of the alliance's members (world.cpp), as the war list shows them: the
/// rally's leader and members against the member and the reinforcements in the member's city.
void fillDefences(ServerAccess& access, Alliances& all, const Alliance& a,
                  google::protobuf::RepeatedPtrField<ExAlnFightInfo>& out);
int32_t neighbourRallies(ServerAccess& access, const Alliance& a);
/// The defence of the player's city against a rally (world.cpp): the reinforcements that stand in it or march to it,
/// as defending marches after the target, and the most of them it takes.
void fillRallyDefence(ServerAccess& access, const std::string& targetUid, ExAlnFightInfo& fight);
/// Sends home a reinforcement that comes to, or stays in, the asker's city, answering with that march (world.cpp);
/// false, with nothing answered, when there is none of that id.
bool sendReinforcementHome(Context& ctx, const DceAllianceOpt& request);
/// A rally as the war list and the march reply carry it: from its own alliance's side when `attacking`, else from
/// the side of the alliance whose member it marches on.
void fillRallyFight(ServerAccess& access, const Alliance& a, const Rally& r, int32_t now, bool attacking,
                    ExAlnFightInfo& fight);
/// Ends the rallies whose march has arrived and, when none gathers, lets the alliance's simulated members start one;
/// then lists the alliance's rallies, and the rallies of others against its members, as the war list and the
/// alliance overview send them.
void fillFights(ServerAccess& access, Alliances& all, Alliance& a,
                google::protobuf::RepeatedPtrField<ExAlnFightInfo>& out);
/// Starts a rally led by the member against a neighbour's city, gathering for `gatherSeconds`, which two simulated
/// members (made when the alliance has none) have joined: one arrived, one on its way. Answers the rally's id, or 0
/// when the leader belongs to no alliance.
int32_t seedRally(World& world, const std::string& leaderUid, int32_t now, int32_t gatherSeconds);

} // namespace sandbox::alliances
