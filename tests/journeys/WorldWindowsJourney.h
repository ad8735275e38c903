// Journeys of the world's windows: the veteran signed in and past the loading screen, with a world scene registered
// without its map. The map itself is drawn elsewhere; the windows need only the registered scene and the scene id.
#pragma once

#include "host/gallery/BareWorldScene.h"
#include "support/Journey.h"

#include "controller/scene/SceneNewManager.h"
#include "model/WorldData.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <string>

namespace journey {

/// A node's box on the screen.
inline engine::Rect screenBox(const engine::Node* node)
{
    return engine::transformRect(node->boundingBox(), node->getParent()->nodeToWorldTransform());
}

/// The box on the screen of a holder's visible children.
inline engine::Rect childrenScreenBox(const engine::Node* holder)
{
    engine::Rect box;
    bool any = false;
    for (const engine::Node* child : holder->getChildren()) {
        if (child->isVisible()) {
            box = any ? box.unionWithRect(screenBox(child)) : screenBox(child);
            any = true;
        }
    }
    return box;
}

class WorldWindowsJourney : public Journey {
protected:
    /// The set-up under the player's name, with the world scene that `make` gives.
    void setUpAs(const std::string& name, GlobalPlatScene* (*make)() = host::bareScene)
    {
        options.start = "veteran";
        options.player = name;
        Journey::SetUp();
        ASSERT_TRUE(player().runUntil([] { return WorldData::shared()->isInitFinished; }, kUntilIntakeSeconds));
        // The city comes up after the intake and clears the popup stack: the windows open over it.
        ASSERT_TRUE(player().runUntil([&] { return player().find("RVLoadScene") == nullptr; }, kUntilIntakeSeconds));
        player().wait(kSignedInSettleSeconds);
        scene = make();
        GlobalPlatScene::setInstance(scene);
        SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kWorld);
    }

    void TearDown() override
    {
        GlobalPlatScene::setInstance(nullptr);
        scene = nullptr;
        Journey::TearDown();
    }

    engine::RefPtr<GlobalPlatScene> scene;

private:
    static constexpr double kUntilIntakeSeconds = 60;
    static constexpr double kSignedInSettleSeconds = 3;
};

} // namespace journey
