// The game's root scene for windows to open on, while the game shows no first scene of its own yet.
#pragma once

#include "host/gallery/BareWorldScene.h"

#include <functional>
#include <string>

namespace host {

class Driver;

/// Puts the root scene up with the common sheets and the player's font over whatever runs, unless the game runs it
/// already, and closes every open window. False, with why, when the root scene is not shown afterwards.
bool showRootScene(Driver& driver, std::string* why = nullptr);
/// An entry's show: the root scene, then what `open` makes; it passes when `shown` is on the screen within a second.
std::function<bool(Driver&, std::string*)> opensOnRoot(std::function<void()> open, std::string shown);
/// Closes every window and takes away the root scene that `showRootScene` put up, back to the screen before it.
void leaveRootScene(Driver& driver);

} // namespace host
