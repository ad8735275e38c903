// The scene switcher: which scene shows on the root scene's level 0, and the current layer of every level.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

namespace engine {
class Layer;
}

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

class SceneNewManager {
public:
    /// No scene has been shown yet.
    static constexpr int kNoScene = -1;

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

private:
    SceneNewManager() = default;

    SafeObject<engine::Node> m_root;
    int m_currentSceneId = kNoScene;
};
