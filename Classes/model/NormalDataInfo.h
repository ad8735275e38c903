#pragma once
// One general: the server's state joined with its "general" row, and its two skill groups.

#include "Ext/SafeObject.h"
#include "model/NormalSkillDataInfo.h"

#include "engine/base/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
}

/// The two skill groups of a general: rows of the "talent" table with "type" 1 and 2.
namespace skill_group {
inline constexpr const char* kFirst = "50000";
inline constexpr const char* kSecond = "50001";
} // namespace skill_group

class NormalDataInfo : public engine::Ref {
public:
    /// Skill id to skill record.
    using SkillGroup = std::map<std::string, SafeObject<NormalSkillDataInfo>>;

    NormalDataInfo() = default;
    /// Builds a general from a general dictionary with both skill groups.
    explicit NormalDataInfo(const engine::Dictionary* dict);
    NormalDataInfo(const NormalDataInfo&) = default;
    NormalDataInfo& operator=(const NormalDataInfo&) = default;
    ~NormalDataInfo() override;

    /// Fills the configuration part from the "general" table.
    void setXMLNormalInfo(const std::string& generalId);
    /// Applies a server update; the flag does not change the outcome.
    void refreshNormalData(const engine::Dictionary* dict, bool flag);
    /// Rebuilds the commander controller's cool-down map from "skill".
    void analysisCDTime(const engine::Dictionary* dict) const;
    /// The skill of that id in that group, or null; no reference is taken.
    NormalSkillDataInfo* getSkill(const std::string& groupId, const std::string& skillId) const;
    /// True when the skill is learned (level above 0) in either group.
    bool inspectHasStudy(const std::string& skillId) const;
    /// "50001" when that group holds the skill, else "50000".
    std::string getCapacityBySkillId(const std::string& skillId) const;
    /// The sum of the levels of a group's skills.
    int getUserSpot(const std::string& groupId) const;
    std::string getName() const;
    std::string getDesc() const;
    /// The language text of a cost type 0 to 5; empty for others.
    static std::string getCostName(int type);
    /// With an empty id the number of groups added, else the group's index among them (0 when absent).
    int getCapacityList(const std::string& groupId) const;
    int getPower() const { return 0; }

    std::string uuid;
    /// The id of the general's kind, a "general" row.
    std::string generalId;
    int level = -1;
    int att = -1;
    int defence = -1;
    int hp = 0;
    int maxForces = -1;
    int exp = -1;
    int maxExp = -1;
    int pos = 0;
    int status = 0;
    int open = 0;
    /// Quality.
    int color = 0;
    int num = 0;
    int rank = 0;
    int costType = 0;
    int costValue = 0;
    /// The skill group that the general row names.
    std::string ability;
    std::string name;
    /// The skill group ids in the order they were built.
    std::vector<std::string> groupsAdded;
    /// Skill group ids offered for learning.
    std::vector<std::string> groupsOffered;
    /// Group id to its skills.
    std::map<std::string, SkillGroup> skillGroups;
};

/// One skill cool-down entry.
class technologicalCDdata : public engine::Ref, public engine::Creatable<technologicalCDdata> {
public:
    technologicalCDdata() = default;
    ~technologicalCDdata() override = default;

    virtual bool init() { return true; }
    void analysis(const engine::Dictionary* dict);

    std::string uuid;
    std::string ownerId;
    std::string skillId;
    double startTime = 0;
    double endTime = 0;
    int stat = 0;
};
