// The player operations on the lord: renaming (with the rename item, or its gold price), checking a name, the first
// naming of the tutorial, changing the portrait and choosing the cannon model.
#include "sandbox/Rules.h"
#include "sandbox/rules/PlayerPushes.h"

#include "DcePlayerModify.pb.h"
#include "DsePlayerModify.pb.h"
#include "DseUserData.pb.h"
#include "RequestOperations.h"

#include <algorithm>
#include <string>

namespace sandbox {
namespace {

// Refusals.
constexpr int kNameTaken = 2;
constexpr int kBadName = 3;
constexpr int kNotEnoughGold = 4102;
constexpr int kBadCannon = 4103;
constexpr int kNoSuchItem = 4101;
constexpr int kPortraitNotOwned = 4108;

constexpr int kRenameItem = 200021;
constexpr int kPortraitItem = 200026;
// A name's length in units, as the client counts it: a one-byte character 1, any other 2.
constexpr size_t kShortestName = 4;
constexpr size_t kLongestName = 16;
constexpr int kCannonModels = 2;

bool nameTaken(Context& ctx, const std::string& name)
{
    for (const auto& [uid, other] : ctx.world().players) {
        if (uid != ctx.uid() && other.name == name) {
            return true;
        }
    }
    return false;
}

size_t nameUnits(const std::string& name)
{
    size_t units = 0;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            ++units;
        } else if ((byte & 0xC0) != 0x80) {
            // The lead byte of a longer character; its continuation bytes count nothing.
            units += 2;
        }
    }
    return units;
}

/// 0 when the name may be taken, else the refusal.
int checkName(Context& ctx, const std::string& name)
{
    const size_t units = nameUnits(name);
    if (units < kShortestName || units > kLongestName || name.find_first_of("<>\n\t") != std::string::npos) {
        return kBadName;
    }
    return nameTaken(ctx, name) ? kNameTaken : 0;
}

/// The portraits a player owns: its "portraits" feature ("owned"), or every start's three.
bool ownsPortrait(const Player& player, int32_t portrait)
{
    const auto found = player.features.find("portraits");
    if (found != player.features.end() && found->second.is_object() && found->second.contains("owned") &&
        found->second.at("owned").is_array()) {
        for (const auto& owned : found->second.at("owned")) {
            if (owned.is_number_integer() && owned.get<int32_t>() == portrait) {
                return true;
            }
        }
        return false;
    }
    return portrait >= 1 && portrait <= 3;
}

/// The gold price of one of the item in the store: the last one-unit goods of it, 0 when none.
int64_t storePrice(const Tables& tables, int32_t itemId)
{
    int64_t price = 0;
    for (const TableRow* goods : tables.rows("ShopItem")) {
        if (Tables::integer(goods, "shopItemID") == itemId && Tables::integer(goods, "number") == 1) {
            price = Tables::integer(goods, "price");
        }
    }
    return price;
}

/// Takes one of the item when the player holds it; answers whether it did.
bool spendItem(Player& player, int32_t itemId)
{
    for (auto it = player.bag.begin(); it != player.bag.end(); ++it) {
        if (it->id == itemId && it->count > 0) {
            if (--it->count == 0) {
                player.bag.erase(it);
            }
            return true;
        }
    }
    return false;
}

DsePlayerModify answer(const DcePlayerModify& req, int ret)
{
    DsePlayerModify reply;
    reply.set_type(req.type());
    reply.set_ret(ret);
    return reply;
}

} // namespace

RV_SANDBOX_RULES(player)
{
    rules.replyType<DcePlayerModify, DsePlayerModify>();
    rules.on<DcePlayerModify>(PlayerOp::CheckName, [](Context& ctx, const DcePlayerModify& req) {
        DsePlayerModify reply = answer(req, 0);
        reply.set_namecanuse(checkName(ctx, req.nickname()) == 0);
        ctx.reply(reply);
    });
    rules.on<DcePlayerModify>(PlayerOp::Rename, [](Context& ctx, const DcePlayerModify& req) {
        Player& player = ctx.player();
        if (const int refused = checkName(ctx, req.nickname()); refused != 0) {
            ctx.reply(answer(req, refused));
            return;
        }
        bool paidInGold = false;
        if (!spendItem(player, kRenameItem)) {
            const int64_t price = Tables::integer(ctx.tables().row("items", kRenameItem), "price");
            if (player.resource(Resource::Gold) < price) {
                ctx.reply(answer(req, kNotEnoughGold));
                return;
            }
            player.resource(Resource::Gold) -= price;
            paidInGold = true;
        }
        player.name = req.nickname();
        ctx.changed();
        DsePlayerModify reply = answer(req, 0);
        reply.set_nickname(player.name);
        ctx.reply(reply);
        if (paidInGold) {
            pushes::resources(ctx);
        }
    });
    rules.on<DcePlayerModify>(PlayerOp::FirstNaming, [](Context& ctx, const DcePlayerModify& req) {
        Player& player = ctx.player();
        if (const int refused = checkName(ctx, req.nickname()); refused != 0) {
            ctx.reply(answer(req, refused));
            return;
        }
        player.name = req.nickname();
        player.pic = req.pic();
        ctx.changed();
        DsePlayerModify reply = answer(req, 0);
        reply.set_nickname(player.name);
        reply.set_pic(player.pic);
        ctx.reply(reply);
    });
    rules.on<DcePlayerModify>(PlayerOp::ChangePortrait, [](Context& ctx, const DcePlayerModify& req) {
        Player& player = ctx.player();
        // An owned portrait costs nothing; another is paid with the portrait item or its store price in gold.
        bool paidInGold = false;
        if (req.itemid() == kPortraitItem) {
            if (!spendItem(player, kPortraitItem)) {
                ctx.reply(answer(req, kNoSuchItem));
                return;
            }
        } else if (req.gold() > 0) {
            const int64_t price = storePrice(ctx.tables(), kPortraitItem);
            if (price <= 0 || req.gold() < price || player.resource(Resource::Gold) < price) {
                ctx.reply(answer(req, kNotEnoughGold));
                return;
            }
            player.resource(Resource::Gold) -= price;
            paidInGold = true;
        } else if (!ownsPortrait(player, req.pic())) {
            ctx.reply(answer(req, kPortraitNotOwned));
            return;
        }
        player.pic = req.pic();
        ctx.changed();
        DsePlayerModify reply = answer(req, 0);
        reply.set_pic(player.pic);
        ctx.reply(reply);
        if (paidInGold) {
            pushes::resources(ctx);
        }
    });
    rules.on<DcePlayerModify>(PlayerOp::CannonModel, [](Context& ctx, const DcePlayerModify& req) {
        if (req.cannontype() < 1 || req.cannontype() > kCannonModels) {
            ctx.reply(answer(req, kBadCannon));
            return;
        }
        ctx.player().features["player"]["cannon"] = req.cannontype();
        ctx.changed();
        DsePlayerModify reply = answer(req, 0);
        reply.set_cannontype(req.cannontype());
        ctx.reply(reply);
    });
}

} // namespace sandbox
