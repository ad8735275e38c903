#include "controller/city/FunctionBuildingController.h"

#include "model/BuildDataInfoFun.h"
#include "model/DictRead.h"
#include "model/WorldData.h"

FunctionBuildingController* FunctionBuildingController::getInstance()
{
    static FunctionBuildingController instance;
    return &instance;
}

bool FunctionBuildingController::checkExistBuildByTypeLv(int type, int level) const
{
    for (const auto& [key, building] : WorldData::shared()->buildings) {
        if (building.type == type && building.level >= level &&
            (building.state == kStateIdle || building.state == kStateUpgrading)) {
            return true;
        }
    }
    return false;
}

int FunctionBuildingController::getMainBuildingLv() const
{
    const int key = getMaxLvBuildingByType(building_type::kMain);
    const auto& buildings = WorldData::shared()->buildings;
    const auto found = buildings.find(key);
    return found == buildings.end() ? 1 : found->second.level;
}

int FunctionBuildingController::getMaxLvBuildingByType(int type) const
{
    int bestKey = 0;
    int bestLevel = -1;
    // Ascending keys: the lowest key wins a tie.
    for (const auto& [key, building] : WorldData::shared()->buildings) {
        if (building.type == type && building.level > bestLevel) {
            bestKey = key;
            bestLevel = building.level;
        }
    }
    return bestKey;
}

void FunctionBuildingController::setUpBuildingData(const engine::Dictionary* row)
{
    const int key = getBuildingKey(dict_read::integer(row, "itemId"), dict_read::integer(row, "pos"));
    BuildDataInfoFun& next = WorldData::shared()->nextLevelBuildings[key];
    next.SetDataFromXml(row);
    next.updateTime = 0;
}
