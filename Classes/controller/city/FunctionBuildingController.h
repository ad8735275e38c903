#pragma once
// The building controller: the building registry of the world state, its keys and lookups.

namespace engine {
class Dictionary;
}

class FunctionBuildingController {
public:
    /// The state words of a building that counts as standing.
    static constexpr int kStateIdle = 0;
    static constexpr int kStateUpgrading = 4;
    /// A building key is type × kKeyFactor + position.
    static constexpr int kKeyFactor = 1000;

    static FunctionBuildingController* getInstance();

    static int getBuildingKey(int type, int pos) { return type * kKeyFactor + pos; }
    /// True when a standing building of that type has at least that level.
    bool checkExistBuildByTypeLv(int type, int level) const;
    /// The main building's level; 1 when the city has none.
    int getMainBuildingLv() const;
    /// The key of the highest-level building of that type; 0 when there is none.
    int getMaxLvBuildingByType(int type) const;
    /// Refreshes the next-level record of the building that "itemId" (its type) and "pos" name from the row.
    void setUpBuildingData(const engine::Dictionary* row);

private:
    FunctionBuildingController() = default;
};
