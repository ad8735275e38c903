// The content builders: what an opened mail's dictionary puts into its stored record, by report kind. None of them
// creates a record; a mail id that is not stored changes nothing.
#include "controller/event/RewardNewManager.h"
#include "controller/mail/PostController.h"

#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/mail/PostControllerParts.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/MonsterSearchResultInfo.h"
#include "model/NormalDataInfo.h"

#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <array>
#include <cmath>
#include <vector>

using namespace post_parts;
using dict_read::has;
using dict_read::integer;
using dict_read::text;

namespace {

/// The mail types that the text builder treats apart (the numbers of the mail's own table).
constexpr int kTypeNotice = 19;
constexpr int kTypeFormatted = 28;
constexpr int kTypeWorldBoss = 29;
// The text builder reads pieces 0 to 4, so fewer than five leave the contents as they came.
constexpr size_t kFormattedPieces = 5;

// The numeral for k stands at index k - 1, so the table covers 1 to 30; keyedContents checks that
// range before it reads.
constexpr std::array<const char*, 30> kRomanNumerals = {
    "I",   "II",   "III",   "IV",   "V",   "VI",   "VII",   "VIII",   "IX",   "X",
    "XI",  "XII",  "XIII",  "XIV",  "XV",  "XVI",  "XVII",  "XVIII",  "XIX",  "XX",
    "XXI", "XXII", "XXIII", "XXIV", "XXV", "XXVI", "XXVII", "XXVIII", "XXIX", "XXX"};

// With this key, the second piece of the contents is a time in milliseconds and not text to show.
constexpr const char* kDateKey = "105719";
// As the middle one of three pieces, this key says that the last piece is a number to be shown as
// a Roman numeral.
constexpr const char* kRomanKey = "133019";
constexpr const char* kPlaceKey = "115336";
constexpr const char* kPlaceNameKey = "115312";
/// The attribute whose value is shown with the opposite sign.
constexpr const char* kLoweringAttribute = "64";
constexpr const char* kScoutFailedKey = "160802";
// Replaces the point type from the mail when its contents are the failed-scouting key.
constexpr int kScoutFailedPointType = 10000;
constexpr const char* kDefaultPortrait = "portrait044";

// The number of pieces tells the builders which form a text has, so callers check the size before
// they read a piece.
std::vector<std::string> split(const std::string& text, const char* separator)
{
    std::vector<std::string> pieces;
    RVUsualMeths::splitStrByTag(text, separator, pieces);
    return pieces;
}

// A null dictionary gives null, so the result of one lookup can be passed straight to the next.
engine::Dictionary* dictAt(engine::Dictionary* dict, std::string_view key)
{
    return dict ? dict->objectAs<engine::Dictionary>(key) : nullptr;
}

engine::Array* listAt(engine::Dictionary* dict, std::string_view key)
{
    return dict ? dict->objectAs<engine::Array>(key) : nullptr;
}

/// Keeps the dictionary under the key when it is one.
void keepDict(SafeObject<engine::Dictionary>& field, engine::Dictionary* dict, std::string_view key)
{
    if (auto* value = dictAt(dict, key)) {
        field = value;
    }
}

// Like keepDict, leaves the field as it was when the key is missing or holds something else.
// Fields assigned straight from listAt or dictAt are cleared in that case.
void keepList(SafeObject<engine::Array>& field, engine::Dictionary* dict, std::string_view key)
{
    if (auto* value = listAt(dict, key)) {
        field = value;
    }
}

/// A new general list handed to a holder, which then keeps the one reference.
void keepGenerals(SafeObject<engine::Array>& field, const engine::Array* source)
{
    engine::Array* list = PostController::createGeneralList(source);
    field = list;
    // The field must take its reference first; released before that, the new list could be freed
    // while still needed.
    list->release();
}

/// The position text of a world index: " (X:x Y:y) ".
std::string placeText(int index)
{
    const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(index));
    return " (X:" + std::to_string(static_cast<int>(tile.x)) + " " + "Y:" + std::to_string(static_cast<int>(tile.y)) +
           ") ";
}

