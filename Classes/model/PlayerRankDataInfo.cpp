/*
 * Copies the server's ranking, donation and search dictionaries into plain members that list
 * screens can read. The player and donation lines assign all their members on each call, so
 * whatever dict_read gives for an absent key replaces the old value. The alliance line and the
 * search result test for some or all keys first and keep the member as it was when a key is
 * absent.
 */
#include "model/PlayerRankDataInfo.h"

#include "Ext/RVUsualMeths.h"
#include "engine/base/Dictionary.h"
#include "model/DictRead.h"

#include <string_view>

namespace {
/// "As count": the decimal value without its fraction, negative values as 0.
uint32_t readCount(const engine::Dictionary* dict, std::string_view key)
{
    // Converts through the decimal number, so the fraction and the sign are dealt with in one
    // place before the value becomes unsigned.
    return dict_read::saturatingCount(dict_read::number(dict, key));
}
} // namespace

void PlayerRankDataInfo::update(const engine::Dictionary* entry, double)
{
    allianceName = dict_read::text(entry, "alliancename");
    abbr = dict_read::text(entry, "abbr");
    uid = dict_read::text(entry, "uid");
    name = dict_read::text(entry, "name");
    // The entry carries a picture number, not a name; false asks for a portrait, while the
    // alliance line passes true for a flag.
    pic = RVUsualMeths::getPicByIndex(dict_read::integer(entry, "pic"), false);
    power = readCount(entry, "power");
    armyKill = readCount(entry, "armyKill");
    level = dict_read::integer(entry, "level");
    picVer = dict_read::integer(entry, "picVer");
    bigStage = dict_read::integer(entry, "bigStage");
    maxSmallStage = dict_read::integer(entry, "maxSmallStage");
}

void UnionRankDataInfo::update(const engine::Dictionary* entry)
{
    allianceName = dict_read::text(entry, "alliancename");
    abbr = dict_read::text(entry, "abbr");
    uid = dict_read::text(entry, "uid");
    // Without this test an absent icon would still be turned into a picture name and replace the
    // flag already held.
    if (dict_read::has(entry, "icon")) {
        flag = RVUsualMeths::getPicByIndex(dict_read::integer(entry, "icon"), true);
    }
    if (dict_read::has(entry, "fightpower")) {
        power = readCount(entry, "fightpower");
    }
    leader = dict_read::text(entry, "leader");
    members = dict_read::integer(entry, "nums");
    if (dict_read::has(entry, "armyKill")) {
        armyKill = readCount(entry, "armyKill");
    }
}

void unionDondateInfo::update(const engine::Dictionary* entry, double time)
{
    name = dict_read::text(entry, "name");
    uid = dict_read::text(entry, "uid");
    donation = dict_read::integer(entry, "donation");
    allianceHonor = dict_read::integer(entry, "alliance_honor");
    x = dict_read::integer(entry, "x");
    y = dict_read::integer(entry, "y");
    rank = dict_read::integer(entry, "rank");
    pic = dict_read::text(entry, "pic");
    picVer = dict_read::integer(entry, "picVer");
    // Comes from the caller, not from the entry.
    refreshTime = time;
}

PlayerSeekInfo::PlayerSeekInfo(const engine::Dictionary* result)
{
    // Both helpers leave an absent key's member at its in-class start value, so an unsent serverId
    // stays -1.
    auto text = [result](std::string_view key, std::string& member) {
        if (dict_read::has(result, key)) {
            member = dict_read::text(result, key);
        }
    };
    auto integer = [result](std::string_view key, int32_t& member) {
        if (dict_read::has(result, key)) {
            member = dict_read::integer(result, key);
        }
    };
    text("lang", language);
    text("name", name);
    text("pic", pic);
    // Read as a signed integer, unlike the ranking lines, whose power goes through readCount.
    integer("power", power);
    text("uid", uid);
    text("alliancename", allianceName);
    integer("level", level);
    integer("serverId", serverId);
    text("abbr", abbr);
}
