// The alliance's shared life: help requests and helping, the comment board and its bans, the war records (empty in
// the sandbox), taking over an absent leader's place, the fortress rewards and the territory buildings.

#include "sandbox/rules/Alliances.h"

#include "sandbox/Starts.h"

#include "DceAllianceMap.pb.h"
#include "DceAllianceOpt.pb.h"
#include "DceBaseModify.pb.h"
#include "DceReward.pb.h"
#include "DceWorldPoint.pb.h"
#include "DseAllianceMap.pb.h"
#include "DseAllianceOpt.pb.h"
#include "DseAlliancePush.pb.h"
#include "DseBaseModify.pb.h"
#include "DseInit.pb.h"
#include "DseReward.pb.h"
#include "DseUserData.pb.h"
#include "DseWorldPoint.pb.h"
#include "RequestOperations.h"
#include "ServerOperations.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sandbox {
namespace {

using namespace alliances;

// Serves an alliance member's requests about helping, comments, fortress boxes and territory, one
// free function per rule, bound to request types at the end. Apart from refuseMove, the rules
// build an Alliances object from the context, find the alliance concerned, refuse or change it,
// and reply. Helping starts in askHelp, which files a Help for a running queue; helpOnce then
// shortens that queue and credits the helper, dropUsedHelps removes full requests, and payHelper
// reports the pay. Bans set by one rule decide what mayComment allows in the comment rules.
void fillHelp(ServerAccess& access, const Help& h, ExAlnHelp& out)
{
    out.set_helpid(h.id);
    out.set_senderid(h.sender);
    if (Player* p = access.world().player(h.sender)) {
        out.set_name(p->name);
        out.set_pic(p->pic);
        // The end time comes from the asker's live queue and not from the Help, so it includes the
        // cuts made by earlier helps. When the queue no longer exists, the time stays unset.
        if (const Queue* q = p->queue(h.queueId)) {
            out.set_updatetime(q->updateTime);
        }
    }
    out.set_queueid(h.queueId);
    out.set_queuetype(h.queueType);
    out.set_helpcnt(h.count);
    out.set_applytm(h.applyTime);
    out.set_level(h.level);
    out.set_itemid(h.itemId);
    out.set_bldtype(h.bldType);
    out.set_maxhelpcnt(kMaxHelps);
}

void helpList(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    const Alliance* a = ownAlliance(ctx, all, request);
    if (a == nullptr) {
        return;
    }
    DseAllianceOpt reply = replyTo(request);
    fillMembership(ctx, all, ctx.uid(), *reply.mutable_selfaln());
    for (const Help& h : a->helps) {
        // Requests the viewer has already helped with are left out. The viewer's own requests stay
        // in the list, although helpOnce refuses them.
        if (!contains(h.helpers, ctx.uid())) {
            fillHelp(ctx, h, *reply.add_help());
        }
    }
    ctx.reply(reply);
}

/// One help on a request: the job ends sooner, the asker is told, the helper paid. False when it may not help.
bool helpOnce(Context& ctx, Alliance& a, Help& h)
{
    // Own requests, a second help by the same player and full requests are turned away before
    // anything changes, so one player counts at most once per request.
    if (h.sender == ctx.uid() || contains(h.helpers, ctx.uid()) || h.count >= kMaxHelps) {
        return false;
    }
    Player* asker = ctx.world().player(h.sender);
    Queue* q = asker != nullptr ? asker->queue(h.queueId) : nullptr;
    // A job whose end time equals the current time counts as finished. Past this check, left is at
    // least 1 second.
    if (q == nullptr || q->updateTime <= ctx.now()) {
        return false;
    }
    const int64_t left = q->updateTime - ctx.now();
    // The cut is a whole-number share of the time left, raised to kMinHelpSeconds and then capped
    // at the time left. A job with less than the minimum remaining is cut by exactly that
    // remainder, so it ends now and not in the past.
    q->updateTime -= static_cast<int32_t>(std::min(left, std::max(kMinHelpSeconds, left / kHelpShare)));
    for (Building& b : asker->buildings) {
        // The building holds its own copy of the end time, which must follow the queue or the two
        // would disagree. Type and position are both compared because the type alone could fit
        // several buildings.
        if (q->type == QueueType::Building && b.type == q->bldType && b.pos == q->bldPos) {
            b.updateTime = q->updateTime;
        }
    }
    // A request that becomes full here stays in the list: helpAll is still looping over that list,
    // and erasing inside the loop would invalidate its iterators. The callers clean up afterwards.
    ++h.count;
    h.helpers.push_back(ctx.uid());
    // Filled after the queue and the count have changed, so the asker receives the new end time
    // and the new count.
    DseAlliancePush given;
    given.set_type(AlliancePushOp::HelpReceived);
    fillHelp(ctx, h, *given.mutable_help());
    // The asker's tip names the helper.
    given.mutable_help()->set_name(ctx.player().name);
    ctx.pushTo(h.sender, given);
    ctx.player().resource(Resource::Wood) += kHelpRewardAmount;
    ctx.player().resource(Resource::Food) += kHelpRewardAmount;
    return true;
}

// Only reports: helpOnce has already credited the resources. The first push gives the gain, the
// second the helper's whole stock, so this must run after the helps it sums up.
void payHelper(Context& ctx, int helps)
{
    DseAllianceOpt reward;
    reward.set_type(AllianceOp::HelpReward);
    reward.set_ret(0);
    for (int i = 0; i < kResourceCount; ++i) {
        // A slot is written for every resource index, zero where nothing was paid, so the position
        // identifies the resource. Three helps put 3 * kHelpRewardAmount into the Wood and Food
        // slots.
        const bool paid = i == static_cast<int>(Resource::Wood) || i == static_cast<int>(Resource::Food);
        reward.mutable_exreward()->add_res(paid ? kHelpRewardAmount * helps : 0);
    }
    ctx.push(reward);
    DseUserData resources;
    for (int64_t amount : ctx.player().resources) {
        resources.add_res(amount);
    }
    ctx.push(resources);
}

// Invalidates iterators and references into the help list, so call it only when the caller has
// finished with its Help.
void dropUsedHelps(Alliance& a)
{
    a.helps.erase(std::remove_if(a.helps.begin(), a.helps.end(), [](const Help& h) { return h.count >= kMaxHelps; }),
                  a.helps.end());
}

void helpOne(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    Alliance* a = ownAlliance(ctx, all, request);
    if (a == nullptr) {
        return;
    }
    auto found =
        std::find_if(a->helps.begin(), a->helps.end(), [&](const Help& h) { return h.id == request.helpid(); });
    // The end check must come first, as helpOnce dereferences the iterator. An unknown id and a
    // help that is not allowed get the same refusal.
    if (found == a->helps.end() || !helpOnce(ctx, *a, *found)) {
        refuse(ctx, request, Refusal::NoSuchHelp);
        return;
    }
    dropUsedHelps(*a);
    ctx.reply(replyTo(request));
    payHelper(ctx, 1);
}

void helpAll(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    Alliance* a = ownAlliance(ctx, all, request);
    if (a == nullptr) {
        return;
    }
    int helped = 0;
    for (Help& h : a->helps) {
        // Requests that may not be helped count as 0 and do not stop the loop. With five requests,
        // of which one is the player's own and one already helped, the sum is 3.
        helped += helpOnce(ctx, *a, h) ? 1 : 0;
    }
    dropUsedHelps(*a);
    ctx.reply(replyTo(request));
    // Having nothing to help with is still a successful answer; only the reward is left out.
    if (helped > 0) {
        payHelper(ctx, helped);
    }
}

void askHelp(Context& ctx, const DceBaseModify& request)
{
    Alliances all(ctx);
    Player& player = ctx.player();
    Queue* q = player.queue(request.queueid());
    DseBaseModify reply;
    reply.set_type(request.type());
    if (q == nullptr || q->updateTime <= ctx.now()) {
        reply.set_ret(Refusal::NoSuchJob);
        ctx.reply(reply);
        return;
    }
    Alliance* a = all.of(ctx.uid());
    if (a == nullptr) {
        reply.set_ret(Refusal::NotInAlliance);
        ctx.reply(reply);
        return;
    }
    // The flag on the queue allows one request per job. Asking again for the same job files
    // nothing and notifies nobody, yet is answered with success.
    if (!q->hasHelp) {
        Help h;
        // The counter belongs to the shared state and not to one alliance, so two alliances never
        // draw the same id from it.
        h.id = ++all.state.lastHelpId;
        h.sender = ctx.uid();
        h.queueId = q->id;
        h.queueType = q->type;
        h.bldType = q->bldType;
        h.itemId = q->itemId;
        h.applyTime = now32(ctx);
        for (const Building& b : player.buildings) {
            // The level shown with the request is that of the building the queue works on. Without
            // a match, the Help keeps its default level.
            if (b.type == q->bldType && b.pos == q->bldPos) {
                h.level = b.level;
            }
        }
        a->helps.push_back(h);
        q->hasHelp = true;
        DseAlliancePush asked;
        asked.set_type(AlliancePushOp::HelpAsked);
        fillHelp(ctx, h, *asked.mutable_help());
        for (const auto& [uid, rank] : a->members) {
            if (uid != ctx.uid()) {
                ctx.pushTo(uid, asked);
            }
        }
    }
    reply.set_ret(0);
    for (int64_t amount : player.resources) {
        reply.add_res(amount);
    }
    ctx.reply(reply);
}

// Sends the complete lists, so the same answer serves a plain query and a change. Banned alliances
// are given by id alone.
void fillBans(const Alliance& a, DseAllianceOpt& reply, ServerAccess& access)
{
    reply.set_taralnid(a.id);
    for (const std::string& uid : a.bannedUsers) {
        fillUser(access, uid, nullptr, *reply.add_liteuser());
    }
    for (int32_t id : a.bannedAlliances) {
        reply.add_alnlst()->set_id(id);
    }
}

void banList(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    const Alliance* a = namedAlliance(ctx, all, request);
    if (a == nullptr) {
        return;
    }
    DseAllianceOpt reply = replyTo(request);
    fillBans(*a, reply, ctx);
    ctx.reply(reply);
}

// Handles both banning and lifting, told apart by the request type. It needs the "message_block"
// right, and the target must be a known player other than the caller, but need not belong to the
// alliance.
void ban(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    const Officer officer = officerFor(ctx, all, request, "message_block");
    if (officer.alliance == nullptr) {
        return;
    }
    Alliance& a = *officer.alliance;
    const std::string& target = request.taruserid();
    if (ctx.world().player(target) == nullptr || target == ctx.uid()) {
        refuse(ctx, request, Refusal::NoSuchMember);
        return;
    }
    // Removing first serves both cases: a lift is then complete, and a ban adds the player once
    // even if the name was already listed.
    erase(a.bannedUsers, target);
    if (request.type() == AllianceOp::BanComment) {
        a.bannedUsers.push_back(target);
    }
    DseAllianceOpt reply = replyTo(request);
    fillBans(a, reply, ctx);
    ctx.reply(reply);
}

// The personal ban is checked first, then the ban on the player's own alliance. A player without
// an alliance can be stopped only by the personal ban.
bool mayComment(Alliances& all, const Alliance& board, const std::string& uid)
{
    if (contains(board.bannedUsers, uid)) {
        return false;
    }
    const Alliance* own = all.of(uid);
    return own == nullptr || std::find(board.bannedAlliances.begin(), board.bannedAlliances.end(), own->id) ==
                                 board.bannedAlliances.end();
}

void commentPermission(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    const Alliance* board = namedAlliance(ctx, all, request);
    if (board == nullptr) {
        return;
    }
    DseAllianceOpt reply = replyTo(request);
    reply.set_enable(mayComment(all, *board, ctx.uid()) ? 1 : 0);
    ctx.reply(reply);
}

void comments(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    Alliance* board = namedAlliance(ctx, all, request);
    if (board == nullptr) {
        return;
    }
    if (request.type() == AllianceOp::PostComment) {
        // Applies the same rule that commentPermission reports, so the permission shown and the
        // outcome of a post agree.
        if (!mayComment(all, *board, ctx.uid())) {
            refuse(ctx, request, Refusal::CommentBanned);
            return;
        }
        if (request.strcontents().empty()) {
            refuse(ctx, request, Refusal::BadName);
            return;
        }
        // Name and picture are copied at the time of posting, so a later change of the player's
        // profile does not alter old comments.
        Comment c;
        c.uid = ctx.uid();
        c.name = ctx.player().name;
        c.pic = ctx.player().pic;
        c.time = now32(ctx);
        c.content = request.strcontents();
        board->comments.insert(board->comments.begin(), c);
        // The newest comment sits at the front, so shrinking the vector drops the oldest from its
        // end.
        if (board->comments.size() > kCommentLimit) {
            board->comments.resize(kCommentLimit);
        }
    }
    DseAllianceOpt reply = replyTo(request);
    // Newest first, as the board's reader expects. A new comment is answered with itself alone: the client files
    // every comment of an answer into the board it holds.
    const size_t count = request.type() == AllianceOp::PostComment ? std::min<size_t>(1, board->comments.size())
                                                                   : board->comments.size();
    for (size_t i = 0; i < count; ++i) {
        const Comment& c = board->comments[i];
        ExAlnComment& out = *reply.add_comment();
        out.set_userid(c.uid);
        out.set_time(c.time);
        out.set_name(c.name);
        out.set_pic(c.pic);
        out.set_content(c.content);
        out.set_alnid(board->id);
    }
    ctx.reply(reply);
}

/// The sandbox keeps no war records: their list is empty.
void emptyList(Context& ctx, const DceAllianceOpt& request)
{
    Alliances all(ctx);
    if (all.of(ctx.uid()) == nullptr) {
        refuse(ctx, request, Refusal::NotInAlliance);
        return;
    }
    ctx.reply(replyTo(request));
}

/// A move-city invitation lives in its mail; refusing it leaves nothing to change here.
void refuseMove(Context& ctx, const DceAllianceOpt& request)
{
    ctx.reply(replyTo(request));
}

/// When each fortress box of the player opens: an hour apart from joining, a day after it was claimed.
std::vector<int32_t> fortressBoxes(Player& player, int32_t joined)
{
    nlohmann::json& stored = player.features["alliance"]["fortressOpens"];
    std::vector<int32_t> opens = stored.is_array() ? stored.get<std::vector<int32_t>>() : std::vector<int32_t>{};
    // A missing schedule, or one with a different number of boxes, is rebuilt from the join time.
    // A stored schedule of the right length is kept, even if the join time has changed since.
    if (opens.size() != static_cast<size_t>(kFortressBoxes)) {
        opens.clear();
        for (int i = 0; i < kFortressBoxes; ++i) {
            // The first box opens one spacing after joining, the second two spacings after, and so
            // on.
            opens.push_back(joined + (i + 1) * kBoxSpacing);
        }
    }
    return opens;
}

void fortress(Context& ctx, const DceReward& request)
{
    Alliances all(ctx);
    Player& player = ctx.player();
    DseReward reply;
    reply.set_type(request.type());
    const Alliance* a = all.of(ctx.uid());
    if (a == nullptr) {
        reply.set_ret(Refusal::NotInAlliance);
        ctx.reply(reply);
        return;
    }
    // Members without a recorded join time, such as the leader set up by seedLedAlliance, are
    // reckoned from the alliance's creation.
    const int32_t joined = a->joined.contains(ctx.uid()) ? a->joined.at(ctx.uid()) : a->createTime;
    std::vector<int32_t> opens = fortressBoxes(player, joined);
    if (request.type() == RewardOp::Claim) {
        // Takes the first open box in list order, not the one open longest. One claim empties one
        // box, so two open boxes need two requests.
        const auto open = std::find_if(opens.begin(), opens.end(), [&](int32_t t) { return t <= ctx.now(); });
        if (open == opens.end()) {
            reply.set_ret(Refusal::NothingToClaim);
            ctx.reply(reply);
            return;
        }
        *open = now32(ctx) + kBoxReopen;
        player.resource(Resource::Gold) += kFortressGold;
        DseUserData resources;
        for (int64_t amount : player.resources) {
            resources.add_res(amount);
        }
        ctx.push(resources);
    }
    // Saved on a plain query as well, so a schedule built just now is the one later claims are
    // checked against.
    player.features["alliance"]["fortressOpens"] = opens;
    ctx.changed();
    reply.set_ret(0);
    reply.set_effectivetime(joined);
    for (int32_t t : opens) {
        // Opening times are sent as seconds after joining. A stored time earlier than the join
        // time, say 4000 against 5000, is sent as 0 and not as -1000.
        reply.add_rewardstate(std::max(0, t - joined));
    }
    ctx.reply(reply);
}

void territory(Context& ctx, const DceAllianceMap& request)
{
    Alliances all(ctx);
    DseAllianceMap reply;
    *reply.mutable_back() = request;
    Alliance* a = all.of(ctx.uid());
    if (a == nullptr) {
        reply.set_ret(Refusal::NotInAlliance);
        ctx.reply(reply);
        return;
    }
    if (request.type() == AllianceMapOp::PlaceBuilding) {
        if (!mayDo(ctx, a->members.at(ctx.uid()), "union_members")) {
            reply.set_ret(Refusal::NoRight);
            ctx.reply(reply);
            return;
        }
        // A grid cell holds one building across all alliances, so the search covers every
        // alliance, the caller's included.
        const bool taken = std::any_of(all.state.alliances.begin(), all.state.alliances.end(), [&](const auto& e) {
            return std::any_of(e.second.territory.begin(), e.second.territory.end(),
                               [&](const TerritoryBuilding& b) { return b.grid == request.gridid(); });
        });
        if (taken) {
            reply.set_ret(Refusal::PlaceTaken);
            ctx.reply(reply);
            return;
        }
        a->territory.push_back({request.bldtype(), request.gridid(), 1});
    }
    reply.set_ret(0);
    for (const TerritoryBuilding& b : a->territory) {
        Ex_R_APAlnBld& out = *reply.add_bld();
        out.set_alnid(a->id);
        out.set_type(b.type);
        out.set_state(0);
        out.set_level(b.level);
    }
    ctx.reply(reply);
}

} // namespace

