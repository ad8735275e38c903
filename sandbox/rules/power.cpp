// The player's power and its parts, as the tables give them: the lord's level, the soldiers and traps held, the
// buildings at their levels and the research levels reached. Equipment adds nothing here. The snapshot's lord
// statistics carry them, and they are pushed right after it: the client learns its own power only from that message.
#include "sandbox/rules/Power.h"
#include "sandbox/Rules.h"
#include "sandbox/rules/ResearchLevels.h"

#include "DcePower.pb.h"
#include "DsePower.pb.h"

#include "DseInit.pb.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

namespace sandbox {
namespace {

/// "soldier" rows of a type above this are traps.
constexpr long long kLastSoldierType = 100;
/// A player level's row is keyed by this base plus the level.
constexpr long long kPlayerLevelRowBase = 100100;

/// A decimal attribute of a row; 0 when it is missing or not a number.
double decimal(const TableRow* row, const char* key)
{
    if (row == nullptr) {
        return 0;
    }
    const auto found = row->find(key);
    if (found == row->end()) {
        return 0;
    }
    try {
        return std::stod(found->second);
    } catch (const std::exception&) {
        return 0;
    }
}

DsePower powerOf(const ServerAccess& ctx, const Player& p)
{
    const Tables& tables = ctx.tables();
    DsePower out;
    out.set_type(0);
    out.set_playerpower(Tables::integer(tables.row("player_level", kPlayerLevelRowBase + p.level), "power"));

    double army = 0;
    double traps = 0;
    for (const Troop& t : p.troops) {
        const TableRow* row = tables.row("soldier", t.id);
        const double each = decimal(row, "power");
        if (Tables::integer(row, "type") > kLastSoldierType) {
            traps += each * t.free;
        } else {
            army += each * (t.free + t.march);
        }
    }
    out.set_armypower(static_cast<int64_t>(std::llround(army)));
    out.set_trappower(static_cast<int64_t>(std::llround(traps)));

    long long buildings = 0;
    for (const Building& b : p.buildings) {
        buildings += Tables::integer(tables.row("city_house", b.type + b.level), "power");
    }
    out.set_buildingpower(buildings);

    // A research row holds the power that reaching its level adds.
    long long science = 0;
    for (const auto& [line, level] : researchLevels(ctx, p)) {
        for (int32_t l = 1; l <= level; ++l) {
            science += Tables::integer(tables.row("research", line + l), "power");
        }
    }
    out.set_sciencepower(science);
    out.set_equippower(0);
    out.set_power(out.playerpower() + out.armypower() + out.trappower() + out.buildingpower() + out.sciencepower());
    return out;
}

} // namespace

DsePower cityPowerOf(const ServerAccess& ctx, const Player& p)
{
    return powerOf(ctx, p);
}

int32_t narrowPower(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

RV_SANDBOX_RULES(power)
{
    rules.on<DcePower>([](Context& ctx, const DcePower&) { ctx.reply(powerOf(ctx, ctx.player())); });
    rules.snapshotFrom([](ServerAccess& ctx, const Player& p, DseInit& s) {
        const DsePower power = powerOf(ctx, p);
        ExUserArea& lord = *s.mutable_lord();
        lord.set_totalpower(narrowPower(power.power()));
        lord.set_playerpower(narrowPower(power.playerpower()));
        lord.set_armypower(narrowPower(power.armypower()));
        lord.set_trappower(narrowPower(power.trappower()));
        lord.set_buildingpower(narrowPower(power.buildingpower()));
        lord.set_sciencepower(narrowPower(power.sciencepower()));
        lord.set_equippower(narrowPower(power.equippower()));
    });
    rules.afterSnapshot([](Context& ctx) { ctx.push(powerOf(ctx, ctx.player())); });
}

} // namespace sandbox
