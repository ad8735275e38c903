// Events: the ranked events with their rankings and history, the operation events of the "operation" table, the
// weekly sign-in, the three-day goals of the "threedays" table, the cumulative recharge boxes of the "cumulative"
// table and the leaderboards. The rankings list the player among a few scripted neighbours.
#include "sandbox/Rules.h"
#include "sandbox/rules/Alliances.h"

#include "DceActivityRank.pb.h"
#include "DceActivityThreeDays.pb.h"
#include "DceCharge.pb.h"
#include "DceOperation.pb.h"

#include "DceSimpleRank.pb.h"
#include "DceWeekSign.pb.h"
#include "DseActivityRank.pb.h"
#include "DseActivityThreeDays.pb.h"
#include "DseCharge.pb.h"
#include "DseInit.pb.h"
#include "DseOperation.pb.h"
#include "DseSimpleRank.pb.h"
#include "DseWeekSign.pb.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace sandbox {
namespace {

constexpr int64_t kDay = 86400;
constexpr int kThreeDayGoals = 7;
/// The refusals of the event rules.
constexpr int32_t kAlreadyClaimed = 3;
constexpr int32_t kNotFinished = 4;
constexpr int32_t kUnknownGoal = 5;
/// The three-day reply's result of a granted claim.
constexpr int32_t kClaimGranted = 1;
/// The first sign-in loop, a row of the "dailycheck" table; a finished loop moves on to the next row, and after
/// the last row back to the first.
constexpr int32_t kSignInLoop = 620001;
constexpr int32_t kDaysPerLoop = 7;

enum : int32_t { kEventList = 1, kEventDetail = 2, kEventHistory = 3 };

/// A scripted neighbour of the rankings: its score on the ranked events and the power board, and its own figures on
/// the kills, building and level boards.
struct Neighbour {
    const char* uid;
    const char* name;
    const char* alliance;
    int32_t score;
    int32_t kills;
    int32_t keepLevel;
    int32_t level;
};

constexpr std::array<Neighbour, 3> kNeighbours = {{{"900000011", "Brannoc", "OAK", 5400, 1250, 12, 18},
                                                   {"900000012", "Wrenna", "FEN", 3100, 640, 9, 14},
                                                   {"900000013", "Tolliver", "", 900, 75, 4, 6}}};

/// The player boards of the leaderboard (1053), by their type.
enum class Board : int32_t { Power = 2, Kills = 3, Building = 4, Level = 5, Stages = 6 };

/// A ranked event of the sandbox: id, name key, panel kind, and its times relative to now.
struct RankedEvent {
    int32_t id;
    int32_t nameKey;
    int32_t panel;
    int64_t startsIn;
    int64_t lastsFor;
};

constexpr std::array<RankedEvent, 2> kRankedEvents = {
    {{700001, 700001, 1, -30 * 3600, 3 * kDay}, {700002, 700002, 2, kDay, 2 * kDay}}};

nlohmann::json& state(Player& player)
{
    nlohmann::json& events = player.features["events"];
    if (!events.is_object()) {
        events = nlohmann::json::object();
    }
    return events;
}

int32_t playerScore(const Player& player)
{
    return player.level * 100 + player.exp;
}

/// The challenge board's score: the stage line reached in the upper 16 bits, its stages passed in the lower.
int32_t stageScore(const Player& player)
{
    constexpr int kStageBits = 16;
    int32_t line = 1;
    int32_t passed = 0;
    const auto found = player.features.find("challenge");
    if (found != player.features.end() && found->second.is_object()) {
        line = found->second.value("bigstage", 1);
        passed = found->second.value("smallstage", 0);
    }
    return static_cast<int32_t>((static_cast<uint32_t>(line) << kStageBits) |
                                (static_cast<uint32_t>(passed) & 0xFFFFU));
}

void fillRanking(google::protobuf::RepeatedPtrField<ExRankData>& rows, const Player& player, int32_t ownScore,
                 Board board = Board::Power)
{
    struct Row {
        std::string uid;
        std::string name;
        std::string alliance;
        int32_t score;
    };
    std::vector<Row> all;
    for (const Neighbour& n : kNeighbours) {
        // On the challenge board a neighbour's score reads as line 1 with a stage count of its own.
        constexpr int32_t kStagesPerThousand = 1000;
        int32_t score = n.score;
        switch (board) {
        case Board::Stages:
            score = (1 << 16) | (n.score / kStagesPerThousand);
            break;
        case Board::Kills:
            score = n.kills;
            break;
        case Board::Building:
            score = n.keepLevel;
            break;
        case Board::Level:
            score = n.level;
            break;
        case Board::Power:
            break;
        }
        all.push_back({n.uid, n.name, n.alliance, score});
    }
    all.push_back({player.uid, player.name, "", ownScore});
    std::stable_sort(all.begin(), all.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
    int32_t rank = 0;
    for (const Row& row : all) {
        ExRankData& data = *rows.Add();
        data.set_id(std::stoll(row.uid));
        data.set_score(row.score);
        data.set_rank(++rank);
        data.mutable_user()->set_userid(row.uid);
        data.mutable_user()->set_nickname(row.name);
        if (!row.alliance.empty()) {
            data.mutable_aln()->set_abbrname(row.alliance);
            data.mutable_aln()->set_name(row.alliance);
        }
    }
}

/// One stage of a ranked event: its name key, icon and share of the event's time.
struct EventStage {
    int32_t nameKey;
    const char* icon;
};

constexpr std::array<EventStage, 3> kStages = {
    {{700011, "huodong_icon_jianzao"}, {700012, "huodong_icon_xunlian"}, {700013, "huodong_icon_caiji"}}};

/// The score tiers of a stage, and the rank bands' last ranks with the gold each band pays.
constexpr std::array<int32_t, 3> kTierScores = {500, 2000, 8000};
constexpr std::array<int32_t, 2> kBandRanks = {1, 3};

void fillRewards(ExActivity& activity)
{
    for (size_t i = 0; i < kTierScores.size(); ++i) {
        activity.add_rewardstgscore(kTierScores[i]);
        ExBagItem& item = *activity.add_rewardstg()->add_item();
        item.set_id(200001);
        item.set_count(static_cast<int32_t>(i + 1));
    }
    for (int32_t band : kBandRanks) {
        activity.add_rewardlstrank(band);
        ExReward& reward = *activity.add_rewardlst();
        for (int r = 0; r < kResourceCount; ++r) {
            reward.add_res(r == static_cast<int>(Resource::Gold) ? 1000 / band : 0);
        }
        ExBagItem& item = *reward.add_item();
        item.set_id(200001);
        item.set_count(4 - band);
    }
}

void fillRanks(ExActivity& activity, const Player& player, int32_t ownScore)
{
    fillRanking(*activity.mutable_ranklst(), player, ownScore);
    for (const ExRankData& row : activity.ranklst()) {
        if (row.user().userid() == player.uid) {
            activity.set_rank(row.rank());
        }
    }
}

void fillEvent(ExActivity& activity, const RankedEvent& event, const Player& player, int64_t now)
{
    const int64_t start = now + event.startsIn;
    activity.set_id(event.id);
    activity.set_name(event.nameKey);
    activity.set_typepanel(event.panel);
    activity.set_typescore(event.panel);
    activity.set_starttime(static_cast<int32_t>(start));
    activity.set_endtime(static_cast<int32_t>(start + event.lastsFor));
    activity.set_score(playerScore(player));
    activity.set_opennum(1);
    activity.set_icon("huodong_icon_jianzao");
    activity.set_pic(event.panel == 1 ? "huodong_bg_01" : "huodong_bg_02");
    fillRewards(activity);
    fillRanks(activity, player, playerScore(player));
    // The event runs in stages of equal length; a stage that has ended keeps its final ranking, one to come has none.
    const int64_t length = event.lastsFor / static_cast<int64_t>(kStages.size());
    for (size_t i = 0; i < kStages.size(); ++i) {
        ExActivity& stage = *activity.add_listact();
        const int64_t stageStart = start + static_cast<int64_t>(i) * length;
        stage.set_id(event.id * 10 + static_cast<int32_t>(i) + 1);
        stage.set_name(kStages[i].nameKey);
        stage.set_typepanel(event.panel);
        stage.set_typescore(event.panel);
        stage.set_starttime(static_cast<int32_t>(stageStart));
        stage.set_endtime(static_cast<int32_t>(stageStart + length));
        stage.set_icon(kStages[i].icon);
        fillRewards(stage);
        if (stageStart <= now) {
            const int32_t score = stageStart + length <= now ? playerScore(player) / 2 : playerScore(player);
            stage.set_score(score);
            fillRanks(stage, player, score);
        }
    }
}

/// Days since the player registered, counted from 1.
int64_t dayOfPlayer(const Player& player, int64_t now)
{
    return (now - player.registTime) / kDay + 1;
}

/// The goal ids whose rewards the player has claimed.
std::vector<int32_t> claimedGoals(const Player& player)
{
    std::vector<int32_t> claimed;
    const auto events = player.features.find("events");
    if (events == player.features.end() || !events->second.is_object()) {
        return claimed;
    }
    const auto received = events->second.find("threeDaysReceived");
    if (received != events->second.end() && received->is_array()) {
        for (const nlohmann::json& id : *received) {
            if (id.is_number_integer()) {
                claimed.push_back(id.get<int32_t>());
            }
        }
    }
    return claimed;
}

/// The goals as the player stands, for the claim reply and the login snapshot alike.
void fillGoals(google::protobuf::RepeatedPtrField<ExThreeDays>& goals, ServerAccess& ctx, const Player& player)
{
    const std::vector<const TableRow*> rows = ctx.tables().rows("threedays");
    if (static_cast<int>(rows.size()) < kThreeDayGoals) {
        return;
    }
    const std::vector<int32_t> claimed = claimedGoals(player);
    // Once every goal is claimed the event is over: no goal goes out, and the client closes it.
    if (static_cast<int>(claimed.size()) >= kThreeDayGoals) {
        return;
    }
    const int64_t day = dayOfPlayer(player, ctx.now());
    for (int i = 0; i < kThreeDayGoals; ++i) {
        const TableRow* row = rows.at(static_cast<size_t>(i));
        const auto id = static_cast<int32_t>(Tables::integer(row, "id"));
        ExThreeDays& goal = *goals.Add();
        goal.set_id(id);
        goal.set_endtm(static_cast<int32_t>(player.registTime + 3 * kDay));
        const bool finished = Tables::integer(row, "day") <= day;
        goal.set_finished(finished);
        goal.set_progress(finished ? 1 : 0);
        goal.set_aim(1);
        goal.set_receive(std::find(claimed.begin(), claimed.end(), id) != claimed.end());
    }
}

/// The items of a goal's row: "reward_item"/"reward_count", and for the final goal's chest also the second and
/// third pair.
std::vector<std::pair<int32_t, int32_t>> goalItems(const TableRow* row)
{
    std::vector<std::pair<int32_t, int32_t>> items;
    for (const char* suffix : {"", "2", "3"}) {
        const auto itemId = static_cast<int32_t>(Tables::integer(row, std::string("reward_item") + suffix));
        const auto count = static_cast<int32_t>(Tables::integer(row, std::string("reward_count") + suffix));
        if (itemId > 0 && count > 0) {
            items.emplace_back(itemId, count);
        }
    }
    return items;
}

/// What the final goal's chest holds, as the event shows it before the claim: each item with its amount.
void fillFinalReward(ExReward& reward, ServerAccess& ctx)
{
    const std::vector<const TableRow*> rows = ctx.tables().rows("threedays");
    if (rows.empty()) {
        return;
    }
    for (const auto& [itemId, count] : goalItems(rows.front())) {
        ExBagItem& item = *reward.add_item();
        item.set_id(itemId);
        item.set_count(count);
    }
    const int64_t wood = Tables::integer(rows.front(), "reward_wood");
    for (int r = 0; r < kResourceCount; ++r) {
        reward.add_res(r == static_cast<int>(Resource::Wood) ? wood : 0);
    }
}

/// The goal's reward from its row: its items (the new totals go out) and "reward_wood".
void payGoal(const TableRow* row, Player& player, ExReward& reward)
{
    for (const auto& [itemId, count] : goalItems(row)) {
        auto held =
            std::find_if(player.bag.begin(), player.bag.end(), [itemId](const BagItem& b) { return b.id == itemId; });
        if (held == player.bag.end()) {
            player.bag.push_back({itemId, 0});
            held = player.bag.end() - 1;
        }
        held->count += count;
        ExBagItem& item = *reward.add_item();
        item.set_id(itemId);
        item.set_count(held->count);
    }
    const int64_t wood = Tables::integer(row, "reward_wood");
    for (int r = 0; r < kResourceCount; ++r) {
        reward.add_res(r == static_cast<int>(Resource::Wood) ? wood : 0);
    }
    player.resource(Resource::Wood) += wood;
}

/// The reward of a sign-in day: entry day - 1 of the loop row's "item" and "num" lists, separated by "|".
void payDay(const TableRow* row, int32_t day, Player& player, ExReward& reward)
{
    const auto entry = [&](const char* column) -> int32_t {
        if (row == nullptr || row->count(column) == 0) {
            return 0;
        }
        const std::string& list = row->at(column);
        size_t start = 0;
        for (int32_t i = 1; i < day; ++i) {
            start = list.find('|', start);
            if (start == std::string::npos) {
                return 0;
            }
            ++start;
        }
        return static_cast<int32_t>(std::atoi(list.c_str() + start));
    };
    const int32_t itemId = entry("item");
    const int32_t count = entry("num");
    if (itemId <= 0 || count <= 0) {
        return;
    }
    auto held =
        std::find_if(player.bag.begin(), player.bag.end(), [itemId](const BagItem& b) { return b.id == itemId; });
    if (held == player.bag.end()) {
        player.bag.push_back({itemId, 0});
        held = player.bag.end() - 1;
    }
    held->count += count;
    ExBagItem& item = *reward.add_item();
    item.set_id(itemId);
    item.set_count(held->count);
}

DseCharge chargeState(ServerAccess& ctx, Player& player)
{
    DseCharge reply;
    reply.set_type(0);
    const auto points = state(player).value("rechargePoints", int64_t{0});
    reply.set_point(static_cast<int32_t>(points));
    for (const TableRow* row : ctx.tables().rows("cumulative")) {
        reply.add_statelist(Tables::integer(row, "point") <= points ? 1 : 0);
    }
    return reply;
}

} // namespace

RV_SANDBOX_RULES(events)
{
    rules.replyType<DceActivityRank, DseActivityRank>();
    rules.replyType<DceActivityThreeDays, DseActivityThreeDays>();
    rules.replyType<DceOperation, DseOperation>();
    rules.replyType<DceWeekSign, DseWeekSign>();
    rules.replyType<DceSimpleRank, DseSimpleRank>();

    // The goals at login carry what was claimed, so that a new session offers no claimed goal again.
    rules.snapshotFrom([](ServerAccess& ctx, const Player& player, DseInit& s) {
        fillGoals(*s.mutable_threedays(), ctx, player);
        if (s.threedays_size() > 0) {
            fillFinalReward(*s.mutable_threedaysrd(), ctx);
        }
    });

    rules.on<DceActivityRank>([](Context& ctx, const DceActivityRank& req) {
        DseActivityRank reply;
        reply.set_type(req.type());
        *reply.mutable_back() = req;
        const int64_t now = ctx.now();
        for (const RankedEvent& event : kRankedEvents) {
            if (req.type() == kEventList || (req.type() == kEventDetail && req.id() == event.id)) {
                fillEvent(*reply.add_activity(), event, ctx.player(), now);
            }
        }
        if (req.type() == kEventHistory) {
            ExActHistory& history = *reply.mutable_acthistory();
            history.set_id(req.id());
            ExActHistoryOne& run = *history.add_lst();
            run.set_version(1);
            run.set_rewardtime(static_cast<int32_t>(now - 7 * kDay));
            fillRanking(*run.mutable_ranklst(), ctx.player(), playerScore(ctx.player()) / 2);
        }
        ctx.reply(reply);
    });

    rules.on<DceOperation>([](Context& ctx, const DceOperation&) {
        DseOperation reply;
        const int64_t now = ctx.now();
        for (const TableRow* row : ctx.tables().rows("operation")) {
            ExOperItem& item = *reply.add_itemlist();
            item.set_type(static_cast<int32_t>(Tables::integer(row, "type")));
            item.set_name(static_cast<int32_t>(Tables::integer(row, "name")));
            item.set_desc(static_cast<int32_t>(Tables::integer(row, "desc")));
            item.set_starttime(static_cast<int32_t>(now - kDay));
            item.set_endtime(static_cast<int32_t>(now + Tables::integer(row, "seconds", 7 * kDay)));
            item.set_sign(row->count("sign") ? row->at("sign") : "-1");
            item.set_weight(static_cast<int32_t>(Tables::integer(row, "weight")));
            item.set_alternate(static_cast<int32_t>(Tables::integer(row, "alternate")));
            item.set_isvisual(static_cast<int32_t>(Tables::integer(row, "visual")));
            item.set_icon(row->count("icon") ? row->at("icon") : "");
            item.set_picture(row->count("picture") ? row->at("picture") : "");
        }
        ctx.reply(reply);
    });

    rules.on<DceWeekSign>([](Context& ctx, const DceWeekSign& req) {
        nlohmann::json& sign = state(ctx.player())["weekSign"];
        if (!sign.is_object()) {
            sign = nlohmann::json::object();
        }
        const int64_t today = ctx.now() / kDay;
        int32_t loop = sign.value("loop", kSignInLoop);
        if (ctx.tables().row("dailycheck", loop) == nullptr) {
            loop = kSignInLoop;
        }
        DseWeekSign reply;
        reply.set_type(req.type());
        constexpr int32_t kClaim = 1;
        if (req.type() == kClaim) {
            if (sign.value("lastDay", int64_t{-1}) == today) {
                reply.set_ret(kAlreadyClaimed);
            } else {
                const int32_t day = sign.value("days", 0) + 1;
                payDay(ctx.tables().row("dailycheck", loop), day, ctx.player(), *reply.mutable_reard());
                sign["lastDay"] = today;
                sign["lastTime"] = ctx.now();
                if (day >= kDaysPerLoop) {
                    // A finished loop reads as no day claimed of the loop that follows.
                    sign["days"] = 0;
                    loop = ctx.tables().row("dailycheck", loop + 1) != nullptr ? loop + 1 : kSignInLoop;
                } else {
                    sign["days"] = day;
                }
                sign["loop"] = loop;
                reply.set_ret(0);
                ctx.changed();
            }
        } else {
            reply.set_ret(0);
        }
        reply.set_days(sign.value("days", 0));
        reply.set_lasttime(static_cast<int32_t>(sign.value("lastTime", int64_t{0})));
        reply.set_loopid(loop);
        ctx.reply(reply);
    });

    rules.on<DceActivityThreeDays>([](Context& ctx, const DceActivityThreeDays& req) {
        Player& player = ctx.player();
        DseActivityThreeDays reply;
        reply.set_id(req.id());
        const TableRow* row = ctx.tables().row("threedays", req.id());
        nlohmann::json& received = state(player)["threeDaysReceived"];
        if (!received.is_array()) {
            received = nlohmann::json::array();
        }
        if (row == nullptr) {
            reply.set_ret(kUnknownGoal);
        } else if (std::find(received.begin(), received.end(), req.id()) != received.end()) {
            reply.set_ret(kAlreadyClaimed);
        } else if (Tables::integer(row, "day") > dayOfPlayer(player, ctx.now())) {
            reply.set_ret(kNotFinished);
        } else {
            received.push_back(req.id());
            payGoal(row, player, *reply.mutable_reward());
            reply.set_ret(kClaimGranted);
            ctx.changed();
        }
        fillGoals(*reply.mutable_threedays(), ctx, player);
        if (reply.threedays_size() > 0) {
            fillFinalReward(*reply.mutable_threedaysrd(), ctx);
        }
        ctx.reply(reply);
    });

    rules.on<DceSimpleRank>([](Context& ctx, const DceSimpleRank& req) {
        DseSimpleRank reply;
        reply.set_type(req.type());
        constexpr int32_t kAllianceBoards = 2;
        const Player& player = ctx.player();
        if (req.type() < kAllianceBoards) {
            alliances::fillAllianceBoard(ctx, ctx.uid(), req.type(), reply);
        } else {
            // Each board ranks the lord by what it names: the power the HUD and the profile show, the kills (the
            // sandbox fights no battles that count any), the keep's level, the lord's level, or the stages passed.
            const Board board =
                req.type() > static_cast<int32_t>(Board::Stages) ? Board::Power : static_cast<Board>(req.type());
            int32_t ownScore = 0;
            switch (board) {
            case Board::Power:
                ownScore = alliances::powerOf(ctx, player);
                break;
            case Board::Kills:
                ownScore = 0;
                break;
            case Board::Building:
                ownScore = alliances::mainBuildingLevel(player);
                break;
            case Board::Level:
                ownScore = player.level;
                break;
            case Board::Stages:
                ownScore = stageScore(player);
                break;
            }
            fillRanking(*reply.mutable_rank(), player, ownScore, board);
            for (const ExRankData& row : reply.rank()) {
                if (row.user().userid() == player.uid) {
                    reply.set_selfrank(row.rank());
                }
            }
        }
        ctx.reply(reply);
    });

    rules.replyType<DceCharge, DseCharge>();
    rules.on<DceCharge>([](Context& ctx, const DceCharge&) { ctx.reply(chargeState(ctx, ctx.player())); });
}

} // namespace sandbox
