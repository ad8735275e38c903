// The world scene without its map, running, with a node for the layers a test asks the scene to make; the map's
// tiles and marches start and end empty.
#pragma once

#include "../../Ext/GUI/WidgetFixture.h"
#include "host/gallery/BareWorldScene.h"

#include "controller/world/WorldNewManager.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/scene/Scheduler.h"

namespace testing_world {

class BareWorldTest : public testing_widgets::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        world = WorldNewManager::getInstance();
        world->tileRecords.clear();
        world->marches.clear();
    }

    void TearDown() override
    {
        world->tileRecords.clear();
        world->marches.clear();
        GlobalPlatScene::setInstance(nullptr);
        plat = nullptr;
        map = nullptr;
        WidgetTest::TearDown();
    }

    /// Puts the bare scene up as the world scene, with `map` in it; a test prepares its content first.
    void openScene()
    {
        plat = host::bareScene();
        GlobalPlatScene::setInstance(plat.get());
        map = engine::Node::create();
        plat->addChild(map.get());
        scene->addChild(plat.get());
    }

    static void tick(float seconds) { engine::Director::getInstance().getScheduler().update(seconds); }

    WorldNewManager* world = nullptr;
    engine::RefPtr<GlobalPlatScene> plat;
    engine::RefPtr<engine::Node> map;
};

} // namespace testing_world
