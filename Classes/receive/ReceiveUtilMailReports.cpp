// The typed parts of scout, scouted, encampment, gathering, trade and system mails, and the unread counters.
#include "receive/ReceiveUtil.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "event/schema/WireAccess.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"
#include "receive/RecordForms.h"

#include "engine/base/Array.h"
#include "engine/base/Base64.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"

#include "ExMailData.pb.h"

#include <initializer_list>

using record_forms::Writer;

namespace {

/// The watchtower row of a level is this id plus the level.
constexpr int64_t kWatchtowerRowBase = 417000;

// Besides counting as guarded, this is the one type for which scoutDetail lets resources, traps
// and cannonballs through.
constexpr int32_t kPointCity = 1;
/// The points whose reinforcements and helpers a scout may see: cities, the throne and fortresses.
constexpr std::initializer_list<int32_t> kGuardedPoints = {1, 8, 10, 11};

/// The encampment report always names this point type.
constexpr const char* kEncampPointType = "2";
/// Trade reports carry up to three amounts: wood, food and iron.
constexpr int kTradeKinds = 3;

// Mails of this type carry their title and message in base64, and parseSystemMail adds them
// decoded as "title" and "msg".
constexpr int32_t kMailSystem = 1000;
// The notice subtypes for which parseSystemMail adds further keys; another subtype goes out with
// the common keys alone.
constexpr int32_t kNoticeGm = 3;
constexpr int32_t kNoticeWithArguments = 5;
constexpr int32_t kNoticeThrone = 6;
constexpr int32_t kNoticeNewOfficer = 7;

/// What a scout may see, decided by the numbers that the watchtower row's "para2" holds.
struct ScoutDetail {
    // In the three levels 0 means hidden. For traps and armies 1 gives the total without its
    // lines, and 2 or 3 gives both; the help level is just handed on as "helpDetLv".
    int32_t helpLevel = 0;
    int32_t trapLevel = 0;
    int32_t armyLevel = 0;
    // Handed on as "showResAndDefValue", and also the condition for writing the "resource" entry,
    // which holds the city defence values too.
    bool resources = false;
    bool helperHeads = false;
    bool cannonballs = false;
};

/// A plain search for the number's digits, so that "12" also holds 1 and 2.
bool holds(const std::string& detail, int number)
{
    return detail.find(std::to_string(number)) != std::string::npos;
}

/// The highest level whose number the text holds: three numbers for the levels 3, 2 and 1.
int32_t levelOf(const std::string& detail, int third, int second, int first)
{
    // The highest level is tested first because a text may hold the numbers of several levels.
    // With 10, 7 and 3 as the numbers, a text holding 3 and 7 but not 10 gives 2.
    if (holds(detail, third)) {
        return 3;
    }
    if (holds(detail, second)) {
        return 2;
    }
    return holds(detail, first) ? 1 : 0;
}

// Two things must agree before a detail shows: the watchtower row has to hold its number, and, for
// everything but the army level, the scouted point has to be of a fitting type. parseScoutMail
// both hands the outcome on to the readers and uses it to decide which entries it writes.
ScoutDetail scoutDetail(const ExMail4Detect& scout)
{
    // A watchtower of level 12 reads row "417012". The base is widened first, so the sum is made
    // in 64 bits and cannot overflow.
    const std::string rowId = std::to_string(int64_t{kWatchtowerRowBase} + scout.watchlv());
    const engine::Dictionary* row = RegionalController::shared()->DBXMLManager()->getDictByKey(rowId);
    // Without a row the text stays empty, no number is found in it, and every detail below ends up
    // hidden.
    const std::string detail = row ? row->valueForKey("para2").getString() : std::string();
    const bool city = scout.pttype() == kPointCity;
    bool guarded = false;
    for (const int32_t type : kGuardedPoints) {
        guarded = guarded || scout.pttype() == type;
    }
    ScoutDetail result;
    result.resources = holds(detail, 2) && city;
    result.helperHeads = holds(detail, 6) && guarded;
    result.cannonballs = holds(detail, 13) && city;
    // The army level does not depend on the point type, so an army can be shown at a point that is
    // neither a city nor guarded.
    result.armyLevel = levelOf(detail, 10, 7, 3);
    result.trapLevel = city ? levelOf(detail, 11, 8, 4) : 0;
    result.helpLevel = guarded ? levelOf(detail, 12, 9, 5) : 0;
    return result;
}

/// The lines still standing, listed from `listFrom` on, with "total" over all of them.
engine::Dictionary* standingLines(const google::protobuf::RepeatedPtrField<ExFightArmy>& lines, int32_t level,
                                  const char* listKey)
{
    // Below this level the list stays empty but is still written. Lines of 100, 0 and 50 give at
    // level 1 an empty list with a total of 150, and at level 2 two entries with the same total.
    constexpr int32_t kListFrom = 2;
    auto* listed = engine::Array::create();
    // Summed in 64 bits and clamped once at the end, so that many large lines cannot wrap the
    // total round.
    int64_t total = 0;
    for (const ExFightArmy& line : lines) {
        if (line.leftcnt() == 0) {
            continue;
        }
        // This comes before the level test, because the total has to count lines that are not
        // listed.
        total += line.leftcnt();
        if (level >= kListFrom) {
            record_forms::appendDict(listed).decimal("id", line.armyid()).decimal("num", line.leftcnt());
        }
    }
    return Writer(engine::Dictionary::create())
        .object(listKey, listed)
        .decimal("total", record_forms::clamp32(total))
        .dict();
}

// Text that does not decode becomes an empty string, so the caller needs no failure case of its
// own.
std::string decodedText(const std::string& encoded)
{
    const std::optional<std::string> decoded = engine::base64::decode(encoded);
    if (!decoded) {
        return std::string();
    }
    // The text ends at the first NUL byte, and what follows it is dropped. Without a NUL, find
    // gives npos and substr keeps the whole text.
    return decoded->substr(0, decoded->find('\0'));
}

engine::Array* decimalList(const google::protobuf::RepeatedField<int32_t>& values)
{
    auto* list = engine::Array::create();
    for (const int32_t value : values) {
        list->addObject(record_forms::decimal(value));
    }
    return list;
}

/// The name id of the store offer of that id, or the id itself.
std::string offerNameId(int32_t payId)
{
    const std::string id = std::to_string(payId);
    // The fallback when no offer matches: a pay id of 42 without an offer gives the text "42".
    std::string name = id;
    // The offers are searched by their own id and not by the map's key, and empty entries are
    // passed over. The search runs to the end, so if two offers shared an id, the later one in map
    // order would give the name.
    for (const auto& [key, offer] : WorldData::shared()->storeOffers) {
        if (offer && offer->id == id) {
            name = offer->nameId;
        }
    }
    return name;
}

} // namespace

