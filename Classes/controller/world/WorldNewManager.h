#pragma once
// The world store: the player's city position, the tile cache, the marches in sight, favourites, the kingdom list,
// world activities, stamina and the world-map clock. It draws nothing and ticks once a frame for the whole process.

#include "controller/world/MarchStore.h"
#include "controller/world/WorldTypes.h"
#include "model/MarchInfo.h"
#include "model/WorldCityInfo.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class Array;
class Dictionary;
class Json;
class CallFuncO;
} // namespace engine

/// One world activity; type 0 is the king war.
struct WorldActInfo {
    /// The switch: 0 off.
    int32_t opt = 0;
    int32_t st = 0;
    /// 0 for open-ended.
    int32_t et = 0;
    /// A `WORLD_ACT_STATE`.
    int32_t state = +WORLD_ACT_STATE::kNew;
};

/// One favourite position.
struct FavoriteInfo {
    engine::Vec2 position{};
    std::string name;
    int32_t type = 0;
    /// Added while the game runs and not yet seen in the favourites list.
    bool unseen = false;
    /// The kingdom.
    int32_t server = 0;
    int32_t createTime = 0;
};

class WorldNewManager : public engine::Ref {
public:
    static constexpr uint32_t kMapWidth = 1501;
    static constexpr uint32_t kMapHeight = 3001;
    /// Indices from this one on lie beyond the map.
    static constexpr uint32_t kIndexLimit = 4504502;
    /// The tick asks the world scene to refresh at most this many marches a frame.
    static constexpr int kMaxRefreshesPerFrame = 20;
    /// Effects: march slots, stamina maximum, stamina regeneration.
    static constexpr int kMarchSlotEffect = 102;
    static constexpr int kStaminaMaxEffect = 404;
    static constexpr int kStaminaSpeedEffect = 402;
    /// The tick's step when the store catches up after an absence.
    static constexpr float kCatchUpStep = 0.1F;

    /// The store, made and initialised on first use.
    static WorldNewManager* getInstance();
    ~WorldNewManager() override;

    // --- life and clock ------------------------------------------------------------------------------------------
    /// The world scene leaves: the tile cache and the scene flags go; marches, favourites and stamina stay.
    void purgeGlobal();
    /// The world-map time in whole seconds.
    static double getTime();
    /// Clock sync: the offset between the server's time and the local clock.
    void resetGlobalMarchTime(double serverTime);
    int32_t getParadeTag();
    /// The per-frame tick.
    virtual void update(float dt);

    // --- marches -------------------------------------------------------------------------------------------------
    /// True when the march has ended.
    bool checkOverTimeParadeHandle(MarchInfo& march, float dt);
    /// Own marches whose id is neither empty nor "0".
    unsigned getCurrentParadeCount() const;
    /// 1 + effect 102.
    unsigned getMaxParadeCount() const;
    /// Removes the queue entries of the world's queue types.
    void removeAllQuelist();

    // --- stamina -------------------------------------------------------------------------------------------------
    int32_t getStamyMaxValue() const;
    /// Seconds per regeneration step; the largest int32 when regeneration is switched off.
    int32_t getStatmineIntervalTimeHandle() const;
    void resetStaimeTag(int32_t value, double time);
    bool canAttackBossHandle() const;
    void autoAddStamineTag();

    // --- world activities ----------------------------------------------------------------------------------------
    void updateGlobalMovementTime(WORLD_ACT_TYPE type, int32_t opt, int32_t st, int32_t et);
    /// Reads "opt", "st", "et" and, when present, "t" for the type.
    void updateGlobalMovementTime(WORLD_ACT_TYPE type, const engine::Dictionary* values);
    /// Reads "opt", "st" and "et" as texts of a JSON object.
    void updateGlobalMovementTime(WORLD_ACT_TYPE type, const engine::Json& values);
    static int32_t getKingMovementState(int32_t opt, int32_t st, int32_t et);
    int32_t getKingMovementStateByTypeHandle(WORLD_ACT_TYPE type) const;

    // --- favourites ----------------------------------------------------------------------------------------------
    static double getFavoriteKeyString(int32_t index, int32_t server);
    void dealFavoriteInfoCallback(engine::Ref* list);
    bool checkInFavorite(const WorldCityInfo& tile, int32_t server) const;
    /// Asks for the favourites list when none is held.
    void initGlobalFavoriteData();

    // --- ownership -----------------------------------------------------------------------------------------------
    bool checkSelfThrone(const WorldCityInfo& tile) const;

