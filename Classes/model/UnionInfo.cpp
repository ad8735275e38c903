/*
 * Keeps one alliance's record current from partial dictionaries. updateUnionInfo changes a member
 * only when its key is present, so several messages can build up one record, and reset empties the
 * player's own alliance and notifies the services that depend on it. The comparison of the
 * record's id with the player's alliance id in WorldData decides whether research data is passed
 * on and whether the member limit gets a bonus. The id therefore has to be set before either is
 * used.
 */
#include "model/UnionInfo.h"
#include "view/hud/UIMainScence.h"

#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/chat/TalkingController.h"
#include "controller/city/ScienceNewManager.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"

#include <array>
#include <string_view>

namespace {

/// The territory name of a territory without one, with its number.
constexpr const char* kUnnamedTerritoryKey = "115312";
/// The effect that raises the member limit.
constexpr int32_t kMemberLimitEffect = 500;

// An absent key keeps the old text, while a key present with an empty text clears it.
void textWhenPresent(const engine::Dictionary* dict, std::string_view key, std::string& member)
{
    if (dict_read::has(dict, key)) {
        member = dict_read::text(dict, key);
    }
}

void integerWhenPresent(const engine::Dictionary* dict, std::string_view key, int32_t& member)
{
    if (dict_read::has(dict, key)) {
        member = dict_read::integer(dict, key);
    }
}

/// A non-positive value zeroes the member; a positive one leaves it as it is.
void clearWhenNotPositive(const engine::Dictionary* dict, std::string_view key, int32_t& member)
{
    if (dict_read::has(dict, key) && dict_read::integer(dict, key) <= 0) {
        member = 0;
    }
}

} // namespace

bool UnionInfo::isPlayersAlliance() const
{
    return allianceId == WorldData::shared()->playerInfo.alliance.allianceId;
}

void UnionInfo::updateUnionInfo(const engine::Dictionary* alliance)
{
    if (!alliance) {
        return;
    }
    // Zero means "not stamped yet": later updates keep the first time, and reset returns it to
    // zero so that the next update stamps again.
    if (firstUpdateTime == 0) {
        firstUpdateTime = WorldData::shared()->getsTimeStamp();
    }
    textWhenPresent(alliance, "alliancename", name);
    if (dict_read::has(alliance, "fightpower")) {
        // The same value is read again below into the unsigned power. A power of 3000000000 is
        // beyond the int32_t limit of 2147483647 but fits there.
        signedPower = dict_read::saturatingInt(dict_read::number(alliance, "fightpower"));
    }
    for (size_t i = 0; i < giftExp.size(); ++i) {
        // Keys count from 1 and slots from 0: "giftexp1" fills giftExp[0] and "giftexp6" fills
        // giftExp[5].
        integerWhenPresent(alliance, "giftexp" + std::to_string(i + 1), giftExp[i]);
    }
    textWhenPresent(alliance, "uid", allianceId);
    textWhenPresent(alliance, "abbr", abbr);
    textWhenPresent(alliance, "language", language);
    integerWhenPresent(alliance, "curMember", curMember);
    textWhenPresent(alliance, "icon", icon);
    if (dict_read::has(alliance, "applied")) {
        applied = dict_read::integer(alliance, "applied") != 0;
    }
    textWhenPresent(alliance, "learderName", leaderName);
    textWhenPresent(alliance, "learderUid", leaderUid);
    textWhenPresent(alliance, "country", country);
    integerWhenPresent(alliance, "recruit", recruit);
    integerWhenPresent(alliance, "rank", rank);
    if (dict_read::has(alliance, "giftlevel")) {
        giftLevel = giftLevelCopy = dict_read::integer(alliance, "giftlevel");
    }
    integerWhenPresent(alliance, "currentlevel", currentLevel);
    integerWhenPresent(alliance, "nextlevel", nextLevel);
    textWhenPresent(alliance, "intro", intro);
    integerWhenPresent(alliance, "point", point);
    integerWhenPresent(alliance, "accPoint", accPoint);
    integerWhenPresent(alliance, "donateAvailable", donateAvailable);
    clearWhenNotPositive(alliance, "donateCDTime", donateCDTime);
    clearWhenNotPositive(alliance, "jointime", joinTime);
    integerWhenPresent(alliance, "alliancepoint", alliancePoint);
    textWhenPresent(alliance, "announce", announce);
    if (dict_read::has(alliance, "fightpower")) {
        power = dict_read::saturatingCount(dict_read::number(alliance, "fightpower"));
    }
    integerWhenPresent(alliance, "maxMember", maxMember);
    integerWhenPresent(alliance, "abbrRename", abbrRename);
    integerWhenPresent(alliance, "helpcount", helpCount);
    integerWhenPresent(alliance, "reicon", reicon);
    static constexpr std::array<std::string_view, 5> kRankKeys = {"rankone", "ranktwo", "rankthree", "rankfour",
                                                                  "rankfive"};
    for (size_t i = 0; i < kRankKeys.size(); ++i) {
        textWhenPresent(alliance, kRankKeys[i], rankTitles[i]);
    }
    // Territories are merged, not replaced: an entry missing from the list stays in the map until
    // reset. Without a list, nothing changes.
    if (const auto* list = alliance->objectAs<engine::Array>("territory")) {
        for (const auto& element : *list) {
            const engine::Dictionary* territory = RVUsualMeths::dynamciCaseDict(element.get());
            // An entry without an id is skipped, and the rest of the list is still read.
            if (!dict_read::has(territory, "uid")) {
                continue;
            }
            const std::string territoryId = dict_read::text(territory, "uid");
            std::string territoryName = dict_read::text(territory, "name");
            const int32_t number = dict_read::integer(territory, "count");
            if (territoryName.empty()) {
                // An unnamed territory with "count" 3 gets the language text filled with "3".
                territoryName = langText(kUnnamedTerritoryKey, std::to_string(number));
            }
            // The number is the map key, so a later entry with the same number replaces the
            // earlier one.
            territories[number] = {territoryId, territoryName};
        }
    }
    integerWhenPresent(alliance, "militaryNum", militaryNum);
    // Must stay after "uid" is applied above, because the check compares this record's id. Another
    // alliance's research must not reach the manager, which is a single shared instance.
    if (dict_read::has(alliance, "allianceScience") && isPlayersAlliance()) {
        ScienceNewManager::getInstance()->initUnionScienceData(alliance->objectAs<engine::Array>("allianceScience"));
    }
    integerWhenPresent(alliance, "serverId", serverId);
}

