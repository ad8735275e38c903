// March times and their black-earth stretches, a march's place on its path, and marches turning home on the client
// clock, with the re-request of an overdue march list.
#include "WorldFixture.h"

#include "DceWorldOpt.pb.h"

namespace {

using world_testing::WorldTest;

// Checks how long marches take and how their state changes with time, on a clock the tests move by
// hand. Each test starts from the same world time, so expected times are written as offsets from
// it. The first fixture sets speeds at which a tile normally takes one second; the second adds a
// helper that builds a march of the player's own. The tests then age that march by its end time or
// by the clock and hand it to the client's checks, which may change it in place, so both the
// returned flag and the march's fields matter.
constexpr double kNow = 1'700'000'000;

uint32_t indexAt(int x, int y)
{
    return WorldNewManager::getCityIndexByCityPos(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
}

class MarchTiming : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        setWorldTime(kNow);
        WorldAllConfig& config = WorldData::shared()->worldConfig;
        config.marchValues = {100, 0, 2.5, 0, 0, 0}; // one tile a second; the black earth 2.5 times slower
        config.scoutValues = {10, 20};
    }
};

TEST_F(MarchTiming, ADistanceTakesWholeSeconds)
{
    EXPECT_EQ(GlobalUtil::getDistanceTime(0, WORLD_CITY_BIG, MARCH_METHOD_NORMAL, 1), 0);
    EXPECT_EQ(GlobalUtil::getDistanceTime(0.2, WORLD_CITY_BIG, MARCH_METHOD_NORMAL, 1), 1) << "rounded up";
    EXPECT_EQ(GlobalUtil::getDistanceTime(30, WORLD_CITY_BIG, MARCH_METHOD_NORMAL, 2), 60);
    // The last argument plays no part for a scout: a factor of 7 on these 60 seconds would give
    // 420.
    EXPECT_EQ(GlobalUtil::getDistanceTime(30, WORLD_CITY_BIG, MARCH_METHOD_SCOUT, 7), 60) << "10 x 20 x 30 / 100";
}

// The same tiles can cost differently by route. Wholly inside, 20 tiles take 20 x 2.5 = 50, but a
// march that crosses the black earth has the factor cut to 2, so its middle stretch takes 208 and
// not 260, and the whole 404 and not 456.
TEST_F(MarchTiming, TheBlackEarthStretchGoesAtItsOwnRate)
{
    // Outside: 300 tiles at one a second.
    EXPECT_EQ(GlobalUtil::getDistanceTime(indexAt(100, 100), indexAt(400, 100), WORLD_CITY_BIG, MARCH_METHOD_NORMAL),
              300);
    // Wholly inside: the whole time times 2.5.
    EXPECT_EQ(GlobalUtil::getDistanceTime(indexAt(740, 1500), indexAt(760, 1500), WORLD_CITY_BIG, MARCH_METHOD_NORMAL),
              50);
    // Across: 99 tiles outside, 104 at the truncated factor 2, 97 outside.
    EXPECT_EQ(GlobalUtil::getDistanceTime(indexAt(600, 1500), indexAt(900, 1500), WORLD_CITY_BIG, MARCH_METHOD_NORMAL),
              99 + 208 + 97);

    // Set only now, because the first check above times the same two tiles at 300. From here the
    // distance ends at x 200 and not 400.
    WorldCityInfo& target = store.tileAt(indexAt(400, 100));
    target.marchIndex = static_cast<int32_t>(indexAt(200, 100));
    EXPECT_EQ(GlobalUtil::getDistanceTime(indexAt(100, 100), indexAt(400, 100), WORLD_CITY_BIG, MARCH_METHOD_NORMAL),
              100)
        << "timed to the tile's march index";
}

