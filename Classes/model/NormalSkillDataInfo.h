#pragma once
// One skill of one general, and one "player_info" property row.

#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Dictionary;
}

class NormalSkillDataInfo : public engine::Ref, public engine::Creatable<NormalSkillDataInfo> {
public:
    NormalSkillDataInfo() = default;
    ~NormalSkillDataInfo() override = default;

    /// Two-phase creation with the skill's identity; reads the table properties.
    bool init(const std::string& skillId, int level, const std::string& ownerUuid, const std::string& groupId);
    virtual bool init();

    int getAllSkillPoint() const { return level; }
    /// Skill points one level costs.
    int getLevelUpSkillSpotNeed() const { return 1; }
    /// True while the skill is still locked.
    bool isUnLocked() const;
    /// False only when that skill is a prerequisite of this one and still below the required level.
    bool isConnected(const std::string& prerequisiteId) const;

    /// The "talent" row id.
    std::string skillId;
    int level = 0;
    /// The uuid of the general that holds the skill.
    std::string owner;
    std::string groupId;
    int gridColumn = 0;
    int gridRow = 0;
    int maxLevel = 0;
    int type = 0;
    int numType = 0;
    /// Stored last part first.
    std::vector<float> initiation;
    /// Stored last part first.
    std::vector<float> values;
    std::vector<std::string> desValues;
    /// Stored last part first.
    std::vector<int> buffs;
    /// Ids of the skills this skill links to.
    std::vector<std::string> connections;
};

class propertyData : public engine::Ref {
public:
    propertyData() = default;
    explicit propertyData(const engine::Dictionary* row);
    propertyData(const propertyData&) = default;
    propertyData& operator=(const propertyData&) = default;
    ~propertyData() override = default;

    int id = 0;
    std::string notes;
    int region = 0;
    int type = 0;
    std::string buff;
    /// 0 reads as a percentage, anything else as a plain number.
    int numType = 0;
    /// A language key.
    std::string name;
    std::string icon;
    /// A language key.
    std::string langDes;
    std::string page;
    bool isMailPage = false;
    int noticeOrder = 0;
    bool isAttackNotice = false;
    bool isDefendNotice = false;
};
