/*
 * Keeps one achievement per series for display and remembers each id seen completed. Server
 * entries pass through refreshMission, which either updates the shown achievement or decides
 * whether the new one takes its place. refreshMyMedalData then derives the player's medal levels
 * from those series, so it has to run after them. Another player's medals are kept in a separate
 * map, rebuilt on each call. A sign-in message from the platform starts the report of the
 * completed ids through the Java bridge.
 */
#include "controller/quest/MissionController.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "model/DictRead.h"
#include "model/WorldData.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/JavaBridge.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

constexpr const char* kStateChanged = "achievementStateChange";
constexpr const char* kMedalsChanged = "ACHIEVEMENT_MEDAL_GET";
constexpr const char* kPlatformMessage = "msg_responsed_3rd_platform";
constexpr const char* kPlatformSignedIn = "login_sucess_google";

void post(const char* name)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name);
}

bool onAchievementChannel()
{
    return WorldData::shared()->channelId == MissionController::kAchievementChannel;
}

} // namespace

MissionController* MissionController::getInstance()
{
    // The lambda runs init once, before the pointer is handed out, so the observer is registered a
    // single time however often getInstance is called.
    static MissionController* instance = [] {
        auto* made = new MissionController();
        made->init();
        return made;
    }();
    return instance;
}

void MissionController::init()
{
    // purgeData leaves the pending report and the shown tag alone, which is why init sets them
    // itself.
    purgeData();
    m_reportPending = false;
    m_showTag = 1;
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &MissionController::postCompleteAchievement, kPlatformMessage);
}

void MissionController::purgeData()
{
    m_platformSignedIn = false;
    m_purged = true;
    m_series.clear();
    m_completed.clear();
    m_myMedals.clear();
    m_otherMedals.clear();
}

std::string MissionController::getValueStrById(const std::string& id)
{
    return RVUsualMeths::getPropValueByPropName(id, "series");
}

void MissionController::noteCompleted(const MissionInfo& mission)
{
    if (mission.state == kCompleted) {
        // The map serves as a set of ids: the 1 carries no meaning, and an id stays until
        // purgeData.
        m_completed[mission.id] = 1;
    }
}

void MissionController::refreshMission(engine::Array* achievements)
{
    if (achievements) {
        for (size_t i = 0; i < achievements->count(); ++i) {
            auto* entry = achievements->objectAt<engine::Dictionary>(i);
            // Entries are refreshed without notifying, so a whole list causes a single
            // notification below.
            refreshMission(entry ? entry : engine::Dictionary::create(), false);
        }
    }
    post(kStateChanged);
}

void MissionController::refreshMission(engine::Dictionary* achievement, bool notify)
{
    const std::string id = dict_read::text(achievement, "id");
    const std::string series = getValueStrById(id);
    if (series.empty()) {
        return;
    }
    const auto current = m_series.find(series);
    // The same achievement is updated in place, without weighing it against itself.
    if (current != m_series.end() && current->second.id == id) {
        current->second.refreshDataInfo(achievement);
        noteCompleted(current->second);
        if (notify) {
            post(kStateChanged);
        }
        return;
    }
    bool replace = current == m_series.end();
    if (!replace) {
        MissionInfo candidate;
        candidate.initedData(id);
        candidate.refreshDataInfo(achievement);
        // Noted before the choice below, so a completed achievement that is not shown still gets
        // reported.
        noteCompleted(candidate);
        const MissionInfo& shown = current->second;
        const bool candidateDone = candidate.state == kCompleted;
        const bool shownDone = shown.state == kCompleted;
        // An unfinished achievement beats a completed one. Between two unfinished the lower
        // showLevel wins, between two completed the higher or equal one. With unfinished level 3
        // shown, an unfinished level 2 replaces it, while a completed level 4 does not. A hidden
        // candidate can only fill a series that has no entry yet.
        if (candidate.visible) {
            replace = !shown.visible || (!candidateDone && shownDone) ||
                      (!candidateDone && !shownDone && candidate.showLevel < shown.showLevel) ||
                      (candidateDone && shownDone && candidate.showLevel >= shown.showLevel);
        }
    }
    if (!replace) {
        return;
    }
    // Starting from a fresh MissionInfo keeps fields of the previous achievement from leaking into
    // the new one.
    MissionInfo& entry = m_series[series] = MissionInfo();
    entry.initedData(id);
    entry.refreshDataInfo(achievement);
    noteCompleted(entry);
    if (notify) {
        post(kStateChanged);
    }
}

