// A city moved, a world point changed, a gathering speed changed; and the older point handlers.
#include "receive/PushWorldPoint.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/GlobalPlatScene.h"

#include "Ext/RVUsualMeths.h"
#include "controller/city/QueueNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/MarchInfo.h"
#include "model/WorldData.h"
#include "receive/WorldReplyParts.h"
#include "scene/world/CityCrashView.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Json.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

using dict_read::has;
using dict_read::integer;
using dict_read::number;
using dict_read::text;

/// A city's point lies one row above the tile that holds its record; the throne's too.
constexpr int32_t kRow = 1501;
// These kinds are compared with "t" in PushGlobalProtectUpdate, which also takes 0 for a tile that
// has become blank.
constexpr int32_t kCityPoint = 1;
constexpr int32_t kThronePoint = 8;
constexpr int32_t kFortressPoint = 10;
constexpr int32_t kSmallFortressPoint = 11;
// The "t" of a teleport push, a separate scale from the point kinds above although it equals
// kCityPoint.
constexpr int32_t kNewPlace = 1;

/// The wall's first level, whose "para2" is the defence a moved city starts with, and the defence effects.
constexpr int32_t kWallKey = 419000001;
// The first effect is added to the wall's base; the second raises that sum by whole percents.
constexpr int kWallDefenceEffect = 344;
constexpr int kWallDefencePercentEffect = 345;
constexpr double kPercent = 100;
/// The protection effect that ends once the own city has no protection left.
constexpr int32_t kProtectionEffect = 340;
/// The relation values of `cityTileInfo`.
constexpr int32_t kOwnCity = 0;
constexpr int32_t kAllyCity = 1;
constexpr int32_t kOtherCity = 2;
/// The city wall's state inside the relic area, and elsewhere.
constexpr int32_t kWallInRelic = 0;
constexpr int32_t kWallElsewhere = 2;

engine::Dictionary* paramsOf(engine::Dictionary* dict)
{
    // Needs a non-null dict; the handlers check theirs before they call this.
    return RVUsualMeths::dynamciCaseDict(dict->objectForKey("params"));
}

void redraw(WorldCityInfo& tile)
{
    // Without a scene instance nothing is drawn, and the change lives on in the stored tile alone.
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        scene->onCreateCity(tile);
    }
}

/// A moved city starts whole: its defence at the wall's maximum, no fire and no repair pending.
void ownCityMoved(uint32_t index)
{
    WorldData* world = WorldData::shared();
    const auto wall = world->buildings.find(kWallKey);
    // A wall level that is not in the table counts as a base of 0, so the effects alone make up
    // the defence.
    const double base = wall == world->buildings.end() ? 0.0 : wall->second.para2;
    // With a base of 1000, 200 from the first effect and 10 from the second, this is (1000 + 200)
    // * (1 + 10 / 100) = 1320.
    const double defence = (base + RVUsualMeths::getEffectValueById(kWallDefenceEffect, true)) *
                           (1.0 + RVUsualMeths::getEffectValueById(kWallDefencePercentEffect, true) / kPercent);
    WorldAllConfig& city = world->worldConfig;
    // Bounded before the cast, because converting a double outside the range of int32_t is
    // undefined.
    city.cityDefenceValue = static_cast<int32_t>(dict_read::saturatingCount(defence));
    city.fireEndTime = 0;
    city.lastDefenceTime = 0;
    city.defenceValueTime = 0;
    // Listeners already find the new defence and no fire here, but wallState still holds its old
    // value until the lines below.
    world_reply::post("msg_show_city_fire");
    const bool inRelic = WorldNewManager::checkInRelicHandleRect(WorldNewManager::getCityPosByCityIndex(index));
    city.wallState = inRelic ? kWallInRelic : kWallElsewhere;
}

/// One JSON object of the dictionary's text entries, in the dictionary's order.
std::string jsonOfTexts(const engine::Dictionary* params)
{
    std::string json = "{";
    for (const auto& entry : *params) {
        // Entries that are not text, such as nested dictionaries, are left out. Every value is
        // written as a JSON string, so the result looks like {"t":"1","i":"3000"}.
        const auto* value = dynamic_cast<const engine::String*>(entry.value.get());
        if (!value) {
            continue;
        }
        // Tests the text built so far rather than the position in the loop, so a skipped first
        // entry does not leave a stray comma.
        if (json.size() > 1) {
            json += ',';
        }
        const auto quoted = [](const std::string& s) {
            // The library escapes quotes and control characters; with the replace handler, invalid
            // UTF-8 becomes a substitute character instead of throwing.
            return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        };
        json += quoted(entry.key) + ':' + quoted(value->getString());
    }
    return json + "}";
}

