// The mail dictionary: the keys of every mail, the two forms, the office notices and the conversation lines.
#include "receive/ReceiveUtil.h"

#include "model/WorldData.h"
#include "receive/RecordForms.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

#include "ExMailData.pb.h"

#include <array>

using record_forms::Writer;

namespace {

/// Mail types.
constexpr int32_t kMailConversation = 0;
// These values are compared with the mail's own type field. kClientAllianceMail below belongs to
// the dictionary's side and must not be used to test mail.type().
constexpr int32_t kMailAlliance = 1;
constexpr int32_t kMailNotice = 2;
constexpr int32_t kMailMonster = 3;
constexpr int32_t kMailEncamp = 4;
constexpr int32_t kMailGathering = 5;
constexpr int32_t kMailBattle = 6;
constexpr int32_t kMailScout = 7;
constexpr int32_t kMailScouted = 8;
constexpr int32_t kMailTrade = 9;
constexpr int32_t kMailSystem = 1000;
/// The type under which the client knows alliance mails.
constexpr int32_t kClientAllianceMail = 10;
/// The chat line type of a group letter and of a plain line.
constexpr int32_t kLineToAll = 1;
constexpr int32_t kLineToOne = 0;

// For this reward kind, "value" is a nested dictionary with "itemId" and "num" instead of a plain
// amount, and rewardSummary has to unpack it.
constexpr int32_t kRewardItem = 7;

/// Notices that change the player's kingdom office, while they are fresh.
constexpr int64_t kOfficeNoticeSeconds = 30;
constexpr int32_t kNoticeOfficeGiven = 180125;
constexpr int32_t kNoticeOfficeChanged = 180128;
constexpr int32_t kNoticeKingChosen = 180081;
constexpr int32_t kNoticeOfficeLost = 180079;
constexpr int32_t kNoticeBecameKing = 180129;
constexpr const char* kKingOffice = "1800";

/// The reward as kind,id,amount entries joined by "|".
std::string rewardSummary(const ExMail& mail)
{
    // parseRewardInfo fills this list, and the loop below turns its entries back into text. A
    // change to the keys it writes must be followed here.
    auto* entries = engine::Array::create();
    ReceiveUtil::parseRewardInfo(mail.reward(), entries);
    std::string summary;
    for (engine::Ref* object : *entries) {
        const auto* entry = dynamic_cast<const engine::Dictionary*>(object);
        if (!entry) {
            continue;
        }
        const std::string& kind = entry->valueForKey("type").getString();
        std::string id = entry->valueForKey("itemId").getString();
        // A reward without an item id gets "0", which keeps three fields in its entry: kind 0 with
        // amount 500 becomes "0,0,500".
        if (id.empty()) {
            id = "0";
        }
        std::string amount = entry->valueForKey("value").getString();
        // An item of id 200 and number 3 becomes "7,200,3". If the nested dictionary is missing,
        // both fields are empty and the entry reads "7,,".
        if (entry->valueForKey("type").intValue() == kRewardItem) {
            const auto* item = entry->objectAs<engine::Dictionary>("value");
            id = item ? item->valueForKey("itemId").getString() : std::string();
            amount = item ? item->valueForKey("num").getString() : std::string();
        }
        summary += kind + "," + id + "," + amount + "|";
    }
    // Removes the last separator. The check is needed because pop_back on an empty string is
    // undefined, and a mail without rewards leaves the string empty.
    if (!summary.empty()) {
        summary.pop_back();
    }
    return summary;
}

// The short form of a battle for the mail list. It names just the first fighter of each side, and
// a side without fighters leaves its name key out, because index 0 would then be invalid.
engine::Dictionary* battleSummary(const ExMail4Battle& battle)
{
    Writer writer(engine::Dictionary::create());
    writer.decimal("warPoint", battle.grid()).empty("npcId");
    if (battle.atkplayer_size() > 0) {
        writer.text("atkName", battle.atkplayer(0).user().nickname());
    }
    if (battle.defplayer_size() > 0) {
        writer.text("defName", battle.defplayer(0).user().nickname());
    }
    writer.flag("win", battle.win());
    return writer.dict();
}

// The office is stored before the refresh, so that refreshOfficerEffect runs with the new value in
// place. Change the office through this helper to keep the two together.
void setOffice(PlayerDataInfo& player, const std::string& office)
{
    player.officer = office;
    player.refreshOfficerEffect();
}

/// A fresh notice of an office given, taken or of a new king changes the player's office at once.
void checkOfficeNotice(const ExMail& mail)
{
    WorldData* world = WorldData::shared();
    // The age is computed in 64 bits. A notice sent at 1000 still counts at 1029 and is ignored
    // from 1030 on. A mail time ahead of the world time gives a negative age and counts as fresh.
    if (static_cast<int64_t>(world->getWorldTime()) - mail.time() >= kOfficeNoticeSeconds) {
        return;
    }
    PlayerDataInfo& player = world->playerInfo;
    switch (mail.titleid()) {
    case kNoticeOfficeGiven:
    case kNoticeOfficeChanged:
        // For both notices the message field carries the office itself, not a text to display.
        setOffice(player, mail.msg());
        break;
    case kNoticeKingChosen:
        // The notice may concern another player, so the ids must match. The test for an empty id
        // keeps a notice without a user from matching a player whose uid is not yet set.
        if (!mail.triggermail().userid().empty() && mail.triggermail().userid() == player.uid) {
            setOffice(player, kKingOffice);
        }
        break;
    case kNoticeOfficeLost:
        // Without an office there is nothing to clear, and the refresh is skipped.
        if (!player.officer.empty()) {
            setOffice(player, std::string());
        }
        break;
    case kNoticeBecameKing:
        setOffice(player, kKingOffice);
        break;
    default:
        break;
    }
}

} // namespace

