// What the login snapshot carries beyond the player and the city: research, talents, timed states, traps,
// portraits, the chat block list, the prayer count, the city's defence and the three-day event. A
// veteran has them all; a new player only the defaults.

#include "sandbox/Rules.h"
#include "sandbox/Starts.h"
#include "sandbox/rules/Boosts.h"
#include "sandbox/rules/CityWall.h"
#include "sandbox/rules/ResearchLevels.h"

#include "DcePlayerModify.pb.h"
#include "DseInit.pb.h"
#include "DsePlayerModify.pb.h"
#include "RequestOperations.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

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

/// The sum of the first values of the researched rows that name this effect, as the client adds them up.
double researchEffect(const ServerAccess& ctx, const Player& p, const std::string& effect)
{
    double sum = 0;
    for (const auto& [line, level] : researchLevels(ctx, p)) {
        const TableRow* row = ctx.tables().row("research", line + level);
        if (row == nullptr) {
            continue;
        }
        const auto ids = row->find("para1");
        const auto values = row->find("para2");
        if (ids == row->end() || values == row->end()) {
            continue;
        }
        const std::string& idList = ids->second;
        for (size_t start = 0; start <= idList.size();) {
            const size_t end = std::min(idList.find('|', start), idList.size());
            if (idList.compare(start, end - start, effect) == 0) {
                sum += std::atof(values->second.c_str()); // the first value stands for every id of the row
            }
            start = end + 1;
        }
    }
    return sum;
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

/// A city stands at the maximum defence of its wall: the wall level's "para2" with the research bonuses, flat
/// (effect 344) and in percent (effect 345), so that its wall does not burn. Research values count in hundredths.
int32_t city_wall::fullDefence(const ServerAccess& ctx, const Player& p)
{
    constexpr int32_t kWallType = 419000;
    constexpr double kHundredths = 100;
    constexpr double kPercent = 100;
    for (const Building& b : p.buildings) {
        if (b.type != kWallType) {
            continue;
        }
        if (const TableRow* row = ctx.tables().row("city_house", b.type + b.level)) {
            if (const int64_t defence = Tables::integer(row, "para2"); defence > 0) {
                const double flat = researchEffect(ctx, p, "344") / kHundredths;
                const double percent = researchEffect(ctx, p, "345") / kHundredths;
                // Cut as the client cuts its maximum, with room for its single precision.
                constexpr double kPrecision = 0.01;
                return static_cast<int32_t>(
                    std::floor((static_cast<double>(defence) + flat) * (1 + percent / kPercent) + kPrecision));
            }
        }
    }
    return kCityDefence;
}

double city_wall::burnRate(const ServerAccess& ctx)
{
    return ctx.constants().number("world_fire2", 1);
}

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
        // Every city starts whole: the defence of its wall's level, until a repair or a fire-out sets one. A city
        // may still burn from an attack.
        const city_wall::Wall wall = city_wall::load(p);
        ExWPUserCity& city = *s.mutable_userworld()->mutable_city();
        city.set_citydefvalue(
            city_wall::defenceAt(wall, city_wall::fullDefence(ctx, p), ctx.now(), city_wall::burnRate(ctx)));
        city.set_firetime(wall.fireEnd);
        if (wall.lastDefenceTime > 0) {
            city.set_lastcitydeftime(wall.lastDefenceTime);
        }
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
