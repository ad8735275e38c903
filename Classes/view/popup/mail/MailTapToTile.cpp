/*
 * Holds the touch and navigation helpers that mail cells share. A cell claims touches, checks that
 * a touch began on its coordinates and ended as a tap, and then hands the position index to
 * goToTile; release undoes the claim.
 */
#include "view/popup/mail/MailTapToTile.h"

#include "Ext/GUI/RVModelLayer.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/widgets/ScrollView.h"

#include <cmath>
#include <cstdint>

namespace mail_tap {

bool isTap(const engine::Vec2& start, const engine::Vec2& end)
{
    // The limit is inclusive: from y 100, an end at 110 is a tap and one at 111 is not.
    return std::fabs(end.y - start.y) <= kTapReach;
}

void goToTile(int positionIndex, bool switchWithGivenIndex)
{
    const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(positionIndex));
    SceneNewManager* scenes = SceneNewManager::getInstance();
    // On the world map the view moves and the panel opens at once. From another scene the panel's
    // tile is set before the switch starts, and nothing here opens the panel directly.
    if (scenes->getCurrentSceneId() == scene_id::kWorld) {
        if (GlobalPlatScene* world = GlobalPlatScene::instance()) {
            world->gotoTilePtInPlat(tile, false, 1.0F, false);
        }
        scenes->setPopupSmallWindow(tile, true);
        scenes->showPopupSmallWindow();
    } else {
        scenes->setPopupSmallWindow(tile, true);
        scenes->gotoSceneById(scene_id::kWorld, false, true,
                              switchWithGivenIndex ? positionIndex
                                                   : static_cast<int>(WorldNewManager::getCityIndexByCityPos(tile)));
    }
    PopupWindowManager::getInstance()->removeAllPopupView();
}

bool isTouchOnShownNode(const engine::Node* node, const engine::Touch* touch)
{
    if (!isNodeContainTouch(node, touch)) {
        return false;
    }
    // The walk starts at the node itself and climbs to the root, so one hidden ancestor, or one
    // scroll view whose visible rectangle misses the touch, is enough to refuse it.
    for (const engine::Node* at = node; at != nullptr; at = at->getParent()) {
        if (!at->isVisible()) {
            return false;
        }
        if (const auto* list = dynamic_cast<const engine::ScrollView*>(at)) {
            if (!list->getViewRect().containsPoint(touch->getLocation())) {
                return false;
            }
        }
    }
    return true;
}

void claim(engine::TouchDelegate* delegate)
{
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(delegate, kTouchPriority, false);
}

void release(engine::TouchDelegate* delegate)
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(delegate);
}

} // namespace mail_tap
