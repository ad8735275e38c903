// Kingdom and alliance chat: a line goes to every signed-in player of its channel (its sender included, once) who has
// not blocked the sender, and joins the channel's history; history pages, the block list, the web translation
// endpoint that the chat and the mail translate through, and the neighbours who talk in the kingdom channel on the
// sandbox's clock.

#include "sandbox/Rules.h"
#include "sandbox/Starts.h"

#include "DceBanUserChat.pb.h"
#include "DceChat.pb.h"
#include "DceChatRecord.pb.h"
#include "DseBanUserChat.pb.h"
#include "DseChat.pb.h"
#include "DseChatReord.pb.h"
#include "DseInit.pb.h"
#include "DsePushChat.pb.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace sandbox {

namespace {

using nlohmann::json;

constexpr const char* kFeature = "chat";
constexpr int32_t kKingdom = 0;
constexpr int32_t kAlliance = 2;
/// Lines each channel keeps.
constexpr size_t kHistoryLines = 200;
/// Lines a history page holds at most, whatever the request asks.
constexpr int32_t kPageLines = 20;

/// Refusal codes.
constexpr int32_t kEmptyLine = -2; // the client tells the player
constexpr int32_t kNoSuchChannel = 1701;
constexpr int32_t kNotInAlliance = 1702;
constexpr int32_t kNoSuchPlayer = 1703;
constexpr int32_t kNotBlocked = 1704;
constexpr int32_t kBlockSelf = 1705;
constexpr int32_t kNoSuchOperation = 1706;

constexpr int32_t kBlock = 1;
constexpr int32_t kUnblock = 2;

/// Seconds between two lines of the talking neighbours.
constexpr int64_t kNeighbourGap = 45;

struct Neighbour {
    const char* uid;
    const char* name;
    int32_t pic;
    int32_t level;
};

/// The neighbours who talk in the kingdom channel; they are not players of the world.
constexpr Neighbour kNeighbours[] = {
    {"900000101", "Harwick", 3, 18},
    {"900000102", "Maelis", 5, 21},
    {"900000103", "Osric", 7, 16},
    {"900000104", "Ysolde", 2, 24},
};

/// The talking neighbour of that uid, or null.
const Neighbour* neighbourOf(const std::string& uid)
{
    for (const Neighbour& n : kNeighbours) {
        if (uid == n.uid) {
            return &n;
        }
    }
    return nullptr;
}

constexpr const char* kNeighbourLines[] = {
    "Good morning, kingdom!",
    "Anyone gathering near the river? The fields there are rich.",
    "Beware the raiders in the north, they struck my farms at dawn.",
    "Our alliance is recruiting, send me a letter.",
    "The throne will be contested soon. Train your troops!",
    "Thanks for the help with my research, friends.",
    "Who sells iron? I need it for my walls.",
    "Well fought last night, everyone.",
};

/// A veteran starts with one player already blocked, so that the block list has something to show.
json veteranBlockList()
{
    return json::array({{{"uid", "900000001"}, {"name", "Grumbleweed"}, {"pic", 2}, {"power", 12000}}});
}

/// The alliance a player belongs to, as the alliance rules keep their members; 0 for none.
int32_t allianceOf(const World& world, const std::string& uid)
{
    const auto state = world.features.find("alliance");
    if (state == world.features.end() || !state->second.contains("alliances")) {
        return 0;
    }
    for (const auto& [id, alliance] : state->second["alliances"].items()) {
        if (alliance.contains("members") && alliance["members"].contains(uid)) {
            return alliance.value("id", 0);
        }
    }
    return 0;
}

/// The players this one has blocked: uid, name, pic and power of each.
json blockedOf(const Player& p)
{
    const auto found = p.features.find(kFeature);
    if (found != p.features.end() && found->second.contains("blocked")) {
        return found->second["blocked"];
    }
    return p.guideStep == kGuideDone ? veteranBlockList() : json::array();
}

bool hasBlocked(const Player& p, const std::string& uid)
{
    const json list = blockedOf(p);
    return std::any_of(list.begin(), list.end(), [&](const json& e) { return e.value("uid", "") == uid; });
}

/// The history of a channel in the world's chat state, oldest first; alliance channels are kept per alliance.
json& history(World& world, int32_t channel, int32_t alliance)
{
    json& state = world.features[kFeature];
    const std::string key = channel == kAlliance ? "alliance/" + std::to_string(alliance) : "kingdom";
    json& lines = state["history"][key];
    if (!lines.is_array()) {
        lines = json::array();
    }
    return lines;
}

void fillSender(ExLiteUser& user, const Player& p, int32_t alliance)
{
    user.set_userid(p.uid);
    user.set_nickname(p.name);
    user.set_pic(p.pic);
    user.set_level(p.level);
    user.set_allianceid(alliance);
}

ExChatInfo lineFrom(const json& stored)
{
    ExChatInfo line;
    line.set_type(stored.value("type", 0));
    line.set_subtype(stored.value("subtype", 0));
    line.set_content(stored.value("content", ""));
    line.set_language(stored.value("language", 0));
    line.set_time(stored.value("time", int64_t{0}));
    line.set_sendtime(stored.value("sendtime", 0));
    line.set_mailid(stored.value("mailID", 0));
    line.set_randomid(stored.value("randomid", 0));
    ExLiteUser& user = *line.mutable_user();
    user.set_userid(stored.value("uid", ""));
    user.set_nickname(stored.value("name", ""));
    user.set_pic(stored.value("pic", 0));
    user.set_level(stored.value("level", 0));
    const int32_t alliance = stored.value("alliance", 0);
    user.set_allianceid(alliance);
    if (alliance != 0) {
        line.mutable_alliancedata()->set_id(alliance);
    }
    return line;
}

json stored(const ExChatInfo& line)
{
    return {{"type", line.type()},
            {"subtype", line.subtype()},
            {"content", line.content()},
            {"language", line.language()},
            {"time", line.time()},
            {"sendtime", line.sendtime()},
            {"mailID", line.mailid()},
            {"randomid", line.randomid()},
            {"uid", line.user().userid()},
            {"name", line.user().nickname()},
            {"pic", line.user().pic()},
            {"level", line.user().level()},
            {"alliance", line.user().allianceid()}};
}

bool blank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

DseChat chatResult(int32_t ret)
{
    DseChat reply;
    reply.set_ret(ret);
    return reply;
}

/// The text of a translation reply: quotes and backslashes escaped, as the endpoint writes them.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + '"';
}

