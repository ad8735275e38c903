// Marches on the world map against the sandbox: a gathering march sent from the scene appears with its troops and
// walks its line, an item speeds it up, and a recall turns it home.
#include "host/gallery/BareWorldScene.h"
#include "support/Journey.h"

#include "Ext/RVReloadRes.h"
#include "controller/guide/PopupGuideControl.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/MarchInfo.h"
#include "net/NetManager.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Scene.h"

#include "DceWorldOpt.pb.h"
#include "DsePopup.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <nlohmann/json.hpp>

#include <string>

namespace journey {
namespace {

constexpr double kUntilIntakeSeconds = 60;
constexpr int kMine = 3;
constexpr int32_t kSpeedUpItem = 200401;
constexpr double kReplySeconds = 5;
/// The guide pages' seen flags, one bit a page: all of them.
constexpr int32_t kEveryGuideSeen = ~0;

class WorldMarchJourney : public Journey {
protected:
    void SetUp() override
    {
        options.start = "veteran";
        options.player = "Marcher";
        Journey::SetUp();
    }

    void TearDown() override
    {
        if (plat) {
            plat->removeFromParent();
        }
        GlobalPlatScene::setInstance(nullptr);
        plat = nullptr;
        RVReloadRes::release_resource_by_scene_id(scene_id::kWorld, nullptr);
        Journey::TearDown();
    }

    /// Puts up the scene's march layers on the running screen, as the world scene's set-up does.
    void showMarchLayers()
    {
        SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kWorld);
        RVReloadRes::load_resource_by_sceneId(scene_id::kWorld, nullptr);
        plat = host::bareScene();
        GlobalPlatScene::setInstance(plat.get());
        auto* map = engine::Node::create();
        plat->addChild(map);
        player().scene()->addChild(plat.get());
        plat->makeMarchLayers(map);
        WorldNewManager::getInstance()->sceneActive = true;
    }

    /// The first mine of the sandbox's seeded world, once the world has been entered.
    int32_t firstMine()
    {
        int32_t mine = 0;
        server().withWorld([&](sandbox::World& world) {
            const nlohmann::json& held = world.features["world"];
            if (held.is_null() || !held.contains("points")) {
                return;
            }
            for (const auto& point : held["points"]) {
                if (point.value("type", 0) == kMine) {
                    mine = point.value("index", 0);
                    return;
                }
            }
        });
        return mine;
    }

    /// The player's own march, or null.
    static MarchInfo* ownMarch()
    {
        for (auto& [id, march] : WorldNewManager::getInstance()->marches) {
            if (march.ownerType == MarchInfo::kOwnMarch) {
                return &march;
            }
        }
        return nullptr;
    }

    static engine::Dictionary* info(std::initializer_list<std::pair<const char*, std::string>> fields)
    {
        auto* dict = engine::Dictionary::create();
        for (const auto& [key, value] : fields) {
            dict->setObject(engine::String::create(value), key);
        }
        return dict;
    }

    engine::RefPtr<GlobalPlatScene> plat;
};

TEST_F(WorldMarchJourney, AGatheringMarchIsDrawnSpedUpAndRecalled)
{
    // The city replaces the loading scene after the intake: it would take the scene id back from the march layers.
    ASSERT_TRUE(untilSignedIn(kUntilIntakeSeconds));
    // Over the city, a first entry of the world opens its guide pages, which a scene without its map has no HUD
    // node to make way for: the server says that this player has seen them all.
    DsePopup seen;
    seen.set_type(0);
    seen.set_data(kEveryGuideSeen);
    server().push(seen);
    ASSERT_TRUE(player().runUntil(
        [] {
            const PopupGuideControl* guides = PopupGuideControl::getInstance();
            return guides->isGuidePopupReady() && guides->getGuidePopupRecord().data() == kEveryGuideSeen;
        },
        kReplySeconds));
    DceWorldOpt enter;
    enter.set_type(WorldOp::Enter);
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, enter, true);
    int32_t mine = 0;
    ASSERT_TRUE(player().runUntil([&] { return (mine = firstMine()) != 0; }, 5));
    showMarchLayers();

    int32_t soldier = 0;
    server().withWorld([&](sandbox::World& world) {
        for (auto& [uid, p] : world.players) {
            if (p.name == "Marcher" && !p.troops.empty()) {
                soldier = p.troops.front().id;
            }
        }
    });
    ASSERT_NE(soldier, 0);
    auto* deploy = info({{"targetIndex", std::to_string(mine)}});
    auto* soldiers = engine::Dictionary::create();
    soldiers->setObject(engine::String::create("10"), std::to_string(soldier));
    deploy->setObject(soldiers, "soldier");
    plat->doAfterMarchDeploy(deploy, MarchType::Gather, "", 0);

    MarchInfo* march = nullptr;
    ASSERT_TRUE(player().runUntil(
        [&] { return (march = ownMarch()) != nullptr && plat->getMarchInfoPoint(*march).x != -1; }, 5))
        << "the march is drawn once the push arrives";
    const std::string id = march->uuid;
    const engine::Vec2 first = plat->getMarchInfoPoint(*march);
    player().wait(2);
    march = ownMarch();
    ASSERT_NE(march, nullptr);
    EXPECT_NE(plat->getMarchInfoPoint(*march), first) << "it walks its line";

    server().withWorld([&](sandbox::World& world) {
        for (auto& [uid, p] : world.players) {
            if (p.name == "Marcher") {
                p.bag.push_back({kSpeedUpItem, 1});
            }
        }
    });
    const int32_t end = march->endTime;
    plat->doAfterMarchSpeedUp(info({{"marchId", id}, {"itemId", std::to_string(kSpeedUpItem)}}));
    ASSERT_TRUE(player().runUntil(
        [&] {
            MarchInfo* m = ownMarch();
            return m && m->endTime < end;
        },
        5))
        << "the item takes time off";

    plat->doAfterMarchCancel(info({{"marchId", id}}));
    ASSERT_TRUE(player().runUntil(
        [&] {
            MarchInfo* m = ownMarch();
            return m && m->state == march_state::kReturning;
        },
        5))
        << "the recall turns it home";
    EXPECT_EQ(server().count<DceWorldOpt>(WorldOp::Recall), 1U);
}

} // namespace
} // namespace journey