/// Keeps every city's relation in line with the player's alliance, when the player's own city point arrives.
void realignRelations(const cityTileInfo& own)
{
    WorldNewManager* store = WorldNewManager::getInstance();
    const std::string alliance = WorldData::shared()->playerInfo.getAllianceId();
    // Both an empty id and "0" mean that the city belongs to no alliance.
    const bool inAlliance = !own.allianceId.empty() && own.allianceId != "0";
    for (auto& [name, city] : store->ownerCityInfos) {
        bool changed = false;
        // With an alliance, other cities of the same alliance turn into allies; without one, every
        // ally turns back into an other city. The player's own city has neither relation and is
        // left alone.
        if (inAlliance && city.relation == kOtherCity && city.allianceId == alliance) {
            city.relation = kAllyCity;
            changed = true;
        } else if (!inAlliance && city.relation == kAllyCity) {
            city.relation = kOtherCity;
            changed = true;
        }
        // Cities are stored by owner name but tiles by index, one row further on: city 3000 has
        // its record at tile 3000 + 1501 = 4501. A city whose tile is not stored still changes
        // relation, without a redraw.
        const auto tile = store->tileRecords.find(static_cast<uint32_t>(city.cityIndex + kRow));
        if (changed && tile != store->tileRecords.end()) {
            redraw(tile->second);
        }
    }
}

/// The player city case of a point push; false when the city's owner is not known, so nothing is drawn.
bool updateCity(WorldCityInfo& tile, const engine::Json& json)
{
    WorldNewManager* store = WorldNewManager::getInstance();
    // Checked before setInfo, so a tile with an unknown owner stays unchanged as well as undrawn.
    if (store->ownerCityInfos.find(tile.ownerName) == store->ownerCityInfos.end()) {
        return false;
    }
    tile.setInfo(json, false);
    WorldData* world = WorldData::shared();
    // Another player's city is finished here and the caller redraws it; the steps below concern
    // the player's own.
    if (tile.ownerName != world->playerInfo.name) {
        return true;
    }
    // Looked up afresh by the name the tile has after setInfo.
    const auto ownEntry = store->ownerCityInfos.find(tile.ownerName);
    if (ownEntry == store->ownerCityInfos.end()) {
        return true;
    }
    const cityTileInfo& own = ownEntry->second;
    const auto protection = world->statusEffects.find(kProtectionEffect);
    // The effect is ended, not erased, and a missing one is not created, because find adds no
    // entry.
    if (protection != world->statusEffects.end() && own.protectTime == 0) {
        protection->second.endTime = 0;
    }
    realignRelations(own);
    if (SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kWorld) {
        if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
            scene->clearTouchEffect();
        }
    }
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        scene->removeGlobalPanel(static_cast<uint32_t>(-1));
    }
    return true;
}

} // namespace

void PushGlobalTeleport::handleResponse(engine::Dictionary* dict)
{
    if (!dict) {
        return;
    }
    const engine::Dictionary* params = paramsOf(dict);
    // All three keys are required; a push that lacks one changes neither the store nor the scene.
    if (!has(params, "i") || !has(params, "t") || !has(params, "o")) {
        return;
    }
    const int32_t kind = integer(params, "t");
    const int32_t index = integer(params, "i");
    const int32_t allianceId = integer(params, "allianceId");
    const std::string owner = text(params, "o");
    // Only an arrival changes the store. Any other kind is just passed on to the scene below.
    if (kind == kNewPlace) {
        // The index operator adds an entry for an owner not seen before; a known owner's entry is
        // overwritten in place.
        cityTileInfo& city = WorldNewManager::getInstance()->ownerCityInfos[owner];
        city.cityIndex = index;
        city.protectTime = integer(params, "time");
        city.ft = 0;
        city.level = integer(params, "l");
        const PlayerDataInfo& player = WorldData::shared()->playerInfo;
        if (owner == player.name) {
            city.relation = kOwnCity;
            ownCityMoved(static_cast<uint32_t>(index));
        } else {
            // The player's id is text and is converted for the comparison. The test against 0
            // keeps a city without an alliance from matching a player's id that converts to 0.
            const bool ally = allianceId != 0 && player.isInUnion() &&
                              allianceId == engine::String(player.getAllianceId()).intValue();
            city.relation = ally ? kAllyCity : kOtherCity;
        }
    }
    // The store is already up to date here, so an arrival is kept even while the world scene does
    // not exist.
    if (world_reply::worldSceneExists()) {
        if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
            scene->doTeleportHandle(static_cast<unsigned>(kind), static_cast<unsigned>(index), owner);
        }
    }
}

