#pragma once
// The city wall: a layout of back-wall and front-wall pieces whose look follows the wall building's level. Its pieces
// move into two of the city's sprite batch nodes, one behind the buildings and one in front, so that they sort with
// the rest of the city; the node keeps the touch areas and the fire of a city whose defence has fallen.

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Array;
class SpriteBatchNode;
} // namespace engine

class MainCityWallBuild : public engine::Creatable<MainCityWallBuild, RvAnimNode>, public engine::TouchDelegate {
public:
    ~MainCityWallBuild() override = default;
    /// The wall building's one key.
    static constexpr int kWallKey = 419000001;
    /// A frame of the wall's sheet: the city makes the wall's two batch nodes on its texture.
    static constexpr const char* kBatchFrame = "wall_1_segment.png";
    /// The sheet that holds every stage of the wall.
    static constexpr const char* kSheet = "Zpv_Imperial/Zpv_Imperial_31.plist";
    /// The wall has this many looks, one layout each.
    static constexpr int kStageCount = 5;
    static constexpr int kNormal = 0;
    static constexpr int kBurning = 1;

    bool init();
    /// Loads the layout of the wall's stage.
    bool initWallBuild();
    void onEnter() override;
    void onExit() override;

    /// Moves the pieces into the city's batches at the wall's place and adds the overlays to the layer.
    void setBuildNamePos(int x, int y, engine::Node* layer, engine::SpriteBatchNode* backBatch,
                         engine::SpriteBatchNode* frontBatch, int z);
    /// Takes out again what `setBuildNamePos` put into the city.
    void deleteBuildHandle();
    void drawResultSpr(int /*z*/, int /*count*/) {}
    void drawPersonSpr(int /*z*/, int /*count*/) {}

    // The colours that the wall's slot building passes on.
    void playShadowAni(engine::Ref* object = nullptr);
    void playStopShadowAni(engine::Ref* object = nullptr);
    void setBuildGary(engine::Ref* object = nullptr);
    void setBuildWhite(engine::Ref* object = nullptr);

    /// The one-second burning check.
    void onEnterFrame(float elapsed);

    /// The city's hit test of the wall; a tap on the burning wall opens the defence window.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// The stage (1 to 5) of a wall at that level with those appearance levels.
    static int stageFor(const std::vector<std::string>& appearance, int level);
    /// Defence burnt since the fire began, as of `now` (seconds).
    static int burntDefence(double now);
    /// The city's full defence.
    static int defenceMaximum();

    int getWallState() const { return m_wallState; }
    int getStage() const { return m_stage; }
    engine::Array* getBackWalls() const { return m_backWalls; }
    engine::Array* getFrontWalls() const { return m_frontWalls; }
    engine::Node* getFireTouchNode() const { return m_fTouchNode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    bool onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node) override;
    void doClickWall(float elapsed);
    void judgeCanClick(float elapsed);
    /// Every sprite of the back and front pieces.
    void forEachPiece(const std::function<void(engine::Node*)>& action) const;

    int m_wallX = 0;
    int m_wallY = 0;
    bool m_canClick = true;
    engine::Node* m_cityLayer = nullptr;
    engine::SpriteBatchNode* m_backBatch = nullptr;
    engine::SpriteBatchNode* m_frontBatch = nullptr;
    SafeObject<engine::Node> m_contentNode;
    SafeObject<engine::Node> m_overlayNode1;
    SafeObject<engine::Node> m_overlayNode2;
    SafeObject<engine::Node> m_fTouchNode;
    SafeObject<engine::Array> m_backWalls;
    SafeObject<engine::Array> m_frontWalls;
    SafeObject<engine::Array> m_touchNodes;
    int m_wallState = kNormal;
    int m_stage = 1;
};
