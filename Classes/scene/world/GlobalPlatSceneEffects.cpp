// The light over the world map while the scene is on the stage.
#include "scene/world/GlobalPlatScene.h"

#include "scene/world/Sunshine.h"
#include "view/hud/UIMainScence.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

/// The light's layout is drawn for a screen of this height and keeps to the top of a taller one.
constexpr float kLightDesignHeight = 852;
constexpr int kLightZ = 1;

void showWorldLight(bool shown)
{
    UIMainScence* hud = UIMainScence::getInstance();
    if (hud && hud->m_worldLight) {
        hud->m_worldLight->setVisible(shown);
    }
}

} // namespace

void GlobalPlatScene::showSunshine()
{
    if (sunshineNode) {
        return;
    }
    sunshineNode = Sunshine::create();
    if (sunshineNode) {
        const float height = engine::Director::getInstance().getWinSize().height;
        sunshineNode->setPosition(engine::Vec2(0, height - kLightDesignHeight));
        if (engine::Node* parent = getParent()) {
            parent->addChild(sunshineNode, kLightZ);
        }
    }
    showWorldLight(true);
}

void GlobalPlatScene::hideSunshine()
{
    if (!sunshineNode || !sunshineNode->getParent()) {
        return;
    }
    sunshineNode->removeFromParentAndCleanup(true);
    sunshineNode = nullptr;
    showWorldLight(false);
}
