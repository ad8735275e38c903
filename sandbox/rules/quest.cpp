// Quests, online rewards, popup guides, NPC events, advice and the tutorial's saved step. A quest of the "task"
// table finishes when its target is met ("type" 1: a building of type "para1" at level "para2"; 2: the player at
// level "para2"), is pushed as complete, and pays "reward_gold" and "reward_food" when it is claimed; the next row
// of the table then becomes active. The quest state lives in the player's "quest" feature.
#include "sandbox/Rules.h"
#include "sandbox/Starts.h"
#include "sandbox/rules/PlayerPushes.h"

#include "DceAdvise.pb.h"
#include "DceBaseModify.pb.h"
#include "DceNpcOpt.pb.h"
#include "DceOLReward.pb.h"
#include "DcePopup.pb.h"
#include "DceTaskReward.pb.h"
#include "DseAdvise.pb.h"
#include "DseAdvisePrompt.pb.h"
#include "DseBaseModify.pb.h"
#include "DseInit.pb.h"
#include "DseNpcOpt.pb.h"
#include "DseOLReward.pb.h"
#include "DsePopup.pb.h"
#include "DseTaskPush.pb.h"
#include "DseTaskReward.pb.h"
#include "RequestOperations.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace sandbox {
namespace {

// Registers handlers whose state lives in JSON entries under each player's features, filled in
// when first needed. Quest progress is never counted up by events: advance recomputes it from the
// player's level and buildings, and runs for the login snapshot, on each tick and after a claim.
// What it finds changed is pushed, except at login, where the whole list is sent instead. Claiming
// pays the reward, retires the quest's id and lets the next table row in. The online reward, popup
// and NPC handlers keep separate entries of their own and share only the player's resources and
// bag with the quests.
constexpr const char* kFeature = "quest";
/// As many quests are active at once as the login snapshot lists: enough for the main line's next quest and the
/// achievements beside it.
constexpr size_t kActiveQuests = 5;
// A quest moves only from this state to the next one; a claimed quest leaves the list and its id
// goes to "claimed".
constexpr int32_t kInProgress = 1;
constexpr int32_t kComplete = 2;
// Also the refusal for an NPC event that is not in the table or was claimed before.
constexpr int kNotActive = 5301;
constexpr int kNotComplete = 5302;
constexpr int kRewardNotReady = 5311;
constexpr long long kBuildingTarget = 1;
constexpr long long kPlayerLevelTarget = 2;
// A request with this id asks for the current online reward stage and its waiting time without
// claiming anything.
constexpr int32_t kStateQuery = -1;
constexpr int32_t kNpcList = 1;
constexpr int32_t kPopupShown = 1;
// Turns a main building level into a percentage: level 7 is shown as 70, and level 10 reaches 100,
// the default advised value.
constexpr int32_t kAdvicePercentStep = 10;
/// The language key of the prompt pushed after the advice.
constexpr int32_t kAdvicePrompt = 111608;

// Declared ahead because questState needs it to judge quests that are already met.
int32_t progressOf(const Player& p, const TableRow* row);

// Returns the player's live quest record, building it on the first call. Callers change it through
// the reference, so edits to "quests" and "claimed" are edits to the player.
nlohmann::json& questState(ServerAccess& ctx, Player& p)
{
    // Indexing creates a null entry for a player without one, which is then turned into an object.
    nlohmann::json& state = p.features[kFeature];
    if (!state.is_object()) {
        state = nlohmann::json::object();
    }
    if (!state.contains("quests")) {
        // The first rows of the table become active. A city past its tutorial when its quest log is first made has
        // been played long before: the quests whose targets it already meets were claimed then.
        state["quests"] = nlohmann::json::array();
        state["claimed"] = nlohmann::json::array();
        const bool played = p.guideStep == kGuideDone;
        for (const TableRow* row : ctx.tables().rows("task")) {
            // Only active quests count towards the limit. Rows skipped as claimed do not, so a
            // played city walks on through the table until it has five unmet quests or runs out of
            // rows.
            if (state["quests"].size() >= kActiveQuests) {
                break;
            }
            const long long id = Tables::integer(row, "id");
            const long long type = Tables::integer(row, "type");
            // Progress for other types is 0, which would pass as met against a "para2" of 0, so
            // only the two measurable types may be skipped as claimed.
            const bool known = type == kBuildingTarget || type == kPlayerLevelTarget;
            if (played && known && progressOf(p, row) >= Tables::integer(row, "para2")) {
                // No reward is paid here. With a target of level 3 and a building at level 4, the
                // id is simply recorded so that activateNext never offers it.
                state["claimed"].push_back(id);
                continue;
            }
            state["quests"].push_back({{"id", id}, {"state", kInProgress}, {"num", 0}});
        }
    }
    return state;
}

// Measures a quest against the player as they are now. For a building quest the highest level of
// that type counts, not the sum: two at levels 3 and 5 give 5, and none gives 0. An unhandled type
// also gives 0.
int32_t progressOf(const Player& p, const TableRow* row)
{
    if (Tables::integer(row, "type") == kPlayerLevelTarget) {
        return p.level;
    }
    if (Tables::integer(row, "type") == kBuildingTarget) {
        int32_t best = 0;
        for (const Building& b : p.buildings) {
            if (b.type == Tables::integer(row, "para1")) {
                best = std::max(best, b.level);
            }
        }
        return best;
    }
    return 0;
}

/// The gold and food a quest's row pays, as the reward record carries resources.
void fillReward(ExReward& reward, const TableRow* row)
{
    const int64_t gold = Tables::integer(row, "reward_gold");
    const int64_t food = Tables::integer(row, "reward_food");
    // Every resource gets an entry, zero for the unpaid ones, so that an amount's position in the
    // list equals its Resource value.
    for (int position = 0; position < kResourceCount; ++position) {
        const auto r = static_cast<Resource>(position);
        reward.add_res(r == Resource::Gold ? gold : r == Resource::Food ? food : 0);
    }
}

/// A quest as the wire lists it, with what it will pay.
void fillTask(ServerAccess& ctx, ExTaskInfo& task, const nlohmann::json& quest)
{
    task.set_taskid(quest["id"].get<int32_t>());
    task.set_taskstate(quest["state"].get<int32_t>());
    task.set_tasknum(quest["num"].get<int32_t>());
    // A quest whose row is no longer in the table is still listed, only without a reward.
    if (const TableRow* row = ctx.tables().row("task", quest["id"].get<long long>())) {
        fillReward(*task.mutable_reward(), row);
    }
}

void putQuest(ServerAccess& ctx, DseTaskPush& push, const nlohmann::json& quest)
{
    fillTask(ctx, *push.add_task(), quest);
}

/// Moves every active quest to its progress; the push lists those that changed.
DseTaskPush advance(ServerAccess& ctx, Player& p)
{
    DseTaskPush push;
    for (nlohmann::json& quest : questState(ctx, p)["quests"]) {
        const TableRow* row = ctx.tables().row("task", quest["id"].get<long long>());
        // A complete quest is left alone, so losing the building afterwards does not take the
        // completion back.
        if (row == nullptr || quest["state"].get<int32_t>() != kInProgress) {
            continue;
        }
        const auto target = static_cast<int32_t>(Tables::integer(row, "para2"));
        // Progress is capped at the target: a level 7 building against a target of 5 is stored and
        // sent as 5.
        const int32_t progress = std::min(progressOf(p, row), target);
        // Without this check every tick would push the same quests again.
        if (progress == quest["num"].get<int32_t>()) {
            continue;
        }
        quest["num"] = progress;
        if (progress >= target) {
            quest["state"] = kComplete;
        }
        // Comes after the state is updated, so that the push carries the completion along with the
        // final number.
        putQuest(ctx, push, quest);
    }
    return push;
}

/// Makes the first row that is neither active nor claimed active; its id, or 0 when none is left.
long long activateNext(ServerAccess& ctx, nlohmann::json& state)
{
    // The search starts from the top of the table each time, so quests are handed out in table
    // order.
    for (const TableRow* row : ctx.tables().rows("task")) {
        const long long id = Tables::integer(row, "id");
        const auto same = [id](const nlohmann::json& q) { return q["id"].get<long long>() == id; };
        // The claimed list has to hold a finished quest's id before this runs. Once erased from
        // "quests", the quest would otherwise look unknown and could be handed out again.
        const bool known = std::any_of(state["quests"].begin(), state["quests"].end(), same) ||
                           std::find(state["claimed"].begin(), state["claimed"].end(), id) != state["claimed"].end();
        if (!known) {
            state["quests"].push_back({{"id", id}, {"state", kInProgress}, {"num", 0}});
            return id;
        }
    }
    return 0;
}

// Pays a completed quest once, replies, and then pushes whatever the claim set in motion. All
// checks come before the first change, so a refusal leaves resources and lists untouched.
void claim(Context& ctx, const DceTaskReward& req)
{
    Player& p = ctx.player();
    nlohmann::json& state = questState(ctx, p);
    DseTaskReward reply;
    reply.set_taskid(req.taskid());
    auto& quests = state["quests"];
    const auto quest = std::find_if(quests.begin(), quests.end(),
                                    [&](const nlohmann::json& q) { return q["id"].get<int32_t>() == req.taskid(); });
    const TableRow* row = ctx.tables().row("task", req.taskid());
    if (quest == quests.end() || row == nullptr) {
        reply.set_ret(kNotActive);
        ctx.reply(reply);
        return;
    }
    // Relies on the state advance last stored rather than measuring again, so a target met since
    // then is refused until the next advance.
    if ((*quest)["state"].get<int32_t>() != kComplete) {
        reply.set_ret(kNotComplete);
        ctx.reply(reply);
        return;
    }
    const int64_t gold = Tables::integer(row, "reward_gold");
    const int64_t food = Tables::integer(row, "reward_food");
    p.resource(Resource::Gold) += gold;
    p.resource(Resource::Food) += food;
    // The iterator is invalid from here on, so the steps below use the request's id and the table
    // row.
    quests.erase(quest);
    state["claimed"].push_back(req.taskid());
    ctx.changed();
    reply.set_ret(0);
    fillReward(*reply.mutable_reward(), row);
    ctx.reply(reply);
    // One quest left the list and at most one enters, so the number of active quests does not
    // grow.
    const long long added = activateNext(ctx, state);
    DseTaskPush next = advance(ctx, p);
    const bool listed = std::any_of(next.task().begin(), next.task().end(),
                                    [added](const ExTaskInfo& t) { return t.taskid() == added; });
    // advance lists only quests whose number changed. A new quest standing at 0 would be missing
    // and is added here, while one that starts at 3 of 5 is already listed and must not appear
    // twice.
    if (added != 0 && !listed) {
        // activateNext appends and advance does not reorder, so the new quest is the last element.
        putQuest(ctx, next, state["quests"].back());
    }
    if (next.task_size() > 0) {
        ctx.push(next);
    }
}

// Returns the live online reward record: "index" is the id of the stage being waited for, 0 when
// there is none, and "due" is when it may be taken. The first wait starts when this record is
// made, so a "time" of 300 at 1000 gives a due time of 1300.
nlohmann::json& online(ServerAccess& ctx, Player& p)
{
    nlohmann::json& state = p.features["online"];
    if (!state.is_object()) {
        const std::vector<const TableRow*> rows = ctx.tables().rows("onlinereward");
        state = {{"index", 0}, {"due", 0}};
        if (!rows.empty()) {
            state["index"] = Tables::integer(rows.front(), "id");
            state["due"] = ctx.now() + Tables::integer(rows.front(), "time");
        }
    }
    return state;
}

// Answers both the query and the claim. A claim pays the current stage and moves the record to the
// next one, so the shared reply at the end then describes the new stage. Once no stage is left, a
// claim is answered like a query, with id 0 and no waiting time.
void answerOnline(Context& ctx, const DceOLReward& req)
{
    nlohmann::json& state = online(ctx, ctx.player());
    DseOLReward reply;
    const int64_t index = state["index"].get<int64_t>();
    if (req.id() != kStateQuery && index != 0) {
        // Only the current stage can be claimed, so repeating a request for one already paid is
        // refused once the index has moved on.
        if (req.id() != index || ctx.now() < state["due"].get<int64_t>()) {
            reply.set_ret(kRewardNotReady);
            ctx.reply(reply);
            return;
        }
        // The player takes one of the stage's two items.
        if (req.itemidx() != 1 && req.itemidx() != 2) {
            reply.set_ret(kRewardNotReady);
            ctx.reply(reply);
            return;
        }
        const TableRow* paid = ctx.tables().row("onlinereward", index);
        ctx.player().resource(Resource::Gold) += Tables::integer(paid, "reward_gold");
        // The choice selects the columns: 2 reads "item2id" and "item2num". The check above keeps
        // the name to those that exist for the two choices.
        const std::string column = "item" + std::to_string(req.itemidx());
        const auto itemId = static_cast<int32_t>(Tables::integer(paid, column + "id"));
        const auto amount = static_cast<int32_t>(Tables::integer(paid, column + "num"));
        // A stage without an item for this choice still pays its gold.
        if (itemId > 0 && amount > 0) {
            std::vector<BagItem>& bag = ctx.player().bag;
            auto held = std::find_if(bag.begin(), bag.end(), [itemId](const BagItem& b) { return b.id == itemId; });
            if (held == bag.end()) {
                bag.emplace_back(itemId, 0);
                // Growing the bag may move its elements, so the iterator is taken afresh.
                held = bag.end() - 1;
            }
            held->count += amount;
            pushes::bag(ctx);
        }
        const std::vector<const TableRow*> rows = ctx.tables().rows("onlinereward");
        // Compares row pointers, so it depends on row() and rows() giving out the same objects. A
        // stage that is not found is treated as the last one.
        const auto at = std::find(rows.begin(), rows.end(), paid);
        const bool last = at == rows.end() || at + 1 == rows.end();
        state["index"] = last ? 0 : Tables::integer(*(at + 1), "id");
        // The next wait counts from the moment of the claim, not from when the previous stage fell
        // due.
        state["due"] = last ? 0 : ctx.now() + Tables::integer(*(at + 1), "time");
        ctx.changed();
    }
    reply.set_ret(0);
    reply.set_olrewardid(static_cast<int32_t>(state["index"].get<int64_t>()));
    // A stage already due reports 0 rather than a negative time: due at 1300, it gives 300 at 1000
    // and 0 at 1400.
    reply.set_resttime(static_cast<int32_t>(std::max<int64_t>(0, state["due"].get<int64_t>() - ctx.now())));
    ctx.reply(reply);
}

// The guides already shown, one bit per guide index, or 0 before the first. An existing "popup"
// entry must be a JSON object, because value() throws on anything else.
int32_t shownGuides(const Player& p)
{
    const auto found = p.features.find("popup");
    return found == p.features.end() ? 0 : found->second.value("data", 0);
}

} // namespace