// Writes the common keys, then the summary keys for some types. The short form stops there after
// checking for an office notice; the full form hands the same dictionary to the parser for the
// mail's type, which adds its own keys.
void ReceiveUtil::parseMailInfo(const ExMail& mail, engine::Dictionary* dict, bool fullContents)
{
    if (!dict) {
        return;
    }
    Writer writer(dict);
    // "status" is the inverse of "unread": an unread value of 1 gives "0", and 0 gives "1". Title
    // and message are numeric keys passed through mailKeyText, and an item reward is flattened to
    // text by rewardSummary.
    writer.decimal("type", mail.type())
        .decimal("uid", mail.id())
        .text("fromUid", mail.senderid())
        .text("fromName", mail.sendername())
        .decimal("createTime", mail.time())
        .decimal("save", mail.lock())
        .decimal("unread", mail.unread())
        .text("status", mail.unread() > 0 ? "0" : "1")
        .decimal("totalNum", mail.totalchatcnt())
        .portrait("pic", mail.senderpic())
        .decimal("rewardStatus", mail.rewardstatus())
        .text("rewardId", rewardSummary(mail))
        .text("title", record_forms::mailKeyText(mail.titleid()))
        .text("message", record_forms::mailKeyText(mail.messageid()))
        .text("picVer", "1");

    // This switch runs for both forms. Alliance mails get "type" written a second time as 10, so
    // it must come after the common keys.
    switch (mail.type()) {
    case kMailAlliance:
        writer.decimal("type", kClientAllianceMail);
        break;
    case kMailBattle:
        writer.object("contents", battleSummary(mail.battlemail()));
        break;
    case kMailScout:
    case kMailScouted:
        writer.empty("contents");
        break;
    default:
        break;
    }

    if (!fullContents) {
        // Offices change only on the short path; parsing a mail with full contents does not apply
        // its notice.
        checkOfficeNotice(mail);
        return;
    }
    // The switch tests the mail's own type and not the dictionary's "type", so an alliance mail
    // rewritten to 10 still reaches parseChatMail. Unknown types keep just the keys written so
    // far.
    switch (mail.type()) {
    case kMailConversation:
    case kMailAlliance:
        parseChatMail(mail, dict);
        break;
    case kMailNotice:
    case kMailSystem:
        parseSystemMail(mail, dict);
        break;
    case kMailMonster:
        parseMonsterMail(mail, dict);
        break;
    case kMailEncamp:
        parseEncampMail(mail, dict);
        break;
    case kMailGathering:
        parseResourceMail(mail, dict);
        break;
    case kMailBattle:
        parseBattleMail(mail, dict);
        break;
    case kMailScout:
        parseScoutMail(mail, dict);
        break;
    case kMailScouted:
        parseScoutedMail(mail, dict);
        break;
    case kMailTrade:
        parseTradeMail(mail, dict);
        break;
    default:
        break;
    }
}

// Builds one entry per conversation line under "chats". Alliance mails go through here too and
// differ in the line type: 10 for them, against 1 for a line sent to all and 0 for a plain one in
// a conversation.
void ReceiveUtil::parseChatMail(const ExMail& mail, engine::Dictionary* dict)
{
    const ExMail4Chat& chat = mail.chatmail();
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    auto* lines = engine::Array::create();
    for (const ExMail4ChatData& line : chat.content()) {
        int32_t lineType = kClientAllianceMail;
        if (mail.type() == kMailConversation) {
            lineType = line.chat().sendtoall() ? kLineToAll : kLineToOne;
        }
        const ExAlliance& alliance = line.aln();
        Writer entry = record_forms::appendDict(lines);
        // A line written by the player shows the player's own picture; any other line shows the
        // friend's portrait. The application, move and alliance keys are filled for plain lines as
        // well, where unset messages supply protobuf defaults such as 0.
        entry.decimal("type", lineType)
            .text("pic", line.userid() == player.uid ? player.pic : record_forms::portraitName(chat.frdpic()))
            .decimal("uid", mail.id())
            .text("toUid", line.userid())
            .text("fromUid", line.userid())
            .text("fromName", chat.frdname())
            .text("contents", line.chat().content())
            .decimal("createTime", line.time())
            .text("picVer", "1")
            .decimal("deal", line.hasdone())
            .decimal("subType", line.mail4chattype())
            .decimal("power", line.apply().power())
            .decimal("pos", line.mv().pos())
            .decimal("curMember", alliance.uesrcnt())
            .decimal("maxMember", alliance.maxusercnt())
            .decimal("fightpower", alliance.power())
            .text("learderName", alliance.leadername())
            .text("alliancename", alliance.base().name())
            .decimal("allianceId", alliance.id())
            .flagImage("iconAlliance", alliance.base().icon())
            .language("allianceLang", alliance.base().language());
    }
    Writer(dict).object("chats", lines);
}
