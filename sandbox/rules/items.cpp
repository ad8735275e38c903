// The backpack: using items (resources, VIP points, boosts, chests, stamina) and buying shop goods with gold. What
// an item does comes from its "items" row; goods and prices from "ShopItem". Every change of resources or gold is
// pushed as 555 with all six amounts, and a chest's contents as the whole backpack (519), since the client takes
// the counts from those and not from the use reply's reward.
#include "sandbox/Rules.h"
#include "sandbox/rules/Boosts.h"
#include "sandbox/rules/PlayerPushes.h"

#include "DceBuy.pb.h"
#include "DceEffect.pb.h"
#include "DceUseItem.pb.h"
#include "DseBagItemLst.pb.h"
#include "DseBuy.pb.h"
#include "DseEffect.pb.h"
#include "DseInit.pb.h"
#include "DseUseItem.pb.h"
#include "DseUserData.pb.h"
#include "RequestOperations.h"
#include "ServerOperations.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace sandbox {
namespace {

// Refusals; each code is a language key of the client.
constexpr int kNotEnoughItems = 4101;
constexpr int kNotEnoughGold = 4102;
constexpr int kCannotUse = 4103;
constexpr int kStaminaFull = 4104;
// Sent when the player's main building is below the "city_limit" of the item's row.
constexpr int kKeepTooLow = 4105;
// Also answers a purchase for immediate use when its item restores no stamina and names no
// resource.
constexpr int kNoSuchGoods = 4107;

// Item families ("type").
constexpr int kResourceItem = 3;
constexpr int kStateItem = 4;
constexpr int kChestItem = 5;
// Not a family but a "type2" within family 3. useItem tests it before the general resource branch,
// because gainResource would refuse 11 as lying outside its four sub-types.
constexpr int kVipPoints = 11;
// An item id, which useItem compares before it looks at the family, so the "type" of this row does
// not matter there.
constexpr int kStaminaItem = 200381;
// The first field of a chest's gift entry when the gift is a bag item; kinds from 0 up to
// kResourceCount - 1 are resource positions instead.
constexpr int kGiftItemKind = 7;
constexpr int kMainBuilding = 400000;

/// The resource position of a resource item's sub-type: wood, food, iron, silver.
constexpr std::array<Resource, 4> kResourceOfSubType = {Resource::Wood, Resource::Food, Resource::Iron,
                                                        Resource::Silver};
/// The resource items' sub-type that restores stamina.
constexpr int kStaminaSubType = 13;

/// A running boost of a state item, kept under the player's "items" feature state.
struct Boost {
    // At most one boost per effect is kept: startBoost removes an older one with the same effect.
    int32_t effect = 0;
    int32_t value = 0;
    // The id of the "buff" row that the effect, value and duration were read from.
    int32_t buff = 0;
    int32_t start = 0;
    // The boost runs while this is later than the current time; at the exact moment of its end it
    // is already over.
    int32_t end = 0;
};
// The field names are the keys of the saved state. A key missing from an older save takes the
// default above, so a new field can be added freely, but a renamed one loses its saved values.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Boost, effect, value, buff, start, end)

std::vector<Boost> boostsOf(const Player& player)
{
    // A player who has never started a boost has no such entry; find leaves the features as they
    // are and the answer is an empty list.
    const auto found = player.features.find("items");
    if (found == player.features.end() || !found->second.contains("boosts")) {
        return {};
    }
    return found->second["boosts"].get<std::vector<Boost>>();
}

// Replaces the whole list, so callers pass every boost that is to remain. Other keys under "items"
// are untouched, and the entry is created when it is missing.
void setBoosts(Player& player, const std::vector<Boost>& boosts)
{
    player.features["items"]["boosts"] = boosts;
}

// Empty pieces are dropped, which moves later fields forward: "7;;5" gives two parts, "7" and "5",
// not three.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);) {
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    return parts;
}

