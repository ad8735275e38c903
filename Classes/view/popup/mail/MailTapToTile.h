// A tap on a report's coordinates: the world map shows the tile with its panel open, and every window closes.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Touch;
class TouchDelegate;
} // namespace engine

namespace mail_tap {

/// How far a touch may travel up or down and still count as a tap on the coordinates.
inline constexpr float kTapReach = 10;
/// The touch priority of the report cells' coordinates.
inline constexpr int kTouchPriority = 2;

/// Whether the touch ended within reach of where it began; sideways travel is not measured.
bool isTap(const engine::Vec2& start, const engine::Vec2& end);

/// Shows the tile of the position index on the world map (switching to it from another scene) with its panel, and
/// closes every window. From another scene the switch names the tile's own index; with `switchWithGivenIndex` it
/// names the position index as given, which differs only for an invalid one (its tile is (1, 1)).
void goToTile(int positionIndex, bool switchWithGivenIndex = false);

/// Whether the touch lies on the node where it can be seen: inside it, and inside every list that holds it. A link
/// scrolled out of its list must not catch the taps meant for what now stands there.
bool isTouchOnShownNode(const engine::Node* node, const engine::Touch* touch);

/// Registers a cell with the touch dispatcher, not swallowing, and takes it off again.
void claim(engine::TouchDelegate* delegate);
void release(engine::TouchDelegate* delegate);

} // namespace mail_tap
