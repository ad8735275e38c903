// The sliding on/off switch of the settings pages: a track and a knob that sits right when on, left when off.
#pragma once

#include "engine/scene/Sprite.h"

#include <string>

namespace engine {
class Node;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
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

namespace setting_page {

/// The list of a settings page: the list area grows by the screen's extra height, and a top-down table of its size,
/// fed and told by the page, goes into it (at touch priority 1). Without a list area the table is made empty and
/// stands alone.
engine::TableView* addList(engine::Node* listArea, engine::TableViewDataSource* source,
                           engine::TableViewDelegate* delegate);

} // namespace setting_page
