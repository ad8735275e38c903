// The city's land: building positions and land areas, their unlocking, and the building-data refresh.
#include "controller/city/BuildingControllerSupport.h"
#include "controller/city/BuildingNotices.h"
#include "controller/city/FunctionBuildingController.h"

#include "model/BuildDataInfoFun.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"

#include "DceBaseModify.pb.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <algorithm>
#include <array>

using namespace building_support;

namespace {

/// The city-map points of the soldier squares: two per troop kind.
constexpr std::array<std::pair<float, float>, 8> kTroopSquarePoints = {
    {{2095, 1854}, {2204, 1915}, {1911, 1765}, {1994, 1816}, {1528, 1563}, {1622, 1615}, {1243, 1375}, {1398, 1462}}};
// Areas and tiles share this value. Both unlocking paths set it together with the flag, opened for
// an area and unlock for a tile.
constexpr int kOpenState = 2;

} // namespace

// Works from small to large and back: the opened positions decide which areas are open, then each
// open area marks its tiles. A null list opens no further area. Nothing is closed here, so areas
// that were open before stay open.
void FunctionBuildingController::initUncoverTile(const engine::Array* openedPositions)
{
    std::vector<int> positions;
    if (openedPositions) {
        for (engine::Ref* element : *openedPositions) {
            const auto* text = dynamic_cast<engine::String*>(element);
            // An element that is not a String still adds an entry, as position 0.
            positions.push_back(text ? text->intValue() : 0);
        }
    }
    std::vector<int> areas;
    getBigTileListBySmall(positions, areas);
    for (int id : areas) {
        BigSubjectInfo& area = bigTileMap[id];
        area.state = kOpenState;
        area.opened = 1;
    }
    // This goes over the whole map, not just the areas found above, so the tiles of areas that
    // already had the open state are marked as well.
    for (const auto& [id, area] : bigTileMap) {
        if (area.state != kOpenState) {
            continue;
        }
        for (const std::string& position : split(area.code, ";")) {
            // The index operator creates the tile's entry if the map has none yet.
            subjectInfo& tile = smallTileMap[integerOf(position)];
            tile.state = kOpenState;
            tile.unlock = 1;
        }
    }
}

// Appends to areas without clearing it, so the caller passes an empty list to get just the open
// ones.
void FunctionBuildingController::getBigTileListBySmall(const std::vector<int>& positions, std::vector<int>& areas) const
{
    for (const auto& [id, area] : bigTileMap) {
        if (isBigTileOpen(positions, id)) {
            areas.push_back(id);
        }
    }
}

// An area is open only when every position in its code is among the given ones. With the code
// "3;4", the positions 3, 4 and 9 open it, while 3 alone does not. An unknown id is never open.
bool FunctionBuildingController::isBigTileOpen(const std::vector<int>& positions, int areaId) const
{
    const auto found = bigTileMap.find(areaId);
    if (found == bigTileMap.end()) {
        return false;
    }
    // An area that lists no position cannot have been opened by its positions.
    const std::vector<std::string> code = split(found->second.code, ";");
    // all_of() is true for an empty range, hence the separate test for an empty code.
    return !code.empty() && std::ranges::all_of(code, [&](const std::string& position) {
        return std::ranges::find(positions, integerOf(position)) != positions.end();
    });
}

// Checks the price, takes the resources at once and sends the request; the area itself opens only
// in endUncoverTile(). With gold of 0 or less all four resources must suffice. With positive gold
// only the player's gold is checked. True means that the request was sent.
bool FunctionBuildingController::startUncoverTile(int areaId, int gold)
{
    const auto found = bigTileMap.find(areaId);
    if (found == bigTileMap.end()) {
        return false;
    }
    const BigSubjectInfo& area = found->second;
    ShortageInfo& resources = WorldData::shared()->resources;
    if (gold <= 0) {
        // The area's stoneCost is measured against silver here and taken from silver below.
        if (resources.wood < area.woodCost || resources.food < area.foodCost || resources.silver < area.stoneCost ||
            resources.iron < area.ironCost) {
            refuse(lang_key::kResourceShort);
            return false;
        }
    } else if (WorldData::shared()->playerInfo.gold < gold) {
        YesNoPanel::gotoPanelPayTips();
        return false;
    }
    // On the gold path a resource may be lower than its cost, so each one stops at 0: 300 wood
    // against a cost of 500 leaves 0, not -200.
    resources.wood = std::max(0, resources.wood - area.woodCost);
    resources.food = std::max(0, resources.food - area.foodCost);
    resources.silver = std::max(0, resources.silver - area.stoneCost);
    resources.iron = std::max(0, resources.iron - area.ironCost);
    post(notice::kCityResourcesUpdate);
    DceBaseModify request;
    request.set_type(BaseOp::OpenLand);
    request.set_posid(areaId);
    request.set_gold(std::max(gold, 0));
    send(request);
    // endUncoverTile() finds its area through this member, not through the reply, so the value has
    // to last until then.
    pendingBuildingId = areaId;
    // The flag is set by retsetTileData(), so requests are followed by a refresh only once a first
    // refresh reply has been handled.
    if (refreshAfterRequest) {
        getTileData();
    }
    return true;
}

