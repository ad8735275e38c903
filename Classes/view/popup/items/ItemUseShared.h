// Small steps that the item-use windows' rows share.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/ControlButton.h"

#include <string>

class WaitingPanel;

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

/// Shows a row's waiting panel in the middle of its list, in place of one shown before; none without a list.
void showWaitingOverList(SafeObject<WaitingPanel>& panel, engine::Node* list);
/// Takes the row's waiting panel away, when one shows.
void removeWaiting(SafeObject<WaitingPanel>& panel);

} // namespace item_use
