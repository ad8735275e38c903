// Placing the windows that tiles and lists open over the world map.
#include "scene/world/GlobalPlatScene.h"

#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "view/popup/BasePopWindow.h"

#include "engine/scene/Layer.h"

namespace {

/// The node on the top layer that holds the panels placed over the map rather than beside a tile.
constexpr int kTopLayer = 7;
constexpr int kFollowPanelTag = 453568;

engine::Node* followPanelNode()
{
    engine::Layer* top = SceneNewManager::getInstance()->getCurrentLayerByLevel(kTopLayer);
    return top ? top->getChildByTag(kFollowPanelTag) : nullptr;
}

} // namespace

void GlobalPlatScene::addWindowPanel(BasePopWindow* panel)
{
    if (!panel) {
        return;
    }
    tappedIndexes.clear();
    if (engine::Node* holder = followPanelNode()) {
        holder->addChild(panel);
    }
}

void GlobalPlatScene::addWindowPanel1(BasePopWindow* window)
{
    if (!window) {
        return;
    }
    PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
    tappedIndexes.clear();
}

void GlobalPlatScene::addWindowPanel2(BasePopWindow* window)
{
    if (!window) {
        return;
    }
    tappedIndexes.clear();
    PopupWindowManager::getInstance()->addPopupInView(window, false, false, false);
}
