// The stage challenges (1040 → 532, the reply carrying the operation's type). A player commits free soldiers to the
// current stage line (type 2), fights its stages one after the other with them (type 3), and leaves (type 4) or
// runs out of time: the soldiers left then march home for a while (state 2), which a speed-up (type 5) cuts short.
// A fight compares the power ("power" of the "soldier" rows) of the soldiers sent with that of the stage's enemy
// ("soldier%d" and "snum%d" of its "stage" row); the player's losses and kills follow the two powers. A won stage
// pays its "rewardShow" (soldier id; count; silver) and its "taskGold", and opens the next stage; the last stage of
// a line opens the next line. The last fight of every stage is kept for its battle report (type 6).
#include "sandbox/Rules.h"
#include "sandbox/rules/PlayerPushes.h"

#include "DceExperiment.pb.h"
#include "DseArmyList.pb.h"
#include "DseExperiment.pb.h"
#include "RequestOperations.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {
namespace {

// Key of this feature's JSON object in player.features; load and save must both use it, since a
// different key would leave a player's stored progress unread.
constexpr const char* kFeature = "challenge";
// The three states are stored with the player and also sent in the reply, so renumbering them
// would change the meaning of saved runs.
constexpr int32_t kIdle = 0;
constexpr int32_t kInside = 1;
constexpr int32_t kReturning = 2;
// Sent as ret when an operation doesn't fit the current state or its soldiers fail the check; the
// reply still carries the state, so the client can resynchronise.
constexpr int32_t kRefused = -2;
constexpr int32_t kNoReport = 1;
constexpr int32_t kVictory = 1;
constexpr int32_t kFirstLine = 1;
/// How long a run of a stage line lasts, and how long the troops take to come home.
constexpr int64_t kRunSeconds = 2 * 60 * 60;
// Added to the current time in seconds, so 600 here sets recoverytime ten minutes ahead.
constexpr int64_t kReturnSeconds = 10 * 60;
// Slots are numbered from 1, so the columns read are soldier1 to soldier5 and snum1 to snum5.
constexpr int kSlots = 5;
/// The share of the soldiers sent that fall in a won fight at equal power, and in a lost one.
constexpr double kWinLossShare = 0.3;
// Applied whole to every defeat, however close, whereas the share for a win shrinks as the
// player's advantage grows.
constexpr double kDefeatLossShare = 0.6;

// A stage line: start and end are ids of "stage" rows, and both belong to the line.
struct Line {
    int32_t id = 0;
    int32_t start = 0;
    int32_t end = 0;
};

/// The challenge state of a player as the feature keeps it.
struct Run {
    int32_t state = kIdle;
    // The line the next run starts on. Coming home doesn't reset it, so a line once opened stays
    // open.
    int32_t bigstage = kFirstLine;
    // Id of the "stage" row to fight next, not a position within the line; 0 once the troops are
    // home.
    int32_t smallstage = 0;
    // The moment the run expires, in the same seconds as ctx.now(); meaningful only in state
    // kInside.
    int64_t lasttime = 0;
    int64_t recoverytime = 0;
    std::map<int32_t, int32_t> army; // soldier id → count committed
    // The position counts from 1 here: winning a line's first stage records 1.
    std::map<int32_t, int32_t> best; // line → best stage position reached
    nlohmann::json reports = nlohmann::json::object();
};

// Reads the stored run field by field. A player without an entry gets the defaults (idle, on the
// first line), and a missing field falls back to its own default, so entries lacking a field still
// load.
Run load(const Player& player)
{
    Run run;
    const auto found = player.features.find(kFeature);
    if (found == player.features.end() || !found->second.is_object()) {
        return run;
    }
    const nlohmann::json& j = found->second;
    run.state = j.value("state", kIdle);
    run.bigstage = j.value("bigstage", kFirstLine);
    run.smallstage = j.value("smallstage", 0);
    run.lasttime = j.value("lasttime", int64_t{0});
    run.recoverytime = j.value("recoverytime", int64_t{0});
    if (j.contains("army") && j["army"].is_object()) {
        for (const auto& [id, count] : j["army"].items()) {
            if (count.is_number_integer()) {
                // JSON object keys are strings, so ids are parsed back from the text that save
                // wrote with std::to_string.
                run.army[std::stoi(id)] = count.get<int32_t>();
            }
        }
    }
    if (j.contains("best") && j["best"].is_object()) {
        for (const auto& [id, value] : j["best"].items()) {
            if (value.is_number_integer()) {
                run.best[std::stoi(id)] = value.get<int32_t>();
            }
        }
    }
    if (j.contains("reports") && j["reports"].is_object()) {
        run.reports = j["reports"];
    }
    return run;
}

// Replaces the whole stored entry. Handlers work on a copy of the run, so changes to it are lost
// unless this is called; changes to the player's troops and resources, by contrast, are made
// directly.
void save(Player& player, const Run& run)
{
    nlohmann::json j;
    j["state"] = run.state;
    j["bigstage"] = run.bigstage;
    j["smallstage"] = run.smallstage;
    j["lasttime"] = run.lasttime;
    j["recoverytime"] = run.recoverytime;
    j["army"] = nlohmann::json::object();
    for (const auto& [id, count] : run.army) {
        j["army"][std::to_string(id)] = count;
    }
    j["best"] = nlohmann::json::object();
    for (const auto& [id, value] : run.best) {
        j["best"][std::to_string(id)] = value;
    }
    j["reports"] = run.reports;
    player.features[kFeature] = j;
}

// Returns nothing if the table has no such line, which is also how fight finds out that there is
// no line after the last one.
std::optional<Line> lineOf(const Tables& tables, int32_t id)
{
    const TableRow* row = tables.row("stageline", id);
    if (row == nullptr) {
        return std::nullopt;
    }
    return Line{id, static_cast<int32_t>(Tables::integer(row, "startStage")),
                static_cast<int32_t>(Tables::integer(row, "endStage"))};
}

// Points into player.troops, so don't hold the result across an addition to that list. Null means
// the player has no entry for the soldier.
Troop* troopOf(Player& player, int32_t id)
{
    auto found = std::find_if(player.troops.begin(), player.troops.end(), [id](const Troop& t) { return t.id == id; });
    return found == player.troops.end() ? nullptr : &*found;
}

// Power per soldier times count. A missing row or a power below 1 counts as 1, so any positive
// count gives a positive power and fight can divide by the player's total.
double powerOf(const Tables& tables, int32_t soldier, int64_t count)
{
    const TableRow* row = tables.row("soldier", soldier);
    const long long power = row ? Tables::integer(row, "power", 1) : 1;
    return static_cast<double>(std::max<long long>(power, 1)) * static_cast<double>(std::max<int64_t>(count, 0));
}

/// The troops left in the run come home.
void bringHome(Player& player, Run& run)
{
    for (const auto& [id, count] : run.army) {
        if (Troop* troop = troopOf(player, id)) {
            troop->free += count;
        } else {
            // The player may have no entry for this soldier any more, so one is created at level 1
            // rather than losing the soldiers.
            player.troops.push_back({.id = id, .level = 1, .free = count});
        }
    }
    // Clearing the army matters as much as adding it to the free troops: a second call would
    // otherwise pay the same soldiers out again. The line, best positions and reports are kept.
    run.army.clear();
    run.state = kIdle;
    run.smallstage = 0;
    run.lasttime = 0;
    run.recoverytime = 0;
}

/// A run whose time has passed ends, and troops whose march home has ended are home.
bool settle(Player& player, Run& run, int64_t now)
{
    bool moved = false;
    // The march is timed from the moment the expiry is noticed, not from lasttime: with lasttime
    // 1000 and a call at 5000, recoverytime becomes 5600. The second check therefore can't succeed
    // in the same call. Handlers that change the run call this first, so that their state checks
    // see the run as it stands now.
    if (run.state == kInside && now >= run.lasttime) {
        run.state = kReturning;
        run.recoverytime = now + kReturnSeconds;
        moved = true;
    }
    if (run.state == kReturning && now >= run.recoverytime) {
        bringHome(player, run);
        moved = true;
    }
    return moved;
}

void fillState(DseExperiment& reply, const Run& run, const Tables& tables)
{
    reply.set_state(run.state);
    reply.set_bigstage(run.bigstage);
    reply.set_smallstage(run.smallstage);
    // Each time is sent only in the state it belongs to and is 0 otherwise, so a stale lasttime
    // from a finished run doesn't reach the client.
    reply.set_lasttime(static_cast<int32_t>(run.state == kInside ? run.lasttime : 0));
    reply.set_recoverytime(static_cast<int32_t>(run.state == kReturning ? run.recoverytime : 0));
    for (const auto& [id, count] : run.army) {
        ExOptArmy& army = *reply.add_bigarmy();
        army.set_id(id);
        army.set_count(count);
    }
    // The best position of the current line only; it drops to 0 on moving to a line where nothing
    // has been won.
    const auto best = run.best.find(run.bigstage);
    reply.set_maxsmallstage(best == run.best.end() ? 0 : best->second);
    (void)tables;
}

DseExperiment replyOf(int32_t type, int32_t ret)
{
    DseExperiment reply;
    reply.set_type(type);
    reply.set_ret(ret);
    return reply;
}

void addLine(google::protobuf::RepeatedPtrField<ExArmyData>& lines, int32_t id, int32_t left, int32_t kills,
             int32_t wounded)
{
    ExArmyData& line = *lines.Add();
    line.set_armyid(id);
    line.set_leftcnt(left);
    line.set_killcnt(kills);
    line.set_woundedcnt(wounded);
}

nlohmann::json linesToJson(const google::protobuf::RepeatedPtrField<ExArmyData>& lines)
{
    nlohmann::json out = nlohmann::json::array();
    for (const ExArmyData& line : lines) {
        // Each line becomes an array of four numbers; linesFromJson reads them by index, so the
        // order must match there.
        out.push_back({line.armyid(), line.leftcnt(), line.killcnt(), line.woundedcnt()});
    }
    return out;
}

void linesFromJson(const nlohmann::json& in, google::protobuf::RepeatedPtrField<ExArmyData>& lines)
{
    if (!in.is_array()) {
        return;
    }
    for (const nlohmann::json& entry : in) {
        // Entries that aren't four elements starting with an integer are skipped, so a damaged one
        // leaves a gap in the report instead of being read out of bounds.
        if (entry.is_array() && entry.size() == 4 && entry[0].is_number_integer()) {
            addLine(lines, entry[0].get<int32_t>(), entry[1].get<int32_t>(), entry[2].get<int32_t>(),
                    entry[3].get<int32_t>());
        }
    }
}

// Rounds down and clamps to the int32 range before the cast, since casting an out-of-range double
// is undefined. 15% of 200 gives 30, but 15% of 3 gives 0, so very small groups can come through
// without loss.
int32_t share(int64_t value, double part)
{
    return static_cast<int32_t>(std::clamp<double>(static_cast<double>(value) * part, 0, INT32_MAX));
}

/// Fights the current stage with the line-up; fills the reply's fight and reward fields and moves the run on.
void fight(Context& ctx, Player& player, Run& run, const std::map<int32_t, int32_t>& sent, DseExperiment& reply)
{
    const Tables& tables = ctx.tables();
    const TableRow* stage = tables.row("stage", run.smallstage);
    double own = 0;
    for (const auto& [id, count] : sent) {
        own += powerOf(tables, id, count);
    }
    std::vector<std::pair<int32_t, int32_t>> enemy;
    double foe = 0;
    for (int slot = 1; stage && slot <= kSlots; ++slot) {
        const auto id = static_cast<int32_t>(Tables::integer(stage, "soldier" + std::to_string(slot)));
        const auto count = static_cast<int32_t>(Tables::integer(stage, "snum" + std::to_string(slot)));
        // Unused slots are left out, so the enemy list holds only real groups and its size can be
        // used as a divisor below.
        if (id != 0 && count > 0) {
            enemy.emplace_back(id, count);
            foe += powerOf(tables, id, count);
        }
    }
    // A tie goes to the player. Example of a win: own 1000 against foe 500 gives ratio 0.5 and a
    // loss share of 0.15, so 200 soldiers lose 30.
    const bool won = own >= foe;
    const double ratio = own > 0 ? std::min(1.0, foe / own) : 1.0;
    const double lossShare = won ? kWinLossShare * ratio : kDefeatLossShare;
    // A win kills every enemy. A defeat kills half the power ratio: own 400 against foe 1000 gives
    // 0.2, so 10 of 50 enemies fall.
    const double killShare = won ? 1.0 : (foe > 0 ? std::min(1.0, own / foe) * 0.5 : 0.0);

    // The player's lines: what each lost falls; the kills are spread by the line's share of the power.
    int64_t enemySoldiers = 0;
    for (const auto& entry : enemy) {
        enemySoldiers += entry.second;
    }
    const int32_t killed = share(enemySoldiers, killShare);
    int32_t lost = 0;
    int32_t killsGiven = 0;
    size_t index = 0;
    for (const auto& [id, count] : sent) {
        const int32_t dead = share(count, lossShare);
        // The last line takes the remainder, so rounding loses no kills: 10 kills over three lines
        // of equal power are given as 3, 3 and 4.
        const int32_t kills = ++index == sent.size() ? std::max(0, killed - killsGiven)
                                                     : share(killed, own > 0 ? powerOf(tables, id, count) / own : 0.0);
        killsGiven += kills;
        lost += dead;
        // The count left is that of the soldiers sent, not of all those in the run. Half of the
        // dead, rounded down, are shown as wounded, but the run loses all of them.
        addLine(*reply.mutable_battlefield(), id, count - dead, kills, dead / 2);
        run.army[id] -= dead;
        // Emptied entries are removed so that a later fight can't name them. The loop walks sent,
        // a separate map, so erasing here is harmless to it.
        if (run.army[id] <= 0) {
            run.army.erase(id);
        }
    }
    // The enemy's lines: the player's fallen are spread over them, the kills taken from them in order.
    int32_t killsLeft = killed;
    int32_t lostLeft = lost;
    for (size_t i = 0; i < enemy.size(); ++i) {
        const auto [id, count] = enemy[i];
        // Groups fall in slot order: 50 kills against groups of 30 and 40 take all 30 of the first
        // and 20 of the second.
        const int32_t down = std::min(count, killsLeft);
        killsLeft -= down;
        // An even split with the remainder on the last group, so the credited kills add up to the
        // player's losses: 10 over three groups gives 3, 3 and 4.
        const int32_t credited = i + 1 == enemy.size() ? lostLeft : lost / static_cast<int32_t>(enemy.size());
        lostLeft -= credited;
        addLine(*reply.mutable_otherfield(), id, count - down, credited, 0);
    }

    const std::optional<Line> line = lineOf(tables, run.bigstage);
    // Stage ids are turned into a position within the line: stage 12 of a line starting at 10 is
    // position 2.
    const int32_t position = line ? run.smallstage - line->start : 0;
    run.reports[std::to_string(run.bigstage) + ":" + std::to_string(position)] = {
        {"own", linesToJson(reply.battlefield())}, {"other", linesToJson(reply.otherfield())}};
    // Recorded before the run moves on, so the reply names the stage just fought, while fillState
    // later reports the one that comes next.
    reply.set_thisbig(run.bigstage);
    reply.set_thissmall(run.smallstage);
    reply.set_result(won ? kVictory : 0);
    // After a defeat the stage stays current, so the player can try it again with the soldiers
    // left while the run lasts.
    if (!won || !stage) {
        return;
    }

    // The rewards: the stage's soldiers and silver, and its gold.
    ExReward& reward = *reply.mutable_reward();
    const std::string shown = [&] {
        const auto found = stage->find("rewardShow");
        return found == stage->end() ? std::string() : found->second;
    }();
    std::vector<long long> fields;
    size_t start = 0;
    // Splits on ';' and keeps the places of empty or unreadable fields as 0, so "7;;300" still has
    // its silver in third place. After the last field, start lies past the end, which stops the
    // loop.
    while (start <= shown.size() && !shown.empty()) {
        const size_t end = std::min(shown.find(';', start), shown.size());
        try {
            fields.push_back(std::stoll(shown.substr(start, end - start)));
        } catch (const std::exception&) {
            fields.push_back(0);
        }
        start = end + 1;
    }
    if (fields.size() >= 2 && fields[0] != 0 && fields[1] > 0) {
        const auto id = static_cast<int32_t>(fields[0]);
        const auto count = static_cast<int32_t>(fields[1]);
        // Reward soldiers join the free troops at home, not the army in the run, so they can't be
        // used in the next fight of this run.
        if (Troop* troop = troopOf(player, id)) {
            troop->free += count;
        } else {
            player.troops.push_back({.id = id, .level = 1, .free = count});
        }
        ExOptArmy& army = *reward.add_army();
        army.set_id(id);
        army.set_count(count);
    }
    // set_res may only address an element that already exists, so one zero per resource is added
    // before silver and gold are filled in.
    for (int slot = 0; slot < kResourceCount; ++slot) {
        reward.add_res(0);
    }
    if (fields.size() >= 3 && fields[2] > 0) {
        player.resource(Resource::Silver) += fields[2];
        reward.set_res(static_cast<int>(Resource::Silver), fields[2]);
    }
    const long long gold = Tables::integer(stage, "taskGold");
    if (gold > 0) {
        player.resource(Resource::Gold) += gold;
        reward.set_res(static_cast<int>(Resource::Gold), gold);
        reply.set_excnt(static_cast<int32_t>(gold));
    }

    // The next stage, or the first of the next line.
    if (line) {
        int32_t& best = run.best[run.bigstage];
        // Every run starts its line from the first stage again, so the maximum keeps an earlier,
        // better result from being overwritten.
        best = std::max(best, position + 1);
        if (run.smallstage < line->end) {
            // Moving on, even into the next line, keeps the army and the deadline: one run can
            // cross several lines. With no next line the run ends and the survivors start the
            // march home.
            ++run.smallstage;
        } else if (const std::optional<Line> next = lineOf(tables, run.bigstage + 1)) {
            run.bigstage = next->id;
            run.smallstage = next->start;
        } else {
            run.state = kReturning;
            run.recoverytime = ctx.now() + kReturnSeconds;
        }
    }
}

} // namespace