/// The stand-in has no translator: it answers with the text marked by the target language.
HttpReply translate(const HttpRequest& req)
{
    const auto text = req.fields.find("q");
    const auto target = req.fields.find("tl");
    if (text == req.fields.end() || target == req.fields.end()) {
        return {.status = 400, .body = "missing q or tl", .contentType = "text/plain"};
    }
    const bool ascii = std::all_of(text->second.begin(), text->second.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const std::string translation = "[" + target->second + "] " + text->second;
    const std::string source = ascii ? "en" : "auto";
    HttpReply reply;
    reply.contentType = "application/json; charset=UTF-8";
    reply.body = "[[[" + quoted(translation) + "," + quoted(text->second) + ",\"\",\"\"]],," + quoted(source) +
                 ",,,,[[" + quoted(source) + "]]]";
    return reply;
}

/// Files a line into a channel's history and pushes it to every signed-in player of the channel who has not blocked
/// its sender.
void postLine(ServerAccess& ctx, const ExChatInfo& line, int32_t alliance, const std::string& sender)
{
    json& lines = history(ctx.world(), line.type(), alliance);
    lines.push_back(stored(line));
    if (lines.size() > kHistoryLines) {
        lines.erase(lines.begin());
    }
    ctx.changed();
    DsePushChat push;
    *push.add_infos() = line;
    for (const auto& [uid, p] : ctx.world().players) {
        const bool inChannel = line.type() == kKingdom || allianceOf(ctx.world(), uid) == alliance;
        if (inChannel && (uid == sender || !hasBlocked(p, sender))) {
            ctx.pushTo(uid, push);
        }
    }
}

/// One neighbour says the next line of the kingdom's small talk when its time has come.
void neighboursTalk(TickContext& ctx)
{
    if (!ctx.neighboursMarch() || ctx.world().players.empty()) {
        return;
    }
    json& state = ctx.world().features[kFeature]["neighbours"];
    if (!state.is_object()) {
        state = json::object();
    }
    const int64_t now = ctx.now();
    if (state.value("next", int64_t{0}) > now) {
        return;
    }
    const int32_t said = state.value("said", 0);
    state["said"] = said + 1;
    state["next"] = now + kNeighbourGap;
    const Neighbour& who = kNeighbours[static_cast<size_t>(said) % std::size(kNeighbours)];
    ExChatInfo line;
    line.set_type(kKingdom);
    line.set_subtype(kKingdom);
    line.set_content(kNeighbourLines[static_cast<size_t>(said) % std::size(kNeighbourLines)]);
    line.set_time(now);
    line.set_sendtime(static_cast<int32_t>(now));
    ExLiteUser& user = *line.mutable_user();
    user.set_userid(who.uid);
    user.set_nickname(who.name);
    user.set_pic(who.pic);
    user.set_level(who.level);
    postLine(ctx, line, 0, who.uid);
}

} // namespace

