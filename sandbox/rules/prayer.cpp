// Prayers at the shrine: the state of the day's prayers (operation 71) and a prayer for one resource (operation 72).
// The first prayers of a day are free, later ones cost more gold each, and a day allows a fixed number. A prayer
// yields an amount that grows with the main building's level, some of them multiplied; steel opens with a high main
// building.
#include "sandbox/Rules.h"
#include "sandbox/Starts.h"
#include "sandbox/rules/CityReplies.h"

#include "DceBaseModify.pb.h"
#include "DseBaseModify.pb.h"
#include "RequestOperations.h"

#include <algorithm>
#include <array>

namespace sandbox {
namespace {

using namespace city;

constexpr const char* kFeature = "prayer";
constexpr const char* kCount = "count";
constexpr const char* kDay = "day";
constexpr int64_t kSecondsPerDay = 86400;
/// As many free prayers a day as the login snapshot announces.
constexpr int32_t kFreePrayers = 3;
constexpr int32_t kMostPrayers = 20;
/// A paid prayer costs this much gold times its number among the paid ones.
constexpr int32_t kGoldStep = 10;
/// What a prayer yields for each level of the main building, by resource: wood, food, iron, silver, steel.
constexpr std::array<int64_t, 5> kYieldPerLevel = {1000, 1000, 500, 250, 50};
constexpr int32_t kSteelResource = 4;
constexpr int32_t kSteelMainLevel = 20;

namespace refusal_code {
inline constexpr int32_t NoPrayerLeft = 1310;
inline constexpr int32_t NoSuchPrayer = 1311;
} // namespace refusal_code

int32_t mainLevel(const Player& player)
{
    int32_t level = 0;
    for (const Building& b : player.buildings) {
        if (b.type == BuildingType::Main) {
            level = std::max(level, b.level);
        }
    }
    return level;
}

/// The prayers made today; a new day starts the count again.
int32_t prayedToday(const Context& ctx, Player& player)
{
    nlohmann::json& state = player.features[kFeature];
    if (!state.is_object()) {
        state = nlohmann::json::object();
    }
    const int64_t today = ctx.now() / kSecondsPerDay;
    if (state.value(kDay, int64_t{-1}) != today) {
        state[kDay] = today;
        state[kCount] = 0;
    }
    return state.value(kCount, 0);
}

void storeCount(Player& player, int32_t count)
{
    player.features[kFeature][kCount] = count;
}

/// The multiplier of a prayer by its number in the day: most give the plain amount, a few twice, five or ten times.
int32_t multiplierOf(int32_t prayed)
{
    static constexpr std::array<int32_t, 8> kMultipliers = {1, 2, 1, 1, 5, 1, 2, 10};
    return kMultipliers.at(static_cast<size_t>(prayed) % kMultipliers.size());
}

int32_t priceOf(int32_t prayed)
{
    return prayed < kFreePrayers ? 0 : kGoldStep * (prayed - kFreePrayers + 1);
}

bool isOpen(const Player& player, int32_t resource)
{
    return resource >= 0 && resource < static_cast<int32_t>(kYieldPerLevel.size()) &&
           (resource != kSteelResource || mainLevel(player) >= kSteelMainLevel);
}

void fillPrayer(ExPray& out, const Player& player, int32_t prayed)
{
    out.set_praycountfree(kFreePrayers);
    out.set_praycountmax(kMostPrayers);
    out.set_issteelopen(isOpen(player, kSteelResource) ? 1 : 0);
    out.set_praycount(prayed);
    out.set_freefromitem(0);
    const int32_t level = std::max(1, mainLevel(player));
    for (int64_t perLevel : kYieldPerLevel) {
        out.add_goldres(priceOf(prayed));
        out.add_res(perLevel * level);
    }
}

void answerState(Context& ctx, const DceBaseModify& req)
{
    Player& player = ctx.player();
    const int32_t prayed = prayedToday(ctx, player);
    DseBaseModify reply = success(req.type(), player);
    fillPrayer(*reply.mutable_pray(), player, prayed);
    ctx.reply(reply);
}

void pray(Context& ctx, const DceBaseModify& req)
{
    Player& player = ctx.player();
    const int32_t prayed = prayedToday(ctx, player);
    const int32_t resource = req.restype();
    if (!isOpen(player, resource)) {
        ctx.reply(refusal(req.type(), refusal_code::NoSuchPrayer));
        return;
    }
    if (prayed >= kMostPrayers) {
        ctx.reply(refusal(req.type(), refusal_code::NoPrayerLeft));
        return;
    }
    const int32_t price = priceOf(prayed);
    if (price > 0 && !chargeGold(player, price)) {
        ctx.reply(refusal(req.type(), Refusal::NotEnoughGold));
        return;
    }
    const int32_t multiplier = multiplierOf(prayed);
    const int64_t gained =
        kYieldPerLevel.at(static_cast<size_t>(resource)) * std::max(1, mainLevel(player)) * multiplier;
    player.resources.at(static_cast<size_t>(resource)) += gained;
    storeCount(player, prayed + 1);
    ctx.changed();

    DseBaseModify reply = success(req.type(), player);
    ExPray& out = *reply.mutable_pray();
    fillPrayer(out, player, prayed + 1);
    out.set_restype(resource);
    out.set_num(static_cast<int32_t>(gained));
    out.set_hit(multiplier);
    ctx.reply(reply);
}

} // namespace

RV_SANDBOX_RULES(prayer)
{
    rules.on<DceBaseModify>(BaseOp::PrayerState, answerState);
    rules.on<DceBaseModify>(BaseOp::Pray, pray);
}

} // namespace sandbox