RV_SANDBOX_RULES(allianceHelp)
{
    rules.replyType<DceReward, DseReward>();
    rules.replyType<DceAllianceMap, DseAllianceMap>();

    using Rule = void (*)(Context&, const DceAllianceOpt&);
    // The size must match the rows. Too many rows do not compile; too few leave entries with type
    // 0 and a null function, which the loop below would register.
    const std::array<std::pair<int, Rule>, 11> table = {{
        {AllianceOp::HelpList, helpList},
        {AllianceOp::HelpOne, helpOne},
        {AllianceOp::HelpAll, helpAll},
        {AllianceOp::CommentBanList, banList},
        {AllianceOp::BanComment, ban},
        {AllianceOp::LiftCommentBan, ban},
        {AllianceOp::MayComment, commentPermission},
        {AllianceOp::PostComment, comments},
        {AllianceOp::Comments, comments},
        {AllianceOp::WarRecords, emptyList},
        {AllianceOp::RefuseMoveInvitation, refuseMove},
    }};
    for (const auto& [type, rule] : table) {
        rules.on<DceAllianceOpt>(type, rule);
    }
    rules.on<DceBaseModify>(BaseOp::AskHelp, askHelp);
    rules.on<DceReward>(fortress);
    rules.on<DceAllianceMap>(territory);
}

} // namespace sandbox
