/*
 * Files affairs into two maps held by WorldData, choosing the map by affair type, and edits or
 * tests the entries of one panel at a time. The controller itself holds only the two refresh
 * times, the head count and the reward text. Both panels share one scheduled expiry, set for the
 * nearer of the two times. Reaching the people capacity builds an affair locally and sends it
 * through the same addMatters path as the given ones. Speeding up a queue spends an item and hands
 * the work to QueueNewManager.
 */
#include "controller/quest/MattersController.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "model/MissionInfo.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "receive/RecordForms.h"

#include "Ext/RVLangText.h"
#include "engine/base/Array.h"
#include "engine/base/Color.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"

namespace {

constexpr const char* kAffairAdded = "affairNumChange";
constexpr const char* kPeopleChanged = "affairPeopleChange";
constexpr const char* kNoItemLeftKey = "220173";
constexpr float kTipSeconds = 0.5F;
constexpr engine::Color3B kTipColor{255, 255, 255};
constexpr int64_t kMillisecondsPerSecond = 1000;
constexpr const char* kPeopleAffairType = "1";

engine::Scheduler& scheduler()
{
    return engine::Director::getInstance().getScheduler();
}

void post(const char* name)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name);
}

} // namespace

MattersController* MattersController::getInstance()
{
    static MattersController* instance = new MattersController();
    return instance;
}

int MattersController::getPanelByMattersType(int type)
{
    // Types 1 and 2 go to panel one; any other number, 0 included, lands in panel two.
    return type == 1 || type == 2 ? kPanelOne : kPanelTwo;
}

std::map<std::string, SafeObject<eventInfo>>& MattersController::getAffairListByType(int panel)
{
    WorldData* world = WorldData::shared();
    return panel == kPanelOne ? world->panelOneAffairs : world->panelTwoAffairs;
}

void MattersController::addMatters(engine::Dictionary* affair)
{
    if (!affair) {
        return;
    }
    eventInfo* record = eventInfo::create();
    record->resolve(affair);
    // The type and uid are read from the resolved record, so resolve must come first. An affair
    // whose uid is already in that panel replaces the old one.
    getAffairListByType(getPanelByMattersType(record->type))[record->uid] = record;
}

void MattersController::addMatters(const engine::Array* affairs)
{
    if (!affairs) {
        return;
    }
    for (size_t i = 0; i < affairs->count(); ++i) {
        if (auto* affair = affairs->objectAt<engine::Dictionary>(i)) {
            addMatters(affair);
        }
    }
}

void MattersController::removeAfMatters(const std::string& uid)
{
    // The caller need not know the panel: erase returns 0 when panel one lacks the uid, and only
    // then is panel two tried. An unknown uid changes nothing.
    if (getAffairListByType(kPanelOne).erase(uid) == 0) {
        getAffairListByType(kPanelTwo).erase(uid);
    }
}

void MattersController::removeUnDoMatters(int panel)
{
    std::erase_if(getAffairListByType(panel), [](const auto& entry) { return entry.second->rewardTime == 0; });
}

void MattersController::changeMattersCD(int32_t time, int panel)
{
    for (auto& [uid, affair] : getAffairListByType(panel)) {
        // A rewardTime of 0 marks an affair with no running time, and it keeps that mark here.
        if (affair->rewardTime != 0) {
            affair->rewardTime = time;
        }
    }
}

bool MattersController::unDealMatters(int panel) const
{
    const int32_t now = WorldData::shared()->getWorldTime();
    for (const auto& [uid, affair] : const_cast<MattersController*>(this)->getAffairListByType(panel)) {
        if (affair->rewardTime != 0 && affair->rewardTime > now) {
            return false;
        }
    }
    // True also for an empty panel, since only a rewardTime still ahead of the world time gives
    // false.
    return true;
}

void MattersController::setMattersRefreshTime(int32_t time, int panel)
{
    WorldData* world = WorldData::shared();
    // Zero stands for "no refresh time" and is stored as it is, without conversion.
    if (time != 0) {
        time = world->changeTime(time);
    }
    (panel == kPanelOne ? m_panelOneRefresh : m_panelTwoRefresh) = time;
    if (time == 0) {
        return;
    }
    // Clears the timers of both panels, because one timer at a time serves whichever is due first.
    scheduler().unscheduleAllForTarget(this);
    int32_t due = time;
    int chosen = panel == kPanelOne ? kPanelOne : kPanelTwo;
    // With both times set, the earlier one wins: 500 for panel one and 300 for panel two schedules
    // panel two at 300. Equal times also go to panel two.
    if (m_panelOneRefresh != 0 && m_panelTwoRefresh != 0) {
        chosen = m_panelOneRefresh < m_panelTwoRefresh ? kPanelOne : kPanelTwo;
        due = chosen == kPanelOne ? m_panelOneRefresh : m_panelTwoRefresh;
    }
    const auto expiry =
        chosen == kPanelOne ? &MattersController::refreshMattersTimeOver : &MattersController::refreshMattersLgTimeOver;
    // Counted in server time on both sides: the device's zone must not move the expiry.
    const int32_t remaining = static_cast<int32_t>(world->resnewTime(due)) - world->getWorldTime();
    // A time already reached runs the handler at once and schedules nothing.
    if (remaining < 1) {
        (this->*expiry)(0);
        return;
    }
    scheduler().schedule(this, expiry, 1.0F, 0, static_cast<float>(remaining));
}

bool MattersController::useMattersCD(int queueType, const std::string& itemId)
{
    if (queueType <= 0) {
        return false;
    }
    // The item is spent only on a queue that runs: without one there is nothing to speed up.
    const int queueId = QueueNewManager::getInstance()->getQueListQidByKey(std::to_string(queueType));
    if (!itemId.empty()) {
        ToolDataInfo* item =
            ToolNewManager::getInstance()->getToolInfoByIdHandle(static_cast<int>(engine::String::toLong(itemId)));
        if (!item || item->getCNT() < 1) {
            RVUsualMeths::flyTips(langText(kNoItemLeftKey), kTipColor, kTipSeconds);
            return false;
        }
        if (queueId <= 0) {
            return false;
        }
        // Comes after both refusals, so a missing item or a missing queue leaves the count
        // untouched.
        --item->count;
    }
    if (queueId > 0) {
        QueueNewManager::getInstance()->startCCDQueList(queueId, itemId, false, 0, "", 0, true);
    }
    return true;
}

void MattersController::setMattersPerson(int32_t people)
{
    m_peopleCapacity = kPeopleCapacity;
    m_people = people;
    if (people >= kPeopleCapacity) {
        // One people affair at a time: while panel one holds this uid, nothing is added and
        // neither notification is posted. Its type "1" is what files it in panel one, where this
        // check looks.
        if (getAffairListByType(kPanelOne).count(kPeopleAffairUid) != 0) {
            return;
        }
        // Dated one second before now, in milliseconds: world time 1000 gives 999000. Widening to
        // 64 bits before the multiplication keeps a present-day timestamp from overflowing.
        const int64_t due = (static_cast<int64_t>(WorldData::shared()->getWorldTime()) - 1) * kMillisecondsPerSecond;
        engine::Dictionary* affair = engine::Dictionary::create();
        record_forms::Writer(affair)
            .text("uid", kPeopleAffairUid)
            .text("id", kPeopleAffairId)
            .text("type", kPeopleAffairType)
            .text("reward", m_peopleReward)
            .decimal64("rewardTime", due);
        addMatters(affair);
        post(kAffairAdded);
    }
    post(kPeopleChanged);
}
