// The player's city (scene ids 1 and 10): a map of 3000 x 2972 points that the pan-and-zoom camera moves, with a
// building on every slot of the city layout, the special objects and the wall, and the one-second tick that ends
// timed building work. The class is split over several files by concern: MainCityScene.cpp (the frame and the
// layout binding), MainCitySceneStage.cpp (entering and leaving), MainCitySceneSlots.cpp (slots and the tick),
// MainCitySceneTiles.cpp (placement, moves and tile unlocks), MainCitySceneTouch.cpp (taps and the camera) and the
// city life's own MainCitySceneLife*.cpp.
#pragma once

#include "Ext/SafeObject.h"
#include "controller/world/JXSightDock.h"

#include "engine/base/Geometry.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Layer.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Array;
class Dictionary;
class ParticleBatchNode;
class ParticleSystem;
class Sprite;
class SpriteBatchNode;
class Touch;
} // namespace engine

class MainCityBuild;
class MainCityOthBuild;
class MainCityWallBuild;
class MainCityBuildBtnsWindow;
class MainCityOthBuildBtnsWindow;
class ChatNoticeCell;
class RVLabel;
class TextBatchNode;

/// The numbers the city's layout, slots and camera are made of.
namespace city_map {
inline constexpr float kWidth = 3000;
inline constexpr float kHeight = 2972;
/// Inner slots 0 to 24, outer tiles 100 to 129.
inline constexpr int kFirstInnerSlot = 0;
inline constexpr int kLastInnerSlot = 24;
inline constexpr int kFirstOuterSlot = 100;
inline constexpr int kLastOuterSlot = 129;
/// A building key is type x kKeyFactor + slot; every id below it is a slot number.
inline constexpr int kKeyFactor = 1000;
/// Touch-order values are this minus the slot anchor's z-order; the lowest wins a touch.
inline constexpr int kTouchOrderBase = 1000;
inline constexpr float kMaxZoom = 1.5F;
inline constexpr float kTabletMinZoom = 0.3F;
inline constexpr float kFirstZoom = 0.82F;
/// The special objects by item id.
inline constexpr int kFlagItem = 9990001;
inline constexpr int kEventItem = 9990002;
inline constexpr int kGoldMineItem = 9990003;
inline constexpr int kHelpDeskItem = 9990004;
inline constexpr int kGoldBoxItem = 9990005;
inline constexpr int kChristmasTreeItem = 9990006;
inline constexpr int kWillOpenItem = 9990007;

/// Whether a number names a slot of the city layout.
constexpr bool isSlot(int slot)
{
    return (slot >= kFirstInnerSlot && slot <= kLastInnerSlot) || (slot >= kFirstOuterSlot && slot <= kLastOuterSlot);
}
/// Every slot in the order the scene visits them: inner slots, then outer tiles.
std::vector<int> allSlots();
} // namespace city_map

