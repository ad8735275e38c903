#pragma once
// The research controller: the three research requests of the city and their replies on the research records of the
// world state, the research power and effect values (with the city defence that two of them raise), the speed-up of a
// research with an item, and the alliance research records with the effect values they grant.

#include "model/UnionScienceInfo.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Array;
class Dictionary;
} // namespace engine
struct ScienceCellInfo;

class ScienceNewManager {
public:
    /// Effect ids of the wall's defence: flat and percentage.
    static constexpr int kWallDefenceFlat = 344;
    static constexpr int kWallDefencePercent = 345;
    /// The effect that opens a second build queue.
    static constexpr int kSecondBuildQueue = 350;

    /// Made on first use; rebuilt after `purgeData`.
    static ScienceNewManager* getInstance();
    /// Drops the singleton (at logout); the next `getInstance` builds a new one.
    static void purgeData();

    bool dealResearchScience(int scienceId, int gold);
    bool dealDirResearchScience(int scienceId, int gold);
    bool dealFinishScience(int scienceId, const std::string& queueUuid);
    /// Speeds the research queue of that list key up with one item.
    bool dealCDCost(int queueListKey, const std::string& itemId);

    void dealRetResearchScience(const engine::Dictionary* reply);
    void dealRetDirResearchScience(const engine::Dictionary* reply);
    void dealRetFinishScience(const engine::Dictionary* reply);

    /// The power gained by raising the research from its present level to `level`; never below 0.
    int calcSciencePowerHandle(int scienceId, int level);
    void refreshSciencePowerHandle(int gain);
    /// The research's level; 0 for one never loaded (no record is added).
    int getScienceLevelHandle(int scienceId) const;

    /// Replaces the alliance research values and their bonuses by the server's list.
    void initUnionScienceData(const engine::Array* list);
    void onQuitUnionHandle();
    /// The alliance research bonus of an effect; an absent id is entered with 0.
    float getAllianceScienceEffect(int effectId) { return allianceEffectMap[effectId]; }

    virtual ~ScienceNewManager() = default;

    /// The "research_type" row ids, ascending.
    std::vector<int> researchTypeIds;
    std::map<int, float> allianceEffectMap;
    std::map<int, UnionScienceInfo> allianceScienceMap;

private:
    ScienceNewManager();

    /// A completed level: shared by the instant and the finished research.
    bool applyCompletedLevel(const engine::Dictionary* reply);
    void updateResearchEffects(const ScienceCellInfo& record, float previousValue);
};
