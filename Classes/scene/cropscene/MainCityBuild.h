// The building node of one city slot, its state overlay and its construction reveal. The node draws nearly nothing
// itself: its sprites go into the slot's sprite batch, its level into the scene's shared text batch, its overlay,
// tips and effects into the scene's shared layers, and it takes every piece out again in `deleteBuildHandle`. The
// class is split over several files by concern: MainCityBuild.cpp (creation, placement, lock, timer hook and
// tear-down), MainCityBuildTouch.cpp (taps, clicks, colours and move marks), MainCityBuildEffects.cpp (state display,
// tips and particles), MainCityBuildUpgrade.cpp (arrow, scaffold, finish show and reveal), MainCityBuildDormant.cpp
// (operations nothing starts) and MainCityBuildState.cpp (the overlay).
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"
#include "model/BuildDataInfoFun.h"

#include "engine/base/Geometry.h"
#include "engine/input/TouchDelegate.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Array;
class ControlButton;
class Layer;
class ParticleBatchNode;
class ParticleSystem;
class Scale9Sprite;
class Sprite;
class SpriteBatchNode;
class SpriteFrame;
enum class ControlEvent : uint32_t;
} // namespace engine

class MainCityBuildLayout;
class MainCityBuildState;
class MainCityBuildUp;
class RVLabel;
class TextBatch;
class TextBatchNode;

/// Building types that the node, its overlay and its finish show tell apart.
namespace city_build {
inline constexpr int kMain = 400000;
inline constexpr int kAlliance = 402000;
inline constexpr int kCollege = 403000;
inline constexpr int kDepot = 404000;
inline constexpr int kBarn = 407000;
inline constexpr int kHospital = 411000;
inline constexpr int kMint = 412000;
inline constexpr int kLumberYard = 413000;
inline constexpr int kIronMine = 414000;
inline constexpr int kFarm = 415000;
inline constexpr int kWatchtower = 417000;
inline constexpr int kTurret = 418000;
inline constexpr int kWall = 419000;
inline constexpr int kFirstCamp = 423000;
inline constexpr int kSecondCamp = 424000;
inline constexpr int kThirdCamp = 425000;
inline constexpr int kLastCamp = 426000;
inline constexpr int kParade = 427000;
inline constexpr int kPrayer = 428000;
inline constexpr int kWorkshop = 429000;
inline constexpr int kLevy = 430000;
inline constexpr int kChallenge = 431000;
/// A building id is type x kKeyFactor + slot; ids up to it are slot numbers.
inline constexpr int kKeyFactor = 1000;
inline constexpr int kMainId = 400000000;
inline constexpr int kWallId = 419000001;
/// Slots from here on are outer tiles.
inline constexpr int kFirstOuterSlot = 100;
/// What the queue searches answer when they find nothing.
inline constexpr int kNoQueue = 32767;
/// Appearance stages run from 1 to this.
inline constexpr int kMaxStage = 5;

/// The type of a building id (its thousands).
constexpr int typeOf(int buildId)
{
    return buildId / kKeyFactor;
}
/// Whether the type is one of the four resource buildings.
constexpr bool isResourceType(int type)
{
    return type == kMint || type == kLumberYard || type == kIronMine || type == kFarm;
}
/// Whether the type is one of the four training camps.
constexpr bool isCampType(int type)
{
    return type >= kFirstCamp && type <= kLastCamp;
}
/// The types whose slot has a batch node of its own, placed at the slot, so their sprites keep their own places.
constexpr bool hasOwnSlotBatch(int type)
{
    return isCampType(type) || type == kDepot || type == kBarn || type == kParade || type == kCollege;
}

/// The appearance stage of a level: 1 + the index of the first listed level at or above it, 5 when none is, at most
/// 5, and 1 for an empty list.
int appearanceStage(const std::vector<std::string>& appearance, int level);
/// The ground picture of an empty slot.
std::string_view groundPictureOfSlot(int slot);
} // namespace city_build

/// The node on one building slot of the city.
class MainCityBuild : public RvAnimNode, public engine::TouchDelegate {
public:
    /// Tag of the preview building under the node.
    static constexpr int kPreviewTag = 9;
    static constexpr float kClickDelay = 0.1F;
    static constexpr float kRearmDelay = 0.2F;
    /// The click that opens what a building offers without collecting or pressing its overlay.
    static constexpr float kOpenOnlyDelay = -100.0F;

    MainCityBuild();
    ~MainCityBuild() override;
    MainCityBuild(const MainCityBuild&) = delete;
    MainCityBuild& operator=(const MainCityBuild&) = delete;

