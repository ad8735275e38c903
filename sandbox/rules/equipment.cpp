// Equipment: the draw boxes of the "equipGain" table with their free draws, the piece offered for gold, levelling a
// piece up with other pieces and experience items ("equipLevelup"), selling pieces for silver, and wearing them in a
// soldier type's six slots. The draw state lives in the player's "equipment" feature; the pieces are the player's.
#include "sandbox/Rules.h"
#include "sandbox/rules/PlayerPushes.h"

#include "DceEquipGain.pb.h"
#include "DceEquipUp.pb.h"
#include "DceEquipWear.pb.h"
#include "DseBagItemLst.pb.h"
#include "DseEquip.pb.h"
#include "DseEquipGain.pb.h"
#include "DseEquipUp.pb.h"
#include "DseEquipWear.pb.h"
#include "DseUserData.pb.h"
#include "RequestOperations.h"
#include "ServerOperations.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace sandbox {
namespace {

constexpr const char* kFeature = "equipment";
constexpr int kBoxes = 3;
constexpr int kSlots = 6;
constexpr int kSoldierTypes = 4;
constexpr int32_t kSingleDraw = 1;
constexpr int32_t kTenDraws = 10;
constexpr int64_t kDay = 86400;
/// The offered piece changes once a day.
constexpr int32_t kOfferLasts = 86400;
constexpr int32_t kOfferPrice = 300;

/// Refusals of the draw and the offer; the client shows -1 and -3 with texts of their own, the rest with the code.
namespace GainRefusal {
inline constexpr int32_t NotEnoughGold = -1; // or not enough of a box's cost resource
inline constexpr int32_t BadBox = -2;
inline constexpr int32_t Bought = -3;
inline constexpr int32_t DayLimit = -4;
inline constexpr int32_t NothingToDraw = -5;
} // namespace GainRefusal

/// Refusals of the level-up, the sale and the wear.
namespace Refusal {
inline constexpr int32_t NoSuchPiece = 1801;
inline constexpr int32_t PieceWorn = 1802;  // a worn piece cannot be fed or sold
inline constexpr int32_t NoSuchItem = 1803; // an experience item not held, or not one
inline constexpr int32_t Nothing = 1804;    // no material, or nothing to sell
inline constexpr int32_t MaxLevel = 1805;   // the piece is at the player's level or the table's last
inline constexpr int32_t WrongSlot = 1806;  // a piece of another soldier type or slot
inline constexpr int32_t BadSoldier = 1807;
} // namespace Refusal

/// The draw state: {"freetime": [3], "todaycnt": [3], "day": n, "offerTime": t, "offerItem": id, "bought": b,
/// "draws": n}.
nlohmann::json& state(Player& player, int64_t now)
{
    nlohmann::json& s = player.features[kFeature];
    if (!s.is_object()) {
        s = nlohmann::json::object();
    }
    for (const char* key : {"freetime", "todaycnt"}) {
        if (!s.contains(key) || !s[key].is_array() || s[key].size() != kBoxes) {
            s[key] = nlohmann::json::array({0, 0, 0});
        }
    }
    const int64_t day = now / kDay;
    if (s.value("day", int64_t{-1}) != day) {
        s["day"] = day;
        s["todaycnt"] = nlohmann::json::array({0, 0, 0});
    }
    return s;
}

const TableRow* equipmentRow(const Tables& tables, int32_t type)
{
    return tables.row("equipment", type);
}

int32_t column(const TableRow* row, const std::string& key)
{
    return static_cast<int32_t>(Tables::integer(row, key));
}

int32_t quality(const Tables& tables, const Equipment& piece)
{
    return column(equipmentRow(tables, piece.type), "quality");
}

Equipment* piece(Player& player, int32_t id)
{
    const auto found =
        std::find_if(player.equipment.begin(), player.equipment.end(), [&](const Equipment& e) { return e.id == id; });
    return found == player.equipment.end() ? nullptr : &*found;
}

int32_t nextPieceId(const Player& player)
{
    int32_t highest = 0;
    for (const Equipment& e : player.equipment) {
        highest = std::max(highest, e.id);
    }
    return highest + 1;
}

int32_t addPiece(Player& player, int32_t type)
{
    Equipment e;
    e.id = nextPieceId(player);
    e.type = type;
    player.equipment.push_back(e);
    return e.id;
}

/// The pieces of the "equipment" table: the offer rotates through them, the boxes draw from them by quality.
std::vector<int32_t> pieceTypes(const Tables& tables, int32_t lowest, int32_t highest)
{
    std::vector<int32_t> out;
    for (const TableRow* row : tables.rows("equipment")) {
        const int32_t q = column(row, "quality");
        if (q >= lowest && q <= highest) {
            out.push_back(column(row, "id"));
        }
    }
    return out;
}

/// The offered piece, renewed when its day has passed.
void renewOffer(nlohmann::json& s, const Tables& tables, int64_t now)
{
    const std::vector<int32_t> all = pieceTypes(tables, 0, INT32_MAX);
    const int64_t since = s.value("offerTime", int64_t{0});
    if (since > 0 && now < since + kOfferLasts && s.value("offerItem", 0) != 0) {
        return;
    }
    const int64_t day = now / kDay;
    s["offerTime"] = day * kDay;
    s["offerItem"] = all.empty() ? 0 : all.at(static_cast<size_t>(day % static_cast<int64_t>(all.size())));
    s["bought"] = 0;
}

DseEquipGain stateReply(ServerAccess& ctx, Player& player, int32_t type)
{
    nlohmann::json& s = state(player, ctx.now());
    renewOffer(s, ctx.tables(), ctx.now());
    DseEquipGain reply;
    reply.set_type(type);
    reply.set_ret(0);
    reply.set_itemid(s.value("offerItem", 0));
    reply.set_price(kOfferPrice);
    reply.set_time(s.value("offerTime", 0));
    reply.set_refreshtime(kOfferLasts);
    reply.set_photo("");
    reply.set_isbuy(s.value("bought", 0));
    for (int box = 0; box < kBoxes; ++box) {
        reply.add_freetime(s["freetime"][box].get<int32_t>());
        reply.add_todaycnt(s["todaycnt"][box].get<int32_t>());
    }
    reply.set_gold(static_cast<int32_t>(player.resource(Resource::Gold)));
    return reply;
}

/// Whether the box's one draw is free now, as the client's free-draw mark counts it.
bool freeNow(const nlohmann::json& s, const TableRow* row, int box, const Player& player, int64_t now)
{
    const int64_t since = s["freetime"][box].get<int64_t>();
    const int64_t wait = Tables::integer(row, "freeTime");
    if (box == 1 && since == 0) {
        return Tables::integer(row, "firsttime") + player.registTime - now <= 0;
    }
    if (box == 0) {
        const long long cap = Tables::integer(row, "maxTime");
        return s["todaycnt"][box].get<long long>() < cap && since + wait - now <= 0;
    }
    return since + wait - now <= 0;
}

void refuseGain(Context& ctx, const DceEquipGain& req, int32_t code)
{
    DseEquipGain reply = stateReply(ctx, ctx.player(), req.type());
    reply.set_index(req.index());
    reply.set_count(req.count());
    reply.set_ret(code);
    ctx.reply(reply);
}

void buyOffer(Context& ctx, const DceEquipGain& req)
{
    Player& player = ctx.player();
    nlohmann::json& s = state(player, ctx.now());
    renewOffer(s, ctx.tables(), ctx.now());
    if (s.value("bought", 0) == 1) {
        refuseGain(ctx, req, GainRefusal::Bought);
        return;
    }
    if (s.value("offerItem", 0) == 0) {
        refuseGain(ctx, req, GainRefusal::NothingToDraw);
        return;
    }
    if (player.resource(Resource::Gold) < kOfferPrice) {
        refuseGain(ctx, req, GainRefusal::NotEnoughGold);
        return;
    }
    player.resource(Resource::Gold) -= kOfferPrice;
    s["bought"] = 1;
    addPiece(player, s.value("offerItem", 0));
    ctx.reply(stateReply(ctx, player, req.type()));
    pushes::equipment(ctx);
}

void draw(Context& ctx, const DceEquipGain& req)
{
    Player& player = ctx.player();
    const int box = req.index() - 1;
    const TableRow* row = ctx.tables().row("equipGain", req.index());
    if (box < 0 || box >= kBoxes || row == nullptr || (req.count() != kSingleDraw && req.count() != kTenDraws)) {
        refuseGain(ctx, req, GainRefusal::BadBox);
        return;
    }
    nlohmann::json& s = state(player, ctx.now());
    const long long cap = Tables::integer(row, "maxTime");
    const int32_t today = s["todaycnt"][box].get<int32_t>();
    if (cap > 0 && today + req.count() > cap) {
        refuseGain(ctx, req, GainRefusal::DayLimit);
        return;
    }
    // "low;high" qualities of the box; without the column, any piece.
    const auto bounds = row->find("quality");
    int32_t lowest = 0;
    int32_t highest = INT32_MAX;
    if (bounds != row->end()) {
        const size_t cut = bounds->second.find(';');
        lowest = std::atoi(bounds->second.substr(0, cut).c_str());
        highest = cut == std::string::npos ? lowest : std::atoi(bounds->second.substr(cut + 1).c_str());
    }
    const std::vector<int32_t> pool = pieceTypes(ctx.tables(), lowest, highest);
    if (pool.empty()) {
        refuseGain(ctx, req, GainRefusal::NothingToDraw);
        return;
    }
    const bool free = req.count() == kSingleDraw && freeNow(s, row, box, player, ctx.now());
    // A paid draw costs "costNum" of the resource "costType" a draw; a box without a known resource costs gold.
    const int64_t price = free ? 0 : Tables::integer(row, "costNum") * req.count();
    const long long costType = Tables::integer(row, "costType", static_cast<long long>(Resource::Gold));
    const Resource cost = costType >= 0 && costType < kResourceCount ? static_cast<Resource>(costType) : Resource::Gold;
    if (player.resource(cost) < price) {
        refuseGain(ctx, req, GainRefusal::NotEnoughGold);
        return;
    }
    player.resource(cost) -= price;
    if (free) {
        s["freetime"][box] = ctx.now();
    }
    s["todaycnt"][box] = today + req.count();
    // The same player's draws come out alike on every run, so that tests can count on them.
    const int64_t draws = s.value("draws", int64_t{0});
    std::minstd_rand pick(static_cast<uint32_t>(std::hash<std::string>{}(player.uid) + static_cast<size_t>(draws)));
    s["draws"] = draws + req.count();

    DseEquipGain reply = stateReply(ctx, player, req.type());
    reply.set_index(req.index());
    reply.set_count(req.count());
    for (int32_t i = 0; i < req.count(); ++i) {
        const int32_t type = pool.at(pick() % pool.size());
        addPiece(player, type);
        ExBagItem& item = *reply.add_rewardlist()->add_item();
        item.set_id(type);
        item.set_count(1);
    }
    ctx.reply(reply);
    pushes::equipment(ctx);
    // The reply carries the gold; another resource spent is told apart.
    if (price > 0 && cost != Resource::Gold) {
        pushes::resources(ctx);
    }
}

/// The experience of the level row's column for the quality ("lvUpExp%d", "worthExp%d").
int64_t levelColumn(const Tables& tables, const char* format, int32_t level, int32_t q)
{
    return Tables::integer(tables.row("equipLevelup", level), fmt::format(fmt::runtime(format), q));
}

void answerUp(Context& ctx, const DceEquipUp& req, int32_t ret, int32_t exp = 0)
{
    DseEquipUp reply;
    reply.set_equipid(req.equipid());
    reply.mutable_equiplist()->CopyFrom(req.equiplist());
    reply.mutable_itemlist()->CopyFrom(req.itemlist());
    reply.set_type(0);
    reply.set_exp(exp);
    reply.set_ret(ret);
    ctx.reply(reply);
}

/// Every piece named once, held and not worn; 0 when they are, else the refusal.
int32_t checkMaterials(Player& player, const google::protobuf::RepeatedField<int32_t>& ids, int32_t except)
{
    std::set<int32_t> seen;
    for (int32_t id : ids) {
        const Equipment* e = piece(player, id);
        if (e == nullptr || id == except || !seen.insert(id).second) {
            return Refusal::NoSuchPiece;
        }
        if (e->worn) {
            return Refusal::PieceWorn;
        }
    }
    return 0;
}

void removePieces(Player& player, const google::protobuf::RepeatedField<int32_t>& ids)
{
    const std::set<int32_t> gone(ids.begin(), ids.end());
    std::erase_if(player.equipment, [&](const Equipment& e) { return gone.count(e.id) > 0; });
}

int32_t heldItem(const Player& player, int32_t id)
{
    for (const BagItem& item : player.bag) {
        if (item.id == id) {
            return item.count;
        }
    }
    return 0;
}

void takeItem(Player& player, int32_t id, int32_t count)
{
    for (BagItem& item : player.bag) {
        if (item.id == id) {
            item.count -= count;
        }
    }
    std::erase_if(player.bag, [](const BagItem& i) { return i.count <= 0; });
}

void levelUp(Context& ctx, const DceEquipUp& req)
{
    Player& player = ctx.player();
    const Tables& tables = ctx.tables();
    Equipment* target = piece(player, req.equipid());
    if (target == nullptr) {
        answerUp(ctx, req, Refusal::NoSuchPiece);
        return;
    }
    if (req.equiplist_size() == 0 && req.itemlist_size() == 0) {
        answerUp(ctx, req, Refusal::Nothing);
        return;
    }
    if (const int32_t refused = checkMaterials(player, req.equiplist(), target->id); refused != 0) {
        answerUp(ctx, req, refused);
        return;
    }
    // Each entry of the item list is one unit of an experience item (one whose row gives "para3").
    std::map<int32_t, int32_t> units;
    for (int32_t id : req.itemlist()) {
        ++units[id];
    }
    for (const auto& [id, count] : units) {
        if (Tables::integer(tables.row("items", id), "para3") <= 0 || heldItem(player, id) < count) {
            answerUp(ctx, req, Refusal::NoSuchItem);
            return;
        }
    }
    const int32_t q = quality(tables, *target);
    const auto canRise = [&](int32_t level) {
        return level < player.level && tables.row("equipLevelup", level + 1) != nullptr &&
               levelColumn(tables, "lvUpExp{}", level, q) > 0;
    };
    if (!canRise(target->level)) {
        answerUp(ctx, req, Refusal::MaxLevel);
        return;
    }

    int64_t gained = 0;
    for (int32_t id : req.equiplist()) {
        const Equipment& m = *piece(player, id);
        gained += levelColumn(tables, "worthExp{}", m.level, quality(tables, m));
    }
    for (const auto& [id, count] : units) {
        gained += Tables::integer(tables.row("items", id), "para3") * count;
        takeItem(player, id, count);
    }
    const int32_t id = target->id;
    removePieces(player, req.equiplist());
    target = piece(player, id);
    int64_t exp = target->exp + gained;
    while (canRise(target->level) && exp >= levelColumn(tables, "lvUpExp{}", target->level, q)) {
        exp -= levelColumn(tables, "lvUpExp{}", target->level, q);
        ++target->level;
    }
    // At the last level the piece keeps what it has up to that level's need.
    if (!canRise(target->level)) {
        exp = std::min<int64_t>(exp, std::max<int64_t>(levelColumn(tables, "lvUpExp{}", target->level, q), 0));
    }
    target->exp = static_cast<int32_t>(exp);
    answerUp(ctx, req, 0, target->exp);
    pushes::equipment(ctx);
    if (!units.empty()) {
        pushes::bag(ctx);
    }
}

void sell(Context& ctx, const DceEquipUp& req)
{
    Player& player = ctx.player();
    if (req.equiplist_size() == 0) {
        answerUp(ctx, req, Refusal::Nothing);
        return;
    }
    if (const int32_t refused = checkMaterials(player, req.equiplist(), 0); refused != 0) {
        answerUp(ctx, req, refused);
        return;
    }
    int64_t silver = 0;
    for (int32_t id : req.equiplist()) {
        const Equipment& e = *piece(player, id);
        silver += Tables::integer(ctx.tables().row("equipLevelup", e.level),
                                  fmt::format("worthSil{}", quality(ctx.tables(), e)));
    }
    removePieces(player, req.equiplist());
    player.resource(Resource::Silver) += silver;
    answerUp(ctx, req, 0);
    pushes::resources(ctx);
}

void wear(Context& ctx, const DceEquipWear& req)
{
    Player& player = ctx.player();
    const Tables& tables = ctx.tables();
    DseEquipWear reply;
    reply.set_type(req.type());
    reply.set_soldier(req.soldier());
    const auto refuse = [&](int32_t code) {
        reply.clear_equipid();
        reply.clear_equiptype();
        for (int slot = 0; slot < kSlots; ++slot) {
            reply.add_equipid(0);
            reply.add_equiptype(0);
        }
        reply.set_ret(code);
        ctx.reply(reply);
    };
    if (req.soldier() < 1 || req.soldier() > kSoldierTypes || req.equipid_size() != kSlots) {
        refuse(Refusal::BadSoldier);
        return;
    }
    // Every named piece fits its slot, or nothing changes.
    for (int slot = 0; slot < kSlots; ++slot) {
        const int32_t id = req.equipid(slot);
        if (id == 0) {
            continue;
        }
        const Equipment* e = piece(player, id);
        if (e == nullptr) {
            refuse(Refusal::NoSuchPiece);
            return;
        }
        const TableRow* row = equipmentRow(tables, e->type);
        if (column(row, "soldier") != req.soldier() || column(row, "type") != slot + 1) {
            refuse(Refusal::WrongSlot);
            return;
        }
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        const int32_t id = req.equipid(slot);
        reply.add_equipid(id);
        reply.add_equiptype(id != 0 ? slot + 1 : 0);
        if (id == 0) {
            continue;
        }
        // The piece that held the slot comes off.
        for (Equipment& e : player.equipment) {
            const TableRow* row = equipmentRow(tables, e.type);
            if (e.worn && column(row, "soldier") == req.soldier() && column(row, "type") == slot + 1) {
                e.worn = false;
            }
        }
        piece(player, id)->worn = true;
    }
    reply.set_ret(0);
    ctx.reply(reply);
    // The client takes the worn flags, and with them the bonuses, from the list.
    pushes::equipment(ctx);
}

} // namespace

RV_SANDBOX_RULES(equipment)
{
    rules.replyType<DceEquipGain, DseEquipGain>();
    rules.replyType<DceEquipUp, DseEquipUp>();
    rules.replyType<DceEquipWear, DseEquipWear>();
    rules.on<DceEquipGain>(EquipGainOp::State, [](Context& ctx, const DceEquipGain& req) {
        ctx.reply(stateReply(ctx, ctx.player(), req.type()));
    });
    rules.on<DceEquipGain>(EquipGainOp::Buy, buyOffer);
    rules.on<DceEquipGain>(EquipGainOp::Draw, draw);
    rules.on<DceEquipUp>([](Context& ctx, const DceEquipUp& req) {
        if (req.equipid() == EquipUpOp::Sell) {
            sell(ctx, req);
        } else {
            levelUp(ctx, req);
        }
    });
    rules.on<DceEquipWear>(EquipWearOp::Wear, wear);
}

} // namespace sandbox
