#pragma once
// The watchtower's view of one hostile march coming to the player.

#include "Ext/SafeObject.h"

#include "engine/base/Dictionary.h"

#include <map>
#include <string>
#include <vector>

namespace march_type {
/// The march types that the incoming-enemy controller counts as attacks.
inline constexpr int kAttackTypes[] = {1, 8, 128, 256};
} // namespace march_type

class EnemyDataInfo : public engine::Ref {
public:
    EnemyDataInfo() = default;
    /// Holds the dictionary it was built from.
    explicit EnemyDataInfo(engine::Dictionary* dict);
    EnemyDataInfo(const EnemyDataInfo&) = default;
    EnemyDataInfo& operator=(const EnemyDataInfo&) = default;
    ~EnemyDataInfo() override = default;

    /// The text of a position index: a space, "x:", x, ", y:", y.
    static std::string positionText(int index);

    /// The sender's name.
    std::string name;
    /// The world march type.
    int type = 0;
    /// The sender's user id.
    std::string uuid;
    /// The march's id.
    std::string uid;
    std::string xyText;
    int level = 0;
    int marchTime = 0;
    double createTime = 0;
    int arrivalTime = 0;
    double arrivalTimeD = 0;
    int totalTroops = 0;
    int power = 0;
    std::string abbr;
    std::string pic;
    /// The rally the march belongs to.
    std::string teamId;
    std::string allianceId;
    /// The dictionary the record was built from.
    SafeObject<engine::Dictionary> sourceDict;
    /// Soldier kind ("armyId") to count.
    std::map<std::string, int> soldiers;
    /// Science id to level.
    std::map<std::string, int> sciences;
    std::vector<std::string> abilities;
    int monsterCount = 0;
    std::string monsterArmyInfo;
    int picVer = 0;
    int attXy = 0;
    std::string attXyText;
    int defType = 0;
    int defXy = 0;
    std::string defXyText;
    bool hasIgnoredEnemy = false;
};