    /// A node for a slot number (an empty slot) or a building id.
    static MainCityBuild* create(int id, TextBatchNode* textBatch);
    /// A preview building of a type, its sprites in the given batches from z base x 1000 + 10 on.
    static MainCityBuild* createTmpBuild(int type, int x, int y, engine::SpriteBatchNode* batch, int zBase,
                                         engine::SpriteBatchNode* secondBatch);
    /// Builds the node; called again on a placed empty-slot node that receives a building.
    bool initMainCityBuild(int id, TextBatchNode* textBatch);
    bool doInitTestBuild(int type, int x, int y, engine::SpriteBatchNode* batch, int zBase,
                         engine::SpriteBatchNode* secondBatch);

    void onEnter() override;
    void onExit() override;

    // --- placement ---------------------------------------------------------------------------------------------
    void setBuildTileBatch(int x, int y, engine::SpriteBatchNode* batch, int zBase);
    void setBuildNamePos(int x, int y, engine::Layer* effectLayer, engine::Layer* overlayLayer,
                         engine::SpriteBatchNode* lockBatch, engine::SpriteBatchNode* batch, int zBase,
                         engine::SpriteBatchNode* secondBatch);
    void doShowTestBuild(int type);
    void doHideTestBuild();
    void doOpenLockHandle();
    void showOpenLock();
    void changeBuildBg();
    void setBuildTime(int remainingSeconds, bool force);
    void deleteBuildHandle();

    // --- taps, clicks, colours and move marks ------------------------------------------------------------------
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void doClickBuild(float delay);
    void doClickBuild(float delay, const std::string& guideKey);
    void doCanClickHandle(float elapsed);
    void setClickType() { m_clickedByScene = 1; }
    void updateStatusCancelBtnShow(bool show);
    engine::Vec2 IsMoveNeed(float x, float y, float zoom) const;
    engine::Vec2 IsMoveNeed1(float x, float y, float zoom) const;
    void setBuildWhite();
    void setBuildGary();
    void playShadowAni();
    void playStopShadowAni();
    int getCurBuildPos() const;
    engine::ControlButton* getGuideNode(const std::string& key);
    void moveBuildHandle(engine::Ref* object);
    void cancelLastMoveBuildHandle(engine::Ref* object);
    void cancelMoveBuildHandle(engine::Ref* object);
    void playBuildShadowEvent(engine::Ref* object);
    void stopBuildShadowEvent(engine::Ref* object);

    // --- state display, tips and particles ---------------------------------------------------------------------
    void judgeShowState();
    void judgeIncreasedStatus();
    void addMainCityBuildState();
    void removeMainCityBuildState();
    bool judgeCanRecState() const;
    void addBuildTips();
    void removeBuildTips();
    void showParticleByType(int kind);
    void showParticle();
    void hideParticle();
    void playParticleAni();
    void addParticleToBatch(engine::ParticleSystem* particle);
    void addSpecialParticleToBatch(engine::ParticleSystem* particle);
    void doHideSpeParticle();
    void doFlyOutPutHandle(float elapsed);
    void showFlyOutHandle(float elapsed);
    void removeBuildStateEvent(engine::Ref* object);
    void showBuildStateEvent(engine::Ref* object);
    void produceArmsQuick(engine::Ref* object);
    void buildFuncEffectHandle(engine::Ref* object);
    void doShowHarvestAniHandle(engine::Ref* object);
    void doUnLockTileHandle(engine::Ref* object);
    void changePaoTaState(engine::Ref* object);
    void playFortSkillHandle(engine::Ref* object);
    void playFortSkillOnce(float elapsed) { playFortSkillHandle(nullptr); }

    // --- upgrade arrow, scaffold, finish show and reveal -------------------------------------------------------
    void showBuildUping();
    void hideBuildUping();
    void removeBuildUpAni();
    void updateUpIcon(float elapsed);
    void playUpIcon();
    void stopUpIcon();
    void doPlayUpFinish(bool fast, bool noParticles);
    void addUpgradeExp();
    void doStopUpAni(float elapsed);
    void doPlayBuildUp();
    void onPlayBuildUpFinish();

