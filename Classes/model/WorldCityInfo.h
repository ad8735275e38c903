// The world map's tile records: one tile as the tile cache holds it, the data shared by the tiles of one owner, and
// one kingdom of the kingdom list.
#pragma once

#include "Ext/SafeObject.h"
#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
class Json;
} // namespace engine

#include <cstdint>
#include <string>

/// The monster part of a tile.
struct FieldMonsterInfo {
    /// "t1".
    std::string kind;
    bool removed = false;
    int32_t lifeCount = 0;
    int32_t maxLifeCount = 0;
    int32_t level = 0;
    int32_t extra = 0;
};

/// The alliance territory part of a tile.
struct UnionAreaInfo {
    std::string text;
};

/// The trebuchet part of a tile.
struct TrebuchetInfo {
    /// 1 while the tile is under trebuchet attack.
    int32_t trebuchetAttacked = 0;
    /// Where the trebuchet stands from the tile: 1 below, 2 right, 3 above, 4 left; 0 for none.
    int32_t trebuchetDirection = 0;
    int32_t first = 0;
    std::string allianceId;
    int32_t second = 0;
    std::string ownerId;
};

/// The throne part of a tile.
struct KingActBuildInfo {
    /// "ai".
    std::string allianceId;
    /// "oid".
    std::string ownerId;
    int32_t opt = 0;
    int32_t startTime = 0;
    int32_t endTime = 0;
};

/// The alliance territory owner part of a tile.
struct UnionAreaOwnerInfo {
    std::string first;
    std::string second;
    std::string third;
    std::string fourth;
};

/// The state of the alliance area a tile belongs to, as the server numbers it; 2 to 6 mean the area is built.
using A_AREA_STATE = int32_t;

/// The territory part of a tile: which alliance holds it and which of its borders show.
struct TerritoryInfo {
    A_AREA_STATE areaState = 0;
    bool inArea = false;
    bool areaMarked = false;
    bool areaBuilt = false;
    std::string areaOwner;
    std::string areaName;
    std::string areaTag;
    /// The label flag, "_" and the edge letters l, r, t, b (hidden ones become z, y, s, x).
    std::string borderCode;
    int64_t claimTime = 0;
};

/// One world tile.
struct WorldCityInfo {
    // Filling from the server's tile data. These write the store's owner records too, so they run on the main
    // thread: a worker hands them over through `WorldNewManager::applyOnMainThread`.
    /// From a tile's JSON object (text values); the flag is not used.
    void setInfo(const engine::Json& tile, bool flag);
    /// A blank tile at an index.
    void setInfo(uint32_t index);
    void setCityIndex(uint32_t index);
    /// Reads the terrain of the spot from the world scene's tile map.
    void setOriginInfo();
    /// Keeps the enemy army of a small NPC camp.
    void setServerDict(const engine::Dictionary* dict);

    /// The tile's own position index ("i").
    uint32_t cityIndex = 0;
    /// The anchor index when the tile is one of the tiles of a larger structure.
    int32_t mainIndex = -1;
    /// When above 0, marches aimed at this tile are timed to this index.
    int32_t marchIndex = -1;
    /// `WORLD_CITY_TYPE`.
    int32_t type = 0;
    /// "t1" of resource tiles.
    std::string subTypeText;
    /// Column and row in the world scene's tile map.
    engine::Vec2 tilePoint{};
    std::string terrainName;
    /// -1 on a tile turned blank.
    int32_t subType = -1;
    std::string ownerName;
    /// The march that holds a camp tile; empty on any other tile.
    std::string campMarchId;
    std::string pic;
    int32_t resourceKind = 0;
    int32_t level = 0;
    int32_t resourceAmount = 0;
    /// "rt": the time the mine runs out.
    int32_t resourceEndTime = 0;
    FieldMonsterInfo monster;
    UnionAreaInfo unionArea;
    TrebuchetInfo trebuchet;
    KingActBuildInfo kingBuild;
    UnionAreaOwnerInfo unionAreaOwner;
    /// "space" for open ground.
    std::string terrainType;
    int32_t tileGid = 0;
    int32_t monsterStartTime = 0;
    int32_t monsterEndTime = 0;
    std::string allianceName;
    std::string allianceShortName;
    std::string allianceFlag;
    /// The palace picture is "palace_" followed by this value minus 100.
    std::string palaceId = "301";
    int32_t cityState = 0;
    bool vipShow = false;
    int32_t smallNpcState = 0;
    int32_t smallNpcId = 0;
    int32_t smallNpcTime = 0;
    std::string smallNpcAllianceId = "0";
    int32_t smallNpcNpcTime = 0;
    /// Retained while set.
    SafeObject<engine::Array> smallNpcEnemyArmy;
    /// What the resource tile panel learns of the gathering at a mine: the march's load, the amount it gathers a
    /// second, the world time gathering began, the amount gathered up to the last change of speed, and that change's
    /// time (0 when the speed never changed).
    int32_t gatherLoad = 0;
    double gatherSpeed = 0;
    int32_t gatherStartTime = 0;
    int32_t gatherCollected = 0;
    double gatherSpeedChangeTime = 0;
    TerritoryInfo territory;
};

/// What all tiles of one city owner share.
struct cityTileInfo {
    int32_t cityIndex = 0;
    int32_t protectTime = 0;
    int32_t ft = 0;
    /// 0 the player himself, 1 same alliance, 2 other.
    int32_t relation = 0;
    int32_t level = 0;
    std::string allianceShortName;
    std::string allianceId;
    std::string allianceIcon;
    int32_t resourceProtect = 0;
    std::string officer;
};

/// One kingdom of the kingdom list.
struct ServerListInfo {
    int32_t id = 0;
    std::string name;
    bool hot = false;
    /// 1 to 6, from the place relative to the centre.
    int32_t tileVariant = 0;
    int32_t x = 0;
    int32_t y = 0;
    std::string banner;
    std::string kingAllianceName;
    std::string allianceIcon;
    std::string kingName;
    std::string abbr;
};
