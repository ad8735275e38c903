/*
 * Declares the singleton that holds achievement and medal state in maps keyed by id or series
 * name. The refresh methods fill the maps, and the getters return const references to them, so
 * callers see later refreshes without asking again. Platform reporting depends on two flags: the
 * sign-in flag set from outside, and the pending flag raised when a report is asked for too early.
 */
#pragma once
// The achievements by series, the medals they earn, the medals of another player whose profile is open, and the
// reports of completed achievements to the platform's achievement service on the one channel that has it.

#include "model/MissionInfo.h"

#include "engine/base/Ref.h"

#include <map>
#include <string>

namespace engine {
class Array;
class Dictionary;
} // namespace engine

class MissionController : public engine::Ref {
public:
    static constexpr int kCompleted = 2;
    static constexpr int kMedalGotLevel = 3;
    static constexpr const char* kAchievementChannel = "21102";
    static constexpr const char* kAchievementClass = "com/qmw/zpv/util/MyGooglePlusUtil";

    static MissionController* getInstance();

    void init();
    void purgeData();
    void getDataFromServer() {}
    void getMedalDataFormServer() {}
    void setShowTag(int tag) { m_showTag = tag; }
    int getShowTag() const { return m_showTag; }

    void refreshMission(engine::Array* achievements);
    // Pass false for notify when refreshing several entries in a row, and post the change once at
    // the end.
    void refreshMission(engine::Dictionary* achievement, bool notify);
    static std::string getValueStrById(const std::string& id);
    void getOtherAwardData(engine::Array* medals);
    engine::Array* getOtherAwardData() const;
    void refreshMyMedalData();

    void postCompleteAchievement(engine::Ref* object);
    void postCompleteAchievementToGoogle();
    void doWhenComplete(const std::string& id);
    void doOpenGooglePlayAchievement();

    const std::map<std::string, MissionInfo>& getSeries() const { return m_series; }
    const std::map<std::string, AwardInfo>& getMyMedals() const { return m_myMedals; }
    const std::map<std::string, AwardInfo>& getOtherMedals() const { return m_otherMedals; }
    const std::map<std::string, int>& getCompletedIds() const { return m_completed; }
    bool isPlatformReportPending() const { return m_reportPending; }
    void setPlatformSignedIn(bool signedIn) { m_platformSignedIn = signedIn; }

private:
    MissionController() = default;
    void noteCompleted(const MissionInfo& mission);

    std::map<std::string, AwardInfo> m_otherMedals;
    // Keyed by series name, with one shown achievement each.
    std::map<std::string, MissionInfo> m_series;
    bool m_platformSignedIn = false;
    // Filled on demand by refreshMyMedalData, keyed by the medal id that an achievement names.
    std::map<std::string, AwardInfo> m_myMedals;
    int m_showTag = 1;
    bool m_reportPending = false;
    std::map<std::string, int> m_completed;
    bool m_purged = false;
};
