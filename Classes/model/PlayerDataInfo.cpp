/*
 * Merges server dictionaries into a player's record and answers questions about it. updateDataInfo
 * reads the keys in a fixed order, because later steps use what earlier ones stored: the VIP
 * refresh compares the new score and uid, and the portrait default follows the reading of pic. The
 * VIP and officer refreshes write into maps in WorldData, not into the player. The generals array
 * is created on first need and is replaced as a whole by updateDataInfo or analyNormal.
 * getPropertyByKey turns a text key into a number, from this record or from the city's state.
 */
#include "model/PlayerDataInfo.h"

#include "Ext/RVUsualMeths.h"
#include "controller/city/ForcesController.h"
#include "controller/city/TroopsNewManager.h"
#include "controller/city/VipControl.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "model/DictRead.h"
#include "model/NormalDataInfo.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

/// VIP rows have the id VIP level + 7000.
constexpr int32_t kVipRowBase = 7000;
/// The city wall, whose "para2" is the base of the wall defence.
constexpr int32_t kCityWallKey = 419000001;
constexpr int32_t kWallDefenceEffect = 344;
constexpr int32_t kWallDefencePercentEffect = 345;
constexpr int32_t kPercent = 100;
/// gm flags of game master accounts.
constexpr std::array<int32_t, 3> kGameMasterFlags = {2, 4, 5};
constexpr size_t kOfficeWelfareCount = 3;

// Empty text and "0" both stand for no portrait; the icon getters and updateDataInfo share this
// test.
bool isNoPortrait(const std::string& pic)
{
    return pic.empty() || pic == "0";
}

int32_t toInt(const std::string& text)
{
    return static_cast<int32_t>(engine::String::toLong(text));
}

/// A general record made from a general dictionary, owned by the array it goes into.
void appendGenerals(engine::Array& generals, const engine::Array& dictionaries)
{
    for (const auto& element : dictionaries) {
        auto* general = new NormalDataInfo(RVUsualMeths::dynamciCaseDict(element.get()));
        generals.addObject(general);
        // The array holds its own reference, so this gives up the one from new; without it the
        // general would outlive the array.
        general->release();
    }
}

} // namespace

// Handles partial updates: the helpers write a member only if its key is present, so what the
// server leaves out keeps its value.
void PlayerDataInfo::updateDataInfo(const engine::Dictionary* player)
{
    // Taken before any key is read, so it reflects the power from before this update.
    previousPower = getAllPower();
    auto text = [player](std::string_view key, std::string& member) {
        if (dict_read::has(player, key)) {
            member = dict_read::text(player, key);
        }
    };
    auto integer = [player](std::string_view key, int32_t& member) {
        if (dict_read::has(player, key)) {
            member = dict_read::integer(player, key);
        }
    };
    auto number = [player](std::string_view key, double& member) {
        if (dict_read::has(player, key)) {
            member = dict_read::number(player, key);
        }
    };
    auto wholeNumber = [player](std::string_view key, double& member) {
        if (dict_read::has(player, key)) {
            member = dict_read::integer(player, key);
        }
    };
    const int32_t oldScore = vipScore;
    text("serverName", serverName);
    integer("serverId", serverId);
    number("sciencePower", sciencePower);
    number("totalPower", totalPower);
    integer("battleLose", battleLose);
    integer("armyDead", armyDead);
    number("armyPower", armyPower);
    number("trapPower", trapPower);
    number("equipPower", equipPower);
    integer("armyCure", armyCure);
    integer("battleWin", battleWin);
    number("playerPower", playerPower);
    integer("armyKill", armyKill);
    number("buildingPower", buildingPower);
    integer("defenseWin", defenseWin);
    number("heroPower", heroPower);
    integer("attackLose", attackLose);
    integer("cityDes", cityDes);
    integer("attackWin", attackWin);
    number("questpower", questPower);
    text("name", name);
    text("uid", uid);
    integer("score", vipScore);
    integer("vipEndTime", vipEndTime);
    if (dict_read::has(player, "isApplied")) {
        isApplied = dict_read::integer(player, "isApplied") != 0;
    }
    integer("rank", rank);
    integer("gmFlag", gmFlag);
    integer("pointId", pointId);
    if (dict_read::has(player, "invited")) {
        invited = dict_read::flag(player, "invited");
    }
    // These two come after "name" and "uid" and win when a dictionary carries both spellings.
    text("playerName", name);
    text("playerId", uid);
    integer("exp", exp);
    integer("maxExp", maxExp);
    integer("level", level);
    integer("mainCityLv", mainCityLv);
    text("pic", pic);
    text("regCountry", regCountry);
    // Runs only for a rise on the uid held in WorldData's playerInfo: from 100 to 120 the effects
    // are rebuilt, from 120 to 120 they are not. It stands after the uid reads, since this update
    // may have set uid.
    if (dict_read::has(player, "score") && vipScore > oldScore && uid == WorldData::shared()->playerInfo.uid) {
        refreshVipEffect(false);
    }
    if (isNoPortrait(pic)) {
        pic = kDefaultPortrait;
    }
    // Without "userGenerals" the old generals stay; an empty array empties the list.
    if (const auto* generals = player ? player->objectAs<engine::Array>("userGenerals") : nullptr) {
        if (!m_generals) {
            m_generals = engine::Array::create();
        }
        m_generals->removeAllObjects();
        appendGenerals(*m_generals, *generals);
    }
    integer("picVer", picVer);
    integer("lastUpdateTime", lastUpdateTime);
    wholeNumber("totalPower", power);
    integer("detectCnt", detectCnt);
    // "power" wins over the "totalPower" value stored in the same member just before.
    wholeNumber("power", power);
    // officer is not read from the dictionary here; the effects are rebuilt from the value the
    // record already has.
    if (!officer.empty() && officer != "0") {
        refreshOfficerEffect();
    }
}

