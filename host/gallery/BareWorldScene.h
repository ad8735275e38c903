// A world scene without its map, for gallery pages and tests that need the scene's layers and registry but not its
// tiles.
#pragma once

#include "Ext/RVReloadRes.h"

#include "scene/world/GlobalPlatScene.h"

namespace host {

/// The sprite sheet that the world scene loads for its cities.
inline constexpr int kWorldCitySheet = 520;

/// A world scene without its map: only the layers a page or a case puts into it.
inline GlobalPlatScene* bareScene()
{
    auto* scene = new GlobalPlatScene();
    scene->engine::Layer::init();
    // The pictures of the map's cities, which the relocation popups draw as well.
    RVReloadRes::do_resource_by_zpv_common_index(kWorldCitySheet, true);
    scene->autorelease();
    return scene;
}

} // namespace host
