// One march group on a world tile as the troop information windows read it: owner, target, state and times, the
// soldiers grouped by owner and the generals. A plain value, copied member by member.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
} // namespace engine

/// Soldiers of one kind that one member (or the record's owner) brings.
struct MarchSoldierDetail {
    std::string armyId;
    int32_t count = 0;
    std::string ownerName;
    bool isLeader = false;
    /// Set when the member is a monster.
    std::string monsterId;
};

struct MarchGeneralDetail {
    std::string genId;
    int32_t level = 0;
};

class MarchDetailInfo {
public:
    /// The group of the leaders' soldiers; members follow from `kFirstMemberGroup` on.
    static constexpr int kLeaderGroup = 1;
    static constexpr int kFirstMemberGroup = 2;

    /// Fills the record from a troop-list dictionary; keys that are missing keep their field. Null changes nothing.
    void setInfo(const engine::Dictionary* info);

    std::string uid;
    std::string uuid;
    int32_t targetPointIndex = 0;
    int32_t marchState = 0;
    int32_t targetType = 0;
    int32_t marchType = 1;
    int32_t totalTroops = 0;
    double startStamp = 0;
    double endStamp = 0;
    int32_t actionMax = 0;
    std::string name;
    std::string pic;
    std::string level;
    std::vector<MarchGeneralDetail> generals;
    /// Group key → soldiers: `kLeaderGroup` for the leaders, one group per member after it.
    std::map<int, std::vector<MarchSoldierDetail>> soldierGroups;
    bool reservedFlag = false;
};
