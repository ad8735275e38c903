#include "controller/scene/SceneNewManager.h"

#include "engine/scene/Layer.h"

SceneNewManager* SceneNewManager::getInstance()
{
    static SceneNewManager instance;
    return &instance;
}

engine::Node* SceneNewManager::getNodeByLevel(int level) const
{
    return m_root ? m_root->getChildByTag(level) : nullptr;
}

engine::Layer* SceneNewManager::getCurrentLayerByLevel(int level) const
{
    engine::Node* levelNode = getNodeByLevel(level);
    if (!levelNode) {
        return nullptr;
    }
    if (levelNode->getChildren().empty()) {
        engine::Layer* layer = engine::Layer::create();
        levelNode->addChild(layer);
        return layer;
    }
    return dynamic_cast<engine::Layer*>(levelNode->getChildren().front());
}
