// The world map (scene id 11): the window onto the staggered tile map, the map camera, and the stack of batch nodes
// and plain nodes that the map's tiles, cities, marches, territories and effects are drawn into. The class is split
// over several files by concern, and so is this declaration: the map, its tiles and its camera; the marches and
// their effects; the tile panels, relocation, the guide hooks and the map effects.
#pragma once

#include "Ext/GUI/RVLineBatchedSprite.h"
#include "Ext/SafeObject.h"
#include "controller/world/JXSightDock.h"
#include "controller/world/WorldTypes.h"
#include "model/WorldCityInfo.h"
#include "scene/world/MarchTroopAni.h"
#include "scene/world/TaggedChildIndex.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SpriteBatchNode.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Animate;
class Array;
struct Color3B;
class Dictionary;
class Json;
class ParticleBatchNode;
class ParticleSystem;
class Sprite;
class SpriteBatchNode;
class String;
class TileMapLayer;
class Touch;
class TouchEvent;
} // namespace engine

class BasePopWindow;
class DynamicTilePlat;
class MarchInfo;
class NewBaseTileInfo;
class RVLabel;
class RVLabelTTF;
class TextBatchNode;
struct WorldCityInfo;

class GlobalPlatScene : public engine::Creatable<GlobalPlatScene, engine::Layer>, public ITouchDelegate {
public:
    /// The world scene while one exists, or null; callers test for null.
    static GlobalPlatScene* instance();
    /// Registers the scene that `instance` answers (null: none).
    static void setInstance(GlobalPlatScene* scene);

    // ============================================================================================================
    // The map, its tiles, areas and the camera
    // ============================================================================================================

    /// `start` is a world position; (-1, -1) starts at the player's city. Answers the registered scene when one exists.
    static GlobalPlatScene* create(const engine::Vec2& start);
    /// Removes the registered scene's children and forgets it.
    static void clearInstance();
    GlobalPlatScene();
    ~GlobalPlatScene() override;
    virtual bool init(const engine::Vec2& start);

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override {}

    // Gestures of the map camera.
    void onStepScroll(const engine::Vec2& point, const engine::Vec2& delta) override;
    bool onBeginScroll(const engine::Vec2& point) override { return true; }
    void onSingleTouchBegin(const engine::Vec2& point) override;
    void onEndScroll(const engine::Vec2& point) override;
    void onSingleTouchEnd(const engine::Vec2& point) override;
    void onStepZoom(const engine::Vec2& first, const engine::Vec2& second) override {}
    void onBeginZoom(const engine::Vec2& first, const engine::Vec2& second) override {}
    void onEndZoom(float scale) override;
    void autoMoveEnd() override {}

    virtual bool getNeedOpenInfoView() const { return needOpenInfoView; }
    virtual void setNeedOpenInfoView(bool value) { needOpenInfoView = value; }

    void doAddCover();
    void doRemoveCover();
    void doGUIShow(engine::Ref* object);
    void doGUIHide(engine::Ref* object);
    void doGUIUpdate(bool show);
    void refreshCallBack(engine::Ref* object);
    void dealUnBatchLabelShowOrHide();
    void dealSpinLbShowAndHide();
    void refreshSelfName();
    void onGlobalLeave();
    void onWindowsClear();
    /// Called after every area request; there is nothing to do.
    void lineTest() {}

    // Coordinates and the map window.
    void getCurrentTileByPt(std::map<uint32_t, int>& result, const engine::Vec2& centre, int rows, int columns,
                            int columnLimit) const;
    engine::Vec2 getWinCenterTilePoint() const;
    /// Shows a world position in the HUD's coordinate bar.
    static void showCoordinates(const engine::Vec2& position);
    DynamicTilePlat* getTileMap() const { return tileMap; }
    JXSightDock* getSightDock() const { return sightDock; }
    engine::Node* getEffectLayer() const { return effectLayer; }
    engine::Node* getPanelLayer() const { return panelLayer; }
    engine::Node* getMapItemLayer() const { return mapItemLayer; }
    engine::Node* getAreaBatch() const { return areaBatch; }
    engine::SpriteBatchNode* getItemBatch() const { return itemBatch; }
    engine::SpriteBatchNode* getNameBatch() const { return nameBatch; }
    engine::Node* getAreaLabelLayer() const { return areaLabelLayer; }
    void setTapLocked(bool locked) { tileTapLocked = locked; }
    bool isTapLocked() const { return tileTapLocked; }
    int32_t getLastRequestStamp() const { return lastRequestStamp; }
    void setLastRequestStamp(int32_t stamp) { lastRequestStamp = stamp; }
    bool isResetPending() const { return resetPending; }
    void setResetPending(bool pending) { resetPending = pending; }

