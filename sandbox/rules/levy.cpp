// The troop levy: one levy spends the cost items of its mode (constant set "forming": k3 the item, k1 the two
// modes' costs separated by ";", k4 the keep level of the second mode) and stops three reels on symbols of the
// mode's "slots" rows. Each soldier symbol enlists its "num", "num_2" or "num_3" soldiers as it stands on one, two
// or three reels; three crowns pay the items and soldiers of the crown's "rewardShow". The bag and the army are
// pushed before the reply, so that the client holds the new counts when it shows the draw.
#include "sandbox/Rules.h"
#include "sandbox/rules/PlayerPushes.h"

#include "DceConscrip.pb.h"
#include "DseArmyList.pb.h"
#include "DseBagItemLst.pb.h"
#include "DseConscrip.pb.h"
#include "RequestOperations.h"
#include "ServerOperations.h"

#include <algorithm>
#include <array>
#include <string>

namespace sandbox {
namespace {

constexpr int kNotEnoughItems = 4101;
constexpr int kKeepTooLow = 4105;
/// The mode has no reel symbols in the tables.
constexpr int kNoSymbols = 2221;
constexpr int kMainBuilding = 400000;
constexpr int kReels = 3;
constexpr int kCrown = 1;
constexpr int kSoldierSymbol = 2;
constexpr int kRewardItems = 1;
constexpr int kRewardSoldiers = 2;

int32_t costOf(const Constants& constants, int32_t mode)
{
    const std::string costs = constants.value("forming", 1);
    const auto separator = costs.find(';');
    const std::string cost = mode == ConscripOp::SecondLevy && separator != std::string::npos
                                 ? costs.substr(separator + 1)
                                 : costs.substr(0, separator);
    try {
        return std::stoi(cost);
    } catch (const std::exception&) {
        return 1;
    }
}

int32_t mainLevel(const Player& player)
{
    for (const Building& building : player.buildings) {
        if (building.type == kMainBuilding) {
            return building.level;
        }
    }
    return 1;
}

BagItem* bagItem(Player& player, int32_t id)
{
    for (BagItem& item : player.bag) {
        if (item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

uint64_t mix(uint64_t value)
{
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30U)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27U)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31U);
}

/// The "slots" rows of a mode, in table order.
std::vector<const TableRow*> symbolsOf(const Tables& tables, int32_t mode)
{
    std::vector<const TableRow*> symbols;
    for (const TableRow* row : tables.rows("slots")) {
        if (Tables::integer(row, "type") == mode) {
            symbols.push_back(row);
        }
    }
    return symbols;
}

std::string textOf(const TableRow* row, std::string_view key)
{
    const auto found = row->find(key);
    return found == row->end() ? std::string() : found->second;
}

int32_t numberIn(const std::string& text)
{
    try {
        return static_cast<int32_t>(std::stol(text));
    } catch (const std::exception&) {
        return 0;
    }
}

void enlist(Player& player, int32_t kind, int32_t count, ExReward& reward)
{
    if (kind == 0 || count <= 0) {
        return;
    }
    auto troop = std::find_if(player.troops.begin(), player.troops.end(), [&](const Troop& t) { return t.id == kind; });
    if (troop == player.troops.end()) {
        player.troops.push_back({.id = kind, .level = 1});
        troop = player.troops.end() - 1;
    }
    troop->free += count;
    ExOptArmy& army = *reward.add_army();
    army.set_id(kind);
    army.set_count(count);
}

void give(Player& player, int32_t item, int32_t count, ExReward& reward)
{
    auto held = std::find_if(player.bag.begin(), player.bag.end(), [&](const BagItem& b) { return b.id == item; });
    if (held == player.bag.end()) {
        player.bag.push_back({item, count});
    } else {
        held->count += count;
    }
    ExBagItem& entry = *reward.add_item();
    entry.set_id(item);
    entry.set_count(count);
}

/// Three crowns: one of each item and a hundred soldiers of each kind that the crown's preview lists, ten times
/// as many in the second mode.
void payCrowns(Player& player, const TableRow* crown, int32_t mode, ExReward& reward)
{
    constexpr int32_t kCrownSoldiers = 100;
    constexpr int32_t kSecondModeFactor = 10;
    const int32_t factor = mode == ConscripOp::SecondLevy ? kSecondModeFactor : 1;
    const std::string shown = textOf(crown, "rewardShow");
    size_t start = 0;
    while (start <= shown.size()) {
        const size_t end = std::min(shown.find('|', start), shown.size());
        const std::string entry = shown.substr(start, end - start);
        const size_t split = entry.find(';');
        if (split != std::string::npos) {
            const int32_t type = numberIn(entry.substr(0, split));
            const int32_t id = numberIn(entry.substr(split + 1));
            if (type == kRewardItems) {
                give(player, id, factor, reward);
            } else if (type == kRewardSoldiers) {
                enlist(player, id, kCrownSoldiers * factor, reward);
            }
        }
        start = end + 1;
    }
}

void refuse(Context& ctx, int32_t mode, int code)
{
    DseConscrip reply;
    reply.set_index(mode);
    reply.set_ret(code);
    ctx.reply(reply);
}

} // namespace

RV_SANDBOX_RULES(levy)
{
    rules.replyType<DceConscrip, DseConscrip>();
    rules.on<DceConscrip>([](Context& ctx, const DceConscrip& req) {
        Player& player = ctx.player();
        const int32_t mode = req.index() == ConscripOp::SecondLevy ? ConscripOp::SecondLevy : ConscripOp::FirstLevy;
        if (mode == ConscripOp::SecondLevy && mainLevel(player) < ctx.constants().number("forming", 4)) {
            refuse(ctx, mode, kKeepTooLow);
            return;
        }
        const std::vector<const TableRow*> symbols = symbolsOf(ctx.tables(), mode);
        if (symbols.empty()) {
            refuse(ctx, mode, kNoSymbols);
            return;
        }
        const auto costItem = static_cast<int32_t>(ctx.constants().number("forming", 3));
        const int32_t cost = costOf(ctx.constants(), mode);
        BagItem* item = bagItem(player, costItem);
        if (item == nullptr || item->count < cost) {
            refuse(ctx, mode, kNotEnoughItems);
            return;
        }
        item->count -= cost;
        const int32_t left = item->count;
        std::erase_if(player.bag, [](const BagItem& i) { return i.count <= 0; });

        DseConscrip reply;
        reply.set_index(mode);
        reply.set_ret(0);
        std::array<const TableRow*, kReels> stops{};
        // The reels follow the clock and the items left, so that each draw differs and a replay repeats.
        uint64_t seed = static_cast<uint64_t>(ctx.now()) * 1000003U + static_cast<uint64_t>(left);
        for (int reel = 0; reel < kReels; ++reel) {
            seed = mix(seed + static_cast<uint64_t>(reel));
            stops.at(static_cast<size_t>(reel)) = symbols.at(seed % symbols.size());
            reply.add_getlist(static_cast<int32_t>(Tables::integer(stops.at(static_cast<size_t>(reel)), "id")));
        }
        ExReward& reward = *reply.mutable_exreward();
        if (stops[0] == stops[1] && stops[1] == stops[2] && Tables::integer(stops[0], "rewardtype") == kCrown) {
            payCrowns(player, stops[0], mode, reward);
        } else {
            // Each different soldier symbol pays for the number of reels that show it.
            for (size_t i = 0; i < stops.size(); ++i) {
                if (std::find(stops.begin(), stops.begin() + static_cast<long>(i), stops[i]) !=
                        stops.begin() + static_cast<long>(i) ||
                    Tables::integer(stops[i], "rewardtype") != kSoldierSymbol) {
                    continue;
                }
                const auto reels = std::count(stops.begin(), stops.end(), stops[i]);
                const char* key = reels == 3 ? "num_3" : reels == 2 ? "num_2" : "num";
                enlist(player, static_cast<int32_t>(Tables::integer(stops[i], "reward")),
                       static_cast<int32_t>(Tables::integer(stops[i], key)), reward);
            }
        }
        ctx.changed();
        pushes::bag(ctx);
        pushes::troops(ctx);
        ctx.reply(reply);
    });
}

} // namespace sandbox