void MissionController::getOtherAwardData(engine::Array* medals)
{
    m_otherMedals.clear();
    // The table's medals go in first, so the map also lists those the other player has not earned.
    // The server's list then lights its own; an id absent from the table gets a new entry.
    if (engine::Dictionary* table = RVConfigAnalyzer::getInstance()->getGroupDictByKey("medal")) {
        for (const auto& entry : *table) {
            if (const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get())) {
                m_otherMedals[entry.key].initedData(row);
            }
        }
    }
    if (!medals) {
        return;
    }
    for (size_t i = 0; i < medals->count(); ++i) {
        const auto* medal = medals->objectAt<engine::Dictionary>(i);
        if (!medal) {
            continue;
        }
        AwardInfo& award = m_otherMedals[dict_read::text(medal, "id")];
        award.lit = true;
        award.level = dict_read::integer(medal, "level");
    }
}

engine::Array* MissionController::getOtherAwardData() const
{
    engine::Array* ids = engine::Array::create();
    for (const auto& [id, medal] : m_otherMedals) {
        ids->addObject(engine::String::create(id));
    }
    return ids;
}

void MissionController::refreshMyMedalData()
{
    for (const auto& [series, mission] : m_series) {
        auto medal = m_myMedals.find(mission.medal);
        if (medal == m_myMedals.end()) {
            medal = m_myMedals.emplace(mission.medal, AwardInfo()).first;
            medal->second.initedData(mission.medal);
        }
        // An achievement in progress proves only the level below it: level 3 unfinished counts as
        // 2, completed as 3, which lights the medal. Taking the maximum lets several series share
        // a medal and keeps its level from dropping.
        const int reached = mission.state == kCompleted ? mission.level : mission.level - 1;
        medal->second.level = std::max(medal->second.level, reached);
        if (medal->second.level >= kMedalGotLevel) {
            medal->second.lit = true;
        }
    }
    post(kMedalsChanged);
}

void MissionController::postCompleteAchievement(engine::Ref* object)
{
    const auto* text = dynamic_cast<const engine::String*>(object);
    if (!text) {
        return;
    }
    // With exceptions turned off, malformed text yields a discarded value, which fails the
    // is_object test below.
    const nlohmann::json message = nlohmann::json::parse(text->getCString(), nullptr, false);
    // The order matters: reading an absent key from a const json object is undefined, and get
    // would throw on a value that is no string.
    if (!message.is_object() || !message.contains("msgId") || !message["msgId"].is_string()) {
        return;
    }
    if (message["msgId"].get<std::string>() == kPlatformSignedIn) {
        postCompleteAchievementToGoogle();
    }
}

void MissionController::postCompleteAchievementToGoogle()
{
    // Without a recorded sign-in only the flag is set; the ids stay in m_completed for a later
    // call.
    if (!m_platformSignedIn) {
        m_reportPending = true;
        return;
    }
    m_reportPending = false;
    // The ids are not cleared afterwards, so every call sends the full set again.
    for (const auto& [id, mark] : m_completed) {
        doWhenComplete(id);
    }
}

void MissionController::doWhenComplete(const std::string& id)
{
    // Other channels return here, before the Java class is touched.
    if (!onAchievementChannel()) {
        return;
    }
    engine::java::callStatic<void>(kAchievementClass, "unlockAchievements",
                                   RVUsualMeths::getPropValueByPropName(id, "gp_id"));
}

void MissionController::doOpenGooglePlayAchievement()
{
    if (!onAchievementChannel()) {
        return;
    }
    engine::java::callStatic<void>(kAchievementClass, "openAchievements");
}
