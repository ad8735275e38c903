/*
 * Turns a position index into a tile and shows that tile on the world map, by a camera move or by
 * a scene change.
 */
#include "view/popup/mail/MailWorldJump.h"

#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "scene/world/GlobalPlatScene.h"

namespace mail_jump {

void toWorldIndex(int32_t index)
{
    // Stored before either branch runs, so the index is already set when the scene change starts.
    WorldNewManager::getInstance()->pendingMoveIndex = index;
    const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(index));
    SceneNewManager* scenes = SceneNewManager::getInstance();
    if (scenes->getCurrentSceneId() == kWorldScene) {
        if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
            scene->gotoTilePtInPlat(tile, false, 1.0F, false);
        }
    } else {
        scenes->gotoSceneById(kWorldScene, false, true, static_cast<int>(WorldNewManager::getCityIndexByCityPos(tile)));
    }
    // Runs after both branches, even when the world scene has no instance to move.
    PopupWindowManager::getInstance()->removeAllPopupView();
}

} // namespace mail_jump
