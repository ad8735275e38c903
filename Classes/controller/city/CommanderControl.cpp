#include "controller/city/CommanderControl.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"

#include <vector>

namespace {

/// The "talent" row type that fills each skill group.
struct GroupRows {
    const char* groupId;
    int rowType;
};
constexpr GroupRows kGroupRows[] = {{skill_group::kFirst, 1}, {skill_group::kSecond, 2}};

} // namespace

CommanderControl* CommanderControl::getInstance()
{
    static CommanderControl instance;
    return &instance;
}

void CommanderControl::addCommanderAbility(NormalDataInfo* general, const std::string& groupId)
{
    const GroupRows* group = nullptr;
    for (const GroupRows& candidate : kGroupRows) {
        if (groupId == candidate.groupId) {
            group = &candidate;
        }
    }
    if (!group) {
        return;
    }
    if (const engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("talent")) {
        NormalDataInfo::SkillGroup& skills = general->skillGroups[groupId];
        for (const auto& entry : *table) {
            const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
            if (!row || dict_read::integer(row, "type") != group->rowType) {
                continue;
            }
            const std::string skillId = dict_read::text(row, "id");
            NormalSkillDataInfo* skill = NormalSkillDataInfo::create(skillId, 0, general->uuid, groupId);
            if (!skill) {
                continue;
            }
            std::vector<std::string> position;
            RVUsualMeths::splitStrByTag(dict_read::text(row, "position"), ";", position);
            if (position.size() >= 2) {
                skill->gridColumn = engine::String(position[1]).intValue() + 1;
                skill->gridRow = engine::String(position[0]).intValue();
            }
            RVUsualMeths::splitStrByTag(dict_read::text(row, "connect"), ";", skill->connections);
            skills[skillId] = skill;
        }
    }
    general->groupsAdded.push_back(groupId);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kAbilityChosenNotice);
}

void CommanderControl::resetCommanderAbility(NormalDataInfo* general, const std::string& groups)
{
    general->groupsOffered.clear();
    RVUsualMeths::splitStrByTag(groups, "|", general->groupsOffered);
}