/// The lines of an attribute list "number,value;number,value".
std::string attributeLines(const std::string& list)
{
    RegionalController* texts = RegionalController::shared();
    const std::vector<std::string> items = split(list, ";");
    std::string lines;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::vector<std::string> pieces = split(items[i], ",");
        if (pieces.size() != 2) {
            continue;
        }
        // Items that do not have exactly two pieces, and attributes without a label, are left out
        // without a trace in the text.
        const std::string label = PostController::getAddPostDlgByNum(pieces[0]);
        if (label.empty()) {
            continue;
        }
        const std::string& value = pieces[1];
        const bool negative = value.find('-') != std::string::npos;
        std::string sign;
        // Positive values get a plus sign, negative ones keep their minus. For attribute 64 it is
        // the other way round: "64,5" shows -5 and "64,-5" shows +5, where substr(1) drops the
        // leading minus.
        if (pieces[0] == kLoweringAttribute) {
            sign = negative ? "+" + value.substr(1) : "-" + value;
        } else {
            sign = negative ? value : "+" + value;
        }
        lines += "\n" + texts->getLangForKey1(label, sign);
        // The closing line break comes only with the last item of the list, so it is missing when
        // that item was skipped.
        if (i + 1 == items.size()) {
            lines += "\n";
        }
    }
    return lines;
}

/// Rebuilds the content of a mail whose contents are language keys with their values.
void keyedContents(MailDataInfo* mail, const std::string& contents)
{
    RegionalController* texts = RegionalController::shared();
    const std::vector<std::string> p = split(contents, "|");
    // The number of pieces between "|" signs selects the form. The caller has already stored the
    // raw contents, so a count without a case, such as four, leaves them standing.
    switch (p.size()) {
    case 1: {
        // A text without "|" is either "key@item@attributes", with the attributes in the form
        // attributeLines reads, or a single language key.
        const std::vector<std::string> parts = split(contents, "@");
        if (parts.size() == 3) {
            // The item's name property is a language key: the mail names the item in the player's words.
            mail->contents = texts->getLangForKey2(
                parts[0], langText(RVUsualMeths::getPropValueByPropName(parts[1], "name")), attributeLines(parts[2]));
        } else {
            mail->contents = langText(contents);
        }
        break;
    }
    case 2: {
        std::string value = p[1];
        if (p[0] == kDateKey) {
            // The contents carry milliseconds and the date is made from seconds: 1500000000000
            // becomes 1500000000.
            value = RVUsualMeths::timeStampToDate(engine::String::toLong(p[1]) / 1000);
        }
        mail->contents = texts->getLangForKey1(p[0], value);
        break;
    }
    case 3:
        // "key|133019|4" puts IV into text 133019 and the result into the outer text. A number
        // outside the table, such as 31, is shown as it was written.
        if (p[1] == kRomanKey) {
            const int k = engine::String(p[2]).intValue();
            const std::string numeral =
                k >= 1 && k <= static_cast<int>(kRomanNumerals.size()) ? kRomanNumerals.at(k - 1) : p[2];
            mail->contents = texts->getLangForKey1(p[0], texts->getLangForKey1(kRomanKey, numeral));
        } else {
            mail->contents = texts->getLangForKey2(p[0], p[1], p[2]);
        }
        break;
    case 5:
        // Five pieces hold the text key, its second value, the world index, the title key and the
        // value for the place name. The name is built first because the contents use it twice and
        // the title once.
        if (p[0] == kPlaceKey) {
            const std::string name = texts->getLangForKey1(kPlaceNameKey, p[4]);
            mail->contents = texts->getLangForKey4(p[0], name, p[1], placeText(engine::String(p[2]).intValue()), name);
            mail->title = texts->getLangForKey1(p[3], name);
        }
        break;
    case 6:
        // Six pieces carry the place name ready-made in the second piece, so the later ones move
        // up by one: the index is the fourth and the title key the fifth. The last piece is not
        // read.
        if (p[0] == kPlaceKey) {
            const std::string& name = p[1];
            mail->contents = texts->getLangForKey4(p[0], name, p[2], placeText(engine::String(p[3]).intValue()), name);
            mail->title = texts->getLangForKey1(p[4], name);
        }
        break;
    default:
        break;
    }
}

} // namespace

