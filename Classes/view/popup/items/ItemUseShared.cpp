#include "view/popup/items/ItemUseShared.h"

namespace item_use {

void raiseButtons(engine::Node* root, int priority)
{
    if (!root) {
        return;
    }
    for (engine::Node* child : root->getChildren()) {
        if (auto* button = dynamic_cast<engine::ControlButton*>(child)) {
            button->setTouchPriority(priority);
        }
        raiseButtons(child, priority);
    }
}

} // namespace item_use
