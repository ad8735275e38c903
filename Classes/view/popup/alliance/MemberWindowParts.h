// What the member and picker windows of the alliance share: touch tests, the two kinds of hint, the last-seen text,
// the portrait of a member, and sending an alliance operation.
#pragma once

#include "DceAllianceOpt.pb.h"

#include "engine/base/Geometry.h"

#include <cstdint>
#include <string>

namespace engine {
class Node;
class Touch;
} // namespace engine

namespace member_parts {

/// Whether a point of the screen lies in the node's bounding box (its parent's space).
bool contains(const engine::Node* node, engine::Vec2 world);
/// Whether the node and each of its parents are visible, and the point lies inside every list view around it (a
/// row scrolled out of its list takes no taps).
bool shownAt(const engine::Node* node, engine::Vec2 world);

/// Whether the window that holds the node is the top window of the popup stack, so that a dialog over it keeps its
/// taps to itself.
bool ownerOnTop(const engine::Node* node);

/// The first node of that name below the node, depth first.
engine::Node* findNamed(engine::Node* node, const std::string& name);

/// A floating hint with the text of a language key.
void hint(const std::string& key);
/// A message panel with one button, in red.
void message(const std::string& text);

/// "5 minutes ago" and the like, for a server time stamp at which a player went offline.
std::string lastSeenText(int32_t offLineTime);
/// The picture of a portrait as the server sends it: "portrait044.png" for none, else the name with ".png".
std::string portraitPicture(const std::string& head);

/// Sends an alliance operation, with no reply callback.
void send(const DceAllianceOpt& request);
/// An alliance operation of a type aimed at a player.
DceAllianceOpt aimedAt(int32_t type, const std::string& userId);

} // namespace member_parts
