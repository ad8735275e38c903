// The production boost of the resource buildings: for one boost item or for the gold of the building's level
// ("para3" of its "city_house" row), a day less a second. The end times are the player's "boost" feature state,
// by building id; the building records of every answer carry them.
#include "sandbox/Rules.h"
#include "sandbox/rules/CityReplies.h"
#include "sandbox/rules/ProductionBoosts.h"

#include "DceBaseModify.pb.h"
#include "DseBaseModify.pb.h"
#include "RequestOperations.h"

#include <algorithm>
#include <array>
#include <string>

namespace sandbox {
namespace {

using namespace city;

constexpr const char* kFeature = "boost";
constexpr int64_t kBoostSeconds = 86399;
constexpr int32_t kFirstResourceBuilding = 412000;
constexpr int32_t kLastResourceBuilding = 415000;
/// The boost items the client may send: one per resource building and the mint's three others.
constexpr std::array<int32_t, 7> kBoostItems = {200027, 200028, 200029, 200030, 200042, 200043, 200044};
/// A boost asked for while one still runs.
constexpr int32_t kBoostRunning = 1320;
/// The building of the request is not there, or makes nothing to boost (the building rules' code).
constexpr int32_t kNoBuilding = 2101;

bool isBoostItem(int32_t id)
{
    return std::find(kBoostItems.begin(), kBoostItems.end(), id) != kBoostItems.end();
}

void onBoost(Context& ctx, const DceBaseModify& req)
{
    Player& player = ctx.player();
    const int32_t type = req.type();
    Building* b = player.building(req.bldid());
    if (b == nullptr || b->type < kFirstResourceBuilding || b->type > kLastResourceBuilding) {
        ctx.reply(refusal(type, kNoBuilding));
        return;
    }
    const int64_t now = ctx.now();
    if (boosts::productionBoostEnd(player, b->id()) > now) {
        ctx.reply(refusal(type, kBoostRunning));
        return;
    }
    if (req.itemid() > 0) {
        auto item = std::find_if(player.bag.begin(), player.bag.end(),
                                 [&](const BagItem& held) { return held.id == req.itemid(); });
        if (!isBoostItem(req.itemid()) || item == player.bag.end() || item->count < 1) {
            ctx.reply(refusal(type, Refusal::BadCount));
            return;
        }
        --item->count;
    } else {
        const TableRow* row = ctx.tables().row("city_house", b->type + b->level);
        const int64_t price = row ? Tables::integer(row, "para3") : 0;
        if (price <= 0 || player.resource(Resource::Gold) < price) {
            ctx.reply(refusal(type, Refusal::NotEnoughGold));
            return;
        }
        player.resource(Resource::Gold) -= price;
    }
    player.features[kFeature][std::to_string(b->id())] = now + kBoostSeconds;
    ctx.changed();
    DseBaseModify reply = success(type, player);
    reply.set_bldid(b->id());
    reply.set_bldtype(b->type);
    ExBuilding& out = *reply.mutable_building();
    out.set_id(b->id());
    out.set_type(b->type);
    out.set_level(b->level);
    out.set_pos(b->pos);
    out.set_store(b->store);
    out.set_updatetime(b->updateTime);
    out.set_producerestime(b->produceTime);
    out.set_effecttime(static_cast<int32_t>(now + kBoostSeconds));
    ctx.reply(reply);
}

} // namespace

namespace boosts {

int64_t productionBoostEnd(const Player& player, int32_t buildingId)
{
    const auto feature = player.features.find(kFeature);
    if (feature == player.features.end()) {
        return 0;
    }
    const auto end = feature->second.find(std::to_string(buildingId));
    return end != feature->second.end() && end->is_number() ? end->get<int64_t>() : 0;
}

} // namespace boosts

RV_SANDBOX_RULES(boost)
{
    rules.replyType<DceBaseModify, DseBaseModify>();
    rules.on<DceBaseModify>(BaseOp::BoostProduction, onBoost);
}

} // namespace sandbox
