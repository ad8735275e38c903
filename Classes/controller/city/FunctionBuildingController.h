#pragma once
// The building controller: the city's buildings on the client. It keeps the building registry of the world state
// in step with the server: the login intake, construction, upgrades, speed-ups, removals and moves, resource
// production and harvests, the land tiles, and the advisor's tips. Its operations are split over several files by
// concern (FunctionBuildingController*.cpp).

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include "Ext/SafeObject.h"
#include "model/SubjectInfo.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Array;
class Dictionary;
} // namespace engine

class BuildDataInfoFun;
class DceBaseModify;

/// The building types that the controller's rules name.
namespace building_kind {
inline constexpr int kMain = 400000;
inline constexpr int kCollege = 403000;
inline constexpr int kDepot = 404000;
inline constexpr int kHospital = 411000;
inline constexpr int kMint = 412000;
inline constexpr int kLumberYard = 413000;
inline constexpr int kIronMine = 414000;
inline constexpr int kFarm = 415000;
inline constexpr int kWall = 419000;
inline constexpr int kFirstCamp = 423000;
inline constexpr int kLastCamp = 426000;
/// The wall's one building id.
inline constexpr int kWallId = 419000001;
/// The main building's one building id.
inline constexpr int kMainId = 400000000;
} // namespace building_kind

/// A building type id (a multiple of 1000, such as 403000), as the type queries take it.
using STRUCTURE_TYPE = int;

/// The state word of a building record.
namespace building_state {
inline constexpr int kIdle = 0;
inline constexpr int kBuilding = 3;
inline constexpr int kUpgrading = 4;
inline constexpr int kBuilt = 5;
inline constexpr int kUpgraded = 6;
inline constexpr int kPlaced = 8;
inline constexpr int kRefused = 9;
inline constexpr int kUpgradeSettled = 10;
inline constexpr int kIdleSettled = 11;
inline constexpr int kRemoving = 12;
inline constexpr int kRemoved = 13;
inline constexpr int kBuildCancelled = 14;
inline constexpr int kJobCancelled = 15;
} // namespace building_state

class FunctionBuildingController : public engine::Ref {
public:
    /// A building key is type × kKeyFactor + position.
    static constexpr int kKeyFactor = 1000;
    /// What the queue searches answer when they find nothing.
    static constexpr int kNoQueue = 32767;
    /// The city map's position before the city scene first stores one.
    static constexpr int kNoViewPosition = 99999;
    /// The opType of a building being removed.
    static constexpr int kRemovalOpType = 2;
    /// "talkTips" types 0 to 5.
    static constexpr int kTipKinds = 6;

    /// Makes the controller on first use, with its one-second production refresh.
    static FunctionBuildingController* getInstance();
    /// The logout: ends the refresh and destroys the controller; the next `getInstance` makes a new one.
    static void purgeBuildingData();

    ~FunctionBuildingController() override;
    FunctionBuildingController(const FunctionBuildingController&) = delete;
    FunctionBuildingController& operator=(const FunctionBuildingController&) = delete;

    // --- intake and lifecycle -------------------------------------------------------------------------------------

    /// Keeps the login snapshot for the second reading on the city's first tick, and reads its buildings.
    void retTileServerData(engine::Dictionary* snapshot);
    void loadServerData();
    /// The second reading of the kept snapshot: true once, false when nothing is kept.
    bool loadAndRefreshBuildingData();
    /// Refreshes the next-level record of the building that "itemId" (its type) and "pos" name from the row.
    void setUpBuildingData(const engine::Dictionary* row);
    /// Refreshes the next-level record of a building job from "itemId", "pos" and an optional target "level".
    void postBuildingQueue(const engine::Dictionary* job);
    /// Applies a finished construction or upgrade from its next-level record; false when there is nothing to
    /// apply.
    bool finishUpgradeOrCreate(int id, bool create);
    void refreshBuildingData(int id);
    void refreshCommanderData(int /*id*/) {}
    void getFreeTime(bool /*unused*/) {}
    /// The nine "building_base" values k1 to k9 of the configuration.
    void setBuildingBase(const std::array<int32_t, 9>& values);
    /// Asks the server for the building data, which settles the records marked for synchronisation.
    void dealCreateOrUpgradeErrors();

    // --- queries --------------------------------------------------------------------------------------------------