    // Map data.
    void getPlatDataBack(engine::Dictionary* data);
    /// The worker's half of an area reply: it touches only the reply, never a scene.
    static void parseCityInfoAsync(engine::Ref* object);
    /// The main thread's half: the records are filled for the registered scene, if it is the one asked for.
    static void doAddCityInMainThread(engine::Ref* object);
    void onCreateCity(WorldCityInfo& tile);
    void onReleaseCity(WorldCityInfo& tile);
    void delCityNode(uint32_t index);
    void updateTileByIndex(engine::Ref* object);
    /// Tiles waiting to be drawn.
    size_t pendingTileCount() const;
    /// Object tiles drawn, oldest first.
    const std::list<uint32_t>& getCreatedTiles() const { return createdTiles; }

    // The camera and navigation.
    bool isMiniPlatModel() const;
    void gotoTilePtInPlat(const engine::Vec2& position, bool reload, float duration, bool animated);
    void gotoTilePtInPlat(const engine::Vec2& position, int serverId, bool reload);
    void doChangeServer(int serverId);
    void updateDirection();
    void clearTouchEffect();
    void updateClickState(engine::Ref* object);
    uint32_t GetRealIndexByIndex(uint32_t index);

    // Batched map items.
    static uint32_t getBatchTagByTypeAndIndex(BatchTagType type, uint32_t index);
    void doAddBatchItem(BatchTagType type, uint32_t index, engine::Ref* data = nullptr);
    void doDelBatchItem(BatchTagType type, uint32_t index);
    /// Makes the batches and layers that the tiles and their items draw into, under the map's item layer, in
    /// drawing order.
    void makeMapItemLayers(engine::Node* items);
    /// Makes the effect layer's content under `effects`, which becomes the effect layer: the march layers, the walk
    /// particles, the monster clips and the lines, in drawing order; the item particles' batches follow them.
    void makeEffectLayers(engine::Node* effects);
    void addParticleToBatch(engine::ParticleSystem* particle, uint32_t tag);
    void addWalkParticleToBatch(engine::ParticleSystem* particle, uint32_t tag);
    void removeWalkParticleByTag(int tag);
    /// Tiles keep the map file's ground; nothing to draw.
    void setGroundTile(const engine::Vec2& /*tilePoint*/, bool /*blank*/) {}

    // City nodes and pictures.
    void addCityNode(uint32_t index);
    static engine::Array* getCityPicArrData(int quarter, int level, bool king, int style, bool vip);
    static engine::Array* getCityPicArrData(WorldCityInfo& tile, int level, int style);
    static std::string getCityInfoSpriteName(const WorldCityInfo& tile);

    // Territories.
    void onHideSameBoard(uint32_t index);
    void doShowEreaLb(bool show);
    void updatePalaceInfo();
    void updateAAreaInfo(uint32_t index, int range);
    /// Outlines the 11 x 11 alliance area around a position and labels it with its owner's name.
    void doAddAllianceArea(uint32_t index, bool ownAlliance);
    /// Draws the zone that each loaded large city claims around the last load centre, green for the player's own.
    void doAddConflictArea();
    void refreshEreaBuilding(uint32_t index, A_AREA_STATE areaState, bool, bool);
    void initEreaBlankInfo(uint32_t index, int range, bool mark);
    /// Pauses the area particles of the position an engine integer holds, or starts them again.
    void doSAHEreaParcital(engine::Ref* index);
    static int callThroneIndex(int index) { return index == 0 ? kDefaultThroneIndex : index; }
    static constexpr int kDefaultThroneIndex = 302;

