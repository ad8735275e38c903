// Filling a world tile from the server's tile data, with the owner records the store keeps beside the tiles.
#include "controller/world/WorldNewManager.h"
#include "model/WorldCityInfo.h"
#include "model/WorldData.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Json.h"

#include <cstdlib>
#include <string>

namespace {

/// The highest index that converts back to a position.
constexpr uint32_t kLastIndex = WorldNewManager::kIndexLimit - 1;
/// A blank tile's sub-type is its "t1" times this.
constexpr int32_t kBlankSubTypeStep = 10;
constexpr int32_t kBigCitySubType = 6;
constexpr int32_t kCitySubType = 7;
/// Relations of a tile's owner to the player.
constexpr int32_t kRelationSelf = 0;
constexpr int32_t kRelationAlliance = 1;
constexpr int32_t kRelationOther = 2;

bool worldSceneExists()
{
    return GlobalPlatScene::instance() != nullptr;
}

/// The tile map point of an index, once the world scene's tile map converts it.
void placeOnTileMap(WorldCityInfo& tile)
{
    if (!worldSceneExists()) {
        return;
    }
    const engine::Vec2 position = WorldNewManager::getCityPosByCityIndex(tile.cityIndex);
    tile.tilePoint = DynamicTilePlat::getTilePtByNewViewPt(position);
}

class JsonTile {
public:
    explicit JsonTile(const engine::Json& json) : m_json(json) {}
    std::string text(std::string_view key, std::string_view fallback = {}) const
    {
        return m_json.getString(key, fallback);
    }
    int32_t number(std::string_view key, std::string_view fallback = "0") const
    {
        return std::atoi(text(key, fallback).c_str());
    }

private:
    const engine::Json& m_json;
};

} // namespace

void WorldCityInfo::setInfo(const engine::Json& json, bool /*flag*/)
{
    const JsonTile tile(json);
    const int32_t index = tile.number("i");
    if (index <= 0 || static_cast<uint32_t>(index) > kLastIndex) {
        return;
    }
    if (worldSceneExists() && cityIndex == 0) {
        cityIndex = static_cast<uint32_t>(index);
        placeOnTileMap(*this);
        setOriginInfo();
    }
    type = tile.number("t");
    allianceShortName = tile.text("asn");
    allianceName = tile.text("afn");
    allianceFlag = tile.text("allianFlag");
    cityState = tile.number("mc_state");
    pic = tile.text("pic");
    const std::string owner = tile.text("o");

    WorldNewManager* store = WorldNewManager::getInstance();
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    if (!owner.empty()) {
        ownerName = owner;
    }
    // Made on first need, also for an empty owner name.
    const auto ownerRecord = [store, &owner]() -> cityTileInfo& { return store->ownerCityInfos[owner]; };
    if (!owner.empty() && (type == WORLD_CITY_BIG || type == WORLD_CITY_SMALL || type == WORLD_CITY_RESOURCE)) {
        const std::string alliance = tile.text("ai", "0");
        cityTileInfo& ownerInfo = ownerRecord();
        if (owner == player.name) {
            ownerInfo.relation = kRelationSelf;
        } else if (player.isInUnion() && alliance == player.getAllianceId()) {
            ownerInfo.relation = kRelationAlliance;
        } else {
            ownerInfo.relation = kRelationOther;
        }
        ownerInfo.allianceId = alliance;
    }

    const double now = WorldNewManager::getTime();
    switch (type) {
    case WORLD_CITY_BLANK:
        if (!tile.text("t1").empty()) {
            subType = tile.number("t1") * kBlankSubTypeStep;
        }
        break;
    case WORLD_CITY_BIG: {
        subType = kBigCitySubType;
        cityTileInfo& ownerInfo = ownerRecord();
        ownerInfo.cityIndex = index;
        ownerInfo.protectTime = tile.number("pt");
        ownerInfo.ft = tile.number("ft");
        ownerInfo.resourceProtect = tile.number("pt_resource");
        ownerInfo.level = tile.number("l");
        ownerInfo.allianceShortName = tile.text("asn");
        ownerInfo.allianceIcon = tile.text("aic");
        ownerInfo.officer = tile.text("officer");
        break;
    }
    case WORLD_CITY_SMALL:
        // Type 2 is a city (sub type 7), not a mine: the tile filling's own rules hold here,
        // although the tile cache's field notes list types 2 and 3 together as resource tiles.
        subType = kCitySubType;
        break;
    case WORLD_CITY_RESOURCE: {
        const int32_t amount = tile.number("v");
        const int32_t runsOut = tile.number("rt");
        subTypeText = tile.text("t1");
        if (amount == 0 || subTypeText.empty() || (now > runsOut && owner.empty())) {
            subType = -1;
            type = WORLD_CITY_BLANK;
            break;
        }
        subType = std::atoi(subTypeText.c_str());
        resourceEndTime = runsOut;
        level = tile.number("l");
        resourceAmount = amount;
        resourceKind = subType;
        break;
    }
    case WORLD_CITY_MONSTER: {
        const int32_t runsOut = tile.number("rt");
        const int32_t appears = tile.number("st");
        const int32_t lives = tile.number("lifeCnt", "5");
        if (now > runsOut || now < appears || lives == 0) {
            subType = -1;
            type = WORLD_CITY_BLANK;
        } else {
            monsterEndTime = runsOut;
            monsterStartTime = appears;
        }
        monster.kind = tile.text("t1");
        monster.removed = false;
        monster.lifeCount = lives;
        monster.maxLifeCount = tile.number("maxlifecnt", "5");
        monster.level = tile.number("l");
        break;
    }
    case WORLD_CITY_THRONE:
        kingBuild.ownerId = tile.text("oid");
        kingBuild.allianceId = tile.text("ai");
        kingBuild.opt = tile.number("opt");
        kingBuild.startTime = tile.number("st");
        kingBuild.endTime = tile.number("et");
        ownerRecord().allianceShortName = tile.text("asn");
        ownerRecord().allianceIcon = tile.text("aic");
        if (player.isMySelfServer()) {
            store->updateGlobalMovementTime(WORLD_ACT_KING_WAR, json);
        }
        break;
    case WORLD_CITY_SMALL_NPC:
        smallNpcState = tile.number("npcsmall_state");
        smallNpcAllianceId = tile.text("npcsmall_alnid", "0");
        smallNpcId = tile.number("npcsmall_id");
        smallNpcTime = tile.number("npcsmall_time");
        smallNpcNpcTime = tile.number("npcsmall_npcTime");
        ownerRecord().allianceIcon = allianceFlag;
        break;
    default:
        break;
    }
}

