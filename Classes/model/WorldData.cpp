#include "model/WorldData.h"

#include "controller/city/VipControl.h"
#include "engine/base/Clock.h"
#include "model/GoldSwapItem.h"
#include "model/MailDataInfo.h"
#include "model/MissionInfo.h"
#include "model/PlayerRankDataInfo.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <utility>

namespace {

WorldData* g_worldData = nullptr;

constexpr int32_t kSecondsPerHour = 3600;
/// Added to the device clock when the random numbers are seeded.
constexpr int64_t kRandSeedOffset = 11;
// The 48-bit linear congruential generator of the system library's lrand48 family.
constexpr uint64_t kRandMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kRandIncrement = 0xBULL;
constexpr uint64_t kRandMask = (1ULL << 48) - 1;
constexpr uint64_t kRandSeedLow = 0x330EULL;
constexpr int kRandOutputShift = 17;

/// The device clock in whole seconds since the epoch.
int64_t deviceNow()
{
    return static_cast<int64_t>(std::floor(engine::Clock::get().wallSeconds()));
}

int32_t clampToInt32(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

} // namespace

WorldData::WorldData() = default;

// The maps release what they still hold (mails, offers, cards, affairs, push settings), once each.
WorldData::~WorldData() = default;

WorldData* WorldData::shared()
{
    if (!g_worldData) {
        g_worldData = new WorldData();
        g_worldData->initRand();
        g_worldData->harvestAnimText.clear();
        g_worldData->isCrossServer = false;
        g_worldData->isRoleInfoUploaded = false;
        g_worldData->allianceFlagCount = kDefaultAllianceFlagCount;
    }
    return g_worldData;
}

int WorldData::clearData()
{
    // Forgotten first, so that nothing torn down with it finds the old world state.
    WorldData* old = std::exchange(g_worldData, nullptr);
    if (old) {
        old->release();
    }
    return 0;
}

int32_t WorldData::getFreeSpeedTime() const
{
    const int32_t vipFreeTime = VipControl::getInstance()->getVIPBuildFreeTime();
    return vipFreeTime > 0 ? vipFreeTime : freeSpeedTime;
}

GoldSwapItem* WorldData::getGoldSwapItem(const std::string& productId) const
{
    for (const auto& [key, offer] : storeOffers) {
        if (offer && offer->productId == productId) {
            return offer.get();
        }
    }
    return nullptr;
}

GoldSwapItem* WorldData::getGoldSwapItemById(const std::string& offerId) const
{
    for (const auto& [key, offer] : storeOffers) {
        if (offer && offer->id == offerId) {
            return offer.get();
        }
    }
    return nullptr;
}

std::shared_ptr<GoldSwapItem> WorldData::findStoreOffer(const std::string& offerId) const
{
    const auto found = storeOffers.find(offerId);
    return found == storeOffers.end() ? nullptr : found->second;
}

void WorldData::setsWorldsTime(int64_t serverTime, int32_t serverZone)
{
    syncServerTime = clampToInt32(serverTime);
    syncLocalTime = clampToInt32(deviceNow());
    serverTimeZone = serverZone;
    const auto local = static_cast<time_t>(syncLocalTime);
    std::tm broken{};
    localtime_r(&local, &broken);
    // Whole hours, truncated toward zero: +5:30 gives 5, -3:30 gives -3.
    clientTimeZone = static_cast<int32_t>(broken.tm_gmtoff / kSecondsPerHour);
}

int32_t WorldData::getWorldTime() const
{
    return clampToInt32(int64_t{syncServerTime} + (deviceNow() - syncLocalTime));
}

int32_t WorldData::getLocalTime() const
{
    return clampToInt32(int64_t{getWorldTime()} + int64_t{clientTimeZone} * kSecondsPerHour);
}

int32_t WorldData::changeTime(int64_t time) const
{
    if (time <= 0) {
        return 0;
    }
    return clampToInt32(time + int64_t{clientTimeZone} * kSecondsPerHour);
}

double WorldData::resnewTime(double time) const
{
    return time - static_cast<double>(clientTimeZone) * kSecondsPerHour;
}

void WorldData::initRand()
{
    const auto seed = static_cast<uint64_t>(deviceNow() + kRandSeedOffset);
    m_randState = (((seed & 0xFFFFFFFFULL) << 16) | kRandSeedLow) & kRandMask;
}

int32_t WorldData::getsRandList(int32_t a, int32_t b)
{
    if (b <= a) {
        // An empty range has no value in it; its lower end is the harmless answer.
        return a;
    }
    m_randState = (m_randState * kRandMultiplier + kRandIncrement) & kRandMask;
    const auto draw = static_cast<int64_t>(m_randState >> kRandOutputShift);
    return static_cast<int32_t>(a + draw % (int64_t{b} - a));
}