void UnionInfo::reset()
{
    // Only the members named in this method are reset; others, such as rankTitles and giftExp,
    // keep their values.
    for (std::string* text :
         {&name, &allianceId, &abbr, &language, &icon, &leaderName, &leaderUid, &country, &intro, &announce}) {
        text->clear();
    }
    signedPower = 0;
    power = 0;
    curMember = 0;
    maxMember = 0;
    rank = 0;
    helpCount = 0;
    firstUpdateTime = 0;
    applied = true;
    recruit = 1;
    serverId = -1;
    territories.clear();
    ScienceNewManager::getInstance()->onQuitUnionHandle();
    WorldData* world = WorldData::shared();
    // An alliance can be left before the main interface exists, so both the flag and the instance
    // are checked before the chat panel is switched.
    if (world->isMainUiCreated) {
        if (UIMainScence* hud = UIMainScence::getInstance()) {
            hud->dealChangeChatPannel(0);
        }
    }
    TalkingController::getInstance()->clearAllianceHistory();
    world->playerInfo.isFirstJoin = 1;
}

std::string UnionInfo::getUnionIcon() const
{
    // icon is held without its extension, so "flag3" becomes "flag3.png"; the default name already
    // carries one.
    return icon.empty() ? std::string(kDefaultFlagPicture) : icon + ".png";
}

int32_t UnionInfo::getSelfUnionNum() const
{
    const WorldData* world = WorldData::shared();
    // The bonus belongs to the player, so another alliance's record, or a player without an
    // alliance, gets the plain limit.
    if (!world->playerInfo.isInUnion() || !isPlayersAlliance()) {
        return maxMember;
    }
    const float bonus = RVUsualMeths::getEffectValueById(kMemberLimitEffect, true);
    // The effect value is a float, so the sum is made in float and then converted: a limit of 50
    // with a bonus of 10 gives 60.
    return dict_read::saturatingInt(static_cast<float>(maxMember) + bonus);
}
