// The world map (scene id 11): the window onto the staggered tile map, the map camera, and the stack of batch nodes
// and plain nodes that the map's tiles, cities, marches, territories and effects are drawn into. The class is split
// over several files by concern, and so is this declaration: the map, its tiles and its camera; the marches and
// their effects; the tile panels, relocation, the guide hooks and the map effects.
#pragma once

#include "Ext/SafeObject.h"
#include "controller/world/JXSightDock.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

#include <string>
#include <vector>

class GlobalPlatScene : public engine::Creatable<GlobalPlatScene, engine::Layer>, public ITouchDelegate {
public:
    /// The world scene while one exists, or null; callers test for null.
    static GlobalPlatScene* instance();
    /// Registers the scene that `instance` answers (null: none).
    static void setInstance(GlobalPlatScene* scene);

    // ============================================================================================================
    // The map, its tiles, areas and the camera
    // ============================================================================================================

    // ============================================================================================================
    // Marches, troops and their effects
    // ============================================================================================================

    // ============================================================================================================
    // Tile panels, relocation, the minimap, favourites, search, guide hooks and map effects
    // ============================================================================================================

private:
    // ------------------------------------------------------------------------------------------------------------
    // The map, its tiles, areas and the camera
    // ------------------------------------------------------------------------------------------------------------

    // ------------------------------------------------------------------------------------------------------------
    // Marches, troops and their effects
    // ------------------------------------------------------------------------------------------------------------

    // ------------------------------------------------------------------------------------------------------------
    // Tile panels, relocation, the minimap, favourites, search, guide hooks and map effects
    // ------------------------------------------------------------------------------------------------------------
};
