// A world scene without its map, for tests that need the scene's layers and registry but not its tiles.
#pragma once

#include "Ext/RVReloadRes.h"

#include "scene/world/GlobalPlatScene.h"

namespace journey {

/// The sprite sheet that the world scene loads for its cities.
inline constexpr int kWorldSheet = 520;

/// A world scene without its map: only the layers a case puts into it.
inline GlobalPlatScene* bareScene()
{
    auto* scene = new GlobalPlatScene();
    scene->engine::Layer::init();
    // The pictures of the map's cities, which the relocation popups draw as well.
    RVReloadRes::do_resource_by_zpv_common_index(kWorldSheet, true);
    scene->autorelease();
    return scene;
}

} // namespace journey