    // --- dormant: offered, and started by nothing ---------------------------------------------------------------
    void startFlyOutPutAni();
    void doFlyOutPutWithIconHandle(float elapsed);
    void checkOutPutAct();
    void drawPersonSpr(int zBase, int number);
    void playForgeFire(float elapsed);
    void addForgeFireParToBatch(engine::ParticleSystem* particle);
    void doHideForgeFirePar();
    void playSpeEffectHandle(bool show);
    void showSpeEffectHandle(float elapsed);
    void drawResultSpr(int zBase, int number);
    void doPlayBall(float elapsed);
    bool onRetTouch(engine::Touch* touch, engine::TouchEvent* event);
    bool touchIsInBtns(engine::Touch* touch, engine::TouchEvent* event) const { return false; }
    void resetDirc(float elapsed);

    // --- read by the scene, the ring and the tests -------------------------------------------------------------
    int getBuildId() const { return m_buildId; }
    int getBuildType() const { return m_buildId / city_build::kKeyFactor; }
    bool isEmptySlot() const { return m_buildId < city_build::kKeyFactor; }
    /// The record of the node's id; an unknown id reads a blank record of the node's own.
    BuildDataInfoFun* getBuildInfo() const { return m_buildInfo; }
    /// What `checkOutPutAct` last worked out: the production per hour with its boosts.
    int getOutputPerHour() const { return m_outputPerHour; }
    int getTouchPriority() const { return m_touchPriority; }
    void setTouchPriority(int priority) { m_touchPriority = priority; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    int getPosX() const { return m_posX; }
    int getPosY() const { return m_posY; }
    int getZBase() const { return m_zBase; }
    bool isUpgradeShown() const { return m_upgradeShown; }
    bool isStateShown() const { return m_stateShown; }
    bool canOpenLock() const { return m_canOpenLock; }
    bool canClick() const { return m_canClick; }
    engine::Sprite* getSpr() const { return m_spr; }
    engine::Sprite* getArrSpr() const { return m_arrSpr; }
    engine::Sprite* getGroundSprite() const { return m_groundSprite; }
    engine::Sprite* getGreenBase() const { return m_greenBase; }
    engine::Sprite* getLockSprite() const { return m_lockSprite; }
    engine::Node* getTouchNode() const { return m_touchNode; }
    engine::Node* getNameNode() const { return m_nameNode; }
    engine::Node* getEffectNode() const { return m_effectNode; }
    engine::Node* getTipsNode() const { return m_tipsNode; }
    TextBatch* getLevelLabel() const { return m_lvLabel; }
    MainCityBuildState* getBuildState() const { return m_buildState; }
    MainCityBuildLayout* getScaffold() const { return m_scaffold; }
    MainCityBuildUp* getBuildUp() const { return m_buildUp; }
    const std::vector<SafeObject<engine::Sprite>>& getBatchSprites() const { return m_batchSprites; }
    const std::vector<SafeObject<engine::Sprite>>& getLightSprites() const { return m_lightSprites; }
    const std::vector<SafeObject<engine::ParticleBatchNode>>& getParticleBatches() const { return m_particleBatches; }
    const std::vector<SafeObject<engine::ParticleBatchNode>>& getBoostBatches() const { return m_boostBatches; }
    const std::string& getCurSequence() const { return m_curSequence; }
    /// The layout's name for this record and city style.
    std::string layoutName() const;

    /// Binds the layout's members, and gives the particle nodes of the challenge building and the workshop their
    /// particles.
    bool onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node) override;

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    bool initEmptySlot(int slot);
    bool initBuilding(int id);
    /// Makes `m_greenBase`, at its place for the slot.
    void makeGreenBase(int slot);
    /// Moves the layout's sprites into the batches from the running number on; answers the next number.
    int liftLayoutSprites(int offsetX, int offsetY, int zBase, int number, bool excludeByType);
    /// Runs a timeline of the node's own layout when it has one.
    void runSequence(std::string_view name);
    /// Adds a particle to the list's newest batch of its blend function, else to a new batch under the parent.
    static void addToBatchList(std::vector<SafeObject<engine::ParticleBatchNode>>& list, engine::Node* parent,
                               engine::ParticleSystem* particle);
    static void clearBatchList(std::vector<SafeObject<engine::ParticleBatchNode>>& list);
    void rearm();
    void cameraNudge(bool emptySlot);
    void tintPicture(const engine::Color3B& color);
    void showBaseMark(const engine::Color3B& color);
    void attachLayoutParticles(std::string_view name, engine::Node* node);
    bool isWallNode() const { return m_buildId == city_build::kWallId; }

