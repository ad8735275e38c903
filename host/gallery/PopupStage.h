// The game's root scene for windows to open on, while the game shows no first scene of its own yet.
#pragma once

#include "host/gallery/BareWorldScene.h"

#include <functional>
#include <string>

class BasePopWindow;

namespace host {

class Driver;

/// Puts the root scene up with the common sheets and the player's font over whatever runs, unless the game runs it
/// already, and closes every open window. False, with why, when the root scene is not shown afterwards.
bool showRootScene(Driver& driver, std::string* why = nullptr);
/// An entry's show: the root scene, then what `open` makes; it passes when `shown` is on the screen within a second.
std::function<bool(Driver&, std::string*)> opensOnRoot(std::function<void()> open, std::string shown);
/// As `opensOnRoot`, with the window that `make` gives centred on the screen, or a `page` in the page frame's place.
std::function<bool(Driver&, std::string*)> popsUpOnRoot(std::function<BasePopWindow*()> make, std::string shown,
                                                        bool page = false);
/// The root scene as `showRootScene` puts it up, with the HUD over it, whose frame a page then shows in as in the
/// game. False, with why, when the HUD is not on its level.
bool showPageFrame(Driver& driver, std::string* why = nullptr);
/// As `opensOnRoot`, with the HUD put up first, so that a page shows inside its frame as the game shows it.
std::function<bool(Driver&, std::string*)> opensInPageFrame(std::function<void()> open, std::string shown);
/// For a window that asks the built-in server about what the entry made up on the client's side alone (an alliance,
/// a tile): runs frames until the server's refusals of what the window asked have come, then takes away the notes
/// that they put up over it, so that the entry can fill the window as the real answers would.
void takeAwayRefusalNotes(Driver& driver);
/// An entry's show that runs `show`, then `takeAwayRefusalNotes`.
std::function<bool(Driver&, std::string*)> thenRefusalsTakenAway(std::function<bool(Driver&, std::string*)> show);
/// Takes away the HUD that `opensInPageFrame` put up, then leaves as `leaveRootScene` does.
void leavePageFrame(Driver& driver);
/// Closes every window and takes away the root scene that `showRootScene` put up, back to the screen before it.
void leaveRootScene(Driver& driver);
/// The shows above then put their windows over the game as it runs (random play opens them over the city or the
/// map), rather than first waiting for the start and going back to the loading screen.
void openOverRunningGame();
/// Called by the shows above once their stage is up, just before the window is made, so that a benchmark can time the
/// making alone; empty to stop.
void setOpeningHook(std::function<void()> hook);

} // namespace host