// The mail's user list has a fixed order that this method relies on: the first is the scouted
// player, and those after it are the helpers. What the watchtower does not reveal is left out of
// the dictionary, so readers have to expect missing keys as well as the flags.
void ReceiveUtil::parseScoutMail(const ExMail& mail, engine::Dictionary* dict)
{
    const ExMail4Detect& scout = mail.detectmail();
    const ScoutDetail detail = scoutDetail(scout);
    Writer writer(dict);
    // These keys are written before the early returns, so they are there even when no player stood
    // at the point. The grid goes out twice, as "contents" and as "targetpos".
    writer.decimal("helpDetLv", detail.helpLevel)
        .decimal("trapDetLv", detail.trapLevel)
        .decimal("armyDetLv", detail.armyLevel)
        .flag("showResAndDefValue", detail.resources)
        .flag("showHelperHead", detail.helperHeads)
        .flag("showCannonball", detail.cannonballs)
        .decimal("pointType", scout.pttype())
        .decimal("contents", scout.grid())
        .decimal("targetpos", scout.grid());

    Writer target(engine::Dictionary::create());
    target.decimal("result", scout.result());
    if (scout.user_size() == 0) {
        // No player stood at the point, and the target goes: its outcome stays, where the readers look first, so
        // that a scouting that succeeded does not read as failed.
        writer.decimal("result", scout.result());
        return;
    }
    // An alliance id of 0 stands for no alliance, and then "abbr" is left out instead of being
    // written empty. The same test serves the helpers further down.
    const bool withAbbr = scout.aln().id() != 0;
    // Index 0 is valid here because the empty list has already returned above.
    const ExFightUser& scouted = scout.user(0);
    const ExLiteUser& user = scouted.user();
    if (withAbbr) {
        target.text("abbr", scout.aln().abbrname());
    }
    target.text("name", user.nickname())
        .decimal("pointId", scout.grid())
        .portrait("pic", user.pic())
        .text("uid", user.userid())
        .decimal("lv", user.level())
        .decimal("level", user.level())
        .decimal("citylv", user.citylv());
    // From here on "result" is found inside "user", whereas the case without a player has it at
    // the top level.
    writer.object("user", target.dict());

    if (detail.trapLevel > 0) {
        writer.object("fort", standingLines(scouted.trap(), detail.trapLevel, "fortsarray"));
    }
    if (detail.armyLevel > 0) {
        writer.object("defence", standingLines(scouted.army(), detail.armyLevel, "arms"));
    }
    if (detail.resources) {
        Writer resources(engine::Dictionary::create());
        resources.object("isResourceShieldState", engine::Bool::create(false));
        constexpr std::array<const char*, 3> kHeldKeys = {"wood", "food", "iron"};
        // The position in the amount list chooses the key. A position for which there is no amount
        // leaves its key out, which differs from an amount of 0.
        for (int i = 0; i < static_cast<int>(kHeldKeys.size()); ++i) {
            if (const auto amount = rvAt(scout.hasres(), i)) {
                resources.decimal64(kHeldKeys[static_cast<size_t>(i)], *amount);
            }
        }
        resources.decimal("cityDefValue", scout.citydefvalue()).decimal("cityDefMax", scout.citymaxdefvalue());
        writer.object("resource", resources.dict());
    }
    if (detail.cannonballs) {
        writer.decimal("canonball", scout.cannonball());
    }

    // One user means that nobody helped, and then neither "reinforce" nor "reinforcetotal" is
    // written.
    if (scout.user_size() < 2) {
        return;
    }
    auto* reinforcements = engine::Array::create();
    int64_t total = 0;
    // Starts at 1 to pass over the scouted player, whose own army is already in "defence".
    for (int i = 1; i < scout.user_size(); ++i) {
        const ExFightUser& helper = scout.user(i);
        auto* army = engine::Array::create();
        for (const ExFightArmy& line : helper.army()) {
            // Lines with nobody left are dropped, but the helper stays in the list, if need be
            // with an empty army.
            if (line.leftcnt() == 0) {
                continue;
            }
            record_forms::appendDict(army).decimal("armyId", line.armyid()).decimal("count", line.leftcnt());
            total += line.leftcnt();
        }
        Writer entry = record_forms::appendDict(reinforcements);
        entry.text("name", helper.user().nickname()).portrait("pic", helper.user().pic());
        // The helpers are given the abbreviation of the scouted player's alliance, as the mail
        // holds one alliance for the whole point.
        if (withAbbr) {
            entry.text("abbr", scout.aln().abbrname());
        }
        entry.decimal("lv", helper.user().level()).object("army", army);
    }
    // The total runs over the armies of all the helpers together, clamped to 32 bits after a
    // 64-bit sum.
    writer.object("reinforce", reinforcements).decimal("reinforcetotal", record_forms::clamp32(total));
}