// Copies a battle or reward report into its stored record. Fields that go through keepDict,
// keepList or a has() check keep their former value when the key is missing; the others are
// written on each call.
void PostController::refreshPostContent(const std::string& uid, engine::Dictionary* mail)
{
    MailDataInfo* r = storedMail(uid);
    if (!r) {
        return;
    }
    // A missing key means false here, so the flag is reset on each refresh and not kept from an
    // earlier one. The situation, win and attack flags below follow the same rule.
    r->isResourceShieldState = has(mail, "isResourceShieldState") && dict_read::flag(mail, "isResourceShieldState");
    keepDict(r->atkArmyTotal, mail, "atkArmyTotal");
    keepDict(r->defArmyTotal, mail, "defArmyTotal");
    keepDict(r->atkAlliance, mail, "atkAlliance");
    keepDict(r->defAlliance, mail, "defAlliance");
    keepList(r->atkHelpReport, mail, "atkHelpReport");
    keepList(r->defHelpReport, mail, "defHelpReport");
    keepList(r->atkHelper, mail, "atkHelper");
    keepList(r->defHelper, mail, "defHelper");
    r->situationFlag = has(mail, "situation") && integer(mail, "situation") == 2;
    r->ifwin = has(mail, "ifwin") && dict_read::flag(mail, "ifwin");
    r->ifattack = has(mail, "ifattack") && dict_read::flag(mail, "ifattack");
    // "defGen" stands for the whole group of generals and reports: when it is present, the
    // attacker's generals and both reports are read without a check of their own, and a missing
    // report clears its field.
    if (has(mail, "defGen")) {
        keepGenerals(r->defGenerals, listAt(mail, "defGen"));
        keepGenerals(r->atkGenerals, listAt(mail, "atkGen"));
        r->atkReport = listAt(mail, "atkReport");
        r->defReport = listAt(mail, "defReport");
        r->defProtectActivate = dict_read::flag(mail, "defProtectActivate");
    }
    keepList(r->defFortLost, mail, "defFortLost");
    keepDict(r->atkUser, mail, "atkUser");
    if (has(mail, "warPoint")) {
        r->warPointPos = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(integer(mail, "warPoint")));
    }
    keepDict(r->defUser, mail, "defUser");
    if (has(mail, "reward")) {
        // The reward comes either as a list, which is kept as it is, or as text, which the reward
        // manager turns into one. An empty text changes nothing.
        if (auto* list = listAt(mail, "reward")) {
            r->reward = list;
        } else if (const std::string bossReward = text(mail, "reward"); !bossReward.empty()) {
            r->reward = RewardNewManager::getInstance()->getBossRewardHandle(bossReward);
        }
    }
    keepList(r->atkWarEffect, mail, "atkWarEffect");
    keepList(r->dfWarEffect, mail, "dfWarEffect");
    if (has(mail, "atkPowerLost")) {
        r->atkPowerLost = integer(mail, "atkPowerLost");
    }
    if (has(mail, "defPowerLost")) {
        r->defPowerLost = integer(mail, "defPowerLost");
    }
    // From here on the record has a reward list, if only an empty one; an earlier list stays when
    // the mail brings none.
    if (!r->reward) {
        r->reward = engine::Array::create();
    }
    if (has(mail, "winner")) {
        r->winner = text(mail, "winner");
    }
    if (has(mail, "level")) {
        r->level = integer(mail, "level");
    }
    if (has(mail, "pointId")) {
        r->pointId = integer(mail, "pointId");
    }
    if (has(mail, "battleType")) {
        r->battleType = integer(mail, "battleType");
    }
    if (has(mail, "reportUid")) {
        r->reportUid = text(mail, "reportUid");
    }
    keepList(r->defTowerKill, mail, "defTowerKill");
    keepList(r->atkGenKill, mail, "atkGenKill");
    keepList(r->defGenKill, mail, "defGenKill");
    // The point type is taken only when it is held as an engine string; otherwise the record keeps
    // the one it has.
    if (mail && mail->objectAs<engine::String>("pointType")) {
        r->pointType = integer(mail, "pointType");
    }
    // These numbers are read without a check for the key, so each refresh overwrites them.
    r->userKill = integer(mail, "userKill");
    r->allKill = integer(mail, "allKill");
    r->msReport = integer(mail, "msReport");
    r->failTimes = integer(mail, "failTimes");
    r->winPercent = integer(mail, "winPercent");
    r->killRound = integer(mail, "killRound");
    r->userScore = integer(mail, "userScore");
    r->monsterLevel = integer(mail, "monsterLevel");
}