class MainCityScene : public engine::Creatable<MainCityScene, engine::Layer>,
                      public ITouchDelegate,
                      public engine::MemberVariableAssigner {
public:
    /// One-shot delays of the frame and the tap handling, in seconds.
    static constexpr float kUpdateCheckDelay = 3.0F;
    static constexpr float kTapPause = 0.2F;
    static constexpr float kTickInterval = 1.0F;
    static constexpr float kHarvestAniDelay = 0.45F;

    MainCityScene();
    ~MainCityScene() override;
    MainCityScene(const MainCityScene&) = delete;
    MainCityScene& operator=(const MainCityScene&) = delete;

    /// The running city scene (the current layer of level 0 when it is a city), or null.
    static MainCityScene* current();

    // --- the frame ---------------------------------------------------------------------------------------------
    virtual bool init();
    void onEnter() override;
    void onExit() override;
    /// The layer's own multi-touch handlers do nothing; the camera hands taps on through `ITouchDelegate`.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::TouchEvent* event) override {}
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::TouchEvent* event) override {}
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::TouchEvent* event) override {}
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::TouchEvent* event) override
    {
        onTouchesEnded(touches, event);
    }
    bool onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node) override;

    virtual engine::Layer* getBuildingLayer() const { return m_buildingLayer; }
    virtual void setBuildingLayer(engine::Layer* layer) { m_buildingLayer = layer; }
    virtual engine::Layer* getFixLayer() const { return m_fixLayer; }
    virtual void setFixLayer(engine::Layer* layer) { m_fixLayer = layer; }
    virtual engine::SpriteBatchNode* getBatchNode() const { return m_batchNode; }
    virtual void setBatchNode(engine::SpriteBatchNode* batch) { m_batchNode = batch; }

    void updateVipInfo(engine::Ref* object);
    void downloadXMLFile(float dt);
    /// The layout of a city style: "ImperialCities" for style 0, "ImperialCitiesNew_<style>" for the others.
    static std::string layoutNameForStyle(int style);
    /// The stored game-server address after the migration of an older build's value (empty: leave it alone).
    static std::string migratedAccountAddress(const std::string& stored);

    // --- slots and the one-second tick ------------------------------------------------------------------------
    void getbuildingDataBack(engine::Ref* object);
    void getWallDataBack(engine::Ref* object);
    void updateCityTick(float dt);
    void doUpdateInfo();
    void doCreateBuild(int key);
    void doOpenBuildEnd(int key);
    void upgradeNewBuild(int key);
    void doResetBuild(int key);
    /// Presents, on the next frame, the oldest building that was refused the focus, once the focus is free.
    void scheduleFocusHandOn();
    /// The buildings refused the focus, oldest first.
    const std::vector<int>& getFocusWaitingBuilds() const { return m_focusWaitingBuilds; }
    void doShowBuildBtns(int key);
    int searchCanBuildTile(int slot);
    engine::Node* getBuildByItemId(int value);
    engine::Node* getBuildNameByItemId(int typeId, const std::string& key);
    engine::Node* getSpeBuildByItemId(int itemId);
    bool isGeneralFormationBuild(int value) const { return true; }
    void doShowBtnsWin(float x, float y, int key, bool sound);
    void doShowSpeBtnsWin(float x, float y, int itemId);
    void doOpenBuild(int value) {}
    void setCollectAllNodeVisible(bool visible);
    void getScienceDataInfo();
    /// The click sound of a building type.
    static std::string_view clickSoundOfType(int type);

    // --- placement, moves and tile unlocks --------------------------------------------------------------------
    void openNewBuild(engine::Ref* object);
    void goBackToOldPos(engine::Ref* object) {}
    void saveCurPosHandle(engine::Ref* object);
    void removeTmpBuildHandle(engine::Ref* object);
    void doUnLockTileHandle(engine::Ref* object);
    void checkTileGlowHandle(engine::Ref* object);
    void createMovementBd(engine::Ref* object);
    void finishMoveBuild(engine::Ref* object);
    void updateCancelBtnVisiable(engine::Ref* object) {}
    void initBigTileInfo();
    void initBgTreeInfo();
    void doRefreashTileHandle();
    void doShowTmpBuildHandle(int slot, int typeId);
    void doHideTmpBuildHandle(int slot);
    void removeSpeBuildHandle();

    // --- touches and the camera -------------------------------------------------------------------------------
    using ITouchDelegate::onSingleTouchBegin;
    using ITouchDelegate::onSingleTouchEnd;
    void onSingleTouchBegin(engine::Touch* touch) override;
    void onSingleTouchEnd(engine::Touch* touch) override;
    void doUnLockTouchHandle(float dt);
    void judgeSingleTouch(float dt);
    void enableMoveView(float dt);
    void doBuildOpenHandle(float dt);
    void hideFlyArrowByTime(float dt);
    void doResetLastBuildId() { m_lastBuildId = -1; }
    void doStopShadowHandle(int buildId, engine::Touch* touch, engine::TouchEvent* event);
    void dealUnMoveScence(bool lock);
    float getTouchLayerScaleHandle() const;
    engine::Vec2 getWindowPt(float x, float y) const;
    void addToMovingLayerHandle(engine::Node* node);
    void doMoveToPosHandle(float x, float y, int mode, float duration, float zoom, bool bound);
    void moveMapToPos(engine::Ref* object);
    void moveToPosDirHandle(float x, float y, float wx, float wy, float duration, bool bound);
    void moveToBuildAndOpenHandle(int id, int mode, float duration, bool bound);
    void moveToBuildHandle(int typeOrSlot, bool zoomIn, bool shadow, bool animate);
    void moveToBuildAndPlayHandle(int id, bool flag, int click, const std::string& key);
    void moveToSpeBuildAndPlayHandle(int itemId, bool flag, bool showArrow);
    static std::string UrlEncodeHandle(std::string_view text);
    static bool simple_xorHandle(std::string_view text, std::string_view key, std::string* out);
    /// The map layer's position that shows city point (x, y) at window point (wx, wy) with zoom z.
    engine::Vec2 layerPositionFor(float x, float y, float wx, float wy, float zoom) const;

    // --- read by the city's nodes, rings and tests ------------------------------------------------------------
    engine::Layer* getTouchLayer() const { return m_touchLayer; }
    JXSightDock* getSightDock() const { return m_sightDock; }
    engine::Node* getSlotNode(int slot) const;
    /// A unit anchor of the layout ("m_fsNode", "fs_r_1" ... "fs_box_5"), or null.
    engine::Node* unitAnchor(std::string_view name) const;
    /// The building node of a slot (the anchor's child tagged with the slot), or null.
    MainCityBuild* getSlotBuild(int slot) const;
    /// The building node of a building key, or null.
    MainCityBuild* nodeOf(int key) const;
    const std::map<int, MainCityBuild*>& getBuildMap() const { return m_buildMap; }
    MainCityBuildBtnsWindow* getBuildBtnsWin() const { return m_buildBtnsWin; }
    TextBatchNode* getTextBatch() const { return m_textBatch; }
    engine::Layer* getBuildStateLayer() const { return m_buildStateLayer; }
    engine::Layer* getBuildNameLayer() const { return m_buildNameLayer; }
    engine::Layer* getTopLayer() const { return m_topLayer; }
    bool isLeaving() const { return m_leaving; }
    bool areBuildingsReady() const { return m_buildingsReady; }
    int getLastBuildId() const { return m_lastBuildId; }
    int getMoveTargetX() const { return m_moveTargetX; }
    int getMoveTargetY() const { return m_moveTargetY; }

