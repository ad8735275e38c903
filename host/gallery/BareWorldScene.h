// A world scene without its map, for gallery pages and tests that need the scene's layers and registry but not its
// tiles.
#pragma once

#include "Ext/RVReloadRes.h"

#include "controller/scene/SceneNewManager.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <string_view>

namespace host {

/// The sprite sheet that the world scene loads for its cities.
inline constexpr int kWorldCitySheet = 520;

/// A world scene without its map: only the layers a page or a case puts into it.
inline GlobalPlatScene* bareScene()
{
    auto* scene = new GlobalPlatScene();
    scene->engine::Layer::init();
    // The pictures of the map's cities, which the relocation popups draw as well.
    RVReloadRes::do_resource_by_zpv_common_index(kWorldCitySheet, true);
    scene->autorelease();
    return scene;
}

/// The world scene that a page showing without the map asks for, lent only while that page is up. When the game has
/// a world scene of its own (the page opens over the map), the page uses that one and nothing is lent. Otherwise a
/// bare scene stands in, registered while the holder this node sits on is on the screen: closing the page, stacking
/// another page over it or a change of scene (which first closes every window) takes it away again, so that the
/// game never builds its map on the stand-in, and a restart never finds it.
class WorldStandIn : public engine::Node {
public:
    static constexpr std::string_view kName = "WorldStandIn";

    /// Registers a bare world scene when the game has none; the holder returned keeps it once put on a page. A
    /// holder put on nothing lets the stand-in go at the end of the frame.
    static WorldStandIn* lend()
    {
        auto* holder = new WorldStandIn();
        holder->init();
        holder->setName(std::string(kName));
        if (!GlobalPlatScene::instance()) {
            holder->m_scene = bareScene();
            GlobalPlatScene::setInstance(holder->m_scene.get());
        }
        holder->autorelease();
        return holder;
    }

    /// Keeps the stand-in registered while `holder` is on the screen (nothing to keep when the game lent its own).
    void keepWith(engine::Node* holder)
    {
        if (holder && m_scene && !getParent()) {
            holder->addChild(this);
        }
    }

    /// Puts the holder on the game's current scene layer, for a panel that sits beside the windows rather than in
    /// one; `release` takes it away again.
    void keepWithScene()
    {
        engine::Node* level = SceneNewManager::getInstance()->getNodeByLevel(scene_level::kScene);
        keepWith(level && !level->getChildren().empty() ? level->getChildren().front() : nullptr);
    }

    /// Takes away a holder that `keepWithScene` put on the scene layer.
    static void release()
    {
        engine::Node* level = SceneNewManager::getInstance()->getNodeByLevel(scene_level::kScene);
        if (level && !level->getChildren().empty()) {
            engine::Node* layer = level->getChildren().front();
            if (engine::Node* holder = layer->getChildByName(kName)) {
                layer->removeChild(holder);
            }
        }
    }

    GlobalPlatScene* scene() const { return m_scene.get(); }

    void onEnter() override
    {
        engine::Node::onEnter();
        if (m_scene && !GlobalPlatScene::instance()) {
            GlobalPlatScene::setInstance(m_scene.get());
        }
    }

    void onExit() override
    {
        forget();
        engine::Node::onExit();
    }

    ~WorldStandIn() override { forget(); }

private:
    WorldStandIn() = default;

    void forget()
    {
        if (m_scene && GlobalPlatScene::instance() == m_scene.get()) {
            GlobalPlatScene::setInstance(nullptr);
        }
    }

    engine::RefPtr<GlobalPlatScene> m_scene;
};

} // namespace host
