/*
 * Checks how a march record takes in text dictionaries and how a map tile record holds an army
 * array. The march tests apply several updates to one record in turn, so each expectation depends
 * on what the earlier update left behind. The tile tests read a new record's defaults and then
 * follow the reference count of one array while tiles holding it are copied, assigned and
 * destroyed. Expected counts are relative to a baseline taken first.
 */
#include "RecordFixture.h"
#include "model/MarchInfo.h"
#include "model/WorldCityInfo.h"

namespace {

using record_testing::dict;
using record_testing::list;
using record_testing::RecordTest;

class MarchRecordsTest : public RecordTest {};

TEST_F(MarchRecordsTest, LeaderArmyMirrorsTheArmyWithoutItemIds)
{
    MarchInfo march;
    auto* source = dict({});
    // The stored key and armId are one higher than the text value: "0" lands under 1 and "3" under
    // 4. With no "leaderArmy" key the leader's army is copied from this list, with itemId left at
    // 0.
    source->setObject(list({dict({{"armId", "0"}, {"total", "50"}, {"dead", "2"}, {"itemId", "100101"}}),
                            dict({{"armId", "3"}, {"total", "9"}})}),
                      "army");
    march.updateParadeSoldiers(source);
    ASSERT_EQ(march.army.size(), 2u);
    EXPECT_EQ(march.army.at(1).itemId, 100101);
    EXPECT_EQ(march.army.at(1).total, 50);
    EXPECT_EQ(march.army.at(4).armId, 4);
    ASSERT_EQ(march.leaderArmy.size(), 2u);
    EXPECT_EQ(march.leaderArmy.at(1).itemId, 0);
    EXPECT_EQ(march.leaderArmy.at(1).dead, 2);

    auto* withLeader = dict({});
    withLeader->setObject(list({dict({{"armId", "1"}, {"total", "5"}})}), "army");
    withLeader->setObject(list({dict({{"armId", "2"}, {"total", "7"}})}), "leaderArmy");
    // A list that is present replaces the earlier one, so leaderArmy shrinks from two entries to
    // the single entry 3.
    march.updateParadeSoldiers(withLeader);
    EXPECT_EQ(march.army.count(2), 1u);
    ASSERT_EQ(march.leaderArmy.size(), 1u);
    EXPECT_EQ(march.leaderArmy.at(3).total, 7);

    // A missing "army" key leaves the army as it was instead of emptying it.
    march.updateParadeSoldiers(dict({}));
    EXPECT_EQ(march.army.size(), 1u);
}

TEST_F(MarchRecordsTest, LineTimesSkipWhatIsNotADictionary)
{
    MarchInfo march;
    // The seeded entry must be gone after parsing, which shows that the list is rebuilt and not
    // appended to.
    march.lineTimes = {{1}};
    march.parseParadeTime(list({dict({{"mt", "30"}}), engine::String::create("x"), dict({})}));
    ASSERT_EQ(march.lineTimes.size(), 2u);
    EXPECT_EQ(march.lineTimes[0].duration, 30);
    EXPECT_EQ(march.lineTimes[1].duration, 0);
    march.parseParadeTime(nullptr);
    EXPECT_TRUE(march.lineTimes.empty());
}

TEST_F(MarchRecordsTest, GatheringEndsFromTheLastSpeedChange)
{
    MarchInfo march;
    march.gatherAmount = 1000;
    march.gatherSpeed = 2.5F;
    march.digStartTime = 100;
    // 1000 at 2.5 per second takes 400 seconds, and 100 + 400 = 500.
    EXPECT_DOUBLE_EQ(march.getDigEndTime(), 500.0);
    march.speedChangeTime = 200;
    march.collected = 500;
    // The remaining 500 take 200 seconds, counted from the speed change and no longer from
    // digStartTime: 200 + 200 = 400.
    EXPECT_DOUBLE_EQ(march.getDigEndTime(), 400.0);
    // With a speed of zero no duration can be divided out, so the result is endTime.
    march.gatherSpeed = 0;
    march.endTime = 900;
    EXPECT_DOUBLE_EQ(march.getDigEndTime(), 900.0);
    EXPECT_EQ(MarchInfo().ownerType, 2);
    EXPECT_EQ(MarchInfo().arrivalState, -1);
}

TEST_F(MarchRecordsTest, NewTileRecordsStartAtTheirDefaults)
{
    const WorldCityInfo tile;
    EXPECT_EQ(tile.cityIndex, 0u);
    EXPECT_EQ(tile.mainIndex, -1);
    EXPECT_EQ(tile.marchIndex, -1);
    EXPECT_EQ(tile.subType, -1);
    EXPECT_EQ(tile.palaceId, "301");
    EXPECT_EQ(tile.smallNpcAllianceId, "0");
    EXPECT_FALSE(tile.smallNpcEnemyArmy);
}

TEST_F(MarchRecordsTest, EachTileCopyHoldsTheEnemyArmyUntilItGoes)
{
    engine::RefPtr<engine::Array> army(engine::Array::create());
    const uint32_t alone = army->getReferenceCount();
    {
        WorldCityInfo tile;
        tile.smallNpcEnemyArmy = army.get();
        EXPECT_EQ(army->getReferenceCount(), alone + 1);
        {
            const WorldCityInfo copy = tile;
            EXPECT_EQ(copy.smallNpcEnemyArmy.getObject(), army.get());
            EXPECT_EQ(army->getReferenceCount(), alone + 2) << "a copy holds the array of its own";
            WorldCityInfo assigned;
            assigned = copy;
            EXPECT_EQ(army->getReferenceCount(), alone + 3);
            // Assigning a tile without an army lets go of the one held.
            assigned = WorldCityInfo();
            EXPECT_FALSE(assigned.smallNpcEnemyArmy);
            EXPECT_EQ(army->getReferenceCount(), alone + 2);
        }
        EXPECT_EQ(army->getReferenceCount(), alone + 1) << "a copy that goes releases its hold";
    }
    EXPECT_EQ(army->getReferenceCount(), alone);
}

} // namespace
