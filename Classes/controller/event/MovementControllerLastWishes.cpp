// The month-card rule and the last-wishes tasks of the event controller.
#include "controller/event/MovementController.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "model/DictRead.h"
#include "model/GoldSwapItem.h"
#include "model/ThreeDaysRewardInfo.h"
#include "model/WorldData.h"

#include "engine/io/UserDefault.h"

#include <fmt/printf.h>

namespace {

constexpr double kSecondsPerDay = 86400;
constexpr const char* kMonthCardOfferType = "4";

/// The next-day mark as the store keeps it: no decimals.
std::string formatMark(double mark)
{
    // Rounds to a whole number, so a mark of 86400.0 becomes "86400". Marks are compared as text,
    // which makes this format part of the stored data.
    return fmt::sprintf("%.f", mark);
}

/// Moves the world state's next-day mark on by a day once it lies behind the server's clock.
double advancedMark()
{
    WorldData* world = WorldData::shared();
    // Changes the shared world state, by one day at most per call: a mark of 1000 with the clock
    // at 1500 becomes 87400. A mark equal to the clock is left as it is.
    if (world->monthCardResetTime < world->getsTimeStamp()) {
        world->monthCardResetTime += kSecondsPerDay;
    }
    return world->monthCardResetTime;
}

} // namespace

// Returns the first month-card offer in the order of the container, or an empty string when there
// is none.
std::string MovementController::getMovementMonthCardId() const
{
    for (const auto& [id, offer] : WorldData::shared()->storeOffers) {
        if (offer && offer->type == kMonthCardOfferType) {
            return offer->id;
        }
    }
    return {};
}

// Decides by kingdom number. An odd kingdom shows the card on the first call under a new day mark
// and then for as long as this object lives; an even one shows it while the stored load count is
// 2.
bool MovementController::showMovementMonthCard()
{
    engine::UserDefault& store = engine::UserDefault::getInstance();
    const bool oddKingdom = WorldData::shared()->playerInfo.serverId % 2 != 0;
    if (oddKingdom) {
        if (m_monthCardShown) {
            return true;
        }
        const std::string mark = formatMark(advancedMark());
        const std::string stored = store.getStringForKey(kMarkKey);
        // A mark that differs from the stored one means a new day. It is saved at once, so after a
        // restart on the same day the card is not shown again.
        if (stored.empty() || stored != mark) {
            m_monthCardShown = true;
            store.setStringForKey(kMarkKey, mark);
            store.flush();
            return true;
        }
        store.flush();
        return m_monthCardShown;
    }
    const std::string mark = formatMark(advancedMark());
    const std::string stored = store.getStringForKey(kMarkKey);
    if (stored.empty() || stored != mark) {
        store.setStringForKey(kMarkKey, mark);
        // A new day restarts the count at 1 and hides the card for this call.
        store.setIntegerForKey(kLoadCountKey, 1);
        store.flush();
        return false;
    }
    constexpr int kShowingLoad = 2;
    return store.getIntegerForKey(kLoadCountKey) == kShowingLoad;
}

void MovementController::refreshLastWillsData(engine::Dictionary* dict)
{
    // Set before the tasks are built, because `InitLastWillsArray` reads the flag to decide
    // whether to notify.
    m_lastWishesOpen = dict_read::flag(dict, "open");
    m_lastWishesEndTime = dict_read::integer(dict, "endtime");
    if (m_lastWishesOpen) {
        auto* quests = dict ? dict->objectAs<engine::Array>("quest") : nullptr;
        // Without a quest list an empty one is passed, so the tasks from the configuration are
        // still created.
        InitLastWillsArray(quests ? quests : engine::Array::create());
    }
}

void MovementController::clearLastWishesTasks()
{
    for (auto& [id, task] : m_lastWishesTasks) {
        // Balances the retain made in `InitLastWillsArray`; the map does not release its tasks by
        // itself.
        task->release();
    }
    m_lastWishesTasks.clear();
}

void MovementController::InitLastWillsArray(engine::Array* tasks)
{
    clearLastWishesTasks();
    if (const engine::Dictionary* table = RVConfigAnalyzer::getInstance()->getGroupDictByKey("threedays")) {
        for (const auto& entry : *table) {
            const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
            ThreeDaysRewardInfo* task = ThreeDaysRewardInfo::create();
            // The map holds plain pointers, so this retain is what keeps the task alive after the
            // method returns.
            task->retain();
            task->analysis(row);
            const std::string key = entry.key;
            // An earlier task under the same key is released before its pointer is overwritten, or
            // it would leak.
            if (auto found = m_lastWishesTasks.find(key); found != m_lastWishesTasks.end()) {
                found->second->release();
            }
            m_lastWishesTasks[key] = task;
        }
    }
    // Runs after the table is filled, since states are matched by id and unknown ids are skipped.
    // It may also close the event, which is why the flag is tested again below.
    refreshLastWills(tasks);
    if (m_lastWishesOpen) {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            "msg_open_activity_last_wishes");
    }
}

void MovementController::refreshLastWills(engine::Array* tasks)
{
    int32_t claimable = 0;
    int32_t received = 0;
    if (tasks != nullptr) {
        for (const auto& element : *tasks) {
            const engine::Dictionary* state = RVUsualMeths::dynamciCaseDict(element.get());
            const auto found = m_lastWishesTasks.find(dict_read::text(state, "id"));
            if (found == m_lastWishesTasks.end()) {
                continue;
            }
            ThreeDaysRewardInfo* task = found->second;
            task->analysisServerDic(element.get());
            if (task->finished && !task->received) {
                ++claimable;
            }
            if (task->received) {
                ++received;
            }
        }
    }
    // Counted afresh from this list alone, so a task that the list leaves out does not add to the
    // claimable number even if it was finished before.
    m_claimableLastWishes = claimable;
    // The event closes itself once the full set of tasks has been collected.
    if (received == kLastWishesTasks) {
        m_lastWishesOpen = false;
    }
}
