// An area reply that reaches a world scene standing without its tile map: it goes the whole way (the worker's parse
// and the main thread's hand-over) and is dropped there, before anything reads the map, the records or the targets.
#include "BareWorldFixture.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/main/LineWindow.h"
#include "controller/quest/QuestNewManager.h"
#include "model/WorldCityInfo.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/MessageThread.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// A free food mine in the middle of the world, which a drawn area would make the quests' food target.
constexpr uint32_t kMine = 640 + 700 * 1501;
constexpr int kNoTarget = -1;

class GlobalPlatSceneLoading : public testing_world::BareWorldTest {
protected:
    void SetUp() override
    {
        BareWorldTest::SetUp();
        openScene();
        world->sceneActive = true;
        world->sceneReady = false;
        world->queueRefreshDue = true;
        QuestNewManager::getInstance()->setNearestFoodTile(kNoTarget);
        RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
            this, [this](engine::Ref*) { ++refreshes; }, "worldMapRefresh");
    }

    void TearDown() override
    {
        RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, "worldMapRefresh");
        world->sceneActive = false;
        world->sceneReady = false;
        world->queueRefreshDue = false;
        BareWorldTest::TearDown();
    }

    /// The server's answer to an area request around the mine, as the reply handler hands it to the scene.
    static engine::Dictionary* areaReply()
    {
        auto* mine = engine::Dictionary::create();
        mine->setObject(engine::String::create(std::to_string(kMine)), "i");
        mine->setObject(engine::String::create(std::to_string(WORLD_CITY_RESOURCE)), "t");
        mine->setObject(engine::String::create("1"), "t1");
        auto* points = engine::Array::create();
        points->addObject(mine);
        auto* reply = engine::Dictionary::create();
        const engine::Vec2 at = WorldNewManager::getCityPosByCityIndex(kMine);
        reply->setObject(engine::String::create(std::to_string(static_cast<int>(at.x))), "x");
        reply->setObject(engine::String::create(std::to_string(static_cast<int>(at.y))), "y");
        reply->setObject(engine::String::create("100"), "timeStamp");
        reply->setObject(points, "points");
        reply->setObject(engine::Array::create(), "m");
        return reply;
    }

    /// Lets the worker parse what it was given, then runs the hand-over it posted to the main thread.
    static void finishParse()
    {
        LineWindow::stopWorkers();
        engine::mainThreadQueue().drain();
    }

    int refreshes = 0;
};

TEST_F(GlobalPlatSceneLoading, AnAreaForASceneWithoutItsMapIsDroppedUnreadAndChangesNothing)
{
    ASSERT_EQ(plat->getTileMap(), nullptr);
    WorldCityInfo kept;
    kept.setInfo(kMine);
    kept.type = WORLD_CITY_MONSTER;
    world->tileRecords[kMine] = kept;

    plat->getPlatDataBack(areaReply());
    finishParse();

    // Neither the window's reset nor the reply's mine reached the records; the mine is nobody's target.
    ASSERT_EQ(world->tileRecords.size(), 1U);
    EXPECT_EQ(world->tileRecords.at(kMine).type, WORLD_CITY_MONSTER);
    EXPECT_EQ(plat->pendingTileCount(), 0U);
    EXPECT_EQ(QuestNewManager::getInstance()->getNearestFoodTile(), kNoTarget);
    // Nothing was handed over: the world data is not marked ready and the map is told of no refresh.
    EXPECT_FALSE(world->sceneReady);
    EXPECT_TRUE(world->queueRefreshDue) << "the queue refresh waits for an area that is drawn";
    EXPECT_EQ(refreshes, 0);

    // Nothing is kept aside either: a later area is taken on its own, and is dropped the same way.
    plat->getPlatDataBack(areaReply());
    finishParse();
    EXPECT_EQ(world->tileRecords.size(), 1U);
    EXPECT_EQ(plat->pendingTileCount(), 0U);
    EXPECT_EQ(refreshes, 0);
}

} // namespace