TEST_F(MarchTiming, AMarchMovesAlongItsLines)
{
    MarchInfo march;
    march.startTime = static_cast<int32_t>(kNow - 30);
    march.endTime = static_cast<int32_t>(kNow + 70);
    const engine::Vec2 start(0, 0);
    const engine::Vec2 end(100, 0);
    EXPECT_EQ(march.getCurrentParadeLineIndex(), 0);
    EXPECT_DOUBLE_EQ(march.getCurrentParadeLineTimeLeft(), 70);
    EXPECT_DOUBLE_EQ(march.getCurrentParadeLineTotalTime(), 100);
    EXPECT_NEAR(march.getCurrentParadePosition(start, end).x, 30, 1e-4);
    EXPECT_EQ(march.getCurrentParadeLineLeft(start, end, engine::Vec2(30, 0)), engine::Vec2(70, 0));

    // The 30 seconds gone use up the first line's 20 and ten of the second's 50, which leaves 40.
    march.lineTimes = {{20}, {50}, {30}};
    EXPECT_EQ(march.getCurrentParadeLineIndex(), 1);
    EXPECT_DOUBLE_EQ(march.getCurrentParadeLineTimeLeft(), 40);
    EXPECT_DOUBLE_EQ(march.getCurrentParadeLineTotalTime(), 50);

    // The line times are still set, yet the index falls back to 0 at the end, so index 0 alone
    // does not mean that a march has just set out.
    march.endTime = static_cast<int32_t>(kNow);
    EXPECT_EQ(march.getCurrentParadeLineIndex(), 0);
    EXPECT_DOUBLE_EQ(march.getCurrentParadeLineTimeLeft(), 1) << "after its end a path has one second left";

    MarchInfo instant;
    // With equal start and end, the share of the way covered would be a division by zero; the end
    // point is given even though that moment is still five seconds off.
    instant.startTime = instant.endTime = static_cast<int32_t>(kNow + 5);
    EXPECT_EQ(instant.getCurrentParadePosition(start, end), end) << "a line without duration is done";
}

class MarchProgress : public MarchTiming {
protected:
    // Start and target lie 30 and 40 tiles apart along the axes, so 50 in a straight line, or 50
    // seconds at the fixture's speed; the return times expected below rest on this. The caller
    // sets the end time.
    MarchInfo own(int32_t marchType, int32_t targetType, int32_t state)
    {
        MarchInfo march;
        march.uuid = "61";
        march.ownerType = MarchInfo::kOwnMarch;
        march.marchType = marchType;
        march.targetType = targetType;
        march.state = state;
        march.startIndex = static_cast<int32_t>(indexAt(100, 100));
        march.targetIndex = static_cast<int32_t>(indexAt(130, 140));
        return march;
    }
};

TEST_F(MarchProgress, AReturnArrivesOnceItsLegIsOverBySecondAndStep)
{
    MarchInfo march = own(MarchType::Plain, WORLD_CITY_BIG, march_state::kReturning);
    march.endTime = static_cast<int32_t>(kNow);
    EXPECT_FALSE(GlobalUtil::checkMarchProcess(march, 0));
    EXPECT_FALSE(GlobalUtil::checkMarchProcess(march, 0.5F)) << "now + 0.5 - 1 is before the end";
    EXPECT_TRUE(GlobalUtil::checkMarchProcess(march, 1.5F));
    // Now the clock alone has to do it, without a step: now + 2 - 1 is past the end.
    clock().advance(2);
    EXPECT_TRUE(GlobalUtil::checkMarchProcess(march, 0));

    MarchInfo foreign = march;
    foreign.ownerType = 2;
    foreign.state = march_state::kOutbound;
    // An own attack on a city this long overdue would turn home, so here the owner type is what
    // holds the march back.
    foreign.endTime = static_cast<int32_t>(kNow - 100);
    EXPECT_FALSE(GlobalUtil::checkMarchProcess(foreign, 0)) << "someone else's march never turns on the client";
    EXPECT_EQ(foreign.state, march_state::kOutbound);
}

TEST_F(MarchProgress, AnAttackOnACityTurnsHomeAtItsArrival)
{
    MarchInfo attack = own(MarchType::Plain, WORLD_CITY_BIG, march_state::kOutbound);
    attack.endTime = static_cast<int32_t>(kNow - 1);
    EXPECT_FALSE(GlobalUtil::checkMarchProcess(attack, 0));
    EXPECT_EQ(attack.state, march_state::kOutbound) << "only after end < now - 1";
    attack.endTime = static_cast<int32_t>(kNow - 2);
    // The result is false although the march turns: it has only begun its way back, and true is
    // for a return that has arrived.
    EXPECT_FALSE(GlobalUtil::checkMarchProcess(attack, 0));
    EXPECT_EQ(attack.state, march_state::kReturning);
    EXPECT_EQ(attack.startIndex, static_cast<int32_t>(indexAt(130, 140)));
    // The way back counts from the old end and not from the moment of the check, so a late check
    // does not delay the arrival.
    EXPECT_EQ(attack.startTime, static_cast<int32_t>(kNow - 2));
    EXPECT_EQ(attack.endTime, static_cast<int32_t>(kNow - 2 + 50)) << "50 tiles back";
    EXPECT_EQ(attack.marchTime, 50);

    MarchInfo onMine = own(MarchType::Plain, WORLD_CITY_RESOURCE, march_state::kOutbound);
    onMine.endTime = static_cast<int32_t>(kNow - 100);
    GlobalUtil::checkMarchProcess(onMine, 0);
    EXPECT_EQ(onMine.state, march_state::kOutbound) << "the server turns it";
}

