// The sliding on/off switch of the settings pages: a track and a knob that sits right when on, left when off.
#pragma once

#include "engine/scene/Sprite.h"

#include <string>

namespace engine {
class Touch;
} // namespace engine

namespace setting_switch {

/// Where the knob sits, from the track's centre.
inline constexpr float kKnobOffset = 29;

/// Draws the switch on or off; either sprite may be missing.
void draw(engine::Sprite* track, engine::Sprite* knob, bool on);

/// The settings pages' confirming tip: the text of the key, with no icon and no title.
void confirm(const std::string& key);

} // namespace setting_switch
