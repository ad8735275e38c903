// Purchases. The platform's payment service tells the sandbox of a paid order over HTTP, as it would tell the game
// server; the sandbox credits the offer's gold and tells the client with the payment push. The client credits nothing
// itself.
//
// POST /pay/notify with the form field "order": the order JSON that the client hands the platform ("uid", "itemId"
// naming the offer's id, and the rest). Answers {"code": 0} when credited.

#include "sandbox/Rules.h"

#include "DseInit.pb.h"
#include "DsePayPush.pb.h"
#include "DseUserData.pb.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace sandbox {
namespace {

constexpr int32_t kGoldPack = 3;
constexpr int32_t kCredited = 2;
constexpr int kBadOrder = 1;
constexpr int kNoPlayer = 2;
constexpr int kNoOffer = 3;

struct Offer {
    int32_t id;
    int32_t payDollar; // a tenth of it is the base gold
    int32_t extraGold;
};

// The gold packs on sale.
constexpr Offer kOffers[] = {
    {1, 4990, 0}, {2, 9990, 100}, {3, 19990, 300}, {4, 49990, 1000}, {5, 99990, 2500},
};

/// The language key of a gold pack's name: this plus the pack's id.
constexpr int32_t kGoldPackNameBase = 241100;

constexpr int32_t baseGold(const Offer& offer)
{
    return offer.payDollar / 10;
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

// What a player has bought of each offer, kept under the player's "payment" feature state.
struct Bought {
    int32_t count = 0;
    int32_t lastTime = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Bought, count, lastTime)

std::map<std::string, Bought> boughtOf(const Player& player)
{
    auto it = player.features.find("payment");
    return it == player.features.end() ? std::map<std::string, Bought>{}
                                       : it->second.get<std::map<std::string, Bought>>();
}

void fillOffers(const Player& player, google::protobuf::RepeatedPtrField<ExPay>& out)
{
    const auto bought = boughtOf(player);
    for (const Offer& offer : kOffers) {
        ExPay& pay = *out.Add();
        pay.set_id(offer.id);
        pay.set_type(kGoldPack);
        pay.set_gold(baseGold(offer));
        pay.set_gold_ext(offer.extraGold);
        pay.set_marketname(fmt::format("gold_pack_{}", offer.id));
        pay.set_name(kGoldPackNameBase + offer.id);
        pay.set_pay_dollar(offer.payDollar);
        pay.set_canbuycode(0);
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
    rules.snapshot([](const Player& player, const ServerInfo&, DseInit& snapshot) {
        fillOffers(player, *snapshot.mutable_pay());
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

        player->resource(Resource::Gold) += baseGold(*offer) + offer->extraGold;
        auto bought = boughtOf(*player);
        Bought& b = bought[std::to_string(offer->id)];
        b.count += 1;
        b.lastTime = static_cast<int32_t>(ctx.now());
        player->features["payment"] = bought;
        ctx.changed();
        ctx.log(fmt::format("player {} bought offer {} for {} gold", player->uid, offer->id,
                            baseGold(*offer) + offer->extraGold));

        DseUserData resources;
        for (int64_t amount : player->resources) {
            resources.add_res(amount);
        }
        ctx.pushTo(player->uid, resources);
        DsePayPush push;
        push.set_type(kCredited);
        fillOffers(*player, *push.mutable_pay());
        push.set_buyid(offer->id);
        ctx.pushTo(player->uid, push);
        return answer(0, "credited");
    });
}

} // namespace sandbox
