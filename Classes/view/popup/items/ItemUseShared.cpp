/*
 * Gives the buttons under a node one touch priority at every depth, and keeps at most one waiting
 * panel per holder, centred on the list it covers.
 */
#include "view/popup/items/ItemUseShared.h"

#include "controller/main/MainManagerController.h"
#include "view/popup/WaitingPanel.h"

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

void showWaitingOverList(SafeObject<WaitingPanel>& panel, engine::Node* list)
{
    // The holder can keep only one panel, so an earlier one goes first, even when no list is
    // given.
    removeWaiting(panel);
    if (!list) {
        return;
    }
    panel = MainManagerController::getInstance()->showWaitingPanel(list, WaitingPanel::kDefaultOpacity);
    if (panel) {
        const engine::Size size = list->getContentSize();
        panel->setPosition(size.width / 2, size.height / 2);
    }
}

void removeWaiting(SafeObject<WaitingPanel>& panel)
{
    if (panel) {
        panel->remove();
        panel = nullptr;
    }
}

} // namespace item_use
