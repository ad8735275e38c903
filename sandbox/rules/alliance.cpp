// Alliances: founding, the list and search, applications, invitations, joining, leaving and dissolving, ranks and
// leadership. What happens to a member is pushed to that member (516). The state and what the alliance rules share
// are in Alliances.h; help requests, the comment board, the war lists, the fortress and the territory are in
// allianceHelp.cpp.

#include "sandbox/rules/Alliances.h"
#include "sandbox/rules/MailBox.h"
#include "sandbox/rules/Power.h"
#include "sandbox/rules/WorldWar.h"

#include "sandbox/Starts.h"

#include "DceAllianceMap.pb.h"
#include "DceAllianceOpt.pb.h"
#include "DceBaseModify.pb.h"
#include "DceReward.pb.h"
#include "DceWorldPoint.pb.h"
#include "DseAllianceMap.pb.h"
#include "DseAllianceOpt.pb.h"
#include "DseAlliancePush.pb.h"
#include "DseBaseModify.pb.h"
#include "DseInit.pb.h"
#include "DseReward.pb.h"
#include "DseUserData.pb.h"
#include "DseWorldPoint.pb.h"
#include "RequestOperations.h"
#include "ServerOperations.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sandbox {
namespace alliances {

// Drops every entry equal to `value` and leaves the list alone when there is none, so `admit` can
// run it over all alliances without first checking who is listed where.
void erase(std::vector<std::string>& list, const std::string& value)
{
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

bool contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Times in the alliance state and in the messages are 32-bit seconds, so the server clock is
// narrowed here, in one place.
int32_t now32(const ServerAccess& access)
{
    return static_cast<int32_t>(access.now());
}

// The first main building found decides. A player without one counts as level 1, which matters to
// `create`, where this level decides whether founding is free.
int32_t mainBuildingLevel(const Player& p)
{
    for (const Building& b : p.buildings) {
        if (b.type == BuildingType::Main) {
            return b.level;
        }
    }
    return 1;
}

// The city's power narrowed to the 32 bits a user record holds. `fillAlliance` adds these figures
// up in 64 bits again, so that many strong members do not overflow the sum.
int32_t powerOf(const ServerAccess& access, const Player& p)
{
    return narrowPower(cityPowerOf(access, p).power());
}

/// Whether a rank may do what the "union_rights" row of that rank allows; the leader may do everything.
bool mayDo(const ServerAccess& access, int32_t rank, std::string_view right)
{
    // The leader passes before the table is read, so the leader's rights do not depend on a row
    // being there.
    if (rank == kLeaderRank) {
        return true;
    }
    // The row id is 7100 plus the rank, so rank 4 reads row 7104. A missing row or any value other
    // than 1 denies the right.
    const TableRow* row = access.tables().row("union_rights", 7100 + rank);
    return row != nullptr && Tables::integer(row, right) == 1;
}

namespace {

/// A member of a neighbour alliance is no player of the world: the leader goes by the alliance's leader name and the
/// others by the simulated members' names, each with a share of the alliance's power, away for a while.
void fillNeighbourMember(ServerAccess& access, const std::string& uid, const Alliance* alliance, ExLiteUser& out)
{
    // Only the user id is filled in, by the caller, when there is no alliance to look in, when the
    // uid is no member of it, or when the uid does not start with the leader's uid, from which the
    // index below is read.
    if (alliance == nullptr || !alliance->members.contains(uid) || !uid.starts_with(alliance->leader)) {
        return;
    }
    // What follows the leader's uid is one separator character and a number: a suffix of "-7"
    // gives index 7. The leader's own uid leaves an empty suffix and so index 0, which the lines
    // below treat as the leader.
    const std::string suffix = uid.substr(alliance->leader.size());
    const size_t index = suffix.size() > 1 ? static_cast<size_t>(std::atoi(suffix.c_str() + 1)) : 0;
    constexpr int32_t kPortraits = 8;
    constexpr int32_t kAwayStep = 3'600;
    // Index 1 takes the first simulated name. The names repeat once the list is used up, and the
    // appended index keeps two members with the same name apart.
    out.set_nickname(index == 0 ? alliance->leaderName
                                : fmt::format("{} {}", kMemberNames[(index - 1) % kMemberNames.size()], index));
    // All figures come from the index alone, so a member looks the same in each reply. Index 13
    // gets portrait 1 + 13 % 8 = 6 and level 8 + 13 % 10 = 11; ordinary members range from level 8
    // to 17, and the leader is 20.
    out.set_pic(1 + static_cast<int32_t>(index) % kPortraits);
    out.set_level(index == 0 ? 20 : 8 + static_cast<int32_t>(index % 10));
    out.set_power(alliance->neighbourPower / std::max<int32_t>(1, static_cast<int32_t>(alliance->members.size())));
    out.set_online(index % 3 == 0);
    // The last login lies 0 to 4 hours back: index 7 gives 7 % 5 = 2 steps of 3,600 seconds, two
    // hours ago.
    out.set_lastlogontm(now32(access) - kAwayStep * static_cast<int32_t>(index % 5));
    out.set_allianceid(alliance->id);
    out.set_alliancerank(alliance->members.at(uid));
    out.set_allianceabbr(alliance->abbr);
}

} // namespace

// Fills a user line for a real player or, when the world has no such player, for a simulated
// member. With an alliance given, the player must be one of its members, since the rank is read
// with `at`, which throws for a stranger; pass null for someone who is not, as `applicants` does.
void fillUser(ServerAccess& access, const std::string& uid, const Alliance* alliance, ExLiteUser& out)
{
    out.set_userid(uid);
    const Player* p = access.world().player(uid);
    if (p == nullptr) {
        fillNeighbourMember(access, uid, alliance, out);
        return;
    }
    out.set_nickname(p->name);
    out.set_pic(p->pic);
    out.set_level(p->level);
    out.set_power(powerOf(access, *p));
    const Presence presence = presenceOf(access, uid);
    out.set_lastlogontm(presence.lastSeen);
    out.set_online(presence.online);
    out.set_pos(p->cityGrid);
    out.set_citylv(mainBuildingLevel(*p));
    if (alliance != nullptr) {
        out.set_allianceid(alliance->id);
        out.set_alliancerank(alliance->members.at(uid));
        out.set_allianceabbr(alliance->abbr);
    }
}

/// Other members' open requests that the viewer has not yet helped.
int32_t helpsOpenTo(const Alliance& alliance, const std::string& viewer)
{
    return static_cast<int32_t>(std::count_if(alliance.helps.begin(), alliance.helps.end(), [&](const Help& h) {
        return h.sender != viewer && !contains(h.helpers, viewer);
    }));
}

// `viewer` changes only the help count, which leaves out the viewer's own requests and those
// already helped. Everything else is the same for whoever asks.
void fillAlliance(ServerAccess& access, const Alliance& a, const std::string& viewer, ExAlliance& out)
{
    out.set_id(a.id);
    out.set_level(1);
    ExAllianceBase& base = *out.mutable_base();
    base.set_name(a.name);
    base.set_abbrname(a.abbr);
    base.set_intro(a.intro);
    base.set_announce(a.announce);
    base.set_icon(a.icon);
    base.set_recruit(a.recruit);
    base.set_language(a.language);
    for (const std::string& title : a.rankNames) {
        base.add_rankname(title);
    }
    out.set_abbrrenamecnt(a.abbrRenames);
    out.set_uesrcnt(static_cast<int32_t>(a.members.size()));
    out.set_createtime(a.createTime);
    out.set_maxusercnt(kMaxMembers);
    // Summed in 64 bits and capped at the largest 32-bit value, because the field is 32 bits wide.
    // Members without a player add nothing here; their strength is in `neighbourPower`, added once
    // after the loop.
    int64_t power = 0;
    for (const auto& [uid, rank] : a.members) {
        if (const Player* p = access.world().player(uid)) {
            power += powerOf(access, *p);
        }
    }
    power += a.neighbourPower;
    out.set_power(static_cast<int32_t>(std::min<int64_t>(power, INT32_MAX)));
    out.set_leaderid(a.leader);
    if (const Player* leader = access.world().player(a.leader)) {
        out.set_leadername(leader->name);
    } else {
        // A leader who is no player of the world has no record to take the name from, so the name
        // kept with the alliance is shown.
        out.set_leadername(a.leaderName);
    }
    out.set_helpcount(helpsOpenTo(a, viewer));
    out.set_militarynum(0);
}

/// The player's membership: the alliance and rank, or none with the open applications.
void fillMembership(ServerAccess& access, Alliances& all, const std::string& uid, ExUserAlliance& out)
{
    if (Alliance* a = all.of(uid)) {
        fillAlliance(access, *a, uid, *out.mutable_aln());
        out.set_rank(a->members.at(uid));
        out.set_isfirstjoin(false);
        return;
    }
    // An alliance id of 0 says that the player is in none; the open applications are listed only
    // in this case.
    out.mutable_aln()->set_id(0);
    for (int32_t id : all.appliedBy(uid)) {
        out.add_applyallianceid(id);
    }
}

DseAllianceOpt replyTo(const DceAllianceOpt& request, int32_t ret)
{
    DseAllianceOpt reply;
    reply.set_type(request.type());
    reply.set_ret(ret);
    return reply;
}

// Only sends the refusal. The calling rule must return right after it, before it changes any state
// or sends a second reply.
void refuse(Context& ctx, const DceAllianceOpt& request, int32_t ret)
{
    ctx.reply(replyTo(request, ret));
}

/// The caller's alliance; null, with the refusal sent, when the caller belongs to none.
Alliance* ownAlliance(Context& ctx, Alliances& all, const DceAllianceOpt& request)
{
    Alliance* a = all.of(ctx.uid());
    if (a == nullptr) {
        refuse(ctx, request, Refusal::NotInAlliance);
    }
    return a;
}

/// Tells a member what changed about the membership.
void pushTo(ServerAccess& access, Alliances& all, const std::string& uid, int32_t type, bool firstJoin)
{
    // The membership is read from the state at the moment of the push, so callers change the state
    // first. After a member is removed or an alliance dissolved, the push then carries alliance id
    // 0.
    DseAlliancePush push;
    push.set_type(type);
    push.set_ret(0);
    fillMembership(access, all, uid, *push.mutable_alliance());
    // Set after `fillMembership`, which writes false for a member and would otherwise overwrite
    // the flag.
    push.mutable_alliance()->set_isfirstjoin(firstJoin);
    access.pushTo(uid, push);
}

/// Tells every member but one that the alliance changed.
void pushUpdateToMembers(ServerAccess& access, Alliances& all, const Alliance& a, const std::string& except)
{
    // Each member gets a push built for them, since the rank and the help count differ from one to
    // the next. An empty `except` matches no uid, so everybody is told.
    for (const auto& [uid, rank] : a.members) {
        if (uid != except) {
            pushTo(access, all, uid, AlliancePushOp::AllianceChanged);
        }
    }
}

void addEvent(ServerAccess& access, Alliance& a, int32_t type, const std::string& uid)
{
    Event e;
    e.type = type;
    e.time = now32(access);
    // The name and tag are copied into the event, so later renames do not alter the history. The
    // name stays empty when the uid belongs to no player.
    if (const Player* p = access.world().player(uid)) {
        e.name = p->name;
    }
    e.abbr = a.abbr;
    // The newest event goes in front, so cutting the list to `kEventLimit` drops the oldest, and
    // `events` can send the list as it stands.
    a.events.insert(a.events.begin(), e);
    if (a.events.size() > kEventLimit) {
        a.events.resize(kEventLimit);
    }
}

/// Puts a player into an alliance: a member of the lowest rank, no longer applying anywhere.
void admit(ServerAccess& access, Alliances& all, Alliance& a, const std::string& uid)
{
    // Nothing is checked here: the caller must already know that the player is in no alliance, or
    // the player would end up a member of two.
    a.members[uid] = kNewMemberRank;
    a.joined[uid] = now32(access);
    // Runs over all alliances, this one included, so an accepted applicant or invitee needs no
    // separate removal from the lists by the caller.
    for (auto& [id, other] : all.state.alliances) {
        erase(other.applicants, uid);
        erase(other.invited, uid);
    }
    addEvent(access, a, kEventJoined, uid);
}

/// Takes a member out; the member's help requests go with them.
void dismissMember(ServerAccess& access, Alliance& a, const std::string& uid)
{
    // The leader field is not touched, so the leader must not be taken out while others remain.
    // `leave` refuses that case, and `expel` only reaches members of a lower rank than the
    // officer.
    addEvent(access, a, kEventLeft, uid);
    a.members.erase(uid);
    a.joined.erase(uid);
    a.helps.erase(std::remove_if(a.helps.begin(), a.helps.end(), [&](const Help& h) { return h.sender == uid; }),
                  a.helps.end());
}

bool validName(const std::string& name)
{
    // The length is counted in bytes, so a letter outside ASCII uses up more than one of the
    // limit.
    return !name.empty() && name.size() <= kNameLimit;
}

bool validTag(const std::string& tag)
{
    // The cast to unsigned char is needed: `isalnum` has undefined behaviour for negative values,
    // which plain chars of non-ASCII text can have.
    return tag.size() >= kTagLength && tag.size() <= kLongestTag &&
           std::all_of(tag.begin(), tag.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

/// A tag nobody holds, from the name's first letters: "Oak Riders" gives "OAK", then "OA2", "OA3" and so on.
std::string freeTagFor(const Alliances& all, const std::string& name)
{
    std::string base;
    for (const char c : name) {
        // Spaces and signs are skipped and letters raised to capitals, until the tag has its
        // length.
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 && base.size() < kTagLength) {
            base += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    // A name with too few usable letters is filled up with X: "Ox" becomes "OXX". A name with none
    // at all becomes "XXX".
    while (base.size() < kTagLength) {
        base += 'X';
    }
    std::string tag = base;
    // The number replaces letters from the end, so the length stays the same: for "OAK", n = 2
    // gives "OA2" and n = 10 gives "O10". The search ends after 99, so the tag returned may still
    // be taken, and `create` checks it once more.
    for (int n = 2; all.nameTaken(tag, &Alliance::abbr) && n < 100; ++n) {
        const std::string suffix = std::to_string(n);
        tag = base.substr(0, kTagLength - suffix.size()) + suffix;
    }
    return tag;
}

// Joins the two checks most officer actions begin with: membership, then the right of the rank. An
// empty result means the refusal has already been sent, so the caller just returns; otherwise the
// rank comes along for comparison with a target's rank.
Officer officerFor(Context& ctx, Alliances& all, const DceAllianceOpt& request, std::string_view right)
{
    Alliance* a = ownAlliance(ctx, all, request);
    if (a == nullptr) {
        return {};
    }
    const int32_t rank = a->members.at(ctx.uid());
    if (!mayDo(ctx, rank, right)) {
        refuse(ctx, request, Refusal::NoRight);
        return {};
    }
    return {a, rank};
}

Alliance* namedAlliance(Context& ctx, Alliances& all, const DceAllianceOpt& request)
{
    // Any alliance can be named, not only the caller's own. As with `ownAlliance`, null means that
    // the refusal is already sent.
    Alliance* a = all.byId(request.allianceid());
    if (a == nullptr) {
        refuse(ctx, request, Refusal::NoSuchAlliance);
    }
    return a;
}

} // namespace alliances

namespace {

using namespace alliances;

// --- the rules -------------------------------------------------------------------------------------------------------

void overview(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    DseAllianceOpt reply = replyTo(request);
    fillMembership(ctx, all, ctx.uid(), *reply.mutable_selfaln());
    reply.set_fightcount(0);
    if (Alliance* a = all.of(ctx.uid())) {
        reply.set_helpcount(helpsOpenTo(*a, ctx.uid()));
        reply.set_applycount(static_cast<int32_t>(a->applicants.size()));
        fillFights(ctx, all, *a, *reply.mutable_fightinfo());
        // Counted from the entries `fillFights` has just added, so it must follow that call. The 0
        // set earlier stands for a player without an alliance.
        reply.set_fightcount(reply.fightinfo_size());
    }
    ctx.reply(reply);
}

void listPage(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    // The neighbour alliances must exist before the list is gathered, or they would be missing
    // from it and from the total.
    seedNeighbourAlliances(ctx, all);
    std::vector<const Alliance*> found;
    const std::string& key = request.searchkey();
    for (const auto& [id, a] : all.state.alliances) {
        // A plain listing takes every alliance. A search keeps those with the key anywhere in the
        // name or tag, with capitals and small letters told apart; an empty key matches all.
        if (request.type() != AllianceOp::Search || a.name.find(key) != std::string::npos ||
            a.abbr.find(key) != std::string::npos) {
            found.push_back(&a);
        }
    }
    DseAllianceOpt reply = replyTo(request);
    reply.set_page(request.page());
    reply.set_totalcnt(static_cast<int32_t>(found.size()));
    // Pages count from 1, and 0 or a negative page is read as the first. Page 3 starts at index 2
    // * kPageSize. A page past the end comes back empty but still carries the total.
    const size_t first = static_cast<size_t>(std::max(1, request.page()) - 1) * kPageSize;
    for (size_t i = first; i < found.size() && i < first + kPageSize; ++i) {
        fillAlliance(ctx, *found[i], ctx.uid(), *reply.add_alnlst());
    }
    ctx.reply(reply);
}

// Open to anyone, whether in the alliance or not. The alliance itself goes first, then a line for
// each member, simulated ones included.
void members(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    const Alliance* a = namedAlliance(ctx, all, request);
    if (a == nullptr) {
        return;
    }
    DseAllianceOpt reply = replyTo(request);
    fillAlliance(ctx, *a, ctx.uid(), *reply.add_alnlst());
    for (const auto& [uid, rank] : a->members) {
        fillUser(ctx, uid, a, *reply.add_liteuser());
    }
    ctx.reply(reply);
}

/// The "special_city" row of the small fortresses, and the enemy army that comes at their holders every NPC period.
constexpr int32_t kSmallFortressRow = 9700;
constexpr int32_t kNpcPeriod = 3600;
constexpr std::array<std::pair<int32_t, int32_t>, 3> kFortressEnemy = {{{107000, 3000}, {107001, 1800}, {107002, 600}}};

/// The small fortresses of the map, each with the alliance that holds it (0 for none). The holders are kept under
/// "fortressHolders", position index to alliance id; a fight for a fortress is not played here.
void fortressPoints(ServerAccess& access, int32_t centre, int32_t own, DseWorldPoint& reply)
{
    const nlohmann::json& holders = access.world().features["fortressHolders"];
    for (const int32_t index : smallFortresses(access, centre)) {
        const std::string key = std::to_string(index);
        // Without a stored table of holders, or without an entry for this fortress, the holder is
        // 0. The two lists filled below run in parallel: entry i of one belongs to entry i of the
        // other.
        const int32_t holder = holders.is_object() ? holders.value(key, 0) : 0;
        reply.add_smallgrids(index);
        reply.add_smallaln(holder);
        // Only the first fortress held by the asker's alliance is described in full. The test for
        // `own == 0` is needed because unheld fortresses also have holder 0 and would otherwise
        // match a player without an alliance.
        if (holder != own || own == 0 || reply.point_size() > 0) {
            continue;
        }
        // The holder's own fortress: its garrison and the next coming of the enemy, a whole period ahead.
        ExWorldPoint& described = *reply.add_point();
        described.set_gridid(index);
        ExNpcSmall& fortress = *described.mutable_npcsmall();
        fortress.set_id(kSmallFortressRow);
        fortress.set_state(1);
        fortress.set_alnid(holder);
        const int32_t now = now32(access);
        // Rounds down to the start of the current period and adds one, so the result is always
        // later than now: 7,300 gives 7,300 - 100 + 3,600 = 10,800, and exactly 7,200 gives 10,800
        // as well.
        fortress.set_npctime(now - now % kNpcPeriod + kNpcPeriod);
        for (const auto& [id, count] : kFortressEnemy) {
            ExOptArmy& army = *fortress.add_army();
            army.set_id(id);
            army.set_count(count);
        }
    }
}

/// The minimap's points of the asker's alliance: the leader's city first, then the other members' cities; and the
/// small fortresses with their holders.
void memberPoints(Context& ctx, const DceWorldPoint& request)
{
    DseWorldPoint reply;
    reply.set_type(request.type());
    Alliances all(ctx);
    const Alliance* own = all.of(ctx.uid());
    fortressPoints(ctx, ctx.player().cityGrid, own ? own->id : 0, reply);
    if (const Alliance* a = own) {
        reply.set_alnid(a->id);
        // 0 stands for no known city, as for simulated members, who have no player record.
        const auto cityOf = [&](const std::string& uid) {
            const Player* p = ctx.world().player(uid);
            return p != nullptr ? p->cityGrid : 0;
        };
        // The leader's entry is added even when it is 0, so that the first place in the list is
        // the leader's whatever happens. Other members without a city are left out.
        reply.add_alngrids(cityOf(a->leader));
        for (const auto& [uid, rank] : a->members) {
            if (uid != a->leader && cityOf(uid) != 0) {
                reply.add_alngrids(cityOf(uid));
            }
        }
    }
    ctx.reply(reply);
}

void events(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    const Alliance* a = ownAlliance(ctx, all, request);
    if (a == nullptr) {
        return;
    }
    DseAllianceOpt reply = replyTo(request);
    for (const Event& e : a->events) {
        ExAlnEvent& out = *reply.add_alnevt();
        out.set_etype(e.type);
        out.set_time(e.time);
        out.set_name1(e.name);
        out.set_abbr1(e.abbr);
    }
    ctx.reply(reply);
}

// All checks come before the first change, so a refused founding costs nothing and leaves no
// trace. The order decides which refusal is sent when several would apply.
void create(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    Player& player = ctx.player();
    const ExAllianceBase& base = request.base();
    if (all.of(ctx.uid()) != nullptr) {
        refuse(ctx, request, Refusal::AlreadyInAlliance);
        return;
    }
    // The founding window sends no tag: the alliance then takes the first letters of its name.
    const bool ownTag = !base.abbrname().empty();
    if (!validName(base.name()) || (ownTag && !validTag(base.abbrname()))) {
        refuse(ctx, request, Refusal::BadName);
        return;
    }
    if (all.nameTaken(base.name(), &Alliance::name)) {
        refuse(ctx, request, Refusal::NameTaken);
        return;
    }
    // A tag the player chose is kept as typed, while one made from the name is in capitals.
    const std::string tag = ownTag ? base.abbrname() : freeTagFor(all, base.name());
    if (all.nameTaken(tag, &Alliance::abbr)) {
        refuse(ctx, request, Refusal::TagTaken);
        return;
    }
    // Founding is free from the configured Keep level on.
    const auto freeLevel = static_cast<int32_t>(ctx.constants().number("alliance_cost", kFreeCreationLevelValue));
    // Reaching the free level exactly is enough. Below it the price comes from the same constant,
    // "alliance_cost", under another value index.
    const auto cost = mainBuildingLevel(player) >= freeLevel
                          ? int64_t{0}
                          : static_cast<int64_t>(ctx.constants().number("alliance_cost", kCreationCostValue));
    if (player.resource(Resource::Gold) < cost) {
        refuse(ctx, request, Refusal::NotEnoughGold);
        return;
    }
    player.resource(Resource::Gold) -= cost;
    Alliance a;
    // The id must be new, because it is also the key under which the alliance is stored; a
    // repeated one would overwrite another alliance.
    a.id = nextAllianceId(all.state);
    a.name = base.name();
    a.abbr = tag;
    a.intro = base.intro();
    a.announce = base.announce();
    a.icon = base.icon() > 0 ? base.icon() : 1;
    a.recruit = base.recruit();
    a.language = base.language();
    a.leader = ctx.uid();
    a.createTime = now32(ctx);
    // The founder must be in `members` with the leader's rank as well as in `leader`: rights are
    // judged by the rank, while `leave` and `handOver` look at the field.
    a.members[ctx.uid()] = kLeaderRank;
    a.joined[ctx.uid()] = now32(ctx);
    // A founder no longer applies anywhere, so officers elsewhere do not find the founder among
    // their applicants.
    for (auto& [id, other] : all.state.alliances) {
        erase(other.applicants, ctx.uid());
    }
    const std::string key = std::to_string(a.id);
    // Stored before the reply is built, since `fillMembership` looks the founder's alliance up in
    // the state.
    all.state.alliances[key] = a;
    DseAllianceOpt reply = replyTo(request);
    fillMembership(ctx, all, ctx.uid(), *reply.mutable_selfaln());
    reply.add_money(player.resource(Resource::Gold));
    ctx.reply(reply);
}

void checkName(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    // One rule serves both checks; the type of the request picks the field, the validity test and
    // the member compared. The result is 0 for usable and 1 for either malformed or taken. Nothing
    // is reserved, so `create` and `changeSettings` test again.
    const bool tag = request.type() == AllianceOp::CheckAbbreviation;
    const std::string& proposed = tag ? request.base().abbrname() : request.base().name();
    const bool valid = tag ? validTag(proposed) : validName(proposed);
    const bool taken = all.nameTaken(proposed, tag ? &Alliance::abbr : &Alliance::name);
    DseAllianceOpt reply = replyTo(request);
    reply.set_namecheckret(valid && !taken ? 0 : 1);
    ctx.reply(reply);
}

void leave(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    Alliance* a = ownAlliance(ctx, all, request);
    if (a == nullptr) {
        return;
    }
    // A leader with other members must hand over the leadership or dissolve the alliance first; a
    // leader who is the last member may go, and the alliance goes too.
    if (a->leader == ctx.uid() && a->members.size() > 1) {
        refuse(ctx, request, Refusal::LeaderMustStay);
        return;
    }
    dismissMember(ctx, *a, ctx.uid());
    if (a->members.empty()) {
        // This destroys the alliance `a` points to, so `a` must not be used after it.
        all.state.alliances.erase(std::to_string(a->id));
    } else {
        pushUpdateToMembers(ctx, all, *a, "");
    }
    ctx.reply(replyTo(request));
}

void dissolve(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    Alliance* a = ownAlliance(ctx, all, request);
    if (a == nullptr) {
        return;
    }
    if (!mayDo(ctx, a->members.at(ctx.uid()), "dismiss_union")) {
        refuse(ctx, request, Refusal::NoRight);
        return;
    }
    // The members are copied because erasing the alliance destroys the list. The pushes have to
    // come after the erasure, so that each former member is shown as belonging to none.
    const std::map<std::string, int32_t> former = a->members;
    all.state.alliances.erase(std::to_string(a->id));
    for (const auto& [uid, rank] : former) {
        if (uid != ctx.uid()) {
            pushTo(ctx, all, uid, AlliancePushOp::Dissolved);
        }
    }
    ctx.reply(replyTo(request));
}

void changeSettings(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    Alliance* a = ownAlliance(ctx, all, request);
    if (a == nullptr) {
        return;
    }
    const int32_t rank = a->members.at(ctx.uid());
    const ExAllianceBase& base = request.base();
    // Each group of settings asks for its own right; the request names only the group it changes.
    struct Change {
        bool asked = false;
        std::string_view right;
    };
    const std::array changes = {
        Change{base.has_name(), "name"},
        Change{base.has_abbrname(), "change_shortname"},
        Change{base.has_intro(), "change_motto"},
        Change{base.has_announce(), "change_notice"},
        Change{base.has_icon(), "flag"},
        Change{base.has_recruit(), "union_recruit"},
        Change{base.has_language(), "change_language"},
        Change{base.rankname_size() > 0, "change_rankname"},
    };
    // Every right is checked before anything is changed, so a request that touches several
    // settings is carried out whole or not at all.
    for (const Change& change : changes) {
        if (change.asked && !mayDo(ctx, rank, change.right)) {
            refuse(ctx, request, Refusal::NoRight);
            return;
        }
    }
    // Sending the present name again is allowed: it is found as taken, but by this very alliance.
    // The tag check below makes the same exception.
    if (base.has_name() &&
        (!validName(base.name()) || (base.name() != a->name && all.nameTaken(base.name(), &Alliance::name)))) {
        refuse(ctx, request, validName(base.name()) ? Refusal::NameTaken : Refusal::BadName);
        return;
    }
    if (base.has_abbrname() && (!validTag(base.abbrname()) ||
                                (base.abbrname() != a->abbr && all.nameTaken(base.abbrname(), &Alliance::abbr)))) {
        refuse(ctx, request, validTag(base.abbrname()) ? Refusal::TagTaken : Refusal::BadName);
        return;
    }
    // A new name and a new flag cost gold, and so does every new tag after the first.
    int64_t cost = 0;
    if (base.has_name() && base.name() != a->name) {
        cost += static_cast<int64_t>(ctx.constants().number("alliance_cost", kRenameCostValue));
    }
    if (base.has_abbrname() && a->abbrRenames > 0) {
        cost += static_cast<int64_t>(ctx.constants().number("alliance_cost", kRetagCostValue));
    }
    if (base.has_icon() && base.icon() != a->icon) {
        cost += static_cast<int64_t>(ctx.constants().number("alliance_cost", kReflagCostValue));
    }
    int64_t& gold = ctx.player().resource(Resource::Gold);
    if (gold < cost) {
        refuse(ctx, request, Refusal::NotEnoughGold);
        return;
    }
    // The last refusal is behind this line; from here on every requested change is made, so the
    // gold is never taken for nothing.
    gold -= cost;
    if (base.has_name()) {
        a->name = base.name();
    }
    if (base.has_abbrname()) {
        a->abbr = base.abbrname();
        ++a->abbrRenames;
    }
    if (base.has_intro()) {
        a->intro = base.intro();
    }
    if (base.has_announce()) {
        a->announce = base.announce();
    }
    if (base.has_icon()) {
        a->icon = base.icon();
    }
    if (base.has_recruit()) {
        a->recruit = base.recruit();
    }
    if (base.has_language()) {
        a->language = base.language();
    }
    // An empty title in the request leaves that rank's title as it was; an alliance has five ranks.
    constexpr int kRankTitles = 5;
    // Titles are matched to ranks by position, and entries past the fifth are ignored. The list
    // grows only as far as needed: with one title stored, a new one at index 3 makes it four long,
    // with empty titles at 1 and 2.
    for (int i = 0; i < base.rankname_size() && i < kRankTitles; ++i) {
        if (!base.rankname(i).empty()) {
            if (a->rankNames.size() <= static_cast<size_t>(i)) {
                a->rankNames.resize(static_cast<size_t>(i) + 1);
            }
            a->rankNames[static_cast<size_t>(i)] = base.rankname(i);
        }
    }
    DseAllianceOpt reply = replyTo(request);
    fillMembership(ctx, all, ctx.uid(), *reply.mutable_selfaln());
    for (int64_t amount : ctx.player().resources) {
        reply.add_res(amount);
    }
    ctx.reply(reply);
    // The player who made the change already has the new state from the reply, so only the others
    // are told.
    pushUpdateToMembers(ctx, all, *a, ctx.uid());
}

void expel(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    const Officer officer = officerFor(ctx, all, request, "kick_off");
    if (officer.alliance == nullptr) {
        return;
    }
    Alliance& a = *officer.alliance;
    const auto target = a.members.find(request.taruserid());
    // The target must rank strictly below the officer. This protects the leader and officers of
    // equal rank, and keeps officers from expelling themselves.
    if (target == a.members.end() || target->second >= officer.rank) {
        refuse(ctx, request, target == a.members.end() ? Refusal::NoSuchMember : Refusal::NoRight);
        return;
    }
    // Removing the member invalidates `target`, which is why the uid is taken from the request
    // from here on.
    dismissMember(ctx, a, request.taruserid());
    ctx.reply(replyTo(request));
    pushTo(ctx, all, request.taruserid(), AlliancePushOp::MembershipEnded);
}

/// The kinds of the card lines that an alliance's invitations and applications carry. Each goes as a conversation
/// from its sender: the wire has no mail kind of its own for a card, and only conversations carry lines.
constexpr int32_t kInvitationCard = 1;
constexpr int32_t kApplicationCard = 2;
constexpr int32_t kMoveInvitationCard = 3;
/// The ranks that read an application: those told to refetch the members.
constexpr int32_t kApplicationReaders = 4;

/// Files a conversation mail of one card line from the sender for a player, when the player has an account: an
/// invitation, an application or a move-city invitation, about the alliance.
void mailCard(ServerAccess& access, const Player& from, const std::string& to, int32_t mailType, int32_t cardKind,
              const Alliance& a, const std::function<void(ExMail4ChatData&)>& fill)
{
    // Simulated members have no mailbox, so a card for them is dropped without a word and callers
    // can loop over all members.
    Player* target = access.world().player(to);
    if (target == nullptr) {
        return;
    }
    ExMail mail;
    mail.set_type(mailType);
    mail.set_senderid(from.uid);
    mail.set_sendername(from.name);
    ExMail4Chat& chat = *mail.mutable_chatmail();
    chat.set_frdid(from.uid);
    chat.set_frdname(from.name);
    chat.set_frdpic(from.pic);
    ExMail4ChatData& card = *chat.add_content();
    card.set_mail4chattype(cardKind);
    card.set_userid(from.uid);
    card.set_time(now32(access));
    // Described as the receiver sees it, so the help count is worked out for them and not for the
    // sender.
    fillAlliance(access, a, to, *card.mutable_aln());
    // The caller adds the part that depends on the kind of card: the applicant's power, the
    // invitation text or the city position.
    fill(card);
    mail::deliverMail(access, *target, mail);
}

void join(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    if (all.of(ctx.uid()) != nullptr) {
        refuse(ctx, request, Refusal::AlreadyInAlliance);
        return;
    }
    Alliance* a = namedAlliance(ctx, all, request);
    if (a == nullptr) {
        return;
    }
    if (a->members.size() >= static_cast<size_t>(kMaxMembers)) {
        refuse(ctx, request, Refusal::AllianceFull);
        return;
    }
    // With open recruiting the player is a member at once. Otherwise this only files an
    // application, and an officer decides on it in `answerApplicant`.
    if (a->recruit) {
        admit(ctx, all, *a, ctx.uid());
        pushUpdateToMembers(ctx, all, *a, ctx.uid());
    } else if (!contains(a->applicants, ctx.uid())) {
        a->applicants.push_back(ctx.uid());
        pushRefetchToOfficers(ctx, all, *a);
        for (const auto& [uid, rank] : a->members) {
            if (rank >= kApplicationReaders) {
                mailCard(ctx, ctx.player(), uid, mail::kConversation, kApplicationCard, *a,
                         [&](ExMail4ChatData& card) { card.mutable_apply()->set_power(powerOf(ctx, ctx.player())); });
            }
        }
    }
    DseAllianceOpt reply = replyTo(request);
    // Fits both outcomes: a new member gets the alliance and rank, an applicant gets alliance id 0
    // and the list of open applications.
    fillMembership(ctx, all, ctx.uid(), *reply.mutable_selfaln());
    ctx.reply(reply);
}

void withdraw(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    Alliance* a = all.byId(request.allianceid());
    if (a == nullptr || !contains(a->applicants, ctx.uid())) {
        refuse(ctx, request, Refusal::NoApplication);
        return;
    }
    erase(a->applicants, ctx.uid());
    DseAllianceOpt reply = replyTo(request);
    fillMembership(ctx, all, ctx.uid(), *reply.mutable_selfaln());
    ctx.reply(reply);
}

void answerApplicant(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    const Officer officer = officerFor(ctx, all, request, "union_recruit");
    if (officer.alliance == nullptr) {
        return;
    }
    Alliance& a = *officer.alliance;
    const std::string& applicant = request.taruserid();
    if (!contains(a.applicants, applicant)) {
        refuse(ctx, request, Refusal::NoApplication);
        return;
    }
    // Refusing only removes the application; no push goes to the applicant, who may apply again.
    if (request.type() == AllianceOp::RefuseApplicant) {
        erase(a.applicants, applicant);
        ctx.reply(replyTo(request));
        return;
    }
    // An applicant already in an alliance must not be admitted to a second one. The outdated
    // application is removed, so it will not be offered again.
    if (all.of(applicant) != nullptr) {
        erase(a.applicants, applicant);
        refuse(ctx, request, Refusal::AlreadyInAlliance);
        return;
    }
    // The application stays on the list when the alliance is full, so it can still be accepted
    // once a place is free.
    if (a.members.size() >= static_cast<size_t>(kMaxMembers)) {
        refuse(ctx, request, Refusal::AllianceFull);
        return;
    }
    admit(ctx, all, a, applicant);
    ctx.reply(replyTo(request));
    // Only the new member gets the `Joined` push with the first-join flag. The others, the officer
    // included, get the ordinary update.
    pushTo(ctx, all, applicant, AlliancePushOp::Joined, true);
    pushUpdateToMembers(ctx, all, a, applicant);
}

void applicants(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    const Alliance* a = ownAlliance(ctx, all, request);
    if (a == nullptr) {
        return;
    }
    DseAllianceOpt reply = replyTo(request);
    for (const std::string& uid : a->applicants) {
        // Null is passed because an applicant is not among the members, where `fillUser` would
        // look up the rank.
        fillUser(ctx, uid, nullptr, *reply.add_liteuser());
    }
    ctx.reply(reply);
}

void invite(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    const Officer officer = officerFor(ctx, all, request, "union_invite");
    if (officer.alliance == nullptr) {
        return;
    }
    const std::string& target = request.taruserid();
    // Only players of the world can be invited; the simulated members of neighbour alliances are
    // refused here.
    if (ctx.world().player(target) == nullptr) {
        refuse(ctx, request, Refusal::NoSuchMember);
        return;
    }
    if (all.of(target) != nullptr) {
        refuse(ctx, request, Refusal::AlreadyInAlliance);
        return;
    }
    // Inviting someone again while the invitation is open reports success without a second card.
    // Once it has been refused the entry is gone, and a new invitation sends a new card.
    if (!contains(officer.alliance->invited, target)) {
        officer.alliance->invited.push_back(target);
        mailCard(ctx, ctx.player(), target, mail::kConversation, kInvitationCard, *officer.alliance,
                 [&](ExMail4ChatData& card) {
                     card.mutable_chat()->set_content("Join " + officer.alliance->name + " and march with us.");
                 });
    }
    ctx.reply(replyTo(request));
}

void answerInvitation(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    Alliance* a = all.byId(request.allianceid());
    if (a == nullptr || !contains(a->invited, ctx.uid())) {
        refuse(ctx, request, Refusal::NoInvitation);
        return;
    }
    // Handled before the membership check, so a player who has meanwhile founded an alliance can
    // still turn the invitation down.
    if (request.type() == AllianceOp::RefuseInvitation) {
        erase(a->invited, ctx.uid());
        ctx.reply(replyTo(request));
        return;
    }
    // `admit` clears all invitations, but founding clears only applications, so a founder can
    // still hold one and is stopped here.
    if (all.of(ctx.uid()) != nullptr) {
        refuse(ctx, request, Refusal::AlreadyInAlliance);
        return;
    }
    admit(ctx, all, *a, ctx.uid());
    DseAllianceOpt reply = replyTo(request);
    fillMembership(ctx, all, ctx.uid(), *reply.mutable_selfaln());
    ctx.reply(reply);
    pushUpdateToMembers(ctx, all, *a, ctx.uid());
}

void searchPlayers(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    DseAllianceOpt reply = replyTo(request);
    // Pages of kPlayerPageSize from page 1; page 0 counts as the first.
    const size_t first = static_cast<size_t>(std::max(1, request.page()) - 1) * kPlayerPageSize;
    size_t found = 0;
    for (const auto& [uid, p] : ctx.world().players) {
        // The list suggests players free to invite; a search by name finds whoever bears it, in an alliance or not
        // (the king looks his kingdom's players up by it).
        const bool byName = request.type() == AllianceOp::SearchPlayers;
        if (uid == ctx.uid() || (!byName && all.of(uid) != nullptr)) {
            continue;
        }
        if (byName && p.name.find(request.searchkey()) == std::string::npos) {
            continue;
        }
        // Counts the match first, then decides whether to list it. With a page size of 10, page 2
        // has `first` = 10: matches 0 to 9 are skipped, 10 to 19 are listed, and later ones only
        // add to the total.
        if (found++ < first || static_cast<size_t>(reply.liteuser_size()) >= kPlayerPageSize) {
            continue;
        }
        fillUser(ctx, uid, all.of(uid), *reply.add_liteuser());
    }
    // Every match counts, so that the searcher knows whether a further page is due.
    reply.set_totalcnt(static_cast<int32_t>(found));
    reply.set_page(std::max(1, request.page()));
    ctx.reply(reply);
}

void changeRank(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    Alliance* a = ownAlliance(ctx, all, request);
    if (a == nullptr) {
        return;
    }
    const int32_t rank = a->members.at(ctx.uid());
    const auto target = a->members.find(request.taruserid());
    if (target == a->members.end()) {
        refuse(ctx, request, Refusal::NoSuchMember);
        return;
    }
    // Asking for the rank the member already has counts as a demotion and needs the "down_rank"
    // right.
    const bool up = request.tarrank() > target->second;
    // Both the member's present rank and the new one must be below the caller's own. A rank 4
    // officer with the rights can move a rank 2 member to 1, 2 or 3, but not to 4, and cannot
    // touch another rank 4. Leadership therefore never passes this way, only through `handOver`.
    const bool allowed = mayDo(ctx, rank, up ? "up_rank" : "down_rank") && target->second < rank &&
                         request.tarrank() >= 1 && request.tarrank() < rank;
    if (!allowed) {
        refuse(ctx, request, Refusal::NoRight);
        return;
    }
    target->second = request.tarrank();
    DseAllianceOpt reply = replyTo(request);
    reply.set_taruserid(request.taruserid());
    reply.set_tarrank(request.tarrank());
    ctx.reply(reply);
    pushTo(ctx, all, request.taruserid(), AlliancePushOp::AllianceChanged);
}

void handOver(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    Alliance* a = all.of(ctx.uid());
    // Asks for the leader in person, not for a right from the table, so no officer's row can allow
    // a handover.
    if (a == nullptr || a->leader != ctx.uid()) {
        refuse(ctx, request, a == nullptr ? Refusal::NotInAlliance : Refusal::NoRight);
        return;
    }
    const auto target = a->members.find(request.taruserid());
    // Naming oneself is refused; otherwise the lines below would lower the leader's own rank while
    // the `leader` field still named them.
    if (target == a->members.end() || target->first == ctx.uid()) {
        refuse(ctx, request, Refusal::NoSuchMember);
        return;
    }
    // These three changes belong together: they keep one member at the leader's rank and the
    // `leader` field pointing to that member. The former leader drops one rank and stays in the
    // alliance.
    target->second = kLeaderRank;
    a->members[ctx.uid()] = kLeaderRank - 1;
    a->leader = request.taruserid();
    DseAllianceOpt reply = replyTo(request);
    fillMembership(ctx, all, ctx.uid(), *reply.mutable_selfaln());
    ctx.reply(reply);
    for (const auto& [uid, rank] : a->members) {
        if (uid != ctx.uid()) {
            pushTo(ctx, all, uid, AlliancePushOp::LeaderChanged);
        }
    }
}

void inviteToMove(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    Alliance* a = all.of(ctx.uid());
    // The request must name the caller's own alliance. Any member may send this invitation, as no
    // right is asked for.
    if (a == nullptr || a->id != request.allianceid()) {
        refuse(ctx, request, Refusal::NotInAlliance);
        return;
    }
    if (!a->members.contains(request.taruserid())) {
        refuse(ctx, request, Refusal::NoSuchMember);
        return;
    }
    // The card carries the position of the sender's city, as the place to move near. No open
    // invitation is recorded, so each request sends another card.
    mailCard(ctx, ctx.player(), request.taruserid(), mail::kConversation, kMoveInvitationCard, *a,
             [&](ExMail4ChatData& card) { card.mutable_mv()->set_pos(ctx.player().cityGrid); });
    ctx.reply(replyTo(request));
}

} // namespace

RV_SANDBOX_RULES(alliance)
{
    rules.replyType<DceAllianceOpt, DseAllianceOpt>();
    rules.replyType<DceWorldPoint, DseWorldPoint>();
    rules.on<DceWorldPoint>(WorldPointOp::MemberPositions, memberPoints);

    using Rule = void (*)(Context&, const DceAllianceOpt&);
    // Operations that share a function are told apart inside it by the request's type. The array
    // size must match the entries: too many do not compile, while too few leave empty entries with
    // a null rule, which the loop would register under type 0.
    const std::array<std::pair<int, Rule>, 25> table = {{
        {AllianceOp::Overview, overview},
        {AllianceOp::ListPage, listPage},
        {AllianceOp::Search, listPage},
        {AllianceOp::Members, members},
        {AllianceOp::Events, events},
        {AllianceOp::Create, create},
        {AllianceOp::CheckName, checkName},
        {AllianceOp::CheckAbbreviation, checkName},
        {AllianceOp::Leave, leave},
        {AllianceOp::Dissolve, dissolve},
        {AllianceOp::ChangeSettings, changeSettings},
        {AllianceOp::Expel, expel},
        {AllianceOp::Join, join},
        {AllianceOp::WithdrawApplication, withdraw},
        {AllianceOp::AcceptApplicant, answerApplicant},
        {AllianceOp::RefuseApplicant, answerApplicant},
        {AllianceOp::Applicants, applicants},
        {AllianceOp::Invite, invite},
        {AllianceOp::AcceptInvitation, answerInvitation},
        {AllianceOp::RefuseInvitation, answerInvitation},
        {AllianceOp::ListPlayers, searchPlayers},
        {AllianceOp::SearchPlayers, searchPlayers},
        {AllianceOp::ChangeRank, changeRank},
        {AllianceOp::HandOverLeadership, handOver},
        {AllianceOp::InviteToMove, inviteToMove},
    }};
    for (const auto& [type, rule] : table) {
        rules.on<DceAllianceOpt>(type, rule);
    }

    // The login snapshot gets the same membership record as the replies. The separate alliance id
    // is set only for a member and stays unset otherwise.
    rules.snapshotFrom([](ServerAccess& access, const Player& p, DseInit& s) {
        Alliances all(access);
        if (const Alliance* a = all.of(p.uid)) {
            s.set_allianceid(a->id);
        }
        fillMembership(access, all, p.uid, *s.mutable_alliance());
    });
}

} // namespace sandbox
