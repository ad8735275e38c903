/*
 * Joins the quest definitions of the "task" table with the states sent by the server. initMission
 * loads the definitions once and must run before refreshMissionTask can accept a quest that is not
 * yet active. Active quests are the same objects as their definitions, so a change seen through
 * one map shows in the other. Refreshes may start a guide step and end with a state notification.
 * A claim raises a pending flag that a timer lowers, and its success removes the quest from the
 * active ones.
 */
#include "controller/quest/QuestNewManager.h"
#include "view/hud/UIMainScence.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/guide/InstructController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "net/NetManager.h"
#include "view/popup/BasePopWindow.h"

#include "DceTaskReward.pb.h"
#include "MessageTable.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kStateChanged = "refresh.quest.state";
constexpr const char* kCountChanged = "change.quest.cnt";
constexpr const char* kDelayedLevelUp = "delay.levelup.reward";
constexpr const char* kPlayerLevelUp = "PlayerLevelup";
/// Granting this quest may bring up the HUD's first guide.
constexpr const char* kFirstQuest = "2100101";

QuestNewManager* g_instance = nullptr;

engine::Scheduler& scheduler()
{
    return engine::Director::getInstance().getScheduler();
}

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

/// An element that is no dictionary reads as an empty one.
engine::Dictionary* entryAt(const engine::Array* list, size_t index)
{
    auto* entry = list->objectAt<engine::Dictionary>(index);
    return entry ? entry : engine::Dictionary::create();
}

} // namespace

QuestNewManager* QuestNewManager::getInstance()
{
    if (!g_instance) {
        g_instance = QuestNewManager::create();
        // This reference keeps the manager alive between calls; purgeMissionData gives it back.
        g_instance->retain();
    }
    return g_instance;
}

void QuestNewManager::purgeMissionData()
{
    if (!g_instance) {
        return;
    }
    QuestNewManager* leaving = g_instance;
    // Cleared before the teardown, so the global no longer points at an object about to go. Timers
    // and the observer are removed before release, which may destroy the target they refer to.
    g_instance = nullptr;
    scheduler().unscheduleAllForTarget(leaving);
    bus()->removeObserver(leaving, kDelayedLevelUp);
    leaving->release();
}

bool QuestNewManager::init()
{
    if (!Node::init()) {
        return false;
    }
    bus()->addObserver(this, &QuestNewManager::delayPopUpuserRefresh, kDelayedLevelUp);
    return true;
}

QuestNewManager::~QuestNewManager()
{
    // Covers an instance destroyed by a route other than purgeMissionData.
    bus()->removeObserver(this, kDelayedLevelUp);
}

QuestionInfo* QuestNewManager::getQuest(const std::string& id) const
{
    const auto found = m_active.find(id);
    // Null also for a quest that is defined but not active.
    return found == m_active.end() ? nullptr : found->second.getObject();
}

void QuestNewManager::initAchMissionList()
{
    engine::Dictionary* table = RVConfigAnalyzer::getInstance()->getGroupDictByKey("task");
    if (table) {
        for (const auto& entry : *table) {
            auto* row = dynamic_cast<engine::Dictionary*>(entry.value.get());
            if (!row) {
                continue;
            }
            QuestionInfo* quest = QuestionInfo::create();
            quest->analysis(row);
            m_definitions[dict_read::text(row, "id")] = quest;
            // Counts the table rows of each type; quests later carry this total as typeCount.
            ++m_countByType[quest->taskType];
        }
    }
    // Set even when the table is absent, so initMission does not try the load again.
    m_definitionsLoaded = true;
}

void QuestNewManager::takeServerEntry(QuestionInfo* quest, engine::Dictionary* server)
{
    quest->analysisServerDr(server);
}

void QuestNewManager::initMission(const engine::Array* quests)
{
    // A fresh quest list ends any claim still marked as pending.
    m_rewardPending = false;
    if (!m_definitionsLoaded) {
        initAchMissionList();
    }
    if (!quests) {
        return;
    }
    for (size_t i = 0; i < quests->count(); ++i) {
        engine::Dictionary* entry = entryAt(quests, i);
        const std::string id = dict_read::text(entry, "id");
        const auto definition = m_definitions.find(id);
        if (definition == m_definitions.end()) {
            continue;
        }
        QuestionInfo* quest = definition->second;
        takeServerEntry(quest, entry);
        const auto count = m_countByType.find(quest->taskType);
        // Looked up with find, so a type without rows reads as 0 and adds no entry to the counts.
        quest->typeCount = count == m_countByType.end() ? 0 : count->second;
        m_active[id] = quest;
    }
}