// The counterpart of parseScoutMail for the player who was scouted: "user" here describes the one
// who scouted, and no armies are involved.
void ReceiveUtil::parseScoutedMail(const ExMail& mail, engine::Dictionary* dict)
{
    const ExMail4Detected& scouted = mail.detectedmail();
    Writer scout(engine::Dictionary::create());
    scout.flag("result", scouted.result())
        .portrait("pic", scouted.pic())
        .text("fromUid", scouted.userid())
        .text("name", scouted.name())
        .text("abbr", scouted.alnabbrname())
        .decimal("type", scouted.pttype())
        .decimal("pointId", scouted.grid());
    // A name with the alliance abbreviation ABC is shown as "(ABC)Name"; without an alliance the
    // brackets go too.
    const std::string shown =
        scouted.alnabbrname().empty() ? scouted.name() : "(" + scouted.alnabbrname() + ")" + scouted.name();
    // "title" holds the number of the point type and no readable text, so readers have to turn it
    // into words themselves.
    Writer(dict).object("user", scout.dict()).decimal("title", scouted.pttype()).text("contents", shown);
}

void ReceiveUtil::parseEncampMail(const ExMail& mail, engine::Dictionary* dict)
{
    const ExMail4Encamp& camp = mail.encampmail();
    auto* arms = engine::Array::create();
    // Unlike in the scout report, a line with a count of 0 is kept here.
    for (const ExFightArmy& line : camp.army()) {
        record_forms::appendDict(arms).decimal("armyId", line.armyid()).decimal("armyNum", line.leftcnt());
    }
    // The outcome is stored as "result" inside "user", the same place as in the scout reports that
    // have a player.
    Writer user(engine::Dictionary::create());
    user.text("name", camp.name()).decimal("lv", camp.level()).portrait("pic", camp.pic()).flag("result", camp.succ());
    Writer(dict)
        .object("arms", arms)
        .decimal("pointId", camp.grid())
        .text("pointType", kEncampPointType)
        .object("user", user.dict());
}