// Builds the text of a stored mail. The type first decides how the raw contents are worked up, the
// result is stored, and a record whose itemIdFlag is 1 then has it rebuilt by keyedContents.
void PostController::refreshPostContent(const std::string& uid, const std::string& contents)
{
    MailDataInfo* r = storedMail(uid);
    if (!r) {
        return;
    }
    RegionalController* texts = RegionalController::shared();
    std::string c = contents;
    if (r->type != mail_type::kScouted) {
        if (r->type == kTypeNotice) {
            // A notice of the form "a,b" fills text 105551 with its first two pieces; with fewer,
            // the contents stay as they are.
            const std::vector<std::string> p = split(c, ",");
            if (p.size() >= 2) {
                c = texts->getLangForKey2("105551", p[0], p[1]);
            }
        } else if (r->type == kTypeFormatted) {
            r->showName = langText("100102");
            const std::vector<std::string> p = split(c, "|");
            if (p.size() >= kFormattedPieces) {
                // A single space in the third piece stands for no prefix. With "Name" and "ABC"
                // the text shows "(ABC)Name", with "Name" and " " just "Name".
                const std::string name = p[2] != " " ? "(" + p[2] + ")" + p[1] : p[1];
                r->title = texts->getLangForKey1("101007", name);
                c = texts->getLangForKey3(p[0], name, langText(p[3]), " $" + p[4]);
            }
            // The text is finished at this point; with the flag left at 1, the last step would
            // take it for language keys and build it again.
            r->itemIdFlag = 0;
        } else if (r->type == kTypeWorldBoss) {
            // The attackers come from the dictionary that refreshWorldBossPostConten keeps, so
            // that method has to run first. Without the list the contents stay as given.
            auto* attackers = r->worldBossInfo ? r->worldBossInfo->objectAs<engine::Array>("attList") : nullptr;
            if (attackers) {
                std::string leader;
                for (engine::Ref* element : *attackers) {
                    auto* attacker = dynamic_cast<engine::Dictionary*>(element);
                    // The loop runs to the end, so with several leaders the last one is named, and
                    // with none the name is empty.
                    if (integer(attacker, "leader") == 1) {
                        leader = text(attacker, "name");
                    }
                }
                c = texts->getLangForKey1("137450", leader);
            }
        }
    } else if (r->itemIdFlag != 1) {
        // Scout notices come as a bare name or as three pieces, where the first is the name and
        // the second selects the text. A second piece of 2 gives 220353 and 3 gives 220352; an
        // unknown one falls back to 105524. The third piece is not read.
        const std::vector<std::string> p = split(c, "|");
        if (p.size() == 1) {
            c = texts->getLangForKey1("105524", c);
        } else if (p.size() == 3) {
            const char* key = p[1] == "1" ? "220351" : p[1] == "2" ? "220353" : p[1] == "3" ? "220352" : "105524";
            c = texts->getLangForKey1(key, p[0]);
        }
    }
    // Has to come before keyedContents, which leaves the contents untouched for the forms it does
    // not handle.
    r->contents = c;
    if (r->itemIdFlag == 1) {
        keyedContents(r, c);
    }
}

