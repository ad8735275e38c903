// What the login snapshot carries beyond the player and the city: research, talents, timed states, traps,
// push settings, portraits, the chat block list, the prayer count, the city's defence and the three-day event. A
// veteran has them all; a new player only the defaults.

#include "sandbox/Rules.h"
#include "sandbox/Starts.h"
#include "sandbox/rules/Boosts.h"
#include "sandbox/rules/ResearchLevels.h"

#include "DcePlayerModify.pb.h"
#include "DseInit.pb.h"
#include "DsePlayerModify.pb.h"
#include "RequestOperations.h"

#include <nlohmann/json.hpp>

#include <map>

namespace sandbox {
namespace {

/// The active effect of the protection shield, and how long a veteran's lasts from the city's founding.
constexpr int32_t kShieldEffect = 340;
constexpr int64_t kShieldSeconds = 86400;
/// Rows of "soldier" above this type are traps.
constexpr long long kLastSoldierType = 100;
constexpr int32_t kTrapsOfEachKind = 200;
constexpr int32_t kFreePrayers = 3;
constexpr int32_t kCityDefence = 1000;
/// Push-notification kinds the settings window lists, all on.
constexpr std::array<int32_t, 4> kPushKinds = {1, 2, 3, 4};
constexpr std::array<int32_t, 3> kOwnedPortraits = {1, 2, 3};

bool isVeteran(const Player& p)
{
    return p.guideStep == kGuideDone;
}

int32_t mainLevel(const Player& p)
{
    for (const Building& b : p.buildings) {
        if (b.type == BuildingType::Main) {
            return b.level;
        }
    }
    return 0;
}

/// The timed states of the player: a veteran's protection shield while it lasts.
void addStates(const ServerAccess& ctx, const Player& p, google::protobuf::RepeatedPtrField<ExState>& states)
{
    const int64_t end = p.registTime + kShieldSeconds;
    if (!isVeteran(p) || end <= ctx.now()) {
        return;
    }
    ExState& shield = *states.Add();
    shield.set_id(kShieldEffect);
    shield.set_starttime(p.registTime);
    shield.set_endtime(static_cast<int32_t>(end));
}

/// A city stands at the defence of its wall's level ("para2"), so that its wall does not burn.
int32_t fullDefence(const ServerAccess& ctx, const Player& p)
{
    constexpr int32_t kWallType = 419000;
    for (const Building& b : p.buildings) {
        if (b.type != kWallType) {
            continue;
        }
        if (const TableRow* row = ctx.tables().row("city_house", b.type + b.level)) {
            if (const int64_t defence = Tables::integer(row, "para2"); defence > 0) {
                return static_cast<int32_t>(defence);
            }
        }
    }
    return kCityDefence;
}

void fillVeteran(ServerAccess& ctx, const Player& p, DseInit& s)
{
    const auto now = static_cast<int32_t>(ctx.now());
    addStates(ctx, p, *s.mutable_state());

    for (const TableRow* row : ctx.tables().rows("soldier")) {
        if (Tables::integer(row, "type") > kLastSoldierType) {
            ExWall& trap = *s.add_wall();
            trap.set_id(static_cast<int32_t>(Tables::integer(row, "id")));
            trap.set_level(1);
            trap.set_count(kTrapsOfEachKind);
        }
    }
    for (int32_t kind : kPushKinds) {
        ExSetting& setting = *s.add_pushsetting();
        setting.set_id(kind);
        setting.set_val(1);
    }
    // A player's own portraits are its "portraits" feature ("owned": ids); without one, every start's three.
    const auto portraits = p.features.find("portraits");
    if (portraits != p.features.end() && portraits->second.contains("owned")) {
        for (int32_t portrait : portraits->second["owned"].get<std::vector<int32_t>>()) {
            s.add_headpiclst(portrait);
        }
    } else {
        for (int32_t portrait : kOwnedPortraits) {
            s.add_headpiclst(portrait);
        }
    }
    s.set_freepraycnt(kFreePrayers);
    ExWPUserCity& city = *s.mutable_userworld()->mutable_city();
    city.set_citylv(mainLevel(p));
    city.set_lastcitydeftime(now);
}

} // namespace

RV_SANDBOX_RULES(intake)
{
    rules.snapshotFrom([](ServerAccess& ctx, const Player& p, DseInit& s) {
        for (const auto& [type, level] : researchLevels(ctx, p)) {
            ExScience& science = *s.add_science();
            science.set_id(type);
            science.set_level(level);
        }
        s.mutable_userworld()->set_pttype(1);
        if (isVeteran(p)) {
            fillVeteran(ctx, p, s);
        }
        // Every city starts whole: the defence of its wall's level, so that the wall does not burn.
        s.mutable_userworld()->mutable_city()->set_citydefvalue(fullDefence(ctx, p));
    });

    // The client asks for its timed states right after every login.
    rules.on<DcePlayerModify>(PlayerOp::ActiveEffects, [](Context& ctx, const DcePlayerModify&) {
        DsePlayerModify reply;
        reply.set_type(PlayerOp::ActiveEffects);
        reply.set_ret(0);
        addStates(ctx, ctx.player(), *reply.mutable_state());
        boosts::addRunning(ctx.player(), ctx.now(), *reply.mutable_state());
        ctx.reply(reply);
    });
}

} // namespace sandbox
