/*
 * Turns a mail dictionary into the category, names and texts that the mailbox shows. analysis
 * reads the raw fields, lets applyTypeTexts build texts for report and system types, looks up
 * language keys, collects the chat messages and then sets the alliance texts. These steps
 * overwrite each other's showName, title and contents, so their order decides the result. The
 * report part is cleared at the very end and has to be filled afterwards. A gathering group takes
 * its time from its entries instead of its own field.
 */
#include "model/MailDataInfo.h"

#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/MailShortageCellInfo.h"
#include "model/MailsChatBoxInfo.h"
#include "model/WorldData.h"

#include <algorithm>

namespace {

/// The GM flags for which personal mails form a category of their own.
constexpr int kGmFlagsOwnCategory[] = {2, 5};
/// A scout report whose contents is this key is a failed scout.
constexpr const char* kScoutFailedKey = "160802";
constexpr int kScoutFailedPointType = 10000;
/// The point type of a scouted or occupied tile that is not a city.
constexpr int kNonCityPointType = 8;
/// A reward mail is a mail whose title is this key.
constexpr const char* kRewardTitleKey = "137460";
/// A scouted warning whose contents, past its first characters, is this key was sent by the player.
constexpr size_t kScoutedPrefixLength = 6;
constexpr const char* kScoutedSelfKey = "105554";
/// A formatted mail's contents has at least this many "|" parts.
constexpr size_t kFormattedParts = 5;
constexpr const char* kDefaultPortrait = "portrait044";

/// Arrays that the record holds are emptied before they are given up.
void emptyArray(SafeObject<engine::Array>& holder)
{
    // The array itself is emptied, so anyone else holding it sees it empty too.
    if (holder) {
        holder->removeAllObjects();
    }
}

} // namespace

MailDataInfo::~MailDataInfo()
{
    // Every array member of the record is listed here; a new one has to be added to be emptied as
    // well. Of the dictionaries only detectInfo is emptied, and the others are just released.
    for (SafeObject<engine::Array>* list :
         {&atkHelpReport, &defHelpReport, &atkHelper,  &defHelper,  &atkGenerals,    &defGenerals,   &atkWarEffect,
          &dfWarEffect,   &reward,        &atkReport,  &defReport,  &defFortLost,    &trainGenerals, &trainExpAdds,
          &occupyArms,    &defTowerKill,  &atkGenKill, &defGenKill, &exploreResults, &exploreReward, &chats}) {
        emptyArray(*list);
    }
    if (detectInfo) {
        detectInfo->removeAllObjects();
    }
}

int MailDataInfo::categoryOfType(int type)
{
    switch (type) {
    case mail_type::kOccupation:
    case mail_type::kBattle:
    case mail_type::kScout:
    case mail_type::kScouted:
    case mail_type::kReward:
        return 4;
    case 21:
        return 3;
    case mail_type::kAnnouncement:
    case 23:
    case 24:
        return 2;
    case mail_type::kConversation:
    case mail_type::kAllianceConversation:
    case mail_type::kAllianceInvite:
    case mail_type::kChatRoom:
        return 0;
    case mail_type::kPersonal:
    case mail_type::kGmConversation: {
        // The answer depends on the current player: with flag 2 or 5 these mails are category 5,
        // otherwise they join the conversations in 0.
        const int gmFlag = WorldData::shared()->playerInfo.gmFlag;
        return std::ranges::find(kGmFlagsOwnCategory, gmFlag) != std::end(kGmFlagsOwnCategory) ? 5 : 0;
    }
    default:
        return 1;
    }
}