void QuestNewManager::refreshMissionTaskWithCheckLead(QuestionInfo* quest, engine::Dictionary* server)
{
    if (!quest) {
        return;
    }
    // Must be read first, because the server entry overwrites the state in the same object.
    const int before = quest->state;
    takeServerEntry(quest, server);
    // Reaching the target counts as complete even if the server still says in progress: progress 5
    // of 5 is enough. This affects only the guide decision; quest->state is not changed.
    const int after = quest->progress >= quest->targetAmount ? kStateComplete : quest->state;
    // Only the step from in progress to complete asks for the guide, so a repeated complete state
    // does not ask again.
    if (before == kStateInProgress && after == kStateComplete && !quest->step.empty()) {
        InstructController::share()->willInstruct(quest->step);
    }
}

void QuestNewManager::refreshMissionTask(const engine::Array* quests)
{
    if (!quests) {
        return;
    }
    std::string lastId;
    for (size_t i = 0; i < quests->count(); ++i) {
        engine::Dictionary* entry = entryAt(quests, i);
        const std::string id = dict_read::text(entry, "id");
        lastId = id;
        if (QuestionInfo* active = getQuest(id)) {
            refreshMissionTaskWithCheckLead(active, entry);
            continue;
        }
        const auto definition = m_definitions.find(id);
        if (definition == m_definitions.end()) {
            continue;
        }
        QuestionInfo* quest = definition->second;
        refreshMissionTaskWithCheckLead(quest, entry);
        // Here a type without a count leaves typeCount as it was, unlike in initMission.
        if (const auto count = m_countByType.find(quest->taskType); count != m_countByType.end()) {
            quest->typeCount = count->second;
        }
        m_active[id] = quest;
    }
    // Only the last entry of the list may start its step here, and by its stored state: a target
    // reached while the state still says in progress is not enough.
    QuestionInfo* last = getQuest(lastId);
    if (last && last->state == kStateComplete) {
        PopupWindowManager* popups = PopupWindowManager::getInstance();
        BasePopWindow* top = popups->getCurrentPopupView();
        // The player level-up window is the one window that a completed quest's step may go in front of.
        const bool levelUpOnTop = top && top->isPushPopPreferred();
        // Any other open window holds the step back.
        if (!top || levelUpOnTop) {
            const auto definition = m_definitions.find(lastId);
            if (definition != m_definitions.end() && !definition->second->step.empty()) {
                InstructController::share()->setInstruct(definition->second->step);
                if (levelUpOnTop) {
                    // Holds a reference across the removal, so the window is still alive when it
                    // is pushed again. The remove and push bring it back after the step has been
                    // set.
                    const SafeObject<BasePopWindow> held = top;
                    popups->removePopupView(top, true, true);
                    popups->pushPop(top, true);
                }
            }
        }
    }
    postMissionStateChangeNotification();
}

void QuestNewManager::getMissionReward(const std::string& id, bool)
{
    m_rewardPending = true;
    DceTaskReward request;
    request.set_taskid(static_cast<int32_t>(engine::String::toLong(id)));
    NetManager::getInstance()->SendMessage(kMessageId<DceTaskReward>, request, true);
    // Dropping the earlier timer gives a second claim its full guard time; otherwise the first
    // claim's timer would end it early.
    scheduler().unschedule(this, &QuestNewManager::resetGettingMissionRewardTag);
    scheduler().schedule(this, &QuestNewManager::resetGettingMissionRewardTag, kClaimGuardSeconds, 0,
                         kClaimGuardSeconds);
}

void QuestNewManager::resetGettingMissionRewardTag(float)
{
    // Runs whether or not an answer came, so a lost reply cannot leave the claim pending for good.
    m_rewardPending = false;
    scheduler().unschedule(this, &QuestNewManager::resetGettingMissionRewardTag);
}

