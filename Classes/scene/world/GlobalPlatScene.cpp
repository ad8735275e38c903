#include "scene/world/GlobalPlatScene.h"

namespace {
/// At most one world scene exists at a time; it registers itself here.
GlobalPlatScene* s_instance = nullptr;
} // namespace

GlobalPlatScene* GlobalPlatScene::instance()
{
    return s_instance;
}

void GlobalPlatScene::setInstance(GlobalPlatScene* scene)
{
    s_instance = scene;
}