void PostController::refreshSysNotePostContent(const std::string& uid, engine::Dictionary* mail)
{
    MailDataInfo* r = storedMail(uid);
    if (!r) {
        return;
    }
    auto* note = dictAt(mail, "sysDict");
    // A mail without this dictionary gets an empty one, which also clears what an earlier refresh
    // left.
    r->sysDict = note ? note : engine::Dictionary::create();
}

// Keeps the whole mail dictionary on the record; the text builder later reads the attackers' list
// from it to name the leader.
void PostController::refreshWorldBossPostConten(const std::string& uid, engine::Dictionary* mail)
{
    MailDataInfo* r = storedMail(uid);
    if (!r) {
        return;
    }
    r->worldBossInfo = mail;
    r->showName = langText("137451");
}

// Keeps the whole scouting report on the record and takes from it only the point type and the case
// of a failed scouting.
void PostController::refreshDetectPostContent(const std::string& uid, engine::Dictionary* mail)
{
    MailDataInfo* r = storedMail(uid);
    if (!r) {
        return;
    }
    r->detectInfo = mail;
    if (mail && mail->objectAs<engine::String>("pointType")) {
        r->pointType = integer(mail, "pointType");
    }
    // Comes after the point type is read, since a failure must override it. The name doubles as
    // title and the failure text as both detail and contents, so nothing of the raw key is shown.
    if (has(mail, "contents") && text(mail, "contents") == kScoutFailedKey) {
        r->pointType = kScoutFailedPointType;
        r->showName = langText("114102");
        r->title = r->showName;
        r->detailText = langText(kScoutFailedKey);
        r->contents = r->detailText;
    }
}

// Builds the text that tells a player who scouted them. The sentence depends on the kind of place,
// which is taken from the scout's "user" dictionary and not from a point type of the mail.
void PostController::refreshDetectedPostContent(const std::string& uid, engine::Dictionary* mail)
{
    MailDataInfo* r = storedMail(uid);
    if (!r) {
        return;
    }
    RegionalController* texts = RegionalController::shared();
    r->detectedInfo = mail;
    engine::Dictionary* user = dictAt(mail, "user");
    // An empty dictionary stands in for a missing user, so the reads below need no null checks.
    if (!user) {
        user = engine::Dictionary::create();
    }
    r->pointType = integer(user, "type");
    std::string scout;
    // The abbreviation is put in brackets before the name, as in "(ABC)Name"; a missing or empty
    // one leaves the name alone, without empty brackets.
    if (has(user, "abbr") && !text(user, "abbr").empty()) {
        scout = "(" + text(user, "abbr") + ")";
    }
    scout += text(user, "name");
    // Text 160812 takes the scout and the place. Types without a place text of their own use
    // 105524, which takes only the scout.
    switch (r->pointType) {
    case 1:
        r->contents = texts->getLangForKey2("160812", scout, langText("160813"));
        break;
    case 2:
        r->contents = texts->getLangForKey2("160812", scout, langText("160815"));
        break;
    case 3:
        r->contents = texts->getLangForKey2("160812", scout, langText("160814"));
        break;
    case 10:
    case 11:
        r->contents = texts->getLangForKey2("160812", scout, "要要塞塞");
        break;
    default:
        r->contents = texts->getLangForKey1("105524", scout);
        break;
    }
}

void PostController::refreshOcupyPostContnet(const std::string& uid, engine::Dictionary* mail)
{
    MailDataInfo* r = storedMail(uid);
    if (!r) {
        return;
    }
    // The troops and the user are assigned directly, so a mail without them clears what the record
    // held. Only the point type below keeps its former value.
    r->occupyArms = listAt(mail, "arms");
    r->occupyPointId = integer(mail, "pointId");
    r->occupyUser = dictAt(mail, "user");
    if (mail && mail->objectAs<engine::String>("pointType")) {
        r->pointType = integer(mail, "pointType");
    }
}

