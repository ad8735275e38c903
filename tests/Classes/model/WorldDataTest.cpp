#include "model/WorldData.h"

#include "RecordFixture.h"
#include "model/GoldSwapItem.h"
#include "model/MailDataInfo.h"
#include "model/MissionInfo.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <vector>

namespace {

using record_testing::RecordTest;

class WorldDataTest : public RecordTest {
protected:
    void TearDown() override
    {
        restoreZone();
        RecordTest::TearDown();
    }

    void useZone(const char* zone)
    {
        if (!m_savedZone) {
            const char* old = std::getenv("TZ");
            m_savedZone = old ? old : "";
            m_hadZone = old != nullptr;
        }
        setenv("TZ", zone, 1);
        tzset();
    }

    void restoreZone()
    {
        if (!m_savedZone) {
            return;
        }
        if (m_hadZone) {
            setenv("TZ", m_savedZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> m_savedZone;
    bool m_hadZone = false;
};

TEST_F(WorldDataTest, IsOneObjectUntilClearedAndStartsAtItsDefaults)
{
    WorldData* first = WorldData::shared();
    EXPECT_EQ(first, WorldData::shared());
    first->isInitFinished = true;
    first->buildingMaxLevel = 30;
    first->cityStyle = 7;

    EXPECT_EQ(WorldData::clearData(), 0);
    WorldData* second = WorldData::shared();
    EXPECT_FALSE(second->isInitFinished);
    EXPECT_EQ(second->cityStyle, WorldData::kDefaultCityStyle);
    EXPECT_EQ(second->allianceFlagCount, WorldData::kDefaultAllianceFlagCount);
    EXPECT_EQ(second->buildingMaxLevel, 99999) << "no cap before the configuration";
    EXPECT_EQ(second->generalMaxLevel, 0);
    EXPECT_TRUE(second->harvestAnimText.empty());
    EXPECT_EQ(second->playerInfo.serverId, -1);
}

TEST_F(WorldDataTest, WorldTimeRunsFromTheLastSynchronisation)
{
    clock().setWallStart(2'000'000);
    WorldData* world = WorldData::shared();
    // Before any synchronisation the world time is the device clock.
    EXPECT_EQ(world->getWorldTime(), 2'000'000);

    world->setsWorldsTime(1'000'000, 8);
    clock().advance(90);
    EXPECT_EQ(world->getWorldTime(), 1'000'090);
    EXPECT_EQ(world->getsTimeStamp(), 1'000'090);
    EXPECT_EQ(world->getTimeZoneServer(), 8);
}

TEST_F(WorldDataTest, DeviceZoneIsTakenInWholeHoursTowardZero)
{
    struct Case {
        const char* zone;
        int32_t hours;
    };
    for (const Case& c :
         {Case{"UTC0", 0}, Case{"CST-8", 8}, Case{"IST-5:30", 5}, Case{"NST3:30", -3}, Case{"MART9:30", -9}}) {
        useZone(c.zone);
        WorldData::shared()->setsWorldsTime(1'000'000, 0);
        EXPECT_EQ(WorldData::shared()->getTimeZoneClient(), c.hours) << c.zone;
    }
}

TEST_F(WorldDataTest, ConvertsBetweenServerAndDeviceTimes)
{
    WorldData* world = WorldData::shared();
    world->setsWorldsTime(1'000'000, 0);
    world->clientTimeZone = 8;
    EXPECT_EQ(world->getLocalTime(), world->getWorldTime() + 28'800);
    EXPECT_EQ(world->changeTime(100), 28'900);
    EXPECT_EQ(world->changeTime(0), 0);
    EXPECT_EQ(world->changeTime(-5), 0);
    EXPECT_DOUBLE_EQ(world->resnewTime(28'900.0), 100.0);
}

TEST_F(WorldDataTest, RandomNumbersStayInTheirRangeAndAnEmptyRangeGivesItsStart)
{
    WorldData* world = WorldData::shared();
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const int32_t value = world->getsRandList(30, 60);
        ASSERT_GE(value, 30);
        ASSERT_LT(value, 60);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 30u);
    EXPECT_EQ(world->getsRandList(5, 5), 5);
    EXPECT_EQ(world->getsRandList(9, 3), 9);
}

TEST_F(WorldDataTest, FreeSpeedTimeIsTheConfiguredOneWithoutVip)
{
    WorldData::shared()->setFreeSpeedTime(300);
    EXPECT_EQ(WorldData::shared()->getFreeSpeedTime(), 300);
}

TEST_F(WorldDataTest, OfferLookupsWalkTheOffersInKeyOrder)
{
    WorldData* world = WorldData::shared();
    EXPECT_EQ(world->getGoldSwapItem("gold.small"), nullptr);
    for (const char* key : {"20", "10", "30"}) {
        auto offer = std::make_unique<GoldSwapItem>();
        offer->id = key;
        offer->productId = std::string(key) == "30" ? "gold.large" : "gold.small";
        world->storeOffers[key] = std::move(offer);
    }
    ASSERT_NE(world->getGoldSwapItem("gold.small"), nullptr);
    EXPECT_EQ(world->getGoldSwapItem("gold.small")->id, "10");
    EXPECT_EQ(world->getGoldSwapItem("gold.none"), nullptr);
    ASSERT_NE(world->getGoldSwapItemById("30"), nullptr);
    EXPECT_EQ(world->getGoldSwapItemById("30")->productId, "gold.large");
    EXPECT_EQ(world->getGoldSwapItemById("40"), nullptr);
}

TEST_F(WorldDataTest, DestroyingTheWorldStateReleasesTheRecordsItHolds)
{
    WorldData* world = WorldData::shared();
    auto* setting = PushSetDataInfo::create();
    auto* mail = MailDataInfo::create();
    auto* firstAffair = eventInfo::create();
    auto* secondAffair = eventInfo::create();
    const std::vector<engine::Ref*> records = {setting, mail, firstAffair, secondAffair};
    for (engine::Ref* record : records) {
        record->retain();
    }
    world->pushSettings.emplace_back(setting);
    world->mails["m1"] = mail;
    world->panelOneAffairs["a1"] = firstAffair;
    world->panelTwoAffairs["a2"] = secondAffair;
    for (engine::Ref* record : records) {
        EXPECT_EQ(record->getReferenceCount(), 3u); // ours, the autorelease pool's and the world state's
    }
    WorldData::clearData();
    for (engine::Ref* record : records) {
        EXPECT_EQ(record->getReferenceCount(), 2u) << "released once, and only once";
        record->release();
    }
}

} // namespace