void MailDataInfo::analysis(const engine::Dictionary* dict)
{
    using namespace dict_read;
    RegionalController* texts = RegionalController::shared();

    // Cleared first because some keys below are read only when present, and a missing one would
    // otherwise leave the old value.
    worldBossInfo = nullptr;
    sysDict = nullptr;
    share = false;
    detailText.clear();
    pic.clear();
    cardAllianceLang.clear();
    msReport = 0;
    picVer = 0;

    if (has(dict, "pic")) {
        pic = text(dict, "pic");
    }
    if (has(dict, "picVer")) {
        picVer = integer(dict, "picVer");
    }
    type = integer(dict, "type");
    // Taken from the type as sent; the later change of type to kReward does not alter it.
    listKind = categoryOfType(type);

    uid = text(dict, "uid");
    createTime = saturatingInt(number(dict, "createTime"));
    rewardId = text(dict, "rewardId");
    status = integer(dict, "status");
    showName = text(dict, "oldName");
    modLanguage = text(dict, "modLanguage");
    fromName = text(dict, "fromName");
    // "oldName" wins, and the sent name only fills in when it is empty.
    if (showName.empty() && !fromName.empty()) {
        showName = fromName;
    }

    fromUid = text(dict, "fromUid");
    if (has(dict, "share")) {
        share = flag(dict, "share");
    }
    reply = integer(dict, "reply");
    alliance = text(dict, "alliance");
    version = text(dict, "version");
    rewardStatus = integer(dict, "rewardStatus");
    battleType = integer(dict, "battleType");
    title = text(dict, "title");
    itemIdFlag = integer(dict, "itemIdFlag");
    unread = integer(dict, "unread");
    totalNum = integer(dict, "totalNum");
    userKill = integer(dict, "userKill");
    allKill = integer(dict, "allKill");
    msReport = integer(dict, "msReport");
    failTimes = integer(dict, "failTimes");
    winPercent = integer(dict, "winPercent");
    killRound = integer(dict, "killRound");
    userScore = integer(dict, "userScore");
    monsterLevel = integer(dict, "monsterLevel");
    like = integer(dict, "like");
    if (has(dict, "contents")) {
        contents = text(dict, "contents");
    }

    // Lets through types above 1 except 10, 26 and 30. Type 5 gets its texts built, while a
    // personal mail of type 0 or a chat room keeps what was sent.
    if (type > mail_type::kConversation && type != mail_type::kGmConversation && type != mail_type::kChatRoom &&
        type != mail_type::kAllianceConversation) {
        applyTypeTexts(dict);
    }

    listFlag = false;
    save = integer(dict, "save");
    pageFlag = false;

    // Runs after applyTypeTexts, which may have set the flag to 0 to keep finished text from being
    // looked up as a key.
    if (itemIdFlag == 1) {
        // Has to be tested before the next step replaces the key with its translation.
        if (title == kRewardTitleKey) {
            type = mail_type::kReward;
        }
        title = langText(title);
        // Read again from the dictionary, since showName may already hold a type's own name.
        const std::string sender = text(dict, "fromName");
        if (!sender.empty() && !langText(sender).empty()) {
            showName = langText(sender);
        }
        if (!contents.empty()) {
            contents = langText(contents);
        }
    }

    if (type == mail_type::kAnnouncement) {
        showName = langText("3000001");
    }

    // The type tests keep personal and GM mails in this branch even when the player's flag puts
    // them in category 5. Alliance invites come in through category 0 and get their title further
    // down.
    if (listKind == 0 || type == mail_type::kPersonal || type == mail_type::kGmConversation ||
        type == mail_type::kConversation || type == mail_type::kChatRoom) {
        if (!chats) {
            chats = engine::Array::create();
        }
        detailText = contents;
        // Stands in as the title when no message follows.
        title = detailText;
        if (auto* list = dict ? dict->objectAs<engine::Array>("chats") : nullptr) {
            MailsChatBoxInfo* last = nullptr;
            for (engine::Ref* entry : *list) {
                auto* entryDict = dynamic_cast<engine::Dictionary*>(entry);
                if (!entryDict) {
                    // Entries that are not dictionaries are passed over and cannot become the last
                    // message.
                    continue;
                }
                MailsChatBoxInfo* message = MailsChatBoxInfo::create();
                message->ananlysis(entryDict);
                chats->addObject(message);
                last = message;
            }
            if (last) {
                // The list shows the newest message: after "hi" and "bye" the title is "bye".
                title = last->contents;
            }
        }
    } else {
        chats = nullptr;
    }

    // Must follow the chat branch, which would overwrite the invite's title with the contents.
    if (type == mail_type::kAllianceInvite) {
        title = texts->getLangForKey1("161101", alliance);
        showName = text(dict, "fromName");
    } else if (type == mail_type::kAllianceKick) {
        showName = text(dict, "fromName");
        title = texts->getLangForKey1("114013", showName);
    }
    if (type == mail_type::kMoveCityInvite || type == mail_type::kAllianceApply) {
        showName = text(dict, "fromName");
        // Both an empty picture and "0" mean that none was chosen.
        if (pic.empty() || pic == "0") {
            pic = kDefaultPortrait;
        }
        if (type == mail_type::kAllianceApply) {
            // Starts from the sent key again, because title may already be translated and would
            // not work as a key.
            title = langText(text(dict, "title"));
        }
    }

    // Comes last and wipes the report members, so a report filled before analysis would be lost.
    resetReportMembers();
}

