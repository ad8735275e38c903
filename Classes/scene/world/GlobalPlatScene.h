// The world map (scene id 11): the window onto the staggered tile map, the map camera, and the stack of batch nodes
// and plain nodes that the map's tiles, cities, marches, territories and effects are drawn into. The class is split
// over several files by concern, and so is this declaration: the map, its tiles and its camera; the marches and
// their effects; the tile panels, relocation, the guide hooks and the map effects.
#pragma once

#include "Ext/GUI/RVLineBatchedSprite.h"
#include "Ext/SafeObject.h"
#include "controller/world/JXSightDock.h"
#include "scene/world/MarchTroopAni.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SpriteBatchNode.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Animate;
class Dictionary;
class String;
} // namespace engine

class BasePopWindow;
class MarchInfo;
class NewBaseTileInfo;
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
    /// Where a march's sprite stands, or (-1, -1) when it has none.
    engine::Vec2 getMarchInfoPoint(const MarchInfo& march) const;
    void getMarchInfoCallback(engine::Ref* object);
    /// Makes the batches and layers the marches draw into, under the map node, in drawing order.
    void makeMarchLayers(engine::Node* mapNode);

    // March requests started from the march windows.
    void doAfterMarchDeploy(engine::Dictionary* info, int marchType, const std::string& extra, int);
    void doAfterMarchCancel(engine::Dictionary* info);
    void doAfterMarchSpeedUp(engine::Dictionary* info);
    void useMarchToolWithGold(engine::Dictionary* info);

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
    /// A full reset of the map items is due; `doClearAllMarch` acts only then.
    void setResetPending(bool pending) { resetPending = pending; }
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
    void doAfterCityMove(engine::Dictionary* request);
    /// A relocation to the kingdom whose map is shown: "point", "goodsId" and "useGold".
    void doAfterCrossCityMove(engine::Dictionary* request);
    /// The server confirmed a relocation on this server to the index the text holds.
    void moveCtiyCallback(engine::String* index);

private:
    // ------------------------------------------------------------------------------------------------------------
    // The map, its tiles, areas and the camera
    // ------------------------------------------------------------------------------------------------------------

    // ------------------------------------------------------------------------------------------------------------
    // Marches, troops and their effects
    // ------------------------------------------------------------------------------------------------------------

    void moveMarch(MarchInfo& march, engine::Node* sprite, float dt);
    void removeMarchDisplay(const MarchInfo& march);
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
    SafeObject<engine::SpriteBatchNode> markerBatch;
    /// Parade tag → the troop animation of a troop march.
    std::map<int32_t, SafeObject<MarchTroopAni>> marchTroopAnis;
    /// Tile index → the sequence its monster clip shows.
    std::map<int32_t, std::string> monsterFaces;
    bool followMarch = false;
    std::string followMarchId;
    /// Held while open; its close forgets it.
    SafeObject<engine::Node> troopInfoPanel;
    engine::Size halfWinSize;
    /// Set while the kingdom shown is reset; the frame update clears it.
    bool resetPending = false;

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
    /// The map is locked while a move to another kingdom waits for its answer.
    bool relocationLocked = false;
};
