// The mailbox: list pages by group, opening, reading, saving, rewards, deleting (saved mails and unclaimed rewards
// stay), conversations between players and alliance mail, briefing lists and the scrolling notices. A start gets a
// few mails of every report kind.
#include "sandbox/Rules.h"
#include "sandbox/Starts.h"
#include "sandbox/rules/Alliances.h"
#include "sandbox/rules/MailBox.h"
#include "sandbox/rules/PlayerPushes.h"

#include <fmt/format.h>
#include <google/protobuf/util/json_util.h>
#include <openssl/evp.h>

#include "DceMailOpt.pb.h"
#include "DceNotice.pb.h"
#include "DseMailOpt.pb.h"
#include "DseMailPush.pb.h"
#include "DseNotice.pb.h"
#include "DseUserData.pb.h"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <set>
#include <utility>

namespace sandbox {
namespace mail {
namespace {

// One key names two records. In a player's features it holds the mailbox, as "mails" and "seeded";
// in the world's features it holds the id counter, "nextId". Handlers never edit the stored mails
// in place: load() decodes copies, the handler changes them, and save() writes the whole list
// back. A change that is not saved is lost, and two loaded copies of one mailbox would overwrite
// each other.
constexpr const char* kFeature = "mail";
// Used for the list and briefing pages, which count from 0, and for the later pages of a grouped
// mail, which count from 1 and start after kGroupFirstPage.
constexpr int kPageSize = 10;
/// The reports of a grouped mail that its first page (the list's and the reading's) carries.
constexpr int kGroupFirstPage = 12;
/// The unread list of a briefing reply has one count per mail type up to this one.
constexpr int kBriefingCounts = 10;

// Refusals.
constexpr int kNoSuchMail = 1901;
constexpr int kNoReward = 1902;
constexpr int kNoSuchPlayer = 1903;
constexpr int kNoAlliance = 1904;
constexpr int kEmptyMail = 1905;

// Language keys of the mails the sandbox writes itself.
constexpr int32_t kWelcomeTitle = 105800;
constexpr int32_t kWelcomeBody = 105801;
constexpr int32_t kSupplyTitle = 105802;
constexpr int32_t kSupplyBody = 105803;
constexpr int32_t kNewsTitle = 105804;
constexpr int32_t kNewsBody = 105805;

/// The rebel of the seeded monster report.
constexpr int32_t kSeededRebel = 710001;
/// The soldier of the seeded reports' armies, a "soldier" row, and the traps of the seeded battle's defender.
constexpr int32_t kSoldierKind = 107000;
constexpr std::array<int32_t, 2> kSeededTraps = {108000, 108100};
constexpr int kNoticeCycle = 600;
// How long a notice stays valid. The stop time is worked out from the moment of each push or
// reply, so a notice sent again runs for another full day.
constexpr int kNoticeSeconds = 86400;

// Base64 yields four characters for each started group of three bytes, and EVP_EncodeBlock also
// writes a closing NUL, hence the extra byte. Four input bytes give 4 * ((4 + 2) / 3) + 1 = 9
// bytes of room and a return value of 8; the resize then drops the NUL from the string.
std::string base64Encode(const std::string& text)
{
    std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// The player's mail record, created on first use. Anything stored there that is not an object is
// replaced by an empty one, so that callers can index it by key. The reference points into the
// player's features, so writes through it take effect at once.
nlohmann::json& state(Player& player)
{
    nlohmann::json& s = player.features[kFeature];
    if (!s.is_object()) {
        s = nlohmann::json::object();
    }
    return s;
}

// A reward counts as open while its status is 0, which is also the protobuf default. A mail seeded
// with a reward therefore needs no explicit status, and claimReward() closes it by setting 1.
bool hasUnclaimedReward(const ExMail& mail)
{
    return mail.has_reward() && mail.rewardstatus() == 0;
}

// Returns null when the id is not in the list. The pointer leads into the caller's vector: it
// holds only until that vector grows or shrinks, and changes made through it reach the player only
// with a later save().
ExMail* findMail(std::vector<ExMail>& mails, int32_t id)
{
    const auto found = std::ranges::find_if(mails, [id](const ExMail& m) { return m.id() == id; });
    return found == mails.end() ? nullptr : &*found;
}

/// Newest first, the way the mailbox lists.
std::vector<const ExMail*> newestFirst(const std::vector<ExMail>& mails)
{
    // The list holds pointers into the given vector, which must outlive it and stay unchanged
    // meanwhile.
    std::vector<const ExMail*> list;
    for (const ExMail& m : mails) {
        list.push_back(&m);
    }
    // A stable sort keeps mails of equal time in their stored order, so that the pages cut from
    // this list do not shuffle between two requests.
    std::ranges::stable_sort(list, [](const ExMail* a, const ExMail* b) { return a->time() > b->time(); });
    return list;
}

// The counts are appended, so this may run only once per reply. They describe the list passed in,
// which must already contain the change being answered.
void fillCounts(DseMailOpt& reply, const std::vector<ExMail>& mails)
{
    for (int32_t count : unreadByGroup(mails)) {
        reply.add_unread(count);
    }
    reply.set_total(static_cast<int32_t>(mails.size()));
}

// The start of a successful reply. It repeats the request's type, since one message pair serves
// all mailbox operations.
DseMailOpt answerOf(const DceMailOpt& request)
{
    DseMailOpt reply;
    reply.set_type(request.type());
    reply.set_ret(0);
    return reply;
}

// Answers with an error code only, without mails or counts. Callers return right after it and
// refuse before they change anything, so a refused request leaves the mailbox as it was.
void refuse(Context& ctx, const DceMailOpt& request, int code)
{
    DseMailOpt reply;
    reply.set_type(request.type());
    reply.set_ret(code);
    ctx.reply(reply);
}

// One written line of a conversation. Type 0 marks plain text; the invitation card made in
// inviteFromNeighbours() uses 1. The same line is put into every participant's copy, so that all
// of them show the same writer and time.
ExMail4ChatData lineOf(const Player& writer, int64_t now, const std::string& text, bool toAll)
{
    ExMail4ChatData line;
    line.set_mail4chattype(0);
    line.set_userid(writer.uid);
    line.set_time(static_cast<int32_t>(now));
    line.mutable_chat()->set_sendtoall(toAll);
    line.mutable_chat()->set_content(text);
    return line;
}

/// The conversation of the owner with the partner; made with the id when missing.
ExMail& conversationWith(std::vector<ExMail>& mails, const Player& partner, int32_t id, int32_t type)
{
    // The id alone decides, because both sides of a conversation store their copy under the same
    // id.
    for (ExMail& m : mails) {
        if (m.id() == id) {
            return m;
        }
    }
    // The partner's name and picture are taken when the copy is made and are not refreshed on
    // later lines. The returned reference is into the vector, so the caller must not add further
    // mails while using it.
    ExMail& m = mails.emplace_back();
    m.set_id(id);
    m.set_type(type);
    m.set_senderid(partner.uid);
    m.set_sendername(partner.name);
    m.set_senderpic(partner.pic);
    m.mutable_chatmail()->set_frdid(partner.uid);
    m.mutable_chatmail()->set_frdname(partner.name);
    m.mutable_chatmail()->set_frdpic(partner.pic);
    return m;
}

/// The id of the conversation between two players: the one the sender answers, else the pair's, else a new one.
int32_t conversationId(World& world, const std::vector<ExMail>& senderMails, const std::vector<ExMail>& targetMails,
                       int32_t answered, const std::string& sender, const std::string& partner)
{
    // An answered id of 0 means that the request does not answer a mail, so it must not match.
    for (const ExMail& m : senderMails) {
        if (m.type() == kConversation && m.id() == answered && answered != 0) {
            return m.id();
        }
    }
    for (const ExMail& m : senderMails) {
        if (m.type() == kConversation && m.chatmail().frdid() == partner) {
            return m.id();
        }
    }
    // The sender may have deleted their own copy while the target still has one. Taking the id
    // from the target's side keeps the two copies joined instead of starting a second
    // conversation.
    for (const ExMail& m : targetMails) {
        if (m.type() == kConversation && m.chatmail().frdid() == sender) {
            return m.id();
        }
    }
    return nextId(world);
}

/// The copy of a conversation that carries one line: what a send reply or a push holds.
ExMail withLastLine(const ExMail& conversation)
{
    ExMail copy = conversation;
    // Only the copy is shortened. Its total line count stays that of the whole conversation, so
    // the receiver can tell that there is more than the one line it holds.
    copy.mutable_chatmail()->clear_content();
    if (conversation.chatmail().content_size() > 0) {
        *copy.mutable_chatmail()->add_content() =
            conversation.chatmail().content(conversation.chatmail().content_size() - 1);
    }
    return copy;
}

// The uid is tried first and the name is the fallback. An empty name matches nobody; otherwise a
// request with neither field filled could hit a player without a name. Returns null when both
// searches fail.
Player* findPlayer(World& world, const std::string& uid, const std::string& name)
{
    if (Player* p = world.player(uid)) {
        return p;
    }
    for (auto& [id, p] : world.players) {
        if (!name.empty() && p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

// Reads the alliance id straight from the player's "alliance" feature. 0 stands for no alliance,
// also when the feature is missing or is not an object, and callers test for it.
int64_t allianceOf(const Player& player)
{
    const auto found = player.features.find("alliance");
    if (found == player.features.end() || !found->second.is_object()) {
        return 0;
    }
    return found->second.value("allianceId", int64_t{0});
}

/// A neighbour of the sandbox's world has no mailbox of its own: an answer to its conversation stays in the sender's
/// copy, which is all there is of it. False when the request answers no such conversation.
bool answerNeighbour(Context& ctx, const DceMailOpt& request)
{
    Player& sender = ctx.player();
    std::vector<ExMail> own = load(sender);
    // All conditions must hold: a conversation with the answered, non-zero id, whose partner is
    // the one the request names and is not a player of this world. A partner who is a player is
    // left to sendToPlayer(), which writes both copies.
    const auto answered = std::find_if(own.begin(), own.end(), [&](const ExMail& m) {
        return m.type() == kConversation && m.id() == request.mailid() && request.mailid() != 0 &&
               m.chatmail().frdid() == request.taruserid() && !request.taruserid().empty() &&
               ctx.world().player(m.chatmail().frdid()) == nullptr;
    });
    if (answered == own.end()) {
        return false;
    }
    // The request is known to belong to a neighbour's conversation here, so it is refused and
    // reported as handled. Returning false would make the caller send a second reply.
    if (request.contents().empty()) {
        refuse(ctx, request, kEmptyMail);
        return true;
    }
    const ExMail4ChatData line = lineOf(sender, ctx.now(), request.contents(), false);
    *answered->mutable_chatmail()->add_content() = line;
    answered->set_time(line.time());
    answered->set_totalchatcnt(answered->chatmail().content_size());
    answered->set_unread(0);
    // Taken before the reply is built, so that the reply carries only the new line and not the
    // whole conversation.
    const ExMail mine = withLastLine(*answered);
    save(sender, own);
    ctx.changed();
    DseMailOpt reply = answerOf(request);
    *reply.add_mail() = mine;
    fillCounts(reply, own);
    ctx.reply(reply);
    return true;
}

// Sends one line between two players. Both mailboxes are loaded and each gets its own copy of the
// conversation under a shared id: the sender's is marked read, the target's counts one more unread
// line. The sender gets the reply and the target a push, each with only the new line and the
// counts of its own mailbox.
void sendToPlayer(Context& ctx, const DceMailOpt& request)
{
    World& world = ctx.world();
    Player& sender = ctx.player();
    Player* target = findPlayer(world, request.taruserid(), request.tarusername());
    // Tried only when no player was found. A true result means that the reply has already been
    // sent, whether the line was accepted or refused.
    if (!target && answerNeighbour(ctx, request)) {
        return;
    }
    // Writing to oneself is refused. It would load one mailbox twice, and the second save would
    // overwrite the first.
    if (!target || target->uid == sender.uid) {
        return refuse(ctx, request, kNoSuchPlayer);
    }
    if (request.contents().empty()) {
        return refuse(ctx, request, kEmptyMail);
    }
    std::vector<ExMail> own = load(sender);
    std::vector<ExMail> theirs = load(*target);
    // Comes after all refusals, because it may use up a new id from the world's counter.
    const int32_t id = conversationId(world, own, theirs, request.mailid(), sender.uid, target->uid);
    const ExMail4ChatData line = lineOf(sender, ctx.now(), request.contents(), false);

    ExMail& mine = conversationWith(own, *target, id, kConversation);
    *mine.mutable_chatmail()->add_content() = line;
    mine.set_time(line.time());
    mine.set_totalchatcnt(mine.chatmail().content_size());
    mine.set_unread(0);
    save(sender, own);

    ExMail& copy = conversationWith(theirs, sender, id, kConversation);
    *copy.mutable_chatmail()->add_content() = line;
    copy.set_time(line.time());
    copy.set_totalchatcnt(copy.chatmail().content_size());
    // The unread number of a conversation counts its lines, so two lines sent before the target
    // looks give 2. The group counts in the push still count this mail once.
    copy.set_unread(copy.unread() + 1);
    const ExMail pushed = withLastLine(copy);
    save(*target, theirs);
    ctx.changed();

    DseMailOpt reply = answerOf(request);
    *reply.add_mail() = withLastLine(mine);
    fillCounts(reply, own);
    ctx.reply(reply);

    DseMailPush push;
    for (int32_t count : unreadByGroup(theirs)) {
        push.add_unread(count);
    }
    push.set_total(static_cast<int32_t>(theirs.size()));
    *push.mutable_mail() = pushed;
    ctx.pushTo(target->uid, push);
}

// Each member keeps a single alliance letter that collects all lines. The loop loads, extends and
// saves every member's mailbox in turn; members other than the sender get a push, and the sender's
// own copy goes into the reply.
void sendToAlliance(Context& ctx, const DceMailOpt& request)
{
    World& world = ctx.world();
    Player& sender = ctx.player();
    const int64_t alliance = allianceOf(sender);
    // The request must name the alliance that the sender is in now; a player without one has 0 and
    // is refused even if the request says 0 as well.
    if (alliance == 0 || alliance != request.allianceid()) {
        return refuse(ctx, request, kNoAlliance);
    }
    if (request.contents().empty()) {
        return refuse(ctx, request, kEmptyMail);
    }
    const ExMail4ChatData line = lineOf(sender, ctx.now(), request.contents(), true);
    ExMail sent;
    for (auto& [uid, member] : world.players) {
        if (allianceOf(member) != alliance) {
            continue;
        }
        std::vector<ExMail> mails = load(member);
        ExMail* letter = nullptr;
        for (ExMail& m : mails) {
            if (m.type() == kAllianceMail) {
                letter = &m;
            }
        }
        // The letter is made when the first line reaches a member who has none. Its id is the
        // member's own, so copies of the same alliance letter have different ids, unlike the two
        // copies of a private conversation.
        if (!letter) {
            letter = &mails.emplace_back();
            letter->set_id(nextId(world));
            letter->set_type(kAllianceMail);
            letter->set_senderid(fmt::format("{}", alliance));
            letter->mutable_chatmail()->set_frdid(fmt::format("{}", alliance));
        }
        *letter->mutable_chatmail()->add_content() = line;
        letter->set_time(line.time());
        // The sender name is replaced with each line, so the letter shows who wrote last.
        letter->set_sendername(sender.name);
        letter->set_totalchatcnt(letter->chatmail().content_size());
        // The writer has seen their own line, which also marks earlier lines read for them. For
        // everyone else the number of unread lines grows by one.
        letter->set_unread(uid == sender.uid ? 0 : letter->unread() + 1);
        const ExMail one = withLastLine(*letter);
        save(member, mails);
        if (uid == sender.uid) {
            sent = one;
        } else {
            DseMailPush push;
            for (int32_t count : unreadByGroup(mails)) {
                push.add_unread(count);
            }
            push.set_total(static_cast<int32_t>(mails.size()));
            *push.mutable_mail() = one;
            ctx.pushTo(uid, push);
        }
    }
    ctx.changed();
    DseMailOpt reply = answerOf(request);
    *reply.add_mail() = sent;
    // Loaded again because the sender's mailbox was changed and saved inside the loop.
    fillCounts(reply, load(sender));
    ctx.reply(reply);
}

/// Pays a mail's reward into the player's resources and bag.
void payReward(Player& player, const ExReward& reward)
{
    // A reward's amounts are matched to the player's resources by position. Amounts beyond
    // kResourceCount are ignored, and a shorter list leaves the remaining resources untouched.
    for (int i = 0; i < reward.res_size() && i < kResourceCount; ++i) {
        player.resources.at(static_cast<size_t>(i)) += reward.res(i);
    }
    for (const ExBagItem& item : reward.item()) {
        auto held = std::ranges::find_if(player.bag, [&](const BagItem& b) { return b.id == item.id(); });
        if (held == player.bag.end()) {
            player.bag.push_back({item.id(), item.count()});
        } else {
            held->count += item.count();
        }
    }
}

/// Deletes the mails the test accepts, except saved ones and those with an unclaimed reward.
template <class Test>
void deleteWhere(std::vector<ExMail>& mails, Test accepts)
{
    // The caller's test only narrows the choice; the two protections apply to every way of
    // deleting. A request that names a saved mail is not refused: the mail simply stays and is
    // still in the counts of the reply.
    std::erase_if(mails, [&](const ExMail& m) { return accepts(m) && m.lock() == 0 && !hasUnclaimedReward(m); });
}

/// The notices of the city's notice bar.
DseNotice currentNotices(int64_t now)
{
    DseNotice notices;
    notices.set_type(1);
    NoticeOne& notice = *notices.add_noticelist();
    notice.set_cycle(kNoticeCycle);
    notice.set_priority(1);
    notice.set_stoptime(static_cast<int32_t>(now + kNoticeSeconds));
    // The notice text travels as Base64, unlike the text of mails.
    notice.set_text(base64Encode("The caravans of the north road arrive at dawn: markets open an hour early."));
    return notices;
}

// --- the mails a start begins with ----------------------------------------------------------------------------------

/// A new mail, not read yet.
ExMail unreadMail(int32_t id, int32_t type, int64_t time)
{
    ExMail m;
    m.set_id(id);
    m.set_type(type);
    m.set_time(static_cast<int32_t>(time));
    m.set_unread(1);
    return m;
}

// A mail whose title and text are language keys instead of written text. Rewards are added by the
// caller.
ExMail systemMail(int32_t id, int64_t time, int32_t title, int32_t body)
{
    ExMail m = unreadMail(id, kNotice, time);
    m.set_senderid("100102");
    m.set_titleid(title);
    m.set_messageid(body);
    return m;
}

/// The reports a grouped mail (monster attacks, gatherings, resource help) carries.
int groupedCount(const ExMail& m)
{
    // Gives -1 for types that do not group reports, which differs from 0, a grouped mail without
    // reports. Callers test the sign to choose between whole mails and slices.
    switch (m.type()) {
    case kMonster:
        return m.monstermail().content_size();
    case kGathering:
        return m.resourcemail().content_size();
    case kTrade:
        return m.alntrademail().content_size();
    default:
        return -1;
    }
}

/// The grouped mail with only its reports from `start`, `count` of them, and the number it holds in all.
ExMail groupSlice(const ExMail& m, int start, int count)
{
    ExMail slice = m;
    const int total = groupedCount(m);
    // Reports are counted newest first: a gathering mail keeps its newest last.
    const bool newestLast = m.type() == kGathering;
    // The reports are copied out first, because the target list is cleared before it is refilled.
    // For a gathering mail the index runs from the end, and the result is turned round to restore
    // the stored order. With reports 0 to 4, start 0 and count 2 pick 4 and 3, and the slice holds
    // 3, 4. A start beyond the end gives an empty slice.
    auto cut = [start, count, newestLast](auto* content) {
        auto whole = *content;
        content->Clear();
        const int n = whole.size();
        for (int i = start; i < n && i < start + count; ++i) {
            *content->Add() = whole.Get(newestLast ? n - 1 - i : i);
        }
        if (newestLast) {
            std::reverse(content->begin(), content->end());
        }
    };
    switch (m.type()) {
    case kMonster:
        cut(slice.mutable_monstermail()->mutable_content());
        break;
    case kGathering:
        cut(slice.mutable_resourcemail()->mutable_content());
        break;
    case kTrade:
        cut(slice.mutable_alntrademail()->mutable_content());
        break;
    default:
        return slice;
    }
    // The total stays that of the whole mail, so that a reader of a slice knows how many reports
    // there are to page through.
    slice.set_totalchatcnt(total);
    return slice;
}

/// A grouped mail as the lists and the reading show it: its newest reports; the rest come by pages.
ExMail firstPageOf(const ExMail& m)
{
    return groupedCount(m) < 0 ? m : groupSlice(m, 0, kGroupFirstPage);
}

/// The first report of the page a grouped mail's reader asks for, the first page holding `kGroupFirstPage`.
int groupPageStart(int32_t page)
{
    // Pages count from 1. Page 2 starts at 12 + 10 * 0 = 12 and page 3 at 22. The seeded monster
    // mail with its 30 reports thus ends on page 3, which holds the last 8.
    return page <= 1 ? 0 : kGroupFirstPage + kPageSize * (page - 2);
}

// A fighter with a single soldier line, for the seeded reports. The uid and the position are set
// both on the fighter and on its user part. The survivors are the troops less the losses, 1200 -
// 380 = 820, so the losses must not exceed the troops.
ExFightUser fighter(const std::string& uid, const std::string& name, int32_t pos, int32_t troops, int32_t lost)
{
    ExFightUser f;
    f.set_uid(uid);
    f.mutable_user()->set_userid(uid);
    f.mutable_user()->set_nickname(name);
    f.mutable_user()->set_level(12);
    f.set_pos(pos);
    f.mutable_user()->set_pos(pos);
    ExFightArmy& army = *f.add_army();
    army.set_armyid(kSoldierKind);
    army.set_totalcnt(troops);
    army.set_leftcnt(troops - lost);
    army.set_deadcnt(lost);
    return f;
}

/// Older attacks on the rebels around the city, after the newest one: won, lost and missed, with their rewards,
/// so that the group has pages to load.
void addMonsterHistory(ExMail4Monster& monsters, int32_t cityGrid, int64_t now)
{
    constexpr int kOlderAttacks = 29;
    for (int i = 1; i <= kOlderAttacks; ++i) {
        ExMail4MonsterContent& c = *monsters.add_content();
        // One report an hour, counting back from the newest, which the caller dated 1800 seconds
        // before now: i = 1 gives now - 5400. Adding them in this order keeps the list newest
        // first, as groupSlice() expects of monster reports.
        c.set_time(static_cast<int32_t>(now - 1800 - 3600 * i));
        c.set_grid(cityGrid + 6 + i % 5);
        // Cycles through the three results: i = 1, 5, 9 give 2, i = 2, 6, 10 give 3, and the
        // others give 1. Only result 1 gets a reward and no loss of power, and only there can the
        // rebel be killed, as at i = 3.
        const int win = i % 4 == 1 ? 2 : i % 4 == 2 ? 3 : 1;
        c.set_win(win);
        c.set_killmonster(win == 1 && i % 3 == 0);
        c.mutable_monrst()->set_monsterid(kSeededRebel);
        c.mutable_atkrst()->set_leftcnt(1800 - 20 * i);
        c.mutable_atkrst()->set_woundedcnt(40 + i);
        c.mutable_atkrst()->set_deadcnt(10 + i);
        c.mutable_atkrst()->set_powerlost(win == 1 ? 0 : 900 + 30 * i);
        if (win == 1) {
            c.mutable_reward()->set_exp(120 + 10 * i);
            c.mutable_reward()->add_res(1000 * i);
        }
    }
}

/// The greeting and the invitation card of the first neighbours' alliance, which the player is then invited to: a
/// conversation the player can answer.
void inviteFromNeighbours(ServerAccess& access, const Player& p, int64_t time, std::vector<ExMail>& mails)
{
    alliances::Alliances all(access);
    alliances::seedNeighbourAlliances(access, all);
    alliances::Alliance* inviting = nullptr;
    // The lowest id among the alliances with a named leader is taken, so the choice does not
    // depend on the order of the container. The leader's name is needed because the letter is
    // written in it.
    for (auto& [id, a] : all.state.alliances) {
        if (!a.leaderName.empty() && (inviting == nullptr || a.id < inviting->id)) {
            inviting = &a;
        }
    }
    // Without such an alliance, or when the player already belongs to one, no letter is written
    // and no invitation is recorded.
    if (inviting == nullptr || all.of(p.uid) != nullptr) {
        return;
    }
    // The invitation is recorded with the alliance as well as shown in the letter; the search
    // keeps the player from being listed twice.
    if (std::find(inviting->invited.begin(), inviting->invited.end(), p.uid) == inviting->invited.end()) {
        inviting->invited.push_back(p.uid);
    }
    // A letter from the leader: the wire carries an invitation as a card line of a conversation. The veteran has
    // read it already, so the mailbox still opens on the unread reports.
    ExMail& invite = mails.emplace_back(unreadMail(nextId(access.world()), kConversation, time));
    invite.set_unread(0);
    invite.set_senderid(inviting->leader);
    invite.set_sendername(inviting->leaderName);
    ExMail4Chat& chat = *invite.mutable_chatmail();
    chat.set_frdid(inviting->leader);
    chat.set_frdname(inviting->leaderName);
    const char* greetings[] = {"Well met, neighbour. Your walls held fast against the raiders last night.",
                               "We keep watch over the same passes. Stand with us and no rally will catch you alone."};
    // The greetings are dated 120 and 60 seconds before the card, which bears the mail's own time,
    // so the lines stand in order of time.
    int32_t at = static_cast<int32_t>(time) - 120;
    for (const char* text : greetings) {
        ExMail4ChatData& line = *chat.add_content();
        line.set_userid(inviting->leader);
        line.set_time(at);
        line.mutable_chat()->set_content(text);
        at += 60;
    }
    // The line that makes the letter an invitation: type 1 with the alliance's data attached,
    // where a plain line has type 0. It repeats the alliance's name, leader, strength and member
    // count as they are now; later changes do not reach the card.
    ExMail4ChatData& card = *chat.add_content();
    card.set_mail4chattype(1);
    card.set_userid(inviting->leader);
    card.set_time(static_cast<int32_t>(time));
    ExAlliance& aln = *card.mutable_aln();
    aln.set_id(inviting->id);
    aln.set_uesrcnt(static_cast<int32_t>(inviting->members.size()));
    aln.set_maxusercnt(50);
    aln.set_power(inviting->neighbourPower);
    aln.set_leadername(inviting->leaderName);
    aln.mutable_base()->set_name(inviting->name);
    aln.mutable_base()->set_abbrname(inviting->abbr);
    aln.mutable_base()->set_icon(inviting->icon);
    aln.mutable_base()->set_language(inviting->language);
    card.mutable_chat()->set_content("Our banners would fly higher with yours beside them.");
}

// Builds a mailbox for a start that is past the guide, with one mail for each kind of report. All
// mails are gathered in a local list and written by the single save at the end. The dates are set
// back from `now` by different amounts, so the mailbox order follows from them and not from the
// order of the code.
void seedReports(ServerAccess& access, Player& p, int64_t now)
{
    World& world = access.world();
    std::vector<ExMail> mails;
    const std::string neighbour = "Brannoc";
    const int32_t neighbourCity = p.cityGrid + 2 * kWorldWidth;

    // Adding a mail can move the vector's contents and break references to earlier ones. Each mail
    // is therefore filled completely before the next is added; keep that order when inserting a
    // report.
    ExMail& battle = mails.emplace_back(unreadMail(nextId(world), kBattle, now - 7200));
    ExMail4Battle& b = *battle.mutable_battlemail();
    b.set_fromgrid(neighbourCity);
    b.set_grid(p.cityGrid);
    b.set_attackside(false);
    b.set_win(true);
    b.set_fighttype(2);
    *b.add_atkplayer() = fighter("npc-brannoc", neighbour, neighbourCity, 1200, 380);
    ExFightUser& me = *b.add_defplayer() = fighter(p.uid, p.name, p.cityGrid, 2000, 120);
    for (const int32_t trap : kSeededTraps) {
        ExFightArmy& line = *me.add_trap();
        line.set_armyid(trap);
        line.set_totalcnt(100);
        line.set_leftcnt(70);
        line.set_deadcnt(30);
        line.set_killcnt(45);
    }
    me.mutable_turret()->set_killcnt(60);
    me.mutable_turret()->set_leftcnt(1);
    // Each side killed what the other lost.
    b.mutable_atkplayer(0)->mutable_army(0)->set_killcnt(120);
    me.mutable_army(0)->set_killcnt(380);
    // The side totals are written by hand and must agree with the fighters above: the attacker's
    // 1200 less 380 leaves 820, the defender's 2000 less 120 leaves 1880. Real battles get theirs
    // from fillTotals().
    b.mutable_atkrst()->set_deadcnt(380);
    b.mutable_atkrst()->set_leftcnt(820);
    b.mutable_defrst()->set_deadcnt(120);
    b.mutable_defrst()->set_leftcnt(1880);
    b.mutable_defrst()->set_win(true);
    b.set_defmaxarmy(2000);

    ExMail& scout = mails.emplace_back(unreadMail(nextId(world), kScout, now - 5400));
    ExMail4Detect& d = *scout.mutable_detectmail();
    d.set_grid(neighbourCity);
    d.set_pttype(1);
    d.set_result(1);
    *d.add_user() = fighter("npc-brannoc", neighbour, neighbourCity, 1200, 0);
    for (int64_t amount : {52000, 48000, 12000}) {
        d.add_hasres(amount);
    }
    d.set_armycnt(1200);
    // A watchtower that sees the resources, the city's defence and the reinforcements.
    d.set_watchlv(12);
    d.set_citydefvalue(1200);
    d.set_citymaxdefvalue(5000);
    ExFightUser& helper = *d.add_user() = fighter("npc-sefa", "Sefa", neighbourCity + 3, 300, 0);
    helper.mutable_user()->set_level(9);

    // Brannoc's scouts came the other way the day before.
    ExMail& scouted = mails.emplace_back(unreadMail(nextId(world), kScouted, now - 9000));
    ExMail4Detected& seen = *scouted.mutable_detectedmail();
    seen.set_grid(p.cityGrid);
    seen.set_pttype(1);
    seen.set_userid("npc-brannoc");
    seen.set_name(neighbour);
    seen.set_alnabbrname("IW");
    seen.set_result(true);

    // A camp by the river, with the troops that hold it.
    ExMail& camp = mails.emplace_back(unreadMail(nextId(world), kEncamp, now - 8400));
    ExMail4Encamp& c = *camp.mutable_encampmail();
    c.set_grid(p.cityGrid + 3 * kWorldWidth + 5);
    c.set_name(p.name);
    c.set_level(12);
    c.set_succ(true);
    ExFightArmy& held = *c.add_army();
    held.set_armyid(kSoldierKind);
    held.set_totalcnt(800);
    held.set_leftcnt(800);

    // Sefa's caravan helped with the last rebuilding.
    ExMail& trade = mails.emplace_back(unreadMail(nextId(world), kTrade, now - 10800));
    ExMail4AlnTradeMailContent& t = *trade.mutable_alntrademail()->add_content();
    t.set_time(static_cast<int32_t>(now - 10800));
    t.set_grid(neighbourCity + 3);
    t.set_userid("npc-sefa");
    t.set_name("Sefa");
    t.set_pic(4);
    for (int32_t amount : {8000, 6000, 2500}) {
        t.add_rescnt(amount);
    }

    ExMail& gathering = mails.emplace_back(unreadMail(nextId(world), kGathering, now - 3600));
    ExMail4ResourceContent& g = *gathering.mutable_resourcemail()->add_content();
    g.set_time(static_cast<int32_t>(now - 3600));
    g.set_grid(p.cityGrid + 4);
    g.set_minelv(3);
    g.set_minetype(1);
    g.set_count(36000);

    ExMail& monster = mails.emplace_back(unreadMail(nextId(world), kMonster, now - 1800));
    ExMail4MonsterContent& mc = *monster.mutable_monstermail()->add_content();
    mc.set_time(static_cast<int32_t>(now - 1800));
    mc.set_grid(p.cityGrid + 6);
    mc.set_win(1);
    mc.set_killmonster(true);
    // A rebel of the table, so that the report can name it.
    mc.mutable_monrst()->set_monsterid(kSeededRebel);
    mc.mutable_monrst()->set_killmonster(true);
    mc.mutable_monrst()->set_lifecnt(0);
    mc.mutable_monrst()->set_maxlifecnt(3);
    // The player's troops after the fight, and the rebel's spoils.
    mc.mutable_atkrst()->set_leftcnt(1780);
    mc.mutable_atkrst()->set_woundedcnt(40);
    mc.mutable_atkrst()->set_deadcnt(20);
    mc.mutable_reward()->set_exp(240);
    for (int64_t amount : {1500, 1500}) {
        mc.mutable_reward()->add_res(amount);
    }
    // Runs after the newest report was added, because the group's reports are stored newest first.
    addMonsterHistory(*monster.mutable_monstermail(), p.cityGrid, now);

    ExMail& supply = mails.emplace_back(systemMail(nextId(world), now - 600, kSupplyTitle, kSupplyBody));
    for (int64_t amount : {20000, 20000, 5000, 0, 0, 50}) {
        supply.mutable_reward()->add_res(amount);
    }
    supply.set_rewardstatus(0);

    mails.push_back(systemMail(nextId(world), now - 900, kNewsTitle, kNewsBody));

    inviteFromNeighbours(access, p, now - 300, mails);

    save(p, mails);
}

// Fills a player's mailbox once. The "seeded" mark is kept in the player's mail record, beside the
// mails; save() replaces only the list, so the mark survives and later logins return at once.
void seed(ServerAccess& access, Player& p, int64_t now)
{
    World& world = access.world();
    nlohmann::json& s = state(p);
    if (s.value("seeded", false)) {
        return;
    }
    s["seeded"] = true;
    // Only a player who has finished the guide gets the reports. Anyone else starts with the
    // welcome mail alone.
    if (p.guideStep == kGuideDone) {
        seedReports(access, p, now);
    }
    // Loaded after seedReports(), which saves a list of its own. Loading earlier would lose the
    // reports when the welcome mail is saved.
    std::vector<ExMail> mails = load(p);
    ExMail& welcome = mails.emplace_back(systemMail(nextId(world), now, kWelcomeTitle, kWelcomeBody));
    for (int64_t amount : {5000, 5000, 0, 0, 0, 0}) {
        welcome.mutable_reward()->add_res(amount);
    }
    save(p, mails);
}

/// Saves the player's mails, and answers with `reply` and the mailbox's counts.
void saveAndAnswer(Context& ctx, const std::vector<ExMail>& mails, DseMailOpt reply)
{
    save(ctx.player(), mails);
    ctx.changed();
    // Counts the list that was just saved, so the reply shows the state after the change. The
    // reply must not hold counts yet, since fillCounts() appends them.
    fillCounts(reply, mails);
    ctx.reply(reply);
}

/// Marks the mails that `which` picks read, and answers with the counts.
void markReadWhere(Context& ctx, const DceMailOpt& req, const std::function<bool(const ExMail&)>& which)
{
    std::vector<ExMail> mails = load(ctx.player());
    for (ExMail& m : mails) {
        if (which(m)) {
            m.set_unread(0);
        }
    }
    saveAndAnswer(ctx, mails, answerOf(req));
}

// Pages count from 0 within the requested group: only mails of the group advance the index, so its
// 14th mail has index 13 and falls on page 13 / 10 = 1. The counts still cover the whole mailbox.
// A page past the end gives a reply without mails.
void listPage(Context& ctx, const DceMailOpt& req)
{
    const std::vector<ExMail> mails = load(ctx.player());
    DseMailOpt reply = answerOf(req);
    reply.set_page(req.page());
    reply.set_mailgroup(req.mailgroup());
    int index = 0;
    for (const ExMail* m : newestFirst(mails)) {
        if (groupOf(m->type()) != req.mailgroup()) {
            continue;
        }
        if (index / kPageSize == req.page()) {
            *reply.add_mail() = firstPageOf(*m);
        }
        ++index;
    }
    fillCounts(reply, mails);
    ctx.reply(reply);
}

void openMails(Context& ctx, const DceMailOpt& req)
{
    std::vector<ExMail> mails = load(ctx.player());
    DseMailOpt reply = answerOf(req);
    // Ids that are not in the mailbox are passed over without a refusal, so the reply may hold
    // fewer mails than were asked for.
    for (int32_t id : req.mailids()) {
        // Fetching a mail's content is not reading it: the read notice (op 23) marks it read.
        if (const ExMail* m = findMail(mails, id)) {
            *reply.add_mail() = firstPageOf(*m);
        }
    }
    saveAndAnswer(ctx, mails, reply);
}

// Opening the alliance mail marks it read and returns it with all its lines. A player who has left
// the alliance is refused, even though the old letter may still be in the mailbox.
void openAlliance(Context& ctx, const DceMailOpt& req)
{
    std::vector<ExMail> mails = load(ctx.player());
    if (allianceOf(ctx.player()) == 0) {
        return refuse(ctx, req, kNoAlliance);
    }
    DseMailOpt reply = answerOf(req);
    for (ExMail& m : mails) {
        if (m.type() == kAllianceMail) {
            m.set_unread(0);
            *reply.add_mail() = m;
        }
    }
    saveAndAnswer(ctx, mails, reply);
}

/// The mails that are written lines between players: conversations, alliance letters and invitations.
bool isConversation(int32_t type)
{
    return type == kConversation || type == kAllianceMail || type == kAllianceInvite;
}

// Serves two requests. An id of a grouped mail gives a page of its reports; anything else opens
// one conversation, found by its id or, when the id is 0, by the partner's uid.
void openDialog(Context& ctx, const DceMailOpt& req)
{
    std::vector<ExMail> mails = load(ctx.player());
    DseMailOpt reply = answerOf(req);
    reply.set_page(req.page());
    // A page of a grouped mail: one mail of the group's id for each report, in the group's order.
    if (const ExMail* group = req.mailid() != 0 ? findMail(mails, req.mailid()) : nullptr;
        group && groupedCount(*group) >= 0) {
        const int start = groupPageStart(req.page());
        // Each report travels as a mail of its own with the group's id and total. The second bound
        // ends the last page early, and a page past the end is answered without mails.
        for (int i = start; i < start + kPageSize && i < groupedCount(*group); ++i) {
            *reply.add_mail() = groupSlice(*group, i, 1);
        }
        // Paging through reports returns here without marking the mail read, saving, or adding
        // counts to the reply.
        return ctx.reply(reply);
    }
    for (ExMail& m : mails) {
        // By its id any conversation opens, the alliance's letters and invitations too; by the partner, a private one.
        const bool asked = req.mailid() != 0 ? m.id() == req.mailid() && isConversation(m.type())
                                             : m.type() == kConversation && m.chatmail().frdid() == req.taruserid();
        if (asked) {
            m.set_unread(0);
            *reply.add_mail() = m;
            // At most one conversation is opened. If none matches, the reply still goes out, with
            // the counts but no mail.
            break;
        }
    }
    saveAndAnswer(ctx, mails, reply);
}

// Returns the whole mail without slicing it and without marking it read. The mailbox searched is
// that of the player who asks.
void sharedReport(Context& ctx, const DceMailOpt& req)
{
    const std::vector<ExMail> mails = load(ctx.player());
    DseMailOpt reply = answerOf(req);
    for (const ExMail& m : mails) {
        if (m.id() == req.mailid()) {
            *reply.add_mail() = m;
        }
    }
    if (reply.mail_size() == 0) {
        return refuse(ctx, req, kNoSuchMail);
    }
    ctx.reply(reply);
}

void briefingList(Context& ctx, const DceMailOpt& req)
{
    const std::vector<ExMail> mails = load(ctx.player());
    DseMailOpt reply = answerOf(req);
    reply.set_page(req.page());
    std::vector<int32_t> unread(kBriefingCounts, 0);
    int index = 0;
    for (const ExMail* m : newestFirst(mails)) {
        // Unread mails are counted by type before the filter below, so the reply covers all types
        // and not just the listed one. The range test keeps types of kBriefingCounts and above out
        // of the vector, where at() would throw.
        if (m->type() >= 0 && m->type() < kBriefingCounts && m->unread() > 0) {
            ++unread.at(static_cast<size_t>(m->type()));
        }
        if (m->type() != req.mailtype()) {
            continue;
        }
        if (index / kPageSize == req.page()) {
            ExMail& row = *reply.add_mail() = *m;
            // The rows read the newest entries not yet read: every entry of an unread report, none of a read one.
            const int grouped = groupedCount(*m);
            // An unread group of 30 reports gives 30. An unread mail that is not grouped has a
            // count of -1 and gives 1, as does an empty group. A read mail gives 0.
            row.set_unreadreport(m->unread() > 0 ? (grouped > 0 ? grouped : 1) : 0);
        }
        ++index;
    }
    for (int32_t count : unread) {
        reply.add_unread(count);
    }
    reply.set_total(static_cast<int32_t>(mails.size()));
    ctx.reply(reply);
}

// Pays a mail's reward and closes it. Both refusals come before the payment, and the new status is
// saved with the mailbox, so a repeated request finds no open reward and pays nothing.
void claimReward(Context& ctx, const DceMailOpt& req)
{
    Player& p = ctx.player();
    std::vector<ExMail> mails = load(p);
    ExMail* m = findMail(mails, req.mailid());
    if (!m) {
        return refuse(ctx, req, kNoSuchMail);
    }
    if (!hasUnclaimedReward(*m)) {
        return refuse(ctx, req, kNoReward);
    }
    payReward(p, m->reward());
    m->set_rewardstatus(1);
    m->set_unread(0);
    DseMailOpt reply = answerOf(req);
    *reply.add_mail() = *m;
    saveAndAnswer(ctx, mails, reply);
    // The reply describes only the mail, so the new resource amounts follow in a push of their
    // own.
    ctx.pushTo(p.uid, pushes::resourcesOf(p));
}

} // namespace

// Every type has a group: whatever is not listed here counts as a report. A new mail type
// therefore shows up among the reports until it is given a case.
int32_t groupOf(int32_t type)
{
    switch (type) {
    case kConversation:
    case kAllianceMail:
    case 10:
        return kGroupPersonal;
    case kNotice:
    case kSystem:
        return kGroupSystem;
    default:
        return kGroupReports;
    }
}

// Decodes the stored mails into copies, in stored order. A missing or malformed record gives an
// empty list, and an entry that does not parse as a mail is left out.
std::vector<ExMail> load(const Player& player)
{
    std::vector<ExMail> mails;
    const auto found = player.features.find(kFeature);
    // The test for "mails" is needed because the record may exist without it, and reading a
    // missing key of a constant JSON object is not allowed.
    if (found == player.features.end() || !found->second.is_object() || !found->second.contains("mails")) {
        return mails;
    }
    for (const nlohmann::json& entry : found->second["mails"]) {
        ExMail m;
        if (google::protobuf::util::JsonStringToMessage(entry.dump(), &m).ok()) {
            mails.push_back(std::move(m));
        }
    }
    return mails;
}

// Replaces the whole stored list. Each mail is printed as JSON by protobuf and parsed again, so
// that it is stored as a JSON object and not as a string. The other keys of the record are kept.
// It does not report the change: callers follow it with changed().
void save(Player& player, const std::vector<ExMail>& mails)
{
    nlohmann::json list = nlohmann::json::array();
    google::protobuf::util::JsonPrintOptions options;
    // Writes the field names as the message definitions spell them instead of in camel case. The
    // protobuf parser used by load() accepts both forms.
    options.preserve_proto_field_names = true;
    for (const ExMail& m : mails) {
        std::string text;
        if (google::protobuf::util::MessageToJsonString(m, &text, options).ok()) {
            list.push_back(nlohmann::json::parse(text));
        }
    }
    state(player)["mails"] = std::move(list);
}

// Mail ids are drawn from one counter for the whole world, so no two mailboxes get the same new id
// by chance and a conversation can share one id between two players. The counter starts from 1000,
// so the first id is 1001, and it is stored with the world before the id is returned.
int32_t nextId(World& world)
{
    nlohmann::json& s = world.features[kFeature];
    if (!s.is_object()) {
        s = nlohmann::json::object();
    }
    const int32_t id = s.value("nextId", 1000) + 1;
    s["nextId"] = id;
    return id;
}

// Counts mails and not lines: a conversation with five unread lines adds 1 to its group. The
// result has an entry for each group, also when it is 0, because the receiver reads the counts by
// position.
std::vector<int32_t> unreadByGroup(const std::vector<ExMail>& mails)
{
    std::vector<int32_t> counts(kGroups, 0);
    for (const ExMail& m : mails) {
        if (m.unread() > 0) {
            ++counts.at(static_cast<size_t>(groupOf(m.type())));
        }
    }
    return counts;
}

// Puts a finished mail into a player's mailbox and pushes it with the new counts. An id, time or
// unread number of 0 means not set and is filled in here, so a mail can be built without knowing
// its receiver. A delivered mail is therefore never already read.
void deliverMail(ServerAccess& server, Player& player, ExMail mail)
{
    std::vector<ExMail> mails = load(player);
    if (mail.id() == 0) {
        mail.set_id(nextId(server.world()));
    }
    if (mail.time() == 0) {
        mail.set_time(static_cast<int32_t>(server.now()));
    }
    if (mail.unread() == 0) {
        mail.set_unread(1);
    }
    mails.push_back(mail);
    save(player, mails);
    server.changed();
    DseMailPush push;
    for (int32_t count : unreadByGroup(mails)) {
        push.add_unread(count);
    }
    push.set_total(static_cast<int32_t>(mails.size()));
    *push.mutable_mail() = mail;
    server.pushTo(player.uid, push);
}

namespace {

// Copies a fighter of a report into its message, repeating uid and position on the user part as
// fighter() does. The turret is set only if the fighter has one, so its absence stays visible to
// the reader.
void fillFighter(const ReportFighter& f, ExFightUser& out)
{
    out.set_uid(f.uid);
    out.mutable_user()->set_userid(f.uid);
    out.mutable_user()->set_nickname(f.name);
    out.mutable_user()->set_pic(f.pic);
    out.mutable_user()->set_level(f.level);
    out.set_pos(f.pos);
    out.mutable_user()->set_pos(f.pos);
    for (const ExFightArmy& line : f.army) {
        *out.add_army() = line;
    }
    for (const ExFightArmy& line : f.traps) {
        *out.add_trap() = line;
    }
    if (f.turret) {
        *out.mutable_turret() = *f.turret;
    }
}

/// A side's totals: every soldier line of every fighter, and the traps used up.
void fillTotals(const std::vector<ReportFighter>& side, bool won, ExFightResult4User& out)
{
    int64_t left = 0;
    int64_t dead = 0;
    int64_t kill = 0;
    int64_t hurt = 0;
    int64_t traps = 0;
    for (const ReportFighter& f : side) {
        for (const ExFightArmy& line : f.army) {
            left += line.leftcnt();
            dead += line.deadcnt();
            kill += line.killcnt();
            hurt += line.woundedcnt();
        }
        for (const ExFightArmy& line : f.traps) {
            traps += line.deadcnt();
            kill += line.killcnt();
        }
    }
    // The sums are kept in 64 bits and capped for the 32-bit fields. Two lines of 1.5 billion each
    // add up to 3 billion and are shown as 2147483647 instead of wrapping to a negative number.
    const auto clamp = [](int64_t v) { return static_cast<int32_t>(std::min<int64_t>(v, INT32_MAX)); };
    out.set_win(won);
    out.set_leftcnt(clamp(left));
    out.set_deadcnt(clamp(dead));
    out.set_killcnt(clamp(kill));
    out.set_woundedcnt(clamp(hurt));
    // Lost traps are reported here and not among the dead, while their kills do count for the
    // side. Soldiers with 120 dead and 380 kills beside traps with 30 lost and 45 kills give 120
    // dead, 425 kills and a trap cost of 30.
    out.set_trapcost(clamp(traps));
}

} // namespace

// Builds the report as one side sees it. The two views differ only in the side and the win flag;
// fighters and totals are the same. Id, time and unread number stay unset for deliverMail() to
// fill in.
ExMail battleMail(const BattleReport& battle, bool attackerSide)
{
    ExMail m;
    m.set_type(kBattle);
    ExMail4Battle& b = *m.mutable_battlemail();
    b.set_fromgrid(battle.fromGrid);
    b.set_grid(battle.grid);
    b.set_attackside(attackerSide);
    // The reader has won when their side is the one that won. If the attackers lost, the
    // defenders' copy compares false with false and shows a win.
    b.set_win(attackerSide == battle.attackersWon);
    b.set_fighttype(battle.fightType);
    for (const ReportFighter& f : battle.attackers) {
        fillFighter(f, *b.add_atkplayer());
    }
    for (const ReportFighter& f : battle.defenders) {
        fillFighter(f, *b.add_defplayer());
    }
    fillTotals(battle.attackers, battle.attackersWon, *b.mutable_atkrst());
    fillTotals(battle.defenders, !battle.attackersWon, *b.mutable_defrst());
    *b.mutable_atkaln() = battle.attackAlliance;
    *b.mutable_defaln() = battle.defenceAlliance;
    // The defenders' strength is the sum of their soldiers before the fight, without traps, capped
    // like the totals.
    int64_t strength = 0;
    for (const ReportFighter& f : battle.defenders) {
        for (const ExFightArmy& line : f.army) {
            strength += line.totalcnt();
        }
    }
    b.set_defmaxarmy(static_cast<int32_t>(std::min<int64_t>(strength, INT32_MAX)));
    return m;
}

// Sends each fighter of both sides the view of their own side. Fighters without a uid, or whose
// uid is not a player of this world, are passed over. The mail is built anew for each receiver, so
// everyone gets an own id.
void deliverBattleReport(ServerAccess& server, const BattleReport& battle)
{
    for (const bool attackers : {true, false}) {
        for (const ReportFighter& f : attackers ? battle.attackers : battle.defenders) {
            if (Player* player = f.uid.empty() ? nullptr : server.world().player(f.uid)) {
                deliverMail(server, *player, battleMail(battle, attackers));
            }
        }
    }
}

} // namespace mail

using namespace mail;

RV_SANDBOX_RULES(mail)
{
    rules.replyType<DceMailOpt, DseMailOpt>();

    rules.afterSnapshot([](Context& ctx) {
        Player& p = ctx.player();
        // Runs at every login, after the snapshot, but seeds only the first time. It comes before
        // changed(), so that the new mails and the advanced id counter are covered by that report.
        seed(ctx, p, ctx.now());
        ctx.changed();
        ctx.push(currentNotices(ctx.now()));
    });

    rules.on<DceMailOpt>(op::kSendNew, [](Context& ctx, const DceMailOpt& req) { sendToPlayer(ctx, req); });
    rules.on<DceMailOpt>(op::kSendReply, [](Context& ctx, const DceMailOpt& req) { sendToAlliance(ctx, req); });

    using Handler = void (*)(Context&, const DceMailOpt&);
    // The pages of a group and of the briefing; opening the mails asked for, the alliance's, a conversation and a
    // report that another player shared.
    const std::pair<int, Handler> readers[] = {{op::kListPage, listPage},     {op::kBriefingList, briefingList},
                                               {op::kOpen, openMails},        {op::kOpenAlliance, openAlliance},
                                               {op::kOpenDialog, openDialog}, {op::kSharedReport, sharedReport}};
    for (const auto& [operation, handler] : readers) {
        rules.on<DceMailOpt>(operation, handler);
    }
    for (const int operation : {op::kSave, op::kUnsave}) {
        rules.on<DceMailOpt>(operation, [](Context& ctx, const DceMailOpt& req) {
            std::vector<ExMail> mails = load(ctx.player());
            ExMail* m = findMail(mails, req.mailid());
            if (!m) {
                return refuse(ctx, req, kNoSuchMail);
            }
            // Both operations share this handler, and the request's type tells them apart. The
            // lock set here is what deleteWhere() respects.
            m->set_lock(req.type() == op::kSave ? 1 : 0);
            save(ctx.player(), mails);
            ctx.changed();
            ctx.reply(answerOf(req));
        });
    }
    rules.on<DceMailOpt>(op::kMarkRead, [](Context& ctx, const DceMailOpt& req) {
        std::vector<ExMail> mails = load(ctx.player());
        // An unknown id is not refused: the reply then just repeats the current counts.
        if (ExMail* m = findMail(mails, req.mailid())) {
            m->set_unread(0);
        }
        saveAndAnswer(ctx, mails, answerOf(req));
    });
    rules.on<DceMailOpt>(op::kMarkGroupRead, [](Context& ctx, const DceMailOpt& req) {
        markReadWhere(ctx, req, [&](const ExMail& m) { return groupOf(m.type()) == req.mailgroup(); });
    });
    rules.on<DceMailOpt>(op::kMarkBriefingRead, [](Context& ctx, const DceMailOpt& req) {
        markReadWhere(ctx, req, [&](const ExMail& m) { return m.type() == req.mailtype(); });
    });
    rules.on<DceMailOpt>(op::kReward, claimReward);
    rules.on<DceMailOpt>(op::kDelete, [](Context& ctx, const DceMailOpt& req) {
        std::vector<ExMail> mails = load(ctx.player());
        // A set makes each lookup quick and lets an id that is listed twice count once. Ids that
        // are not in the mailbox have no effect.
        const std::set<int32_t> ids(req.mailids().begin(), req.mailids().end());
        deleteWhere(mails, [&](const ExMail& m) { return ids.contains(m.id()); });
        saveAndAnswer(ctx, mails, answerOf(req));
    });
    rules.on<DceMailOpt>(op::kDeleteGroup, [](Context& ctx, const DceMailOpt& req) {
        std::vector<ExMail> mails = load(ctx.player());
        deleteWhere(mails, [&](const ExMail& m) { return groupOf(m.type()) == req.mailgroup(); });
        saveAndAnswer(ctx, mails, answerOf(req));
    });

    rules.on<DceNotice>([](Context& ctx, const DceNotice&) { ctx.reply(currentNotices(ctx.now())); });
}

} // namespace sandbox
