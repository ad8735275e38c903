// The scene switcher: which scene shows on the root scene's level 0, the current layer of every level, and the
// switch by scene id behind the cloud transition.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/base/Geometry.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"

namespace engine {
class Layer;
} // namespace engine

/// The levels of the root scene, bottom to top; a level's tag is its number.
namespace scene_level {
inline constexpr int kScene = 0;
inline constexpr int kWorldOverlay = 1;
inline constexpr int kPage = 2;
inline constexpr int kHud = 3;
inline constexpr int kDialog = 4;
inline constexpr int kHint = 5;
inline constexpr int kTutorial = 6;
inline constexpr int kTilePanel = 7;
inline constexpr int kGuide = 8;
inline constexpr int kTouchRecorder = 9;
inline constexpr int kSpare = 10;
inline constexpr int kCount = 11;
} // namespace scene_level

/// The game's scenes by id.
namespace scene_id {
inline constexpr int kLoading = 0;
inline constexpr int kCity = 1;
inline constexpr int kBattle = 2;
inline constexpr int kHud = 6;
inline constexpr int kCityAgain = 10;
inline constexpr int kWorld = 11;
inline constexpr int kBattleView = 12;
inline constexpr int kSplash = 13;
} // namespace scene_id

class SceneNewManager {
public:
    /// No scene has been shown yet.
    static constexpr int kNoScene = 0;
    /// A layer's tag is its scene id plus these for its two flags.
    static constexpr int kKeepTagStep = 1000;
    static constexpr int kCleanupTagStep = 2000;

    static SceneNewManager* getInstance();

    /// The root container of the level nodes (the root scene registers itself); retained until replaced.
    void setSceneContNode(engine::Node* root) { m_root = root; }
    engine::Node* getSceneContNode() const { return m_root; }
    /// The root container's child tagged `level`, or null.
    engine::Node* getNodeByLevel(int level) const;
    /// The first child of the level node as a layer (null when it is not a layer); an empty level gets a new empty
    /// layer, which stays. Null when there is no root container or no such level.
    engine::Layer* getCurrentLayerByLevel(int level) const;

    int getCurrentSceneId() const { return m_currentSceneId; }
    void setCurrentSceneId(int sceneId) { m_currentSceneId = sceneId; }

    static void setLayerTag(engine::Node* layer, int sceneId, bool keep, bool cleanup);
    static int getSceneIdByTag(int tag);
    static bool shouldCleanUpSceneByTag(int tag) { return tag >= kCleanupTagStep; }
    static bool shouldSaveSceneByTag(int tag);
    /// Whether a scene is defined for the id.
    static bool isSceneId(int sceneId);

    bool isGotoSelfScene(int sceneId) const { return sceneId == m_currentSceneId; }
    /// Empties the level when its current layer belongs to that scene id.
    void clearLayerByLevelAndSceneId(int level, int sceneId);
    /// Puts the HUD on its level, or takes it away.
    void addGUI();
    void removeGUI();

    /// Removes the current scene, its windows and its sheets before a switch to `newSceneId`.
    void clearLastScene(int newSceneId);
    /// Builds and shows the scene of the id; false when none was built.
    bool doInitScene(int sceneId, bool keep, bool cleanup, bool fromPassage, int arg);
    /// The switch every screen asks for: `arg` is -1, a city index for the world map, or 1 for the direct battle.
    void gotoSceneById(int sceneId, bool keep, bool cleanup, int arg);
    /// The first scene, at launch; and the loading scene, at once and without the cloud.
    void gotoSplash(engine::Ref* sender);
    void gotoLoading(engine::Ref* sender);

    /// Hands a resource fly-out to the city when it shows.
    void onFlyOutPut(int type, int amount);
    void setPopupSmallWindow(const engine::Vec2& point, bool flag);
    void showPopupSmallWindow();

    /// The picture of the running scene that a move to another server leaves for the next loading scene.
    engine::RenderTexture* getScreenSnapshot() const { return m_screenSnapshot; }
    void setScreenSnapshot(engine::RenderTexture* snapshot) { m_screenSnapshot = snapshot; }

private:
    SceneNewManager() = default;

    int m_currentSceneId = kNoScene;
    SafeObject<engine::RenderTexture> m_screenSnapshot;
    SafeObject<engine::Node> m_root;
    bool m_smallWindowRequested = false;
    engine::Vec2 m_smallWindowPoint;
};