    int m_touchPriority = 0;
    bool m_upgradeShown = false;
    int m_width = 0;
    int m_height = 0;
    int m_buildId = 0;
    int m_harvestSeconds = 0;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Sprite> m_groundSprite;
    SafeObject<engine::Sprite> m_greenBase;
    SafeObject<engine::Sprite> m_spr;
    BuildDataInfoFun* m_buildInfo = nullptr;
    /// The record of an id the building controller does not know, so that looking one up inserts nothing.
    BuildDataInfoFun m_blankInfo;
    int m_posX = 0;
    int m_posY = 0;
    int m_arrowBaseY = 0;
    bool m_canOpenLock = false;
    bool m_canClick = true;
    bool m_stateShown = false;
    int m_zBase = 0;
    int m_clickedByScene = 0;
    int m_guidePollCount = 0;
    std::string m_curSequence;
    TextBatchNode* m_textBatchNode = nullptr;
    engine::Layer* m_effectLayer = nullptr;
    engine::Layer* m_overlayLayer = nullptr;
    engine::SpriteBatchNode* m_spriteBatch = nullptr;
    engine::SpriteBatchNode* m_lockBatch = nullptr;
    engine::SpriteBatchNode* m_lightBatch = nullptr;
    SafeObject<engine::Node> m_lvNode;
    SafeObject<engine::Node> m_arrNode;
    SafeObject<engine::Sprite> m_lvBG;
    SafeObject<engine::Node> m_layoutNode;
    SafeObject<engine::Sprite> m_lockSprite;
    SafeObject<engine::Node> m_nameNode;
    SafeObject<engine::Node> m_effectNode;
    SafeObject<engine::Node> m_tipsNode;
    std::vector<SafeObject<engine::Sprite>> m_batchSprites;
    std::vector<SafeObject<engine::Sprite>> m_lightSprites;
    SafeObject<TextBatch> m_lvLabel;
    SafeObject<engine::Sprite> m_arrSpr;
    SafeObject<MainCityBuildState> m_buildState;
    SafeObject<MainCityBuildLayout> m_scaffold;
    MainCityBuildUp* m_buildUp = nullptr;
    std::vector<SafeObject<engine::ParticleBatchNode>> m_particleBatches;
    bool m_boostShown = false;
    std::vector<SafeObject<engine::ParticleBatchNode>> m_boostBatches;

    // Dormant operations' members; empty while nothing starts them.
    int m_outputPerHour = 0;
    /// The walking citizens, `MainCityPerson` nodes.
    std::vector<SafeObject<engine::Node>> m_citizenList;
    std::vector<engine::Vec2> m_citizenPath;
    SafeObject<engine::Sprite> m_specialSprite;
    std::vector<SafeObject<engine::Sprite>> m_specialSprites;
    std::vector<SafeObject<engine::ParticleBatchNode>> m_forgeFireBatches;
};

/// The overlay above a building while something runs or waits there: a count-down with two bars, and at most one of
/// the free-finish, collect-result, alliance-help and collect-resources buttons.
class MainCityBuildState : public RvAnimNode, public engine::TouchDelegate {
public:
    static constexpr float kTickInterval = 1.0F;
    static constexpr float kBarWidth = 230.0F;
    static constexpr float kBarMinWidth = 15.0F;
    static constexpr int kButtonPriority = 4;
    static constexpr int kTouchPriority = 1;

    /// Wiggle kinds of `playCanRecAni`.
    enum Wiggle { kWiggleNone = 1, kWiggleResult = 2, kWiggleHelp = 3, kWiggleResources = 4 };

    MainCityBuildState();
    ~MainCityBuildState() override;
    MainCityBuildState(const MainCityBuildState&) = delete;
    MainCityBuildState& operator=(const MainCityBuildState&) = delete;

    /// Null for an idle building that shows nothing (no queue, not a resource building, not the alliance building).
    static MainCityBuildState* create(int buildId, const engine::Size& size, const engine::Vec2& point);
    bool init(int buildId, const engine::Size& size, const engine::Vec2& point);

    void onEnter() override;
    void onExit() override;

    void tick(float elapsed);
    void playCanRecAni(int kind);
    void checkTimeEvent(engine::Ref* object);
    void slideCollecting(engine::Ref* object);

    void onClickFreeBtn(engine::Ref* sender, engine::ControlEvent event);
    void onClickRecBtn(engine::Ref* sender, engine::ControlEvent event);
    void onClickHelpBtn(engine::Ref* sender, engine::ControlEvent event);
    void onClickGetBtn(engine::Ref* sender, engine::ControlEvent event);
    void onClickCancel(engine::Ref* sender, engine::ControlEvent event);
    void resetCancelBtn();
    void doFirstCancelQueue();
    void doLastCancelQueue();

