// Finding visible nodes by class, name or path, and describing the visible tree: what scripts, journeys and the
// gallery read of the screen.
#pragma once

#include "engine/base/Geometry.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace host {

/// The node's class without its namespace ("Sprite", "YesNoPanel").
std::string classNameOf(const engine::Node& node);
/// The node and all its ancestors are visible.
bool isShown(const engine::Node& node);
/// The node's box on the screen, in design points from the bottom left.
engine::Rect screenBox(const engine::Node& node);
/// The text a label shows, or empty.
std::string textOf(const engine::Node& node);

/// The visible nodes under `root` that `path` names, in draw order: each segment of "A/B/C" is a class or a name,
/// and each later segment lies somewhere below the one before. A node whose box has no area is still found.
std::vector<engine::Node*> findVisible(engine::Node* root, std::string_view path);
/// The one a finger would meet: the last drawn of `findVisible`.
engine::Node* findTopmost(engine::Node* root, std::string_view path);

/// The visible tree: for each node its class, name (when it has one), box [x, y, width, height] and text (labels).
nlohmann::json visibleTree(engine::Node* root);

} // namespace host