RV_SANDBOX_RULES(chat)
{
    rules.replyType<DceChat, DseChat>();
    rules.replyType<DceChatRecord, DseChatRecord>();
    rules.replyType<DceBanUserChat, DseBanUserChat>();

    rules.on<DceChat>([](Context& ctx, const DceChat& req) {
        const Player& sender = ctx.player();
        const int32_t alliance = allianceOf(ctx.world(), sender.uid);
        if (req.type() != kKingdom && req.type() != kAlliance) {
            ctx.reply(chatResult(kNoSuchChannel));
            return;
        }
        if (req.type() == kAlliance && alliance == 0) {
            ctx.reply(chatResult(kNotInAlliance));
            return;
        }
        if (blank(req.content())) {
            ctx.reply(chatResult(kEmptyLine));
            return;
        }
        ExChatInfo line;
        line.set_type(req.type());
        line.set_subtype(req.subtype());
        line.set_content(req.content());
        line.set_language(req.language());
        line.set_time(ctx.now());
        line.set_sendtime(static_cast<int32_t>(ctx.now()));
        line.set_mailid(req.mailid());
        line.set_randomid(req.randomid());
        fillSender(*line.mutable_user(), sender, alliance);
        if (alliance != 0) {
            line.mutable_alliancedata()->set_id(alliance);
        }

        ctx.reply(chatResult(0));
        postLine(ctx, line, alliance, sender.uid);
    });

    rules.on<DceChatRecord>([](Context& ctx, const DceChatRecord& req) {
        DseChatRecord reply;
        reply.set_type(req.type());
        reply.set_subtype(req.subtype());
        const Player& reader = ctx.player();
        const int32_t alliance = allianceOf(ctx.world(), reader.uid);
        if (req.type() != kKingdom && req.type() != kAlliance) {
            reply.set_ret(kNoSuchChannel);
            ctx.reply(reply);
            return;
        }
        if (req.type() == kAlliance && alliance == 0) {
            reply.set_ret(kNotInAlliance);
            ctx.reply(reply);
            return;
        }
        reply.set_ret(0);
        // Counted from the newest line, and listed newest first: the client puts each line before the older ones.
        std::vector<const json*> visible;
        const json& lines = history(ctx.world(), req.type(), alliance);
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (!hasBlocked(reader, it->value("uid", ""))) {
                visible.push_back(&*it);
            }
        }
        const int32_t first = std::max(req.startindex(), 0);
        const int32_t last = std::min(req.endindex(), first + kPageLines - 1);
        for (int32_t i = first; i <= last && i < static_cast<int32_t>(visible.size()); ++i) {
            *reply.add_infos() = lineFrom(*visible.at(static_cast<size_t>(i)));
        }
        ctx.reply(reply);
    });

    rules.on<DceBanUserChat>([](Context& ctx, const DceBanUserChat& req) {
        DseBanUserChat reply;
        reply.set_type(req.type());
        Player& p = ctx.player();
        const Player* target = ctx.world().player(req.taruid());
        if (req.type() != kBlock && req.type() != kUnblock) {
            reply.set_ret(kNoSuchOperation);
            ctx.reply(reply);
            return;
        }
        json list = blockedOf(p);
        const auto listed =
            std::find_if(list.begin(), list.end(), [&](const json& e) { return e.value("uid", "") == req.taruid(); });
        ExLiteUser& user = *reply.mutable_user();
        user.set_userid(req.taruid());
        if (req.type() == kBlock) {
            if (req.taruid() == p.uid) {
                reply.set_ret(kBlockSelf);
                ctx.reply(reply);
                return;
            }
            const Neighbour* neighbour = neighbourOf(req.taruid());
            if (!target && !neighbour) {
                reply.set_ret(kNoSuchPlayer);
                ctx.reply(reply);
                return;
            }
            if (target) {
                fillSender(user, *target, allianceOf(ctx.world(), target->uid));
            } else {
                user.set_nickname(neighbour->name);
                user.set_pic(neighbour->pic);
                user.set_level(neighbour->level);
            }
            if (listed == list.end()) {
                list.push_back({{"uid", req.taruid()}, {"name", user.nickname()}, {"pic", user.pic()}, {"power", 0}});
            }
        } else {
            if (listed == list.end()) {
                reply.set_ret(kNotBlocked);
                ctx.reply(reply);
                return;
            }
            user.set_nickname(listed->value("name", ""));
            user.set_pic(listed->value("pic", 0));
            list.erase(listed);
        }
        p.features[kFeature]["blocked"] = list;
        reply.set_ret(0);
        ctx.reply(reply);
    });

    rules.snapshot([](const Player& p, const ServerInfo&, DseInit& s) {
        for (const json& entry : blockedOf(p)) {
            ExLiteUser& blocked = *s.add_banuserlist();
            blocked.set_userid(entry.value("uid", ""));
            blocked.set_nickname(entry.value("name", ""));
            blocked.set_pic(entry.value("pic", 0));
            blocked.set_power(entry.value("power", 0));
        }
    });

    rules.everyTick(neighboursTalk);

    rules.http("POST", "/translate_a/single", [](HttpContext&, const HttpRequest& req) { return translate(req); });
}

} // namespace sandbox