    void doShowRecStateHandle();
    void autoBtnClickRec();
    bool isOkClick() const;
    void clickStateHandle();
    void updateCancelBtnShow(bool show);
    void doCheckUnionHelp();
    void doBtnHideHandle(int kind);
    engine::ControlButton* getGuideNode(const std::string& key) const;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;

    // --- read by the building node and the tests ---------------------------------------------------------------
    int getBuildId() const { return m_buildId; }
    int getQueueType() const { return m_queueType; }
    int getQueueId() const { return m_queueId; }
    int getLeftTime() const { return m_leftTime; }
    int getTotalTime() const { return m_totalTime; }
    bool isCollect() const { return m_isCollect; }
    bool isTouchFree() const { return m_touchFree; }
    const std::string& getBgSuffix() const { return m_bgSuffix; }
    RVLabel* getTimeLabel() const { return m_timeLabel; }
    engine::Scale9Sprite* getBar() const { return m_bar; }
    engine::Node* getUpNode() const { return m_upNode; }
    engine::Node* getFreeNode() const { return m_freeNode; }
    engine::Node* getHelpNode() const { return m_helpNode; }
    engine::Node* getRecNode() const { return m_recNode; }
    engine::Node* getGetNode() const { return m_getNode; }
    engine::ControlButton* getGetBtn() const { return m_getBtn; }
    engine::Node* getGetIconNode() const { return m_getIconNode; }
    engine::ControlButton* getCancelBtn() const { return m_cancelBtn; }
    /// The background suffix of the get button for a fill share.
    static std::string_view bgSuffixOfFill(double fill);

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    int buildType() const { return m_buildId / city_build::kKeyFactor; }
    int stateWord() const;
    void setBarWidths(float width);
    void showHelpPicture();
    void hideGroup(engine::Node* group);
    /// Whether the held queue still runs (exists and ends after now).
    bool queueRuns() const;

    SafeObject<engine::Node> m_upNode;
    BuildDataInfoFun* m_buildRecord = nullptr;
    int m_buildId = 0;
    bool m_fullOnce = true;
    bool m_isCollect = false;
    std::string m_bgSuffix;
    int m_queueType = 0;
    int m_queueId = city_build::kNoQueue;
    int m_totalTime = 1;
    int m_leftTime = 0;
    engine::Size m_buildSize;
    SafeObject<RVLabel> m_timeLabel;
    SafeObject<engine::Scale9Sprite> m_bar;
    SafeObject<engine::Node> m_msgNode;
    SafeObject<engine::Node> m_proNode;
    SafeObject<RVLabel> m_msgLabel;
    SafeObject<engine::Scale9Sprite> m_bar2;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Node> m_freeNode;
    SafeObject<engine::Node> m_freeTouchNode;
    SafeObject<engine::Node> m_freeTouchNode2;
    SafeObject<engine::ControlButton> m_freeBtn;
    SafeObject<RVLabel> m_freeLabel;
    SafeObject<engine::Node> m_helpNode;
    SafeObject<engine::ControlButton> m_helpBtn;
    SafeObject<engine::Node> m_helpIconNode;
    SafeObject<engine::Node> m_recNode;
    SafeObject<engine::ControlButton> m_recBtn;
    SafeObject<engine::Node> m_recIcon;
    SafeObject<engine::Node> m_getNode;
    SafeObject<engine::ControlButton> m_getBtn;
    SafeObject<engine::Node> m_getIconNode;
    SafeObject<engine::ControlButton> m_cancelBtn;
    bool m_touchFree = true;
};

/// The construction reveal: the layout "BuildingOpenSmoke" over the building's second picture, which calls back
/// when its animation completes.
class MainCityBuildUp : public RvAnimNode {
public:
    using Selector = void (MainCityBuild::*)();

    static MainCityBuildUp* create(engine::SpriteFrame* frame, MainCityBuild* target, Selector selector);
    bool init(engine::SpriteFrame* frame, MainCityBuild* target, Selector selector);
    /// Lets go of the timeline's completion call, which would otherwise keep a show cut short alive.
    void cleanup() override;

    void setBuildingPosition(const engine::Vec2& point);
    void setBuildingAnchorPoint(const engine::Vec2& point);
    void setBuildingScale(float scale);
    engine::Sprite* getSpr() const { return m_spr; }
    /// Binds "m_spr", and gives a node named "build_smoke" its particles.
    bool onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node) override;

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    void onAnimationCompleted();

    SafeObject<engine::SpriteFrame> m_buildFrame;
    MainCityBuild* m_finishTarget = nullptr;
    Selector m_finishSelector = nullptr;
    SafeObject<engine::Sprite> m_spr;
};