void MailDataInfo::applyTypeTexts(const engine::Dictionary* dict)
{
    using namespace dict_read;
    RegionalController* texts = RegionalController::shared();

    // Expects type, title, contents and itemIdFlag to be read already, with title and contents
    // still as sent.
    switch (type) {
    case mail_type::kResourceHelpGroup:
        showName = langText("161000");
        break;
    case mail_type::kGatheringGroup: {
        showName = langText("160600");
        if (title.empty()) {
            // An empty title counts as level 1 of resource type 1.
            title = "1,1";
        }
        std::vector<std::string> parts;
        RVUsualMeths::splitStrByTag(title, ",", parts);
        int mineLevel = 0;
        int resourceType = 0;
        // "3,2" gives level 3 and resource type 2, so the title starts with "Lv.3 "; a title
        // without a second part leaves both at 0.
        if (parts.size() >= 2) {
            mineLevel = engine::String(parts[0]).intValue();
            resourceType = engine::String(parts[1]).intValue();
        }
        title = std::string("Lv.") + RV_ITOA(mineLevel) + " " + RVUsualMeths::getResProductByType(resourceType);
        contents = texts->getLangForKey1("160601", title);
        break;
    }
    case mail_type::kScouted:
        if (itemIdFlag == 1) {
            // The size test comes first because substr throws when its start lies past the end of
            // the text.
            if (contents.size() > kScoutedPrefixLength && contents.substr(kScoutedPrefixLength) == kScoutedSelfKey) {
                showName = langText("105523");
                title = contents;
            }
        } else {
            showName = langText("105522");
            // Without the flag the title is a number: 2 and 3 choose one text, and any other value
            // the second.
            const int titleNumber = engine::String(title).intValue();
            title = langText(titleNumber == 2 || titleNumber == 3 ? "105567" : "105523");
        }
        break;
    case mail_type::kScout:
        if (contents == kScoutFailedKey) {
            // Marks the scout as failed for later readers, since contents loses the key three
            // lines below.
            pointType = kScoutFailedPointType;
            showName = langText("105522");
            title = langText("114102");
            contents = langText(kScoutFailedKey);
        } else {
            showName = langText("105522");
            contents = langText(pointType == kNonCityPointType ? "180078" : "160800");
        }
        break;
    case mail_type::kOccupation:
        showName = langText("160700");
        title = langText(pointType == kNonCityPointType ? "105710" : "160701");
        break;
    case mail_type::kNotice:
        showName = langText("100102");
        title = langText("105550");
        break;
    case mail_type::kBattle: {
        // Without a summary the battle mail is told like any other type.
        if (!has(dict, "contents")) {
            showName = langText("100102");
            break;
        }
        // For a battle "contents" is a nested dictionary, not text.
        engine::Dictionary* summary = RVUsualMeths::dynamciCaseDict(dict->objectForKey("contents"));
        const std::string npcId = text(summary, "npcId");
        // An opponent with an npcId is named through that id, and "defName" counts only without
        // one.
        const std::string defenderName =
            npcId.empty() ? text(summary, "defName") : RVUsualMeths::getNameByPropId(npcId);
        const std::string attackerName = text(summary, "atkName");
        // The player is recognised by name. As attacker the title names the defender; otherwise it
        // names the attacker, with a fixed text in the second place.
        if (attackerName == WorldData::shared()->playerInfo.name) {
            title = texts->getLangForKey2("160914", langText("220164"), defenderName);
        } else {
            title = texts->getLangForKey2("160914", attackerName, langText("200119"));
        }
        const int win = integer(summary, "win");
        // 1 and 0 have their own texts, and any other value gets the third one.
        const std::string result = langText(win == 1 ? "210011" : win == 0 ? "210012" : "160915");
        contents = texts->getLangForKey1("105548", result);
        showName = result;
        break;
    }
    case mail_type::kPalaceExploration:
    case mail_type::kExploration:
        title = langText("108675");
        break;
    case mail_type::kMonsterGroup:
        showName = langText("210010");
        break;
    case mail_type::kConversation:
    // Keeps the name and title as sent; the default case would replace the name.
    case mail_type::kShared:
        break;
    case mail_type::kFormatted: {
        showName = langText("100102");
        std::vector<std::string> parts;
        RVUsualMeths::splitStrByTag(contents, "|", parts);
        // "k|Bob|ABC|x|y" gives the name "(ABC)Bob", and the body is the text of key k filled with
        // that name, x and y. With fewer parts title and contents stay as sent.
        if (parts.size() >= kFormattedParts) {
            std::string name = parts[1];
            if (!parts[2].empty()) {
                name = "(" + parts[2] + ")" + name;
            }
            title = texts->getLangForKey1("101007", name);
            detailText = texts->getLangForKey3(parts[0], name, parts[3], parts[4]);
            contents = detailText;
        }
        // The texts are finished here, so analysis must not look them up as keys.
        itemIdFlag = 0;
        break;
    }
    default:
        showName = langText("100102");
        break;
    }
}

