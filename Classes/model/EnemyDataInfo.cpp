/*
 * Turns the dictionary of one incoming march into a plain record. The constructor reads the ids
 * and the arrival time first and goes on only when the dictionary has a name. It then fills the
 * positions, which fall back on the march's own "xy", the sender's figures and the lists of
 * soldiers, sciences and abilities. The source dictionary is kept last, so a record cut short
 * holds none.
 */
#include "model/EnemyDataInfo.h"

#include "Ext/RVUsualMeths.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"

#include "engine/base/Array.h"

#include <fmt/printf.h>

namespace {

/// Each dictionary of the list under `key`, in order; a non-dictionary counts as an empty one.
template <class Visit>
void forEachEntry(const engine::Dictionary* dict, std::string_view key, Visit visit)
{
    const auto* list = dict->objectAs<engine::Array>(key);
    if (!list) {
        return;
    }
    for (engine::Ref* element : *list) {
        visit(RVUsualMeths::dynamciCaseDict(element));
    }
}

} // namespace

std::string EnemyDataInfo::positionText(int index)
{
    // A negative index would become a large unsigned number here, so the index must be 0 or more.
    const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(index));
    // Whole numbers as "%.f" writes them.
    return fmt::sprintf(" x:%.f, y:%.f", static_cast<double>(tile.x), static_cast<double>(tile.y));
}

EnemyDataInfo::EnemyDataInfo(engine::Dictionary* dict)
{
    using namespace dict_read;

    uuid = text(dict, "uuid");
    uid = text(dict, "uid");
    arrivalTime = integer(dict, "arrivalTime");
    arrivalTimeD = arrivalTime;
    // Without a name only uuid, uid and the two arrival times are set, and the other members keep
    // their defaults.
    if (!has(dict, "name")) {
        return;
    }

    createTime = integer(dict, "createTime");
    name = text(dict, "name");

    const int start = integer(dict, "xy");
    xyText = positionText(start);
    // 0 means that no separate position was sent: with "xy" 500 and "attXy" 0, attXy becomes 500
    // and takes over its text.
    if (const int attack = integer(dict, "attXy"); attack != 0) {
        attXy = attack;
        attXyText = positionText(attack);
    } else {
        attXy = start;
        attXyText = xyText;
    }
    if (const int target = integer(dict, "defXy"); target != 0) {
        defXy = target;
        defXyText = positionText(target);
    } else {
        defXy = start;
        defXyText = xyText;
    }
    if (const int targetType = integer(dict, "defType"); targetType != 0) {
        defType = targetType;
    }

    type = integer(dict, "type");
    level = integer(dict, "level");
    totalTroops = integer(dict, "totalTroops");
    power = integer(dict, "power");
    abbr = text(dict, "abbr");
    pic = text(dict, "pic");
    allianceId = text(dict, "allianceId");
    picVer = integer(dict, "picVer");
    marchTime = integer(dict, "marchTime");
    monsterCount = integer(dict, "monsterCount");
    monsterArmyInfo = text(dict, "monsterArmyInfo");
    hasIgnoredEnemy = integer(dict, "hasIgnoredEnemy") > 0;
    // Must follow the read of "level", because the monster's level replaces it.
    if (has(dict, "monsterLevel")) {
        level = integer(dict, "monsterLevel");
    }
    teamId = text(dict, "teamId");

    forEachEntry(dict, "soldiers", [this](const engine::Dictionary* soldier) {
        // A repeated armyId overwrites: counts 5 and 7 under one id leave 7, not 12.
        soldiers[text(soldier, "armyId")] = integer(soldier, "count");
    });
    forEachEntry(dict, "science", [this](const engine::Dictionary* science) {
        sciences[text(science, "id")] = integer(science, "level");
    });
    forEachEntry(dict, "ability",
                 [this](const engine::Dictionary* ability) { abilities.push_back(text(ability, "id")); });

    sourceDict = dict;
}