void ReceiveUtil::parseResourceMail(const ExMail& mail, engine::Dictionary* dict)
{
    const auto& gatherings = mail.resourcemail().content();
    auto* collect = engine::Array::create();
    // The newest gathering is the last of the list and comes first.
    for (int i = gatherings.size() - 1; i >= 0; --i) {
        const ExMail4ResourceContent& gathering = gatherings.Get(i);
        // A gathering comes from a single mine, so its reward list has exactly one entry. That
        // entry carries the same pair under the long and the short keys: 500 of type 1 gives
        // "type" and "t" as 1, "value" and "v" as 500.
        auto* reward = engine::Array::create();
        record_forms::appendDict(reward)
            .decimal("type", gathering.minetype())
            .decimal("value", gathering.count())
            .decimal("t", gathering.minetype())
            .decimal("v", gathering.count())
            .text("name", gathering.username());
        // "uid" is the id of the mail, so all the gatherings of one mail share it and it cannot
        // tell them apart.
        record_forms::appendDict(collect)
            .decimal("uid", mail.id())
            .decimal("level", gathering.minelv())
            .decimal("pointId", gathering.grid())
            .decimal("createTime", gathering.time())
            .object("reward", reward)
            .object("drop", engine::Array::create());
    }
    // Written even when the mail has no gatherings, so that readers find an empty list.
    Writer(dict).object("collect", collect);
}

void ReceiveUtil::parseTradeMail(const ExMail& mail, engine::Dictionary* dict)
{
    auto* collect = engine::Array::create();
    for (const ExMail4AlnTradeMailContent& trade : mail.alntrademail().content()) {
        auto* reward = engine::Array::create();
        for (int kind = 0; kind < kTradeKinds; ++kind) {
            const auto amount = rvAt(trade.rescnt(), kind);
            // The position in the list is the resource type, so skipping an amount does not shift
            // the others. Amounts of 0 and 300 give one entry, with type 1 and value 300.
            if (amount && *amount > 0) {
                record_forms::appendDict(reward).decimal("type", kind).decimal("value", *amount);
            }
        }
        // The trader's alliance goes under "traderAlliance" while "alliance" stays empty, and the
        // level is the constant "1". As with gatherings, "uid" is the mail's id.
        record_forms::appendDict(collect)
            .decimal("uid", mail.id())
            .text("fromName", trade.name())
            .portrait("pic", trade.pic())
            .empty("alliance")
            .text("traderAlliance", trade.aln().abbrname())
            .text("level", "1")
            .decimal("pointId", trade.grid())
            .decimal("createTime", trade.time())
            .object("reward", reward);
    }
    Writer(dict).object("collect", collect);
}