void PushGlobalProtectUpdate::handleResponse(engine::Dictionary* dict)
{
    if (!dict) {
        return;
    }
    const engine::Dictionary* params = paramsOf(dict);
    if (!has(params, "i")) {
        return;
    }
    const int32_t kind = integer(params, "t");
    // Held in 64 bits so that adding the row cannot overflow. An "i" of 3000 becomes 4501 for a
    // city or throne and stays 3000 for other kinds.
    int64_t key = integer(params, "i");
    if (kind == kCityPoint || kind == kThronePoint) {
        key += kRow;
    }
    WorldNewManager* store = WorldNewManager::getInstance();
    // A negative key is turned away before the cast, which would make -5 into 4294967291.
    const auto found = key < 0 ? store->tileRecords.end() : store->tileRecords.find(static_cast<uint32_t>(key));
    if (found == store->tileRecords.end()) {
        return;
    }
    // setInfo takes JSON, so the text entries of the dictionary are written out and parsed again.
    const std::optional<engine::Json> json = engine::Json::parse(jsonOfTexts(params), "world point");
    // Leaving here keeps the stored tile as it was: this push is not applied while the world scene
    // does not exist.
    if (!json || !world_reply::worldSceneExists()) {
        return;
    }
    WorldCityInfo& tile = found->second;
    switch (kind) {
    case 0:
        // The record stays in the table and is only marked blank, so the redraw below still has a
        // tile to work with.
        tile.subType = -1;
        tile.type = WORLD_CITY_BLANK;
        break;
    case kCityPoint:
        if (!updateCity(tile, *json)) {
            return;
        }
        break;
    case kThronePoint:
        // Cleared before the new data is read, so the former owner's name is not carried over.
        tile.ownerName.clear();
        tile.setInfo(*json, false);
        break;
    case kFortressPoint:
    case kSmallFortressPoint:
        // Takes the whole push, not just its "params".
        tile.setServerDict(dict);
        tile.setInfo(*json, false);
        break;
    default:
        tile.setInfo(*json, false);
        break;
    }
    redraw(tile);
}

void PushResourceSpeedCh::handleResponse(engine::Dictionary* dict)
{
    auto& marches = WorldNewManager::getInstance()->marches;
    // A null dictionary gives the end iterator too, so one test covers both that and an unknown
    // march.
    const auto found = dict ? marches.find(text(dict, "uuid")) : marches.end();
    if (found == marches.end()) {
        return;
    }
    MarchInfo& march = found->second;
    march.gatherAmount = integer(dict, "q");
    // The pushed speed is a scaled number; the division brings it to the unit the march record
    // keeps.
    march.gatherSpeed = static_cast<float>(number(dict, "spd") / MarchInfo::kGatherSpeedScale);
    march.digStartTime = dict_read::saturatingInt(number(dict, "sdt"));
    march.collected = integer(dict, "collected");
    march.speedChangeTime = dict_read::saturatingInt(number(dict, "changeCollectSpdTime"));
    march.lastMsgType = integer(dict, "lastMsgType");
    // Passes the march id alone, so the record has to be complete before this call.
    QueueNewManager::getInstance()->addMarchQueListInfo(found->first);
}

