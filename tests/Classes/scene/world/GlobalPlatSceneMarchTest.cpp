// The marches on the world map as the scene draws them: a march's display and its button, the reset that takes them
// all away, and troops that outlive the march they were drawn for.
#include "BareWorldFixture.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/TimeUpMarchProcesser.h"
#include "controller/world/WorldTypes.h"
#include "model/MarchInfo.h"
#include "model/WorldData.h"
#include "scene/world/MarchTroopAni.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kColumns = 1501;
constexpr int32_t kFrom = 300 + 600 * kColumns;
constexpr int32_t kTo = 304 + 610 * kColumns;

class GlobalPlatSceneMarch : public testing_world::BareWorldTest {
protected:
    void SetUp() override
    {
        BareWorldTest::SetUp();
        openScene();
        plat->makeMarchLayers(map.get());
    }

    MarchInfo& addMarch(const std::string& id, int32_t type, int32_t targetType)
    {
        const auto now = static_cast<int32_t>(WorldNewManager::getTime());
        MarchInfo& march = world->marches[id];
        march.uuid = id;
        march.ownerType = 2;
        march.marchType = type;
        march.targetType = targetType;
        march.startIndex = kFrom;
        march.targetIndex = kTo;
        march.startTime = now - 10;
        march.endTime = now + 100;
        march.marchTime = 110;
        march.paradeTag = world->getParadeTag();
        return march;
    }