void WorldCityInfo::setInfo(uint32_t index)
{
    if (index == 0 || index > kLastIndex) {
        return;
    }
    cityIndex = index;
    placeOnTileMap(*this);
    setOriginInfo();
    type = WORLD_CITY_BLANK;
}

void WorldCityInfo::setCityIndex(uint32_t index)
{
    cityIndex = index;
    placeOnTileMap(*this);
}

void WorldCityInfo::setOriginInfo()
{
    if (!worldSceneExists()) {
        return;
    }
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    const DynamicTilePlat* map = scene ? scene->getTileMap() : nullptr;
    if (!map) {
        return;
    }
    DynamicTilePlat::Terrain ground = map->terrainAt("ground", tilePoint);
    tileGid = static_cast<int32_t>(ground.gid);
    terrainName = std::move(ground.name);
    terrainType = std::move(ground.type);
    if (!terrainType.empty() && terrainType != "space") {
        return;
    }
    // On open ground the same reading is made of what stands on the spot: its tile id (0 where nothing stands),
    // and its terrain where that tile names one; bare ground thus keeps the ground's name and type.
    DynamicTilePlat::Terrain feature = map->terrainAt("tile", tilePoint);
    tileGid = static_cast<int32_t>(feature.gid);
    if (!feature.name.empty() || !feature.type.empty()) {
        terrainName = std::move(feature.name);
        terrainType = std::move(feature.type);
    }
}

void WorldCityInfo::setServerDict(const engine::Dictionary* dict)
{
    constexpr int32_t kSmallNpcType = WORLD_CITY_SMALL_NPC;
    if (!dict || dict->valueForKey("t").intValue() != kSmallNpcType) {
        return;
    }
    const auto* army = dict->objectAs<engine::Array>("npcsmall_enemyArmy");
    // A camp reported without its army keeps no stale one.
    smallNpcEnemyArmy = army ? engine::Array::createWithArray(army) : nullptr;
}
