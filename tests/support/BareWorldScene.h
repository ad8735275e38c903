// A world scene without its map, for tests that need the scene's layers and registry but not its tiles.
#pragma once

#include "scene/world/GlobalPlatScene.h"

namespace journey {

/// A world scene without its map: only the layers a case puts into it.
inline GlobalPlatScene* bareScene()
{
    auto* scene = new GlobalPlatScene();
    scene->engine::Layer::init();
    scene->autorelease();
    return scene;
}

} // namespace journey