// Lets go of the report arrays without emptying them, unlike the destructor, so another holder
// keeps its content. The fort, tower and general kill lists and the battle's position are not
// touched.
void MailDataInfo::resetReportMembers()
{
    listFlag = false;
    pageFlag = false;
    isPushed = false;
    // -1 marks an unanswered card; the member's default is 0, so a record has this mark only after
    // analysis.
    deal = -1;
    trainGenerals = nullptr;
    trainExpAdds = nullptr;
    detectInfo = nullptr;
    occupyArms = nullptr;
    exploreResults = nullptr;
    exploreReward = nullptr;
    exploreTrap = nullptr;
    extraText.clear();
    contentRead = false;
    extraNumber = 0;
    shareUid.clear();
    openedFromChat = false;

    atkUser = nullptr;
    defUser = nullptr;
    defArmyTotal = nullptr;
    atkArmyTotal = nullptr;
    atkHelpReport = nullptr;
    defHelpReport = nullptr;
    atkAlliance = nullptr;
    defAlliance = nullptr;
    atkHelper = nullptr;
    defHelper = nullptr;
    atkGenerals = nullptr;
    defGenerals = nullptr;
    defProtectActivate = false;
    atkWarEffect = nullptr;
    dfWarEffect = nullptr;
    reward = nullptr;
    winner.clear();
    atkReport = nullptr;
    defReport = nullptr;
    level = 0;
    atkPowerLost = 0;
    defPowerLost = 0;
}

int MailDataInfo::getCreateTime() const
{
    if (type != mail_type::kGatheringGroup) {
        return createTime;
    }
    const auto* group = dynamic_cast<const MailShortageCellInfo*>(this);
    // Works only on a record that really is a MailShortageCellInfo; any other one of this type, or
    // one without a list, reports 0.
    if (!group || !group->collectList) {
        return 0;
    }
    int newest = 0;
    for (engine::Ref* entry : *group->collectList) {
        if (const auto* report = dynamic_cast<const MailShortageInfo*>(entry)) {
            // Entries with times 100, 250 and 180 give 250. Those of another class are skipped,
            // and a list without a usable entry gives 0.
            newest = std::max(newest, report->createTime);
        }
    }
    return newest;
}
