// The main controller: its schedules end with it, and the energy overlay that it serves after a level-up.
#include "../Ext/GUI/WidgetFixture.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/main/MainManagerController.h"
#include "model/WorldData.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using MainControllerLifetime = testing_widgets::WidgetTest;

TEST_F(MainControllerLifetime, PendingSchedulesDoNotOutliveAPurge)
{
    // The delayed connection-error count and the midnight renewal are both one-shot schedules on the controller.
    MainManagerController* controller = MainManagerController::getInstance();
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("sfs_connect_error");
    controller->mNightRefresh(nullptr);
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    ASSERT_TRUE(scheduler.isScheduled(controller, &MainManagerController::dealDelayConnection));
    ASSERT_TRUE(scheduler.isScheduled(controller, &MainManagerController::addMNightOb));

    MainManagerController::purgeMainData();
    ASSERT_FALSE(MainManagerController::exists());
    // Only the address is compared: the controller itself is gone.
    EXPECT_FALSE(scheduler.isScheduled(controller, &MainManagerController::dealDelayConnection));
    EXPECT_FALSE(scheduler.isScheduled(controller, &MainManagerController::addMNightOb));
    // Under the sanitiser a schedule left behind would run on the freed controller here.
    run(5.0F);
}

// A timer's end and the world time at opposite limits, as a hostile snapshot can set them: the time left saturates.
TEST_F(MainControllerLifetime, ATimerAtTheLimitsTicksWithTheTimeLeftSaturated)
{
    engine::RefPtr<MainManagerController> controller(MainManagerController::getInstance());
    WorldData* world = WorldData::shared();
    auto* target = engine::Node::create();
    std::vector<int> ticks;
    int finished = 0;
    for (const TimeStampType type : {TimeStampType::kEverySecond, TimeStampType::kMidnight}) {
        controller->addTimerOb(
            type, target, [&ticks](engine::Ref*, int secondsLeft) { ticks.push_back(secondsLeft); },
            [&finished](engine::Ref*) { ++finished; });
    }
    // Both ends lie more than the int32 range ahead of the earliest world time.
    world->setsWorldsTime(-2147483647, 0);
    world->timerTags[1] = TimePostage{static_cast<int32_t>(TimeStampType::kMidnight), 2147483646};
    world->timerTags[2] = TimePostage{static_cast<int32_t>(TimeStampType::kEverySecond), 1};
    controller->onTime(0);
    EXPECT_EQ(ticks, (std::vector<int>{INT32_MAX, INT32_MAX})) << "the time left holds at the int32 limit";
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(world->timerTags.size(), 2U) << "timers far ahead stay";
    world->setsWorldsTime(2147483647, 0);
    controller->onTime(0);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(world->timerTags.count(2), 0U) << "a timer long past is done";
    world->timerTags.clear();
    for (const TimeStampType type : {TimeStampType::kEverySecond, TimeStampType::kMidnight}) {
        controller->removeTimerOb(type, target);
    }
}

TEST_F(MainControllerLifetime, ATapOnTheEnergyOverlayFliesTheEnergyOrClosesIt)
{
    for (const bool withItem : {true, false}) {
        SCOPED_TRACE(withItem ? "with the energy item" : "without it");
        engine::RefPtr<MainManagerController> controller(MainManagerController::getInstance());
        auto* overlay = engine::Node::create();
        scene->addChild(overlay, 0, MainManagerController::kEnergyOverlayTag);
        if (withItem) {
            overlay->addChild(engine::Node::create(), 0, MainManagerController::kEnergyItemTag);
        }
        touches().addTargetedDelegate(controller.get(), 0, true);
        std::vector<bool> posted;
        RVNotificationObserverManager* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
        bus->addObserver(
            &posted,
            [&posted](engine::Ref* object) {
                const auto* flag = dynamic_cast<RVBoolean*>(object);
                posted.push_back(flag && flag->getRVBooleanValue());
            },
            "city_energy_update");

        tap({10, 10});
        if (withItem) {
            // The flight runs with every other touch held back.
            EXPECT_FALSE(touches().isDispatchEvents());
            EXPECT_NE(scene->getChildByTag(MainManagerController::kEnergyOverlayTag), nullptr);
            run(1.5F);
            EXPECT_EQ(posted, std::vector<bool>{true});
            EXPECT_TRUE(touches().isDispatchEvents()) << "the touches come back when the flight lands";
        } else {
            EXPECT_TRUE(posted.empty());
        }
        EXPECT_EQ(scene->getChildByTag(MainManagerController::kEnergyOverlayTag), nullptr);
        // The controller no longer takes touches: a new overlay is not closed by a tap.
        auto* next = engine::Node::create();
        scene->addChild(next, 0, MainManagerController::kEnergyOverlayTag);
        tap({10, 10});
        EXPECT_EQ(scene->getChildByTag(MainManagerController::kEnergyOverlayTag), next);
        next->removeFromParent();
        bus->removeObserver(&posted, "city_energy_update");
        MainManagerController::purgeMainData();
    }
}

} // namespace