    /// A type and position from the server may be anything: a key beyond the range of keys saturates.
    static int getBuildingKey(int type, int pos)
    {
        const int64_t key = int64_t{type} * kKeyFactor + pos;
        return static_cast<int>(std::clamp<int64_t>(key, INT32_MIN, INT32_MAX));
    }
    /// The record of a building id; null when the registry does not hold it.
    BuildDataInfoFun* getFuncBuildingById(int id) const;
    bool checkExistBuildingById(int id) const;
    int getBuildingCountByType(int type) const;
    /// The first record whose type matches the type part of the argument; null when none.
    BuildDataInfoFun* getBuildingDataByType(STRUCTURE_TYPE type) const;
    /// True when a standing building of that type (idle or upgrading) has at least that level.
    bool checkExistBuildByTypeLv(int type, int level) const;
    /// The key of the highest-level building of that type; 0 when there is none.
    int getMaxLvBuildingByType(int type) const;
    /// The highest level of that type; -1 when there is none.
    int getMaxLvByBuildingType(int type) const;
    /// The lowest-level resource building; 0 when there is none.
    int getMinLvMineBuilding() const;
    /// The building of that type with a running job, else the highest-level one.
    int getCurrentOccupyBuildingByType(int type) const;
    /// The main building's level; 1 when the city has none.
    int getMainBuildingLv() const;
    int getBuildingIdByPosition(int pos) const;
    /// The highest idle building of that type whose production boost has ended; 0 when none.
    int canPopBuilding(int type) const;

    // --- construction and upgrade ---------------------------------------------------------------------------------

    bool startUpgradeFuncBuilding(int id, int gold, bool instant);
    bool startUncoverFuncBuilding(int type, int pos, int gold, bool keepNormal, bool instant);
    void endUpgradeFuncBuilding(engine::Dictionary* reply, int flag);
    void endUncoverFuncBuilding(engine::Dictionary* reply, int flag);

    // --- speed-up and multi-level upgrade -------------------------------------------------------------------------

    /// Speeds the building's job up with an item (its id as text) or with gold (empty item text).
    bool dealConsumCD(int id, const std::string& itemId, int gold);
    int getBuildingMaxLevelUpTo(int id) const;
    int getBuildingLevelUpResNeed(int type, int from, int to, int& time, int& timeGold, int& food, int& wood, int& iron,
                                  int& itemCount) const;
    int getBuildingLevelUpGoldNeed(int type, int from, int to) const;
    bool doLevelUpTo(int id, int level, int gold, int totalTime);

    // --- production and harvest -----------------------------------------------------------------------------------

    /// The one-second refresh: the soldiers' food upkeep and the resource notification.
    void refreshResPreSed(float elapsed);
    void updateAllSpring();
    int getSpring(int id, bool capped) const;
    int getMaxSpring(int id) const;
    float getSpringPerSec(int id) const;
    double getSpringPercent(int id) const;
    bool canShowSpring(int id) const;
    int getTotalConsumeTime(int id) const;
    int getSpringStrore(int /*unused*/) const { return 0; }
    /// Credits that many seconds of the city's production at once.
    void addSpring(int seconds);
    /// The ids of a ";" list with the buildable ones first.
    std::string orderSpringBuilding(const std::string& ids) const;
    /// The building kinds that a position takes, as a ";" list.
    std::string getSpringBuildByPos(int pos) const;
    bool startGetFuncBuildingSpring(int id);
    void collectAllResources();
    void endGetFuncBuildingSpring(engine::Dictionary* resources);
    void setBuildingResDataAfterGather(engine::Dictionary* building);
    /// The device reminder for full stores: with 0 worked out over every idle resource building.
    void refreshHarvestPost(int id);

    // --- land tiles and the building data -------------------------------------------------------------------------

    void initUncoverTile(const engine::Array* openedPositions);
    void getBigTileListBySmall(const std::vector<int>& positions, std::vector<int>& areas) const;
    bool isBigTileOpen(const std::vector<int>& positions, int areaId) const;
    bool startUncoverTile(int areaId, int gold);
    void endUncoverTile(engine::Dictionary* reply);
    /// Asks the server for the whole building data.
    void getTileData();
    /// The building data: settles every record marked for synchronisation.
    void retsetTileData(engine::Dictionary* reply);
    void initPositionPath();

    // --- moves ----------------------------------------------------------------------------------------------------

    void startMoveBuilding();
    void setMoveBuildingPosition(int pos);
    void cancelLastSetingPos();
    void cancelMoveBuilding();
    void startMoveBuilding(int itemId, int gold);
    void endMoveBuilding(engine::Dictionary* reply);

    // --- removal, completion and cancellation ---------------------------------------------------------------------

