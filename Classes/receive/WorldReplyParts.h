// What the world replies and the world push handlers share: the bus, the request callbacks and the world scene test.
#pragma once

#include "Ext/RVNotificationObserverManager.h"
#include "controller/scene/SceneNewManager.h"
#include "net/NetManager.h"
#include "scene/world/GlobalPlatScene.h"

#include <string_view>

namespace world_reply {

inline void post(std::string_view name, engine::Ref* object = nullptr)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

/// Answers the request that the reply's frame index names.
inline void answer(int index, engine::Ref* object)
{
    NetManager::getInstance()->executeCallbackFunc(index, object);
}

/// The world scene is the one on screen; until it exists in this tree, its operations are not reached otherwise.
inline bool worldSceneShown()
{
    return SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kWorld;
}

/// A world scene exists, on screen or not.
inline bool worldSceneExists()
{
    return GlobalPlatScene::instance() != nullptr;
}

} // namespace world_reply