RV_SANDBOX_RULES(challenge)
{
    rules.replyType<DceExperiment, DseExperiment>();

    rules.on<DceExperiment>(ExperimentOp::State, [](Context& ctx, const DceExperiment&) {
        Player& player = ctx.player();
        Run run = load(player);
        // Asking for the state is also what completes an expired run or a finished march, so the
        // result must be saved and the troops pushed; otherwise nothing is written.
        if (settle(player, run, ctx.now())) {
            save(player, run);
            pushes::troops(ctx);
        }
        DseExperiment reply = replyOf(ExperimentOp::State, 0);
        fillState(reply, run, ctx.tables());
        ctx.reply(reply);
    });

    rules.on<DceExperiment>(ExperimentOp::EnterStage, [](Context& ctx, const DceExperiment& req) {
        Player& player = ctx.player();
        Run run = load(player);
        settle(player, run, ctx.now());
        std::map<int32_t, int32_t> sent;
        bool valid = run.state == kIdle && req.army_size() > 0;
        for (const ExOptArmy& army : req.army()) {
            Troop* troop = troopOf(player, army.id());
            // Counts are summed per soldier, so repeated entries can't commit the same troops
            // twice: with 100 free, two entries of 60 fail at the second, where 120 is needed.
            sent[army.id()] += army.count();
            if (army.count() <= 0 || troop == nullptr || troop->free < sent[army.id()]) {
                valid = false;
            }
        }
        const std::optional<Line> line = lineOf(ctx.tables(), run.bigstage);
        if (!valid || !line) {
            DseExperiment reply = replyOf(ExperimentOp::EnterStage, kRefused);
            fillState(reply, run, ctx.tables());
            ctx.reply(reply);
            return;
        }
        // Nothing has been taken until here, so a refused request costs no soldiers. The check
        // above also guarantees that troopOf finds each entry.
        for (const auto& [id, count] : sent) {
            troopOf(player, id)->free -= count;
            run.army[id] += count;
        }
        run.state = kInside;
        // A run starts at the first stage of the current line, whatever position an earlier run
        // had reached.
        run.smallstage = line->start;
        run.lasttime = ctx.now() + kRunSeconds;
        save(player, run);
        pushes::troops(ctx);
        DseExperiment reply = replyOf(ExperimentOp::EnterStage, 0);
        fillState(reply, run, ctx.tables());
        ctx.reply(reply);
    });

    rules.on<DceExperiment>(ExperimentOp::Fight, [](Context& ctx, const DceExperiment& req) {
        Player& player = ctx.player();
        Run run = load(player);
        settle(player, run, ctx.now());
        std::map<int32_t, int32_t> sent;
        // An expired run has just been moved to kReturning by settle, so it is refused here.
        bool valid = run.state == kInside && req.army_size() > 0;
        for (const ExOptArmy& army : req.army()) {
            sent[army.id()] += army.count();
            // The limit is what the run still holds after earlier losses, not the player's free
            // troops, which were already reduced on entering.
            const auto held = run.army.find(army.id());
            if (army.count() <= 0 || held == run.army.end() || held->second < sent[army.id()]) {
                valid = false;
            }
        }
        if (!valid) {
            DseExperiment reply = replyOf(ExperimentOp::Fight, kRefused);
            fillState(reply, run, ctx.tables());
            ctx.reply(reply);
            return;
        }
        DseExperiment reply = replyOf(ExperimentOp::Fight, 0);
        // The fight comes first because it changes the run, the player and the reply; the save and
        // fillState after it must see the new stage and army.
        fight(ctx, player, run, sent, reply);
        save(player, run);
        pushes::troops(ctx);
        pushes::resources(ctx);
        fillState(reply, run, ctx.tables());
        ctx.reply(reply);
    });

    rules.on<DceExperiment>(ExperimentOp::Withdraw, [](Context& ctx, const DceExperiment&) {
        Player& player = ctx.player();
        Run run = load(player);
        settle(player, run, ctx.now());
        if (run.state != kInside) {
            DseExperiment reply = replyOf(ExperimentOp::Withdraw, kRefused);
            fillState(reply, run, ctx.tables());
            ctx.reply(reply);
            return;
        }
        // The soldiers stay in the run until the march ends, so the free troops don't change and
        // no troop push is needed.
        run.state = kReturning;
        run.recoverytime = ctx.now() + kReturnSeconds;
        save(player, run);
        DseExperiment reply = replyOf(ExperimentOp::Withdraw, 0);
        fillState(reply, run, ctx.tables());
        ctx.reply(reply);
    });

    rules.on<DceExperiment>(ExperimentOp::SpeedUpWithdrawal, [](Context& ctx, const DceExperiment&) {
        Player& player = ctx.player();
        Run run = load(player);
        settle(player, run, ctx.now());
        // If the march had already ended, settle has brought the troops home and the state is
        // idle, so there is nothing left to shorten.
        if (run.state != kReturning) {
            DseExperiment reply = replyOf(ExperimentOp::SpeedUpWithdrawal, kRefused);
            fillState(reply, run, ctx.tables());
            ctx.reply(reply);
            return;
        }
        // Does at once what settle would do at recoverytime, and leaves the run idle, so a new one
        // can be started straight away.
        bringHome(player, run);
        save(player, run);
        pushes::troops(ctx);
        DseExperiment reply = replyOf(ExperimentOp::SpeedUpWithdrawal, 0);
        fillState(reply, run, ctx.tables());
        ctx.reply(reply);
    });

    rules.on<DceExperiment>(ExperimentOp::BattleReport, [](Context& ctx, const DceExperiment& req) {
        const Run run = load(ctx.player());
        // The request's smallstage is the position counting from 0 within the run's current line,
        // matching the key fight wrote, not a "stage" row id. This handler only reads: it neither
        // settles nor saves the run.
        const auto found = run.reports.find(std::to_string(run.bigstage) + ":" + std::to_string(req.smallstage()));
        if (found == run.reports.end() || !found->is_object()) {
            ctx.reply(replyOf(ExperimentOp::BattleReport, kNoReport));
            return;
        }
        DseExperiment reply = replyOf(ExperimentOp::BattleReport, 0);
        linesFromJson(found->value("own", nlohmann::json::array()), *reply.mutable_battlefield());
        linesFromJson(found->value("other", nlohmann::json::array()), *reply.mutable_otherfield());
        reply.set_bigstage(run.bigstage);
        reply.set_smallstage(req.smallstage());
        ctx.reply(reply);
    });
}

} // namespace sandbox