    bool startRemoveBuilding(int id);
    void endRemoveBuilding(engine::Dictionary* reply);
    bool finishDestroy(int id);
    bool startComplete(int id);
    void clearUpgradeBuildingData(int id);
    /// Undoes a cancelled job and answers the record (made empty when the registry lacks the id).
    BuildDataInfoFun* undoBuildingState(int id);

    // --- advice ---------------------------------------------------------------------------------------------------

    /// The text of one piece of advice that fits the city now; empty when none.
    std::string getAdviceTips() const;

    // --- animals --------------------------------------------------------------------------------------------------

    /// The layout indices of the large (true) or small (false) animals that the city shows, in showing order.
    const std::vector<int>& getAnimalList(bool large) const { return large ? largeAnimals : smallAnimals; }

    // --- members --------------------------------------------------------------------------------------------------

    bool buildingDataLoaded = false;
    SafeObject<engine::Dictionary> keptBuildingData;
    /// The building (or land area) whose reply is awaited.
    int pendingBuildingId = 0;
    /// Plays the building layout's "FadeIn" once after a normal construction, upgrade or removal request.
    bool playBuildFadeIn = false;
    /// While set, each building request is followed by the building-data request.
    bool refreshAfterRequest = true;
    /// "talkTips" ids by type, in table order.
    std::array<std::vector<std::string>, kTipKinds> talkTipLists;
    int cityViewX = kNoViewPosition;
    int cityViewY = kNoViewPosition;
    float cityViewScale = 1.0F;
    /// Set once the city has shown its first view since login.
    bool cityIntroShown = false;
    /// A building type the city moves its camera to when it next fills its slots; 0 for none.
    int pendingBuildType = 0;
    /// The card the building choice window showed when a cost row sent the player away, counted from the first card.
    int lastBuildListIndex = 0;

    // The "building_base" configuration values.
    int harvestShowPercent = 0;
    int buildingBaseK2 = 0;
    int extraResLevel1 = 0;
    int extraResLevel2 = 0;
    int marchBaseTroops = 0;
    int buildingBaseK6 = 0;
    int boostPercent = 0;
    int rentTimeUnit = 0;
    int rentUnitPrice = 0;
    /// The free speed-up seconds at the last configuration intake.
    int freeSpeedTime = 0;

    // Production.
    double silverPerSec = 0;
    double woodPerSec = 0;
    double foodPerSec = 0;
    double ironPerSec = 0;
    double silverPerHour = 0;
    double woodPerHour = 0;
    double foodPerHour = 0;
    double ironPerHour = 0;
    double foodUpkeepPerSec = 0;
    double foodUpkeepCarry = 0;
    int foodChangeSincePost = 0;
    int resTickCount = 0;
    int harvestRemindTime = 0;

    // Land.
    std::map<int, subjectInfo> smallTileMap;
    std::map<int, BigSubjectInfo> bigTileMap;
    std::vector<engine::Vec2> troopSquarePoints;
    std::map<int, int> troopSquareIndex;
    /// The parade route from a barracks position and the z order of each of its legs; no table fills them yet.
    std::map<int, std::vector<engine::Vec2>> troopRoutes;
    std::map<int, std::vector<int>> troopRouteZOrders;

    /// The count in training shown by each training building's overlay, by building type.
    std::map<int, int> trainingCounts;

    // Moves.
    bool moveMode = false;
    std::vector<int> moveSelection;
    /// The two places of the move request on its way: its reply re-keys them even when the picks are gone.
    std::vector<int> moveSent;

    // Animals: no intake fills these yet, so the city shows none.
    std::vector<int> largeAnimals;
    std::vector<int> smallAnimals;

private:
    FunctionBuildingController();

    /// The registry record of an id, made empty when absent (the registry's index operation).
    BuildDataInfoFun& recordAt(int id);
    /// The build queue of a building: the first building queue whose key is the building id; kNoQueue when none.
    int buildJobOf(int id) const;
    /// Sends a building request as request 1030.
    void send(const DceBaseModify& request) const;
    /// Takes a record's costs from the player's resources, none below 0.
    void pay(const BuildDataInfoFun& record) const;
    /// True when one of the record's costs exceeds what the player has.
    bool isResourceShort(const BuildDataInfoFun& record) const;
    /// Takes the items of an item text; false, with nothing taken, when one is short and no gold pays for it.
    bool takeItems(const std::string& items, int gold) const;
    /// The build time of a record with the build-time effect.
    int buildTime(const BuildDataInfoFun& record) const;
    /// Marks a record refused by the server for the building-data refresh and frees its build queue.
    void markForSync(int id);
};
