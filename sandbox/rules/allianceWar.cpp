// The alliance's rallies: the simulated members keep one gathering against a neighbour's city, the players start
// and join their own (world.cpp plays their marches), the war list and the alliance overview list them with the
// rallies of others against the alliance's members, the leader disbands a rally or sends one of its marches home.

#include "sandbox/rules/Alliances.h"

#include "DceAllianceOpt.pb.h"
#include "DseAllianceOpt.pb.h"
#include "DseWorldPush.pb.h"
#include "ExUserWorld.pb.h"
#include "RequestOperations.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace sandbox {
namespace alliances {

namespace {

// Runs the alliance's rallies: builds them with their marches, turns them into fight messages,
// counts them for the members and takes them apart on the leader's order. A rally's first march is
// its leader's, and the rest of the code relies on that position. Asking for the war list goes
// through fillFights, which first plays the rallies on and may start a simulated one, so a query
// can change the state. waitTime ends the gathering and marchTime the march; disbanding and
// recalling are possible only before waitTime.
constexpr int32_t kRallyMarch = 8;
constexpr int32_t kJoinRallyMarch = 16;
constexpr int32_t kArrived = 1;
constexpr int32_t kRallyFight = 1;
/// The simulated rallies gather for half an hour, then march for five minutes.
constexpr int32_t kGatherSeconds = 1800;
constexpr int32_t kMarchSeconds = 300;
/// A member still on its way reaches the gathering point this long after the rally began.
constexpr int32_t kLateArrival = 600;
/// Two world rows: the target stands this far from the leader's city.
constexpr int32_t kWorldRow = 1501;
// Grid numbers count along a row first, so this moves 24 cells along and 18 rows on: 24 + 18 *
// 1501 = 27042.
constexpr int32_t kTargetOffset = 24 + 18 * kWorldRow;
constexpr int32_t kDefaultCity = 300 + 420 * kWorldRow;
constexpr std::string_view kNeighbourPrefix = "neighbour-";

struct Target {
    const char* name;
    const char* tag;
    int32_t pic;
};
constexpr std::array<Target, 3> kTargets = {
    {{"Bertrand the Grim", "WLF", 7}, {"Mathilde of Crowmere", "IRN", 9}, {"Gorm Ironhand", "", 3}}};
// Pairs of army id and soldier count. marchOf hands them out in turn by index, so a leader without
// further members brings 1200.
constexpr std::array<std::array<int32_t, 2>, 3> kArmies = {{{107000, 1200}, {107100, 600}, {107202, 250}}};

// Tests whether the uid starts with one of the prefixes; a prefix further inside the uid does not
// count.
bool simulatedMember(const std::string& uid)
{
    return uid.rfind(kSimulatedPrefix, 0) == 0 || uid.rfind(kNeighbourPrefix, 0) == 0;
}

// Tries the player's record first, then the leader name stored with the alliance, and last makes
// up a name from the index, so there is a name even for a uid without a record.
std::string nameOf(World& world, const Alliance& a, const std::string& uid, int index)
{
    if (const Player* p = world.player(uid)) {
        return p->name;
    }
    if (uid == a.leader && !a.leaderName.empty()) {
        return a.leaderName;
    }
    return fmt::format("{} of {}", index % 2 == 0 ? "Warden" : "Rider", a.name);
}

/// Where a simulated member's city stands: two rows apart from each other, between the rows of the players' cities
/// and near the alliance's first player who has one, so that a player who joins their rally reaches it in time.
int32_t simulatedCity(World& world, const Alliance& a, int index)
{
    constexpr int32_t kRowsApart = 2;
    int32_t base = kDefaultCity;
    for (const auto& [uid, rank] : a.members) {
        // The first member in the alliance's order with a grid above 0 sets the base. Without one,
        // the default city is used.
        const Player* p = world.player(uid);
        if (p && p->cityGrid > 0) {
            base = p->cityGrid;
            break;
        }
    }
    // The index is raised by one so that no simulated city lands on the base itself. From the
    // default 630720, index 0 gives 630720 + 2 * 1501 = 633722.
    return base + kRowsApart * (index + 1) * kWorldRow;
}

// Leaves start, arrival and state to the caller, since they depend on the march's place in the
// rally.
RallyMarch marchOf(World& world, const Alliance& a, const std::string& uid, int index, int32_t id)
{
    RallyMarch m;
    m.id = id;
    m.uid = uid;
    m.name = nameOf(world, a, uid, index);
    const Player* p = world.player(uid);
    m.pic = p ? p->pic : 1 + index % 12;
    m.from = p && p->cityGrid > 0 ? p->cityGrid : simulatedCity(world, a, index);
    m.army = {kArmies[static_cast<size_t>(index) % kArmies.size()]};
    return m;
}

/// A rally led by `leader` with the given members, gathering from `now` for `gatherSeconds`.
Rally startRally(World& world, State& state, const Alliance& a, const std::string& leader,
                 const std::vector<std::string>& members, int32_t now, int32_t gatherSeconds)
{
    Rally r;
    // Rally ids are ten apart because the marches use the numbers in between: the leader's march
    // takes the rally's id, the members the ids after it. More than nine members would run into
    // the next rally's ids.
    r.id = kFirstRallyId + ++state.lastRallyId * 10;
    // Uses the counter after its increase, so consecutive rallies get different targets: counter 3
    // gives entry 0, counter 4 entry 1.
    const Target& target = kTargets[static_cast<size_t>(state.lastRallyId) % kTargets.size()];
    r.targetName = target.name;
    r.targetTag = target.tag;
    r.targetPic = target.pic;
    r.createTime = now;
    r.waitTime = now + gatherSeconds;
    r.marchTime = r.waitTime + kMarchSeconds;
    r.maxSoldiers = kRallySoldiers;
    // The leader is at the gathering point from the start, so this march begins as arrived.
    RallyMarch head = marchOf(world, a, leader, 0, r.id);
    head.start = now;
    head.arrival = now;
    head.state = kArrived;
    r.target = head.from + kTargetOffset;
    r.marches.push_back(head);
    for (size_t i = 0; i < members.size(); ++i) {
        // Members start at index 1, since the leader has 0, so the first two bring armies of 600
        // and 250.
        RallyMarch m = marchOf(world, a, members[i], static_cast<int>(i) + 1, r.id + static_cast<int32_t>(i) + 1);
        m.start = now;
        // The first member is there already, the next still marching to the gathering point.
        m.arrival = i == 0 ? now : now + std::min(kLateArrival, gatherSeconds / 2);
        // State 0 is a march under way. Half the gathering time caps the late arrival: with 1800
        // seconds it comes after 600, with 300 after 150, so before the gathering ends.
        m.state = i == 0 ? kArrived : 0;
        r.marches.push_back(m);
    }
    return r;
}

int32_t soldiersOf(const RallyMarch& m)
{
    int32_t total = 0;
    for (const auto& line : m.army) {
        total += line[1];
    }
    return total;
}

/// The members the sandbox plays itself, the viewer excepted, in the alliance's order.
std::vector<std::string> simulatedMembers(const Alliance& a, const std::string& except)
{
    std::vector<std::string> uids;
    for (const auto& [uid, rank] : a.members) {
        if (uid != except && simulatedMember(uid)) {
            uids.push_back(uid);
        }
    }
    return uids;
}

// The pointer leads into the rally vector and becomes invalid once a rally is added or removed.
Rally* rallyById(Alliance& a, int32_t id)
{
    const auto found = std::find_if(a.rallies.begin(), a.rallies.end(), [id](const Rally& r) { return r.id == id; });
    return found == a.rallies.end() ? nullptr : &*found;
}

void wars(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    Alliance* a = ownAlliance(ctx, all, request);
    if (a == nullptr) {
        return;
    }
    DseAllianceOpt reply = replyTo(request);
    fillFights(ctx, all, *a, *reply.mutable_fightinfo());
    ctx.reply(reply);
}

/// Only the leader disbands a rally, and only while it gathers.
void dismissRally(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    Alliance* a = ownAlliance(ctx, all, request);
    if (a == nullptr) {
        return;
    }
    Rally* r = rallyById(*a, request.marchid());
    // A rally that has stopped gathering is answered like one that does not exist.
    if (r == nullptr || r->waitTime <= now32(ctx)) {
        refuse(ctx, request, Refusal::NoSuchMarch);
        return;
    }
    if (r->marches.front().uid != ctx.uid()) {
        refuse(ctx, request, Refusal::NoRight);
        return;
    }
    // The copy is needed because r points into the vector changed next, while the marches and the
    // target are still used afterwards.
    const Rally gone = *r;
    a->rallies.erase(
        std::remove_if(a->rallies.begin(), a->rallies.end(), [&gone](const Rally& x) { return x.id == gone.id; }),
        a->rallies.end());
    ctx.reply(replyTo(request));
    // The players' marches of the rally go home; the simulated members have none.
    for (const RallyMarch& m : gone.marches) {
        sendRallyMarchHome(ctx, m.id);
    }
    // Sent after the removal, so the new count no longer includes this rally.
    pushWarCount(ctx, all, *a);
    // Only a rally against a real player has a target uid. That player's alliance had the rally in
    // its count too, so it is told as well.
    if (Alliance* target = gone.targetUid.empty() ? nullptr : all.of(gone.targetUid)) {
        pushWarCount(ctx, all, *target);
    }
}

/// The leader sends one member's march of the rally home while it gathers; the leader's own march stays.
void recallFromRally(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    Alliance* a = ownAlliance(ctx, all, request);
    if (a == nullptr) {
        return;
    }
    for (Rally& r : a->rallies) {
        // The search skips the first march, so the leader's own is never found here. It relies on
        // a rally having at least that one march.
        const auto found = std::find_if(r.marches.begin() + 1, r.marches.end(),
                                        [&](const RallyMarch& m) { return m.id == request.marchid(); });
        if (found == r.marches.end()) {
            continue;
        }
        if (r.marches.front().uid != ctx.uid()) {
            refuse(ctx, request, Refusal::NoRight);
            return;
        }
        if (r.waitTime <= now32(ctx)) {
            refuse(ctx, request, Refusal::NoSuchMarch);
            return;
        }
        // The answer is filled before the erase, which would invalidate found. The id is copied
        // for the same reason.
        DseAllianceOpt reply = replyTo(request);
        ExAlnReinforceInfo& recalled = *reply.add_reinforceinfo();
        recalled.mutable_user()->set_userid(found->uid);
        recalled.mutable_user()->set_nickname(found->name);
        recalled.mutable_march()->set_id(found->id);
        recalled.mutable_march()->set_userid(found->uid);
        const int32_t id = found->id;
        r.marches.erase(found);
        ctx.reply(reply);
        sendRallyMarchHome(ctx, id);
        return;
    }
    // Not a rally's: a reinforcement that the asker's city sends home from its defence.
    if (!sendReinforcementHome(ctx, request)) {
        refuse(ctx, request, Refusal::NoSuchMarch);
    }
}

} // namespace

void fillFights(ServerAccess& access, Alliances& all, Alliance& a,
                google::protobuf::RepeatedPtrField<ExAlnFightInfo>& out)
{
    // Runs before the gathering check, so the decision below rests on the rallies as they stand
    // now.
    playRallies(access, all, a);
    const int32_t now = now32(access);
    const bool gathering =
        std::any_of(a.rallies.begin(), a.rallies.end(), [now](const Rally& r) { return r.waitTime > now; });
    // Any rally still gathering, a player's included, keeps a new simulated one from starting.
    // This way the list has a gathering rally whenever the alliance has a simulated member.
    if (!gathering) {
        const std::vector<std::string> sims = simulatedMembers(a, "");
        if (!sims.empty()) {
            // Up to two members join the first one. With a single simulated member the range is
            // empty and the leader gathers alone; with five, the second and third join.
            const std::vector<std::string> joined(sims.begin() + 1, sims.begin() + std::min<size_t>(3, sims.size()));
            a.rallies.push_back(startRally(access.world(), all.state, a, sims.front(), joined, now, kGatherSeconds));
        }
    }
    for (const Rally& r : a.rallies) {
        fillRallyFight(access, a, r, now, true, *out.Add());
    }
    // Rallies of other alliances are listed when they target one of this alliance's members. The
    // other alliance is passed on, as the attacker's data must be its own.
    for (const auto& [id, other] : all.state.alliances) {
        if (other.id == a.id) {
            continue;
        }
        for (const Rally& r : other.rallies) {
            if (!r.targetUid.empty() && a.members.contains(r.targetUid)) {
                fillRallyFight(access, other, r, now, false, *out.Add());
            }
        }
    }
    fillDefences(access, all, a, out);
}

// The alliance passed in is the attacker's, whoever is looking; the attacking flag tells which
// side the viewer is on.
void fillRallyFight(ServerAccess& access, const Alliance& a, const Rally& r, int32_t now, bool attacking,
                    ExAlnFightInfo& fight)
{
    fight.set_alnfighttype(kRallyFight);
    fight.set_isatkside(attacking);
    fight.set_targetcitylevel(r.targetLevel);
    fight.mutable_atkaln()->set_id(a.id);
    fight.mutable_atkaln()->set_name(a.name);
    fight.mutable_atkaln()->set_abbrname(a.abbr);
    fight.mutable_defaln()->set_abbrname(r.targetTag);
    int32_t gathered = 0;
    for (size_t i = 0; i < r.marches.size(); ++i) {
        const RallyMarch& m = r.marches[i];
        ExLiteUser& user = *fight.add_atkuser();
        user.set_userid(m.uid);
        user.set_nickname(m.name);
        user.set_pic(m.pic);
        user.set_allianceid(a.id);
        user.set_allianceabbr(a.abbr);
        // Level and power need a player's record and stay unset without one; name and picture come
        // from the march itself.
        if (const Player* p = access.world().player(m.uid)) {
            user.set_level(p->level);
            user.set_power(powerOf(access, *p));
        }
        // The leader's march has its own field and the others go into a list, while the users are
        // all in one list. The user at position 2 therefore belongs to list entry 1.
        ExWorldMarch4Aln& march = i == 0 ? *fight.mutable_march() : *fight.add_atkmarch();
        march.set_id(m.id);
        march.set_userid(m.uid);
        march.set_fromgridid(m.from);
        march.set_targridid(r.target);
        march.set_tartype(r.targetType);
        march.set_marchtype(i == 0 ? kRallyMarch : kJoinRallyMarch);
        // Arrival is judged by the clock as well as by the stored state, so a march that is due
        // counts even if its state was not updated.
        const bool there = m.state == kArrived || m.arrival <= now;
        march.set_marchstate(there ? kArrived : 0);
        march.set_starttm(m.start);
        // The leader's march ends when the rally reaches its target, a member's when it reaches
        // the gathering point.
        march.set_finishtm(i == 0 ? r.marchTime : m.arrival);
        for (const auto& line : m.army) {
            ExMarchArmy& army = *march.add_army();
            army.set_armyid(line[0]);
            army.set_count(line[1]);
        }
        // Only soldiers already there count. A rally with two simulated members begins with 1200 +
        // 600 = 1800 and shows 2050 once the 250 arrive.
        if (there) {
            gathered += soldiersOf(m);
        }
    }
    ExLiteUser& defender = *fight.add_defuser();
    defender.set_userid(r.targetUid);
    defender.set_nickname(r.targetName);
    defender.set_pic(r.targetPic);
    defender.set_pos(r.target);
    ExAlnFightTeamInfo& info = *fight.mutable_teaminfo();
    info.set_reinforcemax(0);
    info.set_waittime(r.waitTime);
    info.set_marchtime(r.marchTime);
    info.set_createtime(r.createTime);
    info.set_currsoldiers(gathered);
    info.set_maxsoldiers(r.maxSoldiers);
    // Defence details are added only for a viewer on the defending side, and only if the target is
    // a real player.
    if (!attacking && !r.targetUid.empty()) {
        fillRallyDefence(access, r.targetUid, fight);
    }
}

// Own rallies count at whatever stage they are; those of other alliances only while their march
// has not reached its end time.
int32_t warCount(ServerAccess& access, const Alliances& all, const Alliance& a, int32_t now)
{
    auto count = static_cast<int32_t>(a.rallies.size()) + neighbourRallies(access, a);
    for (const auto& [id, other] : all.state.alliances) {
        if (other.id == a.id) {
            continue;
        }
        count += static_cast<int32_t>(std::count_if(other.rallies.begin(), other.rallies.end(), [&](const Rally& r) {
            return !r.targetUid.empty() && a.members.contains(r.targetUid) && r.marchTime > now;
        }));
    }
    return count;
}

void pushWarCount(ServerAccess& access, Alliances& all, const Alliance& a)
{
    constexpr int32_t kPushWarCount = 23;
    DseWorldPush push;
    push.set_type(kPushWarCount);
    // Worked out once before the loop, since the count belongs to the alliance and is the same for
    // every receiver.
    push.set_curalnfightcnt(warCount(access, all, a, now32(access)));
    for (const auto& [uid, rank] : a.members) {
        // Members may be listed without a player's record, and those are passed over.
        if (access.world().player(uid) != nullptr) {
            access.pushTo(uid, push);
        }
    }
}

// Gives the named player a rally with two simulated members and returns its id, or 0 without any
// change if the player is in no alliance.
int32_t seedRally(World& world, const std::string& leaderUid, int32_t now, int32_t gatherSeconds)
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
        return 0;
    }
    std::vector<std::string> sims = simulatedMembers(*a, leaderUid);
    // Creates only the members that are lacking: with one simulated member present, the loop
    // starts at 1 and adds Aldric alone.
    for (int i = static_cast<int>(sims.size()); i < 2; ++i) {
        const std::string uid = fmt::format("{}{}", kSimulatedPrefix, ++world.lastUid);
        Player p;
        p.uid = uid;
        p.name = i == 0 ? "Ysolde" : "Aldric";
        p.pic = 4 + i;
        p.level = 12 + i;
        p.troops.push_back(Troop{.id = 107000, .level = 1, .free = 2000});
        // The record must be in the world before startRally, which takes name and picture from
        // there.
        world.players[uid] = p;
        a->members[uid] = kNewMemberRank;
        a->joined[uid] = now;
        sims.push_back(uid);
    }
    // Exactly two members join, however many simulated ones the alliance has.
    sims.resize(2);
    Rally r = startRally(world, state, *a, leaderUid, sims, now, gatherSeconds);
    const int32_t id = r.id;
    a->rallies.push_back(r);
    // The state was edited as a copy, so the rally, the new members and the raised rally counter
    // last only through this write.
    stored = state;
    return id;
}

} // namespace alliances

RV_SANDBOX_RULES(allianceWar)
{
    rules.on<DceAllianceOpt>(AllianceOp::Wars, alliances::wars);
    rules.on<DceAllianceOpt>(AllianceOp::DismissRally, alliances::dismissRally);
    rules.on<DceAllianceOpt>(AllianceOp::RecallFromWar, alliances::recallFromRally);
}

} // namespace sandbox
