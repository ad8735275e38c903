// What the relocation popups share: the ghost of the player's city drawn over the map, its buttons and price, the
// paying paths and the map geometry that places the ghost on the screen.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/ControlButton.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class Dictionary;
} // namespace engine

namespace move_city {

/// The size of the ghost city: two tiles wide, two rows high.
inline constexpr float kGhostWidth = 512;
inline constexpr float kGhostHeight = 288;
/// The relocation items and the shop row of the move.
inline constexpr int kMoveItemId = 200002;
inline constexpr int kFreeMoveItemId = 200005;
inline constexpr int kMoveShopItemId = 1002;
/// Main building levels up to this one count as a newcomer's.
inline constexpr int kNewcomerLevel = 6;

/// The city slot that holds the tile at the position index.
engine::Vec2 slotOfTappedIndex(int index);
/// The first of the eight nearby positions that passes `fits`, or (-1, -1).
engine::Vec2 nearbyPosition(const engine::Vec2& from, const std::function<bool(const engine::Vec2&)>& fits);
/// The relocation items usable for a move: the free ones and the bought ones.
int usableMoveItems(int freeItemId, int itemId);
/// The gold price of one relocation item.
int moveGoldPrice(int itemId);

/// The map's scale, as the ghost city is drawn at it.
float mapScale();
/// The screen point of a world position.
engine::Vec2 screenPointOf(const engine::Vec2& position);
/// The world position under a screen point (a tile of the grid).
engine::Vec2 positionAtScreenPoint(const engine::Vec2& point);
/// Centres the map on a world position.
void centreMapOn(const engine::Vec2& position);
/// The world position at the centre of the screen.
engine::Vec2 centreTilePosition();

/// The nodes of a ghost city.
struct Ghost {
    SafeObject<engine::Node> cityNode;
    SafeObject<engine::ControlButton> cancelButton;
    SafeObject<engine::ControlButton> moveButton;
    SafeObject<engine::Node> costNode;
    SafeObject<RVLabel> costLabel;
    /// Per quadrant the position of its last piece ((0, 0) without one).
    std::array<engine::Vec2, 4> lastPiece{};
};

/// Builds the ghost: its four quadrants (`special` asks for the king's look), its buttons, strip and price. The
/// buttons are not wired to handlers. `afterQuadrant`, when given, runs once each quadrant's pieces are added, with
/// the city node, the quadrant and the position of its last piece.
Ghost buildGhost(bool special, int itemCount, int itemId,
                 const std::function<void(engine::Node*, int, const engine::Vec2&)>& afterQuadrant = {});

/// A newcomer's keep may not settle in the map's newcomer area: shows the refusal and answers true there.
bool refuseNewcomerAt(const engine::Vec2& position);

/// Asks to confirm the move to the city slot: to use a held item when there is one, else to pay its gold price
/// (the not-enough-gold panel when the player lacks it). The HUD reopens the relocation at the slot afterwards.
void confirmMove(int citySlot, int heldItems, int itemId, std::function<void()> useItem, std::function<void()> buy);

/// The parameters of a move to a position: its "point", and with `withItem` the "goodsId" of the item to use, the
/// free one first; null when the move is to use an item and none is held.
engine::Dictionary* moveParams(const engine::Vec2& position, bool withItem, int freeItemId, int itemId);

/// Sends the move to the parameters' "point", paid with gold.
void sendGoldMove(engine::Dictionary* params);

/// Where the ghost city's lower-left corner goes so that the position lies at its centre.
engine::Vec2 ghostCornerFor(const engine::Vec2& position);

} // namespace move_city