    // ============================================================================================================
    // Marches, troops and their effects
    // ============================================================================================================

    /// The frame animations of map objects that `makeMarchAni` builds.
    enum MarchAniType {
        MARCH_ANI_PROTECT_B = 0,
        MARCH_ANI_PROTECT_Y = 1,
        MARCH_ANI_COLLECT = 2,
        MARCH_ANI_SCOUT = 3,
        MARCH_ANI_TRADE = 4,
        MARCH_ANI_EDGE_LIGHT = 5,
        MARCH_ANI_MONSTER_ATTACK = 6,
        MARCH_ANI_MONSTER_DIE = 7,
        MARCH_ANI_MONSTER_IDLE = 8,
        MARCH_ANI_DJ = 9,
        MARCH_ANI_GJ = 10,
        MARCH_ANI_ALLIANCE_TERRITORY = 11,
    };

    /// Moves, draws and ends one march; true when its sprite had to be made in this call.
    bool refreshMarchTarget(MarchInfo& march, double now, float dt);
    /// The display node of a march, added to its batch, or null for a march type that has no picture.
    engine::Node* makeMarchSprite(MarchInfo& march);
    /// A frame animation of a map object; null for an unknown kind or when no frame is found.
    engine::Animate* makeMarchAni(int type, int value, float duration, const std::string& name);
    /// Takes every march off the map while the kingdom shown is being reset.
    void doClearAllMarch();
    void onTroopInfoShow(const std::string& marchId, bool force);
    void cancelMarchFollow(bool keepPanel);
    /// Ends a march's fight on the map: it is drawn as moving again, without its troops, line and button.
    void onBattleAniFinish(const std::string& marchId);
    /// Takes a march's sprite, troops, line and button off the map; nothing when it has no sprite.
    void removeMarchDisplay(const MarchInfo& march);
    /// Where a march's sprite stands, or (-1, -1) when it has none.
    engine::Vec2 getMarchInfoPoint(const MarchInfo& march) const;
    void getMarchInfoCallback(engine::Ref* object);
    /// Makes the batches and layers the marches draw into, under the map node, in drawing order.
    void makeMarchLayers(engine::Node* mapNode);

    // March requests started from the march windows.
    void doAfterMarchDeploy(engine::Dictionary* info, int marchType, const std::string& extra, int);
    // Each reads only its dictionary and the controllers, so the city's windows call them too.
    static void doAfterMarchCancel(engine::Dictionary* info);
    static void doAfterMarchSpeedUp(engine::Dictionary* info);
    static void useMarchToolWithGold(engine::Dictionary* info);

    // Short-lived effects on tiles.
    void doAddAttackParticle(engine::Ref* request);
    void doTrebuchetAttackHandle(engine::Dictionary* push);
    void updateTrebuchet(engine::Ref* index);
    void hideFlyArrow(float);
    /// The particle names of an attack request: "str" numbered up to `total`, or its "prefix;a,b|..." list.
    static std::vector<std::string> attackParticleNames(const std::string& names, int total);
    /// Stops the sound of a killed monster.
    void updateMonster(engine::Ref* index);

    /// What a monster clip on a tile shows; read by the city node of a monster tile.
    const std::map<int32_t, std::string>& getMonsterFaces() const { return monsterFaces; }
    bool isFollowingMarch() const { return followMarch; }
    const std::string& getFollowMarchId() const { return followMarchId; }

    // ============================================================================================================
    // Tile panels, relocation, the minimap, favourites, search, guide hooks and map effects
    // ============================================================================================================

    /// Where the blinking touch effect of a tapped tile goes: the tile it covers, its width and its offset.
    struct TouchEffectPlace {
        uint32_t target = 0;
        float width = 0;
        engine::Vec2 offset{};
    };
    static TouchEffectPlace touchEffectPlaceOf(const WorldCityInfo& tile);
    /// The map point of a position index (the centre of its diamond).
    static engine::Vec2 mapPointOfIndex(uint32_t index);
    /// Whether the tutorial step now running lets this tile type open; a step on a marked monster sets `mark`.
    static bool tutorialAllowsTile(int32_t type, bool& mark);

