// Purchases. The platform's payment service tells the sandbox of a paid order over HTTP, as it would tell the game
// server; the sandbox credits the offer's gold (a monthly card also runs thirty days from then) and tells the client
// with the payment push. The client credits nothing itself. Every offer runs for a week from the start of the day.
//
// POST /pay/notify with the form field "order": the order JSON that the client hands the platform ("uid", "itemId"
// naming the offer's id, and the rest). Answers {"code": 0} when credited.

#include "sandbox/Rules.h"

#include "DseInit.pb.h"
#include "DsePayPush.pb.h"
#include "DseUserData.pb.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>

namespace sandbox {
namespace {

constexpr int32_t kCredited = 2;
constexpr int kBadOrder = 1;
constexpr int kNoPlayer = 2;
constexpr int kNoOffer = 3;

// The kinds of offer, as the store's tabs list them.
constexpr int32_t kItemOffer = 1;
constexpr int32_t kSaleOffer = 2;
constexpr int32_t kGoldPack = 3;
constexpr int32_t kMonthCard = 4;
constexpr int32_t kVipRebate = 5;

constexpr int64_t kDay = 86400;
/// Every offer runs for a week from the start of the sandbox's day.
constexpr int32_t kOfferDays = 7;
/// A monthly card pays for thirty days from its purchase.
constexpr int64_t kCardDays = 30;

struct Offer {
    int32_t id;
    int32_t type;
    int32_t payDollar; // hundredths; a tenth of it is the base gold
    int32_t extraGold;
    int32_t oriDollar; // above 0: the price before the cut
    int32_t percent;
    int32_t limit;        // 1 once a day, 2 once a week
    const char* image;    // the store's picture prefix
    const char* contents; // "id;count" entries separated by "|"; ids below 10 are resources
    const char* condition;
};

// What the store sells: gold packs, two item offers for the city's middle levels, the monthly card and a daily pack
// for each VIP level.
constexpr Offer kOffers[] = {
    {1, kGoldPack, 4990, 0, 5990, 5, 1, "1", "", ""},
    {2, kGoldPack, 9990, 100, 11990, 10, 2, "2", "200402;2", ""},
    {3, kGoldPack, 19990, 300, 24990, 15, 0, "3", "200402;3|0;20000", ""},
    {4, kGoldPack, 49990, 1000, 69990, 20, 0, "2", "200403;2|1;50000|200310;5", ""},
    {5, kGoldPack, 99990, 2500, 149990, 25, 0, "3", "200404;2|2;80000|200320;5|200001;1", ""},
    {11, kItemOffer, 1990, 50, 0, 30, 1, "1", "200401;5|0;10000", "1|5|40"},
    {12, kSaleOffer, 2990, 150, 4990, 50, 1, "2", "200402;5|1;30000", "1|10|40"},
    {20, kMonthCard, 2500, 0, 0, 400, 0, "1", "", ""},
    {301, kVipRebate, 600, 0, 0, 0, 0, "1", "200401;1", ""},
    {302, kVipRebate, 600, 0, 0, 0, 0, "1", "200401;2", ""},
    {303, kVipRebate, 1200, 0, 0, 0, 0, "1", "200402;1", ""},
    {304, kVipRebate, 1200, 0, 0, 0, 0, "1", "200402;2", ""},
    {305, kVipRebate, 1800, 0, 0, 0, 0, "1", "200402;3", ""},
    {306, kVipRebate, 1800, 0, 0, 0, 0, "1", "200403;1", ""},
    {307, kVipRebate, 3000, 0, 0, 0, 0, "1", "200403;2", ""},
    {308, kVipRebate, 3000, 0, 0, 0, 0, "1", "200403;3", ""},
    {309, kVipRebate, 4800, 0, 0, 0, 0, "1", "200404;1", ""},
    {310, kVipRebate, 4800, 0, 0, 0, 0, "1", "200404;2", ""},
    {311, kVipRebate, 6800, 0, 0, 0, 0, "1", "200404;3", ""},
    {312, kVipRebate, 6800, 0, 0, 0, 0, "1", "200404;4", ""},
};

/// The language key of an offer's name: this plus the offer's id.
constexpr int32_t kOfferNameBase = 249000;
/// The gold a day of the monthly card pays.
constexpr int32_t kCardDailyGold = 300;
/// The VIP level of a rebate: its id less this (the "dailypackage" of the level's "vip" row).
constexpr int32_t kRebateLevelBase = 300;

constexpr int32_t baseGold(const Offer& offer)
{
    return offer.type == kMonthCard ? kCardDailyGold : offer.payDollar / 10;
}

const Offer* findOffer(int32_t id)
{
    for (const Offer& offer : kOffers) {
        if (offer.id == id) {
            return &offer;
        }
    }
    return nullptr;
}

std::string marketNameOf(const Offer& offer)
{
    if (offer.type == kVipRebate) {
        return fmt::format("vip_rebate_{}", offer.id - kRebateLevelBase);
    }
    return fmt::format("gold_pack_{}", offer.id);
}

// What a player has bought of each offer, kept under the player's "payment" feature state, with the end of the
// player's monthly card under "card".
struct Bought {
    int32_t count = 0;
    int32_t lastTime = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Bought, count, lastTime)

constexpr const char* kCardKey = "card";

std::map<std::string, Bought> boughtOf(const Player& player)
{
    std::map<std::string, Bought> bought;
    auto it = player.features.find("payment");
    if (it == player.features.end() || !it->second.is_object()) {
        return bought;
    }
    for (const auto& [key, value] : it->second.items()) {
        if (value.is_object()) {
            bought[key] = value.get<Bought>();
        }
    }
    return bought;
}

int32_t cardEndOf(const Player& player)
{
    auto it = player.features.find("payment");
    if (it == player.features.end() || !it->second.is_object()) {
        return 0;
    }
    const auto card = it->second.find(kCardKey);
    return card != it->second.end() && card->is_number_integer() ? card->get<int32_t>() : 0;
}

void fillOffers(const Player& player, int64_t now, google::protobuf::RepeatedPtrField<ExPay>& out)
{
    const auto bought = boughtOf(player);
    const int64_t dayStart = now - now % kDay;
    for (const Offer& offer : kOffers) {
        ExPay& pay = *out.Add();
        pay.set_id(offer.id);
        pay.set_type(offer.type);
        pay.set_gold(baseGold(offer));
        pay.set_gold_ext(offer.extraGold);
        pay.set_marketname(marketNameOf(offer));
        pay.set_name(kOfferNameBase + offer.id);
        pay.set_pay_dollar(offer.payDollar);
        pay.set_ori_dollar(offer.oriDollar);
        pay.set_percent(offer.percent);
        pay.set_limit(offer.limit);
        pay.set_popup_image(offer.image);
        pay.set_item(offer.contents);
        pay.set_condition(offer.condition);
        pay.set_start(static_cast<int32_t>(dayStart));
        pay.set_duration(static_cast<int32_t>(kOfferDays * kDay));
        pay.set_canbuycode(0);
        if (offer.type == kMonthCard) {
            pay.set_endtime(cardEndOf(player));
        }
        auto b = bought.find(std::to_string(offer.id));
        if (b != bought.end()) {
            pay.set_cnttotal(b->second.count);
            pay.set_lasbuytime(b->second.lastTime);
        }
    }
}

HttpReply answer(int code, std::string_view message)
{
    return {200, nlohmann::json{{"code", code}, {"msg", message}}.dump(), "application/json"};
}

} // namespace

RV_SANDBOX_RULES(payment)
{
    rules.snapshotFrom([](ServerAccess& access, const Player& player, DseInit& snapshot) {
        fillOffers(player, access.now(), *snapshot.mutable_pay());
    });

    rules.http("POST", "/pay/notify", [](HttpContext& ctx, const HttpRequest& req) {
        auto field = req.fields.find("order");
        const auto order = nlohmann::json::parse(field == req.fields.end() ? "" : field->second, nullptr, false);
        if (!order.is_object() || !order.contains("uid") || !order.contains("itemId") || !order["uid"].is_string() ||
            !order["itemId"].is_string()) {
            ctx.log("a payment notice without a readable order; refused");
            return answer(kBadOrder, "no readable order");
        }
        Player* player = ctx.world().player(order["uid"].get<std::string>());
        if (player == nullptr) {
            return answer(kNoPlayer, "no such player");
        }
        const std::string itemId = order["itemId"].get<std::string>();
        const Offer* offer = nullptr;
        try {
            offer = findOffer(std::stoi(itemId));
        } catch (const std::exception&) {
        }
        if (offer == nullptr) {
            return answer(kNoOffer, "no such offer");
        }

        const int32_t gold = baseGold(*offer) + offer->extraGold;
        player->resource(Resource::Gold) += gold;
        nlohmann::json state = player->features["payment"];
        if (!state.is_object()) {
            state = nlohmann::json::object();
        }
        Bought b = state.contains(std::to_string(offer->id)) && state[std::to_string(offer->id)].is_object()
                       ? state[std::to_string(offer->id)].get<Bought>()
                       : Bought{};
        b.count += 1;
        b.lastTime = static_cast<int32_t>(ctx.now());
        state[std::to_string(offer->id)] = b;
        if (offer->type == kMonthCard) {
            // A card bought while one runs extends it.
            const int64_t from = std::max<int64_t>(ctx.now(), cardEndOf(*player));
            state[kCardKey] = static_cast<int32_t>(std::min<int64_t>(from + kCardDays * kDay, INT32_MAX));
        }
        player->features["payment"] = state;
        // Every purchase counts towards the cumulative recharge boxes, one point for each gold it credits.
        nlohmann::json& events = player->features["events"];
        if (!events.is_object()) {
            events = nlohmann::json::object();
        }
        events["rechargePoints"] = events.value("rechargePoints", int64_t{0}) + gold;
        ctx.changed();
        ctx.log(fmt::format("player {} bought offer {} for {} gold", player->uid, offer->id, gold));

        DseUserData resources;
        for (int64_t amount : player->resources) {
            resources.add_res(amount);
        }
        ctx.pushTo(player->uid, resources);
        DsePayPush push;
        push.set_type(kCredited);
        fillOffers(*player, ctx.now(), *push.mutable_pay());
        push.set_buyid(offer->id);
        ctx.pushTo(player->uid, push);
        return answer(0, "credited");
    });
}

} // namespace sandbox