    /// Every node under the map node that stands for a march of this tag.
    int drawnWithTag(int tag) const
    {
        int count = 0;
        for (engine::Node* layer : map->getChildren()) {
            for (engine::Node* child : layer->getChildren()) {
                count += child->getTag() == tag ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(GlobalPlatSceneMarch, AResetTakesEveryMarchWithItsLineAndButtonOffTheMap)
{
    MarchInfo& scout = addMarch("m-scout", 2, 1);
    const double now = WorldNewManager::getTime();
    EXPECT_TRUE(plat->refreshMarchTarget(scout, now, 0.1F)) << "the sprite is made on the first refresh";
    EXPECT_FALSE(plat->refreshMarchTarget(scout, now, 0.1F));
    // The sprite and its button; the line needs its picture, which this content lacks.
    EXPECT_GE(drawnWithTag(scout.paradeTag), 2);
    EXPECT_NE(plat->getMarchInfoPoint(scout).x, -1);

    plat->doClearAllMarch();
    EXPECT_GE(drawnWithTag(scout.paradeTag), 2) << "nothing goes while no reset is due";

    plat->setResetPending(true);
    plat->doClearAllMarch();
    EXPECT_EQ(drawnWithTag(scout.paradeTag), 0) << "the button of a kingdom no longer shown goes too";
    EXPECT_EQ(plat->getMarchInfoPoint(scout).x, -1);
}

TEST_F(GlobalPlatSceneMarch, ManyMarchesEachMoveTheirOwnSpriteAndButtonTillTheirDisplayGoes)
{
    constexpr int kMarches = 40;
    std::vector<MarchInfo*> marches;
    for (int i = 0; i < kMarches; ++i) {
        MarchInfo& march = addMarch("m-" + std::to_string(i), i % 2 == 0 ? 2 : 4, 1);
        march.startIndex = kFrom + i;
        march.targetIndex = kTo + i * kColumns;
        marches.push_back(&march);
    }
    const double now = WorldNewManager::getTime();
    for (int frame = 0; frame < 3; ++frame) {
        for (MarchInfo* march : marches) {
            plat->refreshMarchTarget(*march, now, 0.5F);
        }
    }
    // A march's sprite and button stand where it has got to, whatever the others do.
    const auto drawnAt = [this](int tag) {
        std::vector<engine::Vec2> places;
        for (engine::Node* layer : map->getChildren()) {
            for (engine::Node* child : layer->getChildren()) {
                if (child->getTag() == tag) {
                    places.push_back(child->getPosition());
                }
            }
        }
        return places;
    };
    for (MarchInfo* march : marches) {
        const std::vector<engine::Vec2> places = drawnAt(march->paradeTag);
        ASSERT_EQ(places.size(), 2U) << march->uuid;
        EXPECT_EQ(places[0], places[1]) << march->uuid;
        EXPECT_EQ(plat->getMarchInfoPoint(*march), places[0]) << march->uuid;
    }
    EXPECT_NE(plat->getMarchInfoPoint(*marches[0]), plat->getMarchInfoPoint(*marches[1]));

    for (int i = 0; i < kMarches; i += 3) {
        plat->removeMarchDisplay(*marches[i]);
    }
    for (int i = 0; i < kMarches; ++i) {
        const bool removed = i % 3 == 0;
        EXPECT_EQ(drawnAt(marches[i]->paradeTag).size(), removed ? 0U : 2U) << marches[i]->uuid;
        EXPECT_EQ(plat->getMarchInfoPoint(*marches[i]).x == -1, removed) << marches[i]->uuid;
    }
    // One whose display went is drawn anew on its next refresh, once.
    EXPECT_TRUE(plat->refreshMarchTarget(*marches[0], now, 0.5F));
    EXPECT_FALSE(plat->refreshMarchTarget(*marches[0], now, 0.5F));
    EXPECT_EQ(drawnAt(marches[0]->paradeTag).size(), 2U);
}

// The store's tick while the world scene is shown: at most twenty marches a frame are drawn anew, the rest on the
// frames after, and a march that ends is drawn a last time, which takes its display off the map even when the frame's
// drawings are spent.
class GlobalPlatSceneTick : public GlobalPlatSceneMarch {
protected:
    void SetUp() override
    {
        GlobalPlatSceneMarch::SetUp();
        SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kWorld);
        world->sceneActive = true;
        world->clockSet = true;
        TimeUpMarchProcesser::getInstance()->timeUpParades.clear();
    }

    void TearDown() override
    {
        world->sceneActive = false;
        SceneNewManager::getInstance()->setCurrentSceneId(0);
        TimeUpMarchProcesser::getInstance()->timeUpParades.clear();
        GlobalPlatSceneMarch::TearDown();
    }

    int marchesDrawn(const std::vector<MarchInfo*>& marches) const
    {
        int drawn = 0;
        for (const MarchInfo* march : marches) {
            drawn += drawnWithTag(march->paradeTag) > 0 ? 1 : 0;
        }
        return drawn;
    }
};

TEST_F(GlobalPlatSceneTick, AFrameDrawsAtMostTwentyNewMarchesAndTheNextFrameTheRest)
{
    std::vector<MarchInfo*> marches;
    for (int i = 0; i < 25; ++i) {
        MarchInfo& march = addMarch("t-" + std::to_string(100 + i), 2, 1);
        march.startIndex = kFrom + i;
        marches.push_back(&march);
    }
    world->update(0.1F);
    EXPECT_EQ(marchesDrawn(marches), WorldNewManager::kMaxRefreshesPerFrame);
    world->update(0.1F);
    EXPECT_EQ(marchesDrawn(marches), 25);
    EXPECT_EQ(world->marches.size(), 25U) << "none of them has ended";
}

TEST_F(GlobalPlatSceneTick, AnOwnMarchThatComesHomeIsTakenOffTheMapAndHandedOnByItsId)
{
    MarchInfo& march = addMarch("t-own", 2, 1);
    march.ownerType = MarchInfo::kOwnMarch;
    march.state = march_state::kReturning;
    const int tag = march.paradeTag;
    world->update(0.1F);
    ASSERT_GE(drawnWithTag(tag), 2);
    // Twenty new marches ahead of it in the store spend the frame's drawings, so that only the last refresh of an
    // ended march can take it away.
    for (int i = 0; i < WorldNewManager::kMaxRefreshesPerFrame; ++i) {
        addMarch("a-" + std::to_string(100 + i), 2, 1).startIndex = kFrom + i;
    }
    // Drawn as arrived, its refresh alone would keep it; the last one draws it as moving, and so takes it away.
    march.arrivalState = 1;
    march.endTime = static_cast<int32_t>(WorldNewManager::getTime()) - 1;
    // Another's march that comes home leaves the store too, but it is no queue of the player's.
    MarchInfo& other = addMarch("t-other", 2, 1);
    other.state = march_state::kReturning;
    other.endTime = march.endTime;
    struct Listener {
        int heard = 0;
        void onRemove(engine::Ref* /*unused*/) { ++heard; }
    } listener;
    RVNotificationObserverManager* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->addObserver(&listener, &Listener::onRemove, "msg_queue_remove");
    world->update(0.1F);
    bus->removeObserver(&listener, "msg_queue_remove");
    EXPECT_EQ(world->marches.count("t-own"), 0U);
    EXPECT_EQ(drawnWithTag(tag), 0) << "its last refresh takes its sprite and button away";
    EXPECT_EQ(TimeUpMarchProcesser::getInstance()->timeUpParades.count("t-own"), 1U);
    EXPECT_EQ(world->marches.count("t-other"), 0U);
    EXPECT_EQ(TimeUpMarchProcesser::getInstance()->timeUpParades.count("t-other"), 0U);
    EXPECT_EQ(listener.heard, 1) << "only the player's own march leaves the queues";
}

TEST_F(GlobalPlatSceneMarch, TroopsOutliveTheirMarchRecord)
{
    MarchInfo& march = addMarch("m-army", 1, 1);
    march.army[1] = MarchArmyInfo{.armId = 1, .total = 20000};
    march.army[3] = MarchArmyInfo{.armId = 3, .total = 5000};
    march.leaderArmy = march.army;
    auto* troopSprite = engine::Sprite::create();
    scene->addChild(troopSprite);
    engine::RefPtr<MarchTroopAni> troop(MarchTroopAni::create(march, troopSprite));
    ASSERT_TRUE(troop);
    EXPECT_EQ(troop->squares().size(), 2U);
    EXPECT_TRUE(troop->isTroop(1));

    world->marches.erase("m-army");
    EXPECT_FALSE(troop->isTroop(1)) << "the troop asks the store by id and finds nothing";
    // None of these may reach the record that is gone; the soldiers keep walking their frames.
    troop->initTroop();
    troop->dowalkHandle();
    troop->doattckHandle();
    troop->troopBeAttacked();
    for (int i = 0; i < 5; ++i) {
        tick(0.1F);
    }
    troop->deleteTroop();
}

TEST_F(GlobalPlatSceneMarch, TheFormationsStandOneBehindAnotherAndTheWagonsFurtherBack)
{
    struct Case {
        std::vector<std::pair<int, int>> army;   // soldier type, soldiers
        std::vector<std::pair<int, int>> depths; // soldier type, depth of its formation
        int next;
    };
    for (const Case& c : {
             Case{{{3, 100}}, {{3, 5}}, 5 + 40 + 30},
             Case{{{1, 100}, {4, 100}}, {{1, 5}, {4, 5 + 40 + 30 + 15}}, 90 + 50 + 30},
             // Two rows of foot and of horse, one of archers and of wagons.
             Case{{{1, 20000}, {2, 60000}, {3, 100}, {4, 60000}},
                  {{1, 5}, {2, 5 + 80 + 30}, {3, 115 + 80 + 30}, {4, 225 + 40 + 30 + 15}},
                  310 + 50 + 30},
         }) {
        MarchInfo& march = addMarch("m-depths", 1, 1);
        march.army.clear();
        for (const auto& [type, total] : c.army) {
            march.army[type] = MarchArmyInfo{.armId = type, .total = total};
        }
        march.leaderArmy = march.army;
        auto* troopSprite = engine::Sprite::create();
        scene->addChild(troopSprite);
        engine::RefPtr<MarchTroopAni> troop(MarchTroopAni::create(march, troopSprite));
        ASSERT_TRUE(troop);
        ASSERT_EQ(troop->squares().size(), c.depths.size());
        for (const auto& [type, depth] : c.depths) {
            ASSERT_TRUE(troop->squares().contains(type)) << type;
            EXPECT_EQ(troop->squares().at(type)->offset(), engine::Vec2(static_cast<float>(depth), 0)) << type;
        }
        EXPECT_EQ(troop->squareOffsetX(), c.next);
        EXPECT_EQ(troop->squareOffsetY(), 0);
        troop->deleteTroop();
        troopSprite->removeFromParent();
        world->marches.erase("m-depths");
    }
}

TEST_F(GlobalPlatSceneMarch, AnAttackOnAMonsterTellsTheGamesBusOfTheStaminaItCost)
{
    struct Listener {
        int heard = 0;
        void onStamina(engine::Ref* /*unused*/) { ++heard; }
    } listener;
    RVNotificationObserverManager* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->addObserver(&listener, &Listener::onStamina, "msg_currentStamine");
    world->tileRecords[kTo].type = WORLD_CITY_MONSTER;
    world->stamina = 30;
    WorldData::shared()->worldConfig.monsterStaminaCost = 10;
    engine::Dictionary* info = engine::Dictionary::create();
    info->setObject(engine::String::create(std::to_string(kTo)), "targetIndex");
    plat->doAfterMarchDeploy(info, -1, "", 0);
    bus->removeObserver(&listener, "msg_currentStamine");
    EXPECT_EQ(world->stamina, 20);
    EXPECT_EQ(listener.heard, 1) << "the monster windows listen on the game's bus";
}

TEST_F(GlobalPlatSceneMarch, TheEndOfAFightTakesTheMarchsButtonAndLineButNotItsSprite)
{
    MarchInfo& lost = addMarch("m-lost", 2, 1);
    MarchInfo& won = addMarch("m-won", 2, 1);
    const int32_t wonEnd = won.endTime;
    const double now = WorldNewManager::getTime();
    for (MarchInfo* march : {&lost, &won}) {
        plat->refreshMarchTarget(*march, now, 0.1F);
        ASSERT_GE(drawnWithTag(march->paradeTag), 2) << march->uuid;
        march->arrivalState = 0;
    }
    lost.lostBattle = true;

    plat->onBattleAniFinish("m-lost");
    plat->onBattleAniFinish("m-won");
    for (MarchInfo* march : {&lost, &won}) {
        EXPECT_EQ(march->arrivalState, -1) << march->uuid << " is drawn as moving again";
        EXPECT_EQ(drawnWithTag(march->paradeTag), 1) << march->uuid << ": only its sprite is left";
    }
    EXPECT_EQ(lost.endTime, 1) << "a return that the server never announced is over at once";
    EXPECT_EQ(won.endTime, wonEnd);

    // A march that ended during its attack is not made again.
    plat->onBattleAniFinish("m-gone");
    EXPECT_EQ(world->marches.count("m-gone"), 0U);
    EXPECT_EQ(world->marches.size(), 2U);
}

} // namespace