    /// Opens the panel (or window, tip or guide mark) of the tile at the index, and blinks the tile.
    void doTilePanelOpen(uint32_t index, bool mark);
    /// Closes the open tile panel; true when it closed one and the tile at the index is empty land.
    bool removeGlobalPanel(uint32_t index);
    /// Places a tile info panel beside its tile; the only one there.
    void addWindowPanel3(NewBaseTileInfo* panel);
    /// Places a march's troop panel over the map.
    void addWindowPanel4(NewBaseTileInfo* panel);
    /// Where a tile info panel of that size stands beside its tile (its lower-left corner).
    static engine::Vec2 panelPositionOf(const WorldCityInfo& tile, const engine::Size& panelSize);
    /// Resource kinds of the map's mines.
    enum GlobalResType : int32_t {
        GLOBAL_RES_WOOD = 0,
        GLOBAL_RES_FOOD = 1,
        GLOBAL_RES_IRON = 2,
        GLOBAL_RES_SILVER = 3,
        GLOBAL_RES_GOLD = 4,
    };
    /// The name of a resource kind; empty for silver and unknown kinds.
    static std::string getResNameByType(GlobalResType kind);
    /// The nearest loaded mine of that kind and level to `from` (tiles), or (0, 0) when none is loaded.
    static engine::Vec2 findResPos(GlobalResType kind, int level, const engine::Vec2& from);
    /// The nearest loaded monster of that level to `from` (tiles), or (0, 0) when none is loaded.
    static engine::Vec2 findMonsterPos(int level, const engine::Vec2& from);

    /// Lays the light effect over the map (once) and shows the HUD's world light.
    void showSunshine();
    /// Takes the light effect away and hides the HUD's world light.
    void hideSunshine();

    /// Places a tile panel over the map (the favourite, scout and troop windows); the tap is settled.
    void addWindowPanel(BasePopWindow* panel);
    /// Shows a window as a dialog; the tap is settled.
    void addWindowPanel1(BasePopWindow* window);
    /// Shows a window as a page; the tap is settled.
    void addWindowPanel2(BasePopWindow* window);

    /// Sends the request that adds (or, with `edit`, changes) a bookmark; nothing is stored before the reply.
    static void doFavoriteAdd(const std::string& name, uint32_t gridIndex, int32_t kind, bool edit);
    /// Stores one bookmark of an add or edit reply and tells the favourites list.
    void addFavoriteInfoCallback(engine::Dictionary* favourite);

    /// A relocation on this server with an item: "point" and "goodsId".
    static void doAfterCityMove(engine::Dictionary* request);
    /// A relocation to the kingdom whose map is shown: "point", "goodsId" and "useGold".
    void doAfterCrossCityMove(engine::Dictionary* request);
    /// The server confirmed a relocation on this server to the index the text holds.
    void moveCtiyCallback(engine::String* index);
    /// What a confirmed relocation changes outside the map's own nodes: the city's position and the destination of
    /// the troop reward on its way home. `moveCtiyCallback` does this too; this is for a move confirmed while no map
    /// exists.
    static void settleCityMove(int32_t index);
    /// A city arrives at (kind 1) or leaves a four-tile place whose main index is `mainIndex`.
    void doTeleportHandle(unsigned kind, unsigned mainIndex, const std::string& owner);
    /// Takes [index, kind, 0].
    void doAddCityMoveParticle(engine::Ref* data);
    /// Takes [index, kind, 0].
    void onTeleportFinish(engine::Ref* data);
    /// A short burst over a refreshed resource position.
    void showFreshResAni(uint32_t index);
    /// Whether the tile belongs to a city that is still landing in its teleport.
    bool isLandingCity(const WorldCityInfo& tile) const;

    /// Whether the world is the scene shown.
    static bool isCurrentLayer();
    /// The node a tutorial key ("food", "monster", "markMonster", "attack") points at, or null.
    engine::Node* getGuideNodeByType(const std::string& key);
    /// The node a quest kind ("food", "wood", "picture") points at, or null; `index` receives its position index.
    engine::Node* getNodeByTyeInQuest(const std::string& key, int& index);
    /// The tutorial's red line from its monster to the player's city.
    void makeFakeEnemyPathForGuide(bool show);
    /// Ends the fight of every march shown fighting or attacking, as the scene leaves.
    void finishFightingMarches();

private:
    // ------------------------------------------------------------------------------------------------------------
    // The map, its tiles, areas and the camera
    // ------------------------------------------------------------------------------------------------------------

