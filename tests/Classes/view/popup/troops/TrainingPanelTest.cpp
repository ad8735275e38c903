// The training windows' shared steps: the count a slider stands for, the queue that blocks each training building,
// what the stocks fall short of, and the count-down of a running queue.
#include "../PopupFixture.h"

#include "Ext/RVUsualMeths.h"
#include "model/StackInfo.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "view/guiExt/SliderBar.h"
#include "view/popup/troops/TrainingPanel.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <tuple>
#include <vector>

namespace testing_popup {
namespace {

class TrainingPanelTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        WorldData::clearData();
        WorldData::shared()->setsWorldsTime(kNow, 0);
    }

    void TearDown() override
    {
        WorldData::clearData();
        PopupTest::TearDown();
    }

    static stackInfo& queue(int id, int type, int32_t start, int32_t end)
    {
        stackInfo& record = WorldData::shared()->queues[id];
        std::tie(record.type, record.startTime, record.updateTime) = std::tuple(type, start, end);
        return record;
    }

    static constexpr int32_t kNow = 1'700'000'000;
    /// Far enough from now that the seconds a test takes do not matter.
    static constexpr int32_t kLater = kNow + 10'000;
};

TEST_F(TrainingPanelTest, AMoveByTheWindowShowsTheWholeCountItMeant)
{
    SliderBar* slider =
        SliderBar::createSlider(engine::Scale9Sprite::create(), engine::Sprite::create(), engine::Sprite::create());
    ASSERT_NE(slider, nullptr);
    slider->setMinimumValue(0);
    slider->setMaximumValue(1);
    training_panel::SliderCount count;
    std::vector<int32_t> shown;
    const auto show = [&shown](int32_t n) { shown.push_back(n); };
    constexpr int32_t kMost = 100;
    slider->addTargetWithActionForControlEvents(
        slider, [&](engine::Ref*, engine::ControlEvent) { count.onChanged(slider, kMost, show); },
        engine::ControlEvent::ValueChanged);

    // 29 / 100 as a float times 100 falls just short of 29: the window's own move keeps 29, shown once.
    count.moveTo(*slider, 29, kMost, show);
    EXPECT_EQ(shown, std::vector<int32_t>{29});
    // Beyond the largest count, and below 1.
    shown.clear();
    count.moveTo(*slider, 500, kMost, show);
    count.moveTo(*slider, -3, kMost, show);
    EXPECT_EQ(shown, (std::vector<int32_t>{kMost, 1}));

    // A move by the player is its share of the largest count, and never below 1.
    shown.clear();
    slider->setValue(0.5F);
    slider->setValue(0);
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_EQ(shown[0], 50);
    EXPECT_EQ(shown[1], 1);
    EXPECT_FLOAT_EQ(slider->getValue(), 1.0F / kMost);

    EXPECT_EQ(training_panel::countAfterAdd(kMost, kMost), kMost);
    EXPECT_EQ(training_panel::countAfterAdd(kMost + 5, kMost), kMost);
    EXPECT_EQ(training_panel::countAfterAdd(7, kMost), 8);
    EXPECT_EQ(training_panel::countAfterReduce(1), 1);
    EXPECT_EQ(training_panel::countAfterReduce(0), 1);
    EXPECT_EQ(training_panel::countAfterReduce(7), 6);
}

TEST_F(TrainingPanelTest, EachTrainingBuildingWaitsOnlyForItsOwnRunningQueue)
{
    struct Case {
        int buildKey;
        int queueType;
    };
    const Case cases[] = {
        {419000001, 5},                                 // the wall
        {423000004, 1}, {424000001, 2}, {426000002, 4}, // the camps
        {423500001, 1},                                 // not a camp's type
        {400000001, 1},                                 // any other building
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buildKey);
        WorldData::shared()->queues.clear();
        EXPECT_TRUE(training_panel::queueIsFree(c.buildKey));
        queue(1, c.queueType, kNow, kNow - 1);
        EXPECT_TRUE(training_panel::queueIsFree(c.buildKey)) << "a queue that has ended";
        queue(2, c.queueType == 5 ? 4 : 5, kNow, kLater);
        EXPECT_TRUE(training_panel::queueIsFree(c.buildKey)) << "another building's queue";
        queue(3, c.queueType, kNow, kLater);
        EXPECT_FALSE(training_panel::queueIsFree(c.buildKey));
    }
}

TEST_F(TrainingPanelTest, TheShortfallIsWhatTheStocksLackOfTheTruncatedCosts)
{
    troopsInfo kind;
    std::tie(kind.woodCost, kind.stoneCost, kind.ironCost, kind.foodCost) = std::tuple(10, 3, 7, 1);
    ShortageInfo& stocks = WorldData::shared()->resources;
    std::tie(stocks.wood, stocks.silver, stocks.iron, stocks.food) = std::tuple(30, 2, 17, 0);
    // Five units at half price: wood 25, silver 7.5, iron 17.5 and food 2.5, each truncated.
    const training_panel::Shortfall missing = training_panel::shortfallOf(kind, 5, 0.5F);
    EXPECT_EQ(missing.wood, 0);
    EXPECT_EQ(missing.silver, 5);
    EXPECT_EQ(missing.iron, 0);
    EXPECT_EQ(missing.food, 2);
    EXPECT_EQ(missing.gold,
              RVUsualMeths::getEnoughResGlodCntByType(3, 5) + RVUsualMeths::getEnoughResGlodCntByType(1, 2));
}

TEST_F(TrainingPanelTest, TheCountdownRunsFromTheQueuesStartToItsEnd)
{
    EXPECT_FALSE(training_panel::tick(9, 2).has_value());

    queue(1, 1, kNow - 100, kNow + 300);
    const auto running = training_panel::tick(1, 2);
    ASSERT_TRUE(running.has_value());
    EXPECT_NEAR(running->left, 300, 2);
    EXPECT_NEAR(running->share, 0.75F, 0.01F);
    EXPECT_EQ(running->gold, RVUsualMeths::getEnoughGoldCntByTime(running->left, 2));

    // A queue without a start starts now: all of it is still to run.
    stackInfo& fresh = queue(2, 1, 0, kNow + 300);
    const auto started = training_panel::tick(2, 2);
    ASSERT_TRUE(started.has_value());
    EXPECT_NEAR(fresh.startTime, kNow, 2);
    EXPECT_FLOAT_EQ(started->share, 1.0F);

    queue(3, 1, kNow - 100, kNow - 1);
    queue(4, 1, kNow - 100, 0);
    for (const int id : {3, 4}) {
        const auto ended = training_panel::tick(id, 2);
        ASSERT_TRUE(ended.has_value());
        EXPECT_EQ(ended->left, 0);
        EXPECT_FLOAT_EQ(ended->share, 0.0F);
    }
}

} // namespace
} // namespace testing_popup
