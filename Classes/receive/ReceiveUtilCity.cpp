// Queues, buildings, alliances, applicants, members, troops and traps.
#include "receive/ReceiveUtil.h"

#include "model/WorldData.h"
#include "receive/RecordForms.h"

#include "ExAllianceData.pb.h"
#include "ExBaseData.pb.h"
#include "ExLiteUser.pb.h"

#include <array>
#include <string_view>

using record_forms::Writer;

namespace {

/// The keys of the five rank titles; an empty title leaves its key out without moving the later ones.
constexpr std::array<std::string_view, 5> kRankTitleKeys = {"rankone", "ranktwo", "rankthree", "rankfour", "rankfive"};

} // namespace

// The queue id is written under both "qid" and "uuid", so the two must stay equal if either source
// changes. "startTime" is taken from updatestarttm, separate from "updateTime".
void ReceiveUtil::parseQueue(const ExQueue& queue, engine::Dictionary* dict)
{
    Writer(dict)
        .decimal("qid", queue.id())
        .decimal("type", queue.type())
        .decimal("uuid", queue.id())
        .decimal("endTime", queue.endtm())
        .decimal("updateTime", queue.updatetm())
        .decimal("itemId", queue.itemid())
        .decimal("pos", queue.bldpos())
        .decimal("bldType", queue.bldtype())
        .decimal("startTime", queue.updatestarttm())
        .flag("isHelped", queue.hashelp());
}

// The building type fills both "itemId" and "type", while "uuid" identifies the single building.
// "effectTime" is the one value written through the 64-bit call; the plain decimal call is used
// for the other times.
void ReceiveUtil::parseBuildingInfo(const ExBuilding& building, engine::Dictionary* dict)
{
    Writer(dict)
        .decimal("itemId", building.type())
        .decimal("uuid", building.id())
        .decimal("type", building.type())
        .decimal("pos", building.pos())
        .decimal("level", building.level())
        .decimal("opType", building.optype())
        .decimal("store", building.store())
        .decimal("updateTime", building.updatetime())
        .decimal("refreshTime", building.producerestime())
        .decimal64("effectTime", building.effecttime());
}

// Name, flag, language and texts come from the nested base record, while power, leader and member
// counts come from the alliance itself. An unset base yields protobuf defaults, so no check is
// needed before reading it.
void ReceiveUtil::parseAllianceInfo(const ExAlliance& alliance, engine::Dictionary* dict)
{
    const ExAllianceBase& base = alliance.base();
    Writer writer(dict);
    writer.text("alliancename", base.name())
        .decimal("fightpower", alliance.power())
        .decimal("uid", alliance.id())
        .text("abbr", base.abbrname())
        .language("language", base.language())
        .decimal("curMember", alliance.uesrcnt())
        .flagImage("icon", base.icon())
        .text("learderName", alliance.leadername())
        .text("learderUid", alliance.leaderid())
        .flag("recruit", base.recruit())
        .text("intro", base.intro())
        .text("announce", base.announce())
        .decimal("maxMember", alliance.maxusercnt())
        .decimal("helpcount", alliance.helpcount())
        .decimal("militaryNum", alliance.militarynum())
        .decimal("abbrRename", alliance.abbrrenamecnt());
    // The loop stops at the shorter of the two lists, so extra titles are ignored and missing ones
    // are not read. Titles "A", "" and "C" give "rankone" A and "rankthree" C, with no "ranktwo".
    for (int i = 0; i < static_cast<int>(kRankTitleKeys.size()) && i < base.rankname_size(); ++i) {
        if (!base.rankname(i).empty()) {
            writer.text(kRankTitleKeys[static_cast<size_t>(i)], base.rankname(i));
        }
    }
}

// "lastUpdateTime" is filled with the last logon time and "regCountry" with the user's language
// value. Unlike parseAllianceMemberInfo, this method changes nothing outside the dictionary.
void ReceiveUtil::parsePlayerInfo(const ExLiteUser& user, engine::Dictionary* dict)
{
    Writer(dict)
        .text("uid", user.userid())
        .text("name", user.nickname())
        .portrait("pic", user.pic())
        .decimal("level", user.level())
        .decimal("power", user.power())
        .decimal("lastUpdateTime", user.lastlogontm())
        .decimal("regCountry", user.lang())
        .decimal("rank", user.alliancerank())
        .flag("online", user.online());
}

// Besides filling the dictionary, this updates the shared player data when the record is the
// player's own. Parsing a member list therefore has a side effect, even if the caller throws the
// dictionary away.
void ReceiveUtil::parseAllianceMemberInfo(const ExLiteUser& user, engine::Dictionary* dict)
{
    Writer(dict)
        .decimal("rank", user.alliancerank())
        .text("name", user.nickname())
        .portrait("pic", user.pic())
        .decimal("power", user.power())
        .text("uid", user.userid())
        .flag("online", user.online())
        .decimal("mainCityLv", user.citylv())
        .decimal("offLineTime", user.lastlogontm())
        .decimal("pointId", user.pos());
    // Members are told apart from the player by name alone, byte for byte.
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // The player's alliance rank is refreshed only on an exact match, so player.name must already
    // hold the current name when member records are parsed.
    if (user.nickname() == player.name) {
        player.alliance.rank = user.alliancerank();
    }
}

// The troop counts are copied as sent, with no check that they add up.
void ReceiveUtil::parseArmyInfo(const ExArmy& army, engine::Dictionary* dict)
{
    Writer(dict)
        .decimal("id", army.id())
        .decimal("free", army.free())
        .decimal("march", army.march())
        .decimal("level", army.level())
        .decimal("train", army.train());
}

// Traps use the keys "id", "free" and "train" as parseArmyInfo does, with the count as "free" and
// the number being built as "train". There is no "march" or "level" key.
void ReceiveUtil::parseFortInfo(const ExWall& wall, engine::Dictionary* dict)
{
    Writer(dict).decimal("id", wall.id()).decimal("free", wall.count()).decimal("train", wall.build());
}
