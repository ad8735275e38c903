// Small steps that the item-use windows' rows share.
#pragma once

#include "Ext/GUI/RVLabel.h"

#include "engine/widgets/ControlButton.h"

#include <string>

namespace item_use {

inline void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

/// Shows or hides a part of a row together with the button in it.
inline void showPart(engine::Node* part, engine::ControlButton* button, bool shown)
{
    if (part) {
        part->setVisible(shown);
    }
    if (button) {
        button->setEnabled(shown);
    }
}

/// The row's buttons answer before the list that scrolls under them.
void raiseButtons(engine::Node* root, int priority);

} // namespace item_use