// Clears the effects before looking up the row, so a level without a row or "buff" has none. With
// reloadRows, vipRows is also filled from the whole "vip" table, overwriting entries by id without
// removing others.
void PlayerDataInfo::refreshVipEffect(bool reloadRows)
{
    WorldData* world = WorldData::shared();
    const int32_t vipLevel = VipControl::getInstance()->getVipLevel();
    world->vipEffects.clear();
    // VIP level 3 reads row "7003"; the sum is made in 64 bits so that it cannot overflow.
    const engine::Dictionary* row = record_services::row(std::to_string(int64_t{vipLevel} + kVipRowBase));
    if (dict_read::has(row, "buff")) {
        std::vector<std::string> parts;
        RVUsualMeths::splitStrByTag(dict_read::text(row, "buff"), "|", parts);
        for (const std::string& part : parts) {
            std::vector<std::string> fields;
            RVUsualMeths::splitStrByTag(part, ";", fields);
            if (fields.size() >= 2) {
                // "101;5|102;10" sets effect 101 to 5 and 102 to 10; a repeated id keeps its last
                // value, and a part without a value is skipped.
                world->vipEffects[toInt(fields[0])] = toInt(fields[1]);
            }
        }
    }
    if (!reloadRows) {
        return;
    }
    if (const engine::Dictionary* vip = record_services::table("vip")) {
        for (const auto& entry : *vip) {
            if (auto* vipRow = dynamic_cast<engine::Dictionary*>(entry.value.get())) {
                world->vipRows[dict_read::integer(vipRow, "id")] = vipRow;
            }
        }
    }
}

// The effects are emptied first, so a missing table or an officer without a row leaves none. Row
// ids are compared with officer as text.
void PlayerDataInfo::refreshOfficerEffect()
{
    WorldData* world = WorldData::shared();
    world->officerEffects.clear();
    const engine::Dictionary* appoint = record_services::table("appoint");
    if (!appoint) {
        return;
    }
    for (const auto& entry : *appoint) {
        const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
        if (!row || dict_read::text(row, "id") != officer) {
            continue;
        }
        for (size_t n = 1; n <= kOfficeWelfareCount; ++n) {
            const std::string suffix = std::to_string(n);
            world->officerEffects.emplace(dict_read::integer(row, "welfare_id" + suffix),
                                          dict_read::integer(row, "welfare_num" + suffix));
        }
    }
}

bool PlayerDataInfo::isInUnion() const
{
    return !m_allianceId.empty() && engine::String::toLong(m_allianceId) > 0;
}

bool PlayerDataInfo::isMime() const
{
    return std::find(kGameMasterFlags.begin(), kGameMasterFlags.end(), gmFlag) != kGameMasterFlags.end();
}

std::string PlayerDataInfo::getIcon() const
{
    return isNoPortrait(pic) ? std::string("portrait044.png") : pic + ".png";
}

std::string PlayerDataInfo::getRoundIcon() const
{
    return isNoPortrait(pic) ? std::string("portrait044Round.png") : pic + "Round.png";
}

std::string PlayerDataInfo::getBodyIcon() const
{
    return isNoPortrait(pic) ? std::string("g044_middle.png") : pic + "_middle.png";
}

std::string PlayerDataInfo::getCustomsIconUrl() const
{
    return RVUsualMeths::getSystemPicURL(uid, picVer);
}