private:
    /// Ranks the slot and special nodes by their arrival from the layout and makes the rank their z-order.
    void normaliseDrawOrder();
    static bool isUnitAnchorName(std::string_view name);
    /// The sprite batch of a slot's building sprites and its second batch.
    engine::SpriteBatchNode* tileBatchOfSlot(int slot, engine::SpriteBatchNode** second) const;
    /// Takes a slot's node out of the batches and off its anchor.
    void removeSlotNode(int slot);
    /// Replaces the building node of a key by an empty-slot node (removal, withdrawal).
    void replaceWithEmptySlot(int key);
    /// One record's pass through the tick; false ends the walk (a record was erased).
    bool tickRecord(int key, int now);
    void updateTimedVipDisplay();
    /// Makes the wall on its node once the city's sheets are in.
    void createWall();
    void updateWeather();
    void updateDefenceFail();
    void openFirstView();
    /// Makes a special object on a layout node and places it as the big tiles, flags and event building are placed.
    MainCityOthBuild* placeSpecialOnNode(int itemId, engine::Node* node, engine::SpriteBatchNode* extraBatch);
    void placeBigTileObject(int tileId, int number);
    /// The slot building node set up on its anchor: tag, size, map entry, touch order and name placement.
    MainCityBuild* addBuildToSlot(int key, int slot);
    /// An empty-slot node on its anchor.
    MainCityBuild* addEmptySlot(int slot, bool setAnchorOrder);
    /// The centre of a slot building's node on the map: its anchor plus half its size.
    engine::Vec2 buildCentre(const MainCityBuild* build, bool wholeHalves) const;
    /// Whether a touch lies in a plain node's box (in its parent's space).
    static bool isPlainNodeHit(engine::Node* node, engine::Touch* touch);
    /// Step 6 and 13 of the tap: the tap on a slot building; false when handling stops at once.
    bool tapSlotBuilding(int slot, engine::Touch* touch);
    void showArrowAt(float x, float y, float hideDelay);
    bool isMoveLocked() const;

    /// One notification the scene observes while it is on the stage.
    struct Observer {
        std::string_view name;
        void (*handler)(MainCityScene* scene, engine::Ref* object);
    };
    static const std::vector<Observer>& observers();

    // Members in the order the frame declares them.
    engine::Layer* m_buildingLayer = nullptr;
    engine::Layer* m_fixLayer = nullptr;
    engine::SpriteBatchNode* m_batchNode = nullptr;
    SafeObject<JXSightDock> m_sightDock;
    SafeObject<engine::Layer> m_touchLayer;
    int m_lastBuildId = -1;
    int m_touchBuildId = -1;
    int m_touchAnimalIndex = -1;
    /// The slot buildings by building key; the nodes live under their slot anchors.
    std::map<int, MainCityBuild*> m_buildMap;
    /// The objects on closed big tiles by big-tile id; they live under their tile nodes.
    std::map<int, MainCityOthBuild*> m_speBuildMap;
    std::map<int, engine::Node*> m_bigTileNodes;
    /// The slot anchors, each retained once more by the binding until the exit.
    std::map<int, engine::Node*> m_slotNodes;
    SafeObject<engine::Node> m_flagNode;
    SafeObject<engine::Node> m_flagNode1;
    SafeObject<MainCityOthBuild> m_flagBuild;
    SafeObject<MainCityOthBuild> m_flagBuild1;
    SafeObject<engine::Node> m_hdNode;
    SafeObject<MainCityOthBuild> m_hdBuild;
    SafeObject<engine::Node> m_goldMineNode;
    SafeObject<MainCityOthBuild> m_goldMineBuild;
    SafeObject<engine::Node> m_goldBoxNode;
    SafeObject<MainCityOthBuild> m_goldBoxBuild;
    SafeObject<engine::Node> m_chrTreeNode;
    SafeObject<MainCityOthBuild> m_chrTreeBuild;
    SafeObject<engine::Node> m_shipNode;
    SafeObject<MainCityOthBuild> m_shipBuild;
    SafeObject<engine::Node> m_merchanteNode;
    SafeObject<MainCityOthBuild> m_merchanteBuild;
    SafeObject<engine::Node> m_lotteryNode;
    SafeObject<MainCityOthBuild> m_lotteryBuild;
    SafeObject<engine::Node> m_cargoNode;
    SafeObject<MainCityOthBuild> m_cargoBuild;
    SafeObject<engine::Node> m_torchNode;
    SafeObject<engine::SpriteBatchNode> m_torchBatch;
    SafeObject<engine::Node> m_torchNode1;
    SafeObject<engine::Node> m_torchNode2;
    SafeObject<engine::Node> m_torchNode3;
    SafeObject<engine::Node> m_torchNode4;
    SafeObject<engine::Node> m_torchNode5;
    SafeObject<engine::Node> m_torchNode6;
    SafeObject<engine::Node> m_torchNode7;
    SafeObject<engine::Node> m_torchNode8;
    SafeObject<engine::Node> m_willOpenNode;
    SafeObject<MainCityOthBuild> m_willOpenBuild;
    SafeObject<engine::Node> m_wallNode;
    SafeObject<MainCityWallBuild> m_wallBuild;
    SafeObject<MainCityOthBuild> m_desBuild;
    SafeObject<engine::Node> m_bg1;
    SafeObject<engine::Node> m_bg2;
    SafeObject<engine::Node> m_bg3;
    SafeObject<engine::Node> m_bg4;
    SafeObject<engine::Node> m_bg5;
    SafeObject<engine::Node> m_bg6;
    SafeObject<engine::Node> m_mcNode1;
    SafeObject<engine::Node> m_mcNode2;
    SafeObject<engine::Node> m_mcNode3;
    SafeObject<engine::Node> m_mcNode4;
    SafeObject<engine::Node> m_mcNode5;
    SafeObject<engine::Node> m_desNode1;
    SafeObject<engine::Node> m_desNode2;
    SafeObject<engine::Node> m_desNode3;
    SafeObject<engine::Layer> m_waterLayer;
    SafeObject<engine::Layer> m_cloudLayer;
    SafeObject<engine::Layer> m_groundLayer;
    SafeObject<engine::Layer> m_buildNameLayer;
    SafeObject<engine::Layer> m_buildStateLayer;
    SafeObject<engine::Layer> m_lowLayer;
    SafeObject<engine::Layer> m_underLayer;
    SafeObject<engine::Layer> m_btnsLayer;
    SafeObject<engine::Layer> m_topLayer;
    SafeObject<engine::Layer> m_coverLayer;
    SafeObject<engine::Node> m_collectAllNode;
    SafeObject<RVLabel> t_collectAllNodeName;
    SafeObject<RVLabel> m_vipTimeLabel;
    SafeObject<engine::Sprite> m_vipTimeBG;
    SafeObject<engine::Sprite> m_vipTimeBG01;
    SafeObject<engine::Node> m_vipTimeNode;
    SafeObject<TextBatchNode> m_textBatch;
    SafeObject<engine::ParticleSystem> m_snowParticle;
    SafeObject<engine::Node> m_sunNode;
    SafeObject<engine::Sprite> m_arrowSprite;
    /// The wall's two batches of its own sheet, made by `createWall`: one behind the back rows, one in front of the
    /// town.
    std::array<SafeObject<engine::SpriteBatchNode>, 2> m_extraSpriteBatch;
    SafeObject<engine::SpriteBatchNode> m_tileBatch;
    SafeObject<engine::SpriteBatchNode> m_buildBatch;
    SafeObject<engine::SpriteBatchNode> m_buildBatch1;
    SafeObject<engine::SpriteBatchNode> m_buildBatch2;
    SafeObject<engine::SpriteBatchNode> m_troopBatch;
    SafeObject<engine::SpriteBatchNode> m_extraBatch;
    SafeObject<engine::SpriteBatchNode> m_extraBatch1;
    /// The batch of each slot's building sprites, by slot; every listed slot has one of its own.
    std::map<int, SafeObject<engine::SpriteBatchNode>> m_batchByTexture;
    SafeObject<engine::SpriteBatchNode> m_animalBatch;
    SafeObject<engine::Layer> m_animalLayer;
    SafeObject<engine::Array> m_personList;
    SafeObject<engine::Array> m_river1;
    SafeObject<engine::Array> m_river2;
    SafeObject<engine::Array> m_river3;
    SafeObject<engine::Array> m_river4;
    SafeObject<engine::Array> m_river5;
    SafeObject<engine::Array> m_river6;
    SafeObject<engine::Array> m_river7;
    SafeObject<engine::Array> m_wave1;
    SafeObject<engine::Array> m_wave2;
    SafeObject<engine::Array> m_wave3;
    std::vector<engine::Vec2> m_mcPath;
    std::vector<engine::Vec2> m_mcPath1;
    std::vector<engine::Vec2> m_arrowPoints;
    std::vector<engine::Vec2> m_mcPath2;
    SafeObject<engine::Array> m_troopList;
    std::vector<SafeObject<engine::ParticleBatchNode>> m_waterBatches;
    std::vector<SafeObject<engine::ParticleBatchNode>> m_cloudBatches;
    std::vector<SafeObject<engine::ParticleBatchNode>> m_rainBatches;
    std::vector<SafeObject<engine::ParticleSystem>> m_waveParticles;
    SafeObject<engine::Array> m_animalNode;
    SafeObject<engine::Node> m_FountainTouchNode;
    SafeObject<engine::Node> m_fountainNode;
    SafeObject<MainCityBuildBtnsWindow> m_buildBtnsWin;
    SafeObject<MainCityOthBuildBtnsWindow> m_speBtnsWin;
    engine::Node* m_feedbackNode = nullptr;
    SafeObject<engine::Sprite> m_feedbackSprite;
    SafeObject<engine::Node> m_noticeCell;
    SafeObject<engine::Node> m_rainNode;
    SafeObject<engine::Node> m_tileGlowNode;
    SafeObject<engine::Sprite> m_htpSprite;
    SafeObject<engine::Sprite> m_htpSprite1;
    int m_htpState = 0;
    SafeObject<engine::Dictionary> m_waveInfo;
    SafeObject<engine::Node> m_failEffectNode;
    SafeObject<engine::Node> m_htpNode;
    SafeObject<engine::Array> m_cloudList;
    SafeObject<engine::Node> m_nightLightNode;
    /// `m_fsNode` and the unit anchors "fs_r_1" ... "fs_box_5", by their layout names.
    std::map<std::string, SafeObject<engine::Node>, std::less<>> m_unitAnchors;
    SafeObject<engine::Node> m_troopRewardNode;
    SafeObject<engine::Node> m_troopRewardUnit;
    int m_attentionState = 0;
    /// The building the attention camera moves to, for the second step of its move.
    int m_attentionBuildKey = 0;
    bool m_singleTouchJudged = false;
    bool m_buildingsReady = false;
    int m_rainStyle = 0;
    int m_moveTargetX = 0;
    int m_moveTargetY = 0;
    std::array<int, 2> m_moveLayerPos{};
    bool m_touchEnabled = true;
    float m_savedZoom = 1.0F;
    engine::Vec2 m_savedPos{};
    /// Troop particle flight: where it starts, the waves left and the particle kind.
    struct FlyTroopState {
        float x = 0;
        float y = 0;
        int waves = 0;
        int kind = 0;
    };
    FlyTroopState m_flyTroopState;
    bool m_posSaved = false;
    int m_tmpBuildSlot = 0;
    int m_unlockTileId = 0;
    void handOnFocus();
    /// The ids of the buildings refused the focus: the focus line names types, and two of one type may wait.
    std::vector<int> m_focusWaitingBuilds;
    bool m_guideMoving = false;
    int m_noticeTouched = 0;
    int m_arrowClickState = 0;
    bool m_arrowShown = false;
    bool m_leaving = false;
    bool m_sunShown = false;
    bool m_raining = false;
    int m_weatherCount = 0;
    int m_adviceCount = 0;
    int m_htpCount = 0;
    int m_secondCount = 0;
    /// Buildings (by id) whose ring opens after a camera move, with the button to flash.
    std::map<int, int> m_buildOpenMap;
    /// Retains nothing: the anchors and units belong to the node tree.
    std::map<std::string, engine::Node*, std::less<>> m_npcNodes;
    SafeObject<engine::Array> m_npcList;
    bool m_buildingDataLoaded = false;

    // City life
