// The alliance's members as the member windows see them: each member's presence (online, or when last seen), the
// take-over of an absent leader's place, the notice to the officers that the lists changed, and the simulated
// members with which tests and journeys fill an alliance.

#include "sandbox/rules/Alliances.h"

#include "sandbox/Starts.h"

#include "DceAllianceOpt.pb.h"
#include "DseAllianceOpt.pb.h"
#include "RequestOperations.h"
#include "ServerOperations.h"

#include <fmt/format.h>

#include <array>
#include <string>

namespace sandbox {
namespace alliances {

namespace {

// Keeps each player's presence in the world's feature store, lets an officer take an absent
// leader's place, and fills alliances with simulated players. takeOver reads through presenceOf
// what setPresence recorded. The seeding functions work on the stored alliance state directly:
// seedLedAlliance creates an alliance, and seedCompany must come after it, because it adds people
// only to an alliance that already has the given player as a member. Both write the whole state
// back at the end.
constexpr const char* kPresenceFeature = "alliancePresence";
/// "alliance_cost" k7: the gold the take-over of an absent leader's place costs.
constexpr int kTakeOverCostValue = 7;
// Seven days in seconds, 604,800. An absence of exactly this length is enough.
constexpr int32_t kAbsenceForTakeOver = 7 * 86'400;
constexpr int32_t kOfficerRank = 4;
// These two limits bind only the ranks that seedCompany hands out.
constexpr size_t kRank4Limit = 4;
constexpr size_t kRank3Limit = 12;

/// How long the simulated members have been away, in turn; 0 is online.
constexpr std::array<int32_t, 8> kAbsences = {0, 0, 40, 25 * 60, 0, 5 * 3'600, 2 * 86'400, 0};

void setPresence(World& world, const std::string& uid, bool online, int32_t lastSeen)
{
    nlohmann::json& presence = world.features[kPresenceFeature];
    // A missing entry arrives here as null and becomes an empty object before the player's record
    // is written into it.
    if (!presence.is_object()) {
        presence = nlohmann::json::object();
    }
    presence[uid] = {{"online", online}, {"lastSeen", lastSeen}};
}

/// A simulated player with a city that weighs something in the lists.
std::string simulated(World& world, const std::string& name, int index, int32_t power)
{
    // The prefix marks the player as simulated, which the rally code recognises by the start of
    // the uid. The world's counter keeps the uids distinct.
    const std::string uid = fmt::format("{}{}", kSimulatedPrefix, ++world.lastUid);
    Player p;
    p.uid = uid;
    p.name = name;
    // The index varies the looks within fixed ranges: index 13 gives picture 2, level 23 and a
    // main building of level 18.
    p.pic = 1 + index % 12;
    p.level = 10 + index % 15;
    p.buildings.push_back(Building{.type = BuildingType::Main, .level = 5 + index % 20});
    p.troops.push_back(Troop{.id = 107000, .level = 1, .free = power});
    world.players[uid] = p;
    return uid;
}

void takeOver(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    Alliance* a = ownAlliance(ctx, all, request);
    if (a == nullptr) {
        return;
    }
    const std::string& leader = request.taruserid();
    // The request must name the current leader, so one based on an outdated list fails. The caller
    // must hold exactly rank 4. If both are wrong, the leader mismatch is reported.
    if (leader != a->leader || a->members.at(ctx.uid()) != kOfficerRank) {
        refuse(ctx, request, leader != a->leader ? Refusal::NoSuchMember : Refusal::NoRight);
        return;
    }
    const Presence presence = presenceOf(ctx, leader);
    if (presence.online || now32(ctx) - presence.lastSeen < kAbsenceForTakeOver) {
        refuse(ctx, request, Refusal::LeaderActive);
        return;
    }
    const auto cost = static_cast<int64_t>(ctx.constants().number("alliance_cost", kTakeOverCostValue));
    // A reference into the player's resources, so the later subtraction changes the real stock and
    // the reply carries the remaining gold.
    int64_t& gold = ctx.player().resource(Resource::Gold);
    if (gold < cost) {
        refuse(ctx, request, Refusal::NotEnoughGold);
        return;
    }
    gold -= cost;
    // The rank table and the leader field both record who leads and must change together. The
    // former leader stays a member at rank 1.
    a->members[leader] = 1;
    a->members[ctx.uid()] = kLeaderRank;
    a->leader = ctx.uid();
    DseAllianceOpt reply = replyTo(request);
    fillMembership(ctx, all, ctx.uid(), *reply.mutable_selfaln());
    reply.add_money(gold);
    ctx.reply(reply);
    for (const auto& [uid, rank] : a->members) {
        if (uid != ctx.uid()) {
            pushTo(ctx, all, uid, AlliancePushOp::LeaderChanged);
        }
    }
}

} // namespace

// A player without a record counts as online and seen just now, so the place of a leader never
// recorded as absent cannot be taken.
Presence presenceOf(ServerAccess& access, const std::string& uid)
{
    const auto found = access.world().features.find(kPresenceFeature);
    if (found != access.world().features.end() && found->second.is_object() && found->second.contains(uid)) {
        const nlohmann::json& entry = found->second.at(uid);
        return {entry.value("online", true), entry.value("lastSeen", now32(access))};
    }
    return {true, now32(access)};
}

void seedLedAlliance(World& world, const std::string& leaderUid, const std::string& name, const std::string& abbr,
                     bool recruit)
{
    // Starts from an empty state, so any alliances stored in the world before are replaced.
    State state;
    const int32_t id = nextAllianceId(state);
    Alliance& a = state.alliances[std::to_string(id)];
    a.id = id;
    a.name = name;
    a.abbr = abbr;
    a.recruit = recruit;
    a.leader = leaderUid;
    a.members[leaderUid] = kLeaderRank;
    world.features["alliance"] = state;
}

void seedCompany(World& world, const std::string& leaderUid, int members, int applicants, int32_t now,
                 int32_t leaderAway)
{
    nlohmann::json& stored = world.features["alliance"];
    State state = stored.is_object() ? stored.get<State>() : State{};
    Alliance* a = nullptr;
    for (auto& [id, alliance] : state.alliances) {
        if (alliance.members.contains(leaderUid)) {
            a = &alliance;
        }
    }
    if (a == nullptr) {
        return;
    }
    // Puts an absent simulated leader above the given player, who drops to rank 4, just the rank
    // takeOver asks for. The take-over succeeds only if leaderAway is at least 604,800.
    if (leaderAway > 0) {
        const std::string old = simulated(world, "Ulric the Absent", 0, 90'000);
        setPresence(world, old, false, now - leaderAway);
        a->members[old] = kLeaderRank;
        a->members[leaderUid] = kOfficerRank;
        a->leader = old;
    }
    int index = 0;
    // The number is a total that includes those already in the alliance, so a large enough
    // alliance gains nobody.
    while (a->members.size() < static_cast<size_t>(members)) {
        const auto count = [&](int32_t rank) {
            return static_cast<size_t>(std::count_if(a->members.begin(), a->members.end(),
                                                     [rank](const auto& m) { return m.second == rank; }));
        };
        // Ranks go round 1, 2, 3, 4, and a full rank 3 or 4 yields rank 2. If a demoted leader
        // already holds rank 4, indices 3, 7 and 11 fill it and index 15 becomes 2.
        int32_t rank = 1 + index % 4;
        if ((rank == 4 && count(4) >= kRank4Limit) || (rank == 3 && count(3) >= kRank3Limit)) {
            rank = 2;
        }
        const std::string name =
            fmt::format("{} {}", kMemberNames[static_cast<size_t>(index) % kMemberNames.size()], index + 1);
        const std::string uid = simulated(world, name, index, 20'000 + 7'919 * index % 400'000);
        const int32_t away = kAbsences[static_cast<size_t>(index) % kAbsences.size()];
        setPresence(world, uid, away == 0, now - away);
        a->members[uid] = rank;
        a->joined[uid] = now;
        ++index;
    }
    for (int i = 0; i < applicants; ++i) {
        // The index runs on from the last member, so the applicants' looks continue the series,
        // while their names count from 1.
        const std::string uid = simulated(world, fmt::format("Hopeful {}", i + 1), index + i, 5'000 + 311 * i);
        setPresence(world, uid, i % 2 == 0, now - 600 * i);
        a->applicants.push_back(uid);
    }
    // The work above was done on a copy; without this line the new members and applicants would be
    // lost.
    stored = state;
}

void pushRefetchToOfficers(ServerAccess& access, Alliances& all, const Alliance& a)
{
    for (const auto& [uid, rank] : a.members) {
        if (rank >= kOfficerRank) {
            pushTo(access, all, uid, AlliancePushOp::RefetchMembers);
        }
    }
}

} // namespace alliances

RV_SANDBOX_RULES(allianceMembers)
{
    rules.on<DceAllianceOpt>(AllianceOp::TakeOverLeadership, alliances::takeOver);
}

} // namespace sandbox