// Reads the leading number and ignores what follows it, so "12x" is 12. Text without a number, or
// with one too large for 64 bits, counts as 0 instead of throwing.
long long toNumber(const std::string& text)
{
    try {
        return std::stoll(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// A missing row and a missing column both give empty text, which split turns into no parts, so
// callers need no null check of their own.
std::string attribute(const TableRow* row, std::string_view key)
{
    if (row == nullptr) {
        return {};
    }
    const auto found = row->find(key);
    return found == row->end() ? std::string() : found->second;
}

// An absent entry means 0, in step with addToBag, which erases an entry once its count reaches 0
// and keeps one entry per item.
int32_t held(const Player& player, int32_t itemId)
{
    for (const BagItem& item : player.bag) {
        if (item.id == itemId) {
            return item.count;
        }
    }
    return 0;
}

/// Adds (or with a negative amount takes) items and answers the new count.
int32_t addToBag(Player& player, int32_t itemId, int32_t amount)
{
    auto found = std::find_if(player.bag.begin(), player.bag.end(), [&](const BagItem& i) { return i.id == itemId; });
    if (found == player.bag.end()) {
        // A new item starts at 0 so that the sum below serves new and known items alike.
        player.bag.push_back({itemId, 0});
        found = player.bag.end() - 1;
    }
    // Taking 5 from a stack of 3 leaves 0 and reports no shortage, so a caller that must not
    // overdraw checks held first, as useItem does.
    found->count = std::max(found->count + amount, 0);
    // Copied before the erase, which invalidates the iterator.
    const int32_t count = found->count;
    if (count == 0) {
        player.bag.erase(found);
    }
    return count;
}

// Without a main building the answer is 1, so items with a "city_limit" of 0 or 1 stay usable.
int32_t mainLevel(const Player& player)
{
    for (const Building& building : player.buildings) {
        if (building.type == kMainBuilding) {
            return building.level;
        }
    }
    return 1;
}

// Adds every amount in resource order, zeros included, so that the position in the list tells
// which resource it is.
void fillReward(std::array<int64_t, kResourceCount>& resources, ExReward& reward)
{
    for (int64_t amount : resources) {
        reward.add_res(amount);
    }
}

/// Adds a stamina item's "para1" per unit, up to the most.
void gainStamina(Context& ctx, const TableRow* row, int32_t count)
{
    Player& player = ctx.player();
    // The sum is made in 64 bits and capped before it is narrowed, so a large count cannot
    // overflow. With 90 of 100 stamina, two items of 50 give min(100, 190) = 100.
    player.stamina = static_cast<int32_t>(
        std::min<int64_t>(player.maxStamina, player.stamina + Tables::integer(row, "para1") * int64_t{count}));
    player.lastStaminaTime = static_cast<int32_t>(ctx.now());
}

/// Applies one use of a resource item; false for a sub-type that names no resource.
bool gainResource(Player& player, const TableRow* row, int32_t count, std::array<int64_t, kResourceCount>& gained)
{
    // A missing "type2" reads as -1, which becomes a huge unsigned number, so the single
    // comparison below refuses negative and too large sub-types alike. It comes before any change,
    // so a caller can refuse without undoing anything.
    const auto subType = static_cast<size_t>(Tables::integer(row, "type2", -1));
    if (subType >= kResourceOfSubType.size()) {
        return false;
    }
    const Resource resource = kResourceOfSubType.at(subType);
    const int64_t amount = Tables::integer(row, "para1") * count;
    player.resource(resource) += amount;
    // The caller's tally of what this request brought in; useItem builds the reward from it and
    // decides by it whether to push the resources.
    gained.at(static_cast<size_t>(resource)) += amount;
    return true;
}

// The "gift" column lists entries split by '|', each of the form kind;id;amount. Opening two
// chests with "7;500;3|1;0;1000" adds 6 of item 500 and 2000 of the resource at position 1, where
// the id is not read.
void openChest(Player& player, const TableRow* row, int32_t count, DseUseItem& reply,
               std::array<int64_t, kResourceCount>& gained)
{
    for (const std::string& entry : split(attribute(row, "gift"), '|')) {
        const std::vector<std::string> fields = split(entry, ';');
        // An entry with an empty field also ends up here, since split drops empty parts; the rest
        // of the chest is still given.
        if (fields.size() < 3) {
            continue;
        }
        const long long kind = toNumber(fields[0]);
        const auto amount = static_cast<int32_t>(toNumber(fields[2]) * count);
        if (kind == kGiftItemKind) {
            const auto itemId = static_cast<int32_t>(toNumber(fields[1]));
            addToBag(player, itemId, amount);
            ExBagItem& item = *reply.mutable_reward()->add_item();
            item.set_id(itemId);
            item.set_count(amount); // the number received
        } else if (kind >= 0 && kind < kResourceCount) {
            // Credited to the player and to the tally together, since the reward and the resource
            // push depend on the tally. A kind that is neither an item nor a resource position
            // gives nothing.
            player.resources.at(static_cast<size_t>(kind)) += amount;
            gained.at(static_cast<size_t>(kind)) += amount;
        }
    }
}

/// Starts the boost of a state item; answers its record.
Boost startBoost(Context& ctx, const TableRow* item)
{
    // The item's "para1" names a "buff" row, whose "buff" column starts with effect;value and
    // whose "time" is the duration. A row with "12;50" and a time of 3600, started at 1000, gives
    // effect 12, value 50 and an end of 4600.
    const long long buffId = Tables::integer(item, "para1");
    const TableRow* buff = ctx.tables().row("buff", buffId);
    const std::vector<std::string> effect = split(attribute(buff, "buff"), ';');
    Boost boost;
    boost.buff = static_cast<int32_t>(buffId);
    boost.effect = effect.empty() ? 0 : static_cast<int32_t>(toNumber(effect[0]));
    boost.value = effect.size() < 2 ? 0 : static_cast<int32_t>(toNumber(effect[1]));
    boost.start = static_cast<int32_t>(ctx.now());
    boost.end = boost.start + static_cast<int32_t>(Tables::integer(buff, "time"));
    // This is a copy: the changes count only once setBoosts writes it back. Expired boosts are
    // cleared out here as well, which keeps the saved list from growing.
    std::vector<Boost> boosts = boostsOf(ctx.player());
    // A boost of the same effect replaces the running one.
    std::erase_if(boosts, [&](const Boost& b) { return b.effect == boost.effect || b.end <= ctx.now(); });
    boosts.push_back(boost);
    setBoosts(ctx.player(), boosts);
    return boost;
}

// Sends only the code and changes nothing. useItem calls it only before it has altered the player,
// so a refused use costs no items.
void refuseUse(Context& ctx, int code)
{
    DseUseItem reply;
    reply.set_type(UseItemOp::Use);
    reply.set_ret(code);
    ctx.reply(reply);
}

// Runs in a fixed order: the checks, the effect by family, the removal of the used items, the
// reply, and last the pushes with the new totals.
void useItem(Context& ctx, const DceUseItem& req)
{
    Player& player = ctx.player();
    const int32_t itemId = req.itemid();
    const int32_t count = req.itemcnt();
    const TableRow* row = ctx.tables().row("items", itemId);
    // A negative count has to stop here, because the removal below passes -count to addToBag and
    // would add items instead.
    if (row == nullptr || count < 1) {
        refuseUse(ctx, kCannotUse);
        return;
    }
    // Needed because addToBag stops at 0 and would let a player use more than the bag holds.
    if (held(player, itemId) < count) {
        refuseUse(ctx, kNotEnoughItems);
        return;
    }
    if (mainLevel(player) < Tables::integer(row, "city_limit")) {
        refuseUse(ctx, kKeepTooLow);
        return;
    }
    const long long type = Tables::integer(row, "type");
    DseUseItem reply;
    reply.set_type(UseItemOp::Use);
    reply.set_ret(0);
    // Stays all zero for VIP points, boosts and stamina; only gainResource and openChest fill it.
    std::array<int64_t, kResourceCount> gained{};
    bool bagChanged = false;
    if (itemId == kStaminaItem) {
        // Refused at the maximum so that the item is not spent for nothing; below it, whatever
        // exceeds the maximum is lost.
        if (player.stamina >= player.maxStamina) {
            refuseUse(ctx, kStaminaFull);
            return;
        }
        player.stamina =
            std::min(player.maxStamina, player.stamina + static_cast<int32_t>(Tables::integer(row, "para1") * count));
        player.lastStaminaTime = static_cast<int32_t>(ctx.now());
        ExEnergy& energy = *reply.mutable_energy();
        energy.set_energy(player.stamina);
        energy.set_lastenergytime(player.lastStaminaTime);
        energy.set_speed(1);
        energy.set_maxenergy(player.maxStamina);
    } else if (type == kResourceItem && Tables::integer(row, "type2") == kVipPoints) {
        player.vipScore += static_cast<int32_t>(Tables::integer(row, "para1") * count);
        reply.mutable_vip()->set_score(player.vipScore);
        reply.mutable_vip()->set_vipendtime(0);
    } else if (type == kResourceItem) {
        if (!gainResource(player, row, count, gained)) {
            refuseUse(ctx, kCannotUse);
            return;
        }
    } else if (type == kStateItem) {
        const Boost boost = startBoost(ctx, row);
        ExState& state = *reply.add_state();
        state.set_id(boost.effect);
        state.set_type(boost.buff);
        state.set_starttime(boost.start);
        state.set_endtime(boost.end);
        state.set_val(boost.value);
    } else if (type == kChestItem) {
        openChest(player, row, count, reply, gained);
        bagChanged = true;
    } else {
        // Speed-ups, relocation and the other tools are used through their own requests.
        refuseUse(ctx, kCannotUse);
        return;
    }
    // Taken only after the effect has succeeded. A chest's contents are in the bag by now, so the
    // count left is right even if the chest held another of its kind.
    const int32_t left = addToBag(player, itemId, -count);
    reply.mutable_item()->set_id(itemId);
    reply.mutable_item()->set_count(left);
    fillReward(gained, *reply.mutable_reward());
    ctx.changed();
    ctx.reply(reply);
    // A chest that gave only items leaves every amount at 0 and needs no resource push.
    if (std::any_of(gained.begin(), gained.end(), [](int64_t a) { return a != 0; })) {
        pushes::resources(ctx);
    }
    if (bagChanged) {
        pushes::bag(ctx);
    }
}

// Echoes the type, goods and count of the request, with no item id or item count.
void refuseBuy(Context& ctx, const DceBuy& req, int code)
{
    DseBuy reply;
    reply.set_ret(code);
    reply.set_type(req.type());
    reply.set_shopid(req.shopid());
    reply.set_shopcnt(req.shopcnt());
    ctx.reply(reply);
}

/// Buys goods units for gold; a resource purchase (types 2 and 3) is used at once.
void buy(Context& ctx, const DceBuy& req)
{
    Player& player = ctx.player();
    const TableRow* goods = ctx.tables().row("ShopItem", req.shopid());
    // A negative count would make the price negative and pay gold out to the player, so it is
    // refused with unknown goods and those whose "isUse" is not 1.
    if (goods == nullptr || Tables::integer(goods, "isUse") != 1 || req.shopcnt() < 0) {
        refuseBuy(ctx, req, kNoSuchGoods);
        return;
    }
    const auto itemId = static_cast<int32_t>(Tables::integer(goods, "shopItemID"));
    const long long units = req.shopcnt();
    const long long price = Tables::integer(goods, "price") * units;
    // Gold equal to the price is enough.
    if (price > player.resource(Resource::Gold)) {
        refuseBuy(ctx, req, kNotEnoughGold);
        return;
    }
    // A unit can hold several items: 3 units of goods with a "number" of 10 and a "price" of 50
    // cost 150 gold and give 30 items.
    const auto items = static_cast<int32_t>(Tables::integer(goods, "number") * units);
    const bool useAtOnce = req.type() != BuyOp::ShopGoods;
    // gainResource needs a tally, but this reply has no reward; the client learns the new amounts
    // from the push at the end.
    std::array<int64_t, kResourceCount> gained{};
    const TableRow* item = ctx.tables().row("items", itemId);
    // Stamina is recognised by the item's sub-type here, while useItem goes by the item id. It is
    // split off first because gainResource refuses sub-type 13.
    const bool stamina = Tables::integer(item, "type2", -1) == kStaminaSubType;
    if (useAtOnce && stamina) {
        if (player.stamina >= player.maxStamina) {
            refuseBuy(ctx, req, kStaminaFull);
            return;
        }
        gainStamina(ctx, item, items);
    } else if (useAtOnce && !gainResource(player, item, items, gained)) {
        refuseBuy(ctx, req, kNoSuchGoods);
        return;
    }
    // Gold is taken only after the last possible refusal, so a failed purchase costs nothing.
    player.resource(Resource::Gold) -= price;
    DseBuy reply;
    reply.set_ret(0);
    reply.set_type(req.type());
    reply.set_shopid(req.shopid());
    reply.set_shopcnt(req.shopcnt());
    reply.set_itemid(itemId);
    // Goods used at once never enter the bag, so the count already held is reported; other goods
    // are added and the new count is sent.
    reply.set_itemcnt(useAtOnce ? held(player, itemId) : addToBag(player, itemId, items));
    ctx.changed();
    ctx.log(fmt::format("player {} bought {} of goods {} for {} gold", player.uid, units, req.shopid(), price));
    ctx.reply(reply);
    // Sent even when the goods went into the bag, because the gold has changed.
    pushes::resources(ctx);
}

/// A boost as a timed state of the snapshot and the state lists.
void addState(const Boost& boost, ExState& state)
{
    state.set_id(boost.effect);
    state.set_type(boost.buff);
    state.set_starttime(boost.start);
    state.set_endtime(boost.end);
    state.set_val(boost.value);
}

std::vector<Boost> runningBoosts(Context& ctx)
{
    // Filters a copy and saves nothing; expired boosts stay in the player's state until startBoost
    // next clears them.
    std::vector<Boost> boosts = boostsOf(ctx.player());
    std::erase_if(boosts, [&](const Boost& b) { return b.end <= ctx.now(); });
    return boosts;
}

} // namespace

RV_SANDBOX_RULES(items)
{
    rules.replyType<DceUseItem, DseUseItem>();
    rules.replyType<DceBuy, DseBuy>();
    rules.on<DceUseItem>(UseItemOp::Use, useItem);
    for (const int type : {BuyOp::ShopGoods, BuyOp::ResourceItem, BuyOp::ResourceItemRanged}) {
        // All three purchase types share one handler, which tells them apart by the request's
        // type.
        rules.on<DceBuy>(type, buy);
    }
    // The effects of the running boosts, by the effect they raise.
    rules.on<DceEffect>([](Context& ctx, const DceEffect&) {
        DseEffect reply;
        for (const Boost& boost : runningBoosts(ctx)) {
            ExState& state = *reply.add_effect();
            // The buff is the id and the effect the type here, the reverse of addState and of the
            // reply to a use.
            state.set_id(boost.buff);
            state.set_type(boost.effect);
            state.set_starttime(boost.start);
            state.set_endtime(boost.end);
            state.set_val(boost.value);
        }
        ctx.reply(reply);
    });
    // The running boosts travel in the snapshot as timed states.
    rules.snapshot([](const Player& player, const ServerInfo&, DseInit& snapshot) {
        for (const Boost& boost : boostsOf(player)) {
            addState(boost, *snapshot.add_state());
        }
    });
}

namespace boosts {

// Appends to the list without clearing it, so the caller can put other states, such as the
// protection shield, in front. The time is passed in because there is no context here to ask.
void addRunning(const Player& player, int64_t now, google::protobuf::RepeatedPtrField<ExState>& states)
{
    for (const Boost& boost : boostsOf(player)) {
        if (boost.end > now) {
            addState(boost, *states.Add());
        }
    }
}

} // namespace boosts

} // namespace sandbox