public:
    // --- guide hooks and the harvest arrow tour ------------------------------------------------------------------
    void guideFinish(engine::Ref* object);
    void retGuideFinish(float dt);
    void clearGuideStatus(float dt);
    void startDoGuide(float dt);
    /// The tutorial's target in the city: "troopReceive" is the troop reward while it shows; nothing else is.
    engine::Node* getGuideNode(const std::string& key);
    void makeCanPlayArrowPoint();
    void playArrowClickFinish();
    void playArrowClickHandle();
    void stopArrowClickHandle(float dt);
    const std::vector<engine::Vec2>& getArrowPoints() const { return m_arrowPoints; }
    bool isGuideMoving() const { return m_guideMoving; }

    // --- NPC dialogs ---------------------------------------------------------------------------------------------
    void npcDialogEvent(engine::Ref* object);
    void removeAllNpcEvent();
    void removeNPCByID(int eventId);
    /// A tap on a dialog's figure or bubble: its progress, and its removal when done; false when none is hit.
    bool tapNpcDialog(engine::Touch* touch);
    engine::Array* getNpcList() const { return m_npcList; }
    /// The city's figures by their anchor names.
    engine::Node* getNpcNode(std::string_view name) const;

    // --- troop reward --------------------------------------------------------------------------------------------
    void showTroopReward();
    void playAndReceiveTroopReward();
    engine::Node* getTroopRewardNode() const { return m_troopRewardNode; }
    engine::Node* getTroopRewardUnit() const { return m_troopRewardUnit; }

    // --- citizens, soldiers and the advisor ----------------------------------------------------------------------
    void initCitizen();
    void onShowTalkWindow(engine::Ref* object);
    void updateTalkTime();
    int getAdviceCount() const { return m_adviceCount; }
    void setAdviceCount(int seconds) { m_adviceCount = seconds; }

    // --- troop squares -------------------------------------------------------------------------------------------
    void refreshTroops(engine::Ref* object);
    void addTroopsToMap(int soldierClass, int count, int x, int y);
    /// The figures of a square of that many soldiers: the cube root of half the count, rounded up, at most nine.
    static int troopFigureCount(int count);
    void doPlayMoveTroops(int unused);
    void doPlayBattleHandle();
    void doFlyTroopFinish(engine::Ref* object);
    void doFlyTroopFinishToUI(engine::Ref* object);
    engine::Array* getTroopList() const { return m_troopList; }

    // --- animals -------------------------------------------------------------------------------------------------
    void initAnimalsInfo();
    void doAddAnimalHandle(int index, int kind);
    void delAnimalInfo();

    // --- weather and the fire ------------------------------------------------------------------------------------
    void showRainAni();
    void addRainParticleToBatch(engine::ParticleSystem* particle);
    void clearDropHandle(float dt);
    void showSunHandle();
    void setSunAngleByTime(float dt);
    /// The flares' rotation when the sun point shows at that window point.
    static float sunAngleFor(const engine::Vec2& sunOnWindow, const engine::Size& window);
    void playDefenseFailAni();
    void clearAllNightLightHandle();
    void playNightLightHandle();
    void changeNightOrDay(bool night, bool animate);
    void judgeDayTime(bool animate);
    bool isRaining() const { return m_raining; }
    engine::Node* getRainNode() const { return m_rainNode; }
    engine::Node* getFailEffectNode() const { return m_failEffectNode; }
    size_t getRainBatchCount() const { return m_rainBatches.size(); }

    // --- harvest and power fly-outs ------------------------------------------------------------------------------
    struct FlyOutLook {
        std::string_view sound;
        engine::Vec2 target;
        std::string_view prefix;
    };
    /// Sound, target in the HUD's fly node and picture of a fly-out kind; kinds outside 0 to 3 fly food to (0, 0).
    static const FlyOutLook& flyOutLookOf(int kind);
    /// The fly-out kind of a building type and a named kind; -1 for none.
    static int flyOutKindOf(int type, int kind);
    /// Icons for a harvested amount: a tenth of a percent, from 2 to 10.
    static int flyOutIconCount(int amount);
    void doFlyOutPut(int key, int amount, int kind);
    void doFlyOutPutPos(int x, int y, int kind, int amount, engine::Node* parent);
    void doFlyBalls(int key, int mode, bool flag);
    void doFlyJianBalls(int key, int mode, bool flag);
    void addPowerAct(engine::Ref* object);
    void DoFlyTroopParticle(int x, int y, int kind);
    void playFlyArmsParticle(float dt);
    void flyPowerAni(float dt);
    void doFlyCargoOutPut(engine::Ref* object);
    void doShowHarvestAni(engine::Ref* object);
    void scheduleHarvestAni(float dt);
    int getFlyTroopKind() const { return m_flyTroopState.kind; }

    // --- dormant effects -----------------------------------------------------------------------------------------
    void doMakeWaterHandle(int mode);
    void addParticleToBatch(engine::ParticleSystem* particle);
    void addCloudParticleToBatch(engine::ParticleSystem* particle, bool keep);
    void flyWaveParticle(float dt);
    void playFountainAni();
    void removeFountainAni(engine::Ref* tagObject);
    void flyWatchGlow();
    void doShowAttention();
    void doShowAttention1();
    void initMc2Handle();
    void doShowHTPAnim(float dt);
    void doShowHTPAgainAnim(float dt);
    void doShowHTPAgainLaterAnim(float dt);
    void doShowFeedbackAnim(float dt);
    void doShowFeedbackAgainAnim(float dt);
    void doShowFeedbackAgainLaterAnim(float dt);
    void doFlyOutPutAni(int key, engine::Node* node, int index);
    void makeFlyAniMc(int kind, engine::Node* node);
    void flyOutPutFinish(engine::Node* node);
    void flyBallFinish(engine::Node* node);

private:
    engine::Vec2 sparkStartOf(int key, int slot) const;
    void launchSparks(const engine::Vec2& from, const engine::Vec2& to, bool power, bool lastWave);
    void placeAnimal(int index, int kind, int order);
    void placeAnimals(const std::vector<int>& indices, int kind);
    int attentionBuildingKey() const;
    void addClipWalkers(engine::Node* node, int count, const std::vector<engine::Vec2>& route, float legSeconds);

    /// The batches of the fire of a lost defence, one per blend function.
    std::vector<SafeObject<engine::ParticleBatchNode>> m_fireBatches;
};