// Turns the list of finds into result objects. An unknown uid or a missing or empty list returns
// early, so results from an earlier refresh stay.
void PostController::refreshDiGongPostContnet(const std::string& uid, engine::Dictionary* mail)
{
    MailDataInfo* r = storedMail(uid);
    const engine::Array* found = listAt(mail, "explore");
    if (!r || !found || found->empty()) {
        return;
    }
    auto* results = engine::Array::create();
    for (engine::Ref* element : *found) {
        auto* entry = dynamic_cast<engine::Dictionary*>(element);
        auto* result = MonsterSearchResultInfo::create();
        result->type = integer(entry, "t");
        // The time arrives as decimal text, and the cast drops any fraction left after reading it.
        result->time = static_cast<int>(readDecimal(text(entry, "time")));
        // The fields from here on are optional: a missing key leaves the new result's own default.
        if (has(entry, "fr")) {
            result->fr = integer(entry, "fr");
        }
        if (has(entry, "exp")) {
            result->exp = integer(entry, "exp");
        }
        if (has(entry, "itemId")) {
            result->itemId = text(entry, "itemId");
        }
        if (has(entry, "dead")) {
            result->dead = dictAt(entry, "dead");
        }
        if (has(entry, "npcId")) {
            result->npcId = text(entry, "npcId");
        }
        if (has(entry, "fid")) {
            result->fid = text(entry, "fid");
        }
        if (has(entry, "resType")) {
            result->resType = text(entry, "resType");
        }
        if (has(entry, "resValue")) {
            result->resValue = text(entry, "resValue");
        }
        results->addObject(result);
    }
    // The record's old results are replaced in one step, once the new list is complete.
    r->exploreResults = results;
}

// Writes all four fields on each call; a mail without a reward or a trap sets that field to null.
void PostController::refreshExplorePostContnet(const std::string& uid, engine::Dictionary* mail)
{
    MailDataInfo* r = storedMail(uid);
    if (!r) {
        return;
    }
    r->explorePoint = integer(mail, "point");
    r->exploredTime = integer(mail, "exploredTime");
    r->exploreReward = listAt(mail, "reward");
    r->exploreTrap = dictAt(mail, "trap");
}

// Fills two parallel lists with one element each, so the experience at index 0 belongs to the
// general at index 0.
void PostController::refreshCommenderTrainConten(const std::string& uid, engine::Dictionary* mail)
{
    MailDataInfo* r = storedMail(uid);
    if (!r) {
        return;
    }
    auto* generals = engine::Array::create();
    auto* experience = engine::Array::create();
    experience->addObject(engine::Integer::create(integer(mail, "expAdd")));
    engine::Dictionary* general = dictAt(mail, "genneral");
    // The object made by new belongs to this method until the array has taken its own reference;
    // the release below then leaves the array as its owner. A mail without the general still gives
    // one, made from an empty dictionary, which keeps both lists the same length.
    auto* record = new NormalDataInfo(general ? general : engine::Dictionary::create());
    generals->addObject(record);
    record->release();
    r->trainExpAdds = experience;
    r->trainGenerals = generals;
}

// --- alliance mails -------------------------------------------------------------------------------------------------

namespace {

// Shared by the invitation and the kick-out mail. It overwrites the deal state and all the card
// fields from the mail, and the record must not be null.
void fillAllianceCard(MailDataInfo* r, engine::Dictionary* mail)
{
    r->deal = integer(mail, "deal");
    r->cardCurMember = integer(mail, "curMember");
    r->cardMaxMember = integer(mail, "maxMember");
    r->cardFightPower = integer(mail, "fightpower");
    r->cardLeaderName = text(mail, "learderName");
    r->cardAllianceName = text(mail, "alliancename");
    r->cardAllianceIcon = text(mail, "iconAlliance");
    r->cardAllianceId = text(mail, "allianceId");
    r->cardAllianceLang = text(mail, "allianceLang");
}

// Some mails send "0" for no picture, so it is treated like an empty one.
std::string portraitOrDefault(const std::string& pic)
{
    return pic.empty() || pic == "0" ? kDefaultPortrait : pic;
}

} // namespace