void ReceiveUtil::parseSystemMail(const ExMail& mail, engine::Dictionary* dict)
{
    auto* rewards = engine::Array::create();
    // The Ex form is used so that an item's "count" is the amount in the mail, without what the
    // player already holds.
    parseRewardInfoEx(mail.reward(), rewards);
    Writer system(engine::Dictionary::create());
    // The title name is looked up from the pay id, not from the title id beside it. A mail without
    // a reward gets a reward state of 1, whatever its status field says.
    system.text("sendid", mail.senderid())
        .portrait("pic", mail.senderpic())
        .decimal("titleId", mail.titleid())
        .text("titleName", offerNameId(mail.payid()))
        .decimal("messageId", mail.messageid())
        .decimal("citylv", mail.citylv())
        .decimal("subtype", mail.subtype())
        .decimal("rewardState", mail.has_reward() ? mail.rewardstatus() : 1)
        .object("rewardList", rewards);
    if (mail.type() == kMailSystem) {
        system.text("title", decodedText(mail.title())).text("msg", decodedText(mail.msg()));
    }
    // The subtype is looked at whatever the mail's type is, so a mail can get both the decoded
    // texts above and the keys of its subtype.
    switch (mail.subtype()) {
    case kNoticeGm:
        // The title and message are taken as they came, without base64 decoding; the message
        // passes through the line break helper instead.
        system.text("gmtitle", mail.title()).text("gmcontent", RVUsualMeths::dealGMMailMsgChangeLine(mail.msg()));
        break;
    case kNoticeWithArguments:
        // An empty argument list leaves its key out, and the title and message lists are tested
        // separately, so one can be there without the other.
        if (mail.title_args_size() > 0) {
            system.object("titleargs", decimalList(mail.title_args()));
        }
        if (mail.msg_args_size() > 0) {
            system.object("msgargs", decimalList(mail.msg_args()));
        }
        break;
    case kNoticeThrone: {
        const ExMail4Trigger& trigger = mail.triggermail();
        system.object("throneKingData", Writer(engine::Dictionary::create())
                                            .text("allianceName", trigger.aln().name())
                                            .flagImage("allianceIcon", trigger.aln().icon())
                                            .portrait("kingIcon", trigger.userpic())
                                            .text("kingName", trigger.username())
                                            .dict());
        break;
    }
    case kNoticeNewOfficer:
        // For this subtype the message field carries the officer's id and not a text to show.
        system.text("newofficerid", mail.msg());
        break;
    default:
        break;
    }
    Writer(dict).object("sysDict", system.dict());
}

void ReceiveUtil::parseMailUnReadCount(const google::protobuf::RepeatedField<int32_t>& counts, bool notify)
{
    constexpr int kCounters = 3;
    // A list that is too short changes nothing and notifies nobody, so the counters are never half
    // updated. Entries beyond the third are ignored.
    if (counts.size() < kCounters) {
        return;
    }
    MailsCountSub& mailCounts = WorldData::shared()->mailCounts;
    mailCounts.unreadPersonalPage = counts.Get(0);
    mailCounts.unreadReportPage = counts.Get(1);
    mailCounts.unreadSystemPage = counts.Get(2);
    // Posted after the three counters are set, so that observers reading WorldData see the new
    // values together.
    if (notify) {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("mailListChange", nullptr);
    }
}

void ReceiveUtil::parseResourceCellInfo(const ExMail& mail, engine::Dictionary* dict)
{
    Writer(dict).object("collect", engine::Array::create());
}

void ReceiveUtil::parseHelpCellInfo(const ExMail& mail, engine::Dictionary* dict)
{
    Writer(dict).object("collect", engine::Array::create());
}

void ReceiveUtil::parseMonsterCellInfo(const ExMail& mail, engine::Dictionary* dict)
{
    Writer(dict).object("collect", engine::Array::create());
}