void QuestNewManager::getMissionRewardSucceHandle(const std::string& id)
{
    if (m_definitions.count(id) != 0) {
        // The HUD guide is checked only while no popup is open.
        if (id == kFirstQuest && PopupWindowManager::getInstance()->getCurrViewCount() == 0) {
            if (UIMainScence* hud = UIMainScence::getInstance()) {
                hud->checkShowUiGuide();
            }
        }
        // Only the active entry goes; the definition stays and can become active again through a
        // later refresh.
        m_active.erase(id);
    }
    postMissionStateChangeNotification();
}

void QuestNewManager::getMissionTaskAward(int id)
{
    QuestionInfo* quest = getQuest(std::to_string(id));
    // Limited to active quests in progress, so a second call after the state has moved on does
    // nothing.
    if (!quest || quest->state != kStateInProgress) {
        return;
    }
    engine::Dictionary* entry = engine::Dictionary::create();
    entry->setObject(engine::String::create(quest->id), "id");
    entry->setObject(engine::String::create(std::to_string(kStateCollected)), "state");
    // Reports the full target as the amount, so the entry describes a quest that was carried
    // through.
    entry->setObject(engine::String::create(std::to_string(quest->targetAmount)), "num");
    if (quest->rewards) {
        entry->setObject(quest->rewards, "reward");
    }
    // Takes the same path as a server update, so the guide check and the notification happen here
    // too.
    refreshMissionTask(engine::Array::create({entry}));
}

QuestionInfo* QuestNewManager::getRecommendQuest(bool includeComplete) const
{
    std::vector<QuestionInfo*> line;
    for (const auto& [id, quest] : m_active) {
        const bool open = quest->state == kStateInProgress || (includeComplete && quest->state == kStateComplete);
        if (quest->taskType == kTypeMainLine && open) {
            line.push_back(quest);
        }
    }
    // The lowest order1 comes first, and the stable sort keeps equal ones in the order of
    // m_active. Without an open main line quest the result is null.
    std::stable_sort(line.begin(), line.end(),
                     [](const QuestionInfo* a, const QuestionInfo* b) { return a->order1 < b->order1; });
    return line.empty() ? nullptr : line.front();
}

int QuestNewManager::getCompleteMissionCount() const
{
    std::vector<QuestionInfo*> listed;
    for (const auto& [id, quest] : m_active) {
        if (quest->taskType == kTypeListed && quest->order2 > 0) {
            listed.push_back(quest);
        }
    }
    // Written as pass + 1 < size because size() - 1 would wrap to a huge unsigned number for an
    // empty list.
    for (size_t pass = 0; pass + 1 < listed.size(); ++pass) {
        for (size_t i = 0; i + 1 < listed.size() - pass; ++i) {
            QuestionInfo* a = listed[i];
            QuestionInfo* b = listed[i + 1];
            if (a->order2 > b->order2 || (a->state == kStateInProgress && b->state != kStateInProgress)) {
                std::swap(listed[i], listed[i + 1]);
            }
        }
    }
    // Every collectable quest counts, the last of the list too: the badge is the number the HUD promises.
    int count = static_cast<int>(
        std::count_if(listed.begin(), listed.end(), [](const QuestionInfo* q) { return q->state == kStateComplete; }));
    // The main line adds at most one, and only if its first open quest is itself complete. Three
    // complete listed quests plus such a quest make 4, before the cap at kBadgeLimit.
    if (const QuestionInfo* recommended = getRecommendQuest(true);
        recommended && recommended->state == kStateComplete) {
        ++count;
    }
    return std::min(count, kBadgeLimit);
}

void QuestNewManager::postMissionStateChangeNotification()
{
    bus()->postNotification(kStateChanged);
}

void QuestNewManager::postMissionNumChangeNotification()
{
    bus()->postNotification(kCountChanged);
}

void QuestNewManager::delayPopUpuserRefresh(engine::Ref*)
{
    // The level-up notice is not passed on at once; popUPUserRefreshWindow posts it after the
    // delay.
    scheduler().schedule(this, &QuestNewManager::popUPUserRefreshWindow, kLevelUpDelaySeconds, 0, kLevelUpDelaySeconds);
}

void QuestNewManager::popUPUserRefreshWindow(float)
{
    scheduler().unschedule(this, &QuestNewManager::popUPUserRefreshWindow);
    bus()->postNotification(kPlayerLevelUp);
}