// The text builder runs first and works by the record's type and flag; the alliance card is then
// added. An unknown uid is ignored by both steps.
void PostController::refreshUnionInvitePostContnet(const std::string& uid, engine::Dictionary* mail)
{
    refreshPostContent(uid, text(mail, "contents"));
    if (MailDataInfo* r = storedMail(uid)) {
        fillAllianceCard(r, mail);
    }
}

// Builds the text like the invitation does, but keeps the applicant's data instead of an alliance
// card.
void PostController::refreshUnionApplyPostContnet(const std::string& uid, engine::Dictionary* mail)
{
    refreshPostContent(uid, text(mail, "contents"));
    MailDataInfo* r = storedMail(uid);
    if (!r) {
        return;
    }
    r->deal = integer(mail, "deal");
    r->applicantName = text(mail, "applicantName");
    r->applicantPic = text(mail, "applicantPic");
    r->applicantPower = integer(mail, "applicantPower");
    r->applicantId = text(mail, "applicantId");
}

// Here "contents" gives the title, while the contents shown are made from the "dialog" key and the
// kicker's name.
void PostController::refreshUnionKickOutPostContent(const std::string& uid, engine::Dictionary* mail)
{
    MailDataInfo* r = storedMail(uid);
    if (!r) {
        return;
    }
    RegionalController* texts = RegionalController::shared();
    std::string title = text(mail, "contents");
    // With a "|" in the text, the first piece is a language key filled with the alliance stored on
    // the record; the pieces after it are not shown. Without one, the text itself is the title.
    if (const std::vector<std::string> p = split(title, "|"); p.size() > 1) {
        title = texts->getLangForKey1(p[0], r->alliance);
    }
    r->title = title;
    fillAllianceCard(r, mail);
    // The name has to be set before the contents are built below, as they are filled from it.
    r->showName = text(mail, "kickerName");
    r->kickerName = r->showName;
    r->pic = portraitOrDefault(text(mail, "kickerPic"));
    r->picVer = integer(mail, "kickerPicVer");
    r->contents = texts->getLangForKey1(text(mail, "dialog"), r->showName);
}

// Takes over only the keys that are present, so a later mail with just a new deal state changes
// that one field and keeps the rest of the invitation.
void PostController::refreshInviteMoveCityPostContent(const std::string& uid, engine::Dictionary* mail)
{
    MailDataInfo* r = storedMail(uid);
    if (!r) {
        return;
    }
    if (has(mail, "deal")) {
        // The answer to this invitation has a field of its own, apart from the deal state of the
        // alliance mails.
        r->moveCityDeal = integer(mail, "deal");
    }
    if (has(mail, "inviteeUid")) {
        r->inviteeUid = text(mail, "inviteeUid");
    }
    if (has(mail, "inviterUid")) {
        r->inviterUid = text(mail, "inviterUid");
    }
    if (has(mail, "inviteeName")) {
        r->inviteeName = text(mail, "inviteeName");
    }
    if (has(mail, "inviterName")) {
        r->inviterName = text(mail, "inviterName");
    }
    if (has(mail, "message")) {
        r->moveCityMessage = text(mail, "message");
    }
    if (has(mail, "targetPoint")) {
        r->targetPoint = integer(mail, "targetPoint");
    }
    if (has(mail, "pic")) {
        // A picture key that is present but empty or "0" sets the default portrait; a missing key
        // keeps the picture the record has.
        r->pic = portraitOrDefault(text(mail, "pic"));
    }
    if (has(mail, "picVer")) {
        r->picVer = integer(mail, "picVer");
    }
}