RV_SANDBOX_RULES(quest)
{
    rules.replyType<DceTaskReward, DseTaskReward>();
    rules.on<DceTaskReward>(claim);
    // The snapshot lists the active quests as they stand; later changes come as pushes.
    rules.snapshotFrom([](ServerAccess& ctx, const Player& shown, DseInit& s) {
        // advance writes to the player, but the snapshot hands over a const one, so the stored
        // player is looked up by id.
        Player& p = *ctx.world().player(shown.uid);
        // The returned push is dropped because the full list follows. Progress is stored all the
        // same, so the next tick does not announce it again.
        advance(ctx, p);
        ctx.changed();
        for (const nlohmann::json& quest : questState(ctx, p)["quests"]) {
            fillTask(ctx, *s.add_tasks(), quest);
        }
    });
    rules.afterSnapshot([](Context& ctx) {
        Player& p = ctx.player();
        DsePopup guides;
        guides.set_type(0);
        guides.set_data(shownGuides(p));
        ctx.push(guides);
        DseNpcOpt npcs;
        npcs.set_type(kNpcList);
        // Indexing leaves a null entry for a player who has claimed nothing, hence the array test
        // below before searching it.
        const nlohmann::json& claimed = p.features["npc"];
        for (const TableRow* row : ctx.tables().rows("npcEvent")) {
            const long long id = Tables::integer(row, "id");
            if (!claimed.is_array() || std::find(claimed.begin(), claimed.end(), id) == claimed.end()) {
                npcs.add_npcevents(static_cast<int32_t>(id));
            }
        }
        ctx.push(npcs);
    });
    rules.everyTick([](TickContext& ctx) {
        for (auto& [uid, p] : ctx.world().players) {
            // advance would create a quest log for any player it is given; this limits the tick to
            // players who already have one.
            if (!p.features.contains(kFeature)) {
                continue;
            }
            DseTaskPush push = advance(ctx, p);
            if (push.task_size() > 0) {
                ctx.changed();
                ctx.pushTo(uid, push);
            }
        }
    });

    rules.replyType<DceBaseModify, DseBaseModify>();
    rules.on<DceBaseModify>(BaseOp::SaveGuideStep, [](Context& ctx, const DceBaseModify& req) {
        Player& p = ctx.player();
        // Stored as sent. If the quest log does not exist yet, this value decides whether quests
        // already met are skipped as claimed when it is made.
        p.guideStep = req.guidestep();
        ctx.changed();
        DseBaseModify reply;
        reply.set_type(BaseOp::SaveGuideStep);
        reply.set_ret(0);
        for (int64_t amount : p.resources) {
            reply.add_res(amount);
        }
        ctx.reply(reply);
    });

    rules.replyType<DceOLReward, DseOLReward>();
    rules.on<DceOLReward>(answerOnline);

    rules.replyType<DcePopup, DsePopup>();
    rules.on<DcePopup>(kPopupShown, [](Context& ctx, const DcePopup& req) {
        nlohmann::json& state = ctx.player().features["popup"];
        const int32_t shown = state.is_object() ? state.value("data", 0) : 0;
        // Adds the guide's bit to the mask: 5 with index 1 becomes 7. An index outside 0 to 31
        // leaves the mask as it was, since such a shift is undefined, and the unsigned 1 lets bit
        // 31 be set.
        const int32_t data =
            req.index() >= 0 && req.index() < 32 ? shown | static_cast<int32_t>(1U << req.index()) : shown;
        state = {{"data", data}};
        ctx.changed();
        DsePopup reply;
        reply.set_type(kPopupShown);
        reply.set_index(req.index());
        reply.set_data(data);
        reply.set_ret(0);
        ctx.reply(reply);
    });

    rules.replyType<DceNpcOpt, DseNpcOpt>();
    rules.on<DceNpcOpt>([](Context& ctx, const DceNpcOpt& req) {
        nlohmann::json& claimed = ctx.player().features["npc"];
        if (!claimed.is_array()) {
            claimed = nlohmann::json::array();
        }
        DseNpcOpt reply;
        reply.set_type(req.type());
        reply.set_rewardednpcevtid(req.npcevtid());
        // An event must be in the table and not yet claimed, so its gold is paid at most once per
        // player.
        const bool open = ctx.tables().row("npcEvent", req.npcevtid()) != nullptr &&
                          std::find(claimed.begin(), claimed.end(), req.npcevtid()) == claimed.end();
        reply.set_ret(open ? 0 : kNotActive);
        if (open) {
            claimed.push_back(req.npcevtid());
            ctx.player().resource(Resource::Gold) +=
                Tables::integer(ctx.tables().row("npcEvent", req.npcevtid()), "gold");
            ctx.changed();
        }
        ctx.reply(reply);
    });

    rules.replyType<DceAdvise, DseAdvise>();
    rules.on<DceAdvise>([](Context& ctx, const DceAdvise&) {
        // Each advice compares the main building's level with the level advised for the player's stage. The client
        // files the values by their place in the list, so the rows go out in the order of their numeric ids.
        const Player& p = ctx.player();
        // A player without a main building is advised as if it stood at level 1.
        int32_t main = 1;
        for (const Building& b : p.buildings) {
            if (b.type == BuildingType::Main) {
                main = b.level;
            }
        }
        std::vector<const TableRow*> rows = ctx.tables().rows("advise");
        std::stable_sort(rows.begin(), rows.end(), [](const TableRow* a, const TableRow* b) {
            return Tables::integer(a, "id") < Tables::integer(b, "id");
        });
        DseAdvise reply;
        for (const TableRow* row : rows) {
            ExAdvise& advice = *reply.add_adviselst();
            advice.set_id(static_cast<int32_t>(Tables::integer(row, "id")));
            advice.set_curvalue(main * kAdvicePercentStep);
            advice.set_advisevalue(static_cast<int32_t>(Tables::integer(row, "advised", 100)));
        }
        ctx.reply(reply);
        // The advisor's bubble on the HUD then has a word to say.
        DseAdvisePrompt prompt;
        prompt.set_contentid(kAdvicePrompt);
        ctx.push(prompt);
    });
}

} // namespace sandbox
