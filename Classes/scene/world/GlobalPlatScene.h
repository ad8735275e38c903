// The world map (scene id 11): the window onto the staggered tile map, the map camera, and the stack of batch nodes
// and plain nodes that the map's tiles, cities, marches, territories and effects are drawn into. The class is split
// over several files by concern, and so is this declaration: the map, its tiles and its camera; the marches and
// their effects; the tile panels, relocation, the guide hooks and the map effects.
#pragma once

#include "Ext/SafeObject.h"
#include "controller/world/JXSightDock.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
class String;
} // namespace engine

class BasePopWindow;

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

    /// Places a tile panel over the map (the favourite, scout and troop windows); the tap is settled.
    void addWindowPanel(BasePopWindow* panel);
    /// Shows a window as a dialog; the tap is settled.
    void addWindowPanel1(BasePopWindow* window);
    /// Shows a window as a page; the tap is settled.
    void addWindowPanel2(BasePopWindow* window);

    /// Sends the request that adds (or, with `edit`, changes) a bookmark; nothing is stored before the reply.
    static void doFavoriteAdd(const std::string& name, uint32_t gridIndex, int32_t kind, bool edit);
    /// Stores one bookmark of an add or edit reply and tells the favourites list.
    void addFavoriteInfoCallback(engine::Dictionary* favourite);

    /// A relocation on this server with an item: "point" and "goodsId".
    void doAfterCityMove(engine::Dictionary* request);
    /// A relocation to the kingdom whose map is shown: "point", "goodsId" and "useGold".
    void doAfterCrossCityMove(engine::Dictionary* request);
    /// The server confirmed a relocation on this server to the index the text holds.
    void moveCtiyCallback(engine::String* index);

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

    /// Tapped tiles whose panel has not placed itself yet; while it holds one, taps open nothing.
    std::vector<uint32_t> tappedIndexes;
    /// The map is locked while a move to another kingdom waits for its answer.
    bool relocationLocked = false;
};