    void buildLayerStack();
    void applyArea(engine::Dictionary& reply, const engine::Json& points);
    void handOver(bool single);
    engine::SpriteBatchNode* makeBatch(engine::Node* parent, int z, const char* frame);
    void resetMapItems();
    void updateTimedCityMarks(double now);
    void updateWindowTiles(double now);
    void cullLabels(engine::Node* parent, bool textOnly);
    void drawPendingTiles();
    void trackCreatedTile(uint32_t index);
    void addToTileNodes(uint32_t index, engine::Node* node);
    /// The throne's protection while no contest runs: its glow and the two halves of its dome.
    void addThroneProtection(uint32_t index, const engine::Vec2& p);
    engine::Vec2 tileMapPoint(uint32_t index) const;
    bool tapIsOn(engine::Node* node, engine::Touch* touch) const;
    void openMinimapOrSourceKingdom();
    /// During a fight in another kingdom, the minimap button asks for the home kingdom's map instead; true then.
    bool requestSourceKingdom();
    void drawBorder(WorldCityInfo& tile);
    void addFourTileCity(WorldCityInfo& tile, const engine::Vec2& point);
    void addThronePiece(WorldCityInfo& tile, const engine::Vec2& point);
    void addSmallFortress(WorldCityInfo& tile, const engine::Vec2& point);
    void addMonster(WorldCityInfo& tile, const engine::Vec2& point);
    RVLabelTTF* addThroneLabel(const std::string& text, const engine::Vec2& position, int fontSize, int alignment,
                               const engine::Vec2& anchor, engine::Node* parent, int tag, const engine::Color3B& colour,
                               uint32_t index);

    SafeObject<JXSightDock> sightDock;
    bool resetPending = false;
    bool tileTapLocked = false;
    std::vector<uint32_t> pendingIndexes;
    bool creationPending = false;
    engine::Vec2 arrowAreaMin{};
    engine::Vec2 arrowAreaMax{};
    SafeObject<engine::Node> directionArrow;
    SafeObject<RVLabel> directionLabel;
    SafeObject<engine::Sprite> loadingSprite;
    engine::Vec2 touchedPosition{};
    engine::Vec2 homeMapPoint{};
    engine::Size halfWinSize{};
    SafeObject<engine::Node> spinLabelNode;
    SafeObject<engine::Node> labelNode;
    SafeObject<engine::Node> areaLabelLayer;
    SafeObject<engine::SpriteBatchNode> flagBatch;
    SafeObject<engine::SpriteBatchNode> shadowBatch;
    SafeObject<engine::SpriteBatchNode> kexueBatch;
    SafeObject<engine::SpriteBatchNode> langrenBatch;
    SafeObject<engine::SpriteBatchNode> lineBatch;
    SafeObject<engine::SpriteBatchNode> areaBatch;
    SafeObject<engine::SpriteBatchNode> tilePictureBatch;
    SafeObject<engine::Node> unbatchedLabelNode;
    SafeObject<engine::Node> palaceNode;
    SafeObject<engine::Node> fortNode;
    SafeObject<engine::SpriteBatchNode> itemBatch;
    SafeObject<engine::SpriteBatchNode> nameBatch;
    SafeObject<engine::Node> walkParticleNode;
    SafeObject<engine::Node> scaledEffectNode;
    SafeObject<TextBatchNode> levelTextBatch;
    SafeObject<TextBatchNode> borderTextBatch;
    std::vector<SafeObject<engine::ParticleBatchNode>> particleBatches;
    std::vector<SafeObject<engine::ParticleBatchNode>> walkParticleBatches;
    std::vector<SafeObject<engine::ParticleBatchNode>> spareParticleBatches;
    std::map<uint32_t, std::vector<SafeObject<engine::ParticleSystem>>> particlesByTag;
    std::map<uint32_t, std::vector<SafeObject<engine::ParticleSystem>>> walkParticlesByTag;
    std::map<uint32_t, std::vector<SafeObject<engine::ParticleSystem>>> areaParticlesByTag;
    std::map<uint32_t, std::vector<SafeObject<engine::Node>>> nodesByTile;
    std::list<uint32_t> createdTiles;
    SafeObject<DynamicTilePlat> tileMap;
    SafeObject<engine::TileMapLayer> groundLayer;
    int32_t lastRequestStamp = 0;
    bool needOpenInfoView = false;
    std::map<uint32_t, WorldCityInfo>& tileCache;
    mutable std::mutex dataMutex;
    SafeObject<engine::Node> mapItemLayer;
    SafeObject<engine::Node> effectLayer;
    SafeObject<engine::Node> panelLayer;
    SafeObject<engine::Node> worldGuiNode;
    SafeObject<engine::Node> followPanelNode;
    SafeObject<engine::Node> coverNode;
    SafeObject<engine::Array> openPanels;
    int effectZ = 0;
    int kingStateSeen = 0;
    /// The position indexes of the window around `windowCentre`, listed once for every frame until the window moves.
    std::vector<uint32_t> windowIndexes;
    engine::Vec2 windowCentre{-1, -1};
    /// Counts the scenes made, so that a parse finished for a scene that is gone is dropped.
    uint64_t generation = 0;
    /// The palace was asked for again for the overdue throne time; cleared once a time lies ahead again.
    bool palaceRequested = false;