bool PlayerDataInfo::isUserCustomsIcon() const
{
    return RVUsualMeths::isUseSystemPic(picVer);
}

// Keys of kStatistics read this record; the paired ids further down read the controllers and
// WorldData, whichever player is asked. An unknown key gives -1.
int32_t PlayerDataInfo::getPropertyByKey(std::string_view key) const
{
    using Reader = std::function<int32_t(const PlayerDataInfo&)>;
    // Built once on the first call and shared by all players, which works because a reader
    // captures nothing and gets the player as its argument.
    static const std::array<std::pair<std::string_view, Reader>, 17> kStatistics = {{
        {"war_win", [](const PlayerDataInfo& p) { return p.battleWin; }},
        {"war_lose", [](const PlayerDataInfo& p) { return p.battleLose; }},
        {"attack_win", [](const PlayerDataInfo& p) { return p.attackWin; }},
        {"attack_lose", [](const PlayerDataInfo& p) { return p.attackLose; }},
        {"defense_win", [](const PlayerDataInfo& p) { return p.defenseWin; }},
        {"win_rate",
         [](const PlayerDataInfo& p) {
             // 3 wins and 1 loss give 300 / 4 = 75; 2 and 1 give 66, as the division drops the
             // rest. No battles count as 100, which also avoids dividing by zero. 64 bits keep the
             // sum and the product from overflowing.
             const int64_t battles = static_cast<int64_t>(p.battleWin) + p.battleLose;
             return battles == 0 ? kPercent : static_cast<int32_t>(int64_t{p.battleWin} * kPercent / battles);
         }},
        {"scout_num", [](const PlayerDataInfo& p) { return p.detectCnt; }},
        {"kill_troops", [](const PlayerDataInfo& p) { return p.armyKill; }},
        {"loss_troops", [](const PlayerDataInfo& p) { return p.armyDead; }},
        {"heal_troops", [](const PlayerDataInfo& p) { return p.armyCure; }},
        {"power_sum", [](const PlayerDataInfo& p) { return dict_read::saturatingInt(p.totalPower); }},
        {"power_lord", [](const PlayerDataInfo& p) { return dict_read::saturatingInt(p.playerPower); }},
        {"power_troops", [](const PlayerDataInfo& p) { return dict_read::saturatingInt(p.armyPower); }},
        {"power_build", [](const PlayerDataInfo& p) { return dict_read::saturatingInt(p.buildingPower); }},
        {"power_science", [](const PlayerDataInfo& p) { return dict_read::saturatingInt(p.sciencePower); }},
        {"power_trap", [](const PlayerDataInfo& p) { return dict_read::saturatingInt(p.trapPower); }},
        {"power_equip", [](const PlayerDataInfo& p) { return dict_read::saturatingInt(p.equipPower); }},
    }};
    for (const auto& [name, reader] : kStatistics) {
        if (name == key) {
            return reader(*this);
        }
    }
    if (key == "100;101") {
        return TroopsNewManager::getInstance()->getMaxTroopsSoiler();
    }
    if (key == "321;320") {
        return ForcesController::getInstance()->getMaxCountByType(ForcesController::kHospitalCapacity, false);
    }
    if (key == "61;60") {
        return ForcesController::getInstance()->getMaxCountByType(ForcesController::kTrapCapacity, false);
    }
    if (key == "345;344") {
        const auto& buildings = WorldData::shared()->buildings;
        const auto wall = buildings.find(kCityWallKey);
        const float base = wall == buildings.end() ? 0.0f : static_cast<float>(wall->second.para2);
        // With para2 1000, effect 344 at 200 and effect 345 at 100, this is (1000 + 200) * 2 =
        // 2400. Without a wall the base is 0, but the flat bonus still counts.
        const float defence = (base + RVUsualMeths::getEffectValueById(kWallDefenceEffect, true)) *
                              (1.0f + RVUsualMeths::getEffectValueById(kWallDefencePercentEffect, true) / kPercent);
        return dict_read::saturatingInt(defence);
    }
    return -1;
}

// Unlike updateDataInfo, an empty array changes nothing here and gives 0. Otherwise the old
// generals are replaced and the result is the number of dictionaries passed in.
int32_t PlayerDataInfo::analyNormal(const engine::Array* generals)
{
    if (!generals || generals->empty()) {
        return 0;
    }
    if (!m_generals) {
        m_generals = engine::Array::create();
    }
    m_generals->removeAllObjects();
    appendGenerals(*m_generals, *generals);
    return static_cast<int32_t>(generals->count());
}
