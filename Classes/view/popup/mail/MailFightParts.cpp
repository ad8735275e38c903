/*
 * Small helpers for windows that show battle reports: telling a tap from a drag, jumping to a map
 * tile, and setting nodes or reading dictionary values that may be null. Each call stands alone
 * and keeps no state here, though openTile changes the scene manager and the open windows.
 */
#include "view/popup/mail/MailFightParts.h"

#include "Ext/GUI/RVLabel.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <fmt/format.h>

namespace mail_fight {

bool isTap(const engine::Vec2& start, const engine::Vec2& end)
{
    // The limit itself still counts: from y 100 to y 110 is a tap, to y 111 is not.
    return std::fabs(end.y - start.y) <= kTapSlack;
}

void openTile(const engine::Vec2& tile)
{
    SceneNewManager* scenes = SceneNewManager::getInstance();
    if (scenes->getCurrentSceneId() == scene_id::kWorld) {
        constexpr float kScale = 1.0F;
        if (GlobalPlatScene* world = GlobalPlatScene::instance()) {
            world->gotoTilePtInPlat(tile, false, kScale, false);
        }
        scenes->setPopupSmallWindow(tile, true);
        scenes->showPopupSmallWindow();
    } else {
        // The tile is handed over before the scene change starts, and the map opens at the city
        // index worked out from it.
        scenes->setPopupSmallWindow(tile, true);
        scenes->gotoSceneById(scene_id::kWorld, false, true,
                              static_cast<int32_t>(WorldNewManager::getCityIndexByCityPos(tile)));
    }
    PopupWindowManager::getInstance()->removeAllPopupView();
}

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

void setLabel(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

std::string tileText(const engine::Vec2& tile)
{
    return fmt::format("X:{:.0f} Y:{:.0f}", tile.x, tile.y);
}

std::string textOf(engine::Dictionary* dict, const char* key)
{
    return dict ? dict->valueForKey(key).getString() : std::string();
}

int numberOf(engine::Dictionary* dict, const char* key)
{
    if (!dict) {
        return 0;
    }
    const long long value = dict->valueForKey(key).longValue();
    // Clamped before the cast so a large value stops at the int limit: 3000000000 gives 2147483647
    // rather than a wrapped number.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace mail_fight
