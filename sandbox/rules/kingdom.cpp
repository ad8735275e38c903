// The kingdom's government: who holds each office of the "appoint" table, the king's gifts already given, and the
// kingdom's own name and banner. Only the king (office 1800) may hand over the throne, appoint, give gifts or rename
// the kingdom; the target of an office or gift must be a player of this world; an office may not be given again
// while its cool-down runs, nor a gift beyond its "gift_num". Every reply echoes the kingdom asked about.
//
// State: World::features["kingdom"] holds "offices" (office id -> holder uid and time), "gifts" (in the order given),
// "name", "flag" and "renamed". A test or start crowns a player by writing the holder of office 1800.

#include "sandbox/Rules.h"

#include "DceWorldOpt.pb.h"
#include "DseInit.pb.h"
#include "DseWorldOpt.pb.h"
#include "RequestOperations.h"
#include "sandbox/rules/Alliances.h"

#include <nlohmann/json.hpp>

#include <string>

namespace sandbox {
namespace {

constexpr int32_t kKingOffice = 1800;
constexpr const char* kDefaultName = "Ravenmoor";
constexpr int32_t kDefaultFlag = 9500;
constexpr size_t kShortestName = 5;
constexpr size_t kLongestName = 16;

/// Refusal codes of the government's operations; the client shows the text of the code.
namespace KingdomRefusal {
constexpr int32_t NotKing = 1631;      // only the king may do this
constexpr int32_t NoSuchPlayer = 1632; // the target is not a player
constexpr int32_t NoSuchOffice = 1633; // the office or gift is not in the tables
constexpr int32_t CoolingDown = 1634;  // the office was given too recently
constexpr int32_t NoGiftLeft = 1635;   // every copy of the gift has been given
constexpr int32_t Renamed = 1636;      // the kingdom's name has been changed already
constexpr int32_t BadName = 1637;      // the name is too short, too long or empty
} // namespace KingdomRefusal

/// Characters of a UTF-8 text.
size_t utf8Length(const std::string& text)
{
    size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return count;
}

nlohmann::json& government(ServerAccess& access)
{
    nlohmann::json& state = access.world().features["kingdom"];
    if (!state.is_object()) {
        state = nlohmann::json::object();
    }
    if (!state.contains("offices") || !state["offices"].is_object()) {
        state["offices"] = nlohmann::json::object();
    }
    if (!state.contains("gifts") || !state["gifts"].is_array()) {
        state["gifts"] = nlohmann::json::array();
    }
    return state;
}

std::string holderOf(const nlohmann::json& state, int32_t office)
{
    const std::string key = std::to_string(office);
    if (!state["offices"].contains(key)) {
        return "";
    }
    return state["offices"][key].value("uid", "");
}

/// The office that a player holds; 0 for none.
int32_t officeOf(const nlohmann::json& state, const std::string& uid)
{
    for (const auto& [key, office] : state["offices"].items()) {
        if (office.value("uid", "") == uid && !uid.empty()) {
            return std::stoi(key);
        }
    }
    return 0;
}

DseWorldOpt replyOf(const DceWorldOpt& req, int32_t ret = 0)
{
    DseWorldOpt reply;
    reply.set_type(req.type());
    reply.set_ret(ret);
    // Only the player's own kingdom has a government here; another number is answered as asked.
    reply.set_serverid(req.serverid());
    return reply;
}

/// Answers a refusal, when there is one, and says whether the request may go on.
bool allowed(Context& ctx, const DceWorldOpt& req, int32_t ret)
{
    if (ret != 0) {
        ctx.reply(replyOf(req, ret));
        return false;
    }
    return true;
}

int32_t kingCheck(Context& ctx, const nlohmann::json& state)
{
    return holderOf(state, kKingOffice) == ctx.uid() ? 0 : KingdomRefusal::NotKing;
}

void fillHolder(ServerAccess& access, alliances::Alliances& all, const std::string& uid, ExOfficeData& out)
{
    const alliances::Alliance* alliance = all.of(uid);
    alliances::fillUser(access, uid, alliance, *out.mutable_user());
    if (alliance != nullptr) {
        out.mutable_aln()->set_id(alliance->id);
        out.mutable_aln()->set_name(alliance->name);
        out.mutable_aln()->set_abbrname(alliance->abbr);
        out.mutable_aln()->set_icon(alliance->icon);
    }
}

void management(Context& ctx, const DceWorldOpt& req)
{
    nlohmann::json& state = government(ctx);
    DseWorldOpt reply = replyOf(req);
    reply.set_regionname(state.value("name", kDefaultName));
    reply.set_flagid(state.value("flag", kDefaultFlag));
    alliances::Alliances all(ctx);
    for (const TableRow* row : ctx.tables().rows("appoint")) {
        const auto id = static_cast<int32_t>(Tables::integer(row, "id"));
        ExOfficeData& office = *reply.add_office();
        office.set_officeid(id);
        const std::string key = std::to_string(id);
        if (state["offices"].contains(key)) {
            const nlohmann::json& held = state["offices"][key];
            office.set_time(held.value("time", 0));
            const std::string uid = held.value("uid", "");
            if (!uid.empty() && ctx.world().player(uid) != nullptr) {
                fillHolder(ctx, all, uid, office);
            }
        }
    }
    ctx.reply(reply);
}

void appoint(Context& ctx, const DceWorldOpt& req)
{
    nlohmann::json& state = government(ctx);
    if (!allowed(ctx, req, kingCheck(ctx, state))) {
        return;
    }
    const TableRow* row = ctx.tables().row("appoint", req.officeid());
    if (!allowed(ctx, req, row == nullptr || req.officeid() == kKingOffice ? KingdomRefusal::NoSuchOffice : 0) ||
        !allowed(ctx, req,
                 ctx.world().player(req.taruserid()) == nullptr || req.taruserid() == ctx.uid()
                     ? KingdomRefusal::NoSuchPlayer
                     : 0)) {
        return;
    }
    const std::string key = std::to_string(req.officeid());
    const int64_t since = state["offices"].contains(key) ? state["offices"][key].value("time", 0LL) : 0;
    const long long cooldown = Tables::integer(row, "office_cd");
    if (!allowed(ctx, req, since != 0 && ctx.now() - since < cooldown ? KingdomRefusal::CoolingDown : 0)) {
        return;
    }
    // A player holds one office: the one held before is vacated.
    if (const int32_t before = officeOf(state, req.taruserid()); before != 0 && before != kKingOffice) {
        state["offices"][std::to_string(before)]["uid"] = "";
    }
    state["offices"][key] = {{"uid", req.taruserid()}, {"time", ctx.now()}};
    ctx.changed();
    ctx.reply(replyOf(req));
}

void abdicate(Context& ctx, const DceWorldOpt& req)
{
    nlohmann::json& state = government(ctx);
    if (!allowed(ctx, req, kingCheck(ctx, state)) ||
        !allowed(ctx, req,
                 ctx.world().player(req.taruserid()) == nullptr || req.taruserid() == ctx.uid()
                     ? KingdomRefusal::NoSuchPlayer
                     : 0)) {
        return;
    }
    if (const int32_t before = officeOf(state, req.taruserid()); before != 0) {
        state["offices"][std::to_string(before)]["uid"] = "";
    }
    state["offices"][std::to_string(kKingOffice)] = {{"uid", req.taruserid()}, {"time", ctx.now()}};
    ctx.changed();
    ctx.reply(replyOf(req));
}

void gifts(Context& ctx, const DceWorldOpt& req)
{
    nlohmann::json& state = government(ctx);
    DseWorldOpt reply = replyOf(req);
    alliances::Alliances all(ctx);
    // In the order given, oldest first: the history shows the last entry at its top.
    for (const nlohmann::json& given : state["gifts"]) {
        ExGiftData& gift = *reply.add_gift();
        gift.set_giftid(given.value("giftID", 0));
        gift.set_time(given.value("time", 0));
        gift.set_kingid(given.value("kingID", ""));
        const std::string uid = given.value("uid", "");
        alliances::fillUser(ctx, uid, all.of(uid), *gift.mutable_user());
    }
    ctx.reply(reply);
}

void giveGift(Context& ctx, const DceWorldOpt& req)
{
    nlohmann::json& state = government(ctx);
    if (!allowed(ctx, req, kingCheck(ctx, state))) {
        return;
    }
    const TableRow* row = ctx.tables().row("king_gift", req.giftid());
    if (!allowed(ctx, req, row == nullptr ? KingdomRefusal::NoSuchOffice : 0) ||
        !allowed(ctx, req, ctx.world().player(req.taruserid()) == nullptr ? KingdomRefusal::NoSuchPlayer : 0)) {
        return;
    }
    long long given = 0;
    for (const nlohmann::json& gift : state["gifts"]) {
        given += gift.value("giftID", 0) == req.giftid() ? 1 : 0;
    }
    if (!allowed(ctx, req, given >= Tables::integer(row, "gift_num") ? KingdomRefusal::NoGiftLeft : 0)) {
        return;
    }
    state["gifts"].push_back(
        {{"giftID", req.giftid()}, {"uid", req.taruserid()}, {"time", ctx.now()}, {"kingID", ctx.uid()}});
    ctx.changed();
    ctx.reply(replyOf(req));
}

void rename(Context& ctx, const DceWorldOpt& req)
{
    nlohmann::json& state = government(ctx);
    if (!allowed(ctx, req, kingCheck(ctx, state)) ||
        !allowed(ctx, req, state.value("renamed", false) ? KingdomRefusal::Renamed : 0)) {
        return;
    }
    const size_t length = utf8Length(req.countryname());
    if (!allowed(ctx, req, length < kShortestName || length > kLongestName ? KingdomRefusal::BadName : 0)) {
        return;
    }
    state["name"] = req.countryname();
    state["flag"] = req.flagid();
    state["renamed"] = true;
    ctx.changed();
    DseWorldOpt reply = replyOf(req);
    reply.set_regionname(req.countryname());
    reply.set_flagid(req.flagid());
    ctx.reply(reply);
}

} // namespace

RV_SANDBOX_RULES(kingdom)
{
    rules.on<DceWorldOpt>(WorldOp::HandOverThrone, abdicate);
    rules.on<DceWorldOpt>(WorldOp::KingdomManagement, management);
    rules.on<DceWorldOpt>(WorldOp::AppointOfficer, appoint);
    rules.on<DceWorldOpt>(WorldOp::KingGifts, gifts);
    rules.on<DceWorldOpt>(WorldOp::GiveKingGift, giveGift);
    rules.on<DceWorldOpt>(WorldOp::RenameKingdom, rename);
    // The player's own office, so that the client knows its king.
    rules.snapshotFrom([](ServerAccess& access, const Player& p, DseInit& s) {
        s.mutable_lord()->set_officeid(officeOf(government(access), p.uid));
    });
}

} // namespace sandbox