void PushGlobalResourceProtectUpdate::handleResponse(engine::Dictionary* dict)
{
    if (!dict) {
        return;
    }
    const engine::Dictionary* params = paramsOf(dict);
    if (!has(params, "i")) {
        return;
    }
    WorldNewManager* store = WorldNewManager::getInstance();
    // Here "i" is used as the tile's key as it stands, with no row added.
    const auto tile = store->tileRecords.find(static_cast<uint32_t>(integer(params, "i")));
    if (tile == store->tileRecords.end()) {
        return;
    }
    // The protection belongs to the owner's city entry, which is reached through the owner name on
    // the tile.
    const auto city = store->ownerCityInfos.find(tile->second.ownerName);
    if (city == store->ownerCityInfos.end()) {
        return;
    }
    city->second.resourceProtect = integer(params, "pt_resource");
    // Only the redraw depends on the scene; the value above is stored either way.
    if (world_reply::worldSceneExists()) {
        redraw(tile->second);
    }
}

void PushGlobalTower::handleResponse(engine::Dictionary* dict)
{
    if (!dict) {
        return;
    }
    const engine::Dictionary* params = paramsOf(dict);
    auto& marches = WorldNewManager::getInstance()->marches;
    const auto found = has(params, "uuid") ? marches.find(text(params, "uuid")) : marches.end();
    const auto* spans = params->objectAs<engine::Dictionary>("es");
    if (found == marches.end() || !spans) {
        return;
    }
    for (const auto& entry : *spans) {
        if (const auto* span = dynamic_cast<const engine::Dictionary*>(entry.value.get())) {
            // The entry's key names the segment: known times are replaced, and segments the push
            // does not mention keep theirs.
            found->second.segmentTimes[entry.key] = {number(span, "st"), number(span, "et")};
        }
    }
}

void PushGlobalAllianceAreaCancel::handleResponse(engine::Dictionary* dict)
{
    if (dict && world_reply::worldSceneExists()) {
        const engine::Dictionary* params = paramsOf(dict);
        if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
            scene->updateAAreaInfo(static_cast<uint32_t>(integer(params, "pointId")), integer(params, "range"));
        }
    }
}

void PushGlobalRefresh::handleResponse(engine::Dictionary* dict)
{
    if (dict && world_reply::worldSceneExists()) {
        GlobalPlatScene* scene = GlobalPlatScene::instance();
        if (DynamicTilePlat* map = scene ? scene->getTileMap() : nullptr) {
            map->updateDynamicMap({-1, -1});
        }
    }
}

void PushGlobalRelicFinish::handleResponse(engine::Dictionary* dict)
{
    PushGlobalRefresh::handleResponse(dict);
}

void PushGlobalCrash::handleResponse(engine::Dictionary* dict)
{
    // The dictionary is not read; whether the view appears depends on the scene alone.
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    // Not over the sign-in screen, where it would take the sign-in button's touches.
    if (!running || SceneNewManager::getInstance()->getCurrentSceneId() == SceneNewManager::kNoScene) {
        return;
    }
    if (CityCrashView* view = CityCrashView::create()) {
        running->addChild(view);
    }
}

// These read their keys and change nothing: what they announce has no state in this client.
void PushGlobalRelicUpdate::handleResponse(engine::Dictionary* /*dict*/) {}
void PushGlobalSuperMine::handleResponse(engine::Dictionary* /*dict*/) {}
void PushGlobalSuperMineCancel::handleResponse(engine::Dictionary* /*dict*/) {}
void PushGlobalTowerBuildCancel::handleResponse(engine::Dictionary* /*dict*/) {}
void PushGlobalAllianceArea::handleResponse(engine::Dictionary* /*dict*/) {}
void PushGlobalTowerBuild::handleResponse(engine::Dictionary* /*dict*/) {}

void PushGlobalActivity::handleResponse(engine::Dictionary* dict)
{
    if (dict) {
        WorldNewManager::getInstance()->updateGlobalMovementTime(WORLD_ACT_KING_WAR, paramsOf(dict));
    }
}

void PushAddGlobalMarch::handleResponse(engine::Dictionary* dict)
{
    if (!dict) {
        return;
    }
    // initParadeInfo takes a list, so the single march is wrapped in an array of one.
    engine::Array* marches = engine::Array::create();
    marches->addObject(paramsOf(dict));
    WorldNewManager::getInstance()->initParadeInfo(marches);
}

void PushGlobalTrebuchetAtt::handleResponse(engine::Dictionary* dict)
{
    // An attack that arrives before the scene is ready is dropped, not kept for later.
    if (dict && world_reply::worldSceneExists() && WorldNewManager::getInstance()->sceneReady) {
        if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
            scene->doTrebuchetAttackHandle(paramsOf(dict));
        }
    }
}
