/*
 * Tracks the current online reward and the moment it can be collected. updateReward stores the
 * server's index and turns the remaining time into an end time, then announces the icon.
 * getCurrentRewardInfo finds the table row for that stored index on each call. The instance is
 * made on first use and can be destroyed and made again.
 */
#include "controller/quest/OnlineRewardController.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/SaturatingMath.h"
#include "model/DictRead.h"
#include "model/WorldData.h"

#include "engine/base/Dictionary.h"

#include <memory>
#include <string>

namespace {

constexpr const char* kShowIcon = "SHOW_OL_REWARD_ICON";
constexpr const char* kTable = "onlinereward";

std::unique_ptr<OnlineRewardController>& holder()
{
    static std::unique_ptr<OnlineRewardController> instance;
    return instance;
}

} // namespace

OnlineRewardController* OnlineRewardController::getInstance()
{
    if (!holder()) {
        holder().reset(new OnlineRewardController());
        holder()->reset();
    }
    return holder().get();
}

void OnlineRewardController::DestroyInstance()
{
    if (holder()) {
        holder()->reset();
        holder().reset();
    }
}

void OnlineRewardController::reset()
{
    m_currentIndex = 0;
    m_timeForCurrentReward = 0;
    m_claimPending = false;
}

void OnlineRewardController::updateReward(int index, int32_t restTime)
{
    // Stored before the table check, so the index is kept even when the table is absent.
    m_currentIndex = index;
    engine::Dictionary* table = RVConfigAnalyzer::getInstance()->getGroupDictByKey(kTable);
    // Without the table nothing is posted, as this controller's own description gives; the reply's description,
    // which posts for every id above 0, does not speak of the table.
    if (!table) {
        return;
    }
    const int32_t now = WorldData::shared()->getsTimeStamp();
    const std::string id = std::to_string(index);
    for (const auto& entry : *table) {
        const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
        if (row && dict_read::text(row, "id") == id) {
            // An end time rather than a countdown: now 1000 with 300 left gives 1300. The
            // saturating sum holds at the limit instead of wrapping. If no row matches, the
            // earlier end time stays.
            m_timeForCurrentReward = saturatingAdd(now, restTime);
        }
    }
    // Index 0 means no current reward and stays silent.
    if (index > 0) {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kShowIcon);
    }
}

engine::Dictionary* OnlineRewardController::getCurrentRewardInfo() const
{
    if (m_currentIndex == 0) {
        return nullptr;
    }
    engine::Dictionary* table = RVConfigAnalyzer::getInstance()->getGroupDictByKey(kTable);
    if (!table) {
        return nullptr;
    }
    const std::string id = std::to_string(m_currentIndex);
    for (const auto& entry : *table) {
        auto* row = dynamic_cast<engine::Dictionary*>(entry.value.get());
        if (row && dict_read::text(row, "id") == id) {
            // The row still belongs to the table; the caller gets a pointer, not a copy.
            return row;
        }
    }
    return nullptr;
}
