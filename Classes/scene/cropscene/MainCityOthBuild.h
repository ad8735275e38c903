#pragma once
// The special objects of the city that stand on no building slot: the locked pieces of land, the army flags, the
// event hall, the mail post and the rarer ones (mine, tavern, Christmas tree, opening-soon site, merchant, cargo ship,
// lottery house, port), told apart by their id. The node loads the object's layout, moves its pictures into the
// city's shared sprite batch, puts its overlays and particles into the city's overlay layer and turns a tap into the
// object's action. The timed features of the event hall, port, mine, tavern and merchant are in
// MainCityOthBuildFeatures.cpp.

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/input/TouchDelegate.h"

#include <string>
#include <vector>

namespace engine {
class Array;
class ParticleBatchNode;
class ParticleSystem;
class Sprite;
class SpriteBatchNode;
enum class ControlEvent : uint32_t;
} // namespace engine

/// The ids of the special objects.
namespace special_build {
inline constexpr int kFirstPiece = 9992;
inline constexpr int kLastPiece = 9996;
inline constexpr int kFlag = 9990001;
inline constexpr int kEventHall = 9990002;
inline constexpr int kMine = 9990003;
inline constexpr int kMailPost = 9990004;
inline constexpr int kTavern = 9990005;
inline constexpr int kChristmasTree = 9990006;
inline constexpr int kOpeningSoon = 9990007;
inline constexpr int kMerchant = 9990008;
inline constexpr int kCargoShip = 9990009;
inline constexpr int kLottery = 9990010;
inline constexpr int kPort = 9990011;
inline constexpr int kFirstObject = kFlag;
inline constexpr int kLastObject = kPort;
} // namespace special_build

class MainCityOthBuild : public engine::Creatable<MainCityOthBuild, RvAnimNode>, public engine::TouchDelegate {
public:
    /// The area that takes the object's taps.
    engine::Node* getTouchNode() const { return m_touchNode; }
    /// A frame of the special objects' sheet (the city's tile sheet): their batch node is made on its texture.
    static constexpr const char* kBatchFrame = "spe_flag_army.png";
    static constexpr const char* kSheet = "Zpv_Imperial/Zpv_Imperial_29.plist";
    /// Overlay z-orders in the city's overlay layer.
    static constexpr int kTitleZ = 10000000;
    static constexpr int kTopZ = 100000000;

    ~MainCityOthBuild() override;

    /// `initSpeBuild`: builds the object of that id.
    bool init(int id);
    bool initSpeBuild(int id);
    void onEnter() override;
    void onExit() override;

    /// The layout of an object: the land pieces by the city's map variant and whether they can open.
    static std::string layoutNameFor(int id, int mapVariant, bool canOpen);

    /// Places the overlays, the pictures and the particles in the city; called once after parenting.
    void setBuildNamePos(int x, int y, engine::Node* layer, engine::Node* nameBatch, engine::SpriteBatchNode* batch,
                         int zOrder, engine::SpriteBatchNode* extraBatch);
    void drawResultSpr(int zOrder, int movedCount);
    void drawPersonSpr(int /*zOrder*/, int /*movedCount*/) {}
    void addParticleToBatch(engine::ParticleSystem* particle);
    /// Takes out everything the object placed outside itself; the node stays where the scene put it.
    void deleteBuildHandle();

    // Taps and colours.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void doClickBuild(float elapsed);
    void judgeCanClick(float elapsed);
    void setBuildWhite();
    void setBuildGary();
    void playShadowAni();
    void playStopShadowAni();
    void judgeShowState() {}

    // The unlock of a land piece.
    void doPlayUnlockHandle();
    void showParticleHandle();
    void showFadeOutAni();
    void hideParticleHandle();

    // The timed features.
    void addOthBuildState();
    void removeOthBuildState(engine::Ref* object = nullptr);
    void onClickRecBtnHandle(engine::Ref* sender, engine::ControlEvent event);
    void doLeftTimeCheck(float elapsed);
    void doMineCheck(float elapsed);
    void digMineSuccess(engine::Ref* object = nullptr);
    void onShowTextAni(float elapsed);
    void onShowTextAni2(float elapsed);
    void getDailyQuestBack(engine::Ref* object = nullptr);

    int getBuildId() const { return m_buildId; }
    bool isCanOpen() const { return m_canOpen; }
    bool canClick() const { return m_canClick; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    double getTickCount() const { return m_tickCount; }
    engine::Array* getBatchSprites() const { return m_batchSprites; }
    const std::vector<SafeObject<engine::ParticleBatchNode>>& getParticleBatches() const { return m_particleBatches; }
    engine::Node* getStateNode() const { return m_stateNode; }
    engine::Node* getTopNode() const { return m_topNode; }
    engine::Node* getTitleNode() const { return m_titleNode; }
    RVLabelTTF* getTitleLabel() const { return m_titleLabel; }
    engine::Node* getGoldNode() const { return m_goldNode; }
    engine::Sprite* getLockSprite() const { return m_lockSprite; }

    /// Set by the scene: 1000 minus the placeholder's z-order.
    int m_touchOrder = 0;
    int m_width = 0;
    int m_height = 0;

private:
    void bindLayout(LayoutBindings& bind) override;
    /// The decoration of the id, the last step of the creation.
    void addDecoration();
    void decorateEventHall();
    void decoratePort();
    void decorateMine();
    void decorateTavern();
    void decorateMerchant();
    void clickLandPiece();
    /// The "city_pos" level of a land piece; 0 when it has none.
    int pieceLevel() const;
    void stopTimers();
    engine::ParticleSystem* particleAt(const std::string& name, float dx, float dy) const;

    bool m_canOpen = false;
    int m_buildId = 0;
    int m_posX = 0;
    int m_posY = 0;
    bool m_canClick = true;
    double m_tickCount = 0;
    engine::Node* m_layer = nullptr;
    engine::SpriteBatchNode* m_spriteBatch = nullptr;
    engine::SpriteBatchNode* m_extraBatch = nullptr;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Node> m_signNode;
    SafeObject<engine::Sprite> m_spr;
    SafeObject<engine::Node> m_rootNode;
    SafeObject<engine::Node> m_originNode;
    SafeObject<engine::Node> m_stateNode;
    SafeObject<engine::Node> m_topNode;
    SafeObject<engine::Node> m_titleNode;
    SafeObject<engine::Array> m_batchSprites;
    SafeObject<engine::Array> m_extraSprites;
    SafeObject<engine::Array> m_persons;
    SafeObject<RVLabel> m_bubbleLabel;
    SafeObject<RVLabel> m_mineLabel;
    SafeObject<RVLabelTTF> m_titleLabel;
    SafeObject<engine::Sprite> m_lockSprite;
    SafeObject<engine::Node> m_goldNode;
    std::vector<SafeObject<engine::ParticleBatchNode>> m_particleBatches;
};