    // ------------------------------------------------------------------------------------------------------------
    // Marches, troops and their effects
    // ------------------------------------------------------------------------------------------------------------

    void moveMarch(MarchInfo& march, engine::Node* sprite, float dt);
    void handleArrivalState(MarchInfo& march);
    void makeMarker(const MarchInfo& march);
    engine::Node* findMarchSprite(const MarchInfo& march) const;
    void playStaminaAnimation(int cost);

    SafeObject<RVLineBatchedLayer> lineLayerWhite;
    SafeObject<RVLineBatchedLayer> lineLayerRed;
    SafeObject<RVLineBatchedLayer> lineLayerBlue;
    SafeObject<RVLineBatchedLayer> lineLayerGreen;
    SafeObject<engine::Node> marchButtonNode;
    SafeObject<engine::SpriteBatchNode> scoutTradeBatch;
    SafeObject<engine::SpriteBatchNode> troopBatch;
    SafeObject<engine::SpriteBatchNode> throneTroopBatch;
    /// A second batch of the troops' sheet, emptied with the marches.
    SafeObject<engine::SpriteBatchNode> secondTroopBatch;
    SafeObject<engine::SpriteBatchNode> markerBatch;
    /// The march sprites, buttons and markers of the layers above by their parade tags; every one is added through it.
    TaggedChildIndex marchNodes;
    /// Parade tag → the troop animation of a troop march.
    std::map<int32_t, SafeObject<MarchTroopAni>> marchTroopAnis;
    /// Tile index → the sequence its monster clip shows.
    std::map<int32_t, std::string> monsterFaces;
    bool followMarch = false;
    std::string followMarchId;
    /// Held while open; its close forgets it.
    SafeObject<engine::Node> troopInfoPanel;

    // ------------------------------------------------------------------------------------------------------------
    // Tile panels, relocation, the minimap, favourites, search, guide hooks and map effects
    // ------------------------------------------------------------------------------------------------------------

    void showTouchEffect(const TouchEffectPlace& place, bool settlesTap);
    /// The pulsing ring of a tutorial's marked monster.
    void showGuideRing(uint32_t index);

    /// Tapped tiles whose panel has not placed itself yet; while it holds one, taps open nothing.
    std::vector<uint32_t> tappedIndexes;
    /// The light effect while it is laid over the map; its parent holds it.
    engine::Node* sunshineNode = nullptr;
    /// Looks at the map a little off vertical.
    std::unique_ptr<engine::Camera> tiltCamera;
    /// The map is locked while a move to another kingdom waits for its answer.
    bool relocationLocked = false;
    /// Main indexes of cities landing in the teleport: their tiles are drawn once the city has landed.
    std::set<uint32_t> landingCities;
};
