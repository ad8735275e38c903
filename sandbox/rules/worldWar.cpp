// The kingdom's war: the throne, whose war is open from the kingdom's first day for a week, and the first small
// fortress, open to attack and guarded by a garrison of the wilds. The world rules place both near the first city;
// their area replies hand each throne and fortress point to `fillWarPoint`, which gives it its war. The battle history
// (1061 type 82) lists what happened there, the king records (type 83) the former kings, of whom this kingdom has none
// yet, and an alliance's fortress point (1073 type 0) names the fortress the alliance holds and the member who took it.
//
// State: World::features["worldWar"].

#include "sandbox/rules/WorldWar.h"

#include "sandbox/Rules.h"
#include "sandbox/Starts.h"

#include "DceWorldOpt.pb.h"
#include "DceWorldPoint.pb.h"
#include "DseWorldOpt.pb.h"
#include "DseWorldPoint.pb.h"
#include "RequestOperations.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace sandbox {
namespace {

constexpr int32_t kThronePoint = 8;
constexpr int32_t kFortressPoint = 11;
/// Its row of the "special_city" table, which names its bonus.
constexpr int32_t kFortressRow = 9800;
constexpr int32_t kFortressOpen = 1;
constexpr int32_t kThroneWarSeconds = 7 * 24 * 3600;
/// The garrison of the wilds: soldier kind and count.
constexpr std::pair<int32_t, int32_t> kWildGarrison[] = {{107000, 1200}, {107100, 800}, {107200, 400}};
/// The first battle of a fortress: the wilds took it (an attacker without a name).
constexpr int32_t kTakenEvent = 0;

struct Battle {
    int32_t grid = 0;
    int32_t time = 0;
    int32_t type = 0;
    std::string attacker;
    std::string defender;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Battle, grid, time, type, attacker, defender)

struct WarState {
    bool seeded = false;
    /// The fortress at war: the first one an area reply shows; 0 until then.
    int32_t fortress = 0;
    int32_t fortressState = kFortressOpen;
    /// The holding alliance, 0 for none, and the member whose march took it.
    int32_t holder = 0;
    std::string holderUid;
    int32_t warStart = 0;
    int32_t warEnd = 0;
    std::vector<Battle> battles;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WarState, seeded, fortress, fortressState, holder, holderUid, warStart,
                                                warEnd, battles)

WarState load(Context& ctx)
{
    nlohmann::json& held = ctx.world().features["worldWar"];
    WarState state = held.is_null() ? WarState{} : held.get<WarState>();
    if (state.seeded) {
        return state;
    }
    const auto now = static_cast<int32_t>(ctx.now());
    state.seeded = true;
    state.warStart = now;
    state.warEnd = now + kThroneWarSeconds;
    held = state;
    ctx.changed();
    return state;
}

/// The stored alliance of that id as the alliance rules keep it; null when there is none.
const nlohmann::json* allianceOf(Context& ctx, int32_t id)
{
    const nlohmann::json& all = ctx.world().features["alliance"];
    if (!all.is_object() || !all.contains("alliances")) {
        return nullptr;
    }
    const nlohmann::json& alliances = all["alliances"];
    const auto found = alliances.find(std::to_string(id));
    return found == alliances.end() ? nullptr : &*found;
}

void fillFortress(Context& ctx, const WarState& state, ExWorldPoint& out)
{
    out.set_gridid(state.fortress);
    out.set_pttype(kFortressPoint);
    ExNpcSmall& fortress = *out.mutable_npcsmall();
    fortress.clear_army();
    fortress.set_id(kFortressRow);
    fortress.set_state(state.fortressState);
    fortress.set_alnid(state.holder);
    if (state.holder == 0) {
        for (const auto& [kind, count] : kWildGarrison) {
            ExOptArmy& line = *fortress.add_army();
            line.set_id(kind);
            line.set_count(count);
        }
        return;
    }
    if (const nlohmann::json* alliance = allianceOf(ctx, state.holder)) {
        ExAllianceLite& aln = *out.mutable_aln();
        aln.set_id(state.holder);
        aln.set_name(alliance->value("name", ""));
        aln.set_abbrname(alliance->value("abbr", ""));
        aln.set_icon(alliance->value("icon", 1));
    }
    if (const Player* leader = ctx.world().player(state.holderUid)) {
        out.mutable_user()->set_userid(leader->uid);
        out.mutable_user()->set_nickname(leader->name);
    }
}

void fillThrone(const WarState& state, ExWorldPoint& out)
{
    ExWPThrone& throne = *out.mutable_throne();
    throne.set_isfighting(true);
    throne.set_curbtlstarttm(state.warStart);
    throne.set_curbtlfinishtm(state.warEnd);
    throne.set_nextbtltm(state.warEnd);
}

void history(Context& ctx, const DceWorldOpt& req)
{
    const WarState state = load(ctx);
    DseWorldOpt reply;
    reply.set_type(req.type());
    reply.set_gridid(req.gridid());
    for (const Battle& battle : state.battles) {
        if (battle.grid != req.gridid()) {
            continue;
        }
        ExKingBtlRecord& record = *reply.add_kingbtlrecord();
        record.set_time(battle.time);
        record.set_type(battle.type);
        record.set_atkname(battle.attacker);
        record.set_defname(battle.defender);
    }
    ctx.reply(reply);
}

void kings(Context& ctx, const DceWorldOpt& req)
{
    // No king has been crowned in this kingdom: every page is empty, and there is no page after the first.
    DseWorldOpt reply;
    reply.set_type(req.type());
    reply.set_page(req.page());
    reply.set_totalpage(0);
    ctx.reply(reply);
}

void fortressOfAlliance(Context& ctx, const DceWorldPoint& req)
{
    const WarState state = load(ctx);
    DseWorldPoint reply;
    reply.set_type(req.type());
    reply.set_alnid(req.alnid());
    if (state.holder != 0 && state.holder == req.alnid()) {
        fillFortress(ctx, state, *reply.add_point());
    }
    ctx.reply(reply);
}

} // namespace

void fillWarPoint(Context& ctx, ExWorldPoint& out)
{
    WarState state = load(ctx);
    if (out.pttype() == kThronePoint) {
        fillThrone(state, out);
        return;
    }
    if (out.pttype() != kFortressPoint) {
        return;
    }
    if (state.fortress == 0) {
        // The first fortress shown is the one at war; the wilds took it on the kingdom's first day.
        state.fortress = out.gridid();
        state.battles.push_back({state.fortress, state.warStart, kTakenEvent, "", ""});
        ctx.world().features["worldWar"] = state;
        ctx.changed();
    }
    if (out.gridid() == state.fortress) {
        fillFortress(ctx, state, out);
    }
}

RV_SANDBOX_RULES(worldWar)
{
    rules.on<DceWorldOpt>(WorldOp::WarHistory, history);
    rules.on<DceWorldOpt>(WorldOp::KingRecords, kings);
    rules.on<DceWorldPoint>(WorldPointOp::AlliancePoints, fortressOfAlliance);
}

} // namespace sandbox