    // --- grid and placement rules (WorldNewManagerGrid.cpp) ------------------------------------------------------
    /// x + y × 1501 for a position on the map (both taken as whole numbers); 0 otherwise.
    static uint32_t getCityIndexByCityPos(const engine::Vec2& position);
    /// The tile (index mod 1501, index div 1501); (1, 1) for 0 or an index beyond the map.
    static engine::Vec2 getCityPosByCityIndex(uint32_t index);
    static bool checkFourTile(int32_t type) { return type == WORLD_CITY_BIG; }
    /// The four tiles of a big city: left, down, right, up.
    static void getBigFourTilePointByCityPos(const engine::Vec2& anchor, engine::Vec2& left, engine::Vec2& down,
                                             engine::Vec2& right, engine::Vec2& up);
    bool checkCityCanSettle(const engine::Vec2& anchor);
    /// Whether each covered tile is free, in the order up, left, down, right.
    std::array<bool, 4> checkCityCanSettleFourPos(const engine::Vec2& anchor);
    bool checkInNewerForbidenMap(uint32_t index) const;
    static bool checkInRelicHandleRect(engine::Vec2 position);
    /// The "type" of the first "special_city" row at that position index; -1 when none is, or without the table.
    static int32_t getSpecialCityTypeByCityIndex(int32_t index);
    /// Whether the straight path touches the black earth, and where its stretch there begins and ends.
    bool checkInBlackEarth(uint32_t start, uint32_t end, uint32_t& from, uint32_t& to);
    /// The crossing of the lines through two point pairs, rounded; true when it lies within both pairs' boxes.
    static bool getTowLineCrossHandle(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int& px, int& py);
    /// The pixel point where the march's current leg enters its destination's diamond; (-1, -1) without one.
    engine::Vec2 getCrossPointAtCityHandle(const MarchInfo& march, float scale) const;
    double getHandleDistanceHandle(const engine::Vec2& position, bool firstBig, bool secondThrone) const;
    static double getHandleDistanceHandle(const engine::Vec2& a, const engine::Vec2& b, bool firstBig, bool secondBig,
                                          bool secondThrone);
    double getHandleDistanceHandle(const WorldCityInfo& tile) const;
    static double getHandleDistanceHandle(const WorldCityInfo& a, const WorldCityInfo& b);
    /// The tile record of an index, an empty one added when none is held.
    WorldCityInfo& tileAt(uint32_t index);

    // --- requests and march intake (WorldNewManagerRequests.cpp) -------------------------------------------------
    void initParadeInfo(engine::Array* marchList);
    void dealBackToGame(engine::Array* marchList, bool leaving);
    void openParadeDeploy(uint32_t targetIndex, uint32_t dispatchFlag, int32_t dispatchId, int32_t marchType,
                          int32_t dispatchValue, const std::string& dispatchText, int32_t dispatchKind);
    void showParadeAlert(int32_t maxCount);
    static void startVIPLead();
    static void sendTileDataInfolReq(int32_t index, engine::CallFuncO* callback);
    void getServerListHandle();
    void sendClientPostReqire(ClientWorldPushType type);
    void updateGlobalTroopRes(const std::string& marchId);
    void dealGlobalTroopsBack(engine::Ref* reply);
    double getParadeTimeHandle(double distance, WORLD_CITY_TYPE type, MARCH_METHOD_TYPE method, float factor) const;
    double getParadeTimeHandle(int32_t from, int32_t to, WORLD_CITY_TYPE type, MARCH_METHOD_TYPE method, bool,
                               bool) const;
    double getParadeTimeHandle(const MarchInfo& march) const;
    /// Runs `change` on the main thread: at once there, queued from any other thread, so that a worker never
    /// writes marches, tiles or activities while the frame tick walks them.
    void applyOnMainThread(std::function<void()> change);

    // --- state ---------------------------------------------------------------------------------------------------
    engine::Vec2 selfPoint{};
    double clockOffset = 0;
    float worldZoom = 1.0F;
    bool sceneReady = false;
    bool sceneActive = false;
    bool firstActivityCheck = true;
    bool clockSet = false;
    bool resetFirstVisit = false;
    int32_t marchTagCounter = 1;
    std::map<uint32_t, WorldCityInfo> tileRecords;
    /// Every favourite of every kingdom, by `getFavoriteKeyString`.
    std::map<double, FavoriteInfo> favourites;
    /// Every march in sight, own and foreign, by march id.
    MarchStore marches;
    std::map<std::string, cityTileInfo> ownerCityInfos;
    /// Where an own march stands (gathering, garrison): tile index → march id.
    std::map<uint32_t, std::string> tileOccupants;
    /// The thread of the login's world-data intake.
    std::thread::id mainThread{};
    std::vector<ServerListInfo> serverList;
    int32_t stamina = -1;
    int32_t staminaTime = -1;
    /// A march whose troop view the world scene opens once the map around it has loaded.
    std::string pendingTroopView;
    int32_t pveLevel = 0;
    /// The configuration's alliance territory value ("alliance_territory" k3).
    int32_t allianceTerritoryValue = 0;
    int32_t moveToX = -1;
    int32_t moveToY = -1;
    int32_t moveToKingdom = -1;
    /// A position index the world scene jumps to once the map around it has loaded; -1 for none.
    int32_t pendingMoveIndex = -1;
    /// The tile a window last sent the map to; -1 for none.
    int32_t focusTileIndex = -1;
    /// Raised when a march entry is asked for off the main thread; the world scene's hand-over of map data posts
    /// the queue change for it and clears it.
    std::atomic<bool> queueRefreshDue = false;
    int32_t pendingResourceEffect = -1;
    std::map<WORLD_ACT_TYPE, WorldActInfo> worldActivities;
    /// Hints that the tile panels leave for the march window: a deployment is under way, how the target is held
    /// (0 free, 1 free with an own march heading there, 2 held by someone), and whether a march already heads there.
    bool deployFlag = false;
    int32_t deployKind = -1;
    bool targetHasMarch = false;
    int32_t marchTargetMark = 0;

private:
    WorldNewManager() = default;
    void initGlobalCityInfo();
    /// Steps 3 to 7 of the tick, once the clock is set.
    void tickMarches(float dt);
    void takeMarch(const engine::Dictionary* dict);
    void adoptRallyMarches();
};