// An error reply ends the method before any area or tile is touched. Otherwise gold and resources
// are updated first, so listeners to the unlock notices already see the new amounts.
void FunctionBuildingController::endUncoverTile(engine::Dictionary* reply)
{
    if (dict_read::has(reply, "errorCode")) {
        refuse(dict_read::text(reply, "errorCode"));
        return;
    }
    if (dict_read::has(reply, "gold")) {
        updatePlayerGold(dict_read::integer(reply, "gold"));
    }
    WorldData::shared()->resources.setShortageData(reply);
    const auto found = bigTileMap.find(pendingBuildingId);
    if (found == bigTileMap.end()) {
        return;
    }
    BigSubjectInfo& area = found->second;
    area.state = kOpenState;
    area.opened = 1;
    for (const std::string& position : split(area.code, ";")) {
        const int pos = integerOf(position);
        subjectInfo& tile = smallTileMap[pos];
        tile.state = kOpenState;
        tile.unlock = 1;
        postInteger(notice::kTileUnlock, pos);
    }
    // The same notice carried a tile position in the loop and carries the area's id here;
    // listeners receive both kinds of number.
    postInteger(notice::kTileUnlock, area.id);
}

void FunctionBuildingController::getTileData()
{
    DceBaseModify request;
    request.set_type(BaseOp::RefreshBuildings);
    send(request);
}

// Reconciles the local buildings with the server's list in two passes. The first takes over server
// data for records flagged needSync and settles their state; the second deals with the records
// whose flag is still set.
void FunctionBuildingController::retsetTileData(engine::Dictionary* reply)
{
    refreshAfterRequest = true;
    WorldData::shared()->resources.setShortageData(dictionaryIn(reply, "resource"));
    if (auto* list = reply ? reply->objectAs<engine::Array>("building") : nullptr) {
        for (engine::Ref* element : *list) {
            auto* server = dynamic_cast<engine::Dictionary*>(element);
            if (!server) {
                continue;
            }
            BuildDataInfoFun* record = getFuncBuildingById(
                getBuildingKey(dict_read::integer(server, "itemId"), dict_read::integer(server, "pos")));
            // Records that are not flagged keep their local data, even when the server lists them.
            if (!record || record->needSync == 0) {
                continue;
            }
            record->needSync = 0;
            record->SetDataToServer(server);
            // A nonzero updateTime means a job is still running. An idle record then gets a
            // matching state: level 0 becomes kBuilding, level 3 becomes kUpgrading. Other states
            // stay as they are.
            if (record->updateTime != 0) {
                if (record->state == building_state::kIdle) {
                    record->state = record->level == 0 ? building_state::kBuilding : building_state::kUpgrading;
                }
                continue;
            }
            static constexpr std::array<std::pair<int, int>, 4> kSettled = {
                {{building_state::kPlaced, building_state::kRefused},
                 {building_state::kBuilding, building_state::kRefused},
                 {building_state::kUpgrading, building_state::kUpgradeSettled},
                 {building_state::kIdle, building_state::kIdleSettled}}};
            // With no job running, the state moves one step along the table. A state that is not
            // in its first column is left alone.
            if (const auto* settled = std::ranges::find(kSettled, record->state, &std::pair<int, int>::first);
                settled != kSettled.end()) {
                record->state = settled->second;
            }
        }
    }
    // The first pass clears the flag of the records it matches, so one still set points to a
    // building the reply did not list. If it was only placed, under construction or at level 1, it
    // goes back to level 0 as refused.
    for (auto& [key, building] : WorldData::shared()->buildings) {
        if (key > 0 && building.needSync != 0 &&
            (building.state == building_state::kPlaced || building.state == building_state::kBuilding ||
             building.level == 1)) {
            building.level = 0;
            building.state = building_state::kRefused;
        }
    }
    // The rates depend on the states of the buildings, which may just have changed.
    updateAllSpring();
}

// Appends without clearing: a second call would leave sixteen points instead of eight.
void FunctionBuildingController::initPositionPath()
{
    for (const auto& [x, y] : kTroopSquarePoints) {
        troopSquarePoints.emplace_back(x, y);
    }
}
