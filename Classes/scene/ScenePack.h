// The one scene of the game: eleven level nodes that every screen is placed on, and the device's back key.
#pragma once

#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Scene.h"

class ScenePack : public engine::Creatable<ScenePack, engine::Scene>, public engine::KeypadDelegate {
public:
    /// Builds the level nodes and registers itself as the scene switcher's root container.
    bool init();
    void onEnter() override;
    void onExit() override;
    /// What the back key does depends on the scene shown and the window on top.
    void keyBackClicked() override;

private:
    void backWithoutWindow(int sceneId);
};
