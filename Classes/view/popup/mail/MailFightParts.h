// What the battle detail window, its cards and the battle leader cell share: the tap on a coordinates link, which
// goes to that tile of the world map and closes every window, and the small setters of their bound nodes.
#pragma once

#include "engine/base/Geometry.h"

#include <string>

class RVLabel;

namespace engine {
class Dictionary;
class Node;
} // namespace engine

namespace mail_fight {

/// A touch whose end lies no further than this above or below its start is a tap; sideways travel does not count.
inline constexpr float kTapSlack = 10;

bool isTap(const engine::Vec2& start, const engine::Vec2& end);
/// Shows the tile on the world map with its panel open, switching to the map when another scene is shown, then
/// closes every window.
void openTile(const engine::Vec2& tile);

void setShown(engine::Node* node, bool shown);
void setLabel(RVLabel* label, const std::string& text);
/// "X:%s Y:%s" of a tile, each a whole number.
std::string tileText(const engine::Vec2& tile);
/// The text of a dictionary's value, or the empty text.
std::string textOf(engine::Dictionary* dict, const char* key);
/// The whole number of a dictionary's text, or 0.
int numberOf(engine::Dictionary* dict, const char* key);

} // namespace mail_fight