TEST_F(MarchProgress, AGathererTurnsHomeWhenItsLoadIsFull)
{
    MarchInfo gatherer = own(MarchType::Gather, WORLD_CITY_RESOURCE, march_state::kAtTarget);
    gatherer.digStartTime = static_cast<int32_t>(kNow - 200);
    gatherer.gatherAmount = 300;
    // 300 at two a second takes 150 seconds from now - 200, so the load was full at now - 50.
    gatherer.gatherSpeed = 2;
    EXPECT_FALSE(GlobalUtil::checkMarchProcess(gatherer, 0));
    EXPECT_EQ(gatherer.state, march_state::kReturning);
    EXPECT_EQ(gatherer.startTime, static_cast<int32_t>(kNow - 50)) << "home from when it was full, not from now";
    EXPECT_EQ(gatherer.endTime, static_cast<int32_t>(kNow - 50 + 50));

    MarchInfo slower = own(MarchType::Gather, WORLD_CITY_RESOURCE, march_state::kAtTarget);
    slower.digStartTime = static_cast<int32_t>(kNow - 200);
    slower.gatherAmount = 300;
    slower.collected = 100;
    // 100 were loaded by now - 100 and one a second since adds 100 more, so the load will be full
    // only at now + 100.
    slower.speedChangeTime = static_cast<int32_t>(kNow - 100);
    slower.gatherSpeed = 1;
    GlobalUtil::checkMarchProcess(slower, 0);
    EXPECT_EQ(slower.state, march_state::kAtTarget) << "200 more at one a second";
}

TEST_F(MarchProgress, AnOverdueListIsAskedForAgainAtMostThreeTimes)
{
    TimeUpMarchProcesser* overdue = TimeUpMarchProcesser::getInstance();
    WorldData::shared()->playerInfo.name = "Ada";
    MarchInfo late = own(MarchType::Plain, WORLD_CITY_SMALL, march_state::kOutbound);
    late.ownerName = "Ada";
    late.endTime = static_cast<int32_t>(kNow - 1);
    overdue->check(late);
    ASSERT_EQ(overdue->timeUpParades.count("61"), 1u);
    MarchInfo foreign = late;
    foreign.uuid = "62";
    // The copy keeps the own owner type, so it is the name, compared with the player's, that
    // leaves this march out.
    foreign.ownerName = "Bo";
    overdue->check(foreign);
    EXPECT_EQ(overdue->timeUpParades.count("62"), 0u);

    const auto requests = [] { return sentOf<DceWorldOpt>().size(); };
    clock().advance(5);
    overdue->refresh();
    EXPECT_EQ(requests(), 0u) << "stamped exactly five seconds ago";
    // Six seconds pass the five-second wait in each round, so the first three rounds send a
    // request and the fourth is stopped by the limit.
    for (int round = 1; round <= 4; ++round) {
        clock().advance(6);
        overdue->refresh();
    }
    EXPECT_EQ(requests(), 3u);
    EXPECT_EQ(sentOf<DceWorldOpt>()[0].type(), WorldOp::RefreshMarches);
    overdue->resetReDoTimet();
    clock().advance(6);
    overdue->refresh();
    EXPECT_EQ(requests(), 4u);
}

TEST_F(MarchProgress, TheMarchListReplyRebuildsTheOwnMarches)
{
    MarchInfo& mine = store.marches["71"];
    mine = own(MarchType::Gather, WORLD_CITY_RESOURCE, march_state::kAtTarget);
    // The helper gives its marches the id 61, so the id is set again to agree with the key in the
    // store.
    mine.uuid = "71";
    store.tileOccupants[5] = "71";
    MarchInfo& theirs = store.marches["72"];
    theirs.uuid = "72";
    TimeUpMarchProcesser::getInstance()->addTimeUpParade("71");

    // The reply names only 73. So 71, an own march missing from it, goes together with its tile
    // entry and its overdue stamp, while 72, not marked as own, stays.
    auto* reply = world_testing::with(world_testing::dict({}), "m",
                                      world_testing::list({world_testing::dict({{"uuid", "73"}, {"oType", "0"}})}));
    TimeUpMarchProcesser::getInstance()->sendRequestDataBack(reply);
    EXPECT_EQ(store.marches.count("71"), 0u);
    EXPECT_EQ(store.marches.count("72"), 1u);
    EXPECT_EQ(store.marches.count("73"), 1u);
    EXPECT_TRUE(store.tileOccupants.empty());
    EXPECT_TRUE(TimeUpMarchProcesser::getInstance()->timeUpParades.empty());
}

} // namespace
